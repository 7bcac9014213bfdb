#include "FileDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QPixmapCache>

#include <algorithm>

namespace
{

const QStringList PatternFilters{QStringLiteral("7SEGFONT IMEAGE FILES(*.QVX)"),
                                 QStringLiteral("ALLFILES(*.*)")};
// The source entries' labels name a lower-case pattern, but each entry lists the upper-case
// one in its last parentheses. The dialog shows the label alone (see SaveDialog1).
const QStringList SourceLabels{QStringLiteral("ｱｾﾝﾌﾞﾗ(*.asm)"), QStringLiteral("C言語(*.c)"),
                               QStringLiteral("PASCAL(*.PAS)")};
const QStringList SourceFilters{SourceLabels[0] + QStringLiteral(" (*.ASM)"),
                                SourceLabels[1] + QStringLiteral(" (*.C)"),
                                SourceLabels[2] + QStringLiteral(" (*.PAS)")};

} // namespace

FileDialogs::FileDialogs(QWidget *owner) : QObject(owner), m_owner(owner) {}

QFileDialog *FileDialogs::newDialog(int mode, const QStringList &filters)
{
    auto *dialog = new QFileDialog(m_owner);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(static_cast<QFileDialog::AcceptMode>(mode));
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    if (!m_initialDir.isEmpty())
        dialog->setDirectory(m_initialDir);
    return dialog;
}

QFileDialog *FileDialogs::OpenDialog()
{
    if (!m_open)
        m_open = newDialog(QFileDialog::AcceptOpen, PatternFilters);
    return m_open;
}

QFileDialog *FileDialogs::SaveDialog()
{
    if (!m_save) {
        m_save = newDialog(QFileDialog::AcceptSave, PatternFilters);
        m_save->setWindowTitle(QStringLiteral("SAVE IMEAGE DATA"));
        // A bare name gets the pattern file's extension.
        m_save->setDefaultSuffix(QStringLiteral("QVX"));
    }
    return m_save;
}

QFileDialog *FileDialogs::SaveDialog1()
{
    if (!m_source) {
        m_source = newDialog(QFileDialog::AcceptSave, SourceFilters);
        m_source->setWindowTitle(QStringLiteral("ソース出力"));
        m_source->setOption(QFileDialog::HideNameFilterDetails);
        if (!m_sourceFileName.isEmpty())
            m_source->selectFile(m_sourceFileName);
    }
    return m_source;
}

void FileDialogs::DialoginitalDir(const QString &folder)
{
    m_initialDir = folder;
    for (QFileDialog *dialog : {m_save, m_source, m_open}) {
        if (dialog)
            dialog->setDirectory(folder);
    }
}

QString FileDialogs::run(QFileDialog *dialog)
{
    // The icons a file dialog shows (each file's, the warning on the question about replacing
    // a file) would go into Qt's global pixmap cache under new keys on every showing, so the
    // cache would grow with each use up to its limit of several MiB. A dialog runs uncached.
    const int cacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QPixmapCache::setCacheLimit(cacheLimit);
    // Return on a name that the completion list offers closes the dialog but leaves the
    // list on screen, where it would cover the grid and swallow the next click.
    for (QCompleter *completer : dialog->findChildren<QCompleter *>())
        completer->popup()->hide();
    if (!accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

SourceFormat FileDialogs::sourceFormat() const
{
    if (!m_source)
        return SourceFormat::Assembler; // the first use starts on entry 1
    // The dialog names the selected entry by its whole filter or, with the details hidden,
    // by its label alone.
    const QString selected = m_source->selectedNameFilter();
    const int index = std::max(SourceFilters.indexOf(selected), SourceLabels.indexOf(selected));
    return static_cast<SourceFormat>(index < 0 ? 1 : index + 1);
}

void FileDialogs::setSourceFormat(SourceFormat format)
{
    SaveDialog1()->selectNameFilter(SourceFilters[static_cast<int>(format) - 1]);
}

QString FileDialogs::runSource()
{
    const QString chosen = run(SaveDialog1());
    if (!chosen.isEmpty())
        m_sourceFileName = chosen;
    return chosen;
}

void FileDialogs::setSourceFileName(const QString &path)
{
    m_sourceFileName = path;
    // The next showing starts from this name.
    if (m_source)
        m_source->selectFile(path);
}
