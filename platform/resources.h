// Resource modules: the language modules (texts, menus, dialog templates, bitmaps) and the
// logo module. A module is a plain-text resource script (format in lang/README.md) read as
// data; nothing in it is ever executed.
#pragma once

#include "platform/canvas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Longest text the program takes from a module, in bytes; longer ones are cut.
constexpr size_t maxTextLength = 79;

struct MenuItem {
    std::string text; // code page 1252; '&' marks the mnemonic, '\t' the key
    // The same text with the real letters of a path it names (UTF-8), for a backend that shows
    // them; "" when the text names none.
    std::string utf8Text;
    int command = 0;  // 0 for a pop-up or a separator
    bool separator = false;
    bool checked = false;
    bool greyed = false;
    std::vector<MenuItem> popup; // non-empty (or isPopup) for a pop-up
    bool isPopup = false;
    std::string bitmap; // name of a bitmap shown as the pop-up's face ("" = text)
    Bitmap face;        // that bitmap as the program made it for the menu bar (empty: as it is)
};

struct Menu {
    std::vector<MenuItem> items; // the bar (or a pop-up's items)
    bool empty() const { return items.empty(); }
};

enum class ControlKind {
    staticText,    // LTEXT, CTEXT, RTEXT
    edit,          // EDITTEXT
    checkBox,      // CHECKBOX (checks itself when clicked)
    radioButton,   // RADIOBUTTON (checks itself, clears the others of its group)
    groupBox,      // GROUPBOX
    pushButton,    // PUSHBUTTON
    defPushButton, // DEFPUSHBUTTON
    listBox,       // LISTBOX
    comboList,     // COMBOBOX ... DROPLIST: choose from the list only
    comboEdit,     // COMBOBOX ... EDITABLE: type or choose
    ownerDraw,     // OWNERDRAW: a button the dialog procedure paints
};

enum class TextAlign { left, centre, right };

struct ControlTemplate {
    ControlKind kind = ControlKind::staticText;
    int id = -1;                             // control number; -1 for a label no one addresses
    std::string text;                        // code page 1252
    int x = 0, y = 0, width = 0, height = 0; // dialog units
    int limit = 0;                           // edit: most characters the user may type, 0 = no limit
    bool groupStart = false;                 // radio button: the first of a group
    bool disabled = false;
    bool hidden = false;
    bool sorted = false; // list and combo box keep their items sorted
    TextAlign align = TextAlign::left;
};

struct DialogTemplate {
    std::string name;
    std::string caption;
    int fontSize = 8; // points
    std::string fontFace = "Helv";
    int x = 0, y = 0, width = 0, height = 0; // dialog units
    std::vector<ControlTemplate> controls;
    // A strip that lies over the top of the main window's client area (the toolbar): no frame
    // and no caption, it moves with the window. Only a program's own templates set it.
    bool insideMainWindow = false;
    const ControlTemplate* control(int id) const;
};

struct ResourceModule {
    std::map<int, std::string> texts; // code page 1252, at most 79 bytes
    std::map<std::string, Menu> menus;
    std::map<std::string, DialogTemplate> dialogs;
    std::map<std::string, Bitmap> bitmaps;
    // What the reader found wrong (with line numbers); a sound module has none.
    std::vector<std::string> problems;

    const std::string* text(int number) const;
    const Menu* menu(const std::string& name) const;
    const DialogTemplate* dialog(const std::string& name) const;
    const Bitmap* bitmap(const std::string& name) const;
};

// Reads a module script (UTF-8). Whatever cannot be read is skipped and noted in `problems`;
// the rest is kept. Texts longer than maxTextLength are cut and noted.
ResourceModule parseResourceModule(std::string_view source);

// Reads the module file at `path`; false (and an empty module) when it cannot be read.
bool loadResourceModule(const std::string& path, ResourceModule& out);

// The module the program's texts, menus and dialogs come from. The shell names its file;
// it is read on first use and kept until another file is named or `reloadLanguageModule`.
void setLanguageModulePath(const std::string& path);
const std::string& languageModulePath();
// The active module; an empty one when its file is missing or unreadable.
const ResourceModule& languageModule();
void reloadLanguageModule();
// Text `number` of the active module; "" when it has none.
std::string moduleText(int number);
