#include "entry/CheckEntry.h"

#include "check/Amount.h"

namespace penvora {

std::optional<StoredCheck> loadCheck(const QString& accountPath, qint64 rowId)
{
    const std::optional<StoredCheckRow> row = readCheckRow(accountPath, rowId);
    if (!row)
        return std::nullopt;
    StoredCheck check;
    check.rowId = rowId;
    check.checkNo = row->checkNo;
    check.payee = row->payee;
    check.memo = row->memo;
    check.note = row->note;
    // An amount no check can carry is shown as it stands, so the user sees
    // it and Save refuses it, rather than as 0.00 that Save would store.
    check.amount = readStoredAmount(row->amount).text.value_or(row->amount.toString());
    check.checkDate = row->checkDate;
    check.category = row->category;
    return check;
}

int categoryIndexFromStored(const QString& stored, int entryCount)
{
    if (stored.isEmpty())
        return 0;
    bool ok = false;
    const int position = stored.trimmed().toInt(&ok);
    return ok && position >= 0 && position < entryCount ? position : -1;
}

std::optional<CheckChanges> editChanges(const ShownCheck& loaded, const ShownCheck& shown)
{
    const std::optional<QString> amount = amountForSave(shown.amount);
    if (!amount)
        return std::nullopt;
    CheckChanges changes;
    if (shown.payee != loaded.payee)
        changes.payee = shown.payee;
    if (shown.checkDate != loaded.checkDate)
        changes.checkDate = shown.checkDate;
    // Compared as shown: a stored 10.555 shows as 10.55, and stays 10.555
    // unless the user changes what is shown.
    if (shown.amount != loaded.amount)
        changes.amount = amount;
    if (shown.memo != loaded.memo)
        changes.memo = shown.memo;
    if (shown.note != loaded.note)
        changes.note = shown.note;
    if (shown.categoryIndex != loaded.categoryIndex)
        changes.categoryIndex = shown.categoryIndex;
    return changes;
}

} // namespace penvora
