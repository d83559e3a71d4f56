/*
 * Shows the objects that depend on a root object, and those it depends on, as a diagram. A loader
 * thread reads the links on its own copy of the database, posts its progress and hands the links
 * over in one batch; LoadFinished then shows the root. The root may be chosen before the links are
 * there, so m_root holds the wish and the diagram's root item what is shown. The diagram knows its
 * items by caption and kind code, and m_keys leads from these back to the object keys. m_loaded
 * says that a run has ended, however it ended, and m_interrupted that it was stopped.
 */
#include "reports/deptree/dependency_tree.h"

#include "controls/core/picture_files.h"
#include "controls/editors/combo_boxes.h"
#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"
#include "controls/panels/status_bar.h"
#include "editors/framework/select_object_dialog.h"
#include "foundation/format.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "metadata/dependencies/dependencies.h"
#include "querybuilder/print/print_preview.h"
#include "server/explorer_interface.h"
#include "settings/app_settings.h"
#include "shell/frames/waiting_frame.h"
#include "shell/windows/windows_manager.h"
#include "sqleditor/frames/edit_frame.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QPainter>
#include <QPointer>

namespace quillon {
namespace {

constexpr int HelpContext = 9110;
// Counted from 0: the second of the two panels that the constructor sets up.
constexpr int ProgressPanel = 1;
/// Progress is told about 49 times in all while the links are made.
constexpr int ProgressSteps = 49;

TOraToolOptions& Options()
{
    // The application's own options, not a copy: a change made here is seen by every window that
    // reads them.
    return GetOraAppSettings().GetToolOptions();
}

QString WindowTitle()
{
    return GetLocalizedText("sDependencyTree", "Dependency Tree");
}

/// The diagram as the print preview sees it.
class TPrintableDependencies : public IPrintableDiagram {
public:
    explicit TPrintableDependencies(const TDepTreeView& view) : m_view(view) {}

    QSize DiagramSize() const override { return m_view.GetDiagramSize(); }
    QFont DiagramFont() const override { return m_view.font(); }
    bool PaintDiagram(QPainter& painter, QPoint origin, const QRect& area) const override
    {
        return m_view.PaintTo(painter, origin, area);
    }

private:
    // Only referred to, so the view must outlive the preview; PrintDependencyDiagram keeps both
    // for the time of the modal window.
    const TDepTreeView& m_view;
};

} // namespace

QList<TDependencyLink> LoadDependencyLinks(TOraDatabase& database, bool subObjects,
                                           const std::function<void(int)>& onProgress)
{
    // While the entries are fetched 0 is reported again and again. This moves no bar, but gives
    // the callback a turn, in which the loader checks whether it was terminated.
    const TOraAllDependencies& dependencies = database.GetAllDependencies(subObjects, [&](int) {
        if (onProgress)
            onProgress(0);
    });
    const int count = dependencies.GetCount();
    // With 1000 entries the interval is 20, and entry 500 reports 50. With fewer than 49 the
    // quotient is 0, and the lower bound of 1 keeps the modulo below from dividing by zero.
    const int interval = std::max(1, count / ProgressSteps);
    QList<TDependencyLink> links;
    links.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (onProgress && i % interval == 0)
            onProgress(100 * i / count);
        TOraCollectionItemBase* dependent = dependencies.GetDependent(i).FindMetaItem(database);
        TOraCollectionItemBase* referenced = dependencies.GetReferenced(i).FindMetaItem(database);
        // An entry whose objects the lists do not hold is passed over.
        if (dependent && referenced)
            links.append({TObjectKey::Of(*dependent), TObjectKey::Of(*referenced)});
    }
    // The last step of the loop stays below 100, such as 98 for entry 980 of 1000, so the end is
    // reported by itself.
    if (onProgress)
        onProgress(100);
    return links;
}

/// Reads the graph on a copy of the registration, with a session of its own, and hands the links over in one batch.
class TfmOraDepTree::TLoader : public TSafeThread {
public:
    // The copy is made here, in the thread that creates the loader, so that Execute does not have
    // to touch the window's database.
    TLoader(TfmOraDepTree& window, const TOraDatabase& database, bool subObjects)
        : m_window(&window), m_database(database.CreateWorkerCopy()), m_subObjects(subObjects)
    {
    }

private:
    void Execute() override
    {
        // The posted call takes a QPointer of its own, not the loader: it may run when the window
        // is gone, and then does nothing.
        PostLatest(0, [window = m_window] {
            if (window)
                window->pbProgress->setValue(0);
        });
        m_database->ConnectOrThrow();
        QList<TDependencyLink> links = LoadDependencyLinks(*m_database, m_subObjects, [this](int percent) {
            CheckTerminated();
            PostLatest(0, [window = m_window, percent] {
                if (window) {
                    // The value is set first, because the caption reads its percentage from the
                    // bar.
                    window->pbProgress->setValue(percent);
                    window->UpdateCaption();
                }
            });
        });
        // Checked once more, so that a run stopped at the last moment does not fill the diagram.
        CheckTerminated();
        // The links are captured by reference, which relies on Synchronize returning only after
        // the call has run.
        Synchronize([&] {
            if (m_window)
                m_window->ReceiveLinks(links);
        });
        m_database->Disconnect();
    }

    // Execute looks for termination only between its steps. A statement that is still running is
    // broken off on the loader's own session, or StopLoading(true) would have to wait for its end.
    void TerminateRequested() override { m_database->GetSession().BreakExecution(); }

    QPointer<TfmOraDepTree> m_window;
    std::unique_ptr<TOraDatabase> m_database;
    bool m_subObjects;
};

TfmOraDepTree::TfmOraDepTree() : m_waiting(CreateFrame<TWaitingFrame>(true, dtvDep))
{
    SetHelpContext(this, HelpContext);
    Status->SetPanels({0, 80});
    Status->SetPanelControl(ProgressPanel, pbProgress);
    pbProgress->setTextVisible(false);
    pbProgress->setRange(0, 100);
    pbProgress->hide();
    Lay(paClient, Flush{Column{Grow{dtvDep}, Status}});
    // Kind codes start above 0; an item without one gets an empty icon.
    dtvDep->Images = [](int kind) { return kind > 0 ? KindIcon(ObjectKind(kind)) : QIcon(); };
    dtvDep->RootInView = Options().DepTreeRootInView;
    setAcceptDrops(true);

    // The entries must stand in the order of the values of TDependencyType, since the index is
    // cast to that type when one is chosen, and SetViewStyle casts back.
    icbStyle->addItem(Icon("view-split-left-right"), Tr("Show all"), 0);
    icbStyle->addItem(Icon("go-previous"), Tr("Show depending on Root"), 1);
    icbStyle->addItem(Icon("go-next"), Tr("Show Root depends on"), 2);
    AddCommands(ngGeneral, {aRefresh, aPrint, aPrintSetup, aSaveAsImage});
    AddCommands(ngObject, {aPrevObj, aNextObj, aSelObj, aShowSubObj});
    nbNavBar->AddGroup(ngObject);
    nbNavBar->AddGroup(ngStyle);
    ngStyle->AddControl(icbStyle);
    aPrevObj->setMenu(pmPrevObj);
    aNextObj->setMenu(pmNextObj);
    pmArea->addActions({aRefresh, aPrevObj, aNextObj, aSelObj, aShowSubObj});
    pmArea->insertSeparator(aPrevObj);
    pmArea->insertSeparator(aSelObj);
    pmItem->addActions({aSetAsRoot, aOpenEditor});

    // The group is exclusive: checking one of the three actions in SetViewStyle unchecks the
    // others.
    auto* styles = new QActionGroup(this);
    for (TAction* action : {aBoth, aDependent, aDependOn})
        styles->addAction(action);
    WhenExecuted(aBoth, [this] { SetViewStyle(TDependencyType::dtBoth); });
    WhenExecuted(aDependent, [this] { SetViewStyle(TDependencyType::dtDependent); });
    WhenExecuted(aDependOn, [this] { SetViewStyle(TDependencyType::dtDependOn); });
    WhenExecuted(aStyle, [this] {
        // Each click goes one step on in a circle: dependent, depend on, both, and dependent
        // again.
        const TDependencyType style = dtvDep->ViewStyle();
        SetViewStyle(style == TDependencyType::dtDependent  ? TDependencyType::dtDependOn
                     : style == TDependencyType::dtDependOn ? TDependencyType::dtBoth
                                                            : TDependencyType::dtDependent);
    });
    When(icbStyle, &QComboBox::activated, [this](int index) { SetViewStyle(TDependencyType(index)); });
    WhenExecuted(aPrevObj, [this] { MoveInHistory(true, 0); });
    WhenExecuted(aNextObj, [this] { MoveInHistory(false, 0); });
    When(pmPrevObj, &QMenu::aboutToShow, [this] { FillHistoryMenu(*pmPrevObj, true); });
    When(pmNextObj, &QMenu::aboutToShow, [this] { FillHistoryMenu(*pmNextObj, false); });
    WhenExecuted(aSelObj, [this] { SelectObject(); });
    WhenExecuted(aShowSubObj, [this] {
        // The links were read with or without subobjects, so the other setting needs a new run and
        // not just another drawing.
        Options().ShowSubObjectsInDepTree = !Options().ShowSubObjectsInDepTree;
        UpdateShowSubObjAction();
        StartLoading();
    });
    WhenExecuted(aRefresh, [this] { StartLoading(); });
    WhenExecuted(aSetAsRoot, [this] {
        if (m_contextItem)
            ItemClicked(m_contextItem);
    });
    WhenExecuted(aOpenEditor, [this] { OpenObjectEditor(m_contextItem ? m_contextItem : dtvDep->RootItem()); });
    WhenExecuted(aPrintSetup, [this] { ExecutePrintOptionsDialog(m_printOptions, false, false, false); });
    WhenExecuted(aSaveAsImage, [this] {
        TFileDialogOptions dialog{.Title = Tr("Save as Picture"), .Filter = PictureFilter, .DefaultExtension = "bmp"};
        const QStringList files = RunFileDialog(this, FileDialogKind::Save, dialog);
        if (!files.isEmpty())
            SaveAsPicture(PictureFileName(files.first(), dialog.FilterIndex), dialog.FilterIndex);
    });
    When(dtvDep, &TDepTreeView::ItemClicked, [this](TDepItem* item) { ItemClicked(item); });
    When(dtvDep, &TDepTreeView::ItemDoubleClicked, [this](TDepItem* item) { OpenObjectEditor(item); });
    When(dtvDep, &TDepTreeView::ContextPopup, [this](QPoint point) {
        // Kept for the actions of the menu, which run after this handler has returned. It is null
        // over an empty area, where the general menu opens instead.
        m_contextItem = dtvDep->PopupItem();
        (m_contextItem ? pmItem : pmArea)->popup(dtvDep->viewport()->mapToGlobal(point));
    });
    // Does not wait, so the window stays responsive; when the thread has ended, OnTerminate leads
    // to LoadFinished, which tells of the interruption.
    m_waiting->OnCancel = [this] { StopLoading(false); };
    UpdateShowSubObjAction();
    SetViewStyle(Options().DepTreeViewStyle);
}

TfmOraDepTree::~TfmOraDepTree() = default;

void TfmOraDepTree::FormDestroy()
{
    // While the window is still whole: waiting serves the queue, whose calls may look at the windows.
    if (m_loader)
        m_loader->Shutdown();
    TfmBaseDBDependTool::FormDestroy();
}

QString TfmOraDepTree::GetObjectName() const
{
    return m_root.IsEmpty() ? WindowTitle() : m_root.GetCaption();
}

QString TfmOraDepTree::GetWindowListCaption() const
{
    return WindowTitle();
}

void TfmOraDepTree::UpdateCaption()
{
    QString object = m_root.IsEmpty() ? GetLocalizedText("sNoObject", "No Object")
                                      : Format("[%s %s]", GetKindSingularCaption(m_root.Kind), m_root.GetCaption());
    if (const TOraDatabase* database = GetManagerDatabase())
        object += Format(" - [%s]", database->Alias.Get());
    QString caption = FormatLocalizedText("sDepTreeCaption", "Dependency Tree - %s", object);
    // During a run the English caption may read "Dependency Tree - [Table EMP] - [TEST] - 40%".
    // The percentage goes away as soon as LoadFinished has set m_loaded.
    if (m_loader && !m_loaded)
        caption = Format("%s - %d%%", caption, pbProgress->value());
    SetCaption(caption);
}

TDepItem* TfmOraDepTree::ItemOf(const TObjectKey& object) const
{
    // The counterpart of KeyOf: caption and kind code must be formed just as ReceiveLinks forms
    // them, or the item is not found.
    return object.IsEmpty() ? nullptr : dtvDep->FindItem(object.GetCaption(), KindCode(object.Kind));
}

TObjectKey TfmOraDepTree::KeyOf(const TDepItem* item) const
{
    // An item's ImageIndex is the kind code it was added with. A null or unknown item gives an
    // empty key.
    return item ? m_keys.value({item->Name, item->ImageIndex}) : TObjectKey();
}

void TfmOraDepTree::DatabaseChanged()
{
    // The history names objects of the former database. The root is kept, so that one set before
    // the database, as ShowDependencyTree does, is shown when the links arrive.
    m_back.clear();
    m_forward.clear();
    if (GetManagerDatabase())
        StartLoading();
    if (m_root.IsEmpty() && GetManagerDatabase())
        PostToGui(this, [this] { SelectObject(); });
    UpdateCaption();
}

void TfmOraDepTree::StartLoading()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    // The former thread must have ended before its loader is destroyed. This call also sets
    // m_interrupted, which is why the flags are set back only below it.
    StopLoading(true);
    m_loader.reset();
    // Points to an item of the diagram that is about to be emptied. Root and history are keys, not
    // items, and so outlast the new run.
    m_contextItem = nullptr;
    dtvDep->Clear();
    m_keys.clear();
    m_loaded = false;
    m_interrupted = false;
    m_waiting->ShowWaiting();
    pbProgress->setValue(0);
    pbProgress->show();
    Status->SetPanelText(0, FormatLocalizedText("sRefreshingDB", "Refreshing %s", database->Alias.Get()));
    auto loader = std::make_unique<TLoader>(*this, *database, Options().ShowSubObjectsInDepTree);
    loader->OnTerminate = [this] {
        const std::exception_ptr failure = m_loader->TakeError();
        QString error;
        try {
            // A stopped run can end with an error that comes from the stopping itself, so it is
            // not reported. Rethrowing is the way to get at the message of an exception_ptr.
            if (failure && !m_interrupted)
                std::rethrow_exception(failure);
        } catch (const std::exception& problem) {
            error = MessageOf(problem);
        }
        LoadFinished(error);
    };
    // Stored before the thread is resumed, because OnTerminate takes the error from m_loader.
    m_loader = std::move(loader);
    m_loader->Resume();
    UpdateCaption();
}

// Does nothing without a loader or when its run has ended. Callers wait when they are about to
// replace the loader or close the window; the cancel button does not.
void TfmOraDepTree::StopLoading(bool wait)
{
    if (!m_loader || m_loaded)
        return;
    m_interrupted = true;
    m_loader->Terminate();
    if (wait)
        m_loader->WaitFor();
}

void TfmOraDepTree::ReceiveLinks(const QList<TDependencyLink>& links)
{
    Status->SetPanelText(0, GetLocalizedText("sLoadingTree", "Loading Tree..."));
    TOraDatabase* database = GetManagerDatabase();
    for (const TDependencyLink& link : links) {
        // The loader made its keys from its own copy of the database. They are tied to the
        // window's database here, since they stay in use after the loader has gone.
        const TObjectKey dependent = link.Dependent.WithDatabase(database);
        const TObjectKey referenced = link.Referenced.WithDatabase(database);
        const QString dependentCaption = dependent.GetCaption(), referencedCaption = referenced.GetCaption();
        // An object that occurs in several links comes here several times and replaces its own
        // entry, so there is one key for a caption and kind.
        m_keys.insert({dependentCaption, KindCode(dependent.Kind)}, dependent);
        m_keys.insert({referencedCaption, KindCode(referenced.Kind)}, referenced);
        dtvDep->AddDependency(referencedCaption, KindCode(referenced.Kind), dependentCaption, KindCode(dependent.Kind));
    }
}

void TfmOraDepTree::LoadFinished(const QString& error)
{
    // Set after a failure or an interruption too: it ends the run for ObjectActionsUpdate, which
    // enables the commands again, and for the caption.
    m_loaded = true;
    pbProgress->setValue(100);
    pbProgress->hide();
    // Comes before the messages below, which are shown in the same frame and would be hidden by
    // it.
    m_waiting->HideWaiting();
    if (m_interrupted)
        Status->SetPanelText(0, GetLocalizedText("sInterrupted", "Interrupted by user!"));
    else if (!error.isEmpty())
        Status->SetPanelText(0, FormatLocalizedText("sErrorFmt", "Error: %s", error).simplified());
    else
        Status->SetPanelText(0, GetLocalizedText("sCompletedSuccessfully", "Process completed successfully!"));
    UpdateCaption();
    // A failed run says so where the answer for the object would stand.
    if (!error.isEmpty() && !m_root.IsEmpty())
        m_waiting->ShowPlainMessage(FormatLocalizedText("sErrorFmt", "Error: %s", error));
    else
        ShowCurrentRoot();
}

void TfmOraDepTree::ShowCurrentRoot()
{
    if (m_root.IsEmpty())
        return;
    dtvDep->SetViewStyle(Options().DepTreeViewStyle);
    // The links name just the objects that take part in a dependency, so a root without an item
    // has none to show.
    if (TDepItem* item = ItemOf(m_root))
        ItemClicked(item);
    else
        ShowNoDependencies(m_root);
}

void TfmOraDepTree::ShowNoDependencies(const TObjectKey& object)
{
    if (object.IsEmpty())
        return;
    QApplication::beep();
    m_waiting->ShowPlainMessage(FormatLocalizedText("sNoDependencies", "There are no dependencies for %s '%s'.",
                                                    GetKindSingularCaption(object.Kind).toLower(),
                                                    object.GetCaption()));
    // Takes the former diagram away, while m_root stays, so that the caption still names the
    // object and a refresh looks for it again.
    dtvDep->SetRootItem(nullptr);
}

// Makes the object the root without touching the history, which lets MoveInHistory use it. True
// means that its item was found. While links are loading it only notes the root, and LoadFinished
// shows it.
bool TfmOraDepTree::ShowRoot(const TObjectKey& object)
{
    // An interrupted run left no full set of links, and a finished one with neither root nor keys
    // delivered nothing, as after a failed connection. Both are tried again.
    if (m_interrupted || (m_loaded && !dtvDep->RootItem() && m_keys.isEmpty()))
        StartLoading();
    TDepItem* item = m_loaded ? ItemOf(object) : nullptr;
    if (item) {
        dtvDep->SetRootItem(item);
        m_waiting->HideWaiting();
    } else if (m_loaded) {
        dtvDep->SetRootItem(nullptr);
    }
    m_root = object;
    UpdateCaption();
    return item != nullptr;
}

void TfmOraDepTree::ShowObject(const TObjectKey& object)
{
    // During a run false only means "not known yet", so the message waits until the links are
    // there.
    if (!ShowRoot(object) && m_loaded)
        ShowNoDependencies(object);
}

void TfmOraDepTree::ItemClicked(TDepItem* item)
{
    if (!item)
        return;
    // The root being left enters the history if it was really shown and is not already at the
    // front. Going from A to B and then to C leaves m_back as B, A.
    if (!m_root.IsEmpty() && dtvDep->RootItem() && (m_back.isEmpty() || !(m_back.first() == m_root)))
        m_back.prepend(m_root);
    // A new choice ends the way forward, as in a web browser.
    m_forward.clear();
    dtvDep->SetRootItem(item);
    m_root = KeyOf(item);
    m_waiting->HideWaiting();
    UpdateCaption();
}

// Both lists have the latest entry in front. With root D, back C, B, A and index 1, D and then C
// go to the other list, which becomes C, D; B is shown, and A remains. One step forward then leads
// to C.
void TfmOraDepTree::MoveInHistory(bool back, int index)
{
    QList<TObjectKey>& from = back ? m_back : m_forward;
    QList<TObjectKey>& to = back ? m_forward : m_back;
    if (index < 0 || index >= from.size())
        return;
    if (!m_root.IsEmpty() && (to.isEmpty() || !(to.first() == m_root)))
        to.prepend(m_root);
    // A copy, since the entry is removed from the list before it is shown.
    const TObjectKey chosen = from[index];
    for (int i = 0; i < index; ++i) {
        if (to.isEmpty() || !(to.first() == from.first()))
            to.prepend(from.first());
        from.removeFirst();
    }
    from.removeFirst();
    ShowRoot(chosen);
}

void TfmOraDepTree::FillHistoryMenu(QMenu& menu, bool back)
{
    // Built anew at each opening, because an entry carries its position in the list, and each move
    // shifts the positions.
    menu.clear();
    const QList<TObjectKey>& history = back ? m_back : m_forward;
    for (int i = 0; i < std::min<int>(int(history.size()), Options().HistItemNumInDepTree); ++i) {
        QAction* item = menu.addAction(KindIcon(history[i].Kind), history[i].GetCaption());
        connect(item, &QAction::triggered, this, [this, back, i] { Guarded([&] { MoveInHistory(back, i); })(); });
    }
}

// The one place where the style changes, so that the checked action, the icon, the combo box, the
// stored option and the diagram agree.
void TfmOraDepTree::SetViewStyle(TDependencyType style)
{
    TAction* action = style == TDependencyType::dtDependent  ? aDependent
                      : style == TDependencyType::dtDependOn ? aDependOn
                                                             : aBoth;
    action->setChecked(true);
    aStyle->setIcon(action->icon());
    {
        const QSignalBlocker quiet(icbStyle);
        icbStyle->setCurrentIndex(int(style));
    }
    Options().DepTreeViewStyle = style;
    dtvDep->SetViewStyle(style);
}

void TfmOraDepTree::UpdateShowSubObjAction()
{
    const bool shown = Options().ShowSubObjectsInDepTree;
    aShowSubObj->setChecked(shown);
    // The link of the navigation bar says what a click does.
    aShowSubObj->setText(shown ? GetLocalizedText("sHideSubObj", "Hide subobjects")
                               : GetLocalizedText("sShowSubObj", "Show subobjects"));
}

void TfmOraDepTree::SelectObject()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    // The links are loaded while the user is still choosing, which shortens the wait afterwards.
    if (!m_loader)
        StartLoading();
    const std::optional<TExplorerObject> chosen = SelectDBObject(
        database, {.Name = m_root.Name, .Kind = m_root.Kind, .HideSubObjects = !Options().ShowSubObjectsInDepTree});
    if (!chosen) {
        // Without a choice, a run still going is given up as well; ShowRoot starts a new one when
        // it is needed.
        StopLoading(true);
        return;
    }
    m_root = *chosen;
    UpdateCaption();
    // The run may have ended while the dialog was open. If it has not, LoadFinished shows the new
    // root.
    if (m_loaded)
        ShowCurrentRoot();
}

void TfmOraDepTree::OpenObjectEditor(TDepItem* item)
{
    const TObjectKey object = KeyOf(item);
    // Without a context item and without a root the key is empty, and nothing opens.
    if (!object.IsEmpty() && object.Database())
        OpenObjectEditorViaExplorer(object);
}

void TfmOraDepTree::SaveAsPicture(const QString& fileName, int filterIndex)
{
    const QSize size = dtvDep->GetDiagramSize();
    QImage image(size, QImage::Format_RGB888);
    // A new QImage has undefined pixels, and this format has no transparency, so the background
    // must be painted.
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&image);
        dtvDep->PaintTo(painter, QPoint(), QRect(QPoint(), size));
    }
    SavePicture(image, fileName, filterIndex);
}

void TfmOraDepTree::PrintWindow()
{
    PrintDependencyDiagram(*dtvDep, m_printOptions);
}

void TfmOraDepTree::ApplyOptions()
{
    TfmBaseDBDependTool::ApplyOptions();
    dtvDep->RootInView = Options().DepTreeRootInView;
    // The check mark tells which setting the present links were read with. Only a difference there
    // costs a new run; another style is just drawn anew.
    if (Options().ShowSubObjectsInDepTree != aShowSubObj->isChecked()) {
        UpdateShowSubObjAction();
        StartLoading();
    } else if (Options().DepTreeViewStyle != dtvDep->ViewStyle()) {
        SetViewStyle(Options().DepTreeViewStyle);
    }
}

void TfmOraDepTree::ObjectActionsUpdate()
{
    TfmBaseDBDependTool::ObjectActionsUpdate();
    const bool loaded = m_loaded;
    for (QAction* action : std::initializer_list<QAction*>{aRefresh, aSelObj, aShowSubObj})
        action->setEnabled(loaded);
    aPrevObj->setEnabled(loaded && !m_back.isEmpty());
    aNextObj->setEnabled(loaded && !m_forward.isEmpty());
    // Without a root item there is no diagram to print or save.
    const bool printable = loaded && dtvDep->RootItem();
    for (QAction* action : std::initializer_list<QAction*>{aPrint, aPrintSetup, aSaveAsImage})
        action->setEnabled(printable);
    // The same choice as when the action runs: the item under the menu if there is one, otherwise
    // the root.
    aOpenEditor->setEnabled(loaded && (m_contextItem ? !KeyOf(m_contextItem).IsEmpty() : !m_root.IsEmpty()));
    aSetAsRoot->setEnabled(m_contextItem != nullptr);
    ngObject->setVisible(loaded);
    ngStyle->setVisible(loaded);
    icbStyle->setEnabled(loaded);
    icbDatabases->setEnabled(loaded);
}

bool TfmOraDepTree::FormCloseQuery()
{
    // The thread has ended before the window may go. Should the window stay open after all,
    // m_interrupted makes ShowRoot load again.
    StopLoading(true);
    return TfmBaseDBDependTool::FormCloseQuery();
}

void TfmOraDepTree::ObjectChanged(const TObjectChange& change)
{
    TfmBaseDBDependTool::ObjectChanged(change);
    // Only a rename carries an old name, and only one in this window's database concerns the
    // diagram.
    if (change.OldName.isEmpty() || !change.Database() || change.Database() != GetManagerDatabase())
        return;
    const TObjectKey before = change.OldObject();
    const TObjectKey after = change.Object;
    const int image = KindCode(after.Kind);
    if (!dtvDep->RenameItem(before.GetCaption(), image, after.GetCaption()))
        return;
    // The item has its new name by now, and KeyOf would find nothing for it under the old one.
    m_keys.remove({before.GetCaption(), image});
    m_keys.insert({after.GetCaption(), image}, after);
    // History and root hold copies of the key, so each copy has to be replaced; otherwise a step
    // back would look for the old name.
    const auto renamed = [&](QList<TObjectKey>& keys) {
        for (TObjectKey& key : keys)
            if (key.IsSameObject(before))
                key = after;
    };
    renamed(m_back);
    renamed(m_forward);
    if (m_root.IsSameObject(before))
        m_root = after;
    // Setting the root again lays the diagram out with the new name.
    if (TDepItem* root = dtvDep->RootItem())
        dtvDep->SetRootItem(root);
    UpdateCaption();
}

void TfmOraDepTree::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<TExplorerObject> objects = DraggedObjects(*event);
    // The first object decides, as it is also the one that dropEvent shows.
    if (!objects.isEmpty() && IsKindOfSetAOrB(objects.first().Kind))
        event->acceptProposedAction();
}

void TfmOraDepTree::dropEvent(QDropEvent* event)
{
    const QList<TExplorerObject> objects = DraggedObjects(*event);
    if (objects.isEmpty())
        return;
    event->acceptProposedAction();
    ShowObject(objects.first());
}

void ShowDependencyTree(const TObjectKey& object)
{
    TOraDatabase* database = object.Database();
    if (!database)
        return;
    // Set before a window is sought, because a run started below reads the option. It stays on
    // afterwards.
    if (IsKindOfSetA(object.Kind))
        Options().ShowSubObjectsInDepTree = true;
    for (TKeshBaseForm* form : AllForms()) {
        // A window that already shows this database is used again, with its links and history.
        if (auto* window = dynamic_cast<TfmOraDepTree*>(form); window && window->GetManagerDatabase() == database) {
            window->Show();
            if (!object.IsEmpty())
                window->ShowObject(object);
            return;
        }
    }
    TfmOraDepTree* window = OpenForm<TfmOraDepTree>();
    // The object comes before the database: DatabaseChanged then finds a root and does not ask the
    // user for one.
    if (!object.IsEmpty())
        window->ShowObject(object);
    window->SetManagerDatabase(database);
    window->UpdateCaption();
}

void PrintDependencyDiagram(const TDepTreeView& diagram, TPrintOptions& options)
{
    // Lives until ShowModal has returned, as the preview paints through it.
    const TPrintableDependencies printable(diagram);
    auto preview = CreateForm<TfmDiagramPrintPreview>(printable, options);
    preview->sZoom->SetValue(100);
    preview->UpdatePageControls();
    preview->ShowModal();
}

} // namespace quillon
