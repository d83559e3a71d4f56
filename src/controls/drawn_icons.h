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

/// Where a program embeds a picture of the resources (one of Qt's own, such as ":/qt-project.org/..."), ready to show:
/// its pixels as a pixmap holds them. ReadBuiltInImage takes it in place of decoding the picture.
QString DrawnCopyPath(const QString& resource);

/// Saves a picture for DrawnIconPath or DrawnCopyPath as ReadDrawnPicture reads it back, pixel for pixel: its width
/// and height, then its premultiplied pixels, uncompressed, so that reading it neither decodes nor copies it.
bool WriteDrawnIcon(const QImage& picture, const QString& fileName);

/// A picture that WriteDrawnIcon saved and the program embeds uncompressed, shown in place from the resource's data;
/// null where there is none. Writing to the picture copies it.
QImage ReadDrawnPicture(const QString& path);

} // namespace quillon
