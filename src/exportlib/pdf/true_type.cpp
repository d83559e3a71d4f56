/*
 * Parses a TrueType file held in memory and builds a smaller font file from chosen glyphs. Loading
 * records where each table lies, then reads the measures, advances, outline locations and
 * character map that the lookups use. Tables are kept as offsets into the file's bytes and turned
 * into views on demand, so those bytes must stay unchanged after loading. Subset follows composite
 * glyphs to their parts, empties the other outlines and writes a new table directory.
 */
#include "exportlib/pdf/true_type.h"

#include <QFile>
#include <QtEndian>

#include <map>

namespace quillon {
namespace {

constexpr qsizetype DirectoryStart = 12, RecordSize = 16;

/// Big-endian numbers of a block, where reading past its end gives 0.
struct TReader {
    // Borrowed bytes, which must outlive the reader.
    QByteArrayView Data;

    quint32 Unsigned(qsizetype at, int size) const
    {
        if (at < 0 || at + size > Data.size())
            return 0;
        quint32 number = 0;
        for (int place = 0; place < size; ++place)
            number = number << 8 | quint8(Data[at + place]);
        return number;
    }
    int Word(qsizetype at) const { return int(Unsigned(at, 2)); }
    // Sign-extends the 16 bits, so 0xFFFF is -1 here but 65535 from Word.
    int Short(qsizetype at) const { return qint16(Unsigned(at, 2)); }
    quint32 Long(qsizetype at) const { return Unsigned(at, 4); }
};

// Writes the high byte first: 258 in four bytes is 00 00 01 02.
void Append(QByteArray& bytes, quint32 number, int size)
{
    for (int place = size - 1; place >= 0; --place)
        bytes.append(char(number >> (8 * place)));
}

// Adds the table up as big-endian 32-bit words, wrapping on overflow. A table of 5 bytes is summed
// as 8, with zeros at the end.
quint32 CheckSum(const QByteArray& table)
{
    const QByteArray padded = table.leftJustified((table.size() + 3) / 4 * 4, '\0');
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4)
        sum += TReader{padded}.Long(at);
    return sum;
}

} // namespace

std::optional<TTrueTypeFont> TTrueTypeFont::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TTrueTypeFont font;
    font.m_file = file.readAll();
    return font.Read() ? std::optional(std::move(font)) : std::nullopt;
}

bool TTrueTypeFont::Read()
{
    const TReader file{m_file};
    const int tableCount = file.Word(4);
    for (int index = 0; index < tableCount; ++index) {
        const qsizetype record = DirectoryStart + index * RecordSize;
        const TTable table{qsizetype(file.Long(record + 8)), qsizetype(file.Long(record + 12))};
        // Table() slices by these values without checking them again, so an entry that runs past
        // the file fails the load.
        if (table.Offset + table.Length > m_file.size())
            return false;
        m_tables.insert(m_file.sliced(record, 4), table);
    }
    // A missing table gives an empty view whose numbers all read as 0, which the check below uses
    // to reject a font without head, hhea or maxp.
    const TReader head{Table("head")}, horizontal{Table("hhea")}, maximum{Table("maxp")}, metrics{Table("hmtx")};
    m_unitsPerEm = head.Word(18);
    for (int side = 0; side < 4; ++side)
        m_box[side] = head.Short(36 + 2 * side);
    m_ascent = horizontal.Short(4);
    m_descent = horizontal.Short(6);
    m_glyphCount = maximum.Word(4);
    const int metricCount = horizontal.Word(34);
    if (m_unitsPerEm == 0 || m_glyphCount == 0 || metricCount == 0 || Table("glyf").isEmpty())
        return false;
    // Glyphs past the last metric share its advance: with 3 metrics, glyph 7 reads the record at
    // byte 8.
    for (int glyph = 0; glyph < m_glyphCount; ++glyph)
        m_advances += metrics.Word(4 * std::min(glyph, metricCount - 1));
    const TReader locations{Table("loca")};
    const bool isLong = head.Short(50) == 1;
    // There is one location more than there are glyphs, because a glyph ends where the next
    // begins. The short form stores half the offset, so 50 means byte 100.
    for (int glyph = 0; glyph <= m_glyphCount; ++glyph)
        m_locations += isLong ? locations.Long(4 * glyph) : quint32(locations.Word(2 * glyph)) * 2;
    return ReadCharacters();
}

bool TTrueTypeFont::ReadCharacters()
{
    const TReader map{Table("cmap")};
    qsizetype chosen = -1;
    int chosenFormat = 0;
    for (int index = 0; index < map.Word(2); ++index) {
        const qsizetype record = 4 + 8 * index;
        const int platform = map.Word(record), encoding = map.Word(record + 2);
        const qsizetype offset = map.Long(record + 4);
        const int format = map.Word(offset);
        const bool isUnicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // Format 12 wins wherever it stands in the list, since it can also map characters above
        // 0xFFFF, which format 4 cannot.
        if (isUnicode && (format == 12 || (format == 4 && chosenFormat != 12))) {
            chosen = offset;
            chosenFormat = format;
        }
    }
    if (chosenFormat == 12) {
        for (quint32 group = 0, count = map.Long(chosen + 12); group < count; ++group) {
            const qsizetype at = chosen + 16 + 12 * qsizetype(group);
            const quint32 first = map.Long(at), last = std::min<quint32>(map.Long(at + 4), 0x10FFFF);
            // Glyph numbers run on with the characters: a group from 0x41 that starts at glyph 36
            // maps 0x42 to 37. Groups spanning more than 0x10000 characters are passed over.
            for (quint32 character = first; character <= last && last - first < 0x10000; ++character)
                m_glyphs.insert(character, int(map.Long(at + 8) + character - first));
        }
    } else if (chosenFormat == 4) {
        const int segments = map.Word(chosen + 6) / 2;
        // Four parallel arrays of 16-bit numbers, with two reserved bytes between the ends and the
        // starts.
        const qsizetype ends = chosen + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                        ranges = deltas + 2 * segments;
        for (int segment = 0; segment < segments; ++segment) {
            const int first = map.Word(starts + 2 * segment), last = map.Word(ends + 2 * segment);
            const int delta = map.Short(deltas + 2 * segment), range = map.Word(ranges + 2 * segment);
            for (int character = first; character <= last && character != 0xFFFF; ++character) {
                // A range other than 0 is a byte distance counted from the range's own place in
                // its array. Without one, the delta applies to the character itself: 65 with delta
                // -29 gives glyph 36.
                const int stored =
                    range == 0 ? character : map.Word(ranges + 2 * segment + range + 2 * (character - first));
                const int glyph = stored == 0 ? 0 : (stored + delta) & 0xFFFF;
                if (glyph != 0)
                    m_glyphs.insert(char32_t(character), glyph);
            }
        }
    }
    return !m_glyphs.isEmpty();
}

QByteArrayView TTrueTypeFont::Table(const char* tag) const
{
    const auto found = m_tables.constFind(QByteArray(tag));
    return found == m_tables.cend() ? QByteArrayView() : QByteArrayView(m_file).sliced(found->Offset, found->Length);
}

QByteArrayView TTrueTypeFont::Glyph(int glyph) const
{
    const QByteArrayView outlines = Table("glyf");
    // Besides bad numbers and offsets, a glyph without an outline, such as a blank, also yields an
    // empty view.
    if (glyph < 0 || glyph >= m_glyphCount || m_locations[glyph + 1] < m_locations[glyph]
        || m_locations[glyph + 1] > outlines.size())
        return {};
    return outlines.sliced(m_locations[glyph], m_locations[glyph + 1] - m_locations[glyph]);
}

int TTrueTypeFont::Advance(int glyph) const
{
    return glyph >= 0 && glyph < m_glyphCount ? Scaled(m_advances[glyph]) : 0;
}

QList<int> TTrueTypeFont::Box() const
{
    return {Scaled(m_box[0]), Scaled(m_box[1]), Scaled(m_box[2]), Scaled(m_box[3])};
}

QByteArray TTrueTypeFont::Subset(const QSet<int>& glyphs) const
{
    // The parts of a composite glyph are glyphs of their own.
    enum { WordArguments = 0x0001, Scale = 0x0008, MoreParts = 0x0020, TwoScales = 0x0040, Matrix = 0x0080 };
    QSet<int> kept = glyphs;
    // Glyph 0 is what GlyphOf returns for a missing character, so it is kept even if not asked
    // for.
    kept.insert(0);
    QList<int> pending(kept.cbegin(), kept.cend());
    while (!pending.isEmpty()) {
        const TReader outline{Glyph(pending.takeLast())};
        // A negative contour count marks a composite glyph; its parts follow the 10-byte header.
        if (outline.Data.size() < 10 || outline.Short(0) >= 0)
            continue;
        for (qsizetype at = 10; at + 4 <= outline.Data.size();) {
            const int flags = outline.Word(at), part = outline.Word(at + 2);
            // Queueing a part once also ends the walk when composites refer to each other in a
            // circle.
            if (!kept.contains(part)) {
                kept.insert(part);
                pending += part;
            }
            // Steps over one part, whose length depends on its flags: 0x0021 means word arguments
            // and more parts, so 4 + 4 bytes.
            at += 4 + (flags & WordArguments ? 4 : 2)
                  + (flags & Scale       ? 2
                     : flags & TwoScales ? 4
                     : flags & Matrix    ? 8
                                         : 0);
            if (!(flags & MoreParts))
                break;
        }
    }

    QByteArray outlines, locations;
    for (int glyph = 0; glyph < m_glyphCount; ++glyph) {
        // A dropped glyph gets the same start and end, so the numbering stays and hmtx can be
        // copied unchanged.
        Append(locations, quint32(outlines.size()), 4);
        if (kept.contains(glyph)) {
            outlines += Glyph(glyph).toByteArray();
            outlines.append((4 - outlines.size() % 4) % 4, '\0');
        }
    }
    Append(locations, quint32(outlines.size()), 4);
    QByteArray head = Table("head").toByteArray();
    if (head.size() >= 54) {
        // The checksum of the whole old file no longer applies, and head's own checksum is taken
        // with this field at zero.
        head.replace(8, 4, QByteArray(4, '\0'));
        // Marks loca as the long form, matching the 4-byte locations written above.
        head.replace(50, 2, QByteArray("\0\1", 2));
    }

    // The map sorts by tag, the order the directory needs. No cmap is written, so text must
    // address the glyphs by number.
    std::map<QByteArray, QByteArray> tables{{"glyf", outlines}, {"loca", locations}, {"head", head}};
    for (const char* tag : {"cvt ", "fpgm", "prep", "hhea", "hmtx", "maxp"})
        if (const QByteArrayView table = Table(tag); !table.isEmpty())
            tables.emplace(tag, table.toByteArray());
    QByteArray file;
    Append(file, 0x00010000, 4);
    const int count = int(tables.size());
    int power = 1, exponent = 0;
    // Finds the largest power of two within the count for the directory's search fields: 9 tables
    // give 8 and 3, written as 128, 3 and 16.
    while (power * 2 <= count) {
        power *= 2;
        ++exponent;
    }
    Append(file, count, 2);
    Append(file, power * 16, 2);
    Append(file, exponent, 2);
    Append(file, count * 16 - power * 16, 2);
    qsizetype offset = DirectoryStart + count * RecordSize;
    QByteArray bodies;
    for (const auto& [tag, table] : tables) {
        file += tag;
        Append(file, CheckSum(table), 4);
        // Offsets count from the start of the file, so the directory's size is included; with 9
        // tables the first body lies at 156.
        Append(file, quint32(offset + bodies.size()), 4);
        Append(file, quint32(table.size()), 4);
        bodies += table;
        bodies.append((4 - bodies.size() % 4) % 4, '\0');
    }
    return file + bodies;
}

} // namespace quillon
