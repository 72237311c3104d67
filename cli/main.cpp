// bravoni-cli: the tournament core driven from a terminal. Each subcommand opens a tournament
// file, runs the very operation the window's command runs, saves when something changed, and
// prints its answer as JSON on stdout. Messages the window would show go to stderr, questions
// are answered by options, and every failure ends with one line and a non-zero exit code.

#include "cli/json.h"

#include "pairing/checker.h"
#include "pairing/generator.h"
#include "pairing/pairround.h"
#include "pairing/roundrobin.h"
#include "platform/headless/headless.h"
#include "platform/text.h"
#include "registration/players.h"
#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "results/tiebreak.h"
#include "shell/language.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/random.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "tournament/trf.h"
#include "views/dates.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Exit codes.
constexpr int exitOk = 0;
constexpr int exitRefused = 1; // the operation was refused, or the check found faults
constexpr int exitUsage = 2;   // bad arguments
constexpr int exitFile = 3;    // a file could not be read or written

struct Failure {
    int code;
    std::string message;
    // The message is left out when the operation's own warning already said why, so that a
    // refusal is told in one line.
    bool unlessTold = false;
};

// Whether an operation showed a warning or an error (not a question it was answered).
bool operationWarned() {
    for (const LoggedMessage& m : messageLog())
        if (m.buttons == MessageButtons::ok && (m.icon == MessageIcon::warning || m.icon == MessageIcon::error))
            return true;
    return false;
}

// ---- Arguments ----------------------------------------------------------------------------

struct OptionDef {
    const char* name;  // without the leading "--"
    const char* value; // placeholder of its value, or nullptr for a switch
    const char* help;
};

struct CommandSpec {
    const char* name;
    const char* arguments; // positional arguments, as shown in the usage line
    int positionalCount;
    const char* summary;
    std::vector<OptionDef> options;
    const char* output; // the JSON fields printed
    std::function<int(struct Args&)> run;
};

struct Args {
    const CommandSpec* command = nullptr;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;

    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string get(const std::string& name, const std::string& fallback = "") const {
        auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
    long number(const std::string& name, long fallback, long lo, long hi) const {
        if (!has(name)) return fallback;
        const std::string& s = options.at(name);
        char* end = nullptr;
        long v = std::strtol(s.c_str(), &end, 10);
        if (s.empty() || *end != 0 || v < lo || v > hi)
            throw Failure{exitUsage, "--" + name + " must be a whole number from " + std::to_string(lo) + " to " +
                                         std::to_string(hi)};
        return v;
    }
    // A text option as code page 1252.
    std::string text(const std::string& name, const std::string& fallback = "") const {
        if (!has(name)) return fallback;
        bool lossy = false;
        std::string s = cp1252FromUtf8(options.at(name), &lossy);
        // The files hold one byte a character; what has no byte there is kept as "?", and the
        // arbiter should hear that before it shows up in a printed list.
        if (lossy)
            std::fprintf(stderr, "bravoni-cli: --%s holds characters the program cannot store; they became \"?\": %s\n",
                         name.c_str(), utf8FromCp1252(s).c_str());
        return s;
    }
};

// ---- Messages -----------------------------------------------------------------------------

size_t messagesShown = 0;

// Every message box the operations showed, as a line on stderr.
void flushMessages() {
    const std::vector<LoggedMessage>& log = messageLog();
    for (; messagesShown < log.size(); ++messagesShown) {
        const LoggedMessage& m = log[messagesShown];
        std::string text = utf8FromCp1252(m.text);
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        const char* answer = "";
        if (m.buttons != MessageButtons::ok)
            answer = m.answer == answerYes ? " [yes]" : m.answer == answerNo ? " [no]" : m.answer == answerOk ? " [ok]"
                                                                                                            : " [cancel]";
        std::fprintf(stderr, "bravoni-cli: %s%s%s%s\n", m.caption.empty() ? "" : utf8FromCp1252(m.caption).c_str(),
                     m.caption.empty() ? "" : ": ", text.c_str(), answer);
    }
}

void print(const JsonWriter& json) { std::fputs(json.str().c_str(), stdout); }

// ---- Files --------------------------------------------------------------------------------

void load(const std::string& path) {
    std::string why;
    FileReadStatus status = readTournamentFile(path, &why);
    if (status != FileReadStatus::ok) throw Failure{exitFile, path + ": " + why};
    size_t slash = path.find_last_of('/');
    currentDirectory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    currentFileName = slash == std::string::npos ? path : path.substr(slash + 1);
    SortEntrants();
}

void save(const std::string& path, FileLayout layout = FileLayout::current) {
    // Every command is a process of its own: a seed left open would be taken from the clock
    // anew by each later command, and tied entrants would change places from one standings to
    // the next. The file keeps the seed once it is drawn, as the window's session does.
    fixRandomSeed();
    if (!writeTournamentFile(path, layout)) {
        flushMessages();
        throw Failure{exitFile, path + ": the file could not be written", true};
    }
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// ---- Names of values ----------------------------------------------------------------------

const char* systemName(int system) {
    switch (system) {
    case 0: return "swiss";
    case 1: return "swiss-matches";
    case 2: return "round-robin";
    case 3: return "round-robin-matches";
    case 4: return "american";
    case 5: return "american-matches";
    case 6: return "keizer";
    case 7: return "keizer-matches";
    case 9: return "board-round-robin";
    default: return "unknown";
    }
}

int systemOf(const std::string& s) {
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 9})
        if (s == systemName(v) || s == std::to_string(v)) return v;
    throw Failure{exitUsage, "unknown pairing system '" + s + "' (swiss, swiss-matches, round-robin, "
                             "round-robin-matches, american, american-matches, keizer, keizer-matches, "
                             "board-round-robin)"};
}

// Board results as the lists write them, ASCII.
const char* resultText(int type) {
    static const char* texts[] = {"",      "1-0",     "1/2-1/2",  "0-1",       "+-",  "-+",      "--",
                                  "1-1ff", "1-1/2ff", "1/2-1ff", "1/2-1/2ff", "bye", "half-bye"};
    return type >= 0 && type < 13 ? texts[type] : "";
}

int resultTypeOf(const std::string& s) {
    static const std::pair<const char*, int> names[] = {
        {"1-0", 1}, {"=", 2},  {"1/2-1/2", 2}, {"draw", 2}, {"0-1", 3}, {"+-", 4}, {"-+", 5},
        {"--", 6},  {"none", 0}, {"clear", 0}, {"1-1ff", 7}, {"1-1/2ff", 8}, {"1/2-1ff", 9}, {"1/2-1/2ff", 10}};
    for (const auto& n : names)
        if (s == n.first) return n.second;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (!s.empty() && *end == 0 && v >= 0 && v <= 10) return int(v);
    throw Failure{exitUsage, "unknown result '" + s + "' (1-0, =, 0-1, +-, -+, --, clear, or a type 0-10)"};
}

int titleOf(const std::string& s) {
    static const std::pair<const char*, int> names[] = {{"GM", 8}, {"WGM", 7}, {"IM", 6}, {"WIM", 5}, {"FM", 4},
                                                        {"WFM", 3}, {"NM", 2}, {"CM", 2}, {"rated", 1}, {"none", 0}};
    for (const auto& n : names)
        if (s == n.first) return n.second;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (!s.empty() && *end == 0 && v >= 0 && v <= 8) return int(v);
    throw Failure{exitUsage, "unknown title '" + s + "' (GM, WGM, IM, WIM, FM, WFM, NM, rated, none, or 0-8)"};
}

std::string dateText(PackedDate d) { return FormatDate(d); }

PackedDate dateOption(const Args& a, const std::string& name, PackedDate fallback) {
    if (!a.has(name)) return fallback;
    // The window's date field takes partial dates and pulls impossible ones into range; on the
    // command line a mistyped date must not become another one without a word.
    const std::string text = a.get(name);
    long parts[3] = {0, 0, 0};
    int count = 0;
    bool inNumber = false, digitsOnly = true;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (!inNumber && ++count > 3) break;
            inNumber = true;
            parts[count - 1] = std::min(parts[count - 1] * 10 + (c - '0'), 100000L);
        } else {
            inNumber = false;
            if (c != '-' && c != '.' && c != '/') digitsOnly = false;
        }
    }
    const Failure notADate{exitUsage, "--" + name + " is not a date (day-month-year)"};
    if (count != 3 || !digitsOnly) throw notADate;
    long day = parts[0], month = parts[1], year = parts[2] < 100 ? parts[2] + (parts[2] < 70 ? 2000 : 1900) : parts[2];
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > monthDays[month - 1] || (month == 2 && day == 29 && !leap))
        throw notADate;
    const int base = tournament.dateBaseYear;
    if (year < base || year > base + 127)
        throw Failure{exitUsage, "--" + name + " must lie in the years " + std::to_string(base) + " to " +
                                     std::to_string(base + 127)};
    PackedDate d = ParseDate(text);
    if (d == 0 || dateDay(d) != day || dateMonth(d) != month || dateYears(d) != year - base) throw notADate;
    return d;
}

// ---- JSON of the tournament ---------------------------------------------------------------

void entrantRef(JsonWriter& j, int player) {
    const Tournament& t = tournament;
    if (player < 0 || player >= t.playerCount) {
        j.null();
        return;
    }
    j.beginObject()
        .field("number", t.players[size_t(player)].pairingNumber)
        .field("name", std::string(playerName(player)))
        .endObject();
}

void infoFields(JsonWriter& j) {
    const Tournament& t = tournament;
    const EventBlock& e = t.event;
    j.field("event", std::string(fieldText(e.eventName)))
        .field("place", std::string(fieldText(e.place)))
        .field("system", systemName(e.pairingSystem))
        .field("systemValue", e.pairingSystem)
        .field("teamTournament", e.teamTournament != 0)
        .field("plannedRounds", e.plannedRounds)
        .field("roundCount", t.roundCount)
        .field("roundsPaired", t.roundsPaired)
        .field("players", t.playerCount)
        .field("teams", t.teamCount)
        .field("startDate", dateText(e.startDate))
        .field("endDate", dateText(e.endDate))
        .field("country", t.countryMode == 1 ? "nl" : "be");
}

void playerFields(JsonWriter& j, int i) {
    const PlayerRecord& p = tournament.players[size_t(i)];
    j.field("index", i)
        .field("number", p.pairingNumber)
        .field("name", std::string(playerName(i)))
        .field("rating", p.nationalRating)
        .field("fideRating", p.fideRating)
        .field("title", p.title)
        .field("federation", std::string(p.federation, strnlen(p.federation, 3)))
        .field("sex", p.sex == 1 ? "m" : p.sex == 2 ? "f" : "")
        .field("birthDate", dateText(p.birthDate))
        .field("fideId", p.fideId)
        .field("club", p.club)
        .field("section", p.section)
        .field("absent", p.absent != 0)
        .key("score")
        .points(p.score);
}

// The shown pairing list of a round (1-based), in board order.
void pairingsJson(JsonWriter& j, int round) {
    Tournament& t = tournament;
    t.shownRound = int16_t(round);
    rebuildPairingList(round - 1);
    j.field("round", round).key("boards").beginArray();
    for (int b = 0; b < t.boardCount && size_t(b) < t.shownPairings.size(); ++b) {
        const PairingEntry& e = t.shownPairings[size_t(b)];
        j.beginObject().field("board", b + t.firstBoardNumber);
        j.key("white");
        entrantRef(j, e.white);
        j.key("black");
        entrantRef(j, e.black);
        j.field("resultType", e.boardResult).field("result", resultText(e.boardResult)).endObject();
    }
    j.endArray();
}

// ---- Commands -----------------------------------------------------------------------------

int cmdInfo(Args& a) {
    load(a.positional[0]);
    std::vector<uint8_t> bytes;
    readWholeFile(a.positional[0], bytes);
    JsonWriter j;
    j.beginObject().field("file", a.positional[0]);
    j.field("version", bytes.size() >= 4 ? std::string(bytes.begin(), bytes.begin() + 4) : std::string());
    infoFields(j);
    j.endObject();
    print(j);
    return exitOk;
}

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

int cmdPairings(Args& a) {
    load(a.positional[0]);
    const Tournament& t = tournament;
    if (t.roundsPaired == 0) throw Failure{exitRefused, "no round has been paired yet"};
    int round = int(a.number("round", t.roundsPaired, 1, t.roundsPaired));
    JsonWriter j;
    j.beginObject();
    pairingsJson(j, round);
    j.endObject();
    print(j);
    return exitOk;
}

int cmdStandings(Args& a) {
    load(a.positional[0]);
    const Tournament& t = tournament;
    bool withTieBreaks = a.has("tiebreaks");
    bool teams = t.event.teamTournament != 0 && !a.has("players");
    ViewMode = withTieBreaks ? 114 : 113;
    teamView = teams;
    SortEntrants();
    int slots = withTieBreaks && ViewMode == 114 ? ActiveTieBreakSlots() : 0;
    JsonWriter j;
    j.beginObject().field("round", t.roundsPaired).field("teams", teams).key("tieBreakRules").beginArray();
    for (int s = 0; s < slots; ++s) j.number(t.tieBreakOrder[s]);
    j.endArray().key("standings").beginArray();
    int entrants = teams ? t.teamCount : t.playerCount;
    int count = std::min<int>(teams ? entrants : t.orderCount, entrants);
    for (int k = 0; k < count && size_t(k) < t.order.size(); ++k) {
        int e = t.order[size_t(k)];
        if (e < 0 || e >= entrants) continue;
        j.beginObject().field("place", k + 1);
        if (teams) {
            j.field("number", t.teams[size_t(e)].pairingNumber)
                .field("name", std::string(teamName(e)))
                .key("score")
                .points(teamPrimaryPoints(e))
                .key("secondary")
                .points(teamSecondaryPoints(e));
        } else {
            j.field("number", t.players[size_t(e)].pairingNumber)
                .field("name", std::string(playerName(e)))
                .key("score")
                .points(t.players[size_t(e)].score);
        }
        if (slots > 0) {
            j.key("tieBreaks").beginArray();
            for (int s = 0; s < slots; ++s) {
                std::string v = FormatTieBreak(t.tieBreakOrder[s], TieBreakValue(e, s));
                size_t first = v.find_first_not_of(' ');
                j.text(first == std::string::npos ? "" : v.substr(first));
            }
            j.endArray();
        }
        j.endObject();
    }
    j.endArray().endObject();
    print(j);
    return exitOk;
}

int cmdNew(Args& a) {
    const std::string& path = a.positional[0];
    if (exists(path) && !a.has("force")) throw Failure{exitUsage, path + " exists (use --force to replace it)"};
    Tournament& t = tournament;
    std::string country = a.get("country", "be");
    if (country != "be" && country != "nl") throw Failure{exitUsage, "--country must be be or nl"};
    t.countryMode = country == "nl" ? 1 : 0;
    t.maxMeetings = int16_t(a.number("max-meetings", t.maxMeetings, 1, 200));
    t.clubAvoidance = int16_t(a.number("club-avoidance", t.clubAvoidance, 0, 2));
    t.swissMethod = int16_t(a.number("swiss-method", t.swissMethod, 0, 3));
    if (a.has("ignore-colours")) t.ignoreColours = 1;
    newTournament(true);
    EventBlock& e = t.event;
    e.pairingSystem = int16_t(systemOf(a.get("system", "swiss")));
    e.teamTournament = int16_t(e.pairingSystem == 9 || (a.has("team") && e.pairingSystem % 2 == 1) ? 1 : 0);
    if (a.has("team") && !e.teamTournament)
        throw Failure{exitUsage, "--team needs a system of matches (swiss-matches, round-robin-matches, ...)"};
    if (e.teamTournament && e.pairingSystem / 2 == 3)
        throw Failure{exitUsage, "--team: the Keizer system pairs players only"};
    e.boardsPerTeam = int16_t(a.number("boards", 4, 1, 100));
    e.rankByBoardPoints = int16_t(a.has("rank-by-board-points") ? 1 : 0);
    int rounds = int(a.number("rounds", 7, 1, maxRounds));
    e.plannedRounds = int16_t(rounds);
    t.roundCount = int16_t(rounds);
    e.expectedPlayers = int16_t(a.number("expected", 40, 1, maxPlayers));
    e.ratedEvent = int16_t(a.has("rated") ? 1 : 0);
    setText(e.eventName, a.text("name"));
    setText(e.place, a.text("place"));
    setText(e.arbiterText, a.text("arbiter"));
    setText(e.timeControl, a.text("time-control"));
    PackedDate today = TodayDate();
    e.startDate = dateOption(a, "start", today);
    e.endDate = dateOption(a, "end", e.startDate);
    if (e.endDate < e.startDate) throw Failure{exitUsage, "--end lies before --start"};
    if (e.endDate < e.startDate) throw Failure{exitUsage, "--end lies before --start"};
    t.startYear = int16_t(t.dateBaseYear + dateYears(e.startDate));
    fillDefaultRoundDates();
    save(path);
    JsonWriter j;
    j.beginObject().field("file", path);
    infoFields(j);
    j.endObject();
    print(j);
    return exitOk;
}

// The player dialog's controls, filled as the user would fill them.
constexpr int ctlName = 220, ctlRating = 221, ctlFederation = 225, ctlClub = 226, ctlTitle = 227, ctlSex = 228,
              ctlBirth = 229, ctlAbsent = 231, ctlFideId = 233, ctlSection = 235, ctlFideRating = 237;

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
    if (!federation.empty() && federation.size() != 3) throw Failure{exitUsage, "--federation takes 3 letters"};
    std::string sex = a.get("sex", "m");
    if (sex != "m" && sex != "f" && sex != "-") throw Failure{exitUsage, "--sex must be m, f or -"};
    PackedDate birth = dateOption(a, "birth", 0);
    long fideId = a.number("fide-id", 0, 0, 2147483647L);
    long club = a.number("club", 0, 0, 32767);
    long section = a.number("section", 1, 0, 255);
    if (a.has("no-checks")) settings.inputChecking = 0;

    DialogScript& d = expectDialog("NEWPLAYER");
    d.type(ctlName, name).type(ctlRating, std::to_string(rating)).type(ctlFideRating, std::to_string(fideRating));
    d.type(ctlSection, std::to_string(section)).pick(ctlSex, sex == "m" ? 1 : sex == "f" ? 2 : 0);
    if (a.has("title")) d.pick(ctlTitle, titleOf(a.get("title")));
    if (!federation.empty()) {
        // A listed federation is chosen from the list, as the user would; only another code is
        // typed (and the dialog reminds to check it).
        const std::vector<CountryEntry> countries = readCountries();
        int listed = -1;
        for (size_t k = 0; k < countries.size() && listed < 0; ++k)
            if (countries[k].code == federation) listed = static_cast<int>(k);
        if (listed >= 0) d.pick(ctlFederation, listed);
        else d.type(ctlFederation, federation);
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

// What the window asks before round 1 of a round robin, answered as the user would: the
// drawing-of-lots dialog (radio buttons 640 draw the lots, 642 keep the numbers) and the
// question that proposes the number of rounds (text 232).
constexpr int lotsDrawn = 640, lotsKept = 642, questionRoundRobinLength = 232;

int cmdPair(Args& a, int command) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    std::string colour = a.get("colour", "white");
    if (colour == "white") presetFirstBoardColour = 0;
    else if (colour == "black") presetFirstBoardColour = 1;
    else if (colour == "random") presetFirstBoardColour = nextRandom() / 16384;
    else throw Failure{exitUsage, "--colour must be white, black or random"};
    bool roundRobin = t.event.pairingSystem / 2 == 1 || t.event.pairingSystem == 9;
    if (command == 80 && t.roundsPaired == 0 && roundRobin) {
        std::string lots = a.get("lots", "keep");
        if (lots != "keep" && lots != "shuffle") throw Failure{exitUsage, "--lots must be keep or shuffle"};
        std::string length = a.get("length", "accept");
        if (length != "accept" && length != "decline") throw Failure{exitUsage, "--length must be accept or decline"};
        if (t.event.pairingSystem / 2 == 1)
            answerMessage(length == "accept" ? answerYes : answerNo, questionRoundRobinLength);
        expectDialog("SHUFFLEPLAYERS").click(lots == "shuffle" ? lotsDrawn : lotsKept).press(idOk);
    }
    PairRoundStatus status = pairRound(command);
    flushMessages();
    if (status != PairRoundStatus::paired)
        throw Failure{exitRefused, command == 80 ? "the round was not paired" : "the round was not paired again", true};
    save(path);
    JsonWriter j;
    j.beginObject();
    pairingsJson(j, t.roundsPaired);
    j.field("fallback", neededFallback(lastPairingFallbacks)).endObject();
    print(j);
    return exitOk;
}

int cmdResult(Args& a) {
    const std::string& path = a.positional[0];
    load(path);
    Tournament& t = tournament;
    if (t.roundsPaired == 0) throw Failure{exitRefused, "no round has been paired yet"};
    int round = int(a.number("round", t.roundsPaired, 1, t.roundsPaired));
    if (!a.has("board")) throw Failure{exitUsage, "--board is required"};
    if (!a.has("type")) throw Failure{exitUsage, "--type is required"};
    int type = resultTypeOf(a.get("type"));
    t.shownRound = int16_t(round);
    rebuildPairingList(round - 1);
    int board = int(a.number("board", 1, t.firstBoardNumber, t.firstBoardNumber + std::max<int>(t.boardCount, 1) - 1));
    int entry = board - t.firstBoardNumber;
    if (entry >= t.boardCount) throw Failure{exitUsage, "round " + std::to_string(round) + " has no board " + std::to_string(board)};
    bool entered = EnterResult(round - 1, entry, type);
    flushMessages();
    if (!entered) {
        const PairingEntry& e = t.shownPairings[size_t(entry)];
        // A bye or an absence has its result from the pairing; the window refuses it silently.
        if (e.white < 0 || e.black < 0)
            throw Failure{exitRefused, "board " + std::to_string(board) + " of round " + std::to_string(round) +
                                           " has no game: its result follows from the pairing"};
        throw Failure{exitRefused, "the result was not entered", true};
    }
    save(path);
    const PairingEntry& e = t.shownPairings[size_t(entry)];
    JsonWriter j;
    j.beginObject().field("round", round).field("board", board).key("white");
    entrantRef(j, e.white);
    j.key("black");
    entrantRef(j, e.black);
    j.field("resultType", e.boardResult).field("result", resultText(e.boardResult)).endObject();
    print(j);
    return exitOk;
}

int cmdConvert(Args& a) {
    load(a.positional[0]);
    std::string layout = a.get("layout", "current");
    if (layout != "current" && layout != "2.10") throw Failure{exitUsage, "--layout must be current or 2.10"};
    save(a.positional[1], layout == "2.10" ? FileLayout::v210 : FileLayout::current);
    // That layout has no place for teams; the arbiter should know what the older program won't see.
    if (layout == "2.10" && tournament.teamCount > 0)
        std::fprintf(stderr, "bravoni-cli: the 2.10 layout holds no teams: %d teams and their line-up are left out\n",
                     int(tournament.teamCount));
    JsonWriter j;
    j.beginObject()
        .field("from", a.positional[0])
        .field("to", a.positional[1])
        .field("version", layout == "2.10" ? "2.10" : programVersion)
        .endObject();
    print(j);
    return exitOk;
}

int cmdGenerate(Args& a) {
    const std::string& path = a.positional[0];
    if (exists(path) && !a.has("force")) throw Failure{exitUsage, path + " exists (use --force to replace it)"};
    GeneratorOptions o;
    o.seed = uint64_t(a.number("seed", 1, 0, 2147483647L));
    o.entrants = int(a.number("players", 20, 2, maxPlayers));
    o.rounds = int(a.number("rounds", 7, 1, maxRounds));
    o.pairingSystem = systemOf(a.get("system", "swiss"));
    o.teamTournament = a.has("team") || o.pairingSystem == 9;
    if (o.teamTournament && o.pairingSystem % 2 == 0)
        throw Failure{exitUsage, "--team needs a system of matches (swiss-matches, round-robin-matches, ...)"};
    // The Keizer search pairs players; a team event of it could never be paired.
    if (o.teamTournament && o.pairingSystem / 2 == 3)
        throw Failure{exitUsage, "--team: the Keizer system pairs players only"};
    o.boardsPerTeam = int(a.number("boards", 4, 1, 100));
    o.absencePercent = int(a.number("absent", 0, 0, 100));
    o.sections = int(a.number("sections", 1, 1, 255));
    o.clubs = int(a.number("clubs", 0, 0, 999));
    o.playLastRound = !a.has("no-last-results");
    tournament.maxMeetings = int16_t(a.number("max-meetings", tournament.maxMeetings, 1, 200));
    tournament.clubAvoidance = int16_t(a.number("club-avoidance", tournament.clubAvoidance, 0, 2));
    tournament.swissMethod = int16_t(a.number("swiss-method", tournament.swissMethod, 0, 3));
    std::vector<GeneratedRound> rounds = generateTournament(o);
    flushMessages();
    if (rounds.empty()) {
        const std::string teams = std::to_string(o.entrants) + " teams of " + std::to_string(o.boardsPerTeam) + " boards";
        throw Failure{exitRefused, o.entrants * o.boardsPerTeam > maxPlayers
                                       ? teams + " need more than the " + std::to_string(maxPlayers) + " players the event can hold"
                                       : "the line-up of " + teams + " for " + std::to_string(o.rounds) +
                                             " rounds does not fit its table"};
    }
    save(path);
    JsonWriter j;
    j.beginObject().field("file", path);
    infoFields(j);
    j.key("rounds").beginArray();
    bool allPaired = true;
    for (size_t r = 0; r < rounds.size(); ++r) {
        const GeneratedRound& g = rounds[r];
        bool paired = g.status == PairRoundStatus::paired;
        allPaired = allPaired && paired;
        j.beginObject()
            .field("round", int(r + 1))
            .field("paired", paired)
            .field("absent", g.absent)
            .field("fallback", neededFallback(g.fallbacks))
            .endObject();
    }
    j.endArray().endObject();
    print(j);
    return allPaired ? exitOk : exitRefused;
}

const char* faultName(PairingFault f) {
    switch (f) {
    case PairingFault::repeatedMeeting: return "repeatedMeeting";
    case PairingFault::meetingTooSoon: return "meetingTooSoon";
    case PairingFault::sameColourRematch: return "sameColourRematch";
    case PairingFault::absoluteColours: return "absoluteColours";
    case PairingFault::sameClub: return "sameClub";
    case PairingFault::acrossSections: return "acrossSections";
    case PairingFault::secondBye: return "secondBye";
    case PairingFault::pairedTwice: return "pairedTwice";
    case PairingFault::leftOut: return "leftOut";
    case PairingFault::absentPaired: return "absentPaired";
    }
    return "unknown";
}

int cmdCheck(Args& a) {
    load(a.positional[0]);
    Tournament& t = tournament;
    int first = 1, last = t.roundsPaired;
    if (a.has("round")) first = last = int(a.number("round", 1, 1, std::max<int>(t.roundsPaired, 1)));
    bool teams = t.event.teamTournament != 0;
    JsonWriter j;
    j.beginObject().key("rounds").beginArray();
    int total = 0;
    for (int r = first; r <= last; ++r) {
        // The file keeps no absences of earlier rounds: a player not paired in a round is the
        // record of his absence there, so he is marked absent while that round is judged.
        auto notPaired = [r](int p) {
            const RoundCell& c = cell(p, r - 1);
            return c.opponent < 0 && c.result == codeForfeitLoss;
        };
        std::vector<uint8_t> absent(size_t(t.playerCount)), teamAbsent(size_t(t.teamCount));
        for (int p = 0; p < t.playerCount; ++p) {
            absent[size_t(p)] = t.players[size_t(p)].absent;
            if (!teams) t.players[size_t(p)].absent = uint8_t(notPaired(p));
        }
        for (int k = 0; k < t.teamCount && teams; ++k) {
            // A team sat the round out when none of its boards was paired.
            TeamRecord& team = t.teams[size_t(k)];
            teamAbsent[size_t(k)] = team.absent;
            bool played = false;
            for (int b = 0; b < team.memberCount && !played; ++b) {
                int p = lineUpPlayer(k, b, r - 1);
                played = p >= 0 && p < t.playerCount && !notPaired(p);
            }
            team.absent = uint8_t(!played);
        }
        std::vector<PairingViolation> v = checkPairing(r - 1);
        for (int p = 0; p < t.playerCount; ++p) t.players[size_t(p)].absent = absent[size_t(p)];
        for (int k = 0; k < t.teamCount && teams; ++k) t.teams[size_t(k)].absent = teamAbsent[size_t(k)];
        j.beginObject().field("round", r).key("violations").beginArray();
        for (const PairingViolation& x : v) {
            j.beginObject()
                .field("fault", faultName(x.fault))
                .field("entrant", x.entrant)
                .field("other", x.other)
                .field("earlierRound", x.earlierRound >= 0 ? x.earlierRound + 1 : 0)
                .field("text", describeViolation(x))
                .endObject();
        }
        total += int(v.size());
        j.endArray().endObject();
    }
    j.endArray().field("violations", total).endObject();
    print(j);
    return total == 0 ? exitOk : exitRefused;
}

int cmdImportTrf(Args& a) {
    const std::string& out = a.positional[1];
    if (exists(out) && !a.has("force")) throw Failure{exitUsage, out + " exists (use --force to replace it)"};
    std::string why;
    if (!importTrfFile(a.positional[0], &why)) {
        flushMessages();
        throw Failure{exitFile, a.positional[0] + ": " + why};
    }
    save(out);
    JsonWriter j;
    j.beginObject().field("file", out);
    infoFields(j);
    j.endObject();
    print(j);
    return exitOk;
}

int cmdExportTrf(Args& a) {
    load(a.positional[0]);
    const std::string& out = a.positional[1];
    if (out == "-") {
        std::string s = exportTrf();
        std::fwrite(s.data(), 1, s.size(), stdout);
        return exitOk;
    }
    if (!exportTrfFile(out)) throw Failure{exitFile, out + ": the file could not be written"};
    JsonWriter j;
    j.beginObject().field("from", a.positional[0]).field("to", out).field("players", tournament.playerCount);
    j.field("rounds", tournament.roundsPaired).endObject();
    print(j);
    return exitOk;
}

const std::vector<CommandSpec>& commands() {
    static const std::vector<CommandSpec> list = {
        {"info", "FILE", 1, "what the tournament file holds", {},
         "file, version (of the file's layout), event, place, system, systemValue, teamTournament, plannedRounds, roundCount, roundsPaired, "
         "players, teams, startDate, endDate, country",
         cmdInfo},
        {"players", "FILE", 1, "the registered players", {},
         "players: [index, number, name, rating, fideRating, title (0-8), federation, sex, birthDate, fideId, "
         "club, section, absent, score (points)]",
         cmdPlayers},
        {"pairings", "FILE", 1, "the pairing list of a round",
         {{"round", "R", "round number (1-based); default: the last paired"}},
         "round, boards: [board, white {number, name}, black {number, name} or null, resultType (0-12), result]",
         cmdPairings},
        {"standings", "FILE", 1, "the standings",
         {{"tiebreaks", nullptr, "order by the tie-breaks of the tournament and print their values"},
          {"players", nullptr, "in a team tournament: the players instead of the teams"}},
         "round, teams, tieBreakRules: [rule numbers], standings: [place, number, name, score (points), "
         "secondary (teams: the other points), tieBreaks: [texts]]",
         cmdStandings},
        {"new", "FILE", 1, "create a tournament file",
         {{"name", "TEXT", "event name"},
          {"place", "TEXT", "place"},
          {"arbiter", "TEXT", "arbiter line"},
          {"time-control", "TEXT", "time control"},
          {"system", "NAME", "swiss (default), swiss-matches, round-robin, round-robin-matches, american, "
                             "american-matches, keizer, keizer-matches, board-round-robin, or the value"},
          {"rounds", "N", "number of rounds (default 7)"},
          {"expected", "N", "players expected (default 40)"},
          {"team", nullptr, "team tournament (systems of matches)"},
          {"boards", "N", "boards per team (default 4)"},
          {"rank-by-board-points", nullptr, "rank teams by board points first"},
          {"rated", nullptr, "the event is rated"},
          {"country", "be|nl", "country mode (default be)"},
          {"start", "DATE", "first day, day-month-year (default today)"},
          {"end", "DATE", "last day (default the first day)"},
          {"max-meetings", "N", "times two players may meet (default 1)"},
          {"club-avoidance", "0-2", "0 off, 1 club mates, 2 also federation mates"},
          {"swiss-method", "0-3", "Swiss method"},
          {"ignore-colours", nullptr, "pair without regard to colours"},
          {"force", nullptr, "replace an existing file"}},
         "the tournament as info prints it: file, event, place, system, systemValue, teamTournament, "
         "plannedRounds, roundCount, roundsPaired, players, teams, startDate, endDate, country",
         cmdNew},
        {"add-player", "FILE", 1, "register a player",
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
        {"absent", "FILE", 1, "mark a player absent for the next round, or present again",
         {{"number", "N", "pairing number of the player (required)"},
          {"present", nullptr, "clear the absence instead"}},
         "as one entry of players", cmdAbsent},
        {"pair", "FILE", 1, "pair the next round",
         {{"colour", "white|black|random", "colour of board 1 before round 1 (default white)"},
          {"lots", "keep|shuffle", "round robins before round 1: keep the numbers as lots or draw them"},
          {"length", "accept|decline", "round robins before round 1: take the proposed number of rounds "
                                       "(default accept)"}},
         "round, boards (as pairings), fallback (the engine had to break a rule)",
         [](Args& a) { return cmdPair(a, 80); }},
        {"repair", "FILE", 1, "pair the current round again (before any of its results is entered)",
         {{"colour", "white|black|random", "as for pair"}}, "as pair", [](Args& a) { return cmdPair(a, 81); }},
        {"result", "FILE", 1, "enter a board result",
         {{"round", "R", "round (default the last paired)"},
          {"board", "B", "board number (required)"},
          {"type", "T", "1-0, =, 0-1, +-, -+, --, 1-1ff, 1-1/2ff, 1/2-1ff, 1/2-1/2ff, clear, or 0-10 (required)"}},
         "round, board, white, black, resultType, result", cmdResult},
        {"convert", "IN OUT", 2, "write a tournament file again, in the current or the 2.10 layout",
         {{"layout", "current|2.10", "layout to write (default current)"}}, "from, to, version", cmdConvert},
        {"generate", "FILE", 1, "generate a random tournament and play it out",
         {{"players", "N", "entrants (default 20)"},
          {"rounds", "N", "rounds (default 7)"},
          {"system", "NAME", "as for new"},
          {"team", nullptr, "team tournament (systems of matches)"},
          {"boards", "N", "boards per team (default 4)"},
          {"seed", "N", "random seed (default 1)"},
          {"absent", "PCT", "chance that an entrant sits out a round"},
          {"sections", "N", "sections by rating"},
          {"clubs", "N", "clubs the players are spread over"},
          {"max-meetings", "N", "as for new"},
          {"club-avoidance", "0-2", "as for new"},
          {"swiss-method", "0-3", "as for new"},
          {"no-last-results", nullptr, "leave the last round without results"},
          {"force", nullptr, "replace an existing file"}},
         "the fields of info, and rounds: [round, paired, absent (entrants sitting out), fallback]",
         cmdGenerate},
        {"check", "FILE", 1, "check the pairing of every round against the rules (exit 1 on a fault)",
         {{"round", "R", "check only this round"}},
         "rounds: [round, violations: [fault, entrant, other, earlierRound, text]], violations (count)", cmdCheck},
        {"import-trf", "IN.trf OUT", 2, "make a tournament file of a FIDE TRF-16 file",
         {{"force", nullptr, "replace an existing file"}}, "the fields of info for the new file", cmdImportTrf},
        {"export-trf", "IN OUT.trf", 2, "write the tournament as a FIDE TRF-16 file (OUT - = stdout)", {},
         "from, to, players, rounds (nothing when writing to stdout)", cmdExportTrf},
    };
    return list;
}

void usage(FILE* to) {
    std::fprintf(to, "usage: bravoni-cli COMMAND ARGUMENTS [OPTIONS]\n\ncommands:\n");
    for (const CommandSpec& c : commands()) std::fprintf(to, "  %-11s %-12s %s\n", c.name, c.arguments, c.summary);
    std::fprintf(to, "\nbravoni-cli --version prints the program's version.\n"
                     "bravoni-cli COMMAND --help shows the options of a command and the JSON it prints.\n"
                     "Exit codes: 0 done, 1 refused (or the check found faults), 2 bad arguments, 3 file error.\n");
}

void commandHelp(const CommandSpec& c) {
    std::printf("usage: bravoni-cli %s %s [OPTIONS]\n%s\n", c.name, c.arguments, c.summary);
    if (!c.options.empty()) {
        std::printf("\noptions:\n");
        for (const OptionDef& o : c.options) {
            std::string left = std::string("--") + o.name + (o.value ? std::string(" ") + o.value : "");
            std::printf("  %-28s %s\n", left.c_str(), o.help);
        }
    }
    std::printf("\nprints JSON: %s\n", c.output);
}

Args parse(int argc, char** argv) {
    Args a;
    std::string name = argv[1];
    for (const CommandSpec& c : commands())
        if (name == c.name) a.command = &c;
    if (!a.command) throw Failure{exitUsage, "unknown command '" + name + "' (bravoni-cli --help lists them)"};
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            a.options["help"] = "";
            continue;
        }
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            std::string key = arg.substr(2), value;
            size_t eq = key.find('=');
            bool inlineValue = eq != std::string::npos;
            if (inlineValue) {
                value = key.substr(eq + 1);
                key = key.substr(0, eq);
            }
            const OptionDef* def = nullptr;
            for (const OptionDef& o : a.command->options)
                if (key == o.name) def = &o;
            if (!def) throw Failure{exitUsage, "unknown option --" + key + " for " + name};
            if (def->value && !inlineValue) {
                if (i + 1 >= argc) throw Failure{exitUsage, "--" + key + " needs a value"};
                value = argv[++i];
            } else if (!def->value && inlineValue) {
                throw Failure{exitUsage, "--" + key + " takes no value"};
            }
            a.options[key] = value;
            continue;
        }
        a.positional.push_back(arg);
    }
    if (a.has("help")) return a;
    if (int(a.positional.size()) != a.command->positionalCount)
        throw Failure{exitUsage, std::string("usage: bravoni-cli ") + a.command->name + " " + a.command->arguments +
                                     " [OPTIONS]"};
    return a;
}

// The program directory is where the executable lies: the language modules are beside it.
std::string executableDirectory(const char* argv0) {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, size_t(n)) : std::string(argv0);
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

void ignoreFault(const std::string&) {}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "bravoni-cli: no command given (bravoni-cli --help lists them)\n");
        return exitUsage;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        usage(stdout);
        return exitOk;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("bravoni-cli %s\n", programVersion);
        return exitOk;
    }
    try {
        Args a = parse(argc, argv);
        if (a.has("help")) {
            commandHelp(*a.command);
            return exitOk;
        }
        programDirectory = executableDirectory(argv[0]);
        resetHeadless();
        setFaultHandler(ignoreFault);
        // Questions the window would ask take their first answer (OK, Yes) unless an option
        // decided them beforehand.
        setUnscriptedPolicy(UnscriptedPolicy::confirm);
        allocateFixedTables();
        fixDateBaseYear();
        settingsDefaults();
        useSettingsLanguage();
        newTournament(true);
        seedRandom(uint16_t(std::time(nullptr) & 0xffff));
        int code = a.command->run(a);
        flushMessages();
        return code;
    } catch (const Failure& f) {
        flushMessages();
        if (!(f.unlessTold && operationWarned())) std::fprintf(stderr, "bravoni-cli: %s\n", f.message.c_str());
        return f.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bravoni-cli: %s\n", e.what());
        return exitFile;
    }
}
