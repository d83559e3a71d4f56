/*
 * Builds the tables that let a report's pages, bands, objects and data sets be read and edited as
 * named rows of text. A row pairs a name with one function that turns a member into text and
 * another that parses text back into it; some rows add a list of choices or a test of whether the
 * row applies to the target. Small templates make the common rows for text, numbers, lengths and
 * switches, and the four public functions assemble them. Numbers are checked before anything is
 * stored, so a refused value throws EError and leaves the target as it was.
 */
#include "reports/designer/property_rows.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

namespace quillon {

namespace {

// The two spellings must stay as they are: the getters of switches write them and IsTrue looks for
// the first.
const QStringList& Flags()
{
    static const QStringList value{"True", "False"};
    return value;
}

// The position in this list is the numeric value of THorzAlign, since the HAlign row casts in both
// directions. A reordered or shortened list would show and store the wrong alignment.
const QStringList& HAligns()
{
    static const QStringList value{"Left", "Center", "Right", "Block"};
    return value;
}

// Upper limit for the position and size of an object; the lengths of pages and bands stop at
// 10000.
constexpr double MaxLength = 100000;

/// A switch reads "True" in any case; anything else is off.
bool IsTrue(const QString& value)
{
    return value.compare("True", Qt::CaseInsensitive) == 0;
}

// Both bounds are allowed values. The text is parsed with a decimal point whatever the user's
// locale, so "12.5" passes while "12,5" and an empty text throw. The row's name goes into the
// message.
double NumberOf(const QString& name, const QString& value, double low, double high)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || number < low || number > high)
        throw EError(Tr("%s must be a number from %s to %s.", name, QString::number(low), QString::number(high)));
    return number;
}

/// A text member.
template <class Target>
TPropertyRow<Target> Text(const QString& name, QString Target::*member)
{
    return {name, [member](const Target& target) { return target.*member; },
            [member](Target& target, const QString& value, const TReport&) { target.*member = value; }};
}

/// A number, by how it reads and how it is set.
template <class Target>
TPropertyRow<Target> Number(const QString& name, double low, double high, std::function<double(const Target&)> get,
                            std::function<void(Target&, double)> set)
{
    // NumberOf is evaluated before `set` is called, so a throw leaves the member unchanged. The
    // lambda copies the name, the bounds and `set`, because the row outlives this call.
    return {
        name, [get](const Target& target) { return QString::number(get(target)); },
        [=](Target& target, const QString& value, const TReport&) { set(target, NumberOf(name, value, low, high)); }};
}

// A row for a double member that can't be negative; zero is accepted.
template <class Target>
TPropertyRow<Target> Length(const QString& name, double Target::*member, double high)
{
    return Number<Target>(
        name, 0, high, [member](const Target& target) { return target.*member; },
        [member](Target& target, double value) { target.*member = value; });
}

// Offers both spellings as choices, but the setter takes any text, so "TRUE" switches on and "yes"
// switches off.
template <class Target>
TPropertyRow<Target> Flag(const QString& name, bool Target::*member)
{
    return {name, [member](const Target& target) { return QString(target.*member ? "True" : "False"); },
            [member](Target& target, const QString& value, const TReport&) { target.*member = IsTrue(value); },
            [](const Target&, const TReport&) { return Flags(); }};
}

// `except` is compared by address, not by name, and leaves one data set out of the list.
QStringList DataSetNames(const TReport& report, const TReportDataSet* except = nullptr)
{
    // The empty first entry lets the user clear the link.
    QStringList names{""};
    for (const TReportDataSet* dataSet : report.DataSets())
        if (dataSet != except)
            names << dataSet->UserName;
    return names;
}

} // namespace

// The table is built on the first call and shared afterwards, so references to its rows stay
// valid. Orientation sets only the flag: any text but the exact "Landscape" means portrait, and
// the paper's width and height keep their values.
const std::vector<TPropertyRow<TReportPage>>& PageProperties()
{
    static const std::vector<TPropertyRow<TReportPage>> rows{
        Length("PaperWidth", &TReportPage::PaperWidth, 10000),
        Length("PaperHeight", &TReportPage::PaperHeight, 10000),
        Length("LeftMargin", &TReportPage::LeftMargin, 10000),
        Length("RightMargin", &TReportPage::RightMargin, 10000),
        Length("TopMargin", &TReportPage::TopMargin, 10000),
        Length("BottomMargin", &TReportPage::BottomMargin, 10000),
        {"Orientation", [](const TReportPage& page) { return QString(page.Landscape ? "Landscape" : "Portrait"); },
         [](TReportPage& page, const QString& value, const TReport&) { page.Landscape = value == "Landscape"; },
         [](const TReportPage&, const TReport&) {
             return QStringList{"Portrait", "Landscape"};
         }},
    };
    return rows;
}

const std::vector<TPropertyRow<TReportBand>>& BandProperties()
{
    // Limits a row to bands that hold data. Text, Number, Length and Flag return rows without such
    // a test, so the rows below that need it are built in a lambda called on the spot, which sets
    // Applies before the row enters the table. Each row keeps its own copy of the test.
    const auto data = [](const TReportBand& band) { return band.IsData(); };
    static const std::vector<TPropertyRow<TReportBand>> rows{
        Text("Name", &TReportBand::Name),
        Length("Height", &TReportBand::Height, 10000),
        {"DataSet", [](const TReportBand& band) { return band.DataSet; },
         [](TReportBand& band, const QString& value, const TReport&) { band.DataSet = value; },
         [](const TReportBand&, const TReport& report) { return DataSetNames(report); }, data},
        {.Name = "Condition",
         .Get = [](const TReportBand& band) { return band.Condition; },
         .Set = [](TReportBand& band, const QString& value, const TReport&) { band.Condition = value; },
         .Applies = [](const TReportBand& band) { return band.Kind == TBandKind::GroupHeader; }},
        [&] {
            auto row = Flag("PrintIfDetailEmpty", &TReportBand::PrintIfDetailEmpty);
            row.Applies = data;
            return row;
        }(),
        [&] {
            auto row = Flag("StartNewPage", &TReportBand::StartNewPage);
            row.Applies = data;
            return row;
        }(),
        Flag("Stretched", &TReportBand::Stretched),
        [&] {
            // The fraction is cut off after the range check, so "2.7" gives 2 columns.
            auto row = Number<TReportBand>(
                "Columns", 0, 100, [](const TReportBand& band) { return band.Columns; },
                [](TReportBand& band, double value) { band.Columns = int(value); });
            row.Applies = data;
            return row;
        }(),
        // In millimetres, as the paper.
        [&] {
            auto row = Length("ColumnWidth", &TReportBand::ColumnWidth, 10000);
            row.Applies = data;
            return row;
        }(),
        [&] {
            auto row = Length("ColumnGap", &TReportBand::ColumnGap, 10000);
            row.Applies = data;
            return row;
        }(),
    };
    return rows;
}

const std::vector<TPropertyRow<TReportObject>>& ObjectProperties()
{
    using TRect = std::function<void(QRectF&, double)>;
    // Makes a row for one measure of the object's rectangle. Left and Top use the move functions,
    // which keep the size: with left 10 and width 50, setting Left to 30 puts the right edge at
    // 80. With setLeft the width would shrink to 30 instead.
    const auto edge = [](const QString& name, std::function<double(const QRectF&)> get, TRect set) {
        return Number<TReportObject>(
            name, 0, MaxLength, [get](const TReportObject& object) { return get(object.Rect); },
            [set](TReportObject& object, double value) { set(object.Rect, value); });
    };
    static const std::vector<TPropertyRow<TReportObject>> rows{
        Text("Name", &TReportObject::Name),
        {.Name = "Text",
         .Get = [](const TReportObject& object) { return object.Text; },
         .Set = [](TReportObject& object, const QString& value, const TReport&) { object.Text = value; },
         .Applies =
             [](const TReportObject& object) {
                 return object.Kind == TObjectKind::Text || object.Kind == TObjectKind::RichText;
             }},
        edge("Left", &QRectF::left, &QRectF::moveLeft),
        edge("Top", &QRectF::top, &QRectF::moveTop),
        edge("Width", &QRectF::width, &QRectF::setWidth),
        edge("Height", &QRectF::height, &QRectF::setHeight),
        {"Font.Name", [](const TReportObject& object) { return object.Font.Name; },
         [](TReportObject& object, const QString& value, const TReport&) { object.Font.Name = value; }},
        Number<TReportObject>(
            "Font.Height", 1, 1000, [](const TReportObject& object) { return double(object.Font.Height); },
            [](TReportObject& object, double value) { object.Font.Height = int(value); }),
        {"Font.Bold", [](const TReportObject& object) { return QString(object.Font.Bold ? "True" : "False"); },
         [](TReportObject& object, const QString& value, const TReport&) { object.Font.Bold = IsTrue(value); },
         [](const TReportObject&, const TReport&) { return Flags(); }},
        {"HAlign", [](const TReportObject& object) { return HAligns()[static_cast<int>(object.HAlign)]; },
         [](TReportObject& object, const QString& value, const TReport&) {
             // A text that isn't in the list gives index -1, which is raised to 0 and so becomes
             // "Left"; "Block" gives 3. The comparison is case-sensitive.
             object.HAlign = static_cast<THorzAlign>(std::max<qsizetype>(0, HAligns().indexOf(value)));
         },
         [](const TReportObject&, const TReport&) { return HAligns(); }},
        Number<TReportObject>(
            "Frame", 0, 15, [](const TReportObject& object) { return double(object.Frame); },
            [](TReportObject& object, double value) { object.Frame = int(value); }),
    };
    return rows;
}

const std::vector<TPropertyRow<TReportDataSet>>& DataSetProperties()
{
    static const std::vector<TPropertyRow<TReportDataSet>> rows{
        {"UserName", [](const TReportDataSet& dataSet) { return dataSet.UserName; },
         [](TReportDataSet& dataSet, const QString& value, const TReport& report) {
             // The lookup uses the trimmed name, the same form that is stored. Finding the edited
             // data set itself is no conflict, so its present name can be entered again. The cast
             // serves only the lookup, whose result is just compared.
             const TReportDataSet* other = const_cast<TReport&>(report).FindDataSet(value.trimmed());
             if (value.trimmed().isEmpty() || (other && other != &dataSet))
                 throw EError(Tr("Each data set needs a name of its own."));
             dataSet.UserName = value.trimmed();
         }},
        Text("SQL", &TReportDataSet::SQL),
        {"Master", [](const TReportDataSet& dataSet) { return dataSet.Master; },
         [](TReportDataSet& dataSet, const QString& value, const TReport&) { dataSet.Master = value; },
         [](const TReportDataSet& dataSet, const TReport& report) { return DataSetNames(report, &dataSet); }},
        {"Database", [](const TReportDataSet& dataSet) { return dataSet.Database; },
         [](TReportDataSet& dataSet, const QString& value, const TReport&) { dataSet.Database = value; },
         [](const TReportDataSet&, const TReport& report) {
             // Collects the databases of all pages, after an empty entry for none. The list is
             // made anew on each request, so it follows changes to the report.
             QStringList names{""};
             for (const TReportPage& page : report.Pages)
                 for (const TReportDatabase& database : page.Databases)
                     names << database.Name;
             return names;
         }},
    };
    return rows;
}

} // namespace quillon
