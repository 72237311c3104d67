// Exports of the lists (text or web page) and the rating report files.

#include "cli/command.h"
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

// The lists by name: the view, and the layout of the player lists.
struct ExportView {
    const char* name;
    int view;
    int layout;
};
constexpr ExportView exportViews[] = {
    {"pairings", 90, 0},   {"by-name", 86, 0},      {"players", 112, 0},    {"standings", 113, 0},
    {"tiebreaks", 114, 0}, {"round-table", 113, 1}, {"norms", 123, 0},        {"all-rounds", 114, 0},
};

int separatorOf(const Args& a) {
    if (!a.has("separator")) return settings.layout.exportSeparator;
    const std::string s = a.get("separator");
    if (s == "padded") return separatorPadded;
    if (s == "comma") return separatorComma;
    if (s == "tab") return separatorTab;
    throw Failure{exitUsage, "--separator must be padded, comma or tab"};
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int refusedWithMessage() {
    flushMessages();
    return exitRefused;
}

int cmdExport(Args& a) {
    load(a.positional[0], Access::read);
    const std::string& out = a.positional[1];
    Tournament& t = tournament;
    const std::string name = a.get("view", "standings");
    const ExportView* view = nullptr;
    for (const ExportView& v : exportViews)
        if (name == v.name) view = &v;
    if (!view) {
        std::string names;
        for (const ExportView& v : exportViews) names += std::string(names.empty() ? "" : ", ") + v.name;
        throw Failure{exitUsage, "unknown view '" + name + "' (" + names + ")"};
    }
    settings.layout.exportSeparator = int16_t(separatorOf(a));
    if (a.has("teams")) {
        if (!t.event.teamTournament) throw Failure{exitUsage, "--teams: the tournament has no teams"};
        teamView = true;
    }
    const bool pairings = view->view == 90 || view->view == 86;
    if (pairings) {
        if (t.roundsPaired == 0) throw Failure{exitRefused, "no round has been paired yet"};
        t.shownRound = int16_t(a.number("round", t.roundsPaired, 1, t.roundsPaired));
        teamView = false;
        rebuildPairingList(t.shownRound - 1);
    } else if (a.has("round")) {
        throw Failure{exitUsage, "--round belongs to the pairings and by-name views"};
    }
    // The overview's own checks, as the window makes them: a rated event, at most four rounds left.
    if (view->view == 123 && !normOverviewAllowed()) return refusedWithMessage();
    ViewMode = int16_t(view->view);
    listMode = !pairings;
    standingsLayout = view->layout;

    ExportDocument document;
    const bool header = !a.has("no-header");
    if (std::string(view->name) == "all-rounds")
        ExportStandingsWithAllRounds(document, header);
    else
        ExportList(document, header);
    const bool html = a.has("html");
    const std::string bytes =
        html ? exportHtml(document) : exportText(document, settings.layout.exportSeparator);
    if (out == "-") {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return exitOk;
    }
    writeOutput(out, bytes);
    JsonWriter j;
    j.beginObject().pathField("from", a.positional[0]).pathField("to", out).field("view", view->name);
    j.field("format", html ? "html" : "text").field("bytes", int(bytes.size())).endObject();
    print(j);
    return exitOk;
}

int cmdReport(Args& a) {
    load(a.positional[0], Access::read);
    std::string out = a.positional[1];
    const int chosen = int(a.has("fide")) + int(a.has("dutch")) + int(a.has("belgian"));
    if (chosen != 1) throw Failure{exitUsage, "give one of --fide, --dutch and --belgian"};
    const int command = a.has("fide") ? 76 : a.has("dutch") ? 77 : 78;
    const int kind = command == 76   ? outputFideReport
                     : command == 77 ? outputDutchReport
                                     : outputBelgianReport;
    if (a.has("sender")) settings.senderText = a.text("sender").substr(0, 127);
    settings.belgianReportNumber = int16_t(a.number("number", settings.belgianReportNumber, 0, 32767));
    if (command != 76 && !nationalReportsApply())
        throw Failure{exitRefused,
                      "the Dutch and Belgian reports are not made for a match system ranked by match points"};
    // A refusal is the program's own message, one line.
    if (!ratingReportAllowed(command)) return refusedWithMessage();
    // Into a folder the Belgian report goes under the name the federation expects.
    if (command == 78 && isDirectory(out)) {
        if (!belgianDatesComplete()) return refusedWithMessage();
        out += (out.back() == '/' ? "" : "/") + belgianReportFileName();
    }
    std::string bytes;
    if (!buildTournamentOutput(kind, ExportFormat::text, bytes)) return refusedWithMessage();
    writeOutput(out, bytes);
    JsonWriter j;
    j.beginObject().pathField("from", a.positional[0]).pathField("to", out);
    j.field("report", command == 76 ? "fide" : command == 77 ? "dutch" : "belgian");
    int players = 0;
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

const CommandGroup exportCommands(
    75, {
            {"export",
             "FILE OUT",
             2,
             "export a list as text (padded, comma or tab separated) or as a web page (OUT - = stdout)",
             {{"view", "V",
               "pairings, by-name, players, standings (default), tiebreaks, round-table, norms (the title-norm "
               "overview of a rated event), or all-rounds (the standings with tie-breaks and every round's pairings)"},
              {"round", "R", "pairings and by-name: the round (default the last paired)"},
              {"separator", "S", "padded, comma or tab (default: the settings' choice)"},
              {"teams", nullptr, "the lists of a team tournament show the teams"},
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
              {"number", "N", "the Belgian report's number in its file name (default: the settings', 999)"}},
             "from, to, report (fide, dutch or belgian), players (reported)",
             cmdReport},
        });
