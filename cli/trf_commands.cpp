// FIDE's Tournament Report File: import and export.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "platform/text.h"
#include "results/trf.h"
#include "tournament/filebytes.h"
#include "tournament/tournament.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What the import or export had to change, as warnings on stderr (the command still succeeds).
void tell(const std::string& file, const std::vector<std::string>& notes) {
    // The notes are in code page 1252 and are converted for the terminal. They go to stderr so
    // that stdout holds nothing but the command's own output.
    for (const std::string& n : notes)
        std::fprintf(stderr, "bravoni-cli: %s: %s\n", file.c_str(), utf8FromCp1252(n).c_str());
}

int cmdImportTrf(Args& a) {
    const std::string& in = a.positional[0];
    const std::string& out = a.positional[1];
    // Asked before the input is even read, so a refusal costs no work and leaves the existing file
    // alone.
    refuseToReplace(a, out);
    std::string why;
    std::vector<std::string> notes;
    std::vector<uint8_t> bytes;
    if (!readWholeFile(in, bytes)) throw Failure{exitFile, in + ": " + whyNotReadable(in)};
    // The import builds the tournament in memory; the output file is written only by save below,
    // so a failed import does not touch it. Pending messages are flushed before the failure is
    // thrown.
    if (!importTrf(bytes.data(), bytes.size(), &why, &notes)) {
        flushMessages();
        throw Failure{exitFile, in + ": " + utf8FromCp1252(why)};
    }
    save(out);
    // Comes after the save, so the notes are told only about a file that was written.
    tell(in, notes);
    JsonWriter j;
    j.beginObject().pathField("file", out);
    infoFields(j);
    j.key("notes").beginArray();
    for (const std::string& n : notes)
        j.text(n);
    j.endArray().endObject();
    print(j);
    return exitOk;
}

int cmdExportTrf(Args& a) {
    load(a.positional[0], Access::read);
    const std::string& out = a.positional[1];
    std::string text, why;
    std::vector<std::string> notes;
    // The whole report is built in text first, so a refusal leaves no partial output.
    if (!exportTrf(text, &why, &notes))
        throw Failure{exitRefused, "the TRF file was not written: " + utf8FromCp1252(why)};
    // With "-" there is no output name to show, so the notes carry the input's name.
    tell(out == "-" ? a.positional[0] : out, notes);
    // The report itself takes up stdout here, so no JSON may follow it.
    if (out == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return exitOk;
    }
    writeOutput(out, text);
    JsonWriter j;
    j.beginObject().pathField("from", a.positional[0]).pathField("to", out).field("players", tournament.playerCount);
    j.field("rounds", tournament.roundsPaired).endObject();
    print(j);
    return exitOk;
}

} // namespace

// Both commands take two file names, matching positional[0] and positional[1].
const CommandGroup trfCommands(
    80,
    {
        {"import-trf",
         "IN.trf OUT",
         2,
         "make a tournament file of a FIDE TRF-16 file (what it had to change is told on stderr)",
         {{"force", nullptr, "replace an existing file"}},
         "the fields of info for the new file, and notes: [what the import replaced, left out or took as "
         "points brought in]",
         cmdImportTrf},
        {"export-trf",
         "IN OUT.trf",
         2,
         "write the tournament as a FIDE TRF-16 file (OUT - = stdout); refused when a line could not be read "
         "back",
         {},
         "from, to, players, rounds (nothing when writing to stdout)",
         cmdExportTrf},
    });
