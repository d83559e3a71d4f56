/*
 * Encodes an image as a BMP, JPEG, GIF or enhanced metafile and stores it under a file name. The
 * save routine picks the encoder from the filter index, lets it fill a buffer in memory and passes
 * the finished bytes on to be written. Qt encodes the bitmap and the JPEG; the other two are
 * assembled here byte by byte with small writers that append to the caller's array. The GIF and
 * metafile encoders return false on failure, and the save routine turns that into an exception.
 */
#include "controls/core/picture_files.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include <array>

namespace quillon {
namespace {

// The numbers follow the order of the entries in PictureFilter, so both must change together. The
// fifth entry, for all files, has no constant and takes the default branches, which mean a bitmap.
enum PictureFilterIndex { pfBitmap = 1, pfJpeg = 2, pfGif = 3, pfMetafile = 4 };

QString NotEnoughResources()
{
    return GetLocalizedText("sErrSaveImage",
                            "Not enough resources to save the image. Please use BMP or EMF image format");
}

/// Little-endian words into a byte array.
class TLittleEndian {
public:
    explicit TLittleEndian(QByteArray& bytes) : m_bytes(bytes) {}
    void U16(quint16 v) { m_bytes.append(char(v & 0xFF)).append(char(v >> 8)); }
    void U32(quint32 v)
    {
        U16(quint16(v & 0xFFFF));
        U16(quint16(v >> 16));
    }
    void I32(qint32 v) { U32(quint32(v)); }

private:
    QByteArray& m_bytes;
};

/// The codes of GIF's LZW, packed from the lowest bit, in sub-blocks of up to 255 bytes.
class TGifCodeWriter {
public:
    explicit TGifCodeWriter(QByteArray& out) : m_out(out) {}
    void Write(int code, int size)
    {
        // At most 7 bits are left over from the last call and a code has up to 12, so 32 bits
        // suffice. Writing 256 in 9 bits to an empty buffer gives the byte 0 and leaves a single 1
        // bit waiting.
        m_bits |= quint32(code) << m_count;
        m_count += size;
        while (m_count >= 8) {
            Byte(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // Call it once, after the last code: it pads the last byte with zero bits, and the empty
    // sub-block ends the image data.
    void Finish()
    {
        if (m_count > 0)
            Byte(char(m_bits & 0xFF));
        Flush();
        m_out.append(char(0));
    }

private:
    void Byte(char b)
    {
        m_block.append(b);
        if (m_block.size() == 255)
            Flush();
    }
    void Flush()
    {
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size())).append(m_block);
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

} // namespace

QString PictureExtension(int filterIndex)
{
    switch (filterIndex) {
    case pfJpeg:
        return "jpg";
    case pfGif:
        return "gif";
    case pfMetafile:
        return "emf";
    default:
        return "bmp";
    }
}

QString PictureFileName(const QString& fileName, int filterIndex)
{
    const QFileInfo info(fileName);
    // The 1 is for the dot: "plan.v2.bmp" with the GIF filter becomes "plan.v2.gif", and a name
    // without a suffix just gets one added.
    const QString base = info.suffix().isEmpty() ? fileName : fileName.left(fileName.size() - info.suffix().size() - 1);
    return base + '.' + PictureExtension(filterIndex);
}

bool WriteGif(const QImage& source, QIODevice& device)
{
    // The format stores width and height in 16 bits.
    if (source.width() > 0xFFFF || source.height() > 0xFFFF || source.isNull())
        return false;
    const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (image.isNull())
        return false;
    QByteArray out("GIF89a");
    TLittleEndian le(out);
    le.U16(quint16(image.width()));
    le.U16(quint16(image.height()));
    out.append(char(0xF7)).append(char(0)).append(char(0)); // a table of 256 colours follows
    const QList<QRgb> colours = image.colorTable();
    for (int i = 0; i < 256; ++i) {
        // The header promises 256 entries, so missing colours are filled with black to keep what
        // follows in its place.
        const QRgb c = i < colours.size() ? colours[i] : 0;
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    out.append(char(0x2C));
    le.U16(0);
    le.U16(0);
    le.U16(quint16(image.width()));
    le.U16(quint16(image.height()));
    out.append(char(0));
    constexpr int MinCodeSize = 8, ClearCode = 1 << MinCodeSize, EndCode = ClearCode + 1, MaxCode = 4095;
    out.append(char(MinCodeSize));
    TGifCodeWriter codes(out);
    // Each entry of the table is found by its prefix's code and the next byte.
    std::vector<qint16> table(size_t(MaxCode + 1) * 256, -1);
    int codeSize = MinCodeSize + 1, lastCode = EndCode;
    auto reset = [&] {
        std::fill(table.begin(), table.end(), qint16(-1));
        codeSize = MinCodeSize + 1;
        lastCode = EndCode;
    };
    codes.Write(ClearCode, codeSize);
    // The code of the run matched so far, or -1 before the first pixel. For the pixels 5, 5, 5 the
    // second writes 5 and enters the pair as 258, the third turns the prefix into 258, and that is
    // written after the loop.
    int prefix = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int k = line[x];
            if (prefix < 0) {
                prefix = k;
                continue;
            }
            qint16& entry = table[size_t(prefix) * 256 + size_t(k)];
            if (entry >= 0) {
                prefix = entry;
                continue;
            }
            codes.Write(prefix, codeSize);
            entry = qint16(++lastCode);
            // Code 512 does not fit in 9 bits, so entering it makes the codes that follow 10 bits
            // wide.
            if (lastCode >= (1 << codeSize))
                ++codeSize;
            // 4095 is the last code of 12 bits. The clear code still goes out at that width;
            // reset() must come after it, since it returns to 9 bits along with emptying the
            // table.
            if (lastCode == MaxCode) {
                codes.Write(ClearCode, codeSize);
                reset();
            }
            prefix = k;
        }
    }
    if (prefix >= 0)
        codes.Write(prefix, codeSize);
    codes.Write(EndCode, codeSize);
    codes.Finish();
    out.append(char(0x3B));
    return device.write(out) == out.size();
}

bool WriteMetafile(const QImage& source, QIODevice& device)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    if (image.isNull())
        return false;
    const qint32 w = image.width(), h = image.height();
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16.
    const quint32 stride = (quint32(w) * 3 + 3) & ~3u;
    const quint32 bitsSize = stride * quint32(h);
    constexpr quint32 HeaderSize = 88, BitmapRecord = 80, BitmapInfo = 40, EofSize = 20;
    const quint32 bitmapSize = BitmapRecord + BitmapInfo + bitsSize;
    const quint32 total = HeaderSize + bitmapSize + EofSize;
    // A hundredth of a millimetre at 96 pixels per inch.
    auto hmm = [](qint32 pixels) { return qint32((qint64(pixels) * 2540 + 48) / 96); };

    QByteArray out;
    out.reserve(qsizetype(total));
    TLittleEndian le(out);
    le.U32(1); // EMR_HEADER
    le.U32(HeaderSize);
    for (qint32 v : {0, 0, w - 1, h - 1})
        le.I32(v);
    // The bounds are inclusive, hence the 1 taken off: 96 pixels are 2540 units and end at 2539.
    for (qint32 v : {0, 0, hmm(w) - 1, hmm(h) - 1})
        le.I32(v);
    le.U32(0x464D4520); // " EMF"
    le.U32(0x10000);
    le.U32(total);
    le.U32(3); // records
    le.U16(1); // handles: the metafile itself
    le.U16(0);
    le.U32(0); // no description
    le.U32(0);
    le.U32(0);                             // no palette
    for (qint32 v : {1024, 768, 271, 203}) // the reference device: pixels, then millimetres, at 96 per inch
        le.I32(v);

    le.U32(81); // EMR_STRETCHDIBITS
    le.U32(bitmapSize);
    for (qint32 v : {0, 0, w - 1, h - 1})
        le.I32(v);
    for (qint32 v : {0, 0, 0, 0, w, h}) // destination, source, source size
        le.I32(v);
    // Offsets from the start of the record: the bitmap header is at 80 and the pixels at 120.
    le.U32(BitmapRecord);
    le.U32(BitmapInfo);
    le.U32(BitmapRecord + BitmapInfo);
    le.U32(bitsSize);
    le.U32(0);          // DIB_RGB_COLORS
    le.U32(0x00CC0020); // SRCCOPY
    le.I32(w);
    le.I32(h);
    le.U32(BitmapInfo); // BITMAPINFOHEADER
    le.I32(w);
    le.I32(h); // bottom-up
    le.U16(1);
    le.U16(24);
    le.U32(0);
    le.U32(bitsSize);
    le.I32(3780);
    le.I32(3780);
    le.U32(0);
    le.U32(0);
    QByteArray row(qsizetype(stride), '\0');
    // The positive height in the header means that the last row comes first, and within a pixel
    // the bitmap wants blue before red.
    for (qint32 y = h - 1; y >= 0; --y) {
        const uchar* line = image.constScanLine(y);
        for (qint32 x = 0; x < w; ++x) {
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        out.append(row);
    }
    le.U32(14); // EMR_EOF
    le.U32(EofSize);
    le.U32(0);
    le.U32(16);
    le.U32(EofSize);
    return device.write(out) == out.size();
}

void SavePicture(const QImage& image, const QString& fileName, int filterIndex)
{
    if (image.isNull())
        throw EFileError(NotEnoughResources());
    // The picture is made in memory and then saved whole, so that a picture that cannot be made or a disk that is
    // full leaves the old file as it was, and each tells its own reason.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool written = false;
    switch (filterIndex) {
    case pfJpeg:
        written = image.save(&buffer, "JPG", 90);
        break;
    case pfGif:
        written = WriteGif(image, buffer);
        break;
    case pfMetafile:
        written = WriteMetafile(image, buffer);
        break;
    default:
        written = image.save(&buffer, "BMP");
    }
    if (!written)
        throw EFileError(NotEnoughResources());
    WriteFileSafely(fileName, bytes);
}

} // namespace quillon
