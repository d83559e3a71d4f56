// The DDL of a table.

#include "metadata/columns/clauses.h"
#include "metadata/constraints/constraint_script.h"
#include "metadata/kind.h"
#include "metadata/tables/table.h"

namespace quillon {
namespace {

// Writes the scripts that create, drop, rename and alter a table. Each Generate method serves one
// kind of script, and the helpers below are partly shared: WriteCompression(), WriteCache() and
// the clause writers of the storage objects serve both CREATE and ALTER. A change to a shared
// helper therefore has to hold for both, with IsCreatingObject(), IsWritingCreate() and
// IsChanged() telling the cases apart.
class TOraTableScript : public TOraScript<TOraTable> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        Line("CREATE%s TABLE %s", Properties().Temporary ? " GLOBAL TEMPORARY" : "", GetScriptQualifiedName());
        if (Properties().ObjectKind == TableObjectKind::Relational)
            WriteRelationalTable();
        else
            WriteObjectTable();
        // Ends the CREATE TABLE statement. The comments and sub-objects after it are statements of
        // their own that need the table to exist.
        Append(";");
        if (!Item().GetComment().isEmpty())
            WriteTableComment();
        WriteColumnComments(*this, Item().GetFields());
        // The option drops the separate statements for indexes, constraints and triggers;
        // constraints inside the column list are written all the same.
        if (!DDLOptions().TableWithoutSubobjects)
            WriteSubObjects();
    }

    void GenerateDrop() override
    {
        // The base class writes the statement itself. Oracle takes the two options in this order,
        // CASCADE CONSTRAINTS before PURGE.
        TOraScript::GenerateDrop();
        if (Item().DropParameters.CascadeConstraints)
            Line("CASCADE CONSTRAINTS");
        if (Item().DropParameters.Purge)
            Line("PURGE");
    }

    void GenerateRename() override { WriteRenameStatement(); }

    void GenerateOtherChange() override
    {
        // Oracle has no ALTER TABLE clause for a comment, so a change of nothing else needs its
        // own COMMENT statement.
        if (IsLoneCommentChange(*this, Item()))
            WriteTableComment();
    }

    void GenerateAlter() override
    {
        // Edits of sub-items alone need no details.
        if (Item().GetChanges().HasType(Change::Alter)) {
            WriteSegmentChanges();
            // External settings and options go into two separate ALTER TABLE statements, each with
            // the clauses its callback writes.
            Alter([&] { WriteExternalChanges(); });
            Alter([&] { WriteOptionChanges(); });
            WritePartitionChanges();
        }
        using enum CollectionKind;
        // The order matters: a key or an index may use a column that was just added, and a trigger
        // may refer to it too.
        for (const CollectionKind kind : {Fields, Keys, Indexes, Triggers}) {
            TOraCollectionBase& items = *Item().GetSubCollection(kind);
            for (int index = 0; index < items.Count(); ++index)
                WriteScript(*this, items.GetItem(index).BuildAlterDDL());
        }
    }

    // Tidying would reach into the triggers and access parameters.
    QString FormatScript(const QString& text) const override { return TrimTrailingLineBreaks(text); }

private:
    bool IsIndexOrganized() const { return Properties().Organization == TableOrganization::Index; }
    QString AlterHead() const { return "ALTER TABLE " + GetQualifiedName(); }
    void Alter(const std::function<void()>& writeClauses) { WriteStatement(AlterHead(), writeClauses); }

    /// Whether an option that is off by default is stated: always in a definition, else when it is set or switched.
    bool IsDue(const Property<bool>& option) const
    {
        // With Cache off, a new table says nothing and a full definition says NOCACHE. An ALTER
        // says NOCACHE if the option was switched from on to off, and nothing if it was off
        // before.
        return IsFullDefinition() || (IsCreatingObject() ? *option : option.IsChanged());
    }

    // CREATE.

    void WriteRelationalTable()
    {
        QStringList columns;
        for (TOraTableField& field : Item().GetFields())
            columns += field.GetDefinitionText();
        // Has to come before WriteOrganization(): in an index-organized table the key at the end
        // of this list opens the ORGANIZATION INDEX clause, which the overflow then continues.
        WriteColumnList(columns);
        WriteOnCommit();
        WriteOrganization();
        LineIfSet("%s", Properties().GetPartitioning().GetClause(*this));
    }

    void WriteObjectTable()
    {
        const TOraTableProperties& table = Properties();
        const bool isXml = table.ObjectKind == TableObjectKind::XmlType;
        const Indent indent(*this);
        Line("OF %s", isXml ? "XMLTYPE" : QuoteQualifiedName(table.ObjectTypeName, table.ObjectTypeOwner));
        // The columns come from the type, so the list holds constraints alone and is left out when
        // there are none.
        WriteColumnList({});
        WriteOnCommit();
        // Reads m_inline, which WriteColumnList() has just filled. With a primary key in the list,
        // or in an index-organized table, the line is left out.
        if (!IsIndexOrganized() && std::none_of(m_inline.begin(), m_inline.end(), IsPrimaryKey))
            Line("OBJECT IDENTIFIER IS %s", "SYSTEM GENERATED");
        WriteOrganization();
        LineIfSet("%s", Properties().GetPartitioning().GetClause(*this));
    }

    static bool IsPrimaryKey(TOraTableConstraint* constraint)
    {
        return constraint->GetConstraintType() == ConstraintKind::PrimaryKey;
    }

    // Asked for both the constraints in the column list and the separate ones, so that an unwanted
    // foreign key does not turn up in the other place.
    bool IsWanted(TOraTableConstraint& constraint) const
    {
        return DDLOptions().IncludeForeignKeys || constraint.GetConstraintType() != ConstraintKind::ForeignKey;
    }

    void WriteColumnList(const QStringList& columns)
    {
        for (TOraTableConstraint& constraint : Item().GetConstraints()) {
            // What an earlier script wrote does not count for this one.
            constraint.GetProperties().Scripted = false;
            if (IsWanted(constraint) && CanWriteInline(constraint))
                m_inline.push_back(&constraint);
        }
        // An object table without inline constraints gets no brackets, as Oracle refuses an empty
        // pair.
        if (columns.isEmpty() && m_inline.empty())
            return;
        // Moves the primary key to the end and keeps the order of the rest: primary key, unique,
        // check becomes unique, check, primary key.
        if (IsIndexOrganized())
            std::stable_partition(m_inline.begin(), m_inline.end(), std::not_fn(IsPrimaryKey));
        Line("(");
        WriteList(*this, columns);
        for (TOraTableConstraint* constraint : m_inline) {
            // No comma before the first constraint when no column precedes it, as in an object
            // table.
            if (!columns.isEmpty() || constraint != m_inline.front())
                Append(",");
            const Indent indent(*this);
            WriteInlineClause(*this, *constraint);
        }
        // The key of an index-organized table closes the list. Without one the statement stays open, so that the
        // server refuses it rather than making a heap table of it.
        if (!IsIndexOrganized() || Properties().Temporary)
            Line(")");
    }

    void WriteOnCommit()
    {
        const TOraTableProperties& table = Properties();
        // Loading a table sets SessionDuration, while the design of a new one may set
        // OnCommitPreserve, so either is enough for PRESERVE.
        if (table.Temporary)
            Line("ON COMMIT %s ROWS", table.SessionDuration || table.OnCommitPreserve ? "PRESERVE" : "DELETE");
    }

    void WriteOrganization()
    {
        const TOraTableProperties& table = Properties();
        switch (table.Organization) {
        // A stated heap differs from None by this line alone and shares the rest.
        case TableOrganization::Heap:
            Line("ORGANIZATION %s", "HEAP");
            [[fallthrough]];
        case TableOrganization::None:
            WriteStorage();
            // Where the physical attributes are written and have Compress set, compression is left
            // to them, so that it is not stated twice. In the other cases the word comes from
            // here.
            if (!table.PhysicalAttributes.Compress || table.Temporary || !ShowStorageParameters())
                WriteCompression();
            break;
        case TableOrganization::Index:
            // The overflow belongs to the ORGANIZATION INDEX clause, which the primary key has just written.
            WriteOverflow();
            // For this organization it leaves out physical attributes, tablespace, logging and
            // cache; parallel, monitoring and row movement remain.
            WriteStorage();
            break;
        case TableOrganization::External:
            WriteExternal();
            break;
        case TableOrganization::Cluster:
            // The rows lie in the segment of the cluster, so the table states no storage of its
            // own.
            Line("CLUSTER %s", QuoteQualifiedName(table.ClusterName, table.ClusterOwner));
            // The order must be that of the cluster's key, as Oracle matches the columns by
            // position.
            Line("(\r\n  %s\r\n)", table.ClusterColumns.GetQuotedNameList());
            break;
        }
        // A clustered table gets neither word.
        if (ServerVersion() >= Oracle9i && table.ClusterName->isEmpty())
            Line(table.RowDependencies ? "ROWDEPENDENCIES" : "NOROWDEPENDENCIES");
    }

    void WriteStorage()
    {
        const TOraTableProperties& table = Properties();
        table.ParallelParameters.WriteClause(*this);
        // Oracle accepts no tablespace storage or logging choice of this form for a temporary
        // table, and the storage of an index-organized one belongs to its key.
        if (!table.Temporary && !IsIndexOrganized()) {
            if (ShowStorageParameters()) {
                table.PhysicalAttributes.WriteClause(*this);
                LineIfSet("TABLESPACE %s", QuoteQualifiedName(table.Tablespace));
            }
            if (IsCreatingObject())
                WriteLogging();
        }
        WriteCache();
        // A temporary table ends here, with at most its parallel and cache clauses.
        if (table.Temporary)
            return;
        Line(table.Monitoring ? "MONITORING" : "NOMONITORING");
        if (table.RowMovement)
            Line("ENABLE ROW MOVEMENT");
    }

    void WriteLogging() { Line(Properties().Logging ? "LOGGING" : "NOLOGGING"); }

    void WriteCache()
    {
        // CACHE is not written for an index-organized table, in a definition or in a change.
        if (!IsIndexOrganized() && IsDue(Properties().Cache))
            Line(Properties().Cache ? "CACHE" : "NOCACHE");
    }

    void WriteCompression()
    {
        // The comparison is strict, so the version Oracle9i itself gets no word. A change back to
        // NotStated writes nothing either.
        if (ServerVersion() > Oracle9i && (IsWritingCreate() || Properties().Compression.IsChanged()))
            LineIfSet("%s", CompressionWord(Properties().Compression));
    }

    void WriteOverflow()
    {
        const TOraTableProperties& table = Properties();
        if (!ShowStorageParameters() || !table.HasOverflow())
            return;
        const QString column = QuoteQualifiedName(table.OverflowIncludingColumn);
        // With the column NOTES this gives INCLUDING NOTES OVERFLOW, and the columns after NOTES
        // go to the overflow segment. Without a column the bare keyword is enough.
        Line(column.isEmpty() ? "OVERFLOW" : "INCLUDING %s OVERFLOW", column);
        table.OverflowAttributes.WriteClause(*this);
        LineIfSet("TABLESPACE %s", QuoteQualifiedName(table.OverflowTablespace));
        // The overflow segment has no degree of its own, and the server takes only one.
        if (table.ParallelParameters.Mode == ParallelMode::Default)
            table.OverflowParallelParameters.WriteClause(*this);
    }

    void WriteExternal()
    {
        const TOraTableProperties& table = Properties();
        Line("ORGANIZATION %s", "EXTERNAL");
        Line("  (");
        {
            const Indent indent(*this, 2);
            LineIfSet("TYPE %s", table.ExternalType);
            // Oracle keeps directories under SYS and names them without a schema, so that owner is
            // not written.
            const QString owner = SameText(*table.DefaultDirectoryOwner, u"SYS") ? "" : *table.DefaultDirectoryOwner;
            Line("DEFAULT DIRECTORY %s", QuoteQualifiedName(table.DefaultDirectory, owner));
            if (!table.AccessParameters->isEmpty())
                WriteAccessParameters();
            WriteLocation();
        }
        Line("  )");
        // Stands after the closing bracket, as it is no part of the ORGANIZATION EXTERNAL brackets
        // in Oracle's grammar.
        LineIfSet("REJECT LIMIT %s", table.RejectLimit);
        table.ParallelParameters.WriteClause(*this);
    }

    // Trimmed, as the server keeps the white space around the text, which would grow with each re-creation.
    void WriteAccessParameters() { Line("ACCESS PARAMETERS(\r\n  %s\r\n)", TrimText(*Properties().AccessParameters)); }
    // Lists all files each time: LOCATION in an ALTER replaces the former list, so changing one
    // file means restating the others.
    void WriteLocation() { Line("LOCATION(\r\n  %s\r\n)", Properties().GetLocationText()); }

    void WriteTableComment()
    {
        WriteScript(*this, CommentStatement("TABLE", StatementName(Item()), Item().GetComment()));
    }

    void WriteSubObjects()
    {
        for (TOraIndex& index : Item().GetIndexes()) {
            // An implicit index comes into being with its constraint, and a statement for it would
            // clash with that one.
            if (!index.IsImplicit())
                WriteScript(*this, index.GetCreateDDL());
        }
        // After the indexes, so that a key can use an index that is already there instead of
        // making another.
        for (TOraTableConstraint& constraint : Item().GetConstraints()) {
            const TOraConstraintProperties& properties = constraint.GetProperties();
            // Scripted marks a constraint that the column list already holds; without this test it
            // would be created twice.
            if (!properties.Scripted && IsWanted(constraint) && !constraint.GetStateFlag() && !properties.GeneratedName)
                WriteScript(*this, constraint.GetCreateDDL());
        }
        for (TOraTableTrigger* trigger : Item().GetTriggers().InCreationOrder())
            WriteScript(*this, trigger->GetCreateDDL());
        for (const TOraTableField& field : Item().GetFields()) {
            // From Oracle12c on the separate script is not needed and this loop writes nothing.
            if (field.AutoIncrement && ServerVersion() < Oracle12c)
                WriteScript(*this, field.GetAutoIncrementScript());
        }
    }

    // ALTER.

    void WriteSegmentChanges()
    {
        const TOraTableProperties& table = Properties();
        // Relies on the order of the enumerators: None, Heap and Index pass, External and Cluster
        // do not. Partitions are moved one by one in WriteRenameAndMove().
        const bool canMove = !table.Partitioned && !table.Temporary && table.Organization <= TableOrganization::Index;
        if (table.Tablespace.IsChanged() && !table.Tablespace->isEmpty() && (canMove || !ShowStorageParameters()))
            Line("ALTER TABLE %s MOVE TABLESPACE %s;\r\n", GetQualifiedName(), QuoteQualifiedName(table.Tablespace));
        if (IsIndexOrganized() && table.PctThreshold.IsChanged())
            Alter([&] { LineIfSet("PCTTHRESHOLD %s", table.PctThreshold); });
        if (ShowStorageParameters()) {
            Alter([&] { table.PhysicalAttributes.WriteClause(*this); });
            // The overflow segment is altered under a head of its own, such as ALTER TABLE
            // HR.ORDERS OVERFLOW, so its attributes cannot join the statement above.
            if (IsIndexOrganized())
                table.OverflowAttributes.WriteClause(*this, ClauseMode::Statements, AlterHead() + " OVERFLOW");
        }
        if (IsIndexOrganized() && table.OverflowIncludingColumn.IsChanged())
            Alter([&] { LineIfSet("INCLUDING %s", QuoteQualifiedName(table.OverflowIncludingColumn)); });
    }

    void WriteExternalChanges()
    {
        const TOraTableProperties& table = Properties();
        const Indent indent(*this);
        if (table.DefaultDirectory.IsChanged())
            Line("DEFAULT DIRECTORY %s", QuoteQualifiedName(table.DefaultDirectory));
        if (table.AccessParameters.IsChanged())
            WriteAccessParameters();
        // The two lists make up one clause, so a new directory for an unchanged file also calls
        // for it.
        if (table.Locations.IsChanged() || table.LocationDirectories.IsChanged())
            WriteLocation();
        // A limit that was cleared writes no line, so the server keeps the former one.
        if (table.RejectLimit.IsChanged())
            LineIfSet("REJECT LIMIT %s", table.RejectLimit);
    }

    void WriteOptionChanges()
    {
        const TOraTableProperties& table = Properties();
        WriteCompression();
        table.ParallelParameters.WriteClause(*this);
        // WriteLogging() does not look at changes itself, unlike WriteCompression() and
        // WriteCache(), so the test stands here.
        if (table.Logging.IsChanged())
            WriteLogging();
        WriteCache();
        if (table.RowMovement.IsChanged())
            Line(table.RowMovement ? "ENABLE ROW MOVEMENT" : "DISABLE ROW MOVEMENT");
    }

    void WritePartitionChanges()
    {
        TOraTableProperties& table = Properties();
        if (!table.Partitioned)
            return;
        // Additions come before the removals below: Oracle refuses to drop the last partition of a
        // table, and a new one may be there to take its place.
        for (TOraPartition& partition : table.GetPartitioning().Partitions) {
            if (partition.IsNew())
                Alter([&] { Line("ADD %s", partition.GetClause(*this)); });
            else
                WriteChangesOf(partition);
        }
        // The version is the last for which nothing is written, so TRUNCATE needs a server above
        // Oracle10g and DROP one above Oracle12c.
        WriteRemoval("TRUNCATE PARTITION", table.TruncatePartitions, Oracle10g);
        WriteRemoval("DROP PARTITION", table.DropPartitions, Oracle12c);
        WriteRemoval("TRUNCATE SUBPARTITION", table.TruncateSubpartitions, Oracle10g);
        WriteRemoval("DROP SUBPARTITION", table.DropSubpartitions, Oracle12c);
    }

    void WriteChangesOf(TOraPartition& partition)
    {
        // The rename goes first, as the statements after it use the new name. A partition with
        // subpartitions has no segment of its own, so it has nothing to move.
        WriteRenameAndMove(partition, !partition.HasSubpartitions);
        // The first line of the clause is the name.
        if (const QString clause = partition.GetClause(*this, true); clause.contains(u'\n'))
            Alter([&] { Line(partition.HasSubpartitions ? "MODIFY DEFAULT ATTRIBUTES FOR %s" : "MODIFY %s", clause); });
        // A new subpartition is added through its partition; an existing one can be renamed or
        // moved, and its other changes are not written.
        for (const TOraSubPartition& subpartition : partition.GetSubPartitions()) {
            if (subpartition.IsNew())
                Alter([&] {
                    Line("MODIFY PARTITION %s\r\nADD %s", partition.GetScriptName(), subpartition.GetClause());
                });
            else
                WriteRenameAndMove(subpartition, true);
        }
    }

    void WriteRenameAndMove(const IOraPartition& partition, bool hasSegment)
    {
        const QString word = partition.GetKindCaption();
        const QString name = partition.GetScriptName();
        // The old name is used here alone: RENAME PARTITION P1 TO P2, then MOVE PARTITION P2.
        if (partition.IsRenamed())
            Alter([&] { Line("RENAME %s %s TO %s", word, QuoteQualifiedName(partition.GetOriginalName()), name); });
        // An empty tablespace names no place to move to, so clearing it writes nothing.
        if (hasSegment && partition.Tablespace.IsChanged() && !partition.Tablespace->isEmpty()) {
            Alter([&] {
                // ONLINE lets others change the rows during the move; it is added for servers
                // above Oracle12c.
                Line("MOVE %s %s\r\n  TABLESPACE %s%s", word, name, QuoteQualifiedName(partition.Tablespace),
                     ServerVersion() > Oracle12c ? " ONLINE" : "");
            });
        }
    }

    void WriteRemoval(const QString& command, const QStringList& names, int afterVersion)
    {
        if (names.isEmpty() || ServerVersion() <= afterVersion)
            return;
        // One name gives TRUNCATE PARTITION P1 but DROP PARTITIONS P1, while two names give the
        // plural for both.
        const bool plural = names.size() > 1 || command.startsWith(u"DROP");
        // Without UPDATE INDEXES the server would mark global indexes unusable when it empties or
        // drops a partition that holds rows.
        Alter([&] { Line("%s%s %s UPDATE INDEXES", command, plural ? "S" : "", QuoteNameList(names)); });
    }

    // Points into the table's own constraints and does not own them. WriteColumnList() fills it,
    // and for an index-organized table the primary key is the last entry.
    std::vector<TOraTableConstraint*> m_inline; ///< those that the column list holds
};

} // namespace

// The generator class is local to this file, so other code gets one through this method and owns
// what it returns.
std::unique_ptr<TOraScriptGeneratorBase> TOraTable::CreateScriptGenerator()
{
    return std::make_unique<TOraTableScript>(*this);
}

} // namespace quillon
