/*
 * Drives the wizard pages that collect the tkprof settings, and runs the resulting script.
 * Choosing a database may connect it to read its trace folder, and SetDatabase then refills the
 * paths and lists; a connection opened that way is closed again on Next, on closing or when
 * another database replaces it. Handlers end in BaseActions->Update, which lets CanGoNext decide
 * about the Next button. On the last page Options copies the controls into a TTKProfOptions, from
 * which RunTKProf writes and starts the script. Templates save and restore the same controls
 * through an ini file.
 */
#include "services/tkprof/tkprof_wizard.h"

#include "controls/core/widget_tree.h"
#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "oracle/homes.h"
#include "platform/processes.h"
#include "server/database_lists.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace quillon {
namespace {

// LoadTemplate and SaveTemplate share these names; changing one makes templates already saved lose
// that section's values.
const QString GeneralSection = QStringLiteral("General");
const QString InputFilesSection = QStringLiteral("InputFiles");
const QString SortOptsSection = QStringLiteral("SortOpts");
const QString OptionsSection = QStringLiteral("Options");

// The form takes the topic of the page shown.
constexpr int BeginHelp = 9226, InputFilesHelp = 9227, SortHelp = 9228, ConnectHelp = 9229, FinishHelp = 9239;

/// The check boxes of the finish page with their template keys.
struct TSwitchKey {
    // A pointer to a member that is itself a constant pointer, so one table can serve every wizard
    // instance through this->*Box.
    QCheckBox* const TfmTKProfWizard::*Box;
    const char* Key;
};
// Both template methods walk this table, so a box added here is saved and loaded without further
// code. The keys are part of the file format and must keep their spelling.
constexpr TSwitchKey FinishSwitches[] = {
    {&TfmTKProfWizard::chAggregateMultipleUsers, "AggregateMultipleUsers"},
    {&TfmTKProfWizard::chIgnoreSys, "IgnoreSys"},
    {&TfmTKProfWizard::chGeneredInsertFile, "GeneredInsertFile"},
    {&TfmTKProfWizard::chGeneredRecordFile, "GeneredRecordFile"},
    {&TfmTKProfWizard::chOpenAfterCreation, "OpenAfterCreation"},
};

/// The formatter as the script will find it: an existing program, or a name that PATH has; a path that names
/// variables is left to the shell.
bool ProgramExists(const QString& program)
{
    // Nothing is checked in this case, so a wrong path shows only when the script runs.
    if (program.contains(u'$'))
        return true;
    if (!program.contains(u'/'))
        return !QStandardPaths::findExecutable(program).isEmpty();
    // isFile is needed besides isExecutable because a directory usually carries the execute
    // permission too.
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable();
}

} // namespace

// Builds the pages first and connects the signals afterwards, so the initial values set off no
// handlers. The two update calls at the end then bring the enabled states in line with those
// values.
TfmTKProfWizard::TfmTKProfWizard(QWidget* parent) : TfmWizardWithTemplate(parent)
{
    SetCaption("TKProf Wizard");
    wipWizard->SetCaption(Tr("TKProf Wizard"));
    laWelcome->setText(Tr("Welcome to the TKProf Wizard!"));
    laWill->setText(Tr("The wizard will guide you through the entire process of setting all necessary options for "
                       "building tkprof command line."));
    // A buddy receives the focus when the label's mnemonic key is pressed.
    for (auto [label, buddy] :
         std::initializer_list<std::pair<QLabel*, QWidget*>>{{laDatabases, cbDatabases},
                                                             {laTraceDirectory, scbTraceDirectory},
                                                             {laTKProfPath, edTKProfPath},
                                                             {laInputFiles, tlInputFiles},
                                                             {laUser, edUser},
                                                             {laPassword, edPassword},
                                                             {laDatabaseName, cbDatabaseName},
                                                             {laConnectAs, cbConnectAs},
                                                             {laSchema, edSchema},
                                                             {laTable, edTable},
                                                             {laOutputDirectory, cbOutputDirectory}})
        label->setBuddy(buddy);
    // A bare name for PATH to resolve; SetDatabase replaces it when the Oracle home has the tool.
    edTKProfPath->setText("tkprof");
    Lay(tsBegin,
        Column{laWelcome, laWill,
               Form{{laDatabases, cbDatabases}, {laTraceDirectory, scbTraceDirectory}, {laTKProfPath, edTKProfPath}},
               Stretch{}});
    SetInfoComment(0, Tr("Specify the directory with trace files, the database which these files were created for and "
                         "the path to tkprof.exe"));

    tlInputFiles->setContextMenuPolicy(Qt::ActionsContextMenu);
    tlInputFiles->addActions({aAddFile, aDeleteFile, aClearAll});
    Lay(AddStep(tsInputFiles, Tr("Select files for tkprof processing")),
        Column{laInputFiles, Grow{Row{Grow{tlInputFiles}, Column{buAddFile, buDeleteFile, buClearAll, Stretch{}}}}});

    QStringList sortItems;
    // The rows follow TKProfSortItems, so bit i of the list's mask stands for item i there.
    // Options and the templates rely on this.
    for (const TTKProfSortItem& item : TKProfSortItems())
        sortItems += Tr(item.Caption);
    lbSortOptions->SetItems(sortItems);
    lbSortOptions->setContextMenuPolicy(Qt::ActionsContextMenu);
    lbSortOptions->addActions({aSelectAll, aDeselectAll, aInvertSelection});
    Lay(AddStep(tsSortOptions, Tr("Specify options for SQL Statements sorting")), Column{Grow{lbSortOptions}});

    edUser->setText("SYS");
    edUser->setMaxLength(64);
    edPassword->setMaxLength(64);
    edSchema->setText("SYS");
    rbNodatabaseConnect->setChecked(true);
    Lay(AddStep(tsConnectToDB, Tr("Specify database to connect to if the EXPLAIN PLAN statement to be used")),
        Column{rbNodatabaseConnect, rbUseRegistered, Indented{Column{cbRegisterDb}}, rbUseUnregistered,
               Indented{Form{{laUser, edUser},
                             {laPassword, edPassword},
                             {laDatabaseName, cbDatabaseName},
                             {laConnectAs, cbConnectAs}}},
               chExplainTo, Indented{Form{{laSchema, edSchema}, {laTable, edTable}}}, Stretch{}});

    SetInfoComment(tsFinish->PageIndex(), Tr("Specify the output directory and some additional options"));
    laReady->hide();
    cbCloseWizard->setChecked(true);
    Lay(tsFinish, Column{Form{{laOutputDirectory, cbOutputDirectory}},
                         Row{Column{chAggregateMultipleUsers, chIgnoreSys, Row{chListOnly, seListOnly, laListOnly}},
                             Gap{}, Column{chGeneredRecordFile, chGeneredInsertFile, chOpenAfterCreation}},
                         Stretch{}, cbCloseWizard});

    for (TFileDialogOptions* dialog : {&dlgLoadTemplate, &dlgSaveTemplate}) {
        dialog->Filter = "Templates (*.tmt)|*.tmt|All Files (*.*)|*.*";
        dialog->DefaultExtension = "tmt";
    }

    // The dialog options are built on each click, so the dialog opens in the trace directory as it
    // is typed at that moment.
    WhenExecuted(aAddFile, [this] {
        TFileDialogOptions dialog{.Filter = "Trace files (*.trc)|*.trc|All Files (*.*)|*.*",
                                  .DefaultExtension = "trc",
                                  .InitialDir = scbTraceDirectory->text()};
        AddFiles(RunFileDialog(this, FileDialogKind::OpenMany, dialog));
    });
    WhenExecuted(aDeleteFile, [this] {
        // currentRow is -1 when no row is current; the first row is removed then. takeItem gives
        // up ownership, hence the delete, and answers null for an empty list, which delete
        // accepts.
        const int row = std::max(tlInputFiles->currentRow(), 0);
        delete tlInputFiles->takeItem(row);
        UpdateFileActions();
    });
    WhenExecuted(aClearAll, [this] {
        tlInputFiles->clear();
        UpdateFileActions();
    });
    WhenExecuted(aSelectAll, [this] { lbSortOptions->SetAllChecked(true); });
    WhenExecuted(aDeselectAll, [this] { lbSortOptions->SetAllChecked(false); });
    WhenExecuted(aInvertSelection, [this] {
        // The complement also sets the bits above the last item, so they are masked off. With 23
        // items the limit is 8388607; if items 0 and 2 are checked the mask is 5 and becomes
        // 8388602.
        lbSortOptions->SetMask(~lbSortOptions->Mask() & ((qint64(1) << TKProfSortItems().size()) - 1));
    });
    // Connecting and querying may throw, and an exception must not escape into Qt's event loop, so
    // errors are reported here.
    connect(cbDatabases, &QComboBox::currentIndexChanged, this,
            [this] { RunReportingErrors([this] { DatabaseChosen(); }); });
    // A change of choice toggles two buttons and so runs the update twice; that does no harm,
    // since it only derives states from the current choice.
    for (QRadioButton* button : {rbNodatabaseConnect, rbUseRegistered, rbUseUnregistered})
        connect(button, &QRadioButton::toggled, this, [this] { UpdateExplainControls(); });
    connect(chExplainTo, &QCheckBox::toggled, this, [this] { UpdateExplainControls(); });
    connect(chListOnly, &QCheckBox::toggled, this, [this] { UpdateExplainControls(); });
    // These are the text fields that CanGoNext reads; without the update Next would keep its old
    // state while the user types.
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(scbTraceDirectory), static_cast<QLineEdit*>(edTKProfPath), edSchema, edTable})
        connect(edit, &QLineEdit::textChanged, this, [this] { BaseActions->Update(); });
    for (const auto& [page, help] : std::initializer_list<std::pair<TTabSheet*, int>>{{tsBegin, BeginHelp},
                                                                                      {tsInputFiles, InputFilesHelp},
                                                                                      {tsSortOptions, SortHelp},
                                                                                      {tsConnectToDB, ConnectHelp},
                                                                                      {tsFinish, FinishHelp}})
        SetHelpContext(page, help);
    UpdateExplainControls();
    UpdateFileActions();
}

QIcon TfmTKProfWizard::GetImage() const
{
    return Icon("tools-wizard");
}

QString TfmTKProfWizard::GetTraceDirectory(TOraDatabase& database) const
{
    // The view is named without its owner, which works for a SYSDBA session because its schema is
    // SYS. Other sessions skip the query and get the default below.
    if (database.IsConnected() && database.ConnectAs.Get() == TConnectAsOption::caSYSDBA)
        return database.QueryText("SELECT Value FROM v_$parameter where name = 'user_dump_dest'");
    // The root of the Oracle home's file system.
    return "/";
}

// Points the whole wizard at a database and overwrites the trace directory, output directory and
// tkprof path, including what was typed. It does not connect: DatabaseChosen connects beforehand,
// so that GetTraceDirectory can query. Null is accepted and leads to the "/" defaults.
void TfmTKProfWizard::SetDatabase(TOraDatabase* database)
{
    m_database = database;
    const TOracleHome home = FindOracleHome(database ? database->DatabaseOracleHome.Get() : QString());
    const QString traceDirectory = database ? GetTraceDirectory(*database) : QString("/");
    scbTraceDirectory->setText(traceDirectory);
    // Both directories start out equal, so reports land beside their trace files unless the user
    // changes one.
    cbOutputDirectory->setText(traceDirectory);
    scbTraceDirectory->Dialog.InitialDir = "/";
    cbOutputDirectory->Dialog.InitialDir = "/";
    {
        // Refilling cbDatabases would otherwise emit currentIndexChanged and enter DatabaseChosen
        // again from within this call.
        const QSignalBlocker blocker(cbDatabases);
        for (QComboBox* combo : {cbDatabases, cbRegisterDb})
            OfferDatabases(*combo, database);
    }
    cbDatabaseName->clear();
    cbDatabaseName->addItems(home.NetServiceNames());
    edTKProfPath->Dialog.InitialDir = home.Directory.isEmpty() ? QString() : home.Directory + "/bin";
    // An empty path means that the home has no such tool, and the bare name is left for PATH.
    const QString tool = home.ToolPath("tkprof");
    edTKProfPath->setText(tool.isEmpty() ? QString("tkprof") : tool);
    UpdateFileActions();
}

// Switches the wizard to the database picked on the first page, connecting it if necessary.
// m_database changes only after the connection stands, so a failed attempt keeps the former
// database and its paths, while m_connectFailed holds Next disabled until another choice is made.
void TfmTKProfWizard::DatabaseChosen()
{
    TOraDatabase* chosen = ComboDatabase(*cbDatabases);
    // A connection that failed before belongs to the database chosen then, whichever is chosen now.
    m_connectFailed = false;
    BaseActions->Update();
    // Going back to the current database ends here without reconnecting; the failure flag is
    // already cleared above, so Next becomes available again.
    if (!chosen || (m_database && m_database->Alias.Get() == cbDatabases->currentText()))
        return;
    // Taken before Connect, because it decides who closes the connection: one that was open
    // already is not the wizard's to close.
    const bool wasConnected = chosen->IsConnected();
    // Connect may fail by throwing, or return without a connection; both count as failure.
    if (!wasConnected && (!RunReportingErrors([chosen] { chosen->Connect(); }) || !chosen->IsConnected())) {
        m_connectFailed = true;
        BaseActions->Update();
        return;
    }
    // Must come before the next two lines, as it reads the old m_connectedHere and m_database.
    // Afterwards the former connection could no longer be found.
    DisconnectOwnDatabase();
    m_connectedHere = !wasConnected;
    SetDatabase(chosen);
}

void TfmTKProfWizard::DisconnectOwnDatabase()
{
    // The exchange clears the flag as it is read, so repeated calls from Next, closing and a new
    // choice disconnect at most once per connection opened here.
    if (!std::exchange(m_connectedHere, false))
        return;
    // The connection may have ended in the meantime, so its state is asked again.
    if (m_database && m_database->IsConnected())
        m_database->Disconnect();
}

void TfmTKProfWizard::aNextExecute()
{
    TfmWizardWithTemplate::aNextExecute();
    // The connection served only to read the trace folder.
    DisconnectOwnDatabase();
}

// Holds the condition of the page shown, and pages without one let the user pass. Text of nothing
// but spaces counts as empty.
bool TfmTKProfWizard::CanGoNext() const
{
    const TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin)
        return !m_connectFailed && !scbTraceDirectory->text().trimmed().isEmpty()
               && !edTKProfPath->text().trimmed().isEmpty();
    if (page == tsInputFiles)
        return tlInputFiles->count() > 0;
    // The plan table is named by both of its parts, or the formatter is given half a name.
    if (page == tsConnectToDB && chExplainTo->isChecked() && chExplainTo->isEnabled())
        return !edSchema->text().trimmed().isEmpty() && !edTable->text().trimmed().isEmpty();
    return true;
}

void TfmTKProfWizard::BaseActionsUpdate()
{
    TfmWizardWithTemplate::BaseActionsUpdate();
    // Set after the inherited update, so that this condition has the last word on Next.
    aNext->setEnabled(CanGoNext());
}

void TfmTKProfWizard::pcWizardChange()
{
    TfmWizardWithTemplate::pcWizardChange();
    // Another page brings another condition in CanGoNext, so Next is evaluated anew.
    BaseActions->Update();
}

// Has to follow each change of the file list, since Next on the files page depends on the count as
// well as the two actions do.
void TfmTKProfWizard::UpdateFileActions()
{
    const bool any = tlInputFiles->count() > 0;
    aDeleteFile->setEnabled(any);
    aClearAll->setEnabled(any);
    BaseActions->Update();
}

// Derives the enabled states from the buttons and boxes alone, so it can be called at any time and
// in any order. Disabled fields keep their contents and come back unchanged when their choice is
// selected again.
void TfmTKProfWizard::UpdateExplainControls()
{
    const bool registered = rbUseRegistered->isChecked();
    const bool unregistered = rbUseUnregistered->isChecked();
    cbRegisterDb->setEnabled(registered);
    for (QWidget* control : std::initializer_list<QWidget*>{laUser, edUser, laPassword, edPassword, laDatabaseName,
                                                            cbDatabaseName, laConnectAs, cbConnectAs})
        control->setEnabled(unregistered);
    chExplainTo->setEnabled(registered || unregistered);
    // The plan table fields need the check mark and a connection, because the mark survives a
    // switch to no connection.
    for (QWidget* control : std::initializer_list<QWidget*>{laSchema, edSchema, laTable, edTable})
        control->setEnabled(chExplainTo->isChecked() && (registered || unregistered));
    seListOnly->setEnabled(chListOnly->isChecked());
    BaseActions->Update();
}

// Adds files by absolute path and skips those already listed. Symbolic links are not resolved, so
// a link and its target count as two files. An empty list, as from a cancelled dialog, adds
// nothing.
void TfmTKProfWizard::AddFiles(const QStringList& files)
{
    const QStringList present = InputFiles();
    for (const QString& file : files) {
        const QString path = QFileInfo(file).absoluteFilePath();
        // present was taken before the loop; the search in the list itself catches a file that
        // occurs twice in the same batch.
        if (!present.contains(path) && tlInputFiles->findItems(path, Qt::MatchExactly).isEmpty())
            tlInputFiles->addItem(path);
    }
    UpdateFileActions();
}

QStringList TfmTKProfWizard::InputFiles() const
{
    QStringList files;
    for (int i = 0; i < tlInputFiles->count(); ++i)
        files += tlInputFiles->item(i)->text();
    return files;
}

// Copies the controls into a plain structure, so that the script is made without touching widgets.
// Values of unused choices may be copied too; TKProfArguments looks at the switch before it uses
// them.
TTKProfOptions TfmTKProfWizard::Options() const
{
    TTKProfOptions options;
    options.TKProfPath = edTKProfPath->text();
    options.TraceFiles = InputFiles();
    options.OutputDirectory = cbOutputDirectory->text();
    if (rbUseRegistered->isChecked()) {
        options.Explain = ExplainConnection::Registered;
        // The login comes from the registered database itself, not from the text fields, which are
        // disabled for this choice.
        if (const TOraDatabase* database = ComboDatabase(*cbRegisterDb)) {
            options.User = database->Login.Get();
            options.Password = database->Password;
            options.DatabaseName = database->Name.Get();
            if (database->ConnectAs.Get() == TConnectAsOption::caSYSDBA)
                options.ConnectAs = "SYSDBA";
        }
    } else if (rbUseUnregistered->isChecked()) {
        options.Explain = ExplainConnection::Unregistered;
        options.User = edUser->text();
        options.Password = edPassword->text();
        options.DatabaseName = cbDatabaseName->currentText();
        // The first entry stands for a normal connection and leaves ConnectAs empty, so no "as" is
        // added to the explain argument.
        if (cbConnectAs->currentIndex() > 0)
            options.ConnectAs = cbConnectAs->currentText();
    }
    // The same test as in CanGoNext, so a table is passed on only when that page has required both
    // of its names.
    options.ExplainTo = chExplainTo->isChecked() && chExplainTo->isEnabled();
    options.Schema = edSchema->text();
    options.Table = edTable->text();
    options.ListOnly = chListOnly->isChecked();
    options.ListCount = int(seListOnly->Value());
    options.InsertFile = chGeneredInsertFile->isChecked();
    options.RecordFile = chGeneredRecordFile->isChecked();
    options.IgnoreSys = chIgnoreSys->isChecked();
    options.Aggregate = chAggregateMultipleUsers->isChecked();
    // Bit i selects item i: a mask of 5 has bits 0 and 2 and gives prscnt and prsela. The shift is
    // done in 64 bits to match the mask.
    const qint64 mask = lbSortOptions->Mask();
    for (qsizetype i = 0; i < TKProfSortItems().size(); ++i)
        if (mask & (qint64(1) << i))
            options.SortKeys += TKProfSortItems()[i].Key;
    return options;
}

// Answers false when the program is missing, after telling the user; failures while writing or
// starting the script are thrown instead.
bool TfmTKProfWizard::RunTKProf()
{
    const TTKProfOptions options = Options();
    // Checked before the script is written, so a missing program leaves no file with the password
    // behind.
    if (!ProgramExists(options.TKProfPath)) {
        ShowErrorBox(Tr("The program \"%s\" was not found. Choose the tkprof of an Oracle home on the first page.",
                        options.TKProfPath));
        return false;
    }
    m_lastScript = WriteTKProfScript(options, QDateTime::currentDateTime());
    try {
        StartProcess({"/bin/sh", {m_lastScript}});
    } catch (...) {
        // A script that was not started cannot run its trap, so the folder with the password is
        // removed here before the error goes on to the caller.
        QDir(QFileInfo(m_lastScript).path()).removeRecursively();
        throw;
    }
    if (chOpenAfterCreation->isChecked())
        OpenOnDesktop(options.OutputDirectory);
    return true;
}

void TfmTKProfWizard::aReadyExecute()
{
    // Back and the run button are withdrawn while the work goes on, so that it cannot be started
    // twice.
    buBack->hide();
    aReady->setEnabled(false);
    const bool started = RunReportingErrors([this] {
        // Turns the answer false into an exception, so that a missing program and a thrown error
        // both make started false.
        if (!RunTKProf())
            throw EAbort();
    });
    // Otherwise, after a failure or when the wizard is to stay open, the buttons come back for
    // another run.
    if (started && cbCloseWizard->isChecked()) {
        SetModalResult(ModalResult::Ok);
        return;
    }
    buBack->setVisible(true);
    aReady->setEnabled(true);
}

void TfmTKProfWizard::FormClose(CloseAction& action)
{
    TfmWizardWithTemplate::FormClose(action);
    // Covers leaving the wizard while a connection opened on the first page is still there,
    // without Next having been pressed.
    DisconnectOwnDatabase();
}

// Reads the controls back in an order that matters. Most keys fall back to the control's current
// value, so a template lacking them leaves those settings alone.
void TfmTKProfWizard::LoadTemplate(const QString& fileName)
{
    TfmWizardWithTemplate::LoadTemplate(fileName);
    CheckTemplateExists(fileName);
    const TIniFile ini(fileName);
    // Must come first: a changed selection runs DatabaseChosen, which may connect and overwrite
    // the trace directory, tkprof path and output directory. The template's own values for these
    // are set afterwards and so prevail.
    SelectComboItemByText(cbDatabases, ini.ReadString(GeneralSection, "Database", cbDatabases->currentText()));
    scbTraceDirectory->setText(ini.ReadString(GeneralSection, "TraceDir", scbTraceDirectory->text()));
    edTKProfPath->setText(ini.ReadString(GeneralSection, "TKProfDir", edTKProfPath->text()));
    QStringList files;
    const int count = ini.ReadInteger(InputFilesSection, "InputFileCount", 0);
    for (int i = 0; i < count; ++i)
        if (const QString file = ini.ReadString(InputFilesSection, Format("InputFilesName%d", i)); !file.isEmpty())
            files += file;
    // Going through AddFiles makes the paths absolute, drops duplicates and updates the actions.
    AddFiles(files);
    // The mask is built from zero, so the template replaces the whole sort selection; an item
    // without a key ends up unchecked.
    qint64 mask = 0;
    for (qsizetype i = 0; i < TKProfSortItems().size(); ++i)
        if (ini.ReadBool(SortOptsSection, Format("SortOpt%d", int(i)), false))
            mask |= qint64(1) << i;
    lbSortOptions->SetMask(mask);
    // Qt ignores unchecking the selected button of an exclusive group, and checking one clears the
    // others. With UseRegistered saved, the first line thus changes nothing and the second moves
    // the selection.
    rbNodatabaseConnect->setChecked(ini.ReadBool(OptionsSection, "NotConnect", true));
    rbUseRegistered->setChecked(ini.ReadBool(OptionsSection, "UseRegistered", false));
    rbUseUnregistered->setChecked(ini.ReadBool(OptionsSection, "UseUnregistered", false));
    SelectComboItemByText(cbRegisterDb, ini.ReadString(OptionsSection, "RegisterDb", cbRegisterDb->currentText()));
    edUser->setText(ini.ReadString(OptionsSection, "User", edUser->text()));
    // SaveTemplate writes no Password key, so loading its templates leaves this field as it is.
    edPassword->setText(ini.ReadString(OptionsSection, "Password", edPassword->text()));
    cbDatabaseName->setCurrentText(ini.ReadString(OptionsSection, "DatabaseName", cbDatabaseName->currentText()));
    // An entry that the list does not have gives -1, and the current choice is kept.
    if (const int index =
            cbConnectAs->findText(ini.ReadString(OptionsSection, "ConnectAs", cbConnectAs->currentText()));
        index >= 0)
        cbConnectAs->setCurrentIndex(index);
    chExplainTo->setChecked(ini.ReadBool(OptionsSection, "ExplainTo", chExplainTo->isChecked()));
    edSchema->setText(ini.ReadString(OptionsSection, "Schema", edSchema->text()));
    edTable->setText(ini.ReadString(OptionsSection, "Table", edTable->text()));
    cbOutputDirectory->setText(ini.ReadString(OptionsSection, "OutputDirectory", cbOutputDirectory->text()));
    // ListOnly holds the number of statements, and IsListOnly tells whether the limit applies.
    seListOnly->SetValue(ini.ReadInteger(OptionsSection, "ListOnly", int(seListOnly->Value())));
    chListOnly->setChecked(ini.ReadBool(OptionsSection, "IsListOnly", chListOnly->isChecked()));
    for (const TSwitchKey& entry : FinishSwitches)
        (this->*entry.Box)->setChecked(ini.ReadBool(OptionsSection, entry.Key, (this->*entry.Box)->isChecked()));
    // Setting a control to the value it already has emits no signal, so the states are brought up
    // to date explicitly.
    UpdateExplainControls();
}

// The keys and their types must match LoadTemplate. The password is left out on purpose of this
// list of values: it has to be entered again after loading.
void TfmTKProfWizard::SaveTemplate(const QString& fileName)
{
    TIniFile ini = NewTemplateFile(fileName);
    ini.WriteString(GeneralSection, "Database", cbDatabases->currentText());
    ini.WriteString(GeneralSection, "TraceDir", scbTraceDirectory->text());
    ini.WriteString(GeneralSection, "TKProfDir", edTKProfPath->text());
    const QStringList files = InputFiles();
    // LoadTemplate reads names from 0 up to this count, so the two must agree; three files give
    // InputFilesName0 to InputFilesName2.
    ini.WriteInteger(InputFilesSection, "InputFileCount", files.size());
    for (qsizetype i = 0; i < files.size(); ++i)
        ini.WriteString(InputFilesSection, Format("InputFilesName%d", int(i)), files[i]);
    ini.WriteInteger(SortOptsSection, "SortOptCount", TKProfSortItems().size());
    const qint64 mask = lbSortOptions->Mask();
    // Each item gets a key whether checked or not, numbered by its place in TKProfSortItems.
    for (qsizetype i = 0; i < TKProfSortItems().size(); ++i)
        ini.WriteBool(SortOptsSection, Format("SortOpt%d", int(i)), mask & (qint64(1) << i));
    ini.WriteBool(OptionsSection, "NotConnect", rbNodatabaseConnect->isChecked());
    ini.WriteBool(OptionsSection, "UseRegistered", rbUseRegistered->isChecked());
    ini.WriteBool(OptionsSection, "UseUnregistered", rbUseUnregistered->isChecked());
    ini.WriteString(OptionsSection, "RegisterDb", cbRegisterDb->currentText());
    ini.WriteString(OptionsSection, "User", edUser->text());
    ini.WriteString(OptionsSection, "DatabaseName", cbDatabaseName->currentText());
    ini.WriteString(OptionsSection, "ConnectAs", cbConnectAs->currentText());
    ini.WriteBool(OptionsSection, "ExplainTo", chExplainTo->isChecked());
    ini.WriteString(OptionsSection, "Schema", edSchema->text());
    ini.WriteString(OptionsSection, "Table", edTable->text());
    ini.WriteString(OptionsSection, "OutputDirectory", cbOutputDirectory->text());
    ini.WriteInteger(OptionsSection, "ListOnly", seListOnly->Value());
    ini.WriteBool(OptionsSection, "IsListOnly", chListOnly->isChecked());
    for (const TSwitchKey& entry : FinishSwitches)
        ini.WriteBool(OptionsSection, entry.Key, (this->*entry.Box)->isChecked());
    ini.UpdateFile();
}

void ShowTKProfWizard(TOraDatabase* database)
{
    if (!database)
        return;
    FormPtr<TfmTKProfWizard> wizard = CreateForm<TfmTKProfWizard>();
    // Fills the pages before they are shown. The database is taken as it stands; without an open
    // SYSDBA connection the directories start at "/".
    wizard->SetDatabase(database);
    wizard->ShowModal();
}

} // namespace quillon
