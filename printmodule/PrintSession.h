#pragma once

#include "print/PrintModule.h"

#include <memory>

// The print module's side: the printer kept for the session, the print and page setup
// dialogs on it, and the print job through TablePrinter.
class PrintSession : public PrintModule
{
public:
    PrintSession();
    ~PrintSession() override;

    bool execPrintDialog(QWidget *parent) override;
    void execPageSetupDialog(QWidget *parent) override;
    PrintResult print(const PrintTable &table, int windowWidth) override;
    QPrinter &printer() override;

private:
    std::unique_ptr<QPrinter> m_printer;
};
