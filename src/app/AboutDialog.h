#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace penvora {

// About: the product, its version, its maker and the maker's web address.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label6;   // the web address, a link
    QPushButton* Button2;

    void Button2Click();
    void Label6Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace penvora
