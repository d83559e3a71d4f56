#include "datagrid/support/data_frame_test.h"

namespace quillon::test {

TfmDataHost::TfmDataHost(CollectionKind kind) : m_kind(kind)
{
    Lay(this, Flush{frmData});
}

void TDataFrameTest::TearDown()
{
    if (Host && !Frame().IsBusy())
        Frame().Rollback();
    CloseHost();
    TShellTest::TearDown();
}

void TDataFrameTest::CloseHost()
{
    Host.reset();
    Settle();
}

void TDataFrameTest::OpenHost(CollectionKind kind)
{
    CloseHost();
    Host = CreateForm<TfmDataHost>(kind);
    Ui().Window().resize(900, 520);
    Frame().SetDatabase(&Database);
}

void TDataFrameTest::OpenTable(const QString& name, CollectionKind kind)
{
    OpenHost(kind);
    Host->SetObjectName(name);
    Frame().SetTable({&Database, CollectionKindToObjectKind(kind), name.section('.', 1), name.section('.', 0, 0)});
    Frame().RefreshData();
    WaitIdle();
}

void TDataFrameTest::OpenQuery(const QString& sql)
{
    OpenHost(CollectionKind::SqlEditor);
    SetDataFrameQuery(Frame(), sql);
    Frame().RefreshData();
    WaitIdle();
}

void TDataFrameTest::WaitIdle()
{
    const auto idle = [this] { return !Frame().IsBusy() && !Frame().IsCounting(); };
    do {
        ASSERT_TRUE(WaitFor(idle));
        Settle();
        Settle();
    } while (!idle());
}

void TDataFrameTest::CreateRows(int count)
{
    Sandbox.Execute("CREATE TABLE T (ID NUMBER(10) PRIMARY KEY, NOTE VARCHAR2(30));");
    if (count > 0)
        Sandbox.Execute(Format("INSERT INTO T SELECT LEVEL, 'row ' || LEVEL FROM DUAL CONNECT BY LEVEL <= %d;", count));
}

void TDataFrameTest::FocusCell(int line, const QString& field, bool extend)
{
    TGridView& view = *Frame().dgData->ViewOf(Root());
    Ui();
    view.setFocus();
    view.FocusCell(line, Root().ColumnIndex(field), extend);
    Settle();
}

void TDataFrameTest::TypeIntoCell(const QString& text)
{
    Frame().dgData->FocusedView()->ShowEditor(text);
}

} // namespace quillon::test
