#pragma once

#include "controls/editors/property_grid.h"
#include "reportengine/report.h"

#include <functional>

namespace quillon {

/// One property that the designer's property grid shows of a page, band, object or data set: how it reads, how a
/// typed value is taken (throwing EError to refuse it), its choices, and whether the thing has it at all.
template <class Target>
struct TPropertyRow {
    QString Name;
    std::function<QString(const Target&)> Get;
    std::function<void(Target&, const QString& value, const TReport& report)> Set;
    std::function<QStringList(const Target&, const TReport& report)> Choices = {};
    std::function<bool(const Target&)> Applies = {};
};

const std::vector<TPropertyRow<TReportPage>>& PageProperties();
const std::vector<TPropertyRow<TReportBand>>& BandProperties();
const std::vector<TPropertyRow<TReportObject>>& ObjectProperties();
const std::vector<TPropertyRow<TReportDataSet>>& DataSetProperties();

template <class Target>
std::vector<TPropertyGrid::TProperty> ListProperties(const std::vector<TPropertyRow<Target>>& rows,
                                                     const Target& target, const TReport& report)
{
    std::vector<TPropertyGrid::TProperty> listed;
    for (const TPropertyRow<Target>& row : rows)
        if (!row.Applies || row.Applies(target))
            listed.push_back({row.Name, row.Get(target), row.Choices ? row.Choices(target, report) : QStringList()});
    return listed;
}

template <class Target>
void ApplyProperty(const std::vector<TPropertyRow<Target>>& rows, Target& target, const QString& name,
                   const QString& value, const TReport& report)
{
    for (const TPropertyRow<Target>& row : rows)
        if (row.Name == name)
            row.Set(target, value, report);
}

} // namespace quillon
