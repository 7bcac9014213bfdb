/*
 * Drives the main window's menu bar with Qt's test tools. It checks each menu's order, captions,
 * hints and shortcuts, and that each command opens its own dialog. It also checks that copy and
 * paste act only on a selected cell, that exit closes without asking, and that the about box is
 * built, centred and destroyed on every showing. Each test gets a new main window from the
 * fixture, shown and active. Dialogs are answered through whenModal, which is armed before the
 * command because the command returns only after its modal dialog closes.
 */
#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "app/MainMenu.h"
#include "app/PrintModuleLoader.h"
#include "app/VERSION.h"
#include "support/ControlMouse.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

class MainMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The print dialogs come from the print module built beside the editor.
        PrintModuleLoader::setSearchFolders({QStringLiteral(QUILLET_BINARY_DIR)});
        form = std::make_unique<TMainForm>();
        form->show();
        form->activateWindow();
        // Shortcuts such as Ctrl+C act on the active window, so the test stops here rather than
        // send key clicks that would be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Created anew in every SetUp and destroyed after each test, so no test sees another's edits
    // or closed window.
    std::unique_ptr<TMainForm> form;
};

// Each menu's entries in display order: object name, caption, hint, shortcut.
TEST_F(MainMenuTest, StructureCaptionsHintsAndShortcuts)
{
    // An object name of "-" marks a separator, whose other fields are not checked.
    struct Entry {
        QString name, caption, hint, shortcut;
    };
    // An ampersand marks a caption's mnemonic letter; an empty shortcut string means no shortcut,
    // since the portable text of an empty key sequence is empty.
    const QList<std::pair<QString, QList<Entry>>> menus = {
        {"ファイル(&F)",
         {{"FileOpenItem", "開く(&O)...", "既存のファイルを開きます", ""},
          {"FileSaveAsItem", "名前をつけて保存(&A)...", "ファイルを別の名前をつけて保存します", ""},
          {"outsrc", "ソース出力(&S)", "", ""},
          {"-", "", "", ""},
          {"FilePrintItem", "印刷(&P)...", "ファイルを印刷します", ""},
          {"FilePrintSetupItem", "プリンタの設定(&R)...", "プリンタの設定を変更します", ""},
          {"-", "", "", ""},
          {"FileExitItem", "終了(&X)", "このアプリケーションを終了します", ""}}},
        {"編集(&E)",
         {{"EditCopyItem", "コピー(&C)", "選択された項目をクリップボードへコピーします", "Ctrl+C"},
          {"EditPasteItem", "貼り付け(&P)", "クリップボードの内容を貼り付けます", "Ctrl+V"}}},
        {"設定(&C)", {{"BITc1", "BIT位置設定(&c)", "", ""}}},
        {"ヘルプ(&H)",
         {{"HelpAboutItem", "バージョン情報(&A)...", "プログラムの情報を表示します", ""}}},
    };
    const QList<QAction *> top = form->mainMenu()->actions();
    // An assertion rather than an expectation, because the loop below indexes menus by top's size
    // and would run off the end if the counts differ.
    ASSERT_EQ(top.size(), menus.size());
    for (int m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(top[m]->text(), menus[m].first);
        const QList<QAction *> items = top[m]->menu()->actions();
        ASSERT_EQ(items.size(), menus[m].second.size()) << m;
        for (int i = 0; i < items.size(); ++i) {
            const Entry &e = menus[m].second[i];
            EXPECT_EQ(items[i]->objectName(), e.name);
            if (e.name == "-") {
                EXPECT_TRUE(items[i]->isSeparator());
                continue;
            }
            EXPECT_EQ(items[i]->text(), e.caption);
            // Hints are kept in a dynamic property named "Hint", while the status tip stays empty,
            // so hovering an item puts nothing on the status bar.
            EXPECT_EQ(items[i]->property("Hint").toString(), e.hint);
            EXPECT_EQ(items[i]->shortcut().toString(QKeySequence::PortableText), e.shortcut);
            EXPECT_TRUE(items[i]->statusTip().isEmpty()) << "hints are never shown";
        }
    }
    // The lookup result is dereferenced without a check, so item("C1") must return the settings
    // entry; it starts checkable and checked.
    QAction *settings = form->mainMenu()->item("C1");
    EXPECT_TRUE(settings->isCheckable());
    EXPECT_TRUE(settings->isChecked());
}

TEST_F(MainMenuTest, ItemsOpenTheirDialogs)
{
    struct Case {
        const char *item;
        const char *dialogClass;
    };
    const Case cases[] = {
        {"FileOpenItem", "QFileDialog"},
        {"FileSaveAsItem", "QFileDialog"},
        {"outsrc", "QFileDialog"},
        {"FilePrintItem", "QPrintDialog"},
        {"FilePrintSetupItem", "QPageSetupDialog"},
        {"HelpAboutItem", "TAboutBox"},
    };
    for (const Case &c : cases) {
        QString seen;
        // seen stays empty when no modal widget appears, which fails the check below with the
        // item's name; reject closes the dialog without acting on it.
        whenModal([&](QWidget *modal) {
            seen = QString::fromLatin1(modal->metaObject()->className());
            qobject_cast<QDialog *>(modal)->reject();
        });
        form->mainMenu()->item(c.item)->trigger();
        EXPECT_EQ(seen, QString::fromLatin1(c.dialogClass)) << c.item;
    }
}

TEST_F(MainMenuTest, ShortcutsCopyAndPasteOnlyWithASelection)
{
    auto *grid = form->StringGrid1();
    // Darkening cell 1,1 makes both an unwanted copy from it and an unwanted paste onto it show up
    // in the checks below.
    grid->SegCells(1, 1)->setPattern(AllDark);
    // Nothing selected: Ctrl+C copies nothing, Ctrl+V pastes nothing.
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
    // copyshape still holds its all-lit start, so the Ctrl+C without a selection copied nothing.
    EXPECT_EQ(form->copyshape()->pattern(), AllLit);
    EXPECT_EQ(grid->SegCells(1, 1)->pattern(), AllDark);
    EXPECT_TRUE(form->statusText().isEmpty());

    // Clicking at 3,3 inside a cell selects it; the copy then takes cell 1,1's dark pattern, and
    // the click on 7,7 moves the selection so the paste lands there.
    ControlMouse::click(grid->SegCells(1, 1), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    ControlMouse::click(grid->SegCells(7, 7), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->SegCells(7, 7)->pattern(), AllDark);
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0x66]"));
}

TEST_F(MainMenuTest, ExitClosesTheWindowWithoutAQuestion)
{
    form->StringGrid1()->SegCells(2, 2)->setPattern(AllDark); // an unsaved change
    form->mainMenu()->item("FileExitItem")->trigger();
    // No handler is armed, so a question would have blocked trigger; the window must be hidden
    // with no modal widget left.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainMenuTest, HoveringAnItemLeavesTheStatusLineAlone)
{
    // Selecting cell 3,1 writes the form's own status text; hovering Open must change neither it
    // nor the status bar's temporary message.
    ControlMouse::click(form->StringGrid1()->SegCells(3, 1), Qt::LeftButton, {}, QPoint(3, 3));
    form->mainMenu()->item("FileOpenItem")->hover();
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0x20]"));
    EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
}

TEST_F(MainMenuTest, AboutBoxIsFreshCentredAndFreedEachTime)
{
    // Both outlive the loop so the final checks see both rounds; freed is bumped by each box's
    // destroyed signal.
    QList<QObject *> boxes;
    int freed = 0;
    for (int round = 0; round < 2; ++round) {
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<TAboutBox *>(modal);
            ASSERT_NE(box, nullptr);
            boxes << box;
            QObject::connect(box, &QObject::destroyed, [&] { ++freed; });
            EXPECT_EQ(box->windowTitle(), QStringLiteral("バージョン情報"));
            EXPECT_EQ(box->size(), QSize(407, 98));
            EXPECT_EQ(box->ProductName()->text(), QStringLiteral("Quillet  Ver2.01"));
            EXPECT_EQ(box->ProductName()->font().pixelSize(), 19);
            EXPECT_EQ(box->ProductName()->geometry(), QRect(72, 8, 209, 19));
            EXPECT_EQ(box->OKButton()->geometry(), QRect(143, 71, 75, 25));
            EXPECT_TRUE(box->OKButton()->isDefault());
            const QRect screen = box->screen()->availableGeometry();
            const QRect frame = box->frameGeometry();
            // The frame, title bar included, must be centred on the available screen area within
            // one pixel, which allows for rounding of odd sizes.
            EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
            EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
            // Return triggers the default OK button and closes the box.
            QTest::keyClick(box, Qt::Key_Return);
        });
        // HelpAbout is called directly, not through the menu item, and returns once the box has
        // closed.
        form->HelpAbout();
    }
    ASSERT_EQ(boxes.size(), 2);
    // freed reaches 2 only if each box was destroyed, not kept for the next showing.
    EXPECT_EQ(freed, 2);
}

} // namespace
