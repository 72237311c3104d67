#pragma once
// What every bravoni-cli command shares: the exit codes, the refusal that ends a command, the
// parsed arguments, the command table and the steps around an operation (open the file, show
// the operation's messages, save).
//
// A command lives in a file of its own group under cli/ and enters the table with a
// CommandGroup object there:
//
//     const CommandGroup printCommands(70, {
//         {"print", "FILE", 1, "print a list", {{"view", "N", "the list"}}, "pages", cmdPrint},
//     });
//
// The number orders the groups in the overall help; nothing else needs an edit.

#include "cli/json.h"
#include "tournament/file.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Exit codes.
constexpr int exitOk = 0;
constexpr int exitRefused = 1; // the operation was refused, or the check found faults
constexpr int exitUsage = 2;   // bad arguments
constexpr int exitFile = 3;    // a file could not be read or written

// Thrown by a command to end with this exit code and one line on stderr (none when the message
// is empty: the operation's own message was the line).
struct Failure {
    int code;
    std::string message;
    // The message is left out when the operation's own warning already said why, so that a
    // refusal is told in one line.
    bool unlessTold = false;
};

struct OptionDef {
    const char* name;  // without the leading "--"
    const char* value; // placeholder of its value, or nullptr for a switch
    const char* help;
};

struct Args;

struct CommandEntry {
    const char* name;
    const char* arguments; // positional arguments, as shown in the usage line
    int positionalCount;
    const char* summary;
    std::vector<OptionDef> options;
    const char* output; // the JSON fields printed
    std::function<int(Args&)> run;
};

struct Args {
    const CommandEntry* command = nullptr;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;

    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string get(const std::string& name, const std::string& fallback = "") const;
    // A whole number from lo to hi; a usage failure otherwise.
    long number(const std::string& name, long fallback, long lo, long hi) const;
    // A text option as code page 1252; characters it cannot hold become "?", said on stderr. A
    // control character (line break, tab) is a usage failure.
    std::string text(const std::string& name, const std::string& fallback = "") const;
    // A switch given as "on" or "off" (also 1/0, yes/no); `fallback` when not given.
    int onOff(const std::string& name, int fallback) const;
};

// Enters a group of commands into the table; `order` places the group in the overall help.
struct CommandGroup {
    CommandGroup(int order, std::vector<CommandEntry> commands);
};
// Every command, by group order and then as each group lists them.
const std::vector<const CommandEntry*>& commandTable();

// Whether the user's settings file was read at start (not with --no-settings).
extern bool settingsRead;

// Options every command takes (shown by the overall help).
const std::vector<OptionDef>& globalOptions();

// ---- Around an operation -------------------------------------------------------------------

// Every message box the operations showed since the last call, as lines on stderr.
void flushMessages();
// Whether an operation showed a warning or an error (not a question it was answered).
bool operationWarned();
// The operation refused: a Failure with `summary` unless its own warning said why.
[[noreturn]] void refused(const std::string& summary);

void print(const JsonWriter& json);

// What a command does with the file it loads.
enum class Access {
    change, // it saves the file again: the file is locked from the read to the save
    read,   // it only reads (and may write other files)
};
// Opens a tournament file into the global tournament (exitFile on failure) and sorts it. For a
// change the file is locked first: while another program changes it the command waits, and
// after commandLockWait it is refused (exitRefused) with nothing done.
void load(const std::string& path, Access access = Access::change);
// Saves the global tournament to `path` (exitFile on failure, exitRefused when another program
// holds the file) and lets go of the lock of load.
void save(const std::string& path, FileLayout layout = FileLayout::current);
// Refuses (exitUsage) when `path` is the file the tournament was loaded from (also through a
// link): an export, a report or a PDF written there would replace the tournament.
void refuseWritingOverTheTournament(const std::string& path);
// Writes an exported file (a list, a report, TRF); exitFile with the cause when it cannot be,
// refused as above when it would replace the tournament's file.
void writeOutput(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);
// Why a file could not be read: not there, not a plain file, too large, no permission.
std::string whyNotReadable(const std::string& path);
// Why a file cannot be made at `path` as far as its folder tells (it does not exist, it cannot be
// written), "" when the folder would take it.
std::string whyNotWritable(const std::string& path);
// Refuses (exitUsage) when `path` exists and --force was not given.
void refuseToReplace(const Args& a, const std::string& path);
