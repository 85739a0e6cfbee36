#include <gtest/gtest.h>

#include <QDir>

#include "platform/AppError.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/CraftedSource.h"
#include "support/AccountFixture.h"
#include "support/TempFolder.h"

using namespace penvora;
using namespace penvora::test;

namespace {


QStringList schemaOf(const QString& path)
{
    SqliteDataset dataset(path);
    dataset.open(QStringLiteral("select type||' '||name from sqlite_master order by name"), {});
    QStringList out;
    for (int r = 0; r < dataset.recordCount(); ++r)
        out << dataset.value(r, 0).toString();
    return out;
}

QStringList checksOf(const QString& path)
{
    SqliteDataset dataset(path);
    dataset.open(QStringLiteral("select quote(CheckID)||quote(CheckNo)||quote(Payee) from T104 order by rowid"), {});
    QStringList out;
    for (int r = 0; r < dataset.recordCount(); ++r)
        out << dataset.value(r, 0).toString();
    return out;
}

class UnsafeAccountFile : public ::testing::TestWithParam<UnsafeCraft> {
protected:
    UnsafeAccountFile()
    {
        a.addCheck(101, QStringLiteral("Rent"), 500);
        a.addCheck(102, QStringLiteral("Water"), 20);
        a.exec(QStringLiteral("insert into T111 (ID, Field1) values (1, 'Home')"));
    }
    // A sound account elsewhere, then made as the case says.
    QString crafted()
    {
        const QString path = elsewhere.file(QStringLiteral("Crafted.db"));
        copyAccountFile(a.session, a.path(), path, false);
        craftUnsafe(path, GetParam());
        return path;
    }
    AccountFixture a;
    TempFolder elsewhere;
};

} // namespace

// Every check of a file that is to become an account refuses it, naming the
// file and the fault; none of them reads a row.
TEST_P(UnsafeAccountFile, IsRefusedByEveryCheckWithTheFileAndTheFaultNamed)
{
    const QString path = crafted();
    const QString fault = QString::fromUtf8(GetParam().fault);

    const AccountFileState state = inspectAccountFile(path);
    EXPECT_EQ(state.kind, AccountFileState::Kind::NotAnAccount);
    EXPECT_TRUE(state.message.startsWith(QStringLiteral("The account file \"%1\" cannot be used as an account: ").arg(path)))
        << state.message.toStdString();
    EXPECT_TRUE(state.message.contains(fault)) << state.message.toStdString();
    EXPECT_THROW(checkAccountFile(path), AppError);
    EXPECT_EQ(copySourceProblem(path), state.message);

    // The copy itself judges its source the same way.
    SqliteConnection conn(a.path(), false);
    conn.exec(QStringLiteral("ATTACH DATABASE ?1 AS src"), {path});
    const QString problem = accountSchemaProblem(conn.handle(), "src", path);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("The file \"%1\" is not an account file: ").arg(path)))
        << problem.toStdString();
    EXPECT_TRUE(problem.contains(fault)) << problem.toStdString();
}

TEST_P(UnsafeAccountFile, IsNotCopiedAndNothingIsLeftBehind)
{
    const QString path = crafted();
    const QStringList folderBefore = folderEntries(a.folder.path());
    try {
        copyAccountFile(a.session, path, a.folder.file(QStringLiteral("Restored.db")), false);
        FAIL() << "copied";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().fault))) << e.message().toStdString();
    }
    EXPECT_EQ(folderEntries(a.folder.path()), folderBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsafeAccountFile, ::testing::ValuesIn(unsafeCrafts()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A column merely named like the row identity in a table that is not one of
// the account's is no fault, nor is an extra column of its own.
TEST(UnsafeAccountFile, OnlyTheAccountsTablesAreJudged)
{
    AccountFixture a;
    a.exec(QStringLiteral("create table Notes (rowid TEXT, oid TEXT, x GENERATED ALWAYS AS (1))"));
    a.exec(QStringLiteral("alter table T104 add column Rowidish TEXT"));
    EXPECT_EQ(inspectAccountFile(a.path()).kind, AccountFileState::Kind::Sound);
    EXPECT_EQ(copySourceProblem(a.path()), QString());
}

// Triggers and views of a copied file stay behind, and none of them runs:
// the copy holds the six tables and every row.
TEST(UntrustedCopy, LeavesTriggersAndViewsBehindAndRunsNone)
{
    AccountFixture a;
    a.addCheck(101, QStringLiteral("Rent"), 500);
    a.addCheck(102, QStringLiteral("Water"), 20);
    TempFolder elsewhere;
    const QString source = elsewhere.file(QStringLiteral("Trapped.db"));
    copyAccountFile(a.session, a.path(), source, false);
    {
        SqliteConnection conn(source, false);
        conn.exec(QStringLiteral("create trigger wipe after insert on T104 begin delete from T104; "
                                 "update T100 set CurrentCheckNo=1; end"));
        conn.exec(QStringLiteral("create view Everything as select * from T104"));
    }
    const QString target = elsewhere.file(QStringLiteral("Copy.db"));
    copyAccountFile(a.session, source, target, false);
    EXPECT_EQ(schemaOf(target), schemaOf(a.path()));
    EXPECT_EQ(checksOf(target), checksOf(a.path()));
}
