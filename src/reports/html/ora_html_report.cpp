/*
 * Writes a browsable HTML site about an Oracle database: a top page, one folder with an index page
 * for each kind that has objects, and one page per object. Generate() drives it in two phases: it
 * first loads the lists of the selected kinds into m_lists and gives each entry a page name, then
 * writes the pages. The phases must stay in this order, because a table's page links to triggers
 * and indexes whose own pages are written later. A static table of kinds supplies folders,
 * captions and index columns, and the WritePage() callbacks fill in the body of each page.
 */
#include "reports/html/ora_html_report.h"

#include "foundation/files.h"
#include "foundation/format.h"
#include "metadata/clusters/cluster.h"
#include "metadata/constraints/constraint.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "metadata/external/database_link.h"
#include "metadata/external/directory.h"
#include "metadata/external/library.h"
#include "metadata/indexes/index.h"
#include "metadata/security/context.h"
#include "metadata/storage/rollback_segment.h"
#include "metadata/synonyms/synonym.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "metadata/types/array_type.h"
#include "metadata/units/routine.h"
#include "metadata/views/view.h"

#include <QDir>

namespace quillon {
namespace {

// Heading and width of one table column, used for the index page of a kind and for the tables
// within an object's page. The cells of a row are written elsewhere, so a change to a list of
// columns needs the same change in the code that writes the cells.
struct TColumn {
    const char* Caption; ///< null for the kind's own caption
    const char* Width;
};

/// One kind of the site. The order of the rows is that of the top page.
struct TKindRow {
    // Has to match the position of the row in the table, as Row() finds a row by the number of its
    // kind.
    THTMLKind Kind;
    const char* Caption;
    const char* Folder;
    CollectionKind Collection;
    // Generate() deselects such a kind when the database lacks catalog privileges.
    bool DBAOnly;
    /// Its objects have no owner, and their pages no "Schema".
    bool ServerLevel;
    // Headings of the index page, in the order of the cells: the name, then "Schema" unless the
    // kind is server-level, then what WriteIndexCells() adds for the kind. When empty,
    // WriteKindIndex() writes the caption and, where there is an owner, "Schema".
    std::vector<TColumn> Columns;
};

// The table is built on the first call and shared afterwards, so the references that Row() hands
// out stay valid. Since rows are found by position, a new kind must be inserted at the place of
// its enumerator, which also fixes its place on the top page.
const std::vector<TKindRow>& KindRows()
{
    using K = THTMLKind;
    using C = CollectionKind;
    static const std::vector<TKindRow> rows{
        {K::Table,
         "Table",
         "Tables",
         C::Tables,
         false,
         false,
         {{"Table", "15%"},
          {"Schema", "15%"},
          {"Type", "15%"},
          {"Cols", "5%"},
          {"Clustered", "5%"},
          {"Temorary", "5%"},
          {"Duration", "5%"},
          {"Organization", "10%"},
          {"Description", "30%"}}},
        {K::View,
         "View",
         "Views",
         C::Views,
         false,
         false,
         {{"View", "15%"}, {"Schema", "15%"}, {"Cols", "10%"}, {"Description", "50%"}}},
        {K::Procedure,
         "Procedure",
         "Procedures",
         C::Procedures,
         false,
         false,
         {{"Procedure", "10%"}, {"Schema", "10%"}, {"Arguments", "70%"}}},
        {K::Function,
         "Function",
         "Functions",
         C::Functions,
         false,
         false,
         {{"Function", "30%"}, {"Schema", "20%"}, {"Returns", "20%"}, {"Arguments", "20%"}}},
        {K::Trigger,
         "Trigger",
         "Triggers",
         C::Triggers,
         false,
         false,
         {{"Trigger", "30%"},
          {"Schema", "10%"},
          {"Base object", "10%"},
          {"Base object name", "10%"},
          {"Type", "10%"},
          {"Events", "20%"},
          {"Action", "10%"}}},
        {K::DatabaseAndSchemaTrigger,
         "Database And Schema Trigger",
         "Database And Schema Triggers",
         C::DatabaseTriggers,
         false,
         false,
         {{"Database And Schema Trigger", "10%"},
          {"Schema", "10%"},
          {"Base object", "10%"},
          {"Type", "10%"},
          {"Events", "20%"},
          {"Action", "10%"}}},
        {K::Index,
         "Index",
         "Indices",
         C::Indexes,
         false,
         false,
         {{"Index", "10%"},
          {"Schema", "10%"},
          {"Index Type", "10%"},
          {"Base object name", "15%"},
          {"Fields", "20%"},
          {"Unique", "5%"},
          {"Tablespace", "10%"}}},
        {K::Package, "Package", "Packages", C::Packages, false, false, {}},
        {K::PackageBody, "Package Body", "Package Bodies", C::PackageBodies, false, false, {}},
        {K::Sequence, "Sequence", "Sequences", C::Sequences, false, false, {{"Sequence", "30%"}, {"Schema", "10%"}}},
        {K::Cluster,
         "Cluster",
         "Clusters",
         C::Clusters,
         false,
         false,
         {{"Cluster", "30%"}, {"Schema", "20%"}, {"Kind", "10%"}}},
        {K::MaterializedView, "Materialized View", "Materialized Views", C::MaterializedViews, false, false, {}},
        {K::MaterializedViewLog,
         "Materialized View Log",
         "Materialized View Logs",
         C::MaterializedViewLogs,
         false,
         false,
         {}},
        {K::Synonym,
         "Synonym",
         "Synonyms",
         C::Synonyms,
         false,
         false,
         {{"Synonym", "30%"}, {"Schema", "10%"}, {"Public", "10%"}}},
        {K::DatabaseLink,
         "Database Link",
         "Database Links",
         C::DatabaseLinks,
         false,
         false,
         {{"Database Link", "30%"}, {"Schema", "20%"}, {"Public", "5%"}, {"Shared", "5%"}}},
        {K::ObjectType, "Object Type", "Object Types", C::ObjectTypes, false, false, {}},
        {K::ObjectTypeBody, "Object Type Body", "Object Type Bodies", C::ObjectTypeBodies, false, false, {}},
        {K::ArrayType,
         "Array Type",
         "Array Types",
         C::ArrayTypes,
         false,
         false,
         {{"Array Type", "30%"}, {"Schema", "20%"}, {"Kind", "10%"}}},
        {K::Library,
         "Library",
         "Libraries",
         C::Libraries,
         false,
         false,
         {{"Library", "30%"}, {"Schema", "20%"}, {"File Name", "10%"}}},
        {K::Directory,
         "Directory",
         "Directories",
         C::Directories,
         false,
         false,
         {{"Directory", "30%"}, {"Schema", "20%"}, {"Path Name", "10%"}}},
        {K::Queue, "Queue", "Queues", C::Queues, false, false, {}},
        {K::QueueTable, "Queue Table", "Queue Tables", C::QueueTables, false, false, {}},
        {K::JavaSource, "Java Source", "Java Sources", C::JavaSources, false, false, {}},
        {K::JavaClass, "Java Class", "Java Classes", C::JavaClasses, false, false, {}},
        {K::JavaResource, "Java Resource", "Java Resources", C::JavaResources, false, false, {}},
        {K::IndexType,
         "Index Type",
         "Index Types",
         C::IndexTypes,
         false,
         false,
         {{"Index Type", "30%"}, {"Schema", "20%"}, {"Description", "40%"}}},
        {K::Operator,
         "Operator",
         "Operators",
         C::Operators,
         false,
         false,
         {{"Operator", "10%"}, {"Schema", "10%"}, {"Description", "70%"}}},
        {K::Dimension, "Dimension", "Dimensions", C::Dimensions, false, false, {}},
        {K::Context,
         "Context",
         "Contexts",
         C::Contexts,
         true,
         false,
         {{"Context", "30%"}, {"Schema", "20%"}, {"Type", "10%"}, {"Package", "10%"}}},
        {K::User, "User", "Users", C::Users, true, true, {}},
        {K::Role, "Role", "Roles", C::Roles, true, true, {}},
        {K::ConsumerGroup, "Consumer Group", "Consumer Groups", C::ConsumerGroups, true, true, {}},
        {K::ResourcePlan, "Resource Plan", "Resource Plans", C::ResourcePlans, true, true, {}},
        {K::Profile, "Profile", "Profiles", C::Profiles, true, true, {}},
        {K::Tablespace, "Tablespace", "Tablespaces", C::Tablespaces, true, true, {}},
        {K::RollbackSegment,
         "Rollback Segment",
         "Rollback Segments",
         C::RollbackSegments,
         true,
         true,
         {{"Rollback Segment", "30%"}, {"Public", "10%"}}},
        {K::RedoLog, "Redo Log Group", "Redo Log Groups", C::RedoLogGroups, false, true, {}},
    };
    return rows;
}

// Uses the kind as an index without a range check, so the kind must be a real enumerator that has
// a row.
const TKindRow& Row(THTMLKind kind)
{
    return KindRows()[size_t(kind)];
}

/// The order in which the folders are written.
constexpr std::array<THTMLKind, HTMLKindCount> WriteOrder{
    THTMLKind::Table,
    THTMLKind::View,
    THTMLKind::Procedure,
    THTMLKind::Trigger,
    THTMLKind::Function,
    THTMLKind::Index,
    THTMLKind::Role,
    THTMLKind::Sequence,
    THTMLKind::Operator,
    THTMLKind::Tablespace,
    THTMLKind::Synonym,
    THTMLKind::User,
    THTMLKind::Package,
    THTMLKind::PackageBody,
    THTMLKind::MaterializedView,
    THTMLKind::MaterializedViewLog,
    THTMLKind::Cluster,
    THTMLKind::DatabaseLink,
    THTMLKind::ObjectType,
    THTMLKind::ObjectTypeBody,
    THTMLKind::ArrayType,
    THTMLKind::IndexType,
    THTMLKind::Dimension,
    THTMLKind::Library,
    THTMLKind::JavaSource,
    THTMLKind::JavaClass,
    THTMLKind::JavaResource,
    THTMLKind::Directory,
    THTMLKind::DatabaseAndSchemaTrigger,
    THTMLKind::RedoLog,
    THTMLKind::QueueTable,
    THTMLKind::Context,
    THTMLKind::Profile,
    THTMLKind::RollbackSegment,
    THTMLKind::ResourcePlan,
    THTMLKind::ConsumerGroup,
    THTMLKind::Queue,
};

/// The order in which the lists are read.
constexpr std::array<THTMLKind, HTMLKindCount> LoadOrder{
    THTMLKind::Table,
    THTMLKind::View,
    THTMLKind::Function,
    THTMLKind::Procedure,
    THTMLKind::Trigger,
    THTMLKind::Index,
    THTMLKind::Sequence,
    THTMLKind::Synonym,
    THTMLKind::Package,
    THTMLKind::PackageBody,
    THTMLKind::Operator,
    THTMLKind::MaterializedView,
    THTMLKind::MaterializedViewLog,
    THTMLKind::Cluster,
    THTMLKind::DatabaseLink,
    THTMLKind::ObjectType,
    THTMLKind::ObjectTypeBody,
    THTMLKind::ArrayType,
    THTMLKind::Dimension,
    THTMLKind::IndexType,
    THTMLKind::Library,
    THTMLKind::JavaSource,
    THTMLKind::JavaClass,
    THTMLKind::JavaResource,
    THTMLKind::Directory,
    THTMLKind::Queue,
    THTMLKind::QueueTable,
    THTMLKind::DatabaseAndSchemaTrigger,
    THTMLKind::RedoLog,
    THTMLKind::Context,
    THTMLKind::User,
    THTMLKind::Role,
    THTMLKind::Profile,
    THTMLKind::RollbackSegment,
    THTMLKind::Tablespace,
    THTMLKind::ResourcePlan,
    THTMLKind::ConsumerGroup,
};

/// The kinds whose DDL carries grants, for which all grants are read at once.
constexpr std::array GrantedKinds{
    THTMLKind::Table,     THTMLKind::View,    THTMLKind::Procedure,        THTMLKind::Function,   THTMLKind::Sequence,
    THTMLKind::Operator,  THTMLKind::Package, THTMLKind::MaterializedView, THTMLKind::ObjectType, THTMLKind::ArrayType,
    THTMLKind::IndexType, THTMLKind::Library, THTMLKind::Directory};

// Lookup key of an entry. The owner is compared without regard to case and the name exactly, so
// "hr" and "HR" meet while "Emp" and "EMP" stay two objects. The control character between them
// keeps owner "A" with name "BC" apart from owner "AB" with name "C".
QString Key(const QString& owner, const QString& name)
{
    return owner.toUpper() + QChar(1) + name;
}

/// Characters that no page name keeps.
QString ReplaceInvalidChars(QString name)
{
    // Each character is replaced one for one, so the length stays the same. Line breaks,
    // apostrophes and square brackets are left for MakeValidFileName(), which runs next in
    // NamePages(): "A/B$[1]" becomes "A_B_[1]" here and "A_B_ 1" there.
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|$").contains(c))
            c = u'_';
    return name;
}

// Names in the order of the collection: two columns ID and CODE with "," give "ID,CODE". An empty
// collection gives an empty text, which the cell then shows as a blank.
QString Joined(TOraCollectionBase& columns, const QString& separator)
{
    QStringList names;
    for (TOraCollectionItemBase& column : columns)
        names << column.GetName();
    return names.join(separator);
}

// A timing without a case of its own gives an empty text and so a blank cell.
QString TimingText(TriggerTiming timing)
{
    switch (timing) {
    case TriggerTiming::InsteadOf:
        return "Instead Of";
    case TriggerTiming::BeforeStatement:
        return "Before Statement";
    case TriggerTiming::BeforeEachRow:
        return "Before Each Row";
    case TriggerTiming::AfterStatement:
        return "After Statement";
    case TriggerTiming::AfterEachRow:
        return "After Each Row";
    default:
        return "";
    }
}

QString ActionText(TriggerAction action)
{
    return action == TriggerAction::PlSql ? "PLSQL" : action == TriggerAction::Call ? "Call" : "";
}

// A status outside the three named ones is shown as a dash, so the cell is not left blank.
QString StatusText(TriggerStatus status)
{
    switch (status) {
    case TriggerStatus::Enabled:
        return "Enable";
    case TriggerStatus::Disabled:
        return "Disable";
    case TriggerStatus::Error:
        return "Error";
    default:
        return " - ";
    }
}

/// A paragraph "There are no ... for %s %s" with the kind's word and the object's name.
void WriteNone(THTMLWriter& writer, const char* format, const QString& kind, const QString& name)
{
    // The format needs two "%s", first for the kind and then for the name. The name is escaped
    // here, while the format and the kind go out as they are and must be fixed text of the
    // program. The closing empty paragraph gives the same gap that CloseTable() leaves after a
    // filled section.
    writer.Write("<P CLASS=\"Base\">");
    writer.Write(Format(format, kind, EscapeHtml(name)));
    writer.Write("</P>");
    writer.WriteEmptyParagraph();
}

// Opens the table and leaves it open: the caller writes its rows with the same number of cells in
// the same order and then ends it with CloseTable().
void WriteHeaderCells(THTMLWriter& writer, std::initializer_list<TColumn> columns)
{
    writer.BeginTable("90%");
    for (const TColumn& column : columns)
        writer.WriteHeaderCell(column.Width, column.Caption);
}

void CloseTable(THTMLWriter& writer)
{
    writer.EndTable();
    writer.WriteLineBreak();
    writer.WriteEmptyParagraph();
}

// For plain text from the dictionary. A text that is HTML already, such as the result of
// ReplaceLineBreaks(), goes to WriteTextCell() directly, since a second escaping would show its
// tags as text.
void WriteText(THTMLWriter& writer, const QString& text, const QString& align = {})
{
    writer.WriteTextCell(EscapeHtml(text), align);
}

// Picks the constraints of the given kinds and keeps the order of the collection. The pointers
// refer to the collection's own items, so they hold just as long as it is not reloaded. The cast
// is unchecked: the collection must contain constraints and nothing else.
std::vector<TOraConstraintBase*> ConstraintsOf(TOraCollectionBase& constraints,
                                               std::initializer_list<ConstraintKind> kinds)
{
    std::vector<TOraConstraintBase*> found;
    for (TOraCollectionItemBase& item : constraints) {
        auto& constraint = static_cast<TOraConstraintBase&>(item);
        if (std::ranges::find(kinds, constraint.GetConstraintType()) != kinds.end())
            found.push_back(&constraint);
    }
    return found;
}

// Shared by the pages of tables and views; the kind is merely the word used in the sentence for
// the empty case. Primary and unique keys stand in one table, and the two check cells tell them
// apart.
void WriteKeys(THTMLWriter& writer, TOraCollectionBase& constraints, const QString& kind, const QString& name)
{
    writer.WriteHeader("Primary and Unique Key");
    const auto keys = ConstraintsOf(constraints, {ConstraintKind::PrimaryKey, ConstraintKind::Unique});
    if (keys.empty()) {
        WriteNone(writer, "There are no primary and unique  keys for %s %s", kind, name);
        return;
    }
    WriteHeaderCells(writer, {{"Name", "10%"}, {"Fields", "60%"}, {"Primary Key", "5%"}, {"Unique Key", "5%"}});
    for (TOraConstraintBase* key : keys) {
        writer.BeginRow();
        WriteText(writer, key->GetName());
        WriteText(writer, Joined(key->GetFields(), ","));
        // Object pages lie one folder below the root, hence the "../" before the path of the
        // image.
        writer.WriteCheckCell(key->GetConstraintType() == ConstraintKind::PrimaryKey, "../");
        writer.WriteCheckCell(key->GetConstraintType() == ConstraintKind::Unique, "../");
        writer.EndRow();
    }
    CloseTable(writer);
}

// Works like WriteKeys(), with the local columns and the referenced ones as two separate lists.
// Both keep the order of their collections, so the first name in "Fields" stands against the first
// in "FK Fields".
void WriteForeignKeys(THTMLWriter& writer, TOraCollectionBase& constraints, const QString& kind, const QString& name)
{
    writer.WriteHeader("Foreign Keys");
    const auto keys = ConstraintsOf(constraints, {ConstraintKind::ForeignKey});
    if (keys.empty()) {
        WriteNone(writer, "There are no foreign keys for %s %s", kind, name);
        return;
    }
    WriteHeaderCells(
        writer,
        {{"Name", "10%"}, {"Fields", "30%"}, {"FK Table", "10%"}, {"FK Fields", "30%"}, {"Delete Rule", "10%"}});
    for (TOraConstraintBase* key : keys) {
        const OnDelete rule = key->GetProperties().DeleteRule;
        writer.BeginRow();
        WriteText(writer, key->GetName());
        WriteText(writer, Joined(key->GetFields(), ","));
        WriteText(writer, key->GetProperties().ReferencedTableName);
        WriteText(writer, Joined(key->GetReferencedFields(), ","));
        // A delete rule other than SET NULL or CASCADE is shown as "NONE".
        WriteText(writer, rule == OnDelete::SetNull ? "SET NULL" : rule == OnDelete::Cascade ? "CASCADE" : "NONE");
        writer.EndRow();
    }
    CloseTable(writer);
}

} // namespace

QString GetKindCaption(THTMLKind kind)
{
    return Row(kind).Caption;
}

QString GetKindFolder(THTMLKind kind)
{
    return Row(kind).Folder;
}

CollectionKind GetKindCollection(THTMLKind kind)
{
    return Row(kind).Collection;
}

bool IsDBAOnlyKind(THTMLKind kind)
{
    return Row(kind).DBAOnly;
}

TOraHTMLReport::TOraHTMLReport(TOraDatabase& database) : m_database(database)
{
    // Every kind starts out selected; deselecting one before Generate() keeps it out of the
    // loading, the top page and the folders.
    ObjectTypes.set();
}

TOraHTMLReport::~TOraHTMLReport() = default;

// An object without an owner passes whatever the selection is, which lets server-level objects
// through. The set holds upper-case names and is filled by Generate(); with no schema chosen it is
// empty, and then just the objects without an owner pass.
bool TOraHTMLReport::InSchemas(const QString& owner) const
{
    return owner.isEmpty() || m_schemas.contains(owner.toUpper());
}

// Returns the name without folder and extension, or an empty string when the object is not in the
// report, which callers take as "write no link". The answer is complete once LoadKindList() has
// run for the kind, as the page names are set at its end.
QString TOraHTMLReport::GetPageName(THTMLKind kind, const QString& owner, const QString& name) const
{
    const TKindList& list = m_lists[size_t(kind)];
    const auto found = list.ByKey.find(Key(owner, name));
    return found == list.ByKey.end() ? QString() : list.Entries[found->second].Page;
}

// Tells whether the object got into the list of its kind, so an object outside the chosen schemas
// or of a deselected kind loaded by no run gives false.
bool TOraHTMLReport::IsReported(THTMLKind kind, const QString& owner, const QString& name) const
{
    return m_lists[size_t(kind)].ByKey.contains(Key(owner, name));
}

// The names come in the order of the list, which is also the order of the rows on the index page
// and of the chain of pages.
QStringList TOraHTMLReport::ListedNames(THTMLKind kind) const
{
    QStringList names;
    for (const TEntry& entry : m_lists[size_t(kind)].Entries)
        names << entry.Name;
    return names;
}

void TOraHTMLReport::Generate()
{
    // This clears the bits in ObjectTypes itself, so the later steps need just one test per kind,
    // and the kinds remain deselected after the run.
    if (!m_database.HasCatalogPrivileges)
        for (const TKindRow& row : KindRows())
            if (row.DBAOnly)
                ObjectTypes.reset(size_t(row.Kind));
    // The set must be ready before the first LoadKindList(), which asks InSchemas() about each
    // item.
    m_schemas.clear();
    for (const QString& schema : Schemas)
        m_schemas.insert(schema.toUpper());

    // The object lives until Generate() is left, by a cancel exception too, so it spans the
    // loading of the lists as well as the writing of the pages.
    const TOraDatabase::SchemaRestriction restriction(m_database, Schemas);
    // All lists are complete before the first page is written: the top page shows their counts,
    // and the pages of tables and views look up the page names of triggers and indexes.
    for (const THTMLKind kind : LoadOrder)
        if (ObjectTypes.test(size_t(kind)))
            LoadKindList(kind);
    // One selected kind out of GrantedKinds is enough to read the grants. It has to happen before
    // the pages, which ask the objects for their DDL.
    if (std::ranges::any_of(GrantedKinds, [&](THTMLKind kind) { return ObjectTypes.test(size_t(kind)); }))
        m_database.LoadAllGrants();

    // The total counts objects and not files: the top page and the index pages of the kinds are
    // not in it.
    if (OnTotalCount) {
        int total = 0;
        for (const TKindList& list : m_lists)
            total += int(list.Entries.size());
        OnTotalCount(total);
    }

    // The forward link of the top page leads to the first selected kind that has objects, in the
    // order of the top page and not in that of WriteOrder. Without such a kind the target stays
    // empty.
    QString first;
    for (const TKindRow& row : KindRows())
        if (ObjectTypes.test(size_t(row.Kind)) && !m_lists[size_t(row.Kind)].Entries.empty()) {
            first = QString(row.Folder) + "/Index.html";
            break;
        }
    // The top page lies in the root, so its style sheet and images have no "../" in front, and its
    // links back lead to itself.
    WritePage(GetFolder() + "Index.html", "Database", "HTMLReport.css", "Database", "Index.html", "Index.html", first,
              "Images/", [this](THTMLWriter& writer) { WriteDatabaseIndex(writer); });

    // A kind without objects gets neither a folder nor an index page. This agrees with
    // WriteKindEntry(), which sets no link when the count is 0, and it guarantees WriteKindIndex()
    // a list with at least one entry.
    for (const THTMLKind kind : WriteOrder) {
        if (!ObjectTypes.test(size_t(kind)) || m_lists[size_t(kind)].Entries.empty())
            continue;
        if (OnKindStart)
            OnKindStart(int(m_lists[size_t(kind)].Entries.size()), GetKindFolder(kind));
        // The folder must exist before WriteKindIndex() writes the index and the object pages into
        // it.
        ForceDirectories(GetFolder() + GetKindFolder(kind));
        WriteKindIndex(kind);
    }
}

void TOraHTMLReport::LoadKindList(THTMLKind kind)
{
    TKindList& list = m_lists[size_t(kind)];
    // Starting from an empty list drops the entries of an earlier run, whose pointers may be
    // stale. If the database has no such collection, the list stays empty and the kind appears on
    // the top page with a count of 0.
    list = {};
    TOraCollectionBase* collection = m_database.GetCollection(GetKindCollection(kind));
    if (!collection)
        return;
    // The callback returns true to cancel. The flag is set before the exception is thrown, so it
    // can still be read after the stack has unwound. Generate() loads the lists before it writes,
    // so a cancel at this point comes before the first page of the run.
    if (OnBeforeLoadCollection && OnBeforeLoadCollection(*collection)) {
        Canceled = true;
        throw THTMLReportCancel();
    }
    // Entries of these two kinds are resolved with FindSubObjectItem() in the loop below. The
    // tables and views that hold triggers and indexes are therefore loaded first, even when
    // neither kind is selected for the report.
    if (kind == THTMLKind::Trigger || kind == THTMLKind::Index)
        for (const CollectionKind holder : {CollectionKind::Tables, CollectionKind::Views})
            if (TOraCollectionBase* holders = m_database.GetCollection(holder); holders && !holders->IsRefreshed())
                holders->Refresh();
    // A full load reads the details of all objects in a few queries, where the pages would ask for each on its own.
    if (!collection->IsRefreshed())
        collection->Refresh();
    for (TOraCollectionItemBase& item : *collection) {
        if (!InSchemas(item.NameSpace()))
            continue;
        // For most kinds the listed item is also the one whose properties are shown. For triggers
        // and indexes the two differ: the list entry supplies name and owner, and the object found
        // through it supplies the details and the DDL.
        TOraCollectionItemBase* shown = &item;
        if (kind == THTMLKind::Trigger || kind == THTMLKind::Index) {
            // An entry whose real trigger or index is gone is left out of the list and of the chain of pages.
            shown = static_cast<TOraAllSubObject&>(item).FindSubObjectItem();
            if (!shown)
                continue;
        }
        // The current size is the position that the entry takes with the push_back() that follows,
        // so the two statements must keep this order. Sorting or removing entries later would make
        // the stored positions wrong.
        list.ByKey.emplace(Key(item.NameSpace(), item.GetName()), int(list.Entries.size()));
        list.Entries.push_back({item.GetName(), item.NameSpace(), &item, shown, {}});
    }
    // Naming comes after the loop and changes nothing but the page of each entry, so the positions
    // in ByKey stay right.
    NamePages(list);
}

// Gives each entry a file name that is unique within the folder of its kind. The names depend on
// the order of the list, as the first of several equal names keeps the plain form. The extension
// is added by the callers.
void TOraHTMLReport::NamePages(TKindList& list) const
{
    // Names are compared without regard to case, as a folder may be on a file system that ignores it, and the
    // kind's own index page is taken.
    QSet<QString> used{"index"};
    for (TEntry& entry : list.Entries) {
        const QString base =
            MakeValidFileName(ReplaceInvalidChars(entry.Owner.isEmpty() ? entry.Name : entry.Owner + "_" + entry.Name));
        QString page = base;
        // The number is appended to the base and not to the last attempt, and the result is tested
        // again. With "HR_EMP" and "HR_EMP1" taken, a further "HR_EMP" becomes "HR_EMP2". Owner
        // "A_B" with "C" and owner "A" with "B_C" both give "A_B_C", so the second becomes
        // "A_B_C1". An ownerless object called INDEX becomes "INDEX1".
        for (int suffix = 1; used.contains(page.toLower()); ++suffix)
            page = base + QString::number(suffix);
        used.insert(page.toLower());
        entry.Page = page;
    }
}

// Lists the selected kinds, those without objects included, under the names of their folders. The
// counts come from m_lists, so the lists must be loaded.
void TOraHTMLReport::WriteDatabaseIndex(THTMLWriter& writer) const
{
    // The entries follow one another on a line, each with its count on the next.
    writer.Write("<P CLASS=\"Base\">&nbsp;</P>");
    for (const TKindRow& row : KindRows())
        if (ObjectTypes.test(size_t(row.Kind)))
            writer.WriteKindEntry(int(m_lists[size_t(row.Kind)].Entries.size()), row.Folder, row.Folder);
}

// Writes the index page of a kind and, from within the same loop, the page of each object. The
// list must not be empty, as the forward link takes its first entry.
void TOraHTMLReport::WriteKindIndex(THTMLKind kind)
{
    const TKindList& list = m_lists[size_t(kind)];
    const TKindRow& row = Row(kind);
    const QString folder = GetFolder() + row.Folder + "/";
    WritePage(folder + "Index.html", row.Folder, "../HTMLReport.css", row.Folder, "../Index.html", "../Index.html",
              list.Entries.front().Page + ".html", "../Images/", [&](THTMLWriter& writer) {
                  writer.BeginTable("90%");
                  // Kinds without columns of their own get the caption and, unless they are
                  // server-level, the schema. These are just the cells that the loop below and
                  // WriteIndexCells() write for them.
                  if (row.Columns.empty()) {
                      writer.WriteHeaderCell("30%", row.Caption);
                      if (!row.ServerLevel)
                          writer.WriteHeaderCell("20%", "Schema");
                  }
                  for (const TColumn& column : row.Columns)
                      writer.WriteHeaderCell(column.Width, column.Caption);
                  // An object's page is written while the index page is still being built;
                  // WritePage() passes its own writer to the callback of the inner page, so the
                  // two texts do not mix.
                  for (size_t n = 0; n < list.Entries.size(); ++n) {
                      const TEntry& entry = list.Entries[n];
                      writer.BeginRow();
                      // Java classes and resources appear as plain text without a link. Their
                      // pages are written all the same and can be reached through the links from
                      // page to page.
                      if (kind == THTMLKind::JavaClass || kind == THTMLKind::JavaResource)
                          WriteText(writer, entry.Name);
                      else
                          writer.WriteLinkCell(entry.Page + ".html", entry.Name);
                      WriteIndexCells(writer, kind, entry);
                      writer.EndRow();
                      DoObjectProgress(entry.Name);
                      // The pages form a ring through the index. With entries A, B and C, page A
                      // points back to the index and on to B, B to A and C, and C to B and on to
                      // the index.
                      const QString prev = n == 0 ? "Index.html" : list.Entries[n - 1].Page + ".html";
                      const QString next =
                          n + 1 == list.Entries.size() ? "Index.html" : list.Entries[n + 1].Page + ".html";
                      WriteObjectPage(kind, entry, prev, next);
                  }
                  writer.EndTable();
                  writer.WriteLineBreak();
              });
}

// Writes the cells after the name, which the caller has written already. Their number and order
// must match the columns in KindRows(). The casts are unchecked and rely on the entry coming from
// the collection of this very kind.
void TOraHTMLReport::WriteIndexCells(THTMLWriter& writer, THTMLKind kind, const TEntry& entry) const
{
    TOraCollectionItemBase& item = *entry.Shown;
    if (!Row(kind).ServerLevel)
        WriteText(writer, entry.Owner);
    switch (kind) {
    case THTMLKind::Table: {
        auto& table = static_cast<TOraTable&>(item);
        TOraTableProperties& properties = table.GetProperties();
        const TableObjectKind type = properties.ObjectKind;
        // An object kind that is not listed here gives an empty text and so a blank cell.
        WriteText(writer, type == TableObjectKind::Relational ? "relational"
                          : type == TableObjectKind::Object   ? "object"
                          : type == TableObjectKind::XmlType  ? "XML type"
                                                              : "");
        WriteText(writer, QString::number(table.GetFields().Count()), "right");
        // A table counts as clustered when it names a cluster; a name of blanks alone does not
        // count.
        writer.WriteCheckCell(!properties.ClusterName->trimmed().isEmpty(), "../");
        writer.WriteCheckCell(properties.Temporary, "../");
        WriteText(writer, properties.SessionDuration ? "Session" : "Transaction");
        const TableOrganization organization = properties.Organization;
        WriteText(writer, organization == TableOrganization::Heap       ? "Heap"
                          : organization == TableOrganization::Index    ? "Index"
                          : organization == TableOrganization::External ? "External"
                                                                        : "NONE");
        // ReplaceLineBreaks() has escaped the comment and put in its line breaks, so it goes to
        // the cell as HTML and not through WriteText().
        writer.WriteTextCell(ReplaceLineBreaks(table.GetComment()));
        break;
    }
    case THTMLKind::View: {
        auto& view = static_cast<TOraView&>(item);
        WriteText(writer, QString::number(view.GetFields().Count()), "right");
        writer.WriteTextCell(ReplaceLineBreaks(view.GetComment()));
        break;
    }
    case THTMLKind::Procedure:
        WriteText(writer, static_cast<TOraRoutine&>(item).GetArgumentNamesText());
        break;
    case THTMLKind::Function: {
        auto& function = static_cast<TOraFunction&>(item);
        WriteText(writer, function.GetProperties().ReturnType);
        WriteText(writer, function.GetArgumentNamesText());
        break;
    }
    case THTMLKind::Trigger:
    case THTMLKind::DatabaseAndSchemaTrigger: {
        auto& properties = static_cast<TOraTriggerBase&>(item).GetProperties();
        WriteText(writer, properties.BaseObjectTypeText);
        // A database or schema trigger has no column for the name of a base object, so this cell
        // must be left out for it, or the later cells would move one column to the right.
        if (kind == THTMLKind::Trigger)
            WriteText(writer, properties.TableOwner + "." + properties.TableName);
        WriteText(writer, properties.TriggerTypeText);
        // The DML events take precedence; the system events are shown when there are none.
        WriteText(writer, properties.DMLEventText->isEmpty() ? *properties.SystemEventText : *properties.DMLEventText);
        WriteText(writer, properties.ActionTypeText);
        break;
    }
    case THTMLKind::Index: {
        auto& index = static_cast<TOraIndex&>(item);
        TOraIndexProperties& properties = index.GetProperties();
        WriteText(writer, properties.IndexType);
        WriteText(writer, properties.TableOwner + "." + properties.TableName);
        WriteText(writer, index.GetFields().GetQuotedNameList());
        writer.WriteCheckCell(properties.Uniqueness == IndexUniqueness::Unique, "../");
        WriteText(writer, properties.Tablespace);
        break;
    }
    case THTMLKind::Synonym:
        // Either sign is enough: the owner PUBLIC, compared in upper case, or the property of the
        // synonym.
        writer.WriteCheckCell(entry.Owner == "PUBLIC" || static_cast<TOraSynonym&>(item).GetProperties().IsPublic,
                              "../");
        break;
    case THTMLKind::Cluster: {
        TOraClusterProperties& properties = static_cast<TOraCluster&>(item).GetProperties();
        // The number of hash keys is a text here. "500" gives "Hash", while an empty text, blanks
        // or " 0 " give "Index". A single-table cluster is recognised first, so its hash keys are
        // not looked at.
        const QString hashKeys = properties.HashKeys->trimmed();
        WriteText(writer, properties.SingleTable                   ? "Single-table"
                          : !hashKeys.isEmpty() && hashKeys != "0" ? "Hash"
                                                                   : "Index");
        break;
    }
    case THTMLKind::ArrayType: {
        const ArrayTypeKind array = static_cast<TOraArrayType&>(item).CollectionKind;
        // The text for an unknown kind contains angle brackets, which WriteText() escapes so that
        // they are not read as a tag.
        WriteText(writer, array == ArrayTypeKind::VaryingArray  ? "Array"
                          : array == ArrayTypeKind::NestedTable ? "Nested Table"
                                                                : "< ? >");
        break;
    }
    case THTMLKind::DatabaseLink: {
        auto& link = static_cast<TOraDatabaseLink&>(item);
        writer.WriteCheckCell(link.Public, "../");
        writer.WriteCheckCell(link.Shared, "../");
        break;
    }
    case THTMLKind::Context: {
        TOraContextProperties& properties = static_cast<TOraContext&>(item).GetProperties();
        WriteText(writer, properties.AccessType);
        WriteText(writer, properties.Package);
        break;
    }
    case THTMLKind::Directory:
        WriteText(writer, static_cast<TOraDirectory&>(item).GetProperties().Path);
        break;
    case THTMLKind::Library:
        WriteText(writer, static_cast<TOraLibrary&>(item).FileSpec);
        break;
    case THTMLKind::IndexType:
    case THTMLKind::Operator:
        writer.WriteTextCell(ReplaceLineBreaks(item.GetComment()));
        break;
    case THTMLKind::RollbackSegment:
        writer.WriteCheckCell(static_cast<TOraRollbackSegment&>(item).IsPublic, "../");
        break;
    // The remaining kinds have no columns beyond the name and, where there is an owner, the
    // schema.
    default:
        break;
    }
}

// The path is built from the same folder and page name that the links use. The link up is
// "Index.html" without "../", as the index of the kind lies in the same folder.
void TOraHTMLReport::WriteObjectPage(THTMLKind kind, const TEntry& entry, const QString& prev, const QString& next)
{
    TOraCollectionItemBase& item = *entry.Shown;
    const QString caption = GetKindCaption(kind);
    WritePage(GetFolder() + GetKindFolder(kind) + "/" + entry.Page + ".html", caption + " " + entry.Name,
              "../HTMLReport.css", caption + ": " + entry.Name, prev, "Index.html", next, "../Images/",
              [&](THTMLWriter& writer) {
                  // Tables and views have pages of their own, which write their header and DDL
                  // themselves; the return keeps the general part below from being added to them.
                  if (kind == THTMLKind::Table)
                      return WriteTablePage(writer, item);
                  if (kind == THTMLKind::View)
                      return WriteViewPage(writer, item);
                  // A redo log group is refreshed on its own before its comment and DDL are read,
                  // so this must stay ahead of the two calls that read them.
                  if (kind == THTMLKind::RedoLog)
                      item.Refresh();
                  WriteObjectHeader(writer, kind, item.GetComment(), entry.Owner, entry.Name);
                  writer.WriteHeader("Definition");
                  WriteDDL(writer, item.GetCreateDDL());
              });
}

// Opens the page of an object with its schema and description. Schema, description and name are
// plain text and are escaped here.
void TOraHTMLReport::WriteObjectHeader(THTMLWriter& writer, THTMLKind kind, const QString& description,
                                       const QString& schema, const QString& name) const
{
    writer.WriteEmptyParagraph();
    // For an object without an owner the whole section is left out, heading included.
    if (!schema.isEmpty()) {
        writer.WriteHeader("Schema");
        writer.Write("<P CLASS=\"Base\">" + EscapeHtml(schema) + "</P>");
        writer.WriteLineBreak();
        writer.WriteEmptyParagraph();
    }
    writer.WriteHeader("Descriptions");
    writer.Write("<P CLASS=\"Base\">");
    if (description.isEmpty())
        writer.Write(
            QString("There is no description for %1 %2").arg(GetKindCaption(kind).toLower(), EscapeHtml(name)));
    else
        writer.Write(ReplaceLineBreaks(description));
    writer.Write("</P>");
    writer.WriteLineBreak();
    writer.WriteEmptyParagraph();
}

// Links to the page of a trigger or index when it is part of the report, as in
// "../Indices/HR_EMP_PK.html". Otherwise, for instance when its kind is deselected or its owner is
// not among the chosen schemas, the name stands as plain text, so no link leads to a page that was
// not written.
void TOraHTMLReport::WriteSubObjectCell(THTMLWriter& writer, THTMLKind kind, const QString& owner,
                                        const QString& name) const
{
    const QString page = GetPageName(kind, owner, name);
    if (page.isEmpty())
        WriteText(writer, name);
    else
        writer.WriteFolderLinkCell("../" + GetKindFolder(kind) + "/", page + ".html", name);
}

// The kind is more than a word for the sentence here: exactly "table" selects the layout with
// eight columns, and another word selects the one with seven.
void TOraHTMLReport::WriteTriggers(THTMLWriter& writer, TOraCollectionBase& triggers, const QString& kind,
                                   const QString& name) const
{
    writer.WriteHeader("Triggers");
    if (triggers.Count() == 0) {
        WriteNone(writer, "There are no triggers for %s %s", kind, name);
        return;
    }
    // A table's triggers show their timing, and a view's, which are all INSTEAD OF, do not.
    const bool table = kind == "table";
    if (table)
        WriteHeaderCells(writer, {{"Name", "10%"},
                                  {"Schema", "10%"},
                                  {"Type", "6%"},
                                  {"Action Type", "6%"},
                                  {"On Insert", "5%"},
                                  {"On Update", "5%"},
                                  {"On Delete", "5%"},
                                  {"Enabled", "5%"}});
    else
        WriteHeaderCells(writer, {{"Name", "10%"},
                                  {"Schema", "10%"},
                                  {"Action Type", "6%"},
                                  {"On Insert", "5%"},
                                  {"On Update", "5%"},
                                  {"On Delete", "5%"},
                                  {"Status", "5%"}});
    for (TOraCollectionItemBase& item : triggers) {
        auto& trigger = static_cast<TOraTriggerBase&>(item);
        TOraTriggerPropertiesBase& properties = trigger.GetProperties();
        const TDMLEvents events = properties.DMLEvents;
        writer.BeginRow();
        WriteSubObjectCell(writer, THTMLKind::Trigger, trigger.NameSpace(), trigger.GetName());
        WriteText(writer, trigger.NameSpace());
        // This cell belongs to the additional "Type" column, so its condition must be the same as
        // that of the headings.
        if (table)
            WriteText(writer, TimingText(properties.TriggerType));
        WriteText(writer, ActionText(properties.ActionType));
        // The events are flags that can be set together: a trigger for INSERT OR UPDATE gets a
        // mark in the first two of these cells and a blank in the third.
        writer.WriteCheckCell(events.testFlag(DMLEvent::Insert), "../");
        writer.WriteCheckCell(events.testFlag(DMLEvent::Update), "../");
        writer.WriteCheckCell(events.testFlag(DMLEvent::Delete), "../");
        WriteText(writer, StatusText(properties.Status));
        writer.EndRow();
    }
    CloseTable(writer);
}

// Sections follow in a fixed order: header, fields, keys, foreign keys, checks, indexes, triggers,
// DDL. An empty section of constraints, indexes or triggers keeps its heading and says that there
// is nothing. The item must be a table, as the cast is not checked.
void TOraHTMLReport::WriteTablePage(THTMLWriter& writer, TOraCollectionItemBase& item) const
{
    auto& table = static_cast<TOraTable&>(item);
    const QString name = table.GetName();
    WriteObjectHeader(writer, THTMLKind::Table, table.GetComment(), table.NameSpace(), name);

    TOraCollectionBase& constraints = table.GetConstraints();
    // The names of the key's columns are collected up front, so that each field needs just a
    // lookup. A key over ORDER_ID and LINE_NO marks two rows; without a primary key the set stays
    // empty and no row is marked.
    QSet<QString> primaryColumns;
    if (const auto keys = ConstraintsOf(constraints, {ConstraintKind::PrimaryKey}); !keys.empty())
        for (TOraCollectionItemBase& column : keys.front()->GetFields())
            primaryColumns.insert(column.GetName());

    writer.WriteHeader("Fields");
    WriteHeaderCells(writer, {{"PK", "5%"},
                              {"Name", "10%"},
                              {"Data type", "10%"},
                              {"Not null", "5%"},
                              {"Default", "15%"},
                              {"Description", "45%"}});
    for (TOraCollectionItemBase& item : table.GetFields()) {
        auto& field = static_cast<TOraTableField&>(item);
        writer.BeginRow();
        writer.WriteCheckCell(primaryColumns.contains(field.GetName()), "../");
        WriteText(writer, field.GetName());
        WriteText(writer, field.GetDataTypeText());
        // The column is headed "Not null", so the flag is turned round: a field that allows null
        // gets a blank.
        writer.WriteCheckCell(!field.Nullable, "../");
        WriteText(writer, field.DefaultValue);
        writer.WriteTextCell(ReplaceLineBreaks(field.GetComment()));
        writer.EndRow();
    }
    CloseTable(writer);

    WriteKeys(writer, constraints, "table", name);
    WriteForeignKeys(writer, constraints, "table", name);

    writer.WriteHeader("Check Constraints");
    // The list is declared in the condition and remains in scope in the else branch, where its
    // rows are written.
    if (const auto checks = ConstraintsOf(constraints, {ConstraintKind::Check}); checks.empty()) {
        WriteNone(writer, "There are no check constraints for %s %s", "table", name);
    } else {
        WriteHeaderCells(writer, {{"Name", "10%"}, {"Condition", "80%"}});
        for (TOraConstraintBase* check : checks) {
            writer.BeginRow();
            WriteText(writer, check->GetName());
            // Conditions often contain comparison signs, which WriteText() escapes: without that,
            // "A <B" could be read as the start of a tag.
            WriteText(writer, check->GetProperties().SearchCondition);
            writer.EndRow();
        }
        CloseTable(writer);
    }

    writer.WriteHeader("Indices");
    // As with the checks above, the reference declared in the condition is used by the else
    // branch.
    if (TOraCollectionBase& indexes = table.GetIndexes(); indexes.Count() == 0) {
        WriteNone(writer, "There are no indices for %s %s", "table", name);
    } else {
        WriteHeaderCells(writer, {{"Name", "10%"},
                                  {"Schema", "10%"},
                                  {"Fields", "20%"},
                                  {"Unique", "5%"},
                                  {"Tablespace", "10%"},
                                  {"Specify partitioning", "10%"},
                                  {"Compress", "5%"}});
        for (TOraCollectionItemBase& item : indexes) {
            auto& index = static_cast<TOraIndex&>(item);
            TOraIndexProperties& properties = index.GetProperties();
            writer.BeginRow();
            // The link depends on the list of indexes, which is loaded by now, although the index
            // pages themselves are written after those of the tables.
            WriteSubObjectCell(writer, THTMLKind::Index, index.NameSpace(), index.GetName());
            WriteText(writer, index.NameSpace());
            WriteText(writer, Joined(index.GetFields(), ","));
            writer.WriteCheckCell(properties.Uniqueness == IndexUniqueness::Unique, "../");
            WriteText(writer, properties.Tablespace);
            WriteText(writer, properties.Partitioned ? "GLOBAL" : "NON-PARTITIONED");
            writer.WriteCheckCell(properties.Compression == CompressionOption::Compress, "../");
            writer.EndRow();
        }
        CloseTable(writer);
    }

    WriteTriggers(writer, table.GetTriggers(), "table", name);

    // The DDL closes the page.
    writer.WriteHeader("Definition");
    WriteDDL(writer, table.GetCreateDDL());
}

// The shorter counterpart of WriteTablePage(): a view has no sections for checks and indexes, and
// its fields show no key mark, default or description. The item must be a view.
void TOraHTMLReport::WriteViewPage(THTMLWriter& writer, TOraCollectionItemBase& item) const
{
    auto& view = static_cast<TOraView&>(item);
    const QString name = view.GetName();
    WriteObjectHeader(writer, THTMLKind::View, view.GetComment(), view.NameSpace(), name);

    writer.WriteHeader("Fields");
    WriteHeaderCells(writer, {{"Name", "10%"}, {"Data type", "10%"}, {"Not null", "10%"}});
    for (TOraCollectionItemBase& item : view.GetFields()) {
        // The common base class of fields is enough here, as just the name, the data type and the
        // null flag are read.
        auto& field = static_cast<TOraFieldBase&>(item);
        writer.BeginRow();
        WriteText(writer, field.GetName());
        WriteText(writer, field.GetDataTypeText());
        writer.WriteCheckCell(!field.Nullable, "../");
        writer.EndRow();
    }
    CloseTable(writer);

    // Both calls receive the same collection, and each picks out its own kinds of constraint.
    WriteKeys(writer, view.GetConstraints(), "view", name);
    WriteForeignKeys(writer, view.GetConstraints(), "view", name);

    // The word "view" selects the layout without the timing column.
    WriteTriggers(writer, view.GetTriggers(), "view", name);

    writer.WriteHeader("Definition");
    WriteDDL(writer, view.GetCreateDDL());
}

} // namespace quillon
