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

    // The maker's web address, a link that opens it.
    QLabel* webLink() const { return webLink_; }
    QPushButton* closeButton() const { return closeButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWebLink();
    void openMakersPage();

    QLabel* webLink_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace penvora
