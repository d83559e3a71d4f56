#pragma once

#include "importlib/source_document.h"

#include <QStringList>

namespace quillon {

struct THTMLRow {
    /// As a browser shows them. A cell that spans several is one cell.
    QStringList Cells;
};

struct THTMLTable {
    QList<THTMLRow> Rows;
};

/// The tables of a web page, nested ones included, in document order. No script runs and nothing is fetched.
class THTMLFile final : public TSourceDocument {
public:
    QList<THTMLTable> Tables;
    /// The processor time that the parser may take, however large the page: sound pages of any size are parsed well
    /// within it, while nested tags that make the parser quadratic are not.
    int LongestParseSeconds = 20;

private:
    void ReadContent() override;
    void ClearContent() override { Tables.clear(); }
};

} // namespace quillon
