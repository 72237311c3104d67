/*
 * Creates, edits and deletes teams, keeps the line-up of who plays on which board in each round,
 * and runs the dialogs for this and for the club or federation ranking. The run functions put the
 * team into file-level variables before they open a dialog, and the dialog procedures read it from
 * there. The line-up is one flat table ordered by team, then board, then round, so removing a team
 * or changing the number of boards has to move its cells. `tournament.order` maps list positions
 * to team or player indices, and SortEntrants is called after changes to bring it up to date.
 */
#include "registration/teams.h"

#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "registration/numbering.h"
#include "registration/players.h"
#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "tournament/modelmessages.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int idName = 710, idClubTeam = 711, idFederationTeam = 712, idClub1 = 713, idClub2 = 714,
              idClub3 = 715, idFederation = 716, idSection = 717, idAbsent = 718, idTieBreak = 719,
              idInitialPoints = 720;
constexpr int idLineUpTeam = 730, idLineUpRound = 731, idFirstBoard = 732;
constexpr int idByClub = 440, idByFederation = 441, idMinPlayers = 442, idCountedPlayers = 443;

constexpr int textDeleteQuestion = 7, textHasGames = 8, textDeleteCaption = 9, textEditTeamTitle = 225,
              textTooManyTeams = 229, textTooManyTeamsCaption = 230, textBlank = 144, textTeamNameMissing = 3601;

// For these pairing systems storeTeam leaves the pairing numbers alone.
bool isRoundRobinOrBoardRoundRobin() {
    const int s = tournament.event.pairingSystem;
    return s == 2 || s == 3 || s == 9;
}

// The result is cut to 63 characters if the format yields more.
std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A typed decimal in half points, rounded half away from zero.
int halfPointsOf(const std::string& text) {
    // Within what an int holds before it is rounded to one: a typed number goes up to 1e13.
    const double x = std::clamp(typedDecimal(text) * 2.0, -1e9, 1e9);
    // The cast cuts towards zero, so half is added on the side of the sign: "1.5" gives 3, "0.25"
    // gives 1 and "-0.25" gives -1.
    return static_cast<int>(x >= 0 ? x + 0.5 : x - 0.5);
}

// Takes the number from the front of a club item such as "12   Foo". Text that does not start with
// a number gives 0, which stands for no club.
int leadingNumber(const std::string& text) {
    int n = 0;
    return std::sscanf(text.c_str(), "%d", &n) == 1 ? n : 0;
}

// A negative board count is treated as 0, so loops and block sizes built on it stay harmless.
int boardsInTable() {
    return std::max<int>(0, tournament.event.boardsPerTeam);
}

// Which team the dialog works on: the index being edited, or -1 for a new team.
int dialogTeam = -1;
// Set by storeTeam only after everything has been stored, so it stays -1 when the dialog is
// cancelled.
int storedTeamIndex = -1;

std::vector<CountryEntry> countries;

// The same list as the player dialog's: code, blanks up to a column of six, name.
void fillFederations(Dialog& d, const char* federation) {
    countries = readCountries();
    // The field holds three characters and need not end in a zero byte, hence the bounded length.
    const std::string code(federation, strnlen(federation, 3));
    // The fallback matters: with an empty filler the padding loop below would never end.
    std::string blanks = loadText(textBlank);
    if (blanks.empty()) blanks = "   ";
    int selected = -1;
    for (const CountryEntry& c : countries) {
        std::string item = c.code;
        while (item.size() < 6)
            item += blanks;
        // Cuts off what the filler added beyond the column, so the names line up: "BEL" gives "BEL
        // Belgium".
        item.resize(std::max<size_t>(6, c.code.size() + 1), ' ');
        const int index = addListItem(d, idFederation, item + c.name);
        if (selected < 0 && c.code == code) selected = index;
    }
    setListSelection(d, idFederation, selected);
    // When the list lacks the code, the bare code is shown, so that an OK without changes stores
    // it again.
    setItemText(d, idFederation, selected >= 0 ? listItemText(d, idFederation, selected) : code);
}

void fillClubs(Dialog& d, const TeamRecord& team) {
    const std::vector<ClubEntry> clubs = readClubs();
    const int ids[3] = {idClub1, idClub2, idClub3};
    const int numbers[3] = {team.club, team.club2, team.club3};
    // Each of the three lists gets all the clubs, and each selects its own club number. Only a
    // club team (kind 0) has a selection.
    for (int k = 0; k < 3; ++k) {
        int selected = -1;
        for (const ClubEntry& c : clubs) {
            char head[32];
            // The number comes first because storeTeam reads the choice back from the front of the
            // text.
            std::snprintf(head, sizeof head, "%d   ", c.number);
            const int index = addListItem(d, ids[k], head + c.name);
            if (team.teamKind == 0 && numbers[k] != 0 && c.number == numbers[k]) selected = index;
        }
        if (selected >= 0)
            setListSelection(d, ids[k], selected);
        else if (team.teamKind == 0 && numbers[k] != 0)
            // A club the list does not name (or an unreadable list) must survive an OK.
            setItemText(d, ids[k], std::to_string(numbers[k]));
    }
}

// Gives the values the dialog starts with: a copy of the edited team, or defaults for a new one.
// The result only fills controls; storeTeam builds the stored record from the controls.
TeamRecord draftTeam() {
    if (dialogTeam >= 0) return tournament.teams[dialogTeam];
    TeamRecord r;
    r.memberCount = tournament.event.boardsPerTeam;
    std::memcpy(r.federation, tournament.countryMode == 1 ? "NED" : "BEL", 3);
    r.section = 1;
    r.pairingNumber = static_cast<int16_t>(tournament.teamCount + 1);
    return r;
}

void openTeamDialog(Dialog& d) {
    const TeamRecord team = draftTeam();
    setTextLimit(d, idName, 255);
    // For a new team the title, name, points, tie-break and absence keep what the dialog template
    // gives them.
    if (dialogTeam >= 0) {
        setDialogTitle(d, loadText(textEditTeamTitle));
        setItemText(d, idName, std::string(teamName(dialogTeam)));
        // Points are stored in halves, so a stored 3 is shown as 1.5.
        setItemText(d, idInitialPoints, formatted("%4.1lf", team.initialPoints / 2.0));
        setItemText(d, idTieBreak, formatted("%3.1lf", team.manualTieBreak / 2.0));
        checkItem(d, idAbsent, team.absent ? 1 : 0);
    }
    checkRadioButton(d, idClubTeam, idFederationTeam, team.teamKind == 1 ? idFederationTeam : idClubTeam);
    fillFederations(d, team.federation);
    fillClubs(d, team);
    setItemInt(d, idSection, team.section);
    setItemFocus(d, idName);
}

// The text of an editable list: the chosen item's, or what was typed over it.
std::string selectedOrTyped(Dialog& d, int id) {
    return getItemText(d, id);
}

// Moves the controls into the team record and returns false when the dialog should stay open. The
// name is handled first, since a missing or refused name must stop the work before any other field
// of an existing team has changed.
bool storeTeam(Dialog& d) {
    const std::string name = getItemText(d, idName);
    // A team without a name could not be told apart in any list, nor be written to a TRF file.
    if (name.find_first_not_of(" \t") == std::string::npos) {
        messageBox(textTeamNameMissing, dialogTeam >= 0 ? textEditTeamTitle : textTooManyTeamsCaption,
                   MessageIcon::warning);
        return false;
    }
    int t = dialogTeam;
    if (t < 0) {
        // The new team is added before its fields are filled; a negative index means that it was
        // not added.
        t = appendTeam(name);
        if (t < 0) return false;
        TeamRecord& fresh = tournament.teams[t];
        fresh.colourBalance = fresh.colourPreference = 0;
        fresh.floatThisRound = fresh.floatLastRound = fresh.floatTwoRoundsAgo = 0;
    } else if (!setTeamName(t, name)) {
        return false;
    }
    TeamRecord& team = tournament.teams[t];
    // The number the team held before, handed to assignTeamPairingNumber below. A fresh team uses
    // the team count as it stands after the append.
    const int oldNumber = t == dialogTeam ? team.pairingNumber : tournament.teamCount;
    team.teamKind = isItemChecked(d, idFederationTeam) ? 1 : 0;
    team.section = static_cast<uint8_t>(getItemInt(d, idSection));
    team.absent = isItemChecked(d, idAbsent) ? 1 : 0;
    team.club = static_cast<int16_t>(leadingNumber(selectedOrTyped(d, idClub1)));
    team.club2 = static_cast<int16_t>(leadingNumber(selectedOrTyped(d, idClub2)));
    team.club3 = static_cast<int16_t>(leadingNumber(selectedOrTyped(d, idClub3)));
    std::string federation = selectedOrTyped(d, idFederation);
    // Without its blanks "BEL   Belgium" starts with the code, and cutting to three characters
    // leaves "BEL". A typed "be" is padded and stored as "BE ".
    federation.erase(std::remove(federation.begin(), federation.end(), ' '), federation.end());
    federation.resize(3, ' ');
    for (int i = 0; i < 3; ++i) {
        const char c = federation[static_cast<size_t>(i)];
        team.federation[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const int points = halfPointsOf(getItemText(d, idInitialPoints));
    // Only the difference goes into the score, so points already won are kept: raising the initial
    // points from 2 to 4 halves turns a score of 7 into 9. The difference must be taken before the
    // field is overwritten.
    const int change = points - team.initialPoints;
    team.initialPoints = static_cast<int16_t>(points);
    // The initial points belong to the score that the ranking uses, match points or board points.
    if (tournament.event.teamTournament && tournament.event.rankByBoardPoints == 0)
        team.matchPoints = static_cast<int16_t>(team.matchPoints + change);
    else
        team.boardPoints = static_cast<int16_t>(team.boardPoints + change);
    // Read as the initial points are: "1e300" is no exponent a user means (it overflowed the
    // conversion), and -0.5 is minus one half point, not 0.
    team.manualTieBreak = static_cast<int8_t>(std::clamp(halfPointsOf(getItemText(d, idTieBreak)), -128, 127));
    // Confirming a team brings it up to the event's present number of boards, which
    // changeBoardsPerTeam does not do when that number grows.
    team.memberCount = tournament.event.boardsPerTeam;
    if (!isRoundRobinOrBoardRoundRobin()) assignTeamPairingNumber(t, oldNumber);
    storedTeamIndex = t;
    tournament.modified = true;
    return true;
}

} // namespace

// Returns 1 for a message it has handled and 0 for the others. An OK that storeTeam refuses still
// counts as handled, but the dialog stays open for a correction.
int INPUTNEWTEAM(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        openTeamDialog(d);
        return 1;
    case DialogEvent::command:
        if (m.control == idOk) {
            if (storeTeam(d)) endDialog(d, 1);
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

// An index outside the team list opens the dialog for a new team. `storedTeam` may be null;
// otherwise it receives the index of the stored team, or -1 when nothing was stored.
int runTeamDialog(int team, int* storedTeam) {
    dialogTeam = team >= 0 && team < tournament.teamCount ? team : -1;
    storedTeamIndex = -1;
    const int result = runDialog(nullptr, INPUTNEWTEAM, "NEWTEAM");
    if (storedTeam) *storedTeam = storedTeamIndex;
    // Name, points or numbers may have changed, so the order is rebuilt, but only after an OK.
    if (result == 1) SortEntrants();
    return result == 1 ? 1 : 0;
}

bool newTeamAllowed() {
    // There may be one team for every two players, rounded down: nine players allow four teams,
    // and a fifth is refused. runTeamDialog does not repeat this test.
    if (tournament.teamCount >= tournament.playerCount / 2) {
        messageBox(textTooManyTeams, textTooManyTeamsCaption, MessageIcon::warning);
        return false;
    }
    return true;
}

// Goes through the line-ups of the paired rounds and stops at the first member who has an opponent
// in such a round. Empty boards and members without an opponent do not count.
bool teamHasGames(int team) {
    if (team < 0 || team >= tournament.teamCount) return false;
    const int boards = boardsInTable();
    for (int r = 0; r < tournament.roundsPaired; ++r)
        for (int b = 0; b < boards; ++b) {
            const int p = lineUpPlayer(team, b, r);
            if (p >= 0 && p < tournament.playerCount && cell(p, r).opponent >= 0) return true;
        }
    return false;
}

// Closes the gap the team leaves in the line-up and in the team list. Every later team moves down
// one index, so indices and `tournament.order` taken before the call no longer fit; deleteTeam
// sorts again for this reason. Whether the team has games is not tested here.
void removeTeam(int team) {
    Tournament& t = tournament;
    if (team < 0 || team >= t.teamCount) return;
    // Must come first, while the index still belongs to this team.
    setTeamName(team, "");
    // The number of cells one team takes up. With 4 boards and 9 rounds that is 36, so removing
    // index 2 of 5 teams copies cells 108 to 179 down to 72 and then clears cells 144 to 179.
    const int block = boardsInTable() * std::max<int>(1, t.roundCount);
    const size_t from = static_cast<size_t>(team + 1) * block;
    const size_t to = static_cast<size_t>(team) * block;
    // The table may be shorter than the teams would need, so the end is limited to what is there.
    const size_t end = std::min(static_cast<size_t>(t.teamCount) * block, t.lineUp.size());
    if (from <= end && to < t.lineUp.size()) {
        std::copy(t.lineUp.begin() + static_cast<long>(from), t.lineUp.begin() + static_cast<long>(end),
                  t.lineUp.begin() + static_cast<long>(to));
        std::fill(t.lineUp.begin() + static_cast<long>(end - (from - to)),
                  t.lineUp.begin() + static_cast<long>(end), -1);
    }
    // The records move in step with the line-up blocks, and the slot left over at the end is
    // reset.
    for (int i = team; i + 1 < t.teamCount; ++i)
        t.teams[i] = t.teams[i + 1];
    t.teams[t.teamCount - 1] = TeamRecord{};
    --t.teamCount;
    t.modified = true;
}

namespace {

int teamToDelete = -1;

// The confirmation of the player deletion, showing the team's name.
int CONFIRMTEAMDELETE(Dialog& d, const DialogMessage& m) {
    // The shared procedure goes first, so that the team's name is what remains in the control.
    const int handled = CONFIRMDELETE(d, m);
    if (m.event == DialogEvent::init) setItemText(d, 653, std::string(teamName(teamToDelete)));
    return handled;
}

} // namespace

// Takes a position in the shown list, not a team index. Mode 1 asks in a dialog, mode 0 with a
// yes/no box, and another mode does not ask. The result is 0 when the team has games or the user
// says no; in mode 1 a dialog result of 0 or less is passed on.
int deleteTeam(int listPosition, int mode) {
    if (listPosition < 0 || listPosition >= static_cast<int>(tournament.order.size())) return 0;
    const int team = tournament.order[listPosition];
    if (team < 0 || team >= tournament.teamCount) return 0;
    if (teamHasGames(team)) {
        messageBox(textHasGames, textDeleteCaption, MessageIcon::warning);
        return 0;
    }
    int result = 1;
    teamToDelete = team;
    if (mode == 1) {
        result = runDialog(nullptr, CONFIRMTEAMDELETE, "CONFIRMDELETE");
        if (result <= 0) return result;
    } else if (mode == 0) {
        const std::string question = loadText(textDeleteQuestion) + std::string(teamName(team));
        if (messageBoxText(question, loadText(textDeleteCaption), MessageIcon::question,
                           MessageButtons::yesNo, textDeleteQuestion, textDeleteCaption) != answerYes)
            return 0;
    }
    // The team index is used up here, so the sort has to follow the removal.
    removeTeam(team);
    SortEntrants();
    return result;
}

// Gives the 0-based round whose line-up may be edited. With three rounds paired that is index 2
// while the third has no result, and index 3 once it has one. After the last round it can equal
// the round count, so callers compare it with that before use.
int lineUpRound() {
    const int paired = tournament.roundsPaired;
    if (paired <= 0) return 0;
    return roundHasEnteredResult(paired - 1) ? paired : paired - 1;
}

// Lists the players who may be put on the team's boards, as player indices without duplicates. It
// borrows the global sort to get them in order, so the view settings change for a moment and are
// put back.
std::vector<int> teamMemberCandidates(int team) {
    std::vector<int> members;
    if (team < 0 || team >= tournament.teamCount) return members;
    const TeamRecord& t = tournament.teams[team];
    const int16_t oldView = ViewMode;
    const bool oldTeamView = teamView;
    ViewMode = 111;
    teamView = false;
    SortEntrants();
    // The copy has to be taken now, because the second sort overwrites `tournament.order`.
    std::vector<int> alphabetical(tournament.order.begin(),
                                  tournament.order.begin() +
                                      std::min<size_t>(tournament.order.size(), tournament.playerCount));
    ViewMode = oldView;
    teamView = oldTeamView;
    // Brings back the order the user was looking at.
    SortEntrants();
    auto add = [&](auto matches) {
        for (int p : alphabetical)
            if (p >= 0 && p < tournament.playerCount && matches(tournament.players[p]) &&
                std::find(members.begin(), members.end(), p) == members.end())
                members.push_back(p);
    };
    if (t.teamKind == 1) {
        add([&](const PlayerRecord& p) { return std::equal(p.federation, p.federation + 3, t.federation); });
    } else {
        // Club 0 is skipped, or all players without a club would match. Players come grouped by
        // the team's first, second and third club, and a club entered twice adds nobody twice.
        for (int16_t club : {t.club, t.club2, t.club3})
            if (club != 0) add([&](const PlayerRecord& p) { return p.club == club; });
    }
    // Whoever stands in the line-up already stays choosable, also when the club or federation
    // does not say so (a club changed since, an imported event): otherwise OK without a change
    // would take him off his board.
    const int round = lineUpRound();
    for (int b = 0; b < tournament.event.boardsPerTeam && round < tournament.roundCount; ++b) {
        const int p = lineUpPlayer(team, b, round);
        if (p >= 0 && p < tournament.playerCount &&
            std::find(members.begin(), members.end(), p) == members.end())
            members.push_back(p);
    }
    return members;
}

// Writes the line-up from `roundIndex` to the last round, so it holds until it is changed again,
// while earlier rounds keep theirs. Boards beyond the size of `players` are not touched.
void setTeamLineUp(int team, int roundIndex, const std::vector<int>& players) {
    if (team < 0 || team >= tournament.teamCount || roundIndex < 0) return;
    const int boards = std::min<int>(boardsInTable(), static_cast<int>(players.size()));
    for (int r = roundIndex; r < tournament.roundCount; ++r)
        for (int b = 0; b < boards; ++b) {
            const int at = lineUpIndex(team, b, r);
            if (at < 0) continue;
            const int p = players[static_cast<size_t>(b)];
            // An index that is no valid player is stored as -1, an empty board.
            tournament.lineUp[static_cast<size_t>(at)] =
                static_cast<int16_t>(p >= 0 && p < tournament.playerCount ? p : -1);
        }
    tournament.modified = true;
}

namespace {

int lineUpTeam = -1;
// Filled when the dialog opens and used again on OK, where a list selection is an index into it.
// The lists must therefore keep the order in which the names were added.
std::vector<int> lineUpMembers;

// Counts the board controls that really exist, in sequence from the first. When the event has more
// boards than the template has controls, the boards beyond are left out and setTeamLineUp keeps
// their players.
int lineUpBoards(Dialog& d) {
    int boards = 0;
    while (boards < boardsInTable() && d.find(idFirstBoard + boards))
        ++boards;
    return boards;
}

} // namespace

int ASSIGNMEMBERS(Dialog& d, const DialogMessage& m) {
    const int round = lineUpRound();
    switch (m.event) {
    case DialogEvent::init: {
        setItemText(d, idLineUpTeam, std::string(teamName(lineUpTeam)));
        // When all rounds are finished only the team name is shown, and OK then closes the dialog
        // without storing.
        if (round >= tournament.roundCount) return 1;
        setItemInt(d, idLineUpRound, round + 1);
        lineUpMembers = teamMemberCandidates(lineUpTeam);
        for (int b = 0; b < lineUpBoards(d); ++b) {
            const int current = lineUpPlayer(lineUpTeam, b, round);
            // A board without a current player starts on the first candidate; without candidates
            // nothing is selected.
            int selected = lineUpMembers.empty() ? -1 : 0;
            for (size_t i = 0; i < lineUpMembers.size(); ++i) {
                addListItem(d, idFirstBoard + b, std::string(playerName(lineUpMembers[i])));
                if (lineUpMembers[i] == current) selected = static_cast<int>(i);
            }
            if (selected >= 0) setListSelection(d, idFirstBoard + b, selected);
        }
        return 1;
    }
    case DialogEvent::command:
        if (m.control == idOk) {
            if (round < tournament.roundCount) {
                std::vector<int> players;
                for (int b = 0; b < lineUpBoards(d); ++b) {
                    const int sel = listSelection(d, idFirstBoard + b);
                    // No selection becomes -1 and so empties the board.
                    players.push_back(
                        sel >= 0 && sel < static_cast<int>(lineUpMembers.size()) ? lineUpMembers[sel] : -1);
                }
                setTeamLineUp(lineUpTeam, round, players);
                SortEntrants();
            }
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

int runLineUpDialog(int team) {
    if (team < 0 || team >= tournament.teamCount) return 0;
    lineUpTeam = team;
    // More than four boards call for the larger template.
    const int result = runDialog(nullptr, ASSIGNMEMBERS,
                                 tournament.event.boardsPerTeam > 4 ? "ASSIGNMEM8" : "ASSIGNMEMBERS");
    return result == 1 ? 1 : 0;
}

// Lays the line-up out again for another number of boards. The caller has to set the event's
// number itself: here it is written only to put the old value back when the new table would not
// fit, and the result is then false. Equal or negative counts change nothing and give true.
bool changeBoardsPerTeam(int oldBoards, int newBoards) {
    Tournament& t = tournament;
    if (oldBoards == newBoards || oldBoards < 0 || newBoards < 0) return true;
    const int rounds = std::max<int>(1, t.roundCount);
    // This test must come before the copying, which writes to the new table without a bounds check
    // of its own.
    if (!lineUpFits(t.teamCount, newBoards, rounds)) {
        t.event.boardsPerTeam = static_cast<int16_t>(oldBoards);
        modelMessage(textLineUpFull);
        return false;
    }
    // A second table is needed because cells move both within and between the old blocks. It
    // starts at -1, so added boards are empty.
    std::vector<int16_t> relaid(std::max<size_t>(t.lineUp.size(), static_cast<size_t>(lineUpSize)), -1);
    const int kept = std::min(oldBoards, newBoards);
    for (int team = 0; team < t.teamCount; ++team)
        for (int b = 0; b < kept; ++b)
            for (int r = 0; r < rounds; ++r) {
                // Both positions follow the order team, board, round. Going from 4 to 6 boards
                // with 9 rounds, team 1, board 2, round 3 moves from (4 + 2) * 9 + 3 = 57 to (6 +
                // 2) * 9 + 3 = 75.
                const size_t from = (static_cast<size_t>(team) * oldBoards + b) * rounds + r;
                const size_t to = (static_cast<size_t>(team) * newBoards + b) * rounds + r;
                relaid[to] = from < t.lineUp.size() ? t.lineUp[from] : -1;
            }
    t.lineUp.swap(relaid);
    // No team plays on more boards than the event has: its boards beyond were dropped from the
    // line-up above, and with them the tournament was written with more members than boards and
    // could not be opened again. (A team takes more boards when it is confirmed again.)
    for (int team = 0; team < t.teamCount; ++team)
        t.teams[team].memberCount = static_cast<int16_t>(std::min<int>(t.teams[team].memberCount, newBoards));
    t.modified = true;
    return true;
}

// Edits the settings of the club or federation ranking. The two numbers are taken over only on OK,
// unlike the choice between club and federation.
int TEAMSETUP(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        checkRadioButton(d, idByClub, idByFederation,
                         tournament.clubRankingByClub ? idByClub : idByFederation);
        setItemInt(d, idMinPlayers, tournament.groupMinPlayers);
        setItemInt(d, idCountedPlayers, tournament.groupCountedPlayers);
        return 1;
    case DialogEvent::command:
        // The choice of club or federation counts at once, also when the dialog is cancelled.
        if (m.control == idByClub || m.control == idByFederation) {
            tournament.clubRankingByClub = m.control == idByClub ? 1 : 0;
            return 1;
        }
        if (m.control == idOk) {
            const long minimum = getItemInt(d, idMinPlayers);
            const long counted = getItemInt(d, idCountedPlayers);
            // Out-of-range input is pulled to the nearest limit without a message: a minimum of 0
            // becomes 1, and a counted number of 1 becomes 2.
            tournament.groupMinPlayers = static_cast<int16_t>(std::clamp(minimum, 1L, 999L));
            tournament.groupCountedPlayers = static_cast<int16_t>(std::clamp(counted, 2L, 999L));
            tournament.modified = true;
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

int runTeamRankingDialog() {
    return runDialog(nullptr, TEAMSETUP, "TEAMRANKDLG") == 1 ? 1 : 0;
}
