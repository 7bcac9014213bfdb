#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

// Prints the file type that the freedesktop.org MIME database gives each file argument, one
// per line, so that a test can check what file managers will show.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QMimeDatabase types;
    for (const QString &path : QCoreApplication::arguments().mid(1))
        out << types.mimeTypeForFile(path).name() << '\n';
    return 0;
}
