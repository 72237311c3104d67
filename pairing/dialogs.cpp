/*
 * Runs the option dialogs of the pairing systems, the question for the first board's colour, the
 * window with an entrant's rounds, and the check of the last paired round. The dialog procedures
 * answer 1 for a message they handled and 0 otherwise; the option dialogs fill their controls from
 * the global tournament at init and write them back on OK alone, so Cancel changes no setting. The
 * history window and the check read the round matrix, through the line-up when teams are paired.
 * The check borrows the global view, order and pairing run, so it saves them first and restores
 * them at the end.
 */
#include "pairing/dialogs.h"

#include "results/trf.h"
#include "pairing/roundrobin.h"

#include "pairing/keizer.h"
#include "pairing/rules.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "tournament/random.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdio>

// The history window shows the entrant at row pairingHistoryRow + viewOffset of tournament.order.
// Its Next and Previous buttons move viewOffset alone, so the starting row is kept.
int pairingHistoryRow = 0;
int viewOffset = 0;

namespace {

// Controls shared by the options dialogs.
constexpr int idAvoidClub = 510;
constexpr int idNeverClub = 511;
constexpr int idMethodFirst = 512; // 512..515: swissMethod 0..3
constexpr int idMethodLast = 515;
constexpr int idIgnoreColours = 516;
constexpr int idMaxMeetings = 517;
constexpr int idRoundsBetween = 518;
constexpr int idAlternateColours = 519;
constexpr int idCountedAbsences = 521;
constexpr int idKeizerDistance = 522;
constexpr int idBonusFirst = 523; // 523..526: americanBonus 0..3
constexpr int idBonusLast = 526;
constexpr int idHandicap = 527;
constexpr int idFromBothEnds = 528;

constexpr int idWhiteFirst = 420;
constexpr int idBlackFirst = 421;
constexpr int idDrawColour = 422;

constexpr int idHistoryHeader = 460;
constexpr int idHistoryList = 461;
constexpr int idHistoryNext = 462;
constexpr int idHistoryPrevious = 463;
// The history window posts this message to itself after a step and refills its list when the
// message arrives.
constexpr int historyRefresh = 1124;

constexpr int idBoardNumber = 470;

constexpr int textWhite = 80;
constexpr int textBlack = 81;
constexpr int textNoSuchBoard = 113;
constexpr int captionFindBoard = 114;
constexpr int captionCheck = 28;
constexpr int textMayNotMeet = 29;
constexpr int textOtherColours = 30;
constexpr int textCheckDone = 31;

template <typename T> void store(T& field, long value) {
    storeSetting(field, value);
}

long atLeast(long value, long minimum) { return value < minimum ? minimum : value; }

// Two check boxes show one setting of three values: 0 ticks neither, 1 ticks the first, and 2
// ticks both, because never pairing club mates includes avoiding it.
void showClubOptions(Dialog& d) {
    checkItem(d, idAvoidClub, tournament.clubAvoidance == 1 || tournament.clubAvoidance == 2);
    checkItem(d, idNeverClub, tournament.clubAvoidance == 2);
}

// The stronger box wins: "never" gives 2 even when the other box is clear, and the dialog then
// shows both ticked the next time it opens.
void storeClubOptions(Dialog& d) {
    long club = isItemChecked(d, idNeverClub) ? 2 : isItemChecked(d, idAvoidClub) ? 1 : 0;
    store(tournament.clubAvoidance, club);
}

// The rule options every options dialog shows.
void showRuleOptions(Dialog& d) {
    showClubOptions(d);
    checkItem(d, idIgnoreColours, tournament.ignoreColours != 0);
    checkItem(d, idAlternateColours, tournament.alternateColoursOnRematch != 0);
    setItemInt(d, idMaxMeetings, tournament.maxMeetings);
    setItemInt(d, idRoundsBetween, tournament.roundsBetweenMeetings);
}

void storeRuleOptions(Dialog& d) {
    storeClubOptions(d);
    store(tournament.ignoreColours, isItemChecked(d, idIgnoreColours) ? 1 : 0);
    store(tournament.alternateColoursOnRematch, isItemChecked(d, idAlternateColours) ? 1 : 0);
    // At least 1, since a limit of 0 would forbid even a first meeting; checkPairing raises
    // smaller values to 1 in the same way.
    store(tournament.maxMeetings, atLeast(getItemInt(d, idMaxMeetings), 1));
    // The distance between two rounds must exceed this number: with 2, a pair that met in round 4
    // may not meet in rounds 5 and 6 but may in round 7. With 0 the rule has no effect.
    store(tournament.roundsBetweenMeetings, atLeast(getItemInt(d, idRoundsBetween), 0));
}

// Answers the offset of the ticked button from the first one, so the control numbers must be
// consecutive and in the order of the setting's values: 525 in the group 523..526 gives 2. With no
// button ticked the fallback is answered.
int checkedRadio(Dialog& d, int first, int last, int fallback) {
    for (int id = first; id <= last; id++)
        if (isItemChecked(d, id)) return id - first;
    return fallback;
}

// A new American bonus mode changes what every player of the last paired round earned.
void rebaseAmericanBonus(int oldMode, int newMode) {
    // Only the last paired round is corrected; what earlier rounds added to the scores stays as it
    // is. With no paired round or an unchanged mode there is nothing to do.
    int r = tournament.roundsPaired - 1;
    if (r < 0 || oldMode == newMode) return;
    // americanRoundBonus is given no mode, so the global field is switched before each of the two
    // calls and then put back to what the caller had stored.
    int16_t saved = tournament.americanBonus;
    tournament.americanBonus = static_cast<int16_t>(oldMode);
    int oldBonus = americanRoundBonus(r);
    tournament.americanBonus = static_cast<int16_t>(newMode);
    int newBonus = americanRoundBonus(r);
    tournament.americanBonus = saved;
    for (int p = 0; p < tournament.playerCount; p++) {
        int code = cell(p, r).result;
        // A forfeit loss and a cell without a result are treated as having earned no bonus, so
        // their score is left alone. For the others the old bonus is exchanged for the new one: a
        // score of 40 with bonuses 3 and 5 becomes 40 - 3 + 5 = 42.
        if (code == codeForfeitLoss || resultKind(code) == kindNone) continue;
        PlayerRecord& player = tournament.players[p];
        player.systemScore = static_cast<int16_t>(player.systemScore - oldBonus + newBonus);
    }
}

std::string text(int number) { return moduleText(number); }

} // namespace

int PAIRSWISSDLG(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        showRuleOptions(d);
        int method = tournament.swissMethod;
        // A stored value outside 0..3 has no button, so the first one is ticked; OK then stores 0
        // in its place.
        if (method < 0 || method > 3) method = 0;
        checkRadioButton(d, idMethodFirst, idMethodLast, idMethodFirst + method);
        return 1;
    }
    if (m.event != DialogEvent::command) return 0;
    if (m.control >= idMethodFirst && m.control <= idMethodLast) {
        checkRadioButton(d, idMethodFirst, idMethodLast, m.control);
        return 1;
    }
    if (m.control == idOk) {
        storeRuleOptions(d);
        store(tournament.swissMethod, checkedRadio(d, idMethodFirst, idMethodLast, tournament.swissMethod));
        endDialog(d, 1);
        return 1;
    }
    if (m.control == idCancel) {
        endDialog(d, 0);
        return 1;
    }
    return 0;
}

int PAIRAMERICANDLG(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        showRuleOptions(d);
        int bonus = tournament.americanBonus;
        if (bonus < 0 || bonus > 3) bonus = 0;
        checkRadioButton(d, idBonusFirst, idBonusLast, idBonusFirst + bonus);
        checkItem(d, idHandicap, tournament.americanHandicap != 0);
        return 1;
    }
    if (m.event != DialogEvent::command) return 0;
    if (m.control >= idBonusFirst && m.control <= idBonusLast) {
        checkRadioButton(d, idBonusFirst, idBonusLast, m.control);
        return 1;
    }
    if (m.control == idOk) {
        storeRuleOptions(d);
        // The old mode must be read before the store below overwrites it, because the scores are
        // corrected by the difference between the two modes. It also serves as the fallback when
        // no button is ticked.
        int oldBonus = tournament.americanBonus;
        int newBonus = checkedRadio(d, idBonusFirst, idBonusLast, oldBonus);
        store(tournament.americanBonus, newBonus);
        store(tournament.americanHandicap, isItemChecked(d, idHandicap) ? 1 : 0);
        rebaseAmericanBonus(oldBonus, newBonus);
        endDialog(d, 1);
        return 1;
    }
    if (m.control == idCancel) {
        endDialog(d, 0);
        return 1;
    }
    return 0;
}

int PAIRKEIZERDLG(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        showRuleOptions(d);
        checkItem(d, idFromBothEnds, tournament.keizerFromBothEnds != 0);
        setItemInt(d, idKeizerDistance, tournament.keizerMaxDistance);
        setItemInt(d, idCountedAbsences, tournament.keizerCountedAbsences);
        return 1;
    }
    if (m.event != DialogEvent::command) return 0;
    if (m.control == idOk) {
        storeRuleOptions(d);
        store(tournament.keizerFromBothEnds, isItemChecked(d, idFromBothEnds) ? 1 : 0);
        store(tournament.keizerMaxDistance, atLeast(getItemInt(d, idKeizerDistance), 1));
        int oldAbsences = tournament.keizerCountedAbsences;
        store(tournament.keizerCountedAbsences, atLeast(getItemInt(d, idCountedAbsences), 0));
        // The field is compared after the store, not the typed number: -3 typed over a stored 0 is
        // raised to 0 and starts no recomputation.
        if (tournament.keizerCountedAbsences != oldAbsences) recomputeKeizer();
        endDialog(d, 1);
        return 1;
    }
    if (m.control == idCancel) {
        endDialog(d, 0);
        return 1;
    }
    return 0;
}

int openPairingOptions() {
    // Halving drops the lowest bit, so both variants of a system share a dialog: 4 and 5 open the
    // American one, while 2, 3, 8 and 9 open the round robin options. For the dialogs run here
    // only OK gives 1.
    switch (tournament.event.pairingSystem / 2) {
    case 0:
        return runDialog(nullptr, PAIRSWISSDLG, "PAIRSWISSSYS") == 1;
    case 1:
    case 4:
        return openRoundRobinOptions();
    case 2:
        return runDialog(nullptr, PAIRAMERICANDLG, "PAIRAMERICAN") == 1;
    case 3:
        return runDialog(nullptr, PAIRKEIZERDLG, "PAIRKEIZER") == 1;
    default:
        return 0;
    }
}

int SELECTCOLOR(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        // A tournament made of a TRF file proposes the colour the file asks for (XXC).
        const int asked = trfFirstBoardColour();
        // The file's colour uses the coding of firstBoardColour, 0 for white and 1 for black; any
        // other value proposes the draw.
        checkRadioButton(d, idWhiteFirst, idDrawColour,
                         asked == 0 ? idWhiteFirst : asked == 1 ? idBlackFirst : idDrawColour);
        return 1;
    }
    if (m.event != DialogEvent::command) return 0;
    if (m.control >= idWhiteFirst && m.control <= idDrawColour) {
        checkRadioButton(d, idWhiteFirst, idDrawColour, m.control);
        return 1;
    }
    if (m.control == idOk) {
        // The choice takes effect only here, on OK. The draw rests on integer division: a random
        // number of 0..16383 gives 0 and one of 16384..32767 gives 1.
        if (isItemChecked(d, idWhiteFirst))
            firstBoardColour = 0;
        else if (isItemChecked(d, idBlackFirst))
            firstBoardColour = 1;
        else
            firstBoardColour = nextRandom() / 16384;
        endDialog(d, 1);
        return 1;
    }
    if (m.control == idCancel) {
        endDialog(d, 0);
        return 1;
    }
    return 0;
}

namespace {

// The team of every player in a round, from the line-up (teams of a team tournament).
int teamOfPlayerInRound(int player, int roundIndex) {
    // Searches every line-up of the round and answers the first team that has the player, or -1
    // when no team does. The team has to be looked up for each round, since the line-up may differ
    // between rounds.
    for (int t = 0; t < tournament.teamCount; t++)
        for (int b = 0; b < tournament.teams[t].memberCount; b++)
            if (lineUpPlayer(t, b, roundIndex) == player) return t;
    return -1;
}

// Whole points, then the half sign when a half point remains; a lone half is the sign alone.
std::string halfPoints(int half) {
    std::string s;
    if (half < 0) {
        s = "-";
        half = -half;
    }
    // The whole part is left out only for a lone half: 3 gives 1 and the sign, 1 gives the sign
    // alone, 0 gives "0", and -1 gives a minus and the sign.
    if (half / 2 || half % 2 == 0) s += std::to_string(half / 2);
    // This is the half sign as a single byte, as in Latin-1 and Windows-1252; it is not valid
    // UTF-8 on its own.
    if (half % 2) s += '\xBD';
    return s;
}

// Cuts a longer name and fills a shorter one with blanks, so that the columns after it stay
// aligned.
std::string padded(std::string_view name, size_t width) {
    std::string s(name.substr(0, width));
    s.resize(width, ' ');
    return s;
}

const char* floatMark(int marker) { return marker < 0 ? " v" : marker > 0 ? " ^" : "   "; }

// The argument's type picks the overload, so the conversion in the format must agree with it:
// points / 2.0 goes with "%4.1f", an int with "%4d". Text beyond 31 characters is cut off.
std::string format(const char* f, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}
std::string format(const char* f, int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

} // namespace

// Builds the header and one line for each paired round: opponent, his number, the colour and the
// result. An index outside the field returns the history with nothing filled in.
PairingHistory pairingHistory(int e, bool team) {
    PairingHistory h;
    const Tournament& t = tournament;
    // In the odd-numbered systems a player may be ranked by the games of his encounters; the
    // header and the result column then both take game points instead of the score.
    const bool byGamePoints = t.event.pairingSystem % 2 && t.event.rankByBoardPoints && !team;
    if (team) {
        if (e < 0 || e >= t.teamCount) return h;
        const TeamRecord& tr = t.teams[e];
        // Points are kept in halves, so 7 is shown as 3.5.
        int points = t.event.rankByBoardPoints ? tr.boardPoints : tr.matchPoints;
        h.header = format("%4d ", e + 1) + std::string(teamName(e)) + format("% 4.1f ", points / 2.0) +
                   floatMark(tr.floatThisRound) + floatMark(tr.floatLastRound);
    } else {
        if (e < 0 || e >= t.playerCount) return h;
        const PlayerRecord& p = t.players[e];
        int points = byGamePoints ? p.gamePoints : p.score;
        h.header = format("%4d ", p.pairingNumber) + std::string(playerName(e)) + format("% 4.1f ", points / 2.0) +
                   floatMark(p.floatThisRound) + floatMark(p.floatLastRound);
    }

    for (int r = 0; r < t.roundsPaired; r++) {
        std::string line = format("%2d ", r + 1);
        int opponent = -1;
        int colour = 0;
        int code = codeNone;
        bool played = false;
        int boardPoints = 0;
        bool anyResult = false;
        if (team) {
            int boards = t.teams[e].memberCount;
            for (int b = 0; b < boards; b++) {
                int h0 = lineUpPlayer(e, b, r);
                if (h0 < 0 || h0 >= t.playerCount) continue;
                const RoundCell& c = cell(h0, r);
                if (resultKind(c.result) != kindNone) anyResult = true;
                // The points are added before unplayed boards are skipped, so a forfeit still
                // counts towards the team's result although it names neither opponent nor colour.
                boardPoints += ResultPoints(c.result);
                if (resultKind(c.result) == kindNotPlayed || c.opponent < 0) continue;
                if (!played) {
                    played = true;
                    opponent = teamOfPlayerInRound(c.opponent, r);
                    // Colours alternate down the boards, so an odd index is turned round to give
                    // the colour of the first board. If that board was not played and the second
                    // had black (-1), the team is shown with white (1).
                    colour = b % 2 ? -c.colour : c.colour;
                }
            }
        } else {
            const RoundCell& c = cell(e, r);
            code = c.result;
            anyResult = resultKind(code) != kindNone;
            played = c.opponent >= 0 && c.opponent < t.playerCount && resultKind(code) != kindNotPlayed;
            if (played) {
                opponent = c.opponent;
                colour = c.colour;
            }
        }
        if (played && opponent >= 0) {
            std::string_view name = team ? teamName(opponent) : playerName(opponent);
            int number = team ? opponent + 1 : t.players[opponent].pairingNumber;
            line += padded(name, 25) + format(" %4d ", number);
        } else {
            // Every round without a played game and a known opponent gets this text, so a game
            // decided without play is listed like a bye.
            line += "bye                          0 ";
        }
        line += played && colour > 0 ? text(textWhite) : played && colour < 0 ? text(textBlack) : "- ";
        if (!anyResult) {
            line += "  ";
        } else if (team) {
            // With two halves for a win, half of the possible points equals the number of boards.
            // On 4 boards, 5 halves beat 4 and show a won match as 1, exactly 4 show the half
            // sign, and fewer show 0.
            int boards = t.teams[e].memberCount;
            if (t.event.rankByBoardPoints)
                line += halfPoints(boardPoints);
            else
                line += halfPoints(boardPoints > boards ? 2 : boardPoints == boards ? 1 : 0);
        } else if (byGamePoints) {
            // The table holds roundCapacity entries per player, not roundCount. The cast comes
            // before the multiplication so that the index is computed in size_t, and an entry
            // beyond the table's end shows 0.
            size_t at = static_cast<size_t>(e) * t.roundCapacity + r;
            line += halfPoints(at < t.encounterGames.size() ? t.encounterGames[at] : 0);
        } else {
            line += halfPoints(ResultPoints(code));
        }
        h.lines.push_back(line);
    }
    return h;
}

namespace {

// The entrant the history window shows, or -1 when there is nothing to show.
int historyEntrant(bool& team) {
    // The flag is set before any return, so the caller knows which view applies even when the
    // answer is -1.
    team = teamView;
    if (teamView && (tournament.event.teamTournament == 0 || tournament.event.pairingSystem == 9)) return -1;
    int count = team ? tournament.teamCount : tournament.playerCount;
    int row = pairingHistoryRow + viewOffset;
    // The order may hold fewer entries than there are entrants, so both limits are checked before
    // it is read.
    if (row < 0 || row >= count || row >= static_cast<int>(tournament.order.size())) return -1;
    return tournament.order[row];
}

void fillHistory(Dialog& d) {
    bool team = false;
    int e = historyEntrant(team);
    // The list is emptied before the entrant is tested, so that a view with nothing to show does
    // not keep the lines of the previous entrant.
    clearListItems(d, idHistoryList);
    if (e < 0) {
        setItemText(d, idHistoryHeader, "");
        return;
    }
    PairingHistory h = pairingHistory(e, team);
    setItemText(d, idHistoryHeader, h.header);
    for (const std::string& line : h.lines) addListItem(d, idHistoryList, line);
}

} // namespace

int SHOWPAIRINGS(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        fillHistory(d);
        return 1;
    }
    if (m.event == DialogEvent::user && m.message == historyRefresh) {
        fillHistory(d);
        return 1;
    }
    if (m.event != DialogEvent::command) return 0;
    if (m.control == idHistoryNext || m.control == idHistoryPrevious) {
        int step = m.control == idHistoryNext ? 1 : -1;
        bool team = teamView;
        int count = team ? tournament.teamCount : tournament.playerCount;
        int row = pairingHistoryRow + viewOffset + step;
        // At either end the offset stays put: with row 5 and offset -5, Previous would give row -1
        // and is ignored. The refresh is posted all the same and shows the same entrant again.
        if (row >= 0 && row < count) viewOffset += step;
        postDialogMessage(d, historyRefresh);
        return 1;
    }
    if (m.control == idOk || m.control == idCancel) {
        endDialog(d, m.control == idOk ? 1 : 0);
        return 1;
    }
    return 0;
}

int SELECTPAIRDLG(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        setItemInt(d, idBoardNumber, 1);
        setItemFocus(d, idBoardNumber);
        return 1;
    }
    if (m.event != DialogEvent::command) return 0;
    if (m.control == idOk) {
        bool ok = false;
        long number = getItemInt(d, idBoardNumber, &ok);
        // Nothing typed, or a number that is no board at all, answers like a cancel.
        endDialog(d, ok && number > 0 && number <= 32767 ? static_cast<int>(number) : 0);
        return 1;
    }
    if (m.control == idCancel) {
        endDialog(d, 0);
        return 1;
    }
    return 0;
}

// Turns the typed number, counted from 1, into a board index, or -1 for a cancel or a board that
// does not exist. With 10 boards, 10 gives 9, while 12 brings the warning and -1.
int askBoardNumber() {
    int number = runDialog(nullptr, SELECTPAIRDLG, "SELECTPAIRDLG");
    if (number <= 0) return -1;
    if (number > tournament.boardCount) {
        messageBox(textNoSuchBoard, captionFindBoard, MessageIcon::warning);
        return -1;
    }
    return number - 1;
}

namespace {

// An entrant's pairing score before round r: what pairingScore reads, less what round r added
// once its results are in (the American score keeps them; it stands far above any round index).
int pairingScoreBeforeRound(int e, int r) {
    // Only round r is taken off, so the answer is right just when no later round has added points.
    // The check meets this by asking for the last paired round.
    const Tournament& t = tournament;
    int score = pairingScore(e);
    if (isAmericanSystem()) return score;
    if (pairingByTeams()) {
        if (!t.event.rankByBoardPoints) return score - ResultPoints(MatchResultCode(e, r));
        for (int b = 0; b < t.teams[e].memberCount; b++) {
            int h = lineUpPlayer(e, b, r);
            if (h >= 0 && h < t.playerCount) score -= ResultPoints(cell(h, r).result);
        }
        return score;
    }
    if (isMatchSystem() && t.event.rankByBoardPoints) {
        // Only a positive entry is taken off: a score of 9 with 3 in this round gives 6, while a
        // negative or absent entry leaves 9.
        size_t at = static_cast<size_t>(e) * t.roundCapacity + r;
        return at < t.encounterGames.size() && t.encounterGames[at] > 0 ? score - t.encounterGames[at] : score;
    }
    return score - ResultPoints(cell(e, r).result);
}

} // namespace

void checkRoundPairing() {
    Tournament& t = tournament;
    // Leaves before any global is touched, so there is nothing to restore on this path.
    if (t.roundsPaired <= 0) return;
    const int r = t.roundsPaired - 1;
    int16_t savedView = ViewMode;
    bool savedTeamView = teamView;
    PairingRun savedRun = pairingRun;
    // This call comes after the copy above, because the run it prepares is the same global that
    // the copy must preserve.
    beginPairingRun();
    // The round being examined is judged as if it were being paired: mayMeet looks only at the
    // rounds before it.
    pairingRun.roundIndex = r;
    ViewMode = 85;
    const bool teams = pairingByTeams();
    // The view is set before the sort, as the entries of the order are used below as team or
    // player indexes according to `teams`.
    teamView = teams;
    SortEntrants();
    const int count = entrantCount();
    // The inverse of the order: the position of each entrant in it, or -1 for one it does not
    // contain.
    std::vector<int> place(count, -1);
    for (int i = 0; i < count && i < static_cast<int>(t.order.size()); i++)
        if (t.order[i] >= 0 && t.order[i] < count) place[t.order[i]] = i;

    auto opponentOf = [&](int a) {
        if (!teams) {
            int o = cell(a, r).opponent;
            return o >= 0 && o < t.playerCount ? o : -1;
        }
        // Boards face the boards of the same number: the first of a's boards with an opponent
        // names the other team (an empty or unpaired first board would hide the match).
        for (int k = 0; k < t.teams[a].memberCount; k++) {
            int h = lineUpPlayer(a, k, r);
            if (h < 0 || h >= t.playerCount) continue;
            int o = cell(h, r).opponent;
            if (o < 0 || o >= t.playerCount) continue;
            for (int b = 0; b < count; b++)
                if (lineUpPlayer(b, k, r) == o) return b;
            // The first board with an opponent decides. If no team has that player on the same
            // board number, the match counts as unpaired and the later boards are not tried.
            return -1;
        }
        return -1;
    };
    auto nameOf = [&](int e) { return std::string(teams ? teamName(e) : playerName(e)); };

    for (int i = 0; i < count && i < static_cast<int>(t.order.size()); i++) {
        int a = t.order[i];
        if (a < 0 || a >= count) continue;
        int b = opponentOf(a);
        // Each pair is judged once, from the member who stands first in the order. With the order
        // 4, 2, 7 and 4 paired with 7, the pair is judged at position 0 and skipped at position 2,
        // since place[4] is 0. An opponent missing from the order has place -1 and is skipped too.
        if (b < 0 || place[b] < i) continue;
        bool allowed = mayMeet(a, b);
        if (!allowed && r == t.roundCount - 1 && !isKeizerSystem()) {
            // The last round lets two above 50 % meet with the same absolute colour; the
            // pairing used that as its last resort, so the check must not call it a fault.
            pairingRun.lastRoundException = true;
            // The lower of the two scores is the level, so both players have to be above the
            // limit: 9 and 7 halves are judged at 7.
            pairingRun.scoreLevel = std::min(pairingScoreBeforeRound(a, r), pairingScoreBeforeRound(b, r));
            // The exception holds for this one question. The flag is cleared straight afterwards
            // so that the next pair is first judged by the ordinary rules.
            allowed = mayMeet(a, b);
            pairingRun.lastRoundException = false;
        }
        if (!allowed) {
            messageBoxText(nameOf(a) + text(textMayNotMeet) + nameOf(b), text(captionCheck), MessageIcon::warning,
                           MessageButtons::ok, textMayNotMeet, captionCheck);
        } else if (r >= 1 && (colourPreferenceOf(a) != 0 || colourPreferenceOf(b) != 0)) {
            // Without a preference on either side the colours follow the board the pair sits on
            // and the first board's colour of round 1 (which the file does not keep): any colour
            // is the right one, and judging by board 0 warned of half such pairs.
            int actual = colourInRound(a, r);
            // A round without a recorded colour for a has nothing to compare. The board passed is
            // always 0, which fits only because at least one of the two has a preference here.
            if (actual != 0 && allocateColour(a, b, 0) != actual)
                messageBoxText(nameOf(a) + " - " + nameOf(b) + text(textOtherColours), text(captionCheck),
                               MessageIcon::warning, MessageButtons::ok, textOtherColours, captionCheck);
        }
    }
    // Shown after any warnings as well, so it tells that the check has ended, not that the round
    // had no faults.
    messageBox(textCheckDone, captionCheck, MessageIcon::information);
    // The saved state goes back before the last sort, so that the order is rebuilt for the view
    // the user had and not for the one the check used.
    pairingRun = savedRun;
    ViewMode = savedView;
    teamView = savedTeamView;
    SortEntrants();
}
