/*
 * Feeds an import with rows from an XML file, either from rows parsed beforehand or, with
 * WriteOnFly, element by element. BeforeImport opens the file, OpenSource works out an attribute
 * name for each map line, and HasMoreRows and SourceText then supply the values as text. The
 * Convert methods take over what is in Base64 or in ISO dates and leave the rest to the base
 * class.
 */
#include "importlib/xml/xml_importer.h"

#include "foundation/ini_keys.h"
#include "foundation/text.h"

namespace quillon {
namespace {

const QString Section = QStringLiteral("XML_OPTIONS");

const TIniKeys<TFennick3XML>& Keys()
{
    static const TIniKeys<TFennick3XML> value{
        {"SkipLines", &TFennick3XML::SkipFirstRows},
        {"WriteOnFly", &TFennick3XML::WriteOnFly},
    };
    return value;
}

} // namespace

void TFennick3XML::BeforeImport()
{
    m_file.Clear();
    m_file.FileName = FileName();
    m_file.Encoding = Encoding;
    try {
        // A false answer from Open is thrown inside the try, so that ThrowUnreadableFile reports
        // it like an error thrown while reading.
        if (WriteOnFly)
            m_file.ReadFile();
        else if (!m_file.Open(false))
            throw EDamagedSource(m_file.Failure());
    } catch (const EError& error) {
        ThrowUnreadableFile(FileName(), error.Message());
    }
    TotalRecCount = m_file.RowCount();
    TFennick3::BeforeImport();
}

void TFennick3XML::OpenSource()
{
    m_rowIndex = 0;
    m_sourceNames.clear();
    // One name for each map line, in the same order, because SourceText looks it up by the index
    // of the line.
    for (const QString& line : std::as_const(Map))
        m_sourceNames << TrimText(ValueOfLine(line));
}

bool TFennick3XML::HasMoreRows()
{
    if (!WriteOnFly)
        return m_rowIndex < m_file.RowCount();
    try {
        // Each call takes elements out of the file here, so a second call for the same row would
        // lose it. Tags such as FIELD are passed over.
        do
            m_currentTag = m_file.ReadNextTag();
        while (m_currentTag && !SameText(m_currentTag->Name, u"ROW"));
    } catch (const EError& error) {
        ThrowUnreadableFile(FileName(), error.Message());
    }
    return m_currentTag.has_value();
}

QString TFennick3XML::SourceText(int mapLine)
{
    const TXMLTag& row = WriteOnFly ? *m_currentTag : m_file.Rows()[m_rowIndex];
    return DecodeXmlReferences(row.Value(m_sourceNames.at(mapLine)));
}

void TFennick3XML::AfterImport()
{
    m_file = {};
    TFennick3::AfterImport();
}

QByteArray TFennick3XML::DecodeBlobText(const QString& text) const
{
    // Access puts a wrapper before a stored bitmap.
    constexpr qsizetype WrapperSize = 82;
    const QByteArray bytes = Base64ToText(text);
    return DocumentType == xtAccess && bytes.indexOf("BM") == WrapperSize ? bytes.sliced(WrapperSize) : bytes;
}

TValue TFennick3XML::ConvertString(const QString& text, TFieldType type)
{
    // A packet's CLOB is in Base64, as its field type says.
    if (type == TFieldType::ftOraClob)
        return DecodeAnsiText(DecodeBlobText(text));
    return FamilyOf(type) == FieldFamily::Blob ? DecodeBlobText(text) : TFennick3::ConvertString(text, type);
}

// For Access, 2024-03-05T10:20:30 is parsed as 2024-03-05 10:20:30; a text that does not parse
// goes to the base class unchanged, with its T.
TValue TFennick3XML::ConvertDateTime(const QString& text)
{
    // Access writes ISO 8601 whatever the formats are; a format of the same order would read only its date.
    const auto moment = DocumentType == xtAccess ? TTimestamp::Parse(QString(text).replace(u'T', u' ')) : std::nullopt;
    return moment ? *moment : TFennick3::ConvertDateTime(text);
}

void TFennick3XML::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    LoadIniKeys(ini, Section, *this, Keys());
}

void TFennick3XML::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, Section, *this, Keys());
}

} // namespace quillon
