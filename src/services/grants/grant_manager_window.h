#pragma once

#include "controls/panels/page_control.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "server/object_key.h"
#include "services/grants/grant_manager_model.h"
#include "shell/windows/tool_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace quillon {

/// Edits what one user, PUBLIC or role of a database holds: object privileges, on whole objects and on the columns of
/// tables, system privileges and roles. Edits stay in the window's model until Compile applies them all through the
/// grantee, and the window then reads everything again. There is one such window at a time.
class TfmGrantManager : public TfmBaseDBDependTool {
public:
    TfmGrantManager();
    ~TfmGrantManager() override;

    QString GetObjectName() const override;
    void UpdateCaption() override;
    bool CompileObject() override;

    /// Chooses a grantee by name: a user, or a role when `role` is set.
    void SelectGrantee(const QString& name, bool role = false);
    /// Lists one kind of object, of one schema and starting with `name` when those are given.
    void PresetObjects(ObjectKind kind, const QString& schema, const QString& name);
    TGrantManagerModel& Model() { return m_model; }
    /// Lists the columns of the focused table row; the row's focus change starts it after a short pause.
    void ShowColumnPrivileges();
    /// The row of the object grid for a model row, and back.
    TGrantObjectRow* RowOf(const TTreeNode* node);
    /// Asks about pending edits; false when they were applied and the caller is to drop what it was doing.
    bool ConfirmApplyChanges();

    CONTROL(QComboBox, cbGrantee);
    CONTROL(TTreeList, tlUsers);
    CONTROL(TPageControl, pcGrants);
    CONTROL(TTabSheet, tsObjGrants, "&Object Grants");
    CONTROL(TTabSheet, tsSysPrivs, "&System Privileges");
    CONTROL(TTabSheet, tsRoles, "Roles");
    CONTROL(QComboBox, cbObjectType);
    CONTROL(QCheckBox, chGrantedOnly, "&Granted only");
    CONTROL(QComboBox, cbSchemaFilter);
    CONTROL(QLineEdit, edFilter);
    CONTROL(TSplitter, splColumns, Qt::Vertical);
    CONTROL(TTreeList, tlObjPrivs);
    CONTROL(QGroupBox, gbColumns, "  Table specific privileges");
    CONTROL(TTreeList, tlColumnsPrivs);
    CONTROL(TTreeList, tlSysPrivs);
    CONTROL(TTreeList, tlRoles);
    CONTROL(QWidget, paLegend);
    CONTROL(TNavGroup, ngGrantee, "Grantee");
    CONTROL(TNavGroup, ngLegend, "Legend");
    CONTROL(QMenu, pmGrants);
    COMMAND(aGrant, "Grant", "dialog-ok-apply");
    COMMAND(aGrantWithGrantOptions, "Grant with grant options", "db-privilege+ok");
    COMMAND(aRevoke, "Revoke", "edit-delete");
    COMMAND(aGrantAll, "Grant All");
    COMMAND(aRevokeAll, "Revoke All");
    COMMAND(aRefresh, "Refresh", "view-refresh", "F5");
    COMMAND(aEditUser, "Edit user", "db-user");
    COMMAND(aEditRole, "Edit role", "db-role");
    COMMAND(aClearFilter, "Clear filter", "edit-clear");

protected:
    void DatabaseChanged() override { Reload(); }
    bool CanCompile() const override { return m_model.IsModified(); }
    TPageControl* GetPageControl() const override { return pcGrants; }
    bool FormCloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectCommands();
    void Reload();
    void FillGrantees();
    void FillObjectTypes();
    void FillObjectGrid();
    void FillSystemPrivileges();
    void FillRoles();
    void ShowPrivilegeColumns();
    void ObjectFilterChanged();
    void KeepShownFilter();
    void SetUpGrid(TTreeList& grid);
    /// The grid that the cell commands act on.
    TTreeList* ActiveGrid() const;
    std::optional<Privilege> PrivilegeAt(const TTreeList& grid, int column) const;
    std::optional<CellState> StateAt(const TTreeList& grid, const TTreeNode& node, int column) const;
    /// Whether the cell takes that state; the option only for a user.
    bool CanSet(const TTreeList& grid, const TTreeNode* node, int column, CellState state) const;
    void SetCell(TTreeList& grid, TTreeNode& node, int column, CellState state);
    void SetFocusedCell(CellState state);
    void CycleFocusedCell(TTreeList& grid);
    void SetFocusedRow(CellState state);
    void Changed();
    TGrantObjectFilter Filter() const;
    bool GranteeIsUser() const;
    void EditGrantee();

    TGrantManagerModel m_model;
    Handle<TOraCollectionItemBase> m_granteeItem;
    TTreeList* m_activeGrid = tlObjPrivs;
    TTreeNode* m_columnsRow = nullptr;
    QTimer m_columnsTimer;
    QTimer m_filterTimer;
    /// The filter that the grid shows, which a refused change of the boxes goes back to.
    int m_savedTypeIndex = 0;
    int m_savedSchemaIndex = 0;
    bool m_filling = false;
};

/// Brings the grant manager forward, or opens it on the database; with an object, it lists that object's kind,
/// schema and name.
void ShowGrantManager(const TObjectKey& object);

} // namespace quillon
