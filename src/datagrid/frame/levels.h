#pragma once

#include "datagrid/grid/level.h"

#include <list>

namespace quillon {

class TBaseDataFrame;

/// A variable of a detail's query is named by this and a field of its master.
inline const QString MasterParamPrefix = QStringLiteral("bind_");

/// What a detail level shows, and how it hangs on its master.
struct TLevelDefinition {
    QString Caption;
    GridViewKind Kind = GridViewKind::Table;
    /// Empty for a query.
    QString TableName;
    /// The rows of all masters; and those of one, whose key is in bind variables.
    QString Sql;
    QString SqlPar;
    QStringList MasterFields;
    QStringList DetailFields;
};

struct TLevelInfo : TLevelDefinition {
    TGridLevel* Level = nullptr;
    std::shared_ptr<TDataSet> DataSet;
    /// Its stored layout is waiting for the columns.
    bool LayoutPending = false;
};

/// The levels of a frame's grid with their queries, and the layouts that are stored for a table or query.
class TFrameLevels {
public:
    explicit TFrameLevels(TBaseDataFrame& frame);

    /// The top level of the open data, and the details that are stored for it.
    void CreateLevels();
    /// Saves the layouts first.
    void ClearLevels();
    /// When its data cannot be opened at once, it throws and adds nothing.
    void AddLevel(TGridLevel& master, const TLevelDefinition& definition, const QString& storedName = {});
    void DeleteLevel(TGridLevel& level);
    /// After a change of the grid mode.
    void RequeryDetails();
    void LevelOpened(TGridLevel& level);

    /// Null for the top level.
    TLevelInfo* FindByLevel(const TGridLevel& level);
    /// Empty where it shows a query.
    QString TableOf(const TGridLevel& level);

private:
    void Open(TLevelInfo& info);
    void Forget(const TGridLevel& level);

    // stored_layouts.cpp
    void LocateStorage();
    TRegistryKey ViewKey(const QString& levelName, GridViewKind kind) const;
    GridViewKind StoredKind(const QString& levelName) const;
    void SaveLayouts();
    void SaveViewLayout(const TGridLevel& level);
    void RestoreStoredLevels(TGridLevel& master);
    void RestoreViewLayout(TGridLevel& level) const;

    TBaseDataFrame& m_frame;
    std::list<TLevelInfo> m_infos;
    /// Of the data that is open; empty while nothing is stored.
    QString m_gridKey;
    QString m_queriesKey;
};

} // namespace quillon
