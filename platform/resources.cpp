/*
 * Turns a script of string tables, menus, dialogs and bitmaps into a ResourceModule, and keeps one
 * such module as the current language. Characters pass through Lexer as tokens to Parser, which
 * looks at one token at a time and adds what it reads to the module. Errors are collected in the
 * module's problems, and parsing resumes at a later statement. The language module is loaded on
 * first use: setLanguageModulePath records the path, and languageModule reads the file when it is
 * asked for.
 */
#include "platform/resources.h"

#include "platform/text.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Returns the first control with this id, or null. The parser keeps controls whose id repeats, so
// a later one of the same id is not reachable here.
const ControlTemplate* DialogTemplate::control(int id) const {
    for (const auto& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

// Like the three lookups below, returns a pointer into the module, or null when there is no such
// entry. For the language module it must not be kept across a change of path or a reload, which
// destroy the module.
const std::string* ResourceModule::text(int number) const {
    auto it = texts.find(number);
    return it == texts.end() ? nullptr : &it->second;
}
const Menu* ResourceModule::menu(const std::string& name) const {
    auto it = menus.find(name);
    return it == menus.end() ? nullptr : &it->second;
}
const DialogTemplate* ResourceModule::dialog(const std::string& name) const {
    auto it = dialogs.find(name);
    return it == dialogs.end() ? nullptr : &it->second;
}
const Bitmap* ResourceModule::bitmap(const std::string& name) const {
    auto it = bitmaps.find(name);
    return it == bitmaps.end() ? nullptr : &it->second;
}

namespace {

// Checked before a bitmap reserves its pixels, which bounds them at 4096 * 4096 = 16777216.
constexpr int maxBitmapSide = 4096;
// A menu's own list is depth 0, so popups may nest eight deep and the ninth is refused. This
// bounds the recursion of menuItems.
constexpr int maxMenuDepth = 8;

enum class Tok { end, word, number, string, colour };

struct Token {
    Tok kind = Tok::end;
    std::string text; // word, or string content (still UTF-8)
    // The value of a number or colour; -1 marks a colour without exactly six digits.
    long long number = 0;
    int line = 0;
    // True for the first token of a line; resync needs it to find the next statement.
    bool lineStart = false;
};

// Cuts the script into tokens on demand, and gives an end token for every call past the end. It
// holds only a view, so the source text must outlive it.
class Lexer {
  public:
    explicit Lexer(std::string_view s) : src(s) {}

    Token next() {
        bool fresh = skipSpace();
        Token t;
        t.line = line;
        t.lineStart = fresh;
        if (pos >= src.size()) return t;
        char c = src[pos];
        if (c == '"') {
            t.kind = Tok::string;
            ++pos;
            // A string stops at the line end, so a missing quote costs no more than the rest of
            // its line, and skipSpace still counts the newline. A backslash right before the
            // newline is kept as a plain character.
            while (pos < src.size() && src[pos] != '"' && src[pos] != '\n') {
                char d = src[pos++];
                if (d == '\\' && pos < src.size() && src[pos] != '\n') {
                    char e = src[pos++];
                    switch (e) {
                    case 't':
                        t.text += '\t';
                        break;
                    case 'n':
                        t.text += '\n';
                        break;
                    default:
                        t.text += e;
                        break; // \" and \\ stand for themselves
                    }
                } else {
                    t.text += d;
                }
            }
            if (pos < src.size() && src[pos] == '"')
                ++pos;
            else
                unterminated = true;
            return t;
        }
        if (c == '#') {
            t.kind = Tok::colour;
            ++pos;
            size_t start = pos;
            while (pos < src.size() && isxdigit(static_cast<unsigned char>(src[pos])))
                ++pos;
            t.text = std::string(src.substr(start, pos - start));
            // #FF8000 gives 16744448, with red in the highest of the three bytes, while #FFF gives
            // -1, which bitmap refuses.
            if (t.text.size() == 6)
                t.number = std::stoll(t.text, nullptr, 16);
            else
                t.number = -1;
            return t;
        }
        if (c == '-' || isdigit(static_cast<unsigned char>(c))) {
            bool negative = c == '-';
            if (negative) ++pos;
            t.kind = Tok::number;
            size_t start = pos;
            while (pos < src.size() && isdigit(static_cast<unsigned char>(src[pos])))
                ++pos;
            // A minus without digits becomes a word, which the parser refuses where it wants a
            // number.
            if (start == pos) {
                t.kind = Tok::word;
                t.text = "-";
                return t;
            }
            // Clamping after each digit keeps v * 10 from overflowing, however long the run of
            // digits. The clamped value is still above the million that Parser::number accepts, so
            // it is reported as out of range.
            long long v = 0;
            for (size_t i = start; i < pos; ++i) {
                v = v * 10 + (src[i] - '0');
                if (v > 1000000000) v = 1000000000; // keeps any number inside an int
            }
            t.number = negative ? -v : v;
            return t;
        }
        t.kind = Tok::word;
        size_t start = pos;
        // A word ends only at white space, a quote or a comma, so a // glued to it belongs to the
        // word: END//x is not END.
        while (pos < src.size() && !isspace(static_cast<unsigned char>(src[pos])) && src[pos] != '"' &&
               src[pos] != ',')
            ++pos;
        if (pos == start) ++pos;
        t.text = std::string(src.substr(start, pos - start));
        return t;
    }

    // Set by a string without its closing quote; Parser::text clears it after noting the problem.
    bool unterminated = false;

  private:
    // Skips blanks, commas and comments; true when a new line began.
    bool skipSpace() {
        // The start of the source counts as a new line, so a statement there has lineStart set
        // too.
        bool fresh = pos == 0;
        while (pos < src.size()) {
            char c = src[pos];
            if (c == '\n') {
                ++line;
                fresh = true;
                ++pos;
            } else if (isspace(static_cast<unsigned char>(c)) || c == ',') {
                ++pos;
            } else if (c == '/' && pos + 1 < src.size() && src[pos + 1] == '/') {
                // Leaves the newline for the next round of the loop, which counts the line and
                // sets fresh.
                while (pos < src.size() && src[pos] != '\n')
                    ++pos;
            } else {
                break;
            }
        }
        return fresh;
    }

    // These three know ASCII only and ignore the locale, so the bytes of a longer UTF-8 character
    // are never taken for blanks or digits.
    static bool isspace(unsigned char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
    }
    static bool isdigit(unsigned char c) { return c >= '0' && c <= '9'; }
    static bool isxdigit(unsigned char c) {
        return isdigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    std::string_view src;
    size_t pos = 0;
    int line = 1;
};

// A recursive descent parser. Each reading method starts with cur on its first token and, on
// success, leaves cur on the token after its last. False means that the problem is already
// recorded, so callers just pass it up to run.
class Parser {
  public:
    explicit Parser(std::string_view s, ResourceModule& m) : lex(s), module(m) {
        // The byte order mark of an editor is no part of the script.
        if (s.substr(0, 3) == "\xEF\xBB\xBF") lex = Lexer(s.substr(3));
        // Must follow the removal of the byte order mark, which would otherwise stick to the first
        // word and hide its keyword.
        advance();
    }

    void run() {
        while (cur.kind != Tok::end) {
            bool ok = true;
            if (isWord("STRINGTABLE"))
                ok = stringTable();
            else if (isWord("MENU"))
                ok = menu();
            else if (isWord("DIALOG"))
                ok = dialog();
            else if (isWord("BITMAP"))
                ok = bitmap();
            else
                ok = fail("a STRINGTABLE, MENU, DIALOG or BITMAP was expected");
            if (!ok) resync();
        }
    }

  private:
    void advance() { cur = lex.next(); }
    bool isWord(const char* w) const { return cur.kind == Tok::word && cur.text == w; }

    // For errors that end the statement: records the problem at the current token and returns
    // false for the caller to hand on. note, below, is for problems that parsing can continue
    // after, and takes the line because cur may have moved on.
    bool fail(const std::string& what) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "line %d: ", cur.line);
        module.problems.push_back(buf + what);
        return false;
    }
    void note(int line, const std::string& what) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "line %d: ", line);
        module.problems.push_back(buf + what);
    }

    // After an error: on to the next statement that begins a line.
    void resync() {
        advance();
        while (cur.kind != Tok::end) {
            // BITMAP also occurs inside a menu, after a popup's text; asking for the start of a
            // line keeps such a word from passing for a statement.
            if (cur.lineStart &&
                (isWord("STRINGTABLE") || isWord("MENU") || isWord("DIALOG") || isWord("BITMAP")))
                return;
            advance();
        }
    }

    bool expectWord(const char* w) {
        if (!isWord(w)) return fail(std::string("'") + w + "' was expected");
        advance();
        return true;
    }
    bool number(int& out) {
        if (cur.kind != Tok::number) return fail("a number was expected");
        if (cur.number > 1000000 || cur.number < -1000000) return fail("a number out of range");
        out = static_cast<int>(cur.number);
        advance();
        return true;
    }
    // A name may be bare or quoted, and needs quotes to hold blanks or commas. It stays in UTF-8,
    // whereas text converts.
    bool name(std::string& out) {
        if (cur.kind == Tok::string)
            out = cur.text;
        else if (cur.kind == Tok::word)
            out = cur.text;
        else
            return fail("a name was expected");
        advance();
        return true;
    }
    // A quoted text in code page 1252.
    bool text(std::string& out, size_t limit = 0) {
        if (cur.kind != Tok::string) return fail("a quoted text was expected");
        bool lossy = false;
        out = cp1252FromUtf8(cur.text, &lossy);
        // Looked at before advance, which could set the flag again for the next string.
        if (lex.unterminated) {
            lex.unterminated = false;
            note(cur.line, "a text lacks its closing quote");
        }
        if (lossy) note(cur.line, "a character outside code page 1252");
        // Measured after the conversion, when each character is one byte, so the limit counts
        // characters. A limit of 0 means none.
        if (limit && out.size() > limit) {
            note(cur.line, "a text longer than " + std::to_string(limit) + " characters was cut");
            out.resize(limit);
        }
        advance();
        return true;
    }

    bool stringTable() {
        advance();
        if (!expectWord("BEGIN")) return false;
        while (!isWord("END")) {
            if (cur.kind == Tok::end) return fail("the string table has no END");
            int line = cur.line;
            int n;
            std::string s;
            if (!number(n) || !text(s, maxTextLength)) return false;
            // The entry is already read, so the table simply goes on: 70000 is noted and skipped
            // here, whereas 2000000 fails in number and ends the whole table.
            if (n < 0 || n > 65535) {
                note(line, "text number " + std::to_string(n) + " is out of range");
                continue;
            }
            // Entries go straight into the module, so those before an error survive it. For a
            // repeated number the first text stays.
            if (!module.texts.emplace(n, std::move(s)).second)
                note(line, "text " + std::to_string(n) + " is defined twice");
        }
        advance();
        return true;
    }

    // Reads one list from BEGIN to END, calling itself for the list of each POPUP.
    bool menuItems(std::vector<MenuItem>& items, int depth) {
        if (depth > maxMenuDepth) return fail("menus nest too deeply");
        if (!expectWord("BEGIN")) return false;
        while (!isWord("END")) {
            if (cur.kind == Tok::end) return fail("a menu has no END");
            MenuItem item;
            if (isWord("POPUP")) {
                advance();
                item.isPopup = true;
                if (!text(item.text)) return false;
                if (isWord("BITMAP")) {
                    advance();
                    if (!name(item.bitmap)) return false;
                }
                if (!menuItems(item.popup, depth + 1)) return false;
            } else if (isWord("MENUITEM")) {
                advance();
                if (isWord("SEPARATOR")) {
                    advance();
                    item.separator = true;
                } else {
                    if (!text(item.text) || !number(item.command)) return false;
                    for (;;) {
                        if (isWord("CHECKED"))
                            item.checked = true;
                        else if (isWord("GRAYED") || isWord("GREYED"))
                            item.greyed = true;
                        else
                            break;
                        advance();
                    }
                }
            } else {
                return fail("POPUP or MENUITEM was expected");
            }
            items.push_back(std::move(item));
        }
        advance();
        return true;
    }

    bool menu() {
        advance();
        int line = cur.line;
        std::string n;
        // Built aside and stored only when complete, so an error inside leaves no partial menu in
        // the module.
        Menu m;
        if (!name(n) || !menuItems(m.items, 0)) return false;
        if (!module.menus.emplace(n, std::move(m)).second) note(line, "menu " + n + " is defined twice");
        return true;
    }

    // Reads a keyword, a text for the kinds that have one, then id, x, y, width, height and
    // options. LTEXT "Name" 5, 10, 12, 40, 8 is control 5 at 10, 12, being 40 wide and 8 high.
    bool control(DialogTemplate& d) {
        ControlTemplate c;
        std::string kw = cur.kind == Tok::word ? cur.text : "";
        bool hasText = true;
        if (kw == "LTEXT")
            c.kind = ControlKind::staticText;
        else if (kw == "CTEXT")
            c.kind = ControlKind::staticText, c.align = TextAlign::centre;
        else if (kw == "RTEXT")
            c.kind = ControlKind::staticText, c.align = TextAlign::right;
        else if (kw == "EDITTEXT")
            c.kind = ControlKind::edit, hasText = false;
        else if (kw == "CHECKBOX")
            c.kind = ControlKind::checkBox;
        else if (kw == "RADIOBUTTON")
            c.kind = ControlKind::radioButton;
        else if (kw == "GROUPBOX")
            c.kind = ControlKind::groupBox;
        else if (kw == "PUSHBUTTON")
            c.kind = ControlKind::pushButton;
        else if (kw == "DEFPUSHBUTTON")
            c.kind = ControlKind::defPushButton;
        else if (kw == "LISTBOX")
            c.kind = ControlKind::listBox, hasText = false;
        else if (kw == "COMBOBOX")
            c.kind = ControlKind::comboList, hasText = false;
        else if (kw == "OWNERDRAW")
            c.kind = ControlKind::ownerDraw;
        else
            return fail("a control was expected");
        int line = cur.line;
        advance();
        if (hasText && !text(c.text)) return false;
        if (!number(c.id) || !number(c.x) || !number(c.y) || !number(c.width) || !number(c.height))
            return false;
        // Options may come in any order. A word that is none of them ends the loop, and unless it
        // is END the next call of control has to accept it as a keyword.
        for (;;) {
            if (isWord("LIMIT")) {
                advance();
                if (!number(c.limit)) return false;
                // A negative limit counts as 0. The continue then skips the shared advance below,
                // because number has already moved past the value.
                if (c.limit < 0) c.limit = 0;
                continue;
            }
            if (isWord("GROUP"))
                c.groupStart = true;
            else if (isWord("DISABLED"))
                c.disabled = true;
            else if (isWord("HIDDEN"))
                c.hidden = true;
            else if (isWord("SORT"))
                c.sorted = true;
            else if (isWord("DROPLIST") && c.kind == ControlKind::comboList)
                c.kind = ControlKind::comboList;
            else if (isWord("EDITABLE") && c.kind == ControlKind::comboList)
                c.kind = ControlKind::comboEdit;
            else
                break;
            advance();
        }
        // Any number of controls may share -1; another repeated id is noted, but the control is
        // still added. The test comes before push_back, or the control would find itself.
        if (c.id != -1 && d.control(c.id))
            note(line, "control " + std::to_string(c.id) + " appears twice in " + d.name);
        d.controls.push_back(std::move(c));
        return true;
    }

    bool dialog() {
        advance();
        int line = cur.line;
        DialogTemplate d;
        if (!name(d.name) || !number(d.x) || !number(d.y) || !number(d.width) || !number(d.height))
            return false;
        // CAPTION and FONT are optional and come in either order; if one is repeated, the last
        // counts.
        for (;;) {
            if (isWord("CAPTION")) {
                advance();
                if (!text(d.caption, 0)) return false;
            } else if (isWord("FONT")) {
                advance();
                if (!number(d.fontSize) || !text(d.fontFace)) return false;
            } else {
                break;
            }
        }
        if (!expectWord("BEGIN")) return false;
        while (!isWord("END")) {
            if (cur.kind == Tok::end) return fail("dialog " + d.name + " has no END");
            if (!control(d)) return false;
        }
        advance();
        // A copy, because d is moved from in the next statement and the note still needs the name.
        std::string n = d.name;
        if (!module.dialogs.emplace(n, std::move(d)).second) note(line, "dialog " + n + " is defined twice");
        return true;
    }

    bool bitmap() {
        advance();
        int line = cur.line;
        std::string n;
        Bitmap b;
        if (!name(n) || !number(b.width) || !number(b.height)) return false;
        if (b.width < 1 || b.height < 1 || b.width > maxBitmapSide || b.height > maxBitmapSide)
            return fail("bitmap " + n + " has an impossible size");
        Colour palette[256];
        // Marks which of the 256 byte values have a palette entry; a pixel's key is checked here
        // before its colour is read.
        bool known[256] = {};
        while (isWord("COLOUR")) {
            advance();
            // Rows are measured in bytes, one per pixel, so a key must be one byte: a character
            // beyond ASCII takes more in UTF-8 and is refused.
            if (cur.kind != Tok::string || cur.text.size() != 1)
                return fail("a one-character key was expected");
            auto key = static_cast<unsigned char>(cur.text[0]);
            advance();
            if (cur.kind != Tok::colour || cur.number < 0) return fail("a colour #RRGGBB was expected");
            palette[key] = static_cast<Colour>(cur.number);
            known[key] = true;
            advance();
        }
        if (!expectWord("BEGIN")) return false;
        b.pixels.reserve(static_cast<size_t>(b.width) * b.height);
        int rows = 0;
        while (!isWord("END")) {
            if (cur.kind != Tok::string) return fail("bitmap " + n + ": a row in quotes or END was expected");
            if (rows >= b.height) return fail("bitmap " + n + " has too many rows");
            if (static_cast<int>(cur.text.size()) != b.width)
                return fail("bitmap " + n + ": a row of the wrong width");
            for (unsigned char k : cur.text) {
                if (!known[k]) return fail("bitmap " + n + ": a pixel of no colour");
                // Pixels are stored row after row in script order: with width 16, column 3 of row
                // 2, both counted from 0, is element 2 * 16 + 3 = 35.
                b.pixels.push_back(palette[k]);
            }
            ++rows;
            advance();
        }
        advance();
        if (rows != b.height) {
            note(line, "bitmap " + n + " has too few rows");
            // The bitmap is dropped, yet this returns true: END is already consumed, so run can go
            // on without a resync.
            return true;
        }
        if (!module.bitmaps.emplace(n, std::move(b)).second) note(line, "bitmap " + n + " is defined twice");
        return true;
    }

    Lexer lex;
    ResourceModule& module;
    Token cur;
};

std::string activePath;
// Null means that the module is to be loaded from activePath at the next languageModule call.
std::unique_ptr<ResourceModule> active;

} // namespace

// Always returns a module: whatever could be read, with the errors listed in its problems.
ResourceModule parseResourceModule(std::string_view source) {
    ResourceModule m;
    Parser(source, m).run();
    return m;
}

bool loadResourceModule(const std::string& path, ResourceModule& out) {
    out = ResourceModule();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    // Errors in the script do not make the result false; callers find them in out.problems. False
    // means the file could not be read, and out is then empty.
    out = parseResourceModule(s.str());
    return true;
}

void setLanguageModulePath(const std::string& path) {
    // Setting the same path again keeps the loaded module and the pointers into it.
    if (path == activePath && active) return;
    activePath = path;
    active.reset();
}

const std::string& languageModulePath() {
    return activePath;
}

const ResourceModule& languageModule() {
    if (!active) {
        // Created before the load, so a file that cannot be read leaves an empty module in use
        // instead of being tried again at every call.
        active = std::make_unique<ResourceModule>();
        if (!activePath.empty()) loadResourceModule(activePath, *active);
    }
    return *active;
}

// Makes the next languageModule call read the file again, which setting an unchanged path does not
// do once a module is loaded.
void reloadLanguageModule() {
    active.reset();
}

// Returns a copy, which stays valid after a reload. An unknown number gives an empty string, just
// as an empty text does.
std::string moduleText(int number) {
    const std::string* s = languageModule().text(number);
    return s ? *s : std::string();
}
