/*
 * Keeps an ordered tree of nodes in step with the file parameters that the nodes are bound to.
 * Reading goes down through Load, ReadNodes and ReadNode. Adding and moving change only the node
 * tree, and UpdateParameters and UpdateNodes carry that into the parameters later, while
 * DeleteNode drops a parameter at once. Texts bypass the bound parameter: AsText fills a new one,
 * and LoadFromText checks a parsed one before assigning from it. A parent owns its nodes, but
 * m_parameter merely points into the parameter tree.
 */
#include "netfiles/node.h"

#include "netfiles/errors.h"
#include "netfiles/file_parser.h"

#include <algorithm>
#include <stdexcept>

namespace quillon {
namespace {

const QStringList& BalancingOptions()
{
    static const QStringList value{"FAILOVER", "LOAD_BALANCE", "SOURCE_ROUTE"};
    return value;
}

} // namespace

qsizetype TOraSectionNode::Index() const
{
    if (!m_parent)
        return -1;
    const auto& siblings = m_parent->m_nodes;
    return std::find_if(siblings.begin(), siblings.end(), [this](const auto& node) { return node.get() == this; })
           - siblings.begin();
}

TOraSectionNode& TOraSectionNode::Node(qsizetype index) const
{
    if (index < 0 || index >= m_nodes.size())
        throw std::out_of_range("No node at that index");
    return *m_nodes[index];
}

void TOraSectionNode::MoveTo(qsizetype index)
{
    const qsizetype from = Index();
    // Index() is -1 without a parent, so the first test also keeps a null m_parent from being
    // read.
    if (from < 0 || index < 0 || index >= m_parent->NodeCount() || index == from)
        return;
    auto& siblings = m_parent->m_nodes;
    auto self = std::move(siblings[from]);
    // The index counts places after this removal: moving the first of a, b, c to 2 leaves b, c and
    // then gives b, c, a.
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
    // The siblings keep their relative order and stay unmarked, so UpdateNodes leaves their
    // parameters and layout alone.
    m_moved = true;
    m_parent->SetModified();
    Changed(ChangeName());
}

QString TOraSectionNode::AsText() const
{
    TOraFileParameter parameter(m_parameterName);
    WriteFresh(parameter);
    return u'(' + ParameterLine(parameter) + u')';
}

void TOraSectionNode::WriteFresh(TOraFileParameter& parameter) const
{
    // The node's own values go first, because FirstNodeIndex counts the options among them to
    // place the child nodes behind.
    WriteFreshValues(parameter);
    qsizetype index = FirstNodeIndex(parameter);
    for (const auto& node : m_nodes)
        node->WriteFresh(
            parameter.InsertParameter(index++, std::make_unique<TOraFileParameter>(node->m_parameterName)));
}

void TOraSectionNode::LoadFromText(const QString& text)
{
    TOraFileParser parser;
    parser.Parse(text);
    if (const TOraFileParameter* own = parser.Root().FindParameter(m_parameterName)) {
        // Checking everything before assigning anything is what keeps a refused value from leaving
        // the node half changed.
        CheckAssignable(*own);
        AssignParameter(*own);
    }
}

void TOraSectionNode::Load(TOraFileParameter& parameter)
{
    m_parameter = &parameter;
    ReadNodes(parameter);
}

TOraSectionNode& TOraSectionNode::ReadNode(std::unique_ptr<TOraSectionNode> node, TOraFileParameter& parameter)
{
    // It gets its parent last, so that nobody hears of the values that it reads. What it read is no change, and is
    // marked so while the node is fresh in the cache.
    try {
        node->Load(parameter);
    } catch (EOraFileParameterValue& error) {
        // The innermost line wins: an error that passes up through outer ReadNode calls keeps the
        // number it already has.
        error.Line = error.Line > 0 ? error.Line : parameter.Line();
        throw;
    }
    node->ClearModified();
    node->m_parent = this;
    return *m_nodes.emplace_back(std::move(node));
}

TOraSectionNode& TOraSectionNode::AddNode(std::unique_ptr<TOraSectionNode> node)
{
    TOraSectionNode& added = *m_nodes.emplace_back(std::move(node));
    // SetModified climbs through m_parent, so the link must be there first or the nodes above
    // would stay unmarked.
    added.m_parent = this;
    added.SetModified();
    Changed(added.ChangeName());
    return added;
}

void TOraSectionNode::DeleteNode(qsizetype index)
{
    if (index < 0)
        return;
    TOraSectionNode& node = Node(index);
    // Copied, since the node is destroyed before its name is reported.
    const QString name = node.m_parameterName;
    // A node without a parameter of its own has no subtree to delete at once: its children's
    // parameters stand in its Container() and must go one by one.
    while (!node.m_parameter && node.NodeCount() > 0)
        node.DeleteNode(node.NodeCount() - 1);
    if (node.m_parameter)
        Container()->DeleteParameter(node.m_parameter);
    m_nodes.erase(m_nodes.begin() + index);
    Changed(name);
}

void TOraSectionNode::Unbind()
{
    m_nodes.clear();
    m_parameter = nullptr;
    m_modified = false;
}

void TOraSectionNode::UnbindFreeingParameters()
{
    // From the last, whose parameter is the last child of the container too: memory that was taken together for one
    // node and its parameters is given back together.
    TOraFileParameter* container = Container();
    while (!m_nodes.isEmpty()) {
        TOraFileParameter* parameter = m_nodes.back()->m_parameter;
        // The pointer was read beforehand, so the node can go first and none is left pointing at a
        // freed parameter.
        m_nodes.removeLast();
        if (parameter && container)
            container->DeleteParameter(parameter);
    }
    Unbind();
}

void TOraSectionNode::UpdateParameters()
{
    SaveToParameter(*m_parameter);
    UpdateNodes();
}

qsizetype TOraSectionNode::FirstNodeIndex(const TOraFileParameter& container) const
{
    // Counts the leading options: FAILOVER, LOAD_BALANCE, ADDRESS gives 2, and no options give 0.
    const auto& children = container.Parameters();
    return std::find_if_not(children.begin(), children.end(), [this](const auto& p) { return IsOptionParameter(*p); })
           - children.begin();
}

void TOraSectionNode::UpdateNodes()
{
    TOraFileParameter& container = *Container();
    const TOraFileParameter* previous = nullptr;
    // The nodes that were not moved are still in order; every other one goes behind its predecessor.
    for (const auto& node : m_nodes) {
        // A bound node is touched only if it moved, an unbound one only if it wants a parameter.
        if (node->m_parameter ? node->m_moved : node->NeedsParameter()) {
            auto parameter = node->m_parameter ? container.TakeParameter(node->m_parameter)
                                               : std::make_unique<TOraFileParameter>(node->m_parameterName);
            // Looked up after the removal, which may shift places. For nodes b, c, a over
            // parameters a, b, c, taking a out leaves c at 1, so a goes in at 2.
            const qsizetype index = previous ? container.IndexOf(previous) + 1 : FirstNodeIndex(container);
            node->m_parameter = &container.InsertParameter(index, std::move(parameter));
        }
        node->m_moved = false;
        node->UpdateParameters();
        previous = node->m_parameter;
    }
}

void TOraSectionNode::SetModified()
{
    for (TOraSectionNode* node = this; node; node = node->m_parent)
        node->m_modified = true;
}

void TOraSectionNode::ClearModified()
{
    m_modified = false;
    for (const auto& node : m_nodes)
        node->ClearModified();
}

QString TBalancedNode::OptionsText()
{
    QStringList options;
    for (const QString& name : BalancingOptions()) {
        if (const TNetField& field = Field(name); !field.IsEmpty())
            options += u'(' + name + " = " + field.Get() + u')';
    }
    return options.join(u' ');
}

void TBalancedNode::SetOptionsText(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        // A parameter without children holds none of the options, so applying it clears each of
        // them.
        const TOraFileParameter none;
        CheckAssignable(none);
        AssignParameter(none);
    } else
        LoadFromText(m_parameterName + u'=' + text);
}

void TBalancedNode::AssignParameter(const TOraFileParameter& parameter)
{
    for (const QString& name : BalancingOptions())
        Field(name).ApplyParameter(&parameter);
}

void TBalancedNode::CheckAssignable(const TOraFileParameter& parameter)
{
    for (const QString& name : BalancingOptions())
        Field(name).CheckParameter(&parameter);
}

bool TBalancedNode::IsOptionParameter(const TOraFileParameter& parameter) const
{
    // A file may write the keyword in any case.
    return BalancingOptions().contains(parameter.Name(), Qt::CaseInsensitive);
}

} // namespace quillon
