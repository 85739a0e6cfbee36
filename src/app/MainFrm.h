#pragma once

#include <QMainWindow>

#include "app/Register.h"
#include "platform/Report.h"
#include "register/AccountCopies.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QModelIndex;

namespace penvora {

class DateEdit;
class RegisterModel;
class StaticText;
class TCheckPicture;
class TDataModule1;
class TMekRuler;
class TMekRulerCorner;

// The main window: the live picture of the current check between inch
// rulers, the row of check actions with the date filter, and the register.
class TmainFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainFrm(TDataModule1& dm, QWidget* parent = nullptr);
    ~TmainFrm() override;

    // Reloads everything shown for the current account.
    void ShowEveryone();
    // Requeries the register, empties the selection, refreshes the picture.
    void GetCheckList();
    // The check picture's texts from the register's current row.
    void LoadCheckData();
    // The check picture's layout from the account's layout rows.
    void FetchXAndYPos();

    // The screen scale every window converts inches with.
    int PixelsPerInch() const;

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
    void DateEdit1AcceptDate(const QDate& date);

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

    const CheckSelection& Selection() const { return selection_; }
    const SortState& Sort() const { return sort_; }
    QString SelectedText() const;           // what STEdtIds shows
    TCheckPicture* CheckPicture() const { return picture_; }
    QTableView* Grid() const { return DBGrid1; }
    RegisterModel* Model() const { return model_; }
    DateEdit* FilterDate() const { return DateEdit1; }
    TMekRuler* TopRuler() const { return MekRuler1; }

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

    TDataModule1& dm_;
    bool centred_ = false;
    SortState sort_;
    CheckSelection selection_;
    TfrReport frReport1;   // the pages of the last printout
    AccountSaveDialog SaveDialog1;   // backup and duplicate share it
    bool reminderPending_ = false;
    RegisterModel* model_ = nullptr;

    TCheckPicture* picture_ = nullptr;
    TMekRuler* MekRuler1 = nullptr;
    TMekRuler* MekRuler2 = nullptr;
    TMekRulerCorner* MekRulerCorner1 = nullptr;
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

// The main window of the run, which other windows take the screen scale from.
TmainFrm* mainFrm();

} // namespace penvora
