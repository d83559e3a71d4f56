#include "editors/external/database_link_editor.h"

#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "server/server.h"

namespace quillon {
namespace {

constexpr char SysOwner[] = "SYS";

bool IsSysOrPublic(const QString& schema)
{
    return schema.compare(PublicOwner, Qt::CaseInsensitive) == 0 || schema.compare(SysOwner, Qt::CaseInsensitive) == 0;
}

} // namespace

TfmDBLinkView::TfmDBLinkView()
{
    tsObject->SetCaption("&Database Link");
    Lay(gbConnection,
        Form{{"&Remote database", edRemoteDatabase}, {"&User name", edUsername}, {"&Password", edPassword}});
    Lay(gbAuthenticated, Form{{"Sch&ema", edAuthSchema}, {"Pass&word", edAuthPassword}});
    Lay(paObject, Column{Row{cbPublic, cbCurrentUser, cbShared, Stretch{}}, gbConnection, gbAuthenticated, Stretch{}});
    WatchEdits(
        {cbPublic, cbCurrentUser, cbShared, edRemoteDatabase, edUsername, edPassword, edAuthSchema, edAuthPassword});
    WhenClicked(cbPublic, [this] {
        if (!IsExistingObject())
            SelectSchema(LinkOwner());
    });
    WhenClicked(cbCurrentUser, [this] {
        if (cbCurrentUser->isChecked())
            cbShared->setChecked(false);
        UpdateEnabled();
    });
    WhenClicked(cbShared, [this] {
        if (cbShared->isChecked())
            cbCurrentUser->setChecked(false);
        UpdateEnabled();
    });
    WhenChanged(edRemoteDatabase, [this] {
        const QString remote = edRemoteDatabase->text().trimmed();
        if (!remote.isEmpty() && !IsExistingObject())
            edName->setText(remote);
    });
}

void TfmDBLinkView::InitNewObject(const TNewObjectRequest& request)
{
    m_openedSchema = request.Schema.isEmpty() ? Server().GetCurrentSchema(&request.Database) : request.Schema;
    SelectSchema(LinkOwner());
}

void TfmDBLinkView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    UpdateEnabled();
}

void TfmDBLinkView::AfterObjectApplied(TOraCollectionItemBase& item)
{
    if (m_openedSchema.isEmpty() || item.NameSpace() == m_openedSchema || std::exchange(m_moveTold, true))
        return;
    ShowInformationBox(FormatLocalizedText("sDBLinkMove", "The \"%s\" database link was moved to the \"%s\" schema",
                                           item.GetName(), item.NameSpace()));
}

QString TfmDBLinkView::LinkOwner() const
{
    // The server keeps every public link under PUBLIC, whoever made it.
    if (cbPublic->isChecked())
        return PublicOwner;
    return IsSysOrPublic(m_openedSchema) ? QString(SysOwner) : m_openedSchema;
}

void TfmDBLinkView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    // The name is the remote database's, which the server makes of the connect string.
    edName->setEnabled(false);
    UpdateEnabled();
}

void TfmDBLinkView::UpdateEnabled()
{
    // An existing link is dropped and made again, so only what the server tells of it is shown.
    const bool isNew = !IsExistingObject();
    for (QWidget* control : std::initializer_list<QWidget*>{cbPublic, gbConnection})
        control->setEnabled(isNew);
    // Shared links and links as the current user came with release 8.
    const bool modern = GetManagerDatabase() && GetDatabase().ServerVersion >= Oracle8;
    cbCurrentUser->setEnabled(isNew && modern);
    cbShared->setEnabled(isNew && modern);
    const bool fixedUser = !cbCurrentUser->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{edUsername, edPassword}) {
        control->setEnabled(isNew && fixedUser);
        if (QLabel* label = LabelOf(control))
            label->setEnabled(isNew && fixedUser);
    }
    gbAuthenticated->setEnabled(isNew && cbShared->isChecked());
}

void TfmDBLinkView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    RequireText(edRemoteDatabase);
    if (!cbCurrentUser->isChecked())
        RequireText(edUsername);
    if (cbShared->isChecked())
        RequireText(edAuthSchema);
    // SQL has no way to write a double quote inside a quoted password.
    Require(!edPassword->text().contains('"'), edPassword);
    Require(!edAuthPassword->text().contains('"'), edAuthPassword);
    RefuseIfInUse();
}

void TfmDBLinkView::LoadItem(TOraDatabaseLink& link)
{
    cbPublic->setChecked(link.Public);
    cbShared->setChecked(link.Shared);
    cbCurrentUser->setChecked(link.ConnectKind == LinkConnectKind::CurrentUser);
    edUsername->setText(QString(*link.User).remove('"'));
    edAuthSchema->setText(QString(*link.AuthUser).remove('"'));
    edRemoteDatabase->setText(link.Host);
    edPassword->setText(link.Password);
    edAuthPassword->setText(link.AuthPassword);
    UpdateEnabled();
}

void TfmDBLinkView::StoreItem(TOraDatabaseLink& link)
{
    link.Public = cbPublic->isChecked();
    link.Shared = cbShared->isChecked();
    const QString user = edUsername->text().trimmed();
    link.ConnectKind = cbCurrentUser->isChecked() ? LinkConnectKind::CurrentUser
                       : user.isEmpty()           ? LinkConnectKind::ConnectedUser
                                                  : LinkConnectKind::FixedUser;
    if (link.ConnectKind == LinkConnectKind::FixedUser) {
        link.User = user;
        link.Password = edPassword->text();
    }
    link.Host = edRemoteDatabase->text();
    if (link.Shared) {
        link.AuthUser = edAuthSchema->text().trimmed();
        link.AuthPassword = edAuthPassword->text();
    }
}

void TfmDBLinkView::ApplyItem(TOraCollectionItemBase& item)
{
    // A link is changed by dropping it, which its dependants would not survive.
    if (!item.IsNew() && item.HasDependencies())
        throw EError(GetLocalizedText("sHasDependObjects", "Object has dependencies"));
    TObjectEditor::ApplyItem(item);
}

} // namespace quillon
