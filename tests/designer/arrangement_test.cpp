#include "designer/engine/arrangement.h"
#include "diagram_host.h"

#include <bit>
#include <cmath>

namespace quillon {
namespace {

using test::TDiagramHost;

/// Tables of one short column each, so that their boxes stay small; each pair of names is a foreign key.
struct TSmallHost : TDiagramHost {
    /// Size: the width and height of the box of each table by its number; 120 by 60 without it.
    explicit TSmallHost(const QStringList& tables, const QList<QPair<QString, QString>>& keys = {},
                        const std::function<QSize(int)>& size = {})
    {
        for (const QString& name : tables)
            Tables[name] = {{"ID", "NUMBER", true, true}};
        int n = 0;
        for (const auto& [child, parent] : keys)
            ForeignKeys << test::THostForeignKey{QString("FK%1").arg(++n), child, {"ID"}, parent, {"ID"}};
        int x = 700;
        for (const QString& name : tables) {
            const QSize box = size ? size(int(x - 700) / 300) : QSize(120, 60);
            Model.AddTable(Page, name, {x, 900}, box.width(), box.height());
            x += 300;
        }
    }
    QPoint At(const QString& name) const { return Table(name)->GetBasePoint(); }
};

std::vector<TvDBDFloatObject*> Boxes(TvDBDCustomModelPage* page)
{
    std::vector<TvDBDFloatObject*> list;
    for (TvDBDFloatObject* o : page->TopObjects())
        if (!dynamic_cast<TvDBDConnector*>(o))
            list.push_back(o);
    return list;
}

TEST(Arrangement, TwoRelatedTablesEndOneCellApartSelectedAndRerouted)
{
    TSmallHost host({"A", "B"}, {{"B", "A"}});
    ASSERT_LT(host.Table("A")->Width(), 184);
    host.Page->Arrange(nullptr);
    EXPECT_EQ(host.At("A"), QPoint(0, 0));
    EXPECT_EQ(host.At("B"), QPoint(200, 0));
    EXPECT_EQ(host.Page->SelectionCount(), 2);
    TvDBDRelation* relation = host.Table("B")->ChildRelations().front();
    QPolygon route;
    for (int i = 0; i < relation->PointCount(); ++i)
        route << relation->GetPointAbs(i);
    EXPECT_TRUE(relation->IsRouteValid(route));
    EXPECT_LT(route.boundingRect().right(), 400) << "the route follows the boxes";
}

TEST(Arrangement, AWideFirstObjectSpansAnExtraCell)
{
    for (const int width : {183, 184}) {
        TSmallHost host({"A", "B"}, {{"B", "A"}});
        host.Table("A")->SetSizeRect({0, 0, width, 60});
        host.Table("A")->RealignParts();
        host.Page->Arrange(nullptr);
        const int span = (host.Table("A")->Width() + 16) / 200;
        EXPECT_EQ(span, host.Table("A")->Width() >= 184 ? 1 : 0);
        EXPECT_EQ(host.At("B").x(), span ? 400 : 200) << width;
    }
}

TEST(Arrangement, UnconnectedObjectsArePackedFromTheOrigin)
{
    TSmallHost host({"A", "B", "C"});
    host.Page->Arrange(nullptr);
    const int w = host.Table("A")->Width(), h = host.Table("A")->Height();
    EXPECT_EQ(host.At("A"), QPoint(0, 0));
    // The first closes a line at once; the next goes below it when it is wider than tall.
    ASSERT_GT(w, h);
    EXPECT_EQ(host.At("B"), QPoint(0, h + 20));
}

TEST(Arrangement, UnconnectedObjectsFillAColumnAsWideAsItsWidestBeforeTurningToARow)
{
    // B and D are wider than the rest: the column C and D stand in is as wide as D, so the row below it runs on
    // under all of that column before it closes.
    const QList<QSize> sizes{{60, 140}, {140, 40}, {60, 60}, {160, 40}, {60, 60}, {60, 60}, {60, 60}, {60, 60}};
    TSmallHost host({"A", "B", "C", "D", "E", "F", "G", "H"}, {}, [&](int i) { return sizes[i]; });
    host.Page->Arrange(nullptr);
    EXPECT_EQ(host.At("C").y(), 0);
    EXPECT_EQ(host.At("D").x(), host.At("C").x());
    EXPECT_EQ(host.At("E").x(), 0);
    EXPECT_GT(host.At("E").y(), host.At("D").y());
    for (const char* name : {"F", "G"})
        EXPECT_EQ(host.At(name).y(), host.At("E").y()) << name;
    EXPECT_LT(host.At("F").x(), host.At("G").x());
    EXPECT_EQ(host.At("H"), QPoint(0, host.At("E").y() + host.At("B").y())) << "a row as high as the first";
}

TEST(Arrangement, ASelfRelationMakesItsOwnGroupAndTheUnconnectedComeLast)
{
    TSmallHost host({"A", "B", "LONE"}, {{"A", "A"}, {"B", "B"}});
    host.Page->Arrange(nullptr);
    EXPECT_EQ(host.At("A"), QPoint(0, 0));
    // The first cell closes a square line; the next starts a row below, which then turns to a column at the right.
    EXPECT_EQ(host.At("B"), QPoint(0, 200));
    EXPECT_EQ(host.At("LONE"), QPoint(200, 0)) << "where the next group would have gone";
}

TEST(Arrangement, OneObjectDoesNotMove)
{
    TSmallHost host({"A"});
    host.Page->Arrange(nullptr);
    EXPECT_EQ(host.At("A"), QPoint(700, 900));
    TvQDArrange arrangement(Boxes(host.Page), Boxes(host.Page));
    EXPECT_EQ(arrangement.Arrange().Width(), 0);
}

/// A page of several components: chains, a star, a cycle and loose tables.
/// `count` table names: `prefix` and a number of `digits` digits.
QStringList NumberedNames(QChar prefix, int count, int digits)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString("%1%2").arg(prefix).arg(i, digits, 10, QChar('0'));
    return names;
}

/// `count` numbered tables, where `links(i)` gives the (child, parent) numbers of the keys that table i adds, in order.
TSmallHost Numbered(QChar prefix, int count, int digits, const std::function<QList<QPair<int, int>>(int)>& links,
                    const std::function<QSize(int)>& size = {})
{
    const QStringList names = NumberedNames(prefix, count, digits);
    QList<QPair<QString, QString>> keys;
    for (int i = 0; i < count; ++i)
        for (const auto& [child, parent] : links(i))
            keys << qMakePair(names[child], names[parent]);
    return TSmallHost(names, keys, size);
}

TSmallHost Mixed()
{
    const QStringList names = NumberedNames('T', 24, 2);
    QList<QPair<QString, QString>> keys;
    for (int i = 1; i < 8; ++i)
        keys << qMakePair(names[i], names[0]);
    for (int i = 9; i < 14; ++i)
        keys << qMakePair(names[i], names[i - 1]);
    keys << qMakePair(names[8], names[13]) << qMakePair(names[15], names[14]) << qMakePair(names[16], names[15])
         << qMakePair(names[16], names[14]) << qMakePair(names[17], names[2]);
    return TSmallHost(names, keys);
}

/// Tables in rows of four, each a child of its right neighbour and every second one of the table below: a group
/// that drifts across the grid as it relaxes.
TSmallHost Drifting(int count)
{
    return Numbered('D', count, 2, [count](int i) {
        QList<QPair<int, int>> links;
        if (i % 4 != 3 && i + 1 < count)
            links << qMakePair(i, i + 1);
        if (i % 2 == 0 && i + 4 < count)
            links << qMakePair(i, i + 4);
        return links;
    });
}

TEST(Arrangement, SkippingARepeatingStateGivesTheSamePlacesAsAllSteps)
{
    const auto objects = [](TDiagramHost& host) {
        std::vector<TvDBDFloatObject*> all(host.Page->TopObjects().begin(), host.Page->TopObjects().end());
        return all;
    };
    // The drifting group repeats its shape one cell further on, the mixed page its very cells.
    for (const auto& make :
         {std::function<TSmallHost()>(Mixed), std::function<TSmallHost()>([] { return Drifting(6); })}) {
        TSmallHost fast = make(), full = make();
        TvQDArrange a(Boxes(fast.Page), objects(fast));
        TvQDArrange b(Boxes(full.Page), objects(full));
        b.SkipRepeats = false;
        EXPECT_EQ(a.Arrange(), b.Arrange());
        EXPECT_LT(a.LastSteps(), b.LastSteps() / 10);
        for (const QString& name : fast.Tables.keys())
            EXPECT_EQ(fast.At(name), full.At(name)) << name.toStdString();
    }
}

/// A lattice of tables, each a child of its right neighbour and every third one of the table below, with a few
/// long links, so that the relaxation runs many steps over distances in every direction.
TSmallHost Lattice(int count, const std::function<QSize(int)>& size = {})
{
    return Numbered(
        'T', count, 3,
        [count](int i) {
            QList<QPair<int, int>> links;
            if (i % 12 != 11 && i + 1 < count)
                links << qMakePair(i, i + 1);
            if (i % 3 == 0 && i + 12 < count)
                links << qMakePair(i, i + 12);
            if (i % 17 == 5)
                links << qMakePair((i * 7) % count, i);
            return links;
        },
        size);
}

/// Every third box of the lattice two cells wide, every fifth two cells high and every fifteenth three cells both ways.
QSize WideAndTall(int i)
{
    return {i % 15 == 0 ? 420 : i % 3 == 0 ? 300 : 120, i % 15 == 0 ? 420 : i % 5 == 0 ? 260 : 60};
}

TEST(Arrangement, TheTableOfForcesGivesThePlacesOfTermsComputedEachTime)
{
    TSmallHost tabled = Lattice(70), computed = Lattice(70);
    const auto objects = [](TDiagramHost& host) {
        return std::vector<TvDBDFloatObject*>(host.Page->TopObjects().begin(), host.Page->TopObjects().end());
    };
    TvQDArrange a(Boxes(tabled.Page), objects(tabled));
    TvQDArrange b(Boxes(computed.Page), objects(computed));
    b.ForceTableLimit = 0;
    EXPECT_EQ(a.Arrange(), b.Arrange());
    EXPECT_GT(a.LastSteps(), 10);
    for (const QString& name : tabled.Tables.keys())
        EXPECT_EQ(tabled.At(name), computed.At(name)) << name.toStdString();
}

/// A page to arrange and the digest of what arranging leaves on it.
struct TFixture {
    const char* Name;
    std::function<TSmallHost()> Make;
    quint64 Digest;
};

/// The places of every box in the order of the page, folded into one number.
quint64 PlacesDigest(const TDiagramHost& host)
{
    quint64 digest = 14695981039346656037ull;
    for (TvDBDFloatObject* object : host.Page->TopObjects())
        if (!dynamic_cast<TvDBDConnector*>(object))
            for (const int v : {object->GetBasePoint().x(), object->GetBasePoint().y()})
                digest = (digest ^ quint64(quint32(v))) * 1099511628211ull;
    return digest;
}

TEST(Arrangement, GivesEachFixtureItsKnownPlaces)
{
    // Taken from the relaxation that skipped only whole repeated states and formed its groups by scanning the pool.
    const TFixture fixtures[] = {
        {"mixed", Mixed, 6845476006488207937ull},
        {"lattice of 30", [] { return Lattice(30); }, 16600553738750819501ull},
        {"lattice of 70", [] { return Lattice(70); }, 6793147408677429341ull},
        {"lattice of 70, boxes spanning cells", [] { return Lattice(70, WideAndTall); }, 3345941411005460581ull},
        {"drifting 6", [] { return Drifting(6); }, 9155663871387556141ull},
        {"drifting 20", [] { return Drifting(20); }, 5025987077441198637ull},
    };
    for (const auto& fixture : fixtures) {
        TSmallHost host = fixture.Make();
        host.Page->Arrange(nullptr);
        EXPECT_EQ(PlacesDigest(host), fixture.Digest) << fixture.Name;
        // The same with every term computed, two members at a time; the page selects what it arranges.
        TSmallHost computed = fixture.Make();
        for (TvDBDFloatObject* box : Boxes(computed.Page))
            box->SetSelected(true);
        TvQDArrange arrangement(
            Boxes(computed.Page),
            std::vector<TvDBDFloatObject*>(computed.Page->TopObjects().begin(), computed.Page->TopObjects().end()));
        arrangement.ForceTableLimit = 0;
        arrangement.Arrange();
        EXPECT_EQ(PlacesDigest(computed), fixture.Digest) << fixture.Name << ", terms computed";
    }
}

TEST(Arrangement, TermsMadeManyAtOnceEqualThoseMadeOneByOneToTheBit)
{
    // Distances near and far, of either sign and none, in an odd count so that the last member goes alone.
    std::vector<int> cols, rows;
    for (const int dx : {-40000, -513, -7, -2, -1, 0, 1, 3, 8, 97, 1024, 65537})
        for (const int dy : {-3001, -64, -5, -1, 0, 1, 2, 11, 200, 47000})
            for (const int tc : {0, -17}) {
                cols.push_back(tc + dx);
                rows.push_back(tc / 2 + dy);
            }
    cols.push_back(5);
    rows.push_back(-9);
    const int n = int(cols.size());
    ASSERT_EQ(n % 2, 1);
    for (const auto& [tc, tr] : {std::pair(0, 0), std::pair(-17, -8), std::pair(5, -9)}) {
        std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
        TvQDArrange::RepulsionTerms(cols.data(), rows.data(), n, tc, tr, x.data(), y.data());
        for (int u = 0; u < n; ++u) {
            const qint64 dx = qint64(cols[size_t(u)]) - tc, dy = qint64(rows[size_t(u)]) - tr;
            if (dx == 0 && dy == 0)
                continue; // the member's own cell, never summed
            const TvQDArrange::TForce force = TvQDArrange::ForceTerms(std::abs(dx), std::abs(dy));
            const double ex = (dx < 0 ? -1.0 : 1.0) * force.RepelX, ey = (dy < 0 ? -1.0 : 1.0) * force.RepelY;
            EXPECT_EQ(std::bit_cast<quint64>(x[size_t(u)]), std::bit_cast<quint64>(ex)) << dx << " " << dy;
            EXPECT_EQ(std::bit_cast<quint64>(y[size_t(u)]), std::bit_cast<quint64>(ey)) << dx << " " << dy;
        }
    }
}

/// The boxes of a page that overlap another, by name.
QStringList Overlapping(TvDBDCustomModelPage* page)
{
    const auto boxes = Boxes(page);
    QStringList names;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const TRectL a = boxes[i]->GetObjRect(), b = boxes[j]->GetObjRect();
            if (a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
                names << boxes[i]->GetName() + " and " + boxes[j]->GetName();
        }
    return names;
}

/// How a page was arranged: the cells between the two boxes of a relation, on average, and the cells of the picture
/// for each box.
struct TSpread {
    double RelatedCells = 0, CellsPerBox = 0;
};

TSpread Arranged(TDiagramHost& host, int exactLimit)
{
    TvQDArrange arrangement(Boxes(host.Page), std::vector<TvDBDFloatObject*>(host.Page->TopObjects().begin(),
                                                                             host.Page->TopObjects().end()));
    arrangement.ExactLimit = exactLimit;
    const TRectL picture = arrangement.Arrange();
    TSpread spread;
    int relations = 0;
    for (TvDBDFloatObject* object : host.Page->TopObjects())
        if (auto* c = dynamic_cast<TvDBDConnector*>(object); c && c->BeginObject() != c->EndObject()) {
            const QPoint d = c->BeginObject()->GetBasePoint() - c->EndObject()->GetBasePoint();
            spread.RelatedCells += std::hypot(d.x(), d.y()) / TvQDArrange::CellSize;
            ++relations;
        }
    spread.RelatedCells /= relations;
    spread.CellsPerBox = double(picture.Width()) * picture.Height() / TvQDArrange::CellSize / TvQDArrange::CellSize
                         / double(Boxes(host.Page).size());
    return spread;
}

TEST(Arrangement, ALargeGroupKeepsRelatedBoxesAsNearAndThePictureNoLargerThanWeighingEveryPair)
{
    // The same group laid out both ways: every pair weighed in every step, and over coarser copies.
    TSmallHost exact = Lattice(90), large = Lattice(90);
    const TSpread all = Arranged(exact, 1000), coarse = Arranged(large, 0);
    EXPECT_LE(coarse.RelatedCells, all.RelatedCells);
    EXPECT_LE(coarse.CellsPerBox, all.CellsPerBox);
    EXPECT_TRUE(Overlapping(large.Page).isEmpty()) << Overlapping(large.Page).join(", ").toStdString();
}

TEST(Arrangement, LaysOutLargeGroupsWithoutOverlapsAndTheSameEachTime)
{
    // A lattice with some boxes spanning two cells across or down, and a star whose children share one neighbour.
    const auto widen = [](TSmallHost& host) {
        for (int i = 0; i < 400; i += 7) {
            TvDBDTable* table = host.Table(QString("T%1").arg(i, 3, 10, QChar('0')));
            table->SetSizeRect(i % 2 ? TRectL{0, 0, 300, 60} : TRectL{0, 0, 120, 260});
            table->RealignParts();
        }
    };
    const auto star = [] { return Numbered('S', 300, 3, [](int i) { return QList<QPair<int, int>>{{i, 0}}; }); };
    for (const bool lattice : {true, false}) {
        TSmallHost first = lattice ? Lattice(400) : star(), second = lattice ? Lattice(400) : star();
        if (lattice) {
            widen(first);
            widen(second);
            ASSERT_EQ((first.Table("T007")->Width() + TvQDArrange::SpanMargin) / TvQDArrange::CellSize, 1);
        }
        first.Page->Arrange(nullptr);
        second.Page->Arrange(nullptr);
        EXPECT_EQ(PlacesDigest(first), PlacesDigest(second));
        EXPECT_TRUE(Overlapping(first.Page).isEmpty()) << Overlapping(first.Page).join(", ").toStdString();
        const TSpread spread = Arranged(first, TvQDArrange({}, {}).ExactLimit);
        // The 299 children of the star could not stand nearer than 6.5 cells on average, packed in a disc.
        EXPECT_LT(spread.RelatedCells, lattice ? 6 : 10) << lattice;
        EXPECT_LT(spread.CellsPerBox, 40) << lattice;
    }
}

/// Boxes of one to four cells across and down, and some of both, so that room is made across lines of many spans.
QSize SpanningCells(int i)
{
    const int across = i % 7 == 0 ? 700 : i % 13 == 0 ? 620 : i % 4 == 0 ? 390 : 120;
    const int down = i % 11 == 0 ? 640 : i % 13 == 0 ? 620 : i % 6 == 0 ? 190 : 60;
    return {across, down};
}

/// The names of the selected objects, in the order of the selection.
std::string SelectedNames(const TDiagramHost& host)
{
    QStringList names;
    for (int i = 0; i < host.Page->SelectionCount(); ++i)
        names << host.Page->SelectionItem(i)->GetName();
    return names.join(' ').toStdString();
}

/// All that an arrangement leaves on the page, in the order of the page: the place and rectangle of every object and
/// the points of every relation's line, folded into one number.
quint64 PageDigest(const TDiagramHost& host)
{
    quint64 digest = 14695981039346656037ull;
    const auto fold = [&](int v) { digest = (digest ^ quint64(quint32(v))) * 1099511628211ull; };
    for (TvDBDFloatObject* object : host.Page->TopObjects()) {
        const QPoint p = object->GetBasePoint();
        const TRectL r = object->GetObjRect();
        for (const int v : {p.x(), p.y(), r.Left, r.Top, r.Right, r.Bottom})
            fold(v);
        if (auto* c = dynamic_cast<TvDBDConnector*>(object))
            for (int i = 0; i < c->PointCount(); ++i) {
                fold(c->GetPointAbs(i).x());
                fold(c->GetPointAbs(i).y());
            }
    }
    return digest;
}

TEST(Arrangement, GivesLargeGroupsAndTheirRelationsTheirKnownPlaces)
{
    // Taken from the layout over coarser copies that relaxed each copy on a map of its cells, and from the relations
    // rerouted after every box had moved, their ends on the boxes as drawn unselected (the boxes stay selected).
    const TFixture fixtures[] = {
        {"mixed", Mixed, 4728440816861791925ull},
        {"lattice of 400", [] { return Lattice(400); }, 4777172325295294411ull},
        {"lattice of 250, boxes spanning cells", [] { return Lattice(250, WideAndTall); }, 15363692242329886012ull},
        {"drifting 90", [] { return Drifting(90); }, 16581871942929599429ull},
        {"lattice of 90, boxes of up to four cells", [] { return Lattice(90, SpanningCells); },
         15086555711535710250ull},
        {"lattice of 300, boxes of up to four cells", [] { return Lattice(300, SpanningCells); },
         10389853866682844960ull},
        {"star of 150", [] { return Numbered('S', 150, 3, [](int i) {
                                 return QList<QPair<int, int>>{{i, 0}};
                             }); },
         934674464446099312ull},
    };
    for (const auto& fixture : fixtures) {
        TSmallHost host = fixture.Make();
        host.Page->Arrange(nullptr);
        EXPECT_EQ(PageDigest(host), fixture.Digest) << fixture.Name;
    }
}

/// Arranging in plain steps: the boxes selected one by one, all moved, then every connector rerouted in the page's
/// order, but those between two boxes outside the objects given.
void ArrangeInPlainSteps(TvDBDCustomModelPage* page, const std::vector<TvDBDFloatObject*>* objects)
{
    page->ClearSelection();
    std::vector<TvDBDFloatObject*> list;
    for (TvDBDFloatObject* object : objects ? *objects : Boxes(page)) {
        list.push_back(object);
        object->SetSelected(true);
    }
    const std::vector<TvDBDConnector*> connectors = page->Connectors().Items();
    TvQDArrange arrangement(list, std::vector<TvDBDFloatObject*>(connectors.begin(), connectors.end()));
    page->BeginUpdate();
    arrangement.Arrange();
    const auto given = [&](TvDBDFloatObject* o) { return std::find(list.begin(), list.end(), o) != list.end(); };
    for (TvDBDConnector* c : connectors)
        if (!objects || given(c->BeginObject()) || given(c->EndObject()))
            c->Reroute();
    page->EndUpdate();
}

TEST(Arrangement, ReroutesAsIfAfterAllMovedAndLeavesConnectorsBetweenOthersAlone)
{
    // A page of many groups, a large lattice, and a few boxes of the mixed page with their neighbours left out.
    for (const auto& make :
         {std::function<TSmallHost()>(Mixed), std::function<TSmallHost()>([] { return Lattice(150, WideAndTall); })}) {
        TSmallHost page = make(), plain = make();
        page.Page->Arrange(nullptr);
        ArrangeInPlainSteps(plain.Page, nullptr);
        EXPECT_EQ(PageDigest(page), PageDigest(plain));
        EXPECT_EQ(SelectedNames(page), SelectedNames(plain));
    }
    TSmallHost page = Mixed(), plain = Mixed();
    const auto some = [](TSmallHost& host) {
        std::vector<TvDBDFloatObject*> list;
        for (const char* name : {"T00", "T03", "T09", "T10", "T11", "T15", "T20"})
            list.push_back(host.Table(name));
        return list;
    };
    const std::vector<TvDBDFloatObject*> given = some(page), plainGiven = some(plain);
    const auto outside = [&](TvDBDConnector* c) {
        return std::find(given.begin(), given.end(), c->BeginObject()) == given.end()
               && std::find(given.begin(), given.end(), c->EndObject()) == given.end();
    };
    QList<QPolygon> before;
    for (TvDBDConnector* c : page.Page->Connectors().Items())
        if (outside(c))
            before << c->Line()->Points();
    page.Page->Arrange(&given);
    ArrangeInPlainSteps(plain.Page, &plainGiven);
    EXPECT_EQ(PageDigest(page), PageDigest(plain));
    EXPECT_EQ(SelectedNames(page), SelectedNames(plain));
    QList<QPolygon> after;
    for (TvDBDConnector* c : page.Page->Connectors().Items())
        if (outside(c))
            after << c->Line()->Points();
    EXPECT_GE(before.size(), 2) << "the chain of T12 and T13, and T16 to T14";
    EXPECT_EQ(after, before);
    EXPECT_EQ(page.At("T13"), QPoint(700 + 13 * 300, 900));
}

/// Everything an arrangement leaves on the page, part by part in the order of the page and of each object's parts:
/// places, rectangles, texts, what is shown and selected, the colours, each relation's ends and line, and the
/// selection in its order, folded into one number.
quint64 PartsDigest(const TDiagramHost& host)
{
    quint64 digest = 14695981039346656037ull;
    const auto fold = [&](qint64 v) { digest = (digest ^ quint64(v)) * 1099511628211ull; };
    const std::function<void(TvDBDFloatObject*)> part = [&](TvDBDFloatObject* object) {
        const QPoint p = object->GetBasePoint();
        for (const TRectL& r : {object->GetObjRect(), object->GetTextRect(), object->GetIconRect()})
            for (const int v : {r.Left, r.Top, r.Right, r.Bottom})
                fold(v);
        for (const qint64 v :
             {qint64(p.x()), qint64(p.y()), qint64(object->IsVisible()), qint64(object->Selected()),
              qint64(object->BrushColor().ToQColor().rgba()), qint64(object->FontColor().ToQColor().rgba()),
              qint64(object->FontStyle()), qint64(qHash(object->Text()))})
            fold(v);
        if (auto* c = dynamic_cast<TvDBDConnector*>(object))
            for (const qint64 v : {qint64(c->BeginSide()), qint64(c->EndSide()), qint64(c->BeginRatio() * 1e6),
                                   qint64(c->EndRatio() * 1e6)})
                fold(v);
        if (auto* line = dynamic_cast<TvDBDPolyLineFloatObject*>(object))
            for (const QPoint& q : line->Points()) {
                fold(q.x());
                fold(q.y());
            }
        if (auto* complex = dynamic_cast<TvDBDComplexFloatObject*>(object))
            for (TvDBDFloatObject* child : complex->Children())
                part(child);
    };
    for (TvDBDFloatObject* object : host.Page->TopObjects())
        part(object);
    for (int i = 0; i < host.Page->SelectionCount(); ++i)
        fold(qint64(qHash(host.Page->SelectionItem(i)->GetName())));
    const TRectL area = host.Page->Options().AreaL();
    for (const int v : {area.Left, area.Top, area.Right, area.Bottom})
        fold(v);
    return digest;
}

TEST(Arrangement, LeavesEveryPartOfTheBoxesAndRelationsAsKnown)
{
    // Taken from the arrangement that updated each relation in full whenever one of its boxes came to stand.
    const auto some = [](TSmallHost& host) {
        std::vector<TvDBDFloatObject*> list;
        for (const char* name : {"T00", "T03", "T09", "T10", "T11", "T15", "T20"})
            list.push_back(host.Table(name));
        return list;
    };
    struct TCase {
        const char* Name;
        std::function<quint64()> Arrange;
        quint64 Digest;
    } cases[] = {
        {"lattice of 50, boxes spanning cells",
         [] {
             TSmallHost host = Lattice(50, WideAndTall);
             host.Page->Arrange(nullptr);
             return PartsDigest(host);
         },
         8159978750217175052ull},
        {"mixed, some boxes given",
         [&] {
             TSmallHost host = Mixed();
             const std::vector<TvDBDFloatObject*> given = some(host);
             host.Page->Arrange(&given);
             return PartsDigest(host);
         },
         10348948982549656300ull},
        {"drifting 40",
         [] {
             TSmallHost host = Drifting(40);
             host.Page->Arrange(nullptr);
             return PartsDigest(host);
         },
         5708753755305973555ull},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Arrange(), c.Digest) << c.Name;
}

TEST(Arrangement, LeavesNoTwoBoxesOverlapping)
{
    TDiagramHost host;
    test::BuildShowcase(host);
    TSmallHost mixed = Mixed();
    for (TDiagramHost* h : {&host, static_cast<TDiagramHost*>(&mixed)}) {
        h->Page->Arrange(nullptr);
        const auto boxes = Boxes(h->Page);
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const TRectL a = boxes[i]->GetObjRect(), b = boxes[j]->GetObjRect();
                EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
                    << boxes[i]->GetName().toStdString() << " and " << boxes[j]->GetName().toStdString();
            }
    }
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

TEST(Engine, ALineWithoutPointsKeepsItsEmptyBoundsWhereverItStands)
{
    test::TDiagramHost host;
    auto* line = TvDBDFloatObject::Create<TvDBDPolyLineFloatObject>(host.Page, nullptr);
    line->SetBasePoint({5, 7});
    line->ClearPoints();
    const TRectL r = line->GetObjRect();
    EXPECT_LT(r.Right, r.Left) << "no bounds, and no overflow on the way";
    TvDBDFloatObject::Free(line);
}

} // namespace
} // namespace quillon
