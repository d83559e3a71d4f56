/*
 * Opens the file as a zip package and lends it to LoadXML, which must take all it needs during
 * that call.
 */
#include "importlib/office/document_file.h"

#include "importlib/office/zip_archive.h"

namespace quillon {

void TBaseDocumentFile::ReadContent()
{
    TZipArchive package(FileName());
    LoadXML(package);
}

} // namespace quillon
