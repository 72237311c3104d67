/*
 * Holds dialogs and their controls as plain data and tells the backend about changes so that it
 * can show them. A template is built into a Dialog, the backend runs it, and messages reach its
 * procedure through deliverDialogMessage, which then empties the queue of posted messages. Modal
 * dialogs live on the stack of runDialogTemplate; modeless ones live on the heap and are owned by
 * the list `modeless`. A modeless dialog must not be deleted while its procedure runs, so closing
 * it then only marks it ended and finishModelessDialog removes it afterwards.
 */
#include "platform/backend.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>

// The pointer goes into the controls vector, so it is valid only until a control is added or the
// dialog is rebuilt. Of several controls with the same id the first is found.
DialogControl* Dialog::find(int id) {
    for (auto& c : controls)
        if (c.tmpl.id == id) return &c;
    return nullptr;
}

namespace {
// Looks a control up for the item functions and reports a missing one to the backend with the
// caller's name in `what`. Id -1 marks controls that cannot be addressed, so it counts as missing
// even if the template has such controls.
DialogControl* control(Dialog& d, int id, const char* what) {
    DialogControl* c = id == -1 ? nullptr : d.find(id);
    if (!c) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s: dialog %s has no control %d", what, d.tmpl.name.c_str(), id);
        platformBackend().dialogFault(d, buf);
    }
    return c;
}

bool isList(const DialogControl& c) {
    return c.tmpl.kind == ControlKind::listBox || c.tmpl.kind == ControlKind::comboList ||
           c.tmpl.kind == ControlKind::comboEdit;
}

// Returns null both for a missing control and for one that is no list, after reporting the fault,
// so callers need a single test.
DialogControl* listControl(Dialog& d, int id, const char* what) {
    DialogControl* c = control(d, id, what);
    if (c && !isList(*c)) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s: control %d of dialog %s is no list", what, id,
                      d.tmpl.name.c_str());
        platformBackend().dialogFault(d, buf);
        return nullptr;
    }
    return c;
}

void changed(Dialog& d, int id) {
    platformBackend().dialogChanged(d, id);
}

// The open modeless dialogs, in order of opening. Being in this list is what makes a dialog count
// as open: messages to others are dropped, and closing others does nothing.
std::vector<Dialog*> modeless;
} // namespace

void buildDialog(Dialog& d, const DialogTemplate& tmpl, DialogProcedure procedure) {
    d.tmpl = tmpl;
    d.procedure = procedure;
    d.title = tmpl.caption;
    d.controls.clear();
    for (const auto& t : tmpl.controls) {
        DialogControl c;
        c.tmpl = t;
        // Edit fields and lists start empty; whatever text the template gives them is not shown.
        if (t.kind != ControlKind::edit && t.kind != ControlKind::listBox &&
            t.kind != ControlKind::comboList && t.kind != ControlKind::comboEdit)
            c.text = t.text;
        c.enabled = !t.disabled;
        c.visible = !t.hidden;
        c.limit = t.limit;
        d.controls.push_back(std::move(c));
    }
    d.width = dialogUnitsToPixelsX(tmpl, tmpl.width);
    d.height = dialogUnitsToPixelsY(tmpl, tmpl.height);
    // The first control that takes input starts with the focus.
    d.focus = 0;
    // Static texts, group boxes, controls with id -1 and disabled or hidden ones are passed over.
    // If nothing is left the focus stays 0, meaning no control.
    for (const auto& c : d.controls) {
        ControlKind k = c.tmpl.kind;
        if (c.enabled && c.visible && c.tmpl.id != -1 && k != ControlKind::staticText &&
            k != ControlKind::groupBox) {
            d.focus = c.tmpl.id;
            break;
        }
    }
}

void deliverDialogMessage(Dialog& d, const DialogMessage& message) {
    // A count rather than a flag, because a procedure can cause another delivery to its own
    // dialog. Only when the outermost one has returned is it back to 0 and the dialog free to be
    // deleted.
    ++d.delivering;
    if (d.procedure) d.procedure(d, message);
    // Private messages arrive after the message that posted them, in order.
    while (!d.posted.empty()) {
        // Copied and removed before the call, since the procedure may post again. Such messages
        // are handled in this same loop, which ends only once the queue is empty.
        DialogMessage m = d.posted.front();
        d.posted.pop_front();
        if (d.procedure) d.procedure(d, m);
    }
    --d.delivering;
}

// Destroys a modeless dialog that has ended, once no delivery is running. After true the reference
// is dangling and the caller must not touch the dialog.
bool finishModelessDialog(Dialog& d) {
    if (!d.modeless || !d.ended || d.delivering > 0) return false;
    if (std::find(modeless.begin(), modeless.end(), &d) == modeless.end()) return false;
    closeModelessDialog(&d);
    return true;
}

// For modeless dialogs only: a modal one is not in the list, so its message would be dropped. The
// dialog may be deleted by the time this returns.
void sendDialogMessage(Dialog& d, const DialogMessage& message) {
    if (std::find(modeless.begin(), modeless.end(), &d) == modeless.end()) return;
    deliverDialogMessage(d, message);
    finishModelessDialog(d);
}

// Applies what a click does to check boxes and radio buttons; other kinds are left alone. `c` must
// be the element inside d.controls, not a copy, because its index is computed from its address.
void applyClick(Dialog& d, DialogControl& c) {
    if (c.tmpl.kind == ControlKind::checkBox) {
        // Any non-zero state is cleared by a click, not just 1.
        c.check = c.check ? 0 : 1;
        changed(d, c.tmpl.id);
    } else if (c.tmpl.kind == ControlKind::radioButton) {
        // The group runs from the last group start at or before this button to the next one.
        auto self = static_cast<size_t>(&c - d.controls.data());
        size_t first = self;
        // With buttons A, B, C, D where A and D start groups, a click on C walks back to A, and
        // the loop below stops at D. A control of another kind also bounds the group.
        while (first > 0 && !d.controls[first].tmpl.groupStart &&
               d.controls[first - 1].tmpl.kind == ControlKind::radioButton)
            --first;
        for (size_t i = first; i < d.controls.size(); ++i) {
            DialogControl& o = d.controls[i];
            if (o.tmpl.kind != ControlKind::radioButton || (i > first && o.tmpl.groupStart)) break;
            int want = i == self ? 1 : 0;
            // Only buttons whose state differs are written, which spares the backend needless
            // updates.
            if (o.check != want) {
                o.check = want;
                changed(d, o.tmpl.id);
            }
        }
    }
}

// Four horizontal units make one base width, rounded down: with a base of 7 pixels, 5 units give
// 8. The initial 8 and 16 hold if the backend leaves them unchanged.
int dialogUnitsToPixelsX(const DialogTemplate& tmpl, int units) {
    int bx = 8, by = 16;
    platformBackend().dialogBaseUnits(tmpl, bx, by);
    return units * bx / 4;
}
int dialogUnitsToPixelsY(const DialogTemplate& tmpl, int units) {
    int bx = 8, by = 16;
    platformBackend().dialogBaseUnits(tmpl, bx, by);
    return units * by / 8;
}

// Returns -1 without opening anything when the language module lacks the template; otherwise the
// result the procedure passed to endDialog.
int runDialog(Dialog* owner, DialogProcedure procedure, const char* templateName) {
    const DialogTemplate* t = languageModule().dialog(templateName ? templateName : "");
    if (!t) {
        platformBackend().templateMissing(templateName ? templateName : "");
        return -1;
    }
    // The module may be replaced while the dialog runs (a language switch): keep a copy.
    DialogTemplate copy = *t;
    return runDialogTemplate(owner, procedure, copy);
}

int runDialogTemplate(Dialog* owner, DialogProcedure procedure, const DialogTemplate& tmpl) {
    Dialog d;
    d.owner = owner;
    // Building comes first, since centring needs the dialog's width and height in pixels.
    buildDialog(d, tmpl, procedure);
    // Every modal dialog opens centred over the main window; a procedure may move it on.
    centreOverMainWindow(d, 0);
    platformBackend().runModal(d);
    return d.result;
}

// A null module means the current language module. Null is returned when the template is missing
// or the dialog ended while it was being opened.
Dialog* openModelessDialog(DialogProcedure procedure, const char* templateName, const ResourceModule* module) {
    const std::string name = templateName ? templateName : "";
    const DialogTemplate* t = (module ? *module : languageModule()).dialog(name);
    if (!t) {
        platformBackend().templateMissing(name);
        return nullptr;
    }
    return openModelessDialogTemplate(procedure, *t);
}

Dialog* openModelessDialogTemplate(DialogProcedure procedure, const DialogTemplate& tmpl) {
    auto* d = new Dialog;
    d->modeless = true;
    buildDialog(*d, tmpl, procedure);
    // Registered before it is shown, because sendDialogMessage ignores dialogs that are not in the
    // list and would drop messages sent during the opening.
    modeless.push_back(d);
    platformBackend().showModeless(*d);
    // A procedure that ended its dialog at once leaves nothing open.
    if (finishModelessDialog(*d)) return nullptr;
    return d;
}

// Accepts null and pointers to dialogs already closed: the list is searched by address before the
// pointer is followed.
void closeModelessDialog(Dialog* d) {
    auto it = std::find(modeless.begin(), modeless.end(), d);
    if (it == modeless.end()) return;
    if (d->delivering > 0) {
        // Its procedure is still on the stack: the host destroys it after the message.
        endDialog(*d, 0);
        return;
    }
    // Taken off the list first, so that a further close from whenClosed or the backend finds
    // nothing and cannot delete it twice. Both still see a complete dialog, as the deletion comes
    // last.
    modeless.erase(it);
    if (d->whenClosed) d->whenClosed(*d);
    platformBackend().closeModeless(*d);
    delete d;
}

void closeAllModelessDialogs() {
    // One whose procedure is on the stack is only ended; its host destroys it after the message.
    for (Dialog* d : std::vector<Dialog*>(modeless))
        closeModelessDialog(d);
}

// Returns a copy of the list, so the caller can close dialogs while going through it; the pointers
// in it do not keep the dialogs alive.
std::vector<Dialog*> modelessDialogs() {
    return modeless;
}

Dialog* findModelessDialog(const std::string& templateName) {
    for (Dialog* d : modeless)
        if (d->tmpl.name == templateName) return d;
    return nullptr;
}

// Only marks the dialog; the procedure goes on to its own return. A second call replaces the
// result.
void endDialog(Dialog& d, int result) {
    d.ended = true;
    d.result = result;
}

void setItemText(Dialog& d, int id, const std::string& text) {
    if (DialogControl* c = control(d, id, "setItemText")) {
        c->text = text;
        // The UTF-8 form belonged to the previous text and would otherwise outlive it.
        c->utf8Text.clear();
        c->textSelected = false;
        if (c->tmpl.kind == ControlKind::comboList) {
            // A drop list shows only its items: the text chooses one.
            c->selection = -1;
            // Among equal items the last is chosen, as the loop runs on after a match. Without a
            // match nothing is selected.
            for (size_t i = 0; i < c->items.size(); ++i)
                if (c->items[i] == text) c->selection = static_cast<int>(i);
        }
        changed(d, id);
    }
}

// For a list box or drop list this is the selected item, or empty without a selection; an editable
// combo gives its typed text instead. A missing control also gives an empty string.
std::string getItemText(Dialog& d, int id) {
    DialogControl* c = control(d, id, "getItemText");
    if (!c) return {};
    if (c->tmpl.kind == ControlKind::comboList || c->tmpl.kind == ControlKind::listBox)
        return c->selection >= 0 && c->selection < static_cast<int>(c->items.size()) ? c->items[c->selection]
                                                                                     : "";
    return c->text;
}

// Keeps the path's own bytes beside the text shown, so that getItemPath can hand both to
// pathFromShown.
void setItemPath(Dialog& d, int id, const std::string& path) {
    if (DialogControl* c = control(d, id, "setItemPath")) {
        c->holdsPath = true;
        c->path = path;
        c->text = shownPath(path);
        c->textSelected = false;
        changed(d, id);
    }
}

// Stores the text twice: in code page 1252, which getItemText reads, and in the UTF-8 it came in.
void setItemTextUtf8(Dialog& d, int id, const std::string& text) {
    if (DialogControl* c = control(d, id, "setItemTextUtf8")) {
        c->text = cp1252FromUtf8(text);
        c->utf8Text = text;
        c->textSelected = false;
        changed(d, id);
    }
}

std::string getItemPath(Dialog& d, int id) {
    DialogControl* c = control(d, id, "getItemPath");
    if (!c) return {};
    return pathFromShown(c->text, c->holdsPath ? c->path : std::string());
}

void setItemInt(Dialog& d, int id, long value) {
    setItemText(d, id, std::to_string(value));
}

// Reads blanks, one optional sign and then digits, and ignores the rest: " -12abc" gives -12 with
// ok true. With no digit, as in "-" or "abc", it gives 0 with ok false.
long getItemInt(Dialog& d, int id, bool* ok) {
    std::string s = getItemText(d, id);
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    size_t start = i;
    long long v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i] - '0');
        // Limiting after each digit also keeps v from overflowing on long input. The sign comes
        // later, so the lowest result is -2147483647.
        if (v > 2147483647LL) v = 2147483647LL; // a runaway number stays a number
        ++i;
    }
    if (ok) *ok = i > start;
    if (i == start) return 0;
    return static_cast<long>(negative ? -v : v);
}

// No sign is accepted, so "-5" gives 0, the same as an empty field. Values stop at 2147483647.
long getItemUnsigned(Dialog& d, int id) {
    std::string s = getItemText(d, id);
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min(v * 10 + (s[i] - '0'), 2147483647LL);
    return static_cast<long>(v);
}

// The text is cut before it is parsed: with maxLength 4, "12.345" is read as "12.3".
double getItemDecimal(Dialog& d, int id, size_t maxLength, bool* ok) {
    std::string s = getItemText(d, id);
    if (s.size() > maxLength) s.resize(maxLength);
    return typedDecimal(s, ok);
}

// A negative limit is stored as 0. Text already in the control is not shortened.
void setTextLimit(Dialog& d, int id, int limit) {
    if (DialogControl* c = control(d, id, "setTextLimit")) {
        c->limit = limit < 0 ? 0 : limit;
        changed(d, id);
    }
}

// The mark lasts until one of the functions that set the text clears it.
void selectItemText(Dialog& d, int id) {
    if (DialogControl* c = control(d, id, "selectItemText")) {
        c->textSelected = true;
        changed(d, id);
    }
}

void checkItem(Dialog& d, int id, int state) {
    if (DialogControl* c = control(d, id, "checkItem")) {
        c->check = state;
        changed(d, id);
    }
}

int isItemChecked(Dialog& d, int id) {
    DialogControl* c = control(d, id, "isItemChecked");
    return c ? c->check : 0;
}

// Goes by the id range, not by the group starts applyClick uses, and skips ids the dialog lacks.
// An existing id outside the range leaves every button in the range unchecked.
void checkRadioButton(Dialog& d, int first, int last, int id) {
    for (int i = first; i <= last; ++i) {
        DialogControl* c = d.find(i);
        if (!c) continue;
        int want = i == id ? 1 : 0;
        if (c->check != want) {
            c->check = want;
            changed(d, i);
        }
    }
    // Called only for its fault report; the others have been unchecked by then.
    if (!d.find(id)) control(d, id, "checkRadioButton");
}

void enableItem(Dialog& d, int id, bool enabled) {
    if (DialogControl* c = control(d, id, "enableItem")) {
        c->enabled = enabled;
        changed(d, id);
    }
}
bool isItemEnabled(Dialog& d, int id) {
    DialogControl* c = control(d, id, "isItemEnabled");
    return c && c->enabled;
}
void showItem(Dialog& d, int id, bool visible) {
    if (DialogControl* c = control(d, id, "showItem")) {
        c->visible = visible;
        changed(d, id);
    }
}
// Does not check whether the control is enabled or visible.
void setItemFocus(Dialog& d, int id) {
    if (control(d, id, "setItemFocus")) {
        d.focus = id;
        changed(d, id);
    }
}
void setItemTip(Dialog& d, int id, const std::string& tip) {
    if (DialogControl* c = control(d, id, "setItemTip")) {
        c->tip = tip;
        changed(d, id);
    }
}
void setDialogTitle(Dialog& d, const std::string& title) {
    d.title = title;
    // Id 0 addresses the dialog itself, here its title.
    changed(d, 0);
}
void repaintDialog(Dialog& d) {
    platformBackend().dialogRepaint(d, 0);
}
void repaintItem(Dialog& d, int id) {
    if (control(d, id, "repaintItem")) platformBackend().dialogRepaint(d, id);
}

namespace {
// Where a sorted list puts a new item.
size_t sortedPosition(const DialogControl& c, const std::string& text) {
    size_t i = 0;
    while (i < c.items.size() && c.items[i] <= text)
        ++i;
    return i;
}
} // namespace

// Returns the index the item got, which in a sorted list need not be the end, or -1 on a fault.
int addListItem(Dialog& d, int id, const std::string& text) {
    DialogControl* c = listControl(d, id, "addListItem");
    if (!c) return -1;
    size_t at = c->tmpl.sorted ? sortedPosition(*c, text) : c->items.size();
    c->items.insert(c->items.begin() + static_cast<long>(at), text);
    // The selection follows its item: with item 2 selected, an insertion at 1 makes it 3. No
    // selection, -1, is below any index and stays.
    if (c->selection >= static_cast<int>(at)) ++c->selection;
    changed(d, id);
    return static_cast<int>(at);
}

// An index outside the list appends. The position is taken as given even in a sorted list, so the
// caller must keep the order there.
void insertListItem(Dialog& d, int id, int index, const std::string& text) {
    DialogControl* c = listControl(d, id, "insertListItem");
    if (!c) return;
    size_t at =
        index < 0 || index > static_cast<int>(c->items.size()) ? c->items.size() : static_cast<size_t>(index);
    c->items.insert(c->items.begin() + static_cast<long>(at), text);
    if (c->selection >= static_cast<int>(at)) ++c->selection;
    changed(d, id);
}

void deleteListItem(Dialog& d, int id, int index) {
    DialogControl* c = listControl(d, id, "deleteListItem");
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return;
    c->items.erase(c->items.begin() + index);
    // Deleting the selected item leaves nothing selected, rather than moving on to its neighbour.
    if (c->selection == index)
        c->selection = -1;
    else if (c->selection > index)
        --c->selection;
    changed(d, id);
}

void clearListItems(Dialog& d, int id) {
    if (DialogControl* c = listControl(d, id, "clearListItems")) {
        c->items.clear();
        c->selection = -1;
        changed(d, id);
    }
}

int listItemCount(Dialog& d, int id) {
    DialogControl* c = listControl(d, id, "listItemCount");
    return c ? static_cast<int>(c->items.size()) : 0;
}

// An index outside the list gives an empty string without a fault report.
std::string listItemText(Dialog& d, int id, int index) {
    DialogControl* c = listControl(d, id, "listItemText");
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
    return c->items[index];
}

int listSelection(Dialog& d, int id) {
    DialogControl* c = listControl(d, id, "listSelection");
    return c ? c->selection : -1;
}

void setListSelection(Dialog& d, int id, int index) {
    DialogControl* c = listControl(d, id, "setListSelection");
    if (!c) return;
    // Any index outside the list clears the selection, so -1 is the way to select nothing.
    c->selection = index >= 0 && index < static_cast<int>(c->items.size()) ? index : -1;
    // Combos also show the choice in their text field; a list box has none to update.
    if (c->tmpl.kind != ControlKind::listBox) c->text = c->selection >= 0 ? c->items[c->selection] : "";
    changed(d, id);
}

// Finds the first item that begins with `prefix`, case-sensitively: "Rap" finds "Rapid". An empty
// prefix finds the first item of any list that has one.
int findListItem(Dialog& d, int id, const std::string& prefix) {
    DialogControl* c = listControl(d, id, "findListItem");
    if (!c) return -1;
    for (size_t i = 0; i < c->items.size(); ++i)
        if (c->items[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    return -1;
}

// Only queues: deliverDialogMessage passes it on after the message in progress, so the procedure
// is not re-entered from here.
void postDialogMessage(Dialog& d, int message, long param) {
    DialogMessage m;
    m.event = DialogEvent::user;
    m.message = message;
    m.param = param;
    d.posted.push_back(m);
}

void moveDialog(Dialog& d, int x, int y) {
    d.x = x;
    d.y = y;
    changed(d, 0);
}

void placeDialog(Dialog& d, int x, int y, int width, int height) {
    d.x = x;
    d.y = y;
    d.width = std::max(0, width);
    d.height = std::max(0, height);
    changed(d, 0);
}

bool addDialogControl(Dialog& d, ControlKind kind, int id, const std::string& text, int x, int y, int width,
                      int height) {
    // A second control with the same id could never be reached, as find stops at the first.
    if (id == -1 || d.find(id)) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "addDialogControl: dialog %s has a control %d already",
                      d.tmpl.name.c_str(), id);
        platformBackend().dialogFault(d, buf);
        return false;
    }
    DialogControl c;
    c.tmpl.kind = kind;
    c.tmpl.id = id;
    c.tmpl.text = text;
    c.text = text;
    // Marks the position as pixels, since the template fields for dialog units stay unset.
    c.placed = true;
    c.pixelX = x;
    c.pixelY = y;
    c.pixelWidth = std::max(0, width);
    c.pixelHeight = std::max(0, height);
    // The vector may move its elements here, which invalidates DialogControl pointers obtained
    // earlier.
    d.controls.push_back(std::move(c));
    platformBackend().dialogControlAdded(d, id);
    return true;
}

// From here on the pixel rectangle replaces the one from the template.
void placeDialogControl(Dialog& d, int id, int x, int y, int width, int height) {
    if (DialogControl* c = control(d, id, "placeDialogControl")) {
        c->placed = true;
        c->pixelX = x;
        c->pixelY = y;
        c->pixelWidth = std::max(0, width);
        c->pixelHeight = std::max(0, height);
        changed(d, id);
    }
}

ScreenRect controlRect(Dialog& d, int id) {
    ScreenRect r;
    // Uses find directly, so asking for a missing control gives a default rectangle and no fault
    // report.
    const DialogControl* c = d.find(id);
    if (!c) return r;
    if (c->placed) {
        r.x = c->pixelX;
        r.y = c->pixelY;
        r.width = c->pixelWidth;
        r.height = c->pixelHeight;
    } else {
        r.x = dialogUnitsToPixelsX(d.tmpl, c->tmpl.x);
        r.y = dialogUnitsToPixelsY(d.tmpl, c->tmpl.y);
        r.width = dialogUnitsToPixelsX(d.tmpl, c->tmpl.width);
        r.height = dialogUnitsToPixelsY(d.tmpl, c->tmpl.height);
    }
    return r;
}

// The offset only shifts downwards. With a client area at x 100, 800 wide, a dialog 300 wide goes
// to x 350; one wider than the area starts left of it.
void centreOverMainWindow(Dialog& d, int offset) {
    ScreenRect client = mainClientRect();
    moveDialog(d, client.x + (client.width - d.width) / 2, client.y + (client.height - d.height) / 2 + offset);
}

ScreenRect mainClientRect() {
    WindowGeometry g = windowGeometry();
    ScreenRect r;
    r.x = g.clientX;
    r.y = g.clientY;
    r.width = g.clientWidth;
    r.height = g.clientHeight;
    return r;
}
