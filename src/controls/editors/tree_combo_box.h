#pragma once

#include "controls/editors/combo_boxes.h"

#include <QPointer>

namespace quillon {

class TCheckList;
class TPopup;
class TTreeList;
class TTreeNode;

/// A combo box that drops down a tree. It can show a text before the tree is filled, so a large tree may be filled in
/// `PopupOpening`.
class TTreeComboBox : public TImageComboBox {
    Q_OBJECT

public:
    explicit TTreeComboBox(QWidget* parent = nullptr);
    ~TTreeComboBox() override;

    /// Which nodes can be chosen; without it, those that have no children.
    std::function<bool(const TTreeNode&)> CanChoose;

    TTreeList& Tree() const { return *m_tree; }
    TTreeNode* CurrentNode() const { return m_current; }
    void SetCurrentNode(TTreeNode* node);
    /// Shows a text for which there is no node yet.
    void SetDisplay(const QString& text, const QIcon& image = {});
    /// Does what a click on the node does.
    void Choose(TTreeNode* node);

    /// Makes this box a second view of another, as on a toolbar and in a navigation bar: it shows the same text and
    /// drops down the other's tree, and all signals come from the other.
    void Mirror(TTreeComboBox* source);

    void showPopup() override;
    void hidePopup() override;

signals:
    /// The user has chosen another node.
    void NodeChosen(quillon::TTreeNode* node);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool IsChoice(const TTreeNode* node) const;
    void DropDownFrom(const QWidget& anchor);

    TPopup* m_popup;
    TTreeList* m_tree;
    TTreeNode* m_current = nullptr;
    QPointer<TTreeComboBox> m_source;
};

/// A combo box that drops down a list of check boxes and shows the ticked items.
class TCheckComboBox : public TImageComboBox {
    Q_OBJECT
    Q_PROPERTY(qlonglong Mask READ Mask WRITE SetMask NOTIFY Changed USER true)

public:
    explicit TCheckComboBox(QWidget* parent = nullptr);
    explicit TCheckComboBox(const QStringList& items, QWidget* parent = nullptr);
    ~TCheckComboBox() override;

    TCheckList& List() const { return *m_list; }
    /// Bit i tells whether item i is ticked.
    qint64 Mask() const;
    void SetMask(qint64 mask);

    void showPopup() override;
    void hidePopup() override;

signals:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCheckedItems();

    TPopup* m_popup;
    TCheckList* m_list;
};

} // namespace quillon
