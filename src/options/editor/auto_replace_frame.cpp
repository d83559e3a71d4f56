/*
 * Edits a list of substitutions, the misprints of each, and the mode and case options, on the
 * private copy m_copy. Load() copies the target into m_copy and fills the controls; Store() copies
 * it back. Adding, renaming and deleting change m_copy at once and then bring the lists into line
 * with it, while the mode and case controls reach it through Bindings. The misprints on show
 * belong to the focused substitution, so moving the focus there refills both misprint lists.
 */
#include "options/editor/auto_replace_frame.h"

#include "foundation/messages.h"

namespace quillon {

TAutoReplaceFrame::TAutoReplaceFrame(TEditorAutoCorrection& target, QWidget* parent)
    : TLocalizedFrame(parent), m_target(target)
{
    rgActivity->SetColumns(3);
    tlSubstitutions->SetColumns({{"tlcSubstitutions", "Substitutions"}});
    dlMisprints->SetLeftCaption("Check");
    dlMisprints->SetRightCaption("Ignore");
    Lay(this, Column{
                  rgActivity,
                  Grow{Row{Grow{tlSubstitutions}, Column{buAddSubst, buEditSubst, buDelSubst, Stretch{}}}},
                  Grow{Group{tpMisprints, Row{Grow{dlMisprints},
                                              Column{buAdd, buEdit, buDelete, buClear, buAutoGenerate, Stretch{}}}}},
                  Group{gbCase, Column{chConsistency, chMaintain, chIgnore}},
              });
    Bind(rgActivity, m_copy.Mode);
    Bind(chConsistency, m_copy.CaseConsistancy);
    Bind(chMaintain, m_copy.MaintainCase);
    Bind(chIgnore, m_copy.IgnoreCase);

    When(tlSubstitutions, &TTreeList::FocusedNodeChanged, [this](TTreeNode*) { FillMisprints(); });
    When(dlMisprints, &TExtraDualList::Changed, [this] { MisprintsMoved(); });
    WhenClicked(buAddSubst, [this] { AddSubstitution(); });
    WhenClicked(buEditSubst, [this] { EditSubstitution(); });
    WhenClicked(buDelSubst, [this] { DeleteSubstitution(); });
    WhenClicked(buAdd, [this] { AddMisprint(); });
    WhenClicked(buEdit, [this] { EditMisprint(); });
    WhenClicked(buDelete, [this] { DeleteMisprint(); });
    WhenClicked(buClear, [this] { ClearMisprints(); });
    WhenClicked(buAutoGenerate, [this] { GenerateAllMisprints(); });
    // A click on these two must leave the focus in the list that it is meant for.
    buEdit->setFocusPolicy(Qt::TabFocus);
    buDelete->setFocusPolicy(Qt::TabFocus);

    // The handlers use Substitution() and FocusedMisprint() without a null test and rely on these
    // conditions. Adding a substitution needs neither, so buAddSubst has no condition.
    EnableWhen({dlMisprints, buEditSubst, buDelSubst, buAdd, buAutoGenerate},
               [this] { return Substitution() != nullptr; });
    EnableWhen(buClear, [this] { return Substitution() && !Substitution()->Misprints.IsEmpty(); });
    EnableWhen({buEdit, buDelete}, [this] { return Substitution() && FocusedMisprint(); });
}

void TAutoReplaceFrame::Load()
{
    m_copy.Assign(m_target);
    Bindings.Load();
    FillSubstitutions(0);
}

// The bindings must be stored first: they write the mode and case options into m_copy, and the
// assignment then carries them to the target together with the lists.
void TAutoReplaceFrame::Store()
{
    Bindings.Store();
    m_target.Assign(m_copy);
}

// The row index serves as the index in m_copy.Substitutions, which holds because
// FillSubstitutions() adds one row per substitution in that order. Sorting the list would break
// this.
TSubstitution* TAutoReplaceFrame::Substitution()
{
    const TTreeNode* node = tlSubstitutions->FocusedNode();
    return node ? m_copy.GetSubstitution(node->Index()) : nullptr;
}

// Falls back to the Check list also when the Ignore list has the focus but no focused row. The
// result depends on the keyboard focus, so it can change once a dialog opens.
TTreeNode* TAutoReplaceFrame::FocusedMisprint() const
{
    const TTreeList& ignored = dlMisprints->Selected();
    return ignored.hasFocus() && ignored.FocusedNode() ? ignored.FocusedNode() : dlMisprints->Available().FocusedNode();
}

void TAutoReplaceFrame::FillSubstitutions(int focusedRow)
{
    {
        const TUpdateLock lock(*tlSubstitutions);
        tlSubstitutions->Clear();
        for (const TSubstitution& substitution : m_copy.Substitutions)
            tlSubstitutions->Add({*substitution.Name});
    }
    // The row is cut to the last one: after deleting row 2 of rows 0 to 2, Count() is 2 and row 1
    // gets the focus. An empty list asks for Node(-1). The misprints are then filled outright,
    // without relying on a focus signal.
    tlSubstitutions->SetFocusedNode(tlSubstitutions->Node(std::min(focusedRow, tlSubstitutions->Count() - 1)));
    FillMisprints();
}

void TAutoReplaceFrame::FillMisprints()
{
    // A Changed signal sent during the refill would run MisprintsMoved() on half-filled lists and
    // clear the Ignore flag of misprints not yet added.
    const QSignalBlocker noMoves(dlMisprints);
    dlMisprints->Clear();
    if (!Substitution())
        return;
    for (const TMisprint& misprint : Substitution()->Misprints) {
        if (misprint.Ignore)
            dlMisprints->AddSelectedItem(misprint.Name);
        else
            dlMisprints->AddAvailableItem(misprint.Name);
    }
}

// Derives the flag of every misprint from the Ignore list, so it need not know which items moved
// or in which direction.
void TAutoReplaceFrame::MisprintsMoved()
{
    const QStringList ignored = dlMisprints->SelectedCaptions();
    for (TMisprint& misprint : Substitution()->Misprints)
        misprint.Ignore = ignored.contains(*misprint.Name);
}

// Returns nothing also when the user cancels. Trimming serves the blank test alone; the name
// returned keeps its outer spaces.
std::optional<QString> TAutoReplaceFrame::AskName(const QString& caption, const QString& old,
                                                  const QList<TTreeList*>& lists)
{
    QString name = old;
    if (!InputQueryText(caption, GetLocalizedText("sSubstString", "Name"), name) || name.trimmed().isEmpty()
        || name == old)
        return {};
    // A duplicate gets the focus in its list, so the user sees the clashing row after the warning.
    for (TTreeList* list : lists) {
        if (TTreeNode* existing = list->Root().FindChild(name)) {
            list->SetFocusedNode(existing);
            ShowWarningBox(GetLocalizedText("sItemExists", "Such item already exists!"));
            list->setFocus();
            return {};
        }
    }
    return name;
}

void TAutoReplaceFrame::AddSubstitution()
{
    if (const auto name = AskName(GetLocalizedText("sAddSubstitution", "Add Substitution"), {}, {tlSubstitutions})) {
        m_copy.Substitutions.Add().Name = *name;
        FillSubstitutions(m_copy.Substitutions.Count() - 1);
    }
}

// AskName() moves the focus only when it refuses a name, so on success Substitution() is still the
// one being renamed. The caption is changed in place, which keeps the focus and the misprints as
// they are.
void TAutoReplaceFrame::EditSubstitution()
{
    if (const auto name = AskName(GetLocalizedText("sEditSubstitution", "Edit Substitution"), Substitution()->Name,
                                  {tlSubstitutions})) {
        Substitution()->Name = *name;
        tlSubstitutions->FocusedNode()->SetText(*name);
    }
}

void TAutoReplaceFrame::DeleteSubstitution()
{
    if (!ConfirmYesNo(FormatLocalizedText("sDelSubstitution", "Remove substitution '%s'?", *Substitution()->Name)))
        return;
    const int row = tlSubstitutions->FocusedNode()->Index();
    m_copy.Substitutions.Delete(row);
    FillSubstitutions(row);
    tlSubstitutions->setFocus();
}

void TAutoReplaceFrame::AddMisprint()
{
    if (const auto name = AskName(GetLocalizedText("sAddMisprint", "Add Misprint"), {}, m_misprintLists)) {
        Substitution()->Misprints.Add().Name = *name;
        FillMisprints();
    }
}

void TAutoReplaceFrame::EditMisprint()
{
    // The old name is kept as text because the misprint is looked up by name: its row in either
    // list is not its index in Misprints, which holds both kinds.
    const QString old = FocusedMisprint()->Text();
    if (const auto name = AskName(GetLocalizedText("sEditMisprint", "Edit Misprint"), old, m_misprintLists)) {
        TMisprints& misprints = Substitution()->Misprints;
        misprints[misprints.IndexOf(old)].Name = *name;
        FillMisprints();
    }
}

void TAutoReplaceFrame::DeleteMisprint()
{
    // Node, list and row are fetched before the question, since the dialog takes the focus that
    // FocusedMisprint() goes by. The row is kept as a number because FillMisprints() clears the
    // lists.
    const TTreeNode* node = FocusedMisprint();
    TTreeList& list =
        node == dlMisprints->Selected().FocusedNode() ? dlMisprints->Selected() : dlMisprints->Available();
    const int row = node->Index();
    if (!ConfirmYesNo(FormatLocalizedText("sDelMisprint", "Remove misprint '%s'?", node->Text())))
        return;
    TMisprints& misprints = Substitution()->Misprints;
    misprints.Delete(misprints.IndexOf(node->Text()));
    FillMisprints();
    list.SetFocusedNode(list.Node(std::min(row, list.Count() - 1)));
}

void TAutoReplaceFrame::ClearMisprints()
{
    if (ConfirmYesNo(GetLocalizedText("sClearMisprint", "Remove all misprints?"))) {
        Substitution()->Misprints.Clear();
        FillMisprints();
    }
}

// Adds to the misprints already there and keeps their Ignore flags. A candidate that is itself a
// word in the substitution list is left out, as is one already present.
void TAutoReplaceFrame::GenerateAllMisprints()
{
    TSubstitution& substitution = *Substitution();
    const QStringList words = tlSubstitutions->Texts();
    for (const QString& candidate : GenerateMisprints(substitution.Name)) {
        if (substitution.Misprints.IndexOf(candidate) < 0 && !words.contains(candidate))
            substitution.Misprints.Add().Name = candidate;
    }
    FillMisprints();
}

} // namespace quillon
