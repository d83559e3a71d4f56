/*
 * Writes the CREATE, ALTER and DROP statements of an index type and reads its definition from the
 * server's dictionary views. Supported operators are held as owner, name and binding number only;
 * the argument types that SQL needs are looked up in the operator collection when a script is
 * generated, so the text depends on those operators being found. The script class gets what it
 * writes through the item and its properties object.
 */
#include "metadata/operators/index_type.h"

#include "metadata/core/commented_script.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

// Constructed during static initialization, which registers the collection type; no other code
// here refers to it.
const TKindRegistration Registration = RegisterKind<TOraIndexTypes>();

class TOraIndexTypeScript : public TOraCommentedScript<TOraIndexType> {
public:
    using TOraCommentedScript::TOraCommentedScript;

protected:
    void GenerateCreate() override
    {
        const TOraIndexTypeProperties& type = Properties();
        Line("CREATE INDEXTYPE %s FOR\r\n  %s\r\n  USING %s;", GetScriptQualifiedName(), type.GetOperatorsText(),
             QuoteQualifiedName(type.ImplementationName, type.ImplementationSchema));
        if (!Item().GetComment().isEmpty())
            Line(CommentStatement(Item()));
    }

    void WriteChanges() override
    {
        // The two calls take the difference both ways. With originals a, b and current b, c, the
        // first yields c to add and the second a to drop, while b is written in neither.
        const auto& operators = Properties().Operators;
        WriteOperators("ADD", Properties().GetSignatures(operators, operators.Original()));
        WriteOperators("DROP", Properties().GetSignatures(operators.Original(), operators));
        if (IsCommentChanged())
            Line(CommentStatement(Item()));
    }

    void GenerateDrop() override { Line("DROP INDEXTYPE %s%s;", GetQualifiedName(), Item().Force ? " FORCE" : ""); }

private:
    void WriteOperators(const QString& verb, const QStringList& signatures)
    {
        // The server wants the verb before every binding of the list: "ADD a, ADD b".
        WriteStatement("ALTER INDEXTYPE " + GetQualifiedName(), [&] {
            for (qsizetype i = 0; i < signatures.size(); ++i)
                Line(" " + verb + " " + signatures[i] + (i + 1 < signatures.size() ? "," : ""));
        });
    }
};

} // namespace

QStringList TOraIndexTypeProperties::GetSignatures(const TBindings& bindings, const TBindings& except) const
{
    QStringList signatures;
    for (const TOraSupportedBinding& supported : bindings) {
        if (except.contains(supported))
            continue;
        // Either lookup can fail, for the operator or for its binding, and the entry is then
        // skipped. Bindings are named by their number, so number 2 is sought as "2".
        TOraOperator* found = GetDatabase().Get<TOraOperators>().FindItem(supported.Operator, supported.Owner);
        if (auto* binding = found ? found->GetBindings().FindItem(QString::number(supported.Binding)) : nullptr)
            signatures += binding->GetSignature();
    }
    return signatures;
}

TPropertySets TOraIndexTypeProperties::GetPropertySetSQL() const
{
    return Sets(FormatSQL("WHERE OWNER = '%s' AND INDEXTYPE_NAME = '%s'", ItemOwner(), ItemName()));
}

TPropertySets TOraIndexTypeProperties::Sets(const QString& where) const
{
    TPropertySets sets{{DictionarySQL("SELECT * FROM %s_INDEXTYPES %s", where)},
                       {DictionarySQL("SELECT * FROM %s_INDEXTYPE_OPERATORS %s "
                                      "ORDER BY OWNER, INDEXTYPE_NAME, OPERATOR_SCHEMA, OPERATOR_NAME, BINDING#",
                                      where),
                        &TOraIndexTypeProperties::ReadOperator, Rows::Optional}};
    if (ServerVersion() >= Oracle10gR2)
        sets.push_back(
            {"SELECT * FROM all_indextype_comments " + where, &TOraIndexTypeProperties::ReadComment, Rows::Optional});
    for (TPropertySet& set : sets)
        set.Name = "INDEXTYPE_NAME";
    return sets;
}

void TOraIndexTypeProperties::ReadOperator(const TOraRow& row)
{
    // The property is assigned a new list rather than changed in place; the query's ORDER BY
    // decides the order of the entries.
    Operators = *Operators + TBindings{{row["OPERATOR_SCHEMA"], row["OPERATOR_NAME"], int(row.Integer("BINDING#"))}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraIndexType::CreateScriptGenerator()
{
    return std::make_unique<TOraIndexTypeScript>(*this);
}

} // namespace quillon
