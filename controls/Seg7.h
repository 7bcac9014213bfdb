#pragma once

#include "model/GlyphGeometry.h"
#include "model/Pattern.h"
#include "toolkit/TBrush.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TPen.h"

#include <QPolygon>

#include <vector>

// One seven-segment character, drawn upright with pointed bar ends, and the store of
// its pattern: the flags SEG_A to SEG_G are the pattern. Lit segments are outlined
// with the glyph's pen and filled with its brush; dark ones are not drawn at all.
class TSEG7 : public TGraphicControl
{
    Q_OBJECT

public:
    // Segment indices in the order they are drawn.
    static constexpr std::array<int, SegmentCount> DrawingOrder = GlyphGeometry::DrawingOrder;

    explicit TSEG7(QWidget *parent = nullptr);

    bool SEG_A() const { return m_segments[0]; }
    bool SEG_B() const { return m_segments[1]; }
    bool SEG_C() const { return m_segments[2]; }
    bool SEG_D() const { return m_segments[3]; }
    bool SEG_E() const { return m_segments[4]; }
    bool SEG_F() const { return m_segments[5]; }
    bool SEG_G() const { return m_segments[6]; }
    void SetSEG_A(bool lit) { setSegment(0, lit); }
    void SetSEG_B(bool lit) { setSegment(1, lit); }
    void SetSEG_C(bool lit) { setSegment(2, lit); }
    void SetSEG_D(bool lit) { setSegment(3, lit); }
    void SetSEG_E(bool lit) { setSegment(4, lit); }
    void SetSEG_F(bool lit) { setSegment(5, lit); }
    void SetSEG_G(bool lit) { setSegment(6, lit); }

    bool segment(int index) const { return m_segments[index]; }
    void setSegment(int index, bool lit);
    const Pattern &pattern() const { return m_segments; }
    // Sets the seven flags in the order a to g.
    void setPattern(const Pattern &pattern);

    // The glyph's own drawing switch; the control stays on its parent and takes mouse presses.
    bool Visible() const { return m_drawn; }
    void SetVisible(bool drawn);

    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }

    // Draws the glyph onto another canvas with every vertex moved by (x, y); the canvas
    // keeps the glyph's pen and brush afterwards.
    void PrintTo(QPainter &canvas, int x, int y) const;

    // The polygon of each segment a to g for a glyph of the given size, moved by (x, y).
    static std::vector<QPolygon> segmentPolygons(int width, int height, int x, int y);

protected:
    void Paint(QPainter &canvas) override;

private:
    void draw(QPainter &canvas, int x, int y) const;

    TPen m_pen;
    TBrush m_brush;
    Pattern m_segments = AllLit;
    bool m_drawn = true;
};
