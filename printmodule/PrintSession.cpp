#include "PrintSession.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

PrintSession::PrintSession() = default;

PrintSession::~PrintSession() = default;

bool PrintSession::execPrintDialog(QWidget *parent)
{
    QPrintDialog dialog(&printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrintSession::execPageSetupDialog(QWidget *parent)
{
    QPageSetupDialog dialog(&printer(), parent);
    dialog.exec();
}

PrintResult PrintSession::print(const PrintTable &table, int windowWidth)
{
    return TablePrinter(table, windowWidth).print(printer());
}

QPrinter &PrintSession::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// The module's one entry point. A caller built against another version of the interface
// gets nothing rather than a module whose functions it would call wrongly.
extern "C" Q_DECL_EXPORT PrintModule *quillet_create_print_module(int interfaceVersion)
{
    if (interfaceVersion != PrintModule::InterfaceVersion)
        return nullptr;
    return new PrintSession;
}
static_assert(std::is_same_v<decltype(quillet_create_print_module), PrintModule::Factory>);
