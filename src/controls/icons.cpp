#include "controls/icons.h"

#include "controls/drawn_icons.h"
#include "controls/modules/svg/svg_kit.h"
#include "platform/program_module.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QResource>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quillon {
namespace {

constexpr char BreezeTextColor[] = "#232629";
constexpr qreal DisabledOpacity = 0.45;
constexpr qreal EmblemScale = 0.7;
/// Pictures larger than this are drawn again when asked for: such as the window's icon at its largest size, which is
/// handed to the desktop once, they are seldom drawn and would hold much memory.
constexpr int LargestKeptSide = 96;

/// The names of the Breeze icons, from the sorted list that the build embeds with them, read in place. Whether one
/// exists is told without looking up its file: a look-up reads the size stored beside the file's data, and the system
/// then maps the pages around it, so that looking up the icons of the menus would keep nearly all of Breeze resident.
class TBreezeNames {
public:
    TBreezeNames()
    {
        const QResource list(":/breeze-names");
        m_text = list.compressionAlgorithm() == QResource::NoCompression
                     ? QByteArray::fromRawData(reinterpret_cast<const char*>(list.data()), list.size())
                     : list.uncompressedData();
    }

    bool Contains(const QString& name) const
    {
        const QByteArray wanted = name.toUtf8();
        const std::string_view text(m_text.constData(), m_text.size());
        // A binary search over the lines: `low` is always the start of a line, and the line sought, if it is there,
        // starts before `high`.
        std::size_t low = 0;
        std::size_t high = text.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const std::size_t start = middle == 0 ? 0 : text.rfind('\n', middle - 1) + 1;
            const std::size_t end = std::min(text.find('\n', middle), text.size());
            const int order =
                text.substr(start, end - start).compare(std::string_view(wanted.constData(), wanted.size()));
            if (order == 0)
                return true;
            if (order < 0)
                low = end + 1;
            else
                high = start;
        }
        return false;
    }

private:
    QByteArray m_text;
};

/// The resource file of the Breeze icons, which the build puts in the read-only data (cmake/Breeze.cmake).
extern "C" [[gnu::visibility("hidden")]] const uchar quillon_breeze_icons[];

/// Registers the Breeze icons as ":/breeze/<name>.svg", the first time that one of them is read. Until then no look-up
/// of a resource searches them, which would read the pages of their index.
void RegisterBreezeIcons()
{
    [[maybe_unused]] static const bool registered = QResource::registerResource(quillon_breeze_icons);
    Q_ASSERT(registered);
}

QString FindPicture(const QString& name)
{
    if (const QString path = ":/controls/icons/" + name + ".svg"; QFile::exists(path))
        return path;
    static const TBreezeNames breeze;
    return breeze.Contains(name) ? ":/breeze/" + name + ".svg" : QString();
}

/// One picture of an icon. An emblem is a whole picture, drawn small in the corner where badges are.
struct TLayer {
    QString Path;
    bool IsEmblem = false;
};

/// The pictures of "name+badge+...", or none when one of them does not exist.
QList<TLayer> FindLayers(const QString& name)
{
    QList<TLayer> layers;
    for (const QString& part : name.split('+')) {
        const QString badge = layers.isEmpty() ? QString() : FindPicture("badge-" + part);
        layers.append(badge.isEmpty() ? TLayer{FindPicture(part), !layers.isEmpty()} : TLayer{badge});
        if (layers.last().Path.isEmpty())
            return {};
    }
    return layers;
}

/// Draws the layers of an icon over each other, with Breeze's line colour replaced by another.
QImage Render(const QList<TLayer>& layers, int side, const QByteArray& lineColor)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Qt Svg is loaded with the module at the first icon that was not drawn ahead.
    auto& svg = ProgramModuleAs<svg::ISvgKit>("svg");
    RegisterBreezeIcons();
    QPainter painter(&image);
    for (const TLayer& layer : layers) {
        QFile file(layer.Path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const qreal extent = layer.IsEmblem ? side * EmblemScale : side;
        svg.Render(file.readAll().replace(BreezeTextColor, lineColor), painter,
                   QRectF(side - extent, side - extent, extent, extent));
    }
    return image;
}

QColor LineColor(QIcon::Mode mode)
{
    const auto role = mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText;
    return QGuiApplication::palette().color(QPalette::Active, role);
}

void Fade(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::transform(line, line + image.width(), line, [](QRgb pixel) {
            const int gray = int(qGray(pixel) * DisabledOpacity);
            return qRgba(gray, gray, gray, int(qAlpha(pixel) * DisabledOpacity));
        });
    }
}

/// Draws the layers of an icon over each other, with Breeze's line colour replaced by the palette's.
class TLayeredIconEngine : public QIconEngine {
public:
    TLayeredIconEngine(QString name, QList<TLayer> layers) : m_name(std::move(name)), m_layers(std::move(layers)) {}

    QIconEngine* clone() const override { return new TLayeredIconEngine(m_name, m_layers); }
    QString iconName() override { return m_name; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {32, 32}, {64, 64}, {128, 128}};
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return QSize(1, 1).scaled(size, Qt::KeepAspectRatio);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        const QString color = LineColor(mode).name();
        const QString key = m_name + color + QString::number(mode == QIcon::Disabled ? -side : side);
        QPixmap result;
        if (!QPixmapCache::find(key, &result)) {
            QImage image = ReadDrawnPicture(DrawnIconPath(m_name, side, mode));
            if (image.isNull())
                image = Render(m_layers, side, color.toLatin1());
            if (mode == QIcon::Disabled)
                Fade(image);
            result = QPixmap::fromImage(image);
            if (side <= LargestKeptSide)
                QPixmapCache::insert(key, result);
        }
        return result;
    }

private:
    QString m_name;
    QList<TLayer> m_layers;
};

} // namespace

QIcon Icon(const QString& name)
{
    static QHash<QString, QIcon> icons;
    if (name.isEmpty())
        return {};
    if (const auto known = icons.constFind(name); known != icons.constEnd())
        return *known;
    QList<TLayer> layers = FindLayers(name);
    Q_ASSERT_X(!layers.isEmpty(), "there is no icon of this name", qPrintable(name));
    return icons[name] = layers.isEmpty() ? QIcon() : QIcon(new TLayeredIconEngine(name, std::move(layers)));
}

bool IconExists(const QString& name)
{
    return !FindLayers(name).isEmpty();
}

QIcon ApplicationIcon()
{
    return Icon("logo");
}

QImage DrawIconFromSvg(const QString& name, int side, QIcon::Mode mode)
{
    const QList<TLayer> layers = FindLayers(name);
    if (layers.isEmpty())
        return {};
    QImage image = Render(layers, side, LineColor(mode).name().toLatin1());
    if (mode == QIcon::Disabled)
        Fade(image);
    return image;
}

QString DrawnIconPath(const QString& name, int side, QIcon::Mode mode)
{
    return QString(":/drawn-icons/%1-%2-%3.argb").arg(name).arg(side).arg(LineColor(mode).name().mid(1));
}

QString DrawnCopyPath(const QString& resource)
{
    return ":/drawn-copies/" + resource.mid(resource.startsWith(":/") ? 2 : 0) + ".argb";
}

namespace {

/// What precedes the pixels of a drawn picture, in the byte order of the machine that builds and runs the program.
struct TDrawnHeader {
    quint32 Width;
    quint32 Height;
};

} // namespace

bool WriteDrawnIcon(const QImage& picture, const QString& fileName)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile file(fileName);
    if (pixels.isNull() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const TDrawnHeader header{static_cast<quint32>(pixels.width()), static_cast<quint32>(pixels.height())};
    bool written = file.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header;
    const qint64 lineBytes = qint64(pixels.width()) * 4;
    for (int y = 0; written && y < pixels.height(); ++y)
        written = file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), lineBytes) == lineBytes;
    return written && file.flush();
}

QImage ReadDrawnPicture(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < qint64(sizeof(TDrawnHeader)))
        return {};
    TDrawnHeader header;
    std::memcpy(&header, resource.data(), sizeof header);
    const qint64 lineBytes = qint64(header.Width) * 4;
    if (header.Width == 0 || header.Height == 0 || header.Width > 4096 || header.Height > 4096
        || resource.size() != qint64(sizeof header) + lineBytes * header.Height)
        return {};
    const uchar* pixels = resource.data() + sizeof header;
    // The embedded data lasts as long as the program. An image of it that is not aligned to its pixels is copied.
    const QImage image(pixels, int(header.Width), int(header.Height), lineBytes, QImage::Format_ARGB32_Premultiplied);
    return reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0 ? image : image.copy();
}

QPixmap ScaledPicture(QSize size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    return picture;
}

QImage ScaledImage(QSize size, QImage::Format format)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

} // namespace quillon
