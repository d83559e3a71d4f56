/*
 * Shows a grid in a real window over small in-memory data sets and drives it as a user would, with
 * key and mouse events, or through the methods of the level. The outcome is then read from
 * whichever side shows it: the cells' rectangles and pixels, the widths and order of the columns,
 * the focus, or the records in the data set. The fixture holds one level over four staff rows, and
 * tests that need other data build their own grid or hand the level another data set. Where layout
 * or painting may still be pending, a test lets the event loop run before it measures. Dialogs are
 * scripted before the call that opens them.
 */
#include "controls/icons.h"
#include "controls/support/test_language.h"
#include "controls/support/window_testing.h"
#include "datagrid/dialogs/grid_summary.h"
#include "datagrid/grid/column_filter.h"
#include "datagrid/grid/navigator.h"
#include "datagrid/grid/panes.h"
#include "datagrid/grid/table_view.h"
#include "dataset/memory_data_set.h"
#include "dataset/support/counting_data_set.h"
#include "dataset/support/printing.h"
#include "platform/registry.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <map>

namespace quillon {
namespace {

using enum TFieldType;
using test::ColumnText;
using namespace test;

// The members depend on their order. The data sets come first and the grid after them, so the grid
// is built last and destroyed before the rows it reads. The level is a reference to a detail made
// in the grid's root, so it can only follow the grid.
class Grid : public testing::Test {
protected:
    /// The rows grouped by their second column, every group closed, the first group's line focused.
    TGridLines& FocusTheFirstOfClosedGroups()
    {
        level.SetGrouping({{1}});
        TGridLines& lines = View().Lines();
        lines.SetAllExpanded(false);
        View().FocusCell(0, 0);
        return lines;
    }

    /// The grid with its default options but for one.
    template <class Member, class Value>
    void ApplyOption(Member TBaseGridOptions::*member, const Value& value)
    {
        // The object starts from the defaults at each call, so two calls do not add up: the second
        // puts back what the first had set. A test that needs several options together fills one
        // object and applies it itself.
        TBaseGridOptions options;
        options.*member = value;
        grid.ApplyOptions(options);
    }

    // The keyboard helpers send to whichever widget has the focus, so the window must be active
    // and the view focused before a test's body runs. The wait is needed because activation comes
    // from the window system. It is an EXPECT because the ASSERT macros return from the function,
    // which a constructor does not allow.
    Grid()
    {
        grid.resize(760, 460);
        grid.show();
        grid.activateWindow();
        View().setFocus();
        EXPECT_TRUE(WaitFor([&] { return View().hasFocus(); }));
    }

    // Asks the grid for the view at each call instead of keeping a pointer. The cast holds while
    // the level is shown as a table; tests that turn it to cards take ViewOf as a TGridView from
    // there on.
    TGridTableView& View() { return static_cast<TGridTableView&>(*grid.ViewOf(level)); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // The receiver is the view while nothing is edited and the open editor afterwards, so the
        // same call moves the focus in one place and edits text in another. Tests that need a
        // certain receiver call QTest::keyClick with it.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    void Type(const QString& text)
    {
        // The focus widget is looked up again for each character, because the first one can open
        // an editor that must receive the rest. toLatin1 gives 0 for a character outside Latin-1,
        // so Cyrillic names cannot be typed this way.
        for (const QChar character : text)
            QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
    }

    /// As a keyboard does it: Shift goes down and up around each capital letter.
    void TypeAsUser(const QString& text)
    {
        for (const QChar character : text) {
            // False for digits and signs too, so "2024-05-" goes out without any Shift. "McAr"
            // sends Shift down, M, Shift up, c, Shift down, A, Shift up, r, which puts bare
            // modifier events between the letters while the editor is open.
            const bool shifted = character.isUpper();
            if (shifted)
                QTest::sendKeyEvent(QTest::KeyAction::Press, QApplication::focusWidget(), Qt::Key_Shift, QString(),
                                    Qt::ShiftModifier);
            // Qt's key codes for letters are the codes of the capitals, so "c" is sent as Key_C
            // with the text "c". Digits and the minus sign are unchanged by toUpper and serve as
            // their own key codes.
            QTest::sendKeyEvent(QTest::KeyAction::Click, QApplication::focusWidget(),
                                Qt::Key(character.toUpper().unicode()), QString(character),
                                shifted ? Qt::ShiftModifier : Qt::NoModifier);
            if (shifted)
                QTest::sendKeyEvent(QTest::KeyAction::Release, QApplication::focusWidget(), Qt::Key_Shift, QString(),
                                    Qt::NoModifier);
        }
    }

    /// The menu of a column's caption, as a right click opens it.
    QMenu* CaptionMenu(int column)
    {
        // The point lies 8 pixels inside the section, clear of its left edge, in coordinates of
        // the header's viewport. sendEvent delivers at once, so the menu exists when it returns.
        // Menus of earlier calls may still be children of the header, and last() takes the newest.
        auto* header = View().findChild<QHeaderView*>();
        const QPoint at(header->sectionViewportPosition(column) + 8, header->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &event);
        return header->findChildren<QMenu*>().last();
    }

    // The ASSERTs end this helper alone, not the test that called it. The test goes on with the
    // column unchanged, and its own checks then fail as well. A disabled action counts as a
    // failure too, since trigger() would do nothing on it.
    void ChooseInCaptionMenu(int column, const QString& text)
    {
        QMenu* menu = CaptionMenu(column);
        const QList<QAction*> actions = menu->actions();
        const auto found = std::ranges::find_if(actions, [&](const QAction* a) { return a->text() == text; });
        ASSERT_NE(found, actions.end()) << text.toStdString();
        ASSERT_TRUE((*found)->isEnabled()) << text.toStdString();
        (*found)->trigger();
        // trigger() runs the action without the menu noticing a choice, so the menu has to be
        // closed by hand or it would stay open as a popup over the next step.
        menu->close();
    }

    TGridLevel& AddProjects()
    {
        TGridLevel& detail = level.AddDetail(&projects, "PROJECTS");
        detail.MasterKeyFieldNames = {"NAME"};
        detail.DetailKeyFieldNames = {"LEADER"};
        return detail;
    }

    // Many expected texts rest on these rows. Analyst stands in rows 0 and 2 and Clerk in rows 1
    // and 3. Rows that are cut short leave NULL behind: Dora has no SAL, Chen has no HIRED, and
    // only Ada has a PHOTO. The salaries add up to 3000.5 + 800 + 2500 = 6300.5. Ada's time has
    // nine decimals, so a loss of precision shows.
    TMemoryDataSet staff{{{"NAME"}, {"JOB"}, {"SAL", ftFMTBcd}, {"HIRED", ftTimeStamp}, {"PHOTO", ftBlob}},
                         {{"Ada", "Analyst", "3000.5", "2020-01-02 03:04:05.123456789", QByteArray("x")},
                          {"Борис", "Clerk", 800, "2021-06-01"},
                          {"Chen", "Analyst", 2500},
                          {"Dora", "Clerk"}}};
    TMemoryDataSet projects{{{"TITLE"}, {"LEADER"}}, {{"Archive", "Ada"}, {"Billing", "Chen"}, {"Catalogue", "Ada"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&staff, "STAFF");
};

using GalleryGrid = Grid;

TEST_F(Grid, BestFitMeasuresTheTextsAsTheyAreNow)
{
    // Fits and reads the width of JOB without letting the event loop run in between, so a width
    // measured earlier and kept too long would show up as a wrong result.
    const auto fitted = [&] {
        View().ApplyBestFit();
        return level.Columns()[1].Width;
    };
    const int repeated = fitted();
    EXPECT_GT(repeated, View().fontMetrics().horizontalAdvance("Analyst"));
    // Changes come in the same turn of events as the fits that follow them.
    const auto setJob = [&](const QString& job) {
        staff.First();
        staff.Edit();
        staff.FieldByName("JOB").SetValue(job);
        staff.Post();
    };
    // The first record gets a longer text and then its old one back. The width must grow and then
    // return to exactly the first result, which rules out a fit that only ever widens.
    setJob("Senior systems analyst");
    const int longer = fitted();
    EXPECT_GT(longer, repeated);
    setJob("Analyst");
    EXPECT_EQ(fitted(), repeated);
    QFont font = View().font();
    // The texts stay the same while the font doubles, so this catches a width remembered by text
    // alone.
    font.setPointSize(font.pointSize() * 2);
    View().setFont(font);
    EXPECT_GT(fitted(), repeated);
}

TEST_F(Grid, BestFitTakesACaptionChangedSinceTheLastFit)
{
    auto* header = View().findChild<QHeaderView*>();
    ASSERT_TRUE(header);
    // Starting at the narrowest width the header allows gives the fit something to widen.
    // Otherwise the checks that follow could pass on a width that was already there.
    level.Columns()[1].Width = header->minimumSectionSize();
    level.LayoutChanged();
    QCoreApplication::processEvents();
    View().ApplyBestFit();
    const int before = level.Columns()[1].Width;
    // The captions take the new widths at once.
    EXPECT_GT(before, header->minimumSectionSize());
    EXPECT_EQ(header->sectionSize(1), before);
    QCoreApplication::processEvents();
    // The new caption is far longer than any job, so the caption has to decide the width. The
    // result must exceed the bare advance of the text as well, because a caption needs some room
    // around it.
    level.Columns()[1].Caption = "The job that the employee was hired for";
    level.LayoutChanged();
    View().ApplyBestFit();
    EXPECT_GT(level.Columns()[1].Width,
              std::max(before, View().fontMetrics().horizontalAdvance(level.Columns()[1].Caption)));
}

TEST_F(Grid, AColumnThatTheUserWidensKeepsItsWidth)
{
    auto* header = View().findChild<QHeaderView*>();
    ASSERT_TRUE(header);
    // With automatic widths the columns share the grid's width, and the one resized here could not
    // keep a width of its own.
    ApplyOption(&TBaseGridOptions::ColumnAutoWidth, false);
    const int wider = header->sectionSize(1) + 37;
    // resizeSection stands for the user's drag: the header reports the new size and the column has
    // to store it. The LayoutChanged below then sets the header from the columns again, which
    // would undo the drag if the width had stayed in the header alone.
    header->resizeSection(1, wider);
    EXPECT_EQ(level.Columns()[1].Width, wider);
    level.LayoutChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(header->sectionSize(1), level.Columns()[1].Width);
}

TEST_F(Grid, GridLinesAndEditButtonsAreDrawnWhereTheirOptionsSay)
{
    for (TGridColumn& column : level.Columns())
        column.Width = 60;
    level.LayoutChanged();
    // Takes a picture of one cell under the given options. The focus is put on cell (0, 0) each
    // time, so two pictures differ by the options and not by the focus. The rectangle is widened
    // by one pixel on each side because grid lines lie at the cell's edge.
    const auto cellImage = [&](const std::function<void(TBaseGridOptions&)>& set, int line, int column) {
        TBaseGridOptions options;
        set(options);
        grid.ApplyOptions(options);
        View().FocusCell(0, 0);
        Settle();
        return View().viewport()->grab().toImage().copy(View().CellRect(line, column).adjusted(-1, -1, 1, 1));
    };
    using enum TcxGridLines;
    using enum TcxGridShowEditButtons;
    // Lines between the cells only where vertical lines are chosen.
    EXPECT_NE(cellImage([](TBaseGridOptions& o) { o.GridLines = glVertical; }, 1, 1),
              cellImage([](TBaseGridOptions& o) { o.GridLines = glNone; }, 1, 1));
    // The button of a large object's cell on every record, or on the focused one only.
    const auto button = [&](TcxGridShowEditButtons shown, int line) {
        // Column 4 is the PHOTO blob. Grid lines are switched off so that a difference between two
        // pictures can come from the button.
        return cellImage(
            [shown](TBaseGridOptions& o) {
                o.ShowEditButtons = shown;
                o.GridLines = glNone;
            },
            line, 4);
    };
    EXPECT_NE(button(gsebAlways, 2), button(gsebNever, 2));
    EXPECT_EQ(button(gsebForFocusedRecord, 2), button(gsebNever, 2));
    EXPECT_NE(button(gsebForFocusedRecord, 0), button(gsebNever, 0));
}

TEST_F(Grid, TheIndicatorMarksTheFocusedRecordAlone)
{
    // The ink in the indicator's cell of each of the first lines.
    const auto marked = [&] {
        // Builds one character for each of the four rows, '>' where something is drawn in the
        // strip left of the first cell and '.' where it is blank. With the focus on row 2 the
        // result is "..>.".
        Settle();
        const QImage shown = View().viewport()->grab().toImage();
        QString marks;
        for (int line = 0; line < 4; ++line) {
            // The indicator has no rectangle of its own to ask for. It is the strip from the
            // viewport's left edge to the left edge of column 0, and the pixel at the strip's
            // upper left serves as its background.
            const QRect cell = View().CellRect(line, 0);
            const QColor back = shown.pixelColor(1, cell.top());
            bool ink = false;
            for (int y = cell.top(); y < cell.bottom(); ++y)
                for (int x = 1; x < cell.left() - 1; ++x)
                    ink |= shown.pixelColor(x, y) != back;
            marks += ink ? '>' : '.';
        }
        return marks;
    };
    // The scan runs over x from 1 up to cell.left() - 2. Without an indicator that range would be
    // empty, and each row would read '.' whatever the grid draws.
    ASSERT_GT(View().CellRect(0, 0).left(), 4);
    View().FocusCell(0, 0);
    EXPECT_EQ(marked(), ">...");
    View().FocusCell(2, 1);
    EXPECT_EQ(marked(), "..>.");
}

TEST_F(Grid, BestFitKeepsBlobsNarrowAndEveryColumnAsWideAsItsName)
{
    staff.Last();
    staff.Edit();
    // Five hundred bytes would make a very wide column if they were measured as text. The exact
    // check on column 4 below shows that the value has no say: the caption or the NULL text alone
    // decides.
    staff.FieldByName("PHOTO").SetValue(QByteArray(500, 'x'));
    staff.FieldByName("JOB").SetValue("Senior systems analyst of the whole archive and all its branches");
    staff.Post();
    View().ApplyBestFit();
    QFont bold = View().font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The caption is measured in bold, and 40 pixels are added for what stands beside it. These
    // numbers must agree with what the best fit itself uses, since the width of PHOTO is compared
    // for equality.
    const int byName = metrics.horizontalAdvance("PHOTO") + 40;
    EXPECT_EQ(level.Columns()[4].Width, std::max(byName, metrics.horizontalAdvance(level.Options().NullText)));
    EXPECT_GE(level.Columns()[0].Width, metrics.horizontalAdvance("NAME") + 40);
    // A long text is cut at the room the grid has.
    View().parentWidget()->resize(300, 460);
    QCoreApplication::processEvents();
    View().ApplyBestFit();
    // The limit is the viewport's width but not less than 100 pixels, so a very narrow grid still
    // leaves its columns a readable width.
    EXPECT_LE(level.Columns()[1].Width, std::max(View().viewport()->width(), 100));
    // Every column has room for the text that stands for NULL.
    TBaseGridOptions options;
    options.NullText = "(nothing entered here)";
    grid.ApplyOptions(options);
    View().ApplyBestFit();
    // Column 2 holds short numbers and one NULL, so here the long replacement text is what asks
    // for the room.
    EXPECT_GE(level.Columns()[2].Width, metrics.horizontalAdvance(options.NullText));
}

TEST_F(Grid, AutoHeightRowsTakeTheirMostLinesOrThreeByDefault)
{
    // From one row to the next, by the number of lines of text that a row has room for.
    const auto pitch = [&](bool autoHeight, int mostLines) {
        // Measures from the top of row 0 to the top of row 1, so padding and grid lines are part
        // of the pitch. They cancel out below, where each expected value is the pitch of a single
        // line plus whole lines of text.
        TBaseGridOptions options;
        options.CellAutoHeight = autoHeight;
        options.CellTextMaxLineCount = mostLines;
        grid.ApplyOptions(options);
        Settle();
        return View().CellRect(1, 0).top() - View().CellRect(0, 0).top();
    };
    const int line = View().fontMetrics().height();
    const int one = pitch(false, 0);
    ASSERT_GT(one, line);
    // Without automatic height the line limit has no effect, so 5 still gives one line. With it, 2
    // adds one line of text, 5 adds four, and 0 stands for the default of three and adds two.
    EXPECT_EQ(pitch(false, 5), one);
    EXPECT_EQ(pitch(true, 2), one + line);
    EXPECT_EQ(pitch(true, 0), one + 2 * line);
    EXPECT_EQ(pitch(true, 1), one);
    EXPECT_EQ(pitch(true, 5), one + 4 * line);
}

TEST_F(Grid, CellsTakeTheColoursOfTheirRecordTheSelectionAndNull)
{
    // The four colours are far apart so that a wrong one cannot pass for the right one. GridColor
    // belongs to even rows, StripyColor to odd rows, RowColor to marked cells and NullColor to the
    // text that stands for NULL.
    TBaseGridOptions options;
    options.GridColor = TColor::FromRgb(250, 250, 210);
    options.StripyColor = TColor::FromRgb(210, 230, 250);
    options.StripyGrid = true;
    options.RowColor = TColor::FromRgb(0, 120, 0);
    options.NullColor = TColor::FromRgb(220, 0, 0);
    grid.ApplyOptions(options);
    Settle();
    // The expectations below are written for a focus on row 0, column 0. These two checks make a
    // changed start fail here rather than as a puzzling colour further down.
    ASSERT_EQ(staff.Row(), 0);
    ASSERT_EQ(level.FocusedColumn, 0);
    QImage shown;
    const auto look = [&] {
        Settle();
        shown = View().viewport()->grab().toImage();
    };
    // The background of a cell, where its text does not reach.
    const auto back = [&](int line, int column) {
        const QRect cell = View().CellRect(line, column);
        // Three pixels in from the right edge and halfway down. The texts read this way are at the
        // left of their cells and short, so this spot shows the background.
        return shown.pixelColor(cell.right() - 3, cell.center().y());
    };
    // How near the colour of any pixel of a cell comes to the colour.
    const auto nearest = [&](int line, int column, const QColor& color) {
        const QRect cell = View().CellRect(line, column).adjusted(2, 2, -2, -2);
        // Adds up the differences of red, green and blue and keeps the smallest sum over the cell.
        // Smoothed text seldom has its pure colour on many pixels, so the checks allow a distance:
        // under 60 counts as present and over 150 as absent. For example, the even background
        // (250, 250, 210) is 30 + 250 + 210 = 490 away from the NULL colour (220, 0, 0).
        int least = INT_MAX;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                least = std::min(least, std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green())
                                            + std::abs(pixel.blue() - color.blue()));
            }
        }
        return least;
    };
    const QPalette palette = View().palette();

    look();
    EXPECT_EQ(back(2, 1), QColor(250, 250, 210)) << "a record of an even number";
    EXPECT_EQ(back(1, 1), QColor(210, 230, 250)) << "a record of an odd number";
    // The focused record is selected: its other cells are marked.
    EXPECT_EQ(back(0, 1), QColor(0, 120, 0));
    // Column 1 is used for the selection, as the focused cell in column 0 may be drawn differently
    // from the rest of its row.
    EXPECT_LT(nearest(0, 1, palette.color(QPalette::HighlightedText)), 60);
    // A NULL is written in its own colour, a value is not.
    EXPECT_LT(nearest(3, 2, QColor(220, 0, 0)), 60);
    // Row 3 is Dora, whose SAL is NULL, and row 2 is Chen with 2500. The same column is compared
    // in both, so the value is what makes the difference.
    EXPECT_GT(nearest(2, 2, QColor(220, 0, 0)), 150);

    // Without the focus, the marked cells look like buttons.
    View().clearFocus();
    look();
    // The selection stays when the focus goes, but it takes the palette's button colours instead
    // of RowColor, so the user can see that keys go elsewhere.
    EXPECT_EQ(back(0, 1), palette.color(QPalette::Button));
    EXPECT_LT(nearest(0, 1, palette.color(QPalette::WindowText)), 60);

    // Without an inverted selection the focused cell alone is marked.
    options.InvertSelect = false;
    grid.ApplyOptions(options);
    View().setFocus();
    ASSERT_TRUE(WaitFor([&] { return View().hasFocus(); }));
    look();
    EXPECT_EQ(back(0, 0), QColor(0, 120, 0));
    // With the inverted selection off, the other cells of the focused row return to the colour of
    // an even row, here (250, 250, 210).
    EXPECT_EQ(back(0, 1), QColor(250, 250, 210));
}

TEST_F(Grid, BestFitTakesTheLongestTextOfEveryRowUpToAHundredDigits)
{
    // A wide grid takes the viewport's limit out of the way, which leaves the limit of a hundred
    // digits as the only one that can cut a text.
    grid.resize(2400, 460);
    QCoreApplication::processEvents();
    const QFontMetrics metrics = View().fontMetrics();
    const auto fitted = [&](const QString& job) {
        // Writes into the last record, so a fit that looked only at the first rows would miss the
        // text.
        staff.Last();
        staff.Edit();
        staff.FieldByName("JOB").SetValue(job);
        staff.Post();
        View().ApplyBestFit();
        return level.Columns()[1].Width;
    };
    // The last row counts as much as the first, and a wide grid leaves a long text its room.
    const QString longer = "Senior systems analyst of the archive";
    EXPECT_GT(fitted(longer), std::max(metrics.horizontalAdvance(longer), 100));
    // Beyond a hundred digits a text is cut, however wide the grid.
    const int widest = 100 * metrics.horizontalAdvance(u'0');
    // Makes sure that the text really is wider than the limit in this font. If it were not, the
    // equality below would not test the cut.
    ASSERT_GT(metrics.horizontalAdvance(QString(150, u'W')), widest);
    EXPECT_EQ(fitted(QString(150, u'W')), widest);
}

TEST_F(Grid, ADoubleClickOnTheEdgeOfACaptionFitsThatColumnAlone)
{
    auto* header = View().findChild<QHeaderView*>();
    ASSERT_TRUE(header);
    // Two pixels above the header's minimum, so the header takes the width as it is instead of
    // raising it. The ASSERT on sectionSize confirms that before the double click depends on it.
    const int narrow = header->minimumSectionSize() + 2;
    level.Columns()[0].Width = level.Columns()[1].Width = narrow;
    level.LayoutChanged();
    QCoreApplication::processEvents();
    ASSERT_EQ(header->sectionSize(1), narrow);
    // The last pixel inside section 1 belongs to the handle by which the header resizes that
    // section. A double click there means fit this column, while one on the middle of the caption
    // would not.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       {header->sectionViewportPosition(1) + header->sectionSize(1) - 1, header->height() / 2});
    // Only column 1 may change. Column 0 was set just as narrow and would also grow if the double
    // click fitted the whole grid.
    EXPECT_GT(level.Columns()[1].Width, View().fontMetrics().horizontalAdvance("Analyst"));
    EXPECT_EQ(level.Columns()[0].Width, narrow);
}

TEST(GridColumns, ANewColumnIsMeasuredByItsRowsWithinItsKindsBounds)
{
    // A memo leaves room for half of the forty digits that any new column may take at most.
    TMemoryDataSet notes{{{"ID", ftInteger}, {"NOTE", ftMemo}, {"TEXT"}}, {{qint64(1), "short", QString(200, u'x')}}};
    // Nothing in this test sets a width, so the widths read below are the ones that new columns
    // get from their rows.
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&notes, "NOTES");
    grid.resize(2400, 400);
    grid.show();
    QCoreApplication::processEvents();
    const int digit = grid.ViewOf(level)->fontMetrics().horizontalAdvance(u'0');
    EXPECT_EQ(level.Columns()[1].Editor, CellEditor::Memo);
    // "short" has five characters, yet the memo gets 20 digits, so this is its lower bound. The
    // text of 200 characters would need far more than 40 digits and is cut to that, the upper
    // bound.
    EXPECT_EQ(level.Columns()[1].Width, 20 * digit);
    EXPECT_EQ(level.Columns()[2].Width, 40 * digit);
}

TEST(GridColumns, AFloatingPointNumberFollowsItsFormatUnlessItIsNotFinite)
{
    // The data set has no rows: the column comes from the field definition alone, and DisplayText
    // is asked directly for each value.
    TMemoryDataSet ratios{{{"RATIO", ftFloat}}, {}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&ratios, "RATIOS");
    TGridColumn& column = level.Columns()[0];
    column.SetDisplayFormat("0.000");
    // Infinity has no digits for "0.000" to lay out, so it must come out as its plain text, while
    // 0.25 becomes "0.250" and the whole number 3 becomes "3.000".
    const TValue endless = std::numeric_limits<double>::infinity();
    for (const auto& [value, text] :
         QList<std::pair<TValue, QString>>{{0.25, "0.250"}, {qint64(3), "3.000"}, {endless, endless.ToString()}})
        EXPECT_EQ(column.DisplayText(value), text);
}

TEST(GridEditing, ACheckBoxCellTurnsOverEachTimeItsEditorIsAskedFor)
{
    TMemoryDataSet tasks{{{"TITLE"}, {"DONE", ftBoolean}}, {{"Write", false}, {"Read", true}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&tasks, "TASKS");
    grid.resize(400, 300);
    grid.show();
    TGridView& view = *grid.ViewOf(level);
    view.FocusCell(0, 1);
    // DONE of the first row starts as false, so three requests give true, false, true. No editor
    // has to be closed in between, and the data set stays in its editing state.
    for (const bool done : {true, false, true}) {
        view.ShowEditor();
        EXPECT_EQ(tasks.State(), DataSetState::Edit);
        EXPECT_EQ(tasks.FieldByName("DONE").Value(), TValue(done));
    }
    // Leaving the row keeps the True that the third request left there. The second row starts as
    // true and turns to False on one request, hence "True,False".
    view.FocusCell(1, 1);
    view.ShowEditor();
    EXPECT_EQ(ColumnText(tasks, "DONE"), "True,False");
}

TEST_F(Grid, TypingEditsTheFocusedCellAndLookingChangesNothing)
{
    // Ada's time has nine decimals, and an editor that wrote its text back without need could
    // shorten it. The value is kept here so that it can be compared after the edit of another
    // column as well.
    const TValue hired = staff.Field(3).Value();
    View().FocusCell(0, 3);
    Press(Qt::Key_F2);
    Press(Qt::Key_Return);
    // F2 and Return with nothing typed must not even start an edit of the record, or merely
    // looking at a cell would write to the data.
    EXPECT_FALSE(staff.IsEditing());

    Press(Qt::Key_Left);
    // Thirty-five digits before the point and three after it are more than a double can hold. The
    // text survives only if the number goes from the editor to the field without passing through
    // one.
    Type("12345678901234567890123456789012345.678");
    Press(Qt::Key_Return);
    Press(Qt::Key_Down);
    EXPECT_EQ(ColumnText(staff, "SAL"), "12345678901234567890123456789012345.678,800,2500,");
    EXPECT_EQ(staff.ValueAt(0, 3), hired);
    // RecNo counts from 1 while Row and ValueAt count from 0, so 2 is the second record, where
    // Down arrived after storing the first.
    EXPECT_EQ(staff.RecNo(), 2);
}

TEST_F(Grid, AMultiLineTextKeepsItsLineEndsThroughAnEdit)
{
    // A text of several lines opens in a memo; what comes back has the line ends that the text had.
    for (const QString& lines : {QString("Analyst\r\nsenior"), QString("Analyst\nsenior")}) {
        // The text is stored through the data set, since keys sent to the grid could not produce a
        // carriage return followed by a line feed.
        staff.First();
        staff.Edit();
        staff.Field(1).SetValue(lines);
        staff.Post();
        View().FocusCell(0, 1);
        Press(Qt::Key_F2);
        // F2 may leave the cursor anywhere in the text, so Ctrl+End puts it after the last line.
        // The "s" then lands at the end in both cases.
        Press(Qt::Key_End, Qt::ControlModifier);
        Type("s");
        // Ctrl+Return ends the edit, because a plain Return can belong to the memo as a new line.
        // QPlainTextEdit gives its text with bare line feeds, so "\r\n" has to be put back on the
        // way to the field.
        Press(Qt::Key_Return, Qt::ControlModifier);
        Press(Qt::Key_Down);
        EXPECT_EQ(staff.ValueAt(0, 1), TValue(lines + "s")) << lines.toStdString();
    }
}

TEST_F(Grid, AMemoTakesTabAndReturnAndWrapsItsLinesOnlyWhenItsOptionsSaySo)
{
    staff.Edit();
    staff.Field(1).SetValue("Analyst\nsenior");
    staff.Post();
    for (const bool takes : {false, true}) {
        SCOPED_TRACE(takes);
        TBaseGridOptions options;
        options.GridColMemoWantTabs = takes;
        options.GridColMemoWantReturns = takes;
        options.GridColMemoWordWrap = takes;
        grid.ApplyOptions(options);
        // Both keys are tried under both settings. With the options off, each key ends the edit
        // and leaves the text as it was; with them on, each adds a character and the memo stays
        // open.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            View().setFocus();
            View().FocusCell(0, 1);
            Press(Qt::Key_F2);
            auto* memo = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(memo);
            EXPECT_EQ(memo->lineWrapMode(), takes ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            Press(key);
            EXPECT_EQ(View().IsEditing(), takes) << key;
            EXPECT_EQ(memo->toPlainText().size() > QString("Analyst\nsenior").size(), takes) << key;
            // Where the key was taken by the memo, the editor still has to be closed. Cancelling
            // the record as well drops any change, so the next round starts from "Analyst\nsenior"
            // again.
            if (View().IsEditing())
                Press(Qt::Key_Escape);
            staff.Cancel();
        }
    }
    EXPECT_EQ(staff.ValueAt(0, 1), TValue("Analyst\nsenior"));
}

TEST_F(Grid, AnEditorEmptiedByTheUserStoresNull)
{
    // Two texts, a number and a date.
    for (const int column : {0, 1, 2, 3}) {
        View().FocusCell(1, column);
        // Row 1 is used because it has a value in each of these four columns. On a cell that was
        // already NULL the check at the end would prove nothing.
        ASSERT_FALSE(staff.Field(column).IsNull()) << column;
        Press(Qt::Key_F2);
        Press(Qt::Key_A, Qt::ControlModifier);
        Press(Qt::Key_Delete);
        Press(Qt::Key_Return);
        // Return only hands the editor's content to the field. Moving to the line above stores the
        // record, and the value is then read from the stored row, where it must be NULL and not an
        // empty text.
        Press(Qt::Key_Up);
        EXPECT_TRUE(staff.ValueAt(1, column).IsNull()) << column;
    }
}

TEST_F(Grid, KeysThatTheEditorIgnoresLeaveItOpen)
{
    // A modifier alone, a dead key and an input method's composition are the editor's, though it does nothing with
    // them.
    const auto modifiers = [](QWidget* editor) {
        for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr})
            QTest::sendKeyEvent(QTest::KeyAction::Click, editor, key, QString(), Qt::NoModifier);
    };
    const auto deadKey = [](QWidget* editor) {
        QTest::sendKeyEvent(QTest::KeyAction::Click, editor, Qt::Key_Dead_Acute, QString(), Qt::NoModifier);
    };
    const auto compose = [](QWidget* editor) {
        // The first event only shows "k" as not yet final, and the second commits "9". The text
        // must gain the "9" alone, so "Ja" and "ne" become "Ja9ne".
        QInputMethodEvent preedit("k", {});
        QApplication::sendEvent(editor, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString("9");
        QApplication::sendEvent(editor, &commit);
    };
    // Before is typed first and opens the editor, Between sends the events that must not close it,
    // and After goes on typing. Field is the text expected at the end: in column 2, "1", then a
    // committed "9", then "0" give "190".
    struct Case {
        int Column;
        QString Before, After;
        std::function<void(QWidget*)> Between;
        QString Field;
    };
    for (const auto& [column, before, after, between, field] :
         {Case{0, "CLERK", "", modifiers, "CLERK"}, Case{0, "McAr", "Thur", modifiers, "McArThur"},
          Case{0, "Jos", "", deadKey, "Jos"}, Case{0, "Ja", "ne", compose, "Ja9ne"},
          Case{2, "12", "34.5", modifiers, "1234.5"}, Case{2, "-7", "", deadKey, "-7"},
          Case{2, "1", "0", compose, "190"}, Case{3, "2024-05-", "06", modifiers, "2024-05-06"},
          Case{3, "2024-05-0", "", compose, "2024-05-09"}}) {
        SCOPED_TRACE(before + "|" + after);
        View().setFocus();
        View().FocusCell(1, column);
        TypeAsUser(before);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(View().IsEditing());
        between(editor);
        EXPECT_TRUE(View().IsEditing());
        // Being in edit mode is not enough: an editor that closed and opened again would have lost
        // its cursor or selection. The focus must still be on the very widget that took the first
        // characters.
        EXPECT_EQ(editor, QApplication::focusWidget());
        TypeAsUser(after);
        // Return hands the text to the field but does not store the record, so Cancel below
        // restores the row for the next case.
        Press(Qt::Key_Return);
        EXPECT_FALSE(View().IsEditing());
        EXPECT_EQ(staff.Field(column).AsString(), field);
        staff.Cancel();
    }
}

TEST_F(Grid, ANumberStepsWithTheArrowKeysAndTheWheel)
{
    const auto wheel = [](int notches) {
        // Builds a wheel event of so many notches at a point inside the editor.
        // DefaultDeltasPerStep is the angle of one notch, a positive number turns the wheel up,
        // and so -2 takes 800 to 798.
        return [notches](QWidget* editor) {
            QWheelEvent event(QPointF(2, 2), editor->mapToGlobal(QPointF(2, 2)), {},
                              {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(editor, &event);
        };
    };
    const auto key = [](Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        return [=](QWidget* editor) { QTest::keyClick(editor, pressed, modifiers); };
    };
    struct Case {
        int Line;
        bool UseCtrlInc;
        std::function<void(QWidget*)> Step;
        QString Field;
        int RecNo;
    };
    // The line's own value is 3000.5 or 800; 1 and 10 are the increments. A key that does not step moves on.
    for (const auto& [line, useCtrlInc, step, field, recNo] :
         {Case{1, false, key(Qt::Key_Up), "801", 2}, Case{1, false, key(Qt::Key_Down), "799", 2},
          Case{0, false, key(Qt::Key_Down), "2999.5", 1}, Case{1, false, key(Qt::Key_PageUp), "810", 2},
          Case{1, false, key(Qt::Key_PageDown), "790", 2},
          Case{1, true, key(Qt::Key_Up, Qt::ControlModifier), "801", 2}, Case{1, true, key(Qt::Key_Up), "800", 1},
          Case{1, false, key(Qt::Key_Up, Qt::ControlModifier), "800", 1}, Case{1, false, wheel(1), "801", 2},
          Case{1, false, wheel(-2), "798", 2}, Case{0, false, wheel(3), "3003.5", 1}}) {
        SCOPED_TRACE(field);
        ApplyOption(&TBaseGridOptions::UseCtrlInc, useCtrlInc);
        View().setFocus();
        View().FocusCell(line, 2);
        const QString before = staff.Field(2).AsString();
        Press(Qt::Key_F2);
        step(QApplication::focusWidget());
        // A step leaves the editor open, and Return then hands the number to the field. A key that
        // moved on has already closed the editor, and a Return now would go to the view.
        if (View().IsEditing())
            Press(Qt::Key_Return);
        EXPECT_EQ(staff.RecNo(), recNo);
        EXPECT_EQ(staff.ValueAt(line, 2).ToString(), field);
        // The record counts as being edited just when the number changed. A key that only moved on
        // must not leave an edit behind.
        EXPECT_EQ(staff.IsEditing(), field != before);
        staff.Cancel();
        EXPECT_EQ(staff.ValueAt(line, 2).ToString(), before);
    }
}

TEST_F(Grid, TheSpinButtonsStepANumberWhereTheOptionsPutThem)
{
    using enum TcxSpinEditButtonsPosition;
    // The buttons stand inside the editor, so the column is made wide enough for up to four of
    // them beside the number.
    level.Columns()[2].Width = 300;
    level.LayoutChanged();
    for (const auto place : {sbpHorzLeftRight, sbpHorzRight, sbpVert}) {
        SCOPED_TRACE(int(place));
        TBaseGridOptions options;
        options.GridColSpinButtonPos = place;
        options.GridColSpinFastButtons = place != sbpVert;
        grid.ApplyOptions(options);
        View().setFocus();
        View().FocusCell(1, 2);
        Press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        const auto click = [&](const char* name) {
            // The buttons are found by the object names of their actions. trigger() runs them
            // wherever they are drawn, and the place is checked separately further down.
            auto* action = editor->findChild<QAction*>(name);
            ASSERT_TRUE(action) << name;
            action->trigger();
        };
        click("acSpinUp");
        click("acSpinUp");
        click("acSpinDown");
        EXPECT_EQ(editor->findChild<QAction*>("acSpinFastUp") != nullptr, *options.GridColSpinFastButtons);
        if (options.GridColSpinFastButtons) {
            // The ordinary buttons made 800 + 1 + 1 - 1 = 801. The fast ones step by ten and add
            // 10 - 10 + 10, which gives the 811 expected at the end.
            click("acSpinFastUp");
            click("acSpinFastDown");
            click("acSpinFastUp");
        }
        // Looks for the tool button that shows the named action and gives its upper left corner in
        // the editor's coordinates. (-1, -1) stands for not found and is turned down by the check
        // that both corners lie inside the editor.
        const auto placeOf = [&](const QString& name) {
            for (const QToolButton* button : editor->findChildren<QToolButton*>()) {
                if (button->defaultAction() && button->defaultAction()->objectName() == name)
                    return button->mapTo(editor, QPoint());
            }
            return QPoint(-1, -1);
        };
        const QPoint up = placeOf("acSpinUp"), down = placeOf("acSpinDown");
        if (place == sbpVert)
            EXPECT_TRUE(up.x() == down.x() && up.y() < down.y());
        else
            EXPECT_TRUE(up.y() == down.y() && up.x() > down.x());
        // With one button at either end, the one for less is in the left half of the editor. In
        // the other two placements both are on the right.
        EXPECT_EQ(place == sbpHorzLeftRight, down.x() < editor->width() / 2);
        for (const QPoint& corner : {up, down})
            EXPECT_TRUE(corner.x() >= 0 && corner.x() < editor->width() && corner.y() >= 0
                        && corner.y() < editor->height());
        // A click on a button must not take the focus, or the Return that follows would not reach
        // the editor.
        EXPECT_TRUE(editor->hasFocus());
        Press(Qt::Key_Return);
        EXPECT_EQ(staff.ValueAt(1, 2).ToString(), options.GridColSpinFastButtons ? "811" : "801");
        staff.Cancel();
    }
}

TEST_F(Grid, ANumbersEditorKeepsToTheRightAndATextsToTheLeft)
{
    for (const auto& [column, right] : {std::pair{2, true}, {0, false}}) {
        View().setFocus();
        View().FocusCell(1, column);
        Press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << column;
        // Column 2 is a number and column 0 a text, so the pair shows that the alignment follows
        // the type of the column.
        EXPECT_EQ(bool(editor->alignment() & Qt::AlignRight), right) << column;
        Press(Qt::Key_Escape);
    }
}

TEST_F(Grid, WithAutomaticWidthsTheColumnsShareTheGridsWidth)
{
    auto* header = View().findChild<QHeaderView*>();
    ASSERT_TRUE(header);
    ApplyOption(&TBaseGridOptions::ColumnAutoWidth, true);
    Settle();
    int total = 0;
    for (const int column : level.VisibleColumns())
        total += header->sectionSize(column);
    // Sharing the width in whole pixels can leave a small remainder, so the sum may differ from
    // the header's width by one pixel for each visible column.
    EXPECT_NEAR(total, header->width(), level.VisibleColumns().size());
}

TEST_F(Grid, TheLineEditorKeepsToThePrecisionAndShowsNull)
{
    // A precision of 5 with a scale of 2 makes "999.99" the largest value that fits, and it has
    // six characters. The typed "-1234567" stops after as many behind the sign, at "-123456".
    TMemoryDataSet numbers{{{.FieldName = "N", .DataType = ftFMTBcd, .Precision = 5, .Scale = 2}}, {{"999.99"}}};
    level.SetDataSet(&numbers);
    View().setFocus();
    View().FocusCell(0, 0);
    Press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    Type("-1234567");
    EXPECT_EQ(editor->text(), "-123456");
    editor->setText("999.99");
    Press(Qt::Key_Up);
    // A step is not held to the length that limits typing: 999.99 + 1 gives 1000.99, one character
    // longer than what could be typed.
    EXPECT_EQ(editor->text(), "1000.99");
    EXPECT_EQ(editor->placeholderText(), "");
    // The first Escape closes the editor and the second cancels the record, so nothing is left
    // pending when the level gets another data set.
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);

    // An editor on NULL shows it as the cell did, until something is typed.
    level.SetDataSet(&staff);
    View().setFocus();
    View().FocusCell(3, 2);
    Press(Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "");
    // The text of the editor is empty and the NULL text is only its placeholder, so it vanishes
    // with the first character and can never be stored as a value.
    EXPECT_EQ(editor->placeholderText(), level.Options().NullText);
    Press(Qt::Key_Escape);
}

TEST_F(Grid, TheRowForANewRecordAndAnEmptyGridSayWhatTheyAre)
{
    // Whether anything is drawn across the middle of a band of the rows' area.
    const auto inked = [&](int top, int bottom) {
        // Looks at the middle third of the width between the two heights and takes the pixel at
        // its upper left as the background. One pixel of another colour is enough.
        Settle();
        const QImage shown = View().viewport()->grab().toImage();
        const int left = shown.width() / 3, right = 2 * shown.width() / 3;
        const QColor back = shown.pixelColor(left, top);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (shown.pixelColor(x, y) != back)
                    return true;
        return false;
    };
    for (const bool newItemRow : {true, false}) {
        ApplyOption(&TBaseGridOptions::RootNewItemRow, newItemRow);
        const int firstRecord = View().CellRect(0, 0).top();
        // Without the row the first record starts at the top, and the test for ink is skipped.
        // With it, the band above the first record is searched, less a pixel at each end so that
        // border lines do not count as text.
        EXPECT_EQ(firstRecord > 0 && inked(1, firstRecord - 1), newItemRow);
    }
    // Without rows the middle of the area says so.
    const int height = View().viewport()->height();
    // The four records end above the middle of the view, so this band is blank at first. The same
    // band is then searched without any records, where only a message could draw something.
    EXPECT_FALSE(inked(height / 2 - 20, height / 2 + 20));
    while (!staff.IsEmpty())
        staff.Delete();
    EXPECT_TRUE(inked(height / 2 - 20, height / 2 + 20));
}

TEST_F(Grid, AClickOnTheRowForANewRecordBeginsOneInTheColumnClicked)
{
    ApplyOption(&TBaseGridOptions::RootNewItemRow, true);
    auto* header = View().findChild<QHeaderView*>();
    const int x = View().CellRect(0, 1).center().x();
    ASSERT_GT(View().CellRect(0, 1).top(), 2);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, {x, 2});
    EXPECT_EQ(staff.State(), DataSetState::Insert);
    EXPECT_EQ(level.FocusedColumn, 1) << header->logicalIndexAt(x);
    ASSERT_TRUE(View().IsEditing());
    Type("pilot");
    Press(Qt::Key_Return);
    // The new record already counts while it is still being inserted. Return has handed "pilot" to
    // the field, but nothing has stored the record yet.
    EXPECT_EQ(staff.RecordCount(), 5);
    EXPECT_TRUE(ColumnText(staff, "JOB").contains("pilot")) << ColumnText(staff, "JOB");
}

TEST_F(Grid, ARecordInsertedAtTheTopOfAGroupStaysInThatGroup)
{
    level.SetGrouping({{1}});
    TGridLines& lines = View().Lines();
    lines.SetAllExpanded(true);
    // Lists the captions of the group headers in the order shown. A blank job that made a group of
    // its own would appear here as a third entry.
    const auto groups = [&] {
        QStringList shown;
        for (int line = 0; line < lines.Count(); ++line) {
            if (lines.At(line).Type == TGridLine::GroupHeader)
                shown += lines.GroupCaption(lines.At(line).Index);
        }
        return shown.join(',');
    };
    ASSERT_EQ(groups(), "JOB: Analyst,JOB: Clerk");
    View().FocusCell(1, 0);
    ASSERT_EQ(staff.FieldByName("NAME").AsString(), "Ada");
    level.Navigate(NavigatorButton::Insert);
    ASSERT_EQ(staff.State(), DataSetState::Insert);
    EXPECT_EQ(groups(), "JOB: Analyst,JOB: Clerk");
}

TEST_F(Grid, AClickOnTheSignOfAGroupOpensAndClosesIt)
{
    level.SetGrouping({{1}});
    TGridLines& lines = View().Lines();
    lines.SetAllExpanded(false);
    ASSERT_EQ(lines.Count(), 2);
    // The sign stands just left of the first cell on a group's line and is about as large as the
    // font is high. Half that height left of the cell is therefore near the middle of the sign.
    const int size = View().fontMetrics().height();
    const auto clickSign = [&](int line) {
        const QRect cell = View().CellRect(line, 0);
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, {cell.left() - size / 2, cell.center().y()});
    };
    clickSign(1);
    EXPECT_TRUE(lines.IsExpanded(lines.At(1).Index));
    EXPECT_EQ(View().FocusedLine(), 1);
    // Two headers and the two records of Clerk make four lines. Closing the group takes the two
    // records away again.
    EXPECT_EQ(lines.Count(), 4);
    clickSign(1);
    EXPECT_FALSE(lines.IsExpanded(lines.At(1).Index));
    EXPECT_EQ(lines.Count(), 2);
}

TEST_F(Grid, TypingSearchesTheFocusedColumnInAnyCaseFromTheFocusedRecord)
{
    ApplyOption(&TBaseGridOptions::AutoSearch, true);
    View().setFocus();
    View().FocusCell(2, 1);
    Type("cl");
    // The search starts at row 2, which is an Analyst, and finds the next text that begins with
    // "cl" in any case: Clerk in row 3.
    EXPECT_EQ(staff.Row(), 3);
    EXPECT_EQ(level.FocusedColumn, 1);
    // What nothing starts with leaves the focus, and nothing is edited.
    Type("x");
    EXPECT_EQ(staff.Row(), 3);
    EXPECT_FALSE(View().IsEditing());
    EXPECT_FALSE(staff.IsEditing());
    EXPECT_EQ(ColumnText(staff, "JOB"), "Analyst,Clerk,Analyst,Clerk");
    // The letters typed add up to one text, which starts again after a pause.
    View().FocusCell(2, 0);
    // The wait has to be longer than the pause after which the typed letters are forgotten.
    // Without it "ad" would be added to the "clx" typed before and would find nothing.
    QTest::qWait(1600);
    Type("ad");
    // From row 2 no later name starts with "ad", so the search goes round to the top and finds
    // Ada. After the second pause, "d" alone finds Dora.
    EXPECT_EQ(staff.Row(), 0);
    QTest::qWait(1600);
    Type("d");
    EXPECT_EQ(staff.Row(), 3);
}

TEST_F(Grid, TheNavigatorsPageButtonsAndThePageKeysMoveByAPageEachWay)
{
    // The page size is set by hand so that the buttons have a known step: from row 0 to row 2 and
    // back.
    level.RowsPerPage = 2;
    View().FocusCell(0, 0);
    for (const auto& [button, row] : {std::pair{NavigatorButton::NextPage, 2}, {NavigatorButton::PriorPage, 0}}) {
        level.Navigate(button);
        EXPECT_EQ(staff.Row(), row) << static_cast<int>(button);
    }
    // The keys take the page that the view has room for.
    Press(Qt::Key_PageDown);
    // Four records end at row 3, so a page that is longer than the data stops there. The page size
    // is read again at this point because the view may have replaced the 2.
    EXPECT_EQ(staff.Row(), std::min(level.RowsPerPage, staff.RecordCount() - 1));
    EXPECT_GT(staff.Row(), 0);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(staff.Row(), 0);
}

TEST_F(Grid, TheNavigatorsPostTakesWhatIsBeingTypedAndItsCancelDropsIt)
{
    View().setFocus();
    View().FocusCell(0, 0);
    View().ShowEditor("Ava");
    ASSERT_TRUE(View().IsEditing());
    // The text is still in the editor and not yet in the field. Post has to take it from there
    // before it stores the record, or "Ava" would be lost.
    level.Navigate(NavigatorButton::Post);
    EXPECT_FALSE(staff.IsEditing());
    EXPECT_EQ(ColumnText(staff, "NAME"), "Ava,Борис,Chen,Dora");

    View().FocusCell(1, 0);
    View().ShowEditor("Eve");
    // Cancel has to drop both the text in the editor and the edit of the record. The names must be
    // the same as after the first half.
    level.Navigate(NavigatorButton::Cancel);
    EXPECT_FALSE(staff.IsEditing());
    EXPECT_EQ(ColumnText(staff, "NAME"), "Ava,Борис,Chen,Dora");
}

TEST_F(Grid, AReadOnlyColumnOpensNoEditorAndKeepsItsValue)
{
    staff.Field(0).ReadOnly = true;
    // Four ways to open an editor: typing, F2, Return and a click. The cell is focused before each
    // of them, which matters for the click, because it is a click on the already focused cell that
    // opens an editor.
    const std::function<void()> attempts[] = {
        [&] { Type("x"); },
        [&] { Press(Qt::Key_F2); },
        [&] { Press(Qt::Key_Return); },
        [&] { QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().CellRect(1, 0).center()); },
    };
    for (int attempt = 0; const auto& edit : attempts) {
        View().setFocus();
        View().FocusCell(1, 0);
        edit();
        EXPECT_FALSE(View().IsEditing()) << attempt;
        EXPECT_FALSE(staff.IsEditing()) << attempt;
        ++attempt;
    }
    EXPECT_EQ(ColumnText(staff, "NAME"), "Ada,Борис,Chen,Dora");
    // The column beside it takes what is typed.
    View().FocusCell(1, 1);
    // The neighbouring column proves that the grid as a whole still takes input, so the refusals
    // above come from the field's ReadOnly.
    Type("x");
    EXPECT_TRUE(View().IsEditing());
}

TEST_F(Grid, TheOptionsDecideWhereEnterTabAndANewRecordLeaveTheFocus)
{
    for (const bool onward : {false, true}) {
        TBaseGridOptions options;
        options.GoToNextCellOnEnter = onward;
        options.FocusFirstCellOnNewRecord = onward;
        grid.ApplyOptions(options);
        View().setFocus();
        View().FocusCell(1, 1);
        Press(Qt::Key_F2);
        Press(Qt::Key_Return);
        // Return closes the editor and then either stays in column 1 or goes on to column 2.
        EXPECT_EQ(level.FocusedColumn, onward ? 2 : 1) << "Enter " << onward;
        Press(Qt::Key_Insert);
        // The new record starts in column 0 only when its option is set. Otherwise the focus stays
        // in the column where Return left it, which is 1.
        EXPECT_EQ(level.FocusedColumn, onward ? 0 : 1) << "new record " << onward;
        staff.Cancel();
    }
    // Tab and Shift+Tab go round to the next and the prior line.
    View().FocusCell(1, 0);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(std::pair(View().FocusedLine(), level.FocusedColumn), std::pair(0, 4));
    Press(Qt::Key_Tab);
    EXPECT_EQ(std::pair(View().FocusedLine(), level.FocusedColumn), std::pair(1, 0));
}

TEST_F(Grid, TheOptionsDecideWhatAClickOpensAndShiftSelectsAndWhatTheEditorSelects)
{
    for (const bool on : {false, true}) {
        TBaseGridOptions options;
        options.ImmediateEditor = on;
        options.RowMultiSelect = on;
        options.GridColAutoSelect = on;
        grid.ApplyOptions(options);
        View().setFocus();
        View().FocusCell(0, 1);
        // The click goes to a cell that is not focused. Such a click normally only moves the
        // focus, so an editor here can come from ImmediateEditor alone.
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().CellRect(2, 0).center());
        EXPECT_EQ(View().IsEditing(), on) << "a click on another cell " << on;
        Press(Qt::Key_Escape);
        View().FocusCell(0, 1);
        Press(Qt::Key_Down, Qt::ShiftModifier);
        // Shift+Down extends the selection from row 0 to row 1 where several rows may be selected.
        // Otherwise it is an ordinary move, and row 1 is selected alone.
        EXPECT_EQ(View().SelectedRows(), (on ? QList{0, 1} : QList{1})) << on;
        Press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        // F2 opens the editor on row 1, column 1, whose text is "Clerk". GridColAutoSelect decides
        // whether the text starts out selected, so that typing would replace it.
        EXPECT_EQ(editor->selectedText(), on ? "Clerk" : "") << on;
        Press(Qt::Key_Escape);
    }
}

TEST_F(Grid, ACtrlClickAddsToTheSelectionWhereRowsMaySeveralBeAndAPlainClickSelectsOneAlone)
{
    for (const bool multiple : {true, false}) {
        ApplyOption(&TBaseGridOptions::RowMultiSelect, multiple);
        View().setFocus();
        View().FocusCell(0, 0);
        QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ControlModifier, View().CellRect(2, 0).center());
        EXPECT_EQ(View().SelectedRows(), (multiple ? QList{0, 2} : QList{2})) << multiple;
        // Also on a row of the selection.
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().CellRect(2, 0).center());
        // Row 2 is part of the selection already. A plain click on it must still drop row 0
        // instead of leaving the selection as it is.
        EXPECT_EQ(View().SelectedRows(), QList{2}) << multiple;
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().CellRect(1, 0).center());
        EXPECT_EQ(View().SelectedRows(), QList{1}) << multiple;
    }
}

TEST_F(Grid, RowsOpenedAnewUnderTheSameColumnsComeInTheOrderChosen)
{
    level.SetSorting({{2, true}});
    // The fields are the same as those of staff in name, type and order, which lets the level keep
    // its columns and with them the sorting.
    TMemoryDataSet again{{{"NAME"}, {"JOB"}, {"SAL", ftFMTBcd}, {"HIRED", ftTimeStamp}, {"PHOTO", ftBlob}},
                         {{"Eve", "Clerk", 100}, {"Finn", "Analyst", 4000}, {"Gus", "Clerk", 900}}};
    staff.CopyFrom(again);
    ASSERT_EQ(level.Sorting().size(), 1);
    QStringList names;
    for (int row = 0; row < staff.RecordCount(); ++row)
        names += staff.ValueAt(row, 0).ToString();
    // The rows arrive as 100, 4000 and 900. The kept order, SAL from the highest down, turns them
    // into Finn, Gus, Eve.
    EXPECT_EQ(names, (QStringList{"Finn", "Gus", "Eve"}));
}

TEST_F(Grid, RowsOpenedAnewWithAColumnOfAnotherTypeGetColumnsAnew)
{
    level.SetSorting({{2, true}});
    // SAL has no type given here and is a text, while it was a decimal before. This one difference
    // is enough for the columns to be made anew.
    TMemoryDataSet again{{{"NAME"}, {"JOB"}, {"SAL"}, {"HIRED", ftTimeStamp}, {"PHOTO", ftBlob}},
                         {{"Eve", "Clerk", "low"}, {"Finn", "Analyst", "high"}}};
    staff.CopyFrom(again);
    EXPECT_TRUE(level.Sorting().isEmpty()) << "a sorting by the number that SAL was is not kept";
    // The column takes a text now: what is typed is stored as it is.
    View().FocusCell(0, 2);
    Type("mid");
    Press(Qt::Key_Return);
    Press(Qt::Key_Down);
    EXPECT_EQ(staff.ValueAt(0, 2), TValue("mid"));
}

TEST_F(Grid, EscapeCancelsTheEditorThenTheRecord)
{
    // The text ends in a blank that must survive the edit, the number has decimals, and the date
    // is written in the form that ToString gives. Each can thus be compared with exactly what was
    // typed.
    for (const auto& [column, typed] : {std::pair{0, "1999 "}, {2, "1999.25"}, {3, "1999-12-31"}}) {
        SCOPED_TRACE(column);
        const TValue before = staff.ValueAt(1, column);
        View().FocusCell(1, column);
        Type("2020-01-01");
        EXPECT_TRUE(staff.IsEditing());
        // The first Escape throws away the editor's text and the field keeps its value, but the
        // record is still being edited. The second Escape ends that as well.
        Press(Qt::Key_Escape);
        EXPECT_FALSE(View().IsEditing());
        EXPECT_EQ(staff.Field(column).Value(), before);
        EXPECT_TRUE(staff.IsEditing());
        Press(Qt::Key_Escape);
        EXPECT_FALSE(staff.IsEditing());

        Type(typed);
        Press(Qt::Key_Return);
        // Return puts the value in the field and leaves the record open. Up then stores it, since
        // moving away from a changed record posts it.
        EXPECT_TRUE(staff.IsEditing());
        Press(Qt::Key_Up);
        EXPECT_FALSE(staff.IsEditing());
        EXPECT_EQ(staff.RecNo(), 1);
        EXPECT_EQ(staff.ValueAt(1, column).ToString(), typed);
        EXPECT_EQ(staff.RecordCount(), 4);
    }

    // A new record that is cancelled is gone; one that is posted is counted.
    View().FocusCell(3, 0);
    // Down on the last record appends a new one. Two Escapes, one for the editor and one for the
    // record, take it away and leave the focus on record 4.
    Press(Qt::Key_Down);
    EXPECT_EQ(staff.State(), DataSetState::Insert);
    Type("Eve");
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    EXPECT_EQ(staff.RecordCount(), 4);
    EXPECT_EQ(staff.RecNo(), 4);
    // Insert puts the new record before the focused one, so Fay comes ahead of Dora. Two Tabs lead
    // from NAME over JOB to SAL, where the 5 is typed.
    Press(Qt::Key_Insert);
    Type("Fay");
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Type("5");
    Press(Qt::Key_Return);
    EXPECT_EQ(staff.State(), DataSetState::Insert);
    Press(Qt::Key_Up);
    EXPECT_EQ(staff.RecordCount(), 5);
    // The name and the salary typed in the loop are still in row 1, so "1999 " keeps its blank
    // here and 1999.25 stands in second place.
    EXPECT_EQ(ColumnText(staff, "NAME"), "Ada,1999 ,Chen,Fay,Dora");
    EXPECT_EQ(ColumnText(staff, "SAL"), "3000.5,1999.25,2500,5,");
}

TEST_F(Grid, ANewRecordFromTheNavigatorTakesWhatIsTypedNext)
{
    // A second widget in the same window holds the focus, as when the user has been typing
    // elsewhere. If the navigator left the focus there, the name would end up in this line edit.
    QLineEdit elsewhere(&grid);
    TGridNavigator navigator(&grid);
    navigator.SetLevel(&level);
    elsewhere.show();
    navigator.show();
    elsewhere.setFocus();
    ASSERT_TRUE(WaitFor([&] { return elsewhere.hasFocus(); }));
    // Appended at the end, or inserted before the focused record.
    for (const auto& [button, typed, names] :
         {std::tuple{NavigatorButton::Append, "Eve", "Ada,Борис,Chen,Dora,Eve"},
          std::tuple{NavigatorButton::Insert, "Fay", "Ada,Борис,Chen,Dora,Fay,Eve"}}) {
        SCOPED_TRACE(typed);
        elsewhere.setFocus();
        ASSERT_TRUE(WaitFor([&] { return elsewhere.hasFocus(); }));
        navigator.Action(button)->trigger();
        EXPECT_TRUE(View().hasFocus());
        Type(typed);
        Press(Qt::Key_Return);
        EXPECT_TRUE(elsewhere.text().isEmpty());
        EXPECT_EQ(ColumnText(staff, "NAME"), names);
    }
}

TEST_F(Grid, ADateTypedAsTheColumnShowsDatesIsReadInThatForm)
{
    level.Columns()[3].SetDisplayFormat("dd.mm.yyyy");
    View().FocusCell(2, 3);
    Type("25.12.2022");
    Press(Qt::Key_Return);
    // ToString gives the value without the column's format, so day and month can be seen to have
    // gone to the right places.
    EXPECT_EQ(staff.FieldByName("HIRED").Value().ToString(), "2022-12-25");
}

TEST_F(Grid, AValueThatDoesNotFitStaysInTheEditor)
{
    TDialogScript dialogs;
    // The expected message has to be registered before the key that brings it up, because the
    // message would otherwise wait for an answer.
    dialogs.ExpectMessage("'1x' is not a valid number");
    View().FocusCell(1, 2);
    Type("1x");
    // Keeps the editor that was opened by typing. Tab tries to leave the cell, the text is
    // refused, and the first Escape is sent to this widget directly rather than to whatever has
    // the focus after the message.
    QWidget* editor = QApplication::focusWidget();
    Press(Qt::Key_Tab);
    ASSERT_TRUE(View().IsEditing());
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClick(&View(), Qt::Key_Escape);
    EXPECT_FALSE(staff.IsEditing());
    EXPECT_EQ(staff.Field(2).AsString(), "800");
}

TEST_F(Grid, AClickOnTheFocusedCellOpensItsEditorButNotOnABlob)
{
    const auto click = [&](int line, int column) {
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().CellRect(line, column).center());
    };
    // The first click only focuses the cell, and the second one finds it focused and opens the
    // editor. The same pair of clicks on column 4, a blob, opens nothing.
    click(1, 1);
    EXPECT_FALSE(View().IsEditing());
    click(1, 1);
    EXPECT_TRUE(View().IsEditing());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(View().IsEditing());
    click(2, 4);
    click(2, 4);
    EXPECT_FALSE(View().IsEditing());
}

TEST_F(Grid, DraggingWithTheButtonDownSelectsTheRowsOnTheWay)
{
    const auto drag = [&](int from, int to) {
        QTest::mousePress(View().viewport(), Qt::LeftButton, {}, View().CellRect(from, 1).center());
        // One move for each line on the way, as a slow hand would make it. The last one lies on
        // the line where the button is let go.
        for (int line = from + 1; line <= to; ++line) {
            const QPoint at = View().CellRect(line, 1).center();
            // The event names no button as its cause and the left one as held down. The held
            // button is what tells a drag from a mouse that merely passes over.
            QMouseEvent move(QEvent::MouseMove, at, View().viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(View().viewport(), &move);
        }
        QTest::mouseRelease(View().viewport(), Qt::LeftButton, {}, View().CellRect(to, 1).center());
    };
    drag(1, 3);
    EXPECT_EQ(View().SelectedRows(), (QList{1, 2, 3}));
    EXPECT_EQ(View().FocusedLine(), 3);
    EXPECT_EQ(level.FocusedColumn, 1);
    drag(0, 1);
    // A new press starts a new selection: rows 2 and 3 of the first drag are gone.
    EXPECT_EQ(View().SelectedRows(), (QList{0, 1}));
}

TEST_F(Grid, ADoubleClickOpensTheEditorOfACellAndHandsABlobToTheHost)
{
    // As a mouse does it: the first click of the two focuses the cell.
    const auto doubleClick = [&](int line, int column) {
        const QPoint at = View().CellRect(line, column).center();
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, at);
    };
    QList<int> handed;
    // The handler notes the column of each double click. It refers to a local list, so it is taken
    // off again before the test goes on to groups.
    level.Context().OnCellDoubleClick = [&](TGridLevel&, int column) { handed += column; };
    doubleClick(2, 1);
    EXPECT_TRUE(View().IsEditing());
    EXPECT_EQ(View().FocusedLine(), 2);
    Press(Qt::Key_Escape);
    doubleClick(1, 4);
    EXPECT_FALSE(View().IsEditing());
    // The handler hears of both double clicks, also of the one on JOB that opened an editor. For
    // the blob it is the only thing that happens.
    EXPECT_EQ(handed, (QList{1, 4}));
    level.Context().OnCellDoubleClick = nullptr;
    // On a group's line a double click opens or closes the group.
    level.SetGrouping({{1}});
    TGridLines& lines = View().Lines();
    ASSERT_EQ(lines.At(0).Type, TGridLine::GroupHeader);
    // The state is read instead of assumed, since the check only needs the double click to turn it
    // over.
    const bool expanded = lines.IsExpanded(lines.At(0).Index);
    doubleClick(0, 1);
    EXPECT_NE(lines.IsExpanded(lines.At(0).Index), expanded);
    EXPECT_FALSE(View().IsEditing());
}

TEST_F(Grid, TheCalendarOfADateCellSetsTheDayAndKeepsTheTime)
{
    struct Case {
        int Line;
        QDate Shown;
        const char* Picked;
    };
    // The three lines differ in what they hold. The first has a date with a time, whose nine
    // decimals must stay. The second has a date alone and gains no time. The third is NULL, so the
    // calendar opens on today.
    for (const auto& [line, shown, picked] : {Case{0, {2020, 1, 2}, "2022-02-03 03:04:05.123456789"},
                                              {1, {2021, 6, 1}, "2022-02-03"},
                                              {2, QDate::currentDate(), "2022-02-03"}}) {
        SCOPED_TRACE(line);
        // The calendar's popup took the window's activation with it.
        grid.activateWindow();
        View().setFocus();
        ASSERT_TRUE(WaitFor([&] { return View().hasFocus(); }));
        View().FocusCell(line, 3);
        View().ShowEditor();
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(edit);
        ASSERT_EQ(edit->actions().size(), 1);
        // The button for the calendar is the single action of the editor, which the ASSERT before
        // this makes sure of.
        edit->actions().first()->trigger();
        auto* calendar = QApplication::activePopupWidget()->findChild<QCalendarWidget*>();
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->selectedDate(), shown);
        // Emits the calendar's own signal instead of aiming a click at a day, whose place would
        // depend on the locale and the style.
        emit calendar->clicked({2022, 2, 3});
        EXPECT_EQ(edit->text(), picked);
        // The popup closes through the event loop, so it is given time before the check that none
        // is left. Escape then drops the picked date from the editor.
        Settle();
        EXPECT_FALSE(QApplication::activePopupWidget());
        QTest::keyClick(edit, Qt::Key_Escape);
    }
}

TEST_F(Grid, ACellHintShowsTheWholeTextOfAClippedCellOnly)
{
    const auto hintAt = [&](int line, int column) {
        // A hint from an earlier call would be taken for the answer to this one, so it has to be
        // gone before the new event is sent.
        QToolTip::hideText();
        EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = View().CellRect(line, column).center();
        QHelpEvent help(QEvent::ToolTip, at, View().viewport()->mapToGlobal(at));
        QApplication::sendEvent(View().viewport(), &help);
        // The hint's text may carry markup. Going through a document fragment leaves the plain
        // text, and an empty string stands for no hint.
        return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
    };
    // Room for three letters, so "Analyst" is clipped. Column 0 gets 200 pixels further down,
    // where "Ada" fits easily and so needs no hint.
    level.Columns()[1].Width = View().fontMetrics().horizontalAdvance("Ana");
    level.LayoutChanged();
    Settle();
    EXPECT_EQ(hintAt(0, 1), "") << "hints are off";
    ApplyOption(&TBaseGridOptions::GridCellHints, true);
    level.Columns()[1].Width = View().fontMetrics().horizontalAdvance("Ana");
    level.Columns()[0].Width = 200;
    level.LayoutChanged();
    Settle();
    EXPECT_EQ(hintAt(0, 1), "Analyst");
    EXPECT_EQ(hintAt(0, 0), "") << "a text that fits";
    QToolTip::hideText();
}

TEST_F(Grid, AResizedGridPagesByTheLinesThatNowFit)
{
    const int tall = level.RowsPerPage;
    grid.resize(760, 160);
    // The page size changes when the resize has been handled, so it is waited for. Only the
    // direction is checked, as the number of lines depends on the font.
    EXPECT_TRUE(WaitFor([&] { return level.RowsPerPage < tall; })) << tall;
}

TEST(GridFetching, DownFromTheLastFetchedRowFetchesTheNext)
{
    TCountingDataSet numbers(200);
    numbers.Open();
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&numbers, "NUMBERS");
    grid.resize(400, 300);
    grid.show();
    grid.activateWindow();
    auto& view = *grid.ViewOf(level);
    view.setFocus();
    ASSERT_TRUE(WaitFor([&] { return view.hasFocus(); }));
    const int fetched = numbers.RecordCount();
    // If the grid had fetched all 200 rows for its first display, there would be nothing left to
    // fetch and the test would show nothing.
    ASSERT_LT(fetched, 200);
    for (int line = 0; line < fetched; ++line)
        QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.FocusedLine(), fetched);
    EXPECT_EQ(numbers.Field(0).AsString(), QString::number(fetched + 1));
}

TEST_F(Grid, DownFromTheLastRecordAppendsOneNewRecordUntilItIsFilledIn)
{
    View().FocusCell(3, 0);
    Press(Qt::Key_Down);
    EXPECT_EQ(staff.State(), DataSetState::Insert);
    EXPECT_EQ(staff.RecordCount(), 5);
    Press(Qt::Key_Down);
    EXPECT_EQ(staff.State(), DataSetState::Insert);
    // The second Down finds the new record still blank and stays on it. Otherwise a held key would
    // fill the data with empty records.
    EXPECT_EQ(staff.RecordCount(), 5) << "a blank record takes no other after it";
    Type("Eve");
    Press(Qt::Key_Return);
    // With a name in it the record is stored, and a further one begins, which makes six. Cancel
    // takes away the blank sixth, and Eve stays.
    Press(Qt::Key_Down);
    EXPECT_EQ(staff.State(), DataSetState::Insert);
    EXPECT_EQ(staff.RecordCount(), 6);
    staff.Cancel();
    EXPECT_EQ(ColumnText(staff, "NAME"), "Ada,Борис,Chen,Dora,Eve");
}

TEST_F(Grid, ABookmarkLeadsBackToItsRecordUntilTheDataIsOpenedAgain)
{
    EXPECT_FALSE(level.CanNavigate(NavigatorButton::GotoBookmark));
    staff.SetRow(2);
    level.Navigate(NavigatorButton::SaveBookmark);
    staff.First();
    ASSERT_TRUE(level.CanNavigate(NavigatorButton::GotoBookmark));
    level.Navigate(NavigatorButton::GotoBookmark);
    EXPECT_EQ(staff.Row(), 2);
    staff.Close();
    staff.Open();
    // Closing and opening makes the rows anew, so the bookmark no longer stands for one of them
    // and the button must be off again.
    EXPECT_FALSE(level.CanNavigate(NavigatorButton::GotoBookmark));
}

TEST_F(Grid, TheNavigatorOffersOnlyTheMovesAndChangesThatCanBeMadeFromTheFocusedRecord)
{
    TMemoryDataSet none{{{"NAME"}}, {}};
    TGridLevel& empty = grid.Root().AddDetail(&none, "NONE");
    TGridLevel& detail = AddProjects();
    TGridNavigator navigator(&grid);
    const auto offered = [&] {
        QStringList names;
        // Takes the actions from the first to Cancel, which relies on the navigator adding them in
        // the order of the enum. Those after Cancel are left out of the comparison.
        for (const QAction* action : navigator.actions().first(static_cast<int>(NavigatorButton::Cancel) + 1)) {
            if (action->isEnabled())
                names += action->objectName().mid(QStringLiteral("aNavigator").size());
        }
        return names.join(',');
    };
    struct Case {
        const char* Where;
        TGridLevel* Shown;
        std::function<void()> Step;
        QString Offered;
    };
    const QString changes = "Insert,Append,Delete,Edit";
    // The cases are not independent: each step goes on from the state the one before it left.
    // "edited" edits the last record that "last" moved to, and "read-only" has to cancel that edit
    // first.
    for (const auto& [where, shown, step, expected] :
         {Case{"first", &level, [] {}, "Next,NextPage,Last," + changes},
          Case{"second", &level, [&] { staff.SetRow(1); }, "First,PriorPage,Prior,Next,NextPage,Last," + changes},
          Case{"last", &level, [&] { staff.Last(); }, "First,PriorPage,Prior," + changes},
          Case{"edited", &level, [&] { staff.Edit(); }, "First,PriorPage,Prior,Insert,Append,Delete,Post,Cancel"},
          Case{"read-only", &level,
               [&] {
                   // The open edit has to end before editing is forbidden. The level is then told
                   // by LayoutChanged, as AllowEditing is set directly.
                   staff.Cancel();
                   level.AllowEditing = false;
                   level.LayoutChanged();
               },
               "First,PriorPage,Prior"},
          Case{"empty", &empty, [] {}, "Insert,Append"},
          Case{"detail", &detail, [] {}, "Next,NextPage,Last,Insert,Delete,Edit"}}) {
        navigator.SetLevel(shown);
        step();
        EXPECT_EQ(offered(), expected) << where;
    }
}

TEST_F(Grid, TheNavigatorShowsTheEditingButtonsOnlyWhereEditingIsAllowedAndItsHintsAsAsked)
{
    TGridNavigator navigator(&grid);
    navigator.SetLevel(&level);
    navigator.show();
    using enum NavigatorButton;
    const auto shown = [&](NavigatorButton button) { return navigator.Action(button)->isVisible(); };
    const auto hint = [&](NavigatorButton button) {
        return navigator.widgetForAction(navigator.Action(button))->toolTip();
    };
    EXPECT_TRUE(shown(Insert) && shown(Edit) && shown(Cancel));
    // The hint names the key that does the same as the button.
    EXPECT_EQ(hint(Edit), "Edit record (F2)");
    // A filter is not offered on a binary column.
    EXPECT_TRUE(navigator.Action(NavigatorButton::Filter)->isEnabled());
    // Column 4 is PHOTO. The focus is set directly in the level, so LayoutChanged is what lets the
    // navigator look at it again.
    level.FocusedColumn = 4;
    level.LayoutChanged();
    EXPECT_FALSE(navigator.Action(NavigatorButton::Filter)->isEnabled());

    level.AllowEditing = false;
    ApplyOption(&TBaseGridOptions::ShowNavigatorHints, false);
    level.LayoutChanged();
    for (const NavigatorButton button : {Insert, Append, Delete, Edit, Post, Cancel})
        EXPECT_FALSE(shown(button)) << int(button);
    // Buttons that only move or refresh must stay when the ones that change records go.
    EXPECT_TRUE(shown(First) && shown(Refresh));
    EXPECT_EQ(hint(First), "");
}

TEST_F(Grid, AStoredGroupingComesBackWhereGroupingIsAllowedAndTheSortingWhenAsked)
{
    // Writes sort keys as the column's number with '+' for ascending and '-' for descending, so
    // column 0 from the top down becomes "0-".
    const auto texts = [](const QList<TSortKey>& keys) {
        QStringList shown;
        for (const TSortKey& key : keys)
            shown += QString::number(key.Column) + (key.Descending ? '-' : '+');
        return shown.join(',');
    };
    level.SetGrouping({{1, false}});
    level.SetSorting({{0, true}});
    level.SaveLayout(TRegistryKey("\\Layout"));
    for (const auto& [allowGrouping, withSorting] : {std::pair{true, true}, {true, false}, {false, true}}) {
        // Both are emptied before each restore, so whatever is found afterwards must have come
        // from the stored layout.
        level.SetGrouping({});
        level.SetSorting({});
        level.AllowGrouping = allowGrouping;
        // The grouping depends on the level's AllowGrouping and the sorting on the argument. The
        // three cases show that neither one drags the other along.
        level.RestoreLayout(TRegistryKey("\\Layout"), withSorting);
        EXPECT_EQ(texts(level.Grouping()), allowGrouping ? "1+" : "") << allowGrouping << withSorting;
        EXPECT_EQ(texts(level.Sorting()), withSorting ? "0-" : "") << allowGrouping << withSorting;
    }
}

TEST_F(Grid, KeysSelectEveryRecordOrUpToEitherEnd)
{
    ApplyOption(&TBaseGridOptions::RowMultiSelect, true);
    struct Case {
        int From;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Focused;
        QList<int> Selected;
    };
    // Ctrl and Shift together extend the selection from the starting row to the end that the key
    // names: from row 1, End selects 1 to 3. With Ctrl alone the focus jumps and takes the
    // selection with it.
    const Qt::KeyboardModifiers extending = Qt::ControlModifier | Qt::ShiftModifier;
    for (const auto& [from, key, modifiers, focused, selected] :
         {Case{1, Qt::Key_A, Qt::ControlModifier, 1, {0, 1, 2, 3}}, Case{0, Qt::Key_End, extending, 3, {0, 1, 2, 3}},
          Case{3, Qt::Key_Home, extending, 0, {0, 1, 2, 3}}, Case{1, Qt::Key_End, extending, 3, {1, 2, 3}},
          Case{0, Qt::Key_End, Qt::ControlModifier, 3, {3}}, Case{3, Qt::Key_Home, Qt::ControlModifier, 0, {0}}}) {
        // Focusing a cell starts a selection of that row alone, so a case does not see the rows
        // that the previous one selected.
        View().FocusCell(from, 0);
        Press(key, modifiers);
        EXPECT_EQ(View().FocusedLine(), focused) << from << ' ' << key;
        EXPECT_EQ(View().SelectedRows(), selected) << from << ' ' << key;
    }
}

TEST_F(Grid, AFocusedGroupRowSelectsNoRecord)
{
    level.SetGrouping({{1}});
    View().Lines().SetAllExpanded(true);
    View().FocusCell(0, 0);
    ASSERT_EQ(View().Lines().At(0).Type, TGridLine::GroupHeader);
    EXPECT_EQ(View().SelectedRows(), QList<int>());
    View().FocusCell(1, 0);
    EXPECT_EQ(View().SelectedRows(), QList{staff.Row()});
}

TEST_F(Grid, RightAndLeftOpenAndCloseAFocusedGroupAndMoveAlongARecord)
{
    TGridLines& lines = FocusTheFirstOfClosedGroups();
    ASSERT_EQ(lines.At(0).Type, TGridLine::GroupHeader);
    Press(Qt::Key_Right);
    EXPECT_TRUE(lines.IsExpanded(lines.At(0).Index));
    Press(Qt::Key_Left);
    EXPECT_FALSE(lines.IsExpanded(lines.At(0).Index));
    EXPECT_EQ(View().FocusedLine(), 0);
    Press(Qt::Key_Right);
    View().FocusCell(1, 0);
    Press(Qt::Key_Right);
    EXPECT_EQ(level.FocusedColumn, 1);
    Press(Qt::Key_Left);
    EXPECT_EQ(level.FocusedColumn, 0);
}

TEST_F(Grid, PlusAndMinusOpenAndCloseTheFirstGroupAsAnyOther)
{
    TGridLines& lines = FocusTheFirstOfClosedGroups();
    ASSERT_EQ(lines.At(0).Type, TGridLine::GroupHeader);
    // The keys of the main keyboard, not only those of the keypad.
    Press(Qt::Key_Plus);
    EXPECT_TRUE(lines.IsExpanded(lines.At(0).Index));
    Press(Qt::Key_Minus);
    EXPECT_FALSE(lines.IsExpanded(lines.At(0).Index));
    // Closing must leave the focus on the header, so that the next key acts on the same group.
    EXPECT_EQ(View().FocusedLine(), 0);
}

TEST_F(Grid, EnterOnAGroupOpensAndClosesItInsteadOfEditing)
{
    TGridLines& lines = FocusTheFirstOfClosedGroups();
    ASSERT_EQ(lines.At(0).Type, TGridLine::GroupHeader);
    // The group starts closed, so the first Return opens it and the second closes it again.
    for (const bool expanded : {true, false}) {
        Press(Qt::Key_Return);
        EXPECT_EQ(lines.IsExpanded(lines.At(0).Index), expanded);
        EXPECT_FALSE(View().IsEditing());
    }
}

TEST_F(Grid, AnEditorAlwaysShownOpensOnTheCellThatTakesTheFocus)
{
    for (const bool always : {false, true}) {
        ApplyOption(&TBaseGridOptions::AlwaysShowEditor, always);
        View().setFocus();
        View().FocusCell(1, 1);
        EXPECT_EQ(View().IsEditing(), always) << always;
        if (View().IsEditing())
            Press(Qt::Key_Escape);
        staff.Cancel();
    }
}

TEST_F(Grid, F2OnALargeObjectHandsItToItsEditorAndTheNavigatorsFilterButtonOpensTheColumnsFilter)
{
    QList<int> handed;
    // Collects the columns for which the level asks for an outside editor of large objects. The
    // handler refers to a local list and is removed after the check.
    level.Context().OnEditBlob = [&](TGridLevel&, int column) { handed += column; };
    View().setFocus();
    View().FocusCell(0, 4);
    Press(Qt::Key_F2);
    EXPECT_EQ(handed, QList{4});
    level.Context().OnEditBlob = nullptr;

    level.AllowFiltering = true;
    level.FocusedColumn = 2;
    TDialogScript dialogs;
    // The steps are prepared first and carried out while Navigate below is running the dialog.
    // Greater than 900 keeps Ada with 3000.5 and Chen with 2500; Dora's NULL does not match.
    dialogs.Expect("TfmCustomFilter", [](TDriver& ui) {
        ui.Set("cbFirst", int(FilterOperator::Greater)).Type("edFirst", "900").Click("buOK");
    });
    level.Navigate(NavigatorButton::Filter);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ColumnText(staff, "NAME"), "Ada,Chen");
}

TEST_F(Grid, SelectsWithShiftAndControl)
{
    Press(Qt::Key_Down, Qt::ShiftModifier);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ControlModifier, View().CellRect(3, 1).center());
    // Shift+Down from row 0 selects rows 0 and 1, and the Ctrl click adds row 3 without filling in
    // row 2.
    EXPECT_EQ(View().SelectedRows(), (QList{0, 1, 3}));
    // A move made through the data set starts the selection anew, just as a plain key would. From
    // row 3 it leads to row 2, which is then the only one selected.
    staff.Prior();
    EXPECT_EQ(View().SelectedRows(), QList{2});
    // A plain click selects its row alone, and so does any click where one row at a time is selected.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ControlModifier, View().CellRect(0, 1).center());
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().CellRect(1, 1).center());
    EXPECT_EQ(View().SelectedRows(), QList{1});
    ApplyOption(&TBaseGridOptions::RowMultiSelect, false);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ControlModifier, View().CellRect(3, 1).center());
    EXPECT_EQ(View().SelectedRows(), QList{3});
}

TEST_F(Grid, AGroupOpenedForTheFirstRecordOfAnEmptyGridStaysOpenWhenItIsPosted)
{
    level.SetGrouping({{1}});
    while (!staff.IsEmpty())
        staff.Delete();
    TGridLines& lines = View().Lines();
    lines.SetAllExpanded(false);
    staff.Append();
    staff.FieldByName("NAME").SetValue("Eve");
    staff.FieldByName("JOB").SetValue("Clerk");
    // The pending record has got its job from code, so the lines are rebuilt to give it a group
    // header that can be opened.
    lines.Rebuild();
    ASSERT_EQ(lines.At(0).Type, TGridLine::GroupHeader);
    lines.SetExpanded(lines.At(0).Index, true);
    staff.Post();
    lines.Rebuild();
    ASSERT_EQ(lines.At(0).Type, TGridLine::GroupHeader);
    // Posting may change the place or number of the record, and the lines are built again. The
    // group has to be recognised as the one that was opened, or the user's new record would vanish
    // into a closed group.
    EXPECT_TRUE(lines.IsExpanded(lines.At(0).Index));
    EXPECT_EQ(lines.Count(), 2);
}

TEST_F(Grid, GroupsCarryTheirSummaries)
{
    level.Columns()[2].Summary(SummaryPlace::GroupHeader) = {SummaryKind::Average};
    level.Columns()[2].Summary(SummaryPlace::Footer) = {SummaryKind::Sum, "0.00"};
    // Sorted from the top down, Clerk is the first group. Its average is 800 and not 400, because
    // Dora's missing salary does not count as zero.
    level.SetGrouping({{1, true}});
    TGridLines& lines = View().Lines();
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.GroupCaption(0), "JOB: Clerk  (SAL Average = 800)");
    // Group -1 stands for the table as a whole, whose footer takes the format of the summary:
    // 6300.5 becomes "6300.50".
    EXPECT_EQ(lines.SummaryText(-1, 2, SummaryPlace::Footer), "6300.50");

    staff.Locate({"NAME"}, {"Chen"});
    EXPECT_EQ(lines.Count(), 4);
    EXPECT_EQ(View().FocusedLine(), 3);
}

TEST_F(Grid, AGroupsFooterShowsItsSummaryUnderItsColumn)
{
    level.Columns()[2].Summary(SummaryPlace::GroupFooter) = {SummaryKind::Sum};
    level.SetGrouping({{1}});
    level.LayoutChanged();
    View().Lines().SetAllExpanded(true);
    Settle();
    const QImage shown = View().viewport()->grab().toImage();
    // Whether a cell has anything on it beside the colour of its first pixel.
    const auto inked = [&](int line, int column) {
        // Here the background is the first pixel of the cell itself, so a footer painted in
        // another colour than the records does not count as ink.
        const QRect cell = View().CellRect(line, column);
        const QColor back = shown.pixelColor(cell.topLeft());
        for (int y = cell.top(); y < cell.bottom(); ++y)
            for (int x = cell.left(); x < cell.right(); ++x)
                if (shown.pixelColor(x, y) != back)
                    return true;
        return false;
    };
    TGridLines& lines = View().Lines();
    QString types;
    for (int line = 0; line < lines.Count(); ++line) {
        // A footer is marked 'S' if there is something under SAL and nothing under NAME, which
        // shows that the sum stands in its own column. Records add nothing to the string.
        if (lines.At(line).Type == TGridLine::GroupFooter)
            types += inked(line, 2) && !inked(line, 0) ? 'S' : '?';
        else if (lines.At(line).Type == TGridLine::GroupHeader)
            types += '+';
    }
    EXPECT_EQ(types, "+S+S");
}

TEST_F(Grid, FocusingARecordInACollapsedGroupOpensThatGroupAlone)
{
    level.SetGrouping({{1}});
    TGridLines& lines = View().Lines();
    // Writes a '+' for a group header and the name for a record, so the string shows both which
    // groups are open and in what order.
    const auto shown = [&] {
        QStringList texts;
        for (int line = 0; line < lines.Count(); ++line)
            texts += lines.At(line).Type == TGridLine::Record ? staff.ValueAt(lines.At(line).Index, 0).ToString()
                                                              : QString("+");
        return texts.join(',');
    };
    ASSERT_EQ(shown(), "+,+");
    // Analyst holds Ada and Chen, Clerk Борис and Dora; each case starts from another record.
    for (const auto& [name, expected] : {std::pair{"Борис", "+,+,Борис,Dora"},
                                         {"Chen", "+,Ada,Chen,+"},
                                         {"Dora", "+,+,Борис,Dora"},
                                         {"Ada", "+,Ada,Chen,+"}}) {
        // Both groups are closed before each search, so a group that is open afterwards was opened
        // by the search.
        lines.SetAllExpanded(false);
        ASSERT_TRUE(staff.Locate({"NAME"}, {name}));
        EXPECT_EQ(shown(), expected) << name;
    }
}

TEST(GridSummaries, TakeOnlyTheValuesThatAreThere)
{
    // Group "a" holds 3, an empty cell and 6, group "b" only empty cells.
    TMemoryDataSet data{{{"KIND"}, {"QTY", ftInteger}}, {{"a", 3}, {"a"}, {"a", 6}, {"b"}, {"b"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&data, "DATA");
    level.SetGrouping({{0}});
    struct Case {
        SummaryKind Kind;
        QString Total, OfA, OfB;
    };
    // Empty cells take no part in any kind. The count is 2 although there are five rows, and the
    // average is 9 / 2 = 4.5. A group without a value counts 0, while its sum, average, minimum
    // and maximum stay blank rather than showing a zero.
    for (const auto& [kind, total, ofA, ofB] :
         {Case{SummaryKind::Sum, "9", "9", ""}, Case{SummaryKind::Count, "2", "2", "0"},
          Case{SummaryKind::Average, "4.5", "4.5", ""}, Case{SummaryKind::Minimum, "3", "3", ""},
          Case{SummaryKind::Maximum, "6", "6", ""}}) {
        level.Columns()[1].Summary(SummaryPlace::Footer) =
            level.Columns()[1].Summary(SummaryPlace::GroupFooter) = {kind};
        level.LayoutChanged();
        TGridLines& lines = grid.ViewOf(level)->Lines();
        ASSERT_EQ(lines.GroupCaption(0), "KIND: a");
        EXPECT_EQ(lines.SummaryText(-1, 1, SummaryPlace::Footer), total) << static_cast<int>(kind);
        // The first argument picks the group: 0 is "a", 1 is "b", and -1 is the whole table.
        EXPECT_EQ(lines.SummaryText(0, 1, SummaryPlace::GroupFooter), ofA) << static_cast<int>(kind);
        EXPECT_EQ(lines.SummaryText(1, 1, SummaryPlace::GroupFooter), ofB) << static_cast<int>(kind);
    }
}

TEST(GridSummaries, AnAverageIsRoundedToSixPlacesAndEveryKindFollowsItsFormat)
{
    TMemoryDataSet data{{{"QTY", ftInteger}, {"AT", ftDateTime}},
                        {{1, "2024-03-01 10:00:00"}, {2, "2024-01-15"}, {2, "2024-02-29 23:59:59"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&data, "DATA");
    struct Case {
        int Column;
        SummaryKind Kind;
        QString Format, Text;
    };
    // The sum is 5 over 3 rows, 1.666667 without a format and 1.67 with "0.00". The average of the
    // dates counts from 15 January: 0, about 46.4 and just under 46 days give about 30.8, which
    // falls on 14 February.
    for (const auto& [column, kind, format, text] :
         {Case{0, SummaryKind::Average, "", "1.666667"}, Case{0, SummaryKind::Average, "0.00", "1.67"},
          Case{0, SummaryKind::Sum, "", "5"}, Case{0, SummaryKind::Sum, "0.0", "5.0"},
          Case{0, SummaryKind::Count, "", "3"}, Case{0, SummaryKind::Maximum, "0.000", "2.000"},
          Case{1, SummaryKind::Minimum, "dd.mm.yyyy", "15.01.2024"},
          Case{1, SummaryKind::Maximum, "yyyy-mm-dd hh:nn", "2024-03-01 10:00"},
          Case{1, SummaryKind::Average, "yyyy-mm-dd", "2024-02-14"}}) {
        level.Columns()[column].Summary(SummaryPlace::Footer) = {kind, format};
        level.LayoutChanged();
        EXPECT_EQ(grid.ViewOf(level)->Lines().SummaryText(-1, column, SummaryPlace::Footer), text)
            << static_cast<int>(kind) << ' ' << format;
    }
}

TEST(GridSummaries, AGroupCaptionNamesEachKindAndOmitsThemWhenSummariesAreOff)
{
    TMemoryDataSet data{{{"KIND"}, {"QTY", ftInteger}}, {{"a", 3}, {"a"}, {"a", 6}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&data, "DATA");
    level.SetGrouping({{0}});
    // The caption has the group's value first and then, after two blanks, the column, the kind and
    // the result in brackets. The count is 2 because the row without a quantity is left out.
    for (const auto& [kind, caption] : {std::pair{SummaryKind::Sum, "KIND: a  (QTY Sum = 9)"},
                                        {SummaryKind::Minimum, "KIND: a  (QTY Minimum = 3)"},
                                        {SummaryKind::Maximum, "KIND: a  (QTY Maximum = 6)"},
                                        {SummaryKind::Count, "KIND: a  (QTY Count = 2)"},
                                        {SummaryKind::Average, "KIND: a  (QTY Average = 4.5)"},
                                        {SummaryKind::None, "KIND: a"}}) {
        for (const bool shown : {true, false}) {
            // With summaries switched off the caption is the same as with no summary chosen, so
            // neither leaves empty brackets behind.
            level.ShowSummaries = shown;
            level.Columns()[1].Summary(SummaryPlace::GroupHeader) = {kind};
            level.LayoutChanged();
            EXPECT_EQ(grid.ViewOf(level)->Lines().GroupCaption(0), shown ? caption : "KIND: a")
                << static_cast<int>(kind) << shown;
        }
    }
}

TEST(GridSummaries, ACountIsAWholeNumberWhateverTheColumnsFormat)
{
    TMemoryDataSet data{{{"PRICE", ftFMTBcd}}, {{"1.5"}, {}, {"2"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&data, "DATA");
    level.Columns()[0].SetDisplayFormat("0.00");
    // The column's "0.00" applies to results that are values of the column, such as 3.50 and 2.00.
    // A count is a number of values and stays "2", unless the summary has a format of its own,
    // which gives "2.0".
    for (const auto& [kind, format, text] : {std::tuple{SummaryKind::Count, "", "2"},
                                             {SummaryKind::Sum, "", "3.50"},
                                             {SummaryKind::Maximum, "", "2.00"},
                                             {SummaryKind::Count, "0.0", "2.0"}}) {
        level.Columns()[0].Summary(SummaryPlace::Footer) = {kind, format};
        level.LayoutChanged();
        EXPECT_EQ(grid.ViewOf(level)->Lines().SummaryText(-1, 0, SummaryPlace::Footer), text)
            << static_cast<int>(kind) << ' ' << format;
    }
}

TEST(GridSummaryDialog, ShowsAndChangesTheKindAndFormatOfTheFocusedColumnInEachPlace)
{
    TMemoryDataSet data{{{"NAME"}, {"QTY", ftInteger}, {"PRICE", ftFMTBcd}}, {{"a", 1, "2.5"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&data, "DATA");
    // Two columns start with different summaries in different places, so a dialog that mixed up
    // columns or places would show the wrong choice.
    level.Columns()[1].Summary(SummaryPlace::Footer) = {SummaryKind::Sum, "0.0"};
    level.Columns()[2].Summary(SummaryPlace::GroupFooter) = {SummaryKind::Average, "#,##0.00"};
    TDialogScript dialogs;
    dialogs.Expect("TfmGridSummary", [&](TDriver& ui) {
        auto& columns = ui.Find<TTreeList>("tlColumn");
        struct Case {
            int Column;
            const char *Footer, *FooterFormat, *GroupFooter, *GroupFooterFormat;
        };
        // The nodes are visited out of order, ending on one without summaries. The buttons and
        // texts must be filled anew each time, also with "none" and an empty format.
        for (const auto& [column, footer, footerFormat, groupFooter, groupFooterFormat] :
             {Case{1, "rbFSum", "0.0", "rbGFNone", ""}, Case{2, "rbFNone", "", "rbGFAverage", "#,##0.00"},
              Case{0, "rbFNone", "", "rbGFNone", ""}}) {
            columns.SetFocusedNode(columns.Node(column));
            EXPECT_TRUE(ui.IsChecked(footer) && ui.IsChecked(groupFooter)) << column;
            EXPECT_EQ(ui.Text("edFFormat"), footerFormat) << column;
            EXPECT_EQ(ui.Text("edGFFormat"), groupFooterFormat) << column;
        }
        columns.SetFocusedNode(columns.Node(2));
        // Changes two places of column 2 and leaves its group footer alone. The checks after the
        // dialog look for all three, and for the untouched footer of column 1.
        ui.Click("rbFMaximum").Type("edFFormat", "0");
        ui.Click("rbGHMinimum").Type("edGHFormat", "0.00");
        ui.Click("buOK");
    });
    ShowGridSummaryDialog(level);
    const auto shown = [&](int column, SummaryPlace place = SummaryPlace::Footer) {
        const TGridSummary& summary = level.Columns()[column].Summary(place);
        return std::pair(summary.Kind, summary.Format);
    };
    EXPECT_EQ(shown(2), std::pair(SummaryKind::Maximum, QString("0")));
    EXPECT_EQ(shown(2, SummaryPlace::GroupHeader), std::pair(SummaryKind::Minimum, QString("0.00")));
    EXPECT_EQ(shown(2, SummaryPlace::GroupFooter), std::pair(SummaryKind::Average, QString("#,##0.00")));
    EXPECT_EQ(shown(1), std::pair(SummaryKind::Sum, QString("0.0")));
}

TEST(GridGroups, RecordsStandOnlyUnderTheInnermostGroups)
{
    TMemoryDataSet data{{{"KIND"}, {"NAME"}}, {{"a", "x"}, {"b", "y"}, {"a", "y"}, {"a", "x"}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&data, "DATA");
    // The two rows "a", "x" are first and last in the data, yet they must end up under one header.
    // The grouping therefore has to order the rows and not just compare neighbours.
    level.SetGrouping({{0}, {1}});
    TGridLines& lines = grid.ViewOf(level)->Lines();
    lines.SetAllExpanded(true);
    QString shown;
    for (int line = 0; line < lines.Count(); ++line)
        shown += lines.At(line).Type == TGridLine::Record        ? 'R'
                 : lines.At(line).Type == TGridLine::GroupHeader ? 'G'
                                                                 : '-';
    // a: x (two records), y (one); b: y (one).
    EXPECT_EQ(shown, "GGRRGRGGR");
}

TEST(GridGroups, ASortedGroupedGridSortsWithinEachGroup)
{
    // The sort of a grouped grid comes after its groups: each kind is one group, empty kinds together, and the names
    // are in order within it; equal names keep their order.
    TMemoryDataSet data{{{"KIND"}, {"NAME"}, {"N", ftInteger}},
                        {{"b", "Ann", 1},
                         {"a", "Cy", 2},
                         {TValue(), "Bo", 3},
                         {"b", "Al", 4},
                         {"a", "Cy", 5},
                         {TValue(), "Ax", 6},
                         {"a", "Bea", 7}}};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&data, "DATA");
    // The sorting is set before the grouping on purpose: the groups come first in the order of the
    // rows, whichever of the two was set first.
    level.SetSorting({{1}});
    level.SetGrouping({{0}});
    TGridLines& lines = grid.ViewOf(level)->Lines();
    ASSERT_EQ(lines.Count(), 3);
    // N names the original rows. The empty kinds come first with Ax 6 and Bo 3, then "a" with Bea
    // 7 and the two Cy as 2 and 5, then "b" with Al 4 and Ann 1.
    EXPECT_EQ(ColumnText(data, "N"), "6,3,7,2,5,4,1");
    EXPECT_EQ(lines.GroupCaption(1), "KIND: a");
    EXPECT_EQ(lines.GroupCaption(2), "KIND: b");
    level.SetSorting({{1, true}});
    // Only the names turn round. The kinds keep their ascending order, and the two Cy stay as 2
    // and 5 because equal names are not reversed.
    EXPECT_EQ(ColumnText(data, "N"), "3,6,2,5,7,1,4");
}

TEST_F(Grid, TheFilterLineSwitchesTheFilterOffAndOnAgainAndClearsIt)
{
    // A filter brings up the line with the check box, whose tick shows that the filter is at work.
    level.SetFilter({{{"JOB", {{FilterOperator::Equal, "Clerk"}}}}});
    auto* active = grid.findChild<QCheckBox*>("chFilterActive");
    ASSERT_TRUE(active && active->isVisible() && active->isChecked());
    EXPECT_EQ(ColumnText(staff, "NAME"), "Борис,Dora");
    for (const bool on : {false, true}) {
        active->click();
        // Switching off keeps the conditions and only clears the Active flag, which is why the
        // second click can bring the same two rows back.
        EXPECT_EQ(level.Filter().Active, on);
        EXPECT_EQ(ColumnText(staff, "NAME"), on ? "Борис,Dora" : "Ada,Борис,Chen,Dora") << on;
        EXPECT_TRUE(active->isVisible()) << "the line stays to switch the filter on again";
        EXPECT_EQ(active->isChecked(), on);
    }
    QToolButton* clear = nullptr;
    // The button is recognised by its hint, so the text compared here has to follow any change to
    // that hint.
    for (QToolButton* button : grid.findChildren<QToolButton*>())
        if (button->toolTip() == "Clear the filter")
            clear = button;
    ASSERT_TRUE(clear);
    clear->click();
    // Clearing removes the conditions themselves. With nothing left to switch on, the line goes
    // away too.
    EXPECT_TRUE(level.Filter().IsEmpty());
    EXPECT_EQ(staff.RecordCount(), 4);
    EXPECT_FALSE(active->isVisible());
}

TEST_F(Grid, TheBarsOfALevelFollowTheOptionsOfItsPlaceAndTheGroupBoxRemovesTheGroupingClicked)
{
    TGridLevel& detail = AddProjects();
    std::map<std::pair<const TGridLevel*, bool>, QPoint> firstCells;
    for (const bool rootBars : {true, false}) {
        TBaseGridOptions options;
        // The root level and the detail get opposite settings, so each pane shows both that it
        // obeys its own options and that it ignores those of the other place.
        options.RootGroupByBox = options.RootNavigator = options.RootIndicator = options.RootNewItemRow = rootBars;
        options.DetailGroupByBox = options.DetailNavigator = options.DetailIndicator = options.DetailNewItemRow =
            !rootBars;
        grid.ApplyOptions(options);
        for (const auto& [shown, expected] : {std::pair{&level, rootBars}, {&detail, !rootBars}}) {
            // The pane is built directly, without opening a record in the grid. A detail's pane
            // needs the key of its master, here Ada, while the pane of the outer level has none.
            const TGridPane pane(*shown, shown == &detail ? std::optional(TRow{"Ada"}) : std::nullopt);
            EXPECT_EQ(pane.findChild<QWidget*>("GroupByBox")->isVisibleTo(&pane), expected) << rootBars;
            const auto* view = pane.findChild<TGridTableView*>();
            ASSERT_TRUE(view);
            // Notes where the first cell starts, by level and by whether its bars are shown. Over
            // the two rounds each level gets both entries, which the loop below compares.
            firstCells[{shown, expected}] = view->CellRect(0, 0).topLeft();
            // The navigator is reached through one of its actions, whose parent it is.
            const auto* navigator = qobject_cast<QWidget*>(pane.findChild<QAction*>("aNavigatorFirst")->parent());
            ASSERT_TRUE(navigator);
            EXPECT_EQ(navigator->isVisibleTo(&pane), expected) << rootBars;
        }
    }
    // The indicator stands left of the first cell, the row for a new record above it.
    for (const TGridLevel* shown : {&level, &detail}) {
        const QPoint with = firstCells[{shown, true}], without = firstCells[{shown, false}];
        EXPECT_GT(with.x(), without.x()) << shown->Caption();
        EXPECT_GT(with.y(), without.y()) << shown->Caption();
    }
    for (const int clicked : {0, 1}) {
        level.SetGrouping({{1}, {2}});
        auto* box = grid.findChild<QToolBar*>("GroupByBox");
        ASSERT_TRUE(box && box->actions().size() == 2);
        // Each button of the box stands for one key of the grouping, in order. Removing the first
        // of columns 1 and 2 leaves 2, and removing the second leaves 1.
        box->actions()[clicked]->trigger();
        ASSERT_EQ(level.Grouping().size(), 1);
        EXPECT_EQ(level.Grouping()[0].Column, clicked == 0 ? 2 : 1);
    }
}

TEST_F(Grid, TheTabsOfDetailsAreHiddenForOneAndStandOnTopOnlyWhenAskedTo)
{
    AddProjects();
    for (const bool asked : {true, false}) {
        TBaseGridOptions options;
        options.HideDetailTabsForOne = asked;
        options.DetailTabsOnTop = asked;
        grid.ApplyOptions(options);
        // The level has a single detail, the case that HideDetailTabsForOne is about. The tabs are
        // made after the options are applied, so they are built with them.
        const TLevelTabs tabs(level, 0, nullptr);
        EXPECT_EQ(tabs.tabBar()->isVisibleTo(&tabs), !asked) << asked;
        EXPECT_EQ(tabs.tabPosition(), asked ? QTabWidget::North : QTabWidget::West) << asked;
    }
}

TEST_F(Grid, ALoneResultSetShowsNoTabWhateverTheOptionAndSeveralShowTheirs)
{
    TMemoryDataSet second{{{"N", TFieldType::ftInteger}}, {{1}}};
    // The tabs directly under the grid belong to the result sets. The search stops at direct
    // children, so tabs of details further inside are not taken for them.
    auto* results = grid.findChild<TLevelTabs*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(results);
    for (const bool hide : {false, true}) {
        ApplyOption(&TBaseGridOptions::HideDetailTabsForOne, hide);
        EXPECT_FALSE(results->tabBar()->isVisibleTo(results)) << hide;
    }
    TGridLevel& other = grid.Root().AddDetail(&second, "SECOND");
    // The loop ended with the option set to hide, and still the tabs appear once there are two
    // result sets. They go again when one is left.
    EXPECT_TRUE(results->tabBar()->isVisibleTo(results));
    EXPECT_EQ(results->count(), 2);
    grid.Root().DeleteDetail(other);
    EXPECT_FALSE(results->tabBar()->isVisibleTo(results));
}

TEST_F(Grid, TheFilterArrowOpensItsMenuUnderItsColumn)
{
    level.AllowFiltering = true;
    auto* header = View().findChild<QHeaderView*>();
    ASSERT_TRUE(header);
    for (const int column : {2, 0}) {
        SCOPED_TRACE(column);
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
        // The arrow stands at the right end of the caption, inside the margin that the style keeps
        // for the resize grip. Two pixels further in, the click hits the arrow and not the edge
        // for resizing.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, {right - grip - 2, header->height() / 2});
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        // The menu must start at the left edge of the column and just below the header. Column 2
        // is tried before 0, so a menu that always opened at the left of the grid would fail.
        EXPECT_EQ(menu->pos(), header->mapToGlobal(QPoint(header->sectionViewportPosition(column), header->height())));
        menu->close();
        Settle();
    }
}

TEST_F(Grid, ACaptionDraggedOntoTheGroupBoxGroupsByItsColumnAndLeavesItWhereItWas)
{
    auto* header = View().findChild<QHeaderView*>();
    auto* box = grid.findChild<QWidget*>("GroupByBox");
    ASSERT_TRUE(header && box && box->isVisible());
    // Pressed on JOB, over SAL on the way, let go on the box (at the height of HIRED, or on the button of JOB).
    const auto drag = [&](int column, QPoint onBox) {
        // The press is followed by a move of 40 pixels, enough for the header to take it as a drag
        // and not a click. The later points lie on the box but are given in the header's
        // coordinates, since the header keeps the mouse until the button is released.
        const QPoint from = {header->sectionViewportPosition(column) + 8, header->height() / 2};
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(header->viewport(), from + QPoint(40, 0));
        QTest::mouseMove(header->viewport(), header->viewport()->mapFromGlobal(box->mapToGlobal(onBox)));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {},
                            header->viewport()->mapFromGlobal(box->mapToGlobal(onBox)));
    };
    const int hired = header->sectionViewportPosition(3);
    // Let go above HIRED, so a header that had treated the drag as a move would have put JOB at
    // that place. The order of the columns must be untouched.
    drag(1, {hired + 8, box->height() / 2});
    ASSERT_EQ(level.Grouping().size(), 1);
    EXPECT_EQ(level.Grouping()[0].Column, 1);
    EXPECT_EQ(level.ColumnOrder(), (QList{0, 1, 2, 3, 4}));
    EXPECT_EQ(header->visualIndex(1), 1);

    auto& bar = dynamic_cast<QToolBar&>(*box);
    ASSERT_EQ(bar.actions().size(), 1);
    QWidget* job = bar.widgetForAction(bar.actions()[0]);
    // The button for JOB has just been created, and its position is only right once it has been
    // laid out and shown.
    ASSERT_TRUE(WaitFor([&] { return job->isVisible(); }));
    drag(2, job->mapTo(box, job->rect().center()));
    ASSERT_EQ(level.Grouping().size(), 2);
    // SAL dropped on JOB's button joins the grouping as the second key and does not replace the
    // first.
    EXPECT_EQ(level.Grouping()[1].Column, 2);
    level.SetGrouping({});
    EXPECT_EQ(level.ColumnOrder(), (QList{0, 1, 2, 3, 4}));
    EXPECT_EQ(header->visualIndex(2), 2);

    // A caption let go on the captions still moves its column.
    drag(1, {hired + 8, box->height() + header->height() / 2});
    EXPECT_NE(level.ColumnOrder().indexOf(1), 1);
    EXPECT_EQ(header->visualIndex(1), level.ColumnOrder().indexOf(1));
    EXPECT_TRUE(level.Grouping().isEmpty());
}

TEST_F(Grid, AClickOnACaptionSortsByItsColumnAndTheNextTurnsTheOrder)
{
    auto* header = View().findChild<QHeaderView*>();
    ASSERT_TRUE(header);
    const auto sorting = [&] {
        QStringList keys;
        for (const TSortKey& key : level.Sorting())
            keys += QString::number(key.Column) + (key.Descending ? '-' : '+');
        return keys.join(',');
    };
    struct Case {
        int Column;
        Qt::KeyboardModifiers Modifiers;
        QString Sorting, Names;
    };
    // Shift adds a column or turns its order, Control takes it away.
    for (const auto& [column, modifiers, keys, names] :
         {Case{1, {}, "1+", "Ada,Chen,Борис,Dora"}, Case{1, {}, "1-", "Борис,Dora,Ada,Chen"},
          Case{1, {}, "1+", "Ada,Chen,Борис,Dora"}, Case{0, Qt::ShiftModifier, "1+,0+", "Ada,Chen,Dora,Борис"},
          Case{0, Qt::ShiftModifier, "1+,0-", "Chen,Ada,Борис,Dora"}, Case{1, Qt::ControlModifier, "0-", ""},
          Case{0, {}, "0+", "Ada,Chen,Dora,Борис"}}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers,
                          {header->sectionViewportPosition(column) + 8, header->height() / 2});
        EXPECT_EQ(sorting(), keys) << column << ' ' << modifiers;
        if (!names.isEmpty())
            EXPECT_EQ(ColumnText(staff, "NAME"), names) << keys;
    }
}

TEST_F(Grid, ACaptionShowsTheOrderOfItsSortingOrGroupingAndWhetherItFilters)
{
    auto* header = static_cast<QHeaderView*>(View().findChild<QHeaderView*>());
    ASSERT_TRUE(header);
    const auto section = [&](int column) {
        return header->viewport()
            ->grab({header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height()})
            .toImage();
    };
    // Whether the caption is the plain one with that glyph drawn on it, somewhere along its height's square.
    const auto showsGlyph = [&](const QImage& shown, const QImage& plain, const char* name) {
        // Draws the glyph onto a copy of the plain caption at each possible offset and compares
        // the whole picture. Only an exact match counts, so nothing but the glyph may have
        // changed, and its place need not be known.
        const int side = header->fontMetrics().height();
        for (int left = 0; left + side <= plain.width(); ++left) {
            QImage drawn = plain;
            QPainter painter(&drawn);
            Icon(name).paint(&painter, {left, 0, side, plain.height()}, Qt::AlignCenter);
            painter.end();
            if (drawn == shown)
                return true;
        }
        return false;
    };
    // The focus is put on column 0 so that the caption of column 1 is free of the mark for the
    // focused column when its plain picture is taken.
    level.FocusedColumn = 0;
    const QImage plain = section(1), focusedPlain = section(0);
    for (const auto& [grouped, descending, glyph, other] :
         {std::tuple{false, false, "view-sort-ascending", "view-sort-descending"},
          std::tuple{false, true, "view-sort-descending", "view-sort-ascending"},
          std::tuple{true, false, "view-sort-ascending", "view-sort-descending"}}) {
        SCOPED_TRACE(glyph);
        // Grouping and sorting are tried with the same column, as both order the rows by it and
        // both must show the arrow.
        if (grouped)
            level.SetGrouping({{1, descending}});
        else
            level.SetSorting({{1, descending}});
        const QImage shown = section(1);
        EXPECT_TRUE(showsGlyph(shown, plain, glyph));
        EXPECT_FALSE(showsGlyph(shown, plain, other));
        level.SetGrouping({});
        level.SetSorting({});
    }
    // With both removed the caption must match its first picture to the pixel, so no arrow and no
    // reserved space is left behind.
    EXPECT_EQ(section(1), plain);

    // The focused column's caption stands out.
    level.FocusedColumn = 1;
    EXPECT_NE(section(0), focusedPlain);
    EXPECT_NE(section(1), plain);
    level.FocusedColumn = 0;
    // Giving the focus back restores both captions. The filter checks below need the caption of
    // column 1 plain again.
    EXPECT_EQ(section(0), focusedPlain);

    // A filter that is switched off marks no column.
    TFilterCriteria filter{{{"JOB", {{FilterOperator::Equal, "Clerk"}}}}};
    level.SetFilter(filter);
    EXPECT_NE(section(1), plain);
    // The conditions stay in the criteria and only the flag changes, so the caption must look at
    // whether the filter works and not at whether there is one.
    filter.Active = false;
    level.SetFilter(filter);
    EXPECT_EQ(section(1), plain);
}

TEST_F(Grid, TheCaptionsMenuOffersWhatCanBeDoneToItsColumnAndKeepsOneColumnShown)
{
    // Joins the texts of the actions that can be chosen. Disabled ones are left out, so a missing
    // entry may still stand greyed in the menu.
    const auto offered = [&](int column) {
        QMenu* menu = CaptionMenu(column);
        QStringList enabled;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled())
                enabled += action->text();
        }
        menu->close();
        return enabled.join(',');
    };
    EXPECT_EQ(offered(0), "Sort Ascending,Sort Descending,Group By This Field,Hide This Column,Best Fit");
    // PHOTO is a blob, and neither sorting nor grouping is offered on it.
    EXPECT_EQ(offered(4), "Hide This Column,Best Fit");
    level.SetSorting({{0}});
    level.SetGrouping({{1}});
    // The sorting is by column 0, yet "Clear Sorting" is offered on column 1, since it concerns
    // the sorting of the whole level. Grouping by JOB turns the entry for grouping into one for
    // removing it.
    EXPECT_EQ(offered(1),
              "Sort Ascending,Sort Descending,Clear Sorting,Remove From Grouping,Hide This Column,Best Fit");
    level.SetGrouping({});
    level.SetSorting({});
    for (int column = 0; column < 4; ++column)
        ChooseInCaptionMenu(column, "Hide This Column");
    // PHOTO is the last column left, and hiding it would leave a grid without captions and so
    // without a menu to bring a column back.
    EXPECT_EQ(level.VisibleColumns(), QList{4});
    EXPECT_EQ(offered(4), "Best Fit");
}

TEST_F(Grid, TheCaptionsMenuSortsGroupsAndFitsItsColumn)
{
    const auto sorting = [&] {
        QStringList keys;
        for (const TSortKey& key : level.Sorting())
            keys += QString::number(key.Column) + (key.Descending ? " desc" : " asc");
        return keys.join(',');
    };
    ChooseInCaptionMenu(1, "Sort Descending");
    EXPECT_EQ(sorting(), "1 desc");
    EXPECT_EQ(ColumnText(staff, "JOB"), "Clerk,Clerk,Analyst,Analyst");
    ChooseInCaptionMenu(0, "Sort Ascending");
    // Choosing an order in the menu replaces the sorting on column 1 instead of adding a second
    // key.
    EXPECT_EQ(sorting(), "0 asc");
    ChooseInCaptionMenu(0, "Clear Sorting");
    EXPECT_EQ(sorting(), "");

    ChooseInCaptionMenu(1, "Group By This Field");
    ASSERT_EQ(level.Grouping().size(), 1);
    EXPECT_EQ(level.Grouping()[0].Column, 1);
    ChooseInCaptionMenu(1, "Remove From Grouping");
    EXPECT_TRUE(level.Grouping().isEmpty());

    // Far too wide for the names, so the fit has to make the column narrower.
    level.Columns()[0].Width = 300;
    level.LayoutChanged();
    ChooseInCaptionMenu(0, "Best Fit");
    const int fitted = level.Columns()[0].Width;
    EXPECT_LT(fitted, 300);
    // The same column must come out the same, whether it is fitted alone from the menu or together
    // with the others.
    View().ApplyBestFit();
    EXPECT_EQ(level.Columns()[0].Width, fitted);
}

TEST_F(Grid, AMovedColumnKeepsItsPlaceInTheStoredLayout)
{
    auto* header = View().findChild<QHeaderView*>();
    ASSERT_TRUE(header);
    // moveSection takes visual places. Moving place 0 to 2 gives 1, 2, 0, 3, 4; moving place 3,
    // which is HIRED, to the front gives 3, 1, 2, 0, 4.
    header->moveSection(0, 2);
    EXPECT_EQ(level.ColumnOrder(), (QList{1, 2, 0, 3, 4}));
    header->moveSection(3, 0);
    EXPECT_EQ(level.ColumnOrder(), (QList{3, 1, 2, 0, 4}));
    level.SaveLayout(TRegistryKey("\\Moved"));
    // A second grid over the same rows starts with the order of the fields, so a moved order can
    // only have come from the stored layout.
    TDataGrid other;
    TGridLevel& again = other.Root().AddDetail(&staff, "STAFF");
    again.RestoreLayout(TRegistryKey("\\Moved"), false);
    EXPECT_EQ(again.ColumnOrder(), (QList{3, 1, 2, 0, 4}));
}

TEST_F(Grid, TheArrowOfACaptionOpensTheFilterMenuExceptOverABinaryColumn)
{
    auto* header = View().findChild<QHeaderView*>();
    ASSERT_TRUE(header);
    const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    // The click is the same in both columns. On PHOTO there is no arrow at that place, and no menu
    // may appear.
    for (const auto& [column, offered] : {std::pair{1, true}, {4, false}}) {
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, {right - grip - 2, header->height() / 2});
        QMenu* shown = nullptr;
        // Closed menus may still be children of the header, so the one that is visible is looked
        // for.
        for (QMenu* menu : header->findChildren<QMenu*>())
            shown = menu->isVisible() ? menu : shown;
        EXPECT_EQ(shown != nullptr, offered) << column;
        if (shown)
            shown->close();
    }
}

TEST_F(Grid, TheFilterMenuFiltersTheDataSetUnlessTheServerDoes)
{
    const std::unique_ptr<QMenu> menu(CreateColumnFilterMenu(level, 1, nullptr));
    // The values stand at the end of the menu in ascending order, so the last entry for JOB is
    // "Clerk".
    menu->actions().back()->trigger();
    EXPECT_EQ(ColumnText(staff, "NAME"), "Борис,Dora");

    level.ServerFiltering = true;
    level.SetFilter({{{"SAL", {{FilterOperator::Greater, 1}, {FilterOperator::Equal, {}}}, true}}});
    // All four rows are back: the earlier filter is replaced, and the new one is left to the
    // server. The level only provides it as text, where a comparison with an empty value is
    // written as IS NULL.
    EXPECT_EQ(staff.RecordCount(), 4);
    EXPECT_EQ(level.Filter().Text(), "((SAL > 1) OR (SAL IS NULL))");
}

TEST_F(Grid, TheCustomFilterJoinsItsConditionsAsChosenAndShowsTheChoiceAgain)
{
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"rbAnd", {"((SAL > 900) AND (SAL < 2600))", "Chen"}},
        {"rbOr", {"((SAL > 900) OR (SAL < 2600))", "Ada,Борис,Chen"}},
    };
    for (const auto& [button, expected] : cases) {
        // Clearing the filter lets the dialog open with no conditions from the case before.
        level.SetFilter({});
        TDialogScript dialogs;
        dialogs.Expect("TfmCustomFilter", [button](TDriver& ui) {
            ui.Set("cbFirst", int(FilterOperator::Greater)).Type("edFirst", "900");
            ui.Set("cbSecond", int(FilterOperator::Less)).Type("edSecond", "2600");
            ui.Click(button).Click("buOK");
        });
        ShowCustomFilter(level, 2);
        EXPECT_EQ(level.Filter().Text(), expected.first);
        // Between 900 and 2600 lies Chen's 2500 alone. Joined with OR, each salary meets one of
        // the two conditions, but Dora's NULL meets neither and stays out.
        EXPECT_EQ(ColumnText(staff, "NAME"), expected.second);

        // Opens the dialog a second time to see that it is filled from the filter, with the chosen
        // way of joining and the second value. It is cancelled, so the filter stays.
        dialogs.Expect("TfmCustomFilter", [button](TDriver& ui) {
            EXPECT_TRUE(ui.IsChecked(button)) << button;
            EXPECT_EQ(ui.Text("edSecond"), "2600");
            ui.Click("buCancel");
        });
        ShowCustomFilter(level, 2);
    }
}

TEST_F(Grid, TheCustomFilterTakesAPatternAsItIsTypedAndAValueByItsColumnsType)
{
    struct Case {
        FilterOperator Operator;
        const char* Typed;
        const char* Filter;
        const char* Names;
    };
    // A pattern stays a quoted text even on a column of numbers and is matched against the number
    // as text: "3000.5" starts with 3. For the comparison the typed text becomes a number, so it
    // has no quotes. Dora's NULL matches neither LIKE nor NOT LIKE.
    for (const auto& [kind, typed, filter, names] :
         {Case{FilterOperator::Like, "3%", "(SAL LIKE '3%')", "Ada"},
          Case{FilterOperator::NotLike, "3%", "(SAL NOT LIKE '3%')", "Борис,Chen"},
          Case{FilterOperator::GreaterOrEqual, "2500", "(SAL >= 2500)", "Ada,Chen"}}) {
        level.SetFilter({});
        TDialogScript dialogs;
        dialogs.Expect("TfmCustomFilter",
                       [&](TDriver& ui) { ui.Set("cbFirst", int(kind)).Type("edFirst", typed).Click("buOK"); });
        ShowCustomFilter(level, 2);
        EXPECT_EQ(level.Filter().Text(), filter);
        EXPECT_EQ(ColumnText(staff, "NAME"), names) << filter;
    }
}

TEST(GridFilterText, BracketsEveryNameThatIsNotAPlainOne)
{
    // A name stands without brackets if it is in capitals, starts with a letter and is no word of
    // the filter language. NOTE shows that merely beginning with NOT does not matter. Inside
    // brackets a closing bracket is doubled, so A]B becomes [A]]B].
    for (const auto& [field, text] : {std::pair{"SAL", "(SAL = 1)"},
                                      {"AND", "([AND] = 1)"},
                                      {"OR", "([OR] = 1)"},
                                      {"NOT", "([NOT] = 1)"},
                                      {"NULL", "([NULL] = 1)"},
                                      {"TRUE", "([TRUE] = 1)"},
                                      {"FALSE", "([FALSE] = 1)"},
                                      {"NOTE", "(NOTE = 1)"},
                                      {"Sal", "([Sal] = 1)"},
                                      {"1ST", "([1ST] = 1)"},
                                      {"A]B", "([A]]B] = 1)"}}) {
        const TFilterCriteria filter{{{field, {{FilterOperator::Equal, 1}}}}};
        EXPECT_EQ(filter.Text(), text) << field;
    }
}

TEST(GridFilterMenu, ListsTheFortyLowestValuesOfAColumn)
{
    std::vector<TRow> rows;
    // Forty-five names, from V44 down to V00. They are added in reverse, so a menu that took the
    // first forty rows instead of the lowest values would not contain V00. The padding to two
    // digits makes the order of the texts that of the numbers.
    for (int n = 44; n >= 0; --n)
        rows.push_back({QString("V%1").arg(n, 2, 10, QChar(u'0'))});
    TMemoryDataSet names{{{"NAME"}}, rows};
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&names, "NAMES");
    const std::unique_ptr<QMenu> menu(CreateColumnFilterMenu(level, 0, nullptr));
    QStringList values;
    for (const QAction* action : menu->actions()) {
        // Starting again at each separator leaves only the last section of the menu, which holds
        // the values.
        if (action->isSeparator())
            values.clear();
        else
            values += action->text();
    }
    ASSERT_EQ(values.size(), 40);
    EXPECT_EQ(values.front(), "V00");
    EXPECT_EQ(values.back(), "V39");
}

TEST_F(Grid, TheFilterMenuListsTheRecentFiltersWhenAskedToAndEachValueThatIsThere)
{
    // A filter enters the list of recent ones when it is set, and clearing it afterwards keeps it
    // there while all rows are shown again.
    level.SetFilter({{{"SAL", {{FilterOperator::Greater, 900}}}}});
    level.SetFilter({});
    for (const bool recent : {true, false}) {
        ApplyOption(&TBaseGridOptions::ColumnMRUItemsList, recent);
        const std::unique_ptr<QMenu> menu(CreateColumnFilterMenu(level, 2, nullptr));
        // Splits the menu at its separators into three parts: the fixed choices, the recent
        // filters and the values. The middle part stays as an empty one when recent filters are
        // not asked for, so the count is 3 both times.
        QList<QStringList> sections{{}};
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                sections += QStringList();
            else
                sections.back() += action->text();
        }
        ASSERT_EQ(sections.size(), 3) << recent;
        EXPECT_EQ(sections[1], recent ? QStringList{"(SAL > 900)"} : QStringList()) << recent;
        // The values are in the order of numbers, with 800 before 2500, and Dora's NULL is not
        // among them.
        EXPECT_EQ(sections[2], (QStringList{"800", "2500", "3000.5"})) << "no empty value";
    }
}

TEST_F(Grid, AColumnRemembersItsFiveLatestFiltersTheNewestFirst)
{
    // Seven filters with 200 set twice. After 600 the list is 600, 500, 400, 300, 200; the second
    // 200 moves to the front and leaves no copy behind. The filter on JOB must not push one out,
    // because each column has its own list.
    for (const int least : {100, 200, 300, 400, 500, 600, 200})
        level.SetFilter({{{"SAL", {{FilterOperator::Greater, least}}}}});
    level.SetFilter({{{"JOB", {{FilterOperator::Equal, "Clerk"}}}}});
    QStringList recent;
    for (const TColumnFilter& filter : level.RecentFilters("SAL"))
        recent += filter.Conditions.at(0).Value.ToString();
    EXPECT_EQ(recent.join(','), "200,600,500,400,300");
}

TEST_F(Grid, TheFilterMenuChecksTheChoiceThatFiltersTheColumn)
{
    const auto menuOfJob = [&] { return std::unique_ptr<QMenu>(CreateColumnFilterMenu(level, 1, nullptr)); };
    // Builds a new menu for each look, since the ticks are set when the menu is created. Joining
    // the texts shows a second tick as well, if there were one.
    const auto checked = [&] {
        QStringList texts;
        const auto menu = menuOfJob();
        for (const QAction* action : menu->actions())
            if (action->isChecked())
                texts += action->text();
        return texts.join(',');
    };
    // Without the recent filters the ticks can only come from the fixed choices and the values.
    ApplyOption(&TBaseGridOptions::ColumnMRUItemsList, false);
    EXPECT_EQ(checked(), "(All)");
    // The values listed are those of the rows shown, so a value is chosen first.
    for (const auto& [chosen, rows] : {std::pair{"Clerk", 2}, {"(Blanks)", 0}, {"(NonBlanks)", 4}, {"(All)", 4}}) {
        const auto menu = menuOfJob();
        for (QAction* action : menu->actions())
            if (action->text() == chosen)
                action->trigger();
        EXPECT_EQ(staff.RecordCount(), rows) << chosen;
        EXPECT_EQ(checked(), chosen);
    }
}

TEST_F(Grid, TheCustomFilterOfAColumnStartsFromThatColumnsOwnConditions)
{
    level.SetFilter({{{"SAL", {{FilterOperator::Greater, 1000}}}}});
    // Finds a column by the name of its field, or -1, so that the cases can name their columns.
    const auto columnOf = [&](const QString& name) {
        for (int column = 0; column < int(level.Columns().size()); ++column)
            if (level.Columns()[column].Field.FieldName == name)
                return column;
        return -1;
    };
    // For SAL the dialog opens with its condition. NAME has none, so it shows the first kind of
    // comparison and an empty value, although the level has a filter on another column.
    for (const auto& [name, shown] : {std::pair{"SAL", "is greater than 1000"}, {"NAME", "equals "}}) {
        TDialogScript dialogs;
        dialogs.Expect("TfmCustomFilter", [shown](TDriver& ui) {
            EXPECT_EQ(ui.Find<QComboBox>("cbFirst").currentText() + " " + ui.Text("edFirst"), shown);
            ui.Click("buCancel");
        });
        ShowCustomFilter(level, columnOf(name));
    }
}

TEST_F(Grid, ALanguageFileRenamesTheFilterAndGroupingTextsItCarries)
{
    // The file carries three texts only. Those it leaves out, such as "(Blanks)" and "not like",
    // must keep their built-in wording.
    const TTestLanguage language("sCF_All=(Alle)\nsCF_Equal=gleich\nsTV_GroupPrompt=Spalte hierher ziehen\n");
    const std::unique_ptr<QMenu> menu(CreateColumnFilterMenu(level, 1, nullptr));
    EXPECT_EQ(menu->actions()[0]->text(), "(Alle)");
    EXPECT_EQ(menu->actions()[2]->text(), "(Blanks)");

    LocalizeAllForms(); // as a change of language does
    QStringList prompts;
    // The prompt of the group box is one label among others in the grid, so all their texts are
    // collected, and printed if it is not there.
    for (const QLabel* label : grid.findChildren<QLabel*>())
        prompts += label->text();
    EXPECT_TRUE(prompts.contains("Spalte hierher ziehen")) << qPrintable(prompts.join(", "));

    TDialogScript dialogs;
    dialogs.Expect("TfmCustomFilter", [](TDriver& ui) {
        const auto& kinds = ui.Find<QComboBox>("cbFirst");
        EXPECT_EQ(kinds.itemText(0), "gleich");
        EXPECT_EQ(kinds.itemText(7), "not like");
        EXPECT_EQ(ui.Text("laUsePercent"), "Use % to represent any series of characters");
        ui.Click("buCancel");
    });
    ShowCustomFilter(level, 1);
}

TEST_F(Grid, ClosingAMasterKeepsWhatWasTypedInItsDetail)
{
    AddProjects();
    View().Expand(2, true);
    auto* view = View().findChild<TGridView*>();
    ASSERT_TRUE(view);
    view->setFocus();
    view->FocusCell(0, 0);
    view->ShowEditor("Atlas");
    ASSERT_TRUE(view->IsEditing());
    // Closing the master destroys or hides the editor while "Atlas" is still only in it. The text
    // has to be handed over and stored first, in the place of Billing.
    View().Expand(2, false);
    Settle();
    EXPECT_EQ(ColumnText(projects, "TITLE"), "Archive,Atlas,Catalogue");
}

TEST_F(Grid, ADetailShowsItsMastersRowsAndGivesNewOnesTheKey)
{
    TGridLevel& detail = AddProjects();
    View().Expand(2, true);
    auto* view = View().findChild<TGridView*>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Lines().Count(), 1);

    view->setFocus();
    view->FocusCell(0, 0);
    // Focusing a cell of the detail makes its level the focused one, which the deletion at the end
    // relies on.
    EXPECT_EQ(grid.FocusedLevel(), &detail);
    Press(Qt::Key_Insert);
    Type("New");
    detail.Navigate(NavigatorButton::Post);
    // The new record stands before Billing and was given "Chen" as its LEADER, though only a title
    // was typed. That key is also why it shows under this master and the view counts two lines.
    EXPECT_EQ(ColumnText(projects, "LEADER"), "Ada,Chen,Chen,Ada");
    EXPECT_EQ(view->Lines().Count(), 2);

    level.DeleteDetail(detail);
    // The focused level no longer exists, so the focus has to fall back to its master and must not
    // point to a deleted level.
    EXPECT_EQ(grid.FocusedLevel(), &level);
}

TEST_F(Grid, ANewDetailRecordKeepsAKeyThatWasTypedAndAMasterWithoutAKeyHasNoDetails)
{
    TGridLevel& detail = AddProjects();
    // Sets the key that new records take from their master. The record then names Chen itself, and
    // this must win over Ada.
    detail.FocusedKey = {TValue("Ada")};
    projects.Append();
    projects.FieldByName("TITLE").SetValue("Atlas");
    projects.FieldByName("LEADER").SetValue("Chen");
    projects.Post();
    EXPECT_EQ(ColumnText(projects, "LEADER"), "Ada,Chen,Ada,Chen");
    projects.Append();
    projects.FieldByName("TITLE").SetValue("Orphan");
    projects.FieldByName("LEADER").SetValue(TValue());
    detail.FocusedKey = {TValue()};
    projects.Post();
    // Orphan has NULL as its LEADER and the key asked for is NULL too, but two NULLs do not count
    // as equal. Chen has Billing and the Atlas added above.
    EXPECT_TRUE(detail.RowsOfKey({TValue()}).empty());
    EXPECT_EQ(detail.RowsOfKey({TValue("Chen")}).size(), 2u);
}

TEST_F(Grid, ATableShowsNumbersAtTheRightOfTheirCellsAndTextsAtTheLeft)
{
    Settle();
    const QImage shown = View().viewport()->grab().toImage();
    // Where the ink of a cell lies, from its first to its last column of pixels that differ from the cell's middle
    // row's first pixel, as a fraction of the cell's width.
    const auto ink = [&](int column) {
        // Row 1 is not the focused one, so no selection colour or focus frame is mistaken for
        // text.
        const QRect cell = View().CellRect(1, column);
        const QColor back = shown.pixelColor(cell.left() + 1, cell.top() + 1);
        int first = cell.right(), last = cell.left();
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                if (shown.pixelColor(x, y) != back) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        // Tells for the first and the last inked column whether it lies right of the middle. Two
        // times false means all the ink is in the left half, two times true all in the right half,
        // and a mixed pair means the text crosses the middle.
        return std::pair((first - cell.left()) * 2 > cell.width(), (last - cell.left()) * 2 > cell.width());
    };
    // Борис, then 800, on a row that is not the focused one: the name in the left half, the salary in the right one.
    EXPECT_EQ(ink(0), std::pair(false, false));
    EXPECT_EQ(ink(2), std::pair(true, true));
}

TEST_F(Grid, ArrowsMoveToTheCardsBesideAndBelowAsTheCardsAreLaidOut)
{
    using enum TcxGridCardViewLayoutDirection;
    // At this size two cards of 300 pixels fit beside each other. The four cards then fill two
    // bands, so each direction has a neighbour to go to.
    grid.resize(760, 300);
    level.SetKind(GridViewKind::Card);
    for (const auto direction : {ldHorizontal, ldVertical}) {
        SCOPED_TRACE(int(direction));
        TBaseGridOptions options;
        options.CardLayoutDirection = direction;
        options.CardWidth = 300;
        grid.ApplyOptions(options);
        TGridView& cards = *grid.ViewOf(level);
        cards.setFocus();
        const QRect first = cards.CellRect(0, 0);
        int beside = -1, below = -1;
        // Finds the neighbours by their place on the screen and not by number, since the numbering
        // runs across in one direction and down in the other. Counting down leaves the nearest one
        // as the result.
        for (int line = 3; line > 0; --line) {
            const QRect card = cards.CellRect(line, 0);
            if (card.top() == first.top() && card.left() > first.left())
                beside = line;
            if (card.left() == first.left() && card.top() > first.top())
                below = line;
        }
        ASSERT_TRUE(beside > 0 && below > 0) << "two cards a band";
        cards.FocusCell(0, 0);
        QTest::keyClick(&cards, Qt::Key_Right);
        EXPECT_EQ(cards.FocusedLine(), beside);
        // Column 4 is the last field of a card, so Down has to leave the card. From a field
        // further up it would only go to the next field.
        cards.FocusCell(0, 4);
        QTest::keyClick(&cards, Qt::Key_Down);
        EXPECT_EQ(cards.FocusedLine(), below);
        cards.FocusCell(below, 0);
        QTest::keyClick(&cards, Qt::Key_Up);
        EXPECT_EQ(cards.FocusedLine(), 0);
        // The opposite case: from field 1, Up stays in the card and goes to field 0.
        cards.FocusCell(beside, 1);
        QTest::keyClick(&cards, Qt::Key_Up);
        EXPECT_EQ(cards.FocusedLine(), beside);
        EXPECT_EQ(level.FocusedColumn, 0);
    }
}

TEST_F(Grid, ACardPartlyInViewTakesAClickAndShortCaptionsLeaveTheValuesTheirRoom)
{
    level.SetKind(GridViewKind::Card);
    TBaseGridOptions options;
    options.CardLayoutDirection = TcxGridCardViewLayoutDirection::ldVertical;
    options.CardWidth = 300;
    grid.ApplyOptions(options);
    TGridView& cards = *grid.ViewOf(level);
    // A band of cards and the upper part of the next.
    grid.resize(760, grid.height() - cards.viewport()->height() + cards.CellRect(0, 0).height() * 8);
    Settle();
    const QRect room = cards.viewport()->rect();
    int partly = -1;
    for (int line = 3; line > 0; --line) {
        // Looks for a card whose first field is in view and whose last one is not wholly so.
        // Counting down leaves the first such card.
        if (const QRect cell = cards.CellRect(line, 0);
            room.intersects(cell) && !room.contains(cards.CellRect(line, 4)))
            partly = line;
    }
    ASSERT_GT(partly, 0);
    // The click goes to the middle of the visible part of the cell, as the middle of the whole
    // cell might lie outside the view. It must focus the card that was clicked, even if the view
    // then scrolls.
    QTest::mouseClick(cards.viewport(), Qt::LeftButton, {}, room.intersected(cards.CellRect(partly, 0)).center());
    EXPECT_EQ(cards.FocusedLine(), partly);
    EXPECT_GT(cards.CellRect(0, 0).width() * 2, *options.CardWidth) << "the captions NAME, JOB, SAL, HIRED and PHOTO";
}

/// Forty rows of a number and a text, more cards than a view holds.
TMemoryDataSet FortyCards()
{
    std::vector<TRow> rows;
    for (int n = 1; n <= 40; ++n)
        rows.push_back({n, QString("card %1").arg(n)});
    return TMemoryDataSet({{"N", ftInteger}, {"TEXT"}}, rows);
}

/// The level's view of the rows, turned to cards.
TGridView& ShownAsCards(TDataGrid& grid, TGridLevel& level, TDataSet& rows)
{
    // The view is fetched after the change of kind and after the layout has settled, so the caller
    // gets the one that shows the cards.
    level.SetDataSet(&rows);
    level.SetKind(GridViewKind::Card);
    Settle();
    return *grid.ViewOf(level);
}

TEST_F(Grid, CardsScrolledToTheEndShowTheLastCard)
{
    TMemoryDataSet many = FortyCards();
    TGridView& cards = ShownAsCards(grid, level, many);
    int range = 0;
    // Cards may be laid out to scroll either way, so both bars are run to their ends. The sum of
    // their ranges shows that there was something to scroll at all.
    for (QScrollBar* bar : {cards.horizontalScrollBar(), cards.verticalScrollBar()}) {
        range += bar->maximum();
        bar->setValue(bar->maximum());
    }
    ASSERT_GT(range, 0) << "the cards are more than the view holds";
    const QRect last = cards.CellRect(39, 0);
    EXPECT_TRUE(cards.viewport()->rect().contains(last)) << last.x() << "," << last.y();
}

TEST_F(Grid, ACardFocusedBeyondTheViewIsScrolledJustIntoIt)
{
    TMemoryDataSet many = FortyCards();
    TGridView& cards = ShownAsCards(grid, level, many);
    const QRect room = cards.viewport()->rect();
    int line = 0;
    // Steps to the last card whose second field is still wholly in view. The next card is then the
    // first one that focusing has to bring in.
    while (line < 39 && room.contains(cards.CellRect(line + 1, 1)))
        ++line;
    ASSERT_LT(line, 39) << "the cards are more than the view holds";
    cards.FocusCell(++line, 0);
    Settle();
    // The two fields together stand for the part of the card that must be visible after the
    // scroll.
    const QRect card = cards.CellRect(line, 0).united(cards.CellRect(line, 1));
    ASSERT_TRUE(room.contains(card));
    // Scrolled no further than needed: the card lies at the far edge of the view, not at its start.
    const bool across = cards.horizontalScrollBar()->value() > 0;
    // Exactly one of the two bars may have moved, the one along which the cards run on. It decides
    // which edges are compared next.
    EXPECT_NE(across, cards.verticalScrollBar()->value() > 0);
    const int farGap = across ? room.right() - card.right() : room.bottom() - card.bottom();
    const int nearGap = across ? card.left() : card.top();
    // The gap to the far edge may be at most 16 pixels, and the one at the near edge has to be
    // larger. A card scrolled to the start of the view would fail both.
    EXPECT_LE(farGap, 16) << farGap;
    EXPECT_GT(nearGap, 16) << nearGap;
}

TEST_F(Grid, AClickOnTheCaptionOfAGroupedColumnTurnsItsGroupsOver)
{
    level.SetGrouping({{1}});
    auto* header = View().findChild<QHeaderView*>();
    ASSERT_TRUE(header);
    // The groups start in ascending order, so the first click turns them to Clerk first and the
    // second back to Analyst. The column must not be added to the sorting as well.
    for (const auto& [descending, first] : {std::pair{true, "JOB: Clerk"}, {false, "JOB: Analyst"}}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(1) + 4, header->height() / 2});
        ASSERT_EQ(level.Grouping().size(), 1);
        EXPECT_EQ(level.Grouping()[0].Descending, descending);
        EXPECT_TRUE(level.Sorting().isEmpty());
        EXPECT_TRUE(View().Lines().GroupCaption(0).startsWith(first)) << View().Lines().GroupCaption(0);
    }
}

TEST_F(Grid, AStoredLayoutComesBackForTheFieldsThatRemain)
{
    // Moves SAL to the front, hides JOB and sorts by SAL from the highest down: one setting of
    // each kind for the layout to carry.
    level.MoveColumn(2, 0);
    level.Columns()[1].Visible = false;
    level.SetSorting({{2, true}});
    level.SaveLayout(TRegistryKey("\\Layout"));

    // NAME, HIRED and PHOTO are gone, NEW is unknown to the layout, and SAL has changed its type.
    // What is stored has to be matched by the names of the fields.
    TMemoryDataSet other({{"NEW"}, {"JOB"}, {"SAL", ftInteger}}, {{"a", "", 1}, {"b", "", 2}});
    level.SetDataSet(&other);
    level.RestoreLayout(TRegistryKey("\\Layout"), true);
    // SAL is in front, JOB stays hidden and NEW follows as a column without stored settings. The
    // sorting came along too: 2 before 1 puts "b" first.
    EXPECT_EQ(level.VisibleColumns(), (QList{2, 0}));
    EXPECT_EQ(ColumnText(other, "NEW"), "b,a");
}

TEST_F(GalleryGrid, TablesGroupsDetailsAndCards)
{
    // Saves pictures and checks nothing by itself. The detail is removed after its picture, so the
    // one with groups shows the staff table alone.
    TGridLevel& detail = AddProjects();
    View().Expand(0, true);
    SavePicture(grid, "datagrid-details");
    level.DeleteDetail(detail);

    level.Columns()[2].Summary(SummaryPlace::GroupFooter) =
        level.Columns()[2].Summary(SummaryPlace::Footer) = {SummaryKind::Sum};
    level.Columns()[0].Summary(SummaryPlace::GroupHeader) = {SummaryKind::Count};
    level.SetGrouping({{1}});
    // A filter that each record passes, since no name is NULL. It is there to bring the filter
    // line into the picture.
    level.SetFilter({{{"NAME", {{FilterOperator::NotEqual, {}}}}}});
    View().SetAllExpanded(true);
    SavePicture(grid, "datagrid-groups");

    level.SetKind(GridViewKind::Card);
    SavePicture(grid, "datagrid-cards");
}

TEST_F(GalleryGrid, CustomFilter)
{
    TDialogScript dialogs;
    dialogs.Expect("TfmCustomFilter", [](TDriver& ui) {
        // The picture has to be taken from inside the script, while the dialog is open. Cancel
        // then closes it and leaves the level without a filter.
        SavePicture(ui.Window(), "datagrid-custom-filter");
        ui.Click("buCancel");
    });
    ShowCustomFilter(level, 0);
}

} // namespace
} // namespace quillon
