#pragma once

#include "explorer/explorer.h"
#include "server/class_factory.h"
#include "shell/support/shell_test.h"

namespace quillon::test {

/// The explorer as a window of its own, on the sandbox's registration "ORCL" in the group "Test", which is not yet
/// connected. Tables and sequences open in a stand-in editor.
class TExplorerTest : public TShellTest {
protected:
    TExplorerTest();
    ~TExplorerTest() override;

    /// Closes the explorer and opens it anew, as a restart would.
    void Restart();
    void Connect();
    /// Opens the path of texts below the database, such as "Schemas/HR/Tables"; throws when there is no such node.
    TTreeNode& Node(const QString& path);
    /// The same below another registered database.
    TTreeNode& Node(const TOraDatabase& database, const QString& path);
    TTreeNode& Focus(const QString& path);
    QStringList Children(const QString& path);
    /// The rows at the top of the active page.
    QStringList TopRows() const;
    QString FocusedText() const;
    void DoubleClick(const TTreeNode& node);
    /// Chooses an entry of the focused node's menu, such as "Tasks/Disable Trigger".
    void Choose(const QString& path);
    QStringList MenuTexts(const QString& subMenu = {});
    /// Points a route at a stand-in until the test ends.
    template <class Signature>
    void Reroute(Route<Signature>& route, std::type_identity_t<std::function<Signature>> target)
    {
        m_restoreRoutes.push_back([&route, previous = route]() mutable { route = std::move(previous); });
        route = std::move(target);
    }

    FormPtr<TfmDBExplorer> Window;
    std::optional<TDriver> Ui;
    TDialogScript Dialogs;

private:
    std::vector<std::function<void()>> m_restoreRoutes;
};

} // namespace quillon::test
