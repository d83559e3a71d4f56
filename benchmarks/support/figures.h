#pragma once

// Measuring and reporting. A benchmark's main() makes a test::TPrivateHome, measures our code and a yardstick in the
// same run, hands each pair to Report() and returns ExitCode().

#include "support/environment.h"

#include <QString>

#include <functional>
#include <vector>

namespace quillon::bench {

/// Gives the seconds of one run of some work; it may prepare the run outside the time that it counts.
using TMeasure = std::function<double()>;

/// The wall-clock seconds of the fastest of several runs.
double Seconds(const std::function<void()>& work, int runs = 1);

/// The measure of the wall-clock seconds of one run of the work.
TMeasure Timed(const std::function<void()>& work);

/// The fastest of so many runs of a measure.
double Fastest(int runs, const TMeasure& measure);

/// The fastest run of each measure, which take turns of so many runs in a row: a busy spell of the machine slows them
/// alike, so that their ratio holds where all runs of one and then all of the other would not. Within a turn the later
/// runs find the caches as the run before them left them, as when each measure runs all its runs in a row.
std::vector<double> FastestInTurns(int turns, int runsInTurn, const std::vector<TMeasure>& measures);

/// The megabytes that the process holds now.
double ResidentMegabytes();

/// By how many megabytes the process's peak memory rises above its present use while the work runs.
double PeakMegabytes(const std::function<void()>& work);

/// Prints one figure: name, our value, the yardstick's, their ratio, its limit, and "ok" or "over".
void Report(const QString& name, double ours, double yardstick, const QString& unit, double limit);

/// Non-zero when a reported figure was over its limit.
int ExitCode();

} // namespace quillon::bench
