// Commands of the tournament as a whole: what a file holds, a new event, a generated one, the
// file in another layout.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "cli/values.h"
#include "pairing/generator.h"
#include "pairing/pairround.h"
#include "platform/texts.h"
#include "shell/settingsdialogs.h"
#include "results/tiebreak.h"
#include "tournament/dates.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/tournament.h"
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

// Loads with read access, so the file is not held for a change and nothing is saved. The event
// fields come from the global tournament that load fills, through infoFields, which new, generate
// and set use as well, so all four print the same fields.
int cmdInfo(Args& a) {
    load(a.positional[0], Access::read);
    std::vector<uint8_t> bytes;
    // The file is read a second time as raw bytes because the version printed is its first four
    // bytes, taken from the file itself and not from the loaded tournament.
    readWholeFile(a.positional[0], bytes);
    JsonWriter j;
    j.beginObject().pathField("file", a.positional[0]);
    // With fewer than four bytes the version is an empty string; the length test keeps the copy
    // from running past the end of the vector.
    j.field("version", bytes.size() >= 4 ? std::string(bytes.begin(), bytes.begin() + 4) : std::string());
    infoFields(j);
    j.endObject();
    print(j);
    return exitOk;
}

// Builds the event in the global tournament and writes it at the end. Every option is checked
// before save, so a usage failure halfway leaves the file at the path as it was, even with
// --force.
int cmdNew(Args& a) {
    const std::string& path = a.positional[0];
    if (exists(path) && !a.has("force"))
        throw Failure{exitUsage, path + " exists (use --force to replace it)"};
    Tournament& t = tournament;
    // Without --country the present mode decides: 1 gives "nl", any other value "be". The text is
    // checked and then turned back into 1 or 0, so no other mode can be set here.
    std::string country = a.get("country", t.countryMode == 1 ? "nl" : "be");
    if (country != "be" && country != "nl") throw Failure{exitUsage, "--country must be be or nl"};
    t.countryMode = country == "nl" ? 1 : 0;
    // The fallback of these three is the tournament's present value, so an option left out keeps
    // what was set before the command ran. Each range fits int16_t, so the casts lose nothing.
    // They are assigned before newTournament, the event fields after it.
    t.maxMeetings = int16_t(a.number("max-meetings", t.maxMeetings, 1, 200));
    t.clubAvoidance = int16_t(a.number("club-avoidance", t.clubAvoidance, 0, 2));
    t.swissMethod = int16_t(a.number("swiss-method", t.swissMethod, 0, 3));
    // A switch can only turn this on; left out, the present value stays.
    if (a.has("ignore-colours")) t.ignoreColours = 1;
    newTournament(true);
    EventBlock& e = t.event;
    e.pairingSystem = int16_t(systemOf(a.get("system", "swiss")));
    // As the event type dialog forces it: always for the board round robin, never for an even system.
    e.teamTournament = int16_t(forcedTeamTournament(e.pairingSystem, a.has("team")));
    // forcedTeamTournament has the last word on the team flag. A --team it did not accept is
    // refused here, so that the user does not get an individual event without being told.
    if (a.has("team") && !e.teamTournament)
        throw Failure{exitUsage,
                      "--team needs a system of matches (swiss-matches, round-robin-matches, ...)"};
    // Halving the system value joins a system with its variant for matches: 6 / 2 and 7 / 2 both
    // give 3, the Keizer pair.
    if (e.teamTournament && e.pairingSystem / 2 == 3)
        throw Failure{exitUsage, "--team: the Keizer system pairs players only"};
    e.boardsPerTeam = int16_t(a.number("boards", 4, 1, 100));
    e.rankByBoardPoints = int16_t(a.has("rank-by-board-points") ? 1 : 0);
    // One number fills both the planned rounds and the round count, so a new event starts with the
    // two equal.
    int rounds = int(a.number("rounds", 7, 1, maxRounds));
    e.plannedRounds = int16_t(rounds);
    t.roundCount = int16_t(rounds);
    e.expectedPlayers = int16_t(a.number("expected", 40, 1, maxPlayers));
    e.ratedEvent = int16_t(a.has("rated") ? 1 : 0);
    setText(e.eventName, a.text("name"));
    setText(e.place, a.text("place"));
    setText(e.arbiterText, a.text("arbiter"));
    setText(e.timeControl, a.text("time-control"));
    // The start falls back to today and the end to the start, in that order, so leaving out --end
    // gives an event of one day whatever --start is.
    PackedDate today = TodayDate();
    e.startDate = dateOption(a, "start", today);
    e.endDate = dateOption(a, "end", e.startDate);
    // Equal dates pass. Without --start the first day is today, so an --end in the past is refused
    // here too.
    if (e.endDate < e.startDate) throw Failure{exitUsage, "--end lies before --start"};
    // The packed date counts its years from dateBaseYear, so the calendar year is the sum of the
    // two. fillDefaultRoundDates takes no arguments and works from the tournament, so the dates
    // and the round count have to be set before it.
    t.startYear = int16_t(t.dateBaseYear + dateYears(e.startDate));
    fillDefaultRoundDates();
    // The seed of every later draw (lots, ties of the numbering) is fixed here once: as given,
    // or from the clock, so that two new events do not draw alike.
    if (a.has("seed")) t.randomSeed = int16_t(a.number("seed", 0, 0, 32767));
    else fixRandomSeed();
    save(path);
    JsonWriter j;
    j.beginObject().pathField("file", path);
    infoFields(j);
    j.endObject();
    print(j);
    return exitOk;
}

// Loads with the default access, change, so the input stays locked until the save, also when OUT
// is another file. The layout is checked after the load: an unreadable input is reported before a
// wrong --layout.
int cmdConvert(Args& a) {
    load(a.positional[0]);
    std::string layout = a.get("layout", "current");
    if (layout != "current" && layout != "2.10") throw Failure{exitUsage, "--layout must be current or 2.10"};
    // Written again in place it stays the same tournament; another file under OUT (a second
    // tournament) is replaced only when asked for, as new and import-trf do.
    struct stat st;
    // stat follows links, so a link to a plain file counts as that file. A path that does not
    // exist, or that is no plain file (a device, a pipe), needs no --force at this point.
    if (!isTournamentsOwnFile(a.positional[1]) && ::stat(a.positional[1].c_str(), &st) == 0 && S_ISREG(st.st_mode))
        refuseToReplace(a, a.positional[1]);
    // Any other layout name was refused above, so what is not 2.10 here is the current layout.
    save(a.positional[1], layout == "2.10" ? FileLayout::v210 : FileLayout::current);
    // That layout has no place for teams; the arbiter should know what the older program won't see.
    if (layout == "2.10" && tournament.teamCount > 0)
        std::fprintf(stderr,
                     "bravoni-cli: the 2.10 layout holds no teams: %d teams and their line-up are left out\n",
                     int(tournament.teamCount));
    // The version printed is that of the layout just written, not that of the file read.
    JsonWriter j;
    j.beginObject()
        .pathField("from", a.positional[0])
        .pathField("to", a.positional[1])
        .field("version", layout == "2.10" ? "2.10" : programVersion)
        .endObject();
    print(j);
    return exitOk;
}

// Gathers the options, lets generateTournament fill the global tournament, saves it and reports
// round by round. A round that could not be paired does not stop the save: the file is written and
// the exit code tells of it.
int cmdGenerate(Args& a) {
    const std::string& path = a.positional[0];
    if (exists(path) && !a.has("force"))
        throw Failure{exitUsage, path + " exists (use --force to replace it)"};
    GeneratorOptions o;
    // The default is a fixed seed, not the clock as in new, so repeating the command without
    // --seed starts from the same seed.
    o.seed = uint64_t(a.number("seed", 1, 0, 2147483647L));
    o.entrants = int(a.number("players", 20, 2, maxPlayers));
    o.rounds = int(a.number("rounds", 7, 1, maxRounds));
    o.pairingSystem = systemOf(a.get("system", "swiss"));
    // The same rule as in new: the system can force the flag on without --team, or leave it off in
    // spite of --team, which is refused below.
    o.teamTournament = forcedTeamTournament(o.pairingSystem, a.has("team")) != 0;
    if (a.has("team") && !o.teamTournament)
        throw Failure{exitUsage,
                      "--team needs a system of matches (swiss-matches, round-robin-matches, ...)"};
    // The Keizer search pairs players; a team event of it could never be paired.
    if (o.teamTournament && o.pairingSystem / 2 == 3)
        throw Failure{exitUsage, "--team: the Keizer system pairs players only"};
    o.boardsPerTeam = int(a.number("boards", 4, 1, 100));
    o.absencePercent = int(a.number("absent", 0, 0, 100));
    o.sections = int(a.number("sections", 1, 1, 255));
    o.clubs = int(a.number("clubs", 0, 0, 999));
    o.playLastRound = !a.has("no-last-results");
    // These three go straight into the global tournament, not into the generator's options, so
    // they must be set before generateTournament runs.
    tournament.maxMeetings = int16_t(a.number("max-meetings", tournament.maxMeetings, 1, 200));
    tournament.clubAvoidance = int16_t(a.number("club-avoidance", tournament.clubAvoidance, 0, 2));
    tournament.swissMethod = int16_t(a.number("swiss-method", tournament.swissMethod, 0, 3));
    std::vector<GeneratedRound> rounds = generateTournament(o);
    // The messages of the generator come out first, so that they stand on stderr before the line
    // of a failure thrown below.
    flushMessages();
    // No rounds at all means there is no tournament to save, so the command ends before the file
    // is touched. The product of teams and boards picks the reason: 20 teams of 4 boards count as
    // 80 players against maxPlayers.
    if (rounds.empty()) {
        const std::string teams =
            std::to_string(o.entrants) + " teams of " + std::to_string(o.boardsPerTeam) + " boards";
        throw Failure{exitRefused, o.entrants * o.boardsPerTeam > maxPlayers
                                       ? teams + " need more than the " + std::to_string(maxPlayers) +
                                             " players the event can hold"
                                       : "the line-up of " + teams + " for " + std::to_string(o.rounds) +
                                             " rounds does not fit its table"};
    }
    save(path);
    JsonWriter j;
    j.beginObject().pathField("file", path);
    infoFields(j);
    j.key("rounds").beginArray();
    bool allPaired = true;
    // The vector counts from 0 and the printed rounds from 1. One unpaired round makes allPaired
    // false for good, whatever the later rounds give.
    for (size_t r = 0; r < rounds.size(); ++r) {
        const GeneratedRound& g = rounds[r];
        bool paired = g.status == PairRoundStatus::paired;
        allPaired = allPaired && paired;
        j.beginObject()
            .field("round", int(r + 1))
            .field("paired", paired)
            .field("absent", g.absent)
            .field("fallback", neededFallback(g.fallbacks))
            .endObject();
    }
    j.endArray().endObject();
    print(j);
    // By now the file and the JSON are both written; exitRefused lets a script notice that some
    // round was not paired.
    return allPaired ? exitOk : exitRefused;
}

} // namespace

// The option names here must match the strings the commands ask for. The commands index positional
// without a check of their own, so the count must cover what they use: convert reads positional[1]
// and has 2.
const CommandGroup eventCommands(
    10, {
            {"info",
             "FILE",
             1,
             "what the tournament file holds",
             {},
             "file, version (of the file's layout), event, place, system, systemValue, teamTournament, "
             "plannedRounds, roundCount, roundsPaired, "
             "players, teams, startDate, endDate, country",
             cmdInfo},
            {"new",
             "FILE",
             1,
             "create a tournament file",
             {{"name", "TEXT", "event name"},
              {"place", "TEXT", "place"},
              {"arbiter", "TEXT", "arbiter line"},
              {"time-control", "TEXT", "time control"},
              {"system", "NAME",
               "swiss (default), swiss-matches, round-robin, round-robin-matches, american, "
               "american-matches, keizer, keizer-matches, board-round-robin, or the value"},
              {"rounds", "N", "number of rounds (default 7)"},
              {"expected", "N", "players expected (default 40)"},
              {"team", nullptr, "team tournament (systems of matches)"},
              {"boards", "N", "boards per team (default 4)"},
              {"rank-by-board-points", nullptr, "rank teams by board points first"},
              {"rated", nullptr, "the event is rated"},
              {"country", "be|nl", "country mode (default that of the settings, be without them)"},
              {"start", "DATE", "first day, day-month-year (default today)"},
              {"end", "DATE", "last day (default the first day)"},
              {"max-meetings", "N", "times two players may meet (default 1)"},
              {"club-avoidance", "0-2",
               "players of one club: 0 may meet, 1 are kept apart where the pairing allows, 2 never meet "
               "(board round robin: 1 or 2 draw lots that keep club teams apart)"},
              {"swiss-method", "0-3", "Swiss method"},
              {"ignore-colours", nullptr, "pair without regard to colours"},
              {"seed", "N", "seed of the drawing of lots and of ties, 0-32767 (default from the clock)"},
              {"force", nullptr, "replace an existing file"}},
             "the tournament as info prints it: file, event, place, system, systemValue, teamTournament, "
             "plannedRounds, roundCount, roundsPaired, players, teams, startDate, endDate, country",
             cmdNew},
            {"generate",
             "FILE",
             1,
             "generate a random tournament and play it out",
             {{"players", "N", "entrants (default 20)"},
              {"rounds", "N", "rounds (default 7)"},
              {"system", "NAME", "as for new"},
              {"team", nullptr, "team tournament (systems of matches)"},
              {"boards", "N", "boards per team (default 4)"},
              {"seed", "N", "random seed (default 1)"},
              {"absent", "PCT", "chance that an entrant sits out a round"},
              {"sections", "N", "sections by rating"},
              {"clubs", "N", "clubs the players are spread over"},
              {"max-meetings", "N", "as for new"},
              {"club-avoidance", "0-2", "as for new"},
              {"swiss-method", "0-3", "as for new"},
              {"no-last-results", nullptr, "leave the last round without results"},
              {"force", nullptr, "replace an existing file"}},
             "the fields of info, and rounds: [round, paired, absent (entrants sitting out), fallback]",
             cmdGenerate},
            {"convert",
             "IN OUT",
             2,
             "write a tournament file again, in the current or the 2.10 layout",
             {{"layout", "current|2.10", "layout to write (default current)"},
              {"force", nullptr, "replace another file that exists under OUT"}},
             "from, to, version",
             cmdConvert},
        });
