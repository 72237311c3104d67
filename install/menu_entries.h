// The menu groups of SETUP.INF (section "progman.groups", one section of items per group)
// as entries of the desktop's application menu: one folder per group in the user's
// applications folder, one desktop entry per item. An earlier installation's entries of the
// same group are replaced.
#pragma once

#include "install/setup.h"

#include <string>

// $XDG_DATA_HOME/applications, or ~/.local/share/applications.
std::string userApplicationsDirectory();

// The folder name of a group: its letters, digits, ".", "-" and "_", anything else as "-".
std::string menuFolderName(const std::string& group);
// An Exec line's word for `path`: quoted, with the characters the quotes keep special
// escaped, and "%" doubled.
std::string desktopExecWord(const std::string& path);

// Writes the groups into `applications`; the progress dialog shows each group and item.
// false (after telling the user) when an entry could not be written. Asks the desktop to read
// its menu again when it has a tool for that.
bool buildMenuGroups(Setup& setup, const std::string& applications);
