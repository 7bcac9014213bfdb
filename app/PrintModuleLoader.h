#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class PrintModule;

// Finds and loads the print module (PrintModule::FileName) from the program's own folders:
// beside the executable, then in the folder an installation puts it relative to the program
// (QUILLET_PRINT_MODULE_DIR). Never the library search path or the current folder, and no
// file or folder that users other than its owner can write to, or that belongs to a user
// other than root or the one running the program.
class PrintModuleLoader
{
public:
    struct Result {
        std::unique_ptr<PrintModule> module;
        // Why no module could be had, for the error box: each place tried with its reason.
        QString error;
    };

    static Result load();

    // The folders searched, in order.
    static QStringList searchFolders();
    // Tests point the loader at other folders; an empty list restores the program's own.
    static void setSearchFolders(const QStringList &folders);

private:
    static std::unique_ptr<PrintModule> loadFrom(const QString &path, QString &reason);
    static QString unsafeReason(const QString &path);
};
