/*
 * Loads operators with their bindings, argument types and comments from the dictionary views, and
 * turns them back into CREATE and ALTER statements. The small query builders at the top take a
 * ready-made condition beginning with AND, so the same SELECT serves one operator or whole
 * schemas. A binding comes from one query and its argument types from another, and the clause
 * methods combine the two; ancillary bindings also reach over to their primary operator through
 * the operator collection.
 */
#include "metadata/operators/operator.h"

#include "metadata/core/commented_script.h"
#include "metadata/core/ora_meta.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraOperators>();

// The text ends in a space, as the queries put more text straight behind it. With the alias "b."
// the result begins "AND b.OWNER = "; without one, the bare column names are used.
QString OfOperator(const TOraCollectionItemBase& item, const QString& alias = {})
{
    return FormatSQL("AND %0:sOWNER = '%1:s' AND %0:sOPERATOR_NAME = '%2:s' ", alias, item.NameSpace(),
                     item.GetOriginalName());
}

TPropertySets ArgumentSets(const QString& conditions)
{
    // Sorting by position matters: ProcessRow appends the types as the rows come, and their order
    // is part of the binding's signature.
    return {{.SQL = Format("SELECT owner, operator_name, binding#, argument_type FROM all_oparguments WHERE 1 = 1 %s"
                           "ORDER BY owner, operator_name, binding#, position",
                           conditions),
             .Need = Rows::Optional,
             .Name = "BINDING#",
             .ParentName = "OPERATOR_NAME"}};
}

TOraListQuery BindingsQuery(const QString& conditions)
{
    // The outer join keeps bindings that have no row in all_opancillary; their primop columns come
    // back null, which IteratorFetch reads as not ancillary.
    return {.SQL = Format("SELECT DISTINCT b.owner, b.operator_name, b.BINDING# Name, b.function_name, "
                          "b.return_schema, b.return_type, b.implementation_type_schema, b.implementation_type, "
                          "o.primop_name, o.primop_owner FROM all_opbindings b, all_opancillary o "
                          "WHERE (o.owner(+) = b.owner) AND (o.operator_name (+) = b.operator_name) "
                          "AND (o.BINDING# (+) = b.BINDING#) %sORDER BY b.owner, b.operator_name, NAME",
                          conditions),
            .Name = "NAME",
            .ParentName = "OPERATOR_NAME"};
}

TPropertySets CommentSets(int serverVersion, const QString& conditions)
{
    // The empty set makes a bulk load count on a server without the view.
    const QString sql = "SELECT OWNER, OPERATOR_NAME, COMMENTS FROM all_operator_comments WHERE 1 = 1 " + conditions;
    return {{.SQL = serverVersion >= Oracle10gR2 ? sql : QString(), .Need = Rows::Optional, .Name = "OPERATOR_NAME"}};
}

class TOraOperatorScript : public TOraCommentedScript<TOraOperator> {
public:
    using TOraCommentedScript::TOraCommentedScript;

protected:
    void GenerateCreate() override
    {
        Line("%s OPERATOR %s\r\n  BINDING\r\n  %s;", CreateWord(Item().ReplaceExisting), GetScriptQualifiedName(),
             Item().GetBindings().GetBindingClausesText());
        if (!Item().GetComment().isEmpty())
            Line(CommentStatement(Item()));
    }

    void WriteChanges() override
    {
        if (IsCommentChanged())
            Line(CommentStatement(Item()));
        // The server refuses to drop an operator's only binding, and to add a second one of the same types.
        TOraOperatorBindings& bindings = Item().GetBindings();
        // If three bindings exist and one goes, the drop comes first, which lets its argument
        // types be used again. If all three go, the counts match and the additions come first, so
        // that a new binding is in place when the last old one is dropped. New bindings are not
        // counted, as the server does not have them yet.
        const QStringList drops = DueDrops(bindings);
        const auto existing = std::count_if(bindings.begin(), bindings.end(), [](auto& one) { return !one.IsNew(); });
        GetLines() += drops.size() == existing ? DueAdditions(bindings) + drops : drops + DueAdditions(bindings);
    }
};

} // namespace

QString CommentStatement(TOraCollectionItemBase& item)
{
    return FormatSQL("COMMENT ON %s %s IS '%s';", item.GetKindCaption(), item.GetScriptQualifiedName(),
                     item.GetComment());
}

TPropertySets TOraOperatorBindingProperties::GetPropertySetSQL() const
{
    return ArgumentSets(OfOperator(*GetItem().GetParent()) + FormatSQL("AND (BINDING# = '%s') ", ItemName()));
}

TPropertySets TOraOperatorBindingProperties::GetBulkPropertySetSQL() const
{
    return ArgumentSets(OfOperator(*GetItem().GetParent()));
}

TPropertySets TOraOperatorBindingProperties::GetSubItemBulkSQL() const
{
    return ArgumentSets(SchemaFilter("AND OWNER IN (%s) "));
}

void TOraOperatorBindingProperties::ProcessRow(const TOraRow& row)
{
    ArgumentTypes = *ArgumentTypes + QStringList{row["ARGUMENT_TYPE"]};
}

QString TOraOperatorBinding::GetSignature()
{
    return Format("%s (%s)", GetParent()->GetQualifiedName(), GetArgumentTypesText());
}

QString TOraOperatorBinding::GetBindingClause()
{
    // A return type without a schema, such as NUMBER, is written bare; one with a schema is quoted
    // and qualified.
    QString clause = Format("(%s) RETURN %s", GetArgumentTypesText(),
                            ReturnSchema->isEmpty() ? *ReturnType : QuoteQualifiedName(ReturnType, ReturnSchema));
    AppendWideWithSeparator(clause, GetImplementationText(), "\r\n  ");
    return clause + "\r\n  USING " + *FunctionName;
}

QString TOraOperatorBinding::GetImplementationText()
{
    if (ImplementationKind == BindingImplementation::IndexContext)
        return Format("WITH INDEX CONTEXT, SCAN CONTEXT %s ",
                      QuoteQualifiedName(ImplementationType, ImplementationTypeSchema));
    // The primary operator may not be found; the text is then empty, just as for a plain function
    // binding.
    TOraOperator* primary = ImplementationKind == BindingImplementation::Ancillary ? GetPrimaryOperator() : nullptr;
    return primary ? "ANCILLARY TO\r\n    " + primary->GetBindings().GetSignaturesText() : QString();
}

TOraOperator* TOraOperatorBinding::GetPrimaryOperator() const
{
    return GetDatabase().Get<TOraOperators>().FindByQualifiedName(PrimaryOperator);
}

QString TOraOperatorBinding::GetDropClause()
{
    // Uses the original argument types, because those are what the server still knows the binding
    // by.
    return Format("BINDING (%s)%s", GetProperties().ArgumentTypes.Original().join(", "), Force ? "FORCE" : "");
}

QString TOraOperatorBindings::GetBindingClausesText() const
{
    QString text;
    // A binding marked for dropping contributes an empty text, so that it stays out of the create
    // statement.
    for (TOraOperatorBinding& binding : *this)
        AppendWideWithSeparator(text, binding.ToDrop ? QString() : binding.GetBindingClause(), ",\r\n  ");
    return text;
}

QString TOraOperatorBindings::GetSignaturesText() const
{
    QString text;
    for (TOraOperatorBinding& binding : *this)
        AppendWideWithSeparator(text, binding.GetSignature(), ", \r\n    ");
    return text;
}

TOraListQuery TOraOperatorBindings::BuildLoadSQL() const
{
    return BindingsQuery(OfOperator(*GetParent(), "b."));
}

TOraListQuery TOraOperatorBindings::BuildBulkLoadSQL() const
{
    return BindingsQuery(SchemaFilter("AND B.OWNER in (%s) "));
}

void TOraOperatorBindings::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    // Has to run before the kind is worked out below, as ImplementationType is not filled in by
    // this method itself.
    TOraCollection::IteratorFetch(item, row);
    auto& binding = static_cast<TOraOperatorBinding&>(item);
    binding.FunctionName = TOraMeta::NormalizeRoutineName(row["FUNCTION_NAME"]);
    binding.PrimaryOperator =
        MakeQualifiedName(row["PRIMOP_NAME"], row.IsNull("PRIMOP_OWNER") ? ParentOwner() : row["PRIMOP_OWNER"]);
    // The primary operator is tested first, so a binding with both a primary operator and an
    // implementation type counts as Ancillary.
    binding.ImplementationKind = !binding.PrimaryOperator->isEmpty()      ? BindingImplementation::Ancillary
                                 : !binding.ImplementationType->isEmpty() ? BindingImplementation::IndexContext
                                                                          : BindingImplementation::Function;
}

TPropertySets TOraOperatorProperties::GetPropertySetSQL() const
{
    return CommentSets(ServerVersion(), OfOperator(GetItem()));
}

TPropertySets TOraOperatorProperties::GetBulkPropertySetSQL() const
{
    return CommentSets(ServerVersion(), {});
}

std::unique_ptr<TOraScriptGeneratorBase> TOraOperator::CreateScriptGenerator()
{
    return std::make_unique<TOraOperatorScript>(*this);
}

} // namespace quillon
