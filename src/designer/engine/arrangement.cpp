#include "designer/engine/arrangement.h"

#include "designer/engine/connector.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <iterator>
#include <numeric>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillon {

namespace {

std::vector<TvDBDConnector*> ConnectorsAmong(const std::vector<TvDBDFloatObject*>& objects)
{
    std::vector<TvDBDConnector*> connectors;
    for (TvDBDFloatObject* object : objects)
        if (auto* c = dynamic_cast<TvDBDConnector*>(object))
            connectors.push_back(c);
    return connectors;
}

} // namespace

TvQDArrange::TvQDArrange(const std::vector<TvDBDFloatObject*>& objects,
                         const std::vector<TvDBDFloatObject*>& allObjects)
    : TvQDArrange(objects, ConnectorsAmong(allObjects), 0)
{
}

TvQDArrange::TvQDArrange(const std::vector<TvDBDFloatObject*>& objects, const std::vector<TvDBDConnector*>& connectors,
                         int)
{
    if (objects.size() < 2)
        return;
    QHash<const TvDBDFloatObject*, int> index;
    index.reserve(qsizetype(objects.size()));
    m_items.reserve(objects.size());
    for (TvDBDFloatObject* object : objects) {
        if (!index.contains(object))
            index.insert(object, int(m_items.size()));
        m_items.push_back({object, {}});
    }
    // Each connector end that touches an object: the object's first item and the item at the other end, -1 for one
    // outside the arranged set, in the order of the page's objects; then the ends of each first item together, in
    // that order, in one array.
    std::vector<std::pair<int, int>> ends;
    for (size_t k = 0; k < connectors.size(); ++k) {
        // The connectors lie apart, so the ends of those some steps ahead are asked for now.
        if (k + 8 < connectors.size())
            connectors[k + 8]->PrefetchEnds();
        const TvDBDConnector* const c = connectors[k];
        const TvDBDFloatObject* const begin = c->BeginObject();
        const TvDBDFloatObject* const end = c->EndObject();
        if (const auto found = begin ? index.constFind(begin) : index.cend(); found != index.cend())
            ends.emplace_back(found.value(), index.value(end, -1));
        if (const auto found = end && end != begin ? index.constFind(end) : index.cend(); found != index.cend())
            ends.emplace_back(found.value(), index.value(begin, -1));
    }
    std::vector<int> first(m_items.size() + 1, 0), others(ends.size());
    for (const auto& [owner, other] : ends)
        ++first[size_t(owner) + 1];
    std::partial_sum(first.begin(), first.end(), first.begin());
    {
        std::vector<int> next(first.begin(), first.end() - 1);
        for (const auto& [owner, other] : ends)
            others[size_t(next[size_t(owner)]++)] = other;
    }
    m_neighbourStart.reserve(m_items.size() + 1);
    m_neighbourStart.push_back(0);
    m_neighbours.reserve(others.size());
    for (TItem& item : m_items) {
        const size_t owner = size_t(index.value(item.Obj));
        const auto from = others.begin() + first[owner], to = others.begin() + first[owner + 1];
        item.Connected = from != to;
        const auto start = m_neighbours.end() - m_neighbours.begin();
        std::copy_if(from, to, std::back_inserter(m_neighbours), [](int n) { return n >= 0; });
        std::sort(m_neighbours.begin() + start, m_neighbours.end());
        m_neighbours.erase(std::unique(m_neighbours.begin() + start, m_neighbours.end()), m_neighbours.end());
        m_neighbourStart.push_back(int(m_neighbours.size()));
    }
    // Groups: the unconnected objects first, then each connected component seeded
    // by the first remaining item. A member draws in the pool items whose lists
    // hold it, in pool order, which is the order of the items; the members are
    // visited in the order they came, as passes over the growing group visit
    // them.
    std::vector<int> held(m_items.size() + 1, 0);
    for (int n : m_neighbours)
        ++held[size_t(n) + 1];
    std::partial_sum(held.begin(), held.end(), held.begin());
    std::vector<int> holders(size_t(held.back()));
    {
        std::vector<int> next(held.begin(), held.end() - 1);
        for (size_t i = 0; i < m_items.size(); ++i)
            for (int n : Neighbours(int(i)))
                holders[size_t(next[size_t(n)]++)] = int(i);
    }
    std::vector<bool> pooled(m_items.size(), true);
    TGroup isolated;
    isolated.Isolated = true;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i].Connected) {
            isolated.Items.push_back(int(i));
            pooled[i] = false;
        }
    if (!isolated.Items.empty())
        m_groups.push_back(std::move(isolated));
    for (size_t seed = 0; seed < m_items.size(); ++seed) {
        if (!pooled[seed])
            continue;
        TGroup group;
        group.Items.push_back(int(seed));
        pooled[seed] = false;
        for (size_t m = 0; m < group.Items.size(); ++m)
            for (int h = held[size_t(group.Items[m])]; h < held[size_t(group.Items[m]) + 1]; ++h)
                if (const int holder = holders[size_t(h)]; pooled[size_t(holder)]) {
                    pooled[size_t(holder)] = false;
                    group.Items.push_back(holder);
                }
        m_groups.push_back(std::move(group));
    }
}

namespace {

quint64 CellKey(int col, int row)
{
    return quint64(quint32(col)) << 32 | quint32(row);
}

/// The moves of a member by its forces in a step: one cell across, then one down, each tried and reporting into its
/// flag; a pull across that did not move the member, without a pull down, turns into a nudge down.
template <class Try>
void MoveByForces(double forceX, double forceY, bool& changed, Try&& tryMove)
{
    bool movedX = false;
    if (forceX >= 1)
        tryMove(1, 0, movedX);
    else if (forceX <= -1)
        tryMove(-1, 0, movedX);
    if (!movedX && forceY == 0 && forceX != 0)
        forceY = 1;
    else
        changed = changed || movedX;
    if (forceY >= 1)
        tryMove(0, 1, changed);
    else if (forceY <= -1)
        tryMove(0, -1, changed);
}

} // namespace

TvQDArrange::TForce TvQDArrange::ForceTerms(qint64 dx, qint64 dy)
{
    if (dx == 0 && dy == 0)
        return {};
    double cx, cy;
    if (dx == 0) {
        cx = 0;
        cy = 10000.0 / double(dy);
    } else {
        const double e = 1 / (double(dy * dy) / double(dx * dx) + 1);
        cx = 10000 * e / double(dx);
        cy = dy == 0 ? 0 : (1 - e) * 10000 / double(dy);
    }
    return {-cx, -cy};
}

void TvQDArrange::RepulsionTerms(const int* cols, const int* rows, int n, int tc, int tr, double* x, double* y)
{
    int u = 0;
#ifdef __SSE2__
    // Two members at once, each term by the same operations as ForceTerms, so
    // with the same result; a lane without a distance across (or down) gets the
    // term of the other formula, as ForceTerms chooses it.
    const __m128d sign = _mm_set1_pd(-0.0), one = _mm_set1_pd(1.0), scale = _mm_set1_pd(10000.0),
                  zero = _mm_setzero_pd(), minusOne = _mm_set1_pd(-1.0);
    const __m128i col = _mm_set1_epi32(tc), row = _mm_set1_epi32(tr);
    for (; u + 2 <= n; u += 2) {
        const __m128d dx =
            _mm_cvtepi32_pd(_mm_sub_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cols + u)), col));
        const __m128d dy =
            _mm_cvtepi32_pd(_mm_sub_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows + u)), row));
        const __m128d ax = _mm_andnot_pd(sign, dx), ay = _mm_andnot_pd(sign, dy);
        // Without a distance across, dy² / 0 is infinite and e is 0, which makes cy
        // 10000 / dy as ForceTerms has it.
        const __m128d e = _mm_div_pd(one, _mm_add_pd(_mm_div_pd(_mm_mul_pd(ay, ay), _mm_mul_pd(ax, ax)), one));
        const __m128d cx = _mm_andnot_pd(_mm_cmpeq_pd(ax, zero), _mm_div_pd(_mm_mul_pd(scale, e), ax));
        const __m128d cy = _mm_andnot_pd(_mm_cmpeq_pd(ay, zero), _mm_div_pd(_mm_mul_pd(_mm_sub_pd(one, e), scale), ay));
        const __m128d negativeX = _mm_cmplt_pd(dx, zero), negativeY = _mm_cmplt_pd(dy, zero);
        const __m128d signX = _mm_or_pd(_mm_and_pd(negativeX, minusOne), _mm_andnot_pd(negativeX, one));
        const __m128d signY = _mm_or_pd(_mm_and_pd(negativeY, minusOne), _mm_andnot_pd(negativeY, one));
        _mm_storeu_pd(x + u, _mm_mul_pd(signX, _mm_xor_pd(cx, sign)));
        _mm_storeu_pd(y + u, _mm_mul_pd(signY, _mm_xor_pd(cy, sign)));
    }
#endif
    for (; u < n; ++u) {
        const qint64 dx = qint64(cols[u]) - tc, dy = qint64(rows[u]) - tr;
        const TForce force = ForceTerms(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
        x[u] = (dx < 0 ? -1.0 : 1.0) * force.RepelX;
        y[u] = (dy < 0 ? -1.0 : 1.0) * force.RepelY;
    }
}

void TvQDArrange::FillForceTable(int spanX, int spanY)
{
    if (spanX < m_forceColumns && spanY < m_forceRows)
        return;
    // A group spreads out over many steps, so the table grows by a quarter more
    // than asked, within the limit.
    const auto grown = [](int old, int span) { return span < old ? old : std::max(span + 1, old + old / 4); };
    m_forceColumns = grown(m_forceColumns, spanX);
    m_forceRows = grown(m_forceRows, spanY);
    if (qint64(m_forceColumns) * m_forceRows > ForceTableLimit) {
        m_forceColumns = spanX + 1;
        m_forceRows = spanY + 1;
    }
    m_forces.resize(size_t(m_forceColumns) * size_t(m_forceRows));
    for (int dy = 0; dy < m_forceRows; ++dy)
        for (int dx = 0; dx < m_forceColumns; ++dx)
            m_forces[size_t(dy) * size_t(m_forceColumns) + size_t(dx)] = ForceTerms(dx, dy);
}

bool TvQDArrange::Relax(const TGroup& group)
{
    // Cells in group order, and for each member the group positions of its
    // neighbours, marked while it is moved.
    const int n = int(group.Items.size());
    if (int(m_cols.size()) != n) {
        m_cols.assign(size_t(n), 0);
        m_rows.assign(size_t(n), 0);
        m_marks.assign(size_t(n), -1);
        m_positions.assign(size_t(n), {});
        QHash<int, int> position;
        for (int k = 0; k < n; ++k)
            position.insert(group.Items[size_t(k)], k);
        for (int k = 0; k < n; ++k)
            for (int neighbour : Neighbours(group.Items[size_t(k)]))
                if (const auto found = position.constFind(neighbour); found != position.cend())
                    m_positions[size_t(k)].push_back(found.value());
    }
    for (int k = 0; k < n; ++k) {
        m_cols[size_t(k)] = m_items[group.Items[size_t(k)]].Col;
        m_rows[size_t(k)] = m_items[group.Items[size_t(k)]].Row;
    }
    QHash<quint64, int> occupied;
    occupied.reserve(n);
    for (int k = 0; k < n; ++k)
        occupied.insert(CellKey(m_cols[size_t(k)], m_rows[size_t(k)]), k);
    int* const cols = m_cols.data();
    int* const rows = m_rows.data();
    int* const marks = m_marks.data();
    bool changed = false;
    auto tryMove = [&](int t, int dc, int dr, bool& flag) {
        const quint64 target = CellKey(cols[t] + dc, rows[t] + dr);
        const auto found = occupied.constFind(target);
        if (found == occupied.cend()) {
            occupied.remove(CellKey(cols[t], rows[t]));
            cols[t] += dc;
            rows[t] += dr;
            occupied.insert(target, t);
            flag = true;
        } else if (marks[found.value()] == t)
            flag = true;
    };
    // A member moves at most one cell across and one down in a step, so distances
    // stay within the extent + 2.
    const auto [minCol, maxCol] = std::minmax_element(cols, cols + n);
    const auto [minRow, maxRow] = std::minmax_element(rows, rows + n);
    const qint64 spanX = qint64(*maxCol) - *minCol + 2, spanY = qint64(*maxRow) - *minRow + 2;
    const bool tabled = (spanX + 1) * (spanY + 1) <= ForceTableLimit;
    if (tabled)
        FillForceTable(int(spanX), int(spanY));
    const TForce* const table = m_forces.data();
    const qint64 stride = m_forceColumns;
    // Beyond the table the terms of a member are made for all the others at once;
    // the distances stay far within the range where products and conversions of
    // cells are exact.
    const bool batched = !tabled && spanX < (qint64(1) << 24) && spanY < (qint64(1) << 24);
    if (batched) {
        m_termsX.resize(size_t(n));
        m_termsY.resize(size_t(n));
    }
    for (int t = 0; t < n; ++t) {
        for (int neighbour : m_positions[size_t(t)])
            marks[neighbour] = t;
        const qint64 tc = cols[t], tr = rows[t];
        double forceX = 0, forceY = 0;
        if (batched) {
            double* const x = m_termsX.data();
            double* const y = m_termsY.data();
            RepulsionTerms(cols, rows, n, cols[t], rows[t], x, y);
            for (int neighbour : m_positions[size_t(t)])
                if (neighbour != t) {
                    const double dx = double(qint64(cols[neighbour]) - tc), dy = double(qint64(rows[neighbour]) - tr);
                    x[neighbour] = -x[neighbour] * dx * dx;
                    y[neighbour] = -y[neighbour] * dy * dy;
                }
            for (int u = 0; u < t; ++u) {
                forceX += x[u];
                forceY += y[u];
            }
            for (int u = t + 1; u < n; ++u) {
                forceX += x[u];
                forceY += y[u];
            }
        }
        // The other members' terms in their order. A distance's repulsion is its
        // mirror's negated, and the attraction between neighbours is made from it
        // as the repulsion's factor times the distance squared.
        for (int u = batched ? n : 0; u < n; ++u) {
            if (u == t)
                continue;
            const qint64 dx = cols[u] - tc, dy = rows[u] - tr;
            const qint64 ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
            const TForce force = tabled ? table[ay * stride + ax] : ForceTerms(ax, ay);
            const double repelX = (dx < 0 ? -1.0 : 1.0) * force.RepelX, repelY = (dy < 0 ? -1.0 : 1.0) * force.RepelY;
            if (marks[u] == t) {
                forceX += -repelX * double(dx) * double(dx);
                forceY += -repelY * double(dy) * double(dy);
            } else {
                forceX += repelX;
                forceY += repelY;
            }
        }
        MoveByForces(forceX, forceY, changed, [&](int dc, int dr, bool& flag) { tryMove(t, dc, dr, flag); });
        // A member that is its own neighbour keeps no mark past its turn.
        for (int neighbour : m_positions[size_t(t)])
            marks[neighbour] = -1;
    }
    for (int k = 0; k < n; ++k) {
        m_items[group.Items[size_t(k)]].Col = cols[k];
        m_items[group.Items[size_t(k)]].Row = rows[k];
    }
    return changed;
}

void TvQDArrange::RemoveEmpty(const TGroup& group, bool columns, int& min, int& max)
{
    auto at = [&](int i) -> int& { return columns ? m_items[i].Col : m_items[i].Row; };
    std::vector<int> count(size_t(max - min + 1), 0);
    for (int i : group.Items)
        ++count[size_t(at(i) - min)];
    // Walking the counts from the top keeps the shifts of lower empty lines for
    // the lines above them.
    std::vector<int> shift(count.size(), 0);
    int removed = 0;
    for (size_t c = 0; c < count.size(); ++c) {
        shift[c] = removed;
        if (count[c] == 0)
            ++removed;
    }
    for (int i : group.Items)
        at(i) -= shift[size_t(at(i) - min)];
    max -= removed;
}

namespace {

/// The cells of one direction while room is made: a shift moves every line beyond a given one by the same amount, so
/// the lines keep their order and each line is known by its place among the lines the group started with.
struct TLines {
    std::vector<int> Values;               // the lines the group started with, ascending
    std::vector<int> Line;                 // of each member
    std::vector<std::vector<int>> Members; // of each line, in group order
    std::vector<qint64> Shifts;            // added to the lines beyond an index, as a tree of sums

    explicit TLines(const std::vector<int>& cells)
    {
        Values = cells;
        std::sort(Values.begin(), Values.end());
        Values.erase(std::unique(Values.begin(), Values.end()), Values.end());
        Members.resize(Values.size());
        Shifts.assign(Values.size() + 1, 0);
        for (size_t k = 0; k < cells.size(); ++k) {
            const int line = int(std::lower_bound(Values.begin(), Values.end(), cells[k]) - Values.begin());
            Line.push_back(line);
            Members[size_t(line)].push_back(int(k));
        }
    }
    qint64 At(int line) const
    {
        qint64 shift = 0;
        for (size_t i = size_t(line) + 1; i > 0; i -= i & (~i + 1))
            shift += Shifts[i];
        return Values[size_t(line)] + shift;
    }
    qint64 Of(int member) const { return At(Line[size_t(member)]); }
    void ShiftBeyond(int line, int by)
    {
        for (size_t i = size_t(line) + 2; i < Shifts.size(); i += i & (~i + 1))
            Shifts[i] += by;
    }
    /// The first line at the value or beyond it, or the count of lines; shifts keep the lines ascending.
    int FirstFrom(qint64 value) const
    {
        int low = 0, high = int(Values.size());
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (At(middle) < value)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }
    /// The members of each line ordered by their line of the other direction, which shifts do not reorder.
    std::vector<std::vector<int>> MembersAcross(const TLines& cross) const
    {
        std::vector<std::vector<int>> members = Members;
        for (std::vector<int>& list : members)
            std::sort(list.begin(), list.end(), [&](int a, int b) {
                return std::pair(cross.Line[size_t(a)], a) < std::pair(cross.Line[size_t(b)], b);
            });
        return members;
    }
};

} // namespace

void TvQDArrange::MakeRoom(const TGroup& group, int& maxCol, int& maxRow)
{
    // A member makes room for those in the lines its span covers whose cells across lie within reach of its own,
    // which are found by their lines; the spans are asked once.
    const size_t n = group.Items.size();
    std::vector<int> cols(n), rows(n), spansX(n), spansY(n);
    for (size_t k = 0; k < n; ++k) {
        const TItem& item = m_items[size_t(group.Items[k])];
        cols[k] = item.Col;
        rows[k] = item.Row;
        spansX[k] = (item.Obj->Width() + SpanMargin) / CellSize;
        spansY[k] = (item.Obj->Height() + SpanMargin) / CellSize;
    }
    TLines columns(cols), lines(rows);
    const std::vector<std::vector<int>> columnsByRow = columns.MembersAcross(lines),
                                        linesByColumn = lines.MembersAcross(columns);
    const auto [minSpanX, maxSpanX] = std::minmax_element(spansX.begin(), spansX.end());
    const auto [minSpanY, maxSpanY] = std::minmax_element(spansY.begin(), spansY.end());
    std::vector<std::pair<int, qint64>> found;
    for (size_t t = 0; t < n; ++t) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool horizontal = pass == 0;
            TLines& main = horizontal ? columns : lines;
            const TLines& cross = horizontal ? lines : columns;
            const std::vector<std::vector<int>>& members = horizontal ? columnsByRow : linesByColumn;
            const std::vector<int>& spans = horizontal ? spansX : spansY;
            const std::vector<int>& crossSpans = horizontal ? spansY : spansX;
            const int span = spans[t];
            if (span <= 0)
                continue;
            const int tLine = main.Line[t];
            const qint64 tMain = main.At(tLine), tCross = cross.Of(int(t)), crossSpan = crossSpans[t];
            // A member counts when its cell or the far end of its span across lies within T's span across, so its
            // cell lies within the reach of the spans.
            const qint64 largest = std::max(horizontal ? *maxSpanY : *maxSpanX, 0);
            const qint64 smallest = std::min(horizontal ? *minSpanY : *minSpanX, 0);
            const int first = cross.FirstFrom(tCross - largest),
                      end = cross.FirstFrom(tCross + crossSpan - smallest + 1);
            // The members that count, each with the room it needs, taken in group order; the need is the largest
            // until one needs exactly the span.
            found.clear();
            for (int line = tLine; line < int(main.Values.size()) && main.At(line) <= tMain + span; ++line) {
                const std::vector<int>& list = members[size_t(line)];
                auto u = std::lower_bound(list.begin(), list.end(), first, [&](int member, int crossLine) {
                    return cross.Line[size_t(member)] < crossLine;
                });
                for (; u != list.end() && cross.Line[size_t(*u)] < end; ++u) {
                    if (*u == int(t))
                        continue;
                    const qint64 uCross = cross.Of(*u), uCrossSpan = crossSpans[size_t(*u)];
                    if ((tCross <= uCross + uCrossSpan && uCross + uCrossSpan <= tCross + crossSpan)
                        || (tCross <= uCross && uCross <= tCross + crossSpan))
                        found.emplace_back(*u, tMain + span + 1 - main.At(line));
                }
            }
            std::sort(found.begin(), found.end());
            qint64 need = 0;
            for (const auto& [u, d] : found) {
                need = std::max(need, d);
                if (need == span)
                    break;
            }
            if (need <= 0)
                continue;
            main.ShiftBeyond(tLine, int(need));
            (horizontal ? maxCol : maxRow) += int(need);
        }
    }
    for (size_t k = 0; k < n; ++k) {
        m_items[size_t(group.Items[k])].Col = int(columns.Of(int(k)));
        m_items[size_t(group.Items[k])].Row = int(lines.Of(int(k)));
    }
}

bool TvQDArrange::Coarsen(TLevel& fine, TLevel& coarse)
{
    // Each member in turn pairs with its first neighbour still single; where that leaves many alone, as around a
    // member of many neighbours, the single neighbours of a member pair with each other.
    const int n = fine.Size();
    std::vector<int> match(size_t(n), -1);
    int pairs = 0;
    for (int v = 0; v < n; ++v)
        for (int l = fine.Start[size_t(v)]; match[size_t(v)] < 0 && l < fine.Start[size_t(v) + 1]; ++l)
            if (const int u = fine.Links[size_t(l)]; u != v && match[size_t(u)] < 0) {
                match[size_t(v)] = u;
                match[size_t(u)] = v;
                ++pairs;
            }
    if (n - pairs > n / 4 * 3)
        for (int w = 0; w < n; ++w) {
            int single = -1;
            for (int l = fine.Start[size_t(w)]; l < fine.Start[size_t(w) + 1]; ++l)
                if (const int u = fine.Links[size_t(l)]; u != w && match[size_t(u)] < 0) {
                    if (single < 0)
                        single = u;
                    else {
                        match[size_t(single)] = u;
                        match[size_t(u)] = single;
                        single = -1;
                        ++pairs;
                    }
                }
        }
    if (n - pairs > n / 10 * 9)
        return false;
    fine.Parent.assign(size_t(n), -1);
    int count = 0;
    for (int v = 0; v < n; ++v)
        if (fine.Parent[size_t(v)] < 0) {
            fine.Parent[size_t(v)] = count;
            if (match[size_t(v)] >= 0)
                fine.Parent[size_t(match[size_t(v)])] = count;
            ++count;
        }
    // The coarse member's neighbours: those of its members, once each, in order.
    std::vector<std::vector<int>> members(static_cast<size_t>(count));
    for (int v = 0; v < n; ++v)
        members[size_t(fine.Parent[size_t(v)])].push_back(v);
    coarse.Start.assign(1, 0);
    coarse.Links.clear();
    std::vector<int> list;
    for (int c = 0; c < count; ++c) {
        list.clear();
        for (int v : members[size_t(c)])
            for (int l = fine.Start[size_t(v)]; l < fine.Start[size_t(v) + 1]; ++l)
                if (const int p = fine.Parent[size_t(fine.Links[size_t(l)])]; p != c)
                    list.push_back(p);
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        coarse.Links.insert(coarse.Links.end(), list.begin(), list.end());
        coarse.Start.push_back(int(coarse.Links.size()));
    }
    return true;
}

int TvQDArrange::RelaxNear(TLevel& level, int steps)
{
    const int n = level.Size();
    int* const cols = level.Cols.data();
    int* const rows = level.Rows.data();
    // A member moves at most one cell across and one down in a step, so a margin of the steps and the reach around
    // the cells keeps every look-up on the map of cells.
    const auto [minCol, maxCol] = std::minmax_element(cols, cols + n);
    const auto [minRow, maxRow] = std::minmax_element(rows, rows + n);
    const qint64 margin = qint64(steps) + NearReach + 2;
    const qint64 width = qint64(*maxCol) - *minCol + 1 + 2 * margin,
                 height = qint64(*maxRow) - *minRow + 1 + 2 * margin;
    // Cells of copies spread so far that the map would not fit are kept as they came.
    if (width * height > (qint64(1) << 26))
        return 0;
    const qint64 left = *minCol - margin, top = *minRow - margin;
    // A bit for each taken cell, a row of cells in whole words and one spare word, so that the cells near a member are
    // found a row at a time. A cell holds one member at most, so the member in a taken cell is a neighbour exactly
    // when a neighbour stands there, and the map of cells needs no more than the bits.
    const qint64 words = width / 64 + 2;
    std::vector<quint64> taken(size_t(words * height), 0);
    const auto wordAt = [&](qint64 col, qint64 row) -> quint64& {
        return taken[size_t((row - top) * words + (col - left) / 64)];
    };
    const auto bit = [&](qint64 col) { return quint64(1) << ((col - left) % 64); };
    for (int k = 0; k < n; ++k)
        wordAt(cols[k], rows[k]) |= bit(cols[k]);
    constexpr int side = 2 * NearReach + 1;
    static_assert(side < 64);
    std::vector<TForce> near(size_t(side * side));
    for (int dy = -NearReach; dy <= NearReach; ++dy)
        for (int dx = -NearReach; dx <= NearReach; ++dx) {
            const TForce force = ForceTerms(std::abs(dx), std::abs(dy));
            near[size_t((dy + NearReach) * side + dx + NearReach)] = {(dx < 0 ? -1.0 : 1.0) * force.RepelX,
                                                                      (dy < 0 ? -1.0 : 1.0) * force.RepelY};
        }
    int run = 0;
    while (run < steps) {
        ++run;
        bool changed = false;
        // The moves and their reports as the whole relaxation has them: into a free cell, or the report alone where
        // a neighbour stands.
        auto tryMove = [&](int t, const int* first, const int* last, int dc, int dr, bool& flag) {
            const qint64 col = qint64(cols[t]) + dc, row = qint64(rows[t]) + dr;
            if (!(wordAt(col, row) & bit(col))) {
                wordAt(cols[t], rows[t]) &= ~bit(cols[t]);
                cols[t] += dc;
                rows[t] += dr;
                wordAt(cols[t], rows[t]) |= bit(cols[t]);
                flag = true;
            } else if (std::any_of(first, last, [&](int l) { return cols[l] == col && rows[l] == row; }))
                flag = true;
        };
        for (int t = 0; t < n; ++t) {
            const int* const first = level.Links.data() + level.Start[size_t(t)];
            const int* const last = level.Links.data() + level.Start[size_t(t) + 1];
            const qint64 tc = cols[t], tr = rows[t];
            double forceX = 0, forceY = 0;
            // The members near, by rows of cells and across each row, the member's own cell adding nothing; then
            // the neighbours among them are taken out again, for they attract wherever they are.
            const qint64 x = tc - NearReach - left, shift = x % 64;
            for (int dy = -NearReach; dy <= NearReach; ++dy) {
                const quint64* const word = &taken[size_t((tr + dy - top) * words + x / 64)];
                quint64 bits = word[0] >> shift;
                if (shift)
                    bits |= word[1] << (64 - shift);
                bits &= (quint64(1) << side) - 1;
                const TForce* const terms = &near[size_t((dy + NearReach) * side)];
                for (; bits; bits &= bits - 1) {
                    const TForce& term = terms[std::countr_zero(bits)];
                    forceX += term.RepelX;
                    forceY += term.RepelY;
                }
            }
            for (const int* l = first; l != last; ++l) {
                const qint64 dx = cols[*l] - tc, dy = rows[*l] - tr;
                TForce term;
                if (dx >= -NearReach && dx <= NearReach && dy >= -NearReach && dy <= NearReach) {
                    term = near[size_t((dy + NearReach) * side + dx + NearReach)];
                    forceX -= term.RepelX;
                    forceY -= term.RepelY;
                } else {
                    const TForce force = ForceTerms(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
                    term = {(dx < 0 ? -1.0 : 1.0) * force.RepelX, (dy < 0 ? -1.0 : 1.0) * force.RepelY};
                }
                forceX += -term.RepelX * double(dx) * double(dx);
                forceY += -term.RepelY * double(dy) * double(dy);
            }
            MoveByForces(forceX, forceY, changed,
                         [&](int dc, int dr, bool& flag) { tryMove(t, first, last, dc, dr, flag); });
        }
        if (!changed)
            break;
    }
    return run;
}

void TvQDArrange::LayOutLarge(const TGroup& group)
{
    // The finest copy is the group, its neighbours by group position.
    const int n = int(group.Items.size());
    std::vector<TLevel> levels(1);
    {
        QHash<int, int> position;
        position.reserve(n);
        for (int k = 0; k < n; ++k)
            position.insert(group.Items[size_t(k)], k);
        TLevel& finest = levels.front();
        finest.Start.assign(1, 0);
        for (int k = 0; k < n; ++k) {
            for (int neighbour : Neighbours(group.Items[size_t(k)]))
                if (const auto found = position.constFind(neighbour); found != position.cend())
                    finest.Links.push_back(found.value());
            finest.Start.push_back(int(finest.Links.size()));
        }
    }
    while (levels.back().Size() > CoarsestSize) {
        TLevel coarse;
        if (!Coarsen(levels.back(), coarse))
            break;
        levels.push_back(std::move(coarse));
    }
    // The coarsest copy starts as a square of every second cell in its order; each finer one starts with the two
    // members of a coarse one side by side in a line twice as long, across and down by turns.
    TLevel& coarsest = levels.back();
    const int count = coarsest.Size();
    int side = 1;
    while (side * side < count)
        ++side;
    for (int k = 0; k < count; ++k) {
        coarsest.Cols.push_back(2 * (k % side));
        coarsest.Rows.push_back(2 * (k / side));
    }
    m_lastSteps = RelaxNear(coarsest, CoarsestSteps);
    for (size_t l = levels.size() - 1; l-- > 0;) {
        TLevel& fine = levels[l];
        const TLevel& coarse = levels[l + 1];
        const bool across = l % 2 == 0;
        std::vector<int> placed(size_t(coarse.Size()), 0);
        fine.Cols.resize(size_t(fine.Size()));
        fine.Rows.resize(size_t(fine.Size()));
        for (int v = 0; v < fine.Size(); ++v) {
            const int p = fine.Parent[size_t(v)], offset = placed[size_t(p)]++;
            fine.Cols[size_t(v)] = across ? 2 * coarse.Cols[size_t(p)] + offset : coarse.Cols[size_t(p)];
            fine.Rows[size_t(v)] = across ? coarse.Rows[size_t(p)] : 2 * coarse.Rows[size_t(p)] + offset;
        }
        m_lastSteps += RelaxNear(fine, LevelSteps);
    }
    for (int k = 0; k < n; ++k) {
        m_items[size_t(group.Items[size_t(k)])].Col = levels.front().Cols[size_t(k)];
        m_items[size_t(group.Items[size_t(k)])].Row = levels.front().Rows[size_t(k)];
    }
}

void TvQDArrange::RelaxGroups()
{
    if (m_relaxed)
        return;
    m_relaxed = true;
    if (!m_groups.empty() && m_groups.front().Isolated)
        std::rotate(m_groups.begin(), m_groups.begin() + 1, m_groups.end());
    for (const TGroup& group : m_groups)
        if (!group.Isolated) {
            if (int(group.Items.size()) > ExactLimit)
                LayOutLarge(group);
            else
                RelaxAll(group);
        }
}

void TvQDArrange::LayOutConnected(TGroup& group)
{
    int minCol = 0, maxCol = 0, minRow = 0, maxRow = 0;
    for (int i : group.Items) {
        minCol = std::min(minCol, m_items[i].Col);
        maxCol = std::max(maxCol, m_items[i].Col);
        minRow = std::min(minRow, m_items[i].Row);
        maxRow = std::max(maxRow, m_items[i].Row);
    }
    RemoveEmpty(group, true, minCol, maxCol);
    RemoveEmpty(group, false, minRow, maxRow);
    MakeRoom(group, maxCol, maxRow);
    group.Bounds = {minCol, minRow, maxCol, maxRow};
}

void TvQDArrange::RelaxAll(const TGroup& group)
{
    m_cols.clear();
    for (size_t k = 0; k < group.Items.size(); ++k) {
        m_items[group.Items[k]].Col = int(k);
        m_items[group.Items[k]].Row = 0;
    }
    // The steps are deterministic and see only the distances between cells, so
    // once the cells repeat, shifted or not, the state after the last step
    // follows from the period and its shift.
    auto cells = [&] {
        std::vector<std::pair<int, int>> list;
        list.reserve(group.Items.size());
        const TItem& first = m_items[size_t(group.Items.front())];
        for (int i : group.Items)
            list.emplace_back(m_items[size_t(i)].Col - first.Col, m_items[size_t(i)].Row - first.Row);
        return list;
    };
    auto firstCell = [&] {
        const TItem& first = m_items[size_t(group.Items.front())];
        return std::pair(first.Col, first.Row);
    };
    std::vector<std::pair<int, int>> saved = cells();
    std::pair<int, int> savedFirst = firstCell();
    int power = 1, period = 0;
    m_lastSteps = 0;
    for (int step = 1; step <= RelaxationLimit; ++step) {
        ++m_lastSteps;
        if (!Relax(group))
            break;
        ++period;
        const auto now = cells();
        if (SkipRepeats && now == saved) {
            // Every step of a period changed something, so the remaining ones do too.
            const int periods = (RelaxationLimit - step) / period, left = (RelaxationLimit - step) % period;
            const auto [col, row] = firstCell();
            const int shiftCol = (col - savedFirst.first) * periods, shiftRow = (row - savedFirst.second) * periods;
            for (int i : group.Items) {
                m_items[size_t(i)].Col += shiftCol;
                m_items[size_t(i)].Row += shiftRow;
            }
            for (int i = 0; i < left && Relax(group); ++i)
                ++m_lastSteps;
            break;
        }
        if (period == power) {
            saved = now;
            savedFirst = firstCell();
            power *= 2;
            period = 0;
        }
    }
}

void TvQDArrange::LayOutIsolated(TGroup& group)
{
    int x = 0, y = 0, w = 0, h = 0, line = 0;
    for (int i : group.Items) {
        TvDBDFloatObject* o = m_items[i].Obj;
        const int ow = o->Width(), oh = o->Height();
        o->SetBasePoint({x, y});
        if (y == h) {
            x += ow + Gap;
            line = std::max(line, oh + Gap);
            if (x + Gap > w) {
                w = std::max(w, x);
                h += line;
                line = 0;
            }
        } else {
            y += oh + Gap;
            line = std::max(line, ow + Gap);
            if (y + Gap > h) {
                h = std::max(h, y);
                w += line;
                line = 0;
            }
        }
        if (line == 0) {
            if (h > w) {
                x = w;
                y = 0;
            } else {
                x = 0;
                y = h;
            }
        }
    }
}

TRectL TvQDArrange::Arrange(const std::function<void(TvDBDFloatObject*)>& placed)
{
    if (m_groups.empty())
        return {};
    RelaxGroups();
    int ox = 0, oy = 0, w = 0, h = 0, line = 0;
    for (TGroup& group : m_groups) {
        if (group.Isolated) {
            LayOutIsolated(group);
            for (int i : group.Items) {
                TvDBDFloatObject* o = m_items[i].Obj;
                const QPoint p = o->GetBasePoint() + QPoint(ox, oy);
                o->SetBasePoint(p);
                w = std::max(w, p.x() + o->Width());
                h = std::max(h, p.y() + o->Height());
            }
            continue;
        }
        LayOutConnected(group);
        for (size_t k = 0; k < group.Items.size(); ++k) {
            PrefetchAhead(k, group.Items.size(), true, [&](size_t ahead) { return m_items[group.Items[ahead]].Obj; });
            const int i = group.Items[k];
            m_items[i].Obj->SetBasePoint({(m_items[i].Col - group.Bounds.Left) * CellSize + ox,
                                          (m_items[i].Row - group.Bounds.Top) * CellSize + oy});
            if (placed)
                placed(m_items[i].Obj);
        }
        const int gw = (group.Bounds.Right - group.Bounds.Left + 1) * CellSize;
        const int gh = (group.Bounds.Bottom - group.Bounds.Top + 1) * CellSize;
        if (oy == h) {
            ox += gw;
            line = std::max(line, gh);
            if (ox + Gap > w) {
                w = std::max(w, ox);
                h += line;
                line = 0;
            }
        } else {
            oy += gh;
            line = std::max(line, gw);
            if (oy + Gap > h) {
                h = std::max(h, oy);
                w += line;
                line = 0;
            }
        }
        if (line == 0) {
            if (h > w) {
                ox = w;
                oy = 0;
            } else {
                ox = 0;
                oy = h;
            }
        }
    }
    return {0, 0, w, h};
}

} // namespace quillon
