#include "platform/qt/qtdialog.h"

#include "platform/backend.h"
#include "platform/paths.h"
#include "platform/qt/qtcanvas.h"
#include "platform/text.h"
#include "platform/window.h"

#include <QAbstractItemView>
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
#include <QShortcutEvent>
#include <QStyle>
#include <QTimer>

#include <algorithm>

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
        // The buttons of a strip in the main window leave the keyboard with the window.
        setFocusPolicy(d.tmpl.insideMainWindow ? Qt::NoFocus : Qt::StrongFocus);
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
    // A strip inside the main window is a child widget of its client area, not a window. A
    // click on its face or on a greyed button stays with it: passed on to the list below, it
    // would take away the selected board, or a double click would open the result dialog.
    if (d.tmpl.insideMainWindow) {
        setWindowFlags(Qt::Widget);
        setAttribute(Qt::WA_NoMousePropagation);
    }
    setFont(templateFont(d.tmpl));
    setModal(!d.modeless);
    build();
}

void QtDialog::build() {
    const DialogTemplate& t = dialog.tmpl;
    setFixedSize(dialogUnitsToPixelsX(t, t.width), dialogUnitsToPixelsY(t, t.height));
    for (size_t i = 0; i < dialog.controls.size(); ++i)
        buildControl(i);
    linkKeys();
    syncAll();
}

namespace {

bool takesFocus(const DialogControl& c) {
    return c.tmpl.id != -1 && c.tmpl.kind != ControlKind::staticText && c.tmpl.kind != ControlKind::groupBox;
}

bool hasMnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return true;
        ++i;
    }
    return false;
}

// The letter after a single '&' ("&&" is a plain '&'); null when the text has none.
QChar mnemonicLetter(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1];
        ++i;
    }
    return {};
}

} // namespace

int QtDialog::controlAfter(size_t index) const {
    for (size_t j = index + 1; j < dialog.controls.size(); ++j)
        if (takesFocus(dialog.controls[j])) return static_cast<int>(j);
    return -1;
}

void QtDialog::linkKeys() {
    // A label's or group's mnemonic leads to the control that follows it in the template.
    for (const auto& [index, w] : widgets) {
        const DialogControl& c = dialog.controls[index];
        const int next = controlAfter(static_cast<size_t>(index));
        if (auto* l = qobject_cast<QLabel*>(w); l && next >= 0 && hasMnemonic(c.text))
            l->setBuddy(widgets[next]);
        if (qobject_cast<QGroupBox*>(w) && next >= 0) mnemonicTarget[w] = next;
    }
    // Without a default button Enter is OK, as control 1.
    bool anyDefault = false;
    for (const auto& [index, w] : widgets)
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault()) anyDefault = true;
    if (!anyDefault)
        if (auto* ok = qobject_cast<QPushButton*>(widgetOf(idOk))) ok->setDefault(true);
}

std::vector<QWidget*> QtDialog::tabStops() const {
    // The controls in template order; of a radio group only its checked button (the first one
    // while none is checked), as arrows move within the group.
    std::vector<QWidget*> stops;
    size_t i = 0;
    while (i < dialog.controls.size()) {
        const DialogControl& c = dialog.controls[i];
        if (c.tmpl.kind == ControlKind::radioButton) {
            const size_t end = radioGroupOf(i).second;
            QWidget* stop = nullptr;
            for (size_t j = i; j < end; ++j) {
                auto it = widgets.find(static_cast<int>(j));
                if (it == widgets.end() || !it->second->isEnabled() || !it->second->isVisibleTo(this))
                    continue;
                if (!stop || dialog.controls[j].check) stop = it->second;
                if (dialog.controls[j].check) break;
            }
            if (stop) stops.push_back(stop);
            i = end;
            continue;
        }
        auto it = widgets.find(static_cast<int>(i));
        if (takesFocus(c) && it != widgets.end() && it->second->isEnabled() &&
            it->second->isVisibleTo(this) && it->second->focusPolicy() != Qt::NoFocus)
            stops.push_back(it->second);
        ++i;
    }
    return stops;
}

bool QtDialog::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> stops = tabStops();
    // The control that has the focus (or whose part has it: a combo box's edit).
    QWidget* current = focusWidget();
    while (current && current != this && indexOf(current) < 0)
        current = current->parentWidget();
    const int self = current ? indexOf(current) : -1;
    if (stops.empty() || self < 0) return QDialog::focusNextPrevChild(next);
    // A radio button stands for its whole group.
    auto [first, end] = radioGroupOf(static_cast<size_t>(self));
    QWidget* to = nullptr;
    if (next) {
        for (QWidget* w : stops)
            if (!to && indexOf(w) >= static_cast<int>(end)) to = w;
        if (!to) to = stops.front();
    } else {
        for (QWidget* w : stops)
            if (indexOf(w) < static_cast<int>(first)) to = w;
        if (!to) to = stops.back();
    }
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

std::pair<size_t, size_t> QtDialog::radioGroupOf(size_t index) const {
    if (dialog.controls[index].tmpl.kind != ControlKind::radioButton) return {index, index + 1};
    size_t first = index;
    while (first > 0 && !dialog.controls[first].tmpl.groupStart &&
           dialog.controls[first - 1].tmpl.kind == ControlKind::radioButton)
        --first;
    size_t end = index + 1;
    while (end < dialog.controls.size() && dialog.controls[end].tmpl.kind == ControlKind::radioButton &&
           !dialog.controls[end].tmpl.groupStart)
        ++end;
    return {first, end};
}

int QtDialog::indexOf(QWidget* w) const {
    for (const auto& [index, widget] : widgets)
        if (widget == w) return index;
    return -1;
}

void QtDialog::moveInRadioGroup(QWidget* from, int step) {
    // Arrows move to the next button of the group (round at its ends) and check it.
    const int self = indexOf(from);
    if (self < 0) return;
    const auto [first, end] = radioGroupOf(static_cast<size_t>(self));
    const int count = static_cast<int>(end - first);
    for (int n = 1; n < count; ++n) {
        const size_t j =
            first + static_cast<size_t>((self - static_cast<int>(first) + step * n + count * n) % count);
        auto it = widgets.find(static_cast<int>(j));
        if (it == widgets.end() || !it->second->isEnabled() || !it->second->isVisibleTo(this)) continue;
        it->second->setFocus(Qt::OtherFocusReason);
        click(dialog.controls[j].tmpl.id);
        return;
    }
}

void QtDialog::addControl(int id) {
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        if (dialog.controls[i].tmpl.id != id || widgets.count(static_cast<int>(i))) continue;
        buildControl(i);
        sync(id);
        return;
    }
}

void QtDialog::buildControl(size_t i) {
    const DialogTemplate& t = dialog.tmpl;
    auto px = [&](int units) { return dialogUnitsToPixelsX(t, units); };
    auto py = [&](int units) { return dialogUnitsToPixelsY(t, units); };
    {
        DialogControl& c = dialog.controls[i];
        const ControlTemplate& ct = c.tmpl;
        int id = ct.id;
        QRect r = c.placed ? QRect(c.pixelX, c.pixelY, c.pixelWidth, c.pixelHeight)
                           : QRect(px(ct.x), py(ct.y), px(ct.width), py(ct.height));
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
            connect(e, &QLineEdit::selectionChanged, this, [this, i, e] {
                if (!syncing)
                    dialog.controls[i].textSelected = !e->text().isEmpty() && e->selectedText() == e->text();
            });
            connect(e, &QLineEdit::textEdited, this, [this, i, id](const QString& text) {
                DialogControl& c = dialog.controls[i];
                // A path keeps every letter typed; its shown form is what the program reads.
                if (c.holdsPath) {
                    c.path = pathOfQt(text);
                    c.text = shownPath(c.path);
                } else {
                    c.text = cp1252String(text);
                    c.utf8Text.clear();
                }
                c.textSelected = false;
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
            // Enter presses the focused button, otherwise the default one (linkKeys).
            b->setAutoDefault(true);
            if (ct.kind == ControlKind::defPushButton) b->setDefault(true);
            connect(b, &QPushButton::clicked, this, [this, id] { click(id); });
            w = b;
            break;
        }
        case ControlKind::listBox: {
            auto* l = new QListWidget(this);
            connect(l, &QListWidget::currentRowChanged, this, [this, i, id, l](int row) {
                if (syncing) return;
                dialog.controls[i].selection = row;
                DialogMessage m;
                m.event = DialogEvent::command;
                m.control = id;
                m.notify = Notify::selChange;
                deliver(m);
                // The rest of the click selects the row clicked even when the procedure showed
                // another (a choice it refused): once the click is over, the list shows the
                // procedure's row.
                QTimer::singleShot(0, l, [this, i, l] {
                    const int shown = dialog.controls[i].selection;
                    const auto selected = l->selectedItems();
                    if (l->currentRow() == shown && selected.size() == 1 && l->row(selected.front()) == shown)
                        return;
                    const QSignalBlocker block(l);
                    l->setCurrentRow(shown);
                });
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
                l->setText(l->buddy() ? qtString(c.text) : withoutMnemonics(qtString(c.text)));
            else if (auto* g = qobject_cast<QGroupBox*>(widgets[index]))
                g->setTitle(mnemonicTarget.count(g) ? qtString(c.text) : withoutMnemonics(qtString(c.text)));
            widgets[index]->setVisible(c.visible);
            continue;
        }
        sync(id);
    }
}

void QtDialog::sync(int id) {
    if (id == 0) {
        setWindowTitle(qtString(dialog.title));
        // Positions are screen pixels; a strip inside the main window lies in its parent.
        const QPoint at(dialog.x, dialog.y);
        move(isWindow() || !parentWidget() ? at : parentWidget()->mapFromGlobal(at));
        if (dialog.width > 0 && dialog.height > 0 && size() != QSize(dialog.width, dialog.height))
            setFixedSize(dialog.width, dialog.height);
        return;
    }
    for (const auto& [index, w] : widgets) {
        DialogControl& c = dialog.controls[index];
        if (c.tmpl.id != id) continue;
        syncing = true;
        const QSignalBlocker block(w);
        // A path field shows the path's own letters while it stands for the path, a text set in
        // UTF-8 its own while it stands as set.
        QString text = c.holdsPath && c.text == shownPath(c.path) ? qtPath(c.path)
                       : !c.utf8Text.empty() && c.text == cp1252FromUtf8(c.utf8Text)
                           ? QString::fromUtf8(c.utf8Text)
                           : qtString(c.text);
        // The program's '&' marks a mnemonic as Qt's does.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(l->buddy() ? text : withoutMnemonics(text));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != text) e->setText(text);
            e->setMaxLength(c.limit > 0 ? c.limit : 32767);
            if (c.textSelected) e->selectAll();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(text);
            b->setCheckable(c.tmpl.kind == ControlKind::checkBox || c.tmpl.kind == ControlKind::radioButton);
            if (b->isCheckable()) b->setChecked(c.check != 0);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            g->setTitle(mnemonicTarget.count(g) ? text : withoutMnemonics(text));
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            l->clear();
            for (const auto& item : c.items)
                l->addItem(qtString(item));
            l->setCurrentRow(c.selection);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            box->clear();
            int widest = 0;
            for (const auto& item : c.items) {
                box->addItem(qtString(item));
                widest = std::max(widest, box->fontMetrics().horizontalAdvance(qtString(item)));
            }
            // The dropped list shows every item whole, however narrow the box (a long federation
            // or club name).
            box->view()->setMinimumWidth(widest + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
            box->setCurrentIndex(c.selection);
            if (box->isEditable()) box->setEditText(text);
        } else {
            w->update();
        }
        if (c.placed) w->setGeometry(c.pixelX, c.pixelY, c.pixelWidth, c.pixelHeight);
        w->setToolTip(qtString(c.tip));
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

void QtDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The control the procedure gave the focus (the first that takes input unless it chose).
    if (QWidget* w = widgetOf(dialog.focus); w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

void QtDialog::repaintControl(int id) {
    if (id == 0)
        update();
    else if (QWidget* w = widgetOf(id))
        w->update();
}

bool QtDialog::pressMnemonic(QWidget* from, const QString& key) {
    const int count = static_cast<int>(dialog.controls.size());
    const int self = indexOf(from);
    for (int n = 1; n <= count; ++n) {
        const int index = (self + n + count) % count;
        auto it = widgets.find(index);
        if (it == widgets.end() || !it->second->isEnabled() || !it->second->isVisibleTo(this)) continue;
        const QChar letter = mnemonicLetter(qtString(dialog.controls[static_cast<size_t>(index)].text));
        if (letter.isNull() || letter.toLower() != key[0].toLower()) continue;
        QWidget* w = it->second;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->buddy()) continue;
            label->buddy()->setFocus(Qt::ShortcutFocusReason);
        } else if (auto group = mnemonicTarget.find(w); group != mnemonicTarget.end()) {
            auto next = widgets.find(group->second);
            if (next == widgets.end() || !next->second->isEnabled()) continue;
            next->second->setFocus(Qt::ShortcutFocusReason);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        } else {
            continue;
        }
        return true;
    }
    return false;
}

bool QtDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        // A group's mnemonic: the control after the group box, as a label's.
        auto target = mnemonicTarget.find(qobject_cast<QWidget*>(watched));
        if (target != mnemonicTarget.end()) {
            auto it = widgets.find(target->second);
            if (it != widgets.end() && it->second->isEnabled()) it->second->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        // A button's mnemonic presses it at once (Qt would animate the press first).
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QAbstractButton*>(watched) &&
               (static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier &&
               static_cast<QKeyEvent*>(event)->text().size() == 1 &&
               static_cast<QKeyEvent*>(event)->text()[0].isLetterOrNumber()) {
        // As in the dialogs of old, a button leaves the letters to the mnemonics: without Alt
        // while no field has the focus.
        if (pressMnemonic(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)->text()))
            return true;
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Left) {
            moveInRadioGroup(static_cast<QWidget*>(watched),
                             key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1);
            return true;
        }
    }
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
