#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillon {

// A report as it is designed: pages of bands, and on the bands the objects that print. Lengths of objects and bands are
// in pixels at 96 per inch, those of the paper in millimetres, as the report file keeps them. It holds no data and
// no connection; data sets are bound by name when the report is prepared (report_data.h). Any thread, one at a time.

enum class TReportPageKind { Data, Report, Dialog };

/// The kinds of band, in the order in which a new report lists them.
enum class TBandKind {
    ReportTitle,
    ReportSummary,
    PageHeader,
    PageFooter,
    Header,
    Footer,
    MasterData,
    DetailData,
    SubdetailData,
    GroupHeader,
    GroupFooter,
};

inline constexpr TBandKind AllBandKinds[] = {
    TBandKind::ReportTitle,   TBandKind::ReportSummary, TBandKind::PageHeader,  TBandKind::PageFooter,
    TBandKind::Header,        TBandKind::Footer,        TBandKind::MasterData,  TBandKind::DetailData,
    TBandKind::SubdetailData, TBandKind::GroupHeader,   TBandKind::GroupFooter,
};

enum class TObjectKind { Text, Line, Picture, RichText };
enum class THorzAlign { Left, Center, Right, Block };
enum class TVertAlign { Top, Center, Bottom };
enum class TStretchMode { None, ActualHeight, MaxHeight };

/// The sides of a frame, as the file numbers them.
enum TFrameSide : int { fsLeft = 1, fsRight = 2, fsTop = 4, fsBottom = 8 };

struct TReportFont {
    QString Name = "Arial";
    /// In pixels.
    int Height = 13;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
    /// The character set number that the file keeps for the font (1, the default one). Text here is Unicode and
    /// each letter finds a font that has it, so the number picks no letters when the text is drawn.
    int Charset = DefaultCharset;
    static constexpr int DefaultCharset = 1;

    QFont ToQFont() const;
    bool operator==(const TReportFont&) const = default;
};

/// A text, a line, a picture or a rich text on a band.
struct TReportObject {
    TObjectKind Kind = TObjectKind::Text;
    QString Name;
    /// Relative to its band.
    QRectF Rect;
    /// A text or rich text: what it shows, with expressions in square brackets; rich text is HTML.
    QString Text;
    /// With both set, the text is the field's value.
    QString DataSet;
    QString DataField;
    bool AllowExpressions = true;
    /// "Vertical strip" and "Horizontal strip" styles fill every other row; empty for no highlight.
    QString HighlightCondition;
    QColor HighlightColor;
    TReportFont Font;
    THorzAlign HAlign = THorzAlign::Left;
    TVertAlign VAlign = TVertAlign::Top;
    bool WordWrap = true;
    /// A text is as wide as it prints on one line, from its left edge.
    bool AutoWidth = false;
    TStretchMode Stretch = TStretchMode::None;
    int Frame = 0;
    double FrameWidth = 1;
    QColor FrameColor = Qt::black;
    /// Invalid for none.
    QColor Fill;
    /// The file's number for the object, which the report creation wizard uses to find its own objects again.
    QString TagText;
    /// A picture.
    QImage Picture;
    bool KeepAspectRatio = true;
};

struct TReportBand {
    TBandKind Kind = TBandKind::MasterData;
    QString Name;
    double Top = 0;
    double Height = 20;
    /// The user name of the data set of a data band.
    QString DataSet;
    /// A data band without a data set prints this many times.
    int RowCount = 0;
    /// A group header: the expression whose change starts a group.
    QString Condition;
    bool StartNewPage = false;
    bool PrintIfDetailEmpty = false;
    bool ReprintOnNewPage = false;
    bool Stretched = false;
    /// A band taller than the rest of the page goes on over the next pages, its rich texts cut between lines.
    bool AllowSplit = false;
    bool Visible = true;
    int Tag = 0;
    /// A data band of more than one column prints its rows down the first column, then down the next, and its
    /// header over every column. Width and gap are millimetres, as the paper's; a width of 0 shares the print area
    /// out among the columns. Inside the columns of another band its own are not used.
    int Columns = 0;
    double ColumnWidth = 0;
    double ColumnGap = 0;
    std::vector<TReportObject> Objects;

    bool IsData() const;
    TReportObject* FindObject(const QString& name);
    /// In pixels, over a print area of that width.
    double ColumnWidthPixels(double areaWidth) const;
    double ColumnGapPixels() const;
};

/// A data set that the report knows: a query of the access layer, a data set that the host hands over by its name,
/// or rows counted out. A query's parameters are expressions; with a master, variables of the same name as the
/// master's fields take their values.
enum class TDataSetKind { Query, Host, Counted };

struct TReportDataSet {
    struct TParameter {
        QString Name;
        QString Expression;
    };

    TDataSetKind Kind = TDataSetKind::Host;
    QString Name;
    /// The name by which bands and expressions call it.
    QString UserName;
    QString Database;
    QString SQL;
    QString Master;
    std::vector<TParameter> Parameters;
    /// Rows of a counted data set.
    int RangeEndCount = 1;
    int Tag = 0;
    /// Where the designer shows it on the data page.
    QPointF Position;
};

/// A connection of the report to a registered database. The report never holds a password: whoever prepares the
/// report finds it in the registration.
struct TReportDatabase {
    QString Name;
    QString DatabaseName;
    QString Login;
    QString OracleHome;
    QString ConnectAs = "caNormal";
    bool LoginPrompt = false;
    int Tag = -1;

    bool operator==(const TReportDatabase&) const = default;
};

struct TReportPage {
    TReportPageKind Kind = TReportPageKind::Report;
    QString Name;
    /// Of the paper, in millimetres.
    double PaperWidth = 210;
    double PaperHeight = 297;
    int PaperSize = 9;
    bool Landscape = false;
    double LeftMargin = 10;
    double RightMargin = 10;
    double TopMargin = 10;
    double BottomMargin = 10;
    /// A report page that goes on where the report page before it ended, instead of on a new sheet.
    bool PrintOnPreviousPage = false;
    std::vector<TReportBand> Bands;
    /// A data page.
    std::vector<TReportDatabase> Databases;
    std::vector<TReportDataSet> DataSets;
    /// A dialog page's controls as the file has them: they are kept, but not shown.
    QByteArray DialogXml;

    /// Of the paper as it is turned, in pixels.
    QSizeF PaperPixels() const;
    QRectF PrintArea() const;
    TReportBand* FindBand(const QString& name);
};

struct TReportVariable {
    QString Name;
    QString Value;
};

class TReport {
public:
    static constexpr double PixelsPerMillimetre = 96 / 25.4;

    TReport();

    std::vector<TReportPage> Pages;
    std::vector<TReportVariable> Variables;
    QString Script;
    /// The page count is known before the first page prints, so that "page N of M" can be given.
    bool DoublePass = true;
    QString Name;
    /// Where the windows that show the report keep their settings for it, such as the zoom of the preview. It is not
    /// kept in the file; each window that shows a report gives it a place of its own.
    QString SettingsKey = "\\Software\\Fast Reports";

    /// Empties it to a data page named "Data", a report page "Page1" on A4 and a script that does nothing.
    void Clear();
    TReportPage* FindPage(const QString& name);
    TReportPage* FirstPage(TReportPageKind kind);
    TReportDataSet* FindDataSet(const QString& userName);
    TReportDatabase* FindDatabase(const QString& name);
    /// Every data set of the data pages.
    std::vector<const TReportDataSet*> DataSets() const;
    /// A name of the form prefix and number that no object, band, page or data set has yet.
    QString UniqueName(const QString& prefix) const;
};

/// Gives the font of every text object of every page that character set.
void ApplyFontCharset(TReport& report, int charset);

QString BandKindName(TBandKind kind);
/// The caption that the designer shows.
QString BandKindCaption(TBandKind kind);

} // namespace quillon
