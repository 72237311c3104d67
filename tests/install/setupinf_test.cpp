// Reading SETUP.INF: the normalised block, sections, fields, key values and references, and
// damaged files that must be refused with a reason and never crash the reader.
#include "install/setupinf.h"
#include "tests/support/install.h"

#include <gtest/gtest.h>

namespace {

// The block with its NULs as "|" and the closing byte 26 as "^".
std::string shown(const std::string& block) {
    // A NUL inside an expected text would end the const char* early, so the block is compared in
    // this printable form.
    std::string s;
    for (char c : block)
        s += c == '\0' ? '|' : c == '\x1a' ? '^' : c;
    return s;
}

std::string normalised(const std::string& text) {
    SetupInf inf;
    std::string problem;
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. After
    // a failed load the block is still returned and compared.
    EXPECT_TRUE(LoadSetupInf(text, inf, problem)) << problem;
    return shown(inf.block);
}

SetupInf loaded(const std::string& text) {
    SetupInf inf;
    std::string problem;
    EXPECT_TRUE(LoadSetupInf(text, inf, problem)) << problem;
    return inf;
}

} // namespace

TEST(SetupInf, NormalisingDropsBlanksCommentsAndEmptyLinesAndMarksSections) {
    // Each line kept ends in one NUL, a section header has one more NUL before it, and the block
    // closes with a NUL and byte 26. So [one], a=1, [two], b=2 give |[one]|a=1||[two]|b=2||^, and
    // an empty file gives |^. Blanks go only outside quotes.
    struct Case {
        const char* text;
        const char* block;
    } cases[] = {
        {"a = b c\r\n", "a=bc||^"},
        {"a = \" b c \" ; note\n", "a=\" b c \"||^"},
        {"x\n\n   \t\n; a comment line\n  ; another\ny\n", "x|y||^"},
        {"k=\"semi;colon\"\n", "k=\"semi;colon\"||^"},
        {"[one]\na=1\n\n[two]\nb=2\n", "|[one]|a=1||[two]|b=2||^"},
        {"a=1\n; a last comment without a line end", "a=1||^"},
        {"a=1\n\x1a"
         "garbage after the end\n",
         "a=1||^"},
        {"", "|^"},
        {"\xEF\xBB\xBF[data]\ndefdir=x\n", "|[data]|defdir=x||^"}, // a UTF-8 file's mark
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalised(c.text), c.block) << c.text;
}

TEST(SetupInf, DamagedFilesAreRefusedWithTheLineThatIsWrong) {
    // The text is a std::string because the first case carries a NUL in its middle. Lines are
    // counted from 1. Where a quote is open and the line end is missing too, the quote is what is
    // reported; byte 26 does not count as a line end, and the length limit holds for comments as
    // well.
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {std::string("[disks]\n1=.\\disk1\n2=x") + '\0' + "y\n", "line 3: the file holds a NUL byte"},
        {"[dialog]\ncaption=\"Setup\n[disks]\n", "line 2: a quote is not closed"},
        {"[dialog]\ncaption=\"Setup", "line 2: a quote is not closed"},
        {"[files]\n1:BRAVONI.EXE,0:\n1:BRAVONI.H", "line 3: the last line has no line end"},
        {"[data]\ndefdir=x\x1a", "line 2: the last line has no line end"},
        {"[data]\n" + std::string(maxSetupInfLine + 10, 'x') + "\n", "line 2: the line is too long"},
        {"; " + std::string(maxSetupInfLine + 10, 'c') + "\n[data]\n", "line 1: the line is too long"},
    };
    for (const auto& c : cases) {
        SetupInf inf;
        std::string problem;
        EXPECT_FALSE(LoadSetupInf(c.text, inf, problem));
        EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
}

TEST(SetupInf, AFileThatIsMissingOrTooLargeIsToldApart) {
    ScratchDir dir;
    SetupInf inf;
    std::string problem;
    EXPECT_EQ(loadSetupInfFile(dir / "SETUP.INF", inf, problem), InfLoadStatus::notFound);
    // One byte over the limit is enough for the status tooLarge.
    writeFile(dir / "big.inf", std::string(maxSetupInfBytes + 1, 'a'));
    EXPECT_EQ(loadSetupInfFile(dir / "big.inf", inf, problem), InfLoadStatus::tooLarge);
    writeFile(dir / "ok.inf", "[data]\ndefdir=x\n");
    EXPECT_EQ(loadSetupInfFile(dir / "ok.inf", inf, problem), InfLoadStatus::ok);
}

TEST(SetupInf, FieldsKeysAndValues) {
    // An '=' sets off a key only when no comma outside quotes comes before it: in x,y=z it is one
    // more separator, giving three fields. Quotes are taken off, blanks just inside them trimmed,
    // and an empty field between two commas is kept so that later fields hold their place.
    struct Case {
        const char* line;
        std::vector<std::string> fields;
        const char* key; // nullptr: the line has none
    } cases[] = {
        {"1=.\\disk1,\"Disk one\"", {".\\disk1", "Disk one"}, "1"},
        {"#files,0:", {"#files", "0:"}, nullptr},
        {"1:A.EXE,\" the program \"", {"1:A.EXE", "the program"}, nullptr},
        {"\"a,b\"=c", {"c"}, "a,b"},
        {"x,y=z", {"x", "y", "z"}, nullptr},
        {"title,,icon", {"title", "", "icon"}, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(infFields(c.line), c.fields) << c.line;
        std::string key;
        EXPECT_EQ(infKey(c.line, key), c.key != nullptr) << c.line;
        if (c.key) {
            EXPECT_EQ(key, c.key) << c.line;
        }
    }
}

TEST(SetupInf, SectionsAndReferencesIgnoreCase) {
    SetupInf inf = loaded("; Bravoni\n[Dialog]\nCaption = \"Bravoni Setup\"\n[needed.space]\nminspace=1000\n"
                          "[list]\nk = \"a\", b\n[empty]\n[after]\nz=1\n");
    std::string v;
    EXPECT_TRUE(infReference(inf, "dialog.caption", v));
    EXPECT_EQ(v, "Bravoni Setup");
    // Split at the last dot: the section name may hold dots itself.
    EXPECT_TRUE(infReference(inf, "NEEDED.SPACE.MINSPACE", v));
    EXPECT_EQ(v, "1000");
    // A value with a further separator is taken as written.
    EXPECT_TRUE(infKeyValue(inf, "list", "k", v));
    // A single quoted value loses its quotes, as the caption above does; with a second field
    // behind it the quotes stay, because the value is no longer one text.
    EXPECT_EQ(v, "\"a\",b");
    // Texts that name no key stay as they are.
    for (const char* text : {"dialog.title", "Installing Mobrix", "Select Continue.", ".caption", "dialog."})
        EXPECT_EQ(infResolve(inf, text), text);
    std::vector<const InfLine*> lines;
    EXPECT_TRUE(infSection(inf, "EMPTY", lines));
    // An empty section is found and has no lines, which differs from a missing section, where the
    // call itself returns false.
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(infSection(inf, "after", lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->sourceLine, 10);
    EXPECT_FALSE(infSection(inf, "missing", lines));
}
