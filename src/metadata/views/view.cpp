#include "metadata/views/view.h"

#include "metadata/columns/clauses.h"
#include "metadata/constraints/constraint_script.h"
#include "metadata/kind.h"
#include "sqltext/tokens/ora_tokenizer.h"

#include <QRegularExpression>

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraViews>();

const QString ReadOnlyClause = QStringLiteral("WITH READ ONLY");
const QString CheckOptionClause = QStringLiteral("WITH CHECK OPTION");

/// Replaces a pattern everywhere but in literals and quoted names.
QString ReplaceInCode(const QString& query, const QRegularExpression& pattern, const QString& replacement)
{
    QString result;
    qsizetype done = 0;
    TOraTokenizer tokens(true);
    for (tokens.SetText(query); !tokens.IsEndOfText(); tokens.NextToken()) {
        const TToken& token = tokens.Token();
        if (!token.Text.contains(u'\n'))
            continue;
        result += query.mid(done, token.Position - 1 - done).replace(pattern, replacement) + token.Text.toString();
        done = token.Position - 1 + token.Text.size();
    }
    return result + query.mid(done).replace(pattern, replacement);
}

// CREATE indents the query, and loading takes that indent away again.

QString Indented(const QString& query)
{
    static const QRegularExpression lineStart(R"(\n(?![\r\n]))");
    return ReplaceInCode(query, lineStart, "\n  ");
}

QString Unindented(const QString& query)
{
    static const QRegularExpression indent(R"(\n  )");
    return ReplaceInCode(query, indent, "\n");
}

/// The query without a closing ";" and without a WITH option at its end, which goes when it is in upper case or one
/// of `anyCase`.
QString StripQueryOptions(const QString& query, const QStringList& anyCase)
{
    QStringList words;
    QList<qsizetype> starts;
    TOraTokenizer tokens(true);
    for (tokens.SetText(query); !tokens.IsEndOfText(); tokens.NextToken()) {
        words += tokens.Token().Text.toString();
        starts += tokens.Token().Position - 1;
    }
    qsizetype end = words.size() - (words.endsWith(";") ? 1 : 0);
    const qsizetype clauseStart = end - (SameText(words.value(end - 2), u"CONSTRAINT") ? 5 : 3);
    if (clauseStart > 0) {
        const QString clause = words.mid(clauseStart, 3).join(u' ');
        if (clause == ReadOnlyClause || clause == CheckOptionClause || anyCase.contains(clause.toUpper()))
            end = clauseStart;
    }
    return TrimText(QStringView(query).left(starts.value(end, query.size())));
}

class TOraViewFieldScript : public TOraScript<TOraViewField> {
public:
    using TOraScript::TOraScript;

protected:
    // A column comes and goes with the query.
    void GenerateDrop() override {}

    void GenerateOtherChange() override
    {
        if (CurrentChange().Kind == Change::Comment)
            Line(ColumnCommentStatement(Item()));
    }
};

class TOraViewScript : public TOraScript<TOraView> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override { WriteView(Properties().OrReplace, GetScriptQualifiedName()); }
    void GenerateRename() override { WriteRenameStatement(); }

    void GenerateAlter() override
    {
        TOraCollectionBase& fields = *Item().GetSubCollection(CollectionKind::Fields);
        const auto isNewName = [](const TOraCollectionItemBase& field) { return field.IsNew() || field.IsRenamed(); };
        if (Item().GetChanges().HasType(Change::Alter) || std::any_of(fields.begin(), fields.end(), isNewName))
            return WriteView(true, StatementName(Item()));
        for (const TOraCollectionBase* items : Item().GetSubCollections())
            WriteScript(*this, items->GetChangeScript());
    }

    void GenerateDrop() override
    {
        TOraScript::GenerateDrop();
        if (Item().DropParameters.CascadeConstraints)
            Line("  CASCADE CONSTRAINTS");
    }

    void GenerateOtherChange() override
    {
        if (IsLoneCommentChange(*this, Item()))
            WriteViewComment();
    }

private:
    void WriteView(bool replace, const QString& name)
    {
        const TOraViewProperties& view = Properties();
        Line("%s%s VIEW %s", CreateWord(replace), view.Force || DDLOptions().ForceViews ? " FORCE" : "", name);
        if (view.ViewType == ViewKind::Simple)
            WriteColumnList();
        const QString option = view.ReadOnly ? ReadOnlyClause : view.WithCheckOption ? CheckOptionClause : QString();
        const QString query = Indented(StripQueryOptions(view.QueryText, {option}));
        Line("AS");
        Line("  %s", option.isEmpty() ? CloseLineComment(query) : query);
        LineIfSet("%s", option);
        if (option == CheckOptionClause)
            AppendIfSet(" CONSTRAINT %s", QuoteQualifiedName(view.CheckOptionConstraintName));
        Append(";");
        if (!Item().GetComment().isEmpty())
            WriteViewComment();
        WriteColumnComments(*this, Item().GetFields());
        if (DDLOptions().TableWithoutSubobjects)
            return;
        // Replacing a view drops its triggers, so they are written then too.
        for (TOraViewTrigger* trigger : Item().GetTriggers().InCreationOrder())
            WriteScript(*this, trigger->GetCreateDDL());
    }

    void WriteColumnList()
    {
        QStringList columns;
        for (const TOraViewField& field : Item().GetFields())
            columns += ColumnStatementName(field);
        if (columns.isEmpty())
            return;
        Line("(");
        WriteList(*this, columns);
        if (DDLOptions().IncludeViewConstraints && DDLOptions().IncludeForeignKeys) {
            const Indent indent(*this);
            for (TOraViewConstraint& constraint : Item().GetConstraints()) {
                if (!CanWriteInline(constraint))
                    continue;
                Append(",");
                WriteInlineClause(*this, constraint);
            }
        }
        Line(")");
    }

    void WriteViewComment()
    {
        WriteScript(*this, CommentStatement("TABLE", StatementName(Item()), Item().GetComment()));
    }
};

} // namespace

void TOraViewField::ReadRow(const TOraRow& row)
{
    TOraFieldBase::ReadRow(row);
    Nullable = true;
}

std::unique_ptr<TOraScriptGeneratorBase> TOraViewField::CreateScriptGenerator()
{
    return std::make_unique<TOraViewFieldScript>(*this);
}

TOraListQuery TOraViewFields::BuildBulkLoadSQL() const
{
    return BuildFieldsSQL(
        DictionarySQL("AND (COL.OWNER, COL.TABLE_NAME) IN (SELECT OWNER, VIEW_NAME FROM SYS.%s_VIEWS) %s",
                      SchemaFilter("AND COL.OWNER IN (%s) ")));
}

TPropertySets TOraViewProperties::BuildSets(const QString& viewCondition, const QString& tableCondition) const
{
    return {{.SQL = DictionarySQL("SELECT TEXT, OWNER, VIEW_NAME FROM SYS.%s_VIEWS %s", viewCondition),
             .Read = &TOraViewProperties::ReadViewText,
             .Name = "VIEW_NAME"},
            {.SQL = DictionarySQL("SELECT COMMENTS, OWNER, TABLE_NAME FROM SYS.%s_TAB_COMMENTS "
                                  "WHERE TABLE_TYPE = 'VIEW' %s",
                                  tableCondition),
             .Read = &TOraViewProperties::ReadViewComment,
             .Need = Rows::Optional,
             .Name = "TABLE_NAME"},
            {.SQL = DictionarySQL("SELECT OWNER, TABLE_NAME, CONSTRAINT_NAME, CONSTRAINT_TYPE, GENERATED "
                                  "FROM SYS.%s_CONSTRAINTS WHERE (CONSTRAINT_TYPE = 'V' or CONSTRAINT_TYPE = 'O') %s",
                                  tableCondition),
             .Read = &TOraViewProperties::ReadViewConstraint,
             .Need = Rows::Optional,
             .Name = "TABLE_NAME"}};
}

TPropertySets TOraViewProperties::GetPropertySetSQL() const
{
    return BuildSets(FormatSQL("WHERE (OWNER = '%s') AND (VIEW_NAME = '%s')", ItemOwner(), ItemName()),
                     FormatSQL("AND (OWNER = '%s') AND (TABLE_NAME = '%s')", ItemOwner(), ItemName()));
}

TPropertySets TOraViewProperties::GetBulkPropertySetSQL() const
{
    return BuildSets(SchemaFilter("WHERE OWNER IN (%s)"), SchemaFilter("AND OWNER IN (%s)"));
}

void TOraViewProperties::ReadViewText(const TOraRow& row)
{
    QueryText = StripQueryOptions(Unindented(row["TEXT"]), {ReadOnlyClause, CheckOptionClause});
}

void TOraViewProperties::ReadViewComment(const TOraRow& row)
{
    GetItem().SetComment(row["COMMENTS"]);
}

void TOraViewProperties::ReadViewConstraint(const TOraRow& row)
{
    const bool isCheckOption = row["CONSTRAINT_TYPE"] == u"V";
    (isCheckOption ? WithCheckOption : ReadOnly) = true;
    if (isCheckOption && row["GENERATED"] == u"USER NAME")
        CheckOptionConstraintName = row["CONSTRAINT_NAME"];
}

TOraCollectionBase* TOraView::GetSubCollection(CollectionKind kind)
{
    return TOraConstraintsBase::HoldsKind(kind) ? &m_constraints.Get() : TOraItem::GetSubCollection(kind);
}

void TOraView::SetName(const QString& name)
{
    if (IsNew()) {
        for (TOraViewTrigger& trigger : GetTriggers())
            trigger.GetProperties().TableName = name;
    }
    TOraItem::SetName(name);
}

void TOraView::SetNameSpace(const QString& nameSpace)
{
    // All is read first, as the server would not know it under the new schema.
    GetProperties();
    GetFields();
    for (TOraViewTrigger& trigger : GetTriggers())
        trigger.SetNameSpace(nameSpace);
    for (TOraViewConstraint& constraint : GetConstraints())
        constraint.SetNameSpace(nameSpace);
    TOraItem::SetNameSpace(nameSpace);
}

std::unique_ptr<TOraScriptGeneratorBase> TOraView::CreateScriptGenerator()
{
    return std::make_unique<TOraViewScript>(*this);
}

void TOraViews::LoadItems()
{
    TOraCollection::LoadItems();
    TOraConstraintsBase::LoadAllColumns(*this);
}

} // namespace quillon
