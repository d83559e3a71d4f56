#include "foundation/ini_file.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace quillon {
namespace {

/// Keys are found without regard to case or to blanks around them, as a written "Mode =x" reads back under "Mode".
QString KeyIndex(const QString& key)
{
    return TrimText(key).toCaseFolded();
}

// Marks a value whose line breaks, blanks and percent signs are written as %XX.
const QString EscapedPrefix = QStringLiteral("%escaped%");

QString Escaped(const QString& value)
{
    if (!value.contains(u'\r') && !value.contains(u'\n') && !value.startsWith(EscapedPrefix))
        return value;
    QString escaped = EscapedPrefix;
    for (const QChar character : value) {
        if (character <= u' ' || character == u'%')
            escaped += u'%' + QString::number(character.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            escaped += character;
    }
    return escaped;
}

QString Unescaped(const QString& value)
{
    if (!value.startsWith(EscapedPrefix))
        return value;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value.sliced(EscapedPrefix.size()).toUtf8()));
}

QString CountKey(QString format)
{
    return format.remove("%d") + "Count";
}

QString Decode(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString text = decoder(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName)
{
    if (QFileInfo::exists(fileName))
        SetText(Decode(ReadFileBytes(fileName)));
}

TIniFile TIniFile::Fresh(const QString& fileName)
{
    TIniFile ini;
    ini.m_fileName = fileName;
    return ini;
}

void TIniFile::UpdateFile() const
{
    WriteFileSafely(m_fileName, Text().toUtf8());
}

QString TIniFile::Text() const
{
    QString text;
    for (const QString& name : Sections()) {
        text += u'[' + name + u']' + CrLf;
        for (const auto& [key, value] : Find(name)->Entries)
            text += key + u'=' + Escaped(value) + CrLf;
        text += CrLf;
    }
    return text;
}

void TIniFile::SetText(const QString& text)
{
    m_order.clear();
    m_sections.clear();
    std::optional<QString> section;
    for (const QString& rawLine : SplitLines(text)) {
        const QString line = TrimText(rawLine);
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = Provide(TrimText(line.chopped(1).sliced(1))).Name;
        } else if (section && equals > 0 && !line.startsWith(u';')) {
            const QString key = TrimText(line.first(equals));
            // Blanks belong to the value, except in a line laid out by hand as "key = value".
            const QString value = rawLine.sliced(rawLine.indexOf(u'=') + 1);
            if (!ValueExists(*section, key))
                WriteString(*section, key, Unescaped(line[equals - 1].isSpace() ? TrimText(value) : value));
        }
    }
}

const TIniFile::TSection* TIniFile::Find(const QString& section) const
{
    const auto found = m_sections.constFind(section.toCaseFolded());
    return found == m_sections.cend() ? nullptr : &*found;
}

TIniFile::TSection& TIniFile::Provide(const QString& section)
{
    if (!SectionExists(section)) {
        m_order += section;
        m_sections.insert(section.toCaseFolded(), {section});
    }
    return m_sections[section.toCaseFolded()];
}

QStringList TIniFile::Sections() const
{
    return m_order;
}

TIniFile::TEntries TIniFile::ReadSection(const QString& section) const
{
    const TSection* found = Find(section);
    return found ? found->Entries : TEntries();
}

void TIniFile::EraseSection(const QString& section)
{
    if (SectionExists(section))
        m_order.removeOne(m_sections.take(section.toCaseFolded()).Name);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    const TSection* found = Find(section);
    return found && found->Index.contains(KeyIndex(key));
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const TSection* found = Find(section);
    const qsizetype index = found ? found->Index.value(KeyIndex(key), -1) : -1;
    return index < 0 ? defaultValue : found->Entries[index].second;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool isNumber = false;
    const int number = ReadString(section, key).toInt(&isNumber);
    return isNumber ? number : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    const QString text = TrimText(ReadString(section, key));
    if (SameText(text, "True") || SameText(text, "False"))
        return SameText(text, "True");
    return ReadInteger(section, key, defaultValue) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    TSection& target = Provide(section);
    const qsizetype index = target.Index.value(KeyIndex(key), target.Entries.size());
    if (index == target.Entries.size()) {
        target.Index.insert(KeyIndex(key), index);
        target.Entries.emplace_back(key, value);
    } else {
        target.Entries[index].second = value;
    }
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint64 value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteInteger(section, key, value);
}

TIniFile ArrangedSections(const TIniFile& ini, const std::function<int(const QString& section)>& rank)
{
    QStringList sections = ini.Sections();
    std::ranges::stable_sort(sections, {}, rank);
    TIniFile arranged;
    for (const QString& section : std::as_const(sections))
        for (const auto& [key, value] : ini.ReadSection(section))
            arranged.WriteString(section, key, value);
    return arranged;
}

void SaveListToIni(TIniFile& ini, const QString& section, const QStringList& list, const QString& format)
{
    ini.WriteInteger(section, CountKey(format), list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        ini.WriteString(section, Format(format, i), list[i]);
}

QStringList LoadListFromIni(const TIniFile& ini, const QString& section, const QString& format)
{
    if (!ini.ValueExists(section, CountKey(format)))
        throw EError(Tr("The section \"%s\" has no value \"%s\".", section, CountKey(format)));
    // Entries may be missing, but a spoilt count must not keep the loop busy for minutes.
    constexpr qsizetype MostMissingEntries = 10000;
    const qsizetype count = std::min<qsizetype>(ini.ReadInteger(section, CountKey(format)),
                                                ini.ReadSection(section).size() + MostMissingEntries);
    QStringList list;
    for (qsizetype i = 0; i < count; ++i) {
        if (const QString key = Format(format, i); ini.ValueExists(section, key))
            list += ini.ReadString(section, key);
    }
    return list;
}

} // namespace quillon
