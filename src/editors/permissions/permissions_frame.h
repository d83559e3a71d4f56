#pragma once

#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "metadata/grants/permissions.h"
#include "server/explorer_object.h"
#include "shell/forms/base_form.h"

#include <QMenu>

namespace quillon {

/// Who holds which privilege on one object, and on the columns of a table. Each change goes to the server at once, and
/// the grid then shows what the server has. A cell's value is its `GrantKind`.
class TPermissionsFrame : public TBaseFrame {
public:
    explicit TPermissionsFrame(QWidget* parent = nullptr);

    void LoadPermissions(const TExplorerObject& object);
    /// The column of `tlPerm`.
    static int ColumnOf(Privilege privilege) { return int(privilege) + 1; }
    TTreeNode* FindGrantee(const QString& name) const { return m_granteeRows.value(name); }

    CONTROL(TTreeList, tlPerm);
    CONTROL(TTreeList, tlFields);

protected:
    void FrameActionsUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Reach { Cell, Row, Column };
    struct TCell {
        QString ColumnName;
        Privilege Right;
    };

    void SetUpGrid(TTreeList& grid);
    void AddGrantees(const QString& caption, ObjectKind kind, const QStringList& names);
    void FillColumns(TOraCollectionItemBase& item);
    void ShowGrants();
    void ShowColumnGrants();
    /// Null while a group row has the focus.
    const TTreeNode* FocusedGrantee() const;
    std::optional<Privilege> PrivilegeAt(const TTreeList& grid, int column) const;
    /// Nothing unless the active grid's focus is on a privilege of a grantee.
    std::optional<GrantKind> FocusedState() const;
    QList<TCell> FocusedCells(Reach reach) const;
    void CycleFocusedCell();
    /// The states that the cell editor of the grid offers for the focused grantee.
    QStringList StateNames(const TTreeList& grid) const;
    void Change(Reach reach, GrantKind state) { Change(FocusedCells(reach), state); }
    void Change(const QList<TCell>& cells, GrantKind state);

    CONTROL(TSplitter, splOne, Qt::Vertical);
    CONTROL(QMenu, pmGrants);
    COMMAND(aGrant, "Grant", "dialog-ok-apply");
    COMMAND(aGrantWO, "Grant with Grant Option", "db-privilege+ok");
    COMMAND(aRevoke, "Revoke", "edit-delete");
    COMMAND(aGrantAll, "Grant All");
    COMMAND(aGrantAllWO, "Grant All with Grant Option");
    COMMAND(aRevokeAll, "Revoke All");
    COMMAND(aGrantOnAll, "Grant on All");
    COMMAND(aGrantOnAllWO, "Grant on All with Grant Option");
    COMMAND(aRevokeOnAll, "Revoke On All");

    TExplorerObject m_object;
    std::vector<TOraPermissionRec> m_records;
    QHash<QString, TTreeNode*> m_granteeRows;
    TTreeList* m_activeGrid = tlPerm;
};

} // namespace quillon
