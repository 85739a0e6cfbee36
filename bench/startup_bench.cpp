// Start-up with 100,000 checks: the program from its start to the first
// painted main window, against a minimal Qt program that shows the same rows
// (the register's first query) in a table view. Both run as child processes
// (startup_probe, beside this program), turn about, so each one's time and
// peak memory are its own: time from the start of the process to its "first
// painted" report, CPU time and peak resident memory of the process.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <string>

#include "support/BigAccount.h"
#include "support/PairBench.h"

extern char** environ;

using namespace penvora;
using namespace penvora::bench;

namespace {

constexpr int kRows = 100000;

std::string probePath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2)
               .toStdString()
           + "/startup_probe";
}

// Starts the probe, waits for its report and its end.
Sample runProbe(benchmark::State& state, const char* mode, const QString& where)
{
    const std::string probe = probePath();
    const std::string arg = where.toStdString();
    int out[2];
    if (pipe(out) != 0) {
        state.SkipWithError("no pipe");
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* args[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(mode), const_cast<char*>(arg.c_str()),
                    nullptr};
    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, probe.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        state.SkipWithError("startup_probe not started");
        return {};
    }
    std::string line;
    char buf[256];
    ssize_t n;
    while (line.find('\n') == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0)
        line.append(buf, size_t(n));
    Sample s;
    s.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    close(out[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    s.userMs = ru.ru_utime.tv_sec * 1e3 + ru.ru_utime.tv_usec / 1e3;
    s.cpuMs = s.userMs + ru.ru_stime.tv_sec * 1e3 + ru.ru_stime.tv_usec / 1e3;
    long peak = 0;
    if (std::sscanf(line.c_str(), "painted %ld", &peak) != 1) {
        state.SkipWithError(("no first paint from " + std::string(mode)).c_str());
        return {};
    }
    s.peakKiB = double(peak);
    return s;
}

void BM_Startup(benchmark::State& state)
{
    static BigAccount account(kRows);
    BenchmarkSettings settings{"start-up 100k", 7, {{Measure::Wall, 1.2}, {Measure::Cpu, 0}, {Measure::Peak, 1.25}}};
    runPair(
        state, settings, [&] { return runProbe(state, "penvora", account.folder); },
        [&] { return runProbe(state, "table", account.path); });
}

} // namespace

BENCHMARK(BM_Startup)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    return runPairs(argc, argv);
}
