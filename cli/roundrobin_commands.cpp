// Commands of the round robins: the lot numbers before round 1 and the forecast of the final
// standings.

#include "cli/command.h"
#include "cli/listviews.h"
#include "cli/tournamentjson.h"
#include "registration/numbering.h"
#include "shell/mainwindow_commands.h"
#include "pairing/roundrobin.h"
#include "results/exchange.h"
#include "results/ranking.h"
#include "results/teamresults.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The numbers of the round robins are their lots.
bool roundRobin() { return !numberedByRating(); }

// Shared by both ways through cmdLots, the plain query and the change, so a caller reads the same
// JSON shape in either case. It prints what the global tournament holds at that moment, so after a
// change it has to run once the new numbers are in place.
void printLots() {
    JsonWriter j;
    j.beginObject();
    lotsJson(j);
    j.endObject();
    print(j);
}

// Decides whether the entries of t.order index t.teams or t.players. The entrant count and the
// number lookup in cmdLots both ask here, so that they speak of the same kind of entrant.
bool teamLots() {
    return tournament.event.teamTournament != 0;
}

// With neither option this only prints. With --order or --draw it renumbers the entrants, saves
// the file and prints the result. Each failure is thrown before save is reached, so a refused
// command writes nothing to the file.
int cmdLots(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    if (!roundRobin()) throw Failure{exitRefused, "lots are drawn in the round robins only"};
    if (a.has("order") && a.has("draw")) throw Failure{exitUsage, "--order and --draw exclude each other"};
    if (!a.has("order") && !a.has("draw")) {
        printLots();
        return exitOk;
    }
    // Stands after the query branch, so the lots can still be printed once round 1 is paired; only
    // changing them is refused.
    if (t.roundsPaired > 0) throw Failure{exitRefused, "the lots are fixed once round 1 is paired"};
    const int count = teamLots() ? t.teamCount : t.playerCount;
    if (a.has("draw")) {
        // The first button of the drawing of lots.
        shuffleLots();
    } else {
        // The new lots in order, each named by its entrant's present number: the window sets them
        // by exchanging two entrants at a time in the list by number.
        const std::string list = a.get("order");
        std::vector<int> wanted;
        // The bound is <= so that an empty list or a trailing comma still yields an item, an empty
        // one, which is refused below. For "3,1," the last pass starts at 4, the list's size, and
        // finds "". After a proper last item, at is size + 1 and the loop ends.
        for (size_t at = 0; at <= list.size();) {
            size_t end = std::min(list.find(',', at), list.size());
            const std::string item = list.substr(at, end - at);
            char* stop = nullptr;
            long n = std::strtol(item.c_str(), &stop, 10);
            // The whole item must be a number, so "2x" fails on *stop. The range is tested while n
            // is still a long, so a huge value is refused before the cast to int could cut it
            // down.
            if (item.empty() || *stop != 0 || n < 1 || n > count ||
                std::find(wanted.begin(), wanted.end(), int(n)) != wanted.end())
                throw Failure{exitUsage, "--order names each number from 1 to " + std::to_string(count) +
                                             " once, in the order of the new lots"};
            wanted.push_back(int(n));
            at = end + 1;
        }
        // The items are already distinct and within 1 to count, so the right length is all that is
        // still needed to make the list a full permutation. With 4 entrants, "3,1,4" fails here.
        if (int(wanted.size()) != count)
            throw Failure{exitUsage, "--order names " + std::to_string(wanted.size()) + " of the " +
                                         std::to_string(count) + " entrants"};
        // The present numbers are turned into entrant indexes before the first exchange. The
        // exchanges below change the numbers, while --order speaks of those the file was loaded
        // with.
        sortLotList();
        std::vector<int> entrants(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            int e = t.order[size_t(k)];
            int number = teamLots() ? t.teams[size_t(e)].pairingNumber : t.players[size_t(e)].pairingNumber;
            // The number becomes an index into entrants on the next line, so it must lie within 1
            // to count.
            if (number < 1 || number > count)
                throw Failure{exitRefused, "the numbers are not 1 to " + std::to_string(count)};
            entrants[size_t(number - 1)] = e;
        }
        // Place k receives its final entrant in pass k. For A, B, C, D numbered 1 to 4 and --order
        // 3,1,4,2, the list goes to C,B,A,D, then C,A,B,D, then C,A,D,B; in the last pass B
        // already stands in place and nothing is exchanged.
        for (int k = 0; k < count; ++k) {
            // Sorted anew in each pass, because the search and the exchange go by positions in
            // t.order, which have to match the numbers the previous exchange left.
            sortLotList();
            const int e = entrants[size_t(wanted[size_t(k)] - 1)];
            // The search can start at k, since the places before it already hold their final
            // entrants.
            int at = k;
            while (at < count && t.order[size_t(at)] != e)
                ++at;
            if (at != k && at < count) exchangeEntrantsNow(t.order[size_t(k)], e, k, at, -1);
        }
    }
    t.modified = true;
    save(path);
    printLots();
    return exitOk;
}

int cmdForecast(Args& a) {
    load(a.positional[0], Access::read);
    Tournament& t = tournament;
    // View 121, as the List menu shows it; in a team tournament the teams. The file is not
    // saved: the forecast lives in the rounds not yet paired.
    showListView(*listViewOf("forecast"), a);
    if (t.roundsPaired == 0) throw Failure{exitRefused, "no round has been paired yet"};
    const bool teams = t.event.teamTournament != 0;
    // Must come before t.order is read: from here on its entries are used as indexes into t.teams
    // instead of t.players.
    if (teams) groupViewCommand();
    const int count = teams ? t.teamCount : t.playerCount;
    JsonWriter j;
    j.beginObject().field("round", t.roundsPaired).field("rounds", t.roundCount).field("teams", teams);
    j.key("forecast").beginArray();
    for (int k = 0; k < std::min<int>(count, t.orderCount); ++k) {
        int e = t.order[size_t(k)];
        j.beginObject().field("place", k + 1);
        if (teams) {
            j.field("number", t.teams[size_t(e)].pairingNumber).field("name", std::string(teamName(e)));
            j.key("score").points(teamPrimaryPoints(e));
        } else {
            j.field("number", t.players[size_t(e)].pairingNumber).field("name", std::string(playerName(e)));
            // The measure the forecast totals: game points where the matches rank by them.
            const PlayerRecord& p = t.players[size_t(e)];
            j.key("score").points(
                t.event.pairingSystem % 2 == 1 && t.event.rankByBoardPoints == 1 ? p.gamePoints : p.score);
        }
        // forecastTotals is indexed by entrant, not by place in the list. An entrant beyond its
        // end is printed with 0 points.
        j.key("forecast").points(size_t(e) < forecastTotals.size() ? forecastTotals[size_t(e)] : 0);
        j.endObject();
    }
    j.endArray().endObject();
    print(j);
    return exitOk;
}

} // namespace

// The option names have to match the strings cmdLots passes to has and get. draw has nullptr where
// order names its value, and is only tested with has.
const CommandGroup roundRobinCommands(
    45, {
            {"lots",
             "FILE",
             1,
             "the lot numbers of a round robin (teams in a team tournament); set before round 1",
             {{"order", "LIST", "the present numbers in the order of the new lots, e.g. 3,1,4,2"},
              {"draw", nullptr, "draw the lots at random (the drawing of lots)"}},
             "lots: [number, name] in lot order",
             cmdLots},
            {"forecast",
             "FILE",
             1,
             "the forecast of the final standings of a round robin (the file is not changed)",
             {},
             "round, rounds, teams, forecast: [place, number, name, score (points now), forecast (points)]",
             cmdForecast},
        });
