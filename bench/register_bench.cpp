// The register of 100,000 checks against its floor:
// - open: the register's read into the dataset (its row identities
//   ordered, then its rows put in that order), the model reset and the
//   first paint of the grid, against the same rows read ordered by one
//   query into typed cells (the C API, one text buffer), a bare table
//   model's reset and the first paint of the same grid;
// - re-sort: the same after a click on the Payee title (the query ordered by
//   payee), against the floor ordered the same way.

#include <QApplication>
#include <QPixmap>
#include <QTableView>

#include "register/Register.h"
#include "register/RegisterModel.h"
#include "platform/SqliteDataset.h"
#include "support/BigAccount.h"
#include "support/FloorModel.h"
#include "support/PairBench.h"
#include "support/TypedRows.h"

using namespace penvora;
using namespace penvora::bench;

namespace {

constexpr int kRows = 100000;

BigAccount& account()
{
    static BigAccount a(kRows);
    return a;
}

void paint(QTableView& view)
{
    QPixmap shot = view.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
}

void runRegister(benchmark::State& state, const char* name, const SortState& sort)
{
    const QString path = account().path;
    const QString from = firstFilterText();

    SqliteDataset dataset(path);
    CheckSelection sel;
    SortState shown = sort;
    RegisterModel model(dataset, sel, shown);
    QTableView view;
    view.setModel(&model);
    likeTheRegister(view);
    view.resize(718, 220);

    TypedRows rows;
    FloorModel floorModel(rows);
    QTableView floorView;
    floorView.setModel(&floorModel);
    likeTheRegister(floorView);
    floorView.resize(718, 220);
    const QByteArray file = path.toUtf8();
    const QByteArray sql = registerSql(sort).toUtf8();
    const QByteArray fromUtf8 = from.toUtf8();

    BenchmarkSettings settings{name, 9, {{Measure::Wall, 1.2}, {Measure::Cpu, 0}}};
    runPair(
        state, settings,
        [&] {
            dataset.close();
            model.reload();
            return timed([&] {
                dataset.openInOrder(registerOrderSql(shown), registerRowsSql(), {from});
                model.reload();
                paint(view);
            });
        },
        [&] {
            rows.read(file.constData(), "select 1");
            floorModel.reset();
            return timed([&] {
                rows.read(file.constData(), sql.constData(), fromUtf8.constData());
                floorModel.reset();
                paint(floorView);
            });
        });
    if (dataset.recordCount() != kRows || rows.rows() != kRows)
        state.SkipWithError("rows missing");
}

void BM_RegisterOpen(benchmark::State& state)
{
    runRegister(state, "register open 100k", SortState());
}

void BM_RegisterResortByPayee(benchmark::State& state)
{
    SortState byPayee;
    byPayee.sortBy(QStringLiteral("Payee"));
    runRegister(state, "register re-sort payee 100k", byPayee);
}

} // namespace

BENCHMARK(BM_RegisterOpen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterResortByPayee)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runPairs(argc, argv);
}
