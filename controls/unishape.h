#pragma once

#include "model/ShapeGeometry.h"
#include "toolkit/TBrush.h"
#include "toolkit/TFont.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TPen.h"

#include <QPolygon>

#include <cstdint>
#include <vector>

// One figure in a windowless box: a segment bar of the dialogs, or any other kind of
// TFLCShapeType. The figure is outlined with the control's pen and filled with its brush;
// the text kinds draw the caption in the control's font. The whole box takes mouse presses.
class TFLCShape : public TGraphicControl
{
    Q_OBJECT

public:
    // The box the outlined kinds draw in (see ShapeGeometry).
    using InsetBox = ShapeGeometry::InsetBox;

    explicit TFLCShape(QWidget *parent = nullptr);

    TFLCShapeType LCShape() const { return m_shape; }
    void SetLCShape(TFLCShapeType shape);
    int Markx() const { return m_markx; }
    void SetMarkx(int x);
    int Marky() const { return m_marky; }
    void SetMarky(int y);

    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    TFont *Font() { return &m_font; }
    const TFont *Font() const { return &m_font; }
    // Copy the settings of the given object; given the control's own object, do nothing.
    void SetPen(const TPen &pen);
    void SetBrush(const TBrush &brush);
    void SetFont(const TFont &font);

    // The inset box of a control of the given size and pen width; squared for the kinds
    // stSquare, stRoundSquare and stCircle.
    static InsetBox insetBox(TFLCShapeType shape, int width, int height, int penWidth);
    // The polygons that a polygon kind hands to the canvas, in drawing order, each closed
    // by repeating its first point; empty for the other kinds.
    static std::vector<QPolygon> shapePolygons(TFLCShapeType shape, int width, int height,
                                               int penWidth);

protected:
    void Paint(QPainter &canvas) override;

private:
    void paintMark1(QPainter &canvas, const InsetBox &box);
    void paintMark2(QPainter &canvas, const InsetBox &box) const;
    bool solidBrush() const;

    TFLCShapeType m_shape = stMark1;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    int m_markx = 0;
    int m_marky = 0;
};
