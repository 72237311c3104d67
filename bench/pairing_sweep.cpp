// The full sweep of the pairing engines: generated events of 8 to 999 entrants and 5 to 15
// rounds in every system, each round checked against the rules. Prints one line per event and
// a summary of how often a fallback was needed and whether any round the main search paired
// broke a rule (exit code 1 then).
//
//   bench_pairing_sweep [--seeds N] [--max-entrants N] [--system S] [--only SEED]
//                       [--save-before ROUND FILE]
//
// --only runs just the event of that seed (seeds count on through the whole sweep); with it,
// every round's time and search steps are printed. --save-before writes that event as it
// stands before pairing the 1-based ROUND (its absences marked) to a tournament file, to pair
// that round again with bravoni-cli.
#include "pairing/checker.h"
#include "pairing/generator.h"
#include "pairing/swiss.h"
#include "platform/headless/headless.h"
#include "tournament/file.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Tally {
    int rounds = 0, fallbacks = 0, timedOut = 0, sequential = 0, listOrder = 0, secondSearch = 0;
    int faultyRounds = 0, faultsInFallbacks = 0;
    std::vector<std::string> faults;
    bool verbose = false;
    std::chrono::steady_clock::time_point roundStart = std::chrono::steady_clock::now();
};

void afterPairing(int roundIndex, const GeneratedRound& round, void* context) {
    Tally& t = *static_cast<Tally*>(context);
    t.rounds++;
    if (t.verbose) {
        auto now = std::chrono::steady_clock::now();
        std::printf("  round %2d: %9.3f ms, %lld search steps%s\n", roundIndex + 1,
                    std::chrono::duration<double, std::milli>(now - t.roundStart).count(), swissOutcome.steps,
                    neededFallback(round.fallbacks) ? ", fallback" : "");
        t.roundStart = now;
    }
    t.timedOut += round.fallbacks.timedOut;
    t.sequential += round.fallbacks.sequential;
    t.listOrder += round.fallbacks.listOrder;
    t.secondSearch += round.fallbacks.secondSearch;
    std::vector<PairingViolation> v = checkPairing(roundIndex);
    if (neededFallback(round.fallbacks)) {
        t.fallbacks++;
        t.faultsInFallbacks += static_cast<int>(v.size());
        return;
    }
    if (!v.empty()) t.faultyRounds++;
    for (const PairingViolation& x : v)
        t.faults.push_back("round " + std::to_string(roundIndex + 1) + ": " + describeViolation(x));
}

} // namespace

int main(int argc, char** argv) {
    int seeds = 2, maxEntrants = 999, onlySystem = -1;
    long long onlySeed = -1;
    int saveBefore = -1;
    const char* saveFile = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seeds")) seeds = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--max-entrants")) maxEntrants = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--system")) onlySystem = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--only")) onlySeed = std::atoll(argv[i + 1]);
        if (!std::strcmp(argv[i], "--save-before") && i + 2 < argc) {
            saveBefore = std::atoi(argv[i + 1]) - 1;
            saveFile = argv[i + 2];
            ++i;
        }
    }
    setUnscriptedPolicy(UnscriptedPolicy::confirm);
    allocateFixedTables();

    struct System {
        int value;
        bool teams;
        const char* name;
    } systems[] = {{0, false, "Swiss"},
                   {1, false, "Swiss of matches"},
                   {1, true, "team Swiss"},
                   {4, false, "American"},
                   {6, false, "Keizer"}};
    const int sizes[] = {8, 9, 16, 33, 64, 101, 200, 333, 500, 750, 999};
    const int roundsOf[] = {5, 7, 9, 11, 13, 15};

    Tally all;
    int events = 0, faultyEvents = 0;
    uint64_t seed = 1;
    auto start = std::chrono::steady_clock::now();
    for (const System& s : systems) {
        if (onlySystem >= 0 && s.value != onlySystem) continue;
        for (int size : sizes) {
            int entrants = s.teams ? std::max(4, size / 4) : size;
            if (size > maxEntrants) continue;
            for (int k = 0; k < seeds; k++, seed++) {
                if (onlySeed >= 0 && static_cast<long long>(seed) != onlySeed) continue;
                int rounds = roundsOf[seed % 6];
                if (rounds >= entrants) rounds = entrants - 1;
                // The first round matrix holds 10922 cells a round at most.
                int players = s.teams ? entrants * 4 : entrants;
                while (rounds > 5 && players >= 10922 / rounds && players < maxPlayers)
                    rounds--;
                if (players >= 10922 / rounds) rounds = std::min(rounds, 10);
                newTournament(true);
                tournament.maxMeetings = static_cast<int16_t>(seed % 4 == 3 ? 2 : 1);
                tournament.roundsBetweenMeetings = static_cast<int16_t>(tournament.maxMeetings > 1 ? 3 : 0);
                tournament.clubAvoidance = 0;
                tournament.swissMethod = static_cast<int16_t>(seed % 5 == 4 ? 2 : 0);
                GeneratorOptions o;
                o.seed = seed;
                o.entrants = entrants;
                o.rounds = rounds;
                o.pairingSystem = s.value;
                o.teamTournament = s.teams;
                o.boardsPerTeam = s.teams ? 4 : 2;
                o.absencePercent = seed % 3 == 0 ? 5 : 0;
                o.sections = seed % 7 == 6 ? 2 : 1;
                Tally t;
                t.verbose = onlySeed >= 0;
                if (saveFile && onlySeed >= 0) {
                    o.stopBeforeRound = saveBefore;
                    generateTournament(o);
                    bool saved = writeTournamentFile(saveFile, FileLayout::current);
                    std::printf("%s before round %d: %s\n", saved ? "saved" : "could not save",
                                saveBefore + 1, saveFile);
                    return saved ? 0 : 1;
                }
                auto t0 = std::chrono::steady_clock::now();
                auto played = generateTournament(o, afterPairing, &t);
                double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                bool complete = !played.empty() && played.back().status == PairRoundStatus::paired &&
                                static_cast<int>(played.size()) == rounds;
                std::printf("%-16s %4d entrants %2d rounds seed %3llu: %7.2f s, fallbacks %d (timed out %d, "
                            "sequential %d, list order %d, Keizer second search %d)%s%s\n",
                            s.name, entrants, rounds, static_cast<unsigned long long>(seed), seconds,
                            t.fallbacks, t.timedOut, t.sequential, t.listOrder, t.secondSearch,
                            t.faults.empty() ? "" : ", RULES BROKEN", complete ? "" : ", INCOMPLETE");
                for (const std::string& f : t.faults)
                    std::printf("    %s\n", f.c_str());
                std::fflush(stdout);
                events++;
                faultyEvents += !t.faults.empty();
                all.rounds += t.rounds;
                all.fallbacks += t.fallbacks;
                all.timedOut += t.timedOut;
                all.sequential += t.sequential;
                all.listOrder += t.listOrder;
                all.secondSearch += t.secondSearch;
                all.faultyRounds += t.faultyRounds;
                all.faultsInFallbacks += t.faultsInFallbacks;
            }
        }
    }
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "\n%d events, %d rounds in %.1f s: fallback in %d rounds (%.2f %%): timed out %d, sequential %d, "
        "list order %d; Keizer second search %d; rules broken in %d rounds of the main search, %d "
        "violations in fallback rounds\n",
        events, all.rounds, total, all.fallbacks, all.rounds ? 100.0 * all.fallbacks / all.rounds : 0.0,
        all.timedOut, all.sequential, all.listOrder, all.secondSearch, all.faultyRounds,
        all.faultsInFallbacks);
    return faultyEvents ? 1 : 0;
}
