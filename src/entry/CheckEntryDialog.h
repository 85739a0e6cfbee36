#pragma once

#include <QDialog>
#include <QHash>

#include "entry/CheckEntry.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace penvora {

class DateEdit;
class HintMark;
class AccountSession;

// The check entry window, laid out like the check face. The opener sets the
// mode (and, for an edit or a duplicate, the check's row) before showing it.
class CheckEntryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { NewCheck = 0, Edit = 1, Duplicate = 2 };

    CheckEntryDialog(AccountSession& session, QWidget* parent = nullptr);

    void setMode(Mode mode) { mode_ = mode; }
    // The row identity of the check to edit or duplicate.
    void setCheckRowId(qint64 rowId) { rowId_ = rowId; }

    QLabel* checkNumberLabel() const { return checkNumberLabel_; }
    DateEdit* dateEdit() const { return dateEdit_; }
    QComboBox* payeeBox() const { return payeeBox_; }
    QLineEdit* amountEdit() const { return amountEdit_; }
    QLabel* amountInWordsLabel() const { return amountInWordsLabel_; }
    QLineEdit* memoEdit() const { return memoEdit_; }
    QLabel* micrLineLabel() const { return micrLineLabel_; }
    QComboBox* categoryBox() const { return categoryBox_; }
    QPushButton* editCategoriesButton() const { return editCategoriesButton_; }
    QLineEdit* noteEdit() const { return noteEdit_; }
    QPushButton* saveButton() const { return saveButton_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void buildHeading(QWidget* face);
    void buildPayLine(QWidget* face);
    void buildFooter(QWidget* face);
    void buildLowerRow();
    void loadAccount();
    void fillForm();
    void loadCategories();
    void loadPayees();
    void loadEditedCheck();
    bool filterAmountKey(QKeyEvent* event);   // true drops the key
    void finishAmount();
    void showAmountInWords(const QString& words);
    void saveCheck();
    bool writeCheck(const ShownCheck& shown, const QString& amount, const std::optional<CheckChanges>& changes,
                    const QDateTime& now);
    void editCategories();
    void explainCheckNumber();
    int categoryIndex() const;
    ShownCheck shownValues() const;
    void showStored(QLineEdit* field, const QString& text);
    // The field's text, or the whole text it shows the beginning of.
    QString fieldText(const QLineEdit* field) const;

    AccountSession& session_;
    Mode mode_ = Mode::NewCheck;
    qint64 rowId_ = 0;
    bool shown_ = false;
    ShownCheck loaded_;   // an edited check as the window showed it once loaded
    // A text too long to lay out at ease (a stored one, a payee picked from
    // the list): its field shows the beginning, and while it shows just
    // that, it stands for the whole.
    struct HeldText {
        QString shown;
        QString whole;
    };
    QHash<const QLineEdit*, HeldText> held_;

    // The check face.
    QWidget* checkFace_;
    QLabel* ownerLabel_;
    QLabel* checkNumberLabel_;
    HintMark* checkNumberHelp_;   // the question mark that says where the number is set
    QLabel* transitCodeLabel_;
    DateEdit* dateEdit_;
    QComboBox* payeeBox_;
    QLineEdit* amountEdit_;
    QLabel* amountInWordsLabel_;
    QLabel* bankLabel_;
    QLineEdit* memoEdit_;
    QLabel* signatureImage_;
    QLabel* micrLineLabel_;
    // The lower row.
    QComboBox* categoryBox_;   // "Unspecified", then the categories with their ID as item data
    QPushButton* editCategoriesButton_;
    QLineEdit* noteEdit_;
    QPushButton* saveButton_;
    QPushButton* closeButton_;
};

} // namespace penvora
