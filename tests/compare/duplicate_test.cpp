/*
 * Exercises the copying of database objects on two levels: the script that
 * BuildDuplicateDefinition makes from a TDuplicateRequest, and the TfmOraDuplicateWizard form that
 * gathers the same choices page by page. The script cases fill a request by hand, look for
 * fragments in the text and in many cases run it, then read the result back through Sandbox. The
 * wizard cases open the form, mostly with an object preselected, move with aNext and aBack, run
 * with aReady and compare its widgets. Expected texts lean on the seeded SCOTT and HR objects, so
 * a change to that seed shows up here as a failure.
 */
#include "compare/duplicate/duplicate_wizard.h"
#include "controls/core/widget_tree.h"
#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "foundation/program_info.h"
#include "metadata/database/database.h"
#include "metadata/extract/ora_extract.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "platform/registry.h"
#include "platform/support/temporary_registry.h"
#include "shell/support/shell_test.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/script/ora_script.h"

#include <QTemporaryDir>

namespace quillon::test {
namespace {

// Fixture for the cases that need no wizard form; the form's cases use DuplicateWizard further
// down, which has another base class.
class Duplicate : public TShellTest {
protected:
    /// Runs the script on the database's session and answers the errors.
    static QStringList Run(TOraDatabase& database, const QString& script)
    {
        QStringList errors;
        TOraScript runner(database.GetSession());
        // Setting stop to false lets the runner go on after a failed statement, so the list holds
        // the errors of the whole script and not just the first. A comparison with an empty
        // QStringList therefore means that no statement reported an error. The handler has to be
        // set before Run is called.
        runner.OnError = [&](const TStatementPtr&, bool& stop, const std::exception& error) {
            errors += QString::fromUtf8(error.what());
            stop = false;
        };
        runner.Run(TScriptSource::FromText(script));
        // Commits whether or not statements failed, so rows the script inserted are not left in an
        // open transaction when the caller queries them.
        database.GetSession().Commit();
        return errors;
    }
};

TEST_F(Duplicate, TableBesideItselfKeepsTheChosenSubObjectsAndCopiesItsRows)
{
    TDuplicateRequest request;
    request.SourceFullName = "SCOTT.EMP";
    request.NewName = "EMP_NEW";
    request.NewSchema = "SCOTT";
    // Each pair maps a sub-object of the source to its name on the copy. In this request the pairs
    // also choose what is copied: an index or constraint comes along because it is listed.
    request.IndexRenames = {{"EMP_ENAME_IX", "IX_COPY"}};
    request.ConstraintRenames = {{"PK_EMP", "PK_EMP_NEW"}, {"FK_DEPTNO", "FK_DEPTNO_NEW"}};
    request.CopyData = true;
    const QString script = BuildDuplicateDefinition(Database, request);
    // EMP has triggers, as the wizard case on the same table shows, but the request names none of
    // them, so none may appear.
    EXPECT_FALSE(script.contains("TRIGGER")) << script;
    EXPECT_TRUE(script.contains("CONSTRAINT PK_EMP_NEW")) << script;
    EXPECT_TRUE(script.contains("INDEX SCOTT.IX_COPY ON")) << script;
    // Inside one database the rows travel as a single INSERT with a SELECT, after all the
    // definitions. The match covers the CRLF line ends and the closing COMMIT, so a change of line
    // ends alone breaks it.
    EXPECT_TRUE(script.endsWith("INSERT INTO SCOTT.EMP_NEW\r\nSELECT * FROM SCOTT.EMP;\r\nCOMMIT;")) << script;
    // The source stays as it was.
    EXPECT_EQ(Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetName(), "EMP");

    EXPECT_EQ(Run(Database, script), QStringList());
    EXPECT_EQ(Sandbox.Rows("SELECT * FROM SCOTT.EMP_NEW ORDER BY 1"),
              Sandbox.Rows("SELECT * FROM SCOTT.EMP ORDER BY 1"));
    // The earlier checks only read the text; this one and the next ask the dictionary what the run
    // really created.
    EXPECT_EQ(Sandbox.Column("SELECT TRIGGER_NAME FROM DBA_TRIGGERS WHERE TABLE_NAME = 'EMP_NEW'", "SYS"),
              QStringList());
    // PK_EMP_NEW is the index behind the renamed primary key, although the request lists it only
    // as a constraint. Any further index on the copy would make this list longer and fail the
    // comparison.
    EXPECT_EQ(Sandbox.Column("SELECT INDEX_NAME FROM DBA_INDEXES WHERE TABLE_NAME = 'EMP_NEW' ORDER BY 1", "SYS"),
              (QStringList{"IX_COPY", "PK_EMP_NEW"}));
}

TEST_F(Duplicate, TableToAnotherDatabaseBringsItsRowsAsInserts)
{
    TSandboxDatabase targetSandbox("ORCL2");
    // The copy keeps the name DEPT, so the target's own table has to go first. Oracle refuses to
    // drop a table whose key is referenced by a foreign key unless CASCADE CONSTRAINTS is given.
    targetSandbox.Execute("DROP TABLE SCOTT.DEPT CASCADE CONSTRAINTS", "SYS");
    TOraDatabase& target = Register("ORCL2", targetSandbox);
    TDuplicateRequest request;
    request.SourceFullName = "SCOTT.DEPT";
    request.NewName = "DEPT";
    request.NewSchema = "SCOTT";
    // A pair with the same name on both sides still matters: it brings the key along unchanged.
    // The name cannot clash, because the table that owned it in the target was dropped above.
    request.ConstraintRenames = {{"PK_DEPT", "PK_DEPT"}};
    request.CopyData = true;
    // With this flag off, the copy cannot select from the source table, so the rows are written
    // out as INSERT statements with their values.
    request.SameDatabase = false;
    const QString script = BuildDuplicateDefinition(Database, request);
    // DEPT has four rows and each gets its own INSERT. The opening parenthesis in the search text
    // belongs to the column list and does not occur in the form with SELECT, where a line break
    // follows the table name.
    EXPECT_EQ(script.count("INSERT INTO SCOTT.DEPT("), 4) << script;
    // The target is connected only now: building the script reads the source database and takes
    // nothing from the target but what the request says.
    target.ConnectOrThrow();
    EXPECT_EQ(Run(target, script), QStringList());
    EXPECT_EQ(targetSandbox.Rows("SELECT * FROM SCOTT.DEPT ORDER BY 1"),
              Sandbox.Rows("SELECT * FROM SCOTT.DEPT ORDER BY 1"));
}

TEST_F(Duplicate, RowsToAnotherDatabaseComeFiftyToABlock)
{
    // The list holds one CREATE and sixty INSERT statements, joined with semicolons into one
    // script for the sandbox.
    QStringList rows{"CREATE TABLE SCOTT.COUNTED (N NUMBER)"};
    for (int n = 1; n <= 60; ++n)
        rows += QString("INSERT INTO SCOTT.COUNTED VALUES (%1)").arg(n);
    Sandbox.Execute(rows.join(";\n"));
    TDuplicateRequest request;
    request.SourceFullName = "SCOTT.COUNTED";
    request.NewName = "COUNTED";
    request.NewSchema = "SCOTT";
    request.CopyData = true;
    request.SameDatabase = false;
    const QString script = BuildDuplicateDefinition(Database, request);
    // The blocks only group the statements: sixty rows still give sixty INSERTs. With fifty to a
    // block the first is full and the second holds the remaining ten, hence the captions 1 - 50
    // and 51 - 60.
    EXPECT_EQ(script.count("INSERT INTO SCOTT.COUNTED("), 60) << script;
    EXPECT_TRUE(script.contains("(Records 1 - 50)")) << script;
    EXPECT_TRUE(script.contains("(Records 51 - 60)")) << script;
}

TEST_F(Duplicate, ViewAndPackageIntoAnotherSchema)
{
    // A view that names its tables without their schema would not find them in another one.
    Sandbox.Execute("CREATE VIEW SCOTT.EMP_NAMES AS SELECT ENAME FROM SCOTT.EMP");
    // One pass for a view and one for a package: the name stays the same and only the schema
    // changes, from SCOTT to HR.
    for (const auto& [kind, name] :
         {std::pair{CollectionKind::Views, "EMP_NAMES"}, {CollectionKind::Packages, "EMP_ADMIN"}}) {
        TDuplicateRequest request;
        request.Kind = kind;
        request.SourceFullName = QString("SCOTT.") + name;
        request.NewName = name;
        request.NewSchema = "HR";
        const QString script = BuildDuplicateDefinition(Database, request);
        EXPECT_TRUE(script.contains(QString("HR.") + name)) << script;
        // That the name occurs in the text says little about the rest of the script, so it is also
        // run and has to finish without errors.
        EXPECT_EQ(Run(Database, script), QStringList()) << script;
    }
    // DBA_OBJECTS lists a package body as a row of its own, PACKAGE BODY. The expected list has
    // only PACKAGE and VIEW, so a body in HR would fail the comparison.
    EXPECT_EQ(Sandbox.Column("SELECT OBJECT_TYPE FROM DBA_OBJECTS WHERE OWNER = 'HR' AND OBJECT_NAME IN "
                             "('EMP_NAMES', 'EMP_ADMIN') ORDER BY 1",
                             "SYS"),
              (QStringList{"PACKAGE", "VIEW"}));
}

TEST_F(Duplicate, RenamesAUnitOnlyWhereItsNameStandsWhole)
{
    // The name P3 stands here in five roles: as the procedure's name, as the start of the table
    // name P3_LOG, inside a string, inside a comment, and quoted after END. Only the first and the
    // last may change.
    Sandbox.Execute(
        "CREATE TABLE SCOTT.P3_LOG (NAME VARCHAR2(10), N NUMBER);\n"
        "CREATE PROCEDURE SCOTT.P3 IS\nBEGIN\n  INSERT INTO SCOTT.P3_LOG VALUES ('P3', 3); -- P3\nEND \"P3\";\n/");
    TDuplicateRequest request;
    request.Kind = CollectionKind::Procedures;
    request.SourceFullName = "SCOTT.P3";
    request.NewName = "P3_NEW";
    request.NewSchema = "SCOTT";
    const QString script = BuildDuplicateDefinition(Database, request);
    // The match starts at the first character, so the script opens with a plain CREATE, without OR
    // REPLACE and without anything before it.
    EXPECT_TRUE(script.startsWith("CREATE PROCEDURE SCOTT.P3_NEW IS")) << script;
    // One unchanged line covers three of the roles at once: the longer identifier, the string and
    // the comment. A plain text replacement would turn it into P3_NEW_LOG and 'P3_NEW'.
    EXPECT_TRUE(script.contains("INSERT INTO SCOTT.P3_LOG VALUES ('P3', 3); -- P3")) << script;
    // Also where the source writes the name in quotes.
    EXPECT_TRUE(script.contains("END P3_NEW;")) << script;
    // A source that does not exist raises EError instead of giving an empty script. Kind is left
    // at its default here, as in the table cases above.
    EXPECT_THROW(BuildDuplicateDefinition(Database, {.SourceFullName = "SCOTT.NOTHING"}), EError);
}

// Fixture for the cases that drive the form. It adds the two helpers that nearly all of them start
// from: opening the wizard on an object and finding a group on the details page.
class DuplicateWizard : public TEditorTest {
protected:
    /// The wizard on a copy of this database's object, bound for the target database (this one by default).
    FormPtr<TfmOraDuplicateWizard> OpenOn(ObjectKind kind, const QString& name, const QString& owner,
                                          TOraDatabase* target = nullptr)
    {
        FormPtr<TfmOraDuplicateWizard> wizard = CreateForm<TfmOraDuplicateWizard>();
        // A filled key takes the wizard past its first two pages to tsNewObjectParam, which the
        // callers assert. Some cases pass an empty key instead and then have to choose the object
        // on tsSourceObjects themselves. Without a target the same database stands on both sides,
        // which makes it a copy beside the original.
        wizard->Preselect(&Database, target ? target : &Database, TObjectKey(&Database, kind, name, owner));
        return wizard;
    }

    static QTreeWidgetItem* Group(TfmOraDuplicateWizard& wizard, const QString& caption)
    {
        // Without the recursive flag, findItems looks at top-level items only, so a sub-object
        // with the same text as a group is not found by mistake.
        const auto found = wizard.tlDetails->findItems(caption, Qt::MatchExactly);
        // For an empty list, value(0) gives a null pointer instead of failing, so a caller has to
        // check the result before using it when the group may be absent.
        return found.value(0);
    }
};

TEST_F(DuplicateWizard, ProposesTheNameInUpperCaseUnlessLowerCaseNamesAreQuoted)
{
    // Quoted names keep their case in Oracle, so these are two separate tables that differ in one
    // letter.
    Sandbox.Execute("CREATE TABLE SCOTT.\"notes\" (A NUMBER);\nCREATE TABLE SCOTT.\"Notes\" (A NUMBER)");
    Database.Get<TOraTables>().RefreshNames();
    // A name that is not all in upper case takes the suffix in lower case.
    for (const auto& [name, quoted, proposed] :
         {std::tuple{"notes", false, "NOTES_NEW"}, std::tuple{"notes", true, "notes_new"},
          std::tuple{"Notes", true, "Notes_new"}}) {
        // Set before the wizard is opened, because the name is proposed while the object is
        // preselected. With quoting off, notes becomes NOTES_NEW; with quoting on, notes gives
        // notes_new and Notes gives Notes_new.
        Settings.GetEnvPreferences().QuoteLowCaseIdentifiers = quoted;
        FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, name, "SCOTT");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam);
        EXPECT_EQ(wizard->edName->text(), proposed) << name << " " << quoted;
    }
}

TEST_F(DuplicateWizard, ProposesAFreeNameWithTheSuffixOnlyBesideItself)
{
    // Creates the names that are to be taken: the first candidate for EMP, the first two for
    // SALGRADE, and the plain name COUNTRIES in SCOTT.
    Sandbox.Execute("CREATE TABLE SCOTT.EMP_NEW (A NUMBER);\nCREATE TABLE SCOTT.COUNTRIES (A NUMBER);\n"
                    "CREATE TABLE SCOTT.SALGRADE_NEW (A NUMBER);\nCREATE TABLE SCOTT.SALGRADE_NEW1 (A NUMBER)");
    Database.Get<TOraTables>().RefreshNames();
    // Owner is the schema the object comes from and Schema the one chosen for the copy. Where they
    // are equal the suffix is used; where they differ it is not.
    struct Case {
        const char* Name;
        const char* Owner;
        const char* Schema;
        const char* Proposed;
    };
    // SALGRADE shows the search: SALGRADE_NEW is taken, SALGRADE_NEW1 is taken, so SALGRADE_NEW2
    // is proposed. Numbers start at 1 and are added to the suffix, or to the plain name when the
    // copy goes to another schema.
    for (const Case& row :
         {Case{"DEPT", "SCOTT", "SCOTT", "DEPT_NEW"},
          // Beside itself where the name with the suffix is taken: the first number that is free.
          Case{"EMP", "SCOTT", "SCOTT", "EMP_NEW1"}, Case{"SALGRADE", "SCOTT", "SCOTT", "SALGRADE_NEW2"},
          // Into another schema: the name as it stands, or with a number where it is taken.
          Case{"JOBS", "HR", "SCOTT", "JOBS"}, Case{"COUNTRIES", "HR", "SCOTT", "COUNTRIES1"}}) {
        FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, row.Name, row.Owner);
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam) << row.Name;
        // The wizard starts with the object's own schema, so JOBS of HR is first proposed as
        // JOBS_NEW. Choosing SCOTT makes the form propose afresh, and the suffix goes away.
        TDriver(*wizard).Set("cbNameSpace", row.Schema);
        EXPECT_EQ(wizard->edName->text(), row.Proposed) << row.Name;
    }
}

TEST_F(DuplicateWizard, AnObjectOfAnotherSchemaIsProposedBesideItself)
{
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "JOBS", "HR");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam);
    // The schema starts as the object's owner and not as the login's own, and that is what makes
    // the proposal below carry the suffix.
    EXPECT_EQ(wizard->cbNameSpace->currentText(), "HR");
    EXPECT_EQ(wizard->edName->text(), "JOBS_NEW");
}

TEST_F(DuplicateWizard, OffersTheChecksOfATableButNotItsNotNullChecks)
{
    // Oracle keeps a NOT NULL column as a check constraint with a condition such as "C" IS NOT
    // NULL. The unnamed one on A and the named C_SET are both of that form and must not be
    // offered. D, E and F contain the same words inside a larger condition or around an
    // expression, so they count as real checks.
    Sandbox.Execute("CREATE TABLE SCOTT.CHECKED (A NUMBER NOT NULL, B NUMBER CONSTRAINT B_POSITIVE CHECK (B > 0), "
                    "C NUMBER CONSTRAINT C_SET CHECK (\"C\" IS NOT NULL), "
                    "D NUMBER CONSTRAINT D_OR CHECK (D IS NOT NULL OR B > 0), "
                    "E NUMBER CONSTRAINT E_SUM CHECK ((B + E) IS NOT NULL), "
                    "F NUMBER CONSTRAINT F_BOTH CHECK (B > 0 AND F IS NOT NULL))");
    Database.Get<TOraTables>().RefreshNames();
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "CHECKED", "SCOTT");
    TDriver(*wizard).Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsObjectDetails);
    // Group may answer null, and the assertion that follows leaves the test before the loop would
    // use it.
    QTreeWidgetItem* checks = Group(*wizard, "Checks");
    ASSERT_TRUE(checks);
    QStringList offered;
    for (int child = 0; child < checks->childCount(); ++child)
        offered << checks->child(child)->text(0);
    // Sorted here, so the order in which the page lists its checks is not part of the expectation.
    offered.sort();
    // A condition on an expression is no column's NOT NULL.
    EXPECT_EQ(offered, (QStringList{"B_POSITIVE_NEW", "D_OR_NEW", "E_SUM_NEW", "F_BOTH_NEW"}));
}

TEST_F(DuplicateWizard, OffersEachDetailOfATableUnderItsGroup)
{
    // The primary and the unique key each bring an index into SCOTT under the key's name, and
    // neither may be listed among the indices. The DETAILED_PK_NEW expected there comes from the
    // index in HR, which only shares its name with the key. Telling the two apart takes the
    // index's owner as well as its name.
    Sandbox.Execute(
        "CREATE TABLE SCOTT.DETAILED (ID NUMBER CONSTRAINT DETAILED_PK PRIMARY KEY, "
        "CODE VARCHAR2(5) CONSTRAINT DETAILED_UK UNIQUE, "
        "DEPTNO NUMBER(2) CONSTRAINT DETAILED_FK REFERENCES SCOTT.DEPT, "
        "AMOUNT NUMBER CONSTRAINT DETAILED_CK CHECK (AMOUNT > 0));\n"
        "CREATE INDEX SCOTT.DETAILED_IX ON SCOTT.DETAILED (AMOUNT);\n"
        // Of another schema: it backs no key of the table, whatever its name.
        "CREATE INDEX HR.DETAILED_PK ON SCOTT.DETAILED (AMOUNT, CODE);\n"
        "CREATE TRIGGER SCOTT.DETAILED_BI BEFORE INSERT ON SCOTT.DETAILED FOR EACH ROW\nBEGIN\n  NULL;\nEND;");
    Database.Get<TOraTables>().RefreshNames();
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "DETAILED", "SCOTT");
    TDriver(*wizard).Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsObjectDetails);
    EXPECT_TRUE(wizard->tlDetails->isHeaderHidden()) << "the groups stand without a header over them";
    // The indexes of the keys go with their keys.
    for (const auto& [group, names] :
         {std::pair<QString, QStringList>{"Indices", {"DETAILED_IX_NEW", "DETAILED_PK_NEW"}},
          {"Primary/Unique Keys", {"DETAILED_PK_NEW", "DETAILED_UK_NEW"}},
          {"Foreign Keys", {"DETAILED_FK_NEW"}},
          {"Checks", {"DETAILED_CK_NEW"}},
          {"Triggers", {"DETAILED_BI_NEW"}}}) {
        // The checks in the loop do not mention the group, so the trace adds its caption to any
        // failure.
        SCOPED_TRACE(group.toStdString());
        QTreeWidgetItem* item = Group(*wizard, group);
        ASSERT_TRUE(item);
        QStringList offered;
        for (int child = 0; child < item->childCount(); ++child)
            offered << item->child(child)->text(0);
        offered.sort();
        EXPECT_EQ(offered, names);
    }
}

TEST_F(DuplicateWizard, PagesHaveTheirTopicsAndASubObjectsNewNameEndsInUpperCaseNew)
{
    // Both names are in lower case, which lets one table show the two suffix rules side by side:
    // notes becomes notes_new as a table, and ix_notes becomes ix_notes_NEW as a sub-object.
    Sandbox.Execute("CREATE TABLE SCOTT.\"notes\" (A NUMBER);\nCREATE INDEX SCOTT.\"ix_notes\" ON SCOTT.\"notes\" (A)");
    Database.Get<TOraTables>().RefreshNames();
    Settings.GetEnvPreferences().QuoteLowCaseIdentifiers = true;
    // Created without OpenOn, so that topics can be read on a form where nothing has been
    // preselected yet; Preselect follows a few lines later.
    FormPtr<TfmOraDuplicateWizard> wizard = CreateForm<TfmOraDuplicateWizard>();
    EXPECT_EQ(HelpContextOf(wizard->tsBegin), 5210);
    EXPECT_EQ(HelpContextOf(wizard->tsFinish), 5240);
    wizard->Preselect(&Database, &Database, TObjectKey(&Database, ObjectKind::Table, "notes", "SCOTT"));
    EXPECT_EQ(HelpContextOf(wizard->tsSourceObjects), 5220);
    EXPECT_EQ(HelpContextOf(wizard.get()), 5230);
    // The leading blank is part of the label's text and of the comparison.
    EXPECT_EQ(wizard->tpObjType->text(), " Tables");
    // The list of kinds drops down 21 rows at most.
    ASSERT_GT(wizard->cbObjects->count(), 21);
    EXPECT_EQ(wizard->cbObjects->maxVisibleItems(), 21);
    EXPECT_EQ(wizard->cbSourceDB->maxVisibleItems(), 14);
    EXPECT_EQ(wizard->edName->text(), "notes_new");
    TDriver(*wizard).Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsObjectDetails);
    QTreeWidgetItem* indexes = Group(*wizard, "Indices");
    ASSERT_TRUE(indexes);
    EXPECT_EQ(indexes->child(0)->text(0), "ix_notes_NEW");
}

TEST_F(DuplicateWizard, ARolesCopyDoesNotOpenItsEditorByDefault)
{
    // Only a table is offered its rows and grants.
    for (const auto& [kind, name, schema, opens] : {std::tuple{ObjectKind::Role, "DBA", "", false},
                                                    {ObjectKind::Table, "EMP", "SCOTT", true},
                                                    {ObjectKind::Sequence, "EMP_SEQ", "SCOTT", true}}) {
        FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(kind, name, schema);
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam) << name;
        EXPECT_EQ(wizard->cbOpenObject->isChecked(), opens) << name;
        // Reads isHidden instead of isVisible: a widget inside a window that is not shown is never
        // visible, while isHidden tells whether the widget itself was hidden.
        EXPECT_EQ(wizard->cgTableOptions->isHidden(), kind != ObjectKind::Table) << name;
    }
}

TEST_F(DuplicateWizard, TableBesideItselfWithoutItsTriggers)
{
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "EMP", "SCOTT");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam);
    EXPECT_EQ(wizard->edName->text(), "EMP_NEW");
    TDriver ui(*wizard);
    // A name that exists, also typed with blanks around it, is refused; so is a name of blanks.
    for (const char* name : {"DEPT", " DEPT "}) {
        // The script has to exist before the click, because the message comes up and is answered
        // while the click is still running.
        TDialogScript script;
        // The message quotes the name as typed, so the second pass expects Object ' DEPT ' already
        // exists! with the blanks inside the quotes, although the lookup ignored them.
        script.ExpectMessage(QString("Object '%1' already exists!").arg(name));
        ui.Set("edName", name).Click("aNext");
        // Shows that the message really appeared; the page alone would also stay the same if the
        // click had done nothing.
        EXPECT_TRUE(script.IsDone()) << name;
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam);
    }
    ui.Set("edName", "   ");
    // A name made of blanks is stopped earlier than a taken one: the button is disabled, so there
    // is no message to answer.
    EXPECT_FALSE(ui.IsEnabled("aNext"));
    ui.Set("edName", "EMP_NEW");
    EXPECT_TRUE(ui.IsEnabled("aNext"));
    ui.Set("edName", "EMP_NEW").Click("chCopyData").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsObjectDetails);
    QTreeWidgetItem* keys = Group(*wizard, "Primary/Unique Keys");
    QTreeWidgetItem* triggers = Group(*wizard, "Triggers");
    ASSERT_TRUE(keys && triggers);
    EXPECT_EQ(keys->child(0)->text(0), "PK_EMP_NEW");
    EXPECT_EQ(triggers->childCount(), 2);
    EXPECT_EQ(triggers->child(0)->text(0), "EMP_BI_NEW");
    // Unticking the group unticks its triggers; one ticked again shows the group partly ticked.
    triggers->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(triggers->child(1)->checkState(0), Qt::Unchecked);
    // Ticking one trigger of two gives the partly ticked state. It is unticked again right after
    // the check, because the definition built next must contain no trigger at all.
    triggers->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(triggers->checkState(0), Qt::PartiallyChecked);
    triggers->child(0)->setCheckState(0, Qt::Unchecked);
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    const QString definition = wizard->EditFrame->smmEdit->Text();
    EXPECT_FALSE(definition.contains("TRIGGER")) << definition;
    // This is the same tail as in the case that fills the request by hand, so the boxes on the
    // form lead to the same script as CopyData does.
    EXPECT_TRUE(definition.endsWith("INSERT INTO SCOTT.EMP_NEW\r\nSELECT * FROM SCOTT.EMP;\r\nCOMMIT;")) << definition;

    // A rename after going back builds the definition again, without the blanks typed around the name.
    ui.Click("aBack");
    // The pointer taken before the definition was built is still used here, so stepping back from
    // tsFinish to the details must keep the tree's items. Only a new choice of object on the
    // source page offers them afresh.
    keys->child(0)->setText(0, " EMP_KEY ");
    ui.Click("aNext");
    EXPECT_TRUE(wizard->EditFrame->smmEdit->Text().contains("CONSTRAINT EMP_KEY"));

    ui.Click("aReady");
    EXPECT_TRUE(wizard->Succeeded);
    EXPECT_EQ(Sandbox.Rows("SELECT * FROM SCOTT.EMP_NEW ORDER BY 1"),
              Sandbox.Rows("SELECT * FROM SCOTT.EMP ORDER BY 1"));
    // The explorer shows the copy, and its editor opens.
    const int windows = Windows.GetCount();
    // The test calls this step itself after the run. It is the part that informs the explorer and
    // opens the editor, and the results are looked at only after Settle.
    wizard->AfterDuplicate();
    Settle();
    EXPECT_THAT(Explored.Nodes, Contains(QString("add SCOTT.EMP_NEW")));
    // Asserted, not just expected: the new window has the old count as its index, and the next
    // line would reach past the end if none had opened.
    ASSERT_EQ(Windows.GetCount(), windows + 1);
    EXPECT_TRUE(Windows.GetWindow(windows)->windowTitle().contains("EMP_NEW"))
        << Windows.GetWindow(windows)->windowTitle().toStdString();
}

TEST_F(DuplicateWizard, ARunIsAnAppliedChangeOfTheTargetAndAFailedOneLeavesNoneBehind)
{
    const QTemporaryDir folder;
    // Turns on the change log and points it into the temporary folder, which QTemporaryDir removes
    // with its files when the test ends.
    Database.MetaLog = true;
    Database.MetaLogFile = folder.filePath("meta.log");
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Sequence, "EMP_SEQ", "SCOTT");
    TDriver ui(*wizard);
    // A sequence has no sub-objects to choose, so a single step leads from the name straight to
    // the definition.
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    // The same form is used for two runs. With this box unticked a good run ends in the message
    // expected below; the cases that leave the box alone expect none.
    wizard->cbCloseWizard->setChecked(false);
    wizard->cbOpenObject->setChecked(false);
    const QString definition = wizard->EditFrame->smmEdit->Text();
    {
        // The failure is shown where every change's is; backing out of it says nothing more.
        TDialogScript script;
        script.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
        // What runs is the text in the editor, not the definition built earlier. EMP_SEQ already
        // exists, so this statement has to fail, and the TfmCompile dialog is answered with a
        // rollback.
        wizard->EditFrame->SetEditorText("CREATE SEQUENCE SCOTT.EMP_SEQ");
        ui.Click("aReady");
    }
    EXPECT_FALSE(wizard->Succeeded);
    // Backing out must leave no pending change behind, or the second run would start with the
    // remains of the first.
    EXPECT_TRUE(Database.GetChanges().IsEmpty());
    wizard->EditFrame->SetEditorText(definition);
    {
        TDialogScript script;
        // The trailing blank belongs to the message, and the comparison includes it.
        script.ExpectMessage("New object has been successfully created ");
        ui.Click("aReady");
    }
    EXPECT_TRUE(wizard->Succeeded);
    // The list is empty after the failed run as well, so it cannot tell the two outcomes apart.
    // The dictionary count and the log file below do that.
    EXPECT_TRUE(Database.GetChanges().IsEmpty());
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_SEQUENCES WHERE SEQUENCE_NAME = 'EMP_SEQ_NEW'", "SYS"), "1");
    // Applied as every change is, the definition is in the database's change log.
    EXPECT_TRUE(ReadBytes(folder.filePath("meta.log")).contains("EMP_SEQ_NEW"));
}

TEST_F(DuplicateWizard, OnlyACopyThatWasMadeIsShownAndItsEditorOpensOnlyWhenAsked)
{
    // Covers a wizard left without running, a run with the editor not wanted, and a run with it
    // wanted. Only the last may open a window.
    for (const auto& [run, open] : {std::pair{false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "run " << run << ", open " << open);
        FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Sequence, "EMP_SEQ", "SCOTT");
        TDriver ui(*wizard);
        ui.Click("aNext");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
        wizard->cbOpenObject->setChecked(open);
        // Read from the form before the run, so the later checks and the DROP use whatever name
        // this pass was given.
        const QString copy = wizard->edName->text();
        if (run)
            ui.Click("aReady");
        EXPECT_EQ(wizard->Succeeded, run);
        // Explored.Nodes keeps growing over the passes, so its size is noted and only the entries
        // after it are examined. Otherwise the node added in the second pass could answer for the
        // third.
        const qsizetype nodes = Explored.Nodes.size();
        const int windows = Windows.GetCount();
        wizard->AfterDuplicate();
        Settle();
        EXPECT_EQ(Explored.Nodes.mid(nodes).contains("add SCOTT." + copy), run) << Explored.Nodes.join(", ");
        // Run without open, or open without run, leaves the count as it was; both together add
        // one.
        EXPECT_EQ(Windows.GetCount(), windows + (run && open ? 1 : 0));
        // Closes the windows this pass opened, always at the first index after the old ones, since
        // the later ones move up. The loop ends only when the count falls, which is checked after
        // Settle.
        while (Windows.GetCount() > windows) {
            Windows.GetWindow(windows)->close();
            Settle();
        }
        if (run)
            Sandbox.Execute("DROP SEQUENCE SCOTT." + copy);
    }
}

TEST_F(DuplicateWizard, TheSameTableChosenAgainOffersItsDetailsAfreshAndTheDefinitionFollowsThem)
{
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "EMP", "SCOTT");
    TDriver ui(*wizard);
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsObjectDetails);
    // Leaves the triggers out by way of the group's box, which passes its state on to the items
    // under it.
    Group(*wizard, "Triggers")->setCheckState(0, Qt::Unchecked);
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    EXPECT_FALSE(wizard->EditFrame->smmEdit->Text().contains("TRIGGER"));
    // Goes back past the details to the page where the object is chosen. Leaving that page again
    // counts as a new choice even though EMP is still selected.
    while (wizard->pcWizard->ActivePage() != wizard->tsSourceObjects)
        ui.Click("aBack");
    // The first step leaves the source page, the second the page with the name.
    ui.Click("aNext").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsObjectDetails);
    // The earlier unticking is forgotten. The definition must follow the new state, so the text
    // built before cannot be reused.
    EXPECT_EQ(Group(*wizard, "Triggers")->checkState(0), Qt::Checked);
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    EXPECT_TRUE(wizard->EditFrame->smmEdit->Text().contains("TRIGGER")) << wizard->EditFrame->smmEdit->Text();
}

TEST_F(DuplicateWizard, AViewGoneSinceItWasListedIsAnErrorOnLeavingTheObjectsPage)
{
    Sandbox.Execute("CREATE VIEW SCOTT.GONE AS SELECT * FROM SCOTT.DEPT");
    Database.Get<TOraViews>().RefreshNames();
    FormPtr<TfmOraDuplicateWizard> wizard = CreateForm<TfmOraDuplicateWizard>();
    // An empty key preselects only the databases. The wizard stays on its first page, and the next
    // step leads to the list of objects.
    wizard->Preselect(&Database, &Database, {});
    TDriver ui(*wizard);
    ui.Click("aNext");
    // Finds the kind by the value stored with the entry, so neither its caption nor its position
    // matters.
    wizard->cbObjects->setCurrentIndex(wizard->cbObjects->findData(static_cast<int>(ObjectKind::View)));
    const auto rows = wizard->lvDupl->findItems("SCOTT.GONE", Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    wizard->lvDupl->setCurrentItem(rows.first());
    // The page was filled while the view still existed and goes on showing it. After the drop and
    // the refresh the database no longer knows it, and the difference comes to light only when the
    // page is left.
    Sandbox.Execute("DROP VIEW SCOTT.GONE");
    Database.Get<TOraViews>().RefreshNames();
    {
        TDialogScript script;
        // The message names the object without its schema, while the list shows it as SCOTT.GONE.
        script.ExpectMessage("Object 'GONE' not found in database 'ORCL'");
        ui.Click("aNext");
    }
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsSourceObjects);
}

TEST_F(DuplicateWizard, OffersTheConnectedDatabasesSortedByAliasWhenTheExplorerSortsThem)
{
    TSandboxDatabase otherSandbox("ARCH");
    TOraDatabase& other = Register("ARCH", otherSandbox);
    TSandboxDatabase idleSandbox("IDLE");
    // Registered but not connected, so IDLE may appear in neither list, whichever way they are
    // sorted.
    Register("IDLE", idleSandbox);
    other.ConnectOrThrow();
    const auto offered = [](const QComboBox& combo) {
        QStringList aliases;
        for (int index = 0; index < combo.count(); ++index)
            aliases += combo.itemText(index);
        return aliases;
    };
    // Unsorted, the fixture's own ORCL comes before ARCH, which was registered later; sorted by
    // alias they change places.
    for (const auto& [sorted, expected] :
         {std::pair{false, QStringList{"ORCL", "ARCH"}}, {true, QStringList{"ARCH", "ORCL"}}}) {
        // Set before the form is created, because a new form already has its lists filled when
        // they are read below.
        Settings.GetDBExplorerOptions().SortByAliases = sorted;
        FormPtr<TfmOraDuplicateWizard> wizard = CreateForm<TfmOraDuplicateWizard>();
        EXPECT_EQ(offered(*wizard->cbSourceDB), expected) << sorted;
        EXPECT_EQ(offered(*wizard->cbTargetDB), expected) << sorted;
    }
    // Puts the option back to unsorted, as the last pass left it switched on.
    Settings.GetDBExplorerOptions().SortByAliases = false;
}

TEST_F(DuplicateWizard, IntoTheSameSchemaOfAnotherDatabaseWhereTheNameIsTakenANumberIsAddedWithoutTheSuffix)
{
    TSandboxDatabase targetSandbox("ORCL2");
    TOraDatabase& target = RegisterConnected("ORCL2", targetSandbox);
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "DEPT", "SCOTT", &target);
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam);
    ASSERT_EQ(wizard->cbNameSpace->currentText(), "SCOTT");
    // The schema has the same name but belongs to another database, so this does not count as a
    // copy beside itself. DEPT is taken there, and the number goes straight onto the name: DEPT1,
    // not DEPT_NEW.
    EXPECT_EQ(wizard->edName->text(), "DEPT1");
}

TEST_F(DuplicateWizard, DroppedOntoAnotherDatabaseKeepsTheNameAndCopiesTheRows)
{
    TSandboxDatabase targetSandbox("ORCL2");
    // Dropped before the target is registered and connected, so the name is free there and is
    // proposed unchanged.
    targetSandbox.Execute("DROP TABLE SCOTT.DEPT CASCADE CONSTRAINTS", "SYS");
    TOraDatabase& target = RegisterConnected("ORCL2", targetSandbox);
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "DEPT", "SCOTT", &target);
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam);
    EXPECT_EQ(wizard->edName->text(), "DEPT");
    TDriver ui(*wizard);
    // The first click ticks the box for the rows; the other two go from the name to the details
    // and on to the definition.
    ui.Click("chCopyData").Click("aNext").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    EXPECT_EQ(wizard->EditFrame->smmEdit->Text().count("INSERT INTO SCOTT.DEPT("), 4);
    wizard->cbOpenObject->setChecked(false);
    ui.Click("aReady");
    EXPECT_TRUE(wizard->Succeeded);
    EXPECT_EQ(targetSandbox.Rows("SELECT * FROM SCOTT.DEPT ORDER BY 1"),
              Sandbox.Rows("SELECT * FROM SCOTT.DEPT ORDER BY 1"));
}

TEST_F(DuplicateWizard, TheTableBoxesChooseWhetherRowsAndGrantsComeAlong)
{
    Sandbox.Execute("GRANT SELECT ON SCOTT.DEPT TO HR");
    // All four combinations are tried, so a box that also switched the other choice would be
    // noticed. The copies are never run, and DEPT_NEW therefore stays free for each pass.
    for (const auto& [rows, grants] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(QString("rows %1, grants %2").arg(rows).arg(grants).toStdString());
        FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "DEPT", "SCOTT");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam);
        // Rows are left behind and grants come along until the boxes say otherwise.
        EXPECT_FALSE(wizard->chCopyData->isChecked());
        EXPECT_TRUE(wizard->chIncludeGrants->isChecked());
        TDriver ui(*wizard);
        // A click flips the box, so it is needed only where the wish differs from the starting
        // state: for rows when they are wanted, for grants when they are not.
        if (rows)
            ui.Click("chCopyData");
        if (!grants)
            ui.Click("chIncludeGrants");
        // A table with details takes two steps to the definition and one without takes a single
        // step. The limit also keeps a wizard that stops moving from holding the test in an
        // endless loop.
        for (int step = 0; step < 2 && wizard->pcWizard->ActivePage() != wizard->tsFinish; ++step)
            ui.Click("aNext");
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
        const QString definition = wizard->EditFrame->smmEdit->Text();
        // Compares presence with the wish, so the line demands the text when the box is ticked and
        // forbids it when it is not.
        EXPECT_EQ(definition.contains("INSERT INTO SCOTT.DEPT_NEW"), rows) << definition;
        EXPECT_EQ(definition.contains("GRANT SELECT ON SCOTT.DEPT_NEW TO HR"), grants) << definition;
    }
}

TEST_F(DuplicateWizard, LostValuesAreAWarningBeforeTheRun)
{
    // The rows go to another database and have to be written into INSERT statements. The long CLOB
    // text does not fit there, and a marker text takes its place.
    Sandbox.Execute("CREATE TABLE SCOTT.WIDE (ID NUMBER, TEXT CLOB);\n"
                    "INSERT INTO SCOTT.WIDE VALUES (1, RPAD('x', 5000, 'y'))");
    TSandboxDatabase targetSandbox("ORCL2");
    TOraDatabase& target = RegisterConnected("ORCL2", targetSandbox);
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "WIDE", "SCOTT", &target);
    TDriver ui(*wizard);
    ui.Click("chCopyData");
    // Prepared before the step, since the warning comes while the definition is being built. WIDE
    // has no sub-objects, so that happens on the first step.
    TDialogScript script;
    script.ExpectMessage("Some values of SCOTT.WIDE could not be written and were replaced by marker texts");
    ui.Click("aNext");
    // The warning does not hold the user back: the page changes, and the definition already
    // contains the marker as a string literal.
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    EXPECT_TRUE(wizard->EditFrame->smmEdit->Text().contains("'-- !!! LOB value is too long !!! --'"));
}

TEST_F(DuplicateWizard, ATriggerIsCopiedOntoItsOwnTable)
{
    // Even when dropped onto another database.
    TSandboxDatabase otherSandbox("ORCL2");
    TOraDatabase& other = RegisterConnected("ORCL2", otherSandbox);
    // The other database is passed as the target on purpose, and the wizard has to disregard it.
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Trigger, "EMP_BI", "SCOTT", &other);
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam);
    EXPECT_FALSE(wizard->cbTargetDB->isEnabled());
    // A trigger needs its table, so the target falls back to the source database and the box for
    // it is locked. That makes it a copy beside the original, which is why the proposed name
    // carries the suffix.
    EXPECT_EQ(wizard->TargetDatabase(), &Database);
    EXPECT_EQ(wizard->edName->text(), "EMP_BI_NEW");
    TDriver ui(*wizard);
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    const QString definition = wizard->EditFrame->smmEdit->Text();
    EXPECT_TRUE(definition.contains("TRIGGER SCOTT.EMP_BI_NEW")) << definition;
    EXPECT_TRUE(definition.contains("ON SCOTT.EMP")) << definition;
    wizard->cbOpenObject->setChecked(false);
    ui.Click("aReady");
    EXPECT_TRUE(wizard->Succeeded);
    // Asks the source's sandbox: the copy exists there and sits on EMP, the table of the original
    // trigger.
    EXPECT_EQ(Sandbox.Value("SELECT TABLE_NAME FROM DBA_TRIGGERS WHERE TRIGGER_NAME = 'EMP_BI_NEW'", "SYS"), "EMP");
}

TEST_F(DuplicateWizard, TheObjectsPageListsTheObjectsOfTheChosenSchema)
{
    FormPtr<TfmOraDuplicateWizard> wizard = CreateForm<TfmOraDuplicateWizard>();
    wizard->Preselect(&Database, &Database, {});
    TDriver ui(*wizard);
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsSourceObjects);
    EXPECT_EQ(wizard->ccbSchemas->itemText(0), "(none)");
    const int tables = wizard->cbObjects->findData(static_cast<int>(ObjectKind::Table));
    ASSERT_GE(tables, 0);
    wizard->cbObjects->setCurrentIndex(tables);
    ui.Set("ccbSchemas", "SCOTT");
    // The first object of the list is the one chosen.
    EXPECT_EQ(wizard->lvDupl->currentRow(), 0);
    // The list is filled again for each schema. Switching back and forth shows that the first row
    // is chosen after every refill and not only after the first.
    ui.Set("ccbSchemas", "HR");
    EXPECT_EQ(wizard->lvDupl->currentRow(), 0);
    ui.Set("ccbSchemas", "SCOTT");
    QStringList listed;
    for (int row = 0; row < wizard->lvDupl->count(); ++row)
        listed += wizard->lvDupl->item(row)->text();
    // Needed beside the next check, because all_of is also true for an empty list.
    EXPECT_TRUE(listed.contains("SCOTT.EMP")) << listed.join(", ").toStdString();
    EXPECT_TRUE(std::ranges::all_of(listed, [](const QString& name) { return name.startsWith("SCOTT."); }))
        << listed.join(", ").toStdString();
}

TEST_F(DuplicateWizard, TheIconViewIsKeptForTheNextWizard)
{
    {
        FormPtr<TfmOraDuplicateWizard> wizard = CreateForm<TfmOraDuplicateWizard>();
        EXPECT_EQ(wizard->lvDupl->viewMode(), QListView::ListMode);
        // The inner block destroys this form before the next one is created, so the view has to be
        // remembered outside the form.
        wizard->bbIcons->trigger();
        EXPECT_EQ(wizard->lvDupl->viewMode(), QListView::IconMode);
    }
    FormPtr<TfmOraDuplicateWizard> wizard = CreateForm<TfmOraDuplicateWizard>();
    EXPECT_EQ(wizard->lvDupl->viewMode(), QListView::IconMode);
    EXPECT_TRUE(wizard->bbIcons->isChecked());
}

// Adds nothing to its base. GoogleTest uses the class name as the suite name, so the picture case
// can be chosen or left out by filter on its own.
class GalleryDuplicate : public DuplicateWizard {};

TEST_F(GalleryDuplicate, DuplicateWizard)
{
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "EMP", "SCOTT");
    TDriver(*wizard).Click("aNext");
    // Has no expectations of its own; it hands the form over for its pages to be saved, after a
    // step to the details has filled that page.
    SavePages(*wizard, "duplicate-wizard");
}

TEST_F(Duplicate, GrantsComeAlongWhenAskedFor)
{
    Sandbox.Execute("GRANT SELECT ON SCOTT.DEPT TO HR");
    for (const bool grants : {false, true}) {
        TDuplicateRequest request;
        request.SourceFullName = "SCOTT.DEPT";
        request.NewName = "DEPT_NEW";
        request.NewSchema = "SCOTT";
        request.IncludeGrants = grants;
        // Both passes ask for the same copy and differ only in the flag. The script is never run,
        // so DEPT_NEW is still free the second time.
        EXPECT_EQ(BuildDuplicateDefinition(Database, request).contains("GRANT SELECT ON SCOTT.DEPT_NEW TO HR"), grants);
    }
}

TEST_F(Duplicate, OtherKindsTakeTheirNewNames)
{
    // Expected is a fragment and not the whole script. It shows where the new name has to stand
    // for that kind, such as after END for a function.
    struct Case {
        CollectionKind Kind;
        QString Source;
        QString NewName;
        QString NewSchema;
        QString Expected;
    };
    for (const Case& c : {
             Case{CollectionKind::Sequences, "SCOTT.EMP_SEQ", "EMP_SEQ2", "SCOTT", "CREATE SEQUENCE SCOTT.EMP_SEQ2"},
             Case{CollectionKind::Synonyms, "SCOTT.STAFF", "STAFF2", "SCOTT", "SYNONYM SCOTT.STAFF2 FOR SCOTT.EMP"},
             Case{CollectionKind::Users, "HR", "HR2", "", "CREATE USER HR2"},
             Case{CollectionKind::Functions, "SCOTT.ANNUAL_PAY", "ANNUAL_PAY2", "SCOTT", "END ANNUAL_PAY2;"},
         }) {
        // Designated initializers have to follow the order in which the struct declares its
        // members. Those left out keep their defaults, so rows and grants are not mentioned here.
        TDuplicateRequest request{
            .Kind = c.Kind, .SourceFullName = c.Source, .NewName = c.NewName, .NewSchema = c.NewSchema};
        const QString script = BuildDuplicateDefinition(Database, request);
        EXPECT_TRUE(script.contains(c.Expected)) << script;
        EXPECT_EQ(Run(Database, script), QStringList()) << script;
    }
}

TEST_F(Duplicate, FilesOfACopyAreNamedAfterItAndNumbered)
{
    // Gives group 3 a second file in another folder, so that the numbering of the copied files has
    // something to count.
    Sandbox.Execute("ALTER DATABASE ADD LOGFILE MEMBER '/u02/redo03b.log' TO GROUP 3", "SYS");
    // Check is a query on the dictionary and Files the answer it must give after the script has
    // run; Expected holds fragments of the script itself.
    struct Case {
        CollectionKind Kind;
        QString Source;
        QString NewName;
        QStringList Expected;
        QString Check;
        QStringList Files;
    };
    // A file is named after the copy with a running number added: DATA2 and 1 give DATA21.DBF,
    // group 4 gives REDO41.LOG and REDO42.LOG. Each file stays in the folder of the one it stands
    // for, and the number goes on across folders.
    for (const Case& c : {
             Case{CollectionKind::Tablespaces,
                  "USERS",
                  "DATA2",
                  {"CREATE TABLESPACE DATA2", "'/u01/oradata/DATA21.DBF'"},
                  "SELECT FILE_NAME FROM DBA_DATA_FILES WHERE TABLESPACE_NAME = 'DATA2'",
                  {"/u01/oradata/DATA21.DBF"}},
             // Only the number after GROUP changes, and every 3 of the file names stays.
             Case{CollectionKind::RedoLogGroups,
                  "3",
                  "4",
                  {"ADD LOGFILE GROUP 4", "'/u01/oradata/REDO41.LOG'", "'/u02/REDO42.LOG'"},
                  "SELECT MEMBER FROM V$LOGFILE WHERE GROUP# = 4 ORDER BY 1",
                  {"/u01/oradata/REDO41.LOG", "/u02/REDO42.LOG"}},
         }) {
        const QString script =
            BuildDuplicateDefinition(Database, {.Kind = c.Kind, .SourceFullName = c.Source, .NewName = c.NewName});
        for (const QString& expected : c.Expected)
            EXPECT_TRUE(script.contains(expected)) << script;
        // A file name left over from the source would point the copy at files that are already in
        // use.
        EXPECT_FALSE(script.contains("users01") || script.contains("redo03")) << script;
        EXPECT_EQ(Run(Database, script), QStringList()) << script;
        EXPECT_EQ(Sandbox.Column(c.Check, "SYS"), c.Files);
    }
}

TEST_F(Duplicate, AViewsConstraintsAndTriggersTakeNewNames)
{
    // The view carries both things that need a new name beside the original: the constraint of its
    // WITH CHECK OPTION and an INSTEAD OF trigger.
    Sandbox.Execute("CREATE VIEW SCOTT.V_DEPT AS SELECT DEPTNO, DNAME FROM SCOTT.DEPT WHERE DEPTNO > 5 "
                    "WITH CHECK OPTION CONSTRAINT V_CHK;\n"
                    "CREATE TRIGGER SCOTT.V_DEPT_IOI INSTEAD OF INSERT ON SCOTT.V_DEPT FOR EACH ROW\n"
                    "BEGIN\n  INSERT INTO SCOTT.DEPT (DEPTNO, DNAME) VALUES (:NEW.DEPTNO, :NEW.DNAME);\nEND;\n/");
    // The request lists no new names, unlike the ones for tables, where unlisted sub-objects stay
    // behind. For a view they come along and get the suffix: V_CHK becomes V_CHK_NEW.
    TDuplicateRequest request{
        .Kind = CollectionKind::Views, .SourceFullName = "SCOTT.V_DEPT", .NewName = "V_DEPT2", .NewSchema = "SCOTT"};
    const QString script = BuildDuplicateDefinition(Database, request);
    EXPECT_TRUE(script.contains("CONSTRAINT V_CHK_NEW")) << script;
    EXPECT_TRUE(script.contains("TRIGGER SCOTT.V_DEPT_IOI_NEW")) << script;
    EXPECT_TRUE(script.contains("ON SCOTT.V_DEPT2")) << script;
    EXPECT_EQ(Run(Database, script), QStringList()) << script;
    // The trigger has to sit on the copy. If its ON clause still named V_DEPT, the script could
    // run without errors and this query would show it.
    EXPECT_EQ(Sandbox.Value("SELECT TABLE_NAME FROM DBA_TRIGGERS WHERE TRIGGER_NAME = 'V_DEPT_IOI_NEW'", "SYS"),
              "V_DEPT2");
    EXPECT_EQ(Sandbox.Value("SELECT TABLE_NAME FROM DBA_CONSTRAINTS WHERE CONSTRAINT_NAME = 'V_CHK_NEW'", "SYS"),
              "V_DEPT2");
}

TEST_F(DuplicateWizard, ARedoLogGroupIsProposedTheFirstFreeNumber)
{
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::RedoLogGroup, "3", "");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsNewObjectParam);
    EXPECT_GE(wizard->cbObjects->findText("Tablespaces"), 0);
    // A group is identified by a number, so the proposal is not 3 with a suffix but the first
    // number that no group uses.
    EXPECT_EQ(wizard->edName->text(), "4");
    TDriver ui(*wizard);
    // Letters are refused: a group is named by its number.
    ui.Type("edName", "5a");
    EXPECT_EQ(wizard->edName->text(), "5");
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    const QString definition = wizard->EditFrame->smmEdit->Text();
    EXPECT_TRUE(definition.contains("ADD LOGFILE GROUP 5")) << definition;
    // The file name follows the typed number, not the proposed one: group 5, first file, gives
    // REDO51.LOG.
    EXPECT_TRUE(definition.contains("'/u01/oradata/REDO51.LOG'")) << definition;
}

TEST_F(Duplicate, AUserGetsThePlaceholderPasswordOfTheSetting)
{
    // Held for the whole test, so the setting is written while the temporary registry is in place.
    const TTemporaryRegistry store;
    for (const QString& placeholder : {QString("reset_after_setup"), QString("Chosen_Pw1")}) {
        // The first pass writes nothing and so checks the text used when the setting is absent;
        // the second writes its own and expects to find it.
        if (placeholder != "reset_after_setup")
            TRegistryKey(ProgramRegistryRoot).WriteString("PlaceholderPassword", placeholder);
        // The placeholder stands in for the password when the user is read.
        Reconnect();
        const QString script = BuildDuplicateDefinition(
            Database, {.Kind = CollectionKind::Users, .SourceFullName = "HR", .NewName = "HR_" + placeholder.left(1)});
        // The password stands in double quotes, which in Oracle keeps its case as written.
        EXPECT_TRUE(script.contains("IDENTIFIED BY \"" + placeholder + "\"")) << script;
    }
}

TEST_F(DuplicateWizard, TheDefaultSchemaIsTheTargetLoginsForTheDefinitionToo)
{
    const QString login = Database.GetCurrentUserName();
    // If the login were HR, the two checks at the end would contradict each other, so the test
    // stops here.
    ASSERT_NE(login, "HR");
    FormPtr<TfmOraDuplicateWizard> wizard = OpenOn(ObjectKind::Table, "COUNTRIES", "HR");
    TDriver ui(*wizard);
    // The order counts: choosing a schema makes the form propose a name again, so the typed name
    // has to come after it.
    ui.Set("cbNameSpace", "< Default >").Set("edName", "COUNTRIES_COPY").Click("aNext");
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("aNext");
    const QString definition = wizard->EditFrame->smmEdit->Text();
    // The login's name is written out in the definition, so the table's place does not depend on
    // who runs the script. HR, the owner of the source, must not be used for the copy.
    EXPECT_TRUE(definition.contains("CREATE TABLE " + login + ".COUNTRIES_COPY")) << definition;
    EXPECT_FALSE(definition.contains("HR.COUNTRIES_COPY")) << definition;
}

} // namespace
} // namespace quillon::test
