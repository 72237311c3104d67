// Commands of the players: the list, registering, absence.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "cli/values.h"
#include "platform/headless/headless.h"
#include "registration/numbering.h"
#include "registration/players.h"
#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "tournament/dates.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Players come in index order, not by pairing number. A tournament without players prints an empty
// array.
int cmdPlayers(Args& a) {
    load(a.positional[0], Access::read);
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
constexpr int ctlName = 220, ctlRating = 221, ctlNoConversion = 222, ctlConvertDown = 223, ctlConvertUp = 224,
              ctlFederation = 225, ctlClub = 226, ctlTitle = 227,
              ctlSex = 228, ctlBirth = 229, ctlNationalId = 230, ctlAbsent = 231, ctlFideId = 233,
              ctlInitialPoints = 234, ctlSection = 235, ctlManualTieBreak = 236, ctlFideRating = 237;

// Types the options given into the player dialog. A new player takes the dialog's own values
// for what is not given; an edited one keeps what the dialog shows of him.
void typePlayerOptions(DialogScript& d, const Args& a, bool edit) {
    if (a.has("name")) {
        std::string name = a.text("name");
        // Exactly 255 bytes still pass. Throwing here, while the script is being filled, stops the
        // command before the dialog is run or the file saved.
        if (name.size() > 255) throw Failure{exitUsage, "--name is longer than 255 bytes"};
        d.type(ctlName, name);
    }
    // A new player without --rating gets a typed 0; for an edited one the field is left alone, so
    // the stored rating survives. The fields below marked with !edit follow the same pattern with
    // their own defaults.
    if (!edit || a.has("rating")) d.type(ctlRating, std::to_string(a.number("rating", 0, 0, 9999)));
    if (a.has("rating-scale")) {
        // The dialog's conversion of a rating of another scale, applied to the number typed.
        const std::string scale = a.get("rating-scale");
        if (scale != "elo" && scale != "down" && scale != "up")
            throw Failure{exitUsage, "--rating-scale must be elo, down or up"};
        // When editing, no rating is typed without --rating, so the click would have no number
        // from the command to work on.
        if (!a.has("rating")) throw Failure{exitUsage, "--rating-scale converts the --rating given with it"};
        // The click must follow the typing, since it converts the number in the field. By the
        // scales in the option's help, 100 becomes 1400 with up (8 x 100 + 600) and 2040 with down
        // (2840 - 8 x 100).
        d.click(scale == "elo" ? ctlNoConversion : scale == "down" ? ctlConvertDown : ctlConvertUp);
    }
    if (!edit || a.has("fide-rating"))
        d.type(ctlFideRating, std::to_string(a.number("fide-rating", 0, 0, 9999)));
    if (!edit || a.has("section")) d.type(ctlSection, std::to_string(a.number("section", 1, 0, 255)));
    if (!edit || a.has("sex")) {
        std::string sex = a.get("sex", "m");
        if (sex != "m" && sex != "f" && sex != "-") throw Failure{exitUsage, "--sex must be m, f or -"};
        // Positions in the dialog's list: 0 for none, 1 for m, 2 for f.
        d.pick(ctlSex, sex == "m" ? 1 : sex == "f" ? 2 : 0);
    }
    if (a.has("title")) d.pick(ctlTitle, titleOf(a.get("title")));
    if (a.has("federation")) {
        std::string federation = a.get("federation");
        if (federation == "-") federation.clear();
        // Tested after the dash was turned into an empty text, as a single dash would fail the
        // length of 3.
        if (!federation.empty() && federation.size() != 3)
            throw Failure{exitUsage, "--federation takes 3 letters (- for none)"};
        // A listed federation is chosen from the list, as the user would; only another code is
        // typed (and the dialog reminds to check it).
        const std::vector<CountryEntry> countries = readCountries();
        // Stays -1 when the code is not in the list. The comparison is exact, so a code in other
        // letter case counts as unlisted and is typed.
        int listed = -1;
        for (size_t k = 0; k < countries.size() && listed < 0 && !federation.empty(); ++k)
            if (countries[k].code == federation) listed = static_cast<int>(k);
        if (listed >= 0)
            d.pick(ctlFederation, listed);
        else if (!federation.empty() || edit)
            d.type(ctlFederation, federation);
    }
    if (a.has("birth")) {
        // Date 0 stands for no date and is typed as an empty field, which clears the birth date of
        // an edited player.
        PackedDate birth = a.get("birth") == "-" ? 0 : dateOption(a, "birth", 0);
        d.type(ctlBirth, birth ? FormatDate(birth) : std::string());
    }
    if (a.has("fide-id")) {
        // The upper bound is the largest signed 32-bit number. 0 empties the field instead of
        // typing a zero, and the club below does the same.
        long fideId = a.number("fide-id", 0, 0, 2147483647L);
        d.type(ctlFideId, fideId ? std::to_string(fideId) : std::string());
    }
    if (a.has("national-id")) d.type(ctlNationalId, std::to_string(a.number("national-id", 0, 0, 99999999L)));
    if (a.has("club")) {
        long club = a.number("club", 0, 0, 32767);
        d.type(ctlClub, club ? std::to_string(club) : std::string());
    }
    if (a.has("initial-points")) d.type(ctlInitialPoints, halfPointsText("--initial-points", a.get("initial-points"), -999, 999));
    // Counted in half points the bounds are -128 and 127, the range of a signed byte.
    if (a.has("manual-tiebreak")) d.type(ctlManualTieBreak, halfPointsText("--manual-tiebreak", a.get("manual-tiebreak"), -64, 63.5));
    if (a.has("absent") && a.has("present"))
        throw Failure{exitUsage, "--absent and --present exclude each other"};
    // With neither option the box keeps the state the dialog gives it.
    if (a.has("absent")) d.check(ctlAbsent);
    if (a.has("present")) d.uncheck(ctlAbsent);
    if (a.has("no-checks")) settings.inputChecking = 0;
    // OK comes last, after every field has been filled in.
    d.press(idOk);
}

void printPlayer(int player) {
    JsonWriter j;
    j.beginObject();
    playerFields(j, player);
    j.endObject();
    print(j);
}

// The dialog's script has to be complete before newPlayerCommand runs, because the command takes
// its input from it. The result is the new player's index, and one outside the player table means
// that nothing was added.
int cmdAddPlayer(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    if (!a.has("name") || a.get("name").empty()) throw Failure{exitUsage, "--name is required"};
    typePlayerOptions(expectDialog("NEWPLAYER"), a, false);
    int i = newPlayerCommand();
    if (i < 0 || i >= t.playerCount) refused("the player was not added");
    save(path);
    printPlayer(i);
    return exitOk;
}

// The row of the order list that shows player `player`.
int rowOfIndex(int player) {
    // The reverse of reading order[row]. It depends on the latest sort and gives -1 for a player
    // the list does not hold.
    for (int r = 0; r < tournament.orderCount; ++r)
        if (tournament.order[size_t(r)] == player) return r;
    return -1;
}

// The list by number (view 112) with the player of pairing number `number`; his row in it.
int rowOfNumber(int number) {
    Tournament& t = tournament;
    // Changes the shared view and sorts again, so a row found earlier may no longer fit. Callers
    // that need the player for longer keep his index instead.
    ViewMode = 112;
    teamView = false;
    SortEntrants();
    for (int r = 0; r < t.orderCount; ++r) {
        int p = t.order[size_t(r)];
        // The range is tested first, so an entry of the order that is no player index is passed
        // over and not used to read the table.
        if (p >= 0 && p < t.playerCount && t.players[size_t(p)].pairingNumber == number) return r;
    }
    throw Failure{exitUsage, "no player has the number " + std::to_string(number)};
}

// Needs the tournament loaded, since an empty one is refused before the number is looked at. The
// default of 1 is never used, because a missing option has already thrown.
int numberOption(const Args& a, const std::string& name = "number") {
    if (!a.has(name)) throw Failure{exitUsage, "--" + name + " is required"};
    if (tournament.playerCount == 0) throw Failure{exitRefused, "the tournament has no players"};
    return int(a.number(name, 1, 1, 9999));
}

int cmdEditPlayer(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    int row = rowOfNumber(numberOption(a));
    // Kept before the edit: a new name or rating may move the player to another row, while
    // printPlayer needs his index.
    int player = tournament.order[size_t(row)];
    // Leaving --name out is fine here and keeps the name; only an empty one is turned down.
    if (a.has("name") && a.get("name").empty()) throw Failure{exitUsage, "--name may not be empty"};
    typePlayerOptions(expectDialog("NEWPLAYER"), a, true);
    editExisting = true;
    // Any result but 1 counts as unchanged, and the check stands before the save.
    if (editPlayerCommand(row) != 1) refused("the player was not changed");
    save(path);
    printPlayer(player);
    return exitOk;
}

int cmdDeletePlayer(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    if (a.has("number") == a.has("numbers")) throw Failure{exitUsage, "give --number or --numbers"};
    std::vector<int> numbers =
        a.has("number") ? std::vector<int>{numberOption(a)} : numberList("numbers", a.get("numbers"));
    std::vector<int> players;
    // Every number is turned into an index before the first deletion, so an unknown number stops
    // the command while all players are still there.
    for (int n : numbers)
        players.push_back(t.order[size_t(rowOfNumber(n))]);
    JsonWriter j;
    j.beginObject().key("deleted").beginArray();
    // The names and numbers are written now because they can't be read once the players are gone.
    // Nothing is printed until the deletions and the save have gone through.
    for (int p : players)
        entrantRef(j, p);
    j.endArray();
    // From the last index down, so that the indices still to come stay where they are.
    std::vector<int> order = players;
    // Sorting through reverse iterators puts the largest first: 2, 7, 4 becomes 7, 4, 2.
    std::sort(order.rbegin(), order.rend());
    // A --numbers list that names a single player takes this way too.
    if (order.size() == 1) {
        // Command 62: the question, answered by the command.
        answerMessage(answerYes, 7);
        // deletePlayerCommand wants a row of the list, not an index, so the index is looked up
        // again in the order left by rowOfNumber.
        if (deletePlayerCommand(rowOfIndex(order[0])) != 1) refused("the player was not deleted");
    } else {
        // Command 71 on a range: the confirmation of the first answered "yes to all", the rest
        // without asking.
        expectDialog("CONFIRMDELETE").press(651);
        // Mode 1 goes with the first player, whose dialog is scripted above; the others are
        // deleted with mode 2. The save stands after the loop, so the file is not written until
        // the whole list has been handled.
        int mode = 1;
        for (int p : order) {
            int result = deletePlayerByIndex(p, mode);
            if (result != 1 && result != 2)
                refused("player " + std::to_string(t.players[size_t(p)].pairingNumber) + " was not deleted");
            mode = 2;
        }
    }
    save(path);
    // The outer object is still open from the start of the answer. The count is read after the
    // deletions, so 20 players less 3 gives 17.
    j.field("players", t.playerCount).endObject();
    print(j);
    return exitOk;
}

int cmdRenumber(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    // In the round robins the numbers are the lots.
    if (!numberedByRating()) throw Failure{exitRefused, "a round robin is numbered by its lots (see lots)"};
    renumberAll();
    SortEntrants();
    save(path);
    JsonWriter j;
    j.beginObject().key("players").beginArray();
    // The answer must run in the order of the new numbers whatever view was current, hence the
    // switch to the list by number and the second sort. It follows the save and affects only what
    // is printed.
    ViewMode = 112;
    teamView = false;
    SortEntrants();
    for (int r = 0; r < t.orderCount; ++r)
        entrantRef(j, t.order[size_t(r)]);
    j.endArray().endObject();
    print(j);
    return exitOk;
}

int cmdAbsent(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    // Command 64 works on a row of the list.
    int row = rowOfNumber(numberOption(a));
    int player = t.order[size_t(row)];
    bool wanted = !a.has("present");
    // The command only toggles, so it is called just when the present state differs from the
    // wanted one. A player already absent who is marked absent again stays so, and the command
    // still succeeds.
    if ((t.players[size_t(player)].absent != 0) != wanted && !toggleAbsentCommand(row))
        refused("the absence was not changed");
    save(path);
    printPlayer(player);
    return exitOk;
}

// The options of the player dialog; `edit` for a player who exists.
std::vector<OptionDef> playerOptions(bool edit) {
    // parse() refuses what is not in this list, so add-player does not know --number or --present.
    // An entry with nullptr as its value is a plain switch; one with a text must be followed by a
    // value.
    std::vector<OptionDef> o;
    if (edit) o.push_back({"number", "N", "pairing number of the player (required)"});
    o.push_back({"name", "TEXT", edit ? "name" : "name (required), e.g. \"Jansen, Piet\""});
    o.push_back({"rating", "N", "national rating"});
    o.push_back({"rating-scale", "elo|down|up",
                 "the scale of --rating: elo (as it stands, default), down (2840 - 8 x rating), up (8 x rating + 600)"});
    o.push_back({"fide-rating", "N", "international rating"});
    o.push_back({"title", "T", "GM, WGM, IM, WIM, FM, WFM, NM, rated, none, or 0-8"});
    o.push_back(
        {"federation", "XXX",
         edit ? "federation code (- for none)" : "federation code (default by country mode; - for none)"});
    o.push_back({"sex", "m|f|-", edit ? "sex" : "default m"});
    o.push_back({"birth", "DATE", "birth date, day-month-year (- for none)"});
    o.push_back({"fide-id", "N", "FIDE identification number (0 for none)"});
    o.push_back({"national-id", "N", "national number (Belgian: five digits with the check digit)"});
    o.push_back({"club", "N", "club number (0 for none)"});
    o.push_back({"section", "N", edit ? "section" : "section (default 1)"});
    o.push_back({"initial-points", "P", "points the player brings in, e.g. 1.5"});
    o.push_back({"manual-tiebreak", "P", "value of the manual tie-break, e.g. 2.5"});
    o.push_back({"absent", nullptr, "not to be paired in the next round"});
    if (edit) o.push_back({"present", nullptr, "to be paired again"});
    o.push_back(
        {"no-checks", nullptr, "store the player without the input checks (ratings, birth year, names)"});
    return o;
}

// Shared by the help of add-player and edit-player, which both answer through printPlayer. It has
// to be kept in step with the fields playerFields writes.
constexpr const char* playerJson =
    "the player as players lists him: index, number, name, rating, fideRating, title, federation, sex, "
    "birthDate, fideId, nationalId, club, section, absent, initialPoints, manualTieBreak, score";

} // namespace

// The option lists are built once, when the program starts and before main runs. The two player
// commands share one builder, so an option added there reaches both and is handled in
// typePlayerOptions.
const CommandGroup playerCommands(
    20, {
            {"players",
             "FILE",
             1,
             "the registered players",
             {},
             "players: [index, number, name, rating, fideRating, title (0-8), federation, sex, birthDate, "
             "fideId, nationalId (as typed), club, section, absent, initialPoints, manualTieBreak, score (points)]",
             cmdPlayers},
            {"add-player", "FILE", 1, "register a player (the player dialog)", playerOptions(false),
             playerJson, cmdAddPlayer},
            {"edit-player", "FILE", 1, "change a player (the player dialog; what is not given stays)",
             playerOptions(true), playerJson, cmdEditPlayer},
            {"delete-player",
             "FILE",
             1,
             "delete players who have not played (a game or a team line-up keeps a player)",
             {{"number", "N", "pairing number of the player"},
              {"numbers", "LIST", "several players, e.g. 3,5,8-10 (confirmed once for all)"}},
             "deleted: [number, name] (numbers before the deletion), players (count after)",
             cmdDeletePlayer},
            {"renumber",
             "FILE",
             1,
             "number every player again by rating (not in the round robins)",
             {},
             "players: [number, name] in the new order",
             cmdRenumber},
            {"absent",
             "FILE",
             1,
             "mark a player absent for the next round, or present again",
             {{"number", "N", "pairing number of the player (required)"},
              {"present", nullptr, "clear the absence instead"}},
             "as one entry of players",
             cmdAbsent},
        });
