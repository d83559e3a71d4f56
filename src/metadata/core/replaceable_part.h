#pragma once

#include "metadata/core/collection.h"

namespace quillon {

/// A part that its parent's ALTER can only add and drop. A new one is added, one with ToDrop is dropped, and one that
/// was changed is dropped and added again.
class TOraReplaceablePart : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{.IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<bool> ToDrop{this};

    bool MustBeDropped() const { return !IsNew() && HasModifications(); }
    bool MustBeAdded() const { return !ToDrop && HasModifications(); }

    QString GetCreateDDL() override { return AlterParent("ADD " + GetAddClause()); }
    QString GetDropDDL() override { return AlterParent("DROP " + GetDropClause()); }

protected:
    virtual QString GetAddClause() = 0;
    virtual QString GetDropClause() = 0;

private:
    QString AlterParent(const QString& clause) const
    {
        return Format("ALTER %s %s\r\n  %s;", GetParent()->GetKindCaption(), GetParent()->GetQualifiedName(), clause);
    }
};

/// The statements that drop, or add, the parts of a collection that are due.
template <class Parts>
QStringList DueDrops(Parts& parts)
{
    QStringList statements;
    for (TOraReplaceablePart& part : parts) {
        if (part.MustBeDropped())
            statements += part.GetDropDDL();
    }
    return statements;
}

template <class Parts>
QStringList DueAdditions(Parts& parts)
{
    QStringList statements;
    for (TOraReplaceablePart& part : parts) {
        if (part.MustBeAdded())
            statements += part.GetCreateDDL();
    }
    return statements;
}

} // namespace quillon
