/*
 * Runs the dialog that chooses which entrants are selected, by criteria such as sex, age, rating,
 * score, federation, club and section. showSelection copies tournament.selection into the controls
 * on init, and storeSelection writes it back on OK; in between, the choice of men or women waits
 * in pendingSex. selectionCommand opens the dialog, sorts the entrants again and puts the selected
 * row back on the same entrant.
 */
#include "shell/settingsdialogs.h"

#include "platform/dialogs.h"
#include "results/ranking.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int idSexOn = 390;
constexpr int idMen = 391;   // sexFilter 1
constexpr int idWomen = 392; // sexFilter 2
constexpr int idExcludeAbsent = 393;
constexpr int idAgeOn = 394;
constexpr int idMinAge = 395;
constexpr int idMaxAge = 396;
constexpr int idRatingOn = 397;
constexpr int idMinRating = 398;
constexpr int idMaxRating = 399;
constexpr int idScoreOn = 400;
constexpr int idMinScore = 401;
constexpr int idMaxScore = 402;
constexpr int idFederationOn = 403;
constexpr int idFederation = 404;
constexpr int idClubOn = 405;
constexpr int idClub = 406;
constexpr int idExcludeTitled = 407;
constexpr int idExcludeRated = 408;
constexpr int idSectionOn = 409;
constexpr int idSection = 410;
constexpr int scoreTextLimit = 23;

// Each criterion's switch and the field its value starts in.
struct Criterion {
    int box;
    int firstField;
};
// Rows are for switches with a field to type in. The sex switch has none, its value being a pair
// of radio buttons, so a click on it needs no handling here.
constexpr Criterion criteria[] = {{idAgeOn, idMinAge},     {idRatingOn, idMinRating},
                                  {idScoreOn, idMinScore}, {idFederationOn, idFederation},
                                  {idClubOn, idClub},      {idSectionOn, idSection}};

// 1 for men, 2 for women, as in sexFilter. It is never 0: whether the filter applies at all is
// read from the switch at OK.
int pendingSex = 1;

// Capped before the cast, since an entry of 40000 would otherwise turn negative in 16 bits.
int16_t numberOf(Dialog& d, int id) {
    return static_cast<int16_t>(std::min<long>(getItemUnsigned(d, id), 32767));
}

// Scores are held in half points: "3.5" gives 7, and "3.7" gives 7.4, cut to 7. The clamp works on
// the double, because casting a value outside the range of int16_t is undefined.
int16_t halfPointsOf(Dialog& d, int id) {
    const double half = std::trunc(getItemDecimal(d, id, scoreTextLimit) * 2);
    return static_cast<int16_t>(std::clamp(half, -32768.0, 32767.0));
}

std::string pointsText(int halfPoints) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1lf", halfPoints / 2.0);
    return text;
}

void showSelection(Dialog& d) {
    const Selection& s = tournament.selection;
    checkItem(d, idSexOn, s.sexFilter > 0);
    checkItem(d, idSectionOn, s.sectionFilterOn != 0);
    checkItem(d, idExcludeAbsent, s.excludeAbsent != 0);
    checkItem(d, idAgeOn, s.ageFilterOn != 0);
    checkItem(d, idRatingOn, s.ratingFilterOn != 0);
    checkItem(d, idScoreOn, s.scoreFilterOn != 0);
    checkItem(d, idExcludeRated, s.excludeRated != 0);
    checkItem(d, idExcludeTitled, s.excludeTitled != 0);
    checkItem(d, idFederationOn, s.federationFilterOn != 0);
    checkItem(d, idClubOn, s.clubFilterOn != 0);
    // The bounds of a criterion that is off are kept but not shown.
    if (s.clubFilterOn) setItemInt(d, idClub, s.clubNumber);
    if (s.federationFilterOn) setItemText(d, idFederation, std::string(fieldText(s.federationCode)));
    if (s.ratingFilterOn) {
        setItemInt(d, idMinRating, s.minRating);
        setItemInt(d, idMaxRating, s.maxRating);
    }
    if (s.scoreFilterOn) {
        setItemText(d, idMinScore, pointsText(s.minScore));
        setItemText(d, idMaxScore, pointsText(s.maxScore));
    }
    if (s.sectionFilterOn) setItemInt(d, idSection, s.sectionNumber);
    if (s.ageFilterOn) {
        setItemInt(d, idMinAge, s.minAge);
        setItemInt(d, idMaxAge, s.maxAge);
    }
    // With the filter off (0) the women's button is marked, so switching the filter on without
    // choosing stores 2.
    pendingSex = s.sexFilter == 1 ? 1 : 2;
    checkRadioButton(d, idMen, idWomen, pendingSex == 1 ? idMen : idWomen);
}

void storeSelection(Dialog& d) {
    Selection& s = tournament.selection;
    s.excludeAbsent = isItemChecked(d, idExcludeAbsent) ? 1 : 0;
    // Switch and choice share one field here, so switching off forgets which sex was chosen,
    // unlike the bounds below, which keep their last values.
    s.sexFilter = static_cast<int16_t>(isItemChecked(d, idSexOn) ? pendingSex : 0);
    s.sectionFilterOn = isItemChecked(d, idSectionOn) ? 1 : 0;
    if (s.sectionFilterOn) s.sectionNumber = numberOf(d, idSection);
    s.ageFilterOn = isItemChecked(d, idAgeOn) ? 1 : 0;
    // Bounds are read only while the criterion is on. When it is off the fields may be blank, and
    // reading them would overwrite the values being kept.
    if (s.ageFilterOn) {
        s.minAge = numberOf(d, idMinAge);
        s.maxAge = numberOf(d, idMaxAge);
    }
    s.ratingFilterOn = isItemChecked(d, idRatingOn) ? 1 : 0;
    if (s.ratingFilterOn) {
        s.minRating = numberOf(d, idMinRating);
        s.maxRating = numberOf(d, idMaxRating);
    }
    s.scoreFilterOn = isItemChecked(d, idScoreOn) ? 1 : 0;
    if (s.scoreFilterOn) {
        s.minScore = halfPointsOf(d, idMinScore);
        s.maxScore = halfPointsOf(d, idMaxScore);
    }
    s.excludeTitled = isItemChecked(d, idExcludeTitled) ? 1 : 0;
    s.excludeRated = isItemChecked(d, idExcludeRated) ? 1 : 0;
    s.federationFilterOn = isItemChecked(d, idFederationOn) ? 1 : 0;
    if (s.federationFilterOn) {
        // At most three characters are kept, in capitals: "gerx" becomes "GER". A shorter entry
        // stays short.
        std::string code = getItemText(d, idFederation).substr(0, 3);
        // The inner cast to unsigned char is needed because toupper is undefined for negative
        // values, which accented letters can have as plain char.
        for (char& c : code)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        setText(s.federationCode, code);
    }
    s.clubFilterOn = isItemChecked(d, idClubOn) ? 1 : 0;
    if (s.clubFilterOn) s.clubNumber = numberOf(d, idClub);
}

} // namespace

int SELECTIONDLG(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        showSelection(d);
        return 1;
    case DialogEvent::command:
        if (m.control == idMen || m.control == idWomen) {
            pendingSex = m.control == idMen ? 1 : 2;
            return 1;
        }
        for (const Criterion& c : criteria)
            if (m.control == c.box) {
                // The cursor moves to the first field when a criterion is switched on; switching
                // it off leaves the focus alone.
                if (isItemChecked(d, c.box)) setItemFocus(d, c.firstField);
                return 1;
            }
        if (m.control == idOk) {
            storeSelection(d);
            endDialog(d, 1);
            return 1;
        }
        if (m.control == idCancel) {
            endDialog(d, 0);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

bool selectionCommand() {
    // Remembers the entrant rather than the row, because the sort below can move that entrant to
    // another row.
    const int entrant = selectedListEntrant();
    const bool confirmed = runDialog(nullptr, SELECTIONDLG, "SELECTIONDLG") == 1;
    tournament.modified = true;
    SortEntrants();
    // Looked up after the sort, when the new order exists. A negative entrant means none was
    // selected, and selectedRow is then left as it is.
    if (entrant >= 0) selectedRow = orderPosition(entrant);
    return confirmed;
}
