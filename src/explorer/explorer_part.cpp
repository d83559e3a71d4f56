/*
 * Passes what a part of the explorer asks for on to the window that owns it, so that handlers,
 * enabling rules and focus queries all go through m_explorer.
 */
#include "explorer/explorer_part.h"

#include "explorer/base_explorer.h"

namespace quillon {

TActionList* TExplorerPart::Actions() const
{
    return m_explorer.Actions();
}

void TExplorerPart::Bind(TAction* action, std::function<bool()> enabled, std::function<void()> handler) const
{
    m_explorer.WhenExecuted(action, std::move(handler));
    // Without a rule the function object is empty, and no rule is registered.
    if (enabled)
        m_explorer.EnableWhen(action, std::move(enabled));
}

void TExplorerPart::WhenIdle(std::function<void()> update) const
{
    // The subscription holds the window's address, not the part's, and skips the update once the
    // window is being destroyed.
    Actions()->OnUpdate.Subscribe([explorer = &m_explorer, update = std::move(update)] {
        if (!explorer->IsDestroying())
            update();
    });
}

TTreeNode* TExplorerPart::FocusedNode() const
{
    return m_explorer.GetFocusedTreeNode();
}

TExplorerObject TExplorerPart::FocusedObject() const
{
    return m_explorer.GetFocusedDescriptor();
}

TOraDatabase* TExplorerPart::FocusedDatabase() const
{
    return m_explorer.GetFocusedDescriptor().Database();
}

} // namespace quillon
