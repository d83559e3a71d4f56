/*
 * Lists a database's to-do items in a tool window and edits a single one in a dialog. The window
 * owns the order of work, from command to collection to Store, while the dialog writes straight
 * into the item it was given.
 */
#pragma once

#include "controls/tree/tree_list.h"
#include "shell/dialogs/dialog.h"
#include "shell/windows/tool_window.h"

namespace quillon {

struct TToDoItem;

/// The to-do list of a registered database, which needs no connection. Each change is stored at once.
class TfmToDo : public TfmBaseDBDependTool {
public:
    TfmToDo();

    CollectionKind GetObjectKind() const override { return CollectionKind::ToDo; }
    QString GetObjectName() const override;
    void UpdateCaption() override;
    void RefreshHostList() override;

protected:
    // Answers true without opening a connection.
    bool EnsureDatabaseActive(TOraDatabase*) override { return true; }
    // Starts at the first row, since a row number from the previous database means nothing here.
    void DatabaseChanged() override { FillList(0); }

private:
    void FillList(int focusedRow);
    int FocusedRow() const;
    void Store(int focusedRow);
    void aAddExecute();
    void aEditExecute();
    void aDeleteExecute();
    void aDeleteAllExecute();

    COMMAND(aAddItem, "Add Item", "list-add", "Ins");
    COMMAND(aEditItem, "Edit Item", "document-edit");
    COMMAND(aDeleteItem, "Delete Item", "list-remove", "Del");
    COMMAND(aDeleteAll, "Delete All", "edit-clear-all", "Ctrl+Del");
    CONTROL(TTreeList, tlActions);
    CONTROL(QMenu, pmToDo);
};

/// Edits one item, which changes only on OK.
class TfmToDoItem : public TfmDialog {
public:
    // The bindings write to `item` on OK, so it must outlive the dialog.
    TfmToDoItem(TToDoItem& item, bool isNew);

protected:
    QString GetPlacementSection() const override { return "ToDoItem"; }

private:
    void Accept();

    // Read once at construction; Accept passes it on together with the category chosen.
    QStringList m_categories;

    CONTROL(QPlainTextEdit, frmText);
    CONTROL(TSpinEdit, edPriority, 0, 15);
    CONTROL(QLineEdit, edUserName);
    CONTROL(QComboBox, cbCategory, with::Editable);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

} // namespace quillon
