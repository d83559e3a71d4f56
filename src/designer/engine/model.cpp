/*
 * Keeps a diagram alive in memory: a model owns a row of pages, and each page keeps its objects,
 * selection, focus, name index and view ports, paints them and finds the object under a point.
 * Pages enter the model's list from Construct and leave it from their destructor, so creating or
 * deleting a page is what changes that list. Changes are bracketed by BeginUpdate and EndUpdate on
 * page or model, and the outermost end does the postponed repainting and reporting. Hit testing
 * reads a page's object list from the front and painting reads it from the back, so the first
 * object lies on top within its layer. Undo and redo share one list and one position, and each
 * step swaps a stored state with the live one.
 */
#include "designer/engine/model.h"

#include "designer/engine/arrangement.h"
#include "designer/engine/connector.h"

#include "designer/engine/connector.h"
#include "designer/engine/design_window.h"
#include "designer/engine/printing.h"
#include "designer/engine/shapes.h"

#include <QFontMetrics>
#include <QPainter>
#include <QUuid>

#include <algorithm>

namespace quillon {

// The view port.

TvDBDPageViewPort::TvDBDPageViewPort(TvDBDCustomModelPage* page, TvDBDesignWindow* window)
    : Page(page), Window(window), WindowName(window ? window->objectName() : QString())
{
    // Without a window there is no default zoom to take, so the view starts at 100 %.
    Scaling.Zoom = window ? window->DefZoom : 100;
}

// Makes a view port that is not yet tied to a window; GetViewPort ties it to the first window that
// asks under the same name. The vertical origin comes before the horizontal one in the arguments.
TvDBDPageViewPort::TvDBDPageViewPort(TvDBDCustomModelPage* page, int yOrg, int xOrg, int zoom, const QString& name)
    : Page(page), WindowName(name)
{
    Scaling.XOrg = xOrg;
    Scaling.YOrg = yOrg;
    Scaling.Zoom = zoom;
}

void TvDBDPageViewPort::UpdateScrollBars()
{
    if (Window)
        Window->UpdateScrollBars();
}

// The adder.

TvDBDFloatObjectAdder::TvDBDFloatObjectAdder(TvDBDCustomModel* model, TObjectClass objectClass)
    : m_model(model), m_objectClass(std::move(objectClass))
{
}

// Returns null when no object class was given or the model has no current page; Execute then
// creates nothing and passes the null on.
TvDBDFloatObject* TvDBDFloatObjectAdder::CreateObject()
{
    return m_objectClass && m_model->CurrentPage() ? m_objectClass(m_model->CurrentPage()) : nullptr;
}

// Execute calls this inside the object's own update, so placing and showing it are finished off
// together. The point is the one Click stored just before.
void TvDBDFloatObjectAdder::ObjectCreated(TvDBDFloatObject* object)
{
    object->SetBasePoint(m_pointL);
    object->SetVisible(true);
}

void TvDBDFloatObjectAdder::Click(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint pointL, TShiftState shift)
{
    // Other buttons and modified clicks leave the adder in place, still waiting for its click.
    if (!shift.IsPlainLeft())
        return;
    m_pointL = pointL;
    Execute();
}

TvDBDFloatObject* TvDBDFloatObjectAdder::Execute()
{
    // The guard below holds the model and not the adder, because its last act makes the model give
    // this adder up.
    TvDBDCustomModel* model = m_model;
    // Undo records made until the guard closes the group share one number, so a single Undo takes
    // them back together.
    model->SetUndoGroup(true);
    // Runs on each way out of Execute, also when no object was created, so an adder serves for one
    // call and the undo group is not left open.
    struct TEnd {
        TvDBDCustomModel* Model;
        ~TEnd()
        {
            Model->SetUndoGroup(false);
            Model->DropAdderLater();
        }
    } end{model};
    TvDBDFloatObject* object = CreateObject();
    if (object) {
        object->BeginUpdate();
        ObjectCreated(object);
        object->EndUpdate();
    }
    return object;
}

// The page.

TvDBDCustomModelPage::TvDBDCustomModelPage(TvDBDCustomModel* model)
    : m_model(model), m_guid(QUuid::createUuid().toString(QUuid::WithBraces).toUpper())
{
}

// Second half of the creation, called by CreatePage. Both sets of options must exist before
// RegisterPage, since that hands the page to the OnPageAfterRegister handler.
void TvDBDCustomModelPage::Construct(int index)
{
    m_options = m_model->CreateOptions(this);
    m_printOptions = std::make_unique<TvDBDPrintOptions>(m_model->PrintOptions());
    m_model->RegisterPage(this, index);
}

// The objects go while the page is still in the model's list and windows may still show it. Only
// then does UnregisterPage choose another current page and drop this one.
TvDBDCustomModelPage::~TvDBDCustomModelPage()
{
    ExpireHandles();
    Clear();
    m_model->UnregisterPage(this);
}

void TvDBDCustomModelPage::SetName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    if (m_model->OnPageNameChanged)
        m_model->OnPageNameChanged(this);
}

// An update of the whole model counts as an update of each of its pages.
bool TvDBDCustomModelPage::IsUpdating() const
{
    return m_updateCount > 0 || m_model->IsUpdating();
}

// True while this page has an update of its own open and is the current one: the outermost
// EndUpdate will then repaint its windows whole, so single objects need not.
bool TvDBDCustomModelPage::RepaintsAtEnd() const
{
    return m_updateCount > 0 && m_model->CurrentPage() == this;
}

// Only the end that brings the count to 0 recomputes the bounds and repaints; inner ends just
// count down. While the model is being destroyed neither is done.
void TvDBDCustomModelPage::EndUpdate()
{
    if (m_updateCount > 0)
        --m_updateCount;
    if (m_updateCount == 0 && !m_model->IsDestroying()) {
        RecalcBounds();
        RefreshWindows();
    }
}

// Drops the page's references to the object: lists, focus, hot object and the windows showing this
// page. Focus goes through SetFocused rather than a plain assignment, so that the windows hear of
// it.
void TvDBDCustomModelPage::UnregisterObject(TvDBDFloatObject* object)
{
    m_objects.Remove(object);
    m_selection.Remove(object);
    if (m_focused == object)
        SetFocused(nullptr);
    if (HotObject == object)
        HotObject = nullptr;
    for (int i = 0; i < m_model->WindowCount(); ++i)
        if (m_model->Window(i)->Page() == this)
            m_model->Window(i)->ObjectRemoved(object);
}

void TvDBDCustomModelPage::AddTopObject(TvDBDFloatObject* object)
{
    m_topObjects.Add(object);
    IndexName(object);
    RecalcBounds();
}

void TvDBDCustomModelPage::RemoveTopObject(TvDBDFloatObject* object)
{
    m_topObjects.Remove(object);
    UnindexName(object);
    RecalcBounds();
}

// For a name nobody bears this returns a shared empty list, so callers need no null test.
// Otherwise the reference leads into the live index and changes when objects are added, removed or
// renamed.
const std::vector<TvDBDFloatObject*>& TvDBDCustomModelPage::TopObjectsNamed(const QString& name) const
{
    static const std::vector<TvDBDFloatObject*> none;
    const auto found = m_named.constFind(name);
    return found == m_named.cend() ? none : found.value();
}

// To be called after the name has changed. Objects that are not top objects of the page are not in
// the index and are passed over.
void TvDBDCustomModelPage::TopObjectRenamed(TvDBDFloatObject* object)
{
    if (!m_topObjects.Contains(object))
        return;
    UnindexName(object);
    IndexName(object);
}

// Unnamed objects stay out of the index, so a lookup of the empty name finds none. The name is
// also kept per object, as UnindexName needs it later.
void TvDBDCustomModelPage::IndexName(TvDBDFloatObject* object)
{
    const QString name = object->GetName();
    if (name.isEmpty())
        return;
    m_named[name].push_back(object);
    m_nameOf.insert(object, name);
}

// Looks up the name the object was filed under instead of asking the object, whose name may have
// changed since.
void TvDBDCustomModelPage::UnindexName(const TvDBDFloatObject* object)
{
    const auto found = m_nameOf.constFind(object);
    if (found == m_nameOf.cend())
        return;
    const auto list = m_named.find(found.value());
    std::erase(list.value(), object);
    // A name without objects is removed, so the index does not grow with names that have gone out
    // of use.
    if (list.value().empty())
        m_named.erase(list);
    // Erased last, because the entry's name was needed to find the list.
    m_nameOf.erase(found);
}

// Frees the top objects one by one from the front. The loop ends only because freeing an object
// takes it out of m_topObjects.
void TvDBDCustomModelPage::Clear()
{
    BeginUpdate();
    while (m_topObjects.Count() > 0)
        TvDBDFloatObject::Free(m_topObjects[0]);
    // The count is lowered by hand instead of through EndUpdate, which would recompute bounds and
    // repaint; the bounds of an empty page are simply set below.
    --m_updateCount;
    m_bounds = {};
    m_boundsValid = true;
}

void TvDBDCustomModelPage::AddToSelection(TvDBDFloatObject* object)
{
    m_selection.Add(object);
}

// Selects the object if it is not selected yet and returns its place in the selection; one already
// selected keeps its place.
int TvDBDCustomModelPage::Select(TvDBDFloatObject* object)
{
    if (!object->Selected())
        object->SetSelected(true);
    return m_selection.IndexOf(object);
}

void TvDBDCustomModelPage::SelectAll()
{
    // Boxes first, then everything else, in one pass each.
    for (TvDBDFloatObject* object : std::vector(m_topObjects.Items()))
        if (dynamic_cast<TvDBDComplexFloatObject*>(object) && !object->Selected())
            object->SetSelected(true);
    // Walks a copy, as the pass above does, so that the loop holds even if selecting an object
    // reorders m_topObjects.
    for (TvDBDFloatObject* object : std::vector(m_topObjects.Items()))
        object->SetSelected(true);
}

void TvDBDCustomModelPage::ClearSelection()
{
    for (TvDBDFloatObject* object : std::vector(m_selection.Items()))
        if (dynamic_cast<TvDBDComplexFloatObject*>(object))
            object->SetSelected(false);
    // Takes the rest from the end until none is left. This relies on SetSelected(false) removing
    // the object from m_selection; otherwise the loop would not end.
    while (m_selection.Count() > 0)
        m_selection[m_selection.Count() - 1]->SetSelected(false);
}

// Adds to the selection the top objects that lie wholly inside the rectangle; those selected
// before stay so. As right and bottom are exclusive, a rectangle with Right 100 takes an object
// whose Right is 99 but not one whose Right is 100.
void TvDBDCustomModelPage::SelectInRect(const TRectL& r)
{
    for (TvDBDFloatObject* object : std::vector(m_topObjects.Items())) {
        if (object->Selected())
            continue;
        const TRectL o = object->GetObjRect();
        if (r.Contains(o.TopLeft()) && r.Contains(o.BottomRight()))
            object->SetSelected(true);
    }
}

// Lists what a drag of the selection has to move, each object once. A selected part that cannot be
// dragged stands for its nearest draggable parent, and drops out if it has none or that one is
// hidden.
std::vector<TvDBDFloatObject*> TvDBDCustomModelPage::GetMovableSelection() const
{
    std::vector<TvDBDFloatObject*> list;
    THashedList<TvDBDFloatObject> listed;
    for (TvDBDFloatObject* selected : m_selection) {
        TvDBDFloatObject* object = selected;
        while (object && !object->Draggable())
            object = object->Parent();
        if (object && object->IsVisible() && !listed.Contains(object)) {
            listed.Add(object);
            list.push_back(object);
        }
    }
    // Connectors joining two listed objects must move along with them. With A and B listed, a
    // connector from A to B is found among both begins and ends and is added; one from A to an
    // unlisted C is found on one side only and is left out.
    std::vector<TvDBDConnector*> begins, ends;
    for (TvDBDFloatObject* object : list) {
        object->CollectBeginRelations(begins);
        object->CollectEndRelations(ends);
    }
    THashedList<TvDBDConnector> beginSet;
    for (TvDBDConnector* c : begins)
        beginSet.Add(c);
    for (TvDBDConnector* c : ends)
        if (beginSet.Contains(c) && !listed.Contains(c)) {
            listed.Add(c);
            list.push_back(c);
        }
    return list;
}

// Sets the focus, null meaning none. If the options ask for it, the top-level object is moved to
// the front of the list, which puts it above the others of its layer.
void TvDBDCustomModelPage::SetFocused(TvDBDFloatObject* object)
{
    if (object == m_focused)
        return;
    // Set before the windows are told, so that FocusChanged already finds the new object.
    m_focused = object;
    if (object && m_options->BringFocusedToFront()) {
        TvDBDFloatObject* top = object->TopLevel();
        const int index = m_topObjects.IndexOf(top);
        if (index > 0) {
            m_topObjects.Move(index, 0);
            top->Invalidate();
        }
    }
    for (int i = 0; i < m_model->WindowCount(); ++i)
        if (m_model->Window(i)->Page() == this)
            m_model->Window(i)->FocusChanged();
}

// Returns the code of the first hit and the object hit, which the candidate names itself and which
// may therefore be one of its parts. With no hit, object is null and the code is hcNone.
quint8 TvDBDCustomModelPage::HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object)
{
    object = nullptr;
    // From the top layer down, and within a layer from the first object on: the reverse of the
    // painting order, so the object seen on top is the one hit.
    for (int layer = 1; layer >= -1; --layer) {
        for (TvDBDFloatObject* candidate : m_topObjects) {
            if (candidate->Layer() != layer || !candidate->IsVisible())
                continue;
            TvDBDFloatObject* hit = nullptr;
            if (const quint8 code = candidate->HitTest(window, pointL, hit)) {
                object = hit;
                return code;
            }
        }
    }
    return hcNone;
}

// The page takes ownership. The returned pointer stays good when further view ports are added,
// since the list holds pointers and not the view ports themselves.
TvDBDPageViewPort* TvDBDCustomModelPage::AddViewPort(std::unique_ptr<TvDBDPageViewPort> viewPort)
{
    m_viewPorts.push_back(std::move(viewPort));
    return m_viewPorts.back().get();
}

// Lays out the given objects, or all top objects when objects is null, selects them and reroutes
// the connectors concerned. Connectors in the list are not placed themselves; they follow their
// ends. When a list is given, only connectors with at least one end in it are rerouted.
void TvDBDCustomModelPage::Arrange(const std::vector<TvDBDFloatObject*>* objects)
{
    ClearSelection();
    std::vector<TvDBDFloatObject*> given =
        objects ? *objects : std::vector<TvDBDFloatObject*>(m_topObjects.begin(), m_topObjects.end());
    // Every connector is registered with the page, which tells them from the other objects without reading these.
    const std::vector<TvDBDConnector*> connectors = m_connectors.Items();
    std::vector<const TvDBDFloatObject*> connecting(connectors.begin(), connectors.end());
    std::sort(connecting.begin(), connecting.end());
    std::vector<TvDBDFloatObject*> list;
    for (TvDBDFloatObject* object : given)
        if (!std::binary_search(connecting.begin(), connecting.end(), object))
            list.push_back(object);
    // The sorted pointers without duplicates give each object one number, which indexes both open
    // and placed below.
    std::vector<const TvDBDFloatObject*> arranged(list.begin(), list.end());
    std::sort(arranged.begin(), arranged.end());
    arranged.erase(std::unique(arranged.begin(), arranged.end()), arranged.end());
    // Gives -1 for an object that is not being arranged, such as the far end of a connector that
    // leads out of the given list.
    const auto indexOf = [&](const TvDBDFloatObject* object) {
        const auto found = std::lower_bound(arranged.begin(), arranged.end(), object);
        return found != arranged.end() && *found == object ? int(found - arranged.begin()) : -1;
    };
    // An object is selected, in the order given, inside an update of its own that stays open until it stands where it
    // stays, so that its selection and its move lay it and its connectors out once: a selection changes neither its
    // extent nor where its connectors end. The current page repaints all of itself when its update ends, so its update
    // opens first and the objects repaint nothing piece by piece; on another page each object repaints where it stood.
    const bool repaintsAtEnd = m_model->CurrentPage() == this;
    // The connectors are all of the page's objects that give the arrangement its neighbours, and the ones rerouted.
    // The relaxation reads nothing but who is joined to whom, and takes most of the time: it runs before the
    // selection, so that what selecting the objects reads of them is still at hand when they are placed.
    TvQDArrange arrangement = TvQDArrange::WithConnectors(list, connectors);
    arrangement.RelaxGroups();
    if (repaintsAtEnd)
        BeginUpdate();
    std::vector<bool> open(arranged.size(), false);
    for (size_t i = 0; i < list.size(); ++i) {
        PrefetchAhead(i, list.size(), false, [&](size_t k) { return list[k]; });
        TvDBDFloatObject* const object = list[i];
        // An object given twice gets one BeginUpdate only, to match the single EndUpdate that
        // close makes.
        if (const size_t at = size_t(indexOf(object)); !open[at]) {
            open[at] = true;
            object->BeginUpdate();
            object->SetSelected(true);
            // Its bounds, which the arrangement reads, settle now while its parts are at hand.
            (void)object->ObjRectL();
        }
    }
    // Can be called repeatedly for an object: the flag lets through only the first call. The loop
    // after the arrangement relies on this, as it also visits objects already closed.
    const auto close = [&](TvDBDFloatObject* object) {
        if (const size_t at = size_t(indexOf(object)); open[at]) {
            open[at] = false;
            object->EndUpdate();
        }
    };
    const auto rerouted = [&](const TvDBDConnector* c) {
        return !objects || indexOf(c->BeginObject()) >= 0 || indexOf(c->EndObject()) >= 0;
    };
    // Exactly one of the two conditional BeginUpdate calls runs, so the one EndUpdate at the end
    // balances it.
    if (!repaintsAtEnd)
        BeginUpdate();
    // Every connector rerouted below follows a move of its ends by its path alone until then: the reroute starts from
    // that path's ends and its update places the rest.
    for (TvDBDConnector* c : connectors)
        c->SetRerouteFollows(rerouted(c));
    // Nothing moves a connector once both its ends stand where they stay, so it is rerouted then, while they are at
    // hand, as it would be after all moved; the others follow.
    std::vector<bool> placed(arranged.size(), false);
    std::vector<TvDBDConnector*> done, relations;
    done.reserve(connectors.size());
    arrangement.Arrange([&](TvDBDFloatObject* object) {
        close(object);
        placed[size_t(indexOf(object))] = true;
        // A copy is walked, so the loop does not depend on the object's own list while connectors
        // are rerouted. The buffer is kept between objects to save allocations.
        relations.assign(object->Relations().begin(), object->Relations().end());
        for (auto c = relations.begin(); c != relations.end(); ++c) {
            // A connector from the object to itself is listed for both its ends.
            if (std::find(relations.begin(), c, *c) != c)
                continue;
            // The connector waits only if its other end is arranged too and not yet placed. With A
            // and B arranged and A placed first, A–B waits for B, while A–C with C outside the
            // list is rerouted at once. For a connector from the object to itself, other is the
            // object, which is already marked as placed.
            TvDBDFloatObject* other = (*c)->BeginObject() == object ? (*c)->EndObject() : (*c)->BeginObject();
            if (const int at = indexOf(other); at >= 0 && !placed[size_t(at)])
                continue;
            (*c)->Reroute();
            done.push_back(*c);
        }
    });
    // Unconnected objects, and all when there are too few to arrange, end their updates in the order given.
    for (TvDBDFloatObject* object : list)
        close(object);
    // Sorted for the binary search below, which leaves out connectors already rerouted, so none is
    // rerouted a second time there.
    std::sort(done.begin(), done.end());
    for (TvDBDConnector* c : connectors)
        if (rerouted(c) && !std::binary_search(done.begin(), done.end(), c))
            c->Reroute();
    EndUpdate();
    RecalcBounds();
}

// Finds the view port for a window in three steps: the one already tied to it, then a free one
// with the window's name, and finally a new one. So the result is not null, and a view closed
// earlier can be taken up again with its scaling.
TvDBDPageViewPort* TvDBDCustomModelPage::GetViewPort(TvDBDesignWindow* window)
{
    for (auto& port : m_viewPorts)
        if (port->Window == window)
            return port.get();
    for (auto& port : m_viewPorts)
        if (!port->Window && port->WindowName == window->objectName()) {
            port->Window = window;
            // A zoom read from a file is kept in the window's range.
            port->Scaling.Zoom = qBound(window->ZoomMin(), port->Scaling.Zoom, window->ZoomMax());
            return port.get();
        }
    return AddViewPort(std::make_unique<TvDBDPageViewPort>(this, window));
}

// The extent of the top objects, computed on first need and kept while m_boundsValid holds. A page
// without objects gives an empty rectangle.
TRectL TvDBDCustomModelPage::ContentBoundsL()
{
    if (!m_boundsValid) {
        m_bounds = ObjectsExtent(m_topObjects).value_or(TRectL{});
        m_boundsValid = true;
    }
    return m_bounds;
}

// Only the current page is on show, so others do nothing. Qt's update() just schedules a repaint,
// so repeated calls before the next one cost little.
void TvDBDCustomModelPage::RefreshWindows()
{
    if (m_model->CurrentPage() != this)
        return;
    for (int i = 0; i < m_model->WindowCount(); ++i)
        if (m_model->Window(i)->Page() == this)
            m_model->Window(i)->viewport()->update();
}

// All objects open an update and take the new options before the first one closes its update, so
// none settles while another still has the old ones.
void TvDBDCustomModelPage::OptionsChanged()
{
    const std::vector<TvDBDFloatObject*> objects = m_topObjects.Items();
    for (TvDBDFloatObject* object : objects) {
        object->BeginUpdate();
        object->ChangedOptions();
    }
    for (TvDBDFloatObject* object : objects)
        object->EndUpdate();
    RefreshWindows();
}

// Rounds to the grid when snapping is on and the step is positive. With a step of 10, 14 and 15 go
// to 10 and 16 goes to 20: a remainder of exactly half stays down.
int TvDBDCustomModelPage::SnapX(int v) const
{
    const int g = m_options->GridXSize();
    if (!m_options->SnapToGrid() || g <= 0 || v % g == 0)
        return v;
    const int r = v % g;
    return v - r + (r > g / 2 ? g : 0);
}

int TvDBDCustomModelPage::SnapY(int v) const
{
    const int g = m_options->GridYSize();
    if (!m_options->SnapToGrid() || g <= 0 || v % g == 0)
        return v;
    const int r = v % g;
    return v - r + (r > g / 2 ? g : 0);
}

// Returns the first match in list order, which is the one nearest the front, or null. An empty
// text would match the first object; LocateObject turns it away beforehand.
TvDBDFloatObject* TvDBDCustomModelPage::FindObjectByPrefix(const QString& text, bool caseSensitive)
{
    QString search = text;
    if (!caseSensitive)
        for (QChar& c : search)
            if (c >= 'A' && c <= 'Z')
                c = c.toLower();
    for (TvDBDFloatObject* object : m_topObjects) {
        const QString candidate = caseSensitive ? object->Text() : object->Text().toLower();
        if (candidate.startsWith(search))
            return object;
    }
    return nullptr;
}

// Paints the visible objects of one layer and returns how many were painted. Objects in skip are
// left out.
int TvDBDCustomModelPage::PaintObjects(const std::vector<TvDBDFloatObject*>& list, QPainter& painter,
                                       const QRegion& region, int layer, bool onScreen,
                                       const TvDBDScalingSystem& scaling, const std::vector<TvDBDFloatObject*>* skip)
{
    if (region.isEmpty())
        return 0;
    // The bounds reject most objects of a large page before their exact test.
    const QRect box = region.boundingRect().adjusted(-8, -8, 8, 8);
    int painted = 0;
    // Backwards, so that the first object of the list is painted last and covers the others.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        TvDBDFloatObject* object = *it;
        if (object->Layer() != layer || !object->IsVisible())
            continue;
        const TRectL bounds = object->GetObjRect();
        // The quick test applies only to bounds that are not inverted; others go on to the exact
        // test. The extra pixel gives a rectangle without width or height, such as that of a
        // straight line, something to intersect.
        if (bounds.Right >= bounds.Left && bounds.Bottom >= bounds.Top
            && !box.intersects(scaling.ToDeviceRect(bounds).ToQRect().adjusted(0, 0, 1, 1)))
            continue;
        if (skip && std::find(skip->begin(), skip->end(), object) != skip->end())
            continue;
        if (!object->IntersectsRegion(region, scaling))
            continue;
        object->Paint(painter, region, onScreen, scaling);
        ++painted;
    }
    return painted;
}

// Paints background, grid, page bounds and objects, in that order so that objects lie on top, and
// returns the number of objects painted. Mode 1 alone draws the grid and page bounds and tells the
// objects they are on screen. A null list means all top objects.
int TvDBDCustomModelPage::PaintPage(QPainter& painter, const QRegion& region, const TvDBDScalingSystem& scaling,
                                    const std::vector<TvDBDFloatObject*>* list, int mode)
{
    if (region.isEmpty())
        return 0;
    const QRect box = region.boundingRect();
    painter.save();
    // Narrows the clip the caller may have set instead of replacing it; restore() brings the old
    // one back.
    painter.setClipRegion(region, Qt::IntersectClip);
    const TColor background = m_options->Style(vdbdPage).BackgroundColor();
    if (background != clNone)
        for (const QRect& r : region)
            painter.fillRect(r, background.ToQColor());
    if (mode == 1) {
        if (m_options->DrawGrid())
            PaintGrid(painter, box, scaling);
        if (m_options->DrawPageBounds())
            PaintPageBounds(painter, box, scaling);
    }
    const std::vector<TvDBDFloatObject*>& objects = list ? *list : m_topObjects.Items();
    int painted = 0;
    // Layer by layer from -1 up, so an object of a higher layer covers lower ones wherever it
    // stands in the list.
    for (int layer = -1; layer <= 1; ++layer)
        painted += PaintObjects(objects, painter, region, layer, mode == 1, scaling);
    painter.restore();
    return painted;
}

// Draws one dot per grid crossing, but nothing if a step is not positive or is under 5 device
// pixels wide or high at this scaling.
void TvDBDCustomModelPage::PaintGrid(QPainter& painter, const QRect& box, const TvDBDScalingSystem& scaling)
{
    const int gx = m_options->GridXSize(), gy = m_options->GridYSize();
    if (gx <= 0 || gy <= 0 || scaling.Scale(gx) < 5 || scaling.Scale(gy) < 5)
        return;
    const TRectL logical = scaling.ToLogicalRect(TRectL::FromQRect(box));
    const TRectL& area = m_options->AreaL();
    // The grid multiple at or before v, also below zero. With a step of 10, 23 gives 20; -13 gives
    // -13 - (10 - 3) % 10 = -20; and -20 stays -20, because the outer remainder turns 10 into 0.
    auto previous = [](int v, int g) { return v >= 0 ? v - v % g : v - (g + v % g) % g; };
    QVector<QPoint> points;
    // Starting on a multiple of the step keeps the dots in the same places whichever part of the
    // page is repainted. The loops stop at the far edges of the page area.
    for (int y = previous(logical.Top, gy); y <= logical.Bottom && y <= area.Bottom; y += gy)
        for (int x = previous(logical.Left, gx); x <= logical.Right && x <= area.Right; x += gx)
            points.append(scaling.ToDevice({x, y}));
    painter.setPen(QPen(Qt::black, 0));
    painter.drawPoints(points.data(), int(points.size()));
}

// Draws dashed lines where one printed page ends and the next begins. Sizes below 100 units draw
// nothing, which also keeps the step of the loops and the divisor in first from being 0.
void TvDBDCustomModelPage::PaintPageBounds(QPainter& painter, const QRect& box, const TvDBDScalingSystem& scaling)
{
    const int pw = m_options->PrinterPageWidthL(), ph = m_options->PrinterPageHeightL();
    if (pw < 100 || ph < 100)
        return;
    const TRectL logical = scaling.ToLogicalRect(TRectL::FromQRect(box));
    const TRectL& area = m_options->AreaL();
    QPen pen(Qt::black, 0);
    pen.setDashPattern({2, 6});
    painter.setPen(pen);
    // The first multiple at or after the box's edge: a box that begins on a line draws that line too.
    auto first = [](int edge, int step) { return edge <= 0 ? 0 : (edge + step - 1) / step * step; };
    // With a page height of 100 and a box that begins at 250, first gives (250 + 99) / 100 * 100 =
    // 300; a box beginning at or above 0 starts with the line at 0. Each line crosses the whole
    // box, and the clip set by PaintPage trims it.
    for (int y = first(logical.Top, ph); y <= logical.Bottom && y <= area.Bottom; y += ph) {
        const int dy = scaling.ToDevice({0, y}).y();
        painter.drawLine(box.left(), dy, box.right(), dy);
    }
    for (int x = first(logical.Left, pw); x <= logical.Right && x <= area.Right; x += pw) {
        const int dx = scaling.ToDevice({x, 0}).x();
        painter.drawLine(dx, box.top(), dx, box.bottom());
    }
}

// The model.

TvDBDCustomModel::TvDBDCustomModel(TOptionsClass optionsClass) : m_optionsClass(std::move(optionsClass))
{
    // m_options is still null here, so CreateOptions has nothing to copy; later calls copy these
    // options into each new page's own.
    m_options = CreateOptions(nullptr);
    m_printOptions = std::make_unique<TvDBDPrintOptions>();
    // The default page maker. Another may be set to create pages of a derived class; CreatePage
    // calls whichever is set.
    PageClass = [](TvDBDCustomModel* model) { return new TvDBDCustomModelPage(model); };
}

// The order matters: undo records and adder go first, then the windows let go of the model while
// its pages still exist, and the pages go last. The window loop ends only because
// SetModel(nullptr) takes the window out of m_windows.
TvDBDCustomModel::~TvDBDCustomModel()
{
    TruncateUndo(0);
    m_adder.reset();
    while (!m_windows.empty())
        m_windows.back()->SetModel(nullptr);
    // From here on, deleting pages neither chooses a new current page nor reports changes of the
    // page set.
    m_destroying = true;
    ClearPages();
}

// Makes options through the class given to the constructor, or plain ones without it, and starts
// them off with the model's own values.
std::unique_ptr<TvDBDCustomModelOptions> TvDBDCustomModel::CreateOptions(TvDBDCustomModelPage* page) const
{
    auto options = m_optionsClass ? m_optionsClass(page) : std::make_unique<TvDBDCustomModelOptions>(page);
    if (m_options)
        options->Assign(*m_options);
    return options;
}

// The outermost end repaints the windows and raises both events, whether or not pages changed,
// because PagesSetChanged and CurrentPageChanged keep silent during an update.
void TvDBDCustomModel::EndUpdate()
{
    if (m_updateCount > 0)
        --m_updateCount;
    if (m_updateCount == 0 && !m_destroying) {
        InvalidateAll();
        if (OnPagesSetChanged)
            OnPagesSetChanged();
        if (OnPageCurrentChanged)
            OnPageCurrentChanged(m_currentPage);
    }
}

void TvDBDCustomModel::AddWindow(TvDBDesignWindow* window)
{
    if (std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end())
        m_windows.push_back(window);
}

// Also unties the window from the view ports of all pages. These stay with their names and
// scaling, so a window of the same name can take them up again.
void TvDBDCustomModel::RemoveWindow(TvDBDesignWindow* window)
{
    const auto found = std::find(m_windows.begin(), m_windows.end(), window);
    if (found != m_windows.end())
        m_windows.erase(found);
    for (TvDBDCustomModelPage* page : m_pages)
        for (int i = 0; i < page->ViewPortCount(); ++i)
            if (page->ViewPort(i)->Window == window)
                page->ViewPort(i)->Window = nullptr;
}

void TvDBDCustomModel::InvalidateAll()
{
    for (TvDBDesignWindow* window : m_windows)
        window->viewport()->update();
}

// The page adds itself to m_pages in Construct, so the result already belongs to the model and
// goes with DeletePage or ClearPages.
TvDBDCustomModelPage* TvDBDCustomModel::CreatePage(int index)
{
    TvDBDCustomModelPage* page = PageClass(this);
    page->Construct(index);
    return page;
}

// An index outside the list, such as -1, appends. OnPageAfterRegister is raised even during an
// update, whereas the change of the page set is then held back until the end.
void TvDBDCustomModel::RegisterPage(TvDBDCustomModelPage* page, int index)
{
    if (index < 0 || index >= PageCount())
        m_pages.push_back(page);
    else
        m_pages.insert(m_pages.begin() + index, page);
    if (OnPageAfterRegister)
        OnPageAfterRegister(page);
    PagesSetChanged();
}

// Called by the page's destructor. If the page is current, its right-hand neighbour takes over, or
// else the left-hand one: of A, B, C, both A and C are followed by B. The last page leaves no
// current page.
void TvDBDCustomModel::UnregisterPage(TvDBDCustomModelPage* page)
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    if (page == m_currentPage) {
        TvDBDCustomModelPage* next = nullptr;
        if (found != m_pages.end()) {
            if (found + 1 != m_pages.end())
                next = *(found + 1);
            else if (found != m_pages.begin())
                next = *(found - 1);
        } else if (!m_pages.empty()) {
            next = m_pages.front();
        }
        if (m_destroying)
            m_currentPage = nullptr;
        else
            SetCurrentPage(next);
    }
    if (OnPageBeforeUnregister)
        OnPageBeforeUnregister(page);
    // Searched again, because the handlers run since the first search may have changed m_pages and
    // made that iterator invalid.
    const auto again = std::find(m_pages.begin(), m_pages.end(), page);
    if (again != m_pages.end())
        m_pages.erase(again);
    PagesSetChanged();
}

void TvDBDCustomModel::DeletePage(TvDBDCustomModelPage* page)
{
    delete page;
}

// Each delete shortens m_pages through the page's destructor, which is what ends the loop.
void TvDBDCustomModel::ClearPages()
{
    while (!m_pages.empty())
        delete m_pages.back();
}

// The target is the index the page has afterwards. Moving 0 to 2 in A, B, C leaves B, C after the
// removal and then gives B, C, A. Equal or out-of-range indexes change nothing.
void TvDBDCustomModel::MovePage(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= PageCount() || to >= PageCount())
        return;
    TvDBDCustomModelPage* page = m_pages[from];
    m_pages.erase(m_pages.begin() + from);
    m_pages.insert(m_pages.begin() + to, page);
    PagesSetChanged();
}

// Makes a page current, or none when given null. The old page is told while it is still current;
// the new one and the windows are told after the switch, so they already find it as the current
// page.
void TvDBDCustomModel::SetCurrentPage(TvDBDCustomModelPage* page)
{
    if (page == m_currentPage)
        return;
    if (m_currentPage)
        m_currentPage->Deactivated();
    m_currentPage = page;
    if (page)
        page->Activated();
    for (TvDBDesignWindow* window : std::vector(m_windows))
        window->SetPage(page);
    CurrentPageChanged();
}

// Silent during an update or destruction; EndUpdate makes up for the former.
void TvDBDCustomModel::PagesSetChanged()
{
    if (!IsUpdating() && !m_destroying && OnPagesSetChanged)
        OnPagesSetChanged();
}

void TvDBDCustomModel::CurrentPageChanged()
{
    if (!IsUpdating() && !m_destroying && OnPageCurrentChanged)
        OnPageCurrentChanged(m_currentPage);
}

// Takes ownership of the new adder; null just removes the old one. ObjAdderDestroyed is raised
// only if there was an adder, ObjAdderChanged in either case.
void TvDBDCustomModel::SetAdder(std::unique_ptr<TvDBDFloatObjectAdder> adder)
{
    if (m_adder) {
        m_adder.reset();
        if (ObjAdderDestroyed)
            ObjAdderDestroyed();
    }
    m_adder = std::move(adder);
    if (ObjAdderChanged)
        ObjAdderChanged();
}

void TvDBDCustomModel::DropAdderLater()
{
    // The adder is in one of its own calls: it is freed when the window's event handling has returned.
    TvDBDFloatObjectAdder* adder = m_adder.release();
    if (!adder)
        return;
    if (ObjAdderDestroyed)
        ObjAdderDestroyed();
    // Both events come while the adder still exists but m_adder is already empty, so a handler
    // that sets a new adder does not free this one.
    if (ObjAdderChanged)
        ObjAdderChanged();
    struct TDeleter : QObject {
        std::unique_ptr<TvDBDFloatObjectAdder> Adder;
    };
    // Qt deletes this object when control is back in the event loop, and the adder it owns goes
    // with it.
    auto* deleter = new TDeleter;
    deleter->Adder.reset(adder);
    deleter->deleteLater();
}

// Searches all pages, clears the selection of each and selects at most one match per page. Returns
// whether any page had a match; an empty text leaves all selections alone.
bool TvDBDCustomModel::LocateObject(const QString& text, bool caseSensitive)
{
    if (text.isEmpty())
        return false;
    TvDBDCustomModelPage* lastMatch = nullptr;
    for (TvDBDCustomModelPage* page : std::vector(m_pages)) {
        page->ClearSelection();
        if (TvDBDFloatObject* object = page->FindObjectByPrefix(text, caseSensitive)) {
            page->Select(object);
            object->ScrollIntoView();
            lastMatch = page;
        }
    }
    // The current page stays if it has a match of its own. Otherwise the last page with a match is
    // shown: with matches on the first and third page and the second one current, the third comes
    // up.
    if (lastMatch && m_currentPage && m_currentPage->SelectionCount() == 0)
        SetCurrentPage(lastMatch);
    return lastMatch != nullptr;
}

void TvDBDCustomModel::PrintAll()
{
    PrintAllPages(this);
}

// Measures a text of one or more lines: the widest line gives the width and the line heights add
// up. Results are kept by font name, size, style and text, as font metrics are costly to build.
QSize TvDBDCustomModel::MeasureText(const TFontAttr& font, const QString& text)
{
    const TMeasureKey key{font.Name, font.Size, font.Style, text};
    const auto found = m_measures.constFind(key);
    if (found != m_measures.constEnd())
        return *found;
    QFont qfont(font.Name);
    // Points become pixels at 96 per inch: size 9 gives 12, and size 10 gives 13.33, rounded to
    // 13. The lower limit of 1 is there because Qt does not accept a pixel size of 0.
    qfont.setPixelSize(std::max(1, Nearest(font.Size * 96.0 / 72.0)));
    qfont.setBold(font.Style & fsBold);
    qfont.setItalic(font.Style & fsItalic);
    const QFontMetrics metrics(qfont);
    QString lines = text;
    // All line ends become a single kind, and one at the very end opens no further line, so "a",
    // "b" each followed by a line end measure as two lines. An empty text still has the height of
    // one line.
    lines.replace("\r\n", "\n").replace('\r', '\n');
    if (lines.endsWith('\n'))
        lines.chop(1);
    int width = 0, height = 0;
    for (const QString& line : lines.split('\n')) {
        width = std::max(width, metrics.horizontalAdvance(line));
        height += metrics.height();
    }
    const QSize size(width, height);
    // The store is emptied whole once it has passed 20000 entries, which bounds its memory without
    // tracking which entries are in use.
    if (m_measures.size() > 20000)
        m_measures.clear();
    m_measures.insert(key, size);
    return size;
}

// Undo.

void TvDBDCustomModel::BeforeChange(TvDBDFloatObject* object)
{
    if (UndoSuspended)
        return;
    // A part of a parent whose ChangeHook is off leaves no record of its own.
    if (object->Parent() && !object->Parent()->ChangeHook)
        return;
    // Resize rectangles and connectors are not recorded here.
    if (dynamic_cast<TvDBDResizeRectObject*>(object) || dynamic_cast<TvDBDConnector*>(object))
        return;
    AddUndo(object, false);
}

// Stores the object's present state as the newest step and returns the position, or what
// UndoNotify returns if it is called. Steps that could still be redone are lost: with five records
// and position 2, records 3 and 4 are cut off and the new one becomes 3.
int TvDBDCustomModel::AddUndo(TvDBDFloatObject* object, bool asCreation)
{
    TruncateUndo(m_undoPos + 1);
    TvDBDUndoRecord record;
    object->SaveState(record);
    // Before its creation the object was not to be seen, so undoing this step hides it.
    if (asCreation)
        record.Visible = false;
    // Group 0 marks a step that stands alone; grouped steps get the running number, which
    // SetUndoGroup raises before first use.
    record.Group = m_undoGrouping ? m_undoGroupCounter : 0;
    m_undoList.push_back(std::move(record));
    ++m_undoPos;
    if (!UndoSuspended && UndoNotify)
        return UndoNotify(this);
    return m_undoPos;
}

// A switch and not a counter: turning it on twice keeps the same group, and the first turning off
// ends it.
void TvDBDCustomModel::SetUndoGroup(bool on)
{
    if (on && !m_undoGrouping)
        ++m_undoGroupCounter;
    m_undoGrouping = on;
}

// Removes the records from the given index on and pulls the position back to the last one left, or
// to -1 when none is.
void TvDBDCustomModel::TruncateUndo(int from)
{
    from = std::max(from, 0);
    if (from < UndoCount())
        m_undoList.erase(m_undoList.begin() + from, m_undoList.end());
    if (m_undoPos > UndoCount() - 1)
        m_undoPos = UndoCount() - 1;
}

// Finds the object a record applies to, or null if it is gone. An unnamed object is known only by
// its handle; a named one must also match in class and name.
TvDBDFloatObject* TvDBDCustomModel::UndoTarget(const TvDBDUndoRecord& record) const
{
    TvDBDFloatObject* object = record.Object.Get();
    if (record.ObjectName.isEmpty())
        return object;
    // A named box may have been made again since the step: it is looked up by name on the page of the step.
    if (object && object->ClassName() == record.ClassName && object->GetName() == record.ObjectName)
        return object;
    TvDBDCustomModelPage* page = record.Page.Get();
    if (!page)
        return nullptr;
    for (TvDBDFloatObject* candidate : page->TopObjects())
        if (candidate->ClassName() == record.ClassName && candidate->GetName() == record.ObjectName)
            return candidate;
    return nullptr;
}

// Exchanges the live state with the one stored at the position, so the same record serves Undo
// first and Redo next. The current state has to be saved before the stored one is put back.
void TvDBDCustomModel::SwapState(TvDBDFloatObject* object)
{
    TvDBDUndoRecord current;
    object->BeginUpdate();
    object->SaveState(current);
    object->RestoreState(m_undoList[m_undoPos]);
    object->EndUpdate();
    // The freshly saved state carries no group of its own; without this, Redo would no longer take
    // the steps of a group together.
    current.Group = m_undoList[m_undoPos].Group;
    m_undoList[m_undoPos] = std::move(current);
}

// Takes back one step, or a whole run of steps with the same group, newest first, and returns how
// many objects were restored. With groups 0, 2, 2 and position 2, records 2 and 1 are swapped and
// the position stops at 0.
int TvDBDCustomModel::Undo()
{
    if (!CanUndo())
        return 0;
    int count = 0;
    const int group = m_undoList[m_undoPos].Group;
    for (;;) {
        // A record whose object is gone is passed over.
        if (TvDBDFloatObject* target = UndoTarget(m_undoList[m_undoPos])) {
            SwapState(target);
            ++count;
        }
        --m_undoPos;
        if (!CanUndo() || group == 0 || m_undoList[m_undoPos].Group != group)
            break;
    }
    return count;
}

// The mirror of Undo: the position moves forward first, as it stands on the last step in effect.
// With groups 0, 2, 2 and position 0, records 1 and 2 are swapped, oldest first, and the position
// ends at 2.
int TvDBDCustomModel::Redo()
{
    if (!CanRedo())
        return 0;
    int count = 0;
    ++m_undoPos;
    const int group = m_undoList[m_undoPos].Group;
    for (;;) {
        if (TvDBDFloatObject* target = UndoTarget(m_undoList[m_undoPos])) {
            SwapState(target);
            ++count;
        }
        // Looks one record ahead without moving, so the position stays on the last step redone
        // when the group ends.
        if (!CanRedo() || group == 0 || m_undoList[m_undoPos + 1].Group != group)
            break;
        ++m_undoPos;
    }
    return count;
}

} // namespace quillon
