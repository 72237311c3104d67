// The lists drawn through the Qt canvas with a real font: generated events (an open of 150
// players after 5 rounds, a 10-player round robin, a team event) in every view and layout, in
// English, Dutch and French. The pictures go to build/screenshots/lists for a person to look
// at; the test checks that every view draws and that no two texts of a row run into each other.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include "pairing/generator.h"
#include "pairing/roundrobin.h"
#include "registration/clubgroups.h"
#include "platform/qt/qtcanvas.h"
#include "results/ranking.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

std::filesystem::path listShots() {
    auto dir = std::filesystem::path(BRAVONI_BIN_DIR).parent_path() / "screenshots" / "lists";
    std::filesystem::create_directories(dir);
    return dir;
}

// The Qt canvas, keeping the box of every text it draws.
class MeasuringCanvas : public QtCanvas {
  public:
    using QtCanvas::QtCanvas;
    struct Box {
        int left, right, y;
        std::string text;
    };
    std::vector<Box> boxes;
    void drawText(int x, int y, std::string_view text) override {
        boxes.push_back({x, x + textExtent(text).width, y, std::string(text)});
        QtCanvas::drawText(x, y, text);
    }
};

constexpr int shotWidth = 1400, shotHeight = 900;

struct View {
    const char* name;
    int viewMode;
    int layout;
    bool teams;
};

class ListPictures : public HeadlessTest {
  protected:
    void SetUp() override {
        application();
        HeadlessTest::SetUp();
        resetTournament();
    }

  public:
    // Paints the view and saves it; returns what was drawn.
    std::vector<MeasuringCanvas::Box> paint(const std::string& file, const View& v) {
        if (v.teams && !tournament.event.teamTournament) {
            // The club groups, made as the window makes them when the team view is switched on.
            teamView = false;
            ViewMode = 116;
            SortEntrants();
            buildClubGroups();
        }
        ViewMode = static_cast<int16_t>(v.viewMode);
        listMode = v.viewMode >= 110;
        teamView = v.teams;
        standingsLayout = v.layout;
        tournament.shownRound = tournament.roundsPaired;
        if (v.viewMode == 121) forecastStandings();
        if (!listMode || v.viewMode == 86) rebuildPairingList(tournament.shownRound - 1);
        SortEntrants();
        QImage image(shotWidth, shotHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DeviceCaps caps{shotWidth, shotHeight, shotWidth * 254 / 960, shotHeight * 254 / 960, 96, 96};
        MeasuringCanvas canvas(&painter, &image, caps);
        splashCounter = 0;
        screenClientWidth = shotWidth;
        DrawList(canvas, 0, 0, shotWidth, shotHeight);
        painter.end();
        image.save(QString::fromStdString((listShots() / (file + ".png")).string()));
        return canvas.boxes;
    }
};

// Texts of one row that overlap: the later one starts before the earlier one ends.
std::vector<std::string> overlaps(std::vector<MeasuringCanvas::Box> boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) {
        return a.y != b.y ? a.y < b.y : a.left < b.left;
    });
    std::vector<std::string> found;
    for (size_t i = 1; i < boxes.size(); ++i)
        if (boxes[i].y == boxes[i - 1].y && boxes[i].left < boxes[i - 1].right - 1)
            found.push_back("\"" + boxes[i - 1].text + "\" / \"" + boxes[i].text + "\"");
    return found;
}

void checkAndSave(ListPictures& test, const std::string& event, const std::vector<View>& views) {
    const std::pair<const char*, const char*> languages[] = {
        {"ZIDEDER.DLL", "en"}, {"BRAVNED.DLL", "nl"}, {"BRAVFRA.DLL", "fr"}};
    for (auto [module, language] : languages) {
        useModule(module);
        for (const View& v : views) {
            const std::string file = event + "-" + v.name + "-" + language;
            std::vector<MeasuringCanvas::Box> boxes = test.paint(file, v);
            EXPECT_GT(boxes.size(), 10u) << file;
            std::vector<std::string> run = overlaps(boxes);
            EXPECT_TRUE(run.empty()) << file << ": " << run.size() << " overlaps, first " << run.front();
        }
    }
}

const std::vector<View> individualViews = {
    {"pairings", 90, 0, false},  {"by-name", 86, 0, false},   {"players", 110, 0, false},
    {"by-number", 112, 0, false}, {"standings", 113, 0, false}, {"tiebreaks", 114, 0, false},
    {"round-table", 113, 1, false}, {"cross-table", 113, 2, false}, {"groups", 113, 0, true},
};

TEST_F(ListPictures, AnOpenOf150PlayersAfterFiveRounds) {
    GeneratorOptions o;
    o.seed = 7;
    o.entrants = 150;
    o.rounds = 5;
    o.clubs = 12;
    o.absencePercent = 3;
    ASSERT_FALSE(generateTournament(o).empty());
    setText(tournament.event.eventName, "Bravoni Open");
    setText(tournament.event.place, "Utrecht");
    settings.listOptions.showClubNumber = 1;
    checkAndSave(*this, "open", individualViews);
}

TEST_F(ListPictures, ARoundRobinOfTenPlayersAfterSixOfNineRounds) {
    GeneratorOptions o;
    o.seed = 3;
    o.entrants = 10;
    o.rounds = 9;
    o.pairingSystem = 2;
    o.stopBeforeRound = 6; // six rounds played, three to come: the forecast fills them in
    ASSERT_FALSE(generateTournament(o).empty());
    std::vector<View> views = individualViews;
    views.pop_back();
    views.push_back({"forecast", 121, 0, false});
    views.push_back({"forecast-grid", 121, 2, false});
    views.push_back({"lots", 122, 0, false});
    checkAndSave(*this, "robin", views);
}

TEST_F(ListPictures, ATeamEvent) {
    GeneratorOptions o;
    o.seed = 5;
    o.entrants = 8;
    o.rounds = 5;
    o.pairingSystem = 1;
    o.teamTournament = true;
    o.boardsPerTeam = 4;
    ASSERT_FALSE(generateTournament(o).empty());
    settings.listOptions.showMembers = 1;
    checkAndSave(*this, "teams",
                 {{"pairings", 90, 0, false},
                  {"teams", 113, 0, true},
                  {"team-round-table", 113, 1, true},
                  {"team-cross-table", 113, 2, true},
                  {"players", 113, 0, false}});
}

} // namespace
