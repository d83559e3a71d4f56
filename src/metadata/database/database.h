#pragma once

#include "foundation/kinds.h"
#include "metadata/core/item_properties.h"
#include "metadata/core/versions.h"
#include "metadata/database/ddl_options.h"
#include "metadata/database/manager_database.h"
#include "oracle/session.h"

#include <array>
#include <optional>
#include <typeindex>
#include <unordered_map>

namespace quillon {

class ITunnel;
class TGuiChannel;
class TOraAllDependencies;
class TOraCollectionBase;
class TOraCollectionItemBase;
class TOracleDataSet;
class TOracleScript;

/// A registered Oracle database: its settings, its session, and the collections of its objects. It belongs to one
/// thread; a worker connects a copy of its own (see CreateWorkerCopy).
class TOraDatabase : public TManagerDatabase, public TOraDictionaryAccess {
public:
    TOraDatabase();
    ~TOraDatabase() override;

    Option<QString> DatabaseOracleHome{this, "DatabaseOracleHome"}; ///< empty for the default home
    Option<TConnectAsOption> ConnectAs{this, "ConnectAs"};
    Option<TOptimizerGoalOption> OptimizerGoal{this, "OptimizerGoal"};
    Option<TSQLTraceOption> SQLTrace{this, "SQLTrace"};
    Option<bool> RollbackOnDisconnect{this, "RollbackOnDisconnect"};
    Option<bool> StatementCache{this, "StatementCache"};
    Option<int> StatementCacheSize{this, "StatementCacheSize", 20};
    Option<int> QueryExecutionTimeout{this, "QueryExecutionTimeout", -1}; ///< milliseconds; negative for none
    Option<int> CallTimeout{this, "CallTimeout", 0}; ///< milliseconds that one call may wait for the server; 0 for none
    Option<bool> TimestampAsString{this, "TimestampAsString"};
    Option<QString> TimestampFormat{this, "TimestampFormat"};
    Option<QString> TimestampTZFormat{this, "TimestampTZFormat"};
    Option<QString> DecimalSeparator{this, "DecimalSeparator"}; ///< "." or ","; empty leaves the session's
    Option<bool> ShowStorageParameters{this, "ShowStorageParameters", true};
    Option<bool> UpperIdent{this, "UpperIdent", true}; ///< typed names are upper-cased
    Option<bool> RefreshObjectsCount{this, "RefreshObjectsCount"};
    Option<bool> SchemasRestricted{this, "SchemasRestricted"};
    Option<QStringList> SchemasRestrictionList{this, "SchemasRestrictionList"};
    Option<int> ServerVersion{this, "ServerVersion"}; ///< of the last connect; see versions.h

    TOraExtractDefinitionProperties DDLOptions;

    /// Copies another registration; the session is never shared.
    void AssignRegistration(const TOraDatabase& source) { Assign(source); }
    /// A copy for a worker, made on this database's thread and connected on the worker's. It asks nothing and shows
    /// nothing.
    std::unique_ptr<TOraDatabase> CreateWorkerCopy() const;

    // The connection.

    bool IsConnected() const override { return m_session.Connected(); }
    /// Connect() that throws LastConnectError in place of answering false, and EAbort when the user cancels.
    void ConnectOrThrow();
    /// Whether a failed connect shows its error; it is kept in LastConnectError either way.
    bool ShowConnectErrors = true;
    QString LastConnectError;
    /// Cleared when the last connect failed for want of a client library.
    bool OracleClientFound = true;
    /// Whether the login may read the DBA views.
    bool HasCatalogPrivileges = false;

    /// The same object for the database's whole life, connected or not.
    TOracleSession& GetSession() { return m_session; }
    /// Hands the registration's session settings to the session; those that the server keeps wait for the next connect.
    void ApplySessionSettings();
    QString GetDictionaryPrefix() const { return HasCatalogPrivileges ? "DBA" : "ALL"; }
    /// Empty while not connected.
    QString GetCurrentUserName() const { return IsConnected() ? m_currentUser : QString(); }
    QString GetDefaultTablespace() const { return m_defaultTablespace; }

    // Statements. Errors of the server pass on as exceptions.

    std::unique_ptr<TOracleQuery> CreateQuery();
    std::unique_ptr<TOracleDataSet> OpenQueryDataSet(const QString& sql);
    /// A script object that stops at the first failing or unknown command, by throwing.
    std::unique_ptr<TOracleScript> CreateScript();
    /// Runs a script through the compile hook, and answers it as it ran: the user may have edited it.
    QString ExecScript(const QString& script) override;
    /// Runs one statement, without showing it.
    void ExecSQL(const QString& sql);
    void ForEachRow(const QString& sql, const TRowHandler& handle);
    /// The first column of all rows, or of the first.
    QStringList QueryTexts(const QString& sql);
    QString QueryText(const QString& sql) { return QueryTexts(sql).value(0); }

    // Objects. A collection is made on first use, and not loaded by that; it lives as long as the database.

    template <class Items>
    Items& Get()
    {
        return static_cast<Items&>(Collection(typeid(Items), [](TOraDatabase& database) -> TOraCollectionBase* {
            return std::make_unique<Items>(database).release();
        }));
    }
    /// Null for a code that no kind has registered.
    TOraCollectionBase* GetCollection(CollectionKind kind);
    /// The collections of all registered kinds, by ascending code.
    std::vector<TOraCollectionBase*> GetCollections();

    // Each look-up loads the names of the kind first, and answers null when there is no such object.
    TOraCollectionItemBase* FindObject(CollectionKind kind, const QString& name, const QString& owner = {});
    /// By the dictionary's OBJECT_TYPE word.
    TOraCollectionItemBase* FindObjectByType(const QString& name, const QString& owner, const QString& typeWord);
    TOraCollectionItemBase* FindObjectByKind(const QString& qualifiedName, const QString& typeWord);
    TOraCollectionItemBase* FindTableOrView(const QString& qualifiedName);
    /// Reads the list of tables again when it lacks the table.
    TOraCollectionItemBase* FindTableByName(const QString& qualifiedName, bool loadDetails = false);
    /// The fully loaded fields, keys, indexes or triggers of a table, or else of a view.
    TOraCollectionBase* GetTableOrViewItems(const QString& qualifiedName, CollectionKind kind, bool refresh = false);
    void RefreshTablesAndViews();
    bool CanRenameObjectKind(CollectionKind kind, bool inOwnSchema) const;

    /// Fills every object's GetObjectGrants() with one query.
    void LoadAllGrants();
    /// Read on first use, and again after a change script has run.
    const TOraAllDependencies& GetAllDependencies(bool raw, const std::function<void(int)>& onProgress = {});

    /// Whether the current user has the plan table; asked once.
    bool PlanTableExists();
    void ResetPlanTableCheck() { m_planTableExists.reset(); }
    void CreatePlanTable(bool withPublicSynonym);
    /// The server's folder of the first SYSTEM data file, with its closing separator; empty when it cannot be read.
    QString GetDataFileFolder();

    // Names and filters.

    /// QuoteQualifiedName() while quoting mode is on, as it is in a full definition; else QuoteTypedName().
    QString QuoteScriptName(const QString& name, const QString& owner = {}) const;
    /// Quoting mode: the case of names is kept.
    bool IdentifierQuotingMode = false;

    /// The schemas that the registration is restricted to, as a list of SQL literals; empty when it shows all.
    QString GetSchemaListText() const;
    /// The condition with that list in place of its "%s"; empty when there is no restriction.
    QString FormatSchemaFilter(const QString& condition) const;

    /// Turns quoting mode on and upper-casing off for a scope.
    class StrictQuoting {
    public:
        explicit StrictQuoting(TOraDatabase& database);
        StrictQuoting(const StrictQuoting&) = delete;
        ~StrictQuoting();

    private:
        TOraDatabase& m_database;
        bool m_quotingMode;
        bool m_upperIdent;
    };

    /// Restricts dictionary queries to some schemas for a scope, leaving the stored restriction alone.
    class SchemaRestriction {
    public:
        SchemaRestriction(TOraDatabase& database, const QStringList& schemas);
        SchemaRestriction(const SchemaRestriction&) = delete;
        ~SchemaRestriction();

    private:
        TOraDatabase& m_database;
        std::optional<QStringList> m_previous;
    };

protected:
    bool DoConnect() override;
    void DoDisconnect() override;

private:
    TOraDatabase& GetDatabase() const override { return const_cast<TOraDatabase&>(*this); }
    TOraCollectionBase& Collection(std::type_index type, TOraCollectionBase* (*create)(TOraDatabase&));
    /// Answers what to log on to.
    QString OpenTunnel();
    void OpenSession(const QString& connectString);
    void AbandonSession();
    void ReadServerFacts();
    bool ProbeCatalogPrivileges();
    void ForgetObjects();

    std::unique_ptr<ITunnel> m_tunnel;
    std::unique_ptr<TGuiChannel> m_lossNotices;
    TOracleSession m_session;
    std::unordered_map<std::type_index, std::unique_ptr<TOraCollectionBase>> m_collections;
    std::array<std::unique_ptr<TOraAllDependencies>, 2> m_allDependencies; ///< moved to tables, and raw
    std::optional<QStringList> m_forcedSchemas;
    std::optional<bool> m_planTableExists;
    std::optional<QString> m_dataFileFolder;
    QString m_currentUser;
    QString m_defaultTablespace;
};

inline const QString PlanTableName = QStringLiteral("ORAQUIL_PLAN_TABLE");

} // namespace quillon
