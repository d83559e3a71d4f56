// Import templates. The application writes the engine's stored members under the root section "Import"; it also reads
// the sectioned form of the import library's own wizard ("FIRST_STEP" ... "LAST_STEP"), which it never writes.

#include "transfer/import/import_engine.h"

#include "foundation/files.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/setting_chars.h"
#include "foundation/storing.h"
#include "foundation/text.h"
#include "importlib/import_text.h"

namespace quillon {
namespace {

const QString DefaultRoot = QStringLiteral("Import");
const QString FieldFormatsName = QStringLiteral("FieldFormats");
const QString ReplacementsName = QStringLiteral("Replacements");
const QString LegacyFirstStep = QStringLiteral("FIRST_STEP");

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

/// A stored text of one of the forms: a missing key keeps the value, a wrong one ends the load.
class TSectionReader {
public:
    TSectionReader(const TIniFile& ini, QString section) : m_ini(ini), m_section(std::move(section)) {}

    void Text(const QString& key, QString& value) const
    {
        if (m_ini.ValueExists(m_section, key))
            value = m_ini.ReadString(m_section, key);
    }

    template <std::integral T>
    void Number(const QString& key, T& value) const
    {
        if (!m_ini.ValueExists(m_section, key))
            return;
        bool valid = false;
        const QString text = TrimText(m_ini.ReadString(m_section, key));
        const qint64 number = text.toLongLong(&valid);
        if (!valid)
            Fail(key, text);
        value = static_cast<T>(number);
    }

    void Boolean(const QString& key, bool& value) const
    {
        if (!m_ini.ValueExists(m_section, key))
            return;
        const QString text = TrimText(m_ini.ReadString(m_section, key));
        if (SameText(text, "True") || text == u"1")
            value = true;
        else if (SameText(text, "False") || text == u"0")
            value = false;
        else
            Fail(key, text);
    }

    /// An enumeration by its name; an unknown name is passed over, as a later version may have added it.
    template <NamedEnum E>
    void Enumeration(const QString& key, E& value) const
    {
        if (!m_ini.ValueExists(m_section, key))
            return;
        if (const auto member = EnumFromName<E>(TrimText(m_ini.ReadString(m_section, key))))
            value = *member;
    }

private:
    [[noreturn]] void Fail(const QString& key, const QString& text) const
    {
        throw EConvertError(Tr("\"%s\" is not a valid value for \"%s\".", text, key));
    }

    const TIniFile& m_ini;
    QString m_section;
};

void ReadReplacement(const TSectionReader& read, TFennickReplacement& replacement)
{
    read.Text("TextToFind", replacement.TextToFind);
    read.Text("ReplaceWith", replacement.ReplaceWith);
    read.Boolean("IgnoreCase", replacement.IgnoreCase);
}

void WriteReplacement(TIniFile& ini, const QString& section, const TFennickReplacement& replacement)
{
    ini.AddSection(section);
    ini.WriteString(section, "TextToFind", replacement.TextToFind);
    ini.WriteString(section, "ReplaceWith", replacement.ReplaceWith);
    ini.WriteString(section, "IgnoreCase", BooleanText(replacement.IgnoreCase));
}

/// The legacy map sections: each line "name=value" becomes one line of the map.
QStringList SectionLines(const TIniFile& ini, const QString& section)
{
    QStringList lines;
    for (const auto& [key, value] : ini.ReadSection(section))
        lines << key + u'=' + value;
    return lines;
}

QString FirstKeyName(const TIniFile& ini, const QString& section)
{
    const TIniFile::TEntries entries = ini.ReadSection(section);
    return entries.isEmpty() ? QString() : entries.first().first;
}

TImportType LegacyImportType(int number)
{
    using enum TImportType;
    static constexpr TImportType Types[] = {itXLS,  itDBF, itXML,  itTXT,  itCSV, itMDB,
                                            itHTML, itXML, itXlsx, itDocx, itODS, itODT};
    const int type = number & 0x7F;
    return type < std::ssize(Types) ? Types[type] : itMDB;
}

template <class E>
void ReadOrdinal(const TIniFile& ini, const QString& section, const QString& key, E& value, E last)
{
    const int ordinal = ini.ReadInteger(section, key, static_cast<int>(value));
    if (ordinal >= 0 && ordinal <= static_cast<int>(last))
        value = static_cast<E>(ordinal);
}

QChar LegacyChar(const TIniFile& ini, const QString& section, const QString& key, QChar current)
{
    if (!ini.ValueExists(section, key))
        return current;
    return SettingTextToChar(ini.ReadString(section, key), current);
}

} // namespace

void TImportEngine::LoadFromIni()
{
    const TIniFile ini(IniFileName);
    if (!ini.ReadSection(LegacyFirstStep).isEmpty()) {
        LoadLegacyTemplate(ini);
        return;
    }
    const QString root = IniRootSection.isEmpty() ? DefaultRoot : IniRootSection;
    if (!ini.Sections().join(u',').contains(root, Qt::CaseInsensitive))
        return;
    LoadFromIniSection(*this, ini, root);
    ReadFieldFormats(ini, IniSubSection(root, FieldFormatsName));
    // Only templates of other programs hold it; this one never writes it.
    if (ini.ValueExists(root, "AccessPassword"))
        AccessPassword = ini.ReadString(root, "AccessPassword");
}

bool TImportEngine::SaveTemplate(const QString& fileName)
{
    IniFileName = fileName;
    IniRootSection = DefaultRoot;
    return Attempt([&] {
        TIniFile ini;
        SaveToIniSection(*this, ini, DefaultRoot, OnWriteProperty);
        WriteFieldFormats(ini, IniSubSection(DefaultRoot, FieldFormatsName));
        WriteFileSafely(fileName, ini.Text().toUtf8());
    });
}

void TImportEngine::ReadFieldFormats(const TIniFile& ini, const QString& section)
{
    FieldFormats.clear();
    for (const QString& itemSection : IniItemSections(ini, section)) {
        TFennickFieldFormat format;
        const TSectionReader read(ini, itemSection);
        read.Text("FieldName", format.FieldName);
        read.Number("GeneratorValue", format.GeneratorValue);
        read.Number("GeneratorStep", format.GeneratorStep);
        read.Text("ConstantValue", format.ConstantValue);
        read.Text("NullValue", format.NullValue);
        read.Text("DefaultValue", format.DefaultValue);
        read.Text("LeftQuote", format.LeftQuote);
        read.Text("RightQuote", format.RightQuote);
        read.Enumeration("QuoteAction", format.QuoteAction);
        read.Enumeration("CharCase", format.CharCase);
        read.Enumeration("CharSet", format.CharSet);
        read.Enumeration("Functions", format.Functions);
        for (const QString& replacementSection : IniItemSections(ini, IniSubSection(itemSection, ReplacementsName)))
            ReadReplacement(TSectionReader(ini, replacementSection), format.Replacements.emplace_back());
        FieldFormats << format;
    }
}

void TImportEngine::WriteFieldFormats(TIniFile& ini, const QString& section) const
{
    ini.EraseSection(section);
    ini.AddSection(section);
    for (int index = 0; index < FieldFormats.size(); ++index) {
        const TFennickFieldFormat& format = FieldFormats.at(index);
        const QString item = AddIniItem(ini, section, index);
        ini.AddSection(item);
        ini.WriteString(item, "FieldName", format.FieldName);
        ini.WriteInteger(item, "GeneratorValue", format.GeneratorValue);
        ini.WriteInteger(item, "GeneratorStep", format.GeneratorStep);
        ini.WriteString(item, "ConstantValue", format.ConstantValue);
        ini.WriteString(item, "NullValue", format.NullValue);
        ini.WriteString(item, "DefaultValue", format.DefaultValue);
        ini.WriteString(item, "LeftQuote", format.LeftQuote);
        ini.WriteString(item, "RightQuote", format.RightQuote);
        ini.WriteString(item, "QuoteAction", EnumName(format.QuoteAction));
        ini.WriteString(item, "CharCase", EnumName(format.CharCase));
        ini.WriteString(item, "CharSet", EnumName(format.CharSet));
        ini.WriteString(item, "Functions", EnumName(format.Functions));

        const QString replacements = IniSubSection(item, ReplacementsName);
        ini.AddSection(replacements);
        for (int at = 0; at < format.Replacements.size(); ++at)
            WriteReplacement(ini, AddIniItem(ini, replacements, at), format.Replacements.at(at));
    }
}

void TImportEngine::LoadLegacyTemplate(const TIniFile& ini)
{
    using enum TImportType;

    // The file and the source type.
    FileName = ini.ReadString(LegacyFirstStep, "FileName");
    ImportType = LegacyImportType(ini.ReadInteger(LegacyFirstStep, "ImportType", 0));

    // The sections of that source.
    switch (*ImportType) {
    case itXLS:
        Map = SectionLines(ini, "XLS_MAP");
        XLSSkipCols = ini.ReadInteger("XLS_OPTIONS", "SkipCols", 0);
        XLSSkipRows = ini.ReadInteger("XLS_OPTIONS", "SkipRows", 0);
        break;
    case itMDB: {
        const bool isQuery = ini.ReadInteger("ACCESS_OPTIONS", "SourceType", 0) == 1;
        AccessSourceType = isQuery ? isSQL : isTable;
        if (isQuery) {
            QStringList sql = AccessSQL;
            for (const auto& [key, line] : ini.ReadSection("ACCESS_SQL"))
                sql << line;
            AccessSQL = sql;
        } else {
            AccessTableName = ini.ReadString("ACCESS_OPTIONS", "TableName");
        }
        Map = SectionLines(ini, "ACCESS_MAP");
        break;
    }
    case itDBF:
        DBFSkipDeleted = ini.ReadBool("DBF_OPTIONS", "SkipDeleted", DBFSkipDeleted);
        Map = SectionLines(ini, "DBF_MAP");
        break;
    case itTXT:
        Map = SectionLines(ini, "TXT_MAP");
        // The count of skipped lines is the one text reader's, as it is when the wizard sets it.
        SetTextSkipLines(ini.ReadInteger("ASCII_OPTIONS", "SkipLines", 0));
        break;
    case itCSV:
        Delimiter = ini.ValueExists("CSV_OPTIONS", "Delimiter") ? LegacyChar(ini, "CSV_OPTIONS", "Delimiter", Delimiter)
                                                                : ListSeparatorChar();
        Quote = ini.ValueExists("CSV_OPTIONS", "Quote") ? LegacyChar(ini, "CSV_OPTIONS", "Quote", Quote) : QChar(u'"');
        SetTextSkipLines(ini.ReadInteger("CSV_OPTIONS", "SkipLines", 0));
        Map = SectionLines(ini, "CSV_MAP");
        break;
    default:
        break;
    }

    // The formats of the values.
    const QString base = QStringLiteral("BASE_FORMATS");
    Formats.DecimalSeparator = LegacyChar(ini, base, "DecimalSeparator", Formats.DecimalSeparator);
    Formats.ThousandSeparator = LegacyChar(ini, base, "ThousandSeparator", Formats.ThousandSeparator);
    Formats.ShortDateFormat = ini.ReadString(base, "ShortDateFormat", Formats.ShortDateFormat);
    Formats.LongDateFormat = ini.ReadString(base, "LongDateFormat", Formats.LongDateFormat);
    Formats.DateSeparator = LegacyChar(ini, base, "DateSeparator", Formats.DateSeparator);
    Formats.ShortTimeFormat = ini.ReadString(base, "ShortTimeFormat", Formats.ShortTimeFormat);
    Formats.LongTimeFormat = ini.ReadString(base, "LongTimeFormat", Formats.LongTimeFormat);
    Formats.TimeSeparator = LegacyChar(ini, base, "TimeSeparator", Formats.TimeSeparator);
    for (const auto& [section, value] :
         {std::pair{"BOOLEAN_TRUE", &Formats.BooleanTrue}, std::pair{"BOOLEAN_FALSE", &Formats.BooleanFalse},
          std::pair{"NULL_VALUES", &Formats.NullValues}}) {
        if (!ini.ReadSection(section).isEmpty())
            *value = FirstKeyName(ini, section);
    }

    // The rules of the fields, for the destination columns that have field formats.
    const QString dataFormats = QStringLiteral("DATA_FORMATS_");
    const QString replacements = QStringLiteral("REPLACEMENTS_");
    for (const QString& section : ini.Sections()) {
        if (section.contains(dataFormats, Qt::CaseInsensitive)) {
            const QString field = section.mid(dataFormats.size());
            for (TFennickFieldFormat& format : FieldFormats) {
                if (!SameText(format.FieldName, field))
                    continue;
                int generatorValue = static_cast<int>(format.GeneratorValue);
                generatorValue = ini.ReadInteger(section, "GeneratorValue", generatorValue);
                format.GeneratorValue = generatorValue;
                format.GeneratorStep = ini.ReadInteger(section, "GeneratorStep", format.GeneratorStep);
                format.ConstantValue = ini.ReadString(section, "ConstantValue", format.ConstantValue);
                format.NullValue = ini.ReadString(section, "NullValue", format.NullValue);
                format.DefaultValue = ini.ReadString(section, "DefaultValue", format.DefaultValue);
                format.LeftQuote = ini.ReadString(section, "LeftQuote", format.LeftQuote);
                format.RightQuote = ini.ReadString(section, "RightQuote", format.RightQuote);
                ReadOrdinal(ini, section, "QuoteAction", format.QuoteAction, qaRemove);
                ReadOrdinal(ini, section, "CharCase", format.CharCase, iccUpperFirstWord);
                ReadOrdinal(ini, section, "CharSet", format.CharSet, icsOem);
            }
        } else if (section.startsWith(replacements, Qt::CaseInsensitive)) {
            // "REPLACEMENTS_" + field + one separator + number.
            QString stripped = section;
            while (!stripped.isEmpty() && stripped.back().isDigit())
                stripped.chop(1);
            const QString field = stripped.mid(replacements.size(), stripped.size() - replacements.size() - 1);
            for (TFennickFieldFormat& format : FieldFormats) {
                if (!SameText(format.FieldName, field))
                    continue;
                TFennickReplacement& replacement = format.Replacements.emplace_back();
                replacement.TextToFind = ini.ReadString(section, "TextToFind");
                replacement.ReplaceWith = ini.ReadString(section, "ReplaceWith");
                replacement.IgnoreCase = ini.ReadBool(section, "IgnoreCase", false);
            }
        }
    }

    // The options of the run.
    const QString last = QStringLiteral("LAST_STEP");
    Options.CommitType = TCommitType::ctCommitEachBlock;
    Options.CommitRecCount = ini.ReadInteger(last, "CommitRecCount", 100);
    Options.ImportRecCount = ini.ReadInteger(last, "ImportRecCount", 1);
    [[maybe_unused]] const bool rewriteErrorLog = ini.ReadBool(last, "RewriteErrorLogFile", true);
    Options.EnableSQLLog = ini.ReadBool(last, "EnableSQLLog", false);
    Options.SQLLogFileName = ini.ReadString(last, "SQLLogFileName", "importlog.sql");
    TFennickMode mode = Options.ImportMode;
    ReadOrdinal(ini, last, "ImportMode", mode, qimDeleteOrInsert);
    Options.ImportMode = mode;
    TFennickAddType addType = Options.AddType;
    ReadOrdinal(ini, last, "AddType", addType, qatInsert);
    Options.AddType = addType;

    QStringList keys;
    for (const auto& [key, value] : ini.ReadSection("KeyColumns"))
        keys << key;
    Options.KeyColumns = keys;
}

} // namespace quillon
