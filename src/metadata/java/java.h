#pragma once

// The Java sources, classes and resources that are stored in a database.

#include "metadata/core/common_collections.h"

namespace quillon {

/// What DBMS_JAVA tells of an object. It is asked for one object at a time, never for a list.
class TOraJavaProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> Resolver{this, "RES"};
    Property<QString> LongName{this, Reported("LNAME")};

    QString GetResolverText() const;
    void AfterLoad() override;
};

class TOraJavaObject : public TOraCollectionItemBase {
public:
    using TOraCollectionItemBase::TOraCollectionItemBase;

    bool ReplaceExisting = false;
    Property<bool> AndCompile{this}; ///< not for a resource
    Property<bool> Force{this, nullptr, true};

    /// What stands between "CREATE OR REPLACE" and the name.
    QString GetOptionsAndKindText() const;
};

constexpr TOraItemKind JavaKind(const char* caption, CollectionKind collection)
{
    const bool isSource = collection == CollectionKind::JavaSources;
    return {.Caption = caption,
            .Collection = collection,
            .SupportsDependencies = true,
            .HasValidityStatus = true,
            .CanCompile = isSource,
            .IsSourceBased = isSource};
}

class TOraJavaSourceProperties : public TOraJavaProperties {
public:
    using TOraJavaProperties::TOraJavaProperties;

    Property<QString> Source{this};

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    void ProcessRow(const TOraRow& row) override;
    void AfterIterate(int) override { Source = std::exchange(m_lines, {}); }

private:
    QString m_lines;
};

class TOraJavaSource : public TOraItem<TOraJavaSourceProperties, TOraJavaObject> {
public:
    static constexpr TOraItemKind Kind = JavaKind("JAVA SOURCE", CollectionKind::JavaSources);
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

/// A class or a resource, which is loaded from a file on the server. The dictionary does not keep which.
class TOraJavaFile : public TOraItem<TOraJavaProperties, TOraJavaObject> {
public:
    using TOraItem::TOraItem;

    Property<QString> Directory{this, {.Recorded = false}};
    Property<QString> FileName{this, {.Recorded = false}};

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraJavaClass : public TOraJavaFile {
public:
    static constexpr TOraItemKind Kind = JavaKind("JAVA CLASS", CollectionKind::JavaClasses);
    using TOraJavaFile::TOraJavaFile;

    QString GetCompileScript();
};

class TOraJavaResource : public TOraJavaFile {
public:
    static constexpr TOraItemKind Kind = JavaKind("JAVA RESOURCE", CollectionKind::JavaResources);
    using TOraJavaFile::TOraJavaFile;
};

class TOraJavaSources : public TOraObjectsOfType<TOraJavaSource> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

class TOraJavaClasses : public TOraObjectsOfType<TOraJavaClass> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

class TOraJavaResources : public TOraObjectsOfType<TOraJavaResource> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

} // namespace quillon
