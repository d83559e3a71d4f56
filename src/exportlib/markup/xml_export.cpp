#include "exportlib/markup/xml_export.h"

#include "exportlib/export_text.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/text.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace quillon {
namespace {

using enum TZundelColType;

constexpr char OfficeData[] = R"(xmlns:od="urn:schemas-microsoft-com:officedata")";

/// A colon counts as foreign too: it would name a namespace that nothing declares.
QString ToXmlName(QString name)
{
    static const QRegularExpression besideUnderscore(R"((?<=_)[^-.\w]+|[^-.\w]+(?=_))"), foreign(R"([^-.\w]+)");
    name.remove(besideUnderscore).replace(foreign, "_");
    return name.isEmpty() || !(name[0].isLetter() || name[0] == u'_') ? QString('_' + name) : name;
}

QString ToTableName(const QString& fileName)
{
    static const QRegularExpression valid(R"(\A[\p{L}_][-.\p{L}0-9_]*\z)");
    const QString name = ChangeFileExt(ExtractFileName(fileName), {});
    return valid.match(name).hasMatch() ? name : ToXmlName(name);
}

/// A name that needs no change has the first claim to it.
QStringList UniqueFieldNames(const TZundelColumns& columns)
{
    QStringList names(columns.Count());
    QSet<QString> taken;
    for (const bool unchanged : {true, false}) {
        for (const TZundelColumn& column : columns) {
            QString stem = ToXmlName(column.Name);
            if ((stem == column.Name) != unchanged)
                continue;
            const bool isNameless = !unchanged && stem == "_";
            stem = isNameless ? "FIELD_" : stem;
            QString name = isNameless ? "FIELD_1" : stem;
            for (int number = 1; taken.contains(name); ++number)
                name = stem + QString::number(number);
            taken.insert(name);
            names[column.Index] = name;
        }
    }
    return names;
}

const char* SchemaAttributes(const TZundelColumn& column)
{
    if (column.ColType == ectInteger)
        return R"(minOccurs="0" od:jetType="longinteger" od:sqlSType="int" type="xsd:int")";
    // Jet's long integer has 32 bits.
    if (column.ColType == ectBigint)
        return R"(minOccurs="0" od:jetType="decimal" od:sqlSType="bigint" type="xsd:long")";
    if (column.IsNumber())
        return R"(minOccurs="0" od:jetType="currency" od:sqlSType="money" type="xsd:double")";
    if (column.IsMoment())
        return R"(minOccurs="0" od:jetType="datetime" od:sqlSType="datetime" type="xsd:dateTime")";
    // A NULL is no element, which a yes/no column takes for no.
    if (column.ColType == ectBoolean)
        return R"(minOccurs="0" od:jetType="yesno" od:sqlSType="bit" od:nonNullable="yes" type="xsd:boolean")";
    // Access's text holds 255 characters, and a memo the whole of a large text.
    if (column.IsString() && column.IsMemo)
        return R"(minOccurs="0" od:jetType="memo" od:sqlSType="ntext")";
    return column.IsString() ? R"(minOccurs="0" od:jetType="text" od:sqlSType="nvarchar")"
                             : R"(minOccurs="0" od:jetType="oleobject" od:sqlSType="varbinary")";
}

/// A bitmap as the OLE object that Access shows; anything else as it is.
QByteArray WrapForAccess(QByteArray bytes, bool convertPictures)
{
    if (convertPictures && !bytes.startsWith("BM")) {
        QBuffer bitmap;
        if (const QImage picture = LoadExportPicture(bytes); !picture.isNull() && picture.save(&bitmap, "bmp"))
            bytes = bitmap.data();
    }
    if (!bytes.startsWith("BM"))
        return bytes;
    constexpr int LengthOverhead = 26;
    QByteArray length(sizeof(quint32), 0);
    qToLittleEndian<quint32>(bytes.size() + LengthOverhead, length.data());
    return QByteArray::fromHex("151C33000200000011000E0014002500") + "    Bitmap Image    " + '\0' + "Paint.Picture"
           + QByteArray::fromHex("00010500000200000007000000") + "PBrush" + QByteArray(9, 0) + length + bytes
           + QByteArray(24, 0) + QByteArray::fromHex("0000010500000000000000AD05FE");
}

/// The schema's own form of a typed value: a point, all digits, and "2024-02-29T13:05:07.5".
std::optional<QString> SchemaValue(const TZundelColumn& column, const TValue& value)
{
    if (column.IsNumber() && value.IsNumber())
        return value.ToString();
    if (const auto* flag = value.GetIf<bool>())
        return *flag ? "true" : "false";
    const auto* moment = value.GetIf<TTimestamp>();
    if (!moment || !column.IsMoment())
        return std::nullopt;
    TTimestamp local = *moment;
    local.OffsetMinutes.reset();
    QString text = local.ToString();
    if (text.size() == QStringView(u"2024-02-29").size())
        text += " 00:00";
    if (text.size() == QStringView(u"2024-02-29 13:05").size())
        text += ":00";
    text[QStringView(u"2024-02-29").size()] = u'T';
    return text;
}

} // namespace

void TZundel4XML::BeginExport()
{
    TZundel4Text::BeginExport();
    m_fieldNames = UniqueFieldNames(Columns());
    m_tableName = ToTableName(FileName);
    Writer().WriteLn(Format(R"(<?xml version="%s" %sstandalone="%s"?>)", Options.Version,
                            Options.Encoding.isEmpty() ? QString() : Format(R"(encoding="%s" )", Options.Encoding),
                            Options.StandAlone ? "yes" : "no"));
    QString schemaAttributes;
    if (Options.ExportXSDSchema && !FileName.isEmpty()) {
        const QString schema = ChangeFileExt(FileName, ".xsd");
        WriteSchema(schema);
        schemaAttributes =
            Format(R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="%s")",
                   EscapeMarkup(ExtractFileName(schema)));
    }
    if (IsForAccess())
        return Writer().WriteLn(Format("<dataroot %s%s>", OfficeData, schemaAttributes));
    Writer().WriteLn(R"(<DATAPACKET Version="2.0">)");
    if (AllowCaptions)
        WriteMetadata();
    Writer().WriteLn("<ROWDATA>");
}

void TZundel4XML::WriteMetadata()
{
    Writer().WriteLines({"<METADATA>", "<FIELDS>"});
    for (const TZundelColumn& column : Columns())
        Writer().WriteLn(Format(R"(<FIELD FieldName="%s" DisplayLabel="%s" FieldType="%s" FieldClass="TField"/>)",
                                m_fieldNames[column.Index], EscapeMarkup(column.Caption).replace(' ', '_'),
                                ColTypeName(column.ColType)));
    Writer().WriteLines({"</FIELDS>", "</METADATA>"});
}

void TZundel4XML::WriteDataRow()
{
    QString row;
    for (const TZundelCol& cell : ExportRow()) {
        const QString& name = m_fieldNames.at(cell.Index);
        // NULL is no element, and no attribute, so that a text equal to the NULL text stays a text.
        if (cell.IsNull)
            continue;
        if (IsForAccess())
            row += '<' + name + '>' + GetExportColText(cell) + "</" + name + '>';
        else
            row += ' ' + name + "=\"" + GetExportColText(cell) + '"';
    }
    Writer().WriteLn(IsForAccess() ? Format("<%s>%s</%s>", m_tableName, row, m_tableName) : Format("<ROW%s/>", row));
}

void TZundel4XML::FinishOutput()
{
    Writer().WriteLn(IsForAccess() ? "</dataroot>" : "</ROWDATA>\r\n</DATAPACKET>");
}

QString TZundel4XML::EscapeString(const QString& text) const
{
    return EscapeMarkup(text);
}

QString TZundel4XML::GetExportColText(const TZundelCol& cell) const
{
    const TZundelColumn& column = Columns()[cell.Index];
    // A CLOB goes in Base64 too, as its field type says: XML cannot hold every character of a text, and the readers
    // decode it.
    if ((column.IsBinary() || column.FieldType == TFieldType::ftOraClob) && Options.NeedBlobBase64
        && !cell.Value.IsNull()) {
        const QByteArray bytes = cell.Value.ToBytes();
        return ToBase64Lines(IsForAccess() && column.IsBinary() ? WrapForAccess(bytes, Options.XMLMSAccessConvertImages)
                                                                : bytes);
    }
    const auto exact = column.Format.isEmpty() ? SchemaValue(column, cell.Value) : std::nullopt;
    QString text = EscapeMarkup(exact ? *exact : cell.Text);
    // Only a text keeps its blanks as they are; in any other value, such as a number whose thousands are set apart
    // by a blank, they are fixed ones.
    if (!column.IsString())
        text.replace(u' ', "&#160;");
    // A reader normalises the white space of an attribute, so that a tab or a line break in a value would become a
    // blank: a packet writes them as references. In an element only a CR would be lost, as a reader ends lines with LF.
    if (!IsForAccess())
        text.replace(u'\t', "&#9;").replace(u'\n', "&#10;");
    return text.replace(u'\r', "&#13;");
}

void TZundel4XML::WriteSchema(const QString& fileName) const
{
    const QString annotation = "\r\n<xsd:annotation ><xsd:appinfo >\r\n</xsd:appinfo ></xsd:annotation >";
    QString text = Format(
        R"(<?xml version="1.0" encoding="UTF-8"?><xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" %s>)"
        R"(<xsd:element name="dataroot"><xsd:complexType><xsd:sequence>)"
        R"(<xsd:element ref="%s" minOccurs="0" maxOccurs="unbounded"/>)"
        R"(</xsd:sequence><xsd:attribute name="generated" type="xsd:dateTime"/></xsd:complexType></xsd:element>)",
        OfficeData, m_tableName);
    text += Format("\r\n<xsd:element name=\"%s\">%s<xsd:complexType ><xsd:sequence >\r\n", m_tableName, annotation);
    for (const TZundelColumn& column : Columns()) {
        text +=
            Format(R"(<xsd:element name="%s" %s>%s)", m_fieldNames[column.Index], SchemaAttributes(column), annotation);
        if (column.ColType == ectUnknown)
            text += R"(<xsd:simpleType><xsd:restriction base="xsd:base64Binary"></xsd:restriction></xsd:simpleType>)";
        text += "</xsd:element >\r\n";
    }
    text += "</xsd:sequence ></xsd:complexType ></xsd:element ></xsd:schema >";
    WriteFileSafely(fileName, text.toUtf8());
}

} // namespace quillon
