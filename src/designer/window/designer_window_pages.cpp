/*
 * Keeps the page tabs, zoom boxes, search field and option switches in line with the diagram, and
 * creates and deletes pages. dm and Main hold the real state: FillTabs, ShowZoom and
 * ShowPageSwitches copy it into the controls, and ZoomTextChanged takes typed text back to Main.
 * The tab order follows the page order in dm, which is what lets TabPage turn a tab index into a
 * page.
 */
#include "designer/window/designer_window.h"

#include "designer/model/designer_options.h"
#include "foundation/localized_text.h"

#include <QApplication>
#include <QPainter>

namespace quillon {
namespace {

const QString NewPageName = QStringLiteral("New page");

} // namespace

TvDBDCustomModelPage* TfmVDBD::AddNewPage()
{
    TvDBDCustomModelPage* page = dm.CreatePage();
    dm.SetCurrentPage(page);
    // The new page is left out of the comparison. With "New page" and "New page - 1" taken, the
    // loop below ends at "New page - 2".
    auto taken = [&](const QString& name) {
        for (int i = 0; i < dm.PageCount(); ++i)
            if (dm.Page(i) != page && dm.Page(i)->Name() == name)
                return true;
        return false;
    };
    QString name = NewPageName;
    for (int n = 1; taken(name); ++n)
        name = NewPageName + Format(" - %d", n);
    page->SetName(name);
    return page;
}

void TfmVDBD::DeletePage(TvDBDCustomModelPage* page)
{
    if (!page)
        return;
    dm.DeletePage(page);
    // Deleting the last page creates a fresh one, so the diagram is not left without a page.
    if (dm.PageCount() == 0)
        AddNewPage();
}

void TfmVDBD::RenamePage(TvDBDCustomModelPage* page, const QString& name)
{
    if (page)
        page->SetName(name);
}

TvDBDCustomModelPage* TfmVDBD::TabPage(int index) const
{
    return index >= 0 && index < dm.PageCount() ? dm.Page(index) : nullptr;
}

TvDBDCustomModelPage* TfmVDBD::PageToName() const
{
    return m_menuPage.Get();
}

void TfmVDBD::FillTabs()
{
    // Removing and adding tabs changes the current index, and the signal for that would look like
    // the user switching pages.
    const QSignalBlocker block(tcPages);
    while (tcPages->count() > 0)
        tcPages->removeTab(0);
    for (int i = 0; i < dm.PageCount(); ++i)
        tcPages->addTab(dm.Page(i)->Name());
    for (int i = 0; i < dm.PageCount(); ++i)
        if (dm.Page(i) == dm.CurrentPage())
            tcPages->setCurrentIndex(i);
}

void TfmVDBD::ShowZoom()
{
    for (QComboBox* zooms : {bcbZoom, bcbMenuZoom}) {
        const QSignalBlocker block(zooms);
        zooms->setCurrentText(QString::number(Main->Zoom()) + '%');
    }
}

void TfmVDBD::ZoomTextChanged(const QString& text)
{
    // Setting the zoom can change the text of the boxes and lead back here; the flag ends that
    // second call.
    if (m_changingZoom)
        return;
    m_changingZoom = true;
    const auto end = qScopeGuard([this] { m_changingZoom = false; });
    // The last entry of the list asks for the zoom that fits. Other text is read up to the percent
    // sign, so "150 %" gives 150, and text that is no number is replaced by the present zoom.
    if (text == bcbZoom->itemText(bcbZoom->count() - 1)) {
        Main->ZoomToFit();
        ShowZoom();
        return;
    }
    bool ok = false;
    const int zoom = text.section('%', 0, 0).trimmed().toInt(&ok);
    if (ok)
        Main->SetZoom(zoom);
    else
        ShowZoom();
}

void TfmVDBD::ShowIncrementalSearch(bool shown)
{
    bbIncSearch->setChecked(shown);
    if (shown == teIncSearch->isVisible())
        return;
    if (shown) {
        teIncSearch->clear();
        teIncSearch->setPalette(QApplication::palette());
        teIncSearch->show();
        StatusBar->SetPanelText(spText, GetLocalizedText("sIncSearch", "Incremental Search:"));
        teIncSearch->setFocus();
        return;
    }
    teIncSearch->hide();
    StatusBar->SetPanelText(spText, {});
    if (isVisible())
        Main->setFocus();
}

void TfmVDBD::ShowPageSwitches()
{
    if (!dm.CurrentPage())
        return;
    const TvDBDModelOptions& options = TvDBDModel::OptionsOf(dm.CurrentPage());
    for (const auto& [action, on] : {std::pair{bbDrawGrid, options.DrawGrid()},
                                     {bbSnapToGrid, options.SnapToGrid()},
                                     {bbPKFirst, options.DrawPKFirst()},
                                     {bbDrawEntriesIcons, options.ShowEntIcons()},
                                     {bbDrawAttriIcons, options.ShowAttrIcons()},
                                     {bbShowOnlyNames, options.ShowOnlyNames()},
                                     {bbDrawFKNames, options.DrawFKNames()}})
        action->setChecked(on);
}

void TfmVDBD::PaintNavigatorFrame()
{
    if (!dm.CurrentPage())
        return;
    const TRectL visible = Main->GetVisibleRectL();
    const TvDBDScalingSystem scaling = Navigator->Scaling();
    // Qt allows painting on a widget only during its paint event, so this must be called from the
    // viewport's own.
    QPainter painter(Navigator->viewport());
    painter.setPen(QPen(Qt::red, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRect(scaling.ToDevice({visible.Left, visible.Top}), scaling.ToDevice({visible.Right, visible.Bottom})));
}

} // namespace quillon
