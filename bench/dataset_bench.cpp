// The dataset layer against its floors, 100,000 check rows:
// - append: rows appended and applied through the dataset, against the same
//   values bound straight into the same 400-row transactions. No user waits
//   on this: through the dataset the program appends only default rows (a
//   new account's settings row and 30 layout rows, the same again when the
//   layout is restored or a lost settings row comes back), and imports take
//   their own path (import_bench). It watches the dataset's write path and
//   carries no goal;
// - read: "select * from T104" into the dataset, against the same rows read
//   through the C API into typed cells and one text buffer.

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/SqliteDataset.h"
#include "store/AccountSession.h"
#include "store/DefaultRows.h"
#include "support/PairBench.h"
#include "support/TypedRows.h"

using namespace penvora;
using namespace penvora::bench;

namespace {

constexpr int kRows = 100000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString freshAccount(const char* name)
{
    const QString path = folder().filePath(QString::fromLatin1(name));
    QFile::remove(path);
    AccountSession session(folder().path());
    createAccountTables(path);
    return path;
}

// The payees both sides write, made beforehand: what is measured is the
// writing, not the making of the values.
const QString& payeeText(int i)
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        for (int k = 0; k < 500; ++k)
            t.push_back(QStringLiteral("Payee %1").arg(k));
        return t;
    }();
    return texts[size_t(i % 500)];
}

const std::string& payeeUtf8(int i)
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int k = 0; k < 500; ++k)
            t.push_back("Payee " + std::to_string(k));
        return t;
    }();
    return texts[size_t(i % 500)];
}

void appendThroughDataset(const QString& path)
{
    SqliteDataset dataset(path);
    dataset.setTableName(QStringLiteral("T104"));
    dataset.open();
    for (int i = 1; i <= kRows; ++i) {
        dataset.append();
        dataset.fieldByName(QStringLiteral("CheckID")).setAsInteger(i);
        dataset.fieldByName(QStringLiteral("CheckNo")).setAsInteger(1000 + i);
        dataset.fieldByName(QStringLiteral("Payee")).setAsString(payeeText(i));
        dataset.fieldByName(QStringLiteral("CheckDate")).setAsString(QStringLiteral("20140307"));
        dataset.fieldByName(QStringLiteral("Amount")).setAsFloat(i * 1.25);
        dataset.fieldByName(QStringLiteral("Memo")).setAsString(QStringLiteral("Monthly bill"));
        dataset.fieldByName(QStringLiteral("AddDate")).setAsString(QStringLiteral("2014-03-07 10:00:00"));
        dataset.fieldByName(QStringLiteral("ExField2")).setAsString(QStringLiteral("0"));
        dataset.fieldByName(QStringLiteral("checked")).setAsString(QStringLiteral("0"));
        dataset.post();
    }
    dataset.applyUpdates();
}

// The same statement over all columns, the same values, the same
// transactions of 400 rows.
void appendDirect(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,Note2,AddDate,"
                       "PayeeAddress1,PayeeAddress2,PayeeAddress3,PayeeAddress4,ExField1,ExField2,ExField3,"
                       "ExField4,checked,StubId) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);",
                       -1, &st, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        if ((i - 1) % SqliteDataset::kRowsPerTransaction == 0)
            sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        const std::string& payee = payeeUtf8(i);
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_int64(st, 2, 1000 + i);
        sqlite3_bind_text(st, 3, payee.c_str(), int(payee.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 4, "20140307", 8, SQLITE_STATIC);
        sqlite3_bind_double(st, 5, i * 1.25);
        sqlite3_bind_text(st, 6, "Monthly bill", 12, SQLITE_STATIC);
        for (int c = 7; c <= 19; ++c)
            sqlite3_bind_null(st, c);
        sqlite3_bind_text(st, 9, "2014-03-07 10:00:00", 19, SQLITE_STATIC);
        sqlite3_bind_text(st, 15, "0", 1, SQLITE_STATIC);
        sqlite3_bind_text(st, 18, "0", 1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
        if (i % SqliteDataset::kRowsPerTransaction == 0 || i == kRows)
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_Append(benchmark::State& state)
{
    // No goal: no user waits on this path (see the top of this file).
    BenchmarkSettings settings{"dataset append 100k", 7, {{Measure::Wall, 0}, {Measure::Cpu, 0}, {Measure::User, 0}}};
    runPair(
        state, settings,
        [] {
            const QString path = freshAccount("ours.db");
            return timed([&] { appendThroughDataset(path); });
        },
        [] {
            const QString path = freshAccount("floor.db");
            return timed([&] { appendDirect(path); });
        });
}

const QString& readFile()
{
    static const QString path = [] {
        const QString p = freshAccount("read.db");
        appendDirect(p);
        return p;
    }();
    return path;
}

void BM_Read(benchmark::State& state)
{
    BenchmarkSettings settings{"dataset read 100k", 9, {{Measure::Wall, 0}, {Measure::Cpu, 1.2}}};
    const QString path = readFile();
    const QByteArray file = path.toUtf8();
    runPair(
        state, settings,
        [&] {
            SqliteDataset dataset(path);
            dataset.setSql(QStringLiteral("select * from T104"));
            Sample s = timed([&] { dataset.open(); });
            if (dataset.recordCount() != kRows)
                state.SkipWithError("rows missing");
            return s;
        },
        [&] {
            TypedRows rows;
            Sample s = timed([&] { rows.read(file.constData(), "select * from T104"); });
            if (rows.rows() != kRows)
                state.SkipWithError("rows missing");
            return s;
        });
}

} // namespace

BENCHMARK(BM_Append)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runPairs(argc, argv);
}
