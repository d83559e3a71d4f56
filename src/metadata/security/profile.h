#pragma once

#include "metadata/core/collection.h"

namespace quillon {

enum class ProfileResource {
    Other = -1, ///< one that a later release added; the limit's name tells which
    SessionsPerUser,
    CpuPerSession,
    CpuPerCall,
    ConnectTime,
    IdleTime,
    LogicalReadsPerSession,
    LogicalReadsPerCall,
    CompositeLimit,
    PrivateSga,
    FailedLoginAttempts,
    PasswordLifeTime,
    PasswordReuseTime,
    PasswordReuseMax,
    PasswordLockTime,
    PasswordGraceTime,
    PasswordVerifyFunction,
};

QString ProfileResourceName(ProfileResource resource);

/// One limit of a profile, named by its resource.
class TOraProfileProperty : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{.IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    /// A number, UNLIMITED, DEFAULT, a function's name or NULL.
    Property<QString> Limit{this, {.Column = "LIMIT", .Trimmed = true}};

    ProfileResource ResourceKind() const;
};

class TOraProfileProperties : public TOraCollection<TOraProfileProperty> {
public:
    using TOraCollection::TOraCollection;

    TOraProfileProperty* FindByKind(ProfileResource resource) { return FindItem(ProfileResourceName(resource)); }
    /// Adds the limit when the profile lacks it, as a new one does.
    void SetLimit(ProfileResource resource, const QString& limit);
    QStringList GetLimitClauses() const;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;
};

class TOraProfile : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "PROFILE", .Collection = CollectionKind::Profiles, .IsSchemaLevel = false, .AltersSubItems = true};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    TOraProfileProperties& GetResourceLimits() { return m_limits.Loaded(); }
    /// The statement that sets the verify function, for a script that created the profile without it; may be empty.
    QString GetVerifyFunctionScript();
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    SubItems<TOraProfileProperties> m_limits{this};
};

/// Empty for a login without the DBA views.
class TOraProfiles : public TOraCollection<TOraProfile> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
