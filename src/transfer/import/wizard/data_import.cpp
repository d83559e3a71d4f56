/*
 * Adds the first page to the import wizard, opens the destination table or query, and supplies the
 * Oracle engine and worker thread. ShowImportWizard creates the form and calls OpenImport, which
 * opens the data set, loads the destination fields into the engine and only then fills the
 * controls from it. From then on the first page's controls write straight into the engine and mark
 * the source as stale. SetCurrentStep acts on that mark when the user moves forward, so the file
 * is read on leaving a page, not on each edit. While the controls are being filled from the
 * engine, m_showingSettings keeps the handlers from writing back.
 */
#include "transfer/import/wizard/data_import.h"

#include "foundation/file_names.h"
#include "foundation/setting_chars.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "oracle/data_set.h"
#include "server/class_factory.h"
#include "server/explorer_object.h"
#include "server/rowid_select.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "sqltext/select_parser.h"
#include "transfer/import/import_progress_frame.h"
#include "transfer/import/import_thread.h"
#include "transfer/import/ora_import_engine.h"

#include <QFileInfo>

namespace quillon {
namespace {

// Counterpart of StoreDelimiter: a tab is shown as TAB, which StoreDelimiter turns back into a
// tab. Both functions must know the same words.
QString DelimiterText(QChar character)
{
    if (character == '\t')
        return "TAB";
    if (character == ' ')
        return "SPACE";
    return CharToSettingText(character);
}

} // namespace

TfmDataImport::TfmDataImport()
{
    // The heading says what each page is for.
    for (QLabel* label : {laWelcome, laWill, laReady})
        label->hide();
    cbDelimiter->addItems({";", ",", "TAB", "SPACE"});
    cbQuote->addItems({"\"", "'"});
    edSourceFileName->Dialog.Filter = Tr(SourceOf(itXLS).Filter);
    Lay(tsBegin,
        Column{rgImportType, Form{{"&Source file name", edSourceFileName}},
               Group{" CSV format parameters ", Row{"Delimiter", cbDelimiter, "Quote", cbQuote, Stretch{}}}, Stretch{}});
    rgImportType->SetColumns(3);
    // ImportTypeChanged enables both boxes again, for CSV only.
    for (QWidget* control : std::initializer_list<QWidget*>{cbDelimiter, cbQuote})
        control->setEnabled(false);
    QStringList captions;
    // The captions follow the order of Sources, which is that of TImportType, so an item's index
    // can be cast to the type and back.
    for (const TImportSource& source : Sources()) {
        captions << source.Caption;
        SetHelpContext(source.Page, source.HelpContext);
        if (source.SourcePage)
            SetHelpContext(source.SourcePage, source.SourceHelpContext);
    }
    rgImportType->SetItems(captions);
    SetHelpContext(this, 8200);
    for (const auto& [page, context] : {std::pair{tsBegin, 8210},
                                        {tsFormats, 8240},
                                        {tsDataFormats, 8250},
                                        {tsImportAdvanced, 8260},
                                        {tsOptions, 8280},
                                        {tsFinish, 8290}})
        SetHelpContext(page, context);

    When(rgImportType, &TRadioGroup::Changed, [this] {
        if (!m_showingSettings)
            ImportTypeChanged(true);
    });
    When(edSourceFileName, &QLineEdit::textChanged, [this](const QString& text) {
        if (m_showingSettings)
            return;
        Engine().FileName = text;
        SourceMustBeLoaded = true;
    });
    // Typed text arrives through editingFinished, a pick from the list through activated; both are
    // needed to catch each way of changing the box.
    When(cbDelimiter->lineEdit(), &QLineEdit::editingFinished, [this] { StoreDelimiter(); });
    When(cbDelimiter, &QComboBox::activated, [this] { StoreDelimiter(); });
    const auto storeQuote = [this] {
        Engine().Quote = SettingTextToChar(cbQuote->currentText(), Engine().Quote);
        SourceMustBeLoaded = true;
    };
    When(cbQuote->lineEdit(), &QLineEdit::editingFinished, storeQuote);
    When(cbQuote, &QComboBox::activated, storeQuote);
}

TfmDataImport::~TfmDataImport() = default;

void TfmDataImport::StoreDelimiter()
{
    const QString text = cbDelimiter->currentText();
    if (SameText(text, "TAB"))
        Engine().Delimiter = QChar('\t');
    else if (SameText(text, "SPACE"))
        Engine().Delimiter = QChar(' ');
    else
        Engine().Delimiter = SettingTextToChar(text, Engine().Delimiter);
    SourceMustBeLoaded = true;
}

QString TfmDataImport::BuildObjectSelect(const QString& objectName, bool) const
{
    return "SELECT * FROM " + objectName;
}

// With an empty suffix the result equals the destination statement, and OpenImport then sees no
// point in a second attempt.
QString TfmDataImport::GetStructureStatement() const
{
    return m_destinationStatement + GetStructureSuffix();
}

std::unique_ptr<TDataSet> TfmDataImport::OpenDestinationDataSet(const QString& statement)
{
    return GetWizardDatabase()->OpenQueryDataSet(statement);
}

// A non-empty objectName takes precedence and the statement is ignored. m_opened must be set
// before LoadControlsFromEngine runs, since that forces universal mode only for an opened wizard
// without a table.
void TfmDataImport::OpenImport(TOraDatabase* database, const QString& objectName, bool nameIsFinal,
                               const QString& statement)
{
    SetWizardDatabase(database);
    m_objectName = objectName;
    m_opened = true;
    m_destinationStatement = objectName.isEmpty() ? statement : BuildObjectSelect(objectName, nameIsFinal);
    const QString structure = GetStructureStatement();
    try {
        DestinationDataSet = OpenDestinationDataSet(structure);
    } catch (const EAbort&) {
        // An abort must be caught ahead of the general handler, which could otherwise answer it by
        // opening the data set a second time.
        throw;
    } catch (const std::exception&) {
        // Only a statement given by the caller gets a second try, with its original text, and only
        // if the structure form differs from it. For a table the first error is final.
        if (!objectName.isEmpty() || structure == m_destinationStatement)
            throw;
        DestinationDataSet = OpenDestinationDataSet(m_destinationStatement);
    }
    TImportEngine& engine = Engine();
    // The engine gets a plain pointer while DestinationDataSet keeps the ownership, so whoever
    // replaces the data set must set this pointer again.
    engine.DataSet = DestinationDataSet.get();
    engine.DestinationObjectName = objectName;
    engine.Database = database;

    // The first folder that is not empty wins: the last one used with this database, then the
    // database's import folder, then the application's import folder and finally its export
    // folder.
    for (const QString& folder : {database->LastImportDir, *database->ImportDir, *GetOraAppSettings().ImportDir,
                                  *GetOraAppSettings().ExportDir}) {
        if (!folder.isEmpty()) {
            edSourceFileName->Dialog.InitialDir = folder;
            break;
        }
    }
    engine.LoadDestinationFields();
    // Copies the choice of the radio group into the engine first, because LoadControlsFromEngine
    // then sets the group from the engine.
    ImportTypeChanged(false);
    LoadControlsFromEngine();
    rgImportModeType->setEnabled(!objectName.isEmpty());
    Show();
}

// With byUser false this only brings the engine's type and the dependent controls into line. With
// true it also resets what belonged to the former type and reloads the controls; that reload comes
// back here with false, which ends the recursion.
void TfmDataImport::ImportTypeChanged(bool byUser)
{
    // No selection gives index -1, which becomes 0, the first type.
    const auto type = TImportType(std::max(0, rgImportType->ItemIndex()));
    Engine().ImportType = type;
    SourceMustBeLoaded = true;
    DestinationListsMustBeFilled = true;
    cbDelimiter->setEnabled(type == itCSV);
    cbQuote->setEnabled(type == itCSV);
    LabelOf(cbDelimiter)->setEnabled(type == itCSV);
    LabelOf(cbQuote)->setEnabled(type == itCSV);
    const TImportSource& source = SourceOf(type);
    ShowSourcePagesOf(type);
    edSourceFileName->Dialog.Filter = Tr(source.Filter);
    if (!byUser)
        return;
    if (source.Chosen)
        source.Chosen(Engine());
    if (const QString fileName = edSourceFileName->text().trimmed(); !fileName.isEmpty()) {
        // The blocked signal would have stored the name, so the engine is set by hand below. For
        // example, orders.csv becomes orders.xls when the chosen type's extension is .xls.
        const QSignalBlocker blocker(edSourceFileName);
        edSourceFileName->setText(ChangeFileExt(fileName, source.Extension));
        Engine().FileName = edSourceFileName->text();
    }
    // A pending Map names sources of the former type and must not be applied to the new type's
    // page.
    Engine().Map = QStringList();
    LoadControlsFromEngine();
}

void TfmDataImport::LoadControlsFromEngine()
{
    // Without a table the statements of the native mode would name none.
    if (m_opened && m_objectName.isEmpty())
        Engine().ImportModeType = imtUniversal;
    // The inherited call shows the import mode, so the mode has to be forced before it.
    TfmCustomImport::LoadControlsFromEngine();
    const QScopedValueRollback guard(m_showingSettings, true);
    const QSignalBlocker blocker(rgImportType);
    rgImportType->SetItemIndex(int(*Engine().ImportType));
    // The group's signals are blocked, so its effects are applied here directly. This also marks
    // the source as stale: after each reload of the controls, leaving the first page reads the
    // file again.
    ImportTypeChanged(false);
    cbDelimiter->setCurrentText(DelimiterText(Engine().Delimiter));
    cbQuote->setCurrentText(CharToSettingText(Engine().Quote));
    edSourceFileName->setText((*Engine().FileName));
    edXMLDocXPath->setText((*Engine().XMLDocXPath));
    cbXMLDocDataLocation->setCurrentIndex(int((*Engine().XMLDocDataLocation)));
}

// A type with a source page has that page filled on leaving the first one, and its file read on
// leaving the source page; other types are read on leaving the first page. The inherited call
// comes last, so an exception while loading keeps the current page.
void TfmDataImport::SetCurrentStep(int page)
{
    const int current = CurrentStep();
    const bool forward = page > current;
    const TImportSource& source = SourceOf(Engine().ImportType);
    // The order matters: the field lists must be filled before the Map can assign sources to their
    // fields.
    const auto loadSource = [this] {
        LoadSource();
        FillDestinationLists();
        ApplyPendingMap();
    };
    if (forward && current == tsBegin->PageIndex() && SourceMustBeLoaded) {
        if (source.SourcePage)
            source.LoadSourcePage();
        else
            loadSource();
    } else if (forward && source.SourcePage && current == source.SourcePage->PageIndex()) {
        loadSource();
    }
    TfmCustomImport::SetCurrentStep(page);
}

bool TfmDataImport::CanGoNext() const
{
    if (IsWorking() || pcWizard->ActivePage() == tsFinish)
        return false;
    const int step = pcWizard->ActivePageIndex();
    if (step == tsBegin->PageIndex())
        return !edSourceFileName->text().trimmed().isEmpty();
    // A row with a SourcePage must also supply LoadSourcePage and SourcePageDone, as calling an
    // empty std::function throws.
    if (const TImportSource& source = SourceOf(Engine().ImportType);
        source.SourcePage && step == source.SourcePage->PageIndex())
        return source.SourcePageDone();
    // The pages before tsFormats that get this far are mapping pages, which need at least one
    // mapped field.
    if (step < tsFormats->PageIndex())
        return PageHasMapping(step);
    return true;
}

void TfmDataImport::aNextExecute()
{
    const QString fileName = (*Engine().FileName);
    // The password must be in the engine before the inherited step, which leads to SetCurrentStep
    // and the loading of the Access source page.
    if (pcWizard->ActivePage() == tsBegin && Engine().ImportType == itMDB && QFileInfo::exists(fileName)) {
        const QString password =
            InputBoxText(QFileInfo(fileName).fileName(),
                         GetLocalizedText("sAccessPassword", "Enter the password or ignore it"), {}, true);
        Engine().AccessPassword = password;
    }
    TfmCustomImport::aNextExecute();
}

void TfmDataImport::LoadTemplateFile(const QString& fileName)
{
    TImportEngine& engine = Engine();
    engine.IniFileName = fileName;
    engine.IniRootSection = "Import";
    const bool loaded = engine.TryLoadFromIni();
    // A template made on another table brings formats of other columns: those of this one's are kept or added.
    engine.LoadDestinationFields();
    // The Map waits for the source, and the type and file of the template stay as they are.
    LoadControlsFromEngine();
    SourceMustBeLoaded = true;
    DestinationListsMustBeFilled = true;
    // Thrown only at the end, so that after a failed load the controls still match whatever the
    // engine now holds.
    if (!loaded)
        throw EFileError(engine.LastError());
}

void TfmDataImport::SaveTemplateFile(const QString& fileName)
{
    TImportEngine& engine = Engine();
    // The mapping lives in the pages, so the engine's Map is filled just for the saving. The
    // result is kept in a variable to let the Map be emptied before a failure is thrown.
    FillEngineMap(engine);
    const bool saved = engine.SaveTemplate(fileName);
    // A Map left filled would be applied again at the next change of the mapping.
    engine.Map = QStringList();
    if (!saved)
        throw EFileError(engine.LastError());
}

// The Oracle front

TfmOraDataImport::TfmOraDataImport()
{
    SetCaption("Data Import");
    // Replaces the three inherited choices by two; batch insert is not offered here.
    rgImportModeType->SetItems({"Native mode", "Universal mode"});
    rgImportModeType->SetItemIndex(0);
}

std::unique_ptr<TImportEngine> TfmOraDataImport::CreateEngine() const
{
    auto engine = std::make_unique<TOraImportEngine>();
    // The first of the two modes is chosen at first.
    engine->ImportModeType = imtSingleCommands;
    return engine;
}

QString TfmOraDataImport::BuildObjectSelect(const QString& objectName, bool nameIsFinal) const
{
    return "SELECT * FROM " + (nameIsFinal ? objectName : Server().ParseObjectName(objectName, GetWizardDatabase()));
}

QString TfmOraDataImport::GetStructureStatement() const
{
    TOraSelectParser parser(DestinationStatement());
    // A query with a set operator is returned unchanged, so OpenImport finds both statements equal
    // and does not retry.
    if (parser.HasSetOperator())
        return DestinationStatement();
    return parser.BuildStructureSQL();
}

// Both attempts of OpenImport come through here, so the row id is added to the structure form and
// to the original statement alike, wherever the select is updatable.
std::unique_ptr<TDataSet> TfmOraDataImport::OpenDestinationDataSet(const QString& statement)
{
    TOraDatabase* database = GetWizardDatabase();
    const QString sql = IsUpdatableSelect(database, statement) ? AddRowIdToSelect(database, statement).SQL : statement;
    return TfmDataImport::OpenDestinationDataSet(sql);
}

TThreadPtr<TWizardThread> TfmOraDataImport::CreateImportThread()
{
    TOraDatabase* database = GetWizardDatabase();
    TImportRunRequest request;
    request.CreateEngine = [] { return std::unique_ptr<TImportEngine>(std::make_unique<TOraImportEngine>()); };
    // The request refers to the form's own engine, and the FillEngineMap callback captures the
    // form, so the form must outlive the thread's use of both.
    request.Engine = &Engine();
    request.Database = database;
    // The same row id rule as in OpenDestinationDataSet, but applied to the full statement, since
    // the worker needs the destination itself and not its structure form.
    request.DestinationSQL = IsUpdatableSelect(database, DestinationStatement())
                                 ? AddRowIdToSelect(database, DestinationStatement()).SQL
                                 : DestinationStatement();
    const TImportType type = Engine().ImportType;
    request.TextCharset = GetComboCharset(type == itTXT ? cbTxtCharset : cbCsvCharset);
    request.FillEngineMap = [this](TImportEngine& engine) { FillEngineMap(engine); };
    auto thread = std::make_unique<TOraImportDataThread>(*this, ImportProgressFrame, std::move(request));
    return thread;
}

void ShowImportWizard(TOraDatabase* database, const QString& objectName, const QString& statement, bool nameIsFinal)
{
    FormPtr<TfmDataImport> wizard = ClassFactory().Create<TfmDataImport>(WindowId::ImportWizard);
    wizard->DefaultCloseAction = CloseAction::Free;
    wizard->OpenImport(database, objectName, nameIsFinal, statement);
    // Until here the pointer destroys the form if OpenImport throws. Afterwards the form outlives
    // this function and is freed on closing, through CloseAction::Free.
    wizard.release();
}

} // namespace quillon
