// Players as clipboard text, to move them between tournaments: copied or cut from one (commands
// 72 and 71) into a file or stdout, and pasted into another (command 73) from a file or stdin.
// The text is the clipboard's, in UTF-8 as the desktop's clipboard holds it.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "cli/values.h"
#include "platform/headless/headless.h"
#include "platform/text.h"
#include "registration/paste.h"
#include "results/ranking.h"
#include "tournament/filebytes.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

int cmdCopyPlayers(Args& a) {
    const std::string& path = a.positional[0];
    const std::string& out = a.positional[1];
    const bool cut = a.has("cut");
    load(path, cut ? Access::change : Access::read);
    Tournament& t = tournament;
    if (!a.has("numbers")) throw Failure{exitUsage, "--numbers is required"};
    const std::vector<int> numbers = numberList("numbers", a.get("numbers"));
    // The rows of the list by number that hold them, as a range selection of the window would.
    ViewMode = 112;
    teamView = false;
    listMode = true;
    SortEntrants();
    std::vector<int> rows;
    std::vector<int> players;
    for (int n : numbers) {
        int row = -1;
        for (int r = 0; r < t.orderCount && row < 0; ++r)
            if (t.players[size_t(t.order[size_t(r)])].pairingNumber == n) row = r;
        if (row < 0) throw Failure{exitUsage, "no player has the number " + std::to_string(n)};
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    JsonWriter j;
    j.beginObject().pathField("from", path).pathField("to", out).key("copied").beginArray();
    for (int row : rows) {
        players.push_back(t.order[size_t(row)]);
        entrantRef(j, t.order[size_t(row)]);
    }
    j.endArray();
    std::vector<std::string> names;
    std::vector<int> copiedNumbers;
    for (int p : players) {
        names.emplace_back(playerName(p));
        copiedNumbers.push_back(t.players[size_t(p)].pairingNumber);
    }
    std::multiset<std::string> namesBefore;
    for (int p = 0; p < t.playerCount; ++p) namesBefore.emplace(playerName(p));
    std::string text;
    if (cut) {
        // Command 71: each one deleted after the copy; the question answered "yes to all" once.
        expectDialog("CONFIRMDELETE").press(651);
        text = cutPlayers(rows);
        // The window keeps a player who has played and cuts the others; here the cut is whole
        // or not at all, so that the text never holds a player who stayed behind.
        std::multiset<std::string> left;
        for (int p = 0; p < t.playerCount; ++p) left.emplace(playerName(p));
        for (const std::string& name : names)
            if (left.count(name) + std::count(names.begin(), names.end(), name) > namesBefore.count(name))
                refused(utf8FromCp1252(name) + " was not deleted; nothing was cut");
        j.key("deleted").beginArray();
        for (size_t k = 0; k < names.size(); ++k)
            j.beginObject().field("number", copiedNumbers[k]).field("name", names[k]).endObject();
        j.endArray();
    } else {
        // Command 72.
        text = copyPlayers(rows);
    }
    flushMessages();
    const std::string bytes = utf8FromCp1252(text);
    if (out == "-")
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    else
        writeOutput(out, bytes);
    if (cut) save(path);
    j.field("players", t.playerCount).endObject();
    if (out != "-") print(j);
    return exitOk;
}

// The clipboard text of a file (or stdin): UTF-8 as the desktop's clipboard holds it, or the
// program's own code page when the bytes are no UTF-8.
std::string clipboardText(const std::string& in) {
    std::string bytes;
    if (in == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::vector<uint8_t> raw;
        if (!readWholeFile(in, raw)) throw Failure{exitFile, in + ": " + whyNotReadable(in)};
        bytes.assign(raw.begin(), raw.end());
    }
    std::vector<LostCharacter> lost;
    std::string text = cp1252FromUtf8(bytes, nullptr, &lost);
    bool malformed = false;
    for (const LostCharacter& c : lost) malformed = malformed || c.codePoint == 0;
    if (malformed) return bytes;
    if (!lost.empty())
        std::fprintf(stderr, "bravoni-cli: %s: %d characters the program cannot store became \"?\"\n",
                     in == "-" ? "stdin" : in.c_str(), int(lost.size()));
    return text;
}

int cmdPastePlayers(Args& a) {
    const std::string& path = a.positional[0];
    const std::string& in = a.positional[1];
    load(path);
    Tournament& t = tournament;
    const std::string existing = a.get("existing", "add");
    const int button = existing == "add" ? 580 : existing == "replace" ? 581 : existing == "skip" ? 582 : 0;
    if (!button) throw Failure{exitUsage, "--existing must be add, replace or skip"};
    const std::string text = clipboardText(in);
    // The paste asks for every line whose name the tournament holds already (a player of the
    // tournament, or one pasted before it): each question is answered as --existing says.
    int headerLength = 0, lines = 0, width = 0;
    std::vector<std::string> asked;
    if (parseClipboardHeader(text, headerLength, lines, width)) {
        std::set<std::string> names;
        for (int p = 0; p < t.playerCount; ++p) names.emplace(playerName(p));
        for (int line = 0; line < lines; ++line) {
            const std::string name = readPlayerLine(text, headerLength, line, width).name;
            if (name.empty()) continue;
            if (names.count(name)) {
                asked.push_back(name);
                expectDialog("PASTEPLAYER").press(button);
            } else {
                names.insert(name);
            }
        }
    }
    const int before = t.playerCount;
    // Command 73.
    const int last = pastePlayers(text);
    flushMessages();
    if (last < 0 && operationWarned()) refused("no player was pasted");
    for (const std::string& name : asked)
        std::fprintf(stderr, "bravoni-cli: %s is registered already: %s\n", utf8FromCp1252(name).c_str(),
                     button == 580 ? "added again as a new player"
                     : button == 581 ? "written over with the pasted values"
                                     : "left out");
    save(path);
    JsonWriter j;
    j.beginObject().pathField("file", path).key("added").beginArray();
    for (int p = before; p < t.playerCount; ++p) entrantRef(j, p);
    j.endArray().field("players", t.playerCount).endObject();
    print(j);
    return exitOk;
}

} // namespace

const CommandGroup clipboardCommands(
    22, {
            {"copy-players",
             "FILE OUT",
             2,
             "copy players as the window copies them to the clipboard, into OUT (- = stdout), to paste them "
             "into another tournament",
             {{"numbers", "LIST", "pairing numbers and ranges, e.g. 3,5,8-10 (required)"},
              {"cut", nullptr,
               "delete them after the copy (confirmed once for all); refused with nothing done when one of "
               "them has played"}},
             "from, to, copied: [number, name], deleted: [number, name] (with --cut), players (count after); "
             "nothing when writing to stdout",
             cmdCopyPlayers},
            {"paste-players",
             "FILE IN",
             2,
             "add the players of a clipboard text (copy-players, or the window's copy) from IN (- = stdin)",
             {{"existing", "add|replace|skip",
               "a pasted name the tournament holds already: added again (default, the question's first "
               "answer), written over, or left out"}},
             "file, added: [number, name] (the new players), players (count after)",
             cmdPastePlayers},
        });
