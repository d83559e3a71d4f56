/*
 * Keeps the rows of the tree as nodes owned by their parents, and reports what happens to them to
 * the model. A change to a node's own values, kind or picture is stored first and then announced,
 * while inserting, moving, deleting and sorting are handed over to the model. Each node carries
 * its position among its siblings, and the walks in tree order rely on that number being right. A
 * parent may also hold a copy of its children's first texts for searching, so a change of a first
 * value drops that copy before the model hears of it.
 */
#include "controls/tree/tree_node.h"

#include "controls/icons.h"
#include "controls/tree/tree_model.h"

#include <algorithm>

namespace quillon {
namespace {

/// The text of a value that holds one, read in place.
const QString* StringOf(const QVariant& value)
{
    // The pointer leads into the variant itself, so it holds only until that variant is changed or
    // destroyed. Any other type gives null, and the callers then convert with toString().
    return value.typeId() == QMetaType::QString ? static_cast<const QString*>(value.constData()) : nullptr;
}

} // namespace

TTreeNode::~TTreeNode() = default;

TTreeNode::TExtras& TTreeNode::Extras()
{
    if (!m_extras)
        m_extras = std::make_unique<TExtras>();
    return *m_extras;
}

int TTreeNode::ValueCount() const
{
    // Extras may exist for a picture or the text copy alone, so an empty More still counts as one
    // column. Three values are m_value and two in More, which gives 3.
    return m_hasValues ? 1 + int(m_extras ? m_extras->More.size() : 0) : 0;
}

const QVariant* TTreeNode::ValueAt(int column) const
{
    // This check also guards the access to m_extras below: a column above 0 passes only when More
    // holds it. Column 2 is read from More[1].
    if (column < 0 || column >= ValueCount())
        return nullptr;
    return column == 0 ? &m_value : &m_extras->More[column - 1];
}

QVariant TTreeNode::Value(int column) const
{
    const QVariant* value = ValueAt(column);
    return value ? *value : QVariant();
}

QVariantList TTreeNode::Values() const
{
    QVariantList values;
    if (!m_hasValues)
        return values;
    values.reserve(ValueCount());
    values.append(m_value);
    if (m_extras)
        values.append(m_extras->More);
    return values;
}

void TTreeNode::StoreValues(QVariantList values)
{
    m_hasValues = !values.isEmpty();
    // Moving the first value out leaves its place in the list, so the size tested below is still
    // the full one and sliced(1) skips the emptied entry.
    m_value = m_hasValues ? std::move(values.first()) : QVariant();
    if (values.size() > 1)
        Extras().More = values.sliced(1);
    else if (m_extras)
        m_extras->More.clear();
}

void TTreeNode::SetValue(int column, const QVariant& value)
{
    if (column < 0)
        return;
    if (column == 0) {
        m_value = value;
    } else {
        // More starts at column 1. Setting column 3 on a node without further columns resizes it
        // to 3 and writes More[2]; columns 1 and 2 are then there with invalid values.
        QVariantList& more = Extras().More;
        if (column > more.size())
            more.resize(column);
        more[column - 1] = value;
    }
    // Setting a later column first makes column 0 exist too, with an invalid value.
    m_hasValues = true;
    // The parent's copy holds first-column texts only, so other columns leave it valid.
    if (column == 0 && m_parent)
        m_parent->ForgetTexts();
    m_model.NodeChanged(*this);
}

void TTreeNode::SetValues(QVariantList values)
{
    StoreValues(std::move(values));
    if (m_parent)
        m_parent->ForgetTexts();
    m_model.NodeChanged(*this);
}

void TTreeNode::SetKind(ObjectKind kind)
{
    m_kind = kind;
    m_model.NodeChanged(*this);
}

QIcon TTreeNode::Image() const
{
    return m_extras && !m_extras->Image.isNull() ? m_extras->Image : KindIcon(m_kind);
}

void TTreeNode::SetImage(const QIcon& image)
{
    // A null picture on a node without extras is already the state it has, so nothing is allocated
    // for it.
    if (m_extras || !image.isNull())
        Extras().Image = image;
    m_model.NodeChanged(*this);
}

bool TTreeNode::HasCheckBox() const
{
    return m_checkState >= 0 || m_model.Checks != CheckBoxes::None;
}

void TTreeNode::SetCheckState(Qt::CheckState state)
{
    // With cascading boxes the state goes down to all descendants and then up through the
    // ancestors; otherwise it stays with this node.
    m_checkState = qint8(state);
    if (m_model.Checks != CheckBoxes::Cascading) {
        m_model.NodeChanged(*this);
        return;
    }
    // A partial state does not say which children are checked, so they keep theirs.
    if (state != Qt::PartiallyChecked)
        SetCheckStateBelow(state);
    // The nearest ancestor comes first, because each one reads the states of its direct children,
    // which must be settled by then. The root is left out, as Parent() is null for a top-level
    // node.
    for (TTreeNode* ancestor = Parent(); ancestor; ancestor = ancestor->Parent())
        ancestor->TakeCheckStateFromChildren();
    emit m_model.RepaintNeeded();
}

void TTreeNode::SetCheckStateBelow(Qt::CheckState state)
{
    for (TTreeNode* node : Descendants())
        node->m_checkState = qint8(state);
}

// Needs at least one child, which an ancestor of a changed node has. Checked, Checked, Unchecked
// gives PartiallyChecked; children that are all partial give a partial parent as well.
void TTreeNode::TakeCheckStateFromChildren()
{
    // Comparing with the last child ends early while a program ticks many children from the first on.
    const Qt::CheckState last = m_children.back()->CheckState();
    const bool alike = std::all_of(m_children.begin(), m_children.end(),
                                   [last](const auto& child) { return child->CheckState() == last; });
    m_checkState = qint8(alike ? last : Qt::PartiallyChecked);
}

int TTreeNode::Level() const
{
    return Parent() ? Parent()->Level() + 1 : 0;
}

bool TTreeNode::IsBelow(const TTreeNode* ancestor) const
{
    // Goes by m_parent and not Parent(), so the root counts as an ancestor. A node is not below
    // itself.
    return m_parent && (m_parent == ancestor || m_parent->IsBelow(ancestor));
}

bool TTreeNode::IsAmongChildren(const TTreeNode* parent, int first, int last) const
{
    // Climbs to the ancestor that is a direct child of `parent`; its index decides for everything
    // below it.
    for (const TTreeNode* node = this; node->m_parent; node = node->m_parent) {
        if (node->m_parent == parent)
            return node->m_index >= first && node->m_index <= last;
    }
    return false;
}

TTreeNode* TTreeNode::Child(int index) const
{
    return index >= 0 && index < Count() ? m_children[index].get() : nullptr;
}

TTreeNode::List TTreeNode::Children() const
{
    List children(m_children.size());
    std::transform(m_children.begin(), m_children.end(), children.begin(),
                   [](const auto& child) { return child.get(); });
    return children;
}

TTreeNode::List TTreeNode::Descendants() const
{
    List nodes;
    // The end of the walk is fixed beforehand. It is null for a node without children, which gives
    // an empty list, and otherwise Next() reaches it before it could run out of nodes.
    const TTreeNode* last = LastDescendant();
    for (const TTreeNode* node = this; last && node != last; node = nodes.back())
        nodes.push_back(node->Next());
    return nodes;
}

bool TTreeNode::TextContains(QStringView part, Qt::CaseSensitivity rule, int column) const
{
    const QVariant* value = ValueAt(column);
    // A missing column counts as an empty text, which contains only an empty part.
    if (!value)
        return part.isEmpty();
    const QString* text = StringOf(*value);
    return text ? text->contains(part, rule) : value->toString().contains(part, rule);
}

int TTreeNode::FindChildForSearch(int from, int to, QStringView part, Qt::CaseSensitivity rule) const
{
    // Both ends must be existing children, so a node without children ends here too.
    if (from < 0 || to < 0 || from >= Count() || to >= Count())
        return -1;
    if (part.isEmpty())
        return from;
    // A find among the first children needs no copy of all their texts.
    if (!m_extras || !m_extras->ChildTexts) {
        // `from` moves along with the reads, so after 128 children without a find the search below
        // goes on at the first one not yet read.
        constexpr int DirectReads = 128;
        const int step = from <= to ? 1 : -1;
        for (int read = 0; read < DirectReads; ++read, from += step) {
            if (m_children[from]->Count() > 0 || m_children[from]->TextContains(part, rule))
                return from;
            if (from == to)
                return -1;
        }
    }
    const TChildTexts& texts = ChildTexts();
    // A text starts where the one before it ends. With "ab", "" and "cde" the ends are 2, 2 and 5,
    // and child 2 starts at 2.
    const auto start = [&](int child) { return child > 0 ? texts.Ends[child - 1] : 0; };
    const QStringView all(texts.Characters.data(), qsizetype(texts.Characters.size()));
    // The texts between two branches are searched as one, and a find that runs from one text into the next is none.
    const auto firstIn = [&](int first, int last) {
        for (qsizetype at = start(first); at < texts.Ends[last];) {
            const qsizetype found = all.first(texts.Ends[last]).indexOf(part, at, rule);
            if (found < 0)
                break;
            // The first end beyond the find belongs to the child it starts in; empty texts are
            // passed over, as their end is not beyond it. In "ab" and "ca", "bc" is found at 1 in
            // child 0, but 1 + 2 exceeds the end 2, so the search resumes at 2. Later finds in the
            // same child would overrun its end as well.
            const int child = int(std::upper_bound(texts.Ends.begin(), texts.Ends.end(), found) - texts.Ends.begin());
            if (found + part.size() <= texts.Ends[child])
                return child;
            at = texts.Ends[child];
        }
        return -1;
    };
    const auto& branches = texts.Branches;
    if (from <= to) {
        // The nearest branch in the range is an answer by itself, so only texts up to it matter;
        // without a text find it is returned, or -1 if there is none.
        const auto branch = std::lower_bound(branches.begin(), branches.end(), from);
        const int stop = branch != branches.end() && *branch <= to ? *branch : -1;
        const int found = firstIn(from, stop >= 0 ? stop : to);
        return found >= 0 ? found : stop;
    }
    // The entry before the first branch beyond `from` is the nearest one at or before it.
    const auto branch = std::upper_bound(branches.begin(), branches.end(), from);
    const int stop = branch != branches.begin() && *(branch - 1) >= to ? *(branch - 1) : -1;
    // Backwards, a stretch at a time, whose last find is the one nearest to `from`.
    constexpr int Stretch = 256;
    for (int last = from; last >= std::max(stop, to);) {
        // From 1000 down to 0 without branches, the stretches are 745 to 1000, then 489 to 744,
        // and so on. A find close to `from` thus costs no search through all the texts.
        const int first = std::max({last - Stretch + 1, stop, to});
        int nearest = -1;
        for (int found = firstIn(first, last); found >= 0; found = found < last ? firstIn(found + 1, last) : -1)
            nearest = found;
        if (nearest >= 0)
            return nearest;
        last = first - 1;
    }
    return stop;
}

TTreeNode* TTreeNode::FindChild(const QString& text, int column) const
{
    // Compares whole texts, case included, among direct children only; of several equal ones the
    // first is returned.
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [&](const auto& child) { return child->Text(column) == text; });
    return found == m_children.end() ? nullptr : found->get();
}

TTreeNode* TTreeNode::Next() const
{
    if (!m_children.empty())
        return Child(0);
    // Without children, the next node is the following sibling of the nearest ancestor, or of this
    // node, that has one.
    for (const TTreeNode* node = this; node->m_parent; node = node->m_parent) {
        if (TTreeNode* sibling = node->m_parent->Child(node->m_index + 1))
            return sibling;
    }
    return nullptr;
}

TTreeNode* TTreeNode::Previous() const
{
    // For a first child the index asked for is -1, which Child() answers with null, so the parent
    // is the one before it.
    TTreeNode* sibling = m_parent ? m_parent->Child(m_index - 1) : nullptr;
    if (!sibling)
        return Parent();
    return sibling->Count() ? sibling->LastDescendant() : sibling;
}

TTreeNode* TTreeNode::LastDescendant() const
{
    TTreeNode* last = Child(Count() - 1);
    return last && last->Count() ? last->LastDescendant() : last;
}

void TTreeNode::SetHasChildren(bool hasChildren)
{
    if (std::exchange(m_promisesChildren, hasChildren) != hasChildren)
        m_model.NodeChanged(*this);
}

TTreeNode* TTreeNode::Add(QVariantList values, ObjectKind kind, std::any data)
{
    return Insert(Count(), std::move(values), kind, std::move(data));
}

TTreeNode* TTreeNode::Insert(int index, QVariantList values, ObjectKind kind, std::any data)
{
    // The node is filled before the model receives it, so its fields are written directly and no
    // change is announced for a row that is not in the tree yet.
    Owned node = m_model.NewNode(this);
    node->StoreValues(std::move(values));
    node->m_kind = kind;
    node->Data = std::move(data);
    // An index out of range is drawn in: -1 inserts at the front, unlike in MoveTo, and a too
    // large one at the end.
    return m_model.Insert(*this, std::clamp(index, 0, Count()), std::move(node));
}

TTreeNode* TTreeNode::InsertValue(int index, QVariant value, ObjectKind kind, std::any data)
{
    Owned node = m_model.NewNode(this);
    node->m_value = std::move(value);
    // Set by hand because StoreValues is passed by; even an invalid value counts as one column
    // here.
    node->m_hasValues = true;
    node->m_kind = kind;
    node->Data = std::move(data);
    return m_model.Insert(*this, std::clamp(index, 0, Count()), std::move(node));
}

void TTreeNode::MoveTo(TTreeNode* parent, int index)
{
    m_model.Move(*this, parent ? *parent : m_model.Root(), index);
}

void TTreeNode::Delete()
{
    // Needs a parent, which the root does not have.
    m_model.Remove(*m_parent, m_index, 1);
}

void TTreeNode::DeleteChildren()
{
    m_model.Remove(*this, 0, Count());
}

void TTreeNode::DeleteChildrenIf(const Predicate& predicate)
{
    m_model.RemoveIf(*this, predicate);
}

void TTreeNode::SortChildren(const std::function<bool(const TTreeNode&, const TTreeNode&)>& less)
{
    m_model.Sort({this}, less);
}

void TTreeNode::Renumber(int from)
{
    ForgetTexts();
    if (m_parent)
        m_parent->ForgetTexts();
    // Children before `from` keep their numbers, so the first changed position is enough.
    for (int index = from; index < Count(); ++index)
        m_children[index]->m_index = index;
}

void TTreeNode::ForgetTexts() const
{
    // Only the copy goes; the extras may still hold further values and a picture.
    if (m_extras)
        m_extras->ChildTexts.reset();
}

const TTreeNode::TChildTexts& TTreeNode::ChildTexts() const
{
    // The reference returned is good until the next ForgetTexts().
    if (m_extras && m_extras->ChildTexts)
        return *m_extras->ChildTexts;
    auto texts = std::make_unique<TChildTexts>();
    texts->Ends.reserve(m_children.size());
    // Each child's text lies in two places away from this node: the child, which holds the value, then its characters.
    // Both are asked for ahead, the characters once the child has come.
    constexpr int NodesAhead = 16, TextsAhead = 8;
    const auto child = [this](int index) -> const TTreeNode* {
        return index < Count() ? m_children[index].get() : nullptr;
    };
    for (int index = 0; index < Count(); ++index) {
        if (const TTreeNode* ahead = child(index + NodesAhead))
            __builtin_prefetch(&ahead->m_value);
        // This child was itself asked for eight rounds earlier, so its value can be read now to
        // find the characters.
        if (const TTreeNode* ahead = child(index + TextsAhead)) {
            if (const QString* text = StringOf(ahead->m_value))
                __builtin_prefetch(text->constData());
        }
        const TTreeNode& node = *m_children[index];
        // A node without values adds no characters but still gets an end, which keeps Ends in step
        // with the child numbers.
        if (node.m_hasValues) {
            const QString* text = StringOf(node.m_value);
            // Kept in a variable of its own because the view below points into it.
            const QString converted = text ? QString() : node.m_value.toString();
            const QStringView view = text ? QStringView(*text) : QStringView(converted);
            texts->Characters.insert(texts->Characters.end(), view.utf16(), view.utf16() + view.size());
        }
        texts->Ends.push_back(qsizetype(texts->Characters.size()));
        if (node.Count() > 0)
            texts->Branches.push_back(index);
    }
    if (!m_extras)
        m_extras = std::make_unique<TExtras>();
    m_extras->ChildTexts = std::move(texts);
    return *m_extras->ChildTexts;
}

} // namespace quillon
