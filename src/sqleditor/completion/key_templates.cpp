/*
 * Puts a stored template into a memo and resolves its macros on the way. ExpandKeyTemplate first
 * brings the text to the new macro style and to the memo's line breaks and indent. It then inserts
 * the text piece by piece, so that the places of the caret and the stops are known as memo
 * positions. Old-style templates pass through ConvertTemplateStyle, which also works in the other
 * direction.
 */
#include "sqleditor/completion/key_templates.h"

#include "foundation/escapes.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QRegularExpression>

namespace quillon {
namespace {

/// New and old. The bare "#" is the start of three others, so it comes last.
constexpr std::pair<const char*, const char*> Macros[] = {
    {"<time>", "#Time"}, {"<date>", "#Date"}, {"<author>", "#Author"}, {"<caret>", "|"}, {"<paste>", "#"}};

// Only the piece that begins the template can get a capital: with a macro between "SELECT " and
// "FROM", FirstUpper gives "Select " and "from".
QString ApplyCase(const QString& text, TTemplateCase letterCase, bool first)
{
    if (letterCase == TTemplateCase::AsIs)
        return text;
    if (letterCase == TTemplateCase::Upper)
        return text.toUpper();
    return letterCase == TTemplateCase::FirstUpper && first ? text.left(1).toUpper() + text.mid(1).toLower()
                                                            : text.toLower();
}

QString MacroValue(const QString& macro, const QString& author)
{
    if (macro == "time")
        return QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    if (macro == "date")
        return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (macro == "author")
        return author.isEmpty() ? qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME")) : author;
    return macro == "paste" ? QGuiApplication::clipboard()->text() : QString();
}

} // namespace

QString ConvertTemplateStyle(QString text, bool toOldStyle)
{
    // Were the bare "#" replaced first, "#Time" would lose its "#" and no longer be found as the
    // time macro.
    for (const auto& [newMacro, oldMacro] : Macros)
        text.replace(toOldStyle ? newMacro : oldMacro, toOldStyle ? oldMacro : newMacro, Qt::CaseInsensitive);
    // The table has no old form for numbered markers, so they are dropped.
    if (toOldStyle)
        text.remove(QRegularExpression("<marker\\d+>", QRegularExpression::CaseInsensitiveOption));
    return text;
}

void ExpandKeyTemplate(TSyntaxMemo& memo, TDocPos start, TDocPos end, const TKeyTemplate& item,
                       TTemplateCase letterCase, const QString& author)
{
    static const QRegularExpression macro("<(time|date|author|caret|paste|marker(\\d+))>",
                                          QRegularExpression::CaseInsensitiveOption);
    const int line = memo.LineOf(start);
    // The indent ends at the start of the range at the latest, so none of the replaced text is
    // repeated on the following lines.
    const TDocPos indentEnd = std::min(start, memo.Send(TSyntaxMemo::SCI_GETLINEINDENTPOSITION, line));
    QString text = item.OldStyle ? ConvertTemplateStyle(UnescapeStoredText(*item.Value), false) : *item.Value;
    text.remove(u'\r');
    while (text.endsWith(u'\n'))
        text.chop(1);
    text.replace(u'\n', memo.LineBreak() + memo.TextRange(memo.LineStart(line), indentEnd));

    const TMemoText::TEdit edit(memo);
    TDocPos at = memo.ReplaceRange(start, end, {});
    std::optional<TDocPos> caret;
    // Descending order, so that the lowest number is dropped last and lies on top. A repeated
    // number keeps its last place.
    std::map<int, TDocPos, std::greater<>> stops;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : macro.globalMatch(text)) {
        const QString name = match.captured(1).toLower();
        // The letter case applies to the template's own text; the values of macros go in
        // unchanged.
        at = memo.ReplaceRange(at, at, ApplyCase(text.mid(done, match.capturedStart() - done), letterCase, done == 0));
        if (name == "caret")
            caret = caret.value_or(at);
        else if (match.hasCaptured(2))
            stops[match.captured(2).toInt()] = at;
        else
            at = memo.ReplaceRange(at, at, MacroValue(name, author));
        done = match.capturedEnd();
    }
    at = memo.ReplaceRange(at, at, ApplyCase(text.mid(done), letterCase, done == 0));
    for (const auto& [number, place] : stops)
        memo.DropMarker(place);
    memo.SetCaretPos(caret.value_or(at));
}

} // namespace quillon
