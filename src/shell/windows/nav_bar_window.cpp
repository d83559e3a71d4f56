#include "shell/windows/nav_bar_window.h"

#include "foundation/captions.h"
#include "server/class_factory.h"
#include "server/server.h"
#include "settings/app_settings.h"

namespace quillon {
namespace {

/// The least width of the navigation bar; a larger font widens it to the bar's usual width, which leaves a database box
/// room for an alias and its service such as "Sample [SANDBOX]" beside the bar's scroll bar.
constexpr int NavBarWidth = 200;
constexpr char NavBarSizeKey[] = "NavBarSize";
constexpr char OwnCaptionProperty[] = "OwnCaption";

} // namespace

TfmBaseChildWithNavBar::TfmBaseChildWithNavBar(QWidget* parent)
    : TfmBaseChild(parent), ToolBar(bm->AddBar("ToolBar", "Tools"))
{
    Lay(this, Flush{bm});
    Lay(bm->Client(), Flush{Panes{spNavBarSplitter, {nbNavBar, Grow{paClient}}}});
    spNavBarSplitter->SetControl(nbNavBar, NavBarWidth);
    nbNavBar->AddGroup(ngDatabase);
    nbNavBar->AddGroup(ngGeneral);
    ngDatabase->hide(); // until a subclass puts something in

    ToolBar->AllowClose = false;
    ToolBar->setAllowedAreas(Qt::TopToolBarArea);
    ToolBar->Links().Add({NewGroup, aDefaultSize});
    AddNavItem(ngGeneral, aDefaultSize);
    // A window whose own commands stand elsewhere has in this group only the default size, which a maximised window
    // cannot take: the group then goes, rather than showing a heading over nothing. Only a group hidden here is shown
    // again here, since a window may hide it for reasons of its own.
    Actions()->OnUpdate.Subscribe([this, withdrawn = false]() mutable {
        const bool empty = ngGeneral->VisibleItemCount() == 0;
        if (empty && !ngGeneral->isHidden()) {
            ngGeneral->hide();
            withdrawn = true;
        } else if (!empty && std::exchange(withdrawn, false)) {
            ngGeneral->show();
        }
    });

    WhenExecuted(aShowOptions, [this] { routes::ShowEnvironmentOptions(KindCode(GetObjectKind())); });
    const auto save = [this] {
        if (isVisible())
            IgnoringErrors([this] { SaveNavBarSize(); });
    };
    When(spNavBarSplitter, &TSplitter::OpenChanged, save);
    When(spNavBarSplitter, &TSplitter::Moved, save);
}

void TfmBaseChildWithNavBar::FormCreate()
{
    if (!routes::ShowEnvironmentOptions)
        aShowOptions->setVisible(false);
    TfmBaseChild::FormCreate();
    // In the font that the window has now; a width that the user gave the bar takes its place.
    spNavBarSplitter->SetControlSize(std::max(NavBarWidth, nbNavBar->sizeHint().width()));
    IgnoringErrors([this] { LoadNavBarSize(); });
}

void TfmBaseChildWithNavBar::AddCommands(TNavGroup* group, const QList<QAction*>& actions)
{
    if (!nbNavBar->Groups().contains(group))
        nbNavBar->AddGroup(group);
    for (QAction* action : actions) {
        ToolBar->Links().Insert(GetDefaultSizeLinkIndex(), action, action == actions.first());
        AddNavItem(group, action, int(group->Items().indexOf(group->ItemOf(aDefaultSize))));
    }
}

int TfmBaseChildWithNavBar::GetDefaultSizeLinkIndex() const
{
    return ToolBar->Links().IndexOf(aDefaultSize);
}

bool TfmBaseChildWithNavBar::UsesNavBar() const
{
    return GetOraAppSettings().GetWindowsOptions().BarType != TEnvBarType::qubtTool;
}

void TfmBaseChildWithNavBar::ApplyOptions()
{
    TfmBaseChild::ApplyOptions();
    nbNavBar->setVisible(UsesNavBar());
}

QString TfmBaseChildWithNavBar::GetNavBarStorageKey() const
{
    return Server().GetKindNavBarRegistryKey(GetObjectKind());
}

QString TfmBaseChildWithNavBar::GetBarsStorageKey() const
{
    // Windows without a section of their own would share a layout that fits only one of them.
    return GetKindStorageFolder(GetObjectKind()).isEmpty() ? QString()
                                                           : Server().GetKindBarsRegistryKey(GetObjectKind());
}

void TfmBaseChildWithNavBar::ReloadFormSettings()
{
    TfmBaseChild::ReloadFormSettings();
    IgnoringErrors([this] { LoadNavBarSize(); });
}

void TfmBaseChildWithNavBar::SaveWindowState()
{
    TfmBaseChild::SaveWindowState();
    SaveNavBarSize();
}

void TfmBaseChildWithNavBar::LoadNavBarSize()
{
    if (std::exchange(m_navBarSizeLoaded, true))
        return;
    const TRegistryKey key = TRegistryKey(GetNavBarStorageKey()).SubKey(NavBarSizeKey);
    if (const int width = key.ReadInteger("Width"); width > 0)
        spNavBarSplitter->SetControlSize(width);
    spNavBarSplitter->SetOpen(key.ReadBool("Visible", true));
}

void TfmBaseChildWithNavBar::SaveNavBarSize() const
{
    TRegistryKey(GetNavBarStorageKey())
        .SubKey(NavBarSizeKey)
        .Write({{"Width", spNavBarSplitter->ControlSize()}, {"Visible", int(spNavBarSplitter->IsOpen())}});
}

TNavItem* AddNavItem(TNavGroup* group, QAction* action, int index)
{
    TNavItem* item = group->AddItem(action, {}, index);
    item->SetHiddenWhenDisabled(true);
    const auto relabel = [item, action] {
        if (!item->property(OwnCaptionProperty).toBool())
            item->SetCaption(MakeNavItemCaption(StripHotkey(action->text()), Server().GetKeepCaseWords()));
    };
    relabel();
    QObject::connect(action, &QAction::changed, item, relabel);
    return item;
}

void SetNavItemOwnCaption(TNavItem* item, const QString& caption)
{
    item->setProperty(OwnCaptionProperty, true);
    item->SetCaption(caption);
}

int UpdateNavBarGroupActions(TNavGroup* group)
{
    const int count = group->VisibleItemCount();
    group->setVisible(count > 0);
    return count;
}

} // namespace quillon
