/*
 * Runs the pages of the import wizard around one engine object, whose settings are what the
 * controls show. The constructor builds and connects the pages with LoadingControls set;
 * FormCreate then makes the engine and copies its settings into the controls. The table of sources
 * ties an import type to its pages, so the chosen type decides which pages show, which callback
 * runs on entering one and which fields count as mapped. At the end the run's error counts become
 * HadErrors and the source file's folder is remembered.
 */
#include "transfer/import/wizard/custom_import.h"

#include "controls/icons.h"
#include "foundation/file_names.h"
#include "foundation/setting_chars.h"
#include "metadata/database/database.h"
#include "settings/app_settings.h"
#include "transfer/import/import_progress_frame.h"

#include <QDir>

namespace quillon {
namespace {

} // namespace

TfmCustomImport::TfmCustomImport()
{
    // The engine comes in FormCreate; until then the handlers of the controls write nothing.
    LoadingControls = true;
    SetCaption("Import Data Wizard");
    wipWizard->SetCaption("Import Data");
    setMinimumSize(598, 433);
    dlgLoadTemplate = dlgSaveTemplate = {.Filter = Tr("Import Template Files (*.imt)|*.imt|All Files (*.*)|*.*"),
                                         .DefaultExtension = "imt"};
    LayPages();
    SetInfoComment(tsBegin->PageIndex(), "Specify import format and source file name");
    SetInfoComment(tsFinish->PageIndex(), "Click the \"Run\" button to start Import process");
    Lay(tsFinish, Column{Grow{ImportProgressFrame}});

    // The front shows the source pages of the chosen type.
    for (const TImportSource& source : m_sources) {
        for (TTabSheet* page : {source.SourcePage, source.Page}) {
            if (page)
                page->SetTabVisible(false);
        }
    }

    ConnectTextPages();
    ConnectXLSPage();
    ConnectGridPages();
    ConnectFormatPages();
    for (QComboBox* combo : {cbCsvCharset, cbTxtCharset})
        FillCharsetCombo(combo);
}

// Qt deletes child widgets in the base class's destructor, after the members here are gone, so the
// handlers that reach back into the wizard are cut first. findChildren descends through every
// level, which covers grids nested inside other panels.
TfmCustomImport::~TfmCustomImport()
{
    QObject::disconnect(m_focusConnection);
    // A preview that holds the focus loses it while the window is taken apart, when this part of it is gone.
    for (QObject* child : findChildren<QObject*>()) {
        if (auto* grid = dynamic_cast<TImportPreviewGrid*>(child))
            grid->OnExit.Unsubscribe(this);
    }
}

// The order matters: loading the controls needs the engine, and its guard restores whatever value
// LoadingControls had on entry. Clearing the flag first therefore leaves it false afterwards, and
// edits reach the engine from then on.
void TfmCustomImport::FormCreate()
{
    m_engine = CreateEngine();
    LoadingControls = false;
    LoadControlsFromEngine();
    TfmThreadedWizard::FormCreate();
}

QString TfmCustomImport::GetWizardCaption() const
{
    return GetLocalizedText("sImportDataWizard", "Import Data Wizard");
}

QIcon TfmCustomImport::GetImage() const
{
    return Icon("document-import");
}

void TfmCustomImport::FillCharsetCombo(QComboBox* combo)
{
    // "Windows default" stands for the locale's encoding; latin1 stays on offer, since that default rarely is it.
    const QSignalBlocker blocker(combo);
    combo->clear();
    // This entry carries no data, which is how GetComboCharset recognizes the default.
    combo->addItem(ImportCharsetName(ctWinDefined).isEmpty() ? QString("Windows default")
                                                             : ImportCharsetName(ctWinDefined));
    for (int charset = int(ctLatin1); charset < CharsetCount; ++charset) {
        const auto type = TCharsetType(charset);
        // A charset is offered only if it has both a name to show and an encoding name; ctUnicode
        // is left out even when it has both.
        if (type == ctUnicode || GetCharsetDisplayName(type).isEmpty() || GetCharsetEncodingName(type).isEmpty())
            continue;
        // The enum's number travels with the entry, because skipped charsets make the row differ
        // from it.
        combo->addItem(GetCharsetDisplayName(type), charset);
    }
    combo->setCurrentIndex(0);
}

// An entry without data gives ctWinDefined, and so does a combo with nothing selected, since Qt
// returns an invalid variant for both.
TQICharsetType TfmCustomImport::GetComboCharset(const QComboBox* combo) const
{
    const QVariant data = combo->currentData();
    return data.isValid() ? TCharsetType(data.toInt()) : ctWinDefined;
}

void TfmCustomImport::StyleFieldList(TTreeList* list)
{
    list->OnGetCellStyle = [this](const TTreeNode& node, int column, TCellStyle& style) {
        // Only the first column turns bold, and only while a source page is active; on other pages
        // the mapping is not even looked up.
        style.Bold = column == 0 && IsSourcePage(pcWizard->ActivePage()) && IsFieldMapped(node);
    };
}

// A source that sets no IsMapped callback reports each field as unmapped.
bool TfmCustomImport::IsFieldMapped(const TTreeNode& node) const
{
    const TImportSource& source = SourceOf(Engine().ImportType);
    return source.IsMapped && source.IsMapped(node);
}

bool TfmCustomImport::IsSourcePage(const TTabSheet* page) const
{
    return std::ranges::any_of(m_sources, [page](const TImportSource& source) {
        // The null test comes first because a source may lack one of its pages: without it, a null
        // argument would equal that empty entry and count as a source page.
        return page && (page == source.Page || page == source.SourcePage);
    });
}

void TfmCustomImport::ShowSourcePagesOf(TImportType type)
{
    const TImportSource& chosen = SourceOf(type);
    for (const TImportSource& source : m_sources) {
        for (TTabSheet* page : {source.SourcePage, source.Page}) {
            // Pages are compared rather than sources, so a page listed under two types would get
            // the same answer both times, whatever the order of the loop.
            if (page)
                page->SetTabVisible(page == chosen.Page || page == chosen.SourcePage);
        }
    }
}

// Only a source's mapping page can answer false, when its mapping is empty. Any other page, a
// SourcePage included, has nothing to map and answers true.
bool TfmCustomImport::PageHasMapping(int page) const
{
    for (const TImportSource& source : m_sources) {
        if (source.Page->PageIndex() == page)
            return !source.Mapping().isEmpty();
    }
    return true;
}

void TfmCustomImport::LoadControlsFromEngine()
{
    // Setting a control can fire its change handler; the flag marks these changes as loading
    // rather than edits. The guard puts the old value back on every way out, so a call made while
    // the flag is already set leaves it set.
    const QScopedValueRollback guard(LoadingControls, true);
    TImportEngine& engine = Engine();
    edXLSSkipCols->SetValue((*engine.XLSSkipCols));
    edXLSSkipRows->SetValue((*engine.XLSSkipRows));
    edTXTSkipLines->SetValue((*engine.TXTSkipLines));
    for (const TGridSourcePage& page : m_gridPages)
        page.SkipEditor->SetValue(*(engine.*page.SkipLines));
    chDBFSkipDeleted->setChecked((*engine.DBFSkipDeleted));

    const TImportFormats& formats = engine.Formats;
    edShortDateFormat->setText(formats.ShortDateFormat);
    edLongDateFormat->setText(formats.LongDateFormat);
    edShortTimeFormat->setText(formats.ShortTimeFormat);
    edLongTimeFormat->setText(formats.LongTimeFormat);
    edDecimalSeparator->setText(CharToSettingText(formats.DecimalSeparator));
    edThousandSeparator->setText(CharToSettingText(formats.ThousandSeparator));
    edDateSeparator->setText(CharToSettingText(formats.DateSeparator));
    edTimeSeparator->setText(CharToSettingText(formats.TimeSeparator));
    memBooleanTrue->setPlainText(formats.BooleanTrue);
    memBooleanFalse->setPlainText(formats.BooleanFalse);
    memNullValues->setPlainText(formats.NullValues);

    {
        // The lock ends with this block, before a node is focused below. Each node is added with
        // its index in FieldFormats, so the list must be refilled when that order changes.
        const TUpdateLock lock(*tlFieldFormats);
        tlFieldFormats->Clear();
        for (int index = 0; index < engine.FieldFormats.size(); ++index)
            tlFieldFormats->Add({engine.FieldFormats[index].FieldName}, ObjectKind::Field, index);
    }
    tlFieldFormats->SetFocusedNode(tlFieldFormats->Node(0));
    FieldFormatFocused();

    const TImportOptions& options = engine.Options;
    // The items do not follow the enum: single commands are item 0, batch insert is item 2, and
    // whatever remains selects item 1.
    rgImportModeType->SetItemIndex(engine.ImportModeType == imtSingleCommands ? 0
                                   : engine.ImportModeType == imtBatchInsert  ? 2
                                                                              : 1);
    // Here the enum's value is the item's index, so the radio items must stay in the order of
    // TFennickMode.
    rgImportMode->SetItemIndex(int(TFennickMode(options.ImportMode)));
    rgAddType->SetItemIndex(options.AddType == qatInsert ? 0 : 1);
    edCommitRecCount->SetValue(options.CommitRecCount);
    rbImportAll->setChecked(options.ImportAllRecords);
    rbImportOnly->setChecked(!options.ImportAllRecords);
    edImportRecCount->SetValue(options.ImportRecCount);
    rbCommitWhenDone->setChecked(options.CommitType == ctCommitWhenDone);
    rbCommitBlocks->setChecked(options.CommitType == ctCommitEachBlock);
    rbDisableCommit->setChecked(options.CommitType == ctCommitManually);
    // The record count matters only when the import is limited, so its editor and label follow the
    // opposite of ImportAllRecords.
    edImportRecCount->setEnabled(!options.ImportAllRecords);
    laImportRecCount->setEnabled(!options.ImportAllRecords);
    FillKeyColumnList();
}

void TfmCustomImport::SetCurrentStep(int page)
{
    m_currentStep = page;
}

// Key columns are checked only on leaving the advanced page; a failed check keeps the user there
// with the step unchanged.
void TfmCustomImport::aNextExecute()
{
    if (pcWizard->ActivePage() == tsImportAdvanced && !CheckKeyColumns())
        return;
    // The target is worked out before the move: asked afterwards, GetNextVisiblePage would start
    // from the new page and name the one after it.
    SetCurrentStep(GetNextVisiblePage());
    GoNext();
}

void TfmCustomImport::aBackExecute()
{
    SetCurrentStep(GetPrevVisiblePage());
    GoBack();
}

// Every mode but qimInsertAll needs at least one key here. Without keys, TOraImportEngine's
// statements get the condition "0 = 1", so an update or delete would match no row and
// qimUpdateOrInsert would insert each one.
bool TfmCustomImport::CheckKeyColumns()
{
    if (Engine().Options.ImportMode == qimInsertAll || !Engine().Options.KeyColumns->isEmpty())
        return true;
    ShowWarningBox(GetLocalizedText("sDefineKeys", "Please, don't forget to define key columns"));
    return false;
}

void TfmCustomImport::pcWizardChange()
{
    TfmThreadedWizard::pcWizardChange();
    // The page may have been reached by other means than Next and Back, such as Run from another page.
    m_currentStep = pcWizard->ActivePageIndex();
    if (pcWizard->ActivePage() == tsMDBSource) {
        // An enabled table list means that the source is a table, so the focused one is written to
        // the engine at once, even if the user never clicks it; otherwise the focus goes to the
        // SQL editor.
        if (tlMDBTables->isEnabled()) {
            tlMDBTables->setFocus();
            if (const TTreeNode* node = tlMDBTables->FocusedNode())
                Engine().AccessTableName = node->Text();
        } else {
            frmMDBSQL->setFocus();
        }
    } else if (pcWizard->ActivePage() == tsImportAdvanced) {
        // Also filled when the controls are loaded; repeating it on each visit brings the list up
        // to date before it takes the focus.
        FillKeyColumnList();
        dlKeyColumns->Available().setFocus();
    } else if (const TImportSource& source = SourceOf(Engine().ImportType);
               source.Page == pcWizard->ActivePage() && source.Enter) {
        // The field list of the page has the focus, and the page shows its focused field.
        source.Enter();
    }
}

void TfmCustomImport::BaseActionsUpdate()
{
    TfmThreadedWizard::BaseActionsUpdate();
    aLoadTemplate->setEnabled(pcWizard->ActivePage() == tsBegin && !IsWorking());
    aSaveTemplate->setEnabled(pcWizard->ActivePage() == tsFinish && !IsWorking());
    // Reads the state set two lines above, so it must come after it.
    aReopenTemplate->setEnabled(aLoadTemplate->isEnabled() && !RecentTemplates.isEmpty());
    // The range actions are updated only while their page is active. Editing and moving act on the
    // focused range, deleting on the selection. With three ranges, indexes 1 and 2 can move up, 0
    // and 1 down.
    if (pcWizard->ActivePage() == tsXLSOptions) {
        const TTreeNode* range = tlXLSRanges->FocusedNode();
        aAddRange->setEnabled(FocusedMapRow() != nullptr);
        aEditRange->setEnabled(range != nullptr);
        aDeleteRange->setEnabled(tlXLSRanges->SelectionCount() > 0);
        aMoveRangeUp->setEnabled(range && range->Index() > 0);
        aMoveRangeDown->setEnabled(range && range->Index() < tlXLSRanges->Count() - 1);
    }
    const bool hasFormat = FocusedFieldFormat() != nullptr;
    aAddReplacement->setEnabled(hasFormat);
    aEditReplacement->setEnabled(hasFormat && tlReplacements->FocusedNode());
    aDelReplacement->setEnabled(hasFormat && tlReplacements->FocusedNode());
}

TThreadPtr<TWizardThread> TfmCustomImport::CreateWorkThread()
{
    // Set before the worker is created, so that its first log entry already has the format of this
    // import.
    ImportProgressFrame->LogTimeFormat = Engine().Formats.ShortDateFormat + " " + Engine().Formats.ShortTimeFormat;
    return CreateImportThread();
}

void TfmCustomImport::WorkFinished()
{
    // Either kind of error is enough: no row errors and one advanced error still give true.
    HadErrors = ImportProgressFrame->RowErrors() + ImportProgressFrame->AdvancedErrors() > 0;
    // Separators are made uniform before the folder is cut off: on Windows, C:\data\a.csv becomes
    // C:/data/a.csv.
    const QString fileName = QDir::fromNativeSeparators(Engine().FileName);
    const QString folder = ExtractFilePath(fileName);
    if (TOraDatabase* database = GetWizardDatabase()) {
        database->LastImportDir = folder;
        // The database's last folder is always updated, the application's setting only when the
        // folder differs from the database's ImportDir.
        if (folder != *database->ImportDir)
            GetOraAppSettings().ImportDir = folder;
    }
    TfmThreadedWizard::WorkFinished();
}

} // namespace quillon
