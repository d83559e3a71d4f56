/*
 * Builds the pages and splitters of the window and decides where results and messages appear. The
 * one result frame lives either in paResults, below the editor, or on the page tsResults;
 * ApplyResultsPlacement() moves it between them, and ShowResults() and HideResults() work on
 * whichever home it has. The height of paResults is kept in m_resultsHeight as a share of the
 * editor page, so it follows a resize, while the other panes are kept in pixels.
 * ReloadFormSettings() and SaveWindowState() read and write these values under the same names.
 */
#include "controls/icons.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/text.h"
#include "platform/registry.h"
#include "server/server.h"
#include "settings/tool_options.h"
#include "shell/windows/host_list_window.h"
#include "sqlwindow/window/base_editor.h"

#include <QApplication>
#include <QBoxLayout>

namespace quillon {
namespace {

// The heights of the results are thousandths of the editor page, so 400 is 40 percent; the two
// sizes below are pixels.
constexpr int DefaultResultsHeight = 400, LeastResultsHeight = 200, MostResultsHeight = 900, Whole = 1000;
constexpr int DefaultMessageHeight = 120;
constexpr int DefaultPlanPaneSize = 200;
constexpr int ErrorIconWidth = 40;
/// In the stored size of a pane.
constexpr int ClosedBit = 0x8000;

// Undoes SplitterPosition(). A stored 0x80C8 is a closed pane of 200 pixels: with a limit of 900
// it gets 200, with a limit of 150 it gets 50, a third of the room. Sizes must stay below
// ClosedBit, or they would read as closed.
void RestoreSplitterPosition(TSplitter& splitter, int value, int limit)
{
    const int size = value & ~ClosedBit;
    splitter.SetControlSize(size < limit ? size : limit / 3);
    splitter.SetOpen((value & ClosedBit) == 0);
}

int SplitterPosition(const TSplitter& splitter)
{
    return splitter.ControlSize() | (splitter.IsOpen() ? 0 : ClosedBit);
}

} // namespace

void TfmBaseSQLEditor::SetUpPanes()
{
    Lay(paClient, Flush{Column{Grow{Panes{spMessage, {Grow{Pages}, pcMessage}}}, stEditor}});
    Lay(paEditor, Flush{Column{Grow{frmEdit}, tcHistory, Gap{3}}});
    Lay(Pages->AddPage(tsEdit), Flush{Panes{spResults, {Grow{paEditor}, paResults}}});
    Lay(Pages->AddPage(tsDiagram),
        Flush{Panes{spVertDiagram, {Grow{Panes{spHorDiagram, {Grow{ptDiagram}, tlDiagram}}}, tlPlan}}});
    Pages->AddPage(tsResults);
    Lay(Pages->AddPage(tsLogs), Flush{frmLog});
    Lay(pcMessage->AddPage(tsMessage), Flush{Row{imError, Grow{mmMessage}}});
    // Both homes need a layout from the start, since ApplyResultsPlacement() looks for the frame
    // in it and adds the frame to it.
    for (QWidget* home : std::initializer_list<QWidget*>{tsResults, paResults})
        (new QVBoxLayout(home))->setContentsMargins({});

    m_resultsHeight = DefaultResultsHeight;
    spResults->SetControl(paResults, DefaultPlanPaneSize);
    spMessage->SetControl(pcMessage, DefaultMessageHeight);
    spMessage->SetOpen(false);
    spHorDiagram->SetControl(tlDiagram, DefaultPlanPaneSize);
    spVertDiagram->SetControl(tlPlan, DefaultPlanPaneSize);
    pcMessage->setTabPosition(QTabWidget::West);
    pcMessage->SetTabsHidden(true);
    tsDiagram->SetTabVisible(false);
    tsResults->SetTabVisible(false);
    paResults->hide();
    imError->setPixmap(Icon("message-warning").pixmap(ErrorIconWidth - 8));
    imError->setAlignment(Qt::AlignCenter);
    imError->setFixedWidth(ErrorIconWidth);
    for (QWidget* watched : std::initializer_list<QWidget*>{tsEdit, imError, mmMessage->viewport()})
        watched->installEventFilter(this);
    frmLog->SetReadOnly(true);
    frmLog->SetStatusBar(stEditor);
    frmEdit->SetStatusBar(stEditor);

    LinksOf(pmPlan).Add({aExportPlan, NewGroup, bsiVisiblePlanBands, bsiVisiblePlanColumns});
    tlPlan->SetPopupMenu(pmPlan);
    When(pmPlan, &QMenu::aboutToShow, [this] {
        PlanViews.BuildBandsMenu(bsiVisiblePlanBands);
        PlanViews.BuildColumnsMenu(bsiVisiblePlanColumns);
    });
    WhenExecuted(aExportPlan, [this] { routes::ExportList(*tlPlan, GetManagerDatabase(), Tr("Query Plan"), "plan"); });

    Pages->OnPageChanged.Subscribe(this, [this] { PagesChange(); });
    When(spResults, &QSplitter::splitterMoved, [this] {
        // The reverse of ApplyResultsHeight(): 150 pixels on a page of 606 with a handle of 6 give
        // 150 * 1000 / 600 = 250. A closed pane leaves the last share in place, and max() prevents
        // a division by zero while the page has no height.
        if (spResults->IsOpen())
            m_resultsHeight = paResults->height() * Whole / std::max(1, tsEdit->height() - spResults->handleWidth());
    });
    WhenExecuted(bbResultsOnSameTab, [this] {
        // The new setting is the opposite of where the frame is now, not of the stored option.
        SQLEditorOptions().QueryResultsOnSameTab = ResultFrame().parentWidget() != paResults;
        ApplyResultsPlacement();
    });
}

void TfmBaseSQLEditor::PagesChange()
{
    // Pages can change before the result frame exists and while the window is being destroyed; the
    // calls below need the frame.
    if (!m_resultFrame || IsDestroying())
        return;
    FocusActivePage();
    UpdatePageShortcuts();
    // The query editor and the log share one status bar, so the texts of the page just left are
    // wiped before the active editor writes its own.
    for (int panel = 0; panel < stEditor->PanelCount(); ++panel)
        stEditor->SetPanelText(panel, {});
    if (Pages->ActivePage() == tsEdit || Pages->ActivePage() == tsLogs)
        (Pages->ActivePage() == tsEdit ? frmEdit : frmLog)->UpdateStatusPanels();
}

void TfmBaseSQLEditor::FocusActivePage()
{
    if (Pages->ActivePage() == tsEdit)
        Memo().setFocus();
    else if (Pages->ActivePage() == tsLogs)
        frmLog->smmEdit->setFocus();
    else if (Pages->ActivePage() == tsResults)
        ResultFrame().dgData->setFocus();
}

// Results

void TfmBaseSQLEditor::UpdatePageShortcuts()
{
    // isHidden() tells whether paResults itself was hidden; isVisible() would also be false while
    // the window around it is not shown.
    ResultFrame().EnableFrameShortcuts(Pages->ActivePage() == tsResults
                                       || (Pages->ActivePage() == tsEdit && !paResults->isHidden()));
}

void TfmBaseSQLEditor::ShowResults()
{
    if (ResultFrame().parentWidget() == paResults) {
        paResults->show();
        ApplyResultsHeight();
    } else {
        tsResults->SetTabVisible(true);
    }
    UpdatePageShortcuts();
}

void TfmBaseSQLEditor::HideResults()
{
    if (Pages->ActivePage() == tsResults)
        Pages->SetActivePage(tsEdit);
    // Both homes are hidden, whichever holds the frame, so the caller may move it afterwards.
    tsResults->SetTabVisible(false);
    paResults->hide();
    UpdatePageShortcuts();
}

void TfmBaseSQLEditor::ApplyResultsPlacement()
{
    QWidget* home = SQLEditorOptions().QueryResultsOnSameTab ? paResults : tsResults;
    if (home->layout()->indexOf(m_resultFrame) >= 0)
        return;
    // Both answers must be taken before HideResults(), which changes the active page and with it
    // possibly the focus.
    const bool shown = AreResultsShown();
    const bool focused = m_resultFrame->isAncestorOf(QApplication::focusWidget());
    HideResults();
    home->layout()->addWidget(m_resultFrame);
    // From here on it depends on home alone, hidden by HideResults(), whether the frame can be
    // seen.
    m_resultFrame->show();
    if (!shown)
        return;
    ShowResults();
    // The results page comes to the front only if the user was working in the results; otherwise
    // the active page stays.
    if (focused && home == tsResults)
        Pages->SetActivePage(tsResults);
    FocusActivePage();
}

void TfmBaseSQLEditor::ApplyResultsHeight()
{
    // The limits apply to a copy: a share of 50 is laid out as 200, but m_resultsHeight keeps the
    // 50. With 400, a page of 606 and a handle of 6 the pane gets 240 pixels.
    const int share = std::clamp(m_resultsHeight, LeastResultsHeight, MostResultsHeight);
    spResults->SetControlSize(share * (tsEdit->height() - spResults->handleWidth()) / Whole);
}

// Messages

void TfmBaseSQLEditor::ShowMessageText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    // An empty line between two messages.
    const bool lastLineBlank = mmMessage->document()->lastBlock().text().trimmed().isEmpty();
    // appendPlainText() starts a new paragraph by itself, so one more line break makes the empty
    // line. An empty document has a blank last block and gets none.
    const QString separator = lastLineBlank ? QString() : QString(u'\n');
    mmMessage->appendPlainText(separator + TrimTrailingLineBreaks(text).remove(u'\r'));
    mmMessage->moveCursor(QTextCursor::Start);
    pcMessage->SetActivePage(tsMessage);
    spMessage->SetOpen(true);
}

void TfmBaseSQLEditor::ClearMessages(bool closePane)
{
    mmMessage->clear();
    if (closePane)
        spMessage->SetOpen(false);
}

void TfmBaseSQLEditor::ResetMessagePane(bool hidePlanPage)
{
    if (hidePlanPage || !SQLEditorOptions().ExplainQuery) {
        if (Pages->ActivePage() == tsDiagram)
            Pages->SetActivePage(tsEdit);
        tsDiagram->SetTabVisible(false);
    }
    pcMessage->SetActivePage(tsMessage);
}

void TfmBaseSQLEditor::HideErrorIcon()
{
    imError->hide();
    Memo().ClearErrorLine();
}

// The stored layout

TRegistryKey TfmBaseSQLEditor::GetPlanLayoutKey() const
{
    return TRegistryKey(Server().GetToolsRegistryKey() + "\\SQLEditor\\SQLPlan");
}

void TfmBaseSQLEditor::ReloadFormSettings()
{
    TfmBaseDBDependTool::ReloadFormSettings();
    // The pages have no size before the first showing.
    const QSize room = isVisible() ? paClient->size() : size().expandedTo(sizeHint());
    IgnoringErrors([&] {
        LocateFormStorage();
        m_resultsHeight = FormStorage.ReadInteger("ResHeightKoef", DefaultResultsHeight);
        // At most half of the room: a stored 500 in a window 600 high becomes 300.
        spMessage->SetControlSize(
            std::min(FormStorage.ReadInteger("MessageHeight", DefaultMessageHeight), room.height() / 2));
        RestoreSplitterPosition(*spHorDiagram, FormStorage.ReadInteger("DiagramPanelWidth", DefaultPlanPaneSize),
                                room.width());
        RestoreSplitterPosition(*spVertDiagram, FormStorage.ReadInteger("DiagramTreeHeight", DefaultPlanPaneSize),
                                room.height());
    });
    // Outside the guarded block, so the share is applied even when reading the settings failed.
    ApplyResultsHeight();
}

void TfmBaseSQLEditor::SaveWindowState()
{
    if (LocateFormStorage()) {
        FormStorage.WriteInteger("ResHeightKoef", m_resultsHeight);
        // Stored without ClosedBit, unlike the two below, so the message pane does not remember
        // whether it was open.
        FormStorage.WriteInteger("MessageHeight", spMessage->ControlSize());
        FormStorage.WriteInteger("DiagramPanelWidth", SplitterPosition(*spHorDiagram));
        FormStorage.WriteInteger("DiagramTreeHeight", SplitterPosition(*spVertDiagram));
    }
    TfmBaseDBDependTool::SaveWindowState();
}

} // namespace quillon
