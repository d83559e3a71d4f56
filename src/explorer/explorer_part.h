#pragma once

#include "controls/forms/named_controls.h"

namespace quillon {

class TfmBaseDBExplorer;
class TOraDatabase;
class TTreeNode;
class TExplorerObject;

/// One concern of the explorer window, which owns it. Its `COMMAND`s are actions of that window.
class TExplorerPart {
public:
    explicit TExplorerPart(TfmBaseDBExplorer& explorer) : m_explorer(explorer) {}
    Q_DISABLE_COPY_MOVE(TExplorerPart)

protected:
    ~TExplorerPart() = default;

    TActionList* Actions() const;
    /// When the action is enabled (without a rule: always), and what it does.
    void Bind(TAction* action, std::function<bool()> enabled, std::function<void()> handler) const;
    /// Runs whenever the program comes to rest.
    void WhenIdle(std::function<void()> update) const;

    TTreeNode* FocusedNode() const;
    /// A copy, which outlives its node.
    TExplorerObject FocusedObject() const;
    TOraDatabase* FocusedDatabase() const;

    TfmBaseDBExplorer& m_explorer;
};

} // namespace quillon
