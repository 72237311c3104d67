// Commands of the rounds: pairing, the pairing lists, results, the check of the pairings.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "cli/values.h"
#include "pairing/checker.h"
#include "pairing/pairround.h"
#include "platform/headless/headless.h"
#include "registration/numbering.h"
#include "results/exchange.h"
#include "results/ranking.h"
#include "results/resultdialogs.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "results/trf.h"
#include "shell/mainwindow_commands.h"
#include "shell/mainwindow_state.h"
#include "tournament/random.h"
#include "tournament/tournament.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Reads only, and needs no shown list of its own: pairingsJson gets the round number and writes
// its fields into the object opened here.
int cmdPairings(Args& a) {
    load(a.positional[0], Access::read);
    const Tournament& t = tournament;
    if (t.roundsPaired == 0) throw Failure{exitRefused, "no round has been paired yet"};
    // The test for zero rounds has to come first, because the range 1 to roundsPaired would
    // otherwise be empty.
    int round = int(a.number("round", t.roundsPaired, 1, t.roundsPaired));
    JsonWriter j;
    j.beginObject();
    pairingsJson(j, round);
    j.endObject();
    print(j);
    return exitOk;
}

// What the window asks before round 1 of a round robin, answered as the user would: the
// drawing-of-lots dialog (radio buttons 640 draw the lots, 642 keep the numbers) and the
// question that proposes the number of rounds (text 232).
constexpr int lotsDrawn = 640, lotsKept = 642, questionRoundRobinLength = 232;
// The colour dialog's buttons: white, black or drawn on board 1.
constexpr int ctlWhiteFirst = 420, ctlBlackFirst = 421, ctlDrawColour = 422;

// Serves both pair (80) and repair (81). The questions the program will ask are answered in
// advance, then pairRound runs as it does from the window. The file is saved only if the round was
// really paired, so a refusal leaves it as it was.
int cmdPair(Args& a, int command) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    // A wrong colour is refused in every round and system, even where no colour dialog will be
    // shown.
    const std::string colour = a.get("colour", "");
    if (!colour.empty() && colour != "white" && colour != "black" && colour != "random")
        throw Failure{exitUsage, "--colour must be white, black or random"};
    // The round robins, whose numbers are their lots, draw them before round 1 (also when round 1
    // is paired again).
    const bool firstRound = command == 80 ? t.roundsPaired == 0 : t.roundsPaired == 1;
    // First round means no round paired yet for 80, and exactly one for 81. Repairing round 3 is
    // neither, so no dialog is scripted and the lots and colour options have no effect.
    if (firstRound && !numberedByRating()) {
        std::string lots = a.get("lots", "keep");
        if (lots != "keep" && lots != "shuffle") throw Failure{exitUsage, "--lots must be keep or shuffle"};
        std::string length = a.get("length", "accept");
        if (length != "accept" && length != "decline")
            throw Failure{exitUsage, "--length must be accept or decline"};
        // The question about the length is answered only when pairing anew, and only for pairing
        // systems 2 and 3, the two values whose half is 1.
        if (command == 80 && t.event.pairingSystem / 2 == 1)
            answerMessage(length == "accept" ? answerYes : answerNo, questionRoundRobinLength);
        // The answers are queued here and used when pairRound opens the dialog: first the radio
        // button, then OK.
        expectDialog("SHUFFLEPLAYERS").click(lots == "shuffle" ? lotsDrawn : lotsKept).press(idOk);
    } else if (firstRound) {
        // The colour dialog of round 1: the colour asked for, else white, or what the TRF file the
        // tournament was made of asks for (XXC), which the dialog proposes; random is its draw.
        DialogScript& d = expectDialog("COLORSELDLG");
        // With no --colour and a colour from the TRF file (a value of 0 or more), no button is
        // clicked, so the dialog's own proposal stands. An explicit colour overrides it.
        if (colour == "white" || (colour.empty() && trfFirstBoardColour() < 0)) d.click(ctlWhiteFirst);
        if (colour == "black") d.click(ctlBlackFirst);
        if (colour == "random") d.click(ctlDrawColour);
        d.press(idOk);
    }
    // The dialog scripts and answers have to be complete by now, as the dialogs open inside this
    // call.
    PairRoundStatus status = pairRound(command);
    flushMessages();
    // The messages were flushed just before, so the reason is already shown. The throw comes ahead
    // of save and keeps the unsuccessful state out of the file.
    if (status != PairRoundStatus::paired)
        throw Failure{exitRefused,
                      command == 80 ? "the round was not paired" : "the round was not paired again", true};
    save(path);
    JsonWriter j;
    j.beginObject();
    // roundsPaired is read after the pairing, so for 80 it is the number of the new round and for
    // 81 that of the round paired again.
    pairingsJson(j, t.roundsPaired);
    j.field("fallback", neededFallback(lastPairingFallbacks)).endObject();
    print(j);
    return exitOk;
}

// A board of the pairing list of a round, as the window shows and selects it.
struct BoardPick {
    int round; // 1-based
    int board; // as the list numbers it
    int entry; // 0-based line of the shown list
};

// Shared by result, encounter and swap-colours. Besides finding the board it changes the
// tournament's shown round and rebuilds the pairing list, on which those commands then work. The
// entry it returns fits that list only, until another round is shown.
BoardPick pickBoard(const Args& a) {
    Tournament& t = tournament;
    if (t.roundsPaired == 0) throw Failure{exitRefused, "no round has been paired yet"};
    BoardPick p;
    p.round = int(a.number("round", t.roundsPaired, 1, t.roundsPaired));
    if (!a.has("board")) throw Failure{exitUsage, "--board is required"};
    // The list must be rebuilt before the board number is read, since the count of boards used as
    // its limit belongs to the round shown. The field counts rounds from 1, the call from 0.
    t.shownRound = int16_t(p.round);
    rebuildPairingList(p.round - 1);
    // With first board number 11 and 8 boards, 11 to 18 are accepted, and board 13 is entry 2. An
    // empty list still gets a range of one number, to keep the limits in order.
    p.board = int(
        a.number("board", 1, t.firstBoardNumber, t.firstBoardNumber + std::max<int>(t.boardCount, 1) - 1));
    p.entry = p.board - t.firstBoardNumber;
    // Catches the empty list, where the range above let one number through: the entry is then 0
    // and the count is 0 as well.
    if (p.entry >= t.boardCount)
        throw Failure{exitUsage,
                      "round " + std::to_string(p.round) + " has no board " + std::to_string(p.board)};
    return p;
}

// Writes into an object the caller has opened. It reads the shown list at the time of the call, so
// callers use it after the change to report the new state.
void boardJson(JsonWriter& j, const BoardPick& p) {
    const PairingEntry& e = tournament.shownPairings[size_t(p.entry)];
    j.field("round", p.round).field("board", p.board).key("white");
    entrantRef(j, e.white);
    j.key("black");
    entrantRef(j, e.black);
    j.field("resultType", e.boardResult).field("result", resultText(e.boardResult));
}

// Enters one result through EnterResult, the program's own entry, and saves only when that
// accepted it. Missing options are reported before the board is looked up.
int cmdResult(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    if (t.roundsPaired == 0) throw Failure{exitRefused, "no round has been paired yet"};
    if (!a.has("board")) throw Failure{exitUsage, "--board is required"};
    if (!a.has("type")) throw Failure{exitUsage, "--type is required"};
    // Turns the typed notation into the program's result type before any board is picked, so the
    // shown round stays as it was loaded if the text is wrong.
    int type = resultTypeOf(a.get("type"));
    // The window enters an encounter's game points there (keys, result bar and dialog alike): a
    // bare match result would leave the game points, which rank the entrants, without it.
    if (t.event.pairingSystem % 2 == 1 && !t.event.teamTournament)
        throw Failure{exitRefused, "the systems of matches take the game points of each encounter (see encounter)"};
    const BoardPick p = pickBoard(a);
    // Round and entry both count from 0 here, unlike the round and board numbers in the messages.
    bool entered = EnterResult(p.round - 1, p.entry, type);
    flushMessages();
    if (!entered) {
        // This test only chooses the message. A side below 0 means that there is no opponent,
        // which explains the refusal better than the general text.
        const PairingEntry& e = t.shownPairings[size_t(p.entry)];
        // A bye or an absence has its result from the pairing; the window refuses it silently.
        if (e.white < 0 || e.black < 0)
            throw Failure{exitRefused, "board " + std::to_string(p.board) + " of round " +
                                           std::to_string(p.round) +
                                           " has no game: its result follows from the pairing"};
        throw Failure{exitRefused, "the result was not entered", true};
    }
    save(path);
    JsonWriter j;
    j.beginObject();
    boardJson(j, p);
    j.endObject();
    print(j);
    return exitOk;
}

// The encounter dialog's score fields.
constexpr int ctlWhiteGames = 621, ctlBlackGames = 623;

// Always one decimal: 5 half points give "2.5", 4 give "2.0".
std::string gamePointsText(int halfPoints) {
    char b[16];
    std::snprintf(b, sizeof b, "%.1f", halfPoints / 2.0);
    return b;
}

// Game points typed as the encounter dialog takes them: a decimal number of whole or half
// points, as half points; -1 when not given.
int gamePointsOption(const Args& a, const std::string& name, int boards) {
    // -1 keeps a missing option apart from a score of 0, which is a valid entry.
    if (!a.has(name)) return -1;
    double x = 0;
    // The text is checked against 0 and the number of boards, then read as a decimal. 2.5 becomes
    // 5; halves are exact in binary, so the cast to int cuts nothing off.
    plainDecimal(halfPointsText("--" + name, a.get(name), 0, boards), x);
    return int(x * 2);
}

// Fills in the encounter dialog for the chosen board and lets the program's own dialog code judge
// and store the score. The JSON then repeats the board with the stored game points of both sides.
int cmdEncounter(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    // The exact opposite of the test in cmdResult: each event takes its scores through one of the
    // two commands and is refused by the other.
    if (t.event.pairingSystem % 2 == 0 || t.event.teamTournament)
        throw Failure{exitRefused,
                      "encounter scores are entered in the systems of matches whose entrants are the "
                      "teams (a team tournament takes the board results of its players)"};
    const BoardPick p = pickBoard(a);
    // At least one board, so that the limit of the scores and the rest given to the other side are
    // never below one point.
    const int boards = std::max<int>(t.event.boardsPerTeam, 1);
    const PairingEntry& e = t.shownPairings[size_t(p.entry)];
    // Tested before the dialog is scripted, because an entrant without an opponent has no games to
    // share out.
    if (e.white < 0 || e.black < 0)
        throw Failure{exitRefused, "board " + std::to_string(p.board) + " of round " +
                                       std::to_string(p.round) +
                                       " has no encounter: its result follows from the pairing"};
    // The encounter dialog of the board (double click or Enter in the window): a side left
    // empty takes the rest of the boards, a negative score clears.
    DialogScript& d = expectDialog("TEAMRESULTS");
    // Clearing and entering scores exclude each other. The single negative score is enough to
    // clear, so the black field stays empty.
    if (a.has("clear")) {
        if (a.has("white") || a.has("black")) throw Failure{exitUsage, "--clear takes no scores"};
        d.type(ctlWhiteGames, "-1").type(ctlBlackGames, "");
    } else {
        // Both are in half points, or -1 when the option is missing. Reading them also checks the
        // typed text, so a wrong score stops here and not in the dialog.
        const int white = gamePointsOption(a, "white", boards), black = gamePointsOption(a, "black", boards);
        if (white < 0 && black < 0) throw Failure{exitUsage, "give --white (and --black) or --clear"};
        // When only black is given, white gets the rest. With 4 boards and --black 2.5: 8 - 5 = 3
        // half points, typed as "1.5".
        const int w = white >= 0 ? white : 2 * boards - black;
        // White's score is typed just as the user wrote it if given, else as computed. Black's
        // field is left empty without --black, and the dialog fills in the rest.
        d.type(ctlWhiteGames, a.has("white") ? a.get("white") : gamePointsText(w))
            .type(ctlBlackGames, a.get("black"));
    }
    d.press(idOk);
    listMode = false;
    // The dialog is opened for the selected row, so the selection has to be set first. List mode
    // is off because the row is a line of the pairing list, not of a player list.
    selectedRow = p.entry;
    // Only the return value 1 counts as entered; any other result leads to the refusal, ahead of
    // save.
    const bool entered = openResultDialogForSelectedBoard() == 1;
    if (!entered) refused("the score was not entered");
    save(path);
    // Builds the same round again so that boardJson finds the new result. The entry number stays
    // valid because the round does not change.
    rebuildPairingList(p.round - 1);
    JsonWriter j;
    j.beginObject();
    boardJson(j, p);
    const int16_t* games = nullptr;
    // The table is flat, with roundCapacity cells for each entrant: entrant 3 with a capacity of
    // 20 has round 2 at 3 * 20 + 1 = 61. The size is tested first, so a table that is too short
    // gives null instead of a read past its end.
    if (size_t(e.white) * size_t(t.roundCapacity) + size_t(p.round - 1) < t.encounterGames.size())
        games = &t.encounterGames[size_t(e.white) * size_t(t.roundCapacity) + size_t(p.round - 1)];
    const int16_t* otherGames = nullptr;
    if (size_t(e.black) * size_t(t.roundCapacity) + size_t(p.round - 1) < t.encounterGames.size())
        otherGames = &t.encounterGames[size_t(e.black) * size_t(t.roundCapacity) + size_t(p.round - 1)];
    j.key("whiteGames");
    // A negative value means that no score is stored, as after --clear, and is printed as null. A
    // score of 0 is printed as points.
    if (games && *games >= 0)
        j.points(*games);
    else
        j.null();
    j.key("blackGames");
    if (otherGames && *otherGames >= 0)
        j.points(*otherGames);
    else
        j.null();
    j.endObject();
    print(j);
    return exitOk;
}

// Two pairing numbers, "A,B".
std::pair<int, int> twoNumbers(const Args& a) {
    // Both numbers are required and must differ; the order typed is kept, so the callers' messages
    // can name the right one.
    if (!a.has("numbers")) throw Failure{exitUsage, "--numbers is required"};
    const std::string v = a.get("numbers");
    // One message prepared for every malformed value below.
    const Failure bad{exitUsage, "--numbers takes two numbers, e.g. 3,8"};
    const size_t comma = v.find(',');
    if (comma == std::string::npos) throw bad;
    char* e1 = nullptr;
    char* e2 = nullptr;
    const std::string x = v.substr(0, comma), y = v.substr(comma + 1);
    const long first = std::strtol(x.c_str(), &e1, 10), second = std::strtol(y.c_str(), &e2, 10);
    // Each part must be a whole number of at least 1 with nothing behind it. "3,8,9" fails because
    // the second part stops at its comma, and "3,3" because nothing would be exchanged.
    if (x.empty() || y.empty() || *e1 != 0 || *e2 != 0 || first < 1 || second < 1 || first == second)
        throw bad;
    return {int(first), int(second)};
}

// Works in two ways. Before round 1 it exchanges lot numbers in the sorted list, later it
// exchanges two entrants in the last paired round. Both find the two entrants by number first,
// hand them to ExchangeEntrants and save only on success.
int cmdExchange(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    const auto [first, second] = twoNumbers(a);
    JsonWriter j;
    j.beginObject();
    if (t.roundsPaired == 0) {
        // Before round 1: two lot numbers in the list by number (view 122), teams in a team
        // tournament.
        const bool teams = t.event.teamTournament != 0;
        // Must run before the search, which goes through t.order and passes rows of exactly this
        // order on.
        sortLotList();
        int rows[2] = {-1, -1};
        const int count = teams ? t.teamCount : t.playerCount;
        // Bounded by the length of the order as well as by the number of entrants, so a shorter
        // list is not read past its end.
        for (int r = 0; r < std::min<int>(t.orderCount, count); ++r) {
            const int e = t.order[size_t(r)];
            const int number = teams ? t.teams[size_t(e)].pairingNumber : t.players[size_t(e)].pairingNumber;
            if (number == first) rows[0] = r;
            if (number == second) rows[1] = r;
        }
        // Row 0 belongs to the first number and row 1 to the second, so the message names the
        // number that was not found.
        for (int k = 0; k < 2; ++k)
            if (rows[k] < 0)
                throw Failure{exitUsage, std::string("no ") + (teams ? "team" : "player") +
                                             " has the number " + std::to_string(k == 0 ? first : second)};
        // Takes the two entrants, then their rows in the list. The last argument is -1 here
        // because there is no round yet; the exchange within a round passes its index from 0.
        if (!ExchangeEntrants(t.order[size_t(rows[0])], t.order[size_t(rows[1])], rows[0], rows[1], -1))
            refused("nothing was exchanged");
        save(path);
        lotsJson(j);
        j.endObject();
        print(j);
        return exitOk;
    }
    // Command 82 is there as the window's menu offers it.
    if (!exchangeInRoundAvailable())
        throw Failure{exitRefused,
                      t.event.teamTournament
                          ? "the boards of a team tournament follow the line-ups (see line-up)"
                          : "a round robin is exchanged in its first round only: the later ones follow "
                            "its schedule"};
    // Command 82: exchange mode, refused once a result of the round is in.
    exchangeModeCommand();
    // The command reports nothing back directly; whether it agreed shows in exchangeMode, which
    // stays off when it refuses.
    if (!exchangeMode) refused("the round's pairing cannot be changed any more");
    int picks[2] = {-1, -1};
    for (int b = 0; b < t.boardCount && size_t(b) < t.shownPairings.size(); ++b)
        for (int side = 0; side < 2; ++side) {
            const int p = side == 0 ? t.shownPairings[size_t(b)].white : t.shownPairings[size_t(b)].black;
            // Skips the empty side of a bye and any index outside the players, so that the lookup
            // below stays within the array.
            if (p < 0 || p >= t.playerCount) continue;
            if (t.players[size_t(p)].pairingNumber == first) picks[0] = 2 * b + side;
            if (t.players[size_t(p)].pairingNumber == second) picks[1] = 2 * b + side;
        }
    for (int k = 0; k < 2; ++k)
        if (picks[k] < 0)
            throw Failure{exitRefused, "player " + std::to_string(k == 0 ? first : second) +
                                           " is not in the pairing of round " +
                                           std::to_string(t.roundsPaired)};
    // Undoes the packing of a pick: half of it is the line, an even pick is white and an odd one
    // black.
    auto at = [&](int pick) {
        const PairingEntry& e = t.shownPairings[size_t(pick / 2)];
        return int(pick % 2 == 0 ? e.white : e.black);
    };
    // Two clicks of exchange mode.
    if (!ExchangeEntrants(at(picks[0]), at(picks[1]), picks[0], picks[1], t.roundsPaired - 1))
        refused("nothing was exchanged");
    save(path);
    pairingsJson(j, t.roundsPaired);
    j.endObject();
    print(j);
    return exitOk;
}

// Runs the window's command 83 on one board. The command returns no result, so success is read
// from the board itself before the file is saved.
int cmdSwapColours(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    // Command 83 is there as the window's menu offers it.
    if (t.roundsPaired > 0 && !swapColoursAvailable())
        throw Failure{exitRefused, "the colours of a team tournament's boards follow the teams' colours"};
    // With no round paired the menu test above is skipped, so the refusal comes from here and says
    // that no round has been paired.
    const BoardPick p = pickBoard(a);
    const PairingEntry& e = t.shownPairings[size_t(p.entry)];
    if (e.white < 0 || e.black < 0)
        throw Failure{exitRefused, "board " + std::to_string(p.board) + " of round " +
                                       std::to_string(p.round) +
                                       " has one entrant: there are no colours to swap"};
    // Command 83 on the selected board of the shown round, its question answered by the command.
    listMode = false;
    // The command works on shared window state, so exchange mode is switched off and the row
    // selected before it runs.
    exchangeMode = false;
    selectedRow = p.entry;
    // Copied before the command runs, because e refers to the list entry that the swap changes.
    const int white = e.white;
    // The answer has to be waiting before the command asks its question.
    answerMessage(answerOk, 174);
    swapColoursCommand();
    // The entry is looked up again by its number. If white is still the same entrant, nothing was
    // swapped and the file is not written.
    if (t.shownPairings[size_t(p.entry)].white == white) refused("the colours were not swapped");
    save(path);
    JsonWriter j;
    j.beginObject();
    boardJson(j, p);
    j.endObject();
    print(j);
    return exitOk;
}

// These names are part of the JSON output, so changing one changes what readers of the output see.
// The switch has no default, which lets a compiler warn when a new fault has no name here.
const char* faultName(PairingFault f) {
    switch (f) {
    case PairingFault::repeatedMeeting:
        return "repeatedMeeting";
    case PairingFault::meetingTooSoon:
        return "meetingTooSoon";
    case PairingFault::sameColourRematch:
        return "sameColourRematch";
    case PairingFault::absoluteColours:
        return "absoluteColours";
    case PairingFault::sameClub:
        return "sameClub";
    case PairingFault::acrossSections:
        return "acrossSections";
    case PairingFault::secondBye:
        return "secondBye";
    case PairingFault::pairedTwice:
        return "pairedTwice";
    case PairingFault::leftOut:
        return "leftOut";
    case PairingFault::absentPaired:
        return "absentPaired";
    }
    return "unknown";
}

// Judges each round by itself and lists its violations. The absence marks are changed for the time
// of each check and put back afterwards; nothing is saved.
int cmdCheck(Args& a) {
    load(a.positional[0], Access::read);
    Tournament& t = tournament;
    // With no round paired the range is 1 to 0, so the loop does not run: the list is empty and
    // the command succeeds. With --round both ends are the same.
    int first = 1, last = t.roundsPaired;
    if (a.has("round")) first = last = int(a.number("round", 1, 1, std::max<int>(t.roundsPaired, 1)));
    bool teams = t.event.teamTournament != 0;
    JsonWriter j;
    j.beginObject().key("rounds").beginArray();
    int total = 0;
    for (int r = first; r <= last; ++r) {
        // The file keeps no absences of earlier rounds: a player not paired in a round is the
        // record of his absence there, so he is marked absent while that round is judged.
        auto notPaired = [r](int p) {
            // Both conditions are needed: an entrant without an opponent but with another result
            // was not absent in that round.
            const RoundCell& c = cell(p, r - 1);
            return c.opponent < 0 && c.result == codeForfeitLoss;
        };
        // Copies of the marks, made anew for each round. They are needed because checkPairing
        // takes only the round and finds the marks in the tournament itself.
        std::vector<uint8_t> absent(size_t(t.playerCount)), teamAbsent(size_t(t.teamCount));
        for (int p = 0; p < t.playerCount; ++p) {
            absent[size_t(p)] = t.players[size_t(p)].absent;
            // In a team tournament the players' marks stay as they are, and the teams are marked
            // in the loop below.
            if (!teams) t.players[size_t(p)].absent = uint8_t(notPaired(p));
        }
        for (int k = 0; k < t.teamCount && teams; ++k) {
            // A team sat the round out when none of its boards was paired.
            TeamRecord& team = t.teams[size_t(k)];
            teamAbsent[size_t(k)] = team.absent;
            // The search stops at the first board that was paired; one is enough for the team to
            // count as present.
            bool played = false;
            for (int b = 0; b < team.memberCount && !played; ++b) {
                // The line-up may give no valid player for a board, so the index is tested before
                // the cell is read. Such a board does not count as played.
                int p = lineUpPlayer(k, b, r - 1);
                played = p >= 0 && p < t.playerCount && !notPaired(p);
            }
            team.absent = uint8_t(!played);
        }
        // Has to stand between the marking above and the restoring below. The round is passed
        // counting from 0.
        std::vector<PairingViolation> v = checkPairing(r - 1);
        // Restored within the same pass: otherwise the next round would save the marks made for
        // this one as the originals.
        for (int p = 0; p < t.playerCount; ++p)
            t.players[size_t(p)].absent = absent[size_t(p)];
        for (int k = 0; k < t.teamCount && teams; ++k)
            t.teams[size_t(k)].absent = teamAbsent[size_t(k)];
        j.beginObject().field("round", r).key("violations").beginArray();
        for (const PairingViolation& x : v) {
            // Rounds inside the program count from 0 and below 0 means none. The output counts
            // from 1 with 0 for none, so 2 is printed as 3 and -1 as 0.
            j.beginObject()
                .field("fault", faultName(x.fault))
                .field("entrant", x.entrant)
                .field("other", x.other)
                .field("earlierRound", x.earlierRound >= 0 ? x.earlierRound + 1 : 0)
                .field("text", describeViolation(x))
                .endObject();
        }
        total += int(v.size());
        j.endArray().endObject();
    }
    // At this level violations is the total over the rounds checked, while inside each round the
    // same key holds the list.
    j.endArray().field("violations", total).endObject();
    print(j);
    // The JSON is printed in both cases; only the exit code tells a script whether a fault was
    // found.
    return total == 0 ? exitOk : exitRefused;
}

} // namespace

// pair and repair share one handler, and the small lambdas supply the command number that tells
// them apart. repair offers no --length, as its question is answered only for pair. The handlers
// read positional[0] without a test, so FILE must stay required.
const CommandGroup roundCommands(
    40,
    {
        {"pairings",
         "FILE",
         1,
         "the pairing list of a round",
         {{"round", "R", "round number (1-based); default: the last paired"}},
         "round, boards: [board, white {number, name}, black {number, name} or null, whiteTeam and blackTeam "
         "{number, name} (team tournaments), resultType (0-12), result]",
         cmdPairings},
        {"pair",
         "FILE",
         1,
         "pair the next round",
         {{"colour", "white|black|random",
           "colour of board 1 before round 1 (default white, or what the TRF file the tournament was "
           "made of asks for)"},
          {"lots", "keep|shuffle", "round robins before round 1: keep the numbers as lots or draw them"},
          {"length", "accept|decline",
           "round robins before round 1: take the proposed number of rounds "
           "(default accept)"}},
         "round, boards (as pairings), fallback (the engine had to break a rule)",
         [](Args& a) { return cmdPair(a, 80); }},
        {"repair",
         "FILE",
         1,
         "pair the current round again (before any of its results is entered)",
         {{"colour", "white|black|random", "as for pair"},
          {"lots", "keep|shuffle", "round robins, round 1 paired again: keep the lots or draw them anew"}},
         "as pair",
         [](Args& a) { return cmdPair(a, 81); }},
        {"result",
         "FILE",
         1,
         "enter a board result (the systems of matches of players take encounter scores: see encounter)",
         {{"round", "R", "round (default the last paired)"},
          {"board", "B", "board number (required)"},
          {"type", "T",
           "1-0, =, 0-1, +-, -+, --, 1-1ff, 1-1/2ff, 1/2-1ff, 1/2-1/2ff, clear, or 0-10 (required)"}},
         "round, board, white, black, resultType, result",
         cmdResult},
        {"encounter",
         "FILE",
         1,
         "enter the game points of an encounter in the systems of matches (the encounter dialog)",
         {{"round", "R", "round (default the last paired)"},
          {"board", "B", "board number (required)"},
          {"white", "P", "game points of the white entrant, e.g. 2.5"},
          {"black", "P", "game points of the black entrant (default the rest of the boards)"},
          {"clear", nullptr, "clear the encounter (the last paired round only)"}},
         "round, board, white, black, resultType, result, whiteGames, blackGames (points or null)",
         cmdEncounter},
        {"exchange",
         "FILE",
         1,
         "exchange two entrants: in the pairing of the current round (before any of its results), or two lot "
         "numbers before round 1 (teams in a team tournament)",
         {{"numbers", "A,B", "the pairing numbers of the two (required)"}},
         "the current round as pairings prints it, or lots: [number, name] before round 1",
         cmdExchange},
        {"swap-colours",
         "FILE",
         1,
         "swap the colours of a board",
         {{"round", "R", "round (default the last paired)"}, {"board", "B", "board number (required)"}},
         "round, board, white, black, resultType, result",
         cmdSwapColours},
        {"check",
         "FILE",
         1,
         "check the pairing of every round against the rules (exit 1 on a fault)",
         {{"round", "R", "check only this round"}},
         "rounds: [round, violations: [fault, entrant, other, earlierRound, text]], violations (count)",
         cmdCheck},
    });
