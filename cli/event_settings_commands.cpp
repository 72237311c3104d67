// The event's settings and options, each typed into the dialog the window opens for it: the
// event settings with the event type, the pairing options of the system, the tie-break order
// with the Buchholz options, the special points, the preferences the tournament keeps, the
// selection of the lists and the round dates.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "cli/values.h"
#include "pairing/dialogs.h"
#include "platform/headless/headless.h"
#include "results/selection.h"
#include "results/tiebreak.h"
#include "results/tiebreakdialogs.h"
#include "shell/mainwindow_commands.h"
#include "shell/settingsdialogs.h"
#include "tournament/dates.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

// ---- Values of options ------------------------------------------------------------------

// "A-B" as two whole numbers within [lo, hi]; "off" gives false.
bool range(const Args& a, const std::string& name, long lo, long hi, std::string& from, std::string& to,
           bool decimals = false) {
    // "off" returns before from and to are touched, so the caller must not use them after false.
    const std::string v = a.get(name);
    if (v == "off") return false;
    // Built once because each check below throws the same message; only its example depends on
    // whether half points are allowed.
    const Failure bad{exitUsage, "--" + name + " takes FROM-TO (e.g. " + (decimals ? "2.5-5" : "1800-2200") +
                                     ") or off"};
    // The search starts at the second character, so a leading minus belongs to the first number:
    // "-5-10" splits into "-5" and "10", and the limits then decide about -5. An empty value has
    // no dash to find and is refused.
    size_t dash = v.find('-', 1);
    if (dash == std::string::npos) throw bad;
    from = v.substr(0, dash);
    to = v.substr(dash + 1);
    // Scores in whole or half points (the field keeps half points), the others whole.
    double bounds[2] = {0, 0};
    // Both ends pass the same checks: a plain number, within lo and hi, and on a permitted step.
    // The range test comes before the cast to long in the next check, so the cast sees small
    // values only.
    for (int k = 0; k < 2; ++k) {
        double& x = bounds[k];
        if (!plainDecimal(k == 0 ? from : to, x) || x < lo || x > hi) throw bad;
        // With decimals, twice the value must be whole: 2.5 gives 5 and passes, 2.25 gives 4.5 and
        // is refused. Without them 1800.5 is refused.
        if (decimals ? x * 2 != double(long(x * 2)) : x != double(long(x))) throw bad;
    }
    // Equal ends are a valid range of one value. The numbers serve for checking only; the caller
    // gets the text as typed, since it goes into the dialog's fields.
    if (bounds[0] > bounds[1]) throw bad;
    return true;
}

// Looks at whether an option was given, not at its value, so "--rated off" counts as well.
bool any(const Args& a, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (a.has(n)) return true;
    return false;
}

// An option not given leaves its box as the dialog shows it, which keeps the setting of the file.
// The fallback passed to onOff is not reached, because has was asked first.
void onOffBox(DialogScript& d, const Args& a, const std::string& name, int control) {
    if (!a.has(name)) return;
    if (a.onOff(name, 0))
        d.check(control);
    else
        d.uncheck(control);
}

// The dialog refused with a warning of its own (text 217, 49, 57, ...): nothing is saved.
void refuseOnWarning(const std::string& summary) {
    // Has to run after the command that plays the dialog and before save: refused throws, and that
    // is what keeps the file from being written.
    if (operationWarned()) refused(summary);
}

// ---- The event settings and the event type ----------------------------------------------

constexpr int ctlEventName = 250, ctlPlace = 251, ctlRounds = 252, ctlRated = 253, ctlTimeControl = 254,
              ctlExpected = 255, ctlStart = 256, ctlHostFederation = 257, ctlEnd = 258, ctlArbiter = 259,
              ctlReportPlace = 261, ctlUnrated = 263, ctlEventType = 265;
// Controls of the event type dialog, a second dialog opened from the event settings through
// ctlEventType; they belong in its script, not in that of the settings.
constexpr int ctlBoards = 607, ctlTeam = 608, ctlByMatchPoints = 609, ctlByBoardPoints = 610;

// Decides, together with typeOptions, whether setEvent does anything. An option handled there but
// missing from this list would be ignored when given alone.
const std::initializer_list<const char*> eventOptions = {
    "name",   "place",    "report-place",   "time-control", "federation", "arbiter",
    "rounds", "expected", "unrated-rating", "start",        "end",        "rated"};
// Options of the nested event type dialog; that dialog is opened only when one of them is given.
const std::initializer_list<const char*> typeOptions = {"system", "team", "boards", "rank-by-board-points"};

// Writes down first what a user would do in the dialogs and runs the command last, which plays the
// script. A usage failure while the script is being written is thrown before the command starts,
// so the event is still unchanged then.
void setEvent(const Args& a) {
    if (!any(a, eventOptions) && !any(a, typeOptions)) return;
    DialogScript& d = expectDialog("SETTINGS");
    const struct {
        const char* name;
        int control;
    } texts[] = {{"name", ctlEventName},
                 {"place", ctlPlace},
                 {"report-place", ctlReportPlace},
                 {"time-control", ctlTimeControl},
                 {"federation", ctlHostFederation},
                 {"arbiter", ctlArbiter}};
    for (const auto& t : texts)
        if (a.has(t.name)) d.type(t.control, a.text(t.name));
    // Zero is let through here; the lower limit that counts is applied after the dialog takes the
    // number, as the help of --rounds says.
    if (a.has("rounds")) d.type(ctlRounds, std::to_string(a.number("rounds", 1, 0, maxRounds)));
    if (a.has("expected")) d.type(ctlExpected, std::to_string(a.number("expected", 1, 1, maxPlayers)));
    if (a.has("unrated-rating")) d.type(ctlUnrated, std::to_string(a.number("unrated-rating", 0, 0, 9999)));
    // "-" empties the field, which stands for an unknown date. Any other date is parsed and
    // written again by FormatDate, so the dialog gets one form however the user typed it.
    for (const auto& [name, control] : {std::pair<const char*, int>{"start", ctlStart}, {"end", ctlEnd}})
        if (a.has(name))
            d.type(control, a.get(name) == "-" ? std::string() : FormatDate(dateOption(a, name, 0)));
    // The dialog makes an end before the start the start without a word; here that is a typing
    // error, also against the date the option leaves as it is.
    auto given = [&a](const char* name, PackedDate now) {
        // Three cases: an option not given leaves the date of the event, "-" gives 0 for unknown,
        // anything else is parsed.
        return !a.has(name) ? now : a.get(name) == "-" ? PackedDate(0) : dateOption(a, name, 0);
    };
    // The dates as they will stand after the dialog. If the event ends on 10 May and only --start
    // 12 May is given, start is the 12th and end the 10th, which is refused below with the advice
    // to give --end too.
    const PackedDate start = given("start", tournament.event.startDate);
    const PackedDate end = given("end", tournament.event.endDate);
    // 0 is the unknown date and is not compared, so an event may have just one of the two days.
    if (start != 0 && end != 0 && end < start) {
        // The message names the option the user typed; when just one was given it also shows the
        // other day, which came from the file.
        if (a.has("start") && a.has("end")) throw Failure{exitUsage, "--end lies before --start"};
        if (a.has("end"))
            throw Failure{exitUsage, "--end lies before the first day, " + FormatDate(start) + " (give --start too)"};
        throw Failure{exitUsage, "--start lies after the last day, " + FormatDate(end) + " (give --end too)"};
    }
    onOffBox(d, a, "rated", ctlRated);
    if (any(a, typeOptions)) {
        // The click opens the second dialog while the first is still open. The inner script gets
        // its own OK before the outer one does, and d is used again afterwards, so the reference
        // must outlast the second expectDialog.
        d.click(ctlEventType);
        DialogScript& type = expectDialog("EVENTTYPE");
        if (a.has("system")) {
            const int system = systemOf(a.get("system"));
            // systemOf knows systems by name or value, but the dialog has buttons just for those
            // in eventTypeSystems; one outside that list has nothing to click and is refused by
            // name.
            if (std::find(std::begin(eventTypeSystems), std::end(eventTypeSystems), system) ==
                std::end(eventTypeSystems))
                throw Failure{exitUsage,
                              std::string("the event type has no ") + systemName(system) + " to choose"};
            type.click(eventTypeButton(system));
        }
        // Comes after the click on the system, so a --team given together with --system applies to
        // the new system.
        onOffBox(type, a, "team", ctlTeam);
        if (a.has("boards")) type.type(ctlBoards, std::to_string(a.number("boards", 1, 1, 100)));
        // Two buttons of a choice and not a box: "off" has to click match points, since there is
        // nothing to uncheck.
        if (a.has("rank-by-board-points"))
            type.click(a.onOff("rank-by-board-points", 0) ? ctlByBoardPoints : ctlByMatchPoints);
        type.press(idOk);
    }
    d.press(idOk);
    // Command 46.
    const int result = eventSettingsCommand();
    // The warning is looked at first, then the result. The second test catches a dialog that ended
    // without being confirmed but showed no warning.
    refuseOnWarning("the event settings were not changed");
    if (result != 1) refused("the event settings were not changed");
}

// ---- The pairing options of the system ---------------------------------------------------

constexpr int ctlAvoidClub = 510, ctlNeverClub = 511, ctlFirstMethod = 512, ctlIgnoreColours = 516,
              ctlMaxMeetings = 517, ctlRoundsBetween = 518, ctlAlternateColours = 519,
              ctlCountedAbsences = 521, ctlKeizerDistance = 522, ctlFirstBonus = 523, ctlHandicap = 527,
              ctlFromBothEnds = 528;

// The options of all systems together; which of them fit the present system is checked in
// setPairingOptions. An option missing here would be ignored when given alone.
const std::initializer_list<const char*> pairingOptions = {
    "club-avoidance",   "ignore-colours",  "alternate-colours", "max-meetings",
    "rounds-between",   "swiss-method",    "american-bonus",    "american-handicap",
    "keizer-both-ends", "keizer-distance", "keizer-absences"};

// Takes the system from the global tournament, so it must run after setEvent. Options of another
// system are refused before the dialog is scripted.
void setPairingOptions(const Args& a) {
    if (!any(a, pairingOptions)) return;
    // Halving joins a system with its variant for matches, so 0 and 1 are both Swiss and give 0,
    // while 6 and 7 are both Keizer and give 3. Both 1 and 4 use the round robin dialog.
    const int family = tournament.event.pairingSystem / 2;
    const bool roundRobin = family == 1 || family == 4;
    // Which options the dialog of the system has.
    auto only = [&](const char* name, bool available, const char* dialog) {
        // An option the dialog lacks is a usage failure, so that the user is not left thinking it
        // took effect. One that was not given passes whatever the system is.
        if (a.has(name) && !available)
            throw Failure{exitUsage, std::string("--") + name + " is an option of the " + dialog + " only"};
    };
    only("swiss-method", family == 0, "Swiss system");
    only("american-bonus", family == 2, "American system");
    only("american-handicap", family == 2, "American system");
    only("keizer-both-ends", family == 3, "Keizer system");
    only("keizer-distance", family == 3, "Keizer system");
    only("keizer-absences", family == 3, "Keizer system");
    for (const char* name : {"ignore-colours", "alternate-colours", "rounds-between"})
        only(name, !roundRobin, "Swiss, American and Keizer systems");
    // Indexed by family, so the order is fixed; the round robin template stands twice, for
    // families 1 and 4.
    const char* templates[] = {"PAIRSWISSSYS", "PAIRROUNDROBIN", "PAIRAMERICAN", "PAIRKEIZER",
                               "PAIRROUNDROBIN"};
    // Must stand before the template is looked up, as it keeps the index within the five entries.
    // The value comes from the file and not from the command line, hence exitRefused and not
    // exitUsage.
    if (family < 0 || family > 4) throw Failure{exitRefused, "the pairing system has no options"};
    DialogScript& d = expectDialog(templates[family]);
    if (a.has("club-avoidance")) {
        // The round robin dialog has one box for this, so its highest value is 1; the value 2 is a
        // usage failure there.
        const long club = a.number("club-avoidance", 0, 0, roundRobin ? 1 : 2);
        if (roundRobin) {
            if (club)
                d.check(ctlAvoidClub);
            else
                d.uncheck(ctlAvoidClub);
        } else {
            // One number sets two boxes: 0 clears both, 1 checks just the avoiding one, 2 checks
            // both. Each box is set in either direction, so the result does not depend on what the
            // file held.
            if (club == 2)
                d.check(ctlNeverClub);
            else
                d.uncheck(ctlNeverClub);
            if (club >= 1)
                d.check(ctlAvoidClub);
            else
                d.uncheck(ctlAvoidClub);
        }
    }
    onOffBox(d, a, "ignore-colours", ctlIgnoreColours);
    onOffBox(d, a, "alternate-colours", ctlAlternateColours);
    if (a.has("max-meetings")) d.type(ctlMaxMeetings, std::to_string(a.number("max-meetings", 1, 1, 200)));
    if (a.has("rounds-between"))
        d.type(ctlRoundsBetween, std::to_string(a.number("rounds-between", 0, 0, 200)));
    // The four methods are buttons with consecutive numbers: method 2 clicks 512 + 2 = 514. The
    // American bonus below works alike, bonus 3 clicking 523 + 3 = 526.
    if (a.has("swiss-method")) d.click(ctlFirstMethod + int(a.number("swiss-method", 0, 0, 3)));
    if (a.has("american-bonus")) d.click(ctlFirstBonus + int(a.number("american-bonus", 0, 0, 3)));
    onOffBox(d, a, "american-handicap", ctlHandicap);
    onOffBox(d, a, "keizer-both-ends", ctlFromBothEnds);
    if (a.has("keizer-distance"))
        d.type(ctlKeizerDistance, std::to_string(a.number("keizer-distance", 8, 1, 999)));
    if (a.has("keizer-absences"))
        d.type(ctlCountedAbsences, std::to_string(a.number("keizer-absences", 8, 0, 200)));
    d.press(idOk);
    // Command 144.
    if (openPairingOptions() != 1) refused("the pairing options were not changed");
}

// ---- Tie-breaks, Buchholz options, special points ------------------------------------------

constexpr int ctlRules = 200, ctlFirstSlot = 201, ctlBuchholz = 211;
// The first button of each of the three choices. The value is added to it, so the choices cover
// 760-761, 762-763 and 764-766.
constexpr int ctlBuchholzFirst[3] = {760, 762, 764};
// The six points have consecutive fields, 750 to 755, and the preset button follows them.
constexpr int ctlFirstSpecial = 750, ctlSpecialPreset = 756;

// A tie-break rule by its number (0-15) or a short name.
int ruleOf(const std::string& s) {
    // The place of a name is the number of its rule, which is what gets picked in the dialog and
    // printed in the JSON, so the order must not change.
    static const char* const names[TieBreakRuleCount] = {"none",
                                                         "buchholz",
                                                         "median-buchholz",
                                                         "sonneborn-berger",
                                                         "wins",
                                                         "progressive",
                                                         "direct-encounter",
                                                         "opponents-rating",
                                                         "manual",
                                                         "lots",
                                                         "game-buchholz",
                                                         "game-median-buchholz",
                                                         "game-sonneborn-berger",
                                                         "game-progressive",
                                                         "earliest-difference",
                                                         "lowest-opponents"};
    // The text has to match exactly: "3" and "sonneborn-berger" both give 3, but "03" or a capital
    // letter matches nothing.
    for (int r = 0; r < TieBreakRuleCount; ++r)
        if (s == names[r] || s == std::to_string(r)) return r;
    // An empty item, as in "wins,,lots", also ends here, since it equals no name and no number.
    throw Failure{exitUsage,
                  "unknown tie-break '" + s +
                      "' (a number 0-15, or none, buchholz, median-buchholz, sonneborn-berger, wins, "
                      "progressive, direct-encounter, opponents-rating, manual, lots, game-buchholz, "
                      "game-median-buchholz, game-sonneborn-berger, game-progressive, "
                      "earliest-difference, lowest-opponents)"};
}

// Splits at commas and keeps empty items, leaving it to the caller to refuse them: "a," gives "a"
// and an empty text, and an empty text gives one empty item. Spaces are not trimmed.
std::vector<std::string> listOf(const std::string& text) {
    std::vector<std::string> out;
    // The test is <= so that an empty item after a last comma is still seen: for "a," the second
    // turn starts at 2, which is the size.
    for (size_t at = 0; at <= text.size();) {
        // Without a further comma find returns npos, which min turns into the end of the text; the
        // next start then lies past the end and the loop stops.
        size_t end = std::min(text.find(',', at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// The tie-break order and the Buchholz options share one dialog, so both go into one script;
// either can be given without the other, and the part not given is not touched.
void setTieBreaks(const Args& a) {
    if (!a.has("tiebreaks") && !a.has("buchholz")) return;
    DialogScript& d = expectDialog("TIEBREAKDLG");
    if (a.has("tiebreaks")) {
        std::vector<std::string> items = listOf(a.get("tiebreaks"));
        if (items.size() > size_t(TieBreakSlots))
            throw Failure{exitUsage, "--tiebreaks takes at most " + std::to_string(TieBreakSlots) + " rules"};
        std::vector<int> rules;
        for (const std::string& s : items) {
            const int r = ruleOf(s);
            // "none" may stand several times as an empty slot; any other rule may stand once, also
            // when one mention is a name and the other its number.
            if (r != 0 && std::find(rules.begin(), rules.end(), r) != rules.end())
                throw Failure{exitUsage, "--tiebreaks names a rule twice"};
            rules.push_back(r);
        }
        // A shorter list clears the remaining slots instead of keeping their old rules:
        // "buchholz,wins" becomes 1, 4 and then zeros.
        rules.resize(TieBreakSlots, 0);
        // Slot by slot: a rule that stands in a later slot swaps places with it, as the dialog
        // does, and that slot is set when its turn comes.
        for (int slot = 0; slot < TieBreakSlots; ++slot)
            d.click(ctlFirstSlot + slot).pick(ctlRules, rules[size_t(slot)]);
    }
    if (a.has("buchholz")) {
        std::vector<std::string> items = listOf(a.get("buchholz"));
        // The highest value of each of the three choices, in the order of ctlBuchholzFirst.
        const int most[3] = {1, 1, 2};
        const Failure bad{exitUsage,
                          "--buchholz takes three values: unplayed rounds with points 0 or 1, a forfeit "
                          "win 0 or 1, unplayed rounds without points 0, 1 or 2 (e.g. 1,0,2)"};
        if (items.size() != 3) throw bad;
        d.click(ctlBuchholz);
        DialogScript& b = expectDialog("BUCHOLTZOPTIONS");
        for (int k = 0; k < 3; ++k) {
            // Each item must be a single digit, which the arithmetic below relies on. For "1,0,2"
            // the clicks go to 760 + 1 = 761, 762 + 0 = 762 and 764 + 2 = 766.
            if (items[size_t(k)].size() != 1 || items[size_t(k)][0] < '0' ||
                items[size_t(k)][0] > '0' + most[k])
                throw bad;
            b.click(ctlBuchholzFirst[k] + items[size_t(k)][0] - '0');
        }
        // Closes the inner dialog; the tie-break dialog gets its own OK after it.
        b.press(idOk);
    }
    d.press(idOk);
    // Command 48.
    const bool confirmed = tieBreakCommand();
    refuseOnWarning("the tie-breaks were not changed");
    if (!confirmed) refused("the tie-breaks were not changed");
}

// Fills in the six points, or clicks the dialog's preset button in their place, and then confirms
// the dialog.
void setSpecialPoints(const Args& a) {
    if (!a.has("special-points")) return;
    const std::string v = a.get("special-points");
    DialogScript& d = expectDialog("SPECIALPOINTS");
    if (v == "preset") {
        d.click(ctlSpecialPreset);
    } else {
        // The dialog gets no separate click for "off": the ordinary points are typed instead, 1,
        // 0.5 and 0 for win, draw and loss, 0 for a forfeit loss, 1 and 0.5 for the byes.
        std::vector<std::string> items =
            v == "off" ? std::vector<std::string>{"1", "0.5", "0", "0", "1", "0.5"} : listOf(v);
        if (items.size() != 6)
            throw Failure{exitUsage,
                          "--special-points takes six points (win, draw, loss, forfeit loss, full-point "
                          "bye, half-point bye, e.g. 3,1,0,0,3,1), preset (3-2-1) or off"};
        // The order of the list is that of the fields: for 3,1,0,0,3,1 the first 3 goes to 750 and
        // the last 1 to 755. The option and the item are passed along as the label of the value,
        // and the limits are 0 and 100.
        for (size_t k = 0; k < 6; ++k)
            d.type(ctlFirstSpecial + int(k), halfPointsText("--special-points: " + items[k], items[k], 0, 100));
    }
    d.press(idOk);
    // Command 143, refused once a round is paired.
    const bool confirmed = specialPointsCommand();
    refuseOnWarning("the special points were not changed");
    if (!confirmed) refused("the special points were not changed");
}

// ---- The preferences the tournament keeps ------------------------------------------------

constexpr int ctlFirstNumbering = 280, ctlFirstRating = 302, ctlSections = 301, ctlTitledFirst = 300;

// Four preferences of one dialog; those not given keep the state the dialog shows.
void setPreferences(const Args& a) {
    if (!any(a, {"numbering-order", "rating-choice", "sections", "titled-first"})) return;
    DialogScript& d = expectDialog("CUSTOM");
    // Both choices are rows of buttons with consecutive numbers, so the number found for the name
    // is added to the first button.
    if (a.has("numbering-order")) d.click(ctlFirstNumbering + numberingOrderOf(a.get("numbering-order")));
    if (a.has("rating-choice")) d.click(ctlFirstRating + ratingChoiceOf(a.get("rating-choice")));
    onOffBox(d, a, "sections", ctlSections);
    onOffBox(d, a, "titled-first", ctlTitledFirst);
    d.press(idOk);
    // Command 142.
    preferencesCommand();
    // The command's result is not looked at, so a warning is the one sign of a refusal here, as it
    // is for the groups and the round dates.
    refuseOnWarning("the preferences were not changed");
}

// ---- The club and federation groups ------------------------------------------------------

constexpr int ctlByClub = 440, ctlByFederation = 441, ctlGroupMinimum = 442, ctlGroupCounted = 443;

// Settings of the ranking by club or federation. They go through the dialog of the group ranking
// command, which is also where the window keeps them.
void setGroups(const Args& a) {
    if (!any(a, {"group-by", "group-min", "group-counted"})) return;
    DialogScript& d = expectDialog("TEAMRANKDLG");
    if (a.has("group-by")) {
        const std::string v = a.get("group-by");
        // The two choices are separate buttons, so one of them must be named; there is no "off".
        if (v != "club" && v != "federation") throw Failure{exitUsage, "--group-by must be club or federation"};
        d.click(v == "club" ? ctlByClub : ctlByFederation);
    }
    if (a.has("group-min")) d.type(ctlGroupMinimum, std::to_string(a.number("group-min", 1, 1, 999)));
    if (a.has("group-counted")) d.type(ctlGroupCounted, std::to_string(a.number("group-counted", 2, 2, 999)));
    d.press(idOk);
    // Command 49.
    groupRankingCommand();
    refuseOnWarning("the group ranking was not changed");
}

// ---- What the command prints ---------------------------------------------------------------

void optionsJson(JsonWriter& j) {
    // Reads the global tournament after the dialogs have run, so the output shows what was really
    // kept, for instance a number of rounds the dialog raised, and not what was typed.
    const Tournament& t = tournament;
    const EventBlock& e = t.event;
    j.field("reportPlace", std::string(fieldText(e.reportPlace)))
        .field("federation", std::string(fieldText(e.hostFederation)))
        .field("arbiter", std::string(fieldText(e.arbiterText)))
        .field("timeControl", std::string(fieldText(e.timeControl)))
        .field("expectedPlayers", e.expectedPlayers)
        .field("unratedRating", e.unratedRating)
        .field("rated", e.ratedEvent != 0)
        .field("boardsPerTeam", e.boardsPerTeam)
        .field("rankByBoardPoints", e.rankByBoardPoints != 0);
    pairingOptionsJson(j);
    // All slots are printed, empty ones as 0, so the array has the same length for every
    // tournament.
    j.key("tieBreaks").beginArray();
    for (int s = 0; s < TieBreakSlots; ++s)
        j.number(t.tieBreakOrder[s]);
    j.endArray().key("buchholz").beginArray();
    for (int v : t.buchholzOptions)
        j.number(v);
    // Entry 0 of specialPoints is the flag for being in use; the six points follow from entry 1.
    j.endArray().key("specialPoints").beginObject().field("on", t.specialPoints[0] != 0);
    // The empty first name keeps the names in step with the entries; the loop starts at 1 and does
    // not use it.
    const char* names[] = {"", "win", "draw", "loss", "forfeitLoss", "fullBye", "halfBye"};
    for (int k = 1; k < 7; ++k)
        j.key(names[k]).points(t.specialPoints[k]);
    j.endObject()
        .field("numberingOrder", t.numberingOrder)
        .field("ratingChoice", t.ratingChoice)
        .field("pairBySection", t.pairBySection != 0);
    j.key("groups")
        .beginObject()
        .field("by", t.clubRankingByClub ? "club" : "federation")
        .field("minPlayers", t.groupMinPlayers)
        .field("countedPlayers", t.groupCountedPlayers)
        .endObject();
}

// Applies the groups of options one after another to the loaded tournament and saves once at the
// end. A refusal in a later group, say the tie-breaks, also drops the event settings accepted
// before it, because none of them has reached the file.
int cmdSet(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    // --no-settings changes nothing in the tournament, so given alone it counts as no option.
    // Without this test the file would be rewritten for nothing.
    if (a.options.empty() || (a.options.size() == 1 && a.has("no-settings")))
        throw Failure{exitUsage, "nothing to set (bravoni-cli set --help lists the options)"};
    // In the order a user would go: the event and its type first, since the options dialog
    // that follows is the new system's.
    setEvent(a);
    setPairingOptions(a);
    setTieBreaks(a);
    setSpecialPoints(a);
    setPreferences(a);
    setGroups(a);
    // Reached only when each group was accepted or had no options.
    save(path);
    JsonWriter j;
    j.beginObject();
    infoFields(j);
    optionsJson(j);
    j.endObject();
    print(j);
    return exitOk;
}

// ---- The selection -----------------------------------------------------------------------

constexpr int ctlSexOn = 390, ctlMen = 391, ctlWomen = 392, ctlLeaveOutAbsent = 393, ctlAgeOn = 394,
              ctlAgeFrom = 395, ctlAgeTo = 396, ctlRatingOn = 397, ctlRatingFrom = 398, ctlRatingTo = 399,
              ctlScoreOn = 400, ctlScoreFrom = 401, ctlScoreTo = 402, ctlFederationOn = 403,
              ctlFederationCode = 404, ctlClubOn = 405, ctlClubNumber = 406, ctlNoTitled = 407,
              ctlNoRated = 408, ctlSectionOn = 409, ctlSectionNumber = 410;

// Writes the criteria and then the players they leave. A filter that is switched off prints null,
// even if a bound or number is still stored beside it.
void selectionJson(JsonWriter& j) {
    const Selection& s = tournament.selection;
    auto bounds = [&](const char* key, bool on, int lo, int hi, bool points) {
        j.key(key);
        // The cast to void drops what null returns, so that this early return agrees with the end
        // of the lambda, which returns nothing.
        if (!on) return void(j.null());
        j.beginArray();
        if (points)
            j.points(lo).points(hi);
        else
            j.number(lo).number(hi);
        j.endArray();
    };
    j.key("selection").beginObject();
    // 1 is men and 2 is women; any other value prints as "any".
    j.field("sex", s.sexFilter == 1   ? "m"
                   : s.sexFilter == 2 ? "f"
                                      : "any")
        .field("leaveOutAbsent", s.excludeAbsent != 0);
    bounds("age", s.ageFilterOn, s.minAge, s.maxAge, false);
    bounds("rating", s.ratingFilterOn, s.minRating, s.maxRating, false);
    bounds("score", s.scoreFilterOn, s.minScore, s.maxScore, true);
    j.key("federation");
    if (s.federationFilterOn)
        j.text(std::string(fieldText(s.federationCode)));
    else
        j.null();
    j.key("club");
    if (s.clubFilterOn)
        j.number(s.clubNumber);
    else
        j.null();
    j.key("section");
    if (s.sectionFilterOn)
        j.number(s.sectionNumber);
    else
        j.null();
    j.field("leaveOutTitled", s.excludeTitled != 0).field("leaveOutRated", s.excludeRated != 0).endObject();
    // The index p counts from 0 over all players, and isExcluded decides for each, so the list
    // shows the combined effect of the criteria above.
    j.key("selected").beginArray();
    for (int p = 0; p < tournament.playerCount; ++p)
        if (!isExcluded(p)) entrantRef(j, p);
    j.endArray();
}

// With at least one criterion it plays the selection dialog and saves; without any it skips both
// and just prints the selection the file holds.
int cmdSelect(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    // An option missing from this list would not open the dialog when given alone; the command
    // would then just show the selection.
    const std::initializer_list<const char*> criteria = {"sex",
                                                         "leave-out-absent",
                                                         "age",
                                                         "rating",
                                                         "score",
                                                         "federation",
                                                         "club",
                                                         "section",
                                                         "leave-out-titled",
                                                         "leave-out-rated"};
    if (any(a, criteria)) {
        DialogScript& d = expectDialog("SELECTIONDLG");
        if (a.has("sex")) {
            const std::string v = a.get("sex");
            if (v != "m" && v != "f" && v != "any") throw Failure{exitUsage, "--sex must be m, f or any"};
            // "any" switches the filter off and leaves the choice between men and women as it was;
            // the other two need both the box and the button.
            if (v == "any") {
                d.uncheck(ctlSexOn);
            } else {
                d.check(ctlSexOn);
                d.click(v == "m" ? ctlMen : ctlWomen);
            }
        }
        onOffBox(d, a, "leave-out-absent", ctlLeaveOutAbsent);
        // The three ranges differ in their controls, their limits and whether half points are
        // allowed, so a table feeds one loop. Of the three, only the score takes decimals.
        struct Bounds {
            const char* name;
            int on, from, to;
            long lo, hi;
            bool decimals;
        } bounds[] = {{"age", ctlAgeOn, ctlAgeFrom, ctlAgeTo, 0, 150, false},
                      {"rating", ctlRatingOn, ctlRatingFrom, ctlRatingTo, 0, 9999, false},
                      {"score", ctlScoreOn, ctlScoreFrom, ctlScoreTo, 0, 999, true}};
        for (const Bounds& b : bounds) {
            if (!a.has(b.name)) continue;
            std::string from, to;
            if (range(a, b.name, b.lo, b.hi, from, to, b.decimals)) {
                d.check(b.on).type(b.from, from).type(b.to, to);
            } else {
                // For "off" just the box is cleared; from and to were not filled by range, so the
                // two fields are not typed into.
                d.uncheck(b.on);
            }
        }
        if (a.has("federation")) {
            const std::string v = a.get("federation");
            // "off" has three characters itself, so it must be tested before the length; otherwise
            // it would be typed as a federation code.
            if (v == "off")
                d.uncheck(ctlFederationOn);
            else if (v.size() == 3)
                d.check(ctlFederationOn).type(ctlFederationCode, v);
            else
                throw Failure{exitUsage, "--federation takes 3 letters or off"};
        }
        // Club and section work alike and differ in their highest number: 32767 is the largest a
        // 16-bit signed number holds, 255 the largest of a byte.
        for (const auto& [name, on, field, most] :
             {std::tuple<const char*, int, int, long>{"club", ctlClubOn, ctlClubNumber, 32767},
              {"section", ctlSectionOn, ctlSectionNumber, 255}}) {
            if (!a.has(name)) continue;
            // Tested before number is called, which takes whole numbers and would refuse the word.
            if (a.get(name) == "off")
                d.uncheck(on);
            else
                d.check(on).type(field, std::to_string(a.number(name, 0, 0, most)));
        }
        onOffBox(d, a, "leave-out-titled", ctlNoTitled);
        onOffBox(d, a, "leave-out-rated", ctlNoRated);
        d.press(idOk);
        // Command 124.
        if (!selectionCommand()) refused("the selection was not changed");
        // Stands inside the condition, so showing the selection does not write the file, and after
        // the refusal, so a selection that was not accepted is not saved.
        save(path);
    }
    JsonWriter j;
    j.beginObject();
    selectionJson(j);
    j.endObject();
    print(j);
    return exitOk;
}

// ---- Round dates -------------------------------------------------------------------------

constexpr int ctlFirstDate = 781, ctlNextPage = 791, datesPerPage = 5;

// The dates as dateText writes them, with rounds counted from 1; round-dates calls this last, so
// it shows the dates after the dialog.
void roundDatesJson(JsonWriter& j) {
    j.key("roundDates").beginArray();
    // Bounded by the round count and by the length of the date list, so an event with more rounds
    // than stored dates does not read past the list.
    for (int r = 0; r < tournament.roundCount && size_t(r) < tournament.roundDates.size(); ++r)
        j.beginObject()
            .field("round", r + 1)
            .field("date", dateText(tournament.roundDates[size_t(r)]))
            .endObject();
    j.endArray();
}

// Without --dates nothing is changed or saved and the dates are printed as they are.
int cmdRoundDates(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    const Tournament& t = tournament;
    if (a.has("dates")) {
        const std::vector<std::string> items = listOf(a.get("dates"));
        // Fewer dates than rounds are fine: the rounds after the last item are not typed into and
        // keep their dates.
        if (int(items.size()) > t.roundCount)
            throw Failure{exitUsage, "--dates names " + std::to_string(items.size()) + " dates for " +
                                         std::to_string(t.roundCount) + " rounds"};
        // Page by page, as the dialog shows five rounds at a time; "-" keeps a round's date,
        // "none" clears it.
        DialogScript& d = expectDialog("ROUNDDATES");
        for (size_t r = 0; r < items.size(); ++r) {
            // Turns the page before the first round of each further page: at r = 5, the sixth
            // round, and again at 10. It must come before the test for "-": if a kept date skipped
            // the click, the later dates would land on the rounds of the page before.
            if (r > 0 && r % datesPerPage == 0) d.click(ctlNextPage);
            const std::string& item = items[r];
            if (item == "-") continue;
            // Tells dateOfText which round the text belongs to, counted from 1 as the user does.
            const std::string what = "round " + std::to_string(r + 1) + "'s date";
            // The five fields are used again on each page: round 8 has r = 7, and 7 % 5 = 2 gives
            // field 783 on the second page. An empty text clears the date.
            d.type(ctlFirstDate + int(r % datesPerPage),
                   item == "none" ? std::string() : FormatDate(dateOfText(what, item)));
        }
        d.press(idOk);
        // Command 47.
        roundDatesCommand();
        refuseOnWarning("the round dates were not changed");
        // Inside the condition and after the check for a warning, so neither showing the dates nor
        // a refused change writes the file.
        save(path);
    }
    JsonWriter j;
    j.beginObject();
    roundDatesJson(j);
    j.endObject();
    print(j);
    return exitOk;
}

} // namespace

// The value column and the ranges in it are text for the help; the checking is done by the calls
// above, such as number("swiss-method", 0, 0, 3), so a changed limit has to be changed in both
// places. The names must match the strings of those calls and of the option lists. Order 12 places
// this group after the event commands, which have 10.
const CommandGroup eventSettingsCommands(
    12,
    {
        {"set",
         "FILE",
         1,
         "change the event and its options, each through the dialog the window opens for it",
         {{"name", "TEXT", "event name (event settings)"},
          {"place", "TEXT", "place"},
          {"report-place", "TEXT", "place in the rating report"},
          {"federation", "TEXT", "federation of the event"},
          {"time-control", "TEXT", "time control"},
          {"arbiter", "TEXT", "arbiter line"},
          {"rounds", "N", "number of rounds (raised to 1 and to the rounds paired)"},
          {"expected", "N", "players expected"},
          {"unrated-rating", "N", "rating counted for unrated players in the average"},
          {"start", "DATE", "first day, day-month-year (- for unknown)"},
          {"end", "DATE", "last day (- for unknown)"},
          {"rated", "on|off", "the event is rated"},
          {"system", "NAME",
           "pairing system (event type; before round 1 only): swiss, round-robin, american, "
           "keizer, swiss-matches, round-robin-matches, board-round-robin"},
          {"team", "on|off", "team tournament (systems of matches; switching it drops the teams)"},
          {"boards", "N", "boards per encounter"},
          {"rank-by-board-points", "on|off", "teams ranked by board points instead of match points"},
          {"club-avoidance", "0-2",
           "players of one club: 0 may meet, 1 are kept apart where the pairing allows, 2 never meet (round "
           "robins: 1 draws lots that keep club teams apart)"},
          {"ignore-colours", "on|off", "pair without regard to colours"},
          {"alternate-colours", "on|off", "a rematch takes the other colours"},
          {"max-meetings", "N", "times two entrants may meet (round robins: cycles)"},
          {"rounds-between", "N", "rounds between two meetings"},
          {"swiss-method", "0-3", "Swiss: 0 standard, 1 by tie-breaks, 2 near pairing, 3 upper half allowed"},
          {"american-bonus", "0-3",
           "American: round bonus 0 ten a round, 1 growing, 2 none, 3 fifty in the last"},
          {"american-handicap", "on|off", "American: the rating handicap"},
          {"keizer-both-ends", "on|off", "Keizer: pair from both ends"},
          {"keizer-distance", "N", "Keizer: largest rank distance"},
          {"keizer-absences", "N", "Keizer: absences that score"},
          {"tiebreaks", "LIST",
           "up to five tie-break rules in order, by number or name, e.g. "
           "buchholz,median-buchholz,sonneborn-berger"},
          {"buchholz", "A,B,C",
           "Buchholz options: unplayed with points 0 himself/1 virtual, forfeit win "
           "0 himself/1 real opponent, unplayed without points 0 himself/1 opponent/2 nothing"},
          {"special-points", "LIST",
           "win,draw,loss,forfeit-loss,full-bye,half-bye in points, preset (3-2-1) or "
           "off (before round 1 only)"},
          {"numbering-order", "NAME", "equal ratings: alphabetical, lot, youngest, entry, entry-old"},
          {"rating-choice", "NAME", "rating used: international, national, higher"},
          {"sections", "on|off", "pair each section on its own"},
          {"titled-first", "on|off",
           "number titled players before the others (renumbers the players; the window keeps this only while "
           "it runs)"},
          {"group-by", "club|federation", "the groups of an individual tournament: by club or by federation"},
          {"group-min", "N", "players a club or federation needs to form a group (at least 1)"},
          {"group-counted", "N", "best players whose scores make a group's total (at least 2)"}},
         "the fields of info, reportPlace, federation, arbiter, timeControl, expectedPlayers, unratedRating, "
         "rated, "
         "boardsPerTeam, rankByBoardPoints, pairing {...}, tieBreaks [5], buchholz [3], specialPoints {on, "
         "win, "
         "draw, loss, forfeitLoss, fullBye, halfBye}, numberingOrder, ratingChoice, pairBySection, groups {by, minPlayers, countedPlayers}",
         cmdSet},
        {"select",
         "FILE",
         1,
         "the selection of the standings, lists and exports (the selection dialog); without options: show it",
         {{"sex", "m|f|any", "only men or only women"},
          {"leave-out-absent", "on|off", "leave out absent players"},
          {"age", "FROM-TO|off", "ages from and to, e.g. 10-16"},
          {"rating", "FROM-TO|off", "ratings from and to"},
          {"score", "FROM-TO|off", "scores from and to, in points, e.g. 2.5-5"},
          {"federation", "XXX|off", "one federation"},
          {"club", "N|off", "one club"},
          {"section", "N|off", "one section"},
          {"leave-out-titled", "on|off", "leave out titled players"},
          {"leave-out-rated", "on|off", "leave out internationally rated players"}},
         "selection {sex, leaveOutAbsent, age, rating, score ([from, to] or null), federation, club, "
         "section, "
         "leaveOutTitled, leaveOutRated}, selected: [number, name] of the players the selection keeps",
         cmdSelect},
        {"round-dates",
         "FILE",
         1,
         "the dates of the rounds (the round-date dialog); without --dates: show them",
         {{"dates", "LIST", "dates from round 1 on, day-month-year; - keeps one, none clears it"}},
         "roundDates: [round, date]",
         cmdRoundDates},
    });
