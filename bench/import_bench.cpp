// The CSV import of 100,000 checks through the import's own code (file read,
// records split and judged, one transaction with a savepoint per record)
// into an account, against the sqlite3 shell's own ".import --csv" of the
// same file into a plain table. Goal: at most 3 times the shell's wall time.
// A second pair imports the same records without a check-number column, so
// each record also takes the account's next check number.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "csv/CheckImport.h"
#include "store/AccountSession.h"
#include "support/BigAccount.h"
#include "support/PairBench.h"

extern char** environ;

using namespace penvora;
using namespace penvora::bench;

namespace {

constexpr int kRecords = 100000;

// A file as the export writes it: a header, then one check per record, some
// payees with commas, some memos with quotes and line breaks.
QByteArray makeCsv()
{
    QByteArray out = "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n";
    out.reserve(kRecords * 80);
    for (int i = 1; i <= kRecords; ++i) {
        out += QByteArray::number(1000 + i);
        out += ",06/";
        out += QByteArray::number(10 + i % 19);
        out += "/2014,";
        out += i % 10 == 0 ? "\"Smith, John " + QByteArray::number(i % 5000) + "\"" : "Payee " + QByteArray::number(i % 5000);
        out += ',';
        out += QByteArray::number((i % 10000) * 1.25, 'g', 15);
        out += ',';
        out += i % 50 == 0 ? QByteArray("\"Rent \"\"June\"\"\nsecond line\"") : QByteArray("Monthly bill");
        out += ",note ";
        out += QByteArray::number(i % 7);
        out += ",06/19/2014 14:05:09\n";
    }
    return out;
}

struct Setup {
    QTemporaryDir dir;
    QString csv;
    QString emptyAccount;   // a fresh account file, copied before each run

    Setup()
    {
        csv = dir.filePath(QStringLiteral("checks.csv"));
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(makeCsv());
        f.close();
        QFile::copy(resourcePath("settings.xml"), dir.filePath(QStringLiteral("settings.xml")));
        QFile::setPermissions(dir.filePath(QStringLiteral("settings.xml")), QFile::ReadOwner | QFile::WriteOwner);
        AccountSession session(dir.path());
        session.openLastAccount();
        emptyAccount = dir.filePath(QStringLiteral("empty.db"));
        QFile::copy(session.currentAccountPath(), emptyAccount);
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

Sample runOurs(benchmark::State& state, bool withCheckNumbers)
{
    Setup& s = setup();
    AccountSession session(s.dir.path());
    session.useAccount(QStringLiteral("Run"));
    QFile::remove(session.currentAccountPath());
    QFile::copy(s.emptyAccount, session.currentAccountPath());
    ImportMapping map;
    map.payee = 2;
    map.amount = 3;
    map.checkNo = withCheckNumbers ? 0 : -1;
    map.checkDate = 1;
    map.memo = 4;
    map.note = 5;
    ImportCounts counts;
    const Sample sample = timed([&] {
        QFile f(s.csv);
        f.open(QIODevice::ReadOnly);
        const CsvText text(f.readAll());
        counts = importChecks(session, text, 2, CsvDelimiter::fromChoice(","), map,
                              QDateTime(QDate(2014, 6, 25), QTime(10, 0)));
    });
    if (counts.successful != kRecords || counts.failed != 0)
        state.SkipWithError("the import did not take every record");
    return sample;
}

// sqlite3 FILE ".import --csv CSV t" into a fresh file: the shell makes the
// table from the header line and inserts every record in one transaction.
Sample runShell(benchmark::State& state)
{
    Setup& s = setup();
    const std::string db = s.dir.filePath(QStringLiteral("plain.db")).toStdString();
    std::remove(db.c_str());
    const std::string cmd = ".import --csv " + s.csv.toStdString() + " t";
    char* args[] = {const_cast<char*>("sqlite3"), const_cast<char*>(db.c_str()), const_cast<char*>(cmd.c_str()),
                    nullptr};
    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    if (posix_spawnp(&pid, "sqlite3", nullptr, nullptr, args, environ) != 0) {
        state.SkipWithError("sqlite3 not found (apt-get install sqlite3)");
        return {};
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    Sample out;
    out.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    out.cpuMs = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError("sqlite3 .import failed");
    return out;
}

void BM_ImportCsv(benchmark::State& state)
{
    BenchmarkSettings settings{"import 100k, numbers in file", 7, {{Measure::Wall, 3.0}, {Measure::Cpu, 0}}};
    runPair(
        state, settings, [&] { return runOurs(state, true); }, [&] { return runShell(state); });
}

void BM_ImportCsvTakingNumbers(benchmark::State& state)
{
    BenchmarkSettings settings{"import 100k, numbers taken", 5, {{Measure::Wall, 3.0}, {Measure::Cpu, 0}}};
    runPair(
        state, settings, [&] { return runOurs(state, false); }, [&] { return runShell(state); });
}

BENCHMARK(BM_ImportCsv)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvTakingNumbers)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runPairs(argc, argv);
}
