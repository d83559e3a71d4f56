// Partitions exist only in the dictionary: all rows of a table are kept together.

#include "sandbox/engine/table_writer.h"
#include "sandbox/statements/tables.h"

namespace quillon::sandbox {
namespace {

/// The views that tell of the partitions of a table or of an index.
struct TPartitioned {
    TPartitioned(const TObjectName& name, const std::string& type)
        : Summary(type == "TABLE" ? "DBA_PART_TABLES" : "DBA_PART_INDEXES"),
          Partitions(type == "TABLE" ? "DBA_TAB_PARTITIONS" : "DBA_IND_PARTITIONS"),
          Subpartitions(type == "TABLE" ? "DBA_TAB_SUBPARTITIONS" : "DBA_IND_SUBPARTITIONS"),
          SummaryKey{{"OWNER", name.Owner}, {type + "_NAME", name.Name}},
          Key{{type + "_OWNER", name.Owner}, {type + "_NAME", name.Name}},
          ColumnKey{{"OWNER", name.Owner}, {"NAME", name.Name}, {"OBJECT_TYPE", type}}
    {
    }

    std::string Summary, Partitions, Subpartitions;
    TFields SummaryKey, Key, ColumnKey;
};

/// A partition or subpartition: its name, bound and attributes, and the subpartitions that it lists.
struct TPiece {
    std::string Name;
    TFields Fields;
    std::vector<TPiece> Pieces;
};

std::vector<TPiece> ReadPieces(TStatement& statement, const std::string& word);

/// PARTITIONS n [STORE IN (...)]
std::vector<TPiece> ReadCountedPieces(TStatement& statement)
{
    constexpr std::int64_t Most = 1024;
    std::vector<TPiece> pieces(std::clamp<std::int64_t>(statement.Tokens.Integer(), 1, Most));
    const TNames tablespaces = statement.Tokens.Accept("STORE IN") ? statement.Tokens.NameList() : TNames();
    for (std::size_t index = 0; index < pieces.size() && !tablespaces.empty(); ++index)
        pieces[index].Fields.Set("TABLESPACE_NAME", tablespaces[index % tablespaces.size()]);
    return pieces;
}

TPiece ReadPiece(TStatement& statement, const std::string& word)
{
    TTokens& tokens = statement.Tokens;
    tokens.Expect(word);
    TPiece piece{.Name = tokens.AtName() && !tokens.At("TABLESPACE") ? tokens.Name() : ""};
    const std::string bound = tokens.AcceptAny({"VALUES LESS THAN", "VALUES"}).empty() ? "" : tokens.Parenthesized();
    piece.Fields = ReadPhysicalAttributes(tokens);
    piece.Fields = piece.Fields.With({{"HIGH_VALUE", bound},
                                      {"HIGH_BOUND", bound},
                                      {"HIGH_VALUE_LENGTH", bound.size()},
                                      {"MIN_EXTENT", piece.Fields["MIN_EXTENTS"]},
                                      {"MAX_EXTENT", piece.Fields["MAX_EXTENTS"]}});
    if (word == "PARTITION")
        piece.Pieces = ReadPieces(statement, "SUBPARTITION");
    return piece;
}

std::vector<TPiece> ReadPieces(TStatement& statement, const std::string& word)
{
    TTokens& tokens = statement.Tokens;
    if (tokens.Accept(word + "S"))
        return ReadCountedPieces(statement);
    std::vector<TPiece> pieces;
    if (tokens.At("( " + word) && tokens.Accept("(")) {
        do
            pieces.push_back(ReadPiece(statement, word));
        while (tokens.Accept(","));
        tokens.Expect(")");
    }
    return pieces;
}

std::size_t ReadKeyColumns(TStatement& statement, const std::string& view, const TFields& key)
{
    std::size_t position = 0;
    for (const std::string& column : statement.Tokens.NameList())
        statement.Dictionary.Insert(view, key.With({{"COLUMN_NAME", column}, {"COLUMN_POSITION", ++position}}));
    return position;
}

/// Gives the name that the piece got.
std::string InsertPiece(TStatement& statement, const std::string& view, const TFields& key, const std::string& word,
                        const TPiece& piece, std::size_t position)
{
    TDictionary& dictionary = statement.Dictionary;
    const std::string name =
        piece.Name.empty() ? (word == "PARTITION" ? "SYS_P" : "SYS_SUBP") + std::to_string(dictionary.NextNumber())
                           : piece.Name;
    dictionary.Insert(view,
                      dictionary.KnownTo(
                          view, key.With(piece.Fields).With({{word + "_NAME", name}, {word + "_POSITION", position}})));
    return name;
}

void InsertPartitions(TStatement& statement, const TPartitioned& views, const TFields& key,
                      const std::vector<TPiece>& partitions, const std::vector<TPiece>& defaults)
{
    std::size_t position = 0;
    for (const TPiece& partition : partitions) {
        std::vector<TPiece> pieces = partition.Pieces.empty() ? defaults : partition.Pieces;
        const TFields composite{{"COMPOSITE", pieces.empty() ? "NO" : "YES"}, {"SUBPARTITION_COUNT", pieces.size()}};
        const std::string name =
            InsertPiece(statement, views.Partitions, key.With(composite), "PARTITION", partition, ++position);
        for (std::size_t index = 0; index < pieces.size(); ++index) {
            if (partition.Pieces.empty() && !pieces[index].Name.empty())
                pieces[index].Name.insert(0, name + "_");
            InsertPiece(statement, views.Subpartitions, key.With({{"PARTITION_NAME", name}}), "SUBPARTITION",
                        pieces[index], index + 1);
        }
    }
}

/// The key of the partition or subpartition whose name is next.
TFields ReadExistingPiece(TStatement& statement, const TPartitioned& views, const std::string& word)
{
    constexpr int NoSuchPartition = 2149;
    const TFields key = views.Key.With({{word + "_NAME", statement.Tokens.Name()}});
    if (!statement.Dictionary.Has(word == "PARTITION" ? views.Partitions : views.Subpartitions, key))
        throw EServerError(NoSuchPartition, "Specified partition does not exist");
    return key;
}

/// Reads a piece and puts it behind those that have the key.
void AddPiece(TStatement& statement, const TPartitioned& views, const TFields& key, const std::string& word)
{
    const std::string& view = word == "PARTITION" ? views.Partitions : views.Subpartitions;
    const std::vector<TFields> present = statement.Dictionary.Select(view, key, word + "_POSITION");
    if (present.empty())
        statement.Tokens.Fail(Ora::InvalidAlterOption);
    const TPiece piece = ReadPiece(statement, word);
    const TFields placed = key.With({{"TABLESPACE_NAME", present.back()["TABLESPACE_NAME"]}});
    const std::string name =
        InsertPiece(statement, view, placed.With({{"COMPOSITE", piece.Pieces.empty() ? "NO" : "YES"}}), word, piece,
                    std::stoul(present.back().Text(word + "_POSITION")) + 1);
    for (std::size_t index = 0; index < piece.Pieces.size(); ++index)
        InsertPiece(statement, views.Subpartitions, placed.With({{"PARTITION_NAME", name}}), "SUBPARTITION",
                    piece.Pieces[index], index + 1);
}

void RemovePieces(TStatement& statement, const TPartitioned& views, const std::string& word, bool drop)
{
    do {
        const TFields key = ReadExistingPiece(statement, views, word);
        if (drop && word == "PARTITION")
            statement.Dictionary.Delete(views.Partitions, key);
        if (drop)
            statement.Dictionary.Delete(views.Subpartitions, key);
    } while (statement.Tokens.Accept(","));
    statement.Tokens.AcceptAny({"UPDATE INDEXES", "UPDATE GLOBAL INDEXES"});
}

} // namespace

bool AlterPartitions(TStatement& statement, const TObjectName& name, const std::string& type)
{
    TTokens& tokens = statement.Tokens;
    const bool ofPartition =
        tokens.At("PARTITION", 1) || tokens.At("PARTITIONS", 1) || tokens.At("DEFAULT ATTRIBUTES FOR", 1);
    if (!ofPartition && !tokens.At("SUBPARTITION", 1) && !tokens.At("SUBPARTITIONS", 1))
        return false;
    const TPartitioned views(name, type);
    const std::string word = ofPartition ? "PARTITION" : "SUBPARTITION";
    const std::string& view = ofPartition ? views.Partitions : views.Subpartitions;
    const std::string verb =
        tokens.AcceptAny({"ADD", "DROP", "TRUNCATE", "RENAME", "MOVE", "MODIFY DEFAULT ATTRIBUTES FOR", "MODIFY"});
    if (verb.empty())
        Unimplemented("rearranging partitions", tokens.Peek().Offset);
    if (verb == "ADD")
        return AddPiece(statement, views, views.Key, word), true;
    tokens.Take();
    if (verb == "DROP" || verb == "TRUNCATE") {
        if (type == "TABLE" && !AllRows(statement.Session, *statement.Catalog.FindTable(name)).empty())
            Unimplemented("removing the rows of a partition", tokens.Peek().Offset);
        return RemovePieces(statement, views, word, verb == "DROP"), true;
    }
    const TFields key = ReadExistingPiece(statement, views, word);
    if (verb == "RENAME") {
        tokens.Expect("TO");
        const TFields renamed{{word + "_NAME", tokens.Name()}};
        statement.Dictionary.Update(views.Subpartitions, key, renamed);
        statement.Dictionary.Update(view, key, renamed);
    } else if (tokens.Accept("ADD")) {
        AddPiece(statement, views, key, "SUBPARTITION");
    } else {
        statement.Dictionary.Update(view, key, statement.Dictionary.KnownTo(view, ReadPhysicalAttributes(tokens)));
    }
    return true;
}

void ReadPartitioning(TStatement& statement, const TObjectName& name, const std::string& type)
{
    TTokens& tokens = statement.Tokens;
    const TPartitioned views(name, type);
    const std::string method = tokens.AcceptAny({"RANGE", "LIST", "HASH", "REFERENCE", "SYSTEM"});
    if (method.empty())
        tokens.Fail(Ora::MissingKeyword);
    TFields summary = views.SummaryKey.With(
        {{"PARTITIONING_TYPE", method}, {"DEF_TABLESPACE_NAME", DefaultTablespace(statement, name.Owner)}});
    if (method == "REFERENCE")
        summary.Set("REF_PTN_CONSTRAINT_NAME", tokens.NameList().front());
    else if (method != "SYSTEM")
        summary.Set("PARTITIONING_KEY_COUNT", ReadKeyColumns(statement, "DBA_PART_KEY_COLUMNS", views.ColumnKey));
    if (tokens.Accept("INTERVAL"))
        summary.Set("INTERVAL", tokens.Parenthesized());
    if (tokens.Accept("STORE IN"))
        tokens.NameList();

    std::vector<TPiece> defaults;
    if (tokens.Accept("SUBPARTITION BY")) {
        summary.Set("SUBPARTITIONING_TYPE", tokens.Take().Text);
        summary.Set("SUBPARTITIONING_KEY_COUNT", ReadKeyColumns(statement, "DBA_SUBPART_KEY_COLUMNS", views.ColumnKey));
        const bool isTemplate = tokens.Accept("SUBPARTITION TEMPLATE");
        defaults = ReadPieces(statement, "SUBPARTITION");
        for (std::size_t index = 0; isTemplate && index < defaults.size(); ++index)
            InsertPiece(statement, "DBA_SUBPARTITION_TEMPLATES", {{"USER_NAME", name.Owner}, {"TABLE_NAME", name.Name}},
                        "SUBPARTITION", defaults[index], index + 1);
        defaults.resize(std::max<std::size_t>(defaults.size(), 1));
    }
    std::vector<TPiece> partitions = ReadPieces(statement, "PARTITION");
    partitions.resize(std::max<std::size_t>(partitions.size(), 1));
    InsertPartitions(statement, views, views.Key.With({{"TABLESPACE_NAME", summary["DEF_TABLESPACE_NAME"]}}),
                     partitions, defaults);
    statement.Dictionary.Insert(views.Summary, summary.With({{"PARTITION_COUNT", partitions.size()},
                                                             {"DEF_SUBPARTITION_COUNT", defaults.size()}}));
}

void ReadLocalPartitions(TStatement& statement, const TObjectName& index, const TObjectName& table)
{
    constexpr int TableNotPartitioned = 14016;
    TDictionary& dictionary = statement.Dictionary;
    const TPartitioned views(index, "INDEX"), model(table, "TABLE");
    const auto summary = dictionary.Find(model.Summary, model.SummaryKey);
    if (!summary)
        throw EServerError(TableNotPartitioned, "underlying table of a LOCAL partitioned index must be partitioned");
    dictionary.Insert(views.Summary, dictionary.KnownTo(views.Summary, summary->With(views.SummaryKey)));
    for (const char* view : {"DBA_PART_KEY_COLUMNS", "DBA_SUBPART_KEY_COLUMNS"})
        for (const TFields& column : dictionary.Select(view, model.ColumnKey))
            dictionary.Insert(view, column.With(views.ColumnKey));

    if (statement.Tokens.Accept("STORE IN"))
        statement.Tokens.NameList();
    std::vector<TPiece> partitions = ReadPieces(statement, "PARTITION");
    const auto follow = [](std::vector<TPiece>& pieces, const std::vector<TFields>& rows, const char* nameColumn) {
        pieces.resize(rows.size());
        for (std::size_t position = 0; position < rows.size(); ++position) {
            TPiece& piece = pieces[position];
            piece.Name = piece.Name.empty() ? rows[position].Text(nameColumn) : piece.Name;
            piece.Fields = TFields{{"TABLESPACE_NAME", rows[position]["TABLESPACE_NAME"]}}
                               .With(piece.Fields)
                               .With({{"HIGH_VALUE", rows[position]["HIGH_VALUE"]}});
        }
    };
    const std::vector<TFields> rows = dictionary.Select(model.Partitions, model.Key, "PARTITION_POSITION");
    follow(partitions, rows, "PARTITION_NAME");
    for (std::size_t position = 0; position < rows.size(); ++position)
        follow(partitions[position].Pieces,
               dictionary.Select(model.Subpartitions,
                                 model.Key.With({{"PARTITION_NAME", rows[position]["PARTITION_NAME"]}})),
               "SUBPARTITION_NAME");
    InsertPartitions(statement, views, views.Key, partitions, {});
}

} // namespace quillon::sandbox
