#include "importlib/office/document_file.h"

#include "importlib/office/zip_reader.h"

namespace quillon {

void TBaseDocumentFile::ReadContent()
{
    TZipReader package(FileName());
    LoadXML(package);
}

} // namespace quillon
