/*
 * Saves the settings of an export engine to an INI file and loads them from either of two layouts.
 * LoadExportTemplate picks the layout by the presence of a GENERAL section: the sectioned form is
 * read key by key with defaults, the stored form by Exchange functions that serve both directions
 * and branch on stored.IsLoading. Saving writes the stored form only: first the engine's own
 * settings, then the objects held by the writers, filtered by export type, and last the sections
 * are put in a fixed order. A key or section that the two directions name differently would be
 * lost on loading.
 */
#include "transfer/export/export_template_file.h"

#include "exportlib/export_template.h"
#include "foundation/color.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/format_settings.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/setting_chars.h"
#include "foundation/storing.h"
#include "foundation/text.h"

#include <algorithm>

namespace quillon {
namespace {

using enum TAllowedExport;

// Nesting exists only in the names: a section A with a child B is the flat section A\B.
// SectionRank relies on this separator to find the sections below an object.
QByteArray Sub(const QByteArray& section, const char* name)
{
    return section + '\\' + name;
}

const QByteArray Root = ExportTemplateRoot;

/// A collection section: a key "ItemN" per item naming the item's own section. On loading, `clear` empties the list
/// and `add` appends an item read from the section it is given; on saving, `exchange` writes item `i` to its section.
template <class Clear, class Add, class Exchange>
void ExchangeCollection(TExportTemplate& stored, const QByteArray& section, qsizetype count, Clear clear, Add add,
                        Exchange exchange)
{
    TIniFile& ini = stored.Ini;
    if (stored.IsLoading) {
        // An empty list has no section, so a list without one is empty.
        clear();
        // The UTF-8 copy is a temporary that lives until the call returns, so `add` may use the
        // pointer during the call but must not keep it.
        for (const QString& item : IniItemSections(ini, QString::fromUtf8(section)))
            add(item.toUtf8().constData());
        return;
    }
    // Removes the old items first, with the sections below them, as all of these begin with the
    // same name. Otherwise saving three items over five would leave the last two behind, to be
    // loaded again later.
    for (const QString& old : ini.Sections())
        if (old.startsWith(QString::fromUtf8(section), Qt::CaseInsensitive))
            ini.EraseSection(old);
    ini.AddSection(section);
    // AddIniItem registers item `i` in the collection section and returns the name of the section
    // to which its contents are then written.
    for (qsizetype i = 0; i < count; ++i)
        exchange(i, AddIniItem(ini, QString::fromUtf8(section), static_cast<int>(i)).toUtf8().constData());
}

/// A list of library objects as a collection section.
template <class Item, class Exchange>
void ExchangeList(TExportTemplate& stored, const QByteArray& section, QList<Item>& items, Exchange exchange)
{
    // The item is appended first and filled in place, so a key missing from its section leaves the
    // value of a newly constructed item. The count matters on saving only; on loading the file
    // decides how many items there are.
    ExchangeCollection(
        stored, section, items.size(), [&items] { items.clear(); },
        [&](const char* name) { exchange(stored, name, items.emplace_back()); },
        [&](qsizetype i, const char* name) { exchange(stored, name, items[i]); });
}

/// The same for the item lists of the XLS writer, whose new items take their defaults from the list.
template <class Collection>
void ExchangeItems(TExportTemplate& stored, const QByteArray& section, Collection& items)
{
    // These collections are not QLists, hence Count, Clear and Add in place of size, clear and
    // emplace_back.
    ExchangeCollection(
        stored, section, items.Count(), [&items] { items.Clear(); },
        [&](const char* name) { items.Add().Exchange(stored, name); },
        [&](qsizetype i, const char* name) { items[i].Exchange(stored, name); });
}

void ExchangeFloat(TExportTemplate& stored, const char* section, const char* key, double& value)
{
    if (!stored.IsLoading)
        return stored.Ini.WriteString(section, key, QString::number(value, 'g', 15));
    bool ok = false;
    // A missing key keeps the present value, but a key whose text is no number stops the load:
    // "2.5" is taken, "2,5" throws.
    const double read = stored.Ini.ReadString(section, key).toDouble(&ok);
    if (ok)
        value = read;
    else if (stored.Ini.ValueExists(section, key))
        throw EConvertError(Tr("'%s' is not a valid floating point value", stored.Ini.ReadString(section, key)));
}

/// A Boolean of the engine's own sections, as "True" or "False"; a file that holds it as a number still loads.
void ExchangeBoolean(TExportTemplate& stored, const char* section, const char* key, bool& value)
{
    // The present value is passed as the default, so a missing key changes nothing.
    if (stored.IsLoading)
        value = stored.Ini.ReadBool(section, key, value);
    else
        stored.Ini.WriteString(section, key, value ? "True" : "False");
}

void ExchangePDFFont(TExportTemplate& stored, const char* section, TPDFFont& font)
{
    stored.Value(section, "BaseFont", font.BaseFont, TPDFFontName::poZapfDingbats);
    stored.Value(section, "FontSize", font.FontSize);
    stored.Value(section, "FontColor", font.FontColor);
    stored.Value(section, "FontEncoding", font.FontEncoding, TPDFFontEncoding::poPDFDocEncoding);
    stored.Value(section, "UseUserFont", font.UseUserFont);
    // The user font has a section of its own below this one, and is exchanged whether or not
    // UseUserFont is set, so its settings survive while the option is off.
    font.UserFont.Exchange(stored, (QByteArray(section) + "\\UserFont").constData());
}

void ExchangePDF(TExportTemplate& stored, TPDFOptions& options)
{
    const QByteArray section = Sub(Root, "PDFOptions");
    // A template saved for another export type has no such section, and loading it then leaves the
    // PDF options as they are.
    if (stored.IsLoading && !stored.Ini.SectionExists(section))
        return;
    stored.Ini.AddSection(section);
    ExchangeFloat(stored, section, "RowSpacing", options.RowSpacing);
    ExchangeFloat(stored, section, "ColSpacing", options.ColSpacing);
    stored.Value(section, "GridLineWidth", options.GridLineWidth);
    stored.Value(section, "GridLineColor", options.GridLineColor);

    const QByteArray page = Sub(section, "PageOptions");
    TZundelPDFPageOptions& pageOptions = options.PageOptions;
    // Format, orientation, size and margins are reached through accessors or a QMargins, which
    // cannot be bound to the references that Value fills. Local copies stand in: they carry the
    // present values when saving and act as defaults for missing keys when loading.
    TZundelPageFormat format = pageOptions.PageFormat();
    TZundelPageOrientation orientation = pageOptions.Orientation();
    int width = pageOptions.Size().width();
    int height = pageOptions.Size().height();
    QMargins& margins = pageOptions.Margins;
    int left = margins.left(), top = margins.top(), right = margins.right(), bottom = margins.bottom();
    stored.Value(page, "Format", format, TZundelPageFormat::pfUser);
    stored.Value(page, "Units", pageOptions.Units, TZundelUnits::unDot);
    stored.Value(page, "Orientation", orientation, TZundelPageOrientation::poLandscape);
    stored.Value(page, "Width", width);
    stored.Value(page, "Height", height);
    stored.Value(page, "MarginLeft", left);
    stored.Value(page, "MarginTop", top);
    stored.Value(page, "MarginRight", right);
    stored.Value(page, "MarginBottom", bottom);
    if (stored.IsLoading) {
        // The stored size is that of the turned page, so the orientation comes first and the size after it.
        pageOptions.SetPageFormat(format);
        pageOptions.SetOrientation(orientation);
        // A standard format determines its own size, so the stored width and height are used for a
        // user-defined page only, although they are written for every format.
        if (format == TZundelPageFormat::pfUser)
            pageOptions.SetSize({width, height});
        // `margins` is a reference into the page options, so this assignment is what stores the
        // four values that were read.
        margins = QMargins(left, top, right, bottom);
    }

    // The names become the sections below PDFOptions. Renaming one would make existing templates
    // lose that font on loading.
    for (const auto& [name, font] : {std::pair{"HeaderFont", &options.HeaderFont},
                                     {"CaptionFont", &options.CaptionFont},
                                     {"DataFont", &options.DataFont},
                                     {"FooterFont", &options.FooterFont}})
        ExchangePDFFont(stored, Sub(section, name), *font);
}

void ExchangeHTML(TExportTemplate& stored, TZundel4HTML& html)
{
    const QByteArray section = Sub(Root, "HTMLOptions");
    if (stored.IsLoading && !stored.Ini.SectionExists(section))
        return;
    // The name occurs twice on purpose in the path: the outer section stands for the HTML writer,
    // the inner one for its page options, beside TableOptions and Navigation.
    const QByteArray page = Sub(section, "HTMLOptions");
    THTMLOptions& options = html.HTMLOptions;
    stored.Ini.AddSection(page);
    stored.Value(page, "BackgroundColor", options.BackgroundColor);
    stored.Value(page, "BackgroundFileName", options.BackgroundFileName);
    stored.Value(page, "LinkColor", options.LinkColor);
    stored.Value(page, "VLinkColor", options.VLinkColor);
    stored.Value(page, "ALinkColor", options.ALinkColor);
    options.TextFont.Exchange(stored, Sub(page, "TextFont"));
    stored.Lines(Sub(page, "AdvancedAttributes"), options.AdvancedAttributes);
    // The set travels as one integer: bits 0 and 2 together are written as 5. On saving, the set
    // is rebuilt from the number just taken from it; on loading, a missing key gives back the old
    // bits.
    int defaults = static_cast<int>(options.DefaultOptions.Bits());
    stored.Value(page, "DefaultOptions", defaults);
    options.DefaultOptions = EnumSet<TDefaultOption>::FromBits(static_cast<quint64>(defaults));

    const QByteArray table = Sub(section, "TableOptions");
    TTableOptions& tableOptions = html.TableOptions;
    stored.Ini.AddSection(table);
    stored.Value(table, "Border", tableOptions.Border);
    stored.Value(table, "CellPadding", tableOptions.CellPadding);
    stored.Value(table, "CellSpacing", tableOptions.CellSpacing);
    stored.Value(table, "HeadersRowBgColor", tableOptions.HeadersRowBgColor);
    stored.Value(table, "HeadersRowFontColor", tableOptions.HeadersRowFontColor);
    stored.Value(table, "TableBgColor", tableOptions.TableBgColor);
    stored.Value(table, "TableFontColor", tableOptions.TableFontColor);
    stored.Value(table, "OddRowBgColor", tableOptions.OddRowBgColor);
    stored.Value(table, "BorderColor", tableOptions.BorderColor);
    stored.Value(table, "BackgroundFileName", tableOptions.BackgroundFileName);
    stored.Value(table, "AdvancedAttributes", tableOptions.AdvancedAttributes);

    const QByteArray navigation = Sub(section, "Navigation");
    TZundelHTMLNavigation& links = html.Navigation;
    stored.Ini.AddSection(navigation);
    stored.Value(navigation, "IndexLinkTemplate", links.IndexLinkTemplate);
    // The two flags go through ExchangeBoolean to be written as words, where the neighbouring
    // values use the plain Value call.
    ExchangeBoolean(stored, navigation, "OnTop", links.OnTop);
    ExchangeBoolean(stored, navigation, "OnBottom", links.OnBottom);
    stored.Value(navigation, "IndexLinkTitle", links.IndexLinkTitle);
    stored.Value(navigation, "FirstLinkTitle", links.FirstLinkTitle);
    stored.Value(navigation, "PriorLinkTitle", links.PriorLinkTitle);
    stored.Value(navigation, "NextLinkTitle", links.NextLinkTitle);
    stored.Value(navigation, "LastLinkTitle", links.LastLinkTitle);
}

void ExchangeRTF(TExportTemplate& stored, TRTFOptions& options)
{
    const QByteArray section = Sub(Root, "RTFOptions");
    if (stored.IsLoading && !stored.Ini.SectionExists(section))
        return;
    stored.Ini.AddSection(section);
    // The list is held under a single key as comma text. It is converted in both directions, so
    // that the same lines serve saving and loading, and a missing key leaves the list as it was.
    QString aligns = ToCommaText(options.CaptionAligns);
    stored.Value(section, "CaptionAligns", aligns);
    options.CaptionAligns = FromCommaText(aligns);
    stored.Value(section, "PageOrientation", options.PageOrientation, TZundelPageOrientation::poLandscape);
    stored.Value(section, "StripType", options.StripType, TrtfStripType::stRow);
    // In the order of the options: the strip styles stand between the data and the header style.
    options.CaptionStyle.Exchange(stored, Sub(section, "CaptionStyle"));
    options.DataStyle.Exchange(stored, Sub(section, "DataStyle"));
    ExchangeList(stored, Sub(section, "StripStyles"), options.StripStyles,
                 [](TExportTemplate& s, const char* name, TrtfStyle& style) { style.Exchange(s, name); });
    options.HeaderStyle.Exchange(stored, Sub(section, "HeaderStyle"));
    options.FooterStyle.Exchange(stored, Sub(section, "FooterStyle"));
}

void ExchangeXLSOptions(TExportTemplate& stored, TXLSOptions& options)
{
    const QByteArray section = Sub(Root, "XLSOptions");
    // Without the section the present formats stay. The item lists in ExchangeWriterObjects behave
    // differently: they are emptied when the file has no section for them.
    if (stored.IsLoading && !stored.Ini.SectionExists(section))
        return;
    stored.Ini.AddSection(section);
    stored.Value(section, "PageHeader", options.PageHeader);
    stored.Value(section, "PageFooter", options.PageFooter);
    stored.Value(section, "SheetTitle", options.SheetTitle);
    // Each format gets a section of its own below XLSOptions, named after the member. The pointers
    // let one loop fill the engine's own objects and not copies of them.
    for (const auto& [name, format] : {std::pair{"HeaderFormat", &options.HeaderFormat},
                                       {"CaptionsFormat", &options.CaptionsFormat},
                                       {"DataFormat", &options.DataFormat},
                                       {"AggregateFormat", &options.AggregateFormat},
                                       {"FooterFormat", &options.FooterFormat},
                                       {"HyperlinkFormat", &options.HyperlinkFormat}})
        format->Exchange(stored, Sub(section, name));
    options.NoteFormat.Exchange(stored, Sub(section, "NoteFormat"));
}

void ExchangeFieldFormat(TExportTemplate& stored, const char* section, TxlsFieldFormat& format)
{
    // The name ties the format to a column of the data, so it is stored in the same section as the
    // format it belongs to.
    stored.Value(section, "FieldName", format.FieldName);
    format.Exchange(stored, section);
}

/// The options that live in the writers only, in sections of their own beside the engine's.
void ExchangeWriterObjects(TExportEngine& engine, TExportTemplate& stored)
{
    // The type matters on saving only. On loading `wanted` is true before it looks at the type, so
    // the value given here is a mere filler, and whatever the file holds is read.
    const TAllowedExport type = stored.IsLoading ? TAllowedExport::aeODT : *engine.ExportType;
    const auto wanted = [&](const char* name) { return stored.IsLoading || IsStoredForType(name, type); };
    if (wanted("XLSOptions"))
        ExchangeXLSOptions(stored, engine.XLS.Options);
    // Strip styles, field formats, cells and merged cells are exchanged without asking `wanted`.
    // IsStoredForType has no rule for their names either, so they are written for every export
    // type.
    ExchangeList(stored, Sub(Root, "XLSStripStyles"), engine.XLS.StripStyles,
                 [](TExportTemplate& s, const char* name, TxlsFormat& format) { format.Exchange(s, name); });
    ExchangeList(stored, Sub(Root, "XLSFieldFormats"), engine.XLS.FieldFormats, ExchangeFieldFormat);
    if (wanted("XLSHyperlinks"))
        ExchangeItems(stored, Sub(Root, "XLSHyperlinks"), engine.XLS.Hyperlinks);
    if (wanted("XLSNotes"))
        ExchangeItems(stored, Sub(Root, "XLSNotes"), engine.XLS.Notes);
    if (wanted("XLSCharts"))
        ExchangeItems(stored, Sub(Root, "XLSCharts"), engine.XLS.Charts);
    ExchangeItems(stored, Sub(Root, "XLSCells"), engine.XLS.Cells);
    ExchangeItems(stored, Sub(Root, "XLSMergedCells"), engine.XLS.MergedCells);
    if (wanted("RTFOptions"))
        ExchangeRTF(stored, engine.RTF.Options);
    if (wanted("HTMLOptions"))
        ExchangeHTML(stored, engine.HTML);
    if (wanted("PDFOptions"))
        ExchangePDF(stored, engine.PDF.Options);
}

/// The engine's members that have sections, in the order in which it declares them: a template holds their sections in
/// this order, each followed by the sections below it.
const char* const StoredObjects[] = {
    "Options",        "Formats",         "XLSOptions",   "XLSHyperlinks",  "XLSNotes",   "XLSCharts",
    "XLSStripStyles", "XLSFieldFormats", "XLSCells",     "XLSMergedCells", "MDBOptions", "HTMLOptions",
    "RTFOptions",     "PDFOptions",      "ASCIIOptions", "SQLOptions",
};

// Gives the sort key of a section: 0 for the root, 1 to 16 for the objects in the order of
// StoredObjects, and 17 for the rest. XLSNotes and the sections below it get 5, for example, which
// keeps them together between the hyperlinks and the charts.
int SectionRank(const QString& section)
{
    const QString root = ExportTemplateRoot;
    if (SameText(section, root))
        return 0;
    for (int rank = 0; rank < int(std::size(StoredObjects)); ++rank) {
        const QString object = QString::fromUtf8(Sub(Root, StoredObjects[rank]));
        // The backslash is part of the tested prefix, so that an object does not claim another one
        // whose name merely begins with its own.
        if (SameText(section, object) || section.startsWith(object + '\\', Qt::CaseInsensitive))
            return rank + 1;
    }
    return int(std::size(StoredObjects)) + 1;
}

// The sectioned form.

bool ReadBoolean(const TIniFile& ini, const QString& section, const QString& key, bool defaultValue)
{
    bool ok = false;
    const int number = ini.ReadString(section, key).trimmed().toInt(&ok);
    // Flags are numbers in this form: "0" is false and "1" or "-1" is true. Text that is no whole
    // number, a missing key included, gives the default.
    return ok ? number != 0 : defaultValue;
}

// Bad text, or a number too large for an int, gives the default without an error, unlike
// ExchangeFloat. No range is checked, so callers that turn the result into an enum have to test it
// first.
int ReadNumber(const TIniFile& ini, const QString& section, const QString& key, int defaultValue)
{
    bool ok = false;
    const int number = ini.ReadString(section, key).trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

double ReadFloat(const TIniFile& ini, const QString& section, const QString& key, double defaultValue)
{
    bool ok = false;
    const double number = ini.ReadString(section, key).trimmed().toDouble(&ok);
    // As with the whole numbers, unreadable text falls back to the default; the decimal sign is a
    // point.
    return ok ? number : defaultValue;
}

TColor ReadColor(const TIniFile& ini, const QString& section, const QString& key, const char* defaultValue)
{
    const QString text = ini.ReadString(section, key, defaultValue);
    if (const auto color = StringToColor(text))
        return *color;
    // Reached when the file's text is no colour. The default is text in the same notation as the
    // file's and has to be parsed too, with black as the last resort.
    return StringToColor(defaultValue).value_or(clBlack);
}

QString ReadText(const TIniFile& ini, const QString& section, const QString& key, const QString& defaultValue)
{
    // Tests for the key and not for empty text, so a value that was deliberately left empty stays
    // empty and does not turn into the default.
    return ini.ValueExists(section, key) ? ini.ReadString(section, key) : defaultValue;
}

QStringList SectionValues(const TIniFile& ini, const QString& section)
{
    // The keys are dropped and only the order of the entries counts, so these sections act as
    // plain lists of lines.
    QStringList values;
    for (const auto& entry : ini.ReadSection(section))
        values += entry.second;
    return values;
}

/// The sections whose names begin with the prefix, in any case.
QStringList SectionsWithPrefix(const TIniFile& ini, const QString& prefix)
{
    QStringList sections;
    for (const QString& section : ini.Sections())
        if (section.startsWith(prefix, Qt::CaseInsensitive))
            sections += section;
    return sections;
}

/// The library's section readers take a template; reading never writes into the file.
TExportTemplate Reader(const TIniFile& ini)
{
    // The second argument sets IsLoading, which makes the Exchange methods read.
    return TExportTemplate(const_cast<TIniFile&>(ini), true);
}

void ReadSectionedXLS(TExportEngine& engine, const TIniFile& ini)
{
    TExportTemplate stored = Reader(ini);
    TZundel4XLS& xls = engine.XLS;
    xls.Options.PageHeader = ReadText(ini, "XLS", "PageHeader", {});
    xls.Options.PageFooter = ReadText(ini, "XLS", "PageFooter", "Page &P of &N");
    xls.Options.SheetTitle = ReadText(ini, "XLS", "SheetTitle", "Sheet 1");
    // -1 stands for a missing or unreadable key and fails the range test, so the present strip
    // type is kept. The same happens with a number above 2, which would be no valid enumerator.
    if (const int strip = ReadNumber(ini, "XLS", "StripType", -1); strip >= 0 && strip <= 2)
        xls.StripType = static_cast<TxlsStripType>(strip);
    xls.AutoCalcColWidth = ReadBoolean(ini, "XLS", "AutoCalcColWidth", true);

    for (const QString& section : SectionsWithPrefix(ini, "XLS_FIELD_")) {
        // The ten characters of the prefix are cut off, so XLS_FIELD_PRICE gives PRICE. Formats
        // are only updated here, not created: the engine must already hold an entry for the field,
        // or the section is passed over.
        const QString field = section.mid(10);
        const auto format = std::ranges::find_if(
            xls.FieldFormats, [&](const TxlsFieldFormat& f) { return SameText(f.FieldName, field); });
        if (format != xls.FieldFormats.end())
            format->Exchange(stored, section.toUtf8());
    }
    for (const QString& section : SectionsWithPrefix(ini, "XLS_OPTION_")) {
        // Removes the eleven characters of the prefix and compares in upper case. A name outside
        // the five below gives a null pointer, and its section is skipped.
        const QString name = section.mid(11).toUpper();
        TxlsFormat* format = name == "HEADER"      ? &xls.Options.HeaderFormat
                             : name == "CAPTION"   ? &xls.Options.CaptionsFormat
                             : name == "AGGREGATE" ? &xls.Options.AggregateFormat
                             : name == "FOOTER"    ? &xls.Options.FooterFormat
                             : name == "HYPERLINK" ? &xls.Options.HyperlinkFormat
                                                   : nullptr;
        if (format)
            format->Exchange(stored, section.toUtf8());
    }

    // The lists are replaced by what the file holds, even if that is nothing. FieldFormats is not
    // cleared, because the loop above has just updated its entries.
    xls.StripStyles.clear();
    xls.Hyperlinks.Clear();
    xls.Notes.Clear();
    xls.Charts.Clear();
    xls.Cells.Clear();
    xls.MergedCells.Clear();
    QStringList sections = ini.Sections();
    // Items are added in the text order of their section names, whatever their order in the file.
    // As text, a name ending in 10 comes before one ending in 2, unless the numbers are padded
    // with zeros.
    std::ranges::sort(sections);
    const auto starts = [](const QString& section, const char* prefix) {
        return section.startsWith(prefix, Qt::CaseInsensitive);
    };
    for (const QString& section : sections) {
        const QByteArray name = section.toUtf8();
        // The `contains` tests below are case-sensitive, hence the upper-case copy. Names with
        // _LINES or _SERIES_ share the prefix of a note or a chart and would otherwise each add
        // one more item to the list.
        const QString upper = section.toUpper();
        if (starts(section, "XLS_STYLE_"))
            xls.StripStyles.emplace_back().Exchange(stored, name);
        else if (starts(section, "XLS_HYPERLINK_"))
            xls.Hyperlinks.Add().Exchange(stored, name);
        else if (starts(section, "XLS_NOTE_") && !upper.contains("_LINES"))
            xls.Notes.Add().Exchange(stored, name);
        else if (starts(section, "XLS_CHART_") && !upper.contains("_SERIES_"))
            xls.Charts.Add().Exchange(stored, name);
        else if (starts(section, "XLS_CELL_"))
            xls.Cells.Add().Exchange(stored, name);
        else if (starts(section, "XLS_MERGED_CELL_"))
            xls.MergedCells.Add().Exchange(stored, name);
    }
}

void ReadSectionedRTF(TExportEngine& engine, const TIniFile& ini)
{
    TExportTemplate stored = Reader(ini);
    TRTFOptions& options = engine.RTF.Options;
    // A style whose section is missing keeps its present values.
    for (const auto& [section, style] : {std::pair{"RTF_STYLE_HEADER", &options.HeaderStyle},
                                         {"RTF_STYLE_CAPTION", &options.CaptionStyle},
                                         {"RTF_STYLE_DATA", &options.DataStyle},
                                         {"RTF_STYLE_FOOTER", &options.FooterStyle}})
        if (ini.SectionExists(section))
            style->Exchange(stored, section);
    // The strip styles, unlike the four above, are replaced as a whole: a file without such
    // sections leaves the list empty. They are added in the order in which the file lists them,
    // without sorting.
    options.StripStyles.clear();
    for (const QString& section : SectionsWithPrefix(ini, "RTF_STRIP_STYLE_")) {
        TrtfStyle& style = options.StripStyles.emplace_back();
        style.Exchange(stored, section.toUtf8());
    }
    // As in the XLS reader, -1 marks a missing key, and a value out of range leaves the option
    // alone.
    if (const int orientation = ReadNumber(ini, "RTF", "PageOrientation", -1); orientation == 0 || orientation == 1)
        options.PageOrientation = static_cast<TZundelPageOrientation>(orientation);
    if (const int strip = ReadNumber(ini, "RTF", "StripType", -1); strip >= 0 && strip <= 2)
        options.StripType = static_cast<TrtfStripType>(strip);
}

void ReadSectionedHTML(TExportEngine& engine, const TIniFile& ini)
{
    TZundel4HTML& html = engine.HTML;
    const QString s = "HTML";
    // Only the title falls back to its present value. The other keys of this section have fixed
    // defaults, so what the engine held before does not show through.
    html.Title = ReadText(ini, s, "Title", html.Title);
    html.UsingCSS = ReadNumber(ini, s, "CSS", 0) == 1 ? TUsingCSS::usExternal : TUsingCSS::usInternal;
    html.CSSFileName = ReadText(ini, s, "CSSFile", {});
    html.OverwriteCSSFile = ReadBoolean(ini, s, "OverwriteCSSFile", true);
    html.MaxRecords = ReadNumber(ini, s, "FileRecCount", 0);
    // The file has no key for this switch; it follows from the record count. A FileRecCount of 500
    // turns it on, 0 or a missing key turns it off.
    engine.HTMLOptions.UseMultiFile = html.MaxRecords > 0;
    html.GenerateIndex = ReadBoolean(ini, s, "GenerateIndex", true);
    TZundelHTMLNavigation& links = html.Navigation;
    links.IndexLinkTemplate = ReadText(ini, s, "IndexLinkTemplate", "Page_");
    links.OnTop = ReadBoolean(ini, s, "NavigationOnTop", true);
    links.OnBottom = ReadBoolean(ini, s, "NavigationOnBottom", true);
    links.IndexLinkTitle = ReadText(ini, s, "IndexLinkTitle", "Index");
    links.FirstLinkTitle = ReadText(ini, s, "FirstLinkTitle", "First");
    links.PriorLinkTitle = ReadText(ini, s, "PriorLinkTitle", "Prior");
    links.NextLinkTitle = ReadText(ini, s, "NextLinkTitle", "Next");
    links.LastLinkTitle = ReadText(ini, s, "LastLinkTitle", "Last");
    THTMLOptions& page = html.HTMLOptions;
    TTableOptions& table = html.TableOptions;
    page.TextFont.Name = ReadText(ini, s, "FontName", "Arial");
    page.BackgroundFileName = ReadText(ini, s, "BackgroundFile", {});
    const QString bodyAttributes = ReadText(ini, s, "BodyAdvanced", {});
    // The file holds the attributes as one string, the option as a list. Empty text has to become
    // an empty list, since a list of one empty line would not be the same.
    page.AdvancedAttributes = bodyAttributes.isEmpty() ? QStringList() : QStringList{bodyAttributes};
    table.CellPadding = ReadNumber(ini, s, "CellPadding", 4);
    table.CellSpacing = ReadNumber(ini, s, "CellSpacing", 1);
    table.Border = ReadNumber(ini, s, "BorderWidth", 1);
    table.BackgroundFileName = ReadText(ini, s, "TableBackground", {});
    table.AdvancedAttributes = ReadText(ini, s, "TableAdvanced", {});
    page.TextFont.Color = ReadColor(ini, s, "FontColor", "$00FFFFFF");
    page.BackgroundColor = ReadColor(ini, s, "BackgroundColor", "$00993333");
    table.HeadersRowBgColor = ReadColor(ini, s, "HeadBackgroundColor", "$000000FF");
    table.HeadersRowFontColor = ReadColor(ini, s, "HeadFontColor", "$00FFFFFF");
    table.TableBgColor = ReadColor(ini, s, "EvenRowBackgroundColor", "$00FFFFFF");
    table.TableFontColor = ReadColor(ini, s, "DataFontColor", "clBlack");
    table.OddRowBgColor = ReadColor(ini, s, "OddRowBackgroundColor", "$00F3F3F3");
    page.LinkColor = ReadColor(ini, s, "LinkColor", "clRed");
    page.VLinkColor = ReadColor(ini, s, "VLinkColor", "clPurple");
    page.ALinkColor = ReadColor(ini, s, "ALinkColor", "clBlue");
    html.SetHTMLTemplate(THTMLTemplate::htCustom);
}

void ReadSectionedPDF(TExportEngine& engine, const TIniFile& ini)
{
    TPDFOptions& options = engine.PDF.Options;
    const QString s = "PDF";
    options.ColSpacing = ReadFloat(ini, s, "ColSpacing", 3.0);
    options.RowSpacing = ReadFloat(ini, s, "RowSpacing", 1.0);
    options.GridLineWidth = ReadNumber(ini, s, "GridLineWidth", 1);
    TZundelPDFPageOptions& page = options.PageOptions;
    // The order of the page settings matters: format first, then orientation, then the size, which
    // is that of the turned page. The present format is the default, so a missing key sets it
    // again unchanged, and a number outside the enum is ignored.
    const int format = ReadNumber(ini, s, "PageFormat", static_cast<int>(page.PageFormat()));
    if (format >= 0 && format <= static_cast<int>(TZundelPageFormat::pfUser))
        page.SetPageFormat(static_cast<TZundelPageFormat>(format));
    if (const int units = ReadNumber(ini, s, "PageUnits", static_cast<int>(page.Units)); units >= 0 && units <= 2)
        page.Units = static_cast<TZundelUnits>(units);
    if (const int turn = ReadNumber(ini, s, "PageOrientation", static_cast<int>(page.Orientation()));
        turn == 0 || turn == 1)
        page.SetOrientation(static_cast<TZundelPageOrientation>(turn));
    // The lengths are held in points already, which is what the file holds.
    if (page.PageFormat() == TZundelPageFormat::pfUser)
        page.SetSize({ReadNumber(ini, s, "PageWidth", page.Size().width()),
                      ReadNumber(ini, s, "PageHeight", page.Size().height())});
    QMargins& margins = page.Margins;
    // The arguments are evaluated before the assignment, so each missing key falls back to the old
    // margin on its side.
    margins = QMargins(ReadNumber(ini, s, "PageMarginLeft", margins.left()),
                       ReadNumber(ini, s, "PageMarginTop", margins.top()),
                       ReadNumber(ini, s, "PageMarginRight", margins.right()),
                       ReadNumber(ini, s, "PageMarginBottom", margins.bottom()));
    for (const auto& [section, font] : {std::pair{"PDF_OPTION_HEADER", &options.HeaderFont},
                                        {"PDF_OPTION_CAPTION", &options.CaptionFont},
                                        {"PDF_OPTION_DATA", &options.DataFont},
                                        {"PDF_OPTION_FOOTER", &options.FooterFont}}) {
        if (!ini.SectionExists(section))
            continue;
        // Fonts and encodings are stored as numbers. A missing key and a number out of range are
        // treated apart: the first gives the default in the call, the second the enumerator at the
        // end of the expression.
        const int name = ReadNumber(ini, section, "FontName", 8);
        font->BaseFont = name >= 0 && name <= static_cast<int>(TPDFFontName::poZapfDingbats)
                             ? static_cast<TPDFFontName>(name)
                             : TPDFFontName::poTimesRoman;
        const int encoding = ReadNumber(ini, section, "FontEncoding", 1);
        font->FontEncoding = encoding >= 0 && encoding <= 3 ? static_cast<TPDFFontEncoding>(encoding)
                                                            : TPDFFontEncoding::poWinAnsiEncoding;
        font->FontSize = ReadNumber(ini, section, "FontSize", 10);
        font->FontColor = ReadColor(ini, section, "FontColor", "clBlack");
    }
}

} // namespace

// Decides whether an object's section belongs in a template of the given type. For aeDOC,
// RTFOptions is kept and PDFOptions left out. A name without a rule is stored for every type, so a
// new object is written everywhere until it gets one. Names are compared exactly, case included.
bool IsStoredForType(const QString& name, TAllowedExport type)
{
    static const QList<std::pair<QString, QList<TAllowedExport>>> rules = {
        {"XLSOptions", {aeXLS}},   {"XLSHyperlinks", {aeXLS}},     {"XLSNotes", {aeXLS}},
        {"XLSCharts", {aeXLS}},    {"RTFOptions", {aeRTF, aeDOC}}, {"MDBOptions", {aeMDB}},
        {"HTMLOptions", {aeHTML}}, {"PDFOptions", {aePDF}},        {"ASCIIOptions", {aeTXT, aeCSV}},
        {"XMLOptions", {aeXML}},   {"SQLOptions", {aeSQL}},
    };
    for (const auto& [rule, types] : rules)
        if (rule == name)
            return types.contains(type);
    return true;
}

void WriteStoredTemplate(TExportEngine& engine, TIniFile& ini)
{
    const TAllowedExport type = engine.ExportType;
    // The filter is asked for each settings group by name, and leaves out those that belong to
    // other export types. ExchangeWriterObjects applies the same rules to the writers' objects.
    SaveToIniSection(engine, ini, ExportTemplateRoot,
                     [type](const TSettingsGroup&, const QString& name) { return IsStoredForType(name, type); });
    TExportTemplate stored(ini, false);
    ExchangeWriterObjects(engine, stored);
    // Sorting has to come last, because the two steps before add sections independently of each
    // other, and parts of one object can come from both.
    ini = ArrangedSections(ini, SectionRank);
}

void ReadStoredTemplate(TExportEngine& engine, const TIniFile& ini)
{
    // A file that names the root among its sections, also as part of a name, is read.
    if (!ini.Sections().join(u',').contains(QString(ExportTemplateRoot), Qt::CaseInsensitive))
        return;
    // The engine's own settings are loaded first and the writers' objects after them, in the same
    // order as on saving. A file that fails the test above leaves the engine untouched and raises
    // no error.
    LoadFromIniSection(engine, ini, ExportTemplateRoot);
    TExportTemplate stored(const_cast<TIniFile&>(ini), true);
    ExchangeWriterObjects(engine, stored);
}

void ReadSectionedTemplate(TExportEngine& engine, const TIniFile& ini)
{
    const QString general = "GENERAL";
    engine.FileName = ReadText(ini, general, "FileName", {});
    const int type = ReadNumber(ini, general, "ExportType", 0);
    // A missing type reads as 0; a negative number or one past the last type becomes XLS. The
    // switch below depends on this value, so it has to be set before the format's own sections are
    // read.
    engine.ExportType = type >= 0 && type < AllowedExportCount ? static_cast<TAllowedExport>(type) : aeXLS;
    TExportOptions& options = engine.Options;
    options.ShowFile = ReadBoolean(ini, general, "ShowFile", false);
    options.PrintFile = ReadBoolean(ini, general, "PrintFile", false);
    options.ExportEmpty = ReadBoolean(ini, general, "ExportEmpty", true);
    options.ExportRecCount = ReadNumber(ini, general, "ExportRecCount", 0);
    options.SkipRecCount = ReadNumber(ini, general, "SkipRecCount", 0);
    options.AllowCaptions = ReadBoolean(ini, general, "AllowCaptions", true);

    TExportFormats& formats = engine.Formats;
    // A missing format keeps the one the engine has, whereas the options above take fixed
    // defaults.
    for (const auto& [key, format] : {std::pair{"Integer", &formats.IntegerFormat},
                                      {"Float", &formats.FloatFormat},
                                      {"Date", &formats.DateFormat},
                                      {"Time", &formats.TimeFormat},
                                      {"DateTime", &formats.DateTimeFormat},
                                      {"Currency", &formats.CurrencyFormat},
                                      {"BooleanTrue", &formats.BooleanTrue},
                                      {"BooleanFalse", &formats.BooleanFalse},
                                      {"NullString", &formats.NullString}})
        *format = ReadText(ini, "FORMATS", key, *format);

    // The three lists are replaced outright: a file without the section leaves the list empty.
    engine.ExportedFields = SectionValues(ini, "FIELDS");
    engine.Header = SectionValues(ini, "HEADER");
    engine.Footer = SectionValues(ini, "FOOTER");

    // Only the sections of the chosen type are read, and the settings of the other writers stay as
    // they were. DOC and RTF share one reader, as they share RTFOptions in IsStoredForType.
    switch (*engine.ExportType) {
    case aeXLS:
        ReadSectionedXLS(engine, ini);
        break;
    case aeMDB:
        engine.Access.TableName = ReadText(ini, "ACCESS", "TableName", "EXPORT_TABLE");
        engine.Access.AutoCreateTable = ReadBoolean(ini, "ACCESS", "CreateTable", true);
        break;
    case aeDOC:
    case aeRTF:
        ReadSectionedRTF(engine, ini);
        break;
    case aeHTML:
        ReadSectionedHTML(engine, ini);
        break;
    case aePDF:
        ReadSectionedPDF(engine, ini);
        break;
    case aeTXT:
        engine.ASCII.AutoCalcColWidth = ReadBoolean(ini, "TXT", "AutoCalcColWidth", true);
        engine.ASCII.TXTSpacing = ReadNumber(ini, "TXT", "Spacing", 1);
        break;
    case aeCSV:
        engine.ASCII.CSVQuoteStrings = ReadBoolean(ini, "CSV", "QuoteStrings", true);
        engine.ASCII.CSVQuoteCaptions = ReadBoolean(ini, "CSV", "QuoteCaptions", true);
        engine.ASCII.CSVQuote = SettingTextToChar(ReadText(ini, "CSV", "Quote", "\""));
        // Without a Comma key the separator is the list separator of the system, so the same file
        // can give different results on machines with different regional settings.
        engine.ASCII.CSVComma =
            SettingTextToChar(ReadText(ini, "CSV", "Comma", QString(TFormatSettings::System().ListSeparator)));
        break;
    case aeXML:
        engine.XML.Options.StandAlone = ReadBoolean(ini, "XML", "Standalone", true);
        engine.XML.Options.Encoding = ReadText(ini, "XML", "Encoding", {});
        // Just 1 selects the Access layout; any other number, and a missing key, gives Datapacket
        // 2.
        engine.XML.Options.DocumentType =
            ReadNumber(ini, "XML", "DocumentType", 0) == 1 ? TZundelXMLType::xtAccess : TZundelXMLType::xtDatapacket2;
        engine.XML.Options.ExportXSDSchema = ReadBoolean(ini, "XML", "ExportXSDSchema", false);
        break;
    default:
        break;
    }
}

void SaveExportTemplate(TExportEngine& engine, const QString& fileName)
{
    // A template holds only what this write produces; an old one stays when the write fails.
    TIniFile ini;
    // The whole text is built in memory before the file is touched, so an exception while
    // collecting the settings leaves the disk unchanged.
    WriteStoredTemplate(engine, ini);
    WriteFileSafely(fileName, ini.Text().toUtf8());
}

void LoadExportTemplate(TExportEngine& engine, const QString& fileName)
{
    const TIniFile ini(fileName);
    // The stored form keeps its sections under the root name, so a section called GENERAL marks
    // the sectioned form. It is tested first, and a file that has both is read as sectioned.
    if (ini.SectionExists("GENERAL"))
        ReadSectionedTemplate(engine, ini);
    else
        ReadStoredTemplate(engine, ini);
}

void TExportEngine::LoadFromIni()
{
    // The engine's own IniFileName names the file; its layout is detected in the same way as for a
    // direct call.
    LoadExportTemplate(*this, IniFileName);
}

} // namespace quillon
