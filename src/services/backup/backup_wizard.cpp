/*
 * Drives a wizard that collects the settings for an Oracle backup, either a user-managed script or
 * a Recovery Manager run, and hands them to a service that does the work. The controls hold the
 * state: pages, templates and silent runs all fill the same widgets, and Options() turns them into
 * one plain structure for TOraBackupDBService. Leaving the first page normalizes the directories
 * and connects; facts and datafiles are read after that, because those readers do nothing without
 * a connection. ShowVariants picks the panels for the backup method and server version, while
 * UpdateControls enables single fields. RunBackupWizard skips the pages and relies on
 * PrepareSilentRun for the same preparation.
 */
#include "services/backup/backup_wizard.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/passwords.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/scheduler/job.h"
#include "metadata/scheduler/program.h"
#include "server/database_lists.h"
#include "services/backup/datafile_list.h"

#include <QDir>
#include <QHeaderView>
#include <QScopeGuard>

namespace quillon {
namespace {

// Section names shared by LoadTemplate and SaveTemplate. Changing one makes the keys of templates
// already saved unreadable, and the loader then falls back to its defaults without an error.
const QString General = QStringLiteral("General");
const QString Additional = QStringLiteral("Additional");
const QString ScheduleSection = QStringLiteral("Schedule");

// The help topics of the pages; the parameter and option pages have one for each method.
constexpr int BeginHelp = 9231, SettingsHelp = 9232, DatafilesHelp = 9233, OptionsHelp = 9234, RmanDatafilesHelp = 9235,
              RmanOptionsHelp = 9236, FinishHelp = 9237, ScheduleHelp = 9238;

/// A time written in the locale's long format. That format ends in the time zone, which QLocale does not read back:
/// the time is then read without it.
QTime ReadLongTime(const QLocale& locale, const QString& text)
{
    // Long formats without a zone parse directly, and the stripping below is skipped.
    if (const QTime time = locale.toTime(text, QLocale::LongFormat); time.isValid())
        return time;
    // The zone goes from both sides. With the format "HH:mm:ss t" and the text "10:15:30 CET", the
    // text is cut at its last space to "10:15:30" and the format becomes "HH:mm:ss", so the two
    // match again.
    QString format = locale.timeFormat(QLocale::LongFormat);
    QString shown = text.trimmed();
    if (format.trimmed().endsWith(u't') && shown.contains(u' '))
        shown.truncate(shown.lastIndexOf(u' '));
    // Runs even when the text had no zone to cut. Text that still does not fit gives an invalid
    // QTime, which the caller receives unchanged.
    format.remove(u't');
    return locale.toTime(shown.trimmed(), format.trimmed());
}

// Builds one row: the check mark in column 0, the file in column 1, the tablespace in column 2.
// DatafileRows reads the columns back by these numbers, so both must change together. The list
// owns the item, since it is passed as the parent.
QTreeWidgetItem* AddDatafileItem(QTreeWidget& list, const TBackupDatafile& file)
{
    auto* item = new QTreeWidgetItem(&list, {QString(), file.FileName, file.Tablespace});
    item->setCheckState(0, file.Backup ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

// Builds the pages in the order in which they are walked, sets the initial values, and connects
// the signals only afterwards, so that the setup itself does not trigger the handlers.
TfmOraBackupDatabase::TfmOraBackupDatabase(QWidget* parent) : TfmOraProgressServiceWizard(parent)
{
    wipWizard->SetCaption("Backup Database Wizard");
    laWelcome->setText(Tr("Welcome to the Backup Database Wizard!") + "\n"
                       + Tr("This wizard helps you to backup your Oracle database."));
    laWill->setText(Tr("The wizard will guide you through the entire process of checking current settings of the "
                       "instance, setting all necessary options for building user-managed backup script. Also the "
                       "wizard will guide you through the backup process with Oracle Recovery Manager used."));
    SetInfoComment(0, Tr("Specify the source database name, directory where backup files will be copied to and script "
                         "output directory"));
    rgBackupUsing->SetItemIndex(0);
    Lay(tsBegin, Column{laWelcome, laWill,
                        Form{{laDatabases, cbDatabases},
                             {laScriptDirectory, scbScriptDirectory},
                             {laBackupDirectory, edBackupDirectory}},
                        rgBackupUsing, Stretch{}});

    tlDBInfo->setHeaderLabels({Tr("Parameter Name"), Tr("Parameter Value")});
    tlDBInfo->setRootIsDecorated(false);
    Lay(AddStep(tsAdditionalSettings, Tr("Current database and instance settings")),
        Column{Tr("Check current database settings and select online or cold backup"), Grow{tlDBInfo},
               Group{Tr(" Database information "), Column{laDBInfoComment}}, chOnlineBackup});

    SetUpDatafileList(*tlDatafiles);
    // Levels are added in ascending order from 0, so an entry's index equals its level. Options()
    // depends on that when it passes currentIndex() as the backup level.
    for (int level = 0; level <= 4; ++level)
        cbBackupLevel->addItem(Format(Tr("Level %d"), level));
    rgBackupType->SetItemIndex(0);
    chDeleteExpiredArchivelog->setChecked(true);
    chAutobackupControlfile->setChecked(true);
    edBackupControlfilename->setText("snap_cf.f");
    // The user-managed and the RMAN panel are laid out separately and then stacked on one page.
    // ShowVariants makes exactly one of them visible; the options page further down works the same
    // way.
    Lay(paUMDatafiles, Column{Grow{tlDatafiles}});
    Lay(paRmanDatafiles,
        Column{rgBackupType, Form{{Tr("Backup level"), cbBackupLevel}}, chDeleteExpiredArchivelog,
               chAutobackupControlfile, Form{{Tr("Snapshot controlfile name"), edBackupControlfilename}}, Stretch{}});
    Lay(AddStep(tsUMDatafiles, Tr("Specify backup parameters")), Column{Grow{paUMDatafiles}, Grow{paRmanDatafiles}});

    edFileName->Dialog.Title = Tr("Browse");
    rgOS->SetItemIndex(0);
    edCommand->setText("HOST");
    for (QCheckBox* box : {chRecreateTempFiles, chRecreatePfile, chBackupControlfile})
        box->setChecked(true);
    edRMANUser->setText("RMAN");
    edCatalogUser->setText("RMAN");
    for (QLineEdit* password : {edPwd, edCatPwd})
        password->setEchoMode(QLineEdit::Password);
    rgRmanExecution->SetColumns(2);
    rgRmanExecution->SetItemIndex(0);
    Lay(paUMOptions, Column{Form{{Tr("Backup logname"), edFileName}},
                            Row{rgOS, Column{Form{{Tr("Copy command"), edCommand}}, Stretch{}}}, chRecreateTempFiles,
                            chRecreatePfile, chBackupControlfile, Stretch{}});
    // One form, so that the fields of the user and of the catalog line up.
    Lay(paRmanOptions, Column{Form{{Tr("User"), edRMANUser},
                                   {Tr("Password"), edPwd},
                                   {chUsingCatalog},
                                   {Tr("Database name"), edCatalogDBName},
                                   {Tr("Catalog user"), edCatalogUser},
                                   {Tr("Password"), edCatPwd}},
                              rgRmanExecution, Stretch{}});
    Lay(AddStep(tsOptions, Tr("Setup additional options")), Column{Grow{paUMOptions}, Grow{paRmanOptions}});

    rgSchedule->SetItemIndex(0);
    edName->setMaxLength(128);
    edInterval->setMaxLength(128);
    rgEvery->SetItemIndex(0);
    // A QSpinBox stops at 99 by default and clamps larger values, so without this range a
    // template's 120 minutes would silently become 99.
    for (QSpinBox* spin : {seMinutes, seHours, seDays})
        spin->setRange(0, 9999);
    Lay(AddStep(tsScheduleScript, Tr("Schedule backup scripts")),
        Column{rgSchedule, Form{{Tr("&Database"), cbScheduleDatabase}, {Tr("Job name"), edName}},
               Row{Tr("Next time"), deNextTime, teNextTime, Stretch{}}, chPeriodically,
               Row{rgEvery, Form{{Tr("Minutes"), seMinutes}, {Tr("Hours"), seHours}, {Tr("Days"), seDays}}},
               Form{{Tr("Custom interval"), edInterval}}, Stretch{}});

    LayFinishPage(Tr("Click \"Run\" to backup the database"), Tr("Click \"Run\" to backup the database"));

    // Shared handler for the inputs on which the enabling of fields or the navigation buttons
    // depends. UpdateControls only enables and disables, so running it on each keystroke changes
    // no entered value.
    const auto update = [this] { UpdateControls(); };
    connect(edBackupDirectory, &QLineEdit::textChanged, this, update);
    connect(scbScriptDirectory, &QLineEdit::textChanged, this, update);
    connect(tlDatafiles, &QTreeWidget::itemChanged, this, update);
    // The item is null when the list is cleared, and the comment is then emptied. The text itself
    // was stored under UserRole in column 0 by ShowDatabaseInfo.
    connect(tlDBInfo, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        laDBInfoComment->setText(item ? item->data(0, Qt::UserRole).toString() : QString());
    });
    for (TRadioGroup* group : {rgBackupType, rgOS, rgRmanExecution, rgSchedule, rgEvery})
        connect(group, &TRadioGroup::Changed, this, update);
    for (QCheckBox* box : {chAutobackupControlfile, chUsingCatalog, chPeriodically})
        connect(box, &QCheckBox::toggled, this, update);
    for (QLineEdit* edit : {edName, edInterval})
        connect(edit, &QLineEdit::textChanged, this, update);
    // Any change of a number rewrites the interval expression, including changes made by code such
    // as LoadTemplate, which therefore has to restore a stored interval last.
    for (QSpinBox* spin : {seMinutes, seHours, seDays})
        connect(spin, &QSpinBox::valueChanged, this, [this] { UpdateInterval(); });
    // A second connection of this group beside the one to UpdateControls: that one moves the
    // enabled state to another spin box, this one rebuilds the expression from the newly chosen
    // unit.
    connect(rgEvery, &TRadioGroup::Changed, this, [this] { UpdateInterval(); });
    connect(cbDatabases, &QComboBox::currentIndexChanged, this, [this] { DatabaseChosen(); });
    connect(rgBackupUsing, &TRadioGroup::Changed, this, [this] { ShowVariants(); });
    // The parameter and options pages are left out here because their topic depends on the backup
    // method; ShowVariants sets it.
    SetPageHelp({{tsBegin, BeginHelp},
                 {tsAdditionalSettings, SettingsHelp},
                 {tsScheduleScript, ScheduleHelp},
                 {tsFinish, FinishHelp}});
    // Until this call both variants of the shared pages would be visible at once.
    ShowVariants();
}

// Names the database in the title only when there is one with an alias; otherwise the plain title
// is used.
QString TfmOraBackupDatabase::GetWizardCaption() const
{
    if (m_database && !m_database->Alias.Get().isEmpty())
        return Format(GetLocalizedText("sBackupWizardFmt", "Backup Database Wizard - [Database: %s]"),
                      m_database->Alias.Get());
    return GetLocalizedText("sBackupWizard", "Backup Database Wizard");
}

QIcon TfmOraBackupDatabase::GetImage() const
{
    return Icon("document-save-all");
}

// Also reached from ConnectChosenDatabase when the user picked another database. A null database
// is accepted: the lists are still filled and DatabaseChosen still runs, only the step that passes
// it to the base wizard is left out.
void TfmOraBackupDatabase::SetDatabase(TOraDatabase* database)
{
    m_database = database;
    OfferDatabases(*cbDatabases, database);
    TDatabaseFilter filter;
    // Oracle's own job scheduler arrived with release 10g, so the databases offered for the job
    // are bounded by that version.
    filter.AboveVersion = Oracle10g;
    FillDatabaseImageCombo(*cbScheduleDatabase, filter);
    // Filling the list may leave nothing selected. The first entry is then taken, because
    // ScheduleValid refuses a schedule without a database.
    if (cbScheduleDatabase->currentIndex() < 0 && cbScheduleDatabase->count() > 0)
        cbScheduleDatabase->setCurrentIndex(0);
    if (database)
        SetWizardDatabase(database);
    DatabaseChosen();
}

// Adapts the first page to the selection in cbDatabases, which may be empty; a missing database
// takes the same branch as an older server.
void TfmOraBackupDatabase::DatabaseChosen()
{
    TOraDatabase* chosen = ComboDatabase(*cbDatabases);
    OfferScriptDirectory(*scbScriptDirectory, m_offeredScriptDirectory, chosen);
    // For a server above Oracle10g the second backup method is preselected. The user can still
    // change it, until the database is chosen anew.
    if (chosen && chosen->ServerVersion > Oracle10g) {
        rgBackupUsing->SetItemIndex(1);
    } else {
        // A job needs a database to live in. With an empty list the group is disabled and its page
        // hidden, and both UpdateControls and Options() then treat scheduling as off because they
        // test the enabled state.
        rgSchedule->setEnabled(cbScheduleDatabase->count() > 0);
        tsScheduleScript->SetTabVisible(rgSchedule->isEnabled());
    }
    UpdateControls();
}

// Copies the two directory fields into the members that the rest of the class uses. Later edits of
// the fields have no effect on the members until this runs again, so it must precede any use of
// m_scriptDirectory or m_backupDirectory.
void TfmOraBackupDatabase::NormalizeDirectories()
{
    m_scriptDirectory = NormalizeScriptDirectory(scbScriptDirectory->text());
    m_backupDirectory = NormalizeBackupDirectory(edBackupDirectory->text());
}

// Makes the selected database the wizard's own and connects it. With raiseErrors a failure leaves
// as an exception, for silent runs; without it the error is reported here and the result is false.
// False is also returned when nothing is selected, in both modes.
bool TfmOraBackupDatabase::ConnectChosenDatabase(bool raiseErrors)
{
    // If the alias in the list is that of the database already held, the held object is kept; only
    // a different choice is looked up in the list.
    TOraDatabase* chosen = m_database && m_database->Alias.Get() == cbDatabases->currentText()
                               ? m_database.Get()
                               : ComboDatabase(*cbDatabases);
    if (!chosen)
        return false;
    if (chosen != m_database.Get())
        SetDatabase(chosen);
    // Has to be noted before connecting, because afterwards a connection opened here looks the
    // same as one that was already there.
    m_connectedHere = !chosen->IsConnected();
    if (raiseErrors && !chosen->IsConnected()) {
        // The caller shows the error, and the database must not show it too.
        const bool shows = chosen->ShowConnectErrors;
        chosen->ShowConnectErrors = false;
        // Restores the flag on every way out, including the exception that ConnectOrThrow may
        // raise.
        const auto restore = qScopeGuard([&] { chosen->ShowConnectErrors = shows; });
        chosen->ConnectOrThrow();
    } else if (!chosen->IsConnected()
               && (!RunReportingErrors([chosen] { chosen->Connect(); }) || !chosen->IsConnected())) {
        // Reached if connecting reported an error, or ended without one and still left the
        // database unconnected. Nothing was opened in either case, so the note is taken back.
        m_connectedHere = false;
        return false;
    }
    // A login that may not read what a backup needs fails here; the database stays connected.
    ProbeBackupPermissions(*chosen);
    return true;
}

// Does in one go what the pages do step by step. The order matters: the directories are needed for
// the options file name, and ReadDatabaseInfo and ReadDatafiles return without doing anything
// unless the database is connected.
void TfmOraBackupDatabase::PrepareSilentRun()
{
    NormalizeDirectories();
    // With errors raised, false can only mean that no database was found, which gets its own
    // message.
    if (!ConnectChosenDatabase(true))
        throw EError(GetLocalizedText("sNoDatabaseToRun", "There is no database to run on."));
    ReadDatabaseInfo();
    if (!IsRman()) {
        ReadDatafiles();
        // A name that is already there, for instance from a template, is kept; only a blank one is
        // replaced by the default.
        if (edFileName->text().trimmed().isEmpty())
            edFileName->setText(m_scriptDirectory + m_optionsFile);
    }
}

// Replaces m_facts as a whole and shows them. Without a connection the former facts stay, so later
// steps then work with what was read last.
void TfmOraBackupDatabase::ReadDatabaseInfo()
{
    if (!m_database || !m_database->IsConnected())
        return;
    m_facts = ReadBackupDatabaseFacts(*m_database);
    ShowDatabaseInfo();
}

// Fills the list only when it is empty, which keeps the user's check marks when the page is left
// and entered again.
void TfmOraBackupDatabase::ReadDatafiles()
{
    if (!m_database || !m_database->IsConnected())
        return;
    // Rows of this database, read before or given by a template, stay; rows of another one are dropped.
    const QString key = m_database->Host.Get() + u'\n' + m_database->Name.Get();
    if (m_datafilesOf != key)
        tlDatafiles->clear();
    m_datafilesOf = key;
    if (tlDatafiles->topLevelItemCount() == 0)
        SetDatafileRows(ReadBackupDatafiles(*m_database));
}

// Rebuilds the parameter list from m_facts and lets the same facts decide whether an online backup
// can be chosen.
void TfmOraBackupDatabase::ShowDatabaseInfo()
{
    tlDBInfo->clear();
    for (const TDatabaseInfoRow& row : DatabaseInfoRows(m_facts)) {
        auto* item = new QTreeWidgetItem(tlDBInfo, {row.Name, row.Value});
        item->setData(0, Qt::UserRole, row.Comment);
        item->setIcon(0, Icon(row.Warning ? "dialog-warning" : "dialog-information"));
    }
    tlDBInfo->header()->resizeSections(QHeaderView::ResizeToContents);
    // Selecting the first row also fills the comment below the list, through the
    // currentItemChanged connection. With no rows the item is null, which Qt accepts as no
    // selection.
    tlDBInfo->setCurrentItem(tlDBInfo->topLevelItem(0));
    chOnlineBackup->setEnabled(m_facts.CanBackupOnline());
    // Disabling alone is not enough: Options() and the options file read only the check mark, so a
    // box that was ticked earlier would still ask for an online backup.
    if (!chOnlineBackup->isEnabled())
        chOnlineBackup->setChecked(false);
}

// Returns every row, ticked or not, with the tick as its Backup flag. Callers that want only the
// chosen files must filter on it, as CanGoNext and SaveTemplate do.
QList<TBackupDatafile> TfmOraBackupDatabase::DatafileRows() const
{
    QList<TBackupDatafile> rows;
    for (int i = 0; i < tlDatafiles->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tlDatafiles->topLevelItem(i);
        rows << TBackupDatafile{item->checkState(0) == Qt::Checked, item->text(1), item->text(2)};
    }
    return rows;
}

void TfmOraBackupDatabase::SetDatafileRows(const QList<TBackupDatafile>& rows)
{
    // Setting a check mark emits itemChanged, and each one would run UpdateControls over a
    // half-filled list. The block holds them back, and a single call at the end replaces them. The
    // view still updates, because only the widget's own signals are blocked, not those of its
    // model.
    const QSignalBlocker blocker(tlDatafiles);
    tlDatafiles->clear();
    for (const TBackupDatafile& row : rows)
        AddDatafileItem(*tlDatafiles, row);
    tlDatafiles->header()->resizeSections(QHeaderView::ResizeToContents);
    UpdateControls();
}

// Switches pages, panels and help topics to the chosen backup method and fits the
// version-dependent options to the server. It can be called repeatedly, and is called again
// whenever the method, the database or the facts may have changed.
void TfmOraBackupDatabase::ShowVariants()
{
    const bool rman = IsRman();
    tsAdditionalSettings->SetTabVisible(!rman);
    paUMDatafiles->setVisible(!rman);
    paUMOptions->setVisible(!rman);
    paRmanDatafiles->setVisible(rman);
    paRmanOptions->setVisible(rman);
    SetHelpContext(tsUMDatafiles, rman ? RmanDatafilesHelp : DatafilesHelp);
    SetHelpContext(tsOptions, rman ? RmanOptionsHelp : OptionsHelp);
    UpdateHelpContext();
    // Zero stands for a version that is not known, either because there is no database or because
    // it has not reported one. The tests for "version > 0" below keep an unknown version from
    // changing the options.
    const int version = m_database ? m_database->ServerVersion.Get() : 0;
    if (rman && version > 0 && version < Oracle9i)
        chAutobackupControlfile->setChecked(false);
    if (rman && version > 0)
        chAutobackupControlfile->setEnabled(version > Oracle9i);
    if (!rman) {
        // Server parameter files came with Oracle 9i. The choice is open only if the facts name no
        // PFILE and the version is unknown or at least 9i; below 9i the tick is removed as well,
        // since Options() reads it even from a disabled box.
        chRecreatePfile->setEnabled(m_facts.Pfile.isEmpty() && (version == 0 || version >= Oracle9i));
        if (version > 0 && version < Oracle9i)
            chRecreatePfile->setChecked(false);
    }
    // Needed after the changes above, because the snapshot controlfile name is enabled according
    // to the autobackup box.
    UpdateControls();
}

// Derives the enabled state of the dependent fields from the current choices. It keeps no state of
// its own, so it may be called at any time and in any order with other changes.
void TfmOraBackupDatabase::UpdateControls()
{
    const bool rman = IsRman();
    cbBackupLevel->setEnabled(rman && rgBackupType->ItemIndex() == 1);
    edBackupControlfilename->setEnabled(rman && !chAutobackupControlfile->isChecked());
    // The third entry is the manual one: Options() maps entry 0 to Unix commands and entry 1 to
    // Windows commands, and only when both are false is the typed copy command left to use.
    edCommand->setEnabled(!rman && rgOS->ItemIndex() == 2);
    // Passwords are asked for only with the third way of execution, the one that RunBackupWizard
    // also selects for a run without pages.
    const bool runNow = rgRmanExecution->ItemIndex() == 2;
    edPwd->setEnabled(rman && runNow);
    for (QLineEdit* edit : {edCatalogDBName, edCatalogUser})
        edit->setEnabled(rman && chUsingCatalog->isChecked());
    edCatPwd->setEnabled(rman && chUsingCatalog->isChecked() && runNow);
    // A disabled group counts as no scheduling even if its second entry is still selected;
    // Options() applies the same test.
    const bool scheduler = rgSchedule->ItemIndex() == 1 && rgSchedule->isEnabled();
    for (QWidget* widget :
         std::initializer_list<QWidget*>{cbScheduleDatabase, edName, deNextTime, teNextTime, chPeriodically})
        widget->setEnabled(scheduler);
    const bool periodic = scheduler && chPeriodically->isChecked();
    rgEvery->setEnabled(periodic);
    edInterval->setEnabled(periodic);
    const QList<QSpinBox*> spins{seMinutes, seHours, seDays};
    // The spin boxes stand in the order of the entries of rgEvery, so entry 1 enables the hours
    // and nothing else. UpdateInterval relies on the same order.
    for (int i = 0; i < spins.size(); ++i)
        spins[i]->setEnabled(periodic && rgEvery->ItemIndex() == i);
    UpdateBackAction();
    UpdateButtons();
}

// Writes the chosen unit as an Oracle date expression, in which 1 is a whole day. 30 minutes give
// "SYSDATE + 30/(24*60)", 2 hours "SYSDATE + 2/24" and 7 days "SYSDATE + 7". Any expression typed
// by hand is overwritten; with no unit selected it is left alone.
void TfmOraBackupDatabase::UpdateInterval()
{
    static const char* const patterns[] = {"SYSDATE + %s/(24*60)", "SYSDATE + %s/24", "SYSDATE + %s"};
    const QList<QSpinBox*> spins{seMinutes, seHours, seDays};
    if (const int index = rgEvery->ItemIndex(); index >= 0 && index < 3)
        edInterval->setText(Format(patterns[index], spins[index]->text()));
}

// Without a scheduler job there is nothing to check. Otherwise a database, a job name and a valid
// start are required, and an interval only for a periodic job.
bool TfmOraBackupDatabase::ScheduleValid() const
{
    if (rgSchedule->ItemIndex() != 1)
        return true;
    return !(chPeriodically->isChecked() && edInterval->text().trimmed().isEmpty())
           && ComboDatabase(*cbScheduleDatabase) && !edName->text().trimmed().isEmpty() && deNextTime->date().isValid()
           && teNextTime->time().isValid();
}

// Adds conditions of its own to those of the base wizard, which can refuse first. Pages not named
// here are never held back by this class.
bool TfmOraBackupDatabase::CanGoNext() const
{
    if (!TfmOraProgressServiceWizard::CanGoNext())
        return false;
    const TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin)
        return !scbScriptDirectory->text().trimmed().isEmpty() && !edBackupDirectory->text().trimmed().isEmpty();
    // A user-managed backup needs at least one ticked datafile, so an empty list blocks as well.
    // With RMAN the same page shows other parameters and the list is not consulted.
    if (page == tsUMDatafiles && !IsRman()) {
        for (const TBackupDatafile& row : DatafileRows())
            if (row.Backup)
                return true;
        return false;
    }
    if (page == tsScheduleScript)
        return ScheduleValid();
    return true;
}

// Does the work that belongs to leaving a page before the next one is shown. If connecting fails,
// the method returns without GoNext and the user stays on the first page.
void TfmOraBackupDatabase::aNextExecute()
{
    const TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin) {
        // Comes before the file name is composed below, which joins the normalized directory and
        // the name with nothing in between.
        NormalizeDirectories();
        if (!ConnectChosenDatabase(false))
            return;
        // Only a user-managed backup names its options file here; an RMAN backup records one only when it is named.
        if (!IsRman())
            edFileName->setText(m_scriptDirectory + m_optionsFile);
        // Connecting may have supplied a server version or a different database, and the variants
        // must reflect it before the page changes.
        ShowVariants();
    } else if (page == tsAdditionalSettings) {
        // The datafile page comes next and takes its rows from here; a list already filled for
        // this database stays as it is.
        ReadDatafiles();
    }
    GoNext();
    UpdateControls();
}

void TfmOraBackupDatabase::aBackExecute()
{
    // Stepping back from the settings leads to the page where a database is chosen, so the
    // connection is dealt with before the user can pick another.
    if (pcWizard->ActivePage() == tsAdditionalSettings)
        DisconnectOwnDatabase();
    GoBack();
    UpdateControls();
}

// Refreshes a page on arrival, whichever way it was reached, whereas aNextExecute covers only the
// forward step. UpdateControls comes last so that it sees the refreshed values.
void TfmOraBackupDatabase::pcWizardChange()
{
    TfmOraProgressServiceWizard::pcWizardChange();
    // Each time they are shown, also on the way back: the facts anew, and the next run from tomorrow on.
    if (pcWizard->ActivePage() == tsAdditionalSettings)
        ReadDatabaseInfo();
    // The option pages follow the facts just read: the PFILE of the database, the release of the server.
    if (pcWizard->ActivePage() == tsUMDatafiles || pcWizard->ActivePage() == tsOptions)
        ShowVariants();
    if (pcWizard->ActivePage() == tsScheduleScript) {
        deNextTime->setDate(QDate::currentDate().addDays(1));
        teNextTime->setTime(QTime::currentTime());
    }
    UpdateControls();
}

// Resolves the name in the field: blank stays empty, a leading slash is taken as a full path, and
// anything else is put below the script directory. With the directory "/scripts/" the name
// "rec.ini" becomes "/scripts/rec.ini".
QString TfmOraBackupDatabase::OptionsFileName() const
{
    const QString name = edFileName->text().trimmed();
    if (name.isEmpty() || name.startsWith(u'/'))
        return name;
    return m_scriptDirectory + name;
}

// Records the chosen options in a file before the base class goes on. An empty name under a
// user-managed backup raises an error, so in that case the base step is never reached.
void TfmOraBackupDatabase::aReadyExecute()
{
    // With RMAN the name may never have been given; then there is nothing to record.
    if (const QString file = OptionsFileName(); !file.isEmpty() || !IsRman()) {
        if (file.isEmpty())
            throw EError(GetLocalizedText("sEmptyFileName", "Empty file name"));
        TBackupRecord record;
        // These are the facts as last read by ReadDatabaseInfo, not read again here.
        record.Facts = m_facts;
        record.Name = m_database ? m_database->Name.Get() : QString();
        record.RecreatePfile = chRecreatePfile->isChecked();
        record.BackupControlFile = chBackupControlfile->isChecked();
        record.OnlineBackup = chOnlineBackup->isChecked();
        record.RecreateTemporaryFiles = chRecreateTempFiles->isChecked();
        record.Datafiles = DatafileRows();
        WriteBackupOptionsFile(file, record);
    }
    TfmOraProgressServiceWizard::aReadyExecute();
}

// Takes a copy of all settings, so the service needs no access to the widgets. The directories
// come from the normalized members rather than the fields, and without a database the identifying
// values keep their defaults.
TBackupOptions TfmOraBackupDatabase::Options() const
{
    TBackupOptions options;
    if (m_database) {
        options.Name = m_database->Name.Get();
        options.Host = m_database->Host.Get();
        options.Alias = m_database->Alias.Get();
        options.ServerVersion = m_database->ServerVersion.Get();
        options.ServerVersionText = FormatServerVersion(options.ServerVersion);
    }
    options.BackupUsing = rgBackupUsing->ItemIndex();
    options.ScriptDirectory = m_scriptDirectory;
    options.BackupDirectory = m_backupDirectory;
    options.RecoveryInfoFileName = OptionsFileName();
    options.OnlineBackup = chOnlineBackup->isChecked();
    // Unticked files are passed on as well, each with its flag, so the receiver has to look at the
    // flag.
    for (const TBackupDatafile& row : DatafileRows())
        options.Datafiles.AddRow({row.Backup, row.FileName, row.Tablespace});
    options.TempFiles = m_facts.TempFiles;
    options.RecreateTemporaryFiles = chRecreateTempFiles->isChecked();
    options.RecreatePfile = chRecreatePfile->isChecked();
    options.BackupControlFile = chBackupControlfile->isChecked();
    options.ControlFileName = m_facts.ControlFileName;
    options.ControlFilePath = m_facts.ControlFile;
    options.ArchiveLogDest = m_facts.ArchiveLogDest;
    options.UnixCommands = rgOS->ItemIndex() == 0;
    options.WindowsCommands = rgOS->ItemIndex() == 1;
    options.ManualCopyCommand = edCommand->text();
    options.FullBackup = rgBackupType->ItemIndex() == 0;
    options.IncrementalBackup = rgBackupType->ItemIndex() == 1;
    options.BackupLevel = cbBackupLevel->currentIndex();
    options.DeleteObsolete = chDeleteExpiredArchivelog->isChecked();
    options.AutobackupControlFile = chAutobackupControlfile->isChecked();
    options.SnapshotControlFileName = edBackupControlfilename->text();
    options.Rman.User = edRMANUser->text();
    options.Rman.TargetPassword = edPwd->text();
    options.Rman.UseCatalog = chUsingCatalog->isChecked();
    options.Rman.CatalogDatabase = edCatalogDBName->text();
    options.Rman.CatalogUser = edCatalogUser->text();
    options.Rman.CatalogPassword = edCatPwd->text();
    options.RunScript = rgRmanExecution->ItemIndex();
    // The report texts go out with their %s places still open. A translation must keep their
    // number and order: three here, one in the description below, two in the RMAN text.
    options.UmReportText = GetLocalizedText(
        "sUMBackupReport", "The following scripts were successfully created at \"Script directory\":\r\n\r\n  1) "
                           "\"%sBackupDatabase.sql\" script performing backup\r\n  2) \"%sBackupDatabase.cmd\" batch "
                           "file\r\n  3) %s containing recovery information");
    options.UmReportDescription =
        GetLocalizedText("sUMBackupReportDesc",
                         "Place those into backup directory %s specified at Step 1 and run \"BackupDatabase.cmd\"");
    options.RmanReportText = GetLocalizedText(
        "sRMANBackupReport", "The following scripts were successfully created at \"Script directory\":\r\n\r\n  1) "
                             "\"%sBackupDatabase.rcv\" recovery manager script\r\n  2) \"%sBackupDatabase.cmd\" "
                             "batch file");
    options.ScheduleWithScheduler = rgSchedule->ItemIndex() == 1 && rgSchedule->isEnabled();
    options.StartDate = deNextTime->date();
    options.StartTime = teNextTime->time();
    options.Periodically = chPeriodically->isChecked();
    options.RepeatInterval = edInterval->text();
    // The job name and comment are filled in only for a scheduled run; otherwise they stay empty
    // even if a name was typed.
    if (options.ScheduleWithScheduler) {
        options.JobName = edName->text();
        options.ScheduleComment = GetLocalizedText(
            "dUdiRazadOvuRovovi", "Scheduler of the database backup script execution. Kesh Quillon for Oracle.");
    }
    return options;
}

// The service receives its settings through the callback, which calls PrepareService on this
// wizard.
TThreadPtr<TWizardThread> TfmOraBackupDatabase::CreateWorkThread()
{
    return MakeServiceThread<TOraBackupDBService>(*this, m_database, ProgressFrame,
                                                  [this](TOraBackupDBService& backup) { PrepareService(backup); });
}

// Copies the settings into the service and, for a scheduled run, finds free names and a database
// for the job. It reads widgets, which Qt permits only on the GUI thread. A missing scheduler
// database or a failed connection leaves as an exception.
void TfmOraBackupDatabase::PrepareService(TOraBackupDBService& backup) const
{
    backup.Options = Options();
    if (!backup.Options.ScheduleWithScheduler)
        return;
    TOraDatabase* schedule = ComboDatabase(*cbScheduleDatabase);
    if (!schedule)
        throw EError(GetLocalizedText("sNoScheduleDatabase", "Choose the database of the scheduler job."));
    if (!schedule->IsConnected())
        schedule->ConnectOrThrow();
    // The names that are free among the programs and jobs that the database has.
    auto& programs = schedule->Get<TOraSchedulerPrograms>().EnsureNamesRefreshed();
    const QString owner = schedule->GetCurrentUserName();
    // The callback answers whether a name is taken by the current user. For a job called NIGHTLY
    // the search starts from "NIGHTLY_RMAN_PROG".
    backup.ProgramName = FreeSchedulerName(backup.Options.JobName + "_RMAN_PROG", [&](const QString& name) {
        return programs.FindLoadedItem(name, owner) != nullptr;
    });
    // This name, "NIGHTLY_RMAN_SCHED" in the same example, stays as it is when the default job
    // class is not loaded; only the loaded jobs below can lead to another one.
    backup.SchedulerJobName = backup.Options.JobName + "_RMAN_SCHED";
    // The jobs of the default class, where that class has been read: those that the new job joins.
    if (TOraSchedulerJobClass* jobClass =
            schedule->Get<TOraSchedulerJobClasses>().FindLoadedItem("DEFAULT_JOB_CLASS", "SYS")) {
        TOraSchedulerJobs& jobs = jobClass->GetJobs();
        backup.SchedulerJobName = FreeSchedulerName(
            backup.SchedulerJobName, [&](const QString& name) { return jobs.FindLoadedItem(name, owner) != nullptr; });
    }
    // The service works with a copy made for it, while the name lookups above used the database
    // object that the rest of the program shares.
    backup.ScheduleDatabase = schedule->CreateWorkerCopy();
    backup.Options.ScheduleStartText =
        Format(GetLocalizedText("sBcpSchedComment", "Scheduled objects will be created in the database: \"%s\"..."),
               schedule->Name.Get());
    backup.Options.ScheduleDoneText =
        Format(GetLocalizedText("sBcpSchedSuccComment", "Scheduled objects have been successfully created"),
               schedule->Name.Get());
}

// Puts a stored template into the controls. For many keys the current content is the fallback, so
// a missing key leaves the field alone; others fall back to a fixed default. Several steps depend
// on earlier ones, since setting one control can change another.
void TfmOraBackupDatabase::LoadTemplate(const QString& fileName)
{
    const TIniFile ini = OpenTemplate(fileName);
    scbScriptDirectory->setText(ini.ReadString(General, "ScriptDirectory", scbScriptDirectory->text()));
    edBackupDirectory->setText(ini.ReadString(General, "Backup directory", edBackupDirectory->text()));
    rgBackupUsing->SetItemIndex(ini.ReadInteger(General, "BackupUsing", 0));
    chOnlineBackup->setChecked(ini.ReadBool(Additional, "OnlineBackup", false));
    // A template's rows replace the list, for the database that it names.
    QList<TBackupDatafile> rows;
    const int count = ini.ReadInteger(Additional, "DatafileCount", 0);
    // A template lists only the files that were ticked when it was saved, so each row returns
    // ticked. Files that were left out do not reappear in the list.
    for (int i = 0; i < count; ++i)
        rows << TBackupDatafile{true, ini.ReadString(Additional, Format("Datafile%d", i)),
                                ini.ReadString(Additional, Format("TblSpace%d", i))};
    if (count > 0) {
        SetDatafileRows(rows);
        // Marks the rows as belonging to the selected database. Without this mark ReadDatafiles
        // would see a different key, clear the list and read all files from the server.
        if (TOraDatabase* chosen = ComboDatabase(*cbDatabases))
            m_datafilesOf = chosen->Host.Get() + u'\n' + chosen->Name.Get();
    }
    rgBackupType->SetItemIndex(ini.ReadInteger(Additional, "BackupType", 0) != 0 ? 1 : 0);
    // The level is stored as its displayed text. A text that is not in the list leaves the current
    // level selected.
    if (const int level = cbBackupLevel->findText(ini.ReadString(Additional, "BackupLevel")); level >= 0)
        cbBackupLevel->setCurrentIndex(level);
    chDeleteExpiredArchivelog->setChecked(ini.ReadBool(Additional, "DeleteExpired", true));
    chAutobackupControlfile->setChecked(ini.ReadBool(Additional, "AutobackupCF", true));
    edBackupControlfilename->setText(ini.ReadString(Additional, "BackupCFName", edBackupControlfilename->text()));
    chBackupControlfile->setChecked(ini.ReadBool(Additional, "BackupControlfile", true));
    chRecreatePfile->setChecked(ini.ReadBool(Additional, "RecreatePFile", true));
    chRecreateTempFiles->setChecked(ini.ReadBool(Additional, "RecreateTempDatafiles", true));
    chUsingCatalog->setChecked(ini.ReadBool(Additional, "UsingCatalog", true));
    // The default of -1 lies outside the accepted range, so a missing key and an unknown number
    // both keep the present choice.
    if (const int os = ini.ReadInteger(Additional, "OSSpecificOpt", -1); os >= 0 && os <= 2)
        rgOS->SetItemIndex(os);
    edCommand->setText(ini.ReadString(Additional, "HostCommand", edCommand->text()));
    edRMANUser->setText(ini.ReadString(Additional, "RMANUser", edRMANUser->text()));
    edPwd->setText(DecryptStoredPassword(ini.ReadString(Additional, "RMANPwd")));
    edCatPwd->setText(DecryptStoredPassword(ini.ReadString(Additional, "CatalogPwd")));
    edCatalogUser->setText(ini.ReadString(Additional, "CatalogUser", edCatalogUser->text()));
    edCatalogDBName->setText(ini.ReadString(Additional, "CatalogDB", edCatalogDBName->text()));
    rgRmanExecution->SetItemIndex(ini.ReadInteger(Additional, "RmanExecution", 0));
    rgSchedule->SetItemIndex(ini.ReadInteger(ScheduleSection, "Schedule", 0));
    chPeriodically->setChecked(ini.ReadBool(ScheduleSection, "Periodically", false));
    // Hours are tested first, then days; when neither is set the unit is minutes, so the
    // EveryMinute key that SaveTemplate writes is not needed here.
    if (ini.ReadBool(ScheduleSection, "EveryHour", false))
        rgEvery->SetItemIndex(1);
    else if (ini.ReadBool(ScheduleSection, "EveryDay", false))
        rgEvery->SetItemIndex(2);
    else
        rgEvery->SetItemIndex(0);
    seMinutes->setValue(ini.ReadInteger(ScheduleSection, "Minutes", 0));
    seHours->setValue(ini.ReadInteger(ScheduleSection, "Hours", 0));
    seDays->setValue(ini.ReadInteger(ScheduleSection, "Days", 0));
    // Must follow the spin boxes, whose changes rewrite this field. With a stored 2 hours it first
    // becomes "SYSDATE + 2/24"; a stored interval then replaces that, and without one the derived
    // text remains.
    edInterval->setText(ini.ReadString(ScheduleSection, "Interval", edInterval->text()));
    edName->setText(ini.ReadString(ScheduleSection, "SchedName", edName->text()));
    SelectComboItemByText(cbScheduleDatabase,
                          ini.ReadString(ScheduleSection, "SchedDatabase", cbScheduleDatabase->currentText()));
    const QLocale locale;
    // Date and time are text in the locale's short and long format, matching SaveTemplate. An
    // absent key leaves the control untouched.
    if (const QString date = ini.ReadString(ScheduleSection, "dNextTime"); !date.isEmpty())
        deNextTime->setDate(locale.toDate(date, QLocale::ShortFormat));
    if (const QString time = ini.ReadString(ScheduleSection, "tNextTime"); !time.isEmpty())
        teNextTime->setTime(ReadLongTime(locale, time));
    QString logFile = ini.ReadString(Additional, "BackupLogFile");
    if (const QString script = scbScriptDirectory->text(); !script.isEmpty() && logFile.contains(script))
        logFile.remove(logFile.indexOf(script), script.size() + 1);
    // Remembered apart from the field, because aNextExecute composes the field anew from this name
    // when a user-managed backup leaves the first page.
    if (!logFile.isEmpty())
        m_optionsFile = logFile;
    // Both directory fields have their final text by now, and the file name below needs the
    // normalized one.
    NormalizeDirectories();
    // With RMAN and no stored name the field is not filled, and aReadyExecute then writes no
    // options file.
    if (!logFile.isEmpty() || !IsRman())
        edFileName->setText(m_scriptDirectory + m_optionsFile);
    ShowVariants();
}

// Writes the controls under the same keys that LoadTemplate reads; a new option has to be added to
// both methods.
void TfmOraBackupDatabase::SaveTemplate(const QString& fileName)
{
    TIniFile ini = NewTemplate(fileName);
    ini.WriteString(General, "ScriptDirectory", scbScriptDirectory->text());
    ini.WriteString(General, "Backup directory", edBackupDirectory->text());
    ini.WriteInteger(General, "BackupUsing", rgBackupUsing->ItemIndex());
    ini.WriteBool(Additional, "OnlineBackup", chOnlineBackup->isChecked());
    int count = 0;
    for (const TBackupDatafile& row : DatafileRows()) {
        // Skipped rows use up no number, so the stored files are numbered without gaps. With A
        // unticked and B and C ticked, B becomes Datafile0, C becomes Datafile1 and the count is
        // 2, which is what the loading loop expects.
        if (!row.Backup)
            continue;
        ini.WriteString(Additional, Format("Datafile%d", count), row.FileName);
        // The counter moves on only in this second write, so that a file and its tablespace share
        // one number.
        ini.WriteString(Additional, Format("TblSpace%d", count++), row.Tablespace);
    }
    ini.WriteInteger(Additional, "DatafileCount", count);
    ini.WriteInteger(Additional, "BackupType", rgBackupType->ItemIndex() == 1 ? 1 : 0);
    ini.WriteString(Additional, "BackupLevel", cbBackupLevel->currentText());
    ini.WriteBool(Additional, "DeleteExpired", chDeleteExpiredArchivelog->isChecked());
    ini.WriteBool(Additional, "AutobackupCF", chAutobackupControlfile->isChecked());
    ini.WriteString(Additional, "BackupCFName", edBackupControlfilename->text());
    ini.WriteString(Additional, "BackupLogFile", edFileName->text());
    ini.WriteBool(Additional, "BackupControlfile", chBackupControlfile->isChecked());
    ini.WriteBool(Additional, "RecreatePFile", chRecreatePfile->isChecked());
    ini.WriteBool(Additional, "RecreateTempDatafiles", chRecreateTempFiles->isChecked());
    ini.WriteBool(Additional, "UsingCatalog", chUsingCatalog->isChecked());
    ini.WriteInteger(Additional, "OSSpecificOpt", rgOS->ItemIndex());
    ini.WriteString(Additional, "HostCommand", edCommand->text());
    ini.WriteString(Additional, "RMANUser", edRMANUser->text());
    // Both passwords are stored in encrypted form and must be read back with
    // DecryptStoredPassword, as LoadTemplate does.
    ini.WriteString(Additional, "RMANPwd", EncryptStoredPassword(edPwd->text()));
    ini.WriteString(Additional, "CatalogPwd", EncryptStoredPassword(edCatPwd->text()));
    ini.WriteString(Additional, "CatalogUser", edCatalogUser->text());
    ini.WriteString(Additional, "CatalogDB", edCatalogDBName->text());
    ini.WriteInteger(Additional, "RmanExecution", rgRmanExecution->ItemIndex());
    ini.WriteInteger(ScheduleSection, "Schedule", rgSchedule->ItemIndex());
    const QLocale locale;
    // Uses the default locale, so reading the text back depends on a locale with the same formats.
    ini.WriteString(ScheduleSection, "dNextTime", locale.toString(deNextTime->date(), QLocale::ShortFormat));
    ini.WriteString(ScheduleSection, "tNextTime", locale.toString(teNextTime->time(), QLocale::LongFormat));
    ini.WriteBool(ScheduleSection, "EveryMinute", rgEvery->ItemIndex() == 0);
    ini.WriteBool(ScheduleSection, "EveryHour", rgEvery->ItemIndex() == 1);
    ini.WriteBool(ScheduleSection, "EveryDay", rgEvery->ItemIndex() == 2);
    ini.WriteBool(ScheduleSection, "Periodically", chPeriodically->isChecked());
    ini.WriteInteger(ScheduleSection, "Minutes", seMinutes->value());
    ini.WriteInteger(ScheduleSection, "Hours", seHours->value());
    ini.WriteInteger(ScheduleSection, "Days", seDays->value());
    ini.WriteString(ScheduleSection, "Interval", edInterval->text());
    ini.WriteString(ScheduleSection, "SchedName", edName->text());
    ini.WriteString(ScheduleSection, "SchedDatabase", cbScheduleDatabase->currentText());
    ini.UpdateFile();
}

// Entry points

void ShowBackupWizard(TOraDatabase* database)
{
    ShowServiceWizardOf<TfmOraBackupDatabase>(database);
}

// Runs the backup from a template without the pages. One callback selects the third way of
// execution, whatever else was chosen for it, and the other lets PrepareSilentRun connect and read
// the facts, raising an error where the pages would show one.
TServiceRunResult RunBackupWizard(TOraDatabase* database, int mode, const QString& templateFileName)
{
    return RunServiceWizardOf<TfmOraBackupDatabase>(
        database, mode, templateFileName, [](TfmOraBackupDatabase& wizard) { wizard.rgRmanExecution->SetItemIndex(2); },
        [](TfmOraBackupDatabase& wizard) { wizard.PrepareSilentRun(); });
}

} // namespace quillon
