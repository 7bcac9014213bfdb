#pragma once

#include "model/SourceWriter.h"

#include <QObject>
#include <QString>

class QFileDialog;
class QWidget;

// The main window's three file dialogs with their titles, filters and options: the
// pattern file's open and save dialogs and the source export's save dialog. They are
// Qt's own dialogs, so the texts of the toolkit are Japanese like the rest. Each is made on
// its first use: building them takes most of the main window's start-up time.
class FileDialogs : public QObject
{
    Q_OBJECT

public:
    explicit FileDialogs(QWidget *owner);

    QFileDialog *OpenDialog();
    QFileDialog *SaveDialog();
    QFileDialog *SaveDialog1();

    // Sets the folder every dialog starts in.
    void DialoginitalDir(const QString &folder);

    // Runs a dialog; the chosen path, or an empty string when the user cancelled.
    static QString run(QFileDialog *dialog);
    // The format of the entry selected in SaveDialog1: entry 1, 2 or 3.
    SourceFormat sourceFormat() const;
    void setSourceFormat(SourceFormat format);
    // Runs SaveDialog1 and keeps the chosen name as its file name.
    QString runSource();
    // SaveDialog1's file name: the target of the next source writer.
    QString sourceFileName() const { return m_sourceFileName; }
    void setSourceFileName(const QString &path);

private:
    QFileDialog *newDialog(int mode, const QStringList &filters);

    QWidget *m_owner;
    QString m_initialDir;
    QString m_sourceFileName;
    QFileDialog *m_open = nullptr;
    QFileDialog *m_save = nullptr;
    QFileDialog *m_source = nullptr;
};
