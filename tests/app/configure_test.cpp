#include "support/environment.h"
#include "support/testing.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <set>

namespace quillon {
namespace {

using namespace test;

/// The pkg-config modules that only benchmarks need, by the benchmark that names them. ./run and ./check do not install
/// them, so the tree must configure without any of them.
std::map<QString, QStringList> OptionalModules()
{
    std::map<QString, QStringList> modules;
    const QRegularExpression call(R"(quillon_benchmark\(([^)]*)\))");
    for (const QFileInfo& folder : QDir(SourcePath("benchmarks")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(folder.filePath() + "/CMakeLists.txt");
        if (!list.open(QIODevice::ReadOnly))
            continue;
        const auto match = call.match(QString::fromUtf8(list.readAll()));
        if (!match.hasMatch())
            continue;
        const QStringList words = match.captured(1).simplified().split(u' ');
        const qsizetype packages = words.indexOf("PACKAGES");
        if (packages >= 0)
            modules[folder.fileName()] = words.mid(packages + 1);
    }
    return modules;
}

/// A folder that pkg-config can search in place of its own: every module of the system but the hidden ones.
QString ModulesWithout(const std::set<QString>& hidden)
{
    const QString folder = TempPath("pkgconfig");
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString searched = RunProgram("pkg-config", {"--variable", "pc_path", "pkg-config"}).trimmed();
    for (const QString& path : searched.split(u':', Qt::SkipEmptyParts)) {
        for (const QFileInfo& module : QDir(path).entryInfoList({"*.pc"}, QDir::Files)) {
            if (!hidden.contains(module.completeBaseName()))
                QFile::link(module.absoluteFilePath(), folder + u'/' + module.fileName());
        }
    }
    return folder;
}

TEST(Configure, SucceedsWithEveryModuleThatOnlyBenchmarksNeedMissing)
{
    const auto optional = OptionalModules();
    ASSERT_FALSE(optional.empty()) << "no benchmark names a module of its own";
    std::set<QString> hidden;
    for (const auto& [benchmark, modules] : optional)
        hidden.insert(modules.begin(), modules.end());

    QProcess cmake;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PKG_CONFIG_LIBDIR", ModulesWithout(hidden));
    environment.remove("PKG_CONFIG_PATH");
    cmake.setProcessEnvironment(environment);
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    // The shared precompiled header is made at configure time in the user's cache folder, which the test's private home
    // lacks; it has nothing to do with the modules, so the tree is configured with the build's own.
    cmake.start(QUILLON_CMAKE_COMMAND,
                {"-S", SourcePath(""), "-B", TempPath("configured"), "--preset", "debug", "-DQUILLON_SHARED_PCH=OFF"});
    ASSERT_TRUE(cmake.waitForFinished(600'000));
    const QString output = QString::fromUtf8(cmake.readAll());

    EXPECT_EQ(cmake.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cmake.exitCode(), 0) << output;
    EXPECT_THAT(output, testing::Not(Contains("CMake Error"))) << output;
    for (const auto& [benchmark, modules] : optional)
        EXPECT_THAT(output, Contains(QString("Leaving out bench_%1: pkg-config module").arg(benchmark))) << output;
}

} // namespace
} // namespace quillon
