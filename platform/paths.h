// Paths are the file system's own bytes (UTF-8 on this system) from where they enter the
// program (a file dialog, the command line, the settings file) to where a file is opened: they
// are never taken for code page 1252 text and converted. Only what is shown of a path is made
// from it, here.
#pragma once

#include <string>
#include <string_view>

// What the window shows of a path (code page 1252 text): each character of the path as the
// code page's byte; a character the code page lacks, a control character and a byte that starts
// no UTF-8 character become '?'. The shown text has one byte for each character of the path.
std::string shownPath(std::string_view path);

// The path that an edit field stands for when it showed shownPath(original) and now holds
// `typed` (code page 1252): the start and the end of the shown text that the user left as they
// were keep the original's bytes (letters the code page lacks among them); what was typed in
// between becomes UTF-8. A field left as it was gives `original` itself.
std::string pathFromShown(std::string_view typed, std::string_view original);

// The path's real characters for the command line's output, which is UTF-8: the path itself,
// with U+FFFD for a byte that starts no UTF-8 character.
std::string pathUtf8(std::string_view path);
