/*
 * Decides whether an entrant is left out by testing the tournament's selection criteria one after
 * another, where the first that fails excludes. isExcluded reads the same index as a team or a
 * player depending on teamView, and skips the personal criteria for teams. It takes ages from
 * SelectionAge and ratings from the ratings module. selectionActive looks at the switches alone,
 * so a new criterion has to be added to both functions.
 */
#include "results/selection.h"

#include <cstring>
#include <string_view>

#include "results/ratings.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

// For a start year of 2024 and a birth year of 2010, rule 0 gives 13 and rule 1 gives 14. Other
// rules compare the dates: a birthday still to come leaves the difference just under 10 * 512, for
// instance, and the division gives 9.
int SelectionAge(const PlayerRecord& player, int ageRule) {
    const Tournament& t = tournament;
    int birthYear = t.dateBaseYear + dateYears(player.birthDate);
    switch (ageRule) {
    case 0: return t.startYear - birthYear - 1;
    case 1: return t.startYear - birthYear;
    default:
        // The packed layout puts the year above the month and the day, so the difference of the
        // packed dates divided by 512 is the number of full years completed.
        return static_cast<uint16_t>(t.event.startDate - player.birthDate) / 512;
    }
}

// Both limits belong to the range.
static bool outside(int value, int low, int high) { return value < low || value > high; }

// The field may fill its whole width without a terminating zero, so the length is bounded by size.
// The view points into the record and must not outlive it.
static std::string_view federationText(const char* field, int size) {
    return std::string_view(field, strnlen(field, size));
}

bool isExcluded(int entrant) {
    const Tournament& t = tournament;
    const Selection& s = t.selection;
    // A team view of an individual tournament has no teams to filter, so nothing is excluded
    // there.
    if (teamView && !t.event.teamTournament) return false;
    bool team = teamView;
    if (entrant < 0 || entrant >= (team ? t.teamCount : t.playerCount)) return true;
    // One of the two pointers is null, so each test below must check team before it uses p or tm.
    const PlayerRecord* p = team ? nullptr : &t.players[entrant];
    const TeamRecord* tm = team ? &t.teams[entrant] : nullptr;

    if (s.sectionFilterOn && (team ? tm->section : p->section) != s.sectionNumber) return true;
    if (!team && s.sexFilter != 0 && p->sex != s.sexFilter) return true;
    if (!team && s.ageFilterOn) {
        // Without a birth date there is no age, and no age lies in a range.
        if (p->birthDate == 0) return true;
        if (outside(SelectionAge(*p, settings.ageRule), s.minAge, s.maxAge)) return true;
    }
    if (s.scoreFilterOn) {
        int system = t.event.pairingSystem;
        int low = s.minScore, high = s.maxScore, value;
        // For systems 4 and 5 the limits are stored doubled: 3000 is compared as 1500 with
        // systemScore. Systems 6 and 7 compare the limits as they stand, and a team counts as 0 in
        // all four.
        if (system / 2 == 2) {
            value = team ? 0 : p->systemScore;
            low /= 2;
            high /= 2;
        } else if (system / 2 == 3) {
            value = team ? 0 : p->systemScore;
        } else if (team) {
            value = t.event.rankByBoardPoints ? tm->boardPoints : tm->matchPoints;
        } else {
            bool games = system % 2 == 1 && t.event.rankByBoardPoints && !t.event.teamTournament;
            value = games ? p->gamePoints : p->score;
        }
        if (outside(value, low, high)) return true;
    }
    if (s.ratingFilterOn) {
        int32_t rating = team ? TeamAverageRating(entrant) : PlayerRating(*p, t.ratingChoice);
        if (outside(rating, s.minRating, s.maxRating)) return true;
    }
    if (s.excludeAbsent && (team ? tm->absent : p->absent) != 0) return true;
    if (s.clubFilterOn && (team ? tm->club : p->club) != s.clubNumber) return true;
    if (s.federationFilterOn) {
        std::string_view own = team ? federationText(tm->federation, 3) : federationText(p->federation, 3);
        if (own != federationText(s.federationCode, 3)) return true;
    }
    // The two switches overlap: a title value of 2 or more is excluded by either, a value of 1 by
    // excludeRated alone.
    if (!team && s.excludeTitled && p->title >= 2) return true;
    if (!team && s.excludeRated && p->title >= 1) return true;
    return false;
}

bool selectionActive() {
    const Selection& s = tournament.selection;
    return s.sexFilter != 0 || s.excludeAbsent || s.ageFilterOn || s.ratingFilterOn || s.excludeRated ||
           s.excludeTitled || s.federationFilterOn || s.clubFilterOn || s.sectionFilterOn || s.scoreFilterOn;
}
