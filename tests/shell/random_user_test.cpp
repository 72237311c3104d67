// A random user works the main window of every kind of event for a few hundred actions each,
// with the checks of tests/support/random_user.h after every action. The seeds are fixed and
// each run has a process of its own, so a run that fails fails the same way again, alone or
// among others; its actions are printed.
//
// Longer runs: BRAVONI_RANDOM_USER_RUNS=N (runs per kind) and BRAVONI_RANDOM_USER_SEED=S (the
// first seed) run the same test for as long as asked, e.g. in the sanitizer build;
// BRAVONI_RANDOM_USER_KIND=K runs only the kind numbered K (EventKind), and
// BRAVONI_RANDOM_USER_TRACE=1 adds the window's state after each action to the actions printed.
// BRAVONI_RANDOM_USER_ACTIONS=A makes every run A actions long, BRAVONI_RANDOM_USER_LANGUAGE=
// dutch or french switches the window to that language as it starts, and
// BRAVONI_RANDOM_USER_SECONDS=T ends a run that takes longer than T seconds as hanging, and
// BRAVONI_RANDOM_USER_LOG=1 prints the actions of the runs that passed too (to compare two
// builds). A long run goes on after a failing seed and reports every one.
#include "tests/support/random_user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

long environmentNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

class RandomUserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options.modules = BRAVONI_BIN_DIR;
        options.directory =
            (std::filesystem::temp_directory_path() / ("bravoni-random-user-" + std::to_string(::getpid())))
                .string();
        options.traceState = environmentNumber("BRAVONI_RANDOM_USER_TRACE", 0) != 0;
        options.secondsPerRun = static_cast<int>(environmentNumber("BRAVONI_RANDOM_USER_SECONDS", 0));
        if (const char* language = std::getenv("BRAVONI_RANDOM_USER_LANGUAGE")) {
            const std::string l = language;
            options.startLanguage = l == "dutch" ? 151 : l == "french" ? 153 : l == "english" ? 152 : 0;
        }
        std::string why;
        ASSERT_TRUE(prepareRandomUser(options, &why)) << why;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(options.directory, ignored);
    }

    // Runs `runs` seeded runs of `kind` from `seed` on; fails with the actions of each run whose
    // checks did not hold.
    void runs(EventKind kind, uint64_t seed, long runs, int actions) {
        options.maxActions = actions;
        for (long i = 0; i < runs; ++i) {
            const uint64_t s = seed + static_cast<uint64_t>(i);
            const RandomUserRun run = runRandomUserApart(kind, s, options);
            std::string log;
            for (const std::string& line : run.log)
                log += line + "\n";
            if (run.failure.empty()) {
                if (environmentNumber("BRAVONI_RANDOM_USER_LOG", 0))
                    std::printf("%s, seed %llu:\n%s", eventKindName(kind), static_cast<unsigned long long>(s),
                                log.c_str());
                continue;
            }
            ADD_FAILURE() << eventKindName(kind) << ", seed " << s << ", after " << run.actions
                   << " actions: " << run.failure << "\n"
                   << log;
        }
    }

    RandomUserOptions options;
};

TEST_F(RandomUserTest, EveryKindOfEventSurvivesARandomUser) {
    const long extra = environmentNumber("BRAVONI_RANDOM_USER_RUNS", 0);
    const uint64_t first = static_cast<uint64_t>(environmentNumber("BRAVONI_RANDOM_USER_SEED", 1));
    struct Case {
        EventKind kind;
        int actions;
    } const cases[] = {
        {EventKind::none, 150},       {EventKind::empty, 150},           {EventKind::onePlayer, 150},
        {EventKind::swiss, 300},      {EventKind::swissOfMatches, 200},  {EventKind::teamSwiss, 200},
        {EventKind::roundRobin, 200}, {EventKind::teamRoundRobin, 200},  {EventKind::american, 200},
        {EventKind::keizer, 200},     {EventKind::boardRoundRobin, 200}, {EventKind::largeUnpaired, 40},
        {EventKind::largeSwiss, 40},
    };
    const long only = environmentNumber("BRAVONI_RANDOM_USER_KIND", -1);
    const long actions = environmentNumber("BRAVONI_RANDOM_USER_ACTIONS", 0);
    for (const Case& c : cases) {
        if (only >= 0 && static_cast<long>(c.kind) != only) continue;
        SCOPED_TRACE(eventKindName(c.kind));
        runs(c.kind, first, extra > 0 ? extra : 1, actions > 0 ? static_cast<int>(actions) : c.actions);
    }
}

} // namespace
