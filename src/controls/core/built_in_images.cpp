/*
 * Supplies the application's style and reads the pictures built into Qt. For the Fusion and
 * Windows base styles it answers requests for the toolbar extension icons and the clear button
 * itself; other requests go to the parent style. Reading prefers a drawn copy of a picture and
 * decodes the file only when there is none.
 */
#include "controls/core/built_in_images.h"

#include "controls/core/group_box_style.h"
#include "controls/drawn_icons.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

namespace quillon {
namespace {

constexpr char CommonImages[] = ":/qt-project.org/styles/commonstyle/images/";

/// The icon of the button that shows a tool bar's hidden commands, as Qt's own styles make it: a picture for each size.
/// Every bar asks for it when it is made, so each of the three is read once, shared by all bars and kept for the whole
/// run.
QIcon ToolBarExtensionIcon(bool vertical, bool rightToLeft)
{
    const auto read = [](const char* name, std::initializer_list<int> sizes) {
        QIcon icon;
        // The size replaces %1: 8 turns "toolbar-ext-h-%1.png" into "toolbar-ext-h-8.png".
        for (const int size : sizes)
            icon.addPixmap(QPixmap::fromImage(ReadBuiltInImage(CommonImages + QString(name).arg(size))));
        return icon;
    };
    // Vertical is tested first, so the text direction matters only to horizontal bars.
    if (vertical) {
        // Allocated and never deleted on purpose: a plain static icon would be destroyed at exit,
        // after the application object that pixmaps need.
        static const QIcon& icon = *new QIcon(read("toolbar-ext-v-%1.png", {5, 10, 20}));
        return icon;
    }
    if (rightToLeft) {
        static const QIcon& icon = *new QIcon(read("toolbar-ext-h-rtl-%1.png", {8, 16, 32}));
        return icon;
    }
    static const QIcon& icon = *new QIcon(read("toolbar-ext-h-%1.png", {8, 16, 32}));
    return icon;
}

class TApplicationStyle : public TGroupBoxTitleStyle {
public:
    explicit TApplicationStyle(const QString& base)
        : TGroupBoxTitleStyle(base),
          m_readsCommonImages(base.compare("fusion", Qt::CaseInsensitive) == 0
                              || base.compare("windows", Qt::CaseInsensitive) == 0)
    {
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (m_readsCommonImages
            && (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)) {
            // Without an option to ask, the direction of the whole application decides.
            const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
            return ToolBarExtensionIcon(icon == SP_ToolBarVerticalExtensionButton, rightToLeft);
        }
        return TGroupBoxTitleStyle::standardIcon(icon, option, widget);
    }

    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override
    {
        if (m_readsCommonImages && pixmap == SP_LineEditClearButton)
            return QPixmap::fromImage(ReadBuiltInImage(CommonImages + QString("cleartext-16.png")));
        return TGroupBoxTitleStyle::standardPixmap(pixmap, option, widget);
    }

private:
    // Settled once from the base style's name, whatever its case.
    const bool m_readsCommonImages;
};

} // namespace

QImage ReadBuiltInImage(const QString& path)
{
    // A null picture means there is no drawn copy, and the file is read instead.
    if (QImage copy = ReadDrawnPicture(DrawnCopyPath(path)); !copy.isNull())
        return copy;
    // The format comes from the suffix, such as "png", and with detection off no other is tried. A
    // picture that cannot be read comes back as a null image.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QStyle* CreateApplicationStyle(const QString& base)
{
    // The caller becomes the owner; `QApplication::setStyle` takes that over.
    return new TApplicationStyle(base);
}

} // namespace quillon
