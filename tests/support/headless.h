// Test support for everything that shows dialogs, questions or drawings. Derive a fixture from
// HeadlessTest (or call startHeadless() in SetUp): the headless backend starts clean, every
// script fault fails the test, the program directory is build/bin and the English module is
// active. Script with platform/headless/headless.h:
//
//   expectDialog("NEWPLAYER").type(220, "Smith, Anna").pick(227, 6).press(idOk);
//   answerMessage(answerYes, 22);
//   EXPECT_EQ(lastMessage().textNumber, 19);
#pragma once

#include "platform/dialogs.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>

// Resets the backend, the clock and the active module (English of build/bin).
void startHeadless();
// Checks that every dialog script and scripted answer was used.
void finishHeadless();

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { startHeadless(); }
    void TearDown() override { finishHeadless(); }
};

// The module file of the program directory (`ZIDEDER.DLL`, ...) becomes the active one.
void useModule(const std::string& fileName);
// A module made of `source` (written to a file in a folder of the temporary directory that is
// removed when the test process ends) becomes the active
// one; returns its path.
std::string useModuleSource(const std::string& source);

// Queues a window message (`code`: the command number, key or timer) for the message loop.
void queueMessage(WindowEvent event, int code);

// The last message box shown; fails the test (and gives an empty one) when none was.
LoggedMessage lastMessage();
