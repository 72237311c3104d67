/*
 * Carries a save, export or rating report from the menu command to bytes on disk. The command
 * functions check the tournament, ask for details and a path through dialogs, and then hand path,
 * kind and format to one writer. That writer has the builder assemble the complete output in
 * memory first, so a report that refuses never touches the target file. The tournament's own
 * layouts branch off to a separate writer. Content comes from the shared tournament and settings,
 * not from parameters.
 */
#include "views/output.h"

#include "platform/choices.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "results/reportdialogs.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/export.h"
#include "views/exporttexts.h"
#include "views/reports.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int textCannotWrite = 14;
constexpr int textOwnFile = 3670; // the cause: the path is the tournament's own file
constexpr int textNotFinished = 118;
constexpr int textNotRated = 159;
constexpr int captionFideReport = 120;
constexpr int captionNationalReport = 121;
constexpr int textFilterIndex = 2, dbaseFilterIndex = 3, anyFilterIndex = 4;

// The cast matters where char is signed: tolower is undefined for negative values, which accented
// letters in a path would give.
std::string lowerCase(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The size test must come first, since the subtraction is unsigned: "a.h" against ".html" would
// give 3 - 5 and wrap to a huge position.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A dot counts only inside the last path component and not as its first character: "/a.b/list" and
// "/lists/.round" have no extension, "/lists/round.3" has one.
bool hasExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

} // namespace

// The format matters for the two list exports only; the reports ignore it. An unknown kind returns
// false just as a refusal does, but shows no message.
bool buildTournamentOutput(int kind, ExportFormat format, std::string& bytes) {
    switch (kind) {
    case outputCurrentList:
    case outputAllRounds: {
        ExportDocument document;
        if (kind == outputCurrentList) ExportList(document, true);
        else ExportStandingsWithAllRounds(document);
        bytes = format == ExportFormat::html ? exportHtml(document)
                                             : exportText(document, settings.layout.exportSeparator);
        return true;
    }
    case outputDutchReport: bytes = dutchReport(); return true;
    case outputBelgianReport: return belgianReport(bytes);
    case outputFideReport: {
        std::vector<uint8_t> table;
        if (!fideReport(table)) return false;
        // The table is binary and may hold zero bytes, so the string serves as a byte buffer and
        // its size, not a terminator, marks the end.
        bytes.assign(table.begin(), table.end());
        return true;
    }
    default: return false;
    }
}

int WriteTournamentOutput(const std::string& path, int kind, ExportFormat format) {
    // The tournament file has its own writer, which tells its failures itself.
    if (kind == outputTournament) return writeTournamentFile(path, FileLayout::current) ? 1 : 0;
    // Both tournament kinds have to return before the own-file check below, which would otherwise
    // refuse an ordinary save.
    if (kind == outputTournament210) return writeTournamentFile(path, FileLayout::v210) ? 1 : 0;
    // Chosen in the save dialog by mistake, the tournament's own file would be replaced by the
    // export; the tournament itself is written by its own commands.
    if (isTournamentsOwnFile(path)) {
        messageBoxWithPath(textCannotWrite, path, " (" + loadText(textOwnFile) + ")", -1, MessageIcon::warning);
        return 0;
    }
    const CursorKind cursor = cursorKind();
    setCursorKind(CursorKind::wait);
    std::string bytes;
    bool built = buildTournamentOutput(kind, format, bytes);
    std::string cause;
    // The short circuit keeps a refused report from writing an empty file over an existing one.
    bool written = built && writeFileSafely(path, std::vector<uint8_t>(bytes.begin(), bytes.end()), &cause);
    // Restored ahead of the early returns, so no failure path leaves the wait cursor behind.
    setCursorKind(cursor);
    if (!built) return 0;
    if (!written) {
        messageBoxWithPath(textCannotWrite, path, cause.empty() ? "" : " (" + cause + ")", -1, MessageIcon::warning);
        return 0;
    }
    return 1;
}

ExportFormat exportFormatOf(const std::string& path, int filterIndex) {
    std::string lower = lowerCase(path);
    // The web filter wins over the name: "list.txt" with filter 5 becomes HTML, and "LIST.HTM"
    // does so under the text filter.
    if (filterIndex == webPageFilterIndex || endsWith(lower, ".htm") || endsWith(lower, ".html"))
        return ExportFormat::html;
    return ExportFormat::text;
}

void exportListCommand(int command) {
    FileChoice choice;
    choice.filter = fileDialogFilterText();
    choice.filterIndex = textFilterIndex;
    choice.directory = currentDirectory;
    if (!chooseSaveFile(choice)) return;
    const ExportFormat format = exportFormatOf(choice.fileName, choice.filterIndex);
    std::string path = choice.fileName;
    // "round3" becomes "round3.htm" or "round3.TXT", while "round.3" stays as typed. The writer's
    // own-file check then sees the completed path.
    if (!hasExtension(path)) path += format == ExportFormat::html ? ".htm" : ".TXT";
    WriteTournamentOutput(path, command == 74 ? outputAllRounds : outputCurrentList, format);
}

bool ratingReportAllowed(int command) {
    const Tournament& t = tournament;
    if (command == 76) {
        if (!t.event.ratedEvent) {
            messageBox(textNotRated, captionFideReport, MessageIcon::information);
            return false;
        }
        if (!tournamentFinished(t.roundCount)) {
            messageBox(textNotFinished, captionFideReport, MessageIcon::information);
            return false;
        }
        // The entrants of a match system of an individual tournament are teams, not players.
        if (t.event.pairingSystem % 2 == 1 && !t.event.teamTournament) {
            messageBox(textFideTeamsOnly, captionFideReport, MessageIcon::information);
            return false;
        }
        return true;
    }
    // Tested before the finished check, so a tournament these reports don't apply to ends silently
    // instead of being told that rounds are missing.
    if (!nationalReportsApply()) return false;
    if (!tournamentFinished(t.roundCount)) {
        messageBox(textNotFinished, captionNationalReport, MessageIcon::information);
        return false;
    }
    return true;
}

void ratingReportCommand(int command) {
    // The range test comes first because ratingReportAllowed treats every number other than 76 as
    // a national report.
    if (command < 76 || command > 78 || !ratingReportAllowed(command)) return;
    // The federation's dialog: the FIDE header's time controls, or the sender and the number of
    // the Belgian file.
    if (command == 76 ? !askFideReportHeader() : !askReportSender()) return;
    FileChoice choice;
    choice.filter = fileDialogFilterText();
    choice.directory = currentDirectory;
    int kind = outputFideReport;
    if (command == 76) {
        choice.filterIndex = dbaseFilterIndex;
        choice.defaultExtension = "DBF";
    } else if (command == 77) {
        choice.filterIndex = textFilterIndex;
        kind = outputDutchReport;
    } else {
        // Incomplete dates end the command here, before the user is asked for a file name.
        if (!belgianDatesComplete()) return;
        choice.filterIndex = anyFilterIndex;
        // Needs askReportSender to have run, as the name is built from the number entered there.
        choice.fileName = belgianReportFileName();
        kind = outputBelgianReport;
    }
    if (!chooseSaveFile(choice)) return;
    WriteTournamentOutput(choice.fileName, kind);
}
