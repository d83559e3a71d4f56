/*
 * Turns dictionary rows into the file entries of a tablespace and writes such entries back as DDL
 * clauses. Load reads data files and temp files through FromRow until it has succeeded once; the
 * clause methods then work on the strings stored there. FindFile pairs the entries of two lists,
 * such as an edited one and the loaded one.
 */
#include "metadata/physical/file_specification.h"

#include "metadata/core/ora_meta.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

/// What the dictionary shows as MAXBYTES of an unlimited file with 8K blocks.
constexpr QStringView UnlimitedBytes = u"34359721984";

QString SizeClause(const QString& word, const QString& bytes)
{
    // The leading blank is part of the result, so clauses can be joined directly and an unset size
    // leaves no gap.
    return bytes.isEmpty() ? QString() : Format(" %s %s", word, TOraMeta::FormatByteSize(bytes));
}

} // namespace

TOraFileSpecification TOraFileSpecification::FromRow(const TOraRow& row, qint64 blockSize)
{
    const QString extensible = row["AUTOEXTENSIBLE"].trimmed().toUpper();
    TOraFileSpecification file;
    file.FileName = file.LoadedName = row["FILE_NAME"];
    file.Size = row["BYTES"].trimmed();
    file.Extend = extensible == u"YES" ? AutoExtend::On : extensible == u"NO" ? AutoExtend::Off : AutoExtend::NotStated;
    // INCREMENT_BY counts blocks, while NEXT is kept in bytes: 1280 blocks of 8192 bytes give
    // 10485760.
    file.Next = QString::number(row.Integer("INCREMENT_BY") * blockSize);
    file.MaxSize = row["MAXBYTES"].trimmed();
    file.Unlimited = file.MaxSize == UnlimitedBytes;
    return file;
}

bool TOraFileSpecification::operator==(const TOraFileSpecification& other) const
{
    const auto values = [](const TOraFileSpecification& file) {
        // A new field takes part in the comparison only once it is listed here.
        return std::tie(file.FileName, file.Size, file.Reuse, file.Extend, file.Next, file.MaxSize, file.Unlimited);
    };
    return values(*this) == values(other);
}

QString TOraFileSpecification::GetClause() const
{
    QString clause = QuoteStringLiteral(FileName) + SizeClause("SIZE", Size) + (Reuse ? " REUSE" : "");
    AppendWideWithSeparator(clause, GetAutoExtendClause(), " ");
    return clause;
}

QString TOraFileSpecification::GetAutoExtendClause() const
{
    if (Extend != AutoExtend::On)
        return Extend == AutoExtend::Off ? "AUTOEXTEND OFF" : "";
    return "AUTOEXTEND ON" + SizeClause("NEXT", Next)
           + (Unlimited ? " MAXSIZE UNLIMITED" : SizeClause("MAXSIZE", MaxSize));
}

void TOraFileSpecifications::Load(TOraDatabase& database, const QString& tablespace, qint64 blockSize)
{
    if (Loaded || !database.HasCatalogPrivileges)
        return;
    const QString select = "SELECT FILE_NAME, FILE_ID, TABLESPACE_NAME, BYTES, BLOCKS, STATUS, RELATIVE_FNO, "
                           "AUTOEXTENSIBLE, MAXBYTES, MAXBLOCKS, INCREMENT_BY, USER_BYTES, USER_BLOCKS";
    // The rows are gathered apart, so if the query throws, Files and Loaded stay as they were and
    // the next call reads again.
    TList files;
    database.ForEachRow(FormatSQL("%0:s FROM SYS.DBA_DATA_FILES WHERE TABLESPACE_NAME = '%1:s' UNION ALL "
                                  "%0:s FROM SYS.DBA_TEMP_FILES WHERE TABLESPACE_NAME = '%1:s' ORDER BY FILE_ID",
                                  select, tablespace),
                        [&](const TOraRow& row) { files += TOraFileSpecification::FromRow(row, blockSize); });
    Files.Load(files);
    Loaded = true;
}

const TOraFileSpecification* TOraFileSpecifications::FindFile(const TList& list, const TOraFileSpecification& file)
{
    // A file loaded as a.dbf and renamed to b.dbf still goes by a.dbf in both lists; an added file
    // has no loaded name and goes by its FileName.
    const auto serverName = [](const TOraFileSpecification& entry) {
        return entry.LoadedName.isEmpty() ? entry.FileName : entry.LoadedName;
    };
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const auto& entry) { return serverName(entry) == serverName(file); });
    return found == list.end() ? nullptr : &*found;
}

} // namespace quillon
