/*
 * Implements the table, view, procedure and function boxes of the diagram, their rows and their
 * links to relations. RefreshAll reads the rows and then the foreign keys, from the metadata if
 * there is any and else through the model's events. During layout, SortRows orders the rows, and
 * the methods called before, between and after them place the separator lines. Relations enter and
 * leave a box's lists through the attach and detach methods, and Destroy counts on that.
 * ChangeHook is set aside where a change must not be reported as one of its own.
 */
#include "designer/model/boxes.h"

#include "designer/model/relations.h"
#include "foundation/localized_text.h"

#include <QMenu>

#include <algorithm>

namespace quillon {

namespace {

// Removes the first match only, and does nothing when there is none. A relation from a box to
// itself is listed twice, so each detach must take out one entry and leave the other.
template <class T>
void Erase(std::vector<T*>& list, const void* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

} // namespace

// Attribute rows.

void TvDBDBaseTableAttribute::SetFlag(bool& flag, bool value)
{
    // An equal value stops here and costs no new layout. Otherwise the flag is stored before
    // KeysChanged and ChangedGeometry, so that whatever they set off finds the new value.
    if (flag == value)
        return;
    BeginUpdate();
    flag = value;
    KeysChanged();
    ChangedGeometry();
    EndUpdate();
}

// With at most one flag set, the result is one of the options' own styles. With more it is
// m_composed, which the next call fills anew, so a caller who needs the old look must copy it, as
// RefreshAttributes does.
const TvDBDObjectAttr& TvDBDBaseTableAttribute::GetStyle() const
{
    const TvDBDCustomModelOptions& options = m_page->Options();
    const std::pair<bool, TvDBDObjectType> flags[] = {{m_notNull, vdbdNotNullField},
                                                      {m_autoInc, vdbdAutoIncrement},
                                                      {m_foreignKey, vdbdForeignKey},
                                                      {m_unique, vdbdUniqueField},
                                                      {m_primaryKey, vdbdPrimaryKey}};
    const int set = int(std::count_if(std::begin(flags), std::end(flags), [](const auto& f) { return f.first; }));
    if (set <= 1) {
        for (const auto& [on, type] : flags)
            if (on)
                return options.Style(type);
        return options.Style(vdbdField);
    }
    // Two or more flags: the field style with what each flag's style changes, the primary key's last.
    const TvDBDObjectAttr& field = options.Style(vdbdField);
    m_composed.CopyFrom(field);
    TFontAttr font = field.Font();
    // Later flags win, but only where their style differs from the field style. With not null and
    // primary key set, the key's background replaces that of not null if it differs from the
    // field's; if it equals the field's, the not null background stays.
    for (const auto& [on, type] : flags) {
        if (!on)
            continue;
        const TvDBDObjectAttr& k = options.Style(type);
        if (k.BackgroundColor() != field.BackgroundColor())
            m_composed.SetBackgroundColor(k.BackgroundColor());
        if (k.PenColor() != field.PenColor())
            m_composed.SetPenColor(k.PenColor());
        if (k.Font().Name != field.Font().Name)
            font.Name = k.Font().Name;
        if (k.Font().Size != field.Font().Size)
            font.Size = k.Font().Size;
        if (k.Font().Color != field.Font().Color)
            font.Color = k.Font().Color;
        if (k.Font().Style != field.Font().Style)
            font.Style = k.Font().Style;
    }
    m_composed.SetFont(font);
    return m_composed;
}

// An unset domain or type adds no line: a not null primary key "id" of type INTEGER without a
// domain gives id, Type: INTEGER, Primary key and Not Null.
QString TvDBDBaseTableAttribute::GetHint()
{
    QStringList lines{m_name};
    if (!m_domain.isEmpty())
        lines << "Domain: " + m_domain;
    if (!m_dataType.isEmpty())
        lines << "Type: " + m_dataType;
    if (m_primaryKey)
        lines << "Primary key";
    if (m_notNull)
        lines << "Not Null";
    if (m_unique)
        lines << "Unique";
    return lines.join('\r');
}

void TvDBDBaseTableAttribute::Activate()
{
    Model()->PopupObject = this;
}

// The primary key outranks the unique flag: a row with primary, foreign and unique set gets
// icFieldPFK. The unique and foreign pair is tested before the single flags, or such a row would
// end as icFieldFK.
TvDBDIcon TvDBDBaseTableAttribute::RowIcon() const
{
    if (m_primaryKey)
        return m_foreignKey ? icFieldPFK : icFieldPK;
    if (m_unique && m_foreignKey)
        return icFieldUFK;
    if (m_foreignKey)
        return icFieldFK;
    if (m_unique)
        return icFieldUnique;
    return icField;
}

// With icons switched off an empty pixmap is set, which takes away an icon shown before.
void TvDBDBaseTableAttribute::ApplyIcon()
{
    const TvDBDModelOptions& options = TvDBDModel::OptionsOf(m_page);
    SetIcon(options.ShowAttrIcons() ? options.Icon(RowIcon()) : QPixmap());
}

void TvDBDBaseTableAttribute::BuildCaption()
{
    TvDBDCustomItem::BuildCaption();
    ApplyIcon();
}

void TvDBDBaseTableAttribute::ApplyRowStyle()
{
    TvDBDCustomItem::ApplyRowStyle();
    // The hook is set aside so that a font that merely follows the style is not reported as a
    // change to the row, and is put back for later changes.
    auto hook = std::move(ChangeHook);
    ChangeHook = nullptr;
    SetFontStyle(GetStyle().Font().Style);
    ChangeHook = std::move(hook);
    ApplyIcon();
}

void TvDBDBaseTableAttribute::RefreshAttributes()
{
    // GetStyle may return m_composed, which the second GetStyle call overwrites, so the old look
    // is copied before the flags are read anew. If the five flags come out the same, the row is
    // not restyled.
    TvDBDObjectAttr before;
    before.CopyFrom(GetStyle());
    const bool flags[] = {m_primaryKey, m_foreignKey, m_notNull, m_unique, m_autoInc};
    ReadAttributes();
    const bool now[] = {m_primaryKey, m_foreignKey, m_notNull, m_unique, m_autoInc};
    if (!std::equal(std::begin(flags), std::end(flags), std::begin(now)))
        ReapplyStyle(before, GetStyle());
}

// Returns false, with nothing changed, when there is no owner, no metadata or no such column in
// it; the callers then fall back on the model's events. The argument may be true only for a
// TvDBDStoredProcAttribute, since the cast below is not checked.
bool TvDBDBaseTableAttribute::ReadFromMetadata(bool procedure)
{
    TvDBDEntityMetadata* metadata = Owner() ? Owner()->Metadata() : nullptr;
    const TvDBDEntityColumn* column = metadata ? metadata->FindColumn(m_name, m_attrType) : nullptr;
    if (!column)
        return false;
    BeginUpdate();
    SetPrimaryKey(metadata->InPrimaryKey(m_name));
    if (procedure) {
        SetAttrType(column->AttrType);
        static_cast<TvDBDStoredProcAttribute*>(this)->ParamType = column->ParamType;
    }
    SetNotNull(column->NotNull);
    SetDataType(column->DataType);
    SetDomain(column->Domain);
    SetIsAutoInc(column->AutoInc);
    SetUnique(metadata->InUniqueKey(m_name));
    SetForeignKey(metadata->InForeignKey(m_name));
    SetInfoText(metadata->OptionalTag(*column) + metadata->KeyTags(m_name) + column->Extra);
    ChangedGeometry();
    EndUpdate();
    return true;
}

void TvDBDTableAttribute::Construct()
{
    TvDBDBaseTableAttribute::Construct();
    m_popupMenu = Model()->FieldPopupMenu;
}

// Without metadata and without the event, the row keeps what it has. The event gives no foreign
// key flag; TvDBDBaseTable::RefreshRelations supplies that from the relations.
void TvDBDTableAttribute::ReadAttributes()
{
    if (ReadFromMetadata(false))
        return;
    TvDBDModel* model = Model();
    if (!model->GetTableColumnParams)
        return;
    BeginUpdate();
    bool pk = false, nn = false, autoInc = false, unique = false;
    QString dataType, domain;
    model->GetTableColumnParams(Owner()->Name(), m_name, pk, nn, dataType, domain, autoInc, unique);
    SetAttrType(0);
    SetPrimaryKey(pk);
    SetNotNull(nn);
    SetDataType(dataType);
    SetDomain(domain);
    SetIsAutoInc(autoInc);
    SetUnique(unique);
    EndUpdate();
}

void TvDBDTableAttribute::DblClick(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState)
{
    Model()->DoEditTableColumn(this);
}

void TvDBDViewAttribute::Construct()
{
    TvDBDBaseTableAttribute::Construct();
    m_popupMenu = Model()->ViewPopupMenu;
}

// Without metadata, only the dmsOracle event reports keys, not null, auto increment and unique. On
// other servers these keep their false defaults, so the flags are cleared and just type and domain
// are read.
void TvDBDViewAttribute::ReadAttributes()
{
    if (ReadFromMetadata(false))
        return;
    TvDBDModel* model = Model();
    bool pk = false, nn = false, autoInc = false, unique = false;
    QString dataType, domain;
    if (model->Server == dmsOracle) {
        if (!model->GetViewColumnParamsEx)
            return;
        BeginUpdate();
        model->GetViewColumnParamsEx(Owner()->Name(), m_name, pk, nn, dataType, domain, autoInc, unique);
    } else {
        if (!model->GetViewColumnParams)
            return;
        BeginUpdate();
        model->GetViewColumnParams(Owner()->Name(), m_name, dataType, domain);
    }
    SetAttrType(0);
    SetPrimaryKey(pk);
    SetNotNull(nn);
    SetDataType(dataType);
    SetDomain(domain);
    SetIsAutoInc(autoInc);
    SetUnique(unique);
    EndUpdate();
}

void TvDBDStoredProcAttribute::Construct()
{
    TvDBDBaseTableAttribute::Construct();
    m_popupMenu = Model()->ProcsPopupMenu;
}

// The base assigns the procedure menu, so the function menu has to be set after it.
void TvDBDStoredFuncAttribute::Construct()
{
    TvDBDStoredProcAttribute::Construct();
    m_popupMenu = Model()->FuncPopupMenu;
}

// The kind of the box alone decides, so key flags do not change the style of these rows as they do
// in the base.
const TvDBDObjectAttr& TvDBDStoredProcAttribute::GetStyle() const
{
    return m_page->Options().Style(dynamic_cast<const TvDBDStoredFunc*>(m_parent) ? vdbdFunction : vdbdProcedure);
}

QString TvDBDStoredProcAttribute::GetHint()
{
    if (!IsParameter())
        return TvDBDBaseTableAttribute::GetHint();
    QStringList lines{m_name};
    if (!m_dataType.isEmpty())
        lines << "Type: " + m_dataType;
    // A return value gets no direction line, as ptReturn has no entry in this array.
    static const char* const directions[] = {"In", "Out", "Inout"};
    if (ParamType < ptReturn)
        lines << directions[ParamType];
    return lines.join('\r');
}

TvDBDIcon TvDBDStoredProcAttribute::RowIcon() const
{
    if (!IsParameter())
        return TvDBDBaseTableAttribute::RowIcon();
    static constexpr TvDBDIcon icons[] = {icParamIn, icParamOut, icParamInOut, icReturn};
    // The index is capped at the last of the four entries: 1 gives icParamOut, while 3 and
    // anything above it give icReturn.
    return icons[std::min<int>(ParamType, 3)];
}

void TvDBDStoredProcAttribute::BuildCaption()
{
    TvDBDBaseTableAttribute::BuildCaption();
    // Bold is cleared after the base has built the caption, so bold italic becomes italic. The
    // hook is aside meanwhile, so this is not reported as a change.
    auto hook = std::move(ChangeHook);
    ChangeHook = nullptr;
    SetFontStyle(FontStyle() & ~fsBold);
    ChangeHook = std::move(hook);
}

void TvDBDStoredProcAttribute::ApplyRowStyle()
{
    // The base call takes the whole font style from GetStyle, bold included, so the bit has to be
    // cleared again after it.
    TvDBDBaseTableAttribute::ApplyRowStyle();
    auto hook = std::move(ChangeHook);
    ChangeHook = nullptr;
    SetFontStyle(FontStyle() & ~fsBold);
    ChangeHook = std::move(hook);
}

void TvDBDStoredProcAttribute::ReadAttributes()
{
    if (ReadFromMetadata(true))
        return;
    TvDBDModel* model = Model();
    if (!model->GetProcParamParams)
        return;
    BeginUpdate();
    TvDBDParamType type = ptIn;
    QString dataType, domain;
    model->GetProcParamParams(Owner()->Name(), m_name, type, dataType, domain);
    SetAttrType(1);
    // ParamType is assigned directly, with no setter to announce it, so ChangedGeometry is called
    // by hand below.
    ParamType = type;
    SetDataType(dataType);
    SetDomain(domain);
    ChangedGeometry();
    EndUpdate();
}

// The base of the boxes.

void TvDBDBaseTable::Construct()
{
    TvDBDCustomItemsList::Construct();
    m_keySeparator = Create<TvDBDPolyLineFloatObject>(m_page, this);
    m_keySeparator->SetSelectable(false);
    m_keySeparator->SetDraggable(false);
    m_keySeparator->SetVisible(true);
}

void TvDBDBaseTable::Destroy()
{
    // Each Free must end in a detach call that takes the relation off the list, or these loops
    // would not end. They come before the base Destroy, while this box can still answer those
    // calls.
    while (!m_allRelations.empty())
        Free(m_allRelations.back());
    while (!m_virtualRelations.empty())
        Free(m_virtualRelations.back());
    m_keySeparator = nullptr;
    TvDBDCustomItemsList::Destroy();
}

TvDBDBaseTableAttribute* TvDBDBaseTable::Attribute(int i) const
{
    // The index is not checked and must be that of an existing row. An empty slot, or a row that
    // is not a column, gives null.
    TvDBDCustomItem* row = m_rows[i];
    return row ? row->AsTableAttribute() : nullptr;
}

void TvDBDBaseTable::SetDependent(bool value)
{
    if (value == m_dependent)
        return;
    BeginUpdate();
    m_dependent = value;
    ChangedGeometry();
    EndUpdate();
}

QPoint TvDBDBaseTable::NewObjectPoint() const
{
    const QPoint last = Model()->LastPointL;
    return Options().SnapToGrid() ? m_page->SnapPoint(last) : last;
}

// The shadow follows the corners but keeps its own pen, and the separator takes just the pen.
void TvDBDBaseTable::SetBodyLook(TPenStyle style, int radius)
{
    m_body->SetPenStyle(style);
    m_body->SetCornerWidth(radius);
    m_body->SetCornerHeight(radius);
    m_shadow->SetCornerWidth(radius);
    m_shadow->SetCornerHeight(radius);
    m_keySeparator->SetPenStyle(style);
}

// The virtual kind is tested first and goes into its own list only, so it has no part in the child
// relations that RefreshRelations compares with the database. Connectors of other kinds are
// ignored.
void TvDBDBaseTable::ListRelation(TvDBDConnector* c, std::vector<TvDBDRelation*>& side)
{
    if (auto* virtualRelation = dynamic_cast<TvDBDVirtualRelation*>(c))
        m_virtualRelations.push_back(virtualRelation);
    else if (auto* relation = dynamic_cast<TvDBDRelation*>(c)) {
        m_allRelations.push_back(relation);
        side.push_back(relation);
    }
}

// The connector needs no cast: its address is looked for in all three lists, and a list without it
// stays as it is.
void TvDBDBaseTable::UnlistRelation(TvDBDConnector* c, std::vector<TvDBDRelation*>& side)
{
    Erase(m_virtualRelations, c);
    Erase(m_allRelations, c);
    Erase(side, c);
}

// A relation begins at the box that holds the foreign key, so here this box is the child.
// AttachEndRelation files the relation under m_parentRelations for the box at the other end.
void TvDBDBaseTable::AttachBeginRelation(TvDBDConnector* c)
{
    TvDBDCustomItemsList::AttachBeginRelation(c);
    ListRelation(c, m_childRelations);
}

void TvDBDBaseTable::DetachBeginRelation(TvDBDConnector* c)
{
    TvDBDCustomItemsList::DetachBeginRelation(c);
    UnlistRelation(c, m_childRelations);
}

void TvDBDBaseTable::AttachEndRelation(TvDBDConnector* c)
{
    TvDBDCustomItemsList::AttachEndRelation(c);
    ListRelation(c, m_parentRelations);
}

void TvDBDBaseTable::DetachEndRelation(TvDBDConnector* c)
{
    TvDBDCustomItemsList::DetachEndRelation(c);
    UnlistRelation(c, m_parentRelations);
}

void TvDBDBaseTable::SetVisible(bool value)
{
    TvDBDCustomItemsList::SetVisible(value);
    // Both ends must exist and be visible. If box A is shown while B is still hidden, their
    // relation stays hidden until B's own SetVisible runs the same test. The loops below run over
    // copies, so a change to the lists cannot upset them.
    auto shown = [](TvDBDBaseRelation* r) {
        return r->BeginObject() && r->EndObject() && r->BeginObject()->IsVisible() && r->EndObject()->IsVisible();
    };
    // The relations follow without steps of their own: undoing the box brings them back with it.
    for (TvDBDRelation* relation : std::vector(m_allRelations)) {
        auto hook = std::move(relation->ChangeHook);
        relation->SetVisible(shown(relation));
        relation->ChangeHook = std::move(hook);
    }
    for (TvDBDVirtualRelation* relation : std::vector(m_virtualRelations)) {
        auto hook = std::move(relation->ChangeHook);
        relation->SetVisible(shown(relation));
        relation->ChangeHook = std::move(hook);
    }
}

void TvDBDBaseTable::SetSelected(bool value)
{
    // Selecting a box takes its own rows out of the selection. m_selected is tested besides the
    // argument, so the rows are left alone if the base call did not select the box.
    TvDBDCustomItemsList::SetSelected(value);
    // A selected row is in the page's selection, so the rows that are not need not be read.
    if (value && m_selected)
        for (TvDBDCustomItem* row : m_rows)
            if (m_page->Selection().Contains(row))
                row->SetSelected(false);
}

void TvDBDBaseTable::Activate()
{
    Model()->PopupObject = this;
}

void TvDBDBaseTable::EditorClose()
{
    // Declared first so that it covers both the closing and the refresh, and lasts until the
    // method returns.
    TUndoPause pause(Model());
    TvDBDCustomItemsList::EditorClose();
    RefreshAll();
}

// The test of the begin object matters because m_allRelations also holds relations that end here;
// those are foreign keys of other boxes and may bear the same name.
TvDBDRelation* TvDBDBaseTable::FindRelation(const QString& name) const
{
    for (TvDBDRelation* relation : m_allRelations)
        if (relation->BeginObject() == this && relation->Name() == name)
            return relation;
    return nullptr;
}

void TvDBDBaseTable::RefreshAll()
{
    // Rows come first, because RefreshRelations may end by setting foreign key flags for their
    // columns.
    RefreshRows();
    RefreshRelations(nullptr);
}

void TvDBDBaseTable::RefreshRelations(TvDBDBaseTable* filter)
{
    // With neither metadata nor an event the method leaves, and the present relations stay
    // untouched. An empty list of names is different: it frees every relation of which this box is
    // the child.
    QStringList names;
    if (ReadMetadata()) {
        for (const TvDBDEntityKey& key : m_metadata->ForeignKeys)
            names << key.Name;
    } else {
        const auto event = RelationNamesEvent();
        if (!event)
            return;
        event(m_name, names);
    }
    BeginUpdate();
    // The loop runs over a copy, because freeing a relation detaches it and so shortens
    // m_childRelations.
    for (TvDBDRelation* relation : std::vector(m_childRelations))
        if (!names.contains(relation->Name(), Qt::CaseInsensitive))
            Free(relation);
    Handle<TvDBDBaseTable> self(this);
    for (const QString& name : names) {
        TvDBDRelation* relation = FindRelation(name);
        if (!relation) {
            relation = Create<TvDBDRelation>(m_page, nullptr);
            relation->ApplyStyle(relation->GetStyle());
        }
        relation->BeginUpdate();
        relation->SetName(name);
        relation->SetBeginObject(this);
        // RefreshFromDatabase may free the relation, so afterwards it is reached only through the
        // handle. One that is kept must get the EndUpdate that matches the BeginUpdate above.
        Handle<TvDBDRelation> guard(relation);
        relation->RefreshFromDatabase(filter);
        if (TvDBDRelation* kept = guard.Get()) {
            kept->EndUpdate();
            const bool bothShown = kept->EndObject() && kept->EndObject()->IsVisible() && m_visible;
            auto hook = std::move(kept->ChangeHook);
            kept->SetVisible(bothShown);
            kept->ChangeHook = std::move(hook);
        }
    }
    // The key flags of every foreign key of which this box is the child.
    QStringList columns;
    for (TvDBDRelation* relation : m_childRelations)
        columns += relation->ChildFieldNames();
    // With metadata the rows take this flag from InForeignKey in ReadFromMetadata, so it is set
    // here only without it.
    if (!m_metadata)
        SetForeignKeyFlags(columns);
    EndUpdate();
}

void TvDBDBaseTable::SortRows(std::vector<TvDBDCustomItem*>& list)
{
    if (!PrimaryKeyFirst())
        return;
    // The order inside both groups is kept: id (key), name, code (key) becomes id, code, name. The
    // separator methods count on this, since they look for a single change from key rows to
    // others.
    std::stable_partition(list.begin(), list.end(), [](TvDBDCustomItem* row) {
        const TvDBDBaseTableAttribute* attribute = row ? row->AsTableAttribute() : nullptr;
        return attribute && attribute->PrimaryKey();
    });
}

namespace {

bool IsKeyRow(const TvDBDCustomItem* row)
{
    // An empty slot or a row that is not a column counts as no key.
    const TvDBDBaseTableAttribute* attribute = row ? row->AsTableAttribute() : nullptr;
    return attribute && attribute->PrimaryKey();
}

} // namespace

// The line is filled up to two points, which are then put at the body's left and right edges at
// height y. The body's rectangle is moved by its base point first, so that the edges and y share
// one origin.
void TvDBDBaseTable::PlaceSeparator(TvDBDPolyLineFloatObject* line, int y)
{
    QPolygon points = line->Points();
    while (points.size() < 2)
        points << QPoint(0, 0);
    const TRectL body = m_body->RectL().Offset(m_body->BasePointL());
    points[0] = {body.Left, y};
    points[1] = {body.Right, y};
    line->SetPoints(points);
}

// Keeps the height and takes the body's present edges again, which matters if the body changed its
// width after the line was placed. A line with fewer than two points has no height to keep and is
// left alone.
void TvDBDBaseTable::StretchSeparator(TvDBDPolyLineFloatObject* line)
{
    if (line->PointCount() < 2)
        return;
    PlaceSeparator(line, line->GetPoint(0).y());
}

void TvDBDBaseTable::BeforeRows(const std::vector<TvDBDCustomItem*>& list, int&, int& y)
{
    if (!PrimaryKeyFirst())
        return;
    // This is the case without a leading key row, which includes an empty box: from y = 100 the
    // line goes to 116 and the rows start at 120. With sorted rows, just one of BeforeRows,
    // AfterRow and AfterRows places the line.
    if (list.empty() || !IsKeyRow(list.front())) {
        y += 16;
        PlaceSeparator(m_keySeparator, y);
        y += 4;
    }
}

void TvDBDBaseTable::AfterRow(const std::vector<TvDBDCustomItem*>& list, int index, int& y, int&)
{
    if (!PrimaryKeyFirst())
        return;
    // The line goes between the last key row and the first other row. The length test must come
    // before list[index + 1] is read.
    if (IsKeyRow(list[index]) && index + 1 < int(list.size()) && !IsKeyRow(list[index + 1])) {
        PlaceSeparator(m_keySeparator, y);
        y += 1;
    }
}

void TvDBDBaseTable::AfterRows(const std::vector<TvDBDCustomItem*>& list, int&, int& y)
{
    if (!PrimaryKeyFirst())
        return;
    // Here the sorted rows are all keys, so the line lies under the last one with 16 units left
    // free beneath it.
    if (!list.empty() && IsKeyRow(list.back())) {
        PlaceSeparator(m_keySeparator, y);
        y += 16;
    }
}

void TvDBDBaseTable::RowsArranged()
{
    // Fitting and showing the line are part of the layout, so the hook is set aside to keep them
    // from being reported as changes.
    auto hook = std::move(m_keySeparator->ChangeHook);
    if (PrimaryKeyFirst()) {
        StretchSeparator(m_keySeparator);
        m_keySeparator->SetVisible(!m_hideSubItems);
    } else {
        m_keySeparator->SetVisible(false);
    }
    m_keySeparator->ChangeHook = std::move(hook);
}

void TvDBDBaseTable::ApplyAppearance(bool restyleRows)
{
    const TvDBDModelOptions& options = Options();
    m_caption->SetIcon(options.ShowEntIcons() ? options.Icon(CaptionIcon()) : QPixmap());
    TvDBDCustomItemsList::ApplyAppearance(restyleRows);
}

void TvDBDBaseTable::DropObjects()
{
    // Acts on the whole selection, not just on this box, which is why the menu entry can speak of
    // several objects.
    Model()->DropSelectedObjects();
}

// Tables.

void TvDBDTable::Construct()
{
    TvDBDBaseTable::Construct();
    m_popupMenu = Model()->TablePopupMenu;
    SetBodyLook(psSolid, 0);
}

TvDBDCustomItem* TvDBDTable::CreateRow()
{
    return Create<TvDBDTableAttribute>(m_page, this);
}

void TvDBDTable::DoUpdate(quint8 changes, bool& parentChanged)
{
    // The flag from SetDependent becomes a shape here: corners of 8 when set, 0 when not. Body and
    // shadow get it before the base updates, so both are drawn alike.
    const int radius = m_dependent ? 8 : 0;
    // The cast gives both elements the same type, which the braced list needs.
    for (TvDBDRectObject* part : {static_cast<TvDBDRectObject*>(m_body), m_shadow}) {
        part->SetCornerWidth(radius);
        part->SetCornerHeight(radius);
    }
    TvDBDBaseTable::DoUpdate(changes, parentChanged);
}

void TvDBDTable::NewObject()
{
    Model()->NewTable(m_page, NewObjectPoint());
}

// Views.

void TvDBDView::Construct()
{
    TvDBDBaseTable::Construct();
    m_popupMenu = Model()->ViewPopupMenu;
    SetBodyLook(psDot, 10);
}

TvDBDCustomItem* TvDBDView::CreateRow()
{
    return Create<TvDBDViewAttribute>(m_page, this);
}

void TvDBDView::NewObject()
{
    Model()->NewView(m_page, NewObjectPoint());
}

// Procedures and functions.

void TvDBDStoredProc::Construct()
{
    TvDBDBaseTable::Construct();
    m_popupMenu = Model()->ProcsPopupMenu;
    // The line is made before SetBodyLook is called, so that it takes the pen of the box.
    m_paramSeparator = Create<TvDBDPolyLineFloatObject>(m_page, this);
    m_paramSeparator->SetSelectable(false);
    m_paramSeparator->SetDraggable(false);
    m_paramSeparator->SetVisible(true);
    SetBodyLook(psDashDot, 10);
}

void TvDBDStoredProc::Destroy()
{
    m_paramSeparator = nullptr;
    TvDBDBaseTable::Destroy();
}

void TvDBDStoredProc::SetBodyLook(TPenStyle style, int radius)
{
    TvDBDBaseTable::SetBodyLook(style, radius);
    // There is no such line before Construct has made it, nor after Destroy has cleared the
    // pointer.
    if (m_paramSeparator)
        m_paramSeparator->SetPenStyle(style);
}

TvDBDCustomItem* TvDBDStoredProc::CreateRow()
{
    return Create<TvDBDStoredProcAttribute>(m_page, this);
}

void TvDBDStoredProc::NewObject()
{
    Model()->NewProc(m_page, NewObjectPoint());
}

void TvDBDStoredProc::BeforeRows(const std::vector<TvDBDCustomItem*>& list, int& x, int& y)
{
    // The base goes first and may already have moved y for the key line. With keys first and a
    // single plain column, 100 becomes 120 there; then this line goes to 122 and the rows start at
    // 126.
    TvDBDBaseTable::BeforeRows(list, x, y);
    if (list.empty() || !IsParameterRow(list.front())) {
        y += 2;
        PlaceSeparator(m_paramSeparator, y);
        y += 4;
    }
}

void TvDBDStoredProc::AfterRow(const std::vector<TvDBDCustomItem*>& list, int index, int& y, int& x)
{
    TvDBDBaseTable::AfterRow(list, index, y, x);
    // Marks the change from parameters to columns, as the base does for keys. If parameters did
    // not stand together in front, a later change would move the line again.
    if (IsParameterRow(list[index]) && index + 1 < int(list.size()) && !IsParameterRow(list[index + 1])) {
        PlaceSeparator(m_paramSeparator, y);
        y += 1;
    }
}

void TvDBDStoredProc::AfterRows(const std::vector<TvDBDCustomItem*>& list, int& x, int& y)
{
    TvDBDBaseTable::AfterRows(list, x, y);
    // With a parameter as the last row no column follows, so the line closes the list and needs
    // just two units beneath it.
    if (!list.empty() && IsParameterRow(list.back())) {
        PlaceSeparator(m_paramSeparator, y);
        y += 2;
    }
}

void TvDBDStoredProc::RowsArranged()
{
    TvDBDBaseTable::RowsArranged();
    auto hook = std::move(m_paramSeparator->ChangeHook);
    m_paramSeparator->SetVisible(!m_hideSubItems);
    // The line is fitted to the body only when rows are shown; while they are hidden it is
    // invisible and keeps its old points.
    if (!m_hideSubItems)
        StretchSeparator(m_paramSeparator);
    m_paramSeparator->ChangeHook = std::move(hook);
}

void TvDBDStoredProc::FillPopupMenu(QMenu* menu, bool defaultItem)
{
    const QString quoted = '"' + m_name + '"';
    // A selected column row counts as its table box.
    THashedList<TvDBDFloatObject> boxes;
    // Each box counts once: two selected columns of one table together with this procedure give a
    // count of 2.
    for (TvDBDFloatObject* object : m_page->Selection()) {
        TvDBDFloatObject* box = dynamic_cast<TvDBDTableAttribute*>(object) ? object->Parent() : object;
        if (dynamic_cast<TvDBDBaseTable*>(box) && !boxes.Contains(box))
            boxes.Add(box);
    }
    const int count = boxes.Count();
    // The box may be gone by the time an entry is chosen.
    const Handle<TvDBDFloatObject> self(this);
    const auto add = [menu, self](const QString& text, void (TvDBDStoredProc::*command)()) {
        QAction* action = menu->addAction(text);
        // The action is also the context of the connection, which therefore ends with it. The slot
        // holds its own copy of the handle and asks it for the box only when the entry is chosen.
        QObject::connect(action, &QAction::triggered, action, [self, command] {
            if (auto* box = dynamic_cast<TvDBDStoredProc*>(self.Get()))
                (box->*command)();
        });
        return action;
    };
    QAction* edit =
        add(FormatLocalizedText("sEditProcedure", "Edit Procedure %s", quoted), &TvDBDStoredProc::EditObject);
    if (defaultItem)
        menu->setDefaultAction(edit);
    add(GetLocalizedText("sNewProcedure", "New Procedure..."), &TvDBDStoredProc::NewObject);
    add(count == 1 ? FormatLocalizedText("sDropProcedure", "Drop Procedure %s", quoted)
                   : FormatLocalizedText("sDropSelectedNObjects", "Drop %d Selected Objects", count),
        &TvDBDStoredProc::DropObjects);
    menu->addSeparator();
    add(count == 1 ? FormatLocalizedText("sHideProcedure", "Hide Procedure %s", quoted)
                   : FormatLocalizedText("sHideNObjects", "Remove %d Selected Object", count),
        &TvDBDStoredProc::HideObjects);
}

void TvDBDStoredFunc::Construct()
{
    // The base sets the menu and pen of a procedure, so both are replaced after it; set earlier,
    // they would be lost.
    TvDBDStoredProc::Construct();
    m_popupMenu = Model()->FuncPopupMenu;
    SetBodyLook(psDashDotDot, 10);
}

TvDBDCustomItem* TvDBDStoredFunc::CreateRow()
{
    return Create<TvDBDStoredFuncAttribute>(m_page, this);
}

void TvDBDStoredFunc::NewObject()
{
    Model()->NewFunc(m_page, NewObjectPoint());
}

} // namespace quillon
