/*
 * Collects the settings of a restore over a few pages and hands them to the restore service on a
 * worker thread. Leaving the first page normalizes the directories and loads the options file that
 * a backup left, which fills the settings, the data file list and the temporary files.
 * ShowVariants fits the pages to the chosen method, and UpdateControls keeps fields and buttons in
 * step with each change. At the run, Options copies the controls into a TRestoreOptions. Templates
 * save and reload the same controls, and their loading order matters because some controls
 * overwrite others when they change.
 */
#include "services/backup/restore_wizard.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/passwords.h"
#include "metadata/database/database.h"
#include "server/database_lists.h"
#include "services/backup/backup_facts.h"
#include "services/backup/datafile_list.h"

#include <QHeaderView>

namespace quillon {
namespace {

// The two sections of a template, shared by LoadTemplate and SaveTemplate. Another name here would
// leave the values of templates already saved unread.
const QString General = QStringLiteral("General");
const QString Additional = QStringLiteral("Additional");

// The help topics of the pages; the option page has one for each method.
constexpr int BeginHelp = 9241, SettingsHelp = 9242, DatafilesHelp = 9243, OptionsHelp = 9244, RmanOptionsHelp = 9245,
              FinishHelp = 9246;

} // namespace

// Lays out the pages and sets the defaults before any signal is connected, so that no default sets
// off a handler on half-built pages. ShowVariants at the end then brings visibility and enabled
// states in line with those defaults.
TfmOraRestoreDatabase::TfmOraRestoreDatabase(QWidget* parent) : TfmOraProgressServiceWizard(parent)
{
    wipWizard->SetCaption("Restore Database Wizard");
    laWelcome->setText(Tr("Welcome to the Restore Database Wizard!") + "\n"
                       + Tr("This wizard helps you to restore your Oracle database."));
    laWill->setText(Tr("The wizard will guide you through the entire process of checking saving backup settings of the "
                       "instance, setting all necessary options for building user-managed restore script. Also the "
                       "wizard will guide you through the restore process with Oracle Recovery Manager used."));
    SetInfoComment(0, Tr("Specify the source database name, directory where backup files are located and script "
                         "output directory"));
    rgRestoreUsing->SetItemIndex(0);
    Lay(tsBegin, Column{laWelcome, laWill,
                        Form{{laDatabases, cbDatabases},
                             {Tr("Backup directory"), edRestoreDirectory},
                             {Tr("Script directory"), scbScriptDirectory}},
                        rgRestoreUsing, Stretch{}});

    edFileName->Dialog.Title = Tr("Browse");
    // Nothing is read yet, as the handler that loads the file on a change of this text is
    // connected further down. The script directory, which this name is relative to, is not known
    // here either.
    edFileName->setText("Backup.op");
    // Editable, so that a destination missing from the backup's list can be typed, and so that
    // setCurrentText in LoadTemplate can show one that matches no item.
    cbControlfileDest->setEditable(true);
    chOnlineRestore->setChecked(true);
    chShutdownInst->setChecked(true);
    Lay(AddStep(tsAdditionalSettings, Tr("Verify current database options")),
        Column{Form{{Tr("Backup logname"), edFileName},
                    {Tr("Database name"), edDatabaseName},
                    {Tr("Instance name"), edInstanceName},
                    {Tr("Controlfile name"), edControlfileName},
                    {Tr("Controlfile destination"), cbControlfileDest},
                    {Tr("Archivelog destination"), edArchivelogDest},
                    {Tr("Server version"), edServerVersion},
                    {Tr("Oracle home"), edOracleHome}},
               chOnlineRestore, chShutdownInst, Stretch{}});

    SetUpDatafileList(*tlDatafiles);
    // The options file gives only paths, so the rows have nothing to put under "Tablespace".
    tlDatafiles->setColumnHidden(2, true);
    Lay(AddStep(tsUMDatafiles, Tr("Specify datafiles to restore")), Column{Grow{tlDatafiles}});

    rgOS->SetItemIndex(0);
    edCommand->setText("HOST");
    rgControlfile->SetItemIndex(0);
    chRecreateTempFiles->setChecked(true);
    rgRmanExecution->SetColumns(2);
    rgRmanExecution->SetItemIndex(0);
    edCatalogUser->setText("RMAN");
    edRMANUser->setText("RMAN");
    chRestoreControlfile->setChecked(true);
    chRestoreFromOnlineBackup->setChecked(true);
    edSnapshotControlfileName->setText("snap_cf.f");
    for (QLineEdit* password : {edPasswordFilePwd, edTarPwd, edPassword})
        password->setEchoMode(QLineEdit::Password);
    Lay(paUMOptions,
        Column{Row{rgOS, Column{Form{{Tr("Copy command"), edCommand}}, Stretch{}}}, rgControlfile, chRecreateTempFiles,
               chRecreateInstance, chRecreatePwd, Form{{Tr("Password"), edPasswordFilePwd}}, Stretch{}});
    // One form, so that the catalog's fields and the snapshot's name line up.
    Lay(paRmanOptions, Column{rgRmanExecution,
                              Form{{chUsingCatalog},
                                   {Tr("Database name"), edCatalogDBName},
                                   {Tr("Catalog user"), edCatalogUser},
                                   {Tr("Password"), edTarPwd},
                                   {Group{Tr(" Target "), Form{{Tr("Database name"), edTargetDBName},
                                                               {Tr("Target database user"), edRMANUser},
                                                               {Tr("Password"), edPassword}}}},
                                   {chRestoreControlfile},
                                   {chRestoreFromOnlineBackup},
                                   {Tr("Snapshot controlfile name"), edSnapshotControlfileName}},
                              Stretch{}});
    // Both methods share this page; ShowVariants shows one of the two panels.
    Lay(AddStep(tsOptions, Tr("Setup additional options")), Column{Grow{paUMOptions}, Grow{paRmanOptions}});

    LayFinishPage(Tr("Click \"Run\" to restore the database"), Tr("Click \"Run\" to restore the database"));

    const auto update = [this] { UpdateControls(); };
    // These are the fields that CanGoNext looks at, so typing in them has to refresh the buttons.
    // The cast gives the list a single pointer type, without which the loop would not compile.
    for (QLineEdit* edit : {edRestoreDirectory, static_cast<QLineEdit*>(scbScriptDirectory), edDatabaseName,
                            edInstanceName, edArchivelogDest, edOracleHome})
        connect(edit, &QLineEdit::textChanged, this, update);
    // Each change of the name reloads the file and replaces the settings, the data file list and
    // the temporary files. aNextExecute and LoadTemplate count on this when they set the text.
    connect(edFileName, &QLineEdit::textChanged, this, [this] { ReadBackupOptionsFile(); });
    connect(tlDatafiles, &QTreeWidget::itemChanged, this, update);
    for (QCheckBox* box : {chOnlineRestore, chUsingCatalog, chRestoreControlfile})
        connect(box, &QCheckBox::toggled, this, update);
    connect(rgRmanExecution, &TRadioGroup::Changed, this, update);
    // Recreating the instance is offered for Windows only. The tick is cleared as well as the box
    // disabled, because Options reads the tick and not whether the box is enabled.
    connect(rgOS, &TRadioGroup::Changed, this, [this] {
        chRecreateInstance->setChecked(false);
        UpdateControls();
    });
    connect(rgRestoreUsing, &TRadioGroup::Changed, this, [this] { ShowVariants(); });
    connect(cbDatabases, &QComboBox::currentIndexChanged, this, [this] {
        OfferScriptDirectory(*scbScriptDirectory, m_offeredScriptDirectory, ComboDatabase(*cbDatabases));
    });
    // The option page is absent here because its topic depends on the method; ShowVariants sets
    // it.
    SetPageHelp({{tsBegin, BeginHelp},
                 {tsAdditionalSettings, SettingsHelp},
                 {tsUMDatafiles, DatafilesHelp},
                 {tsFinish, FinishHelp}});
    ShowVariants();
}

// The alias comes from the database given to SetDatabase, not from the one chosen in the list.
// Without a database, or with an empty alias, the caption is the plain one.
QString TfmOraRestoreDatabase::GetWizardCaption() const
{
    if (m_database && !m_database->Alias.Get().isEmpty())
        return Format(GetLocalizedText("sRestoreWizardFmt", "Restore Database Wizard - [Database: %s]"),
                      m_database->Alias.Get());
    return GetLocalizedText("sRestoreWizard", "Restore Database Wizard");
}

QIcon TfmOraRestoreDatabase::GetImage() const
{
    return Icon("document-revert");
}

// The database may be null; the host for the script header then comes from the entry that the list
// shows, and stays empty if there is none.
void TfmOraRestoreDatabase::SetDatabase(TOraDatabase* database)
{
    m_database = database;
    OfferDatabases(*cbDatabases, database);
    const TOraDatabase* chosen = database ? database : ComboDatabase(*cbDatabases);
    m_host = chosen ? chosen->Host.Get() : QString();
    if (database)
        SetWizardDatabase(database);
    // Called directly because the list reports only a change of its index, and filling it may
    // leave the index as it was. It must follow OfferDatabases, which decides what the list shows.
    OfferScriptDirectory(*scbScriptDirectory, m_offeredScriptDirectory, ComboDatabase(*cbDatabases));
}

// Options and ReadBackupOptionsFile work with these two members, not with the text of the fields,
// so this has to run before either of them. Later typing in the fields has no effect on a run
// until it is called again.
void TfmOraRestoreDatabase::NormalizeDirectories()
{
    m_backupDirectory = NormalizeBackupDirectory(edRestoreDirectory->text());
    m_scriptDirectory = NormalizeScriptDirectory(scbScriptDirectory->text());
}

void TfmOraRestoreDatabase::ReadBackupOptionsFile()
{
    // A relative name belongs to the script directory: "Backup.op" with "/home/ora/" becomes
    // "/home/ora/Backup.op". A name that starts with a slash, or an empty one, is passed on as it
    // is.
    QString name = edFileName->text().trimmed();
    if (!name.isEmpty() && !name.startsWith(u'/'))
        name = m_scriptDirectory + name;
    // The qualification is needed, since inside the class the plain name finds this method and not
    // the free function that parses the file.
    const TBackupOptionsFile file = quillon::ReadBackupOptionsFile(name);
    // Everything the file describes is replaced, including what the user typed. The Oracle home is
    // not taken from the file, so that field keeps its text.
    edDatabaseName->setText(file.DatabaseName);
    edInstanceName->setText(file.InstanceName);
    edControlfileName->setText(file.ControlFileName);
    edArchivelogDest->setText(file.ArchiveLogDest);
    edServerVersion->setText(file.ServerVersion);
    cbControlfileDest->clear();
    cbControlfileDest->addItems(file.ControlFileDests);
    // With no destinations the text stays empty, and aNextExecute then takes the control file as
    // unknown.
    cbControlfileDest->setCurrentIndex(file.ControlFileDests.isEmpty() ? -1 : 0);
    {
        // Each new tick would otherwise report a changed item and run UpdateControls once per row;
        // the single call at the end of the method does for all of them.
        const QSignalBlocker blocker(tlDatafiles);
        tlDatafiles->clear();
        for (const QString& path : file.Datafiles) {
            // The list owns the row. Column 0 has only the check box, and Options reads the path
            // back from column 1. Every file starts out ticked.
            auto* item = new QTreeWidgetItem(tlDatafiles, {QString(), path});
            item->setCheckState(0, Qt::Checked);
        }
        tlDatafiles->header()->resizeSections(QHeaderView::ResizeToContents);
    }
    // No control shows these entries; they wait here until Options passes them on.
    m_tempFiles = file.TempFiles;
    chRecreateTempFiles->setChecked(file.RecreateTemporaryFiles);
    chOnlineRestore->setChecked(file.OnlineBackup);
    UpdateControls();
}

// RMAN needs neither the settings page nor the data file page, so both tabs disappear and the
// option page changes its panel and its help topic. UpdateHelpContext follows for the case that
// this page is the one on show.
void TfmOraRestoreDatabase::ShowVariants()
{
    const bool rman = IsRman();
    tsAdditionalSettings->SetTabVisible(!rman);
    tsUMDatafiles->SetTabVisible(!rman);
    paUMOptions->setVisible(!rman);
    paRmanOptions->setVisible(rman);
    SetHelpContext(tsOptions, rman ? RmanOptionsHelp : OptionsHelp);
    UpdateHelpContext();
    UpdateControls();
}

// Sets the enabled states from the present choices. It changes no values, so it can be called
// after any change and in any order with others.
void TfmOraRestoreDatabase::UpdateControls()
{
    const bool runNow = rgRmanExecution->ItemIndex() == 2;
    edCommand->setEnabled(rgOS->ItemIndex() == 2);
    chRecreateInstance->setEnabled(rgOS->ItemIndex() == 1);
    for (QLineEdit* edit : {edCatalogDBName, edCatalogUser})
        edit->setEnabled(chUsingCatalog->isChecked());
    // This field holds the catalog's password and edPassword the target's, as Options assigns
    // them. Both can be typed only for "Run script now", the third entry with index 2; the
    // catalog's also needs the catalog switched on.
    edTarPwd->setEnabled(chUsingCatalog->isChecked() && runNow);
    edPassword->setEnabled(runNow);
    // The RMAN script uses the snapshot only when the control file does not come from the
    // autobackup.
    edSnapshotControlfileName->setEnabled(!chRestoreControlfile->isChecked());
    UpdateBackAction();
    UpdateButtons();
}

// Tells whether the settings page is complete; blanks alone do not count as given. The archive log
// destination may stay empty when the online restore is off, because no archived logs are copied
// then. The server version and the control file's name and destination are optional.
bool TfmOraRestoreDatabase::CheckRestoreSettings() const
{
    const auto given = [](const QLineEdit* edit) { return !edit->text().trimmed().isEmpty(); };
    return given(edFileName) && given(edDatabaseName) && given(edInstanceName) && given(edOracleHome)
           && (given(edArchivelogDest) || !chOnlineRestore->isChecked());
}

// The base class has the first word, then the active page adds its own condition. The first page
// tests the fields themselves, as the normalized directories are only made when the page is left.
// Pages not named here add no condition.
bool TfmOraRestoreDatabase::CanGoNext() const
{
    if (!TfmOraProgressServiceWizard::CanGoNext())
        return false;
    const TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin)
        return !scbScriptDirectory->text().trimmed().isEmpty() && !edRestoreDirectory->text().trimmed().isEmpty();
    if (page == tsAdditionalSettings)
        return CheckRestoreSettings();
    if (page == tsUMDatafiles) {
        // One ticked file is enough. An empty list, as after an options file without data files,
        // keeps the user on this page.
        for (int i = 0; i < tlDatafiles->topLevelItemCount(); ++i)
            if (tlDatafiles->topLevelItem(i)->checkState(0) == Qt::Checked)
                return true;
        return false;
    }
    return true;
}

// Does the work of the page being left before moving on, so that the next page opens with its
// values and the right tabs visible.
void TfmOraRestoreDatabase::aNextExecute()
{
    const TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin) {
        NormalizeDirectories();
        ShowVariants();
        // Setting a different text loads the file through the change handler, but setting the same
        // text reports nothing. On the first pass "Backup.op" becomes "/home/ora/Backup.op" and is
        // loaded by the handler; after Back and Next the text is already equal, so the file is
        // read directly.
        if (edFileName->text() == m_scriptDirectory + "Backup.op")
            ReadBackupOptionsFile();
        else
            edFileName->setText(m_scriptDirectory + "Backup.op");
    } else if (page == tsUMDatafiles) {
        // Without both a name and a destination there is nothing to copy the control file from or
        // to. The choice then falls back to the first entry, which leaves the control file alone,
        // and is locked. Coming back with both filled in unlocks it.
        const bool known = !edControlfileName->text().isEmpty() && !cbControlfileDest->currentText().isEmpty();
        if (!known)
            rgControlfile->SetItemIndex(0);
        rgControlfile->setEnabled(known);
    }
    GoNext();
    UpdateControls();
}

void TfmOraRestoreDatabase::pcWizardChange()
{
    TfmOraProgressServiceWizard::pcWizardChange();
    // Each arrival on the RMAN options puts in the name of the database chosen on the first page,
    // over anything typed there before. With no database chosen the field is left as it is.
    if (pcWizard->ActivePage() == tsOptions && IsRman())
        if (const TOraDatabase* chosen = ComboDatabase(*cbDatabases))
            edTargetDBName->setText(chosen->Name.Get());
    UpdateControls();
}

// Copies the pages into a plain structure, so that the service never touches a control. The
// directories come from the members, so NormalizeDirectories must have run.
TRestoreOptions TfmOraRestoreDatabase::Options() const
{
    TRestoreOptions options;
    // The index is the service's own code: 0 for the user-managed script, 1 for RMAN. The order of
    // the radio buttons is therefore fixed.
    options.RestoreUsing = rgRestoreUsing->ItemIndex();
    options.ScriptDirectory = m_scriptDirectory;
    options.BackupDirectory = m_backupDirectory;
    options.Host = m_host;
    options.DatabaseName = edDatabaseName->text();
    options.InstanceName = edInstanceName->text();
    options.ArchiveLogDest = edArchivelogDest->text();
    options.ControlFileName = edControlfileName->text();
    options.ControlFileDest = cbControlfileDest->currentText();
    options.ServerVersionText = edServerVersion->text();
    options.OracleHome = edOracleHome->text();
    options.OnlineRestore = chOnlineRestore->isChecked();
    options.ShutdownInstance = chShutdownInst->isChecked();
    for (int i = 0; i < tlDatafiles->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tlDatafiles->topLevelItem(i);
        // Unticked files are passed too, marked as not selected; the service leaves them out of
        // the copies and of the control file statement.
        options.Datafiles << TRestoreDatafile{item->text(1), item->checkState(0) == Qt::Checked};
    }
    options.TempFiles = m_tempFiles;
    // The third entry, "manually", leaves both flags false, and the command typed by the user then
    // comes into play.
    options.UnixCommands = rgOS->ItemIndex() == 0;
    options.WindowsCommands = rgOS->ItemIndex() == 1;
    options.ManualCopyCommand = edCommand->text();
    // A group without a choice has index -1, which would be no value of the enum, so it counts as
    // 0, Keep. The other indexes are cast directly and must stay in the order of the enum.
    options.ControlFileOption = ControlFileRestore(std::max(rgControlfile->ItemIndex(), 0));
    options.RecreateTemporaryFiles = chRecreateTempFiles->isChecked();
    options.RecreateInstance = chRecreateInstance->isChecked();
    options.RecreatePasswordFile = chRecreatePwd->isChecked();
    options.PasswordFilePassword = edPasswordFilePwd->text();
    options.RunScript = rgRmanExecution->ItemIndex();
    options.TargetDatabase = edTargetDBName->text();
    options.Rman.User = edRMANUser->text();
    options.Rman.TargetPassword = edPassword->text();
    options.Rman.UseCatalog = chUsingCatalog->isChecked();
    options.Rman.CatalogDatabase = edCatalogDBName->text();
    options.Rman.CatalogUser = edCatalogUser->text();
    options.Rman.CatalogPassword = edTarPwd->text();
    options.RestoreControlFileFromAutobackup = chRestoreControlfile->isChecked();
    options.RestoreFromOnlineBackup = chRestoreFromOnlineBackup->isChecked();
    options.SnapshotControlFileName = edSnapshotControlfileName->text();
    // The service fills both places with the script directory. The file names are written out here
    // and have to match those that the service uses.
    options.UmReportText = GetLocalizedText(
        "sUMRestoreReport", "The following scripts were successfully created at \"Script directory\":\r\n\r\n  1) "
                            "\"%sRestoreDatabase.sql\" script performing restore\r\n  2) \"%sRestoreDatabase.cmd\" "
                            "batch file");
    options.UmReportDescription =
        GetLocalizedText("sUMRestoreReportDesc",
                         "Place those into backup directory %s specified at Step 1 and run \"RestoreDatabase.cmd\"");
    options.RmanReportText = GetLocalizedText(
        "sRMANBackupReport", "The following scripts were successfully created at \"Script directory\":\r\n\r\n  1) "
                             "\"%sRestoreDatabase.rcv\" recovery manager script\r\n  2) \"%sRestoreDatabase.cmd\" "
                             "batch file");
    return options;
}

// The callback fills the service's own copy of the options, so later changes on the pages do not
// reach a run.
TThreadPtr<TWizardThread> TfmOraRestoreDatabase::CreateWorkThread()
{
    // The service writes files and may start RMAN: the database may well be down, and is never connected.
    return MakeServiceThread<TOraRestoreDBService>(
        *this, m_database, ProgressFrame, [this](TOraRestoreDBService& restore) { restore.Options = Options(); },
        false);
}

// Text fields keep their present content when the template lacks their key, while most check boxes
// fall back to a fixed default. The order of the steps matters, as some controls overwrite others
// when they change.
void TfmOraRestoreDatabase::LoadTemplate(const QString& fileName)
{
    const TIniFile ini = OpenTemplate(fileName);
    rgRestoreUsing->SetItemIndex(ini.ReadInteger(General, "BackupUsing", 0));
    // The directories first, which the name of the options file may be relative to.
    scbScriptDirectory->setText(ini.ReadString(General, "ScriptDirectory", scbScriptDirectory->text()));
    edRestoreDirectory->setText(ini.ReadString(General, "Backup directory", edRestoreDirectory->text()));
    NormalizeDirectories();
    // A changed name loads the backup's options file at once, which replaces the settings, the
    // list of destinations and two of the check boxes. The template's own values for these are
    // therefore set after it and win.
    edFileName->setText(ini.ReadString(General, "BackupFileOpt", edFileName->text()));
    const std::pair<QLineEdit*, const char*> edits[] = {
        {edDatabaseName, "DatabaseName"},     {edInstanceName, "InstanceName"},
        {edServerVersion, "Server Version"},  {edOracleHome, "OracleHome"},
        {edArchivelogDest, "ArchiveLogDest"}, {edControlfileName, "TargetControlFile"}};
    for (const auto& [edit, key] : edits)
        edit->setText(ini.ReadString(General, key, edit->text()));
    cbControlfileDest->setCurrentText(ini.ReadString(General, "ControlfileDest", cbControlfileDest->currentText()));
    chOnlineRestore->setChecked(ini.ReadBool(Additional, "OnlineRestore", true));
    chShutdownInst->setChecked(ini.ReadBool(Additional, "ShutdownInst", true));
    // A missing or out-of-range value keeps the present choice: the default -1 fails the test, as
    // would 3.
    if (const int os = ini.ReadInteger(Additional, "OSSpecificOpt", -1); os >= 0 && os <= 2)
        rgOS->SetItemIndex(os);
    edCommand->setText(ini.ReadString(Additional, "HostCommand", edCommand->text()));
    // Must come after the operating system, whose change handler clears this box.
    chRecreateInstance->setChecked(ini.ReadBool(Additional, "RecreateInstance", true));
    chRecreatePwd->setChecked(ini.ReadBool(Additional, "RecreatePwd", true));
    chRecreateTempFiles->setChecked(ini.ReadBool(Additional, "RecreateTemporaryFiles", true));
    edTargetDBName->setText(ini.ReadString(Additional, "TargetDBName", edTargetDBName->text()));
    edRMANUser->setText(ini.ReadString(Additional, "RMANUser", edRMANUser->text()));
    // Both passwords are stored in the form that EncryptStoredPassword gives them. Unlike the text
    // fields around them, they do not fall back to what the field holds now.
    edPassword->setText(DecryptStoredPassword(ini.ReadString(Additional, "RMANPwd")));
    edTarPwd->setText(DecryptStoredPassword(ini.ReadString(Additional, "CatalogPwd")));
    chUsingCatalog->setChecked(ini.ReadBool(Additional, "UsingCatalog", false));
    edCatalogUser->setText(ini.ReadString(Additional, "CatalogUser", edCatalogUser->text()));
    edCatalogDBName->setText(ini.ReadString(Additional, "CatalogDB", edCatalogDBName->text()));
    rgRmanExecution->SetItemIndex(ini.ReadInteger(Additional, "RunScript", 0));
    chRestoreControlfile->setChecked(ini.ReadBool(Additional, "RestoreControlfile", true));
    chRestoreFromOnlineBackup->setChecked(ini.ReadBool(Additional, "RestoreFromOnlineBackup", true));
    edSnapshotControlfileName->setText(
        ini.ReadString(Additional, "SnapshotControlfileName", edSnapshotControlfileName->text()));
    // Comes last, so that visible pages and enabled fields reflect all the loaded values.
    ShowVariants();
}

// Sections and keys must agree with LoadTemplate, including "BackupUsing", which holds the restore
// method here. The directories are saved as typed, since loading normalizes them again. The ticks
// of the data files and the password file's password are not stored.
void TfmOraRestoreDatabase::SaveTemplate(const QString& fileName)
{
    TIniFile ini = NewTemplate(fileName);
    ini.WriteString(General, "ScriptDirectory", scbScriptDirectory->text());
    ini.WriteString(General, "Backup directory", edRestoreDirectory->text());
    ini.WriteInteger(General, "BackupUsing", rgRestoreUsing->ItemIndex());
    ini.WriteString(General, "BackupFileOpt", edFileName->text());
    ini.WriteString(General, "DatabaseName", edDatabaseName->text());
    ini.WriteString(General, "InstanceName", edInstanceName->text());
    ini.WriteString(General, "Server Version", edServerVersion->text());
    ini.WriteString(General, "OracleHome", edOracleHome->text());
    ini.WriteString(General, "ArchiveLogDest", edArchivelogDest->text());
    ini.WriteString(General, "TargetControlFile", edControlfileName->text());
    ini.WriteString(General, "ControlfileDest", cbControlfileDest->currentText());
    ini.WriteBool(Additional, "OnlineRestore", chOnlineRestore->isChecked());
    ini.WriteBool(Additional, "ShutdownInst", chShutdownInst->isChecked());
    ini.WriteInteger(Additional, "OSSpecificOpt", rgOS->ItemIndex());
    ini.WriteString(Additional, "HostCommand", edCommand->text());
    ini.WriteBool(Additional, "RecreateInstance", chRecreateInstance->isChecked());
    ini.WriteBool(Additional, "RecreatePwd", chRecreatePwd->isChecked());
    ini.WriteBool(Additional, "RecreateTemporaryFiles", chRecreateTempFiles->isChecked());
    ini.WriteBool(Additional, "UsingCatalog", chUsingCatalog->isChecked());
    ini.WriteString(Additional, "TargetDBName", edTargetDBName->text());
    ini.WriteString(Additional, "RMANUser", edRMANUser->text());
    ini.WriteString(Additional, "CatalogUser", edCatalogUser->text());
    ini.WriteString(Additional, "CatalogDB", edCatalogDBName->text());
    ini.WriteInteger(Additional, "RunScript", rgRmanExecution->ItemIndex());
    ini.WriteBool(Additional, "RestoreControlfile", chRestoreControlfile->isChecked());
    ini.WriteBool(Additional, "RestoreFromOnlineBackup", chRestoreFromOnlineBackup->isChecked());
    ini.WriteString(Additional, "SnapshotControlfileName", edSnapshotControlfileName->text());
    ini.WriteString(Additional, "RMANPwd", EncryptStoredPassword(edPassword->text()));
    ini.WriteString(Additional, "CatalogPwd", EncryptStoredPassword(edTarPwd->text()));
    ini.UpdateFile();
}

// Entry points

void ShowRestoreWizard(TOraDatabase* database)
{
    ShowServiceWizardOf<TfmOraRestoreDatabase>(database);
}

// The first callback selects "Run script now" for RMAN. The second makes the normalized
// directories that Options reads, which otherwise happens when the user leaves the first page.
TServiceRunResult RunRestoreWizard(TOraDatabase* database, int mode, const QString& templateFileName)
{
    return RunServiceWizardOf<TfmOraRestoreDatabase>(
        database, mode, templateFileName,
        [](TfmOraRestoreDatabase& wizard) { wizard.rgRmanExecution->SetItemIndex(2); },
        [](TfmOraRestoreDatabase& wizard) { wizard.NormalizeDirectories(); });
}

} // namespace quillon
