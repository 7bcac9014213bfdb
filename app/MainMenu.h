#pragma once

#include <QMenuBar>

class QAction;
class TMainForm;

// The main window's menu bar: File, Edit, Settings and Help, each item wired to its
// handler. Every item's hint is kept as the item's "Hint" property and never shown.
class MainMenu : public QMenuBar
{
    Q_OBJECT

public:
    explicit MainMenu(TMainForm *form);

    // The item or submenu action with the given object name, e.g. "FileOpenItem".
    QAction *item(const QString &name) const;

private:
    struct Item {
        const char *name;
        const char *caption;
        const char *hint;
        QKeySequence::StandardKey shortcut;
        void (TMainForm::*handler)();
    };

    QMenu *addSubmenu(QWidget *parent, const char *name, const QString &caption);
    void addItems(QMenu *menu, TMainForm *form, std::initializer_list<Item> items);
};
