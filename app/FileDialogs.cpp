#include "FileDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

namespace
{

const QStringList PatternFilters{QStringLiteral("7SEGFONT IMEAGE FILES(*.QVX)"),
                                 QStringLiteral("ALLFILES(*.*)")};
const QStringList SourceFilters{QStringLiteral("ｱｾﾝﾌﾞﾗ(*.asm) (*.ASM)"),
                                QStringLiteral("C言語(*.c) (*.C)"),
                                QStringLiteral("PASCAL(*.PAS) (*.PAS)")};

QFileDialog *newDialog(QWidget *owner, QFileDialog::AcceptMode mode, const QStringList &filters)
{
    auto *dialog = new QFileDialog(owner);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    return dialog;
}

} // namespace

FileDialogs::FileDialogs(QWidget *owner)
    : QObject(owner), m_open(newDialog(owner, QFileDialog::AcceptOpen, PatternFilters)),
      m_save(newDialog(owner, QFileDialog::AcceptSave, PatternFilters)),
      m_source(newDialog(owner, QFileDialog::AcceptSave, SourceFilters))
{
    m_save->setWindowTitle(QStringLiteral("SAVE IMEAGE DATA"));
    // A bare name gets the pattern file's extension.
    m_save->setDefaultSuffix(QStringLiteral("QVX"));
    m_source->setWindowTitle(QStringLiteral("ソース出力"));
}

void FileDialogs::DialoginitalDir(const QString &folder)
{
    for (QFileDialog *dialog : {m_save, m_source, m_open})
        dialog->setDirectory(folder);
}

QString FileDialogs::run(QFileDialog *dialog)
{
    const bool accepted = dialog->exec() == QDialog::Accepted;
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
    const int index = SourceFilters.indexOf(m_source->selectedNameFilter());
    return static_cast<SourceFormat>(index < 0 ? 1 : index + 1);
}

void FileDialogs::setSourceFormat(SourceFormat format)
{
    m_source->selectNameFilter(SourceFilters[static_cast<int>(format) - 1]);
}

QString FileDialogs::runSource()
{
    const QString chosen = run(m_source);
    if (!chosen.isEmpty())
        m_sourceFileName = chosen;
    return chosen;
}

void FileDialogs::setSourceFileName(const QString &path)
{
    m_sourceFileName = path;
    // The next showing starts from this name.
    m_source->selectFile(path);
}
