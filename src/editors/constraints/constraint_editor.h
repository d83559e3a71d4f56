#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/panels/dual_list.h"
#include "editors/framework/object_editor.h"
#include "editors/storage/physical_attributes_frame.h"
#include "metadata/constraints/constraint.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon {

/// A key, foreign key or check of a table or view. A new one is added to its table with ALTER TABLE; of an existing one
/// only the state (enabled, validated, rely) can change. GUI thread.
class TfmConstraintView : public TObjectEditor<TOraConstraintBase> {
public:
    explicit TfmConstraintView(ConstraintKind kind);

    CollectionKind GetObjectKind() const override;
    ConstraintKind GetConstraintType() const { return m_type; }
    /// The table or view of the constraint, as the box names it.
    QString GetTableName() const;
    bool IsTableConstraint() const { return m_onTable; }

    CONTROL(TImageComboBox, cbTable);
    CONTROL(QCheckBox, chSystemNamed, "S&ystem named");
    CONTROL(TTabSheet, tsStorage, "&Storage");
    CONTROL(TPhysicalAttrFrame, frmStorage);
    CONTROL(TTabSheet, tsOptions, "O&ptions");
    CONTROL(TRadioGroup, rgStatus, " Stat&us ", QStringList{"Disabled", "Enabled"});
    CONTROL(TRadioGroup, rgValidation, " &Validation ", QStringList{"No validate", "Validate"});
    CONTROL(QCheckBox, chDeferrable, "&Deferrable");
    CONTROL(TRadioGroup, rgDeferrable, " Deferred ", QStringList{"Initially immediate", "Initially deferred"});
    CONTROL(TRadioGroup, rgRely, " &Rely ", QStringList{"No rely", "Rely"});
    CONTROL(QGroupBox, gbExceptions, " Exceptions processing ");
    CONTROL(TImageComboBox, cbExcSchema);
    CONTROL(TImageComboBox, cbExcTable);

protected:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraConstraintBase& constraint) override;
    void StoreItem(TOraConstraintBase& constraint) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    QString ProposeName() const override;
    TOraCollectionBase& GetTargetCollection() const override;
    bool HasSchemaSelector() const override { return true; }
    bool CanRename() const override { return false; }
    void AfterObjectApplied(TOraCollectionItemBase& item) override;

    /// The chosen table or view; null when there is none.
    TOraCollectionItemBase* FindParent() const;
    /// The columns of the chosen table or view, for a dual list.
    void FillColumns(TExtraDualList& list, TOraCollectionItemBase* parent) const;
    virtual void TableChanged() {}
    virtual bool IsNotNullCheck() const { return false; }
    void UpdateStateControls();

    /// The suffix of proposed names, such as "_PK".
    virtual QString NameSuffix() const = 0;

private:
    void FillTables();
    void FillExceptionTables();

    ConstraintKind m_type;
    bool m_onTable = true;
    QString m_tableName;
};

/// A key or a foreign key: the columns of its table that it covers, which are chosen for a new one alone.
class TfmKeyFieldsView : public TfmConstraintView {
public:
    explicit TfmKeyFieldsView(ConstraintKind kind);

    CONTROL(QGroupBox, gbKeyFields, " Key fields ");
    CONTROL(TExtraDualList, dlKeyFields);

protected:
    void LoadItem(TOraConstraintBase& constraint) override;
    void StoreItem(TOraConstraintBase& constraint) override;
    void TableChanged() override;
};

/// A primary key, or with "Create as unique key" a unique key.
class TfmPKView : public TfmKeyFieldsView {
public:
    TfmPKView();

    CONTROL(QCheckBox, chUnique, "Create as &unique key");

protected:
    void LoadItem(TOraConstraintBase& constraint) override;
    void StoreItem(TOraConstraintBase& constraint) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    QString NameSuffix() const override { return "_PK"; }
};

class TfmFKView : public TfmKeyFieldsView {
public:
    TfmFKView();

    CONTROL(QGroupBox, gbRefFields, " Referenced fields ");
    CONTROL(TImageComboBox, cbRefSchema);
    CONTROL(TImageComboBox, cbRefTable);
    CONTROL(TExtraDualList, dlRefFields);
    CONTROL(TRadioGroup, rgDeleteRule, " Delete r&ule ", QStringList{"None", "Set null", "Delete cascade"});

    /// Chooses the referenced table and the columns on both sides.
    void PresetColumns(const QString& referencedTable, const QStringList& keyColumns,
                       const QStringList& referencedColumns);

protected:
    void LoadItem(TOraConstraintBase& constraint) override;
    void StoreItem(TOraConstraintBase& constraint) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    QString NameSuffix() const override { return "_FK"; }

private:
    void FillReferencedTables();
    TOraCollectionItemBase* FindReferencedTable() const;
};

class TfmCheckView : public TfmConstraintView {
public:
    TfmCheckView();

    CONTROL(QLabel, laSource, "Con&dition");
    CONTROL(TEditFrame, frmSource);

protected:
    void LoadItem(TOraConstraintBase& constraint) override;
    void StoreItem(TOraConstraintBase& constraint) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    bool IsNotNullCheck() const override;
    QString NameSuffix() const override { return "_CK"; }
};

/// The first of `base` followed by 1, 2... that no constraint of the schema bears; the names are read once.
QString MakeUniqueConstraintName(const QString& base, const QString& schema, TOraDatabase& database, int start = 1);

/// A new foreign key of a table, with its columns chosen. The other new constraints open through the class factory,
/// from the table editor's pages and explorer and from the database explorer.
void ShowNewForeignKeyEditorWithColumns(const QString& fullTableName, const QString& fullReferencedTableName,
                                        TOraDatabase& database, const QStringList& keyColumns,
                                        const QStringList& referencedColumns);

} // namespace quillon
