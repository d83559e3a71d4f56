#pragma once

#include "editors/framework/sub_object_frame.h"

class QComboBox;

namespace quillon {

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

    COMMAND(aCopyToClipboard, "Copy List of Field Names to Clipboard", "edit-copy");
    CONTROL(QWidget, paObjectType, with::Hidden);
    CONTROL(QComboBox, cbObjectTypeOwner);
    CONTROL(QComboBox, cbObjectTypeName);

protected:
    QVariantList GetRowValues(TOraCollectionItemBase& item) override;
    void RowAdded(TTreeNode& row, TOraCollectionItemBase& item) override;
    bool HasQualifiedNames() const override { return false; }
    void FrameCreate() override;
    void FrameActionsUpdate() override;
    void ListFilled() override;
    void NewItem() override;
    void EditFocusedItem() override;

private:
    CollectionKind OwnerKind() const;
    bool IsTableOwner() const { return OwnerKind() == CollectionKind::Tables; }
    void ShowObjectType(TOraTable& table);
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
class TConstraintsFrame : public TSubObjFrame {
public:
    explicit TConstraintsFrame(QWidget* parent = nullptr);
    QList<QAction*> MenuCommands() const override;

    COMMAND(aEnable, "Enable", "dialog-ok-apply");
    COMMAND(aDisable, "Disable", "process-stop");
    COMMAND(aEnableAll, "Enable All");
    COMMAND(aDisableAll, "Disable All");

protected:
    virtual bool IsItemEnabled(TOraCollectionItemBase& item) const;
    virtual void SetItemEnabled(TOraCollectionItemBase& item, bool enabled) const;
    /// A view's constraints are declarations, which cannot be switched.
    virtual bool CanSwitch() const;
    CollectionKind OwnerKind() const;
    void FrameActionsUpdate() override;
    void UpdateActionCaptions() override;

private:
    void SwitchAll(bool enable);
};

/// The primary key, first, and the unique keys of a table or view.
class TUniqueKeysFrame : public TConstraintsFrame {
public:
    explicit TUniqueKeysFrame(QWidget* parent = nullptr);
    CollectionKind GetSubObjectKind() const override { return CollectionKind::Keys; }

protected:
    QVariantList GetRowValues(TOraCollectionItemBase& item) override;
    void RowAdded(TTreeNode& row, TOraCollectionItemBase& item) override;
    bool IsListed(TOraCollectionItemBase& item) const override;
    void ListFilled() override;
};

class TForeignKeysFrame : public TConstraintsFrame {
public:
    explicit TForeignKeysFrame(QWidget* parent = nullptr);
    CollectionKind GetSubObjectKind() const override { return CollectionKind::ForeignKeys; }

protected:
    QVariantList GetRowValues(TOraCollectionItemBase& item) override;
    bool IsListed(TOraCollectionItemBase& item) const override;
    void FrameCreate() override;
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
    bool IsItemEnabled(TOraCollectionItemBase& item) const override;
    void SetItemEnabled(TOraCollectionItemBase& item, bool enabled) const override;
    bool CanSwitch() const override { return true; }
};

/// A check's condition on one line, cut to a length that fits a list.
QString ShortConditionText(const QString& condition);

} // namespace quillon
