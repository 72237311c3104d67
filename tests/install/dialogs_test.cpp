// The interactive installation through the headless backend: the destination dialog with the
// SETUP.INF caption, the free-space test, the progress dialog and its bar, F3 and Cancel with
// the exit question, the copy error texts, and the start-up messages.
#include "install/copying.h"
#include "install/dialog_ui.h"
#include "install/progress.h"
#include "install/setup.h"
#include "install/texts.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "tests/support/install.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// These tests run startSetup and runSetup with the real DialogUi on the headless window system.
// Before a run, a test queues a script for each dialog it expects and answers for the questions;
// afterwards it checks the return code, the message log and the files. Where something must happen
// or be seen during copying, a subclass of DialogUi overrides pump, which runs while the progress
// dialog is open. The last two tests install nothing: one checks error texts and dialog templates,
// the other paints the progress bar on a recording canvas.
const char* const smallInf = R"([data]
defdir = "DEST"
[needed.space]
minspace = 5000
[dialog]
caption = "Bravoni Setup"
[disks]
1 = ., "The only disk"
[app.copy.appstuff]
#files, 0:
[files]
1:A.TXT, "file A"
1:B.TXT, "file B"
)";

class SetupDialogs : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        writeFile(dir / "dist/SETUP.INF", smallInf);
        writeFile(dir / "dist/A.TXT", "a");
        writeFile(dir / "dist/B.TXT", "b");
        options.inf = dir / "dist/SETUP.INF";
        // The relative defdir "DEST" is taken from this folder, so an accepted proposal lands in
        // the scratch directory.
        options.currentDirectory = dir.path;
        setup.ui = &ui;
        ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    }
    void TearDown() override {
        // The prepared free-space answer is not part of the fixture and would outlive the test, so
        // it is taken back here.
        setFreeDiskBytesAnswer(-1);
        HeadlessTest::TearDown();
    }
    // A failed start has already shown its message; runSetup must not follow it.
    int run() {
        if (!startSetup(setup, options)) return setupFailed;
        return runSetup(setup, options);
    }
    ScratchDir dir;
    SetupOptions options;
    ::Setup setup;
    // ui is built from setup and therefore has to be declared after it.
    DialogUi ui{setup};
};

// An interface that presses a key in the progress dialog at its first pump.
class KeyAtPump : public DialogUi {
  public:
    using DialogUi::DialogUi;
    bool pump() override {
        // There is no progress dialog while the destination is still being asked for. The flag
        // limits this to one press: after a No, copying goes on and later pumps would otherwise
        // raise the question again.
        if (!pressed && progressDialog()) {
            pressed = true;
            DialogScript script("400");
            if (key)
                script.key(key);
            else
                script.press(idCancel);
            // The script is played at once on the dialog already open, unlike expectDialog, which
            // queues one for a dialog still to come. DialogUi::pump then runs as usual and its
            // result decides whether copying goes on.
            playOnDialog(*progressDialog(), script);
        }
        return DialogUi::pump();
    }
    // 0 means that the Cancel button is pressed instead of a key.
    int key = 0;
    bool pressed = false;
};

} // namespace

TEST_F(SetupDialogs, TheDestinationDialogShowsTheProposalAndTheCaptionOfSetupInf) {
    expectDialog("11")
        .inspect([](Dialog& d) {
            EXPECT_EQ(d.title, "Bravoni Setup");
            EXPECT_EQ(getItemText(d, 200), "DEST");
            // Selected and in focus: typing replaces the proposal.
            EXPECT_TRUE(d.find(200)->textSelected);
            EXPECT_EQ(d.focus, 200);
            EXPECT_EQ(getItemText(d, 103), "Setup will install Mobrix into the following directory, which it "
                                           "will create on your hard disk.");
        })
        .type(200, "chosen")
        .press(idOk);
    EXPECT_EQ(run(), setupDone);
    EXPECT_EQ(readFile(dir / "chosen/A.TXT"), "a");
    EXPECT_EQ(readFile(dir / "chosen/B.TXT"), "b");
    EXPECT_EQ(lastMessage().caption, "Setup Application");
    EXPECT_EQ(lastMessage().text, "Mobrix installation complete.");
}

TEST_F(SetupDialogs, AFolderWithLettersBeyondAsciiIsTheFolderShownAndTyped) {
    struct Case {
        const char* typed;  // in the field (code page 1252); nullptr: the proposal as it stands
        const char* folder; // what is made (UTF-8)
        bool everyLetter;   // typed where the field takes every letter (the window system's)
    } cases[] = {
        {nullptr, "Échecs ♞", false}, // a letter the code page lacks survives when the proposal stays
        {"H\xE9l\xE8ne", "Hélène", false},
        // Typed in Cyrillic: made as typed (it was once made as "?????? Bravoni").
        {"Турнир Bravoni", "Турнир Bravoni", true},
    };
    for (const auto& c : cases) {
        // Scripts and messages of the previous case must not reach this one.
        resetHeadless();
        ScratchDir d;
        // The four letters DEST are replaced by an absolute path, so defdir itself holds a letter
        // outside code page 1252.
        writeFile(d / "dist/SETUP.INF", std::string(smallInf).replace(std::string(smallInf).find("DEST"), 4,
                                                                        d / "Échecs ♞"));
        writeFile(d / "dist/A.TXT", "a");
        writeFile(d / "dist/B.TXT", "b");
        SetupOptions o = options;
        o.inf = d / "dist/SETUP.INF";
        ::Setup s;
        DialogUi u{s};
        s.ui = &u;
        // The field shows the proposal in code page 1252: É is the byte C9 and the chess knight
        // becomes "?". The literal is split because the "c" after \xC9 would be read as another
        // hex digit. In the first case the folder is still made with the knight, so the shown text
        // is not what is used when nothing is typed.
        DialogScript& script = expectDialog("11").inspect(
            [&](Dialog& dialog) { EXPECT_EQ(getItemText(dialog, 200), d.path + "/\xC9" "checs ?"); });
        if (c.typed && c.everyLetter)
            script.typePath(200, d.path + "/" + c.typed);
        else if (c.typed)
            script.type(200, d.path + "/" + c.typed);
        script.press(idOk);
        ASSERT_TRUE(startSetup(s, o));
        EXPECT_EQ(runSetup(s, o), setupDone);
        EXPECT_EQ(readFile(d / (std::string(c.folder) + "/A.TXT")), "a") << c.folder;
    }
    // A message that names such a folder keeps its letters for the window system to show.
    const std::string told = "The menu folder " + dir / "Меню" + " cannot be made.";
    // The message keeps two forms: utf8Text is exactly what was told, while text has a "?" for
    // each of the four Cyrillic letters.
    ui.tell(told, "Install Error", MessageIcon::error, -1);
    EXPECT_EQ(lastMessage().utf8Text, told);
    EXPECT_EQ(lastMessage().text, "The menu folder " + dir / "???? cannot be made.");
}

TEST_F(SetupDialogs, TooLittleSpaceGoesBackToTheDestinationDialog) {
    // SETUP.INF asks for 5000 bytes.
    setFreeDiskBytesAnswer(4999);
    // The scripts are used in order: the first dialog is accepted and fails the space test, the
    // second is the one that comes back. Its two Cancels take the two answers below, No and then
    // Yes.
    expectDialog("11").press(idOk);
    // Cancel asks first; No keeps the dialog open, Yes ends the installation.
    expectDialog("11").press(idCancel).press(idCancel);
    answerMessage(answerNo, textExitQuestion);
    answerMessage(answerYes, textExitQuestion);
    EXPECT_EQ(run(), setupCancelled);
    EXPECT_EQ(messageLog()[0].textNumber, textNoSpace);
    EXPECT_EQ(messageLog()[0].caption, "Install Error");
    // Enter answers the exit question with No.
    ASSERT_EQ(messageLog().size(), 3u);
    EXPECT_EQ(messageLog()[1].textNumber, textExitQuestion);
    EXPECT_EQ(messageLog()[1].buttons, MessageButtons::yesNo);
    EXPECT_EQ(messageLog()[1].defaultAnswer, answerNo);
    // The space test comes before anything is created, so not even the folder exists.
    EXPECT_FALSE(fileExists(dir / "DEST"));
}

TEST_F(SetupDialogs, TheFreeSpaceTestCountsWhatTheFilesTake) {
    // With the one byte of A.TXT the files need at least 9001 bytes. The 8000 free bytes pass
    // minspace, 5000, so only the count of the files can refuse them.
    writeFile(dir / "dist/B.TXT", std::string(9000, 'b'));
    setFreeDiskBytesAnswer(8000); // more than minspace, less than the files
    expectDialog("11").press(idOk);
    expectDialog("11").press(idCancel);
    answerMessage(answerYes, textExitQuestion);
    EXPECT_EQ(run(), setupCancelled);
}

TEST_F(SetupDialogs, F3OrCancelDuringCopyingAsksAndYesStops) {
    struct Case {
        int key;
        int answer;
        int code;
    } cases[] = {
        {keyF3, answerYes, setupCancelled},
        {0, answerYes, setupCancelled},
        {keyF3, answerNo, setupDone},
    };
    for (const auto& c : cases) {
        resetHeadless();
        // A destination of its own for each case: A.TXT from another case would spoil the check
        // below.
        ScratchDir dest;
        ::Setup s;
        KeyAtPump keys{s};
        keys.key = c.key;
        s.ui = &keys;
        SetupOptions o = options;
        o.destination = dest.path;
        expectDialog("11").press(idOk);
        answerMessage(c.answer, textExitQuestion);
        ASSERT_TRUE(startSetup(s, o));
        EXPECT_EQ(runSetup(s, o), c.code);
        // The key comes at the first pump, before the first file, so a Yes leaves nothing copied
        // and a No lets the installation finish.
        EXPECT_EQ(fileExists(dest / "A.TXT"), c.code == setupDone);
        // No answer left over proves that the exit question was really asked.
        EXPECT_EQ(pendingMessageAnswers(), 0);
    }
}

TEST_F(SetupDialogs, TheProgressDialogShowsWhatIsCopied) {
    struct Watch : DialogUi {
        using DialogUi::DialogUi;
        bool pump() override {
            if (progressDialog()) {
                // Each pump adds one entry to seen and one to percent, so the same index in both
                // lists means the same moment.
                seen.push_back(getItemText(*progressDialog(), 4002));
                title = progressDialog()->title;
                percent.push_back(progressPercent(progressBar()));
            }
            return DialogUi::pump();
        }
        std::vector<std::string> seen;
        std::vector<int> percent;
        std::string title;
    };
    Watch watch{setup};
    setup.ui = &watch;
    expectDialog("11").press(idOk);
    EXPECT_EQ(run(), setupDone);
    EXPECT_EQ(watch.title, "Bravoni Setup");
    // Two files with a pump before and after each give at least four entries. Index 1 is after
    // file A, 1 of 2 or 50%, and index 3 is after file B, 100%. Fewer entries would make the
    // indexing below invalid.
    ASSERT_GE(watch.seen.size(), 4u);
    EXPECT_EQ(watch.seen[0], "Copying file A");
    EXPECT_EQ(watch.seen[2], "Copying file B");
    EXPECT_EQ(watch.percent[1], 50);
    EXPECT_EQ(watch.percent[3], 100);
}

TEST_F(SetupDialogs, TheDiskAndErrorDialogs) {
    // The disk folder is there but one file is not. This too leads first to the insert-disk
    // dialog, and only its Cancel brings up the error dialog.
    std::remove((dir / "dist/B.TXT").c_str());
    expectDialog("11").press(idOk);
    expectDialog("16")
        .inspect([&](Dialog& d) {
            EXPECT_EQ(d.title, "Bravoni Setup");
            EXPECT_EQ(getItemText(d, 12), "The only disk");
            EXPECT_EQ(getItemText(d, 11), dir / "dist");
            EXPECT_EQ(beepCount(), 1);
        })
        .press(idCancel);
    expectDialog("19")
        .inspect([&](Dialog& d) {
            EXPECT_EQ(d.title, "File Copy Error");
            EXPECT_EQ(getItemText(d, 4001), "File not found; unable to copy file\n" + (dir / "dist/B.TXT"));
        })
        .press(4);
    // Ending from the error dialog counts as a failure, not as cancelled by the user. A.TXT was
    // copied before the fault and stays.
    EXPECT_EQ(run(), setupFailed);
    EXPECT_TRUE(fileExists(dir / "DEST/A.TXT"));
}

TEST_F(SetupDialogs, StartingWithoutAUsableSetupInf) {
    struct Case {
        const char* name;
        std::string content; // "" = no file
        // -1 marks a message whose text is put together at run time rather than taken from the
        // numbered texts.
        int textNumber;
        const char* text;
    } cases[] = {
        {"missing", "", textNoSetupInf, "Cannot find the SETUP.INF file"},
        {"too large", std::string(maxSetupInfBytes + 1, ';'), textNoMemory,
         "Insufficient memory to run Setup"},
        {"damaged", "[disks]\n1=\"open\n", -1, "SETUP.INF, line 2: a quote is not closed"},
        {"no copy jobs", "[disks]\n1=.\n", -1, "no section [app.copy.appstuff]"},
    };
    for (const auto& c : cases) {
        resetHeadless();
        ScratchDir d;
        SetupOptions o;
        o.inf = d / "SETUP.INF";
        // Writing an empty file would test something else: the first case needs the file to be
        // absent.
        if (!c.content.empty()) writeFile(o.inf, c.content);
        ::Setup s;
        DialogUi u{s};
        s.ui = &u;
        EXPECT_FALSE(startSetup(s, o)) << c.name;
        // Exactly one message: a faulty start must neither stay silent nor report twice.
        ASSERT_EQ(messageLog().size(), 1u) << c.name;
        EXPECT_EQ(messageLog()[0].textNumber, c.textNumber) << c.name;
        EXPECT_EQ(messageLog()[0].caption, "Setup Application") << c.name;
        EXPECT_NE(messageLog()[0].text.find(c.text), std::string::npos) << messageLog()[0].text;
    }
}

// The codes sit on both sides of the borders: 31 has no text of its own and shows its number, 32
// and 40 share the network text, and 0 shows its number as well.
TEST(SetupTexts, TheErrorTextOfACode) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {2, "File not found; unable to copy file"},
        {29, "Write error; unable to copy file"},
        {31, "DOS Error #31"},
        {32, "Network error; unable to copy file"},
        {0, "DOS Error #0"},
        {40, "Network error; unable to copy file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copyErrorText(c.code), c.text) << c.code;
    EXPECT_TRUE(setupTemplateProblems().empty());
    // A template missing here would otherwise be noticed only when its dialog is opened.
    for (const char* name : {"11", "16", "19", "25", "400"})
        EXPECT_NE(setupTemplate(name), nullptr) << name;
}

TEST(ProgressBar, PaintsTheFillAndThePercentageInBothColours) {
    struct Case {
        int range, position;
        // The bar is 100 wide and the frame takes one column on each side, which leaves 98. In
        // these cases the fill equals the percentage, held between 1 and 98: 1 of 4 gives 25, 0%
        // still gives 1 and 100% gives 98. Positions outside the range are held too, so 25 of 10
        // shows 100% and -3 shows 0%.
        int filled; // width of the fill inside the frame
        const char* text;
    } cases[] = {
        {100, 0, 1, "  0%"},  {100, 50, 50, " 50%"}, {4, 1, 25, " 25%"},
        {0, 0, 1, "  0%"},    {0, 1, 98, "100%"}, // a range of 0 counts as 1
        {10, 25, 98, "100%"}, {10, -3, 1, "  0%"},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        paintProgressBar(canvas, 100, 20, ProgressBar{c.range, c.position}, false);
        std::vector<const CanvasOp*> texts, fills;
        for (const auto& op : canvas.ops) {
            if (op.kind == CanvasOp::textOp) texts.push_back(&op);
            if (op.kind == CanvasOp::fillOp) fills.push_back(&op);
        }
        // The percentage is drawn twice, once for each part of the bar, and each part has its own
        // fill.
        ASSERT_EQ(texts.size(), 2u);
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(canvas.ops[0].kind, CanvasOp::rectangleOp);
        EXPECT_EQ(fills[0]->x2 - fills[0]->x1, c.filled) << c.range << "/" << c.position;
        EXPECT_EQ(fills[0]->colour, 0x0000FFu);
        // White on blue over the fill, blue on white over the rest, each clipped to its part.
        EXPECT_EQ(texts[0]->text, c.text);
        EXPECT_EQ(texts[0]->colour, colourWhite);
        EXPECT_EQ(texts[0]->background, 0x0000FFu);
        EXPECT_TRUE(texts[0]->clipped);
        EXPECT_EQ(texts[0]->clipRight, 1 + c.filled);
        EXPECT_EQ(texts[1]->text, c.text);
        EXPECT_EQ(texts[1]->colour, 0x0000FFu);
        EXPECT_EQ(texts[1]->background, colourWhite);
        // The second clip begins where the first ends, for example at 51 for a fill of 50, so that
        // no column is left out or painted by both.
        EXPECT_EQ(texts[1]->clipLeft, 1 + c.filled);
        EXPECT_EQ(texts[1]->clipRight, 99);
        // Both texts must start at the same place. A digit cut by the edge of the fill then joins
        // up from its two halves.
        EXPECT_EQ(texts[0]->x1, texts[1]->x1);
    }
    RecordingCanvas mono;
    // The last argument asks for the monochrome form, in which black takes the place of blue.
    paintProgressBar(mono, 100, 20, ProgressBar{2, 1}, true);
    EXPECT_EQ(mono.findText(" 50%")->colour, colourWhite);
    EXPECT_EQ(mono.findText(" 50%")->background, colourBlack);
}
