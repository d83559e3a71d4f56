#pragma once

#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "server/explorer_object.h"
#include "shell/frames/title_panel.h"
#include "sqleditor/frames/memo_frame.h"

namespace quillon {

class TOraCollectionBase;

/// The parts of one kind of an existing object, such as the fields of a table: a row for each, the description of the
/// focused one, and the commands on it, which go to the server at once. A subclass gives the columns and their values.
class TSubObjFrame : public TBaseFrame {
public:
    explicit TSubObjFrame(QWidget* parent = nullptr);

    /// Lists the parts of the object; with `reload` they are read again.
    void LoadFrame(const TExplorerObject& parent, bool reload);
    void ReloadList(bool reload = false);
    virtual CollectionKind GetSubObjectKind() const = 0;
    /// In the order of the menu and the navigation bar; null separates. A subclass adds its own.
    virtual QList<QAction*> MenuCommands() const;
    QList<QAction*> Commands() const;

    const TExplorerObject& ParentObject() const { return m_parent; }
    /// The parent's key in the frame's database.
    TObjectKey ParentKey() const;
    TOraDatabase& GetDatabase() const;
    QString GetFocusedName() const;
    /// Its kind is None when no row is focused.
    TExplorerObject FocusedObject() const;
    TOraCollectionItemBase* FindFocusedItem() const { return FindItem(FocusedObject()); }

    bool IsDescriptionSaved() const { return m_descriptionSaved; }
    void SetDescriptionSaved(bool saved);
    /// True also when there is nothing to save. A failure has been shown.
    bool SaveFocusedDescription();

    /// Asked before an unsaved description is left; without it the description is saved.
    std::function<bool()> OnCanLeave;
    Event<> OnDescriptionSavedChanged;
    Event<QAction*> OnAfterAction;

    CONTROL(TTreeList, tlObjects);
    CONTROL(TMemoEditFrame, frmDesc);
    COMMAND(aNew, .Caption = "New");
    COMMAND(aEdit, .Caption = "Edit");
    COMMAND(aRename, "Rename", "edit-rename");
    COMMAND(aDrop, .Caption = "Drop");
    COMMAND(aDuplicate, "Duplicate", "edit-copy");
    COMMAND(aReorder, "Reorder", "view-sort");
    COMMAND(aExportMetadata, "E&xport List...", "document-export");

protected:
    /// The columns between Name and Description. For the constructor.
    void SetColumns(const std::vector<TColumnSpec>& columns);
    /// The values of those columns.
    virtual QVariantList GetRowValues(TOraCollectionItemBase& item) = 0;
    /// May change the picture of a row.
    virtual void RowAdded(TTreeNode& /*row*/, TOraCollectionItemBase& /*item*/) {}
    virtual bool IsListed(TOraCollectionItemBase& /*item*/) const { return true; }
    /// After the rows have been added, while the list is still locked.
    virtual void ListFilled() {}
    /// Hides the list and the description, for a frame that shows something else in their place.
    void SetListVisible(bool visible) { spDesc->setVisible(visible); }
    /// For parts that have no description, such as those of an object that does not exist yet.
    void HideDescriptions();
    /// The parent's sub-collection of the kind; null when there is none.
    virtual TOraCollectionBase* GetCollection() const;
    /// The rows show SCHEMA.NAME.
    virtual bool HasQualifiedNames() const { return false; }
    /// A part's rename or comment is written by the script of its owner.
    virtual bool AppliesThroughOwner() const { return false; }

    /// These two go through the class factory.
    virtual void NewItem();
    virtual void EditFocusedItem();
    /// Asks, and drops the part on the server at once.
    virtual void DropFocusedItem();
    /// The duplicate wizard on the focused object, unless the kind has an operation of its own.
    virtual void DuplicateFocusedItem();
    virtual void ReorderItems() {}
    virtual void UpdateActionCaptions();
    /// Changes the focused item and applies it; the list and the explorer follow. False after a failure, which is
    /// shown.
    bool ChangeFocusedItem(const std::function<void(TOraCollectionItemBase&)>& change);
    void RefreshParentInExplorer();
    /// Runs a command after any unsaved description has been dealt with, and then `OnAfterAction`.
    void WhenCommand(QAction* action, std::function<void()> handler);

    void FrameCreate() override;
    void FrameActionsUpdate() override;
    void Localize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ObjectKind ItemKind() const { return CollectionKindToObjectKind(GetSubObjectKind()); }
    int CommentColumn() const { return int(tlObjects->Columns().size()) - 1; }
    TOraCollectionItemBase* FindItem(const TExplorerObject& object) const;
    TTreeNode* FindRow(const TExplorerObject& object) const;
    void FillList(bool reload);
    void Apply(TOraCollectionItemBase& item) const;
    bool CanLeaveDescription();
    void tlObjectsFocusedNodeChanged();
    void ShowFocusedDescription();
    void BuildPopupMenu();
    bool CloseEditorOf(const TExplorerObject& object) const;
    void RenameFocusedItem();
    void ExportList();

    CONTROL(TSplitter, spDesc, Qt::Vertical);
    CONTROL(QWidget, paDesc);
    CONTROL(TTitlePanel, frmDescCapt);
    CONTROL(QMenu, pmObjects);

    TExplorerObject m_parent;
    /// The part whose description the memo shows.
    TExplorerObject m_described;
    bool m_descriptionAvailable = false;
    bool m_descriptionSaved = true;
    bool m_movingFocus = false;
};

/// Oracle's captions and loading are part of the base.
using TOraSubObjFrame = TSubObjFrame;

} // namespace quillon
