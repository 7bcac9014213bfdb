#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the product name and version on a raised panel, and an OK button.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QLabel *ProductName() const { return m_productName; }
    QPushButton *OKButton() const { return m_ok; }

private:
    QLabel *m_productName;
    QPushButton *m_ok;
};
