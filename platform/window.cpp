/*
 * Holds the state of the one main window, its message queue and its timers, and tells the platform
 * backend when something it shows has changed. Posted messages and due timers wait in the queue
 * until a loop takes them; dispatchWindowMessage turns accelerator keys into commands and hands
 * the rest to the window procedure, while sendWindowMessage calls that procedure at once. Queue,
 * timers and quit flag live outside the window state, so they do not depend on a window being
 * open. Accelerators and icon may be set before createMainWindow, which carries them over.
 */
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <deque>
#include <map>

namespace {
// Reset as a whole when a window is created or destroyed; whatever must survive that has to be
// moved out and back.
struct WindowState {
    bool exists = false;
    WindowProcedure procedure = nullptr;
    std::string title;
    std::string titleUtf8; // with the real letters of a path it names
    Menu menu;
    int scrollMin[2] = {0, 0}, scrollMax[2] = {0, 0}, scrollPos[2] = {0, 0};
    CursorKind cursor = CursorKind::arrow;
    std::vector<Accelerator> accelerators;
    Bitmap icon;
};
// There is one window at most; `exists` tells whether these values belong to an open one.
WindowState window;

std::string placeFile;

std::deque<WindowMessage> queue;
// Quitting is a flag, not a queued message, so it takes effect ahead of messages still waiting.
bool quitFlag = false;
int exitCode = 0;

struct TimerState {
    int period = 0;
    // Platform clock time in milliseconds at which the next message is due.
    int64_t due = 0;
};
std::map<int, TimerState> timers;

int barIndex(ScrollBar bar) {
    return bar == ScrollBar::vertical ? 1 : 0;
}

// Searches depth first and returns the first match, passing over separators and the pop-ups' own
// entries. `owner` and `index` give the list that holds the item, which inserting and erasing
// need. The pointers hold until that menu is changed.
MenuItem* findIn(std::vector<MenuItem>& items, int command, std::vector<MenuItem>** owner, size_t* index) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].separator && !items[i].isPopup && items[i].command == command) {
            if (owner) *owner = &items;
            if (index) *index = i;
            return &items[i];
        }
        if (items[i].isPopup)
            if (MenuItem* m = findIn(items[i].popup, command, owner, index)) return m;
    }
    return nullptr;
}

// Queues the timer messages whose time has come on the platform clock.
void queueDueTimers() {
    int64_t now = clockMilliseconds();
    for (auto& [id, t] : timers) {
        // The next tick counts from now, not from the missed time: with period 100, due 1000 and
        // now 1350, one message is queued and the next is due at 1450.
        if (t.period > 0 && now >= t.due) {
            // One message however many periods passed, as a window timer coalesces its ticks.
            t.due = now + t.period;
            WindowMessage m;
            m.event = WindowEvent::timer;
            m.code = id;
            queue.push_back(m);
        }
    }
}
} // namespace

// A close command is sent back through the window procedure as a close message. The procedure can
// thus keep the window open by not passing that message on to here, where it destroys the window.
long defaultWindowProcedure(const WindowMessage& message) {
    if (message.event == WindowEvent::sysCommand && message.code == static_cast<int>(SysCommand::close)) {
        WindowMessage close;
        close.event = WindowEvent::close;
        return sendWindowMessage(close);
    }
    if (message.event == WindowEvent::close) {
        destroyMainWindow();
        return 0;
    }
    return 0;
}

bool createMainWindow(const std::string& className, const std::string& title, const Menu& menu,
                      WindowProcedure procedure) {
    // A second window is refused while the first exists, as is a null procedure.
    if (window.exists || !procedure) return false;
    // Set aside because the fresh state below would wipe what was set before the window existed.
    auto accelerators = std::move(window.accelerators);
    auto icon = std::move(window.icon);
    window = WindowState{};
    window.accelerators = std::move(accelerators);
    window.icon = std::move(icon);
    window.procedure = procedure;
    window.title = title;
    window.titleUtf8 = utf8FromCp1252(title);
    window.menu = menu;
    // Set before the backend is called, so that messages sent while it creates the window already
    // reach the procedure.
    window.exists = true;
    if (!platformBackend().createWindow(className)) {
        window = WindowState{};
        return false;
    }
    WindowMessage m;
    m.event = WindowEvent::create;
    sendWindowMessage(m);
    // The create handler may have destroyed the window; then the backend is told nothing more and
    // the caller gets false.
    if (window.exists) {
        platformBackend().windowTitleChanged();
        platformBackend().windowMenuChanged();
        platformBackend().windowIconChanged();
    }
    return window.exists;
}

bool mainWindowExists() {
    return window.exists;
}

void setWindowPlaceFile(const std::string& path) {
    placeFile = path;
}
const std::string& windowPlaceFile() {
    return placeFile;
}

void destroyMainWindow() {
    if (!window.exists) return;
    WindowMessage m;
    m.event = WindowEvent::destroy;
    // Sent while the state is still intact, so the handler can still read the title, menu and
    // scroll positions.
    sendWindowMessage(m);
    // The backend hears of each timer before the list is cleared, as the ids are gone afterwards.
    for (auto& [id, t] : timers)
        platformBackend().timerChanged(id, 0);
    timers.clear();
    // The modeless dialogs belong to the window and go with it.
    closeAllModelessDialogs();
    platformBackend().destroyWindow();
    auto accelerators = std::move(window.accelerators);
    auto icon = std::move(window.icon);
    window = WindowState{};
    window.accelerators = std::move(accelerators);
    window.icon = std::move(icon);
}

// Runs the procedure before returning, bypassing the queue. Without a window the answer is 0,
// which a procedure may also return.
long sendWindowMessage(const WindowMessage& message) {
    if (!window.exists || !window.procedure) return 0;
    return window.procedure(message);
}

// The message is queued first, so the backend finds it there when it is notified.
void postWindowMessage(const WindowMessage& message) {
    queue.push_back(message);
    platformBackend().messagePosted();
}

void postQuit(int code) {
    quitFlag = true;
    exitCode = code;
    platformBackend().messagePosted();
}

long dispatchWindowMessage(const WindowMessage& message) {
    if (message.event == WindowEvent::keyDown) {
        // Other modifier bits are masked off because acceleratorCommand compares for equality. A
        // result of 0 means no match, and the key goes on as an ordinary key message.
        if (int command =
                acceleratorCommand(message.code, message.modifiers & (modShift | modControl | modAlt))) {
            // The key of a greyed item does nothing, as the item itself.
            if (MenuItem* item = findMenuItem(window.menu, command); item && item->greyed) return 0;
            WindowMessage c;
            c.event = WindowEvent::command;
            c.code = command;
            return sendWindowMessage(c);
        }
    }
    return sendWindowMessage(message);
}

bool takeQueuedMessage(WindowMessage& message) {
    // Due timers join at the back, behind messages already waiting.
    queueDueTimers();
    if (queue.empty()) return false;
    message = queue.front();
    queue.pop_front();
    return true;
}

bool quitPosted() {
    return quitFlag;
}
int quitExitCode() {
    return exitCode;
}

// Timers are stopped as well, or they would soon fill the emptied queue again.
void resetMessageQueue() {
    queue.clear();
    quitFlag = false;
    exitCode = 0;
    for (auto& [id, t] : timers)
        platformBackend().timerChanged(id, 0);
    timers.clear();
}

int runMessageLoop() {
    platformBackend().runLoop();
    // The quit flag is cleared so that a later loop does not end at once.
    int code = exitCode;
    quitFlag = false;
    return code;
}

bool pumpMessages() {
    platformBackend().gatherEvents();
    WindowMessage m;
    // Messages posted by a handler are served in the same call. A quit stops the loop with the
    // remaining messages still queued, and the flag stays set for the caller's own loop.
    while (!quitFlag && takeQueuedMessage(m))
        dispatchWindowMessage(m);
    return !quitFlag;
}

static bool inputHeld = false;
// Merely records the state; takeQueuedMessage and takeWaitingMessage do not look at it.
void setInputHeldBack(bool on) {
    inputHeld = on;
    // What waited during the search is served now.
    if (!on && !queue.empty()) platformBackend().messagePosted();
}
bool inputHeldBack() {
    return inputHeld;
}

// Takes the first message `wanted` accepts, even from behind others, which keep their order.
// `wanted` must not post messages, since a change to the queue would invalidate the iterator.
bool takeWaitingMessage(bool (*wanted)(const WindowMessage& message), WindowMessage& message) {
    platformBackend().gatherEvents();
    queueDueTimers();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!wanted(*it)) continue;
        // Copied before erase, which destroys the queued one.
        message = *it;
        queue.erase(it);
        return true;
    }
    return false;
}

void setAccelerators(const std::vector<Accelerator>& table) {
    window.accelerators = table;
}

int acceleratorCommand(int key, int modifiers) {
    for (const auto& a : window.accelerators) {
        int k = key;
        // Letters match whatever the case of the key.
        if (k >= 'a' && k <= 'z') k -= 32;
        int ak = a.key;
        if (ak >= 'a' && ak <= 'z') ak -= 32;
        if (ak == k && a.modifiers == modifiers) return a.command;
    }
    return 0;
}

void setWindowIcon(const Bitmap& icon) {
    window.icon = icon;
    if (window.exists) platformBackend().windowIconChanged();
}
const Bitmap& windowIcon() {
    return window.icon;
}

void setWindowTitle(const std::string& title) {
    window.title = title;
    window.titleUtf8 = utf8FromCp1252(title);
    if (window.exists) platformBackend().windowTitleChanged();
}
// Keeps two forms of the path, so a backend that shows UTF-8 is not limited to the code page 1252
// title.
void setWindowTitlePath(const std::string& before, const std::string& path) {
    window.title = before + shownPath(path);
    window.titleUtf8 = utf8FromCp1252(before) + pathUtf8(path);
    if (window.exists) platformBackend().windowTitleChanged();
}
const std::string& windowTitle() {
    return window.title;
}
const std::string& windowTitleUtf8() {
    return window.titleUtf8;
}

void invalidateWindow() {
    if (window.exists) platformBackend().invalidate(0, 0, -1, -1);
}
void invalidateRect(int left, int top, int right, int bottom) {
    if (window.exists) platformBackend().invalidate(left, top, right, bottom);
}
Canvas& windowCanvas() {
    return platformBackend().windowCanvas();
}

void setCursorKind(CursorKind cursor) {
    window.cursor = cursor;
    platformBackend().windowCursorChanged();
}
CursorKind cursorKind() {
    return window.cursor;
}

void setScrollRange(ScrollBar bar, int minimum, int maximum) {
    int i = barIndex(bar);
    // A reversed range shrinks to its minimum: 5 to 2 becomes 5 to 5.
    if (maximum < minimum) maximum = minimum;
    window.scrollMin[i] = minimum;
    window.scrollMax[i] = maximum;
    // The position follows the new range: at 40, a change to 0..30 moves it to 30.
    if (window.scrollPos[i] < minimum) window.scrollPos[i] = minimum;
    if (window.scrollPos[i] > maximum) window.scrollPos[i] = maximum;
    platformBackend().windowScrollChanged(bar);
}
// Set the range first: a new window has the range 0..0, which would force any position to 0.
void setScrollPosition(ScrollBar bar, int position) {
    int i = barIndex(bar);
    if (position < window.scrollMin[i]) position = window.scrollMin[i];
    if (position > window.scrollMax[i]) position = window.scrollMax[i];
    window.scrollPos[i] = position;
    platformBackend().windowScrollChanged(bar);
}
int scrollPosition(ScrollBar bar) {
    return window.scrollPos[barIndex(bar)];
}
void scrollRange(ScrollBar bar, int& minimum, int& maximum) {
    minimum = window.scrollMin[barIndex(bar)];
    maximum = window.scrollMax[barIndex(bar)];
}
void captureMouse(bool capture) {
    platformBackend().captureMouse(capture);
}

void focusMainWindow() {
    platformBackend().focusMainWindow();
}

WindowGeometry windowGeometry() {
    return platformBackend().geometry();
}
DeviceCaps screenCaps() {
    return platformBackend().screenCaps();
}

void setWindowMenu(const Menu& menu) {
    window.menu = menu;
    if (window.exists) platformBackend().windowMenuChanged();
}
const Menu& windowMenu() {
    return window.menu;
}

// Returns a pointer into the menu; inserting or removing items, or replacing the menu, can leave
// it dangling. Null when no plain item has the command.
MenuItem* findMenuItem(Menu& menu, int command) {
    return findIn(menu.items, command, nullptr, nullptr);
}

bool menuItemGreyed(int command) {
    const MenuItem* m = findMenuItem(window.menu, command);
    return m && m->greyed;
}

// An unknown command changes nothing, though the backend is still notified.
void checkMenuItem(int command, bool checked) {
    if (MenuItem* m = findMenuItem(window.menu, command)) m->checked = checked;
    if (window.exists) platformBackend().windowMenuChanged();
}
void enableMenuItem(int command, bool enabled) {
    if (MenuItem* m = findMenuItem(window.menu, command)) m->greyed = !enabled;
    if (window.exists) platformBackend().windowMenuChanged();
}

namespace {
// Inserts into the list where the command was found, be it the bar or a nested pop-up. False, with
// the menu unchanged, when it is not found.
bool insertBefore(int beforeCommand, MenuItem item) {
    std::vector<MenuItem>* owner = nullptr;
    size_t index = 0;
    if (!findIn(window.menu.items, beforeCommand, &owner, &index)) return false;
    owner->insert(owner->begin() + static_cast<long>(index), std::move(item));
    if (window.exists) platformBackend().windowMenuChanged();
    return true;
}
} // namespace

bool insertMenuItemBefore(int beforeCommand, const std::string& text, int command,
                          const std::string& utf8Text) {
    MenuItem item;
    item.text = text;
    item.utf8Text = utf8Text;
    item.command = command;
    return insertBefore(beforeCommand, std::move(item));
}
bool insertMenuSeparatorBefore(int beforeCommand) {
    MenuItem item;
    item.separator = true;
    return insertBefore(beforeCommand, std::move(item));
}
// Removes the first match alone; a pop-up emptied this way stays in the menu.
bool removeMenuItem(int command) {
    std::vector<MenuItem>* owner = nullptr;
    size_t index = 0;
    if (!findIn(window.menu.items, command, &owner, &index)) return false;
    owner->erase(owner->begin() + static_cast<long>(index));
    if (window.exists) platformBackend().windowMenuChanged();
    return true;
}
void drawMenuBar() {
    if (window.exists) platformBackend().windowMenuChanged();
}

void setTimer(int id, int periodMs) {
    // At least 1, since a period of 0 tells the backend to stop the timer and is skipped by
    // queueDueTimers.
    if (periodMs < 1) periodMs = 1;
    // Setting a running id again replaces its period and starts the wait anew; the first message
    // comes after a full period.
    timers[id] = TimerState{periodMs, clockMilliseconds() + periodMs};
    platformBackend().timerChanged(id, periodMs);
}
// A timer message already in the queue is still delivered. An unknown id is ignored.
void killTimer(int id) {
    if (timers.erase(id)) platformBackend().timerChanged(id, 0);
}
bool timerRunning(int id) {
    return timers.count(id) != 0;
}
