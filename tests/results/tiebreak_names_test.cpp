/*
 * Switches to one language module after another, loads the text of each tie-break rule, numbered
 * 32 plus the rule, and compares it with the names already collected from that module.
 */
#include <gtest/gtest.h>

#include "results/tiebreak.h"
#include "platform/texts.h"
#include "tests/support/headless.h"

class TieBreakNames : public HeadlessTest {};

// The sixteen rules are named in every language module, each name distinct.
TEST_F(TieBreakNames, EveryRuleIsNamedInEveryLanguage) {
    for (const char* module : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL"}) {
        useModule(module);
        // Starts empty for each module, so two languages may share a name.
        std::vector<std::string> names;
        for (int rule = 0; rule < TieBreakRuleCount; ++rule) {
            std::string name = loadText(32 + rule);
            EXPECT_FALSE(name.empty()) << module << " rule " << rule;
            for (const std::string& other : names) EXPECT_NE(name, other) << module << " rule " << rule;
            names.push_back(name);
        }
    }
}
