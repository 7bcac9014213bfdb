#include "toolkit/ApplicationSetup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    return 0;
}
