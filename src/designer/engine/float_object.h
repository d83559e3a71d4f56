#pragma once

// Everything drawn on a diagram page is a float object: boxes and their parts, rows, relations, notation symbols,
// sizing frames. An object batches its changes between BeginUpdate and EndUpdate and applies them once; it announces a
// user-visible change to the model's undo history before making it. Objects are made with Create<T>() and freed with
// Free(), which run the second phase of construction and the first of destruction, where virtual calls dispatch.
// GUI thread.

#include "designer/engine/options.h"
#include "designer/engine/scaling.h"
#include "foundation/checked_handle.h"

#include <QPixmap>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QPainter;
class QWidget;
class QFont;

namespace quillon {

class TvDBDComplexFloatObject;
class TvDBDFloatObject;
class TvDBDConnector;
class TvDBDCustomModel;
class TvDBDCustomModelPage;
class TvDBDFloatObjectAdder;
class TvDBDesignWindow;

/// The name by which undo records and hints know a class.
#define DIAGRAM_CLASS(Name)                                                                                            \
public:                                                                                                                \
    QString ClassName() const override                                                                                 \
    {                                                                                                                  \
        return QStringLiteral(#Name);                                                                                  \
    }

/// Hit codes that objects answer and the design window maps to cursors.
enum THitCode : quint8 {
    hcNone = 0,
    hcBody = 1,
    hcUpArrow = 3,
    hcLeftRight = 4,
    hcUpDown = 5,
    hcNESW = 6,
    hcNWSE = 7,
};

enum TPenStyle : quint8 { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle : quint8 { bsSolid, bsClear };

/// The state of the keys and buttons at a mouse event.
struct TShiftState {
    Qt::KeyboardModifiers Keys;
    Qt::MouseButtons Buttons;
    bool Double = false;
    /// Exactly the left button: no key, no other button, no double click.
    bool IsPlainLeft() const { return Keys == Qt::NoModifier && Buttons == Qt::LeftButton && !Double; }
};

/// The snapshot of one object that the undo history keeps. Objects fill the fields they own.
struct TvDBDUndoRecord {
    Handle<TvDBDFloatObject> Object;
    Handle<TvDBDCustomModelPage> Page;
    QString ClassName;
    QString ObjectName;
    int X = 0, Y = 0, Right = 0, Bottom = 0;
    TColor BrushColor, FontColor, PenColor;
    int FontSize = 0;
    QString FontName;
    quint8 FontStyle = 0;
    bool Visible = false;
    int Group = 0;
    // Boxes: the remembered colours of the caption band.
    TColor NormalBrushColor, NormalFontColor;
    // Notes: the whole text.
    QString Text;
};

class TvDBDFloatObject : public TTrackable {
protected:
    // What every update, move, bounds read, selection and change of colour goes through, together at the start of the
    // object in its first four cache lines, so that passing over many objects and their parts reads few lines of
    // each; what only editing, painting and files read comes after. The first line holds all that a parent reads of a
    // part to take its bounds: where it stands, its extent, whether it shows, and its parent.
    TvDBDComplexFloatObject* m_parent;
    QPoint m_basePoint;
    TRectL m_objRect;
    int m_updateCount = 1;
    quint8 m_changes = 0;
    bool m_selected = false;
    bool m_visible = false;
    /// A part changed while the object was inside an update: its bounds are recalculated when next asked for, from
    /// the parts as they are then, which is what recalculating them after each part would have left.
    mutable bool m_boundsStale = false;
    TvDBDCustomModelPage* m_page;
    int m_layer = 0;
    bool m_destroying = false;
    bool m_selectable = true;
    bool m_draggable = true;
    bool m_capturable = true;
    bool m_dragOutline = true;
    TBrushStyle m_brushStyle = bsSolid;
    TPenStyle m_penStyle = psSolid;
    /// The measure of the text in the font, kept until either changes.
    bool m_textMeasured = false;
    TColor m_brushColor = clWhite;
    TColor m_penColor = clBlack;
    int m_penWidth = 1;
    std::vector<TvDBDConnector*> m_relations;
    QSize m_textMeasure;
    /// The icon's size, kept beside the icon so that a layout does not read the pixmap's data.
    QSize m_iconSize{0, 0};
    TFontAttr m_font;

public:
    /// What an update applies. A move, a change of what shows and a change of the selection each have a bit of their
    /// own, so that a box tells them from a change of what it is laid out from.
    enum TChange : quint8 {
        chMoved = 1,
        chLook = 2,
        chView = 4,
        chGeometry = 8,
        chOptions = 16,
        chShown = 32,
        chSelection = 64
    };

    /// Makes an object of class T: the C++ constructor, then Construct() and AfterConstruction(), in which virtual
    /// operations reach T's overrides.
    template <class T, class... Args>
    static T* Create(TvDBDCustomModelPage* page, TvDBDComplexFloatObject* parent, Args&&... args)
    {
        auto* object = new T(page, parent, std::forward<Args>(args)...);
        TvDBDFloatObject* base = object;
        base->Construct();
        base->AfterConstruction();
        return object;
    }
    /// Runs Destroy() while the object is whole, then deletes it.
    static void Free(TvDBDFloatObject* object);

    virtual QString ClassName() const { return QStringLiteral("TvDBDFloatObject"); }

    TvDBDCustomModelPage* Page() const { return m_page; }
    TvDBDCustomModel* Model() const;
    TvDBDComplexFloatObject* Parent() const { return m_parent; }
    /// The object itself when it has no parent.
    TvDBDFloatObject* TopLevel();
    /// Made when it is first asked for, and kept for the object's life.
    const QString& GUID() const;

    // The update protocol.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const;
    void ChangedGeometry() { m_changes |= chGeometry; }
    void ChangedLook() { m_changes |= chLook; }
    void ChangedPosition() { m_changes |= chMoved; }
    void ChangedOptions() { m_changes |= chOptions; }
    void AddChange(quint8 bits) { m_changes |= bits; }
    int UpdateCount() const { return m_updateCount; }
    /// The changes recorded and not yet applied.
    quint8 PendingChanges() const { return m_changes; }

    // Geometry, in logical units.
    QPoint BasePointL() const { return m_basePoint; }
    QPoint GetBasePoint() const;
    /// P is absolute; the page area grows at its right and bottom when the object comes near them.
    void SetBasePoint(QPoint p);
    void SetRelativeBasePoint(QPoint p);
    const TRectL& ObjRectL() const { return Bounds(); }
    /// An inverted rectangle, the bounds of an object without points, stays as it is.
    TRectL GetObjRect() const
    {
        const TRectL& r = Bounds();
        return r.Right < r.Left ? r : r.Offset(GetBasePoint());
    }
    /// The rectangle, in page coordinates, at which connectors attach: the bounds, unless the object draws more than
    /// itself while it is selected, so that a line keeps its ends whether its boxes are selected or not.
    virtual TRectL ConnectionRect() const { return GetObjRect(); }
    TRectL GetTextRect() const { return m_textRect.Offset(GetBasePoint()); }
    TRectL GetIconRect() const { return m_iconRect.Offset(GetBasePoint()); }
    int Width() const { return Bounds().Width(); }
    int Height() const { return Bounds().Height(); }
    QPoint AbsToLocal(QPoint p) const { return p - GetBasePoint(); }
    TRectL AbsToLocal(const TRectL& r) const;
    TRectL LocalToAbs(const TRectL& r) const { return r.Offset(GetBasePoint()); }

    // Content.
    const QString& Text() const { return m_text; }
    void SetText(const QString& text);
    quint32 TextFlags() const { return m_textFlags; }
    void SetTextFlags(quint32 flags) { m_textFlags = flags; }
    const TRectL& TextRectL() const { return m_textRect; }
    void SetTextRect(const TRectL& r);
    const TRectL& IconRectL() const { return m_iconRect; }
    void SetIconRect(const TRectL& r);
    const QPixmap& Icon() const { return m_icon; }
    void SetIcon(const QPixmap& icon);

    // Flags.
    bool Selectable() const { return m_selectable; }
    void SetSelectable(bool value) { m_selectable = value; }
    bool Draggable() const { return m_draggable; }
    void SetDraggable(bool value) { m_draggable = value; }
    bool Capturable() const { return m_capturable; }
    void SetCapturable(bool value) { m_capturable = value; }
    bool DragOutline() const { return m_dragOutline; }
    void SetDragOutline(bool value) { m_dragOutline = value; }
    bool IsVisible() const { return m_visible; }
    bool Selected() const { return m_selected; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    /// Whether the object may be selected: its top-level box is shown.
    bool CanSelect() const;

    // Look.
    const TFontAttr& Font() const { return m_font; }
    TColor BrushColor() const { return m_brushColor; }
    TBrushStyle BrushStyle() const { return m_brushStyle; }
    TColor PenColor() const { return m_penColor; }
    TPenStyle PenStyle() const { return m_penStyle; }
    int PenWidth() const { return m_penWidth; }
    TColor FontColor() const { return m_font.Color; }
    QString FontName() const { return m_font.Name; }
    int FontSize() const { return m_font.Size; }
    quint8 FontStyle() const { return m_font.Style; }
    void SetBrushStyle(TBrushStyle style);
    void SetPenStyle(TPenStyle style);
    void SetPenWidth(int width);
    /// The style's font, colours and pen, without an undo step.
    void ApplyStyle(const TvDBDObjectAttr& attr);
    /// The font at the zoom of the scaling, kept for a few zooms.
    const QFont& ScaledFont(int zoom) const;
    QPen ScaledPen() const;
    QBrush MakeBrush() const;

    // Connections.
    const std::vector<TvDBDConnector*>& Relations() const { return m_relations; }
    const std::vector<TvDBDConnector*>& BeginRelations() const;
    const std::vector<TvDBDConnector*>& EndRelations() const;

    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    QPoint DownPointL() const;

    /// Called before a user-visible change; the model's BeforeChange records an undo step.
    std::function<void(TvDBDFloatObject*)> ChangeHook;
    void CallChangeHook();

    void ScrollIntoView();
    /// Runs EditorClose when the window closes, for as long as both live.
    void HookEditorClose(QWidget* form);

    /// Asks the processor to fetch what an update, a move, a selection or a bounds read of the object reads, and with
    /// Connectors what the updates of its connectors read, in stages, each of which reads only what the ones before
    /// fetched: the object; its lists of parts and connectors; its parts and its connectors; the connectors' lists of
    /// parts; their parts. A walk over many objects takes the stages some steps ahead, so that it does not wait on
    /// each object in turn.
    void Prefetch(int stage, bool connectors) const;

    // Virtual operations.
    virtual void SetVisible(bool value);
    virtual void BeginCapture() {}
    virtual TvDBDFloatObject* EndCapture() { return this; }
    virtual void CalcBounds() { m_objRect = {}; }
    virtual QString GetHint();
    virtual void SetWidth(int) {}
    virtual void SetHeight(int) {}
    virtual void DoUpdate(quint8 /*changes*/, bool& /*parentChanged*/) {}
    virtual QSize MeasureText();
    virtual QSize GetIconSize() const;
    virtual void AttachBeginRelation(TvDBDConnector* c);
    virtual void DetachBeginRelation(TvDBDConnector* c);
    virtual void AttachEndRelation(TvDBDConnector* c);
    virtual void DetachEndRelation(TvDBDConnector* c);
    virtual void CollectBeginRelations(std::vector<TvDBDConnector*>& list);
    virtual void CollectEndRelations(std::vector<TvDBDConnector*>& list);
    virtual void SetSelected(bool value);
    /// The selection look: brush and font colours set straight, without the colour setters.
    void ApplySelectionLook(TColor brush, TColor font);
    virtual void Activate() {}
    virtual void EditorClose();
    virtual void SetBrushColor(TColor color);
    virtual void SetFontColor(TColor color);
    virtual void SetFontName(const QString& name);
    virtual void SetFontSize(int size);
    virtual void SetFontStyle(quint8 style);
    virtual void SetPenColor(TColor color);
    virtual void RestoreState(const TvDBDUndoRecord& record);
    virtual void SaveState(TvDBDUndoRecord& record);
    virtual TColor NormalBrushColor() const { return BrushColor(); }
    virtual TColor NormalFontColor() const { return FontColor(); }
    virtual QString GetName() const { return {}; }
    virtual void SetNormalBrushColor(TColor c) { SetBrushColor(c); }
    virtual void SetNormalFontColor(TColor c) { SetFontColor(c); }
    virtual void Paint(QPainter& painter, const QRegion& region, bool onScreen, const TvDBDScalingSystem& scaling) = 0;
    virtual void Invalidate();
    virtual void ViewChanged() { m_changes |= chView; }
    virtual bool IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling) = 0;
    virtual QRegion GetRegion(const TvDBDScalingSystem& scaling) = 0;
    virtual quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object);
    virtual void DblClick(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState) {}
    virtual void MouseLeave(TvDBDesignWindow*, QPoint, quint8) {}
    virtual void MouseDown(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point,
                           QPoint pointL, TShiftState shift);
    virtual void MouseMove(TvDBDesignWindow* window, TShiftState shift, quint8 hitCode, QPoint point, QPoint pointL);
    virtual void MouseUp(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point, QPoint pointL,
                         TShiftState shift);
    virtual const TvDBDObjectAttr& GetStyle() const;
    virtual TvDBDObjectType ObjectType() const { return vdbdPage; }

    /// Use Create<T>(), which runs the second phase.
    TvDBDFloatObject(TvDBDCustomModelPage* page, TvDBDComplexFloatObject* parent);

protected:
    /// The stages of Prefetch after the first.
    virtual void PrefetchParts(int stage, bool connectors) const;
    /// The bounds, recalculated first when a part changed while the object was inside an update of its own.
    const TRectL& Bounds() const
    {
        if (m_boundsStale)
            RecalcStaleBounds();
        return m_objRect;
    }

    virtual ~TvDBDFloatObject();
    /// The second phase of construction; an override calls its base first.
    virtual void Construct();
    /// Applies what construction recorded.
    virtual void AfterConstruction() { EndUpdate(); }
    /// The first phase of destruction, while the object is whole; an override calls its base last.
    virtual void Destroy();

    /// The page's top-level list or the parent's children, bracketed.
    void Unlink();

    QString m_text;
    quint32 m_textFlags = 0;
    TRectL m_textRect;
    QPixmap m_icon;
    TRectL m_iconRect;
    QMenu* m_popupMenu = nullptr;

private:
    void FontChanged();
    void RecalcStaleBounds() const;
    struct TLook;
    mutable std::unique_ptr<TLook> m_look;
    /// What few objects have and no update, move, layout or paint reads: the identity made for files, the connectors
    /// by their ends, where the mouse went down and the hook of an open editor. Made when first needed, so that the
    /// many objects without it stay small and their parts lie close together.
    struct TRare;
    TRare& Rare() const;
    mutable std::unique_ptr<TRare> m_rare;
};

/// In a walk over Count objects, At(K) giving the K-th, takes at the I-th step each stage of Prefetch for the object
/// as many steps ahead as the stages still to come need.
template <class At>
void PrefetchAhead(size_t i, size_t count, bool connectors, At&& at)
{
    const int stages = connectors ? 5 : 3;
    for (int stage = 0; stage < stages; ++stage)
        if (const size_t ahead = size_t(2 + 3 * (stages - 1 - stage)); i + ahead < count)
            at(i + ahead)->Prefetch(stage, connectors);
}

class TvDBDComplexFloatObject : public TvDBDFloatObject {
    DIAGRAM_CLASS(TvDBDComplexFloatObject)
public:
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    TvDBDFloatObject* Child(int i) const { return m_children[i]; }
    const std::vector<TvDBDFloatObject*>& Children() const { return m_children; }
    int IndexOfChild(const TvDBDFloatObject* child) const;
    /// Moves a child to the end of the children order.
    void MoveChildToEnd(TvDBDFloatObject* child);
    void SelectChildren(bool value);

    virtual int AddChild(TvDBDFloatObject* object);
    virtual void RemoveChild(TvDBDFloatObject* object);

    void CalcBounds() override;
    /// A part's bounds changed: the bounds follow now or, inside an update of the object's own, when next asked for.
    void PartBoundsChanged();
    /// A part applied the changes of an update of its own.
    virtual void PartUpdated(TvDBDFloatObject* /*part*/, quint8 /*changes*/) {}
    quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object) override;
    void Paint(QPainter& painter, const QRegion& region, bool onScreen, const TvDBDScalingSystem& scaling) override;
    bool IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling) override;
    QRegion GetRegion(const TvDBDScalingSystem& scaling) override;
    void Invalidate() override;
    void CollectBeginRelations(std::vector<TvDBDConnector*>& list) override;
    void CollectEndRelations(std::vector<TvDBDConnector*>& list) override;
    void SetVisible(bool value) override;

protected:
    void PrefetchParts(int stage, bool connectors) const override;

public:
    using TvDBDFloatObject::TvDBDFloatObject;

protected:
    void Destroy() override;

    /// Children in insertion order; a removal moves the last child into the gap.
    std::vector<TvDBDFloatObject*> m_children;
};

} // namespace quillon
