#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The one place that shows an error: error icon, title "エラー", one button.
// Tests install an interceptor to see the message instead of a modal box.
namespace ErrorBox {

using Interceptor = std::function<void(const QString &text, QMessageBox::StandardButton button)>;

void show(QWidget *parent, const QString &text,
          QMessageBox::StandardButton button = QMessageBox::Ok);

// Replaces the box by interceptor until it is reset with an empty one.
void setInterceptor(Interceptor interceptor);

} // namespace ErrorBox
