// The program's settings as the command line found them.

#include "cli/command.h"
#include "platform/texts.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

namespace {

int cmdSettings(Args&) {
    const Tournament& t = tournament;
    JsonWriter j;
    j.beginObject()
        .field("file", settingsRead ? settingsReadPath() : std::string())
        .field("writesTo", settingsFilePath())
        .field("read", settingsRead)
        .field("language", safeModuleName(settings.languageModule))
        .field("country", t.countryMode == 1 ? "nl" : "be")
        .field("inputChecking", settings.inputChecking != 0)
        .field("numberingOrder", t.numberingOrder)
        .field("ratingChoice", t.ratingChoice)
        .key("pairing")
        .beginObject()
        .field("swissMethod", t.swissMethod)
        .field("clubAvoidance", t.clubAvoidance)
        .field("ignoreColours", t.ignoreColours != 0)
        .field("pairBySection", t.pairBySection != 0)
        .field("alternateColoursOnRematch", t.alternateColoursOnRematch != 0)
        .field("maxMeetings", t.maxMeetings)
        .field("roundsBetweenMeetings", t.roundsBetweenMeetings)
        .field("americanHandicap", t.americanHandicap != 0)
        .field("americanBonus", t.americanBonus)
        .field("keizerMaxDistance", t.keizerMaxDistance)
        .field("keizerFromBothEnds", t.keizerFromBothEnds != 0)
        .field("keizerCountedAbsences", t.keizerCountedAbsences)
        .endObject()
        .endObject();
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
         "the settings a new tournament and the messages take (the user's settings file)",
         {},
         "file (read, \"\" for none), writesTo (where the program keeps them), read, language, country, "
         "inputChecking, numberingOrder, ratingChoice, pairing {swissMethod, clubAvoidance, ignoreColours, "
         "pairBySection, alternateColoursOnRematch, maxMeetings, roundsBetweenMeetings, americanHandicap, "
         "americanBonus, keizerMaxDistance, keizerFromBothEnds, keizerCountedAbsences}",
         cmdSettings},
    });
