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

class QLineEdit;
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
    /// The hot spots of a row: its number button, the group word or the left operand, the operator, the values.
    enum TSpot { spNumber = 0, spGroup = 1, spLeft = 2, spOperator = 3, spValue = 5 };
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
    QLineEdit* Editor() const { return m_editor; }
    /// Lets the editor go and writes its text.
    void CloseEditor(bool write);
    /// The qualified fields that the in-place editor offers.
    void SetFieldNames(const QStringList& names) { m_fieldNames = names; }

signals:
    void Changed();
    void ShowQuery(const QString& name);
    /// "Insert query" on a value: the condition's right-hand side becomes a subquery of its own page.
    void InsertQuery(TQBCriterion* criterion);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int RowHeight() const;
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
    QLineEdit* m_editor = nullptr;
    THotSpot m_editing;
    QStringList m_fieldNames;
};

} // namespace quillon
