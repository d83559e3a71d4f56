#pragma once

#include "importlib/table_importer.h"
#include "importlib/xml/xml_doc_file.h"

namespace quillon {

/// Imports the nodes that an XPath selects, as TXMLDocFile lays them out. Its header counts as the first row.
class TFennick3XMLDoc final : public TTableImporter {
public:
    QString XPath;
    TXMLDataLocation DataLocation = tlAttributes;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    int LoadTable() override;
    QString CellText(int col, int row) const override { return m_file.Cell(col, row); }
    void FreeTable() override { m_file.Clear(); }

    TXMLDocFile m_file;
};

} // namespace quillon
