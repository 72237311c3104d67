/*
 * Runs the player dialog, the country dialog and the deletion of players with scripted answers,
 * then checks the tournament, the messages and the files they leave. A test first queues the
 * user's actions with expectDialog or answerMessage, then calls the command, and afterwards reads
 * the shared state: tournament, settings and messageLog. Scripts are used up in the order they
 * were queued, so that order must match the order of the calls. Points and tie-breaks are kept in
 * half units, so 1.5 is stored as 3. Tables of cases mostly reset the tournament for each row.
 */
#include "registration/players.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "registration/numbering.h"
#include "registration/paste.h"
#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "results/ratings.h"
#include "tests/registration/dbf_builder.h"
#include "tests/registration/registration_env.h"
#include "tournament/tournament.h"
#include "tournament/dates.h"

namespace {

using PlayerDialog = RegistrationTest;

std::string federationOf(int p) { return std::string(fieldText(tournament.players[p].federation)); }

// The inspection comes before the typing and so sees the defaults of a new player: section 1, sex
// 1 and federation BEL. The values typed later all differ from these defaults, so a field that was
// not read would show.
TEST_F(PlayerDialog, NewPlayerStoresEveryField) {
    expectDialog("NEWPLAYER")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 235), "1");
            EXPECT_EQ(listSelection(d, 228), 1);
            EXPECT_EQ(getItemText(d, 225).substr(0, 3), "BEL");
        })
        .type(220, "Peeters, Koen")
        .type(230, "12343")
        .type(221, "2100")
        .type(237, "2050")
        .type(229, "14-03-1965")
        .type(233, "4600123")
        .type(234, "1,5")
        .type(236, "2.5")
        .type(235, "2")
        .pick(227, 4)
        .pick(228, 2)
        .type(225, " ned")
        .check(231)
        .press(idOk);
    ASSERT_EQ(newPlayerCommand(), 0);
    ASSERT_EQ(tournament.playerCount, 1);
    const PlayerRecord& p = tournament.players[0];
    EXPECT_EQ(playerName(0), "Peeters, Koen");
    // The last digit typed is the check digit and is not stored: 12343 becomes 1234.
    EXPECT_EQ(p.nationalId, 1234);
    EXPECT_EQ(p.nationalRating, 2100);
    EXPECT_EQ(p.fideRating, 2050);
    EXPECT_EQ(FormatDate(p.birthDate), "14-03-1965");
    EXPECT_EQ(p.fideId, 4600123);
    // A comma serves as well as a point: "1,5" is 3 half points. The same 3 must arrive in the
    // score, as the player has no games yet.
    EXPECT_EQ(p.initialPoints, 3);
    EXPECT_EQ(p.score, 3);
    // 2.5 in half units.
    EXPECT_EQ(p.manualTieBreak, 5);
    EXPECT_EQ(p.section, 2);
    EXPECT_EQ(p.title, 4);
    EXPECT_EQ(p.sex, 2);
    EXPECT_EQ(federationOf(0), "NED");
    EXPECT_EQ(p.absent, 1);
    EXPECT_EQ(p.pairingNumber, 1);
    EXPECT_EQ(p.systemScore, 1000);
    // The typed federation was only a reminder.
    ASSERT_EQ(messageLog().size(), 1u);
    EXPECT_EQ(messageLog()[0].textNumber, 163);
}

// The first and last rows store the same NED, but only the typed one brings the reminder. With
// checking off, even a federation such as ZZZ is taken without a word.
TEST_F(PlayerDialog, ATypedFederationIsWarnedAboutAndStands) {
    const struct {
        const char* typed; // nullptr: the item "NED" chosen from the list
        int checking;
        const char* stored;
        bool warned;
    } rows[] = {
        {"ned", 1, "NED", true},      // in the list, but typed
        {" x y z w", 1, "XYZ", true}, // blanks removed, cut to three
        {"zzz", 0, "ZZZ", false},     // no checks, no reminder
        {"", 1, "", false},
        {nullptr, 1, "NED", false},
    };
    for (const auto& r : rows) {
        resetTournament();
        settings.inputChecking = static_cast<int16_t>(r.checking);
        // Messages are counted from here, so those of earlier rows do not matter.
        const size_t shown = messageLog().size();
        auto& script = expectDialog("NEWPLAYER").type(220, "X");
        if (r.typed) script.type(225, r.typed);
        else script.pick(225, 1);
        script.press(idOk);
        ASSERT_EQ(newPlayerCommand(), 0) << (r.typed ? r.typed : "NED");
        EXPECT_EQ(federationOf(0), r.stored);
        EXPECT_EQ(messageLog().size() - shown, r.warned ? 1u : 0u) << r.stored;
        if (r.warned) {
            EXPECT_EQ(lastMessage().textNumber, 163);
            EXPECT_EQ(lastMessage().captionNumber, 23);
            EXPECT_EQ(lastMessage().icon, MessageIcon::warning);
        }
    }
}

// Names lie end to end in one pool, and each player holds the offset of his own. A longer name in
// the middle must therefore push the later names back and leave the earlier ones where they are.
TEST_F(PlayerDialog, EditShowsTheRecordAndMovesOnlyTheNamesBehind) {
    ASSERT_TRUE(buildTournament("players\n Anna 2000 id=1234 points=1.5 tb=2\n Bert 1900\n Cor 1800\n"));
    // This script is for Bert, the next one for Anna, as in the two runPlayerDialog calls below.
    expectDialog("NEWPLAYER")
        .inspect([](Dialog& d) {
            EXPECT_EQ(d.title, "Edit player");
            EXPECT_EQ(getItemText(d, 220), "Bert");
            EXPECT_EQ(getItemText(d, 221), "1900");
            EXPECT_EQ(getItemText(d, 230), "0");
        })
        .type(220, "Bertrand")
        .press(idOk);
    expectDialog("NEWPLAYER")
        .inspect([](Dialog& d) {
            // The record holds 1234, and the dialog shows it with its check digit added again.
            EXPECT_EQ(getItemText(d, 230), "12343");
            EXPECT_EQ(getItemText(d, 234), " 1.5");
            EXPECT_EQ(getItemText(d, 236), "2.0");
        })
        .press(idOk);
    // The result is 1 for a confirmed edit; a cancelled one gives 0.
    ASSERT_EQ(runPlayerDialog(true, 1), 1);
    ASSERT_EQ(runPlayerDialog(true, 0), 1);
    EXPECT_EQ(playerName(0), "Anna");
    EXPECT_EQ(playerName(1), "Bertrand");
    EXPECT_EQ(playerName(2), "Cor");
    // "Anna" takes 4 characters and "Bertrand" 8, so Cor moves from offset 8 to 12, and the pool
    // grows from 11 to 15.
    EXPECT_EQ(tournament.players[2].nameOffset, 4 + 8);
    EXPECT_EQ(tournament.namePoolLength, 4 + 8 + 3);
    // Confirming unchanged points does not count them twice.
    EXPECT_EQ(tournament.players[0].score, 3);
    EXPECT_EQ(tournament.players[0].nationalId, 1234);
}

// The radio button tells on which scale the rating was typed. Under 224 a 150 is stored as 1800,
// under 223 a 100 as 2040, and 222 keeps the number as it is. A 0 under 223 stays 0, so a player
// without a rating does not gain one by conversion.
TEST_F(PlayerDialog, RatingConversions) {
    const struct {
        int radio;
        const char* typed;
        int stored;
    } rows[] = {{224, "150", 1800}, {223, "100", 2040}, {222, "1750", 1750}, {223, "0", 0}};
    for (const auto& r : rows) {
        resetTournament();
        expectDialog("NEWPLAYER").type(220, r.typed).type(221, r.typed).click(r.radio).press(idOk);
        ASSERT_EQ(newPlayerCommand(), 0) << r.typed;
        EXPECT_EQ(tournament.players[0].nationalRating, r.stored) << r.radio << " " << r.typed;
    }
}

TEST_F(PlayerDialog, FailedChecksKeepTheDialogOpenAndCancelLeavesNothing) {
    // Text 67 goes with values that are too high and 66 with those too low; the caption names the
    // field. The rows with checking 0 show that a value too large for its storage is refused even
    // then: 20000 points would be 40000 half points, beyond a signed 16-bit number.
    const struct {
        int control;
        const char* typed;
        int checking;
        int country;
        int text, caption;
    } rows[] = {
        {230, "12345", 1, 0, 65, 68},     // wrong check digit
        {230, "700000", 0, 0, 65, 68},    // over 16 bits once divided by 10
        {230, "16777216", 0, 1, 65, 68},  // over 24 bits
        {229, "1-1-2020", 1, 0, 67, 84},  // year beyond the date range
        {221, "3001", 1, 0, 67, 85},
        {221, "399", 1, 0, 66, 85},
        {237, "3500", 1, 0, 67, 85},
        {237, "100", 1, 0, 66, 85},
        {221, "40000", 0, 0, 67, 85},     // does not fit 16 bits
        {236, "64", 0, 0, 67, 69},        // 128.5 half units: over 8 bits
        {234, "20000", 0, 0, 67, 73},
        {233, "99999999999", 0, 0, 67, 72},
        {220, "", 0, 0, 3600, 86},        // no name, whatever the checks say
        {220, "  \t ", 1, 0, 3600, 86},
    };
    for (const auto& r : rows) {
        resetTournament();
        settings.inputChecking = static_cast<int16_t>(r.checking);
        tournament.countryMode = static_cast<int16_t>(r.country);
        // The row's value is typed last, so in the rows for control 220 it replaces "Smith". OK
        // has to leave the dialog open, as the script still closes it afterwards.
        expectDialog("NEWPLAYER").type(220, "Smith").type(r.control, r.typed).press(idOk).close(0);
        EXPECT_EQ(newPlayerCommand(), -1) << r.typed;
        ASSERT_FALSE(messageLog().empty()) << r.typed;
        EXPECT_EQ(messageLog().back().textNumber, r.text) << r.typed;
        EXPECT_EQ(messageLog().back().captionNumber, r.caption) << r.typed;
        EXPECT_EQ(messageLog().back().icon, MessageIcon::warning) << r.typed;
        EXPECT_EQ(tournament.playerCount, 0) << r.typed;
        // The refused name must not stay behind in the pool, where it would belong to no player.
        EXPECT_EQ(tournament.namePoolLength, 0) << r.typed;
    }
}

TEST_F(PlayerDialog, CancelAfterAFailedCheckRestoresTheEditedPlayer) {
    ASSERT_TRUE(buildTournament("players\n Anna 2000 points=1\n Bert 1900\n"));
    // A copy of the used part of the pool, to compare after the cancel.
    const std::string before(tournament.namePool.begin(), tournament.namePool.begin() + tournament.namePoolLength);
    // Name and points are valid and only the rating is refused. Cancelling must therefore undo the
    // two good fields as well.
    expectDialog("NEWPLAYER").type(220, "Anna Longer Name").type(234, "3").type(221, "99999").press(idOk).close(0);
    EXPECT_EQ(runPlayerDialog(true, 0), 0);
    EXPECT_EQ(std::string(tournament.namePool.begin(), tournament.namePool.begin() + tournament.namePoolLength), before);
    // Bert's offset is 4 again, so a shift made for the longer name has been taken back.
    EXPECT_EQ(tournament.players[1].nameOffset, 4);
    // One point, in half units.
    EXPECT_EQ(tournament.players[0].score, 2);
    EXPECT_EQ(tournament.players[0].initialPoints, 2);
    EXPECT_EQ(tournament.players[0].nationalRating, 2000);
}

TEST_F(PlayerDialog, SameNameWarnsWithThePlayersNumber) {
    ASSERT_TRUE(buildTournament("players\n Anna 2000\n Bert 1900\n"));
    expectDialog("NEWPLAYER").type(220, "Bert").press(idOk).close(0);
    EXPECT_EQ(newPlayerCommand(), -1);
    EXPECT_EQ(lastMessage().textNumber, 165);
    EXPECT_EQ(lastMessage().captionNumber, 86);
    // The warning names the player who already has the name by his number; Bert is number 2.
    EXPECT_NE(lastMessage().text.find(" 2."), std::string::npos);
    // Another case of a letter is another name.
    expectDialog("NEWPLAYER").type(220, "bert").press(idOk);
    EXPECT_EQ(newPlayerCommand(), 2);
}

TEST_F(PlayerDialog, ProtectedAbsenceCannotBeCleared) {
    ASSERT_TRUE(buildTournament("players\n Anna 2000 absent\n"));
    settings.protectAbsence = 1;
    expectDialog("NEWPLAYER").uncheck(231).press(idOk);
    // The dialog still closes with 1: the protection gives a message and keeps the absence, but
    // does not hold up the rest of the edit.
    EXPECT_EQ(runPlayerDialog(true, 0), 1);
    EXPECT_EQ(lastMessage().textNumber, 107);
    EXPECT_EQ(tournament.players[0].absent, 1);
    settings.protectAbsence = 0;
    expectDialog("NEWPLAYER").uncheck(231).press(idOk);
    EXPECT_EQ(runPlayerDialog(true, 0), 1);
    EXPECT_EQ(tournament.players[0].absent, 0);
}

TEST_F(PlayerDialog, TitleRules) {
    // An untitled player is "rated" exactly when he has a FIDE rating; a titled one without
    // FIDE rating takes his national rating.
    const struct {
        int title;
        const char* fide;
        int storedTitle, storedFide;
    } rows[] = {{0, "2100", 1, 2100}, {1, "0", 0, 0}, {6, "0", 6, 2200}, {6, "2300", 6, 2300}};
    // List item 0 with a FIDE rating of 2100 is stored as title 1, and item 1 with a rating of 0
    // goes back to 0. Title 6 without a FIDE rating takes the 2200 typed as national rating, while
    // a 2300 of its own stands.
    for (const auto& r : rows) {
        resetTournament();
        expectDialog("NEWPLAYER").type(220, "X").type(221, "2200").type(237, r.fide).pick(227, r.title).press(idOk);
        ASSERT_EQ(newPlayerCommand(), 0);
        EXPECT_EQ(tournament.players[0].title, r.storedTitle) << r.title << " " << r.fide;
        EXPECT_EQ(tournament.players[0].fideRating, r.storedFide) << r.title << " " << r.fide;
    }
}

TEST_F(PlayerDialog, LookupFromTheRatingListFillsTheDialog) {
    settings.ratingListLookup = 0;
    // The function gives the whole number with its check digit, not the digit alone, so the result
    // can be typed as it is. The record later holds 1001 again.
    const std::string number = std::to_string(NationalNumberCheckDigit(1001));
    expectDialog("NEWPLAYER")
        .type(230, number)
        .leave()
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 220), "De Smet, Annelies");
            EXPECT_EQ(listSelection(d, 228), 2);
            EXPECT_EQ(getItemText(d, 226).substr(0, 3), "101");
            EXPECT_EQ(getItemText(d, 229), "02-09-1978");
            EXPECT_EQ(getItemText(d, 221), "2035");
            EXPECT_EQ(listSelection(d, 227), 5);
            EXPECT_EQ(getItemText(d, 225).substr(0, 3), "BEL");
        })
        .press(idOk);
    ASSERT_EQ(newPlayerCommand(), 0);
    const PlayerRecord& p = tournament.players[0];
    EXPECT_EQ(p.title, 5); // "MIF" is WIM
    EXPECT_EQ(p.club, 101);
    EXPECT_EQ(p.nationalRating, 2035);
    // The same value as the national rating, in line with the rule for titled players in
    // TitleRules.
    EXPECT_EQ(p.fideRating, 2035);
    EXPECT_EQ(p.nationalId, 1001);

    // The federation list jumps to its first item, whatever it is.
    {
        // The temporary stream is closed at the end of the statement, so the new list is complete
        // on disk before the next dialog reads it.
        std::ofstream(directory / "COUNTRY.DAT", std::ios::binary | std::ios::trunc) << "LUX Luxembourg\r\nBEL Belgium\r\n";
    }
    // The lookup fills in the name of the player already entered. Another name is typed over it,
    // as the same name twice would be refused.
    expectDialog("NEWPLAYER").type(230, number).leave().type(220, "Other").press(idOk);
    ASSERT_EQ(newPlayerCommand(), 1);
    EXPECT_EQ(federationOf(1), "LUX");
    // Mode 2 deletes without a question, so no answer is queued. Index 1 is free again for the
    // next new player.
    ASSERT_EQ(deletePlayerByIndex(1, 2), 1);

    // A wrong check digit is reported as the field is left; in Dutch mode nothing is looked up.
    expectDialog("NEWPLAYER").type(230, "10015").leave().type(220, "Y").type(230, "").press(idOk);
    EXPECT_EQ(newPlayerCommand(), 1);
    // The first message of the whole test, so none of the dialogs confirmed before may have raised
    // one. The federation filled in by the lookup thus brings no reminder, unlike a typed one.
    EXPECT_EQ(messageLog().front().textNumber, 65);
    tournament.countryMode = 1;
    expectDialog("NEWPLAYER")
        .type(230, number)
        .leave()
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 220), ""); })
        .close(0);
    EXPECT_EQ(newPlayerCommand(), -1);
}

TEST_F(PlayerDialog, ALookedUpNameLongerThanTheFieldIsCut) {
    auto fields = standardDbfFields();
    // A width of 300 does not fit one byte, so the table builder spreads it over two: 44 and 1, as
    // 256 + 44 = 300.
    fields[1].length = 300;
    const auto table = buildDbf(fields, {dbfRow("12343", std::string(300, 'A'), "M", "1", "19990101", "1500", "   ")});
    const auto path = directory / "WIDE.DBF";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
    settings.ratingListPath = path.string();
    settings.ratingListLookup = 0;
    // The script never leaves the field by itself, so the lookup must also happen on the way to
    // OK.
    expectDialog("NEWPLAYER").type(230, "12343").press(idOk);
    ASSERT_EQ(newPlayerCommand(), 0);
    // The name is cut to 255 characters, and the capitals after the first letter become small.
    EXPECT_EQ(playerName(0), "A" + std::string(254, 'a'));
    EXPECT_EQ(tournament.namePoolLength, 255);
}

// A leading number is the club, and the text after the blanks is its name. An unknown number is
// appended to the club file with a tab between the two. Text without a number, such as "Toren",
// gives club 0 and adds nothing, as does the number 0 itself.
TEST_F(PlayerDialog, TypedClubsAreReadAndAppended) {
    const struct {
        const char* typed;
        int club;
        const char* appended; // nullptr: the club file stays as it was
    } rows[] = {
        {"1234 Schaakclub Nieuw", 1234, "1234\tSchaakclub Nieuw\r\n"},
        {"12   De Toren", 12, "12\tDe Toren\r\n"},
        {"123 Already listed", 123, nullptr},
        {"0 Nobody", 0, nullptr},
        {"", 0, nullptr},
        {"Toren", 0, nullptr},
    };
    for (const auto& r : rows) {
        resetTournament();
        // Read anew for each row, so the comparison below is about what this row alone adds.
        const std::string before = fileText("CLUBS.DAT");
        expectDialog("NEWPLAYER").type(220, "X").type(226, r.typed).press(idOk);
        ASSERT_EQ(newPlayerCommand(), 0) << r.typed;
        EXPECT_EQ(tournament.players[0].club, r.club) << r.typed;
        EXPECT_EQ(fileText("CLUBS.DAT"), before + (r.appended ? r.appended : "")) << r.typed;
        if (r.appended) {
            EXPECT_FALSE(clubName(r.club).empty()) << r.typed;
        }
    }
    // A club chosen from the list, and its name looked up again.
    resetTournament();
    expectDialog("NEWPLAYER").type(220, "X").pick(226, 2).press(idOk);
    ASSERT_EQ(newPlayerCommand(), 0);
    EXPECT_EQ(tournament.players[0].club, 123);
    EXPECT_EQ(clubName(123), "Schaakclub Torenvalk Gent");
    EXPECT_EQ(clubName(0), "");
    EXPECT_EQ(countryName(tournament.players[0]), "Belgium");
    // The Dutch mode lists its own clubs.
    tournament.countryMode = 1;
    // Which list is searched depends on the country mode: 1001 has a name here, while 123, known a
    // moment ago, has none.
    EXPECT_EQ(clubName(1001), "Schaakvereniging De Witte Dame Utrecht");
    EXPECT_EQ(clubName(123), "");
}

TEST_F(PlayerDialog, NewPlayersAreNumberedByRating) {
    for (const char* rating : {"1800", "2000", "1900", "2100"}) {
        expectDialog("NEWPLAYER").type(220, std::string("P") + rating).type(221, rating).press(idOk);
        ASSERT_GE(newPlayerCommand(), 0);
    }
    // In order of entry: 1800 is fourth, 2000 second, 1900 third and 2100 first. The records
    // themselves stay where they are, and only the pairing numbers change.
    const int expected[] = {4, 2, 3, 1};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(tournament.players[p].pairingNumber, expected[p]) << p;

    // Round robins keep the number of entry.
    resetTournament();
    tournament.event.pairingSystem = 2;
    for (const char* rating : {"1800", "2000"}) {
        expectDialog("NEWPLAYER").type(220, std::string("P") + rating).type(221, rating).press(idOk);
        ASSERT_GE(newPlayerCommand(), 0);
    }
    EXPECT_EQ(tournament.players[1].pairingNumber, 2);
}

TEST_F(PlayerDialog, RenumberingFollowsTheNumberingOrder) {
    const char* fixture =
        "players\n Delta 1500 born=1-1-1990\n Alpha 1500 born=1-1-1970\n Top 2000\n Charlie 1500 born=1-1-2000\n";
    // Top leads in all rows because the rating comes first; the order decides among the three
    // players with 1500. Orders 0 and 5 give them by alphabet here, 2 the youngest first, and 3
    // and 4 as they were entered.
    const struct {
        int order;
        const char* names; // by pairing number
    } rows[] = {{0, "Top Alpha Charlie Delta"}, {2, "Top Charlie Delta Alpha"}, {3, "Top Delta Alpha Charlie"},
                {4, "Top Delta Alpha Charlie"}, {5, "Top Alpha Charlie Delta"}};
    for (const auto& r : rows) {
        ASSERT_TRUE(buildTournament(fixture));
        tournament.numberingOrder = static_cast<int16_t>(r.order);
        renumberAll();
        std::string names;
        // The names are gathered by searching for each number in turn, so a missing or doubled
        // number would change the text as well.
        for (int n = 1; n <= tournament.playerCount; ++n) {
            for (int p = 0; p < tournament.playerCount; ++p) {
                if (tournament.players[p].pairingNumber == n) names += (names.empty() ? "" : " ") + std::string(playerName(p));
            }
        }
        EXPECT_EQ(names, r.names) << r.order;
    }
    // Random order: still one number each, the strongest first.
    ASSERT_TRUE(buildTournament(fixture));
    tournament.numberingOrder = 1;
    renumberAll();
    int seen = 0;
    // One bit per number: 1 to 4 give 11110. A doubled number would leave a gap, and a 0 would set
    // the lowest bit.
    for (int p = 0; p < 4; ++p) seen |= 1 << tournament.players[p].pairingNumber;
    EXPECT_EQ(seen, 0b11110);
    EXPECT_EQ(tournament.players[2].pairingNumber, 1);
}

TEST_F(PlayerDialog, NoPlayerBeyondTheTableOrTheMatrix) {
    // Only the count is raised, without any records behind it. No dialog is queued either, so the
    // refusal has to come before one opens.
    tournament.playerCount = maxPlayers;
    EXPECT_EQ(newPlayerCommand(), -1);
    EXPECT_EQ(lastMessage().textNumber, 5);
    EXPECT_EQ(tournament.playerCount, maxPlayers);

    // With 20 rounds the grown matrix holds 16381 / 20 = 819 players.
    ASSERT_TRUE(buildTournament("tournament rounds=20\nplayers\n A\n B\nround 1: 1-2 1-0\n"));
    while (tournament.playerCount < 819) ASSERT_GE(appendPlayer("P" + std::to_string(tournament.playerCount)), 0);
    const size_t shown = messageLog().size();
    EXPECT_EQ(newPlayerCommand(), -1);
    ASSERT_EQ(messageLog().size(), shown + 1);
    EXPECT_EQ(lastMessage().textNumber, 5);
    SortEntrants();
    // Pasting keeps to the same limit: the text is well formed, but there is no room for another
    // player.
    EXPECT_EQ(pastePlayers(copyPlayers({0})), -1);
    EXPECT_EQ(tournament.playerCount, 819);
}

TEST_F(PlayerDialog, ANewPlayerAfterThreeRoundsIsUnpairedInThem) {
    ASSERT_TRUE(buildTournament("tournament system=1\nplayers\n A 2000\n B 1900\n"
                                "round 1: 1-2 1-0\nround 2: 2-1 =\nround 3: 1-2 0-1\n"));
    expectDialog("NEWPLAYER").type(220, "Late").type(221, "1500").press(idOk);
    ASSERT_EQ(newPlayerCommand(), 2);
    for (int r = 0; r < 3; ++r) {
        // The late player has number 3, being the lowest rated, and is listed as absent in the
        // rounds played before he came.
        EXPECT_EQ(describeRound(r).find("3 absent") != std::string::npos, true) << describeRound(r);
        // The table has one row of roundCapacity cells per player; this is the row of player index
        // 2.
        EXPECT_EQ(tournament.encounterGames[2 * tournament.roundCapacity + r], 0);
    }
    EXPECT_EQ(tournament.players[2].pairingNumber, 3);
}

// Initial points go into one of three totals. System 4 drops the half of 1.5, keeps 2 half points
// and adds one whole point to the base of 1000, giving 1001. System 1 puts them in the game points
// when ranking by board points is on, otherwise in the score. System 0 uses the score even with
// that setting on.
TEST_F(PlayerDialog, InitialPointsGoToTheScoreOfTheSystem) {
    const struct {
        int system, byGamePoints;
        const char* typed;
        int initial, score, gamePoints, systemScore;
    } rows[] = {
        {0, 1, "1.5", 3, 3, 0, 1000},
        {4, 1, "1.5", 2, 0, 0, 1001}, // American: whole points only
        {1, 1, "2", 4, 0, 4, 1000},
        {1, 0, "2", 4, 4, 0, 1000},
        {0, 1, "-0.5", -1, -1, 0, 1000},
    };
    for (const auto& r : rows) {
        resetTournament();
        tournament.event.pairingSystem = static_cast<int16_t>(r.system);
        tournament.event.rankByBoardPoints = static_cast<int16_t>(r.byGamePoints);
        expectDialog("NEWPLAYER").type(220, "X").type(234, r.typed).press(idOk);
        ASSERT_EQ(newPlayerCommand(), 0);
        const PlayerRecord& p = tournament.players[0];
        EXPECT_EQ(p.initialPoints, r.initial) << r.system << " " << r.typed;
        EXPECT_EQ(p.score, r.score) << r.system << " " << r.typed;
        EXPECT_EQ(p.gamePoints, r.gamePoints) << r.system << " " << r.typed;
        EXPECT_EQ(p.systemScore, r.systemScore) << r.system << " " << r.typed;
    }
}

TEST_F(PlayerDialog, CountryDialog) {
    settingsChanged = false;
    // Closing the dialog must drop the choice already clicked.
    expectDialog("SETCOUNTRY").inspect([](Dialog& d) { EXPECT_EQ(isItemChecked(d, 680), 1); }).click(681).close(0);
    EXPECT_EQ(runSetCountryDialog(), 0);
    EXPECT_EQ(tournament.countryMode, 0);
    expectDialog("SETCOUNTRY").click(681).press(idOk);
    EXPECT_EQ(runSetCountryDialog(), 1);
    EXPECT_EQ(tournament.countryMode, 1);
    EXPECT_TRUE(settingsChanged);
    settingsChanged = false;
    expectDialog("SETCOUNTRY").press(idOk);
    EXPECT_EQ(runSetCountryDialog(), 1);
    // Confirming without a change returns 1 like any OK, but does not mark the settings as
    // changed.
    EXPECT_FALSE(settingsChanged);
    // A new player now belongs to the Dutch federation.
    expectDialog("NEWPLAYER").type(220, "X").type(230, "1234567").press(idOk);
    ASSERT_EQ(newPlayerCommand(), 0);
    EXPECT_EQ(federationOf(0), "NED");
    // The number has no check digit to drop in this mode and is split over two fields: 1234567 is
    // 18 x 65536 + 54919. The OR puts them together again, which needs the low part to read as
    // 54919 and not as a negative number.
    EXPECT_EQ(tournament.players[0].nationalId | (tournament.players[0].nationalIdHigh << 16), 1234567);
}

using Deleting = RegistrationTest;

// A game keeps a player in the tournament; a bye or an absence does not. Deleting someone moves
// the later players down by one, so pairings, numbers and names must all follow.
TEST_F(Deleting, OnlyPlayersWithoutGames) {
    ASSERT_TRUE(buildTournament("players\n A 2000\n B 1900\n C 1800\n D 1700\n E 1600\n F 1500\n"
                                "round 1: 1-2 1-0, 4-5 =, 3 bye, 6 absent\n"));
    EXPECT_EQ(deletePlayerByIndex(0, 2), 0);
    EXPECT_EQ(lastMessage().textNumber, 8);
    EXPECT_EQ(lastMessage().captionNumber, 9);

    // The bye leaves the current pairing list with him; nobody else's entry changes player.
    EXPECT_EQ(deletePlayerByIndex(2, 2), 1);
    EXPECT_EQ(tournament.playerCount, 5);
    // After C has gone, D, E and F are numbers 3, 4 and 5, so the draw 4-5 now reads 3-4.
    EXPECT_EQ(describeRound(0), "1-2 1-0, 3-4 =, 5 absent");
    for (int b = 0; b < tournament.boardCount; ++b) {
        const PairingEntry& e = tournament.currentPairings[b];
        // A bye has no opponent and would show as -1 here.
        EXPECT_NE(e.black, -1) << b;
        EXPECT_LT(e.white, tournament.playerCount);
    }
    EXPECT_EQ(playerName(2), "D");
    EXPECT_EQ(playerName(4), "F");
    EXPECT_EQ(tournament.players[4].pairingNumber, 5);

    // The unpaired player goes too.
    EXPECT_EQ(deletePlayerByIndex(4, 2), 1);
    EXPECT_EQ(describeRound(0), "1-2 1-0, 3-4 =");
    // The single letters A, B, D and E are left.
    EXPECT_EQ(tournament.namePoolLength, 4);
}

TEST_F(Deleting, QuestionsAndTheirAnswers) {
    ASSERT_TRUE(buildTournament("players\n A 2000\n B 1900\n C 1800\n"));
    SortEntrants();
    // This path asks with message 7, while mode 1 further down opens the CONFIRMDELETE dialog.
    answerMessage(answerNo, 7);
    EXPECT_EQ(deletePlayerCommand(0), 0);
    answerMessage(answerYes, 7);
    EXPECT_EQ(deletePlayer(0, 0), 1);
    EXPECT_EQ(tournament.playerCount, 2);

    // The rows build on each other without a reset, so count is a running total. Button 652 keeps
    // the player and gives 0, and 2 gives -1. Both 651 and 650 delete but return different values,
    // which lets a caller tell them apart.
    const struct {
        int button, result, count;
    } rows[] = {{652, 0, 2}, {2, -1, 2}, {651, 2, 1}, {650, 1, 0}};
    for (const auto& r : rows) {
        expectDialog("CONFIRMDELETE").inspect([](Dialog& d) { EXPECT_FALSE(getItemText(d, 653).empty()); }).press(r.button);
        EXPECT_EQ(deletePlayerByIndex(0, 1), r.result) << r.button;
        EXPECT_EQ(tournament.playerCount, r.count) << r.button;
    }
}

TEST_F(Deleting, PlayersInALineUpStay) {
    ASSERT_TRUE(buildTournament("tournament system=1 team=1\nplayers\n A\n B\n C\n D\n E\nteams\n T1 1 2\n T2 4 5\n"));
    // B is in the line-up of T1, so he is refused although no round has been played.
    EXPECT_EQ(deletePlayerByIndex(1, 2), 0);
    EXPECT_EQ(lastMessage().textNumber, 234);
    // Removing the one outside every line-up keeps the line-ups on the same players.
    EXPECT_EQ(deletePlayerByIndex(2, 2), 1);
    EXPECT_EQ(playerName(lineUpPlayer(1, 0, 0)), "D");
    EXPECT_EQ(playerName(lineUpPlayer(1, 1, 0)), "E");
    EXPECT_EQ(lineUpPlayer(0, 2, 0), -1);
    // In team view the rows are not players, so both commands do nothing and return 0.
    teamView = true;
    EXPECT_EQ(deletePlayerCommand(0), 0);
    EXPECT_EQ(editPlayerCommand(0), 0);
}

TEST_F(Deleting, AbsenceSwitch) {
    ASSERT_TRUE(buildTournament("players\n A 2000\n"));
    // The list of rows is filled by hand with the one player. Row 1 is then past its end, and the
    // last call must refuse it.
    tournament.order[0] = 0;
    tournament.orderCount = 1;
    EXPECT_TRUE(toggleAbsentCommand(0));
    EXPECT_EQ(tournament.players[0].absent, 1);
    EXPECT_TRUE(toggleAbsentCommand(0));
    EXPECT_EQ(tournament.players[0].absent, 0);
    EXPECT_FALSE(toggleAbsentCommand(1));
}

} // namespace
