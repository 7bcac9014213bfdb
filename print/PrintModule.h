#pragma once

#include "TablePrinter.h"

class QPrinter;
class QWidget;

// Printing as the editor uses it, built as a module of its own (quillet-print.so) that the
// editor loads on the first print or printer-setup command, so that Qt's print library is
// loaded only by sessions that print. The module keeps one printer for the session; the
// editor passes only its window, the table and plain results across, and shows every error
// box itself.
class PrintModule
{
public:
    // Raised whenever this class or the structures it passes change, so that a module of
    // another build is refused instead of called.
    static constexpr int InterfaceVersion = 1;

    // The file the editor looks for and the function in it that makes the module.
    static constexpr const char *FileName = "quillet-print.so";
    static constexpr const char *FactoryName = "quillet_create_print_module";
    using Factory = PrintModule *(int interfaceVersion);

    virtual ~PrintModule() = default;

    // The print dialog over parent, for the kept printer; true when the user chose to print.
    virtual bool execPrintDialog(QWidget *parent) = 0;
    // The page setup dialog over parent, for the kept printer.
    virtual void execPageSetupDialog(QWidget *parent) = 0;
    // Prints the table on the kept printer; see TablePrinter::print.
    virtual PrintResult print(const PrintTable &table, int windowWidth) = 0;
    // The kept printer, made on first use.
    virtual QPrinter &printer() = 0;
};
