/*
 * Checks that resource scripts are parsed into texts, menus, dialogs and bitmaps, and that the
 * conversions around them keep their values. One well-formed script is read back piece by piece; a
 * table of damaged ones must each leave an entry in problems while the text before the damage
 * survives. The remaining tests take code page 1252 and font descriptions there and back, and
 * stretch a small bitmap. The test of the missing module also changes the path that moduleText and
 * languageModule work from.
 */
#include "platform/canvas.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/window.h"

#include <gtest/gtest.h>

namespace {

// The script deliberately mixes spellings that must all be accepted: numbers with and without
// commas, names with and without quotes, and a whole popup on one line.
TEST(ResourceScript, ReadsEveryKindOfResource) {
    ResourceModule m = parseResourceModule(R"(
// comment
STRINGTABLE
BEGIN
    0 "Fout"          // a comment after a text
    61 "1-½ff"
    7, "say \"yes\"\t\\"
END
MENU Main
BEGIN
    POPUP "&Lists"
    BEGIN
        MENUITEM "&Players\tF7" 110 CHECKED
        MENUITEM SEPARATOR
        POPUP "Sub" BEGIN MENUITEM "Deep" 151 GRAYED END
    END
END
DIALOG "SETTINGS" 1 2 200 100
CAPTION "Événement"
FONT 8 "Helv"
BEGIN
    EDITTEXT 251, 60, 10, 120, 12, LIMIT 40
    RADIOBUTTON "&Swiss" 601 10 45 80 10 GROUP
    COMBOBOX 227 10 60 80 50 EDITABLE SORT
    RTEXT "x" -1 0 0 10 10 HIDDEN DISABLED
END
BITMAP tiny 2 2
COLOUR "." #FFFFFF
COLOUR "#" #102030
BEGIN
    ".#"
    "#."
END
)");
    // The streamed part is evaluated only when the check fails, and then problems has a first
    // entry, so the index is in range.
    EXPECT_TRUE(m.problems.empty()) << m.problems[0];
    EXPECT_EQ(*m.text(0), "Fout");
    // Split in two because a hex escape takes every hex digit that follows: written together, the
    // letters ff would become part of it.
    EXPECT_EQ(*m.text(61), "1-\xBD"
                           "ff");
    EXPECT_EQ(*m.text(7), "say \"yes\"\t\\");
    const Menu* menu = m.menu("Main");
    ASSERT_NE(menu, nullptr);
    // findMenuItem hands out pointers that allow changes, so it needs a menu that is not const.
    // The pointers lead into this copy and are valid only as long as it lives.
    Menu copy = *menu;
    MenuItem* players = findMenuItem(copy, 110);
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->text, "&Players\tF7");
    EXPECT_TRUE(players->checked);
    ASSERT_NE(findMenuItem(copy, 151), nullptr);
    // 151 sits two popups deep, so the search has to descend through nested menus.
    EXPECT_TRUE(findMenuItem(copy, 151)->greyed);
    const DialogTemplate* d = m.dialog("SETTINGS");
    ASSERT_NE(d, nullptr);
    // The script is UTF-8 but the parsed texts are in code page 1252, one byte for each accented
    // letter.
    EXPECT_EQ(d->caption, "\xC9v\xE9nement");
    EXPECT_EQ(d->height, 100);
    ASSERT_EQ(d->controls.size(), 4u);
    EXPECT_EQ(d->control(251)->limit, 40);
    EXPECT_TRUE(d->control(601)->groupStart);
    EXPECT_EQ(d->control(227)->kind, ControlKind::comboEdit);
    EXPECT_TRUE(d->control(227)->sorted);
    // Reached by position because its id is -1, which marks a control nobody addresses.
    EXPECT_TRUE(d->controls[3].hidden && d->controls[3].disabled);
    EXPECT_EQ(d->controls[3].align, TextAlign::right);
    const Bitmap* b = m.bitmap("tiny");
    ASSERT_NE(b, nullptr);
    // The column comes first: at(1, 0) is the second character of the top row ".#", hence the
    // colour given for "#".
    EXPECT_EQ(b->at(1, 0), 0x102030u);
    EXPECT_EQ(b->at(0, 0), 0xFFFFFFu);
}

// Damaged scripts are read as far as they go; nothing of them crashes or is trusted.
TEST(ResourceScript, DamagedScriptsAreReportedAndTheRestIsKept) {
    struct Case {
        const char* what;
        // Held as a C string, so the zero byte in the last case marks its end and does not reach
        // the parser.
        const char* source;
        bool keepsText1; // the text before the damage survives
    } cases[] = {
        {"unknown statement", "STRINGTABLE BEGIN 1 \"a\" END\nGARBAGE 12\n", true},
        {"unterminated text", "STRINGTABLE BEGIN 1 \"a\" END\nSTRINGTABLE BEGIN 2 \"b\n END\n", true},
        {"no END", "STRINGTABLE BEGIN 1 \"a\" 2 \"b\"", true},
        {"text without number", "STRINGTABLE BEGIN 1 \"a\" \"b\" END", true},
        {"number out of range", "STRINGTABLE BEGIN 1 \"a\" 70000 \"b\" END", true},
        {"twice", "STRINGTABLE BEGIN 1 \"a\" 1 \"b\" END", true},
        {"too long",
         "STRINGTABLE BEGIN 1 \"a\" 2 "
         "\"12345678901234567890123456789012345678901234567890123456789012345678901234567890\" END",
         true},
        {"outside code page", "STRINGTABLE BEGIN 1 \"a\" 2 \"\xE2\x88\x9E\" END", true},
        {"malformed UTF-8", "STRINGTABLE BEGIN 1 \"a\" 2 \"\xC3\" END", true},
        {"bitmap too big", "STRINGTABLE BEGIN 1 \"a\" END\nBITMAP b 100000 2 BEGIN END", true},
        {"bitmap short row",
         "STRINGTABLE BEGIN 1 \"a\" END\nBITMAP b 2 1 COLOUR \".\" #000000 BEGIN \".\" END", true},
        {"bitmap unknown colour", "STRINGTABLE BEGIN 1 \"a\" END\nBITMAP b 1 1 BEGIN \"x\" END", true},
        {"bitmap rows missing",
         "STRINGTABLE BEGIN 1 \"a\" END\nBITMAP b 1 2 COLOUR \".\" #000000 BEGIN \".\" END", true},
        {"bad colour", "STRINGTABLE BEGIN 1 \"a\" END\nBITMAP b 1 1 COLOUR \".\" #0000 BEGIN \".\" END",
         true},
        {"dialog without controls end",
         "STRINGTABLE BEGIN 1 \"a\" END\nDIALOG D 0 0 10 10 BEGIN EDITTEXT 5 0 0", true},
        {"control without numbers",
         "STRINGTABLE BEGIN 1 \"a\" END\nDIALOG D 0 0 10 10 BEGIN CHECKBOX \"x\" END", true},
        {"duplicate control",
         "STRINGTABLE BEGIN 1 \"a\" END\nDIALOG D 0 0 10 10 BEGIN EDITTEXT 5 0 0 1 1 EDITTEXT 5 0 0 1 1 END",
         true},
        {"menus too deep",
         "STRINGTABLE BEGIN 1 \"a\" END\nMENU M BEGIN POPUP \"a\" BEGIN POPUP \"a\" BEGIN POPUP \"a\" BEGIN "
         "POPUP \"a\" BEGIN POPUP \"a\" BEGIN POPUP \"a\" BEGIN POPUP \"a\" BEGIN POPUP \"a\" BEGIN POPUP "
         "\"a\" BEGIN POPUP \"a\" BEGIN END END END END END END END END END END END",
         true},
        {"huge number", "STRINGTABLE BEGIN 1 \"a\" END\nDIALOG D 99999999999999999999 0 10 10 BEGIN END",
         true},
        {"binary bytes", "STRINGTABLE BEGIN 1 \"a\" END\n\x01\x02\xFF\xFE\x00", true},
    };
    for (const auto& c : cases) {
        ResourceModule m = parseResourceModule(c.source);
        EXPECT_FALSE(m.problems.empty()) << c.what;
        if (c.keepsText1) {
            // An ASSERT, since the next line dereferences the text; a failure here also leaves the
            // remaining cases unrun.
            ASSERT_NE(m.text(1), nullptr) << c.what;
            EXPECT_EQ(*m.text(1), "a") << c.what;
        }
        // A bitmap may be kept or dropped after damage, but one that is kept must have a pixel for
        // every position. The cast makes the product size_t, so a large size cannot overflow int.
        for (const auto& [name, b] : m.bitmaps)
            EXPECT_EQ(b.pixels.size(), static_cast<size_t>(b.width) * b.height) << c.what;
        // Whether the second text survives depends on the damage; if it does, it must respect the
        // length limit.
        if (const std::string* t = m.text(2)) {
            EXPECT_LE(t->size(), maxTextLength) << c.what;
        }
    }
}

TEST(ResourceScript, AMissingModuleIsEmpty) {
    ResourceModule m;
    EXPECT_FALSE(loadResourceModule("/nonexistent/ZIDEDER.DLL", m));
    EXPECT_TRUE(m.texts.empty());
    setLanguageModulePath("/nonexistent/ZIDEDER.DLL");
    // A missing text comes back as an empty string, while a missing menu is a null pointer.
    EXPECT_EQ(moduleText(2), "");
    EXPECT_EQ(languageModule().menu("Main"), nullptr);
}

TEST(CodePage1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // Includes bytes such as 0x81, to which the code page assigns no letter; they too must come
    // back unchanged.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // Starts as true so that the check below passes only if the conversion itself writes false.
    bool lossy = true;
    EXPECT_EQ(cp1252FromUtf8(utf8FromCp1252(all), &lossy), all);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(utf8FromCp1252("\x80\xBD\x9C"), "€½œ");
    // A valid character the code page lacks gives one mark, however many bytes it takes. Malformed
    // input gives one per rejected byte, so the three bytes of the overlong form give three.
    struct {
        const char* utf8;
        const char* cp1252;
        bool lossy;
    } cases[] = {{"é", "\xE9", false},
                 {"∞", "?", true},
                 {"\xC3", "?", true},
                 {"\xE0\x80\x80", "???", true},
                 {"😀", "?", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252FromUtf8(c.utf8, &lossy), c.cp1252) << c.utf8;
        EXPECT_EQ(lossy, c.lossy) << c.utf8;
    }
}

TEST(FontDescription, FiftyBytesRoundTrip) {
    Font f;
    f.height = -13;
    f.width = 7;
    f.weight = 700;
    f.italic = 1;
    f.charSet = 0;
    f.pitchAndFamily = 0x31;
    f.faceName = "Courier New";
    uint8_t bytes[fontDescriptionSize];
    encodeFontDescription(f, bytes);
    // The fields are stored low byte first: -13 in 16 bits is 0xFFF3, giving F3 FF, and the weight
    // 700 is 0x02BC, giving BC 02 at offset 8.
    EXPECT_EQ(bytes[0], 0xF3);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[8], 0xBC);
    EXPECT_EQ(bytes[9], 0x02);
    EXPECT_EQ(decodeFontDescription(bytes), f);
    // A face without its terminator is cut to 31 bytes.
    std::fill(bytes + 18, bytes + 50, 'A');
    EXPECT_EQ(decodeFontDescription(bytes).faceName.size(), 31u);
    // Sizes beyond 16 bits saturate.
    Font huge;
    huge.height = 100000;
    huge.width = -100000;
    encodeFontDescription(huge, bytes);
    EXPECT_EQ(decodeFontDescription(bytes).height, 32767);
    EXPECT_EQ(decodeFontDescription(bytes).width, -32768);
}

TEST(Bitmaps, StretchingTakesTheNearestPixel) {
    Bitmap b;
    b.width = 2;
    b.height = 1;
    b.pixels = {1, 2};
    Bitmap s = stretchBitmap(b, 4, 2);
    // Target columns 0 to 3 come from source columns 0, 0, 1, 1, and the only source row is used
    // for both target rows.
    EXPECT_EQ(s.pixels, (std::vector<Colour>{1, 1, 2, 2, 1, 1, 2, 2}));
    // A target without width gives an empty bitmap.
    EXPECT_TRUE(stretchBitmap(b, 0, 5).empty());
}

} // namespace
