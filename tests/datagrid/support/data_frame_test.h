#pragma once

#include "controls/support/window_testing.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "metadata/database/database.h"
#include "shell/support/shell_test.h"
#include "shell/windows/child_window.h"

namespace quillon::test {

/// A window of any kind around a data frame.
class TfmDataHost : public TfmBaseChild {
public:
    explicit TfmDataHost(CollectionKind kind);
    CollectionKind GetObjectKind() const override { return m_kind; }

    CONTROL(TOraDataFrame, frmData);

private:
    QString GetFormStorageKey() const override { return "Forms"; }
    QString GetFormStorageSection() const override { return "Host"; }

    CollectionKind m_kind;
};

class TDataFrameTest : public TShellTest {
protected:
    void TearDown() override;

    /// Each frees the window that is open, shows a new one, and waits for the rows.
    void OpenHost(CollectionKind kind);
    void OpenTable(const QString& name, CollectionKind kind = CollectionKind::Tables);
    void OpenQuery(const QString& sql);
    void CloseHost();
    /// Until nothing runs or counts, and nothing is queued.
    void WaitIdle();
    /// SCOTT.T with the rows (1, 'row 1') and so on in ID and NOTE.
    void CreateRows(int count);

    TOraDataFrame& Frame() { return *Host->frmData; }
    TDriver Ui() { return TDriver(*Host); }
    TGridLevel& Root() { return *Frame().GetRootLevel(); }
    TDataSet& Data() { return Frame().GetDataSet(); }
    QString Status(int panel = TOraDataFrame::RecordsPanel) { return Frame().stData->PanelText(panel); }
    void FocusCell(int line, const QString& field, bool extend = false);
    /// Into the focused cell, which is left with its editor open.
    void TypeIntoCell(const QString& text);

    FormPtr<TfmDataHost> Host;
};

} // namespace quillon::test
