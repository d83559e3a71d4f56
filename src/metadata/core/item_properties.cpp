#include "metadata/core/item_properties.h"

#include "metadata/core/item.h"
#include "metadata/database/database.h"

namespace quillon {

int TOraDictionaryAccess::ServerVersion() const
{
    return GetDatabase().ServerVersion;
}

QString TOraDictionaryAccess::SchemaFilter(const QString& condition) const
{
    return GetDatabase().FormatSchemaFilter(condition);
}

QString TOraDictionaryAccess::WithDictionaryPrefix(QString pattern) const
{
    // Inside a literal the mark is an ordinary one, as in 'AQ$_%s_S'.
    const QString mark = QStringLiteral("%s_");
    for (qsizetype at = pattern.indexOf(mark); at >= 0; at = pattern.indexOf(mark, at + 1)) {
        if (QStringView(pattern).left(at).count(u'\'') % 2 == 0)
            pattern.replace(at, 2, GetDatabase().GetDictionaryPrefix());
    }
    return pattern;
}

void TRowReader::operator()(TOraCollectionItemPropertiesBase& properties, const TOraRow& row) const
{
    if (m_read)
        m_read(properties, row);
    else
        properties.ProcessRow(row);
}

TOraDatabase& TOraCollectionItemPropertiesBase::GetDatabase() const
{
    return m_item.GetDatabase();
}

QString TOraCollectionItemPropertiesBase::ItemOwner() const
{
    return m_item.NameSpace();
}

QString TOraCollectionItemPropertiesBase::ItemName() const
{
    return m_item.GetOriginalName();
}

bool TOraCollectionItemPropertiesBase::IsLoading() const
{
    return m_item.IsLoading();
}

void TOraCollectionItemPropertiesBase::PropertyChanged(int changeCode)
{
    m_item.PropertyChanged(changeCode);
}

} // namespace quillon
