#include "importlib/dbf/dbf_importer.h"

#include "foundation/ini_keys.h"
#include "foundation/text.h"

namespace quillon {
namespace {

const QString Section = QStringLiteral("DBF_OPTIONS");

const TIniKeys<TFennick3DBF>& Keys()
{
    static const TIniKeys<TFennick3DBF> value{
        {"SkipLines", &TFennick3DBF::SkipFirstRows},
        {"CharSet", &TFennick3DBF::CharSet, dcsCp858},
    };
    return value;
}

} // namespace

void TFennick3DBF::BeforeImport()
{
    m_table.emplace(FileName(), CharSet);
    TotalRecCount = m_table->RecordCount();
    if (!Formats.BooleanTrue.contains("T", Qt::CaseInsensitive))
        Formats.BooleanTrue << "T";
    if (!Formats.BooleanFalse.contains("F", Qt::CaseInsensitive))
        Formats.BooleanFalse << "F";
    TFennick3::BeforeImport();
}

void TFennick3DBF::OpenSource()
{
    m_writer = TSourceValueWriter(Formats);
    QStringList names;
    for (int field = 0; field < m_table->FieldCount(); ++field)
        names << m_table->FieldName(field);
    m_fields.clear();
    for (const QString& line : std::as_const(Map))
        m_fields << int(names.indexOf(TrimText(ValueOfLine(line)).toUpper()));
}

bool TFennick3DBF::SkipCurrentRow()
{
    m_table->ReadRecord();
    return !IsDataRow();
}

bool TFennick3DBF::IsDataRow()
{
    return m_table->RecordNumber() > SkipFirstRows && !(SkipDeleted && m_table->Deleted());
}

QString TFennick3DBF::SourceText(int mapLine)
{
    const int field = m_fields.at(mapLine);
    try {
        const QString text = m_table->ReadField(field);
        const char type = m_table->FieldType(field);
        // The table's decimal point must not be taken for a thousand separator.
        if (QByteArrayView("NFYB").contains(type) && Formats.ThousandSeparator == u'.')
            return m_writer.Decimal(text);
        // A character field is filled with blanks to its width.
        if (type == 'C')
            return TrimRight(text);
        return type == 'D' || type == 'T' ? DateText(TrimText(text)) : text;
    } catch (const EDamagedSource& error) {
        LogFieldError(error.Message());
        return {};
    }
}

QString TFennick3DBF::DateText(const QString& stored) const
{
    if (stored.count(u'0') == stored.size())
        return {};
    constexpr qsizetype DateSize = 8;
    const QDate date(stored.mid(0, 4).toInt(), stored.mid(4, 2).toInt(), stored.mid(6, 2).toInt());
    const QTime time = stored.size() > DateSize ? QTime::fromString(stored.sliced(DateSize), u"HHmmsszzz") : QTime();
    if (!date.isValid() || (stored.size() > DateSize && !time.isValid()))
        throw EDamagedSource(FennickMessage(ImportMessage::WrongDate, stored));
    return stored.size() > DateSize ? m_writer.DateTime({date, time}) : m_writer.Date({date, {}});
}

void TFennick3DBF::AfterImport()
{
    m_table.reset();
    TFennick3::AfterImport();
}

void TFennick3DBF::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    LoadIniKeys(ini, Section, *this, Keys());
}

void TFennick3DBF::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, Section, *this, Keys());
}

} // namespace quillon
