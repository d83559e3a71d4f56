#pragma once

// The Oracle side of the designer model: answers the model's questions about tables, views, columns and keys from
// the collections of one database, refreshing each table's details at most once per batch, and brings schemas onto a
// page. It has no widgets, so tests and benchmarks drive it with a model and a database alone. GUI thread.

#include "foundation/checked_handle.h"
#include "metadata/database/database.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quillon {

class TOraDatabase;
class TOraTable;
class TOraView;
class TvDBDBaseTable;
class TvDBDCustomItem;
class TvDBDCustomModelPage;
class TvDBDModel;

class TOraDesignerHost {
public:
    /// Assigns the model's metadata events; the host must outlive the model's use of them.
    explicit TOraDesignerHost(TvDBDModel& model);

    TOraDatabase* Database() const { return m_database; }
    void SetDatabase(TOraDatabase* database) { m_database = database; }

    /// Between the two, a table's columns and constraints are made current once. Batches may nest.
    void BeginRefreshBatch();
    void EndRefreshBatch();
    /// Makes the columns and constraints of the table of that full name current; false when there is no such table.
    bool RefreshObjectDetails(const QString& name);

    TOraTable* FindTable(const QString& fullName) const;
    TOraView* FindView(const QString& fullName) const;
    /// False only when the database has a collection of that kind and it does not hold the full name.
    bool HoldsObject(CollectionKind kind, const QString& fullName) const;

    /// Told the share done so far, 0 to Total; answering false stops the work between two objects.
    using TProgress = std::function<bool(int done, int total)>;
    /// Reads the tables and views of the schemas in one full load each (the collections' names are read again
    /// without the restriction afterwards, also on failure), adds each as a box to the page, builds their relations
    /// and arranges the page. Answers false when the progress stopped it before the boxes were added.
    bool ReverseEngineer(TvDBDCustomModelPage* page, const QStringList& schemas, const TProgress& progress = {});

    /// The schema filter of the schema dialog: each name in double quotes, inner double quotes doubled.
    static QString SchemaFilter(const QStringList& schemas);

    /// What is pending: the database, whose flagged drops come first, and each table and view of the diagram's pages
    /// that has changes, once, in page order.
    struct TPendingChanges {
        Handle<TOraDatabase> Database;
        std::vector<Handle<TOraCollectionItemBase>> Items;
    };
    /// Taken on the GUI thread, where the diagram lives.
    TPendingChanges PendingChanges() const;
    /// The script that would apply what is pending. It reads the metadata objects alone, so a worker may build it while
    /// nothing else changes them; Step runs before each object and may throw to stop. Empty when nothing is pending;
    /// building it changes nothing.
    static QString BuildChangeScript(const TPendingChanges& pending, const std::function<void()>& step = {});
    QString PendingChangeScript() const;
    /// Flags the database objects of the boxes as dropped and applies the drop; answers whether any was dropped.
    /// CloseWindows is asked first for each object and may refuse it.
    bool DropObjects(CollectionKind kind, const std::vector<TvDBDBaseTable*>& boxes,
                     const std::function<bool(TOraCollectionItemBase&)>& closeWindows = {});

    /// Drops the constraint of a full name from the table, or with OfView from the view, of that full name. False
    /// when either is missing.
    bool DropConstraint(const QString& relation, const QString& owner, bool ofView);
    /// Drops the columns of the rows, each from the table of its own box, one change of each table; answers the
    /// tables changed, which are changed also when the apply fails.
    QStringList DropColumns(const std::vector<TvDBDCustomItem*>& rows);

private:
    void Connect();
    bool RefreshOnce(const QString& name);

    TvDBDModel& m_model;
    Handle<TOraDatabase> m_database;
    int m_batchDepth = 0;
    QSet<QString> m_refreshed;
};

} // namespace quillon
