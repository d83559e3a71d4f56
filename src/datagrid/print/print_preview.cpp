/*
 * Shows the report of a grid, or one loaded from a file, as pages and thumbnails, and prints or
 * saves it. A change of options goes through OptionsChanged(), which stores the groups that are to
 * be saved, to Rebuild(), which fetches rows and makes a new report. Pages() decides which of the
 * two reports is in force, and ShowPages() lends it to both previews. Fetching and printing let
 * events run so that Esc is noticed; meanwhile m_activity is set, which keeps Rebuild() from
 * starting again.
 */
#include "datagrid/print/print_preview.h"

#include "controls/editors/file_dialogs.h"
#include "datagrid/grid/panes.h"
#include "datagrid/print/print_styles.h"
#include "foundation/files.h"
#include "foundation/program_info.h"
#include "settings/app_settings.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTimer>

namespace quillon {
namespace {

/// While it lives, the program takes no input except Esc.
class TEscapeWatch final : public QObject {
public:
    // A filter on the application object sees events before the widgets they are meant for.
    // QObject removes the filter on destruction, so input works again at the end of the scope.
    TEscapeWatch() { qApp->installEventFilter(this); }

    // Runs the waiting events, so painting and timers go on during long work. Objects may be gone
    // after the call, so callers have to check what they hold. Once Esc has come, the answer stays
    // true.
    bool Pressed()
    {
        QCoreApplication::processEvents();
        return m_pressed;
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            m_pressed |= static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        // A close event counts as accepted unless it is ignored, so swallowing it alone would
        // still let the window close in the middle of the work.
        if (event->type() == QEvent::Close)
            event->ignore();
        return event->isInputEvent() || event->type() == QEvent::Close;
    }

    const TBusyCursor m_busy;
    bool m_pressed = false;
};

constexpr int SmallThumbnailsWidth = 130;
constexpr int LargeThumbnailsWidth = 230;
constexpr int ExplorerWidth = 180;

/// A command that is open in any print window, and is not to be started again until it ends.
struct TCommandsOpen {
    bool Print = false;
    bool PageSetup = false;
    bool SaveReport = false;
    bool LoadReport = false;
    bool Title = false;
};

// One object for all print windows. A dialog runs an event loop of its own, in which a command
// could otherwise be started a second time.
TCommandsOpen CommandsOpen;

/// Runs the work unless it runs already.
template <class Work>
void RunOnce(bool& open, Work&& work)
{
    if (open)
        return;
    // Reset on leaving, also by an exception such as the one from PrintOn(); otherwise the command
    // would stay blocked until the program ends.
    const QScopedValueRollback running(open, true);
    work();
}

} // namespace

QString TfmDataPrnPrvw::ReportsFolder()
{
    return GetDataFolder() + "Reports/";
}

TfmDataPrnPrvw::TfmDataPrnPrvw(TDataGrid* grid, QWidget* parent) : TLocalizedFrame(parent), m_grid(grid)
{
    const TBaseReportOptions& stored = GetOraAppSettings().GetReportOptions();
    // CopyPrintOptions() leaves out the paper size, so it is taken over here. Groups outside the
    // saved set keep their defaults in m_options.
    m_options.PaperSize = *stored.PaperSize;
    CopyPrintOptions(stored, m_options, stored.GetSavePrintDataOpts());

    Lay(this, Flush{Column{PrintBar, MarginBar, Grow{Row{Explorer, Thumbnails, Grow{Preview}}}, StatusBar}});
    MarginBar->setSizeGripEnabled(false);
    StatusBar->setSizeGripEnabled(false);
    Explorer->setFixedWidth(ExplorerWidth);
    Thumbnails->setFixedWidth(SmallThumbnailsWidth);
    Thumbnails->ShowMargins = false;
    // One column with no limit on the height: the zoom follows the width, so ConnectThumbnails()
    // has only to change the width to resize the pages.
    Thumbnails->FitPages(1, 0);
    Thumbnails->OnPageClicked = [this](int page) { Preview->SetActivePage(page); };
    for (TAction* action : FrameActions->Actions())
        action->FocusOnly = true;
    BuildBar();
    ConnectZooming();
    ConnectOptions();
    ConnectFiles();
    ConnectStyles();
    ConnectThumbnails();
    // Both print commands share one flag, so neither starts while the other is at work.
    WhenExecuted(aPrint, [this] { RunOnce(CommandsOpen.Print, [this] { Print(false); }); });
    WhenExecuted(aPrintDialog, [this] { RunOnce(CommandsOpen.Print, [this] { Print(true); }); });
}

void TfmDataPrnPrvw::BuildBar()
{
    const auto zoomMenu = BuildActionsPopupMenu(
        this, {aPercent100, NewGroup, aPageWidth, aOnePage, aTwoPage, aFourPage, NewGroup, aWidenToSourceWidth},
        Tr("&Zoom "));
    pmPrintStyles->setTitle(Tr("Print Styles"));
    // pmPrintStyles is put in place before ConnectStyles() fills it. The menus refer to the same
    // object, so its entries turn up in them later.
    LinksOf(pmPreview).Add({aReportDesigner, NewGroup, aPageSetup, pmPrintStyles, aShrinkToPageWidth, aFileRebuild,
                            NewGroup, zoomMenu, NewGroup, aGotoFirstPage, aGotoPrevPage, aGotoNextPage, aGotoLastPage});
    Preview->setContextMenuPolicy(Qt::CustomContextMenu);
    When(Preview, &QWidget::customContextMenuRequested,
         [this](const QPoint& place) { pmPreview->popup(Preview->mapToGlobal(place)); });

    PrintBar->SetCaption(GetLocalizedText("sPrintDataBar", "Print Data"));
    PrintBar->Links().Add(
        {aReportDesigner, NewGroup,        aFileLoad,     aFileSave,          NewGroup,        aPrint,
         aPrintDialog,    NewGroup,        aPageSetup,    NewGroup,           aViewExplorer,   aViewThumbnails,
         aFormatTitle,    aFormatAutoText, NewGroup,      aShrinkToPageWidth, aPageBackground, NewGroup,
         aPercent100,     NewGroup,        aPageWidth,    aOnePage,           aMultiplePages,  cbZoom,
         NewGroup,        aGotoFirstPage,  aGotoPrevPage, seActivePage,       aGotoNextPage,   aGotoLastPage});
    // The button exists once its command is on PrintBar, so the links have to be added first. A
    // click still runs the command; the menu opens from the arrow beside it.
    const auto dropDown = [this](TAction* action, std::initializer_list<TBarItem> items) {
        auto* button = static_cast<QToolButton*>(PrintBar->widgetForAction(action));
        button->setMenu(BuildActionsPopupMenu(this, items));
        button->setPopupMode(QToolButton::MenuButtonPopup);
    };
    dropDown(aReportDesigner, {aFilePreferences, NewGroup, aViewMargins, aViewMarginBar, aViewStatusBar, NewGroup,
                               aViewPageHeaders, aViewPageFooters});
    dropDown(aFileLoad, {aFileUnload});
    dropDown(aPageBackground, {aPageBackgroundNone});
    dropDown(aPageSetup, {aFormatDateTime, aFormatPageNumbering, aFormatShowHideEmptyPages, NewGroup, pmPrintStyles});
    dropDown(aPercent100, {aTwoPage, aFourPage, aWidenToSourceWidth, NewGroup, aZoomSetup});
    // aZoomSetup uses this text as the title of its prompt.
    cbZoom->setToolTip(GetLocalizedText("sZoom", "Zoom"));
    seActivePage->setToolTip(GetLocalizedText("sActivePage", "Active Page"));
}

void TfmDataPrnPrvw::ConnectZooming()
{
    WhenExecuted(aPercent100, [this] { Preview->SetZoomPercent(100); });
    WhenExecuted(aPageWidth, [this] { Preview->FitPages(1, 0); });
    WhenExecuted(aOnePage, [this] { Preview->FitPages(1, 1); });
    WhenExecuted(aTwoPage, [this] { Preview->FitPages(2, 1); });
    WhenExecuted(aFourPage, [this] { Preview->FitPages(2, 2); });
    WhenExecuted(aMultiplePages, [this] {
        // The choice of how many pages are shown across and down opens below the button.
        auto* menu = new QMenu(this);
        menu->setObjectName("pmPageLayouts");
        // The menu is made anew for each opening and deletes itself on closing, so its choices
        // match the page count of the moment.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const auto& [across, down] :
             {std::pair(1, 1), {2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}, {3, 3}, {4, 3}}) {
            QAction* choice = menu->addAction(Format("%d × %d", across, down));
            // With three pages, 3 × 1 can be chosen and 2 × 2 cannot. The lower bound of 1 keeps 1
            // × 1 enabled without any pages.
            choice->setEnabled(across * down <= std::max(PageCount(), 1));
            When(choice, &QAction::triggered, [this, across, down] { Preview->FitPages(across, down); });
        }
        // A button that does not fit on the bar is hidden, so the menu then opens at the corner of
        // the preview.
        QWidget* button = PrintBar->widgetForAction(aMultiplePages);
        menu->popup(button && button->isVisible() ? button->mapToGlobal(QPoint(0, button->height()))
                                                  : Preview->mapToGlobal(QPoint(3, 0)));
    });
    // Needs a report; FrameActionsUpdate() enables the command only when there are pages.
    WhenExecuted(aWidenToSourceWidth, [this] { Preview->FitPages(Pages()->PagesAcross(), 0); });
    WhenExecuted(aZoomSetup,
                 [this] { ApplyZoomText(InputBoxText(cbZoom->toolTip(), Tr("Percent"), cbZoom->currentText())); });
    // The object name goes along as item data, by which ApplyZoomText() gets from the caption back
    // to the command.
    for (const TAction* action : {aPageWidth, aOnePage, aTwoPage, aFourPage, aWidenToSourceWidth})
        cbZoom->addItem(action->icon(), action->text(), action->objectName());
    When(cbZoom, &QComboBox::textActivated, [this](const QString& text) { ApplyZoomText(text); });
    When(cbZoom->lineEdit(), &QLineEdit::returnPressed, [this] { ApplyZoomText(cbZoom->currentText()); });

    // These need no check of their own, since SetActivePage() clamps the number. It counts from 0,
    // while the edit counts from 1.
    WhenExecuted(aGotoFirstPage, [this] { Preview->SetActivePage(0); });
    WhenExecuted(aGotoPrevPage, [this] { Preview->SetActivePage(Preview->ActivePage() - 1); });
    WhenExecuted(aGotoNextPage, [this] { Preview->SetActivePage(Preview->ActivePage() + 1); });
    WhenExecuted(aGotoLastPage, [this] { Preview->SetActivePage(PageCount() - 1); });
    When(seActivePage, &TSpinEdit::ValueChanged, [this](qlonglong page) { Preview->SetActivePage(int(page) - 1); });
}

// A caption from the list runs its command; other text is read as a percentage. 150% gives 150,
// abc and 12.5 fail to convert and change nothing, and 700 is cut to 500 by the preview.
void TfmDataPrnPrvw::ApplyZoomText(const QString& text)
{
    if (TAction* action = FrameActions->Find(cbZoom->itemData(cbZoom->findText(text)).toString()))
        action->Execute();
    else if (const int percent = QString(text).remove(u'%').toInt(); percent > 0)
        Preview->SetZoomPercent(percent);
    // FrameActionsUpdate() does not touch the zoom box while it has the focus. Moving the focus
    // away lets the box show the zoom that resulted.
    Preview->setFocus();
}

void TfmDataPrnPrvw::ConnectOptions()
{
    using enum TfmPrintOptions::Page;
    WhenExecuted(aReportDesigner, [this] {
        RunOnce(CommandsOpen.PageSetup, [this] {
            TGridView* view = m_grid->FocusedView();
            // The designer runs if a route to it is set and the focused view has data; otherwise
            // the options dialog opens. The designer is not given m_options, so no rebuild follows
            // it.
            if (routes::DesignGridReport && view && view->Level().Data())
                routes::DesignGridReport(*view->Level().Data(), m_grid->window()->windowTitle());
            else if (RunDialog<TfmPrintOptions>(m_options, TfmPrintOptions::Page::Report))
                OptionsChanged();
        });
    });
    // The commands that open the Bands page share their flag with page setup and the designer,
    // while the title has its own. The flags are captured as pointers to the global object, not as
    // copies.
    for (const auto& [command, page, open] : {std::tuple(aPageSetup, Paper, &CommandsOpen.PageSetup),
                                              {aFormatTitle, Title, &CommandsOpen.Title},
                                              {aFormatAutoText, Bands, &CommandsOpen.PageSetup},
                                              {aFormatDateTime, Bands, &CommandsOpen.PageSetup},
                                              {aFormatPageNumbering, Bands, &CommandsOpen.PageSetup}}) {
        WhenExecuted(command, [this, page, open] {
            RunOnce(*open, [this, page] {
                if (RunDialog<TfmPrintOptions>(m_options, page))
                    OptionsChanged();
            });
        });
    }
    WhenExecuted(aFileRebuild, [this] { Rebuild(); });
    WhenExecuted(aFilePreferences, [this] {
        // Nothing is left to do afterwards: the dialog executes the commands that changed, and
        // their own handlers follow.
        RunDialog<TfmPrintPreferences>(QList<TAction*>{aViewMargins, aViewMarginBar, aViewStatusBar, aViewPageHeaders,
                                                       aViewPageFooters, aFormatShowHideEmptyPages, aViewThumbnails,
                                                       pmiLargeThumbnails, aViewExplorer});
    });
    aFormatShowHideEmptyPages->setChecked(true);
    WhenExecuted(aFormatShowHideEmptyPages, [this] { Rebuild(); });
    TPrintPageOptions& page = m_options.PrintDataPrinterPage;
    aShrinkToPageWidth->setChecked(page.ShrinkToPageWidth);
    WhenExecuted(aShrinkToPageWidth, [this, &page] {
        page.ShrinkToPageWidth = aShrinkToPageWidth->isChecked();
        OptionsChanged();
    });
    WhenExecuted(aPageBackground, [this, &page] {
        if (const auto color = PromptColor(this, page.Background->ToQColor())) {
            page.Background = TColor::FromQColor(*color);
            OptionsChanged();
        }
    });
    WhenExecuted(aPageBackgroundNone, [this, &page] {
        page.Background = clNone;
        OptionsChanged();
    });
    for (TAction* action :
         {aViewMargins, aViewMarginBar, aViewStatusBar, aViewPageHeaders, aViewPageFooters, aViewThumbnails}) {
        action->setChecked(action != aViewThumbnails);
        // One handler applies the state of all six, whichever was switched. The report is not
        // rebuilt, since headers and footers are left out while painting. PrintOn() passes
        // Preview->Shown too, so that choice also holds on paper.
        WhenExecuted(action, [this] {
            Preview->ShowMargins = aViewMargins->isChecked();
            Preview->Shown = {aViewPageHeaders->isChecked(), aViewPageFooters->isChecked()};
            Preview->viewport()->update();
            MarginBar->setVisible(aViewMarginBar->isChecked());
            StatusBar->setVisible(aViewStatusBar->isChecked());
            Thumbnails->setVisible(aViewThumbnails->isChecked());
        });
    }
}

void TfmDataPrnPrvw::ConnectFiles()
{
    Explorer->SetFolder(ReportsFolder());
    Explorer->OnOpen = [this](const QString& fileName) { LoadReport(fileName); };
    WhenExecuted(aViewExplorer, [this] {
        // Files may have changed while the list was hidden, so it is read again before it appears.
        if (aViewExplorer->isChecked())
            Explorer->Refresh();
        Explorer->setVisible(aViewExplorer->isChecked());
    });
    WhenExecuted(aFileSave, [this] { RunOnce(CommandsOpen.SaveReport, [this] { SaveReport(); }); });
    WhenExecuted(aFileUnload, [this] { UnloadReport(); });
    WhenExecuted(aFileLoad, [this] {
        RunOnce(CommandsOpen.LoadReport, [this] {
            // The folder may not exist yet, and the dialog is to start in it.
            QDir().mkpath(ReportsFolder());
            if (const auto fileName = PromptOpenFile(
                    this, {.Filter = Tr("Reports") + " (*." + TReportFile::Extension + ")|*." + TReportFile::Extension,
                           .InitialDir = ReportsFolder()}))
                LoadReport(*fileName);
        });
    });
}

void TfmDataPrnPrvw::ConnectStyles()
{
    // An action group is exclusive by default, so checking one style clears the one before.
    auto* group = new QActionGroup(this);
    for (const TPrintStyle& style : PrintStyles()) {
        TAction* action = FrameActions->Add(style.Name, {.Caption = Tr(style.Caption), .Checkable = true});
        group->addAction(action);
        pmPrintStyles->addAction(action);
        WhenExecuted(action, [this, apply = style.Apply] {
            apply(m_options);
            OptionsChanged();
        });
    }
}

void TfmDataPrnPrvw::ConnectThumbnails()
{
    auto* group = new QActionGroup(this);
    for (TAction* size : {pmiSmallThumbnails, pmiLargeThumbnails}) {
        group->addAction(size);
        pmThumbnails->addAction(size);
        WhenExecuted(size, [this] {
            Thumbnails->setFixedWidth(pmiLargeThumbnails->isChecked() ? LargeThumbnailsWidth : SmallThumbnailsWidth);
        });
    }
    pmiSmallThumbnails->setChecked(true);
    Thumbnails->setContextMenuPolicy(Qt::CustomContextMenu);
    When(Thumbnails, &QWidget::customContextMenuRequested,
         [this](const QPoint& place) { pmThumbnails->popup(Thumbnails->mapToGlobal(place)); });
}

void TfmDataPrnPrvw::showEvent(QShowEvent* event)
{
    TLocalizedFrame::showEvent(event);
    // Asking for the printer may take a while, so the page is shown first.
    constexpr int PrinterHintDelay = 1000;
    // With this as context, the call is dropped if the window is destroyed before the second is
    // over.
    QTimer::singleShot(PrinterHintDelay, this, [this] {
        const QString printer = QPrinterInfo::defaultPrinterName();
        aPrint->setToolTip(GetLocalizedText("sPrint", "Print...")
                           + (printer.isEmpty() ? QString() : " (" + printer + ")"));
    });
}

// The title from the options comes first, then the caption of the first top level. SaveReport()
// uses the result as caption and as proposed file name.
QString TfmDataPrnPrvw::ReportCaption() const
{
    if (!m_options.PrintDataReportTitle.Text->isEmpty())
        return m_options.PrintDataReportTitle.Text;
    const auto& tops = m_grid->Root().Details();
    return tops.empty() ? QString() : tops.front()->Caption();
}

void TfmDataPrnPrvw::LoadReport(const QString& fileName)
{
    // The file is read before the old report is released, so the old one stays if Load() throws.
    // After the assignment the previews still point to the old one, so ShowPages() has to follow
    // at once.
    m_loaded = TReportFile::Load(fileName);
    ShowPages();
    Preview->SetActivePage(0);
}

void TfmDataPrnPrvw::UnloadReport()
{
    // m_report is kept while a loaded report is shown, so the grid's own pages return without a
    // rebuild.
    m_loaded.reset();
    ShowPages();
}

const TReportPages* TfmDataPrnPrvw::Pages() const
{
    // A loaded report takes precedence. The cast gives both branches a common pointer type.
    return m_loaded ? static_cast<const TReportPages*>(m_loaded.get()) : m_report.get();
}

void TfmDataPrnPrvw::ShowPages()
{
    Preview->SetReport(Pages());
    Thumbnails->SetReport(Pages());
}

void TfmDataPrnPrvw::OptionsChanged()
{
    TBaseReportOptions& stored = GetOraAppSettings().GetReportOptions();
    // Uses the same set as the constructor. Changes to groups outside it hold for this window
    // alone.
    CopyPrintOptions(m_options, stored, stored.GetSavePrintDataOpts());
    Rebuild();
}

void TfmDataPrnPrvw::ShowReport(std::unique_ptr<TGridReport> report)
{
    // The preview must not keep the old report while it goes.
    Preview->SetReport(nullptr);
    Thumbnails->SetReport(nullptr);
    // Passing through null has also set the active page to 0, so a rebuilt report opens at its
    // first page.
    m_report = std::move(report);
    ShowPages();
}

void TfmDataPrnPrvw::Rebuild()
{
    // Events run while rows are fetched or pages are printed. Going on here at such a time would
    // destroy the report that PrintOn() is painting.
    if (!m_activity.isEmpty())
        return;
    ShowReport(nullptr);
    const auto& tops = m_grid->Root().Details();
    if (tops.empty())
        return;
    const TPrintDetailsOptions& details = m_options.PrintDataOptDetails;
    // The view may be destroyed while events run. QPointer then becomes null, and data() looks at
    // it afresh on each call.
    const QPointer<TGridView> view =
        details.OnlyFocusedView || details.StartFromFocusedView ? m_grid->FocusedView() : m_grid->ViewOf(*tops.front());
    const auto data = [&] { return view ? view->Level().Data() : nullptr; };
    const QScopedValueRollback building(
        m_activity, GetLocalizedText("sBuildingReportStatusText", "Building report - Press Esc to cancel"));
    UpdateStatusBars();
    // Esc ends the fetching but not the report, which is then made from the rows fetched so far.
    // Pressed() runs events, so data() is asked again before the next fetch and once more after
    // the loop. The watch ends with the loop, so Esc does not stop the building that follows.
    for (TEscapeWatch escape; data() && data()->FetchMore() && !escape.Pressed();) {
    }
    const TReportChoice choice{.EmptyPages = aFormatShowHideEmptyPages->isChecked(),
                               .Details = !m_options.PrintDataOptDetails.OnlyFocusedView};
    if (data())
        ShowReport(std::make_unique<TGridReport>(*view, m_options, choice));
}

void TfmDataPrnPrvw::FrameActionsUpdate()
{
    const int pages = PageCount(), active = Preview->ActivePage();
    const bool idle = m_activity.isEmpty(), own = !m_loaded;
    for (TAction* action : {aFileSave, aPrint, aPrintDialog, aPercent100, aPageWidth, aOnePage, aMultiplePages,
                            aWidenToSourceWidth, aZoomSetup})
        action->setEnabled(pages > 0);
    aShrinkToPageWidth->setEnabled(pages > 0 && own);
    aFileUnload->setEnabled(!own);
    // A loaded report is shown as it was saved; what shapes the grid's own report waits until it is unloaded.
    for (TAction* action : {aReportDesigner, aPageSetup, aFormatTitle, aFormatAutoText, aFormatDateTime,
                            aFormatPageNumbering, aPageBackground, aFileRebuild})
        action->setEnabled(own && idle);
    for (QAction* action : pmPrintStyles->actions())
        action->setEnabled(own && idle);
    aPageBackgroundNone->setEnabled(own && idle && *m_options.PrintDataPrinterPage.Background != clNone);
    aFormatShowHideEmptyPages->setEnabled(own && idle && pages > 0);
    aViewPageHeaders->setEnabled(idle && pages > 0);
    aViewPageFooters->setEnabled(idle && pages > 0);
    aTwoPage->setEnabled(pages > 1);
    aFourPage->setEnabled(pages > 3);
    aGotoFirstPage->setEnabled(active > 0);
    aGotoPrevPage->setEnabled(active > 0);
    aGotoNextPage->setEnabled(active + 1 < pages);
    aGotoLastPage->setEnabled(active + 1 < pages);

    // Otherwise the new value would lead to SetActivePage(), which scrolls the row of that page to
    // the top and so disturbs the user's own scrolling.
    const QSignalBlocker quiet(seActivePage);
    seActivePage->setEnabled(pages > 1);
    if (seActivePage->Maximum() != std::max(pages, 1))
        seActivePage->SetRange(1, std::max(pages, 1));
    if (seActivePage->Value() != active + 1)
        seActivePage->SetValue(active + 1);
    // Text that the user is typing must not be overwritten.
    if (const QString zoom = Format("%d%%", Preview->ZoomPercent());
        !cbZoom->hasFocus() && cbZoom->currentText() != zoom)
        cbZoom->setEditText(zoom);
    UpdateStatusBars();
}

void TfmDataPrnPrvw::UpdateStatusBars()
{
    const TPrintPageOptions& page = m_options.PrintDataPrinterPage;
    QString margins = GetLocalizedText("sMargins", "Margins");
    for (const auto& [identifier, caption, length] :
         std::initializer_list<std::tuple<const char*, const char*, double>>{
             {"sLeftMargin", "Left", page.MarginLeft},
             {"sTopMargin", "Top", page.MarginTop},
             {"sRightMargin", "Right", page.MarginRight},
             {"sBottomMargin", "Bottom", page.MarginBottom},
             {"sHeader", "Header", page.HeaderHeight},
             {"sFooter", "Footer", page.FooterHeight}})
        margins += Format("      %s: %.1f mm", GetLocalizedText(identifier, caption), length);
    MarginBar->SetPanelText(0, margins);
    // For active page 2 of 7 this reads Page: 3 of 7 Pages; without a report the first number is
    // 0.
    StatusBar->SetPanelText(0, Format("%s: %d %s %d %s", GetLocalizedText("sPage", "Page"),
                                      Pages() ? Preview->ActivePage() + 1 : 0, GetLocalizedText("sOf", "of"),
                                      PageCount(), GetLocalizedText("sPages", "Pages")));
    StatusBar->SetPanelText(1, GetLocalizedText("sPaperSize", "Paper Size") + ": "
                                   + (Pages() ? Pages()->PageLayout().pageSize().name() : QString()));
    StatusBar->SetPanelText(2, GetLocalizedText("sStatus", "Status") + ": "
                                   + (m_activity.isEmpty() ? GetLocalizedText("sReady", "Ready") : m_activity));
}

void TfmDataPrnPrvw::Print(bool withDialog)
{
    if (!Pages())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(Pages()->PageLayout());
    QPrintDialog dialog(&printer, this);
    // The range chosen in the dialog comes back in the printer, where PrintOn() reads it.
    dialog.setMinMax(1, PageCount());
    // QPrinter falls back to PDF output when the system has no printer. The dialog then opens even
    // if it was not asked for.
    const bool hasPrinter = printer.outputFormat() == QPrinter::NativeFormat;
    if ((hasPrinter && !withDialog) || dialog.exec() == QDialog::Accepted)
        PrintOn(printer);
}

void TfmDataPrnPrvw::SaveReport()
{
    if (!Pages())
        return;
    const QString& extension = TReportFile::Extension;
    QDir().mkpath(ReportsFolder());
    // Characters that Windows does not allow in file names, and square brackets, become
    // underscores: Sales/North: 1 is proposed as Sales_North_ 1.
    const auto fileName = PromptSaveFile(
        this,
        {.Filter = Tr("Reports") + " (*." + extension + ")|*." + extension + "|" + Tr("PDF files") + " (*.pdf)|*.pdf",
         .DefaultExtension = extension,
         .FileName =
             m_loaded ? m_loaded->FileName() : ReportCaption().replace(QRegularExpression(R"([\\/:*?"<>|\[\]])"), "_"),
         .InitialDir = ReportsFolder()});
    if (!fileName)
        return;
    // The extension decides the format, in upper or lower case: .pdf is printed, and other names
    // get a report file.
    if (!fileName->endsWith(".pdf", Qt::CaseInsensitive)) {
        TReportFile::Save(*Pages(), m_loaded ? m_loaded->Caption() : ReportCaption(), *fileName);
        return Explorer->Refresh();
    }
    // The PDF is first printed into a temporary folder, so Esc leaves an existing file of the
    // chosen name as it was. The folder goes with its contents when the method returns.
    const QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(folder.filePath("report.pdf"));
    // The painter in PrintOn() has ended by the time it returns, so the file is complete when it
    // is read.
    if (PrintOn(printer))
        WriteFileSafely(*fileName, ReadFileBytes(printer.outputFileName()));
}

bool TfmDataPrnPrvw::PrintOn(QPrinter& printer)
{
    // Read once for the whole run: while events run between pages, m_activity makes Rebuild()
    // return and the watch holds back input.
    const TReportPages* pages = Pages();
    if (!pages)
        return false;
    const QScopedValueRollback printing(
        m_activity, GetLocalizedText("sPrintingReportStatusText", "Printing report - Press Esc to cancel"));
    UpdateStatusBars();
    // The dialog may have chosen another paper, but the pages are laid out for this one. Full page
    // mode is set afterwards, since a page layout carries a mode of its own; positions then count
    // from the corner of the sheet.
    printer.setPageLayout(pages->PageLayout());
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw EError(Tr("The printer cannot be used."));
    // Turns report units into printer dots: a sheet 4960 dots wide and a page of 1240 units give
    // 4. The width sets the scale for both directions.
    const double scale = printer.width() / pages->PageSize().width();
    painter.scale(scale, scale);
    TEscapeWatch escape;
    // Both ends are 0 if no range was chosen, which stands for all pages. A range of 3 to 9 in a
    // report of 5 pages prints 3 to 5.
    const int first = std::max(printer.fromPage(), 1), last = printer.toPage() > 0 ? printer.toPage() : PageCount();
    for (int page = first; page <= std::min(last, PageCount()); ++page) {
        if (escape.Pressed()) {
            printer.abort();
            return false;
        }
        // The printer starts with a page open, so a call before the first one would put out a
        // blank sheet.
        if (page > first)
            printer.newPage();
        // The scale is set once for all pages, so PaintPage() has to leave the painter's
        // transformation as it found it.
        pages->PaintPage(painter, page - 1, Preview->Shown);
    }
    return true;
}

} // namespace quillon
