#include "controls/core/group_box_style.h"

#include <QStyleOption>

#include <algorithm>
#include <optional>

namespace quillon {
namespace {

/// The option of a group box whose title has blanks around it, with the title trimmed; empty for any other option.
std::optional<QStyleOptionGroupBox> Trimmed(const QStyleOption* option)
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!box || box->text.isEmpty() || (!box->text.front().isSpace() && !box->text.back().isSpace()))
        return std::nullopt;
    QStyleOptionGroupBox trimmed = *box;
    trimmed.text = box->text.trimmed();
    return trimmed;
}

} // namespace

void TGroupBoxTitleStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const
{
    const auto trimmed = control == CC_GroupBox ? Trimmed(option) : std::nullopt;
    QProxyStyle::drawComplexControl(control, trimmed ? &*trimmed : option, painter, widget);
}

QRect TGroupBoxTitleStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                          SubControl subControl, const QWidget* widget) const
{
    const auto trimmed = control == CC_GroupBox ? Trimmed(option) : std::nullopt;
    return QProxyStyle::subControlRect(control, trimmed ? &*trimmed : option, subControl, widget);
}

QSize TGroupBoxTitleStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                            const QWidget* widget) const
{
    // The box asks for the room of its title as it stands; the blanks are not drawn, so they take none.
    const auto trimmed = type == CT_GroupBox ? Trimmed(option) : std::nullopt;
    if (!trimmed)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QFontMetrics& metrics = option->fontMetrics;
    const int blanks = metrics.horizontalAdvance(static_cast<const QStyleOptionGroupBox*>(option)->text)
                       - metrics.horizontalAdvance(trimmed->text);
    return QProxyStyle::sizeFromContents(type, &*trimmed, QSize(std::max(0, size.width() - blanks), size.height()),
                                         widget);
}

} // namespace quillon
