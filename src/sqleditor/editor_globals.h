#pragma once

// What all editors share, and their ways to the windows above them. GUI thread only.

#include "server/class_factory.h"

#include <QMimeData>

namespace quillon {

class TKeyMapping;
class TSQLUniSyn;
struct TEditorProperties;

/// The analyser of all SQL editors. Its links are the objects of the active database.
TSQLUniSyn& SQLPars();
/// The user's key schemes, read at the first call and after a change of language.
TKeyMapping& KeyMapping();
TEditorProperties& GlobalEditorProperties();
/// After the editor options or key schemes were changed: every open editor frame takes them up.
void ApplyEditorOptionsToAllFrames();

/// The kind whose names a command lists for completion; None for other commands.
ObjectKind CompletionKindOfCommand(int command);

struct TComment {
    QString OpenText = "/*";
    /// Empty for a comment that runs to the end of its line.
    QString CloseText = "*/";
};
/// The styles among which the option `CommentIndex` chooses.
const QList<TComment>& CommentStyles();

/// What a list drags to let an editor insert objects. A `TTreeList` whose nodes hold descriptors needs none.
struct TObjectMimeData : QMimeData {
    explicit TObjectMimeData(QList<TExplorerObject> objects) : Objects(std::move(objects)) {}

    QList<TExplorerObject> Objects;
};

namespace routes {

/// Searches the metadata of a database for `FindOptions()`.
inline Route<void(TOraDatabase& database)> OpenMetadataSearch;

} // namespace routes

void RegisterSqlEditorWindows();

} // namespace quillon
