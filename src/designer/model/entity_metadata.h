#pragma once

// The description of one table, view or routine that a host can give the model in one call: its columns or
// parameters, its keys, its indexes and a comment. A box keeps the one it last received.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillon {

enum TvDBDParamType : quint8 { ptIn, ptOut, ptInOut, ptReturn };

struct TvDBDEntityColumn {
    QString Name;
    QString Domain;
    bool NotNull = false;
    QString DataType;
    bool AutoInc = false;
    TvDBDParamType ParamType = ptIn;
    quint8 AttrType = 0;
    QString Extra;
};

struct TvDBDEntityKey {
    QString Name;
    QStringList Fields;
    QString DisplayName;
    // Foreign keys only.
    QString RefObject;
    QStringList RefFields;
};

class TvDBDEntityMetadata {
public:
    std::vector<TvDBDEntityColumn> Columns;
    std::unique_ptr<TvDBDEntityKey> PrimaryKey;
    std::vector<TvDBDEntityKey> UniqueKeys, ForeignKeys, Indexes;
    QString Comment;
    bool FlagOptional = false;

    void Clear();
    const TvDBDEntityColumn* FindColumn(const QString& name, quint8 attrType) const;
    const TvDBDEntityKey* FindForeignKey(const QString& name) const;
    static QString KeyDisplayName(const TvDBDEntityKey& key);
    /// The primary key, else the first unique key, with exactly these fields in any order.
    const TvDBDEntityKey* FindKeyByFields(const QStringList& names) const;
    bool InPrimaryKey(const QString& name) const;
    bool InUniqueKey(const QString& name) const;
    bool InForeignKey(const QString& name) const;
    /// "(FK)", "(AK1.2)", "(IE)" and so on, for the keys and indexes that hold the column.
    QString KeyTags(const QString& name) const;
    QString OptionalTag(const TvDBDEntityColumn& column) const;
};

} // namespace quillon
