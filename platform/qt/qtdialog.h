// A dialog laid out from its template's dialog units; its widgets mirror the portable
// dialog's controls, and what the user does becomes the dialog procedure's messages.
#pragma once

#include "platform/dialogs.h"

#include <QDialog>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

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
    Dialog& portable() const { return dialog; }
    void repaintControl(int id);
    // Makes the widget of control `id`, which the procedure added at run time.
    void addControl(int id);

  protected:
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void accept() override {}
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void buildControl(size_t index);
    // Mnemonics of labels and group boxes, and Enter's default button.
    void linkKeys();
    // The index of the first control after `index` that takes the focus, or -1.
    int controlAfter(size_t index) const;
    // Where Tab goes, in order.
    std::vector<QWidget*> tabStops() const;
    int indexOf(QWidget* widget) const;
    // The radio group of control `index` as [first, end) (the control alone when it is none).
    std::pair<size_t, size_t> radioGroupOf(size_t index) const;
    void moveInRadioGroup(QWidget* from, int step);
    // A plain letter or digit typed on a button, check box or radio button: the control whose
    // mnemonic it is acts as with Alt (the first after `from`, so that a shared letter goes
    // round). False when no control of the dialog has it.
    bool pressMnemonic(QWidget* from, const QString& key);
    std::map<QWidget*, int> mnemonicTarget; // group box -> index of the control after it
    void click(int id);
    Dialog& dialog;
    std::map<int, QWidget*> widgets; // by control index
    std::map<QObject*, int> controlOfWidget;
    bool syncing = false;
};

// Pixels of 4 horizontal and 8 vertical dialog units for a template's font.
void qtDialogBaseUnits(const DialogTemplate& tmpl, int& baseX, int& baseY);
