/*
 * Carries out the designer's commands on what is selected on a page: recolouring, fonts, lining
 * up, equal spacing and widening the selection to rows. Changes of look go through
 * ChangeSelection, which opens one undo step and walks a copy of the selection; AlignSelection
 * opens its own step and moves the boxes itself. The queries read the selection and change
 * nothing, and ToggleSelectionFontStyle uses one of them to choose between setting and clearing.
 */
#include "designer/model/editing.h"

#include "designer/engine/model.h"
#include "designer/engine/scaling.h"
#include "designer/model/frames.h"

#include <QScopeGuard>

#include <algorithm>
#include <optional>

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

// A box inside another object is left out even when it is selected, since only objects without a
// parent pass.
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
    // Reads UndoSuspended once and keeps the answer, so the destructor closes the group exactly
    // when this opened one, even if the model's setting changes in between.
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

/// Does the change to a copy of the selection, as one undo step: a change of look may lay a box out again, which
/// leaves the selection as it is but walks it.
template <class Change>
void ChangeSelection(TvDBDCustomModelPage& page, Change change)
{
    // Leaves before the undo step is opened, so a command on an empty selection opens no undo
    // group.
    if (page.Selection().Count() == 0)
        return;
    const TUndoStep step(*page.Model());
    const std::vector<TvDBDFloatObject*> selection(page.Selection().begin(), page.Selection().end());
    for (TvDBDFloatObject* object : selection)
        change(*object);
}

/// The value that every selected object gives, or the fallback when they differ or nothing is selected.
template <class Value, class Of>
Value CommonValue(const TvDBDCustomModelPage& page, Of of, Value fallback)
{
    // Unset until the first object has answered, which keeps "nothing seen yet" apart from a real
    // value that equals the fallback. Sizes 8, 8 and 10 with fallback 0 give 0 at the third
    // object.
    std::optional<Value> common;
    for (const TvDBDFloatObject* object : page.Selection()) {
        const Value value = of(*object);
        if (common && *common != value)
            return fallback;
        common = value;
    }
    return common.value_or(fallback);
}

} // namespace

void ColorSelection(TvDBDCustomModelPage& page, TColorTarget target, TColor color)
{
    ChangeSelection(page, [target, color](TvDBDFloatObject& object) {
        switch (target) {
        case TColorTarget::Font:
            object.SetFontColor(color);
            break;
        case TColorTarget::Brush:
            object.SetBrushColor(color);
            break;
        case TColorTarget::Pen:
            // Rows are passed over here and not in ChangeSelection, so a selection of rows alone
            // still goes through an undo step in which nothing is set.
            if (!dynamic_cast<TvDBDCustomItem*>(&object))
                object.SetPenColor(color);
            break;
        }
    });
}

void SetSelectionFontName(TvDBDCustomModelPage& page, const QString& name)
{
    // Trimming only decides whether there is a name at all; the objects get the name as it was
    // passed.
    if (!name.trimmed().isEmpty())
        ChangeSelection(page, [&name](TvDBDFloatObject& object) { object.SetFontName(name); });
}

bool SetSelectionFontSize(TvDBDCustomModelPage& page, const QString& text)
{
    bool whole = false;
    const int size = text.trimmed().toInt(&whole);
    // toInt takes a leading plus, so "+12" has to be refused separately. "12.5" and an empty text
    // fail to parse, and "0" and "-3" fail the range. A good number is accepted even when nothing
    // is selected.
    if (!whole || size <= 0 || text.trimmed().startsWith('+'))
        return false;
    ChangeSelection(page, [size](TvDBDFloatObject& object) { object.SetFontSize(size); });
    return true;
}

void ToggleSelectionFontStyle(TvDBDCustomModelPage& page, TFontStyleBit bit)
{
    // Decided once, before anything changes: the first object loses or gains the bit during the
    // walk, and asking again would turn the later ones the other way. Styles 3 and 0 with bit 1
    // become 2 and 0.
    const bool clear = FirstFontStyle(page) & bit;
    ChangeSelection(page, [bit, clear](TvDBDFloatObject& object) {
        object.SetFontStyle(clear ? object.FontStyle() & ~bit : object.FontStyle() | bit);
    });
}

QString CommonFontName(const TvDBDCustomModelPage& page)
{
    return CommonValue<QString>(page, [](const TvDBDFloatObject& object) { return object.FontName(); }, {});
}

int CommonFontSize(const TvDBDCustomModelPage& page)
{
    return CommonValue<int>(
        page, [](const TvDBDFloatObject& object) { return object.FontSize(); }, 0);
}

quint8 FirstFontStyle(const TvDBDCustomModelPage& page)
{
    return page.Selection().Count() > 0 ? (*page.Selection().begin())->FontStyle() : 0;
}

bool SelectionTakesPen(const TvDBDCustomModelPage& page)
{
    // Uses the same test as the pen case of ColorSelection, so the two must change together. An
    // empty selection answers false.
    return std::any_of(page.Selection().begin(), page.Selection().end(),
                       [](const TvDBDFloatObject* object) { return !dynamic_cast<const TvDBDCustomItem*>(object); });
}

void AlignSelection(TvDBDCustomModelPage& page, TBoxAlignment alignment)
{
    std::vector<TvDBDCustomItemsList*> boxes = SelectedBoxes(page);
    const bool spacing = alignment == TBoxAlignment::SpaceHorizontally || alignment == TBoxAlignment::SpaceVertically;
    // Spacing leaves the two outermost boxes where they are and needs a third between them; lining
    // up needs an anchor and one box to move.
    if (boxes.size() < (spacing ? 3u : 2u))
        return;
    const TUndoStep step(*page.Model());
    const bool record = step.Recording;
    // A requested size fixes both the extent of a box and its corner, which RealignParts puts
    // back. Dropping it first lets the boxes take their natural sizes, which the arithmetic below
    // reads.
    for (TvDBDCustomItemsList* box : boxes)
        box->ClearSizeRect();
    auto moveTo = [&](TvDBDCustomItemsList* box, QPoint p) {
        // A box already in place is neither recorded nor moved. For the others the hook comes
        // before the move, while the box still stands at its old position.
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
        // Stable, so boxes at the same coordinate keep their selection order.
        std::stable_sort(boxes.begin(), boxes.end(), [&](auto* a, auto* b) { return at(a) < at(b); });
        const int n = int(boxes.size());
        const int first = at(boxes.front());
        int sum = 0;
        for (const TvDBDCustomItemsList* box : boxes)
            sum += extent(box);
        // The free space between the outer edges, shared among n - 1 gaps; it is negative when the
        // boxes overlap. Widths 100, 50 and 100 at 0, 120 and 400 span 500, which leaves 250 and a
        // gap of 125, so the middle box goes to 125 + 0 + 100 = 225.
        const double gap = double(at(boxes.back()) + extent(boxes.back()) - first - sum) / (n - 1);
        int before = extent(boxes.front());
        for (int i = 1; i < n - 1; ++i) {
            // The gap is multiplied before it is made whole, so rounding does not add up from box
            // to box.
            const int place = Nearest(i * gap) + first + before;
            const QPoint p = boxes[size_t(i)]->GetBasePoint();
            moveTo(boxes[size_t(i)], horizontal ? QPoint(place, p.y()) : QPoint(p.x(), place));
            before += extent(boxes[size_t(i)]);
        }
        return;
    }

    TvDBDFloatObject* focused = page.FocusedObject();
    // The focus may rest on a row or another part, so climb to the object that stands on the page
    // itself.
    while (focused && focused->Parent())
        focused = focused->Parent();
    TvDBDCustomItemsList* anchor = BoxOf(focused);
    // A focused box outside the selection does not lead; the first selected box does.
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
            // An anchor at 100 and 80 wide puts a box 50 wide at 100 + 80 - 50 = 130.
            moveTo(box, {a.x() + w - box->Width(), p.y()});
            break;
        case TBoxAlignment::Tops:
            moveTo(box, {p.x(), a.y()});
            break;
        case TBoxAlignment::Bottoms:
            moveTo(box, {p.x(), a.y() + h - box->Height()});
            break;
        case TBoxAlignment::HorizontalCenters:
            // Measured on the bodies, not on the whole boxes. Each half is cut to a whole number
            // by itself: bodies 101 and 60 wide place the box 50 - 30 = 20 to the right of the
            // anchor.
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
    // Walking a copy keeps the loop valid whatever Select does to the page's own list.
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
    // Only the box is tested for visibility; its rows go to Select whether they show or not.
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
    // A selected row stands for the box it lies in. An object that is no box and has no box as
    // parent selects nothing.
    if (!box && last->Parent())
        box = BoxOf(last->Parent());
    if (box)
        SelectRows(page, *box);
}

} // namespace quillon
