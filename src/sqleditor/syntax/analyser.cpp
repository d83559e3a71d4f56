/*
 * Brings SQL names to the form in which a server stores them, decides which names are links and
 * cuts SQL text into styled stretches. NormalizeIdentifier picks the server's quotes, copies
 * quoted parts as they are and sends the others through ApplyNameCase. Highlight is built on
 * ForEachPiece, which feeds the lexer one line at a time and hands the state after each line to
 * the next. Both are static and use nothing of the link names, which belong to the object.
 */
#include "sqleditor/syntax/analyser.h"

#include "sqleditor/syntax/sql_lexer.h"

namespace quillon {
namespace {

using enum TServerType;

bool IsMySQL(TServerType server)
{
    return server == sqlMySQL || server == sqlMySQL5;
}

/// The opening and the closing quote; empty for a server without quoted names.
QString QuotesOf(const QString& text, TServerType server, int dialect)
{
    if (server == sqlOracle || server == sqlPostgreSQL || server == sqlDB2
        || (IsInterBaseServerType(server) && dialect > 1))
        return "\"\"";
    // One pair of quotes is chosen for the whole name, by its first character.
    if (server == sqlMSSQL7 || server == sqlMSSQL2K || server == sqlMSSQL_CS || server == sqlMSSQL_CI)
        return text.startsWith(u'"') ? "\"\"" : "[]";
    return IsMySQL(server) ? "``" : "";
}

/// Reads from behind the opening quote to behind the closing one; nothing when that is missing.
std::optional<QString> ReadQuotedPart(const QString& text, qsizetype& at, QChar close)
{
    QString part;
    while (at < text.size()) {
        const QChar character = text[at++];
        // A doubled closing quote stands for one: from a""b" the part is a"b, and the position
        // ends behind the last quote.
        if (character == close && (at == text.size() || text[at] != close))
            return part;
        at += character == close ? 1 : 0;
        part += character;
    }
    return std::nullopt;
}

} // namespace

QString ApplyNameCase(const QString& text, TServerType server, TServerPlatform platform)
{
    if (IsInterBaseServerType(server) || server == sqlOracle || server == sqlDB2)
        return text.toUpper();
    // MySQL names keep their case only on Linux; an unknown platform counts as one that lowers
    // them.
    if (server == sqlPostgreSQL || (IsMySQL(server) && platform != TServerPlatform::spLinux))
        return text.toLower();
    return text;
}

QString NormalizeIdentifier(const QString& text, TServerType server, int dialect, TServerPlatform platform)
{
    const QString quotes = QuotesOf(text, server, dialect);
    // The loop below steps over dots without noticing an empty last part, so "a." would lose its
    // dot there.
    if (quotes.isEmpty() || text.startsWith(u'.') || text.endsWith(u'.'))
        return text;

    QStringList parts;
    // Both branches stop on a dot or at the end, and the increment steps over the dot. For Oracle,
    // scott."Emp" gives SCOTT with the position at 5, then the quoted part from 6.
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == quotes[0]) {
            const std::optional<QString> part = ReadQuotedPart(text, ++at, quotes[1]);
            if (!part || (at < text.size() && text[at] != u'.'))
                return text;
            parts << *part;
        } else {
            const QString part = text.mid(at).section(u'.', 0, 0);
            if (part.contains(quotes[0]) || part.contains(quotes[1]))
                return text;
            parts << ApplyNameCase(part, server, platform);
            at += part.size();
        }
    }
    return parts.join(u'.');
}

void TSQLUniSyn::SetLinkNames(const QStringList& names)
{
    QSet<QString> upper;
    for (const QString& name : names)
        upper << name.toUpper();
    const QSet<QString> wanted = CapitalizeLinks ? upper : QSet<QString>(names.begin(), names.end());
    if (wanted == m_linkNames)
        return;
    m_linkNames = wanted;
    // Both sets are in place before the event, so a handler that calls IsLinkName sees the new
    // names.
    m_upperLinkNames = upper;
    OnLinksChanged();
}

bool TSQLUniSyn::IsLinkName(const QString& name, bool caseSensitive) const
{
    if (OnLinkCheck)
        return OnLinkCheck(name, caseSensitive);
    return caseSensitive && !CapitalizeLinks ? m_linkNames.contains(name) : m_upperLinkNames.contains(name.toUpper());
}

QList<TStyledRun> TSQLUniSyn::Highlight(const QString& text)
{
    const std::string bytes = text.toStdString();
    QList<TStyledRun> runs;
    // The pieces of a run mostly follow each other in the bytes: a stretch of them is decoded once, when it ends.
    std::string_view pending;
    const auto flush = [&] {
        if (!pending.empty())
            runs.last().Text += QString::fromUtf8(pending.data(), qsizetype(pending.size()));
        pending = {};
    };
    ForEachPiece(bytes, [&](std::string_view piece, TEditorColor style) {
        if (runs.isEmpty() || runs.last().Style != style) {
            // The pending bytes belong to the run before, and flush appends to the last run, so
            // this comes before the new run is added.
            flush();
            runs.append({{}, style});
        }
        if (!pending.empty() && pending.data() + pending.size() == piece.data()) {
            pending = {pending.data(), pending.size() + piece.size()};
            return;
        }
        flush();
        pending = piece;
    });
    flush();
    return runs;
}

void TSQLUniSyn::ForEachPiece(std::string_view bytes, const std::function<void(std::string_view, TEditorColor)>& take)
{
    const auto append = [&take](std::string_view piece, TEditorColor style) {
        if (!piece.empty())
            take(piece, style);
    };
    TLexState state;
    std::vector<TLexToken> tokens;
    for (std::string_view rest = bytes; !rest.empty();) {
        // Takes the line with its line feed. Without one, find gives npos and the minimum makes
        // the length the whole rest.
        const std::string_view line = rest.substr(0, std::min(rest.find('\n'), rest.size() - 1) + 1);
        rest.remove_prefix(line.size());
        state = LexLine(line, state, tokens);
        int done = 0;
        for (const TLexToken& token : tokens) {
            append(line.substr(done, token.Start - done), TEditorColor::Default);
            append(line.substr(token.Start, token.End - token.Start), token.Style);
            done = token.End;
        }
        // Line ends and trailing blanks are in no token, so they go out here and no byte of the
        // text is lost.
        append(line.substr(done), TEditorColor::Default);
    }
}

} // namespace quillon
