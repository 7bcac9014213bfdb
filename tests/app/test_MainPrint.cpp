#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "support/ModalDriver.h"
#include "toolkit/ErrorBox.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class MainPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ErrorBox::setInterceptor(
            [this](const QString &text, QMessageBox::StandardButton) { errors << text; });
        form.show();
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setPageSize(QPageSize(QPageSize::A4));
        printer().setResolution(600);
    }
    void TearDown() override { ErrorBox::setInterceptor({}); }

    QPrinter &printer() { return *form.printer(); }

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
    EXPECT_EQ(printer().docName(), QStringLiteral("Vexmora"));
}

TEST_F(MainPrintTest, AFailingPrinterIsReportedAndLeavesNoHalfPage)
{
    const QString pdf = dir.filePath("missing/table.pdf");
    printer().setOutputFileName(pdf);
    form.Printer_Out();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(MainPrintTest, CancellingThePrintDialogPrintsNothing)
{
    const QString pdf = dir.filePath("never.pdf");
    printer().setOutputFileName(pdf);
    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    form.FilePrint();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
