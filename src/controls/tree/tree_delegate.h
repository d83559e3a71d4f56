/*
 * Replaces Qt's default painting, sizing, editing and event handling for the cells of a tree list,
 * which creates the delegate in its own constructor and hands itself over by reference.
 */
#pragma once

#include <QStyledItemDelegate>

namespace quillon {

class TTreeList;
class TTreeNode;
struct TCellStyle;

/// Draws and edits the cells of a `TTreeList` as its columns and handlers say.
class TTreeDelegate : public QStyledItemDelegate {
public:
    explicit TTreeDelegate(TTreeList& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // The view installs its delegate as an event filter on the editors it opens, so keys typed in
    // an editor pass through here before the editor gets them.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void DrawBar(QPainter& painter, const QStyleOptionViewItem& cell) const;
    // Takes the option by non-const reference, while Qt's hooks above receive a const one, so a
    // call from there needs a local copy to pass.
    TCellStyle ApplyStyle(QStyleOptionViewItem& option, const QModelIndex& index) const;
    QRect CheckBoxRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    bool HasButton(const QModelIndex& index) const;
    QWidget* CreateComboEditor(const TTreeNode& node, int column, QWidget* parent) const;
    void ClickButton(const QModelIndex& index) const;

    TTreeList& m_list;
};

} // namespace quillon
