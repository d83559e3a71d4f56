/*
 * Builds the script that copies rows between two tables; SELECT * needs their columns to agree in
 * number and order.
 */
#include "metadata/tables/table_copy.h"

#include "metadata/core/ora_meta.h"
#include "metadata/kind.h"

namespace quillon {

QString MakeTableCopyStatement(const TOraCollectionItemBase* table, const QString& target)
{
    if (!table || target.isEmpty())
        return {};
    const TNameParts parts = TOraMeta::ParseQualifiedName(target);
    // A target without an owner has its name in First.
    const QString name =
        parts.Second.isEmpty() ? QuoteQualifiedName(parts.First) : QuoteQualifiedName(parts.Second, parts.First);
    return Format("INSERT INTO %s\r\nSELECT * FROM %s;\r\nCOMMIT;", name, table->GetQualifiedName());
}

} // namespace quillon
