#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/AppError.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace penvora {

// A small dataset over one SQLite file, in the manner the account code was
// written against: set a file and either an SQL text or a table name, open()
// to read every row into memory, walk the rows, read fields by name; or
// append() rows in table mode and applyUpdates() to insert them.
//
// Every operation opens its own connection and closes it before returning,
// so no read lock outlives the call that took it.
class SqliteDataset {
public:
    enum class FieldType { Integer, Float, String, Memo };

    struct FieldDef {
        QString name;
        FieldType type = FieldType::String;
        int size = 0;       // characters, for String fields
    };

    // One field of the current row (or of the row being appended), to read.
    // Without a current row it reads as empty.
    class ReadOnlyField {
    public:
        QString asString() const;
        qint64 asInteger() const;     // empty reads as 0
        double asFloat() const;       // empty reads as 0
        bool isNull() const;
        QVariant value() const;       // as stored: null, qint64, double or QString

        const FieldDef& def() const;

    protected:
        friend class SqliteDataset;
        ReadOnlyField(const SqliteDataset* dataset, int index) : dataset_(dataset), index_(index) {}
        const SqliteDataset* dataset_;
        int index_;
    };

    // The same field, to read and to set.
    class Field : public ReadOnlyField {
    public:
        void setAsString(const QString& text);
        void setAsInteger(qint64 v);
        void setAsFloat(double v);
        void setValue(const QVariant& v);
        void clear();

    private:
        friend class SqliteDataset;
        Field(SqliteDataset* dataset, int index) : ReadOnlyField(dataset, index), writable_(dataset) {}
        SqliteDataset* writable_;
    };

    explicit SqliteDataset(const QString& fileName = {});
    ~SqliteDataset();
    SqliteDataset(const SqliteDataset&) = delete;
    SqliteDataset& operator=(const SqliteDataset&) = delete;

    void setFileName(const QString& fileName);
    const QString& fileName() const { return fileName_; }
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    void setTableName(const QString& table);   // table mode: reads "select * from T"
    const QString& tableName() const { return tableName_; }

    // Reads every row of the statement (or of the table) into memory.
    void open();
    void close();
    bool active() const { return active_; }

    // Runs the SQL text, or the given statement: one statement per text. A
    // statement that fails to prepare or to run, and a text holding more
    // than one, raise DatabaseError.
    void execSql();
    void execSql(const QString& sql);
    // One statement with positional parameters (?1, ?2, ...). QVariant types:
    // null, integer, double, string.
    void execSql(const QString& sql, const QVariantList& params);
    // Opens a query with bound parameters.
    void open(const QString& sql, const QVariantList& params);
    // Opens rowsSql, whose first column is the row identity, with its rows in
    // the order in which orderSql (the same parameters) lists their
    // identities; both read in one transaction. SQLite orders a result by
    // copying its whole rows several times over: so only the identities are
    // ordered, and a row with a text of 20 MB takes no 100 MB more to read.
    void openInOrder(const QString& orderSql, const QString& rowsSql, const QVariantList& params);

    int recordCount() const { return rowCount_; }
    bool isEmpty() const { return rowCount_ == 0; }
    void first() { recNo_ = 0; }
    void next() { if (recNo_ < rowCount_) ++recNo_; }
    bool eof() const { return recNo_ >= rowCount_; }
    int recNo() const { return recNo_; }
    void setRecNo(int row) { recNo_ = row; }

    const QList<FieldDef>& fieldDefs() const { return defs_; }
    int fieldIndex(const QString& name) const;   // -1 when absent (case-insensitive)
    Field fieldByName(const QString& name);      // raises when absent
    ReadOnlyField fieldByName(const QString& name) const;
    // A read value as stored: null, qint64, double or QString.
    QVariant value(int row, int field) const { return rows_.value(size_t(row) * defs_.size() + field); }
    // The same value seen where it lies, without a copy: a text as its
    // UTF-8 bytes as SQLite gave them. Valid until the dataset reads again.
    struct CellView {
        enum class Kind { Null, Integer, Float, Text };
        Kind kind = Kind::Null;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView text;
    };
    CellView cellView(int row, int field) const;
    // The file's change counter as the last read found it (see fileVersion);
    // nothing when the read met no row or the file does not count.
    std::optional<quint32> readFileVersion() const { return fileVersion_; }

    // Table mode: a new row, all fields NULL, becomes current until post().
    void append();
    void post();
    void cancel();
    // Inserts the posted rows: BEGIN, one INSERT per row over all columns,
    // COMMIT, at most 400 rows per transaction. On a failure the open
    // transaction is rolled back and DatabaseError raised; rows of earlier,
    // committed transactions stay. A first statement, when given, runs inside
    // the first transaction: a table replaced by its new rows is all or
    // nothing.
    void applyUpdates(const QString& firstStatement = {});
    int pendingCount() const { return pendingRows_; }

    // Table mode: CREATE TABLE from the field definitions, in the file's own form.
    void setFieldDefs(const QList<FieldDef>& defs);
    static QString createTableSql(const QString& table, const QList<FieldDef>& defs);
    void createTable();

    // Rows per transaction when applying appended rows.
    static constexpr int kRowsPerTransaction = 400;

private:
    friend class ReadOnlyField;
    friend class Field;

    // Values held compactly: per cell a one-byte kind and an 8-byte value;
    // every text of the store lies in one UTF-8 buffer and becomes a QString
    // only when it is read.
    class Store {
    public:
        enum Kind : uint8_t { Null, Integer, Float, Text };

        void clear();   // keeps the memory for the next rows
        void addNulls(size_t n);
        void dropLast(size_t n);
        size_t size() const { return kinds_.size(); }

        Kind kind(size_t i) const { return Kind(kinds_[i]); }
        qint64 integer(size_t i) const { return slots_[i].i; }
        double real(size_t i) const { return slots_[i].d; }
        const char* textData(size_t i) const
        {
            const Slot& s = slots_[i];
            return s.t.len & kApart ? apart_[s.t.off].data() : text_.data() + s.t.off;
        }
        int textSize(size_t i) const { return int(slots_[i].t.len & ~kApart); }
        QString text(size_t i) const { return QString::fromUtf8(textData(i), textSize(i)); }
        QVariant value(size_t i) const;

        // Inline: the read of a result runs them once per cell.
        [[gnu::always_inline]] void push(Kind k, qint64 v)
        {
            kinds_.push_back(k);
            slots_.push_back(Slot{v});
        }
        [[gnu::always_inline]] void pushReal(double v)
        {
            Slot s;
            s.d = v;
            kinds_.push_back(Float);
            slots_.push_back(s);
        }
        [[gnu::always_inline]] void pushText(const char* utf8, size_t n)
        {
            Slot s;
            placeText(s, utf8, n);
            kinds_.push_back(Text);
            slots_.push_back(s);
        }
        void setNull(size_t i) { kinds_[i] = Null; }
        void setInteger(size_t i, qint64 v);
        void setReal(size_t i, double v);
        void setText(size_t i, const QString& text);
        void setUtf8(size_t i, QByteArrayView utf8);
        void setValue(size_t i, const QVariant& v);

    private:
        union Slot {
            qint64 i;
            double d;
            struct {
                uint32_t off;
                uint32_t len;
            } t;
        };
        // A text this long is held apart, in a buffer of its own: the shared
        // one never grows by copying it (a 20 MB payee held 60 MB while
        // the buffer doubled). Its slot's length carries kApart, its offset
        // the index of its buffer. No value is longer than kMaxValueBytes.
        static constexpr size_t kApartBytes = size_t(1) << 20;
        static constexpr uint32_t kApart = uint32_t(1) << 31;
        void placeText(Slot& s, const char* utf8, size_t n)
        {
            if (n >= kApartBytes) {
                if (apart_.size() >= kApart || n >= kApart)
                    tooBig();
                apart_.emplace_back(utf8, n);
                s.t.off = uint32_t(apart_.size() - 1);
                s.t.len = uint32_t(n) | kApart;
                return;
            }
            s.t.off = appendText(utf8, n);
            s.t.len = uint32_t(n);
        }
        uint32_t appendText(const char* utf8, size_t n)
        {
            const size_t off = text_.size();
            if (off + n > UINT32_MAX)
                tooBig();
            text_.append(utf8, n);
            return uint32_t(off);
        }
        [[noreturn]] static void tooBig();

        std::vector<uint8_t> kinds_;
        std::vector<Slot> slots_;
        std::string text_;
        std::vector<std::string> apart_;
    };

    // The store and position of a field of the current row (or of the row
    // being appended); the const one gives null when there is none.
    std::pair<const Store*, size_t> at(int field) const;
    std::pair<Store*, size_t> at(int field);
    void readQuery(const QString& sql, const QVariantList& params);
    // The fields of a prepared statement's result, and how each is read.
    static QList<FieldDef> resultFields(sqlite3_stmt* stmt, std::vector<FieldType>& readAs);
    QString insertSql() const;
    // Binds appended row `row` to the INSERT; an SQLite error code on failure.
    int bindPendingRow(sqlite3_stmt* insert, int row, std::vector<char>& boundNull) const;

    QString fileName_;
    QString sql_;
    QString tableName_;
    bool active_ = false;
    QList<FieldDef> defs_;
    // Exact names; fieldByName runs for every value set, and for every value
    // a check page reads. The map came for dataset_bench append, then held to
    // CPU 1.2 (1.23 now, with no goal: no user waits on it). Hashed here, not
    // by Qt: its string hash leaves the upper halves of the AVX registers in
    // use, which slows every SSE instruction after it; it came with the read's
    // clearing of them (register_bench open, see clearUpperVectorHalves).
    struct NameHash {
        size_t operator()(const QString& name) const noexcept;
    };
    std::unordered_map<QString, int, NameHash> fieldOf_;
    Store rows_;           // every value of the result, row after row
    int rowCount_ = 0;
    int recNo_ = 0;
    std::optional<quint32> fileVersion_;
    bool appending_ = false;
    Store pending_;        // appended rows; while appending, the last is the new row
    int pendingRows_ = 0;
};

// A table or column name as SQL text: a plain name (letters, digits and
// "_", not a keyword) as it is, so the statements keep their form; any other
// in double quotes with each of its own doubled, so it stays one name.
QString sqlName(const QString& name);

// Why a text cannot be stored as it stands (a NUL, which ends a text for
// most readers, or half of a UTF-16 pair, which has no UTF-8 form); nothing
// when it can.
std::optional<QString> unstorableCharacter(const QString& text);

// The change counter of the file a connection holds: SQLite counts it up at
// every commit to a file kept with a rollback journal. Nothing for a file
// kept with a write-ahead log (which does not count) or one that cannot be
// read. Meaningful only while the connection holds a read or write lock.
// Read from the header through the connection's own file handle: opening
// the file again and closing it would drop the locks SQLite holds on it.
// Delete compares it with the register's read to skip judging each row of a
// file nothing wrote since: selection_bench Delete 1.49 with it, 2.5 when
// every row is judged (goal 2).
std::optional<quint32> fileVersion(sqlite3* db);

// The text SQLite's result code is known by ("SQLITE_ERROR").
QString sqliteCodeName(int code);

// The most bytes a single value (a text, a blob, a whole row) may hold on
// any connection: more is refused with SQLITE_TOOBIG rather than held. The
// program's own largest values stay well below it: a row made from a record
// of the largest file the import reads (64 MiB), and the list of ticked row
// identities Delete and Print bind (at most 21 bytes a check, so over six
// million ticked checks).
inline constexpr int kMaxValueBytes = 128 * 1024 * 1024;
// The most bytes of one SQL text, the statements of a file's schema
// included. The program's own are a few kilobytes, its values always bound.
inline constexpr int kMaxSqlBytes = 1024 * 1024;

// How a table-mode append cuts a text to the declared length n of its
// field (VARCHAR(n), CHAR(n)): to its first n characters, counted in UTF-16
// units as the text reads, never half of a pair. Given the text as UTF-8,
// the number of its leading bytes that are kept; a byte that starts no
// well-formed character counts as one character and is kept as it is.
// A length below 1 cuts nothing. The CSV import cuts by the same rule.
qsizetype declaredLengthCut(QByteArrayView utf8, int declaredLength);

// The declared length a table-mode append cuts a column's texts to;
// nothing for a column whose texts it does not cut (no VARCHAR(n) or
// CHAR(n) type) or that the table does not have.
std::optional<int> declaredTextLength(sqlite3* db, const char* table, const char* column);

// A stored REAL as a whole number: its value when it is one that a 64-bit
// integer holds; nothing for a fraction, NaN, an infinity or a number
// beyond the 64-bit range (converting those is undefined).
std::optional<qint64> wholeNumber(double real);

// A stored value as a number column (INTEGER) reads it: an integer as it
// is, a REAL by wholeNumber, a text that is a whole number with blanks
// around it (read up to its first NUL); nothing for NULL and anything else.
std::optional<qint64> storedWholeNumber(sqlite3_stmt* stmt, int column);
std::optional<qint64> storedWholeNumber(sqlite3_value* value);

// How long a connection waits for another one (a second window, a second
// copy of the program) to finish writing the same file before it gives up
// with SQLITE_BUSY. SQLite polls in growing steps, so a waiter may lose the
// lock to a busy writer several times over; a save should outlast that
// rather than fail.
inline constexpr int kBusyTimeoutMs = 10000;

// An open connection for one operation; closes on scope exit. Raises
// DatabaseError when the file cannot be opened.
//
// Every account file is treated as a file from elsewhere, whoever made it:
// no trigger or view of its schema runs, its schema may call no function
// with side effects, defensive mode keeps SQL from corrupting it, and no
// value grows beyond kMaxValueBytes.
class SqliteConnection {
public:
    explicit SqliteConnection(const QString& fileName, bool create = true);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return db_; }
    [[noreturn]] void raise() const;   // raises the connection's last error
    // Runs one statement, raising on failure. A text holding more than one
    // statement is refused with DatabaseError before any of it runs.
    void exec(const QString& sql);
    void exec(const QString& sql, const QVariantList& params);

    // Tests only: while set, connections opened run the file's triggers, so
    // that a test can stand a trigger in for a write that fails. The program
    // never sets it.
    static void setTriggersRunForTesting(bool run);

private:
    void configureForUntrustedFile(const QString& fileName);

    sqlite3* db_ = nullptr;
};

// Raises DatabaseError with the connection's last error:
// "<SQLite code name> - <message>".
[[noreturn]] void raiseSqliteError(sqlite3* db);

// A prepared statement, finalized on every path out of its scope.
class SqliteStatement {
public:
    // Nothing prepared yet: sqlite3_prepare_v2 fills `stmt`.
    SqliteStatement() = default;
    // One statement prepared; raises DatabaseError when SQLite cannot, or
    // when the text holds more than that one statement.
    SqliteStatement(sqlite3* db, const char* sql);
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // One step: true for a row, false when done; raises DatabaseError when
    // the step fails.
    bool step();

    // Parameter `index` (1 for ?1) takes a value; raises DatabaseError when
    // SQLite refuses it (no such parameter, a value too large to hold).
    void bindInteger(int index, qint64 value);
    void bindReal(int index, double value);
    void bindNull(int index);
    // A text as UTF-8, copied by SQLite.
    void bindText(int index, QByteArrayView utf8);
    // A text as UTF-8 read where it lies: the bytes must stay as they are
    // until the statement has run for the last time with them.
    void bindTextInPlace(int index, QByteArrayView utf8);

    sqlite3_stmt* stmt = nullptr;
};

} // namespace penvora
