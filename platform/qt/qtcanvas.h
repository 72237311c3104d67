// A canvas drawing with QPainter: on the window's picture, a dialog, or a printer page.
#pragma once

#include "platform/canvas.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

#include <functional>
#include <string_view>

QString qtString(std::string_view cp1252);
std::string cp1252String(const QString& text);
// A path (the file system's bytes) for Qt, and back: the file system's encoding, never code
// page 1252.
QString qtPath(std::string_view path);
std::string pathOfQt(const QString& path);
QColor qtColour(Colour colour);
// The Qt font of a font description on a device (pixel sizes as the device counts them).
QFont qtFont(const Font& font, const QPaintDevice* device);
QImage qtImage(const Bitmap& bitmap);

class QtCanvas : public Canvas {
  public:
    // `painter` may be null while only measuring; `metricsDevice` answers the metrics then.
    QtCanvas(QPainter* painter, QPaintDevice* metricsDevice, const DeviceCaps& caps);

    // Called before every drawing operation (a print job starts its next page there).
    std::function<void()> beforeDrawing;
    void setPainter(QPainter* p);

    DeviceCaps caps() const override { return deviceCaps; }
    void selectFont(const Font& font) override;
    TextMetrics textMetrics() override;
    TextSize textExtent(std::string_view text) override;
    void drawText(int x, int y, std::string_view text) override;
    void setTextColour(Colour colour) override { textColour = colour; }
    void setBackgroundColour(Colour colour) override { backColour = colour; }
    void setBackgroundMode(BackgroundMode mode) override { backMode = mode; }
    void setPen(Colour colour, int width, PenStyle style) override;
    void setBrush(Colour colour, BrushStyle style) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRectangle(int left, int top, int right, int bottom) override;
    void fillRectangle(int left, int top, int right, int bottom, Colour colour) override;
    void invertRectangle(int left, int top, int right, int bottom) override;
    void drawBitmap(const Bitmap& bitmap, int x, int y, int width, int height, StretchMode mode) override;
    void setClip(int left, int top, int right, int bottom) override;
    void clearClip() override;

  private:
    bool ready();
    QPainter* painter;
    QPaintDevice* device;
    DeviceCaps deviceCaps;
    QFont font;
    Colour textColour = colourBlack, backColour = colourWhite, penColour = colourBlack,
           brushColour = colourWhite;
    int penWidth = 1;
    PenStyle penStyle = PenStyle::solid;
    BrushStyle brushStyle = BrushStyle::solid;
    BackgroundMode backMode = BackgroundMode::opaque;
};
