/*
 * Turns a constraint into SQL, either as ALTER statements of its own or as a clause inside the
 * CREATE of its table or view. Both routes share one writer class for the wording: the script
 * class puts an ALTER head before its output, while the inline function writes straight into the
 * parent's generator. A definition has a fixed order, from the kind through deferral, index and
 * state to the exceptions table. CanWriteInline() has to be asked before WriteInlineClause(),
 * which does not check the kind itself.
 */
#include "metadata/constraints/constraint_script.h"

#include "metadata/columns/clauses.h"
#include "metadata/kind.h"
#include "metadata/tables/table.h"
#include "sqltext/tokens/ora_tokenizer.h"

namespace quillon {
namespace {

// Stands in for the word DEFAULT, because PCTTHRESHOLD takes only a number.
const QString DefaultPctThreshold = QStringLiteral("50");

bool IsViewOption(ConstraintKind kind)
{
    return kind == ConstraintKind::CheckOption || kind == ConstraintKind::ReadOnly;
}

/// Writes the parts of a constraint's clause into the generator of the constraint, or into that of its parent.
class TClauseWriter {
public:
    // Keeps references only, so the generator and the constraint must outlive the writer. The cast
    // leaves m_table null when the parent is not a table, and the methods below use that to tell
    // the two cases apart.
    TClauseWriter(TOraScriptGeneratorBase& out, TOraConstraintBase& constraint)
        : m_out(out),
          m_constraint(constraint),
          m_properties(constraint.GetProperties()),
          m_table(dynamic_cast<TOraTable*>(constraint.GetParent()))
    {
    }

    // A generated name counts as no name, so the server is left to make up its own instead of
    // being given a copy of the old one.
    bool IsNamed() const { return !m_constraint.GetName().isEmpty() && !m_properties.GeneratedName; }
    QString NameClause() const { return "CONSTRAINT " + m_constraint.GetScriptName(); }

    bool IsIndexOrganizationKey() const
    {
        // Such a key is the table's storage, so it gets no USING INDEX and no state;
        // WriteIndexOrganization() follows it instead. Temporary tables are excluded and their
        // keys are written like those of ordinary tables.
        return m_table && m_properties.ConstraintType == ConstraintKind::PrimaryKey
               && m_table->GetProperties().Organization == TableOrganization::Index
               && !m_table->GetProperties().Temporary;
    }

    /// All that follows the name.
    void WriteDefinition(bool withRely)
    {
        // The order of these calls is that of Oracle's grammar: USING INDEX has to precede ENABLE
        // or DISABLE, and EXCEPTIONS INTO comes last.
        WriteKind();
        if (withRely)
            WriteRely();
        // A constraint that is not deferrable gets no text here, as that is the server's default.
        if (m_constraint.IncludeDeferrable && m_table && m_properties.Deferrable)
            m_out.Append(" DEFERRABLE INITIALLY %s", m_properties.Deferred ? "DEFERRED" : "IMMEDIATE");
        // Set through the constraint because m_properties is a const reference.
        m_constraint.GetProperties().Scripted = true;
        if (m_table && m_properties.IsKey() && !IsIndexOrganizationKey())
            WriteUsingIndex();
        WriteState();
        WriteExceptions();
    }

    /// How DROP and MODIFY name the constraint.
    void AppendKey()
    {
        // A table has at most one primary key, so this form needs no name and also works where the
        // name was generated.
        if (m_properties.ConstraintType == ConstraintKind::PrimaryKey)
            return m_out.Append(" PRIMARY KEY");
        // A constraint that exists on the server is addressed by its original name, since a
        // pending rename has not reached the server yet. One that is still new has only its script
        // name.
        if (m_properties.ConstraintType != ConstraintKind::Unique) {
            return m_out.Append(" CONSTRAINT %s", m_constraint.IsWithinNew()
                                                      ? m_constraint.GetScriptName()
                                                      : QuoteQualifiedName(m_constraint.GetOriginalName()));
        }
        // A unique key is identified by its column list, so this too works without a name.
        m_out.Append(" UNIQUE (");
        WriteKeyColumns();
        m_out.Line(")");
    }

    void WriteRely()
    {
        // The NOT NULL check of a column gets neither word unless it is deferrable.
        if (m_properties.Deferrable || !m_properties.IsNotNullCheck())
            m_out.Append(m_properties.Rely ? " RELY" : " NORELY");
    }

    void WriteState()
    {
        // For a table, only the key of an index-organized one is left out. For a view, the state
        // is written in a CREATE and at no other time.
        if (m_table ? IsIndexOrganizationKey() : !m_out.IsWritingCreate())
            return;
        // The two words are independent of each other, so a constraint that is enabled but not
        // validated ends in " ENABLE NOVALIDATE".
        if (m_constraint.IncludeEnable)
            m_out.Append(m_properties.Enabled ? " ENABLE" : " DISABLE");
        if (m_constraint.IncludeValidate)
            m_out.Append(m_properties.Validated ? " VALIDATE" : " NOVALIDATE");
    }

    /// Only what differs from the server: a bare DISABLE keeps the constraint open to changes of the rows, where a
    /// repeated VALIDATE would lock them.
    void WriteChangedState()
    {
        // Stands before the return below, so that an altered view constraint still gets its RELY
        // or NORELY, the one part of its state that is written then.
        if (m_properties.Rely.IsChanged() || m_constraint.IncludeRely)
            WriteRely();
        if (m_table ? IsIndexOrganizationKey() : !m_out.IsWritingCreate())
            return;
        // If Enabled goes from true to false and Validated stays as it was, the statement gets "
        // DISABLE" and nothing more.
        if (m_constraint.IncludeEnable && m_properties.Enabled.IsChanged())
            m_out.Append(m_properties.Enabled ? " ENABLE" : " DISABLE");
        if (m_constraint.IncludeValidate && m_properties.Validated.IsChanged())
            m_out.Append(m_properties.Validated ? " VALIDATE" : " NOVALIDATE");
    }

    void WriteExceptions()
    {
        // A table that is still to be created has no rows that could violate the constraint, so
        // the clause is left out for it.
        if (m_constraint.IncludeExceptions && m_table && !m_table->IsNew()) {
            m_out.LineIfSet("EXCEPTIONS INTO %s",
                            QuoteQualifiedName(m_properties.ExceptionsTable, m_properties.ExceptionsTableOwner));
        }
    }

    void WriteIndexOrganization()
    {
        // Needs a table as parent, since m_table is used without a check; IsIndexOrganizationKey()
        // has to be true first.
        const TOraTableProperties& table = m_table->GetProperties();
        // The constraint's own value wins, and the table's fills in when that is empty.
        const auto either = [](const QString& ours, const QString& tables) { return ours.isEmpty() ? tables : ours; };
        // Moves one level out until the method ends, so that the closing parenthesis and the table
        // clauses line up with the CREATE and not with the columns.
        const TOraScriptGeneratorBase::Indent outsideTheList(m_out, -1);
        m_out.Line(")");
        // Without an object type the clause continues the line that closes the column list.
        if (table.ObjectTypeName->isEmpty()) {
            m_out.Append("ORGANIZATION INDEX");
        } else {
            m_out.Line("OBJECT IDENTIFIER IS PRIMARY KEY");
            m_out.Line("ORGANIZATION INDEX");
        }
        if (m_out.ShowStorageParameters()) {
            m_properties.PhysicalAttributes.WriteClause(m_out);
            m_out.LineIfSet("TABLESPACE %s",
                            QuoteQualifiedName(either(m_properties.IndexTablespace, table.Tablespace)));
        }
        // With no threshold on the constraint and DEFAULT on the table, the line reads
        // PCTTHRESHOLD 50.
        const QString threshold = either(m_properties.PctThreshold, table.PctThreshold);
        m_out.LineIfSet("PCTTHRESHOLD %s", threshold == u"DEFAULT" ? DefaultPctThreshold : threshold);
        if (m_properties.IndexCompression)
            m_out.Line("COMPRESS 1");
    }

private:
    void WriteKind()
    {
        const ConstraintKind kind = m_properties.ConstraintType;
        if (kind == ConstraintKind::Check) {
            // A condition that ends in a line comment would otherwise swallow the closing
            // parenthesis.
            m_out.Line("CHECK (%s)", CloseLineComment(TrimText(*m_properties.SearchCondition)));
        } else if (kind == ConstraintKind::ForeignKey) {
            m_out.Line("FOREIGN KEY (");
            WriteKeyColumns();
            m_out.Line(")");
            WriteReferences();
        } else {
            // Whatever is not a check, a foreign key or a primary key is written as UNIQUE, so
            // unknown kinds and view options have to be turned away before this point.
            m_out.Line(kind == ConstraintKind::PrimaryKey ? "PRIMARY KEY (" : "UNIQUE (");
            WriteKeyColumns();
            m_out.Append(")");
        }
    }

    void WriteKeyColumns()
    {
        QStringList names;
        for (const TOraConstraintField& column : m_constraint.GetFields())
            names += KeyColumnName(column);
        WriteList(m_out, names);
    }

    /// A name that is exactly a column's is spelled as that column is; any other was typed.
    QString KeyColumnName(const TOraConstraintField& column) const
    {
        // A column that is already on the server keeps the name it has there; only one of a new
        // object is looked up among the parent's columns.
        if (!column.IsWithinNew())
            return column.GetQualifiedName();
        const auto* field =
            m_constraint.GetParent()->GetSubCollection(CollectionKind::Fields)->FindItem(column.GetName());
        return field ? ColumnStatementName(*field) : column.GetScriptName();
    }

    void WriteReferences()
    {
        m_out.Line("REFERENCES %s", QuoteQualifiedName(m_properties.ReferencedTableName, m_properties.ReferencedOwner));
        QStringList names;
        for (const TOraConstraintReferencedField& column : m_constraint.GetReferencedFields())
            names += column.GetQualifiedName();
        // Without a column list, the server takes the primary key of the referenced table.
        if (!names.isEmpty()) {
            m_out.Append(" (");
            WriteList(m_out, names);
            m_out.Line(")");
        }
        // Oracle has no ON DELETE NO ACTION; leaving the clause out means just that.
        if (m_table && m_properties.DeleteRule != OnDelete::NoAction)
            m_out.Append(" ON DELETE %s", m_properties.DeleteRule == OnDelete::Cascade ? "CASCADE" : "SET NULL");
    }

    void WriteUsingIndex()
    {
        // An index named like the constraint is what the server creates by itself, so it needs no
        // clause.
        if (m_properties.IndexName->isEmpty() || m_properties.IndexName == m_constraint.GetName())
            return;
        // If the index is not found in the constraint's schema, the clause is left out and the
        // server chooses or makes an index.
        TOraIndex* index = m_table->GetIndexes().FindItem(m_properties.IndexName, m_constraint.NameSpace());
        if (!index)
            return;
        QStringList columns;
        for (const TOraIndexField& column : index->GetFields())
            columns += Format("%s %s", column.GetKeyText(), column.Ascending ? "ASC" : "DESC");
        // The server looks for a bare name in the login's schema, not in the table's.
        const QString owner =
            m_table->NameSpace() == m_out.GetDatabase().GetCurrentUserName() ? "" : m_table->NameSpace();
        // The index is created within the constraint's own statement, so no separate CREATE INDEX
        // has to run first. Index and table get the same owner, or none when the table belongs to
        // the current user.
        m_out.Line("USING INDEX\r\n(CREATE %sINDEX %s ON %s\r\n(%s))\r\n",
                   index->GetProperties().IsUnique() ? "UNIQUE " : "", QuoteQualifiedName(index->GetName(), owner),
                   QuoteQualifiedName(m_table->GetName(), owner), columns.join(",\r\n"));
    }

    TOraScriptGeneratorBase& m_out;
    TOraConstraintBase& m_constraint;
    const TOraConstraintProperties& m_properties;
    TOraTable* m_table; ///< null for a view's constraint
};

class TOraConstraintScript : public TOraScript<TOraConstraintBase> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        // The trailing space separates the verb from a name that is appended to the same line.
        if (!WriteStatementHead("ADD "))
            return;
        TClauseWriter clause(*this, Item());
        if (clause.IsNamed())
            Append(clause.NameClause());
        // A second statement can refer only to a key or to a name.
        const bool relyLater = Properties().Rely && (clause.IsNamed() || Properties().IsKey());
        // RELY goes into the definition when it is asked for or when no later statement could name
        // the constraint. An unnamed check with Rely set has it here, while a named one gets it
        // from a second statement, MODIFY CONSTRAINT with the name and RELY.
        clause.WriteDefinition(Item().IncludeRely || (Properties().Rely && !relyLater));
        if (!relyLater)
            return;
        // The ADD has to be complete before the next head, as the constraint must exist when
        // MODIFY refers to it.
        FinishStatement();
        WriteStatementHead("MODIFY");
        clause.AppendKey();
        Append(" RELY");
    }

    void GenerateDrop() override
    {
        if (WriteStatementHead("DROP"))
            TClauseWriter(*this, Item()).AppendKey();
    }

    void GenerateAlter() override
    {
        if (!WriteStatementHead("MODIFY"))
            return;
        TClauseWriter clause(*this, Item());
        // The key must come first, because the changes after it apply to the constraint it names.
        clause.AppendKey();
        clause.WriteChangedState();
        clause.WriteExceptions();
    }

private:
    /// False for the options of a view, which only its CREATE can state, and for a kind that is not known.
    bool WriteStatementHead(const QString& verb)
    {
        const ConstraintKind kind = Properties().ConstraintType;
        // An unknown kind is refused only in a CREATE, where its definition would be needed. DROP
        // and MODIFY can still refer to it by name.
        if (IsViewOption(kind) || (kind == ConstraintKind::Unknown && IsWritingCreate()))
            return false;
        const TOraCollectionItemBase& parent = *Item().GetParent();
        Line("ALTER %s %s", parent.GetKind().Caption, StatementName(parent));
        Line(verb);
        return true;
    }
};

/// Writes the inline clause as if it were a definition.
class TInlineClauseScript : public TOraScript<TOraConstraintBase> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override { WriteInlineClause(*this, Item()); }
    // The text is a fragment of a larger statement, so nothing may end it.
    QString GetTerminator() const override { return {}; }
};

} // namespace

bool CanWriteInline(TOraConstraintBase& constraint)
{
    const ConstraintKind kind = constraint.GetConstraintType();
    // Its columns tell whether the server made it.
    constraint.GetFields();
    // The flag is read after GetFields(), because loading the columns is what settles it.
    if (kind == ConstraintKind::Unknown || IsViewOption(kind) || constraint.GetStateFlag())
        return false;
    // A NOT NULL check whose column is marked as not nullable is already stated with that column.
    // If the column is still nullable, the check needs a clause of its own or it would be lost.
    const TOraFieldBase* column = constraint.GetProperties().FindNotNullColumn();
    return !column || column->Nullable;
}

void WriteInlineClause(TOraScriptGeneratorBase& generator, TOraConstraintBase& constraint)
{
    TClauseWriter clause(generator, constraint);
    if (clause.IsNamed())
        generator.Line(clause.NameClause());
    // No second statement can follow inside a CREATE, so RELY depends on IncludeRely alone here.
    clause.WriteDefinition(constraint.IncludeRely);
    if (clause.IsIndexOrganizationKey())
        clause.WriteIndexOrganization();
}

QString TOraConstraintBase::GetClauseText()
{
    // Empty text means that the constraint has no clause of its own.
    return CanWriteInline(*this) ? TInlineClauseScript(*this).GetCreateScript() : QString();
}

std::unique_ptr<TOraScriptGeneratorBase> TOraConstraintBase::CreateScriptGenerator()
{
    return std::make_unique<TOraConstraintScript>(*this);
}

} // namespace quillon
