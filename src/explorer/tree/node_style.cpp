// How the explorer's nodes look.

#include "controls/icons.h"
#include "explorer/tree/nodes.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"

namespace quillon {
namespace {

/// The second picture in the corner of a table's; empty for a plain table.
QString TableBadge(unsigned flags)
{
    // The lowest four bits are compared as one value, so flags above them do not disturb the
    // match. The object-table flag is asked only where no case fits, so the badge of an
    // organization goes before it.
    constexpr unsigned OrganizationBits = 15;
    switch (flags & OrganizationBits) {
    case unsigned(TableStructure::IndexOrganized):
        return "db-index";
    case unsigned(TableStructure::External):
        return "db-directory";
    case unsigned(TableStructure::Clustered):
        return "db-cluster";
    case unsigned(TableStructure::Temporary):
        return "db-schedule";
    case TExplorerObject::PartitionedTable:
        return "db-partition";
    default:
        return flags & TExplorerObject::ObjectTable ? "db-type" : "";
    }
}

// A node without data answers false, as its descriptor has no database.
bool IsConnected(const TTreeNode* node)
{
    const TOraDatabase* database = ObjectOf(node).Database();
    return database && database->IsConnected();
}

// A count of 3 gives a bold name followed by (3); a count of 0 gives a plain name and leaves the
// suffix untouched.
void ShowCount(TCellStyle& style, const QPalette& palette, qsizetype count)
{
    style.Bold = count > 0;
    if (count > 0)
        style.Suffix = Format("(%d)", count);
    style.SuffixColor = palette.color(QPalette::Link);
}

QString GetDatabaseHint(const TOraDatabase& database)
{
    QStringList lines;
    const auto add = [&](const char* identifier, const char* caption, const QString& value) {
        lines << Format(" %s: %s ", GetLocalizedText(identifier, caption), value);
    };
    add("sAlias", "Alias", *database.Alias);
    add("sDBName", "Database Name", *database.Name);
    add("sLogin", "Login", *database.Login);
    // Role 0 adds no line, and a role other than 0 and 1 reads as SYSOPER.
    if (const int role = static_cast<int>(*database.ConnectAs); role != 0)
        add("sConnectedAs", "Connected as", role == 1 ? "SYSDBA" : "SYSOPER");
    if (database.IsConnected())
        add("sServerVersion", "Server Version", FormatServerVersion(*database.ServerVersion));
    return lines.join(CrLf);
}

} // namespace

QIcon GetObjectImage(const TExplorerObject& object)
{
    // The first state that fits decides: a disabled object is not also marked invalid, and neither
    // of the two shows the badge of its table flags.
    if (!object.IsEnabled)
        return KindIcon(object.Kind, IconOverlay::Disabled);
    if (!object.IsValid)
        return KindIcon(object.Kind, IconOverlay::Invalid);
    const QString badge = TableBadge(object.TableFlags);
    return badge.isEmpty() ? KindIcon(object.Kind) : Icon(KindIconName(object.Kind) + u'+' + badge);
}

void StyleNode(const TTreeList& tree, const TTreeNode& node, TCellStyle& style)
{
    const TExplorerObject& object = ObjectOf(&node);
    const TOraDatabase* database = object.Database();
    if (IsObjectNode(&node)) {
        style.Image = GetObjectImage(object);
        // Among the schemas, that of the connected user stands out in bold.
        style.Bold = object.Kind == ObjectKind::Schema && database && object.Name == database->GetCurrentUserName();
        if (IsInternalObject(object))
            style.Color = tree.palette().color(QPalette::Disabled, QPalette::Text);
    } else if (IsFolderNode(&node)) {
        // Counts the nodes that are there, so a folder whose children are still to be read shows
        // no number.
        ShowCount(style, tree.palette(), node.Count());
    } else if (database) {
        style.Bold = database->IsConnected() && tree.IsExpanded(&node);
        if (database->VCEnabled)
            style.Image = Icon(KindIconName(node.Kind()) + "+db-script-shared");
    } else {
        // A node without a database is a host, which counts its connected databases only: with 2
        // of 5 connected it shows (2). When it is open the number goes, but the bold name stays.
        ShowCount(style, tree.palette(), std::ranges::count_if(node.Children(), IsConnected));
        if (tree.IsExpanded(&node))
            style.Suffix.clear();
    }
}

QString GetNodeHint(const TTreeNode& node)
{
    const TExplorerObject& object = ObjectOf(&node);
    if (!ExplorerOptions().ShowHint)
        return {};
    // The kind asked here is that of the descriptor, which for a database may differ from the
    // node's own.
    return object.Kind == ObjectKind::Database && object.Database() ? GetDatabaseHint(*object.Database())
                                                                    : object.Extras().SQL;
}

} // namespace quillon
