#include "foundation/program_info.h"

#include "foundation/file_names.h"
#include "foundation/format.h"
#include "platform/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cstring>
#include <elf.h>

namespace quillon {
namespace {

QString StandardFolder(QStandardPaths::StandardLocation location)
{
    return IncludeTrailingPathDelimiter(QStandardPaths::writableLocation(location));
}

} // namespace

QString GetApplicationDir()
{
    const QString program = QFileInfo("/proc/self/exe").canonicalFilePath();
    return program.isEmpty() ? IncludeTrailingPathDelimiter(QDir::currentPath()) : ExtractFilePath(program);
}

QString GetDataFolder()
{
    return GetProductCommonDataFolder(ProductTitle);
}

QString GetConfigFolder()
{
    return StandardFolder(QStandardPaths::GenericConfigLocation) + "quillon/";
}

QString GetProductCommonDataFolder(const QString& productTitle)
{
    return StandardFolder(QStandardPaths::GenericDataLocation) + "Kesh/" + productTitle + u'/';
}

QString GetDocumentsFolder()
{
    const QString documents = StandardFolder(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : StandardFolder(QStandardPaths::HomeLocation);
}

QString GetTempFolder()
{
    return IncludeTrailingPathDelimiter(QDir::tempPath());
}

QString GetAppFileVersion()
{
    return QUILLON_VERSION;
}

QString FindHelpTopicFile(int context)
{
    for (const QString& folder : {GetDataFolder(), GetApplicationDir()})
        if (QString page = Format("%sHelp/hs%d.htm", folder, context); QFileInfo::exists(page))
            return page;
    return {};
}

void ShowHelpTopic(int context)
{
    if (const QString page = FindHelpTopicFile(context); !page.isEmpty())
        ShellOpen(page);
}

QString GetWindowsVersionText()
{
    return QSysInfo::prettyProductName() + (QSysInfo::currentCpuArchitecture().contains(u"64") ? " x64" : "");
}

ExecutableMachine GetExecutableMachine(const QString& fileName)
{
    // The 32-bit and 64-bit headers agree up to the machine field.
    Elf32_Ehdr header{};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return ExecutableMachine::NotLoadable;
    return header.e_machine == EM_386 ? ExecutableMachine::Intel386 : ExecutableMachine::Other;
}

} // namespace quillon
