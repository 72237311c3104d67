#include "shell/menus.h"

#include "results/exchange.h"

#include "pairing/rules.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "shell/mainwindow_state.h"
#include "shell/toolbar.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

#include <algorithm>
#include <iterator>

namespace {

// Items of the views: the one shown is checked.
constexpr int viewItems[] = {80,  81,  82,  86,  90,  91,  92,  95,  96,  97,  98, 99,
                             100, 101, 102, 110, 111, 112, 113, 114, 121, 122, 123};

// Commands that act on a paired round.
constexpr int roundItems[] = {81, 82, 83, 84, 85, 86, 90, 91, 92, 93};

void enable(int command, bool on) {
    enableMenuItem(command, on);
}

} // namespace

namespace {

// What a recent file's item names of its path: cut on the path's own bytes (at a '/', so
// never inside a letter).
std::string_view recentFilePart(const std::string& path, const std::string& directory) {
    size_t shared = 0;
    while (shared < path.size() && shared < directory.size() && path[shared] == directory[shared])
        ++shared;
    // The cut lies at a directory boundary inside the shared part; the root alone says nothing.
    size_t cut = 0;
    if (shared > 2) {
        const size_t slash = path.rfind('/', shared - 1);
        if (slash != std::string::npos && slash > 0) cut = slash + 1;
    }
    return std::string_view(path).substr(cut);
}

// A '&' of a name shows as itself, not as a mnemonic mark.
std::string withAmpersandsDoubled(const std::string& name) {
    std::string text;
    for (char c : name) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

} // namespace

std::string recentFileMenuText(const std::string& path, const std::string& directory) {
    return withAmpersandsDoubled(shownPath(recentFilePart(path, directory)));
}

std::string recentFileMenuUtf8(const std::string& path, const std::string& directory) {
    return withAmpersandsDoubled(pathUtf8(recentFilePart(path, directory)));
}

void buildMenu() {
    const ResourceModule& module = languageModule();
    Menu bar;
    if (const Menu* main = module.menu("Main")) bar = *main;
    setWindowMenu(bar);

    bool anyRecent = false;
    for (int i = 0; i < 4; ++i) {
        const std::string& file = settings.recentFiles[i];
        if (file.empty()) continue;
        insertMenuItemBefore(50, recentFileMenuText(file, currentDirectory), 51 + i,
                             recentFileMenuUtf8(file, currentDirectory));
        anyRecent = true;
    }
    if (anyRecent) insertMenuSeparatorBefore(50);

    // The earlier rounds, the latest first: round k has command 94 + roundsPaired - k.
    const int paired = tournament.roundsPaired;
    bool anyRound = false;
    for (int k = paired - 1; k > std::max(paired - 9, 0); --k) {
        insertMenuItemBefore(91, loadText(108) + std::to_string(k), 94 + paired - k);
        anyRound = true;
    }
    if (anyRound) insertMenuSeparatorBefore(91);

    // The system menu last: it has a Close (50) of its own, which the recent files above would
    // otherwise have been put before.
    if (const Menu* sys = module.menu("SysMenu"); sys && !sys->items.empty()) {
        MenuItem system = sys->items.front();
        if (system.bitmap.empty()) system.bitmap = "BitmapSys";
        // The face at the height of the menu bar, its aspect kept.
        const int height = windowGeometry().menuHeight;
        if (const Bitmap* b = module.bitmap(system.bitmap); b && height > 0)
            system.face = ScaleBitmapToMenuHeight(*b, height);
        Menu withSystem = windowMenu();
        withSystem.items.insert(withSystem.items.begin(), system);
        setWindowMenu(withSystem);
    }
    updateMenuState();
}

void updateMenuState() {
    const Tournament& t = tournament;
    const int system = t.event.pairingSystem;
    const bool roundRobin = system / 2 == 1;
    const bool teams = t.event.teamTournament != 0;
    const bool paired = t.roundsPaired > 0;

    for (int view : viewItems)
        checkMenuItem(view, view == ViewMode);
    checkMenuItem(88, settings.teamColoursSwapped == 0);
    checkMenuItem(89, settings.teamColoursSwapped != 0);
    checkMenuItem(115, !teamView);
    checkMenuItem(116, teamView);
    for (int layout = 0; layout < 3; ++layout)
        checkMenuItem(117 + layout, standingsLayout == layout);
    checkMenuItem(150, settings.toolbarShown != 0);

    // Nobody to register until a tournament exists.
    enable(61, tournamentOpen);

    for (int command : roundItems)
        enable(command, paired);
    enable(92, paired && t.shownRound < t.roundsPaired);
    enable(91, paired && t.shownRound > 1);
    enable(121, roundRobin);
    enable(122, lotExchangeAvailable());
    for (int command = 65; command <= 68; ++command)
        enable(command, teams);
    enable(82, exchangeInRoundAvailable());
    enable(83, swapColoursAvailable());
    if (teams) enable(85, false);
    // The tool buttons are greyed as their items are.
    updateToolbarButtons();
}
