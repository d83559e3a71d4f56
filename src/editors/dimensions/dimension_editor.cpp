/*
 * Shows a dimension as two read-only grids, one of levels and one of hierarchies, which the user
 * changes by adding and deleting whole rows. Each grid row carries its plain row as node data, and
 * the visible cells are only text made from it. LoadItem fills the grids from the dimension.
 * StoreItem collects the rows again and hands them to StoreParts with the part names noted at
 * loading. The add and delete actions touch only the grids and mark the editor as modified, so the
 * dimension keeps its old values until StoreItem runs.
 */
#include "editors/dimensions/dimension_editor.h"

#include "editors/framework/list_menu.h"
#include "editors/framework/part_rows.h"

namespace quillon {
namespace {

/// Each referenced level once, for the "Joins" column.
QString JoinedLevels(const QList<TOraDimJoin>& joins)
{
    QStringList levels;
    for (const TOraDimJoin& join : joins)
        levels << join.LevelName;
    // The first occurrence keeps its place: joins to MONTH, YEAR and MONTH show as MONTH,YEAR.
    levels.removeDuplicates();
    return levels.join(u',');
}

QString JoinColumns(const QList<TOraDimJoin>& joins)
{
    QStringList columns;
    for (const TOraDimJoin& join : joins)
        columns << join.Columns.join(u',');
    // Commas separate the columns of one join, semicolons the joins: one join on A and B and
    // another on C give A,B;C. Nothing is merged here, so two joins to the same level remain two
    // groups.
    return columns.join(u';');
}

} // namespace

TfmDimensionView::TfmDimensionView()
{
    tsObject->SetCaption("&Dimension");
    buAddLevel->setDefaultAction(aAddLevel);
    buDeleteLevel->setDefaultAction(aDeleteLevel);
    buAddHierarchy->setDefaultAction(aAddHierarchy);
    buDeleteHierarchy->setDefaultAction(aDeleteHierarchy);
    // Cells are filled by position, so the order of the columns here and in tlHierarchies must
    // match the texts that AddLevelRow and AddHierarchyRow pass.
    tlLevels->SetColumns({{"tlcLevelName", "Level Name", 140},
                          {"tlcLevelColumns", "Level Columns", 0},
                          {"tlcAttributes", "Attributes", 0},
                          {"tlcTableSchema", "", 0, Cell::Label, {}, {}, true, false},
                          {"tlcTableName", "", 0, Cell::Label, {}, {}, true, false}});
    tlHierarchies->SetColumns({{"tlcHierarchyName", "Hierarchy Name", 140},
                               {"tlcChildLevel", "Child Level", 0},
                               {"tlcParentLevel", "Parent Level", 0},
                               {"tlcJoins", "Joins", 0},
                               {"tlcJoinColumns", "", 0, Cell::Label, {}, {}, true, false}});
    for (TTreeList* list : {tlLevels, tlHierarchies}) {
        // LevelRows and HierarchyRows read the node data and not the cells, so text typed into a
        // cell would not be stored.
        list->SetReadOnly(true);
        list->SetGridLines(true);
    }
    Lay(gbLevels, Column{Row{buAddLevel, buDeleteLevel, Stretch{}}, Grow{tlLevels}});
    Lay(gbHierarchies, Column{Row{buAddHierarchy, buDeleteHierarchy, Stretch{}}, Grow{tlHierarchies}});
    Lay(paObject, Column{Grow{gbLevels}, Grow{gbHierarchies}});
    SetListMenu(this, *tlLevels, "pmLevels", {aAddLevel, aDeleteLevel});
    SetListMenu(this, *tlHierarchies, "pmHierarchies", {aAddHierarchy, aDeleteHierarchy});
    nbNavBar->AddGroup(ngDimension);
    AddCommands(ngDimension, {aAddLevel, aDeleteLevel, aAddHierarchy, aDeleteHierarchy});
    WhenExecuted(aAddLevel, [this] { AddLevel(); });
    WhenExecuted(aDeleteLevel, [this] { DeleteLevel(); });
    WhenExecuted(aAddHierarchy, [this] { AddHierarchy(); });
    WhenExecuted(aDeleteHierarchy, [this] { DeleteHierarchy(); });
}

QList<TDimLevelRow> TfmDimensionView::LevelRows() const
{
    QList<TDimLevelRow> rows;
    // The data is dereferenced directly, so every node in this list must come from AddLevelRow,
    // which attaches the row.
    for (const TTreeNode* node : tlLevels->Nodes())
        rows << *node->DataAs<TDimLevelRow>();
    return rows;
}

QList<TDimHierarchyRow> TfmDimensionView::HierarchyRows() const
{
    QList<TDimHierarchyRow> rows;
    for (const TTreeNode* node : tlHierarchies->Nodes())
        rows << *node->DataAs<TDimHierarchyRow>();
    return rows;
}

void TfmDimensionView::AddLevelRow(const TDimLevelRow& row)
{
    // Serves both LoadItem and AddLevel. It leaves the modified mark to the caller, since loading
    // is not an edit.
    tlLevels->Add({row.Name, row.KeyColumns.join(u','), row.AttributeColumns.join(u','), row.TableOwner, row.TableName},
                  ObjectKind::Dimension, row);
}

void TfmDimensionView::AddHierarchyRow(const TDimHierarchyRow& row)
{
    tlHierarchies->Add({row.Name, row.ChildLevels.join(u','), row.ParentLevels.join(u','), JoinedLevels(row.Joins),
                        JoinColumns(row.Joins)},
                       ObjectKind::Dimension, row);
}

void TfmDimensionView::AddLevel()
{
    TDimLevelRow row;
    if (!ShowAddDimLevelDialog(row, GetDatabase(), GetSchemaName(), tlLevels->Texts()))
        return;
    AddLevelRow(row);
    SetModified(true);
}

void TfmDimensionView::DeleteLevel()
{
    TTreeNode* row = tlLevels->FocusedNode();
    if (!row)
        return;
    // Only a warning: the last level is deleted all the same, and ValidateForm checks the count
    // again.
    if (tlLevels->Count() == 1)
        ShowPlainMessage(
            GetLocalizedText("sMustOneLevel", "For successful compilation, dimension must contain at least one level"));
    row->Delete();
    SetModified(true);
}

void TfmDimensionView::AddHierarchy()
{
    // A hierarchy needs at least one link, and AddLink refuses to link a level to itself, so with
    // a single level the dialog could never be completed.
    if (tlLevels->Count() < 2) {
        ShowPlainMessage(GetLocalizedText("sNeedTwoLevels", "You need at least two levels to add a hierarchy"));
        return;
    }
    TDimHierarchyRow row;
    if (!ShowAddDimHierarchyDialog(row, GetDatabase(), GetSchemaName(), tlLevels->Texts(), tlHierarchies->Texts()))
        return;
    AddHierarchyRow(row);
    SetModified(true);
}

void TfmDimensionView::DeleteHierarchy()
{
    if (TTreeNode* row = tlHierarchies->FocusedNode()) {
        row->Delete();
        SetModified(true);
    }
}

void TfmDimensionView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    // Comes after the base call, so that the tab ends up hidden whatever the base class decided.
    tsDescription->SetTabVisible(false);
}

void TfmDimensionView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    Require(tlLevels->Count() > 0, buAddLevel, gbLevels->title());
}

void TfmDimensionView::LoadItem(TOraDimension& dimension)
{
    TOraDimLevels& levels = dimension.GetLevels();
    TOraDimHierarchies& hierarchies = dimension.GetHierarchies();
    // The names are noted only while there are no edits. A load during editing keeps the earlier
    // ones, so StoreItem passes the names of the last unmodified load.
    if (!IsModified()) {
        m_levels = PartNames(levels);
        m_hierarchies = PartNames(hierarchies);
    }
    const TUpdateLock levelsLock(*tlLevels);
    const TUpdateLock hierarchiesLock(*tlHierarchies);
    tlLevels->Clear();
    tlHierarchies->Clear();
    for (TOraDimLevel& level : levels)
        if (!level.ToDrop)
            AddLevelRow({level.GetName(), level.GetProperties().KeyColumns, level.GetProperties().AttributeColumns,
                         level.TableOwner, level.TableName});
    for (TOraDimHierarchy& hierarchy : hierarchies) {
        const TOraDimHierarchyProperties& values = hierarchy.GetProperties();
        if (!hierarchy.ToDrop)
            AddHierarchyRow({hierarchy.GetName(), values.ChildLevels, values.ParentLevels, values.Joins});
    }
}

void TfmDimensionView::StoreItem(TOraDimension& dimension)
{
    // The callback copies every field of the row except Name. The table belongs to the level
    // itself, the columns to its properties.
    StoreParts<TOraDimLevels, TDimLevelRow>(dimension.GetLevels(), m_levels, LevelRows(),
                                            [](TOraDimLevel& level, const TDimLevelRow& row) {
                                                level.TableOwner = row.TableOwner;
                                                level.TableName = row.TableName;
                                                level.GetProperties().KeyColumns = row.KeyColumns;
                                                level.GetProperties().AttributeColumns = row.AttributeColumns;
                                            });
    StoreParts<TOraDimHierarchies, TDimHierarchyRow>(dimension.GetHierarchies(), m_hierarchies, HierarchyRows(),
                                                     [](TOraDimHierarchy& hierarchy, const TDimHierarchyRow& row) {
                                                         // Both level lists are replaced whole and together,
                                                         // which keeps child and parent of a link at the same
                                                         // index.
                                                         hierarchy.GetProperties().ChildLevels = row.ChildLevels;
                                                         hierarchy.GetProperties().ParentLevels = row.ParentLevels;
                                                         hierarchy.GetProperties().Joins = row.Joins;
                                                     });
}

} // namespace quillon
