#pragma once

#include "controls/unishape.h"
#include "model/Pattern.h"

#include <QDialog>

#include <array>

class QPushButton;

// The segment picker: seven bars laid out like a digit, black for a lit segment and
// white for a dark one. A left click toggles a bar. OK sets the caption to "OK",
// CANCEL (or Escape) to "Cansel"; the caller accepts only on "OK".
class Tselects : public QDialog
{
    Q_OBJECT

public:
    explicit Tselects(QWidget *parent = nullptr);

    // The bar of segment 0..6 (a..g).
    TFLCShape *bar(int segment) const { return m_bars[segment]; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Cansel() const { return m_cansel; }

    // Places the dialog's top-left corner at the point, kept inside the screen.
    void placeAt(const QPoint &screenPoint);
    bool accepted() const { return windowTitle() == QStringLiteral("OK"); }

    void ShapeMouseDown(TFLCShape *sender, Qt::MouseButton button);
    void OKClick();
    void CanselClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createBars(QWidget *panel);
    void createButtons(QWidget *panel);

    std::array<TFLCShape *, SegmentCount> m_bars{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cansel = nullptr;
};
