/*
 * Puts database objects on diagram pages and keeps the boxes in step with what the host reports.
 * The host supplies its answers and actions through event members, and a method whose event is
 * unset mostly does nothing. Boxes are found by name and class, then added or imported through two
 * templates that read rows first, relations next and style last. Edit, create and drop methods
 * call the host's event, then reload only if its flag asks for it. Since reloading can free
 * objects, lists of boxes are held as handles wherever a walk reloads or frees them.
 */
#include "designer/model/designer_model.h"

#include "designer/model/boxes.h"
#include "designer/model/comment.h"
#include "designer/model/model_page.h"
#include "designer/model/relations.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"

namespace quillon {

// Both factories must go on making the designer's own classes: Options and OptionsOf cast to
// TvDBDModelOptions without a check.
TvDBDModel::TvDBDModel()
    : TvDBDCustomModel([](TvDBDCustomModelPage* page) { return std::make_unique<TvDBDModelOptions>(page); })
{
    PageClass = [](TvDBDCustomModel* model) -> TvDBDCustomModelPage* { return new TvDBDModelPage(model); };
}

TvDBDModelOptions& TvDBDModel::Options() const
{
    return static_cast<TvDBDModelOptions&>(TvDBDCustomModel::Options());
}

TvDBDModelOptions& TvDBDModel::OptionsOf(const TvDBDCustomModelPage* page)
{
    return static_cast<TvDBDModelOptions&>(page->Options());
}

// Finds the first box in page order that has the name and passes ofClass; without ofClass any box
// will do. Gives null for a null page or when nothing fits.
TvDBDCustomItemsList* TvDBDModel::FindObject(TvDBDCustomModelPage* page, const QString& name,
                                             const std::function<bool(TvDBDFloatObject*)>& ofClass) const
{
    if (!page)
        return nullptr;
    const auto fits = [&](TvDBDFloatObject* object) {
        auto* box = dynamic_cast<TvDBDCustomItemsList*>(object);
        return box && (!ofClass || ofClass(box)) ? box : nullptr;
    };
    // An empty name is not looked up by name; the page is walked and the first unnamed box that
    // fits is taken.
    if (name.isEmpty()) {
        for (TvDBDFloatObject* object : page->TopObjects())
            if (object->GetName().isEmpty())
                if (TvDBDCustomItemsList* box = fits(object))
                    return box;
        return nullptr;
    }
    // The first of the name in the order of the page.
    TvDBDCustomItemsList* first = nullptr;
    int index = 0;
    for (TvDBDFloatObject* object : page->TopObjectsNamed(name))
        if (TvDBDCustomItemsList* box = fits(object)) {
            const int at = page->TopObjects().IndexOf(object);
            // The named objects need not come in page order, so the smallest index wins: matches
            // at 7 and then 3 give the one at 3. The index means nothing until a first match is
            // held.
            if (!first || at < index) {
                first = box;
                index = at;
            }
        }
    return first;
}

TvDBDTable* TvDBDModel::FindTable(TvDBDCustomModelPage* page, const QString& name) const
{
    // The static cast holds because the filter lets through only objects that pass the same
    // dynamic cast.
    return static_cast<TvDBDTable*>(FindObject(page, name, [](auto* o) { return dynamic_cast<TvDBDTable*>(o); }));
}

TvDBDView* TvDBDModel::FindView(TvDBDCustomModelPage* page, const QString& name) const
{
    return static_cast<TvDBDView*>(FindObject(page, name, [](auto* o) { return dynamic_cast<TvDBDView*>(o); }));
}

// TvDBDStoredFunc derives from TvDBDStoredProc, so a function box of this name matches here as
// well.
TvDBDStoredProc* TvDBDModel::FindProc(TvDBDCustomModelPage* page, const QString& name) const
{
    return static_cast<TvDBDStoredProc*>(
        FindObject(page, name, [](auto* o) { return dynamic_cast<TvDBDStoredProc*>(o); }));
}

TvDBDStoredFunc* TvDBDModel::FindFunc(TvDBDCustomModelPage* page, const QString& name) const
{
    return static_cast<TvDBDStoredFunc*>(
        FindObject(page, name, [](auto* o) { return dynamic_cast<TvDBDStoredFunc*>(o); }));
}

// Asks the host for its whole list on each call and compares with case, unlike ImportBox. Without
// the event nothing exists, so AddBox cannot make a new box of that kind.
bool TvDBDModel::Exists(const std::function<void(QStringList&)>& event, const QString& name) const
{
    if (!event)
        return false;
    QStringList names;
    event(names);
    return names.contains(name);
}

bool TvDBDModel::TableExists(const QString& name) const
{
    return Exists(GetTablesList, name);
}

bool TvDBDModel::ViewExists(const QString& name) const
{
    return Exists(GetViewsList, name);
}

bool TvDBDModel::ProcExists(const QString& name) const
{
    return Exists(GetProcsList, name);
}

bool TvDBDModel::FuncExists(const QString& name) const
{
    return Exists(GetFuncsList, name);
}

// Gives the page's box of that name and class, reloaded and made visible, or makes one when the
// host lists the name. Otherwise the result is null, with an error unless OnAskObjRenamed has
// dealt with the name. It can also be null when the box did not survive its own reload.
template <class Box>
Box* TvDBDModel::AddBox(TvDBDCustomModelPage* page, QString name, QPoint pt, int width, int height,
                        bool (TvDBDModel::*exists)(const QString&) const, TvDBDObjectType kind)
{
    if (!page)
        return nullptr;
    auto* existing = dynamic_cast<Box*>(FindObject(page, name, [](auto* o) { return dynamic_cast<Box*>(o); }));
    Box* box = existing;
    bool isNew = false;
    bool asked = false;
    // Asked only for a name that is neither on the page nor in the host's list. A true answer
    // silences the error below but does not itself make a box.
    if (!existing && OnAskObjRenamed && !(this->*exists)(name))
        asked = OnAskObjRenamed(name, kind);
    // The host's list is read again here, so a name that has come to exist during the question
    // above still gets its box.
    if (!existing && (this->*exists)(name)) {
        box = TvDBDFloatObject::Create<Box>(page, nullptr);
        box->BeginUpdate();
        box->SetName(name);
        box->SetBasePoint(pt);
        box->SetVisible(true);
        // A negative width or height leaves the size unset. At (10, 20), 100 by 50 gives the
        // rectangle 10, 20, 110, 70.
        if (width >= 0 && height >= 0)
            box->SetSizeRect({pt.x(), pt.y(), pt.x() + width, pt.y() + height});
        box->EndUpdate();
        isNew = true;
    }
    if (!box) {
        if (!asked)
            DoError(-1, name);
        return nullptr;
    }
    // Reloading can free the box; the handle goes null then and is tested before the box is placed
    // and styled.
    Handle<TvDBDFloatObject> guard(box);
    box->RefreshRows();
    // Only tables and views take part in foreign keys; for routines this block is compiled out.
    if constexpr (std::is_base_of_v<TvDBDTable, Box> || std::is_base_of_v<TvDBDView, Box>) {
        box->RefreshRelations(nullptr);
        std::vector<Handle<TvDBDFloatObject>> boxes;
        if (isNew) {
            // A new box can only be the parent of keys that went for want of it; their children are read again
            // in the order of the page, as a walk over all boxes would meet them.
            const std::vector<Handle<TvDBDBaseTable>> waiting = m_waitingChildren.take({page, name});
            // Freed children are dropped here, and so is the box itself, whose own keys have just
            // been read.
            QSet<const TvDBDFloatObject*> children;
            for (const Handle<TvDBDBaseTable>& child : waiting)
                if (child && child.Get() != box)
                    children.insert(child.Get());
            // One child has no order to keep, which spares the walk over the page.
            if (children.size() == 1)
                boxes.emplace_back(const_cast<TvDBDFloatObject*>(*children.begin()));
            else if (!children.isEmpty())
                for (TvDBDFloatObject* object : page->TopObjects())
                    if (children.contains(object))
                        boxes.emplace_back(object);
        } else
            for (TvDBDFloatObject* object : page->TopObjects())
                if (dynamic_cast<TvDBDTable*>(object) || dynamic_cast<TvDBDView*>(object))
                    boxes.emplace_back(object);
        // For a new box existing is null, so the waiting children read all their keys. For a box
        // that was already there, the other tables and views read only their keys to it. Handles
        // are needed because one refresh may free a box further on.
        for (auto& handle : boxes)
            if (auto* other = dynamic_cast<TvDBDBaseTable*>(handle.Get()))
                other->RefreshRelations(existing);
    }
    if (!guard)
        return nullptr;
    // A box removed from the diagram is only hidden while undo is recording. Adding it again
    // brings it back at the new point, with its old size cleared.
    if (!box->IsVisible()) {
        box->BeginUpdate();
        box->SetSizeRect({});
        box->SetBasePoint(pt);
        box->SetVisible(true);
        box->EndUpdate();
    }
    box->CalcBounds();
    // A box that was already on the page keeps the look it has.
    if (isNew) {
        box->ApplyStyle(box->GetStyle());
        box->ApplyAppearance(true);
    }
    return box;
}

// Remembers that a key of child could not be drawn because parent is not on the page; AddBox takes
// the entry up when a box of that name is made. A child with several keys to the same parent is
// entered once.
void TvDBDModel::NoteMissingParent(TvDBDCustomModelPage* page, const QString& parent, TvDBDBaseTable* child)
{
    std::vector<Handle<TvDBDBaseTable>>& children = m_waitingChildren[{page, parent}];
    if (std::none_of(children.begin(), children.end(), [child](const auto& each) { return each.Get() == child; }))
        children.emplace_back(child);
}

TvDBDTable* TvDBDModel::AddTable(TvDBDCustomModelPage* page, const QString& name, QPoint pt, int width, int height)
{
    return AddBox<TvDBDTable>(page, name, pt, width, height, &TvDBDModel::TableExists, vdbdTable);
}

TvDBDView* TvDBDModel::AddView(TvDBDCustomModelPage* page, const QString& name, QPoint pt, int width, int height)
{
    return AddBox<TvDBDView>(page, name, pt, width, height, &TvDBDModel::ViewExists, vdbdView);
}

TvDBDStoredProc* TvDBDModel::AddProc(TvDBDCustomModelPage* page, const QString& name, QPoint pt, int width, int height)
{
    return AddBox<TvDBDStoredProc>(page, name, pt, width, height, &TvDBDModel::ProcExists, vdbdProcedure);
}

TvDBDStoredFunc* TvDBDModel::AddFunc(TvDBDCustomModelPage* page, const QString& name, QPoint pt, int width, int height)
{
    return AddBox<TvDBDStoredFunc>(page, name, pt, width, height, &TvDBDModel::FuncExists, vdbdFunction);
}

// Lets the host create the object and name it, then adds its box and makes that the only selection
// of the current page. Null when the event is unset, when the host reports nothing created, or
// when add finds no such object.
TvDBDCustomItemsList* TvDBDModel::NewBox(const std::function<void(bool&, QString&)>& event,
                                         const std::function<TvDBDCustomItemsList*(const QString&)>& add)
{
    if (!event)
        return nullptr;
    bool created = false;
    QString name;
    event(created, name);
    if (!created)
        return nullptr;
    TvDBDCustomItemsList* box = add(name);
    if (box && CurrentPage()) {
        CurrentPage()->ClearSelection();
        box->SetSelected(true);
    }
    return box;
}

TvDBDCustomItemsList* TvDBDModel::NewTable(TvDBDCustomModelPage* page, QPoint pt)
{
    return NewBox(CreateTable, [&](const QString& name) { return AddTable(page, name, pt); });
}

TvDBDCustomItemsList* TvDBDModel::NewView(TvDBDCustomModelPage* page, QPoint pt)
{
    return NewBox(CreateView, [&](const QString& name) { return AddView(page, name, pt); });
}

TvDBDCustomItemsList* TvDBDModel::NewProc(TvDBDCustomModelPage* page, QPoint pt)
{
    return NewBox(CreateProc, [&](const QString& name) { return AddProc(page, name, pt); });
}

TvDBDCustomItemsList* TvDBDModel::NewFunc(TvDBDCustomModelPage* page, QPoint pt)
{
    return NewBox(CreateFunc, [&](const QString& name) { return AddFunc(page, name, pt); });
}

void TvDBDModel::DoEdit(const std::function<void(const QString&, bool&)>& event, TvDBDBaseTable* box)
{
    if (!event || !box)
        return;
    bool refresh = false;
    event(box->Name(), refresh);
    // RefreshAll is virtual: a routine reloads only its rows.
    if (refresh)
        box->RefreshAll();
}

void TvDBDModel::DoEditTable(TvDBDBaseTable* box)
{
    DoEdit(EditTable, box);
}

void TvDBDModel::DoEditView(TvDBDBaseTable* box)
{
    DoEdit(EditView, box);
}

void TvDBDModel::DoEditProc(TvDBDBaseTable* box)
{
    DoEdit(EditProc, box);
}

void TvDBDModel::DoEditFunc(TvDBDBaseTable* box)
{
    DoEdit(EditFunc, box);
}

void TvDBDModel::DoEditTableColumn(TvDBDCustomItem* row)
{
    if (!EditTableColumn || !row || !row->Owner())
        return;
    bool refresh = false;
    EditTableColumn(row->Owner()->Name(), row->Name(), refresh);
    // Only this row is read again, not the whole table.
    if (refresh)
        row->RefreshAttributes();
}

bool TvDBDModel::DoCreateRelation(TvDBDTable* a, TvDBDTable* b)
{
    if (!CreateRelation)
        return false;
    bool created = false;
    // A proposed name: boxes orders and customers give orders_customers.
    QString name = a->Name() + "_" + b->Name();
    CreateRelation(created, name, a, b);
    // RefreshRelations reads the keys of which its box is the child, so a must be the child end
    // for the new key to appear.
    if (created)
        a->RefreshRelations(nullptr);
    return created;
}

bool TvDBDModel::DoCreateRelationEx(TvDBDCustomItemsList* a, TvDBDCustomItemsList* b)
{
    if (!CreateRelationEx)
        return false;
    bool created = false;
    QString name = a->Name() + "_" + b->Name();
    CreateRelationEx(created, name, a, b);
    // A box that is no TvDBDBaseTable, such as a note, has no keys to read.
    if (created)
        if (auto* box = dynamic_cast<TvDBDBaseTable*>(a))
            box->RefreshRelations(nullptr);
    return created;
}

void TvDBDModel::DoEditRelation(TvDBDRelation* relation)
{
    // The child is fetched before the event, and the relation is not touched after it: reading the
    // keys again may replace that object.
    TvDBDBaseTable* child = relation->ChildBox();
    if (!EditRelation || !child)
        return;
    bool refresh = false;
    EditRelation(relation->Name(), child->Name(), refresh);
    if (refresh)
        child->RefreshRelations(nullptr);
}

void TvDBDModel::DoDropRelation(TvDBDRelation* relation)
{
    TvDBDBaseTable* child = relation->ChildBox();
    if (!DropRelation || !child)
        return;
    // With a view at either end the refresh is on before the handler is called; the handler can
    // still change it.
    bool refresh = dynamic_cast<TvDBDView*>(child) || dynamic_cast<TvDBDView*>(relation->ParentBox());
    DropRelation(relation->Name(), child->Name(), refresh);
    // Done whether or not a refresh follows, and before it, so that a reload has the last word.
    child->SetDependent(false);
    if (refresh)
        child->RefreshAll();
}

namespace {

// Joins the names of the selected rows, taken as the text before the first colon: rows "id: int"
// and "name: text" give "id, name". A row without a colon adds an empty name.
QString SelectedRowNames(const TvDBDBaseTable* box)
{
    QStringList names;
    for (TvDBDCustomItem* row : box->Rows())
        if (row->Selected()) {
            const qsizetype colon = row->Text().indexOf(':');
            names << (colon < 0 ? QString() : row->Text().left(colon));
        }
    return names.join(", ");
}

// The reverse of the join above: "id, name" gives id and name. Empty parts are skipped before
// trimming, so "a,,b" gives two names, while the blank in "a, ,b" stays as an empty one.
QStringList SplitNames(const QString& text)
{
    QStringList names;
    for (const QString& name : text.split(',', Qt::SkipEmptyParts))
        names << name.trimmed();
    return names;
}

} // namespace

// Proposes names and fields, lets the host change or refuse them, and draws the relation from a to
// b on the current page. The rows selected in a become the parent fields, those in b the child
// fields. Null when the host refuses.
TvDBDVirtualRelation* TvDBDModel::DoCreateVirtualRelation(TvDBDBaseTable* a, TvDBDBaseTable* b)
{
    if (!CreateVirtualRelation || !CurrentPage())
        return nullptr;
    QString relation = "vr_" + a->Name() + "_" + b->Name();
    const QString pkTable = a->Name();
    QString refFields = SelectedRowNames(a), fields = SelectedRowNames(b);
    QString refDatabase, refTable = b->Name();
    if (!CreateVirtualRelation(relation, pkTable, fields, refDatabase, refTable, refFields))
        return nullptr;
    auto* virtualRelation = TvDBDFloatObject::Create<TvDBDVirtualRelation>(CurrentPage(), nullptr);
    // Name, ends and fields all go in under one update, so the relation is not laid out half
    // filled.
    virtualRelation->BeginUpdate();
    virtualRelation->SetBeginObject(a);
    virtualRelation->SetEndObject(b);
    virtualRelation->SetName(relation);
    virtualRelation->PKTable = pkTable;
    virtualRelation->RefDatabaseName = refDatabase;
    virtualRelation->RefTableName = refTable;
    virtualRelation->SetChildFieldNames(SplitNames(fields));
    virtualRelation->SetParentFieldNames(SplitNames(refFields));
    virtualRelation->SetVisible(true);
    virtualRelation->ChangedGeometry();
    virtualRelation->EndUpdate();
    // Recorded last, when the relation is complete.
    RecordCreation(virtualRelation);
    return virtualRelation;
}

void TvDBDModel::DoEditVirtualRelation(TvDBDVirtualRelation* relation)
{
    if (!EditVirtualRelation)
        return;
    // The handler works on copies; unless it sets refresh, whatever it changed in them is thrown
    // away.
    QString name = relation->Name(), fields = relation->ChildFieldNames().join(", "),
            refFields = relation->ParentFieldNames().join(", ");
    QString refDatabase = relation->RefDatabaseName, refTable = relation->RefTableName;
    bool refresh = false;
    EditVirtualRelation(name, relation->PKTable, fields, refDatabase, refTable, refFields, refresh);
    if (!refresh)
        return;
    relation->BeginUpdate();
    relation->SetName(name);
    relation->RefDatabaseName = refDatabase;
    relation->RefTableName = refTable;
    relation->SetChildFieldNames(SplitNames(fields));
    relation->SetParentFieldNames(SplitNames(refFields));
    relation->ChangedGeometry();
    relation->EndUpdate();
}

// Makes a box without looking for one of that name on the page, so the caller answers for
// duplicates. Names is the host's list, compared without case; null skips the test, which spares a
// caller with many imports a query for each.
template <class Box>
Box* TvDBDModel::ImportBox(TvDBDCustomModelPage* page, const QString& name, const QStringList* names)
{
    if (!page)
        return nullptr;
    if (names && !names->contains(name, Qt::CaseInsensitive)) {
        DoError(-1, name);
        return nullptr;
    }
    auto* box = TvDBDFloatObject::Create<Box>(page, nullptr);
    box->BeginUpdate();
    box->SetName(name);
    box->SetVisible(true);
    box->EndUpdate();
    Handle<TvDBDFloatObject> guard(box);
    // Either read can free the box, so the handle is tested after each of them. Routines go
    // through the relations too, but supply no event for relation names.
    box->RefreshRows();
    if (guard)
        box->RefreshRelations(nullptr);
    if (!guard)
        return nullptr;
    if (!box->IsVisible())
        box->SetVisible(true);
    box->CalcBounds();
    box->ApplyStyle(box->GetStyle());
    box->ApplyAppearance(true);
    return box;
}

TvDBDTable* TvDBDModel::ImportTable(TvDBDCustomModelPage* page, const QString& name, const QStringList* names)
{
    return ImportBox<TvDBDTable>(page, name, names);
}

TvDBDView* TvDBDModel::ImportView(TvDBDCustomModelPage* page, const QString& name, const QStringList* names)
{
    return ImportBox<TvDBDView>(page, name, names);
}

TvDBDStoredProc* TvDBDModel::ImportProc(TvDBDCustomModelPage* page, const QString& name, const QStringList* names)
{
    return ImportBox<TvDBDStoredProc>(page, name, names);
}

TvDBDStoredFunc* TvDBDModel::ImportFunc(TvDBDCustomModelPage* page, const QString& name, const QStringList* names)
{
    return ImportBox<TvDBDStoredFunc>(page, name, names);
}

void TvDBDModel::RefreshCurrentPage()
{
    TvDBDCustomModelPage* page = CurrentPage();
    if (!page)
        return;
    // Held for the whole reload, through every restart.
    const TUndoPause pause(this);
    // A reload that adds or frees a top-level object starts the walk again; each box is reloaded once a walk, and
    // walks that only follow a change end when a whole walk changed nothing.
    for (int restarts = 0;; ++restarts) {
        const int count = page->TopObjectCount();
        bool restart = false;
        // A copy in handles: reloading a box may free others, and their handles then read as null
        // and are skipped.
        std::vector<Handle<TvDBDFloatObject>> objects(page->TopObjects().begin(), page->TopObjects().end());
        for (auto& handle : objects) {
            auto* box = dynamic_cast<TvDBDCustomItemsList*>(handle.Get());
            if (!box)
                continue;
            box->RefreshRows();
            if (auto* table = dynamic_cast<TvDBDBaseTable*>(handle.Get());
                table && (dynamic_cast<TvDBDTable*>(table) || dynamic_cast<TvDBDView*>(table)))
                table->RefreshRelations(nullptr);
            if (page->TopObjectCount() != count) {
                restart = true;
                break;
            }
        }
        // The bound ends walks that keep changing the page: with a steady 3 objects, the restart
        // counter must reach 4, so there are at most 5 walks.
        if (!restart || restarts > page->TopObjectCount())
            break;
    }
}

void TvDBDModel::DoAddTableColumn(TvDBDTable* table)
{
    bool refresh = false;
    if (!table || !AddTableColumn)
        return;
    AddTableColumn(table->Name(), refresh);
    if (!refresh)
        return;
    // Names are noted before the reload, since the rows themselves may be replaced by it. With id
    // and name before, and id, name and city after, only city is selected.
    QStringList before;
    for (TvDBDCustomItem* row : table->Rows())
        before << row->Name();
    // Cleared first, so that the new columns alone end up selected.
    if (CurrentPage())
        CurrentPage()->ClearSelection();
    table->RefreshRows();
    for (TvDBDCustomItem* row : table->Rows())
        if (!before.contains(row->Name(), Qt::CaseInsensitive))
            row->SetSelected(true);
}

// Collects the selected rows of tables only; rows of views and routines are passed over. The event
// is called even when the list is empty.
void TvDBDModel::DoDropTableColumns()
{
    std::vector<TvDBDCustomItem*> rows;
    if (TvDBDCustomModelPage* page = CurrentPage())
        for (TvDBDFloatObject* object : page->Selection())
            if (auto* row = dynamic_cast<TvDBDTableAttribute*>(object))
                rows.push_back(row);
    bool refresh = false;
    if (DropTableColumns)
        DropTableColumns(rows, refresh);
}

// After a confirmation, hands the selected boxes to the host by kind. If a handler asks for it,
// the boxes whose objects are gone are then removed from every page.
void TvDBDModel::DropSelectedObjects()
{
    TvDBDCustomModelPage* page = CurrentPage();
    if (!page)
        return;
    if (ShowMessageBox(GetLocalizedText("sSureDropSelectedObjs", "Are you sure you want to drop selected objects?"),
                       MessageType::Confirmation, MessageButton::Yes | MessageButton::Cancel)
        != ModalResult::Yes)
        return;
    std::vector<TvDBDBaseTable*> tables, views, procs, funcs;
    // Three selected rows of one table lead to the same box three times; it is listed once.
    auto add = [](std::vector<TvDBDBaseTable*>& list, TvDBDBaseTable* box) {
        if (std::find(list.begin(), list.end(), box) == list.end())
            list.push_back(box);
    };
    for (TvDBDFloatObject* object : page->Selection()) {
        // A box removed from the diagram is not selected; one that is hidden all the same is never dropped.
        TvDBDFloatObject* box = dynamic_cast<TvDBDCustomItemsList*>(object) ? object : object->Parent();
        if (!box || !box->IsVisible())
            continue;
        // A selected row stands for its table or view, but a routine must be selected itself: a
        // selected parameter does not drop its procedure. Functions are tested before procedures
        // because their class derives from the procedure's.
        if (auto* table = dynamic_cast<TvDBDTable*>(box))
            add(tables, table);
        else if (auto* view = dynamic_cast<TvDBDView*>(box))
            add(views, view);
        else if (auto* func = dynamic_cast<TvDBDStoredFunc*>(box); func && box == object)
            add(funcs, func);
        else if (auto* proc = dynamic_cast<TvDBDStoredProc*>(box); proc && box == object)
            add(procs, proc);
    }
    // A kind whose names the host does not list cannot be compared with the database: of its boxes only those
    // just dropped go. The names are taken now, since a handler may free the boxes it drops.
    QStringList droppedFuncs, droppedProcs;
    for (const TvDBDBaseTable* box : funcs)
        droppedFuncs << box->GetName();
    for (const TvDBDBaseTable* box : procs)
        droppedProcs << box->GetName();
    bool resync = false;
    const std::pair<const std::function<void(const std::vector<TvDBDBaseTable*>&, bool&)>*,
                    std::vector<TvDBDBaseTable*>*>
        events[] = {{&DropTables, &tables}, {&DropViews, &views}, {&DropProcs, &procs}, {&DropFuncs, &funcs}};
    for (const auto& [event, list] : events)
        if (*event && !list->empty()) {
            bool refresh = false;
            (*event)(*list, refresh);
            // One handler asking for a refresh is enough; if none does, the diagram stays as it
            // is.
            resync = resync || refresh;
        }
    if (!resync)
        return;
    QStringList tableNames, viewNames, funcNames, procNames;
    const std::pair<const std::function<void(QStringList&)>*, QStringList*> lists[] = {{&GetTablesList, &tableNames},
                                                                                       {&GetViewsList, &viewNames},
                                                                                       {&GetFuncsList, &funcNames},
                                                                                       {&GetProcsList, &procNames}};
    // Read after the drops, and once for all pages.
    for (const auto& [event, names] : lists)
        if (*event)
            (*event)(*names);
    for (int p = 0; p < PageCount(); ++p) {
        TvDBDCustomModelPage* each = Page(p);
        // Walked from the end, so that freeing a box does not shift the ones still to be looked
        // at.
        for (int i = each->TopObjectCount() - 1; i >= 0; --i) {
            TvDBDFloatObject* object = each->TopObject(i);
            const QString name = object->GetName();
            bool gone = false;
            if (dynamic_cast<TvDBDTable*>(object))
                gone = !tableNames.contains(name, Qt::CaseInsensitive);
            else if (dynamic_cast<TvDBDView*>(object))
                gone = !viewNames.contains(name, Qt::CaseInsensitive);
            else if (dynamic_cast<TvDBDStoredFunc*>(object))
                gone = GetFuncsList ? !funcNames.contains(name, Qt::CaseInsensitive)
                                    : droppedFuncs.contains(name, Qt::CaseInsensitive);
            else if (dynamic_cast<TvDBDStoredProc*>(object))
                gone = GetProcsList ? !procNames.contains(name, Qt::CaseInsensitive)
                                    : droppedProcs.contains(name, Qt::CaseInsensitive);
            if (gone) {
                TvDBDFloatObject::Free(object);
                // Freeing a box may take other objects with it. If 10 objects shrink to 6 at index
                // 9, the index becomes 6 and the loop goes on at 5, the new last one.
                i = std::min(i, each->TopObjectCount());
            }
        }
    }
}

// Takes boxes off the diagram without touching the database. A selected row stands for its box,
// whatever its kind; selected objects that are neither a box nor part of one are ignored.
void TvDBDModel::RemoveSelectedFromDiagram()
{
    TvDBDCustomModelPage* page = CurrentPage();
    if (!page)
        return;
    // Gathered before anything is hidden or freed, because both can change the selection being
    // walked. A handle also goes null if freeing one box takes another along.
    std::vector<Handle<TvDBDFloatObject>> boxes;
    for (TvDBDFloatObject* object : page->Selection()) {
        TvDBDFloatObject* box = dynamic_cast<TvDBDCustomItemsList*>(object) ? object : nullptr;
        if (!box && dynamic_cast<TvDBDCustomItemsList*>(object->Parent()))
            box = object->Parent();
        if (box && std::none_of(boxes.begin(), boxes.end(), [box](auto& h) { return h.Get() == box; }))
            boxes.emplace_back(box);
    }
    // The group makes the removal of several boxes one undo step.
    SetUndoGroup(true);
    for (auto& handle : boxes) {
        TvDBDFloatObject* box = handle.Get();
        if (!box)
            continue;
        // While undo is recording the box is only hidden, so that it can be shown again; with undo
        // suspended nothing could bring it back, and it is freed.
        if (UndoSuspended)
            TvDBDFloatObject::Free(box);
        else
            box->SetVisible(false);
    }
    SetUndoGroup(false);
}

} // namespace quillon
