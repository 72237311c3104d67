// bravoni-cli: the tournament core driven from a terminal. Each subcommand opens a tournament
// file, runs the very operation the window's command runs, saves when something changed, and
// prints its answer as JSON on stdout. Messages the window would show go to stderr, questions
// are answered by options, and every failure ends with one line and a non-zero exit code.

#include "cli/command.h"

#include "platform/headless/headless.h"
#include "platform/text.h"
#include "platform/texts.h"
#include "tournament/dates.h"
#include "tournament/random.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void usage(FILE* to) {
    std::fprintf(to, "usage: bravoni-cli COMMAND ARGUMENTS [OPTIONS]\n\ncommands:\n");
    for (const CommandEntry* c : commandTable())
        std::fprintf(to, "  %-13s %-12s %s\n", c->name, c->arguments, c->summary);
    std::fprintf(to, "\noptions of every command:\n");
    for (const OptionDef& o : globalOptions())
        std::fprintf(to, "  --%-26s %s\n", o.name, o.help);
    std::fprintf(
        to, "\nbravoni-cli --version prints the program's version.\n"
            "bravoni-cli COMMAND --help shows the options of a command and the JSON it prints.\n"
            "After -- every argument is a file name (for names that start with a dash).\n"
            "Exit codes: 0 done, 1 refused (or the check found faults), 2 bad arguments, 3 file error.\n");
}

void commandHelp(const CommandEntry& c) {
    std::printf("usage: bravoni-cli %s %s [OPTIONS]\n%s\n", c.name, c.arguments, c.summary);
    if (!c.options.empty()) {
        std::printf("\noptions:\n");
        for (const OptionDef& o : c.options) {
            std::string left = std::string("--") + o.name + (o.value ? std::string(" ") + o.value : "");
            std::printf("  %-28s %s\n", left.c_str(), o.help);
        }
    }
    std::printf("\nprints JSON: %s\n", c.output);
    std::printf("\nEvery command also takes:\n");
    for (const OptionDef& o : globalOptions())
        std::printf("  --%-26s %s\n", o.name, o.help);
}

Args parse(int argc, char** argv) {
    Args a;
    std::string name = argv[1];
    for (const CommandEntry* c : commandTable())
        if (name == c->name) a.command = c;
    if (!a.command)
        throw Failure{exitUsage, "unknown command '" + name + "' (bravoni-cli --help lists them)"};
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // After "--" every argument is a file name, also one that starts with a dash.
        if (optionsEnded) {
            a.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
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
            for (const OptionDef& o : globalOptions())
                if (key == o.name) def = &o;
            if (!def) throw Failure{exitUsage, "unknown option --" + key + " for " + name};
            if (def->value && !inlineValue) {
                if (i + 1 >= argc) throw Failure{exitUsage, "--" + key + " needs a value"};
                value = argv[++i];
            } else if (!def->value && inlineValue) {
                throw Failure{exitUsage, "--" + key + " takes no value"};
            }
            // Given twice with two values, one of them would be dropped without a word.
            const auto given = a.options.find(key);
            if (given != a.options.end() && given->second != value)
                throw Failure{exitUsage, "--" + key + " is given twice"};
            a.options[key] = value;
            continue;
        }
        a.positional.push_back(arg);
    }
    if (a.has("help")) return a;
    if (int(a.positional.size()) != a.command->positionalCount)
        throw Failure{exitUsage, std::string("usage: bravoni-cli ") + a.command->name + " " +
                                     a.command->arguments + " [OPTIONS]"};
    return a;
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
    // A file size limit (ulimit -f) makes a write fail, which every command reports with its
    // cause, instead of ending the program with SIGXFSZ half-way through a PDF or an export.
    std::signal(SIGXFSZ, SIG_IGN);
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
        // The user's settings give a new tournament its options and the messages their
        // language, as in the window; scripts that must not depend on them say --no-settings.
        // Read as at start-up, so that the settings command writes back the recent files too.
        if (!a.has("no-settings")) settingsRead = readSettings(settingsReadPath(), true, nullptr);
        useSettingsLanguage();
        newTournament(true);
        // Nothing a command does depends on the clock's second: a command that loads a file
        // seeds from it, every other one starts from the same state.
        seedRandom(0);
        int code = a.command->run(a);
        flushMessages();
        // The window's field stops the typing at its limit, where the user sees it; here a cut
        // text is said, as a character the program cannot hold is.
        for (const CutText& cut : cutTextLog())
            std::fprintf(stderr, "bravoni-cli: \"%s\" is longer than its field and was kept as \"%s\"\n",
                         utf8FromCp1252(cut.typed).c_str(), utf8FromCp1252(cut.kept).c_str());
        return code;
    } catch (const Failure& f) {
        flushMessages();
        if (!f.message.empty() && !(f.unlessTold && operationWarned()))
            std::fprintf(stderr, "bravoni-cli: %s\n", f.message.c_str());
        return f.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bravoni-cli: %s\n", e.what());
        return exitFile;
    }
}
