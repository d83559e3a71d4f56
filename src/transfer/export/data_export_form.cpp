/*
 * Drives the data export wizard from the choice of a source to the start of the run. Each opening
 * function fills a source description, and the wizard turns it into a data set: either a memory
 * copy that is exported as it stands, or one that only supplies the fields while the query text
 * supplies the rows. The engine holds the state shared by the controls, the option pages and the
 * run, so handlers write into it at once and reloads go from it to the controls. The source has to
 * be set before the window is shown, because the field lists and the proposed file name are
 * derived from it.
 */
#include "transfer/export/data_export_form.h"

#include "controls/core/widget_tree.h"
#include "controls/tree/tree_list.h"
#include "datagrid/frame/transfer_routes.h"
#include "foundation/file_names.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "oracle/data_set.h"
#include "server/explorer_object.h"
#include "settings/app_settings.h"
#include "sqltext/select_parser.h"
#include "transfer/export/memory_copy.h"
#include "transfer/export/pages/xls_page.h"
#include "transfer/export/source_query.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {
namespace {

using enum TAllowedExport;

// Compares with the localized text, so the name matches only when it was made in the same
// language. An empty name never matches, even if the localized text were empty.
bool IsQueryResultName(const QString& name)
{
    return !name.isEmpty() && name == GetLocalizedText("sQueryResult", "Query_Result");
}

} // namespace

// Keeps a reference to the wizard, which therefore has to outlive the thread.
TDataExportThread::TDataExportThread(TfmDataExport& wizard, TExportProgressFrame* frame)
    : TExportDataThread(wizard, frame), m_wizard(wizard)
{
}

// Hands the opening back to the wizard, so that the run and `OpenQuery` go through the same
// override and a front changes both in one place.
void TDataExportThread::OpenSourceDataSet(TDataSet& dataSet, int level)
{
    m_wizard.OpenSourceDataSet(dataSet, level);
}

TfmDataExport::TfmDataExport()
{
    SetHelpContext(this, 8100);
    LayFrontPages();

    WhenChanged(rgDestFormat, [this] {
        // A negative index means that nothing is chosen. The comparison with the engine's type
        // also ends the loop with `SetExportType`, which sets the group's index itself and so
        // comes back here.
        if (rgDestFormat->ItemIndex() >= 0 && rgDestFormat->ItemIndex() != IndexOfExportType(Engine().ExportType))
            SetExportType(rgDestFormat->ItemIndex());
    });
    WhenChanged(edFileName, [this] {
        Engine().FileName = edFileName->text();
        // A confirmation was for the name that it was given for.
        m_overwriteConfirmed = false;
    });
    WhenChanged(cbAllowCaptions, [this] { Engine().Options.AllowCaptions = cbAllowCaptions->isChecked(); });
    When(dlFields, &TExtraDualList::Changed, [this] {
        // The list knows captions only, while the engine wants field names, in the order in which
        // the user arranged them. A caption without a field is skipped.
        QStringList names;
        for (const QString& caption : dlFields->SelectedCaptions())
            if (const TField* field = FieldOfCaption(caption))
                names += field->FieldName;
        if (names != *Engine().ExportedFields) {
            // The pages must store first: `FillXLSOptionsList` rebuilds the field formats from the
            // engine, and edits still held in the controls would be missing from them.
            StoreOptionPages();
            Engine().ExportedFields = names;
            FillXLSOptionsList();
        }
    });
    WhenClicked(buAddQueryToHeader, [this] {
        // Both buttons share one menu, and `popup` returns before an item is picked, so the target
        // is remembered here for `AddQuery`.
        m_addToHeader = true;
        pmQueryHeaderFooter->popup(buAddQueryToHeader->mapToGlobal(QPoint(0, buAddQueryToHeader->height())));
    });
    WhenClicked(buAddQueryToFooter, [this] {
        m_addToHeader = false;
        pmQueryHeaderFooter->popup(buAddQueryToFooter->mapToGlobal(QPoint(0, buAddQueryToFooter->height())));
    });
    WhenExecuted(miAddQueryText, [this] { AddQuery(m_addToHeader, false); });
    WhenExecuted(miAddQueryTemplate, [this] { AddQuery(m_addToHeader, true); });
    pmQueryHeaderFooter->addAction(miAddQueryText);
    pmQueryHeaderFooter->addAction(miAddQueryTemplate);
    // Hidden until `SetSource` finds that the data is a query result.
    buAddQueryToHeader->setVisible(false);
    buAddQueryToFooter->setVisible(false);

    edFileName->Kind = FileDialogKind::Save;
    // The handlers are connected by now, and the virtual calls here stop at this class: an
    // override in a derived front does not run during construction.
    LoadControlsFromEngine(false);
    SetExportType(0);
}

TfmDataExport::~TfmDataExport() = default;

void TfmDataExport::FormCreate()
{
    TfmCustomExport::FormCreate();
    rgDestFormat->setFocus();
}

void TfmDataExport::LayFrontPages()
{
    rgDestFormat->SetColumns(3);
    Lay(paBegin, Column{rgDestFormat, laFileName, edFileName, Stretch{}});
    laFileName->setBuddy(edFileName);

    dlFields->SetLeftCaption(Tr("Available fields"));
    dlFields->SetRightCaption(Tr("Selected fields"));
    dlFields->SetButtonCaptions({Tr("Add all"), Tr("Add selected"), Tr("Remove selected"), Tr("Remove all")});
    Lay(tsFields, Column{laFields, Grow{dlFields}, cbAllowCaptions});
    laFields->setBuddy(dlFields);
    tsFields->SetTabVisible(true);

    Lay(paHeaderTools, Row{buAddQueryToHeader});
    Lay(paFooterTools, Row{buAddQueryToFooter});
}

// Stores the description and then prepares the data. The table, text, parameters and level must be
// set before `PrepareSource`, since `OpenQuery` builds and opens its data set from these members.
void TfmDataExport::SetSource(const TDataExportSource& source)
{
    SetWizardDatabase(source.Database);
    Table = source.Table;
    QueryText = source.QueryText;
    QueryParams = source.QueryParams;
    // A text with a cursor variable is run as it is; `OpenQuery` then builds no query around it.
    StatementWithVariables = HasCursorVariable(source.QueryParams);
    Level = source.Level;
    m_resultName = source.ResultName;
    Engine().QueryText = QueryText;
    if (!source.Fields.isEmpty())
        Engine().ExportedFields = source.Fields;
    m_queryResult = IsQueryResultName(m_resultName) || IsQueryResultName(Table.Name);
    Engine().UseQueryText = m_queryResult;
    buAddQueryToHeader->setVisible(m_queryResult);
    buAddQueryToFooter->setVisible(m_queryResult);
    PrepareSource(source);
}

void TfmDataExport::SetDataSet(std::unique_ptr<TDataSet> dataSet)
{
    // Before the field lists are filled: the lists tell the fields apart by their labels.
    if (dataSet)
        MakeDisplayLabelsUnique(*dataSet);
    // The engine holds a plain pointer and `m_dataSet` the ownership. The engine is switched
    // first, so it has let go of the old data set when the move below destroys it. Null clears
    // both.
    Engine().DataSet = dataSet.get();
    m_dataSet = std::move(dataSet);
}

// Tries the sources in order: a grid or list is copied with its records, a data set lends its
// fields only, and the query is the fallback for either. Without any data set it returns early,
// and no folder or file name is proposed.
void TfmDataExport::PrepareSource(const TDataExportSource& source)
{
    // Stays false unless the records themselves were copied; the other routes leave the rows to be
    // read by the run.
    UseSourceDataSet = false;
    const bool hasQuery = !QueryText.isEmpty() || !Table.IsEmpty();
    if (source.Grid || source.List) {
        TMemoryCopy copy = source.Grid ? CopyDataToMemData(*source.Grid) : CopyDataToMemData(*source.List, false);
        if (copy.Data) {
            const int leftOut = copy.LeftOut;
            SetDataSet(std::move(copy.Data));
            // The copy holds the records, so the run exports it instead of opening the query
            // again.
            UseSourceDataSet = true;
            FillAllFields();
            if (leftOut > 0)
                ShowWarningBox(Tr("%d records could not be copied, and the export leaves them out.", leftOut));
        } else if (!hasQuery || !OpenQuery()) {
            return;
        }
    } else if (!(source.DataSet && CopySourceDataSet(*source.DataSet)) && !OpenQuery()) {
        return;
    }
    const TOraDatabase* database = GetWizardDatabase();
    const QString& programFolder = GetOraAppSettings().ExportDir;
    // The first folder that is set wins: the database's own, the one last exported to, the
    // program's, then the current directory. With only the last two available and a program folder
    // set, that folder is used.
    m_initialFolder = database && !database->ExportDir->isEmpty()      ? *database->ExportDir
                      : database && !database->LastExportDir.isEmpty() ? database->LastExportDir
                      : !programFolder.isEmpty()                       ? programFolder
                                                                       : QDir::currentPath();
    edFileName->Dialog.InitialDir = m_initialFolder;
    ProposeFileName();
}

// Opens the query for its fields and makes it the wizard's data set. Returns false only without a
// database; a failure to open leaves as an exception, and the previous data set then stays in
// place.
bool TfmDataExport::OpenQuery()
{
    TOraDatabase* database = GetWizardDatabase();
    if (!database)
        return false;
    // At level 0 without a cursor variable the structure query is tried first. At level 1 or above
    // the full text is opened at once, and its error goes straight to the caller.
    const bool structureOnly = !StatementWithVariables && Level < 1;
    std::unique_ptr<TDataSet> dataSet =
        CreateSourceDataSet(*database, StatementWithVariables ? QueryText : BuildSourceQuery(structureOnly));
    try {
        OpenSourceDataSet(*dataSet, Level);
    } catch (const EError&) {
        if (!structureOnly)
            throw;
        // A statement that the structure query does not fit: its full form gives the fields too.
        dataSet = CreateSourceDataSet(*database, BuildSourceQuery(false));
        OpenSourceDataSet(*dataSet, Level);
    }
    SetDataSet(std::move(dataSet));
    FillAllFields();
    return true;
}

// Takes over the fields, not the records, so the lists can be filled without touching the source's
// position. False sends `PrepareSource` on to the query.
bool TfmDataExport::CopySourceDataSet(TDataSet& source)
{
    std::unique_ptr<TMemoryDataSet> copy = CopyFieldsToMemData(source);
    if (!copy)
        return false;
    SetDataSet(std::move(copy));
    FillAllFields();
    return true;
}

// The match is exact and the first one is taken, which is enough because `SetDataSet` has made the
// labels unique. Null when there is no data set or no such label.
TField* TfmDataExport::FieldOfCaption(const QString& caption) const
{
    TDataSet* data = Engine().DataSet.Get();
    if (!data)
        return nullptr;
    for (TField& field : data->Fields())
        if (field.DisplayLabel == caption)
            return &field;
    return nullptr;
}

void TfmDataExport::FillAllFields()
{
    FillFieldLists(true);
}

// With `allSelected` the visible fields become the engine's list; without it the engine's list
// decides what is selected and stays unchanged. Hidden fields are not offered in either case.
void TfmDataExport::FillFieldLists(bool allSelected)
{
    const TUpdateLock lock(*dlFields);
    dlFields->Clear();
    QStringList names;
    if (TDataSet* data = Engine().DataSet.Get()) {
        QStringList selected;
        for (const TField& field : data->Fields()) {
            if (!field.Visible)
                continue;
            if (allSelected || Engine().ExportedFields->contains(field.FieldName, Qt::CaseInsensitive)) {
                names += field.FieldName;
                selected += field.DisplayLabel;
            }
            dlFields->AddAvailableItem(field.DisplayLabel);
        }
        // The chosen fields in the order of the engine's list, which is the order of the file.
        if (!allSelected && !Engine().ExportedFields->isEmpty()) {
            // For fields A, B, C and an engine list of C, A, the loop above collects A, C, and
            // this one puts them back as C, A. Names that the data set lacks or hides are dropped
            // from the display.
            QStringList ordered;
            for (const QString& name : *Engine().ExportedFields)
                if (const TField* field = data->FindField(name); field && field->Visible)
                    ordered += field->DisplayLabel;
            selected = ordered;
        }
        dlFields->SetSelectedCaptions(selected);
    }
    if (allSelected)
        Engine().ExportedFields = names;
    FillXLSOptionsList();
}

// Rebuilds the engine's XLS formats so that there is one for each exported field, in the same
// order. With an empty export list, the visible fields other than BLOBs stand in.
void TfmDataExport::FillXLSOptionsList()
{
    if (TDataSet* data = Engine().DataSet.Get()) {
        QList<TxlsFieldFormat>& formats = Engine().XLSFieldFormats();
        QStringList fields = Engine().ExportedFields;
        if (fields.isEmpty())
            for (const TField& field : data->Fields())
                if (field.Visible && !field.IsBlob())
                    fields += field.FieldName;
        // A field that is left out keeps its format here, so that choosing it again finds it.
        for (const TxlsFieldFormat& format : std::as_const(formats))
            m_leftOutFormats.insert(format.FieldName.toUpper(), format);
        QList<TxlsFieldFormat> ordered;
        // If the formats were for A and B and the fields are now B and C, B keeps its format, C
        // gets a default one, and A's waits in the map. The keys are upper case, so the case of a
        // name does not matter.
        for (const QString& name : fields) {
            TxlsFieldFormat format = m_leftOutFormats.value(name.toUpper());
            format.FieldName = name;
            ordered += format;
        }
        formats = ordered;
        // Charts take their values from the exported columns, by field name.
        if (auto* page = dynamic_cast<TExportXLSPage*>(OptionFrame(TAllowedExport::aeXLS)))
            page->Extensions()->SetChartColumns(fields);
    }
    // Comes last because the base refreshes the lists from the formats that were just replaced.
    TfmCustomExport::FillXLSOptionsList();
}

// Turns a qualified name into one usable in a file name: `"SCOTT"."EMP"` becomes `SCOTT_EMP`. The
// dots must go, or the part after the last one would pass for an extension.
QString TfmDataExport::MakeFileBaseName(const QString& text) const
{
    QString name = text;
    name.remove(u'"').replace(u'.', u'_').remove(u'[').remove(u']');
    return name;
}

void TfmDataExport::ProposeFileName()
{
    const QString table = Table.IsEmpty() ? QString() : Table.GetQualifiedName();
    const QString base = !table.isEmpty()          ? MakeFileBaseName(table)
                         : !m_resultName.isEmpty() ? MakeFileBaseName(m_resultName)
                                                   : QString("export");
    // A result name may contain a path; only its last part is kept, so the file stays in the
    // initial folder.
    const QString name = ReplaceFileNameCharsWithBlanks(ExtractFileName(base) + "." + Engine().GetFileExtension());
    QString fileName = ConcatPath(m_initialFolder, name);
    if (QFileInfo::exists(fileName))
        fileName = MakeNextNumberedFileName(fileName);
    edFileName->setText(fileName);
    Engine().FileName = fileName;
}

// Follows a change of format. An empty name stays empty, and a name that already has the right
// extension is kept even if the file exists, which leaves the question to `ConfirmFileName`. Only
// a changed name that meets an existing file is numbered.
void TfmDataExport::UpdateFileNameExtension()
{
    const QString current = edFileName->text().trimmed();
    if (current.isEmpty())
        return;
    QString fileName = ChangeFileExt(current, "." + Engine().GetFileExtension());
    if (fileName != current && QFileInfo::exists(fileName))
        fileName = MakeNextNumberedFileName(fileName);
    edFileName->setText(fileName);
    Engine().FileName = fileName;
}

void TfmDataExport::SetExportType(int index)
{
    // The base goes first: the extension and the filter below are asked of the engine for its new
    // type.
    TfmCustomExport::SetExportType(index);
    UpdateFileNameExtension();
    edFileName->Dialog.Filter = Engine().GetFileFilter();
    edFileName->Dialog.DefaultExtension = Engine().GetFileExtension();
    if (index != rgDestFormat->ItemIndex() && index >= 0 && index < rgDestFormat->Count())
        rgDestFormat->SetItemIndex(index);
}

void TfmDataExport::UpdateExportTypePages()
{
    TfmCustomExport::UpdateExportTypePages();
    const TAllowedExport type = Engine().ExportType;
    cbAllowCaptions->setVisible(type != aeMDB && type != aeXML && type != aeDBF && type != aeSQL);
}

void TfmDataExport::raExportAllClick()
{
    // With neither button checked the mode is `exmFetched`, so this third state has no button of
    // its own here.
    Engine().Options.ExportMode = raExportOnly->isChecked()  ? TExportMode::exmNumber
                                  : raExportAll->isChecked() ? TExportMode::exmAll
                                                             : TExportMode::exmFetched;
}

void TfmDataExport::LoadControlsFromEngine(bool formatsFromEngine)
{
    TfmCustomExport::LoadControlsFromEngine(formatsFromEngine);
    {
        // Filling the edit must not count as typing, which would write to the engine and withdraw
        // an overwrite confirmation.
        const QSignalBlocker blocker(edFileName);
        edFileName->setText(Engine().FileName);
    }
    const QSignalBlocker blocker(rgDestFormat);
    rgDestFormat->SetItemIndex(IndexOfExportType(Engine().ExportType));
    cbAllowCaptions->setChecked(Engine().Options.AllowCaptions);
}

bool TfmDataExport::LoadFromTemplateFile(const QString& fileName)
{
    if (!TfmCustomExport::LoadFromTemplateFile(fileName))
        return false;
    // The edit is filled with its signals blocked, so its handler does not withdraw a confirmation
    // given for the former name.
    m_overwriteConfirmed = false;
    // False keeps the selection and order that the template brought; true would replace them with
    // all visible fields.
    FillFieldLists(false);
    return true;
}

TThreadPtr<TExportDataThread> TfmDataExport::CreateExportThread()
{
    return TThreadPtr<TExportDataThread>(new TDataExportThread(*this, ExportProgressFrame));
}

// Returns true when the wizard may go on: the name is empty, the file does not exist, or the user
// chose to overwrite it. Only the first page offers the timestamp.
bool TfmDataExport::ConfirmFileName(bool firstPage)
{
    const QString fileName = edFileName->text().trimmed();
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return true;
    const QString text = FormatLocalizedText("sFileExists", "The file '%s' already exists.", fileName);
    const QStringList buttons{GetLocalizedText("sOverWrite", "Overwrite"),
                              GetLocalizedText("sMakeUnique", "Make Unique"), GetLocalizedText("sCancel", "Cancel")};
    bool addTimeStamp = true;
    const int answer = firstPage ? ShowCustomButtonsDialogWithCheckBox(
                           text, buttons, GetLocalizedText("sAddTimeStamp", "Add timestamp to filename"), addTimeStamp)
                                 : ShowCustomButtonsDialog(text, MessageType::Confirmation, buttons);
    if (answer == FirstCustomButton) {
        m_overwriteConfirmed = true;
        return true;
    }
    if (answer == FirstCustomButton + 1) {
        // Still answers false, so the wizard stays where it is and the user sees the new name
        // before going on.
        edFileName->setText(MakeUniqueFileName(fileName, firstPage && addTimeStamp));
        Engine().FileName = edFileName->text();
    }
    return false;
}

void TfmDataExport::aNextExecute()
{
    if (pcWizard->ActivePage() == tsBegin && !ConfirmFileName(true))
        return;
    TfmCustomExport::aNextExecute();
}

// Asks again unless the first page already got a confirmation for this very name, for instance
// when the file appeared in the meantime.
void TfmDataExport::aReadyExecute()
{
    if (!m_overwriteConfirmed && !ConfirmFileName(false))
        return;
    // A confirmation serves one run; a second run to the same file asks anew.
    m_overwriteConfirmed = false;
    TfmCustomExport::aReadyExecute();
    // `PrepareSource` offers this folder to the next wizard on the database when that has no
    // export folder of its own.
    if (TOraDatabase* database = GetWizardDatabase())
        database->LastExportDir = ExtractFilePath(Engine().FileName);
}

bool TfmDataExport::CanGoNext() const
{
    if (pcWizard->ActivePage() == tsFinish)
        return false;
    // Moving on requires at least one selected field.
    if (pcWizard->ActivePage() == tsFields && dlFields->SelectedCaptions().isEmpty())
        return false;
    return TfmCustomExport::CanGoNext();
}

// Appends on a new line: `Report` becomes `Report`, a line break and the query, while an empty
// memo gets no leading break. The template form inserts the placeholder itself, not the present
// text.
void TfmDataExport::AddQuery(bool toHeader, bool asTemplate)
{
    QPlainTextEdit* memo = toHeader ? meHeader : meFooter;
    QString text = memo->toPlainText();
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    text += asTemplate ? QString("{query_text}") : QueryText;
    memo->setPlainText(text);
}

void TfmDataExport::FormClose(CloseAction& action)
{
    // The engine's pointer is cleared before the data set it refers to is destroyed.
    Engine().DataSet = nullptr;
    m_dataSet.reset();
    TfmCustomExport::FormClose(action);
}

void TfmDataExport::OpenSourceDataSet(TDataSet& dataSet, int /*level*/) const
{
    dataSet.Open();
}

// A list caption such as `Sessions` over a database `TEST` gives `Sessions - [TEST]`. It is set
// after construction, so `UpdateCaption` has to be called afterwards.
QString TfmDataExport::GetWizardCaption() const
{
    if (ListCaption.isEmpty())
        return TfmCustomExport::GetWizardCaption();
    const TOraDatabase* database = GetWizardDatabase();
    return database ? ListCaption + " - [" + database->GetName() + "]" : ListCaption;
}

QString TfmOraDataExport::BuildSourceQuery(bool structureOnly)
{
    return BuildOraSourceQuery(Table, QueryText, structureOnly);
}

std::unique_ptr<TDataSet> TfmOraDataExport::CreateSourceDataSet(TOraDatabase& database, const QString& sql)
{
    return CreateOraSourceDataSet(database, sql, QueryParams);
}

void TfmOraDataExport::OpenSourceDataSet(TDataSet& dataSet, int /*level*/) const
{
    OpenOraSourceDataSet(dataSet);
}

namespace {

// Creates the wizard through the class factory, so a registered front decides the actual class.
// The form is released from its pointer only after `Show`; from then on it frees itself on
// closing, and the returned pointer is valid only until that moment.
TfmDataExport* OpenWizard(const TDataExportSource& source, const QString& caption = {})
{
    FormPtr<TfmDataExport> form = ClassFactory().Create<TfmDataExport>(WindowId::DataExportWizard);
    form->SetSource(source);
    form->ListCaption = caption;
    form->DefaultCloseAction = CloseAction::Free;
    form->UpdateCaption();
    form->Show();
    return form.release();
}

} // namespace

// The grid and data set are passed as pointers that need to live only for this call, since
// `SetSource` copies what it needs. From the grid the records are copied; otherwise the data set
// gives the fields.
TfmDataExport* ShowDataExportWizard(const TGridExportRequest& request)
{
    TDataExportSource source;
    source.Database = request.Database;
    source.Table = request.Table;
    source.QueryText = request.SQL;
    source.ResultName = request.ExportName;
    source.QueryParams = request.QueryParams;
    if (request.FromGrid)
        source.Grid = &request.Grid;
    else
        source.DataSet = request.Grid.DataSet.Get();
    return OpenWizard(source);
}

// There is no table or query to fall back on, so if the list cannot be copied the wizard opens
// without a data set.
TfmDataExport* ShowComponentExportWizard(TOraDatabase* database, const TTreeList& list, const QString& caption,
                                         const QString& resultName)
{
    TDataExportSource source;
    source.Database = database;
    source.List = &list;
    source.ResultName = resultName;
    return OpenWizard(source, caption);
}

} // namespace quillon
