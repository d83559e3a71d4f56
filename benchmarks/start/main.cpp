#include "app/support/desktop.h"
#include "foundation/format.h"
#include "metadata/database/repository.h"
#include "server/server.h"
#include "start/window_watch.h"
#include "support/figures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <set>
#include <thread>

using namespace quillon;

namespace {

struct TStart {
    double Seconds = 0;
    double Megabytes = 0;
};

QList<QByteArray> ProcessFile(const QProcess& process, const char* name)
{
    QFile file(Format("/proc/%d/%s", process.processId(), name));
    file.open(QIODevice::ReadOnly);
    return file.readAll().split(' ');
}

constexpr auto StateInterval = std::chrono::milliseconds(1);
constexpr int PatienceMs = 60'000;

/// Waits until a program that shows its window has gone to sleep.
void WaitForSleep(const QProcess& process, const QString& program, const QDeadlineTimer& deadline)
{
    while (ProcessFile(process, "stat").value(2) != "S") {
        if (deadline.hasExpired())
            qFatal("%s does not go to sleep", qPrintable(program));
        std::this_thread::sleep_for(StateInterval);
    }
}

/// A program has painted its window when that is on the screen, drawn on, and the program has gone to sleep. The
/// display's events tell at once when the window is viewable and drawn on; the program's state is then read every
/// millisecond. A program waits for its window to be exposed before it paints, so a sleep seen earlier means nothing.
TStart Start(const test::TDesktop& desktop, bench::TWindowWatch& watch, const QString& program,
             const QRegularExpression& title)
{
    constexpr double PagesPerMegabyte = 256;
    {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        const QDeadlineTimer deadline(PatienceMs);
        desktop.Start(process, test::BuildPath(program));
        const xcb_window_t window = watch.WaitForPainted(title, deadline);
        if (!window)
            qFatal("%s shows no window", qPrintable(program));
        WaitForSleep(process, program, deadline);
        const TStart start{static_cast<double>(timer.nsecsElapsed()) / 1e9,
                           ProcessFile(process, "statm").value(1).toDouble() / PagesPerMegabyte};
        process.kill();
        process.waitForFinished();
        if (!watch.WaitForGone(window, QDeadlineTimer(PatienceMs)))
            qFatal("The window of %s stays after its end", qPrintable(program));
        return start;
    }
}

/// The names of the program's own functions that ran, in a profile that callgrind wrote without compressing names.
std::set<QByteArray> FunctionsRun(const QString& profile, const QByteArray& programFile)
{
    QFile file(profile);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("callgrind wrote no profile");
    std::set<QByteArray> functions;
    bool ours = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("ob="))
            ours = line.endsWith(programFile);
        // Code that callgrind finds no name for is named by its address, which the next link moves; names in brackets
        // are its own, and so are the marks of the depth of a recursion after a quote.
        else if (ours && line.startsWith("fn=") && !line.startsWith("fn=0x") && !line.startsWith("fn=("))
            functions.insert(line.mid(3).split('\'').first());
    }
    return functions;
}

/// Starts the program under callgrind until its window is painted; answers the names of its functions that ran.
std::set<QByteArray> FunctionsOfStart(const test::TDesktop& desktop, bench::TWindowWatch& watch)
{
    constexpr int SlowPatienceMs = 300'000;
    const QString program = test::BuildPath("bin/quillon");
    const QTemporaryDir folder;
    const QString profile = folder.filePath("callgrind.out");
    QProcess process;
    process.setWorkingDirectory(folder.path());
    const QDeadlineTimer deadline(SlowPatienceMs);
    desktop.Start(
        process, "valgrind",
        {"--tool=callgrind", "--callgrind-out-file=" + profile, "--compress-strings=no", "--demangle=no", program});
    const xcb_window_t window = watch.WaitForPainted(QRegularExpression("^Quillon for Oracle"), deadline);
    if (!window)
        qFatal("%s shows no window under callgrind", qPrintable(program));
    WaitForSleep(process, program, deadline);
    // What timers of the start run soon after the painting belongs to the start as the user sees it.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    WaitForSleep(process, program, deadline);
    // The profile is written when the program ends; the dump asked for here writes it now, into a file of its own.
    QProcess dump;
    dump.start("callgrind_control", {"--dump", QString::number(process.processId())});
    if (!dump.waitForFinished(SlowPatienceMs) || dump.exitCode() != 0)
        qFatal("callgrind does not dump the profile: %s", dump.readAllStandardError().constData());
    process.kill();
    process.waitForFinished();
    if (!watch.WaitForGone(window, QDeadlineTimer(PatienceMs)))
        qFatal("The window of %s stays after its end", qPrintable(program));

    const QStringList dumps = QDir(folder.path()).entryList({"callgrind.out.*"});
    if (dumps.isEmpty())
        qFatal("callgrind dumped no profile");
    return FunctionsRun(folder.filePath(dumps.first()), "/bin/quillon");
}

/// Writes the names of the program's functions that ran until its window was painted in any of a few starts (what
/// runs around the painting, such as the window's activation, depends on the timing), one a line, for the link to put
/// side by side (quillon_link_for_start in cmake/Toolchain.cmake).
void RecordOrder(const test::TDesktop& desktop, bench::TWindowWatch& watch, const QString& orderFile)
{
    constexpr int Runs = 3;
    std::set<QByteArray> functions;
    for (int run = 0; run < Runs; ++run)
        functions.merge(FunctionsOfStart(desktop, watch));
    QFile order(orderFile);
    if (!order.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("%s cannot be written", qPrintable(orderFile));
    for (const QByteArray& function : functions)
        order.write(function + '\n');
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
    // "--record-order FILE" writes the functions that the start runs, instead of measuring.
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.value(1) == "--record-order") {
        RecordOrder(desktop, watch, QDir::current().absoluteFilePath(arguments.value(2)));
        return 0;
    }

    // Each start counts for both figures, so the rounds are taken here and handed to both. A start waits on the
    // display and on the scheduler several times, so on a busy machine one start's time may be twice another's: the
    // median of more rounds than usual holds from run to run, and a start takes only a fraction of a second.
    constexpr int StartRounds = 11;
    std::vector<TStart> ours;
    std::vector<TStart> bare;
    const bench::TRounds seconds = bench::Alternate(
        StartRounds,
        [&] {
            ours.push_back(Start(desktop, watch, "bin/quillon", QRegularExpression("^Quillon for Oracle")));
            return ours.back().Seconds;
        },
        [&] {
            bare.push_back(Start(desktop, watch, "bin/bare_window", QRegularExpression("^Bare window")));
            return bare.back().Seconds;
        });
    bench::TRounds megabytes;
    // The first of each was the warming, which the rounds leave out.
    for (std::size_t i = 1; i < ours.size(); ++i) {
        megabytes.Ours.push_back(ours[i].Megabytes);
        megabytes.Yardstick.push_back(bare[i].Megabytes);
    }
    bench::Report("start: main window painted / bare editor window", seconds, "s", 2.0);
    bench::Report("start: memory / bare editor window", megabytes, "MB", 1.25);
    return bench::ExitCode();
}
