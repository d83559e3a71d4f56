/*
 * Keeps the content of a file loaded until the name is set again or Clear is called, so repeated
 * loads read it once.
 */
#include "importlib/source_document.h"

#include "importlib/import_messages.h"

namespace quillon {

void TSourceDocument::SetFileName(const QString& fileName)
{
    m_fileName = fileName;
    m_loaded = false;
}

void TSourceDocument::Load()
{
    // This comes before the test of m_loaded, so a file that has gone missing throws even when its
    // content is loaded.
    RequireSourceFile(m_fileName);
    if (m_loaded)
        return;
    ClearContent();
    try {
        ReadContent();
        m_loaded = true;
    } catch (const EDamagedSource& error) {
        // A failed read may have filled in a part of the content.
        ClearContent();
        m_failure = error.Message();
    }
}

void TSourceDocument::LoadOrThrow()
{
    Load();
    if (!m_loaded)
        ThrowUnreadableFile(m_fileName, m_failure);
}

void TSourceDocument::Clear()
{
    ClearContent();
    m_loaded = false;
}

} // namespace quillon
