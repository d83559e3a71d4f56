/*
 * Keeps a single override cursor in step with a stack of nested busy requests. Begin pushes a
 * shape, End pops one, and a pause sets the stack height above which entries count. Begin and End
 * calls from other threads are posted, so they change the shared state on the GUI thread.
 */
#include "controls/core/busy_cursor.h"

#include "foundation/gui_queue.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <utility>
#include <vector>

namespace quillon {
namespace {

std::vector<Qt::CursorShape> Cursors;
/// How many of the cursors belong to work that is paused.
int PausedLevel = 0;
bool Overriding = false;

void ShowCursor()
{
    const bool busy = std::ssize(Cursors) > PausedLevel;
    if (std::exchange(Overriding, busy))
        QGuiApplication::restoreOverrideCursor();
    if (busy)
        QGuiApplication::setOverrideCursor(Cursors.back());
}

} // namespace

void BeginBusyCursor(bool sqlWait)
{
    if (!IsGuiThread())
        return PostToGui([sqlWait] { BeginBusyCursor(sqlWait); });
    Cursors.push_back(sqlWait ? Qt::BusyCursor : Qt::WaitCursor);
    ShowCursor();
}

void EndBusyCursor()
{
    if (!IsGuiThread())
        return PostToGui(EndBusyCursor);
    if (Cursors.empty())
        return;
    Cursors.pop_back();
    PausedLevel = std::min(PausedLevel, int(Cursors.size()));
    ShowCursor();
}

TBusyCursorPause::TBusyCursorPause() : m_outerLevel(std::exchange(PausedLevel, int(Cursors.size())))
{
    ShowCursor();
}

TBusyCursorPause::~TBusyCursorPause()
{
    // Work that ended during the pause may have lowered the level below the outer one; the smaller
    // of the two fits the stack.
    PausedLevel = std::min(m_outerLevel, PausedLevel);
    ShowCursor();
}

} // namespace quillon
