// A random user of the main window: opens an event of some kind and then works the window with
// a sequence of random actions (every command number, greyed or not, accelerator keys, digits
// and the half-point key, arrows, Enter and Escape, clicks, double clicks and drags anywhere,
// scrolling, sizes from 0 x 0 to huge, paints, languages, the clock and its timers), answering
// every dialog, question, file, font and print dialog with random but valid input through the
// headless host's scripts. After every action it checks what must always hold: no fault of the
// headless host, the tournament encodes and decodes to the same bytes, the selection, the range,
// the exchange pick and the scroll positions lie inside the list shown, and the window paints.
//
// The choices come from a `RandomSource`: a seeded generator (the test and the long runs) or
// the bytes of a fuzz input. The same source gives the same run: the clock stands still unless
// an action advances it, and each run starts in a program directory emptied of what an earlier
// one left. Needs no gtest and no display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A number from 0 to bound - 1 (0 when bound <= 1).
    virtual uint32_t below(uint32_t bound) = 0;
    // No choices left: the run ends after the current action.
    virtual bool exhausted() const { return false; }
};

// A splitmix64 sequence.
class SeededSource : public RandomSource {
  public:
    explicit SeededSource(uint64_t seed) : state(seed) {}
    uint32_t below(uint32_t bound) override;

  private:
    uint64_t state;
};

// The bytes of a fuzz input, two at a time; exhausted at their end.
class ByteSource : public RandomSource {
  public:
    ByteSource(const uint8_t* data, size_t size) : data(data), size(size) {}
    uint32_t below(uint32_t bound) override;
    bool exhausted() const override { return at >= size; }

  private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// The kinds of event a run opens.
enum class EventKind {
    none,           // the window as started: no tournament yet
    empty,          // a new tournament without players
    onePlayer,      // one player, nothing paired
    swiss,          // Swiss, a few rounds played, the current one waiting for results
    swissOfMatches, // individual encounters of several games
    teamSwiss,      // teams of four
    roundRobin,
    teamRoundRobin,
    american,       // or American of matches, of players or teams
    keizer,         // or Keizer of matches
    boardRoundRobin,
    largeSwiss,    // 999 players
    largeUnpaired, // 999 players, nothing paired
    count
};
const char* eventKindName(EventKind kind);

// The tournament file of an event of `kind`, generated from `seed` (empty for `none`). Variants
// drawn from the seed: clubs, absences, sections, the last round played or not, waiting before
// a round; a team event now and then in the layout of a version before line-ups.
std::vector<uint8_t> eventFile(EventKind kind, uint64_t seed);

struct RandomUserOptions {
    // The program directory of the build (the language modules are copied from there).
    std::string modules;
    // Where the runs work: emptied at the start of each run (except the copied modules).
    std::string directory;
    int maxActions = 200;
    // The encoding round trip after every `roundTripEvery` actions (1: each); the other checks
    // after each.
    int roundTripEvery = 1;
    // Each action's description is kept (for the report of a failure).
    bool keepLog = true;
    // The window's state after each action goes into the log too (view, round, boards, rows,
    // selection, range, scroll position).
    bool traceState = false;
    // The language the window is switched to right after it starts (its command: 151 Dutch,
    // 152 English, 153 French); 0 keeps the English the window starts in.
    int startLanguage = 0;
    // A run in a process of its own that takes longer than this is ended as hanging (0: never).
    int secondsPerRun = 0;
};

struct RandomUserRun {
    long actions = 0;
    std::string failure;          // empty when every check held
    std::vector<std::string> log; // the actions, in order, when kept
};

// Once per process: the directory laid out, settings and environment (XDG_CONFIG_HOME inside it)
// set. Returns false (with a reason in `why`) when the modules cannot be copied.
bool prepareRandomUser(const RandomUserOptions& options, std::string* why = nullptr);

// A fuzz target's options, made once: the modules beside the running program (the build's
// program directory), the runs in a folder of the process's own under the temporary folder
// ("bravoni-NAME-PID"), removed when the process ends; prepared, or the process aborts saying why.
RandomUserOptions& fuzzTargetOptions(const char* name);

// One run: the window started with the event file opened (none for empty bytes), then actions
// until `maxActions`, the source runs dry or a check fails. The window is gone afterwards. The
// program's state outside the tournament and the window (what it remembers of files, the
// printer chosen, ...) stays for the next run of the process.
RandomUserRun runRandomUser(const std::vector<uint8_t>& event, RandomSource& source,
                            const RandomUserOptions& options);

// The same with the event of `kind` generated from `seed` and the choices of a SeededSource of
// `seed`, in a process of its own: nothing of an earlier run counts, so the same kind and seed
// always give the same run, and a crash or a sanitizer's report (on stderr) ends only that
// process and is the run's failure.
RandomUserRun runRandomUserApart(EventKind kind, uint64_t seed, const RandomUserOptions& options);
