/*
 * Drives the diagram designer window through its actions, menus, dialogs, files and drags, and
 * checks the effect on the page, the sandbox database and the written files. Most tests open the
 * window through the shared fixture, fill a page by reverse engineering or by adding named
 * objects, act, and then find the boxes again by name. Questions, file pickers and dialogs are
 * answered by scripts queued before the action that raises them, so the order of script and action
 * matters. Pictures are judged from outside: Qt's image readers take the bitmaps, and a small
 * record parser takes the metafiles. Some plain tests cover picture writing, name proposals and
 * the dialogs without opening the window.
 */
#include "../foundation/support/scripted_messages.h"
#include "controls/bars/bar_manager.h"
#include "controls/support/picker_script.h"
#include "designer/file/diagram_file.h"
#include "designer/model/adders.h"
#include "designer/model/boxes.h"
#include "designer/model/designer_options.h"
#include "designer/model/model_page.h"
#include "designer/model/relations.h"
#include "designer/window/designer_window.h"
#include "designer/window/diagram_picture.h"
#include "designer/window/metafile_device.h"
#include "designer/window/object_templates.h"
#include "designer/window/prepare_reversing.h"
#include "designer/window/print_preview.h"
#include "designer/window/virtual_relation.h"
#include "designer/windows.h"
#include "editors/constraints/constraint_editor.h"
#include "editors/tables/table_editor.h"
#include "foundation/escapes.h"
#include "foundation/support/write_faults.h"
#include "metadata/tables/table.h"
#include "metadata/units/routine.h"
#include "metadata/views/view.h"
#include "platform/registry.h"
#include "server/database_lists.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "settings/object_templates.h"
#include "shell/frames/waiting_frame.h"
#include "shell/support/shell_test.h"
#include "sqleditor/editor_globals.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace quillon::test {
namespace {

/// The records of an enhanced metafile, and the texts that it draws.
struct TMetafileRecords {
    // Parses in one pass and gives up at the first thing out of place. Whole is set only by the
    // last statement, so an early return leaves it false while Records may already hold what was
    // read up to that point. The tests therefore assert Whole before they use the sizes, records
    // or texts.
    explicit TMetafileRecords(const QByteArray& bytes)
    {
        // Reads through a byte pointer in little-endian order, so neither the alignment of the
        // offset nor the byte order of the machine matters. It does not check the offset itself.
        // The size test in the next statement comes first in its condition for that reason: 88
        // bytes cover every header field read here.
        const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
        if (bytes.size() < 88 || u32(0) != 1 || u32(40) != 0x464D4520 || u32(48) != quint32(bytes.size()))
            return;
        // The header gives the bounds with their last column and row included, so a right bound of
        // 840 means a picture 841 wide. The picture tests compare with these widths, one more than
        // the number stored.
        Width = qint32(u32(16)) + 1;
        Height = qint32(u32(20)) + 1;
        qsizetype at = 0;
        while (at + 8 <= bytes.size()) {
            // Each record starts with its type and its length in bytes, the eight bytes that the
            // loop condition makes sure of. A length below eight is refused, since zero would keep
            // the loop at the same place for ever, and one that runs past the end is refused
            // before the record is copied.
            const quint32 size = u32(at + 4);
            if (size < 8 || size % 4 || at + size > bytes.size())
                return;
            Records.append({u32(at), bytes.mid(at, size)});
            if (u32(at) == 84) { // a text: its characters, at the offset that the record gives
                // Both numbers come from the text record itself: the count is in UTF-16 units, not
                // bytes, and the offset counts from the start of this record, not of the file.
                // That is why the position of the record is added to it below.
                const quint32 chars = u32(at + 44), offset = u32(at + 48);
                Texts << QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + at + offset),
                                            qsizetype(chars));
            }
            at += size;
        }
        // Three independent checks: the lengths add up to exactly the size of the file, the header
        // counts as many records as were found, and the last one is the end record. The call of
        // back() has a record to return, because a header that passed the first test makes the
        // loop either store one or leave the constructor.
        Whole = at == bytes.size() && quint32(Records.size()) == u32(52) && Records.back().first == 14;
    }
    int Count(quint32 type) const { return int(Of(type).size()); }
    QList<QByteArray> Of(quint32 type) const
    {
        // Copies the matching records in file order. Tests rely on that order, for example when
        // they expect the wide pen before the hairline. The header counts as a record too, so it
        // would be found under its own type.
        QList<QByteArray> found;
        for (const auto& [t, record] : Records)
            if (t == type)
                found << record;
        return found;
    }

    bool Whole = false;
    qint32 Width = 0, Height = 0;
    QList<std::pair<quint32, QByteArray>> Records;
    QStringList Texts;
};

// Fixture for the tests that need the window. GoogleTest builds a new one for each test, and its
// constructor registers the designer's windows before a test can call Open, which asks for the
// window by its id. Database and Sandbox come from the base class: the first is the connection the
// window works on, the second runs statements directly and shows what reached the database.
class DesignerWindow : public TShellTest {
protected:
    DesignerWindow() { RegisterDesignerWindows(); }

    TfmVDBD& Open()
    {
        // The cast makes the test notice a window of another class under the same id. The check is
        // an EXPECT because the ASSERT macros return nothing from the function they stand in, and
        // this one has to return a reference.
        auto* window = dynamic_cast<TfmVDBD*>(OpenDBToolWindow(WindowId::Designer, &Database));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static QStringList PageNames(const TfmVDBD& window)
    {
        // The names come in tab order, so one comparison with a list checks the number of pages,
        // their names and their order together.
        QStringList names;
        for (int i = 0; i < window.dm.PageCount(); ++i)
            names << window.dm.Page(i)->Name();
        return names;
    }

    /// Each box with its place, and each relation with its ends, sorted.
    static QStringList Places(const TfmVDBD& window)
    {
        // Reduces the page to lines of text that can be compared before and after a file round
        // trip. A box at 40, 60 gives its name followed by "40 60"; a relation gives its name, its
        // child box and its parent box. Sorting takes the order of the objects on the page out of
        // the comparison. Sizes, routes and objects of other kinds are left out, so a difference
        // there goes unseen.
        QStringList places;
        TvDBDCustomModelPage* page = window.dm.CurrentPage();
        for (int i = 0; i < page->TopObjectCount(); ++i) {
            TvDBDFloatObject* object = page->TopObject(i);
            if (auto* box = dynamic_cast<TvDBDBaseTable*>(object))
                places << Format("%s %d %d", box->Name(), box->GetBasePoint().x(), box->GetBasePoint().y());
            else if (auto* relation = dynamic_cast<TvDBDRelation*>(object))
                places << Format("%s %s %s", relation->Name(), relation->ChildBox()->Name(),
                                 relation->ParentBox()->Name());
        }
        places.sort();
        return places;
    }

    static QByteArray ReadFile(const QString& name)
    {
        // A file that cannot be opened and an empty one give the same empty array. Two reads of a
        // missing file would therefore compare equal, so a test that compares contents should also
        // know that something was written, as the save test does with its check for an empty
        // result.
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Writes a diagram file that breaks off in its first page, so that it does not parse.
    static bool WriteUnparsableDiagram(const QString& name)
    {
        // Neither element is ever closed, so the text is not well-formed XML and any XML reader
        // stops at its end. The local file object closes when the function returns, which puts the
        // bytes on disk before the caller opens the file.
        QFile file(name);
        return file.open(QIODevice::WriteOnly)
               && file.write("<?xml version=\"1.0\"?><VDBDModel><ModelPage Name=\"x\">") > 0;
    }

    /// Boxes of the procedure RAISE_SALARY and the function ANNUAL_PAY, put on the page without asking the window.
    static std::pair<TvDBDStoredProc*, TvDBDStoredFunc*> ImportRoutines(TfmVDBD& window)
    {
        // Calls the model and not the window's AddObjects. The procedure is imported before the
        // function, since the parts of a braced list are evaluated from left to right, and the
        // pair keeps that order. Callers that use the boxes check both pointers first.
        TvDBDCustomModelPage* page = window.dm.CurrentPage();
        return {window.dm.ImportProc(page, "SCOTT.RAISE_SALARY"), window.dm.ImportFunc(page, "SCOTT.ANNUAL_PAY")};
    }

    /// Tells the window, as another window does, that an object of SCOTT changed.
    void TellChanged(TfmVDBD& window, ObjectKind kind, const QString& name, const QString& oldName = {})
    {
        // Only delivers the notice; it changes nothing in the database. A test that wants the
        // window to see a drop or a rename first runs the statement in the sandbox and refreshes
        // the list of names, then calls this. An empty old name means a change without a rename,
        // and a rename gives the new name first and the old one second.
        TObjectChange change;
        change.Object = TObjectKey(&Database, kind, name, "SCOTT");
        change.OldName = oldName;
        window.ObjectChanged(change);
    }

    /// The visible entries of a menu as it opens, a separator as "-".
    static QStringList Entries(QMenu& menu)
    {
        // QMenu sends this signal before it opens, and the captions that depend on the object and
        // the selection are read only after it. Emitting it by hand prepares the menu without
        // showing it, so no pop-up blocks the test.
        emit menu.aboutToShow();
        QStringList entries;
        for (const QAction* action : menu.actions())
            if (action->isVisible())
                entries << (action->isSeparator() ? "-" : action->text());
        return entries;
    }

    // The folder and everything in it are removed with the fixture, so file names such as
    // "scott.ord" can be used by several tests without one seeing the file of another.
    QTemporaryDir Folder;
};

TEST_F(DesignerWindow, ReverseEngineersSavesAndOpensTheDiagramAgainUnchanged)
{
    TfmVDBD& window = Open();
    EXPECT_EQ(window.windowTitle(),
              Format("Visual Database Designer [%s] [Untitled]", FormatDatabaseCaption(&Database)));
    window.ReverseEngineer({"SCOTT"});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    EXPECT_EQ(window.dm.PageCount(), 1); // the empty page was filled
    EXPECT_EQ(page->Name(), FormatDatabaseCaption(&Database));
    ASSERT_TRUE(window.dm.FindTable(page, "SCOTT.EMP"));

    const QString file = Folder.filePath("scott.ord");
    // This first file is only the source of the read below; the byte comparison later leaves it
    // out. Saving also clears the modified state, which is why the read that follows has nothing
    // to ask.
    window.WriteDiagramFile(file);
    EXPECT_FALSE(window.IsModified());
    const QStringList saved = Places(window);
    window.ReadDiagramFile(file);
    EXPECT_EQ(window.ErrorCount(), 0);
    EXPECT_FALSE(window.IsModified());
    // Boxes come back where they were with their relations; sizes and routes follow the boxes' natural sizes.
    EXPECT_EQ(Places(window), saved);
    // Compares the second and the third writing, both made from the diagram as read. The first
    // writing is no fair partner, because sizes and routes may be laid out anew when the file is
    // read. What is checked is that writing the same diagram twice gives the same bytes.
    window.WriteDiagramFile(file);
    const QByteArray once = ReadFile(file);
    window.WriteDiagramFile(file);
    EXPECT_EQ(ReadFile(file), once);
    EXPECT_TRUE(window.windowTitle().endsWith(Format("[%s]", file)));
    // The window list shows the file name alone, while the title just checked ends with the full
    // path.
    EXPECT_EQ(window.GetWindowListCaption(), "VDBD [scott.ord]");

    // A second reverse engineering goes to a page of its own.
    window.ReverseEngineer({"HR"});
    EXPECT_EQ(window.dm.PageCount(), 2);
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "HR.EMPLOYEES"));
}

TEST_F(DesignerWindow, SelectingAndDeselectingABoxLeavesTheDiagramWithNothingToSave)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    // A straight line between two boxes, one right below the other: a selection frame would bend it.
    TvDBDTable* dept = window.dm.FindTable(page, "SCOTT.DEPT");
    TvDBDTable* bonus = window.dm.FindTable(page, "SCOTT.BONUS");
    ASSERT_TRUE(dept && bonus);
    page->ClearSelection();
    const TRectL above = dept->GetObjRect();
    // Centres BONUS under DEPT, so that one vertical line can join them. With DEPT from 0 to 120
    // and BONUS 80 wide, the left edge is (0 + 120 - 80) / 2 = 20 and both middles lie at 60. The
    // 200 below the lower edge leaves room for the line.
    bonus->SetBasePoint({(above.Left + above.Right - bonus->Width()) / 2, above.Bottom + 200});
    // Takes the place of the dialog in which a user would name the relation and pick its columns.
    // It agrees and leaves all the strings as they were given, so the relation is made at once and
    // the test needs no dialog script.
    window.dm.CreateVirtualRelation = [](QString&, const QString&, QString&, QString&, QString&, QString&) {
        return true;
    };
    const TvDBDVirtualRelation* line = window.dm.DoCreateVirtualRelation(bonus, dept);
    ASSERT_TRUE(line);
    // Two points mean a line without a bend. If the layout ever gave more, the comparison at the
    // end would no longer show what this test is after, so the test stops here.
    ASSERT_EQ(line->PointCount(), 2);
    const QString file = Folder.filePath("scott.ord");
    window.WriteDiagramFile(file);
    const QByteArray saved = ReadFile(file);
    std::vector<TvDBDFloatObject*> boxes;
    // Keeps the boxes that have relations, since only their lines could be moved by a selection
    // frame. Connectors are top objects too and are passed over. The assertion after the loop
    // guards against a test that selects nothing and passes.
    for (TvDBDFloatObject* o : page->TopObjects())
        if (!dynamic_cast<TvDBDConnector*>(o) && !o->Relations().empty())
            boxes.push_back(o);
    ASSERT_FALSE(boxes.empty());
    for (TvDBDFloatObject* box : boxes) {
        page->Select(box);
        page->ClearSelection();
    }
    // Nothing to save: leaving the diagram asks nothing.
    TScriptedMessages messages;
    EXPECT_TRUE(window.LeaveDiagram(file));
    EXPECT_EQ(messages.Texts(), QStringList());
    window.WriteDiagramFile(file);
    // The comparison is made outside the macro, so that a failure prints the short message and not
    // two whole diagram files.
    EXPECT_TRUE(ReadFile(file) == saved) << "the lines moved with the selection";
}

TEST_F(DesignerWindow, ObjectsMissingFromTheDatabaseAreListedAndTheDiagramCountsAsChanged)
{
    // The table has to exist before the reverse engineering, so that its box gets into the file.
    // It is dropped only after the file is written, and the list of names is then refreshed, so
    // that reading the file looks for an object the database no longer has.
    Sandbox.Execute("CREATE TABLE TEMPORARY_ONE (ID NUMBER PRIMARY KEY)");
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    const QString file = Folder.filePath("gone.ord");
    window.WriteDiagramFile(file);
    Sandbox.Execute("DROP TABLE TEMPORARY_ONE");
    Database.Get<TOraTables>().RefreshNames();

    window.ReadDiagramFile(file);
    ASSERT_EQ(window.ErrorCount(), 1);
    EXPECT_EQ(window.ErrorText(0),
              Format("Object 'SCOTT.TEMPORARY_ONE' not found in database '%s'", FormatDatabaseCaption(&Database)));
    EXPECT_GE(window.spErrors->ControlSize(), 80) << "the list of errors opens with its first error";
    // The message focused goes to the clipboard; once the list is cleared there is nothing to copy.
    test::Settle();
    EXPECT_FALSE(window.aCopyMessage->isEnabled()) << "no message is focused";
    EXPECT_TRUE(window.aCopyAllMessages->isEnabled());
    // The copy command depends on a focused message and not merely on a filled list, which is why
    // Copy All is already enabled above while this one is not.
    window.tlErrors->SetFocusedNode(window.tlErrors->Node(0));
    test::Settle();
    ASSERT_TRUE(window.aCopyMessage->isEnabled());
    window.aCopyMessage->Execute();
    EXPECT_EQ(QApplication::clipboard()->text(), window.ErrorText(0));
    window.aClearErrors->Execute();
    test::Settle();
    EXPECT_FALSE(window.aCopyMessage->isEnabled());
    EXPECT_FALSE(window.aCopyAllMessages->isEnabled());
    TScriptedMessages messages;
    messages.Answers = {ModalResult::Cancel};
    // Nothing was edited after the read, yet the question comes: leaving out a missing object
    // makes the diagram differ from its file. Cancel keeps both the diagram and its file name.
    EXPECT_FALSE(window.LeaveDiagram({}));
    EXPECT_EQ(messages.Texts(), QStringList({"The diagram has been changed. Save changes?"}));
    EXPECT_EQ(window.FileName(), file);
    // The errors go with the diagram that they were found in.
    messages.Answers = {ModalResult::No};
    window.aNewDiagram->Execute();
    EXPECT_EQ(window.ErrorCount(), 0);
}

TEST_F(DesignerWindow, ReverseEngineeringFillsOnlyAnEmptyPageAndItsProgressStartsAtNothing)
{
    TfmVDBD& window = Open();
    window.show();
    // One box is enough to make the page count as filled. The reverse engineering below then has
    // to open a second page and leave this one with its single object.
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}}, {0, 0});
    TvDBDCustomModelPage* first = window.dm.CurrentPage();
    window.ReverseEngineer({"SCOTT"});
    ASSERT_EQ(window.dm.PageCount(), 2) << "a page with one box keeps it";
    EXPECT_EQ(first->TopObjectCount(), 1);
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP"));
    // The bar of the next one starts again from its beginning.
    int seen = -1;
    // A timer of zero fires as soon as events are handled, which happens inside the second
    // ReverseEngineer call. It notes the progress at that moment and then cancels the run. If the
    // timer did not fire during the call, the starting value of -1 would fail the lower check
    // below.
    QTimer::singleShot(0, &window, [&] {
        seen = window.sbProgress->value();
        window.frmWaiting->buCancel->click();
    });
    window.ReverseEngineer({"HR"});
    EXPECT_GE(seen, 0);
    // The run before this one moved the same bar. A value of 0 or 1 shows that it was set back at
    // the start and has made at most one step since.
    EXPECT_LE(seen, 1);
}

TEST_F(DesignerWindow, AnOpenedDiagramShowsTheSwitchesOfItsActivePage)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}}, {0, 0});
    window.Actions()->Update();
    ASSERT_FALSE(window.bbShowOnlyNames->isChecked());
    // The switch changes the option of the current page, and the button shows that page's state.
    // The new diagram made below has the option off, so the final checks can only pass if the file
    // brought it back and the button was updated with it.
    window.bbShowOnlyNames->trigger();
    const QString file = Folder.filePath("names.ord");
    window.WriteDiagramFile(file);
    window.aNewDiagram->Execute();
    ASSERT_FALSE(window.bbShowOnlyNames->isChecked());
    window.ReadDiagramFile(file);
    EXPECT_TRUE(TvDBDModel::OptionsOf(window.dm.CurrentPage()).ShowOnlyNames());
    EXPECT_TRUE(window.bbShowOnlyNames->isChecked());
}

// A free name is found by counting: "New page" is taken, so the next pages end in 1, 2 and 3.
// After deleting all, one page with the plain name is left. Deleting that one is passed over
// without an error, and the model and the tab bar still agree on one page.
TEST_F(DesignerWindow, NewPagesGetFreeNamesAndTheLastPageIsNeverDeleted)
{
    TfmVDBD& window = Open();
    EXPECT_EQ(PageNames(window), QStringList({"New page"}));
    for (int i = 0; i < 3; ++i)
        window.aNewPage->Execute();
    EXPECT_EQ(PageNames(window), QStringList({"New page", "New page - 1", "New page - 2", "New page - 3"}));
    window.aDeleteAll->Execute();
    EXPECT_EQ(PageNames(window), QStringList({"New page"}));
    window.DeletePage(window.dm.Page(0));
    EXPECT_EQ(window.dm.PageCount(), 1);
    EXPECT_EQ(window.tcPages->count(), 1);
}

TEST_F(DesignerWindow, DeleteAndRenamePageActOnlyOnThePageWhoseTabThePopupOpenedOn)
{
    TfmVDBD& window = Open();
    window.aNewPage->Execute();
    window.aNewPage->Execute();
    // The current page is deliberately the third one while the pop-up later opens on the first. A
    // command that took the current page would then rename or delete the wrong one and be caught.
    window.tcPages->setCurrentIndex(2);
    QApplication::processEvents();
    // Sends the request that a right click on the tab bar would send, with a point in the tab
    // bar's own coordinates. The menu is hidden again and the events are handled before the lambda
    // returns, so every command that follows runs after the pop-up has closed and has to remember
    // the page itself.
    const auto popUpAt = [&](QPoint point) {
        emit window.tcPages->customContextMenuRequested(point);
        EXPECT_TRUE(window.pmPages->isVisible());
        window.pmPages->hide();
        QApplication::processEvents();
    };

    // Before any pop-up, and beside every tab, there is no page to delete or rename, the current one included.
    window.Actions()->Update();
    EXPECT_FALSE(window.aDeletePage->isEnabled());
    EXPECT_FALSE(window.aDeletePage->Execute());
    // A point just inside the right end of the bar, beyond the three tabs, stands for a click
    // beside every tab. It has to clear the target and not leave the one from before.
    popUpAt(QPoint(window.tcPages->width() - 2, window.tcPages->height() / 2));
    window.Actions()->Update();
    EXPECT_FALSE(window.aDeletePage->isEnabled());
    EXPECT_FALSE(window.aRenamePage->isEnabled());
    EXPECT_FALSE(window.aDeletePage->Execute());
    EXPECT_EQ(window.dm.PageCount(), 3);

    // On the first tab they take the first page, not the current one, also once the pop-up has closed.
    popUpAt(window.tcPages->tabRect(0).center());
    {
        TDialogScript dialogs;
        dialogs.ExpectInput("Enter new page name", QString("Sales"));
        EXPECT_TRUE(window.aRenamePage->Execute());
    }
    EXPECT_EQ(PageNames(window), QStringList({"Sales", "New page - 1", "New page - 2"}));
    EXPECT_EQ(window.tcPages->tabText(0), "Sales");
    // The deletion also forgets the target. "New page - 1" moves up to the first place now, and a
    // command that remembered the place alone would delete it on the second Execute; the count of
    // 2 at the end shows that it does not.
    EXPECT_TRUE(window.aDeletePage->Execute());
    EXPECT_EQ(PageNames(window), QStringList({"New page - 1", "New page - 2"}));
    // The page is gone, and with it what the commands act on.
    window.Actions()->Update();
    EXPECT_FALSE(window.aDeletePage->isEnabled());
    EXPECT_FALSE(window.aDeletePage->Execute());
    EXPECT_EQ(window.dm.PageCount(), 2);
}

TEST_F(DesignerWindow, CancellingTheQuestionKeepsTheDiagramAndTheDatabase)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TOraDatabase& other = Register("OTHER", Sandbox);
    TScriptedMessages messages;
    messages.Answers = {ModalResult::Cancel};
    // Changing the database would give up the changed diagram, so the window asks to save first.
    // One Cancel is queued for this call and another for CloseQuery below; both must be asked for
    // and both leave everything as it was.
    window.SetManagerDatabase(&other);
    EXPECT_EQ(window.GetManagerDatabase(), &Database);
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP"));
    // Closing asks the same, and Cancel keeps the window.
    messages.Answers = {ModalResult::Cancel};
    EXPECT_FALSE(window.CloseQuery());
}

TEST_F(DesignerWindow, AddedObjectsStandSideBySideAndOneOnThePageOnlyMoves)
{
    TfmVDBD& window = Open();
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    // With snapping on, the positions would be moved to grid lines and the sums below would not
    // hold exactly.
    page->Options().SetSnapToGrid(false);
    window.AddObjects(
        {{ObjectKind::Table, "SCOTT.DEPT"}, {ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::View, "SCOTT.EMP_DEPT"}},
        {0, 0});
    TvDBDTable* dept = window.dm.FindTable(page, "SCOTT.DEPT");
    TvDBDTable* emp = window.dm.FindTable(page, "SCOTT.EMP");
    TvDBDView* view = window.dm.FindView(page, "SCOTT.EMP_DEPT");
    ASSERT_TRUE(dept && emp && view);
    EXPECT_EQ(dept->GetBasePoint().x(), 0);
    // Boxes are placed from left to right with a gap of 10. With DEPT 120 wide and EMP 150 wide,
    // EMP starts at 120 + 10 = 130 and the view at 120 + 150 + 2 * 10 = 290.
    EXPECT_EQ(emp->GetBasePoint().x(), dept->Width() + 10);
    EXPECT_EQ(view->GetBasePoint().x(), dept->Width() + emp->Width() + 20);
    EXPECT_EQ(emp->ChildRelations().size(), 1u);
    EXPECT_EQ(page->SelectionCount(), 3);
    // Counts every top object, the relation between EMP and DEPT included. The number must stay
    // the same when EMP is added again, since a second box for the same table would raise it.
    const int boxes = page->TopObjectCount();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}}, {500, 400});
    EXPECT_EQ(page->TopObjectCount(), boxes);
    EXPECT_EQ(emp->GetBasePoint(), QPoint(500, 400));
    EXPECT_EQ(page->SelectionCount(), 1) << "what was selected before gives way to what was added";
    EXPECT_TRUE(emp->Selected());
    // A box removed from the diagram comes back where it is added again.
    dept->SetVisible(false);
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}}, {700, 400});
    EXPECT_EQ(page->TopObjectCount(), boxes);
    EXPECT_TRUE(dept->IsVisible());
    EXPECT_EQ(dept->GetBasePoint(), QPoint(700, 400));
}

TEST_F(DesignerWindow, DroppingATableTakesItFromTheDatabaseTheListAndTheDiagram)
{
    Sandbox.Execute("CREATE TABLE SHORT_LIVED (ID NUMBER)");
    TfmVDBD& window = Open();
    window.RefreshObjectList();
    window.AddObjects({{ObjectKind::Table, "SCOTT.SHORT_LIVED"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    ASSERT_TRUE(window.dm.FindTable(page, "SCOTT.SHORT_LIVED"));
    // Its editor, with a change of its own, closes without a question of its own.
    const QPointer<TfmTableView> editor =
        OpenObjectWindow<TfmTableView>(TObjectKey(&Database, ObjectKind::Table, "SHORT_LIVED", "SCOTT"));
    ASSERT_TRUE(editor);
    Settle();
    ASSERT_TRUE(editor->isVisible());
    // A modified editor would normally have a question to ask before it closes. Marking it shows
    // that dropping the table closes it all the same, with only the scripted answers used.
    editor->SetModified(true);
    TScriptedMessages messages;
    messages.Answers = {ModalResult::Yes, ModalResult::Yes};
    window.dm.DropSelectedObjects();
    Settle();
    EXPECT_FALSE(editor && editor->isVisible());
    EXPECT_FALSE(window.dm.FindTable(page, "SCOTT.SHORT_LIVED"));
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE TABLE_NAME = 'SHORT_LIVED'"), "0");
    // The drop has to reach four places: the editor, the page, the database and the object list
    // filled by RefreshObjectList above. Each is checked on its own, since they are updated
    // separately.
    EXPECT_FALSE(window.tlObjects->FindNode([](const TTreeNode& node) { return node.Text() == "SCOTT.SHORT_LIVED"; }));
}

TEST_F(DesignerWindow, DroppingAForeignKeyDropsTheConstraintAndTheRelation)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}, {ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    TvDBDTable* emp = window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP");
    ASSERT_EQ(emp->ChildRelations().size(), 1u);
    TScriptedMessages messages;
    messages.Answers = {ModalResult::No};
    window.dm.DoDropRelation(emp->ChildRelations().front());
    EXPECT_EQ(emp->ChildRelations().size(), 1u);
    // No to the menu's own question asks nothing more and drops nothing.
    window.dm.PopupObject = emp->ChildRelations().front();
    // The menu command asks first, and only a Yes would lead on to the drop. The extra Yes is
    // bait: one answer left over proves that the first No ended the matter and no second question
    // took it.
    messages.Answers = {ModalResult::No, ModalResult::Yes};
    window.aDropFK->Execute();
    EXPECT_EQ(messages.Answers.size(), 1u);
    EXPECT_EQ(emp->ChildRelations().size(), 1u);
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_CONSTRAINTS WHERE CONSTRAINT_NAME = 'FK_DEPTNO'"), "1");
    messages.Answers = {ModalResult::Yes};
    // Calling the model directly skips the question of the menu command, so a single Yes is
    // enough. The constraint is looked up in the dictionary as well, because the relation could
    // vanish from the page while the key stayed in the table.
    window.dm.DoDropRelation(emp->ChildRelations().front());
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_CONSTRAINTS WHERE CONSTRAINT_NAME = 'FK_DEPTNO'"), "0");
    EXPECT_TRUE(emp->ChildRelations().empty());
}

TEST_F(DesignerWindow, AForeignKeyWhoseNameHoldsAPointIsEditedAndDroppedWhole)
{
    // Replaces the constraint by one whose quoted name contains a point. Code that split a
    // qualified name at its last point would see only "DEPT" here, and would open or drop the
    // wrong thing.
    Sandbox.Execute("ALTER TABLE EMP DROP CONSTRAINT FK_DEPTNO;\n"
                    "ALTER TABLE EMP ADD CONSTRAINT \"FK.DEPT\" FOREIGN KEY (DEPTNO) REFERENCES DEPT (DEPTNO)");
    TfmVDBD& window = Open();
    QStringList opened;
    // The registered opener records the owner, the parent table and the name and opens no window.
    // The three are joined with spaces, so a name cut at its point would show in the recorded
    // text.
    ClassFactory().RegisterEditor(ObjectKind::ForeignKey, {.Open = [&opened](const TExplorerObject& object) {
                                      opened << object.Owner + " " + object.ParentName + " " + object.Name;
                                  }});
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}, {ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    TvDBDTable* emp = window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP");
    ASSERT_EQ(emp->ChildRelations().size(), 1u);
    EXPECT_EQ(emp->ChildRelations().front()->DisplayName(), "FK.DEPT");
    window.dm.DoEditRelation(emp->ChildRelations().front());
    EXPECT_EQ(opened, QStringList{"SCOTT EMP FK.DEPT"});
    // A diagram file keeps the name whole.
    const QString file = Folder.filePath("dotted.ord");
    window.WriteDiagramFile(file);
    window.NewDiagram();
    window.ReadDiagramFile(file);
    // Reading the file builds new boxes, so the pointer from before belongs to the diagram that
    // was left. The table has to be found again before its relations are looked at.
    emp = window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP");
    ASSERT_TRUE(emp);
    ASSERT_EQ(emp->ChildRelations().size(), 1u);
    EXPECT_EQ(emp->ChildRelations().front()->DisplayName(), "FK.DEPT");
    TScriptedMessages messages;
    messages.Answers = {ModalResult::Yes};
    window.dm.DoDropRelation(emp->ChildRelations().front());
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_CONSTRAINTS WHERE CONSTRAINT_NAME = 'FK.DEPT'"), "0");
    EXPECT_TRUE(emp->ChildRelations().empty());
}

TEST_F(DesignerWindow, DroppedColumnsOfTwoTablesLeaveEachTableOnce)
{
    Sandbox.Execute("CREATE TABLE LEFT_ONE (ID NUMBER, X NUMBER);\nCREATE TABLE RIGHT_ONE (ID NUMBER, X NUMBER);");
    TfmVDBD& window = Open();
    window.RefreshObjectList();
    window.AddObjects({{ObjectKind::Table, "SCOTT.LEFT_ONE"}, {ObjectKind::Table, "SCOTT.RIGHT_ONE"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    page->ClearSelection();
    // Selects the column X in both boxes, two rows of two tables. One command then has to work
    // through both tables and sort the rows by the table they belong to.
    for (const char* name : {"SCOTT.LEFT_ONE", "SCOTT.RIGHT_ONE"})
        page->Select(window.dm.FindTable(page, name)->FindRow("X", 0));
    // Empties the record of executed statements, so that the counts below cover only what the drop
    // commands send. The count stays at 0 after No and is 2 after Yes, one ALTER TABLE for each
    // table.
    Sandbox.ClearJournal();
    TScriptedMessages messages;
    // No to the question drops nothing.
    messages.Answers = {ModalResult::No};
    window.dm.DoDropTableColumns();
    EXPECT_TRUE(messages.Answers.empty());
    EXPECT_EQ(Sandbox.Count("ALTER TABLE%"), 0);
    EXPECT_TRUE(window.dm.FindTable(page, "SCOTT.LEFT_ONE")->FindRow("X", 0));
    messages.Answers = {ModalResult::Yes};
    window.dm.DoDropTableColumns();
    EXPECT_EQ(Sandbox.Count("ALTER TABLE%"), 2);
    for (const char* table : {"LEFT_ONE", "RIGHT_ONE"})
        EXPECT_EQ(Sandbox.Column(Format("SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = '%s'", table)),
                  QStringList({"ID"}));
    EXPECT_FALSE(window.dm.FindTable(page, "SCOTT.LEFT_ONE")->FindRow("X", 0));
}

TEST_F(DesignerWindow, IncrementalSearchFindsBoxesByTheBeginningOfTheirNames)
{
    TfmVDBD& window = Open();
    window.show();
    window.AddObjects({{ObjectKind::Table, "HR.EMPLOYEES"}, {ObjectKind::Table, "HR.JOBS"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    page->ClearSelection();
    window.bbIncSearch->trigger();
    // Without regard to case, whatever the letter.
    window.AddObjects({{ObjectKind::Table, "SCOTT.SALGRADE"}}, {0, 400});
    page->ClearSelection();
    QTest::keyClicks(window.teIncSearch, "scott.sal");
    EXPECT_TRUE(page->Selection().Contains(window.dm.FindTable(page, "SCOTT.SALGRADE")));
    window.teIncSearch->clear();
    page->ClearSelection();
    ASSERT_TRUE(window.teIncSearch->isVisible());
    // Box names start with their schema, so "emp" is not the beginning of "HR.EMPLOYEES". The text
    // turns red and nothing is selected, whereas "hr.emp" below finds the box.
    QTest::keyClicks(window.teIncSearch, "emp");
    EXPECT_EQ(window.teIncSearch->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(page->Selection().Count(), 0);
    // Takes the three letters away one key at a time, as a user would. The colour has to return to
    // the normal one when the last letter goes, without any search having succeeded.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window.teIncSearch, Qt::Key_Backspace);
    ASSERT_TRUE(window.teIncSearch->text().isEmpty());
    EXPECT_EQ(window.teIncSearch->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text))
        << "an empty text is no failed search";
    window.teIncSearch->clear();
    QTest::keyClicks(window.teIncSearch, "hr.emp");
    EXPECT_TRUE(page->Selection().Contains(window.dm.FindTable(page, "HR.EMPLOYEES")));
    QTest::keyClick(window.teIncSearch, Qt::Key_Escape);
    EXPECT_FALSE(window.teIncSearch->isVisible());
    EXPECT_FALSE(window.bbIncSearch->isChecked());
}

TEST_F(DesignerWindow, FindObjectInDiagramSelectsTheListedObjectItselfOrSaysItIsNotThere)
{
    TfmVDBD& window = Open();
    // EMP_DEPT stands first, and its name begins with EMP's.
    window.AddObjects({{ObjectKind::View, "SCOTT.EMP_DEPT"}}, {0, 0});
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}}, {300, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    page->ClearSelection();
    window.RefreshObjectList();
    // Focuses the list node with exactly this caption and runs the command on it. The actions are
    // updated in between, so that the command follows the newly focused node.
    const auto locate = [&](const QString& caption) {
        TTreeNode* node = window.tlObjects->FindNode([&](const TTreeNode& n) { return n.Text() == caption; });
        EXPECT_TRUE(node) << caption.toStdString();
        window.tlObjects->SetFocusedNode(node);
        window.Actions()->Update();
        window.aLocateObject->trigger();
    };
    TScriptedMessages messages;
    locate("SCOTT.EMP");
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(page->Selection().Count(), 1);
    EXPECT_TRUE(page->Selection().Contains(window.dm.FindTable(page, "SCOTT.EMP")));
    locate("SCOTT.EMP_DEPT");
    EXPECT_EQ(page->Selection().Count(), 1);
    EXPECT_TRUE(page->Selection().Contains(window.dm.FindView(page, "SCOTT.EMP_DEPT")));
    // An object that is in the list but not on the page gives a message, and the selection left by
    // the search before is cleared, so that no box appears to be the answer.
    locate("SCOTT.DEPT");
    EXPECT_EQ(messages.Texts(), QStringList{"Cannot find object 'SCOTT.DEPT' in the diagram"});
    EXPECT_EQ(page->Selection().Count(), 0);
}

TEST_F(DesignerWindow, AFileThatDoesNotParseKeepsTheDiagramAndItsName)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    const QString good = Folder.filePath("good.ord"), bad = Folder.filePath("bad.ord");
    window.WriteDiagramFile(good);
    ASSERT_TRUE(WriteUnparsableDiagram(bad));
    TPickerScript pickers;
    pickers.AnswerFile(bad);
    TScriptedMessages messages;
    // The picker hands over the broken file at once. The saved diagram must still be there under
    // its own name, which means the file is parsed completely before anything of the old diagram
    // is given up.
    window.aOpenDiagram->Execute();
    EXPECT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(window.FileName(), good);
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP"));

    // Nor does one that cannot be read, which is said by its name.
    const QString missing = Folder.filePath("missing.ord");
    pickers.AnswerFile(missing);
    window.aOpenDiagram->Execute();
    ASSERT_EQ(messages.Shown.size(), 2u);
    EXPECT_EQ(messages.Texts().back(), "Cannot open file \"" + missing + "\"");
    EXPECT_EQ(window.FileName(), good);
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP"));
}

TEST_F(DesignerWindow, AFileThatDoesNotParseIsRefusedBeforeAChangedDiagramIsLeft)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    const QString good = Folder.filePath("good.ord"), bad = Folder.filePath("bad.ord");
    window.WriteDiagramFile(good);
    TvDBDTable* emp = window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP");
    ASSERT_TRUE(emp);
    // Moving a box makes the saved diagram a changed one. Without this step there would be nothing
    // to ask, and the order of parsing and asking could not be told apart.
    emp->SetBasePoint(emp->GetBasePoint() + QPoint(100, 0));
    ASSERT_TRUE(WriteUnparsableDiagram(bad));
    TPickerScript pickers;
    pickers.AnswerFile(bad);
    TScriptedMessages messages;
    window.aOpenDiagram->Execute();
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_FALSE(messages.Texts().front().contains("Save changes?")) << "the error only, no question to save";
    EXPECT_EQ(window.FileName(), good);
    messages.Answers = {ModalResult::No};
    // The refused file must not have reset the modified state. The question comes now, when the
    // diagram is really left, and No lets it go.
    EXPECT_TRUE(window.LeaveDiagram({}));
    EXPECT_EQ(messages.Texts().back(), "The diagram has been changed. Save changes?") << "the change is still unsaved";
}

TEST_F(DesignerWindow, AnOpenedOrNewDiagramHasNothingToUndoAndANewOneStartsAtFullSize)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TvDBDTable* emp = window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP");
    ASSERT_TRUE(emp);
    // Changing a colour leaves a step to undo. The step belongs to the diagram being left, and
    // after the file is opened it would point at boxes that no longer exist.
    emp->SetBrushColor(clYellow);
    ASSERT_TRUE(window.dm.CanUndo());
    // The zoom is set before the file is written, so the file carries 150. Opening the file keeps
    // it at 150, and the new diagram goes back to 100.
    window.Main->SetZoom(150);
    const QString file = Folder.filePath("staff.ord");
    window.WriteDiagramFile(file);
    TPickerScript pickers;
    pickers.AnswerFile(file);
    TScriptedMessages messages;
    window.aOpenDiagram->Execute();
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_FALSE(window.dm.CanUndo()) << "the steps of the diagram left behind are gone";
    EXPECT_EQ(window.Main->Zoom(), 150) << "the file's zoom";
    window.aNewDiagram->Execute();
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(window.Main->Zoom(), 100);
    EXPECT_FALSE(window.dm.CanUndo());
}

TEST_F(DesignerWindow, SaveAsksForANameOnceAndSaveAsEachTimeAndACancelLeavesTheDiagramUnsaved)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    ASSERT_TRUE(window.IsModified());
    const QString first = Folder.filePath("first.ord"), second = Folder.filePath("second.ord");
    TPickerScript pickers;
    TScriptedMessages messages;

    // Choosing to save on leaving, then cancelling the name, keeps the diagram.
    messages.Answers = {ModalResult::Yes};
    pickers.Cancel();
    EXPECT_FALSE(window.LeaveDiagram({}));
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP"));
    messages.Shown.clear();

    pickers.AnswerFile(first);
    window.aSaveDiagram->Execute();
    EXPECT_EQ(pickers.LastKind, FileDialogKind::Save);
    // The number is left open in the pattern, since it depends on the files already in the folder
    // that is offered.
    EXPECT_TRUE(QRegularExpression(R"(^Diagram\d+\.ord$)").match(pickers.LastOptions.FileName).hasMatch())
        << pickers.LastOptions.FileName.toStdString() << ": an untitled diagram is offered a free name";
    EXPECT_EQ(window.FileName(), first);
    EXPECT_FALSE(window.IsModified());
    const QByteArray saved = ReadFile(first);
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_TRUE(window.LeaveDiagram(first));
    EXPECT_TRUE(messages.Shown.empty()) << "nothing left to save";

    // A named diagram is saved where it came from without a dialog (none is scripted).
    TvDBDTable* emp = window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP");
    ASSERT_TRUE(emp);
    // A move changes the content of the file, so the comparison after saving can tell a real write
    // from a save that did nothing. A picker opened here would find no answer in the script.
    emp->SetBasePoint(emp->GetBasePoint() + QPoint(120, 0));
    window.aSaveDiagram->Execute();
    EXPECT_NE(ReadFile(first), saved);
    EXPECT_FALSE(window.IsModified());

    // Save As offers the current name; cancelled, it writes nothing and the change stays unsaved.
    emp->SetBasePoint(emp->GetBasePoint() + QPoint(0, 80));
    // The contents before Save As are kept to check two things: a cancelled Save As writes
    // nothing, and one that goes through to the second file leaves the first alone.
    const QByteArray before = ReadFile(first);
    pickers.Cancel();
    window.aSaveAs->Execute();
    EXPECT_EQ(pickers.LastOptions.FileName, first);
    EXPECT_EQ(window.FileName(), first);
    EXPECT_EQ(ReadFile(first), before);
    EXPECT_FALSE(QFileInfo::exists(second));
    messages.Answers = {ModalResult::Cancel};
    EXPECT_FALSE(window.LeaveDiagram({})) << "still asks to save the change";

    // The place is copied because reading the second file replaces the boxes, and the old pointer
    // cannot be asked afterwards.
    const QPoint moved = emp->GetBasePoint();
    pickers.AnswerFile(second);
    window.aSaveAs->Execute();
    EXPECT_EQ(window.FileName(), second);
    EXPECT_TRUE(window.windowTitle().endsWith("[" + second + "]"));
    EXPECT_EQ(ReadFile(first), before) << "the old file stays as it was";
    window.ReadDiagramFile(second);
    emp = window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP");
    ASSERT_TRUE(emp);
    EXPECT_EQ(emp->GetBasePoint(), moved) << "Save As wrote the diagram as it stood";
    EXPECT_FALSE(window.IsModified());
    // Messages shown earlier in this test are still in the list, so the check compares the count
    // before and after and does not expect an empty list.
    const qsizetype asked = messages.Shown.size();
    EXPECT_TRUE(window.LeaveDiagram({}));
    EXPECT_EQ(messages.Shown.size(), asked) << "nothing to save after Save As";
}

TEST_F(DesignerWindow, PicturesOfThePageOpenInAnOutsideReader)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    const TRectL extent = window.dm.CurrentPage()->ContentBoundsL();
    for (const auto& [filter, written] :
         {std::pair{1, "page.bmp"}, {2, "page.jpg"}, {3, "page.gif"}, {5, "page.bmp"}}) {
        // Filters 1 and 5 both write "page.bmp". Without removing the file first, the one from the
        // first round would make the last round pass even if nothing was written.
        QFile::remove(Folder.filePath(written));
        TPickerScript pickers;
        // The name picked ends in ".png", yet the file is looked for under the extension of the
        // chosen filter. The filter decides the format and the ending, and the typed one is
        // replaced.
        pickers.AnswerFile(Folder.filePath("page.png"), filter);
        window.aSaveAsImage->Execute();
        QImageReader reader(Folder.filePath(written));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << written << " " << reader.errorString().toStdString();
        // The whole page and a margin of 20 pixels on every side, with a pixel more at the right and bottom.
        EXPECT_EQ(image.width(), extent.Width() + 42) << written;
        EXPECT_EQ(image.height(), extent.Height() + 42) << written;
    }
    TPickerScript pickers;
    pickers.AnswerFile(Folder.filePath("page"), 4);
    window.aSaveAsImage->Execute();
    const TMetafileRecords emf(ReadFile(Folder.filePath("page.emf")));
    ASSERT_TRUE(emf.Whole) << "every record in place, counted in the header, the end record last";
    // With a page 800 wide the bitmap above is 842 wide and this width is 841, one less. The
    // stored right bound is lower by one again, 840, since the parser adds one to it.
    EXPECT_EQ(emf.Width, extent.Width() + 41);
    EXPECT_EQ(emf.Height, extent.Height() + 41);
    // The boxes are lines, polygons and texts, not one bitmap of the page.
    EXPECT_GT(emf.Count(4), 10) << "lines";
    EXPECT_GT(emf.Count(3), 4) << "filled shapes";
    for (const char* name : {"SCOTT.EMP", "SCOTT.DEPT", "DEPTNO: NUMBER(2,0)", "ENAME: VARCHAR2(10)"})
        EXPECT_TRUE(emf.Texts.contains(name)) << name << " in " << emf.Texts.join('|').toStdString();
    // Everything drawn lies on the picture, where the bitmap has it.
    for (const quint32 type : {3u, 4u})
        for (const QByteArray& shape : emf.Of(type)) {
            // The four numbers after type and length are the left, top, right and bottom bounds of
            // the shape. Checking them against the picture's size shows that no shape was drawn
            // with the page's own origin and so shifted out of the picture.
            const auto i32 = [&](qsizetype at) { return qFromLittleEndian<qint32>(shape.constData() + at); };
            EXPECT_TRUE(i32(8) >= 0 && i32(12) >= 0 && i32(16) <= emf.Width && i32(20) <= emf.Height)
                << i32(8) << " " << i32(12) << " " << i32(16) << " " << i32(20);
        }
    // Reads the width that each bitmap record states and keeps it under 64. A page drawn as a
    // single image would be far wider and fail here, even if the counts of lines and shapes were
    // met.
    for (const QByteArray& bitmap : emf.Of(81)) {
        const qint32 w = qFromLittleEndian<qint32>(bitmap.constData() + 72);
        EXPECT_LT(w, 64) << "only icons are bitmaps";
    }
}

TEST_F(DesignerWindow, MenusNameTheirObjectsAndRemoveTableTakesTheBoxOfARow)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}, {ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    TvDBDTable* emp = window.dm.FindTable(page, "SCOTT.EMP");
    page->ClearSelection();
    TvDBDCustomItem* row = emp->FindRow("ENAME", 0);
    page->Select(row);
    // PopupObject is the object a menu was opened on, and the captions of single objects come from
    // it. Setting it by hand replaces the right click. For a row, the table commands name the
    // table the row belongs to.
    window.dm.PopupObject = row;
    emit window.pmField->aboutToShow();
    EXPECT_EQ(window.aEditField->text(), "Edit Field \"ENAME\"...");
    EXPECT_EQ(window.aDropTable->text(), "Drop Table \"SCOTT.EMP\"");
    EXPECT_EQ(window.aRemoveTable->text(), "Remove Table \"SCOTT.EMP\"");
    // Now a row of EMP and the box of DEPT are selected together. The row stands for its table, so
    // the caption counts two tables.
    page->Select(window.dm.FindTable(page, "SCOTT.DEPT"));
    emit window.pmField->aboutToShow();
    EXPECT_EQ(window.aDropTable->text(), "Drop 2 Selected Tables");
    window.dm.PopupObject = emp->ChildRelations().front();
    emit window.pmRelation->aboutToShow();
    EXPECT_EQ(window.aDropFK->text(), "Drop Foreign Key \"FK_DEPTNO\"");

    page->ClearSelection();
    page->Select(row);
    window.dm.PopupObject = row;
    // Only the row is selected, and still the whole box of EMP is taken off the page while DEPT
    // stays. One Undo brings the box back with its relation.
    window.aRemoveTable->Execute();
    EXPECT_FALSE(emp->IsVisible());
    EXPECT_TRUE(window.dm.FindTable(page, "SCOTT.DEPT")->IsVisible());
    window.dm.Undo();
    EXPECT_TRUE(emp->IsVisible());
    EXPECT_EQ(emp->ChildRelations().size(), 1u);
}

TEST_F(DesignerWindow, RoutineBoxesOfADiagramFileAreReportedAndLeftOutAndDoNothingOnTheDiagram)
{
    TfmVDBD& window = Open();
    QStringList opened;
    // The handlers only write down that they were called. An empty list at the end is the proof
    // that neither the double clicks nor the New calls tried to open anything.
    for (const ObjectKind kind : {ObjectKind::Procedure, ObjectKind::Function})
        ClassFactory().RegisterEditor(
            kind, {.Open = [&opened](const TExplorerObject& object) { opened << object.GetFullName(); },
                   .Create = [&opened](const TNewObjectRequest&) { opened << "new"; }});
    const auto [procedure, function] = ImportRoutines(window);
    ASSERT_TRUE(procedure && function);
    EXPECT_FALSE(procedure->PopupMenu());
    EXPECT_FALSE(function->PopupMenu());
    EXPECT_EQ(procedure->RowCount(), 0) << "the window does not list parameters";
    procedure->DblClick(window.Main, Qt::LeftButton, 0, {}, {}, {});
    function->DblClick(window.Main, Qt::LeftButton, 0, {}, {}, {});
    window.dm.NewProc(window.dm.CurrentPage(), {0, 0});
    window.dm.NewFunc(window.dm.CurrentPage(), {0, 0});
    EXPECT_TRUE(opened.isEmpty()) << opened.join(", ");

    // An ordinary table goes into the same file, so that the read can show the difference: the
    // table comes back, the two routines do not, and each of them adds one message to the errors.
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}}, {600, 0});
    const QString file = Folder.filePath("routines.ord");
    window.WriteDiagramFile(file);
    window.NewDiagram();
    window.ReadDiagramFile(file);
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    EXPECT_TRUE(window.dm.FindTable(page, "SCOTT.DEPT"));
    EXPECT_FALSE(window.dm.FindProc(page, "SCOTT.RAISE_SALARY"));
    EXPECT_FALSE(window.dm.FindFunc(page, "SCOTT.ANNUAL_PAY"));
    EXPECT_EQ(window.ErrorCount(), 2);
}

TEST_F(DesignerWindow, EachObjectOpensTheMenuOfItsKindNamingItOrCountingTheSelection)
{
    TfmVDBD& window = Open();
    // Empty handlers make the kinds editable and creatable without opening a window. The menus are
    // only read here, so the handlers are never meant to do anything.
    for (const ObjectKind kind : {ObjectKind::Table, ObjectKind::View, ObjectKind::Field})
        ClassFactory().RegisterEditor(
            kind, {.Open = [](const TExplorerObject&) {}, .Create = [](const TNewObjectRequest&) {}});
    window.AddObjects(
        {{ObjectKind::Table, "SCOTT.DEPT"}, {ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::View, "SCOTT.EMP_DEPT"}},
        {0, 300});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    TvDBDTable* dept = window.dm.FindTable(page, "SCOTT.DEPT");
    TvDBDTable* emp = window.dm.FindTable(page, "SCOTT.EMP");
    TvDBDView* view = window.dm.FindView(page, "SCOTT.EMP_DEPT");
    ASSERT_TRUE(dept && emp && view);
    ASSERT_EQ(emp->ChildRelations().size(), 1u);
    // Built by hand, since no dialog is wanted here: the two ends, then a name, then visibility.
    // It joins a table with a view and serves as the object clicked in one of the cases.
    auto* virtualRelation = TvDBDFloatObject::Create<TvDBDVirtualRelation>(page, nullptr);
    virtualRelation->SetBeginObject(dept);
    virtualRelation->SetEndObject(view);
    virtualRelation->SetName("vr_DEPT_EMP_DEPT");
    virtualRelation->SetVisible(true);
    const QString empName = "\"SCOTT.EMP\"";
    const QString viewName = "\"SCOTT.EMP_DEPT\"", reset = "Reset Style of Selected Objects";
    // Each row holds the object clicked, the objects selected, the menu expected and its visible
    // entries from top to bottom. Entries that act on the clicked object name it; those that act
    // on the selection give a count as soon as more than one object is meant. With two rows of EMP
    // selected, the field command counts two, but the table command still names EMP, since both
    // rows belong to the one table.
    const struct {
        const char* Case;
        TvDBDFloatObject* Clicked;
        std::vector<TvDBDFloatObject*> Selected;
        QMenu* Menu;
        QStringList Entries;
    } cases[] = {
        {"a table box",
         emp,
         {emp},
         window.pmTable,
         {"Edit Table " + empName, "New Table...", "Drop Table " + empName, "-", "Select Fields", "Hide Subitems",
          "Remove Table " + empName, "-", reset}},
        {"two tables",
         emp,
         {emp, dept},
         window.pmTable,
         {"Edit Table " + empName, "New Table...", "Drop 2 Selected Tables", "-", "Select Fields", "Hide Subitems",
          "Remove 2 Selected Object", "-", reset}},
        {"a column row",
         emp->FindRow("ENAME", 0),
         {emp->FindRow("ENAME", 0)},
         window.pmField,
         {"Edit Field \"ENAME\"...", "New Field...", "Drop Field \"ENAME\"", "-", "Edit Table " + empName,
          "New Table...", "Drop Table " + empName, "-", "Select Fields", "Hide Subitems", "Remove Table " + empName,
          "-", reset}},
        {"two column rows",
         emp->FindRow("ENAME", 0),
         {emp->FindRow("ENAME", 0), emp->FindRow("JOB", 0)},
         window.pmField,
         {"Edit Field \"ENAME\"...", "New Field...", "Drop 2 Selected Fields", "-", "Edit Table " + empName,
          "New Table...", "Drop Table " + empName, "-", "Select Fields", "Hide Subitems", "Remove Table " + empName,
          "-", reset}},
        {"a relation",
         emp->ChildRelations().front(),
         {emp->ChildRelations().front()},
         window.pmRelation,
         {"Edit Foreign Key \"FK_DEPTNO\"", "Drop Foreign Key \"FK_DEPTNO\"", "-", reset}},
        {"a virtual relation",
         virtualRelation,
         {virtualRelation},
         window.pmVirtualRelation,
         {"Edit Virtual Relation", "Drop Virtual Relation", "-", reset}},
        {"a view box",
         view,
         {view},
         window.pmView,
         {"Edit View " + viewName, "New View...", "Drop View " + viewName, "-", "Remove View " + viewName}},
        {"a view column row",
         view->Row(0),
         {view->Row(0)},
         window.pmView,
         {"Edit View " + viewName, "New View...", "Drop View " + viewName, "-", "Remove View " + viewName}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Clicked->PopupMenu(), c.Menu) << c.Case;
        page->ClearSelection();
        for (TvDBDFloatObject* object : c.Selected)
            page->Select(object);
        // As a click with either button does, the object gets the focus before its menu opens.
        page->SetFocused(c.Clicked);
        // The order matters: the selection is set first, then the focus, then the object is
        // activated, and only then are the actions updated and the entries read. Reading them
        // earlier would show the captions of the case before.
        c.Clicked->Activate();
        window.Actions()->Update();
        EXPECT_EQ(Entries(*c.Menu), c.Entries) << c.Case;
    }
    EXPECT_EQ(dynamic_cast<TvDBDModelPage*>(page)->PopupMenu(), window.pmPage);
}

TEST_F(DesignerWindow, TheColumnsOfAnObjectTableAreNeitherAddedEditedNorDropped)
{
    TfmVDBD& window = Open();
    ClassFactory().RegisterEditor(ObjectKind::Field,
                                  {.Open = [](const TExplorerObject&) {}, .Create = [](const TNewObjectRequest&) {}});
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    TvDBDCustomItem* ename = window.dm.FindTable(page, "SCOTT.EMP")->FindRow("ENAME", 0);
    TOraTable* emp = window.Host.FindTable("SCOTT.EMP");
    ASSERT_TRUE(ename && emp);
    // The kind is changed straight in the metadata object, which may be used beyond this test. The
    // guard puts the old value back however the test ends, a failed assertion included, because an
    // assertion returns from the function.
    const TTableKind kind = emp->TableKind;
    const auto restore = qScopeGuard([&] { emp->TableKind = kind; });
    page->ClearSelection();
    page->Select(ename);
    page->SetFocused(ename);
    ename->Activate();
    // Updates the actions and returns their states in the order New, Edit, Drop. The state can
    // then be read again after each change of the table kind without repeating the update.
    const auto enabled = [&] {
        window.Actions()->Update();
        return QList<bool>{window.aNewField->isEnabled(), window.aEditField->isEnabled(),
                           window.aDropField->isEnabled()};
    };
    EXPECT_EQ(enabled(), QList<bool>({true, true, true}));
    EXPECT_TRUE(window.aNewField->isVisible() && window.aEditField->isVisible());
    emp->TableKind = TTableKind{.ObjectTable = true};
    EXPECT_EQ(enabled(), QList<bool>({false, false, false}));
    emp->TableKind = TTableKind{.Partitioned = true, .ObjectTable = true};
    EXPECT_EQ(enabled(), QList<bool>({true, true, true})) << "only a table that is an object table and nothing else";
    // Without a column focused, Edit Field is not offered; New Field is while a table or column is selected.
    page->SetFocused(nullptr);
    page->ClearSelection();
    window.Actions()->Update();
    EXPECT_FALSE(window.aEditField->isVisible());
    EXPECT_FALSE(window.aNewField->isVisible());
}

TEST_F(DesignerWindow, TheZoomListTakesPercentsAndThePagePopupGroupsItsSwitchesInSubMenus)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::Table, "SCOTT.DEPT"}}, {0, 0});
    for (QComboBox* zooms : {window.bcbZoom, window.bcbMenuZoom}) {
        QStringList items;
        for (int i = 0; i < zooms->count(); ++i)
            items << zooms->itemText(i);
        EXPECT_EQ(items,
                  QStringList({"10%", "25%", "50%", "75%", "100%", "200%", "500%", "750%", "1000%", "Fit model"}))
            << zooms->objectName().toStdString();
    }
    window.bcbZoom->setCurrentText("750%");
    EXPECT_EQ(window.Main->Zoom(), 750);
    // The list also takes typed text, with or without a space before the sign. A text that is no
    // number leaves the zoom alone and is replaced by the current value, as "abc" shows.
    window.bcbZoom->setEditText("150 %");
    EXPECT_EQ(window.Main->Zoom(), 150);
    window.bcbZoom->setEditText("abc");
    EXPECT_EQ(window.Main->Zoom(), 150);
    EXPECT_EQ(window.bcbZoom->currentText(), "150%");
    // The buttons change the zoom by 20 points: 150 becomes 170, and two steps out lead from 170
    // over 150 to 130. The text in the list follows each time, although none of these values is
    // among its entries.
    window.bbZoomIn->trigger();
    EXPECT_EQ(window.Main->Zoom(), 170);
    EXPECT_EQ(window.bcbZoom->currentText(), "170%");
    window.bbZoomOut->trigger();
    window.bbZoomOut->trigger();
    EXPECT_EQ(window.Main->Zoom(), 130);
    EXPECT_EQ(window.bcbZoom->currentText(), "130%");
    window.bcbZoom->setCurrentIndex(window.bcbZoom->count() - 1);
    EXPECT_EQ(window.bcbZoom->currentText(), QString::number(window.Main->Zoom()) + "%") << "Fit model shows the zoom";
    // Fit Model of the menu puts both lists on their last entry.
    window.bcbZoom->setCurrentText("750%");
    window.bbZoomAll->trigger();
    for (QComboBox* zooms : {window.bcbZoom, window.bcbMenuZoom})
        EXPECT_EQ(zooms->currentIndex(), zooms->count() - 1) << zooms->objectName().toStdString();
    // Select Rectangle to Fit stays down while the main view waits for the rectangle.
    window.sbZoomSelected->trigger();
    EXPECT_EQ(window.Main->Mode(), TvDBDesignWindow::dmZoomRect);
    EXPECT_TRUE(window.sbZoomSelected->isChecked());
    // Giving up the rectangle must release the button too and return to the plain selection tool,
    // so that the bar never shows a mode the view has left.
    window.Main->CancelMode();
    EXPECT_FALSE(window.sbZoomSelected->isChecked());
    EXPECT_TRUE(window.sbAddNo->isChecked());

    window.Actions()->Update();
    QStringList entries = Entries(*window.pmPage);
    entries.removeAll("Page Options"); // where the options dialog is linked in
    EXPECT_EQ(entries, QStringList({"Select All", "Select All Headers", "Select All Fields", "-", "Zoom", "Create",
                                    "Grid", "Style", "-", "Reverse Engineer", "Extract Metadata", "-"}));
    const QStringList zoom = Entries(*window.pmZoom);
    EXPECT_EQ(zoom.mid(0, 5), QStringList({"Zoom In", "Zoom Out", "Select Rectangle to Fit", "Fit Model", "-"}));
    EXPECT_EQ(zoom.size(), 6) << "and the list of zooms";
    // The menu's list shows the zoom and sets it, as the tool bar's does.
    EXPECT_EQ(window.bcbMenuZoom->currentText(), window.bcbZoom->currentText());
    // Both lists are views of one zoom: the change made in the menu's list has to reach the main
    // view and the list in the tool bar.
    window.bcbMenuZoom->setEditText("50%");
    EXPECT_EQ(window.Main->Zoom(), 50);
    EXPECT_EQ(window.bcbZoom->currentText(), "50%");
    EXPECT_EQ(Entries(*window.pmGrid), QStringList({"Draw Grid", "Snap to Grid"}));
    EXPECT_EQ(Entries(*window.pmStyle),
              QStringList({"Draw PRIMARY KEY Fields Separately", "Draw Entities Icons", "Draw Attributes Icons",
                           "Draw Only Names of Entities", "Draw FOREIGN KEY Names"}));
}

TEST_F(DesignerWindow, EachSwitchOfThePageSetsItsOwnOptionAndClearsItAgain)
{
    TfmVDBD& window = Open();
    window.Actions()->Update();
    using TGet = bool (*)(const TvDBDModelOptions&);
    // Pairs each action with a function that reads the option it should change. The lambdas
    // capture nothing, so they turn into plain function pointers and fit one array type. A new
    // switch needs only a line here to take part in all the checks below.
    const std::pair<TAction*, TGet> switches[] = {
        {window.bbDrawGrid, [](const TvDBDModelOptions& o) { return o.DrawGrid(); }},
        {window.bbSnapToGrid, [](const TvDBDModelOptions& o) { return o.SnapToGrid(); }},
        {window.bbPKFirst, [](const TvDBDModelOptions& o) { return o.DrawPKFirst(); }},
        {window.bbDrawEntriesIcons, [](const TvDBDModelOptions& o) { return o.ShowEntIcons(); }},
        {window.bbDrawAttriIcons, [](const TvDBDModelOptions& o) { return o.ShowAttrIcons(); }},
        {window.bbShowOnlyNames, [](const TvDBDModelOptions& o) { return o.ShowOnlyNames(); }},
        {window.bbDrawFKNames, [](const TvDBDModelOptions& o) { return o.DrawFKNames(); }},
    };
    const auto options = [&] {
        QList<bool> values;
        for (const auto& [action, get] : switches)
            values << get(TvDBDModel::OptionsOf(window.dm.CurrentPage()));
        return values;
    };
    for (int index = 0; index < int(std::size(switches)); ++index) {
        TAction* action = switches[index].first;
        SCOPED_TRACE(action->objectName().toStdString());
        const QList<bool> before = options();
        // Triggers the action twice: the first time the option must flip, the second time return.
        // If an option starts as true, the expected values are false and then true. Taking the
        // starting value from the page keeps the test independent of the defaults.
        for (const bool on : {!before[index], before[index]}) {
            action->trigger();
            QList<bool> expected = before;
            // Only the entry under test differs from the state before, and the whole list is
            // compared. An action wired to the wrong option, or one that moves a second option
            // along, fails even if its own option came out right.
            expected[index] = on;
            EXPECT_EQ(options(), expected) << on;
            // The page's menu shows each switch as its page has it.
            emit window.pmPage->aboutToShow();
            for (int other = 0; other < int(std::size(switches)); ++other)
                EXPECT_EQ(switches[other].first->isChecked(), expected[other]) << other;
        }
    }
}

TEST_F(DesignerWindow, AligningNeedsTwoSelectedBoxesAndSpacingThree)
{
    TfmVDBD& window = Open();
    const auto selecting = [&window] {
        window.Actions()->Update();
        return QList<bool>{window.aSelectAll->isEnabled(), window.aSelectHeaders->isEnabled(),
                           window.aSelectAllFields->isEnabled()};
    };
    EXPECT_EQ(selecting(), QList<bool>({false, false, false})) << "an empty page has nothing to select";
    window.AddObjects(
        {{ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::Table, "SCOTT.DEPT"}, {ObjectKind::Table, "SCOTT.SALGRADE"}},
        {0, 0});
    EXPECT_EQ(selecting(), QList<bool>({true, true, true}));
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    const QList<TvDBDTable*> boxes{window.dm.FindTable(page, "SCOTT.EMP"), window.dm.FindTable(page, "SCOTT.DEPT"),
                                   window.dm.FindTable(page, "SCOTT.SALGRADE")};
    ASSERT_FALSE(boxes.contains(nullptr));
    // Goes from no box to three. With one selected, both groups of commands are off; with two, the
    // aligning ones come on; with three, the spacing ones as well, since two boxes have just one
    // gap and nothing to even out.
    for (int selected = 0; selected <= 3; ++selected) {
        page->ClearSelection();
        for (int box = 0; box < selected; ++box)
            page->Select(boxes[box]);
        window.Actions()->Update();
        for (TAction* align : {window.bbAlignLeftEdges, window.bbAlignRightEdges, window.bbAlignTops,
                               window.bbAlignBottoms, window.bbAlignHorzCenters, window.bbAlignVertCenters})
            EXPECT_EQ(align->isEnabled(), selected >= 2) << selected << " " << align->objectName().toStdString();
        for (TAction* space : {window.bbHorzSpaceEqually, window.bbVertSpaceEqually})
            EXPECT_EQ(space->isEnabled(), selected >= 3) << selected << " " << space->objectName().toStdString();
    }
}

TEST_F(DesignerWindow, HideSubitemsOfTheMenuHidesTheColumnsOfItsBoxAndShowsThemAgain)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    TvDBDTable* emp = window.dm.FindTable(page, "SCOTT.EMP");
    ASSERT_TRUE(emp);
    // The focus is on a column row and not on the box. The command has to find the box from the
    // row, as it does when the menu opens on a column.
    page->SetFocused(emp->Row(0));
    emp->Row(0)->Activate();
    window.Actions()->Update();
    // Three triggers go through hiding, showing and hiding again, so the switch is checked in both
    // directions and for a repeated use.
    for (const bool hidden : {true, false, true}) {
        window.bbHideSubitems->trigger();
        EXPECT_EQ(emp->HideSubItems(), hidden);
        EXPECT_EQ(window.bbHideSubitems->isChecked(), hidden);
        EXPECT_EQ(emp->CaptionBox()->PenWidth(), hidden ? 1 : 0) << "a caption standing alone is framed";
    }
}

TEST_F(DesignerWindow, TheBarsStayWithTheNavigationBarAloneAndTheColoursGoWithThem)
{
    TfmVDBD& window = Open();
    window.show();
    Settle();
    TBarManager* bars = window.bm;
    QAction* colours = TBarItem(window.paColours).Action;
    auto& barType = GetOraAppSettings().GetWindowsOptions().BarType;
    // The setting belongs to the whole application and outlives this window. The guard copies its
    // value now, in its capture, and on leaving writes it back and applies it again, so that tests
    // run later do not inherit the last type of the loop.
    const auto restore = qScopeGuard([&, was = *barType] {
        barType = was;
        window.ApplyOptions();
    });
    for (const TEnvBarType type : {TEnvBarType::qubtNav, TEnvBarType::qubtTool, TEnvBarType::qubtBoth}) {
        barType = type;
        window.ApplyOptions();
        EXPECT_TRUE(window.ToolBar->isVisible()) << int(type);
        for (const TBar* bar : bars->Bars())
            EXPECT_FALSE(bar->isHidden()) << bar->objectName().toStdString() << int(type);
        // The colours are the one part that depends on the type: hidden with the navigation bar
        // alone and shown with the other two. The bars themselves stay visible for all three.
        EXPECT_EQ(colours->isVisible(), type != TEnvBarType::qubtNav) << int(type);
    }
}

TEST_F(DesignerWindow, NewTableAndNewViewOfTheMenusOpenTheNewObjectWindows)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::View, "SCOTT.EMP_DEPT"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    QList<ObjectKind> asked;
    for (const ObjectKind kind : {ObjectKind::Table, ObjectKind::View})
        ClassFactory().RegisterCreator(kind, [&asked, kind](const TNewObjectRequest&) { asked << kind; });
    // The menu is taken to have opened on a column of EMP. New Table has to work from there too,
    // though the object clicked is not itself a table.
    window.dm.PopupObject = window.dm.FindTable(page, "SCOTT.EMP")->FindRow("ENAME", 0);
    window.Actions()->Update();
    window.aNewTable->trigger();
    window.dm.PopupObject = window.dm.FindView(page, "SCOTT.EMP_DEPT");
    window.Actions()->Update();
    window.aNewView->trigger();
    EXPECT_EQ(asked, QList({ObjectKind::Table, ObjectKind::View}));
}

TEST_F(DesignerWindow, EditCommandsOpenTheEditorOfTheBoxOrRowTheMenuOpenedOn)
{
    TfmVDBD& window = Open();
    window.AddObjects(
        {{ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::Table, "SCOTT.DEPT"}, {ObjectKind::View, "SCOTT.EMP_DEPT"}},
        {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    QList<TObjectKey> opened;
    // One recorder serves all three kinds and stores the key of the object it is asked to open.
    // The order of the list is then the order of the triggers: table, view, column.
    for (const ObjectKind kind : {ObjectKind::Table, ObjectKind::View, ObjectKind::Field})
        ClassFactory().RegisterEditor(kind, {[&opened](const TExplorerObject& object) { opened << object; }});
    const auto key = [&](ObjectKind kind, const QString& name) { return TObjectKey(&Database, kind, name, "SCOTT"); };

    window.dm.PopupObject = window.dm.FindTable(page, "SCOTT.DEPT");
    window.Actions()->Update();
    window.aEditTable->trigger();
    window.dm.PopupObject = window.dm.FindView(page, "SCOTT.EMP_DEPT");
    window.Actions()->Update();
    window.aEditView->trigger();
    window.dm.PopupObject = window.dm.FindTable(page, "SCOTT.EMP")->FindRow("SAL", 0);
    window.Actions()->Update();
    window.aEditField->trigger();

    // A column is identified together with its table, so the expected key needs the parent set as
    // well. The parent's name is also checked separately below, which pins it down whatever the
    // comparison of keys takes into account.
    TObjectKey column = key(ObjectKind::Field, "SAL");
    column.SetParent(ObjectKind::Table, "EMP", "SCOTT");
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], key(ObjectKind::Table, "DEPT"));
    EXPECT_EQ(opened[1], key(ObjectKind::View, "EMP_DEPT"));
    EXPECT_EQ(opened[2], column);
    EXPECT_EQ(opened[2].ParentName, "EMP");
    EXPECT_EQ(opened[0].Database(), &Database);
}

TEST_F(DesignerWindow, AnEmptyTemplateEditorKeepsItsTemplate)
{
    TOraTemplates templates;
    const QString trigger = templates.TriggerTemplate.Body;
    ASSERT_FALSE(trigger.isEmpty());
    const auto dialog = CreateForm<TfmObjectTemplates>(templates);
    EXPECT_EQ(dialog->smmPackage->Text(), *templates.PackageTemplate.Body);
    const QList<QLabel*> labels = dialog->tsPackage->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text().startsWith("Set template for body of new Package.\nAvailable tags: ");
    }));
    // One editor is emptied and another gets a new text before both are stored. The empty one must
    // leave the old template as it was, while the changed one proves that Store did write.
    dialog->smmTrig->SetText({});
    dialog->smmPackage->SetText("CREATE PACKAGE [Schema].[Name] IS END;");
    dialog->Store();
    EXPECT_EQ(*templates.TriggerTemplate.Body, trigger);
    EXPECT_EQ(*templates.PackageTemplate.Body, "CREATE PACKAGE [Schema].[Name] IS END;");
}

TEST_F(DesignerWindow, DragsFromElsewhereAreRefusedAndTheNavigatorFramesTheMainView)
{
    TfmVDBD& window = Open();
    window.resize(1000, 700);
    window.show();
    window.ReverseEngineer({"SCOTT"});
    QMimeData mime;
    mime.setText("SCOTT.DEPT");
    // The mime data carries plain text that looks like the name of a table. That alone is not
    // enough: the window wants real objects, so the event has to stay unaccepted.
    QDragEnterEvent enter(QPoint(120, 80), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(window.Main->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    auto redPixels = [&] {
        // Grabbing the viewport paints it anew, and the pure red pixels in the result are those of
        // the frame. Counting twice catches a frame that is drawn once and then lost at the next
        // painting.
        const QImage image = window.Navigator->viewport()->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += image.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };
    EXPECT_EQ(window.Navigator->Zoom(), 20) << "the overview shows the page small";
    // Every repaint draws the frame again.
    EXPECT_GT(redPixels(), 20);
    EXPECT_GT(redPixels(), 20);
}

TEST_F(DesignerWindow, TablesAndSchemasDraggedFromTheExplorerOfItsDatabaseComeOntoThePage)
{
    TfmVDBD& window = Open();
    window.show();
    // Plays both halves of a drag. The drop is sent only if the entering was accepted, as Qt does,
    // and the result tells the caller which it was.
    auto drop = [&](QList<TExplorerObject> objects) {
        TObjectMimeData mime(std::move(objects));
        QDragEnterEvent enter(QPoint(120, 80), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.Main->viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(120, 80), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.Main->viewport(), &dropped);
        return true;
    };
    TOraDatabase other;
    EXPECT_FALSE(drop({TExplorerObject(&other, ObjectKind::Table, "DEPT", "SCOTT")})) << "another database's";
    EXPECT_FALSE(drop({TExplorerObject(&Database, ObjectKind::Index, "PK_DEPT", "SCOTT")}));
    EXPECT_EQ(window.dm.CurrentPage()->TopObjectCount(), 0);

    ASSERT_TRUE(drop({TExplorerObject(&Database, ObjectKind::Table, "DEPT", "SCOTT")}));
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.DEPT"));
    ASSERT_TRUE(drop({TExplorerObject(&Database, ObjectKind::Schema, "HR")}));
    // The expected objects come from the window's own listing of the schema. The assertion that
    // follows is needed, because the loops over an empty list would pass without checking a single
    // box.
    const auto hr = window.ListableObjects("HR");
    ASSERT_FALSE(hr.isEmpty());
    for (const auto& [kind, name] : hr)
        EXPECT_TRUE(name.startsWith("HR.")) << name.toStdString();
    EXPECT_FALSE(window.dm.FindView(window.dm.CurrentPage(), "SCOTT.EMP_DEPT")) << "no view of another schema";
    // Each listed object is looked up by its kind. The cast to the common base class gives both
    // branches of the conditional one type, since a view box and a table box are different
    // classes.
    for (const auto& [kind, name] : hr)
        EXPECT_TRUE(kind == ObjectKind::View
                        ? static_cast<TvDBDBaseTable*>(window.dm.FindView(window.dm.CurrentPage(), name))
                        : window.dm.FindTable(window.dm.CurrentPage(), name))
            << name.toStdString();
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.DEPT")) << "what was there stays";
}

TEST_F(DesignerWindow, ADragOfExplorerNodesBringsTheirObjectsFromTheSourceList)
{
    TfmVDBD& window = Open();
    window.show();
    // A tree like the explorer's: every node holds its object, and a drag carries only the nodes' texts.
    TTreeList explorer;
    TOraDatabase other;
    TTreeNode* dept =
        explorer.Add({"DEPT"}, ObjectKind::Table, TExplorerObject(&Database, ObjectKind::Table, "DEPT", "SCOTT"));
    TTreeNode* hr = explorer.Add({"HR"}, ObjectKind::Schema, TExplorerObject(&Database, ObjectKind::Schema, "HR"));
    TTreeNode* foreign =
        explorer.Add({"EMP"}, ObjectKind::Table, TExplorerObject(&other, ObjectKind::Table, "EMP", "SCOTT"));
    // CreateDragData hands over a new object, and the unique pointer takes charge of it. Assigning
    // a later drag to the same variable frees the one before.
    const auto drag = [&](TTreeNode::List nodes) {
        explorer.SetSelectedNodes(nodes);
        return std::unique_ptr<QMimeData>(explorer.CreateDragData());
    };

    std::unique_ptr<QMimeData> data = drag({foreign});
    EXPECT_EQ(data->text(), "EMP");
    // The text of the drag would fit a table of this database too, but the node behind it belongs
    // to another one. With no source list to ask, the same data is refused as well.
    EXPECT_FALSE(window.AcceptsDrag(data.get(), &explorer)) << "another database's";
    EXPECT_FALSE(window.AcceptsDrag(data.get(), nullptr)) << "text alone names nothing";

    data = drag({dept, hr, foreign});
    // A mixed drag is accepted when at least one of its nodes can be used. Sorting out the rest is
    // left to DroppedObjects, which turns the schema into its tables and views and skips the
    // foreign table.
    ASSERT_TRUE(window.AcceptsDrag(data.get(), &explorer));
    const auto dropped = window.DroppedObjects(data.get(), &explorer);
    ASSERT_FALSE(dropped.isEmpty());
    EXPECT_EQ(dropped.front(), std::pair(ObjectKind::Table, QString("SCOTT.DEPT")));
    EXPECT_EQ(dropped.mid(1), window.ListableObjects("HR"))
        << "the schema as its tables and views, the rest passed over";
    window.AddObjects(dropped, {40, 40});
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.DEPT"));
    EXPECT_FALSE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.EMP"));

    // The object list's own rows come from its selection.
    window.RefreshObjectList();
    TTreeNode* listed = window.tlObjects->FindNode([](const TTreeNode& node) { return node.Text() == "SCOTT.EMP"; });
    ASSERT_TRUE(listed);
    window.tlObjects->SetSelectedNodes({listed});
    data.reset(window.tlObjects->CreateDragData());
    EXPECT_EQ(window.DroppedObjects(data.get(), window.tlObjects),
              (QList<std::pair<ObjectKind, QString>>{{ObjectKind::Table, "SCOTT.EMP"}}));
}

TEST_F(DesignerWindow, AVirtualRelationOfAFileIsDroppedFromTheDiagramAfterAQuestionAndComesBackWithUndo)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    auto* relation = TvDBDFloatObject::Create<TvDBDVirtualRelation>(page, nullptr);
    // The relation is assembled between BeginUpdate and EndUpdate, so both ends, the name, the
    // visibility and the geometry are set before the update ends.
    relation->BeginUpdate();
    relation->SetBeginObject(window.dm.FindTable(page, "SCOTT.DEPT"));
    relation->SetEndObject(window.dm.FindTable(page, "SCOTT.EMP"));
    relation->SetName("vr_DEPT_EMP");
    relation->SetVisible(true);
    relation->ChangedGeometry();
    relation->EndUpdate();
    window.dm.PopupObject = relation;
    window.Actions()->Update();
    ASSERT_TRUE(window.aDropVirtualRelation->isEnabled());
    EXPECT_TRUE(window.pmVirtualRelation->actions().contains(window.aDropVirtualRelation));

    TScriptedMessages messages;
    // The same command runs twice. The first answer refuses and the relation stays visible; the
    // second agrees and hides it. Since it is only hidden, Undo can show the same object again.
    messages.Answers = {ModalResult::No, ModalResult::Yes};
    window.aDropVirtualRelation->trigger();
    EXPECT_TRUE(relation->IsVisible());
    window.aDropVirtualRelation->trigger();
    EXPECT_FALSE(relation->IsVisible());
    EXPECT_EQ(messages.Texts().back(), "Are you sure to drop virtual relation 'vr_DEPT_EMP'?");
    window.dm.Undo();
    EXPECT_TRUE(relation->IsVisible());
}

TEST_F(DesignerWindow, TheColourButtonsGiveTheSelectionTheirSwatchesAndThePenNeedsABox)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    TvDBDTable* dept = window.dm.FindTable(page, "SCOTT.DEPT");
    ASSERT_TRUE(dept);
    page->ClearSelection();
    page->Select(dept->Row(0));
    window.Actions()->Update();
    EXPECT_TRUE(window.bbFillColour->isEnabled());
    EXPECT_FALSE(window.bbPenColour->isEnabled()) << "rows have no pen";
    page->Select(dept);
    window.Actions()->Update();
    EXPECT_TRUE(window.bbPenColour->isEnabled());

    // Choosing a swatch colours nothing yet. The button then gives its colour to the selection, so
    // the test always sets the swatch first and triggers after.
    window.SetSwatch(TColorTarget::Brush, clYellow);
    window.bbFillColour->trigger();
    EXPECT_EQ(dept->BrushColor(), clYellow);
    window.SetSwatch(TColorTarget::Pen, clRed);
    window.bbPenColour->trigger();
    EXPECT_EQ(dept->PenColor(), clRed);
    page->ClearSelection();
    window.Actions()->Update();
    EXPECT_FALSE(window.bbFontColour->isEnabled());
}

TEST_F(DesignerWindow, AddNewObjectsBringsTheRowsSelectedInTheObjectList)
{
    TfmVDBD& window = Open();
    window.RefreshObjectList();
    const auto named = [&](const QString& name) {
        return window.tlObjects->FindNode([&](const TTreeNode& node) { return node.Text() == name; });
    };
    ASSERT_TRUE(named("SCOTT.DEPT") && named("SCOTT.EMP_DEPT"));
    // Picks a table and a view together, so the command has to use the kind of each row and not
    // treat all of them as tables.
    window.tlObjects->SetSelectedNodes({named("SCOTT.DEPT"), named("SCOTT.EMP_DEPT")});
    window.Actions()->Update();
    ASSERT_TRUE(window.aAddNewObjects->isEnabled());
    window.aAddNewObjects->trigger();
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.DEPT"));
    EXPECT_TRUE(window.dm.FindView(window.dm.CurrentPage(), "SCOTT.EMP_DEPT"));
}

TEST_F(DesignerWindow, TheDeleteKeyTakesTheSelectedBoxOffTheDiagram)
{
    TfmVDBD& window = Open();
    window.show();
    window.RefreshObjectList();
    const auto named = [&](const QString& name) {
        return window.tlObjects->FindNode([&](const TTreeNode& node) { return node.Text() == name; });
    };
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}, {ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    TvDBDTable* emp = window.dm.FindTable(page, "SCOTT.EMP");
    ASSERT_TRUE(emp);
    page->ClearSelection();
    page->Select(emp);
    window.activateWindow();
    // The key is meant for a command of the window, and Qt delivers shortcuts only to the active
    // window. The test stops here if the window does not become active, since the key press would
    // then prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Main->setFocus();
    QTest::keyClick(window.Main, Qt::Key_Delete);
    EXPECT_FALSE(emp->IsVisible());
    EXPECT_TRUE(window.dm.FindTable(page, "SCOTT.DEPT")->IsVisible());
    // This key only tidies the diagram. The object list, filled before, still shows the table, in
    // contrast to the drop commands.
    EXPECT_TRUE(named("SCOTT.EMP")) << "the table stays in the database";
}

TEST_F(DesignerWindow, ADoubleClickInTheObjectListPutsTheObjectAtTheFirstFreePlaceOfTheView)
{
    TfmVDBD& window = Open();
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    page->Options().SetSnapToGrid(false);
    page->Options().SetGridXSize(10);
    page->Options().SetGridYSize(10);
    // The search starts one grid step inside the upper left corner of the given area, which makes
    // 10, 10 with this grid.
    EXPECT_EQ(FindFreePlace(*page, {0, 0, 600, 400}, nullptr), QPoint(10, 10)) << "an empty page";
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    TvDBDTable* emp = window.dm.FindTable(page, "SCOTT.EMP");
    ASSERT_TRUE(emp);
    const int w = emp->Width(), h = emp->Height();
    // The box must be tall enough to cover the starting point; a flatter one would not push the
    // search aside, and the expectations below would not hold.
    ASSERT_GT(h, 20);
    // The square at the start overlaps EMP, so it moves one grid step past EMP's right edge.
    EXPECT_EQ(FindFreePlace(*page, {0, 0, 600, 400}, nullptr), QPoint(w + 10, 10));
    EXPECT_EQ(FindFreePlace(*page, {0, 0, 600, 400}, emp), QPoint(10, 10)) << "its own box is not in the way";
    // Past the right edge of the view the search goes on a grid step lower, until it is below EMP.
    const int below = 10 + (h - 10 + 9) / 10 * 10;
    EXPECT_EQ(FindFreePlace(*page, {0, 0, w + 5, 1000}, nullptr), QPoint(10, below));
    // The view ends where EMP ends, so there is neither room to the right nor below. The search
    // then gives its starting point and lets the boxes overlap.
    EXPECT_EQ(FindFreePlace(*page, {0, 0, w + 5, h}, nullptr), QPoint(10, 10)) << "no place: the start";
    // With snapping the start and the jumps are on the grid.
    page->Options().SetSnapToGrid(true);
    page->Options().SetGridXSize(25);
    page->Options().SetGridYSize(25);
    EXPECT_EQ(FindFreePlace(*page, {0, 0, 600, 400}, nullptr), QPoint(page->SnapX(w + 25), 25));
    page->Options().SetSnapToGrid(false);
    page->Options().SetGridXSize(10);
    page->Options().SetGridYSize(10);

    window.RefreshObjectList();
    TTreeNode* dept = window.tlObjects->FindNode([](const TTreeNode& node) { return node.Text() == "SCOTT.DEPT"; });
    ASSERT_TRUE(dept);
    window.tlObjects->SetFocusedNode(dept);
    // The place is asked for before the double click. Afterwards the new box would stand there
    // itself, and the search would answer with the next free one.
    const QPoint place = FindFreePlace(*page, window.Main->GetVisibleRectL(), nullptr);
    emit window.tlObjects->NodeActivated(dept);
    TvDBDTable* box = window.dm.FindTable(page, "SCOTT.DEPT");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetBasePoint(), place);
    EXPECT_EQ(page->Selection().Count(), 1);
    EXPECT_TRUE(page->Selection().Contains(box));
    // One step of Undo takes it away again.
    window.dm.Undo();
    // Undo may take the box out of the page or only hide it; the check accepts both.
    const TvDBDTable* undone = window.dm.FindTable(page, "SCOTT.DEPT");
    EXPECT_FALSE(undone && undone->IsVisible());
}

TEST_F(DesignerWindow, TheObjectListKeepsItsOrderAndTreeModeAndItsNodesNameTheirObjects)
{
    // A pointer and not a reference, because the window is closed in the middle of the test and
    // the variable is set to the one opened after it.
    TfmVDBD* window = &Open();
    window->show();
    Settle();
    window->ObjectList().SetSortMode(ObjectSortMode::NameSchema);
    const auto named = [&](const QString& name) {
        return window->tlObjects->FindNode([&](const TTreeNode& node) { return node.Text() == name; });
    };
    EXPECT_TRUE(named("DEPT (SCOTT)"));
    window->ObjectList().SetAsTree(true);
    // In the tree a node shows the bare name; the object comes from the node, not from its text.
    TTreeNode* dept = window->tlObjects->FindNode([](const TTreeNode& node) {
        // The pointer form of any_cast gives null when a node holds something else, such as a
        // group of the tree, where the reference form would throw.
        const auto* object = std::any_cast<TExplorerObject>(&node.Data);
        return object && object->Owner == "SCOTT" && object->Name == "DEPT";
    });
    ASSERT_TRUE(dept);
    EXPECT_EQ(dept->Text(), "DEPT");
    window->tlObjects->SetSelectedNodes({dept});
    window->tlObjects->SetFocusedNode(dept);
    window->Actions()->Update();
    window->aAddNewObjects->trigger();
    EXPECT_TRUE(window->dm.FindTable(window->dm.CurrentPage(), "SCOTT.DEPT"));
    const QStringList menu = [&] {
        QStringList names;
        for (const QAction* action : window->pmObjectList->actions())
            names << action->objectName();
        return names;
    }();
    EXPECT_TRUE(menu.contains("aLocateObject") && menu.contains("bbAsTree") && menu.contains("sSortByNameSchema"));

    TScriptedMessages messages;
    // The table added above makes the diagram a changed one, so closing asks. No lets the window
    // close, and the list's settings have to be stored even though the diagram is not.
    messages.Answers = {ModalResult::No};
    window->close();
    Settle();
    // Under the database's forms, in the designer's own section.
    const TRegistryKey section(Server().GetDBFormsRegistryKey() + "\\" + EncodeRegistryKeyName(*Database.Alias)
                               + "\\DBTools\\VisualDD_50");
    // The fallback of -1 is used for neither setting, so a value that was never written cannot
    // pass for a stored one.
    EXPECT_EQ(section.ReadInteger("SortOrder", -1), int(ObjectSortMode::NameSchema));
    EXPECT_EQ(section.ReadInteger("ListAsTree", -1), 1);
    window = &Open();
    EXPECT_EQ(window->ObjectList().SortMode(), ObjectSortMode::NameSchema);
    EXPECT_TRUE(window->ObjectList().AsTree());
}

TEST_F(DesignerWindow, ExtractingGivesTheTablesThenTheViewsOfEveryPageOnce)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::View, "SCOTT.EMP_DEPT"}, {ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    // EMP now stands on both pages, and the view was added before any table. The script must still
    // give each object once, with the tables ahead of the view that may depend on them.
    window.AddNewPage();
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}, {ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    const QString script = window.ExtractScript();
    const qsizetype dept = script.indexOf("CREATE TABLE SCOTT.DEPT"), emp = script.indexOf("CREATE TABLE SCOTT.EMP");
    const qsizetype view = script.indexOf("VIEW SCOTT.EMP_DEPT");
    EXPECT_TRUE(dept >= 0 && emp > dept && view > emp) << script.toStdString();
    EXPECT_EQ(script.count("CREATE TABLE SCOTT.EMP"), 1);
    window.dm.FindView(window.dm.Page(0), "SCOTT.EMP_DEPT")->SetVisible(false);
    EXPECT_FALSE(window.ExtractScript().contains("EMP_DEPT")) << "a box removed from the diagram is not extracted";
}

TEST_F(DesignerWindow, ATableDroppedElsewhereLeavesEveryPageAndOneRenamedFollows)
{
    Sandbox.Execute("CREATE TABLE ELSEWHERE (ID NUMBER);\nCREATE TABLE OLD_NAME (ID NUMBER);");
    TfmVDBD& window = Open();
    window.RefreshObjectList();
    // Puts both tables on two pages, so that a notice handled only for the current page would
    // leave the other one with stale boxes.
    for (int page = 0; page < 2; ++page) {
        if (page > 0)
            window.AddNewPage();
        window.AddObjects({{ObjectKind::Table, "SCOTT.ELSEWHERE"}, {ObjectKind::Table, "SCOTT.OLD_NAME"}}, {0, 0});
    }
    Sandbox.Execute("DROP TABLE ELSEWHERE;\nALTER TABLE OLD_NAME RENAME TO NEW_NAME;");
    Database.Get<TOraTables>().RefreshNames();
    TellChanged(window, ObjectKind::Table, "ELSEWHERE");
    TellChanged(window, ObjectKind::Table, "NEW_NAME", "OLD_NAME");
    for (int page = 0; page < 2; ++page) {
        EXPECT_FALSE(window.dm.FindTable(window.dm.Page(page), "SCOTT.ELSEWHERE")) << page;
        EXPECT_TRUE(window.dm.FindTable(window.dm.Page(page), "SCOTT.NEW_NAME")) << page;
    }
    // A change of a table that is still there leaves its boxes.
    TellChanged(window, ObjectKind::Table, "NEW_NAME", "OLD_NAME");
    EXPECT_TRUE(window.dm.FindTable(window.dm.Page(0), "SCOTT.NEW_NAME"));
}

TEST_F(DesignerWindow, TheFileKeepsTheLooksOfPagesRelationsTablesTheSelectionFieldsAndNotes)
{
    TfmVDBD& window = Open();
    const TvDBDObjectType kinds[] = {vdbdPage, vdbdRelation, vdbdTable, vdbdSelected, vdbdField, vdbdComment};
    // Gives each kind a colour of its own by adding the kind to one base value. If the file mixed
    // up two kinds, each would come back with the other's colour, which a single shared colour
    // would hide.
    for (const TvDBDObjectType kind : kinds)
        window.dm.CurrentPage()->Options().Style(kind).SetBackgroundColor(TColor(0x102030 + kind));
    const QString file = Folder.filePath("looks.ord");
    window.WriteDiagramFile(file);
    // Starts from a fresh diagram before reading, so the colours found afterwards can only come
    // from the file.
    window.NewDiagram();
    window.ReadDiagramFile(file);
    for (const TvDBDObjectType kind : kinds)
        EXPECT_EQ(window.dm.CurrentPage()->Options().Style(kind).BackgroundColor(), TColor(0x102030 + kind)) << kind;
}

TEST_F(DesignerWindow, AViewDroppedElsewhereLeavesThePageAndOneRenamedFollows)
{
    Sandbox.Execute("CREATE VIEW GONE_V AS SELECT * FROM DEPT;\nCREATE VIEW OLD_V AS SELECT * FROM DEPT;");
    TfmVDBD& window = Open();
    window.RefreshObjectList();
    window.AddObjects({{ObjectKind::View, "SCOTT.GONE_V"}, {ObjectKind::View, "SCOTT.OLD_V"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    ASSERT_TRUE(window.dm.FindView(page, "SCOTT.GONE_V") && window.dm.FindView(page, "SCOTT.OLD_V"));
    Sandbox.Execute("DROP VIEW GONE_V;\nRENAME OLD_V TO NEW_V;");
    // The names of views are kept in a list apart from those of tables, so it is this one that has
    // to be refreshed before the notices are sent.
    Database.Get<TOraViews>().RefreshNames();
    TellChanged(window, ObjectKind::View, "GONE_V");
    TellChanged(window, ObjectKind::View, "NEW_V", "OLD_V");
    EXPECT_FALSE(window.dm.FindView(page, "SCOTT.GONE_V"));
    EXPECT_TRUE(window.dm.FindView(page, "SCOTT.NEW_V"));
    EXPECT_FALSE(window.dm.FindView(page, "SCOTT.OLD_V"));
}

TEST_F(DesignerWindow, DroppingAFunctionBoxDropsTheFunctionFromTheDatabase)
{
    TfmVDBD& window = Open();
    const auto [procedure, function] = ImportRoutines(window);
    ASSERT_TRUE(procedure && function);
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    auto count = [&](const char* name) {
        return Sandbox.Value(Format("SELECT COUNT(*) FROM ALL_OBJECTS WHERE OBJECT_NAME = '%s'", name));
    };
    TScriptedMessages messages;
    // Answers for the questions on the way to the drop. Only the function is selected, and the
    // procedure, checked in the database and on the page, shows that nothing beyond the selection
    // is touched.
    messages.Answers = {ModalResult::Yes, ModalResult::Yes};
    page->ClearSelection();
    page->Select(function);
    window.dm.DropSelectedObjects();
    EXPECT_EQ(count("ANNUAL_PAY"), "0");
    EXPECT_EQ(count("RAISE_SALARY"), "1");
    EXPECT_FALSE(window.dm.FindFunc(page, "SCOTT.ANNUAL_PAY"));
    EXPECT_TRUE(window.dm.FindProc(page, "SCOTT.RAISE_SALARY"));
}

TEST_F(DesignerWindow, AColumnRenamedElsewhereRenamesItsRowInTheBoxesOfItsTableOnEveryPage)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::Table, "SCOTT.BONUS"}}, {0, 0});
    window.AddNewPage();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    TObjectChange change;
    change.Object = TObjectKey(&Database, ObjectKind::Field, "SALARY", "SCOTT");
    // The parent tells the window whose column was renamed. BONUS has a column SAL as well, and
    // without the parent a search by name alone would rename that row too.
    change.Object.SetParent(ObjectKind::Table, "EMP", "SCOTT");
    change.OldName = "SAL";
    window.ObjectChanged(change);
    // EMP stands on two pages, and both boxes must show the new name and no longer the old one.
    // The rename is only announced here; the table in the sandbox is not altered.
    for (int i = 0; i < 2; ++i) {
        TvDBDTable* emp = window.dm.FindTable(window.dm.Page(i), "SCOTT.EMP");
        ASSERT_TRUE(emp) << i;
        EXPECT_TRUE(emp->FindRow("SALARY", 0)) << i;
        EXPECT_FALSE(emp->FindRow("SAL", 0)) << i;
    }
    TvDBDTable* bonus = window.dm.FindTable(window.dm.Page(0), "SCOTT.BONUS");
    EXPECT_TRUE(bonus->FindRow("SAL", 0)) << "another table's column of that name stays";
}

TEST_F(DesignerWindow, RoutineBoxesFollowChangesMadeElsewhereAndTheirDropReachesTheDatabase)
{
    TfmVDBD& window = Open();
    ImportRoutines(window);
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    Sandbox.Execute("CREATE OR REPLACE PROCEDURE RAISE_SALARY (P_EMPNO IN NUMBER) IS BEGIN NULL; END;\n/\n"
                    "DROP FUNCTION ANNUAL_PAY;\n");
    Database.Get<TOraFunctions>().RefreshNames();
    TellChanged(window, ObjectKind::Procedure, "RAISE_SALARY");
    TellChanged(window, ObjectKind::Function, "ANNUAL_PAY");
    // A handle is used because the box is expected to be gone after the drop. The last check asks
    // the handle for null, which a plain pointer could not tell.
    Handle<TvDBDFloatObject> procedure = window.dm.FindProc(page, "SCOTT.RAISE_SALARY");
    ASSERT_TRUE(procedure.Get()) << "the procedure is still there";
    EXPECT_FALSE(window.dm.FindFunc(page, "SCOTT.ANNUAL_PAY"));

    page->ClearSelection();
    page->Select(procedure.Get());
    TScriptedMessages messages;
    messages.Answers = {ModalResult::Yes, ModalResult::Yes};
    window.dm.DropSelectedObjects();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_OBJECTS WHERE OBJECT_NAME = 'RAISE_SALARY'"), "0");
    EXPECT_FALSE(procedure.Get());
}

TEST_F(DesignerWindow, CancelWhileTheSchemasAreReadLeavesTheDiagramAsItWas)
{
    TfmVDBD& window = Open();
    window.show();
    window.ReverseEngineer({"SCOTT"});
    const QStringList before = PageNames(window);
    // The click comes while the read lets events through.
    QTimer::singleShot(0, &window, [&] { window.frmWaiting->buCancel->click(); });
    window.ReverseEngineer({"HR"});
    EXPECT_EQ(PageNames(window), before);
    EXPECT_FALSE(window.dm.FindTable(window.dm.CurrentPage(), "HR.EMPLOYEES"));
    // A cancelled run has to clean up as a finished one does: the bar is usable again and the
    // waiting frame is gone. The complete run that follows shows that the cancel itself was not
    // kept.
    EXPECT_TRUE(window.ToolBar->isEnabled());
    EXPECT_FALSE(window.frmWaiting->isVisible());
    // The next one runs to its end.
    window.ReverseEngineer({"HR"});
    EXPECT_TRUE(window.dm.FindTable(window.dm.CurrentPage(), "HR.EMPLOYEES"));
}

TEST_F(DesignerWindow, NewFieldOpensTheColumnDialogOfTheTableAndTheBoxShowsTheNewRowSelected)
{
    Sandbox.Execute("CREATE TABLE GROWING (ID NUMBER)");
    TfmVDBD& window = Open();
    window.RefreshObjectList();
    window.AddObjects({{ObjectKind::Table, "SCOTT.GROWING"}}, {0, 0});
    TvDBDTable* box = window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.GROWING");
    QString asked;
    // Plays the part of the column dialog: it notes the table it was asked for, adds a column in
    // the database and marks the known columns as out of date. With that the box has something new
    // to read once the handler returns.
    ClassFactory().RegisterCreator(ObjectKind::Field, [&](const TNewObjectRequest& request) {
        asked = request.Parent.GetFullName();
        Sandbox.Execute("ALTER TABLE GROWING ADD (NOTE VARCHAR2(10))");
        Database.Get<TOraTables>().FindItem("GROWING", "SCOTT")->GetSubCollection(CollectionKind::Fields)->Invalidate();
    });
    window.dm.PopupObject = box;
    window.aNewField->Execute();
    EXPECT_EQ(asked, "SCOTT.GROWING");
    ASSERT_TRUE(box->FindRow("NOTE", 0));
    EXPECT_TRUE(window.dm.CurrentPage()->Selection().Contains(box->FindRow("NOTE", 0)));
    EXPECT_EQ(window.dm.CurrentPage()->SelectionCount(), 1) << "the box selected before gives way to its new row";
}

TEST_F(DesignerWindow, TheRelationToolOpensTheKeyEditorOfTheFirstBoxWithTheSelectedRowsAsColumns)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::Table, "SCOTT.DEPT"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    // The tool is there where the program can make foreign keys.
    ClassFactory().RegisterCreator(ObjectKind::ForeignKey, [](const TNewObjectRequest&) {});
    window.sbAddIdRel->Execute();
    EXPECT_EQ(window.Main->Mode(), TvDBDesignWindow::dmCreateRelation);
    // Remembered before the tool is used, to show that drawing the relation adds nothing to the
    // page by itself. The relation belongs to a key that does not exist until the editor is
    // confirmed.
    const int objects = page->TopObjectCount();
    TvDBDTable* emp = window.dm.FindTable(page, "SCOTT.EMP");
    TvDBDTable* dept = window.dm.FindTable(page, "SCOTT.DEPT");
    page->ClearSelection();
    // Selects DEPTNO in both boxes. The editor has to sort the rows by box: those of the first
    // become the key's columns, those of the second the columns referred to.
    for (TvDBDTable* box : {emp, dept})
        for (TvDBDCustomItem* row : box->Rows())
            if (row->Name() == "DEPTNO")
                page->Select(row);
    window.dm.DoCreateRelationEx(emp, dept);
    TfmFKView* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!found)
            found = dynamic_cast<TfmFKView*>(top);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->dlKeyFields->SelectedCaptions(), QStringList({"DEPTNO"}));
    EXPECT_EQ(found->cbRefTable->currentText(), "DEPT");
    EXPECT_EQ(found->dlRefFields->SelectedCaptions(), QStringList({"DEPTNO"}));
    EXPECT_EQ(page->TopObjectCount(), objects) << "the relation comes when the key is made";
    // The editor is a window of its own that nothing else in this test closes. Deleting it also
    // takes it out of the application's top-level windows, which were searched to find it.
    delete found;
    window.sbAddNo->Execute();
    EXPECT_EQ(window.Main->Mode(), TvDBDesignWindow::dmIdle);
}

TEST_F(DesignerWindow, ATableMadeWithTheCreationToolStandsWhereTheToolWasUsed)
{
    TfmVDBD& window = Open();
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    QString schema;
    // Stands for the window of a new table. It creates the table at once and refreshes the names,
    // and it keeps the schema it was given, which has to be the designer's own.
    ClassFactory().RegisterCreator(ObjectKind::Table, [&](const TNewObjectRequest& request) {
        schema = request.Schema;
        Sandbox.Execute("CREATE TABLE BRAND_NEW (ID NUMBER)");
        Database.Get<TOraTables>().RefreshNames();
    });
    window.sbAddTable->Execute();
    EXPECT_EQ(window.Main->Mode(), TvDBDesignWindow::dmCreateTable);
    TShiftState click;
    click.Buttons = Qt::LeftButton;
    window.dm.Adder()->Click(window.Main, Qt::LeftButton, 0, {}, {234, 156}, click);
    EXPECT_EQ(schema, "SCOTT");
    // The user comes back to the designer from the window of the new table.
    QWidget tableWindow;
    tableWindow.show();
    tableWindow.activateWindow();
    Settle();
    window.show();
    window.activateWindow();
    Settle();
    TvDBDTable* table = window.dm.FindTable(page, "SCOTT.BRAND_NEW");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetBasePoint(), QPoint(230, 160)); // on the nearest lines of the grid of 10
    // Nothing more comes of a second activation.
    window.TakeNewObjects();
    EXPECT_EQ(page->TopObjectCount(), 1);
}

TEST_F(DesignerWindow, TheSchemaDialogEnablesOkOnceASchemaIsChecked)
{
    const auto dialog = CreateForm<TfmPrepareReversing>(Database);
    QPushButton* ok = dialog->frmOkCancel->buOK;
    EXPECT_FALSE(ok->isEnabled());
    // One call checks every schema and the next clears them all, and OK must follow each time.
    // This is the state the mouse and keyboard checks below start from: nothing checked.
    dialog->ToggleAll();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(dialog->CheckedSchemas().contains("HR"));
    dialog->ToggleAll();
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(dialog->CheckedSchemas().isEmpty());

    // A click on the box of a row checks that row alone; its name stays as it is.
    dialog->show();
    TTreeList& list = *dialog->tlSchemaFilter;
    TTreeNode* scott = list.FindNode([](const TTreeNode& node) { return node.Text() == "SCOTT"; });
    ASSERT_TRUE(scott);
    const QRect row = list.visualRect(list.IndexOf(scott, 0));
    // Aims at the check box: half a row height from the left edge and in the middle of the row. A
    // click further to the right would meet the name, which must not turn into an edit field.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(row.left() + row.height() / 2, row.center().y()));
    EXPECT_EQ(dialog->CheckedSchemas(), QStringList{"SCOTT"});
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(list.CanEdit(*scott, 0));

    // Space on the list checks every row, or clears them all when the first is checked, the focused row included.
    list.setFocus();
    list.SetFocusedNode(scott);
    for (int press = 0; press < 2; ++press) {
        // The state of the first row decides what the key does, so it is read before the press.
        // After a press either every row is checked or none is, and the second press then has to
        // do the opposite.
        const bool firstChecked = list.Node(0)->Checked();
        QTest::keyClick(&list, Qt::Key_Space);
        EXPECT_EQ(dialog->CheckedSchemas().size(), firstChecked ? 0 : list.Count()) << press;
    }

    // The list's menu checks every row, then none, and OK follows.
    const QList<QAction*> commands = dialog->pmSchemas->actions();
    ASSERT_EQ(commands.size(), 2);
    // Makes a mixed state, first row clear and second checked, so that neither menu command can
    // pass by finding its result already there.
    list.Node(0)->SetChecked(false);
    list.Node(1)->SetChecked(true);
    commands[0]->trigger();
    EXPECT_EQ(dialog->CheckedSchemas().size(), list.Count());
    EXPECT_TRUE(ok->isEnabled());
    commands[1]->trigger();
    EXPECT_TRUE(dialog->CheckedSchemas().isEmpty());
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(DesignerWindow, RefreshReadsTheBoxesOfThePageAgainFromTheDatabase)
{
    Sandbox.Execute("CREATE TABLE WIDENED (ID NUMBER PRIMARY KEY)");
    TfmVDBD& window = Open();
    window.RefreshObjectList();
    window.AddObjects({{ObjectKind::Table, "SCOTT.WIDENED"}}, {0, 0});
    // Looks the box up anew at each use, so the checks do not depend on whether a refresh keeps
    // the box or builds another in its place.
    const auto box = [&] { return window.dm.FindTable(window.dm.CurrentPage(), "SCOTT.WIDENED"); };
    ASSERT_TRUE(box());
    ASSERT_FALSE(box()->FindRow("NOTE", 0));
    // Another window changes the table and reads its columns again when it next needs them.
    Sandbox.Execute("ALTER TABLE WIDENED ADD (NOTE VARCHAR2(10))");
    TOraTable* table = Database.Get<TOraTables>().FindItem("WIDENED", "SCOTT");
    ASSERT_TRUE(table);
    // Marks the columns as out of date without touching the diagram. The refresh that follows has
    // to read them again and carry the new column into the box.
    table->GetFields().Invalidate();
    window.aRefresh->Execute();
    ASSERT_TRUE(box());
    EXPECT_TRUE(box()->FindRow("NOTE", 0));
}

TEST_F(DesignerWindow, ThePreviewOfAnEmptyPageIsAMessageAndABadSheetSaysItsNumber)
{
    TfmVDBD& window = Open();
    TScriptedMessages messages;
    EXPECT_EQ(ShowDesignerPrintPreview(window.dm.CurrentPage()), ModalResult::Cancel);
    EXPECT_EQ(messages.Texts(), QStringList({"There are no objects to print!"}));

    window.ReverseEngineer({"SCOTT"});
    TvDBDPrintJob job(window.dm.CurrentPage(), true, true);
    TDesignerPreviewSheets sheets(window.dm.CurrentPage(), job);
    ASSERT_TRUE(sheets.Prepare());
    EXPECT_GE(sheets.PageCount(), 1);
    EXPECT_EQ(sheets.NextPage(0), 1);
    EXPECT_TRUE(sheets.HasContent);
    // Asks for a sheet beyond those of this page. That must not fail; it only raises the mark that
    // the preview can show a message for, and the next good sheet clears it again.
    sheets.RenderPage(7);
    EXPECT_TRUE(sheets.BadPage);
    // With nothing after it, Next keeps the last sheet and shows it.
    EXPECT_EQ(sheets.NextPage(sheets.PageCount()), sheets.PageCount());
    EXPECT_FALSE(sheets.BadPage);
}

TEST_F(DesignerWindow, PrintSetupEditsThePageOptionsAndNewPagesStartFromThem)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TDialogScript dialogs;
    // Handlers are used up in the order they are queued, one for each dialog opened. The first
    // sets a new margin and then cancels, so the old value of 10 has to survive.
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) {
        EXPECT_TRUE(ui.IsShown("gbLayout"));
        ui.Set("edTopMargin", 25).Click("buCancel");
    });
    EXPECT_FALSE(window.PrintSetup());
    EXPECT_EQ(window.dm.CurrentPage()->PrintOptions().TopMargin, 10);
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) { ui.Set("edTopMargin", 25).Click("buOK"); });
    EXPECT_TRUE(window.PrintSetup());
    EXPECT_EQ(window.dm.CurrentPage()->PrintOptions().TopMargin, 25);
    // The new page takes over the confirmed options and not the built-in ones, or the margin would
    // be 10.
    EXPECT_EQ(window.AddNewPage()->PrintOptions().TopMargin, 25);

    // Printing asks first, with Print... in place of OK: the page with all its groups, all pages for the printer.
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("buOK"), "Print...");
        EXPECT_TRUE(ui.IsShown("gbLayout"));
        EXPECT_TRUE(ui.IsShown("gbOptions"));
        ui.Click("buCancel");
    });
    EXPECT_FALSE(window.PrintCurrentPage());
    // For all pages, the groups that describe a single page are hidden, unlike in the dialog
    // before it. Both are cancelled, so nothing is printed.
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("buOK"), "Print...");
        EXPECT_FALSE(ui.IsShown("gbLayout"));
        EXPECT_FALSE(ui.IsShown("gbOptions"));
        ui.Click("buCancel");
    });
    EXPECT_FALSE(window.PrintAll());
    // A dialog that never opened would leave its handler, and the checks inside it, unused. This
    // makes sure that all of them ran.
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(DesignerWindow, ThePreviewGivesThePageTheOptionsSetInItOnOk)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    TvDBDPrintJob job(page, true, true);
    // The preview is built but not run as a dialog, so its setup command can be triggered
    // directly. Cancel and OK are both tried, since only OK may reach the options of the page.
    const auto preview = CreateForm<TfPrintPreview>(page, job);
    preview->UpdatePageControls();
    TDialogScript dialogs;
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) { ui.Set("edTopMargin", 25).Click("buCancel"); });
    preview->aPrintSetup->trigger();
    EXPECT_EQ(page->PrintOptions().TopMargin, 10);
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) { ui.Set("edTopMargin", 25).Click("buOK"); });
    preview->aPrintSetup->trigger();
    EXPECT_EQ(page->PrintOptions().TopMargin, 25);
    EXPECT_GE(preview->Sheets.PageCount(), 1);
}

TEST_F(DesignerWindow, APictureOverAnExistingFileIsWrittenOnlyWhenTheUserAgrees)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}}, {0, 0});
    const QString file = Folder.filePath("page.bmp");
    for (const auto& [answer, replaced] : {std::pair{ModalResult::No, false}, {ModalResult::Yes, true}}) {
        {
            // Writes the old file anew in each round, because the second round needs something to
            // replace whatever the first one did. The block closes the file before the picture is
            // saved over it.
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old picture");
        }
        TPickerScript pickers;
        pickers.AnswerFile(file, 1);
        TScriptedMessages messages;
        messages.Answers = {answer};
        window.aSaveAsImage->Execute();
        EXPECT_EQ(ReadFile(file) != "old picture", replaced) << (answer == ModalResult::Yes ? "yes" : "no");
        // The answer has to be used up in both rounds. Without this check a save that silently did
        // nothing would pass for No, and one that silently replaced the file would pass for Yes.
        EXPECT_TRUE(messages.Answers.empty()) << "the question was asked";
    }
}

TEST_F(DesignerWindow, APictureThatCannotBeWrittenWholeIsAFailureAndTheOldOneStays)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.DEPT"}}, {0, 0});
    for (const auto& [filter, name] : {std::pair{1, "page.bmp"}, {2, "page.jpg"}, {3, "page.gif"}, {4, "page.emf"}}) {
        const QString target = Folder.filePath(name);
        SavePagePicture(window.dm.CurrentPage(), target, filter);
        // A first, undisturbed save tells how long the picture is. From that follow the two places
        // at which writing is made to fail: the first byte and the last one.
        const qint64 size = QFileInfo(target).size();
        ASSERT_GT(size, 0) << name;
        WriteBytes(target, "old picture");
        for (const qint64 offset : {qint64{0}, size - 1}) {
            // Lets writing to the target fail at the given offset as a full disk would, for as
            // long as the object lives. A failure at the last byte is the harder case, since
            // nearly everything is written by then and the old file must still be whole.
            const TWriteFault fullDisk(offset, ENOSPC, target);
            EXPECT_THAT([&] { SavePagePicture(window.dm.CurrentPage(), target, filter); },
                        testing::ThrowsMessage<EFileError>(testing::HasSubstr("No space left on device")))
                << name << " " << offset;
            EXPECT_EQ(ReadBytes(target), "old picture") << name << " " << offset;
        }
    }
}

TEST(DesignerPictures, FiltersGiveTheirExtensionsAndLargePagesTwentyFourBits)
{
    for (const auto& [index, name] :
         {std::pair{1, "page.bmp"}, {2, "page.jpg"}, {3, "page.gif"}, {4, "page.emf"}, {5, "page.bmp"}})
        EXPECT_EQ(PictureFileName("page.png", index), name) << index;
    // The point in the folder's name is no start of an extension. Cutting there would lose the
    // file name.
    EXPECT_EQ(PictureFileName("folder.v2/page", 3), "folder.v2/page.gif");
    // The larger size has 4,002,000 pixels and the smaller exactly 4,000,000. The smaller still
    // gets 32 bits, so the limit itself belongs to the finer pictures.
    EXPECT_EQ(PictureBitsPerPixel(2001, 2000), 24);
    EXPECT_EQ(PictureBitsPerPixel(2000, 2000), 32);
}

TEST(DesignerPictures, AGifReadsBackWithItsColours)
{
    // Wide enough that the codes grow past nine bits and the table is cleared once.
    QImage image(700, 90, QImage::Format_RGB32);
    // Eight levels of red, four of green and two of blue make at most 64 colours, well within the
    // 256 a GIF can hold, so every pixel can come back exactly. At x = 10, y = 5 the colour is 75
    // / 32 * 32 = 64, 28 % 4 * 80 = 0 and 15 % 2 * 255 = 255.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256 / 32 * 32, (x / 3 + y * 5) % 4 * 80, (x ^ y) % 2 * 255));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteGif(image, buffer));
    // Closing and opening again for reading puts the buffer back to its start; the reader would
    // otherwise begin behind the last byte written.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(read.size(), image.size());
    // Takes every seventh row and every third column, which is enough to notice a shift in the
    // decoded data. The mask drops the alpha byte, which may differ between the formats of the two
    // images.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 3)
            ASSERT_EQ(read.pixel(x, y) & 0xFFFFFF, image.pixel(x, y) & 0xFFFFFF) << x << " " << y;
}

TEST(DesignerPictures, AMetafileHoldsItsHeaderTheBitmapAndItsEnd)
{
    // Three pixels of three bytes make nine, a width chosen so that each row needs padding. A
    // writer that forgot it would get the length checked at the end wrong.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteMetafile(image, buffer));
    const QByteArray bytes = buffer.data();
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    EXPECT_EQ(u32(0), 1u);
    EXPECT_EQ(u32(40), 0x464D4520u);
    EXPECT_EQ(u32(48), quint32(bytes.size()));
    EXPECT_EQ(u32(88), 81u);                           // the bitmap record
    // The number of bits is a 16-bit field at offset 14 of the bitmap header, which follows the 80
    // bytes of the record. Reading four bytes from two earlier puts it into the upper half, and
    // the shift brings it down.
    EXPECT_EQ(u32(88 + 80 + 14 - 2) >> 16, 24u);       // 24 bits a pixel
    EXPECT_EQ(quint8(bytes[88 + 120]), 30);            // blue first
    EXPECT_EQ(u32(bytes.size() - 20), 14u);            // the end record
    // The record is 80 bytes of its own, 40 of bitmap header and two rows of 12, so 144. The 12 is
    // nine bytes of pixels and three of padding.
    EXPECT_EQ(u32(88 + 4), quint32(80 + 40 + 2 * 12)); // rows padded to four bytes
}

TEST(DesignerPictures, AMetafileKeepsTheWidthsOfLinesAtTheirScaleAndTextsOnTheirBaseLine)
{
    TMetafileDevice device({200, 100});
    {
        QPainter painter(&device);
        painter.scale(2, 2);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawLine(10, 10, 60, 10);
        QPen hairline(Qt::red, 1);
        hairline.setCosmetic(true);
        painter.setPen(hairline);
        painter.drawLine(10, 20, 60, 20);
        painter.drawText(QPointF(10, 40), "EMP");
    }
    const TMetafileRecords emf(device.Bytes());
    ASSERT_TRUE(emf.Whole);
    const auto u32 = [](const QByteArray& record, qsizetype at) {
        return qFromLittleEndian<quint32>(record.constData() + at);
    };
    // A line of a scaled drawing is as wide as it is drawn; a cosmetic one keeps its pixel.
    QList<quint32> widths;
    for (const QByteArray& pen : emf.Of(38))
        widths << u32(pen, 16);
    // The pen of 3 under a scale of 2 becomes 6, while the cosmetic pen stays at 1 whatever the
    // scale. The order is that of drawing.
    EXPECT_EQ(widths, (QList<quint32>{6, 1}));
    // Texts are placed by their left end on the base line, over a transparent ground.
    ASSERT_EQ(emf.Count(22), 1);
    EXPECT_EQ(u32(emf.Of(22).front(), 8), 24u);
    ASSERT_EQ(emf.Count(18), 1);
    EXPECT_EQ(u32(emf.Of(18).front(), 8), 1u);
    ASSERT_EQ(emf.Texts, QStringList{"EMP"});
    // The text was put at y = 40 in a drawing scaled by 2, which makes 80. A device that stored
    // the top of the letters would give a smaller number.
    EXPECT_EQ(qint32(u32(emf.Of(84).front(), 40)), 80) << "the base line, at the drawing's scale";
}

TEST(DesignerPictures, AMetafileHoldsEveryPointOfItsLinesAndPolygons)
{
    TMetafileDevice device({200, 100});
    {
        QPainter painter(&device);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(10, 10, 60, 10);
        // Without a pen the polygon is a filled shape alone. An outline might add a line record of
        // its own, and the count of one line below would fail.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawPolygon(QPolygon({QPoint(10, 20), QPoint(60, 20), QPoint(35, 50)}));
    }
    const TMetafileRecords emf(device.Bytes());
    ASSERT_TRUE(emf.Whole);
    // Bounds, a count and the points: a record holds as many points as it says.
    const auto pointsOf = [](const QByteArray& record) {
        const auto i32 = [&](qsizetype at) { return qFromLittleEndian<qint32>(record.constData() + at); };
        QPolygon points;
        for (qint32 i = 0; i < i32(24) && 28 + 8 * i + 8 <= record.size(); ++i)
            points << QPoint(i32(28 + 8 * i), i32(32 + 8 * i));
        EXPECT_EQ(record.size(), 28 + 8 * i32(24));
        return points;
    };
    ASSERT_EQ(emf.Count(4), 1);
    EXPECT_EQ(pointsOf(emf.Of(4).front()), QPolygon({QPoint(10, 10), QPoint(60, 10)}));
    ASSERT_EQ(emf.Count(3), 1);
    EXPECT_EQ(pointsOf(emf.Of(3).front()), QPolygon({QPoint(10, 20), QPoint(60, 20), QPoint(35, 50)}));
}

TEST(DesignerWindowNames, ReverseEngineeringMovesItsProgressOnEveryStepOfTwiceTheObjectsOverNineteen)
{
    // The step is twice the objects divided by 19 in whole numbers, but at least 1. Nine objects
    // give 18 / 19 = 0 and so 1, nineteen give 38 / 19 = 2, and a thousand give 2000 / 19 = 105.
    // Without the lower limit small schemas would never move the bar.
    for (const auto& [objects, step] : {std::pair{5, 1}, {9, 1}, {10, 1}, {19, 2}, {100, 10}, {1000, 105}})
        EXPECT_EQ(ReverseEngineeringStep(objects), step) << objects;
}

TEST(DesignerWindowNames, SaveAsProposesTheFirstFreeDiagramNumber)
{
    QTemporaryDir folder;
    EXPECT_EQ(ProposeDiagramName(folder.path(), "ord"), "Diagram1.ord");
    // An empty file is enough to take the name. The temporary object creates it and closes it at
    // the end of the statement.
    QFile(folder.filePath("Diagram1.ord")).open(QIODevice::WriteOnly);
    EXPECT_EQ(ProposeDiagramName(folder.path(), "ord"), "Diagram2.ord");
}

/// Expects the virtual relation dialog: checks the columns on either side, then OK, or Cancel.
void AnswerVirtualRelation(TDialogScript& dialogs, const QString& name, const QStringList& start,
                           const QStringList& end, bool ok = true)
{
    // Everything is captured by value, because the handler runs when the dialog opens, after this
    // function has returned and its reference parameters may be gone.
    dialogs.Expect<TfmVirtualRelation>([=](TDriver& ui) {
        auto& dialog = static_cast<TfmVirtualRelation&>(ui.Window());
        // A null name leaves the one the dialog proposes, while an empty but non-null one would be
        // typed in. Callers pass {} for the first.
        if (!name.isNull())
            dialog.edName->setText(name);
        // The first argument of SetChecked names the side: true for the box where the relation
        // starts, false for the one where it ends. Columns are only added here; those that came
        // checked stay so.
        for (const QString& column : start)
            dialog.SetChecked(true, column, true);
        for (const QString& column : end)
            dialog.SetChecked(false, column, true);
        (ok ? dialog.frmOkCancel->buOK : dialog.frmOkCancel->buCancel)->click();
    });
}

TEST_F(DesignerWindow, AVirtualRelationDrawnByItsAdderIsNamedAndPairedInADialogEditedAndSaved)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::Table, "SCOTT.DEPT"}}, {0, 0});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    TvDBDTable* emp = window.dm.FindTable(page, "SCOTT.EMP");
    TvDBDTable* dept = window.dm.FindTable(page, "SCOTT.DEPT");
    const int objects = page->TopObjectCount();
    // Draws a relation from DEPT to EMP as the mouse would. HotObject stands for what lies under
    // the pointer, so it is set before each click; the first click gives the start and the second
    // the end. The dialog opens before Settle returns, so its script has to be queued before this
    // is called.
    const auto useTool = [&] {
        // What the tool, hidden in this window, would install.
        window.dm.SetAdder(std::make_unique<TvDBDVirtualRelationAdder>(&window.dm));
        window.Main->SetMode(TvDBDesignWindow::dmCreateVirtualRelation);
        auto* adder = dynamic_cast<TvDBDVirtualRelationAdder*>(window.dm.Adder());
        EXPECT_TRUE(adder);
        // The rows clicked are selected, and so come checked.
        page->ClearSelection();
        page->HotObject = dept->FindRow("DEPTNO", 0);
        adder->Click(window.Main, Qt::LeftButton, 0, {}, {10, 10}, {Qt::NoModifier, Qt::LeftButton});
        page->HotObject = emp->FindRow("DEPTNO", 0);
        adder->Click(window.Main, Qt::LeftButton, 0, {}, {300, 10}, {Qt::NoModifier, Qt::LeftButton});
        Settle();
    };

    // Cancel makes nothing and ends the tool.
    {
        TDialogScript dialogs;
        AnswerVirtualRelation(dialogs, {}, {"LOC"}, {}, false);
        useTool();
    }
    EXPECT_EQ(page->TopObjectCount(), objects);
    EXPECT_EQ(window.Main->Mode(), TvDBDesignWindow::dmIdle);
    EXPECT_TRUE(window.sbAddNo->isChecked());

    {
        TDialogScript dialogs;
        // Only the second pair is checked here. The DEPTNO rows come checked from the two clicks,
        // so the result lists them first on both sides and the new columns after.
        AnswerVirtualRelation(dialogs, "DEPT_OF_EMP", {"DNAME"}, {"ENAME"});
        useTool();
    }
    ASSERT_EQ(page->TopObjectCount(), objects + 1);
    // New objects go to the end of the page, so the last one is the relation just made. The undo
    // part below uses the same rule with the old count as the index.
    auto* relation = dynamic_cast<TvDBDVirtualRelation*>(page->TopObject(page->TopObjectCount() - 1));
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->Name(), "DEPT_OF_EMP");
    EXPECT_EQ(relation->BeginObject(), dept);
    EXPECT_EQ(relation->EndObject(), emp);
    // The start box's columns in the order they were checked, paired with the end box's.
    EXPECT_EQ(relation->ParentFieldNames(), QStringList({"DEPTNO", "DNAME"}));
    EXPECT_EQ(relation->ChildFieldNames(), QStringList({"DEPTNO", "ENAME"}));
    EXPECT_EQ(relation->RelationType(), 3);

    // Edit Virtual Relation is offered in its menu and renames it; Cancel changes nothing.
    window.dm.PopupObject = relation;
    window.Actions()->Update();
    EXPECT_TRUE(window.pmVirtualRelation->actions().contains(window.aEditVirtualRelation));
    ASSERT_TRUE(window.aEditVirtualRelation->isEnabled());
    {
        TDialogScript dialogs;
        AnswerVirtualRelation(dialogs, "IGNORED", {}, {}, false);
        window.aEditVirtualRelation->trigger();
    }
    EXPECT_EQ(relation->Name(), "DEPT_OF_EMP");
    {
        TDialogScript dialogs;
        AnswerVirtualRelation(dialogs, "EMP_IN_DEPT", {"LOC"}, {"JOB"});
        window.aEditVirtualRelation->trigger();
    }
    EXPECT_EQ(relation->Name(), "EMP_IN_DEPT");
    // Editing keeps the pairs made before and adds the new one at the end. Both lists have to grow
    // in step, because a column is paired with the one at the same place on the other side.
    EXPECT_EQ(relation->ParentFieldNames(), QStringList({"DEPTNO", "DNAME", "LOC"}));
    EXPECT_EQ(relation->ChildFieldNames(), QStringList({"DEPTNO", "ENAME", "JOB"}));

    // It is kept in the file and read back with its columns.
    const QString file = Folder.filePath("virtual.ord");
    window.WriteDiagramFile(file);
    window.NewDiagram();
    window.ReadDiagramFile(file);
    // The page and the boxes belong to the diagram just read, so the old pointers are replaced,
    // here and again before the tool is used once more.
    page = window.dm.CurrentPage();
    TvDBDVirtualRelation* read = nullptr;
    for (int i = 0; i < page->TopObjectCount(); ++i)
        if (auto* found = dynamic_cast<TvDBDVirtualRelation*>(page->TopObject(i)))
            read = found;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name(), "EMP_IN_DEPT");
    EXPECT_EQ(read->ParentFieldNames(), QStringList({"DEPTNO", "DNAME", "LOC"}));
    EXPECT_EQ(read->ChildFieldNames(), QStringList({"DEPTNO", "ENAME", "JOB"}));

    // Undo hides a new one again, and redo shows it.
    window.dm.TruncateUndo(0);
    emp = window.dm.FindTable(page, "SCOTT.EMP");
    dept = window.dm.FindTable(page, "SCOTT.DEPT");
    const int before = page->TopObjectCount();
    {
        TDialogScript dialogs;
        AnswerVirtualRelation(dialogs, {}, {}, {});
        useTool();
    }
    ASSERT_EQ(page->TopObjectCount(), before + 1);
    TvDBDFloatObject* made = page->TopObject(before);
    ASSERT_TRUE(dynamic_cast<TvDBDVirtualRelation*>(made));
    window.dm.Undo();
    EXPECT_FALSE(made->IsVisible());
    window.dm.Redo();
    EXPECT_TRUE(made->IsVisible());
}

TEST(DesignerVirtualRelation, ANameAndPairedColumnsAreNeeded)
{
    // Both sides need the same number of columns and the name more than spaces. No columns on
    // either side is allowed, since zero equals zero; one against none and none against two are
    // not.
    const struct {
        const char* Name;
        QStringList Start, End;
        bool Ok;
    } cases[] = {
        {"VR", {}, {}, true},     {"VR", {"A", "B"}, {"X", "Y"}, true}, {"  ", {"A"}, {"X"}, false},
        {"VR", {"A"}, {}, false}, {"VR", {}, {"X", "Y"}, false},
    };
    for (const auto& c : cases) {
        const TVirtualRelationSpec spec{c.Name, "S.T1", "S.T2", {}, {}, c.Start, c.End};
        EXPECT_EQ(VirtualRelationProblem(spec).isEmpty(), c.Ok) << c.Name << c.Start.join(',') << c.End.join(',');
    }
    // A column that the box no longer shows is offered, checked, so that it can be taken out.
    const auto dialog =
        CreateForm<TfmVirtualRelation>(TVirtualRelationSpec{"VR", "S.T1", "S.T2", {"A"}, {"X"}, {"GONE"}, {"X"}});
    EXPECT_EQ(dialog->tlStart->Count(), 2);
    EXPECT_TRUE(dialog->frmOkCancel->buOK->isEnabled());
    dialog->SetChecked(true, "GONE", false);
    EXPECT_FALSE(dialog->frmOkCancel->buOK->isEnabled());
    EXPECT_TRUE(dialog->Spec().StartChosen.isEmpty());
    EXPECT_EQ(dialog->laProblem->text(), "0 columns of S.T1 are joined with 1 of S.T2.");
    // The name is followed as it is typed.
    const auto named =
        CreateForm<TfmVirtualRelation>(TVirtualRelationSpec{"VR", "S.T1", "S.T2", {"A"}, {"X"}, {"A"}, {"X"}});
    ASSERT_TRUE(named->frmOkCancel->buOK->isEnabled());
    named->edName->setText("  ");
    EXPECT_FALSE(named->frmOkCancel->buOK->isEnabled());
    named->edName->setText("VR2");
    EXPECT_TRUE(named->frmOkCancel->buOK->isEnabled());
    EXPECT_EQ(named->Spec().Name, "VR2");
}

TEST_F(DesignerWindow, CompileHandsThePendingChangesOfTheDiagramsObjectsToAScriptWindow)
{
    TfmVDBD& window = Open();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}, {ObjectKind::Table, "SCOTT.DEPT"}}, {0, 0});
    window.Actions()->Update();
    ASSERT_TRUE(window.aCompile->isEnabled());
    EXPECT_EQ(window.aCompile->shortcut(), QKeySequence("Ctrl+F9"));
    int compiles = 0;
    // Two actions with the same keys would make Qt treat the shortcut as ambiguous and run
    // neither, so the test counts over all actions of the window.
    for (const QAction* action : window.Actions()->Actions())
        compiles += action->shortcut() == QKeySequence("Ctrl+F9");
    EXPECT_EQ(compiles, 1) << "one command answers Ctrl+F9";
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("There are no pending changes to compile.");
        // The command returns while the worker is still busy, and the checks that follow look at
        // the window in just that state. The message is expected when the work ends, so the script
        // for it is set up beforehand and is done once WaitFor returns.
        window.aCompile->trigger();
        // The script is built on the worker; meanwhile the overlay keeps every command, bar and group from acting.
        ASSERT_TRUE(window.CompileThread());
        EXPECT_TRUE(window.Busy());
        EXPECT_TRUE(window.frmWaiting->isVisible());
        EXPECT_FALSE(window.ToolBar->isEnabled());
        EXPECT_FALSE(window.nbNavBar->isEnabled());
        window.Actions()->Update();
        EXPECT_FALSE(window.aNewDiagram->isEnabled());
        EXPECT_FALSE(window.aCompile->isEnabled());
        // Execute is tried as well as the enabled state, since a command could be called without
        // its button. It must refuse, and the diagram keeps its page.
        EXPECT_FALSE(window.aNewDiagram->Execute());
        EXPECT_EQ(window.dm.PageCount(), 1);
        ASSERT_TRUE(window.CompileThread()->WaitFor(std::chrono::seconds(30)));
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_FALSE(window.Busy());
    EXPECT_TRUE(window.ToolBar->isEnabled());
    EXPECT_TRUE(window.nbNavBar->isEnabled());
    EXPECT_TRUE(window.aNewDiagram->isEnabled());
    EXPECT_TRUE(window.aCompile->isEnabled());

    TOraTable* emp = window.Host.FindTable("SCOTT.EMP");
    ASSERT_TRUE(emp);
    emp->SetComment("Staff of the company");
    // The comment is a change that was never sent to the database, kept on a table object that
    // other parts share. The guard throws it away on every way out of the test.
    const auto discard = qScopeGuard([emp] { emp->DiscardChanges(); });
    const QString script = window.Host.PendingChangeScript();
    EXPECT_TRUE(script.contains("Staff of the company")) << script.toStdString();
    EXPECT_EQ(script, emp->BuildAlterDDL() + "\r\n") << "once, though the table is on the page once and asked twice";
    window.AddNewPage();
    window.AddObjects({{ObjectKind::Table, "SCOTT.EMP"}}, {0, 0});
    EXPECT_EQ(window.Host.PendingChangeScript(), script) << "a table on two pages is compiled once";

    window.aCompile->trigger();
    ASSERT_TRUE(window.CompileThread()->WaitFor(std::chrono::seconds(30)));
    TEditFrame* shown = nullptr;
    // The script window is not returned to the test, so it is searched for among all widgets by
    // its class and a piece of the expected text. The comparison ignores blank ends, where the two
    // scripts may differ.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* frame = dynamic_cast<TEditFrame*>(widget); frame && frame->smmEdit->Text().contains("Staff of"))
            shown = frame;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->smmEdit->Text().trimmed(), script.trimmed());
    EXPECT_TRUE(emp->HasModifications()) << "compiling shows the script and changes nothing";
}

TEST_F(DesignerWindow, TheFontItemsAndTheVirtualRelationToolNeverShowWhileTheColoursDo)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    // A table is selected on purpose. Otherwise a font item could be missing merely because there
    // was nothing to act on, while here the colour button next to them is enabled and shows that
    // there was.
    page->Select(window.dm.FindTable(page, "SCOTT.DEPT"));
    // With a page and a selection each of them would act.
    window.Actions()->Update();
    for (const TBarItem item :
         {TBarItem(window.cbFontName), TBarItem(window.cbFontSize), TBarItem(window.bbBold), TBarItem(window.bbItalic),
          TBarItem(window.bbUnderline), TBarItem(window.sbAddVirtualRel)})
        EXPECT_FALSE(item.Action->isVisible()) << BarItemName(item.Action).toStdString();
    EXPECT_TRUE(TBarItem(window.paColours).Action->isVisible());
    EXPECT_TRUE(window.bbFontColour->isEnabled());
    EXPECT_TRUE(window.sbAddNo->isVisible());
    EXPECT_TRUE(window.sbAddComment->isVisible());
}

using GalleryDesignerWindow = DesignerWindow;

// Saves pictures for a person to look at and checks nothing about them. The alias above gives
// these tests a suite name of their own with the same fixture, so a filter can run or skip them
// apart from the others.
TEST_F(GalleryDesignerWindow, ShowsAReverseEngineeredSchema)
{
    TfmVDBD& window = Open();
    window.resize(1280, 800);
    window.show();
    window.ReverseEngineer({"SCOTT"});
    window.RefreshObjectList();
    window.Main->ZoomToFit();
    SavePicture(window, "designer-window-scott");
    const auto dialog = CreateForm<TfmPrepareReversing>(Database);
    dialog->tlSchemaFilter->Node(1)->SetChecked(true);
    SavePicture(*dialog, "designer-prepare-reversing");
    // Two columns are chosen at the start and one at the end, so by the rule of equal numbers the
    // picture shows the dialog with its problem text and not in its finished state.
    const auto relation = CreateForm<TfmVirtualRelation>(
        TVirtualRelationSpec{"vr_SCOTT.DEPT_SCOTT.EMP",
                             "SCOTT.DEPT",
                             "SCOTT.EMP",
                             {"DEPTNO", "DNAME", "LOC"},
                             {"EMPNO", "ENAME", "JOB", "MGR", "HIREDATE", "SAL", "COMM", "DEPTNO"},
                             {"DEPTNO", "LOC"},
                             {"DEPTNO"}});
    SavePicture(*relation, "designer-virtual-relation");
    TvDBDPrintJob job(window.dm.CurrentPage(), true, true);
    const auto preview = CreateForm<TfPrintPreview>(window.dm.CurrentPage(), job);
    preview->UpdatePageControls();
    SavePicture(*preview, "designer-print-preview");
    // A window of a usual size, in which the page at half its size shows its icons as a user sees them.
    preview->setWindowState(Qt::WindowNoState);
    preview->resize(900, 700);
    preview->sZoom->SetValue(50);
    SavePicture(*preview, "designer-print-preview-50");
    TOraTemplates templates;
    SavePicture(*CreateForm<TfmObjectTemplates>(templates), "designer-object-templates");
}

TEST_F(DesignerWindow, ResettingTheStyleOfMoreThanOneObjectAsksFirst)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TvDBDCustomModelPage* page = window.dm.CurrentPage();
    TScriptedMessages messages;
    // The answer is queued before the first reset, which must not use it. The first Texts() check
    // would show a question for one object, and Cancel is then left for the reset of two.
    messages.Answers = {ModalResult::Cancel};
    page->ClearSelection();
    page->Select(window.dm.FindTable(page, "SCOTT.EMP"));
    window.aApplyStyleToObjects->trigger();
    EXPECT_TRUE(messages.Texts().isEmpty()) << "one object is reset without a question";
    page->Select(window.dm.FindTable(page, "SCOTT.DEPT"));
    window.aApplyStyleToObjects->trigger();
    EXPECT_EQ(messages.Texts(), QStringList({"Style of 2 selected objects will be reset. Continue?"}));
}

TEST_F(DesignerWindow, LeavingAChangedDiagramWithoutSavingAsksOnceAndNotAgain)
{
    TfmVDBD& window = Open();
    window.ReverseEngineer({"SCOTT"});
    TScriptedMessages messages;
    messages.Answers = {ModalResult::No};
    const QString file = Folder.filePath("next.ord");
    // No gives up the changes, lets the caller go on and takes over the new file name. Only one
    // answer is queued, and the second call has to get by without any: the state just left counts
    // as saved from then on.
    EXPECT_TRUE(window.LeaveDiagram(file));
    EXPECT_EQ(messages.Texts(), QStringList({"The diagram has been changed. Save changes?"}));
    EXPECT_EQ(window.FileName(), file);
    EXPECT_TRUE(window.LeaveDiagram({}));
    EXPECT_EQ(messages.Texts().size(), 1) << "the diagram as it was left is the one counted as saved";
}

} // namespace
} // namespace quillon::test
