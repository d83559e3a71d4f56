#include "reports/viewer/report_view.h"

#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"
#include "foundation/escapes.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "reportengine/definition_file.h"
#include "reportengine/expression.h"
#include "reportengine/prepare.h"
#include "reports/designer/report_designer.h"
#include "reports/preview/report_preview.h"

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
    m_name = name;
    m_type = type;
    if (TOraDatabase* database = GetManagerDatabase())
        database->Get<TOraReports>().RefreshNames();
    if (!Item()) {
        ShowErrorBox(FormatLocalizedText(
            "sEditingObjectNotFoundFmt",
            "%s '%s' not found in current database.\r\nProbably it has been deleted or renamed from outside.",
            Tr("Report"), name));
        return false;
    }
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
    const TOraReport* item = Item();
    if (!item)
        return false;
    paPreview->setText(GetLocalizedText("sLoadingReport", "Loading Report..."));
    if (m_preview)
        m_preview->hide();
    try {
        if (m_type == ReportType::OldFile)
            throw EReportError(Tr("\"%s\" is a report of the older report engine, whose files cannot be read here. "
                                  "Open it where it was made and save it as an \".fr3\" file.",
                                  item->GetFilePath()));
        auto report = std::make_shared<TReport>(TReportDefinitionFile::Read(*item->Content));
        if (report->Name.isEmpty())
            report->Name = m_name;
        m_report = std::move(report);
        ShowPrepared();
        m_reportLoaded = true;
    } catch (const EError& error) {
        ShowLoadError(error.Message());
    }
    return m_reportLoaded;
}

void TfmOraViewReport::ShowPrepared()
{
    TReportData data;
    if (TOraDatabase* database = GetManagerDatabase())
        data.Session = &database->GetSession();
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
