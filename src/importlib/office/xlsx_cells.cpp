/*
 * Turns the cell elements of a workbook into text and feeds long XML parts to a callback in
 * batches. The constructor of TCellReader loads the shared strings and styles, and GetCellValue
 * finds both by the indexes that a cell gives, so the two vectors must keep the file's order.
 * ReadInBatches cuts the text of a part behind its last complete item, adds the missing end tags
 * and parses the result as a small document.
 */
#include "importlib/office/xlsx_cells.h"

#include "foundation/spreadsheet.h"
#include "importlib/office/zip_archive.h"

#include <QHash>

#include <charconv>
#include <cmath>

namespace quillon::xlsx {
namespace {

// In bytes: the least text that is gathered before a batch is tried.
constexpr qsizetype BatchSize = 100 * 1024;

// Takes the whole text or nothing: "12.5" gives 12.5, while "12 kg", " 12" and "inf" give no
// value. The locale plays no part in it.
std::optional<double> TryXmlTextToFloat(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool isNumber = error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
    return isNumber ? std::optional(value) : std::nullopt;
}

/// Control characters, which XML cannot hold, are written like "_x000D_".
QString DecodeEscapes(QString text)
{
    constexpr int EscapeSize = 7;
    if (!text.contains(u"_x00"))
        return text;
    // Code 13 gives "000D", so "_x000D_" becomes a carriage return. Each replacement shortens the
    // text, and once fewer than seven characters are left no escape fits in.
    for (char16_t code = 1; code < u' ' && text.size() >= EscapeSize; ++code)
        text.replace(Format("_x%s_", QString::number(code, 16).toUpper().rightJustified(4, u'0')), QChar(code));
    return text;
}

/// A plain text or the runs of a rich one. Its phonetic hints are no part of it.
QString TextOfString(pugi::xml_node string)
{
    QString text;
    // A run keeps its text in a "t" of its own, while a plain string has the "t" directly. Two
    // runs "ab" and "cd" give "abcd".
    for (const pugi::xml_node child : string)
        if (!xml::IsNamed(child, "rPh") && child.type() == pugi::node_element)
            text += xml::IsNamed(child, "r") ? xml::TextOf(child.child("t")) : xml::TextOf(child);
    return text;
}

bool ContainsAny(const QString& text, std::initializer_list<QStringView> pieces)
{
    return std::ranges::any_of(pieces, [&](QStringView piece) { return text.contains(piece); });
}

/// The length of the text up to the end of the element's start tag; 0 when it is not there.
qsizetype HeadSize(const QByteArray& text, const QByteArray& element)
{
    const qsizetype start = text.indexOf('<' + element);
    // If the closing bracket has not arrived yet, indexOf gives -1 and the sum is 0 too.
    return start < 0 ? 0 : text.indexOf('>', start) + 1;
}

/// "x:" where the root element is "x:worksheet"; empty where it has no prefix or is not there yet.
QByteArray RootPrefix(const QByteArray& text, const QByteArray& root)
{
    for (qsizetype at = text.indexOf('<'); at >= 0 && at + 1 < text.size(); at = text.indexOf('<', at + 1)) {
        if (text[at + 1] == '?' || text[at + 1] == '!')
            continue;
        const qsizetype end = text.indexOf(root, at);
        // What stands between the bracket and the root's name: "x:" for "<x:sst", nothing for
        // "<sst". A space in it means that the hit lies beyond the tag's name, so it is no prefix.
        const QByteArray name = end < 0 ? QByteArray() : text.sliced(at + 1, end - at - 1);
        return name.endsWith(':') && !name.contains(' ') ? name : QByteArray();
    }
    return {};
}

} // namespace

xml::TTree ReadTree(TZipArchive& package, const QString& part)
{
    return xml::TTree(package.Read(part), Prefixes);
}

void ReadInBatches(TZipArchive& package, const QString& part, const QByteArrayList& path, const QByteArray& item,
                   const std::function<void(pugi::xml_node)>& take)
{
    QByteArray itemEnd, tail, prefix;
    bool knowsPrefix = false;
    const auto learnPrefix = [&](const QByteArray& text) {
        prefix = RootPrefix(text, path.first());
        itemEnd = "</" + prefix + item + '>';
        tail.clear();
        // Each end tag goes in front of the earlier ones, so the path "worksheet", "sheetData"
        // gives "</sheetData></worksheet>".
        for (const QByteArray& element : path)
            tail.prepend("</" + prefix + element + '>');
        knowsPrefix = true;
    };

    // The part's head, which stays for every batch, followed by the text that no batch has taken
    // yet.
    QByteArray pending;
    qsizetype wanted = BatchSize;
    const auto takeBatch = [&] {
        if (!knowsPrefix)
            learnPrefix(pending);
        const qsizetype head = HeadSize(pending, prefix + path.last());
        const qsizetype cut = pending.lastIndexOf(itemEnd);
        // A batch needs the list's start tag and one complete item. Without an item cut is -1,
        // which is below any head.
        if (head == 0 || cut < head)
            return false;
        std::optional<xml::TTree> tree;
        try {
            tree.emplace(pending.first(cut + itemEnd.size()) + tail, Prefixes);
        } catch (const EDamagedSource&) {
            // The cut may lie in a comment. If the fault is the file's, the last batch meets it again.
            return false;
        }
        take(tree->Root());
        // Only the items go, or the next batch would give them again. With a head of 200 bytes and
        // the last item ending at byte 5000, 4800 bytes are removed.
        pending.remove(head, cut + itemEnd.size() - head);
        return true;
    };
    package.Read(part, [&](QByteArrayView block) {
        pending += block;
        if (pending.size() >= wanted) {
            takeBatch();
            // Measured by what is left over. A batch that fails at 102400 bytes is tried again at
            // 204800, not with every block, which would parse the same text over and over.
            wanted = std::max(BatchSize, 2 * pending.size());
        }
    });
    // A part that never reached the batch size arrives here whole, in a single call.
    take(xml::TTree(std::move(pending), Prefixes).Root());
}

TCellReader::TCellReader(TZipArchive& package, const TCellParts& parts, const TFormatSettings& settings,
                         bool countsFrom1904)
    : m_writer(settings), m_percent(u"0.00%", settings), m_dayShift(countsFrom1904 ? DaysFrom1900To1904 : 0)
{
    // A package may lack either part. Cells then get no shared string, or count as plain.
    if (package.Contains(parts.SharedStrings))
        LoadSharedStrings(package, parts.SharedStrings);
    if (package.Contains(parts.Styles))
        LoadStyles(package, parts.Styles);
}

void TCellReader::LoadSharedStrings(TZipArchive& package, const QString& part)
{
    ReadInBatches(package, part, {"sst"}, "si", [this](pugi::xml_node root) {
        for (const pugi::xml_node string : root.children("si"))
            m_sharedStrings.push_back(DecodeEscapes(TextOfString(string)));
    });
}

void TCellReader::LoadStyles(TZipArchive& package, const QString& part)
{
    const xml::TTree tree = ReadTree(package, part);
    QHash<int, Style> custom;
    for (const pugi::xml_node format : tree.Root().child("numFmts")) {
        const int id = format.attribute("numFmtId").as_int();
        custom.insert(id, StyleOf(id, format.attribute("formatCode").value()));
    }
    for (const pugi::xml_node style : tree.Root().child("cellXfs").children("xf")) {
        const int id = style.attribute("numFmtId").as_int();
        // Cells refer to these entries by position, so every xf adds one, even a plain one. A
        // number that the file does not define is judged by itself: 14 gives Date.
        m_styles.push_back(custom.value(id, StyleOf(id, {})));
    }
}

// The number picks the kind, and a format code refines it only in the date ranges. With number
// 164, "dd/mm/yyyy hh:mm" gives DateTime, "hh:mm" gives Time and "0.00" gives Plain. A number
// outside the ranges is plain whatever its code.
TCellReader::Style TCellReader::StyleOf(int numFmtId, const QString& formatCode)
{
    struct TFormatRange {
        int First;
        int Last;
        Style Kind;
    };
    static constexpr TFormatRange Ranges[] = {{9, 10, Style::Percent}, {14, 17, Style::Date},
                                              {18, 21, Style::Time},   {22, 22, Style::DateTime},
                                              {45, 47, Style::Time},   {164, 187, Style::Date}};
    const auto range = std::ranges::find_if(Ranges, [=](auto r) { return numFmtId >= r.First && numFmtId <= r.Last; });
    if (range == std::end(Ranges))
        return Style::Plain;
    if (range->Kind != Style::Date || formatCode.isEmpty())
        return range->Kind;
    const bool hasTime = ContainsAny(formatCode, {u":m", u"m:", u":n", u"n:"});
    if (ContainsAny(formatCode, {u"/m", u"m/", u"/M", u"M/", u"yy"}))
        return hasTime ? Style::DateTime : Style::Date;
    return hasTime ? Style::Time : Style::Plain;
}

QString TCellReader::GetCellValue(pugi::xml_node cell) const
{
    const std::string_view type = cell.attribute("t").value();
    if (type == "inlineStr")
        return TextOfString(cell.child("is"));
    const std::string_view value = cell.child_value("v");
    if (value.empty())
        return {};
    // A "str" cell stays text even if it looks like a number, so "007" keeps its zeros.
    const auto number = type == "str" ? std::nullopt : TryXmlTextToFloat(value);
    if (type == "s") {
        // A value that is no number becomes -1 and gives an empty text, as does an index behind
        // the last string. The range is checked as a double, because converting too large a value
        // to size_t is undefined.
        const double index = std::round(number.value_or(-1));
        return index >= 0 && index < double(m_sharedStrings.size()) ? m_sharedStrings[std::size_t(index)] : QString();
    }
    if (type == "b")
        return number.value_or(0) != 0 ? QStringLiteral("True") : QStringLiteral("False");
    // Error values such as "#N/A" come out here as they are written.
    if (!number)
        return QString::fromUtf8(value.data(), qsizetype(value.size()));
    // A missing attribute gives -1, which turns into the largest size_t. The one comparison below
    // thus catches missing, negative and too large indexes.
    const auto style = std::size_t(cell.attribute("s").as_int(-1));
    return FormatStyledValue(style < m_styles.size() ? m_styles[style] : Style::Plain, *number);
}

QString TCellReader::FormatStyledValue(Style style, double value) const
{
    if (style == Style::Plain)
        return m_writer.Number(value);
    if (style == Style::Percent)
        return m_percent.Format(value * 100);
    // A workbook that counts from 1904 has its days moved by a fixed shift, and
    // SheetDayToDayNumber serves the others.
    const TDateAndTime moment = FromDayNumber(m_dayShift == 0 ? SheetDayToDayNumber(value) : value + m_dayShift);
    // A value that makes no valid date still appears, as a plain number.
    if (!moment.Date.isValid())
        return m_writer.Number(value);
    if (style == Style::Time)
        return m_writer.Time(moment);
    return style == Style::Date ? m_writer.Date(moment) : m_writer.DateTime(moment);
}

} // namespace quillon::xlsx
