/*
 * Loads Oracle clusters from the dictionary and writes their CREATE, ALTER and DROP statements.
 * The queries fill the properties, ProcessRow brings HashKeys into the form that the script tests,
 * and TOraClusterScript turns properties and columns into clauses. An empty HashKeys is what marks
 * an index cluster.
 */
#include "metadata/clusters/cluster.h"

#include "metadata/columns/clauses.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraClusters>();

class TOraClusterScript : public TOraScript<TOraCluster> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        const TOraClusterProperties& cluster = Properties();
        Line("CREATE CLUSTER %s", GetScriptQualifiedName());
        WriteColumnList();
        if (ShowStorageParameters()) {
            cluster.PhysicalAttributes.WriteClause(*this);
            LineIfSet("SIZE %s", cluster.KeySize);
            LineIfSet("TABLESPACE %s", QuoteQualifiedName(cluster.Tablespace));
        }
        // Either INDEX or HASHKEYS is written: no hash keys give INDEX, while 100 gives HASHKEYS
        // 100 and, if there is an expression, HASH IS.
        if (cluster.HashKeys->isEmpty()) {
            Line("INDEX");
        } else {
            if (cluster.SingleTable)
                Line("SINGLE TABLE");
            Line("HASHKEYS %s", cluster.HashKeys);
            LineIfSet("HASH IS %s", cluster.HashExpression);
        }
        if (ShowStorageParameters()) {
            cluster.ParallelParameters.WriteClause(*this);
            if (ServerVersion() >= Oracle9i)
                Line(cluster.Dependencies ? "ROWDEPENDENCIES" : "NOROWDEPENDENCIES");
            Line(cluster.Cache ? "CACHE" : "NOCACHE");
        }
    }

    void GenerateDrop() override
    {
        TOraScript::GenerateDrop();
        // The server knows CASCADE CONSTRAINTS only as a part of this clause.
        if (!Item().DropParameters.IncludingTables)
            return;
        Line("INCLUDING TABLES");
        if (Item().DropParameters.CascadeConstraints)
            Line("CASCADE CONSTRAINTS");
    }

    // Writes the present values without asking which of them have changed. SIZE is left out for a
    // hash cluster, because Oracle lets it be altered for an index cluster only.
    void GenerateAlter() override
    {
        const TOraClusterProperties& cluster = Properties();
        Line("ALTER CLUSTER %s", GetQualifiedName());
        if (ShowStorageParameters())
            cluster.PhysicalAttributes.WriteClause(*this);
        if (cluster.HashKeys->isEmpty())
            LineIfSet("SIZE %s", cluster.KeySize);
        Line(cluster.Cache ? "CACHE" : "NOCACHE");
        if (ShowStorageParameters())
            cluster.ParallelParameters.WriteClause(*this);
    }

private:
    void WriteColumnList()
    {
        QStringList columns;
        for (const TOraClusterField& field : Item().GetFields())
            columns += Format("%s %s", field.GetScriptName(), field.GetDataTypeText());
        Line("(");
        WriteList(*this, columns);
        Line(")");
    }
};

} // namespace

// The dictionary lists the columns of a cluster under its name as if it were a table, so the
// subquery picks those out from the columns of tables and views.
TOraListQuery TOraClusterFields::BuildBulkLoadSQL() const
{
    return BuildFieldsSQL(
        DictionarySQL("AND (COL.OWNER, COL.TABLE_NAME) IN (SELECT OWNER, CLUSTER_NAME FROM SYS.%s_CLUSTERS) %s",
                      SchemaFilter("AND COL.OWNER IN (%s) ")));
}

TPropertySets TOraClusterProperties::BuildSets(const QString& condition) const
{
    // The outer join keeps clusters that have no hash expression. The condition is appended to a
    // WHERE clause and so has to begin with AND.
    return {{.SQL = DictionarySQL("SELECT CLA.*, EPR.HASH_EXPRESSION FROM SYS.%s_CLUSTERS CLA, "
                                  "SYS.%s_CLUSTER_HASH_EXPRESSIONS EPR WHERE (CLA.CLUSTER_NAME = EPR.CLUSTER_NAME(+)) "
                                  "AND (CLA.OWNER = EPR.OWNER(+)) %s",
                                  condition),
             .Name = "CLUSTER_NAME"}};
}

TPropertySets TOraClusterProperties::GetPropertySetSQL() const
{
    return BuildSets(FormatSQL("AND (CLA.OWNER = '%s') AND (CLA.CLUSTER_NAME = '%s')", ItemOwner(), ItemName()));
}

void TOraClusterProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    // The dictionary has 0 for an index cluster; without this the script would say HASHKEYS 0
    // instead of INDEX.
    if (HashKeys == u"0")
        HashKeys = QString();
}

std::unique_ptr<TOraScriptGeneratorBase> TOraCluster::CreateScriptGenerator()
{
    return std::make_unique<TOraClusterScript>(*this);
}

void TOraClusters::LoadItems()
{
    // The clusters have to be in the collection before the columns of their indexes are loaded for
    // it.
    TOraCollection::LoadItems();
    TOraIndexes::LoadAllColumns(*this);
}

} // namespace quillon
