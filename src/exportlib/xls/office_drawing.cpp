/*
 * Builds Office drawing records as nested byte arrays, from the inside out, because each header
 * states the length of what follows it. DrawingGroup makes the part that the whole workbook
 * shares, with the picture store filled from StorePicture results. SheetDrawingHead opens the
 * drawing of one sheet, to which the shapes are appended afterwards. Both rely on the same
 * numbering: a drawing owns the shape ids from 1024 times its id, the first for the patriarch and
 * the next ones by ShapeId.
 */
#include "exportlib/xls/office_drawing.h"

#include "exportlib/xls/biff_records.h"
#include "exportlib/xls/xls_items.h"
#include "foundation/files.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

namespace quillon::xlsout {
namespace {

enum PictureKind { Emf = 2, Wmf = 3, Jpeg = 5, Png = 6, Dib = 7 };

// The version takes the low four bits of the first word and the instance the rest: version 2 with
// instance 5 gives 0x52. The length leaves out the eight bytes of the header itself.
QByteArray Header(int version, int instance, quint16 type, quint32 length)
{
    return Pack<quint16>(version | instance << 4, type) + Pack<quint32>(length);
}

/// The instance of a picture record, which says that it holds one identifier.
int BlipInstance(int kind)
{
    switch (kind) {
    case Emf:
        return 0x3D4;
    case Wmf:
        return 0x216;
    case Jpeg:
        return 0x46A;
    case Png:
        return 0x6E0;
    default:
        return 0x7A8;
    }
}

} // namespace

QByteArray MsoRecord(int version, int instance, quint16 type, const QByteArray& data)
{
    return Header(version, instance, type, data.size()) + data;
}

// With 24 bytes of children and an extra of 100, the header states 124 although only the 24 are
// returned; the caller must supply exactly the other 100.
QByteArray MsoContainer(quint16 type, int instance, const QByteArray& children, quint32 extra)
{
    constexpr int Container = 15;
    return Header(Container, instance, type, children.size() + extra) + children;
}

QByteArray MsoShape(int shapeType, quint32 shapeId, quint32 flags)
{
    return MsoRecord(2, shapeType, Sp, Pack<quint32>(shapeId, flags));
}

// The table has two parts: six bytes for each property, then the texts in the order of their
// entries. A text entry holds the byte length of its text where others hold a value, with the
// terminating zero counted, so "abc" gives 8. The instance is the number of entries, not of bytes.
QByteArray MsoProperties(const QList<TmsoProperty>& properties)
{
    QByteArray simple, complex;
    for (const TmsoProperty& property : properties) {
        if (property.Id & 0x8000) {
            QByteArray text(2 * property.Complex.size() + 2, 0);
            qToLittleEndian<quint16>(property.Complex.utf16(), property.Complex.size(), text.data());
            simple += Pack<quint16>(property.Id) + Pack<quint32>(text.size());
            complex += text;
        } else {
            simple += Pack<quint16>(property.Id) + Pack<quint32>(property.Value);
        }
    }
    return MsoRecord(3, static_cast<int>(properties.size()), Opt, simple + complex);
}

QByteArray MsoAnchor(quint16 flag, const TxlsAnchor& anchor)
{
    return MsoRecord(0, 0, ClientAnchor,
                     Pack<quint16>(flag, anchor.Col1, anchor.Col1Offset, anchor.Row1, anchor.Row1Offset, anchor.Col2,
                                   anchor.Col2Offset, anchor.Row2, anchor.Row2Offset));
}

QByteArray MsoEmpty(quint16 type)
{
    return MsoRecord(0, 0, type, {});
}

std::optional<TStoredPicture> StorePicture(const QString& fileName)
{
    constexpr int BitmapFileHeader = 14;
    const int kind = GetPictureKind(fileName);
    if (kind == 0 || kind == Emf || kind == Wmf || !QFileInfo(fileName).isFile())
        return std::nullopt;
    QByteArray data = ReadFileBytes(fileName);
    // Decoded even when the original bytes are kept, so that a damaged file is turned down here.
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        return std::nullopt;
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    // A bitmap without the BM signature does not stop here but is converted to PNG below.
    if (kind == Dib && data.startsWith("BM") && data.size() > BitmapFileHeader)
        return TStoredPicture{Dib, data.sliced(BitmapFileHeader), 0};
    if (kind == Jpeg || (kind == Png && suffix == "PNG"))
        return TStoredPicture{kind, data, 0};
    // A GIF, or a file whose content its extension does not name.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return TStoredPicture{Png, png, 0};
}

// The patriarch of each drawing is counted on top of its shapes: two drawings with 3 and 1 shapes
// give clusters of 4 and 2 and a total of 6.
QByteArray DrawingGroup(const QList<TDrawingSize>& drawings, const QList<TStoredPicture>& pictures)
{
    int shapes = 0, lastDrawing = 0;
    QByteArray clusters;
    for (const auto& [drawingId, count] : drawings) {
        shapes += count + 1;
        lastDrawing = std::max(lastDrawing, drawingId);
        clusters += Pack<quint32>(drawingId, count + 1);
    }
    // One past the last id in use: drawing 1 with 3 shapes uses 1024 to 1027 and gives 1028. The
    // largest drawing id is paired with the count of the last entry, so that entry must be the one
    // with the largest id.
    const quint32 maxShapeId = ShapeId(lastDrawing, drawings.isEmpty() ? 0 : drawings.back().Shapes);
    // The second number is one more than the clusters that follow.
    QByteArray children =
        MsoRecord(0, 0, Dgg, Pack<quint32>(maxShapeId, drawings.size() + 1, shapes, drawings.size()) + clusters);
    if (!pictures.isEmpty()) {
        QByteArray store;
        for (const TStoredPicture& picture : pictures) {
            // Taken from the stored bytes, and written both in the picture record and in its store
            // entry, which must agree.
            const QByteArray uid = QCryptographicHash::hash(picture.Data, QCryptographicHash::Md4);
            const QByteArray blip = MsoRecord(0, BlipInstance(picture.Kind), BlipFirst + picture.Kind,
                                              uid + QByteArray(1, '\xFF') + picture.Data);
            // The size covers the whole picture record, its header included. The reference count
            // is written as it stands, and StorePicture starts it at 0, so it has to be set before
            // this call.
            const QByteArray entry = Pack<quint8>(picture.Kind, picture.Kind) + uid + Pack<quint16>(0xFF)
                                     + Pack<quint32>(blip.size(), picture.References, 0)
                                     + Pack<quint8>(0, 0, 0x3E, 0x02);
            store += MsoRecord(2, picture.Kind, Bse, entry + blip);
        }
        children += MsoContainer(BStoreContainer, static_cast<int>(pictures.size()), store);
    }
    children += MsoProperties({{0x00BF, 0x00080008}, {0x0181, 0x08000009}, {0x01C0, 0x08000040}});
    children += MsoRecord(0, 4, SplitMenuColors, Pack<quint32>(0x0800000D, 0x0800000C, 0x08000017, 0x100000F7));
    return MsoContainer(DggContainer, 0, children);
}

// For drawing 1 with 3 shapes the drawing record holds a count of 4, with the patriarch, and the
// last id 1027. Without shapes the last id is 1024, the patriarch's own.
QByteArray SheetDrawingHead(int drawingId, int shapes, qint64 shapeBytes)
{
    constexpr int Group = 1, Patriarch = 4;
    const QByteArray patriarch = MsoContainer(
        SpContainer, 0, MsoRecord(1, 0, Spgr, QByteArray(16, 0)) + MsoShape(0, drawingId * 1024, Group | Patriarch));
    // The shapes to come lie inside both the group and the drawing container, so both lengths
    // include shapeBytes; the patriarch's container is already complete.
    const QByteArray group = MsoContainer(SpgrContainer, 0, patriarch, shapeBytes);
    return MsoContainer(DgContainer, 0,
                        MsoRecord(0, drawingId, Dg, Pack<quint32>(shapes + 1, ShapeId(drawingId, shapes - 1))) + group,
                        shapeBytes);
}

} // namespace quillon::xlsout
