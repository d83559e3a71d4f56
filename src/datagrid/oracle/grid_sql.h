#pragma once

// A grid's filter and order as Oracle's SQL.

#include "datagrid/grid/level.h"
#include "server/rowid_select.h"

namespace quillon {

/// The condition; empty for a filter that is off.
QString BuildFilterSQL(const TGridLevel& level, int serverVersion);
QString ConvertFilterValue(const TFieldDef& field, const TValue& value, int serverVersion);
/// Without the keywords. Columns that the server cannot sort are left out.
QString BuildOrderBy(const TGridLevel& level);

/// Both count from 1; the line is 0 for none.
struct TErrorPlace {
    bool operator==(const TErrorPlace&) const = default;

    int Line = 0;
    int Column = 0;
};

/// The place in the user's text of an error in the text that was sent.
TErrorPlace PlaceInUsersText(TErrorPlace place, const TRowIdSelect& sent);

} // namespace quillon
