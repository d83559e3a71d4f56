/*
 * Lists Oracle database links and writes the statements that create and drop them. The query fills
 * the user and host, from which IteratorFetch() derives the kind of connection, and
 * GetConnectClause() turns that kind into the CONNECT TO part. An alteration is written as a drop
 * followed by a create.
 */
#include "metadata/external/database_link.h"

#include "metadata/kind.h"
#include "metadata/security/passwords.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraDatabaseLinks>();

class TOraDBLinkScript : public TOraScript<TOraDatabaseLink> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        const TOraDatabaseLink& link = Item();
        Line("CREATE%s%s DATABASE LINK %s%s", link.Shared ? " SHARED" : "", link.Public ? " PUBLIC" : "",
             link.GetScriptName(), link.GetConnectClause());
        // A link without a host gets no USING clause, unless IsWritingCreate() holds.
        if (IsWritingCreate() || !link.Host->isEmpty())
            Line("  USING '%s'", link.Host);
        Append(";");
    }

    void GenerateDrop() override
    {
        // An existing link has to be dropped as what it is on the server, so the original value
        // counts even if Public was changed since. A new link has no such value.
        const bool isPublic = Item().IsNew() ? *Item().Public : Item().Public.Original();
        Line("DROP%s DATABASE LINK %s;", isPublic ? " PUBLIC" : "", QuoteQualifiedName(Item().GetOriginalName()));
    }

    void GenerateAlter() override
    {
        GenerateDrop();
        GenerateCreate();
    }
};

} // namespace

QString TOraDatabaseLink::UserText(const Property<QString>& name) const
{
    // An unchanged name is quoted exactly as it was read, while an edited one goes through the
    // database's rule for names in scripts.
    return name.IsChanged() ? GetDatabase().QuoteScriptName(name) : QuoteQualifiedName(name);
}

QString TOraDatabaseLink::GetConnectClause() const
{
    if (ConnectKind == LinkConnectKind::CurrentUser)
        return "\r\n  CONNECT TO CURRENT_USER";
    QString clause;
    if (ConnectKind == LinkConnectKind::FixedUser)
        clause = Format("\r\n  CONNECT TO %s IDENTIFIED BY %s", UserText(User), QuotePassword(Password));
    if (!AuthUser->isEmpty() && !AuthPassword->isEmpty())
        clause += Format("\r\n  AUTHENTICATED BY %s IDENTIFIED BY %s", UserText(AuthUser), QuotePassword(AuthPassword));
    return clause;
}

std::unique_ptr<TOraScriptGeneratorBase> TOraDatabaseLink::CreateScriptGenerator()
{
    return std::make_unique<TOraDBLinkScript>(*this);
}

TOraListQuery TOraDatabaseLinks::BuildLoadSQL() const
{
    return {DictionarySQL("SELECT DB_LINK, USERNAME, HOST, CREATED, OWNER FROM SYS.%s_DB_LINKS %s "
                          "ORDER BY OWNER, DB_LINK",
                          SchemaFilter("WHERE OWNER IN (%s)")),
            "DB_LINK"};
}

void TOraDatabaseLinks::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    // The base fetch has to come first, as it fills User, from which the kind is derived. No name
    // means the connected user, CURRENT_USER the current one, and a name such as SCOTT a fixed
    // user.
    TOraCollection::IteratorFetch(item, row);
    auto& link = static_cast<TOraDatabaseLink&>(item);
    link.ConnectKind = link.User->isEmpty()           ? LinkConnectKind::ConnectedUser
                       : link.User == u"CURRENT_USER" ? LinkConnectKind::CurrentUser
                                                      : LinkConnectKind::FixedUser;
}

} // namespace quillon
