#pragma once

#include "foundation/enum_set.h"

namespace quillon {

/// The families and versions of SQL servers, by which the editor and the formatter choose their dialect.
QUILLON_ENUM(TServerType, sqlStandard, sqlInterbase6, sqlInterbase65, sqlInterbase7, sqlInterbase71, sqlInterbase75,
             sqlInterbase8, sqlFirebird1, sqlFirebird15, sqlFirebird2, sqlFirebird21, sqlMSSQL7, sqlMySQL, sqlMySQL5,
             sqlOracle, sqlSybase, sqlIngres, sqlMSSQL2K, sqlPostgreSQL, sqlDB2, sqlDBISAM, sqlMSSQL_CS, sqlMSSQL_CI);

inline bool IsInterBaseServerType(TServerType type)
{
    return type >= TServerType::sqlInterbase6 && type <= TServerType::sqlFirebird21;
}

} // namespace quillon
