#pragma once

#include "controls/support/window_testing.h"
#include "controls/tree/tree_list.h"
#include "options/environment/environment_dialog.h"
#include "options/windows.h"
#include "server/class_factory.h"
#include "settings/app_settings.h"
#include "shell/support/shell_test.h"

#include <QTemporaryDir>

namespace quillon::test {

class TOptionsTest : public TShellTest {
protected:
    TOptionsTest() { RegisterOptionsWindows(); }

    static void RunCommand(const QString& name) { ClassFactory().Command(name)(); }

    /// Adds the languages of a folder through the options and chooses its "Deutsch" as the program's language.
    void ChooseGermanFrom(const QTemporaryDir& folder)
    {
        Dialogs.Expect<TfmOraOptions>(
            [&](TDriver& ui) { ui.Set("edDefaultDir", folder.path()).Click("buAddDefaults").Click("buOK"); });
        RunDialog<TfmOraOptions>();
        Dialogs.Expect("TfmSelectLanguage", [](TDriver& ui) {
            FocusRow(ui.Find<TTreeList>("lbLanguages"), "Deutsch");
            ui.Click("buOK");
        });
        RunCommand("aSelectLanguage");
    }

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
