#include "settings/grid_options.h"

namespace quillon {

void TBaseGridOptions::SetFitWidths(bool value)
{
    m_fitWidths = value;
    if (value)
        m_saveGridView = false;
}

void TBaseGridOptions::SetSaveGridView(bool value)
{
    m_saveGridView = value;
    if (value)
        m_fitWidths = false;
}

QString TBaseGridOptions::GetIntDisplayFormat()
{
    return ",0";
}

QString TBaseGridOptions::GetFloatDisplayFormat(int decimals)
{
    constexpr int MaxDecimals = 70;
    constexpr int CurrencyDecimals = 2;
    return ",0."
           + (decimals > 0 ? QString(std::min(decimals, MaxDecimals), u'0') : QString(3 * CurrencyDecimals, u'#'));
}

void TBaseGridOptions::AfterLoad()
{
    SetSaveGridView(m_saveGridView);
}

void TBaseGridOptions::SetFormat(Option<QString>& current, Option<QStringList>& offered, const QString& format)
{
    if (*current == format)
        return;
    current = format;
    if (!format.trimmed().isEmpty() && !offered->contains(format))
        offered->append(format);
}

TOraGridOptions::TOraGridOptions()
{
    SwitchToGridModeRecs.SetDefault(10000);
    SQLSort.SetDefault(true);
    SQLFilter.SetDefault(true);
    LoadAllRowsMode.SetDefault(false);
}

} // namespace quillon
