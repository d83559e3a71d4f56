#pragma once

#include "foundation/checked_handle.h"
#include "foundation/event.h"
#include "settings/editor/editor_colors.h"
#include "sqltext/server_type.h"

#include <QSet>

#include <functional>
#include <string_view>

namespace quillon {

enum class TServerPlatform { spUnknown, spLinux, spWindows };

/// The case in which the server stores a name that is written without quotes.
QString ApplyNameCase(const QString& text, TServerType server, TServerPlatform platform = TServerPlatform::spUnknown);
/// A dotted name as the server stores it: scott."Emp" becomes SCOTT.Emp. A malformed name stays as it is.
QString NormalizeIdentifier(const QString& text, TServerType server, int dialect = 0,
                            TServerPlatform platform = TServerPlatform::spUnknown);

/// A piece of text and the element of the editor's colours that it is drawn in.
struct TStyledRun {
    QString Text;
    TEditorColor Style;
};

/// What the editors that highlight SQL share: the dialect, and the names that are drawn as links. GUI thread only.
class TSQLUniSyn : public TTrackable {
public:
    TServerType ServerType = TServerType::sqlOracle;
    int SQLDialect = 0;
    bool CapitalizeLinks = true;
    /// Takes the place of the link names. It is asked for every visible name, so it never asks the server.
    std::function<bool(const QString& name, bool caseSensitive)> OnLinkCheck;
    /// The editors mark their links again.
    Event<> OnLinksChanged;

    const QSet<QString>& LinkNames() const { return m_linkNames; }
    void SetLinkNames(const QStringList& names);
    bool IsLinkName(const QString& name, bool caseSensitive) const;

    /// The whole text, line ends included, for reports and exports. Any thread may call it.
    static QList<TStyledRun> Highlight(const QString& text);
    /// The same in pieces of the UTF-8 bytes of a text, in their order and none empty; a run may be several.
    static void ForEachPiece(std::string_view bytes, const std::function<void(std::string_view, TEditorColor)>& take);

private:
    QSet<QString> m_linkNames;
    QSet<QString> m_upperLinkNames;
};

} // namespace quillon
