/*
 * Drives the dependency tree window through its public surface and checks what a user would see:
 * root, boxes, caption, history, menus, printed sheets and saved pictures. A test usually opens
 * the window for an object, waits for the load to end, then triggers actions or emits the
 * diagram's signals and reads the state back. The settings are shared with the window, so options
 * that decide what the tree contains are set before it opens. Loads and command updates finish
 * after the call that starts them, which is why waits and Settle stand before many checks. Dialogs
 * are scripted ahead of the call that raises them.
 */
#include "controls/panels/status_bar.h"
#include "editors/framework/select_object_dialog.h"
#include "querybuilder/print/print_preview.h"
#include "reports/deptree/dependency_tree.h"
#include "reports/windows.h"
#include "server/class_factory.h"
#include "server/explorer_interface.h"
#include "shell/forms/base_form.h"
#include "shell/frames/waiting_frame.h"
#include "shell/support/opening_explorer.h"
#include "shell/support/shell_test.h"

#include <QContextMenuEvent>
#include <QImageReader>
#include <QScrollBar>
#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

class DependencyTree : public TShellTest {
protected:
    // googletest builds a new fixture for each test, so the reports windows are registered before
    // a test body uses a route or a command.
    DependencyTree() { RegisterReportsWindows(); }

    // Binds the key to the fixture's own database. A test that needs the same name in another
    // database has to build its TObjectKey by hand.
    TObjectKey Object(ObjectKind kind, const QString& name, const QString& owner = "SCOTT")
    {
        return TObjectKey(&Database, kind, name, owner);
    }

    // Goes through the route, as callers in the program do, and returns once the load has ended.
    // Ended does not mean that there is a tree: after a failed load, or for a table without
    // dependencies, the wait succeeds too and RootItem() is null. The checks are EXPECT because a
    // fatal ASSERT can only stand in a function that returns void.
    TfmOraDepTree& Open(const TObjectKey& object)
    {
        routes::ShowDependencyTree(object);
        auto* window = FindFormOfClass<TfmOraDepTree>();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(WaitFor([&] { return window->IsLoaded(); }));
        return *window;
    }

    // Reads the names from the layout, so an item that the present view style leaves out is not in
    // the list.
    static QStringList Boxes(const TfmOraDepTree& window)
    {
        QStringList names;
        for (const TDepBox& box : window.dtvDep->Layout().Boxes)
            names << box.Item->Name;
        return names;
    }
};

TEST_F(DependencyTree, TheLinksOfTheWholeDatabaseAreTheObjectsOfItsLists)
{
    // The dictionary may still tell of objects that are gone, on either side.
    Sandbox.Execute("INSERT INTO DBA_DEPENDENCIES (OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, "
                    "REFERENCED_TYPE) VALUES ('SCOTT', 'EMP_DEPT', 'VIEW', 'SCOTT', 'GONE', 'TABLE')");
    // The row above lacks the referenced object and this one the dependent, so both ends of a link
    // are put to the test.
    Sandbox.Execute("INSERT INTO DBA_DEPENDENCIES (OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, "
                    "REFERENCED_TYPE) VALUES ('SCOTT', 'LOST', 'VIEW', 'SCOTT', 'DEPT', 'TABLE')");
    QList<int> progress;
    const QList<TDependencyLink> links =
        LoadDependencyLinks(Database, false, [&](int percent) { progress << percent; });
    // The progress runs in percent from the first link to the end, never back.
    ASSERT_GE(progress.size(), 3);
    // The last report has to be exactly 100, even where the links do not divide evenly into
    // percent steps.
    EXPECT_EQ(progress.back(), 100);
    // is_sorted lets equal neighbours pass, so the same percent may be reported twice, but 40
    // followed by 39 would fail.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    // Without a value strictly between the ends, a load that reports only 0 and 100 would pass the
    // other checks.
    EXPECT_TRUE(std::ranges::any_of(progress, [](int percent) { return percent > 0 && percent < 100; }));
    // Compares captions, which carry the owner, whereas the check for the lost objects below
    // compares the bare Name.
    const auto has = [&](const QString& dependent, const QString& referenced) {
        return std::ranges::any_of(links, [&](const TDependencyLink& link) {
            return link.Dependent.GetCaption() == dependent && link.Referenced.GetCaption() == referenced;
        });
    };
    // EMP_DEPT also has the row that points to GONE. Its true link must survive, so links are
    // dropped one by one and not with their whole object.
    EXPECT_TRUE(has("SCOTT.EMP_DEPT", "SCOTT.DEPT"));
    EXPECT_TRUE(has("SCOTT.ANNUAL_PAY", "SCOTT.EMP"));
    EXPECT_FALSE(std::ranges::any_of(links, [](const TDependencyLink& link) {
        return link.Dependent.Name == "LOST" || link.Referenced.Name == "GONE";
    }));
    // The package body and its package are two objects of one name.
    EXPECT_TRUE(std::ranges::any_of(links, [](const TDependencyLink& link) {
        return link.Dependent.Kind == ObjectKind::PackageBody && link.Referenced.Kind == ObjectKind::Package;
    }));
}

TEST_F(DependencyTree, ATableIsTheRootAndClicksWalkTheHistory)
{
    // Without sub-objects, what the table's trigger uses counts for the table.
    Settings.GetToolOptions().ShowSubObjectsInDepTree = false;
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    EXPECT_EQ(window.windowTitle(), "Dependency Tree - [Table SCOTT.EMP] - [ORCL]");
    ASSERT_NE(window.dtvDep->RootItem(), nullptr);
    EXPECT_EQ(window.dtvDep->RootItem()->Name, "SCOTT.EMP");
    EXPECT_TRUE(Boxes(window).contains("SCOTT.ANNUAL_PAY"));
    EXPECT_TRUE(Boxes(window).contains("SCOTT.EMP_SEQ"));

    // Emits the signal in place of a mouse click, so no box has to be scrolled into sight. The
    // item is looked up as a view, so only views can be clicked this way. The ASSERT leaves just
    // the lambda when it fails; the test itself goes on.
    const auto click = [&](const QString& name) {
        TDepItem* item = window.dtvDep->FindItem(name, KindCode(ObjectKind::View));
        ASSERT_NE(item, nullptr) << name;
        emit window.dtvDep->ItemClicked(item);
    };
    click("SCOTT.EMP_DEPT");
    click("SCOTT.DEPT_TOTALS");
    EXPECT_EQ(window.Root().GetCaption(), "SCOTT.DEPT_TOTALS");
    // From EMP through EMP_DEPT to DEPT_TOTALS, the way back holds the two roots left behind,
    // EMP_DEPT and EMP, but not the present one.
    EXPECT_EQ(window.BackHistory().size(), 2);
    TDriver ui(window);
    ui.Press("Ctrl+P");
    ui.Press("Ctrl+P");
    EXPECT_EQ(window.Root().GetCaption(), "SCOTT.EMP");
    ASSERT_EQ(window.ForwardHistory().size(), 2);
    // Both lists begin with the nearest object: two steps back from DEPT_TOTALS leave EMP_DEPT and
    // then DEPT_TOTALS ahead.
    EXPECT_EQ(window.ForwardHistory()[0].GetCaption(), "SCOTT.EMP_DEPT");
    ui.Press("Ctrl+N");
    EXPECT_EQ(window.Root().GetCaption(), "SCOTT.EMP_DEPT");
    // A click after going back starts a new way: nothing is left ahead.
    click("SCOTT.DEPT_TOTALS");
    EXPECT_TRUE(window.ForwardHistory().isEmpty());
    EXPECT_EQ(window.BackHistory().first().GetCaption(), "SCOTT.EMP_DEPT");
    // The root clicked again goes into the history once, not once more at each click.
    click("SCOTT.DEPT_TOTALS");
    // Taken after the first repeated click, which may still add its entry; only the click after it
    // must leave the size as it is.
    const qsizetype back = window.BackHistory().size();
    click("SCOTT.DEPT_TOTALS");
    EXPECT_EQ(window.BackHistory().size(), back);
    EXPECT_EQ(window.BackHistory().first().GetCaption(), "SCOTT.DEPT_TOTALS");

    // The layout runs through its three styles and is kept.
    QStringList styles;
    // Three steps are one full round, so the closing 0 shows that the action wraps round after the
    // last style.
    for (int i = 0; i < 3; ++i) {
        window.aStyle->trigger();
        styles << QString::number(int(window.dtvDep->ViewStyle()));
    }
    EXPECT_EQ(styles, (QStringList{"1", "2", "0"}));
    window.aDependOn->trigger();
    // Read from the settings and not from the diagram, since the choice has to outlast this
    // window.
    EXPECT_EQ(Settings.GetToolOptions().DepTreeViewStyle.Get(), TDependencyType::dtDependOn);
}

TEST_F(DependencyTree, SetAsRootIsOfferedOnAnItemAndTheSubObjectLinkSaysWhatItDoes)
{
    Settings.GetToolOptions().ShowSubObjectsInDepTree = false;
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    // Box rectangles are in diagram coordinates, while the event needs viewport coordinates, so
    // the scroll offset is taken off: a box at x 500 in a diagram scrolled by 120 is hit at x 380.
    // The event goes straight to the viewport, where a scroll area receives its mouse and menu
    // events.
    const auto rightClick = [&](QPoint diagramPoint) {
        QWidget* viewport = window.dtvDep->viewport();
        const QPoint point =
            diagramPoint
            - QPoint(window.dtvDep->horizontalScrollBar()->value(), window.dtvDep->verticalScrollBar()->value());
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &event);
    };
    QPoint item, beyond;
    for (const TDepBox& box : window.dtvDep->Layout().Boxes) {
        if (box.Item->Name == "SCOTT.EMP_DEPT")
            item = box.Rect.center();
        // Grows to a point 10 pixels right of and below the outermost edges. With right edges at
        // 200 and 350 its x ends at 360, so it cannot lie on a box.
        beyond = QPoint(std::max(beyond.x(), box.Rect.right() + 10), std::max(beyond.y(), box.Rect.bottom() + 10));
    }
    // A QPoint starts as (0, 0), for which isNull() is true, so a point still null here means that
    // the view had no box.
    ASSERT_FALSE(item.isNull());
    rightClick(item);
    ASSERT_TRUE(WaitFor([&] { return window.pmItem->isVisible(); }));
    // The menu can be up before its commands are brought up to date, hence a second wait for the
    // enabled state.
    EXPECT_TRUE(WaitFor([&] { return window.aSetAsRoot->isEnabled(); }));
    window.pmItem->close();
    rightClick(beyond);
    ASSERT_TRUE(WaitFor([&] { return window.pmArea->isVisible(); }));
    // The command was enabled by the first menu, so the wait is for it to go off again over empty
    // paper.
    EXPECT_TRUE(WaitFor([&] { return !window.aSetAsRoot->isEnabled(); }));
    window.pmArea->close();

    window.aShowSubObj->trigger();
    // The text has changed as soon as trigger() returns, before the reload is over, and names what
    // the next trigger will do.
    EXPECT_EQ(window.aShowSubObj->text(), "Hide subobjects");
    // The link is off while the tree loads again, until the commands are next brought up to date.
    ASSERT_TRUE(WaitFor([&] { return window.IsLoaded() && window.aShowSubObj->isEnabled(); }));
    window.aShowSubObj->trigger();
    EXPECT_EQ(window.aShowSubObj->text(), "Show subobjects");
}

TEST_F(DependencyTree, TheSubObjectsOptionChangedInTheOptionsLoadsTheTreeAgain)
{
    Settings.GetToolOptions().ShowSubObjectsInDepTree = false;
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    ASSERT_TRUE(window.IsLoaded());
    Settings.GetToolOptions().ShowSubObjectsInDepTree = true;
    ApplyOptionsToAllForms();
    EXPECT_EQ(window.aShowSubObj->text(), "Hide subobjects");
    // Checked with no wait in between: the reload has begun but cannot be seen as ended until
    // events are processed again.
    EXPECT_FALSE(window.IsLoaded()) << "the tree loads again";
    EXPECT_TRUE(WaitFor([&] { return window.IsLoaded(); }));
}

TEST_F(DependencyTree, AnObjectWithoutDependenciesSaysSo)
{
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "SALGRADE"));
    EXPECT_EQ(window.dtvDep->RootItem(), nullptr);
    EXPECT_EQ(window.Waiting().laMessage->text(), "There are no dependencies for table 'SCOTT.SALGRADE'.");
    // Nothing to print or save.
    Settle();
    // Settle has to come first, because the commands keep their earlier state until the window
    // next updates them.
    EXPECT_FALSE(window.aPrint->isEnabled());
    EXPECT_FALSE(window.aSaveAsImage->isEnabled());
    // Opening it again for another object reuses the window.
    routes::ShowDependencyTree(Object(ObjectKind::Table, "DEPT"));
    // Compares addresses: the route has to find the open window of this database instead of making
    // a second one.
    EXPECT_EQ(FindFormOfClass<TfmOraDepTree>(), &window);
    // There is no wait after the route, so DEPT's tree must come at once from the links that are
    // already loaded.
    EXPECT_EQ(window.dtvDep->RootItem()->Name, "SCOTT.DEPT");
    // Back to one without dependencies in the loaded tree: the message again, and DEPT's tree is gone.
    window.Waiting().laMessage->clear();
    // The message was cleared just before, so the text checked below can only have been written by
    // this call and not be left from the first one.
    routes::ShowDependencyTree(Object(ObjectKind::Table, "SALGRADE"));
    EXPECT_EQ(window.dtvDep->RootItem(), nullptr);
    EXPECT_EQ(window.Waiting().laMessage->text(), "There are no dependencies for table 'SCOTT.SALGRADE'.");
}

TEST_F(DependencyTree, FromTheMainWindowTheUserPicksTheRoot)
{
    TDialogScript dialogs;
    // The handler runs when a dialog of this class comes up, so it has to be in place before the
    // command that raises it.
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmOraSelDBObject&>(ui.Window());
        dialog.SelectKindAndName("DEPT", ObjectKind::Table);
        dialog.SelectSchema("SCOTT");
        dialog.SelectKindAndName("DEPT", ObjectKind::Table);
        ui.Click("buOK");
    });
    ClassFactory().Command("aDepTree")();
    auto* window = FindFormOfClass<TfmOraDepTree>();
    ASSERT_NE(window, nullptr);
    // Waits for both, since the window exists before the user has chosen and the root needs the
    // choice as well as the links.
    ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone() && window->IsLoaded(); }));
    EXPECT_EQ(window->windowTitle(), "Dependency Tree - [Table SCOTT.DEPT] - [ORCL]");
    ASSERT_NE(window->dtvDep->RootItem(), nullptr);

    QTemporaryDir folder;
    window->SaveAsPicture(folder.filePath("tree.bmp"), 1);
    // QImageReader takes the size from the file itself, so this checks what was written: the whole
    // diagram and not just the part in view.
    EXPECT_EQ(QImageReader(folder.filePath("tree.bmp")).size(), window->dtvDep->GetDiagramSize());
    // The picture has the paper's white behind the boxes.
    EXPECT_EQ(QImage(folder.filePath("tree.bmp")).pixelColor(0, 0), QColor(Qt::white));
    window->SaveAsPicture(folder.filePath("tree.gif"), 3);
    EXPECT_EQ(QImageReader(folder.filePath("tree.gif")).size(), window->dtvDep->GetDiagramSize());
    window->SaveAsPicture(folder.filePath("tree.emf"), 4);
    // An enhanced metafile opens with its header record, whose signature stands at byte 40.
    const QByteArray metafile = ReadBytes(folder.filePath("tree.emf"));
    // The length is given because the bytes contain zeros; a QByteArray made from the plain
    // literal would end after the first byte.
    EXPECT_EQ(metafile.left(4), QByteArray("\x01\0\0\0", 4));
    // The signature begins with a blank, so the literal has to keep its leading space to make four
    // bytes.
    EXPECT_EQ(metafile.mid(40, 4), QByteArray(" EMF"));

    // The same script serves again for a second dialog after the first has been handled.
    dialogs.Expect<TfmDiagramPrintPreview>([](TDriver& ui) {
        auto& preview = dynamic_cast<TfmDiagramPrintPreview&>(ui.Window());
        EXPECT_EQ(preview.GetPageCount(), 1);
        EXPECT_EQ(preview.sZoom->Value(), 100);
        // The foot of a default TPrintOptions holds macros, which are filled in here with page 1
        // and the preview's own page count.
        EXPECT_EQ(ExpandPrintMacros(TPrintOptions().BotColText, 1, preview.GetPageCount()), "Page 1 of 1");
        ui.Press("Escape");
    });
    // The commands are updated when the program comes to rest.
    Settle();
    ASSERT_TRUE(window->aPrint->isEnabled());
    window->aPrint->trigger();
    // Needs no wait: trigger() returns only after the scripted preview has been handled and
    // closed.
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(DependencyTree, PrintedSheetsTakeTheDiagramsFontAndThoseWithoutABoxArePassedOver)
{
    // The font is set before the window opens, so that the diagram is laid out with it and the
    // sheet's line height can be compared with it.
    Settings.GetFonts().SysFontName = "Monospace";
    Settings.GetFonts().SysFontSize = 20;
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    ASSERT_NE(window.dtvDep->RootItem(), nullptr);
    // Margins that leave a tenth of the paper cut the tree into many small sheets.
    TPrintOptions options;
    options.LeftMargin = options.RightMargin = options.TopMargin = options.BottomMargin = 100;
    options.TopColText = "Dependencies";
    // A frame around the sheet would colour the area on blank sheets too and spoil the search for
    // white below.
    options.ShowBounds = false;
    options.SkipEmptyPages = true;
    TDialogScript dialogs;
    dialogs.Expect<TfmDiagramPrintPreview>([&](TDriver& ui) {
        auto& preview = dynamic_cast<TfmDiagramPrintPreview&>(ui.Window());
        // The head and the foot of a sheet are written in the diagram's font.
        EXPECT_EQ(preview.Sheets().LineHeight, QFontMetrics(window.dtvDep->font()).boundingRect("X").height());
        const int count = preview.GetPageCount();
        // A tree that fits on one or two sheets would hardly leave blank ones between, and the
        // rest of the test would prove little.
        EXPECT_GT(count, 2);
        QList<int> shown, blank;
        for (int page = 1; page <= count; ++page) {
            // The format has no transparency, so an untouched pixel stays exactly qRgb(255, 255,
            // 255) and can be compared directly.
            QImage sheet(preview.Sheets().SheetSize, QImage::Format_RGB32);
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            const bool content = preview.DrawSheet(painter, page);
            // The painter has to be finished before the image is read, so that everything drawn
            // has reached its pixels.
            painter.end();
            // Only the diagram's area is examined. The head carries the text "Dependencies" on
            // blank sheets as well, so the whole sheet would never be white.
            const QImage area = sheet.copy(preview.Sheets().Area);
            // Both loops also test this flag, so the scan stops at the first pixel that is not
            // white.
            bool white = true;
            for (int y = 0; y < area.height() && white; ++y)
                for (int x = 0; x < area.width() && white; ++x)
                    white = area.pixel(x, y) == qRgb(255, 255, 255);
            // A sheet counts as showing part of the tree exactly when something of it is drawn there.
            EXPECT_NE(content, white) << page;
            (content ? shown : blank) << page;
        }
        // Guards the walk below: without a blank sheet, passing over blank sheets would not be
        // tested at all.
        EXPECT_FALSE(blank.isEmpty());
        // The next sheet is the next one that shows part of the tree.
        QList<int> visited{shown.value(0, 1)};
        // Walks until GetNextPage returns the page it was given, which marks the last one. With
        // sheets 2, 3 and 5 showing something, the walk visits 2, 3, 5 and ends when 5 answers 5.
        // The bound on the size ends the loop even if the pages went round in a circle; the
        // comparison then fails instead of the test hanging.
        for (int page = preview.GetNextPage(visited.back()); page != visited.back() && visited.size() <= count;
             page = preview.GetNextPage(visited.back()))
            visited << page;
        EXPECT_EQ(visited, shown);
        ui.Press("Escape");
    });
    // Calls the print function directly so that it can pass its own options. The handler may
    // capture locals by reference because it runs before this call returns.
    PrintDependencyDiagram(*window.dtvDep, options);
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(DependencyTree, CancellingTheChoiceStopsTheLoad)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) { ui.Click("buCancel"); });
    ClassFactory().Command("aDepTree")();
    auto* window = FindFormOfClass<TfmOraDepTree>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone() && window->IsLoaded(); }));
    EXPECT_EQ(window->windowTitle(), "Dependency Tree - No Object - [ORCL]");
    EXPECT_EQ(window->dtvDep->RootItem(), nullptr);

    // Cancel on the overlay stops a load that runs; the next choice of a root loads again.
    window->StartLoading();
    // Meanwhile the caption tells how far the load has come, and no more once it has ended.
    window->pbProgress->setValue(37);
    // Called by hand, and the caption is read at once, so no report from the running load can
    // replace the 37 in between.
    window->UpdateCaption();
    EXPECT_EQ(window->windowTitle(), "Dependency Tree - No Object - [ORCL] - 37%");
    window->Waiting().OnCancel();
    // The cancel is only a request; the load ends later, when events are processed.
    ASSERT_TRUE(WaitFor([&] { return window->IsLoaded(); }));
    EXPECT_EQ(window->windowTitle(), "Dependency Tree - No Object - [ORCL]");
    EXPECT_EQ(window->Status->PanelText(0), "Interrupted by user!");
    // False means that the root could not be shown at once: the interrupted load left no links to
    // build from. The call has started a new load, which ends with EMP as the root.
    EXPECT_FALSE(window->ShowRoot(Object(ObjectKind::Table, "EMP")));
    ASSERT_TRUE(WaitFor([&] { return window->IsLoaded(); }));
    EXPECT_EQ(window->dtvDep->RootItem()->Name, "SCOTT.EMP");
}

TEST_F(DependencyTree, FollowsARenameInTheExplorer)
{
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    // The key already carries the new name and OldName the former one, so a window has to look for
    // EMP and put STAFF in its place.
    WindowsManager().BroadcastObjectChange({.Object = Object(ObjectKind::Table, "STAFF"), .OldName = "EMP"});
    const int table = KindCode(ObjectKind::Table);
    EXPECT_EQ(window.dtvDep->FindItem("SCOTT.EMP", table), nullptr);
    ASSERT_NE(window.dtvDep->FindItem("SCOTT.STAFF", table), nullptr);
    // Compares pointers: the root must be the renamed item itself, not a second item beside it.
    EXPECT_EQ(window.dtvDep->RootItem(), window.dtvDep->FindItem("SCOTT.STAFF", table));
    EXPECT_EQ(window.windowTitle(), "Dependency Tree - [Table SCOTT.STAFF] - [ORCL]");
    // A rename in another database leaves the tree as it is.
    TOraDatabase& other = Register("OTHER", Sandbox);
    WindowsManager().BroadcastObjectChange(
        {.Object = TObjectKey(&other, ObjectKind::Table, "DEPT2", "SCOTT"), .OldName = "DEPT"});
    EXPECT_NE(window.dtvDep->FindItem("SCOTT.DEPT", table), nullptr);

    // The other database has a tree of its own.
    other.ConnectOrThrow();
    routes::ShowDependencyTree(TObjectKey(&other, ObjectKind::Table, "DEPT", "SCOTT"));
    int trees = 0;
    // Adds true as 1 for each form that is a dependency tree, so other open forms count as 0.
    for (TKeshBaseForm* form : AllForms())
        trees += dynamic_cast<TfmOraDepTree*>(form) != nullptr;
    EXPECT_EQ(trees, 2);
    // The first window must not have been taken over for the second database.
    EXPECT_EQ(window.GetManagerDatabase(), &Database);

    // Bound to another database, the tree forgets the way it came.
    emit window.dtvDep->ItemClicked(window.dtvDep->FindItem("SCOTT.EMP_DEPT", KindCode(ObjectKind::View)));
    // With nothing in the history beforehand, the check after the rebinding would pass without
    // proving anything.
    ASSERT_FALSE(window.BackHistory().isEmpty());
    window.SetManagerDatabase(&other);
    EXPECT_TRUE(window.BackHistory().isEmpty());
    EXPECT_TRUE(WaitFor([&] { return window.IsLoaded(); }));
}

TEST_F(DependencyTree, ADoubleClickedItemAndOpenEditorOpenTheirObjects)
{
    TOpeningExplorer explorer;
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    TDepItem* view = window.dtvDep->FindItem("SCOTT.EMP_DEPT", KindCode(ObjectKind::View));
    ASSERT_NE(view, nullptr);
    emit window.dtvDep->ItemDoubleClicked(view);
    // The command is offered once the window has updated its commands after the load.
    ASSERT_TRUE(WaitFor([&] { return window.aOpenEditor->isEnabled(); }));
    window.aOpenEditor->trigger();
    // The double click opens the clicked view and leaves the root alone, so the command that
    // follows opens the table EMP. The list also fixes the order.
    EXPECT_EQ(explorer.Opened,
              (QList<TObjectKey>{Object(ObjectKind::View, "EMP_DEPT"), Object(ObjectKind::Table, "EMP")}));
}

using GalleryDependencyTree = DependencyTree;

// googletest names a suite after the word written in TEST_F, so the alias puts this picture test
// in a suite that can be filtered on its own while it uses the same fixture.
TEST_F(GalleryDependencyTree, Window)
{
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    // A set size keeps the picture's dimensions the same from run to run.
    window.resize(1000, 560);
    SavePicture(window, "reports-dependency-tree");
}

TEST_F(DependencyTree, AHistoryMenuListsTheSetNumberOfObjectsNewestFirstAndGoesToTheChosenOne)
{
    Settings.GetToolOptions().ShowSubObjectsInDepTree = false;
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    for (const QString name : {"SCOTT.EMP_DEPT", "SCOTT.DEPT_TOTALS"}) {
        TDepItem* item = window.dtvDep->FindItem(name, KindCode(ObjectKind::View));
        ASSERT_NE(item, nullptr) << name;
        emit window.dtvDep->ItemClicked(item);
    }
    // Sets the limit, then emits aboutToShow, the moment at which the menu fills itself, so the
    // entries can be read without popping it up.
    const auto listed = [&](int most) {
        Settings.GetToolOptions().HistItemNumInDepTree = most;
        emit window.pmPrevObj->aboutToShow();
        QStringList captions;
        for (const QAction* action : window.pmPrevObj->actions())
            captions << action->text();
        return captions;
    };
    // The history is EMP_DEPT, EMP. A limit of 1 cuts it to the newest, 2 just fits, and 9 must
    // add no empty entries.
    EXPECT_EQ(listed(1), QStringList{"SCOTT.EMP_DEPT"});
    EXPECT_EQ(listed(2), (QStringList{"SCOTT.EMP_DEPT", "SCOTT.EMP"}));
    EXPECT_EQ(listed(9), (QStringList{"SCOTT.EMP_DEPT", "SCOTT.EMP"}));
    // The second entry goes back two steps; the objects passed over wait ahead, the nearest first.
    window.pmPrevObj->actions().at(1)->trigger();
    EXPECT_EQ(window.Root().GetCaption(), "SCOTT.EMP");
    QStringList ahead;
    for (const TObjectKey& object : window.ForwardHistory())
        ahead << object.GetCaption();
    EXPECT_EQ(ahead, (QStringList{"SCOTT.EMP_DEPT", "SCOTT.DEPT_TOTALS"}));
    // The menu of the next objects lists them so, and its second entry goes forward two steps.
    emit window.pmNextObj->aboutToShow();
    QStringList next;
    for (const QAction* action : window.pmNextObj->actions())
        next << action->text();
    // The limit of 9 set by the last call of the lambda still holds, so this menu is not cut
    // short.
    EXPECT_EQ(next, ahead);
    window.pmNextObj->actions().at(1)->trigger();
    EXPECT_EQ(window.Root().GetCaption(), "SCOTT.DEPT_TOTALS");
    // The menu still has the entries of its last filling, which fit again because the root is back
    // at DEPT_TOTALS. After this step they are out of date, so the menu is filled anew before its
    // first entry can mean EMP.
    window.pmPrevObj->actions().at(0)->trigger();
    emit window.pmPrevObj->aboutToShow();
    window.pmPrevObj->actions().at(0)->trigger();
    ASSERT_EQ(window.Root().GetCaption(), "SCOTT.EMP");

    // A click on the root itself puts it once in the history; going back past it lists it once ahead.
    emit window.dtvDep->ItemClicked(window.dtvDep->FindItem("SCOTT.EMP_DEPT", KindCode(ObjectKind::View)));
    emit window.dtvDep->ItemClicked(window.dtvDep->RootItem());
    // The way back is now EMP_DEPT, EMP, while EMP_DEPT is also the root. Going back two steps
    // passes the same object twice, once as the root and once as an entry, yet it may stand ahead
    // only once.
    ASSERT_EQ(window.BackHistory().size(), 2);
    emit window.pmPrevObj->aboutToShow();
    window.pmPrevObj->actions().at(1)->trigger();
    EXPECT_EQ(window.Root().GetCaption(), "SCOTT.EMP");
    ahead.clear();
    for (const TObjectKey& object : window.ForwardHistory())
        ahead << object.GetCaption();
    EXPECT_EQ(ahead, QStringList{"SCOTT.EMP_DEPT"});
}

TEST_F(DependencyTree, EachLayoutShowsTheSideItsNameSaysAndTheChoicesAgree)
{
    // EMP_DEPT is a view over EMP; EMP's trigger takes its numbers from EMP_SEQ, which counts for the table.
    Settings.GetToolOptions().ShowSubObjectsInDepTree = false;
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    // An empty optional means that the present style does not lay the item out, so one lookup
    // serves for both presence and position.
    const auto box = [&](const QString& name) -> std::optional<QRect> {
        for (const TDepBox& box : window.dtvDep->Layout().Boxes)
            if (box.Item->Name == name)
                return box.Rect;
        return std::nullopt;
    };
    // The case with both sides comes last on purpose: the positions checked after the loop need
    // all three boxes in the layout.
    const struct {
        TAction* Action;
        int ComboIndex;
        bool Dependent, DependedOn;
    } cases[]{
        {window.aDependent, 1, true, false},
        {window.aDependOn, 2, false, true},
        {window.aBoth, 0, true, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Action->text().toStdString());
        // Clears the box first, so that an index left by an earlier case cannot pass for one set
        // by this action.
        window.icbStyle->setCurrentIndex(-1);
        each.Action->trigger();
        EXPECT_EQ(window.icbStyle->currentIndex(), each.ComboIndex);
        EXPECT_EQ(box("SCOTT.EMP_DEPT").has_value(), each.Dependent);
        EXPECT_EQ(box("SCOTT.EMP_SEQ").has_value(), each.DependedOn);
    }
    // With both, what depends on the root stands to its left and what it depends on to its right.
    const std::optional<QRect> root = box("SCOTT.EMP"), view = box("SCOTT.EMP_DEPT"), sequence = box("SCOTT.EMP_SEQ");
    // The rectangles are dereferenced below, so a missing box has to end the test here.
    ASSERT_TRUE(root && view && sequence);
    EXPECT_LT(view->right(), root->left());
    EXPECT_GT(sequence->left(), root->right());
}

TEST_F(DependencyTree, TheHistoryCommandsAreOffWithoutAHistoryAndFollowARename)
{
    Settings.GetToolOptions().ShowSubObjectsInDepTree = false;
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    // Without this the commands might still show a state from before the first update.
    Settle();
    EXPECT_FALSE(window.aPrevObj->isEnabled());
    EXPECT_FALSE(window.aNextObj->isEnabled());
    emit window.dtvDep->ItemClicked(window.dtvDep->FindItem("SCOTT.EMP_DEPT", KindCode(ObjectKind::View)));
    Settle();
    EXPECT_TRUE(window.aPrevObj->isEnabled());
    EXPECT_FALSE(window.aNextObj->isEnabled());

    // The table left behind is renamed in the history too, and going back finds it under its new name.
    WindowsManager().BroadcastObjectChange({.Object = Object(ObjectKind::Table, "STAFF"), .OldName = "EMP"});
    ASSERT_EQ(window.BackHistory().size(), 1);
    // The history keeps keys, so the rename has to reach the entries there as well as the items of
    // the tree.
    EXPECT_EQ(window.BackHistory().first().GetCaption(), "SCOTT.STAFF");
    window.aPrevObj->trigger();
    // Had the history kept the old name, going back would look for an EMP that the tree no longer
    // has.
    ASSERT_NE(window.dtvDep->RootItem(), nullptr);
    EXPECT_EQ(window.dtvDep->RootItem()->Name, "SCOTT.STAFF");
}

TEST_F(DependencyTree, TheOptionsReachAnOpenTree)
{
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    // Both values are tried, so whichever the window started with, at least one pass has to change
    // it.
    for (const bool inView : {false, true}) {
        Settings.GetToolOptions().DepTreeRootInView = inView;
        ApplyOptionsToAllForms();
        EXPECT_EQ(window.dtvDep->RootInView, inView);
    }
    for (const TDependencyType style :
         {TDependencyType::dtDependent, TDependencyType::dtDependOn, TDependencyType::dtBoth}) {
        Settings.GetToolOptions().DepTreeViewStyle = style;
        ApplyOptionsToAllForms();
        // Read straight after the options are applied: a new style needs no wait for a load.
        EXPECT_EQ(window.dtvDep->ViewStyle(), style) << int(style);
    }
}

TEST_F(DependencyTree, AnotherObjectChosenInAnOpenTreeBecomesItsRoot)
{
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    ASSERT_EQ(window.dtvDep->RootItem()->Name, "SCOTT.EMP");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        auto& dialog = dynamic_cast<TfmOraSelDBObject&>(ui.Window());
        dialog.SelectSchema("SCOTT");
        dialog.SelectKindAndName("DEPT", ObjectKind::Table);
        ui.Click("buOK");
    });
    Settle();
    // Triggering a disabled QAction does nothing, and the test would then wait in vain for the
    // dialog.
    ASSERT_TRUE(window.aSelObj->isEnabled());
    window.aSelObj->trigger();
    ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone() && window.IsLoaded(); }));
    ASSERT_NE(window.dtvDep->RootItem(), nullptr);
    EXPECT_EQ(window.dtvDep->RootItem()->Name, "SCOTT.DEPT");
    EXPECT_EQ(window.windowTitle(), "Dependency Tree - [Table SCOTT.DEPT] - [ORCL]");
}

TEST_F(DependencyTree, ATriggerAsRootBringsTheSubObjectsAndTheChoiceOffersThemOnlyThen)
{
    Settings.GetToolOptions().ShowSubObjectsInDepTree = false;
    TfmOraDepTree& window = Open(Object(ObjectKind::Trigger, "EMP_BI"));
    // A trigger is itself a sub-object and would be missing from the tree, so opening it as root
    // turns the option on in the settings.
    EXPECT_TRUE(Settings.GetToolOptions().ShowSubObjectsInDepTree.Get());
    EXPECT_TRUE(window.aShowSubObj->isChecked());
    EXPECT_NE(window.dtvDep->RootItem(), nullptr);

    for (const bool subObjects : {false, true}) {
        SCOPED_TRACE(subObjects);
        Settings.GetToolOptions().ShowSubObjectsInDepTree = subObjects;
        ObjectKind offered = ObjectKind::None;
        TDialogScript dialogs;
        dialogs.Expect<TfmOraSelDBObject>([&](TDriver& ui) {
            auto& dialog = dynamic_cast<TfmOraSelDBObject&>(ui.Window());
            // Asks for the kind with no name, then reads back what is really selected. If triggers
            // are not on offer, the selection is some other kind.
            dialog.SelectKindAndName({}, ObjectKind::Trigger);
            offered = dialog.GetSelectedKind();
            ui.Click("buCancel");
        });
        window.SelectObject();
        ASSERT_TRUE(dialogs.IsDone());
        EXPECT_EQ(offered == ObjectKind::Trigger, subObjects);
        // Lets the window come to rest before the next pass changes the option and opens the
        // dialog again.
        ASSERT_TRUE(WaitFor([&] { return window.IsLoaded(); }));
    }
}

TEST_F(DependencyTree, AFailedLoadSaysSoAndTheNextRootLoadsAgain)
{
    Sandbox.Fail("%_DEPENDENCIES%", 942);
    // A failed load counts as ended, so the wait inside Open succeeds here as well.
    TfmOraDepTree& window = Open(Object(ObjectKind::Table, "EMP"));
    EXPECT_TRUE(window.Status->PanelText(0).startsWith("Error: ")) << window.Status->PanelText(0);
    EXPECT_TRUE(window.Waiting().laMessage->text().startsWith("Error: "));
    EXPECT_EQ(window.dtvDep->RootItem(), nullptr);
    Sandbox.ClearRules();
    // The failure must not be kept as if it were an empty set of links: asking for the same table
    // again has to start a new load.
    window.ShowObject(Object(ObjectKind::Table, "EMP"));
    ASSERT_TRUE(WaitFor([&] { return window.IsLoaded(); }));
    ASSERT_NE(window.dtvDep->RootItem(), nullptr);
    EXPECT_EQ(window.dtvDep->RootItem()->Name, "SCOTT.EMP");

    // A cancel is no failure: the overlay tells of no error.
    Sandbox.Hold("%_DEPENDENCIES%");
    window.StartLoading();
    // From here on the load is surely under way and cannot finish, so the caption and the cancel
    // are both seen in the middle of it.
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    // While it loads, the caption tells how far it has come.
    EXPECT_TRUE(window.windowTitle().startsWith("Dependency Tree - [Table SCOTT.EMP] - [ORCL] - "))
        << window.windowTitle();
    EXPECT_TRUE(window.windowTitle().endsWith("%")) << window.windowTitle();
    window.Waiting().OnCancel();
    // The hold is still in force, so only the cancel can have ended this load. The rules are
    // cleared afterwards.
    ASSERT_TRUE(WaitFor([&] { return window.IsLoaded(); }));
    Sandbox.ClearRules();
    EXPECT_EQ(window.Status->PanelText(0), "Interrupted by user!");
    // The overlay may be hidden or show another text; only a visible error is wrong. isVisibleTo
    // asks about the overlay relative to its window, so the answer does not depend on the window
    // itself being on screen.
    EXPECT_FALSE(window.Waiting().isVisibleTo(&window) && window.Waiting().laMessage->text().startsWith("Error"))
        << window.Waiting().laMessage->text();
}

} // namespace
} // namespace quillon
