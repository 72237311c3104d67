/*
 * Writes parts of the tournament in memory as JSON, for the commands to put together into their
 * output. The functions read the global tournament, so it must be loaded or imported first. The
 * field functions add to an object the caller has open, while the reference functions write a
 * whole value, null when the index is out of range. pairingsJson and lotsJson first rebuild or
 * sort the lists they print, and so change the shown round or the view.
 */
#include "cli/tournamentjson.h"

#include "cli/values.h"
#include "registration/players.h"
#include "results/ranking.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// The player is an index into t.players, not a pairing number. With 20 players, 0 to 19 give an
// object while -1 and 20 give null, so callers can pass the value of an empty board unchecked.
void entrantRef(JsonWriter& j, int player) {
    const Tournament& t = tournament;
    if (player < 0 || player >= t.playerCount) {
        j.null();
        return;
    }
    j.beginObject()
        .field("number", t.players[size_t(player)].pairingNumber)
        .field("name", std::string(playerName(player)))
        .endObject();
}

// The pairing system is printed both as a name and as its value, so a value without a name still
// shows: 8 gives "unknown" and 8. The country is "nl" for mode 1 and "be" for the rest.
void infoFields(JsonWriter& j) {
    const Tournament& t = tournament;
    const EventBlock& e = t.event;
    j.field("event", std::string(fieldText(e.eventName)))
        .field("place", std::string(fieldText(e.place)))
        .field("system", systemName(e.pairingSystem))
        .field("systemValue", e.pairingSystem)
        .field("teamTournament", e.teamTournament != 0)
        .field("plannedRounds", e.plannedRounds)
        .field("roundCount", t.roundCount)
        .field("roundsPaired", t.roundsPaired)
        .field("players", t.playerCount)
        .field("teams", t.teamCount)
        .field("startDate", dateText(e.startDate))
        .field("endDate", dateText(e.endDate))
        .field("country", t.countryMode == 1 ? "nl" : "be");
}

void playerFields(JsonWriter& j, int i) {
    // The index is not checked here, so the caller must pass a valid one. The federation is read
    // as at most 3 bytes, as the field need not end in a zero when all three are used. A sex other
    // than 1 or 2 prints as an empty text.
    const PlayerRecord& p = tournament.players[size_t(i)];
    j.field("index", i)
        .field("number", p.pairingNumber)
        .field("name", std::string(playerName(i)))
        .field("rating", p.nationalRating)
        .field("fideRating", p.fideRating)
        .field("title", p.title)
        .field("federation", std::string(p.federation, strnlen(p.federation, 3)))
        .field("sex", p.sex == 1   ? "m"
                      : p.sex == 2 ? "f"
                                   : "")
        .field("birthDate", dateText(p.birthDate))
        .field("fideId", p.fideId)
        .field("nationalId", nationalNumberAsTyped(p))
        .field("club", p.club)
        .field("section", p.section)
        .field("absent", p.absent != 0)
        .key("initialPoints")
        .points(p.initialPoints)
        .key("manualTieBreak")
        .points(p.manualTieBreak)
        .key("score")
        .points(p.score);
}

// The shown pairing list of a round (1-based), in board order.
void pairingsJson(JsonWriter& j, int round) {
    Tournament& t = tournament;
    // shownRound counts from 1 while rebuildPairingList and lineUpPlayer count from 0: round 3 is
    // stored as 3 and passed as 2. The rebuild comes before the boards are read, since it prepares
    // the list they are read from.
    t.shownRound = int16_t(round);
    rebuildPairingList(round - 1);
    // In a team tournament each board says whose teams play it: the teams whose line-up of the
    // round holds the two players.
    const bool teams = t.event.teamTournament != 0;
    // Maps a player index to a team index, -1 for no team. Outside team tournaments it stays
    // empty. Building it once saves a search through the line-ups for each board.
    std::vector<int> teamOf(teams ? size_t(t.playerCount) : 0, -1);
    for (int k = 0; k < t.teamCount && teams; ++k)
        for (int b = 0; b < t.teams[size_t(k)].memberCount; ++b) {
            // A line-up place may hold nobody, so the index is checked before it is used to write
            // into the map.
            const int p = lineUpPlayer(k, b, round - 1);
            if (p >= 0 && p < t.playerCount) teamOf[size_t(p)] = k;
        }
    // Also takes the index of an absent opponent: a negative one gives -1, which teamRef prints as
    // null.
    auto team = [&](int p) { return p >= 0 && size_t(p) < teamOf.size() ? teamOf[size_t(p)] : -1; };
    j.field("round", round).key("boards").beginArray();
    // Bounded by both the board count and the list's size, so neither can lead past the entries.
    for (int b = 0; b < t.boardCount && size_t(b) < t.shownPairings.size(); ++b) {
        const PairingEntry& e = t.shownPairings[size_t(b)];
        // Board numbers need not start at 1: with a first board number of 11, the entry at b = 2
        // is board 13.
        j.beginObject().field("board", b + t.firstBoardNumber);
        j.key("white");
        entrantRef(j, e.white);
        j.key("black");
        entrantRef(j, e.black);
        if (teams) {
            j.key("whiteTeam");
            teamRef(j, team(e.white));
            j.key("blackTeam");
            teamRef(j, team(e.black));
        }
        j.field("resultType", e.boardResult).field("result", resultText(e.boardResult)).endObject();
    }
    j.endArray();
}

// Like entrantRef it takes an index, and the -1 of a player without a team ends up as null.
void teamRef(JsonWriter& j, int team) {
    const Tournament& t = tournament;
    if (team < 0 || team >= t.teamCount) {
        j.null();
        return;
    }
    j.beginObject()
        .field("number", t.teams[size_t(team)].pairingNumber)
        .field("name", std::string(teamName(team)))
        .endObject();
}

void teamFields(JsonWriter& j, int team) {
    // The caller must pass a valid index. A kind other than 1 prints as "club", and clubs has
    // three entries even when some are 0, so the position tells which club field it is.
    const TeamRecord& k = tournament.teams[size_t(team)];
    j.field("index", team)
        .field("number", k.pairingNumber)
        .field("name", std::string(teamName(team)))
        .field("kind", k.teamKind == 1 ? "federation" : "club")
        .field("federation", std::string(k.federation, strnlen(k.federation, 3)))
        .key("clubs")
        .beginArray()
        .number(k.club)
        .number(k.club2)
        .number(k.club3)
        .endArray()
        .field("section", k.section)
        .field("absent", k.absent != 0)
        .key("initialPoints")
        .points(k.initialPoints)
        .key("matchPoints")
        .points(k.matchPoints)
        .key("boardPoints")
        .points(k.boardPoints);
}

void sortLotList() {
    // The view settings are in place before the sort and remain set afterwards.
    ViewMode = 122;
    teamView = tournament.event.teamTournament != 0;
    SortEntrants();
}

void lotsJson(JsonWriter& j) {
    sortLotList();
    const bool teams = tournament.event.teamTournament != 0;
    const int count = teams ? tournament.teamCount : tournament.playerCount;
    j.key("lots").beginArray();
    // Stops at the shorter of the two counts, so that rows of the order that were not filled are
    // not read.
    for (int k = 0; k < std::min<int>(count, tournament.orderCount); ++k) {
        const int e = tournament.order[size_t(k)];
        // The order holds team indexes or player indexes depending on teamView, so this test must
        // be the one sortLotList used.
        if (teams)
            teamRef(j, e);
        else
            entrantRef(j, e);
    }
    j.endArray();
}

void pairingOptionsJson(JsonWriter& j) {
    const Tournament& t = tournament;
    // Options compared with 0 are printed as true or false; the others are printed as the stored
    // number.
    j.key("pairing")
        .beginObject()
        .field("swissMethod", t.swissMethod)
        .field("clubAvoidance", t.clubAvoidance)
        .field("ignoreColours", t.ignoreColours != 0)
        .field("alternateColoursOnRematch", t.alternateColoursOnRematch != 0)
        .field("maxMeetings", t.maxMeetings)
        .field("roundsBetweenMeetings", t.roundsBetweenMeetings)
        .field("americanBonus", t.americanBonus)
        .field("americanHandicap", t.americanHandicap != 0)
        .field("keizerFromBothEnds", t.keizerFromBothEnds != 0)
        .field("keizerMaxDistance", t.keizerMaxDistance)
        .field("keizerCountedAbsences", t.keizerCountedAbsences)
        .endObject();
}
