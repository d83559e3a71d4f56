#pragma once

#include <QString>

namespace quillon {

/// The options under which a database's definitions are written. It is a value: to set options for a while, keep a
/// copy and assign it back.
class TOraExtractDefinitionProperties {
public:
    enum class Proxies { WithUser, Omitted, Only };

    bool UseCreateOrReplace = false;
    bool IncludeComments = true;
    bool IncludeForeignKeys = true;
    bool IncludeViewConstraints = true;
    /// A table's definition leaves out its indexes, constraints and triggers.
    bool TableWithoutSubobjects = false;
    bool ForceViews = false;
    /// A profile's PASSWORD_VERIFY_FUNCTION is written as NULL.
    bool NullVerifyFunction = false;
    /// What a user's definition holds of its GRANT CONNECT THROUGH statements.
    Proxies ProxyGrants = Proxies::WithUser;
    /// The name and schema of the new object while one is duplicated.
    QString DuplicateName;
    QString DuplicateSchema;

    bool GetOmitProxyGrants() const { return ProxyGrants == Proxies::Omitted; }
    bool GetProxyGrantsOnly() const { return ProxyGrants == Proxies::Only; }
};

} // namespace quillon
