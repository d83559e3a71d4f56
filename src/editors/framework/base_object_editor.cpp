/*
 * Builds the pages shared by the object editors, fills them from the edited database object, and
 * guards unsaved edits when the user leaves it. Pages are filled on demand: a page change leads to
 * LoadActivePage, which runs the loader kept in PageLoaders for the active page. RefreshContents
 * reloads the object, fills the form inside WhileLoading so that this does not count as an edit,
 * and then runs the active page's loader again. The descriptions have saved flags of their own
 * beside the modified flag, and ConfirmLeaveObject checks both.
 */
#include "editors/framework/base_object_editor.h"

#include "controls/editors/file_dialogs.h"
#include "editors/dependencies/dependency_frame.h"
#include "editors/framework/sub_object_frame.h"
#include "foundation/captions.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "metadata/core/collection.h"
#include "server/explorer_routes.h"
#include "server/server.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr QSize DefaultSize(900, 600);
constexpr int SchemaRows = 14;
constexpr int SchemaBoxWidth = 170;
constexpr int NoteIconSize = 16;
constexpr int LongestFileName = 199;
enum HelpTopic { DDLHelp = 10, DescriptionHelp = 11, DependenciesHelp = 12 };

} // namespace

TfmBaseDBObject::TfmBaseDBObject(QWidget* parent) : TfmBaseDBDependObject(parent)
{
    resize(DefaultSize);
    Lay(paClient, Flush{Pages});
    Lay(paName, Column{Row{"Sc&hema", cbSchema, "&Name", Grow{edName}}, Rule{}});
    Lay(paNote, Padded{Row{imInfo, Grow{laMessage}}});
    Lay(Pages->AddPage(tsObject), Column{paName, Grow{paObject}, paNote});
    Pages->AddPage(tsDependencies);
    Lay(Pages->AddPage(tsDescription), Flush{mmDesc});
    Pages->AddPage(tsDDL);
    SetHelpContext(tsDependencies, DependenciesHelp);
    SetHelpContext(tsDescription, DescriptionHelp);
    SetHelpContext(tsDDL, DDLHelp);
    cbSchema->setMaxVisibleItems(SchemaRows);
    cbSchema->setMinimumWidth(SchemaBoxWidth);
    paNote->setFrameShape(QFrame::StyledPanel);
    imInfo->setPixmap(Icon("dialog-information").pixmap(NoteIconSize));
    for (const QObject* control : std::initializer_list<QObject*>{cbSchema, ngObject, laMessage})
        Localizer.Exclude(control);

    AddCommands(ngGeneral, {aCompile, aDepTree, aPrint});
    nbNavBar->AddGroup(ngObject);
    SetPageCommands(tsDescription, {aSaveDescriptionToFile, aCopyDescToClipboard});
    SetPageCommands(tsDDL, {aSaveDDLtoFile, aOpenDDLinSQLEditor});
    // Each route converts to bool to tell whether anything handles it; a command whose route is
    // empty stays hidden.
    aDepTree->setVisible(bool(routes::ShowDependencyTree));
    aOpenDDLinSQLEditor->setVisible(bool(routes::explorer::AddQueryText));

    PageLoaders[tsDependencies] = [this] { LoadDependencies(); };
    PageLoaders[tsDDL] = [this] { ShowDDL(); };
    PageLoaders[tsDescription] = [this] {
        // Runs at each visit to the page, so it must not load over text that is still unsaved. A
        // failed load raises no error here.
        if (IsExistingObject() && IsDescriptionSaved())
            IgnoringErrors([this] { LoadDescription(); });
        // Focus moves only in the active window, so a refresh in the background does not take the
        // keyboard away from where the user is typing.
        if (isVisible() && isActiveWindow() && mmDesc->isEnabled())
            mmDesc->setFocus();
    };

    WatchEdits({edName, cbSchema});
    Pages->OnPageChanged.Subscribe(this, [this] { LoadActivePage(); });
    mmDesc->OnContentChanged.Subscribe(this, [this] { SetDescriptionSaved(false); });
    WhenExecuted(aDepTree, [this] { routes::ShowDependencyTree(GetExplorerObject()); });
    WhenExecuted(aSaveDescriptionToFile, [this] { aSaveDescriptionToFileExecute(); });
    WhenExecuted(aCopyDescToClipboard, [this] { QGuiApplication::clipboard()->setText(mmDesc->GetText()); });
    // m_ddlFrame exists only after the DDL page has been shown once; ObjectActionsUpdate keeps
    // this command and the next disabled until then.
    WhenExecuted(aSaveDDLtoFile,
                 [this] { m_ddlFrame->frmEdit->SaveTextToFile(ProposeFileName(GetLocalizedText("sDDL", "DDL"))); });
    WhenExecuted(aOpenDDLinSQLEditor,
                 [this] { routes::explorer::AddQueryText(*GetManagerDatabase(), m_ddlFrame->GetDDLText()); });
}

void TfmBaseDBObject::FormCreate()
{
    TfmBaseDBDependObject::FormCreate();
    // HasSchemaSelector is virtual, so it is asked here and not in the constructor, where the
    // override of a derived editor would not be reached.
    cbSchema->setVisible(HasSchemaSelector());
    UpdateObjectNavGroup();
}

void TfmBaseDBObject::ObjectActionsUpdate()
{
    TfmBaseDBDependObject::ObjectActionsUpdate();
    aDepTree->setEnabled(IsExistingObject() && HasDependencies());
    aSaveDDLtoFile->setEnabled(m_ddlFrame != nullptr);
    aOpenDDLinSQLEditor->setEnabled(m_ddlFrame != nullptr);
}

void TfmBaseDBObject::ShowNote(const QString& text)
{
    laMessage->setText(text);
    paNote->setVisible(!text.isEmpty());
}

// Pages

TTabSheet* TfmBaseDBObject::AddPropertiesPage(TTabSheet* page)
{
    m_propertiesPages.append(page);
    // Dependencies moves one place on with each insertion, so pages stand in the order they were
    // added: with Object at 0 and Dependencies at 1, the first new page takes 1 and the second 2.
    return Pages->AddPage(page, tsDependencies->PageIndex());
}

TTabSheet* TfmBaseDBObject::AddLoadedPage(TTabSheet* page, std::function<void()> load)
{
    PageLoaders[page] = [this, load = std::move(load)] {
        if (IsExistingObject())
            load();
    };
    return Pages->AddPage(page, tsDependencies->PageIndex());
}

// Fits a list frame into the shared flow: the frame loads when its page is shown, its commands go
// to the navigation bar, and its description joins those that HasUnsavedDescription,
// SaveDescription and DiscardDescriptions cover.
void TfmBaseDBObject::AddSubObjectPage(TTabSheet* page, TSubObjFrame* frame)
{
    Lay(AddLoadedPage(page, [this, frame] { frame->LoadFrame(GetExplorerObject(), IsRefreshing()); }), Flush{frame});
    SetPageCommands(page, frame->Commands());
    // The widths in column order, under the sub-object kind's settings name, as "FieldsColWidth" or "FKsColWidth".
    const ObjectKind item = CollectionKindToObjectKind(frame->GetSubObjectKind());
    const QString kind = item == ObjectKind::ForeignKey ? QString("FKs") : GetKindSettingsName(item);
    FormStorage.AddStoredProperty(frame->tlObjects, "ColumnWidthList", kind + "ColWidth");
    m_subObjectFrames.append(frame);
    frame->OnCanLeave = [this] { return AskSaveDescription(); };
    frame->OnDescriptionSavedChanged.Subscribe(this, [this] { UpdateModifiedState(); });
}

void TfmBaseDBObject::SetPageCommands(TTabSheet* page, const QList<QAction*>& actions)
{
    m_pageCommands[page] = actions;
}

// Rebuilds the group from the commands of the active page; a page without commands hides the
// group. A caption from SetNavCaption comes first, then sentence case if the page asks for it, and
// otherwise the link keeps what AddItem gave it.
void TfmBaseDBObject::UpdateObjectNavGroup()
{
    const QList<QAction*> actions = m_pageCommands.value(Pages->ActivePage());
    ngObject->ClearItems();
    ngObject->setVisible(!actions.isEmpty());
    if (actions.isEmpty())
        return;
    ngObject->SetCaption(EscapeHotkeys(StripHotkey(Pages->ActivePage()->Caption())));
    const bool sentenceCase = m_sentenceCasePages.contains(Pages->ActivePage());
    for (QAction* action : actions) {
        TNavItem* item = ngObject->AddItem(action);
        item->SetHiddenWhenDisabled(true);
        // Not in sentence case unless the page asks for it: captions hold names.
        if (const QString caption = m_navCaptions.value(action); !caption.isEmpty()) {
            item->SetCaption(caption);
        } else if (sentenceCase) {
            const auto relabel = [item, action] {
                item->SetCaption(LowerCaseOutsideQuotes(StripHotkey(action->text())));
            };
            relabel();
            // Follows later changes of the command's text. The item is the context object, so the
            // connection ends when the item is destroyed.
            connect(action, &QAction::changed, item, relabel);
        }
    }
}

void TfmBaseDBObject::LoadActivePage()
{
    UpdateObjectNavGroup();
    if (const auto load = PageLoaders.value(Pages->ActivePage()); load && GetManagerDatabase())
        load();
}

void TfmBaseDBObject::UpdateTabs()
{
    tsDependencies->SetTabVisible(IsExistingObject() && HasDependencies());
    tsDescription->SetTabVisible(Server().KindHasComments(GetManagerDatabase(), GetObjectKind()));
    cbSchema->setEnabled(!IsExistingObject());
}

bool TfmBaseDBObject::HasDependencies() const
{
    using enum CollectionKind;
    static constexpr CollectionKind Without[]{ForeignKeys,    Sequences,     Checks,           Keys,
                                              UniqueKeys,     DatabaseLinks, Directories,      JavaSources,
                                              JavaResources,  Profiles,      RollbackSegments, RedoLogGroups,
                                              ConsumerGroups, ResourcePlans, Queues,           QueueTables};
    const CollectionKind kind = GetObjectKind();
    // Takes in every kind declared from SchedulerSchedules to SchedulerWindowGroups, so it depends
    // on their order in CollectionKind: a kind inserted between them loses its dependencies page
    // as well.
    const bool ofScheduler = kind >= SchedulerSchedules && kind <= SchedulerWindowGroups;
    return !ofScheduler && std::ranges::find(Without, kind) == std::end(Without);
}

void TfmBaseDBObject::LoadDependencies()
{
    if (!m_dependenciesFrame) {
        m_dependenciesFrame = MakeControl<TDependencyFrame>(this, "DependenciesFrame");
        m_dependenciesFrame->OnProgressChanged = [this] { UpdateCaption(); };
        Lay(tsDependencies, Flush{m_dependenciesFrame});
    }
    m_dependenciesFrame->ShowDependencies(GetExplorerObject());
}

// Adds the loading percent without letting it pile up. If the plain caption is "EMP" and 40% was
// shown, Caption() is "EMP - 40%" and equals m_shownCaption, so m_plainCaption stays "EMP" and the
// next result is "EMP - 55%". Any other caption counts as a new plain one.
void TfmBaseDBObject::UpdateCaption()
{
    TfmBaseDBDependObject::UpdateCaption();
    // The windows bar keeps the caption without the percent. A caption that the base left as it was still holds the
    // percent shown last.
    if (m_shownCaption.isEmpty() || Caption() != m_shownCaption)
        m_plainCaption = Caption();
    m_shownCaption = m_dependenciesFrame && m_dependenciesFrame->IsLoading()
                         ? Format("%s - %s%%", m_plainCaption, m_dependenciesFrame->LoadingPercent())
                         : m_plainCaption;
    SetCaption(m_shownCaption);
}

void TfmBaseDBObject::ShowDDL()
{
    if (!m_ddlFrame) {
        m_ddlFrame = MakeControl<TDDLFrame>(this, "DDLFrame");
        Lay(tsDDL, Flush{m_ddlFrame});
    }
    m_ddlFrame->SetDatabase(GetManagerDatabase());
    // Cleared first, so that a failed BuildNewObjectDDL, whose error is ignored below, leaves an
    // empty page and not the previous script.
    m_ddlFrame->ClearDDLText();
    if (IsExistingObject())
        m_ddlFrame->ShowObjectDDL(GetExplorerObject(), !IsRefreshing());
    else
        IgnoringErrors([this] { m_ddlFrame->SetDDLText(BuildNewObjectDDL()); });
}

// Loading and leaving the object

void TfmBaseDBObject::SetModified(bool modified)
{
    // Drops calls in both directions while loading: SetModified(false) has no effect inside
    // WhileLoading either, so the flag has to be reset outside it.
    if (!m_loading && !IsLocalizing())
        TfmBaseDBDependObject::SetModified(modified);
}

void TfmBaseDBObject::WatchEdits(const TObjects& controls)
{
    WhenChanged(controls, [this] { SetModified(true); });
}

void TfmBaseDBObject::WhileLoading(const std::function<void()>& work)
{
    // Restores the former value even when the work throws. In nested calls the inner one puts back
    // true, so the outer one still counts as loading.
    const QScopedValueRollback loading(m_loading, true);
    work();
}

QString TfmBaseDBObject::NotFoundText(const QString& name) const
{
    return FormatLocalizedText(
        "sEditingObjectNotFoundFmt",
        "%s '%s' not found in current database.\r\nProbably it has been deleted or renamed from outside.",
        GetObjectTypeCaption(GetObjectKind()), name);
}

TOraCollectionItemBase& TfmBaseDBObject::RequireEditedObject() const
{
    TOraCollectionItemBase* item = GetEditedObject(true);
    if (!item)
        throw EError(NotFoundText(GetObjectName()));
    return *item;
}

bool TfmBaseDBObject::CanSelectObject(const TObjectKey& object) const
{
    // The message below is reached only when an existing object is being edited and the given key
    // is not found: an empty key gives false silently, and a new object gives true without a
    // lookup.
    if (object.IsEmpty() || !IsExistingObject() || object.FindMetaObject())
        return !object.IsEmpty();
    ShowErrorBox(NotFoundText(object.GetCaption()));
    return false;
}

void TfmBaseDBObject::RefreshContents()
{
    if (!IsExistingObject())
        return;
    TOraCollectionItemBase* known = GetEditedObject();
    // An object that is already known is read again; otherwise RequireEditedObject finds it or
    // throws, before the form has been touched.
    TOraCollectionItemBase& item = known ? ReloadMetaObject(*known) : RequireEditedObject();
    // Whichever page is active, as Compile stores the whole form.
    WhileLoading([&] {
        edName->setText(item.GetName());
        SelectSchema(item.NameSpace());
        LoadProperties(item);
        UpdateTabs();
    });
    // Must come before LoadActivePage: the description loader skips text marked unsaved, so the
    // old text would stay on the page.
    DiscardDescriptions();
    LoadActivePage();
}

bool TfmBaseDBObject::ConfirmDiscardChanges()
{
    return ConfirmYesNo(GetLocalizedText("sDiscardChangesS", "Discard changes?"));
}

// Asks its questions in a fixed order and answers whether the window may leave the object. A new
// object is left without any. Yes to saving leaves only if CompileObject succeeds, Cancel stays,
// and No goes on to the checks for the properties and the description.
bool TfmBaseDBObject::ConfirmLeaveObject(bool reload)
{
    if (!IsExistingObject())
        return true;
    if (IsModified()) {
        const ModalResult answer = AskYesNoCancel(
            FormatLocalizedText("sObjectChangedFmt", "%s '%s' has been changed. Do you wish to save it right now?",
                                GetObjectTypeCaption(GetObjectKind()), GetObjectName()));
        if (answer != ModalResult::No)
            return answer == ModalResult::Yes && CompileObject();
        if (IsPropertiesPageActive() && !ConfirmDiscardChanges())
            return false;
        // On its own page the description is what the user is looking at, so a Yes keeps it for saving.
        if (Pages->ActivePage() == tsDescription && HasUnsavedDescription()) {
            if (ConfirmYesNo(GetLocalizedText("sSaveDescChanges", "The description has been changed. Save changes?")))
                return false;
            // Clears the flags, so the question below does not ask about the same text a second
            // time.
            DiscardDescriptions();
        }
    }
    if (HasUnsavedDescription()
        && !ConfirmYesNo(GetLocalizedText("sDiscardDescChanges", "The description has been changed. Discard changes?")))
        return false;
    // When the object is gone, CanSelectObject shows its error box and the refresh is left out,
    // but leaving is still allowed.
    if (reload && CanSelectObject(GetObjectKey()))
        RefreshWindow();
    return true;
}

// The schema box

bool TfmBaseDBObject::HasSchemaSelector() const
{
    const ObjectKind kind = CollectionKindToObjectKind(GetObjectKind());
    return IsSchemaObjectKind(kind) && !IsKindOfSetA(kind);
}

void TfmBaseDBObject::DatabaseChanged()
{
    edName->SetDatabase(GetManagerDatabase());
    FillSchemaList();
}

// Rebuilds the list around the current choice, which is read before the clearing. Signals are
// blocked because WatchEdits watches cbSchema, and refilling it would mark the window as modified.
void TfmBaseDBObject::FillSchemaList()
{
    const QString selected = GetSelectedSchema();
    const QSignalBlocker quiet(cbSchema);
    cbSchema->clear();
    cbSchema->Add(GetLocalizedText("sDefaultBr", "< Default >"), ObjectKind::Schema);
    // An existing object cannot change its schema, so opening it need not wait for the list.
    if (HasSchemaSelector() && !IsExistingObject()) {
        for (const QString& name : Server().GetSchemaNames(GetManagerDatabase()))
            cbSchema->Add(name, ObjectKind::Schema);
    }
    // For an existing object SelectSchema adds the row that the short list lacks. A new object
    // falls back to the current schema when its former choice cannot be selected.
    if (IsExistingObject())
        SelectSchema(selected);
    else if (!cbSchema->SelectText(selected))
        SelectSchema(Server().GetCurrentSchema(GetManagerDatabase()));
}

QString TfmBaseDBObject::GetSelectedSchema() const
{
    // Row 0 is the default entry that FillSchemaList adds first, and -1 means no selection; both
    // give an empty name, so the localized caption never passes for a schema.
    return cbSchema->currentIndex() > 0 ? cbSchema->currentText() : QString();
}

void TfmBaseDBObject::SelectSchema(const QString& name)
{
    if (name.trimmed().isEmpty())
        return cbSchema->setCurrentIndex(0);
    // Without its row the object would silently go to the user's own schema.
    if (cbSchema->findText(name) < 0)
        cbSchema->Add(name, ObjectKind::Schema);
    cbSchema->setCurrentIndex(cbSchema->findText(name));
}

void TfmBaseDBObject::ObjectChanged(const TObjectChange& change)
{
    // Only the window of a new object holds the full list of schemas, so only there does a change
    // of schemas or users call for a refill.
    if (!IsExistingObject() && (change.Kind() == CollectionKind::Schemas || change.Kind() == CollectionKind::Users))
        FillSchemaList();
    // A change of some other object is no occasion to complain that this one is gone.
    if (IsExistingObject() && GetEditedObject())
        TfmBaseDBDependObject::ObjectChanged(change);
}

// The description

void TfmBaseDBObject::LoadDescription()
{
    mmDesc->LoadText(WithCrLf(RequireEditedObject().GetComment()));
}

void TfmBaseDBObject::StoreDescription(TOraCollectionItemBase& item) const
{
    // Leaves the item's comment alone unless the description was edited, so a memo that was never
    // loaded cannot blank it.
    if (!IsDescriptionSaved())
        item.SetComment(mmDesc->GetText());
}

bool TfmBaseDBObject::HasUnsavedDescription() const
{
    return TfmBaseDBDependObject::HasUnsavedDescription()
           || !std::ranges::all_of(m_subObjectFrames, &TSubObjFrame::IsDescriptionSaved);
}

// Only marks the texts as saved; the memos keep their contents until a loader fills them again.
void TfmBaseDBObject::DiscardDescriptions()
{
    SetDescriptionSaved(true);
    for (TSubObjFrame* frame : std::as_const(m_subObjectFrames))
        frame->SetDescriptionSaved(true);
}

bool TfmBaseDBObject::SaveDescription()
{
    if (!IsExistingObject()) {
        ShowErrorBox(GetLocalizedText("sNeedSaveObject", "You have to save the editing object at first."));
        return false;
    }
    // Stops at the first description that fails, and the object's own comes last. Those saved
    // before the failure stay saved.
    return std::ranges::all_of(m_subObjectFrames, &TSubObjFrame::SaveFocusedDescription) && SaveOwnDescription();
}

bool TfmBaseDBObject::SaveOwnDescription()
{
    return IsDescriptionSaved() || RunReportingErrors([this] {
               TOraCollectionItemBase& item = RequireEditedObject();
               StoreDescription(item);
               (IsDescriptionOnOwner() ? *item.GetOwnerObject() : item).ApplyChanges();
               // Set only after ApplyChanges, so an exception there leaves the description marked
               // as unsaved.
               SetDescriptionSaved(true);
               mmDesc->SetModified(false);
               Explorer().ScheduleObjectRefresh({.Object = GetObjectKey(), .Sender = this});
           });
}

bool TfmBaseDBObject::AskSaveDescription()
{
    if (!HasUnsavedDescription())
        return true;
    const ModalResult answer =
        AskYesNoCancel(Caption() + CrLf + GetLocalizedText("sSaveDescriptionText", "Save description?"));
    if (answer == ModalResult::No)
        DiscardDescriptions();
    return answer == ModalResult::No || (answer == ModalResult::Yes && SaveDescription());
}

// Builds name, underscore and suffix: SCOTT.EMP with DDL gives SCOTT_EMP_DDL. If the whole is too
// long, the ending is kept and the name is cut: with the 4 characters of _DDL, a name over 195
// characters becomes its first 194 plus a blank, 199 in all.
QString TfmBaseDBObject::ProposeFileName(const QString& suffix) const
{
    QString name =
        ReplaceFileNameCharsWithBlanks((IsExistingObject() ? GetObjectName() : edName->text()).replace('.', '_'));
    const QString ending = '_' + suffix;
    if (name.size() + ending.size() > LongestFileName)
        name = name.left(LongestFileName - ending.size() - 1) + ' ';
    return name + ending;
}

void TfmBaseDBObject::aSaveDescriptionToFileExecute()
{
    // A cancelled prompt yields no file name, and nothing is written.
    if (const auto fileName = PromptSaveFile(
            this, {.Filter = Tr("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"),
                   .DefaultExtension = "txt",
                   .FileName = ProposeFileName(GetLocalizedText("sDescription", "Description").toLower())}))
        WriteFileSafely(*fileName, mmDesc->GetText().toUtf8());
}

} // namespace quillon
