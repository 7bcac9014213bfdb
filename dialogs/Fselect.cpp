#include "Fselect.h"

#include "toolkit/ScreenPlacement.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

struct BarPlace {
    TFLCShapeType kind;
    QRect box;
};

// Segments a to g, relative to the panel.
constexpr BarPlace BarPlaces[SegmentCount] = {
    {stWide, {28, 10, 50, 10}}, {stHigh, {76, 15, 10, 40}}, {stHigh, {76, 55, 10, 40}},
    {stWide, {28, 90, 50, 10}}, {stHigh, {20, 55, 10, 40}}, {stHigh, {20, 15, 10, 40}},
    {stWide, {28, 50, 50, 10}},
};

QFont fixedSysFont()
{
    QFont font(QStringLiteral("FixedSys"));
    font.setPixelSize(12);
    return font;
}

} // namespace

Tselects::Tselects(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Data Select"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(9);
    setFont(font);
    resize(115, 146);

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    createBars(panel);
    createButtons(panel);
}

void Tselects::createBars(QWidget *panel)
{
    for (int i = 0; i < SegmentCount; ++i) {
        auto *bar = new TFLCShape(panel);
        bar->setGeometry(BarPlaces[i].box);
        bar->SetLCShape(BarPlaces[i].kind);
        bar->SetMarkx(0);
        bar->SetMarky(0);
        bar->Font()->SetName(QStringLiteral("ＭＳ Ｐゴシック"));
        bar->Font()->SetHeight(12);
        connect(bar, &TFLCShape::MouseDown, this,
                [this, bar](Qt::MouseButton button) { ShapeMouseDown(bar, button); });
        m_bars[i] = bar;
    }
}

void Tselects::createButtons(QWidget *panel)
{
    m_ok = new QPushButton(QStringLiteral("OK"), panel);
    m_ok->setGeometry(72, 112, 33, 25);
    m_ok->setFont(fixedSysFont());
    m_cansel = new QPushButton(QStringLiteral("CANCEL"), panel);
    m_cansel->setGeometry(9, 111, 57, 25);
    m_cansel->setFont(fixedSysFont());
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
    const bool black = sender->Brush()->Color() == QColor(Qt::black);
    sender->Brush()->SetColor(black ? Qt::white : Qt::black);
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
        m_cansel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
