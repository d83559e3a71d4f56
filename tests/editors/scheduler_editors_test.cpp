/*
 * Checks the editors of scheduler objects in both directions: from their controls to the
 * DBMS_SCHEDULER calls that a sandbox server receives, and from stored objects back into the
 * controls. A new object is sent as a creation, while an existing one sends just the settings that
 * were changed, so many tests compile, clear the journal and compile again. Jobs and windows are
 * found through their job class or window group, which is why they are opened with OpenPart
 * instead of Open. Several tests end by running the object's own drop script and looking its name
 * up again.
 */
#include "editors/framework/compile_dialog.h"
#include "editors/scheduler/calendar_editors.h"
#include "editors/scheduler/chain_editor.h"
#include "editors/scheduler/program_job_editors.h"
#include "editors/support/editor_test.h"
#include "metadata/support/grammar.h"
#include "server/server.h"

#include <QRegularExpression>

namespace quillon::test {
namespace {

// The tests count on sample objects that the sandbox brings along, such as SCOTT.NIGHTLY,
// RAISE_PROGRAM, PAYROLL, RAISE_JOB and WEEKEND_WINDOW. Renaming a sample or adding a row to one
// changes names and counts expected here.
class SchedulerEditors : public TEditorTest {
protected:
    // The form is named by the caller, and the reference cast throws std::bad_cast if the window
    // is of another class.
    template <class Form>
    static Form& Editor(const TDriver& ui)
    {
        return dynamic_cast<Form&>(ui.Window());
    }
    /// Adds the rule R1 (TRUE, END) through the chain's Add rule dialog.
    static void AddRuleR1(TDriver& ui)
    {
        // The script has to be in place before the click, because the click returns after the
        // dialog has been answered and closed.
        TDialogScript dialogs;
        dialogs.Expect<TfmAddScheduleChainRule>([](TDriver& dialog) {
            dialog.Type("edRuleName", "R1").Type("edCondition", "TRUE").Type("edAction", "END");
            dialog.Click("OkCancelFrame.buOK");
        });
        ui.Click("aAddRule");
    }
    static QString Sent(const QStringList& executed) { return executed.join("\n"); }
    /// An object of the kind made in its editor under the name it proposes, which its collection lists after another
    /// one, as the explorer names it; the journal is cleared after it. Empty when it is not listed so.
    template <class Collection>
    TExplorerObject MadeAfterAnother(ObjectKind kind, const QString& name)
    {
        New(kind).Click("aCompile");
        // The new object is looked up in the collection of names, from which the explorer object
        // is then built.
        auto& items = Database.Get<Collection>().EnsureNamesRefreshed();
        Sandbox.ClearJournal();
        const auto* made = items.FindItem(name);
        // An object listed first would prove nothing: an editor that just takes the first class or
        // group would pass too. That case therefore counts as a failure of the set-up.
        if (!made || items.begin()->GetName() == name) {
            // ADD_FAILURE records the failure but does not leave the test. The empty object
            // returned after it lets the caller stop with its own ASSERT.
            ADD_FAILURE() << name.toStdString() << " is not listed after another one";
            return {};
        }
        return TExplorerObject::CreateFromItem(*made);
    }
    /// The blocks as a script of the outside grammar.
    static bool AreValidBlocks(const QStringList& blocks)
    {
        // A slash on a line of its own ends each block, the last one included, as the grammar
        // expects of a script.
        return IsValidOracleScript(blocks.join("\r\n/\r\n") + "\r\n/\r\n");
    }
    /// A job of its class or a window of its group, as the explorer names it.
    TDriver OpenPart(const QString& parent, const QString& name, bool window = false)
    {
        // Jobs and windows sit in collections of different types, so the cast to the common base
        // gives both arms of the conditional one type. The parent has to exist; a missing part is
        // reported by the exception below.
        TOraCollectionBase& parts =
            window ? static_cast<TOraCollectionBase&>(
                Database.Get<TOraSchedulerWindowGroups>().EnsureNamesRefreshed().FindItem(parent)->GetWindows())
                   : Database.Get<TOraSchedulerJobClasses>().EnsureNamesRefreshed().FindItem(parent)->GetJobs();
        // The part may have been created a moment ago in the same test, so the names are read
        // again before the lookup.
        parts.RefreshNames();
        TOraCollectionItemBase* item = parts.FindItem(name);
        if (!item)
            throw EError("No such part: " + name);
        return Open(TExplorerObject::CreateFromItem(*item));
    }
    /// Drops the object with the script that its item writes, and answers whether the server had it.
    template <class Collection>
    bool DropsOnTheServer(const QString& name, TOraCollectionBase* collection = nullptr)
    {
        // A job is not in a collection of its own but in that of its class, so the caller can pass
        // that one; Collection is then not used. The answer is false when the name is not listed
        // before the drop, or is still listed after it.
        TOraCollectionBase& items = collection ? *collection : Database.Get<Collection>();
        items.RefreshNames();
        TOraCollectionItemBase* item = items.FindItem(name);
        if (!item)
            return false;
        Database.ExecScript(item->GetDropDDL());
        items.RefreshNames();
        // Looked up by name again, since the refresh may have replaced the item that wrote the
        // script.
        return items.FindItem(name) == nullptr;
    }
};

TEST_F(SchedulerEditors, AJobRunsABlockOnItsIntervalAndItsBoxesAreChangedLater)
{
    TDriver ui = New(ObjectKind::SchedulerJob);
    auto& editor = Editor<TfmSchedulerJobView>(ui);
    EXPECT_EQ(ui.Text("edName"), "SCHED_JOB1");
    EXPECT_FALSE(ui.IsEnabled("cbSchema"));
    EXPECT_FALSE(editor.tsArguments->TabVisible());
    // The name is trimmed and put in upper case: "  my_job " is sent as MY_JOB, and the box shows
    // it that way after the compile.
    ui.Type("edName", "  my_job ");
    editor.frmBody->SetEditorText("begin log('x'); end;");
    EXPECT_TRUE(ui.IsEnabled("cbQueue"));
    // A job starts either by time or by an event. Typing an interval therefore locks the queue and
    // its agent and keeps the condition page hidden.
    ui.Type("edRepeatInterval", "FREQ=DAILY");
    EXPECT_FALSE(ui.IsEnabled("cbQueue"));
    EXPECT_FALSE(ui.IsEnabled("cbQueueAgent"));
    EXPECT_FALSE(editor.tsQueueEventCondition->TabVisible());

    ui.Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());
    const QString sent = Sent(Executed());
    for (const char* part :
         {"CREATE_JOB", "job_name => 'MY_JOB'", "job_type => 'PLSQL_BLOCK'", "repeat_interval => 'FREQ=DAILY'",
          "begin log(''x''); end;", "'logging_level'", "'restartable'", "'stop_on_window_close'"})
        EXPECT_TRUE(sent.contains(part)) << part << "\n" << sent;
    // The settings are attributes set on an existing job, so the creation has to come first.
    EXPECT_LT(sent.indexOf("CREATE_JOB"), sent.indexOf("'logging_level'")) << sent;
    EXPECT_TRUE(AreValidBlocks(Executed())) << sent;
    EXPECT_EQ(ui.Text("edName"), "MY_JOB");
    // From here on the same window edits the stored job: what identifies it is locked, and the
    // arguments page comes up.
    EXPECT_FALSE(ui.IsEnabled("edName"));
    EXPECT_FALSE(ui.IsEnabled("cbProgramType"));
    EXPECT_TRUE(editor.tsArguments->TabVisible());

    Sandbox.ClearJournal();
    // The enabled box is no attribute: it becomes a call to ENABLE, while the number of runs goes
    // out as an attribute. Neither may bring the creation back.
    ui.Set("chEnabled", true).Set("seMaxRuns", 5).Click("aCompile");
    const QString altered = Sent(Executed());
    EXPECT_TRUE(altered.contains("DBMS_SCHEDULER.ENABLE")) << altered;
    EXPECT_TRUE(altered.contains("attribute => 'MAX_RUNS', value => 5")) << altered;
    EXPECT_FALSE(altered.contains("CREATE_JOB")) << altered;
    // Asks the server on each call, so the same lambda tells the state after ticking and after
    // unticking.
    const auto enabled = [this] {
        return Sandbox.Value("SELECT ENABLED FROM DBA_SCHEDULER_JOBS WHERE JOB_NAME = 'MY_JOB'");
    };
    EXPECT_EQ(enabled(), "TRUE");
    // Unticking takes the job out of the schedule again.
    Sandbox.ClearJournal();
    ui.Set("chEnabled", false).Click("aCompile");
    EXPECT_TRUE(Sent(Executed()).contains("DBMS_SCHEDULER.DISABLE")) << Sent(Executed());
    EXPECT_EQ(enabled(), "FALSE");
    // The job was created without naming a class and is therefore found among the jobs of
    // DEFAULT_JOB_CLASS.
    EXPECT_TRUE(DropsOnTheServer<TOraSchedulerJobClasses>(
        "MY_JOB", &Database.Get<TOraSchedulerJobClasses>().FindItem("DEFAULT_JOB_CLASS")->GetJobs()));
}

TEST_F(SchedulerEditors, ANewObjectAskedForInAnotherSchemaIsMadeInThatOfTheUser)
{
    for (const ObjectKind kind : {ObjectKind::SchedulerJob, ObjectKind::SchedulerProgram}) {
        TDriver ui = New(kind, "HR");
        // The schema box shows the current user although HR was handed to New.
        EXPECT_EQ(ui.Text("cbSchema"), Database.GetCurrentUserName()) << int(kind);
        ui.Window().close();
    }
}

// The three ways to start a job exclude one another. The test walks through a named schedule,
// typed dates and a queue, and then stores the queue variant to see it come back.
TEST_F(SchedulerEditors, AJobRunsOnOneOfASchedulesItsDatesOrAQueue)
{
    // Inserted before the window opens, so that the list of agents filled there contains it.
    Sandbox.Execute("INSERT INTO DBA_AQ_AGENTS (AGENT_NAME) VALUES ('ORDERS_AGENT')");
    TDriver ui = New(ObjectKind::SchedulerJob);
    auto& editor = Editor<TfmSchedulerJobView>(ui);
    // A named schedule brings its own start, end and interval, so it locks the date boxes as well
    // as the queue.
    ui.Set("cbScheduleName", "SCOTT.NIGHTLY");
    for (const char* off : {"edStartDate", "edEndDate", "edRepeatInterval", "cbQueue", "cbQueueAgent"})
        EXPECT_FALSE(ui.IsEnabled(off)) << off;
    ui.Set("cbScheduleName", 0);
    EXPECT_TRUE(ui.IsEnabled("edRepeatInterval"));
    EXPECT_FALSE(editor.tsQueueEventCondition->TabVisible());
    ui.Set("cbQueue", "SYSTEM.ORDERS_Q");
    EXPECT_TRUE(editor.tsQueueEventCondition->TabVisible());
    // The condition page needs a queue and no schedule. The queue stays chosen while a schedule
    // hides the page, so taking the schedule away is enough to bring the page back.
    ui.Set("cbScheduleName", "SCOTT.NIGHTLY");
    EXPECT_FALSE(editor.tsQueueEventCondition->TabVisible());
    ui.Set("cbScheduleName", 0);
    EXPECT_TRUE(editor.tsQueueEventCondition->TabVisible());
    EXPECT_FALSE(ui.IsEnabled("edRepeatInterval"));
    // The agents of the database are offered, after the choice of none.
    ASSERT_EQ(editor.cbQueueAgent->count(), 2);
    EXPECT_EQ(editor.cbQueueAgent->itemText(1), "ORDERS_AGENT");
    ui.Set("cbQueueAgent", "ORDERS_AGENT");

    // The events are bits of one number, in the order of the list.
    editor.ccbRaiseEvents->SetMask((1 << 0) | (1 << 7));
    editor.frmBody->SetEditorText("null;");
    editor.frmQueueEventCondition->SetEditorText("tab.user_data.x = 1");
    ui.Click("aCompile");
    const QString sent = Sent(Executed());
    // Bit 0 is the first entry of the event list and bit 7 the eighth, so the mask 1 + 128 = 129
    // has to be written out as JOB_STARTED and JOB_DISABLED.
    EXPECT_TRUE(sent.contains("JOB_STARTED")) << sent;
    EXPECT_TRUE(sent.contains("JOB_DISABLED")) << sent;
    EXPECT_TRUE(sent.contains("SYSTEM.ORDERS_Q")) << sent;
    EXPECT_TRUE(sent.contains("ORDERS_AGENT")) << sent;

    TDriver again = OpenPart("DEFAULT_JOB_CLASS", "SCHED_JOB1");
    auto& loaded = Editor<TfmSchedulerJobView>(again);
    EXPECT_EQ(again.Text("cbQueue"), "SYSTEM.ORDERS_Q");
    EXPECT_EQ(loaded.ccbRaiseEvents->Mask(), (1 << 0) | (1 << 7));
    // The condition of the event shows, and stays as it was made.
    EXPECT_TRUE(loaded.tsQueueEventCondition->TabVisible());
    EXPECT_EQ(loaded.frmQueueEventCondition->GetEditorText(), "tab.user_data.x = 1");
    EXPECT_TRUE(loaded.frmQueueEventCondition->ReadOnly());
    EXPECT_EQ(again.Text("cbQueueAgent"), "ORDERS_AGENT");
    // What decides when an existing job starts is locked, whereas its limits, logging and flags
    // stay open to change.
    for (const char* off : {"cbQueue", "cbQueueAgent", "edRepeatInterval", "edStartDate", "cbScheduleName"})
        EXPECT_FALSE(again.IsEnabled(off)) << off;
    for (const char* on : {"edSchedLimit", "cbLoggingLevel", "seMaxFailures", "seJobPriority", "seMaxRuns",
                           "ccbRaiseEvents", "chEnabled", "chAutodrop", "chRestartable", "chStopOnWindow"})
        EXPECT_TRUE(again.IsEnabled(on)) << on;
}

TEST_F(SchedulerEditors, EachSettingOfAnExistingJobMarksTheWindowChanged)
{
    // The check boxes are toggled rather than set, so they change whatever state RAISE_JOB is
    // stored in. The typed values have to differ from the stored ones, or the control would not
    // count as changed.
    struct Case {
        const char* Control;
        std::function<void(TDriver&)> Change;
    };
    const Case cases[]{
        {"edSchedLimit", [](TDriver& ui) { ui.Type("edSchedLimit", "+000 02:00:00"); }},
        {"seMaxRuns", [](TDriver& ui) { ui.Set("seMaxRuns", 9); }},
        {"seMaxFailures", [](TDriver& ui) { ui.Set("seMaxFailures", 4); }},
        {"seJobPriority", [](TDriver& ui) { ui.Set("seJobPriority", 5); }},
        {"chRestartable", [](TDriver& ui) { ui.Set("chRestartable", !ui.IsChecked("chRestartable")); }},
        {"chStopOnWindow", [](TDriver& ui) { ui.Set("chStopOnWindow", !ui.IsChecked("chStopOnWindow")); }},
        {"chAutodrop", [](TDriver& ui) { ui.Set("chAutodrop", !ui.IsChecked("chAutodrop")); }}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Control);
        // A fresh window for each case: in a shared one, the mark set by the first control would
        // hide a later control that fails to set it.
        TDriver ui = OpenPart("DEFAULT_JOB_CLASS", "RAISE_JOB");
        auto& editor = Editor<TfmSchedulerJobView>(ui);
        ASSERT_FALSE(editor.GetModifiedState());
        test.Change(ui);
        EXPECT_TRUE(editor.GetModifiedState());
        // The mark is taken back so that closing the window finds no unsaved change to ask about.
        editor.SetModified(false);
        ui.Window().close();
        DestroyAllForms();
    }
}

TEST_F(SchedulerEditors, AJobOpensWithTheLimitsAndBoxesItWasMadeWith)
{
    TDriver ui = New(ObjectKind::SchedulerJob);
    Editor<TfmSchedulerJobView>(ui).frmBody->SetEditorText("null;");
    // The three numbers differ from one another, so a value stored or loaded under the wrong
    // attribute shows up.
    ui.Set("seMaxRuns", 5).Set("seMaxFailures", 3).Set("seJobPriority", 2);
    ui.Set("chStopOnWindow", true).Set("chRestartable", true).Set("chAutodrop", false);
    ui.Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());
    ui.Window().close();
    TDriver again = OpenPart("DEFAULT_JOB_CLASS", "SCHED_JOB1");
    for (const auto& [box, value] : {std::pair{"seMaxRuns", 5}, {"seMaxFailures", 3}, {"seJobPriority", 2}})
        EXPECT_EQ(again.Find<TSpinEdit>(box).Value(), value) << box;
    // chEnabled was not touched and has to come back clear. chAutodrop was cleared on purpose,
    // which shows that a cleared box is stored as well as a ticked one.
    for (const auto& [box, checked] :
         {std::pair{"chStopOnWindow", true}, {"chRestartable", true}, {"chAutodrop", false}, {"chEnabled", false}})
        EXPECT_EQ(again.IsChecked(box), checked) << box;
}

TEST_F(SchedulerEditors, ANewJobOffersTheUsualPriorityAndKeepsIt)
{
    TDriver ui = New(ObjectKind::SchedulerJob);
    // Oracle's job priorities run from 1, the highest, to 5, with 3 as the default. A box that
    // started at its lowest value would quietly put new jobs ahead of the others.
    EXPECT_EQ(ui.Find<TSpinEdit>("seJobPriority").Value(), 3);
    Editor<TfmSchedulerJobView>(ui).frmBody->SetEditorText("null;");
    ui.Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_FALSE(Sent(Executed()).contains("job_priority', value => 1")) << Sent(Executed());
    ui.Window().close();
    // The priority was not touched, so reopening shows whether the 3 on screen is also what the
    // server holds.
    EXPECT_EQ(OpenPart("DEFAULT_JOB_CLASS", "SCHED_JOB1").Find<TSpinEdit>("seJobPriority").Value(), 3);
}

TEST_F(SchedulerEditors, AJobWithoutAnActionLoadsAsOneOnItsProgramAndAProcedureJobAsAProcedure)
{
    TDriver ui = OpenPart("DEFAULT_JOB_CLASS", "RAISE_JOB");
    EXPECT_EQ(ui.Text("cbProgramType"), "Scheduler job program");
    EXPECT_EQ(ui.Text("cbProgramSchema"), "SCOTT");
    EXPECT_EQ(ui.Text("cbProgramName"), "RAISE_PROGRAM");
    EXPECT_EQ(ui.Text("cbScheduleName"), "SCOTT.NIGHTLY");
    // Bits 2 and 3, together 4 + 8 = 12, come from the events stored with the sample job.
    EXPECT_EQ(Editor<TfmSchedulerJobView>(ui).ccbRaiseEvents->Mask(), (1 << 2) | (1 << 3));

    Prepare({"CREATE PROCEDURE SCOTT.PROC AS BEGIN NULL; END;"});
    TDriver fresh = New(ObjectKind::SchedulerJob);
    // A standalone procedure has no member, so choosing that kind locks the box for one.
    fresh.Set("cbProgramType", int(SchedulerJobType::StoredProcedure)).Set("cbProgram", "Procedure");
    EXPECT_FALSE(fresh.IsEnabled("cbProgramSubName"));
    fresh.Set("cbProgramSchema", "SCOTT").Set("cbProgramName", "PROC");
    // The body is put together from the boxes, schema first, and serves as the job's action.
    EXPECT_EQ(Editor<TfmSchedulerJobView>(fresh).frmBody->GetEditorText(), "SCOTT.PROC");
    fresh.Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());
    TDriver again = OpenPart("DEFAULT_JOB_CLASS", "SCHED_JOB1");
    // The stored action has two parts, which could also be read as a package and its member. The
    // editor has to recognise SCOTT as the schema and PROC as a procedure, and leave the member
    // box empty.
    EXPECT_EQ(again.Text("cbProgram"), "Procedure");
    EXPECT_EQ(again.Text("cbProgramSchema"), "SCOTT");
    EXPECT_EQ(again.Text("cbProgramName"), "PROC");
    EXPECT_EQ(again.Text("cbProgramSubName"), "");
}

TEST_F(SchedulerEditors, AJobOnAChainRunsTheChainChosenAndOpensOnIt)
{
    TDriver ui = New(ObjectKind::SchedulerJob);
    auto& editor = Editor<TfmSchedulerJobView>(ui);
    ui.Set("cbProgramType", int(SchedulerJobType::Chain));
    // A chain is picked as OWNER.NAME from a single box, so the separate schema box has no part in
    // it and stays locked.
    EXPECT_TRUE(ui.IsEnabled("cbProgramName"));
    EXPECT_FALSE(ui.IsEnabled("cbProgramSchema"));
    ASSERT_GE(editor.cbProgramName->findText("SCOTT.PAYROLL"), 0);
    ui.Set("cbProgramName", "SCOTT.PAYROLL");
    EXPECT_EQ(editor.frmBody->GetEditorText(), "SCOTT.PAYROLL");
    ui.Click("aCompile");
    const QString sent = Sent(Executed());
    // The patterns allow for the blanks that pad the argument names before the arrow.
    EXPECT_TRUE(sent.contains(QRegularExpression("job_type +=> 'CHAIN'"))) << sent;
    EXPECT_TRUE(sent.contains(QRegularExpression("job_action +=> 'SCOTT.PAYROLL'"))) << sent;

    TDriver again = OpenPart("DEFAULT_JOB_CLASS", "SCHED_JOB1");
    // The expected caption is taken from the list at the position of the enumerator, so the test
    // does not depend on its wording.
    EXPECT_EQ(again.Text("cbProgramType"), editor.cbProgramType->itemText(int(SchedulerJobType::Chain)));
    EXPECT_EQ(again.Text("cbProgramName"), "SCOTT.PAYROLL");
}

TEST_F(SchedulerEditors, AStoredProcedureJobNamesThePackageMemberAndLoadsItsParts)
{
    // The package has a single procedure with a single parameter, which makes P_ID the one row to
    // expect among the arguments.
    Prepare({"CREATE PACKAGE SCOTT.PKG AS PROCEDURE PROC(P_ID NUMBER); END;"});
    TDriver ui = New(ObjectKind::SchedulerJob);
    auto& editor = Editor<TfmSchedulerJobView>(ui);
    ui.Set("cbProgramType", int(SchedulerJobType::StoredProcedure));
    EXPECT_TRUE(ui.IsEnabled("cbProgramSchema"));
    EXPECT_TRUE(ui.IsEnabled("cbProgramSubName"));
    // The list offers no schema first, and the first schema of the database is proposed.
    EXPECT_EQ(editor.cbProgramSchema->itemText(0), "(none)");
    // The expected schema is asked of the server rather than written down, so it follows the
    // sandbox's own list.
    EXPECT_EQ(ui.Text("cbProgramSchema"), Server().GetSchemaNames(&Database).value(0));
    ui.Set("cbProgramSchema", "SCOTT").Set("cbProgramName", "PKG").Set("cbProgramSubName", "PROC");
    // A package member takes three parts, SCOTT.PKG.PROC, against two for a standalone procedure.
    // The arguments can be read once the last part is chosen.
    EXPECT_EQ(editor.frmBody->GetEditorText(), "SCOTT.PKG.PROC");
    ASSERT_EQ(editor.tlSchedWinLogs->Count(), 1);
    EXPECT_EQ(editor.tlSchedWinLogs->Node(0)->Text(0), "P_ID");
    ui.Click("aCompile");
    EXPECT_TRUE(Sent(Executed()).contains("'STORED_PROCEDURE'")) << Sent(Executed());

    TDriver again = OpenPart("DEFAULT_JOB_CLASS", "SCHED_JOB1");
    // No box is stored as such: the kind, schema, package and member all have to be recovered from
    // the three-part action.
    EXPECT_EQ(again.Text("cbProgram"), "Package");
    EXPECT_EQ(again.Text("cbProgramSchema"), "SCOTT");
    EXPECT_EQ(again.Text("cbProgramName"), "PKG");
    EXPECT_EQ(again.Text("cbProgramSubName"), "PROC");
}

TEST_F(SchedulerEditors, AJobOnAProgramTakesItsArgumentsAndNamesItByOwnerAndName)
{
    // HR gets a program of the same name as SCOTT's but with another argument. An editor that
    // looked arguments up by name alone would mix P_DEPTNO and P_EMPNO.
    Sandbox.Execute(
        "INSERT INTO DBA_SCHEDULER_PROGRAMS VALUES ('HR', 'RAISE_PROGRAM', 'EXECUTABLE', 'x', 1, 'TRUE', '');"
        "INSERT INTO DBA_SCHEDULER_PROGRAM_ARGS VALUES "
        "('HR', 'RAISE_PROGRAM', 'P_DEPTNO', 1, 'NUMBER', NULL, '10');");
    TDriver ui = New(ObjectKind::SchedulerJob);
    auto& editor = Editor<TfmSchedulerJobView>(ui);
    ui.Set("cbProgramType", int(SchedulerJobType::NamedProgram));
    EXPECT_FALSE(ui.IsEnabled("cbProgramSchema"));
    ui.Set("cbProgramName", "SCOTT.RAISE_PROGRAM");
    ASSERT_EQ(editor.tlSchedWinLogs->Count(), 1);
    EXPECT_EQ(editor.tlSchedWinLogs->Node(0)->Text(0), "P_EMPNO");
    // The owner is all that changes, and it is enough to replace the argument row. The count stays
    // 1, so the old row is not kept beside the new one.
    ui.Set("cbProgramName", "HR.RAISE_PROGRAM");
    ASSERT_EQ(editor.tlSchedWinLogs->Count(), 1);
    EXPECT_EQ(editor.tlSchedWinLogs->Node(0)->Text(0), "P_DEPTNO");
    // Goes back to the first program, so the script is checked after a change of mind.
    ui.Set("cbProgramName", "SCOTT.RAISE_PROGRAM");
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains(QRegularExpression("program_name +=> 'SCOTT.RAISE_PROGRAM'"))) << ddl;
    // A job on a named program refers to it through program_name, so it has no action of its own.
    EXPECT_FALSE(ddl.contains("job_action")) << ddl;
}

TEST_F(SchedulerEditors, AChainIsCreatedWithItsStepsAndRulesWhichThenStayAsTheyAre)
{
    // The step needs a program of HR to point to, and the dialog offers it once HR is chosen as
    // the owner.
    Prepare({"BEGIN DBMS_SCHEDULER.CREATE_PROGRAM(program_name => 'HR.LOAD_PROG', program_type => 'PLSQL_BLOCK', "
             "program_action => 'null;'); END;"});
    TDriver ui = New(ObjectKind::SchedulerChain);
    auto& editor = Editor<TfmSchedulerChainView>(ui);
    EXPECT_EQ(ui.Text("edName"), "SCHED_CHAIN1");
    TDialogScript dialogs;
    dialogs.Expect<TfmAddScheduleChainStep>([](TDriver& dialog) {
        EXPECT_FALSE(dialog.IsEnabled("OkCancelFrame.buOK"));
        // A program is named once its owner is chosen, and so is a queue.
        EXPECT_FALSE(dialog.IsEnabled("cbProgramName") || dialog.IsEnabled("cbEventQueueName"));
        // Choosing an owner opens the program list and at the same time locks the other kinds of
        // target, since a step has one target.
        dialog.Type("edStepName", "S1").Set("cbProgramOwner", "HR");
        EXPECT_TRUE(dialog.IsEnabled("cbProgramName"));
        EXPECT_FALSE(dialog.IsEnabled("cbSchedule"));
        EXPECT_FALSE(dialog.IsEnabled("cbSubChain"));
        EXPECT_FALSE(dialog.IsEnabled("cbEventQueueOwner"));
        dialog.Set("cbProgramName", "LOAD_PROG").Set("chSkip", true).Click("OkCancelFrame.buOK");
    });
    ui.Click("aAddStep");
    // Each list's Delete needs a row of its own.
    editor.tlSteps->SetFocusedNode(editor.tlSteps->Node(0));
    // Lets the window react to the new focused row before the states of its actions are read.
    Settle();
    EXPECT_TRUE(editor.findChild<QAction*>("aDeleteStep")->isEnabled());
    EXPECT_FALSE(editor.findChild<QAction*>("aDeleteRule")->isEnabled());
    dialogs.Expect<TfmAddScheduleChainRule>([](TDriver& dialog) {
        // A name and a condition are not enough for a rule: OK stays off until the action is typed
        // too.
        dialog.Type("edRuleName", "R1").Type("edCondition", "TRUE");
        EXPECT_FALSE(dialog.IsEnabled("OkCancelFrame.buOK"));
        dialog.Type("edAction", "START S1").Click("OkCancelFrame.buOK");
    });
    ui.Click("aAddRule");
    ASSERT_EQ(editor.tlSteps->Count(), 1);
    EXPECT_EQ(editor.tlSteps->Node(0)->Text(TfmSchedulerChainView::ColProgramOwner), "HR");
    // A column that is empty in all rows is hidden. The single step runs a program, so the queue
    // columns have nothing to show.
    for (int column : {TfmSchedulerChainView::ColQueueOwner, TfmSchedulerChainView::ColQueueName,
                       TfmSchedulerChainView::ColQueueAgent, TfmSchedulerChainView::ColEventCondition})
        EXPECT_FALSE(editor.tlSteps->Column(column).Visible()) << column;
    EXPECT_FALSE(editor.tlSteps->Column(TfmSchedulerChainView::ColTimeout).Visible());

    ui.Click("aCompile");
    const QString sent = Sent(Executed());
    // The order follows what refers to what: a step needs its chain, the skip flag needs its step,
    // and the rule starts S1, so it comes last.
    const qsizetype create = sent.indexOf("CREATE_CHAIN"), step = sent.indexOf("DEFINE_CHAIN_STEP"),
                    skip = sent.indexOf("ALTER_CHAIN"), rule = sent.indexOf("DEFINE_CHAIN_RULE");
    // The lower bound on create covers the others too: each position has to exceed the one before,
    // and a missing text would be -1.
    EXPECT_TRUE(create >= 0 && create < step && step < skip && skip < rule) << sent;
    // Three flags can be set on a step but chSkip alone was ticked, so a single ALTER_CHAIN is
    // sent.
    EXPECT_EQ(sent.count("ALTER_CHAIN"), 1) << sent;
    // Kept in a local list because the iterator found below points into it.
    const QStringList blocks = Executed();
    const auto stepBlock =
        std::ranges::find_if(blocks, [](const QString& block) { return block.contains("DEFINE_CHAIN_STEP"); });
    ASSERT_NE(stepBlock, blocks.end());
    // The flag travels in the same block as the definition of its step, not in a later one.
    EXPECT_TRUE(stepBlock->contains("ALTER_CHAIN")) << *stepBlock;
    EXPECT_TRUE(AreValidBlocks(Executed())) << sent;
    // Once the chain exists, its steps and rules are shown but can no longer be edited here. The
    // timeout column, hidden for the new chain, appears with it.
    EXPECT_FALSE(ui.IsEnabled("tlSteps"));
    EXPECT_FALSE(ui.IsEnabled("tlRules"));
    EXPECT_TRUE(editor.tlSteps->Column(TfmSchedulerChainView::ColTimeout).Visible());
    EXPECT_TRUE(DropsOnTheServer<TOraSchedulerChains>("SCHED_CHAIN1"));
}

TEST_F(SchedulerEditors, AStepThatIsGivenAnotherTargetForgetsTheOldOne)
{
    TDriver ui = New(ObjectKind::SchedulerChain);
    auto& editor = Editor<TfmSchedulerChainView>(ui);
    TDialogScript dialogs;
    dialogs.Expect<TfmAddScheduleChainStep>([](TDriver& dialog) {
        dialog.Type("edStepName", "S1").Set("cbSchedule", "SCOTT.NIGHTLY").Click("OkCancelFrame.buOK");
    });
    ui.Click("aAddStep");
    ASSERT_EQ(editor.tlSteps->Count(), 1);
    EXPECT_EQ(editor.tlSteps->Node(0)->Text(TfmSchedulerChainView::ColScheduleOwner), "SCOTT");
    EXPECT_EQ(editor.tlSteps->Node(0)->Text(TfmSchedulerChainView::ColScheduleName), "NIGHTLY");

    dialogs.Expect<TfmAddScheduleChainStep>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("cbSchedule"), "SCOTT.NIGHTLY");
        // The schedule has to be cleared first, because the subchain box is locked while another
        // target is chosen.
        dialog.Set("cbSchedule", 0).Set("cbSubChain", "SCOTT.PAYROLL").Click("OkCancelFrame.buOK");
    });
    editor.tlSteps->SetFocusedNode(editor.tlSteps->Node(0));
    // Activating a row opens the same dialog as adding one, filled from that row.
    emit editor.tlSteps->NodeActivated(editor.tlSteps->Node(0));
    const TTreeNode& row = *editor.tlSteps->Node(0);
    // A subchain has no columns of its own: its owner and name go where those of a program would
    // stand.
    EXPECT_EQ(row.Text(TfmSchedulerChainView::ColProgramOwner), "SCOTT");
    EXPECT_EQ(row.Text(TfmSchedulerChainView::ColProgramName), "PAYROLL");
    EXPECT_EQ(row.Text(TfmSchedulerChainView::ColScheduleOwner), "");
    EXPECT_EQ(row.Text(TfmSchedulerChainView::ColScheduleName), "");
    // No row has a schedule any more, so the column goes as well.
    EXPECT_FALSE(editor.tlSteps->Column(TfmSchedulerChainView::ColScheduleName).Visible());
}

// The rule lives only in the window until the chain is compiled. The edits therefore have to
// change the waiting row, so that a single definition goes out with the latest condition.
TEST_F(SchedulerEditors, ARuleEditedBeforeTheChainIsCreatedIsCreatedAsEdited)
{
    TDriver ui = New(ObjectKind::SchedulerChain);
    auto& editor = Editor<TfmSchedulerChainView>(ui);
    AddRuleR1(ui);
    ASSERT_EQ(editor.tlRules->Count(), 1);
    TDialogScript dialogs;
    dialogs.Expect<TfmAddScheduleChainRule>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edCondition"), "TRUE");
        dialog.Type("edCondition", "FALSE").Click("OkCancelFrame.buOK");
    });
    emit editor.tlRules->NodeActivated(editor.tlRules->Node(0));
    // Opened again, the dialog shows the rule as it was last edited.
    dialogs.Expect<TfmAddScheduleChainRule>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edCondition"), "FALSE");
        dialog.Click("OkCancelFrame.buCancel");
    });
    emit editor.tlRules->NodeActivated(editor.tlRules->Node(0));

    ui.Click("aCompile");
    const QString sent = Sent(Executed());
    EXPECT_TRUE(sent.contains("DEFINE_CHAIN_RULE")) << sent;
    EXPECT_TRUE(sent.contains("'FALSE'")) << sent;
    // The quotes are part of the search, so a TRUE passed as a plain argument elsewhere in the
    // script does not match.
    EXPECT_FALSE(sent.contains("'TRUE'")) << sent;
}

TEST_F(SchedulerEditors, AStepOpensWithItsProgramOrItsSubchain)
{
    TDriver ui = New(ObjectKind::SchedulerChain);
    auto& editor = Editor<TfmSchedulerChainView>(ui);
    TDialogScript dialogs;
    // The only program of its owner is a program, not a subchain; a chain named as the target is a subchain.
    for (const auto& [program, subchain] : {std::pair{"RAISE_PROGRAM", ""}, {"", "SCOTT.PAYROLL"}}) {
        // The scripts capture the loop's variables by reference. That works because both dialogs
        // are opened and answered within the same round.
        dialogs.Expect<TfmAddScheduleChainStep>([&](TDriver& dialog) {
            dialog.Type("edStepName", "S1");
            // Looks at the first character, so an empty name means that this round uses the other
            // kind of target.
            if (*program)
                dialog.Set("cbProgramOwner", "SCOTT").Set("cbProgramName", program);
            else
                dialog.Set("cbSubChain", subchain);
            dialog.Click("OkCancelFrame.buOK");
        });
        ui.Click("aAddStep");
        dialogs.Expect<TfmAddScheduleChainStep>([&](TDriver& dialog) {
            EXPECT_EQ(dialog.Text("cbProgramOwner"), *program ? "SCOTT" : "(none)") << program;
            // The name box is read directly: without an owner its text is empty, where the owner
            // and subchain boxes show "(none)".
            EXPECT_EQ(dialog.Find<QComboBox>("cbProgramName").currentText(), program);
            EXPECT_EQ(dialog.Text("cbSubChain"), *subchain ? subchain : "(none)") << program;
            dialog.Click("OkCancelFrame.buCancel");
        });
        // The second round adds a second row, so the last row is the one just made.
        TTreeNode* row = editor.tlSteps->Node(editor.tlSteps->Count() - 1);
        editor.tlSteps->SetFocusedNode(row);
        emit editor.tlSteps->NodeActivated(row);
    }
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(SchedulerEditors, AStepsCheckBoxesAreClearedAsWellAsSet)
{
    TDriver ui = New(ObjectKind::SchedulerChain);
    auto& editor = Editor<TfmSchedulerChainView>(ui);
    const QStringList boxes{"chSkip", "chPause", "chRestartOnRecovery"};
    TDialogScript dialogs;
    // The boxes start ticked, since a clear box that stays clear would prove nothing about
    // clearing.
    dialogs.Expect<TfmAddScheduleChainStep>([&](TDriver& dialog) {
        dialog.Type("edStepName", "S1").Set("cbSchedule", "SCOTT.NIGHTLY");
        for (const QString& box : boxes)
            dialog.Set(box, true);
        dialog.Click("OkCancelFrame.buOK");
    });
    ui.Click("aAddStep");
    ASSERT_EQ(editor.tlSteps->Count(), 1);
    // The step is edited twice: what the first edit clears, the second finds cleared.
    for (const bool checked : {true, false}) {
        // Each round first compares and then clears. If the first clearing were lost, the second
        // round would find the boxes ticked where it expects them clear.
        dialogs.Expect<TfmAddScheduleChainStep>([&](TDriver& dialog) {
            for (const QString& box : boxes) {
                EXPECT_EQ(dialog.IsChecked(box), checked) << box.toStdString();
                dialog.Set(box, false);
            }
            dialog.Click("OkCancelFrame.buOK");
        });
        editor.tlSteps->SetFocusedNode(editor.tlSteps->Node(0));
        emit editor.tlSteps->NodeActivated(editor.tlSteps->Node(0));
    }
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(SchedulerEditors, EachListsMenuOffersItsOwnCommandsAndDeletesWithoutAsking)
{
    TDriver ui = New(ObjectKind::SchedulerChain);
    auto& editor = Editor<TfmSchedulerChainView>(ui);
    ASSERT_NE(editor.tlRules->PopupMenu(), nullptr);
    ASSERT_NE(editor.tlSteps->PopupMenu(), nullptr);
    // The whole action list is compared, order included, so a command that strays from one list's
    // menu into the other fails the test.
    EXPECT_EQ(editor.tlRules->PopupMenu()->actions(), (QList<QAction*>{editor.aAddRule, editor.aDeleteRule}));
    EXPECT_EQ(editor.tlSteps->PopupMenu()->actions(), (QList<QAction*>{editor.aAddStep, editor.aDeleteStep}));

    AddRuleR1(ui);
    ASSERT_EQ(editor.tlRules->Count(), 1);
    TDialogScript dialogs;
    editor.tlRules->SetFocusedNode(editor.tlRules->Node(0));
    // No dialog is expected: the row goes at once.
    ui.Click("aDeleteRule");
    EXPECT_EQ(editor.tlRules->Count(), 0);
}

TEST_F(SchedulerEditors, AStepTargetsOneOfAScheduleAProgramASubchainOrAQueue)
{
    TDriver ui = New(ObjectKind::SchedulerChain);
    // A program and an event queue are represented by their owner boxes, because their name boxes
    // stay locked until an owner is chosen.
    const std::pair<QString, QString> targets[]{{"cbSchedule", "SCOTT.NIGHTLY"},
                                                {"cbProgramOwner", "HR"},
                                                {"cbSubChain", "SCOTT.PAYROLL"},
                                                {"cbEventQueueOwner", "SYSTEM"}};
    TDialogScript dialogs;
    // All rounds run in one open dialog, so what one target locks has to be freed before the next
    // is tried. Cancelling at the end adds no step.
    dialogs.Expect<TfmAddScheduleChainStep>([&](TDriver& dialog) {
        // Whichever target is chosen, the other three wait until it is "(none)" again.
        for (const auto& [chosen, value] : targets) {
            dialog.Set(chosen, value);
            for (const auto& [other, unused] : targets)
                EXPECT_EQ(dialog.IsEnabled(other), other == chosen)
                    << chosen.toStdString() << " leaves " << other.toStdString();
            dialog.Set(chosen, 0);
            for (const auto& [other, unused] : targets)
                EXPECT_TRUE(dialog.IsEnabled(other)) << chosen.toStdString() << " " << other.toStdString();
        }
        dialog.Click("OkCancelFrame.buCancel");
    });
    ui.Click("aAddStep");
    EXPECT_TRUE(dialogs.IsDone());
}

// The counterpart of the program step in the creation test: here the queue is the target, so the
// program, schedule and subchain boxes are locked and the queue columns come into view.
TEST_F(SchedulerEditors, AStepOnAnEventQueueNamesAQueueOfTheChosenOwner)
{
    TDriver ui = New(ObjectKind::SchedulerChain);
    auto& editor = Editor<TfmSchedulerChainView>(ui);
    TDialogScript dialogs;
    dialogs.Expect<TfmAddScheduleChainStep>([](TDriver& dialog) {
        auto& queues = dialog.Find<QComboBox>("cbEventQueueName");
        dialog.Type("edStepName", "WAIT").Set("cbEventQueueOwner", "SYSTEM");
        EXPECT_TRUE(dialog.IsEnabled("cbEventQueueName"));
        // A step waits for its event alone.
        for (const char* other : {"cbSchedule", "cbProgramOwner", "cbSubChain"})
            EXPECT_FALSE(dialog.IsEnabled(other)) << other;
        // The list is searched after the owner was chosen, since the queues offered are those of
        // that owner.
        EXPECT_GE(queues.findText("ORDERS_Q"), 0);
        dialog.Set("cbEventQueueName", "ORDERS_Q").Type("edEventCondition", "tab.user_data.id > 0");
        dialog.Click("OkCancelFrame.buOK");
    });
    ui.Click("aAddStep");
    ASSERT_TRUE(dialogs.IsDone());
    ASSERT_EQ(editor.tlSteps->Count(), 1);
    const TTreeNode& row = *editor.tlSteps->Node(0);
    EXPECT_EQ(row.Text(TfmSchedulerChainView::ColQueueOwner), "SYSTEM");
    EXPECT_EQ(row.Text(TfmSchedulerChainView::ColQueueName), "ORDERS_Q");
    EXPECT_EQ(row.Text(TfmSchedulerChainView::ColEventCondition), "tab.user_data.id > 0");
    // These columns are hidden for a chain whose steps have no queue; the one step that waits for
    // an event makes them visible.
    for (const int column : {TfmSchedulerChainView::ColQueueOwner, TfmSchedulerChainView::ColQueueName,
                             TfmSchedulerChainView::ColEventCondition})
        EXPECT_TRUE(editor.tlSteps->Column(column).Visible()) << column;
}

TEST_F(SchedulerEditors, ADeletedStepOrRuleIsLeftOutOfTheNewChain)
{
    TDriver ui = New(ObjectKind::SchedulerChain);
    auto& editor = Editor<TfmSchedulerChainView>(ui);
    TDialogScript dialogs;
    for (const char* name : {"S1", "S2"}) {
        dialogs.Expect<TfmAddScheduleChainStep>([name](TDriver& dialog) {
            dialog.Type("edStepName", name).Set("cbSchedule", "SCOTT.NIGHTLY").Click("OkCancelFrame.buOK");
        });
        ui.Click("aAddStep");
    }
    for (const char* name : {"R1", "R2"}) {
        dialogs.Expect<TfmAddScheduleChainRule>([name](TDriver& dialog) {
            // Both rules start S2, the step that is kept. No rule then refers to the deleted step,
            // and S1 can be expected to be absent from the whole script.
            dialog.Type("edRuleName", name).Type("edCondition", "TRUE").Type("edAction", "START S2");
            dialog.Click("OkCancelFrame.buOK");
        });
        ui.Click("aAddRule");
    }
    // Adding the rows has already marked the chain. The mark is cleared so that the check after
    // the deletion shows the deletion setting it.
    editor.SetModified(false);
    editor.tlSteps->SetFocusedNode(editor.tlSteps->Node(0));
    ui.Click("aDeleteStep");
    EXPECT_EQ(editor.tlSteps->Texts(), QStringList{"S2"});
    EXPECT_TRUE(editor.IsModified());
    // The remaining step still runs on a schedule, so the column has to stay although a row was
    // removed.
    EXPECT_TRUE(editor.tlSteps->Column(TfmSchedulerChainView::ColScheduleName).Visible());
    editor.tlRules->SetFocusedNode(editor.tlRules->Node(0));
    ui.Click("aDeleteRule");
    EXPECT_EQ(editor.tlRules->Texts(), QStringList{"R2"});

    ui.Click("aCompile");
    const QString sent = Sent(Executed());
    EXPECT_TRUE(sent.contains("'S2'")) << sent;
    EXPECT_TRUE(sent.contains("'R2'")) << sent;
    // A deleted row of a new chain was not on the server yet, so it is simply missing from the
    // script; there is nothing to drop.
    EXPECT_FALSE(sent.contains("'S1'")) << sent;
    EXPECT_FALSE(sent.contains("'R1'")) << sent;
    EXPECT_TRUE(DropsOnTheServer<TOraSchedulerChains>("SCHED_CHAIN1"));
}

TEST_F(SchedulerEditors, EachEnabledBoxOfAnExistingObjectTurnsItOnAndOffAgain)
{
    const std::pair<ObjectKind, const char*> objects[]{{ObjectKind::SchedulerProgram, "RAISE_PROGRAM"},
                                                       {ObjectKind::SchedulerChain, "PAYROLL"},
                                                       {ObjectKind::SchedulerWindowGroup, "MAINTENANCE_WINDOWS"}};
    for (const auto& [kind, name] : objects) {
        TDriver ui = Open(kind, name);
        // The sample's own state decides the direction: the box is first turned to the opposite
        // and then back. Both calls are exercised whether it starts on or off, and the sample ends
        // as it began.
        const bool before = ui.IsChecked("chEnabled");
        for (const bool on : {!before, before}) {
            SCOPED_TRACE(std::string(name) + (on ? " on" : " off"));
            // The opposite call was sent in the round before and would still be found without
            // this.
            Sandbox.ClearJournal();
            ui.Set("chEnabled", on).Click("aCompile");
            const QString sent = Sent(Executed());
            EXPECT_TRUE(sent.contains(on ? "DBMS_SCHEDULER.ENABLE" : "DBMS_SCHEDULER.DISABLE")) << sent;
            EXPECT_FALSE(sent.contains(on ? "DBMS_SCHEDULER.DISABLE" : "DBMS_SCHEDULER.ENABLE")) << sent;
            EXPECT_TRUE(sent.contains(name)) << sent;
        }
        DestroyAllForms();
    }
}

TEST_F(SchedulerEditors, AnExistingChainShowsItsRowsReadOnlyAndChangesOnlyWhatWasChanged)
{
    TDriver ui = Open(ObjectKind::SchedulerChain, "PAYROLL");
    auto& editor = Editor<TfmSchedulerChainView>(ui);
    // The stored chain has no evaluation interval. The empty box has to count as unchanged, or
    // compiling would send the attribute.
    EXPECT_EQ(ui.Text("edEvalInterval"), "");
    EXPECT_EQ(ui.Text("cbRulesetOwner"), "(none)");
    EXPECT_EQ(editor.tlRules->Count(), 2);
    ASSERT_EQ(editor.tlSteps->Count(), 1);
    EXPECT_EQ(editor.tlSteps->Node(0)->Text(TfmSchedulerChainView::ColProgramName), "RAISE_PROGRAM");
    EXPECT_TRUE(editor.tlSteps->Column(TfmSchedulerChainView::ColTimeout).Visible());
    for (QAction* action : {editor.aAddRule, editor.aDeleteRule, editor.aAddStep, editor.aDeleteStep})
        EXPECT_FALSE(action->isEnabled()) << action->text();
    // The lists are locked together with their labels and toolbar, as the steps and rules of a
    // stored chain cannot be edited in this window.
    for (const char* off :
         {"edName", "cbRulesetOwner", "cbRuleset", "tlSteps", "tlRules", "laSteps", "laRules", "tbSteps"})
        EXPECT_FALSE(ui.IsEnabled(off)) << off;

    // One box is changed, so one kind of call is expected: neither the interval nor a new
    // definition of steps or rules may go along.
    ui.Set("chEnabled", false).Click("aCompile");
    const QString sent = Sent(Executed());
    EXPECT_TRUE(sent.contains("DBMS_SCHEDULER.DISABLE")) << sent;
    EXPECT_FALSE(sent.contains("EVALUATION_INTERVAL")) << sent;
    EXPECT_FALSE(sent.contains("DEFINE_CHAIN")) << sent;
}

// The fields are checked one after another and the first that is empty is reported. The test fills
// them in that order: start date, then repeat interval, then the schedule is accepted.
TEST_F(SchedulerEditors, AScheduleNeedsItsStartBeforeItsInterval)
{
    TDriver ui = New(ObjectKind::SchedulerSchedule);
    EXPECT_EQ(ui.Text("edName"), "SCHEDULE1");
    EXPECT_EQ(ui.Text("cbSchema"), Database.GetCurrentUserName()) << "the owner of the new schedule is shown";
    EXPECT_FALSE(Database.GetCurrentUserName().isEmpty());
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Start date'.");
    ui.Click("aCompile");
    ui.Type("edStartDate", "2030/01/02 03:04:05.000000 +01:00");
    dialogs.ExpectMessage("There is an error in entry field 'Repeat interval'.");
    ui.Click("aCompile");
    // Two compiles were refused up to here, and neither let a partial statement through.
    EXPECT_EQ(Executed(), QStringList());
    ui.Type("edRepeatInterval", "FREQ=HOURLY").Click("aCompile");
    const QString sent = Sent(Executed());
    EXPECT_TRUE(sent.contains("CREATE_SCHEDULE")) << sent;
    EXPECT_TRUE(sent.contains("TO_TIMESTAMP_TZ('2030/01/02 03:04:05.000000 +01:00'")) << sent;
    // The end date was left empty and may stay so. It is sent as NULL rather than as a timestamp
    // of an empty text.
    EXPECT_TRUE(sent.contains("end_date => NULL")) << sent;
    EXPECT_FALSE(ui.IsEnabled("edRepeatInterval"));
    EXPECT_TRUE(DropsOnTheServer<TOraSchedulerSchedules>("SCHEDULE1"));
}

TEST_F(SchedulerEditors, EachTypedDateReachesItsOwnArgument)
{
    // The two dates differ in year, month, day, hour, minute and second, so a swapped argument or
    // a part taken from the other date is noticed.
    const QString start = "2030/01/02 03:04:05.000000 +01:00";
    const QString end = "2031/05/06 07:08:09.000000 +01:00";
    for (const ObjectKind kind :
         {ObjectKind::SchedulerSchedule, ObjectKind::SchedulerWindow, ObjectKind::SchedulerJob}) {
        SCOPED_TRACE(int(kind));
        Sandbox.ClearJournal();
        TDriver ui = New(kind);
        // A window is refused without a duration, so it gets one before its dates can be looked
        // at.
        if (kind == ObjectKind::SchedulerWindow)
            ui.Type("edDuration", "+00 01:00:00");
        // A job needs something to run, so it gets a small block.
        if (kind == ObjectKind::SchedulerJob)
            Editor<TfmSchedulerJobView>(ui).frmBody->SetEditorText("begin null; end;");
        ui.Type("edStartDate", start).Type("edEndDate", end).Type("edRepeatInterval", "FREQ=DAILY").Click("aCompile");
        const QString sent = Sent(Executed());
        // The date contains a plus sign and dots, which mean something else in a pattern, so it is
        // escaped. The argument name is part of the pattern, which ties each date to its own
        // argument.
        for (const auto& [argument, date] : {std::pair("start_date", start), {"end_date", end}})
            EXPECT_TRUE(sent.contains(QRegularExpression(
                QString(R"(%1\s*=>\s*TO_TIMESTAMP_TZ\('%2')").arg(argument, QRegularExpression::escape(date)))))
                << argument << "\n"
                << sent;
        ui.Window().close();
        DestroyAllForms();
    }
}

TEST_F(SchedulerEditors, WithoutAWindowGroupNoNewWindowStarts)
{
    Sandbox.Execute("DELETE FROM DBA_SCHEDULER_WINDOW_GROUPS");
    // A window is created inside a group. With none left the editor has nowhere to put it, so
    // opening it fails instead of showing a form that could not be sent.
    EXPECT_THROW(New(ObjectKind::SchedulerWindow), EError);
}

// Covers the window's checks, then its creation, then opening and closing an existing one. An
// empty form is refused for the duration first, then for the interval, then for the start date.
TEST_F(SchedulerEditors, AWindowOpensWhenActiveIsTickedAndNeedsItsDatesOnlyWithoutASchedule)
{
    TDriver ui = New(ObjectKind::SchedulerWindow);
    EXPECT_EQ(ui.Text("edName"), "SCHED_WINDOW1");
    EXPECT_FALSE(Editor<TfmSchedulerWindowView>(ui).tsLogs->TabVisible());
    TDialogScript dialogs;
    // Without a duration nothing is sent.
    dialogs.ExpectMessage("There is an error in entry field 'Duration'.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    ui.Type("edDuration", "+00 01:00:00");
    dialogs.ExpectMessage("There is an error in entry field 'Repeat interval'.");
    ui.Click("aCompile");
    ui.Type("edRepeatInterval", "FREQ=DAILY");
    dialogs.ExpectMessage("There is an error in entry field 'Start date'.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    // The schedule supplies the dates and the interval, so their checks no longer apply and the
    // same form is accepted without a start date.
    ui.Set("cbScheduler", "SCOTT.NIGHTLY");
    EXPECT_FALSE(ui.IsEnabled("edStartDate"));
    ui.Click("aCompile");
    const QString created = Sent(Executed());
    EXPECT_TRUE(created.contains("CREATE_WINDOW")) << created;
    // No group was asked for, so the window goes to the one that the sandbox has.
    EXPECT_TRUE(created.contains("MAINTENANCE_WINDOWS")) << created;

    Sandbox.ClearJournal();
    TDriver existing = OpenPart("MAINTENANCE_WINDOWS", "WEEKEND_WINDOW", true);
    EXPECT_TRUE(Editor<TfmSchedulerWindowView>(existing).tsLogs->TabVisible());
    EXPECT_FALSE(existing.IsEnabled("edName"));
    // An unchanged window compiles with success and sends nothing, so the calls counted below come
    // from the box alone.
    EXPECT_TRUE(Editor<TfmSchedulerWindowView>(existing).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    // Active is an action, not a stored setting: ticking the box opens the window now, and
    // clearing it closes it.
    existing.Set("chActive", true).Click("aCompile");
    const QString opened = Sent(Executed());
    EXPECT_EQ(opened.count("OPEN_WINDOW"), 1) << opened;
    // The padding before the arrow can vary, so both spellings are accepted.
    EXPECT_TRUE(opened.contains("force   => TRUE") || opened.contains("force => TRUE")) << opened;
    Sandbox.ClearJournal();
    existing.Set("chActive", false).Click("aCompile");
    const QString closed = Sent(Executed());
    EXPECT_EQ(closed.count("CLOSE_WINDOW"), 1) << closed;
    // The journal was cleared after the opening, so an OPEN_WINDOW here could come only from the
    // closing itself.
    EXPECT_FALSE(closed.contains("OPEN_WINDOW")) << closed;
}

TEST_F(SchedulerEditors, TheSelectorsOfJobsAndWindowsListThemUnderTheirClassOrGroup)
{
    TDriver fresh = New(ObjectKind::SchedulerWindow);
    // The group needs a second window for the selector to switch to. It runs on NIGHTLY, which is
    // recognised again after the switch.
    fresh.Type("edDuration", "+00 01:00:00").Set("cbScheduler", "SCOTT.NIGHTLY").Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());

    TDriver ui = OpenPart("MAINTENANCE_WINDOWS", "WEEKEND_WINDOW", true);
    auto& editor = Editor<TfmSchedulerWindowView>(ui);
    EXPECT_TRUE(ui.IsShown("tlcObject"));
    // The tree is read after the popup has been shown, as a user would see it.
    editor.tlcBarObject->showPopup();
    const TTreeNode& root = editor.tlcObject->Tree().Root();
    ASSERT_EQ(root.Count(), 1);
    TTreeNode* group = root.Child(0);
    EXPECT_EQ(group->Text(), "MAINTENANCE_WINDOWS");
    ASSERT_TRUE(group->FindChild("WEEKEND_WINDOW") && group->FindChild("SCHED_WINDOW1"));
    // The node of the window being edited is preselected under its group.
    EXPECT_EQ(editor.tlcObject->CurrentNode(), group->FindChild("WEEKEND_WINDOW"));
    // A group is no window: choosing it leaves the editor where it is.
    editor.tlcObject->Choose(group);
    EXPECT_EQ(ui.Text("edName"), "WEEKEND_WINDOW");
    // Choosing a window loads it into the same editor. The name and the schedule change together,
    // so the controls are refilled and not just the caption.
    editor.tlcObject->Choose(group->FindChild("SCHED_WINDOW1"));
    EXPECT_EQ(ui.Text("edName"), "SCHED_WINDOW1");
    EXPECT_EQ(ui.Text("cbScheduler"), "SCOTT.NIGHTLY");
    EXPECT_TRUE(editor.tsLogs->TabVisible());

    TDriver job = OpenPart("DEFAULT_JOB_CLASS", "RAISE_JOB");
    auto& jobEditor = Editor<TfmSchedulerJobView>(job);
    jobEditor.tlcBarObject->showPopup();
    // The jobs follow the same pattern, with the job class in the place of the window group.
    const TTreeNode* jobClass = jobEditor.tlcObject->Tree().Root().FindChild("DEFAULT_JOB_CLASS");
    ASSERT_TRUE(jobClass);
    EXPECT_EQ(jobEditor.tlcObject->CurrentNode(), jobClass->FindChild("RAISE_JOB"));
    // The window list names them without their class or group.
    EXPECT_EQ(jobEditor.GetWindowListCaption(), "RAISE_JOB");
    EXPECT_EQ(editor.GetWindowListCaption(), "SCHED_WINDOW1");
}

// All seven windows are open side by side and share one journal. A single check after the loop
// therefore covers the loading, page changes, closing queries and compiles of them all.
TEST_F(SchedulerEditors, EachKindOpensAndClosesUnchangedWithoutSendingAndIsDroppedByItsScript)
{
    std::vector<TDriver> windows;
    windows.push_back(Open(ObjectKind::SchedulerSchedule, "NIGHTLY"));
    windows.push_back(Open(ObjectKind::SchedulerProgram, "RAISE_PROGRAM"));
    windows.push_back(Open(ObjectKind::SchedulerChain, "PAYROLL"));
    windows.push_back(Open(ObjectKind::SchedulerJobClass, "DEFAULT_JOB_CLASS"));
    windows.push_back(OpenPart("DEFAULT_JOB_CLASS", "RAISE_JOB"));
    windows.push_back(OpenPart("MAINTENANCE_WINDOWS", "WEEKEND_WINDOW", true));
    windows.push_back(Open(ObjectKind::SchedulerWindowGroup, "MAINTENANCE_WINDOWS"));
    for (TDriver& ui : windows) {
        auto& editor = dynamic_cast<TfmDBObject&>(ui.Window());
        const std::string name = editor.GetObjectName().toStdString();
        // Visits the visible pages, because showing a page may fill its controls, and that must
        // not count as a change by the user.
        for (TTabSheet* page : editor.Pages->Pages())
            if (page->TabVisible())
                editor.Pages->SetActivePage(page);
        EXPECT_FALSE(editor.GetModifiedState()) << name;
        // Neither page applies to these kinds, so both stay hidden even for stored objects.
        EXPECT_FALSE(editor.tsPermissions->TabVisible()) << name;
        EXPECT_FALSE(editor.tsDependencies->TabVisible()) << name;
        EXPECT_TRUE(editor.CloseQuery()) << name;
        EXPECT_TRUE(editor.CompileObject()) << name;
    }
    EXPECT_EQ(Executed(), QStringList());
    // The drivers refer to the windows, so they are dropped before the windows are destroyed.
    windows.clear();
    DestroyAllForms();

    // The drop scripts, child before parent.
    auto& groups = Database.Get<TOraSchedulerWindowGroups>().EnsureNamesRefreshed();
    auto& classes = Database.Get<TOraSchedulerJobClasses>().EnsureNamesRefreshed();
    // The scripts are all collected before the first one runs, so no item has to be looked up
    // after its parent was dropped. DEFAULT_JOB_CLASS is used to reach its job but is not dropped.
    const QStringList drops{
        classes.FindItem("DEFAULT_JOB_CLASS")->GetJobs().FindItem("RAISE_JOB")->GetDropDDL(),
        groups.FindItem("MAINTENANCE_WINDOWS")->GetWindows().FindItem("WEEKEND_WINDOW")->GetDropDDL(),
        groups.FindItem("MAINTENANCE_WINDOWS")->GetDropDDL(),
        Database.Get<TOraSchedulerChains>().EnsureNamesRefreshed().FindItem("PAYROLL")->GetDropDDL(),
        Database.Get<TOraSchedulerPrograms>().EnsureNamesRefreshed().FindItem("RAISE_PROGRAM")->GetDropDDL(),
        Database.Get<TOraSchedulerSchedules>().EnsureNamesRefreshed().FindItem("NIGHTLY")->GetDropDDL(),
    };
    for (const QString& drop : drops) {
        EXPECT_TRUE(IsValidOracleScript(drop)) << drop;
        Database.ExecScript(drop);
    }
    // Zero holds because the drops above cover what the sandbox has in these views. A further
    // sample object in one of them would need its own drop in the list.
    for (const char* view : {"DBA_SCHEDULER_JOBS", "DBA_SCHEDULER_WINDOWS", "DBA_SCHEDULER_WINDOW_GROUPS",
                             "DBA_SCHEDULER_CHAINS", "DBA_SCHEDULER_PROGRAMS", "DBA_SCHEDULER_SCHEDULES"})
        EXPECT_EQ(Sandbox.Value(Format("SELECT COUNT(*) FROM %s", view)), "0") << view;
}

TEST_F(SchedulerEditors, AJobClassKeepsItsNameAndFallsBackToTheDefaultGroup)
{
    TDriver ui = New(ObjectKind::SchedulerJobClass);
    EXPECT_EQ(ui.Text("edName"), "JOB_CLASS1");
    ui.Click("aCompile");
    const QString sent = Sent(Executed());
    EXPECT_TRUE(sent.contains("CREATE_JOB_CLASS")) << sent;
    // No consumer group was chosen, and the script names the default one instead of leaving the
    // argument out.
    EXPECT_TRUE(sent.contains("DEFAULT_CONSUMER_GROUP")) << sent;
    // The server has no rename for it, so the name is not offered for one.
    EXPECT_FALSE(ui.IsEnabled("edName"));
    EXPECT_TRUE(DropsOnTheServer<TOraSchedulerJobClasses>("JOB_CLASS1"));
}

TEST_F(SchedulerEditors, AProgramOffersTheArgumentsOfTheLastProcedureChosen)
{
    // The two procedures have two parameters and one, so the number of rows tells which of them
    // the list shows.
    Prepare({"CREATE PROCEDURE SCOTT.P1(A NUMBER, B VARCHAR2) AS BEGIN NULL; END;",
             "CREATE PROCEDURE SCOTT.P2(C DATE) AS BEGIN NULL; END;"});
    TDriver ui = New(ObjectKind::SchedulerProgram);
    auto& editor = Editor<TfmSchedulerProgramView>(ui);
    EXPECT_EQ(ui.Text("edName"), "SCHED_PROG1");
    EXPECT_FALSE(ui.IsEnabled("cbProgramSchema"));
    // The kind of procedure is picked here by its position in the list, elsewhere by its text.
    ui.Set("cbProgramType", int(SchedulerProgramType::StoredProcedure)).Set("cbProgram", 1);
    // A program's procedure is always of a schema: unlike a job's list, this one has no "(none)".
    QStringList schemas;
    for (int index = 0; index < editor.cbProgramSchema->count(); ++index)
        schemas << editor.cbProgramSchema->itemText(index);
    EXPECT_EQ(schemas, Server().GetSchemaNames(&Database));
    ui.Set("cbProgramSchema", "SCOTT").Set("cbProgramName", "P1");
    EXPECT_EQ(editor.tlArguments->Count(), 2);
    ui.Set("cbProgramName", "P2");
    // One row, not three: choosing another procedure replaces the arguments of the previous one
    // instead of adding to them.
    ASSERT_EQ(editor.tlArguments->Count(), 1);
    EXPECT_EQ(editor.tlArguments->Node(0)->Text(0), "C");
    EXPECT_EQ(editor.frmBody->GetEditorText(), "SCOTT.P2");
    // Column 2 holds the default value. SYSDATE typed there has to arrive as default_value, beside
    // the type that was read from the procedure.
    editor.tlArguments->PostValue(*editor.tlArguments->Node(0), 2, "SYSDATE");
    ui.Click("aCompile");
    const QString sent = Sent(Executed());
    EXPECT_TRUE(sent.contains("CREATE_PROGRAM")) << sent;
    EXPECT_TRUE(sent.contains("DEFINE_PROGRAM_ARGUMENT")) << sent;
    // Each argument goes with the type and the default of its row.
    EXPECT_TRUE(sent.contains("argument_type => 'DATE'")) << sent;
    EXPECT_TRUE(sent.contains("default_value => 'SYSDATE'")) << sent;
    EXPECT_TRUE(DropsOnTheServer<TOraSchedulerPrograms>("SCHED_PROG1"));
}

TEST_F(SchedulerEditors, AProgramOnAPackageProcedureTakesItsArgumentsAndATypedDefaultIsAnEdit)
{
    Prepare({"CREATE PACKAGE SCOTT.PKG AS PROCEDURE PROC(P_ID NUMBER); END;"});
    TDriver ui = New(ObjectKind::SchedulerProgram);
    auto& editor = Editor<TfmSchedulerProgramView>(ui);
    // Choosing Package opens the box for the member, and going back to Procedure locks it again.
    ui.Set("cbProgramType", int(SchedulerProgramType::StoredProcedure)).Set("cbProgram", "Package");
    EXPECT_TRUE(ui.IsEnabled("cbProgramSubName"));
    ui.Set("cbProgramSchema", "SCOTT").Set("cbProgramName", "PKG").Set("cbProgramSubName", "PROC");
    EXPECT_EQ(editor.frmBody->GetEditorText(), "SCOTT.PKG.PROC");
    ASSERT_EQ(editor.tlArguments->Count(), 1);
    EXPECT_EQ(editor.tlArguments->Node(0)->Text(0), "P_ID");
    ui.Set("cbProgram", "Procedure");
    EXPECT_FALSE(ui.IsEnabled("cbProgramSubName"));

    TDriver existing = Open(ObjectKind::SchedulerProgram, "RAISE_PROGRAM");
    auto& program = Editor<TfmSchedulerProgramView>(existing);
    ASSERT_GT(program.tlArguments->Count(), 0);
    ASSERT_FALSE(program.IsModified());
    // The value is posted to the grid and no other control is touched, so the grid itself has to
    // mark the program as modified.
    program.tlArguments->PostValue(*program.tlArguments->Node(0), 2, "7");
    EXPECT_TRUE(program.IsModified());
}

TEST_F(SchedulerEditors, AJobClassGoesToTheConsumerGroupChosen)
{
    TDriver ui = New(ObjectKind::SchedulerJobClass);
    ui.Set("cbConsumerGroup", "REPORTING").Click("aCompile");
    const QString sent = Sent(Executed());
    EXPECT_TRUE(sent.contains("'REPORTING'")) << sent;
    // The chosen group replaces the default one, which must not be sent as well.
    EXPECT_FALSE(sent.contains("DEFAULT_CONSUMER_GROUP")) << sent;
    EXPECT_TRUE(DropsOnTheServer<TOraSchedulerJobClasses>("JOB_CLASS1"));
}

// The helper makes sure that another group is listed before SCHED_GROUP1. The window can then
// reach its group only through the object passed to New, not by taking the first in the list.
TEST_F(SchedulerEditors, ANewWindowGoesToTheGroupItWasAskedForIn)
{
    const TExplorerObject group =
        MadeAfterAnother<TOraSchedulerWindowGroups>(ObjectKind::SchedulerWindowGroup, "SCHED_GROUP1");
    ASSERT_FALSE(group.IsEmpty());
    TDriver ui = New(ObjectKind::SchedulerWindow, "SYS", group);
    ui.Type("edDuration", "+00 01:00:00").Set("cbScheduler", "SCOTT.NIGHTLY").Click("aCompile");
    const QString sent = Sent(Executed());
    EXPECT_TRUE(sent.contains("SCHED_GROUP1")) << sent;
    // The first group is asked for by position, so the check holds whatever the sandbox calls it.
    EXPECT_FALSE(sent.contains(Database.Get<TOraSchedulerWindowGroups>().begin()->GetName())) << sent;
}

TEST_F(SchedulerEditors, ANewJobGoesToTheJobClassItWasAskedForIn)
{
    const TExplorerObject jobClass =
        MadeAfterAnother<TOraSchedulerJobClasses>(ObjectKind::SchedulerJobClass, "JOB_CLASS1");
    ASSERT_FALSE(jobClass.IsEmpty());
    // The class is passed along as the place where the job was asked for; it is not chosen in the
    // form.
    TDriver ui = New(ObjectKind::SchedulerJob, "SCOTT", jobClass);
    Editor<TfmSchedulerJobView>(ui).frmBody->SetEditorText("BEGIN NULL; END;");
    ui.Click("aCompile");
    const QString sent = Sent(Executed());
    // The name is searched for with its quotes, so a longer name that merely contains it does not
    // count.
    EXPECT_TRUE(sent.contains("'JOB_CLASS1'")) << sent;
}

TEST_F(SchedulerEditors, ANewChainKeepsTheRuleSetItWasGiven)
{
    // The sandbox is given a ready answer for the query of rule sets, matched by its beginning.
    // The rule set list then has a single known entry.
    Sandbox.Answer("select rule_set_name from DBA_RULE_SETS%", {"RULE_SET_NAME"}, {{"MY_RULES"}});
    TDriver ui = New(ObjectKind::SchedulerChain);
    ui.Set("cbRulesetOwner", "SCOTT");
    // The test sets the owner alone: the first rule set of that owner is proposed by itself, and
    // it has to be kept on compiling.
    ASSERT_EQ(ui.Text("cbRuleset"), "MY_RULES");
    ui.Click("aCompile");
    const QString sent = Sent(Executed());
    // Owner and rule set come from two boxes and are joined into one qualified name.
    EXPECT_TRUE(sent.contains("rule_set_name => 'SCOTT.MY_RULES'")) << sent;
}

TEST_F(SchedulerEditors, AWindowGroupIsEnabledLater)
{
    TDriver ui = New(ObjectKind::SchedulerWindowGroup);
    EXPECT_EQ(ui.Text("edName"), "SCHED_GROUP1");
    ui.Click("aCompile");
    EXPECT_TRUE(Sent(Executed()).contains("CREATE_WINDOW_GROUP")) << Sent(Executed());
    Sandbox.ClearJournal();
    // The comment and the box are on different pages, so the test moves there and back. One
    // compile has to send both changes.
    ui.OpenPage("tsDescription");
    Editor<TfmScheduleWindowGroupView>(ui).mmDesc->SetText("Nights");
    ui.OpenPage("tsObject");
    // Inverts the box as it stands, so there is a change to send whichever state a new group
    // starts in.
    ui.Set("chEnabled", !Editor<TfmScheduleWindowGroupView>(ui).chEnabled->isChecked()).Click("aCompile");
    EXPECT_TRUE(Sent(Executed()).contains("DBMS_SCHEDULER.")) << Sent(Executed());
    EXPECT_TRUE(Sent(Executed()).contains("attribute => 'COMMENTS', value => 'Nights'")) << Sent(Executed());
    EXPECT_TRUE(DropsOnTheServer<TOraSchedulerWindowGroups>("SCHED_GROUP1"));
}

using GallerySchedulerEditors = SchedulerEditors;

// The alias runs the same fixture under another suite name, so the pictures can be filtered apart
// from the checks. A new job is saved beside an existing one because its window shows other pages
// and open boxes.
TEST_F(GallerySchedulerEditors, Objects)
{
    SavePages(Sized(OpenPart("DEFAULT_JOB_CLASS", "RAISE_JOB").Window()), "editors-scheduler-job");
    SavePages(Sized(New(ObjectKind::SchedulerJob).Window()), "editors-scheduler-job-new");
    SavePages(Sized(Open(ObjectKind::SchedulerChain, "PAYROLL").Window()), "editors-scheduler-chain");
    SavePages(Sized(Open(ObjectKind::SchedulerProgram, "RAISE_PROGRAM").Window()), "editors-scheduler-program");
    SavePages(Sized(Open(ObjectKind::SchedulerSchedule, "NIGHTLY").Window()), "editors-scheduler-schedule");
    SavePages(Sized(OpenPart("MAINTENANCE_WINDOWS", "WEEKEND_WINDOW", true).Window()), "editors-scheduler-window");
    SavePages(Sized(Open(ObjectKind::SchedulerWindowGroup, "MAINTENANCE_WINDOWS").Window()),
              "editors-scheduler-window-group");
    SavePages(Sized(Open(ObjectKind::SchedulerJobClass, "DEFAULT_JOB_CLASS").Window()), "editors-scheduler-job-class");
}

// The chain stays uncompiled, since its step and rule dialogs can be opened only while it is new.
// Both are cancelled after their picture is saved.
TEST_F(GallerySchedulerEditors, ChainDialogs)
{
    TfmSchedulerChainView* chain = nullptr;
    TDriver ui = New(ObjectKind::SchedulerChain);
    // Points into the window held by ui, so it is valid while that window is open.
    chain = &dynamic_cast<TfmSchedulerChainView&>(ui.Window());
    TDialogScript dialogs;
    dialogs.Expect<TfmAddScheduleChainStep>([](TDriver& dialog) {
        SavePages(dialog.Window(), "editors-scheduler-chain-step");
        dialog.Click("OkCancelFrame.buCancel");
    });
    ui.Click("aAddStep");
    dialogs.Expect<TfmAddScheduleChainRule>([](TDriver& dialog) {
        SavePages(dialog.Window(), "editors-scheduler-chain-rule");
        dialog.Click("OkCancelFrame.buCancel");
    });
    ui.Click("aAddRule");
    // A cancelled dialog must not leave an empty step behind.
    EXPECT_EQ(chain->tlSteps->Count(), 0);
}

} // namespace
} // namespace quillon::test
