#pragma once

#include "foundation/kinds.h"

#include <QIcon>
#include <QString>
#include <QVariant>

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TTreeModel;

/// One row of a `TTreeList`: a value for each column, a picture, the owner's data and the rows below it. A node is
/// owned by its parent; a pointer to it stays valid through sorting and moving, until the node is deleted. GUI thread
/// only.
class TTreeNode {
public:
    using List = std::vector<TTreeNode*>;
    using Predicate = std::function<bool(const TTreeNode&)>;

    ~TTreeNode();
    Q_DISABLE_COPY_MOVE(TTreeNode)

    /// Whatever the window wants to keep with the row; it is destroyed with the node.
    std::any Data;
    /// The data if it is a `T`, else null.
    template <class T>
    T* DataAs()
    {
        return std::any_cast<T>(&Data);
    }
    template <class T>
    const T* DataAs() const
    {
        return std::any_cast<T>(&Data);
    }

    QVariant Value(int column = 0) const;
    QString Text(int column = 0) const { return Value(column).toString(); }
    /// Whether the text of a column holds `part`, read without copying the value.
    bool TextContains(QStringView part, Qt::CaseSensitivity rule, int column = 0) const;
    /// The first child from `from` to `to`, counting either way and both included, whose first column's text holds
    /// `part` or that has children of its own; -1 when there is none. A search passes over many siblings with it
    /// without reading each of them: the node keeps its children's texts side by side once asked, until they change.
    int FindChildForSearch(int from, int to, QStringView part, Qt::CaseSensitivity rule) const;
    /// A list made for the call: what `SetValues` was given, or as far as `SetValue` has set columns.
    QVariantList Values() const;
    void SetValue(int column, const QVariant& value);
    void SetValues(QVariantList values);
    void SetText(const QString& text) { SetValue(0, text); }

    /// The object kind of the row, which also gives its picture unless `SetImage` chose another.
    ObjectKind Kind() const { return m_kind; }
    void SetKind(ObjectKind kind);
    QIcon Image() const;
    /// What `SetImage` was given.
    QIcon OwnImage() const { return m_extras ? m_extras->Image : QIcon(); }
    void SetImage(const QIcon& image);

    /// The check box before the picture. A node has one once it was given a state or the list shows check boxes.
    bool HasCheckBox() const;
    Qt::CheckState CheckState() const { return m_checkState < 0 ? Qt::Unchecked : Qt::CheckState(m_checkState); }
    void SetCheckState(Qt::CheckState state);
    bool Checked() const { return CheckState() == Qt::Checked; }
    void SetChecked(bool checked) { SetCheckState(checked ? Qt::Checked : Qt::Unchecked); }

    /// Null for a top-level node.
    TTreeNode* Parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    int Index() const { return m_index; }
    /// 0 for a top-level node.
    int Level() const;
    bool IsBelow(const TTreeNode* ancestor) const;
    /// Whether this node is one of the children `first` to `last` of `parent`, or below one of them; `parent` may be
    /// the root.
    bool IsAmongChildren(const TTreeNode* parent, int first, int last) const;
    int Count() const { return int(m_children.size()); }
    /// Null when there is no such child.
    TTreeNode* Child(int index) const;
    /// A copy, so that the loop over it may add, move and delete children.
    List Children() const;
    /// All nodes below this one, in tree order.
    List Descendants() const;
    TTreeNode* FindChild(const QString& text, int column = 0) const;
    /// The neighbours in tree order, expanded or not; null at the ends.
    TTreeNode* Next() const;
    TTreeNode* Previous() const;
    TTreeNode* LastDescendant() const;

    /// True also for a node whose children `TTreeList::OnExpanding` has yet to add.
    bool HasChildren() const { return m_promisesChildren || !m_children.empty(); }
    void SetHasChildren(bool hasChildren);

    TTreeNode* Add(QVariantList values = {}, ObjectKind kind = ObjectKind::None, std::any data = {});
    TTreeNode* Insert(int index, QVariantList values = {}, ObjectKind kind = ObjectKind::None, std::any data = {});
    /// A node of one column, which takes no list for its value.
    TTreeNode* InsertValue(int index, QVariant value, ObjectKind kind = ObjectKind::None, std::any data = {});
    /// Makes this node child number `index` of `parent` (null: of the top level); -1 makes it the last.
    void MoveTo(TTreeNode* parent, int index = -1);
    void Delete();
    void DeleteChildren();
    /// Takes linear time, where deleting many nodes one by one does not.
    void DeleteChildrenIf(const Predicate& predicate);
    void SortChildren(const std::function<bool(const TTreeNode&, const TTreeNode&)>& less);

private:
    friend class TTreeModel;

    /// Gives a node's memory back to its model.
    struct TDeleter {
        void operator()(TTreeNode* node) const;
    };
    using Owned = std::unique_ptr<TTreeNode, TDeleter>;
    /// The first column's texts of the children, one after another, as a search reads them.
    struct TChildTexts {
        std::vector<char16_t> Characters;
        /// Where the text of each child ends.
        std::vector<qsizetype> Ends;
        /// The children that have children, in order.
        std::vector<int> Branches;
    };
    /// What few nodes have, kept apart so that the many others stay small.
    struct TExtras {
        /// The values from the second column on.
        QVariantList More;
        QIcon Image;
        /// Made by the first search that reaches the children.
        std::unique_ptr<TChildTexts> ChildTexts;
    };

    TTreeNode(TTreeModel& model, TTreeNode* parent) : m_parent(parent), m_model(model) {}
    TExtras& Extras();
    /// Takes the values without telling the model, as a node that is yet to be inserted does.
    void StoreValues(QVariantList values);
    /// The value of a column in place; null beyond the last one.
    const QVariant* ValueAt(int column) const;
    int ValueCount() const;
    /// After any change of the children: numbers them again and lets go of the copy of their texts, and of the parent's
    /// copy, which tells whether this node has children.
    void Renumber(int from = 0);
    void ForgetTexts() const;
    const TChildTexts& ChildTexts() const;
    void SetCheckStateBelow(Qt::CheckState state);
    void TakeCheckStateFromChildren();

    // What a walk through the tree reads comes first, so that it touches few cache lines of a node.
    TTreeNode* m_parent;
    std::vector<Owned> m_children;
    int m_index = 0;
    /// How many of the last children the views have not been told of.
    int m_unannounced = 0;
    ObjectKind m_kind = ObjectKind::None;
    bool m_promisesChildren = false;
    /// Whether the node has values at all, which an empty list of them tells apart from one of an empty value.
    bool m_hasValues = false;
    /// A `Qt::CheckState`, or -1 for a node that was given none.
    qint8 m_checkState = -1;
    TTreeModel& m_model;
    /// The first column's value, which most nodes have alone.
    QVariant m_value;
    mutable std::unique_ptr<TExtras> m_extras;
};

} // namespace quillon
