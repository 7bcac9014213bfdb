#include "app/FileDialogs.h"
#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "dialogs/Fselect.h"
#include "support/ControlMouse.h"
#include "toolkit/ErrorBox.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLET_ASAN 1
#endif
#endif

namespace
{

#ifdef QUILLET_ASAN
// The sanitizer's allocator keeps freed memory in quarantine, so the resident size says
// nothing about leaks there (LeakSanitizer checks those); fewer rounds keep the run short.
constexpr int Rounds = 500;
constexpr int DialogRounds = 100;
constexpr bool CheckResidentSize = false;
#else
constexpr int Rounds = 2000;
constexpr int DialogRounds = 1000;
constexpr bool CheckResidentSize = true;
#endif
constexpr int WarmUpRounds = 100;
constexpr long MaxGrowth = 2 * 1024 * 1024;
// Through the dialogs the size stays within a few hundred KiB; icons kept in Qt's pixmap
// cache on every showing add about 1.7 MiB per thousand rounds, which this bound catches.
constexpr long MaxDialogGrowth = 1024 * 1024;

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs action on the modal dialog as soon as its loop runs; no delay, so that thousands of
// dialogs take little time.
void onModal(std::function<void(QWidget *)> action, int attemptsLeft = 1000)
{
    QTimer::singleShot(0, [action = std::move(action), attemptsLeft]() mutable {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
        else if (attemptsLeft > 0)
            onModal(std::move(action), attemptsLeft - 1);
    });
}

// Answers the question a save dialog asks about replacing an existing file with Yes. The
// question runs inside the dialog's own accept, so this is set up before the dialog is
// answered and waits until the question is the modal window.
void replaceWhenAsked(int attemptsLeft = 1000)
{
    QTimer::singleShot(0, [attemptsLeft] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
        else if (attemptsLeft > 0)
            replaceWhenAsked(attemptsLeft - 1);
        else
            ADD_FAILURE() << "no question about replacing the file";
    });
}

// Types name into the file dialog's name field, after choosing filter entry (1-based) when
// given, and presses Return, as a user would. replaces: the name exists and the dialog asks.
void answerFileDialog(const QString &name, int entry = 0, bool replaces = false)
{
    onModal([=](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *edit =
            dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit) {
            ADD_FAILURE() << "expected a file dialog, found " << modal->metaObject()->className();
            modal->close();
            return;
        }
        if (entry > 0)
            dialog->selectNameFilter(dialog->nameFilters().at(entry - 1));
        // The list keeps last time's pick selected, and a selection wins over the name
        // field; typing a new name, as a user does, drops it.
        if (auto *list = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView")))
            list->clearSelection();
        edit->setText(name);
        if (replaces)
            replaceWhenAsked();
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

// Opens the picker on the cell, clicks one bar and confirms with OK.
void toggleInPicker(TMainForm &form, const CellAddress &cell, int segment)
{
    onModal([segment](QWidget *modal) {
        auto *picker = qobject_cast<Tselects *>(modal);
        if (!picker) {
            ADD_FAILURE() << "expected the picker, found " << modal->metaObject()->className();
            modal->close();
            return;
        }
        ControlMouse::click(picker->bar(segment), Qt::LeftButton);
        picker->OK()->click();
    });
    form.Data_Change(cell.col, cell.row);
}

class SoakTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ErrorBox::setInterceptor(
            [this](const QString &text, QMessageBox::StandardButton) { errors << text; });
        form.show();
        // A table with every kind of pattern and an assignment other than the default.
        for (int code = 0; code < CellAddress::CodeCount; ++code)
            form.StringGrid1()->glyphOfCode(code)->setPattern(
                fromStoredByte(static_cast<std::uint8_t>(code)));
        form.setBitAssign(BitAssignment("gfedcba "));
    }
    void TearDown() override { ErrorBox::setInterceptor({}); }

    // One round: an edit made and undone in the picker, then a save, an open and an export
    // in every format. Each file is compared with the one of the first round.
    void round(int n)
    {
        const CellAddress cell = CellAddress::fromCode(n % CellAddress::CodeCount);
        const int segment = n % SegmentCount;
        TSEG7 *glyph = form.SegCells(cell.col, cell.row);
        const Pattern before = glyph->pattern();
        toggleInPicker(form, cell, segment);
        ASSERT_NE(glyph->pattern()[segment], before[segment]) << "round " << n;
        toggleInPicker(form, cell, segment);
        ASSERT_EQ(glyph->pattern(), before) << "round " << n;

        const QString table = dir.filePath(QStringLiteral("table.QVX"));
        ASSERT_TRUE(form.savePatternFile(table)) << "round " << n;
        ASSERT_TRUE(form.openPatternFile(table)) << "round " << n;
        checkSame(QStringLiteral("table.QVX"), n);

        form.fileDialogs()->setSourceFileName(dir.filePath(QStringLiteral("table.ASM")));
        form.ASM_SrcOut();
        checkSame(QStringLiteral("table.ASM"), n);
        form.fileDialogs()->setSourceFileName(dir.filePath(QStringLiteral("table.C")));
        form.C_SrcOut();
        checkSame(QStringLiteral("table.C"), n);
        form.fileDialogs()->setSourceFileName(dir.filePath(QStringLiteral("table.PAS")));
        form.PAS_SrcOut();
        checkSame(QStringLiteral("table.PAS"), n);
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    // One round through the file dialogs as the user meets them: open the table, open a
    // file that is not a pattern file, save the table over itself with Save As, and export
    // it as C over the last export. Each file is compared with the one of the first round.
    void dialogRound(int n)
    {
        answerFileDialog(QStringLiteral("table.QVX"));
        form.FileOpen();
        ASSERT_TRUE(errors.isEmpty()) << "round " << n << ": " << errors.join('\n').toStdString();
        ASSERT_EQ(form.CurrentFileName(), dir.filePath(QStringLiteral("table.QVX")));

        answerFileDialog(QStringLiteral("bad.QVX"));
        form.FileOpen();
        ASSERT_EQ(errors.size(), 1) << "round " << n;
        ASSERT_EQ(errors.takeFirst(), QStringLiteral("ファイルフォーマットが異なります"));

        answerFileDialog(QStringLiteral("table.QVX"), 0, true);
        form.FileSaveAs();
        checkSame(QStringLiteral("table.QVX"), n);

        answerFileDialog(QStringLiteral("table.C"), 2, n > 0);
        form.outsrcClick();
        checkSame(QStringLiteral("table.C"), n);
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    void checkSame(const QString &name, int n)
    {
        const QByteArray bytes = readAll(dir.filePath(name));
        if (n == 0) {
            ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
            firstBytes[name] = bytes;
        }
        ASSERT_EQ(bytes, firstBytes[name]) << name.toStdString() << ", round " << n;
    }

    QTemporaryDir dir;
    TMainForm form;
    QStringList errors;
    QHash<QString, QByteArray> firstBytes;
};

TEST_F(SoakTest, ThousandsOfEditsSavesAndExportsKeepFilesExactAndMemoryFlat)
{
    for (int n = 0; n < WarmUpRounds; ++n) {
        round(n);
        if (HasFatalFailure())
            return;
    }
    const long baseline = residentBytes();
    for (int n = WarmUpRounds; n < Rounds; ++n) {
        round(n);
        if (HasFatalFailure())
            return;
    }
    const long growth = residentBytes() - baseline;
    RecordProperty("resident_growth_bytes", static_cast<int>(growth));
    std::printf("rounds: %d, resident size grew by %ld KiB after the warm-up\n", Rounds,
                growth / 1024);
    if (CheckResidentSize) {
        EXPECT_LT(growth, MaxGrowth);
    }
}

TEST_F(SoakTest, RoundsThroughTheFileDialogsKeepFilesExactAndMemoryFlat)
{
    // The table to open, and a file of the same size that is not a pattern file.
    ASSERT_TRUE(form.savePatternFile(dir.filePath(QStringLiteral("table.QVX"))));
    QFile bad(dir.filePath(QStringLiteral("bad.QVX")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(280, 'x'));
    bad.close();
    // Every dialog starts in the folder of the files, where each save and export replaces
    // a file the dialogs' folder view shows.
    form.fileDialogs()->DialoginitalDir(dir.path() + QLatin1Char('/'));

    constexpr int WarmUp = 50;
    for (int n = 0; n < WarmUp; ++n) {
        dialogRound(n);
        if (HasFatalFailure())
            return;
    }
    const long baseline = residentBytes();
    for (int n = WarmUp; n < WarmUp + DialogRounds; ++n) {
        dialogRound(n);
        if (HasFatalFailure())
            return;
    }
    const long growth = residentBytes() - baseline;
    RecordProperty("resident_growth_bytes", static_cast<int>(growth));
    std::printf("dialog rounds: %d, resident size grew by %ld KiB after the warm-up\n",
                DialogRounds, growth / 1024);
    if (CheckResidentSize) {
        EXPECT_LT(growth, MaxDialogGrowth);
    }
}

} // namespace
