/*
 * Runs the program's window, dialogs, message boxes and printing on Qt. Keys and mouse events of
 * the client area become WindowMessages that are handled at once, or queued while inputHeldBack();
 * drain() dispatches the queue from the Qt loop, woken by zero-delay and window timers. The client
 * area is painted into a kept picture, which invalidate() marks as stale so that the next paint
 * event asks the program for it again. Scroll bars and menus are only views, refilled from the
 * portable layer's state. The mainWindow pointer is shared by nearly everything here and is null
 * before createWindow and after destroyWindow.
 */
#include "platform/qt/qtbackend.h"

#include "platform/qt/qtcanvas.h"
#include "platform/qt/qtdialog.h"
#include "platform/qt/qtpagedjob.h"
#include "platform/resources.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWheelEvent>

#include <clocale>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

struct DialogBackendData {
    // A modeless dialog goes with the main window when that is destroyed first.
    QPointer<QtDialog> widget;
};

namespace {

// Builds one bit mask from both sources. Key events pass no buttons; mouse events pass the buttons
// held down at the time of the event.
int modifiersOf(Qt::KeyboardModifiers m, Qt::MouseButtons buttons = Qt::NoButton) {
    int r = 0;
    if (m & Qt::ShiftModifier) r |= modShift;
    if (m & Qt::ControlModifier) r |= modControl;
    if (m & Qt::AltModifier) r |= modAlt;
    if (buttons & Qt::LeftButton) r |= modLeftButton;
    if (buttons & Qt::RightButton) r |= modRightButton;
    return r;
}

// The program's key of a Qt key; 0 when it has none.
int keyOf(const QKeyEvent* e) {
    bool pad = e->modifiers() & Qt::KeypadModifier;
    int k = e->key();
    // The keypad is tested first because Qt gives its digits the same codes as the upper row: 5 on
    // the pad gives keyPad0 + 5, 5 on the upper row falls through to '5'. With Num Lock off the
    // pad sends Home, Left and so on, which the switch below handles.
    if (pad && k >= Qt::Key_0 && k <= Qt::Key_9) return keyPad0 + (k - Qt::Key_0);
    // The pad's decimal key sends a comma on some keyboard layouts, so both count as the same key.
    if (pad && (k == Qt::Key_Period || k == Qt::Key_Comma)) return keyDecimal;
    switch (k) {
    case Qt::Key_Backspace:
        return keyBack;
    case Qt::Key_Tab:
        return keyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keyEnter;
    case Qt::Key_Escape:
        return keyEscape;
    case Qt::Key_Space:
        return keySpace;
    case Qt::Key_PageUp:
        return keyPageUp;
    case Qt::Key_PageDown:
        return keyPageDown;
    case Qt::Key_End:
        return keyEnd;
    case Qt::Key_Home:
        return keyHome;
    case Qt::Key_Left:
        return keyLeft;
    case Qt::Key_Up:
        return keyUp;
    case Qt::Key_Right:
        return keyRight;
    case Qt::Key_Down:
        return keyDown;
    case Qt::Key_Insert:
        return keyInsert;
    case Qt::Key_Delete:
        return keyDelete;
    case Qt::Key_Period:
        return keyPeriod;
    case Qt::Key_Comma:
        return keyComma;
    default:
        break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return keyF1 + (k - Qt::Key_F1);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    // Letters give the capital whether or not Shift is down; the typed character itself travels
    // separately, as a character message from keyPressEvent.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    return 0;
}

DeviceCaps screenCapsNow() {
    DeviceCaps c;
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen only the sizes are filled in; the pixels per inch keep the defaults of
    // DeviceCaps.
    if (!s) {
        c.horzRes = 1024;
        c.vertRes = 768;
        c.widthMm = 271;
        c.heightMm = 203;
        return c;
    }
    c.horzRes = s->geometry().width();
    c.vertRes = s->geometry().height();
    c.widthMm = static_cast<int>(s->physicalSize().width());
    c.heightMm = static_cast<int>(s->physicalSize().height());
    // The factor 254/960 is 25.4 mm per inch over 96 pixels per inch in whole numbers: 1920 pixels
    // give 508 mm. Without it a width near 0 would reach code that divides by the millimetres.
    if (c.widthMm < 2) c.widthMm = c.horzRes * 254 / 960; // a screen that does not say: 96 per inch
    if (c.heightMm < 2) c.heightMm = c.vertRes * 254 / 960;
    c.logPixelsX = static_cast<int>(s->logicalDotsPerInchX());
    c.logPixelsY = static_cast<int>(s->logicalDotsPerInchY());
    return c;
}

class ClientArea;

class MainWindow : public QMainWindow {
  public:
    MainWindow();
    ClientArea* client = nullptr;
    QScrollBar* hBar = nullptr;
    QScrollBar* vBar = nullptr;
    // Set by destroyWindow() just before it closes the window. It lets closeEvent() accept that
    // close and stops refocusMainWindow() from giving the focus to a window that is going away.
    bool destroying = false;
    // The keyboard belongs to the list: after start-up and after every dialog it gets the focus.
    void takeFocus();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override {
        if (destroying) {
            e->accept();
            return;
        }
        // The program decides: closing may be cancelled by the question to save.
        e->ignore();
        WindowMessage m;
        m.event = WindowEvent::sysCommand;
        m.code = static_cast<int>(SysCommand::close);
        sendWindowMessage(m);
    }
    void moveEvent(QMoveEvent*) override {
        WindowMessage m;
        m.event = WindowEvent::move;
        m.x = x();
        m.y = y();
        sendWindowMessage(m);
    }
};

// The client area: painted by the window procedure into a picture kept between paints, so
// that marks drawn outside painting (windowCanvas) stay until the next paint.
class ClientArea : public QWidget {
  public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking Qt reports moves only while a button is down, and the program would get
        // no mouseMove for a pointer that merely passes over.
        setMouseTracking(true);
        // Every paint event covers the widget with the picture, so Qt need not erase the
        // background first, which would flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QImage picture;
    // True when the picture no longer shows the program's state. Only then does paintEvent() send
    // a paint message; otherwise it just copies the picture to the screen, as when the window is
    // uncovered.
    bool invalid = true;
    std::unique_ptr<QPainter> outsidePainter;
    std::unique_ptr<QtCanvas> outsideCanvas;

    // The canvas returned lives until the next call, the next paint event or the next turn of the
    // event loop, whichever comes first, so callers must fetch it anew each time and not keep the
    // reference.
    Canvas& canvasOutsidePaint() {
        // One painter at a time on the picture: the previous one ends first.
        endOutside();
        ensurePicture();
        outsidePainter = std::make_unique<QPainter>(&picture);
        outsideCanvas = std::make_unique<QtCanvas>(outsidePainter.get(), &picture, screenCapsNow());
        // What is drawn shows at the next event-loop turn.
        QTimer::singleShot(0, this, [this] {
            // Several calls in one turn start several timers. The first to fire ends the drawing
            // and asks for an update; the others find nothing being drawn and do nothing.
            if (endOutside()) update();
        });
        return *outsideCanvas;
    }
    // Ends drawing outside painting; true when something was being drawn.
    bool endOutside() {
        const bool drawing = outsidePainter != nullptr;
        // The canvas goes first because it holds a pointer to the painter.
        outsideCanvas.reset();
        outsidePainter.reset();
        return drawing;
    }

    // The picture has the screen's own pixels (device pixel ratio), so that text stays crisp on
    // a high-resolution screen; the program draws in the widget's coordinates on it.
    void ensurePicture() {
        const qreal ratio = devicePixelRatioF();
        // At least 1 by 1, because a QImage without pixels cannot be painted on. A widget of 800
        // by 600 at a ratio of 2 gets a picture of 1600 by 1200, on which the program still draws
        // in 800 by 600.
        QSize size = (QSizeF(this->size().expandedTo(QSize(1, 1))) * ratio).toSize();
        if (picture.size() != size || picture.devicePixelRatio() != ratio) {
            picture = QImage(size, QImage::Format_RGB32);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::white);
            // A new picture is blank, so what the program drew has to be painted again. In
            // paintEvent() this is tested right after the call, so the same paint fills it.
            invalid = true;
        }
    }
    void keyPressed(QKeyEvent* e) { keyPressEvent(e); }

  protected:
    void paintEvent(QPaintEvent*) override {
        // Never ask for another paint from inside one: the window would repaint without end.
        endOutside();
        ensurePicture();
        if (invalid) {
            // Cleared before the message goes out: if the program calls invalidate() while it
            // paints, the flag is set again and that request is not lost.
            invalid = false;
            // The painter lives only inside this block, so drawing on the picture has ended before
            // the picture is copied to the screen below.
            QPainter p(&picture);
            QtCanvas canvas(&p, &picture, screenCapsNow());
            WindowMessage m;
            m.event = WindowEvent::paint;
            m.canvas = &canvas;
            m.width = width();
            m.height = height();
            sendWindowMessage(m);
        }
        QPainter screen(this);
        screen.drawImage(0, 0, picture);
    }
    void resizeEvent(QResizeEvent*) override {
        invalid = true;
        WindowMessage m;
        m.event = WindowEvent::size;
        m.x = width();
        m.y = height();
        m.width = width();
        m.height = height();
        sendWindowMessage(m);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // One key press can give two messages: keyDown for the key, then character for the text it
        // typed. Held-back input is posted in that same order, so the program sees the same
        // sequence later.
        int key = keyOf(e);
        if (key) {
            WindowMessage m;
            m.event = WindowEvent::keyDown;
            m.code = key;
            m.modifiers = modifiersOf(e->modifiers());
            if (inputHeldBack())
                postWindowMessage(m);
            else
                dispatchWindowMessage(m);
        }
        QString text = e->text();
        // Control characters such as those of Enter or Backspace are not printable, and Ctrl and
        // Alt combinations are commands, so these reach the program as keyDown only.
        if (!text.isEmpty() && text[0].isPrint() &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            std::string c = cp1252String(text.left(1));
            WindowMessage m;
            m.event = WindowEvent::character;
            // Through unsigned char, so that letters above 127 stay positive: é is 0xE9 and must
            // arrive as 233, not as -23. A character that converts to nothing arrives as '?'.
            m.code = static_cast<unsigned char>(c.empty() ? '?' : c[0]);
            if (inputHeldBack())
                postWindowMessage(m);
            else
                sendWindowMessage(m);
        }
    }
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key of the window
    void mouse(WindowEvent event, QMouseEvent* e) {
        WindowMessage m;
        m.event = event;
        m.x = static_cast<int>(e->position().x());
        m.y = static_cast<int>(e->position().y());
        m.modifiers = modifiersOf(e->modifiers(), e->buttons());
        if (inputHeldBack())
            postWindowMessage(m);
        else
            sendWindowMessage(m);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            mouse(WindowEvent::leftDown, e);
        else if (e->button() == Qt::RightButton)
            mouse(WindowEvent::rightDown, e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt keeps sending moves and the release to the widget where the button went down, even
        // when the pointer has left it. The test against rect() tells the program which of the two
        // it was, so a drag that ends outside the list is not taken for a drop in it.
        if (e->button() == Qt::LeftButton)
            mouse(rect().contains(e->position().toPoint()) ? WindowEvent::leftUp
                                                           : WindowEvent::nonClientLeftUp,
                  e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) mouse(WindowEvent::leftDoubleClick, e);
    }
    void wheelEvent(QWheelEvent* e) override {
        // Three lines a notch, as the desktop scrolls; with Shift the list moves sideways.
        const QPoint steps = e->angleDelta() / 120;
        // A wheel that tilts sideways has no vertical part and scrolls sideways without Shift too.
        const bool sideways = (e->modifiers() & Qt::ShiftModifier) || steps.y() == 0;
        const int notches = sideways ? (steps.y() != 0 ? steps.y() : steps.x()) : steps.y();
        // Unlike keys and mouse buttons, wheel turns are dropped and not queued while input is
        // held back.
        if (notches == 0 || inputHeldBack()) return;
        const WindowEvent event = sideways ? WindowEvent::hScroll : WindowEvent::vScroll;
        // Turning away from the user is positive and scrolls up. One notch gives three lineUp
        // messages on the vertical bar, or a single one on the horizontal bar, where lineUp means
        // a step to the left.
        const ScrollCode code = notches > 0 ? ScrollCode::lineUp : ScrollCode::lineDown;
        for (int i = 0; i < std::abs(notches) * (sideways ? 1 : 3); ++i) {
            WindowMessage m;
            m.event = event;
            m.code = static_cast<int>(code);
            sendWindowMessage(m);
        }
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        mouse(rect().contains(e->position().toPoint()) ? WindowEvent::mouseMove
                                                       : WindowEvent::nonClientMouseMove,
              e);
    }
};

void sendScroll(ScrollBar bar, ScrollCode code, int position) {
    WindowMessage m;
    m.event = bar == ScrollBar::vertical ? WindowEvent::vScroll : WindowEvent::hScroll;
    m.code = static_cast<int>(code);
    m.x = position;
    sendWindowMessage(m);
}

// Copies range and position from the portable layer, which owns them, to the widget. Signals are
// blocked so that this does not come back as a scroll action, and the range is set first because
// setValue() cuts the value to the range in force.
void restoreBar(QScrollBar* b, ScrollBar bar) {
    const QSignalBlocker block(b);
    int lo, hi;
    scrollRange(bar, lo, hi);
    b->setRange(lo, hi);
    b->setValue(scrollPosition(bar));
}

void wireBar(QScrollBar* b, ScrollBar bar) {
    // While the thumb is dragged only sliderMoved reports the position; the bar's own value waits
    // for the release.
    b->setTracking(false);
    QObject::connect(b, &QScrollBar::actionTriggered, b, [b, bar](int action) {
        ScrollCode code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = ScrollCode::lineDown;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = ScrollCode::lineUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = ScrollCode::pageDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = ScrollCode::pageUp;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = ScrollCode::top;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = ScrollCode::bottom;
            break;
        default:
            // A drag of the thumb arrives here as SliderMove and is left to the sliderMoved
            // connection below, so that it is not reported twice.
            return;
        }
        // The program moves the bar itself: undo Qt's own step first.
        QTimer::singleShot(0, b, [b, bar] { restoreBar(b, bar); });
        sendScroll(bar, code, 0);
    });
    QObject::connect(b, &QScrollBar::sliderMoved, b,
                     [bar](int value) { sendScroll(bar, ScrollCode::thumbTrack, value); });
    QObject::connect(b, &QScrollBar::sliderReleased, b, [b, bar] {
        // The order is that of a Windows scroll bar: thumbTrack while dragging, then thumbPosition
        // with the final place, then endScroll. The bar is read back last, since the program may
        // have settled on another position.
        sendScroll(bar, ScrollCode::thumbPosition, b->sliderPosition());
        sendScroll(bar, ScrollCode::endScroll, 0);
        restoreBar(b, bar);
    });
}

MainWindow::MainWindow() {
    auto* centre = new QWidget(this);
    auto* grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    client = new ClientArea(centre);
    vBar = new QScrollBar(Qt::Vertical, centre);
    hBar = new QScrollBar(Qt::Horizontal, centre);
    grid->addWidget(client, 0, 0);
    grid->addWidget(vBar, 0, 1);
    grid->addWidget(hBar, 1, 0);
    setCentralWidget(centre);
    // Clicking a bar leaves the keyboard with the list.
    vBar->setFocusPolicy(Qt::NoFocus);
    hBar->setFocusPolicy(Qt::NoFocus);
    wireBar(vBar, ScrollBar::vertical);
    wireBar(hBar, ScrollBar::horizontal);
}

void MainWindow::takeFocus() {
    activateWindow();
    client->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
    // A key that reached the frame (nothing inside had the focus) is the list's all the same.
    client->keyPressed(e);
    takeFocus();
}

MainWindow* mainWindow = nullptr;

// The main window gets the keyboard back once a dialog, box or chooser has closed.
void refocusMainWindow() {
    if (mainWindow && !mainWindow->destroying) mainWindow->takeFocus();
}

// Ends with the keyboard back at the main window, however the modal scope is left.
struct FocusReturns {
    ~FocusReturns() { refocusMainWindow(); }
};

// One printer for the whole run, made on first use. The print dialog leaves its choices in it,
// page layout included, and QtPrintJob::prepare() copies them from here, so a setup made once
// counts for later jobs.
QPrinter& sharedPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    // The measures the program works with are those of the whole sheet.
    printer.setFullPage(true);
    return printer;
}

void applySetup(QPrinter& printer, const PrintSetup& s) {
    // Empty names leave the printer as it is, so that an earlier choice stays in force.
    if (!s.printerName.empty()) printer.setPrinterName(qtString(s.printerName));
    if (!s.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qtPath(s.outputFile));
    }
    // Copies below 1 are raised to 1, as a setup may hold any number.
    printer.setCopyCount(s.copies < 1 ? 1 : s.copies);
    printer.setCollateCopies(s.collate);
}

DeviceCaps printerCaps(QPrinter& printer) {
    DeviceCaps c;
    c.horzRes = printer.width();
    c.vertRes = printer.height();
    c.widthMm = printer.widthMM();
    c.heightMm = printer.heightMM();
    c.logPixelsX = printer.logicalDpiX();
    c.logPixelsY = printer.logicalDpiY();
    return c;
}

// The program makes the copies itself (the whole range once a copy), so the printer is told
// to print one; and the whole sheet is the device, the program keeping its own margins.
class QtPrintJob : public PrintJob {
  public:
    explicit QtPrintJob(const PrintSetup& s) : printer(QPrinter::HighResolution), caps(prepare(s)), pages(printer, caps) {}
    Canvas& canvas() override { return pages.canvas(); }
    bool startDocument(const std::string& name) override {
        printer.setDocName(qtString(name));
        return pages.startDocument(name);
    }
    bool newFrame() override { return pages.newFrame(); }
    bool endDocument() override { return pages.endDocument(); }
    void abortDocument() override {
        printer.abort();
        pages.abortDocument();
    }

  private:
    // The order matters. The shared printer's choices come first, then the setup's, which win over
    // them; the single copy and the full page are set after both, because applySetup() sets the
    // setup's copies and a page layout brings its own mode. The measures are taken last, when
    // nothing changes them any more.
    DeviceCaps prepare(const PrintSetup& s) {
        QPrinter& shared = sharedPrinter();
        if (!shared.printerName().isEmpty()) printer.setPrinterName(shared.printerName());
        printer.setPageLayout(shared.pageLayout());
        if (shared.outputFormat() == QPrinter::PdfFormat && !shared.outputFileName().isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(shared.outputFileName());
        }
        applySetup(printer, s);
        printer.setCopyCount(1);
        printer.setFullPage(true);
        return printerCaps(printer);
    }
    // The declaration order of these three is the order in which they are built: prepare() works
    // on the printer to get caps, and pages needs both. Moving one would use a member before it
    // exists.
    QPrinter printer;
    DeviceCaps caps;
    QtPagedJob pages;
};

// Qt's name filters of a filter text: pairs of description and pattern, each ended by NUL.
QStringList nameFilters(const std::string& filter) {
    QStringList out;
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the end so that a last part without its NUL is still taken. Empty parts
    // are skipped, and so is a description left without a pattern.
    for (size_t i = 0; i <= filter.size(); ++i) {
        if (i == filter.size() || filter[i] == '\0') {
            if (i > start) parts.push_back(filter.substr(start, i - start));
            start = i + 1;
        }
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = qtString(parts[i + 1]).replace(';', ' ');
        // File names on this system have a case: accept both.
        QString both = pattern + " " + pattern.toLower();
        out << qtString(parts[i]).replace('(', '[').replace(')', ']') + " (" + both + ")";
    }
    return out;
}

class QtBackend : public PlatformBackend {
  public:
    QtBackend() = default;

    void drain() {
        // A long search looks at the queue itself and takes only what it may serve; the rest
        // waits here until it has ended.
        if (inputHeldBack()) return;
        WindowMessage m;
        while (!quitPosted() && takeQueuedMessage(m))
            dispatchWindowMessage(m);
        // Quitting can be asked for by one of the messages just dispatched; the rest of the queue
        // is then left alone and the loop is told to end.
        if (quitPosted()) QCoreApplication::exit(quitExitCode());
    }

    void runModal(Dialog& d) override {
        QWidget* parent = mainWindow;
        if (d.owner && d.owner->backend && d.owner->backend->widget) parent = d.owner->backend->widget;
        // Declared before the dialog widget, so it is destroyed after it: the main window takes
        // the focus only once the dialog is gone.
        FocusReturns focus;
        QtDialog w(d, parent);
        DialogBackendData data{&w};
        // Set before the init message, so that the widget already follows the controls the
        // procedure changes during init. It points to a local variable and must be null again
        // before this method returns.
        d.backend = &data;
        DialogMessage init;
        init.event = DialogEvent::init;
        deliverDialogMessage(d, init);
        w.syncAll();
        // A procedure may end the dialog during init; it is then never shown.
        if (!d.ended) {
            w.exec();
            // Closed by the window system without the procedure's word: as cancelled.
            if (!d.ended) endDialog(d, 0);
        }
        d.backend = nullptr;
    }
    void showModeless(Dialog& d) override {
        QWidget* parent = mainWindow;
        if (d.tmpl.insideMainWindow && mainWindow) parent = mainWindow->client;
        auto* w = new QtDialog(d, parent);
        // Unlike in runModal() this data outlives the call, so it lies on the heap until
        // closeModeless() frees it.
        d.backend = new DialogBackendData{w};
        DialogMessage init;
        init.event = DialogEvent::init;
        deliverDialogMessage(d, init);
        w->syncAll();
        w->show();
    }
    void closeModeless(Dialog& d) override {
        if (!d.backend) return;
        // The pointer is null when the main window took the widget with it; deleting null does
        // nothing, and the data is still freed once.
        delete d.backend->widget.data();
        delete d.backend;
        d.backend = nullptr;
    }
    void dialogChanged(Dialog& d, int id) override {
        // Both tests are needed: backend is null while the dialog has no widget at all, and widget
        // becomes null when Qt destroyed it first.
        if (d.backend && d.backend->widget) d.backend->widget->sync(id);
    }
    void dialogControlAdded(Dialog& d, int id) override {
        if (d.backend && d.backend->widget) d.backend->widget->addControl(id);
    }
    void focusMainWindow() override { refocusMainWindow(); }
    void dialogRepaint(Dialog& d, int id) override {
        if (d.backend && d.backend->widget) d.backend->widget->repaintControl(id);
    }
    void dialogBaseUnits(const DialogTemplate& t, int& baseX, int& baseY) override {
        qtDialogBaseUnits(t, baseX, baseY);
    }
    void dialogFault(Dialog& d, const std::string& what) override {
        std::cerr << "bravoni: " << what << " (dialog " << d.tmpl.name << ")\n";
    }

    void templateMissing(const std::string& name) override {
        if (!languageModule().dialogs.empty())
            std::cerr << "bravoni: the language module has no dialog " << name << '\n';
    }

    void beep() override { QApplication::beep(); }

    int messageBox(const MessageBoxRequest& r) override {
        FocusReturns focus;
        QMessageBox box(mainWindow);
        box.setWindowTitle(qtString(r.caption));
        // With the real letters of a path the text names.
        box.setText(QString::fromUtf8(r.utf8Text));
        switch (r.icon) {
        case MessageIcon::error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::none:
            break;
        }
        QMessageBox::StandardButtons buttons;
        // The button that Escape and the close box stand for, named for each set because not every
        // set has a Cancel: with yesNo it is No.
        QMessageBox::StandardButton escape = QMessageBox::NoButton;
        switch (r.buttons) {
        case MessageButtons::ok:
            buttons = QMessageBox::Ok;
            escape = QMessageBox::Ok;
            break;
        case MessageButtons::okCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
        case MessageButtons::yesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            escape = QMessageBox::No;
            break;
        case MessageButtons::yesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
        case MessageButtons::retryCancel:
            buttons = QMessageBox::Retry | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
        case MessageButtons::abortRetryIgnore:
            buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
            escape = QMessageBox::Ignore;
            break;
        }
        box.setStandardButtons(buttons);
        box.setEscapeButton(escape);
        const std::pair<int, QMessageBox::StandardButton> defaults[] = {
            {answerOk, QMessageBox::Ok},       {answerCancel, QMessageBox::Cancel}, {answerYes, QMessageBox::Yes},
            {answerNo, QMessageBox::No},       {answerRetry, QMessageBox::Retry},   {answerAbort, QMessageBox::Abort},
            {answerIgnore, QMessageBox::Ignore}};
        // The default is set only when the box has that button; answerNone matches no entry and
        // leaves the choice to Qt.
        for (const auto& [answer, standard] : defaults)
            if (answer == r.defaultAnswer && (buttons & standard)) box.setDefaultButton(standard);
        // The buttons speak the module's language (texts 1990-1996) where it names them.
        const std::pair<QMessageBox::StandardButton, int> labels[] = {
            {QMessageBox::Ok, 1990},    {QMessageBox::Cancel, 1991}, {QMessageBox::Yes, 1992},
            {QMessageBox::No, 1993},    {QMessageBox::Retry, 1994},  {QMessageBox::Abort, 1995},
            {QMessageBox::Ignore, 1996}};
        for (const auto& [standard, number] : labels) {
            QAbstractButton* b = box.button(standard);
            std::string label = moduleText(number);
            // A number without a text in the module leaves Qt's own label on the button.
            if (b && !label.empty()) b->setText(qtString(label));
        }
        box.exec();
        switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok:
            return answerOk;
        case QMessageBox::Cancel:
            return answerCancel;
        case QMessageBox::Yes:
            return answerYes;
        case QMessageBox::No:
            return answerNo;
        case QMessageBox::Retry:
            return answerRetry;
        case QMessageBox::Abort:
            return answerAbort;
        case QMessageBox::Ignore:
            return answerIgnore;
        default:
            break;
        }
        return escape == QMessageBox::Ok ? answerOk : escape == QMessageBox::No ? answerNo : answerCancel;
    }

    bool createWindow(const std::string& className) override {
        mainWindow = new MainWindow;
        // The menu timer belongs to the window it was started for and never fires once that is
        // gone. The flag could then still be set and would block every menu of the new window.
        menuPending = false;
        mainWindow->setObjectName(QString::fromStdString(className));
        // Where it was left last time; the first time maximised, title bar and all on the screen.
        QScreen* s = QGuiApplication::primaryScreen();
        QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
        // Leaves a tenth free on each side, so 1000 by 800 gives a window of 800 by 640. This is
        // also the size it returns to when the user leaves the maximised state.
        mainWindow->setGeometry(
            area.adjusted(area.width() / 10, area.height() / 10, -area.width() / 10, -area.height() / 10));
        bool placed = false;
        if (!windowPlaceFile().empty()) {
            QSettings place(qtPath(windowPlaceFile()), QSettings::IniFormat);
            // Returns false for an empty or unreadable entry, as on the first start, and the
            // window is then maximised below.
            placed = mainWindow->restoreGeometry(place.value("window/geometry").toByteArray());
        }
        if (placed)
            mainWindow->show();
        else
            mainWindow->showMaximized();
        mainWindow->takeFocus();
        // The program may have set range and position before there was a window;
        // windowScrollChanged() ignored those changes, so they are fetched now.
        restoreBar(mainWindow->vBar, ScrollBar::vertical);
        restoreBar(mainWindow->hBar, ScrollBar::horizontal);
        return true;
    }
    void destroyWindow() override {
        for (auto& [id, timer] : timers)
            timer->stop();
        if (!mainWindow) return;
        if (!windowPlaceFile().empty()) {
            QSettings place(qtPath(windowPlaceFile()), QSettings::IniFormat);
            // Taken before the window is closed, while its place on the screen still holds.
            place.setValue("window/geometry", mainWindow->saveGeometry());
            place.sync();
        }
        // Without this flag closeEvent() would refuse the close and ask the program again.
        mainWindow->destroying = true;
        mainWindow->close();
        // Deleted by the event loop later, because this can be called from inside one of the
        // window's own events. The pointer is cleared at once, so the other methods treat the
        // window as gone.
        mainWindow->deleteLater();
        mainWindow = nullptr;
    }
    void windowIconChanged() override {
        if (mainWindow && !windowIcon().empty())
            mainWindow->setWindowIcon(QIcon(QPixmap::fromImage(qtImage(windowIcon()))));
    }
    void windowTitleChanged() override {
        if (mainWindow) mainWindow->setWindowTitle(QString::fromUtf8(windowTitleUtf8()));
    }
    void windowMenuChanged() override {
        // A rebuild of the menu checks and greys many items: show the result once.
        if (!mainWindow || menuPending) return;
        menuPending = true;
        QTimer::singleShot(0, mainWindow, [this] {
            menuPending = false;
            rebuildMenuBar();
        });
    }
    // Qt's own dialogs (files, printer, font) in the language of the active module.
    void followModuleLanguage() {
        std::string file = std::filesystem::path(languageModulePath()).filename().string();
        QString language = file == "BRAVNED.DLL" ? "nl" : file == "BRAVFRA.DLL" ? "fr" : "";
        // Remembered even when no translation could be loaded, so that a menu rebuild does not
        // look for it each time.
        if (language == qtLanguage) return;
        qtLanguage = language;
        // The same translator object is used for each language, so it is taken out before it loads
        // another. With an empty language it stays out and Qt speaks its built-in English.
        QCoreApplication::removeTranslator(&qtTranslator);
        if (!language.isEmpty() &&
            qtTranslator.load("qtbase_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qtTranslator);
    }

    void rebuildMenuBar() {
        followModuleLanguage();
        if (!mainWindow) return;
        QMenuBar* bar = mainWindow->menuBar();
        bar->clear();
        const ResourceModule& module = languageModule();
        // A std::function rather than a plain lambda, because it calls itself for menus inside
        // menus.
        std::function<void(QMenu*, const std::vector<MenuItem>&)> fill;
        fill = [&](QMenu* menu, const std::vector<MenuItem>& items) {
            for (const MenuItem& item : items) {
                if (item.separator) {
                    menu->addSeparator();
                } else if (item.isPopup) {
                    QMenu* sub = menu->addMenu(qtString(item.text));
                    fill(sub, item.popup);
                } else {
                    QAction* a = menu->addAction(itemText(item));
                    configure(a, item);
                }
            }
        };
        for (const MenuItem& item : windowMenu().items) {
            if (item.isPopup) {
                auto* menu = new QMenu(qtString(item.text), bar);
                // An item's own picture goes before the module's bitmap of that name. Either one
                // replaces the text, so the title is emptied below; when there is no picture the
                // text stays.
                const Bitmap* face = !item.face.empty() ? &item.face : module.bitmap(item.bitmap);
                if (!item.bitmap.empty() && face && !face->empty()) {
                    QPixmap pixmap = QPixmap::fromImage(qtImage(*face));
                    menu->setIcon(QIcon(pixmap));
                    menu->setTitle(QString());
                }
                fill(menu, item.popup);
                bar->addMenu(menu);
            } else if (item.separator) {
                bar->addSeparator();
            } else {
                QAction* a = bar->addAction(itemText(item));
                configure(a, item);
            }
        }
    }
    // An item that names a path shows its real letters.
    static QString itemText(const MenuItem& item) {
        return item.utf8Text.empty() ? qtString(item.text) : QString::fromUtf8(item.utf8Text);
    }
    static void configure(QAction* a, const MenuItem& item) {
        a->setEnabled(!item.greyed);
        if (item.checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        // Copied, since the MenuItem may have been replaced by the time the user clicks.
        int command = item.command;
        QObject::connect(a, &QAction::triggered, [command] {
            WindowMessage m;
            m.event = WindowEvent::command;
            m.code = command;
            // Through the queue, as the window system delivers menu commands.
            postWindowMessage(m);
        });
    }
    void windowScrollChanged(ScrollBar bar) override {
        if (!mainWindow) return;
        restoreBar(bar == ScrollBar::vertical ? mainWindow->vBar : mainWindow->hBar, bar);
    }
    void windowCursorChanged() override {
        if (!mainWindow) return;
        Qt::CursorShape shape = Qt::ArrowCursor;
        switch (cursorKind()) {
        case CursorKind::arrow:
            shape = Qt::ArrowCursor;
            break;
        case CursorKind::wait:
            shape = Qt::WaitCursor;
            break;
        case CursorKind::exchange:
            shape = Qt::DragMoveCursor;
            break;
        case CursorKind::select:
            shape = Qt::PointingHandCursor;
            break;
        }
        mainWindow->client->setCursor(shape);
        // The override cursor covers all the program's windows, not just the client area. Each
        // call with wait puts another one on Qt's stack, so every other kind takes off all of
        // them, not just one.
        if (cursorKind() == CursorKind::wait)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
    }
    void invalidate(int left, int top, int right, int bottom) override {
        if (!mainWindow) return;
        // The program always repaints the whole picture; the rectangle only limits what is then
        // copied to the screen. A negative right side stands for the whole client area, and 10,
        // 20, 110, 50 becomes a rectangle 100 wide and 30 high.
        mainWindow->client->invalid = true;
        if (right < 0)
            mainWindow->client->update();
        else
            mainWindow->client->update(QRect(left, top, right - left, bottom - top));
    }
    Canvas& windowCanvas() override {
        if (!mainWindow) {
            // Callers get a reference and cannot be given nothing, so without a window they draw
            // on a canvas that has no painter.
            static QImage none(1, 1, QImage::Format_RGB32);
            static QtCanvas nowhere(nullptr, &none, DeviceCaps{});
            return nowhere;
        }
        return mainWindow->client->canvasOutsidePaint();
    }
    WindowGeometry geometry() override {
        WindowGeometry g;
        DeviceCaps s = screenCapsNow();
        g.screenWidth = s.horzRes;
        g.screenHeight = s.vertRes;
        // Without a window the whole screen counts as the window and its client area, so that
        // sizes worked out from them are not 0.
        if (!mainWindow) {
            g.width = g.clientWidth = s.horzRes;
            g.height = g.clientHeight = s.vertRes;
            return g;
        }
        QRect frame = mainWindow->frameGeometry();
        g.x = frame.x();
        g.y = frame.y();
        g.width = frame.width();
        g.height = frame.height();
        g.clientWidth = mainWindow->client->width();
        const QPoint origin = mainWindow->client->mapToGlobal(QPoint(0, 0));
        g.clientX = origin.x();
        g.clientY = origin.y();
        g.clientHeight = mainWindow->client->height();
        // Before the bar has its items it may not have its height yet: then what it asks for.
        g.menuHeight = std::max(mainWindow->menuBar()->height(), mainWindow->menuBar()->sizeHint().height());
        // Frame geometry includes what the desktop draws around the window, geometry() does not.
        // The difference at the top is the title bar; half the difference in width is one side
        // border, so 810 against 800 gives 5.
        g.captionHeight = mainWindow->geometry().y() - frame.y();
        g.frameHeight = (frame.width() - mainWindow->width()) / 2;
        g.hScrollHeight = mainWindow->hBar->height();
        return g;
    }
    DeviceCaps screenCaps() override { return screenCapsNow(); }
    void captureMouse(bool capture) override {
        if (!mainWindow) return;
        // While captured, the client area gets the mouse events of the whole screen, so a release
        // must follow each capture.
        if (capture)
            mainWindow->client->grabMouse();
        else
            mainWindow->client->releaseMouse();
    }
    void messagePosted() override {
        if (quitPosted()) {
            // Has no effect when the loop is not running yet; runLoop() therefore tests
            // quitPosted() itself before it enters the loop.
            QCoreApplication::exit(quitExitCode());
            return;
        }
        // Not dispatched on the spot: the message is handled from the event loop, after the code
        // that posted it has returned.
        QTimer::singleShot(0, [this] { drain(); });
    }
    void runLoop() override {
        // Handles what was posted before the loop started; one of those messages may already ask
        // to quit.
        drain();
        if (!quitPosted()) QApplication::exec();
    }
    // Serves waiting events for at most 20 milliseconds, so that long work can call it often
    // without standing still.
    void gatherEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }
    // A window timer wakes the loop when it is due; the portable layer queues its message.
    void timerChanged(int id, int periodMs) override {
        std::unique_ptr<QTimer>& timer = timers[id];
        if (periodMs <= 0) {
            if (timer) timer->stop();
            return;
        }
        if (!timer) {
            timer = std::make_unique<QTimer>();
            // Never before the portable clock says the timer is due.
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer.get(), &QTimer::timeout, [this] { drain(); });
        }
        // Starting a timer that already runs gives it the new period from now on.
        timer->start(periodMs);
    }

    bool chooseFile(FileChoice& c, bool save) {
        FocusReturns focus;
        QFileDialog dialog(mainWindow);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        QStringList filters = nameFilters(c.filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // The filter index counts from 1 in the program and from 0 in Qt: 2 picks filters[1],
            // while 0 or a number past the end picks the first.
            int index = c.filterIndex >= 1 && c.filterIndex <= filters.size() ? c.filterIndex - 1 : 0;
            dialog.selectNameFilter(filters[index]);
        }
        if (!c.directory.empty()) dialog.setDirectory(qtPath(c.directory));
        if (!c.fileName.empty()) dialog.selectFile(qtPath(c.fileName));
        if (!c.defaultExtension.empty()) dialog.setDefaultSuffix(qtString(c.defaultExtension));
        // On cancel the caller's choice is returned untouched, since fields of it are written only
        // below this line.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        // A name typed as "../Zürich/open.vaz" comes back with the "..": the path the user
        // means, without it, is the one the recent files and the title then name.
        c.fileName = pathOfQt(QDir::cleanPath(dialog.selectedFiles().first()));
        int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
        if (chosen >= 0) c.filterIndex = chosen + 1;
        return true;
    }
    bool chooseOpenFile(FileChoice& c) override { return chooseFile(c, false); }
    bool chooseSaveFile(FileChoice& c) override { return chooseFile(c, true); }
    bool chooseFont(Font& font, bool) override {
        FocusReturns focus;
        bool ok = false;
        // The dialog starts from the face the list is really drawn in: a description without a
        // face names only a pitch ("monospace"), which the dialog's list of faces does not hold,
        // and it fell back to its first proportional face, so OK alone changed the list's font.
        QFont current = qtFont(font, mainWindow);
        current.setFamily(QFontInfo(current).family());
        QFont chosen = QFontDialog::getFont(&ok, current, mainWindow);
        if (!ok) return false;
        Font f;
        QFontMetrics m(chosen);
        // Stored negative, the Windows sign for a character height instead of a cell height. QFont
        // gives -1 as pixel size when the font was set in points; the ascent is taken then.
        f.height = -(chosen.pixelSize() > 0 ? chosen.pixelSize() : m.ascent());
        f.weight = chosen.bold() ? 700 : 400;
        f.italic = chosen.italic() ? 1 : 0;
        f.underline = chosen.underline() ? 1 : 0;
        f.strikeOut = chosen.strikeOut() ? 1 : 0;
        f.pitchAndFamily = chosen.fixedPitch() ? 1 : 2;
        f.faceName = cp1252String(chosen.family()).substr(0, 31);
        font = f;
        return true;
    }
    bool setClipboardText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(qtString(text));
        return true;
    }
    bool getClipboardText(std::string& text) override {
        QString t = QGuiApplication::clipboard()->text();
        // A clipboard without text, one that holds a picture for instance, counts as failure and
        // leaves the caller's string as it was.
        if (t.isNull() || t.isEmpty()) return false;
        text = cp1252String(t);
        return true;
    }
    bool showHelpIndex(const std::string& fileName) override {
        const std::string path = htmlHelpPath(fileName);
        std::error_code error;
        // The form with an error code does not throw; a path that cannot be examined counts as no
        // help file.
        if (!std::filesystem::is_regular_file(path, error)) return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(qtPath(path)));
    }
    bool printDialog(PrintSetup& setup, bool setupOnly) override {
        FocusReturns focus;
        QPrinter& printer = sharedPrinter();
        // Done before the dialog is made, so that it opens with the setup's printer, copies and
        // output file.
        applySetup(printer, setup);
        QPrintDialog dialog(&printer, mainWindow);
        if (!setupOnly) {
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
            dialog.setMinMax(setup.minPage, setup.maxPage);
            printer.setFromTo(setup.fromPage, setup.toPage);
        } else if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            // The setup prints nothing: its button only keeps the choice ("Print" there made the
            // user expect a printout that never came).
            if (QPushButton* keep = buttons->button(QDialogButtonBox::Ok)) keep->setText("OK");
        }
        if (dialog.exec() != QDialog::Accepted) return false;
        setup.valid = true;
        setup.copies = printer.copyCount();
        setup.collate = printer.collateCopies();
        setup.printerName = cp1252String(printer.printerName());
        setup.outputFile =
            printer.outputFormat() == QPrinter::PdfFormat ? pathOfQt(printer.outputFileName()) : "";
        setup.pageRange = printer.printRange() == QPrinter::PageRange;
        // Without a range the setup keeps its earlier from and to pages, ready for the next time a
        // range is chosen.
        if (setup.pageRange) {
            setup.fromPage = printer.fromPage();
            setup.toPage = printer.toPage();
        }
        return true;
    }
    bool defaultPrinterCaps(const PrintSetup& setup, DeviceCaps& caps) override {
        QPrinter& printer = sharedPrinter();
        applySetup(printer, setup);
        caps = printerCaps(printer);
        return caps.horzRes > 0 && caps.vertRes > 0;
    }
    std::unique_ptr<PrintJob> openPrintJob(const PrintSetup& setup) override {
        return std::make_unique<QtPrintJob>(setup);
    }

  private:
    std::map<int, std::unique_ptr<QTimer>> timers;
    bool menuPending = false;
    QTranslator qtTranslator;
    QString qtLanguage;
};

} // namespace

void installQtBackend() {
    // QApplication takes the user's locale for everything; numbers in the program's texts,
    // files and typed fields use the point whatever the desktop's language (a French desktop
    // would otherwise print "2,5" into a report and stop reading "2.5" at the point).
    std::setlocale(LC_NUMERIC, "C");
    // Made once and deliberately not deleted, so that its timers and translator are not destroyed
    // at exit, after the application object has gone. A second call installs the same object
    // again.
    static QtBackend* backend = new QtBackend;
    setPlatformBackend(backend);
}

QWidget* qtMainWindow() {
    return mainWindow;
}

QWidget* qtClientArea() {
    return mainWindow ? mainWindow->client : nullptr;
}

// Points to the live picture: its content changes with each paint and it ends with the window, so
// copy it to compare two states.
const QImage* qtClientPicture() {
    return mainWindow ? &mainWindow->client->picture : nullptr;
}

QWidget* qtDialogWidget(Dialog& d) {
    return d.backend ? d.backend->widget.data() : nullptr;
}

QWidget* qtDialogControl(Dialog& d, int id) {
    return d.backend && d.backend->widget ? d.backend->widget->widgetOf(id) : nullptr;
}

Dialog* qtShownDialog(QWidget* widget) {
    auto* shown = dynamic_cast<QtDialog*>(widget);
    // The cast gives null for a null widget as well as for one that is not a QtDialog.
    return shown ? &shown->portable() : nullptr;
}

QWidget* buildQtDialogWidget(const DialogTemplate& tmpl) {
    auto* d = new Dialog;
    buildDialog(*d, tmpl, nullptr);
    auto* w = new QtDialog(*d, nullptr);
    // The widget is not run by the backend, so nobody else would free the Dialog it refers to. The
    // signal comes after QtDialog's own destructor has run, so the Dialog outlives its use there.
    // The caller owns the widget.
    QObject::connect(w, &QObject::destroyed, [d] { delete d; });
    return w;
}

std::string htmlHelpPath(const std::string& helpFileName) {
    std::filesystem::path name(helpFileName);
    name.replace_extension(".HTM");
    // The program runs in its own directory, where the help lies beside the modules.
    std::error_code error;
    std::filesystem::path dir = std::filesystem::current_path(error);
    // Any directory in the name is dropped: "C/LIST.HLP" gives LIST.HTM in the current directory.
    // If that directory cannot be read, dir is empty and the result is the bare file name.
    return (dir / name.filename()).string();
}
