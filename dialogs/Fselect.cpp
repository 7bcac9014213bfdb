/*
 * Builds and runs the segment picker. A framed panel that fills the dialog holds the seven shared
 * bars and two buttons. Each bar's brush colour is its state, and a left click flips it between
 * black and white. The dialog keeps no pattern of its own, so callers read the bars. OK and CANCEL
 * record the outcome in the window caption before closing, and accepted() reads it.
 */
#include "Fselect.h"

#include "SegmentBars.h"
#include "toolkit/ScreenPlacement.h"
#include "toolkit/TPanel.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

Tselects::Tselects(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Data Select"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(9);
    setFont(font);
    resize(115, 146);

    auto *panel = new TPanel(this);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The zero-margin layout makes the panel fill the dialog, while bars and buttons sit at fixed
    // rectangles on the panel.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    createBars(panel);
    createButtons(panel);
}

void Tselects::createBars(QWidget *panel)
{
    m_bars = SegmentBars::create(panel);
    for (TFLCShape *bar : m_bars) {
        connect(bar, &TFLCShape::MouseDown, this,
                [this, bar](Qt::MouseButton button) { ShapeMouseDown(bar, button); });
    }
}

void Tselects::createButtons(QWidget *panel)
{
    m_ok = SegmentBars::makeButton(QStringLiteral("OK"), {72, 112, 33, 25}, 12, panel);
    m_cansel = SegmentBars::makeButton(QStringLiteral("CANCEL"), {9, 111, 57, 25}, 12, panel);
    QWidget::setTabOrder(m_ok, m_cansel);
    connect(m_ok, &QPushButton::clicked, this, &Tselects::OKClick);
    connect(m_cansel, &QPushButton::clicked, this, &Tselects::CanselClick);
}

void Tselects::placeAt(const QPoint &screenPoint)
{
    ScreenPlacement::moveInsideScreen(this, screenPoint);
}

void Tselects::ShapeMouseDown(TFLCShape *sender, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // Any colour other than black counts as white, so a bar of another colour turns black on its
    // first click.
    const bool black = sender->Brush()->Color() == QColor(Qt::black);
    sender->Brush()->SetColor(black ? Qt::white : Qt::black);
    // The outline stays black whichever way the fill goes.
    sender->Pen()->SetColor(Qt::black);
}

void Tselects::OKClick()
{
    setWindowTitle(QStringLiteral("OK"));
    close();
}

void Tselects::CanselClick()
{
    setWindowTitle(QStringLiteral("Cansel"));
    close();
}

void Tselects::keyPressEvent(QKeyEvent *event)
{
    // Escape presses the cancel button, so the caption records the cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button runs CanselClick through its clicked connection. Escape pressed with
        // a modifier still reaches QDialog.
        m_cansel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
