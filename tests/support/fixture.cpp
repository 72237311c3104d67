/*
 * Turns compact tournament text into the global `tournament` and `settings`, and reads rounds back
 * as text or as a hash for comparison. buildTournament resets that state, cuts the text into
 * numbered lines and hands them to Builder according to the block they stand in. Builder writes
 * straight into the global tables, so order matters: players must exist before a team or round
 * names them, and options must be read before line-ups are filled. The first mistake fails the
 * test and ends the building, leaving the tournament partly filled.
 */
#include "tests/support/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "results/scoring.h"
#include "tournament/settings.h"
#include "results/ranking.h"
#include "tournament/tournament.h"
#include "tournament/dates.h"

namespace {

struct Line {
    int number;       // 1-based line of the text
    std::string text; // without comment
};

// A token that begins with a quote may hold blanks; it keeps the opening quote and loses the
// closing one, so callers can strip that mark from a name. Without a closing quote it takes the
// rest of the line.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            size_t end = text.find('"', i + 1);
            if (end == std::string::npos) end = text.size();
            out.push_back("\"" + text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t end = text.find_first_of(" \t", i);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string trim(std::string s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Doubles, then rounds to the nearest whole, because the cast alone cuts toward zero: 2.5 gives
// 5.0, 5.5 and then 5; -0.5 gives -1.0, -1.5 and then -1.
int halfPoints(const std::string& decimal) {
    double v = std::atof(decimal.c_str()) * 2;
    return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

struct Builder {
    int lineNumber = 0;
    bool failed = false;

    // Reports only the first mistake, since later ones may just follow from it. `failed` stays set
    // and makes buildTournament stop after the current step.
    void fail(const std::string& what) {
        if (!failed) ADD_FAILURE() << "fixture line " << lineNumber << ": " << what;
        failed = true;
    }

    // Turns the 1-based number of the text into a 0-based index, so "3" gives 2. On -1 the failure
    // is already reported and the caller only has to stop.
    int playerNumber(const std::string& s) {
        if (!isNumber(s)) {
            fail("not a player number: " + s);
            return -1;
        }
        int n = std::atoi(s.c_str());
        if (n < 1 || n > tournament.playerCount) {
            fail("no player " + s);
            return -1;
        }
        return n - 1;
    }

    // `teamSet` is raised even for team=0, so that a later `teams` block does not overrule the
    // explicit choice. A value that is not a number reads as 0.
    void option(const std::string& token, bool& teamSet) {
        size_t eq = token.find('=');
        if (eq == std::string::npos) return fail("option without value: " + token);
        std::string key = token.substr(0, eq);
        int v = std::atoi(token.c_str() + eq + 1);
        Tournament& t = tournament;
        if (key == "rounds") t.roundCount = t.event.plannedRounds = static_cast<int16_t>(v);
        else if (key == "system") t.event.pairingSystem = static_cast<int16_t>(v);
        else if (key == "team") {
            t.event.teamTournament = static_cast<int16_t>(v);
            teamSet = true;
        } else if (key == "boards") t.event.boardsPerTeam = static_cast<int16_t>(v);
        else if (key == "expected") t.event.expectedPlayers = static_cast<int16_t>(v);
        else if (key == "base") t.dateBaseYear = static_cast<int16_t>(v);
        else if (key == "bonus") t.americanBonus = static_cast<int16_t>(v);
        else if (key == "handicap") t.americanHandicap = static_cast<int16_t>(v);
        else if (key == "country") t.countryMode = static_cast<int16_t>(v);
        else if (key == "unplayedhalf") settings.unplayedCountHalf = static_cast<int16_t>(v);
        else fail("unknown option " + key);
    }

    // A field's kind is found by its form, tested in this order: number, three capitals, `absent`,
    // key=value. After a bad field the remaining ones are still read.
    void player(const std::vector<std::string>& tk) {
        std::string name = tk[0][0] == '"' ? tk[0].substr(1) : tk[0];
        int p = appendPlayer(name);
        if (p < 0) return fail("player table or name pool full");
        PlayerRecord& r = tournament.players[p];
        for (size_t i = 1; i < tk.size(); ++i) {
            const std::string& s = tk[i];
            size_t eq = s.find('=');
            if (isNumber(s)) {
                r.nationalRating = static_cast<int16_t>(std::atoi(s.c_str()));
            } else if (s.size() == 3 && eq == std::string::npos && std::isupper(static_cast<unsigned char>(s[0])) &&
                       std::isupper(static_cast<unsigned char>(s[1])) && std::isupper(static_cast<unsigned char>(s[2]))) {
                std::memcpy(r.federation, s.data(), 3);
            } else if (s == "absent") {
                r.absent = 1;
            } else if (eq != std::string::npos) {
                std::string key = s.substr(0, eq), value = s.substr(eq + 1);
                int v = std::atoi(value.c_str());
                if (key == "club") r.club = static_cast<int16_t>(v);
                else if (key == "section") r.section = static_cast<uint8_t>(v);
                else if (key == "sex") r.sex = static_cast<uint8_t>(value == "m" ? 1 : value == "f" ? 2 : v);
                else if (key == "title") r.title = static_cast<int8_t>(v);
                else if (key == "fide") r.fideRating = static_cast<int16_t>(v);
                else if (key == "fideid") r.fideId = v;
                else if (key == "id") r.nationalId = static_cast<uint16_t>(v);
                else if (key == "born") r.birthDate = ParseDate(value);
                else if (key == "points") {
                    // Points are kept in halves: points=1.5 stores 3 and raises the score by 3.
                    r.initialPoints = static_cast<int16_t>(halfPoints(value));
                    r.score = static_cast<int16_t>(r.score + r.initialPoints);
                } else if (key == "tb") r.manualTieBreak = static_cast<int8_t>(halfPoints(value));
                else fail("unknown player field " + key);
            } else {
                fail("cannot read player field " + s);
            }
        }
    }

    // Needs roundCount and boardsPerTeam in place, because each member is written into the line-up
    // of every round at once. Only player numbers advance the board, so a club= field between them
    // shifts nobody.
    void team(const std::vector<std::string>& tk) {
        std::string name = tk[0][0] == '"' ? tk[0].substr(1) : tk[0];
        int t = appendTeam(name);
        if (t < 0) return fail("team table or name pool full");
        TeamRecord& r = tournament.teams[t];
        int board = 0;
        for (size_t i = 1; i < tk.size(); ++i) {
            const std::string& s = tk[i];
            size_t eq = s.find('=');
            if (eq != std::string::npos) {
                std::string key = s.substr(0, eq);
                int v = std::atoi(s.c_str() + eq + 1);
                if (key == "club") r.club = static_cast<int16_t>(v);
                else if (key == "section") r.section = static_cast<uint8_t>(v);
                else fail("unknown team field " + key);
                continue;
            }
            int p = playerNumber(s);
            if (p < 0) return;
            if (board >= tournament.event.boardsPerTeam) return fail("more members than boards");
            for (int round = 0; round < tournament.roundCount; ++round) {
                int at = lineUpIndex(t, board, round);
                if (at < 0) return fail("line-up table full");
                tournament.lineUp[at] = static_cast<int16_t>(p);
            }
            ++board;
        }
    }

    // The half sign is accepted in Latin-1 (one byte) and in UTF-8 (two bytes). The number in tN
    // is passed on unchecked; `round` tests its range.
    static int resultType(const std::string& s) {
        if (s == "1-0") return resultWhiteWins;
        if (s == "0-1") return resultBlackWins;
        if (s == "=" || s == "\xBD-\xBD" || s == "\xC2\xBD-\xC2\xBD" || s == "1/2") return resultDraw;
        if (s == "+-") return resultWhiteWinsByForfeit;
        if (s == "-+") return resultBlackWinsByForfeit;
        if (s == "--") return resultBothForfeit;
        if (s.size() > 1 && s[0] == 't' && isNumber(s.substr(1))) return std::atoi(s.c_str() + 1);
        return -1;
    }

    struct Board {
        int white, black, type;
    };

    // Works in two steps: the items become cells and entries, with boards still lacking a result;
    // then, once the round counts as paired, board results go through EnterResult. `r` is the new
    // round's 0-based index.
    void round(const std::vector<Line>& items) {
        Tournament& t = tournament;
        int r = t.roundsPaired;
        if (r == 0) {
            if (!createRoundTables()) return fail("round tables could not be created");
        } else if (t.roundCount > t.roundCapacity && !growRoundCapacity()) {
            return fail("round tables could not grow");
        }
        if (r >= t.roundCapacity) return fail("more rounds than the tournament has");
        std::vector<bool> named(t.playerCount, false);
        std::vector<Board> boards;
        std::vector<PairingEntry> entries;
        // Everyone starts as absent and named players overwrite their cell, which is how an
        // unnamed player ends up absent.
        for (int p = 0; p < t.playerCount; ++p) cell(p, r) = RoundCell{-1, 0, codeForfeitLoss};
        // Marks a player as used and tells whether reading may go on. The -1 of a failed
        // playerNumber must not index `named`. White is marked before black, so an item such as
        // 3-3 fails as a player named twice.
        auto name = [&](int p) {
            if (p < 0) return false;
            if (named[p]) fail("player " + std::to_string(p + 1) + " twice in the round");
            named[p] = true;
            return !failed;
        };
        for (const Line& item : items) {
            lineNumber = item.number;
            std::vector<std::string> tk = tokens(item.text);
            if (tk.empty()) continue;
            // A dash after the first character makes the item a board: in 12-7 it stands at index
            // 2 and splits players 12 and 7.
            size_t dash = tk[0].find('-');
            if (dash != std::string::npos && dash > 0) {
                int w = playerNumber(tk[0].substr(0, dash));
                int b = playerNumber(tk[0].substr(dash + 1));
                if (!name(w) || !name(b)) return;
                int type = tk.size() > 1 ? resultType(tk[1]) : resultNone;
                if (type < 0 || type > resultHalfEach) return fail("unknown result " + tk[1]);
                cell(w, r) = RoundCell{static_cast<int16_t>(b), 1, codeNone};
                cell(b, r) = RoundCell{static_cast<int16_t>(w), -1, codeNone};
                entries.push_back(PairingEntry{static_cast<int16_t>(w), static_cast<int16_t>(b), resultNone});
                boards.push_back(Board{w, b, type});
                continue;
            }
            int p = playerNumber(tk[0]);
            if (!name(p)) return;
            if (tk.size() < 2) return fail("a lone player needs bye, half, absent or code=C");
            int code;
            if (tk[1] == "bye") code = codeFullBye;
            else if (tk[1] == "half") code = codeHalfBye;
            else if (tk[1] == "absent") code = codeForfeitLoss;
            else if (tk[1].rfind("code=", 0) == 0) code = std::atoi(tk[1].c_str() + 5);
            else return fail("unknown lone entry " + tk[1]);
            cell(p, r) = RoundCell{-1, 0, static_cast<uint8_t>(code)};
            // Points of lone players are added here because only boards pass through EnterResult
            // below.
            if (resultKind(code) != kindNone)
                t.players[p].score = static_cast<int16_t>(t.players[p].score + ResultPoints(code));
            // An absent player gets a cell but no entry in the current list. A code other than the
            // two byes is listed with type 0.
            if (code != codeForfeitLoss) {
                int16_t type = code == codeFullBye ? resultFullBye : code == codeHalfBye ? resultHalfBye : 0;
                entries.push_back(PairingEntry{static_cast<int16_t>(p), -1, type});
            }
        }
        for (size_t i = 0; i < entries.size() && i < t.currentPairings.size(); ++i) t.currentPairings[i] = entries[i];
        // Both fields count from 1: with r = 2 they become 3, while the calls below take the index
        // 2.
        t.roundsPaired = static_cast<int16_t>(r + 1);
        t.shownRound = t.roundsPaired;
        rebuildPairingList(r);
        // `i` counts boards in the order written, without lone entries. A board lacking a result
        // is skipped but keeps its place: in `1-2, 3-4 1-0` the result goes to index 1.
        for (size_t i = 0; i < boards.size(); ++i)
            if (boards[i].type != resultNone && !EnterResult(r, static_cast<int>(i), boards[i].type))
                return fail("result of board " + std::to_string(i + 1) + " not entered");
    }
};

// Blank and comment lines are dropped but still counted, so a failure names the real line of the
// text. A # inside a quoted name starts a comment too.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    size_t at = 0;
    // When no newline is left, `end` is the text's size and `at` becomes size + 1, which ends the
    // loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(at, end - at));
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (!line.empty()) lines.push_back(Line{number, line});
        at = end + 1;
    }
    return lines;
}

// Matches whole words only, so `roundabout` is not taken for `round`. A player whose name is a
// block word must be quoted, since the line then begins with the quote instead.
bool startsWord(const std::string& line, const char* word) {
    size_t n = std::strlen(word);
    return line.compare(0, n, word) == 0 && (line.size() == n || line[n] == ' ' || line[n] == ':' || line[n] == '\t');
}

} // namespace

// The tables are allocated on a fresh Tournament before newTournament runs. teamTournament is
// cleared after that call, so that 0 holds whatever the call sets. The selection becomes -1, so no
// row chosen by an earlier test carries over.
void resetTournament() {
    settings = Settings{};
    tournament = Tournament{};
    tournament.dateBaseYear = 1890;
    allocateFixedTables();
    newTournament(true);
    tournament.event.teamTournament = 0;
    ViewMode = 110;
    teamView = false;
    listMode = true;
    standingsLayout = 0;
    selectedRow = rangeStart = rangeEnd = -1;
    editExisting = false;
}

bool buildTournament(std::string_view text) {
    resetTournament();
    Builder b;
    std::vector<Line> lines = splitLines(text);
    bool teamSet = false, roundsSet = false;
    size_t i = 0;
    if (i < lines.size() && startsWord(lines[i].text, "tournament")) {
        b.lineNumber = lines[i].number;
        std::vector<std::string> tk = tokens(lines[i].text);
        for (size_t k = 1; k < tk.size(); ++k) {
            if (tk[k].rfind("rounds=", 0) == 0) roundsSet = true;
            b.option(tk[k], teamSet);
        }
        ++i;
    }
    // The number of rounds is known before the teams' line-ups and the first round need it.
    if (!roundsSet) {
        int given = 0;
        for (const Line& l : lines)
            if (startsWord(l.text, "round")) ++given;
        tournament.roundCount = tournament.event.plannedRounds = static_cast<int16_t>(std::max(given, 3));
    }
    enum { none, players, teams } block = none;
    while (i < lines.size() && !b.failed) {
        const Line& line = lines[i];
        b.lineNumber = line.number;
        if (startsWord(line.text, "players")) {
            block = players;
        } else if (startsWord(line.text, "teams")) {
            block = teams;
            if (!teamSet) tournament.event.teamTournament = 1;
        } else if (startsWord(line.text, "round")) {
            // Items from the header line and the lines below it share one list, each with its own
            // line number for failures. An empty item, as between two commas, has no tokens and is
            // skipped by `round`.
            std::vector<Line> items;
            size_t colon = line.text.find(':');
            if (colon != std::string::npos) {
                std::stringstream rest(line.text.substr(colon + 1));
                std::string item;
                while (std::getline(rest, item, ',')) items.push_back(Line{line.number, trim(item)});
            }
            // Stops before the next block word with `i` on the last line used, so the increment at
            // the end of the loop lands on that header.
            while (i + 1 < lines.size() && !startsWord(lines[i + 1].text, "round") &&
                   !startsWord(lines[i + 1].text, "players") && !startsWord(lines[i + 1].text, "teams")) {
                ++i;
                std::stringstream rest(lines[i].text);
                std::string item;
                while (std::getline(rest, item, ',')) items.push_back(Line{lines[i].number, trim(item)});
            }
            b.round(items);
            block = none;
        } else if (block == players) {
            b.player(tokens(line.text));
        } else if (block == teams) {
            b.team(tokens(line.text));
        } else {
            b.fail("a line outside players, teams or round: " + line.text);
        }
        ++i;
    }
    tournament.modified = false;
    return !b.failed;
}

int playerByName(std::string_view name) {
    for (int p = 0; p < tournament.playerCount; ++p)
        if (playerName(p) == name) return p;
    return -1;
}

// Each board is printed once, from white's cell (colour 1). Absent players are listed even when
// the text that built the round left them out.
std::string describeRound(int roundIndex) {
    // Indexed by ResultLabel, so the order must follow its numbering: 0 adds nothing, 2 adds ` =`,
    // 7 adds ` t7`.
    static const char* const boardText[] = {"", " 1-0", " =", " 0-1", " +-", " -+", " --",
                                            " t7", " t8", " t9", " t10", " t11", " t12"};
    std::string out;
    auto add = [&](const std::string& item) {
        if (!out.empty()) out += ", ";
        out += item;
    };
    for (int p = 0; p < tournament.playerCount; ++p) {
        const RoundCell& c = cell(p, roundIndex);
        if (c.opponent >= 0 && c.colour == 1) {
            int label = ResultLabel(p, c.opponent, roundIndex);
            add(std::to_string(p + 1) + "-" + std::to_string(c.opponent + 1) + boardText[label]);
        }
    }
    for (int p = 0; p < tournament.playerCount; ++p) {
        const RoundCell& c = cell(p, roundIndex);
        if (c.opponent >= 0) continue;
        std::string what = c.result == codeFullBye      ? "bye"
                           : c.result == codeHalfBye     ? "half"
                           : c.result == codeForfeitLoss ? "absent"
                                                         : "code=" + std::to_string(c.result);
        add(std::to_string(p + 1) + " " + what);
    }
    return out;
}

// Each value is xored in before a multiplication, so the order of rounds and players counts.
// Results, scores and names are left out: runs that differ only in those give the same value.
uint64_t pairingFingerprint() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](int v) {
        // Going through uint32_t turns -1 (no opponent, or black) into 4294967295 instead of
        // setting all 64 bits.
        h ^= static_cast<uint64_t>(static_cast<uint32_t>(v));
        h *= 1099511628211ull;
    };
    for (int r = 0; r < tournament.roundsPaired; r++)
        for (int p = 0; p < tournament.playerCount; p++) {
            mix(cell(p, r).opponent);
            mix(cell(p, r).colour);
        }
    return h;
}
