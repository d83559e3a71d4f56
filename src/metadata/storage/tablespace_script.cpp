// The DDL of tablespaces and their files.

#include "metadata/core/ora_meta.h"
#include "metadata/kind.h"
#include "metadata/storage/tablespace.h"

namespace quillon {
namespace {

QString Bytes(const QString& size)
{
    return size.isEmpty() ? size : TOraMeta::FormatByteSize(size);
}

class TOraTableSpaceScript : public TOraScript<TOraTablespace> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        Line("CREATE");
        if (ServerVersion() >= Oracle10g && Properties().FileKind != TablespaceFileKind::NotStated)
            Append(Properties().FileKind == TablespaceFileKind::BigFile ? " BIGFILE" : " SMALLFILE");
        const TablespaceContents contents = Properties().Contents;
        const bool hasTempFiles = contents == TablespaceContents::Temporary && IsManaged(TablespaceExtents::Local);
        Append(hasTempFiles ? " TEMPORARY" : contents == TablespaceContents::Undo ? " UNDO" : "");
        Append(" TABLESPACE %s", GetScriptQualifiedName());
        const Indent indent(*this);
        if (!Properties().Files.Files->isEmpty()) {
            Line(hasTempFiles ? "TEMPFILE" : "DATAFILE");
            WriteFiles(Properties().Files.Files);
        }
        if (contents == TablespaceContents::Permanent)
            WritePermanent();
        else if (contents == TablespaceContents::Temporary)
            WriteTemporary();
        else
            WriteUndo();
    }

    void GenerateDrop() override
    {
        TOraScript::GenerateDrop();
        const TOraDropTablespaceParameters& options = Properties().DropParameters;
        if (options.IncludingContents)
            Line("  INCLUDING CONTENTS%s%s", options.AndDatafiles ? " AND DATAFILES" : " KEEP DATAFILES",
                 options.CascadeConstraints ? " CASCADE CONSTRAINTS" : "");
    }

    void GenerateRename() override
    {
        Line("ALTER TABLESPACE %s\r\n  RENAME TO %s", QuoteQualifiedName(Item().GetOriginalName()), GetQualifiedName());
    }

    void GenerateAlter() override
    {
        const TOraTableSpaceProperties& details = Properties();
        WriteStatement(Item().GetAlterPrefix(), [this] {
            const Indent indent(*this);
            WriteDefaults();
        });
        AlterIfChanged(details.Logging, LoggingWord());
        AlterIfChanged(details.ForceLogging, details.ForceLogging ? "FORCE LOGGING" : "NO FORCE LOGGING");
        AlterIfChanged(details.Status, StatusWord());
        if (!details.MinExtentLength->isEmpty())
            AlterIfChanged(details.MinExtentLength, Format("MINIMUM EXTENT %s", Bytes(details.MinExtentLength)));
        AlterIfChanged(details.ReadOnly, details.ReadOnly ? "READ ONLY" : "READ WRITE");
        WriteFileChanges();
        AlterIfChanged(details.Flashback, FlashbackClause());
    }

private:
    bool IsManaged(TablespaceExtents how) const { return Properties().ExtentManagement == how; }
    QString LoggingWord() const { return Properties().Logging ? "LOGGING" : "NOLOGGING"; }
    QString StatusWord() const { return QStringList{"", "ONLINE", "OFFLINE"}.value(int(*Properties().Status)); }

    QString FlashbackClause() const
    {
        return ServerVersion() < Oracle10g ? "" : Properties().Flashback ? "FLASHBACK ON" : "FLASHBACK OFF";
    }

    void AlterIfChanged(const TPropertyBase& property, const QString& clause)
    {
        if (property.IsChanged() && !clause.isEmpty())
            Line("%s\r\n  %s;", Item().GetAlterPrefix(), clause);
    }

    void WritePermanent()
    {
        WriteMinimumExtent();
        WriteBlockSize();
        Line(LoggingWord());
        if (Properties().ForceLogging)
            Line("FORCE LOGGING");
        WriteDefaults();
        LineIfSet("%s", StatusWord());
        WriteExtentManagement();
        if (const TablespaceSegmentSpace space = Properties().SegmentSpaceManagement;
            ServerVersion() >= Oracle9i && space != TablespaceSegmentSpace::None)
            Line("SEGMENT SPACE MANAGEMENT %s", space == TablespaceSegmentSpace::Auto ? "AUTO" : "MANUAL");
        LineIfSet("%s", FlashbackClause());
    }

    void WriteTemporary()
    {
        if (!IsManaged(TablespaceExtents::Local))
            Line("TEMPORARY");
        if (IsManaged(TablespaceExtents::Dictionary))
            WriteDefaults();
        WriteMinimumExtent();
        WriteExtentManagement();
    }

    void WriteUndo()
    {
        LineIfSet("%s", StatusWord());
        WriteBlockSize();
        WriteExtentManagement();
        LineIfSet("%s", FlashbackClause());
    }

    void WriteMinimumExtent()
    {
        if (IsManaged(TablespaceExtents::Dictionary))
            LineIfSet("MINIMUM EXTENT %s", Bytes(Properties().MinExtentLength));
    }

    void WriteBlockSize()
    {
        if (ServerVersion() >= Oracle9i)
            LineIfSet("BLOCKSIZE %s", Bytes(Properties().BlockSize));
    }

    void WriteDefaults()
    {
        const TOraTableSpaceProperties& details = Properties();
        const QStringList clauses = Capture([&] {
            const bool compressed = details.DefaultCompression;
            if (ServerVersion() >= Oracle10g
                && (Item().IsNew() || details.DefaultCompression.IsChanged() || (compressed && IsWritingCreate())))
                Line(compressed ? "COMPRESS" : "NOCOMPRESS");
            if (IsManaged(TablespaceExtents::Dictionary)) {
                const TOraStorageParameters::Restating defaults(details.DefaultStorage);
                details.DefaultStorage.WriteClause(*this);
            }
        });
        if (!clauses.isEmpty())
            Line("DEFAULT");
        GetLines() += clauses;
    }

    void WriteExtentManagement()
    {
        if (IsManaged(TablespaceExtents::Dictionary))
            Line("EXTENT MANAGEMENT DICTIONARY");
        if (!IsManaged(TablespaceExtents::Local))
            return;
        Line("EXTENT MANAGEMENT LOCAL");
        if (Properties().AllocationType == TablespaceAllocation::System)
            Append(" AUTOALLOCATE");
        if (Properties().AllocationType == TablespaceAllocation::Uniform) {
            Append(" UNIFORM");
            AppendIfSet(" SIZE %s", Properties().DefaultStorage.Next);
        }
    }

    void WriteFiles(const TOraFileSpecifications::TList& files)
    {
        for (const TOraFileSpecification& file : files)
            Line(file.GetClause() + (&file == &files.last() ? "" : ","));
    }

    void WriteFileChanges()
    {
        const auto& files = Properties().Files.Files;
        const bool temporary = Properties().Contents == TablespaceContents::Temporary;
        const QString word = temporary && !IsManaged(TablespaceExtents::Dictionary) ? "TEMPFILE" : "DATAFILE";
        TOraFileSpecifications::TList added;
        std::vector<std::pair<const TOraFileSpecification*, const TOraFileSpecification*>> kept;
        for (const TOraFileSpecification& file : *files) {
            if (const TOraFileSpecification* before = TOraFileSpecifications::FindFile(files.Original(), file))
                kept.emplace_back(before, &file);
            else
                added += file;
        }
        WriteStatement(Item().GetAlterPrefix() + " ADD " + word, [&] {
            const Indent indent(*this);
            WriteFiles(added);
        });
        for (const TOraFileSpecification& file : files.Original()) {
            if (!TOraFileSpecifications::FindFile(files, file))
                Line("%s DROP %s '%s';", Item().GetAlterPrefix(), word, file.FileName);
        }
        for (const auto& [before, file] : kept) {
            if (before->FileName != file->FileName)
                Line("ALTER DATABASE RENAME FILE '%s' TO '%s';", before->FileName, file->FileName);
        }
        for (const auto& [before, file] : kept)
            WriteFileChange(FormatSQL("ALTER DATABASE %s '%s'", word, file->FileName), *before, *file);
    }

    void WriteFileChange(const QString& head, const TOraFileSpecification& before, const TOraFileSpecification& file)
    {
        if (before.Size != file.Size && !file.Size.isEmpty())
            Line("%s RESIZE %s;", head, Bytes(file.Size));
        const bool limitChanged = before.MaxSize != file.MaxSize || before.Unlimited != file.Unlimited;
        if (before.Extend == file.Extend && before.Next == file.Next && !limitChanged)
            return;
        WriteStatement(head, [&] {
            const Indent indent(*this);
            Line(file.Extend == AutoExtend::On ? "AUTOEXTEND ON" : "AUTOEXTEND OFF");
            if (file.Extend != AutoExtend::On)
                return;
            if (before.Next != file.Next)
                LineIfSet("NEXT %s", Bytes(file.Next));
            if (limitChanged)
                LineIfSet("MAXSIZE %s", file.Unlimited ? "UNLIMITED" : Bytes(file.MaxSize));
        });
    }
};

} // namespace

std::unique_ptr<TOraScriptGeneratorBase> TOraTablespace::CreateScriptGenerator()
{
    return std::make_unique<TOraTableSpaceScript>(*this);
}

} // namespace quillon
