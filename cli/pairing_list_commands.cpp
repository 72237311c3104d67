// Commands around the pairing lists: the boards of the current round put in standings order,
// and an entrant's pairing history.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "pairing/dialogs.h"
#include "results/ranking.h"
#include "shell/mainwindow_commands.h"
#include "tournament/tournament.h"

#include <string>

namespace {

// Works on the global tournament that load fills. The round put in order is the last one paired,
// which is also the one printed.
int cmdOrderBoards(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    if (t.roundsPaired == 0) throw Failure{exitRefused, "no round has been paired yet"};
    // Command 84: the current round's list, board by board from the standings.
    boardsInStandingsOrderCommand();
    // Saved before the answer is built, so a save that throws leaves nothing on stdout.
    save(path);
    JsonWriter j;
    j.beginObject();
    pairingsJson(j, t.roundsPaired);
    j.endObject();
    print(j);
    return exitOk;
}

int cmdHistory(Args& a) {
    load(a.positional[0], Access::read);
    const Tournament& t = tournament;
    // Equal means both were given or neither; exactly one is needed.
    if (a.has("number") == a.has("team")) throw Failure{exitUsage, "give --number or --team"};
    const bool team = a.has("team");
    // A team tournament under system 9 is turned down as well, so --team needs both conditions.
    if (team && (!t.event.teamTournament || t.event.pairingSystem == 9))
        throw Failure{exitUsage, "--team: the history of a team is kept in the team tournaments paired by teams"};
    const long number = a.number(team ? "team" : "number", 1, 1, 9999);
    int entrant = -1;
    // Turns the pairing number into an index, which counts from 0 and need not follow the numbers:
    // number 7 may sit at index 2. The loop ends at the first match, and entrant stays -1 when
    // there is none.
    for (int e = 0; e < (team ? t.teamCount : t.playerCount) && entrant < 0; ++e)
        if ((team ? t.teams[size_t(e)].pairingNumber : t.players[size_t(e)].pairingNumber) == number) entrant = e;
    if (entrant < 0)
        throw Failure{exitUsage, std::string("no ") + (team ? "team" : "player") + " has the number " +
                                     std::to_string(number)};
    // What the pairing history dialog (command 87) shows of the entrant.
    const PairingHistory h = pairingHistory(entrant, team);
    JsonWriter j;
    // The key is left open here; the teamRef or entrantRef call that follows must write exactly
    // one value for it.
    j.beginObject().key(team ? "team" : "player");
    if (team)
        teamRef(j, entrant);
    else
        entrantRef(j, entrant);
    j.field("header", h.header).key("lines").beginArray();
    for (const std::string& line : h.lines)
        j.text(line);
    j.endArray().endObject();
    print(j);
    return exitOk;
}

} // namespace

// The 1 after FILE is the number of file names parse() insists on, which is why the commands may
// read positional[0] unchecked. The options listed are the only ones accepted besides the global
// ones, so an option read in a command must be listed here too.
const CommandGroup pairingListCommands(
    42, {
            {"order-boards",
             "FILE",
             1,
             "put the boards of the current round in standings order (the current round's list is listed "
             "again from its pairing)",
             {},
             "round, boards (as pairings prints them)",
             cmdOrderBoards},
            {"history",
             "FILE",
             1,
             "the pairing history of a player or a team, as the pairing history dialog shows it",
             {{"number", "N", "pairing number of the player"},
              {"team", "N", "number of the team (team tournaments paired by teams)"}},
             "player {number, name} (or team), header (the column heading), lines: [one text a round: opponent, "
             "number, colour, points]",
             cmdHistory},
        });
