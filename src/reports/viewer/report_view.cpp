/*
 * Keeps a window on one report of a registered database, identified by its name and type, and
 * shows it through an embedded preview. Opening, switching and refreshing lead to LoadAndShow,
 * which reads the stored content into m_report; ShowPrepared then prepares that and puts a new
 * preview in place. Editing replaces m_report and prepares again, and only CompileObject writes it
 * back to the database's list. Whether a report was read and whether it is visible are separate
 * states, because one that fails to prepare can still be edited. The name and type must be set
 * before loading, since the stored item is looked up by them.
 */
#include "reports/viewer/report_view.h"

#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"
#include "foundation/escapes.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "reportengine/definition_file.h"
#include "reportengine/engine_language.h"
#include "reportengine/expression.h"
#include "reportengine/older_report.h"
#include "reportengine/prepare.h"
#include "reports/designer/report_designer.h"
#include "reports/preview/report_preview.h"
#include "server/explorer_interface.h"
#include "server/explorer_object.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"
#include "sqlwindow/sql_help.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quillon {

namespace {

constexpr int HelpContext = 9184;

} // namespace

TfmOraViewReport::TfmOraViewReport()
{
    SetHelpContext(this, HelpContext);
    setWindowTitle(Tr("Report Editor"));
    aCompile->setText(Tr("Save Report"));
    aCompile->setIcon(Icon("document-save"));
    paPreview->setAlignment(Qt::AlignCenter);
    // Its text is the state of the loading, which the window sets in the language of the moment.
    Localizer.Exclude(paPreview);
    auto* layout = new QVBoxLayout(paClient);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(paPreview);
    AddCommands(ngGeneral, {aRefresh, aEditReport, aCompile, aSaveReportAs, aPrint});
    nbNavBar->AddGroup(ngReports);
    ngReports->AddControl(cbReports);
    // Qt sends this signal only for a choice of the user. The plain name is taken from the item's
    // data, as the visible text may have a file extension added.
    When(cbReports, &QComboBox::activated, [this](int index) {
        SwitchTo(cbReports->itemData(index, Qt::UserRole + 1).toString(),
                 ReportType(cbReports->itemData(index).toInt()));
    });
    WhenExecuted(aRefresh, [this] { RefreshWindow(); });
    WhenExecuted(aEditReport, [this] { EditReport(); });
    WhenExecuted(aSaveReportAs, [this] {
        if (const auto fileName = PromptSaveFile(this, {.Title = Tr("Save Report as..."),
                                                        .Filter = "FastReport files (*.fr3)|*.fr3",
                                                        .DefaultExtension = "fr3",
                                                        .FileName = m_name + ".fr3"}))
            SaveReportAs(*fileName);
    });
}

TfmOraViewReport::~TfmOraViewReport() = default;

// Looks the item up anew at each call instead of keeping a pointer to it. Null when there is no
// database, no name yet, or no such report any more.
TOraReport* TfmOraViewReport::Item() const
{
    TOraDatabase* database = GetManagerDatabase();
    return database && !m_name.isEmpty() ? database->Get<TOraReports>().FindByName(m_name, m_type) : nullptr;
}

// Replaces the shown report without asking about unsaved changes, so that question belongs before
// the call, as in SwitchTo. The result is true once the content was read, even if preparing it
// failed.
bool TfmOraViewReport::OpenReport(const QString& name, ReportType type)
{
    // The report is read afresh; when it cannot be, or is gone, the window keeps the one it shows.
    TOraDatabase* database = GetManagerDatabase();
    try {
        if (database)
            database->Get<TOraReports>().RefreshNames();
    } catch (const EError& error) {
        ShowErrorBox(FormatLocalizedText("sRefreshObjectErrorFmt", "Can't refresh %s '%s'.\r\n%s", Tr("report"), name,
                                         error.Message()));
        // The user may have picked another entry in the box already; filling it again selects the
        // report that is still shown.
        FillReports();
        return false;
    }
    // Also reached without a database, which gives the same message.
    if (!database || !database->Get<TOraReports>().FindByName(name, type)) {
        ShowErrorBox(FormatLocalizedText(
            "sEditingObjectNotFoundFmt",
            "%s '%s' not found in current database.\r\nProbably it has been deleted or renamed from outside.",
            Tr("Report"), name));
        FillReports();
        return false;
    }
    // Set before loading, because Item, the error texts and the report's fallback name use them.
    m_name = name;
    m_type = type;
    const bool loaded = LoadAndShow();
    SetModified(false);
    // Comes after the name has changed, so that the box selects the new report.
    FillReports();
    UpdateCaption();
    return loaded;
}

void TfmOraViewReport::FillReports()
{
    // Clearing and filling would otherwise send signals as if the selection had changed.
    const QSignalBlocker quiet(cbReports);
    cbReports->clear();
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    for (const TOraReport& report : database->Get<TOraReports>()) {
        // A new item has not been stored yet, so there is nothing to open.
        if (report.IsNew())
            continue;
        // The reports of the repository and the ".fr3" files have images of their own, any other the default one.
        const ObjectKind kind = ReportKindOrDefault(int(*report.Type));
        const QString suffix = ReportFileExtension(report.Type);
        cbReports->addItem(KindIcon(kind), report.GetName() + (suffix.isEmpty() ? QString() : " (" + suffix + ")"),
                           int(*report.Type));
        // Kept apart from the text, which may end in an extension in brackets. The type is the
        // item's ordinary data, and SwitchTo and RefreshContents need both.
        cbReports->setItemData(cbReports->count() - 1, report.GetName(), Qt::UserRole + 1);
        // Both are compared, since a name can occur under more than one type.
        if (report.GetName() == m_name && report.Type == m_type)
            cbReports->setCurrentIndex(cbReports->count() - 1);
    }
}

// Answering no goes on to OpenReport, which drops the changes; answering yes goes on only when
// they were saved.
void TfmOraViewReport::SwitchTo(const QString& name, ReportType type)
{
    if (name == m_name && type == m_type)
        return;
    if (IsModified()) {
        const ModalResult answer =
            AskToSaveChanges(Tr("The report \"%s\" has been modified. Do you wish to save changes?", m_name));
        if (answer == ModalResult::Cancel || (answer == ModalResult::Yes && !CompileObject())) {
            // The box already shows the refused choice, so it is set back to the current report.
            FillReports();
            return;
        }
    }
    OpenReport(name, type);
}

void TfmOraViewReport::RefreshContents()
{
    if (m_name.isEmpty())
        return;
    if (TOraDatabase* database = GetManagerDatabase())
        database->Get<TOraReports>().RefreshNames();
    if (Item()) {
        LoadAndShow();
        FillReports();
        return;
    }
    // The report is gone: the first one left takes its place, or the window closes.
    FillReports();
    // FillReports has just listed what is left. An empty box means that there is nothing to open,
    // or no database.
    if (cbReports->count() == 0)
        PostClose();
    else
        OpenReport(cbReports->itemData(0, Qt::UserRole + 1).toString(), ReportType(cbReports->itemData(0).toInt()));
}

void TfmOraViewReport::SelectEngineLanguage()
{
    const TAppLocalization& localization = GetOraAppSettings().GetLocalization();
    // The -1 asks for the file that applies while no language is chosen.
    const QString wanted =
        QDir(localization.DefaultDir)
            .filePath(EngineLanguageFileName(IsLanguageSelected() ? localization.ActiveLanguage : -1));
    // The engine's texts serve every window, and another one may have loaded other texts since this one did.
    if (EngineLanguageFile() != wanted)
        LoadEngineLanguage(wanted);
}

// Reads the stored content and prepares it. Reading decides the result: a report that was read but
// could not be prepared gives true, with the error already shown.
bool TfmOraViewReport::LoadAndShow()
{
    // Cleared first, so that after a failed read the edit command stays off while m_report still
    // holds the previous report.
    m_reportLoaded = false;
    TOraReport* item = Item();
    if (!item)
        return false;
    SelectEngineLanguage();
    paPreview->setText(GetLocalizedText("sLoadingReport", "Loading Report..."));
    // Only hidden for now. ShowPrepared destroys it once its successor has been prepared.
    if (m_preview)
        m_preview->hide();
    try {
        // A report of the older engine, as a file or as a row of the repository, cannot be read here.
        if (m_type == ReportType::OldFile)
            RefuseOlderReport(item->GetFilePath());
        if (m_type == ReportType::Repository && !IsNewerReportContent(*item->Content))
            RefuseOlderReport(m_name);
        // Read into a local object, so content that cannot be read leaves m_report as it was.
        auto report = std::make_shared<TReport>(TReportDefinitionFile::Read(*item->Content));
        // The preview uses this name for its caption and as the suggested file name of an export.
        if (report->Name.isEmpty())
            report->Name = m_name;
        m_report = std::move(report);
        // A report that does not prepare can still be edited, which is how its fault is mended.
        m_reportLoaded = true;
        ShowPrepared();
    } catch (const EError& error) {
        ShowLoadError(error.Message());
    }
    return m_reportLoaded;
}

// Prepares m_report and swaps the preview. Errors are left to the callers, LoadAndShow and
// EditReport, which both pass them to ShowLoadError.
void TfmOraViewReport::ShowPrepared()
{
    TReportData data;
    if (TOraDatabase* database = GetManagerDatabase())
        data.Session = &database->GetSession();
    // The reports of a database's view windows share one place for the preview's settings.
    m_report->SettingsKey = ReportEngineSettingsKey(GetFormStorageKey(), TfmBaseDBDepend::GetFormStorageSection());
    // The settings key has to be set by now, because the preview's constructor reads it from the
    // prepared report to restore the zoom. If preparing throws, the old preview has not been
    // destroyed yet.
    auto prepared = PrepareReport(m_report, data);
    if (m_preview)
        m_preview->Destroy();
    // The form gives up its owning pointer here, and the client panel becomes the Qt parent on the
    // next line. m_preview is a QPointer, so it turns null when the preview is deleted.
    m_preview = CreateForm<TfmReportPreview>(std::move(prepared)).release();
    m_preview->setParent(paClient, Qt::Widget);
    // Has to follow the creation, since the preview's constructor sets the topic of a separate
    // viewer.
    SetHelpContext(m_preview, 0);
    paClient->layout()->addWidget(m_preview);
    paPreview->hide();
    m_preview->show();
}

// Leaves an empty panel in place of the preview. With the preview hidden, ObjectActionsUpdate
// turns off saving, saving as and printing.
void TfmOraViewReport::ShowLoadError(const QString& message)
{
    if (m_preview)
        m_preview->hide();
    // Removes the loading text, which would otherwise stay behind the error message.
    paPreview->setText({});
    paPreview->show();
    ShowErrorBox(GetLocalizedText("sLoadingReportErrorFmt",
                                  "An error occured when loading the report. The report cannot be prepared."),
                 message);
}

bool TfmOraViewReport::EditReport()
{
    // The editor works on a copy, so cancelling leaves the shown report untouched.
    TReport edited = *m_report;
    if (!EditReportModal(GetManagerDatabase(), edited))
        return false;
    // A new object is made instead of changing the old one, because the preview still on screen
    // was prepared from the old pointer.
    m_report = std::make_shared<TReport>(std::move(edited));
    // Marked before preparing, so the changes count as unsaved even if the edited report cannot be
    // prepared.
    SetModified(true);
    try {
        ShowPrepared();
    } catch (const EError& error) {
        ShowLoadError(error.Message());
    }
    return true;
}

// Writes m_report into the database's item for it. When writing fails, the modified mark stays,
// and SwitchTo relies on the false result to stay with the current report.
bool TfmOraViewReport::CompileObject()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database || m_name.isEmpty())
        return false;
    // A report that has gone from the database since it was shown is stored anew, so that the changes are kept.
    TOraReports& reports = database->Get<TOraReports>();
    TOraReport* item = Item();
    // Remembered because a newly added item must be removed again on failure, and shown in the box
    // and the explorer on success.
    const bool added = !item;
    if (added) {
        item = &reports.AddNewItem(m_name);
        item->Type = m_type;
    }
    try {
        item->Content = TReportDefinitionFile::Write(*m_report);
        item->ApplyChanges();
    } catch (const EError& error) {
        // Takes the added item out again, so that the list does not keep a report that was never
        // written. It is found by its address, not by its name.
        if (added)
            for (int index = reports.Count() - 1; index >= 0; --index)
                if (&reports.GetItem(index) == item) {
                    reports.DeleteItem(index);
                    break;
                }
        // An EAbort ends the saving without a message; the method still returns false.
        if (!dynamic_cast<const EAbort*>(&error))
            ShowErrorBox(error.Message());
        return false;
    }
    SetModified(false);
    // An existing item is already in the box and the caption, so only an added one needs these
    // steps.
    if (added) {
        FillReports();
        Explorer().LocateObject(TObjectKey::Of(*item));
        UpdateCaption();
    }
    Explorer().UpdateObjectNode(*item);
    return true;
}

// Writes the report as it is in the window, with unsaved edits. The window keeps its name, its
// type and its modified mark.
void TfmOraViewReport::SaveReportAs(const QString& fileName) const
{
    TReportDefinitionFile::Save(*m_report, fileName);
}

void TfmOraViewReport::SelectDatabaseFromBar(TOraDatabase* database)
{
    TOraDatabase* previous = GetManagerDatabase();
    // No database, or the one already in use, goes straight to the base class.
    if (database && database != previous) {
        if (!EnsureDatabaseActive(database))
            return;
        TOraReports& reports = database->Get<TOraReports>();
        // Read afresh before counting, so that the decision does not rest on an outdated list.
        reports.RefreshNames();
        if (reports.Count() == 0) {
            ShowInformationBox(
                previous ? FormatLocalizedText("sDatabaseWoObjectsPrevFmt",
                                               "The database '%s' has no %s. Previous database will be applied!",
                                               *database->Alias, Tr("reports"))
                         : FormatLocalizedText("sDatabaseWoObjectsCloseFmt",
                                               "The database '%s' has no %s. The editor will be closed!",
                                               *database->Alias, Tr("reports")));
            // The base class is not called on this path, so the window stays with its previous
            // database and only the list of hosts is refreshed. A window that had none closes.
            if (previous)
                RefreshHostList();
            else
                PostClose();
            return;
        }
    }
    TfmBaseDBDepend::SelectDatabaseFromBar(database);
}

void TfmOraViewReport::ShowSQLHelp()
{
    constexpr int ReportHelpTopic = 39;
    ShowSqlReferenceHelp(ReportHelpTopic);
}

void TfmOraViewReport::wheelEvent(QWheelEvent* event)
{
    // The event goes to the scroll bar directly, and is accepted below in either case, so that it
    // does not travel on to the parent widgets.
    if (m_preview && m_preview->isVisible())
        QCoreApplication::sendEvent(m_preview->Preview->verticalScrollBar(), event);
    event->accept();
}

void TfmOraViewReport::PrintWindow()
{
    if (m_preview)
        m_preview->Print();
}

QString TfmOraViewReport::GetFormStorageSection() const
{
    const QString section = TfmBaseDBDepend::GetFormStorageSection();
    // An empty section means that the window's state is not stored, which holds until a report has
    // a name.
    if (section.isEmpty() || m_name.isEmpty())
        return {};
    // The type's number follows the encoded name, so two reports that share a name but not a type
    // keep separate state.
    return section + '\\' + EncodeRegistryKeyName(m_name) + QString::number(int(m_type));
}

void TfmOraViewReport::UpdateCaption()
{
    const TOraDatabase* database = GetManagerDatabase();
    // For a report Sales in a database with the alias PROD, the English caption reads "Report
    // Sales - [PROD]".
    SetCaption(Tr("Report") + (m_name.isEmpty() ? QString() : " " + m_name)
               + (database ? " - [" + *database->Alias + "]" : QString()));
    TfmBaseDBDepend::UpdateCaption();
}

void TfmOraViewReport::ObjectActionsUpdate()
{
    TfmBaseDBDepend::ObjectActionsUpdate();
    // True only while a prepared report is on screen; a failed load or preparation hides the
    // preview and so turns this off.
    const bool shown = m_preview && m_preview->isVisible() && !m_name.isEmpty();
    aSaveReportAs->setEnabled(shown);
    aPrint->setEnabled(shown);
    aCompile->setEnabled(shown && IsModified());
    aRefresh->setEnabled(!m_name.isEmpty());
    // Depends on reading alone. A report that fails to prepare can be edited, but the save command
    // stays off until it prepares again.
    aEditReport->setEnabled(m_reportLoaded);
}

TfmOraViewReport* OpenReportView(const QString& name, ReportType type, TOraDatabase& database)
{
    // The names are read again only when the report is not in the known list, so opening a known
    // one skips that step.
    if (!database.Get<TOraReports>().FindByName(name, type))
        database.Get<TOraReports>().RefreshNames();
    if (!database.Get<TOraReports>().FindByName(name, type))
        return nullptr;
    for (TKeshBaseForm* form : AllForms()) {
        // Database, name and type must all agree; a window on a report of the same name in another
        // database does not count.
        if (auto* window = dynamic_cast<TfmOraViewReport*>(form); window && window->GetManagerDatabase() == &database
                                                                  && window->GetObjectName() == name
                                                                  && window->GetReportType() == type) {
            window->Show();
            return window;
        }
    }
    // A QPointer, because enforcing the limit may close this very window. The function then
    // returns null instead of a dangling pointer.
    const QPointer<TfmOraViewReport> window = OpenForm<TfmOraViewReport>();
    // The database comes first, since OpenReport looks the report up in it. The result of
    // OpenReport is not used, so the window stays open even when loading fails.
    window->SetManagerDatabase(&database);
    window->OpenReport(name, type);
    // The oldest windows give way when the settings limit how many are open; the new one may be among them.
    EnforceEditorsLimit();
    return window;
}

} // namespace quillon
