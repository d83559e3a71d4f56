/*
 * Carries the fixture and helpers with which editor tests open windows, fill them and read what
 * was sent. The constructor registers the editors and puts a recording explorer in place, and the
 * destructor takes it away again. Open and New go through the class factory and return a driver,
 * or throw when no window has appeared. Prepare and Sent share m_seen, the number of journal
 * entries already looked at.
 */
#include "editors/support/editor_test.h"

#include "controls/editors/calculators.h"
#include "controls/editors/spin_edit.h"
#include "editors/create_table/create_table_frame.h"
#include "editors/framework/object_editor.h"
#include "editors/windows.h"
#include "metadata/database/hooks.h"
#include "server/server.h"
#include "sqleditor/frames/ddl_frame.h"

namespace quillon::test {

TTreeNode* RowWithText(const TTreeList& list, const QString& text)
{
    return list.FindNode([&text](const TTreeNode& row) { return row.Text() == text; });
}

QStringList ShownColumns(const TTreeList& list)
{
    QStringList captions;
    for (const TTreeColumn* column : list.Columns())
        if (column->Visible())
            captions << column->Caption();
    return captions;
}

QStringList VisibleTabs(const TfmBaseDBObject& editor)
{
    QStringList tabs;
    for (int index = 0; index < editor.Pages->PageCount(); ++index)
        if (editor.Pages->Page(index)->TabVisible())
            tabs << editor.Pages->Page(index)->objectName();
    return tabs;
}

// The slash goes first and the text is trimmed again, so that a semicolon on the line above it
// comes to the end: "DROP TABLE T;", a line break and "/" give "DROP TABLE T". A text that ends in
// "end;", in any case of letters, keeps its semicolon.
QString WithoutTerminator(QString statement)
{
    statement = statement.trimmed();
    if (statement.endsWith(u'/'))
        statement.chop(1);
    statement = statement.trimmed();
    if (statement.endsWith(u';') && !statement.endsWith("end;", Qt::CaseInsensitive))
        statement.chop(1);
    return statement;
}

void TypeColumnsWithFirstAsKey(TfrmOraCreateTable& frame, std::initializer_list<TNewColumn> columns)
{
    TTreeList& grid = *frame.tlField;
    for (const TNewColumn& column : columns) {
        // The row is fixed before anything is typed, so all three values reach it even if the grid
        // then adds a new empty row. The count is read anew for each column.
        TTreeNode& row = *grid.Node(grid.Count() - 1);
        grid.PostValue(row, TfrmOraCreateTable::tlFieldName, column.Name);
        grid.PostValue(row, TfrmOraCreateTable::tlFieldType, column.Type);
        grid.PostValue(row, TfrmOraCreateTable::tlFieldSize, column.Size);
    }
    // The signal is sent by hand, with the key cell of the first row, in place of a mouse click.
    emit grid.clicked(grid.IndexOf(grid.Node(0), TfrmOraCreateTable::tlFieldPrimary));
}

void Calculate(TDriver& ui, const QString& button, const QList<std::pair<const char*, qint64>>& fields)
{
    auto& calculator = ui.Find<TCalculatorButton>(button);
    calculator.click();
    // Each name must be that of a TSpinEdit below the button, since the pointer found is used
    // unchecked.
    for (const auto& [name, value] : fields)
        calculator.findChild<TSpinEdit*>(name)->SetValue(value);
    calculator.findChild<QAbstractButton*>("buBOk")->click();
}

void TRecordingExplorer::AddObjectNode(TOraCollectionItemBase& item)
{
    Nodes << "add " + Server().GetObjectCaption(item);
}

void TRecordingExplorer::UpdateObjectNode(TOraCollectionItemBase& item)
{
    Nodes << "update " + Server().GetObjectCaption(item);
}

TEditorTest::TEditorTest()
{
    RegisterEditorsWindows();
    SetExplorer(&Explored);
    Settings.GetConfirmations().ShowCompileWindow = false;
}

TEditorTest::~TEditorTest()
{
    // Explored is a member and dies after this body, so the program must let go of its address
    // first. The hook is emptied so that one set by a test does not reach the next.
    SetExplorer(nullptr);
    MetadataHooks().Compile = {};
}

void TEditorTest::Prepare(const QStringList& statements)
{
    for (const QString& statement : statements)
        Database.ExecSQL(statement);
    Reconnect();
    // The journal starts again from nothing, so the mark must too: with an old mark of 5 and 2 new
    // statements, Sent would return none.
    m_seen = 0;
}

QStringList TEditorTest::Sent()
{
    const QStringList all = Executed();
    // With 3 entries seen and 5 in the journal this takes the last 2, and the mark moves to 5. A
    // second call right after returns an empty list.
    const QStringList fresh = all.mid(m_seen);
    m_seen = all.size();
    return fresh;
}

TExplorerObject TEditorTest::Object(ObjectKind kind, const QString& caption) const
{
    return ParseTypedObjectName(&Database, caption, kind);
}

TDriver TEditorTest::Open(ObjectKind kind, const QString& caption)
{
    return Open(Object(kind, caption));
}

TDriver TEditorTest::Open(const TObjectKey& object)
{
    const QString caption = object.GetCaption();
    ClassFactory().OpenEditor(object);
    TfmBaseChild* window = FindOpenDBChildWindow(object);
    if (!window)
        throw EError("No editor has opened for " + caption);
    return TDriver(*window);
}

TDriver TEditorTest::New(ObjectKind kind, const QString& schema, const TExplorerObject& parent)
{
    // A new object has no key to find its window by, so the window is told by its absence before
    // the command. If several open, the first is driven.
    const QList<TBaseForm*> opened = WindowsOpenedBy(
        [&] { ClassFactory().CreateObject(kind, {.Database = Database, .Schema = schema, .Parent = parent}); });
    if (opened.isEmpty())
        throw EError("No editor has opened");
    return TDriver(*opened.first());
}

QList<TBaseForm*> TEditorTest::WindowsOpenedBy(const std::function<void()>& command) const
{
    const auto before = Windows.GetWindowsSnapshot();
    command();
    QList<TBaseForm*> opened;
    // An entry of the list can be null, so it is tested before it is compared.
    for (const auto& window : Windows.GetWindowsSnapshot())
        if (window && !before.contains(window))
            opened << window.data();
    return opened;
}

QString TEditorTest::DDL(TDriver& ui)
{
    ui.OpenPage("tsDDL");
    const QString text = ui.Find<TDDLFrame>("DDLFrame").GetDDLText();
    // The driver ends on the object's page whatever page was in front before, so a test can go on
    // setting fields there.
    ui.OpenPage("tsObject");
    return text;
}

QWidget& TEditorTest::Sized(QWidget& window)
{
    window.resize(960, 600);
    return window;
}

} // namespace quillon::test
