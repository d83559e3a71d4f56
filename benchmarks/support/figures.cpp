#include "support/figures.h"

#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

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
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.simplified().split(' ').value(1).toDouble() / 1024;
    }
    qFatal("No %s in /proc/self/status", field.constData());
}

void ResetPeak()
{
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
        benchmark::ClobberMemory();
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    };
}

double Fastest(int runs, const TMeasure& measure)
{
    return FastestInTurns(1, runs, {measure}).front();
}

std::vector<double> FastestInTurns(int turns, int runsInTurn, const std::vector<TMeasure>& measures)
{
    std::vector<double> fastest(measures.size(), std::numeric_limits<double>::max());
    for (int turn = 0; turn < turns; ++turn) {
        for (std::size_t i = 0; i < measures.size(); ++i) {
            for (int run = 0; run < runsInTurn; ++run)
                fastest[i] = std::min(fastest[i], measures[i]());
        }
    }
    return fastest;
}

double ResidentMegabytes()
{
    malloc_trim(0);
    return StatusMegabytes("VmRSS:");
}

double PeakMegabytes(const std::function<void()>& work)
{
    const double before = ResidentMegabytes();
    ResetPeak();
    work();
    return StatusMegabytes("VmHWM:") - before;
}

void Report(const QString& name, double ours, double yardstick, const QString& unit, double limit)
{
    const double ratio = ours / yardstick;
    const bool ok = ratio <= limit;
    anyOver |= !ok;
    std::printf("%-52s %9.3f %-2s  yardstick %9.3f %-2s  ratio %6.2f  limit %5.2f  %s\n", qPrintable(name), ours,
                qPrintable(unit), yardstick, qPrintable(unit), ratio, limit, ok ? "ok" : "over");
    std::fflush(stdout);
}

int ExitCode()
{
    return anyOver ? 1 : 0;
}

} // namespace quillon::bench
