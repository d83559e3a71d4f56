/*
 * Describes an index type as a collection item whose properties mix plain dictionary columns with
 * a list of supported operator bindings. The item supplies the kind, the compile script and the
 * script generator, and the properties object supplies the queries for one item or for whole
 * schemas, both built by the same private method.
 */
#pragma once

#include "metadata/operators/operator.h"

namespace quillon {

/// One binding of an operator that an index type supports.
struct TOraSupportedBinding {
    QString Owner{};
    QString Operator{};
    int Binding = 1;
    // Member-by-member equality is what lets GetSignatures tell added bindings from removed ones;
    // a differing number alone makes two bindings distinct.
    bool operator==(const TOraSupportedBinding&) const = default;
};

class TOraIndexTypeProperties : public TOraCollectionItemPropertiesBase {
public:
    using TBindings = QList<TOraSupportedBinding>;
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> ImplementationSchema{this, Reported("IMPLEMENTATION_SCHEMA")};
    Property<QString> ImplementationName{this, Reported("IMPLEMENTATION_NAME")};
    Property<QString> InterfaceVersion{this, Reported("INTERFACE_VERSION")};
    Property<QString> ImplementationVersion{this, Reported("IMPLEMENTATION_VERSION")};
    Property<QString> Partitioning{this, Reported("PARTITIONING")};
    // Names no column, unlike the properties above, because it is gathered from many rows by
    // ReadOperator.
    Property<TBindings> Operators{this};

    /// The signatures of some bindings; those that no longer exist are left out.
    QStringList GetSignatures(const TBindings& bindings, const TBindings& except = {}) const;
    // The separator puts a comma, a line break and two spaces between signatures, to line up with
    // the FOR list of the create statement.
    QString GetOperatorsText() const { return GetSignatures(Operators).join(",\r\n  "); }

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override { return Sets(SchemaFilter("WHERE OWNER IN (%s)")); }

private:
    TPropertySets Sets(const QString& where) const;
    void ReadOperator(const TOraRow& row);
    void ReadComment(const TOraRow& row) { GetItem().SetComment(row["COMMENTS"]); }
};

class TOraIndexType : public TOraItem<TOraIndexTypeProperties> {
public:
    static constexpr TOraItemKind Kind = ExtensionKind("INDEXTYPE", CollectionKind::IndexTypes);
    using TOraItem::TOraItem;

    Property<bool> Force{this, {.Recorded = false}}; ///< for its drop

    QString GetCompileScript() const { return Format("ALTER INDEXTYPE %s\r\nCOMPILE;\r\n", GetQualifiedName()); }
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraIndexTypes : public TOraObjectsOfType<TOraIndexType> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

} // namespace quillon
