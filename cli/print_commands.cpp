// Printing to a PDF file, and the title norms.

#include "cli/command.h"
#include "platform/headless/headless.h"
#include "platform/pdf.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "results/norms.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/forms.h"
#include "views/printcommands.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// What each view of the command line prints: the window's view and list layout, or a form.
struct PrintedView {
    const char* name;
    int viewMode;
    int layout;     // standingsLayout of a list; -1 for pairing lists and forms
    bool form;      // printed page by page (PrintPages), not as the shown list
    bool ofPlayer;  // needs --player
    bool ofRound;   // takes --round
};

const PrintedView printedViews[] = {
    {"pairings", 90, -1, false, false, true},
    {"all-pairings", 128, -1, true, false, false},
    {"by-name", 86, -1, false, false, true},
    {"players", 112, 0, false, false, false},
    {"standings", 113, 0, false, false, false},
    {"tiebreaks", 114, 0, false, false, false},
    {"round-table", 113, 1, false, false, false},
    {"cross-table", 113, 2, false, false, false},
    {"norms", 123, 0, false, false, false},
    {"result-sheets", 129, -1, true, false, false},
    {"score-cards", 130, -1, true, false, false},
    {"fide-form", 133, -1, true, false, false},
    {"belgian-form", 131, -1, true, false, false},
    {"result-form", 132, -1, true, true, false},
    {"title-certificate", 134, -1, true, true, false},
    {"rating-certificate", 135, -1, true, true, false},
};

const PrintedView& viewOf(const std::string& name) {
    for (const PrintedView& v : printedViews)
        if (name == v.name) return v;
    std::string names;
    for (const PrintedView& v : printedViews) names += std::string(names.empty() ? "" : ", ") + v.name;
    throw Failure{exitUsage, "--view must be one of " + names};
}

void useLanguage(const std::string& name) {
    const char* module = name == "english" || name == "en" ? englishModule
                         : name == "dutch" || name == "nl"  ? dutchModule
                         : name == "french" || name == "fr" ? frenchModule
                                                            : nullptr;
    if (!module) throw Failure{exitUsage, "--language must be english, dutch or french"};
    settings.languageModule = module;
    useSettingsLanguage();
    loadResultLabels();
}

void pageRange(const Args& a, PrintSetup& setup) {
    setup.copies = static_cast<int>(a.number("copies", 1, 1, 99));
    if (!a.has("pages")) return;
    const std::string s = a.get("pages");
    char* end = nullptr;
    const long from = std::strtol(s.c_str(), &end, 10);
    long to = from;
    if (end && *end == '-') to = std::strtol(end + 1, &end, 10);
    if (s.empty() || !end || *end != 0 || from < 1 || to < from)
        throw Failure{exitUsage, "--pages must be a page or a range of pages, e.g. 2 or 2-3"};
    setup.pageRange = true;
    setup.fromPage = static_cast<int>(from);
    setup.toPage = static_cast<int>(to);
}

// The row of the player with pairing number n in the list by number.
int selectPlayer(const Args& a) {
    const Tournament& t = tournament;
    if (!a.has("player")) throw Failure{exitUsage, "--player is required for this view"};
    const long number = a.number("player", 1, 1, std::max<int>(1, t.playerCount));
    ViewMode = 112;
    SortEntrants();
    for (int row = 0; row < t.orderCount; ++row)
        if (t.players[t.order[row]].pairingNumber == number) return row;
    throw Failure{exitUsage, "no player has number " + std::to_string(number)};
}

// The list as the window would show it on a screen 1024 pixels wide: the printout scales that
// picture to the paper (a wider list is taken whole).
void paintAsOnScreen() {
    setHeadlessScreen(1024, 768);
    screenClientWidth = 1024;
    splashCounter = 0;
    RecordingCanvas screen(screenCaps());
    DrawList(screen, 0, 0, 1024, 768);
}

int cmdPrint(Args& a) {
    const PrintedView& view = viewOf(a.get("view"));
    if (!a.has("pdf")) throw Failure{exitUsage, "--pdf OUT.pdf is required"};
    const std::string paperName = a.get("paper", "a4");
    if (paperName != "a4" && paperName != "letter") throw Failure{exitUsage, "--paper must be a4 or letter"};
    PrintSetup setup;
    pageRange(a, setup);
    load(a.positional[0], Access::read);
    if (a.has("language")) useLanguage(a.get("language"));
    Tournament& t = tournament;

    teamView = false;
    listMode = !view.form || view.ofPlayer;
    selectedRow = -1;
    if (view.ofPlayer) selectedRow = selectPlayer(a);
    if (view.ofRound) {
        if (t.roundsPaired <= 0) refused("no round has been paired yet");
        t.shownRound = static_cast<int16_t>(a.number("round", t.roundsPaired, 1, t.roundsPaired));
        rebuildPairingList(t.shownRound - 1);
        listMode = false;
    } else if (t.roundsPaired > 0) {
        t.shownRound = t.roundsPaired;
        rebuildPairingList(t.shownRound - 1);
    }
    if (view.viewMode == 131) {
        t.selection.leaveOutAbsent = a.has("leave-out-absent") ? 1 : 0;
        belgianForm.firstReportedRound = static_cast<int>(a.number("first-round", 1, 1, std::max<int>(1, t.roundCount)));
        belgianForm.lastReportedRound =
            static_cast<int>(a.number("last-round", t.roundCount, belgianForm.firstReportedRound, std::max<int>(1, t.roundCount)));
        belgianForm.groupNumber = static_cast<int>(a.number("group", 0, 0, 9999));
        belgianForm.formRemark = a.text("remark").substr(0, 59);
    }
    // A refusal is the program's own message when it showed one, else one line of ours.
    const size_t told = messageLog().size();
    auto refuse = [&](const std::string& summary) {
        if (messageLog().size() > told) {
            flushMessages();
            return exitRefused;
        }
        throw Failure{exitRefused, summary};
    };
    if (view.viewMode == 123 && !normOverviewAllowed()) return refuse("the norm overview is not possible for this event");

    int value = 0;
    if (view.form) {
        value = printCheck(view.viewMode);
        if (value < 0) return refuse(std::string("the ") + view.name + " is not made for this event");
        if (view.viewMode == 128) {
            // The pairing lists of all rounds are printed as the pairing list is shown.
            ViewMode = 90;
            paintAsOnScreen();
        }
    } else {
        ViewMode = static_cast<int16_t>(view.viewMode);
        standingsLayout = view.layout;
        SortEntrants();
        paintAsOnScreen();
    }

#if BRAVONI_PDF
    const std::string out = a.get("pdf");
    std::unique_ptr<PrintJob> job = openPdfJob(out, paperName == "letter" ? Paper::letter : Paper::a4);
    int pages = 0;
    const PrintOutcome outcome =
        view.form ? printPagesOn(*job, view.viewMode, value, setup, &pages) : printDisplayOn(*job, setup, &pages);
    if (outcome != PrintOutcome::printed) {
        reportPrintOutcome(outcome);
        flushMessages();
        if (outcome == PrintOutcome::nothing) throw Failure{exitRefused, "nothing to print", true};
        throw Failure{exitFile, "the PDF file could not be written: " + out, true};
    }
    JsonWriter j;
    j.beginObject()
        .field("view", view.name)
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
    throw Failure{exitRefused, "print is not available in this build: it was built without Qt, which writes the PDF"};
#endif
}

const char* titleOfNorm(int result) { return normTitleName(result); }

int cmdNorms(Args& a) {
    load(a.positional[0], Access::read);
    const Tournament& t = tournament;
    const bool foreign = ForeignRuleApplies();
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
            const int projected = CheckTitleNorms(p, true, true);
            j.field("projected", projected).key("open").beginArray();
            for (const OpenNorm& e : OpenNormTable) {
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
            j.key("projected").null().key("open").null();
        }
        j.endObject();
    }
    j.endArray().endObject();
    print(j);
    return exitOk;
}

} // namespace

const CommandGroup printCommands(
    70, {
            {"print",
             "FILE",
             1,
             "print a list or a form to a PDF file, as the window prints it",
             {{"view", "V",
               "pairings, all-pairings, by-name, players, standings, tiebreaks, round-table, cross-table, norms, "
               "result-sheets, score-cards, fide-form, belgian-form, result-form, title-certificate, "
               "rating-certificate"},
              {"pdf", "OUT.pdf", "the PDF file to write (required)"},
              {"pages", "A-B", "only these pages (default all)"},
              {"copies", "N", "copies of the pages (default 1)"},
              {"round", "R", "pairings and by-name: the round (default the last paired)"},
              {"player", "N", "result-form and the certificates: the player's pairing number"},
              {"paper", "a4|letter", "paper size (default a4)"},
              {"language", "L", "english, dutch or french (default the settings' language)"},
              {"first-round", "N", "belgian-form: first round reported (default 1)"},
              {"last-round", "N", "belgian-form: last round reported (default the last round)"},
              {"group", "N", "belgian-form: the group number"},
              {"remark", "TEXT", "belgian-form: the remark (at most 59 characters)"},
              {"leave-out-absent", nullptr, "belgian-form: players marked absent are not reported"}},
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
