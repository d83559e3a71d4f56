#pragma once

// The HTML documentation of the schemas of one Oracle database: a top page that lists the reported kinds with their
// counts, a folder for each kind with an index table of its objects, and a page for each object with its description,
// the tables of its kind and its highlighted DDL. Every listed object gets one file name in its kind's folder before
// any page is written, and every link is taken from those names. It runs on the wizard's worker thread against the
// thread's own copy of the database, whose session reads the dictionary.

#include "foundation/checked_handle.h"
#include "foundation/kinds.h"
#include "reports/html/html_report.h"

#include <QSet>

#include <bitset>
#include <unordered_map>
#include <vector>

namespace quillon {

class TOraCollectionBase;
class TOraCollectionItemBase;
class TOraDatabase;

/// The kinds that the site documents, in the order of its top page.
enum class THTMLKind {
    Table,
    View,
    Procedure,
    Function,
    Trigger,
    DatabaseAndSchemaTrigger,
    Index,
    Package,
    PackageBody,
    Sequence,
    Cluster,
    MaterializedView,
    MaterializedViewLog,
    Synonym,
    DatabaseLink,
    ObjectType,
    ObjectTypeBody,
    ArrayType,
    Library,
    Directory,
    Queue,
    QueueTable,
    JavaSource,
    JavaClass,
    JavaResource,
    IndexType,
    Operator,
    Dimension,
    Context,
    User,
    Role,
    ConsumerGroup,
    ResourcePlan,
    Profile,
    Tablespace,
    RollbackSegment,
    RedoLog,
};
inline constexpr int HTMLKindCount = 37;
using THTMLKinds = std::bitset<HTMLKindCount>;

/// "Table", and "Tables", which also names the kind's folder.
QString GetKindCaption(THTMLKind kind);
QString GetKindFolder(THTMLKind kind);
CollectionKind GetKindCollection(THTMLKind kind);
/// The kinds that need the DBA views.
bool IsDBAOnlyKind(THTMLKind kind);

class TOraHTMLReport : public THTMLReport {
public:
    explicit TOraHTMLReport(TOraDatabase& database);
    ~TOraHTMLReport() override;

    /// The schemas to document, compared without regard to case.
    QStringList Schemas;
    /// The kinds to report; all at first.
    THTMLKinds ObjectTypes;
    /// Before a collection is read; answering true cancels the run.
    std::function<bool(TOraCollectionBase& collection)> OnBeforeLoadCollection;

    /// The file name of an object's page in its kind's folder, without ".html"; empty for an object that is not listed.
    QString GetPageName(THTMLKind kind, const QString& owner, const QString& name) const;
    /// Whether the kind's list holds an object of that owner and name.
    bool IsReported(THTMLKind kind, const QString& owner, const QString& name) const;
    /// The objects listed for a kind after a run, in their order.
    QStringList ListedNames(THTMLKind kind) const;

protected:
    void Generate() override;

private:
    struct TEntry {
        QString Name;
        QString Owner;
        /// What the list holds: for indexes and triggers, the entry of the database-wide list.
        Handle<TOraCollectionItemBase> Item;
        /// What the page shows: the real index or trigger.
        Handle<TOraCollectionItemBase> Shown;
        QString Page;
    };
    struct TKindList {
        std::vector<TEntry> Entries;
        std::unordered_map<QString, int> ByKey;
    };

    void LoadKindList(THTMLKind kind);
    void NamePages(TKindList& list) const;
    void WriteDatabaseIndex(THTMLWriter& writer) const;
    void WriteKindIndex(THTMLKind kind);
    void WriteObjectPage(THTMLKind kind, const TEntry& entry, const QString& prev, const QString& next);
    void WriteObjectHeader(THTMLWriter& writer, THTMLKind kind, const QString& description, const QString& schema,
                           const QString& name) const;
    void WriteTablePage(THTMLWriter& writer, TOraCollectionItemBase& item) const;
    void WriteViewPage(THTMLWriter& writer, TOraCollectionItemBase& item) const;
    void WriteTriggers(THTMLWriter& writer, TOraCollectionBase& triggers, const QString& kind,
                       const QString& name) const;
    void WriteIndexCells(THTMLWriter& writer, THTMLKind kind, const TEntry& entry) const;
    /// The link cell of an index or trigger of a table, or its name when the report does not list it.
    void WriteSubObjectCell(THTMLWriter& writer, THTMLKind kind, const QString& owner, const QString& name) const;
    bool InSchemas(const QString& owner) const;

    TOraDatabase& m_database;
    QSet<QString> m_schemas;
    std::array<TKindList, HTMLKindCount> m_lists;
};

} // namespace quillon
