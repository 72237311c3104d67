// The main window: start-up, the window procedure, the command table's entry point, closing.
#pragma once

#include "platform/dialogs.h"
#include "platform/window.h"

#include <string>

// Window class of the main window.
inline constexpr char mainWindowClass[] = "Bravoni:MAIN";
// Help file whose index command 32 shows (a bare name: the help viewer looks for it).
inline constexpr char helpFileName[] = "BRAVONI.HLP";
// Where the window keeps its place between runs, beside the settings file.
inline constexpr char windowPlaceFileName[] = "BRAVONI.WIN";

// The icon "snapshot" of the window class, a resource of the program itself (16 x 16).
Bitmap snapshotIcon();

// The program: creates the main window with the English module's menu "Main" of the current
// directory and title text 2, opens `startFile` when one is given (a tournament file named on
// the command line), then runs the message loop. Returns the exit code (0 after a normal
// close); 1 when the window could not be created.
int bravoniMain(const std::string& startFile = "", const std::string& programDir = "");

// The window procedure of "Bravoni:MAIN".
long BRAVONIWNDPROC(const WindowMessage& message);

// Runs menu command `command` (menu, accelerator, toolbar): the command table.
void runCommand(int command);

// Closing (system close and command 50): asks to save while the tournament is modified
// (Cancel keeps the window), writes the settings, frees the tables and destroys the window.
void closeMainWindow();

// Asks whether to save the modified tournament (question 112, caption 111) and saves on Yes.
// False when the user chose Cancel: the action that asked is abandoned.
bool askToSave();

// Centres a dialog over the main window's client area, `offset` pixels lower.
void centreDialog(Dialog& dialog, int offset);

// The about dialog "AboutBox": the logo of "BRAVLGO.DLL" in the left 140 pixels; OK ends it.
int ABOUT(Dialog& dialog, const DialogMessage& message);

// Where the about box draws a logo of width × height pixels: a divisor that brings the larger
// side to at most 100 (at least 1), centred in a 140-pixel square.
struct LogoPlacement {
    int x = 0, y = 0, width = 0, height = 0;
};
LogoPlacement aboutLogoPlacement(int bitmapWidth, int bitmapHeight);
