#pragma once

#include "controls/editors/spin_edit.h"
#include "controls/tree/tree_list.h"
#include "editors/framework/object_editor.h"
#include "editors/indexes/index_partitions_page.h"
#include "editors/storage/physical_attributes_frame.h"
#include "metadata/indexes/index.h"

namespace quillon {

class TOraTable;
class TOraCluster;

/// Creates an index on a table or a cluster, and changes what ALTER INDEX can change of an existing one.
class TfmIndexView : public TObjectEditor<TOraIndex> {
public:
    TfmIndexView();

    /// The columns of the index list.
    enum { DestName, DestType, DestOrder, DestExpression };

    CONTROL(QRadioButton, rbTable, "Table index");
    CONTROL(QRadioButton, rbCluster, "Cluster index");
    CONTROL(QRadioButton, rbBitmap, "Bitmap", with::Hidden);
    CONTROL(QLabel, laParentSchema, "Table schema");
    CONTROL(TImageComboBox, cbParentSchema);
    CONTROL(QLabel, laParentObject, "Table name");
    CONTROL(TImageComboBox, cbParentObject);
    CONTROL(QLabel, laSpecifyPartitioning, "Partitioning");
    CONTROL(QComboBox, cbSpecifyPartitioning, TIndexPartitionsPage::ChoiceNames());
    CONTROL(QRadioButton, rbUnique, "Unique");
    CONTROL(QRadioButton, rbNonUnique, "Non-Unique");
    CONTROL(QCheckBox, chNotSorted, "No sort");
    CONTROL(QCheckBox, chLogging, "Logging");
    CONTROL(QCheckBox, chReverse, "Reverse");
    CONTROL(QCheckBox, chInvisibleIndex, "Invisible");
    CONTROL(QRadioButton, rbNoCompress, "No Compress");
    CONTROL(QRadioButton, rbCompress, "Compress");
    CONTROL(TSpinEdit, seCompressCol);
    CONTROL(QLabel, laCol, "columns");
    CONTROL(TTreeList, tlSource);
    CONTROL(QWidget, paMiddle);
    CONTROL(TTreeList, tlDest);
    CONTROL(TTabSheet, tsStorage, "&Storage");
    CONTROL(TPhysicalAttrFrame, frmPhysicalAttr);
    CONTROL(TTabSheet, tsPartitions, "Partitions");
    CONTROL(TIndexPartitionsPage, frmPartitions);

    COMMAND(aMoveToRight, "Move to right", "arrow-right");
    COMMAND(aMoveAllToRight, "Move all to right", "arrow-right-double");
    COMMAND(aMoveToLeft, "Move to left", "arrow-left");
    COMMAND(aMoveAllToLeft, "Move all to left", "arrow-left-double");
    COMMAND(aMoveUp, "Move up", "go-up");
    COMMAND(aMoveDown, "Move down", "go-down");
    COMMAND(aAddColumn, "Add expression", "list-add");
    COMMAND(aDeleteExpr, "Delete expression", "list-remove");

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraIndex& index) override;
    void StoreItem(TOraIndex& index) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void ObjectActionsUpdate() override;
    QString ProposeName() const override;
    TOraCollectionBase& GetTargetCollection() const override;
    void ApplyItem(TOraCollectionItemBase& item) override;
    void AfterObjectApplied(TOraCollectionItemBase& item) override;
    /// Follows a rename of its table or cluster.
    void ObjectChanged(const TObjectChange& change) override;
    /// An index has an owner of its own, who may differ from the table's.
    bool HasSchemaSelector() const override { return true; }

    bool IsClusterIndex() const { return rbCluster->isChecked(); }
    QString GetParentSchema() const;
    /// The schemas of the owner's box, with this one chosen, or else the first.
    void ShowParentSchemas(const QString& schema);
    TOraTable* FindParentTable() const;
    TOraCluster* FindParentCluster() const;
    void KindChanged();
    void FillParentObjects();
    void FillColumnLists();
    void MoveToRight(TTreeNode* row);
    void MoveToLeft(TTreeNode* row);
    void MoveFocused(int step);
    bool IsExpressionRow(const TTreeNode* row) const;
    QStringList IndexColumnNames() const;
    void PartitioningChanged();
    bool CanEnterPartitionsPage();
    /// The copies of the index or the table that the page shows.
    void UpdatePartitionsPage(bool rebuild);
};

} // namespace quillon
