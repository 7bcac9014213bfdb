/*
 * Keeps rendered glyph images keyed by lit segments, size, pen and brush, so a repeated glyph is
 * copied instead of drawn again. suits decides whether a painter would give the same pixels from a
 * cached image as from direct drawing. image returns the cached image, or draws a new one through
 * the caller's callback onto a transparent image. One static cache serves all callers and is
 * emptied once it holds MostImages entries.
 */
#include "GlyphImageCache.h"

#include "toolkit/TBrush.h"
#include "toolkit/TPen.h"

#include <QHash>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace
{

struct Key {
    int segments; // bit i: segment i lit
    int width;
    int height;
    // Colours are stored as full RGBA, so alpha is part of a key's identity.
    QRgb penColor;
    int penWidth;
    int penStyle;
    QRgb brushColor;
    int brushStyle;

    bool operator==(const Key &other) const = default;
};

// Found by QHash through argument lookup; it hashes the same fields that operator== compares.
size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.segments, key.width, key.height, key.penColor, key.penWidth,
                      key.penStyle, key.brushColor, key.brushStyle);
}

// Every glyph of an application shares one cache; a handful of sizes and colours keep it
// small, and it starts afresh should it ever grow past a screenful of distinct glyphs.
constexpr int MostImages = 512;

QHash<Key, QImage> &images()
{
    static QHash<Key, QImage> cache;
    return cache;
}

bool whole(qreal v)
{
    return v == std::floor(v);
}

} // namespace

bool GlyphImageCache::suits(const QPainter &canvas, const TPen &pen, const TBrush &brush)
{
    const QPaintEngine *engine = canvas.paintEngine();
    // Only the raster engine qualifies; a printer or QPicture gets false and the caller draws
    // directly.
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QTransform at = canvas.deviceTransform();
    // Only a pure translation by whole pixels qualifies; an offset of 10.5 would shift the cached
    // pixels off the device grid.
    if (at.type() > QTransform::TxTranslate || !whole(at.dx()) || !whole(at.dy()))
        return false;
    // A device pixel ratio other than 1, partial opacity or antialiasing would change the drawn
    // pixels.
    if (canvas.device()->devicePixelRatio() != 1 || canvas.opacity() != 1 ||
        canvas.testRenderHint(QPainter::Antialiasing))
        return false;
    const bool penOpaque = pen.Style() == Qt::NoPen || pen.Color().alpha() == 255;
    const bool brushOpaque = brush.Style() == Qt::NoBrush ||
                             (brush.Style() == Qt::SolidPattern && brush.Color().alpha() == 255);
    // With opaque colours and SourceOver, a copied image is exact.
    return pen.Mode() == QPainter::CompositionMode_SourceOver && penOpaque && brushOpaque;
}

const QImage &GlyphImageCache::image(const Pattern &pattern, QSize size, const TPen &pen,
                                     const TBrush &brush,
                                     const std::function<void(QPainter &)> &draw)
{
    int segments = 0;
    // Packs the pattern into bits: segments 0 and 2 lit give 5.
    for (int i = 0; i < SegmentCount; ++i)
        segments |= pattern[i] ? 1 << i : 0;
    const Key key{segments,    size.width(),     size.height(),        pen.Color().rgba(),
                  pen.Width(), int(pen.Style()), brush.Color().rgba(), int(brush.Style())};
    QHash<Key, QImage> &cache = images();
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    // When full, the whole cache is emptied rather than evicting single entries.
    if (cache.size() >= MostImages)
        cache.clear();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    // The painter is ended before the image is stored, so the drawing is complete in the cached
    // copy.
    painter.end();
    return *cache.insert(key, image);
}
