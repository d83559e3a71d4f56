/*
 * Connects the diagram model's callbacks to the window and the database, and keeps boxes in step
 * with objects that change. ConnectModel installs the handlers: editing and creating go to editor
 * windows, drops go through Host, and the refresh argument tells the model whether to read again.
 * Creating a table or view takes two steps, since the handler only notes the place and the
 * existing names in m_pendingNew and TakeNewObjects later places what is new. Change reports
 * arrive in ObjectChanged, which renames column rows itself and leaves whole objects to
 * FollowObjectChange.
 */
#include "designer/window/designer_window.h"

#include "controls/core/guard.h"
#include "designer/model/adders.h"
#include "designer/model/boxes.h"
#include "designer/model/model_page.h"
#include "designer/model/relations.h"
#include "designer/window/virtual_relation.h"
#include "editors/constraints/constraint_editor.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/core/names.h"
#include "server/class_factory.h"
#include "server/database_lists.h"
#include "server/explorer_interface.h"
#include "server/explorer_object.h"
#include "settings/app_settings.h"
#include "shell/windows/object_window.h"
#include "shell/windows/windows_manager.h"

namespace quillon {
namespace {

/// The boxes of each collection's objects and how a page finds one by name.
struct TBoxKind {
    CollectionKind Kind;
    TvDBDBaseTable* (*Find)(const TvDBDModel&, TvDBDCustomModelPage*, const QString&);
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// Find. Rows are looked up by Kind, so their order has no meaning.
const TBoxKind BoxKinds[] = {
    {CollectionKind::Tables,
     [](const TvDBDModel& m, TvDBDCustomModelPage* page, const QString& name) -> TvDBDBaseTable* {
         return m.FindTable(page, name);
     }},
    {CollectionKind::Views,
     [](const TvDBDModel& m, TvDBDCustomModelPage* page, const QString& name) -> TvDBDBaseTable* {
         return m.FindView(page, name);
     }},
    // FindProc also finds function boxes, which a change of a procedure leaves alone.
    {CollectionKind::Procedures,
     [](const TvDBDModel& m, TvDBDCustomModelPage* page, const QString& name) -> TvDBDBaseTable* {
         TvDBDStoredProc* box = m.FindProc(page, name);
         return dynamic_cast<TvDBDStoredFunc*>(box) ? nullptr : box;
     }},
    {CollectionKind::Functions,
     [](const TvDBDModel& m, TvDBDCustomModelPage* page, const QString& name) -> TvDBDBaseTable* {
         return m.FindFunc(page, name);
     }},
};

// Returns null for a kind that has no boxes, such as Keys or Fields; callers use that to ignore
// the change.
const TBoxKind* BoxKindOf(CollectionKind kind)
{
    for (const TBoxKind& row : BoxKinds)
        if (row.Kind == kind)
            return &row;
    return nullptr;
}

} // namespace

// The handlers capture this and stay in the model after the method returns, so they may be called
// only while the window exists. The local helpers edit, drop, confirmed and create are copied or
// build new lambdas for the same reason: a reference to them would dangle.
void TfmVDBD::ConnectModel()
{
    dm.OnPagesSetChanged = [this] { FillTabs(); };
    dm.OnPageCurrentChanged = [this](TvDBDCustomModelPage* page) {
        for (int i = 0; i < tcPages->count(); ++i)
            if (TabPage(i) == page)
                tcPages->setCurrentIndex(i);
        ShowPageSwitches();
    };
    dm.ObjAdderChanged = [this] {
        // Without an adder the window goes back to idle and the hint is cleared. The casts below
        // then all yield null, so sbAddNo is the one button left checked.
        if (!dm.Adder()) {
            Main->SetMode(TvDBDesignWindow::dmIdle);
            StatusBar->SetPanelText(spHint, {});
        }
        sbAddNo->setChecked(!dm.Adder());
        sbAddIdRel->setChecked(dynamic_cast<TvDBDRelationAdder*>(dm.Adder()) != nullptr);
        sbAddTable->setChecked(dynamic_cast<TvDBDTableAdder*>(dm.Adder()) != nullptr);
        sbAddView->setChecked(dynamic_cast<TvDBDViewAdder*>(dm.Adder()) != nullptr);
        sbAddVirtualRel->setChecked(dynamic_cast<TvDBDVirtualRelationAdder*>(dm.Adder()) != nullptr);
        sbAddComment->setChecked(dynamic_cast<TvDBDCommentAdder*>(dm.Adder()) != nullptr);
    };
    dm.OnPageNameChanged = [this](TvDBDCustomModelPage* page) {
        for (int i = 0; i < tcPages->count(); ++i)
            if (TabPage(i) == page)
                tcPages->setTabText(i, page->Name());
    };
    dm.OnError = [this](int code, const QString& name) {
        // Only code -1 reaches the error list; other codes are ignored here.
        if (code == -1)
            AddError(FormatLocalizedText("sObjectNotFoundInDatabase", "Object '%s' not found in database '%s'", name,
                                         FormatDatabaseCaption(GetManagerDatabase())));
    };
    dm.OnChange = [this] {
        // A change that leaves nothing to undo does not mark the diagram as modified.
        if (dm.CanUndo())
            SetModifiedFlag(true);
    };
    dm.OnHint = [this](const QString& text) { StatusBar->SetPanelText(spHint, text); };
    // Editing opens the editor of the object; dropping flags the objects of the boxes and applies the drop.
    const auto edit = [this](ObjectKind kind) {
        return [this, kind](const QString& name, bool& refresh) {
            // Opening an editor changes nothing yet, so the box is not read again now; it follows
            // when the change is reported to ObjectChanged.
            refresh = false;
            EditBox(name, kind);
        };
    };
    dm.EditTable = edit(ObjectKind::Table);
    dm.EditView = edit(ObjectKind::View);
    const auto drop = [this](CollectionKind kind) {
        return
            [this, kind](const std::vector<TvDBDBaseTable*>& boxes, bool& refresh) { DropBoxes(kind, boxes, refresh); };
    };
    dm.DropTables = drop(CollectionKind::Tables);
    dm.DropViews = drop(CollectionKind::Views);
    dm.DropProcs = drop(CollectionKind::Procedures);
    dm.DropFuncs = drop(CollectionKind::Functions);
    const auto confirmed = [](const char* key, const char* text) {
        // With the drop confirmation switched off in the settings this is true at once and no
        // question appears.
        return !GetOraAppSettings().GetConfirmations().DropObject || ConfirmYesNo(GetLocalizedText(key, text));
    };
    dm.DropRelation = [this, confirmed](const QString& relation, const QString& table, bool& refresh) {
        if (!confirmed("sSureDropSelectedConstraints", "Are you sure you want to drop selected constraints?"))
            return;
        try {
            // A false result ends the handler without a report, so the explorer and other windows
            // hear only of constraints that were dropped.
            if (!Host.DropConstraint(relation, table, refresh))
                return;
        } catch (const std::exception&) {
            return; // the apply showed its error; the relation stays
        }
        refresh = true;
        ReportTableChange(table, CollectionKind::Keys);
    };
    dm.DropTableColumns = [this, confirmed](const std::vector<TvDBDCustomItem*>& rows, bool&) {
        if (!confirmed("sSureDropSelectedFields", "Are you sure you want to drop selected fields?"))
            return;
        // DropColumns yields the tables to follow up. Passing the same name as old and new means
        // no rename, so FollowObjectChange reads the table's box again on each page that has one.
        for (const QString& table : Host.DropColumns(rows)) {
            ReportTableChange(table, CollectionKind::Fields);
            FollowObjectChange(CollectionKind::Tables, table, table);
        }
    };
    // The new-object windows create the object; it is placed when this window is active again.
    const auto create = [this](CollectionKind kind, ObjectKind objectKind) {
        return [this, kind, objectKind](bool& created, QString&) {
            // Nothing exists yet when the handler returns, so the model must not add a box itself;
            // TakeNewObjects does that later.
            created = false;
            TOraDatabase* database = GetManagerDatabase();
            if (!database)
                return;
            // Where the tool was used, or where the menu of a box opened.
            TPendingNew pending{
                kind, dm.CurrentPage()->SnapPoint(dm.Adder() ? dm.Adder()->PointL() : dm.LastPointL), {}};
            // Records the qualified names that exist before the creation, such as SCOTT.EMP, after
            // refreshing the list. A stale list would let an older object look like the new one in
            // TakeNewObjects.
            for (const TOraCollectionItemBase& item : database->GetCollection(kind)->EnsureNamesRefreshed())
                pending.Before.insert(item.NameSpace() + '.' + item.GetName());
            // Stored before the creation window opens, so the place and names are ready whenever
            // control returns. A second creation replaces a pending one that was not taken up.
            m_pendingNew = std::move(pending);
            ClassFactory().CreateObject(objectKind, {*database, database->GetCurrentUserName()});
        };
    };
    dm.CreateTable = create(CollectionKind::Tables, ObjectKind::Table);
    dm.CreateView = create(CollectionKind::Views, ObjectKind::View);
    // The first box clicked gets the key, its selected rows the key's columns and those of the other box the columns
    // referenced. The editor creates it; the relation comes with the report of the change.
    dm.CreateRelationEx = [this](bool& created, QString&, TvDBDCustomItemsList* child, TvDBDCustomItemsList* parent) {
        created = false;
        TOraDatabase* database = GetManagerDatabase();
        if (!database || !child || !parent)
            return;
        const auto selectedColumns = [](const TvDBDCustomItemsList* box) {
            QStringList names;
            // Row text can carry more than the name, and the part before the first colon is kept:
            // "DEPTNO: NUMBER" gives "DEPTNO", and text without a colon is taken whole. With no
            // row selected the list is empty.
            for (const TvDBDCustomItem* row : box->Rows())
                if (row->Selected())
                    names << row->Text().section(':', 0, 0);
            return names;
        };
        ShowNewForeignKeyEditorWithColumns(child->Name(), parent->Name(), *database, selectedColumns(child),
                                           selectedColumns(parent));
    };
    dm.EditRelation = [this](const QString& relation, const QString& table, bool& refresh) {
        refresh = false;
        // The relation name is cut to its last part because EditPart takes the owner from the
        // table's name.
        EditPart(table, ObjectKind::ForeignKey, ExtractNamePart(relation));
    };
    // A virtual relation lives in the diagram only: the dialog names it and pairs its columns.
    dm.CreateVirtualRelation = [this](QString& name, const QString& startBox, QString& endColumns, QString&,
                                      QString& endBox, QString& startColumns) {
        // The unnamed string argument is left untouched. The result tells the model whether the
        // dialog was accepted, and on false the other arguments are unchanged too.
        return EditVirtualRelation(name, startBox, endColumns, endBox, startColumns);
    };
    dm.EditVirtualRelation = [this](QString& name, const QString& startBox, QString& endColumns, QString&,
                                    QString& endBox, QString& startColumns, bool& refresh) {
        refresh = EditVirtualRelation(name, startBox, endColumns, endBox, startColumns);
    };
    dm.AddTableColumn = [this](const QString& table, bool& refresh) {
        TOraDatabase* database = GetManagerDatabase();
        // Leaves refresh as the model passed it, since no dialog opens on this path.
        if (!database || !ClassFactory().CanCreateObject(ObjectKind::Field))
            return;
        // The dialog changes the table before it closes, so the box reads its rows again in any case.
        const QString owner = ExtractQualifierPart(table);
        ClassFactory().CreateObject(
            ObjectKind::Field,
            {*database, owner, TObjectKey(database, ObjectKind::Table, ExtractNamePart(table), owner)});
        refresh = true;
        ReportTableChange(table, CollectionKind::Fields);
    };
    dm.EditTableColumn = [this](const QString& table, const QString& column, bool& refresh) {
        refresh = false;
        EditPart(table, ObjectKind::Field, column);
    };
}

// Places the object made after CreateTable or CreateView. If the database or the current page is
// missing, m_pendingNew is kept for a later call.
void TfmVDBD::TakeNewObjects()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!m_pendingNew || !database || !dm.CurrentPage())
        return;
    // Emptied before the search, so each request is used once. If the creation was cancelled, the
    // loop finds nothing new and the request is dropped.
    const TPendingNew pending = *std::exchange(m_pendingNew, std::nullopt);
    // The first object that is neither in Before nor still marked new is placed, and the search
    // ends there. With SCOTT.DEPT and SCOTT.EMP in Before and SCOTT.BONUS added since, SCOTT.BONUS
    // gets the box at the noted place.
    for (const TOraCollectionItemBase& item : *database->GetCollection(pending.Kind)) {
        const QString name = item.NameSpace() + '.' + item.GetName();
        if (pending.Before.contains(name) || item.IsNew())
            continue;
        // The cast gives both branches of the conditional a common pointer type. Pending kinds are
        // only Views and Tables, so everything but a view is added as a table.
        const TvDBDCustomItemsList* box =
            pending.Kind == CollectionKind::Views
                ? static_cast<TvDBDCustomItemsList*>(dm.AddView(dm.CurrentPage(), name, pending.Place))
                : dm.AddTable(dm.CurrentPage(), name, pending.Place);
        if (box)
            RefreshObjectList();
        return;
    }
}

// Runs the dialog on a copy in spec and writes back only when it is accepted, so a cancelled
// dialog leaves the caller's name and columns unchanged.
bool TfmVDBD::EditVirtualRelation(QString& name, const QString& startBox, QString& endColumns, const QString& endBox,
                                  QString& startColumns)
{
    // Offers the columns of a box on the current page; a box that is not found there gives an
    // empty list.
    const auto columnsOf = [this](const QString& box) {
        QStringList names;
        if (const TvDBDCustomItemsList* found = dm.FindObject(dm.CurrentPage(), box))
            for (const TvDBDCustomItem* row : found->Rows())
                names << row->Name();
        return names;
    };
    // Undoes the join at the end: "DEPTNO, LOC" becomes DEPTNO and LOC with the blank trimmed, and
    // empty text gives an empty list instead of one empty name.
    const auto split = [](const QString& text) {
        QStringList names;
        for (const QString& name : text.split(',', Qt::SkipEmptyParts))
            names << name.trimmed();
        return names;
    };
    TVirtualRelationSpec spec{
        name, startBox, endBox, columnsOf(startBox), columnsOf(endBox), split(startColumns), split(endColumns)};
    if (!TfmVirtualRelation::Edit(spec))
        return false;
    name = spec.Name;
    startColumns = spec.StartChosen.join(", ");
    endColumns = spec.EndChosen.join(", ");
    return true;
}

// The qualified box name is split into object and owner. If the class factory has no editor for
// the kind, nothing happens.
void TfmVDBD::EditBox(const QString& name, ObjectKind kind)
{
    const TExplorerObject object(GetManagerDatabase(), kind, ExtractNamePart(name), ExtractQualifierPart(name));
    if (ClassFactory().CanOpenEditor(kind))
        ClassFactory().OpenEditor(object);
}

void TfmVDBD::EditPart(const QString& table, ObjectKind kind, const QString& name)
{
    const QString owner = ExtractQualifierPart(table);
    TExplorerObject object(GetManagerDatabase(), kind, name, owner);
    // A column or key is identified together with its table, so the parent is set before the
    // editor opens. Part and table share the same owner.
    object.SetParent(ObjectKind::Table, ExtractNamePart(table), owner);
    if (ClassFactory().CanOpenEditor(kind))
        ClassFactory().OpenEditor(object);
}

// Names the table as the changed object and the changed part in SubKind, so a dropped key is
// reported as SCOTT.EMP with Keys. The explorer refresh is scheduled before the other windows are
// told, and Sender marks this window as the source.
void TfmVDBD::ReportTableChange(const QString& table, CollectionKind part)
{
    TObjectChange change;
    change.Object =
        TObjectKey(GetManagerDatabase(), ObjectKind::Table, ExtractNamePart(table), ExtractQualifierPart(table));
    change.SubKind = part;
    change.Sender = this;
    Explorer().ScheduleObjectRefresh(change);
    WindowsManager().BroadcastObjectChange(change);
}

void TfmVDBD::DropBoxes(CollectionKind kind, const std::vector<TvDBDBaseTable*>& boxes, bool& refresh)
{
    // Set before anything can fail, so the model reads its boxes again after a rollback or an
    // error as well.
    refresh = true;
    // The model has asked already; an editor of a dropped object closes without asking about its own changes.
    const auto closeEditors = [](TOraCollectionItemBase& item) {
        const TObjectKey key = TObjectKey::Of(item);
        // The loop runs over a snapshot because CloseAgreed can change the set of open windows. A
        // form that has gone meanwhile reads as null through its QPointer, and the cast then skips
        // it.
        for (const QPointer<TBaseForm>& form : WindowsManager().GetWindowsSnapshot())
            if (auto* editor = dynamic_cast<TfmBaseDBDependObject*>(form.data());
                editor && editor->GetObjectKey() == key)
                editor->CloseAgreed();
        return true;
    };
    bool dropped = false;
    try {
        dropped = Host.DropObjects(kind, boxes, closeEditors);
    } catch (const ETransactionRollback&) {
        // A rollback ends quietly, with no message and no refresh of the explorer or the object
        // list. This handler must stay ahead of the general one, which would report it as an
        // error.
        return;
    } catch (const std::exception& error) {
        // What was dropped before the failure still leaves the explorer and the list.
        ReportException(error);
        dropped = true;
    }
    if (dropped)
        Explorer().RefreshObjectKind(kind, *GetManagerDatabase());
    RefreshObjectList();
}

// Follows a change reported for an object in this window's database; changes in other databases
// stop after the base class has handled them. Column renames end in the first branch, since a
// column has no box of its own.
void TfmVDBD::ObjectChanged(const TObjectChange& change)
{
    TfmBaseDBDependTool::ObjectChanged(change);
    if (change.Database() != GetManagerDatabase())
        return;
    // A renamed column renames its row in every box of its table, view or routine.
    if (change.Object.Kind == ObjectKind::Field && !change.OldName.isEmpty()) {
        // The box is found by the full name of the column's parent. When SAL in SCOTT.EMP becomes
        // SALARY, each page with a box for SCOTT.EMP has its SAL row renamed, and the box is not
        // read again.
        const QString box = change.Object.GetParent().GetFullName();
        for (int i = 0; i < dm.PageCount(); ++i)
            if (TvDBDCustomItemsList* found = dm.FindObject(dm.Page(i), box)) {
                const auto& rows = found->Rows();
                const auto row = std::find_if(rows.begin(), rows.end(), [&](const TvDBDCustomItem* each) {
                    return each->Name() == change.OldName;
                });
                if (row != rows.end())
                    (*row)->SetName(change.Object.Name);
            }
        return;
    }
    const CollectionKind kind = change.Kind();
    if (!BoxKindOf(kind))
        return;
    const QString name = change.Object.GetFullName();
    // OldName comes without an owner, so the object's owner is put in front: EMP renamed to STAFF
    // under SCOTT passes SCOTT.STAFF and SCOTT.EMP. Without a rename both names are equal.
    FollowObjectChange(kind, name, change.OldName.isEmpty() ? name : change.Object.Owner + '.' + change.OldName);
    RefreshObjectList();
}

// Boxes still carry the old name, so they are searched by oldName, while existence is tested with
// the new one. For SCOTT.EMP renamed to SCOTT.STAFF, the box found as SCOTT.EMP is kept if
// SCOTT.STAFF exists, then renamed and read again. Pages without such a box are skipped.
void TfmVDBD::FollowObjectChange(CollectionKind kind, const QString& name, const QString& oldName)
{
    const TBoxKind* boxKind = BoxKindOf(kind);
    if (!boxKind)
        return;
    for (int i = 0; i < dm.PageCount(); ++i) {
        TvDBDBaseTable* box = boxKind->Find(dm, dm.Page(i), oldName);
        if (!box)
            continue;
        // A table goes when the model no longer finds it; another object when its collection no longer holds it.
        const bool exists = kind == CollectionKind::Tables ? dm.TableExists(name) : Host.HoldsObject(kind, name);
        if (!exists) {
            // The box is gone after this call, so the loop must move on without touching it.
            TvDBDFloatObject::Free(box);
            continue;
        }
        if (oldName != name)
            box->SetName(name);
        // Comes after SetName so that the box reads its contents under the new name.
        box->RefreshAll();
    }
}

} // namespace quillon
