/*
 * Times work, reads the process's memory from Linux's /proc/self, and reduces each figure to a
 * median ratio that is printed and held against a limit. Measures are closures that can wrap one
 * another, and their work runs only when they are called. The Report overloads all end in the one
 * that takes rounds, which notes an exceeded limit in a shared flag; ExitCode reads that flag, so
 * it belongs after the last Report.
 */
#include "support/figures.h"

#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <malloc.h>

namespace quillon::bench {
namespace {

bool anyOver = false;

double StatusMegabytes(const QByteArray& field)
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    // A line "VmRSS:   204800 kB" is reduced to three words; the second, divided by 1024, gives
    // 200.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.simplified().split(' ').value(1).toDouble() / 1024;
    }
    qFatal("No %s in /proc/self/status", field.constData());
}

void ResetPeak()
{
    // Unbuffered, so that the kernel's answer shows in the result of the write.
    QFile references("/proc/self/clear_refs");
    if (!references.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || references.write("5") != 1)
        qFatal("Cannot reset the peak memory");
}

} // namespace

double Seconds(const std::function<void()>& work, int runs)
{
    return Fastest(runs, Timed(work));
}

TMeasure Timed(const std::function<void()>& work)
{
    return [work] {
        QElapsedTimer timer;
        timer.start();
        work();
        // Keeps the compiler from dropping the work's writes to memory or moving them past the
        // reading of the clock.
        benchmark::ClobberMemory();
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    };
}

double Fastest(int runs, const TMeasure& measure)
{
    double fastest = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run)
        fastest = std::min(fastest, measure());
    return fastest;
}

TMeasure FastestOf(int runs, const TMeasure& measure)
{
    return [runs, measure] { return Fastest(runs, measure); };
}

TMeasure MeanOf(int runs, const TMeasure& measure)
{
    return [runs, measure] {
        double sum = 0;
        for (int run = 0; run < runs; ++run)
            sum += measure();
        return sum / runs;
    };
}

double ResidentMegabytes()
{
    // Hands free heap pages back to the system, as they would otherwise still count as resident.
    malloc_trim(0);
    return StatusMegabytes("VmRSS:");
}

double PeakMegabytes(const std::function<void()>& work)
{
    // With 200 MB here and a peak of 260 MB the result is 60, even if the work frees everything
    // before it ends. The reset must come before the work, or an older peak would be reported.
    const double before = ResidentMegabytes();
    ResetPeak();
    work();
    return StatusMegabytes("VmHWM:") - before;
}

TRounds Alternate(int rounds, const TMeasure& ours, const TMeasure& yardstick)
{
    ours();
    yardstick();
    TRounds values;
    for (int round = 0; round < rounds; ++round) {
        // The one that ran last in the warming or the round before goes first, so that each finds the caches as the
        // other left them as often as the other does.
        if (round % 2 == 0) {
            values.Yardstick.push_back(yardstick());
            values.Ours.push_back(ours());
        } else {
            values.Ours.push_back(ours());
            values.Yardstick.push_back(yardstick());
        }
    }
    return values;
}

TMeasure Fixed(double value)
{
    return [value] { return value; };
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Report(const QString& name, const TRounds& rounds, const QString& unit, double limit)
{
    // Each round is divided by itself, so the printed medians need not give the printed ratio:
    // ours 2, 4, 9 against 1, 4, 3 gives ratios 2, 1, 3 and a median of 2, while the medians are 4
    // and 3. The spread is then 50%.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < rounds.Ours.size(); ++i)
        ratios.push_back(rounds.Ours[i] / rounds.Yardstick[i]);
    const double ratio = Median(ratios);
    double spread = 0;
    for (const double round : ratios)
        spread = std::max(spread, std::abs(round - ratio) / ratio);
    // A ratio equal to the limit passes. Without rounds the median is NaN, which fails this
    // comparison and counts as over.
    const bool ok = ratio <= limit;
    anyOver |= !ok;
    std::printf("%-52s %9.3f %-2s  yardstick %9.3f %-2s  ratio %6.2f  spread %3.0f%% of %zu  limit %5.2f  %s\n",
                qPrintable(name), Median(rounds.Ours), qPrintable(unit), Median(rounds.Yardstick), qPrintable(unit),
                ratio, spread * 100, ratios.size(), limit, ok ? "ok" : "over");
    std::fflush(stdout);
}

void Report(const QString& name, const TMeasure& ours, const TMeasure& yardstick, const QString& unit, double limit,
            int rounds)
{
    Report(name, Alternate(rounds, ours, yardstick), unit, limit);
}

void Report(const QString& name, const TMeasure& ours, double aim, const QString& unit, double limit, int rounds)
{
    // The yardstick gives the aim in each round, so the spread comes from our value alone.
    Report(name, Alternate(rounds, ours, Fixed(aim)), unit, limit);
}

void Report(const QString& name, double ours, double yardstick, const QString& unit, double limit)
{
    Report(name, TRounds{{ours}, {yardstick}}, unit, limit);
}

int ExitCode()
{
    return anyOver ? 1 : 0;
}

} // namespace quillon::bench
