// The program's settings as the command line found them, and changed through the window's own
// dialogs (the country, the preferences, the language) and written as command 148 writes them.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "cli/values.h"
#include "platform/headless/headless.h"
#include "platform/texts.h"
#include "registration/ratinglist.h"
#include "shell/mainwindow_commands.h"
#include "shell/settingsdialogs.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <initializer_list>
#include <string>

namespace {

// The preferences dialog's check boxes that only the settings file keeps.
constexpr struct {
    const char* option;
    int control;
} preferenceBoxes[] = {
    {"input-checking", 295},   {"protect-absence", 288},  {"unplayed-half", 286},
    {"preset-tiebreaks", 287}, {"numbering-locked", 285}, {"advance-after-result", 289},
    {"result-help", 290},      {"name-by-round", 294},
};
constexpr int ctlLookUp = 296, ctlNoLookUp = 297, ctlFirstNumbering = 280,
              ctlFirstRating = 302, ctlSections = 301, ctlBelgium = 680, ctlNetherlands = 681;

bool changesAnything(const Args& a) {
    for (const auto& [name, value] : a.options)
        if (name != "no-settings") return true;
    return false;
}

void changeSettings(const Args& a) {
    if (a.has("language")) {
        // Commands 151-153.
        const std::string v = a.get("language");
        const char* module = v == "english"  ? englishModule
                             : v == "dutch"  ? dutchModule
                             : v == "french" ? frenchModule
                                             : nullptr;
        if (!module) throw Failure{exitUsage, "--language must be english, dutch or french"};
        languageCommand(module);
    }
    if (a.has("country")) {
        const std::string v = a.get("country");
        if (v != "be" && v != "nl") throw Failure{exitUsage, "--country must be be or nl"};
        // Command 141.
        expectDialog("SETCOUNTRY").click(v == "nl" ? ctlNetherlands : ctlBelgium).press(idOk);
        runSetCountryDialog();
    }
    bool preferences = a.has("rating-list-lookup") || a.has("rating-list") || a.has("numbering-order") ||
                       a.has("rating-choice") || a.has("sections");
    for (const auto& box : preferenceBoxes)
        preferences = preferences || a.has(box.option);
    if (!preferences) return;
    // The path goes in as the one behind field 298, which shows it as the window shows paths
    // and gives it back byte for byte when left as it is (letters the code page lacks too);
    // the dialog's OK refuses one the settings file cannot hold.
    if (a.has("rating-list")) settings.ratingListPath = a.get("rating-list");
    DialogScript& d = expectDialog("CUSTOM");
    for (const auto& box : preferenceBoxes) {
        if (!a.has(box.option)) continue;
        if (a.onOff(box.option, 0))
            d.check(box.control);
        else
            d.uncheck(box.control);
    }
    if (a.has("rating-list-lookup")) d.click(a.onOff("rating-list-lookup", 0) ? ctlLookUp : ctlNoLookUp);
    if (a.has("numbering-order")) d.click(ctlFirstNumbering + numberingOrderOf(a.get("numbering-order")));
    if (a.has("rating-choice")) d.click(ctlFirstRating + ratingChoiceOf(a.get("rating-choice")));
    if (a.has("sections")) {
        if (a.onOff("sections", 0))
            d.check(ctlSections);
        else
            d.uncheck(ctlSections);
    }
    d.press(idOk);
    // Command 142.
    preferencesCommand();
    if (operationWarned()) refused("the preferences were not changed");
}

int cmdSettings(Args& a) {
    const bool change = changesAnything(a) && !(a.options.size() == 1 && a.has("no-settings"));
    if (change) {
        changeSettings(a);
        // Command 148: where the program keeps them (the user's folder when the program's cannot
        // be written).
        if (!saveSettingsNow()) refused("the settings were not written");
    }
    const Tournament& t = tournament;
    JsonWriter j;
    j.beginObject()
        .pathField("file", change         ? settingsFilePath()
                       : settingsRead ? settingsReadPath()
                                      : std::string())
        .pathField("writesTo", settingsFilePath())
        .field("read", settingsRead)
        .field("written", change)
        .field("language", safeModuleName(settings.languageModule))
        .field("country", t.countryMode == 1 ? "nl" : "be")
        .field("inputChecking", settings.inputChecking != 0)
        .field("protectAbsence", settings.protectAbsence != 0)
        .field("unplayedCountHalf", settings.unplayedCountHalf != 0)
        .field("presetTieBreaks", settings.presetTieBreaks != 0)
        .field("numberingLocked", settings.numberingLocked != 0)
        .field("advanceAfterResult", settings.advanceAfterResult != 0)
        .field("showResultHelp", settings.showResultHelp != 0)
        .field("nameByRound", settings.nameByRound != 0)
        .field("ratingListLookup", settings.ratingListLookup == 0)
        .pathField("ratingList", settings.ratingListPath)
        .field("numberingOrder", t.numberingOrder)
        .field("ratingChoice", t.ratingChoice)
        .field("pairBySection", t.pairBySection != 0);
    pairingOptionsJson(j);
    j.endObject();
    print(j);
    return exitOk;
}

} // namespace

const CommandGroup settingsCommands(
    90,
    {
        {"settings",
         "",
         0,
         "the settings a new tournament and the messages take (the user's settings file); with options: "
         "change them as the window's country, preferences and language commands do, and write the file",
         {{"language", "english|dutch|french", "the language of the program"},
          {"country", "be|nl", "the country of use"},
          {"input-checking", "on|off", "the player dialog checks its input"},
          {"protect-absence", "on|off", "an absence cannot be cleared in the player dialog"},
          {"unplayed-half", "on|off", "unplayed games count a half point"},
          {"preset-tiebreaks", "on|off", "the tie-breaks are preset"},
          {"numbering-locked", "on|off", "the numbering is kept alphabetical"},
          {"advance-after-result", "on|off", "the next board is selected after a result"},
          {"result-help", "on|off", "the result keys are shown"},
          {"name-by-round", "on|off", "the file name follows the round"},
          {"rating-list-lookup", "on|off", "new players are looked up in the rating list"},
          {"rating-list", "PATH", "the rating list (at most 63 characters)"},
          {"numbering-order", "NAME", "for new tournaments: alphabetical, lot, youngest, entry, entry-old"},
          {"rating-choice", "NAME", "for new tournaments: international, national, higher"},
          {"sections", "on|off", "for new tournaments: pair each section on its own"}},
         "file (read or written, \"\" for none), writesTo (where the program keeps them), read, written, "
         "language, country, inputChecking, protectAbsence, unplayedCountHalf, presetTieBreaks, "
         "numberingLocked, "
         "advanceAfterResult, showResultHelp, nameByRound, ratingListLookup, ratingList, numberingOrder, "
         "ratingChoice, pairBySection, pairing {swissMethod, clubAvoidance, ignoreColours, "
         "alternateColoursOnRematch, maxMeetings, roundsBetweenMeetings, americanHandicap, americanBonus, "
         "keizerMaxDistance, keizerFromBothEnds, keizerCountedAbsences}",
         cmdSettings},
    });
