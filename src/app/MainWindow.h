#pragma once

#include <QMainWindow>

#include "register/Register.h"
#include "platform/Report.h"
#include "accounts/AccountCopies.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QModelIndex;

namespace penvora {

class DateEdit;
class RegisterModel;
class StaticText;
class CheckPicture;
class AccountSession;
class Ruler;
class RulerCorner;

// The main window: the live picture of the current check between inch
// rulers, the row of check actions with the date filter, and the register.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AccountSession& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Reloads everything shown for the current account.
    void reloadAccount();
    // Requeries the register, empties the selection, refreshes the picture.
    void requeryRegister();
    // The check picture's texts from the register's current row.
    void showCurrentCheck();
    // The check picture's layout from the account's layout rows.
    void layOutCheckPicture();

    // The screen scale every window converts inches with.
    int pixelsPerInch() const;

    // Handlers, public so tests can drive them as a click would.
    void DBGrid1CellClick(const QModelIndex& index);
    void DBGrid1TitleClick(int column);
    void btnNewClick();
    void btnEditClick();
    void btnDuplicateClick();
    void btnDeleteClick();
    void btnSelectAllClick();
    void btnClearClick();
    void btnPrintClick();
    void DateEdit1Change();
    void dateEdit1AcceptDate(const QDate& date);

    // Menu handlers, in the order of the menu bar.
    void MenuExitClick();
    void McheckSetupClick();
    void MLayoutSetupClick();
    void MStuSetupClick();
    void MenuItem15Click();   // New Account...
    void MenuItem16Click();   // Select Account...
    void MenuItem17Click();   // Delete Account...
    void MenuItem18Click();   // Backup Current Account
    void MenuItem19Click();   // Duplicate Current Account
    void MenuItem20Click();   // Restore Account
    void MenuItem13Click();   // Print Blank Checks
    void MenuItem14Click();   // Print Selected Check
    void MenuReportClick();
    void MenuItem7Click();    // Order Checks
    void MenuItem8Click();    // Special Orders
    void MenuItem9Click();    // the maker's products, home page first
    void MenuItem10Click();
    void MenuItem11Click();
    void MenuItem12Click();
    void MenuItem5Click();    // Import Checks
    void MenuItem6Click();    // Export to csv file
    void MenuItem1Click();    // About
    void MenuItem3Click();    // Help page
    // The help document in the program folder; no menu item leads here.
    void MenuItem2Click();

    const CheckSelection& selection() const { return selection_; }
    const SortState& sort() const { return sort_; }
    QString selectedText() const;           // what STEdtIds shows
    CheckPicture* checkPicture() const { return picture_; }
    QTableView* grid() const { return DBGrid1; }
    RegisterModel* model() const { return model_; }
    DateEdit* filterDate() const { return DateEdit1; }
    Ruler* topRuler() const { return MekRuler1; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void buildMenus();
    void showSelection();
    void openEntry(int mode);
    void showBackupReminder();
    void setCurrentRow(int row);

    AccountSession& session_;
    bool centred_ = false;
    SortState sort_;
    CheckSelection selection_;
    Report frReport1;   // the pages of the last printout
    AccountSaveDialog SaveDialog1;   // backup and duplicate share it
    bool reminderPending_ = false;
    RegisterModel* model_ = nullptr;

    CheckPicture* picture_ = nullptr;
    Ruler* MekRuler1 = nullptr;
    Ruler* MekRuler2 = nullptr;
    RulerCorner* MekRulerCorner1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    DateEdit* DateEdit1 = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDuplicate = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnPrint = nullptr;
    StaticText* STEdtIds = nullptr;
    QTableView* DBGrid1 = nullptr;
};


} // namespace penvora
