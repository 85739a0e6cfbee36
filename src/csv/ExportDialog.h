#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace penvora {

class DateEdit;
class AccountSession;

// Writes the checks of a date range to a CSV file the user names.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportDialog(AccountSession& session, QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    DateEdit* DateEdit1;
    QLabel* Label2;
    DateEdit* DateEdit2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button1;
    QPushButton* Button2;

    void Button1Click();

private:
    void FormCreate();

    AccountSession& session_;
};

} // namespace penvora
