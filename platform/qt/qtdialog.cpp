#include "platform/qt/qtdialog.h"

#include "platform/backend.h"
#include "platform/qt/qtcanvas.h"
#include "platform/window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace {

QFont templateFont(const DialogTemplate& t) {
    // The classic dialog faces map to the desktop's sans-serif face.
    QFont font = QGuiApplication::font();
    if (t.fontSize > 0) font.setPointSize(t.fontSize + 1);
    return font;
}

DeviceCaps widgetCaps(QWidget* w) {
    DeviceCaps c;
    c.horzRes = w->width();
    c.vertRes = w->height();
    c.logPixelsX = w->logicalDpiX();
    c.logPixelsY = w->logicalDpiY();
    c.widthMm = w->widthMM();
    c.heightMm = w->heightMM();
    return c;
}

// A button its dialog procedure paints.
class OwnerDrawButton : public QWidget {
  public:
    OwnerDrawButton(QtDialog* owner, Dialog& d, int id) : QWidget(owner), dialog(owner), portable(d), id(id) {
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        QtCanvas canvas(&p, this, widgetCaps(this));
        DialogMessage m;
        m.event = DialogEvent::drawItem;
        m.control = id;
        m.canvas = &canvas;
        m.param = pressed ? 1 : 0;
        if (portable.procedure) portable.procedure(portable, m);
        if (hasFocus()) {
            p.setPen(QPen(palette().windowText().color(), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(2, 2, -3, -3));
        }
    }
    void mousePressEvent(QMouseEvent*) override {
        pressed = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        pressed = false;
        update();
        if (rect().contains(e->position().toPoint())) emitClick();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Space)
            emitClick();
        else
            QWidget::keyPressEvent(e);
    }

  private:
    void emitClick() {
        DialogMessage m;
        m.event = DialogEvent::command;
        m.control = id;
        m.notify = Notify::clicked;
        dialog->deliver(m);
    }
    QtDialog* dialog;
    Dialog& portable;
    int id;
    bool pressed = false;
};

// A label shows the program's '&' mnemonic marks as plain text ("&&" is one '&').
QString withoutMnemonics(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
    return text;
}

} // namespace

void qtDialogBaseUnits(const DialogTemplate& tmpl, int& baseX, int& baseY) {
    QFontMetrics m(templateFont(tmpl));
    // As the classic base units: the average width of the 52 letters, and the font's height.
    int width = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX = std::max(1, (width / 26 + 1) / 2);
    baseY = std::max(1, m.height());
}

QtDialog::QtDialog(Dialog& d, QWidget* parent) : QDialog(parent), dialog(d) {
    setFont(templateFont(d.tmpl));
    setModal(!d.modeless);
    build();
}

void QtDialog::build() {
    const DialogTemplate& t = dialog.tmpl;
    auto px = [&](int units) { return dialogUnitsToPixelsX(t, units); };
    auto py = [&](int units) { return dialogUnitsToPixelsY(t, units); };
    setFixedSize(px(t.width), py(t.height));
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        DialogControl& c = dialog.controls[i];
        const ControlTemplate& ct = c.tmpl;
        int id = ct.id;
        QRect r(px(ct.x), py(ct.y), px(ct.width), py(ct.height));
        QWidget* w = nullptr;
        switch (ct.kind) {
        case ControlKind::staticText: {
            auto* l = new QLabel(this);
            Qt::Alignment a = ct.align == TextAlign::centre  ? Qt::AlignHCenter
                              : ct.align == TextAlign::right ? Qt::AlignRight
                                                             : Qt::AlignLeft;
            l->setAlignment(a | Qt::AlignTop);
            l->setWordWrap(true);
            w = l;
            break;
        }
        case ControlKind::edit: {
            auto* e = new QLineEdit(this);
            connect(e, &QLineEdit::textEdited, this, [this, i, id](const QString& text) {
                dialog.controls[i].text = cp1252String(text);
                DialogMessage m;
                m.event = DialogEvent::command;
                m.control = id;
                m.notify = Notify::changed;
                deliver(m);
            });
            w = e;
            break;
        }
        case ControlKind::checkBox:
        case ControlKind::radioButton: {
            QAbstractButton* b = ct.kind == ControlKind::checkBox
                                     ? static_cast<QAbstractButton*>(new QCheckBox(this))
                                     : new QRadioButton(this);
            b->setAutoExclusive(false);
            connect(b, &QAbstractButton::clicked, this, [this, id] { click(id); });
            w = b;
            break;
        }
        case ControlKind::groupBox:
            w = new QGroupBox(this);
            w->lower();
            break;
        case ControlKind::pushButton:
        case ControlKind::defPushButton: {
            auto* b = new QPushButton(this);
            b->setAutoDefault(false);
            if (ct.kind == ControlKind::defPushButton) b->setDefault(true);
            connect(b, &QPushButton::clicked, this, [this, id] { click(id); });
            w = b;
            break;
        }
        case ControlKind::listBox: {
            auto* l = new QListWidget(this);
            connect(l, &QListWidget::currentRowChanged, this, [this, i, id](int row) {
                if (syncing) return;
                dialog.controls[i].selection = row;
                DialogMessage m;
                m.event = DialogEvent::command;
                m.control = id;
                m.notify = Notify::selChange;
                deliver(m);
            });
            connect(l, &QListWidget::itemDoubleClicked, this, [this, id](QListWidgetItem*) {
                DialogMessage m;
                m.event = DialogEvent::command;
                m.control = id;
                m.notify = Notify::doubleClicked;
                deliver(m);
            });
            w = l;
            break;
        }
        case ControlKind::comboList:
        case ControlKind::comboEdit: {
            auto* box = new QComboBox(this);
            box->setEditable(ct.kind == ControlKind::comboEdit);
            box->setInsertPolicy(QComboBox::NoInsert);
            // The template's height includes the dropped list; the box itself is one line.
            r.setHeight(std::min(r.height(), py(14)));
            connect(box, &QComboBox::activated, this, [this, i, id](int index) {
                DialogControl& dc = dialog.controls[i];
                dc.selection = index;
                if (index >= 0 && index < static_cast<int>(dc.items.size())) dc.text = dc.items[index];
                DialogMessage m;
                m.event = DialogEvent::command;
                m.control = id;
                m.notify = Notify::selChange;
                deliver(m);
            });
            if (box->isEditable())
                connect(box->lineEdit(), &QLineEdit::textEdited, this,
                        [this, i, id, box](const QString& typed) {
                            // The limit holds for typing only (a line edit's own limit would also cut
                            // the items chosen from the list).
                            QString text = typed;
                            const int limit = dialog.controls[i].limit;
                            if (limit > 0 && text.size() > limit) {
                                text.truncate(limit);
                                box->lineEdit()->setText(text);
                            }
                            dialog.controls[i].text = cp1252String(text);
                            DialogMessage m;
                            m.event = DialogEvent::command;
                            m.control = id;
                            m.notify = Notify::changed;
                            deliver(m);
                        });
            w = box;
            break;
        }
        case ControlKind::ownerDraw:
            w = new OwnerDrawButton(this, dialog, id);
            break;
        }
        w->setGeometry(r);
        w->installEventFilter(this);
        widgets[static_cast<int>(i)] = w;
        controlOfWidget[w] = id;
    }
    syncAll();
}

QWidget* QtDialog::widgetOf(int id) const {
    for (const auto& [index, w] : widgets)
        if (dialog.controls[index].tmpl.id == id) return w;
    return nullptr;
}

void QtDialog::syncAll() {
    sync(0);
    for (const auto& [index, w] : widgets) {
        (void)w;
        int id = dialog.controls[index].tmpl.id;
        if (id == -1) {
            // Labels nobody addresses keep their template text.
            DialogControl& c = dialog.controls[index];
            if (auto* l = qobject_cast<QLabel*>(widgets[index]))
                l->setText(withoutMnemonics(qtString(c.text)));
            else if (auto* g = qobject_cast<QGroupBox*>(widgets[index]))
                g->setTitle(withoutMnemonics(qtString(c.text)));
            widgets[index]->setVisible(c.visible);
            continue;
        }
        sync(id);
    }
}

void QtDialog::sync(int id) {
    if (id == 0) {
        setWindowTitle(qtString(dialog.title));
        move(dialog.x, dialog.y);
        return;
    }
    for (const auto& [index, w] : widgets) {
        DialogControl& c = dialog.controls[index];
        if (c.tmpl.id != id) continue;
        syncing = true;
        const QSignalBlocker block(w);
        QString text = qtString(c.text);
        // The program's '&' marks a mnemonic as Qt's does.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(withoutMnemonics(text));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != text) e->setText(text);
            e->setMaxLength(c.limit > 0 ? c.limit : 32767);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(text);
            b->setCheckable(c.tmpl.kind == ControlKind::checkBox || c.tmpl.kind == ControlKind::radioButton);
            if (b->isCheckable()) b->setChecked(c.check != 0);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            g->setTitle(withoutMnemonics(text));
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            l->clear();
            for (const auto& item : c.items)
                l->addItem(qtString(item));
            l->setCurrentRow(c.selection);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            box->clear();
            for (const auto& item : c.items)
                box->addItem(qtString(item));
            box->setCurrentIndex(c.selection);
            if (box->isEditable()) box->setEditText(text);
        } else {
            w->update();
        }
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
        if (dialog.focus == id && isVisible()) w->setFocus();
        syncing = false;
    }
}

void QtDialog::click(int id) {
    if (DialogControl* c = dialog.find(id)) applyClick(dialog, *c);
    DialogMessage m;
    m.event = DialogEvent::command;
    m.control = id;
    m.notify = Notify::clicked;
    deliver(m);
    sync(id);
}

void QtDialog::deliver(const DialogMessage& message) {
    deliverDialogMessage(dialog, message);
    finishIfEnded();
}

void QtDialog::finishIfEnded() {
    if (!dialog.ended) return;
    if (dialog.modeless) {
        hide();
        // Destroyed once the event that ended it has been handled, never under its own handler.
        Dialog* ended = &dialog;
        QTimer::singleShot(0, this, [ended] { closeModelessDialog(ended); });
    } else if (isVisible())
        done(dialog.result);
}

void QtDialog::reject() {
    // Escape and the close box are a press of Cancel, which the procedure may refuse.
    DialogMessage m;
    m.event = DialogEvent::command;
    m.control = idCancel;
    m.notify = Notify::clicked;
    deliver(m);
}

void QtDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    QtCanvas canvas(&p, this, widgetCaps(this));
    DialogMessage m;
    m.event = DialogEvent::paint;
    m.canvas = &canvas;
    if (dialog.procedure) dialog.procedure(dialog, m);
}

void QtDialog::keyPressEvent(QKeyEvent* event) {
    // The function keys no control took go to the procedure (a progress dialog's F3).
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12 && event->modifiers() == Qt::NoModifier) {
        DialogMessage m;
        m.event = DialogEvent::keyDown;
        m.param = keyF1 + (event->key() - Qt::Key_F1);
        deliver(m);
        return;
    }
    QDialog::keyPressEvent(event);
}

void QtDialog::repaintControl(int id) {
    if (id == 0)
        update();
    else if (QWidget* w = widgetOf(id))
        w->update();
}

bool QtDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto it = controlOfWidget.find(watched);
        if (it != controlOfWidget.end() && it->second != -1) dialog.focus = it->second;
    } else if (event->type() == QEvent::FocusOut) {
        auto it = controlOfWidget.find(watched);
        if (it != controlOfWidget.end() && it->second != -1) {
            DialogControl* c = dialog.find(it->second);
            if (c && (c->tmpl.kind == ControlKind::edit || c->tmpl.kind == ControlKind::listBox ||
                      c->tmpl.kind == ControlKind::comboList || c->tmpl.kind == ControlKind::comboEdit)) {
                DialogMessage m;
                m.event = DialogEvent::focusLost;
                m.control = it->second;
                deliver(m);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
