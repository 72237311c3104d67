// What a person would see wrong in a dialog laid out by the Qt backend: controls over one
// another, texts that do not fit their controls, a control that crosses a group box's frame.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>

// The text as shown: "&&" is one '&', a single '&' marks the mnemonic.
inline QString shownText(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
}

inline QString describe(QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = shownText(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

inline QStringList layoutFaults(QWidget* dialog) {
    QStringList faults;
    QList<QWidget*> controls, groups;
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(dialog)) continue;
        (qobject_cast<QGroupBox*>(w) ? groups : controls) << w;
    }
    for (int a = 0; a < controls.size(); ++a)
        for (int b = a + 1; b < controls.size(); ++b)
            if (controls[a]->geometry().intersects(controls[b]->geometry()))
                faults
                    << QStringLiteral("overlap: %1 / %2").arg(describe(controls[a]), describe(controls[b]));
    for (QWidget* w : controls + groups)
        if (!dialog->rect().contains(w->geometry()))
            faults << QStringLiteral("outside the dialog: %1").arg(describe(w));
    // A control lies inside a group box or clear of it, and below its title.
    for (QWidget* g : groups) {
        const QRect frame = g->geometry();
        const int title = g->fontMetrics().height();
        for (QWidget* w : controls) {
            const QRect r = w->geometry();
            if (!r.intersects(frame)) continue;
            if (!frame.contains(r))
                faults << QStringLiteral("across the frame of %1: %2").arg(describe(g), describe(w));
            else if (r.top() < frame.top() + title - 2)
                faults << QStringLiteral("over the title of %1: %2").arg(describe(g), describe(w));
        }
    }
    for (QWidget* w : controls + groups) {
        const QFontMetrics m = w->fontMetrics();
        QString text;
        int room = w->width();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label may wrap onto more lines as long as they fit its height.
            const int flags = Qt::TextWordWrap | (l->buddy() ? Qt::TextShowMnemonic : 0);
            const QRect need = m.boundingRect(QRect(0, 0, l->width(), 10000), flags, l->text());
            if (need.height() > l->height() + 1 || need.width() > l->width())
                faults << QStringLiteral("clipped %1").arg(describe(w));
            continue;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = shownText(g->title());
            room -= 16;
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            text = shownText(static_cast<QAbstractButton*>(w)->text());
            room -= w->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = shownText(b->text());
            room -= 8;
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // The chosen item shows in the box beside its arrow; the dropped list shows every item
            // whole.
            if (m.horizontalAdvance(c->currentText()) > room - 28)
                faults << QStringLiteral("clipped \"%1\" in a combo box").arg(c->currentText());
            for (int i = 0; i < c->count(); ++i)
                if (m.horizontalAdvance(c->itemText(i)) > std::max(c->view()->minimumWidth(), room) - 20)
                    faults << QStringLiteral("clipped item \"%1\" in a dropped list").arg(c->itemText(i));
            continue;
        } else {
            continue;
        }
        if (m.horizontalAdvance(text) > room) faults << QStringLiteral("clipped %1").arg(describe(w));
    }
    return faults;
}
