// The toolbar: a strip of 25 picture buttons over the top of the main window's client area.
// The 14 tool buttons (540-553) send menu commands to the main window; the 11 result buttons
// (554-564) enter the result of the selected board of the pairing list with one click. The
// strip is a modeless window of the program's own template "TOOLBAR"; it exists while the
// setting `toolbarShown` is on (command 150), and the list is drawn lower by its height.
#pragma once

#include "platform/dialogs.h"
#include "platform/resources.h"

#include <string>

constexpr int firstToolButton = 540;
constexpr int firstResultButton = 554;
constexpr int lastToolbarButton = 564;

// Sizes in pixels of a 96-per-inch screen; on the device they are screenPixels() of these
// (views/drawlist.h), so that a high-resolution screen shows the strip at the same size.
constexpr int toolbarListOffset = 26; // the list starts this much lower while the strip is shown
constexpr int toolbarStripHeight = 28;
constexpr int toolbarButtonWidth = 25;
constexpr int toolbarButtonHeight = 22;
constexpr int toolbarPictureSize = 16;
constexpr int toolbarPictureInset = 3; // the picture's distance from the button's corner

// The face colour of the strip and its buttons (the frames' own).
constexpr Colour buttonFaceColour = 0xD8D8D8;

// The open strip; nullptr while the toolbar is off.
extern Dialog* toolbarWindow;

// Where button `id` lies in the strip, in pixels of a 96-per-inch screen: y 2, x (id - 540) ×
// 24 + 6, and 8 more for the result buttons (a gap between the two groups); 25 × 22.
ScreenRect toolbarButtonPlace(int id);

// The program's own resources of the strip: the template "TOOLBAR" (empty: the procedure makes
// its buttons) and the bitmaps "button1" and "button2" (the raised and the pressed frame, 25 ×
// 22), "toolsbar" (the 14 tool pictures) and "resultsbar", "result4bar", "result6bar",
// "result8bar" (the 11 result pictures for individual results and for encounters of 4, 6 and 8
// boards), each strip 16 pixels high with its pictures side by side.
const ResourceModule& toolbarResources();
// The same strip with every picture greyed, for a button whose command is not available.
const Bitmap& greyedStrip(const std::string& name);

// The result strip of the tournament: "resultsbar", except in a match system of an individual
// tournament, where it is "result4bar", "result6bar" or "result8bar" for 4, 6 or 8 boards.
const char* resultStripName();

// The command tool button `id` sends now: the table of the tool buttons, with 546 sending 81
// (re-pair) while a player of the current round has no result yet and 80 (pair) otherwise, and
// 547 (the current round) nothing before the first pairing. 0 when the button sends nothing.
int toolButtonCommand(int id);
// Whether button `id` can do something now: a tool button whose command is available in the
// menu (not greyed there), a result button that has an entry for the tournament's encounters.
bool toolbarButtonAvailable(int id);

// The words shown while the pointer rests on button `id`: a tool button's menu item (its key
// in brackets), a result button's result (texts 3300-3311 of the module), an encounter's score.
std::string toolbarButtonTip(int id);

// The strip's dialog procedure.
int TOOLBAR(Dialog& dialog, const DialogMessage& message);

// Opens or closes the strip as `toolbarShown` says (start-up, the settings read again).
void showToolbarAsSet();
// Command 150: the toolbar on or off; the menu item follows and `settingsChanged` is set. The
// main window then lays out its client area again (the list moves by the offset).
void toolbarCommand();
// Repaints the strip, placed again at the main window's width, its buttons greyed as their
// commands are and showing the result pictures in force (after a move or size of the main
// window, a file opened, a new tournament or other event settings).
void repaintToolbar();
// Greys the buttons as their commands are now (the menu was brought up to date); repaints the
// result buttons when their pictures changed.
void updateToolbarButtons();

// While a range of rows is dragged in the main window, the pointer came over the strip: the
// list scrolls one line up and the range end moves one row up while it is above the first row.
void rangeDraggedOverToolbar();
