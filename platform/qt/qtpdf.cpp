// PDF files written by Qt's own PDF writer. It needs a QGuiApplication but no display: a
// program without one (the command line) gets one on the offscreen platform.
#include "platform/pdf.h"

#include "platform/qt/qtpagedjob.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Qt's note that it picked a runtime directory of its own says nothing about the PDF.
QtMessageHandler qtHandler = nullptr;
void quietRuntimeDirectory(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR")) return;
    if (qtHandler) qtHandler(type, context, message);
}

void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    qtHandler = qInstallMessageHandler(quietRuntimeDirectory);
    static int argc = 3;
    static char name[] = "bravoni", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

void setUpWriter(QPdfWriter& writer, Paper paper, int dotsPerInch) {
    writer.setResolution(dotsPerInch);
    const QPageSize size(paper == Paper::letter ? QPageSize::Letter : QPageSize::A4);
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator("Bravoni");
}

// The file is written beside its name and takes it only when it is whole: a job that fails
// half way leaves no half file behind.
class PdfJob : public PrintJob {
  public:
    PdfJob(const std::string& path, Paper paper, int dotsPerInch)
        : file(qtPath(path)), writer(&file), pages(writer, capsOf(writer, paper, dotsPerInch)) {}
    ~PdfJob() override {
        if (started && !ended) abortDocument();
    }
    Canvas& canvas() override { return pages.canvas(); }
    bool startDocument(const std::string& name) override {
        if (started || !file.open(QIODevice::WriteOnly)) return false;
        writer.setTitle(QString::fromStdString(name));
        started = pages.startDocument(name);
        if (!started) file.cancelWriting();
        return started;
    }
    bool newFrame() override { return pages.newFrame(); }
    bool endDocument() override {
        if (!started || ended) return false;
        ended = true;
        const bool drawn = pages.endDocument();
        // The writer's last bytes are still in the file's buffer: a write that fails there (a
        // full disk, a file size limit) is seen by flush, whereas commit would rename the
        // cut file into place.
        if (!drawn || !file.flush()) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    }
    void abortDocument() override {
        if (!started || ended) return;
        ended = true;
        pages.abortDocument();
        file.cancelWriting();
    }

  private:
    static DeviceCaps capsOf(QPdfWriter& writer, Paper paper, int dotsPerInch) {
        setUpWriter(writer, paper, dotsPerInch);
        return pagedDeviceCaps(writer);
    }
    QSaveFile file;
    QPdfWriter writer;
    QtPagedJob pages;
    bool started = false, ended = false;
};

} // namespace

std::unique_ptr<PrintJob> openPdfJob(const std::string& path, Paper paper, int dotsPerInch) {
    ensureGuiApplication();
    return std::make_unique<PdfJob>(path, paper, dotsPerInch);
}

DeviceCaps pdfPageCaps(Paper paper, int dotsPerInch) {
    ensureGuiApplication();
    QPdfWriter writer(QString{});
    setUpWriter(writer, paper, dotsPerInch);
    return pagedDeviceCaps(writer);
}
