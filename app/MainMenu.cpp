/*
 * Builds the main window's menu bar from tables of Item records, passing each table through
 * addItems into a submenu made by addSubmenu. Menus, their actions and items all carry object
 * names, and item() finds them by those names. Each handler is a TMainForm member function
 * connected to its action's triggered signal, and the shortcut is set only when one is given.
 */
#include "MainMenu.h"

#include "Main.h"

#include <QMenu>

MainMenu::MainMenu(TMainForm *form) : QMenuBar(form)
{
    setObjectName(QStringLiteral("MainMenu"));
    // Marks an item without a shortcut; addItems checks for it and then skips setShortcut.
    constexpr auto None = QKeySequence::UnknownKey;
    // A null name is a separator.
    addItems(
        addSubmenu(this, "FileMenu", QStringLiteral("ファイル(&F)")), form,
        {
            {"FileOpenItem", "開く(&O)...", "既存のファイルを開きます", None, &TMainForm::FileOpen},
            {"FileSaveAsItem", "名前をつけて保存(&A)...", "ファイルを別の名前をつけて保存します",
             None, &TMainForm::FileSaveAs},
            {"outsrc", "ソース出力(&S)", "", None, &TMainForm::outsrcClick},
            {nullptr, nullptr, nullptr, None, nullptr},
            {"FilePrintItem", "印刷(&P)...", "ファイルを印刷します", None, &TMainForm::FilePrint},
            {"FilePrintSetupItem", "プリンタの設定(&R)...", "プリンタの設定を変更します", None,
             &TMainForm::FilePrintSetup},
            {nullptr, nullptr, nullptr, None, nullptr},
            {"FileExitItem", "終了(&X)", "このアプリケーションを終了します", None,
             &TMainForm::FileExit},
        });
    addItems(addSubmenu(this, "EditMenu", QStringLiteral("編集(&E)")), form,
             {
                 {"EditCopyItem", "コピー(&C)", "選択された項目をクリップボードへコピーします",
                  QKeySequence::Copy, &TMainForm::EditCopy},
                 {"EditPasteItem", "貼り付け(&P)", "クリップボードの内容を貼り付けます",
                  QKeySequence::Paste, &TMainForm::EditPaste},
             });
    // The settings submenu's own action is made checkable and starts checked, so the menu title
    // itself carries a check state.
    QMenu *settings = addSubmenu(this, "C1", QStringLiteral("設定(&C)"));
    settings->menuAction()->setCheckable(true);
    settings->menuAction()->setChecked(true);
    addItems(settings, form, {{"BITc1", "BIT位置設定(&c)", "", None, &TMainForm::BITc1Click}});
    addItems(addSubmenu(this, "HelpMenu", QStringLiteral("ヘルプ(&H)")), form,
             {{"HelpAboutItem", "バージョン情報(&A)...", "プログラムの情報を表示します", None,
               &TMainForm::HelpAbout}});
}

QMenu *MainMenu::addSubmenu(QWidget *parent, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(name));
    // Both the menu and its action get the name, so item() can reach the menu either way.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    addMenu(menu);
    return menu;
}

void MainMenu::addItems(QMenu *menu, TMainForm *form, std::initializer_list<Item> items)
{
    for (const Item &item : items) {
        if (!item.name) {
            // Every separator is named "-", so they all share a single name.
            menu->addSeparator()->setObjectName(QStringLiteral("-"));
            continue;
        }
        // Captions and hints are read as UTF-8, while names are read as Latin-1; an & in a caption
        // marks its mnemonic letter.
        QAction *action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setProperty("Hint", QString::fromUtf8(item.hint));
        if (item.shortcut != QKeySequence::UnknownKey)
            action->setShortcut(item.shortcut);
        // Connecting with form as the context ties the connection to the main window's lifetime.
        connect(action, &QAction::triggered, form, item.handler);
    }
}

QAction *MainMenu::item(const QString &name) const
{
    // The search covers all descendants and returns the first match, trying actions before menus;
    // it returns null when neither is found.
    for (QAction *action : findChildren<QAction *>(name))
        return action;
    for (QMenu *menu : findChildren<QMenu *>(name))
        return menu->menuAction();
    return nullptr;
}
