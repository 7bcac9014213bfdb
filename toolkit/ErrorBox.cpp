/*
 * Shows an error text in a modal critical message box, or hands the text and button to the
 * interceptor instead when one is set.
 */
#include "ErrorBox.h"

namespace ErrorBox {

namespace {
Interceptor &interceptor()
{
    // Empty until setInterceptor is called; setting an empty interceptor brings back the message
    // box.
    static Interceptor current;
    return current;
}
} // namespace

void show(QWidget *parent, const QString &text, QMessageBox::StandardButton button)
{
    if (interceptor()) {
        interceptor()(text, button);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"), text, button, parent);
    box.exec();
}

void setInterceptor(Interceptor newInterceptor)
{
    interceptor() = std::move(newInterceptor);
}

} // namespace ErrorBox
