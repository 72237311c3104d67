/*
 * Carries players through the clipboard as text: a header line with the number of players and the
 * name width, then one line of fixed length per player. lineOf writes the fields in the places
 * where readPlayerLine looks for them, so a change to one needs the same change in the other and
 * in the offsets below. Pasting checks the header and the total length first, then stores line by
 * line, asking when a name is already in the list, and sorts once at the end. Cutting is a copy
 * followed by deletions.
 */
#include "registration/paste.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/dialogs.h"
#include "registration/numbering.h"
#include "registration/players.h"
#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "results/ratings.h"
#include "tournament/modelmessages.h"
#include "tournament/tournament.h"
#include "tournament/dates.h"

namespace {

// Offsets of the fields behind the name, from the end of the name field.
constexpr int sexAt = 0, nationalRatingAt = 1, fideRatingAt = 7, birthAt = 12, titleAt = 23,
              federationAt = 26, clubAt = 31, fideIdAt = 36, nationalAt = 47;

// A number squeezed into `digits` characters, so a line never grows past its fields.
long fitDigits(long value, int digits) {
    // The minus sign takes one of the characters: 4 digits allow -999 to 9999.
    long high = 1;
    for (int i = 0; i < digits; ++i) high *= 10;
    return std::clamp(value, -(high / 10 - 1), high - 1);
}

std::string printed(const char* format, long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// `text` cut or padded with blanks to exactly `width` characters.
std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// A number as sscanf's "%<digits>d" reads it, but only inside [from, end): blanks skipped,
// a sign, then digits; no digits give 0.
long readNumber(const std::string& text, size_t from, size_t end, int digits) {
    end = std::min(end, text.size());
    size_t i = from;
    while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Leading blanks do not use up `digits`, but a sign does, as with sscanf.
    const size_t stop = std::min(end, i + static_cast<size_t>(digits));
    bool negative = false;
    if (i < stop && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < stop && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

} // namespace

std::string clipboardHeader(int lines, int width) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "Bravoni %3d %2d\r\n", lines, width);
    return buffer;
}

int clipboardNameWidth(const std::vector<int>& players) {
    // One more than the longest name, so at least one blank follows each name; an empty list gives
    // 1.
    int longest = 0;
    for (int p : players) longest = std::max<int>(longest, tournament.players[p].nameLength);
    return longest + 1;
}

namespace {

// The codes a pasted line is read with, by title index.
const char* const canonicalTitleCodes[9] = {"   ", "** ", "NM ", "WFM", "FM ", "WIM", "IM ", "WGM", "IGM"};

std::string lineOf(int player, int width, const PlayerLineTexts& texts) {
    const PlayerRecord& p = tournament.players[player];
    std::string line;
    line.reserve(static_cast<size_t>(width + playerLineTail));
    std::string name(playerName(player));
    // The language text serves as filler only when it is made of blanks. An empty one would keep
    // the loop below from ending, and other characters would be read back as part of the name.
    const std::string blanks = texts.blanks.find_first_not_of(' ') == std::string::npos && !texts.blanks.empty()
                                   ? texts.blanks
                                   : std::string(" ");
    while (name.size() < static_cast<size_t>(width)) name += blanks;
    // A filler of several blanks can overshoot the width; this cuts the name field back to it.
    line += padded(name, static_cast<size_t>(width));

    // The letters and title texts come from the language module; one that the paste would not
    // read back as the same value gives way to the letter or code it does read.
    if (p.sex == 1)
        line += !texts.male.empty() && texts.male[0] == 'M' ? texts.male.substr(0, 1) : "M";
    else if (p.sex == 2)
        line += !texts.female.empty() && (texts.female[0] == 'F' || texts.female[0] == 'V') ? texts.female.substr(0, 1) : "F";
    else
        line += "-";
    line += printed(" %4ld ", fitDigits(p.nationalRating, 4));
    line += printed("%4ld ", fitDigits(p.fideRating, 4));
    line += padded(FormatDate(p.birthDate), 11);
    // Keeps the index inside the nine title texts.
    const int title = std::clamp<int>(p.title, 0, 8);
    std::string titleText = padded(texts.titles[title], 3);
    if (titleFromCode(titleText.c_str(), true) != title) titleText = canonicalTitleCodes[title];
    line += titleText;
    line += padded(" " + std::string(fieldText(p.federation)), 5);
    line += printed("%4ld ", fitDigits(p.club, 4));
    line += printed("%10ld ", fitDigits(p.fideId, 10));
    if (tournament.countryMode == 1) {
        // The number is kept in two parts: high 2 and low 1000 give 2 * 65536 + 1000 = 132072,
        // printed as 0132072.
        const long number = p.nationalId | (static_cast<long>(p.nationalIdHigh) << 16);
        line += printed("%07ld\r\n", fitDigits(number, 7));
    } else {
        // Five digits and two blanks fill the same seven places as the other form, so the line
        // length does not depend on countryMode.
        line += printed("%05ld  \r\n", fitDigits(NationalNumberCheckDigit(p.nationalId), 5));
    }
    return line;
}

} // namespace

// Loads the language texts on each call; copyPlayers loads them once and calls lineOf itself.
std::string playerLineOf(int player, int width) { return lineOf(player, width, loadPlayerLineTexts()); }

void copyPlayerLine(std::string& text, int row, int width) {
    if (row < 0 || row >= tournament.orderCount) return;
    text += playerLineOf(tournament.order[row], width);
}

bool parseClipboardHeader(const std::string& text, int& headerLength, int& lines, int& width) {
    if (text.size() < 12 || text.compare(0, 7, "Bravoni") != 0) return false;
    const size_t lineFeed = text.find('\n');
    if (lineFeed == std::string::npos || lineFeed > 40) return false;
    // Two numbers after the word, each read only as far as it can be meant.
    size_t at = 7;
    auto number = [&](int& value) {
        while (at < lineFeed && text[at] == ' ') ++at;
        const size_t start = at;
        long v = 0;
        while (at < lineFeed && text[at] >= '0' && text[at] <= '9') {
            // Further digits are passed over once the value has six, so a long run cannot
            // overflow; what is left is still large enough to fail the name width limit below.
            if (v < 100000) v = v * 10 + (text[at] - '0');
            ++at;
        }
        value = static_cast<int>(v);
        return at > start;
    };
    int n = 0, w = 0;
    if (!number(n) || !number(w)) return false;
    // These limits also keep the length computed below small. A count of 0 passes here and is
    // turned down by pastePlayers.
    if (n > maxPlayers || w < 2 || w > 256) return false;
    headerLength = static_cast<int>(lineFeed + 1);
    const size_t needed = static_cast<size_t>(headerLength) + static_cast<size_t>(n) * (w + playerLineTail);
    // Every announced line must be there in full, or nothing is accepted; text behind the last
    // line is ignored. The three results are set only after this test.
    if (text.size() < needed) return false;
    lines = n;
    width = w;
    return true;
}

PastedPlayer readPlayerLine(const std::string& text, int headerLength, int line, int width) {
    PastedPlayer pasted;
    const size_t start = static_cast<size_t>(headerLength) + static_cast<size_t>(line) * (width + playerLineTail);
    const size_t end = start + static_cast<size_t>(width + playerLineTail);
    // The empty name of this default record tells pastePlayerLine to skip the line.
    if (line < 0 || end > text.size()) return pasted;
    const std::string l = text.substr(start, end - start);
    const size_t w = static_cast<size_t>(width);

    pasted.name = l.substr(0, w);
    // A line whose name is blank gives no player (it could not be told apart in any list).
    while (!pasted.name.empty() && (pasted.name.back() == ' ' || pasted.name.back() == '\t')) pasted.name.pop_back();

    const char sex = l[w + sexAt];
    pasted.sex = sex == 'F' || sex == 'V' ? 2 : sex == 'M' ? 1 : 0;
    // The extra 1 steps over the blank in front of the number.
    pasted.nationalRating = static_cast<int>(readNumber(l, w + nationalRatingAt + 1, w + fideRatingAt, 4));
    pasted.fideRating = static_cast<int>(readNumber(l, w + fideRatingAt, w + birthAt, 4));
    pasted.birthDate = l.substr(w + birthAt, 10);
    pasted.title = titleFromCode(l.c_str() + w + titleAt, true);
    std::memcpy(pasted.federation, l.data() + w + federationAt + 1, 3);
    // Trailing blanks become zero bytes, so "AB " is stored as AB and a zero; a blank in front of
    // a letter stays.
    for (int i = 2; i >= 0 && pasted.federation[i] == ' '; --i) pasted.federation[i] = 0;
    pasted.club = static_cast<int>(readNumber(l, w + clubAt, w + fideIdAt, 4));
    pasted.fideId = readNumber(l, w + fideIdAt, w + nationalAt, 10);
    pasted.nationalNumber = readNumber(l, w + nationalAt, l.size(), tournament.countryMode == 1 ? 7 : 5);
    return pasted;
}

namespace {
// Hands the name to the dialog procedure, which receives only the dialog and the message;
// runPastePlayerDialog sets it before the dialog opens.
std::string pastedName;
}

int PASTEPLAYERDLG(Dialog& dialog, const DialogMessage& message) {
    if (message.event == DialogEvent::init) {
        setItemText(dialog, 583, pastedName);
        return 1;
    }
    if (message.event == DialogEvent::command && message.control >= 580 && message.control <= 582) {
        // The control number is the answer pastePlayerLine acts on: 581 overwrites the player
        // found, 580 adds a new one, 582 skips the line.
        endDialog(dialog, message.control);
        return 1;
    }
    // Nothing else ends the dialog, not even Cancel.
    return message.event == DialogEvent::command && message.control == idCancel;
}

int runPastePlayerDialog(const std::string& name) {
    pastedName = name;
    return runDialog(nullptr, PASTEPLAYERDLG, "PASTEPLAYER");
}

// Returns the index of the stored player, -1 when this line is skipped and -2 when there is no
// room for another player.
int pastePlayerLine(const std::string& text, int headerLength, int line, int width) {
    Tournament& t = tournament;
    const PastedPlayer pasted = readPlayerLine(text, headerLength, line, width);
    if (pasted.name.empty()) return -1;

    int target = -1;
    // Only the first player of that name is offered for overwriting, and the question comes once
    // per line.
    for (int p = 0; p < t.playerCount; ++p) {
        if (playerName(p) == pasted.name) {
            const int answer = runPastePlayerDialog(pasted.name);
            if (answer == 581)
                target = p;
            else if (answer != 580)
                return -1;
            break;
        }
    }

    int rememberedNumber = 0;
    // A new player has no earlier rating. Any calculated rating other than 2999 counts as a change
    // below and gets the player placed.
    int rememberedRating = 2999;
    if (target < 0) {
        if (!roomForOneMorePlayer()) return -2;
        target = appendPlayer(pasted.name);
        if (target < 0) return -2;
        // appendPlayer has already raised the count, so this is the last number, as
        // assignPairingNumber expects of a new player.
        rememberedNumber = t.playerCount;
    } else {
        // Number and rating are noted before the fields are overwritten; the comparison at the end
        // needs the old values.
        rememberedNumber = t.players[target].pairingNumber;
        rememberedRating = RatingForCalculation(target);
        if (!setPlayerName(target, pasted.name)) return -1;
    }

    PlayerRecord& p = t.players[target];
    p.sex = static_cast<uint8_t>(pasted.sex);
    p.nationalRating = static_cast<int16_t>(pasted.nationalRating);
    p.fideRating = static_cast<int16_t>(pasted.fideRating);
    p.birthDate = ParseDate(pasted.birthDate);
    p.title = static_cast<int8_t>(pasted.title);
    std::memcpy(p.federation, pasted.federation, 3);
    p.club = static_cast<int16_t>(pasted.club);
    // Ten digits can say more than the 32 bits hold; such a number stops at the limit.
    p.fideId = static_cast<int32_t>(std::clamp<long>(pasted.fideId, INT32_MIN, INT32_MAX));
    if (t.countryMode == 1) {
        // Splits what lineOf joined: 132072 becomes low 1000 and high 2. A negative number becomes
        // 0.
        const long number = std::clamp(pasted.nationalNumber, 0L, 0xFFFFFFL);
        p.nationalId = static_cast<uint16_t>(number & 0xFFFF);
        p.nationalIdHigh = static_cast<uint8_t>(number >> 16);
    } else {
        // Drops the last digit, which is the check digit: 12345 is stored as 1234.
        p.nationalId = static_cast<uint16_t>(std::clamp(pasted.nationalNumber / 10, 0L, 0xFFFFL));
        p.nationalIdHigh = 0;
    }

    // Systems 2, 3 and 9 are those for which numberedByRating gives false; there, and in team
    // tournaments, the numbers stay as they are.
    const bool roundRobin = t.event.pairingSystem == 2 || t.event.pairingSystem == 3 || t.event.pairingSystem == 9;
    if (!roundRobin && !t.event.teamTournament && RatingForCalculation(target) != rememberedRating)
        assignPairingNumber(target, rememberedNumber);
    t.modified = true;
    return target;
}

std::string copyPlayers(std::vector<int> rows) {
    // The order list holds teams while the team view is on.
    if (teamView || rows.empty()) return {};
    // Sorted and without duplicates, the lines follow the order on screen and no player is written
    // twice.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> players;
    for (int row : rows) {
        if (row >= 0 && row < tournament.orderCount) players.push_back(tournament.order[row]);
    }
    if (players.empty()) return {};
    // All lines share one width, so it has to be known before the header is written.
    const int width = clipboardNameWidth(players);
    const PlayerLineTexts texts = loadPlayerLineTexts();
    std::string text = clipboardHeader(static_cast<int>(players.size()), width);
    for (int p : players) text += lineOf(p, width, texts);
    tournament.modified = true;
    return text;
}

std::string cutPlayers(std::vector<int> rows) {
    // The text is made before anything is deleted and is returned even when some or all deletions
    // do not take place.
    std::string text = copyPlayers(rows);
    if (text.empty()) return text;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Rows are turned into player indexes before the first deletion, because a deletion changes
    // what a row stands for.
    std::vector<int> players;
    for (int row : rows) {
        if (row >= 0 && row < tournament.orderCount) players.push_back(tournament.order[row]);
    }
    int mode = 1;
    for (size_t i = 0; i < players.size(); ++i) {
        // A negative answer ends the cutting, 0 keeps this player and goes on, and 2 passes mode 2
        // for all the players that follow.
        const int answer = deletePlayerByIndex(players[i], mode);
        if (answer < 0) break;
        if (answer == 2) mode = 2;
        if (answer == 0) continue;
        // Players behind a deleted one moved up by one place.
        for (size_t j = i + 1; j < players.size(); ++j) {
            // The indexes come in list order, not ascending, so each is compared: after deleting 4
            // from 4, 2, 7 the rest is 2, 6.
            if (players[j] > players[i]) --players[j];
        }
    }
    tournament.modified = true;
    return text;
}

int pastePlayers(const std::string& text) {
    Tournament& t = tournament;
    int headerLength = 0, lines = 0, width = 0;
    if (!parseClipboardHeader(text, headerLength, lines, width) || lines == 0) {
        playerWarning(213, 212);
        return -1;
    }
    // Room for the whole paste is made before the first line is stored, so a refusal changes
    // nothing. With capacity 50 and 5 lines, 45 players lead to growPlayerCapacity and 44 do not.
    // Lines that overwrite a player are counted too.
    if (t.roundsPaired > 0 && t.playerCount >= t.playerCapacity - lines && !growPlayerCapacity(lines)) return -1;
    t.modified = true;
    int last = -1;
    for (int b = 0; b < lines; ++b) {
        const int stored = pastePlayerLine(text, headerLength, b, width);
        // No room ends the paste, but the players stored so far stay; -1 only passes over its own
        // line.
        if (stored == -2) break;
        if (stored >= 0) last = stored;
    }
    SortEntrants();
    return last;
}
