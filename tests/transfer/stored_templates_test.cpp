// Templates written by an earlier version of the program load unchanged, and are written back byte for byte.

#include "exportlib/support/stored_formats.h"
#include "foundation/files.h"
#include "support/testing.h"
#include "transfer/export/export_engine.h"
#include "transfer/export/export_template_file.h"
#include "transfer/import/import_engine.h"

#include <QTemporaryDir>

#include <functional>

namespace quillon {
namespace {

// Builds the path of a stored template in the source tree. These files are the reference for both
// directions: a test loads one from here, saves it under Path, and compares the result with the
// same file again. A save must therefore not go to a path from this function, or the reference
// would be overwritten and the comparison would pass on anything.
QString Stored(const QString& name)
{
    return test::SourcePath("tests/transfer/data/templates/" + name);
}

// Googletest builds a new fixture object for each test, so every test starts with an empty folder
// of its own.
class StoredTemplates : public testing::Test {
protected:
    // Gives the place for a file that a test writes. The tests that loop over several templates
    // use one name such as again.exp for each round, so a later save replaces the file of the
    // round before.
    QString Path(const QString& name) const { return Folder.filePath(name); }

    // Removes the directory with its contents when the fixture is destroyed, so files written
    // under Path do not outlive their test.
    QTemporaryDir Folder;
};

/// One setting of a stored template: the key it stands under, and the setting as text after a load.
struct Setting {
    // Serves as a label in failure messages and is not used to look anything up in the file. That
    // is why a row may carry a text that is no key, such as "FileRecCount, more than none".
    const char* Key;
    // Has to be in the exact form that the matching Text overload produces, for example "True" for
    // a bool, "44" for a comma and "ID|NAME" for a list.
    QString Expected;
    // Reads the current value from the engine on every call. The tests call it twice on one
    // engine, before the load to see that the value differs and after the load to see that it
    // matches.
    std::function<QString(const TExportEngine&)> Read;
};

// Passes text through unchanged, so that the macros below can wrap any value in Text without
// treating strings as a special case.
QString Text(const QString& value)
{
    return value;
}
// A string literal handed to Text would land here and give "True", because the conversion from
// pointer to bool ranks above the one to QString. Wrap a literal in a QString first.
QString Text(bool value)
{
    return value ? "True" : "False";
}
// Also takes the expected colours written as hexadecimal literals further down: Text(0x112233)
// gives "1122867", the same decimal text that a colour with this value gives.
QString Text(int value)
{
    return QString::number(value);
}
// QString::number keeps six significant digits and drops trailing zeros, so 2.25 becomes "2.25"
// and 3.0 becomes "3". A template value with more digits than that would be compared in rounded
// form.
QString Text(double value)
{
    return QString::number(value);
}
// Shows a character as its decimal code, which keeps separators readable in a failure message: a
// comma is "44", an apostrophe "39". A null character gives "0" and so stays distinct from a
// space, which gives "32".
QString Text(QChar value)
{
    return QString::number(value.unicode());
}
// Prints the stored number in decimal, not in hexadecimal, so an expected colour has to be given
// in decimal or built with Text.
QString Text(TColor value)
{
    return QString::number(value.Value);
}
// Joins the items with a bar, so ID, NAME and HIRED become "ID|NAME|HIRED" and a change in order
// or number shows. An empty list and a list of one empty string both give empty text, so expected
// lists need real content to tell the two apart.
QString Text(const QStringList& value)
{
    return value.join(u'|');
}
// Turns an enumerator into its number. Expected values mostly go through the same function, as in
// Text(TxlsStripType::ssRow), so those rows name the enumerator and keep working if its number
// changes. The constraint keeps this template away from types that are not enums, which have
// overloads of their own.
template <class E>
requires std::is_enum_v<E> QString Text(E value)
{
    return QString::number(static_cast<int>(value));
}
// Unwraps the option and calls Text again for the value inside, so rows can name an option and a
// plain field alike. For a built-in T, only overloads declared above this template are found,
// because argument-dependent lookup adds nothing for built-in types. An option of qint64 would
// thus not reach the overload for qint64 further down.
template <class T>
QString Text(const Option<T>& value)
{
    return Text(*value);
}
/// Name, size, colour, and bold, italic, underline and strike-out as 1 or 0.
QString Text(const TExportFont& font)
{
    // The four digits follow the order of the list below: "1010" means bold and underline are on,
    // italic and strike-out off. Changing that order would break every expected font text at once.
    QString styles;
    for (TFontStyle style :
         {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline, TFontStyle::fsStrikeOut})
        styles += font.Style.Contains(style) ? u'1' : u'0';
    // A font reads for example "Verdana 11 1193046 1010". The text is compared and not taken apart
    // again, so a name with spaces in it, such as Courier New, does no harm.
    return QStringList{font.Name, Text(font.Size), Text(font.Color), styles}.join(u' ');
}
/// The font, then background, highlight, whether each is used, and the alignment.
QString Text(const TrtfStyle& style)
{
    // Worked example: "Cambria 13 1 0100 2 3 True False 0" is an italic Cambria of size 13 in
    // colour 1, with background 2, highlight 3, highlight allowed, background not allowed, and
    // alignment 0. The highlight flag comes before the background flag, the reverse of the two
    // colours ahead of them.
    return QStringList{Text(style.Font),           Text(style.BackgroundColor), Text(style.HighlightColor),
                       Text(style.AllowHighlight), Text(style.AllowBackground), Text(style.Alignment)}
        .join(u' ');
}
// Puts the base font, size, colour and encoding first, then the flag for the user font and that
// font in its own four parts. In "4 14 1118481 2 True Georgia 15 6710886 1001" the user font
// begins at Georgia. It is printed even when the flag is False, so its settings are checked in
// that case too.
QString Text(const TPDFFont& font)
{
    return QStringList{Text(font.BaseFont),     Text(font.FontSize),    Text(font.FontColor),
                       Text(font.FontEncoding), Text(font.UseUserFont), Text(font.UserFont)}
        .join(u' ');
}

/// Name, size, colour, bold, italic and strike-out as 1 or 0, underline, and the two alignments.
QString Text(const TxlsFont& font, const TxlsAlignment& alignment)
{
    // Three digits here and not four, because underline is a value of its own in this font and not
    // a member of the style set. "011" means italic and strike-out.
    QString styles;
    for (TxlsFontStyle style : {TxlsFontStyle::xfsBold, TxlsFontStyle::xfsItalic, TxlsFontStyle::xfsStrikeOut})
        styles += font.Style.Contains(style) ? u'1' : u'0';
    // Worked example: "Aptos 11 0 100 0 1 0" is a bold Aptos of size 11 in colour 0, with
    // underline 0, horizontal alignment 1 and vertical alignment 0.
    return QStringList{font.Name,
                       Text(font.Size),
                       Text(font.Color),
                       styles,
                       Text(font.Underline),
                       Text(alignment.Horizontal),
                       Text(alignment.Vertical)}
        .join(u' ');
}
// Shows just the font and the alignment. Anything else the format holds is not covered by the rows
// that use this text, but by the comparison of the written file.
QString Text(const TxlsFormat& format)
{
    return Text(format.Font, format.Alignment);
}
// Begins with the same seven parts as a cell format and adds six. In "Leelawadee 17 0 010 2 3 2
// 1316897 3355443 1 35 2 4" the second half starts at 1316897: background, foreground, fill type
// 1, transparency 35, orientation 2 and gradient 4.
QString Text(const TxlsNoteFormat& format)
{
    return QStringList{Text(format.Font, format.Alignment),
                       Text(format.BackgroundColor),
                       Text(format.ForegroundColor),
                       Text(format.FillType),
                       Text(format.Transparency),
                       Text(format.Orientation),
                       Text(format.Gradient)}
        .join(u' ');
}

// Pastes the expression into the body of a lambda, so it is evaluated on each call of Read and not
// when the table is built. The expression must call the engine e, and it cannot use local
// variables of the surrounding function, since the lambda captures nothing. Commas in an argument
// need round brackets around them, as braces do not protect them from the preprocessor; hence the
// form QStringList({...}) in some rows.
#define SETTING(key, expected, value)                                                                                  \
    Setting                                                                                                            \
    {                                                                                                                  \
        key, expected, [](const TExportEngine& e) { return Text(value); }                                              \
    }

/// What every hand-written template below holds before the options of its format.
QList<Setting> CommonSettings(const QString& extension)
{
    // The extension only completes the file name: with "html" the first row expects
    // "/data/staff.html". The XLS rows belong here because the hand-written files of the other
    // formats carry those keys as well. The separators are character codes that fit the formats
    // above them: 47 is the slash of yyyy/mm/dd and 46 the dot of hh.nn.
    return {
        SETTING("FileName", "/data/staff." + extension, e.FileName),
        SETTING("ExportedFields", "ID|NAME|HIRED", e.ExportedFields),
        SETTING("FieldCaptions", "Number|Full name|Hired", e.FieldCaptions),
        SETTING("FieldWidths", "8|30|12", e.FieldWidths),
        SETTING("FieldAligns", "ID=R|NAME=L", e.FieldAligns),
        SETTING("Header", "Staff list|Spring", e.Header),
        SETTING("Footer", "End", e.Footer),
        SETTING("XLSStripType", Text(TxlsStripType::ssRow), e.XLS.StripType),
        SETTING("XLSAutoCalcColWidth", "True", e.XLS.AutoCalcColWidth),
        SETTING("XLSPageBackground", "/data/sheet.png", e.XLSPageBackground),
        SETTING("Options\\ShowFile", "True", e.Options.ShowFile),
        SETTING("Options\\PrintFile", "False", e.Options.PrintFile),
        SETTING("Options\\ExportEmpty", "False", e.Options.ExportEmpty),
        SETTING("Options\\SkipRecCount", "3", e.Options.SkipRecCount),
        SETTING("Options\\ExportRecCount", "250", e.Options.ExportRecCount),
        SETTING("Options\\ExportMode", Text(TExportMode::exmNumber), e.Options.ExportMode),
        SETTING("Formats\\IntegerFormat", "#,##0", e.Formats.IntegerFormat),
        SETTING("Formats\\FloatFormat", "0.0000", e.Formats.FloatFormat),
        SETTING("Formats\\DateFormat", "yyyy/mm/dd", e.Formats.DateFormat),
        SETTING("Formats\\TimeFormat", "hh.nn", e.Formats.TimeFormat),
        SETTING("Formats\\DateTimeFormat", "yyyy/mm/dd hh.nn.ss", e.Formats.DateTimeFormat),
        SETTING("Formats\\CurrencyFormat", "0.00 CHF", e.Formats.CurrencyFormat),
        SETTING("Formats\\BooleanTrue", "ja", e.Formats.BooleanTrue),
        SETTING("Formats\\BooleanFalse", "nein", e.Formats.BooleanFalse),
        SETTING("Formats\\NullString", "<none>", e.Formats.NullString),
        SETTING("Formats\\DecimalSeparator", "44", e.Formats.DecimalSeparator),
        SETTING("Formats\\ThousandSeparator", "39", e.Formats.ThousandSeparator),
        SETTING("Formats\\DateSeparator", "47", e.Formats.DateSeparator),
        SETTING("Formats\\TimeSeparator", "46", e.Formats.TimeSeparator),
    };
}

// One row of the tables below. It ties a template file to the export type and the settings that a
// load must give. The last member has a default that does nothing, so a row can end after its
// settings when the engine starts with values that differ from the file's.
struct FormatTemplate {
    // A name inside the template folder, resolved with Stored. It is also the trace text that
    // tells which file a failure belongs to.
    const char* File;
    // Checked on its own after the load, because no row of the settings covers the export type.
    TAllowedExport Type;
    // Fills in the file name expected by the common settings. It is kept apart from the type
    // because the two need not agree: sectioned_access.exp has type aeMDB and a file name that
    // ends in "access".
    const char* Extension;
    // Holds what is particular to this format. The tests put the common settings in front of it.
    QList<Setting> Settings;
    /// Puts a setting that the file holds with its default value off it, so that the load has to change it.
    std::function<void(TExportEngine&)> Prepare = [](TExportEngine&) {};
};

// Lists the hand-written files of the newer form. To add a key, write it into the file with a
// value no related key has and add a row here. If the engine already starts with that value, the
// row also needs a line in Prepare, or the check before the load fails.
QList<FormatTemplate> FormatTemplates()
{
    using namespace Qt::StringLiterals;
    // Neighbouring keys get different values wherever the type allows it, so that swapped keys
    // show. The HTML colours, for instance, are 0x112233, 0x445566, 0x778899 and 0xAABBCC in
    // decimal. A bool has just two values, so the rows for bools rely more on the check before the
    // load and on the byte comparison. The strip styles are checked by their number first and then
    // one by one; these reads also run before the load, when the two items are not there yet.
    return {
        {"staff_html.exp",
         TAllowedExport::aeHTML,
         "html",
         {
             SETTING("HTMLOptions\\HTMLTemplate", Text(THTMLTemplate::htGray), e.HTML.HTMLTemplate()),
             SETTING("HTMLOptions\\Title", "Staff of 2026", e.HTML.Title),
             SETTING("HTMLOptions\\UsingCSS", Text(TUsingCSS::usExternal), e.HTML.UsingCSS),
             SETTING("HTMLOptions\\CSSFileName", "/data/staff.css", e.HTML.CSSFileName),
             SETTING("HTMLOptions\\OverwriteCSSFile", "False", e.HTML.OverwriteCSSFile),
             SETTING("HTMLOptions\\UseMultiFile", "True", e.HTMLOptions.UseMultiFile),
             SETTING("HTMLOptions\\MaxRecords", "40", e.HTML.MaxRecords),
             SETTING("HTMLOptions\\GenerateIndex", "False", e.HTML.GenerateIndex),
             SETTING("HTMLOptions\\HTMLOptions\\BackgroundColor", "1122867", e.HTML.HTMLOptions.BackgroundColor),
             SETTING("HTMLOptions\\HTMLOptions\\BackgroundFileName", "/data/back.png",
                     e.HTML.HTMLOptions.BackgroundFileName),
             SETTING("HTMLOptions\\HTMLOptions\\LinkColor", "4478310", e.HTML.HTMLOptions.LinkColor),
             SETTING("HTMLOptions\\HTMLOptions\\VLinkColor", "7833753", e.HTML.HTMLOptions.VLinkColor),
             SETTING("HTMLOptions\\HTMLOptions\\ALinkColor", "11189196", e.HTML.HTMLOptions.ALinkColor),
             SETTING("HTMLOptions\\HTMLOptions\\DefaultOptions", "1",
                     static_cast<int>(e.HTML.HTMLOptions.DefaultOptions.Bits())),
             SETTING("HTMLOptions\\HTMLOptions\\TextFont", "Verdana 11 1193046 1010", e.HTML.HTMLOptions.TextFont),
             SETTING("HTMLOptions\\HTMLOptions\\AdvancedAttributes", "onload=start()|class=staff",
                     e.HTML.HTMLOptions.AdvancedAttributes),
             SETTING("HTMLOptions\\TableOptions\\Border", "2", e.HTML.TableOptions.Border),
             SETTING("HTMLOptions\\TableOptions\\CellPadding", "5", e.HTML.TableOptions.CellPadding),
             SETTING("HTMLOptions\\TableOptions\\CellSpacing", "6", e.HTML.TableOptions.CellSpacing),
             SETTING("HTMLOptions\\TableOptions\\HeadersRowBgColor", "66051", e.HTML.TableOptions.HeadersRowBgColor),
             SETTING("HTMLOptions\\TableOptions\\HeadersRowFontColor", "263430",
                     e.HTML.TableOptions.HeadersRowFontColor),
             SETTING("HTMLOptions\\TableOptions\\TableBgColor", "460809", e.HTML.TableOptions.TableBgColor),
             SETTING("HTMLOptions\\TableOptions\\TableFontColor", "658188", e.HTML.TableOptions.TableFontColor),
             SETTING("HTMLOptions\\TableOptions\\OddRowBgColor", "855567", e.HTML.TableOptions.OddRowBgColor),
             SETTING("HTMLOptions\\TableOptions\\BorderColor", "1053970", e.HTML.TableOptions.BorderColor),
             SETTING("HTMLOptions\\TableOptions\\BackgroundFileName", "/data/table.png",
                     e.HTML.TableOptions.BackgroundFileName),
             SETTING("HTMLOptions\\TableOptions\\AdvancedAttributes", "summary=staff",
                     e.HTML.TableOptions.AdvancedAttributes),
             SETTING("HTMLOptions\\Navigation\\IndexLinkTemplate", "Part_", e.HTML.Navigation.IndexLinkTemplate),
             SETTING("HTMLOptions\\Navigation\\OnTop", "False", e.HTML.Navigation.OnTop),
             SETTING("HTMLOptions\\Navigation\\OnBottom", "True", e.HTML.Navigation.OnBottom),
             SETTING("HTMLOptions\\Navigation\\IndexLinkTitle", "Contents", e.HTML.Navigation.IndexLinkTitle),
             SETTING("HTMLOptions\\Navigation\\FirstLinkTitle", "Start", e.HTML.Navigation.FirstLinkTitle),
             SETTING("HTMLOptions\\Navigation\\PriorLinkTitle", "Back", e.HTML.Navigation.PriorLinkTitle),
             SETTING("HTMLOptions\\Navigation\\NextLinkTitle", "On", e.HTML.Navigation.NextLinkTitle),
             SETTING("HTMLOptions\\Navigation\\LastLinkTitle", "End", e.HTML.Navigation.LastLinkTitle),
         },
         [](TExportEngine& e) {
             // The rows above expect True for the navigation at the bottom and False for the
             // index, so both start from the opposite value. A load that skipped either key would
             // then leave the wrong value behind.
             e.HTML.Navigation.OnBottom = false;
             e.HTML.GenerateIndex = true;
         }},
        {"staff_pdf.exp",
         TAllowedExport::aePDF,
         "pdf",
         {
             SETTING("PDFOptions\\RowSpacing", "1.5", e.PDF.Options.RowSpacing),
             SETTING("PDFOptions\\ColSpacing", "2.25", e.PDF.Options.ColSpacing),
             SETTING("PDFOptions\\GridLineWidth", "3", e.PDF.Options.GridLineWidth),
             SETTING("PDFOptions\\GridLineColor", "3355443", e.PDF.Options.GridLineColor),
             SETTING("PDFOptions\\PageOptions\\Format", Text(TZundelPageFormat::pfUser),
                     e.PDF.Options.PageOptions.PageFormat()),
             SETTING("PDFOptions\\PageOptions\\Units", Text(TZundelUnits::unMillimeter),
                     e.PDF.Options.PageOptions.Units),
             SETTING("PDFOptions\\PageOptions\\Orientation", Text(TZundelPageOrientation::poLandscape),
                     e.PDF.Options.PageOptions.Orientation()),
             SETTING("PDFOptions\\PageOptions\\Width", "700", e.PDF.Options.PageOptions.Size().width()),
             SETTING("PDFOptions\\PageOptions\\Height", "500", e.PDF.Options.PageOptions.Size().height()),
             SETTING("PDFOptions\\PageOptions\\MarginLeft", "11", e.PDF.Options.PageOptions.Margins.left()),
             SETTING("PDFOptions\\PageOptions\\MarginTop", "12", e.PDF.Options.PageOptions.Margins.top()),
             SETTING("PDFOptions\\PageOptions\\MarginRight", "13", e.PDF.Options.PageOptions.Margins.right()),
             SETTING("PDFOptions\\PageOptions\\MarginBottom", "14", e.PDF.Options.PageOptions.Margins.bottom()),
             SETTING("PDFOptions\\HeaderFont", "4 14 1118481 2 True Georgia 15 6710886 1001", e.PDF.Options.HeaderFont),
             SETTING("PDFOptions\\CaptionFont", "9 12 2236962 0 False Tahoma 13 7829367 0110",
                     e.PDF.Options.CaptionFont),
             SETTING("PDFOptions\\DataFont", "11 9 4473924 3 True Courier New 8 8947848 1100", e.PDF.Options.DataFont),
             SETTING("PDFOptions\\FooterFont", "13 7 5592405 1 False Calibri 6 10066329 0011",
                     e.PDF.Options.FooterFont),
         }},
        {"staff_rtf.exp",
         TAllowedExport::aeRTF,
         "rtf",
         {
             SETTING("RTFOptions\\CaptionAligns", "ID=R|NAME=C", e.RTF.Options.CaptionAligns),
             SETTING("RTFOptions\\PageOrientation", Text(TZundelPageOrientation::poLandscape),
                     e.RTF.Options.PageOrientation),
             SETTING("RTFOptions\\StripType", Text(TrtfStripType::stCol), e.RTF.Options.StripType),
             SETTING("RTFOptions\\CaptionStyle", "Cambria 13 1 0100 2 3 True False 0", e.RTF.Options.CaptionStyle),
             SETTING("RTFOptions\\DataStyle", "Candara 9 4 1010 5 6 False True 1", e.RTF.Options.DataStyle),
             SETTING("RTFOptions\\StripStyles", "2", static_cast<int>(e.RTF.Options.StripStyles.size())),
             SETTING("RTFOptions\\StripStyles\\Item0", "Consolas 8 7 0001 8 9 True True 2",
                     e.RTF.Options.StripStyles.value(0)),
             SETTING("RTFOptions\\StripStyles\\Item1", "Corbel 7 10 1111 11 12 False False 3",
                     e.RTF.Options.StripStyles.value(1)),
             SETTING("RTFOptions\\HeaderStyle", "Gabriola 16 13 1001 14 15 True False 2", e.RTF.Options.HeaderStyle),
             SETTING("RTFOptions\\FooterStyle", "Impact 6 16 0110 17 18 False True 1", e.RTF.Options.FooterStyle),
         }},
        {"staff_xls.exp",
         TAllowedExport::aeXLS,
         "xls",
         {
             SETTING("XLSOptions\\PageHeader", "&D staff", e.XLS.Options.PageHeader),
             SETTING("XLSOptions\\PageFooter", "Sheet &P", e.XLS.Options.PageFooter),
             SETTING("XLSOptions\\SheetTitle", "Staff", e.XLS.Options.SheetTitle),
             SETTING("XLSOptions\\HeaderFormat", "Aptos 11 0 100 0 1 0", e.XLS.Options.HeaderFormat),
             SETTING("XLSOptions\\CaptionsFormat", "Bahnschrift 12 0 010 1 2 1", e.XLS.Options.CaptionsFormat),
             SETTING("XLSOptions\\DataFormat", "Cambria 13 0 001 2 3 2", e.XLS.Options.DataFormat),
             SETTING("XLSOptions\\AggregateFormat", "Corbel 14 0 110 3 4 3", e.XLS.Options.AggregateFormat),
             SETTING("XLSOptions\\FooterFormat", "Ebrima 15 0 011 4 0 0", e.XLS.Options.FooterFormat),
             SETTING("XLSOptions\\HyperlinkFormat", "Gadugi 16 0 101 1 1 1", e.XLS.Options.HyperlinkFormat),
             SETTING("XLSOptions\\NoteFormat", "Leelawadee 17 0 010 2 3 2 1316897 3355443 1 35 2 4",
                     e.XLS.Options.NoteFormat),
         }},
        {"staff_mdb.exp",
         TAllowedExport::aeMDB,
         "mdb",
         {
             SETTING("MDBOptions\\AutoCreateTable", "False", e.Access.AutoCreateTable),
             SETTING("MDBOptions\\TableName", "STAFF_COPY", e.Access.TableName),
         }},
        {"staff_sql.exp",
         TAllowedExport::aeSQL,
         "sql",
         {
             SETTING("SQLOptions\\CommitAfterScript", "True", e.SQL.CommitAfterScript),
             SETTING("SQLOptions\\CommitRecCount", "500", e.SQL.CommitRecCount),
             SETTING("SQLOptions\\CommitStatement", "COMMIT;", e.SQL.CommitStatement),
             SETTING("SQLOptions\\CreateTable", "False", e.SQL.CreateTable),
             SETTING("SQLOptions\\StatementTerm", "47", e.SQL.StatementTerm),
             SETTING("SQLOptions\\TableName", "HR.STAFF", e.SQL.TableName),
         },
         [](TExportEngine& e) { e.SQL.CreateTable = true; }},
        {"staff_txt.exp",
         TAllowedExport::aeTXT,
         "txt",
         {
             SETTING("ASCIIOptions\\TXTAutoCalcColWidth", "False", e.ASCII.AutoCalcColWidth),
             SETTING("ASCIIOptions\\TXTSpacing", "4", e.ASCII.TXTSpacing),
             SETTING("ASCIIOptions\\CSVQuoteStrings", "True", e.ASCII.CSVQuoteStrings),
             SETTING("ASCIIOptions\\CSVQuoteCaptions", "False", e.ASCII.CSVQuoteCaptions),
             SETTING("ASCIIOptions\\CSVQuote", "39", e.ASCII.CSVQuote),
             SETTING("ASCIIOptions\\CSVComma", "124", e.ASCII.CSVComma),
         },
         [](TExportEngine& e) {
             // The file turns the automatic width off and the quoting of strings on, so the engine
             // starts with the reverse of both.
             e.ASCII.AutoCalcColWidth = true;
             e.ASCII.CSVQuoteStrings = false;
         }},
    };
}

/// What every hand-written template of the older sectioned form below holds before its format's section.
QList<Setting> SectionedCommonSettings(const QString& extension)
{
    // The values differ from those of the newer form, for example 75 records in place of 250, so
    // an expectation copied from the wrong table does not pass. The fields stand as NAME before
    // ID, which shows that the order of the file is kept and not replaced by another one. No
    // separators are listed, so the test for this form does not have to prepare them.
    return {
        SETTING("GENERAL\\FileName", "/data/old." + extension, e.FileName),
        SETTING("GENERAL\\ShowFile", "True", e.Options.ShowFile),
        SETTING("GENERAL\\PrintFile", "False", e.Options.PrintFile),
        SETTING("GENERAL\\ExportEmpty", "False", e.Options.ExportEmpty),
        SETTING("GENERAL\\ExportRecCount", "75", e.Options.ExportRecCount),
        SETTING("GENERAL\\SkipRecCount", "5", e.Options.SkipRecCount),
        SETTING("GENERAL\\AllowCaptions", "False", e.Options.AllowCaptions),
        SETTING("FORMATS\\Integer", "000", e.Formats.IntegerFormat),
        SETTING("FORMATS\\Float", "0.0", e.Formats.FloatFormat),
        SETTING("FORMATS\\Date", "dd/mm/yy", e.Formats.DateFormat),
        SETTING("FORMATS\\Time", "hh:nn:ss.zzz", e.Formats.TimeFormat),
        SETTING("FORMATS\\DateTime", "dd/mm/yy hh:nn", e.Formats.DateTimeFormat),
        SETTING("FORMATS\\Currency", "0 USD", e.Formats.CurrencyFormat),
        SETTING("FORMATS\\BooleanTrue", "Y", e.Formats.BooleanTrue),
        SETTING("FORMATS\\BooleanFalse", "N", e.Formats.BooleanFalse),
        SETTING("FORMATS\\NullString", "-", e.Formats.NullString),
        SETTING("FIELDS", "NAME|ID", e.ExportedFields),
        SETTING("HEADER", "Old staff|second line", e.Header),
        SETTING("FOOTER", "Bottom", e.Footer),
    };
}

// For the RTF rows of the sectioned form, which compare just these two parts of each style. "Arial
// Black 16" is the name followed by the size; colour, bold and the rest are left out of the
// comparison.
QString FontAndSize(const TExportFont& font)
{
    return font.Name + ' ' + Text(font.Size);
}

// Lists the files of the older form, one for each format. Two labels in the HTML rows are not
// keys. "FileRecCount, more than none" checks that a count of 30 also switches the export to
// several files, and "after the section" checks that the HTML template ends up as htCustom once
// the load is done.
QList<FormatTemplate> SectionedTemplates()
{
    // Many colours here are written in hexadecimal and pass through the int overload of Text,
    // while the engine's side passes through the one for colours. Both print plain decimals, so
    // 0x112233 matches a loaded colour with the value 1122867.
    return {
        {"sectioned_html.exp",
         TAllowedExport::aeHTML,
         "html",
         {
             SETTING("Title", "Old staff", e.HTML.Title),
             SETTING("CSS", Text(TUsingCSS::usExternal), e.HTML.UsingCSS),
             SETTING("CSSFile", "/data/old.css", e.HTML.CSSFileName),
             SETTING("OverwriteCSSFile", "False", e.HTML.OverwriteCSSFile),
             SETTING("FileRecCount", "30", e.HTML.MaxRecords),
             SETTING("FileRecCount, more than none", "True", e.HTMLOptions.UseMultiFile),
             SETTING("GenerateIndex", "False", e.HTML.GenerateIndex),
             SETTING("IndexLinkTemplate", "Sheet_", e.HTML.Navigation.IndexLinkTemplate),
             SETTING("NavigationOnTop", "False", e.HTML.Navigation.OnTop),
             SETTING("NavigationOnBottom", "True", e.HTML.Navigation.OnBottom),
             SETTING("IndexLinkTitle", "Home", e.HTML.Navigation.IndexLinkTitle),
             SETTING("FirstLinkTitle", "Begin", e.HTML.Navigation.FirstLinkTitle),
             SETTING("PriorLinkTitle", "Previous", e.HTML.Navigation.PriorLinkTitle),
             SETTING("NextLinkTitle", "Following", e.HTML.Navigation.NextLinkTitle),
             SETTING("LastLinkTitle", "Final", e.HTML.Navigation.LastLinkTitle),
             SETTING("FontName", "Georgia", e.HTML.HTMLOptions.TextFont.Name),
             SETTING("BackgroundFile", "/data/old_back.png", e.HTML.HTMLOptions.BackgroundFileName),
             SETTING("BodyAdvanced", "lang=de", e.HTML.HTMLOptions.AdvancedAttributes),
             SETTING("CellPadding", "7", e.HTML.TableOptions.CellPadding),
             SETTING("CellSpacing", "8", e.HTML.TableOptions.CellSpacing),
             SETTING("BorderWidth", "9", e.HTML.TableOptions.Border),
             SETTING("TableBackground", "/data/old_table.png", e.HTML.TableOptions.BackgroundFileName),
             SETTING("TableAdvanced", "width=90%", e.HTML.TableOptions.AdvancedAttributes),
             SETTING("FontColor", Text(0x112233), e.HTML.HTMLOptions.TextFont.Color),
             SETTING("BackgroundColor", Text(0x223344), e.HTML.HTMLOptions.BackgroundColor),
             SETTING("HeadBackgroundColor", Text(0x334455), e.HTML.TableOptions.HeadersRowBgColor),
             SETTING("HeadFontColor", Text(0x445566), e.HTML.TableOptions.HeadersRowFontColor),
             SETTING("EvenRowBackgroundColor", Text(0x556677), e.HTML.TableOptions.TableBgColor),
             SETTING("DataFontColor", Text(clMaroon), e.HTML.TableOptions.TableFontColor),
             SETTING("OddRowBackgroundColor", Text(0x667788), e.HTML.TableOptions.OddRowBgColor),
             SETTING("LinkColor", Text(clNavy), e.HTML.HTMLOptions.LinkColor),
             SETTING("VLinkColor", Text(clTeal), e.HTML.HTMLOptions.VLinkColor),
             SETTING("ALinkColor", Text(clOlive), e.HTML.HTMLOptions.ALinkColor),
             SETTING("after the section", Text(THTMLTemplate::htCustom), e.HTML.HTMLTemplate()),
         },
         [](TExportEngine& e) {
             // As in the newer HTML file, the rows expect the bottom navigation on and the index
             // off, so the engine starts with the reverse.
             e.HTML.Navigation.OnBottom = false;
             e.HTML.GenerateIndex = true;
         }},
        {"sectioned_pdf.exp",
         TAllowedExport::aePDF,
         "pdf",
         {
             SETTING("ColSpacing", "4.5", e.PDF.Options.ColSpacing),
             SETTING("RowSpacing", "2.5", e.PDF.Options.RowSpacing),
             SETTING("GridLineWidth", "3", e.PDF.Options.GridLineWidth),
             SETTING("PageFormat", Text(TZundelPageFormat::pfUser), e.PDF.Options.PageOptions.PageFormat()),
             SETTING("PageUnits", Text(TZundelUnits::unDot), e.PDF.Options.PageOptions.Units),
             SETTING("PageOrientation", Text(TZundelPageOrientation::poLandscape),
                     e.PDF.Options.PageOptions.Orientation()),
             SETTING("PageWidth", "600", e.PDF.Options.PageOptions.Size().width()),
             SETTING("PageHeight", "400", e.PDF.Options.PageOptions.Size().height()),
             SETTING("PageMarginLeft", "21", e.PDF.Options.PageOptions.Margins.left()),
             SETTING("PageMarginRight", "22", e.PDF.Options.PageOptions.Margins.right()),
             SETTING("PageMarginTop", "23", e.PDF.Options.PageOptions.Margins.top()),
             SETTING("PageMarginBottom", "24", e.PDF.Options.PageOptions.Margins.bottom()),
             // Base font, size, colour and encoding.
             SETTING(
                 "PDF_OPTION_HEADER", "1 15 17 0",
                 QStringList({Text(e.PDF.Options.HeaderFont.BaseFont), Text(e.PDF.Options.HeaderFont.FontSize),
                              Text(e.PDF.Options.HeaderFont.FontColor), Text(e.PDF.Options.HeaderFont.FontEncoding)})
                     .join(' ')),
             SETTING(
                 "PDF_OPTION_CAPTION", "5 13 " + Text(clGreen) + " 2",
                 QStringList({Text(e.PDF.Options.CaptionFont.BaseFont), Text(e.PDF.Options.CaptionFont.FontSize),
                              Text(e.PDF.Options.CaptionFont.FontColor), Text(e.PDF.Options.CaptionFont.FontEncoding)})
                     .join(' ')),
             SETTING("PDF_OPTION_DATA", "10 9 51 3",
                     QStringList({Text(e.PDF.Options.DataFont.BaseFont), Text(e.PDF.Options.DataFont.FontSize),
                                  Text(e.PDF.Options.DataFont.FontColor), Text(e.PDF.Options.DataFont.FontEncoding)})
                         .join(' ')),
             SETTING(
                 "PDF_OPTION_FOOTER", "12 7 68 1",
                 QStringList({Text(e.PDF.Options.FooterFont.BaseFont), Text(e.PDF.Options.FooterFont.FontSize),
                              Text(e.PDF.Options.FooterFont.FontColor), Text(e.PDF.Options.FooterFont.FontEncoding)})
                     .join(' ')),
         },
         [](TExportEngine& e) { e.PDF.Options.FooterFont.FontEncoding = TPDFFontEncoding::poStandardEncoding; }},
        {"sectioned_xls.exp",
         TAllowedExport::aeXLS,
         "xls",
         {
             SETTING("PageHeader", "Top", e.XLS.Options.PageHeader),
             SETTING("PageFooter", "Bottom &P", e.XLS.Options.PageFooter),
             SETTING("SheetTitle", "Old", e.XLS.Options.SheetTitle),
             SETTING("StripType", Text(TxlsStripType::ssRow), e.XLS.StripType),
             SETTING("AutoCalcColWidth", "False", e.XLS.AutoCalcColWidth),
         },
         [](TExportEngine& e) { e.XLS.AutoCalcColWidth = true; }},
        {"sectioned_rtf.exp",
         TAllowedExport::aeRTF,
         "rtf",
         {
             SETTING("PageOrientation", Text(TZundelPageOrientation::poLandscape), e.RTF.Options.PageOrientation),
             SETTING("StripType", Text(TrtfStripType::stRow), e.RTF.Options.StripType),
             SETTING("RTF_STYLE_HEADER", "Arial Black 16", FontAndSize(e.RTF.Options.HeaderStyle.Font)),
             SETTING("RTF_STYLE_CAPTION", "Book Antiqua 14", FontAndSize(e.RTF.Options.CaptionStyle.Font)),
             SETTING("RTF_STYLE_DATA", "Century 9", FontAndSize(e.RTF.Options.DataStyle.Font)),
             SETTING("RTF_STYLE_FOOTER", "Garamond 7", FontAndSize(e.RTF.Options.FooterStyle.Font)),
             // In the order of the file.
             SETTING("RTF_STRIP_STYLE_", "Verdana 11|Tahoma 12",
                     [&e] {
                         // Collects the whole list within one row, so the number of strip styles
                         // and their order are checked together: two styles give "Verdana
                         // 11|Tahoma 12", and a third or a swapped one would change the text. The
                         // inner lambda runs at once, so its reference to the engine does not
                         // outlive the call.
                         QStringList styles;
                         for (const TrtfStyle& style : e.RTF.Options.StripStyles)
                             styles += FontAndSize(style.Font);
                         return styles;
                     }()),
         }},
        {"sectioned_access.exp",
         TAllowedExport::aeMDB,
         "access",
         {
             SETTING("TableName", "OLD_STAFF", e.Access.TableName),
             SETTING("CreateTable", "False", e.Access.AutoCreateTable),
         }},
        {"sectioned_txt.exp",
         TAllowedExport::aeTXT,
         "txt",
         {
             SETTING("AutoCalcColWidth", "False", e.ASCII.AutoCalcColWidth),
             SETTING("Spacing", "3", e.ASCII.TXTSpacing),
         },
         [](TExportEngine& e) { e.ASCII.AutoCalcColWidth = true; }},
        {"sectioned_csv.exp",
         TAllowedExport::aeCSV,
         "csv",
         {
             SETTING("QuoteStrings", "False", e.ASCII.CSVQuoteStrings),
             SETTING("QuoteCaptions", "True", e.ASCII.CSVQuoteCaptions),
             SETTING("Quote", "39", e.ASCII.CSVQuote),
             SETTING("Comma", "124", e.ASCII.CSVComma),
         },
         [](TExportEngine& e) { e.ASCII.CSVQuoteCaptions = false; }},
        {"sectioned_xml.exp",
         TAllowedExport::aeXML,
         "xml",
         {
             SETTING("Standalone", "False", e.XML.Options.StandAlone),
             SETTING("Encoding", "windows-1252", e.XML.Options.Encoding),
             SETTING("DocumentType", Text(TZundelXMLType::xtAccess), e.XML.Options.DocumentType),
             SETTING("ExportXSDSchema", "True", e.XML.Options.ExportXSDSchema),
         }},
    };
}

#undef SETTING

// Needed for generator values, which may exceed an int, such as 5000000000. Without this overload
// a call with a qint64 would not compile, since the conversions to bool, int and double are
// equally good.
QString Text(qint64 value)
{
    return QString::number(value);
}
// Worked example: "NAME 17 3 const none unknown < > 2 4 2 4" is field NAME with generator value 17
// and step 3, the constant "const", the null value "none", the default "unknown", the quotes < and
// >, then quote action 2, case 4, character set 2 and functions 4. The replacements of the field
// are not part of this text and have rows of their own.
QString Text(const TFennickFieldFormat& format)
{
    return QStringList{
        format.FieldName,         Text(format.GeneratorValue), Text(format.GeneratorStep), format.ConstantValue,
        format.NullValue,         format.DefaultValue,         format.LeftQuote,           format.RightQuote,
        Text(format.QuoteAction), Text(format.CharCase),       Text(format.CharSet),       Text(format.Functions)}
        .join(u' ');
}
// The search text, its substitute and whether case is ignored: "Mr Mister True".
QString Text(const TFennickReplacement& replacement)
{
    return QStringList{replacement.TextToFind, replacement.ReplaceWith, Text(replacement.IgnoreCase)}.join(u' ');
}

// The counterpart of Setting for the import engine. The key is again just a label for messages,
// and Read is called both before and after the load.
struct ImportSetting {
    const char* Key;
    QString Expected;
    std::function<QString(const TImportEngine&)> Read;
};

// Works as SETTING does, with an import engine as e. Its lambda captures nothing either, so rows
// that need one of the helper lambdas below are written out as plain braces with a capture.
#define IMPORT_SETTING(key, expected, value)                                                                           \
    ImportSetting                                                                                                      \
    {                                                                                                                  \
        key, expected, [](const TImportEngine& e) { return Text(value); }                                              \
    }

// Expected content of every_key.imt. The numbers of lines to skip run from 4 for text to 13 for
// ODT, with the table numbers 7 and 11 in between, so that a mix-up of two sources gives a wrong
// number and not a match.
QList<ImportSetting> EveryImportKey()
{
    // Fetches one field format by its position. The rows also read the engine before the load,
    // when the item may not exist yet, so the access goes through value and not through an index.
    // The rows capture this helper by copy, as they are called after this function has returned
    // and a reference would dangle.
    const auto format = [](const TImportEngine& e, int i) { return e.FieldFormats.value(i); };
    // Looks in the first field format only, so the index counts the replacements of item 0. That
    // fits the keys, which stand under FieldFormats\Item0\Replacements.
    const auto replacement = [](const TImportEngine& e, int i) {
        return e.FieldFormats.value(0).Replacements.value(i);
    };
    // The second field format uses a negative generator value and step, -5 and -2, so that a lost
    // sign shows, and the two kinds of quote character as its left and right quotes. The SQL text
    // is a list of lines, so "select *|from staff" stands for two lines.
    return {
        IMPORT_SETTING("ImportType", Text(TImportType::itXMLDoc), e.ImportType),
        IMPORT_SETTING("FileName", "/data/every.xml", e.FileName),
        IMPORT_SETTING("Delimiter", "124", e.Delimiter),
        IMPORT_SETTING("Quote", "39", e.Quote),
        IMPORT_SETTING("XLSSkipCols", "2", e.XLSSkipCols),
        IMPORT_SETTING("XLSSkipRows", "3", e.XLSSkipRows),
        IMPORT_SETTING("AccessSourceType", Text(TFennickAccessSourceType::isSQL), e.AccessSourceType),
        IMPORT_SETTING("AccessTableName", "OLD_STAFF", e.AccessTableName),
        IMPORT_SETTING("AccessSQL", "select *|from staff", e.AccessSQL),
        IMPORT_SETTING("TXTSkipLines", "4", e.TXTSkipLines),
        IMPORT_SETTING("CSVSkipLines", "5", e.CSVSkipLines),
        IMPORT_SETTING("DBFSkipDeleted", "False", e.DBFSkipDeleted),
        IMPORT_SETTING("DBFCharset", Text(TDBFCharSet::dcsCp1250), e.DBFCharset),
        IMPORT_SETTING("HTMLSkipLines", "6", e.HTMLSkipLines),
        IMPORT_SETTING("HTMLTableNumber", "7", e.HTMLTableNumber),
        IMPORT_SETTING("XMLDocSkipLines", "8", e.XMLDocSkipLines),
        IMPORT_SETTING("XMLDocXPath", "/staff/person", e.XMLDocXPath),
        IMPORT_SETTING("XMLDocDataLocation", Text(TXMLDataLocation::tlSubNodes), e.XMLDocDataLocation),
        IMPORT_SETTING("XlsxSkipLines", "9", e.XlsxSkipLines),
        IMPORT_SETTING("XlsxSheetName", "People", e.XlsxSheetName),
        IMPORT_SETTING("DocxSkipLines", "10", e.DocxSkipLines),
        IMPORT_SETTING("DocxTableNumber", "11", e.DocxTableNumber),
        IMPORT_SETTING("ODSSkipLines", "12", e.ODSSkipLines),
        IMPORT_SETTING("ODSSheetName", "Calc", e.ODSSheetName),
        IMPORT_SETTING("ODTSkipLines", "13", e.ODTSkipLines),
        IMPORT_SETTING("ODTSheetName", "Writer", e.ODTSheetName),
        IMPORT_SETTING("Map", "ID=2|NAME=1", e.Map),
        IMPORT_SETTING("ImportModeType", Text(TImportModeType::imtBatchInsert), e.ImportModeType),
        IMPORT_SETTING("Formats\\DecimalSeparator", "44", e.Formats.DecimalSeparator),
        IMPORT_SETTING("Formats\\ThousandSeparator", "39", e.Formats.ThousandSeparator),
        IMPORT_SETTING("Formats\\ShortDateFormat", "dd.mm.yy", e.Formats.ShortDateFormat),
        IMPORT_SETTING("Formats\\LongDateFormat", "d mmmm yyyy", e.Formats.LongDateFormat),
        IMPORT_SETTING("Formats\\DateSeparator", "46", e.Formats.DateSeparator),
        IMPORT_SETTING("Formats\\ShortTimeFormat", "h:nn", e.Formats.ShortTimeFormat),
        IMPORT_SETTING("Formats\\LongTimeFormat", "h:nn:ss", e.Formats.LongTimeFormat),
        IMPORT_SETTING("Formats\\TimeSeparator", "45", e.Formats.TimeSeparator),
        IMPORT_SETTING("Formats\\BooleanTrue", "oui", e.Formats.BooleanTrue),
        IMPORT_SETTING("Formats\\BooleanFalse", "non", e.Formats.BooleanFalse),
        IMPORT_SETTING("Formats\\NullValues", "nil", e.Formats.NullValues),
        IMPORT_SETTING("Options\\CommitRecCount", "250", e.Options.CommitRecCount),
        IMPORT_SETTING("Options\\ImportAllRecords", "False", e.Options.ImportAllRecords),
        IMPORT_SETTING("Options\\ImportRecCount", "40", e.Options.ImportRecCount),
        IMPORT_SETTING("Options\\EnableSQLLog", "True", e.Options.EnableSQLLog),
        IMPORT_SETTING("Options\\SQLLogFileName", "every.sql", e.Options.SQLLogFileName),
        IMPORT_SETTING("Options\\ImportMode", Text(TFennickMode::qimDeleteOrInsert), e.Options.ImportMode),
        IMPORT_SETTING("Options\\AddType", Text(TFennickAddType::qatInsert), e.Options.AddType),
        IMPORT_SETTING("Options\\KeyColumns", "ID|NAME", e.Options.KeyColumns),
        IMPORT_SETTING("Options\\CommitType", Text(TCommitType::ctCommitManually), e.Options.CommitType),
        IMPORT_SETTING("Options\\RollbackOnError", "True", e.Options.RollbackOnError),
        IMPORT_SETTING("Options\\KeepIdentity", "False", e.Options.KeepIdentity),
        IMPORT_SETTING("Options\\KeepNulls", "True", e.Options.KeepNulls),
        IMPORT_SETTING("Options\\FireTrigger", "False", e.Options.FireTrigger),
        IMPORT_SETTING("Options\\BulkFileName", "/data/bulk.dat", e.Options.BulkFileName),
        IMPORT_SETTING("Options\\BulkTerminator", "|", e.Options.BulkTerminator),
        {"FieldFormats", "2", [](const TImportEngine& e) { return Text(static_cast<int>(e.FieldFormats.size())); }},
        {"FieldFormats\\Item0", "NAME 17 3 const none unknown < > 2 4 2 4",
         [format](const TImportEngine& e) { return Text(format(e, 0)); }},
        {"FieldFormats\\Item1", "HIRED -5 -2 2026-01-01 never today ' \" 1 2 1 1",
         [format](const TImportEngine& e) { return Text(format(e, 1)); }},
        {"FieldFormats\\Item0\\Replacements", "2",
         [](const TImportEngine& e) { return Text(static_cast<int>(e.FieldFormats.value(0).Replacements.size())); }},
        {"FieldFormats\\Item0\\Replacements\\Item0", "Mr Mister True",
         [replacement](const TImportEngine& e) { return Text(replacement(e, 0)); }},
        {"FieldFormats\\Item0\\Replacements\\Item1", "Dr Doctor False",
         [replacement](const TImportEngine& e) { return Text(replacement(e, 1)); }},
    };
}

#undef IMPORT_SETTING

// Has no member for the type, unlike FormatTemplate, because each file's import type is one of its
// rows. There is no shared list of settings for these files either.
struct LegacyTemplate {
    // Resolved with Stored and used as the trace text of a failure.
    const char* File;
    // The complete expectation for this file.
    QList<ImportSetting> Settings;
};

// The same definition as above, repeated because each table removes its macro when it ends. A
// change to one of the two has to be made in the other as well if their rows are to behave alike.
#define IMPORT_SETTING(key, expected, value)                                                                           \
    ImportSetting                                                                                                      \
    {                                                                                                                  \
        key, expected, [](const TImportEngine& e) { return Text(value); }                                              \
    }

// The XLS file carries what does not depend on the source: formats, field formats, replacements
// and the options of the last step. The other files add what differs by source. The map shows this
// best: "ID=A" for a spreadsheet, "ID=ID" and "ID=NUM" for database files, and "ID=0;5" for plain
// text.
QList<LegacyTemplate> LegacyTemplates()
{
    // The field format texts equal those of every_key.imt except for the last number, the
    // functions, which is expected as 0 here and not as 4 or 1. NAME is read at position 0 and
    // HIRED at position 1, which relies on the order in which the test adds the two. "LAST_STEP,
    // the commit" is a description and not a key.
    return {
        {"legacy_xls.imt",
         {
             IMPORT_SETTING("FIRST_STEP\\FileName", "/data/old.xls", e.FileName),
             IMPORT_SETTING("FIRST_STEP\\ImportType", Text(TImportType::itXLS), e.ImportType),
             IMPORT_SETTING("XLS_MAP", "ID=A|NAME=B", e.Map),
             IMPORT_SETTING("XLS_OPTIONS\\SkipCols", "2", e.XLSSkipCols),
             IMPORT_SETTING("XLS_OPTIONS\\SkipRows", "3", e.XLSSkipRows),
             IMPORT_SETTING("BASE_FORMATS\\DecimalSeparator", "44", e.Formats.DecimalSeparator),
             IMPORT_SETTING("BASE_FORMATS\\ThousandSeparator", "39", e.Formats.ThousandSeparator),
             IMPORT_SETTING("BASE_FORMATS\\ShortDateFormat", "dd.mm.yy", e.Formats.ShortDateFormat),
             IMPORT_SETTING("BASE_FORMATS\\LongDateFormat", "d mmmm yyyy", e.Formats.LongDateFormat),
             IMPORT_SETTING("BASE_FORMATS\\DateSeparator", "46", e.Formats.DateSeparator),
             IMPORT_SETTING("BASE_FORMATS\\ShortTimeFormat", "h:nn", e.Formats.ShortTimeFormat),
             IMPORT_SETTING("BASE_FORMATS\\LongTimeFormat", "h:nn:ss", e.Formats.LongTimeFormat),
             IMPORT_SETTING("BASE_FORMATS\\TimeSeparator", "45", e.Formats.TimeSeparator),
             IMPORT_SETTING("BOOLEAN_TRUE", "oui", e.Formats.BooleanTrue),
             IMPORT_SETTING("BOOLEAN_FALSE", "non", e.Formats.BooleanFalse),
             IMPORT_SETTING("NULL_VALUES", "nil", e.Formats.NullValues),
             IMPORT_SETTING("DATA_FORMATS_NAME", "NAME 17 3 const none unknown < > 2 4 2 0", e.FieldFormats.value(0)),
             IMPORT_SETTING("DATA_FORMATS_HIRED", "HIRED -5 -2 2026-01-01 never today ' \" 1 2 1 0",
                            e.FieldFormats.value(1)),
             IMPORT_SETTING("REPLACEMENTS_NAME_1", "Mr Mister True", e.FieldFormats.value(0).Replacements.value(0)),
             IMPORT_SETTING("REPLACEMENTS_NAME_2", "Dr Doctor False", e.FieldFormats.value(0).Replacements.value(1)),
             IMPORT_SETTING("LAST_STEP, the commit", Text(TCommitType::ctCommitEachBlock), e.Options.CommitType),
             IMPORT_SETTING("LAST_STEP\\CommitRecCount", "250", e.Options.CommitRecCount),
             IMPORT_SETTING("LAST_STEP\\ImportRecCount", "40", e.Options.ImportRecCount),
             IMPORT_SETTING("LAST_STEP\\EnableSQLLog", "True", e.Options.EnableSQLLog),
             IMPORT_SETTING("LAST_STEP\\SQLLogFileName", "every.sql", e.Options.SQLLogFileName),
             IMPORT_SETTING("LAST_STEP\\ImportMode", Text(TFennickMode::qimDeleteOrInsert), e.Options.ImportMode),
             IMPORT_SETTING("LAST_STEP\\AddType", Text(TFennickAddType::qatInsert), e.Options.AddType),
             IMPORT_SETTING("KeyColumns", "ID|NAME", e.Options.KeyColumns),
         }},
        {"legacy_mdb.imt",
         {
             IMPORT_SETTING("FIRST_STEP\\ImportType", Text(TImportType::itMDB), e.ImportType),
             IMPORT_SETTING("ACCESS_OPTIONS\\SourceType", Text(TFennickAccessSourceType::isSQL), e.AccessSourceType),
             IMPORT_SETTING("ACCESS_SQL", "select *|from staff", e.AccessSQL),
             IMPORT_SETTING("ACCESS_MAP", "ID=ID|NAME=FULL_NAME", e.Map),
         }},
        {"legacy_dbf.imt",
         {
             IMPORT_SETTING("FIRST_STEP\\ImportType", Text(TImportType::itDBF), e.ImportType),
             IMPORT_SETTING("DBF_OPTIONS\\SkipDeleted", "False", e.DBFSkipDeleted),
             IMPORT_SETTING("DBF_MAP", "ID=NUM", e.Map),
         }},
        {"legacy_txt.imt",
         {
             IMPORT_SETTING("FIRST_STEP\\ImportType", Text(TImportType::itTXT), e.ImportType),
             IMPORT_SETTING("TXT_MAP", "ID=0;5|NAME=5;20", e.Map),
             IMPORT_SETTING("ASCII_OPTIONS\\SkipLines", "6", e.TXTSkipLines),
         }},
    };
}

#undef IMPORT_SETTING

// Each template is written by hand with a value of its own in every key, so that a setting read from or written to
// another key shows as a wrong value, and a key that is not read at all as the value the engine held before.
TEST_F(StoredTemplates, EveryFormatReadsEachSettingFromItsOwnKeyAndWritesTheFileBackAsItWas)
{
    for (const FormatTemplate& format : FormatTemplates()) {
        // Adds the file name to each failure of this round. Without it, a message would show the
        // key but not the template, and the common keys occur in each of them.
        SCOPED_TRACE(format.File);
        // A new engine for each file, so that no value from the previous template can stand in for
        // a key that was not read.
        TExportEngine engine;
        // The common settings expect False for printing, so the engine starts with True.
        engine.Options.PrintFile = true;
        // The common settings expect 47, a slash, so the engine starts with another separator
        // whatever its default is.
        engine.Formats.DateSeparator = u'-';
        // Runs after the general changes and before the first check, so that a format can move its
        // own settings away from the file's values in time for that check.
        format.Prepare(engine);
        QList<Setting> settings = CommonSettings(format.Extension) + format.Settings;
        // Guards the test itself. If a setting already had the expected value, a key that the load
        // ignores would still pass later on. A failure here means that the engine's starting value
        // has to be changed, in Prepare for one format or in the lines above for a common key.
        // EXPECT and not ASSERT lets one run report all such keys.
        for (const Setting& setting : settings)
            EXPECT_NE(setting.Read(engine), setting.Expected) << setting.Key << " holds the file's value already";

        // Loads over the engine prepared above, so a key that is not read keeps the value that was
        // just shown to be wrong.
        LoadExportTemplate(engine, Stored(format.File));
        EXPECT_EQ(*engine.ExportType, format.Type);
        // The same rows as before the load, now with the opposite demand. Together the two passes
        // show that the load itself brought in each value.
        for (const Setting& setting : settings)
            EXPECT_EQ(setting.Read(engine), setting.Expected) << setting.Key;

        // Saves the engine as the load left it, with no change in between, so any difference from
        // the stored file comes from loading or saving.
        SaveExportTemplate(engine, Path("again.exp"));
        // Covers what the rows cannot: a key without a row, the order of the keys and the layout
        // of the file. If a key is read from and written to the same wrong name, the rows above
        // catch it, since the file holds the value under its proper name.
        EXPECT_EQ(QString::fromUtf8(test::ReadBytes(Path("again.exp"))),
                  QString::fromUtf8(test::ReadBytes(Stored(format.File))));
    }
}

TEST_F(StoredTemplates, AnExportTemplateWithEveryDataFormatLoadsAndIsWrittenBackAsItWas)
{
    // CSV has no entry in the table of the newer form. This test covers it, with the focus on the
    // data formats.
    TExportEngine engine;
    LoadExportTemplate(engine, Stored("staff_csv.exp"));
    EXPECT_EQ(*engine.ExportType, TAllowedExport::aeCSV);
    EXPECT_EQ(*engine.FileName, "/data/staff.csv");
    EXPECT_EQ(*engine.ExportedFields, (QStringList{"ID", "NAME"}));
    // Refers to the engine's own formats, so the helper checks the loaded values themselves. What
    // it expects is kept in the helper, so staff_csv.exp and the helper have to be changed
    // together.
    const TExportFormats& formats = engine.Formats;
    test::ExpectTheStoredFormats(formats);
    EXPECT_EQ(engine.ASCII.CSVComma, u';');

    // Saves the loaded engine unchanged. The comparison takes the raw bytes, so line ends and
    // encoding count as well.
    SaveExportTemplate(engine, Path("again.exp"));
    EXPECT_EQ(test::ReadBytes(Path("again.exp")), test::ReadBytes(Stored("staff_csv.exp")));
}

// The older form that the program reads and never writes, also written by hand from its key names.
TEST_F(StoredTemplates, TheSectionedFormOfEveryFormatReadsEachSettingFromItsOwnKey)
{
    // The same two passes as for the newer form, with the load between them. There is no save at
    // the end, because a save would give the newer form and could not match the file.
    for (const FormatTemplate& format : SectionedTemplates()) {
        SCOPED_TRACE(format.File);
        TExportEngine engine;
        // The sectioned common settings expect False for printing too. The date separator needs no
        // change here, since no row of this form reads it.
        engine.Options.PrintFile = true;
        format.Prepare(engine);
        // The extension completes the expected path, so sectioned_access.exp expects
        // "/data/old.access".
        QList<Setting> settings = SectionedCommonSettings(format.Extension) + format.Settings;
        // Needs a differing start for the same reason as in the test of the newer form: a key the
        // load skips must leave a value that fails the second pass.
        for (const Setting& setting : settings)
            EXPECT_NE(setting.Read(engine), setting.Expected) << setting.Key << " holds the file's value already";

        LoadExportTemplate(engine, Stored(format.File));
        // The type has to come from the file, since the test does not set it on the engine. Both
        // the text and the CSV file fill the ASCII options, so the type is what tells them apart.
        EXPECT_EQ(*engine.ExportType, format.Type);
        for (const Setting& setting : settings)
            EXPECT_EQ(setting.Read(engine), setting.Expected) << setting.Key;
    }
}

TEST_F(StoredTemplates, AnEmptyNullTextAndAMissingThousandSeparatorStayEmpty)
{
    TExportEngine engine;
    // Starts with a text that is not empty, so that the empty one found after the load must come
    // from the load. Were the key skipped because its value is empty, "before" would remain.
    engine.Formats.NullString = "before";
    LoadExportTemplate(engine, Stored("empty_null_sql.exp"));
    EXPECT_EQ(*engine.ExportType, TAllowedExport::aeSQL);
    EXPECT_EQ(*engine.Formats.NullString, "");
    // Asks for the null character, code 0, and not for a space or some default separator. An
    // engine that put in a default here would group digits in the exported numbers.
    EXPECT_TRUE(engine.Formats.ThousandSeparator->isNull());
    // A separator that does have a value, checked next to the missing one, so that a load which
    // leaves separators blank throughout would not pass.
    EXPECT_EQ(*engine.Formats.DateSeparator, u'-');

    // The empty values have to survive the save as well. A default written in place of the empty
    // null text or of the missing separator would change the bytes.
    SaveExportTemplate(engine, Path("again.exp"));
    EXPECT_EQ(test::ReadBytes(Path("again.exp")), test::ReadBytes(Stored("empty_null_sql.exp")));
}

TEST_F(StoredTemplates, AnImportTemplateLoadsAndIsWrittenBackAsItWas)
{
    TImportEngine engine;
    // The import engine takes the file and the root section from its own members, so both have to
    // be set before the load, while the export side receives the path as an argument.
    engine.IniFileName = Stored("staff_csv.imt");
    engine.IniRootSection = "Import";
    // Stops the test if the load fails and prints the engine's own error, since the checks after
    // it would just report starting values.
    ASSERT_TRUE(engine.TryLoadFromIni()) << engine.LastError().toStdString();
    EXPECT_EQ(*engine.ImportType, TImportType::itCSV);
    EXPECT_EQ(*engine.Delimiter, u';');
    EXPECT_EQ(*engine.CSVSkipLines, 1);
    EXPECT_EQ(*engine.Map, (QStringList{"ID=1", "NAME=2"}));
    // The null values are one text with a line break in it and not a list, so the two entries are
    // compared as a single string.
    EXPECT_EQ(*engine.Formats.NullValues, "Null\nnone");
    EXPECT_EQ(*engine.Options.ImportMode, qimUpdate);
    EXPECT_EQ(*engine.Options.KeyColumns, QStringList{"ID"});
    // ASSERT and not EXPECT, because the next lines index the first item, which must not happen on
    // an empty list. The same holds for the replacements below.
    ASSERT_EQ(engine.FieldFormats.size(), 1);
    EXPECT_EQ(engine.FieldFormats[0].CharCase, iccUpper);
    // Larger than 2147483647, the highest value of a 32-bit int, so a load that went through an
    // int could not give this number.
    EXPECT_EQ(engine.FieldFormats[0].GeneratorValue, 5'000'000'000);
    ASSERT_EQ(engine.FieldFormats[0].Replacements.size(), 1);
    EXPECT_EQ(engine.FieldFormats[0].Replacements[0].ReplaceWith, "Mister");

    // The save reports success as a result, and the test stops if it fails. The comparison below
    // would otherwise read a file that may not be there.
    ASSERT_TRUE(engine.SaveTemplate(Path("again.imt")));
    EXPECT_EQ(test::ReadBytes(Path("again.imt")), test::ReadBytes(Stored("staff_csv.imt")));
}

// Every key of the import template holds a value of its own, so that a setting stored under another key shows.
TEST_F(StoredTemplates, AnImportTemplateReadsEachSettingFromItsOwnKeyAndIsWrittenBackAsItWas)
{
    // Only one file is loaded here, so a single engine does for both passes and for the save.
    TImportEngine engine;
    // The file holds False for these two, so they start as True. Any other setting whose starting
    // value equals the file's would need a line here as well, and the check below shows which one.
    engine.Options.KeepIdentity = true;
    engine.Options.FireTrigger = true;
    // Built once and used for both passes. The rows read from the engine they are given, so the
    // list does not have to be built again after the load.
    const QList<ImportSetting> settings = EveryImportKey();
    for (const ImportSetting& setting : settings)
        EXPECT_NE(setting.Read(engine), setting.Expected) << setting.Key << " holds the file's value already";

    // Set after the first pass; the two members tell the load where to read and which root section
    // to use.
    engine.IniFileName = Stored("every_key.imt");
    engine.IniRootSection = "Import";
    ASSERT_TRUE(engine.TryLoadFromIni()) << engine.LastError().toStdString();
    for (const ImportSetting& setting : settings)
        EXPECT_EQ(setting.Read(engine), setting.Expected) << setting.Key;

    // Written without any change after the load, so the file must come out the same, including
    // keys that have no row above.
    ASSERT_TRUE(engine.SaveTemplate(Path("again.imt")));
    EXPECT_EQ(QString::fromUtf8(test::ReadBytes(Path("again.imt"))),
              QString::fromUtf8(test::ReadBytes(Stored("every_key.imt"))));
}

// The older sectioned form of the import template, also written by hand from its key names.
TEST_F(StoredTemplates, AnOlderImportTemplateOfEachSourceReadsEachSettingFromItsOwnKey)
{
    // Each file is checked on its own engine. As with the sectioned export form, nothing is saved,
    // so this covers reading alone.
    for (const LegacyTemplate& legacy : LegacyTemplates()) {
        SCOPED_TRACE(legacy.File);
        TImportEngine engine;
        // None of the files has this type; they hold XLS, MDB, DBF and TXT. One starting value
        // therefore differs from the expected type in each round.
        engine.ImportType = TImportType::itODT;
        // The XLS file expects a commit after each block, so the engine starts with another kind.
        engine.Options.CommitType = TCommitType::ctCommitManually;
        // The rows read NAME at position 0 and HIRED at position 1, so the order of these two
        // calls matters. Both formats start with just a name, which differs from the expected
        // texts with their generators, constants and quotes, so the load has to fill them.
        engine.FieldFormats.Add("NAME");
        engine.FieldFormats.Add("HIRED");
        // Runs after the preparation above, so that it also proves those lines sufficient for the
        // rows of this file.
        for (const ImportSetting& setting : legacy.Settings)
            EXPECT_NE(setting.Read(engine), setting.Expected) << setting.Key << " holds the file's value already";

        engine.IniFileName = Stored(legacy.File);
        engine.IniRootSection = "Import";
        // A failed load ends the whole test and not just this round, so the files after it are not
        // tried. The trace names the file that failed.
        ASSERT_TRUE(engine.TryLoadFromIni()) << engine.LastError().toStdString();
        // The field formats are compared here by position, so this pass also shows that the load
        // kept NAME and HIRED in the order in which they were added.
        for (const ImportSetting& setting : legacy.Settings)
            EXPECT_EQ(setting.Read(engine), setting.Expected) << setting.Key;
    }
}

} // namespace
} // namespace quillon
