#pragma once

#include "datagrid/oracle/ora_data_frame.h"
#include "editors/framework/object_editor.h"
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
    /// A statement of the grid runs.
    bool IsRunning() const { return m_frame.IsRunning(); }
    /// Reads the object's rows again, unless they are being read or the user keeps edits that are not posted.
    void Load(const TObjectKey& object);
    /// Shows the page and runs the command as soon as the rows have come.
    void QueueCommand(TableDataCommand command);
    /// Runs the command on the rows as they are.
    void Run(TableDataCommand command) { ExecuteDataCommand(m_frame, command); }
    /// Commits or rolls back after asking, then reads the rows again while the page is shown.
    void EndTransaction(bool commit, const TObjectKey& object);
    TStates States(bool existing) const;
    /// Before the window closes: shows the page while rows are read, and answers whether they were stopped. A forced
    /// close is one that the program makes, which asks nothing.
    bool StopForClose(bool forced);

    /// Rows of the object that came while another page was shown stay for the next showing of the page, which reads
    /// them again only after that; rows of another object or database are never kept.
    bool KeepsRowsReadMeanwhile = false;
    /// While rows are read, a close is refused unless it is forced; a forced one stops the statement without asking.
    bool RefusesCloseWhileReading = false;

private:
    TPageControl& m_pages;
    TTabSheet& m_page;
    TOraDataFrame& m_frame;
    std::optional<TableDataCommand> m_queuedCommand;
    /// Whose rows came while another page was shown.
    std::optional<TObjectKey> m_rowsReadMeanwhile;
};

/// An editor with a Data page: while the rows are read neither the database nor the object changes, Compile waits
/// for the grid's statement, and closing stops the reading first.
template <class Item>
class TDataObjectEditor : public TObjectEditor<Item> {
public:
    using TObjectEditor<Item>::TObjectEditor;

    bool IsDataBusy() const { return m_dataPage && m_dataPage->IsBusy(); }

protected:
    /// For the constructor of the editor, which owns the page and the commands.
    void SetDataPage(TObjectDataPage& page, QAction* commit, QAction* rollback, QAction* exportData,
                     QAction* exportAsInsert, QAction* import)
    {
        m_dataPage = &page;
        this->WhenExecuted(commit, [this] { m_dataPage->EndTransaction(true, this->GetObjectKey()); });
        this->WhenExecuted(rollback, [this] { m_dataPage->EndTransaction(false, this->GetObjectKey()); });
        this->WhenExecuted(exportData, [this] { m_dataPage->Run(TableDataCommand::ExportData); });
        this->WhenExecuted(exportAsInsert, [this] { m_dataPage->Run(TableDataCommand::ExportAsScript); });
        this->WhenExecuted(import, [this] { m_dataPage->Run(TableDataCommand::ImportData); });
    }

    bool CanChangeDatabase() const override { return TObjectEditor<Item>::CanChangeDatabase() && !IsDataBusy(); }
    bool CanSelectObject(const TObjectKey& object) const override
    {
        return TObjectEditor<Item>::CanSelectObject(object) && !IsDataBusy();
    }
    bool CanCompile() const override
    {
        return TObjectEditor<Item>::CanCompile() && !(m_dataPage && m_dataPage->IsRunning());
    }
    bool FormCloseQuery() override
    {
        return (!m_dataPage || m_dataPage->StopForClose(this->CloseRequested)) && TObjectEditor<Item>::FormCloseQuery();
    }

private:
    TObjectDataPage* m_dataPage = nullptr;
};

} // namespace quillon
