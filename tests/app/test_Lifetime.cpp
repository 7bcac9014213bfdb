#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "app/VERSION.h"
#include "dialogs/BIT2IM.h"
#include "dialogs/Fselect.h"
#include "support/ControlMouse.h"
#include "support/ModalDriver.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QtGlobal>
#include <gtest/gtest.h>

// Qt's hook table for object-tracking tools: slots 3 and 4 are called for every QObject
// created and destroyed (stable since Qt 5.4).
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace
{

constexpr int AddQObjectHook = 3;
constexpr int RemoveQObjectHook = 4;

int liveObjects = 0;

void objectAdded(QObject *)
{
    ++liveObjects;
}

void objectRemoved(QObject *)
{
    --liveObjects;
}

// Counts live QObjects while it exists.
class ObjectCount
{
public:
    ObjectCount()
    {
        m_add = qtHookData[AddQObjectHook];
        m_remove = qtHookData[RemoveQObjectHook];
        qtHookData[AddQObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
        qtHookData[RemoveQObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);
    }
    ~ObjectCount()
    {
        qtHookData[AddQObjectHook] = m_add;
        qtHookData[RemoveQObjectHook] = m_remove;
    }
    ObjectCount(const ObjectCount &) = delete;
    ObjectCount &operator=(const ObjectCount &) = delete;

    int live() const { return liveObjects; }

private:
    quintptr m_add;
    quintptr m_remove;
};

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// One run of the program as a user would have it: the two windows as start-up makes them,
// the picker, the About box, the bit-position dialog and the context menu each used once,
// then the window closed and both windows freed. Returns how many of the objects the main
// window made for itself (the 256 glyphs, the copied pattern and the context menu) were freed.
int runAndClose()
{
    auto *form = new TMainForm;
    auto *bitForm = new TBITFORM;
    form->setBitForm(bitForm);
    form->show();

    int freed = 0;
    const auto countFreed = [&freed](QObject *object) {
        QObject::connect(object, &QObject::destroyed, [&freed] { ++freed; });
    };
    for (int col = 1; col <= 16; ++col) {
        for (int row = 1; row <= 16; ++row)
            countFreed(form->SegCells(col, row));
    }
    countFreed(form->copyshape());
    countFreed(form->GridPopup());

    whenModal([](QWidget *modal) {
        auto *picker = qobject_cast<Tselects *>(modal);
        if (!picker) {
            ADD_FAILURE() << "expected the picker, found " << modal->metaObject()->className();
            modal->close();
            return;
        }
        ControlMouse::click(picker->bar(6), Qt::LeftButton);
        picker->OK()->click();
    });
    form->Data_Change(1, 1);
    EXPECT_TRUE(form->findChildren<Tselects *>().isEmpty());

    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->accept(); });
    form->HelpAbout();
    EXPECT_TRUE(form->findChildren<TAboutBox *>().isEmpty());

    whenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TBITFORM *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected the bit-position dialog, found "
                          << modal->metaObject()->className();
            modal->close();
            return;
        }
        dialog->Cansel()->click();
    });
    form->BITc1Click();

    form->GridPopup()->popup(form->geometry().center());
    form->GridPopup()->hide();

    form->close();
    delete form;
    delete bitForm;
    flushDeletes();
    return freed;
}

TEST(Lifetime, ClosingTheMainWindowFreesEverythingItMade)
{
    runAndClose(); // first use of lazily created shared objects (styles, fonts, dialogs' caches)
    flushDeletes();
    const ObjectCount objects;
    const int before = objects.live();
    EXPECT_EQ(runAndClose(), 256 + 2);
    EXPECT_EQ(objects.live(), before);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

} // namespace
