// Screenshots of the real window for a person to look at: every view of each event named in
// BRAVONI_SCREENSHOT_EVENTS ("name=file.vaz;name=file.vaz"), in English, Dutch and French,
// written as PNG files into BRAVONI_SCREENSHOT_DIR. scripts/screenshots sets both; without
// them the test is skipped. To add a picture, add a row to `views` (commands run in order
// before the picture, then what the user does with the mouse) or a dialog to `dialogs` (its
// command opens it; the picture is taken and the dialog cancelled).
#include "tests/qt/program.h"

#include "shell/mainwindow_state.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/listgeometry.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct View {
    const char* name;
    std::vector<int> commands;
    enum Needs { any, roundRobin, teams, rounds, swiss } needs = any;
    std::function<void()> mouse = nullptr;
};

void mouseAt(WindowEvent event, int x, int32_t y) {
    WindowMessage m;
    m.event = event;
    m.x = x;
    m.y = static_cast<int>(y);
    postWindowMessage(m);
    QTest::qWait(20);
}

// A click on row or board k, `dx` right of the list's left edge.
void clickAt(int k, int dx) {
    const int32_t y = positionTop(k, listTop()) + 2;
    mouseAt(WindowEvent::leftDown, listLeft() + dx, y);
    mouseAt(WindowEvent::leftUp, listLeft() + dx, y);
}

// Rows 2 to 6 dragged in the margin left of the list.
void dragRange() {
    mouseAt(WindowEvent::leftDown, listLeft() + 3, positionTop(2, listTop()) + 2);
    mouseAt(WindowEvent::mouseMove, listLeft() + 3, positionTop(6, listTop()) + 2);
    mouseAt(WindowEvent::leftUp, listLeft() + 3, positionTop(6, listTop()) + 2);
}

// Views and layouts: each picture starts from the list in entry order, player view, list layout.
const std::vector<View> views = {
    {"players-entry", {110}},
    {"players-row-and-range-selected",
     {110},
     View::any,
     [] {
         clickAt(8, 60);
         dragRange();
     }},
    {"players-alphabetical", {111}},
    {"players-by-number", {112}},
    {"standings", {113}},
    {"standings-tiebreaks", {114}},
    {"standings-without-score", {120}},
    {"standings-round-by-round", {113, 118}},
    {"standings-cross-table", {113, 119}},
    {"lot-numbers", {122}},
    {"lot-numbers-one-picked", {122}, View::swiss, [] { clickAt(1, 60); }},
    {"forecast", {121}, View::roundRobin},
    {"forecast-cross-table", {121, 119}, View::roundRobin},
    {"pairings-current", {90}, View::rounds},
    {"pairings-board-selected", {90}, View::rounds, [] { clickAt(3, 60); }},
    {"pairings-previous", {91}, View::rounds},
    {"pairings-first-round", {90, 91, 91, 91, 91, 91, 91, 91, 91, 91, 91}, View::rounds},
    {"pairings-by-name", {90, 86}, View::rounds},
    {"groups", {116, 113}},
    {"groups-tiebreaks", {116, 114}},
    {"teams-round-by-round", {116, 113, 118}, View::teams},
    {"teams-cross-table", {116, 113, 119}, View::teams},
};

struct DialogShot {
    const char* name;
    int command;
};
// Dialogs opened from the window with the event loaded.
const std::vector<DialogShot> dialogs = {
    {"about", 31},
};

struct Language {
    const char* name;
    int command;
};
const Language languages[] = {{"english", 152}, {"dutch", 151}, {"french", 153}};

std::vector<std::pair<std::string, std::string>> events() {
    std::vector<std::pair<std::string, std::string>> out;
    const char* list = std::getenv("BRAVONI_SCREENSHOT_EVENTS");
    std::stringstream in(list ? list : "");
    std::string item;
    while (std::getline(in, item, ';')) {
        const size_t equals = item.find('=');
        if (equals != std::string::npos) out.emplace_back(item.substr(0, equals), item.substr(equals + 1));
    }
    return out;
}

void post(int command) {
    WindowMessage m;
    m.event = WindowEvent::command;
    m.code = command;
    postWindowMessage(m);
    QTest::qWait(30);
}

void save(const fs::path& file) {
    qtClientArea()->repaint();
    QTest::qWait(20);
    if (!qtMainWindow()->grab().save(QString::fromStdString(file.string())))
        ADD_FAILURE() << "could not write " << file;
}

// Back to the list in entry order, player view, list layout, at the top.
void resetView() {
    for (int c : {115, 117, 110})
        post(c);
    for (WindowEvent bar : {WindowEvent::vScroll, WindowEvent::hScroll}) {
        WindowMessage top;
        top.event = bar;
        top.code = static_cast<int>(ScrollCode::top);
        postWindowMessage(top);
    }
    QTest::qWait(20);
}

void shootDialog(const DialogShot& d, const fs::path& file) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || seen) return;
        seen = true;
        QTest::qWait(50);
        w->grab().save(QString::fromStdString(file.string()));
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    });
    poll.start(50);
    post(d.command);
    for (int i = 0; i < 100 && !seen; ++i)
        QTest::qWait(50);
    poll.stop();
    QTest::qWait(100);
    EXPECT_TRUE(seen) << d.name << " did not open";
}

void shootEvent(const std::string& event, const fs::path& out) {
    auto* window = qobject_cast<QMainWindow*>(qtMainWindow());
    window->showNormal();
    window->resize(1280, 900);
    QTest::qWait(200);
    save(out / (event + "-start.png"));
    const Tournament& t = tournament;
    for (const Language& language : languages) {
        post(language.command);
        for (const View& v : views) {
            if (v.needs == View::roundRobin && t.event.pairingSystem / 2 != 1) continue;
            if (v.needs == View::teams && !t.event.teamTournament) continue;
            if (v.needs == View::rounds && t.roundsPaired == 0) continue;
            if (v.needs == View::swiss && t.event.pairingSystem / 2 != 0) continue;
            resetView();
            for (int c : v.commands)
                post(c);
            if (v.mouse) {
                qtClientArea()->repaint(); // the geometry of this view
                v.mouse();
            }
            const std::string stem = event + "-" + language.name + "-" + v.name;
            save(out / (stem + ".png"));
            // A list longer than the window: its end too, scrolled to show its last lines.
            if (listLines * lineHeight > qtClientArea()->height()) {
                WindowMessage down;
                down.event = WindowEvent::vScroll;
                down.code = static_cast<int>(ScrollCode::thumbPosition);
                down.x = listLines * lineHeight - qtClientArea()->height() + 3 * lineHeight;
                postWindowMessage(down);
                QTest::qWait(30);
                save(out / (stem + "-end.png"));
            }
            // A list wider than the window: its right end too, at the top, where the last
            // column headings are.
            if (listWidth > qtClientArea()->width()) {
                WindowMessage top;
                top.event = WindowEvent::vScroll;
                top.code = static_cast<int>(ScrollCode::top);
                postWindowMessage(top);
                WindowMessage right;
                right.event = WindowEvent::hScroll;
                right.code = static_cast<int>(ScrollCode::bottom);
                postWindowMessage(right);
                QTest::qWait(30);
                save(out / (stem + "-right.png"));
            }
        }
        resetView();
        for (const DialogShot& d : dialogs)
            shootDialog(d, out / (event + "-" + language.name + "-dialog-" + d.name + ".png"));
    }
    post(152);
    // Looking changed nothing worth a question at the end.
    tournament.modified = false;
    settingsChanged = false;
}

class Screenshots : public QtBackendTest {};

TEST_F(Screenshots, EveryViewOfEveryEventInEveryLanguage) {
    const char* folder = std::getenv("BRAVONI_SCREENSHOT_DIR");
    if (!folder || events().empty()) GTEST_SKIP() << "scripts/screenshots names the events and the folder";
    const fs::path out = fs::absolute(fs::path(before) / folder);
    fs::create_directories(out);
    // The lookup files show club and federation names.
    for (const char* f : {"CLUBS.DAT", "CLUBSNED.DAT", "COUNTRY.DAT"})
        fs::copy_file(fs::path(BRAVONI_BIN_DIR) / f, dir / f, fs::copy_options::overwrite_existing);
    for (const auto& [event, file] : events()) {
        QTimer::singleShot(300, [&, event = event] {
            shootEvent(event, out);
            closeProgram();
        });
        EXPECT_EQ(runProgram(fs::absolute(fs::path(before) / file).string(), 600000), 0) << event;
    }
}

} // namespace
