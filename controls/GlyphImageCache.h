#pragma once

#include "model/Pattern.h"

#include <QImage>

#include <functional>

class QPainter;
class TBrush;
class TPen;

// Glyphs drawn once and copied after that: a screen of 256 glyphs holds few distinct ones
// (at start every one is the same), so each distinct pattern of a size, pen and brush is drawn
// into an image on first use and that image is copied onto the screen from then on.
class GlyphImageCache
{
public:
    // Whether copying an image onto this canvas gives exactly the pixels that drawing the
    // glyph would: a raster canvas moved by whole pixels, without antialiasing, and opaque
    // settings drawn over what is there.
    static bool suits(const QPainter &canvas, const TPen &pen, const TBrush &brush);

    // The glyph of this pattern, size, pen and brush, drawn by draw into a transparent image
    // on first use.
    static const QImage &image(const Pattern &pattern, QSize size, const TPen &pen,
                               const TBrush &brush, const std::function<void(QPainter &)> &draw);
};
