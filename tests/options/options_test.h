#pragma once

#include "controls/support/window_testing.h"
#include "controls/tree/tree_list.h"
#include "options/windows.h"
#include "server/class_factory.h"
#include "settings/app_settings.h"
#include "shell/support/shell_test.h"

namespace quillon::test {

class TOptionsTest : public TShellTest {
protected:
    TOptionsTest() { RegisterOptionsWindows(); }

    static void RunCommand(const QString& name) { ClassFactory().Command(name)(); }

    static void FocusRow(TTreeList& list, const QString& text)
    {
        TTreeNode* row =
            list.FindNode([&](const TTreeNode& node) { return node.Text() == text && !node.HasChildren(); });
        ASSERT_TRUE(row) << qPrintable(text);
        list.SetFocusedNode(row);
    }

    /// What the next start would read.
    TOraAppSettings& Stored()
    {
        m_stored.Load();
        return m_stored;
    }

    TDialogScript Dialogs;

private:
    TOraAppSettings m_stored;
};

} // namespace quillon::test
