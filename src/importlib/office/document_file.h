#pragma once

#include "importlib/source_document.h"

namespace quillon {

class TZipArchive;

/// The limits of a sheet in the zipped formats.
inline constexpr int LastSheetColumn = 16'384;
inline constexpr int LastSheetRow = 1'048'576;

/// A source that is a zip package of XML parts.
class TBaseDocumentFile : public TSourceDocument {
protected:
    virtual void LoadXML(TZipArchive& package) = 0;

private:
    void ReadContent() final;
};

} // namespace quillon
