/*
 * Decides from the text of a query whether its rows can be edited, and adds ROWID to its select
 * list. The text is split into top-level pieces, in which a pair of parentheses counts as one, so
 * that words inside sub-queries do not disturb the search for clauses. Analyse refuses what folds
 * or combines rows or reads more than one source, and notes the positions where text can be
 * inserted. Only a query that passes, and does not select ROWID already, costs a probe of the
 * server.
 */
#include "server/rowid_select.h"

#include "foundation/text.h"
#include "metadata/database/database.h"
#include "oracle/errors.h"
#include "oracle/query.h"
#include "sqltext/tokens/ora_tokenizer.h"

#include <QRegularExpression>

#include <optional>
#include <span>

namespace quillon {
namespace {

/// A token outside all parentheses, or a pair of them with its content.
struct TPiece {
    // A view into the split text, which must outlive the piece.
    QStringView Text;
    qsizetype Start;

    qsizetype End() const { return Start + Text.size(); }
    bool IsGroup() const { return Text.startsWith(u'('); }
};

using TPieces = std::span<const TPiece>;

// Owns its strings and otherwise holds offsets from 0, so it stays usable while the analysed
// statement is being changed.
struct TSingleSourceSelect {
    QString Source; ///< as written, with its database link
    QString Prefix; ///< what qualifies its columns
    // Set only when the star is the whole select list; -1 otherwise.
    qsizetype BareStar = -1;
    // The offset just past the last piece of the list, before any space that follows.
    qsizetype ListEnd = 0;
    bool HasRowId = false;
};

// "SELECT a, f(b) FROM t" gives SELECT, a, the comma, f, (b), FROM and t. A group that is never
// closed runs to the last token.
std::vector<TPiece> SplitTopLevel(const QString& sql)
{
    std::vector<TPiece> pieces;
    TOraTokenizerEx tokenizer(true);
    int depth = 0;
    for (tokenizer.SetText(sql); !tokenizer.IsEndOfText(); tokenizer.NextToken()) {
        const TToken& token = tokenizer.Token();
        // Token positions count from 1, offsets in the string from 0.
        const qsizetype start = token.Position - 1;
        if (depth == 0)
            pieces.push_back({{}, start});
        // Inside parentheses no piece is added; the open one is stretched to the end of the
        // current token, with the spaces between.
        pieces.back().Text = QStringView(sql).mid(pieces.back().Start, start + token.Text.size() - pieces.back().Start);
        // A stray closing parenthesis leaves the depth at 0 and is a piece of its own.
        // HasAggregate relies on this.
        depth += token.Text == u"(" ? 1 : token.Text == u")" && depth > 0 ? -1 : 0;
    }
    return pieces;
}

/// Whether a function folds rows, at any depth of the select list but that of a sub-query.
bool HasAggregate(TPieces list, int depth = 0)
{
    constexpr int MaxDepth = 50;
    for (size_t index = 0; index < list.size(); ++index) {
        if (!list[index].IsGroup())
            continue;
        const auto rest = list.subspan(index + 1);
        // Skips what may stand between an aggregate's arguments and OVER. In LISTAGG(a) WITHIN
        // GROUP (ORDER BY b) OVER (PARTITION BY c) the search reaches OVER, so the call is
        // analytic and folds nothing.
        const auto after = std::ranges::find_if(rest, [](const TPiece& piece) {
            return !piece.IsGroup() && !IsOneOf(piece.Text, {"WITHIN", "GROUP", "KEEP"});
        });
        const bool analytic = after != rest.end() && IsWord(after->Text, "OVER");
        if (index > 0 && !analytic
            && IsOneOf(list[index - 1].Text,
                       {"COUNT",           "SUM",           "MIN",        "MAX",        "AVG",
                        "MEDIAN",          "STDDEV",        "VARIANCE",   "LISTAGG",    "XMLAGG",
                        "COLLECT",         "CORR",          "COVAR_POP",  "COVAR_SAMP", "STDDEV_POP",
                        "STDDEV_SAMP",     "VAR_POP",       "VAR_SAMP",   "STATS_MODE", "PERCENTILE_CONT",
                        "PERCENTILE_DISC", "RANK",          "DENSE_RANK", "ANY_VALUE",  "APPROX_COUNT_DISTINCT",
                        "JSON_ARRAYAGG",   "JSON_OBJECTAGG"}))
            return true;
        // Cuts the opening parenthesis only; the closing one becomes a harmless last piece. The
        // string must live as long as the pieces made from it.
        const QString content = list[index].Text.mid(1).toString();
        const std::vector<TPiece> inner = SplitTopLevel(content);
        // At the depth limit, content that is not a sub-query counts as an aggregate, so the query
        // is refused rather than searched further.
        if (!inner.empty() && !IsOneOf(inner[0].Text, {"SELECT", "WITH"})
            && (depth == MaxDepth || HasAggregate(inner, depth + 1)))
            return true;
    }
    return false;
}

bool IsName(const TPiece& piece)
{
    return piece.Text.front().isLetter() || piece.Text.front() == u'"';
}

bool EndsSource(const TPiece& piece)
{
    return piece.Text == u";" || IsOneOf(piece.Text, {"WHERE", "ORDER", "FOR", "FETCH", "OFFSET"});
}

/// Reads "[owner.]table[@link] [PARTITION (...)] [alias]", and nothing else.
bool ReadSource(TPieces from, TSingleSourceSelect& select)
{
    if (from.empty() || !IsName(from[0]))
        return false;
    const auto joins = [](const TPiece& piece) { return piece.Text == u"." || piece.Text == u"@"; };
    size_t next = 0;
    // Joins the parts without the spaces between them: "scott . emp @ prod" becomes
    // "scott.emp@prod".
    do {
        select.Source += from[next++].Text;
    } while (next < from.size() && (joins(from[next - 1]) || joins(from[next]) || from[next].Text.startsWith(u'@')));

    // The partition is left out of the source, so the probe names the whole table.
    while (next + 1 < from.size() && IsOneOf(from[next].Text, {"PARTITION", "SUBPARTITION", "SAMPLE"})
           && from[next + 1].IsGroup())
        next += 2;
    // Cuts the database link at the first @ outside double quotes: scott.emp@prod leaves
    // scott.emp, and "a@b"@prod leaves "a@b".
    static const QRegularExpression link(R"(^((?:"[^"]*+"|[^"@])*+)@.*$)");
    if (next < from.size() && IsName(from[next]))
        select.Prefix = from[next++].Text.toString();
    else
        select.Prefix = QString(select.Source).replace(link, "\\1");
    // A comma or join leaves pieces unread and so fails here. In "emp JOIN dept" JOIN is taken for
    // the alias, but dept remains.
    return next == from.size() && !IsOneOf(select.Source, {"DUAL", "SYS.DUAL"});
}

void ReadSelectList(TPieces list, TSingleSourceSelect& select)
{
    select.ListEnd = list.back().End();
    if (list.size() == 1 && list[0].Text == u"*")
        select.BareStar = list[0].Start;
    for (size_t index = 0; index < list.size(); ++index) {
        // ROWID counts only as a whole column, qualified or not: "e.ROWID" does, while "ROWID r"
        // and "ROWIDTOCHAR(ROWID)" do not.
        const bool opens = index == 0 || list[index - 1].Text == u"," || list[index - 1].Text == u".";
        const bool closes = index + 1 == list.size() || list[index + 1].Text == u",";
        select.HasRowId |= opens && closes && IsWord(list[index].Text, "ROWID");
    }
}

std::optional<TSingleSourceSelect> Analyse(const QString& sql)
{
    const std::vector<TPiece> pieces = SplitTopLevel(sql);
    const auto from = std::ranges::find_if(pieces, [](const TPiece& piece) { return IsWord(piece.Text, "FROM"); });
    const bool foldsRows = std::ranges::any_of(pieces, [](const TPiece& piece) {
        return IsOneOf(piece.Text,
                       {"DISTINCT", "UNIQUE", "INTO", "HAVING", "UNION", "INTERSECT", "MINUS", "EXCEPT", "CONNECT"});
    });
    // The distance check also guards the access to the first two pieces below. GROUP is sought
    // only from FROM on, since WITHIN GROUP may stand in the select list.
    if (foldsRows || from == pieces.end() || from - pieces.begin() < 2 || !IsWord(pieces[0].Text, "SELECT")
        || std::any_of(from, pieces.end(), [](const TPiece& piece) { return IsWord(piece.Text, "GROUP"); }))
        return {};

    // "SELECT ALL FROM t" leaves this list empty, which is refused before ReadSelectList reads its
    // last piece.
    const TPieces list(pieces.begin() + (IsWord(pieces[1].Text, "ALL") ? 2 : 1), from);
    TSingleSourceSelect select;
    if (list.empty() || HasAggregate(list)
        || !ReadSource({from + 1, std::find_if(from, pieces.end(), EndsSource)}, select))
        return {};
    ReadSelectList(list, select);
    return select;
}

/// Only the server can tell what stands behind a synonym, a view or a link.
bool HasRowIds(TOraDatabase* database, const QString& source)
{
    // Without a connection the text has to be enough.
    if (!database || !database->IsConnected())
        return true;
    return ProbeServer([&] {
        TOracleQuery(database->GetSession(), "SELECT ROWID FROM " + source).Describe();
        return true;
    });
}

} // namespace

bool IsUpdatableSelect(TOraDatabase* database, const QString& sql)
{
    const auto select = Analyse(sql);
    return select && (select->HasRowId || HasRowIds(database, select->Source));
}

TRowIdSelect AddRowIdToSelect(TOraDatabase* database, const QString& sql)
{
    static const QRegularExpression lineEnd(R"(\r\n?|\n)");
    // Line ends are converted before the analysis, because its offsets must fit the text that is
    // changed below.
    TRowIdSelect result{QString(sql).replace(lineEnd, CrLf)};
    const auto select = Analyse(result.SQL);
    if (!select || select->HasRowId || !HasRowIds(database, select->Source))
        return result;

    // A space is added where the list touches FROM, as in "SELECT*FROM t". FROM follows the list,
    // so this index exists.
    const QString rowId = result.SQL[select->ListEnd].isSpace() ? ", ROWID" : ", ROWID ";
    result.SQL.insert(select->ListEnd, rowId);
    // Oracle takes no further column beside a bare star, so it is qualified. The insertion further
    // back came first and left this offset valid.
    if (select->BareStar >= 0) {
        const QString prefix = (result.SQL[select->BareStar - 1].isSpace() ? "" : " ") + select->Prefix + u'.';
        result.SQL.insert(select->BareStar, prefix);
        result.PrefixInsertPos = select->BareStar + 1;
        result.PrefixInsertLen = prefix.size();
    }
    // "SELECT * FROM emp" becomes "SELECT emp.*, ROWID FROM emp": the star was at 7 and the list
    // ended at 8, so the prefix is at 8 with length 4 and ROWID at 8 + 4 + 1 = 13 with length 7.
    result.RowIdInsertPos = select->ListEnd + result.PrefixInsertLen + 1;
    result.RowIdInsertLen = rowId.size();
    return result;
}

} // namespace quillon
