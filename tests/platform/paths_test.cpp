// Paths as the window shows them, as an edit field gives them back, and as the command line
// writes them, for folders named with letters the code page has and letters it lacks.
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/texts.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Paths, TheWindowShowsTheLettersTheCodePageHasAndAMarkForEveryOther) {
    struct Case {
        const char* path; // UTF-8, as the file system has it
        const char* shown; // code page 1252
    } cases[] = {
        {"/home/ann/CLUB.VAZ", "/home/ann/CLUB.VAZ"},
        {"/home/hélène/Toernooi Zürich.vaz", "/home/h\xE9l\xE8ne/Toernooi Z\xFCrich.vaz"},
        {"/home/Иван/Open €.vaz", "/home/???\?/Open \x80.vaz"},   // Cyrillic; the euro is 0x80
        {"/data/\xE9t\xE9.vaz", "/data/?t?.vaz"},                 // bytes of another code page
        {"/data/a\nb\x7F.vaz", "/data/a?b?.vaz"},                 // controls show nothing
        {"/data/\xC2\x81x", "/data/?x"},                          // nor do C1 controls
        {"/data/\xF0\x9F\x8F\x86.vaz", "/data/?.vaz"},           // one mark for four bytes
        {"/data/\xE2\x82", "/data/??"},                          // a sequence cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownPath(c.path), c.shown) << c.path;
}

TEST(Paths, AFieldGivesBackTheBytesOfWhatTheUserLeftAsItWasShown) {
    const std::string cyrillic = "/home/Иван/PLAYER.DBF";
    struct Case {
        std::string original;
        std::string typed; // code page 1252, what the field holds at the end
        std::string path;
    } cases[] = {
        {cyrillic, "/home/???\?/PLAYER.DBF", cyrillic},                // untouched
        {cyrillic, "/home/???\?/FIDE.DBF", "/home/Иван/FIDE.DBF"},     // the name changed
        {cyrillic, "/home/???\?/lists/PLAYER.DBF", "/home/Иван/lists/PLAYER.DBF"},
        {cyrillic, "/srv/???\?/PLAYER.DBF", "/srv/Иван/PLAYER.DBF"},   // the start changed
        {cyrillic, "/home/h\xE9l\xE8ne/PLAYER.DBF", "/home/hélène/PLAYER.DBF"},
        {cyrillic, "", ""},
        {cyrillic, "/home/???\?/PLAYER.DBF?", "/home/Иван/PLAYER.DBF?"}, // a '?' typed is one
        {"", "/data/Z\xFCrich.DBF", "/data/Zürich.DBF"},
        {"/data/aa", "/data/aaa", "/data/aaa"},                       // start and end overlap
        {"/data/\xE9t\xE9", "/data/?t?", "/data/\xE9t\xE9"},          // foreign bytes kept too
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathFromShown(c.typed, c.original), c.path) << c.original << " <- " << c.typed;
}

TEST(Paths, TheCommandLineWritesTheRealLettersAndKeepsItsOutputUtf8) {
    EXPECT_EQ(pathUtf8("/home/Иван/hélène.vaz"), "/home/Иван/hélène.vaz");
    EXPECT_EQ(pathUtf8("/data/\xE9t\xE9"), "/data/\xEF\xBF\xBDt\xEF\xBF\xBD");
}

class PathMessages : public HeadlessTest {};

TEST_F(PathMessages, AMessageShowsThePathAsTheWindowDoesAndLogsItsRealLetters) {
    messageBoxWithPath(14, "/home/Иван/Zürich.vaz", " (the disk is full)", -1, MessageIcon::warning);
    const LoggedMessage m = lastMessage();
    EXPECT_EQ(m.textNumber, 14);
    EXPECT_EQ(m.text, loadText(14) + "/home/???\?/Z\xFCrich.vaz (the disk is full)");
    EXPECT_EQ(m.utf8Text, utf8FromCp1252(loadText(14)) + "/home/Иван/Zürich.vaz (the disk is full)");
    // Every other message has its text in UTF-8 as well.
    messageBox(112, 111, MessageIcon::warning, MessageButtons::ok);
    EXPECT_EQ(lastMessage().utf8Text, utf8FromCp1252(loadText(112)));
}

} // namespace
