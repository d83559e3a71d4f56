#pragma once

#include "exportlib/export_font.h"

#include <QStringList>

namespace quillon {

class TExportTemplate;

enum class THTMLTemplate {
    htCustom,
    htBW,
    htClassic,
    htColorFul,
    htGray,
    htMS_Money,
    htMurky,
    htOlive,
    htPlain,
    htSimple
};
/// What is left to the browser.
enum class TDefaultOption { doFontName, doFontSize };

struct THTMLOptions {
    TColor BackgroundColor, LinkColor, VLinkColor, ALinkColor;
    QString BackgroundFileName;
    TExportFont TextFont{"Arial", 12};
    EnumSet<TDefaultOption> DefaultOptions{TDefaultOption::doFontSize};
    /// Written as they are into the body's tag, such as "onload=...".
    QStringList AdvancedAttributes;
};

struct TTableOptions {
    int Border = 1;
    int CellPadding = 4;
    int CellSpacing = 1;
    TColor HeadersRowBgColor, HeadersRowFontColor, TableBgColor, TableFontColor, OddRowBgColor;
    /// White for none.
    TColor BorderColor = clWhite;
    QString BackgroundFileName;
    /// Written as they are into the table's tag.
    QString AdvancedAttributes;
};

/// The colours and the font of exported pages.
class THTMLStyle {
public:
    THTMLStyle() { SetHTMLTemplate(THTMLTemplate::htClassic); }

    THTMLTemplate HTMLTemplate() const { return m_template; }
    /// A change to any but htCustom takes that template's colours.
    void SetHTMLTemplate(THTMLTemplate colors);
    void SaveStyle(const QString& fileName);
    void LoadStyle(const QString& fileName);

    QStringList StyleSheet(bool withCaptions) const;
    /// The attribute, with its leading blank, for what differs from the sheet; empty when nothing does.
    QString StyleAttribute(const TExportFont& font, TColor background, TColor rowBackground) const;

    THTMLOptions HTMLOptions;
    TTableOptions TableOptions;

private:
    void ExchangeStyle(TExportTemplate& stored);
    QStringList EndOfRule(int indent) const;

    THTMLTemplate m_template = THTMLTemplate::htCustom;
};

} // namespace quillon
