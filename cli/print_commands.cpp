// Printing to a PDF file, and the title norms.

#include "cli/command.h"
#include "cli/listviews.h"
#include "platform/headless/headless.h"
#include "platform/pdf.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "results/norms.h"
#include "results/reportdialogs.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/forms.h"
#include "views/printcommands.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The fields of the Belgian form's dialog and of the FIDE header's.
constexpr int ctlLeaveOutAbsent = 700, ctlFirstRound = 701, ctlLastRound = 702, ctlGroup = 703, ctlRemark = 704,
              ctlFirstPeriod = 500, ctlSecondPeriod = 501;

// The forms the command line prints page by page (PrintPages); the lists are printed as the
// window shows them (cli/listviews.h).
struct PrintedForm {
    // The text --view must match exactly; refusals print it too, as in "the score-cards is not
    // made for this event".
    const char* name;
    // Handed to printCheck and printPagesOn. cmdPrint also tests it for 128, 131 and 133, which
    // need extra steps before printing.
    int command;
    bool ofPlayer; // needs --player
};

// The order here is the order in the --view error message. cmdPrint looks a name up among the
// lists first, so a form that shared its name with a list could not be reached.
const PrintedForm printedForms[] = {
    {"all-pairings", 128, false},      {"result-sheets", 129, false},     {"score-cards", 130, false},
    {"fide-form", 133, false},         {"belgian-form", 131, false},      {"result-form", 132, true},
    {"title-certificate", 134, true},  {"rating-certificate", 135, true},
};

// The separator goes in front of each name but the first, so the text has no comma at either end
// and can be joined to listViewNames().
std::string formNames() {
    std::string names;
    for (const PrintedForm& f : printedForms)
        names += std::string(names.empty() ? "" : ", ") + f.name;
    return names;
}

// The pointer leads into the constant table and stays valid; nullptr means that no form has this
// name.
const PrintedForm* formOf(const std::string& name) {
    for (const PrintedForm& f : printedForms)
        if (name == f.name) return &f;
    return nullptr;
}

// Takes the full name or the two-letter code. The module is stored first because the two calls
// after it take no argument and work from the settings. Here the choice changes only the settings
// in memory.
void useLanguage(const std::string& name) {
    const char* module = name == "english" || name == "en" ? englishModule
                         : name == "dutch" || name == "nl"  ? dutchModule
                         : name == "french" || name == "fr" ? frenchModule
                                                            : nullptr;
    // Thrown before anything is assigned, so an unknown name leaves the current language in place.
    if (!module) throw Failure{exitUsage, "--language must be english, dutch or french"};
    settings.languageModule = module;
    useSettingsLanguage();
    loadResultLabels();
}

// Without --pages only the copies are set and the range fields keep the defaults of PrintSetup.
// "2-3" gives from 2 and to 3; a single "2" gives 2 for both.
void pageRange(const Args& a, PrintSetup& setup) {
    setup.copies = static_cast<int>(a.number("copies", 1, 1, 99));
    if (!a.has("pages")) return;
    const std::string s = a.get("pages");
    char* end = nullptr;
    const long from = std::strtol(s.c_str(), &end, 10);
    long to = from;
    // Parsing goes on behind the dash, and end moves to where the second number stops. For "2-" no
    // digit follows, so to becomes 0 and fails the test to < from.
    if (end && *end == '-') to = std::strtol(end + 1, &end, 10);
    // Refuses empty text, anything left over behind the numbers ("2x"), a start below 1 (text
    // without digits reads as 0) and a reversed range such as "3-2".
    if (s.empty() || !end || *end != 0 || from < 1 || to < from)
        throw Failure{exitUsage, "--pages must be a page or a range of pages, e.g. 2 or 2-3"};
    setup.pageRange = true;
    setup.fromPage = static_cast<int>(from);
    setup.toPage = static_cast<int>(to);
}

// The row of the player with pairing number n in the list by number.
int selectPlayer(const Args& a) {
    // The result is an index into t.order as this call sorts it, not a player index. It holds only
    // until the order changes.
    const Tournament& t = tournament;
    if (!a.has("player")) throw Failure{exitUsage, "--player is required for this view"};
    // The upper bound is at least 1, so an event without players still has a valid range; the
    // search then finds nobody and the last line refuses.
    const long number = a.number("player", 1, 1, std::max<int>(1, t.playerCount));
    // The view must be chosen before the sort, because SortEntrants takes no argument that would
    // tell it which list is wanted.
    ViewMode = 112;
    SortEntrants();
    for (int row = 0; row < t.orderCount; ++row)
        if (t.players[t.order[row]].pairingNumber == number) return row;
    throw Failure{exitUsage, "no player has number " + std::to_string(number)};
}

// The list as the window would show it on a screen 1024 pixels wide: the printout scales that
// picture to the paper (a wider list is taken whole).
void paintAsOnScreen() {
    // The screen size has to be in place before the canvas is made, since the canvas takes its
    // properties from screenCaps().
    setHeadlessScreen(1024, 768);
    screenClientWidth = 1024;
    splashCounter = 0;
    // The canvas ends with this function and is not passed to the print call. What the printout
    // needs from this drawing is what DrawList leaves in the shared state.
    RecordingCanvas screen(screenCaps());
    DrawList(screen, 0, 0, 1024, 768);
}

// Options that need no tournament are checked first, then the file is loaded read-only. After that
// the shared view state is set up as the window would have it, the event is checked for the form,
// and only then is a PDF job opened. The JSON is printed only after a successful printout.
int cmdPrint(Args& a) {
    const std::string name = a.get("view");
    const ListView* list = listViewOf(name);
    // A list takes precedence. Past the next test exactly one of list and form is set, and the
    // rest of the function branches on that.
    const PrintedForm* form = list ? nullptr : formOf(name);
    if (!list && !form) throw Failure{exitUsage, "--view must be one of " + listViewNames() + ", " + formNames()};
    // These options would have no effect on a form, so they are refused instead of being silently
    // ignored.
    if (form)
        for (const char* option : {"teams", "groups", "no-score", "round"})
            if (a.has(option)) throw Failure{exitUsage, std::string("--") + option + " belongs to the lists"};
    if (!a.has("pdf")) throw Failure{exitUsage, "--pdf OUT.pdf is required"};
    const std::string paperName = a.get("paper", "a4");
    if (paperName != "a4" && paperName != "letter") throw Failure{exitUsage, "--paper must be a4 or letter"};
    PrintSetup setup;
    pageRange(a, setup);
    // Loading comes before the language switch, and the switch before the checks and the drawing,
    // so that their texts appear in the language asked for.
    load(a.positional[0], Access::read);
    if (a.has("language")) useLanguage(a.get("language"));
    Tournament& t = tournament;

    // A refusal is the program's own message when it showed one, else one line of ours.
    const size_t told = messageLog().size();
    // Only messages logged after the load and the language switch count. If the log held 3 entries
    // then and holds 4 now, the program has spoken and its message is flushed; if it still holds
    // 3, the summary is thrown. The first case returns a code, so callers must return the result.
    auto refuse = [&](const std::string& summary) {
        if (messageLog().size() > told) {
            flushMessages();
            return exitRefused;
        }
        throw Failure{exitRefused, summary};
    };
    const int command = form ? form->command : list->command;
    // Stays 0 for a list. For a form it becomes the result of printCheck, which printPagesOn needs
    // again.
    int value = 0;
    if (list) {
        // The list as the window's List menu shows it, then drawn as on the screen.
        selectedRow = -1;
        showListView(*list, a);
    } else {
        // The forms start from a fixed state, so no earlier selection or team view carries over. A
        // form of one player needs list mode, because its selectedRow is a row of the player list
        // and not a board.
        teamView = false;
        listMode = form->ofPlayer;
        selectedRow = -1;
        if (form->ofPlayer) selectedRow = selectPlayer(a);
        // With no round paired there is no pairing list to build. Otherwise the last paired round
        // is shown; shownRound counts from 1 and rebuildPairingList from 0, so round 5 is passed
        // as 4.
        if (t.roundsPaired > 0) {
            t.shownRound = t.roundsPaired;
            rebuildPairingList(t.shownRound - 1);
        }
        if (command == 131) {
            // The Belgian form's dialog, as command 131 opens it before the form.
            const int rounds = std::max<int>(1, t.roundCount);
            // The first round is also the lower bound of --last-round: with 9 rounds and
            // --first-round 4, a last round of 3 is refused. At least one round is assumed, to
            // keep the range valid.
            const long first = a.number("first-round", 1, 1, rounds);
            // The answers must be queued before askBelgianFormOptions opens the dialog. A field
            // whose option is missing is not touched and keeps what the dialog proposes.
            DialogScript& d = expectDialog("BELGIANELO");
            if (a.has("leave-out-absent")) d.check(ctlLeaveOutAbsent);
            if (a.has("first-round")) d.type(ctlFirstRound, std::to_string(first));
            if (a.has("last-round")) d.type(ctlLastRound, std::to_string(a.number("last-round", rounds, first, rounds)));
            if (a.has("group")) d.type(ctlGroup, std::to_string(a.number("group", 0, 0, 32767)));
            if (a.has("remark")) d.type(ctlRemark, a.text("remark"));
            d.press(idOk);
            // The order matters: when national reports do not apply, the dialog is not opened at
            // all.
            if (!nationalReportsApply() || !askBelgianFormOptions())
                return refuse("the belgian-form is not made for this event");
        }
        // A negative value is a refusal. For the Belgian form this runs after its dialog, for the
        // FIDE form before it.
        value = printCheck(command);
        if (value < 0) return refuse(std::string("the ") + form->name + " is not made for this event");
        if (command == 133) {
            // The FIDE form's header, as command 133 asks for it after its checks.
            DialogScript& d = expectDialog("ELOFIDE");
            if (a.has("first-period")) d.type(ctlFirstPeriod, a.text("first-period"));
            if (a.has("second-period")) d.type(ctlSecondPeriod, a.text("second-period"));
            d.press(idOk);
            askFideReportHeader();
        }
        if (command == 128) {
            // The pairing lists of all rounds are printed as the pairing list is shown.
            ViewMode = 90;
            paintAsOnScreen();
        }
    }
    // The object has a name so that it lives to the end of the function, covering both the
    // painting of a list and the printing. A temporary would be gone before the next line.
    const ScoreColumnsHidden noScore(a);
    if (list) paintAsOnScreen();

#if BRAVONI_PDF
    const std::string out = a.get("pdf");
    // Must come before the job is opened, while the tournament file is still untouched.
    refuseWritingOverTheTournament(out);
    // The PDF writer renames its file into place as every other output does: not over a device,
    // a pipe or a write-protected file (it put a file in the place of /dev/null).
    int refusal = 0;
    // The job writes to target, while the messages and the JSON keep naming out, the path as the
    // user typed it. An empty target means refusal, with the reason in the code.
    const std::string target = replaceablePath(out, refusal);
    if (target.empty())
        throw Failure{exitFile, out + ": the PDF file could not be written (" +
                                    utf8FromCp1252(fileErrorText(refusal)) + ")"};
    // Only a4 and letter got past the check above, so everything but letter is A4 here.
    std::unique_ptr<PrintJob> job = openPdfJob(target, paperName == "letter" ? Paper::letter : Paper::a4);
    int pages = 0;
    const PrintOutcome outcome =
        form ? printPagesOn(*job, command, value, setup, &pages) : printDisplayOn(*job, setup, &pages);
    if (outcome == PrintOutcome::startFailed) {
        // The printer's own text does not say which file, nor why.
        const std::string why = whyNotWritable(out);
        throw Failure{exitFile,
                      out + ": the PDF file could not be written" + (why.empty() ? "" : " (" + why + ")")};
    }
    // The program's own message is shown first, then the failure sets the exit code: an empty
    // printout counts as a refusal, any other outcome as a file error.
    if (outcome != PrintOutcome::printed) {
        reportPrintOutcome(outcome);
        flushMessages();
        if (outcome == PrintOutcome::nothing) throw Failure{exitRefused, "nothing to print", true};
        throw Failure{exitFile, "the PDF file could not be written: " + out, true};
    }
    // pages is what this job printed, so with --pages it can be smaller than pageCount, which
    // describes the whole printout.
    JsonWriter j;
    j.beginObject()
        .field("view", name)
        .pathField("pdf", out)
        .field("pages", pages)
        .field("pageCount", printState.pageCount)
        .field("firstPage", printState.firstPage)
        .field("lastPage", printState.lastPage)
        .field("copies", setup.copies)
        .endObject();
    print(j);
    return exitOk;
#else
    (void)value;
    // Reached after all the checks above, so wrong options and refused forms are reported in the
    // same way in this build.
    throw Failure{exitRefused, "print is not available in this build: it was built without Qt, which writes the PDF"};
#endif
}

// Gives an empty text when the result is no title; cmdNorms tests the first character for that, so
// the pointer must not be null.
const char* titleOfNorm(int result) { return normTitleName(result); }

// Loads read-only and reports on each player in storage order. The result reached so far comes
// first, then a projection when few enough rounds remain.
int cmdNorms(Args& a) {
    load(a.positional[0], Access::read);
    const Tournament& t = tournament;
    const bool foreign = ForeignRuleApplies();
    // With 9 rounds and 6 paired, 3 are left. More paired rounds than planned give 0 instead of a
    // negative count.
    const int left = std::max(0, t.roundCount - t.roundsPaired);
    // The open norms are projected while at most four rounds remain, as the overview does.
    const bool project = left <= 4;
    JsonWriter j;
    j.beginObject()
        .field("rated", t.event.ratedEvent != 0)
        .field("foreignRule", foreign)
        .field("ratingFloor", ratingFloor())
        .field("roundsLeft", left)
        .key("players")
        .beginArray();
    for (int p = 0; p < t.playerCount; ++p) {
        const PlayerRecord& r = t.players[p];
        const int norm = CheckTitleNorms(p, foreign, false);
        j.beginObject().field("number", r.pairingNumber).field("name", std::string(playerName(p)));
        j.field("result", norm);
        if (*titleOfNorm(norm)) j.field("norm", titleOfNorm(norm));
        else j.key("norm").null();
        if (project) {
            // OpenNormTable is shared and has no player index, so it must be read right after this
            // call and before the next player's turn.
            const int projected = CheckTitleNorms(p, true, true);
            j.field("projected", projected).key("open").beginArray();
            for (const OpenNorm& e : OpenNormTable) {
                // An entry with a title below 1 holds no open norm. The others are named below,
                // where any title but the first three is written as WIM.
                if (e.title < 1) continue;
                j.beginObject()
                    .field("title", e.title == titleIgm ? "IGM" : e.title == titleIm ? "IM" : e.title == titleWgm ? "WGM" : "WIM")
                    .field("titledOpponentsNeeded", e.titledNeeded)
                    .field("averageRatingNeeded", e.averageNeeded)
                    .key("pointsNeeded")
                    .points(e.pointsNeeded)
                    .endObject();
            }
            j.endArray();
        } else {
            // Both keys are written as null, so each player has the same keys whether or not a
            // projection was made.
            j.key("projected").null().key("open").null();
        }
        j.endObject();
    }
    j.endArray().endObject();
    print(j);
    return exitOk;
}

} // namespace

// The help for --view is written by hand, while the error message is built from the tables: a form
// added to printedForms must be added here too. Options with nullptr in place of a value name are
// plain switches. Both handlers read positional[0] without a test and so depend on FILE being
// required.
const CommandGroup printCommands(
    70, {
            {"print",
             "FILE",
             1,
             "print a list or a form to a PDF file, as the window prints it",
             {{"view", "V",
               "a list: pairings, by-name, entry (order of entry), alphabetical, players (by number), standings, "
               "tiebreaks, round-table, cross-table, forecast (round robins), lots, norms; or a form: "
               "all-pairings, result-sheets, score-cards, fide-form, belgian-form, result-form, title-certificate, "
               "rating-certificate"},
              {"pdf", "OUT.pdf", "the PDF file to write (required)"},
              {"pages", "A-B", "only these pages (default all)"},
              {"copies", "N", "copies of the pages (default 1)"},
              {"round", "R", "pairings and by-name: the round (default the last paired)"},
              {"teams", nullptr, teamsHelp},
              {"groups", nullptr, groupsHelp},
              {"no-score", nullptr, noScoreHelp},
              {"player", "N", "result-form and the certificates: the player's pairing number"},
              {"paper", "a4|letter", "paper size (default a4)"},
              {"language", "L", "english, dutch or french (default the settings' language)"},
              {"first-round", "N", "belgian-form: first round reported (default 1)"},
              {"last-round", "N", "belgian-form: last round reported (default the last round)"},
              {"group", "N", "belgian-form: the group number"},
              {"remark", "TEXT", "belgian-form: the remark (at most 59 characters)"},
              {"leave-out-absent", nullptr, "belgian-form: players marked absent are not reported"},
              {"first-period", "TEXT", "fide-form: the first time control (default the tournament's)"},
              {"second-period", "TEXT", "fide-form: the second time control (default the tournament's)"}},
             "view, pdf, pages (printed), pageCount (of the whole printout), firstPage, lastPage, copies",
             cmdPrint},
            {"norms",
             "FILE",
             1,
             "each player's title-norm result and, while at most four rounds remain, the norms still open",
             {},
             "rated, foreignRule, ratingFloor, roundsLeft, players: [number, name, result (0-10), norm (IGM, IM, "
             "WGM, WIM or null), projected (0-10 or null), open: [title, titledOpponentsNeeded, "
             "averageRatingNeeded, pointsNeeded (points)] or null]",
             cmdNorms},
        });
