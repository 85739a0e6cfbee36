#include "store/AccountSession.h"

#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/AppError.h"
#include "platform/WriteTransaction.h"
#include "store/AccountFiles.h"
#include "store/CheckNumbers.h"

namespace penvora {

namespace {

// Lines as the settings file holds them: a line ends at LF, CR or CR LF.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// No settings file is anywhere near this; a larger one is not ours.
constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

QStringList loadLines(const QString& path)
{
    // A pipe would block the start for ever and a device never ends: only a
    // plain file is read, and only as far as a settings file can go.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw AppError(QStringLiteral("The settings file \"%1\" is not a plain file, so it cannot be read.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Unable to open file \"%1\"").arg(path));
    const QByteArray bytes = file.read(kMaxSettingsBytes + 1);
    if (bytes.size() > kMaxSettingsBytes)
        throw AppError(QStringLiteral("The settings file \"%1\" is larger than 1 MiB, so it is not a settings file "
                                      "this program wrote; it was not read.")
                           .arg(path));
    return splitLines(QString::fromUtf8(bytes));
}

} // namespace

AccountSession::AccountSession(const QString& programFolder) : programFolder_(programFolder)
{
    registerRows.setSql(QStringLiteral("select * from T104"));
}

QString AccountSession::openLastAccount()
{
    const QString name = readSetting(QStringLiteral("lastAccounts"));
    // A damaged settings file: the user must learn which file lacks what.
    if (name.isEmpty())
        throw AppError(QStringLiteral("No account name is given in the settings file \"%1\": its lastAccounts line "
                                      "is missing or empty, so no account was opened.")
                           .arg(settingsPath()));
    const QString path = accountPath(name);
    currentAccount = name;
    AccountFileState state = inspectAccountFile(path);
    if (state.kind == AccountFileState::Kind::Missing) {
        createAccountFile(path);
        state = inspectAccountFile(path);
    }
    if (state.kind == AccountFileState::Kind::NotAnAccount)
        throw AppError(state.message);
    pointRegisterAt(path);
    return state.message;
}

QString AccountSession::settingsPath() const
{
    return programFolder_ + QStringLiteral("/settings.xml");
}

QString AccountSession::readSetting(const QString& key) const
{
    static const QString marker = QStringLiteral("value=\"");
    for (const QString& line : loadLines(settingsPath())) {
        if (!line.contains(key))
            continue;
        // The value is what stands between the attribute's quotes, whatever
        // follows them on the line. A quote ends it only where the attribute
        // can end (a blank, "/", ">" or the line's end): a quote inside the
        // value stays in it, so the name is refused rather than a shorter
        // one opened.
        const int at = line.indexOf(marker);
        if (at < 0)
            return {};
        const int start = at + marker.size();
        for (int end = line.indexOf(QLatin1Char('"'), start); end >= 0;
             end = line.indexOf(QLatin1Char('"'), end + 1)) {
            const QChar after = end + 1 < line.size() ? line[end + 1] : QChar(QLatin1Char(' '));
            if (after.isSpace() || after == QLatin1Char('/') || after == QLatin1Char('>'))
                return line.mid(start, end - start);
        }
        throw AppError(QStringLiteral("The settings file \"%1\" cannot be read: the value on its %2 line has no "
                                      "closing quote, so no account was opened.")
                           .arg(settingsPath(), key));
    }
    return {};
}

void AccountSession::replaceSettingValue(const QString& oldValue, const QString& newValue) const
{
    const QString path = settingsPath();
    QString text;
    for (const QString& line : loadLines(path))
        text += line + QLatin1Char('\n');
    text.replace(QStringLiteral("value=\"") + oldValue + QLatin1Char('"'),
                 QStringLiteral("value=\"") + newValue + QLatin1Char('"'));

    QString out;
    for (const QString& line : splitLines(text))
        out += line + QLatin1Char('\n');

    // Through a temporary file: a failure never leaves the settings empty or
    // cut short. Unbuffered, so a short write (a full disk, a size limit) is
    // seen here; the buffered path lets it pass.
    const QByteArray bytes = out.toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        throw AppError(QStringLiteral("Unable to write file \"%1\": %2").arg(path, cause));
    }
}

QString AccountSession::accountPath(const QString& account) const
{
    checkAccountName(account);
    return programFolder_ + QLatin1Char('/') + account + QStringLiteral(".db");
}

bool AccountSession::createTables(const QString& path)
{
    SqliteConnection conn(path, true);
    // All six tables or none: a file that already holds one is left as it was.
    WriteTransaction transaction(conn, WriteTransaction::Lock::Deferred);
    for (const char* table : kAccountTables)
        conn.exec(createTableStatement(QString::fromLatin1(table)));
    transaction.commit();
    return true;
}

void AccountSession::copyAccountRows(const QString& source, const QString& target)
{
    static const char* const kCopyOrder[] = {"Stub", "T100", "T104", "T111", "T112", "T200"};

    if (!QFileInfo(source).isFile())
        throw AppError(QStringLiteral("Unable to open file \"%1\"").arg(source));

    // The connection runs nothing of the source's schema (no trigger, no
    // view, no function that is not harmless).
    SqliteConnection conn(target, false);
    // A full path: never read as an SQLite URI with options of its own.
    conn.exec(QStringLiteral("ATTACH DATABASE ?1 AS src"), {QFileInfo(source).absoluteFilePath()});
    try {
        // The columns are the ones the program creates, never names read
        // from the source: nothing in the file becomes part of a statement.
        // The same judge as for any file becoming an account: a generated
        // column is refused before a row is read.
        const QString problem = accountSchemaProblem(conn.handle(), "src", source);
        if (!problem.isEmpty())
            throw AppError(problem);
        // Values go across as stored, in one transaction: no text is cut, no
        // number is turned into text or NULL, and a failure leaves the target
        // as it was. Deferred: an immediate transaction would take a write
        // lock on the attached source too, and its commit would then span
        // both files through a super-journal, which a failure half-way
        // leaves behind.
        WriteTransaction transaction(conn, WriteTransaction::Lock::Deferred);
        for (const char* name : kCopyOrder) {
            const QString table = sqlName(QString::fromLatin1(name));
            QStringList columns;
            for (const QString& column : accountTableColumns(QString::fromLatin1(name)))
                columns << sqlName(column);
            const QString list = columns.join(QLatin1Char(','));
            conn.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1").arg(table, list));
        }
        transaction.commit();
    } catch (...) {
        // Not checked: the error on its way is the one to show, and closing
        // the connection detaches the source anyway.
        sqlite3_exec(conn.handle(), "DETACH DATABASE src;", nullptr, nullptr, nullptr);
        throw;
    }
    conn.exec(QStringLiteral("DETACH DATABASE src;"));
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

qint64 AccountSession::takeNextCheckNumber()
{
    SqliteConnection conn(currentAccountPath(), false);
    // A number is handed out only when the next one is safely stored.
    WriteTransaction tx(conn);
    const qint64 n = takeCheckNumber(conn.handle());
    tx.commit();
    currentCheckNo = QString::number(n + 1);
    return n;
}

void AccountSession::pointRegisterAt(const QString& path)
{
    if (registerRows.active())
        registerRows.close();
    registerRows.setFileName(path);
}

QString AccountSession::picturePath(const QString& stored) const
{
    if (QFileInfo(stored).fileName() == stored)
        return programFolder_ + QLatin1Char('/') + stored;
    return stored;
}

const QStringList& checkColumns()
{
    static const QStringList columns = {
        QStringLiteral("CheckID"),       QStringLiteral("CheckNo"),       QStringLiteral("Payee"),
        QStringLiteral("CheckDate"),     QStringLiteral("Amount"),        QStringLiteral("Memo"),
        QStringLiteral("Note1"),         QStringLiteral("Note2"),         QStringLiteral("AddDate"),
        QStringLiteral("PayeeAddress1"), QStringLiteral("PayeeAddress2"), QStringLiteral("PayeeAddress3"),
        QStringLiteral("PayeeAddress4"), QStringLiteral("ExField1"),      QStringLiteral("ExField2"),
        QStringLiteral("ExField3"),      QStringLiteral("ExField4"),      QStringLiteral("checked"),
        QStringLiteral("StubId")};
    return columns;
}

QString checkOrderClause(const QString& field, const QString& order)
{
    const QString direction = order.trimmed().toLower();
    if (direction != QLatin1String("asc") && direction != QLatin1String("desc"))
        return QStringLiteral("CheckID desc");
    for (const QString& column : checkColumns())
        if (column.compare(field.trimmed(), Qt::CaseInsensitive) == 0)
            return column + QLatin1Char(' ') + direction;
    return QStringLiteral("CheckID desc");
}

QDate checkDateFromStored(const QString& stored)
{
    QString digits = stored;
    digits.remove(QLatin1Char('-'));
    if (digits.size() < 6)
        return {};
    bool yearOk = false, monthOk = false, dayOk = false;
    const int year = digits.left(4).toInt(&yearOk);
    const int month = digits.mid(4, 2).toInt(&monthOk);
    const int day = digits.right(2).toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk)
        return {};
    return QDate(year, month, day);
}

QString checkDateDisplayText(const QString& stored)
{
    const QDate date = checkDateFromStored(stored);
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString doubleSingleQuotes(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return out;
}

bool isPictureFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString ext = name.mid(dot).toLower();
    return ext == QLatin1String(".gif") || ext == QLatin1String(".jpg") || ext == QLatin1String(".png");
}

QString onUsMicrPart(const QString& checkNo, const QString&, const QString&)
{
    QString padded = checkNo;
    while (padded.size() < 9)
        padded.prepend(QLatin1Char('0'));
    return QStringLiteral("C") + padded + QStringLiteral("C ");
}

QString transitMicrPart(const QString&, const QString& routeNo, const QString& accountNo)
{
    return QStringLiteral("A") + routeNo + QStringLiteral("A") + accountNo;
}

QString micrLine(const QString& routeNo, const QString& accountNo, const QString& prefix, const QString& checkNo,
                 const QString& suffix)
{
    return QStringLiteral("A") + routeNo + QStringLiteral("A ") + accountNo + QLatin1Char(' ') + prefix + checkNo
           + suffix;
}

} // namespace penvora
