/*
 * Builds, lays out, paints and resizes the boxes of a diagram: a frame of caption, body, shadow
 * and sizing frame, and a list of rows inside it. Changes are made between BeginUpdate and
 * EndUpdate, and DoUpdate decides from the kinds of change whether RealignParts must lay the box
 * out again; m_layoutCurrent spares a layout that would give the same result. Rows and frame parts
 * keep their normal colours apart from the shown ones, so the selection look can come and go.
 * Changes that must not reach the change hook run inside WithoutHook.
 */
#include "designer/model/frames.h"

#include "designer/engine/design_window.h"
#include "designer/model/boxes.h"

#include <QPainter>

#include <optional>
#include <unordered_map>

namespace quillon {

namespace {

/// Runs a function with an object's change hook detached.
template <class F>
void WithoutHook(TvDBDFloatObject* object, F&& work)
{
    // Calls may nest on one object: the inner one finds an empty hook and puts an empty one back,
    // and the outer one restores the real hook. A hook set by the function itself is overwritten
    // at the end.
    auto hook = std::move(object->ChangeHook);
    object->ChangeHook = nullptr;
    work();
    object->ChangeHook = std::move(hook);
}

} // namespace

// The row.

TvDBDCustomItemsList* TvDBDCustomItem::Owner() const
{
    // The cast is unchecked and relies on rows being created with their list as parent, as
    // CreateRow does. Without a parent the answer is null, which KeysChanged tests for.
    return static_cast<TvDBDCustomItemsList*>(m_parent);
}

void TvDBDCustomItem::Construct()
{
    TvDBDSelectableObject::Construct();
    const TvDBDObjectAttr& field = m_page->Options().Style(vdbdField);
    // The normal colours are what the row returns to when it is deselected; m_brushColor and
    // m_font.Color hold what is shown at the moment.
    m_normalBrush = field.BackgroundColor();
    m_normalFont = field.Font().Color;
}

void TvDBDCustomItem::SetAttrType(quint8 type)
{
    if (type == m_attrType)
        return;
    m_attrType = type;
    KeysChanged();
}

// The list keeps a summary of the names, types and key flags of its rows, so a change to one of
// these has to pass through here or lookups go on finding the old value.
void TvDBDCustomItem::KeysChanged()
{
    if (TvDBDCustomItemsList* owner = Owner())
        owner->RowKeysChanged();
}

void TvDBDCustomItem::AfterConstruction()
{
    TvDBDSelectableObject::AfterConstruction();
    ApplyRowStyle();
}

// The value is stored before the geometry is marked as changed, so the caption that DoUpdate has
// composed at the end of the update already holds it. An equal value causes no update at all.
void TvDBDCustomItem::SetField(QString& field, const QString& value)
{
    if (field == value)
        return;
    BeginUpdate();
    field = value;
    KeysChanged();
    ChangedGeometry();
    EndUpdate();
}

void TvDBDCustomItem::BuildCaption()
{
    // The name, ": " and the domain or else the data type, and " " and the information when shown.
    const QString& kind = !m_domain.isEmpty() ? m_domain : m_dataType;
    const QString info = GetInfoText();
    const bool withInfo = TvDBDModel::OptionsOf(m_page).ShowAttrInfo() && !info.isEmpty();
    const QStringView text(m_text);
    // Walks the present caption piece by piece, at being the length matched so far. For "id: int
    // x" the name brings it to 2, ": int" to 7 and " x" to 9, the full size, so nothing is set.
    // Each piece is compared only when the one before it matched, which keeps the slices inside
    // the text.
    qsizetype at = m_name.size();
    bool same = text.startsWith(m_name);
    if (same && !kind.isEmpty()) {
        same = text.sliced(at).startsWith(u": ") && text.sliced(at + 2).startsWith(kind);
        at += 2 + kind.size();
    }
    if (same && withInfo) {
        same = text.sliced(at).startsWith(u' ') && text.sliced(at + 1).startsWith(info);
        at += 1 + info.size();
    }
    // A caption that stands as it would be composed is not composed again.
    if (same && at == text.size())
        return;
    QString caption = m_name;
    if (!kind.isEmpty())
        caption += ": " + kind;
    if (withInfo)
        caption += " " + info;
    SetText(caption);
}

void TvDBDCustomItem::ApplyRowStyle()
{
    WithoutHook(this, [this] {
        BeginUpdate();
        const TvDBDObjectAttr& own = GetStyle();
        // A selected row takes only its colours from the selection style. Font name and size come
        // from its own style, so selecting does not alter how the row is measured.
        const TvDBDObjectAttr& shown = m_selected ? m_page->Options().Style(vdbdSelected) : own;
        // The shown colours are set past the row's own setters, which would take them over as the
        // new normal colours.
        m_brushColor = shown.BackgroundColor();
        TvDBDSelectableObject::SetFontColor(shown.Font().Color);
        SetFontName(own.Font().Name);
        SetFontSize(own.Font().Size);
        ChangedLook();
        EndUpdate();
    });
}

// Moves the row from one style to another but keeps what was set on it by hand: a part of the look
// changes only where it still equals the old style. With sizes 8 before and 10 after, a row at 8
// goes to 10 and a row at 12 stays.
void TvDBDCustomItem::ReapplyStyle(const TvDBDObjectAttr& before, const TvDBDObjectAttr& after)
{
    if (&before == &after && before.Font() == after.Font() && before.BackgroundColor() == after.BackgroundColor()
        && before.PenColor() == after.PenColor())
        return;
    WithoutHook(this, [&] {
        BeginUpdate();
        if (FontName() == before.Font().Name)
            SetFontName(after.Font().Name);
        if (m_normalFont == before.Font().Color) {
            m_normalFont = after.Font().Color;
            // A selected row goes on showing the selection; the new normal colour appears when it
            // is deselected.
            if (!m_selected)
                TvDBDSelectableObject::SetFontColor(m_normalFont);
        }
        if (m_normalBrush == before.BackgroundColor()) {
            m_normalBrush = after.BackgroundColor();
            if (!m_selected)
                TvDBDSelectableObject::SetBrushColor(m_normalBrush);
        }
        if (PenColor() == before.PenColor())
            SetPenColor(after.PenColor());
        if (FontSize() == before.Font().Size)
            SetFontSize(after.Font().Size);
        if (FontStyle() == before.Font().Style)
            SetFontStyle(after.Font().Style);
        EndUpdate();
    });
}

void TvDBDCustomItem::DoUpdate(quint8 changes, bool& parentChanged)
{
    TvDBDSelectableObject::DoUpdate(changes, parentChanged);
    if (changes & chOptions)
        ApplyRowStyle();
    // An update of a row is reported to the box whatever its kind, and PartUpdated there takes it
    // as a reason to lay out again.
    parentChanged = true;
    // The caption is composed on each update. BuildCaption leaves a matching caption alone, which
    // keeps this from setting off a change of its own every time.
    WithoutHook(this, [this] {
        BeginUpdate();
        BuildCaption();
        EndUpdate();
    });
    Model()->DoChange();
}

void TvDBDCustomItem::TakeRowWidth(int width, const TStood* stood)
{
    // The short way is open only to a row that has nothing pending, does not size itself, carries
    // no relations and lies in a box that is being updated; otherwise SetWidth does the full work.
    if (stood && width != m_rect.Width() && !m_autoSize && m_updateCount == 0 && m_changes == 0 && m_relations.empty()
        && m_parent && m_parent->UpdateCount() > 0) {
        const TRectL rect{m_rect.Left, m_rect.Top, m_rect.Left + width, m_rect.Bottom};
        TRectL text = m_textRect;
        text.Right = m_rect.Left + width;
        // The row was shrunk to its natural size while measured, and the width now given brings it
        // back to exactly where it stood. A row 95 wide, measured at 70 and given 95 again, looks
        // as before, so the rectangles are written directly and only the bounds and the box are
        // told.
        if (rect == stood->Rect && text == stood->Text && m_iconRect == stood->Icon) {
            m_rect = rect;
            m_textRect = text;
            CalcBounds();
            m_parent->AddChange(chGeometry);
            m_parent->PartBoundsChanged();
            m_page->RecalcBounds();
            return;
        }
    }
    SetWidth(width);
}

void TvDBDCustomItem::SetSelected(bool value)
{
    if (value == m_selected)
        return;
    // Selecting is no undoable step, though it changes colours, so recording rests meanwhile.
    TUndoPause pause(Model());
    BeginUpdate();
    TvDBDSelectableObject::SetSelected(value);
    // The base may leave the state as it was, and then the colours must stay too.
    if (m_selected == value) {
        const TvDBDObjectAttr& selected = m_page->Options().Style(vdbdSelected);
        m_brushColor = value ? selected.BackgroundColor() : m_normalBrush;
        m_font.Color = value ? selected.Font().Color : m_normalFont;
        ChangedLook();
    }
    EndUpdate();
}

void TvDBDCustomItem::SetBrushColor(TColor color)
{
    BeginUpdate();
    // Compared with the normal colour, because a selected row shows another one. The hook is
    // called before m_normalBrush changes, while SaveState would still write the old colour, and
    // is then detached so that the base setter does not call it a second time.
    if (color != m_normalBrush)
        CallChangeHook();
    m_normalBrush = color;
    WithoutHook(this, [&] { TvDBDSelectableObject::SetBrushColor(color); });
    EndUpdate();
}

void TvDBDCustomItem::SetFontColor(TColor color)
{
    BeginUpdate();
    if (color != m_normalFont)
        CallChangeHook();
    m_normalFont = color;
    WithoutHook(this, [&] { TvDBDSelectableObject::SetFontColor(color); });
    EndUpdate();
}

void TvDBDCustomItem::SaveState(TvDBDUndoRecord& record)
{
    TvDBDSelectableObject::SaveState(record);
    // The shown colours may be those of the selection. Recording them would make an undo turn the
    // selection look into the row's own colours.
    record.BrushColor = m_normalBrush;
    record.FontColor = m_normalFont;
}

void TvDBDCustomItem::RestoreState(const TvDBDUndoRecord& record)
{
    TvDBDSelectableObject::RestoreState(record);
    // The record holds normal colours, so a row that is selected while it is restored has to be
    // given the selection look again.
    if (m_selected) {
        const TvDBDObjectAttr& selected = m_page->Options().Style(vdbdSelected);
        ApplySelectionLook(selected.BackgroundColor(), selected.Font().Color);
    }
}

// The named frame.

void TvDBDNamedFrame::Construct()
{
    TvDBDComplexFloatObject::Construct();
    const TvDBDObjectAttr& style = GetStyle();
    m_caption = Create<TvDBDSelectableObject>(m_page, this);
    m_name = "List1";
    // The page hears of a name once m_name holds it, here as in SetName.
    m_page->TopObjectRenamed(this);
    m_caption->SetText("List1");
    m_caption->ApplyStyle(style);
    m_caption->SetBorderWidth(1);
    m_caption->SetSelectable(false);
    m_caption->SetDraggable(false);
    m_caption->SetVisible(true);
    m_caption->SetPenWidth(0);

    m_body = Create<TvDBDSelectableObject>(m_page, this);
    m_body->SetSelectable(false);
    m_body->SetDraggable(false);
    m_body->SetVisible(true);

    m_shadow = Create<TvDBDRectObject>(m_page, this);
    m_shadow->SetSelectable(false);
    m_shadow->SetDraggable(false);
    m_shadow->SetPenWidth(0);
    m_shadow->SetVisible(true);
    m_shadow->SetBrushColor(clGrayText);
    m_shadow->SetBrushStyle(bsSolid);

    m_sizeFrame = Create<TvDBDResizeRectObject>(m_page, this);
    m_sizeFrame->SetSelectable(false);
    m_sizeFrame->SetDraggable(false);
    m_sizeFrame->SetPenStyle(psSolid);
    m_sizeFrame->SetPenWidth(1);
    m_sizeFrame->SetBrushStyle(bsSolid);
    m_sizeFrame->SetBorderWidth(8);
    m_sizeFrame->SetBrushColor(clWindow);

    // Deselecting copies these normal colours back into the shown ones, so they come from the
    // frame's own style and never from the selection.
    for (TvDBDSelectableObject* part : {m_caption, m_body}) {
        part->SetNormalBrushColor(style.BackgroundColor());
        part->SetNormalFontColor(style.Font().Color);
    }
    // Paint draws these parts itself and hands the list to PaintObjects together with all the
    // children.
    m_parts = {m_body, m_caption, m_sizeFrame, m_shadow};
    m_hideSubItems = Options().ShowOnlyNames();
    m_textFlags = 0;
}

void TvDBDNamedFrame::AfterConstruction()
{
    TvDBDComplexFloatObject::AfterConstruction();
    ApplyAppearance(true);
    RealignParts();
}

void TvDBDNamedFrame::Destroy()
{
    // The list holds plain pointers to children, so it is emptied before the base tears them down.
    m_parts.clear();
    TvDBDComplexFloatObject::Destroy();
}

void TvDBDNamedFrame::SetName(const QString& name)
{
    if (name == m_name)
        return;
    BeginUpdate();
    m_name = name;
    m_page->TopObjectRenamed(this);
    // Replaces a caption text set through SetCaptionText as well; it has to be set again after a
    // rename.
    m_caption->SetText(name);
    ChangedGeometry();
    EndUpdate();
}

void TvDBDNamedFrame::SetCaptionText(const QString& text)
{
    m_caption->SetText(text.isEmpty() ? m_name : text);
}

void TvDBDNamedFrame::SetHideSubItems(bool value)
{
    if (value == m_hideSubItems)
        return;
    m_hideSubItems = value;
    BeginUpdate();
    ApplyAppearance(false);
    // SetSelected returns at once on an equal value, so going off and on again is what makes it
    // run on a selected box and set the sizing frame by the new m_hideSubItems. The box ends up
    // selected whatever it was before.
    SetSelected(false);
    SetSelected(true);
    EndUpdate();
}

void TvDBDNamedFrame::RealignParts()
{
    const int b = m_sizeFrame->BorderWidth();
    m_sizeFrame->SetRelativeBasePoint({0, 0});
    // Half the border of the sizing frame sticks out around the box. With a border of 8 and a
    // caption 20 high, the caption lies at 4, 4 and the body at 4, 24; a hidden caption moves the
    // body up to 4, 4.
    m_caption->SetRelativeBasePoint({b / 2, b / 2});
    m_body->SetRelativeBasePoint({b / 2, b / 2 + (m_caption->IsVisible() ? m_caption->Height() : 0)});
}

void TvDBDNamedFrame::ApplyAppearance(bool)
{
    // Colours may come from the selection style, while the fonts further down come from the
    // frame's own style, so the caption keeps its measure when selected.
    const TvDBDObjectAttr& style = m_selected ? m_page->Options().Style(vdbdSelected) : GetStyle();
    const TvDBDObjectAttr& own = GetStyle();
    m_caption->BeginUpdate();
    m_body->BeginUpdate();
    WithoutHook(m_body, [&] {
        // The calls name the base setter, which changes the shown colour without going through an
        // override in the class of the part.
        m_body->TvDBDFloatObject::SetBrushColor(style.BackgroundColor());
        m_body->TvDBDFloatObject::SetFontColor(style.Font().Color);
    });
    WithoutHook(m_caption, [&] {
        m_caption->TvDBDFloatObject::SetBrushColor(style.BackgroundColor());
        m_caption->TvDBDFloatObject::SetFontColor(style.Font().Color);
        m_caption->SetFontName(own.Font().Name);
        m_caption->SetFontSize(own.Font().Size);
        m_caption->SetFontStyle(own.Font().Style);
    });
    m_body->EndUpdate();
    m_caption->EndUpdate();
}

// Leaves out the sizing frame, so the rectangle is the same whether the box is selected or not.
// The bounds start unset because an empty rectangle would pull the origin into the union.
TRectL TvDBDNamedFrame::UnselectedRect() const
{
    std::optional<TRectL> bounds;
    for (TvDBDFloatObject* child : m_children)
        if (child != m_sizeFrame && child->IsVisible())
            bounds = bounds ? bounds->United(child->GetObjRect()) : child->GetObjRect();
    return bounds.value_or(TRectL{});
}

void TvDBDNamedFrame::SetSelected(bool value)
{
    if (value == m_selected)
        return;
    TUndoPause pause(Model());
    TvDBDComplexFloatObject::SetSelected(value);
    if (m_selected != value)
        return;
    BeginUpdate();
    if (value)
        ShowSelectedColours();
    else {
        WithoutHook(m_caption, [&] {
            m_caption->TvDBDFloatObject::SetBrushColor(m_caption->NormalBrushColor());
            m_caption->TvDBDFloatObject::SetFontColor(m_caption->NormalFontColor());
        });
        WithoutHook(m_body, [&] {
            m_body->TvDBDFloatObject::SetBrushColor(m_body->NormalBrushColor());
            m_body->TvDBDFloatObject::SetFontColor(m_body->NormalFontColor());
        });
    }
    // The handles show only on a selected box that also shows its rows; a box reduced to its name
    // cannot be resized by them.
    WithoutHook(m_sizeFrame, [&] { m_sizeFrame->SetVisible(value && !m_hideSubItems); });
    EndUpdate();
}

void TvDBDNamedFrame::ShowSelectedColours()
{
    const TvDBDObjectAttr& selected = m_page->Options().Style(vdbdSelected);
    WithoutHook(m_caption, [&] {
        m_caption->TvDBDFloatObject::SetBrushColor(selected.BackgroundColor());
        m_caption->TvDBDFloatObject::SetFontColor(selected.Font().Color);
    });
    WithoutHook(m_body, [&] {
        // The body keeps its normal background and takes only the font colour of the selection,
        // while the caption takes both.
        m_body->TvDBDFloatObject::SetBrushColor(m_body->NormalBrushColor());
        m_body->TvDBDFloatObject::SetFontColor(selected.Font().Color);
    });
}

// The item list.

TvDBDCustomItem* TvDBDCustomItemsList::CreateRow()
{
    auto* row = Create<TvDBDCustomItem>(m_page, this);
    return row;
}

int TvDBDCustomItemsList::AddRow(const QString& text)
{
    InsertRow(RowCount(), text);
    return RowCount() - 1;
}

void TvDBDCustomItemsList::InsertRow(int index, const QString& text)
{
    BeginUpdate();
    TvDBDCustomItem* row = CreateRow();
    row->ApplyStyle(row->GetStyle());
    row->SetBorderWidth(0);
    row->SetSelectable(true);
    row->SetDraggable(false);
    row->SetPenWidth(0);
    WithoutHook(row, [&] { row->SetVisible(!m_hideSubItems); });
    row->SetText(text);
    m_rows.insert(m_rows.begin() + index, row);
    m_rowKeysStale = true;
    // Index must equal the place in m_rows, as layout and RefreshRows look rows up by it. Rows
    // before the new one keep theirs: inserting at 1 into three rows makes the last two 2 and 3.
    for (int i = index; i < RowCount(); ++i)
        m_rows[i]->Index = i;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDCustomItemsList::DeleteRow(int index)
{
    BeginUpdate();
    TvDBDCustomItem* row = m_rows[index];
    // Taken out and renumbered before it is freed, so RemoveChild no longer finds the row and does
    // not erase a second time.
    m_rows.erase(m_rows.begin() + index);
    m_rowKeysStale = true;
    for (int i = index; i < RowCount(); ++i)
        m_rows[i]->Index = i;
    Free(row);
    ChangedGeometry();
    EndUpdate();
}

void TvDBDCustomItemsList::ExchangeRows(int a, int b)
{
    if (a == b)
        return;
    BeginUpdate();
    std::swap(m_rows[a], m_rows[b]);
    m_rowKeysStale = true;
    m_rows[a]->Index = a;
    m_rows[b]->Index = b;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDCustomItemsList::RemoveChild(TvDBDFloatObject* object)
{
    m_layoutCurrent = false;
    TvDBDNamedFrame::RemoveChild(object);
    // A row freed from elsewhere leaves the list too.
    const auto found = std::find(m_rows.begin(), m_rows.end(), object);
    if (found != m_rows.end()) {
        const int index = int(found - m_rows.begin());
        m_rows.erase(found);
        m_rowKeysStale = true;
        for (int i = index; i < RowCount(); ++i)
            m_rows[i]->Index = i;
    }
}

// A flat summary of the rows that lookups walk without touching the rows themselves. Each row
// takes one unit with the key flags in the low byte and the attribute type in the high byte, two
// units for the length of the name, low half first, and then the name. A row "id" of type 1 with
// flags 2 gives 0x0102, 2, 0, i, d. The reference holds until a rebuild.
const std::vector<char16_t>& TvDBDCustomItemsList::RowKeys() const
{
    if (m_rowKeysStale) {
        // Made in one allocation.
        size_t units = 0;
        for (const TvDBDCustomItem* row : m_rows)
            units += 3 + size_t(row->Name().size());
        m_rowKeys.clear();
        m_rowKeys.reserve(units);
        for (const TvDBDCustomItem* row : m_rows) {
            const QString& name = row->Name();
            const auto size = size_t(name.size());
            m_rowKeys.push_back(char16_t(row->KeyFlags() | row->AttrType() << 8));
            m_rowKeys.push_back(char16_t(size & 0xFFFF));
            m_rowKeys.push_back(char16_t(size >> 16));
            m_rowKeys.insert(m_rowKeys.end(), name.utf16(), name.utf16() + size);
        }
        static quint64 generations = 0;
        // The counter is shared by all boxes, so each rebuild gets a number that no earlier
        // summary of any box had.
        m_rowKeysGeneration = ++generations;
        m_rowKeysStale = false;
    }
    return m_rowKeys;
}

// A row with the name and the type wins at once; failing that, the last row with the name counts,
// whatever its type. With "a" as types 0 and 1, asking for type 2 gives the second. An unknown
// name gives the untouched default, whose index FindRow takes as none when negative.
TvDBDCustomItemsList::TRowKey TvDBDCustomItemsList::FindRowKey(const QString& name, quint8 attrType) const
{
    const std::vector<char16_t>& keys = RowKeys();
    TRowKey last;
    int index = 0;
    for (size_t at = 0; at < keys.size(); ++index) {
        const size_t size = size_t(keys[at + 1]) | size_t(keys[at + 2]) << 16;
        if (QStringView(keys.data() + at + 3, qsizetype(size)) == name) {
            if (quint8(keys[at] >> 8) == attrType)
                return {index, quint8(keys[at])};
            last = {index, quint8(keys[at])};
        }
        // Three units of header and the name lead to the next row; index counts rows while at
        // counts units.
        at += 3 + size;
    }
    return last;
}

TvDBDCustomItem* TvDBDCustomItemsList::FindRow(const QString& name, quint8 attrType) const
{
    const int index = FindRowKey(name, attrType).Index;
    return index < 0 ? nullptr : m_rows[size_t(index)];
}

quint8 TvDBDCustomItemsList::FindRowKeyFlags(const QString& name, quint8 attrType) const
{
    return FindRowKey(name, attrType).Flags;
}

// Has no fallback to a row of another type, unlike FindRow.
TvDBDCustomItem* TvDBDCustomItemsList::FindExactRow(const QString& name, quint8 attrType) const
{
    const std::vector<char16_t>& keys = RowKeys();
    size_t index = 0;
    for (size_t at = 0; at < keys.size(); ++index) {
        const size_t size = size_t(keys[at + 1]) | size_t(keys[at + 2]) << 16;
        if (quint8(keys[at] >> 8) == attrType && QStringView(keys.data() + at + 3, qsizetype(size)) == name)
            return m_rows[index];
        at += 3 + size;
    }
    return nullptr;
}

void TvDBDCustomItemsList::SetForeignKeyFlags(const QStringList& names)
{
    BeginUpdate();
    for (TvDBDCustomItem* row : m_rows) {
        auto* attribute = dynamic_cast<TvDBDBaseTableAttribute*>(row);
        if (!attribute)
            continue;
        // Names are compared without regard to case here, whereas the row lookups compare exactly.
        const bool flag = names.contains(row->Name(), Qt::CaseInsensitive);
        if (flag == attribute->ForeignKey())
            continue;
        // GetStyle may answer differently once the flag is changed, so the old style is copied
        // first. ReapplyStyle needs both to tell the inherited parts of the look from those set by
        // hand.
        TvDBDObjectAttr before;
        before.CopyFrom(attribute->GetStyle());
        attribute->SetForeignKey(flag);
        attribute->ReapplyStyle(before, attribute->GetStyle());
    }
    EndUpdate();
}

void TvDBDCustomItemsList::Destroy()
{
    // Emptied before the base destroys the children, so that neither the list nor its summary
    // outlives the rows.
    m_rows.clear();
    m_rowKeysStale = true;
    m_metadata.reset();
    TvDBDNamedFrame::Destroy();
}

// The metadata object is cleared and reused from one call to the next. Its comment becomes the
// caption, and an empty comment shows the name. Without a host callback it is dropped, and false
// sends RefreshRows to the rows event.
bool TvDBDCustomItemsList::ReadMetadata()
{
    TvDBDModel* model = Model();
    if (!model->GetEntityMetadata) {
        m_metadata.reset();
        return false;
    }
    if (m_metadata)
        m_metadata->Clear();
    else
        m_metadata = std::make_unique<TvDBDEntityMetadata>();
    model->GetEntityMetadata(this, m_name, *m_metadata);
    SetCaptionText(m_metadata->Comment);
    return true;
}

// Fits the rows to the wanted pairs of name and type while keeping as many row objects as it can:
// add missing ones, delete surplus ones, rename what is left over, then swap into order. Rows A,
// B, C with A, D wanted lose C, and B is renamed to D, so A keeps its object and its look.
void TvDBDCustomItemsList::RefreshRows()
{
    std::vector<std::pair<QString, quint8>> names;
    if (ReadMetadata()) {
        for (const TvDBDEntityColumn& column : m_metadata->Columns)
            names.emplace_back(column.Name, column.AttrType);
    } else {
        const auto event = GetRowsEvent();
        if (!event)
            return;
        QStringList list;
        event(m_name, list);
        for (const QString& name : list)
            names.emplace_back(name, quint8(0));
    }
    // Name and type in one string, since two rows may share a name and differ in type.
    auto key = [](const QString& name, quint8 type) { return name + QChar(0) + QChar(type); };
    std::unordered_map<QString, int> wanted;
    // emplace keeps the first entry, so a pair listed twice counts at its first place.
    for (int i = 0; i < int(names.size()); ++i)
        wanted.emplace(key(names[i].first, names[i].second), i);
    auto wantedIndex = [&](const TvDBDCustomItem* row) {
        const auto found = wanted.find(key(row->Name(), row->AttrType()));
        return found == wanted.end() ? -1 : found->second;
    };
    BeginUpdate();
    while (RowCount() < int(names.size())) {
        const int index = AddRow({});
        m_rows[index]->ApplyRowStyle();
    }
    // Goes backwards, so a deletion does not shift the rows still to be looked at, and stops as
    // soon as the count fits.
    for (int i = RowCount() - 1; i >= 0 && RowCount() > int(names.size()); --i)
        if (wantedIndex(m_rows[i]) < 0)
            DeleteRow(i);
    // Rows whose pair is not wanted take the wanted pairs that have no row.
    std::unordered_map<QString, TvDBDCustomItem*> present;
    for (TvDBDCustomItem* row : m_rows)
        if (wantedIndex(row) >= 0)
            present.emplace(key(row->Name(), row->AttrType()), row);
    size_t reuse = 0;
    for (const auto& [name, type] : names) {
        if (present.contains(key(name, type)))
            continue;
        // A row that was just renamed counts as wanted from then on, so the search moves past it
        // and never has to go back.
        while (reuse < m_rows.size() && wantedIndex(m_rows[reuse]) >= 0)
            ++reuse;
        if (reuse == m_rows.size())
            break;
        TvDBDCustomItem* row = m_rows[reuse];
        row->SetName(name);
        row->SetAttrType(type);
        present.emplace(key(name, type), row);
    }
    for (int i = 0; i < int(names.size()) && i < RowCount(); ++i) {
        const auto found = present.find(key(names[i].first, names[i].second));
        // Places before i are already right and are not touched again, because the row for place i
        // is found at or after it.
        if (found != present.end() && found->second->Index != i)
            ExchangeRows(i, found->second->Index);
    }
    // A copy, so that the loop holds even if refreshing a row alters the list.
    for (TvDBDCustomItem* row : std::vector(m_rows))
        row->RefreshAttributes();
    EndUpdate();
}

void TvDBDCustomItemsList::ClearSizeRect()
{
    // A right edge of 0 stands for no requested size, here and in the layout, the undo record and
    // DoUpdate.
    if (m_sizeRect.Right == 0)
        return;
    BeginUpdate();
    m_sizeRect = {};
    m_layoutCurrent = false;
    RealignParts();
    EndUpdate();
}

void TvDBDCustomItemsList::RealignParts()
{
    // The setters below cause updates of the box that lead back here; the flag ends those inner
    // calls.
    if (m_inLayout)
        return;
    m_inLayout = true;
    BeginUpdate();
    // The caption's height places the body before the caption takes its natural size at the end.
    const int captionHeightBefore = m_caption->Height();
    // Asked before anything is moved or measured, and narrowed further down when a row turns out
    // to have changed.
    bool settled = LayoutSettlesInOnePass();
    TvDBDNamedFrame::RealignParts();
    const int b = m_sizeFrame->BorderWidth();
    // A requested rectangle fixes the position too, so the box goes to its corner.
    if (m_sizeRect.Right > 0 && GetBasePoint() != m_sizeRect.TopLeft())
        SetBasePoint(m_sizeRect.TopLeft());
    int w0 = 0, h0 = 0;
    // A requested width of 60 or less is not honoured and leaves the natural size. Otherwise the
    // border comes off: 208 with a border of 8 asks for a body 200 wide.
    if (m_sizeRect.Width() > 60) {
        w0 = m_sizeRect.Width() - b;
        h0 = m_sizeRect.Height() - b;
    }
    const int captionHeight = m_caption->IsVisible() ? m_caption->Height() : 0;
    if (m_body->IsVisible()) {
        std::vector<TvDBDCustomItem*> list = m_rows;
        // Sorting a copy changes the order in which rows are laid out, not their Index, which is
        // why stood goes by Index and natural by layout order.
        SortRows(list);
        const int bodyY = m_body->BasePointL().y();
        int x = 4, y = bodyY + 4, maxW = 10;
        BeforeRows(list, x, y);
        // Where each row stood, by its place in the rows, when nothing will update it before it takes its width.
        std::vector<std::optional<TvDBDCustomItem::TStood>> stood(m_rows.size());
        // The natural size each row was laid out at, in the order laid out.
        std::vector<TvDBDRectObject::TAutoLayout> natural;
        natural.reserve(list.size());
        for (int i = 0; i < int(list.size()); ++i) {
            TvDBDCustomItem* row = list[i];
            row->BeginUpdate();
            row->SetRelativeBasePoint({x, y});
            // The count of 1 is the BeginUpdate just above. A row with changes pending or another
            // update open is not noted, and TakeRowWidth then goes through SetWidth.
            if (row->UpdateCount() == 1 && row->PendingChanges() == 0 && row->Index >= 0
                && row->Index < int(m_rows.size()) && m_rows[size_t(row->Index)] == row)
                stood[size_t(row->Index)] = TvDBDCustomItem::TStood{row->RectL(), row->TextRectL(), row->IconRectL()};
            row->DoAutoSize();
            natural.push_back({row->RectL(), row->IconRectL(), row->TextRectL()});
            row->EndUpdate();
            y += row->Height();
            AfterRow(list, i, y, x);
            maxW = std::max(maxW, row->Width());
        }
        AfterRows(list, x, y);
        maxW = std::max({maxW, 60, w0});
        // From the top of the body to the end of the rows, with a margin of 4 and one more: three
        // rows of 16 end at 52, which gives 57. A requested height less the caption, and 45 at the
        // least, can raise it.
        int h = y + 4 - bodyY + 1;
        if (h < h0 - captionHeight)
            h = h0 - captionHeight;
        h = std::max(h, 45);
        m_body->SetRect({0, 0, maxW, h});
        const int bodyBottom = m_body->GetObjRect().Bottom;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            TvDBDCustomItem* row = m_rows[i];
            // All rows get the same width, 5 less than the body, since they start 4 in from its
            // left edge.
            row->TakeRowWidth(maxW - 5, stood[i] ? &*stood[i] : nullptr);
            WithoutHook(row, [&] { row->SetVisible(!m_hideSubItems && row->GetObjRect().Bottom < bodyBottom); });
        }
        // A row whose caption, font or icon changed after it was measured is laid out anew by the next layout.
        for (size_t i = 0; settled && i < list.size(); ++i)
            settled = list[i]->AutoLayout() == natural[i];
        MoveChildToEnd(m_body);
    }
    MoveChildToEnd(m_sizeFrame);
    MoveChildToEnd(m_shadow);
    m_caption->DoAutoSize();
    // Without a requested width the wider one sets the width: a body of 60 under a caption of 90
    // becomes 90. With one, the body keeps its width and the caption is fitted to it.
    if (w0 <= 0 && m_body->Width() < m_caption->Width())
        m_body->SetWidth(m_caption->Width());
    if (m_body->IsVisible())
        m_caption->SetWidth(m_body->Width());
    if (m_body->IsVisible())
        m_sizeFrame->SetRect({0, 0, m_body->Width() + b, m_body->Height() + m_caption->Height() + b});
    else
        m_sizeFrame->SetRect({0, 0, m_caption->Width() + b, m_caption->Height() + b});
    m_shadow->SetRect({0, 0, m_body->Width(), m_body->Height()});
    // The same size as the body, shifted by 4 to the right and down, so only a strip of it shows.
    m_shadow->SetRelativeBasePoint({b / 2 + 4, m_body->BasePointL().y() + 4});
    if (m_body->IsVisible())
        RowsArranged();
    ChangedGeometry();
    // Parts updated from here on make the layout stale again.
    const bool captionKept = m_caption->Height() == captionHeightBefore;
    m_layoutCurrent = settled && captionKept;
    // Ended while m_inLayout is still set, so the geometry change just reported does not start
    // another layout.
    EndUpdate();
    m_inLayout = false;
    // The body stands below the caption as it was; a caption that took another height, from another font or text,
    // has the body placed below it as it is now.
    if (!captionKept && LayoutSettlesInOnePass() && !m_relayingCaption) {
        // Allows one more pass only. A caption whose height still differed in that pass would
        // otherwise repeat the layout without end.
        m_relayingCaption = true;
        RealignParts();
        m_relayingCaption = false;
    }
}

// Only warms the processor's cache for data read soon after; no result depends on it.
void TvDBDCustomItemsList::PrefetchParts(int stage, bool connectors) const
{
    TvDBDNamedFrame::PrefetchParts(stage, connectors);
    // The relations read the summary of the rows when they are laid out.
    if (stage == 1 && connectors && !m_rowKeys.empty())
        __builtin_prefetch(m_rowKeys.data());
}

int TvDBDCustomItemsList::AddChild(TvDBDFloatObject* object)
{
    m_layoutCurrent = false;
    return TvDBDNamedFrame::AddChild(object);
}

void TvDBDCustomItemsList::PartUpdated(TvDBDFloatObject* part, quint8 changes)
{
    // Colours are no part of the layout, nor whether the sizing frame shows; anything else of a part may be.
    const quint8 look = part == m_sizeFrame ? quint8(chLook | chShown) : quint8(chLook);
    const bool framePart = part == m_caption || part == m_body || part == m_sizeFrame || part == m_shadow;
    // Any change of a row makes the layout stale. A frame part does so only by more than its look,
    // or when it sizes itself and might take another size.
    if (!framePart || (changes & ~look) != 0 || static_cast<TvDBDRectObject*>(part)->AutoSize())
        m_layoutCurrent = false;
}

void TvDBDCustomItemsList::ApplyAppearance(bool restyleRows)
{
    BeginUpdate();
    TvDBDNamedFrame::ApplyAppearance(restyleRows);
    // With the rows hidden only the caption remains, and it draws the border of the box itself.
    m_caption->SetPenWidth(m_hideSubItems ? 1 : 0);
    for (TvDBDFloatObject* child : std::vector(m_children))
        if (child != m_caption && child != m_sizeFrame)
            WithoutHook(child, [&] { child->SetVisible(!m_hideSubItems); });
    for (TvDBDCustomItem* row : m_rows) {
        row->BeginUpdate();
        // chOptions makes the row take its style anew in DoUpdate, which drops colours set by
        // hand; chLook keeps them.
        row->AddChange(restyleRows ? chOptions : chLook);
        row->EndUpdate();
    }
    RealignParts();
    EndUpdate();
}

void TvDBDCustomItemsList::DoUpdate(quint8 changes, bool& parentChanged)
{
    TvDBDNamedFrame::DoUpdate(changes, parentChanged);
    // The requested rectangle follows a box that has moved, or RealignParts would pull the box
    // back to the old corner. During a resize the mouse leads the rectangle, so it is left alone
    // while a handle is held.
    if ((changes & (chMoved | chGeometry)) && m_sizeRect.Right != 0 && m_sizeHandle < 0) {
        const QPoint p = GetBasePoint();
        m_sizeRect = m_sizeRect.Offset(p - m_sizeRect.TopLeft());
    }
    if (changes & chOptions) {
        m_hideSubItems = Options().ShowOnlyNames();
        ApplyAppearance(false);
    }
    // A move or a selection changes nothing a layout is made from, but a stale layout is laid out anew with it.
    if ((changes & (chOptions | chGeometry)) || ((changes & (chMoved | chSelection)) && !m_layoutCurrent))
        RealignParts();
    Model()->DoChange();
}

// One update of the box around both parts, so the caption and the body do not each cause a layout.
template <class Setter>
static void SetOnParts(TvDBDCustomItemsList* box, TvDBDSelectableObject* caption, TvDBDSelectableObject* body,
                       Setter&& set)
{
    box->BeginUpdate();
    set(caption);
    set(body);
    box->EndUpdate();
}

void TvDBDCustomItemsList::SetBrushColor(TColor color)
{
    BeginUpdate();
    if (color != m_brushColor)
        CallChangeHook();
    // The colour goes to three places: the normal colours to return to after a selection, the
    // box's own value, and the colours the parts show now. The hook is called once for the box and
    // detached for all of these.
    m_caption->SetNormalBrushColor(color);
    m_body->SetNormalBrushColor(color);
    WithoutHook(this, [&] { TvDBDNamedFrame::SetBrushColor(color); });
    WithoutHook(m_caption, [&] { m_caption->TvDBDFloatObject::SetBrushColor(color); });
    WithoutHook(m_body, [&] { m_body->TvDBDFloatObject::SetBrushColor(color); });
    EndUpdate();
}

void TvDBDCustomItemsList::SetFontColor(TColor color)
{
    BeginUpdate();
    if (color != m_font.Color)
        CallChangeHook();
    m_caption->SetNormalFontColor(color);
    m_body->SetNormalFontColor(color);
    WithoutHook(this, [&] { TvDBDNamedFrame::SetFontColor(color); });
    WithoutHook(m_caption, [&] { m_caption->TvDBDFloatObject::SetFontColor(color); });
    WithoutHook(m_body, [&] { m_body->TvDBDFloatObject::SetFontColor(color); });
    EndUpdate();
}

void TvDBDCustomItemsList::SetFontName(const QString& name)
{
    if (name != m_font.Name)
        CallChangeHook();
    // The hook has been called above with the old font still in place, so the base setter runs
    // without it.
    WithoutHook(this, [&] { TvDBDNamedFrame::SetFontName(name); });
    SetOnParts(this, m_caption, m_body, [&](TvDBDSelectableObject* part) { part->SetFontName(name); });
}

void TvDBDCustomItemsList::SetFontSize(int size)
{
    if (size != m_font.Size)
        CallChangeHook();
    WithoutHook(this, [&] { TvDBDNamedFrame::SetFontSize(size); });
    SetOnParts(this, m_caption, m_body, [&](TvDBDSelectableObject* part) { part->SetFontSize(size); });
}

void TvDBDCustomItemsList::SetFontStyle(quint8 style)
{
    if (style != m_font.Style)
        CallChangeHook();
    WithoutHook(this, [&] { TvDBDNamedFrame::SetFontStyle(style); });
    SetOnParts(this, m_caption, m_body, [&](TvDBDSelectableObject* part) { part->SetFontStyle(style); });
}

void TvDBDCustomItemsList::SetPenColor(TColor color)
{
    if (color != m_penColor)
        CallChangeHook();
    WithoutHook(this, [&] { TvDBDNamedFrame::SetPenColor(color); });
    SetOnParts(this, m_caption, m_body, [&](TvDBDSelectableObject* part) { part->SetPenColor(color); });
}

void TvDBDCustomItemsList::SaveState(TvDBDUndoRecord& record)
{
    TvDBDNamedFrame::SaveState(record);
    record.NormalBrushColor = m_caption->NormalBrushColor();
    record.NormalFontColor = m_caption->NormalFontColor();
    // Normal colours again, because the shown ones of a selected box belong to the selection.
    record.BrushColor = m_caption->NormalBrushColor();
    record.FontColor = m_caption->NormalFontColor();
    record.ObjectName = m_name.left(255);
    // The requested size, which the restore gives back.
    record.Right = m_sizeRect.Right != 0 ? m_sizeRect.Width() : 0;
    record.Bottom = m_sizeRect.Right != 0 ? m_sizeRect.Height() : 0;
}

void TvDBDCustomItemsList::RestoreState(const TvDBDUndoRecord& record)
{
    BeginUpdate();
    // Finishes the restore on leaving the function, after CalcBounds: first a layout from the
    // restored size, then the end of the update.
    struct TEnd {
        TvDBDCustomItemsList* Box;
        ~TEnd()
        {
            Box->m_inLayout = false;
            Box->RealignParts();
            Box->EndUpdate();
        }
    } end{this};
    // Right and Bottom of the record are a width and a height here, as SaveState writes them: X
    // 100 and Right 200 give a right edge of 300. Set before the base restores the rest, so that
    // its updates already find the restored size.
    m_sizeRect =
        record.Right != 0 ? TRectL{record.X, record.Y, record.X + record.Right, record.Y + record.Bottom} : TRectL{};
    m_layoutCurrent = false;
    TvDBDNamedFrame::RestoreState(record);
    // The record holds the normal colours; a selected box goes on showing the selection.
    if (m_selected)
        ShowSelectedColours();
    CalcBounds();
}

void TvDBDCustomItemsList::Paint(QPainter& painter, const QRegion& region, bool onScreen,
                                 const TvDBDScalingSystem& scaling)
{
    // The order is the stacking: shadow, caption, body, then the rows, and the sizing frame over
    // all of them.
    if (m_shadow->IsVisible())
        m_shadow->Paint(painter, region, onScreen, scaling);
    if (m_caption->IsVisible())
        m_caption->Paint(painter, region, onScreen, scaling);
    if (m_body->IsVisible()) {
        m_body->Paint(painter, region, onScreen, scaling);
        // The rows and other children are held inside the caption and the body, so nothing spills
        // over the edge of the box.
        const QRegion clip = (m_body->GetRegion(scaling) + m_caption->GetRegion(scaling)).intersected(region);
        painter.save();
        painter.setClipRegion(clip, Qt::IntersectClip);
        TvDBDCustomModelPage::PaintObjects(m_children, painter, clip, m_layer, onScreen, scaling, &m_parts);
        painter.restore();
    }
    if (m_sizeFrame->IsVisible())
        m_sizeFrame->Paint(painter, region, onScreen, scaling);
}

void TvDBDCustomItemsList::Invalidate()
{
    // The parts share the box's page, which repaints all of itself when its update ends.
    if (m_page->RepaintsAtEnd())
        return;
    for (TvDBDFloatObject* part :
         {static_cast<TvDBDFloatObject*>(m_shadow), static_cast<TvDBDFloatObject*>(m_body),
          static_cast<TvDBDFloatObject*>(m_sizeFrame), static_cast<TvDBDFloatObject*>(m_caption)})
        if (part)
            part->TvDBDFloatObject::Invalidate();
}

bool TvDBDCustomItemsList::IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling)
{
    return (m_body->IsVisible() && m_body->IntersectsRegion(region, scaling))
           || (m_caption->IsVisible() && m_caption->IntersectsRegion(region, scaling))
           || (m_sizeFrame->IsVisible() && region.intersects(m_sizeFrame->GetRegion(scaling).boundingRect()));
}

quint8 TvDBDCustomItemsList::HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object)
{
    // The handles are asked first, as they lie over the rest, and a hit names the box and not its
    // sizing frame, so the mouse events that follow come to the box.
    if (m_sizeFrame->IsVisible()) {
        int index;
        const quint8 code = m_sizeFrame->HitHandle(pointL, index);
        if (code >= hcLeftRight && code <= hcNWSE) {
            object = this;
            return code;
        }
    }
    return TvDBDNamedFrame::HitTest(window, pointL, object);
}

void TvDBDCustomItemsList::MouseDown(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point,
                                     QPoint pointL, TShiftState shift)
{
    TvDBDNamedFrame::MouseDown(window, button, hitCode, point, pointL, shift);
    if (hitCode >= hcLeftRight && hitCode <= hcNWSE && button == Qt::LeftButton) {
        int index;
        m_sizeFrame->HitHandle(pointL, index);
        if (index < 0)
            return;
        // Keeps the pull on a handle from moving the whole box; MouseUp allows dragging again.
        m_draggable = false;
        // Kept for MouseUp, which needs the earlier request for the undo step. The new rectangle
        // starts from the frame as it stands, so a box without a requested size begins at its
        // natural one.
        m_sizeRectBefore = m_sizeRect;
        m_sizeRect = m_sizeFrame->GetRect();
        m_sizeHandle = index;
        m_layoutCurrent = false;
        window->SetSizingRect(m_sizeRect);
    }
}

void TvDBDCustomItemsList::MouseMove(TvDBDesignWindow* window, TShiftState shift, quint8 hitCode, QPoint point,
                                     QPoint pointL)
{
    if (m_sizeHandle < 0 || window->ReadOnly || !(shift.Buttons & Qt::LeftButton)) {
        TvDBDNamedFrame::MouseMove(window, shift, hitCode, point, pointL);
        return;
    }
    QPoint p = Options().SnapToGrid() ? m_page->SnapPoint(pointL) : pointL;
    const TRectL& area = Options().AreaL();
    // A point outside the drawing area is ignored, and the rectangle stays at its last good place.
    if (p.x() < area.Left || p.x() > area.Right || p.y() < area.Top || p.y() > area.Bottom)
        return;
    TRectL& r = m_sizeRect;
    m_layoutCurrent = false;
    // The handles count clockwise from the top left corner: even numbers are corners and move two
    // edges, odd ones are sides and move one.
    switch (m_sizeHandle) {
    case 0:
        r.Left = p.x();
        r.Top = p.y();
        break;
    case 1:
        r.Top = p.y();
        break;
    case 2:
        r.Top = p.y();
        r.Right = p.x();
        break;
    case 3:
        r.Right = p.x();
        break;
    case 4:
        r.Right = p.x();
        r.Bottom = p.y();
        break;
    case 5:
        r.Bottom = p.y();
        break;
    case 6:
        r.Bottom = p.y();
        r.Left = p.x();
        break;
    default:
        r.Left = p.x();
        break;
    }
    // Pulling an edge past the opposite one turns the rectangle over, and it is kept that way so
    // the handle still moves the same edge. A left edge pulled to 350 with the right at 300 is
    // shown as 300 to 350.
    window->SetSizingRect(r.Normalized());
}

void TvDBDCustomItemsList::MouseUp(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point,
                                   QPoint pointL, TShiftState shift)
{
    m_draggable = true;
    if (m_sizeHandle >= 0) {
        const TRectL requested = m_sizeRect.Normalized();
        // Let go before the layout, so that DoUpdate treats later moves of the box as moves and
        // not as part of the resize.
        m_sizeHandle = -1;
        m_layoutCurrent = false;
        // The step remembers the size before the resize.
        m_sizeRect = m_sizeRectBefore;
        CallChangeHook();
        // The requested size goes in only after the hook has run, and RealignParts below then lays
        // the box out to it.
        m_sizeRect = requested;
        window->SetSizingRect({});
        m_page->Select(this);
        RealignParts();
    }
    TvDBDNamedFrame::MouseUp(window, button, hitCode, point, pointL, shift);
}

} // namespace quillon
