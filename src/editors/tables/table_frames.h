#pragma once

#include "editors/framework/sub_object_frame.h"
#include "editors/tables/object_type_frame.h"

namespace quillon {

class TOraConstraintBase;
class TOraTable;

/// The columns of a table, view or materialized view: type, NOT NULL, default and comment. The host's kind decides
/// what may be changed: only a table editor adds, edits and drops columns. GUI thread.
class TFieldsFrame : public TSubObjFrame {
public:
    explicit TFieldsFrame(QWidget* parent = nullptr);

    CollectionKind GetSubObjectKind() const override { return CollectionKind::Fields; }
    QList<QAction*> MenuCommands() const override;
    /// The list of an object table is read-only, and shows the type in place of the rows.
    bool IsObjectTable() const;
    /// Reads which columns alone form the primary key or a unique key, and pictures them so. One query.
    void MarkKeyColumns();

    COMMAND(aCopyToClipboard, "Copy List of Field Names to Clipboard", "edit-copy");
    CONTROL(TfrmObjectTypeTbl, frmObjectType, with::Hidden);

protected:
    QVariantList GetRowValues(TOraCollectionItemBase& item) override;
    void RowAdded(TTreeNode& row, TOraCollectionItemBase& item) override;
    bool HasQualifiedNames() const override { return false; }
    void FrameCreate() override;
    void FrameActionsUpdate() override;
    void ListFilled() override;
    void NewItem() override;
    void EditFocusedItem() override;
    void DuplicateFocusedItem() override;

private:
    CollectionKind OwnerKind() const;
    bool IsTableOwner() const { return OwnerKind() == CollectionKind::Tables; }
    void ShowObjectType(TOraTable& table);

    bool m_objectTable = false;
};

/// The indexes of a table, with their columns and type.
class TIndicesFrame : public TSubObjFrame {
public:
    explicit TIndicesFrame(QWidget* parent = nullptr);
    CollectionKind GetSubObjectKind() const override { return CollectionKind::Indexes; }

protected:
    QVariantList GetRowValues(TOraCollectionItemBase& item) override;
    bool HasQualifiedNames() const override { return true; }
};

/// A list whose parts can be switched on and off, one at a time or all at once.
///
/// The key and foreign-key lists also serve a table that is still being designed: in that mode they hold the table's
/// constraints, which a dialog describes and nothing sends to the server.
class TConstraintsFrame : public TSubObjFrame {
public:
    explicit TConstraintsFrame(QWidget* parent = nullptr);
    QList<QAction*> MenuCommands() const override;

    virtual void SetNewTableMode(bool on) { m_newTableMode = on; }
    /// The designed table, which the caller owns, and the database whose schemas and tables the dialogs offer.
    void SetNewTable(TOraTable* table, TOraDatabase* database);
    /// The columns that a key may take.
    void SetColumnNames(const QStringList& names) { m_columnNames = names; }
    const QStringList& ColumnNames() const { return m_columnNames; }

    COMMAND(aEnable, "Enable", "dialog-ok-apply");
    COMMAND(aDisable, "Disable", "process-stop");
    COMMAND(aEnableAll, "Enable All");
    COMMAND(aDisableAll, "Disable All");

protected:
    virtual void SetItemEnabled(TOraCollectionItemBase& item, bool enabled) const;
    /// A view's constraints are declarations, which cannot be switched.
    virtual bool CanSwitch() const;
    CollectionKind OwnerKind() const;
    void FrameActionsUpdate() override;
    void UpdateActionCaptions() override;
    TOraCollectionBase* GetCollection() const override;
    void NewItem() override;
    void EditFocusedItem() override;
    void DropFocusedItem() override;

    // What a kind adds for the new-table mode.
    /// Such as "FK_%d", numbered by the row's position.
    virtual QString NewRowName() const { return {}; }
    /// Describes the constraint in its dialog. With `isNew` it makes one and hands it over, also when the answer is
    /// false.
    virtual bool RunConstraintDialog(TOraConstraintBase*& /*constraint*/, const QString& /*name*/, bool /*isNew*/)
    {
        return false;
    }

    TOraTable* NewTable() const { return m_newTable; }
    TOraDatabase* NewTableDatabase() const { return m_newTableDatabase; }

private:
    void SwitchAll(bool enable);
    void ShowNewTableRow(TTreeNode& row, TOraConstraintBase& constraint);

    bool m_newTableMode = false;
    TOraTable* m_newTable = nullptr;
    TOraDatabase* m_newTableDatabase = nullptr;
    QStringList m_columnNames;
};

/// The primary key, first, and the unique keys of a table or view.
class TUniqueKeysFrame : public TConstraintsFrame {
public:
    explicit TUniqueKeysFrame(QWidget* parent = nullptr);
    CollectionKind GetSubObjectKind() const override { return CollectionKind::Keys; }
    void SetNewTableMode(bool on) override;

protected:
    QVariantList GetRowValues(TOraCollectionItemBase& item) override;
    void RowAdded(TTreeNode& row, TOraCollectionItemBase& item) override;
    bool IsListed(TOraCollectionItemBase& item) const override;
    void ListFilled() override;
    QString NewRowName() const override { return "UK_%d"; }
    bool RunConstraintDialog(TOraConstraintBase*& constraint, const QString& name, bool isNew) override;
};

class TForeignKeysFrame : public TConstraintsFrame {
public:
    explicit TForeignKeysFrame(QWidget* parent = nullptr);
    CollectionKind GetSubObjectKind() const override { return CollectionKind::ForeignKeys; }

protected:
    QVariantList GetRowValues(TOraCollectionItemBase& item) override;
    bool IsListed(TOraCollectionItemBase& item) const override;
    void FrameCreate() override;
    QString NewRowName() const override { return "FK_%d"; }
    bool RunConstraintDialog(TOraConstraintBase*& constraint, const QString& name, bool isNew) override;
};

class TChecksFrame : public TConstraintsFrame {
public:
    explicit TChecksFrame(QWidget* parent = nullptr);
    CollectionKind GetSubObjectKind() const override { return CollectionKind::Checks; }

protected:
    QVariantList GetRowValues(TOraCollectionItemBase& item) override;
    bool IsListed(TOraCollectionItemBase& item) const override;
};

class TTriggersFrame : public TConstraintsFrame {
public:
    explicit TTriggersFrame(QWidget* parent = nullptr);
    CollectionKind GetSubObjectKind() const override { return CollectionKind::Triggers; }

protected:
    QVariantList GetRowValues(TOraCollectionItemBase& item) override;
    bool HasQualifiedNames() const override { return true; }
    void SetItemEnabled(TOraCollectionItemBase& item, bool enabled) const override;
    bool CanSwitch() const override { return true; }
};

/// A check's condition on one line, cut to a length that fits a list.
QString ShortConditionText(const QString& condition);

} // namespace quillon
