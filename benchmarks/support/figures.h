#pragma once

// Measuring and reporting. A benchmark's main() makes a test::TPrivateHome, measures our code and a yardstick in the
// same run, hands each pair to Report() and returns ExitCode().
//
// A figure that can be measured again is given to Report() as two measures, which run in rounds: each is run once
// unmeasured to warm it, then each round runs both, the one first that ran second in the round before, so that a busy
// spell of the machine slows both alike. The figure is the median of the rounds' ratios, and its line says how far
// they spread: the widest round's ratio against the median, in percent.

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

/// The measure of the fastest of so many runs in a row, for work of some milliseconds that a round would otherwise
/// count once. The later runs find the caches as the run before them left them.
TMeasure FastestOf(int runs, const TMeasure& measure);

/// The measure of the mean of so many runs in a row. It is for the smaller side of a growth, whose one run would be
/// short beside the larger side's: when its runs together last about as long as one run of the larger side, a busy
/// spell of the machine or a turn of the scheduler stretches both sides alike, where it would stretch a short run by
/// all of it or not at all. The later runs find the caches as the run before them left them, which favours work that
/// fits in them: a benchmark sees that the first run after the other side is not slower before it counts a mean.
TMeasure MeanOf(int runs, const TMeasure& measure);

/// Rounds of a figure, unless its benchmark asks for others.
constexpr int DefaultRounds = 5;

/// The values of each round, ours and the yardstick's at the same index.
struct TRounds {
    std::vector<double> Ours;
    std::vector<double> Yardstick;
};

/// Warms both measures alike, then runs them in so many rounds, taking turns at going first.
TRounds Alternate(int rounds, const TMeasure& ours, const TMeasure& yardstick);

/// The measure that gives a fixed value, such as an aim of one second.
TMeasure Fixed(double value);

/// The median of some values; of an even count, the mean of the two in the middle.
double Median(std::vector<double> values);

/// The megabytes that the process holds now.
double ResidentMegabytes();

/// By how many megabytes the process's peak memory rises above its present use while the work runs.
double PeakMegabytes(const std::function<void()>& work);

/// Prints one figure: name, the medians of our values and the yardstick's, the median of their ratios, how far the
/// ratios spread, the limit, and "ok" or "over".
void Report(const QString& name, const TRounds& rounds, const QString& unit, double limit);

/// Measures a figure in rounds and prints it.
void Report(const QString& name, const TMeasure& ours, const TMeasure& yardstick, const QString& unit, double limit,
            int rounds = DefaultRounds);

/// Measures our value in rounds against a fixed aim and prints it.
void Report(const QString& name, const TMeasure& ours, double aim, const QString& unit, double limit,
            int rounds = DefaultRounds);

/// Prints a figure of one round, for values that come out the same each time (a count of queries) or that a run can
/// give only once.
void Report(const QString& name, double ours, double yardstick, const QString& unit, double limit);

/// Non-zero when a reported figure was over its limit.
int ExitCode();

} // namespace quillon::bench
