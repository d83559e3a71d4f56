// Reads and writes again a query of 2,000 select items, 200 tables and 1,000 conditions, against one a tenth of its
// size (the time must grow with the size, not faster), and against 50 ms. Opens a query of 100 tables and 150 links
// in the whole control against half a second, and scrolls its diagram and drags a box in it against a frame of 60 Hz.

#include "controls/core/application.h"
#include "controls/support/driver.h"
#include "querybuilder/control/query_builder.h"
#include "querybuilder/oracle/oracle_dialect.h"
#include "support/figures.h"

#include <QScrollBar>
#include <QTest>

using namespace quillon;

namespace {

/// Reading a tenth of the query takes a few milliseconds, so a round of reading counts the fastest of so many runs.
constexpr int Runs = 5;

/// Tables joined in a chain, columns of all of them with expressions and calls among them, and conditions in AND and
/// OR groups.
QString Query(int items, int tables, int conditions)
{
    QStringList columns;
    for (int i = 0; i < items; ++i) {
        const int table = i % tables;
        switch (i % 4) {
        case 0:
            columns += QStringLiteral("a%1.col%2").arg(table).arg(i);
            break;
        case 1:
            columns += QStringLiteral("a%1.col%2 AS name%2").arg(table).arg(i);
            break;
        case 2:
            columns += QStringLiteral("nvl(a%1.col%2, 0) + %2 total%2").arg(table).arg(i);
            break;
        default:
            columns += QStringLiteral("upper(a%1.col%2)").arg(table).arg(i);
        }
    }
    QString from = QStringLiteral("scott.t0 a0");
    for (int t = 1; t < tables; ++t)
        from += QStringLiteral("\n  %1 JOIN scott.t%2 a%2 ON a%3.id = a%2.parent_id")
                    .arg(t % 3 == 0 ? QStringLiteral("LEFT") : QStringLiteral("INNER"))
                    .arg(t)
                    .arg(t - 1);
    QStringList where;
    for (int c = 0; c < conditions; c += 2) {
        const int table = c % tables;
        where += QStringLiteral("(a%1.col%2 = %2 OR a%1.name LIKE 'x%2%')").arg(table).arg(c);
    }
    return QStringLiteral("SELECT ") + columns.join(u",\n  ") + QStringLiteral("\nFROM ") + from
           + QStringLiteral("\nWHERE ") + where.join(QStringLiteral("\n  AND ")) + QStringLiteral("\nORDER BY 1");
}

void ReadAndWrite(const QString& sql)
{
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    tree.SetSQL(sql);
    if (tree.GetSQL().size() < sql.size() / 2)
        qFatal("The query was not written whole");
}

/// The whole control, with its tree of pages and its clause tabs, as a host window shows it.
struct TDiagramView {
    TFullQueryBuilder Builder{OracleParserFactory(qbooUseAnsiJoin)};
    TQBWorkArea* Area = nullptr;

    TDiagramView()
    {
        Builder.SetOnGetTableFields([](const QString&, std::vector<TQBFieldInfo>& fields) {
            fields = {{"ID", TFieldType::ftInteger}, {"PARENT_ID", TFieldType::ftInteger}};
            for (int c = 0; c < 12; ++c)
                fields.push_back({QStringLiteral("COL%1").arg(c), TFieldType::ftInteger});
            return true;
        });
        Builder.resize(1280, 900);
        Builder.show();
        Area = Builder.Page(0)->WorkArea();
        test::Settle();
    }
    TQBDiagram& Diagram() const { return Builder.Page(0)->Diagram(); }
    /// Draws tables joined in a chain by ID and PARENT_ID, and the first ones also to the table two before them until
    /// there are as many links as asked, with a column of each ticked, and gives the text.
    QString Draw(int tables, int links)
    {
        TQBDiagram& diagram = Diagram();
        for (int t = 0; t < tables; ++t) {
            TQBTable* table = diagram.AddTable(QStringLiteral("T%1").arg(t));
            diagram.SetChecked(*table->FindItem("COL1"), true);
            if (t >= 1)
                diagram.AddLink(*diagram.Table(t - 1)->FindItem("ID"), *table->FindItem("PARENT_ID"));
        }
        for (int t = 2; t < tables && diagram.LinkCount() < links; ++t)
            diagram.AddLink(*diagram.Table(t - 2)->FindItem("COL2"), *diagram.Table(t)->FindItem("COL3"));
        return Builder.GetSQL();
    }
    void Open(const QString& sql)
    {
        Builder.SetSQL(sql);
        Area = Builder.Page(0)->WorkArea();
        // Ten boxes to a row, as a user spreads them.
        TQBDiagram& diagram = Diagram();
        for (int i = 0; i < diagram.TableCount(); ++i)
            diagram.MoveTable(*diagram.Table(i), QPoint(10 + (i % 10) * 160, 10 + (i / 10) * 240));
        Area->DiagramChanged();
        Builder.repaint();
    }
};

/// Rounds of a figure of the diagram, each of which counts the fastest of three runs.
constexpr int DiagramRounds = 3;

double FrameMilliseconds(TDiagramView& view)
{
    QScrollBar* bar = view.Area->verticalScrollBar();
    QScrollBar* across = view.Area->horizontalScrollBar();
    constexpr int frames = 120;
    return bench::Seconds(
               [&] {
                   for (int i = 0; i < frames; ++i) {
                       bar->setValue((i * 37) % std::max(1, bar->maximum()));
                       across->setValue((i * 97) % std::max(1, across->maximum()));
                       view.Area->viewport()->repaint();
                   }
               },
               3)
           * 1000 / frames;
}

/// One step of dragging a box by its caption, with the repaint it asks for.
double DragMilliseconds(TDiagramView& view)
{
    view.Area->verticalScrollBar()->setValue(0);
    view.Area->horizontalScrollBar()->setValue(0);
    QWidget* port = view.Area->viewport();
    TQBTable& table = *view.Diagram().Table(11);
    const QPoint grip = view.Area->FromDiagram(table.CaptionRect().center());
    constexpr int steps = 120;
    QTest::mousePress(port, Qt::LeftButton, {}, grip);
    const double seconds = bench::Seconds(
        [&] {
            for (int i = 0; i < steps; ++i) {
                QTest::mouseMove(port, grip + QPoint(i % 40, (i * 3) % 50));
                port->repaint();
            }
        },
        3);
    QTest::mouseRelease(port, Qt::LeftButton, {}, grip);
    return seconds * 1000 / steps;
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication application(argc, argv);
    {
        const QString sql = TDiagramView().Draw(100, 150);
        TDiagramView view;
        const bench::TMeasure open = [&] {
            const double seconds = bench::Seconds([&] { view.Open(sql); }, 3);
            if (view.Diagram().TableCount() != 100 || view.Diagram().LinkCount() != 150)
                qFatal("The diagram holds %d tables and %d links", view.Diagram().TableCount(),
                       view.Diagram().LinkCount());
            return seconds * 1000;
        };
        bench::Report("query builder: opening a diagram of 100 tables and 150 links, against half a second", open, 500,
                      "ms", 1.0, DiagramRounds);
        bench::Report(
            "query builder: a scrolled frame of 100 tables and 150 links, against a frame of 60 Hz",
            [&] { return FrameMilliseconds(view); }, 1000.0 / 60, "ms", 1.0, DiagramRounds);
        bench::Report(
            "query builder: a step of a drag of one box among 100, against a frame of 60 Hz",
            [&] { return DragMilliseconds(view); }, 1000.0 / 60, "ms", 1.0, DiagramRounds);
    }
    const QString large = Query(2000, 200, 1000);
    const QString small = Query(200, 20, 100);
    const auto milliseconds = [](const QString& sql) -> bench::TMeasure {
        return [sql] { return bench::Seconds([&] { ReadAndWrite(sql); }, Runs) * 1000; };
    };
    const bench::TRounds rounds = bench::Alternate(bench::DefaultRounds, milliseconds(large), milliseconds(small));
    bench::Report("query builder: reading and writing 2,000 items, 200 tables, 1,000 conditions, against a tenth",
                  rounds, "ms", 12.0);
    bench::Report("query builder: reading and writing 2,000 items, 200 tables, 1,000 conditions, against 30 ms",
                  {rounds.Ours, std::vector<double>(rounds.Ours.size(), 30.0)}, "ms", 1.0);
    return bench::ExitCode();
}
