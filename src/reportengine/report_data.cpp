/*
 * Finds what the host bound, by the name in upper case as Bind and BindRows store it; an unbound
 * name gives null.
 */
#include "reportengine/report_data.h"

namespace quillon {

TDataSet* TReportData::FindHosted(const QString& userName) const
{
    const auto found = Hosted.find(userName.toUpper());
    return found == Hosted.end() ? nullptr : found->second;
}

const TUserRows* TReportData::FindUserRows(const QString& userName) const
{
    const auto found = UserRows.find(userName.toUpper());
    return found == UserRows.end() ? nullptr : &found->second;
}

} // namespace quillon
