/*
 * Models an operator as an item that owns a collection of bindings, each binding again being an
 * item with properties of its own. The collection fetches the bindings, the binding's properties
 * fetch the argument types, and the operator's properties fetch only the comment. Text is built
 * from the inside out: the binding writes its clause, the collection joins the clauses, and the
 * operator's script generator wraps them in a statement.
 */
#pragma once

#include "metadata/core/common_collections.h"
#include "metadata/core/replaceable_part.h"
#include "metadata/core/versions.h"

namespace quillon {

class TOraOperator;

enum class BindingImplementation { Function = 0, Ancillary = 1, IndexContext = 2 };

class TOraOperatorBindingProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    // Held in the order of the arguments, one entry per dictionary row; together with the
    // operator's name it forms the signature.
    Property<QStringList> ArgumentTypes{this};

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    TPropertySets GetSubItemBulkSQL() const override;
    void ProcessRow(const TOraRow& row) override;
};

/// A binding, named by its number.
class TOraOperatorBinding : public TOraItem<TOraOperatorBindingProperties, TOraReplaceablePart> {
public:
    using TOraItem::TOraItem;

    Property<QString> ReturnSchema{this, "RETURN_SCHEMA"};
    Property<QString> ReturnType{this, "RETURN_TYPE"};
    // Names no column: it is derived in IteratorFetch from the primary operator and the
    // implementation type.
    Property<BindingImplementation> ImplementationKind{this};
    Property<QString> ImplementationTypeSchema{this, "IMPLEMENTATION_TYPE_SCHEMA"};
    Property<QString> ImplementationType{this, "IMPLEMENTATION_TYPE"};
    Property<QString> PrimaryOperator{this}; ///< OWNER.NAME
    Property<QString> FunctionName{this};    ///< as SQL writes it
    Property<bool> Force{this, {.Recorded = false}};

    QString GetArgumentTypesText() { return GetProperties().ArgumentTypes->join(", "); }
    /// The operator's name and the argument types.
    QString GetSignature();
    QString GetBindingClause();
    QString GetImplementationText();
    // Callers must expect null; GetImplementationText tests for it.
    TOraOperator* GetPrimaryOperator() const;

protected:
    // The same clause as in a create statement, but with its own BINDING word, since there that
    // word stands once before the whole list.
    QString GetAddClause() override { return "BINDING " + GetBindingClause(); }
    QString GetDropClause() override;
};

class TOraOperatorBindings : public TOraCollection<TOraOperatorBinding> {
public:
    using TOraCollection::TOraCollection;

    QString GetBindingClausesText() const;
    QString GetSignaturesText() const;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;

protected:
    // Adds what the columns do not give directly: the normalized function name, the qualified
    // primary operator and the implementation kind.
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
};

/// Reads the comment, where the server has one.
class TOraOperatorProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    void ProcessRow(const TOraRow& row) override { GetItem().SetComment(row["COMMENTS"]); }
};

/// The facts that operators and index types share.
constexpr TOraItemKind ExtensionKind(const char* caption, CollectionKind collection)
{
    // Can be evaluated at compile time, so that both classes can keep their Kind as a static
    // constant; only caption and collection differ between the two.
    return {.Caption = caption,
            .Collection = collection,
            .Privileges = {Privilege::Execute},
            .SupportsDependencies = true,
            .HasValidityStatus = true,
            .CanCompile = true,
            .HasComment = true,
            .AltersSubItems = true};
}

/// COMMENT ON, for an operator or an index type.
QString CommentStatement(TOraCollectionItemBase& item);

class TOraOperator : public TOraItem<TOraOperatorProperties> {
public:
    static constexpr TOraItemKind Kind = ExtensionKind("OPERATOR", CollectionKind::Operators);
    using TOraItem::TOraItem;

    Property<bool> ReplaceExisting{this, {.Recorded = false}};

    TOraOperatorBindings& GetBindings() { return m_bindings.Loaded(); }
    QString GetCompileScript() const { return Format("ALTER OPERATOR %s\r\n  COMPILE;\r\n", GetQualifiedName()); }
    /// Before 10g the server keeps no dependencies of operators.
    bool SupportsDependencies() const override { return ServerVersion() >= Oracle10g; }
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    SubItems<TOraOperatorBindings> m_bindings{this};
};

class TOraOperators : public TOraObjectsOfType<TOraOperator> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

} // namespace quillon
