#pragma once
// The lists of the window's List menu as the command line names them, and the step that shows
// one as the window's menu commands do (the view, its layout, the player, team or group view),
// so that an export, a printout and the standings list what the window would show.

#include "cli/command.h"

#include <string>

struct ListView {
    const char* name;
    int command; // the window's command: 90 pairing list, 86 by name, 110-114, 121-123 lists
    int layout;  // standingsLayout of a player list (0 list, 1 round table, 2 cross table)
};

// Every list, in the order the help names them.
inline constexpr ListView listViews[] = {
    {"pairings", 90, 0},       {"by-name", 86, 0},     {"entry", 110, 0},    {"alphabetical", 111, 0},
    {"players", 112, 0},       {"standings", 113, 0},  {"tiebreaks", 114, 0}, {"round-table", 113, 1},
    {"cross-table", 113, 2},   {"forecast", 121, 0},   {"lots", 122, 0},     {"norms", 123, 0},
};

// The list of that name, or nullptr.
const ListView* listViewOf(const std::string& name);
// "pairings, by-name, ..." for a help text or a refusal.
std::string listViewNames();

// Options every command that shows a list takes: --round, --teams, --groups, --no-score.
inline constexpr const char* teamsHelp = "a team tournament: the teams instead of the players";
inline constexpr const char* groupsHelp =
    "an individual tournament: the club or federation groups (set --group-by, --group-min, --group-counted)";
inline constexpr const char* noScoreHelp = "the list by number for the wall: no score and games-played columns";

// Shows the list as the window's commands do: the round of a pairing list (--round, default
// the last paired), the layout, then the team or group view (--teams, --groups). Refuses what
// the window's menu does not offer (exitRefused: no round paired, a forecast outside the round
// robins, the norm overview's own checks; exitUsage: --teams without teams, --groups in a team
// tournament, --round with a list of entrants).
void showListView(const ListView& view, const Args& a);

// While it lives, the score and games-played columns are switched off when --no-score was
// given (the window's list by number without scores, command 120).
struct ScoreColumnsHidden {
    explicit ScoreColumnsHidden(const Args& a);
    ~ScoreColumnsHidden();
    ScoreColumnsHidden(const ScoreColumnsHidden&) = delete;
    ScoreColumnsHidden& operator=(const ScoreColumnsHidden&) = delete;

  private:
    bool hidden = false;
    int16_t score = 0, gamesPlayed = 0;
};
