// Commands of the teams of a team tournament: the list, registering, editing and deleting a
// team (the team dialog), and its line-up for a round (the line-up dialog).

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "cli/values.h"
#include "platform/headless/headless.h"
#include "registration/ratinglist.h"
#include "registration/teams.h"
#include "results/ranking.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The team dialog's controls.
constexpr int ctlName = 710, ctlClubTeam = 711, ctlFederationTeam = 712, ctlFirstClub = 713,
              ctlFederation = 716, ctlSection = 717, ctlAbsent = 718, ctlTieBreak = 719,
              ctlInitialPoints = 720;
// The line-up dialog's first board list.
constexpr int ctlFirstBoard = 732;

// Reads the tournament in memory, so it belongs after load(). The commands that change teams call
// it before they look up a team or script a dialog.
void needTeamTournament() {
    if (!tournament.event.teamTournament)
        throw Failure{exitRefused, "the tournament is not a team tournament (see new --team)"};
}

// Team of pairing number `number`, by index.
int teamOfNumber(const Args& a) {
    if (!a.has("team")) throw Failure{exitUsage, "--team is required"};
    // The number given is the pairing number the lists print, not the index into tournament.teams.
    // The result is the index, which the other functions here take; an unknown number throws, so
    // callers need no check for -1.
    const int number = int(a.number("team", 1, 1, 9999));
    for (int k = 0; k < tournament.teamCount; ++k)
        if (tournament.teams[size_t(k)].pairingNumber == number) return k;
    throw Failure{exitUsage, "no team has the number " + std::to_string(number)};
}

// The row of the team in the list of teams (the window's team view).
int teamRow(int team) {
    // Switches the shown view to the team list and leaves it so. After the sort, tournament.order
    // holds a team index for each row, so the search turns an index into a row; -1 means the team
    // is not listed. deleteTeam works on such a row.
    ViewMode = 112;
    teamView = true;
    SortEntrants();
    for (int r = 0; r < tournament.orderCount; ++r)
        if (tournament.order[size_t(r)] == team) return r;
    return -1;
}

// Types the options given into the team dialog; what is not given stays as the dialog shows it.
void typeTeamOptions(DialogScript& d, const Args& a) {
    // The script is filled before runTeamDialog is called, so a bad option throws before the
    // dialog runs and before anything is saved. Both add-team and edit-team come through here;
    // checks that hold for one of them only, such as a required name, stay in the command.
    if (a.has("name")) {
        std::string name = a.text("name");
        if (name.size() > 255) throw Failure{exitUsage, "--name is longer than 255 bytes"};
        d.type(ctlName, name);
    }
    if (a.has("kind")) {
        const std::string kind = a.get("kind");
        if (kind != "club" && kind != "federation")
            throw Failure{exitUsage, "--kind must be club or federation"};
        d.click(kind == "club" ? ctlClubTeam : ctlFederationTeam);
    }
    if (a.has("federation")) {
        const std::string federation = a.get("federation");
        if (federation.size() != 3) throw Failure{exitUsage, "--federation takes 3 letters"};
        // A code in the country list is picked by its position, which relies on the dialog listing
        // the countries in the order of readCountries. The comparison is exact, case included. A
        // code not in the list is typed into the same control as text.
        const std::vector<CountryEntry> countries = readCountries();
        int listed = -1;
        for (size_t k = 0; k < countries.size() && listed < 0; ++k)
            if (countries[k].code == federation) listed = int(k);
        if (listed >= 0)
            d.pick(ctlFederation, listed);
        else
            d.type(ctlFederation, federation);
    }
    const char* clubs[] = {"club", "club2", "club3"};
    for (int k = 0; k < 3; ++k)
        if (a.has(clubs[k])) {
            // The three club fields have consecutive control numbers: --club2 12 types "12" into
            // 714. A club of 0 empties its field, so --club3 0 clears 715.
            long club = a.number(clubs[k], 0, 0, 32767);
            d.type(ctlFirstClub + k, club ? std::to_string(club) : std::string());
        }
    if (a.has("section")) d.type(ctlSection, std::to_string(a.number("section", 1, 0, 255)));
    // halfPointsText checks the value but hands back the text as given, so the dialog reads what
    // the user typed.
    if (a.has("initial-points")) d.type(ctlInitialPoints, halfPointsText("--initial-points", a.get("initial-points"), -999, 999));
    if (a.has("manual-tiebreak")) d.type(ctlTieBreak, halfPointsText("--manual-tiebreak", a.get("manual-tiebreak"), -64, 63.5));
    if (a.has("absent") && a.has("present"))
        throw Failure{exitUsage, "--absent and --present exclude each other"};
    // With neither option the box is left alone, so an edit without them keeps the team's present
    // state.
    if (a.has("absent")) d.check(ctlAbsent);
    if (a.has("present")) d.uncheck(ctlAbsent);
    // OK comes last, after all fields are filled.
    d.press(idOk);
}

// The round (0-based) whose line-up the commands show: the one the line-up dialog edits, or
// the last round once every round has its results.
int shownLineUpRound() {
    // Once every round has its results lineUpRound() is no longer below roundCount: with 7 rounds,
    // 7 becomes 6, the last one. The outer max covers a tournament of no rounds, where the min
    // gives -1 and the result must still be 0.
    return std::max(0, std::min<int>(lineUpRound(), tournament.roundCount - 1));
}

// Adds to an object the caller has open. The round comes in counted from 0 and is printed counted
// from 1. There is one entry for each board, null where nobody is set, so the position in the
// array is the board.
void lineUpJson(JsonWriter& j, int team, int round) {
    j.field("round", round + 1).key("lineUp").beginArray();
    for (int b = 0; b < tournament.event.boardsPerTeam; ++b)
        entrantRef(j, lineUpPlayer(team, b, round));
    j.endArray();
}

// Reads the team back from the tournament, so after an edit the output shows what the dialog
// stored, not what the options asked for.
void printTeam(int team) {
    JsonWriter j;
    j.beginObject();
    teamFields(j, team);
    lineUpJson(j, team, shownLineUpRound());
    j.endObject();
    print(j);
}

int cmdTeams(Args& a) {
    load(a.positional[0], Access::read);
    const Tournament& t = tournament;
    // The upper limit needs the loaded round count, so the option is read after load(). With no
    // rounds the limit is raised to 1 to keep the range from being empty. From here on the round
    // counts from 0.
    int round = a.has("round") ? int(a.number("round", 1, 1, std::max<int>(t.roundCount, 1))) - 1
                               : shownLineUpRound();
    JsonWriter j;
    j.beginObject().field("round", round + 1).key("teams").beginArray();
    // All teams share one round, printed once at the top. That is why the line-ups are written
    // here and not by lineUpJson, which would repeat the round in each team.
    for (int k = 0; k < t.teamCount; ++k) {
        j.beginObject();
        teamFields(j, k);
        j.key("lineUp").beginArray();
        for (int b = 0; b < t.event.boardsPerTeam; ++b)
            entrantRef(j, lineUpPlayer(k, b, round));
        j.endArray().endObject();
    }
    j.endArray().endObject();
    print(j);
    return exitOk;
}

int cmdAddTeam(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    needTeamTournament();
    // has() is tested first, so get() is asked only for an option that was given. An edit may
    // leave the name out; a new team may not.
    if (!a.has("name") || a.get("name").empty()) throw Failure{exitUsage, "--name is required"};
    // Command 65.
    if (!newTeamAllowed()) refused("the team was not added");
    // The script has to be ready before runTeamDialog is called, since the dialog is answered from
    // it.
    typeTeamOptions(expectDialog("NEWTEAM"), a);
    editExisting = false;
    int team = -1;
    // The -1 and the cleared editExisting together ask for a new team, whose index comes back in
    // team. Both the result 1 and a valid index are needed before saving, because printTeam uses
    // that index unchecked.
    if (runTeamDialog(-1, &team) != 1 || team < 0) refused("the team was not added");
    save(path);
    printTeam(team);
    return exitOk;
}

int cmdEditTeam(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    needTeamTournament();
    const int team = teamOfNumber(a);
    // Leaving --name out keeps the old name, but an empty one is refused here before it can be
    // typed over the old name.
    if (a.has("name") && a.get("name").empty()) throw Failure{exitUsage, "--name may not be empty"};
    typeTeamOptions(expectDialog("NEWTEAM"), a);
    // The flag goes with the index passed to runTeamDialog; add-team sets the opposite pair, false
    // and -1.
    editExisting = true;
    if (runTeamDialog(team) != 1) refused("the team was not changed");
    save(path);
    printTeam(team);
    return exitOk;
}

int cmdDeleteTeam(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    needTeamTournament();
    const int team = teamOfNumber(a);
    // The number and name are written while the team still exists, as the deletion takes its
    // record away. The object stays open for the count, which is added afterwards, and is printed
    // only when the deletion and the save went through.
    JsonWriter j;
    j.beginObject().key("deleted");
    teamRef(j, team);
    // Command 66: the question, answered by the command.
    answerMessage(answerYes, 7);
    // deleteTeam takes the row, not the index, so teamRow sorts the team view just before. The
    // answer above must be in place by now, since the question comes up inside this call.
    if (deleteTeam(teamRow(team), 0) != 1) refused("the team was not deleted");
    save(path);
    j.field("teams", tournament.teamCount).endObject();
    print(j);
    return exitOk;
}

int cmdLineUp(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    needTeamTournament();
    const Tournament& t = tournament;
    const int team = teamOfNumber(a);
    // Taken once and used for the check, and again for the output after the dialog, so both speak
    // of the same round.
    const int round = lineUpRound();
    // Without --players the command only shows the team and returns before any dialog or save.
    // This comes before the check for played rounds, so a finished tournament can still be shown.
    if (!a.has("players")) {
        printTeam(team);
        return exitOk;
    }
    if (round >= t.roundCount)
        throw Failure{exitRefused, "every round has been played: no line-up is left to set"};
    // Board by board, the pairing numbers of the players, "-" keeps what a board has.
    const std::string list = a.get("players");
    std::vector<std::string> items;
    // The loop runs while at is no more than the size, so an empty item at the end is kept: "4,"
    // gives "4" and "", and an empty list gives one empty item. The check below then refuses them
    // instead of dropping them silently.
    for (size_t at = 0; at <= list.size();) {
        size_t end = std::min(list.find(',', at), list.size());
        items.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    // Fewer items than boards are fine; the boards beyond the list get no step in the script and
    // keep their players.
    if (int(items.size()) > t.event.boardsPerTeam)
        throw Failure{exitUsage, "--players names more players than the " +
                                     std::to_string(t.event.boardsPerTeam) + " boards"};
    std::vector<long> numbers;
    for (const std::string& item : items) {
        char* end = nullptr;
        numbers.push_back(item == "-" ? -1 : std::strtol(item.c_str(), &end, 10));
        // The "-" is tested first because end stays null for it. Its stored -1 cannot be confused
        // with input, as a typed -1 is below 1 and refused; "7x" fails because strtol stops before
        // the end.
        if (item != "-" && (item.empty() || *end != 0 || numbers.back() < 1))
            throw Failure{exitUsage, "--players takes pairing numbers, e.g. 4,7,-,12"};
    }
    // The script picks by position in this list, so its order must be that of the dialog's board
    // lists.
    const std::vector<int> members = teamMemberCandidates(team);
    // The dialog depends on the number of boards: 4 boards use ASSIGNMEMBERS, 5 use ASSIGNMEM8.
    DialogScript& d = expectDialog(t.event.boardsPerTeam > 4 ? "ASSIGNMEM8" : "ASSIGNMEMBERS");
    for (size_t b = 0; b < numbers.size(); ++b) {
        const long number = numbers[b];
        // No step is scripted for a board marked "-", so the dialog keeps what it shows there.
        if (number < 0) continue;
        int pick = -1;
        for (size_t m = 0; m < members.size(); ++m)
            if (t.players[size_t(members[m])].pairingNumber == number) pick = int(m);
        if (pick < 0)
            throw Failure{exitRefused, "player " + std::to_string(number) + " may not play for " +
                                           std::string(teamName(team)) + " (not of its club or federation)"};
        // The board lists have consecutive control numbers, so the third board (b = 2) is 734.
        d.pick(ctlFirstBoard + int(b), pick);
    }
    d.press(idOk);
    // Command 68.
    if (runLineUpDialog(team) != 1) refused("the line-up was not set");
    save(path);
    JsonWriter j;
    j.beginObject();
    j.key("team");
    teamRef(j, team);
    lineUpJson(j, team, round);
    j.endObject();
    print(j);
    return exitOk;
}

// The names here must match those typeTeamOptions and teamOfNumber read. Only an edit has to name
// its team, and only an edit offers present. A null in place of the value's name marks a plain
// switch.
std::vector<OptionDef> teamOptions(bool edit) {
    std::vector<OptionDef> o;
    if (edit) o.push_back({"team", "N", "number of the team (required)"});
    o.push_back({"name", "TEXT", edit ? "name" : "name (required)"});
    o.push_back(
        {"kind", "club|federation", "a club team (its members are of its clubs) or a federation team"});
    o.push_back({"federation", "XXX", "federation code"});
    o.push_back({"club", "N", "first club number (0 for none)"});
    o.push_back({"club2", "N", "second club number"});
    o.push_back({"club3", "N", "third club number"});
    o.push_back({"section", "N", "section"});
    o.push_back({"initial-points", "P", "points the team brings in, e.g. 1.5"});
    o.push_back({"manual-tiebreak", "P", "value of the manual tie-break"});
    o.push_back({"absent", nullptr, "not to be paired in the next round"});
    if (edit) o.push_back({"present", nullptr, "to be paired again"});
    return o;
}

// Describes what printTeam writes, teamFields followed by lineUpJson, and has to change with them.
constexpr const char* teamJson = "the team: index, number, name, kind, federation, clubs [3], section, "
                                 "absent, initialPoints, matchPoints, "
                                 "boardPoints, round, lineUp: [number, name or null] by board";

} // namespace

// The number after the file names is how many of them the command takes. The commands read
// a.positional by index without a check of their own, so the two must agree.
const CommandGroup teamCommands(
    30,
    {
        {"teams",
         "FILE",
         1,
         "the teams of a team tournament with their line-ups",
         {{"round", "R", "the round of the line-ups (default the one the next line-up sets)"}},
         "round, teams: [index, number, name, kind, federation, clubs, section, absent, initialPoints, "
         "matchPoints, boardPoints, lineUp: [number, name or null]]",
         cmdTeams},
        {"add-team", "FILE", 1, "register a team (the team dialog)", teamOptions(false), teamJson,
         cmdAddTeam},
        {"edit-team", "FILE", 1, "change a team (the team dialog; what is not given stays)",
         teamOptions(true), teamJson, cmdEditTeam},
        {"delete-team",
         "FILE",
         1,
         "delete a team whose players have not played",
         {{"team", "N", "number of the team (required)"}},
         "deleted {number, name}, teams (count after)",
         cmdDeleteTeam},
        {"line-up",
         "FILE",
         1,
         "a team's players by board for the next round to play (the line-up dialog); it stands for the "
         "later rounds until changed",
         {{"team", "N", "number of the team (required)"},
          {"players", "LIST", "pairing numbers by board, - keeps a board, e.g. 12,7,-,30 (without: show)"}},
         "team {number, name}, round, lineUp: [number, name or null] by board",
         cmdLineUp},
    });
