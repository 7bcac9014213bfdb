#include "ApplicationSetup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace ApplicationSetup {

namespace {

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

} // namespace

void prepare(QApplication &app)
{
    loadJapaneseTranslations(app);
    substituteClassicFonts();
}

} // namespace ApplicationSetup
