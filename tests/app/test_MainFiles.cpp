/*
 * Tests the main form's pattern-file open and save and its source export against files in a
 * temporary directory, both by direct calls and through the file dialogs. The fixture sends every
 * error box to a list and records its button, so a test can check the message without a window
 * appearing. Dialog steps are scripted by queuing a handler with whenModal before the call that
 * opens the dialog, and answerFileDialog fills in and accepts a Qt file dialog. newTableFile
 * builds the exact bytes a fresh form saves, used both as expected output and as a base to damage.
 */
#include "app/FileDialogs.h"
#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "support/ModalDriver.h"
#include "toolkit/ErrorBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file can't be opened, so a comparison with expected bytes
    // fails instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray newTableFile()
{
    // This is 16 signature bytes, one 0x7F byte per code (all seven bits set for a fresh, all-lit
    // table), then the 8-character assignment, 280 bytes in all; the byte for code n sits at
    // offset 16 + n.
    return QByteArray("QUILLET GLYPHSET") + QByteArray(256, '\x7F') + QByteArray("abcdefg ");
}

class MainFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Installed before the form is built, so errors raised while it is constructed are
        // captured as well.
        ErrorBox::setInterceptor([this](const QString &text, QMessageBox::StandardButton button) {
            errors << text;
            lastButton = button;
        });
        form = std::make_unique<TMainForm>();
    }
    // Clearing the interceptor keeps later tests from writing into this fixture's members after it
    // is gone.
    void TearDown() override { ErrorBox::setInterceptor({}); }

    QString path(const QString &name) const { return dir.filePath(name); }
    TSEG7 *glyphOfCode(int code) const { return form->StringGrid1()->glyphOfCode(code); }

    // Types a name into a file dialog and accepts it, optionally choosing a filter entry.
    static void answerFileDialog(QWidget *modal, const QString &name, int entry = 0)
    {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        // entry counts from 1, and 0 keeps whatever filter the dialog already shows.
        if (entry > 0)
            dialog->selectNameFilter(dialog->nameFilters().at(entry - 1));
        // The named line edit exists only in Qt's own dialog, not a native one, so a null here
        // means the dialog isn't a widget-based dialog.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTemporaryDir dir;
    // Declared after dir, so the form is destroyed before the temporary directory is removed.
    std::unique_ptr<TMainForm> form;
    QStringList errors;
    QMessageBox::StandardButton lastButton = QMessageBox::NoButton;
};

TEST_F(MainFilesTest, SavingANewTableWritesTheKnownBytes)
{
    ASSERT_TRUE(form->savePatternFile(path("new.QVX")));
    EXPECT_EQ(readAll(path("new.QVX")), newTableFile());
    EXPECT_EQ(form->CurrentFileName(), path("new.QVX"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tessaly [%1]").arg(path("new.QVX")));
}

TEST_F(MainFilesTest, SaveAndOpenRoundTripPatternsAndUnusualSlots)
{
    for (int code = 0; code < 256; ++code)
        glyphOfCode(code)->setPattern(fromStoredByte(static_cast<std::uint8_t>(code * 37)));
    // The explicit length keeps the leading NUL, and the newline, backslash and 0xFF check that
    // the assignment is stored as raw bytes.
    form->setBitAssign(BitAssignment(std::string_view("\x00\n\\\xFFgfe ", 8)));
    const auto saved = form->StringGrid1()->patterns();
    const BitAssignment savedBits = form->BitAssign();
    ASSERT_TRUE(form->savePatternFile(path("t.QVX")));

    TMainForm other;
    ASSERT_TRUE(other.openPatternFile(path("t.QVX")));
    EXPECT_EQ(other.StringGrid1()->patterns(), saved);
    EXPECT_EQ(other.BitAssign(), savedBits);
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Tessaly [%1]").arg(path("t.QVX")));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainFilesTest, BadFilesAreRefusedWithAClearMessageAndChangeNothing)
{
    // Each variant breaks one thing: a letter's case in the signature, a zero inside the
    // signature, and a body cut off after 100 of its 256 pattern bytes.
    QByteArray offByOne = newTableFile();
    offByOne[3] = 'l';
    QByteArray zeroInSignature = newTableFile();
    zeroInSignature[7] = '\0';
    QByteArray damaged = newTableFile().left(16 + 100);
    QDir().mkpath(path("folder.QVX"));
    writeAll(path("off.QVX"), offByOne);
    writeAll(path("zero.QVX"), zeroInSignature);
    writeAll(path("short.QVX"), "QUILLET");
    writeAll(path("damaged.QVX"), damaged);
    // The pipe has no writer, so opening it for reading in the usual way would block.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.QVX")).constData(), 0600), 0);
    struct Case {
        QString file;
        QString message;
        QMessageBox::StandardButton button;
    };
    const Case cases[] = {
        {"off.QVX", "ファイルフォーマットが異なります", QMessageBox::Cancel},
        {"zero.QVX", "ファイルフォーマットが異なります", QMessageBox::Cancel},
        {"short.QVX", "ファイルフォーマットが異なります", QMessageBox::Cancel},
        {"damaged.QVX", "ファイルが壊れています", QMessageBox::Ok},
        {"missing.QVX", "ファイル " + path("missing.QVX") + " は開けません。", QMessageBox::Ok},
        {"folder.QVX", "ファイル " + path("folder.QVX") + " は開けません。", QMessageBox::Ok},
        // refused at once instead of waiting for a program to write into the pipe
        {"pipe.QVX",
         "ファイル " + path("pipe.QVX") +
             " は開けません。 通常のファイルではなく名前付きパイプです。",
         QMessageBox::Ok},
    };
    // A known non-default glyph makes the before-snapshot able to show whether a failed load
    // overwrote anything.
    glyphOfCode(5)->setPattern(AllDark);
    const auto before = form->StringGrid1()->patterns();
    for (const Case &c : cases) {
        errors.clear();
        EXPECT_FALSE(form->openPatternFile(path(c.file))) << c.file.toStdString();
        ASSERT_EQ(errors.size(), 1) << c.file.toStdString();
        EXPECT_TRUE(errors[0].startsWith(c.message)) << errors[0].toStdString();
        EXPECT_EQ(lastButton, c.button) << c.file.toStdString();
        EXPECT_EQ(form->StringGrid1()->patterns(), before) << c.file.toStdString();
        // A refused file must not apply its assignment either, so the default remains.
        EXPECT_EQ(form->BitAssign(), BitAssignment()) << c.file.toStdString();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tessaly [新規ファイル]"));
        EXPECT_TRUE(form->CurrentFileName().isEmpty());
    }
    // The system's reason follows the file name.
    errors.clear();
    form->openPatternFile(path("missing.QVX"));
    // The message must be longer than the file-name text plus its trailing space, showing that a
    // reason follows.
    EXPECT_GT(errors[0].size(),
              QStringLiteral("ファイル %1 は開けません。 ").arg(path("missing.QVX")).size());
}

TEST_F(MainFilesTest, AFailedSaveReportsTheReasonAndKeepsTitleAndOldFile)
{
    ASSERT_TRUE(form->savePatternFile(path("keep.QVX")));
    const QString title = form->windowTitle();
    struct Case {
        QString target;
    };
    ASSERT_EQ(mkfifo(QFile::encodeName(path("unread.QVX")).constData(), 0600), 0);
    // The last one is a pipe no program reads from: refused at once, never waited on.
    const Case cases[] = {
        {path("no/such/folder/x.QVX")}, {"/dev/full"}, {path("keep.QVX/x")}, {path("unread.QVX")}};
    for (const Case &c : cases) {
        errors.clear();
        // Changing glyph 0 each time makes the table differ from keep.QVX, so a stray write to
        // that file would show up in the final check.
        glyphOfCode(0)->setPattern(AllDark);
        EXPECT_FALSE(form->savePatternFile(c.target)) << c.target.toStdString();
        ASSERT_EQ(errors.size(), 1);
        // The message must name the target in double quotes, exactly as it was passed.
        EXPECT_TRUE(errors[0].contains("\"" + c.target + "\"")) << errors[0].toStdString();
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_EQ(form->CurrentFileName(), path("keep.QVX"));
    }
    // keep.QVX still holds the first save, so no failed target wrote into the current file.
    EXPECT_EQ(readAll(path("keep.QVX")), newTableFile());
}

// Saving over a link writes the file the link names; the links stay as they were.
TEST_F(MainFilesTest, SavingKeepsSymbolicAndHardLinks)
{
    writeAll(path("font.QVX"), "old");
    // The link target is relative, so it resolves to font.QVX in the same temporary directory.
    ASSERT_EQ(symlink("font.QVX", QFile::encodeName(path("link.QVX")).constData()), 0);
    writeAll(path("shared.QVX"), "old");
    ASSERT_EQ(link(QFile::encodeName(path("shared.QVX")).constData(),
                   QFile::encodeName(path("other.QVX")).constData()),
              0);
    ASSERT_TRUE(form->savePatternFile(path("link.QVX")));
    ASSERT_TRUE(form->savePatternFile(path("shared.QVX")));
    EXPECT_TRUE(QFileInfo(path("link.QVX")).isSymLink());
    EXPECT_EQ(readAll(path("font.QVX")), newTableFile());
    // other.QVX shares shared.QVX's inode, so seeing the new bytes here means the save wrote into
    // the existing file rather than putting a new file under that name.
    EXPECT_EQ(readAll(path("other.QVX")), newTableFile());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainFilesTest, OpeningThroughTheDialogLoadsAndCancelChangesNothing)
{
    QByteArray file = newTableFile();
    // With the default assignment a is bit 0 and g bit 6, so 0x3F lights a through f and leaves g
    // dark.
    file[16] = 0x3F; // code 0x00: no middle bar
    writeAll(path("font.QVX"), file);

    // Rejecting must leave glyph 0 as it was when the form was built, all lit.
    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    form->FileOpen();
    EXPECT_EQ(glyphOfCode(0)->pattern(), AllLit);
    EXPECT_TRUE(form->CurrentFileName().isEmpty());

    whenModal([&](QWidget *modal) { answerFileDialog(modal, path("font.QVX")); });
    form->FileOpen();
    EXPECT_EQ(glyphOfCode(0)->pattern(), (Pattern{true, true, true, true, true, true, false}));
    EXPECT_EQ(form->CurrentFileName(), path("font.QVX"));
}

TEST_F(MainFilesTest, SavingThroughTheDialogAddsTheDefaultExtension)
{
    form->fileDialogs()->SaveDialog()->setDirectory(dir.path());
    whenModal([&](QWidget *modal) { answerFileDialog(modal, "table"); });
    form->FileSaveAs();
    EXPECT_EQ(readAll(path("table.QVX")), newTableFile());
    EXPECT_EQ(form->CurrentFileName(), path("table.QVX"));
}

// Each entry of a file-type list shows its label as it is and lists its own pattern.
TEST_F(MainFilesTest, FileTypeEntriesShowTheirLabelsAndListTheirPatterns)
{
    using Entries = QList<std::pair<QString, QString>>;
    const Entries pattern{{"7SEGFONT IMEAGE FILES(*.QVX)", "*.QVX"}, {"ALLFILES(*.*)", "*.*"}};
    const Entries source{
        {"ｱｾﾝﾌﾞﾗ(*.asm)", "*.ASM"}, {"C言語(*.c)", "*.C"}, {"PASCAL(*.PAS)", "*.PAS"}};
    // OpenDialog and SaveDialog share the pattern-file entries, and SaveDialog1 holds the export
    // formats.
    const std::pair<QFileDialog *, Entries> dialogs[] = {
        {form->fileDialogs()->OpenDialog(), pattern},
        {form->fileDialogs()->SaveDialog(), pattern},
        {form->fileDialogs()->SaveDialog1(), source},
    };
    for (const auto &[dialog, entries] : dialogs) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *model = dialog->findChild<QFileSystemModel *>();
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(combo->count(), entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(combo->itemText(i).toStdString(), entries[i].first.toStdString());
            // This assumes nameFilters() lists entries in the same order as the combo box.
            dialog->selectNameFilter(dialog->nameFilters().at(i));
            EXPECT_EQ(combo->currentIndex(), i);
            // The expected pattern is given separately from the label, because the file model's
            // filter is compared with it and not with the text in parentheses.
            EXPECT_EQ(model->nameFilters(), QStringList{entries[i].second});
        }
    }
}

TEST_F(MainFilesTest, ExportCompletesTheNameByEntryAndTheEntryAlonePicksTheFormat)
{
    form->fileDialogs()->SaveDialog1()->setDirectory(dir.path());
    // Entry 2 is the C entry, so the bare name gains .C.
    whenModal([&](QWidget *modal) { answerFileDialog(modal, "table", 2); });
    form->outsrcClick();
    const QByteArray c = readAll(path("table.C"));
    ASSERT_FALSE(c.isEmpty());
    EXPECT_TRUE(c.contains("const byte seg7_table[] ={\r\n"));
    // 21 CRLF-ended lines make up the whole C table.
    EXPECT_EQ(c.count("\r\n"), 21);
    // The dialog keeps the completed name and the entry for the next export.
    EXPECT_EQ(form->fileDialogs()->sourceFileName(), path("table.C"));
    EXPECT_EQ(form->fileDialogs()->sourceFormat(), SourceFormat::C);

    // A name that already has an extension keeps it, yet entry 3 still selects Pascal output.
    whenModal([&](QWidget *modal) { answerFileDialog(modal, "table.txt", 3); });
    form->outsrcClick();
    const QByteArray pas = readAll(path("table.txt"));
    EXPECT_TRUE(pas.contains("const seg7_table : array [0..255] of byte =(\r\n"));

    // Entry 1 is assembler, so "asm" becomes asm.ASM.
    whenModal([&](QWidget *modal) { answerFileDialog(modal, "asm", 1); });
    form->outsrcClick();
    EXPECT_EQ(readAll(path("asm.ASM")).count("\r\n"), 260);

    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    // Cancelling the export dialog must create no file and report no error.
    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    form->outsrcClick();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainFilesTest, ExportAsksBeforeReplacingAFileOnlyTheCompletedNameNames)
{
    writeAll(path("old.C"), "keep me");
    form->fileDialogs()->SaveDialog1()->setDirectory(dir.path());
    whenModal([&](QWidget *modal) {
        answerFileDialog(modal, "old", 2);
        // Queued inside the first handler, so it answers the replace question that appears after
        // the file dialog is accepted.
        whenModal([](QWidget *question) {
            auto *box = qobject_cast<QMessageBox *>(question);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::No)->click();
        });
    });
    form->outsrcClick();
    EXPECT_EQ(readAll(path("old.C")), QByteArray("keep me"));
}

TEST_F(MainFilesTest, AFailedExportIsReportedAndLeavesNoHalfTable)
{
    // Setting the source name directly skips the dialog, so the export writes straight to that
    // path.
    form->fileDialogs()->setSourceFileName("/dev/full");
    form->C_SrcOut();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("/dev/full"));
    errors.clear();
    // The directory doesn't exist, so the write fails and no partial file may remain.
    form->fileDialogs()->setSourceFileName(path("missing/t.ASM"));
    form->ASM_SrcOut();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(QFile::exists(path("missing/t.ASM")));
}

TEST_F(MainFilesTest, ExportUsesTheGlyphsAndTheAssignment)
{
    for (int code = 0; code < 256; ++code)
        glyphOfCode(code)->setPattern(AllDark);
    glyphOfCode(0)->setPattern({true, true, true, true, true, true, false});
    form->fileDialogs()->setSourceFileName(path("w.C"));
    // The comma operator runs the export first and then checks that it reported no error.
    ASSERT_TRUE((form->C_SrcOut(), errors.isEmpty()));
    const QByteArray c = readAll(path("w.C"));
    EXPECT_TRUE(c.contains("\t0x3F,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,"
                           "0x00,0x00,0x00,\t// 0x00\r\n"));
    // With this order a goes to bit 6 and f to bit 1, so code 0 (a through f lit) becomes 0x7E,
    // written in Pascal as $7E.
    form->setBitAssign(BitAssignment("gfedcba "));
    form->fileDialogs()->setSourceFileName(path("w.PAS"));
    form->PAS_SrcOut();
    EXPECT_TRUE(readAll(path("w.PAS")).contains("\t$7E,$00,"));
}

} // namespace
