// The editors of indexes and triggers as the lists of tables and views open them.

#include "editors/indexes/index_editor.h"
#include "editors/support/editor_test.h"
#include "editors/tables/table_editor.h"
#include "editors/triggers/trigger_editor.h"
#include "editors/views/view_editor.h"

namespace quillon::test {
namespace {

// Fixture for tests that start from an open table or view window, run a command of one of its
// lists and then look for the window which that command opened. A change made in that second
// window reaches the list when the test calls DeliverChanges, so a test calls it before it looks
// for the new row.
class TableSubEditors : public TEditorTest {
protected:
    /// The window that the last command opened.
    template <class Form>
    Form& Opened()
    {
        // The search runs from the newest window back, so of two open windows of the same kind the
        // later one is found. The index test needs this, as its first index window is still open
        // when the second is looked up.
        for (int i = Windows.GetCount() - 1; i >= 0; --i) {
            if (auto* form = dynamic_cast<Form*>(Windows.GetWindow(i)))
                return *form;
        }
        // The result is a reference and cannot be empty, so a missing window throws and ends the
        // test here.
        throw EError("No such window is open.");
    }

    /// What the explorer does with the changes that it was told of: it tells every window.
    void DeliverChanges(TfmBaseChild& window)
    {
        // The list is emptied before the first window is told. No change is delivered twice, and
        // one recorded while the window reacts stays for the next call instead of altering the
        // list under the loop.
        for (const TObjectChange& change : std::exchange(Explored.Changes, {}))
            window.ObjectChanged(change);
        Settle();
    }
};

TEST_F(TableSubEditors, OnlyTheListsOfKindsWithCommentsShowAComment)
{
    TDriver table = Open(ObjectKind::Table, "SCOTT.EMP");
    auto& editor = dynamic_cast<TfmTableView&>(table.Window());
    const std::tuple<const char*, TSubObjFrame*, bool> cases[] = {
        {"tsFields", editor.frmFields, true},
        {"tsIndices", editor.frmIndices, false},
        {"tsTriggers", editor.frmTriggers, false},
    };
    for (const auto& [page, frame, commented] : cases) {
        table.OpenPage(page);
        const TTreeList& list = *frame->tlObjects;
        const TTreeColumn& last = list.Column(int(list.Columns().size()) - 1);
        EXPECT_EQ(last.Visible(), commented) << page << " " << last.Caption().toStdString();
        const auto* description = frame->findChild<QWidget*>("paDesc");
        ASSERT_TRUE(description) << page;
        // The question is put relative to the editor, so the answer does not depend on whether the
        // editor itself is on the screen.
        EXPECT_EQ(description->isVisibleTo(&editor), commented) << page;
    }
}

TEST_F(TableSubEditors, ANewTriggerOnTheTableIsListedThere)
{
    TDriver table = Open(ObjectKind::Table, "SCOTT.EMP");
    auto& tableEditor = dynamic_cast<TfmTableView&>(table.Window());
    table.OpenPage("tsTriggers");
    tableEditor.frmTriggers->aNew->Execute();
    TDriver ui(Opened<TfmTableTriggerView>());
    EXPECT_EQ(ui.Text("edName"), "TRIGGER1");
    EXPECT_EQ(ui.Text("cbTable"), "EMP");
    auto& editor = dynamic_cast<TfmTableTriggerView&>(ui.Window());
    // Splitting counts the line feeds plus one, so eight parts mean seven line feeds in the
    // proposed text.
    EXPECT_EQ(editor.frmDef->GetEditorText().split('\n').size(), 8);

    TDialogScript dialogs;
    // No event is ticked yet, so compiling must stop at this message and send nothing. The message
    // is announced before the click because it appears while the click is still running.
    dialogs.ExpectMessage("There is an error in entry field ' On Event '.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());

    // Ticking the disabled box adds a second statement: the trigger is created first, and the last
    // statement sent then disables it.
    ui.Set("chInsert", true).Set("chDisabled", true).Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_TRUE(Executed()[0].startsWith("CREATE TRIGGER SCOTT.TRIGGER1")) << Executed()[0];
    EXPECT_EQ(Executed().last(), "ALTER TRIGGER SCOTT.TRIGGER1 DISABLE");
    DeliverChanges(tableEditor);
    const TTreeNode* row = RowWithText(*tableEditor.frmTriggers->tlObjects, "SCOTT.TRIGGER1");
    ASSERT_TRUE(row) << tableEditor.frmTriggers->tlObjects->Texts().join(", ").toStdString();
    // The test never chose a timing, so "Before" is what the window proposes for a trigger on a
    // table.
    EXPECT_TRUE(row->Values().contains("Before"));
}

TEST_F(TableSubEditors, ANewIndexOnTheTableIsListedThere)
{
    TDriver table = Open(ObjectKind::Table, "SCOTT.EMP");
    auto& tableEditor = dynamic_cast<TfmTableView&>(table.Window());
    table.OpenPage("tsIndices");
    tableEditor.frmIndices->aNew->Execute();
    TDriver ui(Opened<TfmIndexView>());
    auto& editor = dynamic_cast<TfmIndexView&>(ui.Window());
    EXPECT_EQ(ui.Text("cbParentObject"), "EMP");
    // The move command takes the focused column, so the focus has to be set before the clicks.
    editor.tlSource->SetFocusedNode(RowWithText(*editor.tlSource, "HIREDATE"));
    ui.Click("rbNonUnique").Click("aMoveToRight").Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    DeliverChanges(tableEditor);
    EXPECT_TRUE(RowWithText(*tableEditor.frmIndices->tlObjects, "SCOTT.INDEX1"))
        << tableEditor.frmIndices->tlObjects->Texts().join(", ").toStdString();

    // The list opens an existing index in its editor.
    tableEditor.frmIndices->tlObjects->SetFocusedNode(
        RowWithText(*tableEditor.frmIndices->tlObjects, "SCOTT.EMP_ENAME_IX"));
    tableEditor.frmIndices->aEdit->Execute();
    // The window of INDEX1 is still open, and the name proves that the newest one was returned.
    EXPECT_EQ(Opened<TfmIndexView>().edName->text(), "EMP_ENAME_IX");
}

TEST_F(TableSubEditors, ARefreshedListKeepsTheFocusedPlace)
{
    TDriver table = Open(ObjectKind::Table, "SCOTT.EMP");
    auto& tableEditor = dynamic_cast<TfmTableView&>(table.Window());
    table.OpenPage("tsFields");
    TSubObjFrame& frame = *tableEditor.frmFields;
    TTreeList& list = *frame.tlObjects;
    // With at least three rows the indexes 0, 1 and Count() - 1 are three different places; a list
    // of three gives 0, 1 and 2.
    ASSERT_GE(list.Count(), 3) << list.Texts().join(", ").toStdString();
    // The first, a middle and the last row stay focused when the list is read again.
    for (const int index : {0, 1, list.Count() - 1}) {
        list.SetFocusedNode(list.Node(index));
        frame.ReloadList(true);
        // A lost focus would be a null node, so it ends the test before the index is read from it.
        ASSERT_TRUE(list.FocusedNode()) << index;
        EXPECT_EQ(list.FocusedNode()->Index(), index);
    }
}

TEST_F(TableSubEditors, AnInsteadOfTriggerOnAViewIsListedThere)
{
    TDriver view = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    auto& viewEditor = dynamic_cast<TfmViewView&>(view.Window());
    view.OpenPage("tsTriggers");
    viewEditor.frmTriggers->aNew->Execute();
    TDriver ui(Opened<TfmTableTriggerView>());
    auto& editor = dynamic_cast<TfmTableTriggerView&>(ui.Window());
    EXPECT_EQ(editor.rgTriggerOn->ItemIndex(), TfmTableTriggerView::OnView);
    EXPECT_EQ(ui.Text("cbTable"), "EMP_DEPT");
    // Nothing was ticked by the test: starting from a view's list is enough to choose both the
    // view and this timing.
    EXPECT_TRUE(ui.IsChecked("rbInsteadOf"));
    // The body contains semicolons, yet one statement is expected below, so the trigger has to be
    // sent whole and not split at them.
    editor.frmDef->SetEditorText("BEGIN\r\n  NULL;\r\nEND;");
    ui.Set("chInsert", true).Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("INSTEAD OF INSERT ON SCOTT.EMP_DEPT")) << Executed()[0];
    DeliverChanges(viewEditor);
    EXPECT_TRUE(RowWithText(*viewEditor.frmTriggers->tlObjects, "SCOTT.TRIGGER1"))
        << viewEditor.frmTriggers->tlObjects->Texts().join(", ").toStdString();
}

} // namespace
} // namespace quillon::test
