// Exports of the lists (text or web page) and the rating report files.

#include "cli/command.h"
#include "cli/listviews.h"
#include "platform/headless/headless.h"
#include "results/reportdialogs.h"
#include "results/ranking.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/export.h"
#include "views/forms.h"
#include "views/output.h"
#include "views/printcommands.h"
#include "views/reports.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

// The report dialogs' fields: the FIDE header's time controls, the sender and the number.
constexpr int ctlFirstPeriod = 500, ctlSecondPeriod = 501, ctlSender = 670, ctlReportNumber = 671;

// Without --separator the choice stored in the settings stands. An unrecognised value throws a
// usage failure instead of falling back to it, and since cmdExport calls this in every case, a bad
// value is refused even together with --html.
int separatorOf(const Args& a) {
    if (!a.has("separator")) return settings.layout.exportSeparator;
    const std::string s = a.get("separator");
    if (s == "padded") return separatorPadded;
    if (s == "comma") return separatorComma;
    if (s == "tab") return separatorTab;
    throw Failure{exitUsage, "--separator must be padded, comma or tab"};
}

// stat follows symbolic links, so a link to a folder counts as one. A path that does not exist, or
// an empty one, makes stat fail and gives false, so the caller then treats it as a file name.
bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Used where the program has put its reason into a message of its own. It returns the exit code
// rather than throwing Failure, which would need a second text.
int refusedWithMessage() {
    flushMessages();
    return exitRefused;
}

// The tournament is opened for reading only. The list is built as a document first and turned into
// text or HTML afterwards, so both formats share one path up to that point.
int cmdExport(Args& a) {
    load(a.positional[0], Access::read);
    const std::string& out = a.positional[1];
    const std::string name = a.get("view", "standings");
    // The standings with every round's pairing list after them (command 74), or one list.
    const bool allRounds = name == "all-rounds";
    // "all-rounds" is not a list view of its own: it borrows the tiebreaks view for its standings,
    // while name keeps the word the user gave for the JSON result.
    const ListView* view = listViewOf(allRounds ? "tiebreaks" : name);
    if (!view)
        throw Failure{exitUsage, "unknown view '" + name + "' (" + listViewNames() + ", all-rounds)"};
    // Written into the settings because exportText below takes the separator from there.
    settings.layout.exportSeparator = int16_t(separatorOf(a));
    // The export calls below get no view argument, so the wanted view has to be made current
    // before they run.
    showListView(*view, a);
    // The object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the list is exported.
    const ScoreColumnsHidden noScore(a);

    ExportDocument document;
    const bool header = !a.has("no-header");
    if (allRounds)
        ExportStandingsWithAllRounds(document, header);
    else
        ExportList(document, header);
    const bool html = a.has("html");
    const std::string bytes =
        html ? exportHtml(document) : exportText(document, settings.layout.exportSeparator);
    // With "-" the list itself is the output, so the function returns before the JSON summary,
    // which would otherwise be mixed into it.
    if (out == "-") {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return exitOk;
    }
    writeOutput(out, bytes);
    JsonWriter j;
    j.beginObject().pathField("from", a.positional[0]).pathField("to", out).field("view", name);
    // The size counts bytes, not characters, so a UTF-8 page with accented names reports more than
    // its visible length.
    j.field("format", html ? "html" : "text").field("bytes", int(bytes.size())).endObject();
    print(j);
    return exitOk;
}

int cmdReport(Args& a) {
    // Each flag adds 0 or 1, so no report chosen gives 0 and two give 2; both are refused.
    const int chosen = int(a.has("fide")) + int(a.has("dutch")) + int(a.has("belgian"));
    if (chosen != 1) throw Failure{exitUsage, "give one of --fide, --dutch and --belgian"};
    const int command = a.has("fide") ? 76 : a.has("dutch") ? 77 : 78;
    const int kind = command == 76   ? outputFideReport
                     : command == 77 ? outputDutchReport
                                     : outputBelgianReport;
    // These option checks come before load, so a wrong combination ends the command before the
    // tournament is opened.
    for (const char* option : {"first-period", "second-period"})
        if (a.has(option) && command != 76) throw Failure{exitUsage, std::string("--") + option + " belongs to --fide"};
    for (const char* option : {"sender", "number"})
        if (a.has(option) && command == 76)
            throw Failure{exitUsage, std::string("--") + option + " belongs to --dutch and --belgian"};
    // The FIDE report's time controls are the tournament's: given, they are kept in its file.
    const bool header = a.has("first-period") || a.has("second-period");
    // Change access is requested only when a time control is given; a plain FIDE report, like the
    // national ones, just reads the file.
    load(a.positional[0], header ? Access::change : Access::read);
    std::string out = a.positional[1];
    if (command != 76 && !nationalReportsApply())
        throw Failure{exitRefused,
                      "the Dutch and Belgian reports are not made for a match system ranked by match points"};
    // A refusal is the program's own message, one line.
    if (!ratingReportAllowed(command)) return refusedWithMessage();
    // The federation's dialog, as the window opens it before the file: the FIDE header's time
    // controls, or the sender line and the number of the Belgian file.
    if (command == 76) {
        // The answers must be queued before askFideReportHeader opens the dialog. A field whose
        // option is missing is not typed into, and OK is pressed last, after the typing.
        DialogScript& d = expectDialog("ELOFIDE");
        if (a.has("first-period")) d.type(ctlFirstPeriod, a.text("first-period"));
        if (a.has("second-period")) d.type(ctlSecondPeriod, a.text("second-period"));
        d.press(idOk);
        askFideReportHeader();
    } else {
        // The Dutch and Belgian reports share this dialog, so --number is accepted with --dutch as
        // well.
        DialogScript& d = expectDialog("ELOHOLLANDDLG");
        if (a.has("sender")) d.type(ctlSender, a.text("sender"));
        if (a.has("number"))
            d.type(ctlReportNumber, std::to_string(a.number("number", 0, 0, maxBelgianReportNumber)));
        d.press(idOk);
        askReportSender();
    }
    // Into a folder the Belgian report goes under the name the federation expects.
    if (command == 78 && isDirectory(out)) {
        // The dates are checked before the file name is asked for. With the folder "out" the path
        // becomes "out/" plus the name; "out/" gets no second slash. Calling back() is fine here
        // because an empty path never passes isDirectory.
        if (!belgianDatesComplete()) return refusedWithMessage();
        out += (out.back() == '/' ? "" : "/") + belgianReportFileName();
    }
    std::string bytes;
    // The report is built completely in memory, so a refusal at this point leaves no half-written
    // output file.
    if (!buildTournamentOutput(kind, ExportFormat::text, bytes)) return refusedWithMessage();
    writeOutput(out, bytes);
    // Saving comes after the report is built and written, so a refusal above returns with the new
    // time controls not yet stored in the tournament's file.
    if (header) save(a.positional[0]);
    JsonWriter j;
    j.beginObject().pathField("from", a.positional[0]).pathField("to", out);
    j.field("report", command == 76 ? "fide" : command == 77 ? "dutch" : "belgian");
    int players = 0;
    // The count follows each report's own selection: the FIDE form is asked player by player,
    // while the national reports take the size of their numbering's reported list.
    if (command == 76) {
        for (int p = 0; p < tournament.playerCount; ++p)
            players += onFideForm(p);
    } else {
        players = int(reportNumbering().reported.size());
    }
    j.field("players", players).endObject();
    print(j);
    return exitOk;
}

} // namespace

// The option names here must match the strings the two functions pass to has, get, text and
// number. A nullptr in place of a value name marks a plain flag. Both commands declare two
// positional arguments, which they index without checking the count themselves.
const CommandGroup exportCommands(
    75, {
            {"export",
             "FILE OUT",
             2,
             "export a list as text (padded, comma or tab separated) or as a web page (OUT - = stdout)",
             {{"view", "V",
               "pairings, by-name, entry (order of entry), alphabetical, players (by number), standings "
               "(default), tiebreaks, round-table, cross-table, forecast (round robins), lots, norms (the "
               "title-norm overview of a rated event), or all-rounds (the standings with tie-breaks and every "
               "round's pairings)"},
              {"round", "R", "pairings and by-name: the round (default the last paired)"},
              {"separator", "S", "padded, comma or tab (default: the settings' choice)"},
              {"teams", nullptr, teamsHelp},
              {"groups", nullptr, groupsHelp},
              {"no-score", nullptr, noScoreHelp},
              {"no-header", nullptr, "leave out the header block (event, place, dates)"},
              {"html", nullptr, "a web page (UTF-8) with one table per list instead of text"}},
             "from, to, view, format (text or html), bytes (nothing when writing to stdout)",
             cmdExport},
            {"report",
             "FILE OUT",
             2,
             "write the rating report of a finished tournament for FIDE (dBase), the Dutch or the Belgian "
             "federation",
             {{"fide", nullptr, "FIDE's dBase III table (a rated event)"},
              {"dutch", nullptr, "the Dutch federation's text report"},
              {"belgian", nullptr,
               "the Belgian federation's text report; OUT may be a folder: the report is "
               "then named as the federation expects (e.g. B05OPE1a.012)"},
              {"sender", "TEXT", "sender line of the Dutch and Belgian reports (default: the settings')"},
              {"number", "N", "the Belgian report's number in its file name, 0-9999 (default: the settings')"},
              {"first-period", "TEXT",
               "the FIDE report's first time control, e.g. \"90 minutes\" (kept in the tournament's file)"},
              {"second-period", "TEXT", "the FIDE report's second time control (kept in the tournament's file)"}},
             "from, to, report (fide, dutch or belgian), players (reported)",
             cmdReport},
        });
