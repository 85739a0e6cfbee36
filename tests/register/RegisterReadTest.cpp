/*
 * Checks that reading the register in two steps (the ordered row identities first, then the rows)
 * gives exactly what the single ordered query `registerSql` gives. It compares every field, the
 * field layout, the position of `StoredAmount` and `readFileVersion` for each sort choice,
 * including ties and odd stored values. It also checks that a date filter matching nothing still
 * leaves an active, empty dataset with no file version.
 */
#include <gtest/gtest.h>

#include "platform/SqliteDataset.h"
#include "register/Register.h"
#include "support/AccountFixture.h"

using namespace penvora;

namespace {

// Copies every field of every record, row by row, so two datasets can be compared whole, order
// included.
QList<QVariantList> allRows(const SqliteDataset& rows)
{
    QList<QVariantList> out;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QVariantList values;
        for (int field = 0; field < rows.fieldDefs().size(); ++field)
            values << rows.value(row, field);
        out << values;
    }
    return out;
}

} // namespace

// The register reads its row identities ordered and then its rows: the same
// rows, fields and order (ties included) as the one ordered query gives.
TEST(RegisterRead, InTwoGivesWhatTheOrderedQueryGives)
{
    test::AccountFixture account;
    // Repeated payees, with numbers 1000 + check % 3 and amounts alternating 0 and 10, give ties
    // under every sort. Only the fifth check is dated 2013, so the 2014 filter leaves 5 rows.
    const char* const payees[] = {"Gas", "Rent", "Gas", "Al", "Rent", "Gas"};
    for (int check = 0; check < 6; ++check)
        account.addCheck(1000 + check % 3, QString::fromLatin1(payees[check]), 10.0 * (check % 2),
                         check == 4 ? QStringLiteral("20130101") : QStringLiteral("20140307"));
    // A text amount and a NULL serial are stored values that each sort must still place the same
    // way in both reads.
    account.exec(QStringLiteral("update T104 set Amount='.' where CheckID=2"));
    account.exec(QStringLiteral("update T104 set CheckID=NULL where CheckID=6"));

    // An empty name keeps the default order; a trailing "!" clicks the same title twice.
    for (const char* field : {"", "Payee", "CheckNo", "Amount", "CheckID", "checked", "Payee!"}) {
        SortState sort;
        if (*field) {
            const QString name = QString::fromLatin1(field).remove(QLatin1Char('!'));
            sort.sortBy(name);
            if (QByteArray(field).endsWith('!'))
                sort.sortBy(name);   // a second click: descending
        }
        const QVariantList from = {filterDateText(QDate(2014, 1, 1))};
        SqliteDataset once(account.path());
        once.open(registerSql(sort), from);
        SqliteDataset inTwo(account.path());
        inTwo.openInOrder(registerOrderSql(sort), registerRowsSql(), from);
        ASSERT_EQ(inTwo.recordCount(), 5) << field;
        EXPECT_EQ(allRows(inTwo), allRows(once)) << field;
        EXPECT_EQ(inTwo.fieldDefs().size(), once.fieldDefs().size());
        EXPECT_EQ(inTwo.fieldIndex(QStringLiteral("StoredAmount")), once.fieldIndex(QStringLiteral("StoredAmount")));
        EXPECT_EQ(inTwo.readFileVersion(), once.readFileVersion());
    }

    SqliteDataset none(account.path());
    none.openInOrder(registerOrderSql(SortState()), registerRowsSql(), {filterDateText(QDate(2015, 1, 1))});
    EXPECT_TRUE(none.active());
    EXPECT_EQ(none.recordCount(), 0);
    // With no rows read, no file version is reported, even though the dataset is active.
    EXPECT_EQ(none.readFileVersion(), std::nullopt);
}
