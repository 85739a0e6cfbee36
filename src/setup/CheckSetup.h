#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace penvora {

// The texts of the account's settings row the setup window edits, in the
// order it reads them.
struct CheckSetupTexts {
    QString bankName;
    QString bankInfo1;
    QString bankInfo2;
    QString bankInfo3;
    QString transitCode;
    QString routingNumber;
    QString accountNumber;
    QString currentCheckNumber;
    QString checkNumberPrefix;
    QString checkNumberSuffix;
    QString signaturePath;
    QString logoPath;
    QString personalInfo1;
    QString personalInfo2;
    QString personalInfo3;
    QString personalInfo4;
};

// The settings row as the window loads it. An account without the row loads
// empty texts and zeros.
struct StoredCheckSetup {
    CheckSetupTexts texts;
    double offsetLeft = 0;
    double offsetRight = 0;
    double offsetUp = 0;
    double offsetDown = 0;
    qint64 checksPerPage = 0;
    double checkMargin = 0;
    bool blankBankStock = false;   // stored "1"
};

StoredCheckSetup loadCheckSetup(const QString& accountPath);

// What the window saves: the texts as typed, the offsets as their fields show
// them, the page choice, the margin's value and the stock choice.
struct CheckSetupEntry {
    CheckSetupTexts texts;
    QString offsetLeft;
    QString offsetRight;
    QString offsetUp;
    QString offsetDown;
    bool fourPerPage = false;   // else three
    double checkMargin = 0;
    bool blankBankStock = false;
    // False when the current check no is still the one the window loaded:
    // the save then keeps the stored number, which a check saved meanwhile
    // may have advanced.
    bool checkNumberEdited = true;
};

// Every field a save may refuse: the texts in the order they are stored,
// then the offsets.
enum class CheckSetupField {
    BankName, BankInfo1, BankInfo2, BankInfo3, TransitCode, RoutingNumber, AccountNumber, CurrentCheckNumber,
    CheckNumberPrefix, CheckNumberSuffix, SignaturePath, LogoPath, PersonalInfo1, PersonalInfo2, PersonalInfo3,
    PersonalInfo4, OffsetLeft, OffsetRight, OffsetUp, OffsetDown
};

// The field as the window names it to the user.
QString checkSetupCaption(CheckSetupField field);

struct CheckSetupProblem {
    CheckSetupField field;
    QString message;
};

// The first reason the entry cannot be saved; nothing when it can. The
// required fields in their order (one holding only blanks counts as empty),
// the form of the check number and of its prefix checked right after the
// check number; then any text holding a character that cannot be stored,
// then an offset that is not a number.
std::optional<CheckSetupProblem> validateCheckSetup(const CheckSetupEntry& entry);


// A check number a check can carry and the numbering can count on: digits
// only, at most 18 of them.
bool isCheckNumberText(const QString& text);
inline constexpr int kMaxCheckNumberDigits = 18;

// A statement and the values bound to its parameters, in order.
struct BoundStatement {
    QString sql;
    QVariantList values;
};

// The statement that rewrites the settings row (kSettingsRowCondition, the
// row every reader reads; ID 1 in every file the program makes). Every value
// is bound, in the column order the literal form had, and as the literal
// form gave it: texts (numbers as typed included) as texts, which the
// columns' types convert the same way, the page count as an integer. When
// the check number was not edited, the row keeps its own.
BoundStatement checkSetupUpdateSql(const CheckSetupEntry& entry);
// The statement that creates the settings row (ID 1) when there is none.
BoundStatement checkSetupInsertSql(const CheckSetupEntry& entry);

// Writes the entry into the account's settings row (or creates the row) in
// one write transaction and returns the statement it ran. Raises when the
// statement fails or no row was written; nothing is written then.
BoundStatement saveCheckSetup(const QString& accountPath, const CheckSetupEntry& entry);

} // namespace penvora
