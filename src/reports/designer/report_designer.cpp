/*
 * Edits one report, held in m_report: the canvas points at its first report page, the tree lists
 * its data sets, and the property grid shows one or the other, as m_showingDataSet tells. Edits go
 * straight into m_report, and IsModified compares it with m_unchanged, the definition as last
 * loaded or saved. A replaced report has to go through ShowReport, which renews that snapshot, the
 * canvas, the tree and the caption. The window works with files by itself or, after EditReport, as
 * a modal editor whose result EditReportModal hands back.
 */
#include "reports/designer/report_designer.h"

#include "controls/core/widget_tree.h"
#include "controls/editors/file_dialogs.h"
#include "foundation/ask_to_save.h"
#include "foundation/escapes.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "metadata/database/database.h"
#include "oracle/data_set.h"
#include "querybuilder/windows/modal_builder.h"
#include "reportengine/definition_file.h"
#include "reportengine/older_report.h"
#include "reportengine/prepare.h"
#include "reports/designer/property_rows.h"
#include "reports/preview/report_preview.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"

#include <QFileInfo>
#include <QHeaderView>

namespace quillon {

namespace {

QString ReportFilter()
{
    return GetLocalizedText("sReportFiles", "Report Files") + " (*.fr3)|*.fr3";
}

QString SaveQuestion()
{
    return GetLocalizedText("sSaveReport", "The report has been modified. Do you wish to save changes?");
}
constexpr int DesignerHelpTopic = 9178;
} // namespace

// The callbacks are set before ShowReport at the end, because giving the canvas its page already
// calls OnSelected, which fills the property grid.
TfmReportDesigner::TfmReportDesigner(TReportData data) : m_data(std::move(data))
{
    SetDefaultSize(1100, 720);
    Lay(this, Flush{bm});
    sbCanvas->setWidget(Canvas);
    sbCanvas->setWidgetResizable(true);
    sbCanvas->setBackgroundRole(QPalette::Dark);
    tvData->setHeaderLabel(Tr("Data Sets"));
    tvData->setMinimumWidth(200);
    pgProperties->setMinimumWidth(260);
    Lay(bm->Client(), Flush{Panes{spMain, {Panes{spLeft, {tvData, pgProperties}}, sbCanvas}}});
    spLeft->setOrientation(Qt::Vertical);
    spMain->setStretchFactor(1, 1);
    for (const TBandKind kind : AllBandKinds)
        cbBandKind->addItem(BandKindCaption(kind), static_cast<int>(kind));
    // Uses the kind's value as an index, which picks the right entry as long as AllBandKinds lists
    // the kinds by value, from 0 and without gaps.
    cbBandKind->setCurrentIndex(static_cast<int>(TBandKind::MasterData));
    bm->AddBar("DesignerBar", "Report")->Links().Add({aNew,        aOpen,          aSave,           aSaveAs,
                                                      NewGroup,    cbBandKind,     aAddBand,        aInsertText,
                                                      aInsertLine, aInsertPicture, aInsertRichText, aDelete,
                                                      NewGroup,    aAddDatabase,   aAddQuery,       aQueryEdit,
                                                      NewGroup,    aPreview,       NewGroup,        aEditOk,
                                                      aEditCancel});
    for (TAction* editing : {aQueryEdit, aEditOk, aEditCancel})
        editing->setVisible(false);
    // The window's menu holds the designer's commands; the report editor hides the file commands.
    m_fileMenu = bm->MainMenu().AddSubMenu(Tr("&File"));
    LinksOf(m_fileMenu).Add({aNew, aOpen, aSave, aSaveAs});
    LinksOf(bm->MainMenu().AddSubMenu(Tr("&Edit"))).Add({aDelete, NewGroup, aQueryEdit});
    LinksOf(bm->MainMenu().AddSubMenu(Tr("&Insert")))
        .Add({aAddBand, NewGroup, aInsertText, aInsertLine, aInsertPicture, aInsertRichText, NewGroup, aAddDatabase,
              aAddQuery});
    LinksOf(bm->MainMenu().AddSubMenu(Tr("&Report"))).Add({aPreview});
    m_helpMenu = bm->MainMenu().AddSubMenu(Tr("&Help"));
    LinksOf(m_helpMenu).Add(aDesignerHelp);
    aDesignerHelp->setVisible(!FindHelpTopicFile(DesignerHelpTopic).isEmpty());
    m_helpMenu->menuAction()->setVisible(aDesignerHelp->isVisible());
    WhenExecuted(aDesignerHelp, [] { ShowHelpTopic(DesignerHelpTopic); });

    Canvas->NewName = [this](const QString& prefix) { return m_report->UniqueName(prefix); };
    // The canvas calls this after a finished drag as well as after a selection, hence Touched. The
    // grid turns from the tree to the canvas, and the blocked signal would otherwise fill it a
    // second time.
    Canvas->OnSelected = [this] {
        Touched();
        m_showingDataSet = false;
        const QSignalBlocker quiet(tvData);
        tvData->clearSelection();
        ShowProperties();
    };
    pgProperties->OnChanged = [this](const QString& name, const QString& value) { ApplyProperty(name, value); };
    // An emptied selection, or an entry that is no data set of the report, gives the grid back to
    // what the canvas has selected.
    When(tvData, &QTreeWidget::itemSelectionChanged, [this] {
        m_showingDataSet = SelectedDataSet() != nullptr;
        ShowProperties();
    });

    WhenExecuted(aNew, [this] {
        if (ConfirmLeave())
            SetReport({});
    });
    WhenExecuted(aOpen, [this] {
        if (!ConfirmLeave())
            return;
        if (const auto fileName = PromptOpenFile(this, {.Title = Tr("Open Report"),
                                                        .Filter = ReportFilter(),
                                                        .DefaultExtension = "fr3",
                                                        .InitialDir = GetOraAppSettings().ReportDir})) {
            GetOraAppSettings().ReportDir = QFileInfo(*fileName).absolutePath();
            OpenFile(*fileName);
        }
    });
    WhenExecuted(aSave, [this] { Save(false); });
    WhenExecuted(aSaveAs, [this] { Save(true); });
    WhenExecuted(aAddBand, [this] { AddBand(static_cast<TBandKind>(cbBandKind->currentData().toInt())); });
    WhenExecuted(aInsertText, [this] { Canvas->SetTool(TReportCanvas::Tool::Text); });
    WhenExecuted(aInsertLine, [this] { Canvas->SetTool(TReportCanvas::Tool::Line); });
    WhenExecuted(aInsertRichText, [this] { Canvas->SetTool(TReportCanvas::Tool::RichText); });
    WhenExecuted(aInsertPicture, [this] {
        const auto fileName = PromptOpenFile(
            this, {.Title = Tr("Insert Picture"),
                   .Filter = "Pictures (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif"});
        if (!fileName)
            return;
        QImage picture(*fileName);
        // An unreadable file stops here, before the canvas's picture and tool are changed.
        if (picture.isNull())
            throw EError(Tr("%s is no picture that can be read.", *fileName));
        Canvas->Picture = picture;
        Canvas->SetTool(TReportCanvas::Tool::Picture);
    });
    WhenExecuted(aAddQuery, [this] { AddQuery(); });
    WhenExecuted(aAddDatabase, [this] { AddDatabase(); });
    // Removes the selected object, or the band when no object is selected. The distance from the
    // vector's data pointer gives the index to erase.
    WhenExecuted(aDelete, [this] {
        TReportBand* band = Canvas->SelectedBand();
        if (TReportObject* object = Canvas->SelectedObject())
            band->Objects.erase(band->Objects.begin() + (object - band->Objects.data()));
        else if (band)
            Canvas->Page()->Bands.erase(Canvas->Page()->Bands.begin() + (band - Canvas->Page()->Bands.data()));
        // The old index would now mean the next object or band, so the selection is dropped, which
        // also refreshes the canvas and the grid.
        Canvas->Select(-1);
    });
    WhenExecuted(aPreview, [this] { Preview(); });
    WhenExecuted(aQueryEdit, [this] { EditMasterQuery(); });
    WhenExecuted(aEditOk, [this] { SetModalResult(ModalResult::Ok); });
    WhenExecuted(aEditCancel, [this] { SetModalResult(ModalResult::Cancel); });
    ShowReport();
}

// The mode and the database have to be set before SetReport, since the settings key and the
// caption are made from them. The database may be null: the caption then has no alias and the
// query command does nothing.
void TfmReportDesigner::EditReport(TOraDatabase* database, TReport report)
{
    m_editing = true;
    m_editDatabase = database;
    for (TAction* file : {aNew, aOpen, aSave, aSaveAs})
        file->setVisible(false);
    m_fileMenu->menuAction()->setVisible(false);
    // The editor's own help is its "Designer Help".
    SetHelpContext(this, -1);
    for (TAction* editing : {aQueryEdit, aEditOk, aEditCancel})
        editing->setVisible(true);
    SetReport(std::move(report));
}

// Works on the first data set with Tag 5 on the data page, and does nothing without a database,
// such a page or such a data set. The builder gets a copy of the SQL, so the report changes only
// once it has been accepted.
void TfmReportDesigner::EditMasterQuery()
{
    TReportPage* data = m_report->FirstPage(TReportPageKind::Data);
    if (!data || !m_editDatabase)
        return;
    const auto master = std::ranges::find(data->DataSets, 5, &TReportDataSet::Tag);
    if (master == data->DataSets.end())
        return;
    QString sql = master->SQL;
    if (!ExecuteModalSQLBuilder(*m_editDatabase, sql))
        return;
    Touched();
    master->SQL = sql;
    ListDataSets();
}

// The editor works on its own copy of the report; the caller's is replaced after Ok and stays as
// it was when false is returned.
bool EditReportModal(TOraDatabase* database, TReport& report)
{
    TReportData data;
    if (database)
        data.Session = &database->GetSession();
    auto editor = CreateForm<TfmReportDesigner>(std::move(data));
    editor->EditReport(database, report);
    if (editor->ShowModal() != ModalResult::Ok)
        return false;
    report = editor->Report();
    return true;
}

void TfmReportDesigner::UpdateCaption()
{
    QString caption = m_editing ? GetLocalizedText("sEditReportCaption", "Report Editor")
                                : GetLocalizedText("sDesignReportCaption", "Report Designer");
    if (!m_fileName.isEmpty())
        caption += " - [" + m_fileName + "]";
    if (m_editing && m_editDatabase)
        caption += " - [" + *m_editDatabase->Alias + "]";
    SetCaption(caption);
    TfmBaseChild::UpdateCaption();
}

// The window owns the copy through m_copies; moving the unique_ptr leaves the data set at the
// address that Bind was given. The tree is listed again because it shows hosted names that the
// report does not use.
void TfmReportDesigner::BindCopy(const QString& name, TDataSet& rows)
{
    auto copy = std::make_unique<TMemoryDataSet>();
    copy->CopyFrom(rows);
    m_data.Bind(name, *copy);
    m_copies.push_back(std::move(copy));
    ListDataSets();
}

// The stand-alone designer takes the key from its own form storage. The editor builds it from the
// database's alias and the object kind, joined by a backslash, or passes an empty section without
// a database.
QString TfmReportDesigner::EngineSettingsKey() const
{
    if (!m_editing)
        return ReportEngineSettingsKey(GetFormStorageKey(), GetFormStorageSection());
    const QString kind = Server().GetFormStorageSectionName(GetObjectKind());
    return ReportEngineSettingsKey(Server().GetDBFormsRegistryKey(),
                                   m_editDatabase ? EncodeRegistryKeyName(m_editDatabase->Alias) + '\\' + kind
                                                  : QString());
}

// Has to follow a replacement of m_report: until SetPage runs, the canvas still points into the
// old report, so its page must not be used before that.
void TfmReportDesigner::ShowReport()
{
    m_report->SettingsKey = EngineSettingsKey();
    m_unchanged = TReportDefinitionFile::Write(*m_report);
    Touched();
    m_showingDataSet = false;
    Canvas->SetPage(m_report->FirstPage(TReportPageKind::Report));
    ListDataSets();
    UpdateCaption();
}

// With the file name cleared, the next Save asks for one.
void TfmReportDesigner::SetReport(TReport report)
{
    m_report = std::make_shared<TReport>(std::move(report));
    m_fileName.clear();
    ShowReport();
}

// Reads into a local report first, so a file that cannot be read leaves the open report and its
// name as they were.
void TfmReportDesigner::OpenFile(const QString& fileName)
{
    QStringList warnings;
    // Another extension than ".fr3" is taken as a report of the older engine, which cannot be read here, unless it
    // holds the newer one.
    std::shared_ptr<TReport> report;
    if (QFileInfo(fileName).suffix().compare(TReportDefinitionFile::Extension, Qt::CaseInsensitive) == 0) {
        report = std::make_shared<TReport>(TReportDefinitionFile::Load(fileName, &warnings));
    } else {
        const QByteArray content = ReadFileBytes(fileName);
        if (!IsNewerReportContent(content))
            RefuseOlderReport(QFileInfo(fileName).fileName());
        report = std::make_shared<TReport>(TReportDefinitionFile::Read(content, &warnings));
    }
    m_report = std::move(report);
    m_fileName = fileName;
    ShowReport();
    if (!warnings.isEmpty())
        ShowWarningBox(Tr("The report was opened without what is not known here."), warnings.join("\n"));
}

void TfmReportDesigner::SaveFile(const QString& fileName)
{
    // Named before writing, so that the file and the snapshot both hold the name: "sales.q1.fr3"
    // gives "sales.q1".
    if (m_report->Name.isEmpty())
        m_report->Name = QFileInfo(fileName).completeBaseName();
    TReportDefinitionFile::Save(*m_report, fileName);
    // If writing throws, this is not reached, so the old name and snapshot stay and the changes
    // still count as unsaved.
    m_fileName = fileName;
    m_unchanged = TReportDefinitionFile::Write(*m_report);
    Touched();
    UpdateCaption();
}

// The answer is kept in m_modified, so an edit has to empty that or it would be missed. Since
// contents are compared, a change that is taken back by hand counts as none.
bool TfmReportDesigner::IsModified() const
{
    if (!m_modified)
        m_modified = TReportDefinitionFile::Write(*m_report) != m_unchanged;
    return *m_modified;
}

bool TfmReportDesigner::ConfirmLeave()
{
    return !IsModified() || AskToSave(SaveQuestion(), [this] { return Save(false); });
}

// By itself the window asks about saving to a file. As an editor it closes at once after Ok or
// without changes; otherwise Yes becomes Ok, so that EditReportModal takes the report, No becomes
// Cancel, and another answer keeps the window open. The Cancel command therefore asks too when
// there are changes.
bool TfmReportDesigner::FormCloseQuery()
{
    if (!m_editing)
        return ConfirmLeave();
    if (GetModalResult() == ModalResult::Ok || !IsModified())
        return true;
    switch (AskYesNoCancel(SaveQuestion())) {
    case ModalResult::Yes:
        SetModalResult(ModalResult::Ok);
        return true;
    case ModalResult::No:
        SetModalResult(ModalResult::Cancel);
        return true;
    default:
        return false;
    }
}

// Returns false when the file dialog is cancelled, which tells ConfirmLeave's question that
// nothing was saved.
bool TfmReportDesigner::Save(bool asNew)
{
    QString fileName = m_fileName;
    if (asNew || fileName.isEmpty()) {
        const auto chosen = PromptSaveFile(this, {.Title = GetLocalizedText("sSaveReportAs", "Save Report As"),
                                                  .Filter = ReportFilter(),
                                                  .DefaultExtension = "fr3",
                                                  .FileName = m_report->Name,
                                                  .InitialDir = GetOraAppSettings().ReportDir});
        if (!chosen)
            return false;
        fileName = *chosen;
        GetOraAppSettings().ReportDir = QFileInfo(fileName).absolutePath();
    }
    SaveFile(fileName);
    return true;
}

// The canvas must have a page; ObjectActionsUpdate disables the command without one. The new band
// goes 20 below the lowest bottom, so that it is drawn last: bands at 20 and 60, each 20 high,
// reach down to 80 and give a Top of 100.
void TfmReportDesigner::AddBand(TBandKind kind)
{
    TReportPage& page = *Canvas->Page();
    double top = 0;
    for (const TReportBand& band : page.Bands)
        top = std::max(top, band.Top + band.Height);
    page.Bands.push_back(
        {.Kind = kind, .Name = m_report->UniqueName(BandKindName(kind).mid(4)), .Top = top + 20, .Height = 20});
    Canvas->Select(int(page.Bands.size()) - 1);
}

// Inserting at the front moves the other pages, so pointers into Pages no longer hold and the
// canvas is given its page again, which drops its selection. The returned reference holds until
// Pages changes next.
TReportPage& TfmReportDesigner::DataPage()
{
    if (TReportPage* data = m_report->FirstPage(TReportPageKind::Data))
        return *data;
    m_report->Pages.insert(m_report->Pages.begin(), {.Kind = TReportPageKind::Data, .Name = "Data"});
    Canvas->SetPage(m_report->FirstPage(TReportPageKind::Report));
    return m_report->Pages.front();
}

void TfmReportDesigner::AddDatabase()
{
    Touched();
    TOraDatabase* active = dmGlobal().GetActiveDatabase();
    // Checked before DataPage is called, so a refused command adds no page.
    if (!active)
        throw EError(Tr("Choose a registered database first."));
    DataPage().Databases.push_back({.Name = m_report->UniqueName("OraQuillonDatabase"),
                                    .DatabaseName = active->Name,
                                    .Login = active->Login,
                                    .OracleHome = active->DatabaseOracleHome});
    ListDataSets();
}

void TfmReportDesigner::AddQuery()
{
    Touched();
    TReportPage& data = DataPage();
    QString database;
    // Takes the first database in page order; the name stays empty if the report has none.
    for (const TReportPage& page : m_report->Pages)
        if (database.isEmpty() && !page.Databases.empty())
            database = page.Databases.front().Name;
    const QString name = m_report->UniqueName("Query");
    data.DataSets.push_back({.Kind = TDataSetKind::Query,
                             .Name = name,
                             .UserName = name,
                             .Database = database,
                             .SQL = "SELECT * FROM DUAL"});
    ListDataSets();
    // The tree was just rebuilt, so the new query is looked up by name. Making it current selects
    // it, and that shows its properties.
    for (int item = 0; item < tvData->topLevelItemCount(); ++item)
        if (tvData->topLevelItem(item)->text(0) == name)
            tvData->setCurrentItem(tvData->topLevelItem(item));
}

// A field's entry stands for the data set above it. The current item outlives a cleared selection,
// hence the isSelected test. A hosted name that the report does not use gives null.
TReportDataSet* TfmReportDesigner::SelectedDataSet()
{
    QTreeWidgetItem* item = tvData->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    while (item->parent())
        item = item->parent();
    return m_report->FindDataSet(item->text(0));
}

// Learns the field names by opening the data, so listing a query runs it on the server. A query
// without a session has no fields, and an EError ends the listing with what was collected so far.
QStringList TfmReportDesigner::FieldsOf(const TReportDataSet& dataSet)
{
    QStringList fields;
    try {
        TDataSet* rows = dataSet.Kind == TDataSetKind::Host ? m_data.FindHosted(dataSet.UserName) : nullptr;
        std::unique_ptr<TOracleDataSet> query;
        if (dataSet.Kind == TDataSetKind::Query) {
            TOracleSession* session = nullptr;
            // The connect function in m_data goes before the general hook; the session in m_data
            // serves when the named database is not found or yields none.
            const auto& connect = m_data.Connect ? m_data.Connect : ReportDatabaseConnectHook;
            if (const TReportDatabase* database = m_report->FindDatabase(dataSet.Database); database && connect)
                session = connect(*database);
            session = session ? session : m_data.Session;
            if (!session)
                return {};
            query = std::make_unique<TOracleDataSet>(session, dataSet.SQL);
            // The variables get empty values so that the query can be opened for its field names
            // without asking for input.
            for (const QString& variable : FindVariables(dataSet.SQL))
                query->Variables.Set(variable, TValue());
            query->Open();
            rows = query.get();
        }
        if (dataSet.Kind == TDataSetKind::Counted)
            return {"N"};
        if (rows && !rows->Active())
            rows->Open();
        for (int field = 0; rows && field < rows->FieldCount(); ++field)
            fields << rows->Field(field).FieldName;
    } catch (const EError&) {
        // A query that does not run yet lists no fields.
    }
    return fields;
}

// Deletes all items and builds new ones, so the selection is lost and a caller that needs it has
// to set it again. It also opens the report's queries again through FieldsOf and can take as long
// as they do.
void TfmReportDesigner::ListDataSets()
{
    const QSignalBlocker quiet(tvData);
    tvData->clear();
    for (const TReportDataSet* dataSet : m_report->DataSets()) {
        auto* item = new QTreeWidgetItem(tvData, {dataSet->UserName});
        for (const QString& field : FieldsOf(*dataSet))
            new QTreeWidgetItem(item, {field});
    }
    for (const auto& [name, rows] : m_data.Hosted)
        if (!m_report->FindDataSet(name)) {
            auto* item = new QTreeWidgetItem(tvData, {name});
            // A hosted data set that the report does not use is not opened for its fields, unlike
            // in FieldsOf.
            for (int field = 0; rows->Active() && field < rows->FieldCount(); ++field)
                new QTreeWidgetItem(item, {rows->Field(field).FieldName});
        }
    tvData->expandAll();
}

// The object is asked before the band, because a selected object has a selected band too. If the
// tree leads but no data set is selected, the grid is emptied.
void TfmReportDesigner::ShowProperties()
{
    std::vector<TPropertyGrid::TProperty> properties;
    if (m_showingDataSet) {
        if (const TReportDataSet* dataSet = SelectedDataSet())
            properties = ListProperties(DataSetProperties(), *dataSet, *m_report);
    } else if (const TReportObject* object = Canvas->SelectedObject()) {
        properties = ListProperties(ObjectProperties(), *object, *m_report);
    } else if (const TReportBand* band = Canvas->SelectedBand()) {
        properties = ListProperties(BandProperties(), *band, *m_report);
    } else if (const TReportPage* page = Canvas->Page()) {
        properties = ListProperties(PageProperties(), *page, *m_report);
    }
    pgProperties->SetProperties(properties);
}

// Must choose its target in the same order as ShowProperties, since the name is looked up in that
// target's rows. A refused value throws out of here, so the tree and canvas are not refreshed.
void TfmReportDesigner::ApplyProperty(const QString& name, const QString& value)
{
    Touched();
    if (m_showingDataSet) {
        TReportDataSet* dataSet = SelectedDataSet();
        if (!dataSet)
            return;
        // The qualifier is needed because the method of the same name hides the template inside
        // this class.
        quillon::ApplyProperty(DataSetProperties(), *dataSet, name, value, *m_report);
        // The fields follow the query; the data set stays chosen.
        const QString selected = dataSet->UserName;
        ListDataSets();
        // The name was read after the change, so a renamed data set is found again. Signals are
        // blocked because the grid is still reporting this change and must not be filled anew.
        for (int item = 0; item < tvData->topLevelItemCount(); ++item)
            if (tvData->topLevelItem(item)->text(0) == selected) {
                const QSignalBlocker quiet(tvData);
                tvData->setCurrentItem(tvData->topLevelItem(item));
            }
        return;
    }
    if (TReportObject* object = Canvas->SelectedObject())
        quillon::ApplyProperty(ObjectProperties(), *object, name, value, *m_report);
    else if (TReportBand* band = Canvas->SelectedBand())
        quillon::ApplyProperty(BandProperties(), *band, name, value, *m_report);
    else if (TReportPage* page = Canvas->Page())
        quillon::ApplyProperty(PageProperties(), *page, name, value, *m_report);
    // Not done through Changed, which would call OnSelected and refill the grid during its own
    // callback.
    Canvas->update();
    Canvas->setMinimumSize(Canvas->sizeHint());
}

void TfmReportDesigner::Preview()
{
    // Takes the report as it stands in memory, so unsaved edits show in the preview.
    auto prepared = PrepareReport(m_report, m_data);
    RunDialog<TfmReportPreview>(std::move(prepared));
}

void TfmReportDesigner::ObjectActionsUpdate()
{
    TfmBaseChild::ObjectActionsUpdate();
    const bool page = Canvas->Page() != nullptr;
    aAddBand->setEnabled(page);
    // The insert commands need a selected band, though the object goes into the band that is then
    // pressed, which may be another.
    aInsertText->setEnabled(page && Canvas->SelectedBand());
    aInsertLine->setEnabled(page && Canvas->SelectedBand());
    aInsertPicture->setEnabled(page && Canvas->SelectedBand());
    aInsertRichText->setEnabled(page && Canvas->SelectedBand());
    aDelete->setEnabled(Canvas->SelectedBand() != nullptr);
}

} // namespace quillon
