#include "platform/SqliteDataset.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include <limits>
#include <vector>

#include "platform/TextExcerpt.h"
#include "platform/TextFormats.h"
#include "platform/WriteTransaction.h"

namespace penvora {

namespace {

// The length of the well-formed UTF-8 character that starts at p (at most
// `left` bytes there), 0 when none does.
int wellFormedLength(const unsigned char* p, qsizetype left)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    auto continues = [&](int at, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at < left && p[at] >= low && p[at] <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong form, no surrogate.
        const bool second = lead == 0xE0 ? continues(1, 0xA0) : lead == 0xED ? continues(1, 0x80, 0x9F) : continues(1);
        return second && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool second = lead == 0xF0 ? continues(1, 0x90) : lead == 0xF4 ? continues(1, 0x80, 0x8F) : continues(1);
        return second && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

} // namespace

qsizetype declaredLengthCut(QByteArrayView utf8, int declaredLength)
{
    if (declaredLength < 1 || utf8.size() <= declaredLength)
        return utf8.size();   // no more characters than bytes
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype size = utf8.size();
    qsizetype at = 0;
    qsizetype units = 0;
    while (at < size) {
        const int length = wellFormedLength(bytes + at, size - at);
        // Four bytes read as a pair of UTF-16 units.
        const int width = length == 4 ? 2 : 1;
        if (units + width > declaredLength)
            break;
        units += width;
        at += length == 0 ? 1 : length;
    }
    return at;
}

QString sqliteCodeName(int code)
{
    switch (code & 0xff) {
    case SQLITE_OK: return QStringLiteral("SQLITE_OK");
    case SQLITE_ERROR: return QStringLiteral("SQLITE_ERROR");
    case SQLITE_INTERNAL: return QStringLiteral("SQLITE_INTERNAL");
    case SQLITE_PERM: return QStringLiteral("SQLITE_PERM");
    case SQLITE_ABORT: return QStringLiteral("SQLITE_ABORT");
    case SQLITE_BUSY: return QStringLiteral("SQLITE_BUSY");
    case SQLITE_LOCKED: return QStringLiteral("SQLITE_LOCKED");
    case SQLITE_NOMEM: return QStringLiteral("SQLITE_NOMEM");
    case SQLITE_READONLY: return QStringLiteral("SQLITE_READONLY");
    case SQLITE_INTERRUPT: return QStringLiteral("SQLITE_INTERRUPT");
    case SQLITE_IOERR: return QStringLiteral("SQLITE_IOERR");
    case SQLITE_CORRUPT: return QStringLiteral("SQLITE_CORRUPT");
    case SQLITE_NOTFOUND: return QStringLiteral("SQLITE_NOTFOUND");
    case SQLITE_FULL: return QStringLiteral("SQLITE_FULL");
    case SQLITE_CANTOPEN: return QStringLiteral("SQLITE_CANTOPEN");
    case SQLITE_PROTOCOL: return QStringLiteral("SQLITE_PROTOCOL");
    case SQLITE_EMPTY: return QStringLiteral("SQLITE_EMPTY");
    case SQLITE_SCHEMA: return QStringLiteral("SQLITE_SCHEMA");
    case SQLITE_TOOBIG: return QStringLiteral("SQLITE_TOOBIG");
    case SQLITE_CONSTRAINT: return QStringLiteral("SQLITE_CONSTRAINT");
    case SQLITE_MISMATCH: return QStringLiteral("SQLITE_MISMATCH");
    case SQLITE_MISUSE: return QStringLiteral("SQLITE_MISUSE");
    case SQLITE_NOLFS: return QStringLiteral("SQLITE_NOLFS");
    case SQLITE_AUTH: return QStringLiteral("SQLITE_AUTH");
    case SQLITE_FORMAT: return QStringLiteral("SQLITE_FORMAT");
    case SQLITE_RANGE: return QStringLiteral("SQLITE_RANGE");
    case SQLITE_NOTADB: return QStringLiteral("SQLITE_NOTADB");
    case SQLITE_NOTICE: return QStringLiteral("SQLITE_NOTICE");
    case SQLITE_WARNING: return QStringLiteral("SQLITE_WARNING");
    case SQLITE_ROW: return QStringLiteral("SQLITE_ROW");
    case SQLITE_DONE: return QStringLiteral("SQLITE_DONE");
    default: return QStringLiteral("SQLITE_UNKNOWN(%1)").arg(code);
    }
}

namespace {

// At most this much of a refused SQL text is shown in its message.
constexpr int kShownSqlChars = 200;

QString shownSql(const char* sql, qsizetype size)
{
    QString text = QString::fromUtf8(sql, size);
    text.replace(QChar(0), QStringLiteral("\\0"));
    return text.size() > kShownSqlChars ? text.left(kShownSqlChars) + QStringLiteral("...") : text;
}

// Prepares the one statement of an SQL text. Anything after it but blanks,
// semicolons and comments (a second statement, a NUL) refuses the whole
// text before any of it runs: a text built from names or values must never
// carry a statement of its own.
void prepareOne(sqlite3* db, const char* sql, qsizetype size, sqlite3_stmt** out)
{
    *out = nullptr;
    const char* end = sql + size;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql, int(size), out, &tail) != SQLITE_OK)
        raiseSqliteError(db);
    if (!*out)
        throw DatabaseError(QStringLiteral("SQLITE_MISUSE - not an SQL statement: \"%1\"").arg(shownSql(sql, size)));
    if (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* rest = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, int(end - tail), &next, &rest);
        // Neither statement has run: their finalize has nothing to report.
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next || rest < end) {
            sqlite3_finalize(*out);
            *out = nullptr;
            throw DatabaseError(QStringLiteral("SQLITE_MISUSE - an SQL text must hold one statement, and this one "
                                               "holds more, so none of it was run: \"%1\"")
                                    .arg(shownSql(sql, size)));
        }
    }
}

// Binds the values of one statement. Texts go in as UTF-8 held in `keep`
// until the statement has run, so SQLite neither converts nor copies them.
template <typename List>
void bindAll(const SqliteConnection& conn, sqlite3_stmt* stmt, const List& params, std::vector<QByteArray>& keep)
{
    keep.resize(params.size());
    for (int i = 0; i < int(params.size()); ++i) {
        const QVariant& v = params[i];
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                break;
            default:
                keep[i] = v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData())->toUtf8()
                                                           : v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, i + 1, keep[i].constData(), int(keep[i].size()), SQLITE_STATIC);
            }
        }
        if (rc != SQLITE_OK)
            conn.raise();
    }
}

SqliteDataset::FieldType typeFromDecl(const char* decl, int& size)
{
    size = 0;
    if (!decl)
        return SqliteDataset::FieldType::String;
    const QString declared = QString::fromUtf8(decl).trimmed().toUpper();
    if (declared.startsWith(QLatin1String("INT")))
        return SqliteDataset::FieldType::Integer;
    if (declared.startsWith(QLatin1String("FLOAT")) || declared.startsWith(QLatin1String("REAL"))
        || declared.startsWith(QLatin1String("DOUBLE")) || declared.startsWith(QLatin1String("NUMERIC")))
        return SqliteDataset::FieldType::Float;
    if (declared.startsWith(QLatin1String("VARCHAR")) || declared.startsWith(QLatin1String("CHAR"))) {
        static const QRegularExpression length(QStringLiteral("\\((\\d+)\\)"));
        const auto match = length.match(declared);
        size = match.hasMatch() ? match.captured(1).toInt() : 255;
        return SqliteDataset::FieldType::String;
    }
    return SqliteDataset::FieldType::Memo;
}

// A stored value as a number column reads it, its type already known; the
// value itself is asked for only in the form it has, which converts nothing.
template <typename Integer, typename Real, typename Text>
std::optional<qint64> readWholeNumber(int storedType, Integer integer, Real real, Text text)
{
    switch (storedType) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return integer();
    case SQLITE_FLOAT: return wholeNumber(real());
    default: {
        bool ok = false;
        const qint64 number = QString::fromUtf8(reinterpret_cast<const char*>(text())).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    }
}

std::optional<qint64> columnWholeNumber(sqlite3_stmt* stmt, int col, int storedType)
{
    return readWholeNumber(
        storedType, [&] { return sqlite3_column_int64(stmt, col); }, [&] { return sqlite3_column_double(stmt, col); },
        [&] { return sqlite3_column_text(stmt, col); });
}

// Keeps a stored value as its field reads it: a number column holding
// something that is not a number in full reads as empty. A column of no
// declared type (an expression) comes as Memo and keeps what SQLite gives.
template <typename Store>
void readCell(Store& out, sqlite3_stmt* stmt, int col, SqliteDataset::FieldType type)
{
    const int storedType = sqlite3_column_type(stmt, col);
    if (storedType == SQLITE_NULL) {
        out.push(Store::Null, 0);
        return;
    }
    if (type == SqliteDataset::FieldType::Integer) {
        const std::optional<qint64> whole = columnWholeNumber(stmt, col, storedType);
        out.push(whole ? Store::Integer : Store::Null, whole.value_or(0));
        return;
    }
    if (type == SqliteDataset::FieldType::Float) {
        if (storedType == SQLITE_INTEGER || storedType == SQLITE_FLOAT) {
            out.pushReal(sqlite3_column_double(stmt, col));
        } else {
            bool ok = false;
            const double v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)))
                                 .trimmed().toDouble(&ok);
            if (ok)
                out.pushReal(v);
            else
                out.push(Store::Null, 0);
        }
        return;
    }
    switch (storedType) {
    case SQLITE_INTEGER:
        out.push(Store::Integer, sqlite3_column_int64(stmt, col));
        break;
    case SQLITE_FLOAT:
        out.pushReal(sqlite3_column_double(stmt, col));
        break;
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        out.pushText(text, size_t(sqlite3_column_bytes(stmt, col)));
        break;
    }
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) void zeroUpperAvx()
{
    _mm256_zeroupper();
}
#endif

// Qt's hash of a string (any QHash or QSet keyed by text) leaves the upper
// halves of the AVX registers in use on a processor with VAES. Until they are
// cleared, every SSE instruction after it (all of SQLite, the store) waits on
// them, and reading a large result takes a quarter longer.
// For register_bench open: a third above its floor before the read cleared
// them (together with the dataset's own field hash), 1.03 since (goal 1.2);
// re-sort 1.02, dataset_bench read CPU 1.02 (goal 1.2). Every read clears
// them, as the benchmarks' reads do; it costs one instruction.
void clearUpperVectorHalves()
{
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        zeroUpperAvx();
#endif
}

// Set by tests only (see SqliteConnection::setTriggersRunForTesting).
bool triggersRunForTesting = false;

} // namespace

std::optional<qint64> wholeNumber(double real)
{
    // -2^63 and 2^63 are exact doubles; every double in between with no
    // fraction is a 64-bit integer. NaN fails both comparisons.
    constexpr double lowest = -9223372036854775808.0;
    if (!(real >= lowest && real < -lowest) || real != std::trunc(real))
        return std::nullopt;
    return static_cast<qint64>(real);
}

std::optional<qint64> storedWholeNumber(sqlite3_stmt* stmt, int column)
{
    return columnWholeNumber(stmt, column, sqlite3_column_type(stmt, column));
}

std::optional<qint64> storedWholeNumber(sqlite3_value* value)
{
    return readWholeNumber(
        sqlite3_value_type(value), [&] { return sqlite3_value_int64(value); },
        [&] { return sqlite3_value_double(value); }, [&] { return sqlite3_value_text(value); });
}

// --- SqliteConnection -----------------------------------------------------

SqliteConnection::SqliteConnection(const QString& fileName, bool create)
{
    // One connection serves one operation on one thread: SQLite's own
    // mutexes would only cost time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        // Nothing ran on the handle, so nothing can keep it open.
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(sqliteCodeName(rc) + QStringLiteral(" - ") + msg
                            + QStringLiteral(" (") + fileName + QStringLiteral(")"));
    }
    try {
        configureForUntrustedFile(fileName);
    } catch (...) {
        sqlite3_close(db_);   // as above
        db_ = nullptr;
        throw;
    }
    // Only sets the handler on an open connection: it cannot fail.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

void SqliteConnection::configureForUntrustedFile(const QString& fileName)
{
    // As SQLite advises for database files from elsewhere: an account file
    // restored from a backup, sent by someone or changed by another program
    // may hold triggers, views and generated columns of anyone's making.
    // Nothing of its schema may run when the program reads or writes it.
    struct Setting {
        int option;
        int value;
        const char* what;
    };
    const Setting settings[] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1, "defensive mode on"},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, "the file's schema untrusted"},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, triggersRunForTesting ? 1 : 0, "triggers off"},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0, "views off"},
    };
    for (const Setting& setting : settings) {
        int now = -1;
        const int rc = sqlite3_db_config(db_, setting.option, setting.value, &now);
        if (rc != SQLITE_OK || now != setting.value)
            throw DatabaseError(QStringLiteral("%1 - the connection to \"%2\" cannot be made safe for a file from "
                                               "elsewhere (%3), so the file was not opened")
                                    .arg(sqliteCodeName(rc == SQLITE_OK ? SQLITE_ERROR : rc), fileName,
                                         QLatin1String(setting.what)));
    }
    // These give the limit before, not a result code. Ours lie far below
    // SQLite's own ceiling; a build with a lower one would only be stricter.
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, kMaxSqlBytes);
}

void SqliteConnection::setTriggersRunForTesting(bool run)
{
    triggersRunForTesting = run;
}

SqliteConnection::~SqliteConnection()
{
    // Every statement lives in a narrower scope than its connection and is
    // finalized first, so the close has nothing to refuse; a transaction
    // still open is rolled back by it.
    sqlite3_close(db_);
}

void SqliteConnection::raise() const
{
    raiseSqliteError(db_);
}

void raiseSqliteError(sqlite3* db)
{
    const int code = sqlite3_errcode(db);
    QString text = sqliteCodeName(code) + QStringLiteral(" - ") + QString::fromUtf8(sqlite3_errmsg(db));
    if ((code & 0xff) == SQLITE_TOOBIG)
        text += QStringLiteral(" (no single value may be larger than %1 MiB)").arg(kMaxValueBytes / (1024 * 1024));
    throw DatabaseError(text);
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql)
{
    prepareOne(db, sql, qsizetype(std::strlen(sql)), &stmt);
}

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    prepareOne(db, utf8.constData(), utf8.size(), &stmt);
}

SqliteStatement::~SqliteStatement()
{
    // Gives the last step's result again, which step() looked at (or an
    // error already on its way out).
    sqlite3_finalize(stmt);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        raiseSqliteError(sqlite3_db_handle(stmt));
    return false;
}

namespace {

void checkBind(sqlite3_stmt* stmt, int rc)
{
    if (rc != SQLITE_OK)
        raiseSqliteError(sqlite3_db_handle(stmt));
}

} // namespace

void SqliteStatement::bindInteger(int index, qint64 value)
{
    checkBind(stmt, sqlite3_bind_int64(stmt, index, value));
}

void SqliteStatement::bindReal(int index, double value)
{
    checkBind(stmt, sqlite3_bind_double(stmt, index, value));
}

void SqliteStatement::bindNull(int index)
{
    checkBind(stmt, sqlite3_bind_null(stmt, index));
}

void SqliteStatement::bindText(int index, QByteArrayView utf8)
{
    // A null view has no bytes to point at; SQLite would bind it as NULL.
    checkBind(stmt, sqlite3_bind_text64(stmt, index, utf8.data() ? utf8.data() : "", sqlite3_uint64(utf8.size()),
                                        SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::bindTextInPlace(int index, QByteArrayView utf8)
{
    checkBind(stmt, sqlite3_bind_text64(stmt, index, utf8.data() ? utf8.data() : "", sqlite3_uint64(utf8.size()),
                                        SQLITE_STATIC, SQLITE_UTF8));
}

void SqliteConnection::exec(const QString& sql)
{
    SqliteStatement statement(db_, sql);
    while (statement.step()) {
    }
}

void SqliteConnection::exec(const QString& sql, const QVariantList& params)
{
    SqliteStatement statement(db_, sql);
    std::vector<QByteArray> keep;
    bindAll(*this, statement.stmt, params, keep);
    while (statement.step()) {
    }
}

std::optional<QString> unstorableCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isNull())
            return QStringLiteral("a NUL character (code 0)");
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return QStringLiteral("half of a character pair (U+%1) without its other half")
                .arg(QString::number(c.unicode(), 16).toUpper());
    }
    return std::nullopt;
}

QString sqlName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QByteArray utf8 = name.toUtf8();
    if (plain.match(name).hasMatch() && !sqlite3_keyword_check(utf8.constData(), int(utf8.size())))
        return name;
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// --- SqliteDataset --------------------------------------------------------

SqliteDataset::SqliteDataset(const QString& fileName) : fileName_(fileName) {}
SqliteDataset::~SqliteDataset() = default;

void SqliteDataset::setFileName(const QString& fileName)
{
    fileName_ = fileName;
}

void SqliteDataset::setSql(const QString& sql)
{
    sql_ = sql;
}

void SqliteDataset::setTableName(const QString& table)
{
    tableName_ = table;
}

void SqliteDataset::open()
{
    const QString sql = tableName_.isEmpty() ? sql_ : QStringLiteral("select * from ") + sqlName(tableName_);
    readQuery(sql, {});
}

void SqliteDataset::open(const QString& sql, const QVariantList& params)
{
    sql_ = sql;
    readQuery(sql, params);
}

void SqliteDataset::readQuery(const QString& sql, const QVariantList& params)
{
    close();
    SqliteConnection conn(fileName_, false);
    SqliteStatement statement(conn.handle(), sql);
    std::vector<QByteArray> keep;
    bindAll(conn, statement.stmt, params, keep);

    const int columns = sqlite3_column_count(statement.stmt);
    std::vector<FieldType> types;
    const QList<FieldDef> defs = resultFields(statement.stmt, types);
    // The rows go into the room the last result left (close() keeps it): a
    // register read again (a re-sort, a new filter) takes no fresh memory.
    clearUpperVectorHalves();   // before SQLite steps through the result
    int count = 0;
    try {
        int rc = sqlite3_step(statement.stmt);
        // While the first row is out, the read holds the file: no write can
        // commit until the last row is read, so this is the version read.
        // Kept for every read, one 28-byte read of the header; only the
        // register's rows are ever compared (selection_bench Delete).
        fileVersion_ = rc == SQLITE_ROW ? fileVersion(conn.handle()) : std::nullopt;
        for (; rc == SQLITE_ROW; rc = sqlite3_step(statement.stmt)) {
            for (int c = 0; c < columns; ++c)
                readCell(rows_, statement.stmt, c, types[size_t(c)]);
            ++count;
        }
        if (rc != SQLITE_DONE)
            conn.raise();
    } catch (...) {
        rows_.clear();
        throw;
    }

    setFieldDefs(defs);
    rowCount_ = count;
    recNo_ = 0;
    active_ = true;
}

QList<SqliteDataset::FieldDef> SqliteDataset::resultFields(sqlite3_stmt* stmt, std::vector<FieldType>& readAs)
{
    const int columns = sqlite3_column_count(stmt);
    QList<FieldDef> defs;
    defs.reserve(columns);
    readAs.assign(size_t(columns), FieldType::Memo);
    for (int c = 0; c < columns; ++c) {
        FieldDef field;
        field.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* decl = sqlite3_column_decltype(stmt, c);
        field.type = typeFromDecl(decl, field.size);
        if (decl)
            readAs[size_t(c)] = field.type;   // undeclared: as stored
        defs.append(field);
    }
    return defs;
}

namespace {

// Puts a row's cells, as readCell reads them, into the room made for the
// row at its place in the result.
template <typename Store>
class CellsAt {
public:
    enum Kind : uint8_t { Null = Store::Null, Integer = Store::Integer, Float = Store::Float, Text = Store::Text };

    CellsAt(Store& store, size_t first) : store_(store), at_(first) {}
    void push(Kind kind, qint64 v)
    {
        if (kind == Null)
            store_.setNull(at_++);
        else
            store_.setInteger(at_++, v);
    }
    void pushReal(double v) { store_.setReal(at_++, v); }
    void pushText(const char* utf8, size_t n) { store_.setUtf8(at_++, QByteArrayView(utf8, qsizetype(n))); }

private:
    Store& store_;
    size_t at_;
};

} // namespace

void SqliteDataset::openInOrder(const QString& orderSql, const QString& rowsSql, const QVariantList& params)
{
    close();
    sql_ = rowsSql;
    SqliteConnection conn(fileName_, false);
    // One snapshot for both reads: no write commits in between.
    conn.exec(QStringLiteral("BEGIN"));
    struct EndRead {
        SqliteConnection& conn;
        ~EndRead() { sqlite3_exec(conn.handle(), "COMMIT", nullptr, nullptr, nullptr); }
    } endRead{conn};

    // Each row identity with its place in the result, by identity.
    std::vector<std::pair<qint64, int>> places;
    {
        SqliteStatement order(conn.handle(), orderSql);
        std::vector<QByteArray> keep;
        bindAll(conn, order.stmt, params, keep);
        int rc = sqlite3_step(order.stmt);
        fileVersion_ = rc == SQLITE_ROW ? fileVersion(conn.handle()) : std::nullopt;
        for (; rc == SQLITE_ROW; rc = sqlite3_step(order.stmt))
            places.emplace_back(sqlite3_column_int64(order.stmt, 0), int(places.size()));
        if (rc != SQLITE_DONE)
            conn.raise();
    }
    std::sort(places.begin(), places.end());

    SqliteStatement rows(conn.handle(), rowsSql);
    std::vector<QByteArray> keep;
    bindAll(conn, rows.stmt, params, keep);
    const int columns = sqlite3_column_count(rows.stmt);
    std::vector<FieldType> types;
    const QList<FieldDef> defs = resultFields(rows.stmt, types);
    clearUpperVectorHalves();   // before SQLite steps through the result
    size_t placed = 0;
    try {
        rows_.addNulls(places.size() * size_t(columns));
        int rc = sqlite3_step(rows.stmt);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(rows.stmt)) {
            const qint64 id = sqlite3_column_int64(rows.stmt, 0);
            const auto at = std::lower_bound(places.begin(), places.end(), std::pair<qint64, int>(id, 0));
            if (at == places.end() || at->first != id)
                continue;
            CellsAt<Store> cells(rows_, size_t(at->second) * size_t(columns));
            for (int c = 0; c < columns; ++c)
                readCell(cells, rows.stmt, c, types[size_t(c)]);
            ++placed;
        }
        if (rc != SQLITE_DONE)
            conn.raise();
        if (placed != places.size())
            throw DatabaseError(QStringLiteral("SQLITE_ERROR - the rows to read and their order do not match"));
    } catch (...) {
        rows_.clear();
        fileVersion_.reset();
        throw;
    }

    setFieldDefs(defs);
    rowCount_ = int(places.size());
    recNo_ = 0;
    active_ = true;
}

void SqliteDataset::close()
{
    active_ = false;
    fileVersion_.reset();
    rows_.clear();
    rowCount_ = 0;
    recNo_ = 0;
    appending_ = false;
    pending_.clear();
    pendingRows_ = 0;
}

void SqliteDataset::execSql()
{
    execSql(sql_);
}

void SqliteDataset::execSql(const QString& sql)
{
    SqliteConnection conn(fileName_, false);
    conn.exec(sql);
}

void SqliteDataset::execSql(const QString& sql, const QVariantList& params)
{
    SqliteConnection conn(fileName_, false);
    conn.exec(sql, params);
}

void SqliteDataset::setFieldDefs(const QList<FieldDef>& defs)
{
    defs_ = defs;
    fieldOf_.clear();
    for (int i = defs_.size() - 1; i >= 0; --i)   // the first of equal names wins
        fieldOf_[defs_[i].name] = i;
}

size_t SqliteDataset::NameHash::operator()(const QString& name) const noexcept
{
    // FNV-1a over the UTF-16 units.
    uint64_t h = 14695981039346656037ull;
    for (const QChar ch : name) {
        h ^= ch.unicode();
        h *= 1099511628211ull;
    }
    return size_t(h);
}

int SqliteDataset::fieldIndex(const QString& name) const
{
    if (const auto it = fieldOf_.find(name); it != fieldOf_.end())
        return it->second;
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

[[noreturn]] void raiseFieldNotFound(const QString& name)
{
    throw DatabaseError(QStringLiteral("Field not found : \"%1\"").arg(name));
}

} // namespace

SqliteDataset::Field SqliteDataset::fieldByName(const QString& name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        raiseFieldNotFound(name);
    return Field(this, i);
}

SqliteDataset::ReadOnlyField SqliteDataset::fieldByName(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        raiseFieldNotFound(name);
    return ReadOnlyField(this, i);
}

std::pair<const SqliteDataset::Store*, size_t> SqliteDataset::at(int field) const
{
    if (appending_)
        return {&pending_, size_t(pendingRows_ - 1) * defs_.size() + field};
    if (recNo_ < 0 || recNo_ >= rowCount_)
        return {nullptr, 0};
    return {&rows_, size_t(recNo_) * defs_.size() + field};
}

std::pair<SqliteDataset::Store*, size_t> SqliteDataset::at(int field)
{
    if (appending_)
        return {&pending_, size_t(pendingRows_ - 1) * defs_.size() + field};
    if (recNo_ < 0 || recNo_ >= rowCount_)
        throw DatabaseError(QStringLiteral("No current record"));
    return {&rows_, size_t(recNo_) * defs_.size() + field};
}

void SqliteDataset::append()
{
    if (!active_)
        throw DatabaseError(QStringLiteral("Dataset is not open"));
    if (appending_)
        post();
    pending_.addNulls(size_t(defs_.size()));
    ++pendingRows_;
    appending_ = true;
}

void SqliteDataset::post()
{
    appending_ = false;
}

void SqliteDataset::cancel()
{
    if (!appending_)
        return;
    pending_.dropLast(size_t(defs_.size()));
    --pendingRows_;
    appending_ = false;
}

QString SqliteDataset::insertSql() const
{
    QStringList columns;
    QStringList marks;
    // The column names are the file's own: each goes in as one name.
    for (const FieldDef& field : defs_) {
        columns << sqlName(field.name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
        .arg(sqlName(tableName_), columns.join(','), marks.join(','));
}

int SqliteDataset::bindPendingRow(sqlite3_stmt* insert, int row, std::vector<char>& boundNull) const
{
    // A new statement's parameters are NULL, and reset keeps the bindings:
    // a NULL is bound again only where the row before bound something else.
    // The texts stay in the store until the row has run: bound in place.
    const int columns = defs_.size();
    for (int c = 0; c < columns; ++c) {
        const size_t i = size_t(row) * columns + c;
        const bool isNull = pending_.kind(i) == Store::Null;
        if (isNull && boundNull[size_t(c)])
            continue;
        boundNull[size_t(c)] = isNull;
        int rc = SQLITE_OK;
        switch (pending_.kind(i)) {
        case Store::Null: rc = sqlite3_bind_null(insert, c + 1); break;
        case Store::Integer: rc = sqlite3_bind_int64(insert, c + 1, pending_.integer(i)); break;
        case Store::Float: rc = sqlite3_bind_double(insert, c + 1, pending_.real(i)); break;
        default:
            rc = sqlite3_bind_text(insert, c + 1, pending_.textData(i), pending_.textSize(i), SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

void SqliteDataset::applyUpdates(const QString& firstStatement)
{
    post();
    if (pendingRows_ == 0 && firstStatement.isEmpty())
        return;
    if (tableName_.isEmpty())
        throw DatabaseError(QStringLiteral("SQLITE_MISUSE - no table to apply updates to"));

    SqliteConnection conn(fileName_, false);
    SqliteStatement insert(conn.handle(), insertSql());
    sqlite3* db = conn.handle();
    auto dropPending = [this] {
        pending_.clear();
        pendingRows_ = 0;
    };
    // Begun only when a row (or the first statement) is there to write, and
    // committed every kRowsPerTransaction rows.
    std::optional<WriteTransaction> transaction;
    try {
        if (!firstStatement.isEmpty()) {
            transaction.emplace(conn, WriteTransaction::Lock::Deferred);
            conn.exec(firstStatement);
        }
        std::vector<char> boundNull(size_t(defs_.size()), 1);
        int inTransaction = 0;
        for (int row = 0; row < pendingRows_; ++row) {
            if (!transaction)
                transaction.emplace(conn, WriteTransaction::Lock::Deferred);
            // The resets here and below repeat the result of the last step,
            // which was looked at when it ran.
            sqlite3_reset(insert.stmt);
            if (bindPendingRow(insert.stmt, row, boundNull) != SQLITE_OK || sqlite3_step(insert.stmt) != SQLITE_DONE)
                raiseSqliteError(db);
            if (++inTransaction == kRowsPerTransaction) {
                sqlite3_reset(insert.stmt);
                transaction->commit();
                transaction.reset();
                inTransaction = 0;
            }
        }
        sqlite3_reset(insert.stmt);
        if (transaction)
            transaction->commit();
    } catch (...) {
        // The error's text is taken when it is raised, before the rollback.
        sqlite3_reset(insert.stmt);
        transaction.reset();
        dropPending();
        throw;
    }
    dropPending();
}

QString SqliteDataset::createTableSql(const QString& table, const QList<FieldDef>& defs)
{
    QStringList parts;
    for (const FieldDef& field : defs) {
        const QString name = sqlName(field.name);
        switch (field.type) {
        case FieldType::Integer: parts << name + QStringLiteral(" INTEGER"); break;
        case FieldType::Float: parts << name + QStringLiteral(" FLOAT"); break;
        case FieldType::Memo: parts << name + QStringLiteral(" TEXT"); break;
        case FieldType::String:
            parts << name + QStringLiteral(" VARCHAR(%1)").arg(field.size > 0 ? field.size : 255);
            break;
        }
    }
    return QStringLiteral("CREATE TABLE ") + sqlName(table) + QStringLiteral(" (") + parts.join(QStringLiteral(" , "))
           + QStringLiteral(");");
}

void SqliteDataset::createTable()
{
    SqliteConnection conn(fileName_, true);
    conn.exec(createTableSql(tableName_, defs_));
}

// --- Field ----------------------------------------------------------------

const SqliteDataset::FieldDef& SqliteDataset::ReadOnlyField::def() const
{
    return dataset_->defs_[index_];
}

QVariant SqliteDataset::ReadOnlyField::value() const
{
    const auto [store, i] = dataset_->at(index_);
    return store ? store->value(i) : QVariant();
}

bool SqliteDataset::ReadOnlyField::isNull() const
{
    const auto [store, i] = dataset_->at(index_);
    return !store || store->kind(i) == Store::Null;
}

QString SqliteDataset::ReadOnlyField::asString() const
{
    const auto [store, i] = dataset_->at(index_);
    if (!store)
        return {};
    switch (store->kind(i)) {
    case Store::Null: return {};
    case Store::Integer: return QString::number(store->integer(i));
    case Store::Float: return floatText(store->real(i));
    default: return store->text(i);
    }
}

qint64 SqliteDataset::ReadOnlyField::asInteger() const
{
    const auto [store, i] = dataset_->at(index_);
    if (!store)
        return 0;
    switch (store->kind(i)) {
    case Store::Null: return 0;
    case Store::Integer: return store->integer(i);
    case Store::Float: {
        // A fraction is cut toward zero; a value no 64-bit integer holds
        // (NaN, an infinity, 1e300) is unreadable and reads as empty does.
        const double real = store->real(i);
        return wholeNumber(std::trunc(real)).value_or(0);
    }
    default: {
        const QString text = store->text(i);
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("\"%1\" is not a valid integer value").arg(textExcerpt(text)));
        return n;
    }
    }
}

double SqliteDataset::ReadOnlyField::asFloat() const
{
    const auto [store, i] = dataset_->at(index_);
    if (!store)
        return 0.0;
    switch (store->kind(i)) {
    case Store::Null: return 0.0;
    case Store::Integer: return double(store->integer(i));
    case Store::Float: return store->real(i);
    default: {
        const QString text = store->text(i);
        bool ok = false;
        const double real = text.trimmed().toDouble(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("\"%1\" is not a valid floating point value").arg(textExcerpt(text)));
        return real;
    }
    }
}

void SqliteDataset::Field::setAsString(const QString& text)
{
    const auto [store, i] = writable_->at(index_);
    if (text.isEmpty()) {
        store->setNull(i);
        return;
    }
    const FieldDef& field = def();
    switch (field.type) {
    case FieldType::Integer: {
        bool ok = false;
        qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("\"%1\" is not a valid integer value").arg(textExcerpt(text)));
        store->setInteger(i, n);
        break;
    }
    case FieldType::Float: {
        bool ok = false;
        double v = text.trimmed().toDouble(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("\"%1\" is not a valid floating point value").arg(textExcerpt(text)));
        store->setReal(i, v);
        break;
    }
    case FieldType::String:
        if (field.size > 0 && text.size() > field.size) {
            // Only what can be kept is encoded: one unit more than the length
            // shows whether the last character kept would be half a pair.
            const QByteArray head = QStringView(text).first(field.size + 1).toUtf8();
            store->setUtf8(i, QByteArrayView(head).first(declaredLengthCut(head, field.size)));
        } else {
            store->setText(i, text);
        }
        break;
    case FieldType::Memo:
        store->setText(i, text);
        break;
    }
}

void SqliteDataset::Field::setAsInteger(qint64 v)
{
    const auto [store, i] = writable_->at(index_);
    store->setInteger(i, v);
}

void SqliteDataset::Field::setAsFloat(double v)
{
    const auto [store, i] = writable_->at(index_);
    store->setReal(i, v);
}

void SqliteDataset::Field::setValue(const QVariant& v)
{
    const auto [store, i] = writable_->at(index_);
    store->setValue(i, v);
}

void SqliteDataset::Field::clear()
{
    const auto [store, i] = writable_->at(index_);
    store->setNull(i);
}

std::optional<int> declaredTextLength(sqlite3* db, const char* table, const char* column)
{
    const char* declared = nullptr;
    if (sqlite3_table_column_metadata(db, nullptr, table, column, &declared, nullptr, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return std::nullopt;
    int size = 0;
    // As a table-mode append reads the column's field.
    if (typeFromDecl(declared, size) != SqliteDataset::FieldType::String || size < 1)
        return std::nullopt;
    return size;
}

// --- Store ----------------------------------------------------------------

void SqliteDataset::Store::clear()
{
    kinds_.clear();
    slots_.clear();
    text_.clear();
    apart_.clear();
}

void SqliteDataset::Store::addNulls(size_t n)
{
    kinds_.resize(kinds_.size() + n, Null);
    slots_.resize(slots_.size() + n, Slot{0});
}

void SqliteDataset::Store::dropLast(size_t n)
{
    kinds_.resize(kinds_.size() - n);
    slots_.resize(slots_.size() - n);
}

std::optional<quint32> fileVersion(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return std::nullopt;
    unsigned char header[28] = {};
    if (file->pMethods->xRead(file, header, int(sizeof header), 0) != SQLITE_OK)
        return std::nullopt;
    // Bytes 18 and 19 are 1 in a file that keeps a rollback journal; a
    // write-ahead log (2) commits without counting.
    if (header[18] != 1 || header[19] != 1)
        return std::nullopt;
    return quint32(header[24]) << 24 | quint32(header[25]) << 16 | quint32(header[26]) << 8 | quint32(header[27]);
}

SqliteDataset::CellView SqliteDataset::cellView(int row, int field) const
{
    const size_t i = size_t(row) * defs_.size() + field;
    CellView cell;
    switch (rows_.kind(i)) {
    case Store::Null: break;
    case Store::Integer: cell.kind = CellView::Kind::Integer; cell.integer = rows_.integer(i); break;
    case Store::Float: cell.kind = CellView::Kind::Float; cell.real = rows_.real(i); break;
    default: cell.kind = CellView::Kind::Text; cell.text = QByteArrayView(rows_.textData(i), rows_.textSize(i)); break;
    }
    return cell;
}

QVariant SqliteDataset::Store::value(size_t i) const
{
    switch (kind(i)) {
    case Null: return {};
    case Integer: return QVariant(integer(i));
    case Float: return QVariant(real(i));
    default: return QVariant(text(i));
    }
}

void SqliteDataset::Store::tooBig()
{
    throw DatabaseError(QStringLiteral("SQLITE_TOOBIG - the result is too large to hold"));
}

void SqliteDataset::Store::setInteger(size_t i, qint64 v)
{
    kinds_[i] = Integer;
    slots_[i].i = v;
}

void SqliteDataset::Store::setReal(size_t i, double v)
{
    kinds_[i] = Float;
    slots_[i].d = v;
}

void SqliteDataset::Store::setText(size_t i, const QString& text)
{
    // Plain ASCII, by far the most common, goes in without a conversion.
    const qsizetype n = text.size();
    const QChar* u = text.constData();
    qsizetype k = 0;
    if (size_t(n) < kApartBytes)
        while (k < n && u[k].unicode() < 0x80)
            ++k;
    if (k < n || n == 0) {
        setUtf8(i, text.toUtf8());
        return;
    }
    const uint32_t off = uint32_t(text_.size());
    if (text_.size() + size_t(n) > std::numeric_limits<uint32_t>::max())
        throw DatabaseError(QStringLiteral("SQLITE_TOOBIG - the result is too large to hold"));
    text_.resize(off + size_t(n));
    char* out = text_.data() + off;
    for (qsizetype j = 0; j < n; ++j)
        out[j] = char(u[j].unicode());
    kinds_[i] = Text;
    slots_[i].t.off = off;
    slots_[i].t.len = uint32_t(n);
}

void SqliteDataset::Store::setUtf8(size_t i, QByteArrayView utf8)
{
    placeText(slots_[i], utf8.data(), size_t(utf8.size()));
    kinds_[i] = Text;
}

// As the values are bound: whole numbers and truth values as integers,
// floating values as reals, anything else as its text.
void SqliteDataset::Store::setValue(size_t i, const QVariant& v)
{
    if (v.isNull()) {
        setNull(i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        setInteger(i, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        setReal(i, v.toDouble());
        break;
    default:
        setText(i, v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : v.toString());
        break;
    }
}

} // namespace penvora
