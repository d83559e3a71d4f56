#pragma once

// Free names for new things, and the names of existing ones for a choice.

#include "metadata/reports/report.h"

#include <optional>

class QComboBox;

namespace quillon {

/// The alias or, when a registered database has it, the first free one of "alias(1)", "alias(2)"...
QString MakeUniqueDatabaseAlias(const QString& alias);

/// The name or, when the database has such a report, the first free one with a number; "report1" for a blank one. With
/// `ask` the user may refuse the numbered name, which gives nothing.
std::optional<QString> MakeUniqueReportName(const QString& name, TOraDatabase& database, ReportType type, bool ask);

/// As `start` of `MakeNewObjectName`: the base name itself, if that is free.
inline constexpr int PreferBaseName = -2;

/// The base name, which may have a schema before it, with the lowest number from `start` on that makes it free.
QString MakeNewObjectName(TOraCollectionBase& collection, const QString& baseName, int start = 1);

/// Replaces the items by the collection's names, of one owner if one is given, and clears the text.
void FillComboWithObjectNames(QComboBox* combo, TOraCollectionBase& collection, const QString& owner = {});

} // namespace quillon
