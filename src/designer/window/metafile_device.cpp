/*
 * Translates Qt painting into the records of an enhanced metafile, held in memory.
 * MetafileOfPicture replays a picture on a TMetafileDevice, whose engine remembers pen, brush,
 * font and transform and writes them out when a drawing needs them. The drawing methods map their
 * points themselves, select pens and brushes through slots that skip repeated selections, and
 * append to m_records. Bytes then puts a header in front and an end record behind, so it is called
 * after painting has ended.
 */
#include "designer/window/metafile_device.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPixmap>
#include <QTextItem>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

namespace quillon {
namespace {

// Record types.
enum : quint32 {
    EmrHeader = 1,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrEof = 14,
    EmrSetBkMode = 18,
    EmrSetPolyFillMode = 19,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrStretchDibits = 81,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84,
};

// The three objects that the records select, by handle, and the stock objects that stand in while one is replaced.
enum : quint32 { PenHandle = 1, BrushHandle = 2, FontHandle = 3, Handles = 4 };
constexpr quint32 StockNullBrush = 0x80000005, StockNullPen = 0x80000008, StockSystemFont = 0x8000000D;
constexpr int Dpi = 96;

/// One record: its type, a size filled in at the end, and its fields, little-endian.
class TRecord {
public:
    explicit TRecord(quint32 type)
    {
        U32(type);
        // Holds the place of the size, at bytes 4 to 7, until Finish knows it.
        U32(0);
    }
    TRecord& U8(quint8 v)
    {
        m_bytes.append(char(v));
        return *this;
    }
    // Built from single bytes, low byte first, so the output does not depend on the byte order of
    // the machine.
    TRecord& U16(quint16 v) { return U8(quint8(v & 0xFF)).U8(quint8(v >> 8)); }
    TRecord& U32(quint32 v) { return U16(quint16(v & 0xFFFF)).U16(quint16(v >> 16)); }
    TRecord& I32(qint32 v) { return U32(quint32(v)); }
    TRecord& F32(float v)
    {
        quint32 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return U32(bits);
    }
    // QRect's right and bottom are inclusive: a width of 10 from 0 is written as 0 to 9.
    TRecord& Rect(const QRect& r) { return I32(r.left()).I32(r.top()).I32(r.right()).I32(r.bottom()); }
    TRecord& Bytes(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    void PadToFour()
    {
        while (m_bytes.size() % 4)
            m_bytes.append('\0');
    }
    QByteArray Finish()
    {
        // Padding comes first because the size must count it. A record of 300 bytes, 0x12C, gets
        // 2C 01 00 00.
        PadToFour();
        const quint32 size = quint32(m_bytes.size());
        for (int i = 0; i < 4; ++i)
            m_bytes[4 + i] = char((size >> (8 * i)) & 0xFF);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
};

// Red is in the lowest byte: red 255, green 128 and blue 0 give 0x80FF. Alpha is dropped, so
// half-transparent colours come out opaque.
quint32 ColorRef(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16;
}

/// A pen or a brush as the file knows it; equal ones are not made again.
struct TLogPen {
    quint32 Style = 0, Width = 1, Color = 0;
    bool operator==(const TLogPen&) const = default;
};
struct TLogBrush {
    quint32 Style = 0, Color = 0;
    bool operator==(const TLogBrush&) const = default;
};
struct TLogFont {
    qint32 Height = 0;
    quint32 Weight = 400;
    bool Italic = false, Underline = false, StrikeOut = false;
    QString Face;
    bool operator==(const TLogFont&) const = default;
};

} // namespace

class TMetafileEngine : public QPaintEngine {
public:
    // AllFeatures makes QPainter pass pens, brushes and transforms on without emulation, which is
    // why the drawing methods apply m_transform themselves.
    explicit TMetafileEngine(QSize size) : QPaintEngine(AllFeatures), m_size(size) {}

    bool begin(QPaintDevice*) override
    {
        m_records.clear();
        m_count = 0;
        Add(TRecord(EmrSetBkMode).U32(1));     // transparent
        // With this alignment the point of a text is the left end of its base line, which is the
        // point Qt hands to drawTextItem.
        Add(TRecord(EmrSetTextAlign).U32(24)); // left, on the base line
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Parts not marked dirty keep their last value. No record is written yet, so a state that
        // no drawing uses costs nothing in the file.
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyFont)
            m_font = state.font();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        if (mode == PolylineMode) {
            Stroke(m_transform.map(polygon));
            return;
        }
        const std::optional<TLogBrush> brush = BrushOf(m_brush);
        const std::optional<TLogPen> pen = PenOf(m_pen);
        if (!brush && !pen)
            return;
        // One polygon record both fills and outlines, so a missing pen or brush is replaced by the
        // stock null object; otherwise the one selected earlier would be used.
        SelectPen(pen);
        SelectBrush(brush);
        SetFillMode(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        Points(EmrPolygon, m_transform.map(polygon));
    }

    void drawPath(const QPainterPath& path) override
    {
        if (const std::optional<TLogBrush> brush = BrushOf(m_brush)) {
            // The fill goes without a pen because toFillPolygons can join several subpaths into
            // one polygon, and an outline would show the joining lines. The subpaths are stroked
            // separately below.
            SelectPen(std::nullopt);
            SelectBrush(brush);
            SetFillMode(path.fillRule());
            for (const QPolygonF& polygon : path.toFillPolygons(m_transform))
                Points(EmrPolygon, polygon);
        }
        for (const QPolygonF& polygon : path.toSubpathPolygons(m_transform))
            Stroke(polygon);
    }

    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty() || m_pen.style() == Qt::NoPen)
            return;
        QFont font = item.font();
        // A vertical scale of 0, as under a quarter turn, counts as 1. A font set in points has no
        // pixel size, and 9 points become 9 * 96 / 72 = 12 pixels before scaling.
        const double scale = std::abs(m_transform.m22()) > 0 ? std::abs(m_transform.m22()) : 1;
        const double pixels = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * Dpi / 72) * scale;
        font.setPixelSize(std::max(1, qRound(pixels)));
        SelectFont(font);
        const quint32 color = ColorRef(m_pen.color());
        if (m_textColor != color) {
            m_textColor = color;
            Add(TRecord(EmrSetTextColor).U32(color));
        }
        const QPoint at = m_transform.map(point).toPoint();
        // The advances of the characters, so that a reader with other fonts keeps the text's width.
        const QFontMetricsF metrics(font);
        QList<qint32> advances;
        double x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const double next = x + metrics.horizontalAdvance(text.at(i));
            // Rounding the running position rather than each width keeps the error from adding up:
            // three widths of 6.4 give 6, 7 and 6, in all 19, where rounding one by one would give
            // 18.
            advances << qint32(qRound(next) - qRound(x));
            x = next;
        }
        const QRect bounds(at.x(), at.y() - qRound(metrics.ascent()), std::max(1, qRound(x)),
                           std::max(1, qRound(metrics.height())));
        const quint32 chars = quint32(text.size());
        // 76 bytes precede the text: 8 of type and size, 28 of bounds, mode and scales, and 40 of
        // placement and offsets. Three characters take 6 bytes, rounded up to 8, so the advances
        // then start at 84.
        const quint32 stringOffset = 76, stringBytes = (chars * 2 + 3) & ~3u;
        TRecord record(EmrExtTextOutW);
        record.Rect(bounds).U32(1).F32(0).F32(0); // compatible graphics mode, no scaling
        record.I32(at.x()).I32(at.y()).U32(chars).U32(stringOffset).U32(0).I32(0).I32(0).I32(0).I32(0);
        record.U32(stringOffset + stringBytes);
        for (const QChar c : text)
            record.U16(c.unicode());
        record.PadToFour();
        for (const qint32 advance : advances)
            record.I32(advance);
        Add(std::move(record));
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override
    {
        // Transparent parts show the white ground, as on the screen's page. The rows go bottom-up, blue first, each
        // padded to four bytes.
        QImage part(source.size().toSize().expandedTo({1, 1}), QImage::Format_BGR888);
        part.fill(Qt::white);
        {
            QPainter painter(&part);
            painter.setTransform(QTransform(1, 0, 0, -1, 0, part.height()));
            painter.drawImage(QPointF(0, 0), image, source);
        }
        const QRect target = m_transform.mapRect(r).toRect();
        const qint32 w = part.width(), h = part.height();
        // Five pixels take 15 bytes and a stride of 16, which leaves one byte of padding for each
        // row.
        const quint32 stride = (quint32(w) * 3 + 3) & ~3u, bitsSize = stride * quint32(h);
        // The fields of the record fill 80 bytes and the bitmap header after them 40, so the
        // pixels begin at 120. Adding a field means changing these.
        constexpr quint32 Fixed = 80, Info = 40;
        TRecord record(EmrStretchDibits);
        record.Rect(target.adjusted(0, 0, -1, -1).normalized());
        record.I32(target.left()).I32(target.top()).I32(0).I32(0).I32(w).I32(h);
        record.U32(Fixed).U32(Info).U32(Fixed + Info).U32(bitsSize).U32(0).U32(0x00CC0020); // RGB colours, copied
        record.I32(target.width()).I32(target.height());
        record.U32(Info).I32(w).I32(h).U16(1).U16(24).U32(0).U32(bitsSize).I32(3780).I32(3780).U32(0).U32(0);
        const QByteArray padding(qsizetype(stride) - w * 3, '\0');
        for (qint32 y = 0; y < h; ++y)
            record.Bytes(QByteArray(reinterpret_cast<const char*>(part.constScanLine(y)), w * 3) + padding);
        Add(std::move(record));
    }

    QByteArray Bytes() const
    {
        const qint32 w = m_size.width(), h = m_size.height();
        // Pixels to hundredths of a millimetre, rounded: 96 give 2540. The product is taken in 64
        // bits, since it could overflow 32.
        const auto hmm = [](qint32 pixels) { return qint32((qint64(pixels) * 2540 + Dpi / 2) / Dpi); };
        // The end record is finished first because the header states the size of the whole file.
        TRecord eof(EmrEof);
        eof.U32(0).U32(16).U32(20);
        const QByteArray end = eof.Finish();
        TRecord header(EmrHeader);
        header.Rect({0, 0, w, h});
        header.I32(0).I32(0).I32(hmm(w) - 1).I32(hmm(h) - 1);
        header.U32(0x464D4520).U32(0x10000); // " EMF", its version
        // 88 is the length of this header, and the 2 counts the header and the end record, which
        // do not pass through Add.
        header.U32(quint32(88 + m_records.size() + end.size())).U32(quint32(m_count + 2));
        // Handle 0 is reserved for the metafile itself, so three objects need a count of 4.
        header.U16(Handles).U16(0).U32(0).U32(0).U32(0);
        header.I32(1024).I32(768).I32(271).I32(203); // the reference device: pixels, then millimetres, at 96 per inch
        return header.Finish() + m_records + end;
    }

private:
    void Add(TRecord record)
    {
        // Drawing and state records all pass through here, which keeps m_count equal to the number
        // of records in m_records.
        m_records += record.Finish();
        ++m_count;
    }

    std::optional<TLogPen> PenOf(const QPen& pen) const
    {
        if (pen.style() == Qt::NoPen || pen.color().alpha() == 0)
            return std::nullopt;
        const double scale = pen.isCosmetic() ? 1 : std::abs(m_transform.m11());
        TLogPen log;
        // A cosmetic pen keeps its width under scaling; others are multiplied, so 1.5 at double
        // scale gives 3. The width never goes below 1.
        log.Width = quint32(std::max(1L, std::lround(pen.widthF() * scale)));
        log.Color = ColorRef(pen.color());
        switch (pen.style()) {
        case Qt::DashLine:
            log.Style = 1;
            break;
        case Qt::DotLine:
            log.Style = 2;
            break;
        case Qt::DashDotLine:
            log.Style = 3;
            break;
        case Qt::DashDotDotLine:
            log.Style = 4;
            break;
        // Custom dash patterns fall here too and become solid lines.
        default:
            log.Style = 0;
        }
        return log;
    }

    static std::optional<TLogBrush> BrushOf(const QBrush& brush)
    {
        if (brush.style() == Qt::NoBrush || brush.color().alpha() == 0)
            return std::nullopt;
        // Patterns and gradients are reduced to a solid fill of the brush's colour.
        return TLogBrush{0, ColorRef(brush.color())};
    }

    /// Replaces the object of a handle: the stock one is selected while the old one is deleted.
    void Replace(quint32 handle, quint32 stock, TRecord create)
    {
        // On the first use of a handle there is nothing to delete. Later, the stock object must
        // come first, because an object that is still selected cannot be deleted.
        if (m_made[handle]) {
            Add(TRecord(EmrSelectObject).U32(stock));
            Add(TRecord(EmrDeleteObject).U32(handle));
        }
        Add(std::move(create));
        Add(TRecord(EmrSelectObject).U32(handle));
        m_made[handle] = true;
    }

    /// What a handle holds and whether it, a stock object in its place, or nothing known is selected.
    template <class Log>
    struct TSlot {
        // Unknown makes the first selection write a record even when it is the stock object.
        enum { Unknown, Stock, Own } Selected = Unknown;
        Log Made{};
    };

    /// Selects the object, made in the handle unless it holds it already, or the stock object for none.
    template <class Log>
    void Select(TSlot<Log>& slot, quint32 handle, quint32 stock, const std::optional<Log>& log,
                const std::function<TRecord(const Log&)>& create)
    {
        // The made object stays in its handle meanwhile. A red brush, then none, then red again
        // costs one creation, and the return is a mere select record.
        if (!log) {
            if (slot.Selected != slot.Stock)
                Add(TRecord(EmrSelectObject).U32(stock));
            slot.Selected = slot.Stock;
            return;
        }
        if (m_made[handle] && slot.Made == *log) {
            if (slot.Selected != slot.Own)
                Add(TRecord(EmrSelectObject).U32(handle));
        } else {
            Replace(handle, stock, create(*log));
            slot.Made = *log;
        }
        slot.Selected = slot.Own;
    }

    void SelectPen(const std::optional<TLogPen>& pen)
    {
        Select<TLogPen>(m_penSlot, PenHandle, StockNullPen, pen, [](const TLogPen& log) {
            TRecord create(EmrCreatePen);
            create.U32(PenHandle).U32(log.Style).I32(qint32(log.Width)).I32(0).U32(log.Color);
            return create;
        });
    }

    void SelectBrush(const std::optional<TLogBrush>& brush)
    {
        Select<TLogBrush>(m_brushSlot, BrushHandle, StockNullBrush, brush, [](const TLogBrush& log) {
            TRecord create(EmrCreateBrushIndirect);
            create.U32(BrushHandle).U32(log.Style).U32(log.Color).U32(0);
            return create;
        });
    }

    void SelectFont(const QFont& font)
    {
        TLogFont log;
        // Needs a font with its pixel size set, as drawTextItem provides; otherwise pixelSize is
        // -1. A negative height means the height of the characters, not of the cell.
        log.Height = -font.pixelSize();
        log.Weight = font.bold() ? 700 : 400;
        log.Italic = font.italic();
        log.Underline = font.underline();
        log.StrikeOut = font.strikeOut();
        // The face takes 32 units in the record, so 31 leave room for the closing zero.
        log.Face = font.family().left(31);
        // Text always needs a font, so the made font stays the selected one and no slot is needed.
        if (m_made[FontHandle] && m_selectedFont == log)
            return;
        TRecord create(EmrExtCreateFontIndirectW);
        create.U32(FontHandle).I32(log.Height).I32(0).I32(0).I32(0).U32(log.Weight);
        create.U8(log.Italic).U8(log.Underline).U8(log.StrikeOut).U8(1); // the default character set
        create.U8(0).U8(0).U8(0).U8(0);
        for (int i = 0; i < 32; ++i)
            create.U16(i < log.Face.size() ? log.Face.at(i).unicode() : 0);
        Replace(FontHandle, StockSystemFont, std::move(create));
        m_selectedFont = log;
    }

    void SetFillMode(Qt::FillRule rule)
    {
        const quint32 mode = rule == Qt::WindingFill ? 2 : 1;
        if (m_fillMode != mode) {
            m_fillMode = mode;
            Add(TRecord(EmrSetPolyFillMode).U32(mode));
        }
    }

    // Takes points that are mapped already; mapping them again would apply the transform twice.
    void Stroke(const QPolygonF& polygon)
    {
        const std::optional<TLogPen> pen = PenOf(m_pen);
        if (!pen || polygon.size() < 2)
            return;
        SelectPen(pen);
        Points(EmrPolyline, polygon);
    }

    void Points(quint32 type, const QPolygonF& polygon)
    {
        if (polygon.isEmpty())
            return;
        const QPolygon points = polygon.toPolygon();
        TRecord record(type);
        const QRect bounds = points.boundingRect();
        record.I32(bounds.left()).I32(bounds.top()).I32(bounds.right()).I32(bounds.bottom());
        record.U32(quint32(points.size()));
        for (const QPoint& p : points)
            record.I32(p.x()).I32(p.y());
        Add(std::move(record));
    }

    QSize m_size;
    QByteArray m_records;
    int m_count = 0;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QTransform m_transform;
    bool m_made[Handles] = {};
    TSlot<TLogPen> m_penSlot;
    TSlot<TLogBrush> m_brushSlot;
    TLogFont m_selectedFont;
    // 0 is neither fill mode, so the first polygon writes its mode.
    quint32 m_fillMode = 0;
    // ColorRef leaves the top byte 0, so this value equals no colour and the first text sets its
    // own.
    quint32 m_textColor = 0xFFFFFFFF;
};

TMetafileDevice::TMetafileDevice(QSize size) : m_size(size), m_engine(std::make_unique<TMetafileEngine>(size)) {}

// Defined here because deleting the engine through unique_ptr needs the complete class.
TMetafileDevice::~TMetafileDevice() = default;

QPaintEngine* TMetafileDevice::paintEngine() const
{
    return m_engine.get();
}

QByteArray TMetafileDevice::Bytes() const
{
    return m_engine->Bytes();
}

int TMetafileDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return m_size.width() * 254 / (10 * Dpi);
    case PdmHeightMM:
        return m_size.height() * 254 / (10 * Dpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return Dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    case PdmDepth:
        return 24;
    case PdmNumColors:
        return 0xFFFFFF;
    default:
        return QPaintDevice::metric(metric);
    }
}

QByteArray MetafileOfPicture(const QPicture& picture)
{
    const QRect bounds = picture.boundingRect();
    // The size runs from the origin to the right and bottom edges of the drawing, so parts left of
    // or above 0 fall outside. An empty picture still gets 1 by 1.
    TMetafileDevice device(QSize(bounds.right() + 1, bounds.bottom() + 1).expandedTo({1, 1}));
    QPainter painter(&device);
    painter.fillRect(QRect(QPoint(0, 0), QSize(bounds.right() + 1, bounds.bottom() + 1)), Qt::white);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return device.Bytes();
}

} // namespace quillon
