/*
 * Builds the fixed-size About dialog by hand: a raised panel holding the product label, and an OK
 * default button that accepts the dialog, all at absolute positions.
 */
#include "VERSION.h"

#include "toolkit/ScreenPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace
{
QFont gothic(int pixels)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    // Pixel sizes, not points, so the text fits the fixed geometries below whatever the font's
    // point-to-pixel scale.
    font.setPixelSize(pixels);
    return font;
}
} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    setFont(gothic(12));
    // The children sit at fixed geometries with no layout, so the dialog must not change size.
    setFixedSize(407, 98);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 391, 57);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);

    m_productName = new QLabel(QStringLiteral("Quillet  Ver2.01"), panel);
    m_productName->setObjectName(QStringLiteral("ProductName"));
    m_productName->setGeometry(72, 8, 209, 19);
    m_productName->setFont(gothic(19));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setGeometry(143, 71, 75, 25);
    // As the default button, Enter accepts the dialog.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the screen, not on the main window.
    ScreenPlacement::centreOnScreen(this);
}
