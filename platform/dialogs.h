// Modal and modeless dialogs built from a language module's templates. Controls are addressed
// by their numbers; the dialog procedure gets init, command, focus-loss, paint and private
// messages and works on the dialog with the functions below. The backend (headless script or
// Qt widgets) shows the dialog and turns what the user does into messages.
#pragma once

#include "platform/canvas.h"
#include "platform/resources.h"

#include <deque>
#include <string>
#include <vector>

// Control 1 is OK, control 2 Cancel.
constexpr int idOk = 1;
constexpr int idCancel = 2;

enum class DialogEvent {
    init,      // the controls hold their template state; the procedure fills them
    command,   // `control` was used; `notify` says how
    focusLost, // `control` (an edit, list or combo box) lost the input focus
    paint,     // the dialog's client area is painted: `canvas`
    drawItem,  // owner-draw button `control` is painted: `canvas`, `param` = 1 while pressed
    user,      // a private message: `message` (e.g. 1124), `param`
    keyDown,   // a function key (F1-F12, a Key of platform/window.h in `param`) that no control took
};

// What happened to a control in a command message.
enum class Notify {
    clicked,       // button, check box, radio button pressed
    changed,       // edit text changed (also a combo box's edit part)
    selChange,     // list or combo box selection changed
    doubleClicked, // list box item double clicked
};

struct DialogMessage {
    DialogEvent event = DialogEvent::init;
    int control = 0;
    Notify notify = Notify::clicked;
    int message = 0; // private message number
    long param = 0;
    Canvas* canvas = nullptr;
};

struct Dialog;

// Returns nonzero when it handled the message. A command of control 1 or 2 that the procedure
// does not handle ends nothing: a procedure ends its dialog with endDialog.
using DialogProcedure = int (*)(Dialog& dialog, const DialogMessage& message);

struct DialogControl {
    ControlTemplate tmpl;
    std::string text;               // code page 1252
    int check = 0;                  // 0 clear, 1 checked, 2 indeterminate
    std::vector<std::string> items; // list and combo boxes
    int selection = -1;             // index into items, -1 none
    bool enabled = true;
    bool visible = true;
    int limit = 0; // edit text limit, 0 = none
    // An edit's whole text is selected, so that typing replaces it (selectItemText); setting
    // or typing the text clears it.
    bool textSelected = false;
    std::string tip; // shown when the pointer rests on the control ("" none)
    // An edit that holds a path (setItemPath): the path's own bytes (the file system's), of
    // which `text` is the shown form. A backend that shows every letter shows and takes these.
    bool holdsPath = false;
    std::string path;
    // A text set with setItemTextUtf8: `text` with every letter (UTF-8); "" none.
    std::string utf8Text;
    // A control its procedure placed in pixels of the dialog's client area (added at run
    // time); otherwise the template's dialog units place it.
    bool placed = false;
    int pixelX = 0, pixelY = 0, pixelWidth = 0, pixelHeight = 0;
};

// A rectangle in pixels.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct DialogBackendData; // what a backend keeps for a shown dialog

struct Dialog {
    DialogTemplate tmpl;
    DialogProcedure procedure = nullptr;
    Dialog* owner = nullptr; // nullptr: the main window
    std::string title;
    std::vector<DialogControl> controls;
    int focus = 0; // control number with the input focus, 0 none
    bool modeless = false;
    bool ended = false;
    int result = 0;
    int x = 0, y = 0;          // position of the window in screen pixels
    int width = 0, height = 0; // outer size in pixels
    std::deque<DialogMessage> posted;
    DialogBackendData* backend = nullptr;
    long userData = 0; // free for the procedure
    // Modeless: called once when the dialog is destroyed, however that came about (its own
    // endDialog, closeModelessDialog, the main window going), so an owner can forget it.
    void (*whenClosed)(Dialog& dialog) = nullptr;
    int delivering = 0; // messages being handled right now (the procedure is on the stack)

    DialogControl* find(int id);
};

// Runs a modal dialog of the active language module's template `templateName` with
// `procedure` and returns its end value: 1 confirmed, 0 cancelled, or what the procedure gave
// endDialog; -1 when the template is missing (the dialog does not open). The dialog opens
// centred over the main window's client area (centreDialog with offset 0).
int runDialog(Dialog* owner, DialogProcedure procedure, const char* templateName);
// The same with a template at hand.
int runDialogTemplate(Dialog* owner, DialogProcedure procedure, const DialogTemplate& tmpl);

// A modeless dialog (toolbar, result help) owned by the main window; nullptr when the template
// is missing. The template comes from `module` when one is given (a module loaded for this
// dialog alone; the dialog keeps its own copy), else from the active language module.
// A modeless dialog ends as a modal one does, with endDialog from its procedure (its Cancel
// button, the close box); the host then destroys it once that message is handled. It is also
// destroyed by closeModelessDialog and with the main window.
Dialog* openModelessDialog(DialogProcedure procedure, const char* templateName,
                           const ResourceModule* module = nullptr);
// Destroys a modeless dialog (calling its whenClosed first). A dialog that is not open is
// ignored; called from the dialog's own procedure it only ends it, and the host destroys it
// after the message.
// The same with a template at hand (a program with templates of its own).
Dialog* openModelessDialogTemplate(DialogProcedure procedure, const DialogTemplate& tmpl);
void closeModelessDialog(Dialog* dialog);
// Destroys every modeless dialog (the main window is going).
void closeAllModelessDialogs();
// The modeless dialogs open now, and the first one of template `templateName` (or nullptr).
std::vector<Dialog*> modelessDialogs();
Dialog* findModelessDialog(const std::string& templateName);
// Hands a message to an open modeless dialog from outside (the main window, the message loop)
// and destroys the dialog when it ended itself.
void sendDialogMessage(Dialog& dialog, const DialogMessage& message);

// Moves and sizes a dialog: its position in screen pixels and its outer size in pixels (a
// procedure that sizes its own window, as the toolbar does).
void placeDialog(Dialog& dialog, int x, int y, int width, int height);

// Adds a control at run time, placed in pixels of the dialog's client area (a procedure that
// makes its own controls, as the toolbar its buttons). False (and a fault) when the dialog has
// a control of that number already.
bool addDialogControl(Dialog& dialog, ControlKind kind, int id, const std::string& text, int x, int y,
                      int width, int height);
// Moves and sizes control `id` in pixels of the dialog's client area; from then on it is placed
// in pixels.
void placeDialogControl(Dialog& dialog, int id, int x, int y, int width, int height);
// Where control `id` lies in the dialog's client area, in pixels (its placement, or its
// template's dialog units); all 0 for an unknown control.
ScreenRect controlRect(Dialog& dialog, int id);

// Ends a modal dialog with `result` once the current message is handled.
void endDialog(Dialog& dialog, int result);

// Control access. An unknown control number is a fault of the program: the backend reports it
// (a test fails) and the call does nothing.
void setItemText(Dialog& dialog, int id, const std::string& text);
std::string getItemText(Dialog& dialog, int id);
// The text as a number (optional sign, then digits, leading blanks skipped); `ok` false and 0
// when it holds no number.
void setItemInt(Dialog& dialog, int id, long value);
long getItemInt(Dialog& dialog, int id, bool* ok = nullptr);
// The text as an unsigned number (leading blanks, then digits): 0 when it holds none, also for
// a text that starts with a sign. A runaway number stops at 2147483647.
long getItemUnsigned(Dialog& dialog, int id);
// The text as a typed decimal (typedDecimal of platform/text.h, at most `maxLength` characters
// of it); 0 when it holds no number.
double getItemDecimal(Dialog& dialog, int id, size_t maxLength = 255, bool* ok = nullptr);
void setTextLimit(Dialog& dialog, int id, int limit);
// An edit that holds a path (the file system's bytes): it shows shownPath(path) where the
// window's texts are code page 1252, the path's own letters where the backend has them, and
// getItemPath gives back the path the field now stands for: the original bytes where the user
// left the shown text as it was, what was typed where not (pathFromShown), the typed letters
// themselves from a backend that has them.
void setItemPath(Dialog& dialog, int id, const std::string& path);
// A text composed in UTF-8 (the setup program's, with the paths it names): the control holds its
// code page form and shows its own letters where the backend has them.
void setItemTextUtf8(Dialog& dialog, int id, const std::string& text);
std::string getItemPath(Dialog& dialog, int id);
// Selects the whole text of edit `id`: what the user types replaces the proposal.
void selectItemText(Dialog& dialog, int id);

void checkItem(Dialog& dialog, int id, int state);
int isItemChecked(Dialog& dialog, int id);
// Checks `id` and clears the other buttons first..last.
void checkRadioButton(Dialog& dialog, int first, int last, int id);

void enableItem(Dialog& dialog, int id, bool enabled);
bool isItemEnabled(Dialog& dialog, int id);
void showItem(Dialog& dialog, int id, bool visible);
void setItemFocus(Dialog& dialog, int id);
void setDialogTitle(Dialog& dialog, const std::string& title);
// The tip shown while the pointer rests on control `id` (a picture button's words).
void setItemTip(Dialog& dialog, int id, const std::string& tip);
// Repaints the dialog (paint message) or one owner-draw control.
void repaintDialog(Dialog& dialog);
void repaintItem(Dialog& dialog, int id);

// List and combo boxes. Indices are 0-based.
int addListItem(Dialog& dialog, int id, const std::string& text); // index of the new item
void insertListItem(Dialog& dialog, int id, int index, const std::string& text);
void deleteListItem(Dialog& dialog, int id, int index);
void clearListItems(Dialog& dialog, int id);
int listItemCount(Dialog& dialog, int id);
std::string listItemText(Dialog& dialog, int id, int index);
int listSelection(Dialog& dialog, int id); // -1 none
void setListSelection(Dialog& dialog, int id, int index);
int findListItem(Dialog& dialog, int id, const std::string& prefix); // -1 none

// A private message to the dialog's own procedure, handled after the current message.
void postDialogMessage(Dialog& dialog, int message, long param = 0);

// Position and size in screen pixels, and the main window's client area in screen pixels
// (what centreDialog centres on).
void moveDialog(Dialog& dialog, int x, int y);
ScreenRect mainClientRect();
// Centres the dialog over the main window's client area, `offset` pixels lower.
void centreOverMainWindow(Dialog& dialog, int offset);

// Pixels of dialog units for the template's font, as dialog base units scale them.
int dialogUnitsToPixelsX(const DialogTemplate& tmpl, int units);
int dialogUnitsToPixelsY(const DialogTemplate& tmpl, int units);

// --- for backends ---
// Builds the dialog's controls from its template (before the init message).
void buildDialog(Dialog& dialog, const DialogTemplate& tmpl, DialogProcedure procedure);
// Hands a message to the procedure, then every private message it posted.
void deliverDialogMessage(Dialog& dialog, const DialogMessage& message);
// After a backend delivered what the user did to a modeless dialog: destroys it when its
// procedure ended it. The dialog must not be used afterwards when this returns true.
bool finishModelessDialog(Dialog& dialog);
// What a user's click does to a button before its command: check boxes toggle, radio buttons
// check themselves and clear their group.
void applyClick(Dialog& dialog, DialogControl& control);
