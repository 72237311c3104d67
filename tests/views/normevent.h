#pragma once
// A round robin with title norms within reach, in the fixture text of tests/support/fixture.h.

#include <sstream>
#include <string>
#include <vector>

// A candidate (rated 2450, NED) against three grandmasters and six IMs, one a round, with the
// candidate's results; two more grandmasters he has not met.
inline std::string nineMasters(const std::string& candidate, int rounds, const std::vector<const char*>& results) {
    std::string text = "tournament rounds=" + std::to_string(rounds) + "\nplayers\n  " + candidate + " title=1 fide=2450 NED sex=m\n";
    const char* opponents[] = {"8 2550 GER", "8 2550 FRA", "8 2550 ENG", "6 2400 USA", "6 2400 RUS",
                               "6 2400 HUN", "6 2400 ESP", "6 2400 SWE", "6 2450 NOR"};
    int n = 0;
    for (const char* o : opponents) {
        std::istringstream in(o);
        std::string title, rating, fed;
        in >> title >> rating >> fed;
        text += "  O" + std::to_string(++n) + " title=" + title + " fide=" + rating + " " + fed + " sex=m\n";
    }
    text += "  G1 title=8 fide=2600 ITA\n  G2 title=8 fide=2580 ARM\n";
    for (size_t r = 0; r < results.size(); ++r)
        text += "round " + std::to_string(r + 1) + ": 1-" + std::to_string(r + 2) + " " + results[r] + "\n";
    return text;
}
