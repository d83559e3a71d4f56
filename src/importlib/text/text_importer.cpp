/*
 * Feeds delimited or fixed-width text to the import of the base class, one record at a time.
 * ValidateSettings turns the map into places, which SourceText looks up by map line.
 * SkipCurrentRow reads the record into m_record, ReadRow splits it into fields, and SourceText
 * picks its piece from one or the other. Since SkipCurrentRow does the reading, a second call for
 * the same row would lose a record.
 */
#include "importlib/text/text_importer.h"

#include "foundation/ini_keys.h"

namespace quillon {
namespace {

const QString Section = QStringLiteral("ASCII_OPTIONS");

const TIniKeys<TFennick3ASCII>& Keys()
{
    static const TIniKeys<TFennick3ASCII> value{
        {"SkipLines", &TFennick3ASCII::SkipFirstRows},
        TIniKey<TFennick3ASCII>::Through<int>(
            "Encoding", [](const TFennick3ASCII& importer) { return ImportCharsetOrdinal(importer.Encoding); },
            [](TFennick3ASCII& importer, int ordinal) { importer.Encoding = ImportCharsetOfOrdinal(ordinal); }),
        {"Comma", &TFennick3ASCII::Comma, TIniChar::Coded},
        {"Quote", &TFennick3ASCII::Quote, TIniChar::Coded},
    };
    return value;
}

int NumberInMap(const QString& text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber)
        throw EFennickError(FennickMessage(ImportMessage::WrongMap));
    return number;
}

} // namespace

TFennick3ASCII::TPlace TFennick3ASCII::PlaceOf(const QString& mapLine) const
{
    const QString value = ValueOfLine(mapLine);
    // Field 3 gets the index 2. A number of 0 or less gives -1, which SourceText answers with an
    // empty text.
    if (!Comma.isNull())
        return {std::max(NumberInMap(value), 0) - 1, 0};
    return {std::max(NumberInMap(value.section(u';', 0, 0)), 0), std::max(NumberInMap(value.section(u';', 1)), 0)};
}

bool TFennick3ASCII::ValidateSettings()
{
    const bool isValid = TFennick3::ValidateSettings();
    m_places.clear();
    m_fieldCount = 0;
    for (const QString& line : std::as_const(Map)) {
        m_places << PlaceOf(line);
        // A map of the fields 1 and 4 sets this to 4.
        m_fieldCount = std::max<qsizetype>(m_fieldCount, m_places.constLast().Start + 1);
    }
    return isValid;
}

void TFennick3ASCII::OpenSource()
{
    m_file.emplace(FileName(), Encoding);
    m_file->MaxLength = MaxRecordLength;
    // Without a mark the setting stays ctWinDefined, so the next file is judged afresh.
    if (Encoding == ctWinDefined && m_file->HasByteOrderMark())
        Encoding = m_file->Encoding();
    m_skipped = 0;
}

bool TFennick3ASCII::SkipCurrentRow()
{
    try {
        m_record = Comma.isNull() ? ExpandTabs(m_file->ReadLine()) : m_file->ReadRecord(Quote, Comma);
    } catch (const EDamagedSource& error) {
        throw EDamagedSource(Format("%s: %s", FileName(), error.Message()));
    }
    // Blank records count among the skipped ones, and a quoted record of several lines counts
    // once.
    if (m_skipped < SkipFirstRows) {
        ++m_skipped;
        return true;
    }
    // This holds for an empty record, and also for one that has only tab delimiters.
    return std::ranges::all_of(std::as_const(m_record), [](QChar c) { return c <= u' '; });
}

void TFennick3ASCII::ReadRow()
{
    SplitDelimited(m_record, Quote, Comma, m_fields, m_fieldCount);
    TFennick3::ReadRow();
}

QString TFennick3ASCII::SourceText(int mapLine)
{
    const TPlace place = m_places.at(mapLine);
    // Both ways give an empty text where the record ends before the place.
    return Comma.isNull() ? m_record.mid(place.Start, place.Length) : m_fields.value(place.Start);
}

void TFennick3ASCII::AfterImport()
{
    m_file.reset();
    TFennick3::AfterImport();
}

void TFennick3ASCII::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    LoadIniKeys(ini, Section, *this, Keys());
}

void TFennick3ASCII::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, Section, *this, Keys());
}

} // namespace quillon
