#include "store/AccountFiles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/TextFormats.h"
#include "store/AccountFileNames.h"
#include "store/AccountSession.h"
#include "store/DefaultRows.h"

namespace penvora {

namespace {

// Longest file name most file systems take, in bytes; SQLite puts
// "<file>-journal" beside the account file, so that must fit too.
constexpr int kMaxFileNameBytes = 255;
const char kJournalSuffix[] = "-journal";

// The name as a message may show it: control characters as "?", and not
// longer than a line.
QString shownName(const QString& name)
{
    QString out;
    for (const QChar c : name)
        out += c.category() == QChar::Other_Control ? QLatin1Char('?') : c;
    if (out.size() > 60)
        out = out.left(57) + QStringLiteral("...");
    return out;
}

// ::fsync, or what a test stands in for it.
int (*syncCall)(int) = ::fsync;

// Syncs a descriptor and closes it: 0, or the errno of a failed sync. The
// descriptor is read-only, so its close has nothing left to write back.
int syncAndClose(int fd)
{
    const int error = syncCall(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// The staged file's bytes reach the disk before it takes the target's name,
// so a crash never leaves the name on a file whose content was lost. 0, or
// the errno of what failed.
int syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    return fd < 0 ? errno : syncAndClose(fd);
}

// The folder's entry for a renamed file reaches the disk before we say the
// file is there. 0, or the errno of a failed sync. A folder we may not read
// cannot be opened to sync, and some file systems sync no folders (EINVAL):
// there is nothing more to do for those, as SQLite does for its journals.
int syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = syncAndClose(fd);
    return error == EINVAL ? 0 : error;
}

} // namespace

QString accountNameProblem(const QString& name)
{
    const QString start = QStringLiteral("The account name \"%1\" cannot be used: ").arg(shownName(name));
    if (name.isEmpty())
        return QStringLiteral("No account name is given: an account needs a name.");
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return start + QStringLiteral("it contains a control character.");
    for (const char* bad : {"/", "\\", ":"})
        if (name.contains(QLatin1String(bad)))
            return start + QStringLiteral("it contains \"%1\".").arg(QLatin1String(bad));
    // The settings file keeps the name raw between the quotes of its line:
    // only a quote would end it early.
    if (name.contains(QLatin1Char('"')))
        return start + QStringLiteral("it contains a double quote, which the settings file cannot hold.");
    if (name.contains(QLatin1String("..")))
        return start + QStringLiteral("it contains \"..\".");
    if (name.startsWith(QLatin1Char('.')))
        return start + QStringLiteral("it starts with \".\".");
    if (name.isValidUtf16() == false)
        return start + QStringLiteral("it is not valid text.");
    const qsizetype bytes =
        QFile::encodeName(name + kAccountFileExtension).size() + qsizetype(sizeof kJournalSuffix) - 1;
    if (bytes > kMaxFileNameBytes)
        return start + QStringLiteral("it is too long for a file name.");
    return {};
}

void checkAccountName(const QString& name)
{
    const QString problem = accountNameProblem(name);
    if (!problem.isEmpty())
        throw AppError(problem);
}

namespace {

// A column name read from a file, as a message shows it: control
// characters as "?", and not longer than a line.
QString shownColumnName(const QString& name)
{
    QString out;
    for (const QChar c : name)
        out += c.category() == QChar::Other_Control ? QLatin1Char('?') : c;
    return out.size() > 60 ? out.left(57) + QStringLiteral("...") : out;
}

// Binds a table and a schema name to ?1 and ?2.
void bindTableAndSchema(sqlite3_stmt* statement, const QByteArray& table, const char* schema)
{
    if (sqlite3_bind_text(statement, 1, table.constData(), int(table.size()), SQLITE_STATIC) != SQLITE_OK
        || sqlite3_bind_text(statement, 2, schema, -1, SQLITE_STATIC) != SQLITE_OK)
        raiseSqliteError(sqlite3_db_handle(statement));
}

// What in one present table the program cannot safely work on.
QStringList unsafeTableFaults(sqlite3* db, const char* schema, const QString& table)
{
    QStringList faults;
    const QByteArray name = table.toUtf8();
    // Names are bound, never placed in the SQL text.
    {
        SqliteStatement kind(db, "select type, wr from pragma_table_list(?1) where schema = ?2");
        bindTableAndSchema(kind.stmt, name, schema);
        if (kind.step()) {
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(kind.stmt, 0)));
            if (type != QLatin1String("table"))
                faults << QStringLiteral("its table %1 is a %2 table, not a plain one").arg(table, type);
            if (sqlite3_column_int(kind.stmt, 1) != 0)
                faults << QStringLiteral("its table %1 has no row identity (it is a WITHOUT ROWID table)").arg(table);
        }
    }
    SqliteStatement columns(db, "select name, hidden from pragma_table_xinfo(?1, ?2)");
    bindTableAndSchema(columns.stmt, name, schema);
    while (columns.step()) {
        const QString column =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns.stmt, 0)),
                              sqlite3_column_bytes(columns.stmt, 0));
        // The program acts on checks by their row identity: a column of that
        // name would answer in its place, with a value anyone can store.
        for (const char* identity : {"rowid", "_rowid_", "oid"})
            if (column.compare(QLatin1String(identity), Qt::CaseInsensitive) == 0)
                faults << QStringLiteral("its table %1 has a column named \"%2\", which hides the row identity "
                                         "the program finds rows by")
                              .arg(table, shownColumnName(column));
        switch (sqlite3_column_int(columns.stmt, 1)) {
        case 0: break;
        case 2:
        case 3:
            faults << QStringLiteral("its table %1 has the generated column \"%2\", whose value the file computes")
                          .arg(table, shownColumnName(column));
            break;
        default:
            faults << QStringLiteral("its table %1 has the hidden column \"%2\"").arg(table, shownColumnName(column));
            break;
        }
    }
    return faults;
}

} // namespace

AccountSchemaFaults judgeAccountSchema(sqlite3* db, const char* schema)
{
    // Reading the schema first: a file that is no database fails here, not
    // as a file without tables.
    const QString master = sqlName(QString::fromLatin1(schema)) + QStringLiteral(".sqlite_master");
    SqliteStatement(db, QStringLiteral("select count(*) from ") + master).step();
    // Each name is looked up, never placed in SQL text; a view of the same
    // name is no table.
    auto has = [&](const QByteArray& table, const char* column) {
        const int rc = sqlite3_table_column_metadata(db, schema, table.constData(), column, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_ERROR)
            raiseSqliteError(db);
        return rc == SQLITE_OK;
    };
    AccountSchemaFaults faults;
    for (const char* tableName : kAccountTables) {
        const QString table = QString::fromLatin1(tableName);
        const QByteArray name(tableName);
        if (!has(name, nullptr)) {
            faults.all << QStringLiteral("it has no table %1").arg(table);
            faults.missingTables << table;
            continue;
        }
        QStringList lacking;
        for (const QString& column : accountTableColumns(table))
            if (!has(name, column.toUtf8().constData()))
                lacking << column;
        if (!lacking.isEmpty())
            faults.all << QStringLiteral("its table %1 lacks the column%2 %3")
                              .arg(table, lacking.size() > 1 ? QStringLiteral("s") : QString(),
                                   lacking.join(QStringLiteral(", ")));
        const QStringList unsafe = unsafeTableFaults(db, schema, table);
        faults.all << unsafe;
        faults.unsafe << unsafe;
    }
    return faults;
}

QString accountSchemaProblem(sqlite3* db, const char* schema, const QString& path)
{
    const QStringList faults = judgeAccountSchema(db, schema).all;
    if (faults.isEmpty())
        return {};
    return QStringLiteral("The file \"%1\" is not an account file: %2.").arg(path, faults.join(QStringLiteral("; ")));
}

AccountFileState inspectAccountFile(const QString& path)
{
    using Kind = AccountFileState::Kind;
    const QFileInfo info(path);
    if (!info.exists())
        return {Kind::Missing, QStringLiteral("The account file \"%1\" does not exist.").arg(path)};
    if (!info.isFile())
        return {Kind::NotAnAccount, QStringLiteral("\"%1\" is not a file, so it is not an account.").arg(path)};

    AccountSchemaFaults faults;
    qint64 layoutRows = 0;
    try {
        // Opened for writing (never created) so that a journal left by a
        // crash is rolled back before the file is judged.
        SqliteConnection conn(path, false);
        faults = judgeAccountSchema(conn.handle(), "main");
        // Counting reads no value: nothing the file computes runs.
        if (faults.missingTables.isEmpty() && faults.unsafe.isEmpty()) {
            SqliteStatement count(conn.handle(), "select count(*) from T200");
            if (count.step())
                layoutRows = sqlite3_column_int64(count.stmt, 0);
        }
    } catch (const AppError& e) {
        return {Kind::NotAnAccount,
                QStringLiteral("The account file \"%1\" cannot be read as an account: %2").arg(path, e.message())};
    }
    const QStringList& missing = faults.missingTables;
    if (missing.size() == 6)
        return {Kind::NotAnAccount,
                QStringLiteral("The account file \"%1\" holds none of the account's tables (it is empty or not an "
                               "account file).")
                    .arg(path)};
    if (!missing.isEmpty())
        return {Kind::NotAnAccount,
                QStringLiteral("The account file \"%1\" is incomplete: it lacks the table%2 %3.")
                    .arg(path, missing.size() > 1 ? QStringLiteral("s") : QString(), missing.join(QStringLiteral(", ")))};
    if (!faults.unsafe.isEmpty())
        return {Kind::NotAnAccount, QStringLiteral("The account file \"%1\" cannot be used as an account: %2.")
                                        .arg(path, faults.unsafe.join(QStringLiteral("; ")))};
    if (layoutRows == 0)
        return {Kind::NoLayoutRows,
                QStringLiteral("The account file \"%1\" has no layout rows (its table T200 is empty), so its checks "
                               "cannot be laid out or printed.")
                    .arg(path)};
    return {};
}

void checkAccountFile(const QString& path)
{
    const AccountFileState state = inspectAccountFile(path);
    if (state.kind != AccountFileState::Kind::Sound)
        throw AppError(state.message);
}

QString copySourceProblem(const QString& path)
{
    const AccountFileState state = inspectAccountFile(path);
    if (state.kind == AccountFileState::Kind::Missing || state.kind == AccountFileState::Kind::NotAnAccount)
        return state.message;
    try {
        SqliteConnection conn(path, false);
        return accountSchemaProblem(conn.handle(), "main", path);
    } catch (const AppError& e) {
        return QStringLiteral("The account file \"%1\" cannot be read as an account: %2").arg(path, e.message());
    }
}

StagedFile::StagedFile(const QString& target) : target_(target)
{
    const QString folder = QFileInfo(target).absolutePath();
    // A name of its own (not ending in ".db"), so it is never taken for an
    // account, and short, whatever the target is called.
    QTemporaryFile file(folder + QStringLiteral("/.penvora-XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        throw AppError(
            QStringLiteral("Unable to create a temporary file in \"%1\": %2").arg(folder, file.errorString()));
    temp_ = file.fileName();
    file.close();
}

StagedFile::~StagedFile()
{
    if (!committed_)
        removeTemp();
}

void StagedFile::removeTemp() const
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(temp_ + QLatin1String(suffix));
}

void StagedFile::setSyncForTesting(int (*sync)(int fd))
{
    syncCall = sync ? sync : ::fsync;
}

void StagedFile::commit(bool replace)
{
    if (const int error = syncFile(temp_)) {
        removeTemp();
        committed_ = true;
        throw AppError(
            QStringLiteral("Unable to write the file \"%1\" to the disk: %2").arg(target_, systemErrorText(error)));
    }
    bool ok;
    QString cause;
    if (replace) {
        // A journal SQLite left beside the file replaced belongs to its old
        // content: under the same name it would be played into the new one.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const QByteArray journal = QFile::encodeName(target_ + QLatin1String(suffix));
            if (::unlink(journal.constData()) != 0 && errno != ENOENT) {
                const int error = errno;
                removeTemp();
                committed_ = true;
                throw AppError(QStringLiteral("Unable to remove \"%1\" left beside the file replaced: %2")
                                   .arg(QFile::decodeName(journal), systemErrorText(error)));
            }
        }
        // rename(2) swaps the entry in one step: the old file stays whole
        // until the new one takes its name.
        ok = std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) == 0;
        if (!ok)
            cause = systemErrorText(errno);
    } else {
        QFile file(temp_);
        ok = file.rename(target_);
        if (!ok)
            cause = QFileInfo::exists(target_) ? QStringLiteral("a file of that name is already there")
                                               : file.errorString();
    }
    if (!ok) {
        removeTemp();
        committed_ = true;
        throw AppError(QStringLiteral("Unable to put the file \"%1\" in place: %2").arg(target_, cause));
    }
    committed_ = true;
    // The file is in place and whole, and stays: a replaced one is gone, and
    // a new one is complete. Only that it lasts past a crash is not sure.
    if (const int error = syncFolder(QFileInfo(target_).absolutePath()))
        throw AppError(QStringLiteral("The file \"%1\" was put in place, but it may not have reached the disk: %2")
                           .arg(target_, systemErrorText(error)));
}

void createAccountFile(const QString& path)
{
    auto fail = [&](const QString& cause) {
        return AppError(QStringLiteral("Unable to create the account file \"%1\": %2").arg(path, cause));
    };
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        throw fail(QStringLiteral("a file of that name is already there."));
    try {
        StagedFile staged(path);
        createAccountTables(staged.path());
        writeDefaultLayoutRows(staged.path());
        writeDefaultSettingsRow(staged.path());
        staged.commit(false);
    } catch (const AppError& e) {
        throw fail(e.message());
    }
}

bool isStagedFileName(const QString& name)
{
    // QTemporaryFile fills the six places of ".penvora-XXXXXX.tmp" with
    // letters and digits.
    static const QRegularExpression form(
        QStringLiteral("\\A\\.penvora-[A-Za-z0-9]{6}\\.tmp(-journal|-wal|-shm)?\\z"));
    return form.match(name).hasMatch();
}

QStringList removeStagedLeftovers(const QString& folder)
{
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral(".penvora-*")});
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    QStringList removed;
    for (const QString& name : dir.entryList()) {
        if (!isStagedFileName(name))
            continue;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        // Only a plain file is ours: a link, a folder or a pipe of that name
        // was put there by someone else.
        struct stat entry {};
        if (::lstat(path.constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
            continue;
        if (::unlink(path.constData()) == 0)
            removed << name;
    }
    return removed;
}

QStringList accountNames(const QString& folder, const QString& mask, const QString& skip)
{
    QDir dir(folder);
    dir.setNameFilters({mask});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    dir.setSorting(QDir::Name);
    QStringList names;
    const QString skipFile = skip + kAccountFileExtension;
    for (const QString& entry : dir.entryList()) {
        if (entry == skipFile)
            continue;
        const QString name = accountNameOfFile(entry);
        if (accountNameProblem(name).isEmpty())
            names << name;
    }
    return names;
}

bool accountFileExists(const QString& folder, const QString& name)
{
    QDir dir(folder);
    dir.setNameFilters({accountFileMask()});
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    return dir.entryList().contains(name);
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat first {}, second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString withDefaultExtension(const QString& path, const QString& ext)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + ext;
}

QString backupFileName(const QString& prefix, const QDate& day)
{
    return prefix + fileNameDate(day) + kAccountFileExtension;
}

QString switchAccount(AccountSession& session, const QString& name)
{
    const QString path = session.accountPath(name);   // refuses a name that is no plain file name
    const AccountFileState state = inspectAccountFile(path);
    if (state.kind == AccountFileState::Kind::Missing || state.kind == AccountFileState::Kind::NotAnAccount)
        throw AppError(state.message);
    session.switchTo(name);
    return state.message;
}

bool deleteAccountFile(const QString& path)
{
    // Gone already is as good as deleted; anything else that keeps the file
    // is a failure.
    const bool wasThere = ::unlink(QFile::encodeName(path).constData()) == 0;
    const int cause = wasThere ? 0 : errno;
    if (!wasThere && cause != ENOENT)
        throw AppError(QStringLiteral("Unable to delete the account file \"%1\": %2")
                           .arg(path, systemErrorText(cause)));
    // A journal left beside a deleted file would be played into the next
    // account of that name: one that stays is reported. One that is not
    // there is no failure.
    QStringList left;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString journal = path + QLatin1String(suffix);
        if (::unlink(QFile::encodeName(journal).constData()) == 0)
            continue;
        if (const int error = errno; error != ENOENT)
            left << QStringLiteral("\"%1\" (%2)").arg(journal, systemErrorText(error));
    }
    if (!left.isEmpty())
        throw JournalLeftError(
            QStringLiteral("%1, but its journal could not be removed: %2. Remove it before an account of that "
                           "name is made again, or the new account would take it for its own.")
                .arg(wasThere ? QStringLiteral("The account file \"%1\" was deleted").arg(path)
                              : QStringLiteral("The account file \"%1\" was already gone").arg(path),
                     left.join(QStringLiteral(", "))));
    return wasThere;
}

} // namespace penvora
