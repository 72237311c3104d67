#include "views/forms.h"

#include "views/listframe.h"

int resultSheetHeight = 0;

// The forms are drawn by the printing code; until it fills them in they draw nothing.
void DrawNormOverview(ListFrame&) {}
void DrawResultSheets(ListFrame&) {}
void DrawScoreCards(ListFrame&) {}
void DrawBelgianForm(ListFrame&) {}
void DrawFideForm(ListFrame&) {}
void DrawCertificate(ListFrame&, int, int) {}
