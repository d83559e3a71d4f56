#include "editors/columns/field_dialog.h"
#include "editors/constraints/constraint_editor.h"
#include "editors/support/editor_test.h"
#include "editors/tables/split_partition_dialog.h"
#include "metadata/support/grammar.h"

namespace quillon::test {
namespace {

using TableEditorDDL = TEditorTest;

// What the column dialog, the constraint editors and the partition commands send, judged by a grammar of our own
// choosing.
TEST_F(TableEditorDDL, WhatTheEditorsSendIsOracle)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        dialog.Type("edColumn", "NOTE").Set("cbType", "VARCHAR2").Set("edSize", 30).Set("chUnique", true);
        dialog.Click("buOK");
    });
    ASSERT_TRUE(ShowAddFieldDialog(Object(ObjectKind::Table, "SCOTT.EMP")));
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        dialog.Type("edColumn", "BONUS").Set("cbType", "NUMBER").Set("edSize", 9).Set("edScale", 2);
        dialog.Find<TMemoEditFrame>("frmDefault").SetText("0");
        dialog.Set("chNotNull", true).Click("buOK");
    });
    ASSERT_TRUE(ShowAddFieldDialog(Object(ObjectKind::Table, "SCOTT.DEPT")));

    const TExplorerObject emp = Object(ObjectKind::Table, "SCOTT.EMP");
    TDriver key = New(ObjectKind::ForeignKey, "SCOTT", emp);
    auto& foreign = dynamic_cast<TfmFKView&>(key.Window());
    foreign.dlKeyFields->SelectItemByCaption("DEPTNO");
    foreign.cbRefTable->SelectText("DEPT");
    foreign.dlRefFields->SelectItemByCaption("DEPTNO");
    foreign.rgDeleteRule->SetItemIndex(1);
    key.Click("aCompile");
    TDriver check = New(ObjectKind::Check, "SCOTT", emp);
    dynamic_cast<TfmCheckView&>(check.Window()).frmSource->SetEditorText("SAL >= 0 AND COMM >= 0;");
    check.Click("aCompile");
    TDriver unique = New(ObjectKind::Key, "SCOTT", emp);
    auto& keys = dynamic_cast<TfmPKView&>(unique.Window());
    keys.chUnique->setChecked(true);
    keys.dlKeyFields->SelectItemByCaption("ENAME");
    keys.dlKeyFields->SelectItemByCaption("JOB");
    unique.Click("aCompile");

    QStringList sent = Executed();
    ASSERT_EQ(sent.size(), 5) << sent.join("\n").toStdString();
    TfmSplitPartition split(Database, "SCOTT.SALES", "P1", PartitionMethod::Range, "10", false);
    split.tlParts->PostValue(*split.tlParts->Node(1), 0, "P1_B");
    split.tlParts->PostValue(*split.tlParts->Node(0), 1, "5");
    sent << split.BuildStatement().chopped(1);
    TfmSplitPartition list(Database, "SCOTT.REGIONS", "EAST", PartitionMethod::List, "'NY', 'NJ'", true);
    sent << list.BuildStatement().chopped(1);
    const QList<TGrammarGap> gaps{
        {R"(\bSUBPARTITION\b)", "It splits partitions only; a subpartition is split in the same words.", "PARTITION"}};
    for (const QString& statement : sent)
        EXPECT_TRUE(IsValidOracleScript(statement + ";", gaps)) << statement.toStdString();
}

TEST_F(TableEditorDDL, AMultiLineDefaultIsSentWithTheLineEndsOfTheScript)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        dialog.Type("edColumn", "NOTE").Set("cbType", "VARCHAR2").Set("edSize", 30);
        dialog.Find<TMemoEditFrame>("frmDefault").SetText("'a' ||\n'b'");
        dialog.Click("buOK");
    });
    ASSERT_TRUE(ShowAddFieldDialog(Object(ObjectKind::Table, "SCOTT.EMP")));
    const QStringList sent = Sandbox.Journal("ADD (NOTE");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].contains("DEFAULT 'a' ||\r\n'b'")) << sent[0].toStdString();
}

} // namespace
} // namespace quillon::test
