// The second half of a new user's day, on the real main window: a package and its body are written and compiled (the
// body first fails), a right on a table is granted, the table goes out to XLSX and comes back into another table,
// options of four kinds are changed, and the program starts again with what the user left.

#include "app/support/walk.h"
#include "editors/framework/compile_dialog.h"
#include "editors/permissions/permissions_frame.h"
#include "editors/units/source_editor.h"
#include "metadata/database/repository.h"
#include "options/editor/editor_dialog.h"
#include "options/environment/environment_dialog.h"
#include "platform/registry.h"
#include "server/server.h"
#include "sqleditor/script/script_window.h"
#include "transfer/export/data_export_form.h"
#include "transfer/import/wizard/data_import.h"

#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace quillon {
namespace {

using namespace test;

constexpr char Spec[] = "PACKAGE SCOTT.PAYROLL IS\n"
                        "  PROCEDURE RAISE_ALL(pct IN NUMBER);\n"
                        "  FUNCTION TOTAL RETURN NUMBER;\n"
                        "END;\n";
constexpr char Body[] = "PACKAGE BODY SCOTT.PAYROLL IS\n"
                        "  PROCEDURE RAISE_ALL(pct IN NUMBER) IS\n"
                        "  BEGIN\n"
                        "    UPDATE EMP SET SAL = SAL * (1 + pct / 100);\n"
                        "  END;\n"
                        "  FUNCTION TOTAL RETURN NUMBER IS\n"
                        "    t NUMBER;\n"
                        "  BEGIN\n"
                        "    SELECT SUM(SAL) INTO t FROM EMPS;\n"
                        "    RETURN t;\n"
                        "  END;\n"
                        "END;\n";
constexpr int ExplorerWidth = 380;
constexpr QPoint StripPlace(120, 60);
constexpr int StripWidth = 900;

/// In the MDI style, and among floating windows.
class CompileGrantTransferRestartWalk : public TWalkTest {
protected:
    CompileGrantTransferRestartWalk()
    {
        Settings.GetWindowsOptions().NewMDIStyle = GetParam();
        Settings.GetConfirmations().AppExit = true;
    }

    void Start()
    {
        window = CreateForm<TfmMain>();
        window->Show();
        // As the end of the start-up does; in the MDI style the explorer is docked and shown with the window.
        if (!GetParam())
            Tree().Show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    /// Opens the path of texts below the database, such as "Schemas/SCOTT/Tables/EMP", and gives it the keys.
    void Focus(const QString& path)
    {
        TTreeNode* node = Tree().Tree.FindDatabaseNode(&Database);
        ASSERT_TRUE(node);
        for (const QString& text : path.split(u'/')) {
            Tree().MainTree->SetExpanded(node);
            node = node->FindChild(text);
            ASSERT_TRUE(node) << qPrintable(path);
        }
        TTreeList& tree = *Tree().MainTree;
        tree.scrollTo(tree.IndexOf(node));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(tree.IndexOf(node)).center());
        ASSERT_EQ(Tree().GetFocusedTreeNode(), node);
        tree.setFocus();
        Settle();
    }

    /// A key to a control, as it has the keys in its active window.
    static void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_TRUE(target);
        target->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(target->window()));
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
        Settle();
    }

    QWidget* TreeKeys() const { return Tree().MainTree; }
    static QWidget* EditorKeys(const TfmSimpleEditor& editor) { return editor.frmEdit->smmEdit; }

    /// Replaces the text of an editor, as a user pastes it.
    static void Paste(QWidget* editor, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        Press(editor, Qt::Key_A, Qt::ControlModifier);
        Press(editor, Qt::Key_V, Qt::ControlModifier);
    }

    /// Compiles the unit of the editor, answering the statements with Execute.
    static void Compile(const TfmSimpleEditor& editor)
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmCompile>([](TDriver& ui) { ui.Click("buRepeat"); });
        Press(EditorKeys(editor), Qt::Key_F9, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.IsDone());
    }

    /// What the user changes of the window layout: the explorer's width in the MDI style, else the size and place of
    /// the main window's strip. Answers what a restart is to bring back.
    int ChangeLayout() const
    {
        if (GetParam()) {
            window->findChild<TSplitter*>("spDBExplorer")->SetControlSize(ExplorerWidth);
            return ExplorerWidth;
        }
        window->setGeometry(QRect(StripPlace, QSize(StripWidth, window->height())));
        return window->geometry().x() + window->geometry().width();
    }

    int Layout() const
    {
        return GetParam() ? window->findChild<TSplitter*>("spDBExplorer")->ControlSize()
                          : window->geometry().x() + window->geometry().width();
    }

    QString Path(const QString& name) const { return Folder.filePath(name); }

    QTemporaryDir Folder;
};

TEST_P(CompileGrantTransferRestartWalk, APackageAGrantAnXlsxRoundTripAndOptionsOutliveARestart)
{
    // The registration of the morning.
    dmGlobal().SaveRepository();
    Start();

    // A package and its body, from the explorer's Ctrl+N; the body names a table that is not there, and is mended.
    Focus("Schemas/SCOTT/Packages");
    Press(TreeKeys(), Qt::Key_N, Qt::ControlModifier);
    auto* spec = Current<TfmSimpleEditor>();
    ASSERT_TRUE(spec);
    Paste(EditorKeys(*spec), Spec);
    Compile(*spec);
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM DBA_OBJECTS WHERE OBJECT_NAME = 'PAYROLL' AND OBJECT_TYPE = 'PACKAGE'"),
              "VALID");

    Focus("Schemas/SCOTT/Package Bodies");
    Press(TreeKeys(), Qt::Key_N, Qt::ControlModifier);
    auto* body = Current<TfmSimpleEditor>();
    ASSERT_TRUE(body);
    ASSERT_NE(body, spec);
    Paste(EditorKeys(*body), Body);
    Compile(*body);
    TDriver bodyUi(*body);
    EXPECT_TRUE(bodyUi.Text("meErrors").contains("ORA-00942")) << bodyUi.Text("meErrors").toStdString();
    // The caret waits at the misspelt name; the user takes its last letter away.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Left, Qt::Key_Backspace})
        Press(EditorKeys(*body), key);
    Compile(*body);
    EXPECT_EQ(bodyUi.Text("meErrors"), "");
    EXPECT_EQ(
        Sandbox.Value("SELECT STATUS FROM DBA_OBJECTS WHERE OBJECT_NAME = 'PAYROLL' AND OBJECT_TYPE = 'PACKAGE BODY'"),
        "VALID");

    // HR may read EMP: its cell of SELECT on the Permissions page, and Return.
    Focus("Schemas/SCOTT/Tables/EMP");
    Press(TreeKeys(), Qt::Key_Return);
    auto* table = Current<TfmBaseDBDependObject>();
    ASSERT_TRUE(table);
    TDriver tableUi(*table);
    auto& permissions = tableUi.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    tableUi.Focus("tlPerm");
    permissions.tlPerm->SetFocusedNode(permissions.FindGrantee("HR"), TPermissionsFrame::ColumnOf(Privilege::Select));
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmCompile>([](TDriver& ui) { ui.Click("buRepeat"); });
        tableUi.Press("Return");
    }
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_TAB_PRIVS WHERE GRANTEE = 'HR' AND OWNER = 'SCOTT' "
                            "AND TABLE_NAME = 'EMP' AND PRIVILEGE = 'SELECT'"),
              "1");

    // EMP goes out as an MS Excel 2007 workbook...
    Focus("Schemas/SCOTT/Tables/EMP");
    Press(TreeKeys(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    auto* exporter = Current<TfmDataExport>();
    ASSERT_TRUE(exporter);
    const QString workbook = Path("emp.xlsx");
    TDriver exportUi(*exporter);
    exportUi.Set("rgDestFormat", "MS Excel 2007").Type("edFileName", workbook).Click("buFinish");
    ASSERT_TRUE(WaitFor([&] { return !exporter->IsWorking(); }));
    EXPECT_TRUE(exporter->ExportProgressFrame->LogText().contains("Exported records: 14"))
        << exporter->ExportProgressFrame->LogText().toStdString();
    ASSERT_TRUE(QFileInfo::exists(workbook));
    exporter->Close();

    // ... and comes back, below its row of captions, into a table of the same columns that the user made meanwhile.
    Sandbox.Execute("CREATE TABLE SCOTT.EMP_COPY AS SELECT * FROM SCOTT.EMP WHERE 1 = 0");
    Focus("Schemas/SCOTT/Tables");
    Press(TreeKeys(), Qt::Key_F5);
    Focus("Schemas/SCOTT/Tables/EMP_COPY");
    Press(TreeKeys(), Qt::Key_I, Qt::ControlModifier);
    auto* importer = Current<TfmDataImport>();
    ASSERT_TRUE(importer);
    TDriver importUi(*importer);
    importUi.Set("rgImportType", "MS Excel 2007").Type("edSourceFileName", workbook).Click("buNext");
    ASSERT_EQ(importer->pcWizard->ActivePage(), importer->tsXlsxOptions);
    importUi.Set("edXlsxSkip", 1).Click("btnXlsxAutoFill");
    while (importer->pcWizard->ActivePage() != importer->tsFinish)
        importUi.Click("buNext");
    importUi.Click("buNext");
    ASSERT_TRUE(WaitFor([&] { return !importer->IsWorking(); }));
    EXPECT_FALSE(importer->HadErrors);
    const QString everything =
        "SELECT EMPNO, ENAME, JOB, MGR, HIREDATE, SAL, COMM, DEPTNO FROM SCOTT.%1 ORDER BY EMPNO";
    EXPECT_EQ(Sandbox.Rows(everything.arg("EMP_COPY")), Sandbox.Rows(everything.arg("EMP")));
    importer->Close();

    // Options of each kind: the environment, the grid, the data export and the editor.
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
            ui.Set("chShowSplash", false).Set("seLimitRecords", 500).Set("edNullString", "N/A").Click("buOK");
        });
        dialogs.Expect<TfmOraEditorOptions>(
            [](TDriver& ui) { ui.Set("seTabStops", 2).Set("chCodeFolding", false).Click("buOK"); });
        TDriver(*window).Click("aEnvOpt").Click("aEditorOpt");
    }

    // A script saved under a name of its own, and the window layout changed.
    TDriver(*window).Click("aNewSQLScript");
    auto* script = Current<TfmOraSQLScript>();
    ASSERT_TRUE(script);
    Paste(&TDriver(*script).Find<QWidget>("smmEdit"), "BEGIN\n  SCOTT.PAYROLL.RAISE_ALL(5);\nEND;\n/\n");
    const QString saved = Path("raise.sql");
    {
        TPickerScript pickers;
        pickers.AnswerFile(saved);
        TDriver(*script).Click("aSaveAs");
    }
    ASSERT_TRUE(QFileInfo::exists(saved));
    const int layout = ChangeLayout();

    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Are you sure you wish to quit", ModalResult::Ok);
        ASSERT_TRUE(window->Close());
    }
    EXPECT_EQ(Windows.GetCount(), 0);
    window.reset();

    // What the next start reads.
    TOraAppSettings stored;
    ASSERT_TRUE(stored.Load());
    EXPECT_FALSE(stored.GetEnvPreferences().ShowSplash);
    EXPECT_EQ(*stored.GetGridOptions().LimitRecords, 500);
    EXPECT_EQ(*stored.GetDataExportOptions().NullString, "N/A");
    EXPECT_EQ(stored.GetEditorProperties().General.TabWidth(), 2);
    EXPECT_FALSE(stored.GetEditorProperties().General.CodeFolding);
    const std::unique_ptr<TOraRepository> registrations = Server().CreateRepository();
    registrations->SetRegistryPath(dmGlobal().Repository().RegistryPath());
    ASSERT_TRUE(registrations->Load());
    EXPECT_GE(registrations->Databases.IndexOfAlias(*Database.Alias), 0);

    // The start itself: the options come from the store, and the window and the script's list are as they were left.
    Settings.SetDefaults();
    ASSERT_TRUE(Settings.Load());
    EXPECT_EQ(*Settings.GetDataExportOptions().NullString, "N/A");
    Reconnect();
    Start();
    EXPECT_EQ(Layout(), layout);
    TDriver(*window).Click("aNewSQLScript");
    auto* next = Current<TfmOraSQLScript>();
    ASSERT_TRUE(next);
    auto& reopen = TDriver(*next).Find<QMenu>("pmReopenScripts");
    emit reopen.aboutToShow();
    QStringList recent;
    for (const QAction* action : reopen.actions())
        recent << action->text();
    EXPECT_TRUE(recent.contains(saved)) << recent.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(, CompileGrantTransferRestartWalk, testing::Values(true, false), TWalkTest::StyleName);

} // namespace
} // namespace quillon
