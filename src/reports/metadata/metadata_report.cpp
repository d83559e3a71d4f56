/*
 * Prints the documentation of chosen database objects as one paged document. AddObject queues
 * names by kind, and Build refreshes them, loads the grants, prepares a report for each queued
 * kind and joins the results before it numbers the pages. A report's definition comes from a
 * template file or, failing that, from MakeKindReport. TRun then feeds it: the engine walks the
 * queue through Move, which fills the record lists of the sections, and asks Value for each
 * variable. Setting Cancelled makes the row walks report their end, so a build stops early with
 * what it has.
 */
#include "reports/metadata/metadata_report.h"

#include "foundation/localized_text.h"
#include "foundation/program_info.h"
#include "metadata/constraints/constraint.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "metadata/grants/grants.h"
#include "metadata/indexes/index.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "metadata/units/source_unit.h"
#include "metadata/views/view.h"
#include "reportengine/definition_file.h"
#include "reportengine/prepare.h"
#include "sqleditor/syntax/highlighted_html.h"
#include "sqltext/tokens/ora_tokenizer.h"

#include <QDateTime>
#include <QFileInfo>

namespace quillon {
namespace {

/// A kind of the document: its report and data set, and its templates.
struct TKindReport {
    ObjectKind Kind;
    const char* Report;
    // The data set of the master band, in the program's layout as in a template; the run binds its
    // walk over the queued objects to this name.
    const char* DataSet;
    const char* A4;
    const char* Letter;
};

// The order of the rows is the order of the kinds in the document. The table is static, so
// pointers to its rows, as FindKind returns them, stay valid.
const std::vector<TKindReport>& KindReports()
{
    using K = ObjectKind;
    static const std::vector<TKindReport> rows{
        {K::Table, "frxTableRep", "frxdTables", "Tables.fr3", "TablesLt.fr3"},
        {K::View, "ViewRep", "frdViews", "Views.fr3", "ViewsLt.fr3"},
        {K::Procedure, "ProcedureRep", "frdProcedures", "Procedures.fr3", "ProceduresLt.fr3"},
        {K::Function, "FunctionRep", "frdFunctions", "Functions.fr3", "FunctionsLt.fr3"},
        {K::Trigger, "TriggerRep", "frdTriggers", "Triggers.fr3", "TriggersLt.fr3"},
        {K::Index, "IndexRep", "frdAllIndices", "Indices.fr3", "IndicesLt.fr3"},
        {K::Role, "RoleRep", "frdRoles", "Roles.fr3", "RolesLt.fr3"},
        {K::User, "UserRep", "frdUsers", "Users.fr3", "UsersLt.fr3"},
        {K::Sequence, "SequenceRep", "frdSequences", "Sequences.fr3", "SequencesLt.fr3"},
        {K::Synonym, "SynonymRep", "frdSynonyms", "Synonyms.fr3", "SynonymsLt.fr3"},
        {K::Package, "PackageRep", "frdPackages", "Packages.fr3", "PackagesLt.fr3"},
        {K::PackageBody, "PackBodyRep", "frdPackBodies", "PackBodies.fr3", "PackBodiesLt.fr3"},
        {K::Operator, "OperatorRep", "frdOperators", "Operators.fr3", "OperatorsLt.fr3"},
        {K::MaterializedView, "MatViewRep", "frdMatViews", "MatViews.fr3", "MatViewsLt.fr3"},
        {K::MaterializedViewLog, "MatViewLogRep", "frdMatViewLogs", "MatViewLogs.fr3", "MatViewLogsLt.fr3"},
        {K::Cluster, "ClusterRep", "frdClusters", "Clusters.fr3", "ClustersLt.fr3"},
        {K::DatabaseLink, "DataLinkRep", "frdDataLinks", "DataLinks.fr3", "DataLinksLt.fr3"},
        {K::ObjectType, "ObjTypeRep", "frdObjTypes", "ObjTypes.fr3", "ObjTypesLt.fr3"},
        {K::ObjectTypeBody, "ObjTypeBodyRep", "frdObjTypeBodies", "ObjTypeBodies.fr3", "ObjTypeBodiesLt.fr3"},
        {K::ArrayType, "ArrayTypeRep", "frdArrayTypes", "ArrayTypes.fr3", "ArrayTypesLt.fr3"},
        {K::Dimension, "DimensionRep", "frdDimensions", "Dimensions.fr3", "DimensionsLt.fr3"},
        {K::Library, "LibraryRep", "frdLibraries", "Libraries.fr3", "LibrariesLt.fr3"},
        {K::JavaSource, "JavaSourceRep", "frdJavaSources", "JavaSources.fr3", "JavaSourcesLt.fr3"},
        {K::Directory, "DirectoryRep", "frdDirectories", "Directories.fr3", "DirectoriesLt.fr3"},
        {K::DatabaseTrigger, "SchemaTriggerRep", "frdSchemaTriggers", "SchemaTriggers.fr3", "SchemaTriggersLt.fr3"},
        {K::RedoLogGroup, "RedoLogRep", "frdRedoLogs", "RedoLogs.fr3", "RedoLogsLt.fr3"},
        {K::Context, "ContextRep", "frdContexts", "ContextsLt.fr3", "ContextsLt.fr3"},
        {K::Profile, "ProfileRep", "frdProfiles", "Profiles.fr3", "ProfilesLt.fr3"},
        {K::RollbackSegment, "RollSegmentRep", "frdRollSegments", "RollSegments.fr3", "RollSegmentsLt.fr3"},
        {K::Tablespace, "TableSpaceRep", "frdTableSpaces", "TableSpaces.fr3", "TableSpacesLt.fr3"},
        {K::ResourcePlan, "ResPlanRep", "frdResPlans", "ResPlans.fr3", "ResPlansLt.fr3"},
        {K::ConsumerGroup, "ConGroupRep", "frdConGroups", "ConGroups.fr3", "ConGroupsLt.fr3"},
        {K::IndexType, "IndexTypeRep", "frdIndexTypes", "IndexTypes.fr3", "IndexTypesLt.fr3"},
        {K::Queue, "QueueRep", "frdQueue", "Queues.fr3", "QueuesLt.fr3"},
        {K::QueueTable, "QueueTableRep", "frdQueueTable", "QueueTables.fr3", "QueueTableLt.fr3"},
    };
    return rows;
}

// Null means that the kind cannot be printed. AddObject refuses such kinds, which is why
// MakeKindReport and TRun can use the row without a test when they are reached through the queue.
const TKindReport* FindKind(ObjectKind kind)
{
    for (const TKindReport& row : KindReports())
        if (row.Kind == kind)
            return &row;
    return nullptr;
}

/// The data sets of the sections, which the module walks.
constexpr const char* FieldRows = "frxdFields";
// These names tie three places together: the bands of the program's layout, the bindings made in
// TRun::Prepare, and the bands of the templates. A change here cuts off templates that use the old
// name.
constexpr const char* IndexRows = "frxdIndices";
constexpr const char* ForeignKeyRows = "frdForeignKeys";
constexpr const char* CheckRows = "frdChecks";
constexpr const char* KeyRows = "frdKeys";
constexpr const char* TriggerRows = "frdTblTriggers";
constexpr const char* ExtraFieldRows = "frxdFieldAdd";
/// One row each, or none when the section is not printed: the engine runs no script that would hide it.
constexpr const char* DDLRows = "frxuDDL";
constexpr const char* DescriptionRows = "frxuDescription";
/// The memo of the page footer, which the document numbers through.
constexpr const char* PageNumberMemo = "PAGE_NUMBER_MEMO";

// The 210 mm paper width less the 5 mm margins that MakeKindReport sets left and right. The
// columns are fractions of this width, so a change of those margins has to be made here as well.
constexpr double PageWidth = (210 - 10) * TReport::PixelsPerMillimetre;

TReportObject Memo(const QString& name, QRectF rect, const QString& text, int height = 11, bool bold = false)
{
    TReportObject memo{.Name = name, .Rect = rect, .Text = text};
    memo.Font = {.Name = "Tahoma", .Height = height, .Bold = bold};
    return memo;
}

// Stacks bands down the first page of a report and gives them numbered names. It holds a reference
// to that page, so the report must outlive it.
class TLayout {
public:
    explicit TLayout(TReport& report) : m_page(*report.FirstPage(TReportPageKind::Report)) {}

    void Add(TReportBand band)
    {
        // Each band starts 4 below the end of the one before: the page header of height 76 lies at
        // 0, the title of height 34 at 80, and the next band at 118.
        band.Top = m_top;
        m_top += band.Height + 4;
        // The running number keeps the names apart when several bands have the same kind, as the
        // section headers do.
        band.Name = QString("%1%2").arg(BandKindName(band.Kind)).arg(++m_count);
        m_page.Bands.push_back(std::move(band));
    }

    /// A caption bar and a detail band of columns, each a caption and a variable.
    void Section(const QString& caption, const char* rows,
                 const std::vector<std::tuple<const char*, const char*, double>>& columns)
    {
        // The count is read before Add raises it, so the header's objects carry one number and the
        // detail cells the next. Together with the variable's name this keeps object names
        // distinct between sections.
        TReportObject bar =
            Memo("Caption" + QString::number(m_count), QRectF(0, 0, PageWidth, 20), " " + caption, 16, true);
        bar.Fill = QColor(Qt::lightGray);
        TReportBand header{.Kind = TBandKind::Header, .Height = 22, .Objects = {bar}};
        // Columns are placed by adding up their shares, so the shares of a section should come to
        // 1. For the fields that is 0.05 + 0.2 + 0.2 + 0.08 + 0.17 + 0.3.
        double left = 0;
        for (const auto& [title, variable, share] : columns) {
            header.Objects.push_back(Memo(QString("Head%1%2").arg(m_count).arg(variable),
                                          QRectF(left, 22, share * PageWidth, 16), title, 11, true));
            left += share * PageWidth;
        }
        // The column heads start at 22, below the bar, and are 16 high, so they end at 38; the
        // band's first height of 22 would cut them off.
        header.Height = 40;
        Add(header);
        TReportBand detail{.Kind = TBandKind::DetailData, .Height = 16, .DataSet = rows, .Stretched = true};
        left = 0;
        for (const auto& [title, variable, share] : columns) {
            // The cell's text is its variable in brackets, which the engine resolves through
            // TRun::Value. The name must therefore match a key of the section's records; an
            // unknown one prints empty.
            TReportObject cell = Memo(QString("Cell%1%2").arg(m_count).arg(variable),
                                      QRectF(left, 0, share * PageWidth, 16), QString("[%1]").arg(variable));
            // A long value wraps and makes its cell taller, and the band, which is stretched,
            // grows with it.
            cell.Stretch = TStretchMode::ActualHeight;
            cell.Frame = fsBottom;
            cell.FrameColor = Qt::lightGray;
            detail.Objects.push_back(cell);
            left += share * PageWidth;
        }
        Add(detail);
    }

    // The view's name matters: the callback in TRun::Prepare puts the highlighted text into rich
    // text objects named DDL or TABLEDDL and leaves others alone.
    void DDL(const QString& viewName)
    {
        TReportObject bar = Memo("DDLCaption", QRectF(0, 0, PageWidth, 20), " DDL", 16, true);
        bar.Fill = QColor(Qt::lightGray);
        Add({.Kind = TBandKind::Header, .Height = 22, .Objects = {bar}});
        // Expressions are off so that brackets within the DDL print as they are. The band below
        // may split, as a long source can exceed a page.
        TReportObject view{.Kind = TObjectKind::RichText,
                           .Name = viewName,
                           .Rect = QRectF(0, 0, PageWidth, 20),
                           .AllowExpressions = false,
                           .Stretch = TStretchMode::ActualHeight,
                           .Frame = fsLeft | fsRight | fsTop | fsBottom};
        Add({.Kind = TBandKind::DetailData,
             .Height = 22,
             .DataSet = DDLRows,
             .Stretched = true,
             .AllowSplit = true,
             .Objects = {view}});
    }

    // The variable differs between tables and other kinds, but Value answers both names with the
    // same text. The section depends on its one-row data set, so it has no row when the option is
    // off.
    void Description(const QString& variable)
    {
        TReportObject bar = Memo("DescriptionCaption", QRectF(0, 0, PageWidth, 20), " Description", 16, true);
        bar.Fill = QColor(Qt::lightGray);
        Add({.Kind = TBandKind::Header, .Height = 22, .Objects = {bar}});
        TReportObject text = Memo("Description", QRectF(0, 0, PageWidth, 16), QString("[%1]").arg(variable));
        text.Stretch = TStretchMode::ActualHeight;
        Add({.Kind = TBandKind::DetailData,
             .Height = 18,
             .DataSet = DescriptionRows,
             .Stretched = true,
             .Objects = {text}});
    }

private:
    TReportPage& m_page;
    double m_top = 0;
    int m_count = 0;
};

QString Yes()
{
    return GetLocalizedText("sYes", "Yes");
}

QString None()
{
    return GetLocalizedText("sNone", "(none)");
}

// Text of blanks alone counts as empty and prints as the word for none.
QString OrNone(const QString& text)
{
    return text.trimmed().isEmpty() ? None() : text;
}

// The cast is unchecked: pass only collections of columns, such as the fields of a constraint or
// an index.
QString Columns(TOraCollectionBase& columns)
{
    return static_cast<TOraColumnsBase&>(columns).GetQuotedNameList();
}

/// The DDL of an object: for a wrapped unit, its text up to the word WRAPPED, " ..." and its grants, as the wrapped
/// code is of no use on paper.
QString ObjectDDL(ObjectKind kind, TOraCollectionItemBase& item)
{
    const QString ddl = item.GetCreateDDL();
    const bool unit = kind == ObjectKind::Procedure || kind == ObjectKind::Function || kind == ObjectKind::PackageBody
                      || kind == ObjectKind::ObjectTypeBody;
    // Stays null for kinds outside the four above, for an item without properties and for
    // properties of another type; in these cases the DDL is printed whole.
    const auto* source = unit ? dynamic_cast<TOraSourceProperties*>(item.FindProperties()) : nullptr;
    if (!source || !source->Wrapped)
        return ddl;
    TOraTokenizer tokenizer(true);
    tokenizer.SetText(ddl);
    // The text is searched by token rather than as a plain string, so a longer word that merely
    // contains WRAPPED does not match. The loop ends at the first match or at the end token.
    for (const TToken* token = &tokenizer.NextToken(); !token->Is(tkEnd); token = &tokenizer.NextToken()) {
        if (token->Text.compare(u"WRAPPED", Qt::CaseInsensitive) != 0)
            continue;
        // Positions count from 1. In "CREATE PROCEDURE P WRAPPED" the word starts at 20, so 20 - 1
        // + 7 = 26 characters are kept, which is the text up to and including the word.
        QString summary = ddl.left(token->Position - 1 + token->Text.size()) + " ...";
        // The cut drops everything behind the word, so the grant statements are taken from the
        // item itself. No grants, or an empty text, adds nothing.
        if (const TOraGrants* grants = item.GetObjectGrants(); grants && !grants->GetGrantStatements().isEmpty())
            summary += "\r\n" + grants->GetGrantStatements();
        return summary;
    }
    // Reached when the unit is marked as wrapped but the word does not occur in its DDL.
    return ddl;
}

using TRecord = std::map<QString, QString>;

/// Rows of records that the module fills and the engine walks.
struct TRecordRows {
    std::vector<TRecord> Records;
    // May run past the last record; Current then gives null, which the bindings read as the end of
    // the rows.
    size_t Position = 0;

    const TRecord* Current() const { return Position < Records.size() ? &Records[Position] : nullptr; }
};

} // namespace

const std::vector<ObjectKind>& PrintableKinds()
{
    // Built once on first use from the same table as the reports, so the two cannot disagree about
    // kinds or order.
    static const std::vector<ObjectKind> kinds = [] {
        std::vector<ObjectKind> list;
        for (const TKindReport& row : KindReports())
            list.push_back(row.Kind);
        return list;
    }();
    return kinds;
}

// Gives the bare file name, to which the caller adds the folder; empty for a kind that has no
// report.
QString KindTemplateFile(ObjectKind kind, bool letter)
{
    const TKindReport* row = FindKind(kind);
    return row ? QString(letter ? row->Letter : row->A4) : QString();
}

// Builds the layout that is used when no template can be loaded. The kind must have a row in the
// table. The sections chosen here mirror those that TRun::Move loads, so a new section needs a
// change in both.
TReport MakeKindReport(ObjectKind kind)
{
    const TKindReport& row = *FindKind(kind);
    const QString caption = GetKindSingularCaption(kind);
    TReport report;
    report.Name = row.Report;
    report.DoublePass = false;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.LeftMargin = page.RightMargin = 5;
    page.TopMargin = 7;
    page.BottomMargin = 10;
    TLayout layout(report);

    TReportBand header{.Kind = TBandKind::PageHeader, .Height = 76};
    const QStringList labels{"Date / Time:", "Login:", "Database:", caption + ":"};
    const QStringList values{"[DATE_TIME]", "[USER_NAME]", "[DATABASE_NAME]", "[OBJECT_NAME]"};
    // The four lines lie 17 apart, at 0, 17, 34 and 51. The last ends at 67, which leaves room for
    // the rule at 72 within the band's 76.
    for (int n = 0; n < labels.size(); ++n) {
        header.Objects.push_back(Memo(QString("Label%1").arg(n), QRectF(0, n * 17, 100, 16), labels[n]));
        header.Objects.push_back(Memo(QString("Value%1").arg(n), QRectF(100, n * 17, PageWidth - 100, 16), values[n]));
    }
    header.Objects.push_back({.Kind = TObjectKind::Line, .Name = "HeaderLine", .Rect = QRectF(0, 72, PageWidth, 0)});
    layout.Add(header);

    TReportObject title = Memo("Title", QRectF(0, 0, PageWidth, 30), caption + ": [OBJECT_NAME]", 21);
    title.Font.Color = Qt::white;
    title.Fill = QColor(Qt::gray);
    title.VAlign = TVertAlign::Center;
    // Every object starts on a new page, and its title prints even when no section has a row. That
    // way an object that was not found still appears by name.
    layout.Add({.Kind = TBandKind::MasterData,
                .Height = 34,
                .DataSet = row.DataSet,
                .StartNewPage = true,
                .PrintIfDetailEmpty = true,
                .Objects = {title}});

    const bool table = kind == ObjectKind::Table;
    const bool view = kind == ObjectKind::View;
    if (table || view)
        layout.Section("Fields", FieldRows,
                       {{"PK", "FIELD_PRIMARY", 0.05},
                        {"Name", "FIELD_NAME", 0.2},
                        {"Type", "FIELD_TYPE", 0.2},
                        {"Not null", "FIELD_NOT_NULL", 0.08},
                        {"Default", "FIELD_DEF_VALUE", 0.17},
                        {"Description", "FIELD_DESCR", 0.3}});
    if (table || view)
        layout.Section("Keys", KeyRows,
                       {{"Name", "KEY_NAME", 0.25},
                        {"Fields", "KEY_ON_FIELD", 0.45},
                        {"Primary", "KEY_PRIMARY", 0.15},
                        {"Unique", "KEY_UNIQUE", 0.15}});
    if (table || view)
        layout.Section("Foreign Keys", ForeignKeyRows,
                       {{"Name", "FK_NAME", 0.2},
                        {"Fields", "FK_ON_FIELD", 0.25},
                        {"References", "FK_FK_TABLE", 0.2},
                        {"Their fields", "FK_FK_FIELD", 0.2},
                        {"On delete", "FK_ON_DELETE", 0.15}});
    if (table)
        layout.Section("Checks", CheckRows, {{"Name", "CHECK_NAME", 0.3}, {"Condition", "CHECK_CONDITION", 0.7}});
    if (table)
        layout.Section("Indices", IndexRows,
                       {{"Name", "INDEX_NAME", 0.25},
                        {"Fields", "INDEX_ON_FIELD", 0.35},
                        {"Unique", "INDEX_UNIQUE", 0.15},
                        {"Tablespace", "INDEX_ACTIVE", 0.25}});
    if (table || view || kind == ObjectKind::MaterializedView)
        layout.Section("Triggers", TriggerRows,
                       {{"Name", "TRIGGER_NAME", 0.3},
                        {"Timing", "TRIGGER_TYPE", 0.2},
                        {"Events", "TRIGGER_EVENT", 0.3},
                        {"Action", "TRIGGER_ACTION_TYPE", 0.2}});
    // TRun::Prepare knows both names of the view, and Value knows both names of the description.
    layout.DDL(table ? "TABLEDDL" : "DDL");
    layout.Description(table ? "TABLE_DESCRIPTION" : "OBJECT_DESCRIPTION");

    // NumberPages finds this memo by its name and overwrites its whole text, so what the engine
    // makes of the expression here does not reach the paper.
    TReportObject number = Memo(PageNumberMemo, QRectF(0, 6, PageWidth, 18), "[Page#]", 13);
    number.Font.Name = "Arial";
    number.Font.Italic = true;
    number.HAlign = THorzAlign::Right;
    layout.Add(
        {.Kind = TBandKind::PageFooter,
         .Height = 26,
         .Objects = {{.Kind = TObjectKind::Line, .Name = "FooterLine", .Rect = QRectF(0, 2, PageWidth, 0)}, number}});
    return report;
}

using enum TPrintOption;

/// The walk of one kind's objects: the current object and the records of its sections.
class TMetadataReports::TRun {
public:
    // Keeps a reference to the owner and reads its queue, database and Cancelled flag throughout
    // the walk, so the queue must not change while it runs.
    TRun(TMetadataReports& owner, ObjectKind kind) : m_owner(owner), m_kind(kind) {}

    // The callbacks hold this object by pointer. That is sound because PrepareReport does the
    // whole walk before it returns and the pages are handed back finished.
    std::unique_ptr<TPreparedReport> Prepare(std::shared_ptr<TReport> report)
    {
        const TKindReport& row = *FindKind(m_kind);
        TReportData data;
        // The three callbacks go to the first object, go to the next and test for the end.
        // Cancelling counts as the end, so the engine closes the report as if the queue had run
        // out.
        data.BindRows(row.DataSet, {[this] { Move(0); }, [this] { Move(m_row + 1); },
                                    [this] { return m_owner.Cancelled || m_row >= Objects().size(); }});
        // The callbacks point at the member lists, which Move empties and refills for each object.
        // Going to the first row only resets the position; it reads nothing from the database.
        for (auto* rows :
             {&m_fields, &m_indexes, &m_foreignKeys, &m_checks, &m_keys, &m_triggers, &m_ddl, &m_descriptionRows})
            data.BindRows(NameOf(rows), {[rows] { rows->Position = 0; }, [rows] { ++rows->Position; },
                                         [this, rows] { return m_owner.Cancelled || !rows->Current(); }});
        // The table report's rows of extra fields, which nothing fills: a template may name them and print none.
        if (m_kind == ObjectKind::Table)
            data.BindRows(ExtraFieldRows, {[] {}, [] {}, [] { return true; }});
        data.GetValue = [this](const QString& name) { return Value(name); };
        data.BeforePrint = [this](const TReportObject& object, QString& text) {
            // The text is highlighted when the view is printed, from what Move stored for the
            // current object. TABLEDDL is compared without regard to case, DDL exactly.
            if (object.Kind == TObjectKind::RichText && (object.Name == "DDL" || object.Name.toUpper() == "TABLEDDL"))
                text = HighlightedRichText(m_ddlText, m_owner.Colors);
        };
        return PrepareReport(std::move(report), data);
    }

private:
    const std::vector<std::pair<QString, TMetaPrintOptions>>& Objects() const { return m_owner.m_queued[m_kind]; }

    // The last name is the fallback for whatever is not tested before it, so a new list needs its
    // own branch here as well as a place in the loops of Prepare and Move.
    const char* NameOf(const TRecordRows* rows) const
    {
        return rows == &m_fields        ? FieldRows
               : rows == &m_indexes     ? IndexRows
               : rows == &m_foreignKeys ? ForeignKeyRows
               : rows == &m_checks      ? CheckRows
               : rows == &m_keys        ? KeyRows
               : rows == &m_triggers    ? TriggerRows
               : rows == &m_ddl         ? DDLRows
                                        : DescriptionRows;
    }

    // Tests the options of the current object, not of the whole run: two objects of one kind may
    // print different sections.
    bool Has(TPrintOption option) const { return (m_options & PrintBit(option)) != 0; }

    /// Loads the object of a row once, and the records of the sections that its options print.
    void Move(size_t row)
    {
        // Gives the caller its turn before each object, which is where a long build can be
        // cancelled.
        m_owner.Pause();
        m_row = row;
        // Clearing resets the positions too. It comes before the exits below, so a missing object
        // cannot show the rows of the one before it.
        for (TRecordRows* rows :
             {&m_fields, &m_indexes, &m_foreignKeys, &m_checks, &m_keys, &m_triggers, &m_ddl, &m_descriptionRows})
            *rows = {};
        // Past the end the name and texts stay as they were, so a header or footer that prints
        // late still shows the last object.
        if (row >= Objects().size())
            return;
        const auto& [name, options] = Objects()[row];
        m_name = name;
        // Emptied first, so that CurrentName falls back to the queued name when the lookup fails.
        m_objectName.clear();
        m_options = options;
        TOraCollectionBase* items = m_owner.m_database.GetCollection(ObjectKindToCollectionKind(m_kind));
        TOraCollectionItemBase* item = items ? items->FindByQualifiedName(name) : nullptr;
        if (!item) {
            m_owner.NotFound << FormatLocalizedText(
                "sEditingObjectNotFoundFmt",
                "%s '%s' not found in current database.\r\nProbably it has been deleted or renamed from outside.",
                GetKindSingularCaption(m_kind), name);
            // The record lists are still empty here, so no section has a row. The texts are set in
            // case a template prints them outside the sections.
            m_description = m_ddlText = None();
            return;
        }
        m_objectName = item->GetName();
        m_description = OrNone(item->GetComment());
        // The DDL is fetched whatever the options say; they decide only whether its section gets a
        // row.
        m_ddlText = OrNone(ObjectDDL(m_kind, *item));
        // The record is empty on purpose: its presence makes the band print once, while the text
        // comes from m_ddlText. The description works the same way.
        if (Has(TPrintOption::DDL))
            m_ddl.Records.push_back({});
        if (Has(TPrintOption::Description))
            m_descriptionRows.Records.push_back({});
        // The details follow the item's class. A view passes no indexes, and LoadDetails takes
        // that null as the sign to leave out checks as well.
        if (auto* table = dynamic_cast<TOraTable*>(item)) {
            LoadDetails(table->GetFields(), table->GetConstraints(), &table->GetIndexes(), table->GetTriggers());
        } else if (auto* view = dynamic_cast<TOraView*>(item)) {
            LoadDetails(view->GetFields(), view->GetConstraints(), nullptr, view->GetTriggers());
        } else if (m_kind == ObjectKind::MaterializedView && Has(TPrintOption::Triggers)) {
            // A materialized view takes this separate path, which looks its triggers up by name
            // among the items of tables and views.
            if (TOraCollectionBase* triggers = m_owner.m_database.GetTableOrViewItems(name, CollectionKind::Triggers))
                LoadTriggers(*triggers);
        }
    }

    void LoadDetails(TOraCollectionBase& fields, TOraCollectionBase& constraints, TOraCollectionBase* indexes,
                     TOraCollectionBase& triggers)
    {
        // Gathered whether or not the keys are printed, because the field rows below mark the
        // columns of the primary key. For that reason the constraints must be walked before the
        // fields.
        QStringList primary;
        for (TOraCollectionItemBase& item : constraints) {
            auto& constraint = static_cast<TOraConstraintBase&>(item);
            const ConstraintKind type = constraint.GetConstraintType();
            // The first primary key that has columns fills the list; the test for an empty list
            // ignores any further one.
            if (type == ConstraintKind::PrimaryKey && primary.isEmpty())
                for (TOraCollectionItemBase& column : constraint.GetFields())
                    primary << column.GetName();
            if (type == ConstraintKind::ForeignKey && Has(TPrintOption::ForeignKeys)) {
                const OnDelete rule = constraint.GetProperties().DeleteRule;
                m_foreignKeys.Records.push_back({{"FK_NAME", constraint.GetName()},
                                                 {"FK_ON_FIELD", Columns(constraint.GetFields())},
                                                 {"FK_FK_TABLE", constraint.GetProperties().ReferencedTableName},
                                                 {"FK_FK_FIELD", Columns(constraint.GetReferencedFields())},
                                                 {"FK_ON_DELETE", rule == OnDelete::SetNull   ? "Set null"
                                                                  : rule == OnDelete::Cascade ? "Sascade"
                                                                                              : None()},
                                                 {"FK_DESCR", constraint.GetComment()}});
            }
            // Indexes are passed for tables only, so this test keeps the checks of views out, in
            // step with the sections of MakeKindReport.
            if (type == ConstraintKind::Check && indexes && Has(TPrintOption::Checks))
                m_checks.Records.push_back({{"CHECK_NAME", constraint.GetName()},
                                            {"CHECK_CONDITION", constraint.GetProperties().SearchCondition},
                                            {"CHECK_DESCR", constraint.GetComment()}});
            // A key fills one of the two columns: a primary key shows Yes under Primary and
            // nothing under Unique, and a unique key the reverse.
            if ((type == ConstraintKind::PrimaryKey || type == ConstraintKind::Unique) && Has(TPrintOption::Keys))
                m_keys.Records.push_back({{"KEY_NAME", constraint.GetName()},
                                          {"KEY_ON_FIELD", Columns(constraint.GetFields())},
                                          {"KEY_PRIMARY", type == ConstraintKind::PrimaryKey ? Yes() : QString()},
                                          {"KEY_UNIQUE", type == ConstraintKind::Unique ? Yes() : QString()},
                                          {"KEY_DESCR", constraint.GetComment()}});
        }
        if (Has(TPrintOption::Fields))
            for (TOraCollectionItemBase& item : fields) {
                auto& field = static_cast<TOraFieldBase&>(item);
                // With a primary key on ORDER_ID and LINE_NO, these two fields get Yes in the PK
                // column and the others stay blank. The Not null column is the reverse of
                // Nullable.
                m_fields.Records.push_back({{"FIELD_NAME", field.GetName()},
                                            {"FIELD_TYPE", field.GetDataTypeText()},
                                            {"FIELD_DESCR", field.GetComment()},
                                            {"FIELD_DEF_VALUE", field.DefaultValue},
                                            {"FIELD_NOT_NULL", field.Nullable ? QString() : Yes()},
                                            {"FIELD_PRIMARY", primary.contains(field.GetName()) ? Yes() : QString()}});
            }
        if (indexes && Has(TPrintOption::Indices))
            for (TOraCollectionItemBase& item : *indexes) {
                auto& index = static_cast<TOraIndex&>(item);
                TOraIndexProperties& properties = index.GetProperties();
                const IndexUniqueness unique = properties.Uniqueness;
                const CompressionOption compression = properties.Compression;
                // The keys are what the layouts ask for, and some say little about their content:
                // INDEX_ACTIVE carries the tablespace and INDEX_DESC the compression.
                m_indexes.Records.push_back({{"INDEX_NAME", index.GetName()},
                                             {"INDEX_ON_FIELD", Columns(index.GetFields())},
                                             // A bitmap index is never unique: its kind says more.
                                             {"INDEX_UNIQUE", properties.IndexType->contains("BITMAP") ? "Bitmap"
                                                              : unique == IndexUniqueness::Unique      ? "Unique"
                                                              : unique == IndexUniqueness::NonUnique   ? "Non unique"
                                                                                                       : None()},
                                             {"INDEX_DESCR", index.GetComment()},
                                             {"INDEX_DESC", compression == CompressionOption::Compress     ? "Yes"
                                                            : compression == CompressionOption::NoCompress ? "No"
                                                                                                           : None()},
                                             {"INDEX_ACTIVE", properties.Tablespace}});
            }
        if (Has(TPrintOption::Triggers))
            LoadTriggers(triggers);
    }

    // Serves tables, views and materialized views alike. The items are cast without a check, so
    // the collection must hold triggers.
    void LoadTriggers(TOraCollectionBase& triggers)
    {
        for (TOraCollectionItemBase& item : triggers) {
            auto& trigger = static_cast<TOraTriggerBase&>(item);
            TOraTriggerPropertiesBase& properties = trigger.GetProperties();
            const TriggerTiming timing = properties.TriggerType;
            const TDMLEvents events = properties.DMLEvents;
            QStringList eventNames;
            // The words follow the order of this list, not that of the trigger's source: a trigger
            // on update and insert prints "Insert, Update".
            for (const auto& [event, word] :
                 {std::pair{DMLEvent::Insert, "Insert"}, {DMLEvent::Delete, "Delete"}, {DMLEvent::Update, "Update"}})
                if (events.testFlag(event))
                    eventNames << word;
            const TriggerAction action = properties.ActionType;
            // An action or timing that has no word here prints as the word for none.
            m_triggers.Records.push_back({{"TRIGGER_SCHEMA", trigger.NameSpace()},
                                          {"TRIGGER_NAME", trigger.GetName()},
                                          {"TRIGGER_ACTION_TYPE", action == TriggerAction::PlSql  ? "PL/SQL"
                                                                  : action == TriggerAction::Call ? "Call"
                                                                                                  : None()},
                                          {"TRIGGER_TYPE", timing == TriggerTiming::InsteadOf       ? "Instead of"
                                                           : timing == TriggerTiming::BeforeEachRow ? "Before"
                                                           : timing == TriggerTiming::AfterEachRow  ? "After"
                                                                                                    : None()},
                                          {"TRIGGER_EVENT", eventNames.join(", ")},
                                          {"TRIGGER_SQL", properties.TriggerBody},
                                          {"TRIGGER_DESCR", trigger.GetComment()}});
        }
    }

    /// The name of the row's object, also for the header of the first page, which prints before the row is loaded.
    QString CurrentName() const
    {
        // Before the first Move the name is empty and the row is 0, so the first queued object is
        // looked up without loading its sections. If it is not found, the queued name serves.
        if (m_name.isEmpty() && m_row < Objects().size()) {
            const QString& name = Objects()[m_row].first;
            TOraCollectionBase* items = m_owner.m_database.GetCollection(ObjectKindToCollectionKind(m_kind));
            const TOraCollectionItemBase* item = items ? items->FindByQualifiedName(name) : nullptr;
            return item ? item->GetName() : name;
        }
        // An object that was not found has no name of its own, so the queued one is shown.
        return m_objectName.isEmpty() ? m_name : m_objectName;
    }

    std::optional<TValue> Value(const QString& name) const
    {
        // These four names are compared exactly; the ones further down are compared in upper case,
        // so templates may write them in any case.
        if (name == "OBJECT_NAME" || name == "TABLE_NAME")
            return TValue(CurrentName());
        if (name == "OBJECT_DESCRIPTION" || name == "TABLE_DESCRIPTION")
            return TValue(m_description);
        const QString upper = name.toUpper();
        if (upper == "DATABASE_NAME")
            return TValue(m_owner.m_database.Name.Get());
        if (upper == "USER_NAME")
            return TValue(m_owner.m_database.Login.Get());
        if (upper == "DATE_TIME")
            return TValue(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
        // The tests of the sections, for templates that ask them.
        for (const auto& [variable, option, rows] : {std::tuple{"PRINT_FIELDS", Fields, &m_fields},
                                                     {"PRINT_INDICES", Indices, &m_indexes},
                                                     {"PRINT_DESCRIPTION", Description, &m_descriptionRows},
                                                     {"PRINT_DDL", DDL, &m_ddl},
                                                     {"PRINT_FOREIGN_KEYS", ForeignKeys, &m_foreignKeys},
                                                     {"PRINT_CHECKS", Checks, &m_checks},
                                                     {"PRINT_TRIGGERS", Triggers, &m_triggers},
                                                     {"PRINT_KEYS", Keys, &m_keys}})
            if (upper == variable)
                return TValue(Has(option) && !rows->Records.empty());
        // Dependencies are not loaded by this walk, so a template that tests for them is told to
        // leave them out.
        if (upper == "PRINT_ON_DEPEND" || upper == "PRINT_DEPEND_ON")
            return TValue(false);
        // The final number is unknown while a single kind is being prepared, so a mark is printed
        // and NumberPages replaces it later.
        if (upper == "PAGE_NUMBER")
            return TValue(QString(PageNumberMark));
        // Looks in the current record of each list. The order does not matter, as each section's
        // keys have their own prefix. A list that has reached its end is passed over.
        for (const TRecordRows* rows : {&m_fields, &m_indexes, &m_foreignKeys, &m_checks, &m_keys, &m_triggers})
            if (const TRecord* record = rows->Current())
                if (const auto found = record->find(upper); found != record->end())
                    return TValue(found->second);
        // A variable that a template names and nothing answers, such as "DEP_ON_NAME" of sequences, prints empty.
        return TValue(QString());
    }

    TMetadataReports& m_owner;
    const ObjectKind m_kind;
    size_t m_row = 0;
    // The name as it was queued; empty until the first Move, which CurrentName relies on.
    QString m_name;
    // The name that the found item gives itself; empty when the lookup failed.
    QString m_objectName;
    TMetaPrintOptions m_options = 0;
    QString m_ddlText;
    QString m_description;
    // One list for each section. Prepare binds them by address, so they must stay members of the
    // run and may be refilled but not moved.
    TRecordRows m_fields, m_indexes, m_foreignKeys, m_checks, m_keys, m_triggers, m_ddl, m_descriptionRows;
};

// The database is kept by reference and must outlive this object. The folder ends with a slash
// because PrepareKind appends the file name directly.
TMetadataReports::TMetadataReports(TOraDatabase& database)
    : ReportsFolder(GetApplicationDir() + "Reports/"), m_database(database)
{
}

TMetadataReports::~TMetadataReports() = default;

// A kind without a report is ignored without a message. Names are not compared, so one that is
// added twice prints twice, each time with its own options.
void TMetadataReports::AddObject(const QString& name, ObjectKind kind, TMetaPrintOptions options)
{
    if (FindKind(kind))
        m_queued[kind].emplace_back(name, options);
}

// Prepares one kind on its own, with pages numbered from 1. Unlike Build, it neither refreshes the
// objects nor loads the grants, and it keeps messages already collected. Null when nothing of the
// kind is queued.
std::unique_ptr<TPreparedReport> TMetadataReports::BuildKind(ObjectKind kind)
{
    auto pages = PrepareKind(kind);
    if (pages)
        NumberPages(*pages);
    return pages;
}

// Works in two ways: the memo with the reserved name gets the bare number, while a mark inside
// other text is replaced in place, so "Page " and the mark become "Page 3". Call it after the last
// Append, since the marks are gone after one pass. The editor's text report uses it too.
void TMetadataReports::NumberPages(TPreparedReport& document)
{
    // The pages are numbered through the whole document, whichever report made them.
    for (int n = 0; n < document.PageCount(); ++n)
        for (TPreparedItem& item : document.Page(n).Items)
            if (item.Object->Name == PageNumberMemo)
                item.Text = QString::number(n + 1);
            else if (item.Text.contains(PageNumberMark))
                item.Text.replace(PageNumberMark, QString::number(n + 1));
}

std::unique_ptr<TPreparedReport> TMetadataReports::PrepareKind(ObjectKind kind)
{
    if (m_queued[kind].empty())
        return nullptr;
    // The program's own layout is made first and a template replaces it only once it has loaded.
    // If loading throws, the assignment does not happen and the layout is still whole.
    auto report = std::make_shared<TReport>(MakeKindReport(kind));
    QString file = ReportsFolder + KindTemplateFile(kind, Letter);
    // With Letter chosen but no Letter template on disk, the A4 template is used before the
    // program's own layout.
    if (Letter && !QFileInfo::exists(file))
        file = ReportsFolder + KindTemplateFile(kind, false);
    // A missing file is no error: the program's layout is used and no message is added.
    if (QFileInfo::exists(file)) {
        try {
            *report = TReportDefinitionFile::Load(file);
        } catch (const EError& error) {
            // Its objects print with the program's own layout; the user hears which kinds after the build.
            MissingKinds << GetKindSingularCaption(kind);
            NotFound << GetLocalizedText("sUnableToLoad", "Unable to load report from file!") + "\r\n"
                            + QString::fromUtf8(error.what());
        }
    }
    // Applied after the template has been loaded, since loading replaces the whole definition and
    // would undo the charset and the settings key.
    ApplyFontCharset(*report, m_database.GetFontCharsetCode());
    report->SettingsKey = SettingsKey;
    // The run is a temporary that lives until the end of this statement, which covers the whole
    // preparation.
    return TRun(*this, kind).Prepare(report);
}

// The callback may set Cancelled, so callers test the flag after this call. Once it is set, the
// callback is not called again.
void TMetadataReports::Pause()
{
    if (BetweenObjects && !Cancelled)
        BetweenObjects();
}

// Goes over the kinds twice: first to refresh the queued objects, then to prepare their pages. The
// queue is left as it is, so a second call prints the same objects. The result is null when no
// kind gave pages, and after a cancel it holds what was prepared until then.
std::unique_ptr<TPreparedReport> TMetadataReports::Build()
{
    MissingKinds.clear();
    NotFound.clear();
    std::unique_ptr<TPreparedReport> document;
    for (const ObjectKind kind : PrintableKinds()) {
        Pause();
        if (Cancelled)
            break;
        auto& names = m_queued[kind];
        if (names.empty())
            continue;
        // The chosen objects are read afresh: the whole list when they are a good part of it, else one by one.
        if (TOraCollectionBase* items = m_database.GetCollection(ObjectKindToCollectionKind(kind))) {
            // Whole percent, rounded down: 10 of 200 objects give 5 and refresh the list, while 9
            // of 200 give 4 and are refreshed one by one. The test of the count comes first to
            // avoid a division by zero.
            if (items->Count() > 0 && int(names.size()) * 100 / items->Count() >= 5)
                items->RefreshUnlessRecent();
            else
                for (const auto& [name, options] : names)
                    if (TOraCollectionItemBase* item = items->FindByQualifiedName(name))
                        item->RefreshUnlessRecent();
        }
    }
    // Done once, before any page is prepared, because ObjectDDL reads the grants of wrapped units.
    m_database.LoadAllGrants();
    for (const ObjectKind kind : PrintableKinds()) {
        Pause();
        if (Cancelled)
            break;
        auto pages = PrepareKind(kind);
        // Null stands for a kind with nothing queued, which is usual here, as the loop visits all
        // printable kinds.
        if (!pages)
            continue;
        // The first kind's pages become the document and later ones are added behind them.
        if (document)
            document->Append(std::move(*pages));
        else
            document = std::move(pages);
    }
    // Numbering waits until the kinds are joined: when the tables fill pages 1 to 12, the views
    // start at 13.
    if (document)
        NumberPages(*document);
    return document;
}

} // namespace quillon
