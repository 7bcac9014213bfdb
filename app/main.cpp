#include "Main.h"
#include "toolkit/ApplicationSetup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    auto *mainForm = new TMainForm;
    mainForm->setAttribute(Qt::WA_DeleteOnClose);
    mainForm->show();
    return QApplication::exec();
}
