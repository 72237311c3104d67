// The small dialogs that collect the header of the rating reports, each behind one function the
// report and print commands call before they write or print:
//   askFideReportHeader    "ELOFIDE"       the two time-control texts of the FIDE report
//   askReportSender        "ELOHOLLANDDLG" the sender line and the number of the Belgian file
//   askBelgianFormOptions  "BELGIANELO"    the rounds, group and remark of the Belgian form
#pragma once

#include <string>

struct Dialog;
struct DialogMessage;

// The Belgian report form's choices, kept while the program runs (leaveOutAbsent lives in the
// tournament's selection block: tournament.selection.leaveOutAbsent).
struct BelgianFormOptions {
    int firstReportedRound = 1; // 1-based, at least 1
    int lastReportedRound = 0;  // 1-based, at least firstReportedRound
    int groupNumber = 0;        // printed after text 126 when above 0
    std::string formRemark;     // at most 59 characters, printed after text 152
};
extern BelgianFormOptions belgianForm;

// The FIDE report's time-control texts (event block firstPeriodText, secondPeriodText, at most
// 30 characters each). The dialog has no Cancel: this always ends confirmed (true).
bool askFideReportHeader();

// The sender line of the Dutch and Belgian reports (settings.senderText, at most 127 characters)
// and the running number of the Belgian report file's name (settings.belgianReportNumber,
// 0..maxBelgianReportNumber). True when confirmed; Cancel keeps both.
bool askReportSender();

// The Belgian form: first round 1, last round roundCount, no group and no remark to start with;
// the dialog shows whether absent players are left out and the two rounds. True when confirmed.
bool askBelgianFormOptions();

int ELOFIDEDLG(Dialog& dialog, const DialogMessage& message);      // "ELOFIDE"
int ELOHOLLANDDLG(Dialog& dialog, const DialogMessage& message);   // "ELOHOLLANDDLG"
int BELGIANELOFORMS(Dialog& dialog, const DialogMessage& message); // "BELGIANELO"
