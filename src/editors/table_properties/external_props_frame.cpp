/*
 * Moves the external table settings between the controls and the frame's owner, which sets and
 * reads them through the accessors. Locations are kept as tree rows and handed over as two lists
 * matched by index. The access parameters editor is made on first use and then kept; it gets the
 * database and the field names at that moment, so both must be set before it is opened. Its text
 * is stored only when the user confirms, and the owner fetches it from there.
 */
#include "editors/table_properties/external_props_frame.h"

#include "controls/icons.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "metadata/external/directory.h"
#include "metadata/tables/table.h"

#include <QToolButton>

namespace quillon {
namespace {

// The order must match the columns set in the constructor and the cell order of every row added to
// the tree.
enum LocationColumn { tlDirectory, tlFileName };

/// A name of another case is another directory, where both are there.
void SelectText(QComboBox& combo, const QString& text)
{
    // An exact match goes first, so that of two names differing only in case the right one is
    // taken; only then is case ignored.
    int index = combo.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0)
        index = combo.findText(text, Qt::MatchFixedString);
    // A name that is not in the list is added, so that a table's directory stays visible. An empty
    // text is not added and clears the selection.
    if (index < 0 && !text.isEmpty())
        combo.addItem(Icon("db-directory"), text);
    combo.setCurrentIndex(index < 0 ? combo.findText(text) : index);
}

} // namespace

void TInstancesSpinButton::stepBy(int steps)
{
    auto* combo = qobject_cast<QComboBox*>(Target());
    if (combo) {
        if (combo->currentText().isEmpty())
            combo->setEditText("0");
        const QString text = combo->currentText().trimmed();
        bool isNumber = false;
        // Only the flag matters; the parsed number is thrown away. The text was trimmed before, so
        // blanks around a number do not stop the stepping.
        text.toLongLong(&isNumber);
        if (!isNumber && !SameText(text, u"DEFAULT") && !SameText(text, u"UNLIMITED"))
            return;
    }
    TSpinButton::stepBy(steps);
}

TExternalPropsFrame::TExternalPropsFrame(QWidget* parent) : TBaseFrame(parent)
{
    buAddMember->setDefaultAction(aAddDir);
    buDeleteMember->setDefaultAction(aDeleteDir);
    Lay(this, Column{Form{{"&Type", cbEType},
                          {"&Default directory name", cbDefaultDirectoryName},
                          {"Reject limit", Flush{Row{Grow{cbRejectLimit}, sbRejectLimit}}}},
                     Row{Group{gbDegree, Column{rbDefaultParalell, rbParalell, rbNoParalell}},
                         Group{gbParalell,
                               Form{{"Degree", seDegree}, {"Instances", Flush{Row{Grow{cbInstaces}, sbInstances}}}}}},
                     Row{"Locations:", Stretch{}, buAddMember, buDeleteMember}, Grow{tlLocations},
                     Row{Stretch{}, btnAccessParameters}});
    sbRejectLimit->Attach(cbRejectLimit, 1);
    sbInstances->Attach(cbInstaces);
    cbRejectLimit->setEditText("1");
    cbInstaces->setEditText("0");
    rbDefaultParalell->setChecked(true);
    // Checking a radio button from code emits no click, so the handlers below do not run for it
    // and the degree box has to be set here, as SetParallelMode also does.
    seDegree->setEnabled(false);
    tlLocations->SetColumns(
        {{"tlDirectory", "Directory", 160, Cell::Combo}, {"tlFileName", "Location", 0, Cell::Text}});
    // The list is read when the cell asks for it, so a database set later needs no change to the
    // column.
    tlLocations->Column(tlDirectory).OnGetItems = [this](const TTreeNode&) { return m_directories; };

    for (QRadioButton* button : {rbDefaultParalell, rbParalell, rbNoParalell})
        WhenClicked(button, [this] { seDegree->setEnabled(rbParalell->isChecked()); });
    WhenExecuted(aAddDir, [this] { AddLocation(); });
    WhenExecuted(aDeleteDir, [this] {
        if (TTreeNode* node = tlLocations->FocusedNode())
            node->Delete();
    });
    EnableWhen(aDeleteDir, [this] { return tlLocations->FocusedNode() != nullptr; });
    WhenClicked(btnAccessParameters, [this] { EditAccessParameters(); });
}

TExternalPropsFrame::~TExternalPropsFrame() = default;

void TExternalPropsFrame::SetDatabase(TOraDatabase* database)
{
    // Setting the same database again must not rebuild the combo box, which would lose the chosen
    // directory.
    if (database == m_database)
        return;
    m_database = database;
    m_directories = database ? database->Get<TOraDirectories>().GetNameList() : QStringList();
    cbDefaultDirectoryName->clear();
    for (const QString& name : m_directories)
        cbDefaultDirectoryName->addItem(Icon("db-directory"), name);
    // Qt selects the first item added to an empty combo box. Clearing the index leaves the
    // directory unchosen until somebody sets it.
    cbDefaultDirectoryName->setCurrentIndex(-1);
}

// Case is ignored, and a type that is not in the list leaves the current choice alone.
void TExternalPropsFrame::SetType(const QString& type)
{
    const int index = cbEType->findText(type, Qt::MatchFixedString);
    if (index >= 0)
        cbEType->setCurrentIndex(index);
}

void TExternalPropsFrame::DisableType()
{
    cbEType->setEnabled(false);
}

void TExternalPropsFrame::SetDefaultDirectory(const QString& directory)
{
    SelectText(*cbDefaultDirectoryName, directory);
}

// " default " gives an empty text, "unlimited" gives UNLIMITED, and 10 stays 10.
QString TExternalPropsFrame::Normalized(const QString& text)
{
    const QString trimmed = text.trimmed().toUpper();
    return trimmed == u"DEFAULT" ? QString() : trimmed;
}

// StoreParallel casts this number to ParallelMode, so 0, 1 and 2 must keep agreeing with that
// enumeration.
int TExternalPropsFrame::GetParallelMode() const
{
    return rbParalell->isChecked() ? 2 : rbNoParalell->isChecked() ? 1 : 0;
}

// Numbers other than 1 and 2 select the default mode.
void TExternalPropsFrame::SetParallelMode(int mode)
{
    (mode == 1 ? rbNoParalell : mode == 2 ? rbParalell : rbDefaultParalell)->setChecked(true);
    seDegree->setEnabled(mode == 2);
}

void TExternalPropsFrame::SetDegree(const QString& degree)
{
    if (degree.trimmed().isEmpty())
        return;
    // A degree has meaning only in parallel mode, so setting one switches to it. An empty degree
    // returned above and leaves the mode as it was.
    SetParallelMode(2);
    seDegree->setEditText(degree.trimmed());
}

void TExternalPropsFrame::SetInstances(const QString& text)
{
    if (!text.isEmpty())
        cbInstaces->setEditText(text);
}

void TExternalPropsFrame::StoreParallel(TOraParallelParameters& parameters) const
{
    parameters.Mode = static_cast<ParallelMode>(GetParallelMode());
    // The box keeps its text while disabled, so the mode is checked here to keep an old degree out
    // of the result.
    parameters.Degree = GetParallelMode() == 2 ? GetDegree() : QString();
}

void TExternalPropsFrame::GetLocations(QStringList& files, QStringList& directories, bool clear) const
{
    // Takes over the cell still being edited; otherwise its last change would be missing from the
    // lists.
    tlLocations->PostEditor();
    if (clear) {
        files.clear();
        directories.clear();
    }
    // Each row adds one entry to both lists, also when a cell is empty, so equal indexes belong
    // together. When appending, the caller's lists must have the same length for this to hold.
    for (const TTreeNode* node : tlLocations->Nodes()) {
        files += node->Text(tlFileName);
        directories += node->Text(tlDirectory);
    }
}

void TExternalPropsFrame::SetLocations(const QStringList& files, const QStringList& directories)
{
    const TUpdateLock lock(*tlLocations);
    tlLocations->Clear();
    // The files decide the number of rows. With the files a.dat and b.dat and the single directory
    // D1, the second row gets an empty directory.
    for (qsizetype index = 0; index < files.size(); ++index)
        tlLocations->Add({directories.value(index), files[index]}, ObjectKind::Directory);
}

void TExternalPropsFrame::AddLocation()
{
    tlLocations->PostEditor();
    const TTreeNode::List rows = tlLocations->Nodes();
    // One row without a directory is enough: a further one is refused until it is filled. The open
    // cell was posted first, so a directory just picked already counts.
    if (std::any_of(rows.begin(), rows.end(), [](const TTreeNode* row) { return row->Text(tlDirectory).isEmpty(); }))
        return;
    TTreeNode* row = tlLocations->Add({QString(), QString()}, ObjectKind::Directory);
    tlLocations->SetFocusedNode(row, tlDirectory);
}

void TExternalPropsFrame::EditAccessParameters()
{
    // The editor takes its field rows from these names, so without them there is nothing to edit.
    if (m_fieldNames.isEmpty()) {
        ShowErrorBox(GetLocalizedText("sTableFieldsNotSpec", "Table fields are not specified."));
        return;
    }
    if (!m_editor) {
        m_editor = CreateForm<TfmAccessParams>();
        m_editor->SetDatabase(m_database);
        // The rows have to exist before the parsed parameters are loaded, because those are
        // matched to rows by position.
        m_editor->SetFieldRows(m_fieldNames);
    }
    if (m_table) {
        if (const auto parsed = m_table->GetProperties().GetAccessParametersRecord())
            m_editor->LoadParsed(*parsed);
    }
    // After Cancel the frame keeps the text of the last confirmed showing.
    if (m_editor->ShowModal() == ModalResult::Ok)
        m_accessParameters = m_editor->GetText();
}

} // namespace quillon
