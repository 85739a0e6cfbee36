#pragma once

// Pairs of measured paths: ours and the floor for the same work, run turn
// about in one process (the order flips every repetition, so neither side
// always meets a warm or a cold cache), after one unmeasured run of each.
// Each repetition gives one ratio per measure; the median with its minimum
// and maximum is what a goal speaks of. Wall time and this process's CPU
// time are both taken: where disk syncs dominate, wall time hides the CPU
// either side spends. The CPU time outside the kernel ("user cpu") can be
// printed too, where the kernel's share of writing a file varies from run
// to run. A side that runs a child process reports the child's CPU time
// and peak memory instead.
//
// Every pair is one Google Benchmark (one iteration holding all the
// repetitions), so --benchmark_filter picks pairs; the table of ratios is
// printed at the end, with the machine's load average at the start and at
// the end of the run. Above a load of 1 other work shared the processors and
// the table says that its figures are not a result.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace penvora::bench {

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
    double userMs = 0;    // the CPU time spent outside the kernel
    double peakKiB = 0;   // only where a side measures a process of its own
};

inline double cpuMsNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double userMsNow()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec * 1e3 + ru.ru_utime.tv_usec / 1e3;
}

// Times f in wall and CPU time.
template <typename F>
Sample timed(F&& f)
{
    const double cpu0 = cpuMsNow();
    const double user0 = userMsNow();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    Sample s;
    s.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    s.cpuMs = cpuMsNow() - cpu0;
    s.userMs = userMsNow() - user0;
    return s;
}

// Median, smallest and largest of a list of figures.
struct Spread {
    double median = 0, min = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double med = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {med, v.front(), v.back()};
}

enum class Measure { Wall, Cpu, User, Peak };

inline const char* measureName(Measure m)
{
    switch (m) {
    case Measure::Wall: return "wall";
    case Measure::Cpu: return "cpu";
    case Measure::User: return "user cpu";
    case Measure::Peak: return "peak mem";
    }
    return "";
}

inline double measureOf(const Sample& s, Measure m)
{
    switch (m) {
    case Measure::Wall: return s.wallMs;
    case Measure::Cpu: return s.cpuMs;
    case Measure::User: return s.userMs;
    case Measure::Peak: return s.peakKiB;
    }
    return 0;
}

// One printed line: a measure of a pair (or of a path alone).
struct TableLine {
    std::string name;
    Measure measure;
    Spread ours;      // ms or KiB
    Spread floor;
    Spread ratio;     // ours / floor per repetition
    double goal = 0;  // 0: none
    bool single = false;
};

inline std::vector<TableLine>& lines()
{
    static std::vector<TableLine> lines;
    return lines;
}

// What one benchmark runs and prints: its name in the table, the repetitions
// of each side, and the measures with their goals.
struct BenchmarkSettings {
    std::string name;
    int reps = 7;
    // Measures to print, and the goal of each (0: printed without a goal).
    std::vector<std::pair<Measure, double>> measures = {{Measure::Wall, 0}, {Measure::Cpu, 0}};
};

// Runs the two sides turn about and records their ratios.
inline void runPair(benchmark::State& state, const BenchmarkSettings& settings, const std::function<Sample()>& ours,
                    const std::function<Sample()>& floor)
{
    for (auto _ : state) {
        ours();
        floor();
        std::vector<Sample> a, b;
        for (int r = 0; r < settings.reps; ++r) {
            if (r % 2 == 0) {
                a.push_back(ours());
                b.push_back(floor());
            } else {
                b.push_back(floor());
                a.push_back(ours());
            }
        }
        for (const auto& [m, goal] : settings.measures) {
            std::vector<double> va, vb, ratio;
            for (int r = 0; r < settings.reps; ++r) {
                va.push_back(measureOf(a[r], m));
                vb.push_back(measureOf(b[r], m));
                ratio.push_back(vb.back() > 0 ? va.back() / vb.back() : 0);
            }
            const Spread sr = spreadOf(ratio);
            lines().push_back({settings.name, m, spreadOf(va), spreadOf(vb), sr, goal, false});
            state.counters[std::string(measureName(m)) + " ratio"] = sr.median;
        }
    }
}

// One path on its own (no floor): its times over the repetitions.
inline void runSingle(benchmark::State& state, const std::string& name, int reps, const std::function<Sample()>& run)
{
    for (auto _ : state) {
        run();
        std::vector<double> wall, cpu;
        for (int r = 0; r < reps; ++r) {
            const Sample s = run();
            wall.push_back(s.wallMs);
            cpu.push_back(s.cpuMs);
        }
        lines().push_back({name, Measure::Wall, spreadOf(wall), {}, {}, 0, true});
        lines().push_back({name, Measure::Cpu, spreadOf(cpu), {}, {}, 0, true});
    }
}

// The load average over the last minute; a negative figure when the system
// does not tell.
inline double loadNow()
{
    double load[1] = {-1};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

inline double& loadAtStart()
{
    static double load = -1;
    return load;
}

// Above this load the figures are not a result.
constexpr double kQuietLoad = 1.0;

// How busy the machine was: the load at the start and at the end of the run,
// and whether the figures count.
inline void printLoad(double start, double end)
{
    if (start < 0 || end < 0) {
        std::printf("\nload average: not known on this system; the figures count only if the machine was quiet\n");
        return;
    }
    std::printf("\nload average (1 minute): %.2f at the start, %.2f at the end\n", start, end);
    if (start > kQuietLoad || end > kQuietLoad)
        std::printf("NOT A RESULT: the load was above %.0f, so other work shared the processors; "
                    "run again on a quiet machine\n",
                    kQuietLoad);
    else
        std::printf("the machine was quiet (load not above %.0f)\n", kQuietLoad);
}

inline void printLines()
{
    std::printf("\n%-34s %-8s %25s %25s %22s %6s\n", "pair", "measure", "ours med (min-max)", "floor med (min-max)",
                "ratio med (min-max)", "goal");
    for (const TableLine& l : lines()) {
        const char* unit = l.measure == Measure::Peak ? "KiB" : "ms";
        char ours[64], floor[64] = "", ratio[64] = "", goal[32] = "";
        std::snprintf(ours, sizeof ours, "%.1f (%.1f-%.1f) %s", l.ours.median, l.ours.min, l.ours.max, unit);
        if (!l.single) {
            std::snprintf(floor, sizeof floor, "%.1f (%.1f-%.1f) %s", l.floor.median, l.floor.min, l.floor.max,
                          unit);
            std::snprintf(ratio, sizeof ratio, "%.2f (%.2f-%.2f)", l.ratio.median, l.ratio.min, l.ratio.max);
        }
        if (l.goal > 0)
            std::snprintf(goal, sizeof goal, "%s%.2f", l.ratio.median <= l.goal ? "ok " : "MISS ", l.goal);
        std::printf("%-34s %-8s %25s %25s %22s %6s\n", l.name.c_str(), measureName(l.measure), ours, floor, ratio,
                    goal);
    }
    std::fflush(stdout);
}

// A main's body: runs the registered pairs, then prints their table.
inline int runPairs(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    loadAtStart() = loadNow();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double end = loadNow();
    printLines();
    printLoad(loadAtStart(), end);
    return 0;
}

} // namespace penvora::bench
