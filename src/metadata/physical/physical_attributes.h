#pragma once

#include "metadata/core/property.h"

namespace quillon {

class TOraScriptGeneratorBase;

enum class ClauseMode {
    Lines = 0,      ///< lines of the statement that is being written
    Statements = 1, ///< a whole statement, which starts with the prefix
};

/// A group of properties that writes a clause of DDL: all of it in a CREATE, else only what has changed. As a member
/// of a properties class, `TOraPhysicalAttributes PhysicalAttributes{this};`, it is read from that class's rows.
class TOraSubpropertiesBase : public TPropertiesBase {
public:
    using TPropertiesBase::TPropertiesBase;

    bool MustBeScripted(const TOraScriptGeneratorBase& generator) const;
    /// Writes nothing, not even the prefix, when there is no clause.
    void WriteClause(TOraScriptGeneratorBase& generator, ClauseMode mode = ClauseMode::Lines,
                     const QString& prefix = {}) const;

protected:
    virtual void WriteLines(TOraScriptGeneratorBase& generator) const = 0;
};

enum class BufferPool { None = 0, Keep = 1, Recycle = 2, Default = 3 };

/// The STORAGE clause.
class TOraStorageParameters : public TOraSubpropertiesBase {
public:
    using TOraSubpropertiesBase::TOraSubpropertiesBase;

    Property<QString> Initial{this, {.Column = "INITIAL_EXTENT", .Trimmed = true}};
    Property<QString> Next{this, {.Column = "NEXT_EXTENT", .Trimmed = true}};
    Property<QString> MinExtents{this, {.Column = "MIN_EXTENTS", .Trimmed = true}};
    Property<QString> MaxExtents{this, {.Column = "MAX_EXTENTS", .Trimmed = true}}; ///< "0" is unlimited
    Property<QString> PctIncrease{this, {.Column = "PCT_INCREASE", .Trimmed = true}};
    Property<QString> FreeLists{this, {.Column = "FREELISTS", .Trimmed = true}};
    Property<QString> FreeListGroups{this, {.Column = "FREELIST_GROUPS", .Trimmed = true}};
    Property<QString> Optimal{this, {.Trimmed = true}};
    Property<BufferPool> Pool{this};

    void ReadRow(const TOraRow& row) override;
    QString GetBufferPoolText() const;

    /// While it lives, a changed INITIAL is written outside a CREATE too: for a statement that builds the segment
    /// anew (a rebuild, an added partition) or that sets a default (a tablespace's). A segment altered in place
    /// keeps its first extent, and the server refuses INITIAL there.
    class Restating {
    public:
        explicit Restating(const TOraStorageParameters& storage) : m_storage(storage), m_was(storage.m_restating)
        {
            m_storage.m_restating = true;
        }
        ~Restating() { m_storage.m_restating = m_was; }
        Restating(const Restating&) = delete;
        Restating& operator=(const Restating&) = delete;

    private:
        const TOraStorageParameters& m_storage;
        bool m_was;
    };

protected:
    void WriteLines(TOraScriptGeneratorBase& generator) const override;

private:
    mutable bool m_restating = false;
};

/// What COMPRESS is for: the first two up to release 11, the others from release 12.
enum class CompressFor { AllOperations = 0, DirectLoad = 1, Basic = 2, Advanced = 3 };

/// PCTFREE, PCTUSED, INITRANS, the STORAGE clause and compression. Compression is not read from the row, as what the
/// columns mean depends on the kind, and NOCOMPRESS is written only when it is switched off.
class TOraPhysicalAttributes : public TOraSubpropertiesBase {
public:
    using TOraSubpropertiesBase::TOraSubpropertiesBase;

    Property<QString> PctFree{this, {.Column = "PCT_FREE", .Trimmed = true}};
    Property<QString> PctUsed{this, {.Column = "PCT_USED", .Trimmed = true}};
    Property<QString> IniTrans{this, {.Column = "INI_TRANS", .Trimmed = true}};
    Property<bool> Compress{this};
    Property<CompressFor> CompressionKind{this};
    Property<bool> ReadOnly{this};
    TOraStorageParameters Storage{this};

    /// As assigning IniTrans, but "DEFAULT" is taken only while the value is above the default of 1.
    void SetIniTrans(const QString& value);
    /// Reads COMPRESSION and COMPRESS_FOR, for a kind whose rows have those of a table.
    void ReadCompression(const TOraRow& row, int serverVersion);
    void SetLoadedCompression(const QString& compression, const QString& compressFor, int serverVersion);

protected:
    void WriteLines(TOraScriptGeneratorBase& generator) const override;

private:
    QString CompressionClause(int serverVersion) const;
};

enum class ParallelMode { Default = 0, NoParallel = 1, Parallel = 2 };

/// The parallel clause, read from a row's DEGREE.
class TOraParallelParameters : public TOraSubpropertiesBase {
public:
    using TOraSubpropertiesBase::TOraSubpropertiesBase;

    Property<ParallelMode> Mode{this};
    Property<QString> Degree{this, {.Trimmed = true}};

    void ReadRow(const TOraRow& row) override;
    QString GetParallelText() const;

protected:
    void WriteLines(TOraScriptGeneratorBase& generator) const override;
};

} // namespace quillon
