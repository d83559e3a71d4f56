/*
 * Builds eight wizard forms and compares the texts they show with literal expectations. Two
 * function templates do the reading: each creates the form of the given class, takes strings out
 * of its page control, labels and title, and returns them as plain values. The tests then hold
 * those values in tables and compare them, so a new wizard needs one more row in each table. The
 * comparisons are exact, down to doubled and trailing blanks.
 */
#include "controls/panels/wizard_info_panel.h"
#include "services/backup/backup_wizard.h"
#include "services/backup/restore_wizard.h"
#include "services/createdb/create_database_wizard.h"
#include "services/flashback/flashback_wizard.h"
#include "services/gather_stats/gathering_statistics.h"
#include "services/tables/constraints_wizard.h"
#include "services/tables/truncate_wizard.h"
#include "services/tkprof/tkprof_wizard.h"
#include "shell/support/shell_test.h"

namespace quillon {
namespace {

using namespace test;

/// The name at the head of the pages, and the caption of the window.
template <class Wizard>
std::pair<QString, QString> NamesOf()
{
    // Any form class fits here as long as it has a wipWizard member with a Caption() and is itself
    // a widget with a window title; nothing else of the wizard is touched.
    const auto wizard = CreateForm<Wizard>();
    // The order matters to the caller's table: the page heading comes first, the window title
    // second. Both are QStrings, so swapping them would still compile.
    return {wizard->wipWizard->Caption(), wizard->windowTitle()};
}

// The two names are checked separately because they may differ: the truncate wizard heads its
// pages "Truncate Wizard" while its window is called "Truncate Table/Cluster  Wizard".
TEST(ServiceWizards, ShowTheirNameAtTheHeadOfEveryPageAndInTheirCaption)
{
    using TNames = std::pair<QString, QString>;
    // Just the first row spells out std::pair and TNames. The element type of the list is deduced
    // from it, and the plainly braced rows after it are converted to that type, so a row put in
    // front must spell the types out as well.
    for (const auto& [names, expected] :
         {std::pair{NamesOf<TfmOraFlashbackWizard>(), TNames{"Flashback Wizard", "Flashback Wizard"}},
          {NamesOf<TfmOraBackupDatabase>(), {"Backup Database Wizard", "Backup Database Wizard"}},
          {NamesOf<TfmOraRestoreDatabase>(), {"Restore Database Wizard", "Restore Database Wizard"}},
          {NamesOf<TfmGatheringStatistics>(), {"Advanced Statistics Wizard", "Advanced Statistics Wizard"}},
          {NamesOf<TfmOraTruncateTables>(), {"Truncate Wizard", "Truncate Table/Cluster  Wizard"}},
          {NamesOf<TfmOraEnableDisableConstraints>(),
           {"Enable/Disable Constraints ", "Enable/Disable Constraints Wizard"}},
          {NamesOf<TfmTKProfWizard>(), {"TKProf Wizard", "TKProf Wizard"}},
          {NamesOf<TfmCreateDatabase>(), {"Oracle Create Database", "Create Database Wizard"}}})
        EXPECT_EQ(names, expected);
}

// An aggregate filled by position, both by TextsOf and by the expected rows. The first three
// members share one type, so a text put in the wrong place shows up as a failed comparison and not
// as a compile error.
struct TWizardTexts {
    QString Welcome, Will, Ready;
    QStringList Steps;
};

/// What the first and the last page say, where they show it, and the comment of each step.
template <class Wizard>
TWizardTexts TextsOf()
{
    // The form is a local of this function, and the result carries strings alone, so the table
    // that is built from it holds no pointer into a form.
    const auto wizard = CreateForm<Wizard>();
    // A label that was explicitly hidden yields a null string, whatever text it still carries.
    // isHidden() is asked because isVisible() would also be false for a label whose window has not
    // been shown, and then all texts would be lost.
    const auto shown = [](const QLabel* label) { return label->isHidden() ? QString() : label->text(); };
    // The three labels pass through the lambda, but the step comments are taken as the page
    // control lists them, with no regard to visibility.
    return {shown(wizard->laWelcome), shown(wizard->laWill), shown(wizard->laReady), wizard->wipWizard->Comments()};
}

// Adding, removing or reordering a page of a wizard, or rewording a label, has to be followed by a
// change to its row here.
TEST(ServiceWizards, SayWhatTheyDoAndWhatEachStepAsks)
{
    // Each TextsOf call creates its form while this array is being initialised, so all eight forms
    // have been built and read before the first comparison runs. A crash in one constructor
    // therefore hides the results of all wizards.
    const struct {
        TWizardTexts Texts;
        TWizardTexts Expected;
    } wizards[] = {
        {TextsOf<TfmOraFlashbackWizard>(),
         {"Welcome to the Flashback Wizard!",
          "The wizard will flash back the table to an earlier SCN or timestamp using Oracle statements and "
          "DBMS_FLASHBACK package.",
          "Click \"Run\" to run the specified operation",
          {"Specify the source database and select the flashback operation ", "Specify flashback settings",
           "Preview the data in the selected flashback point", "Select the table for flashback to before drop state",
           "Click \"Run\" to flash back"}}},
        {TextsOf<TfmOraBackupDatabase>(),
         {"Welcome to the Backup Database Wizard!\nThis wizard helps you to backup your Oracle database.",
          "The wizard will guide you through the entire process of checking current settings of the instance, setting "
          "all necessary options for building user-managed backup script. Also the wizard will guide you through the "
          "backup process with Oracle Recovery Manager used.",
          "Click \"Run\" to backup the database",
          {"Specify the source database name, directory where backup files will be copied to and script output "
           "directory",
           "Current database and instance settings", "Specify backup parameters", "Setup additional options",
           "Schedule backup scripts", "Click \"Run\" to backup the database"}}},
        {TextsOf<TfmOraRestoreDatabase>(),
         {"Welcome to the Restore Database Wizard!\nThis wizard helps you to restore your Oracle database.",
          "The wizard will guide you through the entire process of checking saving backup settings of the instance, "
          "setting all necessary options for building user-managed restore script. Also the wizard will guide you "
          "through the restore process with Oracle Recovery Manager used.",
          "Click \"Run\" to restore the database",
          {"Specify the source database name, directory where backup files are located and script output directory",
           "Verify current database options", "Specify datafiles to restore", "Setup additional options",
           "Click \"Run\" to restore the database"}}},
        {TextsOf<TfmGatheringStatistics>(),
         {"Welcome to the Advanced  Statistics Wizard!\nThis wizard allows you to collect statistics of several "
          "different types as an aid to improve the performance. You can collect and manage statistics for the "
          "database, system, schemas, tables and domain indexes efficiently using this wizard. ",
          "",
          "Click \"Run\" to run the specified statistics operation",
          {"Specify the source database, select the operation and the object to get statistics for",
           "Select objects for the statistics management", "Specify additional settings",
           "Click \"Run\" to gather statistics"}}},
        {TextsOf<TfmOraTruncateTables>(),
         {"Welcome to the Truncate Wizard!\nThis wizard allows you to truncate tables and clusters in the selected "
          "database.",
          "The wizard will truncate objects using Oracle statements and show you current tables or clusters status.",
          "",
          {"Select the database and object type to truncate", "Select objects to truncate ",
           "Specify additional options and click the Run button"}}},
        {TextsOf<TfmOraEnableDisableConstraints>(),
         {"Welcome to the Enable / Disable Constraints Wizard!\nThis wizard allows you to enable and disable "
          "constraints.",
          "The wizard will find the constraints and convert them using Oracle statements.",
          "",
          {"Select the required database", "Select the schema and tables to search for constraints",
           "Specify the constraint type and the operation to be performed"}}},
        {TextsOf<TfmTKProfWizard>(),
         {"Welcome to the TKProf Wizard!",
          "The wizard will guide you through the entire process of setting all necessary options for building tkprof "
          "command line.",
          "",
          {"Specify the directory with trace files, the database which these files were created for and the path to "
           "tkprof.exe",
           "Select files for tkprof processing", "Specify options for SQL Statements sorting",
           "Specify database to connect to if the EXPLAIN PLAN statement to be used",
           "Specify the output directory and some additional options"}}},
        {TextsOf<TfmCreateDatabase>(),
         {"Welcome to the Create Database Wizard!",
          "This wizard helps you to create and configure your Oracle database.",
          "",
          {"Specify database name, SID, compatible version and OS specific options", "Specify memory parameters",
           "Specify archive log mode, database character sets and some additional settings",
           "Define database directories ", "Define data storage and redo log settings",
           "Specify script directory, additional settings and click \"Run\" to create database scripts"}}},
    };
    // The binding follows the declaration order of the unnamed struct: what was read first, what
    // is expected second.
    for (const auto& [texts, expected] : wizards) {
        // The comparisons below are the same for all rows, so the expected welcome text is added
        // to each failure message to tell which wizard it belongs to.
        SCOPED_TRACE(expected.Welcome.toStdString());
        // The fields are compared one at a time, and EXPECT lets the rest run, so a failure names
        // the text that differs and the other differences of the same wizard are still reported.
        EXPECT_EQ(texts.Welcome, expected.Welcome);
        EXPECT_EQ(texts.Will, expected.Will);
        EXPECT_EQ(texts.Ready, expected.Ready);
        // The whole list is compared, which fixes the number and the order of the steps too: the
        // truncate wizard must have exactly three.
        EXPECT_EQ(texts.Steps, expected.Steps);
    }
}

} // namespace
} // namespace quillon
