/*
 * Turns branches of the settings store into registry export text and reads such text back. Going
 * out, ExportKeyAs fixes the root name, WriteKey walks the keys parent first, FormatValue picks a
 * notation by the type the data holds, and Write encodes the text as UTF-16. Coming in,
 * ImportRegistryFile decodes the whole file, joins continued lines and hands what follows each
 * equals sign to ParseData, with all writes inside one registry transaction. Writing and parsing
 * mirror each other, so a change of notation has to be made on both sides.
 */
#include "platform/registry_export.h"

#include <QFile>
#include <QFileDevice>
#include <QRegularExpression>

namespace quillon {
namespace {

const QString Header = QStringLiteral("Windows Registry Editor Version 5.00\r\n");
constexpr int LineLimit = 76;

const std::pair<TRegistryRoot, const char*> RootNames[] = {
    {TRegistryRoot::ClassesRoot, "HKEY_CLASSES_ROOT"},
    {TRegistryRoot::CurrentUser, "HKEY_CURRENT_USER"},
    {TRegistryRoot::LocalMachine, "HKEY_LOCAL_MACHINE"},
    {TRegistryRoot::Users, "HKEY_USERS"},
    {TRegistryRoot::PerformanceData, "HKEY_PERFORMANCE_DATA"},
    {TRegistryRoot::CurrentConfig, "HKEY_CURRENT_CONFIG"},
    {TRegistryRoot::DynData, "HKEY_DYN_DATA"},
};

/// Backslashes doubled, then a backslash before each double quote.
QString Escaped(const QString& text)
{
    // Backslashes go first, since the ones put before quotes would otherwise be doubled in turn:
    // a"b becomes a\"b, and C:\x becomes C:\\x.
    return QString(text).replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
}

QByteArray Utf16Bytes(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

/// Two lower-case digits a byte, separated by commas; a line that grows past 76 characters is continued with a
/// backslash and two blanks, the first line counting the quoted name and the equals sign.
QString FormatHexValue(const QString& name, const QString& prefix, const QByteArray& bytes)
{
    QString text = prefix;
    qsizetype base = Escaped(name).size() + 3, anchor = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            text += u',';
            // Measured after the comma, which stays on the old line. For the name A and the prefix
            // hex: the count starts at 4 + 4 and grows by 3 a byte, so 22 bytes give 74 and 23
            // give 77, which breaks the line before the 24th.
            if (base + (text.size() - anchor) > LineLimit) {
                text += QStringLiteral("\\\r\n  ");
                base = 2;
                anchor = text.size() - 2;
            }
        }
        text += QStringLiteral("%1").arg(quint8(bytes[i]), 2, 16, QLatin1Char('0'));
    }
    return text;
}

} // namespace

// Both references are kept, so the stream and the registry have to outlive the serializer, and the
// stream has to be open for writing already.
TRegistrySerializer::TRegistrySerializer(QIODevice& stream, TRegistry& registry)
    : m_stream(stream), m_registry(registry)
{
    // The byte-order mark, then the header in UTF-16 as all of the text.
    Write(QChar(0xFEFF) + Header);
}

void TRegistrySerializer::Write(const QString& text)
{
    const QByteArray bytes = Utf16Bytes(text);
    if (m_stream.write(bytes) == bytes.size())
        return;
    const auto* file = qobject_cast<const QFileDevice*>(&m_stream);
    throw ERegistryError(QStringLiteral("Cannot write to file \"%1\". %2")
                             .arg(file ? file->fileName() : m_stream.objectName(), m_stream.errorString()));
}

QString TRegistrySerializer::GetRootKeyName(TRegistryRoot root)
{
    for (const auto& [key, name] : RootNames) {
        if (key == root)
            return name;
    }
    return {};
}

// The name does not appear in the result; its length decides where the first line of a hex value
// breaks.
QString TRegistrySerializer::FormatValue(const QString& name, const TRegistryData& data)
{
    if (const auto* text = std::get_if<QString>(&data)) {
        // A line break would end the line and could start another value or section.
        if (text->contains(u'\n') || text->contains(u'\r'))
            return FormatHexValue(name, "hex(1):", Utf16Bytes(*text + QChar(0)));
        return u'"' + Escaped(*text) + u'"';
    }
    // Through quint32, so that -1 is written as ffffffff and not with a sign; ParseData keeps the
    // bits and gives -1 again.
    if (const auto* number = std::get_if<qint32>(&data))
        return QStringLiteral("dword:%1").arg(quint32(*number), 8, 16, QLatin1Char('0'));
    if (const auto* bytes = std::get_if<QByteArray>(&data))
        return FormatHexValue(name, "hex:", *bytes);
    // What remains must be a string list, as std::get throws for any other type; a type added to
    // TRegistryData needs its own branch above.
    QByteArray list;
    for (const QString& item : std::get<QStringList>(data))
        list += Utf16Bytes(item + QChar(0));
    // Each item brings its own zero and two zero bytes close the list: the single item "a" gives
    // 61,00,00,00,00,00 and an empty list gives 00,00.
    return FormatHexValue(name, "hex(7):", list + QByteArray(2, '\0'));
}

void TRegistrySerializer::ExportKey(TRegistryRoot root, const QString& keyPath, bool recursive)
{
    ExportKeyAs(root, keyPath, {}, recursive);
}

void TRegistrySerializer::ExportKeyAs(TRegistryRoot root, const QString& keyPath, const QString& targetPath,
                                      bool recursive)
{
    m_rootName = GetRootKeyName(root);
    // The store holds the current user's tree only; the other roots have no keys.
    if (root != TRegistryRoot::CurrentUser)
        return;
    const TRegistryKey key(keyPath, m_registry);
    WriteKey(key, key.Path(), recursive, targetPath);
}

void TRegistrySerializer::WriteKey(const TRegistryKey& key, const QString& section, bool recursive,
                                   const QString& targetPath)
{
    if (!key.Exists())
        return;
    // Root name and path are joined with nothing between them, so the section and the target path
    // both have to begin with a backslash.
    Write(QStringLiteral("\r\n[") + m_rootName + (targetPath.isEmpty() ? section : targetPath) + "]\r\n");
    for (const TRegistryValue& value : key.Values())
        Write(u'"' + Escaped(value.Name) + "\"=" + FormatValue(value.Name, value.Data) + "\r\n");
    if (!recursive)
        return;
    // The target grows in step with the section: \A exported as \B writes its child C as \B\C. An
    // empty target has to stay empty, or that child would be written as \C.
    for (const QString& name : key.SubKeyNames())
        WriteKey(key.SubKey(name), section + u'\\' + name, true,
                 targetPath.isEmpty() ? QString() : targetPath + u'\\' + name);
}

// Reading

namespace {

// A backslash is dropped and the character after it taken as it is, so an n after a backslash
// stays an n; a lone backslash at the end is kept.
QString Unescaped(QStringView text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size())
            ++i;
        result += text[i];
    }
    return result;
}

/// The end of a quoted text that starts at `from`, the quote itself; -1 when it is not closed.
qsizetype ClosingQuote(QStringView line, qsizetype from)
{
    for (qsizetype i = from + 1; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u'"')
            return i;
    }
    return -1;
}

QByteArray HexBytes(QStringView text)
{
    QByteArray bytes;
    for (const QStringView part : text.split(u',', Qt::SkipEmptyParts)) {
        bool valid = false;
        const uint byte = part.trimmed().toUInt(&valid, 16);
        if (!valid || byte > 0xFF)
            throw ERegistryError(QStringLiteral("\"%1\" is no byte of an export file.").arg(part.toString()));
        bytes.append(char(byte));
    }
    return bytes;
}

// Splitting at zeros gives one string more than there are zeros, which the list kind in ParseData
// relies on. An odd last byte is left out.
QStringList Utf16Strings(const QByteArray& bytes)
{
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8));
    return text.split(QChar(0));
}

std::optional<TRegistryData> ParseData(QStringView data)
{
    if (data.startsWith(u'"')) {
        const qsizetype end = ClosingQuote(data, 0);
        if (end < 0)
            throw ERegistryError(QStringLiteral("A text of the export file is not closed."));
        return Unescaped(data.mid(1, end - 1));
    }
    if (data.startsWith(u"dword:")) {
        bool valid = false;
        const uint number = data.mid(6).toUInt(&valid, 16);
        if (!valid)
            throw ERegistryError(QStringLiteral("\"%1\" is no number of an export file.").arg(data.toString()));
        return qint32(number);
    }
    if (data.startsWith(u"hex:"))
        return HexBytes(data.mid(4));
    static const QRegularExpression typed(R"(^hex\(([0-9a-fA-F]+)\):)");
    if (const QRegularExpressionMatch match = typed.match(data); match.hasMatch()) {
        const QByteArray bytes = HexBytes(data.mid(match.capturedLength()));
        const uint kind = match.captured(1).toUInt(nullptr, 16);
        QStringList strings = Utf16Strings(bytes);
        if (kind == 1 || kind == 2)
            return strings.value(0);
        // The items a and b, stored as a, zero, b, zero, zero, split into four parts, of which the
        // last two are empty. Empty data splits into one part, where std::max keeps the size from
        // becoming -1.
        if (kind == 7) {
            // Each string ends with a zero, and one more zero ends the list.
            strings.resize(std::max<qsizetype>(0, strings.size() - 2));
            return strings;
        }
        return bytes;
    }
    // A deletion ("-") and kinds that the store cannot hold are passed over.
    return std::nullopt;
}

} // namespace

int ImportRegistryFile(const QString& fileName, TRegistry& registry)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ERegistryError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    // The mark and the header are checked before the store is touched, so a file of another kind
    // changes nothing.
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xFF\xFE"))
        throw ERegistryError(QStringLiteral("\"%1\" is not a settings export file.").arg(fileName));
    QString text;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.value(0) != Header.trimmed())
        throw ERegistryError(QStringLiteral("\"%1\" is not a settings export file.").arg(fileName));

    const QString root = TRegistrySerializer::GetRootKeyName(TRegistryRoot::CurrentUser);
    std::optional<TRegistryKey> key;
    int written = 0;
    registry.Transaction([&] {
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // Joining advances i as well, so that continuation lines are not read again as lines
            // of their own; chopped takes off the backslash and trimmed the two blanks.
            QString line = lines[i];
            // A hex value goes on over the lines that end with a backslash.
            while (line.endsWith(u'\\') && i + 1 < lines.size())
                line = line.chopped(1) + lines[++i].trimmed();
            if (line.startsWith(u'[')) {
                const QString path = line.mid(1, line.lastIndexOf(u']') - 1);
                // Emptied before the root is tested, or the values below a foreign section would
                // go into the key before it. A section that begins with a minus sign does not
                // match the root and is passed over too.
                key.reset();
                if (path.startsWith(root + u'\\', Qt::CaseInsensitive)) {
                    key.emplace(path.mid(root.size()), registry);
                    key->Create();
                }
            } else if (key && line.startsWith(u'"')) {
                // The name's end is found by its quotes, as an equals sign may be part of the
                // name.
                const qsizetype end = ClosingQuote(line, 0);
                if (end < 0 || end + 1 >= line.size() || line[end + 1] != u'=')
                    throw ERegistryError(QStringLiteral("\"%1\" is no value of an export file.").arg(line));
                if (const std::optional<TRegistryData> data = ParseData(QStringView(line).mid(end + 2))) {
                    key->Write({{Unescaped(QStringView(line).mid(1, end - 1)), *data}});
                    ++written;
                }
            } else if (key && line.startsWith(u"@=")) {
                if (const std::optional<TRegistryData> data = ParseData(QStringView(line).mid(2))) {
                    key->Write({{QString(), *data}});
                    ++written;
                }
            }
        }
    });
    return written;
}

} // namespace quillon
