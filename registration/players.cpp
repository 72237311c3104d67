/*
 * Takes a player from dialog input to a stored tournament record, and takes players out again.
 * runPlayerDialog puts a copy of the record into the shared `state`, the dialog procedure shows
 * and checks it, and confirmPlayerDialog writes it to the tournament once the checks have passed.
 * Rows handed to the commands are positions in the order list and are turned into player indices
 * first, or into team indices while the team view is on. Player indices are positions in tightly
 * packed tables, so a deletion has to shift every table that is keyed by them. Adding and deleting
 * both finish with SortEntrants, after the tables are consistent again.
 */
#include "registration/players.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/messages.h"
#include "registration/numbering.h"
#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "results/ratings.h"
#include "platform/texts.h"
#include "tournament/modelmessages.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "tournament/dates.h"

namespace {

// Controls of "NEWPLAYER".
enum : int {
    ctlName = 220,
    ctlRating = 221,
    ctlNoConversion = 222,
    ctlConvertDown = 223, // 2840 - 8 x value
    ctlConvertUp = 224,   // 8 x value + 600
    ctlFederation = 225,
    ctlClub = 226,
    ctlTitle = 227,
    ctlSex = 228,
    ctlBirthDate = 229,
    ctlNationalId = 230,
    ctlAbsent = 231,
    ctlFideId = 233,
    ctlInitialPoints = 234,
    ctlSection = 235,
    ctlManualTieBreak = 236,
    ctlFideRating = 237,
};

// Texts and captions of the player dialog.
enum : int {
    textAskDelete = 7,
    textHasGames = 8,
    captionDelete = 9,
    captionFederation = 23,
    textEditTitle = 64,
    textBadNationalId = 65,
    textTooLow = 66,
    textTooHigh = 67,
    captionNationalId = 68,
    captionBirthDate = 84,
    captionRating = 85,
    captionName = 86,
    textAbsenceLocked = 107,
    textBlanks = 144,
    textTypedFederation = 163,
    textSameName = 165,
    textFirstSex = 176,
    textFirstTitle = 180,
    textInLineUp = 234,
    captionTieBreak = 69,
    captionFideId = 72,
    captionPoints = 73,
    textNameMissing = 3600,
};

// What the dialog must remember between opening and OK. The old rating, title and number are kept
// so that confirmPlayerDialog can tell whether the player needs a new pairing number after the
// change.
struct PlayerDialogState {
    bool edit = false;
    int player = 0;      // the edited player, or playerCount for a new one
    PlayerRecord start;  // the record as the dialog opened it
    int oldRating = 2999;
    int oldTitle = 0;
    int oldNumber = 0;
    bool absenceLocked = false;
};
// One dialog at a time uses this. runPlayerDialog resets it before the dialog opens, and
// newPlayerCommand reads `player` from it after the dialog has closed, so it must stay untouched
// in between.
PlayerDialogState state;

// The systems in which confirmPlayerDialog leaves the pairing number alone, even when the rating
// or title changes.
bool roundRobinSystem() {
    const int s = tournament.event.pairingSystem;
    return s == 2 || s == 3 || s == 9;
}

std::string printed(const char* format, double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string printedLong(long value) { return std::to_string(value); }

// A decimal typed in points as half points, rounded half away from zero.
long halfPointsOf(double points) {
    // The cast cuts towards zero, so the added half must carry the sign of the value: 1.5 points
    // give 3, 0.25 gives 0.5 + 0.5 = 1, and -0.25 gives -0.5 - 0.5 = -1.
    const double half = points * 2;
    return static_cast<long>(half < 0 ? half - 0.5 : half + 0.5);
}

// The leading number of a text as the run-time conversion reads it; `rest` is where it ended.
long leadingNumber(const std::string& text, size_t& rest) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Digits after the limit are still consumed but no longer added, so `rest` ends behind the
        // whole number however long it is. The result is then far beyond the ranges callers test,
        // and they refuse it.
        if (value < 100000000000L) value = value * 10 + (text[i] - '0');
    }
    rest = i;
    return negative ? -value : value;
}

long leadingNumber(const std::string& text) {
    size_t rest = 0;
    return leadingNumber(text, rest);
}

// Matches on the number that starts each list item, as fillLists writes them ("12   Name"), so the
// order of the list does not matter. With duplicate numbers the first item wins.
void selectClub(Dialog& d, int club) {
    const int items = listItemCount(d, ctlClub);
    for (int i = 0; i < items; ++i) {
        if (leadingNumber(listItemText(d, ctlClub, i)) == club) {
            setListSelection(d, ctlClub, i);
            setItemText(d, ctlClub, listItemText(d, ctlClub, i));
            return;
        }
    }
    setListSelection(d, ctlClub, -1);
    // A club the list lacks is kept as its number, so OK does not lose it.
    setItemText(d, ctlClub, club > 0 ? std::to_string(club) : std::string());
}

// Items for sex and title are added in the order of their stored values, so list index and value
// are the same. confirmPlayerDialog relies on this when it stores the selection directly; keep
// both in step.
void fillLists(Dialog& d, const PlayerRecord& p) {
    clearListItems(d, ctlSex);
    for (int i = 0; i < 3; ++i) addListItem(d, ctlSex, loadText(textFirstSex + i));
    setListSelection(d, ctlSex, std::clamp<int>(p.sex, 0, 2));
    clearListItems(d, ctlTitle);
    for (int i = 0; i < 9; ++i) addListItem(d, ctlTitle, loadText(textFirstTitle + i));
    setListSelection(d, ctlTitle, std::clamp<int>(p.title, 0, 8));

    const std::string code(fieldText(p.federation));
    std::string blanks = loadText(textBlanks);
    // Without this fallback an empty language text would keep the padding loop below from ever
    // ending.
    if (blanks.empty()) blanks = "   ";
    clearListItems(d, ctlFederation);
    int selected = -1;
    for (const CountryEntry& country : readCountries()) {
        std::string item = country.code;
        while (item.size() < 6) item += blanks;
        // Cuts or pads the code column to six characters, or to one more than the code when that
        // is longer. With "NED" and three blanks the country name starts at position 6, and
        // confirmPlayerDialog gets the code back from the first three characters.
        item.resize(std::max<size_t>(6, country.code.size() + 1), ' ');
        const int index = addListItem(d, ctlFederation, item + country.name);
        if (selected < 0 && country.code == code) selected = index;
    }
    setListSelection(d, ctlFederation, selected);
    // A code that the country list lacks is shown as plain text with nothing selected. chosenItem
    // then reports -1 and the code goes through the branch for typed codes, so it survives OK.
    setItemText(d, ctlFederation, selected >= 0 ? listItemText(d, ctlFederation, selected) : code);

    clearListItems(d, ctlClub);
    for (const ClubEntry& club : readClubs()) {
        char number[24];
        std::snprintf(number, sizeof number, "%d   ", club.number);
        addListItem(d, ctlClub, number + club.name);
    }
    selectClub(d, p.club);
}

} // namespace

// The reverse of step 9 in confirmPlayerDialog. In mode 1 the two parts are joined again: high
// part 2 and low part 5 give 2 x 65536 + 5 = 131077. In other modes the stored number lacks its
// last digit, which is worked out anew here.
long nationalNumberAsTyped(const PlayerRecord& p) {
    if (tournament.countryMode == 1) return p.nationalId | (static_cast<long>(p.nationalIdHigh) << 16);
    return NationalNumberCheckDigit(p.nationalId);
}

namespace {

// A new player gets only the section and the lists filled in; the other fields are left as the
// template has them. Points and tie-break are stored in half units, hence the division: 3 is shown
// as 1.5.
void openPlayerDialog(Dialog& d) {
    const PlayerRecord& p = state.start;
    if (state.edit) {
        setDialogTitle(d, loadText(textEditTitle));
        setItemText(d, ctlName, std::string(playerName(state.player)));
        setItemText(d, ctlNationalId, printedLong(nationalNumberAsTyped(p)));
        setItemText(d, ctlInitialPoints, printed("%4.1lf", p.initialPoints / 2.0));
        setItemText(d, ctlManualTieBreak, printed("%3.1lf", p.manualTieBreak / 2.0));
        setItemText(d, ctlFideId, printedLong(p.fideId));
        setItemText(d, ctlRating, printedLong(p.nationalRating));
        setItemText(d, ctlFideRating, printedLong(p.fideRating));
        setItemText(d, ctlBirthDate, FormatDate(p.birthDate));
        checkItem(d, ctlAbsent, p.absent ? 1 : 0);
    }
    setItemText(d, ctlSection, printedLong(p.section));
    // The dialog starts without conversion because the stored rating is already the converted one.
    // Starting with a conversion selected would apply it again at every OK.
    checkRadioButton(d, ctlNoConversion, ctlConvertUp, ctlNoConversion);
    fillLists(d, p);
    setItemFocus(d, ctlName);
}

// The rating-list lookup when the national number is left.
void lookUpNationalId(Dialog& d) {
    // The lookup runs only in country mode 0, and only while the setting is 0, which here means
    // switched on.
    if (tournament.countryMode != 0 || settings.ratingListLookup != 0) return;
    const long number = leadingNumber(getItemText(d, ctlNationalId));
    if (number == 0) return;
    // The range is tested first because the check routine and the lookup take 32 bits; a longer
    // number would be cut by the cast and could match another player.
    if (number < 0 || number > 0x7FFFFFFFL || !NationalNumberIsValid(static_cast<int32_t>(number))) {
        playerWarning(textBadNationalId, captionNationalId);
        return;
    }
    RatingListEntry found;
    if (!lookupPlayer(static_cast<int32_t>(number), found)) return;
    setItemText(d, ctlName, ratingListNameToDisplay(found.name));
    setListSelection(d, ctlSex, found.sex == 'F' ? 2 : found.sex == 'M' ? 1 : 0);
    const int items = listItemCount(d, ctlClub);
    for (int i = 0; i < items; ++i) {
        if (leadingNumber(listItemText(d, ctlClub, i)) == found.club) {
            setListSelection(d, ctlClub, i);
            setItemText(d, ctlClub, listItemText(d, ctlClub, i));
            break;
        }
    }
    setItemText(d, ctlBirthDate, found.birthDate);
    setItemText(d, ctlRating, std::to_string(found.rating));
    setListSelection(d, ctlTitle, titleFromCode(found.titleCode.c_str(), false));
    // The list is the national one: its players belong to the home federation, which the
    // country list names first.
    if (listItemCount(d, ctlFederation) > 0) {
        setListSelection(d, ctlFederation, 0);
        setItemText(d, ctlFederation, listItemText(d, ctlFederation, 0));
    }
}

// The selected item of a combo box, or -1 when its text was typed.
int chosenItem(Dialog& d, int id) {
    // A selection can outlive an edit of the text beside it. Comparing the two makes overwritten
    // text count as typed, so the old item is not stored by mistake.
    const int selection = listSelection(d, id);
    if (selection < 0) return -1;
    return getItemText(d, id) == listItemText(d, id, selection) ? selection : -1;
}

bool fitsIn(long value, long low, long high) { return value >= low && value <= high; }

// The OK button: every step on a draft of the player; the tournament changes only when all
// of them pass, so a cancelled dialog leaves nothing half done.
bool confirmPlayerDialog(Dialog& d) {
    Tournament& t = tournament;
    bool success = true;
    PlayerRecord p = state.start;
    // Records the failure but does not leave the function, so one press of OK reports the problems
    // of all fields. The result is tested once, before the first write to the tournament.
    auto refuse = [&](int text, int caption) {
        playerWarning(text, caption);
        success = false;
    };

    // 1. Name, at most as long as the field takes (a looked-up name may be longer). A player
    // without one could not be told apart in any list, nor be written to a TRF file.
    const std::string name = getItemText(d, ctlName).substr(0, 255);
    if (name.find_first_not_of(" \t") == std::string::npos) refuse(textNameMissing, captionName);

    // 2. Section.
    p.section = static_cast<uint8_t>(std::clamp<long>(getItemInt(d, ctlSection), 0, 255));

    // 3. Absence.
    p.absent = isItemChecked(d, ctlAbsent) ? 1 : 0;
    // The lock does not refuse the dialog: it warns, sets the mark again and lets the other
    // changes be stored.
    if (state.absenceLocked && !p.absent) {
        messageBox(textAbsenceLocked, textEditTitle, MessageIcon::warning);
        checkItem(d, ctlAbsent, 1);
        p.absent = 1;
    }

    // 4. Club: a chosen item, or a typed number with an optional name after it.
    std::string newClubName;
    bool appendNewClub = false;
    const int clubItem = chosenItem(d, ctlClub);
    if (clubItem >= 0) {
        p.club = static_cast<int16_t>(std::clamp<long>(leadingNumber(listItemText(d, ctlClub, clubItem)), 0, 32767));
    } else {
        const std::string typed = getItemText(d, ctlClub);
        size_t rest = 0;
        // For "12 Rook" the number is 12 and `rest` is 2; after the blank is skipped the name
        // starts at 3 and is limited to 30 characters. Text without a leading number, or a number
        // below 1, means no club.
        const long number = leadingNumber(typed, rest);
        if (number < 1) {
            p.club = 0;
        } else if (number > 32767) {
            refuse(textTooHigh, 0);
        } else {
            p.club = static_cast<int16_t>(number);
            while (rest < typed.size() && (typed[rest] == ' ' || typed[rest] == '\t')) ++rest;
            newClubName = typed.substr(rest, 30);
            bool listed = false;
            for (const ClubEntry& club : readClubs()) listed = listed || club.number == number;
            // Only noted here; the club is appended in step 15, so a refused or cancelled dialog
            // adds none. When the number is already listed, the name typed after it is ignored.
            appendNewClub = !listed;
        }
    }

    // 5. Federation.
    const int federationItem = chosenItem(d, ctlFederation);
    std::string code;
    if (federationItem >= 0) {
        code = listItemText(d, ctlFederation, federationItem).substr(0, 3);
    } else {
        std::string typed = getItemText(d, ctlFederation).substr(0, 10);
        for (char c : typed) {
            // Blanks are dropped before the code is cut to three letters, so " n ed" becomes
            // "NED".
            if (c != ' ' && c != '\t') code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        code.resize(std::min<size_t>(code.size(), 3));
        // A typed code is only a reminder to check it; the entry stands.
        if (!code.empty() && settings.inputChecking) playerWarning(textTypedFederation, captionFederation);
    }
    // Cleared first so that a code of fewer than three letters ends in NUL bytes and no letter of
    // the old code remains.
    std::memset(p.federation, 0, 3);
    std::memcpy(p.federation, code.data(), std::min<size_t>(code.size(), 3));

    // 6. FIDE rating.
    const long fideRating = getItemInt(d, ctlFideRating);
    if (!fitsIn(fideRating, -32768, 32767)) refuse(textTooHigh, captionRating);
    else p.fideRating = static_cast<int16_t>(fideRating);

    // 7. National rating, converted from the typed value when asked.
    long rating = getItemInt(d, ctlRating);
    // Zero stands for no rating and is not converted, or it would turn into 2840 or 600. The
    // limits keep the multiplication small; a value beyond them stays as typed and is refused
    // below. Converting down, 100 gives 2840 - 800 = 2040; converting up, 200 gives 2200.
    if (rating != 0 && fitsIn(rating, -100000, 100000)) {
        if (isItemChecked(d, ctlConvertDown)) rating = 2840 - 8 * rating;
        else if (isItemChecked(d, ctlConvertUp)) rating = 8 * rating + 600;
    }
    if (!fitsIn(rating, -32768, 32767)) refuse(textTooHigh, captionRating);
    else p.nationalRating = static_cast<int16_t>(rating);

    // 8. Birth date.
    p.birthDate = ParseDate(getItemText(d, ctlBirthDate));

    // 9. National number; it must fit its 16 (Belgian, after the division) or 24 bits.
    const long typedId = leadingNumber(getItemText(d, ctlNationalId));
    bool idFits = true;
    if (t.countryMode == 1) {
        idFits = fitsIn(typedId, 0, 0xFFFFFF);
        // 131077 is split into low part 5 and high part 2.
        if (idFits) {
            p.nationalId = static_cast<uint16_t>(typedId & 0xFFFF);
            p.nationalIdHigh = static_cast<uint8_t>(typedId >> 16);
        }
    } else {
        // The sign is tested separately because division cuts towards zero: -5 / 10 is 0 and would
        // pass the range test. 12345 is stored as 1234, and the largest number that fits is
        // 655359.
        idFits = fitsIn(typedId / 10, 0, 0xFFFF) && typedId >= 0;
        if (idFits) {
            p.nationalId = static_cast<uint16_t>(typedId / 10);
            p.nationalIdHigh = 0;
        }
    }
    if (!idFits) refuse(textBadNationalId, captionNationalId);

    // 10. Initial points, half points.
    bool typed = false;
    const long initialPoints = halfPointsOf(typedDecimal(getItemText(d, ctlInitialPoints), &typed));
    if (!fitsIn(initialPoints, -32768, 32767)) refuse(textTooHigh, captionPoints);
    else p.initialPoints = static_cast<int16_t>(initialPoints);

    // 11. Manual tie-break (half units, 8 bits) and FIDE number.
    const double tieBreak = typedDecimal(getItemText(d, ctlManualTieBreak), &typed);
    // The value is limited before the cast because converting a double that a long cannot hold is
    // undefined. The limits are still far outside -128 to 127, so a huge entry is refused in the
    // next line.
    const long manual = static_cast<long>(std::clamp(tieBreak * 2 + 0.5, -1e9, 1e9));
    if (!fitsIn(manual, -128, 127)) refuse(textTooHigh, captionTieBreak);
    else p.manualTieBreak = static_cast<int8_t>(manual);
    const long fideId = leadingNumber(getItemText(d, ctlFideId));
    if (!fitsIn(fideId, -2147483647L - 1, 2147483647L)) refuse(textTooHigh, captionFideId);
    else p.fideId = static_cast<int32_t>(fideId);

    // 12. Title.
    p.title = static_cast<int8_t>(std::clamp(listSelection(d, ctlTitle), 0, 8));
    // Titles 0 and 1 are not taken from the list: the FIDE rating decides between them. A player
    // with a higher title and no FIDE rating gets the national one, so this must follow steps 6
    // and 7.
    if (p.title < 2) p.title = p.fideRating > 0 ? 1 : 0;
    else if (p.fideRating == 0) p.fideRating = p.nationalRating;

    // 13. Sex.
    p.sex = static_cast<uint8_t>(std::clamp(listSelection(d, ctlSex), 0, 2));

    // 14. Checks of plausibility.
    if (settings.inputChecking) {
        // `idFits` has already limited the number to at most 655359, so the cast to 32 bits keeps
        // its value.
        if (t.countryMode == 0 && idFits && !NationalNumberIsValid(static_cast<int32_t>(typedId)))
            refuse(textBadNationalId, captionNationalId);
        if (dateYears(p.birthDate) > 117) refuse(textTooHigh, captionBirthDate);
        // Both ratings are tested as they will be stored, after conversion and after the title
        // step. Zero passes, since it means no rating; 400 and 3000 themselves are accepted.
        for (int value : {static_cast<int>(p.nationalRating), static_cast<int>(p.fideRating)}) {
            if (value > 3000) refuse(textTooHigh, captionRating);
            else if (value > 0 && value < 400) refuse(textTooLow, captionRating);
        }
        // Names are compared exactly, and the player being edited is skipped so that he does not
        // clash with himself. The message shows the index plus one, and the search stops at the
        // first match.
        for (int q = 0; q < t.playerCount; ++q) {
            if (q == state.player && state.edit) continue;
            if (playerName(q) == name) {
                messageBoxWith(textSameName, " " + std::to_string(q + 1) + ".", captionName, MessageIcon::warning);
                success = false;
                break;
            }
        }
    }
    if (!success) return false;

    // 15. Store.
    int a = state.player;
    // Both ways of storing the name can fail, so they come before the record is touched.
    if (state.edit) {
        if (!setPlayerName(a, name)) return false;
    } else {
        if (!roomForOneMorePlayer()) return false;
        a = appendPlayer(name);
        if (a < 0) return false;
        state.oldNumber = t.playerCount;
    }
    PlayerRecord& stored = t.players[a];
    // Must be read after the name has been stored. The draft dates from the opening of the dialog,
    // and its name offset and length would otherwise replace those just set.
    const PlayerRecord before = stored;
    // Fields the dialog does not edit stay as they are.
    p.pairingNumber = before.pairingNumber;
    p.nameOffset = before.nameOffset;
    p.nameLength = before.nameLength;
    p.score = before.score;
    p.gamePoints = before.gamePoints;
    p.systemScore = before.systemScore;
    stored = p;

    // Running totals are moved by the difference and not recalculated, so points already won stay.
    // Raising the initial points from 2 to 5 half points adds 3.
    int change = stored.initialPoints - state.start.initialPoints;
    if (t.event.pairingSystem == 4) {
        // System 4 counts whole points only: 5 half points are cut to 4. The difference is
        // therefore taken again after rounding, and half of it goes to the system score.
        stored.initialPoints = static_cast<int16_t>(stored.initialPoints / 2 * 2);
        change = stored.initialPoints - state.start.initialPoints;
        stored.systemScore = static_cast<int16_t>(stored.systemScore + change / 2);
    } else if (t.event.pairingSystem % 2 == 1 && t.event.rankByBoardPoints) {
        stored.gamePoints = static_cast<int16_t>(stored.gamePoints + change);
    } else {
        stored.score = static_cast<int16_t>(stored.score + change);
    }
    if (!state.edit) {
        stored.colourBalance = stored.colourPreference = 0;
        stored.floatThisRound = stored.floatLastRound = stored.floatTwoRoundsAgo = 0;
    }
    if (appendNewClub) appendClub(stored.club, newClubName);

    // Renumbering is needed only when something that decides the order has changed. For a new
    // player the comparison is with the starting values, rating 2999 and title 0.
    if (!roundRobinSystem() && !t.event.teamTournament &&
        (RatingForCalculation(a) != state.oldRating || stored.title != state.oldTitle))
        assignPairingNumber(a, state.oldNumber);
    state.player = a;
    t.modified = true;
    SortEntrants();
    return true;
}

// Hands the name from deletePlayerByIndex to CONFIRMDELETE, which shows it when it opens; it must
// be set before the dialog runs.
std::string deleteName;

} // namespace

void playerWarning(int text, int caption) { messageBox(text, caption, MessageIcon::warning); }

int INPUTNEWPLAYER(Dialog& dialog, const DialogMessage& message) {
    switch (message.event) {
    case DialogEvent::init:
        openPlayerDialog(dialog);
        return 1;
    case DialogEvent::focusLost:
        if (message.control == ctlNationalId) lookUpNationalId(dialog);
        return 1;
    case DialogEvent::command:
        if ((message.control == ctlFederation || message.control == ctlClub) && message.notify == Notify::changed)
            return 1;
        if (message.control == idOk) {
            // Enter in the number field looks the player up first.
            if (dialog.focus == ctlNationalId) {
                lookUpNationalId(dialog);
                setItemFocus(dialog, ctlFideId);
            }
            // The dialog closes only when everything was stored. After a refusal it stays open
            // with the user's entries.
            if (confirmPlayerDialog(dialog)) endDialog(dialog, 1);
            return 1;
        }
        if (message.control == idCancel) {
            endDialog(dialog, 0);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

int runPlayerDialog(bool edit, int player) {
    Tournament& t = tournament;
    if (edit && (player < 0 || player >= t.playerCount)) return 0;
    state = PlayerDialogState{};
    state.edit = edit;
    state.player = edit ? player : t.playerCount;
    if (edit) {
        state.start = t.players[player];
        state.oldRating = RatingForCalculation(player);
        state.oldTitle = state.start.title;
        state.oldNumber = state.start.pairingNumber;
        // The lock holds only for a player who was already absent when the dialog opened; one
        // marked absent during the dialog can still be unmarked.
        state.absenceLocked = settings.protectAbsence && state.start.absent;
    } else {
        PlayerRecord fresh;
        std::memcpy(fresh.federation, t.countryMode == 1 ? "NED" : "BEL", 3);
        fresh.section = 1;
        fresh.sex = 1;
        fresh.systemScore = 1000;
        fresh.pairingNumber = static_cast<int16_t>(t.playerCount + 1);
        state.start = fresh;
        state.oldRating = 2999;
        state.oldTitle = 0;
        state.oldNumber = t.playerCount + 1;
    }
    const int result = runDialog(nullptr, INPUTNEWPLAYER, "NEWPLAYER");
    return result == 1 ? 1 : 0;
}

bool roomForOneMorePlayer() {
    Tournament& t = tournament;
    if (t.playerCount >= maxPlayers) {
        messageBox(textMatrixFull, 0, MessageIcon::error);
        return false;
    }
    // Before the first round is paired only the overall limit counts, as the round tables matter
    // from then on. The capacity is compared again after growing, so that success is reported only
    // when there really is a free row.
    if (t.roundsPaired > 0 && t.playerCount >= t.playerCapacity) {
        const int before = t.playerCapacity;
        if (!growPlayerCapacity(1)) return false; // it has told the user (text 5)
        if (t.playerCapacity <= before || t.playerCount >= t.playerCapacity) {
            messageBox(textMatrixFull, 0, MessageIcon::error);
            return false;
        }
    }
    return true;
}

int newPlayerCommand() {
    if (!roomForOneMorePlayer()) return -1;
    if (runPlayerDialog(false, tournament.playerCount) != 1) return -1;
    return state.player;
}

int editPlayerCommand(int row) {
    if (teamView || row < 0 || row >= tournament.orderCount) return 0;
    return runPlayerDialog(true, tournament.order[row]);
}

int deletePlayerCommand(int row) {
    if (teamView) return 0;
    return deletePlayer(row, 0);
}

bool toggleAbsentCommand(int row) {
    Tournament& t = tournament;
    if (row < 0 || row >= t.orderCount) return false;
    // The order list holds team indices while the team view is on and player indices otherwise, so
    // the same row leads to different tables.
    const int entrant = t.order[row];
    if (teamView) {
        if (entrant < 0 || entrant >= t.teamCount) return false;
        t.teams[entrant].absent = t.teams[entrant].absent ? 0 : 1;
    } else {
        if (entrant < 0 || entrant >= t.playerCount) return false;
        t.players[entrant].absent = t.players[entrant].absent ? 0 : 1;
    }
    t.modified = true;
    return true;
}

int CONFIRMDELETE(Dialog& dialog, const DialogMessage& message) {
    if (message.event == DialogEvent::init) {
        setItemText(dialog, 653, deleteName);
        return 1;
    }
    if (message.event != DialogEvent::command) return 0;
    switch (message.control) {
    case 650: endDialog(dialog, 1); return 1;
    case 651: endDialog(dialog, 2); return 1;
    case 652: endDialog(dialog, 0); return 1;
    case idCancel: endDialog(dialog, -1); return 1;
    default: return 0;
    }
}

namespace {

// Takes player d out of every table; the caller has checked that nobody played him.
void removePlayer(int d) {
    Tournament& t = tournament;
    const int count = t.playerCount;
    const bool roundTables = t.roundCapacity > 0 && !t.matrix.empty();

    // The entries of the current round's list that name him go first, before any index moves.
    if (roundTables && t.roundsPaired > 0) {
        // Only the lines in use are searched. Removed entries are closed up, the freed tail
        // becomes blank, and the remaining indices above `d` drop by one: with player 5 deleted, 7
        // becomes 6.
        const int used = std::min<int>(pairingLineCount(t.roundsPaired - 1), static_cast<int>(t.currentPairings.size()));
        auto end = std::remove_if(t.currentPairings.begin(), t.currentPairings.begin() + used,
                                  [d](const PairingEntry& e) { return e.white == d || e.black == d; });
        std::fill(end, t.currentPairings.begin() + used, PairingEntry{-1, -1, 0});
        for (auto it = t.currentPairings.begin(); it != end; ++it) {
            if (it->white > d) --it->white;
            if (it->black > d) --it->black;
        }
    }

    if (roundTables) {
        const size_t stride = static_cast<size_t>(t.roundCapacity);
        for (int p = 0; p < count; ++p) {
            for (size_t r = 0; r < stride; ++r) {
                RoundCell& c = t.matrix[p * stride + r];
                // Empty cells hold a negative opponent and are never above `d`, so they stay as
                // they are. No cell can name `d` himself, because players with an opponent are
                // refused earlier.
                if (c.opponent > d) --c.opponent;
            }
        }
        // Moves the rows behind `d` up by one row and blanks the last. With 9 rounds per row, 5
        // players and d = 2, cells 27 to 44 move to 18 to 35 and cells 36 to 44 are blanked. For
        // the last player nothing moves and only his row is blanked.
        auto shiftRows = [&](auto& table, auto blank) {
            const size_t from = static_cast<size_t>(d + 1) * stride, to = static_cast<size_t>(count) * stride;
            if (to > table.size() || from > to) return;
            std::move(table.begin() + from, table.begin() + to, table.begin() + from - stride);
            std::fill(table.begin() + to - stride, table.begin() + to, blank);
        };
        shiftRows(t.matrix, RoundCell{-1, 0, 0});
        if (!t.encounterGames.empty()) shiftRows(t.encounterGames, int16_t{0});
    }

    // The name is cleared and the pairing number read while index `d` still means the deleted
    // player; the move below puts the next player there.
    setPlayerName(d, std::string_view(""));
    const int number = t.players[d].pairingNumber;
    std::move(t.players.begin() + d + 1, t.players.begin() + count, t.players.begin() + d);
    t.players[count - 1] = PlayerRecord{};
    t.playerCount = static_cast<int16_t>(count - 1);
    for (int p = 0; p < t.playerCount; ++p) {
        // Closes the gap in the numbering: when number 3 goes, 4 and 5 become 3 and 4.
        if (t.players[p].pairingNumber > number) --t.players[p].pairingNumber;
    }
    for (int16_t& entry : t.lineUp) {
        if (entry > d) --entry;
    }
    if (t.tieBreaks.size() >= static_cast<size_t>(count) * tieBreakSlots) {
        auto at = t.tieBreaks.begin() + static_cast<long>(d) * tieBreakSlots;
        std::move(at + tieBreakSlots, t.tieBreaks.begin() + static_cast<long>(count) * tieBreakSlots, at);
    }
    // The remembered American terms are keyed by player indices that have just moved; results
    // corrected later find their term again the way results read from a file do.
    t.americanTerms.clear();

    // Runs after the indices and the count are final. It takes a round counted from 0, hence the
    // minus one, and uses the last paired round when none is being shown.
    if (roundTables && t.roundsPaired > 0) rebuildPairingList((t.shownRound > 0 ? t.shownRound : t.roundsPaired) - 1);
    t.modified = true;
    SortEntrants();
}

} // namespace

int deletePlayerByIndex(int d, int mode) {
    Tournament& t = tournament;
    if (d < 0 || d >= t.playerCount) return 0;
    // Everything that forbids the deletion is tested before the user is asked, so a question never
    // leads to a refusal. removePlayer depends on these tests and does not repeat them.
    for (int r = 0; r < t.roundsPaired; ++r) {
        if (cell(d, r).opponent >= 0) {
            messageBox(textHasGames, captionDelete, MessageIcon::warning);
            return 0;
        }
    }
    if (t.event.teamTournament && std::find(t.lineUp.begin(), t.lineUp.end(), d) != t.lineUp.end()) {
        messageBox(textInLineUp, captionDelete, MessageIcon::warning);
        return 0;
    }
    const std::string name(playerName(d));
    int result = 1;
    if (mode == 0) {
        if (messageBoxWith(textAskDelete, name, captionDelete, MessageIcon::question, MessageButtons::yesNo) != answerYes)
            return 0;
    } else if (mode == 1) {
        deleteName = name;
        result = runDialog(nullptr, CONFIRMDELETE, "CONFIRMDELETE");
        // Any answer other than 1 or 2 keeps the player. A negative one is passed on as -1, so
        // that a caller deleting several players can stop. Mode 2 asks nothing and returns 1.
        if (result != 1 && result != 2) return result < 0 ? -1 : 0;
    }
    removePlayer(d);
    return result;
}

int deletePlayer(int row, int mode) {
    if (row < 0 || row >= tournament.orderCount) return 0;
    return deletePlayerByIndex(tournament.order[row], mode);
}

void renumberAll() {
    Tournament& t = tournament;
    const int16_t count = t.playerCount;
    if (count <= 0) return;
    t.players[0].pairingNumber = 1;
    for (int i = 1; i < count; ++i) {
        // Numbers are built up one player at a time. The count is cut to i + 1 for each step, so
        // the tournament consists of the players already numbered plus player i, who enters with
        // the last number before being placed. The true count is kept in `count` and must be
        // restored afterwards.
        t.playerCount = static_cast<int16_t>(i + 1);
        t.players[i].pairingNumber = static_cast<int16_t>(i + 1);
        assignPairingNumber(i, i + 1);
    }
    t.playerCount = count;
    t.modified = true;
}

PlayerLineTexts loadPlayerLineTexts() {
    PlayerLineTexts texts;
    texts.male = loadText(82).substr(0, 1);
    texts.female = loadText(83).substr(0, 1);
    texts.blanks = loadText(textBlanks);
    // The index is the stored title value, 0 to 8, in the same order as the title list of the
    // player dialog.
    for (int i = 0; i < 9; ++i) texts.titles[i] = loadText(textFirstTitle + i);
    return texts;
}
