/*
 * Collects the settings of a new Oracle database over a series of pages and turns them into
 * creation files. The constructor lays out the pages, sets starting values and connects the
 * handlers; the handlers for system, version and template then rewrite the paths, rows and visible
 * controls that depend on them. The tablespace and redo log lists are the data, and the two trees
 * are redrawn from them after a change. On finishing, the controls and lists are gathered into one
 * settings object for the writer, and the entry function at the end copies the SID into the
 * caller's database.
 */
#include "services/createdb/create_database_wizard.h"

#include "controls/icons.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "services/createdb/create_database_dialogs.h"

#include <QDir>
#include <QValidator>

namespace quillon {
namespace {

// Must equal the last entry of the template radio group's initial list, because the version
// handler finds and removes the item by this text.
const QString StandbyItem = QStringLiteral("Standby database");

/// Every letter typed is upper-cased.
class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    // No input is refused here, not even an empty one; the rules for a name are applied when the
    // user leaves the first page.
    State validate(QString& input, int& /*position*/) const override
    {
        // The validator receives the text by reference, so changing it in place is what puts the
        // capitals into the field: "orcl" becomes "ORCL".
        input = input.toUpper();
        return Acceptable;
    }
};

/// The rows that the form starts with, in the Windows form that the system handler rewrites.
QList<TTablespaceRow> InitialTablespaces()
{
    // Format turns each doubled percent sign into a single one and puts the file at %s, so SYSTEM
    // gets %ORACLE_BASE%\oradata\%ORACLE_SID%\system01.dbf.
    const auto row = [](const char* name, qint64 size, const char* file, bool dictionary = false) {
        TTablespaceRow result{.Name = name, .Size = size, .DictionaryManaged = dictionary};
        result.FileName = Format(R"(%%ORACLE_BASE%%\oradata\%%ORACLE_SID%%\%s)", file);
        return result;
    };
    // The order matters: optional system rows are later inserted just before TEMP, and the delete
    // button works just for rows that come after TEMP.
    return {row("SYSTEM", 200, "system01.dbf", true),
            row("UNDO", 32, "rbs01.dbf"),
            row("TEMP", 32, "temp01.dbf"),
            row("TOOLS", 32, "tools01.dbf"),
            row("USER_DATA", 32, "udata01.dbf"),
            row("USER_INDEX", 32, "uindex01.dbf")};
}

/// The data file of each row that the system handler renames, in its Windows form.
const std::pair<const char*, const char*> RowFiles[] = {
    {"SYSTEM", "system01.dbf"}, {"TEMP", "temp01.dbf"},       {"UNDO", "rbs01.dbf"},         {"SYSAUX", "sysaux01.dbf"},
    {"TOOLS", "tools01.dbf"},   {"USER_DATA", "udata01.dbf"}, {"USER_INDEX", "uindex01.dbf"}};

// Gives the same directory as the starting rows, so a row that is renamed or inserted later lands
// beside them. The result is still in the Windows form and has to pass through SystemPath before
// it is shown for Unix.
QString DataFile(const char* file)
{
    return Format(R"(%%ORACLE_BASE%%\oradata\%%ORACLE_SID%%\%s)", file);
}

} // namespace

// Starting values are set before the handlers are connected, so they trigger none of them. The
// lists therefore still hold Windows paths although Unix is checked; InitWizard and
// SetCreateDatabase run the handlers that bring the paths and rows into line.
TfmCreateDatabase::TfmCreateDatabase()
    : m_tablespaces(InitialTablespaces()), m_redoLogs{{DataFile("redo_log01.dbf"), 8}, {DataFile("redo_log02.dbf"), 8}}
{
    SetCaption("Create Database Wizard");
    wipWizard->SetCaption("Oracle Create Database");
    LayPages();

    edDBName->setMaxLength(64);
    edSID->setMaxLength(64);
    // The limit also cuts text set by code, so a default path longer than 64 characters would lose
    // its end. The longest Windows form set here, the standby archive destination, has 50.
    for (QLineEdit* edit :
         {edSysPrimaryPwd, edPrimSid, edLogArchiveFormat, edArchivelogFilenameFormat, edArchivelogDestination,
          edCoreDumps, edBackgroundProcessTrace, edUserProcessTraceDir, edStandbyArchDest, edFalServer, edFalClient})
        edit->setMaxLength(64);
    for (auto [box, value] :
         {std::pair(seSharedPool, 48), {seProcesses, 150}, {seJavaPool, 32}, {seLargePool, 8}, {sePga, 24}})
        box->SetValue(value);
    seLogBuffer->SetValue(4194304);
    seCPUCount->SetValue(1);
    cbCharset->setCurrentText("UTF8");
    cbNCharset->setCurrentText("AL16UTF16");
    // The percent codes are for Oracle, which fills in sequence, thread and resetlogs id when it
    // names an archived log. They are plain text here and must not go through Format.
    edLogArchiveFormat->setText("test_%s_%t_%r.arc");
    edArchivelogFilenameFormat->setText("%t_%s.dbf");
    rbUnix->setChecked(true);
    rbNoArchivelogMode->setChecked(true);
    rbGenerate->setChecked(true);
    // The item's position doubles as the enum value, here and in Template(), so the radio items
    // and DatabaseTemplate must keep the same order.
    rgDatabaseTemplate->SetItemIndex(int(DatabaseTemplate::GeneralPurpose));
    for (QToolButton* button : {buAddTablespace, buAddRedoLog})
        button->setIcon(Icon("list-add"));
    for (QToolButton* button : {buDeleteTablespace, buDeleteRedoLog})
        button->setIcon(Icon("list-remove"));
    tlTablespaces->SetColumns({{"tlcName", "Name", 110}, {"tlcSize", "Size (Mb)", 80}, {"tlcFileName", "Filename"}});
    tlRollbackSegments->SetColumns({{"tlcFileName", "Filename"}, {"tlcSize", "Size (Mb)", 80}});

    // The field is the validator's parent and deletes it.
    edDBName->setValidator(new TUpperCaseValidator(edDBName));
    // Copies the name into the SID while the flag is set. The SID field has no validator of its
    // own: a copied name arrives in capitals, a SID typed by hand keeps its case.
    When(edDBName, &QLineEdit::textChanged, [this](const QString& text) {
        if (m_sidFollowsName)
            edSID->setText(text);
    });
    // textEdited comes from the user's typing and not from setText, so the copy made above does
    // not switch itself off. An edit in one of these fields ends the copying until the first page
    // is entered again.
    for (QLineEdit* edit :
         {edSID, edSysPrimaryPwd, edLogArchiveFormat, edPrimSid, edFalServer, edFalClient, edStandbyArchDest})
        When(edit, &QLineEdit::textEdited, [this] { m_sidFollowsName = false; });
    WhenChanged(rbUnix, [this] { rbUnixCheckChanged(); });
    WhenChanged(cbOracleVersion, [this] { cbOracleVersionPropertiesChange(); });
    WhenChanged(chUseUndo, [this] { chUseUndoPropertiesChange(); });
    WhenChanged(rgDatabaseTemplate, [this] { rgDatabaseTemplatePropertiesChange(); });
    WhenClicked(buViewEdit, [this] { ShowTemplateParameters(); });
    // Repeats the five values that the constructor sets; a changed default has to be changed in
    // both places.
    WhenClicked(buSetDefaultMem, [this] {
        for (auto [box, value] :
             {std::pair(seSharedPool, 48), {seProcesses, 150}, {seJavaPool, 32}, {seLargePool, 8}, {sePga, 24}})
            box->SetValue(value);
    });
    WhenClicked(buSetDefaultLoc, [this] { SetDefaultLocations(); });
    EnableWhen(edLogArchiveFormat, chPrimaryInArchivelog);
    EnableWhen({edArchivelogFilenameFormat, edArchivelogDestination}, rbArchivelogMode);

    When(tlTablespaces, &TTreeList::NodeActivated, [this](TTreeNode* node) { EditTablespace(node->Index()); });
    WhenClicked(buAddTablespace, [this] { EditTablespace(-1); });
    // Uses the focused node without a test, relying on the enabling rule below. Its index is also
    // the list index, since ShowRows adds the rows in list order.
    WhenClicked(buDeleteTablespace, [this] {
        m_tablespaces.removeAt(tlTablespaces->FocusedNode()->Index());
        ShowRows();
    });
    // Only rows behind TEMP can be deleted. With SYSTEM, UNDO, TEMP, TOOLS, TEMP has index 2, so
    // TOOLS at 3 can go and the first three cannot. If no row is called TEMP, the button stays
    // disabled.
    EnableWhen(buDeleteTablespace, [this] {
        const TTreeNode* focused = tlTablespaces->FocusedNode();
        const auto temp = std::ranges::find(m_tablespaces, TempTablespace, &TTablespaceRow::Name);
        return focused && temp != m_tablespaces.end() && focused->Index() > temp - m_tablespaces.begin();
    });
    When(tlRollbackSegments, &TTreeList::NodeActivated, [this](TTreeNode* node) { EditRedoLog(node->Index()); });
    WhenClicked(buAddRedoLog, [this] { EditRedoLog(-1); });
    WhenClicked(buDeleteRedoLog, [this] {
        m_redoLogs.removeAt(tlRollbackSegments->FocusedNode()->Index());
        ShowRows();
    });
    // Oracle needs at least two redo log groups, so deleting stops at two rows. The focus test
    // also covers the unchecked use of the node in the handler above.
    EnableWhen(buDeleteRedoLog, [this] { return tlRollbackSegments->FocusedNode() && m_redoLogs.size() > 2; });
    ShowRows();
}

// The first and last pages come with the base wizard, so they get just a comment and a layout; the
// steps between are added in the order in which AddStep is called.
void TfmCreateDatabase::LayPages()
{
    laWelcome->setText("Welcome to the Create Database Wizard!");
    laWill->setText("This wizard helps you to create and configure your Oracle database.");
    SetInfoComment(0, "Specify database name, SID, compatible version and OS specific options");
    Lay(tsBegin, Column{Form{{"&Database name", edDBName}, {"&SID", edSID}, {"Compatible version", cbOracleVersion}},
                        Group{gbOS, Row{rbUnix, rbWindows, Stretch{}}}, chCreateProfile, Stretch{}});

    Lay(gbMemory, Column{Form{{"Shared pool ", seSharedPool},
                              {"Processes", seProcesses},
                              {"Java pool", seJavaPool},
                              {"Large pool", seLargePool},
                              {"PGA", sePga}},
                         Row{Stretch{}, buSetDefaultMem}});
    Lay(gbStandbyParams, Column{Form{{"Sys password", edSysPrimaryPwd}, {"SID", edPrimSid}}, chPrimaryInArchivelog,
                                Form{{"Log archive format", edLogArchiveFormat}}});
    Lay(AddStep(tsMemory, "Specify memory parameters"),
        Column{Row{Grow{rgDatabaseTemplate}, Column{buViewEdit, Stretch{}}}, gbMemory, gbStandbyParams, Stretch{}});

    Lay(gbArchive, Column{Row{rbNoArchivelogMode, rbArchivelogMode, Stretch{}},
                          Form{{"Archivelog filename format", edArchivelogFilenameFormat},
                               {"Archivelog destination", edArchivelogDestination}}});
    Lay(AddStep(tsInitParams, "Specify archive log mode, database character sets and some additional settings"),
        Column{Form{{"Character set", cbCharset},
                    {"National character set", cbNCharset},
                    {"Log buffer", seLogBuffer},
                    {"CPU Count", seCPUCount}},
               gbArchive, Stretch{}});

    Lay(gbDirectories, Column{Form{{"Core dumps", edCoreDumps},
                                   {"Background trace", edBackgroundProcessTrace},
                                   {"User trace", edUserProcessTraceDir}},
                              Row{Stretch{}, buSetDefaultLoc}});
    Lay(AddStep(tsLocations, "Define database directories "),
        Column{Group{" Common directories ", Form{{"Oracle &base", scbOracleBase},
                                                  {"Oracle &home", scbOracleHome},
                                                  {"Init parameters", edInitParamFilename},
                                                  {"Server parameters", edServerParamsFilename}}},
               gbDirectories, Stretch{}});

    Lay(AddStep(tsDataStorage, "Define data storage and redo log settings"),
        Column{"Tablespaces:",
               Grow{Row{Grow{tlTablespaces}, Column{buAddTablespace, buDeleteTablespace, Stretch{}}}, 3}, chUseUndo,
               "Redo logs:", Grow{Row{Grow{tlRollbackSegments}, Column{buAddRedoLog, buDeleteRedoLog, Stretch{}}}, 2}});

    // The index is asked for after the last AddStep, so that steps added before this page are
    // already counted.
    SetInfoComment(tsFinish->PageIndex(),
                   "Specify script directory, additional settings and click \"Run\" to create database scripts");
    laReady->hide();
    Lay(tsFinish,
        Column{
            Group{gbGenerationOptions, Row{rbRunScriptNow, rbGenerate, Stretch{}}},
            Form{{"Script directory", scbScriptDirectory}, {"SYS password", edSysPassword}},
            Row{Column{chSampleScheme, chJServerScheme}, Column{chAdvancedReplication, chSQLPlusHelp}, Stretch{}},
            Form{{"Standby arch. dest.", edStandbyArchDest}, {"Fal server", edFalServer}, {"Fal client", edFalClient}},
            Stretch{}});

    const std::pair<QWidget*, int> contexts[] = {{tsBegin, 4210},     {tsMemory, 4220},      {tsInitParams, 4230},
                                                 {tsLocations, 4240}, {tsDataStorage, 4250}, {tsFinish, 4260}};
    for (const auto& [page, context] : contexts)
        SetHelpContext(page, context);
}

QIcon TfmCreateDatabase::GetImage() const
{
    return Icon("db-database+new");
}

// The handlers are called directly because the constructor's values were set before anything was
// connected. Without these calls the form would open with Windows paths and with controls that do
// not fit the chosen template.
void TfmCreateDatabase::InitWizard()
{
    TfmWizard::InitWizard();
    setWindowIcon(Icon("db-database+new"));
    rbUnixCheckChanged();
    cbOracleVersionPropertiesChange();
    rgDatabaseTemplatePropertiesChange();
}

// Holds a pointer that it does not own. The handlers may run again after InitWizard, as they set
// values outright and insert a row only if its name is missing.
void TfmCreateDatabase::SetCreateDatabase(TOraDatabase& database)
{
    m_database = &database;
    rbUnixCheckChanged();
    cbOracleVersionPropertiesChange();
}

// The name must match exactly, including case. The pointer leads into m_tablespaces, so it must
// not be kept across a change to that list; it is null when no row has the name.
const TTablespaceRow* TfmCreateDatabase::FindRow(const QString& name) const
{
    const auto found = std::ranges::find(m_tablespaces, name, &TTablespaceRow::Name);
    return found == m_tablespaces.end() ? nullptr : &*found;
}

void TfmCreateDatabase::InsertBeforeTemp(const QString& name, const QString& windowsFileName)
{
    // The version and undo handlers run repeatedly, so without this test SYSAUX or UNDO would
    // appear twice. An existing row keeps its size and file.
    if (FindRow(name))
        return;
    const auto temp = std::ranges::find(m_tablespaces, TempTablespace, &TTablespaceRow::Name);
    // With TEMP at index 2 the new row takes index 2 and TEMP moves to 3. Without a TEMP row the
    // search ends at the list's end and the row is appended. Name and file are set here; the other
    // fields keep the defaults of the row type.
    m_tablespaces.insert(temp - m_tablespaces.begin(), {.Name = name, .FileName = SystemPath(windowsFileName)});
    ShowRows();
}

// Removes every row of that name and does nothing to the list if there is none. The row's edited
// values are lost: a later insert starts from defaults.
void TfmCreateDatabase::RemoveRow(const QString& name)
{
    m_tablespaces.removeIf([&](const TTablespaceRow& row) { return row.Name == name; });
    ShowRows();
}

// Must follow each change to either list, because the trees hold copies of the values and their
// node indexes are used to address the lists.
void TfmCreateDatabase::ShowRows()
{
    // The focus is noted as an index before Clear, since the nodes themselves do not survive it.
    const int tablespace = tlTablespaces->FocusedNode() ? tlTablespaces->FocusedNode()->Index() : 0;
    const int redoLog = tlRollbackSegments->FocusedNode() ? tlRollbackSegments->FocusedNode()->Index() : 0;
    tlTablespaces->Clear();
    for (const TTablespaceRow& row : m_tablespaces)
        tlTablespaces->Add({row.Name, row.Size, row.FileName}, ObjectKind::Tablespace);
    tlRollbackSegments->Clear();
    for (const TRedoLogRow& row : m_redoLogs)
        tlRollbackSegments->Add({row.FileName, row.Size}, ObjectKind::RedoLogGroup);
    // After a deletion the old index may lie past the end, so it is limited to the last row: with
    // focus on 5 and five rows left, row 4 gets it.
    tlTablespaces->SetFocusedNode(tlTablespaces->Node(std::min(tablespace, tlTablespaces->Count() - 1)));
    tlRollbackSegments->SetFocusedNode(tlRollbackSegments->Node(std::min(redoLog, tlRollbackSegments->Count() - 1)));
}

// Rewrites every default path for the chosen system, which also discards what the user typed into
// those fields. SetCreateDatabase and InitWizard call it too, so it must not depend on the radio
// button having really changed.
void TfmCreateDatabase::rbUnixCheckChanged()
{
    const bool windows = System() == TargetSystem::Windows;
    const auto path = [&](const char* windowsForm) { return SystemPath(windowsForm); };
    edArchivelogDestination->setText(path(R"({ORACLE_BASE}\oradata\{DB_NAME}\archive)"));
    // Always the form of the chosen system, also on "Set defaults".
    SetDefaultLocations();
    // Touches the first two logs, the ones the form starts with; further logs keep the file name
    // they were given.
    for (int i = 0; i < std::min<qsizetype>(2, m_redoLogs.size()); ++i)
        m_redoLogs[i].FileName = SystemPath(DataFile(i == 0 ? "redo_log01.dbf" : "redo_log02.dbf"));
    // Rows are matched by name, not position, since UNDO and SYSAUX come and go. A tablespace
    // under a name that is not in the table keeps its file name.
    for (const auto& [name, file] : RowFiles) {
        for (TTablespaceRow& row : m_tablespaces) {
            if (row.Name == name)
                row.FileName = SystemPath(DataFile(file));
        }
    }
    // This text does not pass through Format, so its percent signs are written once.
    edStandbyArchDest->setText(path(R"(%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\STANDBY_ARCH)"));
    (windows ? rbRunScriptNow : rbGenerate)->setChecked(true);
    // Has the final say on the radio buttons: for a standby database on Windows it turns the
    // choice just made back to generating scripts.
    UpdateGenerationOptions();
    ShowRows();
}

// Serves both the button and a change of system. The two parameter file fields are disabled for
// the user, so their text comes from here.
void TfmCreateDatabase::SetDefaultLocations()
{
    const auto path = [&](const char* windowsForm) { return SystemPath(windowsForm); };
    edUserProcessTraceDir->setText(path(R"({ORACLE_BASE}\admin\{DB_NAME}\udump)"));
    edBackgroundProcessTrace->setText(path(R"({ORACLE_BASE}\admin\{DB_NAME}\bdump)"));
    edCoreDumps->setText(path(R"({ORACLE_BASE}\admin\{DB_NAME}\cdump)"));
    edInitParamFilename->setText(path(R"({ORACLE_BASE}\admin\{DB_NAME}\pfile\init{SID}.ora)"));
    edServerParamsFilename->setText(path(R"({ORACLE_HOME}\database\spfile{SID}.ora)"));
}

// Brings the undo option, the SYSAUX row and the list of templates into line with the version. It
// compares positions in the version list, not release numbers, so the order of that list carries
// meaning.
void TfmCreateDatabase::cbOracleVersionPropertiesChange()
{
    const int version = cbOracleVersion->currentIndex();
    {
        // Setting the box would run its handler only if the state really changed. The signal is
        // held back and the handler called once below, so the UNDO row is right in both cases.
        const QSignalBlocker quiet(chUseUndo);
        chUseUndo->setChecked(version > 0);
    }
    // The first version in the list has no undo tablespace to offer: the box is cleared and
    // locked. For later versions it is ticked again on each change of version, even if the user
    // had cleared it.
    chUseUndo->setEnabled(version > 0);
    chUseUndoPropertiesChange();
    QStringList items = rgDatabaseTemplate->Items();
    if (version < Version10) {
        RemoveRow(SysauxTablespace);
        if (items.removeAll(StandbyItem) > 0) {
            // The choice is read before SetItems replaces the list. Standby was item 3; with three
            // items left, 3 >= 3 falls back to general purpose, while 0 to 2 stay as they were.
            const int chosen = rgDatabaseTemplate->ItemIndex();
            rgDatabaseTemplate->SetItems(items);
            rgDatabaseTemplate->SetItemIndex(chosen >= items.size() ? int(DatabaseTemplate::GeneralPurpose) : chosen);
            // Called directly so that the pages fit the template after the list was rebuilt. It
            // also drops edited template parameters, even if the choice stayed the same.
            rgDatabaseTemplatePropertiesChange();
        }
    } else {
        InsertBeforeTemp(SysauxTablespace, DataFile("sysaux01.dbf"));
        // The full list has four items, so the standby entry is added just once however often a
        // version from 10 on is chosen.
        if (items.size() < 4) {
            const int chosen = rgDatabaseTemplate->ItemIndex();
            rgDatabaseTemplate->SetItems(items << StandbyItem);
            rgDatabaseTemplate->SetItemIndex(chosen);
        }
    }
}

void TfmCreateDatabase::chUseUndoPropertiesChange()
{
    if (chUseUndo->isChecked())
        InsertBeforeTemp(UndoTablespace, DataFile("rbs01.dbf"));
    else
        RemoveRow(UndoTablespace);
}

// A standby database takes its settings from a primary one, so the pages and fields for a new
// database give way to those for the primary and its archive logs.
void TfmCreateDatabase::rgDatabaseTemplatePropertiesChange()
{
    const bool standby = Template() == DatabaseTemplate::Standby;
    for (QWidget* control : std::initializer_list<QWidget*>{buViewEdit, buSetDefaultMem, gbDirectories})
        control->setEnabled(!standby);
    // Edited parameters belong to the template they were opened for; clearing them lets the new
    // template's defaults apply.
    m_parameters.reset();
    tsInitParams->SetTabVisible(!standby);
    tsDataStorage->SetTabVisible(!standby);
    for (QWidget* box :
         std::initializer_list<QWidget*>{chSampleScheme, chJServerScheme, chAdvancedReplication, chSQLPlusHelp})
        box->setVisible(!standby);
    for (QWidget* box : std::initializer_list<QWidget*>{edFalServer, edFalClient, edStandbyArchDest}) {
        box->setVisible(standby);
        // The label is a separate widget and would stay behind without its field. It is tested
        // because a field may have none.
        if (QLabel* label = LabelOf(box))
            label->setVisible(standby);
    }
    gbStandbyParams->setVisible(standby);
    gbMemory->setVisible(!standby);
    edSysPassword->setVisible(!standby);
    if (QLabel* label = LabelOf(edSysPassword))
        label->setVisible(!standby);
    // Clearing the box makes the wizard report that no registration is wanted. Going back to
    // another template enables it again but leaves it unticked.
    chCreateProfile->setEnabled(!standby);
    if (standby)
        chCreateProfile->setChecked(false);
    UpdateGenerationOptions();
}

// Running at once means starting a batch file, so it is offered for Windows and not for standby.
// Each call also resets the choice: run now where that is possible, otherwise generate.
void TfmCreateDatabase::UpdateGenerationOptions()
{
    const bool enabled = System() == TargetSystem::Windows && Template() != DatabaseTemplate::Standby;
    gbGenerationOptions->setEnabled(enabled);
    (enabled ? rbRunScriptNow : rbGenerate)->setChecked(true);
}

void TfmCreateDatabase::ShowTemplateParameters()
{
    // An empty optional means that no dialog has been accepted for this template yet, so the
    // dialog starts from the template's defaults.
    const bool first = !m_parameters;
    auto dialog = CreateForm<TfmInitTemplateParams>(m_parameters.value_or(TTemplateParameters::Defaults(Template())));
    const bool accepted = dialog->ShowModal() == ModalResult::Ok;
    // The first dialog counts only when accepted; later edits stay whichever button closes it.
    if (accepted || !first)
        m_parameters = dialog->Values();
}

// A negative index adds a row; otherwise it is the position in the list, equal to the node's index
// in the tree.
void TfmCreateDatabase::EditTablespace(int index)
{
    // The dialog works on a copy, so cancelling leaves the list as it was.
    TTablespaceRow row = index < 0 ? TTablespaceRow{.PercentIncrease = "0"} : m_tablespaces.at(index);
    if (!RunDialog<TfmAddTablespace>(row, index >= 0, System()))
        return;
    if (index < 0)
        m_tablespaces.append(row);
    else
        m_tablespaces[index] = row;
    ShowRows();
    // ShowRows restores the earlier focus, so a new row, appended last, has to be focused
    // afterwards.
    if (index < 0)
        tlTablespaces->SetFocusedNode(tlTablespaces->Node(tlTablespaces->Count() - 1));
}

void TfmCreateDatabase::EditRedoLog(int index)
{
    if (index < 0 && m_redoLogs.isEmpty())
        return;
    // The suggested file is numbered one above the current count: with two logs it gets number 3.
    // The path is converted at once, because the system handler renames just the first two logs.
    TRedoLogRow row = index < 0
                          ? TRedoLogRow{SystemPath(Format(TfmAddRedoLog::FileNameTemplate, m_redoLogs.size() + 1)), 4}
                          : m_redoLogs.at(index);
    if (!RunDialog<TfmAddRedoLog>(row))
        return;
    if (index < 0)
        m_redoLogs.append(row);
    else
        m_redoLogs[index] = row;
    ShowRows();
}

// The base runs first so that this rule for Next is applied last: the action is off as long as the
// database name is empty.
void TfmCreateDatabase::UpdateBackAction()
{
    TfmWizard::UpdateBackAction();
    aNext->setEnabled(!edDBName->text().isEmpty());
}

void TfmCreateDatabase::pcWizardChange()
{
    TfmWizard::pcWizardChange();
    // Coming back to the first page links the SID to the name again, so changing the name there
    // overwrites a SID typed earlier.
    if (pcWizard->ActivePage() == tsBegin)
        m_sidFollowsName = true;
}

// The checks stand before the base call, so one that throws keeps the wizard on the first page.
// Other pages are left without a check here.
void TfmCreateDatabase::aNextExecute()
{
    // The names go into file names and command lines, where only a plain name is safe.
    if (pcWizard->ActivePage() == tsBegin) {
        CheckDatabaseIdentifier(edDBName->text(), Tr("Database name"));
        CheckDatabaseIdentifier(edSID->text(), Tr("SID"));
    }
    TfmWizard::aNextExecute();
}

void TfmCreateDatabase::aBackExecute()
{
    // The page is tested before the base call, which moves to another one. From this page Back
    // leads to the first, where the SID is to follow the name again.
    if (pcWizard->ActivePage() == tsMemory)
        m_sidFollowsName = true;
    TfmWizard::aBackExecute();
}

// Reads hidden and disabled controls as well, so whoever uses the result has to go by its
// template, system and archive mode. The row lists are copied and do not follow later edits.
TCreateDatabaseSettings TfmCreateDatabase::Settings() const
{
    TCreateDatabaseSettings s;
    s.ScriptDirectory = scbScriptDirectory->text();
    s.Sid = edSID->text();
    s.DatabaseName = edDBName->text();
    s.OracleBase = scbOracleBase->text();
    s.OracleHome = scbOracleHome->text();
    // This is the position in the version list, to be compared with constants such as Version10,
    // not a release number.
    s.Version = cbOracleVersion->currentIndex();
    s.System = System();
    s.Template = Template();
    s.SysPassword = edSysPassword->text();
    s.SharedPool = seSharedPool->Value();
    s.Processes = seProcesses->Value();
    s.JavaPool = seJavaPool->Value();
    s.LargePool = seLargePool->Value();
    s.Pga = sePga->Value();
    s.PrimarySysPassword = edSysPrimaryPwd->text();
    s.PrimarySid = edPrimSid->text();
    s.LogArchiveFormat = edLogArchiveFormat->text();
    s.PrimaryInArchivelog = chPrimaryInArchivelog->isChecked();
    s.Charset = cbCharset->currentText();
    s.NationalCharset = cbNCharset->currentText();
    s.LogBuffer = seLogBuffer->Value();
    s.CpuCount = seCPUCount->Value();
    s.Archivelog = rbArchivelogMode->isChecked();
    s.ArchivelogFormat = edArchivelogFilenameFormat->text();
    s.ArchivelogDestination = edArchivelogDestination->text();
    s.CoreDumps = edCoreDumps->text();
    s.BackgroundTrace = edBackgroundProcessTrace->text();
    s.UserTrace = edUserProcessTraceDir->text();
    s.Tablespaces = m_tablespaces;
    s.UseUndo = chUseUndo->isChecked();
    s.RedoLogs = m_redoLogs;
    s.SampleSchema = chSampleScheme->isChecked();
    s.JServerSchema = chJServerScheme->isChecked();
    s.Replication = chAdvancedReplication->isChecked();
    s.SqlPlusHelp = chSQLPlusHelp->isChecked();
    s.StandbyArchiveDestination = edStandbyArchDest->text();
    s.FalServer = edFalServer->text();
    s.FalClient = edFalClient->text();
    // Without a dialog the file takes the defaults of the template, as a dialog made then would hold them.
    s.Parameters = m_parameters.value_or(TTemplateParameters::Defaults(s.Template));
    return s;
}

void TfmCreateDatabase::WriteCreateFiles()
{
    // One snapshot serves both steps, so the batch file is looked up with the same directory and
    // SID that the files were written with.
    const TCreateDatabaseSettings settings = Settings();
    WriteCreateDatabaseFiles(settings);
    // The files must exist before this point. A button in a disabled group counts as disabled too,
    // so nothing is started where running is not offered. For SID ORCL the file is CreateORCL.bat.
    if (rbRunScriptNow->isChecked() && rbRunScriptNow->isEnabled())
        OpenOnDesktop(QDir(settings.ScriptDirectory).filePath(Format("Create%s.bat", settings.Sid)));
}

void TfmCreateDatabase::aReadyExecute()
{
    // If writing throws, the lines below are skipped: the wizard stays open with Back and Finish
    // usable, and the caller is not told Ok.
    WriteCreateFiles();
    buBack->hide();
    aReady->setEnabled(false);
    SetModalResult(ModalResult::Ok);
}

std::optional<bool> ShowCreateDatabaseWizard(TOraDatabase& database)
{
    auto wizard = CreateForm<TfmCreateDatabase>();
    wizard->SetCreateDatabase(database);
    // Leaving here keeps the caller's name and alias untouched. An empty result differs from
    // false, which means that the files were written but no registration was asked for.
    if (wizard->ShowModal() != ModalResult::Ok)
        return std::nullopt;
    const QString sid = wizard->edSID->text();
    database.Name = sid;
    database.Alias = sid;
    return wizard->chCreateProfile->isChecked();
}

} // namespace quillon
