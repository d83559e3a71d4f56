#include "app/support/desktop.h"
#include "foundation/format.h"
#include "metadata/database/repository.h"
#include "server/server.h"
#include "support/figures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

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

/// A program has painted its window when that is on the screen and the program has gone to sleep.
TStart Measure(const test::TDesktop& desktop, const QString& program, const QString& title)
{
    constexpr int Runs = 5;
    constexpr double PagesPerMegabyte = 256;
    TStart best;
    for (int run = 0; run < Runs; ++run) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        desktop.Start(process, test::BuildPath(program));
        while (desktop.FindWindow(title).isEmpty() || ProcessFile(process, "stat").value(2) != "S") {
            if (timer.hasExpired(60'000))
                qFatal("%s shows no window", qPrintable(program));
        }
        best = {std::min(best.Seconds, static_cast<double>(timer.nsecsElapsed()) / 1e9),
                ProcessFile(process, "statm").value(1).toDouble() / PagesPerMegabyte};
        process.kill();
        process.waitForFinished();
        while (!desktop.FindWindow(title).isEmpty()) {
        }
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

    const TStart bare = Measure(desktop, "bin/bare_window", "^Bare window");
    const TStart ours = Measure(desktop, "bin/quillon", "^Quillon for Oracle");
    bench::Report("start: main window painted / bare editor window", ours.Seconds, bare.Seconds, "s", 2.5);
    bench::Report("start: memory / bare editor window", ours.Megabytes, bare.Megabytes, "MB", 1.5);
    return bench::ExitCode();
}
