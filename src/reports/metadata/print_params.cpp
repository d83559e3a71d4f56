/*
 * Prints, previews or opens the designer for the report of a single object, with boxes for the
 * parts to include. ShowObjectPrintDialog passes in the object and its kind, and the kind decides
 * which boxes can be ticked. The Print and OK buttons both go through PrepareReport, which reads
 * the boxes and builds the pages, and hand the result to a preview window that prints or shows it.
 */
#include "reports/metadata/print_params.h"

#include "controls/core/widget_tree.h"
#include "controls/kit.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "reports/designer/report_designer.h"
#include "reports/preview/report_preview.h"
#include "settings/app_settings.h"

#include <QPrintDialog>
#include <QPrinter>

namespace quillon {
namespace {

constexpr int HelpContext = 9153;

} // namespace

TfmOraPrintParams::TfmOraPrintParams()
{
    setWindowTitle(Tr("Printing options"));
    SetHelpContext(this, HelpContext);
    for (QCheckBox* box : {chFields, chForeignKeys, chIndices, chChecks, chDescription, chTriggers, chDDL, chKeys}) {
        box->setChecked(true);
        box->setCursor(Qt::PointingHandCursor);
    }
    Lay(gbCategories,
        Form{{chFields, chKeys}, {chIndices, chForeignKeys}, {chDescription, chChecks}, {chDDL, chTriggers}});
    Lay(this, Row{Grow{gbCategories}, Column{buPrint, buOk, buDesign, buCancel, Stretch{}}});
    buPrint->setDefault(true);
    // The pages are built before the printer is asked for, so an object that cannot be reported
    // never brings up the print dialog.
    When(buPrint, &QPushButton::clicked, [this] {
        auto pages = PrepareReport();
        if (!pages)
            return;
        QPrinter printer;
        if (QPrintDialog(&printer, this).exec() == QDialog::Accepted)
            CreateForm<TfmReportPreview>(std::move(pages))->PrintOn(printer);
    });
    When(buOk, &QPushButton::clicked, [this] {
        if (auto pages = PrepareReport())
            CreateForm<TfmReportPreview>(std::move(pages))->ShowModal();
    });
    // The designer opens on the kind's layout, which it may save as the template of the "Reports" folder.
    When(buDesign, &QPushButton::clicked, [this] {
        // The designer works from the kind alone, so neither a database nor an object name is
        // needed here.
        if (std::ranges::find(PrintableKinds(), m_kind) == PrintableKinds().end())
            return ShowErrorBox(GetLocalizedText("sNotAllowedObjectType", "Not allowed object type!"));
        auto designer = CreateForm<TfmReportDesigner>();
        designer->SetReport(MakeKindReport(m_kind));
        designer->ShowModal();
    });
}

// Call this before showing the dialog, as the constructor ticks everything. For kinds other than
// tables and views the six boxes are disabled and also unticked, which matters because
// CollectOptions reads just the ticks. The DDL box is not touched.
void TfmOraPrintParams::SetObjectKind(ObjectKind kind)
{
    m_kind = kind;
    const bool fields = kind == ObjectKind::Table || kind == ObjectKind::View;
    for (QCheckBox* box : {chFields, chKeys, chForeignKeys, chChecks, chIndices, chTriggers}) {
        box->setEnabled(fields);
        box->setChecked(fields);
    }
    chDescription->setEnabled(kind != ObjectKind::Role);
    chDescription->setChecked(chDescription->isEnabled());
}

// Nothing is checked here; a null database is caught later by PrepareReport.
void TfmOraPrintParams::SetObject(const QString& name, TOraDatabase* database)
{
    m_name = name;
    m_database = database;
}

TMetaPrintOptions TfmOraPrintParams::CollectOptions() const
{
    TMetaPrintOptions options = 0;
    // The first pair is spelled out so that the compiler can deduce the type of the list; the
    // other entries follow it.
    for (const auto& [box, option] : {std::pair{chFields, TPrintOption::Fields},
                                      {chIndices, TPrintOption::Indices},
                                      {chDDL, TPrintOption::DDL},
                                      {chDescription, TPrintOption::Description},
                                      {chForeignKeys, TPrintOption::ForeignKeys},
                                      {chChecks, TPrintOption::Checks},
                                      {chTriggers, TPrintOption::Triggers},
                                      {chKeys, TPrintOption::Keys}})
        if (box->isChecked())
            options |= PrintBit(option);
    return options;
}

// Returns null after an error box when the database is null or the kind is not printable, so
// callers must test the result.
std::unique_ptr<TPreparedReport> TfmOraPrintParams::PrepareReport() const
{
    if (!m_database || std::ranges::find(PrintableKinds(), m_kind) == PrintableKinds().end()) {
        ShowErrorBox(GetLocalizedText("sNotAllowedObjectType", "Not allowed object type!"));
        return nullptr;
    }
    TMetadataReports reports(*m_database);
    reports.SettingsKey = ReportViewerSettingsKey(m_database);
    reports.Colors = GetOraAppSettings().GetEditorProperties().Colors;
    reports.Letter = GetOraAppSettings().GetReportOptions().PaperSize == TPaperSize::Letter;
    reports.AddObject(m_name, m_kind, CollectOptions());
    auto pages = reports.BuildKind(m_kind);
    // Names that were not found are reported once the build is over, and whatever BuildKind
    // returned is still passed on.
    for (const QString& message : reports.NotFound)
        ShowErrorBox(message);
    return pages;
}

void ShowObjectPrintDialog(const QString& name, ObjectKind kind, TOraDatabase* database)
{
    auto dialog = CreateForm<TfmOraPrintParams>();
    dialog->SetObject(name, database);
    dialog->SetObjectKind(kind);
    dialog->ShowModal();
}

} // namespace quillon
