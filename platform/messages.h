// Message boxes: a text and a caption (language texts by number, or composed), an icon and a
// set of buttons; the answer is the button pressed.
#pragma once

#include <string>

enum class MessageIcon { none, error, warning, information, question };
enum class MessageButtons { ok, okCancel, yesNo, yesNoCancel, retryCancel, abortRetryIgnore };
enum MessageAnswer {
    answerNone = 0,
    answerOk = 1,
    answerCancel = 2,
    answerAbort = 3,
    answerRetry = 4,
    answerIgnore = 5,
    answerYes = 6,
    answerNo = 7
};

// Text `textNumber` with caption `captionNumber`.
int messageBox(int textNumber, int captionNumber, MessageIcon icon,
               MessageButtons buttons = MessageButtons::ok);
// Text `textNumber` followed directly by `suffix` (a number, a file name).
int messageBoxWith(int textNumber, const std::string& suffix, int captionNumber, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::ok);
// A text around a path: `before` and `after` (code page 1252) with the path (the file system's
// bytes) between them as shownPath shows it (platform/paths.h). The command line, which writes
// UTF-8, gets the path's real characters (MessageBoxRequest::utf8Text).
int messageBoxWithPath(const std::string& before, const std::string& path, const std::string& after,
                       const std::string& caption, MessageIcon icon, MessageButtons buttons = MessageButtons::ok,
                       int textNumber = -1, int captionNumber = -1);
// Text `textNumber`, the path and `after` (a cause in brackets, say), caption `captionNumber`.
int messageBoxWithPath(int textNumber, const std::string& path, const std::string& after, int captionNumber,
                       MessageIcon icon, MessageButtons buttons = MessageButtons::ok);
// A text and caption composed in UTF-8 (the setup program's, with the paths it names): the
// window system shows their own letters, the program's log the code page form of them.
int messageBoxUtf8(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::ok, int textNumber = -1);
// The system's warning sound (a dialog that wants the user's attention, as the insert-disk one).
void messageBeep();
// A text composed by the caller (code page 1252). The numbers are kept in the log only: -1 = none.
// `defaultAnswer` names the button that Enter presses (answerNo for a question whose safe
// answer is No); answerNone leaves it to the first button.
int messageBoxText(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::ok, int textNumber = -1, int captionNumber = -1,
                   int defaultAnswer = answerNone);
