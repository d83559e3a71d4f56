/*
 * Carries tables and views between the connected database, the object list and the current diagram
 * page. Drags and list selections become pairs of kind and full name, and AddObjects turns these
 * into boxes in a row, showing and moving a box that exists already. Reverse engineering fills a
 * page through Host instead, with a callback that moves the progress bar and passes on a cancel.
 * AddObjects and AddFocusedListObject work inside one undo group and one refresh batch, which
 * scope guards close on return. ExtractScript goes the other way, from the boxes to SQL text.
 */
#include "designer/window/designer_window.h"

#include "controls/core/busy_cursor.h"
#include "designer/model/boxes.h"
#include "designer/model/designer_options.h"
#include "designer/model/model_page.h"
#include "designer/window/prepare_reversing.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "server/explorer_object.h"
#include "shell/frames/waiting_frame.h"
#include "sqleditor/frames/edit_frame.h"

#include <QApplication>

namespace quillon {
void TfmVDBD::RefreshObjectList()
{
    const TUndoPause pause(&dm);
    if (m_objectList->Database() != GetManagerDatabase() || m_objectList->KindCount() == 0) {
        m_objectList->ClearKinds();
        m_objectList->AddKind(ObjectKind::Table);
        m_objectList->AddKind(ObjectKind::View);
        m_objectList->SetDatabase(GetManagerDatabase());
    } else
        m_objectList->Fill();
}

// A null schema stands for all schemas. The names come back qualified, such as HR.EMP, with tables
// before views; without a connected database the list is simply empty.
QList<std::pair<ObjectKind, QString>> TfmVDBD::ListableObjects(const QString& schema) const
{
    QList<std::pair<ObjectKind, QString>> objects;
    TOraDatabase* database = GetManagerDatabase();
    if (!database || !database->IsConnected())
        return objects;
    for (const TOraTable& table : database->Get<TOraTables>().EnsureNamesRefreshed())
        if (!table.GetStateFlag() && (schema.isNull() || table.NameSpace() == schema))
            objects.append({ObjectKind::Table, table.NameSpace() + '.' + table.GetName()});
    for (const TOraView& view : database->Get<TOraViews>().EnsureNamesRefreshed())
        if (schema.isNull() || view.NameSpace() == schema)
            objects.append({ObjectKind::View, view.NameSpace() + '.' + view.GetName()});
    return objects;
}

// One suitable object among those dragged is enough, because DroppedObjects leaves out the rest.
// Drags from the object list are accepted unexamined, while other sources must bring objects of
// this window's own database.
bool TfmVDBD::AcceptsDrag(const QMimeData* data, const QObject* source) const
{
    if (!dm.CurrentPage())
        return false;
    if (source == tlObjects)
        return true;
    TOraDatabase* database = GetManagerDatabase();
    const QList<TExplorerObject> dragged = DraggedObjects(data, source);
    return database && std::any_of(dragged.begin(), dragged.end(), [database](const TExplorerObject& object) {
               return object.Database() == database
                      && (object.Kind == ObjectKind::Table || object.Kind == ObjectKind::View
                          || object.Kind == ObjectKind::Schema);
           });
}

// A dropped schema is expanded to its tables and views. Duplicates stay: a schema dropped together
// with one of its tables names that table twice, and AddObjects looks for a box before making one.
QList<std::pair<ObjectKind, QString>> TfmVDBD::DroppedObjects(const QMimeData* data, const QObject* source) const
{
    if (source == tlObjects)
        return SelectedListObjects();
    QList<std::pair<ObjectKind, QString>> objects;
    TOraDatabase* database = GetManagerDatabase();
    for (const TExplorerObject& object : DraggedObjects(data, source)) {
        if (!database || object.Database() != database)
            continue;
        if (object.Kind == ObjectKind::Table || object.Kind == ObjectKind::View)
            objects.append({object.Kind, object.GetFullName()});
        else if (object.Kind == ObjectKind::Schema)
            objects += ListableObjects(object.Name);
    }
    return objects;
}

QString TfmVDBD::ExtractScript()
{
    QStringList tables, views;
    for (int i = 0; i < dm.PageCount(); ++i)
        for (TvDBDFloatObject* object : dm.Page(i)->TopObjects()) {
            if (!object->IsVisible())
                continue;
            if (auto* table = dynamic_cast<TvDBDTable*>(object))
                tables << table->Name();
            else if (auto* view = dynamic_cast<TvDBDView*>(object))
                views << view->Name();
        }
    // A table shown on two pages would otherwise be scripted twice.
    for (QStringList* names : {&tables, &views}) {
        names->sort();
        names->removeDuplicates();
    }
    QStringList statements;
    // Tables come before views, since a view's definition may read them. A name that Host cannot
    // find is passed over.
    for (const QString& name : tables)
        if (TOraTable* table = Host.FindTable(name))
            statements << table->GetCreateDDL();
    for (const QString& name : views)
        if (TOraView* view = Host.FindView(name))
            statements << view->GetCreateDDL();
    return statements.join("\r\n");
}

void TfmVDBD::ReverseEngineerExecute()
{
    TOraDatabase* database = GetManagerDatabase();
    const std::optional<QStringList> schemas = TfmPrepareReversing::Choose(*database);
    if (!schemas)
        return;
    ReverseEngineer(*schemas);
}

void TfmVDBD::ReverseEngineer(const QStringList& schemas)
{
    TvDBDCustomModelPage* newPage = nullptr;
    // An empty current page is reused. newPage stays null then, so a cancelled run below deletes a
    // page only if this call made it.
    if (!dm.CurrentPage() || dm.CurrentPage()->TopObjectCount() > 0) {
        newPage = dm.CreatePage();
        dm.SetCurrentPage(newPage);
    }
    ShowProgress(GetLocalizedText("sExtractingFromDB", "Extracting from database..."), 30);
    // Only Cancel acts while the schemas are read; it ends the command with the diagram as it was.
    frmWaiting->OnCancel = [] {};
    ShowBusy();
    const auto end = qScopeGuard([this] {
        HideBusy();
        HideProgress();
    });
    const TBusyCursor busy(true);
    const bool done = Host.ReverseEngineer(dm.CurrentPage(), schemas, [this](int done, int total) {
        // Two passes over the objects, adding and then relating them; each moves the bar on every step-th object.
        const int n = total / 2;
        // With a total of 200, n is 100 and the step 10, so the bar moves at done 1, 11, 21 and so
        // on, and again from 101. The test on n prevents a division by zero when total is 0 or 1.
        if (n > 0 && done > 0 && (done - 1) % n % ReverseEngineeringStep(n) == 0)
            sbProgress->setValue(std::min(sbProgress->maximum(), sbProgress->value() + 1));
        // The work runs on the GUI thread, so without this a click on Cancel would not be handled
        // and the bar would not repaint.
        QCoreApplication::processEvents();
        return !frmWaiting->Cancelled();
    });
    sbProgress->setValue(sbProgress->maximum());
    if (!done && newPage)
        DeletePage(newPage);
    RefreshObjectList();
    Main->viewport()->update();
    Navigator->viewport()->update();
}

void TfmVDBD::AddObjects(const QList<std::pair<ObjectKind, QString>>& objects, QPoint point)
{
    TvDBDCustomModelPage* page = dm.CurrentPage();
    if (!page)
        return;
    const TBusyCursor busy(true);
    page->ClearSelection();
    dm.SetUndoGroup(true);
    const auto endGroup = qScopeGuard([this] { dm.SetUndoGroup(false); });
    Host.BeginRefreshBatch();
    // Guards run in reverse order: the progress bar goes first, then the refresh batch ends while
    // the undo group is still open.
    const auto endBatch = qScopeGuard([this] { Host.EndRefreshBatch(); });
    ShowProgress({}, int(objects.size()));
    const auto endProgress = qScopeGuard([this] { HideProgress(); });
    QPoint p = page->SnapPoint(point);
    int number = 0;
    for (const auto& [kind, name] : objects) {
        sbProgress->setValue(++number);
        // An existing box is reused and, if hidden, shown again. When there is no box to find or
        // add, p stays put and the next object takes the place.
        TvDBDBaseTable* box = FindBox(kind, name);
        if (!box)
            box = AddBox(kind, name, p);
        else if (!box->IsVisible())
            box->SetVisible(true);
        if (!box)
            continue;
        if (box->GetBasePoint() != p)
            box->SetBasePoint(p);
        page->Select(box);
        const int right = p.x() + box->Width();
        // Takes the first snapped x at least 10 units right of the box. If SnapX rounded to
        // multiples of 20, a right edge at 218 would try 228, snapped to 220 and too close, then
        // 238, snapped to 240 and taken.
        int k = 1;
        while (page->SnapX(right + k * 10) - right < 10)
            ++k;
        p.setX(page->SnapX(right + k * 10));
    }
}

TvDBDBaseTable* TfmVDBD::FindBox(ObjectKind kind, const QString& name) const
{
    TvDBDCustomModelPage* page = dm.CurrentPage();
    if (!page)
        return nullptr;
    return kind == ObjectKind::View ? static_cast<TvDBDBaseTable*>(dm.FindView(page, name)) : dm.FindTable(page, name);
}

TvDBDBaseTable* TfmVDBD::AddBox(ObjectKind kind, const QString& name, QPoint point)
{
    TvDBDCustomModelPage* page = dm.CurrentPage();
    if (!page || (kind != ObjectKind::Table && kind != ObjectKind::View))
        return nullptr;
    Host.RefreshObjectDetails(name);
    return kind == ObjectKind::View ? static_cast<TvDBDBaseTable*>(dm.AddView(page, name, point))
                                    : dm.AddTable(page, name, point);
}

void TfmVDBD::AddFocusedListObject()
{
    TvDBDCustomModelPage* page = dm.CurrentPage();
    const TTreeNode* node = tlObjects->FocusedNode();
    const auto* object = node ? std::any_cast<TExplorerObject>(&node->Data) : nullptr;
    if (!page || !object)
        return;
    const QString name = object->GetFullName();
    // The object's own box is left out of the obstacles, so it does not block the place it already
    // occupies.
    const QPoint place = FindFreePlace(*page, Main->GetVisibleRectL(), FindBox(object->Kind, name));
    const TBusyCursor busy(true);
    dm.SetUndoGroup(true);
    const auto endGroup = qScopeGuard([this] { dm.SetUndoGroup(false); });
    Host.BeginRefreshBatch();
    const auto endBatch = qScopeGuard([this] { Host.EndRefreshBatch(); });
    if (TvDBDBaseTable* box = AddBox(object->Kind, name, place)) {
        // The selection is replaced only when there is a box, so a refused kind leaves it alone.
        page->ClearSelection();
        page->Select(box);
        box->ScrollIntoView();
    }
}

// The result serves as a divisor and so is never below 1. 9 objects give 1, 19 give 2 and 100 give
// 200 / 19 = 10, which makes about ten moves of the bar in a pass over many objects.
int ReverseEngineeringStep(int objects)
{
    return 2 * objects < 19 ? 1 : 2 * objects / 19;
}

// Searches the visible area row by row for a square of 100 by 100 units clear of the visible items
// lists. Only its top left corner has to lie inside the area. When nothing is free the start point
// is returned, so the new box may then cover another.
QPoint FindFreePlace(const TvDBDCustomModelPage& page, const TRectL& visible, const TvDBDFloatObject* except)
{
    // A step of at least 1 keeps the search moving when the grid size is 0.
    const int stepX = std::max(1, page.Options().GridXSize()), stepY = std::max(1, page.Options().GridYSize());
    const QPoint start = page.SnapPoint({visible.Left + stepX, visible.Top + stepY});
    std::vector<TRectL> boxes;
    for (const TvDBDFloatObject* object : page.TopObjects())
        if (object != except && object->IsVisible() && dynamic_cast<const TvDBDCustomItemsList*>(object))
            boxes.push_back(object->GetObjRect());
    if (boxes.empty())
        return start;
    for (int y = start.y(); y < visible.Bottom; y += stepY) {
        int x = start.x();
        while (x < visible.Right) {
            // A box in the way moves the square past it, and the pass goes on from there.
            bool free = true;
            for (const TRectL& box : boxes)
                if (box.Intersects({x, y, x + 100, y + 100})) {
                    // With a grid step of 10 and a box ending at 150, x goes to the snapped 160.
                    // The x + 1 forces progress should snapping lead back, and the pass is
                    // repeated because boxes tested earlier may lie at the new x.
                    x = std::max(x + 1, page.SnapX(box.Right + stepX));
                    free = false;
                }
            if (free)
                return {x, y};
        }
    }
    return start;
}

QList<std::pair<ObjectKind, QString>> TfmVDBD::SelectedListObjects() const
{
    QList<std::pair<ObjectKind, QString>> objects;
    for (const TExplorerObject& object : m_objectList->SelectedObjects())
        objects.append({object.Kind, object.GetFullName()});
    return objects;
}

void TfmVDBD::AddObjectsFromList()
{
    const TRectL visible = Main->GetVisibleRectL();
    AddObjects(SelectedListObjects(), {visible.Left + 20, visible.Top + 20});
}

void TfmVDBD::LocateListObject()
{
    const auto* object = std::any_cast<TExplorerObject>(&tlObjects->FocusedNode()->Data);
    if (!object)
        return;
    const QString name = object->GetFullName();
    if (!dm.LocateObject(name, false))
        ShowPlainMessage(
            FormatLocalizedText("sCannotFindObjFmt", "Cannot find object '%s' in the diagram", object->GetCaption()));
}

} // namespace quillon
