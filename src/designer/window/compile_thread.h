#pragma once

#include "designer/oracle/designer_host.h"
#include "foundation/safe_thread.h"

namespace quillon {

/// Builds the script of the pending changes from the metadata objects that the window gathered, while the busy
/// overlay keeps the user from changing them. Worker thread; the window reads Script once it ended.
class TCompileThread final : public TSafeThread {
public:
    explicit TCompileThread(TOraDesignerHost::TPendingChanges pending) : m_pending(std::move(pending)) {}
    ~TCompileThread() override = default;

    QString Script;

private:
    void Execute() override
    {
        Script = TOraDesignerHost::BuildChangeScript(m_pending, [this] { CheckTerminated(); });
    }

    const TOraDesignerHost::TPendingChanges m_pending;
};

} // namespace quillon
