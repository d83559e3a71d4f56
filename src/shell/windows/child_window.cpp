/*
 * Carries a child window from creation to destruction: it picks the style, restores what was
 * stored and writes it back at the end. The style is settled before the settings, because a stored
 * placement is restored only into the style it was saved in. The first activation is a turning
 * point: until then the modified state goes unreported and FormDestroy saves nothing. The free
 * functions at the end put bars back to their design in open windows and clear stored layouts from
 * the registry.
 */
#include "shell/windows/child_window.h"

#include "controls/icons.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

namespace quillon {
namespace {

constexpr int PlacementVersion = 2;
constexpr char WinStateValue[] = "WinState";
constexpr char StyleValue[] = "MDI";

TBaseWindows& WindowsOptions()
{
    return GetOraAppSettings().GetWindowsOptions();
}

bool ShowsToolbars()
{
    return WindowsOptions().BarType != TEnvBarType::qubtNav;
}

// Minimised is tested first, because Qt can keep the maximised flag on a minimised window, which
// counts as minimised here.
TWindowState StateOf(const QWidget& window)
{
    if (window.isMinimized())
        return TWindowState::wsMinimized;
    return window.isMaximized() ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

} // namespace

TfmBaseChild::TfmBaseChild(QWidget* parent) : TBaseForm(parent), FormStorage(*this, PlacementVersion)
{
    DefaultCloseAction = CloseAction::Free;
    FormStorage.DeclareValue(WinStateValue, 0);

    WhenExecuted(aClose1, [this] { Close(); });
    WhenExecuted(aClose2, [this] { Close(); });
    WhenExecuted(aResize, [this] {
        if (IsSizeable())
            Shell()->isMaximized() ? Shell()->showNormal() : Shell()->showMaximized();
    });
    WhenExecuted(aDefaultSize, [this] {
        if (StateOf(*Shell()) == TWindowState::wsNormal)
            AdjustWindowSize();
    });
}

// Life

void TfmBaseChild::FormCreate()
{
    UpdateIcon();
    TBaseForm::FormCreate();
    // RestorePlacement decides by IsMdiChild(), so the style has to be settled before any settings
    // are loaded.
    ChooseStyle();
    UpdateCaption();
    if (CanRestoreSettings())
        LoadAndApplySettings();
    else
        ApplyOptions();
}

void TfmBaseChild::setVisible(bool visible)
{
    // Read before the inherited call, since showing a window can activate it, and FormActivate
    // clears the flag.
    const bool first = visible && m_beforeFirstActivation;
    TBaseForm::setVisible(visible);
    // Further children take the state of the active one by themselves.
    if (first && IsMdiChild() && WindowsManager().MdiArea->subWindowList().size() == 1
        && WindowsOptions().MDIChildState == TWindowState::wsMaximized)
        Shell()->showMaximized();
}

void TfmBaseChild::FormActivate()
{
    TBaseForm::FormActivate();
    if (GetManagerDatabase())
        MakeDatabaseCurrent();
    // The flag is cleared before the call, because UpdateModifiedState returns at once while it is
    // set. A modification made during opening is therefore reported here.
    if (std::exchange(m_beforeFirstActivation, false))
        UpdateModifiedState();
}

void TfmBaseChild::CloseDeferred()
{
    CloseRequested = true;
    PostClose();
}

// A refused close takes the flag back, so that a later one is not treated as agreed. After a
// successful close no member is touched, because FormClose has asked for the window to be freed.
bool TfmBaseChild::CloseAgreed()
{
    CloseRequested = true;
    if (Close())
        return true;
    CloseRequested = false;
    return false;
}

void TfmBaseChild::FormClose(CloseAction& action)
{
    action = CloseAction::Free;
    IncludeState(Closing);
}

void TfmBaseChild::FormDestroy()
{
    TBaseForm::FormDestroy();
    // A window that failed to open has nothing to remember.
    if (!m_beforeFirstActivation)
        IgnoringErrors([this] { SaveWindowState(); });
}

void TfmBaseChild::BaseActionsUpdate()
{
    TBaseForm::BaseActionsUpdate();
    ObjectActionsUpdate();
}

void TfmBaseChild::ObjectActionsUpdate()
{
    aDefaultSize->setEnabled(StateOf(*Shell()) == TWindowState::wsNormal);
}

void TfmBaseChild::SetActivated(bool activated)
{
    // findChildren searches the whole tree, so the action lists of nested widgets are switched
    // too.
    for (TActionList* list : findChildren<TActionList*>())
        list->ShortcutsEnabled = activated;
}

// What it shows

void TfmBaseChild::SetManagerDatabase(TOraDatabase* database)
{
    if (database == m_database)
        return;
    m_database = database;
    ApplyFonts(true);
    UpdateCaption();
    WindowsManager().NotifyExplorer();
}

void TfmBaseChild::MakeDatabaseCurrent()
{
    dmGlobal().SetActiveDatabase(GetManagerDatabase());
}

void TfmBaseChild::SetObjectName(const QString& name)
{
    // The exchange comes first in the condition, so the name is stored even when settings cannot
    // be restored. Setting the same name again reloads nothing.
    if (std::exchange(m_objectName, name) != name && CanRestoreSettings())
        LoadAndApplySettings();
    UpdateCaption();
}

void TfmBaseChild::ChangeObjectNameSilently(const QString& name)
{
    KeepingPlacement([&] { SetObjectName(name); });
}

void TfmBaseChild::KeepingPlacement(const std::function<void()>& change)
{
    // While this is set, RestorePlacement brings back declared values but neither moves nor
    // resizes the window. The former value returns even if the change throws, and nested calls
    // work.
    const QScopedValueRollback renaming(m_renaming, true);
    change();
}

QIcon TfmBaseChild::GetImage() const
{
    const ObjectKind kind = CollectionKindToObjectKind(GetObjectKind());
    return kind == ObjectKind::Unknown ? QIcon() : KindIcon(kind);
}

void TfmBaseChild::UpdateIcon()
{
    // A kind without an icon leaves the present window icon in place.
    if (const QIcon image = GetImage(); !image.isNull())
        setWindowIcon(image);
    WindowsManager().UpdateWindowButtons();
}

void TfmBaseChild::UpdateCaption()
{
    if (TBar* bar = GetCaptionBar(); bar && !Caption().isEmpty())
        bar->SetCaption(Caption());
    WindowsManager().UpdateWindowButtons();
}

qsizetype TfmBaseChild::CaptionRoom() const
{
    constexpr qsizetype Longest = 160;
    constexpr qsizetype LongestInMdi = 154;
    // With a main window caption of 30 characters, an MDI child has 154 - 30 = 124 left.
    return IsMdiChild() && MainForm() ? LongestInMdi - MainForm()->Caption().size() : Longest;
}

void TfmBaseChild::UpdateModifiedState()
{
    if (m_beforeFirstActivation)
        return;
    // The exchange remembers the last reported state, so ModifiedStateChanged runs on a flip and
    // not on repeated calls with the same answer.
    if (const bool modified = GetModifiedState(); std::exchange(m_reportedModified, modified) != modified)
        ModifiedStateChanged(modified);
}

bool TfmBaseChild::ConfirmQuickLoad()
{
    return ConfirmYesNo(FormatLocalizedText("sQuickLoadObj", "Quick load '%s'?", GetObjectName()));
}

// Style and size

void TfmBaseChild::ApplyWindowMode()
{
    IncludeState(ApplyingWindowMode);
    const auto done = qScopeGuard([this] { ExcludeState(ApplyingWindowMode); });
    ChooseStyle();
}

void TfmBaseChild::ChooseStyle()
{
    // A widget that is neither a window nor an MDI child sits inside another one, and its style is
    // left alone.
    const bool embedded = !isWindow() && !IsMdiChild();
    if (embedded || IsShownModally() || !CanBeMdiChild())
        return;
    const bool mdi = WindowsManager().IsMdiEnvironment();
    // Compared before SetMdiArea, which changes what IsMdiChild() answers.
    const bool changes = mdi != IsMdiChild();
    SetMdiArea(mdi ? WindowsManager().MdiArea.data() : nullptr);
    // Connected only on the change to MDI, once Shell() is the sub-window. Connecting on every
    // call would make MdiStateChanged run several times for one change.
    if (changes && mdi)
        When(qobject_cast<QMdiSubWindow*>(Shell()), &QMdiSubWindow::windowStateChanged, [this] { MdiStateChanged(); });
    // Qt sets WA_Resized once a widget has been given a size explicitly; without it the window
    // still needs its default bounds.
    if (changes || !Shell()->testAttribute(Qt::WA_Resized))
        AdjustWindowSize();
}

// The zero timer lets the switch of windows finish first. If A is maximised and B is activated, A
// is restored, but B is current by the time the timer fires, so A's normal state is not recorded.
// With this as context, the call lapses if the window is destroyed.
void TfmBaseChild::MdiStateChanged()
{
    // A maximised child is restored when another takes its place, which is no wish of the user's.
    QTimer::singleShot(0, this, Guarded([this] {
                           TWindowsManager& manager = WindowsManager();
                           if (manager.CurrentWindow() == this)
                               WindowsOptions().MDIChildState =
                                   Shell()->isMaximized() ? TWindowState::wsMaximized : TWindowState::wsNormal;
                           manager.OnMdiStateChanged();
                       }));
}

void TfmBaseChild::AdjustWindowSize()
{
    if (!IsSizeable() || !CanBeMdiChild() || IsShownModally())
        return;
    // Clears minimised and maximised but keeps the active flag. A maximised MDI child is not
    // restored here.
    if (!IsMdiChild() || Shell()->isMinimized())
        Shell()->setWindowState(Shell()->windowState() & Qt::WindowActive);
    SetWindowBounds(*this, WindowsManager().GetClientAreaRect());
}

// Stored state

QString TfmBaseChild::GetFormStorageKey() const
{
    return Server().GetToolsRegistryKey();
}

QString TfmBaseChild::GetFormStorageSection() const
{
    return Server().GetFormStorageSectionName(GetObjectKind());
}

QString TfmBaseChild::GetBarsStorageKey() const
{
    const QString key = GetFormStorageKey();
    return key.isEmpty() ? key : TRegistryKey(key).SubKey(GetFormStorageSection()).SubKey("Bars").Path();
}

// Worked out anew on each call, because the section comes from virtual methods whose answer can
// change while the window is open.
bool TfmBaseChild::LocateFormStorage()
{
    FormStorage.Section = GetFormStorageSection();
    FormStorage.Key = FormStorage.Section.isEmpty() ? QString() : GetFormStorageKey();
    return !FormStorage.Key.isEmpty();
}

void TfmBaseChild::ReloadFormSettings()
{
    LoadBarLayout();
    IgnoringErrors([this] { RestorePlacement(); });
}

void TfmBaseChild::RestorePlacement()
{
    const bool normal = StateOf(*Shell()) == TWindowState::wsNormal;
    // The default of -1 equals neither 0 nor 1, so a window with no stored style counts as one of
    // the other style. LocateFormStorage also has to run before the reads below.
    const bool sameStyle = LocateFormStorage() && FormStorage.ReadInteger(StyleValue, -1) == int(IsMdiChild());
    if (!sameStyle || m_renaming || (IsMdiChild() && !normal)) {
        FormStorage.RestoreValues();
        // Only a normal window that is not yet visible gets default bounds; one already on screen
        // stays where it is.
        if (normal && !m_renaming && !isVisible())
            AdjustWindowSize();
        return;
    }
    FormStorage.RestoreFormPlacement();
    // Top-level windows only: an MDI child takes its maximised state from MDIChildState, in
    // setVisible.
    if (!IsMdiChild() && FormStorage.StoredValue(WinStateValue).toInt() == int(TWindowState::wsMaximized))
        setWindowState(Qt::WindowMaximized);
}

void TfmBaseChild::SaveWindowState()
{
    if (LocateFormStorage()) {
        FormStorage.SetStoredValue(WinStateValue, IsMdiChild() ? 0 : int(StateOf(*this)));
        FormStorage.WriteInteger(StyleValue, IsMdiChild());
        FormStorage.SaveFormPlacement();
    }
    // Under the navigation bar type ApplyOptions has hidden the managed bars, and saving then
    // could store them as hidden.
    if (m_barRegistry && ShowsToolbars())
        m_barRegistry->Save();
}

// Bars

void TfmBaseChild::LoadBarLayout()
{
    TBarManager* manager = GetBarManager();
    const QString key = GetBarsStorageKey();
    // Reading the same key again would undo what the user has arranged since.
    if (!manager || key.isEmpty() || (m_barRegistry && m_barRegistry->Key == key))
        return;
    // A new key, for instance after a change of database, replaces the registry object bound to
    // the old one.
    m_barRegistry.emplace(*manager, key);
    m_barRegistry->Load();
}

void TfmBaseChild::ApplyOptions()
{
    TBaseForm::ApplyOptions();
    if (!GetBarManager())
        return;
    for (TBar* bar : GetBarManager()->Bars()) {
        if (IsManagedBar(*bar))
            bar->setVisible(ShowsToolbars());
        bar->setFloatable(WindowsOptions().FloatingBars);
    }
}

void TfmBaseChild::ApplyBarsSettings()
{
    if (m_barRegistry)
        m_barRegistry->RestoreDesigned();
    // The qualified call skips overrides in derived classes. It follows RestoreDesigned, so that
    // the options have the last word on visibility.
    TfmBaseChild::ApplyOptions();
}

void ResetToolbars()
{
    ApplyBarsSettingsToAllForms();
    ClearStoredBarLayouts(TRegistryKey(Server().GetRegistryRoot()));
}

void ApplyBarsSettingsToAllForms()
{
    for (TKeshBaseForm* form : AllForms()) {
        if (auto* child = dynamic_cast<TfmBaseChild*>(form))
            child->ApplyBarsSettings();
    }
    WindowsManager().OnBarsSettingsChanged();
    Explorer().ApplyBarsSettings();
}

// Walks the tree below the key and deletes the layouts it finds; when the key is the bars key
// itself, it goes as a whole.
void ClearStoredBarLayouts(const TRegistryKey& key)
{
    if (SameText(key.Path(), Server().GetBarsRegistryKey()))
        return key.Delete();
    bool hadNumberedBars = false;
    for (const QString& name : key.SubKeyNames()) {
        // "Bar0" and "Bar12" count as numbered, while "Bar" and "BarX" do not and are searched
        // further down. The size test guards the access to name[3].
        const bool numbered = name.startsWith("Bar") && name.size() > 3 && name[3].isDigit();
        if (numbered || SameText(name, "Bars"))
            key.SubKey(name).Delete();
        else
            ClearStoredBarLayouts(key.SubKey(name));
        hadNumberedBars |= numbered;
    }
    // BarCount goes only from a key that held numbered bars, so a value of that name elsewhere
    // survives.
    if (hadNumberedBars)
        key.DeleteValue("BarCount");
}

ModalResult AskToSaveChanges(const QString& question)
{
    bool stopAsking = false;
    const ModalResult answer =
        ShowMessageBoxWithCheckBox(question, MessageType::Confirmation, YesNoCancelButtons, {}, stopAsking);
    // Applied whatever the answer was, Cancel included.
    if (stopAsking)
        GetOraAppSettings().GetConfirmations().SaveObject = false;
    return answer;
}

} // namespace quillon
