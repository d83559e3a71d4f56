#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace quillon {

struct TNamedLink {
    QString Item;
    bool BeginGroup = false;

    bool operator==(const TNamedLink&) const = default;
};

using TNamedLinks = QList<TNamedLink>;

/// The bars of a window as plain data.
struct TBarLayout {
    /// Where the bars are, and which are visible.
    QByteArray Placement;
    /// By the name of the bar.
    QMap<QString, TNamedLinks> Links;

    QByteArray ToBytes() const;
    /// Nothing when the bytes are not a layout.
    static std::optional<TBarLayout> FromBytes(const QByteArray& bytes);
};

/// The user's bar after a change of its design: items that the design has lost are removed, and those it has gained are
/// put beside their designed neighbours. What the user has removed stays removed.
TNamedLinks MergeBarLinks(TNamedLinks user, const TNamedLinks& oldDesign, const TNamedLinks& newDesign);

} // namespace quillon
