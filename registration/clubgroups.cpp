/*
 * Turns the player list of an individual tournament into group rows in the team table.
 * buildClubGroups empties the table, has SortEntrants order the players under a temporary view,
 * then walks that order once: neighbours with one group name share a row, provided enough of them
 * stand together. The helpers in front settle who has a group at all and who shares one, by club
 * number or by the three federation bytes.
 */
#include "registration/clubgroups.h"

#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int16_t groupingView = 116;

std::string federationCode(const PlayerRecord& p) {
    // The field has no terminating zero when all three bytes are used, so the length stops at 3 or
    // at an earlier zero.
    return std::string(p.federation, strnlen(p.federation, 3));
}

bool hasGroupKey(const PlayerRecord& p, bool byClub) {
    if (byClub) return p.club > 0;
    const std::string code = federationCode(p);
    return code.find_first_not_of(' ') != std::string::npos;
}

bool sameGroup(const PlayerRecord& a, const PlayerRecord& b, bool byClub) {
    return byClub ? a.club == b.club : std::equal(a.federation, a.federation + 3, b.federation);
}

} // namespace

void buildClubGroups() {
    Tournament& t = tournament;
    t.teamCount = 0;
    t.teamNamePoolLength = 0;
    if (t.teams.size() < static_cast<size_t>(maxTeams)) t.teams.resize(maxTeams);
    if (t.teamNamePool.size() < static_cast<size_t>(namePoolSize)) t.teamNamePool.resize(namePoolSize);

    // Both globals are switched for this one sort and put back at once. The walk below counts on
    // the members of a group standing next to each other.
    const int16_t oldView = ViewMode;
    const bool oldTeamView = teamView;
    ViewMode = groupingView;
    teamView = false;
    SortEntrants();
    ViewMode = oldView;
    teamView = oldTeamView;

    const bool byClub = t.clubRankingByClub != 0;
    const int minimum = std::clamp<int>(t.groupMinPlayers, 1, 999);
    const int counted = std::clamp<int>(t.groupCountedPlayers, 2, 999);
    const int listed = std::min<int>(t.playerCount, static_cast<int>(t.order.size()));

    std::map<int, std::string> clubNames;
    // emplace keeps the first entry when a number occurs twice.
    if (byClub)
        for (const ClubEntry& c : readClubs())
            clubNames.emplace(c.number, c.name);
    std::map<std::string, std::string> federationNames;
    if (!byClub)
        for (const CountryEntry& c : readCountries())
            federationNames.emplace(c.code.substr(0, 3), c.name);
    auto groupName = [&](const PlayerRecord& p) {
        if (byClub) {
            auto found = clubNames.find(p.club);
            if (found != clubNames.end() && !found->second.empty()) return found->second;
            char number[16];
            std::snprintf(number, sizeof number, "%d", p.club);
            return std::string(number);
        }
        auto found = federationNames.find(federationCode(p));
        return found != federationNames.end() && !found->second.empty() ? found->second : federationCode(p);
    };

    // Groups go by name, so two numbers under one club name make one group; a club or
    // federation the lists do not name is named by its number or code, never by an empty name
    // that every other unnamed one would share.
    bool groupMade = false;
    std::string lastGroupName;
    for (int pos = 0; pos < listed; ++pos) {
        const int p = t.order[pos];
        if (p < 0 || p >= t.playerCount) continue;
        const PlayerRecord& player = t.players[p];
        if (!hasGroupKey(player, byClub)) continue;
        // Cut to 255 because nameLength is a uint8_t; the cut name is also the one compared.
        const std::string name = groupName(player).substr(0, 255);
        if (groupMade && name == lastGroupName) {
            ++t.teams[t.teamCount - 1].memberCount;
            continue;
        }
        // A new group needs `minimum` players of its own in a row (the list is sorted by group).
        const int last = pos + minimum - 1;
        // With minimum 3 and pos 5 only position 7 is looked at: in a sorted list the same group
        // there means that 5 to 7 all belong to it. A group of two fails at both its players and
        // gets no row.
        if (last >= listed) continue;
        const int q = t.order[last];
        if (q < 0 || q >= t.playerCount || !sameGroup(player, t.players[q], byClub)) continue;
        if (t.teamCount >= maxTeams) break;
        if (t.teamNamePoolLength + static_cast<int>(name.size()) > namePoolSize) break;
        TeamRecord group;
        group.pairingNumber = static_cast<int16_t>(t.teamCount + 1);
        group.nameOffset = static_cast<uint16_t>(t.teamNamePoolLength);
        group.nameLength = static_cast<uint8_t>(name.size());
        std::memcpy(t.teamNamePool.data() + t.teamNamePoolLength, name.data(), name.size());
        t.teamNamePoolLength = static_cast<int16_t>(t.teamNamePoolLength + name.size());
        std::memcpy(group.federation, player.federation, 3);
        group.club = player.club;
        group.memberCount = 1;
        int points = 0;
        // Takes the first `counted` places from pos on, so these are the best scores only as far
        // as the sort puts higher scores first within a group. The same-group test leaves out the
        // neighbours of a group smaller than `counted`.
        for (int k = pos; k < std::min(listed, pos + counted); ++k) {
            const int m = t.order[k];
            if (m >= 0 && m < t.playerCount && sameGroup(player, t.players[m], byClub))
                points += t.players[m].score;
        }
        group.boardPoints = static_cast<int16_t>(points);
        t.teams[t.teamCount] = group;
        ++t.teamCount;
        groupMade = true;
        lastGroupName = name;
    }
}
