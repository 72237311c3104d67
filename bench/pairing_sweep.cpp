// The full sweep of the pairing engines: generated events of 8 to 999 entrants and 5 to 15
// rounds in every system, each round checked against the rules. Prints one line per event and
// a closing note: rounds, fallbacks by kind, rounds slower than a second, rules broken by the
// main search and in the fallback rounds (each such board listed, with whether any pairing of
// that round could have kept every rule), the slowest round and the largest memory a round
// needed. Exit code 1 when the main search broke a rule, or a fallback broke one although a
// legal pairing of its round existed.
//
//   bench_pairing_sweep [--seeds N] [--max-entrants N] [--system S] [--only SEED]
//                       [--save-before ROUND FILE] [--fingerprints]
//
// --only runs just the event of that seed (seeds count on through the whole sweep); with it,
// every round's time, search steps and memory are printed. --save-before writes that event as
// it stands before pairing the 1-based ROUND (its absences marked) to a tournament file, to
// pair that round again with bravoni-cli. --fingerprints prints a short fingerprint of the event
// after each round (a star marks a round that needed a fallback), to compare the pairings of two
// builds round by round.
//
// Memory is the peak resident size of the process while a round is paired (Linux: the peak is
// reset after each round through /proc/self/clear_refs), so it includes the tournament itself.
#include "pairing/checker.h"
#include "pairing/generator.h"
#include "pairing/swiss.h"
#include "platform/headless/headless.h"
#include "tournament/file.h"
#include "tournament/tournament.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Peak resident size since the last reset, in megabytes (0 where the system does not say).
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void resetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Worst {
    double value = 0;
    std::string where;
};

struct Tally {
    int rounds = 0, fallbacks = 0, timedOut = 0, sequential = 0, listOrder = 0, secondSearch = 0;
    int faultyRounds = 0, faultsInFallbacks = 0, unprovenFallbackFaults = 0;
    int slowRounds = 0;
    std::vector<std::string> faults, fallbackFaults, slow;
    Worst slowest, largest;
    bool verbose = false;
    std::string event;
    uint64_t fingerprint = 1469598103934665603ull; // of every round's boards, to compare two builds
    std::string roundPrints;                        // the fingerprint after each round, in short
};

void hashRound(Tally& t, int roundIndex, bool fallback) {
    auto mix = [&t](int v) {
        t.fingerprint ^= static_cast<uint64_t>(static_cast<uint32_t>(v));
        t.fingerprint *= 1099511628211ull;
    };
    for (int p = 0; p < tournament.playerCount; p++) {
        const RoundCell& c = cell(p, roundIndex);
        mix(c.opponent);
        mix(c.colour);
        mix(c.result);
    }
    char shortPrint[16];
    std::snprintf(shortPrint, sizeof shortPrint, " %08x%s", static_cast<unsigned>(t.fingerprint >> 32),
                  fallback ? "*" : "");
    t.roundPrints += shortPrint;
}

void afterPairing(int roundIndex, const GeneratedRound& round, void* context) {
    Tally& t = *static_cast<Tally*>(context);
    t.rounds++;
    hashRound(t, roundIndex, neededFallback(round.fallbacks));
    double memory = peakMegabytes();
    std::string where = t.event + " round " + std::to_string(roundIndex + 1);
    if (t.verbose)
        std::printf("  round %2d: %9.3f ms, %lld search steps, %.0f MB%s\n", roundIndex + 1, 1000 * round.seconds,
                    swissOutcome.steps, memory, neededFallback(round.fallbacks) ? ", fallback" : "");
    if (round.seconds > t.slowest.value) t.slowest = {round.seconds, where};
    if (memory > t.largest.value) t.largest = {memory, where};
    if (round.seconds > 1) {
        t.slowRounds++;
        char line[64];
        std::snprintf(line, sizeof line, ": %.2f s", round.seconds);
        t.slow.push_back(where + line);
    }
    t.timedOut += round.fallbacks.timedOut;
    t.sequential += round.fallbacks.sequential;
    t.listOrder += round.fallbacks.listOrder;
    t.secondSearch += round.fallbacks.secondSearch;
    std::vector<PairingViolation> v = checkPairing(roundIndex);
    if (neededFallback(round.fallbacks)) {
        t.fallbacks++;
        if (v.empty()) return;
        t.faultsInFallbacks += static_cast<int>(v.size());
        bool proven = !legalPairingExists(roundIndex);
        if (!proven) t.unprovenFallbackFaults += static_cast<int>(v.size());
        for (const PairingViolation& x : v)
            t.fallbackFaults.push_back(where + ": " + describeViolation(x) +
                                       (proven ? " (no pairing of the round keeps every rule)"
                                               : " (A LEGAL PAIRING EXISTS)"));
        resetPeak();
        return;
    }
    if (!v.empty()) t.faultyRounds++;
    for (const PairingViolation& x : v)
        t.faults.push_back("round " + std::to_string(roundIndex + 1) + ": " + describeViolation(x));
    resetPeak();
}

void add(Tally& all, const Tally& t) {
    all.rounds += t.rounds;
    all.fallbacks += t.fallbacks;
    all.timedOut += t.timedOut;
    all.sequential += t.sequential;
    all.listOrder += t.listOrder;
    all.secondSearch += t.secondSearch;
    all.faultyRounds += t.faultyRounds;
    all.faultsInFallbacks += t.faultsInFallbacks;
    all.unprovenFallbackFaults += t.unprovenFallbackFaults;
    all.slowRounds += t.slowRounds;
    all.fallbackFaults.insert(all.fallbackFaults.end(), t.fallbackFaults.begin(), t.fallbackFaults.end());
    all.slow.insert(all.slow.end(), t.slow.begin(), t.slow.end());
    if (t.slowest.value > all.slowest.value) all.slowest = t.slowest;
    if (t.largest.value > all.largest.value) all.largest = t.largest;
}

} // namespace

int main(int argc, char** argv) {
    int seeds = 2, maxEntrants = 999, onlySystem = -1;
    long long onlySeed = -1;
    int saveBefore = -1;
    const char* saveFile = nullptr;
    bool roundPrints = false;
    for (int i = 1; i < argc; i++)
        if (!std::strcmp(argv[i], "--fingerprints")) roundPrints = true;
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
                char event[96];
                std::snprintf(event, sizeof event, "%s %d entrants seed %llu", s.name, entrants,
                              static_cast<unsigned long long>(seed));
                t.event = event;
                if (saveFile && onlySeed >= 0) {
                    o.stopBeforeRound = saveBefore;
                    generateTournament(o);
                    bool saved = writeTournamentFile(saveFile, FileLayout::current);
                    std::printf("%s before round %d: %s\n", saved ? "saved" : "could not save",
                                saveBefore + 1, saveFile);
                    return saved ? 0 : 1;
                }
                resetPeak();
                auto t0 = std::chrono::steady_clock::now();
                auto played = generateTournament(o, afterPairing, &t);
                double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                bool complete = !played.empty() && played.back().status == PairRoundStatus::paired &&
                                static_cast<int>(played.size()) == rounds;
                std::printf("%-16s %4d entrants %2d rounds seed %3llu: %7.2f s, fallbacks %d (timed out %d, "
                            "sequential %d, least broken %d, Keizer second search %d) %016llx%s%s%s\n",
                            s.name, entrants, rounds, static_cast<unsigned long long>(seed), seconds,
                            t.fallbacks, t.timedOut, t.sequential, t.listOrder, t.secondSearch,
                            static_cast<unsigned long long>(t.fingerprint), t.faults.empty() ? "" : ", RULES BROKEN", t.unprovenFallbackFaults ? ", FALLBACK BROKE A KEEPABLE RULE" : "",
                            complete ? "" : ", INCOMPLETE");
                for (const std::string& f : t.faults)
                    std::printf("    %s\n", f.c_str());
                if (roundPrints) std::printf("    rounds:%s\n", t.roundPrints.c_str());
                std::fflush(stdout);
                events++;
                faultyEvents += !t.faults.empty() || t.unprovenFallbackFaults;
                add(all, t);
            }
        }
    }
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\n%d events, %d rounds in %.1f s\n", events, all.rounds, total);
    std::printf("fallback in %d rounds (%.2f %%): timed out %d, sequential %d, least broken %d; Keizer second "
                "search %d\n",
                all.fallbacks, all.rounds ? 100.0 * all.fallbacks / all.rounds : 0.0, all.timedOut, all.sequential,
                all.listOrder, all.secondSearch);
    std::printf("rounds slower than 1 s: %d\n", all.slowRounds);
    for (const std::string& s : all.slow)
        std::printf("    %s\n", s.c_str());
    std::printf("rules broken in rounds of the main search: %d\n", all.faultyRounds);
    std::printf("rules broken in fallback rounds: %d (%d where a legal pairing existed)\n", all.faultsInFallbacks,
                all.unprovenFallbackFaults);
    for (const std::string& s : all.fallbackFaults)
        std::printf("    %s\n", s.c_str());
    std::printf("slowest round: %.3f s (%s)\n", all.slowest.value, all.slowest.where.c_str());
    std::printf("largest memory: %.0f MB (%s)\n", all.largest.value, all.largest.where.c_str());
    return faultyEvents ? 1 : 0;
}
