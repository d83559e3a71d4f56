/*
 * Shows the WHERE or HAVING tree of a parser as a flat list of rows and writes edits on those rows
 * back into the tree. TQBCriteria::Rows walks the tree and copies its texts, but a row also holds
 * raw pointers to its condition and list, so it must not be used once that condition is deleted.
 * TQBCriterionPanel keeps the rows in m_rows, derives the clickable spots of a row from them on
 * demand, and uses the same spots for painting, mouse, keyboard and drops. Model setters do
 * nothing when the new text equals the row's, and otherwise tell the diagram. After an edit the
 * panel calls Edited(), which reads the rows again and then emits Changed(); code that needs a row
 * across that step works on a copy.
 */
#include "querybuilder/control/criteria.h"

#include "controls/icons.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "querybuilder/control/question.h"
#include "querybuilder/control/selection.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <qdrawutil.h>

namespace quillon {
namespace {

/// Nine blanks stand for an empty text, so that it can still be clicked.
const QString Placeholder = QStringLiteral("         ");

// For show alone: the setters compare with the row's own text, not with this one. CR and LF each
// become a blank, so a CR LF shows as two. A text of 50 characters stays whole, while one of 51 is
// cut to 49 and an ellipsis.
QString DisplayText(QString text)
{
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (text.isEmpty())
        return Placeholder;
    if (text.size() > 50)
        return text.first(49) + QChar(0x2026);
    return text;
}

/// A free expression: written as it stands, read back as what it is.
void SetExpression(TQBFunctionDef& item, const QString& text)
{
    // Arguments and subquery go first, because an expression carries its whole text in Name and
    // nothing of a former call may stay behind it.
    item.Args->Clear();
    item.IsSubquery = false;
    item.SubqueryParser = nullptr;
    item.Name = text.trimmed();
    item.Kind = qikExpression;
}

/// An aggregate call put over an expression, renamed or taken away again; an empty name over nothing names nothing.
void Wrap(TQBFunctionDef& item, const QString& oldName, const QString& name)
{
    // The item itself becomes the call and its old content the one argument: a.x wrapped in SUM
    // becomes SUM with a.x in Args. The content is copied out before Args is cleared, or it would
    // be lost.
    if (!name.isEmpty() && oldName.isEmpty()) {
        TQBFunctionDef inner;
        inner.Assign(item);
        item.Args->Clear();
        item.Args->Add()->Assign(inner);
        item.IsSubquery = false;
        item.SubqueryParser = nullptr;
    } else if (name.isEmpty() && !oldName.isEmpty()) {
        // Taking the name away lifts the single argument into the item's place. That argument
        // lives inside the item about to be overwritten, hence the copy in between.
        if (item.Args->Count() == 1) {
            TQBFunctionDef inner;
            inner.Assign(*item.Args->Items(0));
            item.Assign(inner);
        } else {
            // With no argument or several there is no one expression to lift out, so the item ends
            // up empty.
            item.Args->Clear();
            item.Name.clear();
            item.Kind = qikNone;
        }
        return;
    } else if (name.isEmpty()) {
        return;
    }
    // Reached after wrapping and for a plain rename. With both names set neither branch above
    // runs, so going from SUM to AVG keeps the arguments.
    item.Name = name;
    item.Kind = qikFunction;
}

} // namespace

// The first word is always the empty one, which takes a function away, so callers test for more
// than one word to learn whether there is a choice at all. For WHERE the EXISTS words come last,
// and FunctionMenu relies on that order to put its separator before the first of them.
QStringList TQBCriteria::FunctionWords() const
{
    QStringList words{QString()};
    const TQBSelectParser& parser = m_diagram->Parser();
    if (m_having)
        return words + TQBSelection(*m_diagram).AggregateNames();
    return words + TQBSelectParser::SubqueryQuantifiers() + parser.Scanner->ExistsWords.Items();
}

// In HAVING no word counts as EXISTS, so the branches that hide the left side and the operator
// never run there.
bool TQBCriteria::IsExistsWord(const QString& word) const
{
    return !m_having && !word.isEmpty() && m_diagram->Parser().Scanner->ExistsWords.Contains(word.toUpper());
}

// The root row has no Criterion and fails here, as does a group. In WHERE the left side has no
// function spot.
bool TQBCriteria::ShowsFunction(const TQBCriterionRow& row) const
{
    return m_having && row.Criterion && !row.Group && FunctionWords().size() > 1;
}

// The word before the value means two things. In WHERE it is the quantifier or EXISTS word of a
// subquery, so only a subquery row has it. In HAVING it is an aggregate over the value, offered
// only where the operator takes exactly one value.
bool TQBCriteria::ShowsPredicate(const TQBCriterionRow& row) const
{
    if (!row.Criterion || row.Group || FunctionWords().size() < 2)
        return false;
    if (!m_having)
        return row.Subquery;
    const TQBOperator* op = Operators().FindByCaption(row.Operator);
    return op && op->Count == 1;
}

// The row's Function is the name as last read and tells Wrap what to do: empty to SUM wraps the
// left side, SUM to AVG renames the call, SUM to empty unwraps it.
void TQBCriteria::SetFunction(const TQBCriterionRow& row, const QString& name)
{
    if (!ShowsFunction(row) || name.trimmed() == row.Function)
        return;
    Wrap(*row.Criterion->Left, row.Function, name.trimmed());
    m_diagram->Changed();
}

void TQBCriteria::SetPredicate(const TQBCriterionRow& row, const QString& word)
{
    const QString text = word.trimmed();
    if (!ShowsPredicate(row) || text == row.Predicate)
        return;
    TQBCriterion& criterion = *row.Criterion;
    TQBFunctionDefs& operands = *criterion.Operands;
    if (m_having) {
        // Wrap needs an operand to work on, and a condition whose value was never typed may have
        // none, so an empty one is added first.
        if (operands.IsEmpty())
            SetExpression(*operands.Add(), QString());
        Wrap(*operands.Items(0), row.Predicate, text);
    } else {
        // In WHERE the word belongs to the operand list as a whole, not to one operand as the
        // aggregate in HAVING does.
        operands.FunctionWord = text;
        // EXISTS stands before its subquery without a left side or an operator, so both are
        // emptied.
        if (IsExistsWord(text)) {
            SetExpression(*criterion.Left, QString());
            criterion.Operator.clear();
        }
    }
    // Leaving EXISTS finds the operator emptied by the step above. The parser's first operator
    // fills it, so that the condition can be written and shown again.
    if (!IsExistsWord(text) && criterion.Operator.isEmpty() && !Operators().IsEmpty())
        criterion.Operator = Operators().Items(0).Caption;
    m_diagram->Changed();
}

// Leaves a plain condition without values. The left side stays as it is, and the page that held
// the subquery is not touched here: the caller asks for its deletion.
void TQBCriteria::DetachSubquery(const TQBCriterionRow& row)
{
    if (!row.Criterion || !row.Subquery)
        return;
    TQBFunctionDefs& operands = *row.Criterion->Operands;
    // Must come before FunctionWord is cleared, since that word is what tells that the operator
    // was dropped for EXISTS.
    if (IsExistsWord(operands.FunctionWord) && !Operators().IsEmpty())
        row.Criterion->Operator = Operators().Items(0).Caption;
    operands.FunctionWord.clear();
    operands.IsSubquery = false;
    operands.SubqueryParser = nullptr;
    operands.Clear();
    m_diagram->Changed();
}

// The caption itself is the key of the translation. The UTF-8 bytes are a temporary that lives to
// the end of the statement, which covers the call.
QString TQBCriteria::GroupWord(int kind)
{
    return Tr(GroupKindCaption(kind).toUtf8().constData());
}

// The casts give both branches of the conditional one type, the common base. The list is asked
// from the diagram's parser on each call and not kept.
TQBCriterions& TQBCriteria::Clause() const
{
    TQBSelectParser& parser = m_diagram->Parser();
    return m_having ? static_cast<TQBCriterions&>(*parser.Having) : static_cast<TQBCriterions&>(*parser.Where);
}

// The first row stands for the clause itself: it has Members but neither Criterion nor Owner, and
// that is how Delete, MakeComposite and SetExpanded know to refuse it. Because of it the result is
// never empty, and row 0 can serve as the fallback for focus and drops.
std::vector<TQBCriterionRow> TQBCriteria::Rows() const
{
    std::vector<TQBCriterionRow> rows;
    TQBCriterionRow root;
    root.Members = &Clause();
    root.Group = true;
    root.GroupKind = Clause().GroupKind;
    root.Number = u" "_qs;
    rows.push_back(root);
    AddRows(rows, Clause(), QString(), 1);
    return rows;
}

// Goes depth first, so the members of a group follow it directly. Numbers grow by level: the first
// member of group "2." becomes "2.1.". A collapsed group has a row of its own, but its members
// have none.
void TQBCriteria::AddRows(std::vector<TQBCriterionRow>& rows, TQBCriterions& list, const QString& number,
                          int level) const
{
    const TQBSelectParser& parser = m_diagram->Parser();
    const QStringList aggregates = m_having ? TQBSelection(*m_diagram).AggregateNames() : QStringList();
    for (int i = 0; i < list.Count(); ++i) {
        TQBCriterion& criterion = *list.Items(i);
        TQBCriterionRow row;
        row.Criterion = &criterion;
        row.Owner = &list;
        row.Level = level;
        row.Number = number + QString::number(i + 1) + u'.';
        row.Group = criterion.IsGroup();
        if (row.Group) {
            row.Members = criterion.Children.get();
            row.GroupKind = criterion.Children->GroupKind;
            // The fold state is kept by the address of the condition, outside the model, so it
            // survives each new reading of the rows.
            row.Expanded = !m_collapsed.contains(&criterion);
            rows.push_back(row);
            if (row.Expanded)
                AddRows(rows, *criterion.Children, row.Number, level + 1);
            continue;
        }
        const TQBFunctionDef& left = *criterion.Left;
        // A left side whose name is blank counts as empty, whatever its SQL would be, so it is
        // shown by the placeholder.
        row.Left = left.GetName().trimmed().isEmpty() ? QString() : left.GetSQL();
        // HAVING splits an aggregate from its argument: SUM(a.x) gives Function "SUM" and Left
        // "a.x", each with a spot of its own. Any other call stays whole in Left. SetFunction and
        // SetLeft depend on this split to know what to replace.
        if (m_having && left.Kind == qikFunction && !left.IsSubquery
            && aggregates.contains(left.Name, Qt::CaseInsensitive)) {
            row.Function = left.Name;
            row.Left = left.Args->GetSQL();
        }
        row.Operator = criterion.Operator;
        const TQBOperator* op = parser.Operators.FindByCaption(criterion.Operator);
        const TQBFunctionDefs& operands = *criterion.Operands;
        // A subquery is shown as one value, the caption of its page. The caption is empty when the
        // parser has no builder to ask, but the value is still there to be clicked.
        if (operands.IsSubquery) {
            row.Subquery = true;
            row.Predicate = operands.FunctionWord;
            row.SubqueryPage = operands.SubqueryParser && parser.Builder
                                   ? parser.Builder->PageCaption(*operands.SubqueryParser)
                                   : QString();
            // The value's side of the split made for the left one: with an operator of one value,
            // MAX(b.y) gives Predicate "MAX" and the value "b.y".
            row.Values = {row.SubqueryPage};
        } else if (m_having && op && op->Count == 1 && operands.Count() == 1 && operands.Items(0)->Kind == qikFunction
                   && aggregates.contains(operands.Items(0)->Name, Qt::CaseInsensitive)) {
            row.Predicate = operands.Items(0)->Name;
            row.Values = {operands.Items(0)->Args->GetSQL()};
        } else if (op && op->CommaList) {
            // A list of values is one value, as it is typed.
            QStringList parts;
            for (int v = 0; v < operands.Count(); ++v)
                parts += operands.Items(v)->GetSQL();
            row.Values = {parts.join(u", "_qs)};
        } else {
            // A known operator decides how many values are shown, not the operands at hand. With
            // an operator of two values and one operand the second value is empty but has a spot
            // to type into; operands beyond the count are not shown. An unknown operator shows
            // what there is.
            const int count = op ? op->Count : operands.Count();
            for (int v = 0; v < count; ++v)
                row.Values += v < operands.Count() ? operands.Items(v)->GetSQL() : QString();
        }
        rows.push_back(row);
    }
}

// On a group's row, the root included, the condition goes to the end of that group. On a plain
// condition it goes to the end of the list that holds it, not directly behind it.
void TQBCriteria::AddCondition(const TQBCriterionRow& row, const QString& left)
{
    TQBCriterions* list = row.Group ? row.Members : row.Owner;
    if (!list)
        return;
    TQBCriterion& criterion = *list->Add();
    if (!Operators().IsEmpty())
        criterion.Operator = Operators().Items(0).Caption;
    SetExpression(*criterion.Left, left);
    // A folded group is opened, or the new condition would have no row. The root is never in
    // m_collapsed and needs no such step.
    if (row.Criterion && row.Group)
        m_collapsed.remove(row.Criterion);
    m_diagram->Changed();
}

// Answers false for the root and for a group, which are composed already. The kind "all" over a
// single member holds exactly when that member does, so the meaning of the clause stays the same.
bool TQBCriteria::MakeComposite(const TQBCriterionRow& row)
{
    if (!row.Criterion || row.Group)
        return false;
    // The condition moves down into a group of its own, which takes its place.
    TQBCriterions& owner = *row.Owner;
    // Worked through with A, B, C and B chosen: the index is 1, taking B leaves A, C, and the
    // group inserted at 1 gives A, group, C with B inside. B moves as the same object, so pointers
    // to it stay good, while the Owner in rows read earlier no longer holds it.
    const int index = owner.IndexOf(row.Criterion);
    std::unique_ptr<TQBCollectionItem> condition = owner.Take(index);
    auto* group = static_cast<TQBCriterion*>(owner.InsertItem(index));
    group->Children->GroupKind = qgkAll;
    group->Children->Put(0, std::move(condition));
    m_diagram->Changed();
    return true;
}

// Answers false for the root row. After success the given row points at a condition that is gone,
// so the caller must read the rows again before using any.
bool TQBCriteria::Delete(const TQBCriterionRow& row)
{
    if (!row.Criterion || !row.Owner)
        return false;
    // The address is forgotten along with the condition. A group created later could get the same
    // address and would start out folded.
    m_collapsed.remove(row.Criterion);
    row.Owner->Delete(row.Owner->IndexOf(row.Criterion));
    // The groups were there for the conditions on them; without any, the query's rows are its own again.
    if (m_having && Parser().Having->Count() == 0)
        Parser().GroupBy->Clear();
    m_diagram->Changed();
    return true;
}

void TQBCriteria::SetGroupKind(const TQBCriterionRow& row, TQBGroupKind kind)
{
    // Tests Members and not Criterion, so that the kind of the root group can be changed as well.
    if (!row.Group || !row.Members || row.Members->GroupKind == kind)
        return;
    row.Members->GroupKind = kind;
    m_diagram->Changed();
}

// Folding belongs to the view: the diagram is not told, and the panel reads its rows again without
// emitting Changed(). The root has no Criterion and thus cannot be folded.
void TQBCriteria::SetExpanded(const TQBCriterionRow& row, bool expanded)
{
    if (!row.Criterion || !row.Group)
        return;
    if (expanded)
        m_collapsed.remove(row.Criterion);
    else
        m_collapsed.insert(row.Criterion);
}

// Unchanged text is left alone on purpose of the check below: writing it anyway would turn a
// parsed call into a free expression although nobody edited it.
void TQBCriteria::SetLeft(const TQBCriterionRow& row, const QString& text)
{
    if (!row.Criterion || row.Group || text.trimmed() == row.Left)
        return;
    TQBFunctionDef& left = *row.Criterion->Left;
    if (row.Function.isEmpty()) {
        SetExpression(left, text);
    } else {
        // The aggregate stays and takes the text as its one argument.
        left.Args->Clear();
        SetExpression(*left.Args->Add(), text);
    }
    m_diagram->Changed();
}

// A caption the parser does not know clears the operator and leaves the operands as they are. The
// operands of a subquery are kept under any operator.
void TQBCriteria::SetOperator(const TQBCriterionRow& row, const QString& caption)
{
    if (!row.Criterion || row.Group || caption == row.Operator)
        return;
    const TQBOperator* op = Operators().FindByCaption(caption);
    TQBCriterion& criterion = *row.Criterion;
    // The old operator has to be looked up before the next line overwrites its caption, as the
    // step on value lists compares the two.
    const TQBOperator* old = Operators().FindByCaption(criterion.Operator);
    criterion.Operator = op ? op->Caption : QString();
    TQBFunctionDefs& operands = *criterion.Operands;
    if (!operands.IsSubquery && op) {
        // A list of values and single values do not mix: the values start again.
        if (old && old->CommaList != op->CommaList)
            operands.Clear();
        // From an operator of two values to one of one, keep is 1 and the last operand goes. The
        // other way round nothing is added here: AddRows shows the absent value as empty, and
        // SetValue creates it when typed. A list of values is never cut.
        const int keep = op->CommaList ? std::max(1, operands.Count()) : op->Count;
        while (operands.Count() > keep)
            operands.Delete(operands.Count() - 1);
    }
    m_diagram->Changed();
}

// The index is checked against the values shown, not against the operands, because an operator can
// show a value for which no operand exists yet.
void TQBCriteria::SetValue(const TQBCriterionRow& row, int index, const QString& text)
{
    if (!row.Criterion || row.Group || row.Subquery || index < 0 || index >= row.Values.size()
        || row.Values[index] == text.trimmed())
        return;
    TQBFunctionDefs& operands = *row.Criterion->Operands;
    const TQBOperator* op = Operators().FindByCaption(row.Operator);
    // The text of a list replaces all operands: "1, 2, 3" becomes one expression that holds the
    // whole text.
    if (op && op->CommaList)
        operands.Clear();
    // Fills the gap up to the index. Typing the second value of a condition without operands adds
    // two, and the first stays an empty expression.
    while (operands.Count() <= index) {
        TQBFunctionDef* added = static_cast<TQBFunctionDef*>(operands.AddItem());
        SetExpression(*added, QString());
    }
    TQBFunctionDef& target = *operands.Items(index);
    if (index == 0 && !row.Predicate.isEmpty() && m_having) {
        // The value's aggregate stays and takes the text as its one argument.
        target.Args->Clear();
        SetExpression(*target.Args->Add(), text);
    } else {
        SetExpression(target, text);
    }
    m_diagram->Changed();
}

// ---------------------------------------------------------------------------------------------------------------------

TQBCriterionPanel::TQBCriterionPanel(TQBDiagram& diagram, bool having, QWidget* parent)
    : QAbstractScrollArea(parent), m_criteria(diagram, having)
{
    // The object name is what tells the panels of the two clauses apart when widgets are looked up
    // by name.
    setObjectName(having ? "pnHaving" : "pnWhere");
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Without tracking, move events would arrive only while a button is held, and neither the hot
    // button nor the cursor would follow the mouse.
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    Palette = TQBPalette::Defaults(palette());
    RefreshFromModel();
}

namespace {

const QColor GroupWordColour(0, 128, 0);

} // namespace

// One height for all rows is what lets row r start at r times this height and a click find its row
// by division. A row of another height would need changes in Spots, SpotAt, paintEvent and
// UpdateScrollBars together.
int TQBCriterionPanel::RowHeight() const
{
    return std::max(20, fontMetrics().height() + 6);
}

// Spots are laid out in content coordinates, as if nothing were scrolled. With the view scrolled
// down by 40, a click at y 10 is at 50 in the content, which is row 2 at a height of 20.
QPoint TQBCriterionPanel::ToContent(QPoint viewportPoint) const
{
    return viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// The focus is set again by row and index, since the spot it held has old coordinates and may be
// gone. When the row itself no longer exists, the focus goes to the root group.
void TQBCriterionPanel::RefreshFromModel()
{
    // The editor belongs to a row of the old list, so it goes first. It is not written:
    // CloseEditor(true) itself ends up here by way of Edited().
    CloseEditor(false);
    m_rows = m_criteria.Rows();
    if (m_focused.Row >= int(m_rows.size()) || m_focused.Row < 0)
        FocusSpot(0, spGroup);
    else
        FocusSpot(m_focused.Row, m_focused.Index);
    UpdateScrollBars();
    viewport()->update();
}

// Lays the spots of one row from left to right, anew on each call, so that they follow the open
// editor's width. The number is always first, and a row that exists has at least one spot after
// it; keyboard and mouse handling rely on this order. An index outside the list gives an empty
// result.
std::vector<TQBCriterionPanel::THotSpot> TQBCriterionPanel::Spots(int index) const
{
    std::vector<THotSpot> spots;
    if (index < 0 || index >= int(m_rows.size()))
        return spots;
    const TQBCriterionRow& row = m_rows[size_t(index)];
    QFont font = this->font();
    font.setBold(true);
    font.setUnderline(true);
    const QFontMetrics bold(font);
    const int height = RowHeight();
    const int top = index * height;
    int x = 15 + row.Level * 15;
    const auto add = [&](int spot, const QString& text, int gap, const QFontMetrics& metrics) {
        // The number spot is wider than its text by one row height, the room in which paintEvent
        // insets the button.
        int width = metrics.horizontalAdvance(text) + (spot == spNumber ? height : 0);
        // The spot being edited is as wide as its editor, and the spots after it make room.
        if (m_editor && m_editing.Row == index && m_editing.Index == spot)
            width = std::max(width, m_editor->width() - 2);
        spots.push_back({index, spot, QRect(x, top, width, height), text});
        x += width + gap;
    };
    add(spNumber, row.Criterion ? row.Number : u"..."_qs, 5, bold);
    if (row.Group) {
        // A folded group shows dots in the place of its word; a click on them opens it, where a
        // click on the word opens the menu of kinds.
        add(spGroup, row.Expanded ? m_criteria.GroupWord(row.GroupKind) : u" ... "_qs, 0, bold);
        return spots;
    }
    if (m_criteria.ShowsFunction(row))
        add(spFunction, DisplayText(row.Function), 10, bold);
    // EXISTS stands alone before its subquery.
    if (!m_criteria.IsExistsWord(row.Predicate)) {
        add(spLeft, DisplayText(row.Left), 5, bold);
        add(spOperator, row.Operator.isEmpty() ? u" "_qs : row.Operator, 10, fontMetrics());
    }
    const TQBOperator* op = m_criteria.Operators().FindByCaption(row.Operator);
    if (m_criteria.ShowsPredicate(row))
        add(spPredicate, DisplayText(row.Predicate), 10, bold);
    for (int v = 0; v < row.Values.size(); ++v) {
        // The gap after a value has room for the word that joins it to the next one. paintEvent
        // computes the same width when it draws that word, so the two formulas must stay equal.
        const int gap = fontMetrics().horizontalAdvance((op && !op->Relate.isEmpty() ? op->Relate : u" "_qs)) + 10;
        // The number of the value is part of the spot's index: the second value is spValue + 1.
        // This is why spValue has to be the highest of the spot indexes, and why other code tests
        // for at least spValue and subtracts it.
        add(spValue + v, DisplayText(row.Values[v]), gap, bold);
    }
    return spots;
}

// Where no spot lies under the point, a default spot is returned, which callers recognise by its
// negative Row.
TQBCriterionPanel::THotSpot TQBCriterionPanel::SpotAt(QPoint viewportPoint) const
{
    const QPoint point = ToContent(viewportPoint);
    const int row = point.y() / RowHeight();
    for (const THotSpot& spot : Spots(row)) {
        if (spot.Rect.contains(point))
            return spot;
    }
    return {};
}

void TQBCriterionPanel::FocusSpot(int row, int index)
{
    const std::vector<THotSpot> spots = Spots(row);
    if (spots.empty())
        return;
    // The last spot is taken in advance for a row that lacks the wanted one. Asking for spLeft on
    // an EXISTS row, which has no left side, thus focuses its subquery.
    m_focused = spots.back();
    for (const THotSpot& spot : spots) {
        if (spot.Index == index) {
            m_focused = spot;
            break;
        }
    }
    // Scrolled so that the spot is seen whole.
    const QRect rect = m_focused.Rect.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    if (rect.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.bottom() - viewport()->height());
    else if (rect.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.top());
    if (rect.right() > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + rect.right() - viewport()->width());
    else if (rect.left() < 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + rect.left());
    viewport()->update();
}

// Answers null where the spot has nothing to offer, and callers then show no menu.
std::unique_ptr<QMenu> TQBCriterionPanel::MenuFor(const THotSpot& spot)
{
    if (spot.Row < 0 || spot.Row >= int(m_rows.size()))
        return nullptr;
    // A copy, which the actions capture in turn: they run later, and the Edited() inside them
    // replaces m_rows.
    const TQBCriterionRow row = m_rows[size_t(spot.Row)];
    auto menu = std::make_unique<QMenu>(this);
    switch (spot.Index) {
    case spNumber: {
        menu->addAction(Tr("Add condition"), this,
                        [this, row] {
                            m_criteria.AddCondition(row);
                            Edited();
                        })
            ->setObjectName("actAddCondition");
        QAction* composite = menu->addAction(Tr("Make composite condition"), this, [this, row] {
            if (!m_criteria.MakeComposite(row))
                ShowErrorBox(Tr("Selected condition is already composed"));
            Edited();
        });
        composite->setObjectName("actMakeComposite");
        composite->setEnabled(row.Criterion && !row.Group);
        QAction* remove = menu->addAction(Tr("Delete condition"), this, [this, row] {
            if (QBConfirmYesNo(Tr("Are you sure you want to delete current condition(s)?")) && m_criteria.Delete(row))
                Edited();
        });
        remove->setObjectName("actDeleteCondition");
        remove->setEnabled(row.Criterion != nullptr);
        menu->addSeparator();
        QAction* fold =
            menu->addAction(row.Expanded ? Tr("Collapse condition") : Tr("Expand condition"), this, [this, row] {
                m_criteria.SetExpanded(row, !row.Expanded);
                RefreshFromModel();
            });
        fold->setObjectName("actFold");
        fold->setEnabled(row.Group && row.Criterion);
        return menu;
    }
    case spPredicate:
        return FunctionMenu(row, spot.Index);
    case spGroup:
        // On a row that is no group this case serves the aggregate before the left side of a
        // HAVING condition.
        if (!row.Group)
            return row.Criterion && m_criteria.ShowsFunction(row) ? FunctionMenu(row, spot.Index) : nullptr;
        // A folded group has no menu of kinds, since Activate opens the group instead.
        if (!row.Expanded)
            return nullptr;
        // Counts through the kinds as numbers, so the values from qgkAll to qgkNot must follow
        // each other without a gap.
        for (int kind = qgkAll; kind <= qgkNot; ++kind) {
            QAction* action = menu->addAction(TQBCriteria::GroupWord(kind), this, [this, row, kind] {
                m_criteria.SetGroupKind(row, TQBGroupKind(kind));
                Edited();
            });
            action->setCheckable(true);
            action->setChecked(row.GroupKind == kind);
        }
        return menu;
    case spLeft:
        return nullptr;
    case spOperator:
        for (int i = 0; i < m_criteria.Operators().Count(); ++i) {
            const QString caption = m_criteria.Operators().Items(i).Caption;
            QAction* action = menu->addAction(caption, this, [this, row, caption] {
                m_criteria.SetOperator(row, caption);
                Edited();
            });
            action->setCheckable(true);
            action->setChecked(caption == row.Operator);
        }
        return menu;
    // The values end up here, as their indexes run on from spValue and cannot each have a case.
    default:
        // A subquery's value shows its page or deletes it after asking.
        if (row.Criterion && !row.Group && row.Subquery && spot.Index >= spValue && !m_criteria.IsHaving()) {
            const QString page = row.SubqueryPage;
            menu->addAction(Tr("Delete query"), this,
                            [this, row, page] {
                                if (!QBConfirmYesNo(Tr("Are you sure you want to delete query?")))
                                    return;
                                // The condition stays and lets go of the page first, which then goes alone.
                                m_criteria.DetachSubquery(row);
                                emit DeleteQuery(page);
                            })
                ->setObjectName("actDeleteQuery");
            menu->addAction(Tr("Show query"), this, [this, page] { emit ShowQuery(page); })
                ->setObjectName("actShowQuery");
            return menu;
        }
        // A value: "Insert query" puts a subquery in the place of the values.
        if (row.Criterion && !row.Group && !row.Subquery && spot.Index >= spValue) {
            TQBCriterion* criterion = row.Criterion;
            menu->addAction(Tr("Insert query"), this, [this, criterion] { emit InsertQuery(criterion); })
                ->setObjectName("actInsertQuery");
            return menu;
        }
        return nullptr;
    }
}

// Serves both words of a condition: the spot decides which of them is ticked and whether
// SetFunction or SetPredicate gets the choice.
std::unique_ptr<QMenu> TQBCriterionPanel::FunctionMenu(const TQBCriterionRow& row, int spot)
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName("pmFunctions");
    const QString current = spot == spFunction ? row.Function : row.Predicate;
    // Starts as true for HAVING, whose list has no EXISTS words and needs no separator; for WHERE
    // it makes sure that only the first such word gets one.
    bool separated = m_criteria.IsHaving();
    for (const QString& word : m_criteria.FunctionWords()) {
        if (!separated && m_criteria.IsExistsWord(word)) {
            menu->addSeparator();
            separated = true;
        }
        QAction* action = menu->addAction(word.isEmpty() ? Tr("(none)") : word, this, [this, row, spot, word] {
            if (spot == spFunction)
                m_criteria.SetFunction(row, word);
            else
                m_criteria.SetPredicate(row, word);
            Edited();
        });
        action->setCheckable(true);
        // Compared without case, because a word read from the SQL may be written in another case
        // than the menu's.
        action->setChecked(current.compare(word, Qt::CaseInsensitive) == 0);
    }
    return menu;
}

// What a click and the Enter key both lead to. A folded group opens, a subquery's value asks for
// its page, a left side or value gets an editor over it, and whatever is left shows its menu.
void TQBCriterionPanel::Activate(const THotSpot& spot)
{
    if (spot.Row < 0 || spot.Row >= int(m_rows.size()))
        return;
    const TQBCriterionRow row = m_rows[size_t(spot.Row)];
    if (row.Group && spot.Index == spGroup && !row.Expanded) {
        m_criteria.SetExpanded(row, true);
        RefreshFromModel();
        return;
    }
    if (spot.Index >= spValue && row.Subquery) {
        emit ShowQuery(row.SubqueryPage);
        return;
    }
    if (spot.Index == spLeft || spot.Index >= spValue) {
        // An edit still open elsewhere is written first. It must happen before m_editing changes,
        // because CloseEditor looks there for the place to write to.
        CloseEditor(true);
        m_editing = spot;
        m_editor = new QPlainTextEdit(viewport());
        m_editor->setObjectName("edValue");
        m_editor->setToolTip(Tr("Press Shift+Enter to insert field"));
        m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_editor->setTabChangesFocus(true);
        m_editor->document()->setDocumentMargin(1);
        // The editor holds line feeds; the value holds CR LF.
        m_editor->setPlainText(QString(spot.Index == spLeft ? row.Left : row.Values.value(spot.Index - spValue))
                                   .replace(u"\r\n"_qs, u"\n"_qs));
        m_editor->moveCursor(QTextCursor::End);
        m_editor->installEventFilter(this);
        m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_editor, &QWidget::customContextMenuRequested, this, [this, row](QPoint at) {
            // The editor's own commands, after "Insert field" and, for a condition of WHERE, "Insert query".
            std::unique_ptr<QMenu> menu(m_editor->createStandardContextMenu());
            QAction* first = menu->actions().value(0);
            auto* insertField = new QAction(Tr("Insert field"), menu.get());
            insertField->setObjectName("actInsertField");
            connect(insertField, &QAction::triggered, this, [this] { ShowFieldTree(true); });
            menu->insertAction(first, insertField);
            if (!m_criteria.IsHaving() && row.Criterion && !row.Subquery) {
                auto* insertQuery = new QAction(Tr("Insert query"), menu.get());
                TQBCriterion* criterion = row.Criterion;
                connect(insertQuery, &QAction::triggered, this, [this, criterion] {
                    CloseEditor(false);
                    emit InsertQuery(criterion);
                });
                menu->insertAction(first, insertQuery);
            }
            menu->insertSeparator(first);
            menu->exec(m_editor->mapToGlobal(at));
        });
        const QRect rect = spot.Rect.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        m_editor->move(rect.left() - 1, rect.top() + 1);
        // The editor stands out of the spot by one pixel on either side, hence 2 more, which Spots
        // takes off again. It never gets narrower than this, however short the text.
        m_editorLeast = rect.width() + 2;
        // Called by hand once, as the text was set before textChanged is connected below.
        FitEditor();
        connect(m_editor, &QPlainTextEdit::textChanged, this, &TQBCriterionPanel::FitEditor);
        m_editor->show();
        m_editor->setFocus();
        // The fields are offered at once, except for a list of values, which is rather typed.
        const TQBOperator* op = m_criteria.Operators().FindByCaption(row.Operator);
        if (!(spot.Index >= spValue && op && op->CommaList))
            ShowFieldTree(false);
        return;
    }
    if (std::unique_ptr<QMenu> menu = MenuFor(spot)) {
        const QRect rect = spot.Rect.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        menu->exec(viewport()->mapToGlobal(rect.bottomLeft()));
    }
}

void TQBCriterionPanel::FitEditor()
{
    if (!m_editor)
        return;
    // As high as its lines, a last empty one counted, and as wide as the widest of them.
    const QStringList lines = m_editor->toPlainText().split(u'\n');
    const QFontMetrics metrics(m_editor->font());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int frame = 2 * m_editor->frameWidth();
    m_editor->resize(std::max(m_editorLeast, widest + 10 + frame + metrics.averageCharWidth()),
                     4 + frame + metrics.lineSpacing() * int(lines.size()));
    // The spots after the edited one are placed by the editor's width, so they have to be painted
    // again as it grows or shrinks.
    viewport()->update();
}

// With focus false the list is only offered and typing goes on in the editor; with true, as for
// Shift+Enter, the keyboard moves into the list. The tree is created once and then kept, but
// filled again on each call, so it follows the boxes of the diagram.
void TQBCriterionPanel::ShowFieldTree(bool focus)
{
    if (!m_editor)
        return;
    if (!m_fieldTree) {
        m_fieldTree = new QTreeWidget(this);
        m_fieldTree->setObjectName("tvFields");
        m_fieldTree->setHeaderHidden(true);
        m_fieldTree->setRootIsDecorated(true);
        m_fieldTree->setFrameShape(QFrame::Box);
        m_fieldTree->installEventFilter(this);
        connect(m_fieldTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            // Fields have a box as their parent and boxes have none, so a click on a box inserts
            // nothing.
            if (item->parent())
                InsertField(item);
        });
    }
    // One node per box by its alias or name, with its fields under it.
    m_fieldTree->clear();
    const QFontMetrics metrics(m_fieldTree->font());
    int width = 150;
    const TQBDiagram& diagram = m_criteria.Diagram();
    for (int t = 0; t < diagram.TableCount(); ++t) {
        const TQBTable& table = *diagram.Table(t);
        auto* node = new QTreeWidgetItem(m_fieldTree, {table.GetAliasOrName()});
        node->setIcon(0, Icon("db-table"));
        for (const auto& item : table.Items) {
            if (item->Kind != 2)
                continue;
            (new QTreeWidgetItem(node, {item->Name}))->setIcon(0, Icon("db-column"));
            width = std::max(width, metrics.horizontalAdvance(item->Name) + 105);
        }
        node->setExpanded(true);
    }
    // Below the editor, or above it where the panel ends; moved left where it would leave the panel.
    // Where neither side has the room, the side with more of it, so that the editor stays in sight.
    const QRect editor(m_editor->mapTo(this, QPoint(0, 0)), m_editor->size());
    const int below = this->height() - editor.bottom() - 2;
    const int above = editor.top() - 1;
    const bool under = below >= 220 || below >= above;
    // With 100 pixels below and 300 above, the tree goes above at the full 220. With 100 below and
    // 60 above it stays below at 100. It keeps at least 40 even where neither side has that much.
    const int height = std::max(40, std::min(220, under ? below : above));
    int x = editor.left();
    // The shift is by the whole width: in a panel 400 wide, an editor at 300 and a tree of 150
    // give an x of 150. The next line stops it at the left edge.
    if (this->width() - x < width)
        x -= width;
    x = std::max(0, x);
    const int y = under ? editor.bottom() + 2 : std::max(0, editor.top() - height - 1);
    m_fieldTree->setGeometry(x, y, width, height);
    m_fieldTree->show();
    m_fieldTree->raise();
    if (focus) {
        m_fieldTree->setFocus();
        if (!m_fieldTree->currentItem() && m_fieldTree->topLevelItemCount() > 0)
            m_fieldTree->setCurrentItem(m_fieldTree->topLevelItem(0)->child(0));
    }
}

// Answers true when the tree was already out of sight and false when this call hid it.
bool TQBCriterionPanel::HideFieldTree()
{
    if (!m_fieldTree || m_fieldTree->isHidden())
        return true;
    m_fieldTree->hide();
    return false;
}

// The item must be a field, as its parent's text is read without a test; both callers check for
// that. The text is formed as for a dragged field, so choosing from the tree and dropping from a
// box insert the same.
void TQBCriterionPanel::InsertField(QTreeWidgetItem* field)
{
    HideFieldTree();
    if (!m_editor)
        return;
    const TQBDraggedField dragged{field->parent()->text(0), field->text(0)};
    m_editor->insertPlainText(dragged.Text(&m_criteria.Parser()));
    m_editor->setFocus();
}

// Watches two widgets, the editor and its field tree. Keys handled here are answered with true, so
// that neither widget acts on them as well.
bool TQBCriterionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::FocusOut) {
        // Leaving the editor writes it, unless the focus went to its field tree or its menu.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The decision is put off to the event loop, when the focus has settled on its new widget.
        // Closing at once would also take the editor away in the middle of its own focus event.
        if (reason != Qt::PopupFocusReason && !(m_fieldTree && m_fieldTree->hasFocus()))
            QTimer::singleShot(0, this, [this, editor = QPointer<QPlainTextEdit>(m_editor)] {
                // By now the editor may have been deleted, which the QPointer shows, or replaced
                // by another, or have its focus back. In each of these cases there is nothing to
                // close.
                if (editor && editor == m_editor && !editor->hasFocus() && !(m_fieldTree && m_fieldTree->hasFocus()))
                    CloseEditor(true);
            });
        return QAbstractScrollArea::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QAbstractScrollArea::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The Enter keys are tested from the special to the plain: Shift opens the field tree, Ctrl or
    // Alt breaks the line, and what remains ends the edit. The plain test looks at no modifier and
    // would catch the others if it came first.
    if (watched == m_editor && enter && key->modifiers() == Qt::ShiftModifier) {
        ShowFieldTree(true);
        return true;
    }
    if (watched == m_editor && enter && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_editor->insertPlainText(u"\n"_qs);
        return true;
    }
    if (watched == m_editor && enter) {
        // Enter ends the edit here; let through, it would act on the focused spot as well.
        CloseEditor(true);
        return true;
    }
    if (watched == m_editor && key->key() == Qt::Key_Escape) {
        // Closing without writing neither repaints nor moves the focus, as the writing way does
        // through Edited() and setFocus(), so both follow here.
        CloseEditor(false);
        viewport()->update();
        setFocus();
        return true;
    }
    // On a box Enter does nothing but is still used up.
    if (watched == m_fieldTree && enter) {
        if (QTreeWidgetItem* item = m_fieldTree->currentItem(); item && item->parent())
            InsertField(item);
        return true;
    }
    // Escape in the tree closes the tree alone; the edit goes on, and a second Escape in the
    // editor gives it up.
    if (watched == m_fieldTree && key->key() == Qt::Key_Escape) {
        HideFieldTree();
        if (m_editor)
            m_editor->setFocus();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TQBCriterionPanel::CloseEditor(bool write)
{
    HideFieldTree();
    if (!m_editor)
        return;
    QPlainTextEdit* editor = m_editor;
    // Cleared before anything else happens. Hiding the editor can send a focus event, and Edited()
    // leads back into this method; both then find no editor, so the text is written only once.
    m_editor = nullptr;
    // Turns the line feeds back into the CR LF of the model, the reverse of what Activate does on
    // opening. Without it an untouched text of several lines would differ from the row's and count
    // as an edit.
    const QString text = editor->toPlainText().replace(u'\n', u"\r\n"_qs);
    editor->hide();
    // Deleted later and not here, because this may be running inside the handling of one of the
    // editor's own events.
    editor->deleteLater();
    if (!write || m_editing.Row < 0 || m_editing.Row >= int(m_rows.size()))
        return;
    const TQBCriterionRow row = m_rows[size_t(m_editing.Row)];
    if (m_editing.Index == spLeft)
        m_criteria.SetLeft(row, text);
    else
        m_criteria.SetValue(row, m_editing.Index - spValue, text);
    Edited();
    setFocus();
}

// A place without a spot takes a field as well, for the clause as a whole. Operators, group words
// and the words before a left side or value refuse it, and so does a subquery, which a field must
// not overwrite.
bool TQBCriterionPanel::TakesField(const THotSpot& spot) const
{
    if (spot.Row < 0)
        return true;
    const TQBCriterionRow& row = m_rows[size_t(spot.Row)];
    return spot.Index == spNumber || (spot.Index == spLeft && !row.Group)
           || (spot.Index >= spValue && !row.Group && !row.Subquery);
}

bool TQBCriterionPanel::DropField(const TQBDraggedField& field, QPoint viewportPoint)
{
    // The open edit is written before the spot is looked up, since writing reads the rows again
    // and the editor's width no longer pushes the spots aside.
    CloseEditor(true);
    const THotSpot spot = SpotAt(viewportPoint);
    if (!TakesField(spot))
        return false;
    const QString text = field.Text(&m_criteria.Parser());
    // A drop on no spot uses row 0, the root, which is always there, so the new condition goes to
    // the end of the clause. On a group's number it goes into that group.
    const TQBCriterionRow row = m_rows[size_t(std::max(0, spot.Row))];
    if (spot.Row < 0 || spot.Index == spNumber)
        m_criteria.AddCondition(row, text);
    else if (spot.Index == spLeft)
        m_criteria.SetLeft(row, text);
    else
        m_criteria.SetValue(row, spot.Index - spValue, text);
    m_dropSpot = {};
    Edited();
    setFocus();
    return true;
}

void TQBCriterionPanel::dragEnterEvent(QDragEnterEvent* event)
{
    if (TQBDraggedField::From(*event->mimeData()))
        event->acceptProposedAction();
}

void TQBCriterionPanel::dragMoveEvent(QDragMoveEvent* event)
{
    const THotSpot spot = SpotAt(event->position().toPoint());
    const bool takes = TQBDraggedField::From(*event->mimeData()) && TakesField(spot);
    // The spot it would fall on is framed; a number button is not.
    const THotSpot framed = takes && spot.Index != spNumber ? spot : THotSpot{};
    // Move events come in quick succession, so the panel is painted again only when the framed
    // spot changes.
    if (framed.Row != m_dropSpot.Row || framed.Index != m_dropSpot.Index) {
        m_dropSpot = framed;
        viewport()->update();
    }
    if (takes)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQBCriterionPanel::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dropSpot = {};
    viewport()->update();
    QAbstractScrollArea::dragLeaveEvent(event);
}

void TQBCriterionPanel::dropEvent(QDropEvent* event)
{
    if (const std::optional<TQBDraggedField> field = TQBDraggedField::From(*event->mimeData());
        field && DropField(*field, event->position().toPoint()))
        event->acceptProposedAction();
    // Needed for a refused drop, as DropField clears the frame only when it takes the field.
    m_dropSpot = {};
    viewport()->update();
}

// The rows are read before the signal goes out, so a listener that looks at the panel finds it
// matching the model.
void TQBCriterionPanel::Edited()
{
    RefreshFromModel();
    emit Changed();
}

void TQBCriterionPanel::UpdateScrollBars()
{
    int width = 0;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const std::vector<THotSpot> spots = Spots(r);
        // Each row is measured as if the words after a group's kind followed it, though only open
        // groups show them. They are no spot and would otherwise be left out of the width.
        if (!spots.empty())
            width = std::max(width, spots.back().Rect.right()
                                        + fontMetrics().horizontalAdvance(u" of the following are met"_qs) + 20);
    }
    const int height = int(m_rows.size()) * RowHeight();
    // Content that fits gives a range of 0 to 0, and there is nothing to scroll.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(RowHeight());
}

void TQBCriterionPanel::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TQBCriterionPanel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    const QPalette& colours = palette();
    painter.fillRect(viewport()->rect(), colours.color(QPalette::Base));
    // From here on everything is drawn in content coordinates, so the rectangles from Spots can be
    // used as they are.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QFont plain = font();
    QFont spotFont = plain;
    spotFont.setBold(true);
    spotFont.setUnderline(true);
    const int height = RowHeight();
    // Only rows in sight are painted. At a height of 20, scrolled by 50 in a view of 100, these
    // are rows 2 to 7, with the first cut off at the top and the last at the bottom.
    const int first = verticalScrollBar()->value() / height;
    const int last = std::min(int(m_rows.size()) - 1, (verticalScrollBar()->value() + viewport()->height()) / height);
    const QColor fieldColour = Palette.Field;
    const QColor operatorColour = Palette.Operation;
    const QColor textColour = Palette.ConditionText;
    const QColor groupColour = Palette.Group;
    for (int r = first; r <= last; ++r) {
        const TQBCriterionRow& row = m_rows[size_t(r)];
        const QRect band(0, r * height,
                         std::max(viewport()->width(), horizontalScrollBar()->maximum() + viewport()->width()), height);
        if (m_focused.Row == r && RowSelect)
            painter.fillRect(band, Palette.ActiveCondition);
        const std::vector<THotSpot> spots = Spots(r);
        const TQBOperator* op = m_criteria.Operators().FindByCaption(row.Operator);
        for (const THotSpot& spot : spots) {
            if (spot.Index == spNumber) {
                // At a height of 20 the button starts 10 pixels into its spot and ends 4 before
                // its right edge, so it is 6 wider than its number. The root's button starts 8
                // pixels further left.
                const QRect button = spot.Rect.adjusted(height / 2 - (row.Criterion ? 0 : 8), 2, -height / 2 + 6, -2);
                const bool hot = m_hot.Row == r && m_hot.Index == spNumber;
                const bool pressed = m_pressed.Row == r && m_pressed.Index == spNumber;
                PaintNumberButton(painter, button, hot, pressed);
                painter.setFont(plain);
                painter.setPen(colours.color(QPalette::ButtonText));
                painter.drawText(button, Qt::AlignCenter, spot.Text);
                continue;
            }
            if ((spot.Index == spFunction && !row.Group) || spot.Index == spPredicate) {
                painter.setFont(spotFont);
                painter.setPen(m_criteria.IsHaving()       ? groupColour
                               : spot.Index == spPredicate ? Palette.Predicate
                                                           : Palette.Aggragate);
                painter.drawText(spot.Rect, Qt::AlignVCenter | Qt::AlignLeft, spot.Text);
                continue;
            }
            if (spot.Index == spGroup) {
                painter.setFont(spotFont);
                // The group word keeps its green whatever the palette says; the palette's Group colours HAVING.
                painter.setPen(row.Expanded ? GroupWordColour : Palette.ConditionItemText);
                painter.drawText(spot.Rect, Qt::AlignVCenter | Qt::AlignLeft, spot.Text);
                if (row.Expanded) {
                    painter.setFont(plain);
                    painter.setPen(textColour);
                    // This text is drawn behind the group word but belongs to no spot, so it
                    // cannot be clicked or focused.
                    painter.drawText(QRect(spot.Rect.right() + 1, spot.Rect.top(), 1000, height),
                                     Qt::AlignVCenter | Qt::AlignLeft, Tr(" of the following are met"));
                }
                continue;
            }
            if (spot.Index == spOperator) {
                painter.setFont(plain);
                painter.setPen(operatorColour);
                painter.drawText(spot.Rect, Qt::AlignVCenter | Qt::AlignLeft, spot.Text);
                continue;
            }
            if (spot.Index == spValue && op && !op->Prefix.isEmpty()) {
                // The prefix stands in the gap before the first value, 4 pixels from it.
                painter.setFont(plain);
                painter.setPen(textColour);
                const int width = fontMetrics().horizontalAdvance(op->Prefix);
                painter.drawText(QRect(spot.Rect.left() - 4 - width, spot.Rect.top(), width, height),
                                 Qt::AlignVCenter | Qt::AlignLeft, op->Prefix);
            }
            painter.setFont(spotFont);
            painter.setPen(row.Subquery && spot.Index >= spValue ? Palette.SubQuery : fieldColour);
            painter.drawText(spot.Rect, Qt::AlignVCenter | Qt::AlignLeft, spot.Text);
            if (spot.Index >= spValue && op) {
                painter.setFont(plain);
                // Between two values stands the operator's Relate, after the last one its Postfix.
                // With two values, value 0 is followed by the former and value 1 by the latter.
                const bool lastValue = spot.Index - spValue == row.Values.size() - 1;
                painter.setPen(lastValue ? Palette.ConditionItemText : textColour);
                const QString after = lastValue ? op->Postfix : op->Relate;
                const int gap = fontMetrics().horizontalAdvance(op->Relate.isEmpty() ? u" "_qs : op->Relate) + 10;
                if (!after.isEmpty())
                    painter.drawText(QRect(spot.Rect.right() + (lastValue ? 2 : 6), spot.Rect.top(), gap + 8, height),
                                     Qt::AlignVCenter | Qt::AlignLeft, after);
            }
        }
        if (m_dropSpot.Row == r) {
            const QRect frame = m_dropSpot.Rect.adjusted(-2, 1, 2, -1);
            qDrawShadeRect(&painter, frame, colours, true, 1, 0);
        }
        // Drawn only while the panel has the keyboard. During an edit the focus is in the editor,
        // and the frame is gone.
        if (m_focused.Row == r && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = m_focused.Rect.adjusted(-2, 1, 2, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

void TQBCriterionPanel::PaintNumberButton(QPainter& painter, const QRect& button, bool hot, bool pressed) const
{
    const QPalette& colours = palette();
    const QColor face = colours.color(QPalette::Button);
    const QColor highlight = colours.color(QPalette::Highlight);
    // A blend of the button face, the highlight and the window colours, in per cent.
    const auto blend = [&](int a, int b, int c) {
        const QColor window = colours.color(QPalette::Base);
        // A purely black or white face is replaced by the highlight in the blend.
        const QColor base = face == Qt::black || face == Qt::white ? highlight : face;
        // Adding 50 before the division rounds. With weights -2, 30 and 72, a face of 200, a
        // highlight of 100 and a window of 255 give 21010 / 100, so 210. A negative weight can
        // push the sum out of range, hence the clamp.
        const auto mix = [&](int f, int h, int w) { return std::clamp((a * f + b * h + c * w + 50) / 100, 0, 255); };
        return QColor(mix(base.red(), highlight.red(), window.red()),
                      mix(base.green(), highlight.green(), window.green()),
                      mix(base.blue(), highlight.blue(), window.blue()));
    };
    // A rectangle drawn with a pen reaches one pixel further right and down than its size says, so
    // it is made smaller to stay within the button.
    const QRect inner = button.adjusted(0, 0, -1, -1);
    switch (ButtonStyle) {
    case qbsUltraFlat:
        painter.setPen(hot || pressed ? highlight : colours.color(QPalette::ButtonText));
        painter.setBrush(pressed ? blend(14, 44, 40) : hot ? blend(-2, 30, 72) : face);
        painter.drawRect(inner);
        break;
    case qbsFlat:
        painter.fillRect(button, face);
        qDrawShadeRect(&painter, button, colours, pressed, 1);
        break;
    case qbs3DLook:
        painter.fillRect(button, face);
        if (pressed) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(inner);
            qDrawPlainRect(&painter, button.adjusted(1, 1, -1, -1), colours.color(QPalette::Dark));
        } else {
            qDrawWinButton(&painter, button, colours, false);
        }
        break;
    }
    // The painter is the one paintEvent goes on using, so no brush may stay set for what it draws
    // next.
    painter.setBrush(Qt::NoBrush);
}

void TQBCriterionPanel::mousePressEvent(QMouseEvent* event)
{
    // Comes first because writing the edit can change rows and widths, and the spot under the
    // mouse must be found in the new layout.
    CloseEditor(true);
    setFocus();
    m_pressed = SpotAt(event->position().toPoint());
    if (m_pressed.Row >= 0) {
        // The number button can be pressed but passes the focus on to the spot after it, the row's
        // group word or the first part of its condition.
        if (m_pressed.Index != spNumber)
            m_focused = m_pressed;
        else
            m_focused = Spots(m_pressed.Row).size() > 1 ? Spots(m_pressed.Row)[1] : m_pressed;
    }
    viewport()->update();
    if (event->button() == Qt::RightButton && m_pressed.Row >= 0) {
        const THotSpot spot = m_pressed;
        // Cleared before the menu opens, so that a release arriving afterwards finds nothing
        // pressed, and the button is not left painted as pressed.
        m_pressed = {};
        // A value offers its own menu, any other place the row's.
        const THotSpot target = spot.Index >= spValue ? spot : THotSpot{spot.Row, spNumber, spot.Rect, {}};
        if (std::unique_ptr<QMenu> menu = MenuFor(target))
            menu->exec(event->globalPosition().toPoint());
    }
}

// A spot acts only when the left button goes up over the spot it went down on; moving off it first
// calls the click off. The pressed spot is copied and reset beforehand, because Activate may open
// a menu that waits for the user.
void TQBCriterionPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const THotSpot pressed = m_pressed;
    m_pressed = {};
    viewport()->update();
    if (event->button() != Qt::LeftButton || pressed.Row < 0)
        return;
    const THotSpot released = SpotAt(event->position().toPoint());
    if (released.Row == pressed.Row && released.Index == pressed.Index)
        Activate(pressed);
}

void TQBCriterionPanel::mouseMoveEvent(QMouseEvent* event)
{
    const THotSpot spot = SpotAt(event->position().toPoint());
    viewport()->setCursor(spot.Row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (spot.Row != m_hot.Row || spot.Index != m_hot.Index) {
        m_hot = spot;
        viewport()->update();
    }
}

// Serves Ctrl+Left and Ctrl+Right alike: both toggle, and neither stands for just opening or just
// closing. The root is tested before the kind of row, since it is a group too and would pass that
// test.
void TQBCriterionPanel::Fold(int row, const TQBCriterionRow& current)
{
    // Only a group below the root folds.
    if (row == 0)
        ShowErrorBox(Tr("Can't collapse first condition"));
    else if (!current.Group)
        ShowErrorBox(Tr("Can't expand/collapse simple condition"));
    else {
        m_criteria.SetExpanded(current, !current.Expanded);
        RefreshFromModel();
    }
}

void TQBCriterionPanel::keyPressEvent(QKeyEvent* event)
{
    const int row = m_focused.Row;
    if (row < 0 || row >= int(m_rows.size())) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A copy: an edit reads the rows again.
    const TQBCriterionRow current = m_rows[size_t(row)];
    const bool control = event->modifiers() & Qt::ControlModifier;
    const std::vector<THotSpot> spots = Spots(row);
    const int last = spots.back().Index;
    switch (event->key()) {
    case Qt::Key_Left:
        if (control) {
            Fold(row, current);
        } else if (m_focused.Index > spGroup) {
            const auto at =
                std::find_if(spots.begin(), spots.end(), [&](const THotSpot& s) { return s.Index == m_focused.Index; });
            // There is always a spot to the left here, since the number spot stands before all
            // others in its row.
            FocusSpot(row, (at - 1)->Index);
        } else if (row > 0) {
            // Past the first spot the focus goes to the end of the row above, and Right goes on
            // into the row below in the same way, so the two keys can walk through the whole list.
            FocusSpot(row - 1, Spots(row - 1).back().Index);
        }
        break;
    case Qt::Key_Right:
        if (control) {
            Fold(row, current);
        } else if (m_focused.Index < last) {
            const auto at =
                std::find_if(spots.begin(), spots.end(), [&](const THotSpot& s) { return s.Index == m_focused.Index; });
            FocusSpot(row, (at + 1)->Index);
        } else if (row + 1 < int(m_rows.size())) {
            FocusSpot(row + 1, m_rows[size_t(row + 1)].Group ? spGroup : spLeft);
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Up and Down keep the spot's index, so moving from a second value to a condition with two
        // values stays on the second. Where the row has no such spot, FocusSpot takes its last
        // one. Coming from a group word, the left side is chosen.
        const int target = row + (event->key() == Qt::Key_Up ? -1 : 1);
        if (target >= 0 && target < int(m_rows.size()))
            FocusSpot(target, m_rows[size_t(target)].Group ? spGroup : std::max(int(spLeft), m_focused.Index));
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Activate(m_focused);
        break;
    // Insert alone adds a condition, and with Ctrl it puts the focused one into a group of its
    // own.
    case Qt::Key_Insert:
        if (control && current.Group)
            ShowErrorBox(Tr("Selected condition is already composed"));
        else if (control)
            m_criteria.MakeComposite(current);
        else
            m_criteria.AddCondition(current);
        Edited();
        if (!current.Group || control || !current.Members || current.Members->Count() == 0)
            break;
        // The new condition ends its group, which need not be the last row.
        for (int r = 0; r < int(m_rows.size()); ++r) {
            // By now m_rows is the new list, while current is the copy from before the edit. Its
            // Members still points at the same group, whose last member is the new condition, so
            // comparing addresses finds its row.
            if (m_rows[size_t(r)].Criterion == current.Members->Items(current.Members->Count() - 1)) {
                FocusSpot(r, spLeft);
                break;
            }
        }
        break;
    case Qt::Key_Delete:
        // Deleting needs Ctrl; the Delete key alone changes nothing. The root is refused before
        // the question is asked.
        if (control && row == 0)
            ShowErrorBox(Tr("Can't delete first row"));
        else if (control && current.Criterion
                 && QBConfirmYesNo(Tr("Are you sure you want to delete current condition(s)?"))) {
            m_criteria.Delete(current);
            Edited();
        }
        break;
    default:
        // Keys not handled here go to the base class, and the early return leaves it to that class
        // whether the event counts as accepted.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace quillon
