#pragma once

// Icons drawn ahead: the pictures that an icon of icons.h draws from SVG can be drawn at build time and embedded, so
// that the start neither loads Qt Svg nor draws them. GUI thread only.

#include <QIcon>
#include <QImage>
#include <QString>

namespace quillon {

/// The picture of the mode that the icon of that name draws from its SVG at `side` pixels, its lines in the palette's
/// text colour (the highlighted text colour for the Selected mode); empty for a name that does not exist.
QImage DrawIconFromSvg(const QString& name, int side, QIcon::Mode mode = QIcon::Normal);

/// Where a program embeds such a picture of the Normal or the Selected mode, drawn for the palette's present colours.
/// An icon takes the picture at this resource path, where there is one, in place of drawing it; the Disabled mode
/// fades the Normal one as it fades a drawn picture.
QString DrawnIconPath(const QString& name, int side, QIcon::Mode mode);

/// Saves a picture for DrawnIconPath as the icon reads it back, pixel for pixel.
bool WriteDrawnIcon(const QImage& picture, const QString& fileName);

} // namespace quillon
