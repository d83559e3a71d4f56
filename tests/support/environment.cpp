/*
 * Points the home, XDG and temporary folder variables of the process at fresh subfolders of one
 * temporary folder, and builds paths below the checkout, the build folder and that home.
 */
#include "support/environment.h"

#include <QDir>

namespace quillon::test {

TPrivateHome::TPrivateHome() : m_root(QDir::tempPath() + "/quillon-XXXXXX")
{
    if (!m_root.isValid())
        qFatal("No temporary folder for the tests");

    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
        {"XDG_RUNTIME_DIR", "run"}, {"XDG_CACHE_HOME", "cache"},   {"TMPDIR", "tmp"},
    };
    for (const auto& [variable, name] : folders) {
        QDir(m_root.path()).mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, m_root.filePath(name).toLocal8Bit());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

QString SourcePath(const QString& relative)
{
    return QDir(QUILLON_SOURCE_DIR).filePath(relative);
}

QString BuildPath(const QString& relative)
{
    return QDir(QUILLON_BINARY_DIR).filePath(relative);
}

QString TempPath(const QString& name)
{
    // QDir::home() follows HOME, so the path lies in the private home only after a TPrivateHome
    // was constructed.
    return QDir::home().filePath(name);
}

} // namespace quillon::test
