/*
 * Finds the Oracle clients of the machine by gathering folders from the environment, from oratab
 * and from the loader's configuration into one list. AddHome() and AddLibraryFolder() decide what
 * enters the list, and the order in which the sources are asked sets which home is first and so
 * the default. Nothing is cached: a call of OracleHomes(), also through FindOracleHome() or
 * OracleHomeNames(), reads the files and folders again.
 */
#include "oracle/homes.h"

#include "foundation/text.h"
#include "netfiles/tnsnames.h"

#include <QDir>
#include <QFile>

namespace quillon {
namespace {

QString ReadIfThere(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList LinesWithoutComments(const QString& path)
{
    QStringList lines;
    for (const QString& line : SplitLines(ReadIfThere(path)))
        lines += line.section(u'#', 0, 0).trimmed();
    return lines;
}

void AddHome(QList<TOracleHome>& homes, const QString& directory, const QString& source)
{
    // The canonical path is empty for a folder that does not exist and resolves symbolic links, so
    // a home reached by two paths is entered once, under the source that named it first. An empty
    // name is caught before, since QDir would take it for the current folder.
    const QString path = directory.isEmpty() ? QString() : QDir(directory).canonicalPath();
    const auto has = [&](QString TOracleHome::*member, const QString& text) {
        return std::any_of(homes.begin(), homes.end(), [&](const TOracleHome& home) { return home.*member == text; });
    };
    if (path.isEmpty() || has(&TOracleHome::Directory, path))
        return;
    QString name = QDir(path).dirName();
    // Of three homes whose folders are all called "client", the later two become "client_2" and
    // "client_3".
    for (int number = 2; has(&TOracleHome::Name, name); ++number)
        name = QDir(path).dirName() + u'_' + QString::number(number);
    homes += {name, path, source};
}

void AddLibraryFolder(QList<TOracleHome>& homes, const QString& folder, const QString& source)
{
    if (folder.isEmpty() || QDir(folder).entryList({"libclntsh.so*"}, QDir::Files).isEmpty())
        return;
    // The packaged Instant Client keeps its "network" folder inside "lib"; a full home keeps it beside.
    const bool belowHome = QDir(folder).dirName() == "lib" && !QDir(folder).exists("network");
    // The ".." disappears in AddHome(), which makes the path canonical: "/opt/ora/lib" is entered
    // as "/opt/ora".
    AddHome(homes, belowHome ? folder + "/.." : folder, source);
}

} // namespace

QString TOracleHome::LibraryPath() const
{
    for (const QString& folder : Directory.isEmpty() ? QStringList() : QStringList{Directory + "/lib", Directory}) {
        // Sorted by name, a plain "libclntsh.so" comes before one with a version suffix and is
        // preferred.
        const QStringList names = QDir(folder).entryList({"libclntsh.so*"}, QDir::Files, QDir::Name);
        if (!names.isEmpty())
            return QDir(folder).filePath(names.front());
    }
    return {};
}

QString TOracleHome::NetworkFolder() const
{
    const QString folder = TnsAdminFolder();
    return folder.isEmpty() ? Directory + "/network/admin" : folder;
}

QString TOracleHome::ToolPath(const QString& name) const
{
    for (const QString& path : {Directory + "/bin/" + name, Directory + u'/' + name}) {
        if (!Directory.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QStringList TOracleHome::NetServiceNames() const
{
    QStringList names = ListNetServiceNames(ReadIfThere(TNSNamesPath()));
    names.sort(Qt::CaseInsensitive);
    // std::unique drops equal neighbours only, so the sort before it has to ignore case as well.
    names.erase(std::unique(names.begin(), names.end(), SameText), names.end());
    return names;
}

QList<TOracleHome> OracleHomes()
{
    QList<TOracleHome> homes;
    AddHome(homes, qEnvironmentVariable("ORACLE_HOME"), "ORACLE_HOME");
    // The second field is the folder: "ORCL:/u01/db:N" gives "/u01/db". A blank or comment line
    // gives an empty one, which AddHome() skips.
    for (const QString& line : LinesWithoutComments("/etc/oratab"))
        AddHome(homes, line.section(u':', 1, 1), "/etc/oratab");
    for (const QString& folder : qEnvironmentVariable("LD_LIBRARY_PATH").split(u':'))
        AddLibraryFolder(homes, folder, "LD_LIBRARY_PATH");
    const QDir loaderFolder("/etc/ld.so.conf.d");
    for (const QString& file : loaderFolder.entryList({"*.conf"}, QDir::Files)) {
        for (const QString& folder : LinesWithoutComments(loaderFolder.filePath(file)))
            AddLibraryFolder(homes, folder, loaderFolder.path());
    }
    return homes;
}

QStringList OracleHomeNames()
{
    QStringList names;
    for (const TOracleHome& home : OracleHomes())
        names += home.Name;
    return names;
}

QStringList OracleHomeChoices()
{
    QStringList names = OracleHomeNames();
    if (!TnsAdminFolder().isEmpty())
        names << TnsAdminHomeName;
    return names;
}

TOracleHome FindOracleHome(const QString& name)
{
    const QList<TOracleHome> homes = OracleHomes();
    for (const TOracleHome& home : homes) {
        if (SameText(home.Name, name))
            return home;
    }
    return homes.value(0);
}

QString TnsAdminFolder()
{
    return qEnvironmentVariable("TNS_ADMIN");
}

} // namespace quillon
