/*
 * Lets the user edit the keyboard templates in a working copy that lives in the nodes of a tree.
 * The columns of a node carry the active flag and the name, its TEntry the rest. Focusing a node
 * shows its expansion in the memo, and typing in the memo writes back to the entry of the focused
 * node. OK rebuilds the templates of the settings from the nodes and saves them, while a reset to
 * defaults changes the settings at once and then loads the tree anew.
 */
#include "sqleditor/dialogs/key_templates_dialog.h"
#include "controls/bars/bar_links.h"
#include "controls/editors/choice_groups.h"
#include "controls/tree/tree_list.h"

#include "foundation/escapes.h"
#include "foundation/text.h"
#include "settings/app_settings.h"
#include "shell/dialogs/button_frames.h"
#include "shell/forms/base_form.h"
#include "sqleditor/completion/key_templates.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/memo/sql_memo.h"

#include <QMenu>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace quillon {

// Handlers that use the focused entry unchecked rely on the EnableWhen conditions set in the
// constructor, which disable their controls while no template is focused. A new control that works
// on an entry needs such a condition too.
class TfmKeyTemplate : public TBaseForm {
public:
    TfmKeyTemplate();

private:
    // The values are column positions, so they must follow the order in SetColumns and in the
    // value lists given to Add.
    enum ListColumn { ActiveColumn, NameColumn };
    static constexpr int TemplatesHelp = 11300;

    /// What a node holds beside its columns.
    struct TEntry {
        // The place in the stored order. The tree is sorted by name, so the order can't be read
        // back from the nodes' positions.
        int Index;
        QString Value;
        bool OldStyle;
    };

    void SetupHelpContext() override { SetHelpContext(this, TemplatesHelp); }
    void FormShow() override { SetActiveControl(tlTemplates); }
    TEntry* Focused() const;
    void LoadTemplates(const TKeyTemplates& templates);
    void SaveTemplates();
    void ShowFocused();
    std::optional<QString> AskName(const QString& caption, const QString& oldName);
    void AddTemplate();
    void EditTemplate();
    void DeleteTemplate();
    void ResetToDefaults();
    void InsertMarker();

    // Grows for the life of the dialog and isn't set back by a reload. Only the order of the
    // indexes counts, so gaps and a start above 0 do no harm.
    int m_nextIndex = 0;
    // True while ShowFocused fills the controls, to tell its changes of the memo from the user's
    // typing.
    bool m_showing = false;
    COMMAND(aAddTemplate, "Add Template...", "list-add");
    COMMAND(aEditTemplate, "Edit Template...", "document-edit", "F2");
    COMMAND(aDelTemplate, "Delete Template", "list-remove", "Del");
    COMMAND(aResetDefault, "Reset to defaults");
    CONTROL(QMenu, pmActions);
    CONTROL(TTreeList, tlTemplates);
    CONTROL(TSQLUniMemo, smmExpansion);
    CONTROL(QPushButton, buAdd, with::Action(aAddTemplate));
    CONTROL(QPushButton, buEdit, with::Action(aEditTemplate));
    CONTROL(QPushButton, buDelete, with::Action(aDelTemplate));
    // The item index is cast to TTemplateCase and back, so the items must keep the order of that
    // enumeration's values.
    CONTROL(TRadioGroup, rgCases, "Case of Templates", QStringList{"As is", "Uppercase", "Lowercase", "First upper"});
    CONTROL(QPushButton, buAuthor, "A&uthor");
    CONTROL(QPushButton, buTime, "&Time");
    CONTROL(QPushButton, buDate, "&Date");
    CONTROL(QPushButton, buCursorPosition, "&Cursor");
    CONTROL(QPushButton, buPaste, "&Clipboard");
    CONTROL(QPushButton, buMarker, "&Marker");
    CONTROL(QCheckBox, chOldStyle, "Old style");
    CONTROL(QPushButton, buDefaultReset, with::Action(aResetDefault));
    CONTROL(TOkCancelFrame, frmOkCancel);
};

TfmKeyTemplate::TfmKeyTemplate()
{
    SetCaption("Keyboard Templates");
    SetDefaultSize(714, 477);
    setMinimumSize(535, 438);
    tlTemplates->setMaximumWidth(28 * fontMetrics().averageCharWidth());
    tlTemplates->SetColumns({{"tlcTemplateActive", "Active", 56, Cell::Check}, {"tlcTemplatesName", "Template"}});
    // Names are not edited in place, as they have to pass the checks of AskName.
    tlTemplates->OnEditing = [](const TTreeNode&, int column) { return column == ActiveColumn; };
    tlTemplates->SetPopupMenu(pmActions);
    LinksOf(pmActions).Add({aAddTemplate, aEditTemplate, aDelTemplate});
    smmExpansion->SetAnalyzer(&SQLPars());
    smmExpansion->SetKeyMapping(&KeyMapping());
    smmExpansion->ApplyProperties(GlobalEditorProperties());
    smmExpansion->SetPlain(true);
    Lay(this, Column{Grow{Row{Column{Grow{tlTemplates}, buAdd, buEdit, buDelete},
                              Grow{Group{"Expansion", Row{Grow{smmExpansion},
                                                          Column{buAuthor, buTime, buDate, buCursorPosition, buPaste,
                                                                 buMarker, chOldStyle, Stretch{}, rgCases}}}}}},
                     Row{buDefaultReset, Grow{frmOkCancel}}});

    for (const auto& [button, macro] : {std::pair{buAuthor, "<author>"},
                                        {buTime, "<time>"},
                                        {buDate, "<date>"},
                                        {buCursorPosition, "<caret>"},
                                        {buPaste, "<paste>"}}) {
        WhenClicked(button, [this, text = QString(macro)] {
            // The macros are listed in the new style and converted at the click, because the style
            // belongs to the focused template and may differ from one click to the next.
            smmExpansion->InsertText(chOldStyle->isChecked() ? ConvertTemplateStyle(text, true) : text);
            smmExpansion->setFocus();
        });
    }
    WhenClicked(buMarker, [this] { InsertMarker(); });
    // Uses clicked and not toggled, as clicked isn't emitted when ShowFocused sets the box from
    // code. Otherwise focusing a template of the other style would convert its text.
    When(chOldStyle, &QCheckBox::clicked, [this](bool oldStyle) {
        Focused()->OldStyle = oldStyle;
        smmExpansion->SetText(ConvertTemplateStyle(smmExpansion->Text(), oldStyle));
    });
    When(smmExpansion, &TMemoText::Changed, [this] {
        // Without the test of m_showing, merely focusing an old style template would overwrite its
        // stored value with the unescaped text that is displayed.
        if (Focused() && !m_showing)
            Focused()->Value = smmExpansion->Text();
    });
    When(tlTemplates, &TTreeList::FocusedNodeChanged, [this] { ShowFocused(); });
    When(tlTemplates, &QAbstractItemView::doubleClicked, [this](const QModelIndex& cell) {
        if (cell.column() == NameColumn)
            EditTemplate();
    });
    WhenExecuted(aAddTemplate, [this] { AddTemplate(); });
    WhenExecuted(aEditTemplate, [this] { EditTemplate(); });
    WhenExecuted(aDelTemplate, [this] { DeleteTemplate(); });
    WhenExecuted(aResetDefault, [this] { ResetToDefaults(); });
    WhenClicked(frmOkCancel->buOK, [this] { SaveTemplates(); });
    EnableWhen({aEditTemplate, smmExpansion, chOldStyle, buAuthor, buTime, buDate, buCursorPosition, buPaste},
               [this] { return Focused() != nullptr; });
    // Del is the shortcut of this action. Disabling it while the memo has the focus leaves the key
    // to the editing of the text there.
    EnableWhen(aDelTemplate, [this] { return Focused() && !smmExpansion->hasFocus(); });
    // InsertMarker writes the new style without converting, hence the condition on the style.
    EnableWhen(buMarker, [this] { return Focused() && !Focused()->OldStyle; });
    LoadTemplates(GetOraAppSettings().KeyTemplates);
}

TfmKeyTemplate::TEntry* TfmKeyTemplate::Focused() const
{
    return tlTemplates->FocusedNode() ? tlTemplates->FocusedNode()->DataAs<TEntry>() : nullptr;
}

void TfmKeyTemplate::LoadTemplates(const TKeyTemplates& templates)
{
    rgCases->SetItemIndex(int(*templates.TemplateCase));
    {
        const TUpdateLock lock(*tlTemplates);
        tlTemplates->Clear();
        for (const TKeyTemplate& item : templates) {
            // Values of the new style get uniform line ends here, those of the old style are taken
            // over unchanged. The index is given in the order of the settings, before the sort by
            // name.
            tlTemplates->Add(
                {*item.Active, *item.Name}, ObjectKind::None,
                TEntry{m_nextIndex++, item.OldStyle ? *item.Value : JoinLines(SplitLines(*item.Value)), item.OldStyle});
        }
    }
    tlTemplates->SortBy(NameColumn);
    tlTemplates->SetFocusedNode(tlTemplates->Node(0));
    // Called directly too, so that the controls are right without relying on a focus signal; with
    // no template focused they are emptied.
    ShowFocused();
}

void TfmKeyTemplate::SaveTemplates()
{
    tlTemplates->PostEditor();
    TTreeNode::List nodes = tlTemplates->Nodes();
    // Goes back from the displayed order to the stored one. Templates loaded as SEL (0) and BEG
    // (1) are shown as BEG, SEL but saved as SEL, BEG. Added ones have higher indexes and come
    // last.
    std::ranges::sort(nodes, {}, [](const TTreeNode* node) { return node->DataAs<TEntry>()->Index; });
    TKeyTemplates& templates = GetOraAppSettings().KeyTemplates;
    templates.TemplateCase = TTemplateCase(rgCases->ItemIndex());
    templates.Clear();
    for (const TTreeNode* node : nodes) {
        const TEntry& entry = *node->DataAs<TEntry>();
        TKeyTemplate& item = templates.Add();
        item.Active = node->Value(ActiveColumn).toBool();
        item.Name = node->Text(NameColumn);
        item.OldStyle = entry.OldStyle;
        QString value = entry.Value;
        // Chops one character at a time, so a final CR LF takes two rounds: the first removes the
        // LF, the second the CR. Several empty lines at the end go the same way.
        while (entry.OldStyle && (value.endsWith(u'\r') || value.endsWith(u'\n')))
            value.chop(1);
        item.Value = entry.OldStyle ? WithCrLf(value) : JoinLines(SplitLines(value));
    }
    // The exception ends the OK handler, so that a failed save doesn't pass for a successful one.
    if (!GetOraAppSettings().SaveOrReport())
        throw EAbort();
}

void TfmKeyTemplate::ShowFocused()
{
    // The rollback restores the flag on leaving the method, also when an exception is thrown.
    const QScopedValueRollback showing(m_showing, true);
    const TEntry* entry = Focused();
    chOldStyle->setChecked(entry && entry->OldStyle);
    smmExpansion->SetText(!entry ? QString() : entry->OldStyle ? UnescapeStoredText(entry->Value) : entry->Value);
}

// Returns a name that may be used as it is: trimmed, in upper case and not yet in the list, so "
// sel " becomes "SEL". Nothing comes back for an empty, an unchanged or a taken name; in the last
// case the focus moves to the template that has it.
std::optional<QString> TfmKeyTemplate::AskName(const QString& caption, const QString& oldName)
{
    const QString name =
        InputBoxText(caption, GetLocalizedText("sShortCutName", "Shortcut Name"), oldName).trimmed().toUpper();
    if (name.isEmpty() || name == oldName)
        return std::nullopt;
    TTreeNode* existing = tlTemplates->FindNode([&](const TTreeNode& node) { return node.Text(NameColumn) == name; });
    if (!existing)
        return name;
    tlTemplates->SetFocusedNode(existing);
    ShowInformationBox(GetLocalizedText("sTemplateExists", "Template with the same name already exists!"));
    tlTemplates->setFocus();
    return std::nullopt;
}

void TfmKeyTemplate::AddTemplate()
{
    if (const auto name = AskName(GetLocalizedText("sAddKeyTemplate", "Add Keyboard Template"), {})) {
        // A new template starts active, empty and in the new style. It is focused after the sort,
        // when it has its final place.
        TTreeNode* added = tlTemplates->Add({true, *name}, ObjectKind::None, TEntry{m_nextIndex++, {}, false});
        tlTemplates->SortBy(NameColumn);
        tlTemplates->SetFocusedNode(added);
    }
}

void TfmKeyTemplate::EditTemplate()
{
    // Must not be null: the action is enabled only while a template is focused.
    TTreeNode* node = tlTemplates->FocusedNode();
    if (const auto name =
            AskName(GetLocalizedText("sEditKeyTemplate", "Edit Keyboard Template"), node->Text(NameColumn))) {
        node->SetValue(NameColumn, *name);
        tlTemplates->SortBy(NameColumn);
    }
}

void TfmKeyTemplate::DeleteTemplate()
{
    TTreeNode* node = tlTemplates->FocusedNode();
    if (!ConfirmYesNo(FormatLocalizedText("sDeleteTemplate", "Remove template '%s'?", node->Text(NameColumn))))
        return;
    // Taken before the deletion, as the node is gone afterwards. The focus goes to the node that
    // moves up into the place, or to the new last one: deleting index 2 of 3 nodes gives min(2, 1)
    // = 1.
    const int index = node->Index();
    node->Delete();
    tlTemplates->SetFocusedNode(tlTemplates->Node(std::min(index, tlTemplates->Count() - 1)));
    ShowFocused();
}

void TfmKeyTemplate::ResetToDefaults()
{
    const QString question =
        GetLocalizedText("sResetKeyTemplates", "Key templates will be set to default values. Proceed anyway?");
    if (ShowMessageBox(question, MessageType::Warning, YesNoButtons) != ModalResult::Yes)
        return;
    // Takes effect before OK, so cancelling the dialog later doesn't bring the former templates
    // back. The reload also drops edits in the tree that were not saved.
    GetOraAppSettings().KeyTemplates.Init();
    GetOraAppSettings().SaveOrReport();
    LoadTemplates(GetOraAppSettings().KeyTemplates);
}

void TfmKeyTemplate::InsertMarker()
{
    int highest = 0;
    // Finds the highest number in use and inserts the one after it; gaps are not filled. With
    // <marker1> and <marker3> in the text the next is <marker4>. Six digits at most are read,
    // since toInt would return 0 for a number too large for an int.
    for (const QRegularExpressionMatch& match : QRegularExpression("<marker(\\d+)>").globalMatch(smmExpansion->Text()))
        highest = std::max(highest, match.captured(1).left(6).toInt());
    smmExpansion->InsertText(Format("<marker%d>", highest + 1));
    smmExpansion->setFocus();
}

void ShowKeyTemplatesDialog()
{
    RunDialog<TfmKeyTemplate>();
}

} // namespace quillon
