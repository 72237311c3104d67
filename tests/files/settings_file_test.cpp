// The settings file: the current layout, older layouts with their conversions, and damaged
// values that must be brought back into range.

#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

void freshSettings() {
    allocateFixedTables();
    tournament.dateBaseYear = 1890;
    programDirectory = "/opt/bravoni/";
    settingsDefaults();
    settingsChanged = false;
}

void put16(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = uint8_t(v & 0xff);
    b[at + 1] = uint8_t((unsigned(v) >> 8) & 0xff);
}

// A settings image of an older version made from the current one: `remove` lists byte ranges
// (offset, length in the current layout) that the version lacks, `insert` adds skipped bytes.
std::vector<uint8_t> olderImage(const char* version, std::vector<std::pair<size_t, size_t>> remove,
                                size_t insertAt = 0, size_t insertCount = 0) {
    std::vector<uint8_t> b = encodeSettings();
    std::memcpy(b.data(), version, 4);
    size_t shift = 0;
    for (auto it = remove.rbegin(); it != remove.rend(); ++it) {
        b.erase(b.begin() + long(it->first), b.begin() + long(it->first + it->second));
        if (it->first < insertAt) shift += it->second;
    }
    if (insertCount) b.insert(b.begin() + long(insertAt - shift), insertCount, uint8_t('#'));
    return b;
}

} // namespace

TEST(SettingsFile, DefaultsWriteA710ByteFileThatReadsBackTheSame) {
    freshSettings();
    std::vector<uint8_t> bytes = encodeSettings();
    ASSERT_EQ(bytes.size(), 710u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "3.07");
    EXPECT_EQ(settings.ratingListPath, "/opt/bravoni/PLAYER.DBF");

    settings.toolbarShown = 0;
    settings.layout.marginMm = 25;
    settings.listOptions.showRoundDate = 0;
    settings.recentFiles[2] = "/home/arbiter/CLUB.VAZ";
    settings.listFont.faceName = "DejaVu Sans";
    settings.listFont.height = -13;
    tournament.maxMeetings = 2;
    tournament.countryMode = 1;
    const std::vector<uint8_t> changed = encodeSettings();

    freshSettings();
    bool older = true;
    ASSERT_EQ(decodeSettings(changed.data(), changed.size(), true, &older), SettingsReadStatus::ok);
    EXPECT_FALSE(older);
    EXPECT_EQ(encodeSettings(), changed);
    EXPECT_EQ(settings.recentFiles[2], "/home/arbiter/CLUB.VAZ");
    EXPECT_EQ(tournament.maxMeetings, 2);

    // Read again later (not at start-up): the recent files of the running program stay.
    settings.recentFiles[2] = "/tmp/OTHER.VAZ";
    ASSERT_EQ(decodeSettings(changed.data(), changed.size(), false, nullptr), SettingsReadStatus::ok);
    EXPECT_EQ(settings.recentFiles[2], "/tmp/OTHER.VAZ");
}

TEST(SettingsFile, DamagedValuesAreClampedAndTextsTerminated) {
    freshSettings();
    std::vector<uint8_t> b = encodeSettings();
    put16(b, 138, 9);      // standings line spacing
    put16(b, 140, 0);      // pairing line spacing
    put16(b, 144, 0);      // sheets per page
    put16(b, 148, -4);     // export separator
    put16(b, 178, -7);     // maxMeetings
    put16(b, 134, 77);     // swissMethod
    put16(b, 20, 5);       // showRating
    std::memset(b.data() + 154, 'A', 16);  // language module without terminator
    std::memset(b.data() + 514, 'S', 128); // sender text without terminator
    ASSERT_EQ(decodeSettings(b.data(), b.size(), true, nullptr), SettingsReadStatus::ok);
    EXPECT_EQ(settings.layout.standingsLineSpacing, 4);
    EXPECT_EQ(settings.layout.pairingLineSpacing, 2);
    EXPECT_EQ(settings.layout.sheetsPerPage, 1);
    EXPECT_EQ(settings.layout.exportSeparator, 0);
    EXPECT_EQ(tournament.maxMeetings, 1);
    EXPECT_EQ(tournament.swissMethod, 3);
    EXPECT_EQ(settings.listOptions.showRating, 1);
    EXPECT_EQ(settings.languageModule, std::string(15, 'A'));
    EXPECT_EQ(settings.senderText, std::string(127, 'S'));
    // Written again, every text fits its field with its terminator.
    std::vector<uint8_t> again = encodeSettings();
    EXPECT_EQ(again.size(), 710u);
    EXPECT_EQ(again[154 + 15], 0);
}

TEST(SettingsFile, VersionsAreCheckedAndAShortFileKeepsTheRest) {
    freshSettings();
    std::vector<uint8_t> b = encodeSettings();
    std::memcpy(b.data(), "3.08", 4);
    EXPECT_EQ(decodeSettings(b.data(), b.size(), true, nullptr), SettingsReadStatus::unreadableVersion);
    EXPECT_EQ(decodeSettings(b.data(), 2, true, nullptr), SettingsReadStatus::unreadableVersion);

    settings.layout.marginMm = 33;
    std::vector<uint8_t> full = encodeSettings();
    freshSettings();
    settings.belgianReportNumber = 123;
    // Cut inside the margin: the fields before it are read, the margin and all later ones stay.
    ASSERT_EQ(decodeSettings(full.data(), 143, true, nullptr), SettingsReadStatus::ok);
    EXPECT_EQ(settings.layout.marginMm, 10);
    EXPECT_EQ(settings.belgianReportNumber, 123);
}

TEST(SettingsFile, Version140StoresTheRatingListLookupInverted) {
    // Version 1.40 layout: no country mode; 12 single list switches; no rating choice; the
    // American handicap slot is skipped; no bonus, margin or export separator.
    freshSettings();
    for (int stored : {0, 1}) {
        std::string b = "1.40";
        auto word = [&b](int v) {
            b += char(v & 0xff);
            b += char((unsigned(v) >> 8) & 0xff);
        };
        for (int i = 0; i < 7; ++i) word(0);   // preferences up to numberingOrder
        for (int i = 0; i < 12; ++i) word(1);  // list switches
        word(2);                               // ageRule
        b.append(50, '\0');                   // list font
        word(1);                               // skipped
        word(0);                               // swissMethod
        word(3);                               // standings line spacing
        word(3);                               // pairing line spacing
        word(4);                               // sheetsPerPage
        word(0);                               // sheetOrder
        word(0);                               // nameByRound
        word(stored);                          // ratingListLookup
        ASSERT_EQ(decodeSettings(reinterpret_cast<const uint8_t*>(b.data()), b.size(), true, nullptr),
                  SettingsReadStatus::ok);
        EXPECT_EQ(settings.ratingListLookup, stored == 0 ? 2 : 0);
        EXPECT_EQ(settings.ageRule, 2);
        EXPECT_EQ(settings.layout.sheetsPerPage, 4);
        EXPECT_EQ(settings.listOptions.showMembers, 0); // cleared for files up to 2.22
        EXPECT_EQ(settings.listOptions.showClubNumber, 1);
        EXPECT_EQ(tournament.countryMode, 0);
    }
}

TEST(SettingsFile, Version303SkipsSixtyFourBytesAndVersion305EndsWithTheDirectory) {
    freshSettings();
    settings.recentFiles[0] = "/data/CLUB03.VAZ";
    settings.senderText = "KSK Rochade";
    settings.currentDirectory = "/data";
    settings.currentDrive = 3;
    settings.teamColoursSwapped = 1;
    settings.belgianReportNumber = 5;

    // 3.05: 28 list switches (no 76), no team colour switch (190) and no report number (642).
    std::vector<uint8_t> v305 = olderImage("3.05", {{76, 2}, {190, 2}, {642, 2}});
    freshSettings();
    ASSERT_EQ(decodeSettings(v305.data(), v305.size(), true, nullptr), SettingsReadStatus::ok);
    EXPECT_EQ(settings.recentFiles[0], "/data/CLUB03.VAZ");
    EXPECT_EQ(settings.senderText, "KSK Rochade");
    EXPECT_EQ(settings.currentDirectory, "/data");
    EXPECT_EQ(settings.currentDrive, 3);
    EXPECT_EQ(settings.teamColoursSwapped, 0);
    EXPECT_EQ(settings.belgianReportNumber, 999);

    // 3.03: 64 skipped bytes after the rating-list path, and no drive or directory.
    freshSettings();
    settings.recentFiles[0] = "/data/CLUB03.VAZ";
    settings.senderText = "KSK Rochade";
    std::vector<uint8_t> v303 = olderImage("3.03", {{76, 2}, {190, 2}, {642, 2}, {644, 66}}, 258, 64);
    freshSettings();
    ASSERT_EQ(decodeSettings(v303.data(), v303.size(), true, nullptr), SettingsReadStatus::ok);
    EXPECT_EQ(settings.recentFiles[0], "/data/CLUB03.VAZ");
    EXPECT_EQ(settings.senderText, "KSK Rochade");
    EXPECT_EQ(settings.currentDirectory, "");
}

TEST(SettingsFile, WritingGoesThroughATemporaryFile) {
    freshSettings();
    std::string path = ::testing::TempDir() + "bravoni_settings_test.ini";
    ASSERT_TRUE(writeSettings(path));
    std::vector<uint8_t> first;
    ASSERT_TRUE(readWholeFile(path, first));
    EXPECT_EQ(first.size(), 710u);

    settings.layout.marginMm = 44;
    settingsChanged = true;
    fileWriteFaultAfter = 100; // the disk fills up after 100 bytes
    EXPECT_FALSE(writeSettings(path));
    fileWriteFaultAfter = -1;
    EXPECT_TRUE(settingsChanged);
    std::vector<uint8_t> after;
    ASSERT_TRUE(readWholeFile(path, after));
    EXPECT_EQ(after, first); // the old file is whole

    // A file that is replaced keeps its permissions.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(writeSettings(path));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::remove(path.c_str());
}

TEST(FileNameForRound, FollowsTheRoundJustPaired) {
    allocateFixedTables();
    settingsDefaults();
    newTournament(true);
    struct Case {
        const char* name;
        int planned;
        int round;
        const char* adapted;
        bool usable;
    } cases[] = {
        {"CLUB.VAZ", 7, 3, "CLUB3.VAZ", false},     {"CLUB3.VAZ", 7, 3, "CLUB3.VAZ", true},
        {"CLUB3.VAZ", 7, 4, "CLUB4.VAZ", false},    {"CLUB.VAZ", 12, 3, "CLUB03.VAZ", false},
        {"CLUB03.VAZ", 12, 4, "CLUB04.VAZ", false}, {"CLUB09.VAZ", 12, 10, "CLUB10.VAZ", false},
        {"CLUB9.VAZ", 12, 10, "CLUB10.VAZ", false}, {"TOURNAME.VAZ", 7, 2, "TOURNAM2.VAZ", false},
        {"TOURNAME.VAZ", 12, 2, "TOURNA02.VAZ", false}, {"NODOT", 7, 2, "NODOT", false},
        {"CLUB.VAZ", 7, 0, "CLUB.VAZ", true},       {"", 7, 2, "", false},
        // Places count letters, not bytes: a letter of two bytes (UTF-8) is never cut.
        {"éééé.vaz", 7, 1, "éééé1.VAZ", false},     {"Zürich.vaz", 12, 3, "Zürich03.VAZ", false},
        {"Турнир5.vaz", 7, 6, "Турнир6.vaz", false}, {"Чемпионат.vaz", 7, 2, "Чемпион2.VAZ", false},
    };
    for (const Case& c : cases) {
        tournament.event.plannedRounds = int16_t(c.planned);
        tournament.roundsPaired = int16_t(c.round);
        std::string name = c.name;
        EXPECT_EQ(fileNameForRound(name), c.usable) << c.name << " round " << c.round;
        EXPECT_EQ(name, c.adapted) << c.name << " round " << c.round;
    }
    settings.nameByRound = 0;
    std::string name = "CLUB.VAZ";
    tournament.roundsPaired = 5;
    EXPECT_TRUE(fileNameForRound(name));
    EXPECT_EQ(name, "CLUB.VAZ");
    tournament.roundsPaired = 0;
}

TEST(SettingsFile, EveryTruncationReadsCleanly) {
    freshSettings();
    settings.recentFiles[0] = "/data/CLUB.VAZ";
    settings.layout.marginMm = 20;
    const std::vector<uint8_t> full = encodeSettings();
    for (size_t n = 0; n < full.size(); ++n) {
        freshSettings();
        SettingsReadStatus status = decodeSettings(full.data(), n, true, nullptr);
        EXPECT_EQ(status, n < 4 ? SettingsReadStatus::unreadableVersion : SettingsReadStatus::ok) << n;
        // What was not in the file keeps its default; what was, is read.
        EXPECT_EQ(settings.layout.marginMm, n >= 144 ? 20 : 10) << n;
        EXPECT_EQ(settings.recentFiles[0], n >= 258 + 256 ? "/data/CLUB.VAZ" : "") << n;
        EXPECT_EQ(encodeSettings().size(), 710u) << n;
    }
}

TEST(SettingsFile, PathsKeepTheirBytesAndOneTooLongForItsFieldIsNotKept) {
    freshSettings();
    // The file system's bytes (UTF-8): letters the code page has and letters it lacks.
    settings.ratingListPath = "/home/hélène/PLAYER.DBF";
    settings.recentFiles[0] = "/home/Иван/Toernooi Zürich.vaz";
    settings.currentDirectory = "/home/Иван/";
    std::vector<uint8_t> bytes = encodeSettings();
    freshSettings();
    ASSERT_EQ(decodeSettings(bytes.data(), bytes.size(), true, nullptr), SettingsReadStatus::ok);
    EXPECT_EQ(settings.ratingListPath, "/home/hélène/PLAYER.DBF");
    EXPECT_EQ(settings.recentFiles[0], "/home/Иван/Toernooi Zürich.vaz");
    EXPECT_EQ(settings.currentDirectory, "/home/Иван/");

    // 62 letters, but 64 bytes: one more than a field of 64 bytes holds with its terminator.
    const std::string folder = "/home/hélène/";
    const std::string fits = folder + std::string(48, 'x'), over = fits + "y";
    ASSERT_EQ(fits.size(), 63u);
    ASSERT_EQ(over.size(), 64u);
    for (std::string& f : settings.recentFiles) f.clear();
    rememberRecentFile(over);
    EXPECT_EQ(settings.recentFiles[0], "");
    rememberRecentFile(fits);
    EXPECT_EQ(settings.recentFiles[0], fits);
    // Put there all the same, it is written as no path at all, never as its first 63 bytes.
    settings.recentFiles[1] = over;
    settings.ratingListPath = over;
    settings.currentDirectory = over;
    bytes = encodeSettings();
    for (size_t at : {size_t(194), size_t(258 + 64), size_t(646)})
        EXPECT_EQ(bytes[at], 0) << at;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[258])), fits);

    // A field filled to its end without terminator held a longer path: taken as none.
    std::memset(bytes.data() + 194, 'p', 64);
    std::memset(bytes.data() + 258, 'r', 64);
    std::memset(bytes.data() + 646, 'd', 64);
    freshSettings();
    ASSERT_EQ(decodeSettings(bytes.data(), bytes.size(), true, nullptr), SettingsReadStatus::ok);
    EXPECT_EQ(settings.ratingListPath, "");
    EXPECT_EQ(settings.recentFiles[0], "");
    EXPECT_EQ(settings.currentDirectory, "");

    // A program directory too long for the default leaves it empty (the lookup then takes
    // PLAYER.DBF of the program directory itself).
    programDirectory = fits.substr(0, 60) + "/";
    settingsDefaults();
    EXPECT_EQ(settings.ratingListPath, "");
    programDirectory = "/opt/bravoni/";
}
