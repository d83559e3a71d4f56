/*
 * Cuts SQL text into typed tokens and decides which names need quotes when they are written back.
 * Initialize loads the dialect's word lists and tabulates its character tests; it has to run
 * before any reading, since ReadToken and the quoting methods look into both. ReadToken moves
 * Position, a 1-based index into Text, past blanks and comments and then past one token, whose
 * text, type, line and column it leaves in members. PeekToken saves that state, reads on and
 * restores it. A quote that is never closed ends the reading with EQBParserError, whose messages
 * are built here too.
 */
#include "querybuilder/model/scanner.h"

#include "foundation/localized_text.h"

#include <QMutex>

#include <algorithm>

namespace quillon {

// ---------------------------------------------------------------------------------------------------------------------
// EQBParserError

EQBParserError::EQBParserError(int code, int position, int line, const QString& token)
    : EError(BuildMessage(code, position, line, token)), ErrorCode(code), Line(line), Position(position), Token(token)
{
}

// The code alone picks the message. Position and line appear only in codes 1 and 8, and the token
// only in 1, 4, 8, 9 and 10; the arguments must stay in the order of the placeholders. A code
// without a case, such as 7, gives the text for an unknown error with its number.
QString EQBParserError::BuildMessage(int code, int position, int line, const QString& token)
{
    switch (code) {
    case 1:
        return Tr("Invalid token '%s' at position %d of line %d.", token, position, line);
    case 2:
        return Tr("Unexpected end of statement.");
    case 3:
        return Tr("Unterminated string.");
    case 4:
        return Tr("Field '%s' not found.", token);
    case 5:
        return Tr("Inadmissible JOIN expression.");
    case 6:
        return Tr("General parsing error");
    case 8:
        return Tr("Invalid token '%s' at position %d of line %d. Only select mode enabled.\r\nTo build other "
                  "statements, clear 'Only select' in the query builder's page of the environment options.",
                  token, position, line);
    case 9:
        return Tr("Illegal token '%s' in ORDER BY clause", token);
    case 10:
        return Tr("Illegal token '%s' in GROUP BY clause", token);
    default:
        return Tr("Unknown error (#%d).", code);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBUpperWord

QString UpperCase(QString text)
{
    // The search for the first lower-case letter comes before any writing, so a text without one,
    // such as ID_1, goes back without a copy of its buffer. A character outside ASCII hands the
    // whole text to toUpper, because there the length can change: ß becomes SS.
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80)
            return text.toUpper();
        if (c >= u'a' && c <= u'z')
            break;
    }
    if (i == text.size())
        return text;
    QChar* data = text.data();
    for (; i < text.size(); ++i) {
        const char16_t c = data[i].unicode();
        // The letters turned already are in upper case, which the full mapping keeps.
        if (c >= 0x80)
            return text.toUpper();
        if (c >= u'a' && c <= u'z')
            data[i] = QChar(char16_t(c - (u'a' - u'A')));
    }
    return text;
}

bool IsUpperCase(QStringView text)
{
    // ASCII is judged one character at a time; the first character beyond it settles the question
    // by comparing the whole text with its upper case. An empty text counts as upper case.
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 0x80)
            return text == UpperCase(text.toString());
        if (code >= u'a' && code <= u'z')
            return false;
    }
    return true;
}

TQBUpperWord::TQBUpperWord(QStringView word)
{
    // The buffer holds the folded characters, and m_text merely points into it, so the text may be
    // used only as long as this object lives. With a character outside ASCII m_text owns a string
    // of its own instead, since its upper case may differ in length from the word.
    m_buffer.resize(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        if (c >= 0x80) {
            m_text = word.toString().toUpper();
            return;
        }
        m_buffer[i] = c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    }
    m_text = QString::fromRawData(reinterpret_cast<const QChar*>(m_buffer.constData()), m_buffer.size());
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBWordList

void TQBWordList::Load(QStringView commaText)
{
    // Every scanner of a dialect loads the same lists: each is read from its text once, and copied after that, which
    // shares the entries' text.
    constexpr qsizetype kMostCached = 64;
    static QMutex mutex;
    static QHash<QString, TQBWordList> loaded;
    const QString key = commaText.toString();
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = loaded.constFind(key); found != loaded.cend()) {
            *this = *found;
            return;
        }
    }
    // Parsing happens outside the lock. Two threads that meet a new text together may both parse
    // it, and the later insert then replaces an equal list. Once 64 texts are held, further ones
    // are parsed at each call.
    Parse(commaText);
    const QMutexLocker lock(&mutex);
    if (loaded.size() < kMostCached)
        loaded.insert(key, *this);
}

void TQBWordList::Parse(QStringView commaText)
{
    Clear();
    const auto add = [this](const QString& word) {
        // Empty items, as between two commas in a row, are dropped here. Added relies on that,
        // since it reads the first character of the word.
        if (word.isEmpty())
            return;
        m_items += word;
        m_upper += word.toUpper();
        Added(m_upper.back());
    };
    // An item is its characters between the commas outside quotes, without the quotes; the pieces between quotes are
    // taken whole.
    QString item;
    bool quoted = false;
    qsizetype pieceStart = 0;
    for (qsizetype i = 0; i < commaText.size(); ++i) {
        const QChar c = commaText[i];
        // A quote is not kept but only switches whether commas separate. The item " LIKE " in
        // quotes therefore keeps its two blanks, and a comma between quotes would stay part of its
        // item.
        if (c == u'"') {
            item += commaText.sliced(pieceStart, i - pieceStart);
            pieceStart = i + 1;
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            item += commaText.sliced(pieceStart, i - pieceStart);
            pieceStart = i + 1;
            add(item);
            item.clear();
        }
    }
    item += commaText.sliced(pieceStart);
    add(item);
    // HasPrefix and LongestAt search this list by halves, so it must be sorted before either is
    // asked.
    std::sort(m_upper.begin(), m_upper.end());
}

void TQBWordList::Clear()
{
    m_items.clear();
    m_upper.clear();
    m_table.clear();
    m_count = 0;
    m_firsts[0] = m_firsts[1] = 0;
    std::fill(std::begin(m_shapes), std::end(m_shapes), 0);
    m_longest = 0;
}

// Enters an upper-case word into the hash table and the quick filters: first character, shape and
// greatest length. The table uses open addressing, where a null string marks a free slot. A word
// held already changes nothing, so FROM, listed twice among the keywords, is counted once here,
// though m_items and m_upper hold it twice.
void TQBWordList::Added(const QString& upper)
{
    if (Holds(upper))
        return;
    // Keeps the table at most half full, so a search always meets a free slot and ends. With 16
    // slots the ninth word doubles it: 2 * (8 + 1) is 18. The size stays a power of two, as the
    // masks that turn a hash into a slot require, and each old entry is placed anew because the
    // mask has changed.
    if (2 * (m_count + 1) > qsizetype(m_table.size())) {
        std::vector<QString> old =
            std::exchange(m_table, std::vector<QString>(std::max<size_t>(16, 2 * m_table.size())));
        for (QString& entry : old) {
            if (entry.isNull())
                continue;
            size_t slot = HashOf(entry) & (m_table.size() - 1);
            while (!m_table[slot].isNull())
                slot = (slot + 1) & (m_table.size() - 1);
            m_table[slot] = std::move(entry);
        }
    }
    size_t slot = HashOf(upper) & (m_table.size() - 1);
    while (!m_table[slot].isNull())
        slot = (slot + 1) & (m_table.size() - 1);
    m_table[slot] = upper;
    ++m_count;
    m_longest = std::max(m_longest, upper.size());
    if (const char16_t first = upper.front().unicode(); first < 0x80)
        m_firsts[first / 64] |= quint64(1) << (first % 64);
    const size_t shape = ShapeOf(upper);
    m_shapes[shape / 64] |= quint64(1) << (shape % 64);
}

void TQBWordList::Add(const QString& word)
{
    if (word.isEmpty())
        return;
    m_items += word;
    const QString upper = word.toUpper();
    // Inserted at its sorted place rather than at the end, to keep the order that Parse
    // established.
    m_upper.insert(std::lower_bound(m_upper.begin(), m_upper.end(), upper), upper);
    Added(upper);
}

bool TQBWordList::Contains(QStringView word) const
{
    if (word.isEmpty() || m_count == 0 || NoneBeginsWith(word.front()))
        return false;
    // Beyond ASCII the word is turned to upper case in full before the lookup. The length filter
    // is left out on this path, because the upper case can be longer than the word.
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() >= 0x80; }))
        return Holds(TQBUpperWord(word).Text());
    // The table folds the case of ASCII letters itself, and the upper case of an ASCII word is as long as the word.
    return word.size() <= m_longest && MayHoldShape(word) && Holds(word);
}

namespace {

char16_t FoldedAscii(QChar c)
{
    const char16_t code = c.unicode();
    return code >= u'a' && code <= u'z' ? char16_t(code - (u'a' - u'A')) : code;
}

} // namespace

size_t TQBWordList::HashOf(QStringView word)
{
    // Folds case while hashing, so select and SELECT fall into the same slot. This must stay the
    // same folding that Holds compares with, or entries would be missed. The last step mixes
    // higher bits into the low ones, which are all that the mask keeps.
    size_t hash = size_t(word.size());
    for (const QChar c : word)
        hash = hash * 31 + FoldedAscii(c);
    return hash ^ (hash >> 7);
}

bool TQBWordList::Holds(QStringView word) const
{
    if (m_table.empty())
        return false;
    const size_t mask = m_table.size() - 1;
    // Only the word searched for is folded, since the entries are in upper case already. A word
    // with characters outside ASCII must therefore arrive in upper case.
    const auto same = [word](const QString& entry) {
        return entry.size() == word.size()
               && std::equal(entry.begin(), entry.end(), word.begin(),
                             [](QChar a, QChar b) { return a.unicode() == FoldedAscii(b); });
    };
    for (size_t slot = HashOf(word) & mask; !m_table[slot].isNull(); slot = (slot + 1) & mask) {
        if (same(m_table[slot]))
            return true;
    }
    return false;
}

bool TQBWordList::HasPrefix(QStringView text) const
{
    if (!text.isEmpty() && NoneBeginsWith(text.front()))
        return false;
    const TQBUpperWord word(text);
    const QString& upper = word.Text();
    // In sorted order the entries that begin with the text follow directly on the place where the
    // text itself would stand, so looking at the first of them is enough. An empty text is a
    // prefix as soon as the list has an entry.
    const auto found = std::lower_bound(m_upper.begin(), m_upper.end(), upper);
    return found != m_upper.end() && found->startsWith(upper);
}

// The length of the longest entry that the text begins with, 0 when there is none, or -1 when a
// character outside ASCII lies within reach and the caller has to compare by full case mapping.
// For "<=5" and the comparisons "<", "<=" and "<>" it answers 2.
qsizetype TQBWordList::LongestAt(QStringView text) const
{
    const auto upper = [](QChar c) {
        const char16_t code = c.unicode();
        return code >= u'a' && code <= u'z' ? QChar(char16_t(code - (u'a' - u'A'))) : c;
    };
    const qsizetype reach = std::min(text.size(), m_longest + 1);
    for (qsizetype i = 0; i < reach; ++i) {
        if (text[i].unicode() >= 0x80)
            return -1;
    }
    if (text.isEmpty())
        return 0;
    // The entries that begin with the first character stand together in the sorted list.
    const QChar first = upper(text.front());
    auto entry = std::lower_bound(m_upper.begin(), m_upper.end(), QStringView(&first, 1),
                                  [](const QString& a, QStringView b) { return QStringView(a) < b; });
    qsizetype longest = 0;
    for (; entry != m_upper.end() && entry->front() == first; ++entry) {
        // An entry no longer than the best match cannot improve on it, and one longer than the
        // text cannot match. The second test also keeps text[i] below within the text.
        if (entry->size() <= longest || entry->size() > text.size())
            continue;
        qsizetype i = 1;
        while (i < entry->size() && upper(text[i]) == entry->at(i))
            ++i;
        if (i == entry->size())
            longest = entry->size();
    }
    return longest;
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBScanner

bool TQBScanner::IsLetter(QChar c) const
{
    // ASCII letters only. By this test Größe is no identifier, and NeedsQuotesAsName asks for
    // quotes around it.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool TQBScanner::IsDelimiter(QChar c) const
{
    // The carriage return is listed but the line feed is not, which is why ClassifyWordChar names
    // the line feed itself. The vertical bar is missing too; ReadToken finds "||" through
    // StartsOperator.
    switch (c.unicode()) {
    case u'\r':
    case u'.':
    case u',':
    case u'/':
    case u'\\':
    case u';':
    case u':':
    case u'(':
    case u')':
    case u'{':
    case u'}':
    case u'[':
    case u']':
    case u'*':
    case u'+':
    case u'-':
    case u'<':
    case u'=':
    case u'>':
    case u'!':
    case u'~':
        return true;
    default:
        return false;
    }
}

bool TQBScanner::IsDigit(QChar c) const
{
    return c >= u'0' && c <= u'9';
}

bool TQBScanner::IsQuote(QChar c) const
{
    return c == u'"' || c == u'\'';
}

bool TQBScanner::IsBlank(QChar c) const
{
    return c == u' ' || c == u'\t';
}

void TQBScanner::Reset()
{
    Token.clear();
    // Positions count from 1, so the character at the position is Text[Position - 1].
    Position = 1;
    InQuote = false;
    QuoteChar = QChar();
    BracketLevel = 0;
}

QString TQBScanner::FirstToken()
{
    Reset();
    return NextToken();
}

void TQBScanner::ToggleQuote(QChar c)
{
    // QuoteChar is null outside quotes, and InQuote follows from it. Inside, only the partner of
    // the opening quote closes: an apostrophe within double quotes changes nothing.
    if (!InQuote)
        QuoteChar = c;
    else if (c == CloseQuoteOf(QuoteChar))
        QuoteChar = QChar();
    else
        return;
    InQuote = !QuoteChar.isNull();
}

void TQBScanner::MoveBy(int count)
{
    // The token read before no longer fits the new place. The steps stop at the first and the last
    // character, however large the count is, and brackets within quotes leave the level alone.
    Token.clear();
    for (; count > 0 && Position < Text.size(); --count) {
        const QChar c = Text[++Position - 1];
        if (IsQuote(c))
            ToggleQuote(c);
        else if (!InQuote && IsOpenBracket(c))
            ++BracketLevel;
        else if (!InQuote && IsCloseBracket(c))
            --BracketLevel;
    }
    for (; count < 0 && Position > 1; ++count) {
        const QChar c = Text[--Position - 1];
        if (IsQuote(c))
            ToggleQuote(c);
        else if (!InQuote && IsOpenBracket(c))
            --BracketLevel;
        else if (!InQuote && IsCloseBracket(c))
            ++BracketLevel;
    }
}

void TQBScanner::SetText(const QString& text)
{
    Text = text;
    // The first token is read at once, so a NextToken right after this call gives the second one.
    FirstToken();
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBSQLScanner: word lists and quoting

namespace {

/// The dialect's test of each class of characters that a token's reading asks, in the order of the classes.
using TCharTest = bool (TQBSQLScanner::*)(QChar) const;
// The index of a test is its TCharClass value. The assertion in Initialize compares only the
// length with the enumeration, so two entries exchanged here would still compile and mix up the
// classes. Each class takes one bit of a quint8, which leaves room for eight.
constexpr TCharTest kCharClassTests[] = {
    &TQBSQLScanner::IsQuote, &TQBSQLScanner::IsIdentQuote,  &TQBSQLScanner::IsDelimiter,    &TQBSQLScanner::IsBlank,
    &TQBSQLScanner::IsDigit, &TQBSQLScanner::IsOpenBracket, &TQBSQLScanner::IsCloseBracket,
};

} // namespace

void TQBSQLScanner::Initialize()
{
    static_assert(std::size(kCharClassTests) == ccCloseBracket + 1);
    Aggregates.Load(GetAggregateList());
    Keywords.Load(GetKeywordList());
    Operators.Load(GetOperatorList());
    SpecialOperators.Load(GetSpecialOperatorList());
    Comparisons.Load(GetComparisonList());
    JoinOperators.Load(GetJoinOperatorList());
    Quantifiers.Load(GetQuantifierList());
    ExistsWords.Load(GetExistsList());
    Line = Column = LineOffset = ColumnOffset = 1;
    QuoteDottedNames = true;
    // The answers for the 128 ASCII characters are settled here, so that reading costs a bit test
    // instead of several calls. A dialect's tests must therefore give their final answers for
    // ASCII by this time. ClassifyWordChar asks the tests directly and does not depend on the
    // tables being filled.
    for (char16_t c = 0; c < 0x80; ++c) {
        if (ClassifyWordChar(QChar(c)))
            m_wordChars[c / 64] |= quint64(1) << (c % 64);
        if (IsIdentChar(QChar(c)))
            m_identChars[c / 64] |= quint64(1) << (c % 64);
        for (quint8 charClass = 0; charClass < std::size(kCharClassTests); ++charClass) {
            if ((this->*kCharClassTests[charClass])(QChar(c)))
                m_asciiClasses[c] |= quint8(1u << charClass);
        }
    }
}

bool TQBSQLScanner::ClassOf(QChar c, TCharClass charClass) const
{
    // Asks the test itself, so it holds for any character, whereas the table of classes covers
    // ASCII only.
    return (this->*kCharClassTests[charClass])(c);
}

bool TQBSQLScanner::IsIdentCharFast(QChar c) const
{
    const char16_t code = c.unicode();
    if (code < 0x80)
        return (m_identChars[code / 64] & (quint64(1) << (code % 64))) != 0;
    return IsIdentChar(c);
}

bool TQBSQLScanner::ClassifyWordChar(QChar c) const
{
    // A word character is whatever ends no word by itself, not only letters and digits: "#", "$"
    // and "|" pass as well. That is why ReadToken also looks for operators inside a word.
    return !IsDelimiter(c) && !IsBlank(c) && !IsQuote(c) && !IsIdentQuote(c) && c != u'\n' && c != u'\r';
}

bool TQBSQLScanner::IsWordChar(QChar c) const
{
    const char16_t code = c.unicode();
    if (code < 0x80)
        return (m_wordChars[code / 64] & (quint64(1) << (code % 64))) != 0;
    return ClassifyWordChar(c);
}

QString TQBSQLScanner::GetKeywordList() const
{
    // The list does two jobs: ReadToken marks these words as keywords, and NeedsQuotesAsName asks
    // for quotes around a name equal to one of them in any case. A column called Date is thus
    // written in quotes, and a word added here changes the SQL written for columns of that name.
    return QStringLiteral(
        "SELECT,DISTINCT,INTO,FROM,WHERE,GROUP,BY,HAVING,ORDER,ASC,DESC,AS,LEFT,RIGHT,FULL,INNER,OUTER,JOIN,ON,AND,OR,"
        "NOT,LIKE,BETWEEN,IN,IS,NULL,DATE,SIZE,ALL,ALTER,ANY,ASCENDING,AT,BLOB,CHAR,CHARACTER,COLLATE,COLLATION,COLUMN,"
        "COMMIT,COMPUTED,CONNECT,CONSTRAINT,CONTINUE,CREATE,DAY,DEFAULT,DELETE,DESCENDING,DOUBLE,DROP,EXECUTE,FILTER,"
        "FIRST,FLOAT,FOR,FOREIGN,FROM,FUNCTION,INDEX,INT,INTEGER,LENGTH,MONTH,NUMERIC,TIME,TIMESTAMP,TRIM,UNIQUE,"
        "VARCHAR");
}

QString TQBSQLScanner::GetAggregateList() const
{
    // These words are marked as functions when read and, like the keywords, need quotes when used
    // as names.
    return QStringLiteral("SUM,MIN,MAX,AVG,COUNT");
}

QString TQBSQLScanner::GetOperatorList() const
{
    return QStringLiteral("+,-,*,/,||");
}

QString TQBSQLScanner::GetSpecialOperatorList() const
{
    return {};
}

QString TQBSQLScanner::GetComparisonList() const
{
    // LIKE stands in quotes so that TQBWordList keeps its blanks. It is matched as a comparison
    // only with a blank on both sides; elsewhere, as in LIKE'x', it is read as an ordinary word
    // and found among the keywords.
    return QStringLiteral("=,<>,<,<=,>,>=,\" LIKE \"");
}

QString TQBSQLScanner::GetJoinOperatorList() const
{
    return GetComparisonList();
}

QString TQBSQLScanner::GetQuantifierList() const
{
    return QStringLiteral("ALL,SOME,ANY");
}

QString TQBSQLScanner::GetExistsList() const
{
    return QStringLiteral("EXISTS");
}

bool TQBSQLScanner::IsIdentChar(QChar c) const
{
    return IsLetter(c) || IsDigit(c) || c == u'_';
}

bool TQBSQLScanner::IsIdentifier(QStringView text) const
{
    // The first character must be a letter, so A_1 is an identifier while _A and 1A are not.
    if (text.isEmpty() || !IsLetter(text.front()))
        return false;
    return std::all_of(text.begin() + 1, text.end(), [this](QChar c) { return IsIdentCharFast(c); });
}

bool TQBSQLScanner::IsNumber(QStringView text) const
{
    // Digits only: a sign, a period or an exponent makes the answer false, and so does an empty
    // text.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [this](QChar c) { return IsDigit(c); });
}

bool TQBSQLScanner::IsBoolean(QStringView text) const
{
    // Texts that differ in length differ without regard to case too: case is folded a character at a time.
    return (text.size() == FalseText.size() && text.compare(FalseText, Qt::CaseInsensitive) == 0)
           || (text.size() == TrueText.size() && text.compare(TrueText, Qt::CaseInsensitive) == 0);
}

QString TQBSQLScanner::UnquoteName(const QString& text) const
{
    // Both quotes must be there, otherwise the text comes back unchanged. Doubled quotes are
    // reduced only where one character opens and closes; in square brackets nothing was doubled.
    // Two quotes with nothing between them give an empty name.
    if (text.size() > 1 && IsIdentQuote(text.front()) && text.back() == CloseQuoteOf(text.front())) {
        QString inner = text.mid(1, text.size() - 2);
        if (CloseQuoteOf(text.front()) == text.front())
            inner.replace(QString(2, text.front()), QString(text.front()));
        return inner;
    }
    return text;
}

QString TQBSQLScanner::QuoteDottedName(QString name, bool wasQuoted) const
{
    // A name read from quotes has lost them, and a period within it would then look like the end
    // of a qualifier. The quotes are put back for that case: "A.B" was read as A.B and becomes
    // "A.B" again, while a name without a period stays bare.
    if (wasQuoted && GetQuoteDottedNames() && name.contains(u'.') && name.size() > 1
        && !(IsIdentQuote(name.front()) && name.back() == CloseQuoteOf(name.front()))) {
        const QChar open = IdentQuoteChar();
        QString inner = name;
        if (open == CloseQuoteOf(open))
            inner.replace(QString(open), QString(2, open));
        return open + inner + CloseQuoteOf(open);
    }
    return name;
}

bool TQBSQLScanner::NeedsQuotes(QStringView text) const
{
    return NeedsQuotesAsName(text);
}

bool TQBSQLScanner::NeedsQuotesAsName(QStringView text) const
{
    // Only a text that begins with a blank or the star can be the star once trimmed.
    if (text.isEmpty() || ((text.front() == u'*' || text.front().isSpace()) && text.trimmed() == u"*"))
        return false;
    const QChar open = IdentQuoteChar();
    const QChar close = CloseQuoteOf(open);
    // One pass: a period next to a quote marks parts quoted already; the characters tell an identifier, and whether
    // it is ASCII, which the word lists then look up without looking at them again.
    bool identifier = true;
    bool ascii = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // In "S".T the period follows a closing quote, so the name is taken as quoted by its parts
        // and left alone.
        if (c == u'.' && ((i + 1 < text.size() && text[i + 1] == open) || (i > 0 && text[i - 1] == close)))
            return false;
        ascii = ascii && c.unicode() < 0x80;
        identifier = identifier && IsIdentCharFast(c);
    }
    if (text.size() > 1 && IsIdentQuote(text.front()) && text.back() == close)
        return false;
    // Any character outside an identifier calls for quotes, the period included: A.B answers true
    // as well, and QuoteName then decides part by part.
    if (!IsLetter(text.front()) || !identifier)
        return true;
    if (ascii)
        return Aggregates.ContainsAscii(text) || Keywords.ContainsAscii(text);
    return Aggregates.Contains(text) || Keywords.Contains(text);
}

QString TQBSQLScanner::QuoteName(const QString& text) const
{
    // Names that need nothing leave here. For S.Order Id the blank in the second part defeats the
    // plain check below, the loop cuts at the period, and the result is S followed by the quoted
    // Order Id. For A.B both parts are plain, and the name returns as it came.
    if (!GetQuoteDottedNames() || !NeedsQuotes(text))
        return text;
    const QChar open = IdentQuoteChar();
    const QChar close = CloseQuoteOf(open);
    // A dotted name none of whose parts is quoted or needs quotes is written as it is, without taking it apart.
    const auto plainPart = [&](QStringView part) {
        return (part.isEmpty() || (part.front() != open && !IsIdentQuote(part.front()))) && !NeedsQuotes(part);
    };
    bool plain = text.contains(u'.');
    for (qsizetype start = 0; plain;) {
        const qsizetype period = text.indexOf(u'.', start);
        plain = plainPart(QStringView(text).sliced(start, (period < 0 ? text.size() : period) - start));
        if (period < 0)
            break;
        start = period + 1;
    }
    if (plain)
        return text;
    // A part that starts with a quote keeps its periods until the quote closes: with one character for both ends,
    // while an odd count of quotes was seen.
    QString result;
    qsizetype partStart = 0;
    bool inside = false;
    int quotes = 0;
    const auto add = [&](qsizetype end) {
        QString part = text.sliced(partStart, end - partStart);
        if (part.size() > 1 && part.front() == open && part.back() == close) {
            part = part.mid(1, part.size() - 2);
            if (open == close)
                part.replace(QString(2, open), QString(open));
        }
        // Every part but the first brings the period before it. An empty first part is kept that
        // way: .A comes out as .A again.
        if (partStart > 0)
            result += u'.';
        result += QuoteNamePart(part);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inside) {
            if (open == close)
                inside = c != open || ++quotes % 2 == 1;
            else
                inside = c != close;
        } else if (c == u'.') {
            add(i);
            partStart = i + 1;
        } else if (i == partStart && c == open) {
            inside = true;
            quotes = 1;
        }
    }
    add(text.size());
    return result;
}

QString TQBSQLScanner::QuoteNamePart(const QString& text) const
{
    QString name = text;
    const QChar open = IdentQuoteChar();
    const QChar close = CloseQuoteOf(open);
    // Quotes are taken off first and put back only where the name needs them, so a quoted Total
    // loses them and a quoted Order keeps them. A text of just two quotes is too short for this
    // and stays as it is.
    if (name.size() > 2 && IsIdentQuote(text.front()) && text.back() == close) {
        name = name.mid(1, name.size() - 2);
        if (open == close)
            name.replace(QString(2, open), QString(open));
    }
    if (GetQuoteDottedNames() && NeedsQuotes(name)) {
        if (open == close)
            name.replace(QString(open), QString(2, open));
        return open + name + close;
    }
    return name;
}

QString TQBSQLScanner::QuoteString(const QString& text) const
{
    const QChar quote = StringQuoteChar();
    // A text already in quotes is not quoted again. The length test keeps a single quote character
    // from passing as both ends: with the apostrophe it becomes four of them. O'Neil becomes
    // 'O''Neil'.
    if (text.size() > 1 && text.front() == quote && text.back() == quote)
        return text;
    QString inner = text;
    inner.replace(QString(quote), QString(2, quote));
    return quote + inner + quote;
}

// Splits at the last period outside quotes and leaves the quotes in place: S.T.C gives S.T and C,
// and "A.B".C gives "A.B" and C when the double quote encloses names. Without such a period the
// qualifier is empty.
std::pair<QString, QString> TQBSQLScanner::SplitQualifier(const QString& name) const
{
    const QChar open = IdentQuoteChar();
    const QChar close = CloseQuoteOf(open);
    bool inside = false;
    qsizetype last = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == open || c == close)
            inside = open == close ? !inside : c == open;
        else if (c == u'.' && !inside)
            last = i;
    }
    if (last < 0)
        return {QString(), name};
    return {name.left(last), name.mid(last + 1)};
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBSQLScanner: reading

void TQBSQLScanner::MoveBy(int count)
{
    // A move by nothing keeps the token and its type, which any other move clears.
    if (count == 0)
        return;
    Token.clear();
    for (; count > 0 && Position < Text.size(); --count) {
        const QChar c = Text[++Position - 1];
        if (IsQuote(c) && IsIdentQuote(c))
            ToggleQuote(c);
        else if (!InQuote && IsOpenBracket(c))
            ++BracketLevel;
        else if (!InQuote && IsCloseBracket(c))
            --BracketLevel;
    }
    for (; count < 0 && Position > 1; ++count) {
        const QChar c = Text[--Position - 1];
        if (IsQuote(c) || IsIdentQuote(c))
            ToggleQuote(c);
        else if (!InQuote && IsOpenBracket(c))
            --BracketLevel;
        else if (!InQuote && IsCloseBracket(c))
            ++BracketLevel;
    }
    TokenType = Position == Text.size() ? TQBTokenKinds(qtkEnd) : TQBTokenKinds(0);
}

TQBSQLScanner::TState TQBSQLScanner::SaveState() const
{
    // The values stand in the order of TState's fields. A new member that reading changes must be
    // added here, in TState and in RestoreState, or a peek would alter it. Text is not part of the
    // state, so a state fits only the text it was taken from.
    return {Position, Token,      BracketLevel, InQuote,    QuoteChar, TokenType, Line,
            Column,   BlankCount, TokenStart,   TokenQuote, Hint,      TokenLine, TokenColumn};
}

void TQBSQLScanner::RestoreState(const TState& state)
{
    Position = state.Position;
    Token = state.Token;
    BracketLevel = state.BracketLevel;
    InQuote = state.InQuote;
    QuoteChar = state.QuoteChar;
    TokenType = state.TokenType;
    Line = state.Line;
    Column = state.Column;
    BlankCount = state.BlankCount;
    TokenStart = state.TokenStart;
    TokenQuote = state.TokenQuote;
    Hint = state.Hint;
    TokenLine = state.TokenLine;
    TokenColumn = state.TokenColumn;
}

void TQBSQLScanner::Reset()
{
    TQBScanner::Reset();
    Line = LineOffset + 1;
    Column = ColumnOffset + 1;
    TokenType = 0;
    BlankCount = 0;
    TokenStart = 0;
    TokenQuote = QChar();
    Hint.clear();
    TokenLine = Line;
    TokenColumn = Column;
}

QString TQBSQLScanner::PeekToken()
{
    const TState state = SaveState();
    const QString token = NextToken();
    // Kept outside the saved state on purpose: TokenType goes back to the current token's type,
    // while PeekedType still tells that of the next one.
    PeekedType = TokenType;
    RestoreState(state);
    return token;
}

TQBTokenKinds TQBSQLScanner::PeekTokenType()
{
    PeekToken();
    return PeekedType;
}

// The length of the longest entry of the list found at the index, or 0. The index must lie within
// the text, since its character is read before anything else.
qsizetype TQBSQLScanner::MatchLongest(const TQBWordList& list, qsizetype index, bool /*upper*/) const
{
    if (list.IsEmpty() || list.NoneBeginsWith(Text[index]))
        return 0;
    if (const qsizetype longest = list.LongestAt(QStringView(Text).mid(index)); longest >= 0)
        return longest;
    // This slower way serves text with characters outside ASCII. The length grows as long as some
    // entry begins with the characters so far, which bounds every possible match, and then shrinks
    // to the first length that is an entry itself.
    qsizetype length = 1;
    while (index + length < Text.size() && list.HasPrefix(QStringView(Text).mid(index, length + 1)))
        ++length;
    // The longest entry that the text begins with; "<" stands when "<=" is followed by something else.
    for (; length > 0; --length) {
        if (list.Contains(QStringView(Text).mid(index, length)))
            return length;
    }
    return 0;
}

bool TQBSQLScanner::StartsOperator(qsizetype index) const
{
    // Identifier characters are excluded so that an operator spelled in letters cannot cut a word
    // apart. The two cheap tests come first, because this is asked for nearly every word.
    return !Operators.NoneBeginsWith(Text[index]) && !IsIdentCharFast(Text[index])
           && MatchLongest(Operators, index, false) > 0;
}

// Works in three stages: it skips blanks and comments, reads one token by the kind of its first
// character, and then classifies it. Without classifies the last stage is left out and a plain
// word keeps the type 0. Afterwards Position stands on the character that follows the token,
// behind the closing quote if there was one.
void TQBSQLScanner::ReadToken(bool classifies)
{
    // Saved before TokenType is overwritten, because the rule for NULL at the end depends on the
    // token before.
    const TQBTokenKinds previous = TokenType;
    BlankCount = 0;
    Hint.clear();
    InQuote = false;
    QuoteChar = QChar();
    TokenQuote = QChar();
    // Read through a constant reference: an index into the text then costs no check for sharing.
    const QString& text = Text;
    const qsizetype size = Text.size();
    // Past the end this answers a null character, so the looks ahead below need no bounds check of
    // their own.
    const auto at = [&](qsizetype index) { return index < size ? text[index] : QChar(); };

    // White space, line breaks and comments, in a loop: a long run of them costs no stack.
    for (;;) {
        const qsizetype i = Position - 1;
        if (i >= size)
            break;
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // A carriage return with its line feed counts as one line and one blank.
            Position += c == u'\r' && at(i + 1) == u'\n' ? 2 : 1;
            ++Line;
            Column = 1;
            ++BlankCount;
            continue;
        }
        if (InClass(c, ccBlank)) {
            const QChar next = at(i + 1);
            if (c == u' ' && (next == u'L' || next == u'l') && MatchLongest(Comparisons, i, true) > 1)
                break; // " LIKE " is a comparison of its own
            ++Position;
            ++Column;
            ++BlankCount;
            continue;
        }
        if (c == u'-' && at(i + 1) == u'-') {
            qsizetype end = i + 2;
            while (end < size && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            // A plus sign right after the opening marks a hint, which is kept whole with its
            // comment signs. When several precede a token, the last one stays.
            if (at(i + 2) == u'+')
                Hint = Text.mid(i, end - i);
            // The comment and the line break that ends it count as one blank, which the line break brings.
            Column += int(end - i);
            Position = end + 1;
            continue;
        }
        if (c == u'/' && at(i + 1) == u'*') {
            int depth = 0;
            qsizetype j = i;
            while (j < size) {
                if (text[j] == u'/' && at(j + 1) == u'*') {
                    ++depth;
                    j += 2;
                    Column += 2;
                } else if (text[j] == u'*' && at(j + 1) == u'/') {
                    j += 2;
                    Column += 2;
                    if (--depth == 0)
                        break;
                } else if (text[j] == u'\r' || text[j] == u'\n') {
                    j += text[j] == u'\r' && at(j + 1) == u'\n' ? 2 : 1;
                    ++Line;
                    Column = 1;
                } else {
                    ++j;
                    ++Column;
                }
            }
            if (at(i + 2) == u'+')
                Hint = Text.mid(i, j - i);
            Position = j + 1;
            ++BlankCount;
            continue;
        }
        break;
    }

    TokenType = 0;
    const qsizetype i = Position - 1;
    // Counted from 0, unlike Position, and held to the text's size.
    TokenStart = std::min(i, size);
    if (i >= size) {
        TokenLine = Line;
        TokenColumn = Column;
        Token.clear();
        TokenType = qtkEnd;
        return;
    }
    const QChar c = text[i];
    TokenLine = Line;
    TokenColumn = Column;
    // The token takes the buffer of the one before it once no reader holds that any more, so that most tokens cost
    // no memory from the heap.
    QString r;
    if (m_spare.isDetached())
        r = std::move(m_spare);
    const auto take = [&](qsizetype length) {
        const QStringView piece = QStringView(text).sliced(i, length);
        r.resize(length);
        std::copy(piece.begin(), piece.end(), r.data());
    };

    // The dialect's own literals are asked for before all else, so their characters are not taken
    // for quotes, words or operators. They may run over several lines, hence the counting of
    // lines.
    if (const qsizetype literal = LiteralLengthAt(i); literal > 0) {
        take(literal);
        TokenType = qtkNumber;
        for (qsizetype j = i; j < i + literal; ++j) {
            if (text[j] == u'\n') {
                ++Line;
                Column = 1;
            } else if (text[j] != u'\r') {
                ++Column;
            }
        }
        Position += literal;
    } else if (InClass(c, ccQuote) || InClass(c, ccIdentQuote)) {
        // Only this branch appends to the buffer; the others give it its length at once.
        r.resize(0);
        const QChar close = CloseQuoteOf(c);
        qsizetype j = i + 1;
        // Counted in locals, so Line and Column still stand at the opening quote if the closing
        // one is missing.
        int line = Line;
        int column = Column + 1;
        for (;;) {
            // Reported at the content read so far, which starts just after the quote on the quote's line.
            if (j >= size)
                throw EQBParserError(3, TokenColumn + 1, TokenLine, r);
            if (text[j] == close) {
                // With the apostrophe for strings and the double quote for names, 'O''Neil' is
                // held as O''Neil and "A""B" as A"B. A pair such as square brackets has no
                // doubling: the first closing one ends the token.
                if (close == c && at(j + 1) == close) {
                    // A string keeps its quotes doubled, as SQL has them; a name is held as it is.
                    r += close;
                    if (!InClass(c, ccIdentQuote))
                        r += close;
                    j += 2;
                    column += 2;
                    continue;
                }
                break;
            }
            if (text[j] == u'\n') {
                ++line;
                column = 1;
            } else if (text[j] != u'\r') {
                ++column;
            }
            r += text[j++];
        }
        Position = j + 2;
        Line = line;
        Column = column + 1;
        // Stays set after the token is finished. It keeps a quoted "(" from being counted as a
        // bracket, tells QuoteDottedName that the name had quotes, and is cleared when the next
        // token is read.
        InQuote = true;
        QuoteChar = c;
        TokenQuote = c;
        TokenType = InClass(c, ccIdentQuote) ? TQBTokenKinds(qtkString | qtkIdentifier) : TQBTokenKinds(qtkString);
    } else if (InClass(c, ccDelimiter) || InClass(c, ccBlank) || StartsOperator(i)) {
        qsizetype length = 0;
        // The order decides which list wins when a text is in more than one. A blank gets here
        // only at the start of " LIKE ", as the loop above skips the others. A star is both
        // operator and delimiter, "||" only an operator, and a semicolon that no list claims
        // counts as the end of the statement.
        if ((length = MatchLongest(Comparisons, i, true)) > 0)
            TokenType = qtkComparison;
        else if ((length = MatchLongest(SpecialOperators, i, false)) > 0)
            TokenType = qtkSpecial;
        else if ((length = MatchLongest(Operators, i, false)) > 0)
            TokenType = TQBTokenKinds(qtkOperator | (InClass(c, ccDelimiter) ? qtkDelimiter : 0));
        else {
            length = 1;
            TokenType = c == u';' ? TQBTokenKinds(qtkEnd) : TQBTokenKinds(qtkDelimiter);
        }
        take(length);
        Position += length;
        Column += int(length);
    } else {
        qsizetype j = i;
        // A word also ends where an operator of characters outside the classes begins, as "||" in A||B. An identifier
        // character, or one that no operator begins with, is passed at the cost of two bit tests.
        const auto endsWord = [&](qsizetype k) {
            const QChar ch = text[k];
            if (!IsWordChar(ch))
                return true;
            return !IsIdentCharFast(ch) && !Operators.NoneBeginsWith(ch) && MatchLongest(Operators, k, false) > 0;
        };
        // A digit at the start takes only the digits for now. The period is a delimiter and would
        // end a word, so a fraction has to be looked at separately.
        if (InClass(c, ccDigit)) {
            while (j < size && InClass(text[j], ccDigit))
                ++j;
        } else {
            while (j < size && !endsWord(j))
                ++j;
        }
        if (InClass(c, ccDigit)) {
            // A number: a fraction and an exponent belong to it.
            bool isFloat = false;
            if (at(j) == u'.') {
                qsizetype k = j + 1;
                while (k < size && InClass(text[k], ccDigit))
                    ++k;
                const QChar after = at(k);
                // The fraction is taken only when something that can follow a number comes after
                // it. In 1.5e-3 the e allows it, and the exponent below completes the token; in
                // 1.x the token is 1 alone, and the period is read next.
                if (k >= size || InClass(after, ccBlank) || (InClass(after, ccDelimiter) && after != u'.')
                    || after == u'\n' || after == u'e' || after == u'E') {
                    j = k;
                    isFloat = true;
                }
            }
            if ((at(j) == u'e' || at(j) == u'E')
                && (InClass(at(j + 1), ccDigit)
                    || ((at(j + 1) == u'+' || at(j + 1) == u'-') && InClass(at(j + 2), ccDigit)))) {
                j += 2;
                while (j < size && InClass(text[j], ccDigit))
                    ++j;
                isFloat = true;
            }
            if (isFloat)
                TokenType = qtkFloat;
            // Letters after the digits belong to the word, as in 2d or 10x.
            while (j < size && !endsWord(j))
                ++j;
            // Letters may have been added to the number since. 1e5f ends in a float suffix and
            // stays a float; 1e5x loses the type and is classified as a word.
            if (isFloat && !IsNumber(QStringView(Text).mid(i, j - i)))
                TokenType = j > i
                                    && (text[j - 1] == u'f' || text[j - 1] == u'F' || text[j - 1] == u'd'
                                        || text[j - 1] == u'D' || InClass(text[j - 1], ccDigit))
                                ? qtkFloat
                                : 0;
        }
        take(j - i);
        Position = j + 1;
        Column += int(j - i);
    }

    // Only an unquoted token of a single character moves the level, so brackets within strings and
    // names do not count.
    if (!InQuote && r.size() == 1) {
        if (InClass(r[0], ccOpenBracket))
            ++BracketLevel;
        else if (InClass(r[0], ccCloseBracket))
            --BracketLevel;
    }
    if (!classifies) {
        // The buffer of the token before becomes the spare one, to be used again at the next call
        // if nobody shares it.
        m_spare = std::exchange(Token, std::move(r));
        return;
    }
    // Classification of a word.
    if (TokenType == 0) {
        // Quoted tokens have a type already and do not come here, so a quoted SELECT is never a
        // keyword. A word may be function and keyword at once. Only a word found in no list is
        // tried as number or identifier, which is why an unquoted DATE is not marked as an
        // identifier.
        if (IsBoolean(r)) {
            TokenType = qtkBoolean;
        } else {
            // The word is looked at once for characters outside ASCII, not again by each list.
            const bool ascii = std::all_of(r.cbegin(), r.cend(), [](QChar ch) { return ch.unicode() < 0x80; });
            const auto holds = [&](const TQBWordList& list) {
                return ascii ? list.ContainsAscii(r) : list.Contains(r);
            };
            if (holds(Aggregates) || holds(Quantifiers) || holds(ExistsWords))
                TokenType |= qtkFunction;
            if (holds(Keywords))
                TokenType |= qtkKeyword;
            if (TokenType == 0) {
                if (IsNumber(r))
                    TokenType = qtkNumber;
                else if (IsIdentifier(r) || IsIdentifier(UnquoteName(r)))
                    TokenType = qtkIdentifier;
            }
        }
    }
    if (!(TokenType & qtkString) && IsOperator(r))
        TokenType |= qtkOperator;
    if (TokenType & (qtkString | qtkIdentifier)) {
        // A quoted text with a period is doubtful as a name: "Mr. Smith" and "Total." lose the
        // identifier mark and remain strings, while "A.B" keeps it.
        const qsizetype period = r.indexOf(u'.');
        if (period >= 0 && (r.contains(u' ') || (period == r.size() - 1 && r.count(u'.') == 1)))
            TokenType &= ~qtkIdentifier;
    }
    // Must follow the check of periods, since only what is still an identifier gets its quotes
    // back.
    if (TokenType & qtkIdentifier)
        r = QuoteDottedName(std::move(r), InQuote);
    // After a comparison NULL is a value: in A = NULL it counts as a number, while in A IS NULL it
    // stays a keyword. A peek does not disturb this, because it restores the type of the current
    // token.
    if ((previous & qtkComparison) && (TokenType & qtkKeyword)
        && r.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
        TokenType = TQBTokenKinds((TokenType & ~qtkKeyword) | qtkNumber);
    m_spare = std::exchange(Token, std::move(r));
}

} // namespace quillon
