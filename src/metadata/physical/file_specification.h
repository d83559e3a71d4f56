#pragma once

#include "metadata/core/property.h"

namespace quillon {

class TOraDatabase;

enum class AutoExtend { NotStated = 0, Off = 1, On = 2 };

/// One file clause of a tablespace. Sizes are numbers of bytes; the name is the server's, never a local path.
struct TOraFileSpecification {
    QString FileName{};
    QString Size{};
    bool Reuse = false;
    AutoExtend Extend = AutoExtend::NotStated;
    QString Next{};
    QString MaxSize{};
    bool Unlimited = false;
    /// The name under which the server knows the file; empty for one that was added since. Comparison leaves it out.
    QString LoadedName{};

    static TOraFileSpecification FromRow(const TOraRow& row, qint64 blockSize);
    bool operator==(const TOraFileSpecification& other) const;

    /// The quoted name, SIZE, REUSE and the AUTOEXTEND clause.
    QString GetClause() const;
    /// Empty while autoextend is not stated.
    QString GetAutoExtendClause() const;
};

/// The files of a tablespace. An editor assigns a changed copy of the list to `Files`, whose Original() is then what
/// the server has.
class TOraFileSpecifications : public TPropertiesBase {
public:
    using TList = QList<TOraFileSpecification>;
    using TPropertiesBase::TPropertiesBase;

    Property<TList> Files{this};

    void Add(const TOraFileSpecification& file) { Files = *Files + TList{file}; }
    /// Reads the files unless that has been done or the login lacks the DBA views.
    void Load(TOraDatabase& database, const QString& tablespace, qint64 blockSize);
    /// The entry of a list that stands for the same file as `file`, also across a rename; null when there is none.
    static const TOraFileSpecification* FindFile(const TList& list, const TOraFileSpecification& file);

    bool Loaded = false;
};

} // namespace quillon
