#pragma once

#include <QImage>

class QStyle;

namespace quillon {

/// Reads a picture of the program's or of Qt's resources in the format that its name's suffix gives. Reading by name
/// alone asks every image plugin whether it can read the file, which loads all of them with their libraries; these
/// pictures are in formats that Qt reads itself. A picture of which the program embeds a copy ready to show (see
/// DrawnCopyPath) is that copy, in the format that a pixmap holds, and then nothing is decoded. Null when it cannot be
/// read.
QImage ReadBuiltInImage(const QString& path);

/// The application's style over a style of Qt's, such as the one that Qt chose: it draws the same, except that the
/// pictures of its own that the main window shows at the start are read as ReadBuiltInImage does, and that group box
/// titles leave out the blanks around them (see TGroupBoxTitleStyle).
QStyle* CreateApplicationStyle(const QString& base);

} // namespace quillon
