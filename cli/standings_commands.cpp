// The standings.

#include "cli/command.h"
#include "cli/listviews.h"
#include "shell/mainwindow_commands.h"
#include "results/ranking.h"
#include "results/teamresults.h"
#include "results/tiebreak.h"
#include "tournament/tournament.h"
#include <algorithm>

namespace {

// Loads the file for reading, lets the list view put the entrants in order in t.order, then writes
// them out in that order. Depending on the options an entry of t.order is a player, a team or a
// group, and the flags teams and groups decide which records it indexes.
int cmdStandings(Args& a) {
    load(a.positional[0], Access::read);
    const Tournament& t = tournament;
    bool withTieBreaks = a.has("tiebreaks");
    if (a.has("players") && a.has("groups")) throw Failure{exitUsage, "--players and --groups exclude each other"};
    const bool groups = a.has("groups");
    // True for groups as well, since they are kept in the team records and counted by teamCount.
    // The places that mean real teams therefore test teams && !groups. In an individual tournament
    // --players changes nothing.
    bool teams = (t.event.teamTournament != 0 && !a.has("players")) || groups;
    // The standings as the window's List menu shows them, in the team or group view.
    showListView(*listViewOf(withTieBreaks ? "tiebreaks" : "standings"), a);
    if (teams && !groups) groupViewCommand();
    // Read after the view is shown, because it depends on the view actually reached. With 0 slots
    // tieBreakRules stays an empty array and the entrants get no tieBreaks key.
    int slots = withTieBreaks && ViewMode == 114 && !groups ? ActiveTieBreakSlots() : 0;
    JsonWriter j;
    j.beginObject().field("round", t.roundsPaired).field("teams", teams && !groups).field("groups", groups).key("tieBreakRules").beginArray();
    // The rule numbers come in slot order, the same order as each entrant's tieBreaks texts, so a
    // reader can match them by position.
    for (int s = 0; s < slots; ++s)
        j.number(t.tieBreakOrder[s]);
    j.endArray().key("standings").beginArray();
    int entrants = teams ? t.teamCount : t.playerCount;
    // Players are limited by orderCount too, so the list may be shorter than playerCount; for
    // teams and groups teamCount alone is the limit. The loop also stops at the end of t.order.
    int count = std::min<int>(teams ? entrants : t.orderCount, entrants);
    for (int k = 0; k < count && size_t(k) < t.order.size(); ++k) {
        int e = t.order[size_t(k)];
        // An entry that is no valid index is passed over but still uses up its place: if the
        // second is skipped, the places run 1, 3.
        if (e < 0 || e >= entrants) continue;
        j.beginObject().field("place", k + 1);
        if (groups) {
            // A club or federation group: the scores of its best players, and how many it has.
            j.field("name", std::string(teamName(e)))
                .key("score")
                .points(t.teams[size_t(e)].boardPoints)
                .field("players", t.teams[size_t(e)].memberCount);
        } else if (teams) {
            j.field("number", t.teams[size_t(e)].pairingNumber)
                .field("name", std::string(teamName(e)))
                .key("score")
                .points(teamPrimaryPoints(e))
                .key("secondary")
                .points(teamSecondaryPoints(e));
        } else {
            j.field("number", t.players[size_t(e)].pairingNumber)
                .field("name", std::string(playerName(e)))
                .key("score")
                .points(t.players[size_t(e)].score);
            // In the systems of matches the entrants' game points (from the encounter scores).
            if (t.event.pairingSystem % 2 == 1 && !t.event.teamTournament)
                j.key("gamePoints").points(t.players[size_t(e)].gamePoints);
        }
        if (slots > 0) {
            j.key("tieBreaks").beginArray();
            for (int s = 0; s < slots; ++s) {
                // Leading blanks are cut, so "  12.5" becomes "12.5". A text of blanks alone
                // becomes "", which needs its own case because substr throws when given npos.
                std::string v = FormatTieBreak(t.tieBreakOrder[s], TieBreakValue(e, s));
                size_t first = v.find_first_not_of(' ');
                j.text(first == std::string::npos ? "" : v.substr(first));
            }
            j.endArray();
        }
        j.endObject();
    }
    j.endArray().endObject();
    print(j);
    return exitOk;
}

} // namespace

// The three options take no value and are only tested with has. A change to the keys written by
// cmdStandings belongs in the output description here as well.
const CommandGroup standingsCommands(
    50, {
            {"standings",
             "FILE",
             1,
             "the standings",
             {{"tiebreaks", nullptr, "order by the tie-breaks of the tournament and print their values"},
              {"players", nullptr, "in a team tournament: the players instead of the teams"},
              {"groups", nullptr, groupsHelp}},
             "round, teams, groups, tieBreakRules: [rule numbers], standings: [place, number, name, score (points), "
             "secondary (teams: the other points), gamePoints (systems of matches), tieBreaks: [texts]]; with "
             "--groups each entry is place, name, score (of its counted players), players",
             cmdStandings},
        });
