// Select All and Delete in the main window, 10,000 and 100,000 checks:
// - each grows linearly: 100,000 checks against 10,000 (goal: at most
//   twelve times the time);
// - Delete of 100,000 ticked checks against SQLite deleting the same rows
//   with one statement.
// Every run starts from a fresh copy of the account with the main window
// shown on it; neither is timed. The times take in the repaint that follows.

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <memory>

#include "app/MainWindow.h"
#include "platform/MicrFont.h"
#include "platform/SqliteDataset.h"
#include "store/AccountSession.h"
#include "support/BenchPrompts.h"
#include "support/BigAccount.h"
#include "support/PairBench.h"

using namespace penvora;
using namespace penvora::bench;

namespace {

BigAccount& account(int rows)
{
    static BigAccount small(10000);
    static BigAccount big(100000);
    return rows == 10000 ? small : big;
}

// A program folder whose account is a fresh copy of the one with `rows`
// checks, with the main window open on it.
struct Session {
    QTemporaryDir dir;
    std::unique_ptr<AccountSession> session;
    std::unique_ptr<MainWindow> window;

    explicit Session(int rows)
    {
        const BigAccount& a = account(rows);
        QFile::copy(a.folder + QStringLiteral("/settings.xml"), dir.filePath(QStringLiteral("settings.xml")));
        QFile::setPermissions(dir.filePath(QStringLiteral("settings.xml")), QFile::ReadOwner | QFile::WriteOwner);
        for (const char* picture : {"dog.gif", "signature.gif"})
            QFile::copy(a.folder + QLatin1Char('/') + QLatin1String(picture), dir.filePath(QLatin1String(picture)));
        session = std::make_unique<AccountSession>(dir.path());
        QFile::copy(a.path, session->accountPath(QStringLiteral("Default")));
        session->openLastAccount();
        window = std::make_unique<MainWindow>(*session);
        window->show();
        window->reloadAccount();
        QApplication::processEvents();
    }

    // A click on one of the main window's check action buttons.
    void press(const char* button) { window->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
};

Sample selectAll(int rows)
{
    Session s(rows);
    return timed([&] {
        s.press("btnSelectAll");
        QApplication::processEvents();   // the repaint the user waits for
    });
}

Sample deleteTicked(benchmark::State& state, int rows)
{
    Session s(rows);
    s.press("btnSelectAll");
    QApplication::processEvents();
    const Sample t = timed([&] {
        s.press("btnDelete");
        QApplication::processEvents();
    });
    SqliteDataset left(s.session->currentAccountPath());
    left.open(QStringLiteral("select count(*) from T104"), {});
    if (left.value(0, 0).toLongLong() != 0)
        state.SkipWithError("checks left after Delete");
    return t;
}

Sample deleteOneStatement(int rows)
{
    Session s(rows);
    const QString from = firstFilterText();
    return timed([&] {
        SqliteConnection conn(s.session->currentAccountPath(), false);
        conn.exec(QStringLiteral("delete from T104 where CheckDate>=?1"), {from});
    });
}

void BM_SelectAllGrowth(benchmark::State& state)
{
    BenchmarkSettings settings{"select all 100k vs 10k", 5, {{Measure::Wall, 12}, {Measure::Cpu, 0}}};
    runPair(
        state, settings, [] { return selectAll(100000); }, [] { return selectAll(10000); });
}

void BM_DeleteGrowth(benchmark::State& state)
{
    BenchmarkSettings settings{"delete 100k vs 10k", 5, {{Measure::Wall, 12}, {Measure::Cpu, 0}}};
    runPair(
        state, settings, [&] { return deleteTicked(state, 100000); }, [&] { return deleteTicked(state, 10000); });
}

void BM_DeleteAgainstStatement(benchmark::State& state)
{
    BenchmarkSettings settings{"delete 100k vs one DELETE", 5, {{Measure::Wall, 2}, {Measure::Cpu, 0}}};
    runPair(
        state, settings, [&] { return deleteTicked(state, 100000); }, [] { return deleteOneStatement(100000); });
}

} // namespace

BENCHMARK(BM_SelectAllGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAgainstStatement)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerMicrFont();
    BenchPrompts answers;
    setPrompts(&answers);
    return runPairs(argc, argv);
}
