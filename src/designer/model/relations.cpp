/*
 * Keeps each relation line in step with the two boxes it joins: the rows decide its kind, a style
 * object draws the end symbols and a label shows the name. The child box sits at the begin object
 * and point 0, the parent box at the end object and the last point. DoUpdate is the main path: it
 * derives the flags from the rows, picks the notation, lets the connector lay out the line, then
 * places symbols and label. PathChanged repeats just the placing when the line moves outside such
 * an update. RefreshFromDatabase feeds the path with fields and boxes, and may free the relation.
 */
#include "designer/model/relations.h"

#include "designer/model/boxes.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <optional>

namespace quillon {

namespace {

// Creates a symbol as a child of the relation that the user can neither select nor drag. Layer -1
// puts it in the first pass of the layer loop in TvDBDBaseRelation::Paint, and without a change
// hook its own changes are not reported.
template <class T>
T* MakePart(TvDBDBaseRelation* relation, TvDBDCustomModelPage* page)
{
    T* part = TvDBDFloatObject::Create<T>(page, relation);
    part->SetSelectable(false);
    part->SetDraggable(false);
    part->SetLayer(-1);
    part->ChangeHook = nullptr;
    return part;
}

void SetShown(TvDBDFloatObject* object, bool shown)
{
    object->SetVisible(shown);
}

} // namespace

// Drawers.

void TvDBDRelationStyleController::ApplyLineStyle()
{
    // The relation type is the index: 0 is solid, 1 dashed, 2 dash-dotted, 3 dotted. A type of 4
    // or more leaves the pen as it was, which also keeps the index inside the array.
    static constexpr TPenStyle styles[] = {psSolid, psDash, psDashDot, psDot};
    if (m_relation->RelationType() < 4)
        m_relation->Line()->SetPenStyle(styles[m_relation->RelationType()]);
}

// Builds the symbols once; Apply then moves, fills, shows or hides them. The pen colour is copied
// here, and later changes reach the parts through TvDBDBaseRelation::SetPenColor.
TvDBDRelationStyleIDEF1X::TvDBDRelationStyleIDEF1X(TvDBDBaseRelation* relation) : TvDBDRelationStyleController(relation)
{
    TvDBDCustomModelPage* page = relation->Page();
    Dot = MakePart<TvDBDEllipseObject>(relation, page);
    Dot->SetRadiusX(5);
    Dot->SetRadiusY(5);
    Dot->SetPenColor(relation->PenColor());
    Diamond = MakePart<TvDBDPolygonObject>(relation, page);
    Diamond->SetPenColor(relation->PenColor());
    Diamond->SetBrushColor(clWhite);
    CardinalityLabel = MakePart<TvDBDRectObject>(relation, page);
    const TvDBDObjectAttr& style = page->Options().Style(vdbdRelation);
    CardinalityLabel->SetFontName(style.Font().Name);
    // Integer arithmetic rounds the smaller size down: a style size of 10 gives 30 / 4 = 7.
    CardinalityLabel->SetFontSize(style.Font().Size * 3 / 4);
    CardinalityLabel->SetFontColor(clBlack);
    CardinalityLabel->SetFontStyle(0);
    CardinalityLabel->SetPenWidth(0);
    CardinalityLabel->SetBrushStyle(bsClear);
    CardinalityLabel->SetAutoSize(true);
}

// The style frees its own parts, so resetting the relation's style also takes the old symbols off
// the diagram.
TvDBDRelationStyleIDEF1X::~TvDBDRelationStyleIDEF1X()
{
    TvDBDFloatObject::Free(Dot);
    TvDBDFloatObject::Free(Diamond);
    TvDBDFloatObject::Free(CardinalityLabel);
}

void TvDBDRelationStyleIDEF1X::Apply()
{
    TvDBDBaseRelation* r = m_relation;
    // The direction of an end comes from its neighbouring point, so a line with fewer than two
    // points has nowhere to put symbols.
    if (r->PointCount() < 2)
        return;
    QString label;
    // Types other than 1, 2 and 3 leave the label empty, and an empty label is hidden below.
    switch (r->ChildCardinalityType()) {
    case 1:
        label = "Z";
        break;
    case 2:
        label = "P";
        break;
    case 3:
        label = QString::number(r->ChildCardinality());
        break;
    default:
        break;
    }
    CardinalityLabel->SetText(label);
    SetShown(CardinalityLabel, !label.isEmpty());
    // The centre of the dot lies 5 units from the child end towards the next point, so the dot of
    // radius 5 touches the box. From (100,50) to (160,50) the centre is (105,50). A segment that
    // is not exactly vertical is handled as a horizontal one.
    const QPoint p0 = r->GetPointAbs(0), p1 = r->GetPointAbs(1);
    QPoint c;
    const bool vertical = p1.x() == p0.x();
    if (vertical)
        c = p0.y() > p1.y() ? QPoint(p0.x(), p0.y() - 5) : QPoint(p0.x(), p0.y() + 5);
    else
        c = p1.x() < p0.x() ? QPoint(p0.x() - 5, p0.y()) : QPoint(p0.x() + 5, p0.y());
    // The text was set above and the label sizes itself, so the width and height are read after
    // SetText. On a line running left the width is subtracted, so the label ends before the dot
    // instead of covering it.
    const int w = CardinalityLabel->Width(), h = CardinalityLabel->Height();
    QPoint labelAt;
    if (vertical)
        labelAt = p0.y() > p1.y() ? QPoint(c.x() + 5, c.y() - h - 5) : QPoint(c.x() + 5, c.y() + 5);
    else
        labelAt = p1.x() < p0.x() ? QPoint(c.x() - w - 9, c.y() - h - 5) : QPoint(c.x() + 5, c.y() - h - 5);
    CardinalityLabel->SetBasePoint(labelAt);
    Dot->SetCenterAbs(c);
    // A hollow dot marks an optional child end, a black one a mandatory end.
    Dot->SetBrushColor(r->PartChild() ? clWhite : clBlack);
    SetShown(Dot, true);
    // The same step at the parent end, measured from the last point back towards the one before
    // it. For a last point (200,80) and a previous point (160,80), q is (195,80) and the diamond's
    // corners are (195,75), (190,80), (195,85) and (200,80), so it touches the box.
    const QPoint pl = r->GetPointAbs(r->PointCount() - 1), pm = r->GetPointAbs(r->PointCount() - 2);
    QPoint q;
    if (pl.x() == pm.x())
        q = pl.y() > pm.y() ? QPoint(pl.x(), pl.y() - 5) : QPoint(pl.x(), pl.y() + 5);
    else
        q = pm.x() < pl.x() ? QPoint(pl.x() - 5, pl.y()) : QPoint(pl.x() + 5, pl.y());
    if (r->PartParent()) {
        // Points of a polygon are given in the part's own coordinates, hence the conversion of
        // each corner.
        Diamond->SetPoints(
            QPolygon({Diamond->AbsToLocal(QPoint(q.x(), q.y() - 5)), Diamond->AbsToLocal(QPoint(q.x() - 5, q.y())),
                      Diamond->AbsToLocal(QPoint(q.x(), q.y() + 5)), Diamond->AbsToLocal(QPoint(q.x() + 5, q.y()))}));
        SetShown(Diamond, true);
    } else {
        SetShown(Diamond, false);
    }
    ApplyLineStyle();
}

// Circle and bar exist for both ends from the start, and Apply shows one of the two at each end.
// There is a single crow's foot, for the child end.
TvDBDRelationStyleIE::TvDBDRelationStyleIE(TvDBDBaseRelation* relation) : TvDBDRelationStyleController(relation)
{
    TvDBDCustomModelPage* page = relation->Page();
    CrowFoot = MakePart<TvDBDPolyLineFloatObject>(relation, page);
    ParentCircle = MakePart<TvDBDEllipseObject>(relation, page);
    ChildCircle = MakePart<TvDBDEllipseObject>(relation, page);
    for (TvDBDEllipseObject* circle : {ParentCircle, ChildCircle}) {
        circle->SetRadiusX(5);
        circle->SetRadiusY(5);
        circle->SetBrushColor(clWhite);
    }
    ParentBar = MakePart<TvDBDPolyLineFloatObject>(relation, page);
    ChildBar = MakePart<TvDBDPolyLineFloatObject>(relation, page);
}

TvDBDRelationStyleIE::~TvDBDRelationStyleIE()
{
    // The list needs its explicit element type, because the parts have different pointer types and
    // the common base cannot be deduced.
    for (TvDBDFloatObject* part :
         std::initializer_list<TvDBDFloatObject*>{CrowFoot, ParentCircle, ChildCircle, ParentBar, ChildBar})
        TvDBDFloatObject::Free(part);
}

void TvDBDRelationStyleIE::Apply()
{
    TvDBDBaseRelation* r = m_relation;
    if (r->PointCount() < 2)
        return;
    // The points of one line end: A, B and C form the crow's foot with its tip at B, L and R are
    // the ends of the bar across the line at B, and M is the centre of the circle.
    struct TEnd {
        QPoint A, B, C, M, L, R;
    };
    // The sign s points from the box along the line. For p0 (100,50) and p1 (160,50), s is 1, so A
    // is (100,45), C (100,55), B (110,50), L (110,45), R (110,55) and M (115,50). The circle of
    // radius 5 around M then begins exactly at the tip B.
    auto end = [](QPoint p0, QPoint p1) {
        TEnd e;
        if (p0.x() == p1.x()) {
            const int s = p0.y() > p1.y() ? -1 : 1;
            e.A = {p0.x() - 5, p0.y()};
            e.C = {p0.x() + 5, p0.y()};
            e.B = {p0.x(), p0.y() + s * 10};
            e.M = {e.B.x(), e.B.y() + s * 5};
            e.L = {e.B.x() - 5, e.B.y()};
            e.R = {e.B.x() + 5, e.B.y()};
        } else {
            const int s = p1.x() < p0.x() ? -1 : 1;
            e.A = {p0.x(), p0.y() - 5};
            e.C = {p0.x(), p0.y() + 5};
            e.B = {p0.x() + s * 10, p0.y()};
            e.M = {e.B.x() + s * 5, e.B.y()};
            e.L = {e.B.x(), e.B.y() - 5};
            e.R = {e.B.x(), e.B.y() + 5};
        }
        return e;
    };
    auto local = [](TvDBDFloatObject* o, QPoint p) { return o->AbsToLocal(p); };
    const TEnd child = end(r->GetPointAbs(0), r->GetPointAbs(1));
    CrowFoot->SetPoints(QPolygon({local(CrowFoot, child.A), local(CrowFoot, child.B), local(CrowFoot, child.C)}));
    // A one-to-one relation has no many side, so the foot is hidden although its points are kept
    // up to date.
    SetShown(CrowFoot, !r->OneToOne());
    // A circle stands for an optional end and a bar for a mandatory one; showing one must hide the
    // other, because the flag may have changed since the last call.
    if (r->PartChild()) {
        ChildCircle->SetCenterAbs(child.M);
        SetShown(ChildCircle, true);
        SetShown(ChildBar, false);
    } else {
        ChildBar->SetPoints(QPolygon({local(ChildBar, child.L), local(ChildBar, child.R)}));
        SetShown(ChildBar, true);
        SetShown(ChildCircle, false);
    }
    // The arguments are reversed against the child end: the last point is the box side, the one
    // before it gives the direction.
    const TEnd parent = end(r->GetPointAbs(r->PointCount() - 1), r->GetPointAbs(r->PointCount() - 2));
    if (r->PartParent()) {
        ParentCircle->SetCenterAbs(parent.M);
        SetShown(ParentCircle, true);
        SetShown(ParentBar, false);
    } else {
        ParentBar->SetPoints(QPolygon({local(ParentBar, parent.L), local(ParentBar, parent.R)}));
        SetShown(ParentBar, true);
        SetShown(ParentCircle, false);
    }
    ApplyLineStyle();
}

// The base relation.

void TvDBDBaseRelation::Construct()
{
    TvDBDConnector::Construct();
    m_nameLabel = Create<TvDBDRectObject>(m_page, this);
    const TvDBDObjectAttr& style = m_page->Options().Style(vdbdRelation);
    // Changes made to the label by the relation itself are not passed on as changes of an object.
    m_nameLabel->ChangeHook = nullptr;
    m_nameLabel->SetFontName(style.Font().Name);
    m_nameLabel->SetFontSize(style.Font().Size);
    m_nameLabel->SetFontColor(TColor(0x808080));
    m_nameLabel->SetFontStyle(fsItalic);
    m_nameLabel->SetPenWidth(0);
    m_nameLabel->SetAutoSize(true);
    m_nameLabel->SetSelectable(false);
    m_nameLabel->SetDraggable(false);
    MoveChildToEnd(m_nameLabel);
}

void TvDBDBaseRelation::Destroy()
{
    // The style goes while the relation is still whole, since its destructor frees parts that are
    // children of the relation.
    m_style.reset();
    m_nameLabel = nullptr;
    // The child box is read before the connector is torn down, as it comes from the begin object.
    // It stays null for a virtual relation, which has no say in whether the child is dependent.
    TvDBDBaseTable* child = IsVirtual() ? nullptr : ChildBox();
    TvDBDConnector::Destroy();
    // The child is dependent only while an identifying relation is left.
    if (child) {
        const auto& relations = child->ChildRelations();
        child->SetDependent(
            std::any_of(relations.begin(), relations.end(), [](TvDBDRelation* r) { return r->RelationType() == 0; }));
    }
}

TvDBDBaseTable* TvDBDBaseRelation::ChildBox() const
{
    // Null when the end is not attached or is attached to something other than a table box;
    // callers test for it.
    return dynamic_cast<TvDBDBaseTable*>(BeginObject());
}

TvDBDBaseTable* TvDBDBaseRelation::ParentBox() const
{
    return dynamic_cast<TvDBDBaseTable*>(EndObject());
}

void TvDBDBaseRelation::AddFieldPair(const QString& child, const QString& parent)
{
    // A pair already present is ignored, with case taken into account. One child field may still
    // appear with different parent fields: after (DEPT_ID, ID), adding (DEPT_ID, CODE) makes a
    // second pair.
    for (qsizetype i = 0; i < m_childFields.size() && i < m_parentFields.size(); ++i)
        if (m_childFields[i] == child && m_parentFields[i] == parent)
            return;
    m_childFields << child;
    m_parentFields << parent;
    m_fromRows.Valid = false;
}

void TvDBDBaseRelation::SetFieldPairs(const QStringList& children, const QStringList& parents)
{
    m_childFields.clear();
    m_parentFields.clear();
    m_fromRows.Valid = false;
    // The child list sets the length. Missing parents become empty names and surplus parents are
    // dropped: children A, B with parent X give (A, X) and (B, empty).
    for (qsizetype i = 0; i < children.size(); ++i)
        AddFieldPair(children[i], parents.value(i));
}

void TvDBDBaseRelation::SetName(const QString& value)
{
    if (value == m_name)
        return;
    // A new name replaces the display name too, so a display name that differs has to be set after
    // this call.
    m_name = value;
    SetDisplayName(value);
}

void TvDBDBaseRelation::SetDisplayName(const QString& text)
{
    m_displayName = text;
    m_nameLabel->SetText(text);
    if (m_nameLabel->IsVisible())
        PlaceLabel();
}

void TvDBDBaseRelation::ApplyNotation()
{
    const TvdModelNotation notation = TvDBDModel::OptionsOf(m_page).Notation();
    // Keeping the style of an unchanged notation avoids freeing and rebuilding its parts on every
    // call.
    if (m_style && m_style->Notation() == notation)
        return;
    // The old parts are freed before new ones are made. For a notation other than these two no
    // style is left, and callers test m_style for that.
    m_style.reset();
    if (notation == mnIDEF1x)
        m_style = std::make_unique<TvDBDRelationStyleIDEF1X>(this);
    else if (notation == mnIE)
        m_style = std::make_unique<TvDBDRelationStyleIE>(this);
}

void TvDBDBaseRelation::PlaceLabel()
{
    if (!m_nameLabel || PointCount() < 2)
        return;
    // Looks for the segment with the widest horizontal run; of equal ones the first wins. Starting
    // at -1 lets a vertical segment with extent 0 be chosen. For (0,0), (0,40), (100,40) the
    // extents are 0 and 100, so the second segment is taken.
    int best = 0, bestExtent = -1;
    for (int i = 0; i + 1 < PointCount(); ++i) {
        const int extent = std::abs(GetPoint(i + 1).x() - GetPoint(i).x());
        if (extent > bestExtent) {
            best = i;
            bestExtent = extent;
        }
    }
    const QPoint a = GetPointAbs(best), b = GetPointAbs(best + 1);
    int y = std::min(a.y(), b.y());
    // A vertical segment has its label at half its height rather than at its upper end.
    if (a.x() == b.x())
        y += std::abs(b.y() - a.y()) / 2;
    const int width = m_nameLabel->Width(), height = m_nameLabel->Height();
    // Centred under the segment with a gap of 4: a segment from (0,40) to (100,40) and a label 40
    // wide give (30,44).
    const QPoint usual(std::min(a.x(), b.x()) + bestExtent / 2 - width / 2, y + 4);

    // A segment too short for the name would put it over a box that the line joins: then it goes above the segment,
    // or into the room between the two ends, wherever it covers neither box nor line.
    int top = GetPointAbs(0).y();
    for (int i = 1; i < PointCount(); ++i)
        top = std::min(top, GetPointAbs(i).y());
    // Starts as the middle between the two line ends. If the boxes stand side by side, the middle
    // of the gap between them replaces it; boxes that overlap horizontally keep the first value.
    int between = (GetPointAbs(0).x() + GetPointAbs(PointCount() - 1).x()) / 2;
    const TvDBDBaseTable *childBox = ChildBox(), *parentBox = ParentBox();
    const std::optional<TRectL> childRect = childBox ? std::optional(childBox->GetObjRect()) : std::nullopt;
    const std::optional<TRectL> parentRect = parentBox ? std::optional(parentBox->GetObjRect()) : std::nullopt;
    if (childRect && parentRect) {
        const TRectL child = *childRect, parent = *parentRect;
        if (child.Right <= parent.Left)
            between = (child.Right + parent.Left) / 2;
        else if (parent.Right <= child.Left)
            between = (parent.Right + child.Left) / 2;
    }
    // Turns the centre into the left edge of the label.
    between -= width / 2;
    // Tests a label position against the two joined boxes and every segment of this line. Growing
    // the segment's rectangle by 1 gives a straight line some thickness to intersect with; a
    // slanted segment blocks its whole bounding rectangle. Other boxes on the page are not looked
    // at.
    const auto isFree = [&](QPoint at) {
        const TRectL label(at.x(), at.y(), at.x() + width, at.y() + height);
        for (const std::optional<TRectL>& box : {childRect, parentRect})
            if (box && box->Intersects(label))
                return false;
        for (int i = 0; i + 1 < PointCount(); ++i) {
            const QPoint from = GetPointAbs(i), to = GetPointAbs(i + 1);
            const TRectL line(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::max(from.x(), to.x()),
                              std::max(from.y(), to.y()));
            if (line.Inflate(1, 1).Intersects(label))
                return false;
        }
        return true;
    };
    // Tried in order: below the segment, above it, above the highest point of the line in the
    // middle of the gap, and in that middle at the usual height. If none is free, the usual place
    // is taken.
    const QPoint places[] = {usual, {usual.x(), y - height - 4}, {between, top - height - 4}, {between, y + 4}};
    const auto place = std::ranges::find_if(places, isFree);
    m_nameLabel->SetBasePoint(place != std::end(places) ? *place : usual);
}

// Moves symbols and label along with the line. DoUpdate sets m_updating around the connector's own
// update, so a call from within it ends at the first test.
void TvDBDBaseRelation::PathChanged()
{
    // Inside the relation's own update, or its bracket with a change to apply, the update places the symbols and
    // the label when it ends, from the state it leaves; placing them now as well would only be undone.
    if (m_updating || (m_updateCount > 0 && m_changes != 0))
        return;
    if (m_style)
        m_style->Apply();
    PlaceLabel();
}

// Sets the one-to-one flag, both optional flags, the relation type, the cardinality and the
// child's dependent state from the key rows of the boxes. With ORDER_LINES keyed by ORDER_ID and
// LINE_NO and the child field ORDER_ID, the field is part of the key, so the type is 0; but two
// keys against one field make it not one-to-one.
void TvDBDBaseRelation::DeriveFromRows()
{
    // The rows are read through their boxes' summaries of them, which hold their key flags and names together. A
    // row of a table, view or routine carries the attribute flag; only such rows count.
    constexpr quint8 key = TvDBDCustomItem::kfAttribute | TvDBDCustomItem::kfPrimaryKey;
    constexpr quint8 mandatory = TvDBDCustomItem::kfAttribute | TvDBDCustomItem::kfNotNull;
    // Whether the box's key rows are the fields, in any order and case.
    auto sameKeys = [](TvDBDBaseTable* box, const QStringList& fields) {
        // The callback answers false for each row so that the walk goes on to the end and the
        // search serves as a count. Differing counts settle the matter: keys ID and LANG do not
        // equal the single field ID.
        qsizetype keys = 0;
        box->AnyRowKeys([&](quint8 flags, QStringView) {
            keys += (flags & key) == key;
            return false;
        });
        if (keys != fields.size())
            return false;
        return std::all_of(fields.begin(), fields.end(), [&](const QString& field) {
            return box->AnyRowKeys([&](quint8 flags, QStringView name) {
                return (flags & key) == key && name.size() == field.size()
                       && name.compare(field, Qt::CaseInsensitive) == 0;
            });
        });
    };
    auto flagsOf = [](TvDBDBaseTable* box, const QString& name) { return box->FindRowKeyFlags(name, 0); };
    TvDBDBaseTable* const parent = ParentBox();
    TvDBDBaseTable* const child = ChildBox();
    // What the rows give is read again only when the boxes, their rows or the fields changed since it was read.
    const quint64 parentKeys = parent ? parent->RowKeysGeneration() : 0;
    const quint64 childKeys = child ? child->RowKeysGeneration() : 0;
    TFromRows& rows = m_fromRows;
    if (!rows.Valid || rows.Parent != parent || rows.Child != child || rows.ParentKeys != parentKeys
        || rows.ChildKeys != childKeys) {
        // The flags not listed start out false. Those of a missing box stay so and are not read
        // below. For an empty field list all_of answers true, so no fields count as mandatory and
        // as part of the key.
        rows = {true, parent, child, parentKeys, childKeys};
        if (parent) {
            rows.ParentKeysAreFields = sameKeys(parent, m_parentFields);
            rows.ParentMandatory = std::all_of(m_parentFields.begin(), m_parentFields.end(), [&](const QString& name) {
                return (flagsOf(parent, name) & mandatory) == mandatory;
            });
        }
        if (child) {
            rows.ChildKeysAreFields = sameKeys(child, m_childFields);
            rows.ChildNotNull = std::all_of(m_childFields.begin(), m_childFields.end(), [&](const QString& name) {
                return (flagsOf(child, name) & mandatory) == mandatory;
            });
            rows.ChildKey = std::all_of(m_childFields.begin(), m_childFields.end(),
                                        [&](const QString& name) { return (flagsOf(child, name) & key) == key; });
        }
    }
    // Each box present can turn this to false; one-to-one needs the fields to be the whole key at
    // both ends.
    m_oneToOne = true;
    if (parent) {
        m_oneToOne = rows.ParentKeysAreFields;
        // One parent field that may be null, or is not found as a mandatory row, is enough to make
        // the end optional.
        m_partParent = !rows.ParentMandatory;
    }
    if (child) {
        if (m_oneToOne)
            m_oneToOne = rows.ChildKeysAreFields;
        const bool allKey = rows.ChildKey;
        m_partChild = !rows.ChildNotNull;
        if (IsVirtual()) {
            // A virtual relation stands for no key: it leaves the box as it is.
        } else if (allKey) {
            // All child fields lie in the child's primary key: the relation identifies the child,
            // is drawn solid and makes the box dependent.
            m_relationType = 0;
            child->SetDependent(true);
        } else {
            // A field outside the key makes the relation non-identifying and dashed. The child may
            // still depend on another parent, so its other relations are asked before the state is
            // cleared.
            m_relationType = 1;
            const auto& relations = child->ChildRelations();
            child->SetDependent(std::any_of(relations.begin(), relations.end(), [this](TvDBDRelation* r) {
                return r != static_cast<const TvDBDBaseRelation*>(this) && r->RelationType() == 0;
            }));
        }
        m_cardinalityType = 0;
        m_cardinality = -1;
        // If the metadata finds a key for the child fields, type 1 is set, which the IDEF1X style
        // shows as Z.
        if (child->Metadata() && child->Metadata()->FindKeyByFields(m_childFields))
            m_cardinalityType = 1;
    }
}

void TvDBDBaseRelation::DoUpdate(quint8 changes, bool& parentChanged)
{
    m_nameLabel->SetVisible(TvDBDModel::OptionsOf(m_page).DrawFKNames());
    // The flags must be fresh before any style is applied, because the symbols and the pen style
    // are chosen from them.
    DeriveFromRows();
    if ((changes & chOptions) || !m_style)
        ApplyNotation();
    // While this is set, PathChanged does nothing; symbols and label are placed once below, when
    // the points are final.
    m_updating = true;
    TvDBDConnector::DoUpdate(changes, parentChanged);
    m_updating = false;
    if (m_style)
        m_style->Apply();
    Model()->DoChange();
    PlaceLabel();
}

// The lines are separated by carriage returns, and the line of a missing box is left out. With the
// default texts, a hint may hold FK_EMP_DEPT, then Parent: DEPT(ID), then Child: EMP(DEPT_ID).
QString TvDBDBaseRelation::GetHint()
{
    QString hint = m_displayName;
    if (TvDBDBaseTable* parent = ParentBox())
        hint += "\r" + GetLocalizedText("sParent", "Parent") + ": " + parent->Name() + "(" + ToCommaText(m_parentFields)
                + ")";
    if (TvDBDBaseTable* child = ChildBox())
        hint +=
            "\r" + GetLocalizedText("sChild", "Child") + ": " + child->Name() + "(" + ToCommaText(m_childFields) + ")";
    return hint;
}

void TvDBDBaseRelation::Paint(QPainter& painter, const QRegion& region, bool onScreen,
                              const TvDBDScalingSystem& scaling)
{
    if (m_nameLabel->IsVisible())
        m_nameLabel->Paint(painter, region, onScreen, scaling);
    // The line first, so that the end symbols lie on it.
    if (Line()->IsVisible())
        Line()->Paint(painter, region, onScreen, scaling);
    // Label and line were painted above and are also children, so without the skip list they would
    // be painted twice, the line then over or under the symbols by layer.
    std::vector<TvDBDFloatObject*> skip{m_nameLabel, Line()};
    for (int layer = -1; layer <= 1; ++layer)
        TvDBDCustomModelPage::PaintObjects(m_children, painter, region, layer, onScreen, scaling, &skip);
}

// Each setter hands the value to the connector, the name label and the line inside one update
// bracket, so that the relation is updated after all three agree. The end symbols are not touched
// by these setters.
#define FORWARD_SETTER(Name, Type)                                                                                     \
    void TvDBDBaseRelation::Name(Type value)                                                                           \
    {                                                                                                                  \
        BeginUpdate();                                                                                                 \
        TvDBDConnector::Name(value);                                                                                   \
        m_nameLabel->Name(value);                                                                                      \
        Line()->Name(value);                                                                                           \
        EndUpdate();                                                                                                   \
    }
FORWARD_SETTER(SetBrushColor, TColor)
FORWARD_SETTER(SetFontColor, TColor)
FORWARD_SETTER(SetFontName, const QString&)
FORWARD_SETTER(SetFontSize, int)
FORWARD_SETTER(SetFontStyle, quint8)
#undef FORWARD_SETTER

void TvDBDBaseRelation::SetPenColor(TColor value)
{
    BeginUpdate();
    TvDBDConnector::SetPenColor(value);
    m_nameLabel->SetPenColor(value);
    Line()->SetPenColor(value);
    // The remaining children are the end symbols, which must keep the colour of the line.
    for (TvDBDFloatObject* child : m_children)
        if (child != m_nameLabel && child != Line())
            child->SetPenColor(value);
    EndUpdate();
}

// The foreign-key relation.

void TvDBDRelation::Construct()
{
    // The base must come first, since it creates the label. The values below mean an identifying
    // relation with mandatory ends, until an update derives them from the rows.
    TvDBDBaseRelation::Construct();
    m_relationType = 0;
    m_partParent = m_partChild = false;
    m_cardinalityType = 0;
    m_cardinality = -1;
    m_popupMenu = Model()->RelationPopupMenu;
    ApplyNotation();
}

// Looks the key up, finds the parent box on the page and ties the line to both boxes. A null
// answer means that this object is gone, so a caller must go on with the returned pointer and not
// its own.
TvDBDRelation* TvDBDRelation::RefreshFromDatabase(TvDBDBaseTable* filter)
{
    TvDBDBaseTable* child = ChildBox();
    if (!child)
        return this;
    TvDBDModel* model = Model();
    child->SetDependent(false);
    bool asView = dynamic_cast<TvDBDView*>(child) != nullptr;
    const bool oracle = model->Server == dmsOracle;
    // With neither metadata nor a callback there is no source to ask. That is not the same as a
    // key that was not found, so the relation is kept.
    if (!child->Metadata() && !(oracle ? bool(model->GetRelationParamsEx) : bool(model->GetRelationParams)))
        return this;
    bool found = false;
    QString referenced, displayName;
    QStringList fields, refFields;
    if (child->Metadata()) {
        // The child's metadata comes first; the callbacks are asked only when it is absent or does
        // not hold the key.
        if (const TvDBDEntityKey* key = child->Metadata()->FindForeignKey(m_name)) {
            found = true;
            referenced = key->RefObject;
            fields = key->Fields;
            refFields = key->RefFields;
            displayName = TvDBDEntityMetadata::KeyDisplayName(*key);
        }
    }
    if (!found) {
        if (oracle && model->GetRelationParamsEx) {
            // The type goes in as the kind of the child and comes back through the callback;
            // asView then decides whether the parent is looked up as a view or as a table.
            TvDBDDBObjectType type = asView ? otView : otTable;
            model->GetRelationParamsEx(m_name, child->Name(), found, referenced, fields, refFields, displayName, type);
            asView = type != otTable;
        } else if (model->GetRelationParams) {
            model->GetRelationParams(m_name, child->Name(), found, referenced, fields, refFields, displayName);
        }
    }
    if (!found) {
        // Nothing of this object may be used after Free, hence the immediate return.
        Free(this);
        return nullptr;
    }
    SetDisplayName(displayName);
    TvDBDBaseTable* parent = asView ? static_cast<TvDBDBaseTable*>(model->FindView(m_page, referenced))
                                    : static_cast<TvDBDBaseTable*>(model->FindTable(m_page, referenced));
    if (!parent) {
        // The missing parent is noted while m_page is still readable, before the relation frees
        // itself.
        model->NoteMissingParent(m_page, referenced, child);
        Free(this);
        return nullptr;
    }
    // With a filter, only relations that touch that box are tied again; others keep their ends and
    // fields but already have the new display name.
    if (!filter || filter == parent || filter == child) {
        // Ends, fields and visibility change inside one bracket, so the update at its end sees
        // them together instead of a line with new boxes and old fields.
        BeginUpdate();
        SetBeginObject(child);
        SetEndObject(parent);
        SetFieldPairs(fields, refFields);
        // The flags of every foreign key of the child, not only this one's.
        QStringList columns;
        // This runs after SetFieldPairs, so the columns this relation contributes are the ones
        // just read.
        for (TvDBDRelation* relation : child->ChildRelations())
            columns += relation->ChildFieldNames();
        if (!child->Metadata())
            child->SetForeignKeyFlags(columns);
        ChangedGeometry();
        // The hook is moved aside for SetVisible and put back afterwards, so that showing the line
        // here is not reported through it.
        auto hook = std::move(ChangeHook);
        SetVisible(true);
        ChangeHook = std::move(hook);
        EndUpdate();
    }
    return this;
}

// The virtual relation.

void TvDBDVirtualRelation::Construct()
{
    TvDBDBaseRelation::Construct();
    // Type 3 selects the dotted pen in ApplyLineStyle.
    m_relationType = 3;
    m_partParent = m_partChild = false;
    m_popupMenu = Model()->VirtualRelationPopupMenu;
    ApplyNotation();
    ApplyStyle(GetStyle());
}

void TvDBDVirtualRelation::Drop()
{
    // The undo entry is made while the relation is still visible. The object is hidden and not
    // freed, and the hook is set aside as in RefreshFromDatabase.
    Model()->AddUndo(this, false);
    auto hook = std::move(ChangeHook);
    SetVisible(false);
    ChangeHook = std::move(hook);
}

void TvDBDVirtualRelation::DoUpdate(quint8 changes, bool& parentChanged)
{
    TvDBDBaseRelation::DoUpdate(changes, parentChanged);
    // Restores the type in case it was changed through SetRelationType, then applies the style
    // again, because the base has already drawn with the earlier value.
    m_relationType = 3;
    if (m_style)
        m_style->Apply();
}

QString TvDBDVirtualRelation::GetHint()
{
    // Puts a heading line before the base hint, so the two kinds of relation can be told apart.
    return GetLocalizedText("sVirualRelation", "Virtual relation:") + "\r" + TvDBDBaseRelation::GetHint();
}

} // namespace quillon
