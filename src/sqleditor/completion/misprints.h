#pragma once

#include "sqleditor/memo/sql_memo.h"

namespace quillon {

/// Finds and corrects the misprints in an editor, by the substitutions of the options, and edits those.
class TMisprintChecker : public TTrackable {
public:
    TMisprintChecker(TSQLUniMemo& memo, TEditorAutoCorrection& options);

    /// Also after the substitutions were changed.
    void SetOptions(TEditorAutoCorrection& options);
    bool IsActive() const { return m_options->Mode != TSpellCheckingMode::scmdNone && !m_memo.ReadOnly(); }
    bool IsMisprint(const TSyntToken& token) const { return !Corrections(token).isEmpty(); }
    bool IsCaretOnMisprint() const { return IsMisprint(TokenAtCaret()); }
    bool HasMisprintsInView() const;
    bool IsInDictionary(const QString& word) const { return m_options->Substitutions.IndexOfName(word) >= 0; }
    QStringList SuggestionsAtCaret() const { return Corrections(TokenAtCaret()); }

    void ReplaceWordAtCaret(const QString& word);
    void SkipMisprint();
    void SkipAllMisprints();
    void CorrectAll();
    void AddMisprintToDictionary();
    void CorrectMisprintWith();

private:
    QString KeyOf(const QString& word) const { return m_options->IgnoreCase ? word.toUpper() : word; }
    QStringList Corrections(const TSyntToken& token) const;
    TSyntToken TokenAtCaret() const;
    QList<TSyntToken> AllMisprints() const;
    void CorrectTypedWord(const TTextChange& change);
    bool RemoveFromMisprints(const QString& word);
    TSubstitution& FindOrAddSubstitution(const QString& word);
    void Refresh();

    TSQLUniMemo& m_memo;
    TEditorAutoCorrection* m_options;
    /// By misprint; made when it is first needed.
    mutable std::optional<QHash<QString, QStringList>> m_corrections;
    QSet<QString> m_skippedWords;
    bool m_typing = false;
};

} // namespace quillon
