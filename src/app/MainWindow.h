#pragma once

#include <QMainWindow>
#include <QSet>
#include <functional>

#include "accounts/AccountCopies.h"
#include "entry/CheckEntryDialog.h"
#include "platform/Report.h"
#include "register/Register.h"
#include "store/LayoutItems.h"

class QAction;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;

namespace penvora {

class AccountSession;
class AccountSettings;
class CheckPicture;
class DateEdit;
class RegisterModel;
class Ruler;
class StaticText;

// The main window: the live picture of the current check between inch
// rulers, the row of check actions with the date filter, and the register.
// Its menus only open the other windows.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AccountSession& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Reloads everything shown for the current account.
    void reloadAccount();
    // Requeries the register, empties the selection, refreshes the picture.
    void requeryRegister();

    // The screen scale every window converts inches with.
    int pixelsPerInch() const;

    // A click on a register cell: its row becomes current, a click in the
    // Select column ticks or unticks it, and the picture shows its check.
    void clickRegisterCell(const QModelIndex& index);
    // A click on a column title: sorts the register by that column.
    void sortByColumn(int column);
    // Space on the register: the current row's Select cell, as if clicked.
    void tickCurrentRow();

    const CheckSelection& selection() const { return selection_; }
    // What the selection line shows: the caption and the ticked numbers.
    QString selectionLineText() const;
    CheckPicture* checkPicture() const { return checkPicture_; }
    QTableView* registerView() const { return registerView_; }
    RegisterModel* model() const { return model_; }
    DateEdit* checkAfterDate() const { return checkAfterDate_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPicturePanel(QWidget* panel);
    void buildActionPanel(QWidget* panel);
    void buildRegisterPanel(QWidget* panel);
    void buildMenus();
    QMenu* addMenu(const char* name, const char* caption);
    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> action);

    void showBankAndOwner(const AccountSettings& settings);
    QStringList showLogoAndSignature(const AccountSettings& settings);
    void showMicrLine(bool shown);
    void setPictureText(LayoutItem item, const QString& text);
    // The check picture's texts from the register's current row, with one
    // message: what the load names (namedAtLoad) and what of the picture's
    // faults this load has not named yet.
    void showCurrentCheck(const QString& namedAtLoad = {});
    // The check picture's layout from the account's layout rows.
    void layOutCheckPicture();
    void showSelection();
    void setCurrentRow(int row);

    // The row of check actions.
    void filterByDate();
    void acceptFilterDate(const QDate& date);
    void newCheck();
    void deleteSelectedChecks();
    void editCheck();
    void duplicateCheck();
    void openCheckEntry(CheckEntryDialog::Mode mode);
    void selectAllChecks();
    void clearSelection();
    // The Print button: the ticked checks in the print preview.
    void previewTickedChecks();

    // The menus, in the order of the menu bar.
    void exitProgram();
    void openCheckSetup();
    void openLayoutSetup();
    void openStubSetup();
    void newAccount();
    void selectAccount();
    void deleteAccount();
    void backUpAccount();
    void duplicateAccount();
    void restoreAccount();
    void printBlankChecks();
    // Print Selected Check: does what the Print button does.
    void pressPrintButton();
    void openReport();
    void orderChecks();
    void openSpecialOrders();
    void openProductPage(int page);
    void importChecks();
    void exportChecks();
    void showAbout();
    void openHelpPage();

    void showBackupReminder();

    AccountSession& session_;
    bool centred_ = false;
    bool reminderPending_ = false;
    SortState sort_;
    CheckSelection selection_;
    // The picture's faults named since the register was last loaded.
    QSet<QString> namedThisLoad_;
    Report lastPrintout_;
    AccountCopyFileName accountCopyFileName_;   // backup and duplicate share it
    RegisterModel* model_ = nullptr;

    CheckPicture* checkPicture_ = nullptr;
    Ruler* topRuler_ = nullptr;
    DateEdit* checkAfterDate_ = nullptr;
    QPushButton* printButton_ = nullptr;
    StaticText* selectionLine_ = nullptr;
    QTableView* registerView_ = nullptr;
};

// The help document in the program folder ("Penvora.pdf") in the system's
// viewer, or a message that it is not there. No menu item or control leads
// here: the Help menu opens the maker's web page instead.
void openHelpDocument(const QString& programFolder);

} // namespace penvora
