// Waits, inside the event loop, for a modal window and hands it to `act`; a modal window that
// never comes, or one that `act` leaves open, fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The test process's QApplication, made on first use (or the one that exists already).
inline QApplication& testApplication() {
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qApp ? qobject_cast<QApplication*>(qApp) : new QApplication(argc, argv);
    return *app;
}

inline void whenModal(std::function<void(QWidget*)> act, int tries = 200) {
    QTimer::singleShot(50, [act = std::move(act), tries]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            if (tries > 0)
                whenModal(std::move(act), tries - 1);
            else
                ADD_FAILURE() << "no modal window appeared";
            return;
        }
        // Focus moves only inside the active window: make it so before acting.
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << "the modal window did not become active";
        act(w);
        // A later dialog may take the address of this one once it is gone: only this one counts.
        QTimer::singleShot(5000, [w = QPointer<QWidget>(w)] {
            if (w && QApplication::activeModalWidget() == w) {
                ADD_FAILURE() << "the modal window stayed open";
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->done(0);
                else
                    w->close();
            }
        });
    });
}
