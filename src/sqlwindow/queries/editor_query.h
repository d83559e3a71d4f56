#pragma once

#include "foundation/charsets.h"
#include "foundation/kinds.h"

#include <QList>
#include <QString>

#include <memory>

namespace quillon {

class TExplorerObject;
struct TOraSQLEditorOptions;

TOraSQLEditorOptions& SQLEditorOptions();

/// What the editor knows of a tab while another one is shown. It is never stored, and follows its query through merges.
struct TTabState {
    /// Tells the tab from all others of the process.
    int Id = NextId();
    QString FileName;
    TCharsetType FileCharset = ctUndefined;
    /// The editor's text with its undo history.
    std::shared_ptr<void> Document;
    int Anchor = 0;
    int Caret = 0;
    int TopLine = 0;
    QList<int> Bookmarks;
    QList<int> Markers;
    /// The editor's "Modified" when the tab was left: its text changed since it was opened, loaded or saved.
    bool Modified = false;

    static int NextId();
};

/// The query of one tab.
struct TEditorQuery {
    static constexpr qsizetype LongestStoredText = 524288;

    bool IsFavorite() const { return Kind == ObjectKind::FavoriteQuery || Kind == ObjectKind::DatabaseFavoriteQuery; }
    bool IsRenamed() const { return Name != SavedName; }
    bool IsTextChanged() const;
    bool IsModified() const { return ForceModified || IsRenamed() || IsTextChanged(); }
    void MarkSaved();
    void LinkToFavorite(const TExplorerObject& favorite);

    /// The tab's caption, which may hold an accelerator.
    QString Name;
    /// The name of its value in the store: a number, or the name of its favourite.
    QString RegName;
    QString Text;
    /// None unless the tab is linked to a favourite.
    ObjectKind Kind = ObjectKind::None;
    QString FavoritePath;
    QString CharsetName = QStringLiteral("- Select character set manually -");

    /// As last loaded or stored.
    QString SavedName;
    QString SavedText;
    /// Not yet in the store.
    bool IsNew = false;
    bool ForceModified = false;
    /// A merge has settled that the favourite is written without a question.
    bool ForceFavoriteSave = false;

    TTabState Tab;
};

/// The store keeps neither trailing white space nor the kind of line ends.
bool SameQueryText(const QString& first, const QString& second);
bool HasAccelerator(const QString& caption);

} // namespace quillon
