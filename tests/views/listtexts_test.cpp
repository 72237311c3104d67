// The texts of the lists in the three languages: every heading any view can show exists in
// each module and fits its column, so that no list shows a cut word.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include "platform/resources.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/listcolumns.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class ListTexts : public HeadlessTest {};

// Heading text -> characters it has, over every view, entrant kind and system.
std::map<int, int> everyHeading() {
    std::map<int, int> headings;
    ListOptions& o = settings.listOptions;
    for (int i = 0; i < listOptionCount; ++i) listOptionAt(o, i) = 1;
    for (int rule = 1; rule <= 15; ++rule) {
        tournament.tieBreakOrder[0] = static_cast<int16_t>(rule);
        for (int system : {0, 1, 4, 6})
            for (int teams : {0, 1})
                for (int view : {113, 114, 121}) {
                    tournament.event.pairingSystem = static_cast<int16_t>(system);
                    tournament.event.rankByBoardPoints = static_cast<int16_t>(teams);
                    tournament.event.teamTournament = static_cast<int16_t>(teams);
                    teamView = teams != 0;
                    ViewMode = static_cast<int16_t>(view);
                    for (const ListColumnLayout& c : listLayout().columns)
                        if (c.headingText >= 0) headings[c.headingText] = c.headingChars;
                }
    }
    return headings;
}

TEST_F(ListTexts, EveryHeadingIsInEachLanguageAndFitsItsColumn) {
    ASSERT_TRUE(buildTournament(R"(
        players
          A
          B
        round 1: 1-2 1-0
    )"));
    std::map<int, int> headings = everyHeading();
    EXPECT_GE(headings.size(), 30u);
    for (const char* file : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL"}) {
        ResourceModule module;
        ASSERT_TRUE(loadResourceModule(programDirectory + file, module)) << file;
        for (auto [number, chars] : headings) {
            const std::string* text = module.text(number);
            ASSERT_NE(text, nullptr) << file << " " << number;
            EXPECT_LE(static_cast<int>(text->size()), chars) << file << " " << number << " \"" << *text << "\"";
        }
        // The titles and joining words of the lists, and the one-letter colours.
        for (int number : {77, 78, 96, 98, 108, 124, 166, 171, 216, 221, 226, 3000})
            EXPECT_NE(module.text(number), nullptr) << file << " " << number;
        ASSERT_NE(module.text(78), nullptr);
        EXPECT_LE(module.text(78)->size(), 13u) << file;
        for (int number : {80, 81}) {
            ASSERT_NE(module.text(number), nullptr);
            EXPECT_FALSE(module.text(number)->empty());
        }
        EXPECT_NE((*module.text(80))[0], (*module.text(81))[0]) << file;
    }
}

} // namespace
