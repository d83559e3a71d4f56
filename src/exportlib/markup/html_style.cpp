/*
 * Holds the look of an HTML export and turns it into CSS. The colours and fonts live in
 * HTMLOptions and TableOptions, which SetHTMLTemplate fills from a table and ExchangeStyle reads
 * from or writes to an ini file. StyleSheet makes the rules for the whole page from them, and
 * StyleAttribute makes the inline style of a cell that departs from them.
 */
#include "exportlib/markup/html_style.h"

#include "exportlib/export_template.h"
#include "exportlib/export_text.h"
#include "foundation/format.h"
#include "foundation/text.h"

#include <QFile>

namespace quillon {
namespace {

/// As 0xRRGGBB, from htBW on, in the order of SetHTMLTemplate.
constexpr int TemplateColors[][10] = {
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0x000000, 0xffffff, 0xffffff, 0x000000, 0xf3f3f3},
    {0x333399, 0x69ef7d, 0xff00ff, 0x00ff00, 0xffffff, 0xff0000, 0xffffff, 0x007aec, 0xffffff, 0x006bce},
    {0x339966, 0x0066cc, 0x923fc1, 0x0000ff, 0xffffff, 0xcc0033, 0xffffff, 0xffffff, 0x000000, 0xfaf100},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0x808080, 0xffffff, 0xffffff, 0x000000, 0xeeeeee},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0xcec6b5, 0x000000, 0xdee7de, 0x000000, 0xfffbf0},
    {0x317676, 0xffe760, 0xcccc39, 0xffff00, 0xffffff, 0x3a9393, 0xffffff, 0x276262, 0xffe760, 0x367800},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x5f605f, 0xcfc890, 0x000000, 0xffffff, 0x5f605f, 0xffffcf},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0x068fe6, 0xffffff, 0xffffff, 0x000000, 0xfffcd9},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x004080, 0x336699, 0xffffff, 0xffffff, 0x000000, 0xffffcf},
};

// EndOfRule recognises the body's rule by its indent, so the two values must differ.
constexpr int BodyIndent = 9, RowIndent = 12;

QString Css(TColor color)
{
    return '#' + ColorToHex(color).toLower();
}

} // namespace

void THTMLStyle::SetHTMLTemplate(THTMLTemplate colors)
{
    // The old template is compared with the new one, so choosing the current template again keeps
    // colours that were changed since. htCustom is noted but sets no colours.
    if (std::exchange(m_template, colors) == colors || colors == THTMLTemplate::htCustom)
        return;
    // The template with the value 1 has row 0. htCustom has no row and has returned above.
    const int* rgb = TemplateColors[static_cast<int>(colors) - 1];
    // The order of these fields is that of the table's columns, so a change to one needs the same
    // change in the other. Each number is split into its bytes: 0x333399 gives red 51, green 51
    // and blue 153. The border colour is not part of a template and stays as it is.
    for (TColor* color :
         {&HTMLOptions.BackgroundColor, &HTMLOptions.LinkColor, &HTMLOptions.VLinkColor, &HTMLOptions.ALinkColor,
          &HTMLOptions.TextFont.Color, &TableOptions.HeadersRowBgColor, &TableOptions.HeadersRowFontColor,
          &TableOptions.TableBgColor, &TableOptions.TableFontColor, &TableOptions.OddRowBgColor}) {
        *color = TColor::FromRgb(*rgb >> 16, *rgb >> 8 & 0xFF, *rgb & 0xFF);
        ++rgb;
    }
    HTMLOptions.TextFont.Name = "Arial";
}

void THTMLStyle::SaveStyle(const QString& fileName)
{
    TIniFile ini(fileName);
    // False makes this a saving exchange. LoadStyle passes true to the same ExchangeStyle, so both
    // use the same keys.
    TExportTemplate stored(ini, false);
    ExchangeStyle(stored);
    ini.UpdateFile();
}

void THTMLStyle::LoadStyle(const QString& fileName)
{
    TIniFile ini(fileName);
    TExportTemplate stored(ini, true);
    ExchangeStyle(stored);
}

void THTMLStyle::ExchangeStyle(TExportTemplate& stored)
{
    using P = THTMLOptions;
    using T = TTableOptions;
    // These names are what style files contain, so renaming one would lose that setting from files
    // already saved. The three font keys reach into the font inside the options.
    static const TIniKeys<P> PageKeys{
        {"Background-color", &P::BackgroundColor},
        {"Font-color", &P::TextFont, &TExportFont::Color},
        {"Font-family", &P::TextFont, &TExportFont::Name},
        {"Font-size", &P::TextFont, &TExportFont::Size},
        {"LinkColor", &P::LinkColor},
        {"VLinkColor", &P::VLinkColor},
        {"ALinkColor", &P::ALinkColor},
    };
    // The even rows take their background from TableBgColor, the colour of the TrRows class. Of
    // the table options just these colours are stored, not the border width, the spacing or the
    // picture.
    static const TIniKeys<T> TableKeys{
        {"Header-bgcolor", &T::HeadersRowBgColor}, {"Header-color", &T::HeadersRowFontColor},
        {"Table-color", &T::TableFontColor},       {"Even_row-bgcolor", &T::TableBgColor},
        {"Odd_row-bgcolor", &T::OddRowBgColor},    {"Border-color", &T::BorderColor},
    };
    stored.Keys("HTML options", HTMLOptions, PageKeys);
    stored.Keys("Table options", TableOptions, TableKeys);
}

// Ends a rule that the caller has opened: adds the font lines and the closing brace.
QStringList THTMLStyle::EndOfRule(int indent) const
{
    QStringList lines;
    // A font name or size listed in DefaultOptions is left out, which leaves the choice to the
    // browser.
    if (!HTMLOptions.DefaultOptions.Contains(TDefaultOption::doFontName))
        lines += QString(indent, ' ') + Format("font-family: %s;", HTMLOptions.TextFont.Name);
    if (!HTMLOptions.DefaultOptions.Contains(TDefaultOption::doFontSize))
        lines += QString(indent, ' ') + Format("font-size: %dpt;", HTMLOptions.TextFont.Size);
    // The picture belongs to the body alone. It is the last declaration before the brace, so CSS
    // needs no semicolon after it.
    if (indent == BodyIndent && !HTMLOptions.BackgroundFileName.isEmpty())
        lines += Format("background-image: url(%s)", HTMLOptions.BackgroundFileName);
    return lines << "  }";
}

QStringList THTMLStyle::StyleSheet(bool withCaptions) const
{
    QStringList lines{Format("  BODY { background: %s; color: %s;", Css(HTMLOptions.BackgroundColor),
                             Css(HTMLOptions.TextFont.Color))};
    lines += EndOfRule(BodyIndent);
    lines += Format("  A:link { color: %s }", Css(HTMLOptions.LinkColor));
    lines += Format("  A:visited { color: %s }", Css(HTMLOptions.VLinkColor));
    lines += Format("  A:active { color: %s }", Css(HTMLOptions.ALinkColor));
    const auto addRule = [&](const char* head, TColor background, TColor text, const QStringList& more = {}) {
        lines += head;
        // A background colour on the cells would cover the table's picture, so it is left out when
        // the picture file exists. OpenTable makes the same test before it names the picture.
        if (!QFile::exists(TableOptions.BackgroundFileName))
            lines += Format("            background-color: %s;", Css(background));
        lines << Format("            color: %s;", Css(text)) << more << EndOfRule(RowIndent);
    };
    // OpenTable gives the ThRows class to caption cells, which are written under the same setting.
    if (withCaptions)
        addRule("  .ThRows { ", TableOptions.HeadersRowBgColor, TableOptions.HeadersRowFontColor,
                {"            font-weight: bold; text-align: center;"});
    // Both kinds of row share one text colour and differ in their background. GetExportColText
    // picks the class of each cell.
    addRule("  .TrRows {", TableOptions.TableBgColor, TableOptions.TableFontColor);
    addRule("  .TrOdd  {", TableOptions.OddRowBgColor, TableOptions.TableFontColor);
    if (TableOptions.BorderColor != clWhite)
        lines += Format("  .TrBC { background-color: %s }", Css(TableOptions.BorderColor));
    return lines;
}

// Lists just the differences from the page's font and the row's background. A bold cell of 12
// points, where the usual font is plain and has 10, gives "font-size: 12pt; font-weight: bold".
QString THTMLStyle::StyleAttribute(const TExportFont& font, TColor background, TColor rowBackground) const
{
    const TExportFont& usual = HTMLOptions.TextFont;
    QStringList items;
    if (background != rowBackground)
        items += "background-color: " + Css(background);
    if (!SameText(font.Name, usual.Name))
        items += "font-family: " + EscapeMarkup(font.Name);
    if (font.Size != usual.Size)
        items += Format("font-size: %dpt", font.Size);
    if (font.Color != usual.Color)
        items += "color: " + Css(font.Color);
    // A difference counts both ways: where the usual font is bold and the cell's is not,
    // "font-weight: normal" is written.
    for (const auto& [style, on, off] :
         {std::tuple{TFontStyle::fsBold, "font-weight: bold", "font-weight: normal"},
          {TFontStyle::fsItalic, "font-style: italic", "font-style: normal"},
          {TFontStyle::fsUnderline, "text-decoration: underline", "text-decoration: none"}})
        if (font.Style.Contains(style) != usual.Style.Contains(style))
            items += font.Style.Contains(style) ? on : off;
    // The leading blank lets the result follow another attribute directly, and no difference gives
    // an empty string. The closing quote must stay the last character, because GetExportColText
    // inserts a further item before it.
    return items.isEmpty() ? QString() : Format(" style=\"%s\"", items.join("; "));
}

} // namespace quillon
