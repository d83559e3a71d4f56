#pragma once

#include <QStringList>
#include <QVariant>

#include <optional>

namespace quillon {

/// The editor that takes a new value of a parameter.
enum class ParameterEditor { None, YesNo, Text, Integer };

/// How a type code of V$PARAMETER is shown and edited.
struct TParameterType {
    int Code;
    QString Name;
    ParameterEditor Editor;
};

/// The row of the code; one with an empty name and no editor for a code that is none of these.
const TParameterType& ParameterTypeOf(int code);

/// The new value as the statement takes it: TRUE or FALSE, the text, or an integer. Nothing for a type that takes none.
std::optional<QString> ParameterValueText(int typeCode, const QVariant& pending);

/// The three groups of the NLS parameters: instance, database and session.
using TNlsGroups = std::array<QList<QStringList>, 3>;
inline const QStringList NlsGroupCaptions{"NLS Instance Parameters", "NLS Database Parameters",
                                          "NLS Session Parameters"};
/// The NLS query, whose groups are parted by DUMMY rows.
extern const char* const NlsParametersSQL;
/// Puts the rows (parameter, value) of the NLS query into their groups; the parting rows are left out.
TNlsGroups SplitNlsRows(const QList<QStringList>& rows);

/// The summary of the instance, without the database role before release 9.
QString ExtendedSummarySQL(int serverVersion);

} // namespace quillon
