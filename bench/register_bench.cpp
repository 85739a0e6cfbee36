// Opening a register of 100,000 checks (query, model, first paint of the
// grid) and sorting it again by payee, beside the bare SQLite query that
// returns the same rows.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/Register.h"
#include "app/RegisterModel.h"
#include "platform/Sqlite3Dataset.h"
#include "store/DataModule.h"
#include "support/RatioReporter.h"

using namespace penvora;

namespace {

constexpr int kRows = 100000;

struct Account {
    QTemporaryDir dir;
    QString path;
    Account()
    {
        path = dir.filePath(QStringLiteral("Big.db"));
        TDataModule1 dm(dir.path());
        dm.CreateDatabase(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,ExField2,"
                           "checked) values (?,?,?,?,?,'Monthly bill','','2014-03-07 10:00:00','0','0')",
                           -1, &st, nullptr);
        for (int i = 1; i <= kRows; ++i) {
            const std::string payee = "Payee " + std::to_string((i * 7919) % 5000);
            const std::string date = "2014" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "15";
            sqlite3_bind_int64(st, 1, i);
            sqlite3_bind_int64(st, 2, 1000 + i);
            sqlite3_bind_text(st, 3, payee.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 5, (i % 10000) * 1.25);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

Account& account()
{
    static Account a;
    return a;
}

const QString kFrom = QStringLiteral("20130101");

// What the main window does: query into the dataset, reset the model, paint.
void openRegister(TSqlite3Dataset& ds, RegisterModel& model, QTableView& view, const SortState& sort)
{
    ds.Open(RegisterSql(sort), {kFrom});
    model.Reload();
    QPixmap shot = view.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
}

size_t bareQuery(const QString& path, const SortState& sort)
{
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = RegisterSql(sort).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "20130101", -1, SQLITE_STATIC);
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row(n);
        for (int c = 0; c < n; ++c)
            if (const unsigned char* t = sqlite3_column_text(st, c))
                row[c].assign(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, c));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows.size();
}

SortState byPayee()
{
    SortState s;
    s.TitleClick(QStringLiteral("Payee"));
    return s;
}

// The register as the main window holds it, requeried in the given order.
void runRegister(benchmark::State& state, const SortState& sort)
{
    TSqlite3Dataset ds(account().path);
    CheckSelection sel;
    SortState shown = sort;
    RegisterModel model(ds, sel, shown);
    QTableView view;
    view.setModel(&model);
    view.resize(718, 220);
    for (auto _ : state)
        openRegister(ds, model, view, shown);
}

void BM_RegisterOpen(benchmark::State& state)
{
    runRegister(state, SortState());
}

void BM_RegisterResortByPayee(benchmark::State& state)
{
    runRegister(state, byPayee());
}

void BM_BareQueryOpen(benchmark::State& state)
{
    SortState sort;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareQuery(account().path, sort));
}

void BM_BareQueryByPayee(benchmark::State& state)
{
    const SortState sort = byPayee();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareQuery(account().path, sort));
}

} // namespace

BENCHMARK(BM_RegisterOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareQueryOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RegisterResortByPayee)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareQueryByPayee)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return penvora::bench::RunWithRatios(argc, argv,
                                         {{"BM_RegisterOpen/min_time:2.000", "BM_BareQueryOpen/min_time:2.000"},
                                          {"BM_RegisterResortByPayee/min_time:2.000", "BM_BareQueryByPayee/min_time:2.000"}});
}
