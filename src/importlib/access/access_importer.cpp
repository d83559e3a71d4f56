/*
 * Feeds the rows of an Access table or query to the general importer as text, one column for each
 * map line. OpenSource opens the cursor and resolves the map to field indexes; then HasMoreRows
 * fetches a record, and ReadRow turns its values into column text through SourceText. Binary
 * values travel as text with a character for each byte, and the conversion overrides turn them
 * back into bytes. Errors about damaged data pass through Reading, which adds the file name. The
 * options are kept in a template, without the password.
 */
#include "importlib/access/access_importer.h"

#include "foundation/file_names.h"
#include "foundation/ini_keys.h"
#include "foundation/text.h"
#include "importlib/ini_options.h"

#include <QRegularExpression>
#include <QtEndian>
#include <zlib.h>

namespace quillon {
namespace {

const QString Section = QStringLiteral("ACCESS_OPTIONS");
const QString SqlSection = QStringLiteral("SQL");

const TIniKeys<TADO_Fennick3Access>& Keys()
{
    static const TIniKeys<TADO_Fennick3Access> value{
        {"SkipRows", &TADO_Fennick3Access::SkipFirstRows},
        {"SourceType", &TADO_Fennick3Access::SourceType, isSQL},
        {"TableName", &TADO_Fennick3Access::TableName},
    };
    return value;
}

/// Runs a step of reading, and names the file when that is damaged.
auto Reading(const QString& fileName, const auto& step)
{
    try {
        return step();
    } catch (const EDamagedSource& error) {
        ThrowUnreadableFile(fileName, error.Message());
    }
}

// Each attribute brings its own leading semicolon, so it can be appended directly. A value with a
// semicolon, a quote or a space at either end is quoted: C:\a;b.mdb gives ;Data
// Source="C:\a;b.mdb".
QString Attribute(const QString& name, const QString& value)
{
    static const QRegularExpression NeedsQuotes(R"([;'"]|^\s|\s$)");
    return Format(";%s=%s", name, value.contains(NeedsQuotes) ? QuoteStringLiteral(value, u'"') : value);
}

QString TypeTextOf(const TFieldDef& field)
{
    // These two are told apart by their exact type, before the broader family is asked.
    if (field.DataType == TFieldType::ftCurrency || field.DataType == TFieldType::ftAutoInc)
        return field.DataType == TFieldType::ftCurrency ? "Currency" : "AutoNumber";
    switch (field.Family()) {
    case FieldFamily::Text:
        return Format("Text(%d)", field.Size);
    case FieldFamily::Boolean:
        return "Yes/No";
    case FieldFamily::DateTime:
        return "Date/Time";
    default:
        return field.IsNumeric() ? "Number" : field.IsBlob() ? "Memo" : "Unknown";
    }
}

/// The scrambled form is, in hexadecimal, the Adler-32 checksum of the scrambled bytes and then those.
QString PasswordOf(const QString& stored, const QByteArray& key)
{
    const QByteArray bytes = BytesOfHexText(stored).value_or(QByteArray());
    QByteArray scrambled = bytes.mid(sizeof(quint32));
    const auto checksum = adler32(1, reinterpret_cast<const Bytef*>(scrambled.constData()), uInt(scrambled.size()));
    // Text that is not hexadecimal, is too short or fails the checksum is taken as a plain
    // password. "4200420041" passes: the Adler-32 of the byte 41 is 0x00420042, stored low byte
    // first. The test for emptiness comes first, as it ensures that there are four bytes to read.
    if (scrambled.isEmpty() || checksum != qFromLittleEndian<quint32>(bytes.constData()))
        return stored;
    // Without this return the loop below would divide by a key size of 0.
    if (key.isEmpty())
        return {};
    // The key repeats over the bytes: with 3 key bytes, byte 4 takes key byte 1.
    for (qsizetype at = 0; at < scrambled.size(); ++at)
        scrambled[at] = char(scrambled.at(at) ^ key[at % key.size()]);
    return DecodeAnsiText(scrambled);
}

} // namespace

void TADO_Fennick3Access::FileNameChanged()
{
    m_isAccdb = ExtractFileExt(FileName()) == ".accdb";
}

QString TADO_Fennick3Access::ConnectionString() const
{
    const QString source = Attribute("Data Source", FileName());
    if (m_isAccdb)
        return "Provider=Microsoft.ACE.OLEDB.12.0" + source + Attribute("Password", Password);
    return "Provider=Microsoft.Jet.OLEDB.4.0" + source + (Login.isEmpty() ? QString() : Attribute("User ID", Login))
           + (Password.isEmpty() ? QString() : Attribute("Jet OLEDB:Database Password", Password));
}

QStringList TADO_Fennick3Access::TableNames() const
{
    return Reading(FileName(), [this] { return ReadAccessTableNames(FileName()); });
}

// The rows matter for a query alone: without them its tables stay empty, which is enough to learn
// the fields.
std::unique_ptr<TAccessCursor> TADO_Fennick3Access::OpenCursor(bool wantsRows) const
{
    return Reading(FileName(), [&] {
        return SourceType == isSQL ? OpenAccessQuery(FileName(), JoinLines(SQL), wantsRows)
                                   : OpenAccessTable(FileName(), TableName);
    });
}

QList<TAccessFieldInfo> TADO_Fennick3Access::FieldInfo() const
{
    QList<TAccessFieldInfo> fields;
    // With no table or query chosen yet, the list is empty and the file is not opened.
    if (!TrimText(SourceType == isSQL ? JoinLines(SQL) : TableName).isEmpty())
        for (const auto cursor = OpenCursor(false); const TFieldDef& field : std::as_const(cursor->Fields))
            fields << TAccessFieldInfo{field.FieldName, TypeTextOf(field), field.DataType, field.Size};
    return fields;
}

void TADO_Fennick3Access::OpenSource()
{
    m_cursor = OpenCursor(true);
    m_writer = TSourceValueWriter(Formats);
    m_rowIndex = 0;
    QStringList names;
    for (const TFieldDef& field : std::as_const(m_cursor->Fields))
        names << field.FieldName.toUpper();
    m_fields.clear();
    // The field name is what follows the first "=", compared without regard to case. With the
    // fields ID and Name, "A=name" gives 1 and "B=gone" gives -1, which ReadRow treats as a line
    // without a source.
    for (const QString& line : std::as_const(Map))
        m_fields << int(names.indexOf(line.section(u'=', 1, 1).toUpper()));
}

bool TADO_Fennick3Access::HasMoreRows()
{
    // Each call moves the cursor on, so it must be made once for a row. At the end m_record is
    // emptied.
    const auto record = Reading(FileName(), [this] { return m_cursor->Next(); });
    m_record = record.value_or(QVariantList());
    return record.has_value();
}

void TADO_Fennick3Access::ReadRow()
{
    Row.ClearValues();
    RowIsEmpty = true;
    m_binaryColumns.clear();
    for (int line = 0; line < m_fields.size(); ++line) {
        TFennickCol& column = Row.Items[line];
        const QVariant value = m_record.value(m_fields.at(line));
        if (!value.isValid()) {
            // An index of -1 also yields an invalid value and lands here, but stays empty; a null
            // of the database gets the first null text. Neither touches RowIsEmpty, so a row of
            // nulls counts as empty even when that text is not.
            column.Value = m_fields.at(line) >= 0 ? Formats.NullValues.value(0) : QString();
            continue;
        }
        const bool isBinary = value.typeId() == QMetaType::QByteArray;
        if (isBinary)
            m_binaryColumns << &column;
        column.IsBlob = m_cursor->Fields.value(m_fields.at(line)).IsBlob();
        // Blobs and binary values are not trimmed, since a space in them is data.
        column.Value = AutoTrimValue && !column.IsBlob && !isBinary ? TrimText(SourceText(line)) : SourceText(line);
        RowIsEmpty = RowIsEmpty && column.Value.isEmpty();
    }
    ApplyFieldFormats();
}

QString TADO_Fennick3Access::SourceText(int mapLine)
{
    const QVariant value = m_record.value(m_fields.at(mapLine));
    const TFieldDef field = m_cursor->Fields.value(m_fields.at(mapLine));
    // Latin-1 gives each byte the character of the same number, so SourceBytes can restore the
    // bytes exactly.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray());
    if (field.Family() == FieldFamily::Boolean)
        return value.toBool() ? Formats.BooleanTrue.value(0, "True") : Formats.BooleanFalse.value(0, "False");
    if (const auto moment =
            field.Family() == FieldFamily::DateTime ? TTimestamp::Parse(value.toString()) : std::nullopt) {
        const TDateAndTime parts{moment->Date, moment->Time()};
        // A value on the zero date is a time of day without a date, and is written as such.
        return parts.Date == ZeroDate() ? m_writer.Time(parts) : m_writer.DateTime(parts);
    }
    if (value.typeId() == QMetaType::Double)
        return m_writer.Number(value.toDouble());
    // Other numbers are read as decimals from their text rather than through a double, which could
    // lose digits. Text that does not parse is passed on unchanged.
    const auto number = field.IsNumeric() ? TDecimal::Parse(value.toString()) : std::nullopt;
    return number ? m_writer.Decimal(number->ToString()) : value.toString();
}

std::optional<QByteArray> TADO_Fennick3Access::SourceBytes(const QString& text) const
{
    return m_binaryColumns.contains(ConvertedColumn()) ? std::optional(text.toLatin1()) : std::nullopt;
}

TValue TADO_Fennick3Access::ConvertString(const QString& text, TFieldType type)
{
    // The bytes are restored for a blob target. A binary column that goes to another type is
    // converted from its text by the base class.
    const auto bytes = FamilyOf(type) == FieldFamily::Blob ? SourceBytes(text) : std::nullopt;
    return bytes ? *bytes : TFennick3::ConvertString(text, type);
}

TValue TADO_Fennick3Access::ConvertBytes(const QString& text)
{
    const auto bytes = SourceBytes(text);
    return bytes ? *bytes : TFennick3::ConvertBytes(text);
}

void TADO_Fennick3Access::AfterImport()
{
    m_cursor.reset();
    m_record.clear();
    m_binaryColumns.clear();
    TFennick3::AfterImport();
}

void TADO_Fennick3Access::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    LoadIniKeys(ini, Section, *this, Keys());
    // The key must be set before the options are loaded, because the password is unscrambled here
    // and not later.
    Password = PasswordOf(ini.ReadString(Section, "Password"), LegacyPasswordKey);
    SQL.clear();
    for (const auto& [key, line] : ini.ReadSection(SqlSection))
        SQL << line;
}

void TADO_Fennick3Access::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, Section, *this, Keys());
    // The empty value overwrites a password that the template may still hold.
    ini.WriteString(Section, "Password", {});
    // Without this, saving 3 lines over an earlier 5 would leave Line004 and Line005 behind, and
    // the next load would add them to the query.
    ini.EraseSection(SqlSection);
    for (qsizetype line = 0; line < SQL.size(); ++line)
        ini.WriteString(SqlSection, Format("%s%.3d", "Line", line + 1), SQL[line]);
}

} // namespace quillon
