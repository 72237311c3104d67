#pragma once
// The printed forms DrawList draws for their views: the title-norm overview (123, also on the
// screen), the result sheets (129), the player score cards (130), the Belgian rating report
// form (131), the FIDE rating report form (133) and one player's result form and certificates
// (132, 134, 135). Each finds its page from the frame's y offset.

struct ListFrame;

void DrawNormOverview(ListFrame& frame);
void DrawResultSheets(ListFrame& frame);
void DrawScoreCards(ListFrame& frame);
void DrawBelgianForm(ListFrame& frame);
void DrawFideForm(ListFrame& frame);
// 132 result form, 134 title certificate (normCode: the x offset), 135 rating certificate.
void DrawCertificate(ListFrame& frame, int viewMode, int normCode);

// Height of one result sheet on the page (view 129), pixels of the printer; set by the print
// job. 0: the page height divided by the sheets per page.
extern int resultSheetHeight;
