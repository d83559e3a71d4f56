#include "importlib/office/document_file.h"

#include "importlib/office/zip_package.h"

namespace quillon {

void TBaseDocumentFile::ReadContent()
{
    TZipPackage package(FileName());
    LoadXML(package);
}

} // namespace quillon
