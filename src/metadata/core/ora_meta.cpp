/*
 * Builds the dictionary queries for stored source text, and parses, rewrites and formats the
 * names, headers and sizes that go with it. The name work runs on tokens: SeekWord() stops at a
 * keyword, FindNameAfterKeyword() reads the name behind it, and QualifySourceHeader() cuts the
 * text at the offsets it gets back. Token positions count from 1 and text offsets from 0, hence
 * the subtractions of 1. Missing names and unknown type codes give empty results, while a failed
 * cast or a text that is no number throws.
 */
#include "metadata/core/ora_meta.h"

#include "foundation/text.h"
#include "metadata/core/item.h"
#include "metadata/core/names.h"
#include "sqltext/tokens/ora_tokenizer.h"

#include <cxxabi.h>
#include <zlib.h>

#include <cstdlib>

namespace quillon {
namespace {

// Neither query passes values for the two view prefixes; they are left to DictionarySQL(). The
// type is part of the join because a package and its body share owner and name, so each line would
// otherwise match both objects.
constexpr char SourceJoin[] = "FROM %s_SOURCE S, %s_OBJECTS O "
                              "WHERE S.OWNER = O.OWNER AND S.NAME = O.OBJECT_NAME AND S.TYPE = O.OBJECT_TYPE ";

QString ClassName(const std::type_info& type)
{
    // The demangled name is allocated with malloc(), so free() has to release it. On failure the
    // pointer is null and the raw type name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return QString(name ? name.get() : type.name()).section("::", -1);
}

// Divides only while nothing is lost: with "KMG", 1048576 becomes 1024 and then 1, which gives
// "1M", while 1536 stays "1536".
QString WithLargestUnit(qint64 bytes, QStringView units)
{
    qsizetype unit = 0;
    for (; unit < units.size() && bytes % 1024 == 0; ++unit)
        bytes /= 1024;
    return unit == 0 ? QString::number(bytes) : QString::number(bytes) + units[unit - 1];
}

/// Leaves the tokenizer at the first token that equals the word, or at the end.
void SeekWord(TTokenizer& tokens, const QString& text, const QString& word)
{
    for (tokens.SetText(text); !tokens.IsEndOfText() && !SameText(tokens.Token().Text, word);)
        tokens.NextToken();
}

} // namespace

TNameInSource FindNameAfterKeyword(const QString& text, const QString& keyword)
{
    TOraTokenizer tokens(true);
    SeekWord(tokens, text, keyword);
    if (tokens.IsEndOfText() || tokens.NextToken().Is(tkEnd))
        return {};
    TNameInSource found;
    // Copied before the tokenizer moves on. In "function a.b" the name is at position 10, so Start
    // is 9.
    TToken last = tokens.Token();
    found.Start = last.Position - 1;
    // The first part becomes the owner only if a token follows the dot; otherwise it stays the
    // bare name. The exchange hands out the owner and leaves the later token in `last`, from which
    // End is counted: "b" at position 12 gives 12 - 1 + 1 = 12, just past the name.
    if (tokens.NextToken().Text == u"." && !tokens.NextToken().Is(tkEnd))
        found.Owner = std::exchange(last, tokens.Token()).Text.toString();
    found.BareName = last.Text.toString();
    found.Name = JoinNameParts(found.Owner, found.BareName);
    found.End = last.Position - 1 + last.Text.size();
    return found;
}

QString FormatStorageSize(qint64 bytes)
{
    // Zero divides evenly at every step and would come out as "0G".
    return bytes == 0 ? QString() : WithLargestUnit(bytes, u"KMG");
}

void TOraMeta::RaiseMetaError(const QString& message)
{
    throw EOraMetaException(message);
}

// `actual` is the object's class at run time, `known` the class its reference was declared with.
void TOraMeta::RaiseWrongClass(const std::type_info& actual, const std::type_info& wanted, const std::type_info& known)
{
    RaiseMetaError(Format("Base class of \"%s\" must be \"%s\" not \"%s\"", ClassName(actual), ClassName(wanted),
                          ClassName(known)));
}

QString TOraMeta::GetObjectTypeName(int code)
{
    static const QHash<int, QString> names{{0, "NEXT OBJECT"},
                                           {1, "INDEX"},
                                           {2, "TABLE"},
                                           {3, "CLUSTER"},
                                           {4, "VIEW"},
                                           {5, "SYNONYM"},
                                           {6, "SEQUENCE"},
                                           {7, "PROCEDURE"},
                                           {8, "FUNCTION"},
                                           {9, "PACKAGE"},
                                           {11, "PACKAGE BODY"},
                                           {12, "TRIGGER"},
                                           {13, "TYPE"},
                                           {14, "TYPE BODY"},
                                           {19, "TABLE PARTITION"},
                                           {20, "INDEX PARTITION"},
                                           {21, "LOB"},
                                           {22, "LIBRARY"},
                                           {23, "DIRECTORY"},
                                           {24, "QUEUE"},
                                           {28, "JAVA SOURCE"},
                                           {29, "JAVA CLASS"},
                                           {30, "JAVA RESOURCE"},
                                           {32, "INDEXTYPE"},
                                           {33, "OPERATOR"},
                                           {34, "TABLE SUBPARTITION"},
                                           {35, "INDEX SUBPARTITION"},
                                           {39, "LOB PARTITION"},
                                           {40, "LOB SUBPARTITION"},
                                           {42, "MATERIALIZED VIEW"},
                                           {43, "DIMENSION"},
                                           {44, "CONTEXT"},
                                           {47, "RESOURCE PLAN"},
                                           {48, "CONSUMER GROUP"},
                                           {56, "JAVA DATA"},
                                           {57, "SECURITY PROFILE"},
                                           {58, "SCHEDULE"}};
    // A code that is not listed, such as 10, gives a null string and adds no entry.
    return names.value(code);
}

QString TOraMeta::BuildSourceSQL(const TOraCollectionItemBase& item, const QString& typeWord)
{
    // An ID narrows the query to that one object and also moves OBJECT_ID before TEXT, so code
    // that reads by position has to tell the two cases apart.
    const bool hasID = !item.GetObjectID().isEmpty();
    return item.DictionarySQL(
        QString("SELECT %s ") + SourceJoin + "AND S.OWNER = '%s' AND S.NAME = '%s' AND S.TYPE = '%s' %sORDER BY S.LINE",
        hasID ? "O.OBJECT_ID, S.TEXT" : "S.TEXT, O.OBJECT_ID", item.NameSpace(), item.GetOriginalName(), typeWord,
        hasID ? Format("AND O.OBJECT_ID = %d ", item.GetObjectID().toLongLong()) : QString());
}

QString TOraMeta::BuildBulkSourceSQL(const TOraCollectionItemBase& item, const QString& typeWord)
{
    // Sorting by unit before line keeps the lines of one unit together and in order, so a single
    // pass can split the result into units.
    return item.DictionarySQL(QString("SELECT S.OWNER, S.NAME, S.TEXT, O.OBJECT_ID ") + SourceJoin
                                  + "AND S.TYPE = '%s' %sORDER BY S.OWNER, S.NAME, O.OBJECT_ID, S.LINE",
                              typeWord, item.SchemaFilter("AND S.OWNER IN (%s) "));
}

TNameParts TOraMeta::ParseQualifiedName(const QString& text, bool upperCase, bool keepQuotes)
{
    // Starts with one empty part, so the loop can append to the last part without a check, and
    // empty text gives three empty names.
    QStringList parts{QString()};
    TOraTokenizer tokens(true);
    for (tokens.SetText(text); !tokens.IsEndOfText(); tokens.NextToken()) {
        const QString token = tokens.Token().Text.toString();
        if (token == u"(" || token == u";")
            break;
        // The dot is tested before the spacing, and spacing ends the name only once the current
        // part has text. So "A . B" still gives two parts, while in "calc return" the second word
        // is left out.
        if (token == u".")
            parts += QString();
        else if (!parts.last().isEmpty() && !tokens.Token().Spaces.isEmpty())
            break;
        else if (IsQuotedIdentifier(token))
            parts.last() += keepQuotes ? token : UnquoteIdentifier(token);
        else
            parts.last() += upperCase ? token.toUpper() : token;
    }
    // Parts that were not written come back empty, and those after the third are dropped.
    return {parts.value(0), parts.value(1), parts.value(2)};
}

QString TOraMeta::NormalizeRoutineName(const QString& name)
{
    // Quotes are taken off here and decided anew for each part. The case is kept: an unquoted calc
    // is passed on as calc, not CALC.
    const auto [first, second, third] = ParseQualifiedName(name, false, false);
    QString result;
    for (const QString& part : {first, second, third})
        AppendWideWithSeparator(result, QuoteQualifiedName(part), ".");
    return result;
}

qsizetype TOraMeta::FindKeywordToken(const QString& text, const QString& word)
{
    // A cheap test that spares tokenizing most misses. A hit proves nothing yet, since "END" also
    // occurs in "APPEND"; the tokens decide.
    if (!text.contains(word, Qt::CaseInsensitive))
        return 0;
    TOraTokenizer tokens(true);
    SeekWord(tokens, text, word);
    return tokens.IsEndOfText() ? 0 : tokens.Token().Position;
}

QString TOraMeta::QualifySourceHeader(const QString& source, const QString& keyword, const QString& owner)
{
    // Only the bare name is used further down, so an owner already in the text is replaced, not
    // doubled.
    const TNameInSource name = FindNameAfterKeyword(source, keyword);
    if (name.Name.isEmpty())
        return source;
    // A line comment between the keyword and the name keeps its line end, or the name would become part of it.
    const QString head = TrimText(QStringView(source).left(name.Start));
    const bool endsInComment = head.section(u'\n', -1).contains("--");
    // The blank after the name is added only where none follows it, so that qualifying a header again, as every load
    // and every compile does, leaves it as it was.
    const QString tail = source.mid(name.End);
    const bool spaced = !tail.isEmpty() && tail[0].isSpace();
    return head + (endsInComment ? CrLf : QString(" ")) + JoinNameParts(owner, name.BareName) + (spaced ? "" : " ")
           + tail;
}

QString TOraMeta::StripWhiteSpace(const QString& text)
{
    // Works on a copy, as remove() edits in place. Tabs stay, and blanks inside quoted literals go
    // too.
    return QString(text).remove(u'\r').remove(u'\n').remove(u' ');
}

QString TOraMeta::FormatByteSize(const QString& bytes)
{
    bool isNumber = false;
    const qint64 count = bytes.toLongLong(&isNumber);
    if (!isNumber)
        throw EConvertError(Format("'%s' is not a valid integer value", bytes));
    // Unlike FormatStorageSize() this knows "T": 1099511627776 gives "1T" here and "1024G" there.
    return WithLargestUnit(count, u"KMGT");
}

quint32 TOraMeta::GetStringCrc32(const QString& text)
{
    // The checksum is taken over the UTF-8 bytes, so it has to be compared with sums of the same
    // encoding. Empty text gives 0.
    const QByteArray bytes = text.toUtf8();
    return static_cast<quint32>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()));
}

} // namespace quillon
