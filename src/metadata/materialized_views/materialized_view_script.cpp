// The DDL of a materialized view.

#include "metadata/columns/clauses.h"
#include "metadata/kind.h"
#include "metadata/materialized_views/materialized_view.h"
#include "metadata/tables/table.h"
#include "sqltext/tokens/ora_tokenizer.h"

namespace quillon {
namespace {

// On servers below this version WriteComment writes nothing.
constexpr int FirstVersionWithComments = 81700;

// Picks the word at the enumerator's position, so each list must follow the order of its enum.
template <class Enum>
QString WordOf(const Property<Enum>& value, const QStringList& words)
{
    // A position past the end gives an empty string. Periodic is 3, the list of refresh modes has
    // three entries, 0 to 2, and so LineIfSet writes no line for it.
    return words.value(static_cast<int>(*value));
}

/// Empty when no segment is chosen.
QString RollbackSegmentClause(const QString& side, RollbackSegmentChoice choice, const QString& name)
{
    // For the side "MASTER" this gives "DEFAULT MASTER ROLLBACK SEGMENT"; any name is ignored.
    if (choice == RollbackSegmentChoice::Default)
        return Format("DEFAULT %s ROLLBACK SEGMENT", side);
    if (choice == RollbackSegmentChoice::Named && !name.isEmpty())
        return Format("%s ROLLBACK SEGMENT %s", side, QuoteQualifiedName(name));
    return {};
}

// Writes the statements that create, alter and drop a view. The clause writers are shared between
// CREATE and ALTER, and where the two differ they ask IsWritingCreate.
class TOraMaterializedViewScript : public TOraScript<TOraMaterializedView> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        const TOraMaterializedViewProperties& view = Properties();
        // The clauses below must keep this order, which is that of Oracle's grammar, with the
        // query last.
        Line("CREATE MATERIALIZED VIEW %s", GetScriptQualifiedName());
        // A prebuilt table already has its storage, so the statement cannot describe it again.
        if (view.Prebuilt)
            Line("ON PREBUILT TABLE");
        else
            WriteStorageClause();
        WriteIndexClause();
        WriteRefreshClause();
        if (view.Updatable)
            Line("FOR UPDATE");
        WriteQueryRewrite();
        const QString query = TrimText(*view.Query);
        // The semicolon is added just when the trimmed query does not end with one, so a query
        // stored with its semicolon is not given a second.
        Line("AS %s%s", CloseLineComment(query), query.endsWith(u';') ? "" : ";");
        // The options that the storage clause would have stated follow here, once the view exists.
        if (view.Prebuilt)
            WritePrebuiltAlter();
        if (!Item().GetComment().isEmpty())
            WriteComment();
        // Column comments belong to a table, which is looked up under the view's name and
        // namespace. If none is found, they are left out.
        if (TOraTable* container = GetDatabase().Get<TOraTables>().FindItem(Item().GetName(), Item().NameSpace()))
            WriteColumnComments(*this, container->GetFields());
    }

    void GenerateDrop() override
    {
        // The base class writes the DROP line first, as PRESERVE TABLE has to follow the name.
        TOraScript::GenerateDrop();
        if (Item().DropParameters.PreserveTable)
            Line("PRESERVE TABLE");
    }

    /// Only what changed. The server takes one table option in each statement, and the refresh and the rewrite
    /// after any of them.
    void GenerateAlter() override
    {
        const TOraMaterializedViewProperties& view = Properties();
        const TOraPhysicalAttributes& attributes = view.PhysicalAttributes;
        // Kept in a variable because the test for compression needs it too: if the attributes were
        // written and their compression changed, a separate statement would repeat it. If they are
        // hidden from the script, the change of Compression still gets its own statement.
        const bool storage = ShowStorageParameters() && attributes.IsChanged();
        if (storage)
            WriteStatement(AlterHead(), [&] { attributes.WriteClause(*this); });
        // The attributes state it too, and the server takes it only once.
        if (view.Compression.IsChanged()
            && !(storage && (attributes.Compress.IsChanged() || attributes.CompressionKind.IsChanged())))
            WriteStatement(AlterHead(), [&] { WriteCompression(); });
        if (view.ParallelParameters.IsChanged())
            WriteStatement(AlterHead(), [&] { view.ParallelParameters.WriteClause(*this); });
        if (view.Logging.IsChanged())
            WriteStatement(AlterHead(), [&] { WriteLogging(); });
        if (view.Cache.IsChanged())
            WriteStatement(AlterHead(), [&] { WriteCache(); });
        // The refresh and the rewrite share one statement, the refresh first, and it has to stay
        // after the table options.
        WriteStatement(AlterHead(), [&] {
            if (view.RefreshOptions.IsChanged())
                WriteRefreshClause();
            if (view.QueryRewrite.IsChanged())
                WriteQueryRewrite();
        });
    }

    void GenerateOtherChange() override
    {
        // A change of nothing but the comment needs no ALTER, just the COMMENT statement.
        if (IsLoneCommentChange(*this, Item()))
            WriteComment();
    }

private:
    QString AlterHead() const { return "ALTER MATERIALIZED VIEW " + StatementName(Item()); }

    /// A table in a cluster or in an index has no options of its own.
    void WriteTableOption(const QString& word)
    {
        // The shared guard for compression, cache and logging, so that callers need not test for a
        // cluster or an index. An empty word writes no line either.
        if (Properties().ClusterName->isEmpty() && Properties().Organization != TableOrganization::Index)
            LineIfSet("%s", word);
    }

    void WriteCompression() { WriteTableOption(CompressionWord(Properties().Compression)); }
    void WriteCache() { WriteTableOption(Properties().Cache ? "CACHE" : "NOCACHE"); }
    void WriteLogging() { WriteTableOption(Properties().Logging ? "LOGGING" : "NOLOGGING"); }

    void WriteStorageClause()
    {
        const TOraMaterializedViewProperties& view = Properties();
        // Empty while no organization is stated, which the tests below use to tell a plain or
        // clustered table from the others.
        const QString organization = WordOf(view.Organization, {"", "HEAP", "INDEX", "EXTERNAL"});
        LineIfSet("ORGANIZATION %s", organization);
        // A stated organization takes precedence, so the two clauses are never written together.
        if (organization.isEmpty() && !view.ClusterName->isEmpty()) {
            Line("CLUSTER %s", QuoteQualifiedName(view.ClusterName, view.ClusterOwner));
            Line("(\r\n  %s\r\n)", view.ClusterColumns.GetQuotedNameList());
        } else if (view.Organization != TableOrganization::External) {
            // An external table skips this branch: it has no segment whose storage could be
            // described.
            if (ShowStorageParameters()) {
                view.PhysicalAttributes.WriteClause(*this);
                LineIfSet("TABLESPACE %s", QuoteQualifiedName(view.Tablespace));
                WriteLogging();
            }
            // The attributes state it too, and the server takes it only once.
            if (!ShowStorageParameters() || !view.PhysicalAttributes.Compress)
                WriteCompression();
        }
        // Goes through the getter, which loads the partitions of a view read as partitioned.
        LineIfSet("%s", Properties().GetPartitioning().GetClause(*this));
        WriteCache();
        // Left out for a clustered table and for any table with a stated organization.
        if (organization.isEmpty() && view.ClusterName->isEmpty())
            view.ParallelParameters.WriteClause(*this);
    }

    void WriteIndexClause()
    {
        const TOraMaterializedViewProperties& view = Properties();
        if (view.IndexUsage == MViewIndexUsage::None)
            return;
        Line(view.IndexUsage == MViewIndexUsage::NoIndex ? "USING\r\nNO\r\nINDEX" : "USING\r\nINDEX");
        // Only a real index has attributes and a tablespace; after NO INDEX nothing more may
        // follow.
        if (view.IndexUsage == MViewIndexUsage::Index && ShowStorageParameters()) {
            view.IndexAttributes.WriteClause(*this);
            LineIfSet("TABLESPACE %s", QuoteQualifiedName(view.IndexTablespace));
        }
    }

    /// An ALTER can change neither how rows are matched nor the local rollback segment, and cannot say NEVER.
    void WriteRefreshClause()
    {
        const TOraMaterializedViewRefreshOptions& refresh = Properties().RefreshOptions;
        // A CREATE writes this line and then leaves at the next test, because Never is below Fast.
        // An ALTER leaves there without writing.
        if (refresh.RefreshMethod == MViewRefreshMethod::Never && IsWritingCreate())
            Line("NEVER REFRESH");
        if (*refresh.RefreshMethod < MViewRefreshMethod::Fast)
            return;
        Line("REFRESH");
        // The first two places are empty since None and Never do not get this far; they keep the
        // other words at their positions.
        Line(WordOf(refresh.RefreshMethod, {"", "", "FAST", "COMPLETE", "FORCE"}));
        LineIfSet("%s", WordOf(refresh.RefreshMode, {"", "ON COMMIT", "ON DEMAND"}));
        // Start and interval are written for a periodic refresh alone, even if StartWith or
        // NextDate holds a text in another mode.
        if (refresh.RefreshMode == MViewRefreshMode::Periodic) {
            LineIfSet("START WITH %s", refresh.StartWith);
            LineIfSet("NEXT %s", refresh.NextDate);
        }
        // Collects the segment clauses before writing, because one USING introduces both. With a
        // master and a local segment there is one USING and a line for each; with neither, the
        // USING is left out.
        QString segments =
            RollbackSegmentClause("MASTER", refresh.MasterRollbackSegmentKind, refresh.MasterRollbackSegment);
        if (IsWritingCreate()) {
            LineIfSet("%s", WordOf(refresh.RefreshBy, {"", "WITH PRIMARY KEY", "WITH ROWID"}));
            AppendWideWithSeparator(
                segments,
                RollbackSegmentClause("LOCAL", refresh.LocalRollbackSegmentKind, refresh.LocalRollbackSegment), CrLf);
        }
        LineIfSet("USING\r\n%s", segments);
        // Has a USING of its own, separate from that of the rollback segments.
        LineIfSet("USING %s CONSTRAINTS", WordOf(refresh.ConstraintsUsage, {"", "ENFORCED", "TRUSTED"}));
    }

    void WriteQueryRewrite()
    {
        // None gives an empty word and no line. Enable gives "ENABLE" with "QUERY REWRITE" on the
        // next line.
        LineIfSet("%s\r\nQUERY REWRITE", WordOf(Properties().QueryRewrite, {"", "DISABLE", "ENABLE"}));
    }

    /// One statement for each, as the server takes them.
    void WritePrebuiltAlter()
    {
        // These run after the CREATE without a test for changes, as the CREATE has said nothing
        // about the table's options.
        WriteStatement(AlterHead(), [&] { WriteCompression(); });
        WriteStatement(AlterHead(), [&] { WriteCache(); });
        WriteStatement(AlterHead(), [&] { WriteLogging(); });
    }

    void WriteComment()
    {
        if (ServerVersion() >= FirstVersionWithComments) {
            // Before 10g the comment is set on the table, which is also where BuildSets reads it
            // from on those servers.
            Line(CommentStatement(ServerVersion() >= Oracle10g ? "MATERIALIZED VIEW" : "TABLE", StatementName(Item()),
                                  Item().GetComment()));
        }
    }
};

} // namespace

std::unique_ptr<TOraScriptGeneratorBase> TOraMaterializedView::CreateScriptGenerator()
{
    return std::make_unique<TOraMaterializedViewScript>(*this);
}

} // namespace quillon
