// The main window: its messages, menu, scroll bars, cursor, title, timers and message loop.
// The window procedure is portable code; a backend turns its events into these messages.
#pragma once

#include "platform/canvas.h"
#include "platform/resources.h"

#include <string>

enum class WindowEvent {
    create,
    destroy,
    close,
    move,       // x, y: new position
    size,       // x, y: new client width and height
    paint,      // canvas: the window's client area; x, y, width, height: the area to paint
    keyDown,    // code: key (Key below or a character '0'-'9', 'A'-'Z'); modifiers
    character,  // code: the character typed (code page 1252)
    command,    // code: command number (menu, accelerator, toolbar)
    sysCommand, // code: SysCommand
    timer,      // code: timer number
    hScroll,
    vScroll, // code: ScrollCode; x: thumb position
    mouseMove,
    leftDown,
    leftUp,
    leftDoubleClick,
    rightDown, // x, y client pixels; modifiers
    nonClientMouseMove,
    nonClientLeftUp, // x, y client pixels
};

enum Key {
    keyBack = 8,
    keyTab = 9,
    keyEnter = 13,
    keyEscape = 27,
    keySpace = 32,
    keyPageUp = 0x100,
    keyPageDown,
    keyEnd,
    keyHome,
    keyLeft,
    keyUp,
    keyRight,
    keyDown,
    keyInsert,
    keyDelete,
    keyF1,
    keyF2,
    keyF3,
    keyF4,
    keyF5,
    keyF6,
    keyF7,
    keyF8,
    keyF9,
    keyF10,
    keyF11,
    keyF12,
    keyPad0,
    keyPad1,
    keyPad2,
    keyPad3,
    keyPad4,
    keyPad5,
    keyPad6,
    keyPad7,
    keyPad8,
    keyPad9,
    keyDecimal, // the numeric keypad's decimal key
    keyPeriod = '.',
    keyComma = ',',
};

enum Modifier { modShift = 1, modControl = 2, modAlt = 4, modLeftButton = 8, modRightButton = 16 };

enum class SysCommand { close, minimize, maximize, restore };

enum class ScrollCode {
    lineUp,
    lineDown,
    pageUp,
    pageDown,
    thumbPosition,
    thumbTrack,
    top,
    bottom,
    endScroll
};
enum class ScrollBar { horizontal, vertical };

enum class CursorKind { arrow, wait, exchange, select };

struct WindowMessage {
    WindowEvent event = WindowEvent::command;
    int code = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int modifiers = 0;
    Canvas* canvas = nullptr;
};

using WindowProcedure = long (*)(const WindowMessage& message);

// What the default window procedure does: a close request destroys the window.
long defaultWindowProcedure(const WindowMessage& message);

// Creates the main window with its class name, title, menu and procedure: where it was when it
// was closed last (see setWindowPlaceFile), else maximised on the screen; the create message
// arrives before this returns. false when it could not be made.
bool createMainWindow(const std::string& className, const std::string& title, const Menu& menu,
                      WindowProcedure procedure);
bool mainWindowExists();
// The file in which the window keeps its place between runs (position, size, maximised), in a
// form of the window system's own; read when the window is created and written when it is
// destroyed. "" (the start value) keeps nothing.
void setWindowPlaceFile(const std::string& path);
const std::string& windowPlaceFile();
// Sends the destroy message and removes the window.
void destroyMainWindow();
// Hands a message to the window procedure at once.
long sendWindowMessage(const WindowMessage& message);
// Queues a message for the message loop (and pumpMessages).
void postWindowMessage(const WindowMessage& message);
// Ends the message loop with `exitCode`.
void postQuit(int exitCode);
// Runs until postQuit; returns its exit code.
int runMessageLoop();
// Serves every waiting keyboard, mouse, command and timer message at once, without waiting for
// more; returns false once the quit message is waiting. (A search serves only its own input,
// through takeWaitingMessage.)
bool pumpMessages();
// For a long search that may only serve some input (its Escape key, its timer): gathers the
// waiting events and takes out of the queue the first message `wanted` accepts; every other
// message stays queued, in order, for the message loop after the search. false when none.
bool takeWaitingMessage(bool (*wanted)(const WindowMessage& message), WindowMessage& message);
// While on (a long search runs), the backends queue the user's keys and mouse input instead of
// delivering them, so that they wait for the message loop after the search.
void setInputHeldBack(bool on);
bool inputHeldBack();

// Accelerators: translated into command messages before a key reaches the window.
struct Accelerator {
    int key = 0;       // Key or character
    int modifiers = 0; // modShift | modControl | modAlt
    int command = 0;
};
void setAccelerators(const std::vector<Accelerator>& table);
// The command of a key, 0 when none.
int acceleratorCommand(int key, int modifiers);

// The icon of the window class; it may be set before the window exists.
void setWindowIcon(const Bitmap& icon);
const Bitmap& windowIcon();

// Title, repaint, cursor, scroll bars.
void setWindowTitle(const std::string& title);
// A title that names a path: `before` (code page 1252) and the path (the file system's bytes).
// windowTitle() is it as the window's texts show a path (shownPath), windowTitleUtf8() with the
// path's own letters, for a backend that shows them.
void setWindowTitlePath(const std::string& before, const std::string& path);
const std::string& windowTitle();
const std::string& windowTitleUtf8();
void invalidateWindow(); // repaint the whole client area
void invalidateRect(int left, int top, int right, int bottom);
// A canvas on the window outside painting (selection marks); valid until the next call.
Canvas& windowCanvas();
void setCursorKind(CursorKind cursor);
CursorKind cursorKind();
void setScrollRange(ScrollBar bar, int minimum, int maximum);
void setScrollPosition(ScrollBar bar, int position);
int scrollPosition(ScrollBar bar);
void captureMouse(bool capture);
// Gives the keyboard focus back to the main window (a modeless window such as the toolbar does
// so after every click, so that the keys reach the list again).
void focusMainWindow();

// Sizes in pixels.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0; // the window in screen pixels
    int clientX = 0, clientY = 0;            // top left of the client area in screen pixels
    int clientWidth = 0, clientHeight = 0;
    int screenWidth = 0, screenHeight = 0;
    int captionHeight = 0, menuHeight = 0, frameHeight = 0, hScrollHeight = 0;
};
WindowGeometry windowGeometry();
// The screen's measures (as a canvas of the window reports them).
DeviceCaps screenCaps();

// The menu bar: replace it as a whole, or change items found anywhere in it by command number.
void setWindowMenu(const Menu& menu);
const Menu& windowMenu();
void checkMenuItem(int command, bool checked);
// Whether the item of `command` is greyed (false when the menu has no such item).
bool menuItemGreyed(int command);
void enableMenuItem(int command, bool enabled);
// Inserts before the item of `beforeCommand`; false when there is no such item. `utf8Text`, when
// given, is the text with the real letters of a path it names (MenuItem::utf8Text).
bool insertMenuItemBefore(int beforeCommand, const std::string& text, int command,
                          const std::string& utf8Text = "");
bool insertMenuSeparatorBefore(int beforeCommand);
bool removeMenuItem(int command);
// The item of a command anywhere in the menu, or nullptr.
MenuItem* findMenuItem(Menu& menu, int command);
void drawMenuBar();

// Timers: a timer message `id` every `periodMs` until killed.
void setTimer(int id, int periodMs);
void killTimer(int id);
bool timerRunning(int id);

// The scroll range set last.
void scrollRange(ScrollBar bar, int& minimum, int& maximum);
