// Where the window manager puts the windows.

#include "controls/forms/window_frame.h"
#include "settings/app_settings.h"
#include "shell/windows/windows_manager.h"

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QStyle>

namespace quillon {
namespace {

/// Less than this is no room for a window, as beside a main window that fills the screen.
constexpr QSize SmallestRoom(400, 300);

// Null when the window is missing, hidden or embedded in another; FreeWorkArea then takes no room
// away for it.
QRect BoundsOnScreen(const QWidget* window)
{
    return window && window->isWindow() && window->isVisible() ? FrameBoundsOf(*window) : QRect();
}

/// Until it is first shown, a page of the main window's desktop keeps the small size that Qt gives every new widget,
/// as behind the start page; its windows get the room that the desktop will give it.
QRect ViewportRect(const QMdiArea& area)
{
    const QWidget* desktop = area.parentWidget();
    if (area.isVisible() || !desktop || !desktop->isVisible())
        return area.viewport()->rect();
    // The frame takes its width on both sides, so a frame of 1 costs 2 pixels each way.
    const int frame = 2 * area.frameWidth();
    return {QPoint(), desktop->contentsRect().size() - QSize(frame, frame)};
}

int CaptionHeight()
{
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

} // namespace

// Cuts away the main window, then the explorer, and keeps the larger side each time. In an area of
// 1920 by 1080, a main window over rows 0 to 99 leaves the rows from 100 on, and an explorer over
// columns 0 to 299 leaves the columns from 300 on. QRect's bottom and right are inclusive, hence
// the steps of 1.
QRect FreeWorkArea(QRect area, const QRect& mainWindow, const QRect& explorer)
{
    const TEnvZoomOptions zoom = GetOraAppSettings().GetWindowsOptions().ZoomOptions;
    if (zoom == TEnvZoomOptions::zooFullScreen || mainWindow.isNull())
        return area;

    const bool above = mainWindow.top() - area.top() > area.bottom() - mainWindow.bottom();
    if (above)
        area.setBottom(mainWindow.top() - 1);
    else
        area.setTop(mainWindow.bottom() + 1);
    if (zoom == TEnvZoomOptions::zooMainForm)
        return area;

    // Justified room also lines up with the outer edges of the main window and the explorer,
    // instead of reaching to the edges of the screen.
    const bool justified = zoom == TEnvZoomOptions::zooJustified;
    if (explorer.isNull())
        return justified ? QRect(mainWindow.left(), area.top(), mainWindow.width(), area.height()) : area;

    if (explorer.left() - area.left() > area.right() - explorer.right())
        area.setCoords(justified ? mainWindow.left() : area.left(), area.top(), explorer.left() - 1, area.bottom());
    else
        area.setCoords(explorer.right() + 1, area.top(), justified ? mainWindow.right() : area.right(), area.bottom());
    // The edge away from the main window follows the explorer: its top when the room is above, its
    // bottom when below.
    if (justified && above)
        area.setTop(explorer.top());
    else if (justified)
        area.setBottom(explorer.bottom());
    return area;
}

void SetWindowBounds(TKeshBaseForm& form, const QRect& bounds)
{
    SetFrameBounds(*form.Shell(), bounds);
}

// In the MDI environment the result is in the viewport's coordinates, otherwise in those of the
// screen.
QRect TWindowsManager::GetClientAreaRect() const
{
    if (IsMdiEnvironment())
        return ViewportRect(*MdiArea);
    const QRect workArea = (MainForm() ? MainForm()->screen() : QApplication::primaryScreen())->availableGeometry();
    const QRect room = FreeWorkArea(workArea, BoundsOnScreen(MainForm()), BoundsOnScreen(Explorer().ExplorerWindow()));
    // A main window that fills the screen leaves a height of 0, and then the windows get the whole
    // work area, over the main window.
    return room.width() >= SmallestRoom.width() && room.height() >= SmallestRoom.height() ? room : workArea;
}

QRect TWindowsManager::GetScreenAreaRect() const
{
    const QRect room = GetClientAreaRect();
    return IsMdiEnvironment() ? room.translated(MdiArea->viewport()->mapToGlobal(QPoint())) : room;
}

QList<TBaseForm*> TWindowsManager::PrepareArrangement()
{
    QList<TBaseForm*> forms;
    // Runs over a copy, because showing a window may change m_entries.
    for (const TEntry& entry : QList(m_entries)) {
        // A wizard stays a top-level window beside the MDI area.
        if (entry.Form->Shell()->isMinimized() || entry.Form->IsMdiChild() != IsMdiEnvironment())
            continue;
        // Ends a maximized state, so that the bounds set afterwards can take effect.
        entry.Form->Shell()->showNormal();
        forms.append(entry.Form);
    }
    return forms;
}

void TWindowsManager::Cascade()
{
    const QList<TBaseForm*> forms = PrepareArrangement();
    const int step = CaptionHeight();
    const int spread = step * int(forms.size() - 1);
    // Four windows with a caption of 24 spread over 72 pixels, so each is 72 smaller than the room
    // and the last ends at its far corner.
    QRect place = GetClientAreaRect().adjusted(0, 0, -spread, -spread);
    for (TBaseForm* form : forms) {
        SetWindowBounds(*form, place);
        // Made current in turn, so that each window lies over the one before and leaves its
        // caption in view.
        SetCurrentWindow(form);
        place.translate(step, step);
    }
}

void TWindowsManager::Tile(Qt::Orientation direction)
{
    const QList<TBaseForm*> forms = PrepareArrangement();
    QRect rest = GetClientAreaRect();
    int toPlace = int(forms.size());
    for (TBaseForm* form : forms) {
        QRect place = rest;
        if (direction == Qt::Vertical) {
            // Dividing what is left, not the whole, uses up the rounding: a height of 100 for
            // three windows gives 33, 33 and 34.
            place.setHeight(rest.height() / toPlace--);
            rest.setTop(place.bottom() + 1);
        } else {
            place.setWidth(rest.width() / toPlace--);
            rest.setLeft(place.right() + 1);
        }
        SetWindowBounds(*form, place);
    }
}

void TWindowsManager::MinimizeAll()
{
    for (const TEntry& entry : QList(m_entries))
        entry.Form->Shell()->showMinimized();
}

void TWindowsManager::RestoreAll()
{
    for (const TEntry& entry : QList(m_entries))
        entry.Form->Shell()->showNormal();
}

void TWindowsManager::SetDefaultLayout()
{
    // Subscribers act first, so the windows are then sized to the layout they leave behind.
    OnDefaultLayout();
    for (const TEntry& entry : QList(m_entries)) {
        // A maximized MDI child already fills the area and is left alone.
        if (!(entry.Form->IsMdiChild() && entry.Form->Shell()->isMaximized()))
            ManagedWindowOf(*entry.Form).AdjustWindowSize();
    }
}

} // namespace quillon
