// A print job on one of Qt's paged devices (a printer, a PDF writer): the pages are drawn with
// a QtCanvas, a new frame ends a page, and the next page is started by the first drawing after
// it, so the document never ends with an empty page; a page left blank in the middle is kept.
#pragma once

#include "platform/print.h"
#include "platform/qt/qtcanvas.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <memory>

class QtPagedJob : public PrintJob {
  public:
    // `device` must outlive the job.
    QtPagedJob(QPagedPaintDevice& device, const DeviceCaps& caps);
    ~QtPagedJob() override;
    Canvas& canvas() override { return *pageCanvas; }
    bool startDocument(const std::string& name) override;
    bool newFrame() override;
    bool endDocument() override;
    void abortDocument() override;

  private:
    QPagedPaintDevice& device;
    QPainter painter;
    std::unique_ptr<QtCanvas> pageCanvas;
    bool started = false, finished = false, failed = false;
    int pagesEnded = 0, pagesBegun = 1;
};

// The measures of a paged device: its whole page in pixels and millimetres.
DeviceCaps pagedDeviceCaps(const QPagedPaintDevice& device);
