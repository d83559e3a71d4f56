/*
 * Declares the editor form for clusters: its controls, its commands and the hooks through which
 * the object editor base loads, checks and stores a cluster. Loading and storing go through the
 * controls, which hold the state of the form between the two; there are no data members beside
 * them. The private helpers keep dependent controls consistent while the user edits.
 */
#pragma once

#include "controls/editors/spin_edit.h"
#include "controls/tree/tree_list.h"
#include "editors/framework/object_editor.h"
#include "editors/storage/physical_attributes_frame.h"
#include "metadata/clusters/cluster.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon {

/// Creates an index cluster or a hash cluster with its key columns, and changes the storage of an existing one.
class TfmClusterView : public TObjectEditor<TOraCluster> {
public:
    TfmClusterView();

    CONTROL(QRadioButton, rbIndexCluster, "Index cluster");
    CONTROL(QRadioButton, rbHashCluster, "Hash cluster");
    CONTROL(QRadioButton, rbHashSingleTable, "Hash Single-Table");
    CONTROL(QComboBox, cbClusterSize, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QGroupBox, gbHash, "Hash Cluster options");
    // StoreItem applies the same lower bound of 2 again.
    CONTROL(TSpinEdit, seNumbHashKeys, 2, 1000000000);
    CONTROL(QRadioButton, rbDefaultHashFunc, "Default");
    CONTROL(QRadioButton, rbExpressionHashFunc, "Expression");
    CONTROL(TEditFrame, frmExpression);
    CONTROL(TTreeList, tlColumns);
    CONTROL(TTabSheet, tsStorage, "&Storage");
    CONTROL(TPhysicalAttrFrame, frmPhysicalAttr);
    CONTROL(TNavGroup, ngTools, "Tools");
    CONTROL(TNavGroup, ngColumns, "Cluster columns");
    COMMAND(aAddColumn, "Add column", "list-add");
    COMMAND(aInsertColumn, "Insert column", "insert-table-row");
    COMMAND(aDeleteColumn, "Delete column", "list-remove");
    COMMAND(aTruncate, "Truncate", "edit-clear");

    /// The columns of the grid.
    enum { ColName, ColType, ColSize, ColScale, ColCode };

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraCluster& cluster) override;
    void StoreItem(TOraCluster& cluster) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void ObjectActionsUpdate() override;
    // Turns renaming off for clusters, whatever state the form is in.
    bool CanRename() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // True for both kinds of hash cluster. It asks the form, not the item, so it follows the
    // user's choice before anything is stored.
    bool IsHash() const { return !rbIndexCluster->isChecked(); }
    void ClusterTypeChanged();
    void HashFunctionChanged();
    // Must run after each change of a row's type, as the hidden code is not derived from the text
    // anywhere else during editing.
    void TypeChosen(TTreeNode& row);
    bool CanEditCell(const TTreeNode& row, int column) const;
    void AddColumnRow(bool insert);
    void DropEmptyRows();
    int CountIncompleteRows() const;
    void StoreColumns(TOraCluster& cluster) const;
};

} // namespace quillon
