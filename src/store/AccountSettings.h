#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "store/SettingsColumns.h"

// The account's settings row (table T100), read in one place and given as
// the program uses its columns.

namespace penvora {

class SqliteDataset;

// One settings row, each column as a dataset field gives it. Texts come as
// stored (a number column as the text of its number): what the windows
// show, print and write back is what the file holds. Numbers: NULL, or a
// value a number column cannot take, as 0; a column the file declares as
// text read by its digits. A value is read when it is asked for, not when
// the row is: a text that is no number (ConversionError) or a column the
// row lacks (DatabaseError) fails only the use that needs it. A default
// value stands for an account without the row: empty texts and zeros.
class AccountSettings {
public:
    AccountSettings() = default;

    // The row's ID where it is stored as a whole number; else null. Writers
    // find the row by kSettingsRowCondition, not by its ID.
    QVariant id() const;

    QString bankName() const { return text(settingsColumn::kBankName); }
    QString bankInfo1() const { return text(settingsColumn::kBankInfo1); }
    QString bankInfo2() const { return text(settingsColumn::kBankInfo2); }
    QString bankInfo3() const { return text(settingsColumn::kBankInfo3); }
    QString transitCode() const { return text(settingsColumn::kTransitCode); }
    QString routingNumber() const { return text(settingsColumn::kBankRouteNo); }
    QString accountNumber() const { return text(settingsColumn::kBankAccountNo); }
    // Judged only where a number is taken (store/CheckNumbers.h).
    QString currentCheckNo() const { return text(settingsColumn::kCurrentCheckNo); }
    QString checkNumberPrefix() const { return text(settingsColumn::kCheckNoPrefix); }
    QString checkNumberSuffix() const { return text(settingsColumn::kCheckNoSuffix); }
    // Picture paths as stored (AccountSession::picturePath finds them).
    QString signature() const { return text(settingsColumn::kSignature); }
    QString logo() const { return text(settingsColumn::kLogo); }
    // The owner: name (Company1), then three address lines.
    QString personalInfo1() const { return text(settingsColumn::kCompany1); }
    QString personalInfo2() const { return text(settingsColumn::kCompany2); }
    QString personalInfo3() const { return text(settingsColumn::kCompany3); }
    QString personalInfo4() const { return text(settingsColumn::kCompany4); }

    double offsetLeft() const { return real(settingsColumn::kOffsetLeft); }
    double offsetRight() const { return real(settingsColumn::kOffsetRight); }
    double offsetUp() const { return real(settingsColumn::kOffsetUp); }
    double offsetDown() const { return real(settingsColumn::kOffsetDown); }
    qint64 checksPerPage() const { return integer(settingsColumn::kChecksPerPage); }
    double checkMargin() const { return real(settingsColumn::kCheckMargin); }

    // BlankBankStock is "1": checks print on blank stock, the whole face.
    bool blankBankStock() const;
    // nodisplaymicr is "Y": the MICR line shows.
    bool showMicrLine() const;

    // The bank's name and its three information lines, as the check shows
    // them: CR LF between (the entry window breaks its lines with LF).
    QString bankBlock(const QString& lineBreak = QStringLiteral("\r\n")) const;
    // The owner's three address lines, CR LF between.
    QString ownerAddress() const;

private:
    friend std::optional<AccountSettings> readAccountSettings(const QString& accountPath);

    QString text(const char* column) const;
    double real(const char* column) const;
    qint64 integer(const char* column) const;

    // The row as read, positioned on it; none without a row. Shared by
    // copies, never changed after the read.
    std::shared_ptr<SqliteDataset> row_;
};

// Which row of T100 is the account's settings row: the first, in the
// table's own order (the least rowid), whatever its ID holds. The reader
// reads it and every writer of the row (the check-number taker, the MICR
// switch, the check setup) addresses it by this condition, so no value
// stored in the row can send a write elsewhere. A file the program makes has
// one row, with ID 1.
inline constexpr char kSettingsRowCondition[] = "rowid=(select min(rowid) from T100)";

// The settings row of the account's T100; nothing when it has none. Raises
// DatabaseError when the file cannot be read.
std::optional<AccountSettings> readAccountSettings(const QString& accountPath);

// The same, but an account that has lost its settings row gets the row a
// new account starts with written again before it is read. Raises when the
// file cannot be read or written.
AccountSettings readOrRestoreAccountSettings(const QString& accountPath);

} // namespace penvora
