#include "metadata/tables/access_parameters.h"

#include "foundation/text.h"

#include <QRegularExpression>

namespace quillon {
namespace {

using TPhrases = std::initializer_list<const char*>;

/// The tokens of a text, with a position among them.
class TTokens {
public:
    explicit TTokens(const QString& text)
    {
        // A comment, or else: a quoted text with its prefix (as in 0X'0A'), a word, or a sign.
        static const QRegularExpression token(
            R"(--[^\n]*|/\*.*?(?:\*/|\z)|(\w*(?:'[^']*'?|"[^"]*"?)|[\w$#%.]+|!=|[^\s\x{A0}]))",
            QRegularExpression::DotMatchesEverythingOption | QRegularExpression::UseUnicodePropertiesOption);
        for (const QRegularExpressionMatch& match : token.globalMatch(text)) {
            if (match.capturedLength(1) > 0)
                m_tokens += match.captured(1);
        }
    }

    bool AtEnd() const { return m_at >= m_tokens.size(); }
    QString Peek(int ahead = 0) const { return m_tokens.value(m_at + ahead); }
    QString Take() { return AtEnd() ? QString() : m_tokens[m_at++]; }

    /// Passes over the words of a phrase when all of them follow.
    bool Accept(const char* phrase)
    {
        int count = 0;
        for (const QLatin1String word : QLatin1String(phrase).tokenize(u' ')) {
            if (!SameText(Peek(count++), word))
                return false;
        }
        m_at += count;
        return true;
    }

    /// Stores the first of the phrases that follows.
    bool AcceptInto(QString& value, TPhrases phrases)
    {
        for (const char* phrase : phrases) {
            if (Accept(phrase)) {
                value = phrase;
                return true;
            }
        }
        return false;
    }

    /// After the phrase, stores a value, which may be a file in a directory.
    bool AcceptValue(const char* phrase, QString& value)
    {
        if (!Accept(phrase))
            return false;
        value = Take();
        if (Accept(":"))
            value += u':' + Take();
        return true;
    }

    /// Comparisons joined by AND and OR, as their tokens with a blank between them.
    QString TakeCondition()
    {
        const qsizetype start = m_at;
        do {
            TakeOperand();
            while (Accept(":") || Accept("=") || Accept("!="))
                TakeOperand();
        } while (Accept("AND") || Accept("OR"));
        return m_tokens.mid(start, m_at - start).join(u' ');
    }

private:
    void TakeOperand()
    {
        if (Peek() == u")" || Peek() == u",")
            return;
        int depth = 0;
        do {
            const QString token = Take();
            depth += token == u"(" ? 1 : token == u")" ? -1 : 0;
        } while (depth > 0 && !AtEnd());
    }

    QStringList m_tokens;
    qsizetype m_at = 0;
};

bool ReadDelimiters(TTokens& tokens, TFieldDelimiters& delimiters)
{
    if (tokens.Accept("OPTIONALLY"))
        return delimiters.OptionallyEnclosed = true;
    if (tokens.AcceptValue("ENCLOSED BY", delimiters.EnclosedStart)) {
        tokens.AcceptValue("AND", delimiters.EnclosedEnd);
        return true;
    }
    return tokens.AcceptInto(delimiters.Trim, {"LTRIM", "LDTRIM", "RTRIM", "LRTRIM", "NOTRIM", "LDRTRIM"});
}

/// Passes over the rest of a pair of parentheses.
void Close(TTokens& tokens)
{
    while (!tokens.AtEnd() && tokens.Take() != u")") {
    }
}

bool ReadPosition(TTokens& tokens, TOraAccessParametersField& field)
{
    if (!tokens.Accept("(") && !tokens.Accept("POSITION ("))
        return false;
    if (tokens.Accept("+") || tokens.Accept("* +"))
        field.PositionKind = FieldPositionKind::Relative;
    field.PositionStart = tokens.Take();
    if (tokens.Accept(":") || tokens.Accept("-"))
        field.PositionEnd = tokens.Accept("+") ? u'+' + tokens.Take() : tokens.Take();
    Close(tokens);
    return true;
}

bool ReadType(TTokens& tokens, TOraAccessParametersField& field)
{
    if (!tokens.AcceptInto(field.TypeName, {"DOUBLE", "ORACLE DATE", "ORACLE NUMBER", "ORACLE_DATE", "ORACLE_NUMBER",
                                            "DECIMAL", "FLOAT", "VARCHAR", "VARCHARC", "VARRAW", "ZONED", "VARRAWC",
                                            "CHAR", "INTEGER", "RAW", "UNSIGNED INTEGER"}))
        return false;
    if (tokens.Accept("EXTERNAL"))
        field.TypeName += " EXTERNAL";
    // Parentheses with a colon in them are a position.
    if ((tokens.Peek(2) == u")" || tokens.Peek(2) == u",") && tokens.Accept("(")) {
        field.Size = tokens.Take().toInt();
        field.Precision = tokens.Accept(",") ? tokens.Take().toInt() : 0;
        Close(tokens);
    }
    return true;
}

bool ReadDateFormat(TTokens& tokens, TOraAccessParametersField& field)
{
    if (!tokens.AcceptInto(field.DateType, {"TIME WITH TIMEZONE", "TIMESTAMP WITH TIMEZONE", "DATE", "TIMESTAMP",
                                            "TIME", "INTERVAL YEAR_TO_MONTH", "INTERVAL DAY_TO_SECOND"}))
        return false;
    tokens.Accept("MASK");
    if (tokens.Peek().startsWith(u'"') || tokens.Peek().startsWith(u'\''))
        field.DateMask = tokens.Take();
    return true;
}

TOraAccessParametersField ReadField(TTokens& tokens)
{
    TOraAccessParametersField field;
    field.Name = tokens.Take();
    while (!tokens.AtEnd() && tokens.Peek() != u"," && tokens.Peek() != u")") {
        if (tokens.Accept("NULLIF"))
            field.NullIf = tokens.TakeCondition();
        else if (tokens.Accept("DEFAULTIF"))
            field.DefaultIf = tokens.TakeCondition();
        else if (!ReadPosition(tokens, field) && !ReadType(tokens, field) && !ReadDateFormat(tokens, field)
                 && !ReadDelimiters(tokens, field) && !tokens.AcceptValue("TERMINATED BY", field.TerminatedBy))
            tokens.Take();
    }
    return field;
}

bool ReadRecordFormat(TTokens& tokens, TOraAccessParameters& record)
{
    if (!tokens.Accept("RECORDS"))
        return false;
    if (!tokens.AcceptInto(record.RecordKind, {"DELIMITED BY NEWLINE"})
        && tokens.AcceptInto(record.RecordKind, {"FIXED", "VARIABLE", "DELIMITED BY"}))
        record.RecordValue = tokens.Take();
    return true;
}

bool ReadSetting(TTokens& tokens, TOraAccessParameters& record)
{
    using Record = TOraAccessParameters;
    static const std::pair<const char*, QString Record::*> settings[] = {
        {"CHARACTERSET", &Record::CharacterSet},
        {"DATA IS", &Record::DataEndian},
        {"STRING SIZES ARE IN", &Record::StringSize},
        {"BYTE ORDER MARK", &Record::ByteOrderMark},
        {"BYTEORDERMARK", &Record::ByteOrderMark},
        {"BADFILE", &Record::BadFile},
        {"DISCARDFILE", &Record::DiscardFile},
        {"LOGFILE", &Record::LogFile},
        {"READSIZE", &Record::ReadSize},
        {"DATE_CACHE", &Record::DateCache},
        {"SKIP", &Record::Skip},
        {"TERMINATED BY", &Record::FieldsTerminatedBy},
    };
    return std::any_of(std::begin(settings), std::end(settings),
                       [&](const auto& setting) { return tokens.AcceptValue(setting.first, record.*setting.second); });
}

} // namespace

TOraAccessParameters ParseAccessParameters(const QString& text)
{
    TOraAccessParameters record;
    bool inFieldsClause = false;
    for (TTokens tokens(text); !tokens.AtEnd();) {
        if (tokens.Accept("LOAD WHEN")) {
            record.LoadWhen = tokens.TakeCondition();
        } else if (tokens.Accept("MISSING FIELD VALUES ARE NULL")) {
            record.MissingFieldValuesAreNull = true;
        } else if (tokens.Accept("REJECT ROWS WITH ALL NULL")) {
            record.RejectRowsWithAllNullFields = true;
        } else if (tokens.Accept("FIELDS")) {
            inFieldsClause = true;
        } else if (inFieldsClause && record.Fields.isEmpty() && tokens.Accept("(")) {
            for (bool more = tokens.Peek() != u")"; more && !tokens.AtEnd(); more = tokens.Take() == u",")
                record.Fields += ReadField(tokens);
        } else if (!ReadRecordFormat(tokens, record) && !ReadSetting(tokens, record)
                   && !ReadDelimiters(tokens, record)) {
            tokens.Take();
        }
    }
    for (QString* word : {&record.DataEndian, &record.StringSize, &record.ByteOrderMark})
        *word = word->toUpper();
    return record;
}

} // namespace quillon
