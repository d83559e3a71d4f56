#pragma once

#include <QString>

namespace quillon {

class TEditorQueries;
struct TEditorQuery;

enum class MergeChoice { UseCurrent, IgnoreCurrent, SaveBoth };

struct TMergeAnswer {
    MergeChoice Choice;
    /// For the window's copy, when both are saved.
    QString NewName;
};

/// Asks what is to become of a query whose text two windows have changed. Throws EAbort on Cancel.
TMergeAnswer AskMergeQuery(const TEditorQuery& query, const QString& otherName, bool nameConflict,
                           const TEditorQueries& own, const TEditorQueries* other);

QString NameConflictText(const QString& ownName, const QString& otherName);
QString NameExistsQuestion(const QString& name);

} // namespace quillon
