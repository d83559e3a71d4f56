#pragma once

#include "controls/kit.h"
#include "controls/panels/dual_list.h"
#include "controls/tree/tree_list.h"
#include "settings/editor/auto_correction.h"

namespace quillon {

/// Edits the spell checker's words, their misprints and its mode, on a copy of its own.
class TAutoReplaceFrame : public TLocalizedFrame {
public:
    TAutoReplaceFrame(TEditorAutoCorrection& target, QWidget* parent);

    void Load();
    void Store();

private:
    TSubstitution* Substitution();
    /// The focused row of the Ignore list while that has the focus, else that of the Check list.
    TTreeNode* FocusedMisprint() const;
    void FillSubstitutions(int focusedRow);
    void FillMisprints();
    /// A name that is neither blank, nor the old one, nor in one of the lists; the user is told of the last.
    static std::optional<QString> AskName(const QString& caption, const QString& old, const QList<TTreeList*>& lists);

    void AddSubstitution();
    void EditSubstitution();
    void DeleteSubstitution();
    void AddMisprint();
    void EditMisprint();
    void DeleteMisprint();
    void ClearMisprints();
    void GenerateAllMisprints();
    void MisprintsMoved();

    TEditorAutoCorrection& m_target;
    TEditorAutoCorrection m_copy;

    CONTROL(TRadioGroup, rgActivity, "Spell checker mode", QStringList{"Highlighting", "Autocorrection", "None"});
    CONTROL(TTreeList, tlSubstitutions);
    CONTROL(QPushButton, buAddSubst, "Add...", with::Hint("Add Substitution"));
    CONTROL(QPushButton, buEditSubst, "Edit...", with::Hint("Edit Substitution"));
    CONTROL(QPushButton, buDelSubst, "Delete", with::Hint("Delete Substitution"));
    CONTROL(QGroupBox, tpMisprints, "Misprints");
    CONTROL(TExtraDualList, dlMisprints);
    CONTROL(QPushButton, buAdd, "Add...", with::Hint("Add Misprint to Selected Substitution"));
    CONTROL(QPushButton, buEdit, "Edit...", with::Hint("Edit Misprint"));
    CONTROL(QPushButton, buDelete, "Delete", with::Hint("Delete Misprint"));
    CONTROL(QPushButton, buClear, "Clear", with::Hint("Clear Misprints for Selected Substitution"));
    CONTROL(QPushButton, buAutoGenerate, "Auto", with::Hint("Autogenerate Misprints for Selected Substitution"));
    CONTROL(QGroupBox, gbCase, "Case sensitivity");
    CONTROL(QCheckBox, chConsistency, "Support case consistency with substitution");
    CONTROL(QCheckBox, chMaintain, "Keep the misprint case when replacing");
    CONTROL(QCheckBox, chIgnore, "Ignore case while spell checking");
    const QList<TTreeList*> m_misprintLists{&dlMisprints->Available(), &dlMisprints->Selected()};
};

} // namespace quillon
