#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <optional>

namespace quillon {

struct TDictValue {
    QString Name;
    int Id = 0;
};

struct TDictRequest {
    QString Caption;
    /// Without one the list shows no headers.
    QString NameColumnCaption{};
    /// Shows the column of the ids.
    bool ShowIds = false;
    QString IdColumnCaption{};
    QIcon Image{};
};

struct TDictChoice {
    /// Only blank values were given, and nothing was shown.
    bool NothingToPick = true;
    /// The value taken with OK.
    std::optional<TDictValue> Chosen{};
};

/// Asks for one of the values, in a list that leaves the blank ones out.
TDictChoice SelectDictValue(const QList<TDictValue>& values, const TDictRequest& request);

} // namespace quillon
