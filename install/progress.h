// The progress bar of the progress dialog (window class "PRO"): its range and position, and
// how it is painted.
#pragma once

#include "platform/canvas.h"

struct ProgressBar {
    int range = 100;
    int position = 0;
};

// The filled colour: blue, or black on a two-colour display.
Colour progressColour(bool monochrome);

// Paints `bar` into the width × height pixels at the canvas origin: a black frame, inside it
// the filled part (position × inner width / range + 1 pixels, the position held to the range,
// a range of 0 taken as 1) and the percentage "%3d%%" centred, white on the fill colour over
// the filled part and in the fill colour on white over the rest.
void paintProgressBar(Canvas& canvas, int width, int height, const ProgressBar& bar, bool monochrome);

// The percentage the bar shows.
int progressPercent(const ProgressBar& bar);
