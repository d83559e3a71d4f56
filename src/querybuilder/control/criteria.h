#pragma once

// The conditions of WHERE or HAVING as the "Criteria" and "Grouping criteria" tabs show them: a tree of rows read
// like a sentence, "All of the following are met" over numbered conditions such as "1. EMP.SAL BETWEEN 100 AND 200".
// TQBCriteria holds the rows and their edits without widgets, writing each edit into the model at once;
// TQBCriterionPanel paints them with their hot spots and turns the mouse and keyboard into those edits.

#include "querybuilder/control/diagram.h"
#include "querybuilder/control/palette.h"
#include "querybuilder/model/conditions.h"

#include <QAbstractScrollArea>
#include <QSet>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QMenu;
class QPainter;

namespace quillon {

struct TQBCriterionRow {
    /// Null for the root row, the list of the clause itself.
    TQBCriterion* Criterion = nullptr;
    /// The list a group row's members are in: the clause for the root, else the condition's own.
    TQBCriterions* Members = nullptr;
    /// The list the row is a member of; null for the root.
    TQBCriterions* Owner = nullptr;
    int Level = 0;
    /// "1.", "2.1."; blank for the root.
    QString Number;
    bool Group = false;
    /// The group word's kind, as it was read.
    int GroupKind = qgkAll;
    bool Expanded = true;
    QString Left;
    /// HAVING: the aggregate over the left side, shown apart from it.
    QString Function;
    /// WHERE: the quantifier or EXISTS before a subquery; HAVING: the aggregate over the one value.
    QString Predicate;
    /// The operator's caption.
    QString Operator;
    /// One text per value that the operator takes; a comma list is one value.
    QStringList Values;
    /// The right-hand side is a subquery, shown by its page's name.
    bool Subquery = false;
    QString SubqueryPage;
};

class TQBCriteria {
public:
    TQBCriteria(TQBDiagram& diagram, bool having) : m_diagram(&diagram), m_having(having) {}

    bool IsHaving() const { return m_having; }
    TQBSelectParser& Parser() const { return m_diagram->Parser(); }
    TQBDiagram& Diagram() const { return *m_diagram; }
    TQBCriterions& Clause() const;
    /// The visible rows: the root, then depth first the members of every expanded group.
    std::vector<TQBCriterionRow> Rows() const;
    const TQBOperators& Operators() const { return m_diagram->Parser().Operators; }

    /// A new condition at the end of a group row's members (for a condition row, of the group it is in).
    void AddCondition(const TQBCriterionRow& row, const QString& left = {});
    /// Turns a condition into a group of its own holding it; false for a group or the root.
    bool MakeComposite(const TQBCriterionRow& row);
    /// Deletes a condition or a group with its members; the root cannot be deleted.
    bool Delete(const TQBCriterionRow& row);
    void SetGroupKind(const TQBCriterionRow& row, TQBGroupKind kind);
    void SetExpanded(const TQBCriterionRow& row, bool expanded);
    void SetLeft(const TQBCriterionRow& row, const QString& text);
    /// The values follow the operator's count.
    void SetOperator(const TQBCriterionRow& row, const QString& caption);
    void SetValue(const TQBCriterionRow& row, int index, const QString& text);
    /// The words that the function menu offers, an empty one first: the aggregates for HAVING, the quantifiers and
    /// EXISTS words for a subquery of WHERE.
    QStringList FunctionWords() const;
    bool IsExistsWord(const QString& word) const;
    /// Whether a condition row shows its function or its predicate spot.
    bool ShowsFunction(const TQBCriterionRow& row) const;
    bool ShowsPredicate(const TQBCriterionRow& row) const;
    /// Puts an aggregate over the left side of a HAVING condition, renames it or takes it away.
    void SetFunction(const TQBCriterionRow& row, const QString& name);
    /// The predicate: before a subquery a quantifier, or EXISTS, which takes the left side and the operator away; in
    /// HAVING an aggregate over the value. A condition without operator gets the first one.
    void SetPredicate(const TQBCriterionRow& row, const QString& word);
    /// The condition's values stop being a subquery, whose page is then held by nothing.
    void DetachSubquery(const TQBCriterionRow& row);
    /// The group word of a kind: "All", "Any", "None", "Not all", "Not".
    static QString GroupWord(int kind);

private:
    void AddRows(std::vector<TQBCriterionRow>& rows, TQBCriterions& list, const QString& number, int level) const;

    TQBDiagram* m_diagram;
    bool m_having;
    QSet<const TQBCriterion*> m_collapsed;
};

class TQBCriterionPanel : public QAbstractScrollArea {
    Q_OBJECT
public:
    /// The hot spots of a row: its number button, the group word (of a HAVING condition, its aggregate), the left
    /// operand, the operator, the predicate, the values.
    enum TSpot { spNumber = 0, spGroup = 1, spFunction = 1, spLeft = 2, spOperator = 3, spPredicate = 4, spValue = 5 };
    struct THotSpot {
        int Row = -1;
        int Index = -1;
        QRect Rect;
        QString Text;
    };

    TQBCriterionPanel(TQBDiagram& diagram, bool having, QWidget* parent = nullptr);

    TQBCriteria& Criteria() { return m_criteria; }
    /// The colours and the button style the rows are painted in; repaint after a change.
    TQBPalette Palette;
    TQBButtonStyle ButtonStyle = qbsUltraFlat;
    /// The row of the focused spot is filled in the palette's ActiveCondition.
    bool RowSelect = true;
    const std::vector<TQBCriterionRow>& Rows() const { return m_rows; }
    /// Reads the rows from the model again; the rows point into the model, so the page calls it whenever the model
    /// was changed or read anew elsewhere.
    void RefreshFromModel();
    /// The hot spots of a visible row, in content coordinates; a spot's text is what it shows.
    std::vector<THotSpot> Spots(int row) const;
    const THotSpot& FocusedSpot() const { return m_focused; }
    void FocusSpot(int row, int index);
    /// Acts on a spot as a click or Enter does: a menu, or the in-place editor.
    void Activate(const THotSpot& spot);
    /// The menu that a spot opens, made anew; null for a spot that opens none.
    std::unique_ptr<QMenu> MenuFor(const THotSpot& spot);
    /// The in-place editor while it is open.
    QPlainTextEdit* Editor() const { return m_editor; }
    /// Lets the editor go and writes its text.
    void CloseEditor(bool write);
    /// Takes a field dragged from a box: on empty space a new condition of the root, on a number button a new
    /// condition in that row's group, on the left side or a value that place. False where it does not fall.
    bool DropField(const TQBDraggedField& field, QPoint viewportPoint);
    /// The spot that a dragged field would fall on, framed while the drag passes; empty when none.
    const THotSpot& DropSpot() const { return m_dropSpot; }
    /// The fields of the page's boxes under the in-place editor, to put one in at its caret; focused when asked.
    void ShowFieldTree(bool focus);
    /// Hides the field tree; false when it was shown, which holds the page on its clause tab.
    bool HideFieldTree();
    QTreeWidget* FieldTree() const { return m_fieldTree; }

signals:
    void Changed();
    void ShowQuery(const QString& name);
    /// "Insert query" on a value: the condition's right-hand side becomes a subquery of its own page.
    void InsertQuery(TQBCriterion* criterion);
    /// "Delete query" on a subquery's value: its page should go.
    void DeleteQuery(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The editor's size follows its text.
    void FitEditor();
    /// Ctrl+Left and Ctrl+Right: a group below the root folds or unfolds; any other row is told why not.
    void Fold(int row, const TQBCriterionRow& current);
    /// Puts a field node's qualified name in at the editor's caret.
    void InsertField(QTreeWidgetItem* field);
    /// Whether a field may fall on a spot (an empty one for empty space).
    bool TakesField(const THotSpot& spot) const;
    int RowHeight() const;
    /// The aggregates, or the quantifiers and EXISTS words, for a row's function or predicate spot.
    std::unique_ptr<QMenu> FunctionMenu(const TQBCriterionRow& row, int spot);
    void PaintNumberButton(QPainter& painter, const QRect& button, bool hot, bool pressed) const;
    THotSpot SpotAt(QPoint viewportPoint) const;
    void Edited();
    void UpdateScrollBars();
    QPoint ToContent(QPoint viewportPoint) const;

    TQBCriteria m_criteria;
    std::vector<TQBCriterionRow> m_rows;
    THotSpot m_focused;
    THotSpot m_pressed;
    THotSpot m_hot;
    THotSpot m_dropSpot;
    QPlainTextEdit* m_editor = nullptr;
    /// The editor is at least as wide as the spot it edits.
    int m_editorLeast = 0;
    THotSpot m_editing;
    QTreeWidget* m_fieldTree = nullptr;
};

} // namespace quillon
