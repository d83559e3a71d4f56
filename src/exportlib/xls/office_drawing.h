#pragma once

// The Office drawing records through which a workbook places note boxes, pictures and charts on its sheets: the
// drawing group of the workbook with its picture store, and the shapes of each sheet's drawing.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quillon::xlsout {

enum MsoRecordType : quint16 {
    DggContainer = 0xF000,
    BStoreContainer = 0xF001,
    DgContainer = 0xF002,
    SpgrContainer = 0xF003,
    SpContainer = 0xF004,
    Dgg = 0xF006,
    Bse = 0xF007,
    Dg = 0xF008,
    Spgr = 0xF009,
    Sp = 0xF00A,
    Opt = 0xF00B,
    ClientTextbox = 0xF00D,
    ClientAnchor = 0xF010,
    ClientData = 0xF011,
    BlipFirst = 0xF018,
    SplitMenuColors = 0xF11E
};

/// Cells and the offsets within them: in 1024ths of a column's width and 256ths of a row's height.
struct TxlsAnchor {
    quint16 Col1 = 0, Col1Offset = 0, Row1 = 0, Row1Offset = 0, Col2 = 0, Col2Offset = 0, Row2 = 0, Row2Offset = 0;

    bool operator==(const TxlsAnchor&) const = default;
};

/// One entry of a property table. An id with bit 15 set carries a text.
struct TmsoProperty {
    quint16 Id;
    quint32 Value = 0;
    QString Complex = {};
};

QByteArray MsoRecord(int version, int instance, quint16 type, const QByteArray& data);
/// The length also counts what follows the children in the next pieces.
QByteArray MsoContainer(quint16 type, int instance, const QByteArray& children, quint32 extra = 0);
QByteArray MsoShape(int shapeType, quint32 shapeId, quint32 flags);
QByteArray MsoProperties(const QList<TmsoProperty>& properties);
QByteArray MsoAnchor(quint16 flag, const TxlsAnchor& anchor);
QByteArray MsoEmpty(quint16 type);

/// A picture as the store holds it.
struct TStoredPicture {
    /// Of the drawing format: 5 JPEG, 6 PNG, 7 DIB.
    int Kind;
    /// Without the file header of a bitmap.
    QByteArray Data;
    int References;
};

/// The picture in a kind that the store takes: JPEG and PNG as they are, a bitmap without its file header, GIF and
/// other raster files as PNG. Metafiles and missing or unreadable files give nothing.
std::optional<TStoredPicture> StorePicture(const QString& fileName);

struct TDrawingSize {
    int DrawingId, Shapes;
};

/// The data of the drawing group record; the drawings are those of the sheets, in order.
QByteArray DrawingGroup(const QList<TDrawingSize>& drawings, const QList<TStoredPicture>& pictures);

/// What precedes a sheet's first shape: the drawing container, its drawing record, and the group with its patriarch.
/// Their lengths cover the shapes that follow, whose total is given.
QByteArray SheetDrawingHead(int drawingId, int shapes, qint64 shapeBytes);

/// The shape id of the n-th shape of a drawing, from 0.
inline quint32 ShapeId(int drawingId, int shape)
{
    return drawingId * 1024 + 1 + shape;
}

} // namespace quillon::xlsout
