/*
 * Shows and edits the Oracle privileges of one user or role in four grids: object grants, column
 * grants, system privileges and roles. Choosing a grantee or a filter fills the rows of `m_model`,
 * and the grid nodes only point back at those rows, so drawing, hints and edits go through
 * `StateAt` and `SetCell`. Edits stay in the model until `CompileObject` collects them into the
 * grantee, applies them and reloads the window. `m_filling` mutes the box and list handlers while
 * code changes the controls. Paths that would replace edited rows call `ConfirmApplyChanges`
 * first, and its result tells them whether to go on.
 */
#include "services/grants/grant_manager_window.h"

#include "controls/bars/bar_links.h"
#include "controls/core/busy_cursor.h"
#include "controls/icons.h"
#include "foundation/messages.h"
#include "metadata/core/collection.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/security/grantee.h"
#include "shell/windows/windows_manager.h"

#include <QLabel>
#include <QMouseEvent>

namespace quillon {
namespace {

constexpr int HelpContext = 9292;
constexpr int NameWidth = 240;
// Added to the text width of each privilege caption, so that a column is as wide as its own header
// needs.
constexpr int CaptionMargin = 26;
// Milliseconds to rest on a table before its columns are listed, so that moving through the rows
// with the arrow keys does not load the columns of each table passed.
constexpr int ColumnsPause = 200;
// Milliseconds without typing before the name filter is applied.
constexpr int FilterPause = 500;
// Background of the cells for which `StateAt` gives no state.
const QColor NotApplicable(224, 224, 216);
/// Marks a cell whose privilege is also held on columns.
const QString ColumnGrantsMark = QStringLiteral("▥");

/// In the order of `Privilege`.
constexpr std::pair<const char*, const char*> PrivilegeColumns[]{{"tlAlter", "Alter"},
                                                                 {"tlDelete", "Delete"},
                                                                 {"tlExecute", "Execute"},
                                                                 {"tlDebug", "Debug"},
                                                                 {"tlFlashback", "Flashback"},
                                                                 {"tlIndex", "Index"},
                                                                 {"tlInsert", "Insert"},
                                                                 {"tlOnCommitRefersh", "On Commit Refersh"},
                                                                 {"tlQueryRewrite", "Query Rewrite"},
                                                                 {"tlRead", "Read"},
                                                                 {"tlReferences", "References"},
                                                                 {"tlSelect", "Select"},
                                                                 {"tlUnder", "Under"},
                                                                 {"tlUpdate", "Update"},
                                                                 {"tlWrite", "Write"}};
/// The privileges of the column grid, by its columns 1 to 3.
constexpr Privilege ColumnGridPrivileges[]{Privilege::Insert, Privilege::References, Privilege::Update};

struct TGranteeEntry {
    QString Name;
    bool IsRole = false;
};

/// The image and hint of a cell state, by its value.
constexpr std::pair<const char*, const char*> StateLooks[]{
    {"", ""},
    {"dialog-ok-apply", "Granted"},
    {"db-privilege+ok", "Granted with grant option"},
    {"edit-delete", "Revoked"},
};

// Indexes `StateLooks` by the numeric value of the state, so the table must keep the order of
// `CellState`. Empty returns a null icon without a lookup.
QIcon StateIcon(CellState state)
{
    return state == CellState::Empty ? QIcon() : Icon(StateLooks[int(state)].first);
}

// The text does three jobs: tooltip, entry of the cell's list, and key by which `OnValidate` turns
// the chosen entry back into a state. The translated texts must therefore differ from one another.
QString StateHint(CellState state)
{
    return state == CellState::Empty ? QString() : Tr(StateLooks[int(state)].second);
}

} // namespace

// Builds the layout, the grid columns, the filter boxes and the legend. It loads no data; `Reload`
// and `SelectGrantee` do that once there is a database.
TfmGrantManager::TfmGrantManager()
{
    SetHelpContext(this, HelpContext);
    SetHelpContext(tsObjGrants, 9292);
    SetHelpContext(tsSysPrivs, 9295);
    SetHelpContext(tsRoles, 9296);

    auto* title = new QLabel(" Database-specific privileges");
    Lay(paClient, Column{title, Grow{pcGrants}});
    Lay(pcGrants->AddPage(tsObjGrants),
        Column{Row{cbObjectType, chGrantedOnly, "&Filter", Grow{cbSchemaFilter}, ".", Grow{edFilter}},
               Grow{Panes{splColumns, {Grow{tlObjPrivs}, gbColumns}}}});
    Lay(gbColumns, Flush{tlColumnsPrivs});
    splColumns->SetControl(gbColumns, 150);
    Lay(pcGrants->AddPage(tsSysPrivs), Flush{tlSysPrivs});
    Lay(pcGrants->AddPage(tsRoles), Flush{tlRoles});

    std::vector<TColumnSpec> columns{{"tlObjectName", "Object Name", NameWidth}};
    // The name takes column 0, so the privilege with value n stands in column n + 1.
    // `PrivilegeAt`, `ShowPrivilegeColumns` and the cell style rely on this shift.
    for (const auto& [name, caption] : PrivilegeColumns)
        columns.push_back({name, caption, fontMetrics().horizontalAdvance(caption) + CaptionMargin});
    tlObjPrivs->SetColumns(columns);
    tlObjPrivs->SetFixedFirstColumn(true);
    // The + 1 steps over the name column. The three privilege columns of the lower grid all take
    // the width of References.
    const int width = columns[int(Privilege::References) + 1].Width;
    tlColumnsPrivs->SetColumns({{"tlColumnName", "Column Name", NameWidth},
                                {"tlColumnInsert", "Insert", width},
                                {"tlColumnReferences", "References", width},
                                {"tlColumnUpdate", "Update", width}});
    tlSysPrivs->SetColumns({{"tlSysPrivilege", "Privilege", 280}, {"tlGrantSysPrivs", "Granted", 90}});
    tlRoles->SetColumns(
        {{"tlRole", "Role", 280}, {"tlGrantRoles", "Granted", 90}, {"tlDefaultRole", "Default Role", 90}});
    tlUsers->SetColumns({{"tlUserName", "User/Role"}});
    tlUsers->SetReadOnly(true);
    // Must follow the `SetColumns` calls, because `SetUpGrid` walks the columns that exist at that
    // moment.
    for (TTreeList* grid : {tlObjPrivs, tlColumnsPrivs, tlSysPrivs, tlRoles})
        SetUpGrid(*grid);

    // "All objects" has to be the first entry: clearing the filter selects index 0, and the item
    // data None makes `Filter` ask for all kinds.
    cbObjectType->addItem(KindIcon(ObjectKind::Schema), GetLocalizedText("sAllObjects", "All objects"),
                          int(ObjectKind::None));
    std::vector<const TGrantObjectKind*> listed;
    for (const TGrantObjectKind& kind : GrantObjectKinds())
        listed.push_back(&kind);
    // Sorts pointers, so the shared list of kinds keeps its own order, which is the order of the
    // rows.
    std::ranges::sort(listed, {}, &TGrantObjectKind::ListPosition);
    for (const TGrantObjectKind* kind : listed)
        cbObjectType->addItem(KindIcon(kind->Kind), GetLocalizedText(kind->Identifier, kind->Caption), int(kind->Kind));
    cbGrantee->setMinimumWidth(188);
    cbGrantee->setToolTip("User/Role");
    // The name filter works only within a schema, and the box starts without one.
    edFilter->setEnabled(false);

    // The legend of the cell images.
    // The samples stand in a column as wide as an image, so that the texts beside them line up.
    constexpr int SampleWidth = 16;
    std::vector<TLayoutItem> legend;
    for (const CellState state : {CellState::Granted, CellState::WithGrantOption, CellState::Revoked}) {
        auto* image = new QLabel;
        image->setPixmap(StateIcon(state).pixmap(SampleWidth));
        image->setFixedWidth(SampleWidth);
        legend.push_back(Row{image, StateHint(state), Stretch{}});
    }
    auto* mark = new QLabel(ColumnGrantsMark);
    mark->setFixedWidth(SampleWidth);
    mark->setAlignment(Qt::AlignCenter);
    legend.push_back(Row{mark, Tr("Has grants for columns"), Stretch{}});
    Lay(paLegend, Column(legend));
    ngGrantee->AddControl(tlUsers);
    ngLegend->AddControl(paLegend);
    nbNavBar->AddGroup(ngGrantee);
    nbNavBar->AddGroup(ngLegend);

    // Each start of a running timer begins the pause anew, so a burst of events leads to one
    // timeout after the last of them.
    m_columnsTimer.setSingleShot(true);
    m_columnsTimer.setInterval(ColumnsPause);
    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(FilterPause);
    // Comes last, so that filling the boxes above does not yet reach the handlers.
    ConnectCommands();
}

TfmGrantManager::~TfmGrantManager()
{
    // The grids outlive this part of the window and may still lay out their rows.
    for (TTreeList* grid : {tlObjPrivs, tlColumnsPrivs, tlSysPrivs, tlRoles}) {
        // Both callbacks capture this window and read its model, so a grid that painted after the
        // destructor would call into a destroyed object.
        grid->OnGetCellStyle = nullptr;
        grid->OnGetHint = nullptr;
    }
}

// Connects actions, boxes, lists and timers to their handlers. The conditions given to
// `EnableWhen` and `ShowWhen` read the current state when they are called, so no handler here has
// to switch an action by hand.
void TfmGrantManager::ConnectCommands()
{
    AddCommands(ngGeneral, {aRefresh, aEditUser, aEditRole, aCompile, aClearFilter});
    // The bar offers the editor of the grantee's kind only; the toolbar keeps both buttons.
    for (TAction* action : {aEditUser, aEditRole})
        ngGeneral->ItemOf(action)->SetHiddenWhenDisabled(true);
    LinksOf(ToolBar).Insert(GetDefaultSizeLinkIndex(), cbGrantee);
    LinksOf(pmGrants).Add({aGrant, aGrantWithGrantOptions, aRevoke, aGrantAll, aRevokeAll, NewGroup, aRefresh});
    pcGrants->setContextMenuPolicy(Qt::CustomContextMenu);
    When(pcGrants, &QWidget::customContextMenuRequested,
         [this](const QPoint& point) { pmGrants->popup(pcGrants->mapToGlobal(point)); });

    // The grid is never null, but the node is null when nothing is focused.
    const auto focused = [this] {
        TTreeList* grid = ActiveGrid();
        return std::pair(grid, grid->FocusedNode());
    };
    for (const auto& [action, state] : {std::pair(aGrant, CellState::Granted),
                                        {aGrantWithGrantOptions, CellState::WithGrantOption},
                                        {aRevoke, CellState::Revoked}}) {
        // Each action's lambdas need their own copy of the state, as they run long after this loop
        // and its list are gone.
        const CellState target = state;
        WhenExecuted(action, [this, target] { SetFocusedCell(target); });
        // An action is off where its state is already shown: on a granted cell Grant is off while
        // Revoke is on. `CanSet` must be tested first, because it rejects the null node that
        // `StateAt` would dereference.
        EnableWhen(action, [this, focused, target] {
            const auto [grid, node] = focused();
            return CanSet(*grid, node, grid->FocusedColumn(), target)
                   && StateAt(*grid, *node, grid->FocusedColumn()) != target;
        });
    }
    ShowWhen(aGrantWithGrantOptions, [this] { return GranteeIsUser(); });
    WhenExecuted(aGrantAll, [this] { SetFocusedRow(CellState::Granted); });
    WhenExecuted(aRevokeAll, [this] { SetFocusedRow(CellState::Revoked); });
    // Grant All and Revoke All work on a row of the object grid, so both are off on the other two
    // pages and without a focused object.
    EnableWhen({aGrantAll, aRevokeAll},
               [this] { return pcGrants->currentWidget() == tsObjGrants && RowOf(tlObjPrivs->FocusedNode()); });
    ShowWhen(aCompile, [this] { return m_model.IsModified(); });
    EnableWhen(aRefresh, [this] { return GetManagerDatabase() != nullptr; });
    // After a Yes, `CompileObject` has already reloaded the window on success, so a reload here is
    // needed only when there was nothing to apply or the user answered No.
    WhenExecuted(aRefresh, [this] {
        if (ConfirmApplyChanges())
            Reload();
    });
    EnableWhen(aEditUser, [this] { return GranteeIsUser(); });
    EnableWhen(aEditRole, [this] { return m_granteeItem && !GranteeIsUser(); });
    WhenExecuted(aEditUser, [this] { EditGrantee(); });
    WhenExecuted(aEditRole, [this] { EditGrantee(); });
    WhenExecuted(aClearFilter, [this] {
        // Resetting four controls would otherwise fire their handlers one by one and could ask
        // about pending changes more than once.
        const QScopedValueRollback filling(m_filling, true);
        cbObjectType->setCurrentIndex(0);
        cbSchemaFilter->setCurrentIndex(0);
        edFilter->clear();
        chGrantedOnly->setChecked(false);
        // Must be reset by hand before the call below, since `ObjectFilterChanged` returns at once
        // while the flag is set and the guard would restore it only at the end of the lambda.
        m_filling = false;
        ObjectFilterChanged();
    });

    // Without the DBA views there are no system privileges or roles to show.
    pcGrants->OnPageChanging.Subscribe(this, [this](TTabSheet* page, bool& allowed) {
        const TOraDatabase* database = GetManagerDatabase();
        if (page == tsObjGrants || !database || database->HasCatalogPrivileges)
            return;
        // Only the object page stays reachable. `SelectGrantee` tests the same flag and does not
        // fill the other two pages either.
        allowed = false;
        ShowErrorBox(GetLocalizedText("sErrorInsufficientPrivs", "Insufficient privileges to perform this action"));
    });
    // The flag matters here because `SelectGrantee` and `FillGrantees` move the focus themselves,
    // which would otherwise select the grantee a second time.
    When(tlUsers, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) {
        if (node && !m_filling)
            SelectGrantee(node->Text(), node->Kind() == ObjectKind::Role);
    });
    // Qt emits `activated` only for a choice by the user, not for `setCurrentIndex`, so this
    // handler needs no test of `m_filling`. The item data holds whether the entry is a role.
    When(cbGrantee, &QComboBox::activated,
         [this](int index) { SelectGrantee(cbGrantee->itemText(index), cbGrantee->itemData(index).toBool()); });
    When(cbObjectType, &QComboBox::currentIndexChanged, [this] { ObjectFilterChanged(); });
    When(cbSchemaFilter, &QComboBox::currentIndexChanged, [this] { ObjectFilterChanged(); });
    // On a Yes the reload has already filled the grid with the new check state, as `Filter` reads
    // the box directly.
    When(chGrantedOnly, &QCheckBox::toggled, [this] {
        if (!m_filling && ConfirmApplyChanges())
            FillObjectGrid();
    });
    // Typing only restarts the pause; the grid is filled once, when the timer runs out.
    When(edFilter, &QLineEdit::textChanged, [this] {
        if (!m_filling)
            m_filterTimer.start();
    });
    When(&m_filterTimer, &QTimer::timeout, [this] { FillObjectGrid(); });
    When(&m_columnsTimer, &QTimer::timeout, [this] { ShowColumnPrivileges(); });
    When(tlObjPrivs, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) {
        // The old columns go at once, before the pause, so that they never stand beside another
        // object.
        tlColumnsPrivs->Clear();
        m_columnsRow = nullptr;
        const TGrantObjectRow* row = RowOf(node);
        // Only tables list columns, and only while the panel is visible. The node is kept for
        // `ShowColumnPrivileges`, which runs when the pause ends.
        if (row && row->Kind == ObjectKind::Table && gbColumns->isVisible()) {
            m_columnsRow = node;
            m_columnsTimer.start();
        }
    });
}

// Gives a grid the shared cell behaviour. The callbacks capture the grid by reference and this
// window, and each finds its state through `StateAt`, so one set of them serves all four grids.
void TfmGrantManager::SetUpGrid(TTreeList& grid)
{
    grid.SetGridLines(true);
    grid.SetPopupMenu(pmGrants);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    // A double click cycles a cell; a click on the focused cell, or F2, chooses its state from a list.
    grid.setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Mouse events of an item view arrive at its viewport, so the filter for double clicks has to
    // sit there and not on the grid.
    grid.viewport()->installEventFilter(this);
    for (int column = 1; column < int(grid.Columns().size()); ++column) {
        TTreeColumn& cells = grid.Column(column);
        // The default role cell is a plain on or off, so it gets no list of states and is changed
        // by double click or menu.
        if (&grid == tlRoles && column == 2)
            continue;
        cells.Type = Cell::Combo;
        cells.OnGetItems = [this, &grid](const TTreeNode&) {
            QStringList items{StateHint(CellState::Revoked), StateHint(CellState::Granted)};
            // On objects a role gets no grant option, but system privileges and roles can pass to
            // a role with the admin option. `CanSet` and `CycleFocusedCell` keep the same rule, so
            // the three must change together.
            if (GranteeIsUser() || &grid == tlSysPrivs || &grid == tlRoles)
                items << StateHint(CellState::WithGrantOption);
            return items;
        };
    }
    // No editor opens on the name column or on a cell that does not apply.
    grid.OnEditing = [this, &grid](const TTreeNode& node, int column) {
        return StateAt(grid, node, column).has_value();
    };
    // The model holds the state, and the cell keeps no text of its own.
    grid.OnValidate = [this, &grid](TTreeNode& node, int column, QVariant& value) {
        for (const CellState state : {CellState::Granted, CellState::WithGrantOption, CellState::Revoked}) {
            if (value.toString() == StateHint(state))
                SetCell(grid, node, column, state);
        }
        return false;
    };
    grid.OnGetCellStyle = [this, &grid](const TTreeNode& node, int column, TCellStyle& style) {
        const std::optional<CellState> state = StateAt(grid, node, column);
        if (!state) {
            // A default role means nothing for a grantee that is itself a role, so that column is
            // greyed too. Column 0 has no state either but keeps its normal background.
            if (column > 0 && (&grid == tlObjPrivs || (&grid == tlRoles && m_model.GranteeIsRole())))
                style.Background = NotApplicable;
            return;
        }
        style.Image = StateIcon(*state);
        const TGrantObjectRow* row = &grid == tlObjPrivs ? RowOf(&node) : nullptr;
        // The subtraction is valid here because a state in the object grid implies a column of at
        // least 1.
        if (row && row->HasColumnGrants(Privilege(column - 1)))
            style.Text = ColumnGrantsMark;
    };
    grid.OnGetHint = [this, &grid](const TTreeNode& node, int column) {
        const std::optional<CellState> state = StateAt(grid, node, column);
        return state ? StateHint(*state) : QString();
    };
    When(&grid, &TTreeList::NodeActivated, [this, &grid] { CycleFocusedCell(grid); });
    // `ActiveGrid` needs this to tell the object grid from the column grid, which share a page.
    When(&grid, &TTreeList::FocusedNodeChanged, [this, &grid] { m_activeGrid = &grid; });
}

QString TfmGrantManager::GetObjectName() const
{
    return GetLocalizedText("sGrantManager", "Grant Manager");
}

void TfmGrantManager::UpdateCaption()
{
    SetCaption(GetObjectName());
    TfmBaseDBDependTool::UpdateCaption();
}

// Filling

void TfmGrantManager::Reload()
{
    // Refills the grantees and schemas and then selects the grantee again, keeping the filter and
    // the current grantee where they still exist. Callers clear the modified flag of the model
    // first, or `SelectGrantee` would ask about the changes in the middle of the reload.
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    const QScopedValueRollback filling(m_filling, true);
    // Read before the boxes are cleared, because clearing and refilling them moves their current
    // index.
    const int type = cbObjectType->currentIndex();
    const QString schema = cbSchemaFilter->currentText();
    const int schemaIndex = cbSchemaFilter->currentIndex();
    const QString name = edFilter->text();
    FillGrantees();
    cbSchemaFilter->clear();
    cbSchemaFilter->addItem(KindIcon(ObjectKind::Schema), GetLocalizedText("sCF_All", "(All)"));
    if (TOraCollectionBase* schemas = database->GetCollection(CollectionKind::Schemas)) {
        schemas->RefreshNamesIfExpired();
        for (const QString& owner : schemas->GetNameList())
            cbSchemaFilter->addItem(KindIcon(ObjectKind::Schema), owner);
    }
    cbObjectType->setCurrentIndex(std::max(type, 0));
    // The schema is found again by its text, since its place may have moved: one that was at 5 and
    // is now at 7 is selected at 7. If it is gone, `findText` gives -1 and the box falls back to
    // 0, "(All)".
    cbSchemaFilter->setCurrentIndex(schemaIndex > 0 ? std::max(cbSchemaFilter->findText(schema), 0) : 0);
    edFilter->setText(name);
    m_filling = false;
    KeepShownFilter();
    const TTreeNode* grantee = tlUsers->FocusedNode();
    // Only now, because `FillGrantees` above still needs the old item to find the node to focus.
    m_granteeItem = nullptr;
    if (grantee)
        SelectGrantee(grantee->Text(), grantee->Kind() == ObjectKind::Role);
    ShowPrivilegeColumns();
    SetModified(false);
}

// Lists users and then roles in both the tree and the box, and focuses the current grantee or else
// the first entry. It needs a database and expects `m_filling` to be set, as moving the focus
// would otherwise select a grantee.
void TfmGrantManager::FillGrantees()
{
    TOraDatabase& database = *GetManagerDatabase();
    const TBusyCursor busy;
    const QString current = m_granteeItem ? m_granteeItem->GetName() : QString();
    // Also true when there is no grantee, which does no harm: the name is then empty and matches
    // no entry.
    const bool currentIsRole = !GranteeIsUser();
    const TUpdateLock lock(*tlUsers);
    tlUsers->Clear();
    cbGrantee->clear();
    TTreeNode* focus = nullptr;
    for (const auto& [kind, collectionKind] :
         {std::pair(ObjectKind::User, CollectionKind::Users), {ObjectKind::Role, CollectionKind::Roles}}) {
        TOraCollectionBase* collection = database.GetCollection(collectionKind);
        // Roles are left out where the database does not give access to the catalog views.
        if (!collection || (kind == ObjectKind::Role && !database.HasCatalogPrivileges))
            continue;
        collection->RefreshNamesUnlessRecent();
        for (const QString& name : collection->GetNameList()) {
            TTreeNode* node = tlUsers->Add({name}, kind);
            cbGrantee->addItem(KindIcon(kind), name, kind == ObjectKind::Role);
            // The name alone is not enough; the kind must match too.
            if (name == current && (kind == ObjectKind::Role) == currentIsRole)
                focus = node;
        }
    }
    if (!focus && tlUsers->Count() > 0)
        focus = tlUsers->Node(0);
    tlUsers->SetFocusedNode(focus);
}

// Makes a user or role the current grantee, moves both selectors to it and fills the grids. Does
// nothing without a database.
void TfmGrantManager::SelectGrantee(const QString& name, bool role)
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    if (m_model.IsModified() && !m_filling) {
        // False means that the user chose to apply. A successful apply reloads with
        // `m_granteeItem` still on the edited grantee, so the window stays there instead of going
        // to the new choice.
        if (!ConfirmApplyChanges())
            return;
    }
    TOraCollectionItemBase* item = database->FindObject(role ? CollectionKind::Roles : CollectionKind::Users, name);
    m_granteeItem = item;
    // The cast gives null if the object was not found or is no grantee, and the test further down
    // then stops the filling.
    m_model.SetGrantee(dynamic_cast<TOraGrantee*>(item));
    {
        // Setting the focused node below would otherwise call this method again through the list's
        // handler.
        const QScopedValueRollback filling(m_filling, true);
        cbGrantee->setCurrentIndex(cbGrantee->findText(name));
        if (TTreeNode* node = tlUsers->FindNode([&](const TTreeNode& node) {
                return node.Text() == name && (node.Kind() == ObjectKind::Role) == role;
            })) {
            tlUsers->SetFocusedNode(node);
            tlUsers->scrollTo(tlUsers->IndexOf(node));
        }
    }
    if (!m_model.Grantee())
        return;
    FillObjectGrid();
    // Same condition as for opening the two pages.
    if (database->HasCatalogPrivileges) {
        FillSystemPrivileges();
        FillRoles();
    }
    // The rows have just been loaded, so there is nothing to apply.
    m_model.ClearModified();
}

// Sets the filter to one object, for a window opened from that object. The handlers are muted
// while the boxes change, and the grid is filled once at the end.
void TfmGrantManager::PresetObjects(ObjectKind kind, const QString& schema, const QString& name)
{
    {
        const QScopedValueRollback filling(m_filling, true);
        const int type = cbObjectType->findData(int(kind));
        // A kind that is not in the list leaves the box as it is.
        if (type >= 0)
            cbObjectType->setCurrentIndex(type);
        // The name stands in its box also without a schema, where the box stays off and filters nothing.
        if (const int index = cbSchemaFilter->findText(schema, Qt::MatchExactly); !schema.isEmpty() && index > 0)
            cbSchemaFilter->setCurrentIndex(index);
        edFilter->setText(name);
    }
    // A pause started by earlier typing would fill the grid a second time.
    m_filterTimer.stop();
    KeepShownFilter();
    ShowPrivilegeColumns();
    FillObjectGrid();
}

// Remembers the indexes that the grid now shows, so that `ObjectFilterChanged` can go back to them
// after the box has already changed.
void TfmGrantManager::KeepShownFilter()
{
    m_savedTypeIndex = cbObjectType->currentIndex();
    m_savedSchemaIndex = cbSchemaFilter->currentIndex();
}

// Builds the filter from the boxes. The text of the name box counts only with a schema: with
// "(All)" chosen and "EMP" typed, the prefix stays empty.
TGrantObjectFilter TfmGrantManager::Filter() const
{
    TGrantObjectFilter filter{.Kind = ObjectKind(cbObjectType->currentData().toInt()),
                              .GrantedOnly = chGrantedOnly->isChecked()};
    if (cbSchemaFilter->currentIndex() > 0) {
        filter.Schema = cbSchemaFilter->currentText();
        filter.NamePrefix = edFilter->text();
    }
    return filter;
}

// Reloads the rows of the model and draws one node for each. It does not ask about pending
// changes, so the callers settle those before.
void TfmGrantManager::FillObjectGrid()
{
    TOraDatabase* database = GetManagerDatabase();
    m_filterTimer.stop();
    m_columnsTimer.stop();
    // This points to a node that `Clear` below destroys, so it must be dropped first.
    m_columnsRow = nullptr;
    tlColumnsPrivs->Clear();
    if (!database || !m_model.Grantee())
        return;
    const TBusyCursor busy;
    const TGrantObjectFilter filter = Filter();
    edFilter->setEnabled(filter.IsActive());
    m_model.FillObjects(*database, filter);
    const TUpdateLock lock(*tlObjPrivs);
    tlObjPrivs->Clear();
    const std::vector<TGrantObjectRow>& rows = m_model.Rows();
    // The node carries the index of its row, stored as `std::size_t`, the type that `RowOf` asks
    // for.
    for (std::size_t index = 0; index < rows.size(); ++index)
        tlObjPrivs->Add({rows[index].Text}, rows[index].Kind, index);
    // Focuses the first privilege cell and not the name, so that the grant actions have a cell to
    // work on.
    if (tlObjPrivs->Count() > 0)
        tlObjPrivs->SetFocusedNode(tlObjPrivs->Node(0), 1);
}

// Adds one node for each row of the model, in the same order. `StateAt` and `SetCell` use the
// node's index as the row's index, so this grid must not be sorted or filtered apart from the
// model.
void TfmGrantManager::FillSystemPrivileges()
{
    const TBusyCursor busy;
    m_model.FillSystemPrivileges(
        GetManagerDatabase()->QueryTexts("SELECT NAME FROM SYS.SYSTEM_PRIVILEGE_MAP ORDER BY NAME"));
    const TUpdateLock lock(*tlSysPrivs);
    tlSysPrivs->Clear();
    for (const TGrantRightRow& row : m_model.SystemPrivileges())
        tlSysPrivs->Add({row.Name})->SetImage(Icon("db-privilege"));
}

// Node and row are matched by position here as well, as for the system privileges.
void TfmGrantManager::FillRoles()
{
    const TBusyCursor busy;
    m_model.FillRoles(*GetManagerDatabase());
    const TUpdateLock lock(*tlRoles);
    tlRoles->Clear();
    for (const TGrantRightRow& row : m_model.Roles())
        tlRoles->Add({row.Name}, ObjectKind::Role);
}

void TfmGrantManager::ShowColumnPrivileges()
{
    m_columnsTimer.stop();
    // Emptied while the columns are fetched, so that a repaint in between finds no row and draws
    // no states.
    TGrantObjectRow* row = RowOf(std::exchange(m_columnsRow, nullptr));
    TOraCollectionItemBase* table = row ? row->Object.Get() : nullptr;
    TOraCollectionBase* columns = table ? table->GetSubCollection(CollectionKind::Fields) : nullptr;
    const TUpdateLock lock(*tlColumnsPrivs);
    tlColumnsPrivs->Clear();
    // Set again before the names are added, because the states of the new cells are looked up
    // through this node.
    m_columnsRow = tlObjPrivs->FocusedNode();
    for (const QString& name : columns ? columns->GetNameList() : QStringList())
        tlColumnsPrivs->Add({name}, ObjectKind::Field);
}

// Shows only the privilege columns that the chosen object type can use. Hidden columns stay in
// place, so the column numbers keep matching the privileges.
void TfmGrantManager::ShowPrivilegeColumns()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    const TOraPrivileges shown = GrantablePrivilegesOf(*database, ObjectKind(cbObjectType->currentData().toInt()));
    for (int bit = 0; bit < int(OraObjectPrivilegeNames.size()); ++bit) {
        // Flashback is offered only from Oracle 10g on, whatever the kind allows.
        const bool flashback = Privilege(bit) != Privilege::Flashback || database->ServerVersion >= Oracle10g;
        tlObjPrivs->Column(bit + 1).SetVisible(shown.Has(Privilege(bit)) && flashback);
    }
}

// Handles a new object type or schema. With pending changes, a Yes applies them and puts both
// boxes back to the filter shown before; a No drops the changes and keeps the new choice.
void TfmGrantManager::ObjectFilterChanged()
{
    if (m_filling)
        return;
    // Applying the changes reloads the window with the boxes as they are now, so the shown filter is read first.
    const int type = m_savedTypeIndex;
    // Copied, because the reload inside `ConfirmApplyChanges` overwrites the saved indexes.
    const int schema = m_savedSchemaIndex;
    if (!ConfirmApplyChanges()) {
        const QScopedValueRollback filling(m_filling, true);
        cbObjectType->setCurrentIndex(type);
        cbSchemaFilter->setCurrentIndex(schema);
    }
    KeepShownFilter();
    edFilter->setEnabled(cbSchemaFilter->currentIndex() > 0);
    ShowPrivilegeColumns();
    FillObjectGrid();
}

// Cells

TGrantObjectRow* TfmGrantManager::RowOf(const TTreeNode* node)
{
    // Null for a missing node, a node without an index, or an index past the current rows. The
    // pointer goes into the model's vector, so it must not be kept across a call of `FillObjects`.
    const std::size_t* index = node ? node->DataAs<std::size_t>() : nullptr;
    return index && *index < m_model.Rows().size() ? &m_model.Rows()[*index] : nullptr;
}

// Turns a grid column into its privilege. Column 7 of the object grid gives value 6, Insert;
// column 2 of the column grid gives References. Name columns and the two grids of rights give
// nothing.
std::optional<Privilege> TfmGrantManager::PrivilegeAt(const TTreeList& grid, int column) const
{
    if (&grid == tlObjPrivs && column >= 1 && column <= int(OraObjectPrivilegeNames.size()))
        return Privilege(column - 1);
    if (&grid == tlColumnsPrivs && column >= 1 && column <= 3)
        return ColumnGridPrivileges[column - 1];
    return {};
}

// The one source for what a cell shows. No value means that the cell does not apply, while Empty
// means that it applies and holds no grant; `CanSet`, editing and the grey background depend on
// that difference.
std::optional<CellState> TfmGrantManager::StateAt(const TTreeList& grid, const TTreeNode& node, int column) const
{
    // `RowOf` and the accessors of the model are not const, but this method only reads through
    // them.
    auto& self = const_cast<TfmGrantManager&>(*this);
    const std::optional<Privilege> privilege = PrivilegeAt(grid, column);
    if (&grid == tlObjPrivs) {
        const TGrantObjectRow* row = self.RowOf(&node);
        if (!row || !privilege || !row->Applicable.Has(*privilege))
            return {};
        return row->DisplayState(*privilege);
    }
    if (&grid == tlColumnsPrivs) {
        // The table is the one whose columns are listed, and the node supplies just the column's
        // name.
        TGrantObjectRow* row = self.RowOf(m_columnsRow);
        if (!row || !privilege)
            return {};
        const TColumnGrantEntry* entry = row->FindColumn(node.Text());
        // A column has an entry only once it has held or been given a privilege, so a missing one
        // counts as Empty.
        return entry ? entry->StateOf(*privilege) : CellState::Empty;
    }
    auto& rows = &grid == tlSysPrivs ? self.m_model.SystemPrivileges() : self.m_model.Roles();
    const int index = node.Index();
    if (column < 1 || index < 0 || index >= int(rows.size()))
        return {};
    // Only the roles grid has a column 2. Its flag is shown as Granted or Empty, so that it fits
    // the same callbacks.
    if (column == 2) {
        if (m_model.GranteeIsRole())
            return {};
        return rows[index].DefaultRole ? CellState::Granted : CellState::Empty;
    }
    return column == 1 ? std::optional(rows[index].Granted) : std::nullopt;
}

// Whether the cell applies and accepts the state. `SetCell` relies on a true result when it
// dereferences the row and the privilege.
bool TfmGrantManager::CanSet(const TTreeList& grid, const TTreeNode* node, int column, CellState state) const
{
    if (!node || !StateAt(grid, *node, column))
        return false;
    if (&grid == tlRoles && column == 2)
        return state != CellState::WithGrantOption;
    return state != CellState::WithGrantOption || GranteeIsUser() || &grid == tlSysPrivs || &grid == tlRoles;
}

// Every single-cell edit ends here, from the menu, the list or a double click. It writes to the
// model, repaints and marks the window as modified.
void TfmGrantManager::SetCell(TTreeList& grid, TTreeNode& node, int column, CellState state)
{
    if (!CanSet(grid, &node, column, state))
        return;
    if (&grid == tlObjPrivs) {
        m_model.SetCell(*RowOf(&node), *PrivilegeAt(grid, column), state);
    } else if (&grid == tlColumnsPrivs) {
        m_model.SetColumnCell(*RowOf(m_columnsRow), node.Text(), *PrivilegeAt(grid, column), state);
        // A column grant can change the mark and the displayed state of the table's own cell
        // above.
        tlObjPrivs->viewport()->update();
    } else {
        auto& rows = &grid == tlSysPrivs ? m_model.SystemPrivileges() : m_model.Roles();
        TGrantRightRow& row = rows[node.Index()];
        // Granted switches the default role on and any other state switches it off, so Revoke
        // works on this cell too.
        if (column == 2)
            m_model.SetDefaultRole(row, state == CellState::Granted);
        else
            m_model.SetRight(row, state);
    }
    grid.viewport()->update();
    Changed();
}

void TfmGrantManager::SetFocusedCell(CellState state)
{
    TTreeList* grid = ActiveGrid();
    if (TTreeNode* node = grid->FocusedNode())
        SetCell(*grid, *node, grid->FocusedColumn(), state);
}

void TfmGrantManager::CycleFocusedCell(TTreeList& grid)
{
    // A double click can hit the node that is already focused, in which case no focus change would
    // record the grid.
    m_activeGrid = &grid;
    TTreeNode* node = grid.FocusedNode();
    const int column = grid.FocusedColumn();
    const std::optional<CellState> state = node ? StateAt(grid, *node, column) : std::nullopt;
    if (!state)
        return;
    if (&grid == tlRoles && column == 2) {
        // Toggles between two states; the longer cycle of the other cells would not fit a flag.
        SetCell(grid, *node, column, *state == CellState::Granted ? CellState::Empty : CellState::Granted);
        return;
    }
    const bool option = GranteeIsUser() || &grid == tlSysPrivs || &grid == tlRoles;
    // The cycle goes on from the state as drawn, which for an object cell may come from a grant on
    // one of its columns.
    SetCell(grid, *node, column, NextCellState(*state, option));
}

void TfmGrantManager::SetFocusedRow(CellState state)
{
    if (TGrantObjectRow* row = RowOf(tlObjPrivs->FocusedNode())) {
        m_model.SetRow(*row, state);
        tlObjPrivs->viewport()->update();
        Changed();
    }
}

// The open page decides first. `m_activeGrid` may still name a grid of another page, so on the
// object page anything but the column grid counts as the object grid.
TTreeList* TfmGrantManager::ActiveGrid() const
{
    if (pcGrants->currentWidget() == tsSysPrivs)
        return tlSysPrivs;
    if (pcGrants->currentWidget() == tsRoles)
        return tlRoles;
    return m_activeGrid == tlColumnsPrivs ? tlColumnsPrivs : tlObjPrivs;
}

// Sets the window's own flag; the model keeps a separate one, and both are cleared together after
// an apply or a No.
void TfmGrantManager::Changed()
{
    SetModified(true);
}

// Also false without a grantee, so a caller that wants to know about a role must test
// `m_granteeItem` as well.
bool TfmGrantManager::GranteeIsUser() const
{
    return m_granteeItem && m_granteeItem->GetKind().Collection == CollectionKind::Users;
}

void TfmGrantManager::EditGrantee()
{
    if (m_granteeItem)
        ClassFactory().OpenEditor(TExplorerObject::CreateFromItem(*m_granteeItem));
}

// Applying

bool TfmGrantManager::CompileObject()
{
    // Applies the edits and reloads. Returns false without a grantee or when the apply fails.
    TOraGrantee* grantee = m_model.Grantee();
    if (!grantee)
        return false;
    const bool applied = RunReportingErrors([&] {
        // The apply runs also without edits in the model; only the collecting is skipped then.
        if (m_model.IsModified())
            m_model.Collect();
        grantee->ApplyChanges();
    });
    // Both flags stay set after a failure, so the edits remain in the grids and can be applied
    // again.
    if (!applied)
        return false;
    // Cleared before `Reload`, which would otherwise come to `SelectGrantee` with the flag set and
    // ask whether to apply what has just been applied.
    m_model.ClearModified();
    SetModified(false);
    grantee->Refresh();
    Reload();
    return true;
}

// True lets the caller go on: nothing was changed, or the user gave the changes up. False means
// that an apply was started, whether or not it succeeded, and the caller should leave its own
// refill.
bool TfmGrantManager::ConfirmApplyChanges()
{
    if (!m_model.IsModified())
        return true;
    if (ConfirmYesNo(
            GetLocalizedText("sYouWantCompile", "Some grants have been changed. Do you want to apply changes?"))) {
        CompileObject();
        return false;
    }
    // Only the flags are cleared; the edited rows stay in the model until the caller fills it
    // again.
    m_model.ClearModified();
    SetModified(false);
    return true;
}

bool TfmGrantManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (TTreeList* grid : {tlObjPrivs, tlColumnsPrivs, tlSysPrivs, tlRoles}) {
            if (watched != grid->viewport())
                continue;
            const QModelIndex cell = grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // A double click beside the cells goes on to the grid as usual.
            if (!cell.isValid())
                return false;
            // The focus moves first, because `CycleFocusedCell` works on the focused cell.
            grid->SetFocusedNode(TTreeList::NodeOf(cell), cell.column());
            CycleFocusedCell(*grid);
            // Consumes the event, so that the grid does not handle the same double click as well.
            return true;
        }
    }
    return TfmBaseDBDependTool::eventFilter(watched, event);
}

// Offers to apply pending changes; neither answer keeps the window open.
bool TfmGrantManager::FormCloseQuery()
{
    ConfirmApplyChanges();
    return true;
}

// Keeps to one window: if it is already open it is only brought up, with its filter unchanged. A
// new one opens only for an object with a database.
void ShowGrantManager(const TObjectKey& object)
{
    TOraDatabase* database = object.Database();
    if (auto* open = FindFormOfClass<TfmGrantManager>()) {
        open->Show();
        return;
    }
    if (!database)
        return;
    TfmGrantManager* window = OpenForm<TfmGrantManager>();
    // The database comes first, because without one `PresetObjects` has no grid to fill.
    window->SetManagerDatabase(database);
    if (!object.IsEmpty())
        window->PresetObjects(object.Kind, object.Owner, object.Name);
}

} // namespace quillon
