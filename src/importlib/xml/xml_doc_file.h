#pragma once

#include "foundation/cell_store.h"
#include "importlib/source_document.h"

#include <memory>

namespace quillon {

namespace xml {
class TTree;
}

enum class TXMLDataLocation { tlAttributes, tlSubNodes };
using enum TXMLDataLocation;

/// Any XML file as a table: a header row, and a row for each node that an XPath selects. The columns are the node's
/// name, its text, and its attributes or children by name.
class TXMLDocFile final : public TSourceDocument {
public:
    TXMLDocFile();
    ~TXMLDocFile() override;

    /// Takes effect with the next SetXPath or Rebuild.
    TXMLDataLocation DataLocation = tlAttributes;

    const QString& XPath() const { return m_xpath; }
    /// Rebuilds the table of a loaded file.
    void SetXPath(const QString& expression);
    /// Throws EError for an expression that is not valid or selects no node set.
    void Rebuild();

    int ColCount() const { return m_cells.ColCount; }
    int RowCount() const { return m_cells.RowCount; }
    /// From 0; empty outside the table.
    QString Cell(int column, int row) const;

private:
    void ReadContent() override;
    void ClearContent() override;

    QString m_xpath = "/";
    std::unique_ptr<xml::TTree> m_tree;
    TCellStore m_cells;
};

} // namespace quillon
