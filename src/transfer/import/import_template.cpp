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

// The root for loading when IniRootSection is empty, and the one SaveTemplate always writes.
const QString DefaultRoot = QStringLiteral("Import");
const QString FieldFormatsName = QStringLiteral("FieldFormats");
// A section of this name with at least one entry marks a file as the sectioned form.
const QString LegacyFirstStep = QStringLiteral("FIRST_STEP");

/// An option of a stored group that lives in a member of the group's `Value`.
template <auto Member>
constexpr auto GetValue = [](const auto& group) { return group.Value.*Member; };
template <auto Member>
constexpr auto SetValue = [](auto& group, const auto& value) { group.Value.*Member = value; };

/// A text replacement of a field format, as a template stores it.
struct TStoredReplacement : TSettingsGroup {
    // The accessors below hold no data themselves; they read and write this member.
    TFennickReplacement Value;

    Accessor<QString> TextToFind{this, "TextToFind", GetValue<&TFennickReplacement::TextToFind>,
                                 SetValue<&TFennickReplacement::TextToFind>};
    Accessor<QString> ReplaceWith{this, "ReplaceWith", GetValue<&TFennickReplacement::ReplaceWith>,
                                  SetValue<&TFennickReplacement::ReplaceWith>};
    Accessor<bool> IgnoreCase{this, "IgnoreCase", GetValue<&TFennickReplacement::IgnoreCase>,
                              SetValue<&TFennickReplacement::IgnoreCase>};
};

/// The rules of one destination column, as a template stores them; the replacements are a collection of their own.
struct TStoredFieldFormat : TSettingsGroup {
    using F = TFennickFieldFormat;

    // Holds the whole format, including a list of replacements that no accessor covers. That list
    // travels through the Replacements collection, and the two are matched in the constructor and
    // in AfterLoad.
    TFennickFieldFormat Value;

    Accessor<QString> FieldName{this, "FieldName", GetValue<&F::FieldName>, SetValue<&F::FieldName>};
    Accessor<qint64> GeneratorValue{this, "GeneratorValue", GetValue<&F::GeneratorValue>, SetValue<&F::GeneratorValue>};
    Accessor<int> GeneratorStep{this, "GeneratorStep", GetValue<&F::GeneratorStep>, SetValue<&F::GeneratorStep>};
    Accessor<QString> ConstantValue{this, "ConstantValue", GetValue<&F::ConstantValue>, SetValue<&F::ConstantValue>};
    Accessor<QString> NullValue{this, "NullValue", GetValue<&F::NullValue>, SetValue<&F::NullValue>};
    Accessor<QString> DefaultValue{this, "DefaultValue", GetValue<&F::DefaultValue>, SetValue<&F::DefaultValue>};
    Accessor<QString> LeftQuote{this, "LeftQuote", GetValue<&F::LeftQuote>, SetValue<&F::LeftQuote>};
    Accessor<QString> RightQuote{this, "RightQuote", GetValue<&F::RightQuote>, SetValue<&F::RightQuote>};
    Accessor<TQuoteAction> QuoteAction{this, "QuoteAction", GetValue<&F::QuoteAction>, SetValue<&F::QuoteAction>};
    Accessor<TFennickCharCase> CharCase{this, "CharCase", GetValue<&F::CharCase>, SetValue<&F::CharCase>};
    Accessor<TFennickCharSet> CharSet{this, "CharSet", GetValue<&F::CharSet>, SetValue<&F::CharSet>};
    Accessor<TFennickFunctions> Functions{this, "Functions", GetValue<&F::Functions>, SetValue<&F::Functions>};
    SubCollection<TStoredReplacement> Replacements{this, "Replacements"};

    TStoredFieldFormat() = default;
    explicit TStoredFieldFormat(const TFennickFieldFormat& format) : Value(format)
    {
        // Fills the collection from the list, as the accessors reach only the single values and
        // the replacements would otherwise be missing from a saved template.
        for (const TFennickReplacement& replacement : format.Replacements)
            Replacements.Add().Value = replacement;
    }

    void AfterLoad() override
    {
        // The way back from the collection to the list, so that ReadFieldFormats can take Value
        // alone. Clearing first keeps the list an exact image of the collection, even if loading
        // happens more than once.
        Value.Replacements.clear();
        for (const TStoredReplacement& replacement : Replacements)
            Value.Replacements << replacement.Value;
    }
};

/// The legacy map sections: each line "name=value" becomes one line of the map.
QStringList SectionLines(const TIniFile& ini, const QString& section)
{
    QStringList lines;
    for (const auto& [key, value] : ini.ReadSection(section))
        lines << key + u'=' + value;
    return lines;
}

// Some sections keep their data in the key names and not in the values. From a section with the
// entries "yes=" and "no=" this gives "yes"; an empty section gives a null string.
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
    // Only the low seven bits select the type, so 4 and 132 (0x84) both give itCSV. The result
    // lies between 0 and 127 even for a negative number, so the index cannot be below zero, and 12
    // to 127, beyond the table, become itMDB. The position in the table is the number in the file:
    // entries may be appended but not reordered.
    const int type = number & 0x7F;
    return type < std::ssize(Types) ? Types[type] : itMDB;
}

// Reads an enumeration stored as its number. A missing key, a negative number or one above `last`
// leaves `value` as it was. `last` must be the highest enumerator, and the numbers below it must
// all be in use, since only the two ends are checked.
template <class E>
void ReadOrdinal(const TIniFile& ini, const QString& section, const QString& key, E& value, E last)
{
    const int ordinal = ini.ReadInteger(section, key, static_cast<int>(value));
    if (ordinal >= 0 && ordinal <= static_cast<int>(last))
        value = static_cast<E>(ordinal);
}

// A missing key keeps the current character, so a caller that wants another default has to test
// for the key itself, as the CSV options do.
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
    // Tested first: a file with this section is read as the sectioned form alone, and the root
    // section is not looked at.
    if (!ini.ReadSection(LegacyFirstStep).isEmpty()) {
        LoadLegacyTemplate(ini);
        return;
    }
    const QString root = IniRootSection.isEmpty() ? DefaultRoot : IniRootSection;
    // Without any section name that holds the root, in upper or lower case, the engine keeps all
    // its settings.
    if (!ini.Sections().join(u',').contains(root, Qt::CaseInsensitive))
        return;
    // The engine's own members come first; the field formats are a plain list and need the detour
    // through a stored collection.
    LoadFromIniSection(*this, ini, root);
    ReadFieldFormats(ini, IniSubSection(root, FieldFormatsName));
    // Only templates of other programs hold it; this one never writes it.
    if (ini.ValueExists(root, "AccessPassword"))
        AccessPassword = ini.ReadString(root, "AccessPassword");
}

bool TImportEngine::SaveTemplate(const QString& fileName)
{
    // The file and root are remembered before the attempt, so they stay set even if writing fails,
    // and a later LoadFromIni looks in the same place.
    IniFileName = fileName;
    IniRootSection = DefaultRoot;
    return Attempt([&] {
        // Starts empty, so nothing of a file already there is carried over. The complete text is
        // built in memory before WriteFileSafely is called, and an error while storing the members
        // does not touch the file.
        TIniFile ini;
        SaveToIniSection(*this, ini, DefaultRoot, OnWriteProperty);
        WriteFieldFormats(ini, IniSubSection(DefaultRoot, FieldFormatsName));
        // Empty lists leave no section behind, as in a file that is written key by key.
        WriteFileSafely(fileName, ArrangedSections(ini, [](const QString&) { return 0; }).Text().toUtf8());
    });
}

// Replaces the engine's whole list. If nothing is loaded from the section, the list ends up empty
// instead of keeping the earlier formats.
void TImportEngine::ReadFieldFormats(const TIniFile& ini, const QString& section)
{
    Collection<TStoredFieldFormat> stored;
    LoadFromIniSection(stored, ini, section);
    FieldFormats.clear();
    // The replacements come along inside Value, where AfterLoad has put them.
    for (const TStoredFieldFormat& format : stored)
        FieldFormats << format.Value;
}

void TImportEngine::WriteFieldFormats(TIniFile& ini, const QString& section) const
{
    Collection<TStoredFieldFormat> stored;
    for (const TFennickFieldFormat& format : FieldFormats)
        stored.Add(TStoredFieldFormat(format));
    // OnWriteProperty is not passed here; it sees the engine's own members but not the field
    // formats.
    SaveToIniSection(stored, ini, section);
}

// Reads the sectioned form in one pass: source, value formats, field rules, run options. It only
// fills in formats that FieldFormats already holds and creates none, so the destination columns
// must have theirs before loading. What a missing key does differs by group: value formats and
// field rules mostly keep their present setting, while most run options fall back to fixed
// defaults.
void TImportEngine::LoadLegacyTemplate(const TIniFile& ini)
{
    using enum TImportType;

    // The file and the source type.
    FileName = ini.ReadString(LegacyFirstStep, "FileName");
    // Without the key the number is 0, which gives itXLS.
    ImportType = LegacyImportType(ini.ReadInteger(LegacyFirstStep, "ImportType", 0));

    // The sections of that source.
    switch (*ImportType) {
    case itXLS:
        Map = SectionLines(ini, "XLS_MAP");
        XLSSkipCols = ini.ReadInteger("XLS_OPTIONS", "SkipCols", 0);
        XLSSkipRows = ini.ReadInteger("XLS_OPTIONS", "SkipRows", 0);
        break;
    case itMDB: {
        // Only 1 means a query; with any other number the source is a table, and ACCESS_SQL is not
        // read.
        const bool isQuery = ini.ReadInteger("ACCESS_OPTIONS", "SourceType", 0) == 1;
        AccessSourceType = isQuery ? isSQL : isTable;
        if (isQuery) {
            // The lines go behind those AccessSQL already holds, in the order of the section;
            // their keys are not used.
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
        // A missing key does not keep the present delimiter or quote here: the delimiter becomes
        // ListSeparatorChar() and the quote a double quote. LegacyChar is reached only when the
        // key exists.
        Delimiter = ini.ValueExists("CSV_OPTIONS", "Delimiter") ? LegacyChar(ini, "CSV_OPTIONS", "Delimiter", Delimiter)
                                                                : ListSeparatorChar();
        Quote = ini.ValueExists("CSV_OPTIONS", "Quote") ? LegacyChar(ini, "CSV_OPTIONS", "Quote", Quote) : QChar(u'"');
        SetTextSkipLines(ini.ReadInteger("CSV_OPTIONS", "SkipLines", 0));
        Map = SectionLines(ini, "CSV_MAP");
        break;
    // The other source types have no sections read here; Map and the skip counts stay as they are.
    default:
        break;
    }

    // The formats of the values.
    const QString base = QStringLiteral("BASE_FORMATS");
    // Each key of this group that is missing leaves the present format in force.
    Formats.DecimalSeparator = LegacyChar(ini, base, "DecimalSeparator", Formats.DecimalSeparator);
    Formats.ThousandSeparator = LegacyChar(ini, base, "ThousandSeparator", Formats.ThousandSeparator);
    Formats.ShortDateFormat = ini.ReadString(base, "ShortDateFormat", Formats.ShortDateFormat);
    Formats.LongDateFormat = ini.ReadString(base, "LongDateFormat", Formats.LongDateFormat);
    Formats.DateSeparator = LegacyChar(ini, base, "DateSeparator", Formats.DateSeparator);
    Formats.ShortTimeFormat = ini.ReadString(base, "ShortTimeFormat", Formats.ShortTimeFormat);
    Formats.LongTimeFormat = ini.ReadString(base, "LongTimeFormat", Formats.LongTimeFormat);
    Formats.TimeSeparator = LegacyChar(ini, base, "TimeSeparator", Formats.TimeSeparator);
    // These sections list their texts as key names, while each format holds a single text, so the
    // first name is taken. An empty or missing section keeps the present text.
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
            // The name is what follows the 13 characters of the prefix: "DATA_FORMATS_NAME" gives
            // "NAME".
            const QString field = section.mid(dataFormats.size());
            for (TFennickFieldFormat& format : FieldFormats) {
                // A section for a column without a field format matches nothing and has no effect.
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
                // The last argument is the highest number accepted; a number beyond it leaves the
                // rule unchanged.
                ReadOrdinal(ini, section, "QuoteAction", format.QuoteAction, qaRemove);
                ReadOrdinal(ini, section, "CharCase", format.CharCase, iccUpperFirstWord);
                ReadOrdinal(ini, section, "CharSet", format.CharSet, icsOem);
            }
        } else if (section.startsWith(replacements, Qt::CaseInsensitive)) {
            // "REPLACEMENTS_" + field + one separator + number.
            QString stripped = section;
            // Only the digits at the end are the number, so digits inside a field name survive.
            // "REPLACEMENTS_COL1_3" becomes "REPLACEMENTS_COL1_", 18 characters; less the prefix
            // of 13 and one separator, 4 remain, which gives "COL1".
            while (!stripped.isEmpty() && stripped.back().isDigit())
                stripped.chop(1);
            const QString field = stripped.mid(replacements.size(), stripped.size() - replacements.size() - 1);
            for (TFennickFieldFormat& format : FieldFormats) {
                if (!SameText(format.FieldName, field))
                    continue;
                // Added behind the replacements the format already has, in the order of the
                // sections in the file; the number in the section name does not sort them.
                TFennickReplacement& replacement = format.Replacements.emplace_back();
                replacement.TextToFind = ini.ReadString(section, "TextToFind");
                replacement.ReplaceWith = ini.ReadString(section, "ReplaceWith");
                replacement.IgnoreCase = ini.ReadBool(section, "IgnoreCase", false);
            }
        }
    }

    // The options of the run.
    const QString last = QStringLiteral("LAST_STEP");
    // Set without looking at the file: such a template always commits in blocks, of 100 records if
    // it names no size. The import thread then makes no commit of its own at the end of the run.
    Options.CommitType = TCommitType::ctCommitEachBlock;
    Options.CommitRecCount = ini.ReadInteger(last, "CommitRecCount", 100);
    Options.ImportRecCount = ini.ReadInteger(last, "ImportRecCount", 1);
    [[maybe_unused]] const bool rewriteErrorLog = ini.ReadBool(last, "RewriteErrorLogFile", true);
    Options.EnableSQLLog = ini.ReadBool(last, "EnableSQLLog", false);
    Options.SQLLogFileName = ini.ReadString(last, "SQLLogFileName", "importlog.sql");
    // ReadOrdinal needs a plain enumeration variable to write to, so the option is copied out and
    // assigned back. A number out of range assigns the old mode again. AddType below works the
    // same way.
    TFennickMode mode = Options.ImportMode;
    ReadOrdinal(ini, last, "ImportMode", mode, qimDeleteOrInsert);
    Options.ImportMode = mode;
    TFennickAddType addType = Options.AddType;
    ReadOrdinal(ini, last, "AddType", addType, qatInsert);
    Options.AddType = addType;

    // The column names are the keys of the section, and their values are ignored. The list
    // replaces the engine's key columns, so an empty section clears them.
    QStringList keys;
    for (const auto& [key, value] : ini.ReadSection("KeyColumns"))
        keys << key;
    Options.KeyColumns = keys;
}

} // namespace quillon
