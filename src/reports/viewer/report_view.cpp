#include "reports/viewer/report_view.h"

#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"
#include "foundation/escapes.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "reportengine/definition_file.h"
#include "reportengine/expression.h"
#include "reportengine/older_report.h"
#include "reportengine/prepare.h"
#include "reports/designer/report_designer.h"
#include "reports/preview/report_preview.h"
#include "server/explorer_interface.h"
#include "server/server.h"

#include <QFileInfo>
#include <QPrinter>
#include <QVBoxLayout>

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
    auto* layout = new QVBoxLayout(paClient);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(paPreview);
    AddCommands(ngGeneral, {aRefresh, aEditReport, aCompile, aSaveReportAs, aPrint});
    nbNavBar->AddGroup(ngReports);
    ngReports->AddControl(cbReports);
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

TOraReport* TfmOraViewReport::Item() const
{
    TOraDatabase* database = GetManagerDatabase();
    return database && !m_name.isEmpty() ? database->Get<TOraReports>().FindByName(m_name, m_type) : nullptr;
}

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
        FillReports();
        return false;
    }
    if (!database || !database->Get<TOraReports>().FindByName(name, type)) {
        ShowErrorBox(FormatLocalizedText(
            "sEditingObjectNotFoundFmt",
            "%s '%s' not found in current database.\r\nProbably it has been deleted or renamed from outside.",
            Tr("Report"), name));
        FillReports();
        return false;
    }
    m_name = name;
    m_type = type;
    const bool loaded = LoadAndShow();
    SetModified(false);
    FillReports();
    UpdateCaption();
    return loaded;
}

void TfmOraViewReport::FillReports()
{
    const QSignalBlocker quiet(cbReports);
    cbReports->clear();
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    for (const TOraReport& report : database->Get<TOraReports>()) {
        if (report.IsNew())
            continue;
        const ObjectKind kind = report.Type == ReportType::Repository ? ObjectKind::DatabaseReport
                                : report.Type == ReportType::File     ? ObjectKind::FileReport
                                                                      : ObjectKind::OldFileReport;
        const QString suffix = ReportFileExtension(report.Type);
        cbReports->addItem(KindIcon(kind), report.GetName() + (suffix.isEmpty() ? QString() : " (" + suffix + ")"),
                           int(*report.Type));
        cbReports->setItemData(cbReports->count() - 1, report.GetName(), Qt::UserRole + 1);
        if (report.GetName() == m_name && report.Type == m_type)
            cbReports->setCurrentIndex(cbReports->count() - 1);
    }
}

void TfmOraViewReport::SwitchTo(const QString& name, ReportType type)
{
    if (name == m_name && type == m_type)
        return;
    if (IsModified()) {
        const ModalResult answer =
            AskToSaveChanges(Tr("The report \"%s\" has been modified. Do you wish to save changes?", m_name));
        if (answer == ModalResult::Cancel || (answer == ModalResult::Yes && !CompileObject())) {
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
    if (cbReports->count() == 0)
        PostClose();
    else
        OpenReport(cbReports->itemData(0, Qt::UserRole + 1).toString(), ReportType(cbReports->itemData(0).toInt()));
}

bool TfmOraViewReport::LoadAndShow()
{
    m_reportLoaded = false;
    TOraReport* item = Item();
    if (!item)
        return false;
    paPreview->setText(GetLocalizedText("sLoadingReport", "Loading Report..."));
    if (m_preview)
        m_preview->hide();
    try {
        std::optional<TReport> loaded = m_type == ReportType::OldFile ? ConvertOldReportFile(*item)
                                        : m_type == ReportType::Repository
                                            ? LoadDatabaseReport(*item)
                                            : TReportDefinitionFile::Read(*item->Content);
        if (!loaded) {
            paPreview->setText({});
            return false;
        }
        auto report = std::make_shared<TReport>(std::move(*loaded));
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

TReportConversion TfmOraViewReport::Conversion() const
{
    const TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return TReportConversion({});
    return TReportConversion({.Name = database->Name,
                              .LoginPrompt = database->LoginPrompt(),
                              .Host = database->Host,
                              .Login = database->Login,
                              .OracleHome = database->DatabaseOracleHome,
                              .ConnectAs = EnumName(*database->ConnectAs)});
}

bool TfmOraViewReport::AskToConvert() const
{
    return ConfirmYesNo(FormatLocalizedText("sAskTransform",
                                            "%s uses the new report format (FR3).\r\nTo work with the old report you "
                                            "should convert it to the new format.\r\nDo you wish to convert the report "
                                            "now?",
                                            Server().GetProductShortTitle()));
}

std::optional<TReport> TfmOraViewReport::LoadDatabaseReport(TOraReport& item)
{
    if (IsNewerReportContent(*item.Content))
        return TReportDefinitionFile::Read(*item.Content);
    // Read before asking: a report that cannot be read is not offered for conversion.
    const QString name = item.GetName();
    const QByteArray newer = ReadOlderReport(*item.Content, name);
    if (!AskToConvert())
        return std::nullopt;
    TReport report = TReportDefinitionFile::Read(Conversion().FixConvertedReport(QString::fromUtf8(newer)).toUtf8());
    // The old row stays under a tilde and its name; the converted one takes the name. When that cannot be stored,
    // the old row gets its name back, and the repository is as it was.
    TOraReports& reports = GetManagerDatabase()->Get<TOraReports>();
    item.SetName("~" + name);
    item.ApplyChanges();
    TOraReport& converted = reports.AddNewItem(name);
    converted.Type = ReportType::Repository;
    converted.Content = TReportDefinitionFile::Write(report);
    try {
        converted.ApplyChanges();
    } catch (...) {
        for (int index = reports.Count() - 1; index >= 0; --index)
            if (&reports.GetItem(index) == &converted) {
                reports.DeleteItem(index);
                break;
            }
        IgnoringErrors([&] {
            item.SetName(name);
            item.ApplyChanges();
        });
        throw;
    }
    Explorer().RefreshObjectKind(CollectionKind::Reports, *GetManagerDatabase());
    return report;
}

std::optional<TReport> TfmOraViewReport::ConvertOldReportFile(TOraReport& item)
{
    TOraDatabase& database = *GetManagerDatabase();
    const QString name = item.GetName();
    const QByteArray newer = ReadOlderReport(*item.Content, item.GetFilePath());
    const QString target = ReportFilePath(database.ReportDir, name, ReportType::File);
    // A report of the newer format of that name is not overwritten.
    if (QFileInfo::exists(target))
        throw EReportError(Tr("The report cannot be converted, as the file \"%s\" exists already.", target));
    if (!AskToConvert())
        return std::nullopt;
    std::optional<TReport> report;
    try {
        WriteFileSafely(target, Conversion().FixConvertedReport(QString::fromUtf8(newer)).toUtf8());
        report = TReportDefinitionFile::Load(target);
        QFile old(ReportFilePath(database.ReportDir, name, ReportType::OldFile));
        if (!old.rename(ReportFilePath(database.ReportDir, "~" + name, ReportType::OldFile)))
            throw EFileError(Tr("Cannot rename \"%s\": %s", old.fileName(), old.errorString()));
    } catch (...) {
        // A failed conversion leaves the older report alone and no new file.
        QFile::remove(target);
        throw;
    }
    m_type = ReportType::File;
    database.Get<TOraReports>().RefreshNames();
    Explorer().RefreshObjectKind(CollectionKind::Reports, database);
    return report;
}

void TfmOraViewReport::ShowPrepared()
{
    TReportData data;
    if (TOraDatabase* database = GetManagerDatabase())
        data.Session = &database->GetSession();
    // The reports of a database's view windows share one place for the preview's settings.
    m_report->SettingsKey = ReportEngineSettingsKey(GetFormStorageKey(), TfmBaseDBDepend::GetFormStorageSection());
    auto prepared = PrepareReport(m_report, data);
    if (m_preview)
        m_preview->Destroy();
    m_preview = CreateForm<TfmReportPreview>(std::move(prepared)).release();
    m_preview->setParent(paClient, Qt::Widget);
    paClient->layout()->addWidget(m_preview);
    paPreview->hide();
    m_preview->show();
}

void TfmOraViewReport::ShowLoadError(const QString& message)
{
    if (m_preview)
        m_preview->hide();
    paPreview->setText({});
    paPreview->show();
    ShowErrorBox(GetLocalizedText("sLoadingReportErrorFmt",
                                  "An error occured when loading the report. The report cannot be prepared."),
                 message);
}

bool TfmOraViewReport::EditReport()
{
    TReport edited = *m_report;
    if (!EditReportModal(GetManagerDatabase(), edited))
        return false;
    m_report = std::make_shared<TReport>(std::move(edited));
    SetModified(true);
    try {
        ShowPrepared();
    } catch (const EError& error) {
        ShowLoadError(error.Message());
    }
    return true;
}

bool TfmOraViewReport::CompileObject()
{
    TOraReport* item = Item();
    if (!item)
        return false;
    try {
        item->Content = TReportDefinitionFile::Write(*m_report);
        item->ApplyChanges();
    } catch (const EError& error) {
        ShowErrorBox(error.Message());
        return false;
    }
    SetModified(false);
    Explorer().UpdateObjectNode(*item);
    return true;
}

void TfmOraViewReport::SaveReportAs(const QString& fileName) const
{
    TReportDefinitionFile::Save(*m_report, fileName);
}

void TfmOraViewReport::SelectDatabaseFromBar(TOraDatabase* database)
{
    TOraDatabase* previous = GetManagerDatabase();
    if (database && database != previous) {
        if (!EnsureDatabaseActive(database))
            return;
        TOraReports& reports = database->Get<TOraReports>();
        reports.RefreshNames();
        if (reports.Count() == 0) {
            ShowInformationBox(
                previous ? FormatLocalizedText("sDatabaseWoObjectsPrevFmt",
                                               "The database '%s' has no %s. Previous database will be applied!",
                                               *database->Alias, Tr("reports"))
                         : FormatLocalizedText("sDatabaseWoObjectsCloseFmt",
                                               "The database '%s' has no %s. The editor will be closed!",
                                               *database->Alias, Tr("reports")));
            if (previous)
                RefreshHostList();
            else
                PostClose();
            return;
        }
    }
    TfmBaseDBDepend::SelectDatabaseFromBar(database);
}

void TfmOraViewReport::PrintWindow()
{
    if (m_preview)
        m_preview->Print();
}

QString TfmOraViewReport::GetFormStorageSection() const
{
    const QString section = TfmBaseDBDepend::GetFormStorageSection();
    if (section.isEmpty() || m_name.isEmpty())
        return {};
    return section + '\\' + EncodeRegistryKeyName(m_name) + QString::number(int(m_type));
}

void TfmOraViewReport::UpdateCaption()
{
    const TOraDatabase* database = GetManagerDatabase();
    SetCaption(Tr("Report") + (m_name.isEmpty() ? QString() : " " + m_name)
               + (database ? " - [" + *database->Alias + "]" : QString()));
    TfmBaseDBDepend::UpdateCaption();
}

void TfmOraViewReport::ObjectActionsUpdate()
{
    TfmBaseDBDepend::ObjectActionsUpdate();
    const bool shown = m_preview && m_preview->isVisible() && !m_name.isEmpty();
    aSaveReportAs->setEnabled(shown);
    aPrint->setEnabled(shown);
    aCompile->setEnabled(shown && IsModified());
    aRefresh->setEnabled(!m_name.isEmpty());
    aEditReport->setEnabled(m_reportLoaded);
}

TfmOraViewReport* OpenReportView(const QString& name, ReportType type, TOraDatabase& database)
{
    if (!database.Get<TOraReports>().FindByName(name, type))
        database.Get<TOraReports>().RefreshNames();
    if (!database.Get<TOraReports>().FindByName(name, type))
        return nullptr;
    for (TKeshBaseForm* form : AllForms()) {
        if (auto* window = dynamic_cast<TfmOraViewReport*>(form); window && window->GetManagerDatabase() == &database
                                                                  && window->GetObjectName() == name
                                                                  && window->GetReportType() == type) {
            window->Show();
            return window;
        }
    }
    auto* window = OpenForm<TfmOraViewReport>();
    window->SetManagerDatabase(&database);
    window->OpenReport(name, type);
    return window;
}

} // namespace quillon
