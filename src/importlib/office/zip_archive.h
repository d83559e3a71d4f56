#pragma once

#include "importlib/expansion_budget.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

namespace quillon {

/// The parts of a zipped document, read in place: nothing is written to disk, so no name in the package can reach a
/// file. Names ignore case. Whatever is damaged, missing or inflates beyond reason throws EDamagedSource.
class TZipArchive {
public:
    explicit TZipArchive(const QString& fileName);

    bool Contains(const QString& name) const;
    /// The first name that starts so; empty when there is none.
    QString FindByPrefix(const QString& prefix) const;

    QByteArray Read(const QString& name);
    /// Hands out a part block by block.
    void Read(const QString& name, const std::function<void(QByteArrayView)>& take);

private:
    struct TPlace {
        quint64 Offset;
        quint64 Number;
    };

    std::unique_ptr<void, int (*)(void*)> m_archive;
    QMap<QString, TPlace> m_parts;
    TExpansionBudget m_budget;
};

} // namespace quillon
