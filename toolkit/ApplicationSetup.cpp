#include "ApplicationSetup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

namespace ApplicationSetup
{

namespace
{

void loadJapaneseTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void substituteClassicFonts()
{
    const QStringList gothic{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                             QStringLiteral("Noto Sans CJK JP")};
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), gothic);
    QFont::insertSubstitutions(QStringLiteral("FixedSys"),
                               {QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans Mono"),
                                QStringLiteral("Monospace")});
}

// The program's icon in the sizes window systems draw for a window, built into the program,
// so that every window carries it without an image plugin for SVG. Larger sizes are for
// launchers and are installed beside the desktop entry instead: each size here is decoded at
// start-up, and 128 and 256 pixels would take most of that time and memory. Naming the format
// keeps the image reader from loading every image plugin to guess it.
void setApplicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap(QStringLiteral(":/icons/quillet-%1.png").arg(size), "PNG"));
    QApplication::setWindowIcon(icon);
}

} // namespace

void prepare(QApplication &app)
{
    loadJapaneseTranslations(app);
    substituteClassicFonts();
    setApplicationIcon();
}

} // namespace ApplicationSetup
