/*
 * Checks the query builder from its free functions up to its window and its modal dialog. The
 * plain tests call the text, sort and parameter helpers directly, while the window tests open a
 * real window on a sandbox database, put a statement on a page, click commands by name and then
 * read the window, the database or the log file. Answers to dialogs and file pickers are scripted
 * before the click that brings them up, because the click runs the dialog. Settings are written
 * either before the window opens or just before ApplyOptions. Closing and reopening a window
 * within one test shows what it stores.
 */
#include "controls/bars/bar_links.h"
#include "controls/core/widget_tree.h"
#include "controls/support/dialog_script.h"
#include "controls/support/gallery.h"
#include "controls/support/picker_script.h"
#include "controls/tree/tree_list.h"
#include "datagrid/dialogs/add_grid_level.h"
#include "datagrid/frame/transfer_routes.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "datagrid/params/input_params.h"
#include "foundation/charsets.h"
#include "metadata/core/versions.h"
#include "metadata/views/view.h"
#include "oracle/query.h"
#include "querybuilder/frame/proc_param_dialog.h"
#include "querybuilder/frame/query_text.h"
#include "querybuilder/oracle/help_contexts.h"
#include "querybuilder/plan/explain_plan.h"
#include "querybuilder/plan/plan_tree.h"
#include "querybuilder/plan/plan_views.h"
#include "querybuilder/print/print_preview.h"
#include "querybuilder/windows.h"
#include "querybuilder/windows/builder_window.h"
#include "querybuilder/windows/modal_builder.h"
#include "shell/support/shell_test.h"
#include "sqleditor/completion/code_insight.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/support/editor_testing.h"

#include <QHelpEvent>
#include <QTemporaryDir>
#include <QToolTip>

namespace quillon::test {
namespace {

// FindUnfilteredDML answers with two flags, one for each kind of statement, and at most one is set
// in these rows. The rows fix what counts as a WHERE: one after SET counts even inside a subquery,
// one inside a string or a comment does not, and one inside the parentheses before SET does not
// either.
TEST(UnfilteredDML, WarnsOnlyWhereNoWhereFollows)
{
    // One statement with the two flags expected for it. Both false means that the user is not
    // asked before the run.
    struct Case {
        const char* Text;
        bool Delete;
        bool Update;
    };
    // Both flags are compared as one pair, so that a failure prints the two together, with the
    // statement after them.
    for (const auto& [text, deletes, updates] : {
             // Letter case makes no difference. DELETE raises its flag here only when FROM follows
             // it, so "DELETE T1" gives false for both.
             Case{"DELETE FROM T1", true, false},
             Case{"delete from t1", true, false},
             Case{"DELETE T1", false, false},
             Case{"DELETE FROM T1 WHERE X = 1", false, false},
             Case{"delete from t1 where x = 1", false, false},
             Case{"Update T1 Set A = 1 Where B = 2", false, false},
             Case{"UPDATE T1 SET A = 1", false, true},
             Case{"UPDATE T1 SET A = (SELECT B FROM T2 WHERE C = 1)", false, false},
             Case{"UPDATE T1 SET A = 'WHERE' -- WHERE", false, true},
             Case{"UPDATE (SELECT A FROM T1 WHERE X = 1) SET A = 1", false, true},
             Case{"SELECT * FROM T1", false, false},
         })
        EXPECT_EQ(std::pair(FindUnfilteredDML(text).Delete, FindUnfilteredDML(text).Update),
                  std::pair(deletes, updates))
            << text;
}

// SplitTableName cuts at the first dot, so "A.B.C" gives the schema "A" and the name "B.C". With
// nothing after the dot there is no name to cut off: "SCOTT." stays whole as the name, dot
// included, and the schema is empty, as it is for a plain "EMP".
TEST(QueryText, ATableNameSplitsAtItsFirstDotUnlessNothingFollowsIt)
{
    for (const auto& [text, schema, name] : {std::tuple("SCOTT.EMP", "SCOTT", "EMP"), std::tuple("EMP", "", "EMP"),
                                             std::tuple("SCOTT.", "", "SCOTT."), std::tuple("A.B.C", "A", "B.C")}) {
        const TSplitTableName split = SplitTableName(text);
        EXPECT_EQ(split.Schema, schema) << text;
        EXPECT_EQ(split.Name, name) << text;
    }
}

// A terminator may be repeated, with blanks and line breaks around each one. The trimming has to
// go on until neither is left at the end, otherwise a single pass would leave the first semicolon
// of " ; ;" in place.
TEST(QueryText, TrailingTerminatorsGoWithTheirBlanks)
{
    // Worked from the end: the line break and blanks go, then a semicolon, a blank, the other
    // semicolon and the last blank, which leaves the text ending in DUAL.
    EXPECT_EQ(TrimStatementTerminators("SELECT 1 FROM DUAL ; ;  \r\n"), "SELECT 1 FROM DUAL");
    EXPECT_EQ(TrimStatementTerminators("SELECT 1 FROM DUAL;;"), "SELECT 1 FROM DUAL");
    // A word terminator stays where it ends a word.
    EXPECT_EQ(TrimStatementTerminators("SELECT * FROM ALGO", "GO"), "SELECT * FROM ALGO");
    // Here the terminator follows a line break and so stands as a word of its own. In ALGO the
    // same two letters follow a letter, which makes them part of a name.
    EXPECT_EQ(TrimStatementTerminators("SELECT 1\nGO", "GO"), "SELECT 1");
}

// The first word must be a statement keyword as a whole. An underscore or a further letter
// continues the word, so UPDATE_LOG and SELECTED are names, not statements. Leading blanks and
// letter case are ignored. Tables with such names do occur: a later test loads HR.UPDATE_LOG.
TEST(QueryText, OnlyAWholeFirstWordMakesAStatement)
{
    for (const auto& [text, statement] : std::initializer_list<std::pair<const char*, bool>>{
             {"SELECT * FROM EMP", true},
             {"  update t set a = 1", true},
             {"UPDATE_LOG", false},
             {"SCOTT.DELETED_ROWS", false},
             {"SELECTED", false},
             {"EMP", false},
         })
        EXPECT_EQ(IsStatementText(text), statement) << text;
}

// A log entry is a comment line holding the time, a blank line, the statement and its terminator.
// The terminator is a semicolon unless another is passed, and it is added only if the text does
// not end with it yet.
TEST(QueryText, LogEntryEndsTheStatement)
{
    // A fixed time keeps the entry the same from run to run. The stamp itself is not compared,
    // just the text on both sides of it.
    const QDateTime when(QDate(2026, 12, 29), QTime(7, 5, 9));
    const QString entry = SQLLogEntry("SELECT 1 FROM DUAL", when);
    // The line break in front separates the entry from whatever the log file holds before it.
    EXPECT_TRUE(entry.startsWith("\r\n/*------ ")) << entry.toStdString();
    EXPECT_TRUE(entry.endsWith(" --------*/\r\n\r\nSELECT 1 FROM DUAL;\r\n")) << entry.toStdString();
    // The statement brings its own semicolon, so the entry must not end in two.
    EXPECT_TRUE(SQLLogEntry("COMMIT;", when).endsWith("\r\n\r\nCOMMIT;\r\n"));
    // A terminator that is a word goes on a line of its own; one that the text ends with already is not added.
    EXPECT_TRUE(SQLLogEntry("BEGIN NULL; END;", when, "/").endsWith("\r\n\r\nBEGIN NULL; END;/\r\n"));
    EXPECT_TRUE(SQLLogEntry("SELECT 1 FROM DUAL", when, "GO").endsWith("\r\n\r\nSELECT 1 FROM DUAL\r\nGO\r\n"));
    // The word is recognised in lower case and with blanks after it. The text then goes to the log
    // as it stands, blanks included, and gets just the closing line break.
    EXPECT_TRUE(SQLLogEntry("SELECT 1 FROM DUAL go  ", when, "GO").endsWith("DUAL go  \r\n"));
}

// ProcedureTemplate puts the query between BEGIN and EXCEPTION, and NewProcedureName finds a free
// name by asking a predicate about one candidate after another. The window joins the two for its
// Create Procedure command.
TEST(QueryText, ProcedureStubIndentsTheQuery)
{
    // Each line of the query with text gets two blanks in front. The empty line in the middle
    // stays empty, without trailing blanks, and the line break at the end of the query is not
    // doubled before EXCEPTION.
    EXPECT_EQ(ProcedureTemplate("SCOTT", "PROCEDURE2", "SELECT *\r\n\r\nFROM EMP\r\n"),
              "PROCEDURE SCOTT.PROCEDURE2 (\r\n  param1 IN datatype DEFAULT default_value,\r\n  param2 IN OUT "
              "datatype)\r\nIS\r\nBEGIN\r\n  SELECT *\r\n\r\n  FROM EMP\r\nEXCEPTION\r\nWHEN exception_name THEN\r\n  "
              "statements;\r\nEND;");
    // The first number that no procedure of the owner has, from 1 on.
    for (const auto& [taken, name] :
         {std::pair{QStringList{}, "PROCEDURE1"}, std::pair{QStringList{"PROCEDURE1"}, "PROCEDURE2"},
          std::pair{QStringList{"PROCEDURE2"}, "PROCEDURE1"},
          std::pair{QStringList{"PROCEDURE1", "PROCEDURE2", "PROCEDURE4"}, "PROCEDURE3"}})
        EXPECT_EQ(NewProcedureName([&](const QString& candidate) { return taken.contains(candidate); }), name)
            << taken.join(u',').toStdString();
}

// A stored pane is one number: the size, plus 0x8000 when the pane is closed. The second argument
// of ReadPaneSize is a limit, and a size that reaches it is replaced by a third of it, so that a
// pane stored on a larger window does not fill a smaller one.
TEST(QueryText, PaneSizesKeepTheirClosedState)
{
    // The stored value is 32768 + 150 = 32918. Taking the flag off leaves 150, which is below the
    // limit of 1200 and is kept.
    EXPECT_EQ(ReadPaneSize(0x8000 + 150, 1200).Size, 150);
    EXPECT_FALSE(ReadPaneSize(0x8000 + 150, 1200).Open);
    // 1500 is over the limit of 1200, so the size becomes 1200 / 3 = 400. The flag is not set, and
    // the pane is open.
    EXPECT_EQ(ReadPaneSize(1500, 1200).Size, 400);
    EXPECT_TRUE(ReadPaneSize(1500, 1200).Open);
    // A pane as large as the limit opens at a third of it too; one just below keeps its size.
    EXPECT_EQ(ReadPaneSize(1200, 1200).Size, 400);
    // The flag comes off before the size is compared with the limit: 0x8000 + 1200 reads as 1200,
    // which reaches the limit and gives 400.
    EXPECT_EQ(ReadPaneSize(0x8000 + 1200, 1200).Size, 400);
    EXPECT_EQ(ReadPaneSize(1199, 1200).Size, 1199);
    // Storing is the reverse of reading: a closed pane of 150 goes back to the number that the
    // first check of this test read.
    EXPECT_EQ(StorePaneSize({150, false}), 0x8000 + 150);
}

// The editor and the tab of an object have separate topics, so one kind can give two numbers: kind
// 88 gives 5573 for its editor and 5523 for its tab. Kind 9 shares the tab topic of 88, and kind 2
// has no topic of its own and gets 1000 from both functions.
TEST(HelpContexts, KindsWithoutATopicGetTheDefault)
{
    EXPECT_EQ(GetObjectEditorHelpContext(88), 5573);
    EXPECT_EQ(GetObjectTabHelpContext(88), 5523);
    EXPECT_EQ(GetObjectTabHelpContext(9), 5523);
    EXPECT_EQ(GetObjectEditorHelpContext(2), 1000);
    EXPECT_EQ(GetObjectTabHelpContext(2), 1000);
    EXPECT_EQ(GetObjectTabHelpContext(93), 20428);
}

// SortObjects orders a list in place by the keys that the mode names, in that order, and ignores
// letter case in names and schemas. Objects equal in the keys of the mode keep the order in which
// they came, and the expected orders below depend on that.
TEST(ObjectListOrder, SortsByTheKeysOfTheMode)
{
    // The owners "Y" and "y" count as the same schema, so between b and C the name decides. The
    // owner of A is the last one, which separates the order by schema from the order by name.
    const TExplorerObject a(nullptr, ObjectKind::View, "A", "Z"), b(nullptr, ObjectKind::Table, "b", "Y"),
        c(nullptr, ObjectKind::Table, "C", "y");
    // The position in this list ranks the kinds: tables come before views in the modes that sort
    // by type.
    const QList<ObjectKind> kinds{ObjectKind::Table, ObjectKind::View};
    // Each call starts from a fresh list in the same order. Sorting one list again and again would
    // let an earlier mode decide the ties of a later one.
    const auto names = [&](ObjectSortMode mode) {
        QList<TExplorerObject> objects{a, b, c};
        SortObjects(objects, kinds, mode);
        QStringList result;
        for (const TExplorerObject& object : objects)
            result << object.Name;
        return result.join(u',');
    };
    EXPECT_EQ(names(ObjectSortMode::Name), "A,b,C");
    // The two tables come first, b before C, and then the view A, although A is first by name.
    EXPECT_EQ(names(ObjectSortMode::TypeName), "b,C,A");
    // The schema Y comes before Z, so b and C come before A. Within Y the names decide.
    EXPECT_EQ(names(ObjectSortMode::SchemaName), "b,C,A");

    // Every mode over names that repeat in other schemas and kinds: 1 and 4 are tables EMP of HR and of AAA, 2 the
    // table DEPT of SCOTT, 3 the view EMP of AAA.
    const QList<TExplorerObject> repeated{{nullptr, ObjectKind::Table, "EMP", "HR"},
                                          {nullptr, ObjectKind::Table, "DEPT", "SCOTT"},
                                          {nullptr, ObjectKind::View, "EMP", "AAA"},
                                          {nullptr, ObjectKind::Table, "EMP", "AAA"}};
    // Each digit is the place of an object in the list above, counted from 1. NameSchema gives
    // 2341: DEPT comes first, then the EMPs of AAA, then that of HR. Objects 3 and 4 agree in name
    // and schema, so they keep their order, 3 before 4. TypeNameSchema separates them, as it puts
    // the tables before the view.
    for (const auto& [mode, order] : {std::pair{ObjectSortMode::Name, "2134"},
                                      {ObjectSortMode::TypeName, "2143"},
                                      {ObjectSortMode::NameSchema, "2341"},
                                      {ObjectSortMode::TypeNameSchema, "2413"},
                                      {ObjectSortMode::TypeSchemaName, "4123"},
                                      {ObjectSortMode::SchemaName, "3412"}}) {
        QList<TExplorerObject> objects = repeated;
        SortObjects(objects, kinds, mode);
        // Each sorted object is looked up by name, owner and kind. No two rows of the list agree
        // in all three, so every object adds exactly one digit.
        QString result;
        for (const TExplorerObject& object : objects)
            for (int index = 0; index < repeated.size(); ++index)
                if (object.Name == repeated[index].Name && object.Owner == repeated[index].Owner
                    && object.Kind == repeated[index].Kind)
                    result += QString::number(index + 1);
        EXPECT_EQ(result, order) << int(mode);
    }

    // Names and schemas that differ only in case keep the order in which they came.
    QList<TExplorerObject> same{{nullptr, ObjectKind::Table, "aB", "s"},
                                {nullptr, ObjectKind::Table, "AB", "S"},
                                {nullptr, ObjectKind::Table, "Ab", "s"},
                                {nullptr, ObjectKind::Table, "a", "T"}};
    // The schemas "s" and "S" are one schema and the three spellings of AB one name, so these
    // three stay as they came. "a" would be first by name but belongs to the later schema T.
    SortObjects(same, kinds, ObjectSortMode::SchemaName);
    QStringList order;
    for (const TExplorerObject& object : same)
        order << object.Name + u'.' + object.Owner;
    EXPECT_EQ(order.join(u','), "aB.s,AB.S,Ab.s,a.T");
    // The caption follows the order of the list: a schema mode puts the owner in front, a name
    // mode puts it in parentheses behind.
    EXPECT_EQ(TopLevelCaption(a, ObjectSortMode::SchemaName), "Z.A");
    EXPECT_EQ(TopLevelCaption(a, ObjectSortMode::NameSchema), "A (Z)");
    // With a single kind, sorting by type has no effect, so two modes remain. The order by schema
    // is the first of them, and the list falls back to the first one when its mode is no longer
    // offered.
    EXPECT_EQ(AvailableSortModes(1), (QList{ObjectSortMode::SchemaName, ObjectSortMode::NameSchema}));
}

// The result of SortObjects must equal that of a stable sort by folded name, whatever order the
// input is in. The inputs include an empty list, a single name, ordered runs, falling names, and
// characters for which a shortcut made for ASCII letters could give a different order.
TEST(ObjectListOrder, ListsInRunsOfOrderedNamesComeOutAsFromAFullSort)
{
    // The names come as runs in order, as each kind's do from the dictionary, or scattered; some are equal in case.
    const QStringList inputs[] = {
        {},
        {"a"},
        {"a", "B", "c"},
        {"b", "d", "a", "C"},
        {"b", "d", "A", "c", "a", "e"},
        {"d", "c", "b", "a", "B", "e"},
        {"e", "d", "c", "b", "a", "A", "f", "b"},
        // Beside the letters of ASCII, and beyond ASCII, where folding may change the length.
        {"Z{", "Z[", "z@", "Y_", "y`", "A1", "a#", "Z"},
        {"STRASSE", "straße", "Ärger", "arg", "ÄRGER", "Zoo"},
    };
    const QList<ObjectKind> kinds{ObjectKind::Table, ObjectKind::View};
    for (const QStringList& names : inputs) {
        QList<TExplorerObject> objects;
        // Tables and views alternate by position, so that names equal in case can often be told
        // apart by kind as well. All owners are "S", which leaves the name to decide.
        for (const QString& name : names)
            objects.append({nullptr, objects.size() % 2 ? ObjectKind::View : ObjectKind::Table, name, "S"});
        QList<TExplorerObject> expected = objects;
        // The reference folds both names and compares them by locale. Being stable, it also fixes
        // the ties: from b, d, A, c, a, e it gives A, a, b, c, d, e, with A before a because it
        // came first.
        std::ranges::stable_sort(expected, [](const TExplorerObject& left, const TExplorerObject& right) {
            return left.Name.toCaseFolded().localeAwareCompare(right.Name.toCaseFolded()) < 0;
        });
        SortObjects(objects, kinds, ObjectSortMode::SchemaName);
        // Name and kind number together make up the outline, so two equal names that changed
        // places show up as a difference.
        const auto outline = [](const QList<TExplorerObject>& list) {
            QStringList result;
            for (const TExplorerObject& object : list)
                result << object.Name + QString::number(int(object.Kind));
            return result;
        };
        EXPECT_EQ(outline(objects), outline(expected)) << names.join(u',');
    }
}

// For each type the dialog chooses an editor, fills it from the value that comes in, and gives
// back what the editor holds. The table goes through both directions without a click, using the
// dialog object itself.
TEST(ProcParamDialog, EachTypeTakesItsEditorAndGivesBackItsValue)
{
    // Shown is the value handed to the dialog and Given the value read back from its editor. They
    // differ where the editor changes the form, as a date does when it comes back as ISO text.
    struct Case {
        TFieldType Type;
        ParamEditorKind Kind;
        QVariant Shown;
        QVariant Given;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the integer must not pass
    // through one. The decimal comes back as text to keep all its digits. Text that is no number
    // gives 0 in the integer editor, the boolean box is ticked by the number 1 but not by the
    // string "1", and blanks in a string survive.
    const Case cases[]{
        {TFieldType::ftLargeint, ParamEditorKind::Integer, "9007199254740993", qlonglong(9007199254740993)},
        {TFieldType::ftWord, ParamEditorKind::Integer, "x", qlonglong(0)},
        {TFieldType::ftBoolean, ParamEditorKind::Boolean, 1, true},
        {TFieldType::ftBoolean, ParamEditorKind::Boolean, "1", false},
        {TFieldType::ftFMTBcd, ParamEditorKind::Decimal, "12345678901234567890.125", "12345678901234567890.125"},
        {TFieldType::ftCurrency, ParamEditorKind::Currency, "2.5", "2.5"},
        {TFieldType::ftDate, ParamEditorKind::Date, QDateTime(QDate(2024, 2, 29), QTime(13, 5)), "2024-02-29"},
        {TFieldType::ftTimeStamp, ParamEditorKind::DateTime, QDateTime(QDate(2024, 2, 29), QTime(13, 5)),
         "2024-02-29 13:05:00"},
        {TFieldType::ftTime, ParamEditorKind::Time, QTime(7, 30, 15), "07:30:15"},
        {TFieldType::ftOraClob, ParamEditorKind::Text, "it's", "it's"},
        {TFieldType::ftString, ParamEditorKind::Text, "  two  blanks  ", "  two  blanks  "},
    };
    for (const auto& [type, kind, shown, given] : cases) {
        TQBListItem parameter{.Name = "P", .DataType = type, .Kind = 1};
        // The dialog gets a variable of its own in each round, so the table's entry stays as it
        // is.
        QVariant value = shown;
        const auto dialog = CreateForm<TfmSQLBuilderProcParam>(parameter, value);
        EXPECT_EQ(dialog->EditorKind(), kind) << int(type);
        EXPECT_EQ(dialog->EditorValue(), given) << int(type) << " " << dialog->EditorValue().toString().toStdString();
        // A valid value came in, so the parameter counts as defined. It is an invalid QVariant
        // that ticks this box.
        EXPECT_FALSE(dialog->cbUndefined->isChecked());
    }
}

// A parameter has three states, and the QVariant carries them: invalid means undefined, valid but
// null means NULL, anything else is a value. The test goes through the states by opening the
// dialog on the result of the one before. The two boxes exclude each other, and typing a value
// clears them both.
TEST(ProcParamDialog, NullAndUndefinedClearTheEditorAndAnEditClearsThem)
{
    TQBListItem parameter{.Name = "NOTE", .DataType = TFieldType::ftString, .Kind = 1};
    // A QVariant made without a value is invalid, so the dialog opens with Undefined ticked.
    QVariant value;
    TDialogScript dialogs;
    // The steps are registered first and run when the dialog appears. ShowProcParamDialog does not
    // return before the dialog has closed, so nothing could be clicked after the call.
    dialogs.Expect<TfmSQLBuilderProcParam>([](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmSQLBuilderProcParam&>(ui.Window());
        EXPECT_TRUE(dialog.cbUndefined->isChecked());
        EXPECT_EQ(dialog.laName->text(), "NOTE");
        ui.Type("edValue", "abc");
        EXPECT_FALSE(dialog.cbUndefined->isChecked());
        // Choosing NULL empties the editor of "abc". That change of the editor must not count as
        // typing, or it would clear NULL again at once.
        ui.Click("cbNull");
        EXPECT_EQ(ui.Text("edValue"), "");
        EXPECT_FALSE(dialog.cbUndefined->isChecked());
        ui.Click("buOK");
    });
    ASSERT_TRUE(ShowProcParamDialog(parameter, value));
    // Valid and null together stand for NULL. Testing isNull alone would not do, because an
    // invalid QVariant is null too.
    EXPECT_TRUE(value.isValid());
    EXPECT_TRUE(value.isNull());

    // A value typed over NULL clears it; NULL chosen again stands.
    dialogs.Expect<TfmSQLBuilderProcParam>([](TDriver& ui) {
        // The dialog opens on the value that the first round left, so NULL is ticked from the
        // start.
        auto& dialog = dynamic_cast<TfmSQLBuilderProcParam&>(ui.Window());
        ASSERT_TRUE(dialog.cbNull->isChecked());
        ui.Type("edValue", "abc");
        EXPECT_FALSE(dialog.cbNull->isChecked());
        EXPECT_FALSE(dialog.cbUndefined->isChecked());
        ui.Click("cbNull");
        ui.Click("buOK");
    });
    ASSERT_TRUE(ShowProcParamDialog(parameter, value));
    EXPECT_TRUE(value.isValid());
    EXPECT_TRUE(value.isNull());

    dialogs.Expect<TfmSQLBuilderProcParam>([](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmSQLBuilderProcParam&>(ui.Window());
        EXPECT_TRUE(dialog.cbNull->isChecked());
        ui.Click("cbUndefined");
        EXPECT_FALSE(dialog.cbNull->isChecked());
        ui.Click("buOK");
    });
    // OK with Undefined ticked makes the value invalid again, which takes the test back to the
    // state it began in.
    ASSERT_TRUE(ShowProcParamDialog(parameter, value));
    EXPECT_FALSE(value.isValid());

    // After Cancel the call returns false and the typed "x" does not reach the value.
    dialogs.Expect<TfmSQLBuilderProcParam>([](TDriver& ui) { ui.Type("edValue", "x").Click("buCancel"); });
    EXPECT_FALSE(ShowProcParamDialog(parameter, value));
    EXPECT_FALSE(value.isValid());

    // NULL clears the box of a boolean too.
    TQBListItem flag{.Name = "FLAG", .DataType = TFieldType::ftBoolean, .Kind = 1};
    QVariant on = true;
    const auto dialog = CreateForm<TfmSQLBuilderProcParam>(flag, on);
    ASSERT_EQ(dialog->EditorValue(), true);
    // The box is set on the form itself here, without a script, because this dialog was created
    // but not run.
    dialog->cbNull->setChecked(true);
    EXPECT_EQ(dialog->EditorValue(), false);
}

/// The query builder window on the sandbox.
class TBuilderWindowTest : public TShellTest {
protected:
    // Sets up what the tests rely on before a window exists. Open asks for the window by its id,
    // so the kinds are registered first.
    TBuilderWindowTest()
    {
        RegisterQueryBuilderWindows();
        // Without automatic commits a change stays in an open transaction after a run. The tests
        // of commit, rollback and closing need that transaction.
        Database.AutoCommit = false;
        // The questions before a commit or a rollback stay on. Tests that want none clear
        // TranConfirmations themselves.
        Settings.GetToolOptions().DisableTransactConfirm = false;
    }

    /// As "Show Query Builder" does, or with None as "New Query Builder".
    TfmOraSQLBuilder& Open(ToolWindowReuse reuse = ToolWindowReuse::SameDatabase)
    {
        // With SameDatabase an open window of this database is found again, and with None a second
        // one is made. Window then refers to the latest one opened, so a test with two windows
        // must keep its own reference to the first.
        Window = dynamic_cast<TfmOraSQLBuilder*>(OpenToolWindowOfKind(WindowId::QueryBuilder, &Database, reuse));
        Settle();
        return *Window;
    }
    // Needs an open window: it goes through the pointer without a check, so it must not be called
    // between a Close and the next Open.
    TOraQueryBuilderFrame& Frame() const { return Window->Frame(); }

    /// Opens the window and runs an UPDATE of department 10 on its edit page.
    void OpenAndUpdateTheFirstDepartment()
    {
        // Leaves behind an open transaction and a result frame, since automatic commits are off. A
        // test that ends the transaction has to script the question or turn it off first.
        Open();
        Frame().SetActivePageKind(QueryPageKind::Edit);
        Frame().frmEdit->SetEditorText("UPDATE DEPT SET LOC = 'X' WHERE DEPTNO = 10");
        Run();
    }

    /// Opens the window and starts an UPDATE of department 10's salaries, which the server holds.
    void OpenAndStartAHeldUpdate()
    {
        Open();
        Frame().SetActivePageKind(QueryPageKind::Edit);
        Frame().frmEdit->SetEditorText("UPDATE EMP SET SAL = 0 WHERE DEPTNO = 10");
        // The hold must be in place before the click, or the update could be through before anyone
        // waits for it.
        Sandbox.Hold("UPDATE EMP");
        // The command is clicked directly, because Run waits for the execution to end and the held
        // one does not end by itself.
        Ui().Click("aExecuteQuery");
        // A failed ASSERT leaves just this helper, not the test. The callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop as well.
        ASSERT_TRUE(Sandbox.WaitUntilHeld());
    }

    /// Turning to the builder with a text that it cannot read says so and stays on the edit page.
    void ExpectTheBuilderRefusesTheText() const
    {
        {
            // The script covers the page change alone, and its block ends before the page is
            // checked.
            TDialogScript dialogs;
            dialogs.ExpectMessage("Query Builder can't visualize the query.");
            Frame().SetActivePageKind(QueryPageKind::Builder);
        }
        EXPECT_EQ(Frame().GetActivePageKind(), QueryPageKind::Edit);
    }
    TDriver Ui() const { return TDriver(*Window); }
    void Run(const QString& command = "aExecuteQuery")
    {
        // The click starts the execution, which can go on after the click returns, so the wait for
        // IsExecuting comes before any look at the result. Where the user declines the run,
        // nothing executes and the wait ends at once. Any question the run asks must be scripted
        // before this call.
        Ui().Click(command);
        ASSERT_TRUE(WaitFor([this] { return !Frame().IsExecuting(); }));
        Settle();
    }
    TTreeNode* ListNode(const QString& caption) const
    {
        // The whole caption must match, and captions change with the list: "SCOTT.EMP" in the
        // orders that begin with the schema, "EMP (SCOTT)" in the orders by name, and in a tree
        // the name of the schema. The result is null when nothing matches, which tests use to show
        // that an object is not listed.
        return Window->tlObjects->FindNode([&](const TTreeNode& node) { return node.Text() == caption; });
    }
    QString Message() const { return Window->mmMessage->toPlainText(); }

    // A QPointer turns null when the window is destroyed, so it does not dangle after a Close.
    // Open sets it anew.
    QPointer<TfmOraSQLBuilder> Window;
};

using BuilderWindow = TBuilderWindowTest;
using GalleryBuilderWindow = TBuilderWindowTest;

// Takes a query along the whole way: two tables from the list, a link, two checked columns, a run,
// and a close and reopen that must bring back the same statement and diagram.
TEST_F(BuilderWindow, BuildsRunsAndComesBackAfterReopening)
{
    Open();
    ASSERT_NE(ListNode("SCOTT.EMP"), nullptr);
    for (const QString name : {"SCOTT.EMP", "SCOTT.DEPT"}) {
        Window->tlObjects->SetSelectedNodes({ListNode(name)});
        Window->tlObjects->SetFocusedNode(ListNode(name));
        // Emitting the signal stands for a double click or Enter on the node. The selection and
        // the focus are set first, as they would be after a real click.
        emit Window->tlObjects->NodeActivated(ListNode(name));
    }
    TFullQueryBuilder& builder = Frame().Builder();
    TCustomQueryBuilder& page = *builder.CurrentPage();
    ASSERT_EQ(page.Parser().Tables->Count(), 2);
    TQBDiagram& diagram = page.Diagram();
    TQBTable* emp = diagram.FindTable("SCOTT.EMP");
    TQBTable* dept = diagram.FindTable("SCOTT.DEPT");
    ASSERT_TRUE(emp && dept);
    ASSERT_NE(diagram.AddLink(*emp->FindItem("DEPTNO"), *dept->FindItem("DEPTNO")), nullptr);
    diagram.SetChecked(*emp->FindItem("ENAME"), true);
    diagram.SetChecked(*emp->FindItem("SAL"), true);
    // Kept for the comparison after the reopening. The references to the builder, the page and the
    // diagram belong to the window and must not be used after it has closed.
    const QString sql = builder.GetSQL();
    EXPECT_TRUE(sql.contains("ENAME")) << sql.toStdString();

    Run();
    EXPECT_TRUE(Frame().tsResult->TabVisible());
    EXPECT_EQ(Frame().Pages->ActivePage(), Frame().tsResult);
    // The table EMP has 14 rows. The part in parentheses varies from run to run, so a pattern
    // matches it.
    EXPECT_TRUE(QRegularExpression(R"(^14 rows returned \(.+\)$)").match(Message()).hasMatch())
        << Message().toStdString();

    // The run has turned to the result page. Going back makes the builder the page on which the
    // window closes.
    Frame().SetActivePageKind(QueryPageKind::Builder);
    ASSERT_TRUE(Window->Close());
    Settle();
    Open();
    EXPECT_EQ(Frame().Builder().GetSQL(), sql);
    EXPECT_EQ(Frame().Builder().CurrentPage()->Parser().Tables->Count(), 2);
    // The link is counted as well as the tables, since a statement could come back with its tables
    // but without the join.
    EXPECT_EQ(Frame().Builder().CurrentPage()->Diagram().LinkCount(), 1);
}

// Covers a semicolon, a slash on its own line, and a semicolon with a line break after it. Each of
// them is accepted in the editor but must not go to the server with a query.
TEST_F(BuilderWindow, AQueryTypedWithItsTerminatorRunsWithoutIt)
{
    Open();
    for (const QString text : {"SELECT ENAME FROM EMP;", "SELECT ENAME FROM EMP\r\n/", "SELECT ENAME FROM EMP;\r\n"}) {
        // Each run ends on the result page, so the edit page has to be chosen again before the
        // next text goes in.
        Frame().SetActivePageKind(QueryPageKind::Edit);
        Frame().frmEdit->SetEditorText(text);
        Run();
        EXPECT_TRUE(QRegularExpression(R"(^14 rows returned \(.+\)$)").match(Message()).hasMatch())
            << text.toStdString() << ": " << Message().toStdString();
    }
}

// When the text cannot be read, the caret goes to the place of the error. Lines and columns count
// from 0.
TEST_F(BuilderWindow, TextTheBuilderCannotReadStaysOnTheEditPage)
{
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("SELECT FROM EMP");
    ExpectTheBuilderRefusesTheText();
    EXPECT_EQ(Frame().frmEdit->smmEdit->CaretY(), 0);
    // "SELECT " takes up the columns 0 to 6, so column 7 is the F of FROM, where a column list was
    // expected.
    EXPECT_EQ(Frame().frmEdit->smmEdit->CaretX(), 7);
    // An error further down puts the caret on its own line.
    Frame().frmEdit->SetEditorText("SELECT *\r\nFROM EMP E WHERE E.SAL > > 1\r\nORDER BY 1");
    ExpectTheBuilderRefusesTheText();
    EXPECT_EQ(Frame().frmEdit->smmEdit->CaretY(), 1);
}

// The editor's modified flag marks typing that the builder has not taken yet. Text written by the
// builder leaves it off, typing sets it, and a successful turn to the builder clears it again.
TEST_F(BuilderWindow, TheTextTakenFromTheDiagramIsNoUnsavedEdit)
{
    Open();
    Frame().LoadQueryText("SELECT E.ENAME FROM SCOTT.EMP E");
    TQBDiagram& diagram = Frame().Builder().CurrentPage()->Diagram();
    // The table is found by its alias E, and ticking SAL changes the diagram without touching the
    // editor. Turning to the edit page is what brings the new statement there.
    diagram.SetChecked(*diagram.FindTable("E")->FindItem("SAL"), true);
    Frame().SetActivePageKind(QueryPageKind::Edit);
    EXPECT_TRUE(Frame().frmEdit->GetEditorText().contains("E.SAL"));
    EXPECT_FALSE(Frame().frmEdit->smmEdit->Modified());
    Frame().frmEdit->smmEdit->InsertText(" ");
    EXPECT_TRUE(Frame().frmEdit->smmEdit->Modified());
    Frame().SetActivePageKind(QueryPageKind::Builder);
    EXPECT_FALSE(Frame().frmEdit->smmEdit->Modified()) << "the builder has taken the text";
}

// A text of blanks, tabs and line breaks counts as empty, for running as well as for explaining.
// Leading blank lines before a statement do no harm.
TEST_F(BuilderWindow, ABlankQueryCannotBeRunOrExplained)
{
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    for (const auto& [text, runs] : std::vector<std::pair<QString, bool>>{
             {"", false}, {"  \r\n\t\r\n ", false}, {"SELECT * FROM DEPT", true}, {"\r\n  SELECT 1 FROM DUAL", true}}) {
        Frame().frmEdit->SetEditorText(text);
        Settle();
        EXPECT_EQ(Ui().IsEnabled("aExecuteQuery"), runs) << text.toStdString();
        EXPECT_EQ(Ui().IsEnabled("aExplainQuery"), runs) << text.toStdString();
    }
}

// The two panes get different sizes, so that one stored in place of the other would show.
TEST_F(BuilderWindow, ThePanesOfThePlanComeBackWithTheirOwnSizes)
{
    Open();
    Frame().spPlanHor->SetControlSize(420);
    Frame().spPlanVert->SetControlSize(260);
    ASSERT_TRUE(Window->Close());
    Settle();
    Open();
    EXPECT_EQ(Frame().spPlanHor->ControlSize(), 420);
    EXPECT_EQ(Frame().spPlanVert->ControlSize(), 260);
    // A pane closed by the user comes back closed, and opened again, open.
    for (const bool open : {false, true}) {
        // The panes take opposite states in each round, and the rounds swap them. Each pane is
        // thus reopened both open and closed, and never in the same state as the other.
        Frame().spPlanHor->SetOpen(open);
        Frame().spPlanVert->SetOpen(!open);
        ASSERT_TRUE(Window->Close());
        Settle();
        Open();
        EXPECT_EQ(Frame().spPlanHor->IsOpen(), open);
        EXPECT_EQ(Frame().spPlanVert->IsOpen(), !open);
        // Closing a pane must not lose its width: in the round where it is closed it still reports
        // 420.
        EXPECT_EQ(Frame().spPlanHor->ControlSize(), 420);
    }
}

// The builder has no diagram for this text, so the text itself has to be stored, comment included,
// together with the page it was on.
TEST_F(BuilderWindow, ATextTheBuilderCannotReadComesBackAsTyped)
{
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("SELECT FROM EMP -- to be finished");
    ASSERT_TRUE(Window->Close());
    Settle();
    Open();
    EXPECT_EQ(Frame().GetActivePageKind(), QueryPageKind::Edit);
    EXPECT_EQ(Frame().frmEdit->GetEditorText(), "SELECT FROM EMP -- to be finished");
}

// Goes through No, Yes and then Rollback with the same statement, and checks the rows in the
// database after each refusal or undoing.
TEST_F(BuilderWindow, DeleteWithoutWhereAsksAndRollbackBringsTheRowsBack)
{
    const QTemporaryDir folder;
    Database.SQLLog = true;
    Database.SQLLogFile = folder.filePath("sql.log");
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("DELETE FROM EMP");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("ALL rows will be DELETED!", ModalResult::No);
        Run();
    }
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM EMP"), "14");
    // No result frame means that the statement was not started at all. The count of 14 alone would
    // also fit a delete that was rolled back.
    EXPECT_EQ(Frame().ResultFrame(), nullptr);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("ALL rows will be DELETED!", ModalResult::Yes);
        Run();
    }
    EXPECT_TRUE(QRegularExpression(R"(^Query OK, 14 rows affected \(.+\)$)").match(Message()).hasMatch())
        << Message().toStdString();
    // The deleted rows are not committed yet, which is what makes the rollback below possible.
    EXPECT_TRUE(Frame().InTransaction());
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Rollback transaction?", ModalResult::Ok);
        Ui().Click("aRollbackTransaction");
    }
    EXPECT_EQ(Frame().ResultFrame(), nullptr);
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM EMP"), "14");
    const QString log = ReadTextFile(Database.SQLLogFile);
    EXPECT_TRUE(log.endsWith("ROLLBACK;\r\n")) << log.toStdString();
}

// Close asks about an open transaction. One button keeps the window, the other commits and lets it
// close. The log then has to show the statement and the COMMIT after it.
TEST_F(BuilderWindow, ClosingAsksAboutTheOpenTransaction)
{
    const QTemporaryDir folder;
    Database.SQLLog = true;
    Database.SQLLogFile = folder.filePath("sql.log");
    OpenAndUpdateTheFirstDepartment();
    TDialogScript dialogs;
    // The two questions are answered in the order in which they are scripted. The first Close gets
    // buCustom2 and fails with the transaction intact, the second gets buCustom0, which commits.
    dialogs.ExpectMessage("Commit transaction?", [](TDriver& ui) { ui.Click("buCustom2"); })
        .ExpectMessage("Commit transaction?", [](TDriver& ui) { ui.Click("buCustom0"); });
    EXPECT_FALSE(Window->Close());
    EXPECT_TRUE(Window->Close());
    Settle();
    EXPECT_EQ(Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10"), "X");
    QString log = ReadTextFile(Database.SQLLogFile);
    EXPECT_TRUE(log.contains("UPDATE DEPT SET LOC = 'X' WHERE DEPTNO = 10;\r\n")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("COMMIT;\r\n")) << log.toStdString();

    // A password does not reach the log.
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("CREATE USER U IDENTIFIED BY secret");
    Run();
    log = ReadTextFile(Database.SQLLogFile);
    EXPECT_TRUE(log.contains("CREATE USER U IDENTIFIED BY")) << log.toStdString();
    // The statement is logged up to IDENTIFIED BY, as the check before this one shows, so the
    // entry is present and just the password is missing from it.
    EXPECT_FALSE(log.contains("secret"));
}

// Saves and loads in both forms: a .vqb file holds the diagram and a .sql file the statement. The
// steps build on each other, since files written early are loaded later and the statement kept in
// sql is compared several times.
TEST_F(BuilderWindow, SavesTheQueryAsSQLAndAsADiagram)
{
    const QTemporaryDir folder;
    Open();
    Frame().LoadQueryText("SELECT E.ENAME FROM SCOTT.EMP E");
    ASSERT_EQ(Frame().GetActivePageKind(), QueryPageKind::Builder);
    TPickerScript picker;
    // The picker needs its answer before the click, and each answer serves one click.
    picker.AnswerFile(folder.filePath("q.vqb"));
    Ui().Click("aSaveDiagram");
    EXPECT_TRUE(QFile::exists(folder.filePath("q.vqb")));
    EXPECT_TRUE(Window->windowTitle().contains("q.vqb")) << Window->windowTitle().toStdString();
    picker.AnswerFile(folder.filePath("q.sql"));
    Ui().Click("aSaveSQL");
    EXPECT_EQ(ReadTextFile(folder.filePath("q.sql")).trimmed(), Frame().Builder().GetSQL().trimmed());

    // The builder is emptied first, so that a table found afterwards can only have come from the
    // file.
    Frame().ResetQuery(true);
    picker.AnswerFile(folder.filePath("q.vqb"));
    Ui().Click("aLoadDiagram");
    EXPECT_EQ(Frame().Builder().CurrentPage()->Parser().Tables->Count(), 1);

    // A diagram loaded while the text is shown shows its statement there.
    const QString sql = Frame().Builder().GetSQL();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("SELECT 1 FROM DUAL");
    picker.AnswerFile(folder.filePath("q.vqb"));
    Ui().Click("aLoadDiagram");
    EXPECT_EQ(Frame().GetActivePageKind(), QueryPageKind::Edit);
    EXPECT_EQ(Frame().frmEdit->GetEditorText(), sql);

    // A diagram that cannot be written or read says so and leaves the query as it was.
    Frame().SetActivePageKind(QueryPageKind::Builder);
    // Kept to show that neither the failed save nor the failed load touches the query.
    const QString before = Frame().Builder().GetSQL();
    {
        TDialogScript dialogs;
        // The folder "none" does not exist, so the file cannot be created there.
        dialogs.ExpectMessage("Cannot save the diagram to '" + folder.filePath("none/q.vqb") + "'.");
        picker.AnswerFile(folder.filePath("none/q.vqb"));
        Ui().Click("aSaveDiagram");
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("none/q.vqb")));
    {
        // The block ends the life of the file object, which closes the file and writes it out. The
        // load below would otherwise find it incomplete.
        QFile broken(folder.filePath("broken.vqb"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The file has the right section but a statement that the builder cannot read, so the load
        // gets past the file and fails at the query.
        broken.write("[Diagram properties]\r\nSQL=\"SELECT FROM\"\r\n");
    }
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Cannot load the diagram from '" + folder.filePath("broken.vqb") + "'.");
        picker.AnswerFile(folder.filePath("broken.vqb"));
        Ui().Click("aLoadDiagram");
    }
    // The caption follows successful loads and saves, so a failed one must not put its name there.
    EXPECT_FALSE(Window->windowTitle().contains("broken.vqb"));
    EXPECT_EQ(Frame().Builder().GetSQL(), before) << "the query stays";
    Frame().SetActivePageKind(QueryPageKind::Edit);

    // "Save Query" and "Load Query" take what the page shows: the text on the Edit page, the diagram on the Builder
    // page.
    picker.AnswerFile(folder.filePath("edit.sql"));
    Ui().Click("aSaveQuery");
    EXPECT_EQ(ReadTextFile(folder.filePath("edit.sql")).trimmed(), sql.trimmed());
    Frame().SetActivePageKind(QueryPageKind::Builder);
    picker.AnswerFile(folder.filePath("builder.vqb"));
    Ui().Click("aSaveQuery");
    EXPECT_TRUE(ReadTextFile(folder.filePath("builder.vqb")).startsWith("[Diagram properties]"));
    Frame().ResetQuery(true);
    Frame().SetActivePageKind(QueryPageKind::Builder);
    picker.AnswerFile(folder.filePath("builder.vqb"));
    Ui().Click("aLoadQuery");
    EXPECT_EQ(Frame().Builder().CurrentPage()->Parser().Tables->Count(), 1);
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("SELECT 1 FROM DUAL");
    // The edit page is shown and holds a text of its own, so the load that follows has to replace
    // it.
    Settle();
    picker.AnswerFile(folder.filePath("edit.sql"));
    Ui().Click("aLoadQuery");
    // A .sql file can still be loading when the click returns. The text is complete once IsLoading
    // turns false.
    EXPECT_TRUE(WaitFor([&] { return !Frame().frmEdit->IsLoading(); }));
    EXPECT_EQ(Frame().frmEdit->GetEditorText().trimmed(), sql.trimmed());
}

// The command is enabled by the contents of the current diagram page. One small table fits on one
// printed page, and pages count from 1.
TEST_F(BuilderWindow, PrintPreviewShowsTheDiagramOfTheCurrentPage)
{
    Open();
    EXPECT_FALSE(Window->aPrintPreview->isEnabled()) << "an empty page has nothing to print";
    Frame().LoadQueryText("SELECT E.ENAME FROM SCOTT.EMP E");
    ASSERT_EQ(Frame().GetActivePageKind(), QueryPageKind::Builder);
    Settle();
    EXPECT_TRUE(Window->aPrintPreview->isEnabled());
    TDialogScript dialogs;
    dialogs.Expect<TfmDiagramPrintPreview>([](TDriver& ui) {
        auto& preview = dynamic_cast<TfmDiagramPrintPreview&>(ui.Window());
        EXPECT_EQ(preview.GetPageCount(), 1);
        EXPECT_EQ(preview.CurrentPage(), 1);
        // The preview is closed from inside its steps, because the click that opened it does not
        // return before that.
        preview.close();
    });
    Ui().Click("aPrintPreview");
    EXPECT_TRUE(dialogs.IsDone());
}

// An explanation fills the plan page, goes to the log and leaves the query itself unexecuted. The
// plan table has to exist before the click.
TEST_F(BuilderWindow, ExplainsTheQuery)
{
    const QTemporaryDir folder;
    Database.SQLLog = true;
    Database.SQLLogFile = folder.filePath("sql.log");
    Database.CreatePlanTable(false);
    Open();
    Window->resize(1100, 700);
    SavePicture(*Window, "querybuilder-window-empty");
    Frame().LoadQueryText("SELECT * FROM SCOTT.EMP");
    // The page of the plan is hidden as long as there is none, so a visible tab means that a plan
    // was made.
    EXPECT_FALSE(Frame().tsPlan->TabVisible()) << "no plan before the first";
    Ui().Click("aExplainQuery");
    EXPECT_TRUE(Frame().tsPlan->TabVisible());
    EXPECT_GT(Frame().tlPlan->Count(), 0);
    // The plan is shown twice, as a grid and as a diagram, and both must have been filled.
    EXPECT_GT(Frame().ptPlan->Count(), 0);
    // The statement explained goes to the log as one that ran.
    EXPECT_TRUE(ReadTextFile(Database.SQLLogFile).contains("SCOTT.EMP;\r\n"))
        << ReadTextFile(Database.SQLLogFile).toStdString();
    // The pages of a statement read anew take the help topics of their clause tabs.
    const TCustomQueryBuilder& page = *Frame().Builder().CurrentPage();
    // Help contexts are given to the pages of a query. Reading a statement makes its pages anew,
    // so the contexts have to be set again each time.
    EXPECT_EQ(HelpContextOf(page.WherePanel()), 6240);
    EXPECT_EQ(HelpContextOf(page.OrderPanel()), 6270);
    EXPECT_EQ(HelpContextOf(Frame().tsPlan), 6295);
    // The plan's menu offers its bands and columns by name as it opens.
    emit Window->pmPlan->aboutToShow();
    // Collects the captions of the items in a submenu, in their order.
    const auto offered = [](QWidget* menu) {
        QStringList items;
        for (const TBarLink& link : LinksOf(menu).All())
            items << link.Item->text();
        return items;
    };
    EXPECT_FALSE(offered(Window->bsiVisiblePlanBands).isEmpty());
    EXPECT_TRUE(offered(Window->bsiVisiblePlanColumns).contains("Cost"))
        << offered(Window->bsiVisiblePlanColumns).join(u'|').toStdString();
}

// ProcedureText joins the two helpers tested earlier: it finds a free name for the user and puts
// the present query into the stub. PROCEDURE1 exists, so the stub is named PROCEDURE2.
TEST_F(BuilderWindow, CreatesAProcedureStubOfTheNextFreeName)
{
    Sandbox.Execute("CREATE PROCEDURE PROCEDURE1 AS BEGIN NULL; END;");
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.EMP");
    EXPECT_TRUE(Window->ProcedureText().startsWith("PROCEDURE SCOTT.PROCEDURE2 ("))
        << Window->ProcedureText().toStdString();
    // On the edit page the stub holds the statement as typed there.
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("SELECT ENAME FROM SCOTT.EMP WHERE SAL > 1000");
    EXPECT_TRUE(Window->ProcedureText().contains("SELECT ENAME FROM SCOTT.EMP WHERE SAL > 1000"))
        << Window->ProcedureText().toStdString();
}

// Closing the dialog after a change asks whether to save, and the three answers have three
// results: Cancel keeps it open, No closes it and leaves the query, Yes closes it and takes the
// query over.
TEST_F(BuilderWindow, ModalBuilderAsksBeforeItDropsChanges)
{
    struct Case {
        ModalResult Answer;
        bool Accepted;
    };
    for (const auto& [answer, accepted] : {Case{ModalResult::No, false}, Case{ModalResult::Yes, true}}) {
        // The string is both input and output of the dialog, so each round starts from the
        // original statement.
        QString sql = "SELECT * FROM EMP";
        TDialogScript dialogs;
        dialogs.Expect<TfmOraModalSQLBuilder>([answer](TDriver& ui) {
            auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(ui.Window());
            // Adding a table is the change that makes the dialog ask when it is closed.
            dialog.Frame().AddTables({TExplorerObject(dialog.Frame().Database(), ObjectKind::Table, "DEPT", "SCOTT")});
            // The question comes up while the dialog's own steps are running, so it needs a second
            // script inside them.
            TDialogScript questions;
            questions.ExpectMessage("Save changes?", ModalResult::Cancel);
            EXPECT_FALSE(dialog.Close());
            questions.ExpectMessage("Save changes?", answer);
            EXPECT_TRUE(dialog.Close());
        });
        // The call returns true for Yes alone, and the statement holds DEPT in just that case.
        EXPECT_EQ(ExecuteModalSQLBuilder(Database, sql), accepted);
        EXPECT_EQ(sql.contains("DEPT"), accepted) << sql.toStdString();
    }
}

// OK already says that the query is wanted, so it asks nothing. No question is scripted here.
TEST_F(BuilderWindow, ModalBuilderTakesTheQueryOnOkWithoutAsking)
{
    QString sql = "SELECT * FROM EMP";
    TDialogScript dialogs;
    dialogs.Expect<TfmOraModalSQLBuilder>([](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(ui.Window());
        dialog.Frame().AddTables({TExplorerObject(dialog.Frame().Database(), ObjectKind::Table, "DEPT", "SCOTT")});
        ui.Click("buOK");
    });
    EXPECT_TRUE(ExecuteModalSQLBuilder(Database, sql));
    EXPECT_TRUE(sql.contains("DEPT")) << sql.toStdString();
}

// The dialog has its own buttons for saving, clearing and loading, and they work on the same frame
// as the window's commands. The test follows one query through them and then adds a second table
// from the list.
TEST_F(BuilderWindow, ModalBuildersButtonsSaveClearAndLoadTheQueryText)
{
    const QTemporaryDir folder;
    QString sql = "SELECT * FROM DEPT";
    TDialogScript dialogs;
    dialogs.Expect<TfmOraModalSQLBuilder>([&](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(ui.Window());
        TQueryBuilderFrame& frame = dialog.Frame();
        Settle();
        // Taken before the clearing, as the reference for the saved file and for the text that is
        // loaded back.
        const QString query = frame.GetQueryText();
        ASSERT_TRUE(query.contains("DEPT")) << query.toStdString();
        TPickerScript picker;
        picker.AnswerFile(folder.filePath("modal.sql"));
        ui.Click("bSaveQuery");
        EXPECT_EQ(ReadTextFile(folder.filePath("modal.sql")).trimmed(), query.trimmed());
        Settle();
        ui.Click("bClearQuery");
        EXPECT_EQ(frame.GetQueryText().trimmed(), "");
        EXPECT_EQ(frame.Builder().CurrentPage()->Parser().Tables->Count(), 0);
        Settle();
        picker.AnswerFile(folder.filePath("modal.sql"));
        ui.Click("bLoadQuery");
        // Loading a text file turns to the edit page, whichever page was shown before.
        EXPECT_EQ(frame.GetActivePageKind(), QueryPageKind::Edit);
        EXPECT_TRUE(WaitFor([&] { return !frame.frmEdit->IsLoading(); }));
        EXPECT_EQ(frame.frmEdit->GetEditorText().trimmed(), query.trimmed());
        // An object activated in the list beside the diagram is added to it.
        frame.SetActivePageKind(QueryPageKind::Builder);
        // The caption depends on the sort order in which the list opened, so both forms are
        // accepted.
        TTreeNode* emp = dialog.tlObjects->FindNode(
            [](const TTreeNode& node) { return node.Text() == "SCOTT.EMP" || node.Text() == "EMP (SCOTT)"; });
        ASSERT_NE(emp, nullptr);
        dialog.tlObjects->SetFocusedNode(emp);
        emit dialog.tlObjects->NodeActivated(emp);
        // DEPT comes from the loaded text, which the builder read on the turn to its page, and EMP
        // from the list. That makes two.
        EXPECT_EQ(frame.Builder().CurrentPage()->Diagram().TableCount(), 2) << frame.GetQueryText().toStdString();
        ui.Click("buOK");
    });
    EXPECT_TRUE(ExecuteModalSQLBuilder(Database, sql));
    EXPECT_TRUE(sql.contains("DEPT")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("SCOTT.EMP")) << sql.toStdString();
}

// The grid does not know the builder. It calls the function in routes::BuildLevelQuery, which has
// to be set before it can be used.
TEST_F(BuilderWindow, TheGridsLevelDialogBuildsItsQueryInTheModalBuilder)
{
    ASSERT_TRUE(routes::BuildLevelQuery);
    for (const bool accepted : {false, true}) {
        QString sql = "SELECT * FROM EMP";
        TDialogScript dialogs;
        dialogs.Expect<TfmOraModalSQLBuilder>([accepted](TDriver& ui) {
            auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(ui.Window());
            dialog.Frame().SetActivePageKind(QueryPageKind::Edit);
            dialog.Frame().frmEdit->SetEditorText("SELECT * FROM DEPT");
            TDialogScript questions;
            // Cancel after a change of the text asks about saving, and No throws the change away.
            // OK does not ask, so a question is scripted for one of the two rounds only.
            if (!accepted)
                questions.ExpectMessage("Save changes?", ModalResult::No);
            ui.Click(accepted ? "buOK" : "buCancel");
        });
        EXPECT_EQ(routes::BuildLevelQuery(Database, sql), accepted);
        // After Cancel the caller's statement must be untouched, not merely equal in meaning.
        EXPECT_EQ(sql, accepted ? "SELECT * FROM DEPT" : "SELECT * FROM EMP");
    }
}

// Esc closes a dialog as a rule, but while the completion list is open the key belongs to the
// list. It must close that and stop there.
TEST_F(BuilderWindow, EscapeInTheModalBuildersEditorClosesOnlyTheCompletionList)
{
    QString sql = "SELECT * FROM EMP";
    TDialogScript dialogs;
    dialogs.Expect<TfmOraModalSQLBuilder>([](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(ui.Window());
        dialog.Frame().SetActivePageKind(QueryPageKind::Edit);
        Settle();
        TEditFrame& edit = *dialog.Frame().frmEdit;
        TSQLUniMemo& memo = *edit.smmEdit;
        // The completion works on the editor that has the focus, so the focus is set before the
        // keys are sent.
        memo.setFocus();
        memo.SetText("SELECT * FROM EMP WHERE ");
        memo.SetCaretPos(memo.EndPos());
        PressKeys(memo, "Ctrl+Space");
        // The list is filled some time after the key, so the test waits for entries. Sending Esc
        // too early would reach a dialog without a list.
        ASSERT_TRUE(WaitFor([&] { return !edit.Insight().ListedTexts().isEmpty(); }));
        // The key goes to whichever widget holds the focus now, as a real key press would, be it
        // the list or the editor.
        PressKeys(*QApplication::focusWidget(), "Esc");
        Settle();
        EXPECT_TRUE(edit.Insight().ListedTexts().isEmpty());
        ASSERT_TRUE(ui.IsOpen()) << "the dialog stays";
        // Closing the list must not insert an entry into the text.
        EXPECT_EQ(memo.Text(), "SELECT * FROM EMP WHERE ");
        memo.SetText("SELECT * FROM DEPT");
        ui.Click("buOK");
    });
    EXPECT_TRUE(ExecuteModalSQLBuilder(Database, sql));
    EXPECT_EQ(sql, "SELECT * FROM DEPT");
}

// Opens the dialog three times and compares its place with the first. A shift by the height of the
// window frame, for instance, would show in the second round and grow in the third.
TEST_F(BuilderWindow, ModalBuilderComesBackWhereItWas)
{
    QRect first;
    for (int use = 0; use < 3; ++use) {
        QString sql;
        TDialogScript dialogs;
        dialogs.Expect<TfmOraModalSQLBuilder>([&](TDriver& ui) {
            QWidget& dialog = ui.Window();
            // The geometry is reliable only when the window is on the screen, so the test waits
            // until it is exposed.
            ASSERT_TRUE(WaitFor([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); }));
            Settle();
            if (use == 0)
                first = dialog.geometry();
            EXPECT_EQ(dialog.geometry(), first) << use;
            // The frame counts here as well as the contents, so that the title bar stays within
            // reach.
            EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
            ui.Click("buCancel");
        });
        ExecuteModalSQLBuilder(Database, sql);
    }
}

// A procedure with a result can stand in a query like a table, and its input parameters are shown
// in the same box as its columns. Their values are asked in the parameter dialog and written in
// parentheses after the name.
TEST_F(BuilderWindow, AProcedureParameterIsAskedInTheDialogAndWrittenInItsPlace)
{
    Open();
    TFullQueryBuilder& builder = Frame().Builder();
    // Supplies the fields in place of the database. Returning false leaves other tables to the
    // usual lookup. Fields marked ptInput are parameters, while TOTAL, without the mark, is an
    // ordinary column.
    builder.SetOnGetTableFields([](const QString& table, std::vector<TQBFieldInfo>& fields) {
        if (!table.endsWith("HEADCOUNT"))
            return false;
        fields = {{"TOTAL", TFieldType::ftInteger},
                  {"DEPT", TFieldType::ftInteger, TParamType::ptInput},
                  {"NOTE", TFieldType::ftString, TParamType::ptInput}};
        return true;
    });
    TCustomQueryBuilder& page = *builder.CurrentPage();
    TQBTable* box = page.Diagram().AddTable("SCOTT.HEADCOUNT");
    ASSERT_NE(box, nullptr);
    Settle();
    // With the procedure's parameters still to be entered, the query is not offered as the source
    // of a view.
    EXPECT_FALSE(Ui().IsEnabled("aCreateView"));
    TDialogScript dialogs;
    dialogs.Expect<TfmSQLBuilderProcParam>([](TDriver& ui) { ui.Type("edValue", "20").Click("buOK"); });
    ASSERT_TRUE(page.WorkArea()->EnterParameter(*box->FindItem("DEPT")));
    dialogs.Expect<TfmSQLBuilderProcParam>([](TDriver& ui) { ui.Click("cbNull").Click("buOK"); });
    ASSERT_TRUE(page.WorkArea()->EnterParameter(*box->FindItem("NOTE")));
    const QString sql = builder.GetSQL();
    // The values stand in the order of the parameters, 20 for DEPT and NULL for NOTE. The pattern
    // allows for any spacing that the formatting puts in.
    EXPECT_TRUE(sql.contains(QRegularExpression(R"(HEADCOUNT\s*\(\s*20\s*,\s*NULL\s*\))"))) << sql.toStdString();
}

// The option decides whether a link is written as a JOIN or as a condition in WHERE. Changing it
// must rewrite the statement of a diagram that is already open.
TEST_F(BuilderWindow, AChangedAnsiJoinOptionReachesTheOpenBuilder)
{
    // This refers to the settings themselves, not to a copy, so a change through it is what the
    // next ApplyOptions reads.
    TOraQueryBuilderOptions& options = Settings.GetQueryBuilderOptions();
    options.AnsiJoin = false;
    Open();
    Frame().AddTables({TExplorerObject(&Database, ObjectKind::Table, "EMP", "SCOTT"),
                       TExplorerObject(&Database, ObjectKind::Table, "DEPT", "SCOTT")});
    TQBDiagram& diagram = Frame().Builder().CurrentPage()->Diagram();
    ASSERT_NE(diagram.AddLink(*diagram.FindTable("SCOTT.EMP")->FindItem("DEPTNO"),
                              *diagram.FindTable("SCOTT.DEPT")->FindItem("DEPTNO")),
              nullptr);
    // The tables without aliases are named by their names in the condition.
    EXPECT_EQ(NormalizeText(Frame().Builder().GetSQL()),
              "SELECT * FROM SCOTT.EMP, SCOTT.DEPT WHERE SCOTT.EMP.DEPTNO = SCOTT.DEPT.DEPTNO");

    options.AnsiJoin = true;
    // The window does not watch the settings. A change reaches the open builder through this call.
    Window->ApplyOptions();
    EXPECT_TRUE(Frame().Builder().GetSQL().contains("JOIN")) << Frame().Builder().GetSQL().toStdString();
    // A statement read afterwards keeps the option too.
    Frame().SetActivePageKind(QueryPageKind::Edit);
    // Going to the text and back makes the builder read the statement anew, and the new pages must
    // use the option as the old ones did.
    Frame().SetActivePageKind(QueryPageKind::Builder);
    EXPECT_TRUE(Frame().Builder().GetSQL().contains("JOIN")) << Frame().Builder().GetSQL().toStdString();
    options.AnsiJoin = false;
    Window->ApplyOptions();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    EXPECT_FALSE(Frame().frmEdit->GetEditorText().contains("JOIN")) << Frame().frmEdit->GetEditorText().toStdString();
}

// Checks the options at opening and again after a change. The data tab is added to whatever the
// user chose, so it is visible whether or not the settings name it.
TEST_F(BuilderWindow, TheBuilderTakesTheGeneralOptionsAndTheClauseTabsOfTheSettings)
{
    using enum TQBVisibleTab;
    TOraQueryBuilderOptions& options = Settings.GetQueryBuilderOptions();
    options.General = TQBOptions{TQBOption::qboShowFieldTypes};
    options.Tabs = TQBVisibleTabs{qbtSelection, qbtSorting};
    Open();
    EXPECT_EQ(Frame().Builder().Options(), TQBOptions{TQBOption::qboShowFieldTypes});
    // The data tab is not the user's to hide.
    EXPECT_EQ(Frame().Builder().VisibleTabs(), (TQBVisibleTabs{qbtSelection, qbtSorting, qbtData}));

    // The settings hold each tab except the data tab, yet the builder ends up with the full set.
    options.Tabs = TQBVisibleTabs::All() - TQBVisibleTabs{qbtData};
    Window->ApplyOptions();
    EXPECT_EQ(Frame().Builder().VisibleTabs(), TQBVisibleTabs::All());
}

// Sets each option one way before opening and the other way afterwards. A builder that read them
// only once, or that used fixed defaults, would fail one half.
TEST_F(BuilderWindow, TheScriptFormatAndTheUnionWordOfTheSettingsReachTheBuilderBothWays)
{
    TOraQueryBuilderOptions& options = Settings.GetQueryBuilderOptions();
    options.ScriptFormat.KeywordsFormat = TQBFormatModeOption::qfmLowerCase;
    options.ScriptFormat.FunctionsFormat = TQBFormatModeOption::qfmLowerCase;
    options.ScriptFormat.AlwaysBracketConditions = true;
    options.UnionAllByDefault = false;
    Open();
    TFullQueryBuilder& builder = Frame().Builder();
    const QString sql = "SELECT SUM(EMP.SAL) AS S FROM EMP WHERE EMP.SAL > 1 AND EMP.DEPTNO = 10";
    builder.SetSQL(sql);
    // Lower case applies to the keywords and to SUM, while column names keep their case. Each of
    // the two conditions gets its own brackets.
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "select sum(EMP.SAL) as S from EMP where (EMP.SAL > 1) and (EMP.DEPTNO = 10)");
    builder.AddUnion();
    // Pages count from 0, so page 1 is the second query. Its name says which word joins it to the
    // first.
    EXPECT_EQ(builder.Tree().Page(1).Name, "Query 2 [union]");

    options.ScriptFormat.KeywordsFormat = TQBFormatModeOption::qfmAsIs;
    options.ScriptFormat.FunctionsFormat = TQBFormatModeOption::qfmAsIs;
    options.ScriptFormat.AlwaysBracketConditions = false;
    options.UnionAllByDefault = true;
    Window->ApplyOptions();
    // Setting the statement again replaces the union made above, so the next AddUnion makes "Query
    // 2" once more.
    builder.SetSQL(sql);
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT SUM(EMP.SAL) AS S FROM EMP WHERE EMP.SAL > 1 AND EMP.DEPTNO = 10");
    builder.AddUnion();
    EXPECT_EQ(builder.Tree().Page(1).Name, "Query 2 [union all]");
}

// The same guard as for DELETE, with its own wording. The check after No looks at the data, and
// the second half shows that a WHERE lets the statement run without a question.
TEST_F(BuilderWindow, UpdateWithoutWhereAsksAndNoLeavesTheRows)
{
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("UPDATE EMP SET SAL = 0");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("All rows will be UPDATED!", ModalResult::No);
        Run();
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM EMP WHERE SAL = 0"), "0");
    EXPECT_EQ(Frame().ResultFrame(), nullptr);
    // With a WHERE nothing is asked.
    const QString tens = Sandbox.Value("SELECT COUNT(*) FROM EMP WHERE DEPTNO = 10");
    // If the department were empty, the message about the affected rows would prove nothing.
    ASSERT_NE(tens, "0");
    Frame().frmEdit->SetEditorText("UPDATE EMP SET SAL = 0 WHERE DEPTNO = 10");
    Run();
    EXPECT_TRUE(Message().startsWith("Query OK, " + tens + " rows affected")) << Message().toStdString();
    TDialogScript dialogs;
    dialogs.ExpectMessage("Rollback transaction?", ModalResult::Ok);
    // Ends the transaction that the update opened, so that none is left when the test is over.
    Ui().Click("aRollbackTransaction");
}

// Explain On Execution is off at first, and a run then makes no plan. The menu command turns it on
// for the runs that follow.
TEST_F(BuilderWindow, ARunExplainsTheQueryOnlyWithExplainOnExecution)
{
    Database.CreatePlanTable(false);
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.EMP");
    Run();
    EXPECT_FALSE(Frame().tsPlan->TabVisible());
    Ui().Click("bbExplainOnExec");
    // The run has turned to the result; the query runs again from its text.
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Settle();
    Run();
    EXPECT_TRUE(Frame().tsPlan->TabVisible());
    EXPECT_GT(Frame().tlPlan->Count(), 0);
}

// The two options start switched on here, against the test above, and are then cleared through the
// settings. The menu command works in the other direction, from the window into the settings.
TEST_F(BuilderWindow, ExplainOnExecutionAndSelectOnlyFollowTheSettingsBothWays)
{
    TOraQueryBuilderOptions& options = Settings.GetQueryBuilderOptions();
    options.ExplainQuery = true;
    options.OnlySelect = true;
    Open();
    EXPECT_TRUE(Ui().IsChecked("bbExplainOnExec"));
    EXPECT_TRUE(Frame().Builder().OnlySelect());
    // With OnlySelect the builder offers a single kind of statement.
    EXPECT_EQ(Frame().Builder().StatementKinds().size(), 1);

    // The menu command clears the setting as well as it sets it.
    Ui().Click("bbExplainOnExec");
    EXPECT_FALSE(Ui().IsChecked("bbExplainOnExec"));
    // The command writes the setting at once, without a call of ApplyOptions.
    EXPECT_FALSE(options.ExplainQuery);
    Ui().Click("bbExplainOnExec");
    EXPECT_TRUE(options.ExplainQuery);

    options.ExplainQuery = false;
    options.OnlySelect = false;
    Window->ApplyOptions();
    EXPECT_FALSE(Ui().IsChecked("bbExplainOnExec"));
    EXPECT_FALSE(Frame().Builder().OnlySelect());
}

// A colour that the user has not chosen is taken from the palette of the desktop when the options
// are applied, and a chosen one replaces it.
TEST_F(BuilderWindow, AColourLeftAtItsDefaultFollowsTheDesktopAndAChosenOneIsTaken)
{
    Open();
    QPalette desktop = Frame().Builder().palette();
    // An unusual colour for buttons shows where WorkSpace takes its default from: it comes out as
    // the same (1, 2, 3).
    desktop.setColor(QPalette::Button, QColor(1, 2, 3));
    Frame().Builder().setPalette(desktop);
    Settings.GetQueryBuilderOptions().Palette.Field = TColor::FromRgb(10, 20, 30);
    Window->ApplyOptions();
    EXPECT_EQ(Frame().Builder().Palette().WorkSpace, QColor(1, 2, 3));
    EXPECT_EQ(Frame().Builder().Palette().Field, QColor(10, 20, 30));
}

// Each colour option must reach the part of the same name. The test sets all of them together and
// gives each its own shade, so that two options swapped with each other would be noticed.
TEST_F(BuilderWindow, EachColourOfTheOptionsPaintsItsOwnPart)
{
    Open();
    TQBPaletteOptions& colors = Settings.GetQueryBuilderOptions().Palette;
    // Pairs each member of the builder's palette with the option that feeds it. A new colour needs
    // a row here to be covered.
    const std::pair<QColor TQBPalette::*, Option<TColor>*> parts[] = {
        {&TQBPalette::ActiveCondition, &colors.ActiveCondition},
        {&TQBPalette::ConditionText, &colors.ConditionText},
        {&TQBPalette::ConditionItemText, &colors.ConditionItemText},
        {&TQBPalette::ProcClient, &colors.ProcClient},
        {&TQBPalette::TableClient, &colors.TableClient},
        {&TQBPalette::ItemText, &colors.ItemText},
        {&TQBPalette::SelectedItemText, &colors.SelectedItemText},
        {&TQBPalette::ActiveCaption, &colors.ActiveCaption},
        {&TQBPalette::InactiveCaption, &colors.InactiveCaption},
        {&TQBPalette::ActiveCaptionText, &colors.ActiveCaptionText},
        {&TQBPalette::SubQuery, &colors.SubQuery},
        {&TQBPalette::InactiveCaptionText, &colors.InactiveCaptionText},
        {&TQBPalette::WorkSpace, &colors.WorkSpace},
        {&TQBPalette::Field, &colors.Field},
        {&TQBPalette::Operation, &colors.Operation},
        {&TQBPalette::Aggragate, &colors.Aggragate},
        {&TQBPalette::Predicate, &colors.Predicate},
        {&TQBPalette::Group, &colors.Group},
    };
    // The number of the row makes the colour: row 1 gets (1, 101, 199) and row 2 gets (2, 102,
    // 198), so no two are alike.
    int shade = 0;
    for (const auto& [part, option] : parts) {
        ++shade;
        *option = TColor::FromRgb(shade, 100 + shade, 200 - shade);
    }
    Window->ApplyOptions();
    const TQBPalette palette = Frame().Builder().Palette();
    // Starts over, so that the second loop computes the same shades in the same order.
    shade = 0;
    for (const auto& [part, option] : parts) {
        ++shade;
        EXPECT_EQ(palette.*part, QColor(shade, 100 + shade, 200 - shade)) << "row " << shade;
    }
}

// The first half takes the options at opening, the second takes changes through ApplyOptions. The
// options not changed in the second half are not checked again.
TEST_F(BuilderWindow, TheBoxesTakeTheBorderFlatnessAndTableStyleOfTheSettings)
{
    TQBStyleOptions& options = Settings.GetQueryBuilderOptions().Style;
    options.ObjectStyle.BorderKind = TQBBorderKind::qbkEtched;
    options.ObjectStyle.Flat = false;
    options.ObjectStyle.FlatButtons = false;
    options.TableStyle = TQBTableStyle::qtsStandard;
    Open();
    const TQBStyle& style = Frame().Builder().Style();
    EXPECT_EQ(style.ObjectStyle.BorderKind, TQBBorderKind::qbkEtched);
    EXPECT_FALSE(style.ObjectStyle.Flat);
    EXPECT_FALSE(style.ObjectStyle.FlatButtons);
    EXPECT_EQ(style.TableStyle, TQBTableStyle::qtsStandard);

    options.ObjectStyle.Flat = true;
    options.TableStyle = TQBTableStyle::qtsXPStyle;
    Window->ApplyOptions();
    EXPECT_TRUE(Frame().Builder().Style().ObjectStyle.Flat);
    EXPECT_EQ(Frame().Builder().Style().TableStyle, TQBTableStyle::qtsXPStyle);
}

// The fonts are set before the window opens. The grid is made by the run, so its font can be
// looked at only after that.
TEST_F(BuilderWindow, TheResultGridTakesTheGridFontOfTheOptions)
{
    Settings.GetFonts().GridFontName = "Sans";
    Settings.GetFonts().GridFontSize = 15;
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.DEPT");
    Run();
    Settle();
    ASSERT_NE(Frame().ResultFrame(), nullptr);
    EXPECT_EQ(Frame().ResultFrame()->dgData->font().pointSize(), 15);
}

// The group with the print commands is shown for the result grid and hidden elsewhere, even on the
// print page of the result itself.
TEST_F(BuilderWindow, ThePrintGroupFollowsTheResultGridAndSavesItsReport)
{
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.DEPT");
    // isVisibleTo tells whether the group would show if the window did, so the answer does not
    // depend on the window being on the screen.
    EXPECT_FALSE(Window->nbgPrint->isVisibleTo(Window));
    // The shared Compile command answers for the query of the Edit and Builder pages only.
    EXPECT_TRUE(Window->CompileObject());
    Run();
    Settle();
    ASSERT_EQ(Frame().Pages->ActivePage(), Frame().tsResult);
    // The result page is active now, so the shared command is turned down.
    EXPECT_FALSE(Window->CompileObject());
    EXPECT_TRUE(Window->nbgPrint->isVisibleTo(Window));
    QTemporaryDir folder;
    TPickerScript picker;
    picker.AnswerFile(folder.filePath("dept.qrp"));
    Ui().Click("nbiSaveReport");
    Settle();
    // Saving the report turns the result frame to its print page, and the group disappears with
    // the grid.
    EXPECT_EQ(Frame().ResultFrame()->Pages->ActivePage(), Frame().ResultFrame()->tsPrint);
    EXPECT_TRUE(QFile::exists(folder.filePath("dept.qrp")));
    EXPECT_FALSE(Window->nbgPrint->isVisibleTo(Window));
}

// When the server refuses the commit, the changes are still pending, so the transaction, the
// result and the message must stay for another try. The second click is that try.
TEST_F(BuilderWindow, AFailedCommitKeepsTheTransactionAndTheGrid)
{
    const QTemporaryDir folder;
    Database.SQLLog = true;
    Database.SQLLogFile = folder.filePath("sql.log");
    // With no questions to confirm, the message of the server is the one dialog to script.
    Settings.GetConfirmations().TranConfirmations = {};
    const QString first = Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10");
    const QString second = Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 20");
    OpenAndUpdateTheFirstDepartment();
    ASSERT_TRUE(Frame().InTransaction());
    // Makes a COMMIT fail with error 2091. The failure does not last: the second commit below goes
    // through.
    Sandbox.Fail("COMMIT", 2091, {}, 1);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("ORA-02091");
        Ui().Click("aCommitTransaction");
    }
    EXPECT_NE(Frame().ResultFrame(), nullptr);
    EXPECT_TRUE(Frame().InTransaction());
    EXPECT_TRUE(Window->paMessage->isVisibleTo(Window));
    // A commit goes to the log when it has succeeded, so the failed one leaves no line.
    EXPECT_FALSE(ReadTextFile(Database.SQLLogFile).contains("COMMIT;"));
    Ui().Click("aCommitTransaction");
    EXPECT_EQ(Frame().ResultFrame(), nullptr);
    EXPECT_EQ(Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10"), "X");
    EXPECT_TRUE(ReadTextFile(Database.SQLLogFile).endsWith("COMMIT;\r\n"));
}

// Each command has its own question. Cancel must leave everything as it is, while the accepted
// answer ends the transaction in the way that was asked for.
TEST_F(BuilderWindow, CommitAndRollbackEachAskTheirOwnQuestion)
{
    const QString first = Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10");
    OpenAndUpdateTheFirstDepartment();
    // Cancel leaves the transaction as it is.
    for (const auto& [command, question] : {std::pair{"aRollbackTransaction", "Rollback transaction?"},
                                            std::pair{"aCommitTransaction", "Commit transaction?"}}) {
        // A script for each round, so that a question from the wrong command does not match.
        TDialogScript dialogs;
        dialogs.ExpectMessage(question, ModalResult::Cancel);
        Ui().Click(command);
        EXPECT_TRUE(Frame().InTransaction()) << command;
    }
    EXPECT_EQ(Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10"), first);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Rollback transaction?");
        Ui().Click("aRollbackTransaction");
    }
    EXPECT_FALSE(Frame().InTransaction());
    EXPECT_EQ(Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10"), first);
    // After the rollback the window is back on the page with the statement, so the same update
    // runs again and opens a new transaction to commit.
    Run();
    ASSERT_TRUE(Frame().InTransaction());
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Commit transaction?");
        Ui().Click("aCommitTransaction");
    }
    EXPECT_FALSE(Frame().InTransaction());
    EXPECT_EQ(Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10"), "X");
}

// The columns of a table are looked up by its name with the owner, or without one in the user's
// schema first and then in AlternativeSchema. The number of items in its box shows whether they
// were found.
TEST_F(BuilderWindow, LooksUpColumnsWhereTheNameLeads)
{
    Sandbox.Execute("CREATE TABLE UPDATE_LOG (ID NUMBER, NOTE VARCHAR2(20))", "HR");
    Open();
    // Loads a statement and gives the number of items in its box, or -1 when the diagram does not
    // hold exactly one table. A table that was not found thus differs from one without columns.
    const auto boxItems = [this](const QString& sql) {
        Frame().LoadQueryText(sql);
        const TQBDiagram& diagram = Frame().Builder().CurrentPage()->Diagram();
        return diagram.TableCount() == 1 ? diagram.Table(0)->ItemCount() : -1;
    };
    // A table named after a statement keyword is still a table.
    EXPECT_EQ(boxItems("SELECT * FROM HR.UPDATE_LOG"), 2);
    // Without an owner, the user's own schema is tried, and then the alternative one.
    EXPECT_EQ(boxItems("SELECT * FROM UPDATE_LOG"), -1);
    // If the user were HR, the table would be the user's own and the alternative schema would not
    // be needed to find it.
    ASSERT_NE(Database.GetCurrentUserName(), "HR");
    Frame().AlternativeSchema = "HR";
    EXPECT_EQ(boxItems("SELECT * FROM UPDATE_LOG"), 2);
}

// Both schemas have the table, with two columns in HR and one in the user's own schema. The count
// of 1 tells which of them was taken.
TEST_F(BuilderWindow, TheUsersOwnTableComesBeforeTheAlternativeSchemas)
{
    Sandbox.Execute("CREATE TABLE UPDATE_LOG (ID NUMBER, NOTE VARCHAR2(20))", "HR");
    Sandbox.Execute("CREATE TABLE UPDATE_LOG (ID NUMBER)");
    Open();
    Frame().AlternativeSchema = "HR";
    Frame().LoadQueryText("SELECT * FROM UPDATE_LOG");
    const TQBDiagram& diagram = Frame().Builder().CurrentPage()->Diagram();
    ASSERT_EQ(diagram.TableCount(), 1);
    EXPECT_EQ(diagram.Table(0)->ItemCount(), 1);
}

// Each window stores its contents under its builder name. The first is SQLBuilder and the second
// SQLBuilder1, and a name is free again after its window has closed.
TEST_F(BuilderWindow, TheSecondWindowKeepsItsOwnContents)
{
    Open();
    // Open moves Window on to the next one, so the first needs a reference of its own.
    TfmOraSQLBuilder& first = *Window;
    Frame().LoadQueryText("SELECT * FROM SCOTT.EMP");
    // Asking for a window of the same database gives the one that is already open.
    EXPECT_EQ(&Open(), &first);
    Open(ToolWindowReuse::None);
    EXPECT_EQ(first.GetBuilderName(), "SQLBuilder");
    EXPECT_EQ(Window->GetBuilderName(), "SQLBuilder1");
    Frame().LoadQueryText("SELECT * FROM SCOTT.DEPT");
    ASSERT_TRUE(first.Close());
    ASSERT_TRUE(Window->Close());
    Settle();

    // A window opened as a new one starts empty, though its section holds the contents of the last one.
    Open(ToolWindowReuse::None);
    EXPECT_EQ(Window->GetBuilderName(), "SQLBuilder");
    EXPECT_EQ(Frame().Builder().GetSQL(), "");
    EXPECT_EQ(Frame().frmEdit->GetEditorText(), "");
    TfmOraSQLBuilder& empty = *Window;
    // This window closes while empty and stores that in the section of its name. The next Open
    // therefore finds nothing, where the old statement stood before.
    ASSERT_TRUE(empty.Close());
    Settle();
    Open();
    EXPECT_EQ(Frame().Builder().GetSQL(), "");
    Frame().LoadQueryText("SELECT * FROM SCOTT.EMP");
    ASSERT_TRUE(Window->Close());
    Settle();
    Open();
    EXPECT_TRUE(Frame().Builder().GetSQL().contains("EMP"));
}

// A statement handed over replaces the one in the builder, but a text of blanks counts as none and
// leaves it in place.
TEST_F(BuilderWindow, TakesTheStatementHandedToItAndKeepsItsOwnForABlankOne)
{
    Open();
    Window->ReceiveText("SELECT * FROM SCOTT.EMP");
    EXPECT_TRUE(Frame().Builder().GetSQL().contains("EMP"));
    Window->ReceiveText(" \r\n");
    EXPECT_TRUE(Frame().Builder().GetSQL().contains("EMP"));
}

// The builder keeps its contents for each database separately. Turning to a database with kept
// contents asks whether to restore them, and a database without any gives an empty builder.
TEST_F(BuilderWindow, EachDatabaseKeepsItsOwnContents)
{
    const TSandboxDatabase second("ORCL2");
    TOraDatabase& other = RegisterConnected("ORCL2", second);
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.EMP");
    // The other database has kept nothing, so the builder starts empty there.
    Window->SetManagerDatabase(&other);
    EXPECT_EQ(Frame().Builder().CurrentPage()->Parser().Tables->Count(), 0);
    Frame().LoadQueryText("SELECT * FROM SCOTT.DEPT");
    {
        TDialogScript dialogs;
        // ORCL has kept the query on EMP, which was stored when the window left it.
        dialogs.ExpectMessage("Do you wish to restore contents of Query Builder for database 'ORCL'?",
                              ModalResult::Yes);
        Window->SetManagerDatabase(&Database);
    }
    EXPECT_TRUE(Frame().Builder().GetSQL().contains("SCOTT.EMP")) << Frame().Builder().GetSQL().toStdString();
    {
        TDialogScript dialogs;
        // Part of the message is enough to recognise it. ORCL2 has contents by now, because the
        // query on DEPT was there when the window turned away.
        dialogs.ExpectMessage("for database 'ORCL2'?", ModalResult::No);
        Window->SetManagerDatabase(&other);
    }
    // On No the builder keeps what it shows.
    EXPECT_TRUE(Frame().Builder().GetSQL().contains("SCOTT.EMP"));
}

// Leaving an edited row asks whether to post it. Cancel must stop whatever caused the question, be
// it a change of database or a close, and leave the row in editing.
TEST_F(BuilderWindow, CancelOfTheQuestionAboutAnEditedRowKeepsTheDatabaseTheWindowAndTheEdit)
{
    const TSandboxDatabase second("ORCL2");
    TOraDatabase& other = RegisterConnected("ORCL2", second);
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.DEPT");
    Run();
    // The reference stays good through the whole test, because both attempts are cancelled and the
    // result is not replaced.
    TDataSet& rows = Frame().ResultFrame()->GetDataSet();
    rows.Edit();
    rows.FieldByName("LOC").SetValue("TYPED");
    const QString question = "Do you want to post changes in the record?";
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage(question, ModalResult::Cancel);
        Window->SetManagerDatabase(&other);
    }
    // The window still shows the first database. A change made before the question was answered
    // would show here.
    EXPECT_EQ(Window->GetManagerDatabase(), &Database);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage(question, ModalResult::Cancel);
        EXPECT_FALSE(Window->Close());
    }
    EXPECT_TRUE(rows.IsEditing());
    EXPECT_EQ(rows.FieldByName("LOC").AsString(), "TYPED");
}

// The list can be a tree of schemas and kinds or flat with captions, and kinds can be hidden,
// filtered and read again. The steps follow each other on one window, so each starts from the
// state that the last one left.
TEST_F(BuilderWindow, ObjectListGroupsBySchemaAndKind)
{
    Open();
    TObjectListController& list = Window->ObjectList();
    list.SetAsTree(true);
    TTreeNode* scott = ListNode("SCOTT");
    ASSERT_NE(scott, nullptr);
    EXPECT_EQ(scott->Kind(), ObjectKind::Schema);
    // The schema has one group for each shown kind that has objects, with the tables first.
    ASSERT_EQ(scott->Count(), 2);
    EXPECT_EQ(scott->Child(0)->Kind(), ObjectKind::Table);
    EXPECT_EQ(scott->Child(1)->Kind(), ObjectKind::View);
    EXPECT_NE(scott->Child(0)->FindChild("EMP"), nullptr);

    list.SetKindShown(ObjectKind::View, false);
    // Hiding a kind fills the list again, and the nodes from before are gone, so the schema has to
    // be looked up anew.
    scott = ListNode("SCOTT");
    ASSERT_NE(scott, nullptr);
    // With a single kind left, the level of kinds is dropped and the objects hang directly under
    // the schema.
    EXPECT_NE(scott->FindChild("EMP"), nullptr);
    // The last shown kind stays shown.
    list.SetKindShown(ObjectKind::Table, false);
    EXPECT_TRUE(list.IsKindShown(ObjectKind::Table));

    list.SetAsTree(false);
    list.SetSortMode(ObjectSortMode::NameSchema);
    EXPECT_NE(ListNode("EMP (SCOTT)"), nullptr);
    // A view made elsewhere is listed once the names are read again.
    Sandbox.Execute("CREATE VIEW EMP_NAMES AS SELECT ENAME FROM EMP", "SCOTT");
    // The database keeps the names it has read. Without this call Refresh would list the old ones.
    Database.Get<TOraViews>().Invalidate();
    Ui().Click("bbRefresh");
    // The view is known now, but views are still hidden from the steps above.
    EXPECT_EQ(ListNode("EMP_NAMES (SCOTT)"), nullptr);
    list.SetKindShown(ObjectKind::View, true);
    Ui().Click("bbRefresh");
    EXPECT_NE(ListNode("EMP_NAMES (SCOTT)"), nullptr);

    // The filter decides which of the tables and views are listed, and the nodes carry the objects that it let pass.
    list.OnFilterObject = [](const TExplorerObject& object) { return object.Name.startsWith(u"EMP"); };
    // Setting the filter does not change a list that is already filled, so it is filled again.
    list.Fill();
    auto* nodes = Window->findChild<TTreeList*>("tlObjects");
    // The caption of each node must fit the object that it carries, or a filter that skips objects
    // could shift one against the other.
    for (const TTreeNode* node : nodes->Nodes())
        EXPECT_EQ(node->Text(), TopLevelCaption(*node->DataAs<TExplorerObject>(), list.SortMode()));
    nodes->selectAll();
    QStringList names;
    for (const TExplorerObject& object : list.SelectedObjects())
        names << object.Name + u'/' + QString::number(int(object.Kind));
    // Folded, the underscore comes before the letters.
    const QString table = QString::number(int(ObjectKind::Table)), view = QString::number(int(ObjectKind::View));
    EXPECT_EQ(names, (QStringList{"EMP/" + table, "EMP_DEPT/" + view, "EMP_NAMES/" + view, "EMPLOYEE_DIRECTORY/" + view,
                                  "EMPLOYEES/" + table}));
    // With nothing selected, the focused object is the one taken.
    nodes->SetFocusedNode(nodes->Nodes().back());
    // Clearing the selection leaves the focused node in place, and that node then stands in for
    // the selection.
    nodes->clearSelection();
    ASSERT_NE(nodes->FocusedNode(), nullptr);
    const QList<TExplorerObject> focused = list.SelectedObjects();
    ASSERT_EQ(focused.size(), 1);
    EXPECT_EQ(focused.front().Name, "EMPLOYEES");
}

// The list's menu has one command for each kind, named "bbShow" and the number of the kind.
// Triggering it twice must hide the objects and bring them back, with its tick following.
TEST_F(BuilderWindow, TheMenusKindCommandsHideAndShowTheirObjectsAgain)
{
    Open();
    TObjectListController& list = Window->ObjectList();
    list.SetAsTree(false);
    list.SetSortMode(ObjectSortMode::NameSchema);
    Sandbox.Execute("CREATE VIEW EMP_NAMES AS SELECT ENAME FROM EMP", "SCOTT");
    Database.Get<TOraViews>().Invalidate();
    Ui().Click("bbRefresh");
    // The command is searched for at each use instead of being kept, since the menu may have been
    // built anew in between.
    const auto views = [this] {
        return Window->findChild<QAction*>("bbShow" + QString::number(int(ObjectKind::View)));
    };
    ASSERT_NE(views(), nullptr);
    EXPECT_TRUE(views()->isChecked());
    ASSERT_NE(ListNode("EMP_NAMES (SCOTT)"), nullptr);

    views()->trigger();
    EXPECT_FALSE(views()->isChecked());
    EXPECT_EQ(ListNode("EMP_NAMES (SCOTT)"), nullptr);
    EXPECT_NE(ListNode("EMP (SCOTT)"), nullptr);
    views()->trigger();
    EXPECT_TRUE(views()->isChecked());
    EXPECT_NE(ListNode("EMP_NAMES (SCOTT)"), nullptr);
}

// With one kind there is nothing to hide and nothing to sort by type, so the menu loses the items
// of the kinds and the two orders that begin with the type.
TEST_F(BuilderWindow, AListOfOneKindOffersNoKindItemAndOnlyTheOrdersByNameAndSchema)
{
    Open();
    TObjectListController& list = Window->ObjectList();
    // Gives the names of the visible items, without the separators, in the order of the menu.
    const auto offered = [this] {
        QStringList names;
        for (const QAction* action : Window->pmView->actions()) {
            if (action->isVisible() && !action->isSeparator())
                names << action->objectName();
        }
        return names;
    };
    const QString tables = "bbShow" + QString::number(int(ObjectKind::Table));
    const QString views = "bbShow" + QString::number(int(ObjectKind::View));
    EXPECT_EQ(offered(), QStringList({tables, views, "bbAsTree", "sSortBySchemaName", "sSortByTypeSchemaName",
                                      "sSortByNameSchema", "sSortByTypeNameSchema", "bbRefresh"}));
    // Chooses an order that is about to disappear and hides a kind that is about to be removed, to
    // see what becomes of both.
    list.SetSortMode(ObjectSortMode::TypeNameSchema);
    list.SetKindShown(ObjectKind::View, false);
    list.ClearKinds();
    list.AddKind(ObjectKind::Table);
    // The changed kinds take effect when the database is set again. The same holds for the kind
    // added further down.
    list.SetDatabase(&Database);
    EXPECT_EQ(offered(), QStringList({"bbAsTree", "sSortBySchemaName", "sSortByNameSchema", "bbRefresh"}));
    EXPECT_EQ(list.SortMode(), ObjectSortMode::SchemaName) << "an order no longer offered gives way to the first one";
    // A kind that comes back is a new kind, which starts shown.
    list.AddKind(ObjectKind::View);
    list.SetDatabase(&Database);
    EXPECT_TRUE(list.IsKindShown(ObjectKind::View));
    ASSERT_NE(Window->findChild<QAction*>(views), nullptr);
    EXPECT_TRUE(Window->findChild<QAction*>(views)->isChecked());
}

// The log table is left out of both forms of the list, while EMP beside it shows that the schema
// was read.
TEST_F(BuilderWindow, TheObjectListLeavesOutTheTablesThatCannotBeQueriedOnTheirOwn)
{
    // A materialized view's log is a table of the dictionary, but no query takes it.
    Sandbox.Execute("CREATE TABLE MLOG$_EMP (EMPNO NUMBER)", "SCOTT");
    Open();
    TObjectListController& list = Window->ObjectList();
    list.SetSortMode(ObjectSortMode::NameSchema);
    EXPECT_NE(ListNode("EMP (SCOTT)"), nullptr);
    EXPECT_EQ(ListNode("MLOG$_EMP (SCOTT)"), nullptr);
    list.SetAsTree(true);
    EXPECT_NE(ListNode("EMP"), nullptr);
    EXPECT_EQ(ListNode("MLOG$_EMP"), nullptr);
}

// A change reported to the window fills the list only if it concerns the window's own database and
// a kind that the list shows.
TEST_F(BuilderWindow, TheObjectListIsFilledAgainWhenATableOrAViewOfItsDatabaseChanges)
{
    Open();
    int fills = 0;
    // Counts the fills, since the list itself would look the same after filling it again.
    Window->ObjectList().OnBeforeFill = [&] { ++fills; };
    // A database that is not connected to anything. It serves as a different object to compare
    // with.
    TOraDatabase other;
    for (const auto& [database, kind, filled] :
         {std::tuple{&Database, ObjectKind::Sequence, false}, std::tuple{&other, ObjectKind::Table, false},
          std::tuple{&Database, ObjectKind::Table, true}, std::tuple{&Database, ObjectKind::View, true}}) {
        fills = 0;
        TObjectChange change;
        change.Object = TObjectKey(database, kind, "NEW_ONE", "SCOTT");
        // The change is handed to the window directly. No such table has to exist, as just the
        // database and the kind decide.
        Window->ObjectChanged(change);
        EXPECT_EQ(fills, filled ? 1 : 0) << int(kind) << (database == &Database ? "" : " of another database");
    }
}

// In a tree the order is given by schemas and kinds, so the sort commands are disabled. The user's
// own schema opens by itself and the others stay closed.
TEST_F(BuilderWindow, TheObjectListAsATreeOpensTheOwnSchemaAndTakesTheSortOrdersAway)
{
    Open();
    TObjectListController& list = Window->ObjectList();
    const auto sortItems = [&] {
        QList<QAction*> items;
        for (QAction* action : Window->pmView->actions()) {
            if (action->objectName().startsWith("sSortBy"))
                items << action;
        }
        return items;
    };
    ASSERT_FALSE(sortItems().isEmpty());
    // Goes through both forms twice, so that coming back to a form is checked as well as reaching
    // it the first time.
    for (const bool tree : {true, false, true, false}) {
        list.SetAsTree(tree);
        for (QAction* item : sortItems())
            EXPECT_EQ(item->isEnabled(), !tree) << item->objectName().toStdString() << (tree ? " as a tree" : "");
        EXPECT_EQ(Window->tlObjects->rootIsDecorated(), tree);
    }
    // The menu's "As Tree" sets the form and takes it away again.
    for (const bool tree : {true, false}) {
        QAction* asTree = Window->pmView->findChild<QAction*>("bbAsTree");
        ASSERT_NE(asTree, nullptr);
        // The loop before ended with the flat list, so the command starts without its tick. Each
        // trigger turns it over.
        EXPECT_EQ(asTree->isChecked(), !tree);
        asTree->trigger();
        EXPECT_EQ(Window->tlObjects->rootIsDecorated(), tree);
    }
    list.SetAsTree(true);
    TTreeNode* own = ListNode(Database.GetCurrentUserName());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Window->tlObjects->isExpanded(Window->tlObjects->IndexOf(own)));
    TTreeNode* other = ListNode("HR");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(Window->tlObjects->isExpanded(Window->tlObjects->IndexOf(other)));
    // Also where the own schema is the first, or the only, one listed.
    const QString user = Database.GetCurrentUserName();
    // The name is captured by value, because the list keeps the filter after this statement.
    list.OnFilterObject = [user](const TExplorerObject& object) { return object.Owner == user; };
    list.Fill();
    // The schema is the single top node now. There is no other node before it from which the
    // opening could have been reached.
    ASSERT_EQ(Window->tlObjects->Count(), 1);
    own = ListNode(user);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Window->tlObjects->isExpanded(Window->tlObjects->IndexOf(own)));
}

// The window and the dialog remember the form of the list separately. Each is opened with both
// forms, so a fixed default cannot pass.
TEST_F(BuilderWindow, TheObjectListKeepsItsTreeAndItsOrderAcrossOpenings)
{
    // The window, through its stored state; each way round, so that neither is a default.
    Open();
    EXPECT_FALSE(Window->ObjectList().AsTree()) << "a list until the user asks for a tree";
    ASSERT_TRUE(Window->Close());
    Settle();
    for (const bool tree : {true, false}) {
        Open();
        Window->ObjectList().SetAsTree(tree);
        Window->ObjectList().SetSortMode(tree ? ObjectSortMode::SchemaName : ObjectSortMode::NameSchema);
        ASSERT_TRUE(Window->Close());
        Settle();
        Open();
        EXPECT_EQ(Window->ObjectList().AsTree(), tree);
        EXPECT_EQ(Window->ObjectList().SortMode(), tree ? ObjectSortMode::SchemaName : ObjectSortMode::NameSchema);
        // The caption with the owner in parentheses belongs to the flat list sorted by name, so
        // its presence must be the opposite of the tree.
        EXPECT_EQ(ListNode("EMP (SCOTT)") != nullptr, !tree);
        ASSERT_TRUE(Window->Close());
        Settle();
    }
    // The dialog, through its own key: the list is a tree after it was left as one, and a list again after that.
    bool first = true;
    // Each value comes twice, once as a change and once as the state already in place, so the
    // dialog is also left without the command having been used.
    for (const bool tree : {true, true, false, false}) {
        QString sql;
        TDialogScript dialogs;
        dialogs.Expect<TfmOraModalSQLBuilder>([&](TDriver& ui) {
            auto* objects = ui.Window().findChild<TTreeList*>("tlObjects");
            ASSERT_NE(objects, nullptr);
            QAction* asTree = ui.Window().findChild<QAction*>("bbAsTree");
            ASSERT_NE(asTree, nullptr);
            // The exchange gives true once, so the default is checked in the very first dialog and
            // not in the later ones.
            if (std::exchange(first, false))
                EXPECT_FALSE(objects->rootIsDecorated()) << "a list until the user asks for a tree";
            // The command turns the state over, so it is triggered only when the state is not yet
            // the wanted one.
            if (asTree->isChecked() != tree)
                asTree->trigger();
            EXPECT_EQ(objects->rootIsDecorated(), tree);
            ui.Click("buCancel");
        });
        ExecuteModalSQLBuilder(Database, sql);
        // A second opening reads what the first one stored, with nothing changed in between.
        TDialogScript again;
        again.Expect<TfmOraModalSQLBuilder>([&](TDriver& ui) {
            EXPECT_EQ(ui.Window().findChild<TTreeList*>("tlObjects")->rootIsDecorated(), tree);
            EXPECT_EQ(ui.Window().findChild<QAction*>("bbAsTree")->isChecked(), tree);
            ui.Click("buCancel");
        });
        ExecuteModalSQLBuilder(Database, sql);
    }
}

// Commands appear and disappear in the bar above the list with the contents of the query. If the
// list moved with them, a second double click would hit another object.
TEST_F(BuilderWindow, TheObjectListStaysUnderTheMouseAsCommandsComeAndGo)
{
    Open();
    Window->resize(1100, 700);
    Settle();
    TTreeList& list = *Window->tlObjects;
    // The corner of the list in the coordinates of the window, so that a move of the window itself
    // does not matter.
    const auto place = [&] { return list.mapTo(Window, QPoint()); };
    const QPoint start = place();
    const int commands = Window->ngGeneral->VisibleItemCount();
    TTreeNode* dept = ListNode("SCOTT.DEPT");
    ASSERT_NE(dept, nullptr);
    list.SetFocusedNode(dept);
    // Activating the table adds it to the query, and that makes more commands available.
    emit list.NodeActivated(dept);
    Settle();
    ASSERT_EQ(Frame().Builder().CurrentPage()->Parser().Tables->Count(), 1);
    // Running and explaining are offered now, and the list has not moved.
    EXPECT_GT(Window->ngGeneral->VisibleItemCount(), commands);
    EXPECT_EQ(place(), start);
    Ui().Click("aClearQuery");
    Settle();
    // Clearing takes the same commands away again, and the list must hold still for this direction
    // too.
    EXPECT_EQ(Window->ngGeneral->VisibleItemCount(), commands);
    EXPECT_EQ(place(), start);
}

// The list shows a hint just for captions that do not fit. In a bar 200 wide the directory's name
// is cut and SCOTT.EMP is not.
TEST_F(BuilderWindow, ANameCutByTheListShowsWholeInAHint)
{
    Open();
    Window->resize(1100, 700);
    // A bar narrow enough to cut the longer name.
    Window->spNavBarSplitter->SetControlSize(200);
    Settle();
    TTreeList& list = *Window->tlObjects;
    const auto hintOf = [&](const QString& caption) {
        TTreeNode* node = ListNode(caption);
        EXPECT_NE(node, nullptr) << caption.toStdString();
        if (!node)
            return QString();
        // The node must be in view first, since the event is aimed at the middle of its rectangle.
        list.scrollTo(list.IndexOf(node));
        const QPoint point = list.visualRect(list.IndexOf(node)).center();
        // The hint is asked for by sending its event straight to the viewport, without waiting for
        // the mouse to rest.
        QHelpEvent event(QEvent::ToolTip, point, list.viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(list.viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_TRUE(hintOf("HR.EMPLOYEE_DIRECTORY").contains("HR.EMPLOYEE_DIRECTORY"));
    // The first hint could still be showing, and its text would then be taken for the answer of
    // the second node.
    QToolTip::hideText();
    EXPECT_FALSE(hintOf("SCOTT.EMP").contains("SCOTT.EMP"));
}

// Follows objects dropped on the diagram: which are accepted, where their boxes go, what the
// statement names them, and what happens when they come from another database. The number of
// tables grows from 0 to 3 and 4, and the refused drops must leave it.
TEST_F(BuilderWindow, DroppedObjectsLieSideBySide)
{
    Open();
    TQBWorkArea& area = *Frame().Builder().CurrentPage()->WorkArea();
    // Sends the enter event before the drop, as a real drag does, to the viewport of the work
    // area. The data is shared by both events and lives until the second has been handled.
    const auto drop = [&](QList<TExplorerObject> objects, QPoint at) {
        const TObjectMimeData data(std::move(objects));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area.viewport(), &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area.viewport(), &event);
        Settle();
    };
    const auto table = [](TOraDatabase& database, const char* name) {
        return TExplorerObject(&database, ObjectKind::Table, name, "SCOTT");
    };
    // Objects of two databases at once are refused.
    TOraDatabase& second = Register("SECOND", Sandbox);
    drop({table(Database, "EMP"), table(second, "DEPT")}, {100, 40});
    const TQBDiagram& diagram = Frame().Builder().CurrentPage()->Diagram();
    EXPECT_EQ(diagram.TableCount(), 0);
    // Tables and views are taken, other kinds not; another database on the same host is not this one.
    const auto object = [](TOraDatabase& database, ObjectKind kind, const char* name) {
        return QList<TExplorerObject>{TExplorerObject(&database, kind, name, "SCOTT")};
    };
    EXPECT_TRUE(Frame().CanDropObjects(object(Database, ObjectKind::Table, "EMP")));
    EXPECT_TRUE(Frame().CanDropObjects(object(Database, ObjectKind::View, "EMP_DEPT")));
    EXPECT_FALSE(Frame().CanDropObjects(object(Database, ObjectKind::Procedure, "RAISE_SALARY")));
    // A session of its own to the same database is taken alone; another database on the same host is not.
    EXPECT_TRUE(Frame().CanDropObjects(object(second, ObjectKind::Table, "DEPT")));
    const TSandboxDatabase otherFiles("ORCL2");
    TOraDatabase& other = Register("ORCL2", otherFiles);
    // Both conditions are needed for the check that follows: with the same host, just the name can
    // tell the two databases apart.
    ASSERT_EQ(other.Host->toUpper(), Database.Host->toUpper());
    ASSERT_NE(other.Name->toUpper(), Database.Name->toUpper());
    EXPECT_FALSE(Frame().CanDropObjects(object(other, ObjectKind::Table, "DEPT")));

    drop({table(Database, "EMP"), table(Database, "DEPT"), table(Database, "SALGRADE")}, {100, 40});
    ASSERT_EQ(diagram.TableCount(), 3);
    // The first box lies where the mouse was, converted from the viewport to the diagram.
    EXPECT_EQ(diagram.Table(0)->Rect().topLeft(), area.ToDiagram({100, 40}));
    for (int index = 1; index < 3; ++index) {
        const TQBTable& previous = *diagram.Table(index - 1);
        // Each further box starts 10 to the right of the one before and at the same height. Its
        // place therefore depends on the width of the previous box, not on a fixed step.
        EXPECT_EQ(diagram.Table(index)->Left, previous.Left + previous.Width + 10);
        EXPECT_EQ(diagram.Table(index)->Top, previous.Top);
    }
    // The text of the edit page follows the drop at once, although the builder page is the one
    // shown.
    EXPECT_TRUE(Frame().frmEdit->GetEditorText().contains("SCOTT.SALGRADE"));
    EXPECT_TRUE(area.hasFocus());

    // A table of another registration of the same database goes in with its columns, named as the statement can
    // run it here: Oracle names no database before the owner.
    Frame().DropObjects({table(second, "BONUS")}, {-1, -1});
    Settle();
    ASSERT_EQ(diagram.TableCount(), 4);
    // The column shows that the table was really looked up and not just added as an empty box.
    EXPECT_NE(diagram.Table(3)->FindItem("SAL"), nullptr);
    const QString text = Frame().frmEdit->GetEditorText();
    EXPECT_TRUE(text.contains(" SCOTT.BONUS")) << text.toStdString();
    EXPECT_FALSE(text.contains(*second.Name + ".SCOTT.BONUS", Qt::CaseInsensitive)) << text.toStdString();

    // Let go of all the same: objects of several databases are dropped without a word, those of another one alone
    // are told.
    second.Host = QStringLiteral("elsewhere");
    // Records the messages that come up instead of expecting certain ones, because the first of
    // the two drops must bring none.
    TDialogRecorder recorder;
    Frame().DropObjects({table(second, "DEPT"), table(Database, "EMP")}, {300, 200});
    Settle();
    EXPECT_EQ(recorder.Take(), QStringList());
    Frame().DropObjects({table(second, "DEPT")}, {300, 200});
    Settle();
    const QStringList seen = recorder.Take();
    // One message, and the table count below is still 4, so the foreign table was refused with a
    // reason.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains("The source database is different from the current database in Query Builder."))
        << seen[0].toStdString();
    EXPECT_EQ(diagram.TableCount(), 4);
}

// Objects from the window's own list go into the text as names with their owner, parted by commas.
// The source widget handed to DropOnEditor tells them from objects that come from elsewhere.
TEST_F(BuilderWindow, ObjectsOfTheOwnListDroppedOnTheEditorGoInAsTheirNames)
{
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    TSQLUniMemo& memo = *Frame().frmEdit->smmEdit;
    memo.SetText("SELECT * FROM");
    memo.SetCaretPos(memo.EndPos());
    const QList<TExplorerObject> tables{TExplorerObject(&Database, ObjectKind::Table, "EMP", "SCOTT"),
                                        TExplorerObject(&Database, ObjectKind::Table, "Mixed Case", "SCOTT")};
    Frame().DropOnEditor(tables, Window->tlObjects);
    // A blank parts the names from the FROM before them. A name with a blank and small letters
    // needs quotes in Oracle, while EMP does not.
    EXPECT_EQ(memo.Text(), "SELECT * FROM SCOTT.EMP, SCOTT.\"Mixed Case\"");
    memo.SetText({});
    Frame().DropOnEditor({tables.front()}, Window->tlObjects);
    // In an empty editor there is no word before the caret, so no blank is put in front.
    EXPECT_EQ(memo.Text(), "SCOTT.EMP");

    // Dropped from elsewhere, the editor takes the object once, in its own way.
    memo.SetText({});
    const TObjectMimeData data({TExplorerObject(&Database, ObjectKind::Schema, "SCOTT")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo.viewport(), &enter);
    QCoreApplication::sendEvent(memo.viewport(), &drop);
    Settle();
    // If both the frame and the editor handled the drop, the name would be there twice.
    EXPECT_EQ(memo.Text(), "SCOTT");
}

// The two commands do not create anything themselves. They hand the schema and a text to the
// creator registered for the kind, and the test registers its own to see what arrives.
TEST_F(BuilderWindow, QueryBecomesAViewAndAProcedureThroughTheirEditors)
{
    QStringList created;
    for (const ObjectKind kind : {ObjectKind::View, ObjectKind::Procedure})
        ClassFactory().RegisterCreator(
            kind, [&created](const TNewObjectRequest& request) { created << request.Schema + u'|' + request.Text; });
    Open();
    Frame().LoadQueryText("SELECT E.ENAME FROM SCOTT.EMP E");
    const QString sql = Frame().Builder().GetSQL();
    Ui().Click("aCreateView");
    Ui().Click("aCreateProc");
    const QString user = Database.GetCurrentUserName();
    ASSERT_EQ(created.size(), 2);
    // The view gets the bare statement, while the procedure gets it wrapped in the stub, indented
    // by two blanks.
    EXPECT_EQ(created[0], user + u'|' + sql);
    EXPECT_TRUE(created[1].startsWith(user + "|PROCEDURE " + user + ".PROCEDURE")) << created[1].toStdString();
    EXPECT_TRUE(created[1].contains("BEGIN\r\n  SELECT")) << created[1].toStdString();
}

// Clearing gives up the whole piece of work, so an open transaction is rolled back without the
// usual question. None is scripted.
TEST_F(BuilderWindow, ClearQueryRollsBackWithoutAQuestion)
{
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("DELETE FROM EMP WHERE DEPTNO = 10");
    Run();
    ASSERT_TRUE(Frame().InTransaction());
    Ui().Click("aClearQuery");
    EXPECT_EQ(Frame().ResultFrame(), nullptr);
    EXPECT_EQ(Frame().frmEdit->GetEditorText(), "");
    // The three employees of the department are back, which shows a rollback and not a commit.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM EMP WHERE DEPTNO = 10"), "3");

    // The rows of a query go with it.
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("SELECT * FROM DEPT");
    Run();
    ASSERT_TRUE(Frame().tsResult->TabVisible());
    Ui().Click("aClearQuery");
    EXPECT_EQ(Frame().ResultFrame(), nullptr);
    EXPECT_FALSE(Frame().tsResult->TabVisible());
}

// The grid has an edit that is not posted yet when the transaction is rolled back. Closing the
// grid would normally deal with the edit, so it has to be dropped before that, or it would be
// written after the rollback.
TEST_F(BuilderWindow, ARollbackDropsTheEditsOfTheGridInsteadOfPostingThem)
{
    Settings.GetConfirmations().TranConfirmations = {};
    const QString first = Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10");
    const QString second = Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 20");
    OpenAndUpdateTheFirstDepartment();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("SELECT * FROM DEPT WHERE DEPTNO = 20");
    // A query run inside the open transaction does not end it, so the first update is still
    // pending under the new grid.
    Run();
    ASSERT_TRUE(Frame().tsResult->TabVisible());
    ASSERT_TRUE(Frame().InTransaction());
    TDataSet& rows = Frame().ResultFrame()->GetDataSet();
    rows.Edit();
    rows.FieldByName("LOC").SetValue("TYPED");
    Ui().Click("aRollbackTransaction");
    EXPECT_EQ(Frame().ResultFrame(), nullptr);
    EXPECT_FALSE(Frame().InTransaction());
    // The one UPDATE is the statement of the first run. Posting the row typed in the grid would
    // have sent a second.
    EXPECT_EQ(Sandbox.Count("UPDATE"), 1);
    EXPECT_EQ(Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10"), first);
    EXPECT_EQ(Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 20"), second);
}

// Goes through the four ways to a file name, saving and loading both a diagram and a text. Each
// step uses a different file from the one before, so a caption that stayed behind would be
// noticed.
TEST_F(BuilderWindow, TheCaptionNamesTheFileLastLoadedOrSaved)
{
    const QTemporaryDir folder;
    QFile script(folder.filePath("dept.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("SELECT * FROM SCOTT.DEPT");
    // The file must be closed before the window loads it, so that its contents have been written.
    script.close();
    Open();
    Frame().LoadQueryText("SELECT E.ENAME FROM SCOTT.EMP E");
    TPickerScript picker;
    picker.AnswerFile(folder.filePath("emp.vqb"));
    Ui().Click("aSaveDiagram");
    const auto caption = [this] { return Window->windowTitle().toStdString(); };
    EXPECT_NE(caption().find("emp.vqb"), std::string::npos) << caption();

    Frame().SetActivePageKind(QueryPageKind::Edit);
    picker.AnswerFile(folder.filePath("emp.sql"));
    Ui().Click("aSaveSQL");
    EXPECT_NE(caption().find("emp.sql"), std::string::npos) << caption();

    picker.AnswerFile(folder.filePath("dept.sql"));
    Ui().Click("aLoadSQL");
    // The text arrives after the click has returned, so the test waits for the text itself.
    EXPECT_TRUE(WaitFor([this] { return Frame().frmEdit->GetEditorText() == "SELECT * FROM SCOTT.DEPT"; }));
    EXPECT_NE(caption().find("dept.sql"), std::string::npos) << caption();

    Frame().SetActivePageKind(QueryPageKind::Builder);
    picker.AnswerFile(folder.filePath("emp.vqb"));
    Ui().Click("aLoadDiagram");
    EXPECT_NE(caption().find("emp.vqb"), std::string::npos) << caption();
}

// The result page goes away with the transaction, and the window returns to the page from which
// the query was run. The test runs once from each page to see that it is remembered and not fixed.
TEST_F(BuilderWindow, AnEndedTransactionGoesBackToThePageTheQueryRanFrom)
{
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.DEPT");
    Run();
    ASSERT_EQ(Frame().Pages->ActivePage(), Frame().tsResult);
    // Called on the frame directly, and not through the command as in the tests of the questions.
    Frame().RollbackTransaction();
    EXPECT_EQ(Frame().GetActivePageKind(), QueryPageKind::Builder);
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Run();
    ASSERT_EQ(Frame().Pages->ActivePage(), Frame().tsResult);
    Frame().CommitTransaction();
    EXPECT_EQ(Frame().GetActivePageKind(), QueryPageKind::Edit);
    EXPECT_FALSE(Frame().tsResult->TabVisible());

    // A run that fails takes the rows of the one before away.
    Run();
    ASSERT_TRUE(Frame().tsResult->TabVisible());
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("SELECT * FROM SCOTT.NO_SUCH_TABLE");
    Run();
    // The earlier rows would be mistaken for the result of the failed statement, so their page is
    // hidden and the error stands in the message.
    EXPECT_FALSE(Frame().tsResult->TabVisible());
    EXPECT_EQ(Frame().GetActivePageKind(), QueryPageKind::Edit);
    EXPECT_TRUE(Message().contains("ORA-00942")) << Message().toStdString();
}

// Declining the question means that no run begins. The dialog must be back in its idle state then,
// although no end of a run will ever be reported.
TEST_F(BuilderWindow, ModalBuilderStaysUsableWhenTheUserDeclinesARun)
{
    QString sql = "DELETE FROM EMP";
    TDialogScript dialogs;
    dialogs.Expect<TfmOraModalSQLBuilder>([](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(ui.Window());
        // The modal builder builds queries only, so the statement stays on the Edit page.
        EXPECT_EQ(dialog.Frame().GetActivePageKind(), QueryPageKind::Edit);
        {
            TDialogScript questions;
            questions.ExpectMessage("ALL rows will be DELETED!", ModalResult::No);
            ui.Click("bRunQuery");
        }
        EXPECT_TRUE(dialog.bRunQuery->isEnabled());
        EXPECT_TRUE(dialog.tlObjects->isEnabled());
        // bCancel stops a run and is off while there is none. It is not the same as buCancel,
        // which closes the dialog.
        EXPECT_FALSE(dialog.bCancel->isEnabled());
        ui.Click("buOK");
    });
    EXPECT_TRUE(ExecuteModalSQLBuilder(Database, sql));
    // OK hands the statement back as it was typed. The builder could not read it, so it comes from
    // the edit page.
    EXPECT_EQ(sql, "DELETE FROM EMP");
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM EMP"), "14");
}

// While a statement runs, the buttons that would change the query and the list of objects are off
// and bCancel is on. When it ends, all of this turns round.
TEST_F(BuilderWindow, ModalBuilderOffersOnlyCancelWhileARunLasts)
{
    QString sql = "UPDATE EMP SET SAL = SAL WHERE DEPTNO = 10";
    Sandbox.Hold("UPDATE EMP");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraModalSQLBuilder>([this](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(ui.Window());
        // Checks the whole set of controls for one of the two states. bCancel is always expected
        // to be the opposite of the rest.
        const auto idle = [&](bool expected) {
            for (QWidget* control : std::initializer_list<QWidget*>{
                     dialog.bClearQuery, dialog.bRunQuery, dialog.bLoadQuery, dialog.bSaveQuery, dialog.tlObjects})
                EXPECT_EQ(control->isEnabled(), expected) << control->objectName().toStdString();
            EXPECT_EQ(dialog.bCancel->isEnabled(), !expected);
        };
        ui.Click("bRunQuery");
        // The state is looked at while the server holds the statement, so it cannot end in the
        // middle of the checks.
        ASSERT_TRUE(Sandbox.WaitUntilHeld());
        idle(false);
        Sandbox.Release();
        ASSERT_TRUE(WaitFor([&] { return dialog.bRunQuery->isEnabled(); }));
        idle(true);
        ui.Click("buCancel");
    });
    ExecuteModalSQLBuilder(Database, sql);
}

// The dialog reports a failed run in a message of its own, and it must be usable afterwards.
TEST_F(BuilderWindow, ModalBuilderShowsTheErrorOfAFailedRun)
{
    QString sql = "SELECT * FROM SCOTT.NO_SUCH_TABLE";
    TDialogScript dialogs;
    dialogs.Expect<TfmOraModalSQLBuilder>([](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(ui.Window());
        {
            TDialogScript errors;
            errors.ExpectMessage("ORA-", ModalResult::Ok);
            ui.Click("bRunQuery");
            // The error comes up after the click has returned, so the wait belongs inside the
            // block in which the script is alive.
            ASSERT_TRUE(WaitFor([&] { return dialog.bRunQuery->isEnabled(); }));
        }
        EXPECT_FALSE(dialog.bCancel->isEnabled());
        ui.Click("buCancel");
    });
    ExecuteModalSQLBuilder(Database, sql);
}

// A name with a colon is a parameter when AllowParams is on, and its value is asked before the
// run. Cancel there gives up the run.
TEST_F(BuilderWindow, CancelOfTheParametersOfAQueryRunsNothing)
{
    Settings.GetToolOptions().AllowParams = true;
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("UPDATE DEPT SET LOC = 'X' WHERE DEPTNO = :D");
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmOraInputParams>([](TDriver& ui) { ui.Click("buCancel"); });
        Run();
    }
    EXPECT_FALSE(Frame().InTransaction());
    // The count of statements shows that nothing was sent. A statement sent and undone would also
    // leave no transaction.
    EXPECT_EQ(Sandbox.Count("UPDATE"), 0);
}

// The condition 1 = 2 is true for no row. An empty result has its own message and is not an error,
// so the error icon stays hidden.
TEST_F(BuilderWindow, AQueryWithoutRowsTellsAnEmptySet)
{
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.EMP WHERE 1 = 2");
    Run();
    EXPECT_TRUE(QRegularExpression(R"(^Empty set \(.+\)$)").match(Message()).hasMatch()) << Message().toStdString();
    EXPECT_FALSE(Window->ErrorImage->isVisibleTo(Window));
}

// Cancel is clicked while the server holds the update. The run then ends as a failed one, with the
// icon and a message.
TEST_F(BuilderWindow, CancelStopsARunningQuery)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndStartAHeldUpdate());
    EXPECT_FALSE(Ui().IsEnabled("aExecuteQuery"));
    Ui().Click("aCancel");
    ASSERT_TRUE(WaitFor([this] { return !Frame().IsExecuting(); }));
    Settle();
    // Either text is right: the server's own error for a cancelled call, or the sentence of the
    // window.
    EXPECT_TRUE(Message().contains("ORA-01013") || Message() == "Query execution was canceled by user request.")
        << Message().toStdString();
    EXPECT_TRUE(Window->ErrorImage->isVisibleTo(Window));
}

// Closing asks first whether to stop the run. On No the window stays and the run goes on as if
// nothing had been asked.
TEST_F(BuilderWindow, ClosingWhileAQueryRunsAsksAndNoKeepsTheWindowAndTheRun)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndStartAHeldUpdate());
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Cancel execution?", ModalResult::No);
        EXPECT_FALSE(Window->Close());
    }
    EXPECT_TRUE(Frame().ResultFrame()->IsRunning());
    // The statement is still held, so it is cancelled here to bring the run to an end before the
    // test finishes.
    Ui().Click("aCancel");
    ASSERT_TRUE(WaitFor([this] { return !Frame().IsExecuting(); }));
    Settle();
}

// What a block writes with DBMS_OUTPUT is shown first, then an empty line and the message of the
// run. This holds for a block that fails as well, where the output often tells how far it got.
TEST_F(BuilderWindow, TheServerOutputOfARunStandsBeforeItsMessage)
{
    Open();
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("BEGIN DBMS_OUTPUT.PUT_LINE('one'); END;\n/");
    Run();
    EXPECT_TRUE(QRegularExpression(R"(^one\n\nQuery OK, .+ rows affected \(.+\)$)").match(Message()).hasMatch())
        << Message().toStdString();
    Frame().frmEdit->SetEditorText(
        "BEGIN DBMS_OUTPUT.PUT_LINE('before'); RAISE_APPLICATION_ERROR(-20001, 'refused'); END;\n/");
    Run();
    EXPECT_TRUE(QRegularExpression(R"(^before\n\nORA-20001)").match(Message()).hasMatch()) << Message().toStdString();
}

// The text of the link depends on LoadAllRowsMode, because a run that loads all the rows can also
// be stopped while it fetches them. The second half makes an explanation fail on a missing table.
TEST_F(BuilderWindow, TheCancelLinkTellsWhatItStopsAndAFailedPlanShowsTheServersMessage)
{
    Open();
    const TNavItem* cancel = Window->ngGeneral->ItemOf(Frame().aCancel);
    ASSERT_NE(cancel, nullptr);
    Frame().LoadQueryText("SELECT * FROM SCOTT.DEPT");
    Run();
    EXPECT_EQ(cancel->text(), "Stop execution");
    Database.LoadAllRowsMode = true;
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Run();
    EXPECT_EQ(cancel->text(), "Stop execution/fetching");

    // The message panel shows a plan's error as the server gave it, with the warning icon.
    Database.CreatePlanTable(false);
    Frame().SetActivePageKind(QueryPageKind::Edit);
    Frame().frmEdit->SetEditorText("SELECT * FROM SCOTT.NO_SUCH_TABLE");
    Ui().Click("aExplainQuery");
    Settle();
    EXPECT_TRUE(Message().startsWith("ORA-")) << Message().toStdString();
    EXPECT_TRUE(Window->ErrorImage->isVisibleTo(Window));
}

// Saves pictures of the window and the dialogs for looking at and compares nothing. The plan table
// is made first, since one picture shows a plan.
TEST_F(GalleryBuilderWindow, Window)
{
    Database.CreatePlanTable(false);
    Open();
    Window->resize(1100, 700);
    SavePicture(*Window, "querybuilder-window-empty");
    Frame().LoadQueryText("SELECT E.ENAME, D.DNAME FROM SCOTT.EMP E INNER JOIN SCOTT.DEPT D ON D.DEPTNO = E.DEPTNO");
    Window->resize(1100, 700);
    SavePages(*Window, "querybuilder-window");
    Run();
    Frame().SetActivePageKind(QueryPageKind::Builder);
    Ui().Click("aExplainQuery");
    // A selected node gives the picture its selection to show.
    Frame().ptPlan->SetSelectedNode(Frame().ptPlan->Node(0));
    SavePages(*Window, "querybuilder-window-run");
    const auto modal = CreateForm<TfmOraModalSQLBuilder>();
    modal->Bind(Database, "SELECT D.DNAME, COUNT(*) AS STAFF FROM SCOTT.DEPT D GROUP BY D.DNAME");
    SavePages(*modal, "querybuilder-modal");
    TQBListItem parameter{.Name = "HIRED_SINCE", .DataType = TFieldType::ftDateTime, .Kind = 1};
    QVariant value = QDateTime(QDate(1981, 5, 1), QTime(9, 30));
    SavePages(*CreateForm<TfmSQLBuilderProcParam>(parameter, value), "querybuilder-proc-param");
}

using ExplainPlanRun = TShellTest;

// Plan columns came in with different server versions, and a column is offered from its own
// version on. The checks stand on both sides of the limit: CPU_COST is missing one below Oracle9i
// and present at it.
TEST_F(ExplainPlanRun, AColumnOfThePlanIsOfferedFromTheVersionThatBringsIt)
{
    // The version is simply set on the database, so no server of that version is needed.
    const auto offered = [&](int version) {
        Database.ServerVersion = version;
        QStringList fields;
        for (int column = 0; column < int(PlanColumns().size()); ++column)
            if (IsPlanColumnAvailable(Database, column))
                fields << PlanColumns()[column].Field;
        return fields;
    };
    EXPECT_TRUE(offered(Oracle9i - 1).contains("OPERATION"));
    EXPECT_FALSE(offered(Oracle9i - 1).contains("CPU_COST"));
    EXPECT_TRUE(offered(Oracle9i).contains("CPU_COST"));
    EXPECT_FALSE(offered(Oracle9i).contains("ACCESS_PREDICATES"));
    EXPECT_TRUE(offered(Oracle10g).contains("ACCESS_PREDICATES"));
}

// The same rule seen in the grid and in its menu: a column that the server lacks is neither shown
// nor offered for showing.
TEST_F(ExplainPlanRun, ThePlanGridHidesTheColumnsThatTheServerLacks)
{
    TTreeList grid;
    TPlanTree diagram;
    TTreeList values;
    // The views work on the three widgets and do not make them, so the widgets are declared first
    // and outlive them.
    TPlanViews views(grid, diagram, values);
    const auto shown = [&] {
        QStringList captions;
        for (const TTreeColumn* column : grid.Columns())
            if (column->Visible())
                captions << column->Caption();
        return captions;
    };
    Database.ServerVersion = Oracle9i;
    // The version is read here, so it has to be set before. Raising it later has no effect on the
    // columns until the database is set again.
    views.SetDatabase(&Database);
    EXPECT_TRUE(shown().contains("CPU Cost"));
    EXPECT_FALSE(shown().contains("Access Predicates"));
    QWidget menu;
    views.BuildColumnsMenu(&menu);
    QStringList offered;
    for (const TBarLink& link : LinksOf(&menu).All())
        offered << link.Item->text();
    EXPECT_TRUE(offered.contains("CPU Cost"));
    EXPECT_FALSE(offered.contains("Access Predicates")) << "a column the server lacks is not offered";
    Database.ServerVersion = Oracle10g;
    views.SetDatabase(&Database);
    EXPECT_TRUE(shown().contains("Access Predicates"));
}

// Explaining writes rows into the plan table, which have to be committed or they would open a
// transaction of their own. If the user already has one open, a commit would make the user's
// changes permanent, so it must not happen then.
TEST_F(ExplainPlanRun, TheUsersOpenTransactionStaysOpenAndOnlyThePlansOwnRowsAreCommitted)
{
    Database.CreatePlanTable(false);
    // With a shared connection the plan goes through the same session as the user's statements,
    // which is what makes the two transactions one.
    Database.SharedConnection = true;
    TOracleSession& session = Database.GetSession();
    session.LogOn();
    EXPECT_FALSE(ExplainPlan(Database, "SELECT * FROM SCOTT.EMP").isEmpty());
    EXPECT_FALSE(session.InTransaction()) << "the plan's rows are committed";

    const QString location = Sandbox.Value("SELECT LOC FROM SCOTT.DEPT WHERE DEPTNO = 10");
    TOracleQuery update(session);
    // Keeps the update uncommitted, so that a transaction is open when the second plan is made.
    update.AllowAutoCommit = false;
    update.SetSQL("UPDATE SCOTT.DEPT SET LOC = 'X' WHERE DEPTNO = 10");
    update.Execute();
    ASSERT_TRUE(session.InTransaction());
    EXPECT_FALSE(ExplainPlan(Database, "SELECT * FROM SCOTT.DEPT").isEmpty());
    EXPECT_TRUE(session.InTransaction());
    session.Rollback();
    // The rollback can still undo the update, which proves that the explanation did not commit it.
    EXPECT_EQ(Sandbox.Value("SELECT LOC FROM SCOTT.DEPT WHERE DEPTNO = 10"), location);
}

// The steps are numbered, and the tree of the plan is built from them in that order. The test
// checks the numbers that come back and also the statement that reads them.
TEST_F(ExplainPlanRun, ThePlansRowsAreReadInTheOrderOfTheirSteps)
{
    Database.CreatePlanTable(false);
    // A join of two tables gives a plan of several steps. With a single step the order could not
    // be checked.
    const QList<TDiagramObject> steps =
        ExplainPlan(Database, "SELECT * FROM SCOTT.EMP E, SCOTT.DEPT D WHERE E.DEPTNO = D.DEPTNO");
    ASSERT_GT(steps.size(), 1);
    for (qsizetype i = 1; i < steps.size(); ++i)
        EXPECT_LT(steps[i - 1].Id, steps[i].Id);
    // The server keeps rows in no order of their own, so the reading asks for the steps' order.
    QStringList reads;
    for (const QString& statement : Sandbox.Journal()) {
        // Runs of blanks and line breaks become single blanks, so the comparison does not depend
        // on how the statement is laid out.
        const QString text = statement.simplified();
        if (text.startsWith("SELECT * FROM") && text.contains(PlanTableName) && text.contains("STATEMENT_ID"))
            reads << text;
    }
    ASSERT_EQ(reads.size(), 1) << reads.join('\n').toStdString();
    EXPECT_TRUE(reads[0].endsWith(" ORDER BY ID")) << reads[0].toStdString();
}

// Each plan marks its rows with an id, so that several plans can lie in one table. The statements
// are taken from the sandbox's journal and the ids cut out of them.
TEST_F(ExplainPlanRun, TwoPlansShareTheirPrefixAndCountOn)
{
    Database.CreatePlanTable(false);
    ExplainPlan(Database, "SELECT * FROM SCOTT.DEPT");
    ExplainPlan(Database, "SELECT * FROM SCOTT.EMP");
    static const QRegularExpression statementId("STATEMENT_ID\\s*=\\s*'([^']*)'");
    QStringList ids;
    for (const QString& statement : Sandbox.Journal()) {
        if (statement.trimmed().startsWith("EXPLAIN PLAN", Qt::CaseInsensitive))
            ids << statementId.match(statement).captured(1);
    }
    ASSERT_EQ(ids.size(), 2) << ids.join(u',').toStdString();
    // "QU", three digits of the run, four of the count.
    static const QRegularExpression form("^QU\\d{7}$");
    EXPECT_TRUE(form.match(ids[0]).hasMatch()) << ids[0].toStdString();
    // The first five characters are "QU" and the three digits of the run, which both plans share.
    // The last four are the count: after an id ending in 0001 comes one ending in 0002.
    EXPECT_EQ(ids[0].first(5), ids[1].first(5));
    EXPECT_EQ(ids[1].sliced(5).toInt(), ids[0].sliced(5).toInt() + 1);
}

// Goes through all six modes. Those whose name has the schema before the name give "Z.A", and the
// other four give "A (Z)", even where the schema is not a key at all, so that equal names can be
// told apart.
TEST(ObjectListOrder, TheOrdersThatBeginWithTheSchemaQualifyTheNameAndTheOthersFollowItWithTheOwner)
{
    const TExplorerObject view(nullptr, ObjectKind::View, "A", "Z");
    for (const auto& [mode, caption] :
         {std::pair{ObjectSortMode::SchemaName, "Z.A"}, std::pair{ObjectSortMode::TypeSchemaName, "Z.A"},
          std::pair{ObjectSortMode::NameSchema, "A (Z)"}, std::pair{ObjectSortMode::TypeNameSchema, "A (Z)"},
          std::pair{ObjectSortMode::Name, "A (Z)"}, std::pair{ObjectSortMode::TypeName, "A (Z)"}})
        EXPECT_EQ(TopLevelCaption(view, mode), caption) << int(mode);
    // Without schemas the name stands alone.
    EXPECT_EQ(TopLevelCaption(TExplorerObject(nullptr, ObjectKind::View, "A", ""), ObjectSortMode::SchemaName), "A");
}

// The frame does not export by itself. It fills a request and calls the function registered in
// routes, and without one the commands refuse. The test looks at both cases and at what the
// request holds.
TEST_F(BuilderWindow, TheExportCommandsHandTheResultToTheExportAndAreOfferedOnlyWithIt)
{
    // Without the exports the grid cannot give its rows: Export Data stays off, the script export is not there.
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.DEPT");
    Run();
    ASSERT_EQ(Frame().Pages->ActivePage(), Frame().tsResult);
    EXPECT_TRUE(Frame().aExportData->isVisible());
    // Execute tells whether the command did anything, so false means that it was turned down.
    EXPECT_FALSE(Frame().aExportData->Execute());
    EXPECT_FALSE(Frame().aExportAsInsert->isVisible());
    EXPECT_FALSE(Frame().aExportAsInsert->Execute());
    ASSERT_TRUE(Window->Close());
    Settle();

    // The optionals stay empty until a request arrives, which also shows that one command does not
    // set off the other.
    std::optional<TGridExportRequest> data;
    std::optional<TGridExportRequest> script;
    routes::StartDataExport = [&](const TGridExportRequest& request) { data = request; };
    routes::StartExportAsSQLScript = [&](const TGridExportRequest& request) { script = request; };
    // The routes are global and the functions hold references to the local optionals. They must be
    // taken back however the test ends, also when an ASSERT leaves it early.
    const auto restore = qScopeGuard([] {
        routes::StartDataExport = nullptr;
        routes::StartExportAsSQLScript = nullptr;
    });
    // The window is opened again after the routes are set, so that the commands of the new window
    // can see them.
    Open();
    Frame().LoadQueryText("SELECT * FROM SCOTT.DEPT");
    Settle();
    for (TAction* command : {Frame().aExportData, Frame().aExportAsInsert}) {
        EXPECT_TRUE(command->isVisible()) << command->text().toStdString();
        EXPECT_FALSE(command->Execute()) << "nothing to export before a run";
    }
    Run();
    ASSERT_TRUE(Frame().aExportData->Execute());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Database, &Database);
    // A query may join several tables, so the request names none and carries the statement
    // instead.
    EXPECT_TRUE(data->Table.IsEmpty());
    EXPECT_EQ(data->ExportName, "Query_Result");
    // The statement is the one that ran, with the ROWID added to the columns that were asked for.
    EXPECT_EQ(NormalizeText(data->SQL), "SELECT SCOTT.DEPT.*, ROWID FROM SCOTT.DEPT");
    EXPECT_EQ(data->TotalCount, 4);
    EXPECT_TRUE(data->FromGrid) << "the rows shown are all the rows";
    QStringList columns;
    for (const auto& column : data->Grid.Columns)
        columns << column.FieldName;
    // The added ROWID is not among the columns of the grid, so the export gives the user the three
    // columns of the table.
    EXPECT_EQ(columns, (QStringList{"DEPTNO", "DNAME", "LOC"}));
    EXPECT_FALSE(script);
    ASSERT_TRUE(Frame().aExportAsInsert->Execute());
    ASSERT_TRUE(script);
    // Both commands describe the same result, so their requests agree in statement and count.
    EXPECT_EQ(script->SQL, data->SQL);
    EXPECT_EQ(script->TotalCount, 4);
    EXPECT_TRUE(script->Table.IsEmpty());
}

} // namespace
} // namespace quillon::test
