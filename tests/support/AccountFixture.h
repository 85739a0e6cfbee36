#pragma once

#include <QVariantList>

#include "store/AccountSession.h"
#include "support/TempFolder.h"

namespace penvora::test {

// A program folder with the supplied settings file and a fresh "Default"
// account, opened the way start-up opens it.
class AccountFixture {
public:
    AccountFixture();
    TempFolder folder;
    AccountSession session;
    QString path() const { return session.currentAccountPath(); }

    // One value of a query on the account file, as stored.
    QVariant scalar(const QString& sql) const;
    // All rows of a query, each as a list of stored values.
    QList<QVariantList> rows(const QString& sql) const;
    void exec(const QString& sql) const;
    // Makes the session's cached current check number `number`, as the
    // session itself reads it from the settings row; the row keeps its own.
    void cacheCurrentCheckNo(const QString& number);
    // Inserts a check and returns its serial.
    qint64 addCheck(qint64 checkNo, const QString& payee, double amount, const QString& checkDate = QStringLiteral("20140307"),
                    const QString& memo = {});
};

} // namespace penvora::test
