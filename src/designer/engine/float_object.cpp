/*
 * Keeps the state of the objects on a diagram page and turns a change to it into new bounds,
 * connectors that follow and repaints. A setter puts its change between BeginUpdate and EndUpdate
 * and notes what kind it was; the outermost EndUpdate then updates the object, its connectors, its
 * parent and the page. Positions are stored relative to the parent, while rectangles and base
 * points handed out are absolute. A complex object has no area of its own: bounds, region and
 * painting come from its children. An object must go through Construct after its constructor and
 * end through Free, since these two link and unlink it.
 */
#include "designer/engine/float_object.h"

#include "designer/engine/connector.h"
#include "designer/engine/design_window.h"
#include "designer/engine/model.h"

#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QPen>
#include <QUuid>
#include <QVarLengthArray>
#include <QWidget>

#include <algorithm>

namespace quillon {

namespace {

// Takes out the first match and leaves the list alone if there is none. A connector listed twice
// therefore needs two calls.
template <class T>
void Erase(std::vector<T*>& list, const T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

/// Runs a float object's EditorClose when its editor window closes.
class TEditorCloseHook : public QObject {
public:
    TEditorCloseHook(QWidget* form, TvDBDFloatObject* object) : m_form(form), m_object(object)
    {
        form->installEventFilter(this);
    }
    // Takes the filter off a form that outlives the hook, as when the object is freed while its
    // editor is open.
    ~TEditorCloseHook() override
    {
        if (m_form)
            m_form->removeEventFilter(this);
    }

protected:
    // Sees the close before the form does, so even a close that the form then refuses ends the
    // hook.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Close) {
            // The hook ends with the first close, so the form never calls into the object again.
            m_form->removeEventFilter(this);
            m_form = nullptr;
            // The object's EditorClose resets the EditorHook that owns this hook, so the hook may
            // be gone when the call returns. Nothing after it may touch a member.
            m_object->EditorClose();
        }
        // False lets the event go on to the form.
        return false;
    }

private:
    // Becomes null by itself when the form is destroyed first, which is what the destructor tests.
    QPointer<QWidget> m_form;
    TvDBDFloatObject* m_object;
};

} // namespace

/// The fonts of the last zooms painted, most recent first.
struct TvDBDFloatObject::TLook {
    struct TItem {
        int Zoom;
        QFont Font;
    };
    // Holds five items at the most; ScaledFont drops the one longest unused.
    std::vector<TItem> Items;
};

// State that many objects can do without, allocated by the first call of Rare(). Code that just
// reads should test m_rare instead of calling Rare(), or it allocates for nothing.
struct TvDBDFloatObject::TRare {
    // Empty until GUID() is first asked.
    QString Guid;
    std::vector<TvDBDConnector*> BeginRelations, EndRelations;
    QPoint DownPoint, DownPointL;
    std::unique_ptr<QObject> EditorHook;
};

// Stores the links and no more: neither the page nor the parent knows the object until Construct
// has run.
TvDBDFloatObject::TvDBDFloatObject(TvDBDCustomModelPage* page, TvDBDComplexFloatObject* parent)
    : m_parent(parent), m_page(page)
{
}

TvDBDFloatObject::TRare& TvDBDFloatObject::Rare() const
{
    if (!m_rare)
        m_rare = std::make_unique<TRare>();
    return *m_rare;
}

// Made on the first request and the same from then on, in upper case with braces.
const QString& TvDBDFloatObject::GUID() const
{
    TRare& rare = Rare();
    if (rare.Guid.isEmpty())
        rare.Guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    return rare.Guid;
}

const std::vector<TvDBDConnector*>& TvDBDFloatObject::BeginRelations() const
{
    // One shared empty list serves the objects without rare state, so asking for relations
    // allocates nothing and still returns a reference that stays valid.
    static const std::vector<TvDBDConnector*> none;
    return m_rare ? m_rare->BeginRelations : none;
}

const std::vector<TvDBDConnector*>& TvDBDFloatObject::EndRelations() const
{
    static const std::vector<TvDBDConnector*> none;
    return m_rare ? m_rare->EndRelations : none;
}

QPoint TvDBDFloatObject::DownPointL() const
{
    return m_rare ? m_rare->DownPointL : QPoint();
}

// Defaulted here because TLook and TRare are complete types only at this point. It unlinks
// nothing; that is the work of Destroy, which Free calls first.
TvDBDFloatObject::~TvDBDFloatObject() = default;

void TvDBDFloatObject::Construct()
{
    m_page->RegisterObject(this);
    if (m_parent) {
        // The bracket makes the parent take in the new child as a single update.
        m_parent->BeginUpdate();
        m_parent->AddChild(this);
        m_parent->ChangedGeometry();
        m_parent->EndUpdate();
    } else {
        m_page->AddTopObject(this);
    }
    // The style goes straight into the fields, not through the setters, so it starts no update and
    // no call of ChangeHook.
    const TvDBDObjectAttr& style = GetStyle();
    m_font = style.Font();
    m_textMeasured = false;
    m_penColor = style.PenColor();
    m_brushColor = style.BackgroundColor();
    TvDBDCustomModel* model = Model();
    ChangeHook = [model](TvDBDFloatObject* object) { model->BeforeChange(object); };
}

// Accepts null. Destroy runs before the delete, while the object is still whole and overrides can
// still reach their own members.
void TvDBDFloatObject::Free(TvDBDFloatObject* object)
{
    if (!object)
        return;
    // Repaints the place of a visible object while its region can still be worked out. The count
    // is not taken back, so later nested updates stay inner ones.
    object->BeginUpdate();
    // From here on EndUpdate does no more than count down.
    object->m_destroying = true;
    object->Destroy();
    delete object;
}

void TvDBDFloatObject::Destroy()
{
    ExpireHandles();
    // Ends the watch on the editor form, which would otherwise call into a deleted object when it
    // closes.
    if (m_rare)
        m_rare->EditorHook.reset();
    Unlink();
    m_page->UnregisterObject(this);
    if (m_rare) {
        // The loop relies on SetBeginObject(nullptr) to take the connector out of this list
        // through DetachBeginRelation; without that it would not end.
        while (!m_rare->BeginRelations.empty())
            m_rare->BeginRelations.back()->SetBeginObject(nullptr);
        while (!m_rare->EndRelations.empty())
            m_rare->EndRelations.back()->SetEndObject(nullptr);
    }
}

// Afterwards m_parent is null, so a former part no longer reaches its old parent.
void TvDBDFloatObject::Unlink()
{
    if (m_parent) {
        m_parent->BeginUpdate();
        m_parent->RemoveChild(this);
        m_parent->ChangedGeometry();
        m_parent->EndUpdate();
        m_parent = nullptr;
    } else {
        m_page->RemoveTopObject(this);
    }
}

TvDBDCustomModel* TvDBDFloatObject::Model() const
{
    return m_page->Model();
}

TvDBDFloatObject* TvDBDFloatObject::TopLevel()
{
    TvDBDFloatObject* object = this;
    while (object->m_parent)
        object = object->m_parent;
    return object;
}

// Asks the topmost object alone: a part's own visible flag has no say here.
bool TvDBDFloatObject::CanSelect() const
{
    const TvDBDFloatObject* object = this;
    while (object->m_parent)
        object = object->m_parent;
    return object->m_visible;
}

bool TvDBDFloatObject::IsUpdating() const
{
    return m_updateCount > 0 || m_page->IsUpdating();
}

// The first call repaints the old place before anything changes, and EndUpdate repaints the new
// one. Setters must therefore call this before they touch a field.
void TvDBDFloatObject::BeginUpdate()
{
    if (!IsUpdating() && m_visible)
        Invalidate();
    ++m_updateCount;
}

// Does the work just for the outermost bracket. With three calls of BeginUpdate open, the first
// two ends find counts 3 and 2 and return, and the third finds 1 and updates.
void TvDBDFloatObject::EndUpdate()
{
    // Counts down on every way out, and only after the work is done. The count is thus still 1
    // during DoUpdate and FollowEnd, so brackets opened there are inner ones and do not start this
    // again.
    struct TRelease {
        int& Count;
        ~TRelease()
        {
            // An end without a begin leaves the count at 0 instead of making it negative.
            if (Count > 0)
                --Count;
        }
    } release{m_updateCount};
    if (m_updateCount != 1 || m_changes == 0 || m_destroying || Model()->IsDestroying())
        return;
    const quint8 changes = m_changes;
    bool parentChanged = false;
    DoUpdate(changes, parentChanged);
    // Has to come before the parent is told, since the parent's CalcBounds reads this object's
    // rectangle.
    CalcBounds();
    // The connectors as they were when the update ended, without a copy on the heap for the few that most have.
    const QVarLengthArray<TvDBDConnector*, 8> relations(m_relations.begin(), m_relations.end());
    for (TvDBDConnector* connector : relations)
        connector->FollowEnd(this);
    if (m_parent) {
        // Set by DoUpdate when the parent must be laid out again as well; the parent then goes
        // through an update of its own.
        if (parentChanged) {
            m_parent->BeginUpdate();
            m_parent->ChangedGeometry();
            m_parent->EndUpdate();
        }
        m_parent->PartBoundsChanged();
        m_parent->PartUpdated(this, changes);
    }
    // Also clears what was noted during the work above, because the inner ends there returned
    // early.
    m_changes = 0;
    if (m_visible)
        Invalidate();
    m_page->RecalcBounds();
}

// Adds up the relative points to the top: a part at (10,20) in a parent at (100,50) gives
// (110,70).
QPoint TvDBDFloatObject::GetBasePoint() const
{
    QPoint p = m_basePoint;
    for (const TvDBDFloatObject* parent = m_parent; parent; parent = parent->m_parent)
        p += parent->m_basePoint;
    return p;
}

// Takes an absolute point and stores it relative to the parent. The page area is widened first if
// the object would stick out to the right or below.
void TvDBDFloatObject::SetBasePoint(QPoint p)
{
    const QPoint relative = m_parent ? p - m_parent->GetBasePoint() : p;
    if (relative == m_basePoint)
        return;
    BeginUpdate();
    TvDBDCustomModelOptions& options = m_page->Options();
    TRectL area = options.AreaL();
    const int x = relative.x(), y = relative.y();
    bool grown = false;
    // An overhang of up to 2 units is let pass. With x 1000, width 150 and the area ending at
    // 1100, 1100 is below 1148, so the area grows to 1350.
    if (area.Right < x + Width() - 2) {
        area.Right = x + Width() + 200;
        grown = true;
    }
    if (area.Bottom < y + Height() - 2) {
        area.Bottom = y + Height() + 200;
        grown = true;
    }
    if (grown)
        options.SetArea(area);
    m_basePoint = relative;
    ChangedPosition();
    EndUpdate();
}

// Takes the point as stored, relative to the parent, and leaves the page area as it is.
void TvDBDFloatObject::SetRelativeBasePoint(QPoint p)
{
    if (p == m_basePoint)
        return;
    BeginUpdate();
    m_basePoint = p;
    ChangedGeometry();
    EndUpdate();
}

TRectL TvDBDFloatObject::AbsToLocal(const TRectL& r) const
{
    const QPoint base = GetBasePoint();
    return r.Offset(-base.x(), -base.y());
}

void TvDBDFloatObject::SetText(const QString& text)
{
    if (text == m_text)
        return;
    BeginUpdate();
    m_text = text;
    // Dropped before EndUpdate, so that a layout done there measures the new text and not the old.
    m_textMeasured = false;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDFloatObject::SetTextRect(const TRectL& r)
{
    if (r == m_textRect)
        return;
    BeginUpdate();
    m_textRect = r;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDFloatObject::SetIconRect(const TRectL& r)
{
    if (r == m_iconRect)
        return;
    BeginUpdate();
    m_iconRect = r;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDFloatObject::SetIcon(const QPixmap& icon)
{
    // Compares the identity of the pixmap data, not the pixels: the same picture loaded twice
    // counts as a change.
    if (icon.cacheKey() == m_icon.cacheKey())
        return;
    BeginUpdate();
    m_icon = icon;
    // Logical size, so a 32 pixel icon with a device pixel ratio of 2 measures 16.
    m_iconSize = icon.isNull() ? QSize(0, 0) : icon.deviceIndependentSize().toSize();
    ChangedGeometry();
    // EndUpdate recalculates just when it is the outermost one; this makes the new bounds
    // available inside a longer bracket too.
    CalcBounds();
    EndUpdate();
}

// Must be called before the new value is stored, because the hook leads to the model's
// BeforeChange. It stays silent while the direct parent is updating, so a change the parent
// spreads over its parts is not reported part by part.
void TvDBDFloatObject::CallChangeHook()
{
    if (ChangeHook && (!m_parent || m_parent->UpdateCount() == 0))
        ChangeHook(this);
}

void TvDBDFloatObject::FontChanged()
{
    // Ends the references that ScaledFont has handed out.
    m_look.reset();
    m_textMeasured = false;
}

void TvDBDFloatObject::SetBrushColor(TColor color)
{
    if (color == m_brushColor)
        return;
    BeginUpdate();
    CallChangeHook();
    m_brushColor = color;
    ChangedLook();
    EndUpdate();
}

// Brush style, pen style and pen width are not reported to ChangeHook, and SaveState does not
// record them.
void TvDBDFloatObject::SetBrushStyle(TBrushStyle style)
{
    if (style == m_brushStyle)
        return;
    BeginUpdate();
    m_brushStyle = style;
    ChangedLook();
    EndUpdate();
}

void TvDBDFloatObject::SetFontColor(TColor color)
{
    if (color == m_font.Color)
        return;
    BeginUpdate();
    CallChangeHook();
    // The colour is neither in the scaled fonts kept nor in the measure of the text, which stay.
    m_font.Color = color;
    ChangedLook();
    EndUpdate();
}

void TvDBDFloatObject::SetFontName(const QString& name)
{
    if (name == m_font.Name)
        return;
    BeginUpdate();
    CallChangeHook();
    m_font.Name = name;
    FontChanged();
    ChangedGeometry();
    EndUpdate();
}

void TvDBDFloatObject::SetFontSize(int size)
{
    if (size == m_font.Size)
        return;
    BeginUpdate();
    CallChangeHook();
    m_font.Size = size;
    FontChanged();
    ChangedGeometry();
    EndUpdate();
}

void TvDBDFloatObject::SetFontStyle(quint8 style)
{
    if (style == m_font.Style)
        return;
    BeginUpdate();
    CallChangeHook();
    m_font.Style = style;
    FontChanged();
    ChangedGeometry();
    EndUpdate();
}

void TvDBDFloatObject::SetPenColor(TColor color)
{
    if (color == m_penColor)
        return;
    BeginUpdate();
    CallChangeHook();
    m_penColor = color;
    ChangedLook();
    EndUpdate();
}

void TvDBDFloatObject::SetPenStyle(TPenStyle style)
{
    if (style == m_penStyle)
        return;
    BeginUpdate();
    m_penStyle = style;
    ChangedLook();
    EndUpdate();
}

void TvDBDFloatObject::SetPenWidth(int width)
{
    // A negative width becomes 0, for which ScaledPen gives no line.
    width = std::max(width, 0);
    if (width == m_penWidth)
        return;
    BeginUpdate();
    m_penWidth = width;
    ChangedLook();
    EndUpdate();
}

// Uses the setters so that layout and repaint follow, but puts the hook aside for that time, so
// the style is taken over unreported.
void TvDBDFloatObject::ApplyStyle(const TvDBDObjectAttr& attr)
{
    auto hook = std::move(ChangeHook);
    // A moved-from function has no defined content, so it is emptied explicitly for the setters'
    // test.
    ChangeHook = nullptr;
    SetFontColor(attr.Font().Color);
    SetFontStyle(attr.Font().Style);
    SetFontName(attr.Font().Name);
    SetFontSize(attr.Font().Size);
    SetBrushColor(attr.BackgroundColor());
    SetPenColor(attr.PenColor());
    ChangeHook = std::move(hook);
}

// Keeps a few fonts by zoom. The reference holds until the next call or font change, as both can
// move or free the items.
const QFont& TvDBDFloatObject::ScaledFont(int zoom) const
{
    if (!m_look)
        m_look = std::make_unique<TLook>();
    auto& items = m_look->Items;
    const auto found =
        std::find_if(items.begin(), items.end(), [zoom](const TLook::TItem& i) { return i.Zoom == zoom; });
    if (found != items.end()) {
        // Brings the font found to the front and keeps the order of the rest: zooms 100, 75, 50
        // become 50, 100, 75 when 50 is asked.
        std::rotate(items.begin(), found, found + 1);
        return items.front().Font;
    }
    QFont font(m_font.Name);
    // The size in whole points is scaled as any length of the diagram, then taken at 96 pixels an inch, as the
    // diagram is laid out.
    const int points = Nearest(double(m_font.Size) * zoom / 100.0);
    // Size 8 at zoom 150 gives 12 points and so 16 pixels. At zoom 5 it rounds to 0 points, and
    // the lower limit of 1 keeps the pixel size valid for Qt.
    font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    font.setBold(m_font.Style & fsBold);
    font.setItalic(m_font.Style & fsItalic);
    font.setUnderline(m_font.Style & fsUnderline);
    font.setStrikeOut(m_font.Style & fsStrikeOut);
    items.insert(items.begin(), {zoom, font});
    if (items.size() > 5)
        items.pop_back();
    return items.front().Font;
}

QPen TvDBDFloatObject::ScaledPen() const
{
    if (m_penWidth == 0 || m_penColor == clNone || m_penStyle == psClear)
        return Qt::NoPen;
    QPen pen(m_penColor.ToQColor());
    pen.setWidth(m_penWidth); // never scaled
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (m_penStyle != psSolid)
        pen.setDashPattern(DashPattern(m_penStyle));
    return pen;
}

QBrush TvDBDFloatObject::MakeBrush() const
{
    if (m_brushStyle == bsClear || m_brushColor == clNone)
        return Qt::NoBrush;
    return QBrush(m_brushColor.ToQColor());
}

void TvDBDFloatObject::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    // Called directly, so unlike a colour change this is reported even while the parent is
    // updating.
    if (ChangeHook)
        ChangeHook(this);
    // Hiding is repainted by this call, which still sees the object visible; showing is repainted
    // by EndUpdate, which sees it visible again.
    BeginUpdate();
    if (!value)
        SetSelected(false);
    m_visible = value;
    AddChange(chShown);
    EndUpdate();
}

void TvDBDFloatObject::SetSelected(bool value)
{
    if (value == m_selected)
        return;
    // Selecting an object whose topmost parent is hidden is silently ignored, while deselecting
    // works at all times.
    if (value && !CanSelect())
        return;
    BeginUpdate();
    m_selected = value;
    m_page->SelectionChanged = true;
    if (value)
        m_page->AddToSelection(this);
    else
        m_page->RemoveFromSelection(this);
    AddChange(chSelection);
    EndUpdate();
}

QString TvDBDFloatObject::GetHint()
{
    const QPoint base = GetBasePoint();
    const TRectL r = GetObjRect();
    return QString("%1\rClass: %2\rBasePointL: (%3,%4)\rObjRectL: (%5,%6,%7,%8)")
        .arg(m_text, ClassName())
        .arg(base.x())
        .arg(base.y())
        .arg(r.Left)
        .arg(r.Top)
        .arg(r.Right)
        .arg(r.Bottom);
}

// Keeps the result until the text or a font property other than the colour changes.
QSize TvDBDFloatObject::MeasureText()
{
    if (m_textMeasured)
        return m_textMeasure;
    if (m_text.isEmpty())
        m_textMeasure = {0, 0};
    else {
        TFontAttr font = m_font;
        // Measured one size up, 9 for a font of 8, which leaves the drawn text a little room.
        font.Size += 1;
        m_textMeasure = Model()->MeasureText(font, m_text);
    }
    m_textMeasured = true;
    return m_textMeasure;
}

QSize TvDBDFloatObject::GetIconSize() const
{
    return m_iconSize;
}

// Entered in two lists: m_relations serves work on both ends at once, as in EndUpdate. A connector
// from an object to itself stands there twice, and each detach takes out one entry.
void TvDBDFloatObject::AttachBeginRelation(TvDBDConnector* c)
{
    m_relations.push_back(c);
    Rare().BeginRelations.push_back(c);
}

void TvDBDFloatObject::DetachBeginRelation(TvDBDConnector* c)
{
    Erase(m_relations, c);
    if (m_rare)
        Erase(m_rare->BeginRelations, c);
}

void TvDBDFloatObject::AttachEndRelation(TvDBDConnector* c)
{
    m_relations.push_back(c);
    Rare().EndRelations.push_back(c);
}

void TvDBDFloatObject::DetachEndRelation(TvDBDConnector* c)
{
    Erase(m_relations, c);
    if (m_rare)
        Erase(m_rare->EndRelations, c);
}

// Appends to the list without clearing it, so a complex object can gather the connectors of its
// parts in one list.
void TvDBDFloatObject::CollectBeginRelations(std::vector<TvDBDConnector*>& list)
{
    for (TvDBDConnector* c : BeginRelations())
        if (c->BeginObject() == this)
            list.push_back(c);
}

void TvDBDFloatObject::CollectEndRelations(std::vector<TvDBDConnector*>& list)
{
    for (TvDBDConnector* c : EndRelations())
        if (c->EndObject() == this)
            list.push_back(c);
}

// May run from inside the hook that it destroys here. The earlier value of UndoSuspended is put
// back, so a suspension begun by a caller lasts.
void TvDBDFloatObject::EditorClose()
{
    TvDBDCustomModel* model = Model();
    const bool suspended = model->UndoSuspended;
    model->UndoSuspended = true;
    if (m_rare)
        m_rare->EditorHook.reset();
    model->UndoSuspended = suspended;
}

// Watches one form at a time: a new hook replaces the old one, whose destructor takes its filter
// off.
void TvDBDFloatObject::HookEditorClose(QWidget* form)
{
    Rare().EditorHook = std::make_unique<TEditorCloseHook>(form, this);
}

// The position is saved as absolute, and RestoreState passes it to SetBasePoint, which expects
// that.
void TvDBDFloatObject::SaveState(TvDBDUndoRecord& record)
{
    record.Object = this;
    record.Page = m_page;
    record.ClassName = ClassName().left(50);
    record.ObjectName = GetName().left(255);
    const QPoint base = GetBasePoint();
    record.X = base.x();
    record.Y = base.y();
    record.Right = Bounds().Right;
    record.Bottom = Bounds().Bottom;
    record.BrushColor = m_brushColor;
    record.FontColor = m_font.Color;
    record.PenColor = m_penColor;
    record.FontSize = m_font.Size;
    record.FontName = m_font.Name.left(255);
    record.FontStyle = m_font.Style;
    record.Visible = m_visible;
}

// The hook is put aside so that restoring a state is not itself reported as a change.
void TvDBDFloatObject::RestoreState(const TvDBDUndoRecord& record)
{
    auto hook = std::move(ChangeHook);
    ChangeHook = nullptr;
    SetBrushColor(record.BrushColor);
    SetFontColor(record.FontColor);
    SetPenColor(record.PenColor);
    SetFontSize(record.FontSize);
    SetFontName(record.FontName);
    SetFontStyle(record.FontStyle);
    SetBasePoint({record.X, record.Y});
    // Called for its effect: stale bounds are settled now, so that a later read does not
    // recalculate over the two values set below.
    Bounds();
    m_objRect.Right = record.Right;
    m_objRect.Bottom = record.Bottom;
    SetVisible(record.Visible);
    ChangeHook = std::move(hook);
}

// The flag is cleared first, so a read of the bounds during CalcBounds does not come back here.
void TvDBDFloatObject::RecalcStaleBounds() const
{
    m_boundsStale = false;
    const_cast<TvDBDFloatObject*>(this)->CalcBounds();
}

void TvDBDFloatObject::Invalidate()
{
    if (m_page->RepaintsAtEnd())
        return;
    TvDBDCustomModel* model = Model();
    for (int i = 0; i < model->WindowCount(); ++i) {
        TvDBDesignWindow* window = model->Window(i);
        // Each window has its own zoom and origin, so the region is worked out anew for each.
        if (window->Page() == m_page && window->ViewPort())
            window->InvalidateRegion(GetRegion(window->ViewPort()->Scaling));
    }
}

// The base object has no shape and is not hit. The complex object calls this first and then asks
// its children.
quint8 TvDBDFloatObject::HitTest(TvDBDesignWindow*, QPoint, TvDBDFloatObject*& object)
{
    object = nullptr;
    return hcNone;
}

void TvDBDFloatObject::MouseDown(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint point, QPoint pointL, TShiftState)
{
    TRare& rare = Rare();
    rare.DownPoint = point;
    rare.DownPointL = pointL;
}

// Starts a drag once the captured, selected object has been pulled more than 4 logical units from
// the press point in x or y. At zoom 200 that is about 8 pixels on the screen.
void TvDBDFloatObject::MouseMove(TvDBDesignWindow* window, TShiftState shift, quint8, QPoint, QPoint pointL)
{
    if (window->CapturedObject() == this && m_selected && !window->ReadOnly && (shift.Buttons & Qt::LeftButton)
        && window->Mode() == TvDBDesignWindow::dmIdle
        && (std::abs(pointL.x() - DownPointL().x()) > 4 || std::abs(pointL.y() - DownPointL().y()) > 4))
        window->StartDrag();
}

void TvDBDFloatObject::MouseUp(TvDBDesignWindow* window, Qt::MouseButton button, quint8, QPoint point, QPoint,
                               TShiftState)
{
    if (button != Qt::RightButton)
        return;
    Activate();
    window->HideHint();
    if (m_popupMenu)
        m_popupMenu->popup(window->viewport()->mapToGlobal(point));
}

const TvDBDObjectAttr& TvDBDFloatObject::GetStyle() const
{
    return m_page->Options().Style(vdbdPage);
}

void TvDBDFloatObject::ScrollIntoView()
{
    m_page->BeginUpdate();
    // Ends the page update on the early returns below as well.
    struct TEnd {
        TvDBDCustomModelPage* Page;
        ~TEnd() { Page->EndUpdate(); }
    } end{m_page};
    TvDBDPageViewPort* main = m_page->MainViewPort();
    if (!main)
        return;
    // A page not shown in a window borrows that of the current page for the visibility test.
    TvDBDesignWindow* window = main->Window;
    if (!window && Model()->CurrentPage() && Model()->CurrentPage()->MainViewPort())
        window = Model()->CurrentPage()->MainViewPort()->Window;
    if (!window)
        return;
    // Shrinks the visible area by 8 units a side, so an object that merely touches the rim is
    // still scrolled in.
    const TRectL visible = window->GetVisibleRectL().Inflate(-8, -8);
    if (GetObjRect().Intersects(visible))
        return;
    const QPoint base = GetBasePoint();
    for (int i = 0; i < m_page->ViewPortCount(); ++i) {
        TvDBDPageViewPort* port = m_page->ViewPort(i);
        // Leaves 50 units before the object. A base x of 30 would give a negative origin, which is
        // held at 0.
        port->Scaling.XOrg = std::max(0, port->Scaling.Scale(base.x() - 50));
        port->Scaling.YOrg = std::max(0, port->Scaling.Scale(base.y() - 50));
        if (port->Window)
            port->UpdateScrollBars();
    }
}

// The complex object.

int TvDBDComplexFloatObject::IndexOfChild(const TvDBDFloatObject* child) const
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    return found == m_children.end() ? -1 : int(found - m_children.begin());
}

int TvDBDComplexFloatObject::AddChild(TvDBDFloatObject* object)
{
    m_children.push_back(object);
    return ChildCount() - 1;
}

void TvDBDComplexFloatObject::RemoveChild(TvDBDFloatObject* object)
{
    const int index = IndexOfChild(object);
    if (index < 0)
        return;
    // Fills the gap with the last child, which saves moving the rest but changes the order:
    // removing B from A, B, C, D leaves A, D, C. Indexes held from before may no longer fit.
    m_children[index] = m_children.back();
    m_children.pop_back();
}

// Keeps the order of the others: moving A in A, B, C gives B, C, A. HitTest then asks A last.
void TvDBDComplexFloatObject::MoveChildToEnd(TvDBDFloatObject* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found != m_children.end())
        std::rotate(found, found + 1, m_children.end());
}

void TvDBDComplexFloatObject::SelectChildren(bool value)
{
    // Runs over a copy, so a change to the child list during SetSelected cannot upset the loop.
    for (TvDBDFloatObject* child : std::vector(m_children))
        child->SetSelected(value);
}

void TvDBDComplexFloatObject::Destroy()
{
    // Free unlinks the child through RemoveChild, which shrinks the list, so the children must go
    // while this object is still linked and whole.
    while (!m_children.empty())
        Free(m_children.back());
    TvDBDFloatObject::Destroy();
}

void TvDBDComplexFloatObject::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    // The selection of the parts is dropped before hiding, since a part of a hidden top object
    // cannot be selected.
    if (!value)
        SelectChildren(false);
    TvDBDFloatObject::SetVisible(value);
}

// During an update the bounds are just marked stale, so many moved parts cost one recalculation
// and not one each.
void TvDBDComplexFloatObject::PartBoundsChanged()
{
    if (m_updateCount > 0)
        m_boundsStale = true;
    else
        CalcBounds();
}

void TvDBDComplexFloatObject::CalcBounds()
{
    m_boundsStale = false;
    TRectL bounds;
    // Tells the first visible child from the later ones; starting from the empty rectangle would
    // pull the bounds to the origin. Children at (10,10,50,30) and (40,20,90,60) give
    // (10,10,90,60), and no visible child gives an empty rectangle.
    bool any = false;
    for (TvDBDFloatObject* child : m_children) {
        if (!child->IsVisible())
            continue;
        const TRectL r = child->GetObjRect();
        bounds = any ? TRectL{std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top),
                              std::max(bounds.Right, r.Right), std::max(bounds.Bottom, r.Bottom)}
                     : r;
        any = true;
    }
    m_objRect = any ? AbsToLocal(bounds) : TRectL{};
}

// The first visible child that reports a hit wins, in list order.
quint8 TvDBDComplexFloatObject::HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object)
{
    quint8 code = TvDBDFloatObject::HitTest(window, pointL, object);
    if (code)
        return code;
    for (TvDBDFloatObject* child : m_children) {
        if (!child->IsVisible())
            continue;
        TvDBDFloatObject* hit = nullptr;
        code = child->HitTest(window, pointL, hit);
        if (code) {
            // A hit on a part that cannot be selected counts as a hit on this object, with the
            // part's hit code kept.
            object = hit && hit->Selectable() ? hit : this;
            return code;
        }
    }
    object = nullptr;
    return hcNone;
}

void TvDBDComplexFloatObject::Paint(QPainter& painter, const QRegion& region, bool onScreen,
                                    const TvDBDScalingSystem& scaling)
{
    // Goes through the children once per layer, so a part of layer 1 lies over those of layers -1
    // and 0 wherever it stands in the list.
    for (int layer = -1; layer <= 1; ++layer)
        TvDBDCustomModelPage::PaintObjects(m_children, painter, region, layer, onScreen, scaling);
}

bool TvDBDComplexFloatObject::IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling)
{
    return std::any_of(m_children.begin(), m_children.end(), [&](TvDBDFloatObject* child) {
        return child->IsVisible() && child->IntersectsRegion(region, scaling);
    });
}

QRegion TvDBDComplexFloatObject::GetRegion(const TvDBDScalingSystem& scaling)
{
    QRegion region;
    for (TvDBDFloatObject* child : m_children)
        if (child->IsVisible())
            region += child->GetRegion(scaling);
    return region;
}

// Invalidates part by part, so the space between the parts is not repainted.
void TvDBDComplexFloatObject::Invalidate()
{
    if (m_page->RepaintsAtEnd())
        return;
    for (TvDBDFloatObject* child : m_children)
        if (child->IsVisible())
            child->Invalidate();
}

void TvDBDComplexFloatObject::CollectBeginRelations(std::vector<TvDBDConnector*>& list)
{
    TvDBDFloatObject::CollectBeginRelations(list);
    for (TvDBDFloatObject* child : m_children)
        child->CollectBeginRelations(list);
}

void TvDBDComplexFloatObject::CollectEndRelations(std::vector<TvDBDConnector*>& list)
{
    TvDBDFloatObject::CollectEndRelations(list);
    for (TvDBDFloatObject* child : m_children)
        child->CollectEndRelations(list);
}

namespace {

// Touches one address per 64 byte step. The prefetch is a hint that does not fault, so the fixed
// sizes passed in may reach past the end of an object.
void PrefetchLines(const void* object, size_t bytes)
{
    const char* const at = static_cast<const char*>(object);
    for (size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(at + offset);
}

/// The first cache lines of a part, which hold what its updates read.
void PrefetchPart(const TvDBDFloatObject* part)
{
    PrefetchLines(part, 256);
}

/// The first cache lines of an object with its lists.
void PrefetchObject(const TvDBDFloatObject* object)
{
    PrefetchLines(object, 512);
}

// Fetches the array of pointers, not the objects they point to.
template <class T>
void PrefetchList(const std::vector<T*>& list)
{
    PrefetchLines(list.data(), list.size() * sizeof(T*));
}

} // namespace

// Meant to be called with rising stages, some work on other objects in between, because each stage
// reads through pointers that the one before has fetched.
void TvDBDFloatObject::Prefetch(int stage, bool connectors) const
{
    if (stage == 0)
        PrefetchObject(this);
    else
        PrefetchParts(stage, connectors);
}

// For the connectors, stage 1 fetches the list, 2 the connectors, 3 their lists of children and
// later stages the parts themselves.
void TvDBDFloatObject::PrefetchParts(int stage, bool connectors) const
{
    if (!connectors)
        return;
    if (stage == 1) {
        PrefetchList(m_relations);
        return;
    }
    for (const TvDBDConnector* c : m_relations)
        if (stage == 2)
            PrefetchObject(c);
        else if (stage == 3)
            PrefetchList(c->Children());
        else
            for (const TvDBDFloatObject* part : c->Children())
                PrefetchPart(part);
}

// The children are fetched whether or not connectors are wanted; the base call handles that flag
// for itself.
void TvDBDComplexFloatObject::PrefetchParts(int stage, bool connectors) const
{
    TvDBDFloatObject::PrefetchParts(stage, connectors);
    if (stage == 1)
        PrefetchList(m_children);
    else if (stage == 2)
        for (const TvDBDFloatObject* child : m_children)
            PrefetchPart(child);
}

// Writes the two colours directly in one update, bypassing the setters and so ChangeHook: the look
// of a selection is not reported as a change.
void TvDBDFloatObject::ApplySelectionLook(TColor brush, TColor font)
{
    BeginUpdate();
    m_brushColor = brush;
    m_font.Color = font;
    ChangedLook();
    EndUpdate();
}

} // namespace quillon
