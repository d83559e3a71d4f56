/*
 * Turns the XML text of a report into a TReport and back. TReader goes down from the root through
 * pages and bands to the objects, and fetches attributes through small helpers that put a fallback
 * in place of a missing or unreadable value and bring numbers into range. TWriter walks the same
 * tree and leaves out several values that the reader's fallbacks restore. Both sides share the
 * table of object elements and the name lists, whose order is tied to enum numbers. The static
 * functions at the end create a new reader or writer for each call, and Load and Save add the file
 * access.
 */
#include "reportengine/definition_file.h"

#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "reportengine/engine_language.h"
#include "reportengine/expression.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSet>

#include <pugixml.hpp>

#include <sstream>

namespace quillon {

namespace {

/// The file's number for "no colour".
constexpr qint64 NoColor = 536870911;
// Bounds positions and sizes in both directions, so a value such as 1e300 in a damaged file
// arrives as 100000.
constexpr double MaxLength = 100000;
constexpr int MaxRows = 1000000;
constexpr int MaxColumns = 100;

struct TObjectRow {
    TObjectKind Kind;
    const char* Element;
};

// The reader searches this table by element name, but the writer indexes it with the number of the
// kind. The rows must therefore stand in the order of the TObjectKind enumerators, and a new kind
// needs its row at its own number.
constexpr TObjectRow ObjectRows[] = {
    {TObjectKind::Text, "TfrxMemoView"},
    {TObjectKind::Line, "TfrxLineView"},
    {TObjectKind::Picture, "TfrxPictureView"},
    {TObjectKind::RichText, "TfrxRichView"},
};

// The position of a name is the number of its THorzAlign value, in reading and in writing. The
// first entry also serves for a missing or unknown name: indexOf gives -1, which the reader raises
// to 0.
const QStringList& HAligns()
{
    static const QStringList value{"haLeft", "haCenter", "haRight", "haBlock"};
    return value;
}

const QStringList& VAligns()
{
    static const QStringList value{"vaTop", "vaCenter", "vaBottom"};
    return value;
}

// Tied to TStretchMode by position like the alignment lists, so smDontStretch has to stay first to
// remain the answer for unknown names.
const QStringList& StretchModes()
{
    static const QStringList value{"smDontStretch", "smActualHeight", "smMaxHeight"};
    return value;
}

// A missing attribute and an empty one both come back as an empty string. Where the difference
// matters, as for the script and the font name, the reader asks for the attribute itself.
QString Text(const pugi::xml_node& node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

double Number(const pugi::xml_node& node, const char* name, double fallback, double low, double high)
{
    bool ok = false;
    const double value = Text(node, name).toDouble(&ok);
    return std::clamp(ok && std::isfinite(value) ? value : fallback, low, high);
}

// Reads through double, so "2.7" gives 2 and "1e3" gives 1000. The limits are applied before the
// cast, which therefore cannot overflow even with INT_MIN and INT_MAX as bounds.
int Integer(const pugi::xml_node& node, const char* name, int fallback, int low, int high)
{
    return static_cast<int>(Number(node, name, fallback, low, high));
}

// The fallback counts only for missing or empty text. Other text that is not one of the three
// spellings of true means false, so "yes" is false even where the fallback is true.
bool Flag(const pugi::xml_node& node, const char* name, bool fallback)
{
    const QString text = Text(node, name);
    if (text.isEmpty())
        return fallback;
    return text.compare("True", Qt::CaseInsensitive) == 0 || text == "-1" || text == "1";
}

/// The file keeps colours as numbers with red in the lowest byte.
QColor Color(const pugi::xml_node& node, const char* name, QColor fallback)
{
    bool ok = false;
    const qint64 value = Text(node, name).toLongLong(&ok);
    if (!ok)
        return fallback;
    // An invalid QColor stands for "no colour" throughout the report. It differs from the
    // fallback, which is returned only when the text is not a whole number.
    if (value == NoColor || value < 0 || value > 0xFFFFFF)
        return {};
    // For example 255 is pure red, and 16711680, which is 0xFF0000, is pure blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The reverse of Color: red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023. Transparency
// has no place in the number and is dropped.
QString ColorText(const QColor& color)
{
    if (!color.isValid())
        return QString::number(NoColor);
    return QString::number(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// Twelve significant digits hide the noise of binary fractions, so 0.1 + 0.2 is written as 0.3.
// The decimal sign is a point whatever the user's locale, as Number expects.
QString NumberText(double value)
{
    return QString::number(value, 'g', 12);
}

// Width and height may be negative, so the rectangle is not necessarily normalized.
QRectF RectOf(const pugi::xml_node& node)
{
    return QRectF(Number(node, "Left", 0, -MaxLength, MaxLength), Number(node, "Top", 0, -MaxLength, MaxLength),
                  Number(node, "Width", 0, -MaxLength, MaxLength), Number(node, "Height", 0, -MaxLength, MaxLength));
}

// Meant for one text per instance, because the set of names already reported lives as long as the
// reader.
class TReader {
public:
    // The list may be null, in which case unknown elements are skipped silently. It is not owned
    // and must outlive the reader.
    explicit TReader(QStringList* warnings) : m_warnings(warnings) {}

    TReport Read(QByteArrayView xml)
    {
        // Owns the whole tree. The nodes passed around below are mere handles into it, so whatever
        // the report keeps is copied out before this function returns.
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), size_t(xml.size()));
        if (!parsed)
            throw EReportError(
                EngineTr("The file is no report: %s at byte %d", QString(parsed.description()), int(parsed.offset)));
        const pugi::xml_node root = document.document_element();
        // The string_view makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        if (std::string_view(root.name()) != "TfrxReport")
            throw EReportError(EngineTr("The file is no report: its root element is %s", QString(root.name())));

        TReport report;
        // Drops the pages a new TReport may start with, so that the file alone decides which there
        // are.
        report.Pages.clear();
        report.Name = Text(root, "ReportOptions.Name");
        // An attribute that is present but empty clears the script, while a missing one leaves the
        // script a new TReport has.
        if (const auto script = root.attribute("ScriptText.Text"))
            report.Script = QString::fromUtf8(script.value());
        report.DoublePass = Flag(root, "EngineOptions.DoublePass", true);
        for (const pugi::xml_node& child : root.children()) {
            const std::string_view name = child.name();
            // Comments and loose text are nodes as well; passing over them here keeps them out of
            // the warnings.
            if (child.type() != pugi::node_element)
                continue;
            if (name == "Datasets")
                continue; // The data sets are found on the data pages.
            if (name == "Variables") {
                for (const pugi::xml_node& item : child.children("item"))
                    report.Variables.push_back({Text(item, "Name"), Text(item, "Value")});
            } else if (name == "TfrxDataPage") {
                report.Pages.push_back(DataPage(child));
            } else if (name == "TfrxReportPage") {
                report.Pages.push_back(ReportPage(child));
            } else if (name == "TfrxDialogPage") {
                // A dialog page is not interpreted. Its element is kept as raw XML, without added
                // white space, and WritePage puts it back into the file.
                TReportPage page{.Kind = TReportPageKind::Dialog, .Name = Text(child, "Name")};
                std::ostringstream stream;
                child.print(stream, "", pugi::format_raw);
                page.DialogXml = QByteArray::fromStdString(stream.str());
                report.Pages.push_back(std::move(page));
            } else {
                Unknown(child);
            }
        }
        // Guarantees at least one page of kind Report, so a file with nothing but a data page
        // gains an empty one. The name is requested after the other pages are in place, so that
        // theirs can be taken into account.
        if (!report.FirstPage(TReportPageKind::Report))
            report.Pages.push_back({.Kind = TReportPageKind::Report, .Name = report.UniqueName("Page")});
        return report;
    }

private:
    // Names each element once per reader: five elements of the same unknown name give one warning.
    // The callers do not go into the children of such an element, so nothing inside it is
    // reported.
    void Unknown(const pugi::xml_node& node)
    {
        const QString name = QString::fromUtf8(node.name());
        if (m_warnings && !m_unknown.contains(name)) {
            m_unknown << name;
            *m_warnings << EngineTr("The element %s is not known here and was left out.", name);
        }
    }

    // Sorts the children into two lists, databases and data sets. The order within each list
    // follows the file, but the order between the two is not kept.
    TReportPage DataPage(const pugi::xml_node& node)
    {
        TReportPage page{.Kind = TReportPageKind::Data, .Name = Text(node, "Name")};
        for (const pugi::xml_node& child : node.children()) {
            const std::string_view name = child.name();
            if (child.type() != pugi::node_element)
                continue;
            if (name == "TfrxOraDatabase") {
                // A password in the file is not taken: the registration gives it.
                page.Databases.push_back({.Name = Text(child, "Name"),
                                          .DatabaseName = Text(child, "DatabaseName"),
                                          .Login = Text(child, "Login"),
                                          .OracleHome = Text(child, "OracleHome"),
                                          .ConnectAs = Text(child, "ConnectAs"),
                                          .LoginPrompt = Flag(child, "LoginPrompt", false),
                                          .Tag = Integer(child, "Tag", -1, INT_MIN, INT_MAX)});
                // A database is complete at this point; what follows the branches is common to the
                // data sets only.
                continue;
            }
            TReportDataSet dataSet;
            if (name == "TfrxOraQuery") {
                dataSet.Kind = TDataSetKind::Query;
                dataSet.SQL = Text(child, "ecSQL");
                // The query text can stand under either of two names. ecSQL wins, and SQL.Text is
                // consulted only when the first is missing or empty. The writer uses ecSQL alone.
                if (dataSet.SQL.isEmpty())
                    dataSet.SQL = Text(child, "SQL.Text");
                dataSet.Database = Text(child, "Database");
                dataSet.Master = Text(child, "Master");
                // Without a Parameters element, child gives an empty node whose children are an
                // empty range, so no check is needed.
                for (const pugi::xml_node& item : child.child("Parameters").children("item"))
                    dataSet.Parameters.push_back({Text(item, "Name"), Text(item, "Expression")});
            } else if (name == "TfrxUserDataSet") {
                dataSet.Kind = TDataSetKind::Counted;
                // A missing count means one row, and a negative one becomes 0.
                dataSet.RangeEndCount = Integer(child, "RangeEndCount", 1, 0, MaxRows);
            } else if (name == "TfrxDBDataset") {
                dataSet.Kind = TDataSetKind::Host;
            } else {
                Unknown(child);
                // Without this jump, an unknown element would still be added as a data set with
                // default values.
                continue;
            }
            dataSet.Name = Text(child, "Name");
            dataSet.UserName = Text(child, "UserName");
            // Makes sure that a data set with a name also has a user name.
            if (dataSet.UserName.isEmpty())
                dataSet.UserName = dataSet.Name;
            dataSet.Tag = Integer(child, "Tag", 0, INT_MIN, INT_MAX);
            // Only the position is kept; the size that RectOf reads along with it is discarded.
            dataSet.Position = RectOf(child).topLeft();
            page.DataSets.push_back(std::move(dataSet));
        }
        return page;
    }

    TReportPage ReportPage(const pugi::xml_node& node)
    {
        TReportPage page{.Kind = TReportPageKind::Report, .Name = Text(node, "Name")};
        page.PaperWidth = Number(node, "PaperWidth", 210, 10, 10000);
        page.PaperHeight = Number(node, "PaperHeight", 297, 10, 10000);
        page.PaperSize = Integer(node, "PaperSize", 9, 0, 1000);
        page.Landscape = Text(node, "Orientation") == "poLandscape";
        // Margins leave at least a tenth of the paper to print on.
        const double across = page.PaperWidth * 0.45, down = page.PaperHeight * 0.45;
        // The limits depend on the paper size, which must be read first. On paper 210 wide each
        // side margin is at most 94.5, so at least 21 remain. On paper 10 wide even the fallback
        // of 10 is cut to 4.5.
        page.LeftMargin = Number(node, "LeftMargin", 10, 0, across);
        page.RightMargin = Number(node, "RightMargin", 10, 0, across);
        page.TopMargin = Number(node, "TopMargin", 10, 0, down);
        page.BottomMargin = Number(node, "BottomMargin", 10, 0, down);
        page.PrintOnPreviousPage = Flag(node, "PrintOnPreviousPage", false);
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            // The writer takes its element names from BandKindName too, so the names of both
            // directions cannot drift apart.
            const auto kind = std::ranges::find_if(
                AllBandKinds, [&](TBandKind band) { return BandKindName(band) == QString::fromUtf8(child.name()); });
            if (kind == std::end(AllBandKinds)) {
                Unknown(child);
                continue;
            }
            page.Bands.push_back(Band(child, *kind));
        }
        return page;
    }

    TReportBand Band(const pugi::xml_node& node, TBandKind kind)
    {
        TReportBand band{.Kind = kind, .Name = Text(node, "Name")};
        band.Top = Number(node, "Top", 0, -MaxLength, MaxLength);
        band.Height = Number(node, "Height", 20, 0, MaxLength);
        band.DataSet = Text(node, "DataSetName");
        // DataSetName has priority and is the only one of the two that the writer produces for a
        // band.
        if (band.DataSet.isEmpty())
            band.DataSet = Text(node, "DataSet");
        band.RowCount = Integer(node, "RowCount", 0, 0, MaxRows);
        band.Condition = Text(node, "Condition");
        band.StartNewPage = Flag(node, "StartNewPage", false);
        band.PrintIfDetailEmpty = Flag(node, "PrintIfDetailEmpty", false);
        band.ReprintOnNewPage = Flag(node, "ReprintOnNewPage", false);
        band.Stretched = Flag(node, "Stretched", false);
        band.AllowSplit = Flag(node, "AllowSplit", false);
        band.Visible = Flag(node, "Visible", true);
        band.Tag = Integer(node, "Tag", 0, INT_MIN, INT_MAX);
        // Column settings are taken for data bands only; other bands keep the defaults of
        // TReportBand, whatever their element says.
        if (band.IsData()) {
            band.Columns = Integer(node, "Columns", 0, 0, MaxColumns);
            band.ColumnWidth = Number(node, "ColumnWidth", 0, 0, 10000);
            band.ColumnGap = Number(node, "ColumnGap", 0, 0, 10000);
        }
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const auto row =
                std::find_if(std::begin(ObjectRows), std::end(ObjectRows), [&](const TObjectRow& candidate) {
                    return std::string_view(candidate.Element) == child.name();
                });
            if (row == std::end(ObjectRows)) {
                // Only the unknown object is lost; the band and its other objects stay.
                Unknown(child);
                continue;
            }
            band.Objects.push_back(Object(child, row->Kind));
        }
        return band;
    }

    TReportObject Object(const pugi::xml_node& node, TObjectKind kind)
    {
        TReportObject object{.Kind = kind, .Name = Text(node, "Name"), .Rect = RectOf(node)};
        object.Text = Text(node, "Text");
        object.DataSet = Text(node, "DataSetName");
        if (object.DataSet.isEmpty())
            object.DataSet = Text(node, "DataSet");
        object.DataField = Text(node, "DataField");
        object.AllowExpressions = Flag(node, "AllowExpressions", true);
        object.HighlightCondition = Text(node, "Highlight.Condition");
        object.HighlightColor = Color(node, "Highlight.Color", {});
        // A missing attribute keeps the font's default name, whereas an empty one is taken over as
        // empty.
        object.Font.Name = node.attribute("Font.Name") ? Text(node, "Font.Name") : object.Font.Name;
        // The sign is dropped, so -13 and 13 both give 13. The next step turns 0 into 1, so the
        // height is never below 1.
        object.Font.Height = std::abs(Integer(node, "Font.Height", -13, -1000, 1000));
        object.Font.Height = std::max(object.Font.Height, 1);
        // A sum of bits: 1 is bold, 2 italic and 4 underlined, so 5 means bold and underlined.
        const int style = Integer(node, "Font.Style", 0, 0, 15);
        object.Font.Bold = style & 1;
        object.Font.Italic = style & 2;
        object.Font.Underline = style & 4;
        object.Font.Color = Color(node, "Font.Color", Qt::black);
        object.Font.Charset = Integer(node, "Font.Charset", TReportFont::DefaultCharset, 0, 255);
        // The black passed to Color helps only when the number is missing or unreadable. The
        // number for "no colour" still gives an invalid colour, and it is replaced here.
        if (!object.Font.Color.isValid())
            object.Font.Color = Qt::black;
        object.HAlign = static_cast<THorzAlign>(std::max<qsizetype>(0, HAligns().indexOf(Text(node, "HAlign"))));
        object.VAlign = static_cast<TVertAlign>(std::max<qsizetype>(0, VAligns().indexOf(Text(node, "VAlign"))));
        object.WordWrap = Flag(node, "WordWrap", true);
        object.AutoWidth = Flag(node, "AutoWidth", false);
        object.Stretch =
            static_cast<TStretchMode>(std::max<qsizetype>(0, StretchModes().indexOf(Text(node, "StretchMode"))));
        // Four bits packed into one number, hence the upper limit of 15.
        object.Frame = Integer(node, "Frame.Typ", 0, 0, 15);
        object.FrameWidth = Number(node, "Frame.Width", 1, 0, 100);
        object.FrameColor = Color(node, "Frame.Color", Qt::black);
        object.Fill = Color(node, "Color", {});
        object.TagText = Text(node, "TagStr");
        object.KeepAspectRatio = Flag(node, "KeepAspectRatio", true);
        // The image is stored as hexadecimal text. Bytes that cannot be decoded leave the object
        // without an image and raise no error.
        if (kind == TObjectKind::Picture)
            object.Picture.loadFromData(QByteArray::fromHex(node.attribute("Picture.PropData").value()));
        // A line with both a width and a height counts as slanted only if it is marked Diagonal.
        // Otherwise it is made horizontal: 100 by 5 becomes 100 by 0. A vertical line, whose width
        // is 0, is left alone.
        if (kind == TObjectKind::Line && object.Rect.width() != 0 && object.Rect.height() != 0
            && !Flag(node, "Diagonal", false))
            object.Rect.setHeight(0);
        return object;
    }

    // Not owned; may be null.
    QStringList* m_warnings;
    // The element names already put into the warnings.
    QSet<QString> m_unknown;
};

// Holds no state of its own. The document is built completely in memory and turned into bytes at
// the end.
class TWriter {
public:
    QByteArray Write(const TReport& report)
    {
        pugi::xml_document document;
        // The declaration must be the first node of the document, and its encoding has to agree
        // with the one passed to save below.
        auto declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        pugi::xml_node root = document.append_child("TfrxReport");
        Set(root, "Version", "4.4");
        Set(root, "EngineOptions.DoublePass", report.DoublePass);
        Set(root, "ReportOptions.Name", report.Name);
        Set(root, "ScriptLanguage", "PascalScript");
        Set(root, "ScriptText.Text", report.Script);
        // This list is derived from the data sets of the report. The reader skips it, so a change
        // made only here would be lost on the next load.
        pugi::xml_node dataSets = root.append_child("Datasets");
        for (const TReportDataSet* dataSet : report.DataSets()) {
            pugi::xml_node item = dataSets.append_child("item");
            Set(item, "DataSet", dataSet->Name);
            Set(item, "DataSetName", dataSet->UserName);
        }
        pugi::xml_node variables = root.append_child("Variables");
        for (const TReportVariable& variable : report.Variables) {
            pugi::xml_node item = variables.append_child("item");
            Set(item, "Name", variable.Name);
            Set(item, "Value", variable.Value);
        }
        for (const TReportPage& page : report.Pages)
            WritePage(root, page);
        std::ostringstream stream;
        document.save(stream, "  ", pugi::format_indent, pugi::encoding_utf8);
        return QByteArray::fromStdString(stream.str());
    }

private:
    // Appends without looking for an existing attribute, so each name may be set only once per
    // node. The temporary string may go at once because pugixml copies the value.
    static void Set(pugi::xml_node& node, const char* name, const QString& value)
    {
        node.append_attribute(name) = value.toStdString().c_str();
    }
    // Needed for string literals: without this overload a literal would convert to bool rather
    // than to QString, and "4.4" would be written as "True".
    static void Set(pugi::xml_node& node, const char* name, const char* value) { node.append_attribute(name) = value; }
    static void Set(pugi::xml_node& node, const char* name, bool value)
    {
        node.append_attribute(name) = value ? "True" : "False";
    }
    static void Set(pugi::xml_node& node, const char* name, double value) { Set(node, name, NumberText(value)); }
    static void Set(pugi::xml_node& node, const char* name, int value) { Set(node, name, QString::number(value)); }

    // Writes the four attributes that RectOf reads; the names must stay the same in both.
    static void SetRect(pugi::xml_node& node, const QRectF& rect)
    {
        Set(node, "Left", rect.left());
        Set(node, "Top", rect.top());
        Set(node, "Width", rect.width());
        Set(node, "Height", rect.height());
    }

    void WritePage(pugi::xml_node& root, const TReportPage& page)
    {
        if (page.Kind == TReportPageKind::Dialog) {
            pugi::xml_document dialog;
            // The stored text is parsed again and its root copied deeply, so the copy survives the
            // temporary document. Text that does not parse or has another root is replaced by an
            // element with just the name, which keeps the page in its place.
            if (dialog.load_buffer(page.DialogXml.data(), size_t(page.DialogXml.size()))
                && std::string_view(dialog.document_element().name()) == "TfrxDialogPage")
                root.append_copy(dialog.document_element());
            else {
                pugi::xml_node empty = root.append_child("TfrxDialogPage");
                Set(empty, "Name", page.Name);
            }
            return;
        }
        if (page.Kind == TReportPageKind::Data) {
            pugi::xml_node node = root.append_child("TfrxDataPage");
            Set(node, "Name", page.Name);
            // The geometry of a data page is constant; the reader takes nothing but the name from
            // these attributes.
            Set(node, "Height", 1000.0);
            Set(node, "Left", 0.0);
            Set(node, "Top", 0.0);
            Set(node, "Width", 1000.0);
            for (const TReportDatabase& database : page.Databases) {
                pugi::xml_node item = node.append_child("TfrxOraDatabase");
                Set(item, "Name", database.Name);
                Set(item, "Tag", database.Tag);
                Set(item, "DatabaseName", database.DatabaseName);
                Set(item, "LoginPrompt", database.LoginPrompt);
                Set(item, "Login", database.Login);
                Set(item, "OracleHome", database.OracleHome);
                Set(item, "ConnectAs", database.ConnectAs);
            }
            for (const TReportDataSet& dataSet : page.DataSets)
                WriteDataSet(node, dataSet);
            return;
        }
        pugi::xml_node node = root.append_child("TfrxReportPage");
        Set(node, "Name", page.Name);
        Set(node, "PaperWidth", page.PaperWidth);
        Set(node, "PaperHeight", page.PaperHeight);
        Set(node, "PaperSize", page.PaperSize);
        Set(node, "LeftMargin", page.LeftMargin);
        Set(node, "RightMargin", page.RightMargin);
        Set(node, "TopMargin", page.TopMargin);
        Set(node, "BottomMargin", page.BottomMargin);
        Set(node, "Orientation", page.Landscape ? "poLandscape" : "poPortrait");
        // Left out when false, which is what the reader assumes for a missing attribute.
        if (page.PrintOnPreviousPage)
            Set(node, "PrintOnPreviousPage", true);
        // A band does not store its width, so the printable width of the page is handed down.
        for (const TReportBand& band : page.Bands)
            WriteBand(node, band, page.PrintArea().width());
    }

    void WriteDataSet(pugi::xml_node& page, const TReportDataSet& dataSet)
    {
        using Kind = TDataSetKind;
        // Whatever is neither a query nor counted goes out as TfrxDBDataset, which the reader
        // turns into the kind Host.
        const char* element = dataSet.Kind == Kind::Query     ? "TfrxOraQuery"
                              : dataSet.Kind == Kind::Counted ? "TfrxUserDataSet"
                                                              : "TfrxDBDataset";
        pugi::xml_node node = page.append_child(element);
        Set(node, "Name", dataSet.Name);
        Set(node, "UserName", dataSet.UserName);
        Set(node, "Tag", dataSet.Tag);
        Set(node, "Left", dataSet.Position.x());
        Set(node, "Top", dataSet.Position.y());
        if (dataSet.Kind == Kind::Counted) {
            // A constant that the reader ignores; it knows a counted set by its element name.
            Set(node, "RangeEnd", "reCount");
            Set(node, "RangeEndCount", dataSet.RangeEndCount);
        }
        // The attributes from here on belong to queries only.
        if (dataSet.Kind != Kind::Query)
            return;
        Set(node, "CloseDataSource", true);
        Set(node, "ecSQL", dataSet.SQL);
        Set(node, "Database", dataSet.Database);
        if (!dataSet.Master.isEmpty())
            Set(node, "Master", dataSet.Master);
        if (!dataSet.Parameters.empty()) {
            pugi::xml_node parameters = node.append_child("Parameters");
            for (const TReportDataSet::TParameter& parameter : dataSet.Parameters) {
                pugi::xml_node item = parameters.append_child("item");
                Set(item, "Name", parameter.Name);
                Set(item, "Expression", parameter.Expression);
            }
        }
    }

    void WriteBand(pugi::xml_node& page, const TReportBand& band, double width)
    {
        // The temporary byte array lives until the end of this statement, and append_child copies
        // the name from it.
        pugi::xml_node node = page.append_child(BandKindName(band.Kind).toLatin1().constData());
        Set(node, "Name", band.Name);
        // Left and Width are filled in for the file only; of these four the reader takes Top and
        // Height for a band.
        SetRect(node, QRectF(0, band.Top, width, band.Height));
        if (band.IsData()) {
            Set(node, "DataSetName", band.DataSet);
            // Zero is the reader's fallback, so it need not be written. The same holds for the
            // columns below.
            if (band.RowCount > 0)
                Set(node, "RowCount", band.RowCount);
            if (band.Columns > 0) {
                Set(node, "Columns", band.Columns);
                Set(node, "ColumnWidth", band.ColumnWidth);
                Set(node, "ColumnGap", band.ColumnGap);
            }
        }
        if (band.Kind == TBandKind::GroupHeader)
            Set(node, "Condition", band.Condition);
        // Only values that differ from the fallback are written. Each fallback must equal the one
        // in TReader::Band: if Visible had false here, a hidden band would be left out and come
        // back visible. The first entry fixes the tuple type for the others.
        for (const auto& [name, value, fallback] : {std::tuple("StartNewPage", band.StartNewPage, false),
                                                    {"PrintIfDetailEmpty", band.PrintIfDetailEmpty, false},
                                                    {"ReprintOnNewPage", band.ReprintOnNewPage, false},
                                                    {"Stretched", band.Stretched, false},
                                                    {"AllowSplit", band.AllowSplit, false},
                                                    {"Visible", band.Visible, true}})
            if (value != fallback)
                Set(node, name, value);
        if (band.Tag != 0)
            Set(node, "Tag", band.Tag);
        for (const TReportObject& object : band.Objects)
            WriteObject(node, object);
    }

    void WriteObject(pugi::xml_node& band, const TReportObject& object)
    {
        // Relies on the row order of ObjectRows.
        pugi::xml_node node = band.append_child(ObjectRows[static_cast<int>(object.Kind)].Element);
        Set(node, "Name", object.Name);
        SetRect(node, object.Rect);
        if (object.Kind == TObjectKind::Line) {
            Set(node, "Frame.Color", ColorText(object.FrameColor));
            Set(node, "Frame.Width", object.FrameWidth);
            // Counterpart of the check in TReader::Object; without the mark a slanted line would
            // come back horizontal.
            if (object.Rect.width() != 0 && object.Rect.height() != 0)
                Set(node, "Diagonal", true);
            // Lines must leave here, because the common part at the end would append Frame.Color
            // and Frame.Width a second time.
            return;
        }
        if (!object.TagText.isEmpty())
            Set(node, "TagStr", object.TagText);
        if (object.Kind == TObjectKind::Picture) {
            QByteArray png;
            QBuffer buffer(&png);
            // The image is encoded as PNG, whatever format it was loaded from. If there is none or
            // the encoding fails, the attribute is left out and the object is read back without an
            // image.
            if (!object.Picture.isNull() && buffer.open(QIODevice::WriteOnly) && object.Picture.save(&buffer, "PNG"))
                Set(node, "Picture.PropData", QString::fromLatin1(png.toHex()));
            Set(node, "KeepAspectRatio", object.KeepAspectRatio);
        } else {
            Set(node, "Font.Name", object.Font.Name);
            // Written as a negative number, 13 as -13; the reader removes the sign.
            Set(node, "Font.Height", -object.Font.Height);
            // The shifts bind tighter than the bitwise or, so bold with underline gives 1 | 4 = 5.
            Set(node, "Font.Style",
                int(object.Font.Bold) | int(object.Font.Italic) << 1 | int(object.Font.Underline) << 2);
            Set(node, "Font.Charset", object.Font.Charset);
            Set(node, "Font.Color", ColorText(object.Font.Color));
            // The enum number is the index into the list, so each alignment value needs an entry
            // there.
            Set(node, "HAlign", HAligns()[static_cast<int>(object.HAlign)]);
            Set(node, "VAlign", VAligns()[static_cast<int>(object.VAlign)]);
            Set(node, "WordWrap", object.WordWrap);
            if (object.AutoWidth)
                Set(node, "AutoWidth", true);
            Set(node, "StretchMode", StretchModes()[static_cast<int>(object.Stretch)]);
            Set(node, "AllowExpressions", object.AllowExpressions);
            if (!object.DataSet.isEmpty())
                Set(node, "DataSetName", object.DataSet);
            if (!object.DataField.isEmpty())
                Set(node, "DataField", object.DataField);
            if (!object.HighlightCondition.isEmpty()) {
                Set(node, "Highlight.Condition", object.HighlightCondition);
                Set(node, "Highlight.Color", ColorText(object.HighlightColor));
            }
        }
        // An invalid fill becomes the number for "no colour" and is read back as invalid.
        Set(node, "Color", ColorText(object.Fill));
        Set(node, "Frame.Typ", object.Frame);
        Set(node, "Frame.Width", object.FrameWidth);
        Set(node, "Frame.Color", ColorText(object.FrameColor));
        if (object.Kind != TObjectKind::Picture)
            Set(node, "Text", object.Text);
    }
};

} // namespace

TReport TReportDefinitionFile::Read(QByteArrayView xml, QStringList* warnings)
{
    return TReader(warnings).Read(xml);
}

TReport TReportDefinitionFile::Load(const QString& fileName, QStringList* warnings)
{
    // The file name alone decides, before the file is opened, and letter case does not matter:
    // "old.FRF" is refused whatever it contains.
    if (QFileInfo(fileName).suffix().compare(OlderExtension, Qt::CaseInsensitive) == 0)
        throw EReportError(EngineTr("%s is a report of the older report engine (.frf), whose format is not known here. "
                                    "It cannot be opened.",
                                    QFileInfo(fileName).fileName()));
    return Read(ReadFileBytes(fileName), warnings);
}

QByteArray TReportDefinitionFile::Write(const TReport& report)
{
    return TWriter().Write(report);
}

void TReportDefinitionFile::Save(const TReport& report, const QString& fileName)
{
    // The bytes are complete before WriteFileSafely is entered, so an exception while they are
    // built leaves the existing file untouched.
    WriteFileSafely(fileName, Write(report));
}

} // namespace quillon
