#include "editors/security/user_editor.h"

#include "controls/editors/calculators.h"
#include "foundation/text.h"
#include "metadata/core/versions.h"
#include "metadata/security/profile.h"
#include "metadata/security/role.h"
#include "metadata/storage/tablespace.h"

#include <QRegularExpression>

namespace quillon {
namespace {

constexpr int TablespaceHelp = 5914;
constexpr int QuotasHelp = 5915;
constexpr int ProxyHelp = 5916;
constexpr int VisibleRows = 14;
constexpr char Unlimited[] = "UNLIMITED";

bool IsLocked(UserAccountStatus status)
{
    return status >= UserAccountStatus::LockedTimed;
}

} // namespace

std::optional<qint64> ParseQuota(const QString& text)
{
    const QString quota = text.trimmed();
    if (SameText(quota, Unlimited))
        return TOraUserTsQuota::Unlimited;
    static const QRegularExpression digits("^[0-9]+$");
    bool valid = false;
    const qint64 bytes = quota.toLongLong(&valid);
    if (!valid || !digits.match(quota).hasMatch())
        return std::nullopt;
    return bytes;
}

TfmUserView::TfmUserView()
{
    tsObject->SetCaption("&User");
    cbProfile->setMaxVisibleItems(VisibleRows);
    for (QComboBox* combo : std::initializer_list<QComboBox*>{cbProfile, cbDefault, cbTemporary})
        Localizer.Exclude(combo);
    Lay(paObject, Column{laCreatedOn, Row{frmAuth, Stretch{}}, Row{Form{{"&Resource profile", cbProfile}}, Stretch{}},
                         chLocked, Stretch{}});

    auto* peDefaultQuota = MakeControl<TCalculatorButton>(this, "peDefaultQuota");
    peDefaultQuota->Attach(cbDefaultQuota, CalculatorUnit::Bytes);
    auto* peTemporaryQuota = MakeControl<TCalculatorButton>(this, "peTemporaryQuota");
    peTemporaryQuota->Attach(cbTemporaryQuota, CalculatorUnit::Bytes);
    Lay(gbDefault, Form{{"&Name", cbDefault},
                        {"Q&uota on default tablespace", Row{Grow{cbDefaultQuota}, peDefaultQuota, "bytes"}}});
    Lay(gbTemporary, Form{{"N&ame", cbTemporary},
                          {"Quota on temporar&y tablespace", Row{Grow{cbTemporaryQuota}, peTemporaryQuota, "bytes"}}});
    Lay(AddPropertiesPage(tsTablespace), Column{Row{Grow{Column{gbDefault, gbTemporary}}, Stretch{}}, Stretch{}});
    SetHelpContext(tsTablespace, TablespaceHelp);
    PageLoaders[tsTablespace] = [this] { FillTablespacePage(); };

    tlQuotas->SetColumns({{"tlcTablespace", "Tablespace", 0, Cell::Label, {}, {}, true},
                          {"tlcQuota", "Quota", 160, Cell::EditCombo, {Unlimited}},
                          {"tlcCalculator", "", 30, Cell::Button}});
    tlQuotas->SetGridLines(true);
    tlQuotas->Column(ColCalculator).OnButtonClick = [this](TTreeNode& row) {
        ShowCalculator(*tlQuotas, CalculatorUnit::Bytes, row.Text(ColQuota), [this, &row](const QString& result) {
            if (result != row.Text(ColQuota) && tlQuotas->PostValue(row, ColQuota, result))
                QuotaCellEdited(row);
        });
    };
    connect(tlQuotas, &TTreeList::Edited, this, [this](TTreeNode* row, int column) {
        if (row && column == ColQuota)
            QuotaCellEdited(*row);
    });
    Lay(AddPropertiesPage(tsQuotas), Flush{tlQuotas});
    SetHelpContext(tsQuotas, QuotasHelp);
    PageLoaders[tsQuotas] = [this] { FillQuotasPage(); };

    Lay(gbProxyUsers, Flush{frmUsers});
    Lay(gbProxyRoles, Flush{frmRoles});
    Lay(AddPropertiesPage(tsProxy), Column{Grow{gbProxyUsers}, Grow{gbProxyRoles}});
    SetHelpContext(tsProxy, ProxyHelp);
    PageLoaders[tsProxy] = [this] {
        // A new user may be given its proxies too.
        if (!m_proxiesLoaded && GetManagerDatabase())
            WhileLoading([this] { LoadProxies(IsExistingObject() ? &EditedItem() : nullptr); });
        m_proxiesLoaded = true;
    };
    connect(frmUsers, &TExtraDualList::Changed, this, [this] { ProxyUsersChanged(); });
    connect(&frmUsers->Selected(), &TTreeList::FocusedNodeChanged, this, [this] { ProxyFocused(); });
    connect(frmRoles, &TExtraDualList::Changed, this, [this] { ProxyRolesChanged(); });
    frmRoles->setEnabled(false);

    WatchEdits({cbProfile, chLocked});
    frmAuth->OnChanged.Subscribe(this, [this](QObject*) { SetModified(true); });
    WhenChanged(cbDefault, [this] { TablespaceChosen(*cbDefault, *cbDefaultQuota); });
    WhenChanged(cbTemporary, [this] { TablespaceChosen(*cbTemporary, *cbTemporaryQuota); });
    WhenChanged(cbDefaultQuota, [this] { QuotaTyped(*cbDefault, *cbDefaultQuota); });
    WhenChanged(cbTemporaryQuota, [this] { QuotaTyped(*cbTemporary, *cbTemporaryQuota); });
}

void TfmUserView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    WhileLoading([&] {
        cbProfile->clear();
        if (database->HasCatalogPrivileges)
            for (const QString& profile : database->Get<TOraProfiles>().EnsureNamesRefreshed().GetNameList())
                cbProfile->Add(profile, ObjectKind::Profile);
    });
}

void TfmUserView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    TOraDatabase* database = GetManagerDatabase();
    const bool catalog = database && database->HasCatalogPrivileges;
    tsTablespace->SetTabVisible(catalog);
    tsQuotas->SetTabVisible(catalog);
    tsProxy->SetTabVisible(catalog && database->ServerVersion >= Oracle9i);
    cbProfile->setEnabled(catalog);
    chLocked->setEnabled(catalog);
    if (!catalog) {
        edName->setEnabled(false);
        frmAuth->LockAuthentication();
        tsDependencies->SetTabVisible(false);
        tsDDL->SetTabVisible(false);
    }
}

void TfmUserView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    frmAuth->SetMethod(TAuthenticationFrame::Password);
    laCreatedOn->setText(GetLocalizedText("sUserCreated", "Created on: %s").replace("%s", QString()));
    cbProfile->setCurrentText("DEFAULT");
}

void TfmUserView::LoadItem(TOraUser& user)
{
    const TOraUserProperties& values = user.GetProperties();
    laCreatedOn->setText(GetLocalizedText("sUserCreated", "Created on: %s").replace("%s", values.Created));
    frmAuth->SetMethod(int(*values.Authentication));
    frmAuth->SetPassword(values.Password);
    frmAuth->SetExpiryDate(values.ExpiryDate);
    frmAuth->SetExternalName(values.ExternalName);
    cbProfile->setCurrentText(values.Profile);
    const bool locked = IsLocked(values.AccountStatus);
    chLocked->setText(locked ? GetLocalizedText("sUserLocked", "User locked on %s").replace("%s", values.LockDate)
                             : Tr("L&ock account now"));
    chLocked->setChecked(locked);
    m_tablespacesFilled = m_quotasFilled = m_proxiesLoaded = false;
    if (Pages->ActivePage() == tsTablespace)
        FillTablespacePage();
    else if (Pages->ActivePage() == tsQuotas)
        FillQuotasPage();
    else if (Pages->ActivePage() == tsProxy)
        PageLoaders[tsProxy]();
}

// Tablespaces and quotas

void TfmUserView::FillQuotasPage()
{
    if (m_quotasFilled || !GetManagerDatabase())
        return;
    WhileLoading([this] {
        tlQuotas->Clear();
        TOraTablespaces& tablespaces = GetDatabase().Get<TOraTablespaces>();
        for (const QString& name : tablespaces.EnsureNamesRefreshed().GetNameList())
            tlQuotas->Add({name, QString(), QString()}, ObjectKind::Tablespace);
        m_quotasFilled = true;
        LoadQuotas();
    });
}

void TfmUserView::FillTablespacePage()
{
    if (m_tablespacesFilled || !GetManagerDatabase())
        return;
    FillQuotasPage();
    WhileLoading([this] {
        TOraTablespaces& tablespaces = GetDatabase().Get<TOraTablespaces>();
        tablespaces.EnsureNamesRefreshed();
        for (const auto& [combo, names] :
             {std::pair(cbDefault, tablespaces.GetPermanentNames()), {cbTemporary, tablespaces.GetTemporaryNames()}}) {
            combo->clear();
            for (const QString& name : names)
                combo->Add(name, ObjectKind::Tablespace);
            combo->setCurrentIndex(-1);
        }
        if (IsExistingObject()) {
            const TOraUserProperties& values = EditedItem().GetProperties();
            cbDefault->SelectText(values.DefaultTablespace);
            cbTemporary->SelectText(values.TemporaryTablespace);
        }
        m_tablespacesFilled = true;
        LoadQuotas();
    });
}

void TfmUserView::LoadQuotas()
{
    for (int index = 0; index < tlQuotas->Count(); ++index)
        tlQuotas->Node(index)->SetValue(ColQuota, QString());
    cbDefaultQuota->setEditText({});
    cbTemporaryQuota->setEditText({});
    if (!IsExistingObject())
        return;
    for (const TOraUserTsQuota& quota : EditedItem().GetTablespaceQuotas()) {
        if (TTreeNode* row = QuotaRow(quota.GetName(), true))
            row->SetValue(ColQuota, quota.GetQuotaText());
        if (quota.GetName() == cbDefault->currentText())
            cbDefaultQuota->setEditText(quota.GetQuotaText());
        else if (quota.GetName() == cbTemporary->currentText())
            cbTemporaryQuota->setEditText(quota.GetQuotaText());
    }
}

TTreeNode* TfmUserView::QuotaRow(const QString& tablespace, bool add)
{
    if (tablespace.isEmpty())
        return nullptr;
    for (int index = 0; index < tlQuotas->Count(); ++index)
        if (tlQuotas->Node(index)->Text(ColTablespace) == tablespace)
            return tlQuotas->Node(index);
    return add ? tlQuotas->Add({tablespace, QString(), QString()}, ObjectKind::Tablespace) : nullptr;
}

void TfmUserView::TablespaceChosen(QComboBox& tablespace, QComboBox& quota)
{
    if (IsLoading())
        return;
    const TTreeNode* row = QuotaRow(tablespace.currentText(), true);
    WhileLoading([&] { quota.setEditText(row ? row->Text(ColQuota) : QString()); });
    SetModified(true);
}

void TfmUserView::QuotaTyped(QComboBox& tablespace, QComboBox& quota)
{
    if (IsLoading())
        return;
    if (TTreeNode* row = QuotaRow(tablespace.currentText(), true))
        row->SetValue(ColQuota, quota.currentText());
    SetModified(true);
}

void TfmUserView::QuotaCellEdited(TTreeNode& row)
{
    if (IsLoading())
        return;
    const QString name = row.Text(ColTablespace);
    WhileLoading([&] {
        if (name == cbDefault->currentText())
            cbDefaultQuota->setEditText(row.Text(ColQuota));
        else if (name == cbTemporary->currentText())
            cbTemporaryQuota->setEditText(row.Text(ColQuota));
    });
    SetModified(true);
}

void TfmUserView::StoreQuotas(TOraUser& user) const
{
    if (!m_quotasFilled)
        return;
    TOraUserTsQuotas& quotas = user.GetTablespaceQuotas();
    for (int index = 0; index < tlQuotas->Count(); ++index) {
        const TTreeNode& row = *tlQuotas->Node(index);
        const QString name = row.Text(ColTablespace);
        const QString text = row.Text(ColQuota).trimmed();
        TOraUserTsQuota* quota = quotas.FindItem(name);
        if (name.isEmpty() || (!quota && text.isEmpty()))
            continue;
        if (text.isEmpty()) {
            quotas.DeleteItem(quota->Index()); // sent as QUOTA 0
            continue;
        }
        const std::optional<qint64> bytes = ParseQuota(text);
        if (!bytes)
            continue; // refused by ValidateForm
        (quota ? *quota : quotas.AddNewItem(name)).MaxBytes = *bytes;
    }
}

// Proxy users

void TfmUserView::LoadProxies(TOraUser* user)
{
    m_proxyRoles.clear();
    TOraDatabase& database = GetDatabase();
    const TUpdateLock users(*frmUsers);
    frmUsers->Clear();
    for (const QString& name : database.Get<TOraUsers>().EnsureNamesRefreshed().GetNameList())
        if (!user || name != user->GetName())
            frmUsers->AddAvailableItem(name, ObjectKind::User);
    frmRoles->Clear();
    for (const QString& role : database.Get<TOraRoles>().EnsureNamesRefreshed().GetNameList())
        frmRoles->AddAvailableItem(role, ObjectKind::Role);
    QStringList names;
    for (const TOraUserProxy& proxy : user ? *user->GetProperties().Proxies : QList<TOraUserProxy>()) {
        names << proxy.Name;
        m_proxyRoles[proxy.Name] = proxy.Roles;
    }
    frmUsers->SetSelectedCaptions(names);
    frmRoles->setEnabled(!names.isEmpty());
}

void TfmUserView::ProxyUsersChanged()
{
    const QStringList chosen = frmUsers->SelectedCaptions();
    for (const QString& name : m_proxyRoles.keys())
        if (!chosen.contains(name))
            m_proxyRoles.remove(name);
    for (const QString& name : chosen)
        if (!m_proxyRoles.contains(name))
            m_proxyRoles[name] = {};
    frmRoles->setEnabled(!chosen.isEmpty());
    ProxyFocused();
    SetModified(true);
}

void TfmUserView::ProxyFocused()
{
    const TTreeNode* focused = frmUsers->Selected().FocusedNode();
    m_showingProxy = true;
    frmRoles->SetSelectedCaptions(focused ? m_proxyRoles.value(focused->Text()) : QStringList());
    m_showingProxy = false;
}

void TfmUserView::ProxyRolesChanged()
{
    const TTreeNode* focused = frmUsers->Selected().FocusedNode();
    if (m_showingProxy || !focused)
        return;
    m_proxyRoles[focused->Text()] = frmRoles->SelectedCaptions();
    SetModified(true);
}

// Applying

void TfmUserView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    // The password is typed again from its own box, whichever of the two is wrong.
    if (QWidget* invalid = frmAuth->InvalidField())
        Require(false, frmAuth->edPassword, invalid == frmAuth->edPassword ? Tr("Pass&word") : Tr("&Verify password"));
    for (const auto& [box, caption] : {std::pair(cbDefaultQuota, "Q&uota on default tablespace"),
                                       {cbTemporaryQuota, "Quota on temporar&y tablespace"}}) {
        const QString text = box->currentText().trimmed();
        Require(text.isEmpty() || ParseQuota(text), box, Tr(caption));
    }
    for (int index = 0; index < tlQuotas->Count(); ++index) {
        TTreeNode& row = *tlQuotas->Node(index);
        const QString text = row.Text(ColQuota).trimmed();
        if (!text.isEmpty() && !ParseQuota(text)) {
            tlQuotas->SetFocusedNode(&row);
            Require(false, tlQuotas, Tr("Quota"));
        }
    }
}

void TfmUserView::StoreItem(TOraUser& user)
{
    TOraUserProperties& values = user.GetProperties();
    values.Authentication = UserAuthentication(frmAuth->GetMethod());
    if (const QString password = frmAuth->GetPassword(); !password.isEmpty())
        values.Password = password;
    using enum UserAccountStatus;
    const UserAccountStatus status = values.AccountStatus;
    if ((status == Open || status == LockedTimed || status == Locked) && frmAuth->GetExpire())
        user.ExpirePassword();
    if (const QString name = frmAuth->GetExternalName(); !name.isEmpty())
        values.ExternalName = name;
    values.Profile = cbProfile->currentText().trimmed();
    if (!IsLocked(status) && chLocked->isChecked())
        values.AccountStatus = Locked;
    else if (IsLocked(status) && !chLocked->isChecked())
        values.AccountStatus = Open;
    if (const QString name = cbDefault->currentText().trimmed(); !name.isEmpty())
        values.DefaultTablespace = name;
    if (const QString name = cbTemporary->currentText().trimmed(); !name.isEmpty())
        values.TemporaryTablespace = name;
    StoreQuotas(user);
    if (m_proxiesLoaded || !IsExistingObject()) {
        QList<TOraUserProxy> proxies;
        for (const QString& name : frmUsers->SelectedCaptions())
            proxies.append({name, m_proxyRoles.value(name)});
        if (proxies != *values.Proxies)
            values.Proxies = proxies;
    }
}

} // namespace quillon
