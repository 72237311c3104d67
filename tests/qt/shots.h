// Where the dialogs' screenshots go for a person to look at: the folder scripts/screenshots
// names (BRAVONI_SCREENSHOT_DIR, in its folder "dialogs"), else build/screenshots.
#pragma once

#include "tests/qt/layout.h"

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path dialogShotDir() {
    const char* named = std::getenv("BRAVONI_SCREENSHOT_DIR");
    const std::filesystem::path dir =
        named && *named ? std::filesystem::absolute(named) / "dialogs"
                        : std::filesystem::path(BRAVONI_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

// Looks at a dialog as it is shown: every layout fault fails the test, and its picture goes to
// the dialogs' screenshot folder as shown-<language>-<template>.png.
inline void lookAtDialog(QWidget* dialog, const std::string& language, const std::string& templateName) {
    for (const QString& fault : layoutFaults(dialog))
        ADD_FAILURE() << language << " " << templateName << ": " << fault.toStdString();
    dialog->grab().save(QString::fromStdString(
        (dialogShotDir() / ("shown-" + language + "-" + templateName + ".png")).string()));
}
