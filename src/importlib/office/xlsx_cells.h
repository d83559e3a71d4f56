#pragma once

#include "foundation/number_pattern.h"
#include "importlib/import_text.h"
#include "importlib/xml/xml_tree.h"

#include <vector>

namespace quillon {
class TZipArchive;
}

namespace quillon::xlsx {

/// The names of a package as they are matched, whatever prefixes a file gives them; the strict form's namespaces count
/// as the transitional ones.
inline constexpr xml::TPrefix Prefixes[] = {
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", ""},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", ""},
    {"http://schemas.openxmlformats.org/package/2006/relationships", ""},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r"},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", "r"},
};

/// A part of the package as a tree with these names.
xml::TTree ReadTree(TZipArchive& package, const QString& part);

/// Where the workbook keeps its shared strings and its styles.
struct TCellParts {
    QString SharedStrings = "xl/sharedStrings.xml";
    QString Styles = "xl/styles.xml";
};

/// Turns cell elements into text by a workbook's shared strings and styles.
class TCellReader {
public:
    TCellReader(TZipArchive& package, const TCellParts& parts, const TFormatSettings& settings, bool countsFrom1904);

    QString GetCellValue(pugi::xml_node cell) const;

private:
    enum class Style : quint8 { Plain, Percent, Date, Time, DateTime };

    static Style StyleOf(int numFmtId, const QString& formatCode);
    void LoadSharedStrings(TZipArchive& package, const QString& part);
    void LoadStyles(TZipArchive& package, const QString& part);
    QString FormatStyledValue(Style style, double value) const;

    std::vector<QString> m_sharedStrings;
    std::vector<Style> m_styles;
    TSourceValueWriter m_writer;
    TNumberPattern m_percent;
    int m_dayShift;
};

/// Reads a part that is mostly one long list, a batch of items at a time, so that it is never in memory whole. Each
/// call gets a document with the part's head and further items of the list; the last also has what follows the list.
/// The path names the elements from the root down to the list.
void ReadInBatches(TZipArchive& package, const QString& part, const QByteArrayList& path, const QByteArray& item,
                   const std::function<void(pugi::xml_node root)>& take);

} // namespace quillon::xlsx
