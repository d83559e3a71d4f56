#pragma once

#include "controls/tree/tree_list.h"

#include <QMultiHash>

#include <array>

class QToolButton;

namespace quillon {

/// Two lists, of the available and of the chosen items, and the buttons that move items between them. Items also move
/// by double click, Enter and dragging. An item that goes back takes its old place among the available ones.
///
/// A moved item is a new node with the old one's values, picture and data. Add and remove items through this class
/// only; the lists are there for reading, focus and further columns.
class TExtraDualList : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString LeftCaption READ LeftCaption WRITE SetLeftCaption)
    Q_PROPERTY(QString RightCaption READ RightCaption WRITE SetRightCaption)
    Q_PROPERTY(QStringList ButtonCaptions READ ButtonCaptions WRITE SetButtonCaptions)
    Q_PROPERTY(QStringList SelectedCaptions READ SelectedCaptions WRITE SetSelectedCaptions NOTIFY Changed USER true)

public:
    explicit TExtraDualList(QWidget* parent = nullptr);

    TTreeList& Available() const { return *m_available; }
    TTreeList& Selected() const { return *m_selected; }

    QString LeftCaption() const { return m_available->Column(0).Caption(); }
    void SetLeftCaption(const QString& caption) { m_available->Column(0).SetCaption(caption); }
    QString RightCaption() const { return m_selected->Column(0).Caption(); }
    void SetRightCaption(const QString& caption) { m_selected->Column(0).SetCaption(caption); }
    /// The hints of "Add all", "Add selected", "Remove selected" and "Remove all".
    QStringList ButtonCaptions() const;
    void SetButtonCaptions(const QStringList& captions);

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    /// These answer the new row, or null when the control is read-only. They send no signal.
    TTreeNode* AddAvailableItem(const QString& caption, ObjectKind kind = ObjectKind::None, std::any data = {});
    TTreeNode* AddSelectedItem(const QString& caption, ObjectKind kind = ObjectKind::None, std::any data = {});
    void Clear();

    /// Surround many additions or moves with a `TUpdateLock`. Inside it, a moved row leaves its old list only at the
    /// end.
    void BeginUpdate();
    void EndUpdate();

    /// False when there is no such item on the other side, or the control is read-only.
    bool SelectItemByCaption(const QString& caption);
    bool DeselectItemByCaption(const QString& caption);
    void SelectAll();
    void DeselectAll();

    QStringList AvailableCaptions() const;
    QStringList SelectedCaptions() const;
    /// Chooses just these items, in this order.
    void SetSelectedCaptions(const QStringList& captions);

signals:
    /// An item was moved to the chosen list; the node is its row there.
    void ItemAdded(const QString& caption, quillon::TTreeNode* node);
    /// An item was moved back; the node is its row among the available ones.
    void ItemRemoved(const QString& caption, quillon::TTreeNode* node);
    /// Once after a batch of moves, and after the chosen items were reordered.
    void Changed();

private:
    /// What is known of the rows of one list, without those that have left it during an update.
    struct TSide {
        QMultiHash<QString, TTreeNode*> ByCaption;
        /// The order in which the items were first added.
        QHash<const TTreeNode*, int> Ranks;
    };

    TTreeList* CreateList(const QString& name, const QString& caption);
    TSide& SideOf(const TTreeList& list) { return &list == m_available ? m_availableSide : m_selectedSide; }
    TTreeList& Opposite(const TTreeList& list) const { return &list == m_available ? *m_selected : *m_available; }
    TTreeNode* AddItem(TTreeList& list, QVariantList values, ObjectKind kind, std::any data, int rank);
    bool MoveByCaption(TTreeList& from, const QString& caption);
    void MoveItems(TTreeList& from, const TTreeNode::List& nodes);
    void MoveHighlighted(TTreeList& from);
    void Settle();
    void UpdateButtons();

    TTreeList* m_available;
    TTreeList* m_selected;
    std::array<QToolButton*, 4> m_buttons{};
    TSide m_availableSide;
    TSide m_selectedSide;
    int m_nextRank = 0;
    int m_updates = 0;
    bool m_moved = false;
    bool m_returned = false;
    bool m_readOnly = false;
};

} // namespace quillon
