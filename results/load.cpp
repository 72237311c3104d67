#include "results/load.h"

#include "platform/choices.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "results/ranking.h"
#include "results/trf.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

void formListsAfterReading() {
    Tournament& t = tournament;
    if (t.roundsPaired <= 0) return;
    if (pairingListRead) {
        rebuildPairingList(t.roundsPaired - 1);
    } else {
        // Older layouts keep no pairing list: the last round's boards are formed from the
        // matrix in board order, as if that round had just been paired.
        --t.roundsPaired;
        rebuildPairingList(t.roundsPaired);
        ++t.roundsPaired;
    }
}

FileReadStatus loadTournamentImage(const uint8_t* data, size_t size, std::string* detail) {
    FileReadStatus status = decodeTournament(data, size, detail);
    if (status == FileReadStatus::ok) formListsAfterReading();
    return status;
}

FileReadStatus loadTournamentFile(const std::string& path, std::string* detail) {
    FileReadStatus status = readTournamentFile(path, detail);
    if (status == FileReadStatus::ok) formListsAfterReading();
    return status;
}

namespace {

void splitPath(const std::string& path, std::string& directory, std::string& name) {
    size_t slash = path.find_last_of('/');
    directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The filter of the file dialogs; without the module's text at least the tournaments.
std::string fileFilter() {
    std::string f = fileDialogFilterText();
    if (f.empty()) return std::string("*.VAZ\0*.VAZ\0", 12);
    return f;
}

} // namespace

void showFileNameInTitle() {
    setWindowTitlePath(loadText(3), currentFileName);
}

namespace {

// The view an opened event starts in: the players while it has no round; a list the event may
// not have (the club groups, the forecast, the norms) gives way to the list in entry order.
void viewForOpenedTournament() {
    if (tournament.roundsPaired == 0) {
        ViewMode = 110;
        listMode = true;
        teamView = false;
    }
    if (ViewMode == 116 || ViewMode == 121 || ViewMode == 123) ViewMode = 110;
}

// A TRF file (FIDE's exchange format, the form other programs and the federations hand events
// over in) is taken in as a new tournament: it has no tournament file yet, so the first save
// asks for a name instead of writing the tournament's bytes over the TRF text.
bool isTrfPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".trf";
}

bool importTrfTournament(const std::string& path) {
    CursorKind cursor = cursorKind();
    setCursorKind(CursorKind::wait);
    std::string why;
    std::vector<std::string> notes;
    const bool imported = importTrfFile(path, &why, &notes);
    setCursorKind(cursor);
    if (!imported) {
        messageBoxWithPath(loadText(3950) + " ", path, ": " + why, loadText(122), MessageIcon::warning,
                           MessageButtons::ok, 3950, 122);
        return false;
    }
    Tournament& t = tournament;
    viewForOpenedTournament();
    std::string name;
    splitPath(path, currentDirectory, name);
    currentFileName.clear();
    setWindowTitle(loadText(1));
    enableMenuItem(121, t.event.pairingSystem / 2 == 1);
    SortEntrants();
    // What the import had to change is said before the user works on with it.
    if (!notes.empty()) {
        const size_t shown = std::min<size_t>(notes.size(), 8);
        std::string text = loadText(3951);
        for (size_t i = 0; i < shown; ++i) text += "\n" + notes[i];
        if (shown < notes.size()) text += "\n...";
        messageBoxText(text, loadText(122), MessageIcon::information, MessageButtons::ok, 3951, 122);
    }
    t.modified = true; // nothing of it is saved yet
    return true;
}

} // namespace

bool openTournament(int command, const std::string& givenPath) {
    std::string path = givenPath;
    if (command == 42) {
        if (path.empty()) {
            FileChoice choice;
            choice.filter = fileFilter();
            choice.filterIndex = 1;
            choice.defaultExtension = "VAZ";
            choice.directory = currentDirectory;
            if (!chooseOpenFile(choice)) return false;
            path = choice.fileName;
        }
    } else if (command >= 51 && command <= 54) {
        int entry = command - 51;
        std::string chosen = settings.recentFiles[entry];
        if (chosen.empty()) return false;
        for (int i = entry; i > 0; --i) settings.recentFiles[i] = settings.recentFiles[i - 1];
        settings.recentFiles[0] = chosen;
        path = chosen;
    } else {
        return false;
    }

    if (isTrfPath(path)) return importTrfTournament(path);

    CursorKind cursor = cursorKind();
    setCursorKind(CursorKind::wait);
    FileReadStatus status = loadTournamentFile(path);
    setCursorKind(cursor);
    if (status != FileReadStatus::ok) {
        reportReadFailure(status, path);
        return false;
    }
    // Dates that cannot be real were read as unknown: said once, not left to be found blank.
    if (!readingNotes.empty()) messageBox(3654, 122, MessageIcon::information);
    Tournament& t = tournament;
    viewForOpenedTournament();
    splitPath(path, currentDirectory, currentFileName);
    if (command == 42) rememberRecentFile(path);
    // A directory the settings file cannot hold whole is not kept rather than cut into another.
    settings.currentDirectory = fitsSettingsPath(currentDirectory) ? currentDirectory : std::string();
    showFileNameInTitle();
    enableMenuItem(121, t.event.pairingSystem / 2 == 1);
    SortEntrants();
    // What was just opened is what the file holds, also when its layout is older.
    t.modified = false;
    return true;
}

