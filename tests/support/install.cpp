/*
 * Gives the setup tests a temporary folder, whole-file reading and writing, and a user interface
 * that plays back prepared answers. A test fills the answer queues of RecordingUi, runs the setup
 * code against it, and then looks at what was recorded. Answers are taken from the front of a
 * queue, and an empty queue means cancel or exit, so an unexpected dialog ends the setup instead
 * of repeating forever.
 */
#include "tests/support/install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "bravoni-setup-XXXXXX").string();
    // mkdtemp replaces the X's in place, so on success pattern already holds the real name.
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(path.empty());
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // Folders a test made unwritable must be opened again to be removed.
    for (auto it = fs::recursive_directory_iterator(path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A refused text returns from here with sourceDirectory unset, but the calling test goes on unless
// it checks for the failure.
void loadInf(Setup& setup, const std::string& text, const std::string& sourceDirectory) {
    std::string problem;
    ASSERT_TRUE(LoadSetupInf(text, setup.inf, problem)) << problem;
    setup.sourceDirectory = sourceDirectory;
}

bool RecordingUi::chooseDestination(std::string& directory) {
    if (!destinationAnswer.empty()) directory = destinationAnswer;
    return true;
}

void RecordingUi::tell(const std::string& text, const std::string&, MessageIcon, int textNumber) {
    events.push_back("tell " + std::to_string(textNumber) + " " + text);
}

bool RecordingUi::askForDisk(const std::string& label, std::string& path) {
    events.push_back("disk " + label + " " + path);
    if (diskAnswers.empty()) return false;
    path = diskAnswers.front();
    diskAnswers.pop_front();
    return !path.empty();
}

ErrorChoice RecordingUi::copyError(const std::string& text, const std::string&) {
    events.push_back("error " + text);
    // Runs before an answer is taken, so the hook can still push one.
    if (beforeErrorAnswer) beforeErrorAnswer();
    if (errorAnswers.empty()) return ErrorChoice::exit;
    ErrorChoice c = errorAnswers.front();
    errorAnswers.pop_front();
    return c;
}

void RecordingUi::setProgressLine(int control, const std::string& text) {
    // rfind from position 0 is a prefix test; "Copying " has 8 characters, so "Copying A.TXT" is
    // kept as "A.TXT".
    if (control == 4002 && text.rfind("Copying ", 0) == 0) copied.push_back(text.substr(8));
    events.push_back("line " + std::to_string(control) + " " + text);
}

bool RecordingUi::showed(const std::string& event) const {
    for (const auto& e : events)
        if (e == event) return true;
    return false;
}
