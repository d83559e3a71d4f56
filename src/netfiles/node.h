#pragma once

#include "netfiles/section.h"

#include <QVarLengthArray>

namespace quillon {

/// A section that occurs any number of times, in an order: a service, a description, an address list, an address. It
/// stays bound to the parameter it was read from, so that what the model does not know travels with it.
class TOraSectionNode : public TSimpleSection {
public:
    qsizetype NodeCount() const { return std::ssize(m_nodes); }
    TOraSectionNode* Parent() const { return m_parent; }
    /// The place among its siblings; -1 without a parent.
    qsizetype Index() const;
    void MoveTo(qsizetype index);

    /// The node on one line, such as "(ADDRESS = (PROTOCOL = tcp) (HOST = h) (PORT = 1521))".
    virtual QString AsText() const;
    /// Takes the essential values of "NAME = (...)" through the setters; another text changes nothing. A text with
    /// a value that a setter refuses changes nothing either.
    void LoadFromText(const QString& text);

protected:
    explicit TOraSectionNode(QString parameterName) : m_parameterName(std::move(parameterName)) {}

    /// The name under which adding, deleting and moving this node is reported.
    virtual QString ChangeName() const { return m_parameterName; }
    /// Takes the values that are checked even in a file.
    virtual void AssignParameter(const TOraFileParameter&) {}
    /// Throws EOraFileParameterValue where AssignParameter would refuse a value, and changes nothing.
    virtual void CheckAssignable(const TOraFileParameter&) {}
    /// Makes the child nodes of the parameter, each through ReadNode().
    virtual void ReadNodes(TOraFileParameter&) {}
    /// Brings the bound parameter and those of the child nodes up to date.
    virtual void UpdateParameters();
    /// The parameter in which the child nodes' parameters stand.
    virtual TOraFileParameter* Container() const { return m_parameter; }
    /// Whether a child parameter of that name stands before the first node.
    virtual bool IsOptionParameter(const TOraFileParameter&) const { return false; }
    /// Whether the node is to have a parameter of its own.
    virtual bool NeedsParameter() const { return true; }
    /// Writes the node's own values into a new parameter, for a text of the node alone.
    virtual void WriteFreshValues(TOraFileParameter& parameter) const { SaveToParameter(parameter); }

    void Load(TOraFileParameter& parameter);
    TOraSectionNode& ReadNode(std::unique_ptr<TOraSectionNode> node, TOraFileParameter& parameter);
    TOraSectionNode& AddNode(std::unique_ptr<TOraSectionNode> node);
    void DeleteNode(qsizetype index);
    /// Forgets the nodes and the bound parameter, which is about to be freed.
    void Unbind();
    /// The same, freeing each node's parameter with it, which a large file gives back the faster.
    void UnbindFreeingParameters();
    TOraSectionNode& Node(qsizetype index) const;
    void UpdateNodes();

    /// Marks this node and those above it as changed in structure.
    void SetModified();
    bool Modified() const { return m_modified; }
    void ClearModified();

    TSimpleSection* SectionAbove() const override { return m_parent; }

    QString m_parameterName;
    TOraFileParameter* m_parameter = nullptr;

private:
    void WriteFresh(TOraFileParameter& parameter) const;
    qsizetype FirstNodeIndex(const TOraFileParameter& container) const;

    TOraSectionNode* m_parent = nullptr;
    /// Most nodes have one child, as a service has its description: it stands in place.
    QVarLengthArray<std::unique_ptr<TOraSectionNode>, 1> m_nodes;
    bool m_modified = false;
    bool m_moved = false;
};

/// A node with the three options of balancing. The subclass declares the fields, since it decides their order.
class TBalancedNode : public TOraSectionNode {
public:
    /// The options that are set, such as "(FAILOVER = ON) (LOAD_BALANCE = OFF)".
    QString OptionsText();
    /// Takes such a text through the setters; an option that it leaves out is cleared. A text with a refused value
    /// changes none of them.
    void SetOptionsText(const QString& text);

protected:
    using TOraSectionNode::TOraSectionNode;

    void AssignParameter(const TOraFileParameter& parameter) override;
    void CheckAssignable(const TOraFileParameter& parameter) override;
    bool IsOptionParameter(const TOraFileParameter& parameter) const override;
};

} // namespace quillon
