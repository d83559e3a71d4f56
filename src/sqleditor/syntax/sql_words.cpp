/*
 * Supplies the word lists by which the lexer colours SQL, and the parameter texts of the built-in
 * functions. One table feeds both SqlFunctions and SqlFunctionParameters, so a function entered
 * there gets its colour and its parameters together. Each list is built on its first call and then
 * handed out by reference as one shared, constant set.
 */
#include "sqleditor/syntax/sql_lexer.h"
#include "sqltext/tokens/keywords.h"
#include "sqltext/word_set.h"

#include <QHash>

namespace quillon {
namespace {

// Names are separated by commas alone: the lookup splits at the comma and does not trim, so a
// blank would become part of a name. Parameters is the text to show, with optional ones in square
// brackets, and is empty for a function that takes none.
struct TFunctionGroup {
    const char* Names;
    const char* Parameters;
};

// A name belongs in one group only, as the lookup answers with the first that has it. Where a list
// is spread over several literals they are joined without a separator, so each but the last must
// end with a comma.
constexpr TFunctionGroup FunctionGroups[] = {
    {"ABS,ACOS,ASIN,ATAN,CEIL,CHR,COS,COSH,EXP,FLOOR,LN,NCHR,SIGN,SIN,SINH,SQRT,TAN,TANH", "n"},
    {"ASCII,ASCIISTR,COMPOSE,DECOMPOSE,HEXTORAW,INITCAP,LENGTH,LENGTHB,LOWER,SOUNDEX,UNISTR,UPPER,CHARTOROWID", "char"},
    {"AVG,COUNT,MAX,MEDIAN,MIN,STDDEV,SUM,VARIANCE,FIRST_VALUE,LAST_VALUE,GROUPING,NTILE,RATIO_TO_REPORT,RAWTOHEX,"
     "ROWIDTOCHAR,TO_BLOB,TO_CLOB,TO_LOB,TO_NCLOB,VSIZE,DEREF,LNNVL",
     "expr"},
    {"CUME_DIST,DENSE_RANK,EMPTY_BLOB,EMPTY_CLOB,PERCENT_RANK,RANK,ROW_NUMBER,SYS_GUID", ""},
    {"ATAN2,BITAND,LOG,MOD,POWER,REMAINDER", "n2, n1"},
    {"CONCAT,CORR,COVAR_POP,COVAR_SAMP,NANVL,NULLIF,NVL", "expr1, expr2"},
    {"COALESCE,GREATEST,LEAST", "expr1, expr2, ..."},
    {"TO_CHAR,TO_DATE,TO_NCHAR,TO_NUMBER,TO_TIMESTAMP,TO_TIMESTAMP_TZ", "expr, [format], [nlsparam]"},
    {"ADD_MONTHS", "date, months"},
    {"BFILENAME", "directory, filename"},
    {"CONVERT", "char, dest_char_set, [source_char_set]"},
    {"DECODE", "expr, search, result, ..."},
    {"DUMP", "expr, [format], [start], [length]"},
    {"EXTRACT", "field FROM datetime"},
    {"FROM_TZ", "timestamp, time_zone"},
    {"INSTR,INSTRB", "string, substring, [position], [occurrence]"},
    {"JSON_EXISTS,JSON_QUERY,JSON_VALUE", "expr, path"},
    {"LAG,LEAD", "expr, [offset], [default]"},
    {"LAST_DAY,SYS_EXTRACT_UTC", "date"},
    {"LISTAGG", "expr, [delimiter]"},
    {"LPAD,RPAD", "expr, length, [padding]"},
    {"LTRIM,RTRIM", "char, [set]"},
    {"MONTHS_BETWEEN", "date1, date2"},
    {"NEW_TIME", "date, timezone1, timezone2"},
    {"NEXT_DAY", "date, weekday"},
    {"NLSSORT,NLS_INITCAP,NLS_LOWER,NLS_UPPER", "char, [nlsparam]"},
    {"NUMTODSINTERVAL,NUMTOYMINTERVAL", "n, unit"},
    {"NVL2", "expr, if_not_null, if_null"},
    {"ORA_HASH", "expr, [max_bucket], [seed]"},
    {"RAISE_APPLICATION_ERROR", "number, message, [keep_errors]"},
    {"REGEXP_COUNT", "source, pattern, [position], [match_param]"},
    {"REGEXP_INSTR", "source, pattern, [position], [occurrence], [return_opt], [match_param]"},
    {"REGEXP_LIKE", "source, pattern, [match_param]"},
    {"REGEXP_REPLACE", "source, pattern, [replacement], [position], [occurrence], [match_param]"},
    {"REGEXP_SUBSTR", "source, pattern, [position], [occurrence], [match_param]"},
    {"REPLACE", "char, search, [replacement]"},
    {"ROUND,TRUNC", "value, [precision]"},
    {"SUBSTR,SUBSTRB", "char, position, [length]"},
    {"SYS_CONNECT_BY_PATH", "column, separator"},
    {"SYS_CONTEXT", "namespace, parameter, [length]"},
    {"TRANSLATE", "expr, from_string, to_string"},
    {"TRIM", "[LEADING | TRAILING | BOTH character FROM] source"},
    {"USERENV", "parameter"},
    {"WIDTH_BUCKET", "expr, min_value, max_value, buckets"},
};

} // namespace

const TWordSet& SqlDataTypes()
{
    // Entries are single words, because the lexer looks up one word at a time. A word that is also
    // a keyword or function is coloured as a data type, since StylesOf enters these last.
    static const TWordSet words(
        u"BFILE,BINARY_DOUBLE,BINARY_FLOAT,BINARY_INTEGER,BLOB,BOOLEAN,CHAR,CHARACTER,CLOB,DATE,DEC,DECIMAL,DOUBLE,"
        u"FLOAT,INT,INTEGER,INTERVAL,LONG,NCHAR,NCLOB,NUMBER,NUMERIC,NVARCHAR2,PLS_INTEGER,RAW,REAL,ROWID,"
        u"SIMPLE_INTEGER,SMALLINT,SYS_REFCURSOR,TIMESTAMP,UROWID,VARCHAR,VARCHAR2,XMLTYPE");
    return words;
}

const TWordSet& SqlFunctions()
{
    // The set is filled inside the lambda, so it is complete before the first caller sees it and
    // is not changed later.
    static const TWordSet words = [] {
        TWordSet all;
        for (const TFunctionGroup& group : FunctionGroups)
            all.Add(QString(group.Names));
        return all;
    }();
    return words;
}

const TWordSet& SqlKeywords()
{
    static const TWordSet words = [] {
        // The additions go into a copy, so the keywords that OraKeywords gives to others are not
        // extended.
        TWordSet all = OraKeywords();
        // These words decide colour only. Nesting follows the comparisons in the lexer's
        // FollowWord, so a new block word here would not change the depth.
        all.Add(u"BULK,CASE,CLOSE,COLLECT,COMMIT,CONSTANT,CROSS,CURRENT_DATE,CURRENT_TIMESTAMP,CURSOR,DECLARE,ELSE,"
                u"ELSIF,END,EXCEPTION,EXIT,FALSE,FETCH,FORALL,FULL,FUNCTION,GOTO,IF,IMMEDIATE,INNER,JOIN,LEFT,LOOP,"
                u"MATCHED,MERGE,NATURAL,NOCOPY,NULL,OFFSET,OPEN,OTHERS,OUT,OUTER,OVER,PACKAGE,PIVOT,PRAGMA,PROCEDURE,"
                u"RAISE,RETURN,RETURNING,RIGHT,ROLLBACK,ROWNUM,ROWTYPE,SQLCODE,SQLERRM,SUBTYPE,SYSDATE,SYSTIMESTAMP,"
                u"THEN,TRUE,UNPIVOT,USING,WHEN,WHILE,WITH");
        return all;
    }();
    return words;
}

std::optional<QString> SqlFunctionParameters(const QString& name)
{
    for (const TFunctionGroup& group : FunctionGroups) {
        // Whole names are compared without regard to case: nvl finds NVL with "expr1, expr2", and
        // not NVL2. The lists are split anew on each call, which suits a single lookup better than
        // a loop over a text.
        if (QString(group.Names).split(u',').contains(name, Qt::CaseInsensitive))
            return group.Parameters;
    }
    // Differs from the empty text that a function without parameters gives, such as SYS_GUID, so a
    // caller has to test the optional and not the string.
    return std::nullopt;
}

} // namespace quillon
