/*
 * Moves the extras of a sheet to and from an export template and keeps their values and names
 * usable. Each Exchange serves both directions: one key table, built on the first call and shared
 * by the items of its type, describes the fields, and IsLoading is asked only where loading and
 * saving differ. Hyperlinks, notes and cells put their format's keys into their own section, while
 * a note's lines and a chart's series go to sections whose names extend it. Lists give new
 * pictures and images a free name before they are appended.
 */
#include "exportlib/xls/xls_items.h"

#include "exportlib/export_template.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/format_settings.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QFileInfo>
#include <QImageReader>

namespace quillon {
namespace {

// The last column a hyperlink may use, counted from 1; a note has to stop one column short of it.
constexpr int MaxColumn = 256;

/// A small unsigned number, which a number out of its range leaves as it is.
template <class Owner, class T>
TIniKey<Owner> WordKey(const char* key, T Owner::*member)
{
    // The number travels as an int so that it can be checked before it is narrowed. For a quint8
    // member 255 is taken, while 256, which a bare cast would turn into 0, leaves the former value
    // in place.
    return TIniKey<Owner>::template Through<int>(
        key, [member](const Owner& owner) { return int(owner.*member); },
        [member](Owner& owner, int number) {
            if (number >= 0 && number <= std::numeric_limits<T>::max())
                owner.*member = static_cast<T>(number);
        });
}

QByteArray Section(const char* section, const char* suffix)
{
    return QByteArray(section).append(suffix);
}

/// The smallest number from 0 that gives a name the list does not have.
QString FirstFreeName(const char* pattern, const auto& items, auto nameOf)
{
    // The loop ends because n items cannot take all of the first n + 1 names. Gaps are filled
    // first: a list with Picture_0 and Picture_2 gets Picture_1.
    for (int number = 0;; ++number) {
        const QString name = Format(pattern, number);
        if (std::ranges::none_of(items, [&](const auto& item) { return SameText(nameOf(item), name); }))
            return name;
    }
}

} // namespace

bool TxlsHyperlink::IsValid() const
{
    return Col >= 1 && Col <= MaxColumn && Row >= 1 && !Title.isEmpty() && !Target.isEmpty();
}

void TxlsHyperlink::Exchange(TExportTemplate& stored, const char* section)
{
    static const TIniKeys<TxlsHyperlink> Keys{
        WordKey("Col", &TxlsHyperlink::Col),
        WordKey("Row", &TxlsHyperlink::Row),
        {"Style", &TxlsHyperlink::Style, TxlsHyperlinkStyle::hlsLocalFile},
        {"Title", &TxlsHyperlink::Title},
        {"Target", &TxlsHyperlink::Target},
        {"ScreenTip", &TxlsHyperlink::ScreenTip},
    };
    stored.Keys(section, *this, Keys);
    // The format shares the item's section, so its keys must not repeat a name from the table
    // above.
    Format.Exchange(stored, section);
}

bool TxlsNote::IsValid() const
{
    return Col >= 1 && Col < MaxColumn && Row >= 1 && !Lines.isEmpty();
}

QString TxlsNote::Text() const
{
    // Joining with CrLf and then dropping every CR leaves LF as the break, and also removes a CR
    // that came inside a line.
    return TrimText(Lines.join(CrLf)).remove('\r');
}

void TxlsNote::Exchange(TExportTemplate& stored, const char* section)
{
    static const TIniKeys<TxlsNote> Keys{WordKey("Col", &TxlsNote::Col), WordKey("Row", &TxlsNote::Row)};
    stored.Keys(section, *this, Keys);
    // For a note in section NOTE_0 the lines go to NOTE_0_LINES. The temporary byte array lives
    // until the call returns, so the pointer must not be kept beyond it.
    stored.Lines(Section(section, "_LINES").constData(), Lines);
    Format.Exchange(stored, section);
}

// A new cell holds the start of today, whereas ResetValue takes the current moment. The format is
// composed here once, so a later change of the system settings does not reach existing cells.
TxlsCell::TxlsCell()
    : DateTimeFormat(TFormatSettings::System().ShortDateFormat + ' ' + TFormatSettings::System().LongTimeFormat),
      m_dateTime(QDate::currentDate().startOfDay())
{
}

QString TxlsCell::DisplayName() const
{
    // The namespace is spelled out because the member Format hides the function of that name
    // inside this class.
    return quillon::Format("Col: %d Row: %d ", Col, Row);
}

TValue TxlsCell::Value() const
{
    switch (m_cellType) {
    case TxlsCellType::ctBoolean:
        return m_boolean;
    case TxlsCellType::ctDateTime:
        return m_dateTime;
    case TxlsCellType::ctNumeric:
        return m_number;
    case TxlsCellType::ctString:
        break;
    }
    return m_string;
}

// The cell type decides the conversion, so SetCellType has to come first; the values kept for the
// other types stay untouched. A failed conversion does not keep the old value: text that is no
// number leaves a numeric cell at 0. Exceptions other than EConvertError pass to the caller.
void TxlsCell::SetValue(const TValue& value)
{
    try {
        switch (m_cellType) {
        case TxlsCellType::ctBoolean:
            m_boolean = value.ToBool();
            break;
        case TxlsCellType::ctDateTime:
            m_dateTime = value.ToDateTime();
            // An invalid moment counts as a failed conversion even when nothing was thrown.
            if (!m_dateTime.isValid())
                ResetValue();
            break;
        case TxlsCellType::ctNumeric:
            m_number = value.ToDouble();
            break;
        case TxlsCellType::ctString:
            m_string = value.ToString();
            break;
        }
    } catch (const EConvertError&) {
        ResetValue();
    }
}

void TxlsCell::ResetValue()
{
    switch (m_cellType) {
    case TxlsCellType::ctBoolean:
        m_boolean = false;
        break;
    case TxlsCellType::ctDateTime:
        m_dateTime = QDateTime::currentDateTime();
        break;
    case TxlsCellType::ctNumeric:
        m_number = 0;
        break;
    case TxlsCellType::ctString:
        m_string.clear();
        break;
    }
}

void TxlsCell::Exchange(TExportTemplate& stored, const char* section)
{
    using C = TxlsCell;
    static const TIniKeys<C> Keys{
        {"CellType", &C::m_cellType, TxlsCellType::ctString},
        WordKey("Col", &C::Col),
        WordKey("Row", &C::Row),
        {"DateTimeFormat", &C::DateTimeFormat},
        {"NumericFormat", &C::NumericFormat},
        {"BooleanValue", &C::m_boolean},
    };
    stored.Keys(section, *this, Keys);

    // The moment and the number are computed from several keys.

    const QDate date = m_dateTime.date();
    const QTime time = m_dateTime.time();
    // The parts start from the present moment and are put together again after the exchange. A
    // date that does not exist, such as 30 February, makes the result invalid, and m_dateTime
    // stays as it was.
    int parts[] = {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
    const char* keys[] = {"Year", "Month", "Day", "Hour", "Min", "Sec", "MSec"};
    for (int part = 0; part < 7; ++part)
        stored.Value(section, keys[part], parts[part]);
    if (const QDateTime moment(QDate(parts[0], parts[1], parts[2]), QTime(parts[3], parts[4], parts[5], parts[6]));
        moment.isValid())
        m_dateTime = moment;

    // The number is stored with the decimal separator that the template names beside it.
    QChar separator = TFormatSettings::System().DecimalSeparator;
    // The separator is exchanged before the number, since both the text built next and the parsing
    // after it depend on it.
    stored.Value(section, "Separator", separator);
    // Seventeen significant digits are enough to bring any double back unchanged. With a comma as
    // separator 1.5 becomes "1,5", and loading turns the comma back into a point before it parses.
    QString number = QString::number(m_number, 'g', 17).replace('.', separator);
    stored.Value(section, "NumericValue", number);
    if (stored.IsLoading) {
        bool isNumber = false;
        const double parsed = number.replace(separator, '.').toDouble(&isNumber);
        if (isNumber)
            m_number = parsed;
    }
    stored.Value(section, "StringValue", m_string);
    Format.Exchange(stored, section);
}

QString TxlsMergedCells::DisplayName() const
{
    return Format("Merged Cells (%d, %d, %d, %d)", FirstCol, FirstRow, LastCol, LastRow);
}

void TxlsMergedCells::Exchange(TExportTemplate& stored, const char* section)
{
    using M = TxlsMergedCells;
    static const TIniKeys<M> Keys{WordKey("FirstCol", &M::FirstCol), WordKey("FirstRow", &M::FirstRow),
                                  WordKey("LastCol", &M::LastCol), WordKey("LastRow", &M::LastRow)};
    stored.Keys(section, *this, Keys);
}

namespace {

// The keys land directly in the caller's section, which works because a chart and each of its
// series have separate sections. Columns are quint8 here, so a stored column above 255 is ignored.
void ExchangeRange(TExportTemplate& stored, const char* section, TxlsDataRange& range)
{
    using R = TxlsDataRange;
    static const TIniKeys<R> Keys{WordKey("Col1", &R::Col1), WordKey("Row1", &R::Row1), WordKey("Col2", &R::Col2),
                                  WordKey("Row2", &R::Row2)};
    stored.Keys(section, range, Keys);
}

} // namespace

void TxlsChartSeries::Exchange(TExportTemplate& stored, const char* section)
{
    static const TIniKeys<TxlsChartSeries> Keys{
        {"Color", &TxlsChartSeries::Color, TxlsColor::clrWhite},
        {"Title", &TxlsChartSeries::Title},
        {"Column", &TxlsChartSeries::DataColumn},
        {"DataRangeType", &TxlsChartSeries::DataRangeType, TxlsRangeType::rtCustom},
    };
    stored.Keys(section, *this, Keys);
    ExchangeRange(stored, section, DataRange);
}

// Series 1 of a chart in section CHART_0 is saved as CHART_0_SERIES_1. The prefix includes the
// underscore after the chart's number, so CHART_1 does not pick up the series of CHART_10.
void TxlsChart::Exchange(TExportTemplate& stored, const char* section)
{
    using C = TxlsChart;
    using A = TxlsChartAutoPosition;
    static const TIniKeys<C> Keys{
        {"AutoColor", &C::AutoColor},
        {"LegendPlacement", &C::LegendPlacement, TxlsChartLegendPlacement::clpLeft},
        {"ShowLegend", &C::ShowLegend},
        {"Style", &C::Style, TxlsChartStyle::xcsRadarArea},
        {"Title", &C::Title},
        {"CategoryLabelsType", &C::CategoryLabelsType, TxlsRangeType::rtCustom},
        {"CategoryLabelsColumn", &C::CategoryLabelsColumn},
    };
    static const TIniKeys<A> AutoPositionKeys{
        {"ChartPlacement", &A::Placement, TxlsChartPlacement::cpRight},
        {"ChartHeight", &A::Height},
        {"ChartLeft", &A::Left},
        {"ChartTop", &A::Top},
        {"ChartWidth", &A::Width},
    };
    static const TIniKeys<C> PositionTypeKeys{
        {"PositionType", &C::Position, &TxlsChartPosition::PositionType, TxlsChartPositionType::cptCustom},
    };
    stored.Keys(section, *this, Keys);

    const QString prefix = QString::fromLatin1(section) + "_SERIES_";
    // The names are fetched once, before the loop below erases any of those sections.
    const QStringList sections = stored.Ini.Sections();
    if (stored.IsLoading) {
        Series.Clear();
        // Series are added in the order in which the template lists the sections; the number at
        // the end of a name is not read.
        for (const QString& name : sections)
            if (name.startsWith(prefix, Qt::CaseInsensitive)) {
                // A series that names no colour is black.
                TxlsChartSeries& series = Series.Add();
                series.Color = TxlsColor::clrBlack;
                series.Exchange(stored, name.toUtf8().constData());
            }
    } else {
        // Old series sections go first. Otherwise a chart cut from three series to one would leave
        // two behind, and the next load would bring them back.
        for (const QString& name : sections)
            if (name.startsWith(prefix, Qt::CaseInsensitive))
                stored.Ini.EraseSection(name);
        for (qsizetype index = 0; index < Series.Count(); ++index)
            Series[index].Exchange(stored, (prefix + QString::number(index)).toUtf8().constData());
    }
    ExchangeRange(stored, section, CategoryLabels);

    // Both positions are exchanged whatever PositionType says, so the values of the one not in use
    // survive a save and a load.
    stored.Keys(section, Position.AutoPosition, AutoPositionKeys);
    using P = TxlsChartCustomPosition;
    static const TIniKeys<P> CustomPositionKeys{WordKey("X1", &P::X1), WordKey("Y1", &P::Y1), WordKey("X2", &P::X2),
                                                WordKey("Y2", &P::Y2)};
    stored.Keys(section, Position.CustomPosition, CustomPositionKeys);
    stored.Keys(section, *this, PositionTypeKeys);
}

// Goes by the last extension alone, in any case, and does not open the file. These numbers differ
// from those of GetPictureKind: PNG is 4 here and 6 there, so the two must not be mixed.
void TxlsGraphic::SetFileName(const QString& fileName)
{
    static const QHash<QString, int> Kinds = {{"WMF", 1}, {"EMF", 2}, {"JPG", 3},  {"JPEG", 3}, {"PNG", 4},
                                              {"GIF", 5}, {"BMP", 6}, {"QBMP", 6}, {"ICO", 7}};
    m_fileName = fileName;
    m_kind = Kinds.value(QFileInfo(fileName).suffix().toUpper(), 0);
}

QSize TxlsPicture::PictureSize() const
{
    if (FileName().isEmpty())
        return {0, 0};
    const QSize size = QImageReader(FileName()).size();
    // A reader that cannot tell the size returns an invalid one with negative sides, which is
    // turned into 0 by 0 here.
    return size.isValid() ? size : QSize(0, 0);
}

// Both checks run before the assignment, so a throw leaves the old name. The picture itself is
// skipped in the search, which lets "logo" be renamed to "Logo". The index must be valid, and the
// PictureName of images is not updated.
void TxlsPictures::SetName(qsizetype index, const QString& name)
{
    if (name.isEmpty())
        throw EError(Tr("A picture name cannot be empty"));
    for (qsizetype other = 0; other < Count(); ++other)
        if (other != index && SameText(m_items[other].m_name, name))
            throw EError(Tr("A picture %s already exists", name));
    m_items[index].m_name = name;
}

qsizetype TxlsPictures::IndexOfName(const QString& name) const
{
    for (qsizetype index = 0; index < Count(); ++index)
        if (SameText(m_items[index].m_name, name))
            return index;
    return -1;
}

// Add appends the picture after this returns, so the search sees just the earlier ones.
TxlsPicture TxlsPictures::NewItem() const
{
    TxlsPicture picture;
    picture.m_name = FirstFreeName("Picture_%d", m_items, [](const TxlsPicture& each) { return each.m_name; });
    return picture;
}

// The title is unique at creation only, since Title is a public field that can be changed freely.
TxlsImage TxlsImages::NewItem() const
{
    TxlsImage image;
    image.Title = FirstFreeName("Image_%d", m_items, [](const TxlsImage& each) { return each.Title; });
    return image;
}

// Extensions outside the table, ICO and QBMP among them, give 0 although TxlsGraphic has kinds for
// them.
int GetPictureKind(const QString& fileName)
{
    static const QHash<QString, int> Kinds = {{"EMF", 2}, {"WMF", 3}, {"JPG", 5}, {"JPEG", 5},
                                              {"PNG", 6}, {"GIF", 6}, {"BMP", 7}};
    return Kinds.value(QFileInfo(fileName).suffix().toUpper(), 0);
}

} // namespace quillon
