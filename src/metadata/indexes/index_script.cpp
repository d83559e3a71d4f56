// The DDL of an index.

#include "metadata/columns/clauses.h"
#include "metadata/indexes/index.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

class TOraIndexScript : public TOraScript<TOraIndex> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        TOraIndexProperties& index = Properties();
        const bool onCluster = index.IndexType == u"CLUSTER";
        const bool bitmap = index.IndexType->endsWith(u"BITMAP");
        Line("CREATE %s INDEX %s ON",
             bitmap                           ? "BITMAP"
             : index.IsUnique() && !onCluster ? "UNIQUE"
                                              : "",
             GetScriptQualifiedName());
        Line(onCluster ? "CLUSTER %s" : "%s", index.TableName->isEmpty()
                                                  ? StatementName(*Item().GetParent())
                                                  : QuoteQualifiedName(index.TableName, index.TableOwner));
        if (!onCluster)
            WriteColumnList(bitmap);
        if (index.IndexType->endsWith(u"DOMAIN")) {
            LineIfSet("INDEXTYPE IS %s", QuoteQualifiedName(index.IndexTypeName, index.IndexTypeOwner));
            LineIfSet("PARAMETERS ('%s')", index.Parameters);
        } else {
            if (!bitmap)
                WriteStorageClause();
            LineIfSet("%s", index.GetPartitioning().GetClause(*this));
        }
        if (index.Invisible)
            Line("INVISIBLE");
    }

    void GenerateDrop() override
    {
        TOraScript::GenerateDrop();
        if (Item().DropParameters.Force)
            Line("FORCE");
    }

    void GenerateRename() override
    {
        Line("ALTER INDEX %s", QuoteQualifiedName(Item().GetOriginalName(), Item().NameSpace()));
        Line("  RENAME TO %s", QuoteQualifiedName(Item().GetName()));
    }

    void GenerateAlter() override
    {
        const TOraIndexProperties& index = Properties();
        // A rename is sent first.
        const QString head = "ALTER INDEX " + QuoteQualifiedName(Item().GetName(), Item().NameSpace());
        if (!index.Temporary) {
            WriteStatement(head, [&] {
                if (ShowStorageParameters())
                    WriteAttributeChanges();
                index.ParallelParameters.WriteClause(*this);
                WriteLogging();
            });
        }
        if (index.Invisible || index.Invisible.IsChanged())
            WriteStatement(head, [&] { Line(index.Invisible ? "INVISIBLE" : "VISIBLE"); });
    }

private:
    void WriteColumnList(bool bitmap)
    {
        QStringList keys;
        for (const TOraIndexField& field : Item().GetFields()) {
            keys += Format(field.IsExpression && !bitmap ? "(%s) %s" : "%s %s", field.GetKeyText(),
                           field.Ascending ? "ASC" : "DESC");
        }
        Line("(");
        WriteList(*this, keys);
        Line(")");
    }

    void WriteStorageClause()
    {
        const TOraIndexProperties& index = Properties();
        const bool withSegment = ShowStorageParameters() && !index.Temporary;
        if (withSegment)
            index.PhysicalAttributes.WriteClause(*this);
        if (ShowStorageParameters())
            LineIfSet("TABLESPACE %s", QuoteQualifiedName(index.Tablespace));
        if (ServerVersion() > Oracle9i) {
            LineIfSet("%s", CompressionWord(index.Compression));
            if (index.Compression == CompressionOption::Compress)
                AppendIfSet(" %s", index.PrefixLength);
        }
        if (index.SortOption != IndexSort::NotStated)
            Line(index.SortOption == IndexSort::Sort ? "SORT" : "NOSORT");
        if (index.Reverse)
            Line("REVERSE");
        if (withSegment) {
            index.ParallelParameters.WriteClause(*this);
            WriteLogging();
        }
    }

    /// Free space and storage change only by a rebuild, and that word must come before all other clauses.
    void WriteAttributeChanges()
    {
        const TOraPhysicalAttributes& attributes = Properties().PhysicalAttributes;
        const TOraStorageParameters::Restating rebuilt(attributes.Storage);
        QStringList lines = Capture([&] { attributes.WriteClause(*this); });
        if (!lines.isEmpty() && (attributes.PctFree.IsChanged() || attributes.Storage.IsChanged()))
            lines.first().prepend("REBUILD ");
        GetLines() += lines;
    }

    void WriteLogging() { Line(Properties().Logging ? "LOGGING" : "NOLOGGING"); }
};

} // namespace

std::unique_ptr<TOraScriptGeneratorBase> TOraIndex::CreateScriptGenerator()
{
    return std::make_unique<TOraIndexScript>(*this);
}

} // namespace quillon
