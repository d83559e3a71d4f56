#pragma once

// The diagram model: its pages, the design windows that show it, the pending adder and the undo history. A page owns
// its float objects in z-order (index 0 in front), holds the selection, the focused and the hot object and one view
// port per window that showed it, and paints itself. GUI thread.

#include "designer/engine/float_object.h"
#include "foundation/hashed_list.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace quillon {

/// The rectangle that holds the rectangles of all the objects, passing over those turned inside out; none when no
/// object has one.
template <class Objects>
std::optional<TRectL> ObjectsExtent(const Objects& objects)
{
    std::optional<TRectL> extent;
    for (const TvDBDFloatObject* object : objects) {
        const TRectL r = object->GetObjRect();
        if (r.Right < r.Left || r.Bottom < r.Top)
            continue;
        extent = extent ? TRectL{std::min(extent->Left, r.Left), std::min(extent->Top, r.Top),
                                 std::max(extent->Right, r.Right), std::max(extent->Bottom, r.Bottom)}
                        : r;
    }
    return extent;
}

class TvDBDCustomModel;
class TvDBDCustomModelPage;
struct TPrintOptions;
using TvDBDPrintOptions = TPrintOptions;
class TvDBDConnector;
class TvDBDesignWindow;

/// A window's zoom and scroll origin on one page. A view port read from a file waits for a window of its name.
class TvDBDPageViewPort {
public:
    TvDBDPageViewPort(TvDBDCustomModelPage* page, TvDBDesignWindow* window);
    TvDBDPageViewPort(TvDBDCustomModelPage* page, int yOrg, int xOrg, int zoom, const QString& name);

    TvDBDScalingSystem Scaling;
    TvDBDCustomModelPage* Page;
    TvDBDesignWindow* Window = nullptr;
    QString WindowName;

    int Zoom() const { return Scaling.Zoom; }
    int XOrg() const { return Scaling.XOrg; }
    int YOrg() const { return Scaling.YOrg; }
    void UpdateScrollBars();
};

/// Makes the objects that a click of a tool puts on the current page.
class TvDBDFloatObjectAdder {
public:
    using TObjectClass = std::function<TvDBDFloatObject*(TvDBDCustomModelPage*)>;
    TvDBDFloatObjectAdder(TvDBDCustomModel* model, TObjectClass objectClass);
    virtual ~TvDBDFloatObjectAdder() = default;

    TvDBDCustomModel* Model() const { return m_model; }
    QPoint PointL() const { return m_pointL; }

    virtual TvDBDFloatObject* CreateObject();
    virtual void ObjectCreated(TvDBDFloatObject* object);
    virtual void Click(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point, QPoint pointL,
                       TShiftState shift);
    /// Creates the object in one undo group; the model frees the adder afterwards.
    TvDBDFloatObject* Execute();

protected:
    TvDBDCustomModel* m_model;
    TObjectClass m_objectClass;
    QPoint m_pointL;
};

class TvDBDCustomModelPage : public TTrackable {
public:
    explicit TvDBDCustomModelPage(TvDBDCustomModel* model);
    virtual ~TvDBDCustomModelPage();
    TvDBDCustomModelPage(const TvDBDCustomModelPage&) = delete;
    TvDBDCustomModelPage& operator=(const TvDBDCustomModelPage&) = delete;

    /// The second phase: options, print options, registration with the model at Index (-1 appends).
    virtual void Construct(int index);

    TvDBDCustomModel* Model() const { return m_model; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name);
    const QString& GUID() const { return m_guid; }
    TvDBDCustomModelOptions& Options() const { return *m_options; }
    TvDBDPrintOptions& PrintOptions() const { return *m_printOptions; }

    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    bool IsUpdating() const;
    /// Whether the page's update is open and its end repaints every window that shows it, as it does for the
    /// model's current page, so that what changes meanwhile need not be repainted piece by piece.
    bool RepaintsAtEnd() const;

    // Objects, kept in step by the objects themselves.
    void RegisterObject(TvDBDFloatObject* object) { m_objects.Add(object); }
    /// The connectors among the objects, at any depth, registered by the connectors themselves.
    void RegisterConnector(TvDBDConnector* connector) { m_connectors.Add(connector); }
    void UnregisterConnector(TvDBDConnector* connector) { m_connectors.Remove(connector); }
    const THashedList<TvDBDConnector>& Connectors() const { return m_connectors; }
    void UnregisterObject(TvDBDFloatObject* object);
    void AddTopObject(TvDBDFloatObject* object);
    void RemoveTopObject(TvDBDFloatObject* object);
    /// Frees every object.
    void Clear();
    int TopObjectCount() const { return m_topObjects.Count(); }
    TvDBDFloatObject* TopObject(int i) const { return m_topObjects[i]; }
    const THashedList<TvDBDFloatObject>& TopObjects() const { return m_topObjects; }
    /// The top-level objects of a name that is not empty, in no order; an object that changes its name says so
    /// through TopObjectRenamed.
    const std::vector<TvDBDFloatObject*>& TopObjectsNamed(const QString& name) const;
    void TopObjectRenamed(TvDBDFloatObject* object);

    // Selection.
    int SelectionCount() const { return m_selection.Count(); }
    TvDBDFloatObject* SelectionItem(int i) const { return m_selection[i]; }
    const THashedList<TvDBDFloatObject>& Selection() const { return m_selection; }
    void AddToSelection(TvDBDFloatObject* object);
    void RemoveFromSelection(TvDBDFloatObject* object) { m_selection.Remove(object); }
    int Select(TvDBDFloatObject* object);
    void SelectAll();
    void ClearSelection();
    void SelectInRect(const TRectL& r);
    std::vector<TvDBDFloatObject*> GetMovableSelection() const;
    bool SelectionChanged = false;

    TvDBDFloatObject* HotObject = nullptr;
    TvDBDFloatObject* FocusedObject() const { return m_focused; }
    void SetFocused(TvDBDFloatObject* object);
    quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object);

    // View ports.
    int ViewPortCount() const { return static_cast<int>(m_viewPorts.size()); }
    TvDBDPageViewPort* ViewPort(int i) const { return m_viewPorts[i].get(); }
    TvDBDPageViewPort* GetViewPort(TvDBDesignWindow* window);
    TvDBDPageViewPort* AddViewPort(std::unique_ptr<TvDBDPageViewPort> viewPort);
    /// The view of the main diagram: the second view port, the first being the navigator's.
    TvDBDPageViewPort* MainViewPort() const { return ViewPortCount() >= 2 ? ViewPort(1) : nullptr; }
    TvDBDesignWindow* ActiveWindow = nullptr;

    /// The union of the absolute rectangles of the top-level objects, computed when asked.
    TRectL ContentBoundsL();
    void RecalcBounds() { m_boundsValid = false; }
    void RefreshWindows();
    void OptionsChanged();

    /// Paints the objects (the top-level ones when List is null) into the painter's clip region. Mode 1 is the screen,
    /// with grid and page bounds; 0 a picture or the printer. Answers the number of objects painted.
    int PaintPage(QPainter& painter, const QRegion& region, const TvDBDScalingSystem& scaling,
                  const std::vector<TvDBDFloatObject*>* list, int mode);
    static int PaintObjects(const std::vector<TvDBDFloatObject*>& list, QPainter& painter, const QRegion& region,
                            int layer, bool onScreen, const TvDBDScalingSystem& scaling,
                            const std::vector<TvDBDFloatObject*>* skip = nullptr);

    int SnapX(int v) const;
    int SnapY(int v) const;
    QPoint SnapPoint(QPoint p) const { return {SnapX(p.x()), SnapY(p.y())}; }
    QPoint SnapPointX(QPoint p) const { return {SnapX(p.x()), p.y()}; }
    QPoint SnapPointY(QPoint p) const { return {p.x(), SnapY(p.y())}; }

    virtual void Activated() {}
    virtual void Deactivated() {}
    virtual void MouseDown(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState) {}
    virtual void MouseUp(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState) {}
    virtual TvDBDFloatObject* FindObjectByPrefix(const QString& text, bool caseSensitive);
    /// Arranges the objects, or all top-level ones when Objects is null; they end selected and the connectors rerouted.
    virtual void Arrange(const std::vector<TvDBDFloatObject*>* objects);

protected:
    TvDBDCustomModel* m_model;

private:
    void PaintGrid(QPainter& painter, const QRect& box, const TvDBDScalingSystem& scaling);
    void PaintPageBounds(QPainter& painter, const QRect& box, const TvDBDScalingSystem& scaling);

    QString m_name = "New page";
    QString m_guid;
    std::unique_ptr<TvDBDCustomModelOptions> m_options;
    std::unique_ptr<TvDBDPrintOptions> m_printOptions;
    TRectL m_bounds;
    bool m_boundsValid = false;
    int m_updateCount = 0;
    std::vector<std::unique_ptr<TvDBDPageViewPort>> m_viewPorts;
    THashedList<TvDBDFloatObject> m_objects, m_topObjects, m_selection;
    THashedList<TvDBDConnector> m_connectors;
    QHash<QString, std::vector<TvDBDFloatObject*>> m_named;
    QHash<const TvDBDFloatObject*, QString> m_nameOf;
    void IndexName(TvDBDFloatObject* object);
    void UnindexName(const TvDBDFloatObject* object);
    TvDBDFloatObject* m_focused = nullptr;
};

class TvDBDCustomModel {
public:
    using TOptionsClass = std::function<std::unique_ptr<TvDBDCustomModelOptions>(TvDBDCustomModelPage*)>;
    using TPageClass = std::function<TvDBDCustomModelPage*(TvDBDCustomModel*)>;

    explicit TvDBDCustomModel(TOptionsClass optionsClass = {});
    virtual ~TvDBDCustomModel();
    TvDBDCustomModel(const TvDBDCustomModel&) = delete;
    TvDBDCustomModel& operator=(const TvDBDCustomModel&) = delete;

    TvDBDCustomModelOptions& Options() const { return *m_options; }
    TvDBDPrintOptions& PrintOptions() const { return *m_printOptions; }
    std::unique_ptr<TvDBDCustomModelOptions> CreateOptions(TvDBDCustomModelPage* page) const;

    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    bool IsUpdating() const { return m_updateCount > 0; }
    bool IsDestroying() const { return m_destroying; }

    // Windows.
    void AddWindow(TvDBDesignWindow* window);
    void RemoveWindow(TvDBDesignWindow* window);
    int WindowCount() const { return static_cast<int>(m_windows.size()); }
    TvDBDesignWindow* Window(int i) const { return m_windows[i]; }
    void InvalidateAll();

    // Pages.
    TPageClass PageClass;
    TvDBDCustomModelPage* CreatePage(int index = -1);
    void RegisterPage(TvDBDCustomModelPage* page, int index);
    void UnregisterPage(TvDBDCustomModelPage* page);
    void DeletePage(TvDBDCustomModelPage* page);
    void ClearPages();
    void MovePage(int from, int to);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    TvDBDCustomModelPage* Page(int i) const { return m_pages[i]; }
    TvDBDCustomModelPage* CurrentPage() const { return m_currentPage; }
    void SetCurrentPage(TvDBDCustomModelPage* page);

    // The pending adder, owned.
    TvDBDFloatObjectAdder* Adder() const { return m_adder.get(); }
    void SetAdder(std::unique_ptr<TvDBDFloatObjectAdder> adder);
    /// Drops the adder after its call has returned.
    void DropAdderLater();

    bool LocateObject(const QString& text, bool caseSensitive);
    void PrintAll();

    /// The last logical pointer position over any window.
    QPoint LastPointL;

    // Undo.
    bool UndoSuspended = false;
    void BeforeChange(TvDBDFloatObject* object);
    int AddUndo(TvDBDFloatObject* object, bool asCreation);
    int RecordCreation(TvDBDFloatObject* object) { return AddUndo(object, true); }
    void SetUndoGroup(bool on);
    bool CanUndo() const { return m_undoPos >= 0; }
    bool CanRedo() const { return m_undoPos < UndoCount() - 1; }
    int Undo();
    int Redo();
    void TruncateUndo(int from);
    int UndoCount() const { return static_cast<int>(m_undoList.size()); }
    int UndoPos() const { return m_undoPos; }
    std::function<int(TvDBDCustomModel*)> UndoNotify;

    /// Measures a text in a font at zoom 100; measurements are kept.
    QSize MeasureText(const TFontAttr& font, const QString& text);

    // Events.
    std::function<void(TvDBDCustomModelPage*)> OnPageNameChanged, OnPageAfterRegister, OnPageBeforeUnregister,
        OnPageCurrentChanged;
    std::function<void()> OnPagesSetChanged, ObjAdderChanged, ObjAdderDestroyed;

    void PagesSetChanged();
    void CurrentPageChanged();

private:
    void SwapState(TvDBDFloatObject* object);
    TvDBDFloatObject* UndoTarget(const TvDBDUndoRecord& record) const;

    TOptionsClass m_optionsClass;
    std::unique_ptr<TvDBDCustomModelOptions> m_options;
    std::unique_ptr<TvDBDPrintOptions> m_printOptions;
    int m_updateCount = 0;
    bool m_destroying = false;
    std::vector<TvDBDesignWindow*> m_windows;
    std::unique_ptr<TvDBDFloatObjectAdder> m_adder;
    std::vector<TvDBDCustomModelPage*> m_pages;
    TvDBDCustomModelPage* m_currentPage = nullptr;
    bool m_undoGrouping = false;
    int m_undoGroupCounter = 0;
    std::vector<TvDBDUndoRecord> m_undoList;
    int m_undoPos = -1;
    // Measures by font and text.
    struct TMeasureKey {
        QString Name;
        int Size = 0;
        quint8 Style = 0;
        QString Text;
        friend bool operator==(const TMeasureKey&, const TMeasureKey&) = default;
        friend size_t qHash(const TMeasureKey& key, size_t seed)
        {
            return qHashMulti(seed, key.Name, key.Size, key.Style, key.Text);
        }
    };
    QHash<TMeasureKey, QSize> m_measures;
};

/// Switches undo recording off for a scope, as changes that the model makes of itself are no steps of the user's.
class TUndoPause {
public:
    explicit TUndoPause(TvDBDCustomModel* model) : m_model(model), m_old(model->UndoSuspended)
    {
        model->UndoSuspended = true;
    }
    ~TUndoPause() { m_model->UndoSuspended = m_old; }
    Q_DISABLE_COPY_MOVE(TUndoPause)

private:
    TvDBDCustomModel* m_model;
    bool m_old;
};

} // namespace quillon
