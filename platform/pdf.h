// PDF output without a printer: a print job that writes the pages to a PDF file. Only builds
// with the Qt backend have it (Qt's own PDF writer, which needs no display).
#pragma once

#include "platform/print.h"

#include <memory>
#include <string>

enum class Paper { a4, letter };

// A job writing `path` on `paper` at `dotsPerInch`, the whole sheet being the device (the
// program keeps its own margins); nullptr when the build has no PDF writer. Starting the
// document fails when the file cannot be created; ending it fails when it could not be
// written whole.
std::unique_ptr<PrintJob> openPdfJob(const std::string& path, Paper paper, int dotsPerInch = 300);

// The measures of that job's device, without making a file.
DeviceCaps pdfPageCaps(Paper paper, int dotsPerInch = 300);
