#include "Main.h"
#include "dialogs/BIT2IM.h"
#include "toolkit/ApplicationSetup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    // Closing the main window ends the loop; both windows are freed on the way out.
    TMainForm mainForm;
    // Created hidden after the main window; it keeps its state between uses.
    TBITFORM bitForm;
    mainForm.setBitForm(&bitForm);
    mainForm.show();
    return QApplication::exec();
}
