/*
 * Maps the frames of a print job onto device pages with two counters: newFrame only adds to
 * pagesEnded, and the drawing hook calls newPage until pagesBegun is one ahead. One painter, lent
 * to the canvas, serves the whole document. startDocument must succeed first, and endDocument or
 * abortDocument then closes the job for good.
 */
#include "platform/qt/qtpagedjob.h"


QtPagedJob::QtPagedJob(QPagedPaintDevice& d, const DeviceCaps& caps)
    : device(d), pageCanvas(std::make_unique<QtCanvas>(nullptr, &d, caps)) {
    pageCanvas->beforeDrawing = [this] {
        if (!started || finished) return;
        // Pages ended without anything drawn since are blank pages of their own.
        while (pagesBegun <= pagesEnded) {
            // With frames 1 and 2 ended and only page 1 drawn, pagesBegun goes from 1 to 3: page 2
            // stays blank and drawing lands on page 3.
            if (!device.newPage()) failed = true;
            ++pagesBegun;
        }
    };
}

QtPagedJob::~QtPagedJob() {
    if (started && !finished) abortDocument();
}

bool QtPagedJob::startDocument(const std::string&) {
    if (started) return false;
    if (!painter.begin(&device)) return false;
    started = true;
    pageCanvas->setPainter(&painter);
    return true;
}

bool QtPagedJob::newFrame() {
    if (!started || finished || failed) return false;
    ++pagesEnded;
    return true;
}

bool QtPagedJob::endDocument() {
    if (!started || finished) return false;
    // Blank pages at the end are pages too: the document has one page a frame.
    while (pagesBegun < pagesEnded) {
        if (!device.newPage()) failed = true;
        ++pagesBegun;
    }
    finished = true;
    pageCanvas->setPainter(nullptr);
    const bool ended = painter.end();
    return ended && !failed;
}

void QtPagedJob::abortDocument() {
    if (!started || finished) return;
    finished = true;
    pageCanvas->setPainter(nullptr);
    painter.end();
}

DeviceCaps pagedDeviceCaps(const QPagedPaintDevice& device) {
    DeviceCaps c;
    c.horzRes = device.width();
    c.vertRes = device.height();
    c.widthMm = device.widthMM();
    c.heightMm = device.heightMM();
    c.logPixelsX = device.logicalDpiX();
    c.logPixelsY = device.logicalDpiY();
    return c;
}
