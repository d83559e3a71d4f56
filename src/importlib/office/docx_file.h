#pragma once

#include "importlib/office/document_file.h"

#include <QList>

namespace quillon {

struct TDocxCol {
    /// For a picture, its bytes in Base64.
    QString Text;
    bool IsImage = false;
};

struct TDocxRow {
    /// One for each grid column that a cell spans.
    QList<TDocxCol> Cols;
};

struct TDocxTable {
    QList<TDocxRow> Rows;
};

/// The tables of a Word document, nested ones included, in document order.
class TDocxFile final : public TBaseDocumentFile {
public:
    /// Merged cells all take the merged text. Set it before loading.
    bool NeedFillMerge = false;
    QList<TDocxTable> Tables;

private:
    void LoadXML(TZipArchive& package) override;
    void ClearContent() override { Tables.clear(); }
};

} // namespace quillon
