// The settings of an import in a template.

#include "importlib/importer.h"

#include "foundation/ini_file.h"
#include "foundation/ini_keys.h"
#include "foundation/text.h"
#include "importlib/destinations.h"
#include "importlib/ini_options.h"

#include <QRegularExpression>

namespace quillon {
namespace {

// These names are part of the stored template format: changing one makes the settings in existing
// templates unreachable. The two prefixes are completed with a column name, as in
// DATA_FORMATS_Price.
const QString Base = QStringLiteral("BASE");
const QString MapSection = QStringLiteral("MAP");
const QString BaseFormats = QStringLiteral("BASE_FORMATS");
const QString KeySection = QStringLiteral("KeyColumns");
const QString FormatPrefix = QStringLiteral("DATA_FORMATS_");
const QString ReplacementPrefix = QStringLiteral("REPLACEMENTS_");

// Saving and loading share this table, as they do the other key tables here, so a member added to
// it is handled in both directions under the same name.
const TIniKeys<TFennickFormats>& FormatKeys()
{
    static const TIniKeys<TFennickFormats> keys{
        {"DecimalSeparator", &TFennickFormats::DecimalSeparator},
        {"ThousandSeparator", &TFennickFormats::ThousandSeparator},
        {"ShortDateFormat", &TFennickFormats::ShortDateFormat},
        {"LongDateFormat", &TFennickFormats::LongDateFormat},
        {"ShortTimeFormat", &TFennickFormats::ShortTimeFormat},
        {"LongTimeFormat", &TFennickFormats::LongTimeFormat},
    };
    return keys;
}

/// The texts of the formats that are lists, each the keys of a section of its own.
const std::pair<const char*, QStringList TFennickFormats::*> FormatLists[] = {
    {"BOOLEAN_TRUE", &TFennickFormats::BooleanTrue},
    {"BOOLEAN_FALSE", &TFennickFormats::BooleanFalse},
    {"NULL_VALUES", &TFennickFormats::NullValues},
};

// Script has no key, so a template does not carry column scripts. LoadOptions also clears
// FieldFormats, which means that a host has to set its scripts after loading.
const TIniKeys<TFennickFieldFormat>& FieldFormatKeys()
{
    static const TIniKeys<TFennickFieldFormat> keys{
        {"GeneratorValue", &TFennickFieldFormat::GeneratorValue},
        {"GeneratorStep", &TFennickFieldFormat::GeneratorStep},
        {"ConstantValue", &TFennickFieldFormat::ConstantValue},
        {"NullValue", &TFennickFieldFormat::NullValue},
        {"DefaultValue", &TFennickFieldFormat::DefaultValue},
        {"LeftQuote", &TFennickFieldFormat::LeftQuote},
        {"RightQuote", &TFennickFieldFormat::RightQuote},
        {"QuoteAction", &TFennickFieldFormat::QuoteAction, qaRemove},
        {"CharCase", &TFennickFieldFormat::CharCase, iccUpperFirstWord},
        {"CharSet", &TFennickFieldFormat::CharSet, icsOem},
        {"Function", &TFennickFieldFormat::Functions, ifShortFileName},
    };
    return keys;
}

// AddType and AllowDuplicates have no key here, so loading leaves them as they are. The
// enumerators given with ImportDestination and ImportMode are the last of their types; one
// appended to either type has to be named here instead.
const TIniKeys<TFennick3>& RunKeys()
{
    static const TIniKeys<TFennick3> keys{
        {"CommitAfterDone", &TFennick3::CommitAfterDone},
        {"CommitRecCount", &TFennick3::CommitRecCount},
        {"ImportRecCount", &TFennick3::ImportRecCount},
        {"EnableErrorLog", &TFennick3::ErrorLog},
        {"ErrorLogFileName", &TFennick3::ErrorLogFileName},
        {"RewriteErrorLogFile", &TFennick3::RewriteErrorLogFile},
        {"ShowErrorLog", &TFennick3::ShowErrorLog},
        {"ImportDestination", &TFennick3::ImportDestination, qidUserDefined},
        {"ImportMode", &TFennick3::ImportMode, qimDeleteOrInsert},
        {"GridCaptionRow", &TFennick3::GridCaptionRow},
        {"GridStartRow", &TFennick3::GridStartRow},
        {"ImportEmptyRows", &TFennick3::ImportEmptyRows},
        {"AutoTrimValue", &TFennick3::AutoTrimValue},
    };
    return keys;
}

/// A replacement also keeps its texts as the hexadecimal digits of their UTF-8, which no code page of a reader
/// spoils; it is read by ReadReplacementText.
const TIniKeys<TFennickReplacement>& ReplacementKeys()
{
    // The setters of the two hexadecimal keys do nothing, because LoadReplacements builds each
    // replacement itself. An "é", for example, is saved as c3a9.
    static const TIniKeys<TFennickReplacement> keys{
        {"TextToFind", &TFennickReplacement::TextToFind},
        {"ReplaceWith", &TFennickReplacement::ReplaceWith},
        TIniKey<TFennickReplacement>::Through<QString>(
            "TextToFindHex", [](const TFennickReplacement& r) { return QString(r.TextToFind.toUtf8().toHex()); },
            [](TFennickReplacement&, QString) {}),
        TIniKey<TFennickReplacement>::Through<QString>(
            "ReplaceWithHex", [](const TFennickReplacement& r) { return QString(r.ReplaceWith.toUtf8().toHex()); },
            [](TFennickReplacement&, QString) {}),
        {"IgnoreCase", &TFennickReplacement::IgnoreCase},
    };
    return keys;
}

// The hexadecimal form wins where it decodes to something other than the plain text, which is the
// case when a code page has changed the plain one. The plain text is used when the two agree or
// the digits cannot be decoded.
QString ReadReplacementText(const TIniFile& ini, const QString& section, const QString& key)
{
    const QString plain = ini.ReadString(section, key);
    const auto bytes = BytesOfHexText(ini.ReadString(section, key + "Hex"));
    return bytes && !SameText(DecodeAnsiText(*bytes), plain) ? DecodeAnsiText(*bytes) : plain;
}

void LoadReplacements(const TIniFile& ini, TFennickFieldFormats& formats)
{
    // The number at the end is cut off and the rest is the column, which may itself contain
    // underscores: REPLACEMENTS_UNIT_PRICE_0 gives UNIT_PRICE. Other sections do not match, give
    // an empty name and are passed over.
    static const QRegularExpression SectionName(u'^' + ReplacementPrefix + R"((.+)_\d+$)");
    for (const QString& section : ini.Sections()) {
        const QString name = SectionName.match(section).captured(1);
        if (name.isEmpty())
            continue;
        const TFennickReplacement replacement{ReadReplacementText(ini, section, "TextToFind"),
                                              ReadReplacementText(ini, section, "ReplaceWith"),
                                              ini.ReadBool(section, "IgnoreCase")};
        const int index = formats.IndexOf(name);
        // A column that has replacements but no loaded format gets a new one here. The
        // replacements follow the order in which the file lists its sections; their numbers are
        // not compared.
        TFennickReplacements& replacements = (index >= 0 ? formats[index] : formats.Add(name)).Replacements;
        // Equal replacements are kept once, even if several sections hold them.
        if (!replacements.contains(replacement))
            replacements << replacement;
    }
}

/// The columns whose formats are looked for.
QStringList FormatCandidates(const TFennick3& importer, const TIniFile& ini)
{
    QStringList names;
    // A user-defined destination is not asked for columns, so the names come from the sections
    // themselves: DATA_FORMATS_Price gives Price.
    if (importer.ImportDestination == qidUserDefined) {
        for (const QString& section : ini.Sections().filter(FormatPrefix))
            names << section.sliced(FormatPrefix.size());
        return names;
    }
    // Here the destination decides, so a format section for a column that it does not have is not
    // loaded.
    try {
        return TImportDestination::Create(importer)->ColumnNames();
    } catch (const EFennickError&) {
        // Without a destination there are no columns.
        return names;
    }
}

} // namespace

// Writes into a file that may already hold an earlier state. Sections whose keys are column names
// are erased first, since overwriting alone would leave the entries of removed columns behind.
void TFennick3::SaveOptions(TIniFile& ini) const
{
    ini.WriteString(Base, "FileName", m_fileName);
    ini.EraseSection(MapSection);
    for (const QString& line : Map)
        ini.WriteString(MapSection, NameOfLine(line), ValueOfLine(line));
    SaveIniKeys(ini, BaseFormats, Formats, FormatKeys());
    for (const auto& [section, list] : FormatLists)
        WriteIniKeyList(ini, section, Formats.*list);

    // Rules that were removed since the file was last saved must not come back.
    for (const QString& section : ini.Sections())
        if (section.startsWith(FormatPrefix) || section.startsWith(ReplacementPrefix))
            ini.EraseSection(section);
    for (const TFennickFieldFormat& format : FieldFormats) {
        SaveIniKeys(ini, FormatPrefix + format.FieldName, format, FieldFormatKeys());
        // Each replacement gets a section of its own, numbered from 0 within its column: the
        // second one of Price goes to REPLACEMENTS_PRICE_1.
        for (qsizetype at = 0; at < format.Replacements.size(); ++at)
            SaveIniKeys(ini, Format("%s%s_%d", ReplacementPrefix, format.FieldName.toUpper(), at),
                        format.Replacements[at], ReplacementKeys());
    }
    SaveIniKeys(ini, Base, *this, RunKeys());
    WriteIniKeyList(ini, KeySection, KeyColumns);
}

// The object that takes the rows, such as DataSet, should be assigned before this call, because
// the field formats are looked up by the columns of the destination.
void TFennick3::LoadOptions(const TIniFile& ini)
{
    // The current name stays if the file has none. Going through the setter lets a reader react to
    // a new name before the map and the other settings are loaded, so they are not overwritten by
    // that reaction.
    SetFileName(ini.ReadString(Base, "FileName", m_fileName));
    Map.clear();
    // A column without a source is left out, so it does not count as mapped.
    for (const auto& [name, source] : ini.ReadSection(MapSection))
        if (!source.isEmpty())
            Map << name + u'=' + source;
    // Kept because the file may leave the separator null, while numbers are written and converted
    // with it. The other formats are taken as loaded, without such a fallback.
    const QChar decimalSeparator = Formats.DecimalSeparator;
    LoadIniKeys(ini, BaseFormats, Formats, FormatKeys());
    // Each list is replaced as a whole, and its earlier texts are not merged with those of the
    // file.
    for (const auto& [section, list] : FormatLists)
        Formats.*list = ReadIniKeyList(ini, section);
    if (Formats.DecimalSeparator.isNull())
        Formats.DecimalSeparator = decimalSeparator;

    // These do not keep their values when the file lacks them. The destination comes first, as it tells which columns
    // have formats.
    ImportDestination = qidDataSet;
    ImportMode = qimInsertAll;
    GridCaptionRow = GridStartRow = -1;
    ImportEmptyRows = true;
    AutoTrimValue = false;
    LoadIniKeys(ini, Base, *this, RunKeys());
    KeyColumns = ReadIniKeyList(ini, KeySection);

    // Formats from before the call are dropped. Only columns with entries in their section get a
    // format, so FieldFormats holds no blank ones for the rest.
    FieldFormats.clear();
    for (const QString& name : FormatCandidates(*this, ini))
        if (!ini.ReadSection(FormatPrefix + name).isEmpty())
            LoadIniKeys(ini, FormatPrefix + name, FieldFormats.Add(name), FieldFormatKeys());
    // This has to follow the loop above, so that replacements join the format already loaded for
    // their column.
    LoadReplacements(ini, FieldFormats);
}

} // namespace quillon
