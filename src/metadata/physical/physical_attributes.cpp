/*
 * Writes the physical, storage, compression and parallel clauses of DDL and fills the properties
 * behind them from dictionary rows. WriteClause first checks that the group is due, then lets the
 * derived WriteLines add its lines, either to the statement at hand or inside a new one. The
 * helpers above the classes pick the values: those that are set in a CREATE, otherwise those that
 * changed, with an empty string standing for no line.
 */
#include "metadata/physical/physical_attributes.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const QStringList& BufferPoolWords()
{
    // Indexed by the number of BufferPool, so the order must follow that enum; the first entry is
    // None, which has no word.
    static const QStringList value{"", "KEEP", "RECYCLE", "DEFAULT"};
    return value;
}

const QString DefaultWord = QStringLiteral("DEFAULT");

/// The value when the clause at hand must state it, else empty.
QString Due(const TOraScriptGeneratorBase& generator, const Property<QString>& property)
{
    return generator.IsWritingCreate() || property.IsChanged() ? *property : QString();
}

/// For a parameter whose 0 means "none" in the dictionary; a change to 0 is meant.
QString DueUnlessZero(const TOraScriptGeneratorBase& generator, const Property<QString>& property)
{
    // PCTINCREASE 0 is thus left out of a CREATE, but written when a change takes it from 50 to 0.
    return property == u"0" && generator.IsWritingCreate() ? QString() : Due(generator, property);
}

QString UnlessZero(const QString& value)
{
    return value == u"0" ? QString() : value;
}

} // namespace

bool TOraSubpropertiesBase::MustBeScripted(const TOraScriptGeneratorBase& generator) const
{
    return generator.IsWritingCreate() || IsChanged();
}

void TOraSubpropertiesBase::WriteClause(TOraScriptGeneratorBase& generator, ClauseMode mode,
                                        const QString& prefix) const
{
    if (!MustBeScripted(generator))
        return;
    if (mode == ClauseMode::Lines)
        return WriteLines(generator);
    generator.WriteStatement(prefix, [&] {
        const TOraScriptGeneratorBase::Indent indent(generator);
        WriteLines(generator);
    });
}

void TOraStorageParameters::ReadRow(const TOraRow& row)
{
    ReadProperties(row);
    // A row without the column leaves the pool alone; an unknown word gives -1 and ends as None.
    if (row.Has("BUFFER_POOL"))
        Pool.Load(
            static_cast<BufferPool>(std::max<qsizetype>(BufferPoolWords().indexOf(row["BUFFER_POOL"].trimmed()), 0)));
}

QString TOraStorageParameters::GetBufferPoolText() const
{
    return Pool == BufferPool::None ? "none" : BufferPoolWords().value(static_cast<int>(*Pool)).toLower();
}

void TOraStorageParameters::WriteLines(TOraScriptGeneratorBase& generator) const
{
    // The parameters are captured first because a changed group can still yield none, as when only
    // MINEXTENTS changed, to 0. An empty STORAGE ( ) would be invalid SQL.
    const QStringList parameters = generator.Capture([&] {
        const TOraScriptGeneratorBase::Indent indent(generator);
        if (generator.IsWritingCreate() || m_restating)
            generator.LineIfSet("INITIAL %s", Due(generator, Initial));
        generator.LineIfSet("NEXT %s", Due(generator, Next));
        generator.LineIfSet("MINEXTENTS %s", UnlessZero(Due(generator, MinExtents)));
        // For 0 the format has no place for the value, which then only decides whether the line is
        // due.
        generator.LineIfSet(MaxExtents == u"0" ? "MAXEXTENTS UNLIMITED" : "MAXEXTENTS %s", Due(generator, MaxExtents));
        generator.LineIfSet("PCTINCREASE %s", DueUnlessZero(generator, PctIncrease));
        generator.LineIfSet("FREELISTS %s", UnlessZero(Due(generator, FreeLists)));
        generator.LineIfSet("FREELIST GROUPS %s", UnlessZero(Due(generator, FreeListGroups)));
        generator.LineIfSet("OPTIMAL %s", Due(generator, Optimal));
        if (generator.IsWritingCreate() || Pool.IsChanged())
            generator.LineIfSet("BUFFER_POOL %s", BufferPoolWords().value(static_cast<int>(*Pool)));
    });
    if (parameters.isEmpty())
        return;
    generator.Line("STORAGE (");
    generator.GetLines() += parameters;
    generator.Line(")");
}

void TOraPhysicalAttributes::SetIniTrans(const QString& value)
{
    // DEFAULT replaces a value such as 4, but leaves 1 or an unset value as it is, so no change
    // arises where the default already holds.
    if (!SameText(value.trimmed(), DefaultWord))
        IniTrans = value;
    else if (IniTrans->toInt() > 1)
        IniTrans = DefaultWord;
}

void TOraPhysicalAttributes::ReadCompression(const TOraRow& row, int serverVersion)
{
    SetLoadedCompression(row["COMPRESSION"], row["COMPRESS_FOR"], serverVersion);
}

void TOraPhysicalAttributes::SetLoadedCompression(const QString& compression, const QString& compressFor,
                                                  int serverVersion)
{
    const QString purpose = compressFor.trimmed();
    Compress.Load(OraFlagToBool(compression));
    // Three spellings stand for the same purpose; any other text, an empty one too, counts as the
    // lesser kind.
    const bool forAll = purpose == u"ADVANCED" || purpose == u"OLTP" || purpose == u"FOR ALL OPERATIONS";
    // The version selects the pair of enum values. CompressionClause has to divide the versions in
    // the same way, or it would test for a kind that is not loaded here.
    if (serverVersion > Oracle12c)
        CompressionKind.Load(forAll ? CompressFor::Advanced : CompressFor::Basic);
    else
        CompressionKind.Load(forAll ? CompressFor::AllOperations : CompressFor::DirectLoad);
}

QString TOraPhysicalAttributes::CompressionClause(int serverVersion) const
{
    if (serverVersion > Oracle12c)
        return CompressionKind == CompressFor::Advanced ? "COMPRESS FOR OLTP" : "COMPRESS BASIC";
    if (serverVersion > Oracle11g)
        return Format("COMPRESS FOR %s OPERATIONS",
                      CompressionKind == CompressFor::AllOperations ? "ALL" : "DIRECT_LOAD");
    return "COMPRESS";
}

void TOraPhysicalAttributes::WriteLines(TOraScriptGeneratorBase& generator) const
{
    generator.LineIfSet("PCTFREE %s", Due(generator, PctFree));
    generator.LineIfSet("PCTUSED %s", UnlessZero(Due(generator, PctUsed)));
    // The server knows no INITRANS DEFAULT.
    generator.LineIfSet(IniTrans == DefaultWord ? "INITRANS 1" : "INITRANS %s", UnlessZero(Due(generator, IniTrans)));
    Storage.WriteClause(generator);
    // While compression is on, a change of its kind alone repeats the clause; while it is off, the
    // kind has no effect.
    if (Compress && (generator.IsWritingCreate() || Compress.IsChanged() || CompressionKind.IsChanged()))
        generator.Line(CompressionClause(generator.ServerVersion()));
    else if (!generator.IsWritingCreate() && Compress.IsChanged())
        generator.Line("NOCOMPRESS");
}

void TOraParallelParameters::ReadRow(const TOraRow& row)
{
    // The dictionary pads this column with blanks. For DEFAULT or no value, Mode and Degree stay
    // as they were.
    const QString degree = row["DEGREE"].trimmed();
    if (degree.isEmpty() || degree == DefaultWord)
        return;
    const bool serial = degree == u"1" || degree == u"0";
    // A degree of 4 gives Parallel with "4"; 1 gives NoParallel with an empty degree.
    Mode.Load(serial ? ParallelMode::NoParallel : ParallelMode::Parallel);
    Degree.Load(serial ? QString() : degree);
}

QString TOraParallelParameters::GetParallelText() const
{
    return QStringList{"default", "no parallel", "parallel"}.value(static_cast<int>(*Mode));
}

void TOraParallelParameters::WriteLines(TOraScriptGeneratorBase& generator) const
{
    if (Mode == ParallelMode::NoParallel) {
        generator.Line("NOPARALLEL");
    } else if (Mode == ParallelMode::Parallel) {
        generator.Line("PARALLEL");
        // Without a number the server chooses the degree, so DEFAULT, 0 and an empty degree all
        // end as a bare PARALLEL.
        generator.AppendIfSet(" %s", SameText(*Degree, DefaultWord) ? QString() : UnlessZero(Degree));
    }
}

} // namespace quillon
