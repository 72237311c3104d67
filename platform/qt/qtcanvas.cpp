/*
 * Draws a canvas through a borrowed QPainter and turns the program's text, paths, colours, fonts
 * and pictures into Qt's types. The font, pen, brush and text setters only record state; a drawing
 * call first passes ready() and then hands the painter the state it needs. Measuring uses just the
 * recorded font and the device, so it works without a painter. Rectangles exclude their right and
 * bottom edges.
 */
#include "platform/qt/qtcanvas.h"

#include "platform/text.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>

#include <cstdlib>

QString qtString(std::string_view cp1252) {
    return QString::fromStdString(utf8FromCp1252(cp1252));
}

std::string cp1252String(const QString& text) {
    return cp1252FromUtf8(text.toStdString());
}

// The length is passed along, so the view need not end in a null byte.
QString qtPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string pathOfQt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Red sits in the high byte: 0xFF8000 gives red 255, green 128, blue 0.
QColor qtColour(Colour c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

QFont qtFont(const Font& f, const QPaintDevice* device) {
    // Without a face the system's font of the pitch asked for.
    QFont font = !f.faceName.empty() ? QFont(qtString(f.faceName))
                 : (f.pitchAndFamily & 1) ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                          : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (f.height != 0) {
        // Negative: the character height; positive: the cell, of which the character is about 7/8.
        int pixels = f.height < 0 ? -f.height : std::max(1, f.height * 7 / 8);
        // A height of -12 gives 12 pixels and 16 gives 14; the floor of 1 is there because Qt
        // rejects a pixel size of zero.
        font.setPixelSize(std::max(1, pixels));
    } else if (device) {
        // The system font at the device's resolution (a printer has many more pixels per point).
        int points = font.pointSize() > 0 ? font.pointSize() : 10;
        // pointSize() is -1 for a font sized in pixels, hence the fallback of 10. At 600 dots per
        // inch 10 points become 10 * 600 / 72 = 83 pixels.
        font.setPixelSize(std::max(1, points * device->logicalDpiY() / 72));
    }
    // A weight of 0 keeps the face's own weight.
    if (f.weight >= 600)
        font.setWeight(QFont::Bold);
    else if (f.weight > 0)
        font.setWeight(QFont::Normal);
    font.setItalic(f.italic != 0);
    font.setUnderline(f.underline != 0);
    font.setStrikeOut(f.strikeOut != 0);
    // This comes after size, weight and slant because it measures the font as set so far. Width 6
    // on a natural average of 8 gives a stretch of 75 percent.
    if (f.width > 0) {
        // A requested character width: stretch the face until its average width matches.
        QFontMetrics m(font);
        int natural = m.averageCharWidth();
        if (natural > 0) font.setStretch(std::clamp(f.width * 100 / natural, 25, 400));
    }
    if (f.pitchAndFamily & 1) font.setFixedPitch(true);
    return font;
}

QImage qtImage(const Bitmap& b) {
    // A new QImage is uninitialised, so the loops write each pixel, with the unused top byte set
    // to 0xFF as this format expects.
    QImage image(b.width, b.height, QImage::Format_RGB32);
    for (int y = 0; y < b.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < b.width; ++x)
            line[x] = 0xFF000000u | b.at(x, y);
    }
    return image;
}

QtCanvas::QtCanvas(QPainter* p, QPaintDevice* metricsDevice, const DeviceCaps& caps)
    : painter(p), device(metricsDevice), deviceCaps(caps) {
    // Gives measuring and drawing a usable font before the first selectFont().
    font = qtFont(Font{}, device);
}

void QtCanvas::setPainter(QPainter* p) {
    painter = p;
}

bool QtCanvas::ready() {
    // The hook runs before the test because it may replace the painter through setPainter().
    if (beforeDrawing) beforeDrawing();
    return painter && painter->isActive();
}

void QtCanvas::selectFont(const Font& f) {
    font = qtFont(f, device);
}

TextMetrics QtCanvas::textMetrics() {
    QFontMetrics m(font, device);
    TextMetrics t;
    t.height = m.height();
    t.ascent = m.ascent();
    t.descent = m.descent();
    t.externalLeading = m.leading();
    t.averageCharWidth = m.averageCharWidth();
    t.maxCharWidth = m.maxWidth();
    return t;
}

TextSize QtCanvas::textExtent(std::string_view text) {
    QFontMetrics m(font, device);
    return {m.horizontalAdvance(qtString(text)), m.height()};
}

void QtCanvas::drawText(int x, int y, std::string_view text) {
    if (!ready()) return;
    QFontMetrics m(font, device);
    QString s = qtString(text);
    // The background goes down before the letters, over the same area textExtent() reports.
    if (backMode == BackgroundMode::opaque)
        painter->fillRect(QRect(x, y, m.horizontalAdvance(s), m.height()), qtColour(backColour));
    painter->setFont(font);
    painter->setPen(qtColour(textColour));
    // QPainter places text by its baseline while y is the top of the line: y 100 with an ascent of
    // 12 draws at 112.
    painter->drawText(x, y + m.ascent(), s);
}

void QtCanvas::setPen(Colour colour, int width, PenStyle style) {
    penColour = colour;
    penWidth = width < 1 ? 1 : width;
    penStyle = style;
}

void QtCanvas::setBrush(Colour colour, BrushStyle style) {
    brushColour = colour;
    brushStyle = style;
}

void QtCanvas::drawLine(int x1, int y1, int x2, int y2) {
    if (!ready() || penStyle == PenStyle::none) return;
    painter->setPen(QPen(qtColour(penColour), penWidth));
    painter->drawLine(x1, y1, x2, y2);
}

void QtCanvas::drawRectangle(int left, int top, int right, int bottom) {
    if (!ready() || right <= left || bottom <= top) return;
    if (brushStyle == BrushStyle::solid)
        painter->fillRect(QRect(left, top, right - left, bottom - top), qtColour(brushColour));
    if (penStyle == PenStyle::none) return;
    painter->setPen(QPen(qtColour(penColour), penWidth));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the QRect's size, so left 10 and right 20 need
    // width 9 to cover columns 10 to 19.
    painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QtCanvas::fillRectangle(int left, int top, int right, int bottom, Colour colour) {
    if (!ready() || right <= left || bottom <= top) return;
    painter->fillRect(QRect(left, top, right - left, bottom - top), qtColour(colour));
}

void QtCanvas::invertRectangle(int left, int top, int right, int bottom) {
    if (!ready() || right <= left || bottom <= top) return;
    // Only raster pictures can be inverted; a printer page never needs it.
    if (device && device->devType() != QInternal::Image) return;
    // XOR with white flips each colour bit, so a second call restores the picture. Saving and
    // restoring keeps that mode from later drawing.
    painter->save();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->fillRect(QRect(left, top, right - left, bottom - top), Qt::white);
    painter->restore();
}

void QtCanvas::drawBitmap(const Bitmap& bitmap, int x, int y, int width, int height, StretchMode) {
    if (!ready() || bitmap.empty() || width <= 0 || height <= 0) return;
    // Nearest-pixel stretching drops lines as the colour-on-colour mode does.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(QRect(x, y, width, height), qtImage(bitmap));
}

void QtCanvas::setClip(int left, int top, int right, int bottom) {
    if (!ready()) return;
    // Replaces any earlier clip; crossed edges give an empty area.
    painter->setClipRect(QRect(left, top, std::max(0, right - left), std::max(0, bottom - top)));
}

void QtCanvas::clearClip() {
    // Skips ready(), so lifting a clip does not run the hook.
    if (painter) painter->setClipping(false);
}
