/*
 * Opens and drives the editor for the window tests: Open makes a new window the current one, and
 * Execute clicks a command and waits until the run is over.
 */
#include "sqlwindow/support/sql_window_test.h"

#include "sqlwindow/windows.h"

namespace quillon::test {

TSqlWindowTest::TSqlWindowTest()
{
    RegisterSqlWindowWindows();
    Database.AutoCommit = false;
    Settings.GetToolOptions().DisableTransactConfirm = false;
}

TfmOraSQLEditor& TSqlWindowTest::Open(const QString& text)
{
    Editor =
        dynamic_cast<TfmOraSQLEditor*>(OpenToolWindowOfKind(WindowId::SqlEditor, &Database, ToolWindowReuse::None));
    if (!text.isEmpty())
        Memo().SetText(text);
    Settle();
    return *Editor;
}

void TSqlWindowTest::Execute(const QString& command)
{
    Ui().Click(command);
    // The run and the result frame are asked separately, so a frame still busy after the run holds
    // the test back.
    ASSERT_TRUE(WaitFor([this] { return !Editor->IsRunning() && !Editor->ResultFrame().IsBusy(); }));
    Settle();
}

QStringList TSqlWindowTest::Tabs() const
{
    QStringList captions;
    for (int index = 0; index < Editor->tcHistory->count(); ++index)
        captions.append(Editor->tcHistory->tabText(index));
    return captions;
}

} // namespace quillon::test
