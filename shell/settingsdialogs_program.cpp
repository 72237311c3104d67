/*
 * Runs the preferences, list options and page layout dialogs and carries their values to and from
 * the global settings and tournament. On init a dialog procedure fills its controls from the
 * stored values; it writes them back when OK is pressed, so Cancel leaves them as they were. Radio
 * choices wait meanwhile in the file-level preferences and layout, which init refills at every
 * opening. The command functions at the end open the dialogs and do the work that follows a
 * change, such as renumbering. Their results differ in meaning: OK pressed for list options, a
 * relevant value changed for the other two.
 */
#include "shell/settingsdialogs.h"

#include "platform/choices.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "registration/clubgroups.h"
#include "registration/numbering.h"
#include "registration/players.h"
#include "results/ranking.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Preferences.
constexpr int idNumberingFirst = 280; // 280..284: numberingOrder 0..4
constexpr int idNumberingLast = 284;
constexpr int idNumberingLocked = 285;
constexpr int idUnplayedHalf = 286;
constexpr int idPresetTieBreaks = 287;
constexpr int idProtectAbsence = 288;
constexpr int idAdvance = 289;
constexpr int idResultHelp = 290;
constexpr int idAgeFirst = 291; // 291..293: ageRule 0..2
constexpr int idAgeLast = 293;
constexpr int idNameByRound = 294;
constexpr int idInputChecking = 295;
constexpr int idLookupFirst = 296; // 296..297: ratingListLookup 0..1
constexpr int idLookupLast = 297;
constexpr int idRatingListPath = 298;
constexpr int idBrowse = 299;
constexpr int idTitledFirst = 300;
constexpr int idPairBySection = 301;
constexpr int idRatingFirst = 302; // 302..304: ratingChoice 0..2
constexpr int idRatingLast = 304;
constexpr int ratingListFilterIndex = 3;
// All five entries are copied over the tournament's order, so the two zeros also replace whatever
// its fourth and fifth places held.
constexpr int presetTieBreakOrder[5] = {6, 7, 9, 0, 0};

constexpr int captionNumbering = 48;
constexpr int textNumberingLocked = 49;
constexpr int textPathTooLong = 3202;
constexpr int captionPreferences = 3203;

// List options: the check box of each switch.
constexpr int idFirstBoard = 376;
constexpr int idPairingNumber = 366;
constexpr int idPairingRating = 367;
struct ListOptionBox {
    int id;
    int16_t ListOptions::*option;
};
// The same table serves showing and storing, so a switch needs one row here and no code of its
// own. Id 376 is left out because it is the number field of the first board, which is handled
// separately.
constexpr ListOptionBox listOptionBoxes[] = {
    {350, &ListOptions::showSection},        {351, &ListOptions::showRating},
    {352, &ListOptions::showTitle},          {353, &ListOptions::showSex},
    {354, &ListOptions::showBirthDate},      {355, &ListOptions::showScore},
    {356, &ListOptions::showGamesPlayed},    {357, &ListOptions::showScoreMinusExpected},
    {358, &ListOptions::showClubName},       {359, &ListOptions::showClubNumber},
    {360, &ListOptions::showCountry},        {361, &ListOptions::showIdNumber},
    {362, &ListOptions::showFideId},         {363, &ListOptions::showPerformance},
    {364, &ListOptions::showTieBreaks},      {365, &ListOptions::showMembers},
    {366, &ListOptions::pairingShowNumber},  {367, &ListOptions::pairingShowRating},
    {368, &ListOptions::pairingShowScore},   {369, &ListOptions::pairingShowTitle},
    {370, &ListOptions::pairingShowCountry}, {371, &ListOptions::showEventName},
    {372, &ListOptions::showPlace},          {373, &ListOptions::showDates},
    {374, &ListOptions::showArbiter},        {375, &ListOptions::showTimeControl},
    {377, &ListOptions::showOverallPlace},   {378, &ListOptions::allTieBreaks},
    {379, &ListOptions::showRoundDate},
};
// A switch added to ListOptions and counted in listOptionCount stops the build until it has a row
// here. The check compares counts alone, so a field listed twice in place of another would pass.
static_assert(std::size(listOptionBoxes) == listOptionCount);
constexpr int maxFirstBoardNumber = 9999;

// Page layout.
constexpr int idPairingSpacing = 480;
constexpr int idStandingsSpacing = 481;
constexpr int idSheetsPerPage = 482;
constexpr int idSheetOrderFirst = 483; // 483..484: sheetOrder 0..1
constexpr int idSheetOrderLast = 484;
constexpr int idSeparatorFirst = 485; // 485..487: exportSeparator 0..2
constexpr int idSeparatorLast = 487;
constexpr int idMargin = 488;
constexpr int marginTextLimit = 24;
constexpr int textSpacingFirst = 130; // 130..132: line spacing 2..4 half lines
constexpr int textSpacingOneAndAHalf = 131;
constexpr int textSpacingDouble = 132;

// A radio group's pending value: the setting, until a button of the group is chosen.
void showRadio(Dialog& d, int first, int last, int value) {
    // A value outside the group checks no button.
    for (int id = first; id <= last; ++id)
        checkItem(d, id, id - first == value ? 1 : 0);
}

// ---- Preferences ----

struct PreferencesState {
    // Zero-based positions of the chosen buttons, in the same numbering as the settings they
    // become. They outlive the dialog, but init overwrites them, so choices dropped with Cancel do
    // not reappear.
    int numbering = 0, rating = 0, age = 0, lookup = 0;
} preferences;

// The settings file keeps 63 bytes of a path: a longer one would be cut into one that names
// another file, and is refused with the path.
bool ratingListPathFits(const std::string& path) {
    if (fitsSettingsPath(path)) return true;
    messageBoxWithPath(textPathTooLong, path, "", captionPreferences, MessageIcon::warning);
    return false;
}

// Lets the user pick the rating list, starting from the path now in the field rather than the
// stored one. The choice goes back into the field and reaches the settings when OK stores it.
void browseRatingList(Dialog& d) {
    const std::string path = getItemPath(d, idRatingListPath);
    FileChoice choice;
    choice.filter = fileDialogFilterText();
    choice.filterIndex = ratingListFilterIndex;
    choice.fileName = path;
    const size_t slash = path.find_last_of("/\\");
    // The separator stays on the directory: "lists/may.txt" gives "lists/". A bare file name sets
    // no directory.
    if (slash != std::string::npos) choice.directory = path.substr(0, slash + 1);
    // The length check runs after a confirmed choice, so cancelling the file dialog shows no
    // warning and leaves the field untouched.
    if (!chooseOpenFile(choice) || !ratingListPathFits(choice.fileName)) return;
    setItemPath(d, idRatingListPath, choice.fileName);
}

// Writes the pending radio choices and the check boxes to the tournament and settings. The path
// comes as a parameter because the caller has already read and length-checked it; no check is
// repeated here.
void storePreferences(Dialog& d, const std::string& path) {
    Tournament& t = tournament;
    Settings& s = settings;
    storeSetting(t.numberingOrder, preferences.numbering);
    storeSetting(t.ratingChoice, preferences.rating);
    storeSetting(s.ageRule, preferences.age);
    storeSetting(s.ratingListLookup, preferences.lookup);
    titledFirst = isItemChecked(d, idTitledFirst) != 0; // lives in memory only
    storeSetting(s.protectAbsence, isItemChecked(d, idProtectAbsence) ? 1 : 0);
    storeSetting(s.unplayedCountHalf, isItemChecked(d, idUnplayedHalf) ? 1 : 0);
    storeSetting(s.presetTieBreaks, isItemChecked(d, idPresetTieBreaks) ? 1 : 0);
    storeSetting(t.pairBySection, isItemChecked(d, idPairBySection) ? 1 : 0);
    // Tests the value stored just above, so checking the box applies the preset at this OK.
    // Unchecking it leaves the present order in place; the earlier one is not brought back.
    if (s.presetTieBreaks)
        std::copy(std::begin(presetTieBreakOrder), std::end(presetTieBreakOrder), t.tieBreakOrder);
    storeSetting(s.numberingLocked, isItemChecked(d, idNumberingLocked) ? 1 : 0);
    // Must follow the store of preferences.numbering at the top: with order 3 chosen and the lock
    // checked in the same dialog, 3 is stored first and then replaced by 0.
    if (s.numberingLocked) storeSetting(t.numberingOrder, 0);
    storeSetting(s.advanceAfterResult, isItemChecked(d, idAdvance) ? 1 : 0);
    storeSetting(s.showResultHelp, isItemChecked(d, idResultHelp) ? 1 : 0);
    storeSetting(s.nameByRound, isItemChecked(d, idNameByRound) ? 1 : 0);
    // The flag is raised for a real difference only, so pressing OK on an unchanged path does not
    // mark the settings as changed through this field.
    if (path != s.ratingListPath) {
        s.ratingListPath = path;
        settingsChanged = true;
    }
    storeSetting(s.inputChecking, isItemChecked(d, idInputChecking) ? 1 : 0);
}

// ---- List options ----

void showListOptions(Dialog& d) {
    for (const ListOptionBox& box : listOptionBoxes)
        checkItem(d, box.id, settings.listOptions.*box.option != 0);
    setItemInt(d, idFirstBoard, tournament.firstBoardNumber);
}

// ---- Layout ----

void fillSpacings(Dialog& d, int id, int spacing) {
    // The list is emptied before filling, so its positions are 0 to 2 whatever it held. They stand
    // for spacings 2 to 4, which makes spacing 3 select item 1.
    clearListItems(d, id);
    for (int text : {textSpacingFirst, textSpacingOneAndAHalf, textSpacingDouble})
        addListItem(d, id, loadText(text));
    setListSelection(d, id, spacing - 2);
}

// Inverse of fillSpacings: item 1 gives spacing 3. With no valid selection the old spacing is
// returned, so storing the result changes nothing.
int spacingOf(Dialog& d, int id, int old) {
    const int item = listSelection(d, id);
    return item >= 0 && item <= 2 ? item + 2 : old;
}

// The pending radio choices of the layout dialog, kept in the same way as preferences. The other
// layout values are read from their controls at OK.
struct LayoutState {
    int sheetOrder = 0, separator = 0;
} layout;

} // namespace

// Returns 1 for an event it has handled and 0 for the rest, as the other dialog procedures here
// do. Both references are const: what is stored changes through storePreferences alone.
int SETPREFERENCES(Dialog& d, const DialogMessage& m) {
    const Tournament& t = tournament;
    const Settings& s = settings;
    switch (m.event) {
    case DialogEvent::init:
        // Has to come before the showRadio calls, which read these copies. A group the user never
        // clicks is stored at OK with the value it had here.
        preferences = {t.numberingOrder, t.ratingChoice, s.ageRule, s.ratingListLookup};
        showRadio(d, idNumberingFirst, idNumberingLast, preferences.numbering);
        showRadio(d, idRatingFirst, idRatingLast, preferences.rating);
        showRadio(d, idAgeFirst, idAgeLast, preferences.age);
        showRadio(d, idLookupFirst, idLookupLast, preferences.lookup);
        checkItem(d, idNumberingLocked, s.numberingLocked != 0);
        checkItem(d, idUnplayedHalf, s.unplayedCountHalf != 0);
        checkItem(d, idPresetTieBreaks, s.presetTieBreaks != 0);
        checkItem(d, idProtectAbsence, s.protectAbsence != 0);
        checkItem(d, idAdvance, s.advanceAfterResult != 0);
        checkItem(d, idResultHelp, s.showResultHelp != 0);
        checkItem(d, idNameByRound, s.nameByRound != 0);
        checkItem(d, idInputChecking, s.inputChecking != 0);
        checkItem(d, idTitledFirst, titledFirst);
        checkItem(d, idPairBySection, t.pairBySection != 0);
        // A path of 63 bytes shows as 63 characters at most.
        setTextLimit(d, idRatingListPath, int(settingsPathLimit));
        setItemPath(d, idRatingListPath, s.ratingListPath);
        return 1;
    case DialogEvent::command: {
        const int id = m.control;
        if (id >= idNumberingFirst && id <= idNumberingLast) {
            // The stored setting decides, not the box in this dialog.
            if (s.numberingLocked && id != idNumberingFirst)
                messageBox(textNumberingLocked, captionNumbering, MessageIcon::error);
            else
                preferences.numbering = id - idNumberingFirst;
            // Redraws the group from the pending value in both cases, so a refused click does not
            // leave its button marked. Checking the lock box in this dialog does not refuse clicks
            // yet, since that box is stored at OK.
            showRadio(d, idNumberingFirst, idNumberingLast, preferences.numbering);
        } else if (id >= idRatingFirst && id <= idRatingLast) {
            // A button's distance from the first id of its group is the value of the setting: 303
            // - 302 gives ratingChoice 1. The ids of a group must therefore stay consecutive and
            // in the order of the values.
            preferences.rating = id - idRatingFirst;
        } else if (id >= idAgeFirst && id <= idAgeLast) {
            preferences.age = id - idAgeFirst;
        } else if (id >= idLookupFirst && id <= idLookupLast) {
            preferences.lookup = id - idLookupFirst;
        } else if (id == idBrowse) {
            browseRatingList(d);
        } else if (id == idOk) {
            // A typed path too long for the settings file keeps the dialog open.
            const std::string path = getItemPath(d, idRatingListPath);
            // Tested before anything is stored, so a refused path holds back the other preferences
            // as well, and they remain in the dialog for another try.
            if (!ratingListPathFits(path)) {
                setItemFocus(d, idRatingListPath);
                return 1;
            }
            storePreferences(d, path);
            endDialog(d, 1);
        } else if (id == idCancel) {
            endDialog(d, 0);
        } else {
            return 0;
        }
        return 1;
    }
    default:
        return 0;
    }
}

int LISTOPTIONS(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        showListOptions(d);
        return 1;
    case DialogEvent::command:
        // Number and rating exclude each other in the pairing list: checking one unchecks the
        // other. Unchecking does nothing more, so both may be off.
        if ((m.control == idPairingNumber || m.control == idPairingRating) && isItemChecked(d, m.control)) {
            checkItem(d, m.control == idPairingNumber ? idPairingRating : idPairingNumber, 0);
        } else if (m.control == idOk) {
            ListOptions& o = settings.listOptions;
            // A copy, not a reference, because the loop below overwrites o and the comparisons
            // after it need the old switches.
            const ListOptions before = o;
            for (const ListOptionBox& box : listOptionBoxes)
                storeSetting(o.*box.option, isItemChecked(d, box.id) ? 1 : 0);
            // Clamped as a long before the cast, so a large entry cannot wrap in 16 bits: 0
            // becomes 1 and 40000 becomes 9999.
            tournament.firstBoardNumber = static_cast<int16_t>(
                std::clamp<long>(getItemUnsigned(d, idFirstBoard), 1, maxFirstBoardNumber));
            // The entrants are sorted again for switches that can affect the order, after all
            // options are stored, so that the sort sees the new values. The second and third cases
            // matter in one view each.
            if (o.showGamesPlayed != before.showGamesPlayed) SortEntrants();
            if (o.allTieBreaks != before.allTieBreaks && ViewMode == 114) SortEntrants();
            if (o.showScore != before.showScore && ViewMode == 116) {
                // The groups' points follow the score switch.
                teamView = false;
                SortEntrants();
                buildClubGroups();
                teamView = true;
                SortEntrants();
            }
            endDialog(d, 1);
        } else if (m.control == idCancel) {
            endDialog(d, 0);
        } else {
            return 0;
        }
        return 1;
    default:
        return 0;
    }
}

int CUSTOMTEXT(Dialog& d, const DialogMessage& m) {
    LayoutSettings& l = settings.layout;
    switch (m.event) {
    case DialogEvent::init: {
        char margin[32];
        // Shown with one decimal in units of ten: a stored 25 appears as "2.5". OK multiplies by
        // ten again.
        std::snprintf(margin, sizeof margin, "%.1lf", l.marginMm / 10.0);
        setTextLimit(d, idMargin, marginTextLimit);
        setItemText(d, idMargin, margin);
        setItemInt(d, idSheetsPerPage, l.sheetsPerPage);
        layout = {l.sheetOrder, l.exportSeparator};
        showRadio(d, idSheetOrderFirst, idSheetOrderLast, layout.sheetOrder);
        showRadio(d, idSeparatorFirst, idSeparatorLast, layout.separator);
        fillSpacings(d, idStandingsSpacing, l.standingsLineSpacing);
        fillSpacings(d, idPairingSpacing, l.pairingLineSpacing);
        return 1;
    }
    case DialogEvent::command:
        if (m.control >= idSheetOrderFirst && m.control <= idSheetOrderLast) {
            layout.sheetOrder = m.control - idSheetOrderFirst;
        } else if (m.control >= idSeparatorFirst && m.control <= idSeparatorLast) {
            layout.separator = m.control - idSeparatorFirst;
        } else if (m.control == idOk) {
            const LayoutSettings before = l;
            // Further decimals are cut, not rounded: "2.57" becomes 25.7 and is stored as 25. The
            // result is then held between 0 and maxMarginMm.
            const double margin = getItemDecimal(d, idMargin, marginTextLimit) * 10;
            storeSetting(l.marginMm, std::clamp<long>(static_cast<long>(std::trunc(margin)), 0, maxMarginMm));
            storeSetting(l.sheetsPerPage,
                         std::clamp<long>(getItemUnsigned(d, idSheetsPerPage), 1, maxSheetsPerPage));
            storeSetting(l.sheetOrder, layout.sheetOrder);
            storeSetting(l.exportSeparator, layout.separator);
            storeSetting(l.standingsLineSpacing, spacingOf(d, idStandingsSpacing, l.standingsLineSpacing));
            storeSetting(l.pairingLineSpacing, spacingOf(d, idPairingSpacing, l.pairingLineSpacing));
            // Only the margin and the two spacings ask for a repaint. A change of sheets per page,
            // sheet order or separator is stored too but ends the dialog with 0, the same result
            // as Cancel.
            const bool repaint = l.marginMm != before.marginMm ||
                                 l.standingsLineSpacing != before.standingsLineSpacing ||
                                 l.pairingLineSpacing != before.pairingLineSpacing;
            endDialog(d, repaint ? 1 : 0);
        } else if (m.control == idCancel) {
            endDialog(d, 0);
        } else {
            return 0;
        }
        return 1;
    default:
        return 0;
    }
}

// ---- Commands ----

bool preferencesCommand() {
    const Tournament& t = tournament;
    // Copied by value before the dialog runs, because t refers to the live tournament and shows
    // the new values afterwards.
    const int numbering = t.numberingOrder, rating = t.ratingChoice, age = settings.ageRule,
              section = t.pairBySection;
    const bool titled = titledFirst;
    runDialog(nullptr, SETPREFERENCES, "CUSTOM");
    tournament.modified = true;
    // The dialog's result is not consulted; the comparison with the old values decides. After
    // Cancel they are equal, so nothing is renumbered.
    const bool numberingChanged =
        t.numberingOrder != numbering || t.ratingChoice != rating || titledFirst != titled;
    // Renumbering also requires that numberedByRating() holds under the new settings. It comes
    // before the sort, so the list is ordered with the new numbers in place.
    if (numberingChanged && numberedByRating()) {
        renumberAll();
        SortEntrants();
    }
    return numberingChanged || settings.ageRule != age || t.pairBySection != section;
}

// True after OK even if no switch was altered, false after Cancel.
bool listOptionsCommand() {
    return runDialog(nullptr, LISTOPTIONS, "LISTOPTIONS") == 1;
}

// False does not mean that the dialog was cancelled: it also covers an OK that changed nothing
// needing a repaint.
bool layoutCommand() {
    return runDialog(nullptr, CUSTOMTEXT, "CUSTOMTEXT") == 1;
}
