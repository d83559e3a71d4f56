#include "designer/model/editing.h"

#include "designer/engine/model.h"
#include "designer/engine/scaling.h"
#include "designer/model/frames.h"

#include <QScopeGuard>

#include <algorithm>

namespace quillon {
namespace {

TvDBDCustomItemsList* BoxOf(TvDBDFloatObject* object)
{
    return dynamic_cast<TvDBDCustomItemsList*>(object);
}

void SelectRows(TvDBDCustomModelPage& page, TvDBDCustomItemsList& box)
{
    for (TvDBDCustomItem* row : box.Rows())
        page.Select(row);
}

} // namespace

std::vector<TvDBDCustomItemsList*> SelectedBoxes(const TvDBDCustomModelPage& page)
{
    std::vector<TvDBDCustomItemsList*> boxes;
    for (TvDBDFloatObject* object : page.Selection())
        if (TvDBDCustomItemsList* box = BoxOf(object); box && !object->Parent())
            boxes.push_back(box);
    return boxes;
}

namespace {

/// One undo step for the changes made while it lives, unless the model records nothing.
struct TUndoStep {
    explicit TUndoStep(TvDBDCustomModel& model) : Model(model), Recording(!model.UndoSuspended)
    {
        if (Recording)
            Model.SetUndoGroup(true);
    }
    ~TUndoStep()
    {
        if (Recording)
            Model.SetUndoGroup(false);
    }
    TvDBDCustomModel& Model;
    const bool Recording;
};

} // namespace

void ColorSelection(TvDBDCustomModelPage& page, TColorTarget target, TColor color)
{
    if (page.Selection().Count() == 0)
        return;
    const TUndoStep step(*page.Model());
    // A copy: setting a colour may lay a box out again, which leaves the selection as it is but walks it.
    const std::vector<TvDBDFloatObject*> selection(page.Selection().begin(), page.Selection().end());
    for (TvDBDFloatObject* object : selection)
        switch (target) {
        case TColorTarget::Font:
            object->SetFontColor(color);
            break;
        case TColorTarget::Brush:
            object->SetBrushColor(color);
            break;
        case TColorTarget::Pen:
            if (!dynamic_cast<TvDBDCustomItem*>(object))
                object->SetPenColor(color);
            break;
        }
}

bool SelectionTakesPen(const TvDBDCustomModelPage& page)
{
    return std::any_of(page.Selection().begin(), page.Selection().end(),
                       [](const TvDBDFloatObject* object) { return !dynamic_cast<const TvDBDCustomItem*>(object); });
}

void AlignSelection(TvDBDCustomModelPage& page, TBoxAlignment alignment)
{
    std::vector<TvDBDCustomItemsList*> boxes = SelectedBoxes(page);
    const bool spacing = alignment == TBoxAlignment::SpaceHorizontally || alignment == TBoxAlignment::SpaceVertically;
    if (boxes.size() < (spacing ? 3u : 2u))
        return;
    const TUndoStep step(*page.Model());
    const bool record = step.Recording;
    for (TvDBDCustomItemsList* box : boxes)
        box->ClearSizeRect();
    auto moveTo = [&](TvDBDCustomItemsList* box, QPoint p) {
        if (box->GetBasePoint() == p)
            return;
        if (record)
            box->CallChangeHook();
        box->SetBasePoint(p);
    };

    if (spacing) {
        const bool horizontal = alignment == TBoxAlignment::SpaceHorizontally;
        auto at = [&](const TvDBDCustomItemsList* box) {
            return horizontal ? box->GetBasePoint().x() : box->GetBasePoint().y();
        };
        auto extent = [&](const TvDBDCustomItemsList* box) { return horizontal ? box->Width() : box->Height(); };
        std::stable_sort(boxes.begin(), boxes.end(), [&](auto* a, auto* b) { return at(a) < at(b); });
        const int n = int(boxes.size());
        const int first = at(boxes.front());
        int sum = 0;
        for (const TvDBDCustomItemsList* box : boxes)
            sum += extent(box);
        const double gap = double(at(boxes.back()) + extent(boxes.back()) - first - sum) / (n - 1);
        int before = extent(boxes.front());
        for (int i = 1; i < n - 1; ++i) {
            const int place = Nearest(i * gap) + first + before;
            const QPoint p = boxes[size_t(i)]->GetBasePoint();
            moveTo(boxes[size_t(i)], horizontal ? QPoint(place, p.y()) : QPoint(p.x(), place));
            before += extent(boxes[size_t(i)]);
        }
        return;
    }

    TvDBDFloatObject* focused = page.FocusedObject();
    while (focused && focused->Parent())
        focused = focused->Parent();
    TvDBDCustomItemsList* anchor = BoxOf(focused);
    if (!anchor || std::find(boxes.begin(), boxes.end(), anchor) == boxes.end())
        anchor = boxes.front();
    const QPoint a = anchor->GetBasePoint();
    const int w = anchor->Width(), h = anchor->Height();
    for (TvDBDCustomItemsList* box : boxes) {
        if (box == anchor)
            continue;
        const QPoint p = box->GetBasePoint();
        switch (alignment) {
        case TBoxAlignment::LeftEdges:
            moveTo(box, {a.x(), p.y()});
            break;
        case TBoxAlignment::RightEdges:
            moveTo(box, {a.x() + w - box->Width(), p.y()});
            break;
        case TBoxAlignment::Tops:
            moveTo(box, {p.x(), a.y()});
            break;
        case TBoxAlignment::Bottoms:
            moveTo(box, {p.x(), a.y() + h - box->Height()});
            break;
        case TBoxAlignment::HorizontalCenters:
            moveTo(box, {a.x() + anchor->BodyBox()->Width() / 2 - box->BodyBox()->Width() / 2, p.y()});
            break;
        case TBoxAlignment::VerticalCenters:
            moveTo(box, {p.x(), a.y() + h / 2 - box->Height() / 2});
            break;
        default:
            break;
        }
    }
}

void SelectHeaders(TvDBDCustomModelPage& page, bool rows)
{
    const std::vector<TvDBDFloatObject*> top(page.TopObjects().begin(), page.TopObjects().end());
    for (TvDBDFloatObject* object : top)
        if (object->IsVisible())
            page.Select(object);
    if (rows)
        SelectAllRows(page);
}

void SelectAllRows(TvDBDCustomModelPage& page)
{
    const std::vector<TvDBDFloatObject*> top(page.TopObjects().begin(), page.TopObjects().end());
    for (TvDBDFloatObject* object : top)
        if (TvDBDCustomItemsList* box = BoxOf(object); box && box->IsVisible())
            SelectRows(page, *box);
}

void SelectRowsOfLastBox(TvDBDCustomModelPage& page)
{
    if (page.Selection().Count() == 0)
        return;
    TvDBDFloatObject* last = page.Selection()[page.Selection().Count() - 1];
    TvDBDCustomItemsList* box = BoxOf(last);
    if (!box && last->Parent())
        box = BoxOf(last->Parent());
    if (box)
        SelectRows(page, *box);
}

} // namespace quillon
