// FIDE's Tournament Report File: import and export.

#include "cli/command.h"
#include "cli/tournamentjson.h"
#include "results/trf.h"
#include "tournament/tournament.h"
#include <cstdio>

namespace {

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

} // namespace

const CommandGroup trfCommands(80, {
                                       {"import-trf",
                                        "IN.trf OUT",
                                        2,
                                        "make a tournament file of a FIDE TRF-16 file",
                                        {{"force", nullptr, "replace an existing file"}},
                                        "the fields of info for the new file",
                                        cmdImportTrf},
                                       {"export-trf",
                                        "IN OUT.trf",
                                        2,
                                        "write the tournament as a FIDE TRF-16 file (OUT - = stdout)",
                                        {},
                                        "from, to, players, rounds (nothing when writing to stdout)",
                                        cmdExportTrf},
                                   });
