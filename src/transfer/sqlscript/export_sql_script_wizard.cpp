/*
 * Leads the user through the choices for exporting a table or query result as a script of INSERT
 * statements, and runs the export in a worker thread. PrepareWizard takes the source, opens or
 * copies its data set and fills the field list. Each Next passes through aNextExecute, which
 * settles what later pages depend on, such as the included fields and the table definition.
 * Settings gathers the choices into one record, and WorkFinished can open the finished script. The
 * base class holds this flow; the Oracle class supplies the query, data set, field filter, script
 * writer and thread through overrides.
 */
#include "transfer/sqlscript/export_sql_script_wizard.h"

#include "controls/core/widget_tree.h"
#include "controls/kit.h"
#include "datagrid/frame/transfer_routes.h"
#include "dataset/memory_data_set.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/extract/ora_extract.h"
#include "metadata/tables/table.h"
#include "server/explorer_routes.h"
#include "sqleditor/frames/edit_frame.h"
#include "transfer/export/memory_copy.h"
#include "transfer/export/source_query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon {
namespace {

using enum TExtractServerKind;

/// The caption of the "as strings" choice of BLOB values for the server; empty for the frame's own.
QString BlobStringsCaption(TExtractServerKind kind, TExtractServerKind defaultKind)
{
    // For DB2 and MSSQL the wording depends on the wizard's default server, not on which of the
    // two is chosen. An empty result makes LeaveDestinationPage put back the caption that
    // InitWizard saved.
    switch (kind) {
    case eskDB2:
    case eskMSSQL:
        return defaultKind == eskMSSQL
                   ? GetLocalizedText("sBlobAndBinaryAsStringsNR", "&Extract BLOB and binary fields as strings")
                   : GetLocalizedText("sBlobAsStringsNR", "&Extract BLOB fields as strings (not recommended)");
    case eskInterBase:
    case eskOracle:
        return GetLocalizedText("sBlobAsStrings", "&Extract BLOB fields as strings (may corrupt your data)");
    default:
        return {};
    }
}

/// The Oracle column types that never go into a script, and those that go only with the BLOB values.
bool IsUnexportedType(OraDataType type)
{
    return type == OraDataType::None || type == OraDataType::RowId || type == OraDataType::URowId;
}

bool IsBlobType(OraDataType type)
{
    using enum OraDataType;
    // Raw and character LOB columns count too, so they drop out of the script when BLOB extraction
    // is off.
    return type == Raw || type == LongRaw || type == Blob || type == Clob || type == NClob || type == BFile;
}

} // namespace

TfmBaseExportSQLScriptWizard::TfmBaseExportSQLScriptWizard(QWidget* parent)
    : TfmThreadedWizard(parent), frmEdit(new TEditFrame(this))
{
    frmEdit->setObjectName("frmEdit");
    wipWizard->SetCaption(Tr("Export as SQL Script"));
    laWelcome->setText(Tr("Welcome to the Export as SQL Script Wizard!\nThis wizard allows you to export data as a "
                          "script of INSERT statements."));
    dlgLoadTemplate = dlgSaveTemplate = {.Filter = Tr("Export SQL Script Templates (*.smt)|*.smt|All Files (*.*)|*.*"),
                                         .DefaultExtension = "smt"};
    QStringList servers;
    // Destination() casts the index of the chosen item to TExtractServerKind, so the rows of
    // ScriptDestinations must stand in the order of that enumeration.
    for (const TScriptDestinationRow& row : ScriptDestinations)
        servers += row.Caption;
    rgDestination->SetItems(servers);
    rgDestination->SetColumns(2);

    SetInfoComment(0, Tr("Choose type of destination server"));
    laWill->setText(Tr("The wizard will guide you through the choice of the destination server, the script file, the "
                       "fields and the options of the script."));
    Lay(tsBegin, Column{laWelcome, laWill, rgDestination, chCreateTable, Stretch{}});
    Lay(AddStep(tsDest, Tr("Specify the script destination and the table name")),
        Column{laTableName, edTableName, laSchemaName, edSchemaName, frmScriptDest, Stretch{}});
    laTableName->setBuddy(edTableName);
    laSchemaName->setBuddy(edSchemaName);
    Lay(AddStep(tsBlob, Tr("Select BLOB fields extraction method")), Column{frmBlob, Stretch{}});
    frmFields->SetLeftCaption(Tr("Available fields"));
    frmFields->SetRightCaption(Tr("Selected fields"));
    Lay(AddStep(tsFields, Tr("Select fields to export")), Column{Grow{frmFields}});
    Lay(AddStep(tsEditTable, Tr("Edit the table definition")), Column{Grow{frmEdit}});
    Lay(gbDataOptions, Column{Form{{laRecsInBlock, edRecsInBlock}}, chInsertCommit});
    Lay(AddStep(tsOptions, Tr("Customize export options")),
        Column{chReplaceNonPrint, gbDataOptions, chQuoteIdentifiers, chMultiInsert, Stretch{}});
    laRecsInBlock->setBuddy(edRecsInBlock);
    SetInfoComment(tsFinish->PageIndex(), Tr("Click \"Run\" to start export process"));
    laReady->setText(Tr("Click \"Run\" to start export process."));
    Lay(tsFinish, Column{laReady, chLoadScript, cbCloseWizard, Grow{ProgressFrame}});

    SetHelpContext(this, 8300);
    for (const auto& [page, context] : {std::pair{tsBegin, 8310},
                                        {tsDest, 8320},
                                        {tsBlob, 8330},
                                        {tsFields, 8340},
                                        {tsEditTable, 8350},
                                        {tsOptions, 8360},
                                        {tsFinish, 8370}})
        SetHelpContext(page, context);

    edRecsInBlock->SetValue(500);
    chInsertCommit->setChecked(false);
    frmScriptDest->SetCharSetVisible(true);
    WhenChanged(rgDestination, [this] { rgDestinationPropertiesChange(); });
    frmScriptDest->OnChangeDestination.Subscribe(this, [this] { ScriptDestinationChanged(); });
    // CanGoNext depends on the selected fields, so the buttons are brought up to date with each
    // change of the list.
    When(frmFields, &TExtraDualList::Changed, [this] { UpdateButtons(); });
}

TfmBaseExportSQLScriptWizard::~TfmBaseExportSQLScriptWizard() = default;

void TfmBaseExportSQLScriptWizard::InitWizard()
{
    TfmThreadedWizard::InitWizard();
    // While this is set, a change of server also resets the BLOB mode; the first Next clears it.
    m_firstPage = true;
    {
        // Holds back the change signal of the preset, since the handler is called directly below,
        // once the frame's own caption has been saved.
        const QSignalBlocker blocker(rgDestination);
        rgDestination->SetItemIndex(static_cast<int>(GetDefaultDestination()));
    }
    // Must be read before LeaveDestinationPage puts a server's caption in its place.
    m_ownBlobStringsCaption = frmBlob->GetBlobStringsCaption();
    rgDestinationPropertiesChange();
    ProgressFrame->laStatus->setText(laReady->text());
    frmScriptDest->SetInitialDir(QDir::currentPath());
    frmScriptDest->SetLoadToScriptEditor(false);
}

void TfmBaseExportSQLScriptWizard::FormShow()
{
    TfmThreadedWizard::FormShow();
    if (pcWizard->ActivePage() == tsBegin)
        rgDestination->setFocus();
}

void TfmBaseExportSQLScriptWizard::SetWizardDatabase(TOraDatabase* database)
{
    TfmThreadedWizard::SetWizardDatabase(database);
    frmEdit->SetDatabaseItem(database);
}

TExtractServerKind TfmBaseExportSQLScriptWizard::Destination() const
{
    // The clamp keeps the cast within the table: an index of -1, with nothing chosen, gives the
    // first server.
    return static_cast<TExtractServerKind>(
        std::clamp(rgDestination->ItemIndex(), 0, int(std::size(ScriptDestinations)) - 1));
}

QString TfmBaseExportSQLScriptWizard::GetDestinationName() const
{
    return DestinationName(Destination(), edSchemaName->text(), edTableName->text());
}

QString TfmBaseExportSQLScriptWizard::DisplayName() const
{
    return Table.IsEmpty() ? edTableName->text() : Table.GetQualifiedName();
}

void TfmBaseExportSQLScriptWizard::rgDestinationPropertiesChange()
{
    // Until the first Next, the server decides how BLOB values go; a file that the user chose stays.
    if (m_firstPage)
        frmBlob->ResetBlobMode(ScriptDestination(Destination()).BlobsAsStrings);
}

void TfmBaseExportSQLScriptWizard::ScriptDestinationChanged()
{
    // For the editor the script goes to a temporary file. Code that sets the file name or the
    // editor choice must see to it that this runs, because the export writes to m_scriptFile and
    // not to the name in the frame.
    m_scriptFile =
        frmScriptDest->IsLoadToScriptEditor() ? MakeTempFileName("mms", ".sql") : frmScriptDest->GetFileName();
}

QString TfmBaseExportSQLScriptWizard::GetWizardCaption() const
{
    const TOraDatabase* database = GetWizardDatabase();
    return database
               ? FormatLocalizedText("sExportAsSqlCaptionFmt", "Export as SQL Script Wizard - [%s]", *database->Alias)
               : GetLocalizedText("sExportAsSqlCaption", "Export as SQL Script Wizard");
}

QIcon TfmBaseExportSQLScriptWizard::GetImage() const
{
    return Icon("text-x-script");
}

void TfmBaseExportSQLScriptWizard::PrepareWizard(const TSqlScriptSource& source)
{
    // The database comes first: the folder, the wizard's query and the remembered export folder
    // below all ask for it.
    SetWizardDatabase(source.Database);
    Table = source.Table;
    QueryText = source.QueryText;
    QueryParams = source.QueryParams;
    // With a cursor variable among the parameters, OpenQuery runs the statement as it is instead
    // of building a source query from it.
    StatementWithVariables = HasCursorVariable(source.QueryParams);
    m_level = source.Level;
    m_recordCount = source.RecordCount;
    // Stays empty for a query, and later code takes that as the sign that there is no source
    // table.
    m_tableName = Table.IsEmpty() ? QString() : MakeQualifiedName(Table.Name, Table.Owner);

    QString folder = QDir::currentPath();
    // The folder last exported to wins over the database's configured one, and the current
    // directory serves when both are empty or there is no database.
    if (const TOraDatabase* database = GetWizardDatabase())
        folder = !database->LastExportDir.isEmpty() ? database->LastExportDir
                 : !database->ExportDir->isEmpty()  ? *database->ExportDir
                                                    : folder;
    frmScriptDest->SetInitialDir(folder);
    if (!m_tableName.isEmpty()) {
        edTableName->setText(GetDestinationTableName(Destination(), m_tableName));
        edSchemaName->setText(DestinationSchemaName(Destination(), m_tableName));
    } else {
        edTableName->setText(GetLocalizedText("sQueryResult", "Query_Result"));
        edSchemaName->clear();
    }
    // The proposal is made from the schema and table edits, so they must be filled before this.
    frmScriptDest->SetFileName(ProposedScriptFileName(folder, edSchemaName->text(), edTableName->text()));
    ScriptDestinationChanged();

    m_gridCopyUsed = false;
    m_dataSet.reset();
    // A grid gives its records, a data set only its fields. If there is neither, or the copy
    // yields nothing, the query is opened instead.
    if (source.Grid) {
        TMemoryCopy copy = CopyDataToMemData(*source.Grid);
        if (copy.Data) {
            m_dataSet = std::move(copy.Data);
            m_gridCopyUsed = true;
            if (copy.LeftOut > 0)
                ShowWarningBox(Tr("%d records could not be copied, and the export leaves them out.", copy.LeftOut));
        } else
            OpenQuery();
    } else if (!source.DataSet || !(m_dataSet = CopyFieldsToMemData(*source.DataSet)))
        OpenQuery();
    // Reads m_dataSet, so it must follow the choice of the source above.
    FillSelectedFields();
    if (TOraDatabase* database = GetWizardDatabase(); database && !frmScriptDest->IsLoadToScriptEditor())
        database->LastExportDir = ExtractFilePath(frmScriptDest->GetFileName());
}

void TfmBaseExportSQLScriptWizard::OpenQuery()
{
    TOraDatabase* database = GetWizardDatabase();
    // Without a database m_dataSet stays null and the field list empty, and CanGoNext then holds
    // the user on the fields page.
    if (!database)
        return;
    // Below level 1 the fields are all that is needed here, so the query for the structure alone
    // is tried first.
    const QString text = StatementWithVariables ? QueryText : BuildSourceQuery(m_level < 1);
    m_dataSet = CreateSourceDataSet(*database, text);
    try {
        OpenSourceDataSet(*m_dataSet, m_level);
    } catch (const EError&) {
        const QString full = BuildSourceQuery(false);
        // A second try needs a different statement. With a cursor variable the text was taken as
        // it is, above level 0 the full form has just failed, and equal texts would fail again, so
        // in these cases the error goes on to the caller.
        if (StatementWithVariables || m_level > 0 || full == text)
            throw;
        // A statement that the structure query does not fit: its full form gives the fields too.
        m_dataSet = CreateSourceDataSet(*database, full);
        OpenSourceDataSet(*m_dataSet, m_level);
    }
}

void TfmBaseExportSQLScriptWizard::FillSelectedFields()
{
    const TUpdateLock lock(*frmFields);
    frmFields->Clear();
    if (!m_dataSet)
        return;
    // The list is filled with field names, which is what lets FieldOfCaption look a caption up
    // with FindField.
    for (const TField& field : m_dataSet->Fields())
        if (field.Visible)
            frmFields->AddSelectedItem(field.FieldName);
}

const TField* TfmBaseExportSQLScriptWizard::FieldOfCaption(const QString& caption) const
{
    return m_dataSet ? m_dataSet->FindField(caption) : nullptr;
}

void TfmBaseExportSQLScriptWizard::OpenSourceDataSet(TDataSet& dataSet, int /*level*/) const
{
    dataSet.Open();
}

bool TfmBaseExportSQLScriptWizard::IncludeField(const QString& /*tableName*/, const TField& /*field*/) const
{
    // The base class takes each field; an override can leave some out by their type.
    return true;
}

std::unique_ptr<TAbstractMetaData> TfmBaseExportSQLScriptWizard::CreateMetaData() const
{
    return std::make_unique<TAbstractMetaData>();
}

bool TfmBaseExportSQLScriptWizard::CanGoNext() const
{
    if (pcWizard->ActivePage() == tsFinish)
        return false;
    // An export needs at least one field. The subscription to the list's Changed signal has this
    // asked again as fields come and go.
    if (pcWizard->ActivePage() == tsFields && frmFields->SelectedCaptions().isEmpty())
        return false;
    return TfmThreadedWizard::CanGoNext();
}

bool TfmBaseExportSQLScriptWizard::LeaveDestinationPage()
{
    // False keeps the user on the page, and so does the exception for an empty name. The checks on
    // the file are left out for the script editor, which gets a temporary file.
    if (!frmScriptDest->IsLoadToScriptEditor()) {
        const QString fileName = frmScriptDest->GetFileName().trimmed();
        if (fileName.isEmpty()) {
            frmScriptDest->edFileName->setFocus();
            throw EError(GetLocalizedText("sFileNameNotSet", "The file name is not set."));
        }
        if (QFileInfo::exists(fileName)) {
            bool addTimeStamp = true;
            const int answer = ShowCustomButtonsDialogWithCheckBox(
                FormatLocalizedText("sFileExists", "The file '%s' already exists.", fileName),
                {GetLocalizedText("sOverWrite", "Overwrite"), GetLocalizedText("sMakeUnique", "Make Unique"),
                 GetLocalizedText("sCancel", "Cancel")},
                GetLocalizedText("sAddTimeStamp", "Add timestamp to filename"), addTimeStamp);
            // The buttons count from FirstCustomButton: 0 is Overwrite, 1 Make Unique and 2
            // Cancel. Make Unique changes the name but stays on the page, so the user sees the new
            // name and it is checked in its turn at the next Next.
            if (answer == FirstCustomButton + 1)
                frmScriptDest->SetFileName(MakeUniqueFileName(fileName, addTimeStamp));
            if (answer != FirstCustomButton)
                return false;
        }
        // Remembered only once the name has been accepted.
        if (TOraDatabase* database = GetWizardDatabase())
            database->LastExportDir = ExtractFilePath(fileName);
    }
    const TExtractServerKind kind = Destination();
    const QString caption = BlobStringsCaption(kind, GetDefaultDestination());
    frmBlob->SetBlobStringsCaption(caption.isEmpty() ? m_ownBlobStringsCaption : caption);
    // Depends on the chosen server, so it is set each time the page is left. Settings asks for it
    // again before it reports BLOBs as going to a file.
    frmBlob->SetFileModeAllowed(ScriptDestination(kind).BlobsToFileAllowed);
    const QString script =
        frmScriptDest->IsLoadToScriptEditor() ? m_scriptFile : frmScriptDest->GetFileName().trimmed();
    // The BLOB file lies beside the script and adds to its full name: emp.sql gets emp.sql.blo.
    frmBlob->SetBlobFileName(ConcatPath(ExtractFilePath(script), ExtractFileName(script) + ".blo"));
    return true;
}

void TfmBaseExportSQLScriptWizard::LeaveFieldsPage()
{
    // Built anew on each pass, in the order of the selected captions. A caption without a field in
    // the data set is skipped, and IncludeField may drop further ones, so the list can be shorter
    // than the selection.
    m_includeList.clear();
    for (const QString& caption : frmFields->SelectedCaptions())
        if (const TField* field = FieldOfCaption(caption); field && IncludeField(m_tableName, *field))
            m_includeList += field->FieldName;
    std::unique_ptr<TAbstractMetaData> writer = CreateMetaData();
    // The writer must know the server and the quoting before it builds the table definition below.
    writer->SetServerKind(Destination());
    writer->QuoteIdentifiers = chQuoteIdentifiers->isChecked();
    // Not each server offers INSERT statements with several rows. The box is cleared as well as
    // disabled, so that an earlier tick does not come back with another server.
    const bool multiRow = TAbstractMetaData::OffersMultiRowInsert(Destination());
    chMultiInsert->setEnabled(multiRow);
    if (!multiRow)
        chMultiInsert->setChecked(false);
    // The definition is written over what the editor held, so that it fits the fields and the
    // destination chosen now.
    if (chCreateTable->isChecked() && m_dataSet)
        frmEdit->SetEditorText(
            writer->BuildCreateTable(*m_dataSet, m_includeList, GetDestinationName(), BuildSourceQuery(false)));
    // The page for the definition takes part only if a table is to be created.
    tsEditTable->SetTabVisible(chCreateTable->isChecked());
}

void TfmBaseExportSQLScriptWizard::aNextExecute()
{
    // From now on a change of server leaves the BLOB mode as the user set it.
    m_firstPage = false;
    // Taken before the inherited call, which moves on. The work for a page is done as it is left,
    // and returning early keeps it active.
    TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin) {
        // Servers that do not ask for a schema get the next page without the label and its edit.
        const bool schema = ScriptDestination(Destination()).AsksSchema;
        laSchemaName->setVisible(schema);
        edSchemaName->setVisible(schema);
    } else if (page == tsDest && !LeaveDestinationPage())
        return;
    else if (page == tsFields)
        LeaveFieldsPage();
    TfmThreadedWizard::aNextExecute();
}

void TfmBaseExportSQLScriptWizard::pcWizardChange()
{
    TfmThreadedWizard::pcWizardChange();
    // A script bound for the editor is opened there in any case, so the choice has no meaning
    // then.
    if (pcWizard->ActivePage() == tsFinish)
        chLoadScript->setEnabled(!frmScriptDest->IsLoadToScriptEditor());
}

TSqlScriptExportSettings TfmBaseExportSQLScriptWizard::Settings() const
{
    TSqlScriptExportSettings settings;
    settings.Dialect = Destination();
    settings.MultiRowInsert = chMultiInsert->isEnabled() && chMultiInsert->isChecked();
    settings.RecordsInBlock = static_cast<int>(edRecsInBlock->Value());
    settings.CommitAfterBlock = chInsertCommit->isChecked();
    settings.ReplaceNonPrint = chReplaceNonPrint->isChecked();
    settings.QuoteIdentifiers = chQuoteIdentifiers->isChecked();
    settings.ExtractBlobs = frmBlob->IsExtractBlobs();
    // The file mode may still be chosen in the frame although the server does not allow it, so
    // both are asked.
    settings.BlobsToFile = frmBlob->IsBlobsToFile() && frmBlob->FileModeAllowed();
    settings.CompressBlobFile = frmBlob->GetCompressBlobFile();
    settings.CompressionLevel = frmBlob->GetCompressionLevel();
    settings.BlobFileName = frmBlob->GetBlobFileName();
    // Without a table to create the definition stays empty. Otherwise each line ends in CrLf,
    // whatever line ends the editor's text had.
    if (chCreateTable->isChecked())
        for (const QString& line : SplitLines(frmEdit->GetEditorText()))
            settings.TableDefinition += line + CrLf;
    settings.ScriptFileName = m_scriptFile;
    settings.SourceTable = m_tableName;
    settings.DestinationName = GetDestinationName();
    settings.DisplayName = DisplayName();
    // The list from LeaveFieldsPage, not the captions, so fields that IncludeField dropped stay
    // out.
    settings.Fields = m_includeList;
    settings.Charset = frmScriptDest->CharsetType();
    settings.RecordCount = m_recordCount;
    return settings;
}

void TfmBaseExportSQLScriptWizard::StartWork()
{
    // On a repeated run the file of the run before may be open in the editor, so an existing one
    // is left alone and a new name is taken. This must happen before the inherited call starts the
    // work.
    if (frmScriptDest->IsLoadToScriptEditor() && QFile::exists(m_scriptFile))
        m_scriptFile = MakeTempFileName("mms", ".sql");
    TfmThreadedWizard::StartWork();
}

void TfmBaseExportSQLScriptWizard::WorkFinished()
{
    TfmThreadedWizard::WorkFinished();
    // The cast is not checked, so CreateWorkThread of a derived class must return a
    // TBaseExportSQLScriptThread.
    auto* thread = static_cast<TBaseExportSQLScriptThread*>(WorkThread.get());
    const bool toEditor = frmScriptDest->IsLoadToScriptEditor();
    // The script is opened after a run without failure, if it is bound for the editor or the user
    // ticked the box. The file must exist and the route must be set, since it is empty until
    // something fills it.
    if (thread && !thread->Failed && (toEditor || chLoadScript->isChecked()) && QFile::exists(m_scriptFile)
        && routes::explorer::OpenScript)
        routes::explorer::OpenScript(m_scriptFile, GetWizardDatabase(),
                                     {.Charset = frmScriptDest->CharsetType(), .Temporary = toEditor});
}

void TfmBaseExportSQLScriptWizard::LocalizerLanguageChanged()
{
    TfmThreadedWizard::LocalizerLanguageChanged();
    // While the export runs, the status line belongs to its progress and must not be overwritten.
    if (!IsWorking())
        ProgressFrame->laStatus->setText(laReady->text());
}

void TfmBaseExportSQLScriptWizard::FormDestroy()
{
    TfmThreadedWizard::FormDestroy();
    m_dataSet.reset();
}

namespace {

// Section names that SaveTemplate and LoadTemplate share, so that both use the same spelling.
const QString General = QStringLiteral("General");
const QString Dest = QStringLiteral("Dest");
const QString Blob = QStringLiteral("Blob");
const QString Fields = QStringLiteral("Fields");
const QString Options = QStringLiteral("Options");
const QString Finish = QStringLiteral("Finish");

} // namespace

void TfmBaseExportSQLScriptWizard::SaveTemplate(const QString& fileName)
{
    const TBusyCursor busy;
    TIniFile ini = NewTemplateFile(fileName);
    // The key names are part of the file format. They must stay letter for letter as they are,
    // here and in LoadTemplate, or templates already saved fall back to the defaults for those
    // keys.
    ini.WriteInteger(General, "Server", rgDestination->ItemIndex());
    ini.WriteBool(General, "CreateTable", chCreateTable->isChecked());
    const bool toFile = !frmScriptDest->IsLoadToScriptEditor();
    ini.WriteBool(Dest, "SaveToFile", toFile);
    if (toFile)
        ini.WriteString(Dest, "FileName", frmScriptDest->GetFileName());
    ini.WriteInteger(Dest, "Charset", frmScriptDest->cbFileCharset->currentIndex());
    ini.WriteString(Dest, "TableName", edTableName->text());
    ini.WriteString(Dest, "Schema", edSchemaName->text());
    ini.WriteBool(Blob, "DontExtarctBlob", frmBlob->rbBlobNone->isChecked());
    ini.WriteBool(Blob, "ExtrBlobAsString", frmBlob->rbBlobStrings->isChecked());
    ini.WriteBool(Blob, "ExtrBlobIntoFile", frmBlob->IsBlobsToFile());
    // The file name and compression keys are written for the file mode alone, and LoadTemplate
    // reads them only in that case.
    if (frmBlob->IsBlobsToFile()) {
        ini.WriteString(Blob, "BlobFile", frmBlob->GetBlobFileName());
        ini.WriteBool(Blob, "Compress", frmBlob->GetCompressBlobFile());
        if (frmBlob->GetCompressBlobFile())
            ini.WriteInteger(Blob, "CompressLevel", frmBlob->GetCompressionLevel());
        ini.WriteBool(Blob, "ArrayIntoFile", false);
    }
    const QStringList fields = frmFields->SelectedCaptions();
    // Three fields give Count 3 and the keys Field0 to Field2; the numbering keeps the order of
    // the selection.
    ini.WriteInteger(Fields, "Count", fields.size());
    for (qsizetype index = 0; index < fields.size(); ++index)
        ini.WriteString(Fields, Format("Field%d", index), fields[index]);
    ini.WriteBool(Options, "ReplaceNonPrint", chReplaceNonPrint->isChecked());
    ini.WriteBool(Options, "QuoteIdentifiers", chQuoteIdentifiers->isChecked());
    ini.WriteInteger(Options, "Block", edRecsInBlock->Value());
    ini.WriteBool(Options, "CommitAfterBock", chInsertCommit->isChecked());
    ini.WriteBool(Finish, "LoadIntoEditor", chLoadScript->isChecked());
    ini.WriteBool(Finish, "CloseAfterComplite", cbCloseWizard->isChecked());
    ini.UpdateFile();
}

void TfmBaseExportSQLScriptWizard::LoadTemplate(const QString& fileName)
{
    const TBusyCursor busy;
    const TIniFile ini(fileName);
    // The server must come before the BLOB keys: on the first page its change can reset the BLOB
    // mode, and the template's choice has to win.
    rgDestination->SetItemIndex(ini.ReadInteger(General, "Server", 0));
    chCreateTable->setChecked(ini.ReadBool(General, "CreateTable", false));
    // A template without this key sends the script to the editor and leaves the file name empty.
    const bool toFile = ini.ReadBool(Dest, "SaveToFile", false);
    frmScriptDest->SetLoadToScriptEditor(!toFile);
    frmScriptDest->SetFileName(toFile ? ini.ReadString(Dest, "FileName") : QString());
    frmScriptDest->cbFileCharset->setCurrentIndex(ini.ReadInteger(Dest, "Charset", 0));
    edTableName->setText(ini.ReadString(Dest, "TableName"));
    edSchemaName->setText(ini.ReadString(Dest, "Schema"));
    // Tried in the order file, strings, none. If the template wants a file but the server does not
    // allow one, the other two keys are false and the mode stays as it is. With no keys at all,
    // strings are chosen.
    if (ini.ReadBool(Blob, "ExtrBlobIntoFile", false) && frmBlob->FileModeAllowed()) {
        frmBlob->rbBlobFile->setChecked(true);
        frmBlob->SetBlobFileName(ini.ReadString(Blob, "BlobFile"));
        frmBlob->SetCompressBlobFile(ini.ReadBool(Blob, "Compress", false));
        if (frmBlob->GetCompressBlobFile())
            frmBlob->SetCompressionLevel(ini.ReadInteger(Blob, "CompressLevel", 0));
    } else if (ini.ReadBool(Blob, "ExtrBlobAsString", true))
        frmBlob->rbBlobStrings->setChecked(true);
    else if (ini.ReadBool(Blob, "DontExtarctBlob", false))
        frmBlob->rbBlobNone->setChecked(true);
    {
        const TUpdateLock lock(*frmFields);
        // Returns the whole selection first, so that the chosen fields end up as those of the
        // template, in its order.
        frmFields->DeselectAll();
        if (!frmFields->AvailableCaptions().isEmpty())
            for (int index = 0, count = ini.ReadInteger(Fields, "Count", 0); index < count; ++index)
                frmFields->SelectItemByCaption(ini.ReadString(Fields, Format("Field%d", index)));
    }
    chReplaceNonPrint->setChecked(ini.ReadBool(Options, "ReplaceNonPrint", false));
    chQuoteIdentifiers->setChecked(ini.ReadBool(Options, "QuoteIdentifiers", true));
    edRecsInBlock->SetValue(ini.ReadInteger(Options, "Block", 500));
    chInsertCommit->setChecked(ini.ReadBool(Options, "CommitAfterBock", false));
    chLoadScript->setChecked(ini.ReadBool(Finish, "LoadIntoEditor", true));
    cbCloseWizard->setChecked(ini.ReadBool(Finish, "CloseAfterComplite", false));
    // The destination was set piece by piece above, so m_scriptFile is worked out once more from
    // the final state.
    ScriptDestinationChanged();
}

QString TfmOraExportSQLScriptWizard::BuildSourceQuery(bool structureOnly)
{
    return BuildOraSourceQuery(Table, QueryText, structureOnly);
}

std::unique_ptr<TDataSet> TfmOraExportSQLScriptWizard::CreateSourceDataSet(TOraDatabase& database, const QString& sql)
{
    return CreateOraSourceDataSet(database, sql, QueryParams);
}

void TfmOraExportSQLScriptWizard::OpenSourceDataSet(TDataSet& dataSet, int /*level*/) const
{
    OpenOraSourceDataSet(dataSet);
}

bool TfmOraExportSQLScriptWizard::IncludeField(const QString& tableName, const TField& field) const
{
    const bool blobs = frmBlob->IsExtractBlobs();
    TOraDatabase* database = GetWizardDatabase();
    // The column's type in the database decides where it can be found, because it tells apart
    // types that go into no script. A RowId column is left out even with BLOB extraction on, a Raw
    // column only with it off.
    if (!tableName.isEmpty() && database) {
        if (TOraTable* table = database->Get<TOraTables>().FindItem(Table.Name, Table.Owner))
            for (const TOraTableField& column : table->GetFields())
                if (column.GetName() == field.FieldName) {
                    const OraDataType type = column.DataType;
                    return !IsUnexportedType(type) && (blobs || !IsBlobType(type));
                }
    }
    // Reached for a query, without a database, or if the table or column is not found; then the
    // field's own kind has to do.
    return blobs || !field.IsBlob();
}

std::unique_ptr<TAbstractMetaData> TfmOraExportSQLScriptWizard::CreateMetaData() const
{
    auto writer = std::make_unique<TOraMetaData>();
    writer->SetDatabase(GetWizardDatabase());
    return writer;
}

TThreadPtr<TWizardThread> TfmOraExportSQLScriptWizard::CreateWorkThread()
{
    // WorkFinished casts this thread to the base script thread, so its class must derive from that
    // one.
    return TThreadPtr<TWizardThread>(new TOraExportSQLScriptThread(*this, ProgressFrame));
}

TfmBaseExportSQLScriptWizard* ShowExportSQLScriptWizard(const TSqlScriptSource& source)
{
    FormPtr<TfmBaseExportSQLScriptWizard> form =
        ClassFactory().Create<TfmBaseExportSQLScriptWizard>(WindowId::ExportSQLScriptWizard);
    // Comes before UpdateCaption, because the caption names the database set here. If opening the
    // source throws, the form is still owned by the pointer and goes with it.
    form->PrepareWizard(source);
    form->DefaultCloseAction = CloseAction::Free;
    form->UpdateCaption();
    form->Show();
    // Ownership passes to the window itself, which frees itself on closing through the close
    // action set above.
    return form.release();
}

TfmBaseExportSQLScriptWizard* ShowExportSQLScriptWizard(const TGridExportRequest& request)
{
    TSqlScriptSource source;
    source.Database = request.Database;
    source.Table = request.Table;
    source.QueryText = request.SQL;
    source.QueryParams = request.QueryParams;
    source.RecordCount = request.TotalCount;
    // Grid points into the request, so it is good only during this call; PrepareWizard copies the
    // records before it returns. Just one of the two sources is set, which decides between copying
    // records and copying fields.
    if (request.FromGrid)
        source.Grid = &request.Grid;
    else
        source.DataSet = request.Grid.DataSet.Get();
    return ShowExportSQLScriptWizard(source);
}

} // namespace quillon
