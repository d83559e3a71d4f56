/*
 * Holds the fixed data of the four services and the rules for their template files. The wizards
 * look up their entry by kind and take from it the file filter, registry keys and template header.
 * The file name helpers here decide where a template goes when the user types only a name.
 */
#include "services/wizards/service_consts.h"

#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/program_info.h"
#include "server/server.h"

#include <QFileInfo>

namespace quillon {
namespace {

// Pairs a key of section General with the text shown before its value. A key without an entry here
// adds no line to a description.
struct TDescriptionLine {
    const char* Key;
    const char* Caption;
};

/// The captions of the keys that a description shows.
constexpr TDescriptionLine DescriptionLines[] = {
    {"Database", "Database alias: "},
    {"ScriptDirectory", "Script directory: "},
    {"Backup directory", "Backup directory: "},
    {"BackupUsing", "Backup using: "},
    {"Restore directory", "Restore directory: "},
    {"RestoreUsing", "Restore using: "},
    {"StatsOperation", "Statistics operation: "},
};

} // namespace

QString TServiceConsts::RegistryKey() const
{
    // The title is part of the key, so changing a title makes the service look for its settings
    // elsewhere.
    return Server().GetRegistryRoot() + "\\Services\\" + Title;
}

QString TServiceConsts::TemplateFilter() const
{
    return Title + " templates (*" + TemplateExtension + ")|*" + TemplateExtension + "|All files (*.*)|*.*";
}

QString TServiceConsts::TemplateDescription(const TIniFile& ini) const
{
    if (Kind == ServiceKind::Flashback)
        return "TODo";
    QStringList lines;
    for (const QString& key : DescriptionKeys) {
        QString value = ini.ReadString("General", key);
        if (value.isEmpty())
            continue;
        // Keys ending in "Using" hold a number: "1" shows as RMAN, while "0" or text that is no
        // number shows as User-managed.
        if (key.endsWith("Using"))
            value = value.toInt() != 0 ? "RMAN" : "User-managed";
        for (const TDescriptionLine& line : DescriptionLines)
            if (key == line.Key)
                lines += line.Caption + value;
    }
    return lines.join("\r\n");
}

const QList<TServiceConsts>& ServiceConstsList()
{
    // The order must match that of ServiceKind, because ServiceConstsOf uses the kind as an index.
    static const QList<TServiceConsts> list{
        {ServiceKind::Backup,
         "Backup Database",
         ".bmt",
         "OraBackupDatabaseService",
         {"Database", "ScriptDirectory", "Backup directory", "BackupUsing"}},
        {ServiceKind::Restore,
         "Restore Database",
         ".rmt",
         "OraRestoreDatabaseService",
         {"Database", "ScriptDirectory", "Restore directory", "RestoreUsing"}},
        {ServiceKind::GatherStatistics,
         "Advanced statistics",
         ".gmt",
         "OraGatheringStatsDatabaseService",
         {"Database", "StatsOperation"}},
        {ServiceKind::Flashback, "Flashback", ".fmt", "OraFlashbackDatabaseService", {}},
    };
    return list;
}

const TServiceConsts& ServiceConstsOf(ServiceKind kind)
{
    return ServiceConstsList().at(int(kind));
}

void WriteServiceTemplateHeader(TIniFile& ini, const TServiceConsts& consts, const QStringList& comment)
{
    using namespace service_template;
    ini.WriteString(GeneralSection, ProductKey, consts.ProductIdentifier);
    ini.WriteString(GeneralSection, VersionKey, "1");
    for (qsizetype i = 0; i < comment.size(); ++i)
        ini.WriteString(CommentSection, Format(CommentKeyFormat, int(i)), comment[i]);
}

QString DefaultTemplateFolder()
{
    QString title = Server().GetProductTitle();
    // These characters cannot stand in a folder name on Windows, so each becomes an underscore.
    for (const QChar c : QStringLiteral("\"*/:<>?[\\]|"))
        title.replace(c, u'_');
    return GetDocumentsFolder() + title + u'/';
}

QString CompleteTemplateFileName(const QString& typed, const QString& extension)
{
    QString name = typed.trimmed();
    // Only the last part of the path is searched for a dot, so "/a.b/nightly" still gets the
    // extension, while "nightly.v2" stays as typed.
    if (!QFileInfo(name).fileName().contains(u'.'))
        name += extension;
    // Blank input has become just the extension by now, for example ".bmt", and the empty answer
    // tells the caller that no name was given.
    if (name == extension)
        return {};
    if (!name.contains(u'/'))
        name = DefaultTemplateFolder() + name;
    return name;
}

} // namespace quillon
