/*
 * Drives the cluster, index, trigger and view editors through their controls and checks that what
 * they send is valid Oracle syntax. The four blocks share the fixture's record of executed
 * statements, which grows from block to block until it is joined into one script and given to the
 * grammar.
 */
#include "editors/clusters/cluster_editor.h"
#include "editors/indexes/index_editor.h"
#include "editors/support/editor_test.h"
#include "editors/triggers/trigger_editor.h"
#include "editors/views/view_editor.h"
#include "metadata/support/grammar.h"

#include <QRegularExpression>

namespace quillon::test {
namespace {

using SentScripts = TEditorTest;

/// Each statement as a script would hold it: PL/SQL ends with a line "/".
QString AsScript(const QStringList& statements)
{
    // A trigger body holds semicolons of its own, so a semicolon could not mark its end and the
    // slash does. Other statements, such as CREATE INDEX, get a plain semicolon.
    static const QRegularExpression plsql(R"(^CREATE\s+(OR\s+REPLACE\s+)?TRIGGER\b)",
                                          QRegularExpression::CaseInsensitiveOption);
    QString script;
    for (const QString& statement : statements)
        script += statement + (plsql.match(statement).hasMatch() ? "\r\n/\r\n" : ";\r\n");
    return script;
}

TEST_F(SentScripts, PassTheOutsideGrammar)
{
    {
        TDriver ui = New(ObjectKind::Cluster);
        ui.Click("rbHashCluster").Set("seNumbHashKeys", 50);
        auto& columns = *dynamic_cast<TfmClusterView&>(ui.Window()).tlColumns;
        ui.Click("aAddColumn");
        columns.PostEditor();
        columns.PostValue(*columns.Node(0), TfmClusterView::ColName, "ID");
        columns.PostValue(*columns.Node(0), TfmClusterView::ColType, "NUMBER");
        ui.Click("aCompile");
        // The cluster exists by now, so this second compile adds the statement for a change to the
        // one for its creation.
        ui.Set("frmPhysicalAttr.chCache", true).Click("aCompile");
    }
    {
        TDriver ui = New(ObjectKind::Index, "SCOTT", TExplorerObject(&Database, ObjectKind::Table, "EMP", "SCOTT"));
        auto& editor = dynamic_cast<TfmIndexView&>(ui.Window());
        editor.tlSource->SetFocusedNode(RowWithText(*editor.tlSource, "JOB"));
        ui.Click("aMoveToRight").Click("aAddColumn");
        editor.tlDest->PostEditor();
        // Row 0 holds JOB, moved over above. The added row 1 takes an expression, so the index
        // mixes a plain column with a function.
        editor.tlDest->PostValue(*editor.tlDest->Node(1), TfmIndexView::DestName, "UPPER(ENAME)");
        ui.Click("rbNonUnique").Click("rbCompress").Set("seCompressCol", 1).Click("aCompile");
        ui.Set("chLogging", false).Click("aCompile");
    }
    {
        TDriver ui = New(ObjectKind::Trigger, "SCOTT", TExplorerObject(&Database, ObjectKind::Table, "EMP", "SCOTT"));
        auto& editor = dynamic_cast<TfmTableTriggerView&>(ui.Window());
        editor.frmDef->SetEditorText("BEGIN\r\n  :NEW.SAL := NVL(:NEW.SAL, 0);\r\nEND;");
        editor.frmWhen->SetEditorText("N.SAL IS NULL");
        ui.Set("chInsert", true).Set("chUpdate", true).Set("edRefNew", "N").Set("chDisabled", true);
        editor.dlFields->SetSelectedCaptions({"SAL", "COMM"});
        ui.Click("aCompile");
    }
    {
        TDriver ui = New(ObjectKind::View);
        dynamic_cast<TfmViewView&>(ui.Window()).frmSQL->SetEditorText("SELECT EMPNO, ENAME FROM SCOTT.EMP");
        ui.Set("edFields", "NO, NAME").Set("chCheckOption", true).Set("edConsName", "VIEW1_CHECK").Click("aCompile");
        ui.Set("chReadOnly", true).Click("aCompile");
    }
    const QStringList sent = Executed();
    // Seven compiles give eight statements, so at least one of them sends more than one. On a
    // mismatch the list is printed.
    EXPECT_EQ(sent.size(), 8) << sent.join("\n").toStdString();
    EXPECT_TRUE(IsValidOracleScript(AsScript(sent)));
}

} // namespace
} // namespace quillon::test
