/*
 * Sends key, mouse and wheel events to shown widgets and checks the string grid, its axis
 * arithmetic and the text viewer by their public state and, for drawing, by the pixels of a
 * grabbed viewport. The StringGrid fixture fills each cell with its own column and row, so a text
 * tells where it came from after a move. Show has to come before keys are pressed, since Press
 * sends them to the widget that has the focus, be it the grid or its cell editor. Pixel positions
 * and page sizes rest on the 400 x 220 window that Show gives and on cells of 64 x 24 with lines
 * of one pixel.
 */
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "support/testing.h"
#include "transfer/preview/grid_axis.h"
#include "transfer/preview/string_grid.h"
#include "transfer/preview/text_viewer.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace quillon {
namespace {

using namespace test;

void Show(QWidget& widget)
{
    widget.resize(400, 220);
    widget.show();
    widget.activateWindow();
    widget.setFocus();
    // A failed ASSERT leaves only this function, so the calling test still goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
}

void Drag(
    QAbstractScrollArea& area, QPoint from, QPoint to, const std::function<void()>& whileHeld = [] {})
{
    QTest::mousePress(area.viewport(), Qt::LeftButton, {}, from);
    // The move is sent as an event of its own that names the left button as held. The pointer
    // jumps from start to end in this one step, with no positions between.
    QMouseEvent move(QEvent::MouseMove, to, area.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(area.viewport(), &move);
    // Runs after the move and before the release, the only time when marks of a drag or scrolling
    // during it can be seen.
    whileHeld();
    QTest::mouseRelease(area.viewport(), Qt::LeftButton, {}, to);
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // The focus may pass from the grid to its editor between two calls, so the receiver is looked
    // up each time. Some widget must have the focus.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

class StringGrid : public testing::Test {
protected:
    StringGrid()
    {
        // The counts include the fixed column and row, so the cells that can be selected run from
        // 1:1 to 7:999.
        grid.ResizeGrid(8, 1000);
        for (int row = 0; row < 1000; ++row) {
            for (int col = 0; col < 8; ++col)
                grid.SetCellText(col, row, QString("%1:%2").arg(col).arg(row));
        }
        Show(grid);
    }

    void Allow(TGridOption option)
    {
        // Adds to the options in force, whereas a bare SetOptions with a list replaces them all.
        TGridOptions options = grid.Options();
        options.Include(option);
        grid.SetOptions(options);
    }

    // Holds for the present scroll position and sizes only, so ask again after either has changed.
    QPoint Centre(int col, int row) const { return grid.CellBounds({col, row}).center(); }

    TKeshWideStringGrid grid;
};

using GalleryTransfer = StringGrid;

TEST_F(StringGrid, KeysReachEveryCornerAndShowItInFull)
{
    Allow(goTabs);
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.CellBounds({7, 999}).size(), QSize(64, 24));
    // The bar stands at 127 for row 999: its value is a scaled position and not a row number.
    EXPECT_EQ(grid.verticalScrollBar()->value(), 127);
    // Tab goes on from the last cell to the first one that is not fixed, and Backtab returns the
    // same way. Shift and Up then stretch the selection from row 999 to 998, a rectangle two rows
    // high.
    Press(Qt::Key_Tab);
    EXPECT_EQ(grid.CurrentCell(), QPoint(1, 1));
    EXPECT_EQ(grid.FirstVisibleCell(), QPoint(1, 1));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(grid.Selection(), QRect(7, 998, 1, 2));

    Allow(goRowSelect);
    // With whole rows selected, Home alone also leaves row 998 for the first row. The selection is
    // seven wide because the fixed column stays out of it.
    Press(Qt::Key_Home);
    EXPECT_EQ(grid.Selection(), QRect(1, 1, 7, 1));
}

TEST_F(StringGrid, TheBarsStepByCellsAndOneWideColumnByPixels)
{
    // A row of height 0 is hidden, so one step from row 1 lands on row 3. Two rows of nearly a
    // thousand are too few to move the scaled value of the bar, which stays at 0.
    grid.SetRowHeight(2, 0);
    grid.verticalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
    EXPECT_EQ(grid.FirstVisibleCell().y(), 3);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    grid.verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    EXPECT_EQ(grid.CellBounds({1, 999}).height(), 24);

    // Asking for no columns still leaves column 0. The fixed count falls to 0 with it, and fixing
    // the only column is refused.
    grid.ResizeGrid(0, 3);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_THROW(grid.SetFixedCols(1), EInvalidGridOperation);
    // The one column is wider than the window, so stepping by cells could never show the rest of
    // it. The bar then counts pixels, and a step is the width of a zero.
    grid.SetColWidth(0, 1000);
    grid.horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), grid.fontMetrics().horizontalAdvance(u'0'));
}

TEST_F(StringGrid, DraggingSizesAndMovesColumns)
{
    Allow(goColSizing);
    Allow(goColMoving);
    const QPoint divider(grid.CellBounds({1, 0}).right() - 1, 10);
    // 63 pixels to the left would leave the column 1 pixel wide. Such a width is not taken and the
    // column stays at 64, while 30 to the right gives 94.
    Drag(grid, divider, divider - QPoint(63, 0));
    EXPECT_EQ(grid.ColWidth(1), 64);
    Drag(grid, divider, divider + QPoint(30, 0));
    EXPECT_EQ(grid.ColWidth(1), 94);

    grid.SetCurrentCell({2, 1});
    // Starting at the middle of a fixed cell, away from the divider, moves the column instead of
    // sizing it. Width and texts travel along, and the current cell stays with its own column,
    // which slides from 2 to 1.
    Drag(grid, Centre(1, 0), Centre(3, 0));
    EXPECT_EQ(grid.ColWidth(3), 94);
    EXPECT_EQ(grid.CellText(3, 5), "1:5");
    EXPECT_EQ(grid.CurrentCell(), QPoint(1, 1));
}

TEST_F(StringGrid, AColumnBeingMovedShowsWhereItWillLand)
{
    Allow(goColMoving);
    // The pixels of the text's colour in the three columns of pixels around x, below the fixed row.
    const auto marksAt = [this](int x) {
        const QImage image = grid.viewport()->grab().toImage();
        int marks = 0;
        for (int y = 30; y < 200; ++y)
            for (int at = x - 1; at <= x + 1; ++at)
                marks += image.pixelColor(at, y) == grid.palette().color(QPalette::Text);
        return marks;
    };
    struct Case {
        int From;
        int To;
        int Edge; // behind the target column when moving right, before it when moving left
    };
    // The edges are worked out once, before the first drag really moves a column. They hold for
    // the second case because the columns are all equally wide.
    const Case cases[] = {
        {1, 3, grid.CellBounds({3, 0}).right() + 1},
        {4, 2, grid.CellBounds({2, 0}).left()},
    };
    for (const Case& test : cases) {
        // Cell text may have the same colour, so the marks are counted before the drag and must
        // grow by more than 20 during it.
        const int before = marksAt(test.Edge);
        Drag(grid, Centre(test.From, 0), Centre(test.To, 0),
             [&] { EXPECT_GT(marksAt(test.Edge), before + 20) << test.From << "->" << test.To; });
    }
}

TEST_F(StringGrid, LinesAreBlackAmongFixedCellsAndSilverAmongTheOthers)
{
    const auto pixel = [this](int x, int y) { return grid.viewport()->grab().toImage().pixelColor(x, y); };
    // Cell 0 takes pixels 0 to 63, so its line is at 64. Column 1 takes 65 to 128 with its line at
    // 129, and the line below the fixed row is at 24.
    EXPECT_EQ(pixel(64, 30), QColor(Qt::black));
    EXPECT_EQ(pixel(100, 24), QColor(Qt::black));
    EXPECT_EQ(pixel(129, 30), QColor(192, 192, 192));
    // Silver lines would vanish on a silver grid, so they turn to a darker grey.
    grid.SetColor(QColor(192, 192, 192));
    EXPECT_EQ(pixel(129, 30), QColor(128, 128, 128));

    grid.SetGridLineWidth(3);
    // Lines of 3 pixels put the first free cell at 64 + 3 and 24 + 3. Without horizontal lines the
    // top falls back to 24, while the vertical ones keep the left at 67.
    EXPECT_EQ(grid.CellBounds({1, 1}).topLeft(), QPoint(67, 27));
    EXPECT_EQ(pixel(66, 30), QColor(Qt::black));
    grid.SetOptions({goVertLine});
    EXPECT_EQ(grid.CellBounds({1, 1}).topLeft(), QPoint(67, 24));
    // Only whole columns count: 333 / 67 gives 4.
    EXPECT_EQ(grid.VisibleColCount(), (400 - 67) / 67);
}

TEST_F(StringGrid, AGapWithoutItsLineTakesTheColourOfTheGrid)
{
    // The fixed rows keep their lines, so the others have gaps between them that are drawn as no line.
    grid.SetColor(QColor(192, 192, 192));
    grid.SetGridLineWidth(3);
    const auto pixel = [this](QPoint at) { return grid.viewport()->grab().toImage().pixelColor(at); };
    for (const auto& [options, below, right] :
         {std::tuple{TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine}, QColor(192, 192, 192),
                     QColor(128, 128, 128)},
          {TGridOptions{goFixedVertLine, goFixedHorzLine, goHorzLine}, QColor(128, 128, 128), QColor(192, 192, 192)},
          {TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine}, QColor(128, 128, 128),
           QColor(128, 128, 128)}}) {
        grid.SetOptions(options);
        const QRect cell = grid.CellBounds({1, 1});
        // Two pixels past the cell is the middle of the gap of three. It has the line's grey when
        // the option for that direction is set and the grid's own silver when it is not.
        EXPECT_EQ(pixel({cell.center().x(), cell.bottom() + 2}), below) << cell.bottom();
        EXPECT_EQ(pixel({cell.right() + 2, cell.center().y()}), right) << cell.right();
    }
}

TEST_F(StringGrid, RowSelectNeverShowsTheEditor)
{
    grid.SetCurrentCell({3, 4});
    // Row selection wins over the editor: the option to show it always is dropped from the set,
    // and the current cell goes to the first free column of its row.
    grid.SetOptions({goEditing, goAlwaysShowEditor, goRowSelect});
    EXPECT_FALSE(grid.Options().Contains(goAlwaysShowEditor));
    EXPECT_EQ(grid.CurrentCell(), QPoint(1, 4));
    EXPECT_EQ(grid.Selection(), QRect(1, 4, 7, 1));
    QTest::keyClicks(&grid, "x");
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(grid.CellText(1, 4), "1:4");
}

TEST_F(StringGrid, AnEditorShownAlwaysLeavesItsCellOnlyAtTheEndsOfItsText)
{
    grid.SetCurrentCell({3, 4});
    grid.SetOptions({goEditing, goAlwaysShowEditor});
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), "3:4");
    // The text is three characters long. From position 2 the first Right only brings the cursor to
    // its end, and the next one leaves the cell. Left does the same at position 0.
    editor->setCursorPosition(2);
    Press(Qt::Key_Right);
    EXPECT_EQ(grid.CurrentCell(), QPoint(3, 4));
    EXPECT_EQ(editor->cursorPosition(), 3);
    Press(Qt::Key_Right);
    EXPECT_EQ(grid.CurrentCell(), QPoint(4, 4));

    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(1);
    Press(Qt::Key_Left);
    EXPECT_EQ(grid.CurrentCell(), QPoint(4, 4));
    EXPECT_EQ(editor->cursorPosition(), 0);
    Press(Qt::Key_Left);
    EXPECT_EQ(grid.CurrentCell(), QPoint(3, 4));
}

TEST_F(StringGrid, ASelectedRowIsFramedOnlyWhileTheGridHasTheFocus)
{
    grid.SetCurrentCell({3, 4});
    grid.SetOptions({goRowSelect});
    // The first column shown is 1, so the count of whole columns is also the index of the last
    // one.
    const QRect row = grid.CellBounds({1, 4}).united(grid.CellBounds({grid.VisibleColCount(), 4}));
    const auto framed = [&] {
        const QImage image = grid.viewport()->grab().toImage();
        int dots = 0;
        for (int x = row.left(); x < row.right(); ++x)
            dots += image.pixelColor(x, row.top()) == grid.palette().color(QPalette::Text);
        return dots;
    };
    EXPECT_GT(framed(), 0);
    grid.clearFocus();
    EXPECT_EQ(framed(), 0);
}

TEST_F(StringGrid, TypingChangesTheCellAtOnceAndOnlyThatCell)
{
    Allow(goEditing);
    grid.SetCellText(1, 2, "Žofie 東京");
    // A typed character opens the editor and replaces the text, and the cell has it before Return
    // is pressed. F2 opens the editor on the text as it is, so the exclamation mark is added
    // behind it.
    QTest::keyClicks(&grid, "x");
    EXPECT_EQ(grid.CellText(1, 1), "x");
    Press(Qt::Key_Down);
    EXPECT_FALSE(grid.Editing());
    Press(Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "!");
    Press(Qt::Key_Return);
    EXPECT_TRUE(grid.hasFocus());
    EXPECT_EQ(grid.CellText(1, 1), "x");
    EXPECT_EQ(grid.CellText(1, 2), "Žofie 東京!");
}

TEST_F(StringGrid, AnEditorClosesWhenTheFocusLeavesTheGridUnlessItIsShownAlways)
{
    Allow(goEditing);
    Press(Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "!");
    ASSERT_TRUE(grid.Editing());
    QLineEdit elsewhere;
    Show(elsewhere);
    EXPECT_FALSE(grid.Editing());
    // Nothing is lost when the editor closes this way, as the cell follows the typing.
    EXPECT_EQ(grid.CellText(1, 1), "1:1!");

    grid.SetOptions({goEditing, goAlwaysShowEditor});
    Show(grid);
    ASSERT_TRUE(grid.Editing());
    Show(elsewhere);
    EXPECT_TRUE(grid.Editing());
}

TEST_F(StringGrid, PageUpGoesBackByTheCellsThatFitBeforeTheFirst)
{
    grid.SetFirstVisible({1, 20});
    // The rows above are made lower than those on show, so a page counted from the visible rows
    // would come out too short.
    for (int row = 2; row < 20; ++row)
        grid.SetRowHeight(row, 12);
    grid.verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepSub);
    // The fixed row and its line take 25 pixels and each low row 13 with its line. The 1 is added
    // because the last row needs no line below it. At a height of 220 that is 196 / 13 = 15 rows,
    // from 20 back to 5.
    const int rows = (grid.viewport()->height() - 25 + 1) / 13;
    EXPECT_EQ(grid.FirstVisibleCell().y(), 20 - rows);
    grid.verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
    EXPECT_EQ(grid.FirstVisibleCell().y(), 20);
}

TEST_F(StringGrid, CtrlAndAnArrowTurnAPageOfColumnsFromTheLastOneShownInFull)
{
    for (int col = 1; col < 8; ++col)
        grid.SetColWidth(col, 90);
    const auto shownInFull = [this](int col) {
        const QRect bounds = grid.CellBounds({col, 1});
        return !bounds.isEmpty() && bounds.width() == 90 && bounds.right() < grid.viewport()->width();
    };
    int lastFull = 1;
    while (lastFull + 1 < 8 && shownInFull(lastFull + 1))
        ++lastFull;
    // With only two whole columns a page would be no different from a step of one.
    ASSERT_GE(lastFull, 3);
    Press(Qt::Key_Right, Qt::ControlModifier);
    // The last column shown in full becomes the first of the next page, so the two pages overlap
    // by one column.
    EXPECT_EQ(grid.FirstVisibleCell().x(), lastFull);
    EXPECT_EQ(grid.CurrentCell(), QPoint(lastFull, 1));
    Press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(grid.FirstVisibleCell().x(), 1);
    EXPECT_EQ(grid.CurrentCell(), QPoint(1, 1));
}

TEST_F(StringGrid, TheWheelMovesTheCurrentCellARowAtATimeAndStopsAtTheEnds)
{
    const auto turn = [this](int angle) {
        // One notch is 120. It moves the current cell rather than the view, so the result is read
        // from the current cell.
        const QPoint at = Centre(1, 1);
        QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), {}, {0, angle}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(grid.viewport(), &wheel);
        return grid.CurrentCell();
    };
    EXPECT_EQ(turn(-120), QPoint(1, 2));
    EXPECT_EQ(turn(-120), QPoint(1, 3));
    EXPECT_EQ(turn(120), QPoint(1, 2));
    EXPECT_EQ(turn(120), QPoint(1, 1));
    EXPECT_EQ(turn(120), QPoint(1, 1)); // the fixed row is not a place to go
    Press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(grid.CurrentCell(), QPoint(7, 999));
    EXPECT_EQ(turn(-120), QPoint(7, 999));
}

TEST_F(StringGrid, TheEditorTakesTheMaskOfEachCell)
{
    Allow(goEditing);
    grid.SetCellText(1, 1, "");
    grid.OnGetEditMask.Subscribe([](QPoint cell, QString& mask) {
        if (cell.x() == 1)
            mask = "99-99;_";
    });
    QTest::keyClicks(&grid, "1");
    // The mask refuses the letter and supplies the dash itself, so 1 followed by a234 becomes
    // 12-34. The handler leaves the mask of other columns alone.
    QTest::keyClicks(QApplication::focusWidget(), "a234");
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.CellText(1, 1), "12-34");
    Press(Qt::Key_Right);
    Press(Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "a5");
    Press(Qt::Key_Return);
    EXPECT_EQ(grid.CellText(2, 1), "2:1a5") << "a cell without a mask takes any text";
}

// A limit of -1 makes the editor read-only: it opens and can be selected in, but takes no change.
class ReadOnlyGrid : public TKeshWideStringGrid {
protected:
    int GetEditorLimit() const override { return -1; }
};

TEST(GridAxis, APointBelongsToTheCellWhoseSpanAndLineHoldIt)
{
    // A new axis has five cells, 0 to 4. With cell 2 hidden and First at 3, cell 4 ends with its
    // line at 194, so 195 is past the end.
    TGridAxis axis(64);
    axis.Extent = 400;
    // Cells of 64 pixels, each followed by a line of one: the fixed cell 0, then 1, 2...
    for (const auto& [position, index] : {std::pair{0, 0}, {63, 0}, {64, 0}, {65, 1}, {129, 1}, {130, 2}})
        EXPECT_EQ(axis.IndexAt(position), index) << position;
    // A hidden cell takes no room; a scrolled axis goes on from First after the fixed cells.
    axis.SetSize(2, 0);
    EXPECT_EQ(axis.IndexAt(130), 3);
    axis.First = 3;
    EXPECT_EQ(axis.IndexAt(65), 3);
    EXPECT_EQ(axis.IndexAt(130), 4);
    // Past the last cell there is none.
    EXPECT_EQ(axis.IndexAt(195), -1);
}

TEST(StringGridEditor, AReadOnlyEditorTakesNoTypingAndEnterTogglesItsSelection)
{
    ReadOnlyGrid grid;
    grid.SetCellText(1, 1, "SMITH");
    grid.SetOptions({goEditing, goAlwaysShowEditor});
    Show(grid);
    QTest::keyClicks(&grid, "x");
    Press(Qt::Key_Delete);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.CellText(1, 1), "SMITH");

    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Return does not close this editor. It drops the selection and puts the cursor at the end,
    // position 5, and the next one selects everything again.
    Press(Qt::Key_Return);
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), 5);
    Press(Qt::Key_Return);
    EXPECT_EQ(editor->selectedText(), "SMITH");
    EXPECT_TRUE(grid.Editing());
}

// Refuses digits and the whole of row 2, to show that both hooks are asked before the grid acts.
class LettersGrid : public TKeshWideStringGrid {
protected:
    bool EditorAcceptsChar(QChar ch) const override { return !ch.isDigit(); }
    bool CanSelectCell(QPoint cell) override { return cell.y() != 2; }
};

TEST(StringGridEditor, RefusedCharactersAndCellsAreLeftOut)
{
    LettersGrid grid;
    grid.SetOptions({goEditing});
    Show(grid);
    // The 1 reaches the grid while no editor is open and the 2 reaches the editor opened by the a,
    // so the refusal is tried in both places.
    for (const QString typed : {"1", "a", "2", "b"})
        QTest::keyClicks(QApplication::focusWidget(), typed);
    EXPECT_EQ(grid.CellText(1, 1), "ab");
    // Row 2 may not be selected, and the grid stays where it is instead of passing on to row 3.
    Press(Qt::Key_Down);
    EXPECT_EQ(grid.CurrentCell(), QPoint(1, 1));
}

TEST_F(GalleryTransfer, SelectingBelowTheGridScrollsOn)
{
    // The pointer rests at 300, below the viewport. No further move is sent, so the scrolling has
    // to go on by itself while WaitFor waits.
    Drag(grid, Centre(1, 2), QPoint(Centre(2, 2).x(), 300), [this] {
        SavePicture(grid, "transfer-string-grid");
        EXPECT_TRUE(WaitFor([this] { return grid.FirstVisibleCell().y() > 4; }));
    });
    EXPECT_EQ(grid.Selection().topLeft(), QPoint(1, 2));
    EXPECT_EQ(grid.Selection().right(), 2);
    EXPECT_GT(grid.Selection().bottom(), 10);
}

TEST_F(StringGrid, SelectingOverTheFixedCellsScrollsBack)
{
    grid.SetFirstVisible({1, 20});
    ASSERT_EQ(grid.FirstVisibleCell(), QPoint(1, 20));
    const QPoint start = Centre(3, 22);
    // Height 5 lies within the fixed row, which scrolls back as a place above the grid would. The
    // selection grows upwards and keeps row 22, where it began, as its bottom.
    Drag(grid, start, QPoint(start.x(), 5),
         [this] { EXPECT_TRUE(WaitFor([this] { return grid.FirstVisibleCell().y() < 15; })); });
    EXPECT_EQ(grid.Selection().bottom(), 22);
    EXPECT_LT(grid.Selection().top(), 15);
}

TEST(GalleryTextViewer, SeparatorsAreAddedSelectedDraggedAndMerged)
{
    const QString file = TempPath("staff.txt");
    WriteBytes(file, QByteArray("7369 SMITH     CLERK\t800" + QByteArray(80, '.') + "\n").repeated(500));
    TFennick3TXTViewer viewer;
    EXPECT_THROW(viewer.LoadFromFile(file + "x"), EError);
    viewer.LoadFromFile(file);
    Show(viewer);
    // The file has 500 lines, but the viewer stops at 100 unless MaxLines is changed.
    EXPECT_EQ(viewer.Lines().size(), 100);
    EXPECT_FALSE(viewer.Lines()[0].contains('\t'));

    const auto at = [&](int column) { return QPoint(viewer.ColumnX(column), 50); };
    // Column -1 makes no separator, and the second double click at 20 removes the one made by the
    // first, so 5 and 15 remain.
    for (const int column : {-1, 5, 15, 20, 20})
        QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, at(column) + QPoint(1, 0));
    EXPECT_THAT(viewer.Arrows(), testing::ElementsAre(5, 15));
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, at(9));
    // A field is a start and a length: the click at 9 falls between 5 and 15, which gives 5 and
    // 10.
    EXPECT_EQ(viewer.GetSelection(), (TFennick3TXTViewer::TField{5, 10}));
    SavePicture(viewer, "transfer-text-viewer");

    // Scrolled sideways first, so that the drags also prove the way from pixels to columns with an
    // offset.
    viewer.horizontalScrollBar()->setValue(3);
    Drag(viewer, at(15), at(12));
    EXPECT_EQ(viewer.GetSelection(), (TFennick3TXTViewer::TField{5, 7}));
    int merged = -1;
    viewer.OnArrowsMerged.Subscribe([&](int column) { merged = column; });
    // Dropped on another separator, the dragged one merges with it. The selected field has no
    // width left, so the selection goes as well.
    Drag(viewer, at(12), at(5));
    EXPECT_EQ(merged, 5);
    EXPECT_THAT(viewer.Arrows(), testing::ElementsAre(5));
    EXPECT_EQ(viewer.GetSelection().Start, -1);
}

TEST(TextViewer, ADoubleClickSnapsToTheNearerBoundary)
{
    TFennick3TXTViewer viewer;
    Show(viewer);
    // Up to half a character past a column snaps back to it, and one pixel more goes on to the
    // next. The separators add up from case to case and stay sorted, though 0 is made last.
    const int half = static_cast<int>(viewer.CharWidth() / 2);
    // Within the left margin no separator is made.
    for (const auto& [x, arrows] : {std::pair{viewer.ColumnX(4) + half, std::vector{4}},
                                    {viewer.ColumnX(4) + half + 1, {4, 5}},
                                    {viewer.ColumnX(0) + 2, {0, 4, 5}},
                                    {3, {0, 4, 5}}}) {
        QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, QPoint(x, 50));
        EXPECT_THAT(viewer.Arrows(), testing::ElementsAreArray(arrows)) << x;
    }
}

TEST(TextViewer, AClickOnTheSelectedFieldOrBesideItsEdgeUnselects)
{
    TFennick3TXTViewer viewer;
    Show(viewer);
    for (const int column : {5, 10, 15})
        viewer.AddSeparator(column);
    // The selection may span several fields: 5 to 15 covers two. A click anywhere in it clears it
    // all rather than picking the smaller field under the pointer.
    viewer.SelectColumns(5, 10);
    EXPECT_EQ(viewer.GetSelection(), (TFennick3TXTViewer::TField{5, 10}));
    const auto click = [&](int column) {
        QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, QPoint(viewer.ColumnX(column) + 2, 50));
        return viewer.GetSelection();
    };
    EXPECT_EQ(click(7).Start, -1);
    EXPECT_EQ(click(12), (TFennick3TXTViewer::TField{10, 5}));
    EXPECT_EQ(click(12).Start, -1);
    // This would end at column 9, where no separator stands, so nothing is selected.
    viewer.SelectColumns(5, 4);
    EXPECT_EQ(viewer.GetSelection().Start, -1);
}

TEST(TextViewer, ADoubleClickOnASeparatorRemovesItAndTheSelectionItBounds)
{
    struct Case {
        int Removed;
        bool KeepsSelection;
    };
    for (const auto& [removed, keeps] : {Case{5, false}, {10, false}, {15, true}}) {
        SCOPED_TRACE(removed);
        TFennick3TXTViewer viewer;
        Show(viewer);
        for (const int column : {5, 10, 15})
            viewer.AddSeparator(column);
        // The selection runs from 5 to 10. Removing either bound clears it, while 15 lies outside
        // and leaves it alone.
        viewer.SelectColumns(5, 5);
        QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, QPoint(viewer.ColumnX(removed) + 1, 50));
        EXPECT_EQ(std::ranges::count(viewer.Arrows(), removed), 0);
        EXPECT_EQ(viewer.Arrows().size(), 2);
        EXPECT_EQ(viewer.GetSelection().Start, keeps ? 5 : -1);
    }
}

TEST(TextViewer, ScrollsAsFarAsTheLastColumnAndLine)
{
    const QString file = TempPath("wide.txt");
    WriteBytes(file, (QByteArray(300, 'x') + "\n").repeated(150));
    TFennick3TXTViewer viewer;
    // Zero lifts the limit on lines. It is set before loading, which is when lines are cut off.
    viewer.MaxLines = 0;
    viewer.LoadFromFile(file);
    Show(viewer);
    EXPECT_EQ(viewer.Lines().size(), 150);
    EXPECT_EQ(viewer.MaxLineLength(), 300);
    // The bars go up to the last index, 299 and 149, so the last column and the last line can be
    // scrolled right to the start of the view.
    EXPECT_EQ(viewer.horizontalScrollBar()->maximum(), 299);
    EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 149);
    EXPECT_EQ(viewer.verticalScrollBar()->pageStep(), 10);

    viewer.SetScrollBars(ssBoth);
    EXPECT_EQ(viewer.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_THROW(viewer.LoadFromFile(""), EError);
}

} // namespace
} // namespace quillon
