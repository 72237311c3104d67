#include "views/drawlist.h"

#include "views/listframe.h"

int listWidth = 0;
int listLines = 0;
int boardColumnX = 0;
int boardColumnWidth = 0;
int nameColumnWidth = 0;
int charWidth = 8;
int lineHeight = 16;
int textHeight = 16;
int screenClientWidth = 0;
int splashCounter = 2;

namespace {
int screenLogPixels = 96;
}

int screenPixels(int pixels) { return devicePixels(pixels, screenLogPixels); }

void DrawList(Canvas&, int, int32_t, int, int) {}

LogoRect splashLogoRect(int, int, int, int) { return {}; }
void DrawSplashLogo(Canvas&, int, int) {}
Bitmap ScaleBitmapToMenuHeight(const Bitmap&, int) { return {}; }

int32_t drawHeaderLine(ListFrame& frame) { return frame.top + frame.lineHeight; }
