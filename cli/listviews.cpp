/*
 * Looks up a list by name and brings it up in the program's shared view state, from the tournament
 * already loaded. Conflicting options are thrown before that state is touched; then the pairing
 * lists, which belong to a round, part from the lists of entrants, which take a layout and perhaps
 * a team or group view. A guard object blanks two score settings for as long as it lives.
 */
#include "cli/listviews.h"

#include "results/ranking.h"
#include "shell/mainwindow_commands.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/printcommands.h"

const ListView* listViewOf(const std::string& name) {
    for (const ListView& v : listViews)
        if (name == v.name) return &v;
    return nullptr;
}

std::string listViewNames() {
    std::string names;
    for (const ListView& v : listViews)
        names += std::string(names.empty() ? "" : ", ") + v.name;
    return names;
}

void showListView(const ListView& view, const Args& a) {
    Tournament& t = tournament;
    const bool pairingList = view.command == 90 || view.command == 86;
    const bool teams = a.has("teams"), groups = a.has("groups");
    if (teams && groups) throw Failure{exitUsage, "--teams and --groups exclude each other"};
    if (teams && !t.event.teamTournament)
        throw Failure{exitUsage, "--teams: the tournament is not a team tournament (--groups shows its clubs)"};
    if (groups && t.event.teamTournament)
        throw Failure{exitUsage, "--groups: a team tournament lists its teams (--teams)"};
    if (pairingList && (teams || groups))
        throw Failure{exitUsage, std::string("--") + (teams ? "teams" : "groups") + " belongs to the lists of entrants"};
    if (!pairingList && a.has("round"))
        throw Failure{exitUsage, "--round belongs to the pairings and by-name views"};
    teamView = false;
    if (pairingList) {
        if (t.roundsPaired == 0) throw Failure{exitRefused, "no round has been paired yet"};
        // The check above keeps the range from being 1 to 0. shownRound counts from 1 and
        // rebuildPairingList from 0, so --round 3 rebuilds with 2.
        t.shownRound = int16_t(a.number("round", t.roundsPaired, 1, t.roundsPaired));
        if (view.command == 86) {
            // Command 86 lists the shown round by name.
            showListCommand(86);
        } else {
            // The round's pairing list, as the round commands show it.
            rebuildPairingList(t.shownRound - 1);
            ViewMode = 90;
            listMode = false;
        }
        return;
    }
    // Integer division: systems 2 and 3 both give 1 and pass, while 1 gives 0 and 4 gives 2.
    if (view.command == 121 && t.event.pairingSystem / 2 != 1)
        throw Failure{exitRefused,
                      "the forecast is made for the round robins (systems round-robin and round-robin-matches)"};
    // The overview's own checks, with the window's message: a rated event, at most four rounds left.
    if (view.command == 123 && !normOverviewAllowed()) {
        // The reason is in the flushed messages, so the Failure carries no text and main adds no
        // line of its own.
        flushMessages();
        throw Failure{exitRefused, ""};
    }
    // standings, round-table and cross-table share command 113; only the layout tells them apart.
    standingsLayoutCommand(view.layout);
    showListCommand(view.command);
    if (teams || groups) groupViewCommand();
}

ScoreColumnsHidden::ScoreColumnsHidden(const Args& a) : hidden(a.has("no-score")) {
    if (!hidden) return;
    score = settings.listOptions.showScore;
    gamesPlayed = settings.listOptions.showGamesPlayed;
    settings.listOptions.showScore = 0;
    settings.listOptions.showGamesPlayed = 0;
}

// Also runs when a Failure unwinds the stack. Without --no-score nothing was saved, and writing
// the zeros back would switch the columns off.
ScoreColumnsHidden::~ScoreColumnsHidden() {
    if (!hidden) return;
    settings.listOptions.showScore = score;
    settings.listOptions.showGamesPlayed = gamesPlayed;
}
