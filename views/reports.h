#pragma once
// The rating reports of a finished tournament: the Dutch federation's fixed-column text report,
// the Belgian federation's fixed-column text report in French, and FIDE's dBase III table.
// Each builder returns the file's bytes; a report that cannot be written as it should (a date
// the Belgian report needs is incomplete, a value does not fit a field of the FIDE table) is
// refused with a message before anything is written.

#include <cstdint>
#include <string>
#include <vector>

// A finished tournament up to round `lastRound` (1-based): that round is not 0, `roundsPaired`
// has reached it, and when it is the last paired round every player has a result in it.
bool tournamentFinished(int lastRound);

// Whether the Dutch and Belgian reports (and the Belgian form) exist for the event: not in a
// match system ranked by match points.
bool nationalReportsApply();

// The players of the Dutch and Belgian reports. In pairing-number order, every player is
// reported unless absent players are left out and he is absent; the reported ones are numbered
// 1, 2, 3 ... in that order. Nothing of the tournament changes.
struct ReportNumbering {
    std::vector<int> number;   // indexed by player: report number, 0 = not reported
    std::vector<int> reported; // players in report-number order
};
ReportNumbering reportNumbering(bool leaveOutAbsent);
// The numbering of the two report files: absent players are left out when the selection leaves
// them out. (The printed Belgian form has a choice of its own, `belgianFormNumbering`.)
ReportNumbering reportNumbering();

// The Dutch rating report (CR LF lines, code page 1252).
std::string dutchReport();

// Whether the dates the Belgian report writes are complete: the start and end date and every
// round's date that is set have a day and a month. Otherwise a message names the date to
// complete, and false.
bool belgianDatesComplete();

// The Belgian rating report; false (with a message naming the date) when the start date, the end
// date or a round's date lacks its day or month.
bool belgianReport(std::string& out);

// The file name the save dialog proposes for the Belgian report, from the end date and the
// report number of the settings ("B05OPE1a.012"); "" when the end date is incomplete.
std::string belgianReportFileName();

// The games of a player that count for the FIDE report (the table and the printed form): played
// games against rated opponents (`title` at least 1), with their half points and the opponents'
// average `fideRating` (integer division; 0 without games).
struct FideCountedGames {
    int games = 0;
    int halfPoints = 0;
    int averageRating = 0;
};
FideCountedGames fideCountedGames(int player);

// The FIDE rating report as a dBase III table of the players the printed FIDE form lists too
// (`onFideForm`: their games count for a rating), in pairing-number order; false (with a message naming the player) when a
// number does not fit its field.
bool fideReport(std::vector<uint8_t>& out);
