#pragma once

#include "metadata/constraints/constraint.h"
#include "metadata/triggers/trigger.h"

namespace quillon {

class TOraViewField : public TOraFieldBase {
public:
    using TOraFieldBase::TOraFieldBase;

    void ReadRow(const TOraRow& row) override;
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraViewFields : public TOraCollection<TOraViewField, TOraFieldsBase> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildBulkLoadSQL() const override;
};

enum class ViewKind : quint8 { Simple = 0, Object = 1, Xml = 2 };

struct TOraDropViewParameters : TOraDropItemParametersBase {
    bool CascadeConstraints = false;
};

/// The details of a view.
class TOraViewProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> QueryText{this}; ///< loaded without its WITH option and the indent of the CREATE
    Property<bool> OrReplace{this};
    Property<ViewKind> ViewType{this}; ///< never read from the dictionary
    Property<bool> Force{this};
    Property<bool> ReadOnly{this};
    Property<bool> WithCheckOption{this};
    Property<QString> CheckOptionConstraintName{this}; ///< empty when the server named it

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;

private:
    TPropertySets BuildSets(const QString& viewCondition, const QString& tableCondition) const;
    void ReadViewText(const TOraRow& row);
    void ReadViewComment(const TOraRow& row);
    void ReadViewConstraint(const TOraRow& row);
};

class TOraView : public TOraItem<TOraViewProperties> {
public:
    static constexpr TOraItemKind Kind{.Caption = "VIEW",
                                       .Collection = CollectionKind::Views,
                                       .Privileges = {Privilege::Delete, Privilege::Debug, Privilege::Flashback,
                                                      Privilege::Insert, Privilege::References, Privilege::Select,
                                                      Privilege::Under, Privilege::Update},
                                       .SupportsDependencies = true,
                                       .HasValidityStatus = true,
                                       .CanCompile = true,
                                       .IsSourceBased = true,
                                       .HasComment = true,
                                       .AltersSubItems = true};
    using TOraItem::TOraItem;

    TOraDropViewParameters DropParameters;

    // Each is loaded in full on first use; GetSubCollection() gives one as it is.
    TOraViewFields& GetFields() { return m_fields.Loaded(); }
    TOraViewTriggers& GetTriggers() { return m_triggers.Loaded(); }
    TOraViewConstraints& GetConstraints() { return m_constraints.Loaded(); }
    TOraCollectionBase* GetSubCollection(CollectionKind kind) override;

    /// The triggers of a view that is still to be created follow its name.
    void SetName(const QString& name) override;
    /// Takes its triggers and constraints along.
    void SetNameSpace(const QString& nameSpace) override;
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    SubItems<TOraViewFields> m_fields{this};
    SubItems<TOraViewTriggers> m_triggers{this};
    SubItems<TOraViewConstraints> m_constraints{this};
};

class TOraViews : public TOraCollection<TOraView> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override { return BuildNamesListSQL({"VIEW"}); }

protected:
    void LoadItems() override;
};

} // namespace quillon
