/*
 * Drives the bit-assignment dialog from the main form and checks that the chosen order reaches
 * both the form's assignment and the next C export, and that a cancelled dialog leaves it
 * unchanged. Each handler is queued with whenModal before BITc1Click, because the dialog runs
 * modally inside that call.
 */
#include "app/FileDialogs.h"
#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "dialogs/BIT2IM.h"
#include "support/ControlMouse.h"
#include "support/ModalDriver.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

TEST(MainBits, TheNextExportFollowsTheAssignmentChosenInTheDialog)
{
    QTemporaryDir dir;
    TMainForm form;
    TBITFORM bitForm;
    form.setBitForm(&bitForm);
    // Only segment a is lit for code 0, so its exported byte shows which bit a now drives.
    form.StringGrid1()->glyphOfCode(0)->setPattern(
        {true, false, false, false, false, false, false});

    // CLEAR, then g, f, e, d, c, b, a into bits 0 upward.
    whenModal([&](QWidget *modal) {
        ASSERT_EQ(modal, &bitForm);
        QTest::mouseClick(bitForm.Button2(), Qt::LeftButton);
        // Going from the last segment down to the first gives g bit 0 and a bit 6, which is the
        // string "gfedcba ".
        for (int segment = SegmentCount - 1; segment >= 0; --segment)
            ControlMouse::click(bitForm.bar(segment), Qt::LeftButton);
        QTest::mouseClick(bitForm.OK(), Qt::LeftButton);
    });
    form.BITc1Click();
    EXPECT_EQ(form.BitAssign(), BitAssignment("gfedcba "));

    form.fileDialogs()->setSourceFileName(dir.filePath("t.C"));
    form.C_SrcOut();
    QFile file(dir.filePath("t.C"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("; abcdefg\r\n")) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains("\t0x40,0x7F,")); // segment a now drives bit 6

    // Cancelling leaves the assignment as it was.
    whenModal([&](QWidget *) {
        // Clearing before cancelling shows that cancel throws away edits made in the dialog, not
        // just that nothing was clicked.
        QTest::mouseClick(bitForm.Button2(), Qt::LeftButton);
        QTest::mouseClick(bitForm.Cansel(), Qt::LeftButton);
    });
    form.BITc1Click();
    EXPECT_EQ(form.BitAssign(), BitAssignment("gfedcba "));
}

} // namespace
