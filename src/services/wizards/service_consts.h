#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

class TIniFile;

enum class ServiceKind { Backup, Restore, GatherStatistics, Flashback };

/// The constants of one DBA service: its title (also its registry name), its template files and what a template's
/// description shows.
struct TServiceConsts {
    ServiceKind Kind;
    QString Title;
    /// With the dot.
    QString TemplateExtension;
    QString ProductIdentifier;
    /// The keys of section General that the description shows, in order.
    QStringList DescriptionKeys;

    /// Under the program's registry root.
    QString RegistryKey() const;
    QString TemplatesRegistryKey() const { return RegistryKey() + "\\Templates"; }
    QString TemplateFilter() const;
    /// Read from section General of a template; lines with empty values are left out.
    QString TemplateDescription(const TIniFile& ini) const;
};

/// The four services in the order backup, restore, gather statistics, flashback.
const QList<TServiceConsts>& ServiceConstsList();
const TServiceConsts& ServiceConstsOf(ServiceKind kind);

namespace service_template {
inline const QString GeneralSection = QStringLiteral("#General#");
inline const QString CommentSection = QStringLiteral("#Comment#");
inline const QString ProductKey = QStringLiteral("Product");
inline const QString VersionKey = QStringLiteral("Version");
inline const QString CommentKeyFormat = QStringLiteral("Line%d");
} // namespace service_template

/// Writes Product and Version into "#General#", then the comment lines as Line0, Line1, ... into "#Comment#".
void WriteServiceTemplateHeader(TIniFile& ini, const TServiceConsts& consts, const QStringList& comment);

/// The folder of templates saved under a bare name: the program's full title, made fit for a folder name, in the
/// Documents folder; with its closing separator.
QString DefaultTemplateFolder();
/// The file name that the save dialog makes of the typed text: the extension added when it has no ".", and a bare name
/// put into DefaultTemplateFolder(). Empty when nothing but the extension is left.
QString CompleteTemplateFileName(const QString& typed, const QString& extension);

} // namespace quillon
