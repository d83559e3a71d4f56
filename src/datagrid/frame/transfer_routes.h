#pragma once

// The ways from a data frame to the export and import wizards. A command whose route is not assigned is hidden.

#include "dataset/view_models.h"
#include "oracle/variables.h"
#include "server/class_factory.h"

namespace quillon {

struct TGridExportRequest {
    TOraDatabase* Database = nullptr;
    /// Empty for a query.
    TObjectKey Table;
    /// The qualified table name, or "Query_Result".
    QString ExportName;
    /// With the grid's filter and order.
    QString SQL;
    TOracleVariables QueryParams;
    /// Take the rows from the grid, in place of running the query. Its data set belongs to the GUI thread, and may be
    /// closed while the wizard is open.
    bool FromGrid = false;
    TDBGridModel Grid;
    /// -1 when it is not known.
    int TotalCount = -1;
};

struct TGridImportRequest {
    TOraDatabase* Database = nullptr;
    /// The grid's own table; empty for a query, whose table is `QueryTable`.
    TObjectKey Table;
    /// The table that the query names, as it stands in the query.
    QString QueryTable;
    QString SQL;
    bool IsQuery = false;
};

namespace routes {

inline Route<void(const TGridExportRequest&)> StartDataExport;
inline Route<void(const TGridExportRequest&)> StartExportAsSQLScript;
inline Route<void(const TGridImportRequest&)> StartDataImport;

} // namespace routes
} // namespace quillon
