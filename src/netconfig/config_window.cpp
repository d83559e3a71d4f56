// The editor's controls and commands; config_window_file.cpp has its loading and saving.

#include "netconfig/config_window.h"

#include "controls/icons.h"
#include "foundation/messages.h"
#include "oracle/homes.h"
#include "platform/processes.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>

namespace quillon {
namespace {

constexpr int HomeListWidth = 150;

/// The utility's output, or the text of the step that failed: these texts are the program's own and stay untranslated.
TProcessResult RunTnsPing(const TOracleHome& home, const QString& address)
{
    const TProcessResult notStarted{.Output = "Can't create process handle!"};
    TProcessCommand command{home.ToolPath("tnsping"), {address}};
    if (command.Program.isEmpty())
        return notStarted;
    command.Environment.insert("ORACLE_HOME", home.Directory);
    try {
        const TBusyCursor busy;
        return RunProcess(command);
    } catch (const EProcessError&) {
        return notStarted;
    }
}

} // namespace

TfmConfigFileView::TfmConfigFileView(bool modal, const QString& title, const QString& fileTitle)
    : ModalMode(modal), m_title(title), m_fileTitle(fileTitle)
{
    SetDefaultSize(modal ? 860 : 1020, 640);
    // Shown modally it is a dialog, with a dialog's margins; else its pages reach the edges as in other windows.
    if (modal)
        Lay(paClient, Padded{Column{Grow{Pages}, paModalPanel}});
    else
        Lay(paClient, Flush{Column{Grow{Pages}, paModalPanel}});
    Lay(paModalPanel, frmOkCancel);
    paModalPanel->setVisible(modal);
    Pages->AddPage(tsConstructor);
    Lay(Pages->AddPage(tsBody), Flush{mmBody});
    mmBody->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mmBody->setLineWrapMode(QPlainTextEdit::NoWrap);
    AddBars();
    ConnectItemActions();

    WhenExecuted(aLoad, [this] { LoadFromFile(); });
    WhenExecuted(aCompile, [this] { Save(); });
    WhenExecuted(aRefreshObject, [this] { Refresh(); });
    WhenExecuted(aDefaultValues, [this] { ReplaceText({}); });
    WhenExecuted(aSaveToFile, [this] { SaveToFile(); });
    WhenExecuted(aCopyToClipboard, [this] { QApplication::clipboard()->setText(mmBody->toPlainText()); });
    WhenChanged(mmBody, [this] {
        if (!m_syncing) {
            m_textIsNewer = true;
            SetModified(true);
        }
    });
}

void TfmConfigFileView::AddBars()
{
    ngDatabase->SetCaption("Connect Using");
    ngDatabase->AddControl(cbHome);
    ngDatabase->show();
    for (const QString& home : OracleHomeChoices())
        cbHome->Add(home, ObjectKind::DatabaseGroup);
    bbHomeList->setModel(cbHome->model());
    bbHomeList->setMinimumWidth(HomeListWidth);
    for (TImageComboBox* combo : {cbHome, bbHomeList}) {
        Localizer.Exclude(combo);
        WhenChanged(combo, [this, combo] { ChooseHome(combo->currentText()); });
    }
    if (!ModalMode)
        ToolBar->Links().Insert(0, bbHomeList);
    // Its nav link hides while it is disabled; so does its button.
    When(aTNSPing, &QAction::changed, [this] { ToolBar->Links().SetLinkVisible(aTNSPing, aTNSPing->isEnabled()); });

    AddCommands(ngGeneral, {aLoad, aCompile, aTNSPing, aRefreshObject, aDefaultValues});
    AddCommands(ngObject, {aAppend, aInsert, aDelete, aUp, aDown, aSaveToFile, aCopyToClipboard});
    LinksOf(pmNetServices).Add({aAppend, aInsert, aDelete, NewGroup, aUp, aDown, NewGroup, aTNSPing});
    Localizer.Exclude(ngObject);
    aCompile->setVisible(!ModalMode);
    aDefaultSize->setVisible(!ModalMode);
    nbNavBar->setVisible(!ModalMode);
}

void TfmConfigFileView::FormCreate()
{
    TfmBaseChildWithNavBar::FormCreate();
    Pages->OnPageChanging.Subscribe([this](TTabSheet* page, bool&) { PagesPageChanging(page); });
    Pages->OnPageChanged.Subscribe([this] { SyncPages(); });
}

QIcon TfmConfigFileView::GetImage() const
{
    return Icon("network-server-database");
}

void TfmConfigFileView::UpdateCaption()
{
    SetCaption(GetObjectName().isEmpty() ? Tr(m_title) : Format("%s - [%s]", Tr(m_title), GetObjectName()));
    TfmBaseChildWithNavBar::UpdateCaption();
}

void TfmConfigFileView::ReloadFormSettings()
{
    if (!ModalMode)
        TfmBaseChildWithNavBar::ReloadFormSettings();
}

void TfmConfigFileView::SaveWindowState()
{
    if (!ModalMode)
        TfmBaseChildWithNavBar::SaveWindowState();
}

// The item commands

void TfmConfigFileView::AddItemList(TTreeList* control, IItemList* list, const QString& caption)
{
    m_lists.push_back({control, list, caption});
    control->SetPopupMenu(pmNetServices);
}

void TfmConfigFileView::ConnectAddressFrame(TAddressListFrame* frame, const QString& caption)
{
    AddItemList(frame->tlAddresses, frame->tlAddresses, caption);
    frame->OnTest.Subscribe([this](const TOraSectionNode& list) { TestAddress(list); });
}

const TfmConfigFileView::TItemList* TfmConfigFileView::FocusedList() const
{
    const TItemList& list = m_lists.at(m_focusedList);
    return list.Control->isVisibleTo(this) ? &list : nullptr;
}

void TfmConfigFileView::PostEditors()
{
    for (const TItemList& list : m_lists)
        list.Control->PostEditor();
}

void TfmConfigFileView::ConnectItemActions()
{
    When(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* focused) {
        for (size_t index = 0; focused && index < m_lists.size(); ++index) {
            if (m_lists[index].Control->isAncestorOf(focused))
                m_focusedList = index;
        }
    });

    const auto connect = [this](TAction* action, auto applies, auto run) {
        EnableWhen(action, [this, applies] { return FocusedList() && applies(*FocusedList()->List); });
        WhenExecuted(action, [this, run] {
            PostEditors();
            run(*FocusedList()->List);
        });
    };
    using L = IItemList&;
    connect(
        aAppend, [](L list) { return list.CanAddItem(); }, [](L list) { list.AddItem(-1); });
    connect(
        aInsert, [](L list) { return list.CanAddItem() && list.CurrentItem() >= 0; },
        [](L list) { list.AddItem(list.CurrentItem()); });
    connect(
        aDelete, [](L list) { return list.CanDeleteItem(); }, [](L list) { list.DeleteItem(); });
    connect(
        aUp, [](L list) { return list.CurrentItem() > 0; }, [](L list) { list.MoveCurrentItem(-1); });
    connect(
        aDown, [](L list) { return list.CurrentItem() >= 0 && list.CurrentItem() < list.ItemCount() - 1; },
        [](L list) { list.MoveCurrentItem(1); });
    connect(
        aTNSPing, [](L list) { return list.GetFocusedSection() != nullptr; },
        [this](L list) { TestAddress(*list.GetFocusedSection()); });
}

void TfmConfigFileView::ObjectActionsUpdate()
{
    TfmBaseChildWithNavBar::ObjectActionsUpdate();
    aCompile->setEnabled(m_modified);
    UpdateObjectNavGroup();
}

void TfmConfigFileView::UpdateObjectNavGroup()
{
    const bool onText = Pages->ActivePage() == tsBody;
    for (TAction* action : {aSaveToFile, aCopyToClipboard})
        action->setVisible(onText);
    for (TAction* action : {aAppend, aInsert, aDelete, aUp, aDown})
        action->setVisible(!onText);
    if (onText || FocusedList())
        ngObject->SetCaption(onText ? GetLocalizedText("sFileContents", "File Contents") : FocusedList()->Caption);
    UpdateNavBarGroupActions(ngObject);
}

void TfmConfigFileView::TestAddress(const TOraSectionNode& section) const
{
    const TProcessResult result = RunTnsPing(FindOracleHome(GetObjectName()), section.AsText().remove(u' '));
    if (result.ExitCode == 0)
        ShowInformationBox(GetLocalizedText("sPingSuccess", "Selected address was tested successfully."),
                           result.Output);
    else
        ShowErrorBox(GetLocalizedText("sPingFailed", "Test of selected address has failed."), result.Output);
}

} // namespace quillon
