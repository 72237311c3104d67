// The tournament file: round trips of the current and the "2.10" layout, the conversions of
// older versions, the date base, and damaged files that must be refused without touching the
// tournament in memory.

#include "pairing/generator.h"
#include "registration/clubgroups.h"
#include "results/load.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/filelayout.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// First differing byte, in hex, so that a failing round trip says where the layouts part.
std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // The common part is compared first, so a size difference is named only when one image is the
    // beginning of the other.
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) {
            char s[96];
            std::snprintf(s, sizeof s, "byte 0x%zx: 0x%02x vs 0x%02x", i, a[i], b[i]);
            return s;
        }
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    return "";
}

// Brings the global tournament back to an empty start under the given date base, since all tests
// share it. The round tables of the test before are dropped here; buildRichTournament makes its
// own with createRoundTables().
void freshState(int baseYear = 1890) {
    allocateFixedTables();
    tournament.dateBaseYear = static_cast<int16_t>(baseYear);
    settingsDefaults();
    newTournament(true);
    tournament.matrix.clear();
    tournament.encounterGames.clear();
    tournament.roundsPaired = 0;
}

// Fills one player's side of a game only. The caller writes the opponent's cell as well, with the
// colour turned round and the result code for that side.
void setCell(int p, int r, int opponent, int colour, int code) {
    RoundCell& c = cell(p, r);
    c.opponent = static_cast<int16_t>(opponent);
    c.colour = static_cast<int8_t>(colour);
    c.result = static_cast<uint8_t>(code);
}

// A team event of the match system (so every table of the file is present): six players with
// every record field set, two teams of three boards with a line-up, two rounds paired.
void buildRichTournament(int baseYear = 1890) {
    freshState(baseYear);
    Tournament& t = tournament;
    t.event.pairingSystem = 1;
    t.event.teamTournament = 1;
    t.event.boardsPerTeam = 3;
    t.event.plannedRounds = 4;
    t.roundCount = 4;
    setText(t.event.eventName, "Club championship");
    setText(t.event.place, "Utrecht");
    // Packed years count from the base year: 117 is 2007 under base 1890 and 1997 under 1880. That
    // is why startYear below is computed from baseYear.
    t.event.startDate = packDate(1, 3, 117);
    t.event.endDate = packDate(5, 3, 117);
    t.startYear = static_cast<int16_t>(baseYear + 117);
    t.randomSeed = 321;
    t.event.unratedRating = 1300;
    setText(t.event.firstPeriodText, "30 moves in 90 minutes");
    t.swissMethod = 2;
    t.keizerFromBothEnds = 1;
    t.specialPoints[0] = 1;
    t.specialPoints[6] = 0;
    t.buchholzOptions[1] = 1;
    t.selection.minAge = 12;
    setText(t.selection.federationCode, "NED");
    const char* names[] = {"Anna de Vries", "Bram Jansen", "Cor Bakker", "Dirk Smit", "Els Visser", "Frans Mulder"};
    // Values vary with i so that records read in the wrong place show up. Titles run 0, 1, 2, 0,
    // 1, 2, which leaves players 0 and 3 untitled and with FIDE rating 0, while player 4 gets 1600
    // + 40 = 1640. Later tests rely on these numbers.
    for (int i = 0; i < 6; ++i) {
        int p = appendPlayer(names[i]);
        ASSERT_EQ(p, i);
        PlayerRecord& r = t.players[size_t(p)];
        r.title = static_cast<int8_t>(i % 3);
        r.fideId = 1000000 + i;
        r.initialPoints = static_cast<int16_t>(i % 2);
        r.nationalRating = static_cast<int16_t>(1500 + 50 * i);
        r.fideRating = static_cast<int16_t>(r.title ? 1600 + 10 * i : 0);
        r.birthDate = packDate(10 + i, 1 + i, 80 + i);
        r.nationalId = static_cast<uint16_t>(4000 + i);
        r.nationalIdHigh = static_cast<uint8_t>(i);
        r.sex = static_cast<uint8_t>(1 + i % 2);
        r.club = static_cast<int16_t>(10 + i / 3);
        r.manualTieBreak = static_cast<int8_t>(i);
        r.keizerValue = static_cast<int16_t>(60 - i);
        r.systemScore = static_cast<int16_t>(900 + i);
        r.gamePoints = static_cast<int16_t>(i);
        r.floatLastRound = 1;
        r.colourBalance = -1;
    }
    ASSERT_EQ(appendTeam("Utrecht 1"), 0);
    ASSERT_EQ(appendTeam("Zeist 2"), 1);
    t.teams[1].club2 = 7;
    t.teams[1].club3 = 8;
    // A line-up entry is a player index, the same in every round: team 1 on board 2 gives 1 * 3 +
    // 2 = 5, the last of the six players.
    for (int team = 0; team < 2; ++team)
        for (int b = 0; b < 3; ++b)
            for (int r = 0; r < t.roundCount; ++r) t.lineUp[size_t(lineUpIndex(team, b, r))] = int16_t(team * 3 + b);
    for (int r = 0; r < t.roundCount; ++r) t.roundDates[size_t(r)] = packDate(1 + r, 3, 117);
    // The matrix and encounterGames were emptied by freshState, so they must be created before the
    // loop below writes into them.
    ASSERT_TRUE(createRoundTables());
    for (int r = 0; r < 2; ++r)
        for (int b = 0; b < 3; ++b) {
            // Colours are reversed in the second round: on board 1, player 1 has white against 4
            // in round index 0, and player 4 has white against 1 in round index 1. Each game fills
            // two matrix cells, but encounterGames gets its board number in the row of the white
            // player only.
            int white = r == 0 ? b : 3 + b, black = r == 0 ? 3 + b : b;
            setCell(white, r, black, 1, r == 0 ? 11 : 6);
            setCell(black, r, white, -1, r == 0 ? 1 : 6);
            t.encounterGames[size_t(white) * size_t(t.roundCapacity) + size_t(r)] = int16_t(b + 1);
        }
    t.roundsPaired = 2;
    t.shownRound = 2;
    // The current pairing list repeats the second round, so white is 3 + b and black is b; it has
    // to agree with the matrix cells written above.
    for (int b = 0; b < 3; ++b) t.currentPairings[size_t(b)] = PairingEntry{int16_t(3 + b), int16_t(b), 2};
    t.boardCount = 3;
}

// Goes through the global tournament: afterwards it holds what was read from the bytes, and
// callers inspect it there. The check is an EXPECT because an ASSERT cannot be used in a function
// that returns a value.
std::vector<uint8_t> reencode(const std::vector<uint8_t>& bytes, FileLayout layout) {
    std::string why;
    EXPECT_EQ(loadTournamentImage(bytes.data(), bytes.size(), &why), FileReadStatus::ok) << why;
    return encodeTournament(layout);
}

} // namespace

TEST(TournamentFile, CurrentLayoutReadAndWrittenAgainGivesTheSameBytes) {
    buildRichTournament();
    std::vector<uint8_t> first = encodeTournament(FileLayout::current);
    // 142 bytes of header and six player records of 45 bytes are the least this image can hold;
    // names, teams and rounds come on top.
    ASSERT_GT(first.size(), 142u + 6 * 45);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "3.07");
    std::vector<uint8_t> second = reencode(first, FileLayout::current);
    EXPECT_EQ(firstDifference(first, second), "");

    // From here on the values are those read back by reencode. They follow from the builder's
    // formulas: line-up entry (1, 2, 3) is 1 * 3 + 2 = 5, player 2 met 3 + 2 = 5 in the first
    // round on board number 3, and white on the second board of the shown round is 3 + 1 = 4.
    const Tournament& t = tournament;
    EXPECT_EQ(t.playerCount, 6);
    EXPECT_EQ(t.teamCount, 2);
    EXPECT_EQ(t.shownRound, 2);
    EXPECT_EQ(playerName(4), "Els Visser");
    EXPECT_EQ(teamName(1), "Zeist 2");
    EXPECT_EQ(t.players[3].fideRating, 0);
    EXPECT_EQ(t.players[4].fideRating, 1640);
    EXPECT_EQ(t.lineUp[size_t(lineUpIndex(1, 2, 3))], 5);
    EXPECT_EQ(cell(2, 0).opponent, 5);
    EXPECT_EQ(t.encounterGames[size_t(2) * size_t(t.roundCapacity)], 3);
    EXPECT_EQ(t.boardCount, 3);
    EXPECT_EQ(t.shownPairings[1].white, 4);
    // Reading the current layout leaves nothing to save, in contrast to the older layouts, which
    // set this flag.
    EXPECT_FALSE(t.modified);
}

TEST(TournamentFile, Layout210KeepsEveryFieldThatVersion210Has) {
    buildRichTournament();
    // Version 2.10 has no teams, round dates, special points or team flag: take them out of the
    // picture so that the two tournaments can be compared whole.
    Tournament& t = tournament;
    t.event.pairingSystem = 0;
    t.event.teamTournament = 0;
    t.encounterGames.clear();
    t.teamCount = 0;
    t.teamNamePoolLength = 0;
    std::vector<uint8_t> current = encodeTournament(FileLayout::current);
    std::vector<uint8_t> old = encodeTournament(FileLayout::v210);
    EXPECT_EQ(std::string(old.begin(), old.begin() + 4), "2.10");

    std::string why;
    ASSERT_EQ(loadTournamentImage(old.data(), old.size(), &why), FileReadStatus::ok) << why;
    EXPECT_TRUE(tournament.modified); // an older layout asks to be saved again
    // The builder's formulas give the expected values again, so each field is checked against the
    // player it belongs to.
    for (int i = 0; i < 6; ++i) {
        const PlayerRecord& p = tournament.players[size_t(i)];
        EXPECT_EQ(p.keizerValue, 60 - i);
        EXPECT_EQ(p.nationalIdHigh, i);
        EXPECT_EQ(p.systemScore, 900 + i);
        EXPECT_EQ(p.fideId, 1000000 + i);
        // fideRating is not in that layout: it comes back as the national rating of rated players.
        EXPECT_EQ(p.fideRating, p.title >= 1 ? p.nationalRating : 0);
    }
    EXPECT_EQ(tournament.randomSeed, 321);
    EXPECT_EQ(tournament.swissMethod, 2);
    // In the second round player 1 had black against 4, and both sides carry code 6.
    EXPECT_EQ(cell(1, 1).result, 6);
    EXPECT_EQ(tournament.selection.minAge, 12);
    // Written as 2.10 again, the same bytes.
    EXPECT_EQ(firstDifference(old, encodeTournament(FileLayout::v210)), "");
}

TEST(TournamentFile, HeaderFieldsLieWhereTheLayoutSays) {
    buildRichTournament();
    Tournament& t = tournament;
    // The two bytes differ, so a value written high byte first would come out as 0x3412 and fail.
    t.keizerCountedAbsences = 0x1234;
    t.groupMinPlayers = 0x0567;
    const std::vector<uint8_t> b = encodeTournament(FileLayout::current);
    // Finds a field by name in the layout table and reads two bytes at its offset, low byte first,
    // as a signed number. A name the table lacks is reported as a failure and gives 0, so the
    // remaining fields are still checked.
    auto at = [&b](std::string_view field) {
        for (const FieldLayout& f : tournamentHeaderLayout)
            if (f.name == field) return int(int16_t(b[size_t(f.offset)] | (b[size_t(f.offset) + 1] << 8)));
        ADD_FAILURE() << field;
        return 0;
    };
    EXPECT_EQ(at("playerCount"), t.playerCount);
    EXPECT_EQ(at("swissMethod"), t.swissMethod);
    EXPECT_EQ(at("keizerFromBothEnds"), t.keizerFromBothEnds);
    EXPECT_EQ(at("keizerCountedAbsences"), 0x1234);
    EXPECT_EQ(at("namePoolLength"), t.namePoolLength);
    EXPECT_EQ(at("roundCount"), t.roundCount);
    // cellCount takes four bytes in the header and the lambda reads two, so only its low half is
    // compared.
    EXPECT_EQ(at("cellCount"), t.cellCount & 0xffff);
    EXPECT_EQ(at("groupMinPlayers"), 0x0567);
    EXPECT_EQ(at("randomSeed"), 321);
    EXPECT_EQ(at("teamNamePoolLength"), t.teamNamePoolLength);
    EXPECT_EQ(at("selection") , t.selection.sexFilter);
    // The player records follow the header.
    EXPECT_EQ(b[tournamentHeaderSize + 4], t.players[0].nameLength);
}

TEST(TournamentFile, VersionCheck) {
    // The accepted range runs from 0.01 to 3.07, with 0.00 and 3.08 as the nearest values outside
    // it. The others break the form of digit, point, two digits; a C string ends at its first
    // zero, so "3.0\0" is one digit short.
    struct Case {
        const char* version;
        bool readable;
    } cases[] = {{"3.07", true}, {"0.01", true}, {"2.10", true}, {"3.08", false}, {"0.00", false},
                 {"4.00", false}, {"3,07", false}, {"VAZ!", false}, {"3.0\0", false}, {"2.1x", false}};
    for (const Case& c : cases) EXPECT_EQ(isReadableVersion(c.version), c.readable) << c.version;

    buildRichTournament();
    std::vector<uint8_t> bytes = encodeTournament(FileLayout::current);
    // Only the four version bytes change, so the refusal must be badVersion and cannot come from
    // the contents behind them.
    std::memcpy(bytes.data(), "3.08", 4); // one hundredth too new
    EXPECT_EQ(loadTournamentImage(bytes.data(), bytes.size()), FileReadStatus::badVersion);
    EXPECT_EQ(tournament.playerCount, 6);
}

TEST(TournamentFile, Version143GetsTheDefaultsOfLaterFields) {
    buildRichTournament();
    tournament.event.pairingSystem = 0;
    tournament.event.teamTournament = 0;
    tournament.teamCount = 0;
    std::vector<uint8_t> bytes = encodeTournamentVersion("1.43");
    std::string why;
    ASSERT_EQ(loadTournamentImage(bytes.data(), bytes.size(), &why), FileReadStatus::ok) << why;
    // The tournament in memory still holds the builder's values when the image is read, such as a
    // systemScore of 900 + i and a keizerValue of 60 - i. A field the reader forgot to reset would
    // therefore show. Player 1 is titled: his FIDE rating of 1610 is not in the file and comes
    // back as his national rating, 1550.
    for (int i = 0; i < 6; ++i) {
        const PlayerRecord& p = tournament.players[size_t(i)];
        EXPECT_EQ(p.systemScore, 1000);
        EXPECT_EQ(p.manualTieBreak, 0);
        EXPECT_EQ(p.keizerValue, 0);
        EXPECT_EQ(p.nationalIdHigh, 0);
        EXPECT_EQ(p.fideRating, p.title >= 1 ? p.nationalRating : 0);
        EXPECT_EQ(p.gamePoints, i); // from 1.38 on
    }
    EXPECT_EQ(tournament.teamCount, 0);
    EXPECT_EQ(tournament.event.teamTournament, 0);
    // The builder set this entry to 0, so the 1 can only come from the reader.
    EXPECT_EQ(tournament.specialPoints[6], 1); // new-tournament value
}

// A "1.43" file built byte by byte: its player records already hold the 2-byte American score
// (the 4 reserved bytes of earlier versions are gone), yet every player starts at 1000. Reading
// the field's bytes is what keeps the second player where the file has him.
TEST(TournamentFile, Version143FileByteForByte) {
    freshState();
    // There are no field names in the file, only positions: the order and the width of each write
    // below are the layout under test.
    ByteWriter w;
    w.bytes("1.43", 4);
    w.i16(1890); // writer's date base
    w.i16(2);    // players
    w.i16(0);    // read and ignored before 2.10
    for (int v : {1, 0, 0, 0, 0, 1, 1, 0}) w.i16(int16_t(v)); // numbering .. roundsBetweenMeetings
    // The names stand in one pool without separators; a record finds its own by offset and length.
    // "Ann Aerts" takes bytes 0 to 8, and "Bob Bos" starts at 9 with length 7.
    const std::string names = "Ann AertsBob Bos";
    w.i16(int16_t(names.size()));
    for (int v : {0, 0, 0, 0, 0, 0, 0}) w.i16(int16_t(v)); // roundsPaired .. pairingCapacity
    w.i32(0);                                            // cellCount
    for (int v : {0, 4, 2, 77}) w.i16(int16_t(v));       // club ranking, group sizes, seed
    for (int v : {6, 7, 9, 0, 0}) w.i16(int16_t(v));     // tie-break order
    w.zeros(22 + 4 + 3 + 2 + 12 + 4);                    // selection of 1.41 to 2.03
    // The two score2 values are far from 1000, so a reader that used the stored score instead of
    // the starting value would fail the systemScore check below.
    struct Player {
        int number, offset, length, rating, score, score2;
    } players[] = {{1, 0, 9, 1830, 4, 555}, {2, 9, 7, 1500, 2, 666}};
    // Each record comes to 39 bytes. A reader that took 37, leaving out the last field, would
    // start the second record two bytes early and find 555 where the pairing number 2 belongs.
    for (const Player& p : players) {
        w.i16(int16_t(p.number));
        w.u16(uint16_t(p.offset));
        w.u8(uint8_t(p.length));
        w.bytes("BEL", 3);
        w.u8(1);                   // section
        w.u8(1);                   // title
        w.i32(1234567);            // FIDE number
        w.i16(0);                  // initial points
        w.i16(int16_t(p.rating));  // national rating
        w.u16(0);                  // birth date
        w.u16(4321);               // national number
        w.u8(2);                   // sex
        w.i16(int16_t(p.score));
        w.zeros(6);
        w.i16(12);                 // club
        w.zeros(2);                // floats
        w.i16(int16_t(p.score));   // game points
        w.i16(int16_t(p.score2));  // American score, stored
    }
    w.bytes(names.data(), names.size());
    // Zeros fill the whole block, which also ends the event name after its nine characters.
    std::vector<uint8_t> event(458, 0);
    std::memcpy(event.data(), "Open 1.43", 9);
    w.bytes(event.data(), event.size());
    w.i16(2001); // start year

    std::string why;
    ASSERT_EQ(loadTournamentImage(w.out.data(), w.out.size(), &why), FileReadStatus::ok) << why;
    const Tournament& t = tournament;
    ASSERT_EQ(t.playerCount, 2);
    EXPECT_EQ(playerName(1), "Bob Bos");
    EXPECT_EQ(t.startYear, 2001);
    EXPECT_EQ(t.randomSeed, 77);
    EXPECT_STREQ(t.event.eventName, "Open 1.43");
    for (int i = 0; i < 2; ++i) {
        const PlayerRecord& p = t.players[size_t(i)];
        // Both players have title 1, so the FIDE rating, which this layout lacks, must equal the
        // national rating.
        EXPECT_EQ(p.pairingNumber, players[i].number);
        EXPECT_EQ(p.nationalRating, players[i].rating);
        EXPECT_EQ(p.fideRating, players[i].rating); // titled
        EXPECT_EQ(p.club, 12);
        EXPECT_EQ(p.gamePoints, players[i].score);
        EXPECT_EQ(p.systemScore, 1000);
        EXPECT_EQ(p.manualTieBreak, 0);
        EXPECT_EQ(p.keizerValue, 0);
        EXPECT_EQ(p.nationalIdHigh, 0);
    }
}

TEST(TournamentFile, EveryOlderLayoutReadsBackWhatItHolds) {
    // Version boundaries at which fields or layouts change; each written file must read back
    // with its players, names and round matrix intact.
    const char* versions[] = {"0.01", "1.05", "1.14", "1.16", "1.18", "1.19", "1.22", "1.27", "1.34",
                              "1.37", "1.40", "1.41", "1.44", "2.03", "2.09", "2.14", "2.20", "2.21",
                              "2.23", "2.24", "2.25", "2.27", "2.29", "2.32", "3.01", "3.03"};
    // The tournament has to be built anew for every version, because reading an old image leaves
    // the defaults of that version in memory, and these would go into the next file.
    for (const char* v : versions) {
        buildRichTournament();
        std::vector<uint8_t> bytes = encodeTournamentVersion(v);
        std::string why;
        ASSERT_EQ(loadTournamentImage(bytes.data(), bytes.size(), &why), FileReadStatus::ok) << v << ": " << why;
        EXPECT_EQ(tournament.playerCount, 6) << v;
        EXPECT_EQ(playerName(5), "Frans Mulder") << v;
        // Player 3 was born on packDate(10 + 3, 1 + 3, 80 + 3), and player 1 has sex 1 + 1 % 2 =
        // 2. In the second round player 4 had white against 1.
        EXPECT_EQ(tournament.players[3].birthDate, packDate(13, 4, 83)) << v;
        EXPECT_EQ(tournament.players[1].sex, 2) << v;
        EXPECT_EQ(cell(4, 1).opponent, 1) << v;
        EXPECT_EQ(cell(4, 1).colour, 1) << v;
        EXPECT_EQ(cell(1, 1).result, 6) << v;
        // The pairing list comes from the file or, before 1.34, from the matrix.
        EXPECT_EQ(tournament.boardCount, 3) << v;
        // All versions have the form "d.dd", so comparing them as text gives their order in time.
        if (std::strcmp(v, "1.27") < 0) {
            EXPECT_EQ(tournament.players[2].title, 2) << v;
        }
        // The team table appears in 2.20 and the team flag of the event in 2.21. A 2.20 file
        // therefore reads back with two teams and teamTournament 0.
        bool teams = std::strcmp(v, "2.20") >= 0;
        EXPECT_EQ(tournament.teamCount, teams ? 2 : 0) << v;
        if (std::strcmp(v, "2.23") >= 0) {
            // Team 1 on board 1 is player 1 * 3 + 1 = 4 in every round.
            EXPECT_EQ(tournament.lineUp[size_t(lineUpIndex(1, 1, 2))], 4) << v;
        }
        // The event block of older files is shorter; what it lacks gets the old defaults.
        const EventBlock& e = tournament.event;
        EXPECT_EQ(std::string(fieldText(e.firstPeriodText)),
                  std::strcmp(v, "1.16") < 0 ? "40 moves in 2 hours" : "30 moves in 90 minutes") << v;
        EXPECT_EQ(e.unratedRating, std::strcmp(v, "1.18") < 0 ? 1150 : 1300) << v;
        EXPECT_EQ(e.boardsPerTeam, std::strcmp(v, "1.37") < 0 ? 1 : 3) << v;
        EXPECT_EQ(e.pairingSystem, std::strcmp(v, "1.37") < 0 ? 0 : 1) << v;
        EXPECT_EQ(e.teamTournament, std::strcmp(v, "2.21") < 0 ? 0 : 1) << v;
        if (std::strcmp(v, "1.44") < 0 && std::strcmp(v, "1.22") >= 0) {
            EXPECT_EQ(tournament.tieBreakOrder[4], 10) << v; // a kind was inserted at 8
        }
    }
}

TEST(TournamentFile, DatesWrittenUnderAnotherBaseAreShifted) {
    buildRichTournament(1880);
    tournament.players[0].birthDate = packDate(1, 3, 80); // 1 March 1960 under base 1880
    tournament.players[1].birthDate = packDate(2, 5, 4);  // 2 May 1884: before the new base
    std::vector<uint8_t> bytes = encodeTournament(FileLayout::current);
    // The image carries the base of its writer, so the base may change only after encoding. The
    // reader then moves each year by the difference: 80 under 1880 and 70 under 1890 are both
    // 1960. Year 4 would become -6, which cannot be stored, and the date turns into 0.
    tournament.dateBaseYear = 1890; // the program now runs ten years later
    ASSERT_EQ(loadTournamentImage(bytes.data(), bytes.size()), FileReadStatus::ok);
    EXPECT_EQ(tournament.players[0].birthDate, packDate(1, 3, 70));
    EXPECT_EQ(tournament.players[1].birthDate, 0); // unknown, not 2011
    // Year 117 under base 1880 is 1997, which is 107 under base 1890. Event and round dates shift
    // just as birth dates do.
    EXPECT_EQ(tournament.event.startDate, packDate(1, 3, 107));
    EXPECT_EQ(tournament.roundDates[3], packDate(4, 3, 107));
    // The program keeps its own base; the 1880 from the file must not replace it.
    EXPECT_EQ(tournament.dateBaseYear, 1890);
}

TEST(TournamentFile, DamagedFilesAreRefusedAndTheTournamentStays) {
    buildRichTournament();
    const std::vector<uint8_t> good = encodeTournament(FileLayout::current);
    // The tournament in memory during the refusals is a different one.
    buildRichTournament();
    // Without another name the tournament in memory would equal the one in the file, and a partly
    // loaded image could go unnoticed. The modified flag is set for the same reason: a successful
    // reading of this layout clears it.
    setText(tournament.event.eventName, "Still here");
    tournament.modified = true;
    const std::vector<uint8_t> before = encodeTournament(FileLayout::current);
    // Encodes the whole tournament after each refusal and compares it with the image taken before,
    // which covers everything the file stores. The modified flag is not among the bytes and needs
    // its own check.
    auto refused = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
        std::string why;
        EXPECT_NE(loadTournamentImage(bytes.data(), bytes.size(), &why), FileReadStatus::ok) << what;
        EXPECT_EQ(firstDifference(before, encodeTournament(FileLayout::current)), "") << what;
        EXPECT_TRUE(tournament.modified) << what;
    };

    // Every truncation, so every field boundary.
    for (size_t n = 0; n < good.size(); ++n)
        refused(std::vector<uint8_t>(good.begin(), good.begin() + long(n)), "cut at " + std::to_string(n));

    // Works on a copy of the good image, so each case has exactly one damaged field. The value
    // goes in low byte first; -1 in two bytes becomes FF FF.
    auto patched = [&](size_t at, int value, int bytes = 2) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = uint8_t((unsigned(value) >> (8 * i)) & 0xff);
        return b;
    };
    const size_t players = 142, record = 45;
    // The name pool starts at 142 + 6 * 45 = 412.
    const size_t names = players + 6 * record;
    // "at" counts from the start of the image and "bytes" is the width of the field. The values
    // lie just past a limit or contradict another field: capacity 5 with six players, or name
    // offset 70 where the six names have 65 characters in all. Number 1 written at the start of
    // the second record doubles that of the first.
    struct Case {
        const char* what;
        size_t at;
        int value;
        int bytes;
    } cases[] = {
        {"player count past the table", 8, 1000, 2},
        {"negative player count", 8, -1, 2},
        {"player name pool past its size", 58, 20001, 2},
        {"rounds paired past the capacity", 60, 5, 2},
        {"round count past 200", 68, 201, 2},
        {"player capacity below the players", 64, 5, 2},
        {"cell count that does not match", 74, 12345, 4},
        {"board count past the list", 70, 500, 2},
        {"pairing capacity that does not match", 72, 3, 2},
        {"team count past the table", 86, 1000, 2},
        {"name offset past the pool", players + 2, 70, 2},
        {"name length past the pool", players + 5 * record + 4, 200, 1},
        {"negative pairing number", players + 0, -3, 2},
        {"two players with number 1", players + record, 1, 2},
    };
    for (const Case& c : cases) refused(patched(c.at, c.value, c.bytes), c.what);

    // Values deeper in the file, found from the layout: team records follow the names, the
    // event block the team names.
    size_t teamNames = names + size_t(tournament.namePoolLength);
    // Despite its name, teamNames is where the two team records of 33 bytes begin; the pool with
    // the names comes after them. The pool lengths may be taken from the tournament in memory
    // because it was built with the same names as the good image.
    size_t event = teamNames + 2 * 33 + size_t(tournament.teamNamePoolLength);
    // Nine members in a team event that has three boards to a team.
    refused(patched(teamNames + 11, 9), "more members than boards");
    refused(patched(event + 452, 12), "unknown pairing system");
    size_t lineUp = event + 460;
    // The second line-up entry. Players are numbered 0 to 5 here, so 6 is the first index that
    // names nobody.
    refused(patched(lineUp + 2, 6), "line-up entry past the players");
    // The line-up takes 2 teams * 3 boards * 4 rounds * 2 bytes = 48 bytes, and ten more bytes
    // stand before the first cell, so the matrix begins 58 bytes after lineUp.
    size_t matrix = lineUp + 2 * 3 * 4 * 2 + 2 + 4 * 2;
    refused(patched(matrix, 6), "opponent past the players");
    // The first cell belongs to player 0, so opponent 0 is a valid index and still has to be
    // refused.
    refused(patched(matrix, 0), "a player paired with himself");
    // A cell has four bytes: two for the opponent, one for the colour and one for the result,
    // which is therefore at offset 3 and patched as a single byte.
    refused(patched(matrix + 3, 200, 1), "result code out of range");
    // The matrix holds a full row of roundCapacity cells for each of the six players, including
    // rounds not yet paired; the pairing list follows it.
    size_t pairings = matrix + size_t(6 * tournament.roundCapacity) * 4;
    refused(patched(pairings, 6), "board naming no player");
    // White and black take two bytes each, so the result of the first board is at offset 4.
    refused(patched(pairings + 4, 13), "board result out of range");
    refused(patched(teamNames + 33, 1), "two teams with number 1");
    // Nothing may follow the tournament: a byte after its end, or after the TRF header block.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    refused(longer, "a byte after the end");
    buildRichTournament();
    tournament.trfHeader = "012 Open\r";
    longer = encodeTournament(FileLayout::current);
    longer.insert(longer.end(), {'T', 'R', 'F', 'H', 0, 0});
    // The header block was needed only for encoding. The refusal check compares with "before", so
    // the tournament must again be the one that image was made from, with its name and its
    // modified flag.
    buildRichTournament();
    setText(tournament.event.eventName, "Still here");
    tournament.modified = true;
    refused(longer, "a second TRF header block");
    // The untouched image still reads.
    EXPECT_EQ(loadTournamentImage(good.data(), good.size()), FileReadStatus::ok);
}

TEST(TournamentFile, TheRefusalOfTwoEntrantsWithOneNumberNamesThem) {
    buildRichTournament();
    // Index 4 gets the number that index 1 already has. The message counts entries from one, hence
    // "entries 2 and 5".
    tournament.players[4].pairingNumber = 2;
    const std::vector<uint8_t> bytes = encodeTournament(FileLayout::current);
    std::string why;
    EXPECT_EQ(loadTournamentImage(bytes.data(), bytes.size(), &why), FileReadStatus::damaged);
    EXPECT_EQ(why, "two players have number 2 (entries 2 and 5)");
}

// A date no version of the program writes (a month above 12) reads as unknown, and is told; the
// days the program's own date fields accept (a day the month lacks, a day without a month) stay.
TEST(TournamentFile, ImpossibleDatesReadAsUnknownWithANote) {
    // The dates sit in different places, so each case brings its own setter and getter and one
    // loop serves them all. The getter for the two birth dates joins them with a bitwise or: it
    // gives 0 only when both have become unknown.
    struct Case {
        const char* what;
        std::function<void(Tournament&)> set;
        std::function<PackedDate(const Tournament&)> get;
        const char* note; // "" when the date stays
    } cases[] = {
        {"start date 0xFFFF", [](Tournament& t) { t.event.startDate = 0xFFFF; },
         [](const Tournament& t) { return t.event.startDate; }, "the start date cannot be real; it is now unknown"},
        {"end date in month 13", [](Tournament& t) { t.event.endDate = packDate(5, 13, 117); },
         [](const Tournament& t) { return t.event.endDate; }, "the end date cannot be real; it is now unknown"},
        {"birth dates in month 14",
         [](Tournament& t) { t.players[1].birthDate = t.players[3].birthDate = packDate(1, 14, 80); },
         [](const Tournament& t) { return PackedDate(t.players[1].birthDate | t.players[3].birthDate); },
         "birth dates that cannot be real are now unknown: players 2, 4"},
        {"a round date in month 15", [](Tournament& t) { t.roundDates[2] = packDate(0, 15, 117); },
         [](const Tournament& t) { return t.roundDates[2]; },
         "round dates that cannot be real are now unknown: rounds 3"},
        {"31 April stays", [](Tournament& t) { t.players[0].birthDate = packDate(31, 4, 90); },
         [](const Tournament& t) { return t.players[0].birthDate; }, ""},
        {"a day without a month stays", [](Tournament& t) { t.players[0].birthDate = packDate(1, 0, 90); },
         [](const Tournament& t) { return t.players[0].birthDate; }, ""},
    };
    for (const Case& c : cases) {
        buildRichTournament();
        c.set(tournament);
        // Taken before the loading, which replaces the date in memory.
        const PackedDate written = c.get(tournament);
        const std::vector<uint8_t> bytes = encodeTournament(FileLayout::current);
        std::string why;
        ASSERT_EQ(loadTournamentImage(bytes.data(), bytes.size(), &why), FileReadStatus::ok) << c.what << ": " << why;
        if (*c.note) {
            EXPECT_EQ(c.get(tournament), 0) << c.what;
            // Comparing the whole list demands exactly one note, also where two birth dates were
            // wrong. Players and rounds are counted from one in the text, so indexes 1 and 3
            // appear as 2 and 4.
            EXPECT_EQ(readingNotes, std::vector<std::string>{c.note}) << c.what;
            // This layout normally loads as unmodified; dropping a date makes memory differ from
            // the file, and the flag has to say so.
            EXPECT_TRUE(tournament.modified) << c.what;
        } else {
            EXPECT_EQ(c.get(tournament), written) << c.what;
            // These cases run after ones that left a note, so the list must also have been emptied
            // by the new loading.
            EXPECT_TRUE(readingNotes.empty()) << c.what;
        }
    }
}

TEST(TournamentFile, UnterminatedEventTextsAreCutToTheirField) {
    buildRichTournament();
    // Fills the field to its very last byte, leaving no room for a closing zero. On reading, the
    // last x gives way to that zero, so the text comes back one character shorter than the field.
    std::memset(tournament.event.place, 'x', sizeof tournament.event.place);
    std::vector<uint8_t> bytes = encodeTournament(FileLayout::current);
    ASSERT_EQ(loadTournamentImage(bytes.data(), bytes.size()), FileReadStatus::ok);
    EXPECT_EQ(fieldText(tournament.event.place).size(), sizeof tournament.event.place - 1);
    EXPECT_EQ(tournament.event.place[sizeof tournament.event.place - 1], 0);
}

TEST(TournamentFile, EventsPlayedByTheEnginesRoundTrip) {
    // Covers individual and team events under several pairing systems. With 31 or 9 entrants not
    // everyone can have an opponent in a round, so cells without a game are written and read as
    // well.
    struct Case {
        const char* what;
        int system;
        bool team;
        int entrants, rounds;
    } cases[] = {
        {"Swiss", 0, false, 31, 7},         {"Swiss of teams", 1, true, 8, 5}, {"round robin", 2, false, 9, 9},
        {"American", 4, false, 20, 6},      {"Keizer", 6, false, 24, 8},       {"board round robin", 9, true, 6, 5},
    };
    for (const Case& c : cases) {
        freshState();
        GeneratorOptions o;
        // A fixed seed asks the generator for the same event in every run, so a failure can be
        // repeated.
        o.seed = 3;
        o.entrants = c.entrants;
        o.rounds = c.rounds;
        o.pairingSystem = c.system;
        o.teamTournament = c.team;
        o.boardsPerTeam = 2;
        o.absencePercent = 10;
        o.playLastRound = false; // the last round still open
        generateTournament(o);
        // With no round paired, the matrix would have nothing to compare and the round trip would
        // prove little.
        ASSERT_GT(tournament.roundsPaired, 0) << c.what;
        std::vector<uint8_t> first = encodeTournament(FileLayout::current);
        std::vector<uint8_t> second = reencode(first, FileLayout::current);
        EXPECT_EQ(firstDifference(first, second), "") << c.what;
    }
}

// The team table of an individual tournament holds the club groups its group view built, with
// as many members as a club has players: a file saved while they were shown reads back whole.
TEST(TournamentFile, AnIndividualTournamentSavedWithItsClubGroupsReadsBack) {
    freshState();
    GeneratorOptions o;
    o.seed = 5;
    o.entrants = 30;
    o.rounds = 3;
    o.clubs = 3;
    generateTournament(o);
    // Has to follow the generator, since the groups are made from the players and their clubs, and
    // precede the encoding, which saves the team table as it stands.
    buildClubGroups();
    ASSERT_GT(tournament.teamCount, 0);
    // Makes sure the case is really met: a group larger than boardsPerTeam. In a team event such a
    // count is refused as damage, so the reader has to tell the two kinds of tournament apart.
    ASSERT_GT(tournament.teams[0].memberCount, tournament.event.boardsPerTeam);
    std::vector<uint8_t> first = encodeTournament(FileLayout::current);
    std::vector<uint8_t> second = reencode(first, FileLayout::current);
    EXPECT_EQ(firstDifference(first, second), "");
}
