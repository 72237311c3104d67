#include "views/drawlist.h"

#include "platform/resources.h"
#include "platform/texts.h"
#include "tournament/dates.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/forms.h"
#include "views/listcolumns.h"
#include "views/listframe.h"
#include "views/listviews.h"

#include <algorithm>
#include <cstdlib>
#include <string>

int listWidth = 0;
int listLines = 0;
int boardColumnX = 0;
int boardColumnWidth = 0;
int nameColumnWidth = 0;
int nameColumnX = 0;
int charWidth = 8;
int lineHeight = 16;
int textHeight = 16;
int screenClientWidth = 0;
int splashCounter = 2;

namespace {

// Fixed pitch, modern family (the pitch and family byte of the font description).
constexpr uint8_t fixedPitchModern = 0x31;

// The published values a printed page must not change for the window.
struct WindowMetrics {
    int charWidth = 8, lineHeight = 16, textHeight = 16;
    int listWidth = 0, boardColumnX = 0, boardColumnWidth = 0, nameColumnWidth = 0, nameColumnX = 0;
};

WindowMetrics publishedMetrics() {
    return {charWidth, lineHeight, textHeight, listWidth, boardColumnX, boardColumnWidth, nameColumnWidth, nameColumnX};
}

void publish(const WindowMetrics& m) {
    charWidth = m.charWidth;
    lineHeight = m.lineHeight;
    textHeight = m.textHeight;
    listWidth = m.listWidth;
    boardColumnX = m.boardColumnX;
    boardColumnWidth = m.boardColumnWidth;
    nameColumnWidth = m.nameColumnWidth;
    nameColumnX = m.nameColumnX;
}

// What the last screen paint measured: a printed page restores the published metrics to them,
// and a font without a stated height is scaled from the screen's height.
struct ScreenMetrics {
    int logPixels = 96;
    int fontHeight = 16;
    WindowMetrics published;
};
ScreenMetrics screen;

// The character width of a font as the lists count it: the mean of a mixed ten-letter sample.
int measuredCharWidth(Canvas& canvas) { return (canvas.textExtent("wwaa  uuww").width + 9) / 10; }

int lineSpacing() {
    bool standings = standingsView(ViewMode) || ViewMode == 123;
    return std::clamp<int>(standings ? settings.layout.standingsLineSpacing : settings.layout.pairingLineSpacing, 2, 4);
}

int scaled(int value, int numerator, int denominator) {
    return denominator > 0 ? static_cast<int>(static_cast<int64_t>(value) * numerator / denominator) : value;
}

// The font of a form, sized to the page (views 129-135); false for every other view. A form
// laid out in characters across the page tells in `columns` how many of them the width must
// hold (0 for a form sized by its height alone).
bool sizeFormFont(Font& font, const ListFrame& f, int charW, int textH, int& columns) {
    columns = 0;
    auto byWidth = [&](int divisor) {
        int width = f.width / divisor;
        font.height = charW > 0 ? width * textH / charW : textH;
        columns = divisor;
        return width;
    };
    switch (ViewMode) {
    case 129: {
        int sheet = resultSheetHeight > 0 ? resultSheetHeight : f.height / std::max<int>(1, settings.layout.sheetsPerPage);
        font.height = sheet / 9;
        break;
    }
    case 130: byWidth(86); break;
    case 131:
        if (tournament.event.pairingSystem / 2 == 1 && tournament.event.expectedPlayers < 25) {
            byWidth(130);
            font.height = std::min(font.height, f.height / 45);
        } else {
            font.height = f.height / 75;
        }
        break;
    case 132:
    case 134:
    case 135: byWidth(78); break;
    case 133: byWidth(119); break;
    default: return false;
    }
    font.height = std::max(1, font.height);
    font.width = 0;
    return true;
}

void dispatch(ListFrame& f) {
    if (pairingListView(ViewMode)) return drawPairingLists(f, false);
    if (standingsView(ViewMode)) return drawStandings(f);
    switch (ViewMode) {
    case 128: drawPairingLists(f, true); break;
    case 86: drawPairingsByName(f); break;
    case 123: DrawNormOverview(f); break;
    case 129: DrawResultSheets(f); break;
    case 130: DrawScoreCards(f); break;
    case 131: DrawBelgianForm(f); break;
    case 133: DrawFideForm(f); break;
    case 132:
    case 135: DrawCertificate(f, ViewMode, 0); break;
    case 134: DrawCertificate(f, ViewMode, f.xOffset); break;
    default: break;
    }
}

} // namespace

int screenPixels(int pixels) { return devicePixels(pixels, screen.logPixels); }

bool pairingListView(int v) { return v == 80 || v == 81 || v == 82 || v == 90 || v == 91 || v == 92 || (v >= 95 && v <= 102); }

bool standingsView(int v) { return (v >= 110 && v <= 114) || v == 121 || v == 122; }

Font listFontAsDrawn() {
    // Without a face of its own the lists take the system's fixed-pitch font: their columns are
    // counted in characters.
    Font font = settings.listFont;
    if (font.faceName.empty()) font.pitchAndFamily = fixedPitchModern;
    return font;
}

void DrawList(Canvas& canvas, int xOffset, int32_t yOffset, int width, int height) {
    if (splashCounter == 2) {
        DrawSplashLogo(canvas, width, height);
        splashCounter = 1;
        return;
    }
    if (splashCounter == 1) {
        splashCounter = 0;
        return;
    }
    const DeviceCaps caps = canvas.caps();
    ListFrame f;
    f.canvas = &canvas;
    f.xOffset = xOffset;
    f.yOffset = yOffset;
    f.width = width;
    f.height = height;
    f.printing = screenClientWidth > 0 && width != screenClientWidth;
    f.leftMargin = caps.widthMm > 0 ? scaled(caps.horzRes, settings.layout.marginMm, caps.widthMm) : 0;

    // The stored font; its pixel sizes are those of a 96-per-inch screen.
    Font font = listFontAsDrawn();
    if (!f.printing) {
        font.height = devicePixels(font.height, caps.logPixelsY);
        font.width = devicePixels(font.width, caps.logPixelsX);
    }
    canvas.selectFont(font);
    const int firstCharWidth = measuredCharWidth(canvas);
    const int firstTextHeight = canvas.textMetrics().height;

    int formColumns = 0;
    const bool form = sizeFormFont(font, f, firstCharWidth, firstTextHeight, formColumns);
    if (!form && f.printing) {
        // The printout is the screen picture scaled to the paper width.
        int base = font.height != 0 ? font.height : screen.fontHeight;
        font.height = scaled(base, width, screenClientWidth);
        font.width = scaled(font.width, width, screenClientWidth);
    }
    canvas.selectFont(font);
    // The form's width was taken from the stored font's proportions, which a font of another
    // size need not keep (a character a pixel wider, over 119 columns, ran off the paper):
    // measured again at the size chosen, the font is made smaller until the columns fit.
    for (int attempt = 0; attempt < 4 && formColumns > 0 && font.height > 1; ++attempt) {
        const int wide = measuredCharWidth(canvas);
        if (wide * formColumns <= width) break;
        font.height = std::max(1, std::min(font.height - 1, font.height * width / (wide * formColumns)));
        canvas.selectFont(font);
    }
    f.font = font;
    f.boldFont = font;
    f.boldFont.weight = 700;
    f.charWidth = std::max(1, measuredCharWidth(canvas));
    f.textHeight = std::max(1, canvas.textMetrics().height);
    f.lineHeight = std::max(1, f.textHeight * lineSpacing() / 2);

    const bool teamNames = teamView && standingsView(ViewMode);
    f.nameColumnWidth = f.chars(nameColumnChars(teamNames));
    f.playerColumnWidth = f.chars(pairingPlayerColumnChars());

    int x = xOffset;
    if (f.printing) {
        if (ViewMode != 134) x = scaled(xOffset, width, screenClientWidth);
        f.topMargin = caps.heightMm > 0 ? scaled(caps.vertRes, settings.layout.marginMm, caps.heightMm) : 0;
    }
    f.left = x + f.leftMargin;
    f.top = yOffset + f.topMargin;

    charWidth = f.charWidth;
    lineHeight = f.lineHeight;
    textHeight = f.textHeight;
    nameColumnWidth = f.nameColumnWidth;

    canvas.setBackgroundMode(BackgroundMode::transparent);
    dispatch(f);
    canvas.selectFont(f.font);

    if (f.printing) {
        // The window's metrics stay those of the screen.
        publish(screen.published);
    } else {
        screen.logPixels = caps.logPixelsX;
        screen.fontHeight = firstTextHeight;
        screen.published = publishedMetrics();
    }
}

int32_t drawHeaderLine(ListFrame& f) {
    const int32_t y = f.top + f.lineHeight;
    if (!f.visible(y)) return y;
    const ListOptions& o = settings.listOptions;
    const EventBlock& e = tournament.event;
    Canvas& c = *f.canvas;
    int x = f.left;
    auto item = [&](const std::string& s) {
        if (s.empty()) return;
        c.drawText(x, static_cast<int>(y), s);
        x += c.textExtent(s).width;
    };
    // An item whose field is empty is left out with its joining text.
    if (o.showEventName) item(std::string(fieldText(e.eventName)));
    if (o.showPlace && !fieldText(e.place).empty()) item(loadText(96) + std::string(fieldText(e.place)));
    if (o.showDates && e.startDate != 0) {
        std::string dates = loadText(124) + FormatDate(e.startDate);
        if (e.endDate != e.startDate) dates += loadText(98) + FormatDate(e.endDate);
        item(dates);
    }
    f.reach(x);
    return y;
}

LogoRect splashLogoRect(int bitmapWidth, int bitmapHeight, int clientWidth, int clientHeight) {
    LogoRect r;
    if (bitmapWidth <= 0 || bitmapHeight <= 0) return r;
    int scale = std::min(clientHeight * 9 / 5 / bitmapHeight, clientWidth * 9 / 5 / bitmapWidth);
    if (scale <= 0) return r;
    r.width = bitmapWidth * scale / 2;
    r.height = bitmapHeight * scale / 2;
    r.x = (clientWidth - r.width) / 2;
    r.y = (clientHeight - r.height) / 2;
    return r;
}

void DrawSplashLogo(Canvas& canvas, int clientWidth, int clientHeight) {
    ResourceModule logo;
    if (!loadResourceModule(logoModuleFileName(), logo)) return;
    const Bitmap* bitmap = logo.bitmap("logo");
    if (!bitmap || bitmap->empty()) return;
    LogoRect r = splashLogoRect(bitmap->width, bitmap->height, clientWidth, clientHeight);
    if (r.width <= 0 || r.height <= 0) return;
    canvas.drawBitmap(*bitmap, r.x, r.y, r.width, r.height, StretchMode::colourOnColour);
}

Bitmap ScaleBitmapToMenuHeight(const Bitmap& bitmap, int menuHeight) {
    if (bitmap.empty() || menuHeight <= 0) return {};
    int width = std::max(1, static_cast<int>(static_cast<int64_t>(bitmap.width) * menuHeight / bitmap.height));
    return stretchBitmap(bitmap, width, menuHeight);
}
