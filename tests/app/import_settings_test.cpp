/*
 * Runs the built program as a child process with the import switch and checks its exit code, its
 * output and the settings store it leaves. Each run gets a changed copy of the test's own
 * environment, so the display variables are gone and the settings folder is a temporary one. One
 * good export is read first, then three bad inputs go to the same folder.
 */
#include "support/environment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

// ExitCode is the program's own code, or -1 when it ran out of time and -2 when it crashed, so
// neither can pass for the expected 0 or 1.
struct TRun {
    int ExitCode;
    QString Output;
    QString Errors;
};

/// The program with the switch and a file, without a display, on a settings folder of its own.
TRun ImportSettings(const QString& configFolder, const QStringList& file)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("XDG_CONFIG_HOME", configFolder);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(BuildPath("bin/quillon"), QStringList{"--import-settings"} + file);
    // Ends the child's standard input, so a read from it meets the end of the file instead of
    // waiting.
    process.closeWriteChannel();
    if (!process.waitForFinished(120'000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, "did not end"};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

TEST(ImportSettings, ReadsAFileWithoutADisplayAndFailsLoudlyOnABadOne)
{
    const QTemporaryDir config;
    const QString exported = TempPath("carried.reg");
    {
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QString text =
            "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kesh\\Carried]\r\n"
            "\"Answer\"=dword:0000002a\r\n\"Name\"=\"carried\"\r\n\r\n";
        // FF FE is the byte order mark of little-endian UTF-16. The text follows as two bytes for
        // each unit, hence size() * 2.
        file.write("\xff\xfe");
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    // The count in the message is of values, "Answer" and "Name"; the key that holds them is not
    // counted.
    const TRun good = ImportSettings(config.path(), {exported});
    EXPECT_EQ(good.ExitCode, 0) << good.Errors.toStdString();
    EXPECT_EQ(good.Output.trimmed(), QString("2 settings have been read from \"%1\".").arg(exported));
    EXPECT_TRUE(QFile::exists(config.path() + "/quillon/registry.db"));

    const QString notAnExport = TempPath("plain.txt");
    {
        QFile file(notAnExport);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("nothing of the kind\n");
    }
    const struct {
        QStringList File;
        QString Error;
    } bad[] = {
        {{TempPath("missing.reg")}, "Cannot open file"},
        {{notAnExport}, "is not a settings export file"},
        {{}, "Cannot open file"},
    };
    for (const auto& [file, error] : bad) {
        const TRun run = ImportSettings(config.path(), file);
        EXPECT_EQ(run.ExitCode, 1) << file.join("").toStdString() << ": " << run.Errors.toStdString();
        EXPECT_TRUE(run.Errors.contains(error)) << run.Errors.toStdString();
        EXPECT_TRUE(run.Output.isEmpty()) << run.Output.toStdString();
    }
}

} // namespace
} // namespace quillon
