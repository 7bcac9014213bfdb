#pragma once

#include "model/SourceWriter.h"

#include <QObject>
#include <QString>

class QFileDialog;
class QWidget;

// The main window's three file dialogs with their titles, filters and options: the
// pattern file's open and save dialogs and the source export's save dialog. They are
// Qt's own dialogs, so the texts of the toolkit are Japanese like the rest.
class FileDialogs : public QObject
{
    Q_OBJECT

public:
    explicit FileDialogs(QWidget *owner);

    QFileDialog *OpenDialog() const { return m_open; }
    QFileDialog *SaveDialog() const { return m_save; }
    QFileDialog *SaveDialog1() const { return m_source; }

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
    QString m_sourceFileName;
    QFileDialog *m_open;
    QFileDialog *m_save;
    QFileDialog *m_source;
};
