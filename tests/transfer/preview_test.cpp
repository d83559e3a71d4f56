#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "support/testing.h"
#include "transfer/preview/string_grid.h"
#include "transfer/preview/text_viewer.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace quillon {
namespace {

using namespace test;

void Show(QWidget& widget)
{
    widget.resize(400, 220);
    widget.show();
    widget.activateWindow();
    widget.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
}

void Drag(
    QAbstractScrollArea& area, QPoint from, QPoint to, const std::function<void()>& whileHeld = [] {})
{
    QTest::mousePress(area.viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, area.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(area.viewport(), &move);
    whileHeld();
    QTest::mouseRelease(area.viewport(), Qt::LeftButton, {}, to);
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

class StringGrid : public testing::Test {
protected:
    StringGrid()
    {
        grid.ResizeGrid(8, 1000);
        for (int row = 0; row < 1000; ++row) {
            for (int col = 0; col < 8; ++col)
                grid.SetCellText(col, row, QString("%1:%2").arg(col).arg(row));
        }
        Show(grid);
    }

    void Allow(TGridOption option)
    {
        TGridOptions options = grid.Options();
        options.Include(option);
        grid.SetOptions(options);
    }

    QPoint Centre(int col, int row) const { return grid.CellBounds({col, row}).center(); }

    TKeshWideStringGrid grid;
};

using GalleryTransfer = StringGrid;

TEST_F(StringGrid, KeysReachEveryCornerAndShowItInFull)
{
    Allow(goTabs);
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.CellBounds({7, 999}).size(), QSize(64, 24));
    EXPECT_EQ(grid.verticalScrollBar()->value(), 127);
    Press(Qt::Key_Tab);
    EXPECT_EQ(grid.CurrentCell(), QPoint(1, 1));
    EXPECT_EQ(grid.FirstVisibleCell(), QPoint(1, 1));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(grid.Selection(), QRect(7, 998, 1, 2));

    Allow(goRowSelect);
    Press(Qt::Key_Home);
    EXPECT_EQ(grid.Selection(), QRect(1, 1, 7, 1));
}

TEST_F(StringGrid, TheBarsStepByCellsAndOneWideColumnByPixels)
{
    grid.SetRowHeight(2, 0);
    grid.verticalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
    EXPECT_EQ(grid.FirstVisibleCell().y(), 3);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    grid.verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    EXPECT_EQ(grid.CellBounds({1, 999}).height(), 24);

    grid.ResizeGrid(0, 3);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_THROW(grid.SetFixedCols(1), EInvalidGridOperation);
    grid.SetColWidth(0, 1000);
    grid.horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), grid.fontMetrics().horizontalAdvance(u'0'));
}

TEST_F(StringGrid, DraggingSizesAndMovesColumns)
{
    Allow(goColSizing);
    Allow(goColMoving);
    const QPoint divider(grid.CellBounds({1, 0}).right() - 1, 10);
    Drag(grid, divider, divider - QPoint(63, 0));
    EXPECT_EQ(grid.ColWidth(1), 64);
    Drag(grid, divider, divider + QPoint(30, 0));
    EXPECT_EQ(grid.ColWidth(1), 94);

    grid.SetCurrentCell({2, 1});
    Drag(grid, Centre(1, 0), Centre(3, 0));
    EXPECT_EQ(grid.ColWidth(3), 94);
    EXPECT_EQ(grid.CellText(3, 5), "1:5");
    EXPECT_EQ(grid.CurrentCell(), QPoint(1, 1));
}

TEST_F(StringGrid, TypingChangesTheCellAtOnceAndOnlyThatCell)
{
    Allow(goEditing);
    grid.SetCellText(1, 2, "Žofie 東京");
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

TEST_F(GalleryTransfer, SelectingBelowTheGridScrollsOn)
{
    Drag(grid, Centre(1, 2), QPoint(Centre(2, 2).x(), 300), [this] {
        SavePicture(grid, "transfer-string-grid");
        EXPECT_TRUE(WaitFor([this] { return grid.FirstVisibleCell().y() > 4; }));
    });
    EXPECT_EQ(grid.Selection().topLeft(), QPoint(1, 2));
    EXPECT_EQ(grid.Selection().right(), 2);
    EXPECT_GT(grid.Selection().bottom(), 10);
}

TEST(GalleryTextViewer, SeparatorsAreAddedSelectedDraggedAndMerged)
{
    const QString file = TempPath("staff.txt");
    WriteBytes(file, QByteArray("7369 SMITH     CLERK\t800" + QByteArray(80, '.') + "\n").repeated(500));
    TFennick3TXTViewer viewer;
    EXPECT_THROW(viewer.LoadFromFile(file + "x"), EError);
    viewer.LoadFromFile(file);
    Show(viewer);
    EXPECT_EQ(viewer.Lines().size(), 100);
    EXPECT_FALSE(viewer.Lines()[0].contains('\t'));

    const auto at = [&](int column) { return QPoint(viewer.ColumnX(column), 50); };
    for (const int column : {-1, 5, 15, 20, 20})
        QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, at(column) + QPoint(1, 0));
    EXPECT_THAT(viewer.Arrows(), testing::ElementsAre(5, 15));
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, at(9));
    EXPECT_EQ(viewer.GetSelection(), (TFennick3TXTViewer::TField{5, 10}));
    SavePicture(viewer, "transfer-text-viewer");

    viewer.horizontalScrollBar()->setValue(3);
    Drag(viewer, at(15), at(12));
    EXPECT_EQ(viewer.GetSelection(), (TFennick3TXTViewer::TField{5, 7}));
    int merged = -1;
    viewer.OnArrowsMerged.Subscribe([&](int column) { merged = column; });
    Drag(viewer, at(12), at(5));
    EXPECT_EQ(merged, 5);
    EXPECT_THAT(viewer.Arrows(), testing::ElementsAre(5));
    EXPECT_EQ(viewer.GetSelection().Start, -1);
}

} // namespace
} // namespace quillon
