// The print commands of the window's command table reach the printing operations.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include "shell/mainwindow.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/print.h"

namespace {

// Runs print commands by number on a three-player event and checks the documents, the kept setup
// or the message that follows. A test that prints queues the print dialog's answer before it runs
// the command. SetUp resets the shared printState, so a printer chosen in one test cannot decide
// the next.
class PrintCommands : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        printState = PrintState{};
        splashCounter = 0;
        ASSERT_TRUE(buildTournament("tournament rounds=2\nplayers\n  A\n  B\n  C\nround 1: 1-2 1-0, 3 bye\n"));
    }
};

} // namespace

TEST_F(PrintCommands, EachCommandPrintsItsDocument) {
    struct Row {
        int command;
        const char* document;
    };
    const Row rows[] = {{127, "PrintDisplay"}, {128, "PrintPages"}, {129, "PrintPages"}, {130, "PrintPages"}};
    for (const Row& row : rows) {
        answerPrintDialog(true);
        // The log keeps the documents of earlier rows, and three rows in a row expect PrintPages.
        // Without the count, back() could match the previous row's document when a command printed
        // nothing.
        const size_t before = printedDocuments().size();
        runCommand(row.command);
        ASSERT_EQ(printedDocuments().size(), before + 1) << row.command;
        EXPECT_EQ(printedDocuments().back().name, row.document) << row.command;
    }
}

TEST_F(PrintCommands, PrinterSetUpIsKeptForTheNextJob) {
    PrintSetup chosen;
    chosen.printerName = "Office";
    chosen.copies = 3;
    answerPrintDialog(true, &chosen);
    runCommand(136);
    EXPECT_EQ(printState.setup.printerName, "Office");
    // This answer carries no setup, so the printer and copies of the next job can only come from
    // printState.
    answerPrintDialog(true);
    runCommand(130);
    ASSERT_EQ(printedDocuments().size(), 1u);
    EXPECT_EQ(printedDocuments()[0].setup.printerName, "Office");
    EXPECT_EQ(printedDocuments()[0].pages.size(), 3u); // one page, three copies
}

TEST_F(PrintCommands, NormOverviewAndCertificatesSayWhyTheyRefuse) {
    runCommand(123);
    EXPECT_EQ(lastMessage().textNumber, 159);
    runCommand(134);
    EXPECT_EQ(lastMessage().textNumber, 159);
    runCommand(132);
    EXPECT_EQ(lastMessage().textNumber, 157);
}
