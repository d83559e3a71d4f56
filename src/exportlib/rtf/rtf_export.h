#pragma once

#include "exportlib/export_font.h"
#include "exportlib/file_exporter.h"

namespace quillon {

class TSpooledText;

enum class TrtfTextAlignment { talLeft, talRight, talCenter, talFill };
enum class TrtfStripType { stNone, stCol, stRow };

struct TrtfStyle {
    void Exchange(TExportTemplate& stored, const char* section);
    void PaintSample(QPainter& painter, const QRect& box) const;

    TExportFont Font{"Arial", 10};
    TColor BackgroundColor = clWhite;
    TColor HighlightColor = clWhite;
    bool AllowHighlight = true;
    bool AllowBackground = true;
    TrtfTextAlignment Alignment = TrtfTextAlignment::talLeft;
};

struct TRTFOptions {
    /// "name=L", "name=C" or "name=R" entries.
    QStringList CaptionAligns;
    TrtfStyle CaptionStyle{.Font = {"Arial", 10, clBlack, {TFontStyle::fsBold}},
                           .Alignment = TrtfTextAlignment::talCenter};
    TrtfStyle DataStyle, HeaderStyle, FooterStyle;
    TZundelPageOrientation PageOrientation = TZundelPageOrientation::poPortrait;
    QList<TrtfStyle> StripStyles;
    TrtfStripType StripType = TrtfStripType::stNone;
};

/// Writes an RTF document of one table. The body waits on disk, since the tables of its fonts and colours come first.
class TZundel4RTF : public TZundel4FormatText {
public:
    TZundel4RTF();
    ~TZundel4RTF() override;

    TRTFOptions Options;
    std::function<void(TrtfStyle&style)> OnGetHeaderStyle, OnGetFooterStyle;
    std::function<void(int colNo, TrtfStyle& style)> OnGetCaptionStyle;
    std::function<void(int row, int col, TrtfStyle& style)> OnGetDataStyle;

protected:
    void BeginExport() override;
    void BeforeExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    void ReleaseOutput() override;
    QString EscapeString(const QString& text) const override;

private:
    QString FontRef(const TExportFont& font);
    QString ColorRef(const char* word, TColor color);
    struct TStyleTags {
        QString Alignment;
        /// The font, its colour and its attributes, and a blank.
        QString Run;
        QString Background, Highlight;
    };
    /// Adds the style's fonts and colours to their tables where they are new.
    TStyleTags Tags(const TrtfStyle& style);
    /// A data cell has the highlight before its group, and a caption in it.
    void WriteCell(const QString& text, const TrtfStyle& style, TZundelColAlign align, bool isData);
    void WriteBlock(const QStringList& lines, TrtfStyle style, const std::function<void(TrtfStyle&)>& adjust);
    TZundelColAlign CaptionAlignment(const TZundelColumn& column) const;

    std::unique_ptr<TSpooledText> m_body;
    QStringList m_fonts;
    QList<quint32> m_colors;
};

} // namespace quillon
