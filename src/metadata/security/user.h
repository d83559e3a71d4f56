#pragma once

#include "metadata/security/grantee.h"

namespace quillon {

enum class UserAuthentication { Password = 0, External = 1, Global = 2 };

enum class UserAccountStatus {
    Open,
    Expired,
    ExpiredGrace,
    LockedTimed,
    Locked,
    ExpiredAndLockedTimed,
    ExpiredGraceAndLockedTimed,
    ExpiredAndLocked,
    ExpiredGraceAndLocked,
};

/// A user who may connect through to another, and the roles that such a session may use.
struct TOraUserProxy {
    QString Name{};
    QStringList Roles{};
    bool operator==(const TOraUserProxy&) const = default;
};

/// A quota on the tablespace that gives the item its name.
class TOraUserTsQuota : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{.IsSchemaLevel = false};
    static constexpr qint64 Unlimited = -1;
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<qint64> MaxBytes{this, "MAX_BYTES"};

    qint64 GetState() const { return MaxBytes; }
    QString GetQuotaText() const { return MaxBytes == Unlimited ? "UNLIMITED" : QString::number(MaxBytes); }
    /// The statement that gives the user this quota, or takes it away when `removed`.
    QString GetQuotaStatement(bool removed = false) const;
};

class TOraUserTsQuotas : public TOraComparedCollection<TOraUserTsQuota> {
public:
    using TOraComparedCollection::TOraComparedCollection;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;
};

class TOraUserProperties : public TOraCatalogProperties {
public:
    using TOraCatalogProperties::TOraCatalogProperties;

    Property<QString> Created{this, {.Column = "CREATED", .Recorded = false, .Copied = false}};
    /// The placeholder after a load. Making it or ExternalName empty changes nothing on the server.
    Property<QString> Password{this};
    Property<QString> DefaultTablespace{this, "DEFAULT_TABLESPACE"};
    Property<QString> TemporaryTablespace{this, "TEMPORARY_TABLESPACE"};
    Property<QString> Profile{this, "PROFILE"};
    Property<UserAccountStatus> AccountStatus{this};
    Property<QString> LockDate{this, Reported("LOCK_DATE")};
    Property<QString> ExpiryDate{this, Reported("EXPIRY_DATE")};
    Property<QString> InitialConsumerGroup{this, Reported("INITIAL_RSRC_CONSUMER_GROUP")};
    Property<QString> ExternalName{this, "EXTERNAL_NAME"};
    Property<QList<TOraUserProxy>> Proxies{this};
    Property<UserAuthentication> Authentication{this};

    /// What follows IDENTIFIED.
    QString GetIdentifiedClause() const;
    QString GetAccountClause() const { return AccountStatus == UserAccountStatus::Open ? "UNLOCK" : "LOCK"; }
    /// The grants of all proxies, or only the statements for what has changed.
    QString GetProxyStatements(bool changesOnly) const;

    void ProcessRow(const TOraRow& row) override;

protected:
    TPropertySets SingleSets() const override;
    TPropertySets BulkSets() const override;

private:
    void ReadProxy(const TOraRow& row);
    void ReadProxyRole(const TOraRow& row);
};

class TOraUser : public TOraItem<TOraUserProperties, TOraGrantee> {
public:
    static constexpr TOraItemKind Kind{.Caption = "USER",
                                       .Collection = CollectionKind::Users,
                                       .IsSchemaLevel = false,
                                       .SupportsDependencies = true,
                                       .AltersSubItems = true};
    static constexpr int ExpirePasswordChange = 100010;
    using TOraItem::TOraItem;

    TOraUserTsQuotas& GetTablespaceQuotas() { return m_quotas.Loaded(); }
    /// A new user is created with its password expired.
    void ExpirePassword()
    {
        if (IsNew())
            m_expiresOnCreate = true;
        else
            RegisterChange(Change::Alter, ExpirePasswordChange);
    }
    bool ExpiresOnCreate() const { return m_expiresOnCreate; }
    /// Remembers the object grants; the next change script then revokes these and grants the present ones.
    void SnapshotGrants();
    const TOraGrants& GetSavedGrants() const { return m_savedGrants; }

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
    void ClearModifications() override;

private:
    SubItems<TOraUserTsQuotas> m_quotas{this};
    TOraGrants m_savedGrants;
    bool m_expiresOnCreate = false;
};

/// The users, with PUBLIC. A user is valid while the account is open.
class TOraUsers : public TOraCatalogCollection<TOraCollection<TOraUser>> {
public:
    using TOraCatalogCollection::TOraCatalogCollection;

    TOraListQuery BuildLoadSQL() const override;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
};

} // namespace quillon
