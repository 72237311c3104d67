// The menu bar as the tournament and the view stand: what is greyed, checked and inserted.
#include "tests/shell/window_fixture.h"

#include "platform/resources.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The commands of a menu's items in order, separators as 0.
std::vector<int> itemsOf(const std::vector<MenuItem>& items) {
    std::vector<int> out;
    for (const MenuItem& i : items)
        out.push_back(i.separator ? 0 : i.command);
    return out;
}

// The pop-up holding `command`.
const MenuItem* popupWith(int command) {
    // Looks only at items directly inside each pop-up, and returns the bar entry that owns the
    // match, not the match itself. The pointer leads into the window's own menu, so fetch it after
    // the last call that may change that menu.
    for (const MenuItem& bar : windowMenu().items)
        for (const MenuItem& item : bar.popup)
            if (item.command == command) return &bar;
    // A command found in no pop-up gives null, so callers assert on the result before they read
    // its pop-up.
    return nullptr;
}

// Round 3 is paired but has no results, and four of the seven rounds are still to come, so the
// menu is tested in the middle of a round.
const char* const swissAfterThree = R"(
    tournament rounds=7
    players
      A 1800
      B 1700
      C 1600
      D 1500
    round 1: 1-2 1-0, 3-4 =
    round 2: 1-3 1-0, 2-4 =
    round 3: 1-4, 2-3)";

// Nothing is loaded here: the checks read the menu as the fixture leaves it. Opening a file (42)
// needs no tournament and stays available.
TEST_F(WindowTest, BeforeAnyTournamentOnlyWhatNeedsNoneIsOffered) {
    EXPECT_TRUE(greyed(61));
    for (int c : {81, 82, 83, 84, 85, 86, 90, 91, 92, 93})
        EXPECT_TRUE(greyed(c)) << c;
    EXPECT_FALSE(greyed(42));
    EXPECT_FALSE(greyed(80));
    // These four are the starting choices of the pairs 110/113, 115/116, 117/119 and 88/89, which
    // the test of the checks below switches over.
    EXPECT_TRUE(checked(110));
    EXPECT_TRUE(checked(115));
    EXPECT_TRUE(checked(117));
    EXPECT_TRUE(checked(88));
}

TEST_F(WindowTest, ItemsFollowTheSystemTheRoundsAndTheShownRound) {
    struct Case {
        const char* what;
        const char* text;
        int shownRound; // 0: as paired
        // The lists need not be complete: an item named in neither is not tested for that case.
        std::vector<int> enabled, greyedItems;
    } cases[] = {
        {"Swiss, round 3 of 3 shown",
         swissAfterThree,
         0,
         {61, 81, 82, 83, 84, 85, 86, 90, 91, 93, 122},
         {65, 66, 67, 68, 92, 121}},
        {"Swiss, round 1 shown", swissAfterThree, 1, {92, 90}, {91}},
        {"round robin after one round",
         "tournament system=2 rounds=3\nplayers\n A\n B\n C\n D\nround 1: 1-4, 2-3",
         0,
         {82, 121},
         {122}},
        {"round robin after two rounds",
         "tournament system=2 rounds=3\nplayers\n A\n B\n C\n D\nround 1: 1-4, 2-3\nround 2: 4-3, 1-2",
         0,
         {121},
         {82, 122}},
        {"team tournament",
         "tournament boards=2\nplayers\n A\n B\n C\n D\nteams\n X 1 2\n Y 3 4\nround 1: 1-3 1-0, 2-4 =",
         0,
         {65, 66, 67, 68, 84},
         {82, 83, 85}},
    };
    for (const Case& c : cases) {
        load(c.text);
        // Earlier rounds are numbered backwards from the latest: 95 is the round before it, 96 the
        // one before that. With three rounds paired, round 1 is 94 + 3 - 1 = 96.
        if (c.shownRound) command(94 + tournament.roundsPaired - c.shownRound);
        for (int item : c.enabled)
            EXPECT_FALSE(greyed(item)) << c.what << ": " << item;
        for (int item : c.greyedItems)
            EXPECT_TRUE(greyed(item)) << c.what << ": " << item;
    }
}

TEST_F(WindowTest, EarlierRoundsAreInsertedBeforeThePreviousRoundLatestFirst) {
    std::string text = "tournament rounds=20\nplayers\n A\n B\n";
    for (int r = 1; r <= 12; ++r)
        text += "round " + std::to_string(r) + ": 1-2 =\n";
    load(text.c_str());
    const MenuItem* pairing = popupWith(91);
    ASSERT_NE(pairing, nullptr);
    const std::vector<int> items = itemsOf(pairing->popup);
    // Twelve rounds are paired, so 95 is round 11 and 102 is round 4, the eighth and last one
    // offered; rounds 1 to 3 get no item. The 0 is the separator before 91.
    const std::vector<int> expected = {90, 95, 96, 97, 98, 99, 100, 101, 102, 0, 91, 92};
    // Searching for one unbroken run checks order and adjacency together: a stray item or a
    // missing separator inside it fails, while whatever stands before 90 or after 92 is left open.
    const auto at = std::search(items.begin(), items.end(), expected.begin(), expected.end());
    ASSERT_NE(at, items.end()) << "rounds 11 down to 4 before item 91";
    EXPECT_EQ(findMenuItem(const_cast<Menu&>(windowMenu()), 95)->text, "Round 11");
    EXPECT_EQ(findMenuItem(const_cast<Menu&>(windowMenu()), 102)->text, "Round 4");
    // 94 + 12 - 6 = 100. The check mark has to move from 90 to this item.
    command(100); // round 6
    EXPECT_EQ(tournament.shownRound, 6);
    EXPECT_TRUE(checked(100));
    EXPECT_FALSE(checked(90));
}

// Each command must set its own check and also clear the one that was set at the start, so both
// halves of a pair are tested.
TEST_F(WindowTest, ChecksFollowTheViewTheLayoutAndTheTeamColours) {
    load(swissAfterThree);
    command(113);
    EXPECT_TRUE(checked(113));
    EXPECT_FALSE(checked(110));
    command(119);
    EXPECT_TRUE(checked(119));
    EXPECT_FALSE(checked(117));
    command(89);
    EXPECT_TRUE(checked(89));
    EXPECT_FALSE(checked(88));
    command(116);
    EXPECT_TRUE(checked(116));
    EXPECT_FALSE(checked(115));
}

// The cut falls after the last slash the two paths share, not after the last equal letter:
// "evening.vaz" and "events/" agree as far as "even", yet the whole file name is shown. A sibling
// folder appears as "club/open.vaz", without any "../". An ampersand is doubled because a single
// one would mark the access key in a menu text.
TEST(RecentFiles, TheItemShowsThePathFromWhereItLeavesTheCurrentDirectory) {
    struct Case {
        const char* path;
        const char* directory;
        const char* text;
    } cases[] = {
        {"/home/ann/events/open.vaz", "/home/ann/events/", "open.vaz"},
        {"/home/ann/events/2024/open.vaz", "/home/ann/events/", "2024/open.vaz"},
        {"/home/ann/club/open.vaz", "/home/ann/events/", "club/open.vaz"},
        {"/home/ann/evening.vaz", "/home/ann/events/", "evening.vaz"},
        {"/tmp/open.vaz", "/home/ann/", "/tmp/open.vaz"}, // only the root in common
        {"/srv/R&D.vaz", "/srv/", "R&&D.vaz"},
        {"open.vaz", "", "open.vaz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recentFileMenuText(c.path, c.directory), c.text) << c.path;
}

TEST_F(WindowTest, RecentFilesComeBeforeExitWithASeparator) {
    // Set before the menu is built, since the item texts are shortened against this directory.
    currentDirectory = "/data/chess/";
    settings.recentFiles[0] = "/data/chess/spring.vaz";
    settings.recentFiles[1] = "/data/other/autumn.vaz";
    // The settings were written directly and not through a command, so the menu has to be rebuilt
    // by hand to show them.
    buildMenu();
    // In the File menu (the one of "New tournament"): the system menu at the far left has its
    // own Close (50), which takes none of them.
    const MenuItem* file = popupWith(41);
    ASSERT_NE(file, nullptr);
    const std::vector<int> items = itemsOf(file->popup);
    const std::vector<int> expected = {51, 52, 0, 50};
    // Guards the step back of four items from the end in the next check.
    ASSERT_GE(items.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), items.end() - 4));
    const std::vector<int> system = itemsOf(windowMenu().items.front().popup);
    EXPECT_EQ(std::count(system.begin(), system.end(), 51), 0);
    EXPECT_EQ(std::count(system.begin(), system.end(), 0), 1) << "its own separator only";
    EXPECT_EQ(findMenuItem(const_cast<Menu&>(windowMenu()), 51)->text, "spring.vaz");
    EXPECT_EQ(findMenuItem(const_cast<Menu&>(windowMenu()), 52)->text, "other/autumn.vaz");
}

} // namespace
