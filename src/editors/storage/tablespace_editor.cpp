/*
 * Edits a tablespace on a main page, a page of its files and a page of the segments in it. The
 * user's choices go through Choices into TTablespaceForm, and ApplyRules puts the result back as
 * checked radio buttons and enabled controls. StoreItem reads the enabled state as well as the
 * values, so the rules must have run before it. The files are edited in m_files, and tlFiles is
 * rebuilt from it with matching row indexes. Files and segments load when first needed, guarded by
 * m_filesTaken and m_objectsFilled. Dropping a segment is applied at once and does not wait for
 * StoreItem.
 */
#include "editors/storage/tablespace_editor.h"

#include "controls/editors/calculators.h"
#include "controls/editors/spin_edit.h"
#include "controls/icons.h"
#include "editors/storage/data_file_dialog.h"
#include "foundation/errors.h"
#include "foundation/text.h"
#include "metadata/core/versions.h"
#include "server/explorer_interface.h"
#include "server/prompts.h"
#include "server/server.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace quillon {
namespace {

constexpr int FilesHelp = 5864;
constexpr int ObjectsHelp = 5865;
constexpr int StorageLength = 12;
constexpr char Default[] = "DEFAULT";
constexpr char Unlimited[] = "UNLIMITED";
// Heads the columns of the file list and also names the list when ValidateForm finds it empty.
const QString FilesBand = QStringLiteral("Tablespace Files");

/// The kinds of segments whose objects the page opens and drops, and the kind of their windows.
ObjectKind EditableKindOf(SegmentKind kind)
{
    switch (kind) {
    case SegmentKind::Table:
        return ObjectKind::Table;
    case SegmentKind::Cluster:
        return ObjectKind::Cluster;
    case SegmentKind::Index:
        return ObjectKind::Index;
    case SegmentKind::MaterializedView:
        return ObjectKind::MaterializedView;
    default:
        // None tells FocusedSegment that the row can be neither opened nor dropped here.
        return ObjectKind::None;
    }
}

/// The icon of a segment's row, by the text of its type; a partition has that of what it is part of.
ObjectKind IconKindOf(const QString& type)
{
    static const QHash<QString, ObjectKind> kinds{
        {"Table", ObjectKind::Table},
        {"Nested Table", ObjectKind::Table},
        {"Index", ObjectKind::Index},
        {"Lobindex", ObjectKind::Index},
        {"Cluster", ObjectKind::Cluster},
        {"Rollback", ObjectKind::RollbackSegment},
        {"Deferred Rollback", ObjectKind::RollbackSegment},
        {"Table Partition", ObjectKind::Table},
        {"Lob Partition", ObjectKind::Table},
        {"Index Partition", ObjectKind::Index},
        {"Type2 Undo", ObjectKind::RollbackSegment},
    };
    // Types are matched by their exact text, and one that is not listed gets the tablespace icon.
    return kinds.value(type, ObjectKind::Tablespace);
}

// For display only: "1048576" becomes "1,048,576" in an English locale, while m_files keeps the
// plain digits. Text that is no number, such as an empty size, comes back unchanged.
QString Grouped(const QString& bytes)
{
    bool valid = false;
    const qint64 number = bytes.toLongLong(&valid);
    return valid ? QLocale().toString(number) : bytes;
}

/// Lets only digits and Backspace into a storage box, which empties on entry while it shows its item, and shows
/// "DEFAULT" again when it is left empty.
class TStorageBoxFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the line edit, whose parent is the combo box.
        auto* box = qobject_cast<QComboBox*>(watched->parent() ? watched->parent() : watched);
        if (!box)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Returning true swallows the key. Backspace and the control characters of shortcuts
            // are not printable and arrows carry no text, so they pass.
            if (!text.isEmpty() && text[0].isPrint() && !text[0].isDigit())
                return true;
        } else if (event->type() == QEvent::FocusIn) {
            // Only text equal to the current item is cleared. A typed number differs from the item
            // and so survives a return to the box. The index is checked first because it is -1
            // when nothing is selected.
            if (box->currentIndex() >= 0 && box->currentText() == box->itemText(box->currentIndex()))
                box->setEditText({});
        } else if (event->type() == QEvent::FocusOut) {
            if (box->currentText().trimmed().isEmpty())
                box->setCurrentIndex(0), box->setEditText(box->itemText(0));
        }
        // Focus events must still reach the line edit, which handles them itself.
        return false;
    }
};

} // namespace

// An empty result means the default, and a disabled box gives it whatever it still shows: "8192"
// in a locked box is not stored. " 65536 " gives "65536", and any text that SameText takes for
// UNLIMITED comes out in that one spelling.
QString TablespaceStorageValue(const QComboBox& box)
{
    const QString text = box.currentText().trimmed();
    return !box.isEnabled() || SameText(text, Default) ? QString() : SameText(text, Unlimited) ? Unlimited : text;
}

TfmTableSpaceView::TfmTableSpaceView()
{
    tsObject->SetCaption("&Tablespace");
    // One filter serves all the boxes, since it keeps no state between events, and the form owns
    // it.
    auto* filter = new TStorageBoxFilter(this);
    // The button names passed to these two helpers are the ones ApplyRules searches for, so a
    // renamed button must be renamed there too.
    const auto sized = [this, filter](QComboBox* box, const char* button) -> TLayoutItem {
        box->lineEdit()->installEventFilter(filter);
        auto* calculator = MakeControl<TCalculatorButton>(this, button);
        calculator->Attach(box, CalculatorUnit::Bytes);
        return Row{Grow{box}, calculator};
    };
    const auto counted = [this, filter](QComboBox* box, const char* button) -> TLayoutItem {
        box->lineEdit()->installEventFilter(filter);
        auto* spin = MakeControl<TSpinButton>(this, button);
        spin->Attach(box);
        return Row{Grow{box}, spin};
    };
    // The boxes stay untranslated because TablespaceStorageValue compares their text with the
    // English words.
    for (QComboBox* box : StorageBoxes()) {
        Localizer.Exclude(box);
        box->setMinimumContentsLength(StorageLength);
    }
    // The units have a column of their own, so that the boxes and their buttons line up.
    Lay(gbStorage, Form{{"Initial extent", sized(cbInitSizeExtent, "peInitSizeExtent"), "bytes"},
                        {"Next extent", sized(cbNextSizeExtent, "peNextSizeExtent"), "bytes"},
                        {"Percent increase", counted(cbIncrease, "sbIncrease"), "%"},
                        {"Minimum extents", counted(cbMinExtents, "sbMinExtents"), {}},
                        {"Maximum extents", counted(cbMaxValueExtents, "sbMaxValueExtents"), {}},
                        {"Minimum extent size", sized(cbMinExtentSize, "peMinExtentSize"), "bytes"},
                        {"Block size", sized(cbBlockSize, "peBlockSize"), "bytes"}});
    Lay(gbOptions, Column{chLogging, chForceLogging, chBigFile, chCompress, chOnline, chFlashback, chReadOnly});
    Lay(gbAllocation, Column{rbAuto, rbUniform, rbDefault, chAutoSegment});
    Lay(gbExtents, Column{rbDictionary, rbLocally});
    Lay(paObject, Column{Row{Column{gbStorage, Stretch{}}, Column{rgType, gbExtents, Stretch{}},
                             Column{gbOptions, gbAllocation, Stretch{}}, Stretch{}},
                         Stretch{}});

    tlFiles->SetColumns({{"tlcFileName", "Name", 0, Cell::Label, {}, FilesBand},
                         {"tlcSize", "Size", 90, Cell::Label, {}, FilesBand},
                         {"tlcReuse", "Reuse", 50, Cell::Check, {}, FilesBand, true},
                         {"tlcAutoextend", "Autoextend", 70, Cell::Check, {}, FilesBand, true},
                         {"tlcNext", "Next", 90, Cell::Label, {}, FilesBand},
                         {"tlcUnlimited", "Max Unlimited", 90, Cell::Check, {}, FilesBand, true},
                         {"tlcMaxSize", "Max Size", 100, Cell::Label, {}, FilesBand}});
    tlFiles->SetReadOnly(true);
    tlFiles->addActions({aAddFile, aEditFile, aDeleteFile});
    tlFiles->setContextMenuPolicy(Qt::ActionsContextMenu);
    Lay(AddPropertiesPage(tsFiles), Flush{tlFiles});
    SetHelpContext(tsFiles, FilesHelp);
    // The files are fetched when their page is opened, unless LoadItem found them loaded already.
    PageLoaders[tsFiles] = [this] { TakeFiles(); };
    SetPageCommands(tsFiles, {aAddFile, aEditFile, aDeleteFile});
    WhenExecuted(aAddFile, [this] { AddFile(); });
    WhenExecuted(aEditFile, [this] { EditFile(); });
    WhenExecuted(aDeleteFile, [this] { DeleteFile(); });
    // This calls EditFile directly and not through the command, so EditFile has to check for
    // itself that the command is enabled.
    When(tlFiles, &TTreeList::NodeActivated, [this] { EditFile(); });

    // The last column has no caption and holds the segment kind as a number, which FocusedSegment
    // reads back.
    tlObjects->SetColumns({{"tlcOwner", "Owner", 110, Cell::Label, {}, "Objects"},
                           {"tlcName", "Name", 0, Cell::Label, {}, "Objects"},
                           {"tlcObjectType", "Object type", 130, Cell::Label, {}, "Objects"},
                           {"tlcSize", "Size(Mb)", 70, Cell::Label, {}, "Objects", true, false},
                           {"tlcCreated", "Created", 130, Cell::Label, {}, "Objects"},
                           {"tlcLastDDL", "Last DDL", 130, Cell::Label, {}, "Objects"},
                           {"tlcKind", "", 0, Cell::Integer, {}, "Objects", true, false}});
    tlObjects->SetReadOnly(true);
    tlObjects->SetGridLines(true);
    tlObjects->SetSortable(true);
    tlObjects->addActions({aEditSegment, aDropSegment});
    Lay(AddLoadedPage(tsObjects, [this] { FillObjects(); }), Flush{tlObjects});
    SetHelpContext(tsObjects, ObjectsHelp);
    SetPageCommands(tsObjects, {aEditSegment, aDropSegment});
    WhenExecuted(aEditSegment, [this] {
        if (const TExplorerObject segment = FocusedSegment(); segment.Kind != ObjectKind::None)
            ClassFactory().OpenEditor(segment);
    });
    WhenExecuted(aDropSegment, [this] { DropSegment(); });
    // Going through the command means that a disabled one does nothing, as Qt ignores trigger() on
    // it.
    When(tlObjects, &TTreeList::NodeActivated, [this] { aEditSegment->trigger(); });

    // The rules run after the user's choice, and so when the form is filled; they count as edits only then.
    WhenChanged({rgType, rbDictionary, rbLocally, rbAuto, rbUniform, rbDefault, chBigFile}, [this] { ApplyRules(); });
    WatchEdits({cbInitSizeExtent, cbNextSizeExtent, cbIncrease, cbMinExtents,   cbMaxValueExtents, cbMinExtentSize,
                cbBlockSize,      rgType,           chLogging,  chForceLogging, chBigFile,         chCompress,
                chOnline,         chFlashback,      chReadOnly, rbAuto,         rbUniform,         rbDefault,
                chAutoSegment,    rbDictionary,     rbLocally});
}

QList<QComboBox*> TfmTableSpaceView::StorageBoxes() const
{
    // A storage box has to be in this list to get its width, its exclusion from translation and
    // its "DEFAULT" for a new tablespace.
    return {cbInitSizeExtent,  cbNextSizeExtent, cbIncrease, cbMinExtents,
            cbMaxValueExtents, cbMinExtentSize,  cbBlockSize};
}

void TfmTableSpaceView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    // Cleared first, so that an early return below does not keep the answer of the previous
    // database.
    m_systemLocal = false;
    TOraDatabase* database = GetManagerDatabase();
    if (!database || IsExistingObject() || database->ServerVersion < Oracle10g)
        return;
    TOraTablespaces& tablespaces = database->Get<TOraTablespaces>();
    tablespaces.EnsureNamesRefreshed();
    // Without a SYSTEM tablespace in the list the flag stays false.
    if (TOraTablespace* system = tablespaces.FindItem("SYSTEM"))
        m_systemLocal = system->GetProperties().ExtentManagement == TablespaceExtents::Local;
}

TTablespaceChoices TfmTableSpaceView::Choices() const
{
    using enum TablespaceAllocation;
    const TOraDatabase* database = GetManagerDatabase();
    // The index is cast straight to the enum, so the items of rgType must keep its order, and no
    // selection (-1) counts as the first. Whatever is not dictionary-managed counts as local here,
    // and without a database the server version is 0.
    return {.Type = TablespaceContents(std::max(rgType->ItemIndex(), 0)),
            .Extents = rbDictionary->isChecked() ? TablespaceExtents::Dictionary : TablespaceExtents::Local,
            .Allocation = rbUniform->isChecked()   ? Uniform
                          : rbDefault->isChecked() ? User
                                                   : System,
            .IsNew = !IsExistingObject(),
            .BigFile = chBigFile->isChecked(),
            .SystemLocal = m_systemLocal && !IsExistingObject(),
            .ServerVersion = database ? *database->ServerVersion : 0};
}

void TfmTableSpaceView::ApplyRules()
{
    // The rules work only from the controls, the database and whether the object exists, so this
    // can be called again at any time to bring the form into line.
    const TTablespaceForm form = TTablespaceForm::Of(Choices());
    const auto enable = [](const QList<QWidget*>& controls, bool enabled) {
        for (QWidget* control : controls) {
            control->setEnabled(enabled);
            if (QLabel* label = LabelOf(control))
                label->setEnabled(enabled);
        }
    };
    // The result is used without a null check, so each name below must belong to a button made in
    // the constructor.
    const auto aid = [this](const char* name) { return findChild<QWidget*>(name); };
    const TTablespaceChoices chosen = Choices();
    // Radio buttons that the rules overrule are corrected as loading, so the correction itself is
    // no edit. A button is touched only where the permitted choice differs from the chosen one.
    WhileLoading([&] {
        if (form.Extents != chosen.Extents)
            (form.Extents == TablespaceExtents::Dictionary ? rbDictionary : rbLocally)->setChecked(true);
        if (form.Allocation != chosen.Allocation)
            (form.Allocation == TablespaceAllocation::Uniform ? rbUniform
             : form.Allocation == TablespaceAllocation::User  ? rbDefault
                                                              : rbAuto)
                ->setChecked(true);
    });
    enable({cbBlockSize, aid("peBlockSize")}, form.BlockSize);
    enable({chLogging}, form.Logging);
    enable({chForceLogging}, form.ForceLogging);
    enable({chCompress}, form.Compress);
    enable({chBigFile}, form.BigFile);
    // A tablespace whose status is None keeps the box locked. StoreItem writes None for a locked
    // box, so that status survives a save.
    enable({chOnline}, form.Online && m_status != TablespaceStatus::None);
    enable({chFlashback}, form.Flashback);
    enable({chReadOnly}, form.ReadOnly);
    enable({cbInitSizeExtent, aid("peInitSizeExtent"), cbIncrease, aid("sbIncrease"), cbMinExtents, aid("sbMinExtents"),
            cbMaxValueExtents, aid("sbMaxValueExtents"), cbMinExtentSize, aid("peMinExtentSize")},
           form.Storage);
    // The next extent has a rule of its own, apart from the other storage boxes above.
    enable({cbNextSizeExtent, aid("peNextSizeExtent")}, form.NextExtent);
    enable({rbAuto, rbUniform, rbDefault}, form.AllocationGroup);
    enable({chAutoSegment}, form.AutoSegment);
    enable({rbDictionary, rbLocally}, form.ExtentChoice);
    enable({rgType}, !IsExistingObject());
}

void TfmTableSpaceView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    tsObjects->SetTabVisible(IsExistingObject());
    // The rules depend on whether the object exists, so they run again whenever the tabs are
    // updated.
    ApplyRules();
}

void TfmTableSpaceView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    for (QComboBox* box : StorageBoxes()) {
        box->setCurrentIndex(0);
        box->setEditText(Default);
    }
    rgType->SetItemIndex(int(TablespaceContents::Permanent));
    chLogging->setChecked(true);
    chOnline->setChecked(true);
    rbAuto->setChecked(true);
    chAutoSegment->setChecked(true);
    rbLocally->setChecked(true);
    m_files.clear();
    // There is nothing on the server to fetch, so the empty list counts as the real one.
    m_filesTaken = true;
    // Any status but None lets ApplyRules unlock chOnline, and any but Offline lets FilesEditable
    // allow the files.
    m_status = TablespaceStatus::Online;
    FillFiles();
}

void TfmTableSpaceView::LoadItem(TOraTablespace& tablespace)
{
    const TOraTableSpaceProperties& details = tablespace.GetProperties();
    // An empty property shows the first item, and TablespaceStorageValue turns "DEFAULT" back into
    // an empty value on saving.
    const auto show = [](QComboBox* box, const QString& text) {
        if (text.isEmpty()) {
            box->setCurrentIndex(0);
            box->setEditText(box->itemText(0));
        } else {
            box->setEditText(text);
        }
    };
    show(cbInitSizeExtent, details.DefaultStorage.Initial);
    show(cbNextSizeExtent, details.DefaultStorage.Next);
    show(cbIncrease, details.DefaultStorage.PctIncrease);
    show(cbMinExtents, details.DefaultStorage.MinExtents);
    show(cbMaxValueExtents, details.DefaultStorage.MaxExtents);
    show(cbMinExtentSize, details.MinExtentLength);
    show(cbBlockSize, details.BlockSize);
    rgType->SetItemIndex(int(*details.Contents));
    chLogging->setChecked(details.Logging);
    chForceLogging->setChecked(details.ForceLogging);
    chBigFile->setChecked(details.FileKind == TablespaceFileKind::BigFile);
    chCompress->setChecked(details.DefaultCompression);
    // Kept beside the check box, which looks the same for Offline and None.
    m_status = details.Status;
    chOnline->setChecked(details.Status == TablespaceStatus::Online);
    chFlashback->setChecked(details.Flashback);
    chReadOnly->setChecked(details.ReadOnly);
    (details.ExtentManagement == TablespaceExtents::Dictionary ? rbDictionary : rbLocally)->setChecked(true);
    using enum TablespaceAllocation;
    (details.AllocationType == User      ? rbDefault
     : details.AllocationType == Uniform ? rbUniform
                                         : rbAuto)
        ->setChecked(true);
    chAutoSegment->setChecked(details.SegmentSpaceManagement == TablespaceSegmentSpace::Auto);
    m_files.clear();
    // While this is false StoreItem leaves the files alone, so it must be reset together with the
    // list.
    m_filesTaken = false;
    if (details.Files.Loaded)
        TakeFiles();
    else
        FillFiles();
    tlObjects->Clear();
    // The segments of the previous tablespace are gone, and the page fills again when it is next
    // loaded.
    m_objectsFilled = false;
    // Runs last, so that the rules see the completely filled form and the new m_status.
    ApplyRules();
}

void TfmTableSpaceView::TakeFiles()
{
    // Once taken, the list may hold the user's edits, and fetching it again would overwrite them.
    if (m_filesTaken || !IsExistingObject())
        return;
    TOraTableSpaceProperties& details = EditedItem().GetProperties();
    if (details.Files.Files->isEmpty())
        details.LoadFiles();
    m_files = *details.Files.Files;
    // If the files still do not count as loaded, the next visit tries again and StoreItem does not
    // write the list.
    m_filesTaken = details.Files.Loaded;
    FillFiles();
}

void TfmTableSpaceView::FillFiles()
{
    WhileLoading([this] {
        // The focus is kept by index because Clear removes the nodes. If row 4 had it and three
        // rows remain, min(4, 2) picks row 2, the last one.
        const int focused = tlFiles->FocusedNode() ? tlFiles->FocusedNode()->Index() : 0;
        tlFiles->BeginUpdate();
        tlFiles->Clear();
        for (const TOraFileSpecification& file : m_files)
            tlFiles->Add({file.FileName, Grouped(file.Size), file.Reuse, file.Extend == AutoExtend::On,
                          Grouped(file.Next), file.Unlimited, Grouped(file.MaxSize)});
        tlFiles->EndUpdate();
        if (tlFiles->Count() > 0)
            tlFiles->SetFocusedNode(tlFiles->Node(std::min(focused, tlFiles->Count() - 1)));
    });
}

bool TfmTableSpaceView::FilesEditable() const
{
    // A new big-file tablespace can still have its file set up; only an existing one is closed to
    // changes.
    return m_status != TablespaceStatus::Offline && !(IsExistingObject() && chBigFile->isChecked());
}

void TfmTableSpaceView::ObjectActionsUpdate()
{
    TObjectEditor::ObjectActionsUpdate();
    const bool editable = FilesEditable() && !ReadOnly();
    const TTreeNode* row = tlFiles->FocusedNode();
    aAddFile->setEnabled(editable);
    aEditFile->setEnabled(editable && row);
    // Before release 10 a file that the server has cannot be dropped.
    const TOraDatabase* database = GetManagerDatabase();
    const bool dropsFiles = database && database->ServerVersion >= Oracle10g;
    // An empty LoadedName marks a file added on this form, which can go on any release. An index
    // outside m_files gives a default entry, not a failure.
    const bool deletable = editable && row && (dropsFiles || m_files.value(row->Index()).LoadedName.isEmpty());
    aDeleteFile->setEnabled(deletable);
    // Before release 10 the command disappears on a file that the server has, and shows again on a
    // newly added one or when no row is focused. From release 10 on it stays visible and is merely
    // disabled, except for an existing big-file tablespace, where it is hidden.
    aDeleteFile->setVisible(!(IsExistingObject() && chBigFile->isChecked()) && (deletable || dropsFiles || !row));
    // The files of an offline or big-file tablespace are not changed here, so their group goes with its commands.
    if (Pages->ActivePage() == tsFiles)
        ngObject->setVisible(FilesEditable());
    // The commands wear the picture of the focused segment's kind.
    const ObjectKind segment = FocusedSegment().Kind;
    aEditSegment->setEnabled(segment != ObjectKind::None);
    aDropSegment->setEnabled(segment != ObjectKind::None && !ReadOnly());
    // The exchange remembers the new kind while comparing it with the old, so icons are set only
    // on a change. With no segment focused the remembered kind is left alone, and it still matches
    // the icons shown.
    if (segment != ObjectKind::None && segment != std::exchange(m_segmentIconKind, segment)) {
        aEditSegment->setIcon(KindIcon(segment, KindAction::Edit));
        aDropSegment->setIcon(KindIcon(segment, KindAction::Drop));
    }
    tlObjects->setContextMenuPolicy(tlObjects->Count() > 0 ? Qt::ActionsContextMenu : Qt::NoContextMenu);
}

void TfmTableSpaceView::AddFile()
{
    Pages->SetActivePage(tsFiles);
    // The dialog is given m_files itself. The focus below goes to the last row, so a new file has
    // to be added at the end.
    if (!ShowNewDataFileDialog(m_files, GetDatabase()))
        return;
    FillFiles();
    tlFiles->SetFocusedNode(tlFiles->Node(tlFiles->Count() - 1));
    SetModified(true);
}

void TfmTableSpaceView::EditFile()
{
    Pages->SetActivePage(tsFiles);
    const TTreeNode* row = tlFiles->FocusedNode();
    if (!row || !aEditFile->isEnabled() || row->Index() >= m_files.size())
        return;
    TOraFileSpecification& file = m_files[row->Index()];
    // The dialog changes the entry in place, so a copy is needed to tell whether confirming it
    // changed anything.
    const TOraFileSpecification before = file;
    if (!ShowDataFileDialog(file, GetDatabase()))
        return;
    FillFiles();
    if (!(file == before))
        SetModified(true);
}

void TfmTableSpaceView::DeleteFile()
{
    Pages->SetActivePage(tsFiles);
    const TTreeNode* row = tlFiles->FocusedNode();
    if (!row || !aDeleteFile->isEnabled())
        return;
    // The index is used before FillFiles, which destroys the row.
    m_files.removeAt(row->Index());
    FillFiles();
    SetModified(true);
}

void TfmTableSpaceView::FillObjects()
{
    // Filled once for each loaded tablespace, and LoadItem clears the flag. A new tablespace has
    // no segments to show.
    if (m_objectsFilled || !IsExistingObject())
        return;
    m_objectsFilled = true;
    TOraTableSpaceProperties& details = EditedItem().GetProperties();
    details.LoadSegments();
    tlObjects->BeginUpdate();
    tlObjects->Clear();
    // The size column is left empty. The last value is the raw segment kind, while the icon comes
    // from the type's text.
    for (const TOraSegmentObject& segment : details.Segments)
        tlObjects->Add({segment.Owner, segment.ObjectName, segment.ObjectTypeText, QVariant(), segment.Created,
                        segment.LastDDLTime, int(segment.ObjectKind)},
                       IconKindOf(segment.ObjectTypeText));
    tlObjects->EndUpdate();
    if (tlObjects->Count() > 0)
        tlObjects->SetFocusedNode(tlObjects->Node(0));
}

TExplorerObject TfmTableSpaceView::FocusedSegment() const
{
    const TTreeNode* row = tlObjects->FocusedNode();
    // On any other page nothing counts as focused, which also disables the two segment commands
    // there.
    if (!row || Pages->ActivePage() != tsObjects)
        return {};
    const ObjectKind kind = EditableKindOf(SegmentKind(row->Value(ColSegmentKind).toInt()));
    if (kind == ObjectKind::None)
        return {};
    return TExplorerObject(GetManagerDatabase(), kind, row->Text(ColSegmentName), row->Text(ColOwner));
}

void TfmTableSpaceView::DropSegment()
{
    const TExplorerObject segment = FocusedSegment();
    if (segment.Kind == ObjectKind::None || !ConfirmObjectDrop(segment.Kind, false, segment.GetCaption()))
        return;
    // Names that have expired are refreshed first, so that the lookup below works on a current
    // list.
    if (TOraCollectionBase* list = GetDatabase().GetCollection(ObjectKindToCollectionKind(segment.Kind)))
        list->RefreshNamesIfExpired();
    TOraCollectionItemBase* item = segment.FindMetaObject();
    // An object that is not found is left alone, and its row stays.
    if (!item)
        return;
    // An open window on the object is closed before the item it shows is deleted.
    if (TfmBaseChild* editor = FindOpenDBChildWindow(TExplorerObject::CreateFromItem(*item).Key()))
        editor->Shell()->close();
    TOraCollectionBase& items = item->GetOwnerCollection();
    TMetaObject& holder = items.GetOwnerObject();
    // This only records the deletion; ApplyChanges carries it out.
    items.DeleteItem(item->Index(), true);
    // After any failure the recorded deletion is discarded, or a later ApplyChanges on the same
    // holder could carry it out. A rollback ends the command quietly, while other errors go on to
    // the caller.
    try {
        holder.ApplyChanges();
    } catch (const ETransactionRollback&) {
        holder.DiscardChanges();
        return;
    } catch (...) {
        holder.DiscardChanges();
        throw;
    }
    // Reached only when the drop succeeded, so the explorer and the list never lose an object that
    // is still there.
    Explorer().RemoveObjectNode(segment);
    if (TTreeNode* row = tlObjects->FocusedNode())
        row->Delete();
}

void TfmTableSpaceView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    // Only a new tablespace must have a file here. For an existing one m_files may be empty simply
    // because its page was never opened.
    if (!IsExistingObject())
        Require(!m_files.isEmpty(), tlFiles, Tr(FilesBand));
}

void TfmTableSpaceView::StoreItem(TOraTablespace& tablespace)
{
    TOraTableSpaceProperties& details = tablespace.GetProperties();
    // Files that were never shown are left as the server has them.
    if (m_filesTaken || tablespace.IsNew())
        details.Files.Files = m_files;
    // Boxes locked by the rules give empty values here, so a number left in one of them is not
    // stored.
    details.MinExtentLength = TablespaceStorageValue(*cbMinExtentSize);
    details.BlockSize = TablespaceStorageValue(*cbBlockSize);
    details.DefaultStorage.Initial = TablespaceStorageValue(*cbInitSizeExtent);
    details.DefaultStorage.Next = TablespaceStorageValue(*cbNextSizeExtent);
    details.DefaultStorage.MinExtents = TablespaceStorageValue(*cbMinExtents);
    details.DefaultStorage.MaxExtents = TablespaceStorageValue(*cbMaxValueExtents);
    details.DefaultStorage.PctIncrease = TablespaceStorageValue(*cbIncrease);
    // The rules can lock a box that is still checked, so a locked one counts as off. The same goes
    // for forced logging and read-only, whereas logging and flashback are stored as they are
    // shown.
    details.DefaultCompression = chCompress->isEnabled() && chCompress->isChecked();
    details.ForceLogging = chForceLogging->isEnabled() && chForceLogging->isChecked();
    details.Logging = chLogging->isChecked();
    // With neither button checked this stores None, where Choices would say local.
    details.ExtentManagement = rbDictionary->isChecked() ? TablespaceExtents::Dictionary
                               : rbLocally->isChecked()  ? TablespaceExtents::Local
                                                         : TablespaceExtents::None;
    details.AllocationType = Choices().Allocation;
    details.FileKind = chBigFile->isChecked() ? TablespaceFileKind::BigFile : TablespaceFileKind::SmallFile;
    details.Contents = Choices().Type;
    // None says that the choice does not apply, and Manual that it was open and left unchecked.
    details.SegmentSpaceManagement = !chAutoSegment->isEnabled()  ? TablespaceSegmentSpace::None
                                     : chAutoSegment->isChecked() ? TablespaceSegmentSpace::Auto
                                                                  : TablespaceSegmentSpace::Manual;
    // The locked case comes first, since an unchecked box would otherwise turn a status of None
    // into Offline.
    details.Status = !chOnline->isEnabled()  ? TablespaceStatus::None
                     : chOnline->isChecked() ? TablespaceStatus::Online
                                             : TablespaceStatus::Offline;
    details.ReadOnly = chReadOnly->isEnabled() && chReadOnly->isChecked();
    details.Flashback = chFlashback->isChecked();
}

} // namespace quillon
