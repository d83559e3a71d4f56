/*
 * Edits one column of a table, or a column description that belongs to no table yet. TFieldFrame
 * turns a TOraFieldInfo into controls with LoadFromInfo and back with ReadToInfo; in between, its
 * Update methods keep type, virtual, identity and default settings from contradicting one another.
 * TfmField wraps the frame and, on OK, either writes the info back to its caller or applies it to
 * the table. The database has to be bound before the frame is initialised, since its version
 * decides which types and options are offered. The functions at the end look up the table, run the
 * dialog and have the explorer refresh the columns.
 */
#include "editors/columns/field_dialog.h"

#include "controls/core/busy_cursor.h"
#include "controls/icons.h"
#include "controls/panels/page_control.h"
#include "foundation/ask_to_save.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/core/ora_meta.h"
#include "metadata/core/sql_format.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/sequences/sequence.h"
#include "metadata/tables/table.h"
#include "server/editor_values.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "shell/names.h"
#include "sqleditor/frames/memo_frame.h"

#include <QKeyEvent>

namespace quillon {
namespace {

// The values index m_lastTypes, which remembers the last type chosen under each kind.
enum class TypeKind { Standard = 0, UserDefined = 1, Ansi = 2 };
constexpr int HelpContext = 5442;
constexpr int MaxNameLength = 128;
// Joined to a sequence name by ReadToInfo and stripped from it by LoadFromInfo.
constexpr char NextValue[] = ".NEXTVAL";

} // namespace

// The frame

TFieldFrame::TFieldFrame(QWidget* parent) : TBaseFrame(parent)
{
    edColumn->setMaxLength(MaxNameLength);
    rbStandard->setChecked(true);
    edSize->setEnabled(false);
    edSize->SetValue(1);
    edScale->setEnabled(false);
    chGenerateAlways->setEnabled(false);
    cbUDTSchema->setEditable(false);
    cbType->setEditable(false);
    Lay(pcProps->AddPage(tsType),
        Column{Form{{"&Type", cbType}, {"&Size", edSize}, {"S&cale", edScale}},
               Row{Column{chNotNull, chUnique, chDefaultOnNull}, Column{chAutoincrement, chVirtual}}, Stretch{}});
    Lay(pcProps->AddPage(tsDefault), Flush{frmDefault});
    Lay(pcProps->AddPage(tsIdentity), Column{Form{{"Sc&hema", cbSchemaSeq}, {"Se&quence", cbSequence}},
                                             Row{chManual, chGenerateAlways, Stretch{}}, IdentityFrame, Stretch{}});
    Lay(pcProps->AddPage(tsDescription), Flush{mmDesc});
    Lay(this,
        Column{Form{{"Column &name", edColumn}},
               Group{gbKind, Column{rbStandard, rbUDT, rbAnsiTypes, Form{{"Schema", cbUDTSchema}}}}, Grow{pcProps}});
    // Shown by UpdateIdentity once autoincrement is checked.
    tsIdentity->SetTabVisible(false);

    // Switching kinds changes two buttons, the one going off and the one going on; only the latter
    // refills the list, so it happens once.
    for (QRadioButton* button : {rbStandard, rbUDT, rbAnsiTypes})
        WhenChanged(button, [this, button] {
            if (button->isChecked()) {
                FillTypeList();
                SetModified();
            }
        });
    WhenChanged(cbType, [this] { TypeChanged(); });
    // FillUserTypes does nothing without this flag, so a new schema has to raise it.
    WhenChanged(cbUDTSchema, [this] {
        m_reloadUserTypes = true;
        FillUserTypes();
        SetModified();
    });
    WhenChanged(cbSchemaSeq, [this] {
        FillSequences();
        SetModified();
    });
    // The same page holds the default of an ordinary column and the expression of a virtual one,
    // so only its caption changes. A virtual column cannot be an autoincrement column, hence the
    // update.
    WhenChanged(chVirtual, [this] {
        tsDefault->SetCaption(chVirtual->isChecked() ? GetLocalizedText("sColumnExpression", "Column Expression")
                                                     : GetLocalizedText("sDefault", "Default"));
        UpdateAutoincrement();
        SetModified();
    });
    WhenChanged(chAutoincrement, [this] {
        UpdateIdentity();
        SetModified();
    });
    // Generate always is an option of a manual identity only, so it is cleared when the column
    // goes over to a sequence.
    WhenChanged(chManual, [this] {
        if (!chManual->isChecked())
            chGenerateAlways->setChecked(false);
        UpdateIdentity();
        SetModified();
    });
    WhenChanged(chGenerateAlways, [this] {
        UpdateDefaultOnNull();
        SetModified();
    });
    WhenChanged({edColumn, edSize, edScale, chNotNull, chUnique, chDefaultOnNull, cbSequence},
                [this] { SetModified(); });
    frmDefault->OnContentChanged.Subscribe(this, [this] { SetModified(); });
    mmDesc->OnContentChanged.Subscribe(this, [this] { SetModified(); });
}

void TFieldFrame::FrameActionsUpdate()
{
    UpdateOkButton();
}

// Without a database the frame behaves as for a server just above Oracle12c, which lets the
// identity options be offered.
int TFieldFrame::ServerVersion() const
{
    return m_database ? *m_database->ServerVersion : Oracle12c + 1;
}

// Refills everything that depends on the server. Binding the same database again does nothing, so
// the user's selections and the lists are left alone.
void TFieldFrame::BindDatabase(TOraDatabase* database)
{
    if (database == m_database)
        return;
    m_database = database;
    IdentityFrame->SetServerVersion(ServerVersion());
    FillSchemas(*cbUDTSchema);
    FillSchemas(*cbSchemaSeq);
    FillTypeList();
}

// Refills the list but keeps the selected schema, or takes the current one if none was selected. A
// schema missing from the server's list is put first, so that the selection is never lost. Signals
// are blocked, or clearing the box would set off the reloading of types or sequences.
void TFieldFrame::FillSchemas(QComboBox& combo)
{
    const QSignalBlocker quiet(&combo);
    const QString selected = combo.currentText();
    combo.clear();
    for (const QString& name : Server().GetSchemaNames(m_database))
        combo.addItem(KindIcon(ObjectKind::Schema), name);
    const QString wanted = selected.isEmpty() ? Server().GetCurrentSchema(m_database) : selected;
    if (combo.findText(wanted) < 0)
        combo.insertItem(0, wanted);
    combo.setCurrentIndex(combo.findText(wanted));
}

// Queries the types of the chosen schema, but only when user-defined types are on show and a
// reload was asked for; this keeps repeated calls from going to the server each time.
void TFieldFrame::FillUserTypes()
{
    if (!rbUDT->isChecked() || !m_reloadUserTypes || !m_database || cbUDTSchema->currentText().isEmpty())
        return;
    m_reloadUserTypes = false;
    const QString current = cbType->currentText();
    const QSignalBlocker quiet(cbType);
    cbType->clear();
    const TBusyCursor busy(true);
    const QStringList names = m_database->QueryTexts(FormatSQL(
        "SELECT TYPE_NAME FROM %s_TYPES WHERE OWNER = '%s' AND TYPECODE IN ('OBJECT', 'COLLECTION', 'XMLTYPE', "
        "'ANYDATA', 'ANYDATASET', 'ANYTYPE') ORDER BY TYPE_NAME",
        m_database->GetDictionaryPrefix(), cbUDTSchema->currentText()));
    for (const QString& name : names)
        cbType->addItem(KindIcon(ObjectKind::ObjectType), name);
    // A type that the query did not return stays selectable, so an existing column keeps its type.
    // With no current type, findText gives -1 and the first entry is taken instead.
    if (!current.isEmpty() && cbType->findText(current) < 0)
        cbType->insertItem(0, current);
    cbType->setCurrentIndex(std::max(0, cbType->findText(current)));
}

// Lists the sequences of the chosen schema and keeps the current one, adding it if it is not among
// them. Unlike with user types, nothing is selected when there was no current sequence, so none is
// attached by accident.
void TFieldFrame::FillSequences()
{
    if (!m_database)
        return;
    const QString current = cbSequence->currentText();
    const QSignalBlocker quiet(cbSequence);
    cbSequence->clear();
    auto& sequences = m_database->Get<TOraSequences>();
    for (const QString& name : sequences.GetNameList(cbSchemaSeq->currentText()))
        cbSequence->addItem(KindIcon(ObjectKind::Sequence), name);
    if (!current.isEmpty() && cbSequence->findText(current) < 0)
        cbSequence->insertItem(0, current);
    cbSequence->setCurrentIndex(cbSequence->findText(current));
}

static TypeKind CheckedKind(const TFieldFrame& frame)
{
    return frame.rbUDT->isChecked()         ? TypeKind::UserDefined
           : frame.rbAnsiTypes->isChecked() ? TypeKind::Ansi
                                            : TypeKind::Standard;
}

// Rebuilds the type list for the checked kind and selects the type last used under it: after
// NUMBER, a look at the ANSI types and back gives NUMBER again. Signals stay blocked meanwhile, so
// that TypeChanged runs once at the end and not for a half-filled list.
void TFieldFrame::FillTypeList()
{
    const TypeKind kind = CheckedKind(*this);
    cbUDTSchema->setEnabled(kind == TypeKind::UserDefined);
    {
        const QSignalBlocker quiet(cbType);
        cbType->clear();
        // User-defined types may also be typed in, since the list can lack them; the other kinds
        // allow only what is listed.
        cbType->setEditable(kind == TypeKind::UserDefined);
        if (kind == TypeKind::UserDefined) {
            m_reloadUserTypes = true;
            if (!m_lastTypes[int(kind)].isEmpty())
                cbType->addItem(m_lastTypes[int(kind)]);
        } else {
            const QList<OraDataType> types =
                kind == TypeKind::Ansi ? OraAnsiTypeList() : OraBuiltInTypeList(ServerVersion());
            for (OraDataType type : types)
                cbType->addItem(FormatOraDataType(type));
        }
        cbType->setCurrentIndex(cbType->findText(m_lastTypes[int(kind)]));
    }
    FillUserTypes();
    TypeChanged();
}

// None stands for a user-defined type as well as for no selection, so callers that must tell them
// apart ask rbUDT.
OraDataType TFieldFrame::SelectedType() const
{
    if (rbUDT->isChecked() || cbType->currentIndex() < 0)
        return OraDataType::None;
    return OraDataTypeFromName(cbType->currentText());
}

// Remembers the type for its kind and resets size and scale to the limits of the type. The earlier
// numbers are lost, so code that loads a column has to set them after the type.
void TFieldFrame::TypeChanged()
{
    if (!cbType->currentText().trimmed().isEmpty())
        m_lastTypes[int(CheckedKind(*this))] = cbType->currentText();
    const OraDataType type = SelectedType();
    const TOraTypeLimits limits = OraDataTypeLimits(type, ServerVersion());
    edSize->setEnabled(TypeTakesSize(type));
    // The upper bound is never below the lower one: limits of 1 and 0 give the range 1 to 1.
    edSize->SetRange(limits.MinSize, std::max(limits.MinSize, limits.MaxSize));
    edSize->SetValue(limits.DefaultSize);
    edScale->setEnabled(TypeTakesPrecisionAndScale(type));
    edScale->SetRange(limits.MinScale, limits.MaxScale);
    edScale->SetValue(0);
    UpdateAutoincrement();
    SetModified();
}

// Autoincrement is offered only for a standard NUMBER column that is not virtual, and not for an
// existing column with a manual identity. Where it is no longer allowed it is also unchecked, so
// that a disabled box does not keep a stale choice.
void TFieldFrame::UpdateAutoincrement()
{
    const bool allowed = rbStandard->isChecked() && cbType->currentText() == u"NUMBER"
                         && !(m_existing && chManual->isChecked()) && !chVirtual->isChecked();
    chAutoincrement->setEnabled(allowed);
    if (!allowed && chAutoincrement->isChecked())
        chAutoincrement->setChecked(false);
}

void TFieldFrame::UpdateIdentity()
{
    const bool on = chAutoincrement->isChecked();
    // Above Oracle12c the identity page takes the place of the default page, as a column cannot
    // have both. ReadToInfo relies on this when it decides where the default value comes from.
    if (ServerVersion() > Oracle12c) {
        tsIdentity->SetTabVisible(on);
        tsDefault->SetTabVisible(!on);
    }
    // A manual identity has options of its own, while the other form takes its numbers from a
    // chosen sequence; only one set of controls is open at a time.
    const bool manual = chManual->isChecked();
    IdentityFrame->SetOptionsEnabled(manual);
    cbSchemaSeq->setEnabled(!manual);
    cbSequence->setEnabled(!manual);
    chGenerateAlways->setEnabled(manual);
    // The sequences are read on first need, so that columns without autoincrement cost no query.
    if (on && !manual && cbSequence->count() == 0)
        FillSequences();
    UpdateDefaultOnNull();
    // Virtual and autoincrement exclude each other, and the virtual box opens only for a new
    // column. The property carries that fact from the Init methods.
    chVirtual->setEnabled(!on && chVirtual->property("newColumn").toBool());
}

// Default on null is meaningless for an identity that is always generated, so the box is cleared
// and disabled while both the identity page is shown and generate always is checked.
void TFieldFrame::UpdateDefaultOnNull()
{
    const bool enabled = !tsIdentity->TabVisible() || !chGenerateAlways->isChecked();
    chDefaultOnNull->setEnabled(enabled);
    if (!enabled)
        chDefaultOnNull->setChecked(false);
}

// Needs a name and a type that are more than blanks. It is run with the regular action update, so
// the handlers need not call it.
void TFieldFrame::UpdateOkButton() const
{
    if (m_okButton)
        m_okButton->setEnabled(isEnabled() && !edColumn->text().trimmed().isEmpty()
                               && !cbType->currentText().trimmed().isEmpty());
}

// Prepares the frame for a column of a table. A null field means a new column, and then the
// default name is expected to be non-empty, since it is what opens the virtual box. m_existing
// must be set before LoadFromInfo, which locks controls by it.
void TFieldFrame::InitFrameForTable(QPushButton* okButton, const QString& defaultName, TOraFieldBase* field)
{
    const int version = ServerVersion();
    chVirtual->setVisible(version > Oracle11g);
    chVirtual->setProperty("newColumn", !defaultName.isEmpty());
    chVirtual->setEnabled(!defaultName.isEmpty());
    chDefaultOnNull->setVisible(version > Oracle12c);
    m_okButton = okButton;
    m_existing = field != nullptr;
    pcProps->SetActivePage(tsType);
    LoadFromInfo(field ? FieldToInfo(*field) : TOraFieldInfo{.Name = defaultName});
    // Before Oracle10g the name of an existing column cannot be edited here.
    edColumn->setEnabled(!(m_existing && version < Oracle10g));
}

// Prepares the frame for a column that exists only as a description; it counts as new, so none of
// the locks for existing columns apply.
void TFieldFrame::InitFrame(QPushButton* okButton, const TOraFieldInfo& info)
{
    m_okButton = okButton;
    m_existing = false;
    chVirtual->setProperty("newColumn", true);
    pcProps->SetActivePage(tsType);
    LoadFromInfo(info);
}

// Fills the controls in the order of their dependencies: kind and type first, then size and scale,
// then the identity settings. The loading flag is raised throughout and restored on leaving, and
// the modified flag is cleared last, as the handlers may have touched it on the way.
void TFieldFrame::LoadFromInfo(const TOraFieldInfo& info)
{
    const QScopedValueRollback loading(m_loading, true);
    const int version = ServerVersion();
    edColumn->setText(info.Name);
    if (info.IsUserType) {
        // Stored before the list is filled, because FillTypeList selects the remembered type.
        m_lastTypes[int(TypeKind::UserDefined)] = info.TypeName;
        if (cbUDTSchema->findText(info.TypeOwner) < 0)
            cbUDTSchema->insertItem(0, info.TypeOwner);
        cbUDTSchema->setCurrentIndex(cbUDTSchema->findText(info.TypeOwner));
        rbUDT->setChecked(true);
        FillTypeList();
    } else {
        // A known type that is not built in belongs to the ANSI list. With no type at all the
        // standard list is shown and its remembered type stays.
        const bool ansi = info.DataType != OraDataType::None && !IsOraBuiltInDataType(info.DataType);
        const TypeKind kind = ansi ? TypeKind::Ansi : TypeKind::Standard;
        if (info.DataType != OraDataType::None)
            m_lastTypes[int(kind)] = FormatOraDataType(info.DataType);
        (ansi ? rbAnsiTypes : rbStandard)->setChecked(true);
        // Called outright because the button may have been checked already, in which case Qt sends
        // no signal. It also resets size and scale, so both are set after it.
        FillTypeList();
        const OraDataType type = info.DataType;
        if (TypeTakesSize(type))
            edSize->SetValue(ColumnSizeValue(type, info.Length, info.Precision, info.Scale));
        if (TypeTakesPrecisionAndScale(type))
            edScale->SetValue(info.Scale);
    }
    chNotNull->setChecked(!info.Nullable);
    chUnique->setChecked(info.Unique);
    mmDesc->LoadText(info.Comment);
    // For an identity the default value is the sequence expression, which is taken apart below and
    // must not show up as a default.
    frmDefault->LoadText(info.Identity ? QString() : info.DefaultValue);
    chVirtual->setVisible(!chVirtual->isHidden() && version >= Oracle11g + 1);
    chVirtual->setChecked(info.Virtual);
    chDefaultOnNull->setVisible(!chDefaultOnNull->isHidden() && version >= Oracle12c + 1);
    chDefaultOnNull->setChecked(info.DefaultOnNull);
    chManual->setChecked(info.ManualIdentity);
    chGenerateAlways->setChecked(info.GeneratedAlways);
    if (info.Identity && !info.ManualIdentity) {
        // The sequence is found in the default value. HR.EMP_SEQ.NEXTVAL loses its ending and
        // gives the owner HR and the name EMP_SEQ; from EMP_SEQ.NEXTVAL only the first part is
        // filled, so it is the name, and the selected schema stays.
        const TNameParts parts = TOraMeta::ParseQualifiedName(
            QString(info.DefaultValue).remove(NextValue, Qt::CaseInsensitive), true, false);
        const QString owner = parts.Second.isEmpty() ? QString() : parts.First;
        const QString name = parts.Second.isEmpty() ? parts.First : parts.Second;
        if (!owner.isEmpty()) {
            if (cbSchemaSeq->findText(owner) < 0)
                cbSchemaSeq->insertItem(0, owner);
            cbSchemaSeq->setCurrentIndex(cbSchemaSeq->findText(owner));
        }
        // Read after the schema is set, as the list belongs to it; a sequence that is not listed
        // is then added so that it can be selected.
        FillSequences();
        if (!name.isEmpty() && cbSequence->findText(name) < 0)
            cbSequence->insertItem(0, name);
        cbSequence->setCurrentIndex(cbSequence->findText(name));
    }
    IdentityFrame->SetServerVersion(version);
    IdentityFrame->SetOptionsText(info.IdentityOptions);
    chAutoincrement->setChecked(info.Identity);
    // Called directly, because setting a box to the state it already has sends no signal, and the
    // pages would keep their former visibility.
    UpdateIdentity();
    // An existing manual identity can be neither turned into a sequence nor switched off here.
    const bool locked = m_existing && info.ManualIdentity;
    chManual->setEnabled(!locked);
    if (locked)
        chAutoincrement->setEnabled(false);
    m_modified = false;
}

// Collects the controls into a fresh info, leaving members that do not apply at their defaults.
// Hidden or disabled options count as not chosen, even if their box is still checked.
TOraFieldInfo TFieldFrame::ReadToInfo() const
{
    TOraFieldInfo info;
    info.Name = edColumn->text().trimmed();
    // Asks isHidden and not isVisible, which would be false as soon as another page is in front.
    const bool autoincrement =
        !chAutoincrement->isHidden() && chAutoincrement->isEnabled() && chAutoincrement->isChecked();
    if (rbUDT->isChecked()) {
        info.IsUserType = true;
        info.TypeOwner = cbUDTSchema->currentText();
        info.TypeName = cbType->currentText().trimmed();
    } else {
        const OraDataType type = SelectedType();
        info.DataType = type;
        // The size box stands for the length, the precision or, for types that have only a scale,
        // the scale. NUMBER(10,2) gives Precision 10 from the size box and Scale 2 from the scale
        // box.
        if (OraDataTypeHasLength(type)) {
            info.Length = int(edSize->Value());
        } else if (OraDataTypeHasPrecision(type)) {
            info.Precision = int(edSize->Value());
            if (OraDataTypeHasScale(type))
                info.Scale = int(edScale->Value());
        } else if (OraDataTypeHasScale(type)) {
            info.Scale = int(edSize->Value());
        }
        info.Virtual = !chVirtual->isHidden() && chVirtual->isChecked();
        info.GeneratedAlways = autoincrement && chGenerateAlways->isChecked();
        info.ManualIdentity = chManual->isChecked();
        info.IdentityOptions = chManual->isChecked() ? IdentityFrame->GetOptionsText() : QString();
        // The sequence becomes the default value. It is not overwritten below, because
        // UpdateIdentity has hidden the default page in this case.
        if (autoincrement && !chManual->isChecked() && ServerVersion() > Oracle12c
            && !cbSequence->currentText().isEmpty())
            info.DefaultValue = QuoteQualifiedName(cbSequence->currentText(), cbSchemaSeq->currentText()) + NextValue;
    }
    info.Identity = autoincrement;
    if (tsDefault->TabVisible())
        info.DefaultValue = WithCrLf(frmDefault->GetText()).trimmed();
    info.DefaultOnNull = !chDefaultOnNull->isHidden() && chDefaultOnNull->isEnabled() && chDefaultOnNull->isChecked();
    info.Unique = chUnique->isChecked();
    info.Nullable = !chNotNull->isChecked();
    info.Comment = mmDesc->GetText();
    return info;
}

// The dialog

TfmField::TfmField(TOraDatabase& database, TOraTable& table, TOraTableField* field, const QString& defaultName)
    : m_database(database), m_table(&table), m_field(field), m_addsColumn(field == nullptr)
{
    // Has to come before the frame is initialised, as it binds the database whose version the
    // frame asks for.
    Layout();
    SetCaption(field ? FormatLocalizedText("sEditFieldCaption", "Edit field \"%s\"", field->GetName())
                     : GetLocalizedText("sAddFieldCaption", "Add new field"));
    frmField->InitFrameForTable(frmButtons->buOK, defaultName, field);
    SelectName();
}

TfmField::TfmField(TOraDatabase& database, TOraFieldInfo& info) : m_database(database), m_info(&info)
{
    Layout();
    SetCaption(FormatLocalizedText("sEditFieldCaption", "Edit field \"%s\"", info.Name));
    frmField->InitFrame(frmButtons->buOK, info);
    SelectName();
}

void TfmField::SelectName()
{
    // A proposed name is replaced by what the user types, not extended.
    if (frmField->edColumn->isEnabled()) {
        frmField->edColumn->setFocus();
        frmField->edColumn->selectAll();
    }
}

// Shared by both constructors.
void TfmField::Layout()
{
    SetHelpContext(this, HelpContext);
    Lay(this, Column{Grow{frmField}, frmButtons});
    frmField->BindDatabase(&m_database);
    // The button must not close the dialog by itself; the handler does so only after Accept has
    // succeeded, and otherwise the user stays with the entries.
    SetButtonResult(frmButtons->buOK, ModalResult::None);
    WhenClicked(frmButtons->buOK, [this] {
        if (Accept())
            SetModalResult(ModalResult::Ok);
    });
    // The filter gives both text editors a way out by keyboard and tells when the comment has the
    // focus.
    for (TSQLUniMemo* memo : {frmField->mmDesc->Memo, frmField->frmDefault->Memo})
        memo->installEventFilter(this);
}

// While the comment has the focus OK is not the default button, so that Enter can start a new line
// there. Ctrl+Tab leaves an editor for the next control and Ctrl+Shift+Tab for the previous one,
// as plain Tab belongs to the text. Qt reports Shift+Tab as Backtab, so both forms are recognised,
// and returning true keeps the key from the editor.
bool TfmField::eventFilter(QObject* watched, QEvent* event)
{
    const bool comment = watched == frmField->mmDesc->Memo;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        frmButtons->buOK->setDefault(!(comment && event->type() == QEvent::FocusIn));
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<QKeyEvent&>(*event);
        const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
        if (tab && (key.modifiers() & Qt::ControlModifier)) {
            const bool back = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(!back);
            return true;
        }
    }
    return TfmDialog::eventFilter(watched, event);
}

// Checks the column and hands it over, to the caller's info or to the table. A type that cannot be
// part of a key is refused for a unique column before anything is written, with the type page
// brought forward so that the box can be focused. A user-defined type has no DataType to check and
// is passed over.
bool TfmField::Accept()
{
    if (const TOraFieldInfo info = frmField->ReadToInfo(); info.Unique && !info.IsUserType) {
        if (const QString problem = KeyColumnTypeProblem(info.Name, info.DataType); !problem.isEmpty()) {
            frmField->pcProps->SetActivePage(frmField->tsType);
            frmField->chUnique->setFocus();
            ShowErrorBox(problem);
            return false;
        }
    }
    if (m_info)
        *m_info = frmField->ReadToInfo();
    m_accepted = m_info || ApplyToTable();
    return m_accepted;
}

// After a successful OK, or without changes, the dialog closes unasked. Otherwise the user is
// asked, and saving goes through the same Accept as the button.
bool TfmField::FormCloseQuery()
{
    if (m_accepted || !frmField->IsModified())
        return true;
    return AskToSave(GetLocalizedText("sSaveChanges", "Save changes?"), [this] { return Accept(); });
}

bool TfmField::ApplyToTable()
{
    const TOraFieldInfo info = frmField->ReadToInfo();
    // m_field cannot tell this, as it is null both for a new column and for one that has gone
    // while the dialog was open.
    const bool isNew = m_addsColumn;
    if (!m_table || (!isNew && !m_field))
        throw EError(GetLocalizedText("sObjectNotFound", "The table or the column is no longer there."));
    TOraTableField& field = isNew ? m_table->GetFields().AddNewItem(info.Name) : *m_field;
    // An unchanged column counts as accepted without any statement being run.
    if (!isNew && !IsFieldChanged(field, info))
        return true;
    // Watches the item while the changes are applied, so that the cleanup below can tell whether
    // it is still there.
    const Handle<TOraTableField> applied = &field;
    const bool done = RunReportingErrors([&] {
        AssignInfoToField(field, info, *m_database.ServerVersion);
        field.ApplyChanges();
    });
    if (!done) {
        // A new column that could not be created is taken out of the list again, or the next
        // attempt would add a second one. An existing column stays, and the dialog remains open in
        // both cases.
        if (isNew && applied && m_table)
            m_table->GetFields().DeleteItem(applied->Index(), false);
        return false;
    }
    if (m_table)
        Explorer().LocateObject(TExplorerObject::CreateFromItem(*m_table));
    return true;
}

// The routines

namespace {

// Takes the key by value because it changes the kind: the caller's key may name something else
// than a table. Returns null if no table is found.
TOraTable* FindTable(TObjectKey key)
{
    key.Kind = ObjectKind::Table;
    auto* table = dynamic_cast<TOraTable*>(key.FindMetaObject());
    if (table)
        Server().CheckUnicodeName(*table);
    return table;
}

void ScheduleFieldsRefresh(const TObjectKey& table)
{
    Explorer().ScheduleObjectRefresh({.Object = table, .SubKind = CollectionKind::Fields});
}

} // namespace

// Returns true only if the column was added.
bool ShowAddFieldDialog(const TObjectKey& tableKey)
{
    TOraTable* table = FindTable(tableKey);
    if (!table)
        return false;
    TOraDatabase& database = table->GetDatabase();
    // The name proposed next must not clash with an existing column, so the list should be recent.
    table->GetFields().RefreshUnlessRecent();
    const QString name = MakeNewObjectName(table->GetFields(), "FIELD");
    // The table may be read again while the dialog is open; its key stays.
    const TObjectKey key = TObjectKey::Of(*table);
    const auto dialog = CreateForm<TfmField>(database, *table, nullptr, name);
    dialog->ShowModal();
    if (!dialog->WasAccepted())
        return false;
    ScheduleFieldsRefresh(key);
    return true;
}

// The name is both input and output: it selects the column and, after OK, holds the name entered,
// so that the caller can find the column after a rename.
bool ShowEditFieldDialog(const TObjectKey& tableKey, QString& fieldName)
{
    TOraTable* table = FindTable(tableKey);
    if (!table)
        return false;
    TOraTableFields& fields = table->GetFields();
    fields.LoadSingleColumnKeyFlags();
    TOraTableField* field = fields.FindItem(fieldName);
    if (!field)
        return false;
    Server().CheckUnicodeName(*field);
    const TObjectKey key = TObjectKey::Of(*table);
    const auto dialog = CreateForm<TfmField>(table->GetDatabase(), *table, field, QString());
    dialog->ShowModal();
    if (!dialog->WasAccepted())
        return false;
    // Taken from the dialog and not from the field, which may have been replaced in the meantime.
    fieldName = dialog->frmField->edColumn->text().trimmed();
    ScheduleFieldsRefresh(key);
    return true;
}

// Changes only the info, and only on OK; the database serves for the lists and the version.
bool EditFieldInfo(TOraFieldInfo& info, TOraDatabase& database)
{
    const auto dialog = CreateForm<TfmField>(database, info);
    dialog->ShowModal();
    return dialog->WasAccepted();
}

} // namespace quillon
