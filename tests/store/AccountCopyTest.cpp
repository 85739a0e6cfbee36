#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AppError.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/AccountRestore.h"
#include "store/CraftedSource.h"
#include "store/AccountSession.h"
#include "store/DefaultRows.h"
#include "support/AccountFixture.h"
#include "support/FailingVfs.h"
#include "support/TempFolder.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// Every row of every table as stored: name, type and value of each column,
// the columns in name order.
QStringList dump(const QString& path)
{
    QStringList out;
    for (const char* t : kAccountTables) {
        const QString table = QString::fromLatin1(t);
        SqliteDataset cols(path);
        cols.open(QStringLiteral("select name from pragma_table_info('%1') order by name").arg(table), {});
        QStringList parts;
        for (int r = 0; r < cols.recordCount(); ++r) {
            const QString name = cols.value(r, 0).toString();
            parts << QStringLiteral("quote(%1)||'='||typeof(%2)||':'||quote(%2)")
                         .arg(QStringLiteral("'") + QString(name).replace(QLatin1Char('\''), QStringLiteral("''"))
                                  + QStringLiteral("'"),
                              sqlName(name));
        }
        SqliteDataset rows(path);
        rows.open(QStringLiteral("select %1 from %2 order by rowid").arg(parts.join(QStringLiteral("||' | '||")), table),
                  {});
        for (int r = 0; r < rows.recordCount(); ++r)
            out << table + QStringLiteral(": ") + rows.value(r, 0).toString();
    }
    return out;
}



// The columns of a table, each as its name, a blank and its declared type.
QStringList columnsOf(const QString& path, const QString& table)
{
    SqliteDataset columns(path);
    columns.open(QStringLiteral("select name || ' ' || type from pragma_table_info(?1)"), {table});
    QStringList out;
    for (int r = 0; r < columns.recordCount(); ++r)
        out << columns.value(r, 0).toString();
    return out;
}

// An account holding what a copy could lose: long texts, quotes, text in
// number columns, NULLs, huge and tiny numbers, and rows in every table.
struct OddAccount : AccountFixture {
    OddAccount()
    {
        addCheck(101, QString(5000, QLatin1Char('P')), 12.5);
        addCheck(102, QStringLiteral("O'Neil \"Jr\"\n2nd line"), 0.1);
        exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, Amount, CheckDate, Memo) values "
                            "('x7', 'abc', NULL, 'not a number', '2014-03-07', x'00ff')"));
        exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Amount) values (9223372036854775807, -1, 1e300)"));
        exec(QStringLiteral("update T100 set CheckNoPrefix='AB', BankName=NULL, CheckMargin='wide'"));
        exec(QStringLiteral("insert into T111 (ID, Field1) values (1, 'Rent'), (2, 'Food')"));
        exec(QStringLiteral("insert into T112 (ID, Field1, Field5) values (1, 'kept', 'also kept')"));
        exec(QStringLiteral("insert into Stub (Id, StubContent, ERNumber1) values (1, 'stub', 'seven')"));
        exec(QStringLiteral("update T200 set FldText='" ) + QString(3000, QLatin1Char('t')) + QStringLiteral("' where ID=23"));
    }
};

} // namespace

TEST(CopyAccountFile, LeavesEveryRowOfEveryTableIdentical)
{
    OddAccount a;
    const QString target = a.folder.file(QStringLiteral("Backup.db"));
    copyAccountFile(a.session, a.path(), target, false);
    const QStringList source = dump(a.path());
    ASSERT_GT(source.size(), 35);
    EXPECT_EQ(dump(target), source);
    EXPECT_EQ(inspectAccountFile(target).kind, AccountFileState::Kind::Sound);
}

TEST(CopyAccountFile, ReplacesAnExistingFileWithExactlyTheSourceRows)
{
    OddAccount a;
    AccountFixture other;   // an account with rows of its own
    other.addCheck(555, QStringLiteral("Other"), 5);
    const QString target = other.path();
    copyAccountFile(a.session, a.path(), target, true);
    EXPECT_EQ(dump(target), dump(a.path()));
}

// A file left with the journal of a write cut short: the journal belongs to
// the old content and must not be played into the copy that replaces it.
TEST(CopyAccountFile, ReplacingAFileLeavesNoJournalOfTheOldOne)
{
    OddAccount a;
    AccountFixture old;
    const QString journal = old.path() + QStringLiteral("-journal");
    const QString kept = old.folder.file(QStringLiteral("kept-journal"));
    {
        SqliteConnection conn(old.path(), false);
        // A cache this small spills to the file before the commit, so the
        // journal is written whole, as a crash would find it.
        conn.exec(QStringLiteral("PRAGMA cache_size = 2"));
        conn.exec(QStringLiteral("BEGIN"));
        conn.exec(QStringLiteral("UPDATE T200 SET FldText = printf('%.*c', 3000, 'z')"));
        ASSERT_TRUE(QFile::copy(journal, kept));
        conn.exec(QStringLiteral("ROLLBACK"));
    }
    ASSERT_TRUE(QFile::rename(kept, journal));
    ASSERT_GT(QFileInfo(journal).size(), 4096);

    copyAccountFile(a.session, a.path(), old.path(), true);

    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(dump(old.path()), dump(a.path()));
}

TEST(CopyAccountFile, WithoutReplaceAnExistingFileIsRefusedAndKept)
{
    OddAccount a;
    const QString target = a.folder.write(QStringLiteral("Mine.db"), "keep me");
    try {
        copyAccountFile(a.session, a.path(), target, false);
        FAIL() << "copied over an existing file";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(target)) << e.message().toStdString();
    }
    EXPECT_EQ(fileBytes(target), QByteArray("keep me"));
}

namespace {

// Every value of every table as its bytes lie in the file (hex() of a text
// gives it in the file's own encoding), the columns in name order.
QStringList storedBytes(const QString& path)
{
    QStringList out;
    for (const char* t : kAccountTables) {
        const QString table = QString::fromLatin1(t);
        SqliteDataset cols(path);
        cols.open(QStringLiteral("select name from pragma_table_info('%1') order by name").arg(table), {});
        QStringList parts;
        for (int r = 0; r < cols.recordCount(); ++r)
            parts << QStringLiteral("typeof(%1)||':'||hex(%1)").arg(sqlName(cols.value(r, 0).toString()));
        SqliteDataset rows(path);
        rows.open(QStringLiteral("select %1 from %2 order by rowid").arg(parts.join(QStringLiteral("||' '||")), table),
                  {});
        for (int r = 0; r < rows.recordCount(); ++r)
            out << table + QStringLiteral(": ") + rows.value(r, 0).toString();
    }
    return out;
}

class CopyInEncoding : public ::testing::TestWithParam<const char*> {};

} // namespace

// A restore of an account file in any text encoding, and a backup of it once
// it is the current account: the copy keeps the encoding, and every value
// its very bytes (a text that is no valid text in it among them).
TEST_P(CopyInEncoding, KeepsTheEncodingAndEveryValueByteForByte)
{
    const QString encoding = QString::fromLatin1(GetParam());
    AccountFixture a;
    TempFolder usb;
    const QString source = usb.file(QStringLiteral("Wide.db"));
    makeAccountInEncoding(source, GetParam());
    {
        SqliteConnection conn(source, false);
        conn.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1) values "
                                 "(1, 101, 'Caf\u00e9 \u00abM\u00fcller\u00bb \u4e2d\u6587 \U0001F642', '20140307', 12.5, "
                                 "'O''Neil', NULL), "
                                 "('x7', 'abc', CAST(x'3dd8' AS TEXT), '2014-03-07', 'not a number', x'00ff', ''), "
                                 "(3, 9223372036854775807, ' blanks ', '20140308', 1e300, 'line1\nline2', 'x')"));
        conn.exec(QStringLiteral("update T100 set BankName='B\u00e4nk', CheckMargin='wide', CheckNoPrefix=NULL"));
        conn.exec(QStringLiteral("insert into T111 (ID, Field1) values (1, 'Miete'), (2, '\u00dcbrig')"));
    }
    ASSERT_EQ(textEncodingOf(source), encoding);
    const QStringList before = storedBytes(source);
    ASSERT_GT(before.size(), 35);

    // As the restore window does.
    ASSERT_EQ(restoreProblem(a.session, source).toStdString(), "");
    const QString restored = restoredAccountPath(a.session, source);
    copyAccountFile(a.session, source, restored, false);
    EXPECT_EQ(textEncodingOf(restored), encoding);
    EXPECT_EQ(storedBytes(restored), before);
    EXPECT_EQ(storedBytes(source), before);
    EXPECT_EQ(inspectAccountFile(restored).kind, AccountFileState::Kind::Sound);

    // Backed up from the program folder once it is the current account.
    switchAccount(a.session, QStringLiteral("Wide"));
    const QString backup = usb.file(QStringLiteral("PenvoraDB_bk2014-03-20.db"));
    copyAccountFile(a.session, a.path(), backup, false);
    EXPECT_EQ(textEncodingOf(backup), encoding);
    EXPECT_EQ(storedBytes(backup), before);
}

INSTANTIATE_TEST_SUITE_P(Encodings, CopyInEncoding, ::testing::Values("UTF-16le", "UTF-16be", "UTF-8"),
                         [](const auto& testCase) {
                             QString name = QString::fromLatin1(testCase.param);
                             return name.remove(QLatin1Char('-')).toStdString();
                         });

// Columns a user added with an SQL tool go with the copy, each under its own
// name with its declared type and its values; the account's own columns
// keep the CREATE text the program gives them.
TEST(CopyAccountFile, CarriesTheColumnsAUserAddedWithTheirTypesAndValues)
{
    OddAccount a;
    const QString oddName = QStringLiteral("\"Odd \"\"name\"\", with ; -- and a comment\"");
    for (const QString& statement :
         {QStringLiteral("ALTER TABLE T104 ADD COLUMN Extra TEXT"),
          QStringLiteral("UPDATE T104 SET Extra = 'note ' || CheckNo"),
          QStringLiteral("ALTER TABLE T100 ADD COLUMN %1 VARCHAR(30)").arg(oddName),
          QStringLiteral("UPDATE T100 SET %1 = 12").arg(oddName),
          QStringLiteral("ALTER TABLE T111 ADD COLUMN Rate NUMERIC(10, 2)"),
          QStringLiteral("UPDATE T111 SET Rate = ID * 1.5"),
          QStringLiteral("ALTER TABLE T200 ADD COLUMN Weight \"FLOATING POINT\""),
          QStringLiteral("UPDATE T200 SET Weight = '7'"),
          QStringLiteral("ALTER TABLE Stub ADD COLUMN Untyped"),
          QStringLiteral("UPDATE Stub SET Untyped = x'0102'")})
        a.exec(statement);
    const QString target = a.folder.file(QStringLiteral("Backup.db"));

    copyAccountFile(a.session, a.path(), target, false);

    for (const char* table : kAccountTables)
        EXPECT_EQ(columnsOf(target, QString::fromLatin1(table)), columnsOf(a.path(), QString::fromLatin1(table)))
            << table;
    EXPECT_EQ(dump(target), dump(a.path()));
    EXPECT_EQ(inspectAccountFile(target).kind, AccountFileState::Kind::Sound);
    // The type keeps its affinity: a text that reads as a number is stored
    // as one in the copy as in the source.
    SqliteConnection(target, false).exec(QStringLiteral("UPDATE T200 SET Weight = '8' WHERE ID = 1"));
    SqliteDataset weight(target);
    weight.open(QStringLiteral("select typeof(Weight) from T200 where ID = 1"), {});
    EXPECT_EQ(weight.value(0, 0).toString(), QStringLiteral("integer"));

    SqliteDataset schema(target);
    schema.open(QStringLiteral("select name, sql from sqlite_master where type = 'table'"), {});
    ASSERT_EQ(schema.recordCount(), 6);
    const QMap<QString, QString> added{{QStringLiteral("T100"), oddName + QStringLiteral(" \"VARCHAR(30)\"")},
                                       {QStringLiteral("T104"), QStringLiteral("Extra \"TEXT\"")},
                                       {QStringLiteral("T111"), QStringLiteral("Rate \"NUMERIC(10, 2)\"")},
                                       {QStringLiteral("T200"), QStringLiteral("Weight \"FLOATING POINT\"")},
                                       {QStringLiteral("Stub"), QStringLiteral("Untyped")}};
    for (int r = 0; r < schema.recordCount(); ++r) {
        const QString table = schema.value(r, 0).toString();
        QString own = createTableStatement(table);
        own.chop(2);   // ");"
        const QString expected =
            added.contains(table) ? own + QStringLiteral(", ") + added[table] + QStringLiteral(")") : own + QStringLiteral(")");
        EXPECT_EQ(schema.value(r, 1).toString().toStdString(), expected.toStdString());
    }
}

// A disk that fills at any write of the copy: the old target is left byte
// for byte, and no temporary file stays.
TEST(CopyAccountFile, ACopyThatFailsMidwayLeavesTheOldTargetIntact)
{
    OddAccount a;
    AccountFixture old;
    old.addCheck(555, QStringLiteral("Old"), 5);
    const QByteArray before = fileBytes(old.path());
    const QStringList folderBefore = folderEntries(old.folder.path());

    int total = 0;
    {
        TempFolder scratch;
        FailingVfs count;
        copyAccountFile(a.session, a.path(), scratch.file(QStringLiteral("x.db")), false);
        total = count.writes();
    }
    ASSERT_GT(total, 3);
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE(testing::Message() << "write " << n << " of " << total);
        FailingVfs full(FailingVfs::Fault::DiskFull, n);
        EXPECT_THROW(copyAccountFile(a.session, a.path(), old.path(), true), AppError);
        EXPECT_EQ(fileBytes(old.path()), before);
        EXPECT_EQ(folderEntries(old.folder.path()), folderBefore);
    }
}

namespace {

struct SyncCall {
    bool folder;        // a folder was synced, not a file
    bool targetThere;   // the target's name was taken by then
};

struct SyncState {
    QString target;
    int failingCall = 0;
    int error = 0;
    QList<SyncCall> calls;
};
SyncState syncState;

// Stands in for fsync(2) while alive: the chosen call fails with the chosen
// errno, and every call is noted.
class FailingSync {
public:
    FailingSync(QString target, int failingCall, int error)
    {
        syncState = SyncState{std::move(target), failingCall, error, {}};
        StagedFile::setSyncForTesting(&sync);
    }
    ~FailingSync() { StagedFile::setSyncForTesting(nullptr); }
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;

    const QList<SyncCall>& calls() const { return syncState.calls; }

private:
    static int sync(int fd)
    {
        struct stat file {};
        ::fstat(fd, &file);
        syncState.calls.append({S_ISDIR(file.st_mode), QFileInfo::exists(syncState.target)});
        if (syncState.calls.size() == syncState.failingCall) {
            errno = syncState.error;
            return -1;
        }
        return ::fsync(fd);
    }
};

struct SyncCase {
    const char* name;
    int failingCall;   // 1: the staged file, 2: its folder after the rename
    int error;
    bool replace;
    const char* message;   // after the target; empty: the copy is done
    bool copyInPlace;      // the target holds the copy afterwards
};

class CopyWithFailingSync : public ::testing::TestWithParam<SyncCase> {};

} // namespace

// The copy is synced to the disk before it takes the target's name, and the
// folder after. A sync that fails fails the copy with its cause; before the
// rename nothing is left behind and a replaced target stays as it was.
TEST_P(CopyWithFailingSync, FailsTheCopyWithItsCause)
{
    const SyncCase& c = GetParam();
    OddAccount a;
    AccountFixture old;
    old.addCheck(555, QStringLiteral("Old"), 5);
    const QString target = c.replace ? old.path() : old.folder.file(QStringLiteral("Backup.db"));
    const QByteArray before = fileBytes(target);
    const QStringList folderBefore = folderEntries(old.folder.path());

    const FailingSync sync(target, c.failingCall, c.error);
    QString message;
    try {
        copyAccountFile(a.session, a.path(), target, c.replace);
    } catch (const AppError& e) {
        message = e.message();
    }
    ASSERT_EQ(sync.calls().size(), std::min(c.failingCall, 2));
    EXPECT_FALSE(sync.calls()[0].folder);
    EXPECT_EQ(sync.calls()[0].targetThere, c.replace);   // before the rename
    if (sync.calls().size() > 1) {
        EXPECT_TRUE(sync.calls()[1].folder);
        EXPECT_TRUE(sync.calls()[1].targetThere);
    }

    const QString expected =
        QString::fromLatin1(c.message).isEmpty()
            ? QString()
            : QStringLiteral("Unable to copy \"%1\" to \"%2\": ").arg(a.path(), target)
                  + QString::fromLatin1(c.message).arg(target, systemErrorText(c.error));
    EXPECT_EQ(message.toStdString(), expected.toStdString());
    if (c.copyInPlace) {
        EXPECT_EQ(dump(target), dump(a.path()));
    } else {
        EXPECT_EQ(fileBytes(target), before);
        EXPECT_EQ(folderEntries(old.folder.path()), folderBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Syncs, CopyWithFailingSync,
    ::testing::Values(
        SyncCase{"StagedFileNew", 1, EIO, false, "Unable to write the file \"%1\" to the disk: %2", false},
        SyncCase{"StagedFileReplacing", 1, EIO, true, "Unable to write the file \"%1\" to the disk: %2", false},
        SyncCase{"FolderNew", 2, EIO, false,
                 "The file \"%1\" was put in place, but it may not have reached the disk: %2", true},
        SyncCase{"FolderReplacing", 2, ENOSPC, true,
                 "The file \"%1\" was put in place, but it may not have reached the disk: %2", true},
        // A file system that syncs no folders.
        SyncCase{"FolderNotSynced", 2, EINVAL, false, "", true},
        SyncCase{"None", 3, 0, true, "", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CopyAccountFile, ASourceThatIsNoAccountLeavesNothingBehind)
{
    AccountFixture a;
    const QString source = a.folder.write(QStringLiteral("notes.txt"), "just text");
    const QString target = a.folder.file(QStringLiteral("Restored.db"));
    const QStringList before = folderEntries(a.folder.path());
    EXPECT_THROW(copyAccountFile(a.session, source, target, false), AppError);
    EXPECT_EQ(folderEntries(a.folder.path()), before);
}

// --- a source whose names carry SQL --------------------------------------------

namespace {

// The CREATE statement of every table of a file, as stored.
QStringList schemaOf(const QString& path)
{
    SqliteDataset dataset(path);
    dataset.open(QStringLiteral("select sql from sqlite_master order by name"), {});
    QStringList out;
    for (int r = 0; r < dataset.recordCount(); ++r)
        out << dataset.value(r, 0).toString();
    return out;
}

struct CraftedCase {
    const char* name;
    const char* statement;   // run against the current account, were it pasted
};

class CraftedSource : public ::testing::TestWithParam<CraftedCase> {
protected:
    CraftedSource()
    {
        a.addCheck(101, QStringLiteral("Rent"), 500);
        a.addCheck(102, QStringLiteral("O'Neil"), 0.1);
        a.exec(QStringLiteral("insert into T111 (ID, Field1) values (1, 'Home')"));
        a.exec(QStringLiteral("insert into Stub (Id, StubContent, ERNumber1) values (1, 'stub', 7)"));
    }
    // A backup of the account elsewhere, its Stub given a column named so as
    // to run `statement` on the current account.
    QString crafted(const char* statement, bool keepId = true)
    {
        const QString path = elsewhere.file(QStringLiteral("Crafted.db"));
        copyAccountFile(a.session, a.path(), path, false);
        craftStubColumn(path, injectingColumn(a.path(), QString::fromLatin1(statement)), keepId);
        return path;
    }
    AccountFixture a;
    TempFolder elsewhere;
};

} // namespace

// The crafted column is copied as a column of its own, under its very name:
// nothing in the file runs, the current account stays as it was, and the
// copy holds every row and column of the source.
TEST_P(CraftedSource, RunsNothingAndCopiesEveryColumnUnderItsOwnName)
{
    const QStringList current = dump(a.path());
    const QStringList currentSchema = schemaOf(a.path());
    const QString source = crafted(GetParam().statement);
    const QString target = a.folder.file(QStringLiteral("Restored.db"));

    copyAccountFile(a.session, source, target, false);

    auto text = [](const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); };
    EXPECT_EQ(text(dump(a.path())), text(current));
    EXPECT_EQ(text(schemaOf(a.path())), text(currentSchema));
    EXPECT_EQ(text(dump(target)), text(dump(source)));
    EXPECT_EQ(columnsOf(target, QStringLiteral("Stub")),
              columnsOf(a.path(), QStringLiteral("Stub"))
                  << injectingColumn(a.path(), QString::fromLatin1(GetParam().statement)) + QStringLiteral(" TEXT"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CraftedSource,
    ::testing::Values(CraftedCase{"DeletesTheChecks", "DELETE FROM victim.T104"},
                      CraftedCase{"RewritesTheSettings", "UPDATE victim.T100 SET BankName='stolen', CurrentCheckNo=1"},
                      CraftedCase{"DropsATable", "DROP TABLE victim.T111"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A source without one of the account's columns is no account: refused with
// the file and the column named, nothing made, nothing run.
TEST_F(CraftedSource, WithoutAColumnOfTheAccountIsRefused)
{
    const QStringList current = dump(a.path());
    const QString source = crafted("DELETE FROM victim.T104", false);
    const QStringList before = folderEntries(a.folder.path());
    try {
        copyAccountFile(a.session, source, a.folder.file(QStringLiteral("Restored.db")), false);
        FAIL() << "a source without Stub.Id was copied";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("The file \"%1\" is not an account file: its table Stub lacks "
                                                        "the column Id.")
                                             .arg(source)))
            << e.message().toStdString();
    }
    EXPECT_EQ(folderEntries(a.folder.path()), before);
    EXPECT_EQ(dump(a.path()), current);
    EXPECT_EQ(copySourceProblem(source).toStdString(),
              QStringLiteral("The file \"%1\" is not an account file: its table Stub lacks the column Id.")
                  .arg(source)
                  .toStdString());
}

// Every missing column and table is named, and a view does not stand in for
// a table.
TEST(CopySourceProblem, NamesEveryMissingColumnAndTable)
{
    AccountFixture a;
    TempFolder elsewhere;
    const QString path = elsewhere.file(QStringLiteral("Partial.db"));
    copyAccountFile(a.session, a.path(), path, false);
    EXPECT_EQ(copySourceProblem(path).toStdString(), "");
    {
        SqliteConnection conn(path, false);
        conn.exec(QStringLiteral("ALTER TABLE T104 DROP COLUMN Payee"));
        conn.exec(QStringLiteral("ALTER TABLE T104 DROP COLUMN Memo"));
        conn.exec(QStringLiteral("ALTER TABLE T200 ADD COLUMN Extra TEXT"));   // no fault
    }
    const QString lacking = QStringLiteral("The file \"%1\" is not an account file: its table T104 lacks the columns "
                                           "Payee, Memo")
                                .arg(path);
    EXPECT_EQ(copySourceProblem(path).toStdString(), (lacking + QLatin1Char('.')).toStdString());
    {
        SqliteConnection conn(path, false);
        conn.exec(QStringLiteral("ALTER TABLE T112 RENAME TO Other"));
        conn.exec(QStringLiteral("CREATE VIEW T112 AS SELECT * FROM Other"));
    }
    try {
        copyAccountFile(a.session, path, elsewhere.file(QStringLiteral("Copy.db")), false);
        FAIL() << "copied from a file with a view for a table";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().endsWith(lacking + QStringLiteral("; it has no table T112.")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(elsewhere.file(QStringLiteral("Copy.db"))));
}

TEST(AccountNames, ListsTheOtherAccountsByName)
{
    AccountFixture a;   // "Default" is current
    for (const char* f : {"Shop.db", "Home.db", "  Spaced .db", "upper.DB", "notes.txt", ".hidden.db", "Default.db-journal"})
        a.folder.write(QString::fromLatin1(f), "");
    QDir(a.folder.path()).mkdir(QStringLiteral("Folder.db"));
    EXPECT_EQ(accountNames(a.folder.path(), QStringLiteral("*.db"), a.session.currentAccount()),
              (QStringList{QStringLiteral("  Spaced "), QStringLiteral("Home"), QStringLiteral("Shop")}));
    // With only the current account there is nothing to list.
    TempFolder lone;
    lone.write(QStringLiteral("Default.db"), "");
    EXPECT_TRUE(accountNames(lone.path(), QStringLiteral("*.db"), QStringLiteral("Default")).isEmpty());
}

TEST(AccountFileExists, WantsTheExactNameOfAnAccountFile)
{
    TempFolder dir;
    dir.write(QStringLiteral("Home.db"), "");
    dir.write(QStringLiteral("notes.txt"), "");
    EXPECT_TRUE(accountFileExists(dir.path(), QStringLiteral("Home.db")));
    EXPECT_FALSE(accountFileExists(dir.path(), QStringLiteral("home.db")));
    EXPECT_FALSE(accountFileExists(dir.path(), QStringLiteral("notes.txt")));
    EXPECT_FALSE(accountFileExists(dir.path(), QStringLiteral("Other.db")));
}

TEST(SwitchAccount, MakesTheAccountCurrentAndRemembersIt)
{
    AccountFixture a;
    createAccountFile(a.session.accountPath(QStringLiteral("Shop")));
    switchAccount(a.session, QStringLiteral("Shop"));
    EXPECT_EQ(a.session.currentAccount(), QStringLiteral("Shop"));
    EXPECT_EQ(a.session.registerRows().fileName(), a.folder.file(QStringLiteral("Shop.db")));
    EXPECT_EQ(a.session.settingsFile().lastAccount(), QStringLiteral("Shop"));

    // The next start opens it.
    AccountSession next(a.folder.path());
    next.openLastAccount();
    EXPECT_EQ(next.currentAccount(), QStringLiteral("Shop"));
}

TEST(SwitchAccount, KeepsThePreviousAccountWhenTheSettingsCannotBeWritten)
{
    AccountFixture a;
    createAccountFile(a.session.accountPath(QStringLiteral("Shop")));
    QFile::remove(a.folder.file(QStringLiteral("settings.xml")));
    QDir(a.folder.path()).mkdir(QStringLiteral("settings.xml"));
    EXPECT_THROW(switchAccount(a.session, QStringLiteral("Shop")), AppError);
    EXPECT_EQ(a.session.currentAccount(), QStringLiteral("Default"));
    EXPECT_EQ(a.session.registerRows().fileName(), a.folder.file(QStringLiteral("Default.db")));
}

TEST(SwitchAccount, RefusesAFileThatIsNoAccountAndChangesNothing)
{
    AccountFixture a;
    a.folder.write(QStringLiteral("Broken.db"), "");
    const QByteArray settings = fileBytes(a.folder.file(QStringLiteral("settings.xml")));
    for (const char* name : {"Broken", "Missing"}) {
        EXPECT_THROW(switchAccount(a.session, QString::fromLatin1(name)), AppError) << name;
        EXPECT_EQ(a.session.currentAccount(), QStringLiteral("Default"));
        EXPECT_EQ(a.session.registerRows().fileName(), a.path());
    }
    EXPECT_EQ(fileBytes(a.folder.file(QStringLiteral("settings.xml"))), settings);
    EXPECT_FALSE(QFile::exists(a.folder.file(QStringLiteral("Missing.db"))));
}

TEST(SwitchAccount, NamesAnAccountWithoutLayoutRowsButOpensIt)
{
    AccountFixture a;
    const QString shop = a.session.accountPath(QStringLiteral("Shop"));
    createAccountFile(shop);
    SqliteDataset(shop).execSql(QStringLiteral("delete from T200"));
    const QString said = switchAccount(a.session, QStringLiteral("Shop"));
    EXPECT_TRUE(said.contains(shop)) << said.toStdString();
    EXPECT_EQ(a.session.currentAccount(), QStringLiteral("Shop"));
}

TEST(DeleteAccountFile, TakesTheJournalWithItAndReportsAFailure)
{
    TempFolder dir;
    const QString path = dir.write(QStringLiteral("Old.db"), "x");
    dir.write(QStringLiteral("Old.db-journal"), "stale");
    deleteAccountFile(path);
    EXPECT_TRUE(folderEntries(dir.path()).isEmpty());

    QDir(dir.path()).mkdir(QStringLiteral("Stuck.db"));
    EXPECT_THROW(deleteAccountFile(dir.file(QStringLiteral("Stuck.db"))), AppError);
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("Stuck.db"))).isDir());
}

// A journal that stays beside a deleted file would be played into the next
// account of that name: it is named with the cause, after the others are
// removed. One that is not there is no failure.
TEST(DeleteAccountFile, AJournalThatStaysIsReportedByNameWithItsCause)
{
    struct Case {
        const char* name;
        bool accountFileThere;
        const char* saying;
    };
    for (const Case& c : {Case{"deleted", true, "was deleted"}, Case{"alreadyGone", false, "was already gone"}}) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const QString path = dir.file(QStringLiteral("Old.db"));
        if (c.accountFileThere)
            dir.write(QStringLiteral("Old.db"), "x");
        QDir(dir.path()).mkpath(QStringLiteral("Old.db-journal/inside"));
        dir.write(QStringLiteral("Old.db-wal"), "stale");
        try {
            deleteAccountFile(path);
            ADD_FAILURE() << "a journal that stays was not reported";
        } catch (const JournalLeftError& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("The account file \"%1\" %2").arg(path, QLatin1String(c.saying))))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1-journal\" (%2)").arg(path, systemErrorText(EISDIR))))
                << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("-wal"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("-shm"))) << e.message().toStdString();
        }
        EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("Old.db-journal")});
    }
}

TEST(BackupFileName, IsThePrefixTheDayAndDotDb)
{
    EXPECT_EQ(backupFileName(QStringLiteral("PenvoraDB_bk"), QDate(2014, 3, 7)), QStringLiteral("PenvoraDB_bk2014-03-07.db"));
    EXPECT_EQ(withDefaultExtension(QStringLiteral("/x/copy"), QStringLiteral("db")), QStringLiteral("/x/copy.db"));
    EXPECT_EQ(withDefaultExtension(QStringLiteral("/x/copy.bak"), QStringLiteral("db")), QStringLiteral("/x/copy.bak"));
    EXPECT_EQ(withDefaultExtension(QString(), QStringLiteral("db")), QString());
}
