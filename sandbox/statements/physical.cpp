#include "sandbox/statements/objects.h"

namespace quillon::sandbox {
namespace {

constexpr std::int64_t UnlimitedExtents = 2147483645;

/// Words, the column that they set, and its value; without a value, a number or a name follows the words.
struct TAttribute {
    std::string_view Words;
    const char* Column;
    const char* Value = nullptr;
};

constexpr TAttribute Attributes[] = {
    {"PCTFREE", "PCT_FREE"},
    {"PCTUSED", "PCT_USED"},
    {"INITRANS", "INI_TRANS"},
    {"MAXTRANS", "MAX_TRANS"},
    {"PCTTHRESHOLD", "PCT_THRESHOLD"},
    {"TABLESPACE", "TABLESPACE_NAME"},
    {"LOGGING", "LOGGING", "YES"},
    {"NOLOGGING", "LOGGING", "NO"},
    {"CACHE", "CACHE", "    Y"},
    {"NOCACHE", "CACHE", "    N"},
    {"NOPARALLEL", "DEGREE", "1"},
    {"NOCOMPRESS", "COMPRESSION", "DISABLED"},
    {"MONITORING", "MONITORING", "YES"},
    {"NOMONITORING", "MONITORING", "NO"},
    {"ROWDEPENDENCIES", "DEPENDENCIES", "ENABLED"},
    {"NOROWDEPENDENCIES", "DEPENDENCIES", "DISABLED"},
    {"ENABLE ROW MOVEMENT", "ROW_MOVEMENT", "ENABLED"},
    {"DISABLE ROW MOVEMENT", "ROW_MOVEMENT", "DISABLED"},
    {"ENABLE TABLE LOCK", "TABLE_LOCK", "ENABLED"},
    {"DISABLE TABLE LOCK", "TABLE_LOCK", "DISABLED"},
    {"READ ONLY", "READ_ONLY", "YES"},
    {"READ WRITE", "READ_ONLY", "NO"},
    {"VISIBLE", "VISIBILITY", "VISIBLE"},
    {"INVISIBLE", "VISIBILITY", "INVISIBLE"},
    {"SEGMENT CREATION IMMEDIATE", "SEGMENT_CREATED", "YES"},
    {"SEGMENT CREATION DEFERRED", "SEGMENT_CREATED", "NO"},
    {"INMEMORY", "INMEMORY", "ENABLED"},
    {"NO INMEMORY", "INMEMORY", "DISABLED"},
    {"ON COMMIT DELETE ROWS", "DURATION", "SYS$TRANSACTION"},
    {"ON COMMIT PRESERVE ROWS", "DURATION", "SYS$SESSION"},
};

constexpr TAttribute StorageAttributes[] = {
    {"INITIAL", "INITIAL_EXTENT"},
    {"NEXT", "NEXT_EXTENT"},
    {"MINEXTENTS", "MIN_EXTENTS"},
    {"MAXEXTENTS", "MAX_EXTENTS"},
    {"MAXSIZE", "MAX_SIZE"},
    {"PCTINCREASE", "PCT_INCREASE"},
    {"FREELISTS", "FREELISTS"},
    {"FREELIST GROUPS", "FREELIST_GROUPS"},
    {"BUFFER_POOL", "BUFFER_POOL"},
    {"FLASH_CACHE", "FLASH_CACHE"},
    {"CELL_FLASH_CACHE", "CELL_FLASH_CACHE"},
    {"OPTIMAL", "OPTIMAL"},
};

bool AtNumber(const TTokens& tokens)
{
    return tokens.Peek().Kind == TokenKind::Number;
}

bool ReadOneOf(std::span<const TAttribute> attributes, TTokens& tokens, TFields& fields)
{
    for (const TAttribute& attribute : attributes) {
        if (!tokens.Accept(attribute.Words))
            continue;
        fields.Set(attribute.Column, attribute.Value              ? TValue(attribute.Value)
                                     : AtNumber(tokens)           ? TValue(tokens.Integer())
                                     : tokens.Accept("UNLIMITED") ? TValue(UnlimitedExtents)
                                                                  : TValue(tokens.Take().Text));
        return true;
    }
    return false;
}

void ReadParallel(TTokens& tokens, TFields& fields)
{
    fields.Set("DEGREE", AtNumber(tokens) ? tokens.Take().Text : "DEFAULT");
    if (!tokens.Accept("("))
        return;
    while (tokens.AtAny({"DEGREE", "INSTANCES"})) {
        const std::string column = tokens.Take().Text;
        fields.Set(column, tokens.Take().Text);
    }
    tokens.Expect(")");
}

void ReadCompression(TTokens& tokens, TFields& fields)
{
    fields.Set("COMPRESSION", "ENABLED");
    if (AtNumber(tokens))
        fields.Set("PREFIX_LENGTH", tokens.Integer());
    tokens.Accept("FOR");
    const std::string kind =
        tokens.AcceptAny({"BASIC", "OLTP", "ADVANCED", "ALL OPERATIONS", "DIRECT_LOAD OPERATIONS", "QUERY LOW",
                          "QUERY HIGH", "QUERY", "ARCHIVE LOW", "ARCHIVE HIGH", "ARCHIVE"});
    fields.Set("COMPRESS_FOR", kind.empty() ? "BASIC" : kind);
}

} // namespace

bool ReadPhysicalAttribute(TTokens& tokens, TFields& fields)
{
    if (tokens.Accept("STORAGE (")) {
        while (ReadOneOf(StorageAttributes, tokens, fields)) {
        }
        tokens.Expect(")");
    } else if (tokens.Accept("PARALLEL")) {
        ReadParallel(tokens, fields);
    } else if (!tokens.AcceptAny({"COMPRESS", "ROW STORE COMPRESS", "COLUMN STORE COMPRESS"}).empty()) {
        ReadCompression(tokens, fields);
    } else {
        return ReadOneOf(Attributes, tokens, fields)
               || !tokens.AcceptAny({"COMPUTE STATISTICS", "ONLINE", "NOSORT", "SORT", "NOMAPPING", "MAPPING TABLE"})
                       .empty();
    }
    return true;
}

TFields ReadPhysicalAttributes(TTokens& tokens)
{
    TFields fields;
    while (ReadPhysicalAttribute(tokens, fields)) {
    }
    return fields;
}

} // namespace quillon::sandbox
