#pragma once

#include "metadata/security/grantee.h"

namespace quillon {

enum class RoleIdentification { Password = 0, Externally = 1, Globally = 2, NotIdentified = 3, Package = 4 };

/// A role. Its identification comes with the list, so it has no properties object.
class TOraRole : public TOraGrantee {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "ROLE",
        .Collection = CollectionKind::Roles,
        .IsSchemaLevel = false,
        .SupportsDependencies = true,
        .AltersSubItems = true};
    using TOraGrantee::TOraGrantee;

    Property<QString> PasswordRequired{this, Reported("PASSWORD_REQUIRED")};
    Property<RoleIdentification> IdentificationKind{this};
    Property<QString> Password{this}; ///< the one to set; the server never tells it
    Property<QString> UsingSchema{this, "USINGSCHEMA"};
    Property<QString> UsingPackage{this, "USINGPACKAGE"};

    QString GetUsingText() const;
    QString GetIdentifiedClause() const;
    /// The statement that sets the present identification.
    QString GetIdentificationScript() const;
    void ReadIdentification(const TOraRow& row);

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

protected:
    void ResetState() override;
};

/// Empty for a login without the DBA views.
class TOraRoles : public TOraCollection<TOraRole> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
};

} // namespace quillon
