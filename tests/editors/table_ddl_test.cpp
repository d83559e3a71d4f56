/*
 * Drives the column dialog, the constraint editors and the partition split dialog against a
 * sandbox database and checks the SQL they produce. The steps for a dialog are queued in a
 * TDialogScript before the call that opens it, and that call then reports whether the dialog was
 * accepted. Most results are read back as statements from Executed() or the sandbox's journal. The
 * last two tests edit a TOraFieldInfo in place instead, and check the boxes and the struct that
 * comes back.
 */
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
    // The referenced table is picked before its column, so that dlRefFields has DEPT's columns to
    // choose from.
    foreign.dlKeyFields->SelectItemByCaption("DEPTNO");
    foreign.cbRefTable->SelectText("DEPT");
    foreign.dlRefFields->SelectItemByCaption("DEPTNO");
    foreign.rgDeleteRule->SetItemIndex(1);
    key.Click("aCompile");
    TDriver check = New(ObjectKind::Check, "SCOTT", emp);
    // The condition is typed with a closing semicolon; the statement built around it must still
    // parse.
    dynamic_cast<TfmCheckView&>(check.Window()).frmSource->SetEditorText("SAL >= 0 AND COMM >= 0;");
    check.Click("aCompile");
    TDriver unique = New(ObjectKind::Key, "SCOTT", emp);
    auto& keys = dynamic_cast<TfmPKView&>(unique.Window());
    keys.chUnique->setChecked(true);
    keys.dlKeyFields->SelectItemByCaption("ENAME");
    keys.dlKeyFields->SelectItemByCaption("JOB");
    unique.Click("aCompile");

    // Two added columns, a foreign key, a check and a unique key make five. The unique box of NOTE
    // therefore adds no statement of its own. The count is taken before the split statements join
    // the list, since those are built and not executed.
    QStringList sent = Executed();
    ASSERT_EQ(sent.size(), 5) << sent.join("\n").toStdString();
    TfmSplitPartition split(Database, "SCOTT.SALES", "P1", PartitionMethod::Range, "10", false);
    split.tlParts->PostValue(*split.tlParts->Node(1), 0, "P1_B");
    split.tlParts->PostValue(*split.tlParts->Node(0), 1, "5");
    // The last character is dropped because the loop below ends each statement with a semicolon
    // itself.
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
    // The memo was given a bare \n, and the statement must carry \r\n in its place.
    EXPECT_TRUE(sent[0].contains("DEFAULT 'a' ||\r\n'b'")) << sent[0].toStdString();
}

TEST_F(TableEditorDDL, TheColumnDialogSendsEachTypeWithTheSizesItTakes)
{
    // Sent is the column definition expected inside the statement. A Scale of 0 means that the
    // scale box is left alone.
    struct Case {
        const char* Name;
        const char* Type;
        int Size;
        int Scale;
        const char* Sent;
    };
    // A size does not simply follow the type's name: TIMESTAMP WITH TIME ZONE with 3 becomes
    // TIMESTAMP(3) WITH TIME ZONE.
    const Case cases[]{{"C_TEXT", "VARCHAR2", 30, 0, "C_TEXT VARCHAR2(30)"},
                       {"C_AMOUNT", "NUMBER", 9, 2, "C_AMOUNT NUMBER(9,2)"},
                       {"C_STAMP", "TIMESTAMP", 3, 0, "C_STAMP TIMESTAMP(3)"},
                       {"C_ZONE", "TIMESTAMP WITH TIME ZONE", 3, 0, "C_ZONE TIMESTAMP(3) WITH TIME ZONE"},
                       {"C_BYTES", "RAW", 16, 0, "C_BYTES RAW(16)"}};
    for (const Case& one : cases) {
        TDialogScript dialogs;
        dialogs.Expect<TfmField>([&one](TDriver& dialog) {
            dialog.Type("edColumn", one.Name).Set("cbType", one.Type).Set("edSize", one.Size);
            if (one.Scale)
                dialog.Set("edScale", one.Scale);
            dialog.Click("buOK");
        });
        ASSERT_TRUE(ShowAddFieldDialog(Object(ObjectKind::Table, "SCOTT.EMP"))) << one.Name;
        // The journal is not cleared between the cases, so the column's name picks out the
        // statement of this one.
        const QStringList sent = Sandbox.Journal(Format("ADD (%s", one.Name));
        ASSERT_EQ(sent.size(), 1) << one.Name;
        EXPECT_THAT(sent[0], Contains(one.Sent));
    }
}

TEST_F(TableEditorDDL, TheIdentityBoxesClearWhatTheyNoLongerAllow)
{
    TOraFieldInfo info{.Name = "ID", .DataType = OraDataType::Number};
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        const auto& frame = dialog.Find<TFieldFrame>("frmField");
        // Default-on-null is ticked first so that there is a tick for chGenerateAlways to take
        // away.
        dialog.Set("chDefaultOnNull", true).Set("chAutoincrement", true).Set("chManual", true);
        dialog.Set("chGenerateAlways", true);
        EXPECT_FALSE(frame.chDefaultOnNull->isChecked()) << "an identity always generated takes no default";
        EXPECT_FALSE(frame.chDefaultOnNull->isEnabled());
        dialog.Set("chManual", false);
        EXPECT_FALSE(frame.chGenerateAlways->isChecked()) << "a sequence of the user's is never generated always";
        EXPECT_FALSE(frame.chGenerateAlways->isEnabled());
        EXPECT_TRUE(frame.chDefaultOnNull->isEnabled());
        dialog.Click("buOK");
    });
    // DefaultOnNull ends false although its box is enabled again: clearing chManual makes the box
    // available but does not restore the tick lost earlier.
    ASSERT_TRUE(EditFieldInfo(info, Database));
    EXPECT_TRUE(info.Identity);
    EXPECT_FALSE(info.ManualIdentity);
    EXPECT_FALSE(info.GeneratedAlways);
    EXPECT_FALSE(info.DefaultOnNull);
}

TEST_F(TableEditorDDL, AnotherTypeStartsFromItsOwnDefaultSize)
{
    const std::pair<const char*, int> cases[]{
        {"TIMESTAMP", 6}, {"INTERVAL YEAR TO MONTH", 2}, {"CHAR", 1}, {"NUMBER", 0}};
    for (const auto& [type, size] : cases) {
        // Each case needs a fresh VARCHAR2 column of length 30, because EditFieldInfo writes the
        // new type into the struct it is given.
        TOraFieldInfo info{.Name = "C", .DataType = OraDataType::Varchar2, .Length = 30};
        TDialogScript dialogs;
        dialogs.Expect<TfmField>([&](TDriver& dialog) {
            EXPECT_EQ(dialog.Value("edSize").toInt(), 30);
            dialog.Set("cbType", type);
            // The 30 must not be carried over: TIMESTAMP, for one, starts at 6.
            EXPECT_EQ(dialog.Value("edSize").toInt(), size) << type;
            dialog.Click("buOK");
        });
        ASSERT_TRUE(EditFieldInfo(info, Database)) << type;
        EXPECT_EQ(FormatOraDataType(info.DataType), type);
    }
}

} // namespace
} // namespace quillon::test
