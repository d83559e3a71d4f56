// A newcomer's first morning, on the real main window: registering a database, connecting, browsing, creating a table
// with keys, filling and filtering it, running a mistyped query and a good one, explaining it, running a script,
// disconnecting and quitting.
// It runs in both window styles.

#include "app/support/walk.h"
#include "datagrid/frame/frame_controls.h"
#include "datagrid/grid/navigator.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "editors/create_table/add_key_dialogs.h"
#include "editors/create_table/new_table_window.h"
#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "editors/tables/table_editor.h"
#include "registration/ora_wizard.h"
#include "server/explorer_interface.h"
#include "shell/windows/database_window.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/script/script_window.h"
#include "sqlwindow/window/ora_editor.h"

#include <QTest>

namespace quillon {
namespace {

using namespace test;

class FirstDay : public TWalkTest {
protected:
    // The newcomer has registered nothing yet that is connected.
    FirstDay() { Database.Disconnect(); }
};

INSTANTIATE_TEST_SUITE_P(Styles, FirstDay, testing::Values(true, false), TWalkTest::StyleName);

TEST_P(FirstDay, RegistersConnectsCreatesFillsQueriesExplainsAndQuits)
{
    window = CreateForm<TfmMain>();
    window->Show();
    EXPECT_EQ(Windows.MdiArea != nullptr, GetParam());

    // Registers the sample by hand, as HR, and connects.
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmOraRegDBWizard>([](TDriver& ui) {
            ui.Type("edLogin", "HR").Type("edPassword", "hr").Type("cbHost", "Sandbox").Click("buNext").Click("buNext");
            ui.Type("cbDBName", "ORCL").Set("edAlias", "Work").Click("buNext");
        });
        Choose("Database/Register Database...");
        ASSERT_TRUE(dialogs.IsDone());
    }
    TOraDatabase* work = Registered("Work");
    ASSERT_TRUE(work);
    ASSERT_TRUE(Node(*work, ""));
    Tree().FocusNode(Node(*work, ""));
    Choose("Database/Connect to Database");
    ASSERT_TRUE(WaitFor([&] { return work->IsConnected(); }));

    // Browses the explorer to the tables of HR.
    EXPECT_TRUE(Children(*work, "Schemas/HR/Tables").contains("PROJECTS"));
    const qsizetype tables = Children(*work, "Schemas/HR/Tables").size();

    // Creates a table with a primary key and a foreign key to PROJECTS.
    ChooseOnNode(*Node(*work, "Schemas/HR/Tables"), "New Table...");
    auto* newTable = Current<TfmOraNewTable>();
    ASSERT_TRUE(newTable);
    {
        TDriver ui(*newTable);
        ui.Type("edTable", "PROJECT_NOTES");
        TfrmOraCreateTable& frame = *newTable->frmCreateTable;
        TypeColumnsWithFirstAsKey(frame,
                                  {{"ID", "NUMBER", 10}, {"PROJECT_ID", "NUMBER", 10}, {"NOTE", "VARCHAR2", 200}});
        EXPECT_EQ(frame.GetKeyColumns(), QStringList{"ID"});

        TDialogScript dialogs;
        dialogs.Expect<TfmAddFKModal>([](TDriver& key) {
            key.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption("PROJECT_ID");
            auto& schema = key.Find<QComboBox>("cbRefSchema");
            schema.setCurrentIndex(schema.findText("HR"));
            auto& table = key.Find<QComboBox>("cbRefTable");
            table.setCurrentIndex(table.findText("PROJECTS"));
            key.Find<TExtraDualList>("dlRefFields").SelectItemByCaption("PROJECT_ID");
            key.Click("buOK");
        });
        dialogs.Expect<TfmCompile>([](TDriver& compile) {
            EXPECT_THAT(compile.Text("frmSql.smmEdit").toStdString(), testing::HasSubstr("REFERENCES HR.PROJECTS"));
            compile.Click("buRepeat");
        });
        ui.OpenPage("tsForeignKeys").Click("aNewFK");
        ui.Click("aCompile");
        ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    }
    ASSERT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_CONSTRAINTS WHERE TABLE_NAME = 'PROJECT_NOTES'"), "2");
    // It shows in the explorer at once, and its editor opens.
    EXPECT_TRUE(Children(*work, "Schemas/HR/Tables").contains("PROJECT_NOTES"));
    EXPECT_EQ(Children(*work, "Schemas/HR/Tables").size(), tables + 1);
    TfmTableView* editor = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        editor = FindOpenDBChildWindow<TfmTableView>({work, ObjectKind::Table, "PROJECT_NOTES", "HR"});
        return editor != nullptr;
    }));

    // Fills it on its Data page, commits, and filters it.
    {
        TDriver ui(*editor);
        ui.OpenPage("tsData");
        ASSERT_TRUE(WaitFor([&] { return editor->DataFrame() && !editor->IsDataBusy(); }));
        TOraDataFrame& data = *editor->DataFrame();
        for (const QString& id : {"1", "2"}) {
            data.Navigator->Action(NavigatorButton::Append)->trigger();
            Press(Qt::Key_Home);
            Type(id);
            Press(Qt::Key_Tab);
            Type(id);
            Press(Qt::Key_Tab);
            Type("Note " + id);
            Press(Qt::Key_Return);
            data.Navigator->Action(NavigatorButton::Post)->trigger();
        }
        TDialogScript dialogs;
        dialogs.ExpectMessage("Commit transaction?", ModalResult::Ok);
        ui.Click("aCommitTransaction");
        EXPECT_EQ(Sandbox.Column("SELECT NOTE FROM HR.PROJECT_NOTES ORDER BY ID"), (QStringList{"Note 1", "Note 2"}));

        // The commit reads the rows again, into a frame of their own.
        ASSERT_TRUE(WaitFor([&] { return editor->DataFrame() && !editor->IsDataBusy(); }));
        TOraDataFrame& committed = *editor->DataFrame();
        dialogs.Expect("TfmCustomFilter", [](TDriver& filter) { filter.Type("edFirst", "2").Click("buOK"); });
        committed.Navigator->Action(NavigatorButton::Filter)->trigger();
        ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone() && !editor->IsDataBusy(); }));
        EXPECT_EQ(editor->DataFrame()->dgData->FocusedLevel()->Data()->RecordCount(), 1);
    }

    // Runs a query in an SQL editor and explains it.
    Choose("Tools/Show SQL Editor");
    auto* sql = Current<TfmOraSQLEditor>();
    ASSERT_TRUE(sql);
    {
        TDriver ui(*sql);
        // A slip of the fingers gets the server's word for it.
        sql->frmEdit->smmEdit->SetText("selct * from project_notes");
        ui.Click("aRunQuery");
        ASSERT_TRUE(WaitFor([&] { return !sql->IsRunning() && !sql->ResultFrame().IsBusy(); }));
        EXPECT_THAT(sql->mmMessage->toPlainText().toStdString(), testing::HasSubstr("ORA-00900"));

        sql->frmEdit->smmEdit->SetText("SELECT n.note, p.title FROM project_notes n JOIN projects p "
                                       "ON p.project_id = n.project_id ORDER BY n.id");
        ui.Click("aRunQuery");
        ASSERT_TRUE(WaitFor([&] { return !sql->IsRunning() && !sql->ResultFrame().IsBusy(); }));
        EXPECT_EQ(sql->ResultFrame().Counts.FetchedCount, 2);

        TDialogScript dialogs;
        dialogs.ExpectMessage("Create the table?", ModalResult::Yes);
        ui.Click("aExplainQuery");
        ASSERT_TRUE(dialogs.IsDone());
        EXPECT_GT(ui.Find<TTreeList>("tlPlan").AllNodes().size(), 2);
    }

    // Runs a script.
    Choose("Tools/SQL Script");
    auto* script = Current<TfmOraSQLScript>();
    ASSERT_TRUE(script);
    script->findChild<TEditFrame*>("frmEdit")->smmEdit->SetText(
        "INSERT INTO project_notes (id, project_id, note) VALUES (3, 1, 'Note 3');\n"
        "UPDATE project_notes SET note = 'First' WHERE id = 1;\nCOMMIT;\n");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Done");
        TDriver(*script).Click("aExecute");
        ASSERT_TRUE(WaitFor([&] { return !script->IsRunning() && dialogs.IsDone(); }));
    }
    EXPECT_EQ(Sandbox.Column("SELECT NOTE FROM HR.PROJECT_NOTES ORDER BY ID"),
              (QStringList{"First", "Note 2", "Note 3"}));

    // Disconnects, which closes the windows of the database, and quits.
    Choose("Database/Disconnect from All Databases");
    EXPECT_FALSE(work->IsConnected());
    EXPECT_EQ(Windows.GetCount(), 1);
    EXPECT_TRUE(window->Close());
    EXPECT_EQ(Windows.GetCount(), 0);
}

} // namespace
} // namespace quillon
