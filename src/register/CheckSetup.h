#pragma once

#include <QString>
#include <optional>

namespace penvora {

// The texts of the account's settings row the setup window edits, in the
// order it reads them.
struct CheckSetupTexts {
    QString BankName;
    QString BankInfo1;
    QString BankInfo2;
    QString BankInfo3;
    QString TransitCode;
    QString BankRouteNo;
    QString BankAccountNo;
    QString CurrentCheckNo;
    QString CheckNoPrefix;
    QString CheckNoSuffix;
    QString Signature;
    QString Logo;
    QString Company1;
    QString Company2;
    QString Company3;
    QString Company4;
};

// The settings row as the window loads it. An account without the row loads
// empty texts and zeros.
struct StoredCheckSetup {
    CheckSetupTexts texts;
    double OffsetLeft = 0;
    double OffsetRight = 0;
    double OffsetUp = 0;
    double OffsetDown = 0;
    qint64 ChecksPerPage = 0;
    double CheckMargin = 0;
    bool BlankBankStock = false;   // stored "1"
};

StoredCheckSetup LoadCheckSetup(const QString& accountPath);

// What the window saves: the texts as typed, the offsets as their fields show
// them, the page choice, the margin's value and the stock choice.
struct CheckSetupEntry {
    CheckSetupTexts texts;
    QString OffsetLeft;
    QString OffsetRight;
    QString OffsetUp;
    QString OffsetDown;
    bool FourPerPage = false;   // else three
    double CheckMargin = 0;
    bool BlankBankStock = false;
};

// The fields a save may refuse, in the order they are checked.
enum class CheckSetupField { BankName, BankInfo1, BankRouteNo, BankAccountNo, CurrentCheckNo, Company1 };

struct CheckSetupProblem {
    CheckSetupField field;
    QString message;
};

// The first reason the entry cannot be saved, in field order; nothing when
// it can. A required field holding only blanks counts as empty.
std::optional<CheckSetupProblem> ValidateCheckSetup(const CheckSetupEntry& entry);

// A check number a check can carry and the numbering can count on: digits
// only, at most 18 of them.
bool IsCheckNumberText(const QString& text);
inline constexpr int kMaxCheckNumberDigits = 18;

// A number written the way the margin is stored: shortest general form, up to
// 15 significant digits, a point, no trailing zeros (0.36, 0, 1.5).
QString FloatToStr(double value);

// The statement that rewrites the settings row with this ID (its stored
// text), texts quoted with their quotes doubled.
QString CheckSetupUpdateSql(const CheckSetupEntry& entry, const QString& idText);
// The statement that creates the settings row (ID 1) when there is none.
QString CheckSetupInsertSql(const CheckSetupEntry& entry);

// Writes the entry into the account's settings row (or creates the row) and
// returns the statement it ran. Raises when the statement fails or no row was
// written; nothing is written then.
QString SaveCheckSetup(const QString& accountPath, const CheckSetupEntry& entry);

} // namespace penvora
