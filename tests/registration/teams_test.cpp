// Teams: the team dialog, deleting, line-ups, the club and federation ranking options, the
// club groups of an individual tournament and numbering by rating.

#include "registration/numbering.h"
#include "registration/teams.h"
#include "results/ranking.h"
#include "registration/clubgroups.h"
#include "shell/mainwindow.h"
#include "platform/texts.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

class Teams : public HeadlessTest {};

// Club 12: Ann, Cor; club 34: Bob, Dirk; federation GER: Eva. Both teams have 2 boards.
const char* const clubTeams = R"(
tournament boards=2 system=1 rounds=4
players
  Dirk 1800 club=34
  Cor 1700 club=12
  Bob 1600 club=34
  Ann 1500 club=12
  Eva 1900 GER
  Fay 1400 club=34
teams
  Twelve 4 2 club=12
  Mixed 3 1 club=34
)";

TEST_F(Teams, NewTeamStoresTheDialogsFields) {
    ASSERT_TRUE(buildTournament(clubTeams));
    tournament.event.boardsPerTeam = 2;
    expectDialog("NEWTEAM")
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 717), "1"); })
        .type(710, "Germany")
        .click(712)
        .type(716, "ger")
        .type(720, "1.5")
        .type(719, "0.5")
        .check(718)
        .press(idOk);
    int stored = -1;
    ASSERT_EQ(runTeamDialog(-1, &stored), 1);
    ASSERT_EQ(stored, 2);
    const TeamRecord& team = tournament.teams[2];
    EXPECT_EQ(teamName(2), "Germany");
    EXPECT_EQ(tournament.teamCount, 3);
    EXPECT_EQ(team.teamKind, 1);
    EXPECT_EQ(std::string(team.federation, 3), "GER");
    EXPECT_EQ(team.initialPoints, 3);
    EXPECT_EQ(team.boardPoints, 3); // ranking by board points
    EXPECT_EQ(team.manualTieBreak, 1);
    EXPECT_EQ(team.absent, 1);
    EXPECT_EQ(team.memberCount, 2);
    EXPECT_EQ(team.section, 1);
}

TEST_F(Teams, ATeamWithoutANameIsRefused) {
    ASSERT_TRUE(buildTournament(clubTeams));
    for (int team : {-1, 0}) {
        expectDialog("NEWTEAM").type(710, "  ").press(idOk).close(0);
        EXPECT_EQ(runTeamDialog(team), 0);
        EXPECT_EQ(lastMessage().textNumber, 3601);
        EXPECT_EQ(tournament.teamCount, 2);
        EXPECT_EQ(teamName(0), "Twelve");
    }
}

TEST_F(Teams, MemberCountFollowsTheBoardsOnlyWhenTheTeamIsConfirmedAgain) {
    ASSERT_TRUE(buildTournament(clubTeams));
    tournament.event.boardsPerTeam = 3;
    EXPECT_EQ(tournament.teams[0].memberCount, 2);
    expectDialog("NEWTEAM")
        .inspect([](Dialog& d) {
            EXPECT_EQ(d.title, loadText(225));
            EXPECT_EQ(getItemText(d, 710), "Twelve");
        })
        .press(idOk);
    ASSERT_EQ(runTeamDialog(0), 1);
    EXPECT_EQ(tournament.teams[0].memberCount, 3);
    EXPECT_EQ(tournament.teams[1].memberCount, 2);
}

TEST_F(Teams, MoreTeamsThanHalfThePlayersAreRefused) {
    ASSERT_TRUE(buildTournament(clubTeams));
    EXPECT_TRUE(newTeamAllowed()); // 2 teams, 6 players
    ASSERT_GE(appendTeam("Third"), 0);
    EXPECT_FALSE(newTeamAllowed());
    EXPECT_EQ(lastMessage().textNumber, 229);
    EXPECT_EQ(lastMessage().captionNumber, 230);
}

TEST_F(Teams, LineUpListsTheMembersOfEachClubInTurn) {
    ASSERT_TRUE(buildTournament(clubTeams));
    tournament.teams[1].club2 = 12;
    // Club 34 first (Bob, Dirk, Fay in alphabetical order), then club 12.
    EXPECT_EQ(teamMemberCandidates(1), (std::vector<int>{2, 0, 5, 3, 1}));
    expectDialog("ASSIGNMEMBERS")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 730), "Mixed");
            EXPECT_EQ(getItemText(d, 731), "1");
            EXPECT_EQ(listItemText(d, 732, 0), "Bob");
            EXPECT_EQ(listItemText(d, 732, 3), "Ann");
            EXPECT_EQ(listSelection(d, 732), 0); // Bob stands on board 1
            EXPECT_EQ(listSelection(d, 733), 1); // Dirk on board 2
        })
        .pick(732, std::string("Fay"))
        .pick(733, std::string("Cor"))
        .press(idOk);
    ASSERT_EQ(runLineUpDialog(1), 1);
    // Round 1 and the rounds after it (until they are set themselves).
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(lineUpPlayer(1, 0, r), 5) << r;
        EXPECT_EQ(lineUpPlayer(1, 1, r), 1) << r;
    }
    EXPECT_EQ(lineUpPlayer(0, 0, 0), 3);
}

// A line-up that no club or federation accounts for (an imported or generated event, a club
// changed since): its players are offered, so that OK without a change leaves it standing.
TEST_F(Teams, LineUpKeepsPlayersTheClubsDoNotAccountFor) {
    ASSERT_TRUE(buildTournament(R"(
        tournament boards=2 system=1 rounds=4
        players
          Dirk 1800 club=34
          Cor 1700
          Bob 1600
          Eva 1900 GER
        teams
          Nameless 2 3
          Germans 4 1 club=34
        round 1: 2-4 1-0, 3-1 0-1)"));
    tournament.teams[1].teamKind = 1;
    std::memcpy(tournament.teams[1].federation, "GER", 3);
    // Germany's players are Eva, then Dirk of club 34 who stands on its second board.
    EXPECT_EQ(teamMemberCandidates(1), (std::vector<int>{3, 0}));
    for (int team : {0, 1}) {
        expectDialog("ASSIGNMEMBERS").press(idOk);
        ASSERT_EQ(runLineUpDialog(team), 1);
    }
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(lineUpPlayer(0, 0, r), 1) << r;
        EXPECT_EQ(lineUpPlayer(0, 1, r), 2) << r;
        EXPECT_EQ(lineUpPlayer(1, 0, r), 3) << r;
        EXPECT_EQ(lineUpPlayer(1, 1, r), 0) << r;
    }
}

TEST_F(Teams, LineUpRoundMovesOnOnceAResultIsEntered) {
    ASSERT_TRUE(buildTournament(clubTeams));
    EXPECT_EQ(lineUpRound(), 0);
    ASSERT_TRUE(buildTournament(std::string(clubTeams) + "round 1: 4-3, 1-2\n"));
    EXPECT_EQ(lineUpRound(), 0);
    ASSERT_TRUE(buildTournament(std::string(clubTeams) + "round 1: 4-3 1-0, 1-2\n"));
    EXPECT_EQ(lineUpRound(), 1);
    ASSERT_TRUE(buildTournament(std::string(clubTeams) +
                                "round 1: 4-3 1-0, 1-2 =\nround 2: 3-4, 2-1\nround 3: 4-3, 1-2\n"
                                "round 4: 3-4 =, 2-1\n"));
    EXPECT_EQ(lineUpRound(), tournament.roundCount); // nothing left to edit
}

TEST_F(Teams, DeletingATeam) {
    // A team whose players have played cannot be deleted.
    ASSERT_TRUE(buildTournament(std::string(clubTeams) + "round 1: 4-3, 1-2\n"));
    tournament.order = {0, 1};
    EXPECT_EQ(deleteTeam(0, 2), 0);
    EXPECT_EQ(lastMessage().textNumber, 8);
    EXPECT_EQ(tournament.teamCount, 2);

    ASSERT_TRUE(buildTournament(clubTeams));
    ASSERT_GE(appendTeam("Third"), 0);
    tournament.lineUp[static_cast<size_t>(lineUpIndex(2, 0, 1))] = 4;
    tournament.order = {0, 1, 2};
    answerMessage(answerNo, 7);
    EXPECT_EQ(deleteTeam(1, 0), 0);
    EXPECT_EQ(tournament.teamCount, 3);
    answerMessage(answerYes, 7);
    EXPECT_EQ(deleteTeam(1, 0), 1);
    EXPECT_EQ(tournament.teamCount, 2);
    EXPECT_EQ(teamName(0), "Twelve");
    EXPECT_EQ(teamName(1), "Third");
    EXPECT_EQ(tournament.teams[1].pairingNumber, 3); // numbers are not closed up
    EXPECT_EQ(lineUpPlayer(1, 0, 1), 4);             // the line-up rows moved with the team
    EXPECT_EQ(lineUpPlayer(0, 0, 0), 3);

    tournament.order = {0, 1};
    expectDialog("CONFIRMDELETE")
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 653), "Third"); })
        .press(651);
    EXPECT_EQ(deleteTeam(1, 1), 2);
    EXPECT_EQ(tournament.teamCount, 1);
}

// The manual tie-break is read as the points are: a minus half point stays one, an exponent is
// no part of a typed number (it overflowed the conversion), and the 8-bit field is the limit.
TEST_F(Teams, TheManualTieBreakIsReadAsTypedPoints) {
    struct Case {
        const char* typed;
        int stored;
    } const cases[] = {{"0.5", 1}, {"-0.5", -1}, {"-2", -4}, {"1e300", 2}, {"nan", 0}, {"99999", 127}, {"-9999", -128}};
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament(clubTeams));
        expectDialog("NEWTEAM").type(719, c.typed).press(idOk);
        ASSERT_EQ(runTeamDialog(0), 1) << c.typed;
        EXPECT_EQ(tournament.teams[0].manualTieBreak, c.stored) << c.typed;
    }
}

TEST_F(Teams, MoreBoardsKeepEveryTeamsPlayers) {
    ASSERT_TRUE(buildTournament(clubTeams));
    tournament.event.boardsPerTeam = 3;
    ASSERT_TRUE(changeBoardsPerTeam(2, 3));
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(lineUpPlayer(1, 0, r), 2);
        EXPECT_EQ(lineUpPlayer(1, 1, r), 0);
        EXPECT_EQ(lineUpPlayer(1, 2, r), -1);
    }
    tournament.event.boardsPerTeam = 1;
    ASSERT_TRUE(changeBoardsPerTeam(3, 1));
    EXPECT_EQ(lineUpPlayer(1, 0, 3), 2);
    EXPECT_EQ(lineUpPlayer(0, 0, 3), 3);
    // No team plays on more boards than there are, and the file written so opens again.
    for (int team = 0; team < tournament.teamCount; ++team)
        EXPECT_EQ(tournament.teams[team].memberCount, 1);
    const std::vector<uint8_t> bytes = encodeTournament(FileLayout::current);
    std::string why;
    EXPECT_EQ(decodeTournament(bytes.data(), bytes.size(), &why), FileReadStatus::ok) << why;
}

TEST_F(Teams, GroupRankingOptions) {
    ASSERT_TRUE(buildTournament(clubTeams));
    // The choice of club or federation stays even when the dialog is cancelled.
    expectDialog("TEAMRANKDLG").click(441).press(idCancel);
    EXPECT_EQ(runTeamRankingDialog(), 0);
    EXPECT_EQ(tournament.clubRankingByClub, 0);

    struct Row {
        const char* minimum;
        const char* counted;
        int storedMinimum, storedCounted;
    } rows[] = {{"0", "1", 1, 2}, {"4", "5", 4, 5}, {"-3", "0", 1, 2}};
    for (const Row& row : rows) {
        expectDialog("TEAMRANKDLG").type(442, row.minimum).type(443, row.counted).press(idOk);
        EXPECT_EQ(runTeamRankingDialog(), 1);
        EXPECT_EQ(tournament.groupMinPlayers, row.storedMinimum) << row.minimum;
        EXPECT_EQ(tournament.groupCountedPlayers, row.storedCounted) << row.counted;
    }
}

TEST_F(Teams, ClubGroupsOfAnIndividualTournament) {
    ASSERT_TRUE(buildTournament(R"(
players
  A1 club=101 points=3
  A2 club=101 points=2
  A3 club=101 points=1
  B1 club=204 points=2
  B2 club=204 points=0.5
  C1 club=555 points=2
)"));
    tournament.groupMinPlayers = 2;
    tournament.groupCountedPlayers = 2;
    buildClubGroups();
    // By descending club number: club 555 has too few players; club 101, last in the list,
    // has its members counted to the end.
    ASSERT_EQ(tournament.teamCount, 2);
    EXPECT_EQ(teamName(0), "Echiquier de la Vall\xE9"
                           "e Namur");
    EXPECT_EQ(tournament.teams[0].memberCount, 2);
    EXPECT_EQ(tournament.teams[0].boardPoints, 4 + 1);
    EXPECT_EQ(teamName(1), "Schaakkring De Loper Aalst");
    EXPECT_EQ(tournament.teams[1].memberCount, 3);
    EXPECT_EQ(tournament.teams[1].boardPoints, 6 + 4); // the two best of three

    // Out-of-range settings are taken as their nearest allowed value.
    tournament.groupMinPlayers = 0;
    tournament.groupCountedPlayers = -5;
    buildClubGroups();
    ASSERT_EQ(tournament.teamCount, 3);
    EXPECT_EQ(tournament.teams[0].boardPoints, 4);
    EXPECT_EQ(tournament.teams[2].boardPoints, 6 + 4);
}

TEST_F(Teams, ClubGroupsGoByClubName) {
    // Clubs 101 and 102 carry one name; 300 and 301 are missing from the club list.
    const std::string saved = programDirectory;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bravoni-groups-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "CLUBS.DAT", std::ios::binary) << "101\tKoninklijke Schaakclub\r\n"
                                                        << "102\tKoninklijke Schaakclub\r\n";
    programDirectory = dir.string() + "/";
    ASSERT_TRUE(buildTournament(R"(
players
  A1 club=101 points=1
  A2 club=101 points=1
  B1 club=102 points=2
  B2 club=102 points=2
  C1 club=300 points=1
  C2 club=300
  D1 club=301 points=1
  D2 club=301
)"));
    tournament.clubRankingByClub = 1;
    tournament.groupMinPlayers = 2;
    tournament.groupCountedPlayers = 2;
    buildClubGroups();
    programDirectory = saved;
    std::filesystem::remove_all(dir);

    std::map<std::string, std::pair<int, int>> groups; // name -> members, points
    for (int t = 0; t < tournament.teamCount; ++t)
        groups[std::string(teamName(t))] = {tournament.teams[t].memberCount, tournament.teams[t].boardPoints};
    const std::map<std::string, std::pair<int, int>> expected = {
        {"Koninklijke Schaakclub", {4, 8}}, // the points of the first number's two players
        {"300", {2, 2}},
        {"301", {2, 2}},
    };
    EXPECT_EQ(groups, expected);
}

// The window's commands on teams: new (65), edit (67), line-up (68) and delete (66) the team of
// the selected row of the team list, and the group options (49) rebuilding the groups shown.
TEST_F(Teams, WindowCommandsOnTheSelectedTeam) {
    ASSERT_TRUE(buildTournament(clubTeams));
    listMode = true;
    teamView = true;
    SortEntrants();
    auto rowOf = [](int team) {
        for (int r = 0; r < tournament.orderCount; ++r)
            if (tournament.order[r] == team) return r;
        return -1;
    };
    expectDialog("NEWTEAM").type(710, "Third").press(idOk);
    runCommand(65);
    ASSERT_EQ(tournament.teamCount, 3);
    ASSERT_GE(selectedRow, 0);
    EXPECT_EQ(tournament.order[selectedRow], 2);
    runCommand(65); // three teams of six players: no more
    EXPECT_EQ(lastMessage().textNumber, 229);
    EXPECT_EQ(tournament.teamCount, 3);

    selectedRow = rowOf(1);
    expectDialog("NEWTEAM").inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 710), "Mixed"); }).press(idOk);
    runCommand(67);
    EXPECT_TRUE(editExisting);
    EXPECT_EQ(tournament.order[selectedRow], 1);
    EXPECT_EQ(tournament.teams[1].club, 34); // a club the club list does not name stays

    expectDialog("ASSIGNMEMBERS").pick(732, std::string("Fay")).press(idOk);
    runCommand(68);
    EXPECT_EQ(lineUpPlayer(1, 0, 0), 5);

    selectedRow = rowOf(2);
    answerMessage(answerYes, 7);
    runCommand(66);
    EXPECT_EQ(tournament.teamCount, 2);
    // Rows of players are not teams.
    teamView = false;
    SortEntrants();
    selectedRow = 0;
    runCommand(66);
    runCommand(67);
    EXPECT_EQ(tournament.teamCount, 2);

    ASSERT_TRUE(buildTournament("players\n A1 club=101\n A2 club=101\n B1 club=204\n"));
    listMode = true;
    teamView = true;
    expectDialog("TEAMRANKDLG").type(442, "1").type(443, "2").press(idOk);
    runCommand(49);
    EXPECT_EQ(tournament.teamCount, 2);
    expectDialog("TEAMRANKDLG").type(442, "2").type(443, "2").press(idOk);
    runCommand(49);
    EXPECT_EQ(tournament.teamCount, 1);
}

TEST_F(Teams, NumberingByRating) {
    ASSERT_TRUE(buildTournament(R"(
players
  Low 1500
  High 2100
  Mid 1800
)"));
    tournament.numberingOrder = 0;
    for (int p = 0; p < 3; ++p)
        assignPairingNumber(p, tournament.players[p].pairingNumber);
    EXPECT_EQ(tournament.players[1].pairingNumber, 1);
    EXPECT_EQ(tournament.players[2].pairingNumber, 2);
    EXPECT_EQ(tournament.players[0].pairingNumber, 3);

    // A new player with the highest rating goes to the top; the others move down.
    const int p = appendPlayer("Top");
    tournament.players[p].nationalRating = 2400;
    tournament.players[p].fideRating = 2400;
    assignPairingNumber(p, tournament.playerCount);
    EXPECT_EQ(tournament.players[p].pairingNumber, 1);
    EXPECT_EQ(tournament.players[1].pairingNumber, 2);
    EXPECT_EQ(tournament.players[0].pairingNumber, 4);
}

} // namespace
