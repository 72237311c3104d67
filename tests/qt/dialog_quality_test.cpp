// Every template of every language module as the Qt backend shows it: laid out with no
// control over another or across a group's frame and every text inside its control; Tab going
// through the controls in the template's order (a radio group once); each mnemonic in a dialog
// its own and leading where it says; Enter sending OK (or the focused button), Escape Cancel.
#include "platform/backend.h"
#include "platform/qt/qtbackend.h"
#include "platform/qt/qtcanvas.h"
#include "platform/resources.h"
#include "tests/qt/layout.h"
#include "tests/qt/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QTest>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const modules[] = {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL"};

ResourceModule moduleOf(const char* file) {
    ResourceModule module;
    EXPECT_TRUE(loadResourceModule(std::string(BRAVONI_BIN_DIR) + "/" + file, module)) << file;
    return module;
}

bool takesInput(const ControlTemplate& c) {
    return c.id != -1 && c.kind != ControlKind::staticText && c.kind != ControlKind::groupBox && !c.hidden &&
           !c.disabled;
}

// The letter after a single '&', lower case; 0 when the text has none.
char mnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// Where Tab goes, read from the template alone: the controls that take input in order, a radio
// group once (at its first button: the template checks none).
std::vector<int> tabOrderOf(const DialogTemplate& t) {
    std::vector<int> order;
    bool inGroup = false;
    for (const ControlTemplate& c : t.controls) {
        const bool radio = c.kind == ControlKind::radioButton;
        if (radio && inGroup && !c.groupStart) continue;
        inGroup = radio;
        if (takesInput(c))
            order.push_back(c.id);
        else if (radio)
            inGroup = false; // a disabled first button: the next one stands for the group
    }
    return order;
}

// Where the mnemonic of control `index` leads: itself, or for a label or group the next
// control that takes input.
int mnemonicTarget(const DialogTemplate& t, size_t index) {
    const ControlTemplate& c = t.controls[index];
    if (c.kind != ControlKind::staticText && c.kind != ControlKind::groupBox) return c.id;
    for (size_t j = index + 1; j < t.controls.size(); ++j)
        if (t.controls[j].id != -1 && t.controls[j].kind != ControlKind::staticText &&
            t.controls[j].kind != ControlKind::groupBox)
            return t.controls[j].id;
    return 0;
}

TEST(DialogLayout, EveryTemplateOfEveryModuleFitsItsTexts) {
    testApplication();
    // The backend's dialog units: those of the dialog font.
    installQtBackend();
    for (const char* file : modules) {
        const ResourceModule module = moduleOf(file);
        for (const auto& [name, tmpl] : module.dialogs) {
            QWidget* w = buildQtDialogWidget(tmpl);
            // Shown, so that the style has set the fonts the person sees.
            w->show();
            for (const QString& fault : layoutFaults(w))
                ADD_FAILURE() << file << " " << name << ": " << fault.toStdString();
            delete w;
        }
    }
    setPlatformBackend(nullptr);
}

TEST(DialogLayout, TheCheckerSeesOverlapsClippedTextsAndControlsAcrossAFrame) {
    testApplication();
    const ResourceModule m = parseResourceModule(R"(
DIALOG FAULTY 0 0 200 100
FONT 8 "Helv"
BEGIN
    GROUPBOX "Group" -1 5 5 100 40
    CHECKBOX "A check box whose text is far too long for it" 10 10 20 60 10
    EDITTEXT 11 90 20 30 12
    PUSHBUTTON "&Button" 12 40 20 40 14
    DEFPUSHBUTTON "OK" 1 150 80 40 14
END
)");
    QWidget* w = buildQtDialogWidget(*m.dialog("FAULTY"));
    const QString faults = layoutFaults(w).join('\n');
    delete w;
    EXPECT_TRUE(faults.contains("clipped QCheckBox")) << faults.toStdString();
    EXPECT_TRUE(faults.contains("across the frame")) << faults.toStdString();
    EXPECT_TRUE(faults.contains("overlap: QCheckBox")) << faults.toStdString();
}

TEST(DialogKeys, EachMnemonicOfADialogIsItsOwnAndLeadsToAControl) {
    for (const char* file : modules) {
        const ResourceModule module = moduleOf(file);
        for (const auto& [name, tmpl] : module.dialogs) {
            std::map<char, std::string> seen;
            int inputs = 0;
            for (size_t i = 0; i < tmpl.controls.size(); ++i) {
                const ControlTemplate& c = tmpl.controls[i];
                if (takesInput(c) && c.id != idOk && c.id != idCancel) ++inputs;
                const char key = mnemonicOf(c.text);
                if (!key) continue;
                if (seen.count(key))
                    ADD_FAILURE() << file << " " << name << ": '" << key << "' for \"" << seen[key]
                                  << "\" and \"" << c.text << "\"";
                seen[key] = c.text;
                // A label's mnemonic needs a control after it to lead to.
                if ((c.kind == ControlKind::staticText || c.kind == ControlKind::groupBox) &&
                    !mnemonicTarget(tmpl, i))
                    ADD_FAILURE() << file << " " << name << ": \"" << c.text << "\" leads nowhere";
            }
            // A dialog with something to choose or type can be worked from the keyboard.
            if (inputs > 0 && seen.empty()) ADD_FAILURE() << file << " " << name << ": no mnemonic at all";
        }
    }
}

TEST(DialogKeys, EveryChoiceHasAMnemonicWhileItsWordsHoldAFreeLetter) {
    // A check box, radio button or button other than OK and Cancel goes without a key only when
    // every letter and digit of its words is taken by another control of the dialog.
    for (const char* file : modules) {
        const ResourceModule module = moduleOf(file);
        for (const auto& [name, tmpl] : module.dialogs) {
            std::string used;
            for (const ControlTemplate& c : tmpl.controls)
                if (const char key = mnemonicOf(c.text)) used += key;
            for (const ControlTemplate& c : tmpl.controls) {
                const bool choice = c.kind == ControlKind::checkBox || c.kind == ControlKind::radioButton ||
                                    c.kind == ControlKind::pushButton || c.kind == ControlKind::defPushButton;
                if (!choice || c.id == idOk || c.id == idCancel || c.hidden || mnemonicOf(c.text)) continue;
                for (const char ch : c.text) {
                    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                    if (std::isalnum(static_cast<unsigned char>(key)) &&
                        used.find(key) == std::string::npos) {
                        ADD_FAILURE()
                            << file << " " << name << ": \"" << c.text << "\" could take '" << key << "'";
                        break;
                    }
                }
            }
        }
    }
}

// What the dialog under test was told: its commands in order. It ends itself only with OK.
Dialog* shown = nullptr;
std::vector<int> commands;
int recorder(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) shown = &d;
    if (m.event != DialogEvent::command || m.notify != Notify::clicked) return 0;
    commands.push_back(m.control);
    if (m.control == idOk) endDialog(d, 1);
    return 1;
}

int controlWithFocus() {
    QWidget* f = QApplication::focusWidget();
    for (const DialogControl& c : shown->controls)
        for (QWidget* w = f; w; w = w->parentWidget())
            if (c.tmpl.id != -1 && w == qtDialogControl(*shown, c.tmpl.id)) return c.tmpl.id;
    return 0;
}

TEST(DialogKeys, TabMnemonicsEnterAndEscapeInEveryTemplate) {
    testApplication();
    installQtBackend();
    for (const char* file : modules) {
        const ResourceModule module = moduleOf(file);
        for (const auto& entry : module.dialogs) {
            // Named, not bound: the lambda below takes them.
            const std::string& name = entry.first;
            const DialogTemplate& tmpl = entry.second;
            const std::string where = std::string(file) + " " + name;
            const std::vector<int> order = tabOrderOf(tmpl);
            commands.clear();
            shown = nullptr;
            whenModal([&](QWidget* w) {
                ASSERT_NE(shown, nullptr);
                // Tab: round the controls in the template's order, from the first.
                std::vector<int> visited;
                for (size_t k = 0; k < order.size(); ++k) {
                    visited.push_back(controlWithFocus());
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                                    Qt::Key_Tab);
                }
                EXPECT_EQ(visited, order) << where;
                if (!order.empty()) {
                    EXPECT_EQ(controlWithFocus(), order.front()) << where << ": Tab goes round";
                }
                // Mnemonics: a label's moves the focus on, a button's presses it.
                for (size_t i = 0; i < tmpl.controls.size(); ++i) {
                    const char key = mnemonicOf(tmpl.controls[i].text);
                    const int target = mnemonicTarget(tmpl, i);
                    if (!key || !target || !takesInput(*tmpl.control(target))) continue;
                    const ControlKind kind = tmpl.control(target)->kind;
                    const bool pressed = kind == ControlKind::pushButton || kind == ControlKind::checkBox ||
                                         kind == ControlKind::radioButton;
                    commands.clear();
                    QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                                       QKeySequence::mnemonic(qtString(tmpl.controls[i].text)));
                    if (pressed && tmpl.controls[i].id == target) {
                        EXPECT_EQ(commands, std::vector<int>{target})
                            << where << " " << tmpl.controls[i].text;
                    } else {
                        EXPECT_EQ(controlWithFocus(), target) << where << " " << tmpl.controls[i].text;
                    }
                }
                // Escape is Cancel, whether the dialog has a Cancel button or not (a procedure
                // without Cancel keeps its dialog open).
                commands.clear();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                                Qt::Key_Escape);
                EXPECT_EQ(commands, std::vector<int>{idCancel}) << where;
                // Enter in a field is OK.
                int field = 0;
                for (int id : order) {
                    const ControlKind k = tmpl.control(id)->kind;
                    if (!field && k != ControlKind::pushButton && k != ControlKind::defPushButton &&
                        k != ControlKind::checkBox && k != ControlKind::radioButton &&
                        k != ControlKind::ownerDraw)
                        field = id;
                }
                if (field && tmpl.control(idOk)) {
                    qtDialogControl(*shown, field)->setFocus();
                    commands.clear();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    EXPECT_EQ(commands, std::vector<int>{idOk}) << where;
                }
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
                    endDialog(*shown, 0);
                    dialog->done(0);
                }
            });
            runDialogTemplate(nullptr, recorder, tmpl);
            EXPECT_FALSE(QApplication::activeModalWidget()) << where << " stayed open";
        }
    }
    setPlatformBackend(nullptr);
}

TEST(DialogKeys, ALetterTypedOnAButtonIsAMnemonicAndInAFieldALetter) {
    testApplication();
    installQtBackend();
    const ResourceModule m = parseResourceModule(R"(
DIALOG KEYS 0 0 200 100
FONT 8 "Helv"
BEGIN
    LTEXT         "&Name:"    -1  5  5  40  8
    EDITTEXT                  10 50  4 100 12
    CHECKBOX      "&Absent"   11  5 22  60 10
    RADIOBUTTON   "&Men"      12  5 36  60 10 GROUP
    RADIOBUTTON   "&Women"    13 70 36  60 10
    PUSHBUTTON    "&Browse"   14  5 80  50 14
    DEFPUSHBUTTON "OK"         1 90 80  50 14
    PUSHBUTTON    "Cancel"     2 145 80 50 14
END
)");
    struct Case {
        int focus;
        char key;
        std::vector<int> pressed;
        int focusAfter;
    };
    const Case cases[] = {
        {11, 'b', {14}, 14}, // on a check box: the button of that letter
        {14, 'W', {13}, 13}, // on a button, with Shift as well: the radio button
        {12, 'n', {}, 10},   // a label's letter: the field after it
        {10, 'a', {}, 10},   // in the field the letter is typed
    };
    commands.clear();
    shown = nullptr;
    whenModal([&](QWidget* w) {
        ASSERT_NE(shown, nullptr);
        for (const Case& c : cases) {
            qtDialogControl(*shown, c.focus)->setFocus();
            commands.clear();
            QTest::keyClick(QApplication::focusWidget(), c.key,
                            std::isupper(static_cast<unsigned char>(c.key)) ? Qt::ShiftModifier
                                                                            : Qt::NoModifier);
            EXPECT_EQ(commands, c.pressed) << c.key;
            EXPECT_EQ(controlWithFocus(), c.focusAfter) << c.key;
        }
        EXPECT_EQ(shown->find(10)->text, "a");
        endDialog(*shown, 0);
        qobject_cast<QDialog*>(w)->done(0);
    });
    runDialogTemplate(nullptr, recorder, *m.dialog("KEYS"));
    setPlatformBackend(nullptr);
}

} // namespace
