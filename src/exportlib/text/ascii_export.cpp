#include "exportlib/text/ascii_export.h"

#include "foundation/charsets.h"
#include "foundation/text.h"

namespace quillon {
namespace {

using enum TZundelASCIIType;

constexpr int TitleRuleLength = 80;

/// A string value has one line, on which a quote is doubled: a line break would end the value, so it becomes a blank.
QString DifString(const QString& text)
{
    QString line = QString(text).replace(CrLf, " ").replace(u'\r', u' ').replace(u'\n', u' ');
    return "1,0\r\n\"" + line.replace("\"", "\"\"") + '"';
}

/// A number or a truth value is a numeric tuple with its value indicator; NULL is an empty string.
QString DifValue(const TZundelColumn& column, const TZundelCol& cell)
{
    if (cell.IsNull)
        return DifString({});
    if (const auto* flag = cell.Value.GetIf<bool>())
        return *flag ? "0,1\r\nTRUE" : "0,0\r\nFALSE";
    if (column.IsNumber() && cell.Value.IsNumber() && column.Format.isEmpty())
        return "0," + cell.Value.ToString() + "\r\nV";
    return DifString(cell.Text);
}

QString SylkCell(int index, int row, const QString& text)
{
    // A semicolon would begin the record's next field, and a line break the next record.
    const QString escaped =
        QString(text).replace(";", ";;").replace(CrLf, "\n").replace('\r', '\n').replace("\n", "\x1B :");
    return Format("C;X%d;Y%d;K\"%s\"", index + 1, row, escaped);
}

/// A number without a chosen format is a number, NULL is no record, and anything else a text.
QString SylkValue(const TZundelColumn& column, const TZundelCol& cell, int row)
{
    if (cell.IsNull)
        return {};
    if (column.IsNumber() && cell.Value.IsNumber() && column.Format.isEmpty())
        return Format("C;X%d;Y%d;K%s", cell.Index + 1, row, cell.Value.ToString());
    return SylkCell(cell.Index, row, cell.Text);
}

} // namespace

TZundel4ASCII::TZundel4ASCII()
{
    Offered = Offered | EnumSet{OfferedSetting::ColumnsAlign, OfferedSetting::ColumnsWidth};
    ExactValues = true;
}

void TZundel4ASCII::SetExportType(TZundelASCIIType type)
{
    if (type == etTXT && m_type != etTXT)
        AutoCalcColWidth = true;
    m_type = type;
}

void TZundel4ASCII::BeginExport()
{
    AutoCalcColWidth = AutoCalcColWidth && m_type == etTXT;
    TZundel4FormatText::BeginExport();
    m_separator = m_type == etTXT ? QString(std::max(TXTSpacing, 0), ' ') : m_type == etCSV ? QString(CSVComma) : CrLf;
    if (m_type == etDIF) {
        WriteDifHeader();
    } else if (m_type == etSYLK) {
        Writer().UseCodePage(GetAnsiCodePage());
        Writer().WriteLn("ID;PVASCIIEXPORT");
    } else {
        Writer().WriteSignature();
        if (m_type == etTXT && !Title.isEmpty())
            Writer().WriteLines({Title, QString(TitleRuleLength, '-'), QString()});
        Writer().WriteLines(Header);
    }
}

void TZundel4ASCII::WriteDifHeader()
{
    const int tuples = ScanRecords(GoToFirstRecord) + (AllowCaptions ? 1 : 0);
    Writer().UseCodePage(GetOemCodePage());
    Writer().WriteLines({"TABLE", "0,1", '"' + Title + '"', "VECTORS", Format("0,%d", Columns().Count()), "\"\"",
                         "TUPLES", Format("0,%d", tuples), "\"\"", "DATA", "0,0", "\"\""});
}

void TZundel4ASCII::WriteRow(const QString& row)
{
    if (m_type == etDIF)
        Writer().WriteLn("-1,0\r\nBOT");
    Writer().WriteLn(row);
}

void TZundel4ASCII::FinishOutput()
{
    if (m_type == etCSV && Aborted())
        Writer().WriteLn();
    Writer().WriteLines(m_type == etDIF ? QStringList{"-1,0", "EOD"} : m_type == etSYLK ? QStringList{"E"} : Footer);
}

QString TZundel4ASCII::GetColCaption(const TZundelColumn& column) const
{
    const QString& caption = column.Caption;
    switch (m_type) {
    case etTXT:
        return TrimCaptionsToDataLength ? AlignText(caption, column.ColAlign, column.Width) : caption;
    case etCSV:
        return CSVQuoteCaptions && !CSVQuote.isNull() ? QuoteStringLiteral(caption, CSVQuote) : caption;
    case etDIF:
        return DifString(caption);
    default:
        return SylkCell(column.Index, 1, caption);
    }
}

QString TZundel4ASCII::GetExportColText(const TZundelCol& cell) const
{
    const TZundelColumn& column = Columns()[cell.Index];
    switch (m_type) {
    case etTXT:
        return AlignText(cell.Text, column.ColAlign, column.Width);
    case etCSV:
        return NeedsQuotes(column, cell) ? QuoteStringLiteral(cell.Text, CSVQuote) : cell.Text;
    case etDIF:
        return DifValue(column, cell);
    default:
        return SylkValue(column, cell, RecordCounter() + (AllowCaptions ? 2 : 1));
    }
}

void TZundel4ASCII::WriteDataRow()
{
    if (m_type == etCSV)
        return WriteCsvRow();
    if (m_type != etSYLK)
        return WriteRow(GetDataRow(m_separator));
    QStringList records;
    for (const TZundelCol& cell : ExportRow())
        if (QString record = GetExportColText(cell); !record.isEmpty())
            records += record;
    if (!records.isEmpty())
        WriteRow(records.join(m_separator));
}

void TZundel4ASCII::WriteCsvRow()
{
    // The row is put straight after the text that waits to be written, since a million rows would otherwise make as
    // many strings per cell.
    QString& line = Writer().Pending();
    // A value of a text column is quoted whatever it holds, which spares the question for half of a usual row.
    const bool quotesTexts = CSVQuoteStrings && !CSVQuote.isNull();
    for (const TZundelCol& cell : ExportRow()) {
        if (cell.Index > 0)
            line += CSVComma;
        const TZundelColumn& column = Columns()[cell.Index];
        const bool isText = column.IsString() || column.ColType == TZundelColType::ectUnknown;
        if ((quotesTexts && isText && !cell.IsNull) || NeedsQuotes(column, cell))
            AppendQuoted(line, cell.Text, CSVQuote);
        else
            line += cell.Text;
    }
    Writer().EndLine();
}

bool TZundel4ASCII::NeedsQuotes(const TZundelColumn& column, const TZundelCol& cell) const
{
    if (CSVQuote.isNull())
        return false;
    // Looked for only where the answer depends on it: a text column's values are quoted anyway.
    const auto isSpecial = [&] {
        return std::ranges::any_of(cell.Text, [this](QChar each) {
            return each == CSVComma || each == CSVQuote || each == u'\r' || each == u'\n';
        });
    };
    // NULL stays bare, so that a value equal to its text can be told from it by the quotes.
    if (cell.IsNull)
        return isSpecial();
    if (cell.Text == Formats.NULLString())
        return true;
    // Without quotes, a value that holds the separator, the quote or a line end would end its value or its row early,
    // so it is quoted even where texts are not.
    return (CSVQuoteStrings && (column.IsString() || column.ColType == TZundelColType::ectUnknown)) || isSpecial();
}

void TZundel4ASCII::ExchangeTemplate(TExportTemplate& stored)
{
    using A = TZundel4ASCII;
    static const TIniKeys<A> Keys{
        TIniKey<A>::Through<TZundelASCIIType>("ExportType", &A::ExportType, &A::SetExportType, etSYLK),
        {"Comma", &A::CSVComma, TIniChar::Coded},
        {"Quote", &A::CSVQuote, TIniChar::Coded},
        {"QuoteStrings", &A::CSVQuoteStrings},
        {"QuoteCaptions", &A::CSVQuoteCaptions},
        {"Spacing", &A::TXTSpacing},
        {"Encoding", &A::Encoding, ExportEncoding::Utf32},
        {"AutoCalcColWidth", &A::AutoCalcColWidth},
        {"TrimCaptionsToDataLength", &A::TrimCaptionsToDataLength},
    };
    TZundel4FormatText::ExchangeTemplate(stored);
    stored.Keys("ASCII", *this, Keys);
    for (const auto& [section, entries] : {std::pair{"ALIGN", &ColumnsAlign}, std::pair{"WIDTH", &ColumnsWidth}})
        if (!stored.IsLoading || !stored.Ini.ReadSection(section).isEmpty())
            stored.Entries(section, *entries);
}

} // namespace quillon
