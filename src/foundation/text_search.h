#pragma once

#include "foundation/messages.h"

#include <QFlags>
#include <QRegularExpression>
#include <QString>

#include <optional>
#include <vector>

namespace quillon {

/// Compiles a regular expression that the user typed; "^" and "$" match at line ends of any kind. Throws
/// EConvertError, which says what is wrong and where.
QRegularExpression CompileRegularExpression(const QString& pattern, Qt::CaseSensitivity sensitivity);

enum class SearchOption {
    CaseSensitive = 1,
    WholeWords = 2,
    RegularExpression = 4,
    PromptOnReplace = 8,
    ReplaceWithTemplate = 16, ///< "$1" or "\1" in the replacement is a group, and "\n", "\r" and "\t" are characters
    DropMarkers = 32,
};
Q_DECLARE_FLAGS(SearchOptions, SearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(SearchOptions)

enum class SearchOrigin { FromCursor = 0, EntireScope = 1 };
enum class SearchScope { Global = 0, SelectedText = 1 };

/// What to find or replace, as the find and replace dialogs state it.
struct TSearchInfo {
    QString FindText{};
    QString ReplaceText{};
    SearchOptions Options{};
    bool Backward = false;
    SearchOrigin Origin = SearchOrigin::FromCursor;
    SearchScope Scope = SearchScope::Global;
    /// How the dialog was closed: Ok for one occurrence, All for all of them.
    ModalResult Result = ModalResult::None;
    /// The alias of the database whose metadata is searched; empty for a search in text.
    QString Database{};

    bool operator==(const TSearchInfo&) const = default;
};

/// The last choices of the find dialog and of the replace dialog. GUI thread only.
TSearchInfo& FindOptions();
TSearchInfo& ReplaceOptions();

struct TTextRange {
    qsizetype Start = 0;
    qsizetype Length = 0;

    qsizetype End() const { return Start + Length; }
    bool operator==(const TTextRange&) const = default;
};

struct TTextMatch {
    TTextRange Range;
    QString Replacement{};
};

/// Finds the text of a search record in texts. Compile it once for many texts; any thread may use it.
class TTextSearcher {
public:
    /// Throws EConvertError for a faulty regular expression.
    explicit TTextSearcher(TSearchInfo info);

    /// The first match inside the range, or the last one.
    std::optional<TTextMatch> Find(const QString& text, TTextRange range, bool backward = false) const;
    std::optional<TTextMatch> Find(const QString& text) const { return Find(text, {0, text.size()}); }
    /// The matches in ascending order; they do not overlap.
    std::vector<TTextMatch> FindAll(const QString& text, TTextRange range) const;

private:
    std::optional<TTextMatch> FindPlain(const QString& text, TTextRange range, bool backward) const;
    std::vector<TTextMatch> FindExpression(const QString& text, TTextRange range, bool onlyFirst) const;

    TSearchInfo m_info;
    std::optional<QRegularExpression> m_expression;
};

} // namespace quillon
