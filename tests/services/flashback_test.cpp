/*
 * Checks the statements that bring a table or its rows back, and the wizard that runs them. The
 * plain functions get fixed values and must throw EError for a name or an SCN that is not well
 * formed. The wizard tests set the sandbox's release and reconnect, open the wizard, walk its
 * pages with Next, start the run and compare the journal with the statements expected. The release
 * and the objects found on the server give a level from 0 to 3 that governs what the wizard
 * offers. Older releases delete and reinsert the rows, while 10.1 and later use FLASHBACK TABLE.
 */
#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "metadata/database/database.h"
#include "server/database_lists.h"
#include "services/flashback/flashback_service.h"
#include "services/flashback/flashback_wizard.h"
#include "services/windows.h"
#include "shell/support/shell_test.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace quillon::test {
namespace {

TEST(FlashbackService, StatementsTakeOnlyCheckedValues)
{
    // The new name goes on a second line; an empty one, as in the next case, leaves the clause
    // out.
    EXPECT_EQ(BeforeDropStatement("SCOTT.T1", "T2"), "FLASHBACK TABLE SCOTT.T1 TO BEFORE DROP\r\n RENAME TO T2");
    EXPECT_EQ(BeforeDropStatement("\"SCOTT\".\"T 1\"", ""), "FLASHBACK TABLE \"SCOTT\".\"T 1\" TO BEFORE DROP");
    // A value that is no plain name is refused and not quoted, so the semicolon never gets into a
    // statement.
    EXPECT_THROW(BeforeDropStatement("SCOTT.T1", "T2; DROP TABLE X"), EError);
    EXPECT_THROW(BeforeDropStatement("SCOTT.T1 PURGE", ""), EError);
    EXPECT_EQ(ScnFlashbackStatement("SCOTT.EMP", "1000"), "FLASHBACK TABLE SCOTT.EMP TO SCN 1000");
    EXPECT_THROW(ScnFlashbackStatement("SCOTT.EMP", "1000 OR 1=1"), EError);
    // A unit that is zero gets no interval: (0, 2, 0) gives the hours alone, and (1, 0, 30) the
    // days and the minutes. With three zeros the current time is left.
    EXPECT_EQ(RelativeTimeExpression(0, 2, 0), "SYSTIMESTAMP - INTERVAL '2' HOUR");
    EXPECT_EQ(RelativeTimeExpression(1, 0, 30), "SYSTIMESTAMP - INTERVAL '1' DAY - INTERVAL '30' MINUTE");
    EXPECT_EQ(RelativeTimeExpression(0, 0, 0), "SYSTIMESTAMP");
    // One of each unit is a span of its own.
    EXPECT_EQ(RelativeTimeExpression(1, 1, 1),
              "SYSTIMESTAMP - INTERVAL '1' DAY - INTERVAL '1' HOUR - INTERVAL '1' MINUTE");
}

TEST(FlashbackService, AnScnIsAWholeNumberAndATableOneOrTwoNames)
{
    // The longest number here lies above the signed 64-bit limit of 9223372036854775807, and its
    // digits must still come out unchanged.
    for (const QString scn : {"0", "1000", "12345678901234567890"})
        EXPECT_EQ(ScnFlashbackStatement("T", scn), "FLASHBACK TABLE T TO SCN " + scn);
    // Blanks are refused here. The wizard cuts them off before it builds a statement, as a later
    // test shows.
    for (const QString scn : {"", " 1000", "1000 ", "-5", "1e3", "10.5", "+7"})
        EXPECT_THROW(ScnFlashbackStatement("T", scn), EError) << scn.toStdString();
    // An unquoted name begins with a letter and may go on with digits, $, # and _. Within quotes a
    // blank or an equals sign is fine too, which the names in the recycle bin need.
    for (const QString table : {"T1", "SCOTT.T1", "\"SCOTT\".\"T 1\"", "\"BIN$AbC==$0\"", "S$#_.T_$#"})
        EXPECT_EQ(BeforeDropStatement(table, ""), "FLASHBACK TABLE " + table + " TO BEFORE DROP");
    // Refused are a leading digit, an empty part, a third part, a quote doubled inside a quoted
    // name and an empty quoted name.
    for (const QString table :
         {"", "1T", "SCOTT T1", "SCOTT;T1", "SCOTT-T1", "SCOTT..T1", "A.B.C", "\"A\"\"B\"", "\"\""})
        EXPECT_THROW(BeforeDropStatement(table, ""), EError) << table.toStdString();
}

TEST(FlashbackService, ReinsertDisablesTheEnabledTriggersAroundTheChange)
{
    // Two triggers make seven statements: two to disable, the delete, the insert, the commit and
    // two to enable. In Oracle an ALTER TRIGGER commits what is open, so one placed between the
    // delete and the insert would make the delete final before the rows are back.
    EXPECT_EQ(ReinsertStatements("SCOTT.EMP", "select * from SCOTT.EMP AS OF SCN (1000)", {"SCOTT.T_A", "SCOTT.T_B"}),
              (QStringList{"ALTER TRIGGER SCOTT.T_A DISABLE", "ALTER TRIGGER SCOTT.T_B DISABLE",
                           "DELETE FROM SCOTT.EMP", "INSERT INTO SCOTT.EMP select * from SCOTT.EMP AS OF SCN (1000)",
                           "COMMIT", "ALTER TRIGGER SCOTT.T_A ENABLE", "ALTER TRIGGER SCOTT.T_B ENABLE"}));
    // Without triggers the delete, the insert and the commit remain.
    EXPECT_EQ(ReinsertStatements("SCOTT.EMP", "q", {}).size(), 3);
}

TEST(FlashbackService, LevelFollowsTheReleaseAndTheServersObjects)
{
    struct Case {
        int Version;
        // What was found on the server; these count between the releases that have no flashback
        // and those that need no proof of it.
        bool Package, ScnTime, Functions;
        int Level;
    };
    // 81700 gives 0 although it has everything. On 92010 the package is required, and then ScnTime
    // gives 1 and Functions 2, while the package alone gives 0. 102000 stays at 2 with everything
    // present, and 102010 reaches 3 with nothing found.
    for (const Case& c :
         {Case{81700, true, true, true, 0}, Case{92010, false, true, true, 0}, Case{92010, true, false, false, 0},
          Case{92010, true, true, false, 1}, Case{92010, true, false, true, 2}, Case{102000, true, true, true, 2},
          Case{102010, false, false, false, 3}})
        EXPECT_EQ(FlashbackLevel(c.Version, c.Package, c.ScnTime, c.Functions), c.Level) << c.Version;
}

TEST(FlashbackService, PreviewAndStatementFollowThePoint)
{
    // One choice is changed step by step, so each expectation rests on the assignments before it.
    // It starts with the SCN as its point.
    TFlashbackChoice choice;
    choice.Scn = "1000";
    EXPECT_EQ(FlashbackPreviewQuery("SCOTT.EMP", choice), "select * from SCOTT.EMP AS OF SCN (1000)");
    // A restore point is reached through its SCN, so the statement does not mention a name.
    choice.Point = FlashbackPoint::RestorePoint;
    EXPECT_EQ(FlashbackTableStatement("SCOTT.EMP", choice), "FLASHBACK TABLE SCOTT.EMP TO SCN 1000");
    // With no days, hours or minutes set, the time is left to the bound variable VarTime.
    choice.Point = FlashbackPoint::Timestamp;
    EXPECT_EQ(FlashbackPreviewQuery("SCOTT.EMP", choice), "select * from SCOTT.EMP AS OF TIMESTAMP (:VarTime)");
    EXPECT_EQ(FlashbackTableStatement("SCOTT.EMP", choice), "FLASHBACK TABLE SCOTT.EMP TO TIMESTAMP :VarTime");
    // A span replaces the bound time, in the statement as well as in the preview.
    choice.Hours = 2;
    EXPECT_EQ(FlashbackTableStatement("SCOTT.EMP", choice),
              "FLASHBACK TABLE SCOTT.EMP TO TIMESTAMP SYSTIMESTAMP - INTERVAL '2' HOUR");
    EXPECT_EQ(FlashbackPreviewQuery("SCOTT.EMP", choice),
              "select * from SCOTT.EMP AS OF TIMESTAMP (SYSTIMESTAMP - INTERVAL '2' HOUR)");
    // The SCN is checked when it is used, so the point has to be set back to it first. The hours
    // are still 2 and have no say here.
    choice.Point = FlashbackPoint::Scn;
    choice.Scn = "1; DROP TABLE X";
    EXPECT_THROW(FlashbackPreviewQuery("SCOTT.EMP", choice), EError);
}

// The wizard

class FlashbackWizard : public TShellTest {
protected:
    // Runs anew for each test, as the test framework builds a fixture per test, and comes before
    // any wizard is opened.
    FlashbackWizard() { RegisterServicesWindows(); }

    /// The program's own table of restore points holding BEFORE_LOAD at SCN 1000, and the wizard on the page of the
    /// points to go back to, with the program's point chosen; null when the wizard did not open or offers no such
    /// point.
    TfmOraFlashbackWizard* OpenOnTheProgramsRestorePoint()
    {
        // The table has to exist before the wizard opens, as the wizard offers the program's
        // points according to what it finds on the server.
        Sandbox.Execute("CREATE TABLE SCOTT.KESH_QUILLON_RESTORE_POINT (NAME VARCHAR2(30), TIME DATE, SCN NUMBER);\n"
                        "INSERT INTO SCOTT.KESH_QUILLON_RESTORE_POINT VALUES ('BEFORE_LOAD', SYSDATE, 1000);\n"
                        "COMMIT;\n");
        TfmOraFlashbackWizard* wizard = Open();
        // The framework's ASSERT macros need a function that returns nothing, so a failure is
        // passed on as null and asserted by the caller.
        if (!wizard)
            return nullptr;
        // Item 0 of the target is the table before its drop and item 1 the data of a table.
        wizard->rgFlashBackTarget->SetItemIndex(1);
        wizard->buNext->click();
        // A disabled button means that the program's table was not found.
        if (!wizard->rbKeshRestorePoint->isEnabled())
            return nullptr;
        wizard->rbKeshRestorePoint->setChecked(true);
        return wizard;
    }

    /// The wizard of OpenOnTheProgramsRestorePoint taken back to its first page, moved to the database of `other`
    /// and on to the next page again; null when it did not open.
    TfmOraFlashbackWizard* MovedToAnotherDatabase(const TSandboxDatabase& other)
    {
        TOraDatabase& second = Register("ORCL2", other);
        TfmOraFlashbackWizard* wizard = OpenOnTheProgramsRestorePoint();
        if (!wizard)
            return nullptr;
        // One step back is enough, as the page of the points follows the first page directly.
        wizard->buBack->click();
        SelectComboDatabase(*wizard->cbDatabases, &second);
        wizard->buNext->click();
        EXPECT_EQ(wizard->Database(), &second);
        return wizard;
    }

    // The wizard is found by its class and is null when none opened. Tests that open several close
    // the old one and call Settle first, so that this finds the new one.
    TfmOraFlashbackWizard* Open()
    {
        ShowFlashbackWizard(&Database);
        return FindFormOfClass<TfmOraFlashbackWizard>();
    }

    /// A release 10.2 server whose recycle bin holds the table T1 of SCOTT, and the wizard opened on it.
    TfmOraFlashbackWizard* OpenOverADroppedTable()
    {
        // The release must be in place before the wizard opens, since that is when it works out
        // its level.
        Sandbox.SetVersion("10.2.0.1.0");
        Reconnect();
        // The row is written straight into the view as SYS; no table is really dropped.
        Sandbox.Execute("INSERT INTO DBA_RECYCLEBIN (OWNER, OBJECT_NAME, ORIGINAL_NAME) VALUES ('SCOTT', "
                        "'BIN$AbC==$0', 'T1')",
                        "SYS");
        return Open();
    }

    /// Saves the wizard's choices as a template, closes it, and opens a new wizard on that template.
    TfmOraFlashbackWizard* ReopenedFromTemplate(TfmOraFlashbackWizard& wizard, const QString& name)
    {
        // The file lies in the fixture's temporary folder.
        const QString fileName = Folder.filePath(name);
        wizard.SaveTemplate(fileName);
        wizard.close();
        Settle();
        // The template is loaded into a wizard that has seen none of the choices, so what it shows
        // afterwards was in the file.
        TfmOraFlashbackWizard* loaded = Open();
        if (loaded)
            loaded->LoadTemplate(fileName);
        return loaded;
    }

    // StartRun returns while the work goes on, so RunSucceeded, RunLog and the journal are to be
    // read after this. A failed ASSERT ends this helper and not the test that called it.
    void RunAndWait(TfmOraFlashbackWizard& wizard)
    {
        ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsFinish);
        wizard.StartRun();
        EXPECT_TRUE(WaitFor([&] { return !wizard.IsWorking(); }));
    }

    /// To the preview of SCOTT.EMP at SCN 1000.
    void PreviewEmp(TfmOraFlashbackWizard& wizard)
    {
        // The target must be the data of a table by now. Where the recycle bin is offered, the
        // caller selects item 1 first; otherwise Next leads to the bin's page and the check below
        // fails.
        wizard.buNext->click();
        ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsAdditionalSettings);
        wizard.cbSchema->setCurrentText("SCOTT");
        wizard.cbTableName->setCurrentText("EMP");
        // Meant for the SCN as the kind of point, which is what a new wizard has chosen.
        wizard.edScnToFlashback->setText("1000");
        ASSERT_TRUE(wizard.buNext->isEnabled());
        wizard.buNext->click();
        ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsBrowsingData);
    }

    // Qt removes the folder with its templates when the fixture is destroyed.
    QTemporaryDir Folder;
};

TEST_F(FlashbackWizard, BringsATableBackFromTheRecycleBinUnderANewName)
{
    TfmOraFlashbackWizard* wizard = OpenOverADroppedTable();
    ASSERT_NE(wizard, nullptr);
    // Level 3 comes from the release alone, 10.2 here, and with it the recycle bin is the target
    // offered first.
    EXPECT_EQ(wizard->FlashbackLevel(), 3);
    ASSERT_TRUE(wizard->IsBeforeDrop());
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFlashbackBeforeDrop);
    ASSERT_EQ(wizard->tlRecycleBin->topLevelItemCount(), 1);
    // The page holds the user back until a table is picked.
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->tlRecycleBin->setCurrentItem(wizard->tlRecycleBin->topLevelItem(0));
    EXPECT_EQ(wizard->edRecycleBin->text(), "SCOTT.T1");
    // The blanks around the new name must be gone in the statement below.
    wizard->edRenameTo->setText(" T2 ");
    wizard->buNext->click();
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    EXPECT_EQ(Sandbox.Journal("FLASHBACK TABLE"),
              QStringList{"FLASHBACK TABLE SCOTT.T1 TO BEFORE DROP\r\n RENAME TO T2"});
    // The sandbox has carried the statement out, so the table has left the bin.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_RECYCLEBIN", "SYS"), "0");
}

TEST_F(FlashbackWizard, ReinsertsTheRowsOfAnScnOnRelease9WithTheEnabledTriggersOff)
{
    Sandbox.SetVersion("9.2.0.1.0");
    Reconnect();
    // Taken before the run to be compared with the rows after it.
    const QStringList rows = Sandbox.Column("SELECT ENAME FROM EMP ORDER BY EMPNO");
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    // A release 9 server without the conversion functions is at level 1.
    EXPECT_EQ(wizard->FlashbackLevel(), 1);
    EXPECT_FALSE(wizard->IsBeforeDrop());
    // There is no recycle bin to choose, so the data of a table is the one target left.
    EXPECT_FALSE(wizard->rgFlashBackTarget->isEnabled());
    PreviewEmp(*wizard);
    EXPECT_EQ(wizard->PreviewQuery(), "select * from SCOTT.EMP AS OF SCN (1000)");
    ASSERT_NE(wizard->PreviewFrame(), nullptr);
    // Only the rows: the preview has no tabs of its own.
    const QTabBar* tabs = wizard->PreviewFrame()->Pages->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->isHidden());
    // The preview has read its rows once, and moving to its page did not read them again.
    EXPECT_EQ(Sandbox.Count("select * from SCOTT.EMP AS OF SCN (1000)"), 1);
    wizard->buNext->click();
    // The preview's own query names SCOTT.EMP too and would otherwise be found among the
    // statements of the run.
    Sandbox.ClearJournal();
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    // The filter keeps the statements that name the table, so the COMMIT is missing here and is
    // looked up by itself below.
    const QStringList sent = Sandbox.Journal("SCOTT.EMP");
    EXPECT_EQ(sent, (QStringList{"ALTER TRIGGER SCOTT.EMP_BI DISABLE", "DELETE FROM SCOTT.EMP",
                                 "INSERT INTO SCOTT.EMP select * from SCOTT.EMP AS OF SCN (1000)",
                                 "ALTER TRIGGER SCOTT.EMP_BI ENABLE"}));
    const QStringList journal = Sandbox.Journal();
    // The search begins at the insert, so an earlier COMMIT does not count. It has to come before
    // the trigger is enabled.
    const qsizetype commit = journal.indexOf("COMMIT", journal.indexOf(sent[2]));
    EXPECT_GT(commit, 0);
    EXPECT_LT(commit, journal.indexOf(sent[3]));
    // Count goes over the statements that ran, as with the preview above: none of them wrote to
    // the audit table.
    EXPECT_EQ(Sandbox.Count("EMP_SAL_AUDIT"), 0);
    // The rows of the preview, which the sandbox serves from what was committed before the delete.
    EXPECT_EQ(Sandbox.Column("SELECT ENAME FROM EMP ORDER BY EMPNO"), rows);
}

TEST_F(FlashbackWizard, AFailedReinsertRollsBackAndEnablesTheTriggersAgain)
{
    Sandbox.SetVersion("9.2.0.1.0");
    Reconnect();
    const QString rows = Sandbox.Value("SELECT COUNT(*) FROM EMP");
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    PreviewEmp(*wizard);
    wizard->buNext->click();
    // The insert fails when the delete has already emptied the table, so the rows can only come
    // back through a rollback.
    Sandbox.Fail("INSERT INTO SCOTT.EMP", 1555, "snapshot too old");
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunLog.contains("snapshot too old")) << wizard->RunLog.toStdString();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM EMP"), rows);
    // A failed run must not leave the user's trigger disabled.
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM USER_TRIGGERS WHERE TRIGGER_NAME = 'EMP_BI'"), "ENABLED");
    const QStringList journal = Sandbox.Journal();
    // The order matters: enabling a trigger commits in Oracle, so if it came before the rollback
    // the delete would be final.
    EXPECT_LT(journal.lastIndexOf("ROLLBACK"), journal.lastIndexOf("ALTER TRIGGER SCOTT.EMP_BI ENABLE"));
}

TEST_F(FlashbackWizard, ATriggerThatCouldNotBeTurnedOffIsNotTurnedOnAgainNorAreTheRowsTouched)
{
    Sandbox.SetVersion("9.2.0.1.0");
    Reconnect();
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    PreviewEmp(*wizard);
    wizard->buNext->click();
    // The very first statement of the run fails.
    Sandbox.Fail("ALTER TRIGGER SCOTT.EMP_BI DISABLE", 4098, "trigger 'SCOTT.EMP_BI' is invalid");
    Sandbox.ClearJournal();
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunLog.contains("is invalid")) << wizard->RunLog.toStdString();
    // The refused statement stands alone. There is no delete and no insert, and no ENABLE for a
    // trigger that the run did not turn off.
    EXPECT_EQ(Sandbox.Journal("SCOTT.EMP"), QStringList{"ALTER TRIGGER SCOTT.EMP_BI DISABLE"});
}

TEST_F(FlashbackWizard, FlashesBackToABoundTimeOnRelease10AndKeepsTheTemplate)
{
    Sandbox.SetVersion("10.2.0.1.0");
    Reconnect();
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    // On 10.2 the recycle bin is offered first, so the data of a table has to be chosen.
    wizard->rgFlashBackTarget->SetItemIndex(1);
    wizard->buNext->click();
    wizard->cbSchema->setCurrentText("SCOTT");
    wizard->cbTableName->setCurrentText("EMP");
    wizard->rbTimestamp->setChecked(true);
    wizard->deTimestampToFlashback->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 30)));
    // On this release the date is converted to an SCN as well; on release 9 the same field stays
    // empty, which another test checks.
    EXPECT_FALSE(wizard->edScnToFlashback->text().isEmpty());
    // A span of time takes the place of the date, and its expression is shown.
    wizard->seHour->setValue(2);
    EXPECT_EQ(wizard->edTimeBefore->text(), "SYSTIMESTAMP - INTERVAL '2' HOUR");
    EXPECT_FALSE(wizard->edTimeBefore->isHidden());
    // A date chosen afterwards wins again: the hours return to 0 and the expression disappears.
    // The date and the span are never in force together.
    wizard->deTimestampToFlashback->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 45)));
    EXPECT_EQ(wizard->seHour->value(), 0);
    EXPECT_TRUE(wizard->edTimeBefore->isHidden());
    wizard->TemplateComment = {"back"};
    const QString fileName = Folder.filePath("emp.fmt");
    // Saved after the second date, so the template holds 7:45 and not 7:30.
    wizard->SaveTemplate(fileName);
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBrowsingData);
    // The preview took the time as a bound value and not as text.
    EXPECT_EQ(Sandbox.Count("AS OF TIMESTAMP (:VarTime)"), 1);
    wizard->buNext->click();
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    EXPECT_EQ(Sandbox.Journal("FLASHBACK TABLE"), QStringList{"FLASHBACK TABLE SCOTT.EMP TO TIMESTAMP :VarTime"});
    // Compares the day alone and leaves the format of the time open.
    EXPECT_TRUE(Sandbox.BoundValue("FLASHBACK TABLE", "VarTime").startsWith("2024-03-05"))
        << Sandbox.BoundValue("FLASHBACK TABLE", "VarTime").toStdString();
    wizard->close();
    Settle();

    const TIniFile ini(fileName);
    // The section with the number signs tells which service the template belongs to; the choices
    // are in the plain General section.
    EXPECT_EQ(ini.ReadString("#General#", "Product"), "OraFlashbackDatabaseService");
    // The kind of point is kept as a number, and a timestamp is written as 4. Templates already
    // saved depend on these names and numbers.
    EXPECT_EQ(ini.ReadString("General", "ScnTarget"), "4");
    TfmOraFlashbackWizard* again = Open();
    ASSERT_NE(again, nullptr);
    again->LoadTemplate(fileName);
    EXPECT_TRUE(again->rbTimestamp->isChecked());
    EXPECT_EQ(again->cbTableName->currentText(), "EMP");
    EXPECT_EQ(again->deTimestampToFlashback->dateTime(), QDateTime(QDate(2024, 3, 5), QTime(7, 45)));
}

TEST_F(FlashbackWizard, ATemplateBringsBackEachKindOfPoint)
{
    // With this table present the wizard can offer the program's own points too.
    Sandbox.Execute("CREATE TABLE SCOTT.KESH_QUILLON_RESTORE_POINT (NAME VARCHAR2(30), TIME DATE, SCN NUMBER);");
    // These are the object names of the buttons and have to be spelled as the form has them. A new
    // wizard starts with rbScn, so it is the other three that prove the choice came from the file.
    for (const char* point : {"rbRestorPoint", "rbKeshRestorePoint", "rbTimestamp", "rbScn"}) {
        SCOPED_TRACE(point);
        TfmOraFlashbackWizard* wizard = Open();
        ASSERT_NE(wizard, nullptr);
        // Set on the button directly, without walking to its page; saving a template does not need
        // the pages to be visited.
        wizard->findChild<QRadioButton*>(point)->setChecked(true);
        TfmOraFlashbackWizard* again = ReopenedFromTemplate(*wizard, "point.fmt");
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->findChild<QRadioButton*>(point)->isChecked());
        // Otherwise the next round's search by class could find this wizard.
        again->close();
        Settle();
    }
}

TEST_F(FlashbackWizard, OnRelease10TheFlashbackKeepsTheTriggersOnOnlyWhenAsked)
{
    Sandbox.SetVersion("10.2.0.1.0");
    Reconnect();
    for (const bool enable : {true, false}) {
        SCOPED_TRACE(enable);
        TfmOraFlashbackWizard* wizard = Open();
        ASSERT_NE(wizard, nullptr);
        // Has to come before PreviewEmp, which expects the page of the data settings after the
        // first one.
        wizard->rgFlashBackTarget->SetItemIndex(1);
        PreviewEmp(*wizard);
        // Chosen on the preview's page, before Next leaves it.
        wizard->chEnableTrigger->setChecked(enable);
        wizard->buNext->click();
        Sandbox.ClearJournal();
        RunAndWait(*wizard);
        EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
        EXPECT_EQ(Sandbox.Journal("FLASHBACK TABLE"),
                  QStringList{QString("FLASHBACK TABLE SCOTT.EMP TO SCN 1000") + (enable ? " ENABLE TRIGGERS" : "")});
        // FLASHBACK TABLE deals with the triggers itself, so the wizard sends no ALTER TRIGGER
        // with either choice.
        EXPECT_EQ(Sandbox.Journal("ALTER TRIGGER"), QStringList());
        wizard->close();
        Settle();
    }
}

TEST_F(FlashbackWizard, TheTimestampControlsAndTheirLabelsAreEnabledOnlyForTheTimestampPoint)
{
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    // The labels are listed with their fields, since a label that stays lit beside a disabled
    // field misleads.
    const QWidget* const timeControls[] = {wizard->laTimestampToFlashback,
                                           wizard->deTimestampToFlashback,
                                           wizard->laTimeBefore,
                                           wizard->laMDay,
                                           wizard->seMDay,
                                           wizard->laHour,
                                           wizard->seHour,
                                           wizard->laMin,
                                           wizard->seMin,
                                           wizard->edTimeBefore};
    // Goes to the timestamp and back to the SCN, so that both enabling and disabling are seen.
    for (const bool timestamp : {true, false}) {
        (timestamp ? wizard->rbTimestamp : wizard->rbScn)->setChecked(true);
        // The list of SCNs and the time controls exclude each other.
        EXPECT_EQ(wizard->tlScnData->isEnabled(), !timestamp);
        for (const QWidget* control : timeControls)
            EXPECT_EQ(control->isEnabled(), timestamp) << control->objectName().toStdString() << timestamp;
    }
}

TEST_F(FlashbackWizard, TellsAServerThatHasNoFlashbackAndStaysOnTheFirstPage)
{
    Sandbox.SetVersion("8.1.7");
    Reconnect();
    TDialogScript dialogs;
    // The script has to be ready before Open, since the message comes while the wizard opens.
    dialogs.ExpectMessage("Unfortunally flashback operation is not supported by your server version");
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(wizard->FlashbackLevel(), 0);
    // Level 0 leaves no way forward from the first page.
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->close();
    Settle();

    // Found only when Next connects, it keeps the wizard on the first page as well.
    Database.Disconnect();
    TDialogScript again;
    again.ExpectMessage("Unfortunally flashback operation is not supported by your server version");
    TfmOraFlashbackWizard* offline = Open();
    ASSERT_NE(offline, nullptr);
    offline->buNext->click();
    EXPECT_TRUE(again.IsDone());
    // Next did connect, but the page must not turn once the level proves to be 0.
    EXPECT_EQ(offline->pcWizard->ActivePage(), offline->tsBegin);
}

TEST_F(FlashbackWizard, AServerThatRefusesTheScnSaysWhyByTheRoleOfTheSession)
{
    // No count is given, so the failure holds for both roles below.
    Sandbox.Fail("%get_system_change_number%", 1031, "ORA-01031: insufficient privileges");
    // A normal user may lack a right and is sent to the administrator. A SYSDBA has nobody to ask,
    // so that message ends after its first sentence.
    const std::pair<TConnectAsOption, const char*> cases[] = {
        {TConnectAsOption::caNormal,
         "Flashback is not available on this database. Probably you don't have sufficient permissions. Please, "
         "contact your administrator."},
        {TConnectAsOption::caSYSDBA, "Flashback is not available on this database."},
    };
    for (const auto& [role, message] : cases) {
        Database.ConnectAs = role;
        // The recorder gathers what was shown, so the whole list can be compared: one error and
        // nothing else.
        TDialogRecorder messages;
        ShowFlashbackWizard(&Database);
        const QStringList shown = messages.Take();
        EXPECT_EQ(shown, QStringList{QString("error \"%1\"").arg(message)}) << shown.join("\n").toStdString();
        // The wizard may still be there after the error; it must be gone before the next role
        // opens its own.
        if (auto* wizard = FindFormOfClass<TfmOraFlashbackWizard>()) {
            wizard->close();
            Settle();
        }
    }
}

TEST_F(FlashbackWizard, WithoutAConnectionTheCheckWaitsForTheFirstPage)
{
    Database.Disconnect();
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    // As nothing is known about the server yet, Next must stay available, for it is Next that
    // connects.
    EXPECT_TRUE(wizard->buNext->isEnabled());
    wizard->buNext->click();
    EXPECT_TRUE(Database.IsConnected());
    // The sandbox's own release is enough for level 3, as no version was set here.
    EXPECT_EQ(wizard->FlashbackLevel(), 3);
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFlashbackBeforeDrop);
    wizard->close();
    Settle();
    // The wizard connected it, and the user did not go back: it is disconnected again.
    EXPECT_FALSE(Database.IsConnected());

    // Once the user has gone back from either operation's page, the connection stays.
    for (const int operation : {0, 1}) {
        // Both rounds start without a connection, so it is again the wizard that makes it.
        Database.Disconnect();
        TfmOraFlashbackWizard* again = Open();
        ASSERT_NE(again, nullptr);
        // The two operations lead to different pages, and going back from either must have the
        // same effect.
        again->rgFlashBackTarget->SetItemIndex(operation);
        again->buNext->click();
        ASSERT_TRUE(Database.IsConnected());
        ASSERT_EQ(again->pcWizard->ActivePage(),
                  operation == 0 ? again->tsFlashbackBeforeDrop : again->tsAdditionalSettings);
        again->buBack->click();
        again->close();
        Settle();
        EXPECT_TRUE(Database.IsConnected()) << operation;
    }
}

TEST_F(FlashbackWizard, AnotherDatabaseDropsThePreviewAndFillsTheListsAnew)
{
    TSandboxDatabase other("ORCL2");
    // Exists on the second server alone, which makes its name the mark of a list that was filled
    // anew.
    other.Execute("CREATE TABLE ONLY_HERE (N NUMBER)");
    TOraDatabase& second = Register("ORCL2", other);
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    wizard->rgFlashBackTarget->SetItemIndex(1);
    PreviewEmp(*wizard);
    ASSERT_NE(wizard->PreviewFrame(), nullptr);
    // Checked on the first server too, or finding the name later would prove nothing.
    EXPECT_EQ(wizard->cbTableName->findText("ONLY_HERE"), -1);
    // Two steps back: from the preview to the settings, and from there to the first page.
    wizard->buBack->click();
    wizard->buBack->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
    SelectComboDatabase(*wizard->cbDatabases, &second);
    wizard->buNext->click();
    EXPECT_EQ(wizard->Database(), &second);
    // The rows shown came from the other server and must not pass for a preview of this one.
    EXPECT_EQ(wizard->PreviewFrame(), nullptr);
    EXPECT_GE(wizard->cbTableName->findText("ONLY_HERE"), 0);
    // The lists are new, but the schema and the table already chosen stay in place.
    EXPECT_EQ(wizard->cbSchema->currentText(), "SCOTT");
    EXPECT_EQ(wizard->cbTableName->currentText(), "EMP");
    wizard->close();
    Settle();
}

TEST_F(FlashbackWizard, AProgramRestorePointGivesWayOnADatabaseWithoutItsTable)
{
    // A server without the program's table.
    TSandboxDatabase other("ORCL2");
    TfmOraFlashbackWizard* wizard = MovedToAnotherDatabase(other);
    ASSERT_NE(wizard, nullptr);
    // The choice cannot remain on a button that is no longer offered, so it falls back to the SCN.
    EXPECT_FALSE(wizard->rbKeshRestorePoint->isEnabled());
    EXPECT_TRUE(wizard->rbScn->isChecked());
    // The list has changed along with the choice: SCNs have no names, so the name column is
    // hidden.
    EXPECT_TRUE(wizard->tlScnData->isColumnHidden(0));
    wizard->close();
    Settle();
}

TEST_F(FlashbackWizard, AProgramRestorePointStaysChosenOnADatabaseThatHasItsTable)
{
    TSandboxDatabase other("ORCL2");
    // The table is left empty, as it is its presence and not a row in it that keeps the choice.
    other.Execute("CREATE TABLE SCOTT.KESH_QUILLON_RESTORE_POINT (NAME VARCHAR2(30), TIME DATE, SCN NUMBER);");
    TfmOraFlashbackWizard* wizard = MovedToAnotherDatabase(other);
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->rbKeshRestorePoint->isEnabled());
    EXPECT_TRUE(wizard->rbKeshRestorePoint->isChecked());
    EXPECT_FALSE(wizard->rbScn->isChecked());
    wizard->close();
    Settle();
}

TEST_F(FlashbackWizard, ARestorePointGivesItsScnAndCanBeDropped)
{
    Sandbox.SetVersion("10.2.0.1.0");
    Reconnect();
    // Lower case letters and a blank make a name that works in quotes alone, which the drop below
    // has to respect.
    Sandbox.Execute("CREATE RESTORE POINT \"Before Upgrade\"", "SYS");
    // The server assigns the SCN, so it is read back and not written down as a number.
    const QString scn = Sandbox.Value("SELECT SCN FROM V$RESTORE_POINT", "SYS");
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    wizard->rgFlashBackTarget->SetItemIndex(1);
    wizard->buNext->click();
    ASSERT_TRUE(wizard->rbRestorPoint->isEnabled());
    // The SCNs have no names; the restore points have.
    EXPECT_TRUE(wizard->tlScnData->isColumnHidden(0));
    wizard->rbRestorPoint->setChecked(true);
    EXPECT_FALSE(wizard->tlScnData->isColumnHidden(0));
    // The list now holds the server's one restore point in place of the SCNs.
    ASSERT_EQ(wizard->tlScnData->topLevelItemCount(), 1);
    wizard->tlScnData->setCurrentItem(wizard->tlScnData->topLevelItem(0));
    EXPECT_EQ(wizard->edScnToFlashback->text(), scn);
    // The point is dropped through the list's own menu.
    bool offered = false;
    // An open menu runs its own event loop and would keep the test waiting at the emit. The timer
    // is set beforehand and fires within that loop, where it picks the entry.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Inside the lambda an ASSERT leaves the lambda only; the flag then stays false and the
        // check after the emit fails.
        ASSERT_NE(menu, nullptr);
        // Asking by value gives null for an empty menu, where an index would run past its end.
        QAction* remove = menu->actions().value(0);
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->text(), "Delete");
        offered = remove->isEnabled();
        menu->setActiveAction(remove);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Raises the list's signal directly, as a right click would.
    emit wizard->tlScnData->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(offered);
    EXPECT_EQ(wizard->tlScnData->topLevelItemCount(), 0);
    // Its name keeps its case and its blank.
    EXPECT_EQ(Sandbox.Journal("DROP RESTORE POINT"), QStringList{"DROP RESTORE POINT \"Before Upgrade\""});
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM V$RESTORE_POINT", "SYS"), "0");
}

TEST_F(FlashbackWizard, TheFirstRelease10ReinsertsAndTriggersStayOnWhenTheyShouldFire)
{
    const struct {
        const char* Version;
        bool EnableTriggers;
        // The statements that name SCOTT.EMP, in their order; the commit is therefore not among
        // them.
        QStringList Sent;
    } cases[] = {
        // 10.0 has no FLASHBACK TABLE of rows yet; 10.1 has.
        {"10.0.0.0.0",
         false,
         {"ALTER TRIGGER SCOTT.EMP_BI DISABLE", "DELETE FROM SCOTT.EMP",
          "INSERT INTO SCOTT.EMP select * from SCOTT.EMP AS OF SCN (1000)", "ALTER TRIGGER SCOTT.EMP_BI ENABLE"}},
        {"10.1.0.2.0", false, {"FLASHBACK TABLE SCOTT.EMP TO SCN 1000"}},
        // Triggers that are to fire are left as they are.
        {"9.2.0.1.0",
         true,
         {"DELETE FROM SCOTT.EMP", "INSERT INTO SCOTT.EMP select * from SCOTT.EMP AS OF SCN (1000)"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Version);
        Sandbox.SetVersion(test.Version);
        Reconnect();
        TfmOraFlashbackWizard* wizard = Open();
        ASSERT_NE(wizard, nullptr);
        // None of these releases begins with the recycle bin, so no target has to be chosen first.
        PreviewEmp(*wizard);
        wizard->chEnableTrigger->setChecked(test.EnableTriggers);
        wizard->buNext->click();
        // Leaves out the preview's query, which names the table as well.
        Sandbox.ClearJournal();
        RunAndWait(*wizard);
        EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
        EXPECT_EQ(Sandbox.Journal("SCOTT.EMP"), test.Sent);
        wizard->close();
        Settle();
    }
}

TEST_F(FlashbackWizard, OnlyRelease10Release2OffersTheServersRestorePoints)
{
    // The conversion functions that make release 10.1 a level 2 server.
    Sandbox.Execute("CREATE FUNCTION SCN_TO_TIMESTAMP (S NUMBER) RETURN DATE AS BEGIN RETURN SYSDATE; END;\n/\n"
                    "CREATE FUNCTION TIMESTAMP_TO_SCN (T DATE) RETURN NUMBER AS BEGIN RETURN 1000; END;\n/\n",
                    "SYS");
    // Release 9.2 reaches level 2 through the functions just as 10.1 does, but neither gets the
    // server's restore points. These come with level 3.
    for (const auto& [version, level, offered] :
         {std::tuple{"10.1.0.2.0", 2, false}, std::tuple{"9.2.0.1.0", 2, false}, std::tuple{"10.2.0.1.0", 3, true}}) {
        Sandbox.SetVersion(version);
        Reconnect();
        TfmOraFlashbackWizard* wizard = Open();
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->FlashbackLevel(), level) << version;
        EXPECT_EQ(wizard->rbRestorPoint->isEnabled(), offered) << version;
        EXPECT_TRUE(wizard->rbScn->isEnabled()) << version;
        EXPECT_TRUE(wizard->rbTimestamp->isEnabled()) << version;
        wizard->close();
        Settle();
    }
}

TEST_F(FlashbackWizard, ATemplateWithoutAnOperationFlashesBackTableData)
{
    Sandbox.SetVersion("10.2.0.1.0");
    Reconnect();
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    // Makes sure that the wizard stands on the recycle bin, or the change that the template brings
    // would not be visible.
    ASSERT_TRUE(wizard->IsBeforeDrop());
    const QString fileName = Folder.filePath("data.fmt");
    wizard->SaveTemplate(fileName);
    TIniFile ini(fileName);
    // Removes both keys with their line ends, so no empty value is left behind that could be taken
    // for a choice.
    ini.SetText(ini.Text().remove(QRegularExpression("(FlashbackOperation|TimestampToFlashback)=[^\r\n]*\r?\n")));
    ini.UpdateFile();
    // A newly opened file shows that the keys are gone from the disk and not merely from memory.
    ASSERT_FALSE(TIniFile(fileName).ValueExists("General", "FlashbackOperation"));
    ASSERT_FALSE(TIniFile(fileName).ValueExists("General", "TimestampToFlashback"));
    const QDateTime chosen(QDate(2024, 3, 5), QTime(7, 30));
    // Set after the template was saved, so a date moved by loading could be told from this one.
    wizard->deTimestampToFlashback->setDateTime(chosen);
    wizard->LoadTemplate(fileName);
    // Without the key, the data of a table is taken, even though the wizard stood on the recycle
    // bin before.
    EXPECT_FALSE(wizard->IsBeforeDrop());
    EXPECT_TRUE(wizard->tsAdditionalSettings->TabVisible());
    // Nor does a template without a point in time move the date.
    EXPECT_EQ(wizard->deTimestampToFlashback->dateTime(), chosen);
}

TEST_F(FlashbackWizard, DeletingAProgramRestorePointIsCommitted)
{
    Sandbox.SetVersion("10.2.0.1.0");
    Reconnect();
    TfmOraFlashbackWizard* wizard = OpenOnTheProgramsRestorePoint();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->tlScnData->topLevelItemCount(), 1);
    // The program's points have names, so the name column is shown for them.
    EXPECT_FALSE(wizard->tlScnData->isColumnHidden(0));
    wizard->tlScnData->setCurrentItem(wizard->tlScnData->topLevelItem(0));
    EXPECT_EQ(wizard->edScnToFlashback->text(), "1000");
    Sandbox.ClearJournal();
    // Called directly here; the way through the menu is covered by the test of the server's
    // restore point.
    wizard->DeletePoint();
    EXPECT_EQ(wizard->tlScnData->topLevelItemCount(), 0);
    const QStringList journal = Sandbox.Journal();
    // The row is found by its SCN, the 1000 that the fixture stored.
    const qsizetype deleted = journal.indexOf("DELETE FROM KESH_QUILLON_RESTORE_POINT WHERE SCN=1000");
    ASSERT_GE(deleted, 0) << journal.join("\n").toStdString();
    // The search starts at the delete, so only a COMMIT after it counts. A delete in a table needs
    // one to last, while dropping a server's restore point is a statement that commits by itself.
    EXPECT_GT(journal.indexOf("COMMIT", deleted), deleted) << journal.join("\n").toStdString();
}

TEST_F(FlashbackWizard, OnRelease9ADateGivesNoScn)
{
    Sandbox.SetVersion("9.2.0.1.0");
    Reconnect();
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    // Level 1 stands for a server without the functions that turn a time into an SCN.
    ASSERT_EQ(wizard->FlashbackLevel(), 1);
    wizard->buNext->click();
    wizard->cbSchema->setCurrentText("SCOTT");
    wizard->cbTableName->setCurrentText("EMP");
    wizard->rbTimestamp->setChecked(true);
    wizard->deTimestampToFlashback->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 30)));
    // The field stays empty and holds no stale number, yet Next still works, since the date is the
    // point.
    EXPECT_TRUE(wizard->edScnToFlashback->text().isEmpty()) << wizard->edScnToFlashback->text().toStdString();
    // The rows come back from that time; only the statement that names it takes the time.
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBrowsingData);
    wizard->buNext->click();
    Sandbox.ClearJournal();
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    // The time is bound within the insert, while the delete and the trigger statements need none.
    EXPECT_EQ(Sandbox.Journal("SCOTT.EMP"),
              (QStringList{"ALTER TRIGGER SCOTT.EMP_BI DISABLE", "DELETE FROM SCOTT.EMP",
                           "INSERT INTO SCOTT.EMP select * from SCOTT.EMP AS OF TIMESTAMP (:VarTime)",
                           "ALTER TRIGGER SCOTT.EMP_BI ENABLE"}));
}

TEST_F(FlashbackWizard, AnScnTypedWithBlanksIsTakenWithoutThem)
{
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    wizard->rgFlashBackTarget->SetItemIndex(1);
    wizard->buNext->click();
    wizard->cbSchema->setCurrentText("SCOTT");
    // The function that builds the statement refuses an SCN with blanks, so the wizard has to cut
    // them off first.
    wizard->edScnToFlashback->setText(" 1000 ");
    // A schema and a point are not enough without the table.
    wizard->cbTableName->setCurrentText("");
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->cbTableName->setCurrentText("EMP");
    ASSERT_TRUE(wizard->buNext->isEnabled());
    TDialogRecorder messages;
    wizard->buNext->click();
    // The recorder stays empty: the blanks caused no message on the way to the preview.
    EXPECT_TRUE(messages.Take().isEmpty());
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBrowsingData);
    EXPECT_EQ(wizard->PreviewQuery(), "select * from SCOTT.EMP AS OF SCN (1000)");
}

TEST_F(FlashbackWizard, TheSettingsPageTakesNoBlanksAndAFailedPreviewCanBeTriedAgain)
{
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    wizard->rgFlashBackTarget->SetItemIndex(1);
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    const struct {
        QString Schema, Table, Scn;
        // Whether Next is enabled with the three texts of the row.
        bool Next;
    } cases[] = {
        {"SCOTT", "EMP", "1000", true}, {"", "EMP", "1000", false},     {"   ", "EMP", "1000", false},
        {"SCOTT", "", "1000", false},   {"SCOTT", "  ", "1000", false}, {"SCOTT", "EMP", "", false},
        {"SCOTT", "EMP", "  ", false},
    };
    // The first row is complete; the others take away one of the three texts, or leave blanks in
    // its place.
    for (const auto& test : cases) {
        wizard->cbSchema->setCurrentText(test.Schema);
        wizard->cbTableName->setCurrentText(test.Table);
        wizard->edScnToFlashback->setText(test.Scn);
        EXPECT_EQ(wizard->buNext->isEnabled(), test.Next)
            << '"' << test.Schema.toStdString() << "\" \"" << test.Table.toStdString() << "\" \""
            << test.Scn.toStdString() << '"';
    }

    // An SCN that is no number, and a server that cannot give the rows, are said and keep the page as it was.
    wizard->cbSchema->setCurrentText("SCOTT");
    wizard->cbTableName->setCurrentText("EMP");
    // Two zeros and two letters O would look alike. The page asks for a text that is not blank,
    // and the digits are checked when Next builds the query.
    wizard->edScnToFlashback->setText("10OO");
    {
        // The block ends this recorder before the next one starts.
        TDialogRecorder messages;
        wizard->buNext->click();
        EXPECT_EQ(messages.Take().size(), 1);
    }
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_EQ(wizard->PreviewFrame(), nullptr);
    // The mistake was found before anything went to the server.
    EXPECT_EQ(Sandbox.Count("AS OF SCN"), 0);
    wizard->edScnToFlashback->setText("1000");
    // The failure is good for one statement, so the second press of Next below succeeds with the
    // same settings.
    Sandbox.Fail("%AS OF SCN%", 1466, "ORA-01466: unable to read data - table definition has changed", 1);
    {
        TDialogRecorder messages;
        wizard->buNext->click();
        const QStringList shown = messages.Take();
        // The message is read by its index next, so the list must not be empty.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains("ORA-01466")) << shown[0].toStdString();
    }
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    // A preview that failed leaves no frame behind, so Next tries again and does not show an empty
    // one.
    EXPECT_EQ(wizard->PreviewFrame(), nullptr);
    ASSERT_TRUE(wizard->buNext->isEnabled());
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBrowsingData);
    EXPECT_NE(wizard->PreviewFrame(), nullptr);
    EXPECT_EQ(wizard->PreviewQuery(), "select * from SCOTT.EMP AS OF SCN (1000)");
    EXPECT_TRUE(wizard->buNext->isEnabled());
    // Another kind of point makes the rows shown before no preview of it.
    wizard->buBack->click();
    // Changing the kind of point is enough to drop the frame and its query, before Next is
    // pressed.
    wizard->rbTimestamp->setChecked(true);
    EXPECT_EQ(wizard->PreviewFrame(), nullptr);
    EXPECT_TRUE(wizard->PreviewQuery().isEmpty());
    wizard->close();
    Settle();
}

TEST_F(FlashbackWizard, ATemplateOfTheRecycleBinShowsItsTables)
{
    TfmOraFlashbackWizard* wizard = OpenOverADroppedTable();
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->IsBeforeDrop());
    TfmOraFlashbackWizard* loaded = ReopenedFromTemplate(*wizard, "bin.fmt");
    ASSERT_NE(loaded, nullptr);
    // The bin is filled by loading the template, without a step to its page.
    ASSERT_EQ(loaded->tlRecycleBin->topLevelItemCount(), 1);
    // Column 1 holds the name that the table had before it was dropped.
    EXPECT_EQ(loaded->tlRecycleBin->topLevelItem(0)->text(1), "T1");
}

TEST_F(FlashbackWizard, TheScnListShowsTheNewestFirst)
{
    Sandbox.SetVersion("9.2.0.1.0");
    Reconnect();
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    wizard->buNext->click();
    ASSERT_TRUE(wizard->rbScn->isChecked());
    const int rows = wizard->tlScnData->topLevelItemCount();
    // With fewer than two rows the loop would compare nothing and pass.
    ASSERT_GE(rows, 2);
    // Neighbours are compared as numbers, since as text 999 would stand above 1000. Equal SCNs
    // fail as well.
    for (int i = 1; i < rows; ++i)
        EXPECT_GT(wizard->tlScnData->topLevelItem(i - 1)->text(2).toLongLong(),
                  wizard->tlScnData->topLevelItem(i)->text(2).toLongLong())
            << i;
}

TEST_F(FlashbackWizard, ATemplateBringsBackTheDaysHoursAndMinutesBefore)
{
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    wizard->rbTimestamp->setChecked(true);
    // Three different numbers, so that fields swapped in the file would be noticed.
    wizard->seMDay->setValue(1);
    wizard->seHour->setValue(2);
    wizard->seMin->setValue(3);
    TfmOraFlashbackWizard* loaded = ReopenedFromTemplate(*wizard, "before.fmt");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->seMDay->value(), 1);
    EXPECT_EQ(loaded->seHour->value(), 2);
    EXPECT_EQ(loaded->seMin->value(), 3);
    // The text is not stored knowledge of the test: it has to match what the service builds from
    // one day, two hours and three minutes.
    EXPECT_EQ(loaded->edTimeBefore->text(), RelativeTimeExpression(1, 2, 3));
}

using GalleryFlashbackWizard = FlashbackWizard;

TEST_F(GalleryFlashbackWizard, Pages)
{
    Sandbox.SetVersion("9.2.0.1.0");
    Reconnect();
    TfmOraFlashbackWizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    PreviewEmp(*wizard);
    // Release 9 offers no recycle bin, so its page is made visible by hand to be among the
    // pictures.
    wizard->tsFlashbackBeforeDrop->SetTabVisible(true);
    SavePages(*wizard, "services-flashback");
}

} // namespace
} // namespace quillon::test
