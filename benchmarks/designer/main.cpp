/*
 * Measures the diagram designer on a large page: scrolled frames, the repaint of a drag, undo,
 * arranging and reverse engineering. Apart from the drag, a figure comes from a function that
 * returns a measure, which prepares its window, page or emptied lists untimed and gives one number
 * for bench::Report to set against a yardstick, such as the same work on 200 boxes. The frames,
 * the drag and the undo share one page of 2,000 tables, so their order counts: the drag expects
 * T0052 where the constructor put it, and the undo moves it further. Arranging and reverse
 * engineering use pages of their own.
 */
#include "controls/core/application.h"
#include "controls/support/driver.h"
#include "designer/engine/design_window.h"
#include "designer/model/boxes.h"
#include "designer/model/relations.h"
#include "designer/oracle/designer_host.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "support/figures.h"

#include <QScrollBar>
#include <QTest>

using namespace quillon;

namespace {

/// A page of tables in a grid, each with four columns, a foreign key to its right neighbour and every second one a
/// foreign key to the table below it.
struct TBigDiagram {
    TvDBDModel Model;
    // Made from Model, so it has to stay declared after it.
    TvDBDCustomModelPage* Page = Model.CreatePage();
    int Relations = 0;

    // Fills the page without a database: the callbacks work out columns and keys from the table's
    // number, which its name carries. They stay in the model after the constructor returns, so
    // they copy name and fks instead of referring to these locals.
    explicit TBigDiagram(int boxes)
    {
        constexpr int columns = 50;
        Model.Options().SetStandardIcons();
        Page->Options().Assign(Model.Options());
        Model.SetCurrentPage(Page);
        // Padded to four digits, so 52 gives T0052; toInt() reads the digits back as decimal 52 in
        // the callbacks below.
        auto name = [](int i) { return QString("T%1").arg(i, 4, 10, QChar('0')); };
        // A relation is named by its direction and its child: T0052 has RT0052 to T0053 and DT0052
        // to T0102. The bounds leave out neighbours beyond the last column or the last table. With
        // 200 boxes, four rows of 50, that makes 4 * 49 = 196 relations to the right and 75
        // downwards, from the even numbers below 150.
        auto fks = [=](int i) {
            QStringList names;
            if (i % columns != columns - 1 && i + 1 < boxes)
                names << "R" + name(i);
            if (i % 2 == 0 && i + columns < boxes)
                names << "D" + name(i);
            return names;
        };
        Model.GetTableColsList = [](const QString&, QStringList& names) {
            names = {"ID", "NAME", "RIGHT_ID", "DOWN_ID"};
        };
        Model.GetTableColumnParams = [](const QString&, const QString& field, bool& pk, bool& nn, QString& type,
                                        QString&, bool&, bool&) {
            pk = nn = field == "ID";
            type = field == "NAME" ? "VARCHAR2(30)" : "NUMBER(10)";
        };
        Model.GetRelationNames = [=](const QString& table, QStringList& names) { names = fks(table.mid(1).toInt()); };
        // The first letter alone tells the two relations of one child apart. The field names given
        // here have to be among those that GetTableColsList lists.
        Model.GetRelationParams = [=](const QString& relation, const QString& child, bool& found, QString& parent,
                                      QStringList& fields, QStringList& refFields, QString& display) {
            const int i = child.mid(1).toInt();
            found = true;
            const bool right = relation.startsWith('R');
            parent = name(right ? i + 1 : i + columns);
            fields = {right ? "RIGHT_ID" : "DOWN_ID"};
            refFields = {"ID"};
            display = relation;
        };
        Model.UndoSuspended = true;
        std::vector<TvDBDTable*> tables;
        for (int i = 0; i < boxes; ++i) {
            auto* table = TvDBDFloatObject::Create<TvDBDTable>(Page, nullptr);
            table->BeginUpdate();
            table->SetName(name(i));
            table->SetBasePoint({40 + (i % columns) * 280, 40 + (i / columns) * 220});
            table->SetVisible(true);
            table->EndUpdate();
            table->RefreshRows();
            tables.push_back(table);
        }
        // A second pass, because a parent has a higher number than its child: the tables to the
        // right and below exist only once the first loop is through.
        for (TvDBDTable* table : tables) {
            table->RefreshRelations(nullptr);
            Relations += int(table->ChildRelations().size());
        }
        Model.UndoSuspended = false;
    }
};

// A shown window on a model. Frame is the parent of Window and deletes it, so there is no delete
// here; the model stays the caller's and has to outlive the view.
struct TView {
    QWidget Frame;
    TvDBDesignWindow* Window = new TvDBDesignWindow(&Frame);

    explicit TView(TvDBDModel& model)
    {
        Window->SetModel(&model);
        Frame.resize(1280, 720);
        Window->resize(1280, 720);
        Frame.show();
        test::Settle();
    }
};

/// Rounds of a frame, each of which opens a view and scrolls it through its frames three times.
constexpr int FrameRounds = 3;

/// Milliseconds of one frame: the view scrolls across the top rows of tables and repaints all of itself.
bench::TMeasure FrameMilliseconds(TBigDiagram& diagram)
{
    return [&diagram] {
        TView view(diagram.Model);
        QScrollBar* bar = view.Window->verticalScrollBar();
        QScrollBar* across = view.Window->horizontalScrollBar();
        constexpr int frames = 120;
        const double seconds = bench::Seconds(
            [&] {
                // The height cycles through 0, 40, 80 and 120, while the width advances by 97 a
                // frame and wraps once, from 5,917 in frame 61 to 14 in frame 62. Both page sizes
                // have 50 columns and at least four rows, so the frames show much the same boxes
                // and differ in what lies outside the view.
                for (int i = 0; i < frames; ++i) {
                    bar->setValue((i * 40) % 160);
                    across->setValue((i * 97) % 6000);
                    // repaint() paints at once, where update() would let Qt merge several frames
                    // into one.
                    view.Window->viewport()->repaint();
                }
            },
            3);
        // Divided by the frames of one pass, not by those of all three.
        return seconds * 1000 / frames;
    };
}

struct TDragFigures {
    double StepShare = 0;
    double DropShare = 0;
};

// The rectangles of a QRegion do not overlap, so their areas add up to its own. A region of 128 x
// 72 in a view of 1280 x 720 gives 0.01, an empty one 0; the size itself must not be empty.
double Share(const QRegion& region, const QSize& size)
{
    qint64 area = 0;
    for (const QRect& r : region)
        area += qint64(r.width()) * r.height();
    return double(area) / (qint64(size.width()) * size.height());
}

/// The share of the view that a step of a drag of one box repaints, and the share that its drop repaints.
TDragFigures DragShares(TBigDiagram& diagram)
{
    TView view(diagram.Model);
    QWidget* viewport = view.Window->viewport();
    TvDBDTable* table = diagram.Model.FindTable(diagram.Page, "T0052");
    // With the view at the origin, the caption's place on the page serves as the mouse position in
    // the viewport.
    view.Window->SetXOrg(0);
    view.Window->SetYOrg(0);
    diagram.Page->Select(table);
    test::Settle();
    const QPoint grab = table->CaptionBox()->GetObjRect().TopLeft() + QPoint(20, 6);
    QTest::mousePress(viewport, Qt::LeftButton, {}, grab);
    // These two moves only get the drag going; the step that counts is the next one, from a drag
    // already under way.
    QTest::mouseMove(viewport, grab + QPoint(10, 10));
    QTest::mouseMove(viewport, grab + QPoint(30, 20));
    test::Settle();
    if (view.Window->Mode() != TvDBDesignWindow::dmDrag)
        qFatal("The drag did not start");
    // Emptied before the step, and again before the drop, so that neither is charged with an area
    // painted earlier.
    view.Window->LastPaintedRegion = {};
    QTest::mouseMove(viewport, grab + QPoint(70, 50));
    test::Settle();
    TDragFigures figures;
    figures.StepShare = Share(view.Window->LastPaintedRegion, viewport->size());
    view.Window->LastPaintedRegion = {};
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, grab + QPoint(70, 50));
    test::Settle();
    figures.DropShare = Share(view.Window->LastPaintedRegion, viewport->size());
    // The place from the constructor: number 52 is column 2 of row 1, so 40 + 2 * 280 = 600 and 40
    // + 220 = 260. The check means something only if nothing has moved the table before.
    if (table->GetBasePoint() == QPoint(600, 260))
        qFatal("The box did not move");
    return figures;
}

/// Microseconds of an undo and a redo of a move of one box.
bench::TMeasure UndoMicroseconds(TBigDiagram& diagram)
{
    return [&diagram] {
        TvDBDTable* table = diagram.Model.FindTable(diagram.Page, "T0052");
        // Drops the steps of earlier runs, so that the loop works on the move made here. The move
        // starts from the table's present place, so the box drifts by (30, 20) with each run.
        diagram.Model.TruncateUndo(0);
        table->CallChangeHook();
        table->SetBasePoint(table->GetBasePoint() + QPoint(30, 20));
        constexpr int steps = 200;
        return bench::Seconds(
                   [&] {
                       // Each redo restores what the undo before it took back, so every turn
                       // starts from the same state.
                       for (int i = 0; i < steps; ++i) {
                           diagram.Model.Undo();
                           diagram.Model.Redo();
                       }
                   },
                   3)
               * 1e6 / steps;
    };
}

/// Seconds of arranging every box of a new page of so many, the relations rerouted.
bench::TMeasure Arranging(int boxes)
{
    return [boxes] {
        // Built anew and untimed, since a page once arranged would give the next run a different
        // start.
        TBigDiagram diagram(boxes);
        return bench::Seconds([&] { diagram.Page->Arrange(nullptr); });
    };
}

/// A schema of tables, each with a primary key, a foreign key to the one before it and every second one a further
/// key to the one before that.
struct TSchemaOfRelatedTables {
    static inline const QString Schema = "BLANK";

    // Keys point only to lower numbers, so the script creates a table after those it refers to: T4
    // refers to T3 and T2, T3 only to T2, T1 to none.
    explicit TSchemaOfRelatedTables(int count)
    {
        Sandbox.StopJournal();
        QString script;
        for (int i = 1; i <= count; ++i) {
            script += QString("CREATE TABLE T%1 (ID NUMBER(10) PRIMARY KEY, NAME VARCHAR2(40)").arg(i);
            if (i > 1)
                script += QString(", PREV_ID NUMBER(10) CONSTRAINT T%1_PREV REFERENCES T%2").arg(i).arg(i - 1);
            if (i > 2 && i % 2 == 0)
                script += QString(", BACK_ID NUMBER(10) CONSTRAINT T%1_BACK REFERENCES T%2").arg(i).arg(i - 2);
            script += ");\n";
            // Repeats the conditions above, and ReverseEngineering checks against the sum: 2,000
            // tables have 1,999 + 999 = 2,998 keys.
            ForeignKeys += (i > 1) + (i > 2 && i % 2 == 0);
        }
        Sandbox.Execute(script, Schema);
        test::RegisterSandbox(Database, Sandbox);
        Database.ConnectOrThrow();
    }

    /// A full load of the schema's tables and views, details and keys included.
    bench::TMeasure Fetching()
    {
        return [this] {
            // Emptied outside the timing, here as in ReverseEngineering, so that both sides start
            // without loaded tables and views.
            Database.Get<TOraTables>().ClearItems();
            Database.Get<TOraViews>().ClearItems();
            return bench::Seconds([&] {
                Database.Get<TOraTables>().RefreshRestrictedToSchemas({Schema});
                Database.Get<TOraViews>().RefreshRestrictedToSchemas({Schema});
            });
        };
    }

    /// Reverse engineering the schema onto an empty page, arranged.
    bench::TMeasure ReverseEngineering(int tables)
    {
        // The argument has to be the count given to the constructor, or the check at the end
        // fails.
        return [this, tables] {
            TvDBDModel model;
            TOraDesignerHost host(model);
            host.SetDatabase(&Database);
            TvDBDCustomModelPage* page = model.CreatePage();
            model.SetCurrentPage(page);
            model.UndoSuspended = true;
            Database.Get<TOraTables>().ClearItems();
            Database.Get<TOraViews>().ClearItems();
            const double seconds = bench::Seconds([&] { host.ReverseEngineer(page, {Schema}); });
            int boxes = 0, relations = 0;
            for (int i = 0; i < page->TopObjectCount(); ++i) {
                boxes += dynamic_cast<TvDBDTable*>(page->TopObject(i)) != nullptr;
                relations += dynamic_cast<TvDBDRelation*>(page->TopObject(i)) != nullptr;
            }
            if (boxes != tables || relations != ForeignKeys)
                qFatal("Reverse engineering gave %d boxes and %d relations", boxes, relations);
            return seconds;
        };
    }

    TSandboxDatabase Sandbox;
    // Declared after Sandbox and so destroyed before it.
    TOraDatabase Database;
    int ForeignKeys = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    // Qt reads this when the application object is made, so it has to be set before; no display is
    // needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication application(argc, argv);
    TBigDiagram big(2000);
    TBigDiagram small(200);
    // A page short of relations would be quicker to draw and arrange, and the figures would look
    // better than they are.
    if (big.Relations < 2900)
        qFatal("The big page holds %d relations only", big.Relations);
    bench::Report("designer: a scrolled frame of 2,000 boxes and 2,950 relations, against a frame of 60 Hz",
                  FrameMilliseconds(big), 1000.0 / 60, "ms", 1.0, FrameRounds);
    bench::Report("designer: a scrolled frame of 2,000 boxes, against one of 200", FrameMilliseconds(big),
                  FrameMilliseconds(small), "ms", 2.0, FrameRounds);
    const TDragFigures drag = DragShares(big);
    bench::Report("designer: the view repainted by a step of a drag of one box, against all of it", drag.StepShare, 1,
                  "", 0.05);
    bench::Report("designer: the view repainted by its drop, against all of it", drag.DropShare, 1, "", 0.25);
    bench::Report("designer: an undo and redo of a move on 2,000 boxes, against on 200", UndoMicroseconds(big),
                  UndoMicroseconds(small), "us", 2.0);
    // Ten times the boxes may take eleven times as long, which leaves little room for growth
    // beyond the linear.
    bench::Report("designer: arranging 2,000 boxes and 2,950 relations, against arranging 200", Arranging(2000),
                  Arranging(200), "s", 11.0);
    {
        TSchemaOfRelatedTables schema(2000);
        bench::Report(QString("designer: reverse engineering 2,000 tables and %1 foreign keys, against a full load of "
                              "their metadata")
                          .arg(QLocale(QLocale::English).toString(schema.ForeignKeys)),
                      schema.ReverseEngineering(2000), schema.Fetching(), "s", 3.0);
    }
    return bench::ExitCode();
}
