#pragma once

#include "datagrid/oracle/ora_data_frame.h"
#include "editors/tables/table_editor.h"

namespace quillon {

/// The Data page of an editor whose object gives rows, such as a view or a materialized view: the grid frame, a data
/// command that waits until the rows are there, and the end of the frame's transaction. GUI thread.
class TObjectDataPage {
public:
    TObjectDataPage(TPageControl& pages, TTabSheet& page, TOraDataFrame& frame)
        : m_pages(pages), m_page(page), m_frame(frame)
    {
    }

    /// Which of the page's commands can be used now. Each is shown only while it can.
    struct TStates {
        bool Transaction = false;
        bool Export = false;
        bool Import = false;
    };

    bool IsBusy() const { return m_frame.IsBusy(); }
    /// Reads the object's rows again, unless they are being read or the user keeps edits that are not posted.
    void Load(const TObjectKey& object);
    /// Shows the page and runs the command as soon as the rows have come.
    void QueueCommand(TableDataCommand command);
    /// Commits or rolls back after asking, then reads the rows again while the page is shown.
    void EndTransaction(bool commit, const TObjectKey& object);
    TStates States(bool existing) const;

private:
    TPageControl& m_pages;
    TTabSheet& m_page;
    TOraDataFrame& m_frame;
    std::optional<TableDataCommand> m_queuedCommand;
};

} // namespace quillon
