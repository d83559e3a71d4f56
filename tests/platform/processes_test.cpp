/*
 * Runs real programs through the process functions and checks their arguments, input, output, exit
 * codes and failed starts, then the return of freed heap memory to the system. The desktop
 * functions are tested with small scripts that stand in for the opener and the printing programs.
 * PATH is pointed at the scripts' folder for the test and put back by a scope guard, so no real
 * program of the desktop is started.
 */
#include "platform/desktop.h"
#include "platform/processes.h"
#include "support/testing.h"

#include <QDir>
#include <QScopeGuard>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quillon {
namespace {

TEST(Processes, ArgumentsReachTheProgramUntouched)
{
    // printf applies its format again for every further argument, so each one ends in a bar, and
    // the empty one shows as the second bar at the end. A shell in between would have expanded the
    // parentheses and the star.
    const TProcessResult result = RunProcess({"printf", {"%s|", "a b", "$(id); *", ""}});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Output, "a b|$(id); *||");
}

TEST(Processes, PassInputEnvironmentAndMoreOutputThanAPipeHolds)
{
    // The variables given are added to those of this process, which the program gets as well.
    const auto restore = qScopeGuard([] { qunsetenv("QUILLON_INHERITED"); });
    qputenv("QUILLON_INHERITED", "inherited");
    TProcessCommand command{"sh", {"-c", "cat; echo $SAMPLE $QUILLON_INHERITED $PWD >&2; exit 3"}, "/"};
    command.Environment.insert("SAMPLE", "set");
    // Far more than a pipe holds by default on Linux. cat writes while it reads, so a caller that
    // sent the whole input before reading any output would block together with it.
    command.Input = QByteArray(300000, 'x');
    const TProcessResult result = RunProcess(command);
    EXPECT_EQ(result.ExitCode, 3);
    // The script's line on standard error is expected in the output as well, after the 300,000
    // characters of standard input. On a mismatch the last 30 characters are printed, not the
    // whole text.
    EXPECT_TRUE(result.Output == command.Input + "set inherited /\n") << result.Output.right(30).toStdString();
}

TEST(Processes, CanBeStoppedAndReportAFailedStart)
{
    // The callback asks for the stop at once, so the call returns long before the 1000 seconds are
    // over, with -1 for the missing exit code.
    EXPECT_EQ(RunProcess({"sleep", {"1000"}}, [] { return true; }).ExitCode, -1);
    EXPECT_THROW(RunProcess({"/no/such/program"}), EProcessError);
    EXPECT_THROW(StartProcess({"/no/such/program"}), EProcessError);
}

TEST(Processes, AWatchedProgramTellsItsExitCodeAndOneKilledTellsNone)
{
    for (const auto& [script, expected] : {std::pair{"exit 4", 4}, {"kill -9 $$", -1}}) {
        std::promise<int> ended;
        std::future<int> code = ended.get_future();
        // The callback uses the promise of this pass by reference, and get() below waits for it
        // before the pass ends. No event loop runs meanwhile, so the report cannot depend on one.
        StartWatchedProcess({"sh", {"-c", script}}, [&](int exitCode) { ended.set_value(exitCode); });
        EXPECT_EQ(code.get(), expected) << script;
    }
}

TEST(Processes, GiveFreedMemoryBackToTheSystem)
{
    // The second number in statm is the count of resident pages; the first is skipped.
    const auto resident = [] {
        long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        std::fscanf(statm, "%*ld %ld", &pages);
        std::fclose(statm);
        return pages * ::sysconf(_SC_PAGESIZE);
    };
    // Many small blocks, as the objects of windows are, freed all but the last: the heap's top stays in use, so the
    // allocator alone cannot shrink the heap.
    constexpr int Blocks = 400'000;
    std::vector<char*> blocks(Blocks);
    for (char*& block : blocks) {
        block = static_cast<char*>(std::malloc(200));
        // Writing to the block makes its pages resident; memory that is merely allocated may not
        // count yet.
        std::memset(block, 1, 200);
    }
    const long full = resident();
    for (int i = 0; i + 1 < Blocks; ++i)
        std::free(blocks[i]);
    const long freed = resident();
    ReturnFreedMemory();
    const long returned = resident();
    std::free(blocks.back());
    // 400,000 blocks of 200 bytes are some 90 MB.
    EXPECT_LT(full - freed, 20L << 20) << "the allocator gave it back by itself";
    // Had the allocator given the memory back by itself, little would be left for this step to
    // show, hence the bound of 20 MiB above.
    EXPECT_GT(freed - returned, 40L << 20);
}

TEST(Desktop, HandsFilesAndAddressesToTheRightProgram)
{
    // Reading the pipe waits for the stand-in that writes its call to it.
    const QString pipe = test::TempPath("calls");
    ASSERT_EQ(::mkfifo(qPrintable(pipe), S_IRWXU), 0);
    for (const QString name : {"xdg-open", "lp", "soffice"}) {
        // The script writes its own name and then its arguments, each followed by a bar, into the
        // pipe.
        const QString script = "#!/bin/sh\nprintf '%s|' " + name + " \"$@\" > '" + pipe + "'\n";
        QFile::setPermissions(test::WriteBytes(test::TempPath("bin/" + name), script.toUtf8()),
                              QFile::ReadOwner | QFile::ExeOwner);
    }
    const auto restore = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", test::TempPath("bin").toUtf8());
    const QString text = test::WriteBytes(test::TempPath("a b;.txt"), "x");
    const QString sheet = test::WriteBytes(test::TempPath("a.XLSX"), "x");
    // The pipe is read only after a successful start. Without a writer, opening it for reading
    // would block for good.
    const auto call = [&](bool started) { return started ? QString(test::ReadBytes(pipe)) : "nothing"; };

    // The path is given relative to the current folder and must reach the opener as an absolute
    // one.
    EXPECT_EQ(call(ShellOpen(QDir::current().relativeFilePath(text))), "xdg-open|" + text + '|');
    EXPECT_EQ(call(ShellOpen("https://example.org/?a&b")), "xdg-open|https://example.org/?a&b|");
    EXPECT_EQ(call(ShellOpen("mailto:support@example.org")), "xdg-open|mailto:support@example.org|");
    EXPECT_EQ(call(ShellOpen("lp", "-x \"two words\"")), "lp|-x|two words|");
    EXPECT_EQ(call(ShellPrint(text)), "lp|" + text + '|');
    // The sheet goes to another program than the text file, although its extension is in capitals.
    EXPECT_EQ(call(ShellPrint(sheet)), "soffice|-p|" + sheet + '|');
    // Text that looks like an option must not start the opener.
    EXPECT_FALSE(ShellOpen("--version"));
    EXPECT_FALSE(ShellPrint(text + ".missing"));
    // A folder is opened, but there is nothing to print.
    EXPECT_EQ(call(ShellPrint(test::TempPath("bin"))), "nothing");
}

TEST(Desktop, TellsWhetherTheOpenerFoundAProgram)
{
    const auto restore = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", test::TempPath("answers").toUtf8());
    const QString file = test::WriteBytes(test::TempPath("page.html"), "x");
    // Stand-ins for the desktop's opener and printing that end as told.
    const auto answer = [&](int exitCode, const auto& handOver) {
        const QString script = "#!/bin/sh\nexit " + QString::number(exitCode) + '\n';
        for (const QString name : {"xdg-open", "lp", "soffice"})
            QFile::setPermissions(test::WriteBytes(test::TempPath("answers/" + name), script.toUtf8()),
                                  QFile::ReadOwner | QFile::ExeOwner);
        // A promise cannot be copied, but a callback may be, so the copies share one promise.
        auto told = std::make_shared<std::promise<bool>>();
        std::future<bool> done = told->get_future();
        // True says that the program was started; how it ended comes through the callback, for
        // which get() waits.
        EXPECT_TRUE(handOver([told](bool opened) { told->set_value(opened); }));
        return done.get();
    };
    // No handler found, an action that failed, and a success.
    for (const auto& [exitCode, opened] : {std::pair{3, false}, {4, false}, {0, true}}) {
        EXPECT_EQ(answer(exitCode, [&](TShellReport report) { return ShellOpen(file, {}, report); }), opened)
            << exitCode;
        EXPECT_EQ(answer(exitCode, [&](TShellReport report) { return ShellPrint(file, report); }), opened) << exitCode;
    }

    // What cannot be started is told at once.
    std::optional<bool> told;
    // The callback has to run before the call returns, as its result is checked on the next line.
    // The optional tells a report of false from no report.
    EXPECT_FALSE(ShellOpen(file + ".missing", {}, [&](bool opened) { told = opened; }));
    EXPECT_EQ(told, false);
    told.reset();
    // PATH leads to this folder alone, so without the script there is no opener to start.
    QFile::remove(test::TempPath("answers/xdg-open"));
    EXPECT_FALSE(ShellOpen(file, {}, [&](bool opened) { told = opened; }));
    EXPECT_EQ(told, false);
}

} // namespace
} // namespace quillon
