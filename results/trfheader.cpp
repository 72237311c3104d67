// The header lines of a TRF file: what the tournament takes of them, and the header of the
// export. The lines of a file the tournament was made of are kept (tournament.trfHeader) and
// written back as they were while the tournament still holds what they say; a line whose value
// was changed since is written from the tournament.

#include "results/trfparts.h"

#include "results/scoring.h"
#include "tournament/file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Lets keywords be matched in whatever case a file writes them. The cast to unsigned char is
// needed because tolower is undefined for a negative char, and letters above 127 are negative
// where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// What a text field of the event keeps of a text: at most its size less the terminator.
std::string kept(const std::string& text, size_t fieldSize) {
    // The `holds` tests compare the file's text in this shortened form. Compared whole, a name of
    // 100 characters would look changed against its 80-byte field, which has room for 79, and the
    // file's line would be replaced by the shorter one.
    return text.substr(0, fieldSize - 1);
}

// The points of XXS, by its keys, and where each goes among the special points. A key that
// shares a value with another (both colours of a win, a win and a point without play) must say
// the same, since the program holds one value for both.
struct ScoringKey {
    const char* key;
    int slot; // SpecialPoints position
};
// scoringLine writes the keys in this order and leaves out the one-letter ones, so each slot also
// needs a longer key here or its points would be missing from the export.
constexpr ScoringKey scoringKeys[] = {
    {"WW", SpecialPoints::win},      {"BW", SpecialPoints::win},         {"W", SpecialPoints::win},
    {"FW", SpecialPoints::win},      {"FPB", SpecialPoints::win},        {"WD", SpecialPoints::draw},
    {"BD", SpecialPoints::draw},     {"D", SpecialPoints::draw},         {"WL", SpecialPoints::loss},
    {"BL", SpecialPoints::loss},     {"FL", SpecialPoints::forfeitLoss}, {"ZPB", SpecialPoints::forfeitLoss},
    {"PAB", SpecialPoints::fullBye}, {"HPB", SpecialPoints::halfBye},
};

// Nothing in this line makes the import fail: an entry that cannot be used gets a note, and its
// slot keeps the value it had, at first the default of TrfHeader. With "WW=3 BW=3 D=1.5" the win
// slot becomes 6 half points, BW agrees with it, and the draw slot becomes 3.
void readScoring(std::string_view rest, int lineNumber, TrfHeader& h, std::vector<std::string>* notes) {
    bool set[7] = {};
    size_t at = 0;
    const std::string where = "line " + std::to_string(lineNumber) + ": XXS ";
    while (at < rest.size()) {
        while (at < rest.size() && rest[at] == ' ')
            ++at;
        size_t end = rest.find(' ', at);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view token = rest.substr(at, end - at);
        at = end;
        size_t eq = token.find('=');
        // Words without '=' are passed over without a note. In "WW= 3" the first token has an
        // empty value and is reported below, while the lone "3" is skipped here.
        if (token.empty() || eq == std::string_view::npos) continue;
        const std::string key(token.substr(0, eq)), value(token.substr(eq + 1));
        const ScoringKey* k = nullptr;
        for (const ScoringKey& s : scoringKeys)
            if (key == s.key) k = &s;
        if (!k) {
            trfNote(notes, where + key + ": the program has no such points; the line is kept as it is");
            continue;
        }
        char* stop = nullptr;
        // strtod stops at the first character it cannot use, so `stop` must have reached the
        // terminator for the whole value to count as a number; "1x" is refused. The value is
        // doubled because points are held as half points.
        const double x = std::strtod(value.c_str(), &stop);
        const double half = x * 2;
        // Whole and half points, within what a score of 200 rounds can add up to. The range is
        // tested first (a NaN fails it too): a huge value does not fit the whole-number test.
        if (value.empty() || *stop != 0 || !(half >= -20 && half <= 20) || half != std::trunc(half)) {
            trfNote(notes, where + key + "=" + value +
                               ": the program counts whole and half points from -10 to 10 only");
            continue;
        }
        const int16_t v = static_cast<int16_t>(half);
        // Only a key read earlier from this line can conflict, not the default in the slot, hence
        // `set`. In "W=3 WW=2" the first key wins: the slot stays at 6 and WW=2 gets a note.
        if (set[k->slot] && h.specialPoints[k->slot] != v) {
            trfNote(notes, where + key + "=" + value + ": the program gives it the same points as " +
                               "the key before it of this kind, " + trfPoints(h.specialPoints[k->slot]));
            continue;
        }
        set[k->slot] = true;
        h.specialPoints[k->slot] = v;
    }
    h.hasScoring = true;
}

// Looks for words anywhere in the text, since files phrase the type freely. "Team: Board round
// robin, ranked by board points" gives a team event of family 1 with both board flags set. A text
// that names no known system counts as Swiss.
void readType(std::string_view rest, TrfHeader& h) {
    const std::string t = lower(rest);
    h.hasType = true;
    h.teamType = t.compare(0, 4, "team") == 0 || t.find("team:") != std::string::npos;
    h.matches = t.find("match") != std::string::npos;
    h.family = t.find("robin") != std::string::npos      ? 1
               : t.find("american") != std::string::npos ? 2
               : t.find("keizer") != std::string::npos   ? 3
                                                         : 0;
    h.boardRoundRobin = h.family == 1 && t.find("board round") != std::string::npos;
    h.byBoardPoints = t.find("board points") != std::string::npos;
}

// ---- The tournament's own lines -------------------------------------------------------------

const char* typeText(int system, bool team) {
    // These words must lead readType and trfSystemOf back to the same number, or an exported file
    // would come back with another system. "Round robin of matches" reads as family 1 with
    // matches, which is 1 * 2 + 1 = 3. For teams "of matches" is dropped, because trfSystemOf does
    // not look at it there.
    switch (system) {
    case 1:
        return team ? "Swiss system" : "Swiss system of matches";
    case 2:
        return "Round robin";
    case 3:
        return team ? "Round robin" : "Round robin of matches";
    case 4:
        return "American system";
    case 5:
        return team ? "American system" : "American system of matches";
    case 6:
        return "Keizer system";
    case 7:
        return "Keizer system of matches";
    case 9:
        return "Board round robin";
    default:
        return "Swiss system";
    }
}

std::string text(const char* field, int size) {
    return std::string(fieldText(field, size));
}

std::string roundDatesLine() {
    const Tournament& t = tournament;
    const int rounds = std::min<int>(t.roundCount, maxRounds);
    if (rounds <= 0 || size_t(rounds) > t.roundDates.size()) return "";
    // The dates stand under the round blocks of the player lines: the line is padded to column 91,
    // and each date of 8 characters plus two blanks fills one block of 10. Round 3 thus starts at
    // 91 + 2 * 10 = 111, where readTrfHeaderLine looks for it.
    std::string dates(trfRoundColumn, ' ');
    dates.replace(0, 3, "132");
    bool any = false;
    for (int r = 0; r < rounds; ++r) {
        dates += trfDateText(t.roundDates[size_t(r)], t.dateBaseYear, true) + "  ";
        any = any || t.roundDates[size_t(r)] != 0;
    }
    return any ? dates : "";
}

std::string scoringLine() {
    const int16_t* p = tournament.specialPoints;
    // No line while special points are switched off.
    if (!p[SpecialPoints::on]) return "";
    std::string l = "XXS";
    for (const ScoringKey& k : scoringKeys) {
        if (std::strlen(k.key) == 1) continue; // the short forms say the same again
        l += std::string(" ") + k.key + "=" + trfPoints(p[k.slot]);
    }
    return l;
}

struct OwnLine {
    const char* code;
    // The line the tournament writes ("" for none).
    std::string (*line)(int rated);
    // Whether the tournament still holds what a line of the file (read into `h`) says.
    bool (*holds)(const TrfHeader& h, std::string_view rest, int rated);
};

// The order matters: trfHeaderLines uses it to place lines the file lacks, and a position here is
// the index into its `inFile` and `written` arrays. Codes not listed, such as XXC, are copied from
// the kept header unchecked.
const OwnLine ownLines[] = {
    {"012",
     [](int) {
         std::string n = text(tournament.event.eventName, sizeof tournament.event.eventName);
         return n.empty() ? n : "012 " + n;
     },
     [](const TrfHeader& h, std::string_view, int) {
         return kept(h.eventName, sizeof tournament.event.eventName) == text(tournament.event.eventName, 80);
     }},
    {"022",
     [](int) {
         std::string n = text(tournament.event.place, sizeof tournament.event.place);
         return n.empty() ? n : "022 " + n;
     },
     [](const TrfHeader& h, std::string_view, int) {
         return kept(h.place, sizeof tournament.event.place) == text(tournament.event.place, 50);
     }},
    {"032",
     [](int) {
         std::string n = text(tournament.event.hostFederation, sizeof tournament.event.hostFederation);
         return n.empty() ? n : "032 " + n;
     },
     [](const TrfHeader& h, std::string_view, int) {
         return kept(h.federation, sizeof tournament.event.hostFederation) ==
                text(tournament.event.hostFederation, 32);
     }},
    {"042",
     [](int) {
         const PackedDate d = tournament.event.startDate;
         return d ? "042 " + trfDateText(d, tournament.dateBaseYear, false) : std::string();
     },
     [](const TrfHeader& h, std::string_view, int) { return h.startDate == tournament.event.startDate; }},
    {"052",
     [](int) {
         const PackedDate d = tournament.event.endDate;
         return d ? "052 " + trfDateText(d, tournament.dateBaseYear, false) : std::string();
     },
     [](const TrfHeader& h, std::string_view, int) { return h.endDate == tournament.event.endDate; }},
    {"062", [](int) { return "062 " + std::to_string(tournament.playerCount); },
     [](const TrfHeader&, std::string_view rest, int) {
         // A blank or unreadable count gives -1, which matches no real count, so the line is then
         // written anew from the tournament.
         return trfNumber(rest, 4, -1) == tournament.playerCount;
     }},
    {"072", [](int rated) { return "072 " + std::to_string(rated); },
     [](const TrfHeader&, std::string_view rest, int rated) { return trfNumber(rest, 4, -1) == rated; }},
    {"092",
     [](int) {
         const EventBlock& e = tournament.event;
         // The teams' ranking is said too: TRF has no other place for it.
         return std::string(e.teamTournament ? "092 Team: " : "092 Individual: ") +
                typeText(e.pairingSystem, e.teamTournament != 0) +
                (e.teamTournament && e.rankByBoardPoints ? ", ranked by board points" : "");
     },
     [](const TrfHeader& h, std::string_view, int) {
         const EventBlock& e = tournament.event;
         // Meaning is compared, not wording: "Individual: Swiss-System (Dutch)" gives system 0 and
         // is kept as written while the tournament is an individual Swiss. The ranking by board
         // points counts only for teams.
         return trfSystemOf(h, e.teamTournament != 0) == e.pairingSystem &&
                h.teamType == (e.teamTournament != 0) &&
                (!e.teamTournament || h.byBoardPoints == (e.rankByBoardPoints != 0));
     }},
    {"102",
     [](int) {
         std::string n = text(tournament.event.arbiterText, sizeof tournament.event.arbiterText);
         return n.empty() ? n : "102 " + n;
     },
     [](const TrfHeader& h, std::string_view, int) {
         return kept(h.arbiter, sizeof tournament.event.arbiterText) ==
                text(tournament.event.arbiterText, 128);
     }},
    {"122",
     [](int) {
         std::string n = text(tournament.event.timeControl, sizeof tournament.event.timeControl);
         return n.empty() ? n : "122 " + n;
     },
     [](const TrfHeader& h, std::string_view, int) {
         return kept(h.timeControl, sizeof tournament.event.timeControl) ==
                text(tournament.event.timeControl, 50);
     }},
    {"132", [](int) { return roundDatesLine(); },
     [](const TrfHeader& h, std::string_view, int) {
         const Tournament& t = tournament;
         // Runs over the longer of the two lists and takes a missing date as 0. A file with 7
         // dates therefore still holds for 9 rounds as long as rounds 8 and 9 have no date.
         for (size_t r = 0; r < std::max(h.roundDates.size(), size_t(std::max<int>(t.roundCount, 0))); ++r) {
             const PackedDate mine =
                 r < size_t(t.roundCount) && r < t.roundDates.size() ? t.roundDates[r] : 0;
             if ((r < h.roundDates.size() ? h.roundDates[r] : 0) != mine) return false;
         }
         return true;
     }},
    {"XXR", [](int) { return "XXR " + std::to_string(tournament.roundCount); },
     [](const TrfHeader& h, std::string_view, int) { return h.rounds == tournament.roundCount; }},
    {"XXS", [](int) { return scoringLine(); },
     [](const TrfHeader& h, std::string_view, int) {
         int16_t mine[7];
         std::memcpy(mine, tournament.specialPoints, sizeof mine);
         int16_t theirs[7];
         std::memcpy(theirs, h.specialPoints, sizeof theirs);
         // Position 0 is not compared, so a difference there alone does not cause the line to be
         // rewritten. Keys the line leaves out stand at the defaults of TrfHeader.
         for (int i = 1; i < 7; ++i)
             if (mine[i] != theirs[i]) return false;
         return true;
     }},
};

int ownLineIndex(std::string_view code) {
    for (size_t i = 0; i < std::size(ownLines); ++i)
        if (code == ownLines[i].code) return int(i);
    return -1;
}

} // namespace

int trfSystemOf(const TrfHeader& h, bool team) {
    if (team) {
        // The matches flag plays no part for teams.
        switch (h.family) {
        case 1:
            return h.boardRoundRobin ? 9 : 3;
        case 2:
            return 5;
        case 3:
            return -1; // the Keizer search pairs players only
        default:
            return 1;
        }
    }
    // For players each family has two numbers, the even one for single games and the odd one for
    // matches: American is 4, American of matches 5.
    return h.family * 2 + (h.matches ? 1 : 0);
}

// Used for reading a file and again by trfHeaderLines, which reads each kept line of its own kinds
// alone to see what it says. The line is stored before its code is looked at, so that codes the
// program does not use also reach the export.
bool readTrfHeaderLine(std::string_view code, std::string_view line, int lineNumber, int baseYear,
                       TrfHeader& h, std::string* detail, std::vector<std::string>* notes) {
    const std::string rest(trfTrim(trfField(line, 4, line.size())));
    // The extra 1 is for the CR. A line that does not fit is still read for its values below, and
    // a shorter one after it may still be kept.
    if (h.lines.size() + line.size() + 1 <= size_t(trfHeaderLimit))
        h.lines += std::string(line) + '\r';
    else
        trfNote(notes, "line " + std::to_string(lineNumber) +
                           ": the header lines are too long to keep; this one is " +
                           "left out of the export");
    if (code == "012")
        h.eventName = rest;
    else if (code == "022")
        h.place = rest;
    else if (code == "032")
        h.federation = rest;
    else if (code == "042")
        h.startDate = trfDate(rest, baseYear);
    else if (code == "052")
        h.endDate = trfDate(rest, baseYear);
    else if (code == "102")
        h.arbiter = rest;
    else if (code == "122")
        h.timeControl = rest;
    else if (code == "092")
        readType(rest, h);
    else if (code == "XXS")
        readScoring(rest, lineNumber, h, notes);
    else if (code == "132") {
        // A second 132 line replaces the dates of the first instead of adding rounds to them.
        h.roundDates.clear();
        for (size_t r = 0; trfRoundColumn + r * trfRoundWidth < line.size() && r < size_t(maxRounds); ++r)
            h.roundDates.push_back(trfDate(trfField(line, trfRoundColumn + r * trfRoundWidth, 8), baseYear));
    } else if (code == "XXR") {
        // A blank field gives -1 as well, so an XXR line without a number is refused, while an
        // explicit 0 passes.
        h.rounds = trfNumber(rest, 4, -1);
        if (h.rounds < 0 || h.rounds > maxRounds) {
            if (detail)
                *detail = "line " + std::to_string(lineNumber) + ": the number of rounds is out of range";
            return false;
        }
    }
    return true;
}

// The tournament's dateBaseYear must already be the base year the header was read with, since the
// packed dates count from it, and roundDates must have its size, because dates beyond it are
// dropped.
void applyTrfHeader(const TrfHeader& h) {
    Tournament& t = tournament;
    EventBlock& e = t.event;
    setText(e.eventName, h.eventName);
    setText(e.place, h.place);
    // The federation of the event as the file gives it: none when it gives none.
    setText(e.hostFederation, h.federation);
    if (h.federation == "NED") t.countryMode = 1;
    if (h.federation == "BEL") t.countryMode = 0;
    setText(e.arbiterText, h.arbiter);
    setText(e.timeControl, h.timeControl);
    // Dates the file does not give, or gives in a form that cannot be read, stay unknown.
    e.startDate = h.startDate;
    e.endDate = h.endDate;
    // An end before the start is raised to the start. The 052 line of the file then no longer
    // holds, and the export writes the corrected date in its place.
    if (e.endDate && e.endDate < e.startDate) e.endDate = e.startDate;
    t.startYear = static_cast<int16_t>(t.dateBaseYear + dateYears(e.startDate));
    // Clears first, so that rounds the file gives no date for do not keep one from before.
    std::fill(t.roundDates.begin(), t.roundDates.end(), PackedDate(0));
    for (size_t r = 0; r < h.roundDates.size() && r < t.roundDates.size(); ++r)
        t.roundDates[r] = h.roundDates[r];
    if (h.hasScoring) {
        std::memcpy(t.specialPoints, h.specialPoints, sizeof t.specialPoints);
        // Must follow the copy, which has just overwritten all the special points with the
        // header's values.
        updateSpecialPointsSwitch();
    }
    t.trfHeader = h.lines;
}

// Goes over the kept lines twice: first to learn which own kinds the file has, then to write them
// with the missing ones merged in. With 012, 042 and XXR in the file and a place in the
// tournament, 022 is written just before 042, and XXS, if there is one, comes last.
std::string trfHeaderLines(int rated) {
    const std::string& kept = tournament.trfHeader;
    constexpr size_t count = std::size(ownLines);
    bool inFile[count] = {}, written[count] = {};
    std::string out;
    auto put = [&out](std::string l) {
        l = trfBlanked(l);
        while (!l.empty() && l.back() == ' ')
            l.pop_back();
        out += l + '\r';
    };
    auto putOwn = [&](size_t k) {
        // Marked even when there turns out to be nothing to write, so the kind is not tried again.
        written[k] = true;
        const std::string l = ownLines[k].line(rated);
        if (!l.empty()) put(l);
    };
    auto eachLine = [&](auto&& take) {
        for (size_t at = 0; at < kept.size();) {
            size_t end = kept.find('\r', at);
            if (end == std::string::npos) end = kept.size();
            take(std::string_view(kept).substr(at, end - at));
            at = end + 1;
        }
    };
    auto indexOf = [](std::string_view line) {
        return ownLineIndex(line.substr(0, std::min<size_t>(3, line.size())));
    };
    eachLine([&](std::string_view line) {
        if (int i = indexOf(line); i >= 0) inFile[i] = true;
    });
    // The file's lines in their order; an own line the file lacks goes before the first of the
    // file's own lines that follows it in the usual order.
    size_t next = 0;
    eachLine([&](std::string_view line) {
        const int i = indexOf(line);
        if (i < 0) {
            put(std::string(line));
            return;
        }
        // `next` only moves forward. If a file has 042 before 012, 012 is not pulled ahead,
        // because `inFile` is set for it, and it is written when its own turn comes.
        for (; next < size_t(i); ++next)
            if (!inFile[next] && !written[next]) putOwn(next);
        if (written[i]) return; // a second line of the same kind says nothing more
        written[i] = true;
        // A fresh header for each line, so the line is judged by what it says itself. The return
        // value can be ignored: a number of rounds out of range does not equal the tournament's,
        // and the line is rewritten.
        TrfHeader h;
        readTrfHeaderLine(line.substr(0, 3), line, 0, tournament.dateBaseYear, h, nullptr, nullptr);
        if (ownLines[i].holds(h, trfTrim(trfField(line, 4, line.size())), rated))
            put(std::string(line));
        else if (const std::string l = ownLines[i].line(rated); !l.empty())
            put(l);
    });
    for (size_t k = 0; k < count; ++k)
        if (!written[k]) putOwn(k);
    return out;
}

// Reads the kept header lines rather than a field of the tournament. Case is ignored, and an XXC
// line that names neither colour is passed over in favour of a later one.
int trfFirstBoardColour() {
    const std::string& kept = tournament.trfHeader;
    for (size_t at = 0; at < kept.size();) {
        size_t end = kept.find('\r', at);
        if (end == std::string::npos) end = kept.size();
        const std::string line = lower(std::string_view(kept).substr(at, end - at));
        at = end + 1;
        if (line.compare(0, 3, "xxc") != 0) continue;
        if (line.find("white1") != std::string::npos) return 0;
        if (line.find("black1") != std::string::npos) return 1;
    }
    return -1;
}
