// The menu bar of the main window: built from the active language module, with the recent
// files, the earlier rounds, and every item checked or greyed as the tournament and the view
// stand.
#pragma once

#include <string>

// Rebuilds the bar from the module: "Main" with the pop-up "SysMenu" at position 0 (its face the
// bitmap "BitmapSys" at the height of the menu bar), the recent files before item 50 of "Main"
// (the system menu has a Close 50 of its own), the items
// of earlier rounds before item 91, then the state of every item (updateMenuState).
void buildMenu();

// Checks and greys the items as the state says: the item of the shown view, team colours
// (88/89), player or group view (115/116), layout (117-119), toolbar (150); the commands that
// need a tournament, a paired round, a team tournament, a round robin.
void updateMenuState();

// The text of a recent file's item: the path without the part it shares with `directory`,
// cut at the last '/' within that shared part; the whole path when only the root is shared.
// The rest is shown as the window shows a path (platform/paths.h), a '&' doubled so that it
// shows as itself.
std::string recentFileMenuText(const std::string& path, const std::string& directory);
// The same with the path's own letters (UTF-8), which the item shows where the backend can.
std::string recentFileMenuUtf8(const std::string& path, const std::string& directory);
