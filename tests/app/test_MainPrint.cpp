/*
 * Prints the main window's table to PDF through the printer the form gets from the print module,
 * and checks that each failure is reported once and leaves nothing behind. The fixture points the
 * loader at the build folder, turns error boxes into entries in errors, shows the form and sets
 * the printer to A4 PDF at 600 dpi. TearDown removes the interceptor and the search folders so
 * later tests start without them.
 */
#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "app/PrintModuleLoader.h"
#include "support/ModalDriver.h"
#include "toolkit/ErrorBox.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{

class MainPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The main window prints through the print module built beside the editor.
        PrintModuleLoader::setSearchFolders({QStringLiteral(QUILLET_BINARY_DIR)});
        // Error boxes become text in errors instead of modal boxes, so a failure neither blocks
        // the test nor goes unseen.
        ErrorBox::setInterceptor(
            [this](const QString &text, QMessageBox::StandardButton) { errors << text; });
        form.show();
        // A null printer means the module did not load; the captured errors tell why.
        ASSERT_NE(form.printer(), nullptr) << errors.join(' ').toStdString();
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setPageSize(QPageSize(QPageSize::A4));
        printer().setResolution(600);
    }
    void TearDown() override
    {
        ErrorBox::setInterceptor({});
        PrintModuleLoader::setSearchFolders({});
    }

    // Dereferences without a check; the assertion in SetUp has already stopped the test if the
    // printer is null.
    QPrinter &printer() { return *form.printer(); }

    // Declared before form, so the form is destroyed first and the folder with its files last.
    QTemporaryDir dir;
    TMainForm form;
    QStringList errors;
};

TEST_F(MainPrintTest, PrintsTheWindowsTableToAPdfPage)
{
    const QString pdf = dir.filePath("table.pdf");
    printer().setOutputFileName(pdf);
    form.StringGrid1()->glyphOfCode(1)->setPattern(AllDark);
    form.Printer_Out();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    // Printer_Out gives the job its document name, which stays on the printer afterwards.
    EXPECT_EQ(printer().docName(), QStringLiteral("Vexmora"));
}

TEST_F(MainPrintTest, AFailingPrinterIsReportedAndLeavesNoHalfPage)
{
    // The printer cannot create the missing subfolder, so the job must fail with exactly one error
    // and write no file.
    const QString pdf = dir.filePath("missing/table.pdf");
    printer().setOutputFileName(pdf);
    form.Printer_Out();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A PDF is whole when it ends with its end-of-file marker.
bool isWholePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // trimmed drops whitespace after the end marker; output cut short lacks the marker.
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

// Lets files grow to at most limit bytes while it lives, as a nearly full disk would.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
        // The limits are saved first so the destructor restores them; only the soft limit is
        // lowered, which an unprivileged process may do.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

TEST_F(MainPrintTest, AnOutputThatCannotBeWrittenIsReportedAndSpoilsNoLaterPrint)
{
    const QString pdf = dir.filePath("table.pdf");
    // Known content that every failed print must leave byte for byte.
    const QByteArray old("an older page");
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    struct Case {
        const char *name;
        QString target;
        rlim_t sizeLimit;
    };
    // /dev/full fails every write with no size limit; the second case writes over the real file
    // under a 2000-byte limit, so the write fails partway.
    const Case cases[] = {
        {"a full device", QStringLiteral("/dev/full"), RLIM_INFINITY},
        {"a disk that fills up", pdf, 2000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        printer().setOutputFileName(c.target);
        {
            // The limit lives only around Printer_Out, so the reads and checks below are not
            // limited.
            FileSizeLimit limit(c.sizeLimit);
            form.Printer_Out();
        }
        EXPECT_EQ(errors.size(), 1);
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        // No temporary or partial file, hidden ones included, may be left beside table.pdf.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.pdf"});
    }
    // The failed jobs leave the printer with its settings and a whole next page.
    errors.clear();
    printer().setOutputFileName(pdf);
    form.Printer_Out();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    EXPECT_TRUE(isWholePdf(pdf));
    EXPECT_EQ(printer().resolution(), 600);
    EXPECT_EQ(printer().pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(MainPrintTest, CancellingThePrintDialogPrintsNothing)
{
    const QString pdf = dir.filePath("never.pdf");
    printer().setOutputFileName(pdf);
    // Rejecting the print dialog must end FilePrint before anything is written and without an
    // error box.
    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    form.FilePrint();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
