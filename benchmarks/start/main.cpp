#include "app/support/desktop.h"
#include "foundation/format.h"
#include "metadata/database/repository.h"
#include "server/server.h"
#include "start/window_watch.h"
#include "support/figures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <chrono>
#include <thread>

using namespace quillon;

namespace {

struct TStart {
    double Seconds = 1e9;
    double Megabytes = 0;
};

QList<QByteArray> ProcessFile(const QProcess& process, const char* name)
{
    QFile file(Format("/proc/%d/%s", process.processId(), name));
    file.open(QIODevice::ReadOnly);
    return file.readAll().split(' ');
}

/// A program has painted its window when that is on the screen, drawn on, and the program has gone to sleep. The
/// display's events tell at once when the window is viewable and drawn on; the program's state is then read every
/// millisecond. A program waits for its window to be exposed before it paints, so a sleep seen earlier means nothing.
TStart Measure(const test::TDesktop& desktop, bench::TWindowWatch& watch, const QString& program,
               const QRegularExpression& title)
{
    constexpr int Runs = 5;
    constexpr double PagesPerMegabyte = 256;
    constexpr auto StateInterval = std::chrono::milliseconds(1);
    constexpr int PatienceMs = 60'000;
    TStart best;
    for (int run = 0; run < Runs; ++run) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        const QDeadlineTimer deadline(PatienceMs);
        desktop.Start(process, test::BuildPath(program));
        const xcb_window_t window = watch.WaitForPainted(title, deadline);
        if (!window)
            qFatal("%s shows no window", qPrintable(program));
        while (ProcessFile(process, "stat").value(2) != "S") {
            if (deadline.hasExpired())
                qFatal("%s does not go to sleep", qPrintable(program));
            std::this_thread::sleep_for(StateInterval);
        }
        best = {std::min(best.Seconds, static_cast<double>(timer.nsecsElapsed()) / 1e9),
                ProcessFile(process, "statm").value(1).toDouble() / PagesPerMegabyte};
        process.kill();
        process.waitForFinished();
        if (!watch.WaitForGone(window, QDeadlineTimer(PatienceMs)))
            qFatal("The window of %s stays after its end", qPrintable(program));
    }
    return best;
}

void RegisterDatabases(int count)
{
    TOraRepository repository;
    Server().AttachRepository(repository);
    for (int i = 0; i < count; ++i) {
        TOraDatabase& database = repository.Databases.Add();
        database.Name = Format("DB%d", i);
        database.Alias = Format("Database %d", i);
    }
    if (!repository.Save())
        qFatal("The databases could not be registered");
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    const QGuiApplication application(argc, argv);
    const test::TDesktop desktop;
    test::StoreQuietSettings(true);
    RegisterDatabases(100);

    bench::TWindowWatch watch(desktop.Environment().value("DISPLAY"));

    const TStart bare = Measure(desktop, watch, "bin/bare_window", QRegularExpression("^Bare window"));
    const TStart ours = Measure(desktop, watch, "bin/quillon", QRegularExpression("^Quillon for Oracle"));
    bench::Report("start: main window painted / bare editor window", ours.Seconds, bare.Seconds, "s", 2.5);
    bench::Report("start: memory / bare editor window", ours.Megabytes, bare.Megabytes, "MB", 1.5);
    return bench::ExitCode();
}
