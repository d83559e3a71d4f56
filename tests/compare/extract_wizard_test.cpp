/*
 * Walks the extraction wizard through its pages as a user would and compares the results: the
 * script file, the log, the template files and the settings handed to the extractor. TDriver
 * clicks and sets controls by name, while the tests read the wizard's public widgets for the
 * state. A script that the program would open goes through routes::explorer::OpenScript, which the
 * fixture replaces, so what was opened ends up in its Opened fields. Database and program settings
 * are shared beyond one wizard, which is why tests that change them put them back. The
 * ExtractSettings tests need no window and check plain conversions from settings to extractor.
 */
#include "compare/extract/extract_settings.h"
#include "compare/extract/extract_wizard.h"
#include "controls/core/widget_tree.h"
#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "foundation/files.h"
#include "foundation/ini_file.h"
#include "foundation/support/write_faults.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/extract/ora_extract.h"
#include "server/explorer_routes.h"
#include "settings/app_settings.h"
#include "shell/support/shell_test.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

// Fixture that owns the output folder and records the outcome of the last run. Tests may call its
// helpers several times: each helper opens a wizard of its own, but the folder, Log, StayedOpen
// and the Opened fields carry over from one run to the next until they are overwritten.
class ExtractWizard : public TShellTest {
protected:
    /// Runs the wizard from its first page to the end, with `choose` on the way, and answers the script's text.
    QString Run(const std::function<void(TfmExtractMetadata&, TDriver&)>& choose = {})
    {
        // The run must be over before the file is read, because the wizard writes it while
        // RunToTheEnd waits. Only "scott.sql" is read here, so a callback that sets another file
        // name needs RunToTheEnd and its own reading.
        RunToTheEnd(choose);
        // The script is UTF-16 in little-endian order and opens with the two-byte mark FF FE. The
        // text is taken from behind the mark, and the length is in code units: a file of 12 bytes
        // gives (12 - 2) / 2 = 5 characters.
        const QByteArray bytes = ReadBytes(Folder.filePath("scott.sql"));
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    /// Saves a template of a wizard's second page with `choose` done, and checks with `check` a new wizard that loads
    /// it.
    void RoundTripTemplate(const QString& fileName, const std::function<void(TDriver&)>& choose,
                           const std::function<void(TDriver&)>& check)
    {
        // Saving comes first, since the second round reads the file that the first one wrote. Each
        // round has a new wizard, so a choice that `check` finds must have come through the file
        // and not from widgets that were still set.
        for (const bool saving : {true, false}) {
            auto* wizard = OpenForm<TfmExtractMetadata>();
            wizard->SetWizardDatabase(&Database);
            TDriver ui(*wizard);
            // The template is loaded while the first page is still shown, and the click on "aNext"
            // that follows is part of the round trip: `check` looks at the pages after the wizard
            // has left its first page.
            if (!saving)
                wizard->LoadTemplate(fileName);
            ui.Click("aNext");
            if (saving) {
                choose(ui);
                wizard->SaveTemplate(fileName);
            } else {
                check(ui);
            }
            wizard->close();
            Settle();
        }
    }

    /// The same into "scott.sql", leaving the log in `Log`.
    void RunToTheEnd(const std::function<void(TfmExtractMetadata&, TDriver&)>& choose = {})
    {
        auto* wizard = OpenForm<TfmExtractMetadata>();
        wizard->SetWizardDatabase(&Database);
        TDriver ui(*wizard);
        // The first page holds the source database that SetWizardDatabase has already chosen, so
        // one click reaches the file page. `choose` therefore starts on tsFile, and callbacks
        // count their clicks from there.
        ui.Click("aNext");
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFile);
        // The proposed file is the alias with ".sql".
        EXPECT_TRUE(wizard->frmScriptDest->GetFileName().endsWith("/ORCL.sql")) << wizard->frmScriptDest->GetFileName();
        wizard->frmScriptDest->SetFileName(Folder.filePath("scott.sql"));
        // The file name is set before the callback, so `choose` can go on to later pages or
        // replace the name. It may leave the wizard on whatever page it likes, as the loop below
        // goes on from there.
        if (choose)
            choose(*wizard, ui);
        // The pages passed depend on the choices made, so the end is found by looking for tsFinish
        // and not by a fixed number of clicks. If `choose` already stopped on tsFinish, nothing
        // more is clicked.
        while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
            ui.Click("aNext");
        // Loading the saved script is ticked by default, and the tests that look at OpenedScript
        // rely on that. A callback for this helper must leave the box ticked or this check fails.
        EXPECT_TRUE(wizard->cbLoadToEditor->isChecked());
        // A run that went well closes the wizard when its box asks for that; one with errors keeps it open.
        const QPointer<TfmExtractMetadata> shown = wizard;
        ui.Click("aReady");
        // The test of the guarded pointer comes first: a wizard that has closed itself and been
        // destroyed leaves `shown` null, which also counts as the end of the run. Asking IsWorking
        // before that would reach into a deleted form.
        EXPECT_TRUE(WaitFor([&] { return !shown || !shown->IsWorking(); }));
        // The log is copied before Settle, while the progress frame is still there. If the wizard
        // has already gone, Log keeps what the run before it left.
        if (shown)
            Log = shown->ProgressFrame->LogText();
        Settle();
        // Looked at after Settle, so that a close requested by the run itself has had its effect.
        // Both conditions count: the form must still exist and be visible, as a hidden one has
        // been closed for the user.
        StayedOpen = shown && shown->isVisible();
        if (shown)
            shown->close();
        Settle();
    }

    ExtractWizard()
    {
        // The replacement stores its arguments instead of opening a window. It captures `this` and
        // is held in a variable that outlives the fixture, so the destructor has to take it out
        // again.
        routes::explorer::OpenScript = [this](const QString& fileName, TOraDatabase* database, TScriptFileLoad load) {
            OpenedScript = fileName;
            OpenedFor = database;
            OpenedAs = load;
        };
    }
    ~ExtractWizard() override
    {
        // An empty function goes back in, because the lambda points to a fixture that is about to
        // be destroyed. A later call through it would write into freed memory.
        routes::explorer::OpenScript = std::function<void(const QString&, TOraDatabase*, TScriptFileLoad)>();
    }

    // A new folder for each test, deleted with its contents when the fixture goes. Tests can
    // therefore reuse names such as "scott.sql" without meeting the files of another test.
    QTemporaryDir Folder;
    QString Log;
    bool StayedOpen = false;
    // An empty string stands for "no script was opened". A test with several runs has to clear it
    // in between, since a run that opens nothing leaves the name from before.
    QString OpenedScript;
    TOraDatabase* OpenedFor = nullptr;
    // Takes its value from the replaced route, so it tells something about a run only after that
    // run has opened its script.
    TScriptFileLoad OpenedAs;
};

TEST_F(ExtractWizard, DefaultsExtractTheUsersSchemaWithItsRows)
{
    const QString text = Run();
    EXPECT_TRUE(Log.contains("Process completed successfully!")) << Log;
    // Each object and each table's rows end with a line of their own.
    for (const char* started : {"Extracting definition for SCOTT.DEPT...", "Extracting data for SCOTT.DEPT..."}) {
        // The position is that of the message itself, so section 0 is the message and section 1
        // the line after it. For "Extracting data for SCOTT.DEPT...\nCompleted\n" that is
        // "Completed"; trimming removes a carriage return, if there is one.
        const qsizetype at = Log.indexOf(started);
        ASSERT_GE(at, 0) << started << Log;
        EXPECT_TRUE(Log.mid(at).section('\n', 1, 1).trimmed() == "Completed") << started << Log;
    }
    EXPECT_TRUE(text.startsWith("-- ")) << text.left(200);
    EXPECT_TRUE(text.contains("-- Database        : ORCL")) << text.left(300);
    const qsizetype dept = text.indexOf("CREATE TABLE SCOTT.DEPT");
    const qsizetype view = text.indexOf("CREATE VIEW SCOTT.EMP_DEPT");
    const qsizetype rows = text.indexOf("INSERT INTO SCOTT.EMP(");
    const qsizetype foreignKey = text.indexOf("CONSTRAINT FK_DEPTNO");
    // indexOf answers -1 for text that is missing. Once the first position is known to be at least
    // 0, the chain of "less than" checks also proves that the other three were found. Foreign keys
    // come after the rows because a row may be inserted before the one it refers to.
    ASSERT_GE(dept, 0);
    EXPECT_LT(dept, view);
    EXPECT_LT(view, rows);
    EXPECT_LT(rows, foreignKey);
    EXPECT_TRUE(text.contains("COMMIT WORK;"));
    // No scope was chosen in this run, so the default applies: the objects of the user's own
    // schema. A table of HR in the script would mean that the default had widened to all schemas.
    EXPECT_FALSE(text.contains("CREATE TABLE HR."));
    // The script opens in a script window of the database.
    EXPECT_EQ(OpenedScript, Folder.filePath("scott.sql"));
    EXPECT_EQ(OpenedFor, &Database);
}

TEST_F(ExtractWizard, FilesGoToTheProgramsMetadataFolderWhenTheDatabaseHasNoneAndARunKeepsItsFolder)
{
    const QString kept = GetOraAppSettings().MetaDir;
    // The program's settings outlive this test, so the guard puts the folder back however the test
    // is left, including by a failed ASSERT. It captures `kept` by reference, which works because
    // `kept` is declared before it and destroyed after it.
    const auto restore = qScopeGuard([&] { GetOraAppSettings().MetaDir = kept; });
    const QTemporaryDir programs;
    // An empty folder on the database makes the wizard turn to the program's. That one has to
    // exist, as a folder that is missing is passed over for the current one, hence the real
    // temporary directory.
    Database.MetaDir = QString();
    GetOraAppSettings().MetaDir = programs.path();
    {
        auto* wizard = OpenForm<TfmExtractMetadata>();
        wizard->SetWizardDatabase(&Database);
        EXPECT_EQ(HelpContextOf(wizard), 9141);
        TDriver(*wizard).Click("aNext");
        // The script and the BLOB file share folder and base name and differ in their extension.
        // Comparing whole paths also shows that the folder was taken exactly and not merely some
        // folder with "ORCL.sql" in it.
        EXPECT_EQ(wizard->frmScriptDest->GetFileName(), QDir(programs.path()).filePath("ORCL.sql"));
        EXPECT_EQ(wizard->frmBlob->GetBlobFileName(), QDir(programs.path()).filePath("ORCL.blo"));
        EXPECT_EQ(HelpContextOf(wizard->tsFile), 9142);
        EXPECT_EQ(HelpContextOf(wizard->tsFinish), 9148);
        wizard->close();
        Settle();
    }
    // The folder of the script written becomes the program's, and the database's registration is left as it was.
    RunToTheEnd();
    // RunToTheEnd writes into Folder, which differs from `programs`, so the setting must have
    // moved during the run. The path is compared through QFileInfo, to have it in the form that Qt
    // gives for the file's directory.
    EXPECT_EQ(*GetOraAppSettings().MetaDir, QFileInfo(Folder.filePath("scott.sql")).absolutePath());
    EXPECT_EQ(*Database.MetaDir, QString());
}

TEST_F(ExtractWizard, FilesGoToTheDatabasesFolderElseTheProgramsAndToTheCurrentOneWhenTheChosenIsMissing)
{
    const QString kept = GetOraAppSettings().MetaDir;
    const auto restore = qScopeGuard([&] {
        GetOraAppSettings().MetaDir = kept;
        Database.MetaDir = QString();
    });
    const QTemporaryDir databases, programs;
    // The name lies in a real directory but is not created, so it is a well-formed path to a
    // folder that does not exist.
    const QString missing = QDir(programs.path()).filePath("gone");
    // The rounds show that the choice is made first and its existence checked afterwards. With
    // both folders present the database's wins. With the database's missing the wizard goes to the
    // current folder, not to the program's, though that exists. With none on the database, the
    // program's is chosen, and as it is missing the current folder is used again.
    for (const auto& [database, program, expected] : {std::tuple{databases.path(), programs.path(), databases.path()},
                                                      std::tuple{missing, programs.path(), QDir::currentPath()},
                                                      std::tuple{QString(), missing, QDir::currentPath()}}) {
        Database.MetaDir = database;
        GetOraAppSettings().MetaDir = program;
        auto* wizard = OpenForm<TfmExtractMetadata>();
        wizard->SetWizardDatabase(&Database);
        TDriver(*wizard).Click("aNext");
        EXPECT_EQ(wizard->frmScriptDest->GetFileName(), QDir(expected).filePath("ORCL.sql")) << database << program;
        EXPECT_EQ(wizard->frmBlob->GetBlobFileName(), QDir(expected).filePath("ORCL.blo")) << database << program;
        wizard->close();
        Settle();
    }
}

TEST_F(ExtractWizard, ADatabaseThatIsNotConnectedIsBrowsedAndExtractedThroughACopy)
{
    TSandboxDatabase other("ORCL2");
    // This table exists in the second sandbox alone. Finding it in the script at the end proves
    // that the rows and definitions came from ORCL2 and not from the fixture's usual database.
    other.Execute("CREATE TABLE SCOTT.ONLY_THERE (N NUMBER)");
    TOraDatabase& registered = Register("ORCL2", other);
    // The test rests on a registration that is not connected. Were it connected here, the later
    // checks that it stays disconnected would say nothing about the copy.
    ASSERT_FALSE(registered.IsConnected());
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&registered);
    TDriver ui(*wizard);
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFile);
    // The registration stays as the explorer shows it, while the wizard lists the schemas of its copy.
    EXPECT_FALSE(registered.IsConnected());
    EXPECT_GE(wizard->cbSchema->findText("SCOTT"), 0);
    EXPECT_TRUE(wizard->windowTitle().contains("[ORCL2]")) << wizard->windowTitle();
    wizard->frmScriptDest->SetFileName(Folder.filePath("other.sql"));
    while (wizard->pcWizard->ActivePage() != wizard->tsMetaObjects)
        ui.Click("aNext");
    // The schema is picked by its name, because the wizard works on another database here and the
    // position of SCOTT in its list is not something to rely on. findText was checked above to
    // give 0 or more; -1 would clear the choice.
    wizard->cbSchema->setCurrentIndex(wizard->cbSchema->findText("SCOTT"));
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("aNext");
    ui.Click("aReady");
    EXPECT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    EXPECT_TRUE(wizard->ProgressFrame->LogText().contains("Process completed successfully!"))
        << wizard->ProgressFrame->LogText();
    wizard->close();
    Settle();
    // Asked again after the run and the close, since connecting the registration could also happen
    // while extracting or when the copy is given up.
    EXPECT_FALSE(registered.IsConnected());
    const QByteArray bytes = ReadBytes(Folder.filePath("other.sql"));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.contains("CREATE TABLE SCOTT.ONLY_THERE")) << text.left(400);
    // The script window is bound to the registered database, which outlives the wizard.
    EXPECT_EQ(OpenedFor, &registered);
}

TEST_F(ExtractWizard, AnotherSourceDatabaseGetsFilesOfItsName)
{
    TSandboxDatabase other("ORCL2");
    Register("ORCL2", other);
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    // The caption names the source, and nothing while none is chosen.
    EXPECT_EQ(wizard->windowTitle(), "Extract Database Wizard - [ORCL]");
    // Index -1 is how a combo box holds no choice. Without a source there is nothing to extract,
    // so besides the shorter caption the way to the next page has to be shut.
    wizard->cbSourceDB->setCurrentIndex(-1);
    EXPECT_EQ(wizard->windowTitle(), "Extract Database Wizard");
    EXPECT_FALSE(ui.IsEnabled("aNext"));
    ui.Set("cbSourceDB", "ORCL");
    ui.Click("aNext");
    EXPECT_TRUE(wizard->frmScriptDest->GetFileName().endsWith("/ORCL.sql")) << wizard->frmScriptDest->GetFileName();
    // The file page was already filled in with names for ORCL. Going back and choosing another
    // source has to replace both proposals, or the script of ORCL2 would be written to a file that
    // bears the other database's name.
    ui.Click("aBack").Set("cbSourceDB", "ORCL2").Click("aNext");
    EXPECT_EQ(wizard->windowTitle(), "Extract Database Wizard - [ORCL2]");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFile);
    EXPECT_TRUE(wizard->frmScriptDest->GetFileName().endsWith("/ORCL2.sql")) << wizard->frmScriptDest->GetFileName();
    EXPECT_TRUE(wizard->frmBlob->GetBlobFileName().endsWith("/ORCL2.blo")) << wizard->frmBlob->GetBlobFileName();
    wizard->close();
    Settle();
}

TEST_F(ExtractWizard, AScriptForTheScriptEditorOpensThereWhateverTheRunCounted)
{
    // A value too long for its literal counts as an error of the run.
    Sandbox.Execute("CREATE TABLE SCOTT.WIDE (ID NUMBER, TEXT CLOB);\n"
                    "INSERT INTO SCOTT.WIDE VALUES (1, RPAD('x', 5000, 'y'))");
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("aNext");
    // The script is meant for the editor and not for a file of the user's, so the test gives no
    // file name of its own. It learns where the script is from the name passed to the replaced
    // route.
    wizard->frmScriptDest->SetLoadToScriptEditor(true);
    ui.Click("aNext").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBlob);
    ui.Click("frmBlob.rbBlobStrings");
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("aNext");
    // The choice to load a saved file has nothing to choose here.
    EXPECT_TRUE(wizard->cbLoadToEditor->isHidden());
    // The hidden box is cleared on purpose. The script must open all the same, which shows that
    // the run does not take this box into account when the editor is the destination.
    wizard->cbLoadToEditor->setChecked(false);
    ui.Click("aReady");
    EXPECT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    EXPECT_TRUE(wizard->ProgressFrame->LogText().contains("SCOTT.WIDE")) << wizard->ProgressFrame->LogText();
    wizard->close();
    Settle();
    EXPECT_FALSE(OpenedScript.isEmpty());
    // Temporary tells the script window that the text does not count as saved by the user. The run
    // for a named file in another test expects the opposite value.
    EXPECT_TRUE(OpenedAs.Temporary);
    // The script was written under a name that the test did not choose, so the test deletes it
    // itself and does not leave that to the fixture's folder.
    QFile::remove(OpenedScript);
}

TEST_F(ExtractWizard, OffersTheDatabasesSortedByAliasWhenTheExplorerSortsThem)
{
    TSandboxDatabase otherSandbox("ARCH");
    Register("ARCH", otherSandbox);
    // ORCL is registered by the fixture before ARCH, so the unsorted list starts with ORCL and the
    // sorted one with ARCH. The wizard is created inside the loop, after the option is set,
    // because its list is already filled when the form is created.
    for (const auto& [sorted, first] : {std::pair{false, "ORCL"}, {true, "ARCH"}}) {
        Settings.GetDBExplorerOptions().SortByAliases = sorted;
        const auto wizard = CreateForm<TfmExtractMetadata>();
        ASSERT_EQ(wizard->cbSourceDB->count(), 2);
        EXPECT_EQ(wizard->cbSourceDB->itemText(0), first) << sorted;
    }
    Settings.GetDBExplorerOptions().SortByAliases = false;
}

TEST_F(ExtractWizard, AllObjectsWithTheSameTablesTakesTheRowsOfAllTables)
{
    const QString text = Run([](TfmExtractMetadata& wizard, TDriver& ui) {
        // The callback starts on the file page, where the character set belongs. Any set would do
        // for the file; the point is that the same one comes back in OpenedAs, so that the script
        // window decodes the file correctly.
        wizard.frmScriptDest->SetCharsetType(ctUnicode);
        while (wizard.pcWizard->ActivePage() != wizard.tsMetaObjects)
            ui.Click("aNext");
        ui.Click("rbAllMeta").Click("aNext");
        // "Same tables" is the default for the data and is left alone here. With all objects
        // chosen before it, it has to mean the tables of all schemas, which the rows of
        // HR.EMPLOYEES show.
        EXPECT_TRUE(wizard.rbDataSame->isChecked());
        EXPECT_EQ(wizard.rbDataSame->text(), "Extract data of tables selected on  previous step");
    });
    EXPECT_TRUE(text.contains("INSERT INTO SCOTT.DEPT(")) << text.left(400);
    EXPECT_TRUE(text.contains("INSERT INTO HR.EMPLOYEES(")) << text.left(400);
    // The file is read back in the set that it was written in; being the user's, it counts as saved.
    EXPECT_EQ(OpenedAs.Charset, ctUnicode);
    EXPECT_FALSE(OpenedAs.Temporary);
}

TEST_F(ExtractWizard, TheOptionsPageShapesTheScript)
{
    // Existing rows are deleted before a table's rows are inserted only when asked.
    for (const bool deleting : {true, false}) {
        const QString text = Run([deleting](TfmExtractMetadata& wizard, TDriver& ui) {
            while (wizard.pcWizard->ActivePage() != wizard.tsOptions)
                ui.Click("aNext");
            ui.Set("chDeleteExistingRecords", deleting);
        });
        const qsizetype cleared = text.indexOf("DELETE FROM SCOTT.DEPT;");
        EXPECT_EQ(cleared >= 0, deleting) << text.left(400);
        // Without the deletion `cleared` is -1 and would be less than any position, so the order
        // is compared only in the round that has a DELETE to place. It has to come first, or it
        // would remove the rows just inserted.
        if (deleting)
            EXPECT_LT(cleared, text.indexOf("INSERT INTO SCOTT.DEPT("));
    }
    // A commit follows every block of the chosen size, counted from a table's first row, when asked; else only the
    // table's last block.
    for (const bool committing : {true, false}) {
        const QString text = Run([committing](TfmExtractMetadata& wizard, TDriver& ui) {
            while (wizard.pcWizard->ActivePage() != wizard.tsOptions)
                ui.Click("aNext");
            ui.Set("edRecsInBlock", 5);
            ui.Set("chInsertCommit", committing);
            ui.Set("chDeleteExistingRecords", false);
        });
        // The script is cut at each COMMIT and the rows of EMP are counted in the pieces; pieces
        // without such rows are left out. EMP has 14 rows, so blocks of 5 give 5, 5 and 4, the
        // last one being the rest. Without the option the 14 rows stand in one piece.
        QList<qsizetype> blocks;
        for (const QString& block : text.split("COMMIT WORK;"))
            if (const qsizetype rows = block.count("INSERT INTO SCOTT.EMP("); rows > 0)
                blocks += rows;
        EXPECT_EQ(blocks, (committing ? QList<qsizetype>{5, 5, 4} : QList<qsizetype>{14})) << text.left(600);
        EXPECT_FALSE(text.contains("DELETE FROM SCOTT.EMP;"));
    }
    // DROP statements come only when asked, and the log tells when they are made and when the order is worked out.
    for (const bool dropping : {true, false}) {
        const QString text = Run([dropping](TfmExtractMetadata& wizard, TDriver& ui) {
            while (wizard.pcWizard->ActivePage() != wizard.tsOptions)
                ui.Click("aNext");
            ui.Set("chUseDropObjects", dropping);
        });
        EXPECT_EQ(text.contains("DROP TABLE SCOTT.DEPT"), dropping) << text.left(600);
        // The DROP message follows the option, while the dependencies are worked out in both
        // rounds, because the order of the CREATE statements needs them too.
        EXPECT_EQ(Log.contains("Generating DROP statements..."), dropping) << Log;
        EXPECT_TRUE(Log.contains("Calculating dependencies...")) << Log;
    }
    // The objects of no schema come with all objects unless they are left out.
    for (const bool ignoring : {true, false}) {
        const QString text = Run([ignoring](TfmExtractMetadata& wizard, TDriver& ui) {
            while (wizard.pcWizard->ActivePage() != wizard.tsMetaObjects)
                ui.Click("aNext");
            // All objects have to be chosen before the options page is reached: with the default
            // scope of one schema the box is disabled there and could not be set by the test.
            ui.Click("rbAllMeta");
            while (wizard.pcWizard->ActivePage() != wizard.tsOptions)
                ui.Click("aNext");
            EXPECT_TRUE(ui.IsEnabled("chIgnoreDatabaseObjects"));
            ui.Set("chIgnoreDatabaseObjects", ignoring);
        });
        EXPECT_EQ(text.contains("CREATE USER"), !ignoring) << text.left(600).toStdString();
        EXPECT_TRUE(text.contains("CREATE TABLE SCOTT.DEPT"));
    }
    // One schema's objects hold none of no schema, and the box shows them left out.
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    while (wizard->pcWizard->ActivePage() != wizard->tsOptions)
        ui.Click("aNext");
    EXPECT_FALSE(ui.IsEnabled("chIgnoreDatabaseObjects"));
    EXPECT_TRUE(ui.IsChecked("chIgnoreDatabaseObjects"));
    // Back on `page`, `radio` is chosen, and the wizard goes on to the options again.
    const auto chooseAgain = [&](TTabSheet* page, const char* radio) {
        // Walks back until the wanted page is shown, so the wizard must stand on that page or a
        // later one when this is called. The radio is clicked on its own page, after which the
        // wizard goes through the pages between once more.
        while (wizard->pcWizard->ActivePage() != page)
            ui.Click("aBack");
        ui.Click(radio);
        while (wizard->pcWizard->ActivePage() != wizard->tsOptions)
            ui.Click("aNext");
    };
    // Nor does data alone, though all objects were chosen before it.
    chooseAgain(wizard->tsMetaObjects, "rbAllMeta");
    EXPECT_TRUE(ui.IsEnabled("chIgnoreDatabaseObjects"));
    // Cleared by hand so that the tick seen after the change to data alone must have been set by
    // the wizard.
    ui.Set("chIgnoreDatabaseObjects", false);
    chooseAgain(wizard->tsTarget, "raData");
    EXPECT_FALSE(ui.IsEnabled("chIgnoreDatabaseObjects"));
    EXPECT_TRUE(ui.IsChecked("chIgnoreDatabaseObjects"));
    // Back to all objects with their data, the tick that data alone forced is gone, and one of the user's own is too.
    for (const bool ticked : {false, true}) {
        // Round one arrives from data alone with the tick that it forced, and finds it gone. The
        // tick set at the end of that round is the user's own, and round two finds that gone as
        // well. So entering the options anew starts from a cleared box, whoever had ticked it.
        chooseAgain(wizard->tsTarget, "raBoth");
        EXPECT_TRUE(ui.IsEnabled("chIgnoreDatabaseObjects"));
        EXPECT_FALSE(ui.IsChecked("chIgnoreDatabaseObjects")) << ticked;
        ui.Set("chIgnoreDatabaseObjects", true);
    }
    wizard->close();
    Settle();
}

TEST_F(ExtractWizard, LobsChosenIntoAFileGoToThatFileWhole)
{
    Sandbox.Execute("CREATE TABLE SCOTT.WIDE (ID NUMBER, TEXT CLOB);\n"
                    "INSERT INTO SCOTT.WIDE VALUES (1, RPAD('x', 5000, 'y'))");
    const QString lobs = Folder.filePath("lobs.blo");
    const QString text = Run([&](TfmExtractMetadata& wizard, TDriver& ui) {
        ui.Click("aNext").Click("aNext");
        // A failed ASSERT returns from the function it stands in, here only the callback. The run
        // itself would still go on to the end with whatever had been chosen by then.
        ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsBlob);
        ui.Click("frmBlob.rbBlobFile");
        wizard.frmBlob->SetBlobFileName(lobs);
        // Compression is off because of the size check below. The value is one x and 4,999 times
        // y, which would shrink to a few bytes when compressed; stored plainly, the file must hold
        // at least 5,000.
        wizard.frmBlob->SetCompressBlobFile(false);
    });
    EXPECT_TRUE(Log.contains("Process completed successfully!")) << Log;
    // The script carries the full path of the file, since the values themselves are no longer in
    // it and have to be fetched from there when it is run.
    EXPECT_TRUE(text.contains(QString("SET BLOBFILE '%1';").arg(lobs))) << text.right(600);
    EXPECT_FALSE(text.contains("LOB value is too long"));
    EXPECT_GE(QFileInfo(lobs).size(), 5000);
}

TEST_F(ExtractWizard, DataOnlyOfSelectedTablesWithLostValuesIsAnError)
{
    Sandbox.Execute("CREATE TABLE SCOTT.WIDE (ID NUMBER, TEXT CLOB);\n"
                    "INSERT INTO SCOTT.WIDE VALUES (1, RPAD('x', 5000, 'y'))");
    const QString text = Run([](TfmExtractMetadata& wizard, TDriver& ui) {
        ui.Click("aNext").Click("raData").Click("aNext");
        EXPECT_EQ(wizard.pcWizard->ActivePage(), wizard.tsBlob);
        ui.Click("frmBlob.rbBlobStrings").Click("aNext");
        EXPECT_EQ(wizard.pcWizard->ActivePage(), wizard.tsDataObjects);
        // With data alone no tables were selected on an earlier page that "the same tables" could
        // refer to, so the tables must be named here.
        EXPECT_FALSE(wizard.rbDataSame->isEnabled());
        ui.Click("rbSelData");
        wizard.frmDataObjects->SetSelectedObjects(ObjectKind::Table, {"SCOTT.WIDE"});
        ui.Click("aNext");
        // The box that closes the wizard after the run is ticked on purpose. That the wizard stays
        // open nevertheless shows that errors outweigh it.
        wizard.cbCloseWizard->setChecked(true);
    });
    EXPECT_FALSE(text.contains("CREATE TABLE"));
    // The lost value leaves a marker in the script in its place, so the row is still there and the
    // loss can be found by searching the text.
    EXPECT_TRUE(text.contains("'-- !!! LOB value is too long !!! --'")) << text;
    EXPECT_TRUE(Log.contains("SCOTT.WIDE")) << Log;
    // A run with errors does not open its script by itself, and the wizard stays open.
    EXPECT_EQ(OpenedScript, QString());
    EXPECT_TRUE(StayedOpen);
}

TEST_F(ExtractWizard, TheOptionsOfStructureAreOfferedOnlyWhenStructureIsExtracted)
{
    for (const auto& [component, structure, data] :
         {std::tuple{"raBoth", true, true}, {"raStructure", true, false}, {"raData", false, true}}) {
        SCOPED_TRACE(component);
        auto* wizard = OpenForm<TfmExtractMetadata>();
        wizard->SetWizardDatabase(&Database);
        TDriver ui(*wizard);
        ui.Click("aNext");
        wizard->frmScriptDest->SetFileName(Folder.filePath("scott.sql"));
        ui.Click("aNext");
        // The boxes are ticked before the component is chosen. Only so does the later check
        // distinguish a box that data alone has cleared from one that had been clear all along.
        for (const char* name : {"chCalcDeps", "chUseDropObjects", "chAddGrantScript"})
            ui.Set(name, true);
        ui.Click(component).Click("aNext");
        for (const char* name : {"chCalcDeps", "chUseDropObjects", "chAddGrantScript", "chShowStorageParameters"})
            EXPECT_EQ(ui.Find(name).isEnabled(), structure) << name;
        // Data alone also clears the script's boxes.
        for (const char* name : {"chCalcDeps", "chUseDropObjects", "chAddGrantScript"})
            EXPECT_EQ(ui.IsChecked(name), structure) << name;
        // The group with the data options is the mirror image: structure alone turns it off, and
        // either choice that includes rows leaves it on.
        EXPECT_EQ(ui.Find("gbData").isEnabled(), data);
        wizard->close();
        Settle();
    }
    // Structure of one chosen object takes the options of the script.
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("aNext");
    wizard->frmScriptDest->SetFileName(Folder.filePath("scott.sql"));
    ui.Click("aNext").Click("raStructure").Click("aNext").Click("rbSelMeta");
    wizard->frmMetaObjects->SetObjectKind(ObjectKind::Table);
    // A single named table is the narrowest choice of structure. It must not switch off the script
    // options, which depend on whether structure is extracted and not on how many objects are.
    wizard->frmMetaObjects->SetSelectedObjects(ObjectKind::Table, {"SCOTT.DEPT"});
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("aNext");
    for (const char* name : {"chCalcDeps", "chUseDropObjects", "chAddGrantScript"})
        EXPECT_TRUE(ui.Find(name).isEnabled()) << name;
    wizard->close();
    Settle();
}

TEST_F(ExtractWizard, AnErrorInATableEndsTheRunOnlyWhenAskedTo)
{
    // Statements that match the pattern fail with error 1031, which the log shows as ORA-01031.
    // The percent signs stand for any text, so whatever columns are selected from DEPT, reading
    // its rows fails.
    Sandbox.Fail("SELECT%FROM SCOTT.DEPT%", 1031);
    for (const bool abort : {true, false}) {
        SCOPED_TRACE(abort);
        // Removes a script left by an earlier round, so that the file's existence afterwards tells
        // about this run alone.
        QFile::remove(Folder.filePath("scott.sql"));
        RunToTheEnd([abort](TfmExtractMetadata& wizard, TDriver&) { wizard.cbAbortOnError->setChecked(abort); });
        EXPECT_TRUE(Log.contains("ORA-01031")) << Log;
        // With the option off the run is reported as completed although the error stands in the
        // same log. The message therefore means that the run reached its end, not that it had no
        // errors.
        EXPECT_EQ(Log.contains("Process completed successfully!"), !abort) << Log;
        // A run that ends leaves no script; one that goes on extracts the tables after the failed one.
        ASSERT_EQ(QFile::exists(Folder.filePath("scott.sql")), !abort);
        if (!abort) {
            const QByteArray bytes = ReadBytes(Folder.filePath("scott.sql"));
            const QString text =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
            EXPECT_TRUE(text.contains("INSERT INTO SCOTT.SALGRADE(")) << text.left(300);
        }
    }
}

TEST_F(ExtractWizard, AFolderThatIsMissingIsCreatedOnlyOnYes)
{
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFile);
    const QString folder = Folder.filePath("new/scripts");
    wizard->frmScriptDest->SetFileName(folder + "/scott.sql");
    // The order matters. Cancel keeps the page, No goes on without the folder, and Yes comes last,
    // because it creates the folder and the question would not be asked again. The page expected
    // after one answer also decides whether the next round has to go back first.
    for (const auto& [answer, page, created] :
         {std::tuple{ModalResult::Cancel, wizard->tsFile, false}, std::tuple{ModalResult::No, wizard->tsTarget, false},
          std::tuple{ModalResult::Yes, wizard->tsTarget, true}}) {
        if (wizard->pcWizard->ActivePage() != wizard->tsFile)
            ui.Click("aBack");
        TDialogScript dialogs;
        // The answer is laid down before the click, since the message appears during the click and
        // has to be answered before the click can return.
        dialogs.ExpectMessage(QString("The folder '%1' does not exist.\r\nCreate?").arg(folder), answer);
        ui.Click("aNext");
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(wizard->pcWizard->ActivePage(), page) << int(answer);
        EXPECT_EQ(QDir(folder).exists(), created) << int(answer);
    }
    // A folder that cannot be made, here under a file, is an error that keeps the page.
    ui.Click("aBack");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFile);
    // WriteBytes puts a plain file where a directory would be needed. No folder can be created
    // below a file, whatever rights the account has, so this fails reliably.
    const QString blocked = WriteBytes(Folder.filePath("plain"), "a file") + "/scripts";
    wizard->frmScriptDest->SetFileName(blocked + "/scott.sql");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("does not exist", ModalResult::Yes);
        // Two messages are expected in this order: the question answered with Yes, then the error.
        // IsDone afterwards confirms that both were shown.
        dialogs.ExpectMessage(QString("The folder %1 could not be created.").arg(blocked));
        ui.Click("aNext");
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFile);
    wizard->close();
    Settle();
}

TEST_F(ExtractWizard, OnlyAFolderThatIsThereWhenTheRunStartsBecomesTheProgramsMetadataFolder)
{
    const QString kept = GetOraAppSettings().MetaDir;
    const auto restore = qScopeGuard([&] { GetOraAppSettings().MetaDir = kept; });
    GetOraAppSettings().MetaDir = Folder.path();
    const QString missing = Folder.filePath("later");
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("aNext");
    // The answer No below lets the wizard go on with a path whose folder is still missing when the
    // run starts, which is the situation that this test needs.
    wizard->frmScriptDest->SetFileName(missing + "/scott.sql");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("does not exist", ModalResult::No);
        ui.Click("aNext");
    }
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("aNext");
    wizard->cbLoadToEditor->setChecked(false);
    ui.Click("aReady");
    EXPECT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    // The setting still has the value given above and not ".../later". Had the path been stored
    // when the page was left, the program would now propose a folder that does not exist.
    EXPECT_EQ(*GetOraAppSettings().MetaDir, Folder.path()) << wizard->ProgressFrame->LogText();
    wizard->close();
    Settle();
}

TEST_F(ExtractWizard, AScriptThatCannotBeWrittenWholeIsAFailureAndTheOldOneStays)
{
    const QString target = Folder.filePath("scott.sql");
    // A good run measures the script first. Each character takes two bytes and the mark two more,
    // so a text of 12,000 characters is a file of 24,002 bytes. The last fault, at size - 1, then
    // strikes at the final byte.
    const qint64 size = Run().size() * 2 + 2;
    const struct {
        qint64 Offset;
        int Error;
        const char* Text;
    } faults[] = {{0, ENOSPC, "No space left on device"},
                  {20'000, EFBIG, "The file is larger than this process may write."},
                  {size - 1, ENOSPC, "No space left on device"}};
    for (const auto& [offset, error, text] : faults) {
        // The old script is put in place again for every fault, and OpenedScript is cleared,
        // because the good run above has filled it and would make the last check fail.
        WriteBytes(target, "old script");
        OpenedScript.clear();
        {
            // The fault lasts as long as this block. The old script has to be written before it
            // and read after it, outside its reach.
            const TWriteFault fault(offset, error, target);
            RunToTheEnd();
        }
        EXPECT_FALSE(Log.contains("Process completed successfully!")) << offset << Log;
        // The status that ends the run names the failure.
        const QRegularExpression failed("^Failed: .*" + QRegularExpression::escape(text),
                                        QRegularExpression::MultilineOption);
        // In multiline mode the caret matches at the start of any line of the log, so the status
        // is found wherever it stands. The reason is escaped, or its full stop would match any
        // character.
        EXPECT_TRUE(Log.contains(failed)) << offset << Log;
        EXPECT_EQ(ReadBytes(target), "old script") << offset;
        // Listing the folder shows that the failed run has left no half-written file beside the
        // old script.
        EXPECT_EQ(FindFiles(Folder.filePath("*")), QStringList{"scott.sql"}) << offset;
        EXPECT_EQ(OpenedScript, QString()) << offset;
    }
}

TEST_F(ExtractWizard, TemplateRestoresTheSelectedObjects)
{
    const QString fileName = Folder.filePath("views.emt");
    {
        auto* wizard = OpenForm<TfmExtractMetadata>();
        wizard->SetWizardDatabase(&Database);
        TDriver ui(*wizard);
        ui.Click("aNext").Click("aNext").Click("aNext").Click("aNext");
        ui.Click("rbSelMeta");
        wizard->frmMetaObjects->SetObjectKind(ObjectKind::View);
        wizard->frmMetaObjects->SetSelectedObjects(ObjectKind::View, {"SCOTT.EMP_DEPT", "SCOTT.DEPT_TOTALS"});
        // The data choices are set directly on the widgets, without going to their page.
        // SaveTemplate takes them from there, so a template does not need the wizard to have
        // visited every page.
        wizard->rbSelData->setChecked(true);
        wizard->frmDataObjects->SetObjectKind(ObjectKind::Table);
        wizard->frmDataObjects->SetSelectedObjects(ObjectKind::Table, {"SCOTT.DEPT", "SCOTT.EMP"});
        wizard->SaveTemplate(fileName);
        wizard->close();
        Settle();
    }
    // The number in a key counts from zero, so _1 is the second name of the list. Looking for the
    // second one shows that the list was not cut after its first entry.
    EXPECT_THAT(ReadBytes(fileName), Contains("View_1=SCOTT.DEPT_TOTALS"));
    EXPECT_THAT(ReadBytes(fileName), Contains("DataTable_1=SCOTT.EMP"));
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    wizard->LoadTemplate(fileName);
    TDriver(*wizard).Click("aNext");
    EXPECT_TRUE(wizard->rbSelMeta->isChecked());
    // The choice is read from Settings and not from the list on the page, which is what an
    // extraction would work from. The order of the names is compared too.
    EXPECT_EQ(wizard->Settings().SelectedObjects[CollectionKind::Views],
              (QStringList{"SCOTT.EMP_DEPT", "SCOTT.DEPT_TOTALS"}));
    // So do the tables whose rows are chosen, every one of them.
    EXPECT_TRUE(wizard->rbSelData->isChecked());
    EXPECT_EQ(wizard->Settings().SelectedTables, (QStringList{"SCOTT.DEPT", "SCOTT.EMP"}));

    // A template that cannot be written whole leaves the old one.
    const QByteArray saved = ReadBytes(fileName);
    // Failing at the first and at the last byte covers a template of which nothing is written and
    // one that is nearly whole. In both cases SaveTemplate throws and the bytes on disk stay the
    // same.
    for (const qint64 offset : {qint64{0}, saved.size() - 1}) {
        const TWriteFault fullDisk(offset, ENOSPC, fileName);
        EXPECT_THROW(wizard->SaveTemplate(fileName), EFileError) << offset;
        EXPECT_EQ(ReadBytes(fileName), saved) << offset;
    }
}

TEST_F(ExtractWizard, TemplateBringsBackEveryOptionTickedOrCleared)
{
    const QStringList boxes{"chCalcDeps",       "chShowStorageParameters", "chUseDropObjects",
                            "chAddGrantScript", "chDeleteExistingRecords", "cbLoadToEditor",
                            "cbAbortOnError",   "chInsertCommit"};
    const QString fileName = Folder.filePath("options.emt");
    // Each box is ticked in some rounds and cleared in others, and no two boxes go alike in all of them, so that one
    // box stored under another's key shows.
    for (int round = 0; round < 6; ++round) {
        // The box's index is read as three bits, and the round picks one: rounds 0 to 2 tick the
        // boxes whose bit is set, rounds 3 to 5 those whose bit is clear. Box 5 is 101 in binary,
        // so it is ticked in rounds 0, 2 and 4. Three bits tell eight boxes apart; a ninth would
        // behave like box 0 and need more rounds.
        const auto ticked = [round](qsizetype box) { return ((box >> (round % 3)) & 1) == (round < 3 ? 1 : 0); };
        RoundTripTemplate(
            fileName,
            [&](TDriver& ui) {
                for (qsizetype box = 0; box < boxes.size(); ++box)
                    ui.Set(boxes[box], ticked(box));
                // The number changes with the round, so a value left from the previous template
                // cannot pass for the new one.
                ui.Find<QSpinBox>("edRecsInBlock").setValue(250 + round);
            },
            [&](TDriver& ui) {
                for (qsizetype box = 0; box < boxes.size(); ++box)
                    EXPECT_EQ(ui.IsChecked(boxes[box]), ticked(box)) << boxes[box].toStdString() << " " << round;
                // So does the number of rows between commits.
                EXPECT_EQ(ui.Find<QSpinBox>("edRecsInBlock").value(), 250 + round);
            });
    }
}

TEST_F(ExtractWizard, ACommitThatStructureAloneCannotTakeIsNotKept)
{
    const QString fileName = Folder.filePath("structure.emt");
    RoundTripTemplate(
        fileName,
        [](TDriver& ui) {
            ui.Click("aNext").Click("raStructure").Click("aNext");
            // The box stands ticked from before, in a group that structure alone turns off.
            ui.Find<QCheckBox>("chInsertCommit").setChecked(true);
            EXPECT_FALSE(ui.Find<QCheckBox>("chInsertCommit").isEnabled());
        },
        [](TDriver& ui) {
            EXPECT_TRUE(ui.Find<QRadioButton>("raStructure").isChecked());
            // Saved while ticked but disabled, the box comes back cleared. The template keeps what
            // the run would do and not what the widget showed.
            EXPECT_FALSE(ui.IsChecked("chInsertCommit"));
        });
    // Loaded where the box stands ticked and turned off, the template clears it too.
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("aNext").Click("raStructure").Click("aNext");
    // Set through the widget itself, as a disabled box cannot be clicked. The ASSERT after it
    // makes sure that this is the state the template is loaded into: ticked and turned off.
    wizard->chInsertCommit->setChecked(true);
    ASSERT_FALSE(wizard->chInsertCommit->isEnabled());
    {
        // Even a template that asks for the commit.
        TIniFile ini(fileName);
        // The saved template has the commit off, so the key is overwritten to ask for it. Loading
        // must then weigh it against the structure-only choice in the same file, which wins.
        ini.WriteBool("Options", "InsertCommit", true);
        ini.UpdateFile();
    }
    // Past the first page a template applies at once.
    wizard->LoadTemplate(fileName);
    EXPECT_TRUE(wizard->raStructure->isChecked());
    EXPECT_FALSE(wizard->chInsertCommit->isChecked());
    wizard->close();
    Settle();
}

TEST_F(ExtractWizard, ATemplateWithoutTheGrantsOrDescriptionKeyTicksTheirBoxes)
{
    const QString fileName = Folder.filePath("bare.emt");
    {
        TIniFile ini(fileName);
        ini.WriteString("General", "Database", "ORCL");
        ini.UpdateFile();
    }
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    // A database that is not registered leaves the chosen one; other boxes of a missing key stay as they are.
    {
        TIniFile ini(fileName);
        ini.WriteString("General", "Database", "GONE");
        ini.UpdateFile();
    }
    // The boxes start in the state opposite to what a default would give, so a tick found later
    // must come from loading. The two keys named by the test count as ticked when missing, while
    // chCalcDeps stays cleared and chIgnoreDatabaseObjects stays ticked.
    for (QCheckBox* box : {wizard->chAddGrantScript, wizard->chInsertDiscription, wizard->chCalcDeps})
        box->setChecked(false);
    wizard->chIgnoreDatabaseObjects->setChecked(true);
    wizard->LoadTemplate(fileName);
    // Checked before the click on "aNext": the source is already settled on the first page, where
    // an unknown alias must not empty the list's choice, as that would block the way on.
    EXPECT_EQ(wizard->cbSourceDB->currentText(), "ORCL");
    TDriver(*wizard).Click("aNext");
    EXPECT_TRUE(wizard->chAddGrantScript->isChecked());
    EXPECT_TRUE(wizard->chInsertDiscription->isChecked());
    EXPECT_FALSE(wizard->chCalcDeps->isChecked());
    EXPECT_TRUE(wizard->chIgnoreDatabaseObjects->isChecked());
    wizard->close();
    Settle();
}

TEST_F(ExtractWizard, TemplateBringsBackTheChoicesOfThePages)
{
    const QString fileName = Folder.filePath("choices.emt");
    // One combination of radio buttons by name: What is the kind of extraction, Objects the scope
    // of the structure and Data that of the rows.
    struct Case {
        const char* What;
        const char* Objects;
        const char* Data;
    };
    for (const auto& [what, objects, data] :
         {Case{"raBoth", "rbAllMeta", "rbAllData"}, Case{"raStructure", "rbAllMetaOfSchema", "rbDataSame"},
          Case{"raBoth", "rbSelMeta", "rbSelData"}, Case{"raData", "rbAllMeta", "rbDataSame"},
          Case{"raBoth", "rbAllMetaOfSchema", "rbSelData"}}) {
        RoundTripTemplate(
            fileName,
            [&](TDriver& ui) {
                // setChecked works on pages that are not shown, so the three choices can be made
                // without walking there. Setting one radio clears the others of its group, which
                // is why testing the chosen one is enough.
                for (const char* choice : {what, objects, data})
                    ui.Find<QRadioButton>(choice).setChecked(true);
            },
            [&](TDriver& ui) {
                for (const char* choice : {what, objects, data})
                    EXPECT_TRUE(ui.Find<QRadioButton>(choice).isChecked())
                        << choice << " of " << what << objects << data;
            });
    }
}

// A name of its own makes a separate test suite, so that the pictures can be selected or left out
// by a test filter while the fixture stays the same.
class GalleryExtract : public ExtractWizard {};

TEST_F(GalleryExtract, ExtractWizard)
{
    FormPtr<TfmExtractMetadata> wizard = CreateForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver(*wizard).Click("aNext");
    // Pages that the wizard has not come to yet are made visible by hand, so that SavePages finds
    // them without a walk through the wizard.
    for (TTabSheet* page : {wizard->tsTarget, wizard->tsBlob, wizard->tsMetaObjects, wizard->tsDataObjects})
        page->SetTabVisible(true);
    SavePages(*wizard, "extract-wizard");
}

TEST_F(ExtractWizard, StopEndsTheRunInATableBeforeItsRowsAndTheForeignKeys)
{
    // The query for EMP stops in the sandbox until Release. The run is thereby caught at a known
    // point, after the rows of DEPT and before those of EMP, with no dependence on timing.
    Sandbox.Hold("SELECT%FROM SCOTT.EMP%");
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("aNext");
    wizard->frmScriptDest->SetFileName(Folder.filePath("stopped.sql"));
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("aNext");
    ui.Click("aReady");
    // Waiting until the query is really held ensures that the stop arrives in the middle of the
    // table and not before or after it.
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    EXPECT_EQ(wizard->buNext->text(), "Stop");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Do you really want to stop processing?", ModalResult::Yes);
        // The Next button doubles as Stop during a run, so the same widget is clicked by its own
        // name and not through an action.
        ui.Click("buNext");
    }
    // Released only after the stop was confirmed. The run is waiting inside the query, so it can
    // notice the stop and end only once the query returns.
    Sandbox.Release();
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    EXPECT_TRUE(wizard->ProgressFrame->LogText().contains("Interrupted by user!")) << wizard->ProgressFrame->LogText();
    const QByteArray bytes = ReadBytes(Folder.filePath("stopped.sql"));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // What was written before the stop remains in the file, unlike after an error with the abort
    // option. The foreign keys come last in a script, so a stopped one lacks them.
    EXPECT_TRUE(text.contains("INSERT INTO SCOTT.DEPT(")) << text.right(400);
    EXPECT_FALSE(text.contains("INSERT INTO SCOTT.EMP(")) << text.right(400);
    EXPECT_FALSE(text.contains("CONSTRAINT FK_DEPTNO")) << text.right(400);
    wizard->close();
    Settle();
}

TEST_F(ExtractWizard, TheChoicesOfThePagesGiveTheExtractorItsListsAndSwitches)
{
    using S = TExtractSettings;
    // What the extractor is told: whether it takes all objects and all tables itself, the owners of the tables it
    // is given, and its data tables ("=" when they are those tables).
    const auto told = [](const TOraMetaData& e) {
        QStringList owners;
        // The owner is the part before the first dot, so SCOTT.DEPT gives SCOTT. Each owner is
        // listed once, which keeps the expected text short however many tables a schema has.
        for (const QString& table : e.Names(CollectionKind::Tables))
            if (const QString owner = table.section('.', 0, 0); !owners.contains(owner))
                owners += owner;
        QStringList data;
        for (const TDataTable& table : e.DataTables)
            data += table.TableName;
        // Two empty lists are equal too, so the test for content comes first. Otherwise an
        // extractor that was given no tables at all would be shown as "=".
        const bool same = !data.isEmpty() && data == e.Names(CollectionKind::Tables);
        // With defaults and schema SCOTT neither switch is on, the tables are SCOTT's and the data
        // tables are the same: "- SCOTT | =". With all objects the names are not listed, since the
        // extractor finds them itself, which leaves two spaces in "allMeta+allData  | ".
        return QString("%1%2 %3 | %4")
            .arg(e.ExtractAllMetadata ? "allMeta" : "-", e.ExtractAllData ? "+allData" : "", owners.join(','),
                 same ? "=" : data.join(','));
    };
    struct Case {
        std::function<void(S&)> Choose;
        const char* Told;
    };
    // Notable cases: structure alone empties the data side even when all data was chosen, and data
    // alone gives no objects even when all of them were. Selected data tables are independent of
    // the structure, so HR.JOBS may stand beside SCOTT.DEPT.
    const Case cases[] = {
        {[](S&) {}, "- SCOTT | ="},
        {[](S& s) { s.ExtractAll = true; }, "allMeta+allData  | "},
        {[](S& s) { s.Scope = S::Objects::All; }, "allMeta+allData  | "},
        {[](S& s) {
             s.Scope = S::Objects::All;
             s.What = S::Components::Structure;
         },
         "allMeta  | "},
        {[](S& s) { s.DataScope = S::Data::All; }, "-+allData SCOTT | "},
        {[](S& s) {
             s.DataScope = S::Data::All;
             s.What = S::Components::Structure;
         },
         "- SCOTT | "},
        {[](S& s) {
             s.Scope = S::Objects::All;
             s.What = S::Components::Data;
             s.DataScope = S::Data::Selected;
             s.SelectedTables = {"HR.JOBS"};
         },
         "-  | HR.JOBS"},
        {[](S& s) {
             s.Scope = S::Objects::Selected;
             s.DataScope = S::Data::Selected;
             s.SelectedObjects[CollectionKind::Tables] = {"SCOTT.DEPT"};
             s.SelectedTables = {"HR.JOBS"};
         },
         "- SCOTT | HR.JOBS"},
    };
    for (const Case& test : cases) {
        S settings;
        // The schema is set before Choose, so that a case can change it. The cases for all objects
        // show that it is then without effect.
        settings.Schema = "SCOTT";
        test.Choose(settings);
        TOraMetaData extractor;
        extractor.SetDatabase(&Database);
        settings.ApplyTo(extractor);
        EXPECT_EQ(told(extractor), test.Told);
    }

    // BLOB values go to a file only when they are extracted at all.
    for (const bool blobs : {true, false}) {
        S settings;
        settings.ExtractBlobs = blobs;
        // This switch stays on in both rounds and ExtractBlobs alone varies, so the result has to
        // follow that one.
        settings.BlobsToFile = true;
        TOraMetaData extractor;
        settings.ApplyTo(extractor);
        EXPECT_EQ(extractor.BlobsToFile, blobs);
    }
}

TEST(ExtractSettings, EachCompressionChoiceGivesItsLevelToTheBlobFile)
{
    // The choices of the BLOB page, from "none" to "maximum"; one out of the list compresses nothing.
    TExtractSettings settings;
    // Both switches are on, so the level is decided by the item alone. The list's positions are
    // not the levels: item 2 gives 6 and item 3 gives 9, while 4 and -1 lie outside the list and
    // give 0.
    settings.BlobsToFile = true;
    settings.CompressBlobFile = true;
    for (const auto& [item, level] : {std::pair{0, 0}, {1, 1}, {2, 6}, {3, 9}, {4, 0}, {-1, 0}}) {
        settings.CompressionLevel = item;
        TOraMetaData extractor;
        settings.ApplyTo(extractor);
        EXPECT_EQ(extractor.BlobCompressionLevel, level) << item;
    }
}

TEST(ExtractSettings, QueuesComeAfterTheNinthVersionAndTheCatalogKindsWithItsRights)
{
    const auto has = [](const std::vector<ObjectKind>& kinds, ObjectKind kind) {
        return std::ranges::find(kinds, kind) != kinds.end();
    };
    // The queue kinds are bound to the version and User to the rights. Oracle9i itself still
    // counts as without queues; the first version above it has them.
    for (const auto& [version, rights] : {std::pair{Oracle9i, false}, {Oracle9i + 1, true}}) {
        const std::vector<ObjectKind> kinds = ExtractObjectKinds(version, rights);
        EXPECT_EQ(has(kinds, ObjectKind::Queue), version > Oracle9i) << version;
        EXPECT_EQ(has(kinds, ObjectKind::QueueTable), version > Oracle9i) << version;
        EXPECT_EQ(has(kinds, ObjectKind::User), rights) << version;
        EXPECT_TRUE(has(kinds, ObjectKind::Table));
    }
    // Every kind of a schema is offered, in the order of the list.
    using enum ObjectKind;
    // The whole list is compared, so a kind that is added, removed or moved shows up here. Without
    // the rights and at this version it holds neither users nor queues.
    EXPECT_EQ(ExtractObjectKinds(Oracle9i, false), (std::vector<ObjectKind>{Table,
                                                                            View,
                                                                            Procedure,
                                                                            Function,
                                                                            DatabaseTrigger,
                                                                            Package,
                                                                            PackageBody,
                                                                            Sequence,
                                                                            Cluster,
                                                                            MaterializedView,
                                                                            MaterializedViewLog,
                                                                            Synonym,
                                                                            DatabaseLink,
                                                                            ObjectType,
                                                                            ObjectTypeBody,
                                                                            ArrayType,
                                                                            Library,
                                                                            JavaSource,
                                                                            IndexType,
                                                                            Directory,
                                                                            Dimension,
                                                                            Operator}));
}

TEST_F(ExtractWizard, EachScopeOffersItsOwnControlsAndGivesThemUpWhenLeft)
{
    auto* wizard = OpenForm<TfmExtractMetadata>();
    wizard->SetWizardDatabase(&Database);
    TDriver ui(*wizard);
    ui.Click("aNext");
    wizard->frmScriptDest->SetFileName(Folder.filePath("scott.sql"));
    ui.Click("aNext").Click("raBoth");
    while (wizard->pcWizard->ActivePage() != wizard->tsMetaObjects)
        ui.Click("aNext");
    // Round the choices and back again, so that each control is both given and taken away.
    for (const char* scope : {"rbAllMetaOfSchema", "rbSelMeta", "rbAllMetaOfSchema", "rbAllMeta"}) {
        ui.Click(scope);
        const bool ofSchema = QString(scope) == "rbAllMetaOfSchema";
        // The schema box and its label belong to one scope and the object lists to another;
        // rbAllMeta uses neither, so everything is disabled in the last round. The label is
        // checked as well, so that it cannot stay lit beside a disabled box.
        EXPECT_EQ(wizard->cbSchema->isEnabled(), ofSchema) << scope;
        EXPECT_EQ(wizard->laSchema->isEnabled(), ofSchema) << scope;
        EXPECT_EQ(wizard->paStructure->isEnabled(), QString(scope) == "rbSelMeta") << scope;
    }
    wizard->close();
    Settle();
}

} // namespace
} // namespace quillon::test
