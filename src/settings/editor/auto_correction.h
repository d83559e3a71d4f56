#pragma once

#include "foundation/option.h"

namespace quillon {

/// A wrong spelling.
struct TMisprint : TSettingsGroup {
    Option<QString> Name{this, "Name"};
    Option<bool> Ignore{this, "Ignore", false};
};

class TMisprints : public Collection<TMisprint> {
public:
    /// Compares with case; -1 when there is none.
    int IndexOf(const QString& name) const;
};

/// A correct word and its misprints.
struct TSubstitution : TSettingsGroup {
    Option<QString> Name{this, "Name"};
    SubGroup<TMisprints> Misprints{this, "Misprints"};
};

/// The word with each pair of neighbouring letters swapped, where they differ.
QStringList GenerateMisprints(const QString& word);

/// Starts with the default list, to which Init goes back.
class TSubstitutions : public Collection<TSubstitution> {
public:
    TSubstitutions() { LoadDefaults(); }

    /// Compares without case; -1 when there is none.
    int IndexOfName(const QString& name) const;
    void LoadDefaults();
    void Init() override { LoadDefaults(); }
};

QUILLON_ENUM(TSpellCheckingMode, scmdHighlight, scmdAuto, scmdNone);

/// The spell checker of the SQL editor.
struct TEditorAutoCorrection : TSettingsGroup {
    SubGroup<TSubstitutions> Substitutions{this, "Substitutions"};
    Option<bool> IgnoreCase{this, "IgnoreCase", true};
    Option<bool> CaseConsistancy{this, "CaseConsistancy", false};
    Option<bool> MaintainCase{this, "MaintainCase", true};
    Option<TSpellCheckingMode> Mode{this, "Mode", TSpellCheckingMode::scmdHighlight};
    Option<QString> Separator{this, "Separator", "="};

    /// Null for an index outside the list.
    TSubstitution* GetSubstitution(int index) { return Substitutions.GetItem(index); }
    /// "misprint = word" for each misprint that is not ignored, and a word without misprints alone.
    QStringList FillReplaceList() const;
    /// The same lines, sorted.
    QStringList FillSubstitutionList() const;
};

} // namespace quillon
