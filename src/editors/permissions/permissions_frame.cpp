/*
 * Shows who holds which privilege on one object: a grid of grantees against privileges, and below
 * it a grid of a table's columns for the focused grantee. Loading builds the grantee rows first,
 * then marks them from permission records read afresh; the column grid is painted from the same
 * records. Menu commands, the cell editor and double clicks end in one `Change`, which rereads the
 * records, applies the difference as a script and rereads once more. `m_activeGrid` decides which
 * grid a command acts on, so it has to be set before the focused state or cells are asked for.
 */
#include "editors/permissions/permissions_frame.h"

#include "controls/bars/bar_links.h"
#include "controls/icons.h"
#include "metadata/core/collection.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"

#include <QEvent>
#include <QScrollBar>

namespace quillon {
namespace {

// Widths and heights are in pixels. `CaptionMargin` is added to the measured heading, so a caption
// 40 pixels wide gets a column of 66.
constexpr int NameWidth = 220;
constexpr int ColumnGridHeight = 100;
constexpr int CaptionMargin = 26;

/// In the order of `Privilege`.
constexpr std::pair<const char*, const char*> PrivilegeColumns[]{{"tlcAlter", "Alter"},
                                                                 {"tlcDelete", "Delete"},
                                                                 {"tlcExecute", "Execute"},
                                                                 {"tlcDebug", "Debug"},
                                                                 {"tlcFlashBack", "Flashback"},
                                                                 {"tlcIndex", "Index"},
                                                                 {"tlcInsert", "Insert"},
                                                                 {"tlcRefresh", "On Commit Refresh"},
                                                                 {"tlcQueryRewrite", "Query Rewrite"},
                                                                 {"tlcRead", "Read"},
                                                                 {"tlcReferences", "References"},
                                                                 {"tlcSelect", "Select"},
                                                                 {"tlcUnder", "Under"},
                                                                 {"tlcUpdate", "Update"},
                                                                 {"tlcWrite", "Write"}};
// The order is that of the privilege columns in `tlFields`, whose first column holds the name:
// Update has index 1 and stands in column 2. `PrivilegeAt` and `ShowColumnGrants` both convert
// with this offset, so a change here needs the same change in the column specs of the constructor.
const QList<Privilege>& FieldPrivileges()
{
    static const QList<Privilege> value{Privilege::Insert, Privilege::Update, Privilege::References};
    return value;
}

/// The data of a grantee's row: what it has been granted on single columns.
struct TGrantFieldInfo {
    TOraPrivileges OnColumns;
};

// A cell that was not given a value converts to 0, the number that stands for "Not granted" in
// `StateNames`.
GrantKind StateAt(const TTreeNode& row, int column)
{
    return GrantKind(row.Value(column).toInt());
}

// Keeps the stronger of the old and new state, which relies on the numbers of `GrantKind` rising
// with the strength of the grant. It cannot lower a state, so rows have to be reset before records
// are read into them again.
void RaiseState(TTreeNode& row, int column, GrantKind state)
{
    // Two grantors may have given the same privilege.
    row.SetValue(column, int(std::max(StateAt(row, column), state)));
}

} // namespace

TPermissionsFrame::TPermissionsFrame(QWidget* parent) : TBaseFrame(parent)
{
    Lay(this, Flush{Panes{splOne, {Grow{tlPerm}, tlFields}}});
    splOne->SetControl(tlFields, ColumnGridHeight);
    std::vector<TColumnSpec> columns{{"tlcGrantee", "Grantee", NameWidth}};
    for (const auto& [name, caption] : PrivilegeColumns)
        columns.push_back({name, caption, fontMetrics().horizontalAdvance(caption) + CaptionMargin});
    tlPerm->SetColumns(columns);
    // The grantee stays in sight beside the privilege that is scrolled to.
    tlPerm->SetFixedFirstColumn(true);
    // "References" is the longest of the three headings below, so its width serves them all.
    const int width = columns[ColumnOf(Privilege::References)].Width;
    tlFields->SetColumns({{"tlcFieldName", "Column Name", NameWidth},
                          {"tlcFieldInsert", "Insert", width},
                          {"tlcFieldUpdate", "Update", width},
                          {"tlcReferencesFld", "References", width}});
    // The columns must be set by now, because `SetUpGrid` gives each privilege column its own
    // editor.
    SetUpGrid(*tlPerm);
    SetUpGrid(*tlFields);
    LinksOf(pmGrants).Add({aGrant, aGrantWO, aRevoke, NewGroup, aGrantAll, aGrantAllWO, aRevokeAll, NewGroup,
                           aGrantOnAll, aGrantOnAllWO, aRevokeOnAll});

    const std::tuple<Reach, TAction*, TAction*, TAction*> commands[]{
        {Reach::Cell, aGrant, aGrantWO, aRevoke},
        {Reach::Row, aGrantAll, aGrantAllWO, aRevokeAll},
        {Reach::Column, aGrantOnAll, aGrantOnAllWO, aRevokeOnAll}};
    for (const auto& [extent, grant, withOption, revoke] : commands) {
        // An ordinary variable for the lambdas to capture by value; some compilers refuse to
        // capture a structured binding.
        const Reach reach = extent;
        WhenExecuted(grant, [this, reach] { Change(reach, GrantKind::Granted); });
        WhenExecuted(withOption, [this, reach] { Change(reach, GrantKind::WithGrantOption); });
        WhenExecuted(revoke, [this, reach] { Change(reach, GrantKind::None); });
    }
    // Moving the focus repaints the column grid from `m_records`, without asking the server.
    When(tlPerm, &TTreeList::FocusedNodeChanged, [this] { ShowColumnGrants(); });
}

void TPermissionsFrame::SetUpGrid(TTreeList& grid)
{
    grid.SetGridLines(true);
    // The menu opens over a privilege of a grantee, or over any privilege cell of the columns.
    When(&grid, &TTreeList::ContextPopup, [this, &grid](const QPoint& position) {
        // Set before the menu opens, since its commands act on the active grid.
        m_activeGrid = &grid;
        const TTreeNode* row = grid.FocusedNode();
        const int column = grid.FocusedColumn();
        // A group row of `tlPerm` has no parent and gets no menu. Rows of `tlFields` have no
        // parent either, so the grid is tested first.
        if (row && PrivilegeAt(grid, column) && grid.Column(column).Visible() && (&grid == tlFields || row->Parent()))
            pmGrants->popup(position);
    });
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.installEventFilter(this);
    grid.OnGetCellStyle = [this, &grid, granted = aGrant->icon(),
                           grantable = aGrantWO->icon()](const TTreeNode& row, int column, TCellStyle& style) {
        const std::optional<Privilege> privilege = PrivilegeAt(grid, column);
        style.Bold = row.HasChildren();
        // Groups, grantees and columns are headings of the grid, not cells to change.
        if (row.HasChildren() || column == 0)
            style.Background = palette().color(&grid == tlPerm && row.Parent() ? QPalette::Button : QPalette::Midlight);
        if (!privilege)
            return;
        const GrantKind state = StateAt(row, column);
        // Group rows and the rows of `tlFields` carry no such data, hence the null tests. Mark and
        // icon are independent: a grantee with Update on the object and also on one column shows
        // both.
        const auto* info = row.DataAs<TGrantFieldInfo>();
        style.Text = info && info->OnColumns.Has(*privilege) ? QStringLiteral("▥") : QString();
        style.Image = state == GrantKind::Granted ? granted : state == GrantKind::None ? QIcon() : grantable;
    };
    // A grant on the object goes before grants on columns: a cell that has both is described by
    // the former.
    grid.OnGetHint = [this, &grid](const TTreeNode& row, int column) {
        const std::optional<Privilege> privilege = PrivilegeAt(grid, column);
        const auto* info = row.DataAs<TGrantFieldInfo>();
        if (privilege && StateAt(row, column) != GrantKind::None)
            return StateAt(row, column) == GrantKind::Granted ? Tr("Granted") : Tr("Granted with grant option");
        return privilege && info && info->OnColumns.Has(*privilege) ? Tr("Granted on some columns") : QString();
    };
    // A second click on a cell opens the list of states, and a double click steps to the next state.
    grid.setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    for (int column = 1; column < int(grid.Columns().size()); ++column) {
        grid.Column(column).Type = Cell::Combo;
        grid.Column(column).OnGetItems = [this, &grid](const TTreeNode&) { return StateNames(grid); };
    }
    // In `tlPerm` the edited row itself must be a grantee; in `tlFields` the grantee is the one
    // focused in the other grid, and without one there is nobody to grant to.
    grid.OnEditing = [this, &grid](const TTreeNode& row, int column) {
        return PrivilegeAt(grid, column) && (&grid == tlPerm ? row.Parent() != nullptr : FocusedGrantee() != nullptr);
    };
    // The position of the chosen text is the new state, so "Granted" at index 1 becomes
    // `GrantKind(1)`. A text that is not in the list gives -1 and changes nothing, as does
    // choosing the state the cell already has.
    grid.OnValidate = [this, &grid](TTreeNode& row, int column, QVariant& value) {
        const auto state = GrantKind(StateNames(grid).indexOf(value.toString()));
        if (int(state) >= 0 && state != StateAt(row, column))
            Change({TCell{&grid == tlFields ? row.Text() : QString(), *PrivilegeAt(grid, column)}}, state);
        // The cell shows what the server has after the change.
        return false;
    };
    const auto cycle = [this, &grid] {
        m_activeGrid = &grid;
        CycleFocusedCell();
    };
    When(&grid, &TTreeList::NodeActivated, cycle);
    // The `CanEdit` test keeps a double click on a heading cell from changing the cell that has
    // the focus.
    When(&grid, &QAbstractItemView::doubleClicked, [&grid, cycle](const QModelIndex& cell) {
        if (grid.CanEdit(*TTreeList::NodeOf(cell), cell.column()))
            cycle();
    });
}

// The index of a name must equal the number of its `GrantKind`, because `OnValidate` casts one to
// the other. The grant option therefore comes last, where it can be left out for roles without
// moving the others.
QStringList TPermissionsFrame::StateNames(const TTreeList& grid) const
{
    QStringList names{Tr("Not granted"), Tr("Granted")};
    // The grant option of a column comes from the commands and from a double click.
    if (&grid == tlPerm && FocusedGrantee() && FocusedGrantee()->Kind() == ObjectKind::User)
        names << Tr("Granted with grant option");
    return names;
}

bool TPermissionsFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Keyboard focus alone makes a grid the active one. The comparison with the two grids is what
    // makes the cast valid; the event itself is passed on.
    if (event->type() == QEvent::FocusIn && (watched == tlPerm || watched == tlFields))
        m_activeGrid = static_cast<TTreeList*>(watched);
    return TBaseFrame::eventFilter(watched, event);
}

// Showing

void TPermissionsFrame::LoadPermissions(const TExplorerObject& object)
{
    const TBusyCursor busy(true);
    // The name and scroll position are taken before the grid is cleared. The name is kept instead
    // of the row, since the rows are built anew.
    const QString focused = FocusedGrantee() ? FocusedGrantee()->Text() : QString();
    const int top = tlPerm->verticalScrollBar()->value();
    m_object = object;
    m_records.clear();
    // The map holds pointers to rows of `tlPerm`, so it has to be emptied together with the grid.
    m_granteeRows.clear();
    tlPerm->Clear();
    TOraCollectionItemBase* item = object.FindMetaObject();
    if (!item || !item->GetItemWithGrants())
        return;

    // Privileges that do not apply to this object are hidden, and the commands for a whole row
    // skip hidden columns.
    for (int column = 1; column < int(tlPerm->Columns().size()); ++column)
        tlPerm->Column(column).SetVisible(item->GetApplicablePrivileges().Has(*PrivilegeAt(*tlPerm, column)));
    TOraDatabase& database = item->GetDatabase();
    // Without catalog privileges there is no group of roles, and records of grantees that have no
    // row are passed over in `ShowGrants`.
    if (database.HasCatalogPrivileges)
        AddGrantees(GetLocalizedText("sRoles", "Roles"), ObjectKind::Role,
                    QStringList{PublicOwner} + database.QueryTexts("SELECT ROLE FROM SYS.DBA_ROLES ORDER BY ROLE"));
    AddGrantees(GetLocalizedText("sUsers", "Users"), ObjectKind::User,
                database.QueryTexts("SELECT USERNAME FROM SYS.ALL_USERS ORDER BY USERNAME"));
    tlPerm->ExpandBranch();
    FillColumns(*item);
    // Returns to the grantee focused before, or else to the first one of the first group. That one
    // exists, as a group is added only when it has names. The scroll position comes after the
    // focus, which may itself scroll the grid.
    if (tlPerm->Count() > 0)
        tlPerm->SetFocusedNode(m_granteeRows.value(focused, tlPerm->Node(0)->Child(0)));
    tlPerm->verticalScrollBar()->setValue(top);
    ShowGrants();
}

// `group` is null only when `names` is empty, and then the loop does not run. Roles and users
// share one map by name, which works because Oracle does not let a user and a role have the same
// name.
void TPermissionsFrame::AddGrantees(const QString& caption, ObjectKind kind, const QStringList& names)
{
    const TUpdateLock lock(*tlPerm);
    TTreeNode* group = names.isEmpty() ? nullptr : tlPerm->Add({caption}, ObjectKindTreeImageIndex(kind));
    for (const QString& name : names)
        m_granteeRows[name] = group->Add({name}, kind, TGrantFieldInfo());
}

void TPermissionsFrame::FillColumns(TOraCollectionItemBase& item)
{
    TOraCollectionBase* columns =
        m_object.Kind == ObjectKind::Table ? item.GetSubCollection(CollectionKind::Fields) : nullptr;
    const TUpdateLock lock(*tlFields);
    tlFields->Clear();
    for (const QString& name : columns ? columns->GetNameList() : QStringList())
        tlFields->Add({name}, ObjectKind::Field);
    // Objects other than tables have no rows here, and the grid is hidden. The active grid then
    // goes back to `tlPerm`, so that commands do not act on a hidden grid.
    tlFields->setVisible(tlFields->Count() > 0);
    if (tlFields->Count() == 0)
        m_activeGrid = tlPerm;
}

void TPermissionsFrame::ShowGrants()
{
    // The old records tell which rows were marked, so only those are reset. Taking them out with
    // `exchange` also leaves `m_records` empty if the object can no longer be found.
    for (const TOraPermissionRec& record : std::exchange(m_records, {})) {
        if (TTreeNode* row = FindGrantee(record.GranteeName)) {
            row->SetValues({row->Text()});
            row->Data = TGrantFieldInfo();
        }
    }
    if (TOraCollectionItemBase* item = m_object.FindMetaObject()) {
        item->GetItemWithGrants()->LoadPermissions();
        m_records = item->GetItemWithGrants()->GetPermissions();
    }
    for (const TOraPermissionRec& record : m_records) {
        TTreeNode* row = FindGrantee(record.GranteeName);
        // A record without a column name is a grant on the whole object and sets the cell's state.
        // One with a name only adds to `OnColumns`: Update on a single column leaves the cell at
        // "Not granted" with the ▥ mark.
        if (row && record.ColumnName.isEmpty()) {
            RaiseState(*row, ColumnOf(record.PrivilegeIndex), record.Kind);
        } else if (row) {
            TOraPrivileges& onColumns = row->DataAs<TGrantFieldInfo>()->OnColumns;
            onColumns = onColumns | TOraPrivileges{record.PrivilegeIndex};
        }
    }
    // `OnColumns` is data of the row and not a cell value, so a repaint is asked for here.
    tlPerm->viewport()->update();
    ShowColumnGrants();
}

void TPermissionsFrame::ShowColumnGrants()
{
    QHash<QString, TTreeNode*> rows;
    for (TTreeNode* row : tlFields->Nodes()) {
        row->SetValues({row->Text()});
        rows[row->Text()] = row;
    }
    const TTreeNode* grantee = FocusedGrantee();
    for (const TOraPermissionRec& record : m_records) {
        // Records on the whole object have an empty column name, which matches no row, so they do
        // not show in this grid.
        TTreeNode* row = grantee && record.GranteeName == grantee->Text() ? rows.value(record.ColumnName) : nullptr;
        if (row && FieldPrivileges().contains(record.PrivilegeIndex))
            RaiseState(*row, int(FieldPrivileges().indexOf(record.PrivilegeIndex)) + 1, record.Kind);
    }
}

// Changing

const TTreeNode* TPermissionsFrame::FocusedGrantee() const
{
    const TTreeNode* row = tlPerm->FocusedNode();
    return row && row->Parent() ? row : nullptr;
}

// The reverse of `ColumnOf` for `tlPerm`: column 1 is the first `Privilege`. The name column and a
// missing focus, both below 1, give nothing.
std::optional<Privilege> TPermissionsFrame::PrivilegeAt(const TTreeList& grid, int column) const
{
    if (column < 1)
        return {};
    return &grid == tlPerm ? Privilege(column - 1) : FieldPrivileges().at(column - 1);
}

std::optional<GrantKind> TPermissionsFrame::FocusedState() const
{
    const TTreeList& grid = *m_activeGrid;
    if (!FocusedGrantee() || !grid.FocusedNode() || grid.FocusedColumn() < 1)
        return {};
    return StateAt(*grid.FocusedNode(), grid.FocusedColumn());
}

void TPermissionsFrame::FrameActionsUpdate()
{
    const std::optional<GrantKind> state = FocusedState();
    const bool user = FocusedGrantee() && FocusedGrantee()->Kind() == ObjectKind::User;
    const bool onColumns = m_activeGrid == tlFields;
    aGrant->setEnabled(state && state != GrantKind::Granted);
    aGrantWO->setEnabled(state && state != GrantKind::WithGrantOption);
    aRevoke->setEnabled(state && state != GrantKind::None);
    // Row commands need a focused row but no focused privilege, so they stay enabled while the
    // name column has the focus.
    for (TAction* action : {aGrantAll, aGrantAllWO, aRevokeAll})
        action->setEnabled(FocusedGrantee() && m_activeGrid->FocusedNode());
    for (TAction* action : {aGrantOnAll, aGrantOnAllWO, aRevokeOnAll}) {
        action->setEnabled(state.has_value());
        // These commands go down the rows of one column, so they are shown only for `tlFields`,
        // and the one with the grant option only for a user.
        action->setVisible(onColumns && (user || action != aGrantOnAllWO));
    }
    aGrantWO->setVisible(user);
    aGrantAllWO->setVisible(user);
}

// With five table columns and the focus on Update in `tlFields`, `Reach::Column` gives five cells
// of Update, and `Reach::Row` gives the three privileges of one column. Without a focused node the
// list holds a null row, which the inner loop skips.
QList<TPermissionsFrame::TCell> TPermissionsFrame::FocusedCells(Reach reach) const
{
    const TTreeList& grid = *m_activeGrid;
    QList<TCell> cells;
    for (const TTreeNode* row : reach == Reach::Column ? grid.Nodes() : TTreeNode::List{grid.FocusedNode()}) {
        for (int column = 1; row && column < int(grid.Columns().size()); ++column) {
            if (reach == Reach::Row ? grid.Column(column).Visible() : column == grid.FocusedColumn())
                cells << TCell{&grid == tlFields ? row->Text() : QString(), *PrivilegeAt(grid, column)};
        }
    }
    return cells;
}

void TPermissionsFrame::CycleFocusedCell()
{
    if (const std::optional<GrantKind> state = FocusedState()) {
        // A role cannot hold the grant option.
        const int states = FocusedGrantee()->Kind() == ObjectKind::User ? 3 : 2;
        // A user goes from not granted to granted, to grant option, and back. For a role 1 + 1 is
        // not below 2, so granted is followed directly by not granted.
        Change(Reach::Cell, int(*state) + 1 < states ? GrantKind(int(*state) + 1) : GrantKind::None);
    }
}

void TPermissionsFrame::Change(const QList<TCell>& cells, GrantKind state)
{
    TOraCollectionItemBase* item = m_object.FindMetaObject();
    if (!item || !FocusedGrantee())
        return;
    const QString grantee = FocusedGrantee()->Text();
    const CollectionKind granteeKind = ObjectKindToCollectionKind(FocusedGrantee()->Kind());
    // The script is the difference to what the server has now.
    ShowGrants();

    TOraGrants grants;
    // Finds or adds the one grant per column that collects its privileges; an empty column name
    // stands for the object itself.
    const auto grantOn = [&](const QString& column) -> TOraGrant& {
        if (TOraGrant* known = grants.Find(*item, column))
            return *known;
        TOraGrant& grant = grants.Add();
        grant.GranteeName = grantee;
        grant.GrantedObject = item;
        grant.ColumnName = column;
        return grant;
    };
    // First the present state goes in, then the wanted one. The statements come from the
    // difference, so cells that already have the state add nothing, and an empty script ends the
    // change.
    for (const TOraPermissionRec& record : m_records) {
        if (record.GranteeName == grantee)
            grantOn(record.ColumnName).LoadPrivilege(record.PrivilegeIndex, record.Kind);
    }
    for (const TCell& cell : cells)
        grantOn(cell.ColumnName).SetPrivilege(cell.Right, state);
    const QString script = grants.GetChangeStatements();
    if (script.isEmpty())
        return;

    // The grantee's own item, if it is loaded, is marked as out of date, since its grants are
    // about to change.
    TOraCollectionBase* grantees = item->GetDatabase().GetCollection(granteeKind);
    if (TOraCollectionItemBase* cached = grantees ? grantees->FindLoadedItem(grantee) : nullptr)
        cached->SetRefreshed(false);
    item->AddSQLChange(script);
    RunReportingErrors([item] { item->ApplyChanges(); });
    // Read again whether or not the script succeeded, so a refused change does not stay visible in
    // the grid.
    ShowGrants();
}

} // namespace quillon
