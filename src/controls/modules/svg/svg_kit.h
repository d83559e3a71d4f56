#pragma once

// What the program asks of the SVG module, which alone links Qt Svg. An interface only: the module links none of the
// program's code.

#include <QByteArray>
#include <QObject>
#include <QRectF>

class QPainter;

namespace quillon::svg {

class ISvgKit {
public:
    virtual ~ISvgKit() = default;
    /// Draws an SVG document into the bounds; nothing when it cannot be read.
    virtual void Render(const QByteArray& document, QPainter& painter, const QRectF& bounds) = 0;
};

} // namespace quillon::svg

#define QUILLON_SVG_KIT "org.kesh.Quillon.SvgKit/1"
Q_DECLARE_INTERFACE(quillon::svg::ISvgKit, QUILLON_SVG_KIT)
