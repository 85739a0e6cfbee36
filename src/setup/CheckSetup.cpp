/*
 * Reads, checks and writes the account's check-printing settings, kept in the T100 row that
 * readAccountSettings returns. loadCheckSetup copies that row into a StoredCheckSetup.
 * validateCheckSetup reports an entry's first problem together with the field it belongs to.
 * checkSetupUpdateSql and checkSetupInsertSql each turn an entry into one bound statement, and
 * saveCheckSetup picks one of them inside a write transaction and runs it. The sixteen text fields
 * are handled by index: kTextColumns, textFields and CheckSetupField list them in the same order,
 * so index i is the same field in all three.
 */
#include "setup/CheckSetup.h"

#include <sqlite3.h>

#include <QStringList>
#include <array>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/TextExcerpt.h"
#include "platform/TextFormats.h"
#include "platform/WriteTransaction.h"
#include "store/AccountSettings.h"
#include "store/SettingsColumns.h"

namespace penvora {

namespace {

// The columns of the sixteen texts, in CheckSetupField's order.
const char* const kTextColumns[16] = {
    settingsColumn::kBankName,      settingsColumn::kBankInfo1,      settingsColumn::kBankInfo2,
    settingsColumn::kBankInfo3,     settingsColumn::kTransitCode,    settingsColumn::kBankRouteNo,
    settingsColumn::kBankAccountNo, settingsColumn::kCurrentCheckNo, settingsColumn::kCheckNoPrefix,
    settingsColumn::kCheckNoSuffix, settingsColumn::kSignature,      settingsColumn::kLogo,
    settingsColumn::kCompany1,      settingsColumn::kCompany2,       settingsColumn::kCompany3,
    settingsColumn::kCompany4};

// The sixteen texts in column order; CheckSetupField numbers them the same way.
template <typename Texts>
auto textFields(Texts& texts)
{
    // Pointers into the struct, const or not as the argument is, so one loop can reach each field.
    // Their order must stay that of kTextColumns and CheckSetupField.
    return std::array{&texts.bankName,          &texts.bankInfo1,         &texts.bankInfo2,
                      &texts.bankInfo3,         &texts.transitCode,       &texts.routingNumber,
                      &texts.accountNumber,     &texts.currentCheckNumber, &texts.checkNumberPrefix,
                      &texts.checkNumberSuffix, &texts.signaturePath,     &texts.logoPath,
                      &texts.personalInfo1,     &texts.personalInfo2,     &texts.personalInfo3,
                      &texts.personalInfo4};
}

bool isBlank(const QString& text)
{
    // A field of spaces counts as blank, because the text is trimmed first.
    return text.trimmed().isEmpty();
}

// Digits with at most one point, at least one digit: what an offset field
// shows, and what the FLOAT column stores as a number.
bool isDecimalText(const QString& text)
{
    // Only ASCII digits and points pass: no sign, blank or exponent. "0.25" and "3." pass. "."
    // fails for lack of a digit, "1.2.3" for its two points, and "" for lack of a digit.
    int points = 0, digits = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

} // namespace

StoredCheckSetup loadCheckSetup(const QString& accountPath)
{
    StoredCheckSetup stored;
    const std::optional<AccountSettings> settings = readAccountSettings(accountPath);
    // With no settings row, a default StoredCheckSetup comes back.
    if (!settings)
        return stored;
    // The texts as stored, so that what the user leaves alone is written
    // back as it was; the numbers as the spin fields take them.
    CheckSetupTexts& texts = stored.texts;
    texts.bankName = settings->bankName();
    texts.bankInfo1 = settings->bankInfo1();
    texts.bankInfo2 = settings->bankInfo2();
    texts.bankInfo3 = settings->bankInfo3();
    texts.transitCode = settings->transitCode();
    texts.routingNumber = settings->routingNumber();
    texts.accountNumber = settings->accountNumber();
    texts.currentCheckNumber = settings->currentCheckNo();
    texts.checkNumberPrefix = settings->checkNumberPrefix();
    texts.checkNumberSuffix = settings->checkNumberSuffix();
    texts.signaturePath = settings->signature();
    texts.logoPath = settings->logo();
    texts.personalInfo1 = settings->personalInfo1();
    texts.personalInfo2 = settings->personalInfo2();
    texts.personalInfo3 = settings->personalInfo3();
    texts.personalInfo4 = settings->personalInfo4();
    stored.offsetLeft = settings->offsetLeft();
    stored.offsetRight = settings->offsetRight();
    stored.offsetUp = settings->offsetUp();
    stored.offsetDown = settings->offsetDown();
    stored.checksPerPage = settings->checksPerPage();
    stored.checkMargin = settings->checkMargin();
    stored.blankBankStock = settings->blankBankStock();
    return stored;
}

bool isCheckNumberText(const QString& text)
{
    // An empty text, or one longer than kMaxCheckNumberDigits, fails. Otherwise every character
    // must be an ASCII digit, so "0012" passes while "12 " and "-3" do not.
    if (text.isEmpty() || text.size() > kMaxCheckNumberDigits)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The names used in messages; validateCheckSetup quotes them for unstorable characters and for bad
// offsets.
QString checkSetupCaption(CheckSetupField field)
{
    switch (field) {
    case CheckSetupField::BankName: return QStringLiteral("Bank Name");
    case CheckSetupField::BankInfo1: return QStringLiteral("Information");
    case CheckSetupField::BankInfo2: return QStringLiteral("Information line 2");
    case CheckSetupField::BankInfo3: return QStringLiteral("Information line 3");
    case CheckSetupField::TransitCode: return QStringLiteral("Transit Code");
    case CheckSetupField::RoutingNumber: return QStringLiteral("Routing Number");
    case CheckSetupField::AccountNumber: return QStringLiteral("Bank Account");
    case CheckSetupField::CurrentCheckNumber: return QStringLiteral("Current Check No");
    case CheckSetupField::CheckNumberPrefix: return QStringLiteral("Check number prefix");
    case CheckSetupField::CheckNumberSuffix: return QStringLiteral("Check number suffix");
    case CheckSetupField::SignaturePath: return QStringLiteral("Signature Image Path");
    case CheckSetupField::LogoPath: return QStringLiteral("Logo Image Path");
    case CheckSetupField::PersonalInfo1: return QStringLiteral("Personal Information line 1");
    case CheckSetupField::PersonalInfo2: return QStringLiteral("Personal Information line 2");
    case CheckSetupField::PersonalInfo3: return QStringLiteral("Personal Information line 3");
    case CheckSetupField::PersonalInfo4: return QStringLiteral("Personal Information line 4");
    case CheckSetupField::OffsetLeft: return QStringLiteral("Offset Left");
    case CheckSetupField::OffsetRight: return QStringLiteral("Offset Right");
    case CheckSetupField::OffsetUp: return QStringLiteral("Offset Up");
    case CheckSetupField::OffsetDown: return QStringLiteral("Offset Down");
    }
    // Reached only for a value outside the enum's named fields.
    return {};
}

std::optional<CheckSetupProblem> validateCheckSetup(const CheckSetupEntry& entry)
{
    const CheckSetupTexts& texts = entry.texts;
    // The checks run in a fixed order and only the first problem is returned, so the caller gets
    // one message and one field.
    if (isBlank(texts.bankName))
        return CheckSetupProblem{CheckSetupField::BankName, QStringLiteral("Bank name is required!")};
    if (isBlank(texts.bankInfo1))
        return CheckSetupProblem{CheckSetupField::BankInfo1, QStringLiteral("Bank information is required!")};
    if (isBlank(texts.routingNumber))
        return CheckSetupProblem{CheckSetupField::RoutingNumber, QStringLiteral("Routing number is required!")};
    if (isBlank(texts.accountNumber))
        return CheckSetupProblem{CheckSetupField::AccountNumber, QStringLiteral("Bank account is required!")};
    // The check number is tested twice: first for blank, with its own message, then for digits
    // only.
    if (isBlank(texts.currentCheckNumber))
        return CheckSetupProblem{CheckSetupField::CurrentCheckNumber, QStringLiteral("Cuurent check no is required!")};
    // The next check takes this number: a typo here must not turn into
    // check number 0.
    if (!isCheckNumberText(texts.currentCheckNumber))
        return CheckSetupProblem{CheckSetupField::CurrentCheckNumber,
                                 QStringLiteral("The current check no must be a whole number of 1 to %1 digits "
                                                "(digits only, no blanks, signs or points).")
                                     .arg(kMaxCheckNumberDigits)};
    // The prefix is stored as a number: anything else would vanish from the
    // MICR line and from the field at the next Update.
    if (!texts.checkNumberPrefix.isEmpty() && !isCheckNumberText(texts.checkNumberPrefix))
        return CheckSetupProblem{CheckSetupField::CheckNumberPrefix,
                                 QStringLiteral("The check number prefix \"%1\" cannot be stored: it must be empty "
                                                "or a whole number of 1 to %2 digits (digits only, no blanks, signs, "
                                                "points or letters).")
                                     .arg(textExcerpt(texts.checkNumberPrefix), QString::number(kMaxCheckNumberDigits))};
    if (isBlank(texts.personalInfo1))
        return CheckSetupProblem{CheckSetupField::PersonalInfo1, QStringLiteral("Personal information is required!")};

    // Every text, required or not, is checked with unstorableCharacter. The loop index doubles as
    // the CheckSetupField value, which holds because textFields keeps that order.
    const auto fields = textFields(texts);
    for (int i = 0; i < 16; ++i) {
        // The text unstorableCharacter returns is quoted in the message as given.
        if (const std::optional<QString> unstorable = unstorableCharacter(*fields[size_t(i)])) {
            const auto field = CheckSetupField(i);
            return CheckSetupProblem{field, QStringLiteral("The field \"%1\" holds %2, which cannot be stored. "
                                                           "Remove it and press Update again.")
                                                .arg(checkSetupCaption(field), *unstorable)};
        }
    }

    // The offset columns hold numbers: anything else would be stored as text.
    const std::pair<CheckSetupField, const QString*> offsets[] = {{CheckSetupField::OffsetLeft, &entry.offsetLeft},
                                                                  {CheckSetupField::OffsetRight, &entry.offsetRight},
                                                                  {CheckSetupField::OffsetUp, &entry.offsetUp},
                                                                  {CheckSetupField::OffsetDown, &entry.offsetDown}};
    // The offsets are checked in the order left, right, up, down. An empty offset fails too,
    // because it has no digit.
    for (const auto& [field, text] : offsets) {
        if (!isDecimalText(*text))
            return CheckSetupProblem{field, QStringLiteral("The field \"%1\" holds \"%2\", which is not a number "
                                                           "of inches such as 0.25.")
                                                .arg(checkSetupCaption(field), textExcerpt(*text))};
    }
    // No problem was found.
    return std::nullopt;
}

namespace {

// The margin as it is stored: as a REAL reads as text (floatText), a
// negative zero written as 0.
QString marginText(double margin)
{
    // -0.0 == 0 is true, so a negative zero is written as 0.0.
    return floatText(margin == 0 ? 0.0 : margin);
}

} // namespace

BoundStatement checkSetupUpdateSql(const CheckSetupEntry& entry)
{
    using namespace settingsColumn;
    // Offset columns and offset texts are paired by index.
    const char* const offsetColumns[4] = {kOffsetLeft, kOffsetRight, kOffsetUp, kOffsetDown};
    const QString* offsets[4] = {&entry.offsetLeft, &entry.offsetRight, &entry.offsetUp, &entry.offsetDown};
    // Points into the entry's texts in kTextColumns order.
    const auto texts = textFields(entry.texts);

    QStringList assignments;
    QVariantList values;
    // Each bound value gets a numbered mark, ?1 upward, taken from the list's size just after the
    // value is added. Marks and values therefore stay paired whatever is skipped.
    auto assign = [&](const char* column, const QVariant& value) {
        values << value;
        assignments << QString::fromLatin1(column) + QStringLiteral("=?") + QString::number(values.size());
    };
    // With the check number left alone, the texts bind ?1 to ?15 and the offsets ?16 to ?19,
    // followed by ?20 for blank stock, ?21 for "Top", ?22 for checks per page and ?23 for the
    // margin. An edited number binds one more text, so every mark after it is one higher.
    for (int i = 0; i < 16; ++i) {
        // Another copy of the program may have taken numbers since the
        // window opened: a number the user left alone is not written back.
        if (i == int(CheckSetupField::CurrentCheckNumber) && !entry.checkNumberEdited)
            assignments << QStringLiteral("%1=%1").arg(QLatin1String(kCurrentCheckNo));
        else
            assign(kTextColumns[i], *texts[size_t(i)]);
    }
    for (int i = 0; i < 4; ++i)
        assign(offsetColumns[i], *offsets[i]);
    // Blank stock is stored as the text "1" or "0"; checks per page as the integer 4 or 3.
    assign(kBlankBankStock, entry.blankBankStock ? QStringLiteral("1") : QStringLiteral("0"));
    assign(kExField1, QStringLiteral("Top"));
    assign(kChecksPerPage, qint64(entry.fourPerPage ? 4 : 3));
    // As the bare number it was: the FLOAT column reads the text the same way.
    assign(kCheckMargin, marginText(entry.checkMargin));
    // Only the row matching kSettingsRowCondition is updated; saveCheckSetup checks that some row
    // changed.
    return {QStringLiteral("update T100 set ") + assignments.join(QLatin1Char(',')) + QStringLiteral(" where ")
                + QLatin1String(kSettingsRowCondition),
            values};
}

BoundStatement checkSetupInsertSql(const CheckSetupEntry& entry)
{
    using namespace settingsColumn;
    const CheckSetupTexts& texts = entry.texts;
    // The insert sets the ID to 1 and gives a fixed 8.5 by 3.5 check size as texts. Its 23 cells
    // bind ?1 to ?23 in this order.
    const std::pair<const char*, QVariant> cells[] = {
        {kId, qint64(1)},
        {kBankName, texts.bankName},
        {kBankInfo1, texts.bankInfo1},
        {kBankInfo2, texts.bankInfo2},
        {kBankInfo3, texts.bankInfo3},
        {kTransitCode, texts.transitCode},
        {kBankRouteNo, texts.routingNumber},
        {kBankAccountNo, texts.accountNumber},
        {kCurrentCheckNo, texts.currentCheckNumber},
        {kCheckNoPrefix, texts.checkNumberPrefix},
        {kCheckNoSuffix, texts.checkNumberSuffix},
        {kSignature, texts.signaturePath},
        {kLogo, texts.logoPath},
        {kChecksPerPage, qint64(entry.fourPerPage ? 4 : 3)},
        {kCheckMargin, marginText(entry.checkMargin)},
        {kCompany1, texts.personalInfo1},
        {kCompany2, texts.personalInfo2},
        {kCompany3, texts.personalInfo3},
        {kCompany4, texts.personalInfo4},
        {kCheckWidth, QStringLiteral("8.5")},
        {kCheckHeight, QStringLiteral("3.5")},
        {kExField1, QStringLiteral("Top")},
        {kBlankBankStock, entry.blankBankStock ? QStringLiteral("1") : QStringLiteral("0")}};
    QStringList columns, marks;
    QVariantList values;
    // Column, value and mark are added together, so the nth column always gets ?n.
    for (const auto& [column, value] : cells) {
        columns << QString::fromLatin1(column);
        values << value;
        marks << QStringLiteral("?") + QString::number(values.size());
    }
    return {QStringLiteral("insert into T100 (") + columns.join(QLatin1Char(',')) + QStringLiteral(") values(")
                + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
            values};
}

BoundStatement saveCheckSetup(const QString& accountPath, const CheckSetupEntry& entry)
{
    SqliteConnection connection(accountPath, false);
    // The row is read and written in one write transaction: the check
    // number it keeps is the one stored at the moment of writing.
    WriteTransaction transaction(connection);
    // Read while the transaction holds the write lock, so that no other
    // writer changes the row in between. The update reaches the row the
    // program reads as the settings, whatever its ID holds.
    const std::optional<AccountSettings> row = readAccountSettings(accountPath);
    // An existing row is updated, which keeps an unedited check number as stored; without a row, a
    // new one is inserted.
    const BoundStatement statement = row ? checkSetupUpdateSql(entry) : checkSetupInsertSql(entry);
    connection.exec(statement.sql, statement.values);
    // Zero changed rows means the statement reached no row. The throw leaves before commit is
    // reached.
    if (sqlite3_changes(connection.handle()) == 0)
        throw AppError(QStringLiteral("The account's settings row could not be found, so nothing was saved."));
    transaction.commit();
    // The statement that was run goes back to the caller.
    return statement;
}

} // namespace penvora
