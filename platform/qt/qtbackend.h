// The Qt 6 backend: the real main window, menus, dialogs from the module's templates, message
// boxes, printing (to a printer or a PDF file), clipboard, timers, file and font dialogs and
// the help viewer. A QApplication must exist before it is installed.
#pragma once

#include "platform/backend.h"

#include <string>

class QImage;
class QWidget;

// Makes the Qt backend the platform's backend.
void installQtBackend();
// The main window's top-level widget (nullptr before it is created), for screenshots.
QWidget* qtMainWindow();
// The widget the list is painted in, and the picture it keeps of the last paint (in the
// screen's own pixels); nullptr without a window.
QWidget* qtClientArea();
const QImage* qtClientPicture();
// The dialog widget of a dialog shown by the Qt backend, or nullptr.
QWidget* qtDialogWidget(Dialog& dialog);
// The widget of control `id` of a dialog shown by the Qt backend, or nullptr.
QWidget* qtDialogControl(Dialog& dialog, int id);
// The dialog a dialog widget of the Qt backend shows, or nullptr for another widget.
Dialog* qtShownDialog(QWidget* widget);
// Builds the widgets of a template as the Qt backend would show them (for tests); the caller
// deletes the widget.
QWidget* buildQtDialogWidget(const DialogTemplate& tmpl);
// Where the help viewer looks for the program's HTML help: the file `name` with its extension
// replaced by ".HTM" in the program directory.
std::string htmlHelpPath(const std::string& helpFileName);
