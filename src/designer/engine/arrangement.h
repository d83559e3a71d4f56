#pragma once

// Automatic arrangement of the objects of a page. Objects joined by connectors form groups, each laid out on a grid
// of 200-pixel cells by a force relaxation (neighbours attract, the others repel); objects without connectors are
// packed row by row in pixels; the groups are packed side by side into a roughly square picture. A small group weighs
// every pair of its members in every step; a large one is relaxed over coarser copies of itself, finest last, each
// member weighing only the members near it and its neighbours. The run only moves objects. GUI thread.

#include "designer/engine/geometry.h"

#include <QtGlobal>

#include <functional>
#include <span>
#include <vector>

namespace quillon {

class TvDBDConnector;
class TvDBDFloatObject;

class TvQDArrange {
public:
    static constexpr int CellSize = 200, Gap = 20, RelaxationLimit = 5001, SpanMargin = 16;

    /// Objects: those to arrange, connectors already left out. AllObjects: every object of the page, whose connectors
    /// give the neighbourhood.
    TvQDArrange(const std::vector<TvDBDFloatObject*>& objects, const std::vector<TvDBDFloatObject*>& allObjects);
    /// The same with the page's connectors given as such, which spares reading every object to tell them.
    static TvQDArrange WithConnectors(const std::vector<TvDBDFloatObject*>& objects,
                                      const std::vector<TvDBDConnector*>& connectors)
    {
        return TvQDArrange(objects, connectors, 0);
    }

    /// Moves the objects; answers the rectangle (0, 0, W, H) that the picture takes. Placed, when given, learns of
    /// each object of a connected group as soon as it stands where it stays, in that order.
    TRectL Arrange(const std::function<void(TvDBDFloatObject*)>& placed = {});
    /// The relaxation of every connected group, which reads nothing of the objects: Arrange runs it first unless it
    /// ran already. Run before, it lets the objects change in the meantime in all but their connectors, and what
    /// Arrange then reads of them (their sizes) and moves is read and moved as they are after the change.
    void RelaxGroups();

    /// Whether a repeating state of the relaxation, in place or shifted, ends it early with the state that the
    /// remaining steps would give.
    bool SkipRepeats = true;
    /// The largest table of force terms by distance that the relaxation keeps, small enough to stay in the cache;
    /// beyond it the terms are computed.
    qint64 ForceTableLimit = qint64(1) << 16;
    /// The repulsion between two members a distance apart, for distances of no sign. Negating a distance negates
    /// its term exactly.
    struct TForce {
        double RepelX = 0, RepelY = 0;
    };
    static TForce ForceTerms(qint64 dx, qint64 dy);
    /// The repulsion of each of N members in the cells given on the member in the cell (TC, TR), with its sign, as
    /// ForceTerms gives it.
    static void RepulsionTerms(const int* cols, const int* rows, int n, int tc, int tr, double* x, double* y);
    /// The relaxation steps that the last group's layout ran, for tests; a repeating state counts its period out, and
    /// a large group counts the steps of all its copies.
    int LastSteps() const { return m_lastSteps; }

    /// Groups of up to this many members weigh every pair in every step; larger ones are laid out over coarser copies.
    int ExactLimit = 100;
    /// A large group: the members of the coarsest copy, the steps of that copy and of each finer one, and how many
    /// cells away across and down a member feels the repulsion of another.
    static constexpr int CoarsestSize = 24, CoarsestSteps = 200, LevelSteps = 40, NearReach = 6;

private:
    TvQDArrange(const std::vector<TvDBDFloatObject*>& objects, const std::vector<TvDBDConnector*>& connectors, int);
    struct TItem {
        TvDBDFloatObject* Obj;
        bool Connected = false; // a connector ends at it
        int Col = 0, Row = 0;
    };
    /// The neighbours of an item: sorted, without the ends outside the arranged set.
    std::span<const int> Neighbours(int item) const
    {
        return {m_neighbours.data() + m_neighbourStart[size_t(item)],
                size_t(m_neighbourStart[size_t(item) + 1] - m_neighbourStart[size_t(item)])};
    }
    struct TGroup {
        std::vector<int> Items;
        TRectL Bounds;
        bool Isolated = false;
    };

    /// Makes the table hold the terms of distances from 0 up to the spans.
    void FillForceTable(int spanX, int spanY);

    /// One copy of a large group: its members' neighbours as lists in one array, the member of the next coarser copy
    /// that holds each of its members, and the cells.
    struct TLevel {
        std::vector<int> Start, Links, Parent, Cols, Rows;
        int Size() const { return int(Start.size()) - 1; }
    };
    static bool Coarsen(TLevel& fine, TLevel& coarse);
    /// Up to Steps steps of the relaxation of a copy, with the repulsion of the members within NearReach cells;
    /// answers the steps run.
    static int RelaxNear(TLevel& level, int steps);

    void LayOutConnected(TGroup& group);
    /// The relaxation of a small group, every pair weighed in every step, from a line of cells in group order.
    void RelaxAll(const TGroup& group);
    void LayOutLarge(const TGroup& group);
    void LayOutIsolated(TGroup& group);
    bool Relax(const TGroup& group);
    void RemoveEmpty(const TGroup& group, bool columns, int& min, int& max);
    void MakeRoom(const TGroup& group, int& maxCol, int& maxRow);

    std::vector<TItem> m_items;
    // The neighbours of all items in one array, each item's from its start to the next one's.
    std::vector<int> m_neighbourStart, m_neighbours;
    std::vector<TGroup> m_groups;
    // The group being relaxed: cells in group order, neighbours by group position, and their marks.
    std::vector<int> m_cols, m_rows, m_marks;
    std::vector<std::vector<int>> m_positions;
    std::vector<TForce> m_forces; // by distance down, then across
    std::vector<double> m_termsX, m_termsY;
    int m_forceColumns = 0, m_forceRows = 0;
    int m_lastSteps = 0;
    bool m_relaxed = false;
};

} // namespace quillon
