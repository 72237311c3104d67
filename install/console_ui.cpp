/*
 * Turns the setup's messages, disk requests, copy errors and progress into single lines on two
 * streams and answers each question at once, without a user. Its answers to a missing disk and a
 * failed copy make CopyJob give up with the error's code.
 */
#include "install/console_ui.h"

namespace {
// One console line of a text (UTF-8, line breaks as blanks).
std::string oneLine(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    // Runs after the line breaks became blanks, so "Disk full.\r\n" ends as "Disk full.".
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

bool ConsoleUi::chooseDestination(std::string&) {
    // The destination was given on the command line (or SETUP.INF's proposal stands).
    return true;
}

void ConsoleUi::tell(const std::string& text, const std::string&, MessageIcon icon, int) {
    std::FILE* to = icon == MessageIcon::information || icon == MessageIcon::none ? out : err;
    std::fprintf(to, "install: %s\n", oneLine(text).c_str());
    std::fflush(to);
}

bool ConsoleUi::askForDisk(const std::string& label, std::string& path) {
    std::fprintf(err, "install: Setup needs the disk \"%s\"; it is not at %s\n", oneLine(label).c_str(),
                 oneLine(path).c_str());
    return false;
}

ErrorChoice ConsoleUi::copyError(const std::string& text, const std::string& reason) {
    std::string line = oneLine(text);
    if (!reason.empty()) line += " (" + reason + ")";
    std::fprintf(err, "install: %s\n", line.c_str());
    return ErrorChoice::exit;
}

void ConsoleUi::openProgress() {
    // Nested users share one bar, and only the first of them resets it.
    if (users++ == 0) bar = ProgressBar{};
}

void ConsoleUi::closeProgress() {
    if (users > 0) --users;
}

void ConsoleUi::setProgressLine(int control, const std::string& text) {
    if (text.empty()) return;
    // Control 4001 is the main line; text for another control is indented by two blanks.
    std::fprintf(out, "[%3d%%] %s%s\n", progressPercent(bar), control == 4001 ? "" : "  ",
                 oneLine(text).c_str());
    std::fflush(out);
}
