/*
 * Wraps QSvgRenderer as a Qt plugin behind ISvgKit; the .moc is included at the end because the
 * Q_OBJECT class is declared in a source file.
 */
#include "controls/modules/svg/svg_kit.h"

#include <QSvgRenderer>

namespace quillon::svg {
namespace {

class TSvgKit : public QObject, public ISvgKit {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLON_SVG_KIT)
    Q_INTERFACES(quillon::svg::ISvgKit)

public:
    void Render(const QByteArray& document, QPainter& painter, const QRectF& bounds) override
    {
        QSvgRenderer(document).render(&painter, bounds);
    }
};

} // namespace
} // namespace quillon::svg

#include "svg_kit.moc"
