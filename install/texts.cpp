/*
 * Keeps the strings and dialog templates in the program and hands them out by number or by name.
 * Both stores are built on first use, the strings as a map and the templates by parsing one
 * script, and they last until the program ends. Copy errors share the string table: their code is
 * added to a base number to find the text.
 */
#include "install/texts.h"

#include <cstdio>
#include <map>

namespace {

const std::map<int, std::string>& table() {
    // Entries 317 and 20000 are printf formats, which setupText returns unfilled. Others are names
    // in SETUP.INF rather than text to show: 434 has the form that infReference splits into
    // section "needed.space" and key "minspace".
    static const std::map<int, std::string> texts = {
        {302, "Mobrix Setup Template"},
        {317, "Copying %s"},
        {319, "Setup is copying files..."},
        {329, "disks"},
        {332, "app.copy.appstuff"},
        {354, "progman.groups"},
        {359, "Insufficient disk space; exit Setup and delete one or more files to increase available disk "
              "space.\n"},
        {372,
         "Cannot find the SETUP.INF file necessary to run Setup; check to ensure that the file is on the "
         "default path."},
        {393,
         "Insufficient memory to run Setup; close one or more Windows applications to increase available "
         "memory and try again."},
        {431, "Building Program Manager Groups..."},
        {432, "Mobrix installation is not yet complete.\nAre you sure you want to exit Install ?"},
        {433, "Install Error"},
        {434, "needed.space.minspace"},
        {435, "Insufficent disk space on\nspecified destination drive."},
        {436, "setup.inf"},
        {437, "data.defdir"},
        {438, "Mobrix installation complete."},
        {20000, "DOS Error #%d"},
        {20002, "File not found; unable to copy file"},
        {20003, "Path not found; unable to copy file"},
        {20004, "Too many open files"},
        {20005, "Access denied; unable to copy file"},
        {20008, "Insufficient memory"},
        {20015, "Disk drive invalid"},
        {20029, "Write error; unable to copy file"},
        {20032, "Network error; unable to copy file"},
    };
    return texts;
}

// The dialogs in the resource-script format of the language modules. Sizes in dialog units
// of the 8-point font. The progress dialog lists Cancel before the bar, so that Cancel starts
// with the focus.
const char* const templateScript = R"(
DIALOG "11" 0 0 250 124
CAPTION "dialog.caption"
FONT 8 "Helv"
BEGIN
    CTEXT "Installing Mobrix" -1 10 6 230 10
    LTEXT "Setup will install Mobrix into the following directory, which it will create on your hard disk." 103 10 20 230 18
    LTEXT "If you want to install Mobrix in a different directory and/or drive. Type the name of the directory." 104 10 42 230 18
    LTEXT "Select Continue to begin the installation." 105 10 64 230 10
    LTEXT "Copy to:" 107 10 83 36 10
    EDITTEXT 200 48 81 192 12 LIMIT 255
    DEFPUSHBUTTON "Continue" 1 66 102 54 14
    PUSHBUTTON "Cancel" 2 130 102 54 14
END

DIALOG "16" 0 0 230 84
CAPTION "dialog.caption"
FONT 8 "Helv"
BEGIN
    LTEXT "Setup needs the following disk" 110 10 8 210 10
    CTEXT "" 12 10 22 210 10
    EDITTEXT 11 10 38 210 12 LIMIT 255
    DEFPUSHBUTTON "OK" 1 56 60 54 14
    PUSHBUTTON "Cancel" 2 120 60 54 14
END

DIALOG "19" 0 0 240 84
CAPTION "File Copy Error"
FONT 8 "Helv"
BEGIN
    CTEXT "" 4001 8 8 224 42
    DEFPUSHBUTTON "&Retry" 5 24 60 56 14
    PUSHBUTTON "&Ignore" 6 92 60 56 14
    PUSHBUTTON "&Exit" 4 160 60 56 14
END

DIALOG "25" 0 0 220 60
FONT 8 "Helv"
BEGIN
    CTEXT "Mobrix installation is not yet complete. Are you sure you want to exit Install?" -1 10 8 200 20
    DEFPUSHBUTTON "OK" 1 50 38 54 14
    PUSHBUTTON "Cancel" 2 116 38 54 14
END

DIALOG "400" 0 0 240 108
CAPTION "dialog.caption"
FONT 8 "Helv"
BEGIN
    LTEXT "" 4001 10 6 220 10
    LTEXT "" 4002 10 18 220 10
    LTEXT "" 4003 10 30 220 10
    LTEXT "" 4004 10 42 220 10
    PUSHBUTTON "Cancel" 2 93 88 54 14
    OWNERDRAW "" 401 10 56 220 12
    CTEXT "Press F3 to exit Setup." -1 10 74 220 10
END
)";

const ResourceModule& templates() {
    // Parsed on the first call of either setupTemplate or setupTemplateProblems, so the problems
    // can be asked for before a dialog is opened. The static object keeps the parsed templates
    // alive between calls.
    static const ResourceModule module = parseResourceModule(templateScript);
    return module;
}

} // namespace

std::string setupText(int number) {
    auto it = table().find(number);
    // Returns a copy. An unknown number gives "" without adding an entry, which operator[] would
    // do; hasSetupText tells whether the number exists.
    return it == table().end() ? std::string() : it->second;
}

bool hasSetupText(int number) {
    return table().count(number) != 0;
}

const DialogTemplate* setupTemplate(const std::string& name) {
    return templates().dialog(name);
}

const std::vector<std::string>& setupTemplateProblems() {
    return templates().problems;
}

std::string copyErrorText(int code) {
    // Code 2 finds string 20002. Code 0 is kept out because string 20000 exists but is the bare
    // format, so its "%d" would reach the user; it goes on to the next case and gives "DOS Error
    // #0".
    if (hasSetupText(textErrorBase + code) && code != 0) return setupText(textErrorBase + code);
    // Reached by codes without a string of their own: 1 becomes "DOS Error #1". The format is
    // written out here and not taken from string 20000, so a change of wording has to be made in
    // both places.
    if (code >= 0 && code <= 32) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "DOS Error #%d", code);
        return buf;
    }
    // Code 33 has no string and lies above the range, so it gets string 20032, the same text as
    // code 32.
    return setupText(textOtherError);
}
