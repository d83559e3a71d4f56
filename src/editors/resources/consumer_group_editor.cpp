/*
 * Fills and reads a form that pairs two pick lists, users and roles, with a read-only list of
 * statistics. Creating and loading both go through FillLists, which splits all known names into
 * available and selected ones. From then on the selected lists hold the state: moves and flag
 * edits only mark the form modified, and StoreItem reads names and flags back from the rows
 * through SelectedUsers.
 */
#include "editors/resources/consumer_group_editor.h"

#include "metadata/core/names.h"
#include "metadata/security/role.h"
#include "metadata/security/user.h"

namespace quillon {

TfmConsumerGroupView::TfmConsumerGroupView()
{
    edName->SetAlwaysUpperCase();
    tsObject->SetCaption("&Consumer Group");
    cbCPUMethod->Add("ROUND-ROBIN", ObjectKind::ConsumerGroup);
    cbCPUMethod->setCurrentIndex(0);
    frmUsers->SetLeftCaption(Tr("Available Users"));
    frmUsers->Selected().SetColumns({{"tlcName", "Name", 0, Cell::Label},
                                     {"tlcAdminOption", "Admin Opt.", 80, Cell::Check},
                                     {"tlcInitialGroup", "Init Group", 80, Cell::Check}});
    frmUsers->SetRightCaption(Tr("Selected Users"));
    frmRoles->SetLeftCaption(Tr("Available Roles"));
    frmRoles->SetRightCaption(Tr("Selected Roles"));
    tlStatistics->SetColumns({{"tlcParameter", "Parameter", 200}, {"tlcValue", "Value", 0}});
    tlStatistics->SetReadOnly(true);
    tlStatistics->SetGridLines(true);
    Lay(gbUsers, Flush{frmUsers});
    Lay(gbRoles, Flush{frmRoles});
    Lay(gbStatistics, Flush{tlStatistics});
    Lay(paObject, Column{Form{{"CPU method", Row{cbCPUMethod, chMandatory, Stretch{}}}}, Grow{gbUsers},
                         Grow{Row{Grow{gbRoles, 3}, Grow{gbStatistics, 2}}}});
    // A user who arrives may switch, but has neither flag yet.
    When(frmUsers, &TExtraDualList::ItemAdded, [](const QString&, TTreeNode* node) {
        node->SetValue(ColAdminOption, false);
        node->SetValue(ColInitialGroup, false);
    });
    // FillLists blocks the signals of both frames, so filling them does not get here and mark the
    // form modified.
    for (TExtraDualList* list : {frmUsers, frmRoles})
        When(list, &TExtraDualList::Changed, [this] { SetModified(true); });
    When(&frmUsers->Selected(), &TTreeList::Edited, [this](TTreeNode*, int) { SetModified(true); });
}

void TfmConsumerGroupView::FillLists(const QStringList& roles, const TOraConsumerGroupUsers& users)
{
    TOraDatabase& database = GetDatabase();
    const TUpdateLock usersLock(*frmUsers);
    const TUpdateLock rolesLock(*frmRoles);
    // While blocked, the frames reach neither the handler that resets a new user's flags nor the
    // ones that mark the form modified.
    const QSignalBlocker usersBlocker(frmUsers);
    const QSignalBlocker rolesBlocker(frmRoles);
    frmUsers->Clear();
    frmRoles->Clear();
    for (const QString& name : database.Get<TOraRoles>().EnsureNamesRefreshed().GetNameList())
        roles.contains(name) ? frmRoles->AddSelectedItem(name, ObjectKind::Role)
                             : frmRoles->AddAvailableItem(name, ObjectKind::Role);
    QStringList names = database.Get<TOraUsers>().EnsureNamesRefreshed().GetNameList();
    // PUBLIC can be granted the switch like a user, so it is offered first when the list of users
    // lacks it.
    if (!names.contains(PublicOwner))
        names.prepend(PublicOwner);
    for (const QString& name : std::as_const(names)) {
        const auto user = std::find_if(users.begin(), users.end(), [&](const auto& one) { return one.Name == name; });
        // A name without an entry in the group's users may not switch yet; one with an entry
        // brings its two flags along.
        if (user == users.end()) {
            frmUsers->AddAvailableItem(name, ObjectKind::User);
        } else if (TTreeNode* row = frmUsers->AddSelectedItem(name, ObjectKind::User)) {
            row->SetValue(ColAdminOption, user->GrantOption);
            row->SetValue(ColInitialGroup, user->InitialGroup);
        }
    }
}

void TfmConsumerGroupView::InitNewObject(const TNewObjectRequest&)
{
    // With nothing granted, every user and role starts on the available side.
    FillLists({}, {});
}

void TfmConsumerGroupView::LoadItem(TOraConsumerGroup& group)
{
    const TOraConsumerGroupProperties& values = group.GetProperties();
    // A method that the list lacks is added first, so that it can be selected. An empty one leaves
    // the selection as it is.
    if (!values.CpuMethod->isEmpty() && !cbCPUMethod->SelectText(values.CpuMethod)) {
        cbCPUMethod->Add(values.CpuMethod, ObjectKind::ConsumerGroup);
        cbCPUMethod->SelectText(values.CpuMethod);
    }
    chMandatory->setChecked(values.Mandatory);
    FillLists(values.Roles, values.Users);
    const TUpdateLock lock(*tlStatistics);
    tlStatistics->Clear();
    // Only the first equals sign splits a line: "A=B=C" gives parameter "A" and value "B=C", and a
    // line without one becomes a parameter with an empty value.
    for (const QString& line : *values.Statistics)
        tlStatistics->Add({line.section(u'=', 0, 0), line.section(u'=', 1)});
}

TOraConsumerGroupUsers TfmConsumerGroupView::SelectedUsers() const
{
    TOraConsumerGroupUsers users;
    for (const TTreeNode* row : frmUsers->Selected().Nodes())
        users << TOraConsumerGroupUser{row->Text(), row->Value(ColAdminOption).toBool(),
                                       row->Value(ColInitialGroup).toBool()};
    return users;
}

// The mandatory flag is not written back, as its box is disabled and only shows the loaded value.
void TfmConsumerGroupView::StoreItem(TOraConsumerGroup& group)
{
    TOraConsumerGroupProperties& values = group.GetProperties();
    values.CpuMethod = cbCPUMethod->currentText();
    values.Roles = frmRoles->SelectedCaptions();
    values.Users = SelectedUsers();
}

} // namespace quillon
