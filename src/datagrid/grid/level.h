#pragma once

#include "datagrid/grid/column.h"
#include "datagrid/grid/filter_criteria.h"
#include "dataset/data_set.h"
#include "settings/grid_options.h"

#include <QColor>
#include <QObject>

class QKeyEvent;

namespace quillon {

class TGridLevel;
class TRegistryKey;

enum class GridViewKind { Table, Card };

/// The numbers are the buttons' places.
enum class NavigatorButton {
    First,
    PriorPage,
    Prior,
    Next,
    NextPage,
    Last,
    Insert,
    Append,
    Delete,
    Edit,
    Post,
    Cancel,
    Refresh,
    SaveBookmark,
    GotoBookmark,
    Filter
};

/// What the levels of one grid share: its options, and the owner's answers. Every handler may be left empty, and may
/// throw.
struct TGridContext {
    TBaseGridOptions Options;
    /// These two answer true when they have dealt with it.
    std::function<bool(TGridLevel&, const QKeyEvent&)> OnKey;
    std::function<bool(TGridLevel&, NavigatorButton)> OnNavigatorButton;
    std::function<void(TGridLevel&, int column)> OnCellDoubleClick;
    /// The user wants to edit a cell that has no editor in place: a BLOB.
    std::function<void(TGridLevel&, int column)> OnEditBlob;
    /// The client is to sort rows that are not all fetched: true to sort now, having fetched them; false to leave the
    /// sorting as it is (the owner may set it later). Without it, sorting fetches them.
    std::function<bool(TGridLevel&, const QList<TSortKey>&)> OnSortNeedsAllRows;
    /// A record's own background while it is not marked, or an invalid colour for the grid's.
    std::function<QColor(const TGridLevel&, int row)> OnRowBackground;
};

/// One data set in a grid, with how it is shown and the detail levels below it. A detail level appears under every
/// expanded master row, so its views come and go; all that lasts is here. A column's index is its field's.
class TGridLevel : public QObject {
    Q_OBJECT

public:
    TGridLevel(TGridContext& context, TGridLevel* master);
    ~TGridLevel() override;

    TGridContext& Context() const { return m_context; }
    const TBaseGridOptions& Options() const { return m_context.Options; }

    /// The root level holds the top levels and has no data set.
    TGridLevel* Master() const { return m_master; }
    bool IsTopLevel() const { return m_master && !m_master->Master(); }
    const std::vector<std::unique_ptr<TGridLevel>>& Details() const { return m_details; }
    TGridLevel& AddDetail(TDataSet* dataSet, const QString& caption, GridViewKind kind = GridViewKind::Table);
    void DeleteDetail(TGridLevel& detail);

    const QString& Caption() const { return m_caption; }
    GridViewKind Kind() const { return m_kind; }
    void SetKind(GridViewKind kind);

    /// Not owned. The columns follow its fields, and stay as they are when it is opened again with the same ones.
    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet);
    /// The data set when it is open and no worker has it; else null.
    TDataSet* Data() const;
    /// While it is suspended the level does not touch its data set, which a worker may then use.
    void SetSuspended(bool suspended);

    std::vector<TGridColumn>& Columns() { return m_columns; }
    const std::vector<TGridColumn>& Columns() const { return m_columns; }
    int ColumnIndex(const QString& fieldName) const;
    /// All columns from left to right; and those of them that are shown.
    const QList<int>& ColumnOrder() const { return m_order; }
    QList<int> VisibleColumns() const;
    void MoveColumn(int fromPlace, int toPlace);
    /// Takes the fields' labels and formats, and the options, anew.
    void UpdateColumns();
    /// To be called after changing a column or a switch below.
    void LayoutChanged() { emit LookChanged(); }

    /// The text of a cell. That of a CLOB is a placeholder until it has been read, which happens after painting.
    QString CellText(const TValue& value, int column);

    /// Setting these sorts and filters the data set, unless the server is to do that; and tells of the change.
    const QList<TSortKey>& Sorting() const { return m_sorting; }
    void SetSorting(const QList<TSortKey>& sorting);
    const TFilterCriteria& Filter() const { return m_filter; }
    void SetFilter(const TFilterCriteria& filter);
    /// Grouping fetches all rows, and always sorts them here.
    const QList<TSortKey>& Grouping() const { return m_grouping; }
    void SetGrouping(const QList<TSortKey>& grouping);
    /// The filters that were lately set on a column, the newest first.
    QList<TColumnFilter> RecentFilters(const QString& fieldName) const;
    bool HasSummaries(SummaryPlace place) const;

    /// Of a detail level: the values of a master row that select its rows here, and those rows.
    TRow MasterKey(int masterRow) const;
    const std::vector<int>& RowsOfKey(const TRow& key);

    /// The columns' order, widths and visibility, the sorting and the grouping. Restoring skips fields that are gone.
    void SaveLayout(const TRegistryKey& key) const;
    void RestoreLayout(const TRegistryKey& key, bool withSorting);

    /// Runs a navigator button, unless the context's handler does.
    void Navigate(NavigatorButton button);
    bool CanNavigate(NavigatorButton button) const;
    bool CanEdit() const { return AllowEditing && Data() && Data()->CanModify(); }

    /// For the owner.
    QString Name;
    QStringList MasterKeyFieldNames;
    QStringList DetailKeyFieldNames;
    /// The data set holds only the rows of the master's current record, so only that one can be expanded.
    bool FollowsMaster = false;
    bool ServerSorting = false;
    bool ServerFiltering = false;
    bool AllowSorting = true;
    bool AllowFiltering = true;
    bool AllowGrouping = true;
    bool AllowEditing = true;
    /// Summaries are only true when all rows are loaded.
    bool ShowSummaries = true;
    /// Of the view that has the focus, or had it last.
    int FocusedColumn = 0;
    int RowsPerPage = 10;
    TRow FocusedKey;

signals:
    void DataChanged(quillon::DataChange change);
    /// Columns, captions, summaries, sorting or filter look different.
    void LookChanged();
    /// The details, or the caption or kind of one, have changed.
    void DetailsChanged();
    void SortingChanged();
    void FilterChanged();
    void GroupingChanged();
    /// Views put the text of an open editor into the record.
    void PostEditorRequested();
    /// The view that shows the current record takes the keys, as after a navigator's Insert, Append or Edit.
    void FocusRequested();

private:
    void Follow(DataChange change);
    void MatchColumns();
    void ApplySorting();
    void FillKeyOfNewRecord();
    void ReadWantedMemos();

    TGridContext& m_context;
    TGridLevel* m_master;
    std::vector<std::unique_ptr<TGridLevel>> m_details;
    QString m_caption;
    GridViewKind m_kind = GridViewKind::Table;
    Handle<TDataSet> m_dataSet;
    bool m_suspended = false;
    TBookmark m_savedBookmark = NoBookmark;

    std::vector<TGridColumn> m_columns;
    QList<int> m_order;
    QList<TSortKey> m_sorting;
    QList<TSortKey> m_grouping;
    TFilterCriteria m_filter;
    QList<TColumnFilter> m_recentFilters;

    std::optional<QHash<QString, std::vector<int>>> m_rowsByKey;
    std::map<TLargeObjectPtr, QString> m_memoTexts;
    std::vector<TLargeObjectPtr> m_wantedMemos;
};

} // namespace quillon
