/*
 * Checks the commands that act on a page's selection: aligning and spacing boxes, picking headers
 * and rows, and setting colours and fonts. Each test enters column lists in a host, adds tables by
 * name, selects or focuses some of them, runs a command on the page and reads places, looks or the
 * selection back. The order of selecting matters, since the first box selected leads when no
 * selected box has the focus. Undo takes the latest command back first, so the font test makes its
 * side changes under a pause to keep the steps countable.
 */
#include "designer/model/editing.h"
#include "diagram_host.h"

namespace quillon {
namespace {

using test::TDiagramHost;

/// Tables of one column at given places and widths.
struct TRowOfBoxes : TDiagramHost {
    // Box n is named Tn and placed at (x, 40 * n) with an asked height of 60, so {{0, 100}, {300,
    // 60}} puts T1 at (0, 40) and T2 at (300, 80). The boxes are selected in the order given,
    // which makes T1 the first one selected.
    explicit TRowOfBoxes(const QList<std::pair<int, int>>& placesAndWidths)
    {
        int n = 0;
        for (const auto& [x, width] : placesAndWidths) {
            const QString name = QString("T%1").arg(++n);
            Tables[name] = {{"ID", "NUMBER", true, true}};
            TvDBDTable* table = Model.AddTable(Page, name, {x, 40 * n}, width, 60);
            Page->Select(table);
        }
    }
    // Counts names up from T1 until no table answers, so the list follows the numbering and not
    // the order of the page. A gap in the numbers would end it early.
    QList<int> Xs() const
    {
        QList<int> xs;
        for (int i = 1; Table(QString("T%1").arg(i)); ++i)
            xs << Table(QString("T%1").arg(i))->GetBasePoint().x();
        return xs;
    }
};

TEST(DesignerEditing, SpacingEquallyKeepsTheOutermostAndSharesTheRoom)
{
    // Widths follow the text, so the room is counted from the boxes as they are.
    TRowOfBoxes three({{0, 100}, {300, 60}, {701, 100}});
    AlignSelection(*three.Page, TBoxAlignment::SpaceHorizontally);
    // The real widths are read back because they may differ from those asked for. Were they 100,
    // 60 and 100, the room would be 701 + 100 - 260 = 541 and each gap 270.5, rounded to the even
    // 270, with T2 at 370. The gap is rounded before w1 is added; rounding the sum could come out
    // one unit apart.
    const int w1 = three.Table("T1")->Width(), w2 = three.Table("T2")->Width(), w3 = three.Table("T3")->Width();
    const double gap = (701 + w3 - (w1 + w2 + w3)) / 2.0;
    EXPECT_EQ(three.Xs(), QList<int>({0, int(std::nearbyint(gap)) + w1, 701}));
    // One undo step brings it back.
    three.Model.Undo();
    EXPECT_EQ(three.Xs(), QList<int>({0, 300, 701}));

    // With two boxes both are outermost, so nothing lies between them that could move.
    TRowOfBoxes two({{0, 100}, {300, 60}});
    AlignSelection(*two.Page, TBoxAlignment::SpaceHorizontally);
    EXPECT_EQ(two.Xs(), QList<int>({0, 300}));
}

TEST(DesignerEditing, SpacingVerticallyOrdersTheBoxesByTheirTopsAndLeavesTheirColumns)
{
    TRowOfBoxes three({{0, 100}, {300, 60}, {600, 100}});
    TvDBDTable *t1 = three.Table("T1"), *t2 = three.Table("T2"), *t3 = three.Table("T3");
    // The middle one is taller than it is wide, so that heights and widths give different rooms.
    for (const char* column : {"A", "B", "C", "D", "E"})
        three.Tables["T3"] << test::THostColumn{column, "NUMBER"};
    t3->RefreshRows();
    t3->SetSizeRect({});
    // Guards the setup: if height and width were equal, a spacing that added up widths by mistake
    // would still pass the checks below.
    ASSERT_GT(t3->Height(), t3->Width());
    // The tops order the boxes T2, T3, T1, unlike their names and the order they were selected in,
    // so spacing has to sort by position. T3 is the one that must move.
    t1->SetBasePoint({0, 700});
    t2->SetBasePoint({300, 0});
    t3->SetBasePoint({600, 250});
    AlignSelection(*three.Page, TBoxAlignment::SpaceVertically);
    const int h1 = t1->Height(), h2 = t2->Height(), h3 = t3->Height();
    // The room runs from the top of T2 at 0 to the bottom of T1 at 700 + h1, less the three
    // heights. T3 then starts one gap below the bottom of T2, which is h2.
    const double gap = (700 + h1 - (h1 + h2 + h3)) / 2.0;
    EXPECT_EQ(t2->GetBasePoint(), QPoint(300, 0)) << "the topmost stays";
    EXPECT_EQ(t1->GetBasePoint(), QPoint(0, 700)) << "the lowest stays";
    EXPECT_EQ(t3->GetBasePoint(), QPoint(600, int(std::nearbyint(gap)) + h2));
}

TEST(DesignerEditing, AligningNeedsTwoBoxesAndFollowsTheFocusedOne)
{
    TRowOfBoxes one({{50, 100}});
    // The box and two of its rows are still one box.
    one.Page->Select(one.Table("T1")->Row(0));
    AlignSelection(*one.Page, TBoxAlignment::LeftEdges);
    EXPECT_EQ(one.Xs(), QList<int>({50}));

    // Two boxes are enough; with no box focused the first one selected stays where it is.
    TRowOfBoxes two({{50, 100}, {300, 60}});
    two.Page->SetFocused(nullptr);
    AlignSelection(*two.Page, TBoxAlignment::LeftEdges);
    EXPECT_EQ(two.Xs(), QList<int>({50, 50}));

    TRowOfBoxes many({{50, 100}, {300, 60}, {500, 120}});
    many.Page->SetFocused(many.Table("T2"));
    AlignSelection(*many.Page, TBoxAlignment::RightEdges);
    // With widths of 100, 60 and 120 the shared right edge is 360, and the boxes stand at 260, 300
    // and 240. The left alignment that follows starts from these places and still ends at 300,
    // because T2 leads both times and never moves.
    const int right = 300 + many.Table("T2")->Width();
    EXPECT_EQ(many.Xs(), QList<int>({right - many.Table("T1")->Width(), 300, right - many.Table("T3")->Width()}));
    AlignSelection(*many.Page, TBoxAlignment::LeftEdges);
    EXPECT_EQ(many.Xs(), QList<int>({300, 300, 300}));

    // A focused row leads with the box that holds it.
    TRowOfBoxes row({{50, 100}, {300, 60}, {500, 120}});
    row.Page->SetFocused(row.Table("T2")->Row(0));
    AlignSelection(*row.Page, TBoxAlignment::LeftEdges);
    EXPECT_EQ(row.Xs(), QList<int>({300, 300, 300}));

    // A focused box that is not selected neither moves nor leads: the first one selected does.
    TRowOfBoxes outside({{50, 100}, {300, 60}, {500, 120}});
    // T2 is selected before T1, so T2 leads and T1 moves from 50 to 300. T3 is taken out of the
    // selection explicitly after getting the focus, and the assert makes sure the focus outlived
    // that; without it the case would only repeat the one with no focus.
    outside.Page->ClearSelection();
    outside.Page->SetFocused(outside.Table("T3"));
    outside.Page->Select(outside.Table("T2"));
    outside.Page->Select(outside.Table("T1"));
    outside.Page->RemoveFromSelection(outside.Table("T3"));
    ASSERT_EQ(outside.Page->FocusedObject(), outside.Table("T3"));
    AlignSelection(*outside.Page, TBoxAlignment::LeftEdges);
    EXPECT_EQ(outside.Xs(), QList<int>({300, 300, 500}));
}

TEST(DesignerEditing, EachAlignmentLinesUpTheEdgeOrCentreOfTheFocusedBox)
{
    using TEdge = std::function<int(const TvDBDCustomItemsList*)>;
    const auto x = [](const TvDBDCustomItemsList* box) { return box->GetBasePoint().x(); };
    const auto y = [](const TvDBDCustomItemsList* box) { return box->GetBasePoint().y(); };
    // Pairs each alignment with the coordinate that must come out equal. The centres halve with
    // integer division, so a box 75 wide at 100 has its centre at 137; an alignment that rounds
    // the half up would miss by one.
    const std::vector<std::pair<TBoxAlignment, TEdge>> cases{
        {TBoxAlignment::LeftEdges, x},
        {TBoxAlignment::RightEdges, [&](auto* box) { return x(box) + box->Width(); }},
        {TBoxAlignment::Tops, y},
        {TBoxAlignment::Bottoms, [&](auto* box) { return y(box) + box->Height(); }},
        {TBoxAlignment::HorizontalCenters, [&](auto* box) { return x(box) + box->Width() / 2; }},
        {TBoxAlignment::VerticalCenters, [&](auto* box) { return y(box) + box->Height() / 2; }},
    };
    for (const auto& [alignment, edge] : cases) {
        // Boxes of different widths and heights: one, three and five columns.
        TDiagramHost host;
        QList<TvDBDTable*> boxes;
        for (int n : {1, 3, 5}) {
            QList<test::THostColumn> columns;
            // The names carry 3, 9 or 15 wide letters, which sets the boxes apart in width while
            // the number of columns sets them apart in height.
            for (int c = 0; c < n; ++c)
                columns.push_back({QString("C%1_%2").arg(c).arg(QString(n * 3, u'W')), "NUMBER"});
            const QString name = QString("T%1").arg(n);
            host.Tables[name] = columns;
            boxes << host.Model.AddTable(host.Page, name, {100 * n, 70 * n});
            host.Page->Select(boxes.back());
        }
        // The leader is neither the first nor the last box selected, so a command that went by the
        // selection order alone would fail here.
        host.Page->SetFocused(boxes[1]);
        const int wanted = edge(boxes[1]);
        // The edge covers one axis only. Comparing the whole point also shows that the leader did
        // not slip along the other.
        const QPoint focusedAt = boxes[1]->GetBasePoint();
        AlignSelection(*host.Page, alignment);
        for (TvDBDTable* box : boxes)
            EXPECT_EQ(edge(box), wanted) << int(alignment) << " " << box->Name().toStdString();
        EXPECT_EQ(boxes[1]->GetBasePoint(), focusedAt) << int(alignment);
    }
}

TEST(DesignerEditing, SelectingHeadersAndFields)
{
    // Each box has a single row, so the count goes from 2 headers to 4 objects once the rows join
    // them.
    TRowOfBoxes boxes({{0, 100}, {300, 100}});
    boxes.Page->ClearSelection();
    SelectHeaders(*boxes.Page, false);
    EXPECT_EQ(boxes.Page->Selection().Count(), 2);
    SelectAllRows(*boxes.Page);
    EXPECT_EQ(boxes.Page->Selection().Count(), 4);
    boxes.Page->ClearSelection();
    boxes.Page->Select(boxes.Table("T2")->Row(0));
    boxes.Page->Select(boxes.Table("T1"));
    SelectRowsOfLastBox(*boxes.Page);
    EXPECT_TRUE(boxes.Page->Selection().Contains(boxes.Table("T1")->Row(0)));

    // A row selected last stands for its box.
    TDiagramHost host;
    host.Tables["T"] = {{"A"}, {"B"}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {20, 20});
    host.Page->ClearSelection();
    host.Page->Select(table->Row(1));
    SelectRowsOfLastBox(*host.Page);
    EXPECT_TRUE(host.Page->Selection().Contains(table->Row(0)));
    EXPECT_TRUE(host.Page->Selection().Contains(table->Row(1)));
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

TEST(DesignerEditing, ColoursGoToEverySelectedObjectAsOneStepAndRowsHaveNoPen)
{
    TRowOfBoxes boxes({{0, 100}, {300, 100}});
    TvDBDTable* first = boxes.Table("T1");
    TvDBDCustomItem* row = boxes.Table("T2")->Row(0);
    // The original colours are read with nothing selected, since a selected row can answer the
    // colours of the selection instead of its own.
    boxes.Page->ClearSelection();
    const TColor brush = first->BrushColor(), rowBrush = row->BrushColor(), font = first->FontColor();
    boxes.Page->Select(row);
    EXPECT_FALSE(SelectionTakesPen(*boxes.Page));
    const TColor pen = row->PenColor();
    ColorSelection(*boxes.Page, TColorTarget::Pen, clRed);
    EXPECT_EQ(row->PenColor(), pen);
    boxes.Page->Select(first);
    EXPECT_TRUE(SelectionTakesPen(*boxes.Page));

    ColorSelection(*boxes.Page, TColorTarget::Brush, clRed);
    ColorSelection(*boxes.Page, TColorTarget::Font, clBlue);
    EXPECT_EQ(first->BrushColor(), clRed);
    EXPECT_EQ(row->BrushColor(), clRed);
    EXPECT_EQ(first->FontColor(), clBlue);
    EXPECT_EQ(row->FontColor(), clBlue);
    // The brush and font commands are separate steps: the first undo restores both fonts and
    // leaves the brushes red, the second restores the brushes. The row is asked for its normal
    // brush because, being selected, it shows the selection's colour again by now.
    boxes.Model.Undo();
    EXPECT_EQ(first->FontColor(), font) << "one step takes back the font colours of both";
    EXPECT_EQ(row->NormalBrushColor(), clRed);
    boxes.Model.Undo();
    EXPECT_EQ(first->BrushColor(), brush);
    EXPECT_EQ(row->NormalBrushColor(), rowBrush);
    // Both are still selected and show it.
    const TvDBDObjectAttr& selected = boxes.Page->Options().Style(vdbdSelected);
    ASSERT_TRUE(row->Selected() && first->Selected());
    EXPECT_EQ(row->BrushColor(), selected.BackgroundColor());
    EXPECT_EQ(row->FontColor(), selected.Font().Color);
    EXPECT_EQ(first->CaptionBox()->BrushColor(), selected.BackgroundColor());
    EXPECT_EQ(first->CaptionBox()->FontColor(), selected.Font().Color);
}

TEST(DesignerEditing, FontCommandsChangeTheWholeSelectionAsOneStep)
{
    TRowOfBoxes boxes({{0, 100}, {300, 60}});
    TvDBDTable* first = boxes.Table("T1");
    TvDBDTable* second = boxes.Table("T2");
    const QString kindName = first->FontName();
    const int kindSize = first->FontSize();
    ASSERT_EQ(CommonFontSize(*boxes.Page), kindSize);

    SetSelectionFontName(*boxes.Page, "Courier New");
    EXPECT_EQ(CommonFontName(*boxes.Page), "Courier New");
    EXPECT_EQ(second->FontName(), "Courier New");
    // Only a whole number is a size.
    for (const char* text : {"12pt", "", "-3", "0", "+9", "1.5"}) {
        // A refused text must leave no undo step either, or the four undos at the end would not
        // reach the font name.
        EXPECT_FALSE(SetSelectionFontSize(*boxes.Page, text)) << text;
        EXPECT_EQ(first->FontSize(), kindSize) << text;
    }
    EXPECT_TRUE(SetSelectionFontSize(*boxes.Page, " 14 "));
    EXPECT_EQ(CommonFontSize(*boxes.Page), 14);

    // Bold follows the first selected object: cleared on both when it is bold, then set on both.
    {
        // Changes under the pause are kept out of the undo steps. The braces matter: the pause has
        // to end before the next command, which must be recorded.
        const TUndoPause pause(&boxes.Model);
        first->SetFontStyle(fsBold);
        second->SetFontStyle(fsItalic);
    }
    // One object decides for all: the first box is bold, so bold is cleared on both, and the
    // second, only italic, stays as it is. The next toggle finds the first one plain and sets bold
    // on both, adding it to the italic of the second.
    ToggleSelectionFontStyle(*boxes.Page, fsBold);
    EXPECT_EQ(first->FontStyle(), 0);
    EXPECT_EQ(second->FontStyle(), fsItalic);
    ToggleSelectionFontStyle(*boxes.Page, fsBold);
    EXPECT_EQ(first->FontStyle(), fsBold);
    EXPECT_EQ(second->FontStyle(), fsBold | fsItalic);

    // A row differs from its box, so the selection shares no size.
    {
        const TUndoPause pause(&boxes.Model);
        first->Row(0)->SetFontSize(9);
    }
    boxes.Page->Select(first->Row(0));
    // The sizes are now 14, 14 and 9. The answer 0 means no common size and cannot be taken for a
    // real one, as 0 is refused as a size.
    EXPECT_EQ(CommonFontSize(*boxes.Page), 0);
    EXPECT_EQ(CommonFontName(*boxes.Page), QString());

    // Each command is one undo step.
    boxes.Model.Undo(); // the second bold
    EXPECT_EQ(first->FontStyle(), 0);
    EXPECT_EQ(second->FontStyle(), fsItalic);
    boxes.Model.Undo(); // the first bold
    boxes.Model.Undo(); // the size
    EXPECT_EQ(first->FontSize(), kindSize);
    EXPECT_EQ(second->FontSize(), kindSize);
    boxes.Model.Undo(); // the name
    EXPECT_EQ(first->FontName(), kindName);
    EXPECT_EQ(second->FontName(), kindName);
}

TEST(DesignerEditing, SelectingAllPassesOverHiddenBoxesAndTheirRows)
{
    TRowOfBoxes boxes({{0, 100}, {300, 100}, {600, 100}});
    TvDBDTable* hidden = boxes.Table("T2");
    hidden->SetVisible(false);
    // Of three boxes one is hidden, leaving 2 headers, or 4 objects when the single row of each
    // visible box is taken along.
    for (const bool rows : {false, true}) {
        boxes.Page->ClearSelection();
        SelectHeaders(*boxes.Page, rows);
        EXPECT_EQ(boxes.Page->Selection().Count(), rows ? 4 : 2) << rows;
        EXPECT_FALSE(boxes.Page->Selection().Contains(hidden)) << rows;
        EXPECT_FALSE(boxes.Page->Selection().Contains(hidden->Row(0))) << rows;
    }
}

} // namespace
} // namespace quillon
