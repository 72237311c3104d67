// Printing: the print dialog and a print job (start document, one canvas for the pages, new
// frame after each page, end document).
#pragma once

#include "platform/canvas.h"

#include <memory>
#include <string>

struct PrintSetup {
    int copies = 1;
    bool pageRange = false; // print only fromPage..toPage
    int fromPage = 1;       // 1-based
    int toPage = 1;
    int minPage = 1;
    int maxPage = 100;
    bool collate = true;
    std::string printerName; // "" = the default printer
    std::string outputFile;  // "" = the printer; otherwise a PDF file (a path: the file system's bytes)
    bool valid = false;      // a printer was chosen at least once
};

// The print dialog; false when cancelled (the setup keeps what was chosen before). With
// `setupOnly` the dialog only chooses the printer and its settings.
bool printDialog(PrintSetup& setup, bool setupOnly = false);
// The default printer's measures without any dialog; false when there is no printer.
bool defaultPrinterCaps(const PrintSetup& setup, DeviceCaps& caps);

class PrintJob {
  public:
    virtual ~PrintJob() = default;
    // Measure with it before the document starts; draw on it between frames.
    virtual Canvas& canvas() = 0;
    virtual bool startDocument(const std::string& name) = 0;
    // Ends the page drawn so far; the next drawing goes to a new page.
    virtual bool newFrame() = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;
};

// A job for the printer of `setup`; nullptr when there is none.
std::unique_ptr<PrintJob> openPrintJob(const PrintSetup& setup);
