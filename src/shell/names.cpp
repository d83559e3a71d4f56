/*
 * Finds free names by counting up until a predicate no longer finds the name taken, and fills a
 * combo box with existing names. The callers of FirstFreeName differ in where they look a name up
 * and in when they try it without a number.
 */
#include "shell/names.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/core/names.h"
#include "metadata/database/repository.h"
#include "shell/global_data.h"

#include <QComboBox>

namespace quillon {
namespace {

/// `pattern` has the marks of the base and of the number.
QString FirstFreeName(const char* pattern, const QString& base, int number,
                      const std::function<bool(const QString&)>& isTaken)
{
    // Gaps are filled: with report1 and report3 taken, counting from 1 gives report2.
    while (isTaken(Format(pattern, base, number)))
        ++number;
    return Format(pattern, base, number);
}

} // namespace

QString MakeUniqueDatabaseAlias(const QString& alias)
{
    const auto isTaken = [](const QString& name) { return dmGlobal().GetDatabases().FindByAlias(name) != nullptr; };
    return isTaken(alias) ? FirstFreeName("%s(%d)", alias, 1, isTaken) : alias;
}

std::optional<QString> MakeUniqueReportName(const QString& name, TOraDatabase& database, ReportType type, bool ask)
{
    TOraReports& reports = database.Get<TOraReports>();
    reports.RefreshNames();
    const auto isTaken = [&](const QString& candidate) { return reports.FindByName(candidate, type) != nullptr; };
    if (name.trimmed().isEmpty())
        return FirstFreeName("%s%d", "report", 1, isTaken);
    if (!isTaken(name))
        return name;
    if (ask
        && !ConfirmYesNo(FormatLocalizedText(
            "sReportNameExists",
            "The report '%s' already exists in the database '%s'.\r\nGenerate the unique report name automatically?",
            name, *database.Alias)))
        return std::nullopt;
    return FirstFreeName("%s%d", name, 1, isTaken);
}

QString MakeNewObjectName(TOraCollectionBase& collection, const QString& baseName, int start)
{
    const auto isTaken = [&](const QString& name) {
        // "HR.EMP1" is looked up as EMP1 with the qualifier HR.
        return collection.FindItem(ExtractNamePart(name), ExtractQualifierPart(name)) != nullptr;
    };
    if (start == PreferBaseName && !isTaken(baseName))
        return baseName;
    // PreferBaseName is -2, so a taken base name is numbered from 1.
    return FirstFreeName("%s%d", baseName, std::max(start, 1), isTaken);
}

void FillComboWithObjectNames(QComboBox* combo, TOraCollectionBase& collection, const QString& owner)
{
    // Fetched before the combo box is cleared, so an error here leaves the old items in place.
    const QStringList names = collection.GetNameList(owner);
    combo->clear();
    combo->addItems(names);
    // Adding items to an empty combo box selects the first one; this takes that choice back.
    combo->setCurrentIndex(-1);
}

} // namespace quillon
