#pragma once

#include "controls/tree/tree_list.h"
#include "editors/dimensions/dimension_dialogs.h"
#include "editors/framework/object_editor.h"

#include <QToolButton>

namespace quillon {

/// Creates a dimension and changes its levels and hierarchies, which are added in dialogs and dropped from the lists.
/// A row holds its level or hierarchy as a value; the columns only show it.
class TfmDimensionView : public TObjectEditor<TOraDimension> {
public:
    TfmDimensionView();

    enum LevelColumn { ColLevelName, ColLevelColumns, ColAttributes, ColTableSchema, ColTableName };
    enum HierarchyColumn { ColHierarchyName, ColChildLevels, ColParentLevels, ColJoins, ColJoinColumns };

    CONTROL(QGroupBox, gbLevels, "Levels");
    CONTROL(QToolButton, buAddLevel);
    CONTROL(QToolButton, buDeleteLevel);
    CONTROL(TTreeList, tlLevels);
    CONTROL(QGroupBox, gbHierarchies, "Hierarchies");
    CONTROL(QToolButton, buAddHierarchy);
    CONTROL(QToolButton, buDeleteHierarchy);
    CONTROL(TTreeList, tlHierarchies);
    CONTROL(TNavGroup, ngDimension, "Dimension");
    COMMAND(aAddLevel, "Add Level", "list-add", {}, "Add Level");
    COMMAND(aDeleteLevel, "Delete Level", "list-remove", {}, "Delete Level");
    COMMAND(aAddHierarchy, "Add hierarchy", "list-add", {}, "Add Hierarchy");
    COMMAND(aDeleteHierarchy, "Delete hierarchy", "list-remove", {}, "Delete Hierarchy");

    QList<TDimLevelRow> LevelRows() const;
    QList<TDimHierarchyRow> HierarchyRows() const;
    void AddLevelRow(const TDimLevelRow& row);
    void AddHierarchyRow(const TDimHierarchyRow& row);

private:
    void LoadItem(TOraDimension& dimension) override;
    void StoreItem(TOraDimension& dimension) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    bool CanRename() const override { return false; }
    bool CanHaveSynonym() const override { return false; }

    void AddLevel();
    void DeleteLevel();
    void AddHierarchy();
    void DeleteHierarchy();

    /// The names of the levels and hierarchies when the dimension was loaded unchanged.
    QStringList m_levels;
    QStringList m_hierarchies;
};

} // namespace quillon
