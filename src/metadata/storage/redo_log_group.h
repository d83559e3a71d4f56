#pragma once

#include "metadata/core/collection.h"

namespace quillon {

class TOraRedoLogGroupProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    /// The server's file names; empty when the login may not read them.
    Property<QStringList> Members{this};
    Property<bool> Reuse{this, {.Recorded = false}}; ///< for the members that a script adds

    void AfterLoad() override;
};

/// An online redo log group, named by its number.
class TOraRedoLogGroup : public TOraItem<TOraRedoLogGroupProperties> {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "LOGFILE GROUP", .Collection = CollectionKind::RedoLogGroups, .IsSchemaLevel = false};
    using TOraItem::TOraItem;

    Property<qint64> Size{this, Reported("SIZE_KB")}; ///< in bytes
    Property<QString> Status{this, Reported("STATUS")};
    Property<QString> Sequence{this, Reported("SEQUENCE")};
    Property<QString> Thread{this, Reported("THREAD")};

    QString GetMembersText();
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraRedoLogGroups : public TOraCollection<TOraRedoLogGroup> {
public:
    using TOraCollection::TOraCollection;

    /// The lowest free group number.
    QString MakeFreshName(const QString& baseWord = {}, const QString& nameSpace = {}) override;
    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
