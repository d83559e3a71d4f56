#pragma once

#include <QProxyStyle>

namespace quillon {

/// A style whose group boxes lay out and draw their titles without the blanks around them, so that a title written
/// as " Options " lines up with one written as "Options". The box's title stays as it was given: messages quote it.
class TGroupBoxTitleStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};

} // namespace quillon
