// A dialog laid out from its template's dialog units; its widgets mirror the portable
// dialog's controls, and what the user does becomes the dialog procedure's messages.
#pragma once

#include "platform/dialogs.h"

#include <QDialog>
#include <QWidget>

#include <map>

class QtDialog : public QDialog {
  public:
    QtDialog(Dialog& dialog, QWidget* parent);
    // Copies the portable state of control `id` (0: title and position) into the widgets.
    void sync(int id);
    void syncAll();
    // Closes the Qt dialog once the procedure ended the dialog.
    void finishIfEnded();
    void deliver(const DialogMessage& message);
    QWidget* widgetOf(int id) const;
    void repaintControl(int id);

  protected:
    void reject() override;
    void accept() override {}
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void click(int id);
    Dialog& dialog;
    std::map<int, QWidget*> widgets; // by control index
    std::map<QObject*, int> controlOfWidget;
    bool syncing = false;
};

// Pixels of 4 horizontal and 8 vertical dialog units for a template's font.
void qtDialogBaseUnits(const DialogTemplate& tmpl, int& baseX, int& baseY);
