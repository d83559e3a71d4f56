#pragma once

#include "foundation/kinds.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace quillon {

/// The icon of that name. It is drawn from SVG at any scale and follows the palette. GUI thread only.
///
/// A name is that of a Breeze icon ("view-refresh") or of one of our own in resources/controls/icons ("db-table",
/// "logo"). It may be followed by badges: "db-database+new". The badges are new, edit, drop, invalid, disabled, ok, run
/// and warning. An empty name gives no icon; a name that does not exist is a programming error and asserts.
QIcon Icon(const QString& name);

bool IconExists(const QString& name);

enum class IconOverlay { None, Invalid, Disabled };

/// The picture of an object kind or of a kind's folder: a node's image index. A negative kind has no icon, and a kind
/// without a picture of its own gets a neutral one.
QIcon KindIcon(ObjectKind kind, KindAction action = KindAction::Show);
QIcon KindIcon(ObjectKind kind, IconOverlay overlay);

/// The name that `Icon` knows the kind's picture by, for adding other badges.
QString KindIconName(ObjectKind kind);

QIcon ApplicationIcon();

/// A transparent picture of that size in device-independent pixels, with as many pixels as the most scaled screen
/// shows, so that what is painted on it stays sharp there. Paint it in device-independent pixels: its width() and
/// rect() count the pixels. GUI thread only.
QPixmap ScaledPicture(QSize size);
/// The same as an image, for what takes pictures as QImage.
QImage ScaledImage(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

} // namespace quillon
