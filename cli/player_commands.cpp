// Commands of the players: the list, registering, absence.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "cli/values.h"
#include "platform/headless/headless.h"
#include "registration/players.h"
#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "tournament/dates.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include <algorithm>
#include <vector>

namespace {

int cmdPlayers(Args& a) {
    load(a.positional[0]);
    JsonWriter j;
    j.beginObject().key("players").beginArray();
    for (int i = 0; i < tournament.playerCount; ++i) {
        j.beginObject();
        playerFields(j, i);
        j.endObject();
    }
    j.endArray().endObject();
    print(j);
    return exitOk;
}

// The player dialog's controls, filled as the user would fill them.
constexpr int ctlName = 220, ctlRating = 221, ctlFederation = 225, ctlClub = 226, ctlTitle = 227,
              ctlSex = 228, ctlBirth = 229, ctlAbsent = 231, ctlFideId = 233, ctlSection = 235,
              ctlFideRating = 237;

int cmdAddPlayer(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    if (!a.has("name") || a.get("name").empty()) throw Failure{exitUsage, "--name is required"};
    std::string name = a.text("name");
    if (name.size() > 255) throw Failure{exitUsage, "--name is longer than 255 bytes"};
    long rating = a.number("rating", 0, 0, 9999);
    long fideRating = a.number("fide-rating", 0, 0, 9999);
    std::string federation = a.get("federation");
    if (!federation.empty() && federation.size() != 3)
        throw Failure{exitUsage, "--federation takes 3 letters"};
    std::string sex = a.get("sex", "m");
    if (sex != "m" && sex != "f" && sex != "-") throw Failure{exitUsage, "--sex must be m, f or -"};
    PackedDate birth = dateOption(a, "birth", 0);
    long fideId = a.number("fide-id", 0, 0, 2147483647L);
    long club = a.number("club", 0, 0, 32767);
    long section = a.number("section", 1, 0, 255);
    if (a.has("no-checks")) settings.inputChecking = 0;

    DialogScript& d = expectDialog("NEWPLAYER");
    d.type(ctlName, name)
        .type(ctlRating, std::to_string(rating))
        .type(ctlFideRating, std::to_string(fideRating));
    d.type(ctlSection, std::to_string(section)).pick(ctlSex, sex == "m" ? 1 : sex == "f" ? 2 : 0);
    if (a.has("title")) d.pick(ctlTitle, titleOf(a.get("title")));
    if (!federation.empty()) {
        // A listed federation is chosen from the list, as the user would; only another code is
        // typed (and the dialog reminds to check it).
        const std::vector<CountryEntry> countries = readCountries();
        int listed = -1;
        for (size_t k = 0; k < countries.size() && listed < 0; ++k)
            if (countries[k].code == federation) listed = static_cast<int>(k);
        if (listed >= 0)
            d.pick(ctlFederation, listed);
        else
            d.type(ctlFederation, federation);
    }
    if (birth) d.type(ctlBirth, FormatDate(birth));
    if (fideId) d.type(ctlFideId, std::to_string(fideId));
    if (club) d.type(ctlClub, std::to_string(club));
    if (a.has("absent")) d.check(ctlAbsent);
    d.press(idOk);
    int i = newPlayerCommand();
    flushMessages();
    if (i < 0 || i >= t.playerCount) throw Failure{exitRefused, "the player was not added", true};
    save(path);
    JsonWriter j;
    j.beginObject();
    playerFields(j, i);
    j.endObject();
    print(j);
    return exitOk;
}

int cmdAbsent(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    if (!a.has("number")) throw Failure{exitUsage, "--number is required"};
    int number = int(a.number("number", 1, 1, std::max<int>(t.playerCount, 1)));
    if (t.playerCount == 0) throw Failure{exitRefused, "the tournament has no players"};
    // Command 64 works on a row of the list; in the list by number row i is number i + 1.
    ViewMode = 112;
    teamView = false;
    SortEntrants();
    int row = number - 1, player = t.order[size_t(row)];
    bool wanted = !a.has("present");
    if ((t.players[size_t(player)].absent != 0) != wanted && !toggleAbsentCommand(row))
        throw Failure{exitRefused, "the absence was not changed", true};
    save(path);
    JsonWriter j;
    j.beginObject();
    playerFields(j, player);
    j.endObject();
    print(j);
    return exitOk;
}

} // namespace

const CommandGroup playerCommands(
    20,
    {
        {"players",
         "FILE",
         1,
         "the registered players",
         {},
         "players: [index, number, name, rating, fideRating, title (0-8), federation, sex, birthDate, "
         "fideId, "
         "club, section, absent, score (points)]",
         cmdPlayers},
        {"add-player",
         "FILE",
         1,
         "register a player",
         {{"name", "TEXT", "name (required), e.g. \"Jansen, Piet\""},
          {"rating", "N", "national rating"},
          {"fide-rating", "N", "international rating"},
          {"title", "T", "GM, WGM, IM, WIM, FM, WFM, NM, rated, none, or 0-8"},
          {"federation", "XXX", "federation code (default by country mode)"},
          {"sex", "m|f|-", "default m"},
          {"birth", "DATE", "birth date, day-month-year"},
          {"fide-id", "N", "FIDE identification number"},
          {"club", "N", "club number"},
          {"section", "N", "section (default 1)"},
          {"absent", nullptr, "not to be paired in the next round"},
          {"no-checks", nullptr, "store the player without the input checks (ratings, birth year, names)"}},
         "the player as players lists him: index, number, name, rating, fideRating, title, federation, sex, "
         "birthDate, fideId, club, section, absent, score",
         cmdAddPlayer},
        {"absent",
         "FILE",
         1,
         "mark a player absent for the next round, or present again",
         {{"number", "N", "pairing number of the player (required)"},
          {"present", nullptr, "clear the absence instead"}},
         "as one entry of players",
         cmdAbsent},
    });
