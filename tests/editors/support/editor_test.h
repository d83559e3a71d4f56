#pragma once

#include "controls/tree/tree_list.h"
#include "querybuilder/windows/modal_builder.h"
#include "server/explorer_interface.h"
#include "shell/support/shell_test.h"

#include <gmock/gmock.h>

namespace quillon {
class TfmBaseDBObject;
class TfrmOraCreateTable;
} // namespace quillon

namespace quillon::test {

/// The first row of any level whose first column reads `text`; null when there is none.
TTreeNode* RowWithText(const TTreeList& list, const QString& text);

/// The captions of the columns that the list shows, in order.
QStringList ShownColumns(const TTreeList& list);

/// The names of the pages whose tabs the editor shows, in order.
QStringList VisibleTabs(const TfmBaseDBObject& editor);

/// A statement of a script as the script runner sends it: without the slash or the semicolon that ends it (except
/// the semicolon of a block).
QString WithoutTerminator(QString statement);

/// A column typed into the new-table grid.
struct TNewColumn {
    const char* Name;
    const char* Type;
    int Size;
};

/// Types the columns into the new-table grid, each into its empty last row, and makes the first one the primary key.
void TypeColumnsWithFirstAsKey(TfrmOraCreateTable& frame, std::initializer_list<TNewColumn> columns);

/// Opens the calculator of the button, sets its fields and presses OK.
void Calculate(TDriver& ui, const QString& button, const QList<std::pair<const char*, qint64>>& fields);

/// Notes what the tree is told, as "add SCOTT.S", "update SCOTT.S", "remove SCOTT.S" and "locate SCOTT.S".
class TRecordingExplorer : public IExplorer {
public:
    void AddObjectNode(TOraCollectionItemBase& item) override;
    void UpdateObjectNode(TOraCollectionItemBase& item) override;
    void RemoveObjectNode(const TExplorerObject& object) override { Nodes << "remove " + object.GetCaption(); }
    void ScheduleObjectRefresh(const TObjectChange& change) override { Changes << change; }
    void LocateObject(const TExplorerObject& object) override { Nodes << "locate " + object.GetCaption(); }

    QStringList Nodes;
    QList<TObjectChange> Changes;
};

/// The shell with the editors registered. The compile dialog opens only for an error.
class TEditorTest : public TShellTest {
protected:
    TEditorTest();
    ~TEditorTest() override;

    /// Runs statements behind the program's back, and leaves `Executed()` empty.
    void Prepare(const QStringList& statements);
    /// The object of a name as a user would type it: "SCOTT.EMP", "ENAME on SCOTT.EMP", "SCOTT.\"My table\"".
    TExplorerObject Object(ObjectKind kind, const QString& caption) const;
    /// These go through the class factory, as the explorer does.
    TDriver Open(ObjectKind kind, const QString& caption);
    TDriver Open(const TObjectKey& object);
    TDriver New(ObjectKind kind, const QString& schema = "SCOTT", const TExplorerObject& parent = {});

    /// The windows that the command opened, in the order of the windows list.
    QList<TBaseForm*> WindowsOpenedBy(const std::function<void()>& command) const;
    /// The text of the editor's DDL page, after which the object's page is shown again.
    static QString DDL(TDriver& ui);
    /// For the gallery: the window at the size that a small screen leaves it.
    static QWidget& Sized(QWidget& window);
    /// The statements executed since the last look.
    QStringList Sent();

    /// Compile is refused with the entry field that is wrong, and nothing is sent.
    void ExpectCompileRefused(TDriver& ui, const QString& field)
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("There is an error in entry field '" + field + "'.");
        ui.Click("aCompile");
        EXPECT_TRUE(dialogs.IsDone()) << field.toStdString();
        EXPECT_EQ(Sent(), QStringList()) << field.toStdString();
    }

    /// A reopened trigger that calls a procedure keeps that kind: choosing it again asks nothing, and the block asks
    /// first, No keeping the call.
    template <class Window>
    static void ExpectAReopenedCallKeepsItsKind(TDriver& ui, Window& editor)
    {
        ASSERT_TRUE(ui.IsChecked("rbUseProc"));
        const QString call = editor.frmDef->GetEditorText();
        ui.Click("rbUseProc");
        EXPECT_TRUE(ui.IsChecked("rbUseProc"));
        EXPECT_EQ(editor.frmDef->GetEditorText(), call);
        TDialogScript dialogs;
        dialogs.ExpectMessage("Discard current body text?", ModalResult::No);
        ui.Click("rbUsePLSQL");
        EXPECT_TRUE(ui.IsChecked("rbUseProc"));
        EXPECT_EQ(editor.frmDef->GetEditorText(), call);
    }

    /// The query builder of an editor of a query opens empty on the query that a new object starts with (or on
    /// `typed`), and what it builds comes back into the editor, which is then modified.
    template <class Window>
    static void ExpectQueryBuilderStartsEmptyAndGivesBack(TDriver& ui, Window& editor, const QString& typed = {})
    {
        if (!typed.isEmpty())
            editor.frmSQL->SetEditorText(typed);
        TDialogScript dialogs;
        dialogs.Expect<TfmOraModalSQLBuilder>([](TDriver& builder) {
            auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(builder.Window());
            EXPECT_EQ(dialog.Frame().GetQueryText().trimmed(), "");
            dialog.Frame().AddTables({TExplorerObject(dialog.Frame().Database(), ObjectKind::Table, "DEPT", "SCOTT")});
            builder.Click("buOK");
        });
        ui.Click("aEditInSQLBuilder");
        EXPECT_TRUE(editor.frmSQL->GetEditorText().contains("DEPT")) << editor.frmSQL->GetEditorText();
        EXPECT_TRUE(editor.IsModified());
    }

    TRecordingExplorer Explored;

private:
    qsizetype m_seen = 0;
};

} // namespace quillon::test
