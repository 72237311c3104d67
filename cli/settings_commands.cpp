// The program's settings as the command line found them, and changed through the window's own
// dialogs (the country, the preferences, the language) and written as command 148 writes them.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "cli/values.h"
#include "platform/headless/headless.h"
#include "platform/texts.h"
#include "registration/ratinglist.h"
#include "shell/mainwindow_commands.h"
#include "shell/settingsdialogs.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The preferences dialog's check boxes that only the settings file keeps.
constexpr struct {
    // The option's name on the command line and the number of its check box in the CUSTOM dialog.
    // changeSettings walks this table both to see whether the dialog is needed and to set the
    // boxes, so a new box needs no code there, but it does need its row in settingsCommands and
    // its field in the output of cmdSettings.
    const char* option;
    int control;
} preferenceBoxes[] = {
    {"input-checking", 295},   {"protect-absence", 288},  {"unplayed-half", 286},
    {"preset-tiebreaks", 287}, {"numbering-locked", 285}, {"advance-after-result", 289},
    {"result-help", 290},      {"name-by-round", 294},
};
// The constants named First are the first button of a run: the position of the choice is added to
// them, so the order of the choices must follow the order of the buttons. The last two belong to
// the SETCOUNTRY dialog, the others to CUSTOM.
constexpr int ctlLookUp = 296, ctlNoLookUp = 297, ctlRatingList = 298, ctlFirstNumbering = 280,
              ctlFirstRating = 302, ctlSections = 301, ctlBelgium = 680, ctlNetherlands = 681;

// The list options by the names the command line gives them: the check box of the list
// options dialog and the switch's place in the stored block (listOptionAt).
constexpr struct {
    // control is used when a switch is changed through the dialog, index when its stored state is
    // read. switchesOf returns neither of them but the position in this table.
    const char* name;
    int control;
    int index;
} listSwitches[] = {
    {"rating", 351, 0},          {"title", 352, 1},          {"sex", 353, 2},
    {"score", 355, 3},           {"members", 365, 4},        {"tiebreaks", 364, 5},
    {"country", 360, 6},         {"club-name", 358, 7},      {"club-number", 359, 8},
    {"birth-date", 354, 9},      {"national-id", 361, 10},   {"performance", 363, 11},
    {"section", 350, 12},        {"fide-id", 362, 13},       {"pairing-number", 366, 14},
    {"pairing-rating", 367, 15}, {"pairing-title", 369, 16}, {"event-name", 371, 17},
    {"dates", 373, 18},          {"place", 372, 19},         {"arbiter", 374, 20},
    {"time-control", 375, 21},   {"pairing-score", 368, 22}, {"pairing-country", 370, 23},
    {"overall-place", 377, 24},  {"games-played", 356, 25},  {"score-minus-expected", 357, 26},
    {"all-tiebreaks", 378, 27},  {"round-date", 379, 28},
};
// Stops the build when the stored block gains or loses an option and this table does not follow.
// Only the number of entries is checked, not that each index occurs once.
static_assert(std::size(listSwitches) == listOptionCount);

// The page layout dialog's controls.
constexpr int ctlPairingSpacing = 480, ctlStandingsSpacing = 481, ctlSheetsPerPage = 482, ctlFirstSheetOrder = 483,
              ctlFirstSeparator = 485, ctlMargin = 488, ctlFirstAge = 291;

// The order is part of the meaning: choiceOf returns the position, changeSettings adds it to
// ctlFirstAge, and cmdSettings looks the name up by the stored value. start-day is 2 and clicks
// 291 + 2 = 293. A fourth name would reach 294, which is the name-by-round box.
const char* const ageRules[] = {"year-before", "start-year", "start-day"};
// These positions go to the dialog's lists as they are, but the stored layout value is 2 higher: 2
// is single, 3 one-and-a-half, 4 double. cmdSettings takes the 2 off again before it looks up the
// name.
const char* const spacings[] = {"single", "one-and-a-half", "double"};
// Added to ctlFirstSeparator, so tab clicks 485 + 2 = 487. The next number, 488, is already the
// margin field.
const char* const separators[] = {"padded", "comma", "tab"};
const char* const sheetOrders[] = {"consecutive", "interleaved"};

// The position of `value` among `names` (or its number), a usage failure otherwise.
template <size_t n> int choiceOf(const Args& a, const std::string& option, const char* const (&names)[n]) {
    const std::string v = a.get(option);
    std::string all;
    for (size_t k = 0; k < n; ++k) {
        // Either form is accepted, so for the age rule both "start-day" and "2" give 2. The number
        // is compared as text, so "02" does not match. The list of names for the message grows
        // along the way and is complete only when nothing matched.
        if (v == names[k] || v == std::to_string(k)) return int(k);
        all += std::string(k ? ", " : "") + names[k];
    }
    throw Failure{exitUsage, "--" + option + " must be one of " + all};
}

// "rating,title": list option names, each known.
std::vector<int> switchesOf(const Args& a, const std::string& option) {
    // Holds positions in listSwitches in the order given, which changeListOptions keeps when it
    // works the boxes. A name given twice is entered twice.
    std::vector<int> out;
    const std::string v = a.get(option);
    // As the bound is <=, an empty value or a trailing comma yields an empty name, which no entry
    // bears, so "rating," is refused instead of being taken as "rating".
    for (size_t at = 0; at <= v.size();) {
        const size_t end = std::min(v.find(',', at), v.size());
        const std::string name = v.substr(at, end - at);
        int found = -1;
        for (size_t k = 0; k < std::size(listSwitches); ++k)
            if (name == listSwitches[k].name) found = int(k);
        if (found < 0) {
            std::string all;
            for (const auto& sw : listSwitches) all += std::string(all.empty() ? "" : ", ") + sw.name;
            throw Failure{exitUsage, "--" + option + ": unknown list option '" + name + "' (" + all + ")"};
        }
        out.push_back(found);
        at = end + 1;
    }
    return out;
}

// Both lists are read and compared before the dialog is scripted, so an unknown or contradictory
// name fails before any box is touched. Without --show and --hide the dialog is not opened at all.
void changeListOptions(const Args& a) {
    if (!a.has("show") && !a.has("hide")) return;
    std::vector<int> shown = a.has("show") ? switchesOf(a, "show") : std::vector<int>{};
    std::vector<int> hidden = a.has("hide") ? switchesOf(a, "hide") : std::vector<int>{};
    // The boxes to hide are worked before those to show, so without this check a name in both
    // lists would simply end up shown.
    for (int k : shown)
        if (std::find(hidden.begin(), hidden.end(), k) != hidden.end())
            throw Failure{exitUsage, std::string("--show and --hide both name ") + listSwitches[k].name};
    // Command 145: the boxes, in the order given (the dialog clears the pairing number when
    // the rating after the names is checked, and the other way round).
    DialogScript& d = expectDialog("LISTOPTIONS");
    for (int k : hidden) d.uncheck(listSwitches[k].control);
    for (int k : shown) d.check(listSwitches[k].control);
    // The script has to be complete, with OK as its last step, before the command that opens the
    // dialog runs. The layout and preferences changes follow the same pattern.
    d.press(idOk);
    listOptionsCommand();
}

// Puts the page layout options into one run of the CUSTOMTEXT dialog. Only the controls whose
// option was given appear in the script; the others are left as the dialog has them.
void changeLayout(const Args& a) {
    if (!a.has("margin") && !a.has("sheets-per-page") && !a.has("sheet-order") && !a.has("separator") &&
        !a.has("standings-spacing") && !a.has("pairing-spacing"))
        return;
    // Command 146.
    DialogScript& d = expectDialog("CUSTOMTEXT");
    if (a.has("margin")) {
        const std::string v = a.get("margin");
        double cm = 0;
        // The option is in centimetres and the limit in millimetres, hence the factor 10: 1.5 is
        // compared as 15. The parsed number serves only this check; the dialog's field receives
        // the text as it was typed.
        if (!plainDecimal(v, cm) || cm < 0 || cm * 10 > maxMarginMm)
            throw Failure{exitUsage, "--margin must be centimetres from 0 to " + std::to_string(maxMarginMm / 10)};
        d.type(ctlMargin, v);
    }
    if (a.has("sheets-per-page"))
        d.type(ctlSheetsPerPage, std::to_string(a.number("sheets-per-page", 6, 1, maxSheetsPerPage)));
    // Sheet order and separator are separate buttons, reached by adding the position to the first
    // one (interleaved is 483 + 1 = 484). The two spacings are lists, which take the position
    // itself.
    if (a.has("sheet-order")) d.click(ctlFirstSheetOrder + choiceOf(a, "sheet-order", sheetOrders));
    if (a.has("separator")) d.click(ctlFirstSeparator + choiceOf(a, "separator", separators));
    if (a.has("standings-spacing")) d.pick(ctlStandingsSpacing, choiceOf(a, "standings-spacing", spacings));
    if (a.has("pairing-spacing")) d.pick(ctlPairingSpacing, choiceOf(a, "pairing-spacing", spacings));
    d.press(idOk);
    layoutCommand();
}

// Any option except no-settings counts as a change, so an option added to the command later makes
// it write the settings file unless it is excepted here too.
bool changesAnything(const Args& a) {
    for (const auto& [name, value] : a.options)
        if (name != "no-settings") return true;
    return false;
}

// The groups are applied in this fixed order, whatever the order on the command line. Each takes
// effect in memory as soon as its command has run; a usage failure in a later group leaves the
// function before cmdSettings comes to saveSettingsNow.
void changeSettings(const Args& a) {
    if (a.has("language")) {
        // Commands 151-153.
        const std::string v = a.get("language");
        // An unknown name leaves module null, which is caught before languageCommand is called.
        const char* module = v == "english"  ? englishModule
                             : v == "dutch"  ? dutchModule
                             : v == "french" ? frenchModule
                                             : nullptr;
        if (!module) throw Failure{exitUsage, "--language must be english, dutch or french"};
        languageCommand(module);
    }
    if (a.has("country")) {
        const std::string v = a.get("country");
        // Once this check has passed, a value other than nl can only be be, which is what the
        // choice of button below relies on.
        if (v != "be" && v != "nl") throw Failure{exitUsage, "--country must be be or nl"};
        // Command 141.
        expectDialog("SETCOUNTRY").click(v == "nl" ? ctlNetherlands : ctlBelgium).press(idOk);
        runSetCountryDialog();
    }
    if (a.has("team-colours")) {
        // Commands 88 and 89.
        const std::string v = a.get("team-colours");
        if (v != "normal" && v != "swapped") throw Failure{exitUsage, "--team-colours must be normal or swapped"};
        teamColoursCommand(v == "swapped");
    }
    changeListOptions(a);
    changeLayout(a);
    // Gathers whether any option of the CUSTOM dialog was given, the table's boxes included. An
    // option missing from this test would be ignored when given alone, because the function
    // returns before the dialog is scripted.
    bool preferences = a.has("rating-list-lookup") || a.has("rating-list") || a.has("numbering-order") ||
                       a.has("rating-choice") || a.has("sections") || a.has("age-rule");
    for (const auto& box : preferenceBoxes)
        preferences = preferences || a.has(box.option);
    if (!preferences) return;
    DialogScript& d = expectDialog("CUSTOM");
    // Typed with every letter it has, as the window's field takes it; the dialog's OK refuses
    // a path the settings file cannot hold.
    if (a.has("rating-list")) d.typePath(ctlRatingList, a.get("rating-list"));
    // A box whose option is absent is left alone, so "off" and "not given" stay different things:
    // only "off" unchecks.
    for (const auto& box : preferenceBoxes) {
        if (!a.has(box.option)) continue;
        if (a.onOff(box.option, 0))
            d.check(box.control);
        else
            d.uncheck(box.control);
    }
    // The lookup is a pair of buttons and not a check box, so switching it off means clicking the
    // other one: on clicks 296, off clicks 297.
    if (a.has("rating-list-lookup")) d.click(a.onOff("rating-list-lookup", 0) ? ctlLookUp : ctlNoLookUp);
    // The helpers turn the name into its position among the buttons, so a choice of 2 clicks 280 +
    // 2 = 282 for the numbering and 302 + 2 = 304 for the rating.
    if (a.has("numbering-order")) d.click(ctlFirstNumbering + numberingOrderOf(a.get("numbering-order")));
    if (a.has("rating-choice")) d.click(ctlFirstRating + ratingChoiceOf(a.get("rating-choice")));
    if (a.has("age-rule")) d.click(ctlFirstAge + choiceOf(a, "age-rule", ageRules));
    if (a.has("sections")) {
        if (a.onOff("sections", 0))
            d.check(ctlSections);
        else
            d.uncheck(ctlSections);
    }
    d.press(idOk);
    // Command 142.
    preferencesCommand();
    // Asked after the command has run, because the dialog may turn its input down on OK, as with a
    // rating list path that is too long. That has to be reported as a refusal and not pass for a
    // change.
    if (operationWarned()) refused("the preferences were not changed");
}

// Prints the settings, after changing and writing them if options ask for it. No tournament file
// is loaded here.
int cmdSettings(Args& a) {
    // --no-settings alone only prints. Together with another option, such as --country, there are
    // two options and the command changes and writes.
    const bool change = changesAnything(a) && !(a.options.size() == 1 && a.has("no-settings"));
    if (change) {
        changeSettings(a);
        // Command 148: where the program keeps them (the user's folder when the program's cannot
        // be written).
        if (!saveSettingsNow()) refused("the settings were not written");
    }
    // Country, numbering order, rating choice and pairing by section are read from the tournament
    // record, the rest from settings. Both are read after the change, so the output shows what the
    // dialogs left and not merely what was asked for.
    const Tournament& t = tournament;
    JsonWriter j;
    // "file" is the path written after a change, otherwise the path read, or empty when no
    // settings were read. ratingListLookup is stored the other way round, 0 meaning on, so unlike
    // its neighbours it is compared with == 0.
    j.beginObject()
        .pathField("file", change         ? settingsFilePath()
                       : settingsRead ? settingsReadPath()
                                      : std::string())
        .pathField("writesTo", settingsFilePath())
        .field("read", settingsRead)
        .field("written", change)
        .field("language", safeModuleName(settings.languageModule))
        .field("country", t.countryMode == 1 ? "nl" : "be")
        .field("inputChecking", settings.inputChecking != 0)
        .field("protectAbsence", settings.protectAbsence != 0)
        .field("unplayedCountHalf", settings.unplayedCountHalf != 0)
        .field("presetTieBreaks", settings.presetTieBreaks != 0)
        .field("numberingLocked", settings.numberingLocked != 0)
        .field("advanceAfterResult", settings.advanceAfterResult != 0)
        .field("showResultHelp", settings.showResultHelp != 0)
        .field("nameByRound", settings.nameByRound != 0)
        .field("ratingListLookup", settings.ratingListLookup == 0)
        .pathField("ratingList", settings.ratingListPath)
        .field("numberingOrder", t.numberingOrder)
        .field("ratingChoice", t.ratingChoice)
        .field("pairBySection", t.pairBySection != 0)
        .field("ageRule", ageRules[std::clamp<int>(settings.ageRule, 0, 2)])
        .field("teamColours", settings.teamColoursSwapped ? "swapped" : "normal");
    // Adds its part to the object that is still open, so it has to come before the final
    // endObject.
    pairingOptionsJson(j);
    // The list options switched on, by the names of --show.
    j.key("listOptions").beginArray();
    // The stored block is read by sw.index and not by the position in the table. The two run alike
    // at present, but only index is tied to the block.
    for (const auto& sw : listSwitches)
        if (listOptionAt(settings.listOptions, sw.index) != 0) j.text(sw.name);
    // The clamps below keep a stored value outside the known range from reading past the name
    // arrays; it prints as the nearest name. A line spacing of 3 gives 3 - 2 = 1, one-and-a-half,
    // and a 0 gives -2, clamped to 0, single. The margin is printed in millimetres, although
    // --margin takes centimetres.
    const LayoutSettings& l = settings.layout;
    j.endArray()
        .key("layout")
        .beginObject()
        .field("marginMm", l.marginMm)
        .field("sheetsPerPage", l.sheetsPerPage)
        .field("sheetOrder", sheetOrders[std::clamp<int>(l.sheetOrder, 0, 1)])
        .field("separator", separators[std::clamp<int>(l.exportSeparator, 0, 2)])
        .field("standingsSpacing", spacings[std::clamp<int>(l.standingsLineSpacing - 2, 0, 2)])
        .field("pairingSpacing", spacings[std::clamp<int>(l.pairingLineSpacing - 2, 0, 2)])
        .endObject();
    j.endObject();
    print(j);
    return exitOk;
}

} // namespace

// The texts repeat by hand what the code takes from its tables and limits: the names under show
// come from listSwitches, the choices from the name arrays, the range of sheets from
// maxSheetsPerPage. A change there has to be carried over here, and each box of preferenceBoxes
// needs its own row.
const CommandGroup settingsCommands(
    90,
    {
        {"settings",
         "",
         0,
         "the settings a new tournament, the messages, the lists, exports and printouts take (the user's "
         "settings file); with options: change them as the window's country, preferences, list options, page "
         "layout, team colours and language commands do, and write the file",
         {{"language", "english|dutch|french", "the language of the program"},
          {"country", "be|nl", "the country of use"},
          {"input-checking", "on|off", "the player dialog checks its input"},
          {"protect-absence", "on|off", "an absence cannot be cleared in the player dialog"},
          {"unplayed-half", "on|off", "unplayed games count a half point"},
          {"preset-tiebreaks", "on|off", "the tie-breaks are preset"},
          {"numbering-locked", "on|off", "the numbering is kept alphabetical"},
          {"advance-after-result", "on|off", "the next board is selected after a result"},
          {"result-help", "on|off", "the result keys are shown"},
          {"name-by-round", "on|off", "the file name follows the round"},
          {"rating-list-lookup", "on|off", "new players are looked up in the rating list"},
          {"rating-list", "PATH", "the rating list (at most 63 characters)"},
          {"numbering-order", "NAME", "for new tournaments: alphabetical, lot, youngest, entry, entry-old"},
          {"rating-choice", "NAME", "for new tournaments: international, national, higher"},
          {"sections", "on|off", "for new tournaments: pair each section on its own"},
          {"age-rule", "RULE",
           "the age the selection takes: year-before (start year - birth year - 1), start-year (start year - "
           "birth year), start-day (full years on the first day)"},
          {"show", "LIST",
           "list options to switch on, e.g. fide-id,birth-date: rating, title, sex, score, members, tiebreaks, "
           "country, club-name, club-number, birth-date, national-id, performance, section, fide-id, "
           "pairing-number, pairing-rating, pairing-title, event-name, dates, place, arbiter, time-control, "
           "pairing-score, pairing-country, overall-place, games-played, score-minus-expected, all-tiebreaks, "
           "round-date"},
          {"hide", "LIST", "list options to switch off (the names of --show)"},
          {"margin", "CM", "page margin in centimetres, e.g. 1.5"},
          {"sheets-per-page", "N", "result sheets on a page (1-20)"},
          {"sheet-order", "consecutive|interleaved", "order of the result sheets on the pages"},
          {"separator", "padded|comma|tab", "columns of the text exports"},
          {"standings-spacing", "single|one-and-a-half|double", "line spacing of the standings lists"},
          {"pairing-spacing", "single|one-and-a-half|double", "line spacing of the pairing lists"},
          {"team-colours", "normal|swapped", "team pairing lists show the boards' colours as played or swapped"}},
         "file (read or written, \"\" for none), writesTo (where the program keeps them), read, written, "
         "language, country, inputChecking, protectAbsence, unplayedCountHalf, presetTieBreaks, "
         "numberingLocked, "
         "advanceAfterResult, showResultHelp, nameByRound, ratingListLookup, ratingList, numberingOrder, "
         "ratingChoice, pairBySection, ageRule, teamColours, pairing {swissMethod, clubAvoidance, ignoreColours, "
         "alternateColoursOnRematch, maxMeetings, roundsBetweenMeetings, americanHandicap, americanBonus, "
         "keizerMaxDistance, keizerFromBothEnds, keizerCountedAbsences}, listOptions [the names of --show "
         "switched on], layout {marginMm, sheetsPerPage, sheetOrder, separator, standingsSpacing, "
         "pairingSpacing}",
         cmdSettings},
    });
