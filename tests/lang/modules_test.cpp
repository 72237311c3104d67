// The three language modules against each other and against the code: every text and
// template the program uses is in all three, with the same controls; texts keep their limit;
// the items of a menu or dialog have keys of their own; the sources hold only characters of
// code page 1252.
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The index into this list is the language throughout: 0 English, 1 Dutch, 2 French. The languages
// list in the last test must keep the same order.
const char* const modules[] = {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL"};

// Read in binary so that the bytes arrive as they lie on disk. A file that cannot be opened gives
// an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first call loads all three modules and later calls reuse them, so the tests share one copy
// and must not change it. The result of loading is not looked at here; ReadWithoutProblems reports
// a module without texts and each problem noted while reading. The index must be 0 to 2.
const ResourceModule& module(int i) {
    static ResourceModule loaded[3];
    static bool done = false;
    if (!done) {
        done = true;
        for (int k = 0; k < 3; ++k)
            loadResourceModule(std::string(BRAVONI_BIN_DIR) + "/" + modules[k], loaded[k]);
    }
    return loaded[i];
}

std::vector<fs::path> programSources() {
    std::vector<fs::path> out;
    for (const char* dir :
         {"tournament", "results", "pairing", "registration", "views", "shell", "cli", "platform"}) {
        fs::path d = fs::path(BRAVONI_SOURCE_DIR) / dir;
        // The recursive iterator would throw on a folder that does not exist.
        if (!fs::exists(d)) continue;
        for (const auto& e : fs::recursive_directory_iterator(d))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                out.push_back(e.path());
    }
    return out;
}

// The arguments of a call, split at the commas outside brackets and quotes.
std::vector<std::string> arguments(const std::string& text, size_t open) {
    // Scanning starts behind the bracket at open. For (60, f(a, b)) the result is "60" and " f(a,
    // b)", blanks included, since the inner comma lies at depth 1. An empty pair of brackets gives
    // one empty argument, so an empty result means that neither a comma nor the closing bracket
    // was met.
    std::vector<std::string> args;
    std::string cur;
    int depth = 0;
    bool quoted = false;
    for (size_t i = open + 1; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            cur += c;
            // The character after a backslash is taken along unseen, so an escaped quote does not
            // end the string.
            if (c == '\\' && i + 1 < text.size())
                cur += text[++i];
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            // At depth 0 this is the call's own closing bracket, and the argument collected so far
            // is the last one.
            if (depth == 0) {
                args.push_back(cur);
                return args;
            }
            --depth;
        }
        if (c == ',' && depth == 0) {
            args.push_back(cur);
            cur.clear();
            continue;
        }
        // A semicolon at depth 0 means the call was never closed. The argument in progress is
        // dropped, and those already split off are returned.
        if (c == ';' && depth == 0) break;
        cur += c;
    }
    return args;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    // For a text of blanks only, a is npos and must be caught before substr, which would throw.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Filled with emplace, which leaves an existing entry alone, so each number or template keeps the
// first place found for the failure message.
struct Uses {
    std::map<int, std::string> texts;           // number → where
    std::map<std::string, std::string> dialogs; // template → where
};

// What the code asks of the modules: literal numbers and named constants given to loadText and
// the message boxes, `text...`/`caption...` constants, and the templates named in runDialog
// and openModelessDialog.
Uses scanSources() {
    Uses u;
    // Group 1 is the constant's name and group 2 its number. Constants are gathered where they are
    // defined, because a call that passes one by name shows no number to the scan below.
    std::regex constant(R"(constexpr\s+int\s+((?:text|caption)\w*)\s*=\s*(-?\d+)\s*;)");
    std::regex number(R"(^-?\d+$)");
    // The x in the raw string's delimiter is needed because the pattern itself holds a bracket
    // followed by a quote, which would end a plain raw string.
    std::regex quotedName(R"x("([A-Za-z][A-Za-z0-9_]*)")x");
    for (const fs::path& p : programSources()) {
        std::string text = readFile(p);
        std::string where = fs::relative(p, BRAVONI_SOURCE_DIR).string();
        for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it)
            if (int n = std::stoi((*it)[2]); n >= 0) u.texts.emplace(n, where + " " + (*it)[1].str());
        // Arguments are counted from 0: messageBoxWith has its text numbers in the first and third
        // place.
        struct Call {
            const char* name;
            std::vector<int> numberArgs; // which arguments are text numbers
        } calls[] = {{"loadText(", {0}},
                     {"messageBox(", {0, 1}},
                     {"messageBoxWith(", {0, 2}},
                     {"messageBoxText(", {4, 5}},
                     {"modelMessage(", {0}}};
        for (const Call& c : calls) {
            for (size_t at = text.find(c.name); at != std::string::npos; at = text.find(c.name, at + 1)) {
                // Skips a name that is only the tail of a longer identifier. The cast matters
                // because isalnum is undefined for the negative values a plain char can have.
                if (at > 0 && (isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
                    continue;
                // Each name in the list ends in its opening bracket, so adding the name's length
                // less one gives the index of that bracket.
                auto args = arguments(text, at + std::string(c.name).size() - 1);
                for (int k : c.numberArgs) {
                    // A call or declaration may have fewer arguments than the list asks for.
                    if (k >= static_cast<int>(args.size())) continue;
                    std::string a = trim(args[k]);
                    // "180 + title": the base of a range.
                    if (size_t plus = a.find('+'); plus != std::string::npos) a = trim(a.substr(0, plus));
                    // Variables, named constants and negative numbers fall through here. Of a
                    // range only the base is noted: "180 + title" gives 180, and the test that
                    // uses the scan adds 180 to 188 itself.
                    if (std::regex_match(a, number) && std::stoi(a) >= 0)
                        u.texts.emplace(std::stoi(a), where);
                }
            }
        }
        for (const char* call : {"runDialog(", "openModelessDialog("}) {
            for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                auto args = arguments(text, at + std::string(call).size() - 1);
                // An empty result must be skipped before back(), which is undefined on an empty
                // vector.
                if (args.empty() || p.filename() == "dialogs.h" || p.filename() == "dialogs.cpp") continue;
                const std::string& last = args.back();
                // Takes each quoted name in the last argument, so a choice such as wide ? "A" :
                // "B" notes both templates.
                for (std::sregex_iterator it(last.begin(), last.end(), quotedName), end; it != end; ++it)
                    u.dialogs.emplace((*it)[1], where);
            }
        }
    }
    return u;
}

TEST(LanguageModules, ReadWithoutProblems) {
    for (int i = 0; i < 3; ++i) {
        // A module that could not be read shows up here as one without texts.
        EXPECT_FALSE(module(i).texts.empty()) << modules[i];
        for (const auto& problem : module(i).problems)
            ADD_FAILURE() << modules[i] << ": " << problem;
    }
    ResourceModule logo;
    ASSERT_TRUE(loadResourceModule(std::string(BRAVONI_BIN_DIR) + "/BRAVLGO.DLL", logo));
    EXPECT_TRUE(logo.problems.empty());
    ASSERT_NE(logo.bitmap("logo"), nullptr);
}

TEST(LanguageModules, EveryTextAndTemplateTheCodeUsesIsInAllThree) {
    Uses u = scanSources();
    // The structural texts every module has.
    for (int n : {0, 1, 2, 3, 4, 60, 61, 62, 63, 108, 110, 176, 177, 178})
        u.texts.emplace(n, "structural");
    for (int n = 180; n <= 188; ++n)
        u.texts.emplace(n, "title texts");
    for (int n = 1990; n <= 1996; ++n)
        u.texts.emplace(n, "message box buttons");
    u.dialogs.emplace("AboutBox", "shell");
    // Guards the scan itself. The three lists above add 14, 9 and 7 different numbers, 30
    // together, so this fails when the sources yielded no further text number and the checks below
    // would prove little.
    EXPECT_GT(u.texts.size(), 30u);
    for (int i = 0; i < 3; ++i) {
        for (const auto& [n, where] : u.texts)
            EXPECT_NE(module(i).text(n), nullptr)
                << modules[i] << " lacks text " << n << " (" << where << ")";
        for (const auto& [name, where] : u.dialogs)
            EXPECT_NE(module(i).dialog(name), nullptr)
                << modules[i] << " lacks template " << name << " (" << where << ")";
    }
    EXPECT_EQ(*module(0).text(4), "3.07");
}

TEST(LanguageModules, TheThreeHoldTheSameNumbersMenusAndControls) {
    const ResourceModule& en = module(0);
    for (int i = 1; i < 3; ++i) {
        const ResourceModule& other = module(i);
        // Texts are compared in both directions, so one that was added to a single language is
        // noticed whichever language it is.
        for (const auto& [n, s] : en.texts)
            EXPECT_NE(other.text(n), nullptr) << modules[i] << " lacks text " << n;
        for (const auto& [n, s] : other.texts)
            EXPECT_NE(en.text(n), nullptr) << "English lacks text " << n;
        for (const auto& [name, d] : en.dialogs) {
            const DialogTemplate* o = other.dialog(name);
            if (!o) {
                ADD_FAILURE() << modules[i] << " lacks template " << name;
                continue;
            }
            // Multisets ignore the order of the controls but count repeats: two controls with the
            // same id and kind need two in the other language. Controls with id -1 are left out,
            // so their number may differ between languages.
            std::multiset<std::pair<int, int>> a, b;
            for (const auto& c : d.controls)
                if (c.id != -1) a.emplace(c.id, static_cast<int>(c.kind));
            for (const auto& c : o->controls)
                if (c.id != -1) b.emplace(c.id, static_cast<int>(c.kind));
            EXPECT_EQ(a, b) << name << " has other controls in " << modules[i];
        }
        for (const char* menu : {"Main", "SysMenu"}) {
            std::vector<int> a, b;
            // A std::function, because the lambda calls itself by name for the popups. A popup
            // adds the commands inside it and not one of its own. The lists are vectors, so unlike
            // the controls the commands must also come in the same order.
            std::function<void(const std::vector<MenuItem>&, std::vector<int>&)> walk =
                [&](const std::vector<MenuItem>& items, std::vector<int>& out) {
                    for (const auto& it : items) {
                        if (it.isPopup)
                            walk(it.popup, out);
                        else if (!it.separator)
                            out.push_back(it.command);
                    }
                };
            // ASSERT ends the test here, since the pointer is used right after.
            ASSERT_NE(other.menu(menu), nullptr) << modules[i] << " " << menu;
            walk(en.menu(menu)->items, a);
            walk(other.menu(menu)->items, b);
            EXPECT_EQ(a, b) << menu << " differs in " << modules[i];
        }
        EXPECT_NE(other.bitmap("BitmapSys"), nullptr);
    }
}

TEST(LanguageModules, MainMenuHoldsEveryCommandOfTheWindow) {
    // The ranges include both ends and make 81 commands in all. The check goes one way: a menu
    // command missing from this set does not fail the test.
    std::set<int> commands = {31, 32};
    for (int c = 41; c <= 50; ++c)
        commands.insert(c);
    for (int c : {61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 74, 75, 76, 77, 78})
        commands.insert(c);
    for (int c = 80; c <= 94; ++c)
        commands.insert(c);
    for (int c = 110; c <= 124; ++c)
        commands.insert(c);
    for (int c = 127; c <= 136; ++c)
        commands.insert(c);
    for (int c = 141; c <= 153; ++c)
        commands.insert(c);
    for (int i = 0; i < 3; ++i) {
        Menu main = *module(i).menu("Main");
        for (int c : commands)
            EXPECT_NE(findMenuItem(main, c), nullptr) << modules[i] << " lacks command " << c;
    }
}

// A letter of a menu or control text as a key, lower case; accented capitals of code page 1252
// as well.
unsigned char keyOf(char c) {
    // As a plain char an accented letter may be negative, which would break both the comparisons
    // and tolower.
    const auto u = static_cast<unsigned char>(c);
    // In code page 1252 the accented capitals lie 0x20 below their small letters: 0xC9 becomes
    // 0xE9. 0xD7 is the multiplication sign and has no small form.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<unsigned char>(u + 0x20);
    return static_cast<unsigned char>(std::tolower(u));
}
bool usableKey(unsigned char key) {
    // Expects a key already passed through keyOf, so capitals need no range here. 0xF7 is the
    // division sign, which stands among the small accented letters.
    return std::isalnum(key) || (key >= 0xDF && key != 0xF7);
}

// The key after a single '&', 0 when the text has none.
unsigned char mnemonicOf(const std::string& text) {
    // A doubled '&' is a literal one and is stepped over as a pair: "R&&D &Open" gives 'o'.
    // Writing i + 1 on the left keeps an empty text from wrapping size() - 1 around, and an '&' at
    // the very end has no letter to offer.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return keyOf(text[i + 1]);
        ++i;
    }
    return 0;
}

// The texts of one menu or one dialog that the keyboard reaches by letter. Two of them may share
// a key only when one of the pair has no letter of its words left that nobody else there uses;
// a text without a key (menus only) likewise.
void checkKeys(const std::vector<std::string>& texts, bool everyTextNeedsAKey, const std::string& where) {
    // Holds the keys in use and the texts using them; a text without a key does not appear.
    std::map<unsigned char, std::vector<std::string>> byKey;
    for (const std::string& t : texts)
        if (const unsigned char key = mnemonicOf(t)) byKey[key].push_back(t);
    // Gives the first letter of the text that nobody in this group uses as a key, or 0. Only the
    // part before a tab counts, as no key can be chosen from what follows it; without a tab, find
    // returns npos and substr takes the whole text.
    const auto freeLetterOf = [&](const std::string& t) -> char {
        for (const char c : t.substr(0, t.find('\t')))
            if (usableKey(keyOf(c)) && !byKey.count(keyOf(c))) return c;
        return 0;
    };
    // Each further user of a key is held against the first. With "&Open" and "&Options" alone in a
    // group, both use 'o', but 'p' is free in the second, so the pair is reported. When neither
    // has a free letter, the shared key is accepted.
    for (const auto& [key, users] : byKey)
        for (size_t k = 1; k < users.size(); ++k)
            if (const char c = freeLetterOf(users[k]) ? freeLetterOf(users[k]) : freeLetterOf(users[0]))
                ADD_FAILURE() << where << ": '" << key << "' for \"" << users[0] << "\" and \"" << users[k]
                              << "\" ('" << c << "' is free)";
    // A missing key is likewise reported only while the text still has a free letter.
    if (everyTextNeedsAKey)
        for (const std::string& t : texts)
            if (!mnemonicOf(t))
                if (const char c = freeLetterOf(t))
                    ADD_FAILURE() << where << ": \"" << t << "\" could take '" << c << "'";
}

// Checks one level at a time: a key needs to be unique only among the items shown together, so an
// item and one inside its popup may share a letter.
void checkMenuKeys(const std::vector<MenuItem>& items, const std::string& where) {
    std::vector<std::string> texts;
    // An item drawn as a bitmap has no text to carry a key. If it opens a popup, the loop below
    // still goes into it.
    for (const MenuItem& item : items)
        if (!item.separator && item.bitmap.empty()) texts.push_back(item.text);
    checkKeys(texts, true, where);
    for (const MenuItem& item : items)
        if (item.isPopup)
            checkMenuKeys(item.popup, where + " > " + (item.text.empty() ? item.bitmap : item.text));
}

TEST(LanguageModules, NoTwoItemsOfAMenuOrDialogShareAKeyWhileALetterIsFree) {
    for (int i = 0; i < 3; ++i) {
        for (const auto& [name, menu] : module(i).menus)
            checkMenuKeys(menu.items, std::string(modules[i]) + " " + name);
        for (const auto& [name, d] : module(i).dialogs) {
            // Only controls that already have a key take part. Many controls can do without one,
            // so false is passed and a missing key is not reported.
            std::vector<std::string> texts;
            for (const ControlTemplate& c : d.controls)
                if (mnemonicOf(c.text)) texts.push_back(c.text);
            checkKeys(texts, false, std::string(modules[i]) + " " + name);
        }
    }
}

TEST(LanguageModules, ControlsLieInsideTheirDialog) {
    for (int i = 0; i < 3; ++i)
        for (const auto& [name, d] : module(i).dialogs)
            for (const auto& c : d.controls) {
                // A combo box's height includes its dropped list, which may reach beyond.
                bool combo = c.kind == ControlKind::comboList || c.kind == ControlKind::comboEdit;
                // At most 14 units of a combo box count. One at y 20 with height 80 fits a dialog
                // 40 high, because 20 + 14 = 34.
                int height = combo ? std::min(c.height, 14) : c.height;
                // Edges may touch: a control that ends exactly at the dialog's width or height is
                // inside.
                EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= d.width && c.y + height <= d.height)
                    << modules[i] << " " << name << " control " << c.id << " at " << c.x << "," << c.y;
            }
}

TEST(LanguageSources, OnlyCodePage1252AndTextsWithinTheirLimit) {
    fs::path lang = fs::path(BRAVONI_SOURCE_DIR) / "lang";
    // Counted so that the test cannot pass by finding no sources at all.
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(lang)) {
        if (!e.is_regular_file() || e.path().extension() != ".rc") continue;
        ++files;
        std::string text = readFile(e.path());
        bool lossy = false;
        // The converted text is not needed; the call is made for the flag it sets when a character
        // has no place in code page 1252.
        cp1252FromUtf8(text, &lossy);
        EXPECT_FALSE(lossy) << e.path() << " holds a character outside code page 1252";
        ResourceModule piece = parseResourceModule(text);
        // Only the length problems are picked out, by the wording of the message, so that wording
        // and this search must change together. Other problems from a piece read alone are not
        // reported here.
        for (const auto& p : piece.problems)
            if (p.find("longer than") != std::string::npos) ADD_FAILURE() << e.path() << ": " << p;
    }
    EXPECT_GE(files, 4);
}

TEST(LanguageSources, EveryPieceReachesItsModuleUnchanged) {
    // The build joins each language's pieces into its module: a text of a piece, and every
    // control text of its templates, must arrive as written (a ';' once went missing there).
    const char* languages[] = {"english", "dutch", "french"};
    // The same index picks the source folder and the built module.
    for (int i = 0; i < 3; ++i) {
        fs::path dir = fs::path(BRAVONI_SOURCE_DIR) / "lang" / languages[i];
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().extension() != ".rc") continue;
            ResourceModule piece = parseResourceModule(readFile(e.path()));
            for (const auto& [n, text] : piece.texts) {
                const std::string* built = module(i).text(n);
                // ASSERT, since the next line reads through the pointer.
                ASSERT_NE(built, nullptr) << e.path() << " " << n;
                EXPECT_EQ(*built, text) << e.path() << " text " << n;
            }
            for (const auto& [name, d] : piece.dialogs) {
                const DialogTemplate* built = module(i).dialog(name);
                ASSERT_NE(built, nullptr) << e.path() << " " << name;
                // The sizes must agree before the loop, which uses one index for both lists. It
                // compares by position, so a control that changed places would show as a differing
                // text.
                ASSERT_EQ(built->controls.size(), d.controls.size()) << e.path() << " " << name;
                for (size_t c = 0; c < d.controls.size(); ++c)
                    EXPECT_EQ(built->controls[c].text, d.controls[c].text) << e.path() << " " << name;
            }
        }
    }
}

} // namespace
