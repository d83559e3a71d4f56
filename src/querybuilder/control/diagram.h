#pragma once

// The diagram of one builder page without widgets: the table objects with their rows and places, and the links
// between their fields, kept in step with the page's model. Ticking a row adds the column to the model, a link adds
// a join, and Build draws the diagram again from a parsed model, giving each table its old place and size.

#include "dataset/field_def.h"
#include "querybuilder/model/select_parser.h"

#include <QHash>
#include <QMimeData>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

class TQBDiagram;
class TQBTable;

/// The text of a field type as a row's hint shows it.
QString GetDataTypeName(TFieldType type);
/// Whether the fields of a join read from a text have types that fit: equal, both numeric (large objects and exact
/// decimals among them) or both text.
bool LinkFieldTypesFit(TFieldType a, TFieldType b);
/// Whether a field dragged onto another may link them: equal types, both integers, floats or currency, or both text.
bool DragFieldTypesFit(TFieldType a, TFieldType b);
/// The index of the first piece of a line, from point i to point i + 1, that passes within the tolerance of a point,
/// by city-block distance; -1 when none does.
int FindPolylineSegment(const std::vector<QPoint>& points, QPoint point, int tolerance);

/// One row of a table object: a field, or an input parameter of a procedure.
struct TQBListItem {
    TQBTable* Table = nullptr;
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    /// 2 a table field, 1 a procedure input parameter.
    quint8 Kind = 2;
    /// A field is in the output; a parameter has a value.
    bool Checked = false;
    bool Highlighted = false;
    /// A parameter's value: invalid while none was entered (the parameter is then bound by name), null for NULL.
    QVariant Value;

    /// The row's text: a space and the name, followed by the type's name in parentheses when types are shown.
    QString Text(bool showFieldTypes) const;
};

/// A column as the host describes it, or a parameter of a procedure or table function.
struct TQBFieldInfo {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    /// ptInput and ptInputOutput are parameters; the rest are the columns of the result.
    TParamType ParamType = TParamType::ptOutput;
    /// A parameter's value, as for TQBListItem.
    QVariant Value;

    bool IsParameter() const { return ParamType == TParamType::ptInput || ParamType == TParamType::ptInputOutput; }
};

/// One table object of the diagram; geometry in diagram coordinates. A procedure or table function lists the columns
/// of its result and then its input parameters.
class TQBTable {
public:
    static constexpr int BorderWidth = 2;
    static constexpr int Indent = 2;
    static constexpr int ButtonZoneWidth = 40;
    static constexpr int ScrollBarWidth = 16;
    /// The side of a caption button's square: the largest that puts three steps of it and a pixel in the button zone.
    static constexpr int ButtonGlyphSize = 12;
    /// The least caption and row heights, whatever the font.
    static constexpr int MinCaptionHeight = 20;
    static constexpr int MinItemHeight = 16;

    /// The parameters among the fields make the table a procedure. A font height other than 0 sizes the caption,
    /// 4 pixels higher than the font, and the rows, as high as the font.
    TQBTable(const QString& tableName, const std::vector<TQBFieldInfo>& fields, int fontHeight = 0);

    /// The alias, or the table name when there is none.
    QString GetAliasOrName() const { return Alias.trimmed().isEmpty() ? TableName : Alias; }
    /// "E (EMP)" for an aliased table, else the name.
    QString Caption() const;
    /// The caption as drawn: one space when it is empty.
    QString CaptionText() const;
    /// The bounds; a collapsed box is its caption band.
    QRect Rect() const { return QRect(Left, Top, Width, Expanded ? Height : CaptionHeight); }
    /// The least width and height that a box keeps.
    int MinWidth() const { return CaptionHeight + ButtonZoneWidth + 20; }
    int MinHeight() const { return CaptionHeight + 2 * ItemHeight + 4; }
    void SetWidth(int width) { Width = std::max(width, MinWidth()); }
    /// Sets the height, at least MinHeight, and the whole rows that the list shows in it.
    void SetHeight(int height);
    void SetTopIndex(int index);
    /// Shows up to six rows, and takes the height that shows them: what a new box does, and a box whose fields were
    /// loaded again.
    void FitRows();
    int ItemCount() const { return int(Items.size()); }
    /// The first row of the name by the identifier rule of the diagram's model: with or without regard to case as the
    /// model says, and equal again without double quotes; exactly equal for a box of no diagram.
    TQBListItem* FindItem(const QString& name) const;
    int IndexOfItem(const TQBListItem* item) const;
    /// The rectangle of a row in diagram coordinates, the row below the shown ones cut at the list's bottom; empty
    /// when it is scrolled out of sight or collapsed.
    QRect ItemRect(int index) const;
    /// The same row whole, as it is drawn within the list.
    QRect RowRect(int index) const;
    /// The inside of the list's frame, where the rows are drawn.
    QRect ListRect() const;
    /// The band, across the whole box, where a link to the row attaches: the row's own, the caption band for a row
    /// scrolled out above and for a collapsed box, the bottom frame for a row below the list; empty for no row.
    QRect ItemAnchorRect(int index) const;
    /// The point on the box edge where a link to the row attaches, on the left or right side, half way down the band.
    QPoint ItemAnchor(int index, bool right) const;
    /// The row under a diagram point, or -1.
    int ItemAt(QPoint point) const;
    /// The first row, from the top one, whose bottom lies below a diagram y: the row that a click in the list takes,
    /// the row that the list's bottom cuts included; -1 when there is none. Without the cut row, the row that a field
    /// dragged over the list aims at.
    int RowAtY(int y, bool withCutRow = true) const;
    QRect CaptionRect() const { return QRect(Left, Top, Width, CaptionHeight); }
    /// Where the caption's text goes: between the select-all square and the button zone, inside the border.
    QRect CaptionTextRect() const;
    /// The width the box needs for a caption text of the width given to show whole in CaptionTextRect.
    int CaptionWidthFor(int textWidth) const { return Width - CaptionTextRect().width() + textWidth + 2; }
    /// The caption's right end, where the buttons are: ButtonZoneWidth wide, inside the border.
    QRect ButtonZoneRect() const;
    /// Button 1 collapses or expands, button 2 closes; a step of a glyph and a pixel each from the zone's left.
    QRect ButtonRect(int index) const;
    QRect CloseButtonRect() const { return ButtonRect(2); }
    /// The button that a point of the button zone at a diagram x belongs to: 0 the empty slot at the zone's left
    /// (left of its first glyph step and a pixel), 2 the close button (right of the zone's right less a glyph and two
    /// pixels), else 1 collapse.
    int ButtonAt(int x) const;
    QRect CollapseButtonRect() const { return ButtonRect(1); }
    /// Where the select-all glyph is drawn: 13 by 12 pixels.
    QRect SelectAllRect() const;
    /// The list's own scroll bar and its thumb, shown on the selected box when its rows do not all fit; empty
    /// otherwise.
    QRect ScrollBarRect() const;
    QRect ThumbRect() const;
    /// The top row that puts the thumb's top at a diagram y.
    int TopIndexForThumb(int thumbTop) const;
    /// A row's check cell: a square of the row's height at its left end.
    QRect CheckRect(int index) const;
    /// Focuses a row and scrolls it into sight.
    void FocusItem(int index);
    /// The first row whose name begins with the text, whatever the case; -1 when none.
    int FindItemByPrefix(const QString& prefix) const;
    /// The zone under a diagram point: 0 outside (the right and bottom edges are outside), on an expanded box the
    /// borders 4 pixels deep, 1 left, 2 top, 3 right, 4 bottom, 5 top-left, 6 bottom-left, 7 top-right,
    /// 8 bottom-right; then 10 below the caption, 13 the caption's button zone, 14 the select-all box, 9 the rest of
    /// the caption.
    int HitTest(QPoint point) const;
    /// The row that a navigation key focuses, from the focused row or else the top row: arrows one row, Page Up and
    /// Page Down the shown rows less one, Home and End the first and last; -1 for no other row or another key.
    int NavigationTarget(int key) const;
    /// 0 no field checked, 1 some, 2 all.
    int CheckState() const;
    /// The hint of what lies under a diagram point by its zone: a caption button of the selected box, the select-all
    /// box, the rest of the caption or a row; empty on the borders.
    QString GetHint(QPoint point) const;

    /// The diagram the box is drawn on, whose model compares the names of rows; null for a box on its own.
    const TQBDiagram* Diagram = nullptr;
    QString TableName;
    QString Alias;
    /// A procedure or table function, whose parameters follow its columns.
    bool IsProcedure = false;
    bool Expanded = true;
    /// The box that the keyboard works on; only it shows the list's scroll bar.
    bool Selected = false;
    int CaptionHeight = MinCaptionHeight;
    int ItemHeight = MinItemHeight;
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 0;
    int TopIndex = 0;
    int VisibleRows = 0;
    /// The row that the keyboard works on, or -1.
    int FocusedItem = -1;
    std::vector<std::unique_ptr<TQBListItem>> Items;
};

/// A link between a field of one table and a field of another; the source lies in the first table of the two tables'
/// join.
struct TQBLink {
    TQBTable* SourceTable = nullptr;
    QString SourceField;
    TQBTable* TargetTable = nullptr;
    QString TargetField;
    TQBJoinKind JoinKind = qjkInner;
    /// The comparison between the two fields.
    QString Condition = QStringLiteral("=");
    /// Bend points in diagram coordinates.
    std::vector<QPoint> Points;
    /// The rectangle that holds the whole line, 3 pixels wider on every side, as the last routing left it.
    QRect Bounds;
};

/// The hint of a link: "E.DEPTNO=D.DEPTNO", by aliases-or-names and the link's comparison, a word such as LIKE between
/// blanks.
QString LinkHint(const TQBLink& link);
/// The name a link is stored under: source table, "_", source field, "-", target table, "_", target field, by table
/// names and not aliases.
QString LinkKey(const TQBLink& link);

/// A field dragged from a box onto a clause tab or onto a field of another box: its table's alias-or-name and its
/// name, carried in a MIME type of its own so that nothing else takes it for text.
struct TQBDraggedField {
    static constexpr const char* MimeType = "application/x-quillon-querybuilder-field";

    QString Table;
    QString Field;

    /// "E.ENAME": the qualified name as a clause writes it, each part quoted where the model needs it; unquoted
    /// without a model.
    QString Text(const TQBSelectParser* parser = nullptr) const;
    std::unique_ptr<QMimeData> ToMimeData() const;
    /// Null when the data carries no dragged field.
    static std::optional<TQBDraggedField> From(const QMimeData& data);
};

/// What a table or link handler is asked about.
enum TQBAction : quint8 { qbaAdd, qbaRemove };

class TQBDiagram {
public:
    using TGetTableFields = std::function<bool(const QString& nameOfTable, std::vector<TQBFieldInfo>& fields)>;

    explicit TQBDiagram(TQBSelectParser& parser) : m_parser(&parser) {}

    /// Answers the columns of a table; without an answer a table is not drawn.
    TGetTableFields OnGetTableFields;
    /// Whether a link must join fields of types that fit.
    bool CheckLinkFieldsType = true;
    /// Tells that the model changed through the diagram.
    std::function<void()> OnChanged;
    /// Asked before the user adds or removes a table or a link; false refuses, and nothing changes.
    std::function<bool(const TQBTable& table, TQBAction action)> OnAddRemoveTable;
    std::function<bool(const TQBLink& link, TQBAction action)> OnAddRemoveLink;
    /// Tells that a box was added through AddTable; the work area selects it.
    std::function<void(TQBTable& table)> OnTableAdded;
    /// The width in pixels of a caption text in the bold font that the boxes show it in; the work area measures it,
    /// and a new box is widened so that its caption shows whole.
    std::function<int(const QString& caption)> MeasureCaption;
    /// The pixel height of the font the boxes are drawn in, which sizes their captions and rows; 0 keeps the least.
    int FontHeight = 0;
    /// The width of the area that shows the diagram: a new box placed by the diagram starts a new row there. The work
    /// area keeps it; 0 without one, and then the diagram's extent counts.
    int AreaWidth = 0;

    TQBSelectParser& Parser() const { return *m_parser; }
    /// Binds the diagram to another model, as when the tree made its pages anew; call Build or Clear after it.
    void SetParser(TQBSelectParser& parser) { m_parser = &parser; }
    int TableCount() const { return int(m_tables.size()); }
    TQBTable* Table(int index) const { return m_tables[size_t(index)].get(); }
    int LinkCount() const { return int(m_links.size()); }
    TQBLink* Link(int index) const { return m_links[size_t(index)].get(); }
    TQBTable* FindTable(const QString& aliasOrName) const;
    int IndexOfTable(const TQBTable* table) const;
    /// Puts a box on top of the others: it is drawn last and hit first.
    void BringToFront(const TQBTable& table);

    /// Adds a table to the diagram and the model, with a unique alias when its name is already taken; null when the
    /// host gives no columns for it. The box goes to the place given, or else is placed beside the others.
    TQBTable* AddTable(const QString& name, QPoint place = QPoint(-1, -1));
    /// Removes a table from the diagram and the model, with its links and columns; false when refused.
    bool RemoveTable(TQBTable* table);
    /// Ticks or unticks a field: the model gains or loses the column.
    void SetChecked(TQBListItem& item, bool checked);
    /// Ticks or unticks all fields of a table.
    void SetAllChecked(TQBTable& table, bool checked);
    /// Takes out of the model the columns of a box that it no longer lists, with their GROUP BY entries, and the
    /// joins and links on them: what a box whose fields were loaded again leaves of the query. A box that lists nothing
    /// was not described and keeps them.
    void DropUnlistedFields(TQBTable& table);
    /// Gives a procedure's parameter a value, or takes it away with an invalid one; the model's parameter in the same
    /// place follows, and takes the row's type so that the value is written as it should be.
    void SetParameter(TQBListItem& parameter, const QVariant& value);
    /// Whether a field may be linked to another: other tables, fields, types that fit, and no link of the two yet.
    bool CanLink(const TQBListItem& source, const TQBListItem& target) const;
    /// Links a field dragged onto another and adds the join to the model; null when they may not be linked or already
    /// are. The link runs the way the other links of the two tables run, else from the dragged field, unless only the
    /// other table is joined already.
    TQBLink* AddLink(TQBListItem& dragged, TQBListItem& dropped);
    /// False when refused.
    bool RemoveLink(TQBLink* link);
    void SetLinkJoinKind(TQBLink& link, TQBJoinKind kind);
    void SetLinkCondition(TQBLink& link, const QString& condition);
    /// What a diagram point is on a link: 10 its line, within as many pixels as the line has points; 11 an end and
    /// 12 a bend point, within 3 pixels on both axes; 0 nothing.
    int LinkHit(const TQBLink& link, QPoint point) const;
    /// The link whose line passes within as many pixels of a diagram point as it has points, or that has an end or
    /// a bend point within 3 pixels of it; null when none.
    TQBLink* LinkAt(QPoint point) const;
    /// The points of a link's line: its source end on the box edge and a stub 10 pixels out, the bend points, then a
    /// stub and the end on the target's edge. Each end takes the side of its box that faces the first (or last) bend
    /// point, or without bend points the other box's far side.
    std::vector<QPoint> LinkLine(const TQBLink& link) const;
    /// Lays a link's line out again and keeps its bounds.
    void Route(TQBLink& link) const;
    /// Routes every link, or those of one table, after the boxes moved, changed size or scrolled.
    void RouteLinks(const TQBTable* table = nullptr);
    /// The index of the link's bend point within 3 pixels of a diagram point on both axes, the last of them when
    /// several are; -1 when none.
    static int BendPointAt(const TQBLink& link, QPoint point);
    /// Puts a bend point where the line passes, between the points of that piece; nothing on the stubs at either end
    /// or away from the line. False when nothing was put.
    bool InsertBendPoint(TQBLink& link, QPoint point);
    /// Selects a link, or none: the rows at its ends are highlighted.
    void SelectLink(TQBLink* link);
    TQBLink* SelectedLink() const { return m_selectedLink; }
    /// How far the diagram reaches on both axes.
    static constexpr int MaxExtent = 5000;
    /// Moves a table, keeping it inside the diagram's extent.
    void MoveTable(TQBTable& table, QPoint topLeft);
    /// The rectangle that holds every table and link point.
    QRect Extent() const;

    /// The place and size of every table by its alias-or-name in upper case, and the bend points of every link.
    struct TLayout {
        QHash<QString, QRect> Places;
        std::vector<std::vector<QPoint>> LinkPoints;
    };
    TLayout Layout() const;
    /// Puts back the places of the tables that the layout holds, and the bend points when the links are as many.
    void ApplyLayout(const TLayout& layout);

    /// Tells OnChanged that the model changed, once for a batch of changes.
    void Changed();

    /// Empties the diagram; each table's place and size is remembered by alias-or-name for when it comes back.
    void Clear();
    /// Draws the diagram from the model, as a parsed text left it. Throws EError when linked fields do not fit, and,
    /// when the text was just read, EQBParserError (error 4) for a column that a described table lacks.
    void Build(bool textRead = false);

private:
    TQBTable* NewTable(const QString& name, const QString& alias, std::vector<TQBFieldInfo> fields, QPoint place);
    TQBTableDef* ModelTable(const TQBTable& table) const;
    /// The model's parameter in the place of a parameter row; null when the model has fewer.
    TQBFieldDef* ModelParameter(const TQBListItem& parameter) const;
    TQBJoinDef* ModelJoin(const TQBLink& link, int* index = nullptr) const;
    /// Deletes a column of the model's table with its GROUP BY entries; the number that told it apart from a field of
    /// the same name goes from the one left.
    void DropField(TQBTableDef& model, TQBFieldDef& field);
    /// The key for a new box of a name: the name when no box or table of the model has it, else the name's last part
    /// without quotes (or the prefix and 1 when nothing is left) followed by the first number from 1 that is free.
    QString UniqueKey(const QString& name, const QString& prefix) const;
    /// Where a new box goes from the rectangle given: 10 pixels right of every box it overlaps, and, with new rows,
    /// 50 pixels from the left and 10 below itself when its right edge reaches the area's width.
    QRect AutoPlace(QRect box, bool newRows) const;

    TQBSelectParser* m_parser;
    std::vector<std::unique_ptr<TQBTable>> m_tables;
    std::vector<std::unique_ptr<TQBLink>> m_links;
    /// Keeps a table's place, size and collapsed state by its alias-or-name for when it comes back.
    void Remember(const TQBTable& table);

    QHash<QString, QRect> m_places;
    QSet<QString> m_collapsed;
    TQBLink* m_selectedLink = nullptr;
    int m_batch = 0;
};

} // namespace quillon
