/*
 * Reads the account's settings row from T100 into a shared SqliteDataset and answers each column
 * only when it is asked for. A default object has no row and gives empty texts and zeros.
 * readAccountSettings picks the row by kSettingsRowCondition, moves the dataset onto it and hands
 * it to the object. readOrRestoreAccountSettings writes the default row when none is found, then
 * reads again.
 */
#include "store/AccountSettings.h"

#include <QStringList>

#include "platform/SqliteDataset.h"
#include "store/DefaultRows.h"

namespace penvora {

QVariant AccountSettings::id() const
{
    if (!row_)
        return {};
    const QVariant id = row_->fieldByName(QString::fromLatin1(settingsColumn::kId)).value();
    // Only a value whose variant type is a 64-bit integer passes; any other type gives a null
    // QVariant.
    return id.typeId() == QMetaType::LongLong ? id : QVariant();
}

QString AccountSettings::text(const char* column) const
{
    return row_ ? row_->fieldByName(QString::fromLatin1(column)).asString() : QString();
}

double AccountSettings::real(const char* column) const
{
    return row_ ? row_->fieldByName(QString::fromLatin1(column)).asFloat() : 0.0;
}

qint64 AccountSettings::integer(const char* column) const
{
    return row_ ? row_->fieldByName(QString::fromLatin1(column)).asInteger() : 0;
}

bool AccountSettings::blankBankStock() const
{
    return text(settingsColumn::kBlankBankStock) == QLatin1String("1");
}

bool AccountSettings::showMicrLine() const
{
    return text(settingsColumn::kNoDisplayMicr) == QLatin1String("Y");
}

QString AccountSettings::bankBlock(const QString& lineBreak) const
{
    return QStringList{bankName(), bankInfo1(), bankInfo2(), bankInfo3()}.join(lineBreak);
}

QString AccountSettings::ownerAddress() const
{
    return QStringList{personalInfo2(), personalInfo3(), personalInfo4()}.join(QStringLiteral("\r\n"));
}

std::optional<AccountSettings> readAccountSettings(const QString& accountPath)
{
    auto row = std::make_shared<SqliteDataset>(accountPath);
    row->setSql(QStringLiteral("select * from T100 where ") + QLatin1String(kSettingsRowCondition));
    row->open();
    if (row->isEmpty())
        return std::nullopt;
    // The accessors read through fieldByName, so the dataset must sit on this record before the
    // object gets it.
    row->first();
    AccountSettings settings;
    settings.row_ = std::move(row);
    return settings;
}

AccountSettings readOrRestoreAccountSettings(const QString& accountPath)
{
    if (std::optional<AccountSettings> settings = readAccountSettings(accountPath))
        return *settings;
    writeDefaultSettingsRow(accountPath);
    // If the row is still missing after the write, the rowless default comes back instead of an
    // error.
    return readAccountSettings(accountPath).value_or(AccountSettings());
}

} // namespace penvora
