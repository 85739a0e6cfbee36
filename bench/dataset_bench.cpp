// Appending and reading back check rows through the dataset layer, beside the
// same work done with SQLite's C API directly.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/Sqlite3Dataset.h"
#include "support/RatioReporter.h"
#include "store/DataModule.h"

using namespace penvora;

namespace {

constexpr int kRows = 100000;

QString freshAccount(const QTemporaryDir& dir, const char* name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile::remove(path);
    TDataModule1 dm(dir.path());
    dm.CreateDatabase(path);
    return path;
}

void appendThroughDataset(const QString& path)
{
    TSqlite3Dataset ds(path);
    ds.SetTableName(QStringLiteral("T104"));
    ds.Open();
    for (int i = 1; i <= kRows; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CheckID")).SetAsInteger(i);
        ds.FieldByName(QStringLiteral("CheckNo")).SetAsInteger(1000 + i);
        ds.FieldByName(QStringLiteral("Payee")).SetAsString(QStringLiteral("Payee %1").arg(i % 500));
        ds.FieldByName(QStringLiteral("CheckDate")).SetAsString(QStringLiteral("20140307"));
        ds.FieldByName(QStringLiteral("Amount")).SetAsFloat(i * 1.25);
        ds.FieldByName(QStringLiteral("Memo")).SetAsString(QStringLiteral("Monthly bill"));
        ds.FieldByName(QStringLiteral("AddDate")).SetAsString(QStringLiteral("2014-03-07 10:00:00"));
        ds.FieldByName(QStringLiteral("ExField2")).SetAsString(QStringLiteral("0"));
        ds.FieldByName(QStringLiteral("checked")).SetAsString(QStringLiteral("0"));
        ds.Post();
    }
    ds.ApplyUpdates();
}

void appendDirect(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,Note2,AddDate,"
                       "PayeeAddress1,PayeeAddress2,PayeeAddress3,PayeeAddress4,ExField1,ExField2,ExField3,"
                       "ExField4,checked,StubId) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        if ((i - 1) % TSqlite3Dataset::kRowsPerTransaction == 0)
            sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        const std::string payee = "Payee " + std::to_string(i % 500);
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_int64(st, 2, 1000 + i);
        sqlite3_bind_text(st, 3, payee.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, "20140307", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 5, i * 1.25);
        sqlite3_bind_text(st, 6, "Monthly bill", -1, SQLITE_STATIC);
        for (int c = 7; c <= 19; ++c)
            sqlite3_bind_null(st, c);
        sqlite3_bind_text(st, 9, "2014-03-07 10:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 15, "0", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 18, "0", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
        if (i % TSqlite3Dataset::kRowsPerTransaction == 0 || i == kRows)
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The direct read keeps every value too, as the dataset does.
size_t readDirect(const QString& path)
{
    struct Value {
        int type;
        sqlite3_int64 i;
        double d;
        std::string s;
    };
    std::vector<std::vector<Value>> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select * from T104", -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<Value> row(n);
        for (int c = 0; c < n; ++c) {
            row[c].type = sqlite3_column_type(st, c);
            switch (row[c].type) {
            case SQLITE_INTEGER: row[c].i = sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: row[c].d = sqlite3_column_double(st, c); break;
            case SQLITE_TEXT:
                row[c].s.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
                break;
            default: break;
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows.size();
}

// Appends the rows into a fresh account file each time round.
template <void (*append)(const QString&)>
void BM_Append(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshAccount(dir, "append.db");
        state.ResumeTiming();
        append(path);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_AppendDataset(benchmark::State& state)
{
    BM_Append<appendThroughDataset>(state);
}

void BM_AppendDirect(benchmark::State& state)
{
    BM_Append<appendDirect>(state);
}

size_t readThroughDataset(const QString& path)
{
    TSqlite3Dataset ds(path);
    ds.SetSQL(QStringLiteral("select * from T104"));
    ds.Open();
    return size_t(ds.RecordCount());
}

template <size_t (*read)(const QString&)>
void BM_Read(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = freshAccount(dir, "read.db");
    appendDirect(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(read(path));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadDataset(benchmark::State& state)
{
    BM_Read<readThroughDataset>(state);
}

void BM_ReadDirect(benchmark::State& state)
{
    BM_Read<readDirect>(state);
}

} // namespace

BENCHMARK(BM_AppendDataset)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AppendDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadDataset)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    return penvora::bench::RunWithRatios(argc, argv, {{"BM_AppendDataset/min_time:2.000", "BM_AppendDirect/min_time:2.000"},
                                                      {"BM_ReadDataset/min_time:2.000", "BM_ReadDirect/min_time:2.000"}});
}
