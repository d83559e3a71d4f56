// The settings of an import in a template.

#include "importlib/importer.h"

#include "foundation/ini_file.h"
#include "foundation/text.h"
#include "importlib/destinations.h"
#include "importlib/ini_options.h"

#include <QRegularExpression>

namespace quillon {
namespace {

const QString Base = "BASE";
const QString MapSection = "MAP";
const QString BaseFormats = "BASE_FORMATS";
const QString KeySection = "KeyColumns";
const QString FormatPrefix = "DATA_FORMATS_";
const QString ReplacementPrefix = "REPLACEMENTS_";

// Each of these functions names its options once, for reading and for writing.

void VisitFormats(auto& formats, const auto& option)
{
    option("DecimalSeparator", formats.DecimalSeparator);
    option("ThousandSeparator", formats.ThousandSeparator);
    option("ShortDateFormat", formats.ShortDateFormat);
    option("LongDateFormat", formats.LongDateFormat);
    option("ShortTimeFormat", formats.ShortTimeFormat);
    option("LongTimeFormat", formats.LongTimeFormat);
    option.Keys("BOOLEAN_TRUE", formats.BooleanTrue);
    option.Keys("BOOLEAN_FALSE", formats.BooleanFalse);
    option.Keys("NULL_VALUES", formats.NullValues);
}

void VisitFieldFormat(auto& format, const auto& option)
{
    option("GeneratorValue", format.GeneratorValue);
    option("GeneratorStep", format.GeneratorStep);
    option("ConstantValue", format.ConstantValue);
    option("NullValue", format.NullValue);
    option("DefaultValue", format.DefaultValue);
    option("LeftQuote", format.LeftQuote);
    option("RightQuote", format.RightQuote);
    option("QuoteAction", format.QuoteAction, qaRemove);
    option("CharCase", format.CharCase, iccUpperFirstWord);
    option("CharSet", format.CharSet, icsOem);
    option("Function", format.Functions, ifShortFileName);
}

void VisitRun(auto& importer, const auto& option)
{
    option("CommitAfterDone", importer.CommitAfterDone);
    option("CommitRecCount", importer.CommitRecCount);
    option("ImportRecCount", importer.ImportRecCount);
    option("EnableErrorLog", importer.ErrorLog);
    option("ErrorLogFileName", importer.ErrorLogFileName);
    option("RewriteErrorLogFile", importer.RewriteErrorLogFile);
    option("ShowErrorLog", importer.ShowErrorLog);
    option("ImportDestination", importer.ImportDestination, qidUserDefined);
    option("ImportMode", importer.ImportMode, qimDeleteOrInsert);
    option.Keys(KeySection, importer.KeyColumns);
    option("GridCaptionRow", importer.GridCaptionRow);
    option("GridStartRow", importer.GridStartRow);
    option("ImportEmptyRows", importer.ImportEmptyRows);
    option("AutoTrimValue", importer.AutoTrimValue);
}

void SaveReplacement(const TFennickReplacement& replacement, const TIniOptionWriter& option)
{
    option("TextToFind", replacement.TextToFind);
    option("ReplaceWith", replacement.ReplaceWith);
    option("TextToFindHex", QString(replacement.TextToFind.toUtf8().toHex()));
    option("ReplaceWithHex", QString(replacement.ReplaceWith.toUtf8().toHex()));
    option("IgnoreCase", replacement.IgnoreCase);
}

QString ReadReplacementText(const TIniFile& ini, const QString& section, const QString& key)
{
    const QString plain = ini.ReadString(section, key);
    const auto bytes = BytesOfHexText(ini.ReadString(section, key + "Hex"));
    return bytes && !SameText(DecodeAnsiText(*bytes), plain) ? DecodeAnsiText(*bytes) : plain;
}

void LoadReplacements(const TIniFile& ini, TFennickFieldFormats& formats)
{
    static const QRegularExpression SectionName(u'^' + ReplacementPrefix + R"((.+)_\d+$)");
    for (const QString& section : ini.Sections()) {
        const QString name = SectionName.match(section).captured(1);
        if (name.isEmpty())
            continue;
        const TFennickReplacement replacement{ReadReplacementText(ini, section, "TextToFind"),
                                              ReadReplacementText(ini, section, "ReplaceWith"),
                                              ini.ReadBool(section, "IgnoreCase")};
        const int index = formats.IndexOf(name);
        TFennickReplacements& replacements = (index >= 0 ? formats[index] : formats.Add(name)).Replacements;
        if (!replacements.contains(replacement))
            replacements << replacement;
    }
}

/// The columns whose formats are looked for.
QStringList FormatCandidates(const TFennick3& importer, const TIniFile& ini)
{
    QStringList names;
    if (importer.ImportDestination == qidUserDefined) {
        for (const QString& section : ini.Sections().filter(FormatPrefix))
            names << section.sliced(FormatPrefix.size());
        return names;
    }
    try {
        return TImportDestination::Create(importer)->ColumnNames();
    } catch (const EFennickError&) {
        // Without a destination there are no columns.
        return names;
    }
}

} // namespace

void TFennick3::SaveOptions(TIniFile& ini) const
{
    ini.WriteString(Base, "FileName", m_fileName);
    ini.EraseSection(MapSection);
    for (const QString& line : Map)
        ini.WriteString(MapSection, NameOfLine(line), ValueOfLine(line));
    VisitFormats(Formats, TIniOptionWriter{ini, BaseFormats});

    // Rules that were removed since the file was last saved must not come back.
    for (const QString& section : ini.Sections())
        if (section.startsWith(FormatPrefix) || section.startsWith(ReplacementPrefix))
            ini.EraseSection(section);
    for (const TFennickFieldFormat& format : FieldFormats) {
        VisitFieldFormat(format, TIniOptionWriter{ini, FormatPrefix + format.FieldName});
        for (qsizetype at = 0; at < format.Replacements.size(); ++at)
            SaveReplacement(format.Replacements[at],
                            {ini, Format("%s%s_%d", ReplacementPrefix, format.FieldName.toUpper(), at)});
    }
    VisitRun(*this, TIniOptionWriter{ini, Base});
}

void TFennick3::LoadOptions(const TIniFile& ini)
{
    SetFileName(ini.ReadString(Base, "FileName", m_fileName));
    Map.clear();
    for (const auto& [name, source] : ini.ReadSection(MapSection))
        if (!source.isEmpty())
            Map << name + u'=' + source;
    const QChar decimalSeparator = Formats.DecimalSeparator;
    VisitFormats(Formats, TIniOptionReader{ini, BaseFormats});
    if (Formats.DecimalSeparator.isNull())
        Formats.DecimalSeparator = decimalSeparator;

    FieldFormats.clear();
    for (const QString& name : FormatCandidates(*this, ini))
        if (!ini.ReadSection(FormatPrefix + name).isEmpty())
            VisitFieldFormat(FieldFormats.Add(name), TIniOptionReader{ini, FormatPrefix + name});
    LoadReplacements(ini, FieldFormats);

    // These do not keep their values when the file lacks them.
    ImportDestination = qidDataSet;
    ImportMode = qimInsertAll;
    GridCaptionRow = GridStartRow = -1;
    ImportEmptyRows = true;
    AutoTrimValue = false;
    VisitRun(*this, TIniOptionReader{ini, Base});
}

} // namespace quillon
