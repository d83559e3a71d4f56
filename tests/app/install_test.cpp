#include "app/automation_bus.h"
#include "app/support/desktop.h"
#include "app/support/private_bus.h"
#include "controls/support/window_testing.h"
#include "foundation/program_info.h"
#include "platform/registry_export.h"
#include "settings/app_settings.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>

namespace quillon {
namespace {

using namespace test;

/// Installs this build, as a user or a package would, into a fresh folder; answers the folder.
QString InstallBuild()
{
    const QString prefix = TempPath("installed");
    RunProgram(QUILLON_CMAKE_COMMAND, {"--install", BuildPath(""), "--prefix", prefix});
    return prefix;
}

/// The files below the folder, by their paths relative to it.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList InstalledLibraries()
{
    QStringList files;
    for (const QString& library : QString(QUILLON_LIBRARIES).split(u',', Qt::SkipEmptyParts))
        files << QString(QUILLON_INSTALL_LIBDIR "/libquillon_%1.so").arg(library);
    for (const QString& module : QString(QUILLON_MODULES).split(u',', Qt::SkipEmptyParts))
        files << QString(QUILLON_INSTALL_LIBDIR "/%1.so").arg(module);
    return files;
}

/// The value of a key of the desktop entry's main group.
QString EntryValue(const QString& entry, const QString& key)
{
    const QRegularExpression line(QString("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(entry).captured(1);
}

TEST(Install, PutsTheProgramItsLibrariesDataEntryAndIconsThereAndNothingOfTheSandbox)
{
    const QString prefix = InstallBuild();
    QStringList files = FilesBelow(prefix);

    // The icon is drawn at several sizes; menus look for 48 pixels at least.
    const QRegularExpression drawn("^share/icons/hicolor/(\\d+)x\\1/apps/quillon\\.png$");
    QList<int> sizes;
    for (const QString& file : files) {
        if (const auto match = drawn.match(file); match.hasMatch()) {
            const int size = match.captured(1).toInt();
            EXPECT_EQ(QImage(prefix + u'/' + file).size(), QSize(size, size)) << file;
            sizes << size;
        }
    }
    EXPECT_TRUE(sizes.contains(48)) << files.join(u'\n');
    files.removeIf([&](const QString& file) { return drawn.match(file).hasMatch(); });

    // Exactly these: no test, tool, stand-in client library or sample database comes along.
    QStringList expected = InstalledLibraries();
    const QString busService = QString("share/dbus-1/services/%1.service").arg(TAutomationBus::ServiceName);
    expected << "bin/quillon"
             << "share/applications/quillon.desktop" << busService << "share/icons/hicolor/scalable/apps/quillon.svg"
             << "share/quillon/quillon.tps";
    expected.sort();
    EXPECT_EQ(files, expected);
    EXPECT_EQ(ReadBytes(prefix + "/share/quillon/quillon.tps"), ReadBytes(SourcePath("src/app/quillon.tps")));
    EXPECT_FALSE(QImage(prefix + "/share/icons/hicolor/scalable/apps/quillon.svg").isNull());

    // The desktop entry passes the standard's checker without a remark, and names what was installed.
    const QString entryFile = prefix + "/share/applications/quillon.desktop";
    EXPECT_EQ(RunProgram("desktop-file-validate", {entryFile}), "");
    const QString entry = QString::fromUtf8(ReadBytes(entryFile));
    EXPECT_TRUE(QFileInfo(prefix + "/bin/" + EntryValue(entry, "Exec").section(u' ', 0, 0)).isExecutable()) << entry;
    EXPECT_TRUE(QFileInfo::exists(prefix + "/share/icons/hicolor/scalable/apps/" + EntryValue(entry, "Icon") + ".svg"))
        << entry;

    // The bus starts the installed program as an automation server.
    EXPECT_EQ(ReadBytes(prefix + u'/' + busService),
              QString("[D-BUS Service]\nName=%1\nExec=%2/bin/quillon %3\n")
                  .arg(TAutomationBus::ServiceName, prefix, TAutomationBus::StartSwitch)
                  .toUtf8());

    // The program and its libraries find each other beside themselves, wherever the folder is.
    const QRegularExpression searchPath("Library (?:runpath|rpath): \\[(.*)\\]");
    for (const QString& file : files.filter(QRegularExpression("^bin/|\\.so$"))) {
        const auto match = searchPath.match(RunProgram("readelf", {"--dynamic", prefix + u'/' + file}));
        for (const QString& folder : match.captured(1).split(u':', Qt::SkipEmptyParts))
            EXPECT_TRUE(folder.startsWith("$ORIGIN")) << file << ": " << folder;
    }
}

TEST(Install, TheInstalledProgramStartsWithoutTheBuildAndFindsItsTips)
{
    const QString prefix = InstallBuild();
    StoreQuietSettings(false);
    TOraAppSettings& settings = GetOraAppSettings();
    settings.ShowTipsOnStartup = true; // shown only when their file is found
    ASSERT_TRUE(settings.Save()) << settings.LastError();

    // The program runs from another folder, with neither the build nor the checkout in sight, and without a client.
    const TDesktop desktop;
    const QString elsewhere = TempPath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    QProcess program;
    program.setWorkingDirectory(elsewhere);
    const QString hide =
        R"(for folder in "$1" "$2"; do mount -t tmpfs -o ro none "$folder" || exit 1; done; exec "$3")";
    desktop.Start(program, "env",
                  {"-u", "ORACLE_HOME", "-u", "TNS_ADMIN", "-u", "LD_LIBRARY_PATH", "-u", "QT_PLUGIN_PATH", "unshare",
                   "--map-root-user", "--mount", "sh", "-c", hide, "sh", BuildPath(""), SourcePath(""),
                   prefix + "/bin/quillon"});
    QString tips;
    ASSERT_TRUE(WaitFor([&] {
        return !(tips = desktop.FindWindow("^Tip Of The Day$")).isEmpty() || program.state() == QProcess::NotRunning;
    }));
    ASSERT_FALSE(tips.isEmpty()) << program.readAllStandardError().toStdString();
    const QString mainWindow = desktop.FindWindow("^Quillon for Oracle");
    ASSERT_FALSE(mainWindow.isEmpty());

    QStringList loaded;
    for (const QString& line : QString::fromUtf8(ReadBytes(QString("/proc/%1/maps").arg(program.processId())))
                                   .split(u'\n')
                                   .filter(QRegularExpression("/libquillon_[a-z]+\\.so$")))
        loaded << line.section(u' ', -1);
    loaded.removeDuplicates();
    loaded.sort();
    // Every library that the program needs comes from the installed folder; a folder whose windows the program does
    // not open yet is installed but not loaded.
    QStringList needed;
    const QRegularExpression resolved(R"(libquillon_[a-z]+\.so => (\S+))");
    for (const QRegularExpressionMatch& match : resolved.globalMatch(RunProgram("ldd", {prefix + "/bin/quillon"})))
        needed << QFileInfo(match.captured(1)).absoluteFilePath();
    needed.sort();
    EXPECT_EQ(loaded, needed);
    QStringList installed = InstalledLibraries();
    installed.replaceInStrings(QRegularExpression("^"), prefix + u'/');
    for (const QString& library : needed)
        EXPECT_TRUE(installed.contains(library)) << library.toStdString();

    // The window carries the program's icon, which task bars and window lists show.
    EXPECT_THAT(desktop.Output("xprop", {"-id", mainWindow, "_NET_WM_ICON"}), Contains("Icon ("));

    program.kill();
    program.waitForFinished(120'000);
}

/// The options and registrations as the store holds them, a line for each key and value. The state of the windows is
/// left out: the windows store it when they are freed, as they always do.
QStringList StoredSettings()
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TRegistrySerializer(buffer).ExportKey(TRegistryRoot::CurrentUser, ProgramRegistryRoot, true);
    }
    const QString forms = QString("[HKEY_CURRENT_USER%1\\Forms").arg(ProgramRegistryRoot);
    QStringList lines;
    bool ofForms = false;
    for (const QString& line :
         QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2).split("\r\n")) {
        if (line.startsWith(u'['))
            ofForms = line.startsWith(forms + u']') || line.startsWith(forms + u'\\');
        if (!ofForms)
            lines << line;
    }
    return lines;
}

/// The lines of one list that the other lacks.
QStringList Missing(const QStringList& from, const QStringList& in)
{
    QStringList missing;
    for (const QString& line : from) {
        if (!in.contains(line))
            missing << line;
    }
    return missing;
}

TEST(Install, TheBusStartsTheProgramHiddenForAClientThatFindsItReadyAndLeavesTheSettingsAsTheyWere)
{
    const QString prefix = InstallBuild();
    StoreQuietSettings(false);
    const QStringList settings = StoredSettings();
    const QString restoreTemplate =
        WriteBytes(TempPath("nightly.rmt"), "[#General#]\r\nProduct=OraRestoreDatabaseService\r\nVersion=1\r\n");

    const TDesktop desktop;
    QProcessEnvironment environment = desktop.Environment();
    environment.insert("XDG_DATA_DIRS", prefix + "/share");
    const TPrivateBus bus(environment);
    EXPECT_FALSE(bus.HasOwner(TAutomationBus::ServiceName));

    // The first call starts the program; the client asks until it is ready.
    QString ready;
    ASSERT_TRUE(WaitFor([&] {
        const TBusReply reply = bus.Call("IKeshBase.IsReady");
        EXPECT_THAT(reply.Reply + reply.Error, testing::AnyOf("(0,)", "(-2147483638,)")) << reply.Error;
        return (ready = reply.Reply) == "(0,)" || !reply.Error.isEmpty();
    }));
    ASSERT_EQ(ready, "(0,)");
    EXPECT_EQ(desktop.FindWindow("Quillon"), "");

    EXPECT_EQ(bus.Call("IOraQuillonInterface.BackupDatabase", {"", "0", "", "false"}).Reply,
              "(-2147467259, '', false, 'A run without the wizard needs a template.')");
    EXPECT_EQ(bus.Call("IOraQuillonInterface.RestoreDatabase", {"Nowhere", "0", restoreTemplate, "true"}).Reply,
              QString("(-2147467259, '%1', false, \"No database is registered with the alias 'Nowhere'.\")")
                  .arg(restoreTemplate));
    EXPECT_THAT(bus.Call("IQuillonInterface.UnregisterHost").Error, Contains("InvalidArgs"));

    // A wizard that a call shows comes up on its own; the user's Escape cancels it, and the call still succeeds.
    QTimer user;
    QString mainWindowMeanwhile = "not looked for";
    user.callOnTimeout([&] {
        if (const QString wizard = desktop.FindWindow("^Register Database Wizard$"); !wizard.isEmpty()) {
            mainWindowMeanwhile = desktop.FindWindow("Quillon");
            desktop.Xdotool({"windowactivate", "--sync", wizard, "key", "Escape"});
        }
    });
    user.start(200);
    EXPECT_EQ(bus.Call("IQuillonInterface.RegisterDatabase", {"", ""}).Reply, "(true,)");
    user.stop();
    EXPECT_EQ(mainWindowMeanwhile, "");
    EXPECT_EQ(bus.Call("IKeshBase.IsReady").Reply, "(0,)");
    EXPECT_EQ(desktop.FindWindow("Quillon"), "");

    // Once its clients have gone, the program ends, and has stored nothing.
    EXPECT_TRUE(WaitFor([&] { return !bus.HasOwner(TAutomationBus::ServiceName); }));
    const QStringList after = StoredSettings();
    EXPECT_EQ(Missing(after, settings), QStringList());
    EXPECT_EQ(Missing(settings, after), QStringList());
}

} // namespace
} // namespace quillon
