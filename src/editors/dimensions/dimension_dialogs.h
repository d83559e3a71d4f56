#pragma once

// The dialogs that describe a level and a hierarchy of a dimension. They fill plain rows and run nothing.

#include "controls/editors/combo_boxes.h"
#include "controls/panels/dual_list.h"
#include "metadata/dimensions/dimension.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace quillon {

/// A level: key columns of one table, and the attribute columns that it determines.
struct TDimLevelRow {
    QString Name{};
    QStringList KeyColumns{};
    QStringList AttributeColumns{};
    QString TableOwner{};
    QString TableName{};
    bool operator==(const TDimLevelRow&) const = default;
};

/// A hierarchy: a chain of levels from the lowest up, and the join keys by which each child refers to its parent. A
/// join keeps its level and its columns together.
struct TDimHierarchyRow {
    QString Name{};
    QStringList ChildLevels{};
    QStringList ParentLevels{};
    QList<TOraDimJoin> Joins{};
    bool operator==(const TDimHierarchyRow&) const = default;
};

/// "Add Dimension Level".
class TfmAddDimLevelArgs : public TfmDialog {
public:
    TfmAddDimLevelArgs(TOraDatabase& database, const QString& schema, const QStringList& takenNames);

    CONTROL(QLineEdit, edLevelName);
    CONTROL(QGroupBox, gbLevelColumns, "Level column(s)");
    CONTROL(TImageComboBox, cbSchema);
    CONTROL(TImageComboBox, cbTable);
    CONTROL(TExtraDualList, frmLevelColumns);
    CONTROL(QGroupBox, gbAttributeColumns, "Attribute column(s)");
    CONTROL(TExtraDualList, frmAttributeColumns);
    CONTROL(TOkCancelFrame, OkCancelFrame);

    TDimLevelRow GetRow() const;

private:
    QString GetFormIdent() const override { return "fmAddDimLevelArgs"; }
    bool FormCloseQuery() override { return GetModalResult() != ModalResult::Ok || IsComplete(); }
    bool IsComplete() const;
    void FillTables();
    void FillColumns();

    TOraDatabase& m_database;
};

/// "Add Dimension Hierarchy": the links from child to parent level, one chain, and the join keys.
class TfmAddDimHierarchy : public TfmDialog {
public:
    TfmAddDimHierarchy(TOraDatabase& database, const QString& schema, const QStringList& levels,
                       const QStringList& takenNames);

    CONTROL(QLineEdit, edDimHierarchy);
    CONTROL(QGroupBox, gbLevels, "Hierarchy levels");
    CONTROL(TTreeList, tlChildLevels);
    CONTROL(TTreeList, tlParentLevels);
    CONTROL(QPushButton, buAddLink, "Add");
    CONTROL(QPushButton, buRemoveLink, "Remove");
    CONTROL(TTreeList, tlChildParent);
    CONTROL(QGroupBox, gbJoins, "Join keys");
    CONTROL(TImageComboBox, cbTableSchema);
    CONTROL(TImageComboBox, cbTableName);
    CONTROL(TImageComboBox, cbRefLevel);
    CONTROL(TExtraDualList, frmJoinColumns);
    CONTROL(QPushButton, buAddJoin, "Add");
    CONTROL(QPushButton, buRemoveJoin, "Remove");
    CONTROL(TTreeList, tlJoins);
    CONTROL(TOkCancelFrame, OkCancelFrame);

    /// False, and nothing added, unless both levels differ and the link continues the chain.
    bool AddLink(const QString& child, const QString& parent);
    bool AddJoin(const QStringList& columns, const QString& level);
    TDimHierarchyRow GetRow() const;

private:
    QString GetFormIdent() const override { return "fmAddDimHierarchy"; }
    bool FormCloseQuery() override { return GetModalResult() != ModalResult::Ok || IsComplete(false); }
    /// With `tell`, a join to a level that is no parent is reported.
    bool IsComplete(bool tell) const;
    void UpdateOk();
    void FillTables();
    void FillColumns();

    TOraDatabase& m_database;
};

/// True on OK, with the row filled.
bool ShowAddDimLevelDialog(TDimLevelRow& row, TOraDatabase& database, const QString& schema,
                           const QStringList& takenNames);
bool ShowAddDimHierarchyDialog(TDimHierarchyRow& row, TOraDatabase& database, const QString& schema,
                               const QStringList& levels, const QStringList& takenNames);

} // namespace quillon
