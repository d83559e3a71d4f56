/*
 * Draws the tables of a parsed SELECT statement as boxes joined by links and turns edits of that
 * drawing into edits of the parser's model. A box works out its own geometry, scrolling and hit
 * tests from a few measures, while the diagram owns the boxes and links and pairs them with model
 * tables and joins by alias and field name. Links hold plain pointers to boxes, so a link has to
 * go before either of its boxes does. Build goes the other way: it remembers the old places, drops
 * the drawing and makes it anew from the model. Edits of tables, fields and joins end in Changed,
 * which stays silent while a batch is open.
 */
#include "querybuilder/control/diagram.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

// One caption shared by several field type ordinals; the lists below do not overlap, so the order
// of the entries does not matter.
struct TTypeName {
    std::initializer_list<int> Ordinals;
    const char* Text;
};

const TTypeName kTypeNames[] = {
    {{0, 1, 16, 18, 23, 24, 39}, "String"},
    {{2, 3, 4, 14, 25}, "Integer"},
    {{5}, "Boolean"},
    {{6, 7}, "Float"},
    {{8}, "BCD"},
    {{9}, "Date"},
    {{10}, "Time"},
    {{11}, "DateTime"},
    {{12}, "Bytes"},
    {{13}, "VarBytes"},
    {{15}, "Blob"},
    {{17}, "Graphic"},
    {{19}, "ParadoxOle"},
    {{20}, "DBaseOle"},
    {{21}, "Typed binary"},
    {{22}, "Cursor"},
    {{26}, "ADT"},
    {{27}, "Array"},
    {{28}, "Reference"},
    {{29}, "Data set"},
    {{30}, "Ora blob"},
    {{31}, "Ora clob"},
    {{32}, "Variant"},
    {{33}, "Interface"},
    {{34}, "IDispatch"},
    {{35}, "Guid"},
    {{37}, "Decimal"},
};

// Smallint, Integer, Word, Float, Currency, AutoInc, Blob, Largeint, FMTBcd; and String, Memo, FmtMemo, FixedChar,
// WideString, WideMemo.
const std::initializer_list<int> kNumericTypes = {2, 3, 4, 6, 7, 14, 15, 25, 37};
const std::initializer_list<int> kTextTypes = {1, 16, 18, 23, 24, 39};
// What a field dragged onto another may link to: Smallint, Integer, Word, Float, Currency, AutoInc and Largeint.
const std::initializer_list<int> kDragNumericTypes = {2, 3, 4, 6, 7, 14, 25};

bool In(std::initializer_list<int> list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Searches the table entry by entry. An ordinal that no entry lists, such as 36 or 38, gives an
// empty string, which callers then show between empty brackets.
QString GetDataTypeName(TFieldType type)
{
    for (const TTypeName& entry : kTypeNames) {
        if (In(entry.Ordinals, int(type)))
            return QString::fromLatin1(entry.Text);
    }
    return QString();
}

// Equal types fit whatever they are; different ones fit only inside one family. Integer (3) and
// Float (6) fit, while Date (9) and DateTime (11) do not, as neither is in a list. Build applies
// this test to joins read from the statement.
bool LinkFieldTypesFit(TFieldType a, TFieldType b)
{
    return a == b || (In(kNumericTypes, int(a)) && In(kNumericTypes, int(b)))
           || (In(kTextTypes, int(a)) && In(kTextTypes, int(b)));
}

// Narrower than LinkFieldTypesFit: ordinals 15 and 37 are left out of the numeric family here. A
// field of type 37 therefore cannot be dragged onto an Integer while the check is on, although a
// join of the two that comes with the text is drawn.
bool DragFieldTypesFit(TFieldType a, TFieldType b)
{
    return a == b || (In(kDragNumericTypes, int(a)) && In(kDragNumericTypes, int(b)))
           || (In(kTextTypes, int(a)) && In(kTextTypes, int(b)));
}

// The leading blank belongs to the shown text, for example " EMPNO (Integer)"; code that needs the
// bare field name has to read Name instead.
QString TQBListItem::Text(bool showFieldTypes) const
{
    QString text = u' ' + Name;
    if (showFieldTypes)
        text += QStringLiteral(" (") + GetDataTypeName(DataType) + u')';
    return text;
}

// --- TQBTable

TQBTable::TQBTable(const QString& tableName, const std::vector<TQBFieldInfo>& fields, int fontHeight)
    : TableName(tableName)
{
    // A font height may be negative, so its size is taken without the sign: -20 asks for a caption
    // of 24 and rows of 20, each raised to its minimum if that is larger. Zero keeps the measures
    // the box was declared with.
    if (fontHeight != 0) {
        CaptionHeight = std::max(std::abs(fontHeight) + 4, MinCaptionHeight);
        ItemHeight = std::max(std::abs(fontHeight), MinItemHeight);
    }
    // The columns of the result first, then the parameters in their order.
    for (const bool parameters : {false, true}) {
        // The list is walked twice, first for result columns and then for parameters, so each
        // group keeps the order the host gave it.
        for (const TQBFieldInfo& field : fields) {
            if (field.IsParameter() != parameters)
                continue;
            auto item = std::make_unique<TQBListItem>();
            // A plain pointer back to the box, which is why a box must stay at one address while
            // its items live; the diagram holds boxes through unique_ptr for that.
            item->Table = this;
            item->Name = field.Name;
            item->DataType = field.DataType;
            // 1 marks a parameter and 2 a result column. Checking, linking and the select-all
            // state test for 2, the parameter edits for 1.
            item->Kind = parameters ? 1 : 2;
            item->Value = field.Value;
            // Only a parameter that came with a value starts checked. Result columns start
            // unchecked and are ticked later from the model or by the user.
            item->Checked = parameters && field.Value.isValid();
            // One parameter is enough to make the whole box a procedure, and no later field takes
            // that back.
            IsProcedure = IsProcedure || parameters;
            Items.push_back(std::move(item));
        }
    }
    // Has to follow the loops, because the height is worked out from the number of items.
    FitRows();
}

// Sizes the box to its items, six rows at most. A row takes ItemHeight plus one pixel of gap, so
// six rows of 13 need 84 pixels besides caption, border and indents. The scroll position is
// clamped last because its limit depends on VisibleRows.
void TQBTable::FitRows()
{
    // A box without fields is its caption and frame.
    VisibleRows = std::min(ItemCount(), 6);
    Height = CaptionHeight + VisibleRows * (ItemHeight + 1) + BorderWidth + 2 * Indent;
    SetTopIndex(TopIndex);
}

// Gives a single blank in place of an empty caption, so that whoever measures or paints the text
// never gets an empty string.
QString TQBTable::CaptionText() const
{
    const QString caption = Caption();
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

// An alias is shown in front of the table name, as in "E (EMP)". A blank alias, or one that equals
// the name, adds nothing and is left out.
QString TQBTable::Caption() const
{
    if (Alias.trimmed().isEmpty() || Alias == TableName)
        return TableName;
    return Alias + QStringLiteral(" (") + TableName + u')';
}

// Takes a height in pixels and derives the row count from it, the reverse of FitRows. The height
// never falls below MinHeight.
void TQBTable::SetHeight(int height)
{
    Height = std::max(height, MinHeight());
    // One pixel is taken off before dividing, so a list exactly as high as six rows of 14 counts
    // five: (84 - 1) / 14 = 5. NewTable therefore calls this only when the height differs from the
    // one FitRows set.
    VisibleRows = (Height - CaptionHeight - BorderWidth - 2 * Indent - 1) / (ItemHeight + 1);
    // A box that grew while scrolled down would show blank rows at its end, so the list is pulled
    // back. With 10 items, TopIndex 6 and 8 visible rows, 10 < 14 moves the top to 2.
    if (ItemCount() < VisibleRows + TopIndex)
        SetTopIndex(ItemCount() - VisibleRows);
}

void TQBTable::SetTopIndex(int index)
{
    // The inner max keeps the upper bound at zero or above when the rows outnumber the items;
    // std::clamp requires its lower bound not to exceed the upper one.
    TopIndex = std::clamp(index, 0, std::max(0, ItemCount() - VisibleRows));
}

// Compares names by the parser's own rules once the box belongs to a diagram. A box without one,
// such as the temporary box in AddTable, falls back to an exact match. The first match wins, and
// null means the field is not listed.
TQBListItem* TQBTable::FindItem(const QString& name) const
{
    const TQBTableDefs* names = Diagram ? Diagram->Parser().Tables.get() : nullptr;
    for (const auto& item : Items) {
        if (names ? names->SameName(item->Name, name) : item->Name == name)
            return item.get();
    }
    return nullptr;
}

// Looks for the item by address, not by name. The null that FindItem gives for an unlisted field
// comes out as -1, which LinkLine relies on.
int TQBTable::IndexOfItem(const TQBListItem* item) const
{
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i].get() == item)
            return int(i);
    }
    return -1;
}

// The rectangle of a row at full height, even for the last row that is cut off; ItemRect clips it.
// It is empty for a folded box and for rows scrolled out of view, so callers can test for that
// instead of checking the index.
QRect TQBTable::RowRect(int index) const
{
    // The shown rows and the one below them that the list's bottom cuts.
    if (!Expanded || index < TopIndex || index > TopIndex + VisibleRows || index >= ItemCount())
        return QRect();
    // Rows start one pixel below the caption. ItemAt, RowAtY and ItemAnchorRect repeat this
    // formula, so a change of the row pitch has to be made in all of them.
    const int top = Top + CaptionHeight + 1 + (index - TopIndex) * (ItemHeight + 1);
    // The scroll bar exists only on a selected box, so rows become narrower when the box is
    // selected.
    const int scroll = ScrollBarRect().isEmpty() ? 0 : ScrollBarWidth;
    return QRect(Left + BorderWidth + Indent, top, Width - 2 * (BorderWidth + Indent) - scroll, ItemHeight);
}

QRect TQBTable::ListRect() const
{
    // A QRect made from two corner points includes both of them, hence the -1 on the right and
    // bottom edges.
    return QRect(QPoint(Left + BorderWidth + Indent, Top + CaptionHeight + Indent),
                 QPoint(Left + Width - BorderWidth - Indent - 1, Top + Height - BorderWidth - Indent - 1));
}

QRect TQBTable::ItemRect(int index) const
{
    return RowRect(index) & QRect(Left, Top, Width, Height - BorderWidth - Indent);
}

// The band that a link to this item attaches to, as wide as the box whether or not a scroll bar
// shows. An item scrolled out above, or any item of a folded box, attaches at the caption, and one
// scrolled out below at the bottom border. An index that is out of range gives a null rectangle.
QRect TQBTable::ItemAnchorRect(int index) const
{
    // Bands from a top to a bottom edge that is not part of them.
    const auto band = [this](int top, int bottom) { return QRect(Left, top, Width, bottom - top); };
    if (index < 0 || index >= ItemCount())
        return {};
    if (!Expanded || index < TopIndex)
        return band(Top, Top + CaptionHeight);
    if (index > TopIndex + VisibleRows)
        return band(Top + Height - BorderWidth, Top + Height);
    const int top = Top + CaptionHeight + 1 + (index - TopIndex) * (ItemHeight + 1);
    // The row that shows only in part ends at the list's inner edge.
    const int bottom = index == TopIndex + VisibleRows ? Top + Height - BorderWidth - Indent : top + ItemHeight;
    return band(top, bottom);
}

QPoint TQBTable::ItemAnchor(int index, bool right) const
{
    const QRect band = ItemAnchorRect(index);
    const int x = right ? Left + Width : Left;
    if (band.isNull())
        return QPoint(x, Top + CaptionHeight / 2);
    return QPoint(x, band.top() + band.height() / 2);
}

// Finds the row strictly under a point: the division gives a candidate and ItemRect confirms it.
// With rows of 13, an offset of 13 pixels divides to row 0 but lies in the gap below it, so the
// result is -1. The side margins and the space below the last item give -1 too.
int TQBTable::ItemAt(QPoint point) const
{
    if (!Expanded || !Rect().contains(point) || point.y() < Top + CaptionHeight + 1)
        return -1;
    const int index = TopIndex + (point.y() - Top - CaptionHeight - 1) / (ItemHeight + 1);
    return ItemRect(index).contains(point) ? index : -1;
}

// More forgiving than ItemAt: only the height counts, and the first row whose bottom edge lies
// below y is taken. A gap belongs to the row under it, and a y above the list gives the top row.
// The result is -1 once y is past the last row considered.
int TQBTable::RowAtY(int y, bool withCutRow) const
{
    const int last = std::min(ItemCount(), TopIndex + VisibleRows + (withCutRow ? 1 : 0));
    for (int index = TopIndex; index < last; ++index) {
        if (Top + CaptionHeight + 1 + (index - TopIndex) * (ItemHeight + 1) + ItemHeight > y)
            return index;
    }
    return -1;
}

QRect TQBTable::CaptionTextRect() const
{
    // The left part of the caption, as wide as the caption is high, is kept free for the
    // select-all mark, and the right part for the buttons.
    return QRect(QPoint(Left + CaptionHeight + BorderWidth, Top + BorderWidth),
                 QPoint(Left + Width - ButtonZoneWidth - BorderWidth - 1, Top + CaptionHeight - BorderWidth - 1));
}

QRect TQBTable::ButtonZoneRect() const
{
    const int right = Left + Width - BorderWidth;
    return QRect(QPoint(right - ButtonZoneWidth, Top + BorderWidth), QPoint(right - 1, Top + CaptionHeight - 1));
}

QRect TQBTable::ButtonRect(int index) const
{
    const QRect zone = ButtonZoneRect();
    const int size = ButtonGlyphSize;
    return QRect(zone.left() + index * (size + 1), zone.top() + (zone.height() - size - 2) / 2, size, size);
}

// Splits the zone by x alone and does not check that the point is inside: anything left of the
// zone counts as button 0 and anything right of it as button 2. Call it after HitTest has returned
// 13, as GetHint does.
int TQBTable::ButtonAt(int x) const
{
    const QRect zone = ButtonZoneRect();
    if (x < zone.left() + ButtonGlyphSize + 1)
        return 0;
    return x > zone.left() + zone.width() - ButtonGlyphSize - 2 ? 2 : 1;
}

// The rectangle of the select-all mark; HitTest works out its own click area for code 14, so
// moving one calls for a look at the other.
QRect TQBTable::SelectAllRect() const
{
    return QRect(Left + BorderWidth + 5, Top + BorderWidth + 3, 13, 12);
}

// A strip at the left end of the row, as wide as the row is high. It stays empty for a row that is
// not shown.
QRect TQBTable::CheckRect(int index) const
{
    const QRect row = RowRect(index);
    return row.isEmpty() ? row : QRect(row.left(), row.top(), ItemHeight, row.height());
}

// Moves the focus and scrolls no further than needed to show it. With six visible rows from 0,
// focusing item 8 sets the top to 3, which shows rows 3 to 8. An index out of range goes to the
// nearest end, and an empty box keeps its state.
void TQBTable::FocusItem(int index)
{
    if (Items.empty())
        return;
    FocusedItem = std::clamp(index, 0, ItemCount() - 1);
    if (FocusedItem < TopIndex)
        SetTopIndex(FocusedItem);
    else if (FocusedItem >= TopIndex + VisibleRows)
        SetTopIndex(FocusedItem - VisibleRows + 1);
}

// Ignores case and returns the first match in list order. An empty prefix matches the first item,
// if there is one.
int TQBTable::FindItemByPrefix(const QString& prefix) const
{
    const QString upper = prefix.toUpper();
    for (int index = 0; index < ItemCount(); ++index) {
        if (Items[size_t(index)]->Name.toUpper().startsWith(upper))
            return index;
    }
    return -1;
}

// Returns a code for the part under the point: 0 outside; 1 to 4 the left, top, right and bottom
// border; 5 and 6 the upper and lower left corner, 7 and 8 those on the right; 9 the caption, 10
// the list, 13 the buttons, 14 the select-all mark. The order matters, since borders win over
// whatever lies beneath them. A folded box reports no borders.
int TQBTable::HitTest(QPoint point) const
{
    const QRect bounds = Rect();
    if (!bounds.contains(point))
        return 0;
    if (Expanded) {
        // Borders 4 pixels deep inside the bounds.
        const bool left = point.x() < Left + 4;
        const bool right = point.x() > Left + Width - 4;
        const bool top = point.y() < Top + 4;
        const bool bottom = point.y() > Top + Height - 4;
        if (left)
            return top ? 5 : bottom ? 6 : 1;
        if (right)
            return top ? 7 : bottom ? 8 : 3;
        if (top)
            return 2;
        if (bottom)
            return 4;
    }
    if (point.y() >= Top + CaptionHeight)
        return 10;
    const QRect zone = ButtonZoneRect();
    if (zone.contains(point))
        return 13;
    if (QRect(Left + BorderWidth + 2, zone.top() + 2, 12, 12).contains(point))
        return 14;
    return 9;
}

// Works out which item a key leads to without moving there; FocusItem does that. The result is -1
// for another key, an empty box, or a move that would end on the item already focused, so -1 means
// there is nothing to do.
int TQBTable::NavigationTarget(int key) const
{
    if (Items.empty())
        return -1;
    // Without a focused item the move starts from the first visible row.
    const int from = FocusedItem >= 0 ? FocusedItem : TopIndex;
    int to = from;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        to = from + 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        to = from - 1;
        break;
    case Qt::Key_PageUp:
        // A page step is one less than the visible rows, so one row of the old page stays in view:
        // with six rows, item 10 leads up to 5 and down to 15.
        to = from + 1 - VisibleRows;
        break;
    case Qt::Key_PageDown:
        to = from + VisibleRows - 1;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = ItemCount() - 1;
        break;
    default:
        return -1;
    }
    to = std::clamp(to, 0, ItemCount() - 1);
    return to == FocusedItem ? -1 : to;
}

// Returns 0 for none, 1 for some and 2 for all. Parameters are not counted. Zero checked is tested
// first, so a box without result columns reports 0 and not 2.
int TQBTable::CheckState() const
{
    int fields = 0;
    int checked = 0;
    for (const auto& item : Items) {
        if (item->Kind != 2)
            continue;
        ++fields;
        checked += item->Checked ? 1 : 0;
    }
    return checked == 0 ? 0 : checked == fields ? 2 : 1;
}

// An empty rectangle means there is no scroll bar, and the row width, the thumb and the drag all
// go by that. It shows only on a selected, unfolded box with more items than rows.
QRect TQBTable::ScrollBarRect() const
{
    if (!Selected || !Expanded || ItemCount() <= VisibleRows)
        return {};
    // At the right side of the list's inside, as high as the list.
    const QRect list = ListRect();
    return QRect(list.left() + list.width() - ScrollBarWidth, list.top(), ScrollBarWidth, list.height());
}

// The thumb's height is the visible share of the groove, at least 8 pixels, and its offset the
// scrolled share of the remaining travel. In a groove of 84 pixels with 6 of 12 items visible it
// is 42 high, and TopIndex 3 puts it 42 * 3 / 6 = 21 pixels down.
QRect TQBTable::ThumbRect() const
{
    const QRect groove = ScrollBarRect();
    // A groove that is not empty implies more items than rows, so the division by ItemCount below
    // cannot meet zero.
    if (groove.isEmpty())
        return {};
    const int height = std::max(8, groove.height() * VisibleRows / ItemCount());
    const int range = std::max(1, ItemCount() - VisibleRows);
    return QRect(groove.left() + 2, groove.top() + (groove.height() - height) * TopIndex / range, groove.width() - 4,
                 height);
}

// The reverse of ThumbRect, rounded to the nearest row by adding half the travel. With a travel of
// 42 and a range of 6, an offset of 24 gives (144 + 21) / 42 = 3 and 25 gives 171 / 42 = 4. Where
// the thumb cannot move, the current top is kept.
int TQBTable::TopIndexForThumb(int thumbTop) const
{
    const QRect groove = ScrollBarRect();
    const int travel = groove.height() - ThumbRect().height();
    if (groove.isEmpty() || travel <= 0)
        return TopIndex;
    const int range = ItemCount() - VisibleRows;
    return std::clamp(((thumbTop - groove.top()) * range + travel / 2) / travel, 0, range);
}

// Picks the text by the HitTest code. An empty string means no hint, as for borders, button 0 and
// the space below the last row.
QString TQBTable::GetHint(QPoint point) const
{
    switch (HitTest(point)) {
    case 13:
        // The caption buttons tell what they do on the selected box only.
        if (!Selected)
            return QString();
        switch (ButtonAt(point.x())) {
        case 1:
            return Tr("Collapse/Expand table");
        case 2:
            return Tr("Close table");
        default:
            return QString();
        }
    case 14:
        return CheckState() == 2 ? Tr("Unselect all fields") : Tr("Select all fields");
    case 9:
        return Tr("Double click to edit alias");
    case 10:
        if (const int index = RowAtY(point.y()); index >= 0) {
            const TQBListItem& item = *Items[size_t(index)];
            return item.Name + QStringLiteral(" (") + GetDataTypeName(item.DataType) + u')';
        }
        return QString();
    default:
        return QString();
    }
}

// --- TQBDiagram

TQBTable* TQBDiagram::FindTable(const QString& aliasOrName) const
{
    for (const auto& table : m_tables) {
        if (m_parser->Tables->SameName(table->GetAliasOrName(), aliasOrName))
            return table.get();
    }
    return nullptr;
}

int TQBDiagram::IndexOfTable(const TQBTable* table) const
{
    for (size_t i = 0; i < m_tables.size(); ++i) {
        if (m_tables[i].get() == table)
            return int(i);
    }
    return -1;
}

// The order of m_tables is the stacking order, with the last box on top. Rotating moves this box
// to the end and leaves the order of the others as it was.
void TQBDiagram::BringToFront(const TQBTable& table)
{
    const auto found = std::ranges::find_if(m_tables, [&](const auto& entry) { return entry.get() == &table; });
    if (found != m_tables.end())
        std::rotate(found, found + 1, m_tables.end());
}

// Shifts a box until it overlaps no other. Say the area is 400 wide and a box of 120 by 100 starts
// at (50, 20) on two such boxes at x 50 and 180. It goes to 180, then to 310, where 310 + 120
// reaches past 400, so it starts a new row at (50, 130). Without newRows it only moves to the
// right.
QRect TQBDiagram::AutoPlace(QRect box, bool newRows) const
{
    const int width = AreaWidth > 0 ? AreaWidth : MaxExtent;
    for (bool moved = true; moved;) {
        moved = false;
        // From the box on top down, as they are hit.
        for (auto it = m_tables.rbegin(); it != m_tables.rend(); ++it) {
            const QRect other = (*it)->Rect();
            if (!box.intersects(other))
                continue;
            box.moveLeft(other.left() + other.width() + 10);
            if (newRows && box.left() + box.width() >= width)
                box.moveTopLeft(QPoint(50, box.top() + box.height() + 10));
            moved = true;
            // The search starts over after each move, because the new position may overlap a box
            // that was already passed.
            break;
        }
    }
    return box;
}

// Makes the box only. The model's table is the caller's business: AddTable creates it beforehand,
// and Build starts from an existing one.
TQBTable* TQBDiagram::NewTable(const QString& name, const QString& alias, std::vector<TQBFieldInfo> fields,
                               QPoint place)
{
    auto table = std::make_unique<TQBTable>(name, fields, FontHeight);
    table->Diagram = this;
    table->Alias = alias;
    // The width grows with the caption but stays between the default width and three times that,
    // so a long name cannot stretch the box without limit.
    if (MeasureCaption)
        table->Width =
            std::clamp(table->CaptionWidthFor(MeasureCaption(table->CaptionText())), table->Width, 3 * table->Width);
    // A box comes back where it was last, else starts at (50, 20).
    QRect box(50, 20, table->Width, table->Height);
    // Looked up by alias or name in upper case, the key Remember stores, so a box that was removed
    // or rebuilt returns with its old place, size and folding.
    const QRect remembered = m_places.value(table->GetAliasOrName().toUpper());
    if (!remembered.isNull()) {
        box = remembered;
        table->Expanded = !m_collapsed.contains(table->GetAliasOrName().toUpper());
    }
    // A negative place, such as the (-1, -1) from Build, means that none was given. A given place
    // replaces the remembered position but not the remembered size, and it is taken as it is, even
    // on top of another box.
    if (place.x() >= 0 && place.y() >= 0)
        box.moveTopLeft(place);
    else
        // A procedure only moves along its row.
        box = AutoPlace(box, !table->IsProcedure);
    table->Left = std::max(0, box.left());
    table->Top = std::max(0, box.top());
    table->Width = box.width();
    // A new box keeps the height that shows its rows; a remembered one takes its own.
    if (box.height() != table->Height)
        table->SetHeight(box.height());
    // Appending puts the new box on top. The returned pointer survives later growth of the vector,
    // since only the unique_ptr moves, and it ends with the box.
    m_tables.push_back(std::move(table));
    return m_tables.back().get();
}

// Adds a table to the model and the drawing. The steps that can refuse come first: the host must
// know the fields and the handler must agree, and until then nothing has changed. Null means that
// one of them refused.
TQBTable* TQBDiagram::AddTable(const QString& name, QPoint place)
{
    std::vector<TQBFieldInfo> fields;
    if (!OnGetTableFields || !OnGetTableFields(name, fields))
        return nullptr;
    TQBTableDefs& tables = *m_parser->Tables;
    const bool procedure = std::ranges::any_of(fields, [](const TQBFieldInfo& field) { return field.IsParameter(); });
    const QString key = UniqueKey(name.trimmed(), procedure ? QStringLiteral("PROC_") : QStringLiteral("TABLE_"));
    // A name that is still free needs no alias. If EMP is taken the key becomes EMP1, which then
    // serves as the alias of the second EMP.
    const QString alias = key == name ? QString() : key;
    if (OnAddRemoveTable) {
        // A temporary box shows the handler what would be added, before the model or the diagram
        // holds anything of it.
        TQBTable asked(name, fields);
        asked.Alias = alias;
        if (!OnAddRemoveTable(asked, qbaAdd))
            return nullptr;
    }
    TQBTableDef* model = tables.Add();
    model->SetName(name);
    if (!alias.isEmpty())
        model->SetAlias(alias);
    // Only parameters enter the model here. Result columns join it one by one when SetChecked
    // selects them.
    for (const TQBFieldInfo& field : fields) {
        if (!field.IsParameter())
            continue;
        // A procedure is written with its parameters: a value where one was given, else a bind of the name.
        model->Kind = 1;
        TQBFieldDef* parameter = model->Fields->Add();
        parameter->Name = field.Name;
        parameter->ParamType = field.ParamType;
        parameter->DataType = field.DataType;
        parameter->Value = field.Value;
    }
    TQBTable* table = NewTable(name, alias, std::move(fields), place);
    // Called with box and model both in place, and before the general change notice.
    if (OnTableAdded)
        OnTableAdded(*table);
    Changed();
    return table;
}

// Finds a name that no box and no model table goes by. A free name is returned unchanged, schema
// included. If "SCOTT.EMP" is taken, the last part is numbered: EMP1, then EMP2, until one is
// free.
QString TQBDiagram::UniqueKey(const QString& name, const QString& prefix) const
{
    // The model is asked as well as the boxes, because it can hold tables without a box, as when
    // Build stops at a table the host does not know.
    const auto taken = [this](const QString& key) { return FindTable(key) || m_parser->Tables->FindByAlias(key); };
    if (!taken(name))
        return name;
    // The base is the last part of the name without its quotes.
    QString base = name;
    // Cuts everything up to the last dot, so "DB.SCOTT.EMP" becomes "SCOTT.EMP" and then "EMP". A
    // dot at the very end is chopped off instead, which keeps the base from becoming empty there.
    // Each pass shortens the text, so the loop ends.
    for (qsizetype dot = base.indexOf(u'.'); dot >= 0; dot = base.indexOf(u'.')) {
        if (dot == base.size() - 1)
            base.chop(1);
        else
            base.remove(0, dot + 1);
    }
    base.remove(m_parser->Scanner->IdentQuoteChar());
    base = base.trimmed();
    if (base.isEmpty())
        base = (m_parser->LowerCaseNames() ? prefix.toLower() : prefix) + u'1';
    QString key;
    for (int number = 1; key.isEmpty() || taken(key); ++number)
        key = base + QString::number(number);
    return key;
}

TQBTableDef* TQBDiagram::ModelTable(const TQBTable& table) const
{
    return m_parser->Tables->FindByAlias(table.GetAliasOrName());
}

// Pairs a parameter row with its model field by position among the parameters, not by name, since
// the name in the model may differ from the one the host gives. Null means that the model has no
// table or no parameter at that position.
TQBFieldDef* TQBDiagram::ModelParameter(const TQBListItem& parameter) const
{
    TQBTableDef* model = ModelTable(*parameter.Table);
    if (!model || parameter.Kind != 1)
        return nullptr;
    int place = 0;
    for (const auto& item : parameter.Table->Items) {
        if (item.get() == &parameter)
            break;
        place += item->Kind == 1 ? 1 : 0;
    }
    for (int i = 0; i < model->Fields->Count(); ++i) {
        TQBFieldDef* field = model->Fields->Items(i);
        // Only parameters count down, because the second test is skipped for other fields. For the
        // second parameter, place starts at 1: the first one finds 1 and lowers it, the next finds
        // 0 and is returned.
        if (field->IsParameter() && place-- == 0)
            return field;
    }
    return nullptr;
}

// An invalid QVariant means no value: the row is unchecked and the parameter is written as a bind.
// Rows that are not parameters are ignored.
void TQBDiagram::SetParameter(TQBListItem& parameter, const QVariant& value)
{
    if (parameter.Kind != 1)
        return;
    parameter.Value = value;
    parameter.Checked = value.isValid();
    if (TQBFieldDef* field = ModelParameter(parameter)) {
        field->Value = value;
        if (parameter.DataType != TFieldType::ftUnknown)
            field->DataType = parameter.DataType;
        // A bind is written by its name, which is the parameter's own once the row set it.
        if (!value.isValid())
            field->Name = parameter.Name;
    }
    Changed();
}

// Removes the box with its links, its model table and that table's joins. It returns false for a
// box that is not in the diagram or when the handler refuses; after true, the pointer passed in is
// dead.
bool TQBDiagram::RemoveTable(TQBTable* table)
{
    const int index = IndexOfTable(table);
    // The handler is asked first, so that a refusal leaves the box and the model as they were.
    if (index < 0 || (OnAddRemoveTable && !OnAddRemoveTable(*table, qbaRemove)))
        return false;
    // Comes before the links are erased, because SelectLink still reads the old link to take its
    // highlight off.
    if (m_selectedLink && (m_selectedLink->SourceTable == table || m_selectedLink->TargetTable == table))
        SelectLink(nullptr);
    std::erase_if(m_links, [&](const std::unique_ptr<TQBLink>& link) {
        return link->SourceTable == table || link->TargetTable == table;
    });
    // The joins are found by the table's alias or name, so they are deleted while the table is
    // still in the model.
    if (TQBTableDef* model = ModelTable(*table)) {
        m_parser->Joins->DeleteForTable(table->GetAliasOrName());
        m_parser->Tables->Delete(m_parser->Tables->IndexOf(model));
    }
    // Has to read the box before the next line destroys it.
    Remember(*table);
    m_tables.erase(m_tables.begin() + index);
    Changed();
    return true;
}

// Keeps the tick and the model's field list in step: ticking adds an output field, unticking drops
// it. Nothing happens for a parameter, for a tick that is already so, or for a box without a model
// table. A field that the model already holds is not added twice.
void TQBDiagram::SetChecked(TQBListItem& item, bool checked)
{
    if (item.Checked == checked || item.Kind != 2)
        return;
    TQBTableDef* model = ModelTable(*item.Table);
    if (!model)
        return;
    item.Checked = checked;
    TQBFieldDef* field = model->Fields->FindByName(item.Name);
    TQBTableDefs& tables = *m_parser->Tables;
    // The output columns of the other tables that go by the field's name.
    const auto namesakes = [&](const TQBFieldDef* self) {
        std::vector<TQBFieldDef*> found;
        for (TQBFieldDef* other : tables.FieldsByOrder()) {
            if (other != self && other->Name.compare(item.Name, Qt::CaseInsensitive) == 0)
                found.push_back(other);
        }
        return found;
    };
    if (checked && !field) {
        // Tests the names the other columns are output under, alias first. If EMP.DEPTNO is
        // selected, ticking DEPT.DEPTNO finds the name taken and gets an alias; if the first one
        // reads DEPTNO AS D, the name is free. This runs before the new field is added, so the
        // field cannot clash with itself.
        const bool taken = std::ranges::any_of(namesakes(nullptr), [&](const TQBFieldDef* other) {
            const QString output = other->GetAlias().isEmpty() ? other->Name : other->GetAlias();
            return output.compare(item.Name, Qt::CaseInsensitive) == 0;
        });
        field = model->Fields->Add();
        field->Name = item.Name;
        field->Kind = qikField;
        field->DataType = item.DataType;
        // A second field of the name is told apart by a number: DEPTNO, then DEPTNO1.
        if (taken)
            field->SetAlias(tables.UniqueAlias(item.Name, true));
    } else if (!checked && field) {
        DropField(*model, *field);
    }
    Changed();
}

// Deletes an output field and what depends on it: its GROUP BY entries and a numbered alias that a
// namesake no longer needs. The field reference is dead once this returns.
void TQBDiagram::DropField(TQBTableDef& model, TQBFieldDef& field)
{
    // Copied, because the texts are still needed after the field is deleted.
    const QString name = field.Name;
    const QString qualified = model.Reference() + u'.' + name;
    // GROUP BY may name the field plainly, by its alias or with its table, so all three spellings
    // are removed. An empty alias is skipped, or it would match an empty entry.
    for (const QString& text : {name, field.GetAlias(), qualified})
        m_parser->GroupBy->Entries.removeIf(
            [&](const QString& entry) { return !text.isEmpty() && entry.compare(text, Qt::CaseInsensitive) == 0; });
    model.Fields->Delete(model.Fields->IndexOf(&field));
    // The number that told two fields of one name apart goes when one of them is left.
    std::vector<TQBFieldDef*> left;
    for (TQBFieldDef* other : m_parser->Tables->FieldsByOrder()) {
        if (other->Name.compare(name, Qt::CaseInsensitive) == 0)
            left.push_back(other);
    }
    // Only an alias made of the field name and digits is cleared: a lone DEPTNO with alias DEPTNO1
    // goes back to DEPTNO, while DEPTNO_X stays, as the rest is not all digits.
    if (left.size() == 1) {
        const QString alias = left.front()->GetAlias();
        const QString digits = alias.mid(name.size());
        if (alias.startsWith(name, Qt::CaseInsensitive) && !digits.isEmpty()
            && std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
            left.front()->SetAlias({});
    }
}

// Brings the model in line with a box whose field list has changed: selected fields, links and
// joins on columns that are no longer listed go. Calculated and nameless entries and "*" stay,
// since the box does not list them.
void TQBDiagram::DropUnlistedFields(TQBTable& table)
{
    TQBTableDef* model = ModelTable(table);
    // A box that lists nothing was not described, and then what the query selects of it stays.
    if (!model || table.ItemCount() == 0)
        return;
    ++m_batch;
    const QString reference = table.GetAliasOrName();
    // Runs backwards, because a deletion shifts the entries behind it.
    for (int i = model->Fields->Count() - 1; i >= 0; --i) {
        TQBFieldDef& field = *model->Fields->Items(i);
        if (field.Kind == qikField && !field.Name.isEmpty() && field.Name != u'*' && !table.FindItem(field.Name))
            DropField(*model, field);
    }
    // A join on a column that the box no longer lists goes with its link.
    std::erase_if(m_links, [&](const std::unique_ptr<TQBLink>& link) {
        const bool gone = (link->SourceTable == &table && !table.FindItem(link->SourceField))
                          || (link->TargetTable == &table && !table.FindItem(link->TargetField));
        // The link is still alive inside the predicate, so the selection can let go of it before
        // it is erased.
        if (gone && link.get() == m_selectedLink)
            SelectLink(nullptr);
        return gone;
    });
    TQBJoinDefs& joins = *m_parser->Joins;
    // Joins are checked on their own, because the model can hold joins for which no link was
    // drawn.
    for (int j = joins.Count() - 1; j >= 0; --j) {
        const TQBJoinDef& join = *joins.Items(j);
        if ((m_parser->Tables->SameName(join.LeftTableRef, reference) && !table.FindItem(join.LeftField))
            || (m_parser->Tables->SameName(join.RightTableRef, reference) && !table.FindItem(join.RightField)))
            joins.Delete(j);
    }
    --m_batch;
    Changed();
}

// Ticks or unticks each result column; SetChecked passes over parameters. The batch is a counter
// and may nest, and the one notice at the end is sent even if no tick changed.
void TQBDiagram::SetAllChecked(TQBTable& table, bool checked)
{
    // One change for the whole box.
    ++m_batch;
    for (const auto& item : table.Items)
        SetChecked(*item, checked);
    --m_batch;
    Changed();
}

// Tells whether a new link may join two fields. Both must be result columns of different boxes, so
// joining a table to itself takes a second box of it. The types count only while
// CheckLinkFieldsType is on.
bool TQBDiagram::CanLink(const TQBListItem& source, const TQBListItem& target) const
{
    if (source.Table == target.Table || source.Kind != 2 || target.Kind != 2)
        return false;
    if (CheckLinkFieldsType && !DragFieldTypesFit(source.DataType, target.DataType))
        return false;
    // Two fields are linked once, whichever way the link was drawn.
    return std::none_of(m_links.begin(), m_links.end(), [&](const std::unique_ptr<TQBLink>& link) {
        return (link->SourceTable == source.Table && link->SourceField == source.Name
                && link->TargetTable == target.Table && link->TargetField == target.Name)
               || (link->SourceTable == target.Table && link->SourceField == target.Name
                   && link->TargetTable == source.Table && link->TargetField == source.Name);
    });
}

// Finds the model join behind a link by aliases and field names, in either direction, since link
// and join may name their sides the other way round. The first match wins. The position is written
// only on success, so callers set their own value beforehand.
TQBJoinDef* TQBDiagram::ModelJoin(const TQBLink& link, int* index) const
{
    TQBJoinDefs& joins = *m_parser->Joins;
    for (int i = 0; i < joins.Count(); ++i) {
        TQBJoinDef* join = joins.Items(i);
        const auto matches = [&](const QString& leftRef, const QString& leftField, const QString& rightRef,
                                 const QString& rightField) {
            return m_parser->Tables->SameName(join->LeftTableRef, leftRef)
                   && m_parser->Tables->SameName(join->LeftField, leftField)
                   && m_parser->Tables->SameName(join->RightTableRef, rightRef)
                   && m_parser->Tables->SameName(join->RightField, rightField);
        };
        const QString source = link.SourceTable->GetAliasOrName();
        const QString target = link.TargetTable->GetAliasOrName();
        if (matches(source, link.SourceField, target, link.TargetField)
            || matches(target, link.TargetField, source, link.SourceField)) {
            if (index)
                *index = i;
            return join;
        }
    }
    return nullptr;
}

// Links two fields and adds the join to the model. Null means that CanLink or the handler said no.
// The arguments say what was dragged where, but the stored source and target may be swapped.
TQBLink* TQBDiagram::AddLink(TQBListItem& dragged, TQBListItem& dropped)
{
    if (!CanLink(dragged, dropped))
        return nullptr;
    // The links of two tables run one way, from the first table of their join: the way the pair's links already
    // run, else from the dragged field's table, unless only the other table is joined already.
    const auto joins = [this](const TQBTable* table, const TQBTable* other) {
        // With a second table this asks for a link that runs from the first to the second; with
        // null, for any link that touches the table.
        return std::ranges::any_of(m_links, [&](const std::unique_ptr<TQBLink>& link) {
            return (link->SourceTable == table && (!other || link->TargetTable == other))
                   || (!other && link->TargetTable == table);
        });
    };
    bool reversed = joins(dropped.Table, dragged.Table);
    // If A and B are linked and C.X is dragged onto B.Y, the pair has no link yet, C has none at
    // all and B has one, so the link is turned to run from B to C.
    if (!reversed && !joins(dragged.Table, dropped.Table))
        reversed = !joins(dragged.Table, nullptr) && joins(dropped.Table, nullptr);
    TQBListItem& source = reversed ? dropped : dragged;
    TQBListItem& target = reversed ? dragged : dropped;
    auto link = std::make_unique<TQBLink>();
    link->SourceTable = source.Table;
    link->SourceField = source.Name;
    link->TargetTable = target.Table;
    link->TargetField = target.Name;
    // Asked once the direction is settled, so the handler sees the link as it will be stored.
    if (OnAddRemoveLink && !OnAddRemoveLink(*link, qbaAdd))
        return nullptr;
    // The model may already hold this join without a link for it; then only the link is added, and
    // the join is not doubled.
    if (!ModelJoin(*link)) {
        TQBJoinDef* join = m_parser->Joins->Add();
        join->SetLeftTableRef(source.Table->GetAliasOrName());
        join->LeftField = source.Name;
        join->SetRightTableRef(target.Table->GetAliasOrName());
        join->RightField = target.Name;
        join->JoinKind = qjkInner;
        join->Bind();
    }
    m_links.push_back(std::move(link));
    TQBLink* added = m_links.back().get();
    // A second link of two tables joins them as the first one does.
    for (const auto& other : m_links) {
        if (other.get() == added)
            continue;
        if (other->SourceTable == added->SourceTable && other->TargetTable == added->TargetTable) {
            // SetLinkJoinKind sends the change notice itself, so both of these branches return
            // without another one.
            SetLinkJoinKind(*added, other->JoinKind);
            return added;
        }
        if (other->SourceTable == added->TargetTable && other->TargetTable == added->SourceTable) {
            const TQBJoinKind kind = other->JoinKind;
            // Seen from the other end, left and right change places; the other kinds read the same
            // both ways.
            SetLinkJoinKind(*added, kind == qjkLeft ? qjkRight : kind == qjkRight ? qjkLeft : kind);
            return added;
        }
    }
    Changed();
    return added;
}

// Deletes the link and its model join. The handler may refuse, which leaves both as they were.
// After true, the link pointer is dead.
bool TQBDiagram::RemoveLink(TQBLink* link)
{
    if (OnAddRemoveLink && !OnAddRemoveLink(*link, qbaRemove))
        return false;
    // The selection and the join are dealt with before the link is erased, as both steps still
    // read it.
    if (link == m_selectedLink)
        SelectLink(nullptr);
    int index = -1;
    if (ModelJoin(*link, &index))
        m_parser->Joins->Delete(index);
    std::erase_if(m_links, [&](const std::unique_ptr<TQBLink>& entry) { return entry.get() == link; });
    Changed();
    return true;
}

// Goes through m_links, the given link included, so the link must be in the list already; AddLink
// appends it first for that reason. Setting left on a link from A to B gives a link from B to A
// the kind right.
void TQBDiagram::SetLinkJoinKind(TQBLink& link, TQBJoinKind kind)
{
    // Two tables are joined once: every link between them takes the kind, as seen from its own source.
    const auto mirror = [](TQBJoinKind value) {
        return value == qjkLeft ? qjkRight : value == qjkRight ? qjkLeft : value;
    };
    for (const auto& other : m_links) {
        const bool same = other->SourceTable == link.SourceTable && other->TargetTable == link.TargetTable;
        const bool reversed = other->SourceTable == link.TargetTable && other->TargetTable == link.SourceTable;
        if (!same && !reversed)
            continue;
        other->JoinKind = reversed ? mirror(kind) : kind;
        if (TQBJoinDef* join = ModelJoin(*other)) {
            // The model's kind is seen from its left table; a link drawn the other way round mirrors it.
            const bool mirrored = !m_parser->Tables->SameName(join->LeftTableRef, other->SourceTable->GetAliasOrName());
            join->JoinKind = mirrored ? mirror(other->JoinKind) : other->JoinKind;
        }
    }
    Changed();
}

// Unlike the join kind, the comparison belongs to this one link, and other links of the same two
// tables keep theirs.
void TQBDiagram::SetLinkCondition(TQBLink& link, const QString& condition)
{
    link.Condition = condition;
    // The join writes its blanks about the comparison itself (" LIKE " is offered with its own).
    if (TQBJoinDef* join = ModelJoin(link))
        join->Operator = condition.trimmed();
    Changed();
}

// Builds the line as end, stub, bend points, stub, end, so it has at least four points and bend
// point i is point i + 2. InsertBendPoint and LinkHit count on that layout.
std::vector<QPoint> TQBDiagram::LinkLine(const TQBLink& link) const
{
    constexpr int stub = 10;
    const TQBTable& source = *link.SourceTable;
    const TQBTable& target = *link.TargetTable;
    // A field that the box no longer lists attaches at its caption band.
    const auto anchor = [](const TQBTable& table, const QString& field) {
        const QRect band = table.ItemAnchorRect(table.IndexOfItem(table.FindItem(field)));
        return band.isNull() ? table.CaptionRect() : band;
    };
    const QRect a = anchor(source, link.SourceField);
    const QRect b = anchor(target, link.TargetField);
    // Right edges one past the last pixel, as a box's bounds give them.
    const auto right = [](const QRect& band) { return band.left() + band.width(); };
    const auto middle = [](const QRect& band) { return band.top() + band.height() / 2; };
    // Each end leaves the side that faces the first (or last) bend point, without any the other box's right edge.
    const int startFaces = link.Points.empty() ? right(b) : link.Points.front().x();
    const int endFaces = link.Points.empty() ? right(a) : link.Points.back().x();
    // With a box at 100 to 200, another at 300 to 400 and no bend points, the start compares 400
    // with 100 and leaves on the right at x 200, and the end compares 200 with 300 and leaves on
    // the left at x 300. Boxes that overlap sideways both use their right side.
    const bool startLeft = startFaces < a.left();
    const bool endLeft = endFaces < b.left();
    const QPoint from(startLeft ? a.left() : right(a), middle(a));
    const QPoint to(endLeft ? b.left() : right(b), middle(b));
    std::vector<QPoint> points{from, from + QPoint(startLeft ? -stub : stub, 0)};
    points.insert(points.end(), link.Points.begin(), link.Points.end());
    points.push_back(to + QPoint(endLeft ? -stub : stub, 0));
    points.push_back(to);
    return points;
}

// Stores the line's bounds with a margin of 3 pixels, the reach of a bend point. The stored value
// goes stale when a box or a bend point moves, so the link has to be routed again afterwards.
void TQBDiagram::Route(TQBLink& link) const
{
    QRect bounds;
    // Each point counts as a rectangle of one pixel, because QRect leaves a null rectangle out of
    // a union.
    for (const QPoint& point : LinkLine(link))
        bounds |= QRect(point, QSize(1, 1));
    link.Bounds = bounds.adjusted(-3, -3, 3, 3);
}

// Null routes every link; a table limits the work to the links attached to it.
void TQBDiagram::RouteLinks(const TQBTable* table)
{
    for (const auto& link : m_links) {
        if (!table || link->SourceTable == table || link->TargetTable == table)
            Route(*link);
    }
}

// Returns the index of the first piece that passes within the tolerance of the point, or -1.
// Upright and level pieces measure the distance straight across, slanting ones add the distances
// along both axes. An empty or single-point line has no pieces and gives -1.
int FindPolylineSegment(const std::vector<QPoint>& points, QPoint point, int tolerance)
{
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const QPoint a = points[i];
        const QPoint b = points[i + 1];
        if (a.x() == b.x()) {
            if (point.y() >= std::min(a.y(), b.y()) && point.y() <= std::max(a.y(), b.y())
                && std::abs(a.x() - point.x()) <= tolerance)
                return int(i);
            continue;
        }
        if (a.y() == b.y()) {
            if (point.x() >= std::min(a.x(), b.x()) && point.x() <= std::max(a.x(), b.x())
                && std::abs(a.y() - point.y()) <= tolerance)
                return int(i);
            continue;
        }
        // A slanting piece is sampled along its longer axis; the nearest sample is found by halving the range.
        const bool alongX = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
        const auto major = [alongX](QPoint p) { return alongX ? p.x() : p.y(); };
        const auto minor = [alongX](QPoint p) { return alongX ? p.y() : p.x(); };
        // The divisor cannot be zero: pieces with equal x or equal y were handled above, so both
        // differences are non-zero here.
        const double slope = double(minor(b) - minor(a)) / double(major(b) - major(a));
        const auto distance = [&](int m) {
            // The line's height at step m, counted from its end b. From (0, 0) to (10, 4) the
            // slope is 0.4, so step 5 lies at 0.4 * (5 - 10) + 4 = 2, and the point (5, 3) is 1
            // away.
            const int n = int(std::rint(slope * (m - major(b)) + minor(b)));
            return std::abs(m - major(point)) + std::abs(n - minor(point));
        };
        int lo = std::min(major(a), major(b));
        int hi = std::max(major(a), major(b));
        int after = 0;
        // Compares the distance at the middle with that of the next step and keeps the half where
        // it falls. As lo may stay at mid, a range of one step would never shrink, so a pass with
        // lo == mid is the last one.
        for (bool last = false; !last;) {
            const int mid = lo + (hi - lo) / 2;
            last = lo == mid;
            const int here = distance(mid);
            if (here <= tolerance)
                return int(i);
            after = distance(mid + 1);
            if (after >= here)
                hi = mid;
            else
                lo = mid;
        }
        // The last pass tested only lo against the tolerance; this covers the step after it, which
        // can be the end of the piece.
        if (after <= tolerance)
            return int(i);
    }
    return -1;
}

// Runs through all points without stopping, so of two that lie close together the later one is
// returned. It gives -1 when none is within reach.
int TQBDiagram::BendPointAt(const TQBLink& link, QPoint point)
{
    int found = -1;
    for (size_t i = 0; i < link.Points.size(); ++i) {
        const QPoint offset = link.Points[i] - point;
        if (std::abs(offset.x()) <= 3 && std::abs(offset.y()) <= 3)
            found = int(i);
    }
    return found;
}

bool TQBDiagram::InsertBendPoint(TQBLink& link, QPoint point)
{
    // Without bend points the line has pieces 0, 1 and 2, and only piece 1 takes a point, at index
    // 0. With one bend point, a hit on piece 2 goes to index 1, behind the existing one.
    const std::vector<QPoint> line = LinkLine(link);
    const int piece = FindPolylineSegment(line, point, int(line.size()));
    // Nothing goes on the stub at either end.
    if (piece <= 0 || piece >= int(line.size()) - 2)
        return false;
    // The line's piece i ends at its point i + 1, which is bend point i - 1.
    link.Points.insert(link.Points.begin() + (piece - 1), point);
    Route(link);
    return true;
}

// Returns 0 for a miss, 10 for the line, 11 for one of its ends and 12 for a bend point.
int TQBDiagram::LinkHit(const TQBLink& link, QPoint point) const
{
    const std::vector<QPoint> line = LinkLine(link);
    const int last = int(line.size()) - 1;
    // The line is reached within as many pixels as it has points.
    int code = FindPolylineSegment(line, point, int(line.size())) >= 0 ? 10 : 0;
    // An end or a bend point within 3 pixels on both axes overrides it; the points out on the stubs do not count.
    for (int i = 0; i <= last; ++i) {
        const QPoint offset = line[size_t(i)] - point;
        if (i != 1 && i != last - 1 && std::abs(offset.x()) <= 3 && std::abs(offset.y()) <= 3)
            code = i == 0 || i == last ? 11 : 12;
    }
    return code;
}

// Links are tried in the order they were added, so the oldest one wins where lines cross.
TQBLink* TQBDiagram::LinkAt(QPoint point) const
{
    for (const auto& link : m_links) {
        if (LinkHit(*link, point) != 0)
            return link.get();
    }
    return nullptr;
}

// Marks the two fields of the selected link in their boxes; null clears the selection. The old
// link must still exist at this point. Its marks go first, so a field that both links share ends
// up highlighted.
void TQBDiagram::SelectLink(TQBLink* link)
{
    const auto highlight = [](TQBLink* entry, bool on) {
        if (!entry)
            return;
        if (TQBListItem* item = entry->SourceTable->FindItem(entry->SourceField))
            item->Highlighted = on;
        if (TQBListItem* item = entry->TargetTable->FindItem(entry->TargetField))
            item->Highlighted = on;
    };
    highlight(m_selectedLink, false);
    m_selectedLink = link;
    highlight(m_selectedLink, true);
}

void TQBDiagram::MoveTable(TQBTable& table, QPoint topLeft)
{
    // The inner max keeps the range valid for a box larger than the area, which is then held at
    // zero.
    table.Left = std::clamp(topLeft.x(), 0, std::max(0, MaxExtent - table.Width));
    table.Top = std::clamp(topLeft.y(), 0, std::max(0, MaxExtent - table.Rect().height()));
}

// Covers the boxes and the bend points, but not the short stubs of the links. Without boxes and
// bend points it is a null rectangle.
QRect TQBDiagram::Extent() const
{
    QRect extent;
    for (const auto& table : m_tables)
        extent |= table->Rect();
    for (const auto& link : m_links) {
        for (const QPoint& point : link->Points)
            extent |= QRect(point, QSize(1, 1));
    }
    return extent;
}

// Boxes are stored under their alias or name in upper case, link bends merely by position in the
// list, which is why ApplyLayout treats the two differently.
TQBDiagram::TLayout TQBDiagram::Layout() const
{
    TLayout layout;
    for (const auto& table : m_tables)
        layout.Places.insert(table->GetAliasOrName().toUpper(),
                             QRect(table->Left, table->Top, table->Width, table->Height));
    for (const auto& link : m_links)
        layout.LinkPoints.push_back(link->Points);
    return layout;
}

// A box that the layout does not name stays where it is. Bend points are matched by position
// alone, so they are taken over only when the number of links is the same.
void TQBDiagram::ApplyLayout(const TLayout& layout)
{
    for (const auto& table : m_tables) {
        const QRect place = layout.Places.value(table->GetAliasOrName().toUpper());
        if (place.isNull())
            continue;
        table->Left = place.left();
        table->Top = place.top();
        table->Width = place.width();
        table->SetHeight(place.height());
    }
    if (layout.LinkPoints.size() == m_links.size()) {
        for (size_t i = 0; i < m_links.size(); ++i)
            m_links[i]->Points = layout.LinkPoints[i];
    }
}

// The single way out for change notices. Several edits count as one when the caller raises
// m_batch, lowers it again and then calls this itself.
void TQBDiagram::Changed()
{
    if (OnChanged && m_batch == 0)
        OnChanged();
}

// Keeps place and folding beyond the life of the box. An unfolded box removes its key again, or it
// would come back folded from an earlier time.
void TQBDiagram::Remember(const TQBTable& table)
{
    const QString key = table.GetAliasOrName().toUpper();
    m_places.insert(key, QRect(table.Left, table.Top, table.Width, table.Height));
    if (table.Expanded)
        m_collapsed.remove(key);
    else
        m_collapsed.insert(key);
}

// Remembers each box first, so that Build can put it back. The selection is simply reset, without
// SelectLink, since the highlighted items go as well, and the links go before the boxes they point
// to.
void TQBDiagram::Clear()
{
    for (const auto& table : m_tables)
        Remember(*table);
    m_selectedLink = nullptr;
    m_links.clear();
    m_tables.clear();
}

// Gives texts such as "EMP.DEPTNO=DEPT.DEPTNO" or "E.ENAME LIKE D.DNAME". A comparison made of
// signs is shown as stored, and only a word is trimmed and set between single blanks.
QString LinkHint(const TQBLink& link)
{
    // A comparison that is a word stands between blanks, as the dialog offers it (" LIKE ").
    const QString condition = link.Condition.trimmed();
    const bool word = !condition.isEmpty() && condition.front().isLetter();
    return link.SourceTable->GetAliasOrName() + u'.' + link.SourceField
           + (word ? u' ' + condition + u' ' : link.Condition) + link.TargetTable->GetAliasOrName() + u'.'
           + link.TargetField;
}

// Built from table names and not aliases, as in "EMP_DEPTNO-DEPT_DEPTNO", so links between the
// same fields under different aliases share one key.
QString LinkKey(const TQBLink& link)
{
    return link.SourceTable->TableName + u'_' + link.SourceField + u'-' + link.TargetTable->TableName + u'_'
           + link.TargetField;
}

// Without a parser the names are joined as they are; with one they are quoted by its scanner's
// rules.
QString TQBDraggedField::Text(const TQBSelectParser* parser) const
{
    if (!parser)
        return Table + u'.' + Field;
    // A box's name may carry its schema, whose parts are quoted each on its own.
    return parser->Scanner->QuoteName(Table) + u'.' + parser->Scanner->QuoteNamePart(Field);
}

// Table and field travel as UTF-8 text with a line break between them, the form that From takes
// apart.
std::unique_ptr<QMimeData> TQBDraggedField::ToMimeData() const
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(MimeType), QStringList{Table, Field}.join(u'\n').toUtf8());
    return data;
}

// Accepts only data of its own type with exactly two parts and a field name; the table part may be
// empty. Anything else gives no value, so a drop handler can simply ignore it.
std::optional<TQBDraggedField> TQBDraggedField::From(const QMimeData& data)
{
    const QString type = QString::fromLatin1(MimeType);
    if (!data.hasFormat(type))
        return std::nullopt;
    const QStringList parts = QString::fromUtf8(data.data(type)).split(u'\n');
    if (parts.size() != 2 || parts[1].isEmpty())
        return std::nullopt;
    return TQBDraggedField{parts[0], parts[1]};
}

// Draws the model anew: a box per table with the selected fields ticked, then a link per join.
// With textRead, an unknown column is removed from the model and reported, and the drawing ends
// there, before any link. Without it, such columns are passed over.
void TQBDiagram::Build(bool textRead)
{
    Clear();
    TQBTableDefs& tables = *m_parser->Tables;
    for (int i = 0; i < tables.Count(); ++i) {
        TQBTableDef& model = *tables.Items(i);
        if (model.IsEmpty())
            continue;
        std::vector<TQBFieldInfo> fields;
        if (model.IsDerived) {
            // The host describes a derived table by its page's text; a page that selects nothing yet has no fields.
            const TQBSelectParser* page =
                m_parser->Builder ? m_parser->Builder->DerivedPage(*m_parser, model.Alias) : nullptr;
            const QString text = page ? m_parser->Builder->PageSQL(*page) : QString();
            if (!text.isEmpty() && OnGetTableFields)
                OnGetTableFields(text, fields);
        } else if (!OnGetTableFields || !OnGetTableFields(model.Name, fields)) {
            // A table the host does not know ends the drawing; the model still holds the whole statement.
            break;
        }
        // Only result columns are handed on; parameters are left out of the names the model
        // adopts.
        QStringList names;
        for (const TQBFieldInfo& field : fields) {
            if (!field.IsParameter())
                names << field.Name;
        }
        model.AdoptFields(names);
        if (model.Kind == 1) {
            // The parameters the host names take the values that the text gave in their places.
            int place = 0;
            for (int f = 0; f < model.Fields->Count(); ++f) {
                const TQBFieldDef& parameter = *model.Fields->Items(f);
                if (!parameter.IsParameter())
                    continue;
                // Finds the parameter at the given position among the host's fields. The counter
                // starts at 0 in each search and moves only on parameters: for place 1 the first
                // parameter compares 0 and the second 1, which matches.
                auto it = std::find_if(fields.begin(), fields.end(), [&, seen = 0](const TQBFieldInfo& info) mutable {
                    return info.IsParameter() && seen++ == place;
                });
                ++place;
                if (it != fields.end())
                    it->Value = parameter.Value;
            }
        }
        TQBTable* table = NewTable(model.Name, model.Alias, std::move(fields), QPoint(-1, -1));
        // The model knows a procedure even when the host named no parameters for it.
        table->IsProcedure = table->IsProcedure || model.Kind == 1;
        for (int f = 0; f < model.Fields->Count(); ++f) {
            const TQBFieldDef& field = *model.Fields->Items(f);
            if (field.Kind != qikField || field.Name == u'*' || field.IsParameter())
                continue;
            if (TQBListItem* item = table->FindItem(field.Name))
                item->Checked = true;
        }
        // A column that the described table does not have ends the drawing, as a fault of the text. A box drawn
        // again after another page changed keeps what it can show.
        for (int f = 0; textRead && table->ItemCount() > 0 && f < model.Fields->Count(); ++f) {
            const TQBFieldDef& field = *model.Fields->Items(f);
            if (field.Kind != qikField || field.Name == u'*' || field.IsParameter() || table->FindItem(field.Name))
                continue;
            // Copied before the field is deleted, since the report needs the name.
            const QString name = field.Name;
            model.Fields->Delete(f);
            m_parser->ReportError(4, name, int(name.size()) + 1, 1);
            return;
        }
    }
    TQBJoinDefs& joins = *m_parser->Joins;
    for (int i = 0; i < joins.Count(); ++i) {
        const TQBJoinDef& join = *joins.Items(i);
        TQBTable* left = FindTable(join.LeftTableRef);
        TQBTable* right = FindTable(join.RightTableRef);
        // A join that has no box on one side, or is not between two plain fields, gets no link; it
        // stays in the model and is still part of the statement.
        if (!left || !right || join.LeftField.isEmpty() || join.RightField.isEmpty())
            continue;
        TQBListItem* leftItem = left->FindItem(join.LeftField);
        TQBListItem* rightItem = right->FindItem(join.RightField);
        if (!leftItem || !rightItem)
            continue;
        // Thrown in the middle of drawing, so the boxes and the links made so far remain when the
        // caller catches it.
        if (!LinkFieldTypesFit(leftItem->DataType, rightItem->DataType))
            throw EError(Tr("Different data types of the fields \"%s\" and \"%s\"", join.LeftField, join.RightField));
        auto link = std::make_unique<TQBLink>();
        link->SourceTable = left;
        // The link takes the names as the boxes spell them, not as the join does, because CanLink
        // compares field names exactly.
        link->SourceField = leftItem->Name;
        link->TargetTable = right;
        link->TargetField = rightItem->Name;
        link->JoinKind = join.JoinKind;
        link->Condition = join.Operator;
        // Added without AddLink, since the join exists already: no handler is asked and no change
        // is reported.
        m_links.push_back(std::move(link));
    }
}

} // namespace quillon
