/*
 * Reads an object's rows into the grid and lets a data command wait for them. Load starts the read
 * and leaves a callback for when the frame is idle, which runs the command that QueueCommand
 * stored. The mark for rows read behind another page is used up by the next Load.
 */
#include "editors/views/data_page.h"

#include "foundation/messages.h"

namespace quillon {

void TObjectDataPage::Load(const TObjectKey& object)
{
    const std::optional<TObjectKey> kept = std::exchange(m_rowsReadMeanwhile, std::nullopt);
    if (IsBusy())
        return;
    // Kept rows are shown without a question only if object and database both match and the frame
    // still has them. Otherwise pending edits are settled first, and a refusal leaves the grid as
    // it is.
    if ((kept && *kept == object && kept->Database() == object.Database() && m_frame.ReturnsRows())
        || !m_frame.ConfirmPostChanges(true))
        return;
    m_frame.SetTable(object);
    try {
        m_frame.RefreshData();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        ShowErrorBox(MessageOf(error));
        return;
    }
    // The editor may be gone by the time this runs, so the frame is checked before any member is
    // touched.
    m_frame.WhenIdle([this, object, frame = QPointer<TOraDataFrame>(&m_frame)] {
        if (!frame)
            return;
        if (KeepsRowsReadMeanwhile && m_pages.ActivePage() != &m_page && m_frame.ReturnsRows())
            m_rowsReadMeanwhile = object;
        // The command is taken out even when no rows came, so it cannot run after some later read.
        if (const auto command = std::exchange(m_queuedCommand, std::nullopt); command && m_frame.ReturnsRows())
            ExecuteDataCommand(m_frame, *command);
    });
}

void TObjectDataPage::QueueCommand(TableDataCommand command)
{
    m_queuedCommand.reset();
    if (m_pages.ActivePage() != &m_page)
        m_pages.SetActivePage(&m_page);
    // Showing the page can start a read, so busy is tested only after the switch.
    if (IsBusy())
        m_queuedCommand = command;
    else
        ExecuteDataCommand(m_frame, command);
}

void TObjectDataPage::EndTransaction(bool commit, const TObjectKey& object)
{
    if (!m_frame.IsInTransaction() || (commit && !m_frame.ConfirmPostChanges(true)) || !ConfirmTransactionEnd(commit))
        return;
    commit ? m_frame.Commit() : m_frame.Rollback();
    if (m_pages.ActivePage() == &m_page) {
        Load(object);
    } else {
        // Without the mark and the rows, the next showing has to read again.
        m_rowsReadMeanwhile.reset();
        m_frame.CloseData();
    }
}

bool TObjectDataPage::StopForClose(bool forced)
{
    if (!IsBusy())
        return true;
    m_pages.SetActivePage(&m_page);
    if (RefusesCloseWhileReading)
        return forced && m_frame.IsRunning() && m_frame.CancelRun(false);
    return m_frame.CancelRun(true);
}

TObjectDataPage::TStates TObjectDataPage::States(bool existing) const
{
    // The frame counts as there once its rows have been asked for.
    const bool busy = IsBusy();
    const bool hasFrame = existing && m_frame.GetDatabase() && (busy || m_frame.ReturnsRows());
    TStates states;
    states.Transaction = hasFrame && !busy && m_frame.ReturnsRows() && m_frame.IsInTransaction();
    states.Export = hasFrame && !busy;
    // An object whose rows cannot be changed takes no import, which the grid knows.
    states.Import = states.Export && m_frame.aImportData->isVisible() && m_frame.aImportData->isEnabled();
    return states;
}

} // namespace quillon
