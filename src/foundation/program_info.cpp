#include "foundation/program_info.h"

#include "foundation/file_names.h"
#include "foundation/format.h"
#include "foundation/messages.h"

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

/// The part of the language file's name before its first dot.
QString helpLanguage;

/// The help of the language where it is installed, else the program's own.
QStringList HelpFolders()
{
    const QStringList installed{GetDataFolder(), GetApplicationDir()};
    QStringList folders;
    for (const QString& folder : installed) {
        if (const QString translated = folder + "Help_" + helpLanguage + u'/';
            !helpLanguage.isEmpty() && QFileInfo(translated).isDir())
            folders.append(translated);
    }
    if (folders.isEmpty()) {
        for (const QString& folder : installed)
            folders.append(folder + "Help/");
    }
    return folders;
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

void SetHelpLanguage(const QString& languageFileName)
{
    helpLanguage = QFileInfo(languageFileName).fileName().section(u'.', 0, 0);
}

QString FindHelpTopicFile(int context)
{
    for (const QString& folder : HelpFolders())
        if (QString page = Format("%shs%d.htm", folder, context); QFileInfo::exists(page))
            return page;
    return {};
}

void ShowHelpTopic(int context)
{
    if (const QString page = FindHelpTopicFile(context); !page.isEmpty())
        OpenOnDesktop(page);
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
