// The common choices: file names, font, clipboard text, help.
#pragma once

#include "platform/canvas.h"

#include <string>

struct FileChoice {
    // Pairs of description and pattern, each ending in NUL ("Tournaments\0*.VAZ\0...").
    std::string filter;
    int filterIndex = 1;   // 1-based pair shown first; the pair chosen on return
    // Paths, the file system's own bytes (platform/paths.h), both ways.
    std::string fileName;  // proposed name in, chosen full path out
    std::string directory; // where the dialog starts; "" = the current directory
    std::string defaultExtension;
};

// The filter of the file dialogs from the language module's text 110: pairs of description and
// pattern, each ended by the text's last character, made NUL-separated; "" without the text.
std::string fileDialogFilterText();

// false when the user cancels.
bool chooseOpenFile(FileChoice& choice);
bool chooseSaveFile(FileChoice& choice);

// The font dialog starting from `font`; `printerFonts` lists the printer's fonts too.
bool chooseFont(Font& font, bool printerFonts);

// Plain text of the clipboard (code page 1252).
bool setClipboardText(const std::string& text);
// false when the clipboard holds no text.
bool getClipboardText(std::string& text);

// Shows the index of the help file `fileName` (a bare name, looked for beside the program).
// false when nothing on the machine could show it (the caller tells the user).
bool showHelpIndex(const std::string& fileName);
