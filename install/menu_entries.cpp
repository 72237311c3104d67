/*
 * Writes the application menu entries for the groups in SETUP.INF. For each group, buildMenuGroups
 * clears the old folder, makes it again and writes one numbered desktop entry per item, reporting
 * its steps to the setup's ui. An Exec line passes through two layers, in this order:
 * desktopExecWord quotes the path, then entryValue escapes the finished value. The entries point
 * straight into setup.destination, so runSetup copies the files before it builds the groups.
 */
#include "install/menu_entries.h"

#include "install/texts.h"
#include "platform/files.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A value of a desktop entry (UTF-8, the escapes of the entry format).
std::string entryValue(const std::string& text) {
    std::string out;
    // A line break left as it is would end the value, and the rest would be read as another line
    // of the entry.
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Drops the directories: "BIN\APP.EXE" gives "APP.EXE".
std::string fileNamePart(const std::string& path) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Only the last dot counts, so "A.HLP.EXE" is a program.
bool isHelpPage(const std::string& name) {
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    return sameName(ext, ".HLP") || sameName(ext, ".HTM") || sameName(ext, ".HTML");
}

// Removes the entries a group's folder holds (the desktop entries only) and the folder.
void deleteGroup(const fs::path& folder) {
    std::error_code ec;
    // symlink_status does not follow links: a link standing in place of the folder is left alone,
    // and so are links and subfolders inside it.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".desktop" && fs::is_regular_file(fs::symlink_status(e.path(), ec)))
            fs::remove(e.path(), ec);
    fs::remove(folder, ec); // only when empty
}

} // namespace

std::string userApplicationsDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the base directory specification asks.
    if (data && *data == '/') return std::string(data) + "/applications";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/applications";
}

// The result is one path component, neither empty nor hidden: "My Tools (2)" becomes
// "My-Tools--2", while ".." is trimmed to nothing and becomes "group". Bytes are taken singly, so
// a two-byte UTF-8 letter gives two dashes.
std::string menuFolderName(const std::string& group) {
    std::string out;
    for (char c : group) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || (c == '.' && !out.empty());
        out += keep ? c : '-';
    }
    while (!out.empty() && (out.back() == '.' || out.back() == '-'))
        out.pop_back();
    return out.empty() ? "group" : out;
}

std::string desktopExecWord(const std::string& path) {
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

bool buildMenuGroups(Setup& setup, const std::string& applications) {
    SetupUi& ui = *setup.ui;
    std::vector<const InfLine*> groups;
    if (!infSection(setup.inf, setupText(textGroupsSection), groups)) return true;
    ui.openProgress();
    ui.setProgressLine(4001, setupText(textBuildingGroups));
    // The bar starts again for the groups (it stood full after the copying).
    ui.setProgressRange(static_cast<int>(groups.size()));
    ui.setProgressPosition(0);
    bool ok = true;
    for (const InfLine* g : groups) {
        std::vector<std::string> f = infFields(g->text);
        const std::string group = f.empty() ? std::string() : f[0];
        if (group.empty()) continue;
        ui.setProgressLine(4002, group);
        const fs::path folder = fs::path(applications) / menuFolderName(group);
        // Cleared before writing, because a changed title or order gives new file names and the
        // old entries would stay beside them.
        deleteGroup(folder);
        if (FileFailure made = makeDirectories(folder.string()); made.failed()) {
            ui.tell("The menu folder " + made.path + " cannot be made (" + made.reason + ").",
                    setupText(textInstallError), MessageIcon::error, -1);
            ok = false;
            break;
        }
        ui.setProgressLine(4003, "");
        std::vector<const InfLine*> items;
        infSection(setup.inf, group, items);
        int n = 0;
        for (const InfLine* item : items) {
            std::vector<std::string> i = infFields(item->text);
            // An item without a file is skipped and uses up no number.
            if (i.size() < 2 || i[1].empty()) continue;
            const std::string title = i[0].empty() ? fileNamePart(i[1]) : i[0];
            const std::string target = setup.destination + "/" + fileNamePart(i[1]);
            ui.setProgressLine(4003, title);
            // A help page opens in the desktop's viewer; a program is started itself, with the
            // file the user opened it with (a tournament from the file manager) when there is one.
            std::string exec = isHelpPage(target) ? "xdg-open " + desktopExecWord(target)
                                                  : desktopExecWord(target) + " %f";
            std::string entry = "[Desktop Entry]\nType=Application\nVersion=1.5\n";
            entry += "Name=" + entryValue(title) + "\n";
            // For a path holding $, exec has \$ and the file gets \\$; a reader undoes the entry's
            // escapes first and the quoting second. The %f was added outside desktopExecWord, so
            // its % stays single.
            entry += "Exec=" + entryValue(exec) + "\n";
            entry += "Path=" + entryValue(setup.destination) + "\n";
            if (i.size() > 2 && !i[2].empty())
                entry += "Icon=" + entryValue(setup.destination + "/" + fileNamePart(i[2])) + "\n";
            entry += "Terminal=false\n";
            std::string categories = i.size() > 4 && !i[4].empty() ? i[4] : "Utility";
            if (categories.back() != ';') categories += ';';
            entry += "Categories=" + entryValue(categories) + "\n";
            char name[16];
            // The number keeps equal titles apart and, up to 99 items, lets the file names sort in
            // section order: a third item "Help" becomes 03-Help.desktop.
            std::snprintf(name, sizeof name, "%02d-", ++n);
            const fs::path file = folder / (std::string(name) + menuFolderName(title) + ".desktop");
            if (FileFailure w = writeWholeFile(file.string(), entry); w.failed()) {
                ui.tell("The menu entry " + w.path + " cannot be written (" + w.reason + ").",
                        setupText(textInstallError), MessageIcon::error, -1);
                ok = false;
                break;
            }
        }
        // The break above left only the items; this one stops the remaining groups. The menu
        // refresh and closeProgress below still run.
        if (!ok) break;
        ui.advanceProgress(1);
        if (!ui.pump()) {
            ok = false;
            break;
        }
    }
    // The desktop reads its menu again where it has a tool for that; none is no fault.
    runHelperProgram("update-desktop-database", {applications});
    runHelperProgram("xdg-desktop-menu", {"forceupdate"});
    ui.closeProgress();
    return ok;
}
