/*
 * Tracks whether a view's bytes were edited, so that its owner takes them back only then, and
 * converts text by the encoding of the last Load.
 */
#include "datagrid/blob/blob_view.h"

#include "foundation/text_converter.h"

#include <QScopedValueRollback>

namespace quillon {

void TBlobView::Load(const QByteArray& bytes, TBlobEncoding encoding)
{
    const QScopedValueRollback loading(m_loading, true);
    m_encoding = encoding;
    m_changed = m_modified = false;
    Show(bytes);
}

std::optional<QByteArray> TBlobView::TakeChanges()
{
    // May report a last change, so it has to run before the flag is tested.
    PostEditor();
    if (!m_changed)
        return std::nullopt;
    QByteArray content = Content();
    // m_modified stays set, so ModifiedText keeps telling of the edit until the next Load.
    m_changed = false;
    return content;
}

void TBlobView::ContentChanged()
{
    // Changes reported while Show fills the view are not edits.
    if (m_loading)
        return;
    m_changed = m_modified = true;
    if (OnContentChanged)
        OnContentChanged();
}

QString TBlobView::Decode(const QByteArray& bytes) const
{
    return TTextConverter(m_encoding.Charset).Decode(bytes);
}

QByteArray TBlobView::Encode(const QString& text) const
{
    return TTextConverter(m_encoding.Charset).Encode(text);
}

QString TBlobView::ModifiedText() const
{
    return m_modified ? GetLocalizedText("sModified", "Modified") : QString();
}

QString TBlobView::ReadOnlyText() const
{
    return m_readOnly ? GetLocalizedText("sReadOnly", "Read Only") : QString();
}

} // namespace quillon
