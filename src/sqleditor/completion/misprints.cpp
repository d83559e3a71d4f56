/*
 * Looks up the words of a memo in the user's list of substitutions and replaces those that are
 * listed as misprints. Corrections is the centre: marking, suggestions, automatic correction and
 * CorrectAll all rest on its answer for one token. It reads a table that is built from the options
 * on first use, so whatever edits the substitutions has to drop that table, which Refresh and
 * SetOptions do. Skipped words are kept apart from the options, in the checker itself.
 */
#include "sqleditor/completion/misprints.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "settings/app_settings.h"

namespace quillon {
namespace {

/// Asks unless the option is off, and turns it off when the box is ticked.
bool Confirm(Option<bool>& wanted, const QString& question, const QString& checkBoxCaption)
{
    // An option that is off stands for the answer Yes.
    if (!wanted)
        return true;
    bool never = false;
    const ModalResult answer =
        ShowMessageBoxWithCheckBox(question, MessageType::Confirmation, YesNoButtons, {}, never, checkBoxCaption);
    wanted = !never;
    return answer == ModalResult::Yes;
}

// Takes the case from what was typed: for the word "the", "TEH" gives "THE", "Teh" gives "The",
// and "teh" or "tEH" gives "the".
QString InCaseOf(const QString& typed, const QString& word)
{
    if (typed.isUpper())
        return word.toUpper();
    return typed[0].isUpper() ? word.left(1).toUpper() + word.mid(1).toLower() : word.toLower();
}

} // namespace

TMisprintChecker::TMisprintChecker(TSQLUniMemo& memo, TEditorAutoCorrection& options)
    : m_memo(memo), m_options(&options)
{
    // The command comes before the text change it causes, so the flag tells typing from other
    // changes.
    memo.OnExecuteCommand.Subscribe(this, [this](EditorCommand command, bool&) {
        m_typing = command == EditorCommand::InsertChar || command == EditorCommand::NewLine;
    });
    // The first insertion uses the flag up, so the replacement that CorrectTypedWord makes does
    // not set off another correction. A change with no positive count leaves the flag for the
    // insertion that follows.
    memo.OnTextChanged.Subscribe(this, [this](const TTextChange& change) {
        if (change.Count > 0 && std::exchange(m_typing, false) && m_options->Mode == TSpellCheckingMode::scmdAuto)
            CorrectTypedWord(change);
    });
}

void TMisprintChecker::SetOptions(TEditorAutoCorrection& options)
{
    m_options = &options;
    m_corrections.reset();
}

void TMisprintChecker::Refresh()
{
    m_corrections.reset();
    m_memo.UpdateMarks();
}

QStringList TMisprintChecker::Corrections(const TSyntToken& token) const
{
    // Skipped words are compared in upper case, whatever IgnoreCase says.
    if (!token.IsName() || !IsActive() || m_skippedWords.contains(token.Text.toUpper()))
        return {};
    // A misprint that is listed under several substitutions collects all their names, and then
    // counts as doubtful for automatic correction.
    if (!m_corrections) {
        m_corrections.emplace();
        for (const TSubstitution& word : m_options->Substitutions) {
            for (const TMisprint& misprint : word.Misprints) {
                if (!misprint.Ignore)
                    (*m_corrections)[KeyOf(misprint.Name)] << word.Name;
            }
        }
    }
    QStringList words = m_corrections->value(KeyOf(token.Text));
    if (m_options->MaintainCase && !m_options->CaseConsistancy) {
        for (QString& word : words)
            word = InCaseOf(token.Text, word);
    }
    // This comes after the change of case, which can make two names equal: "Count" and "COUNT"
    // both become "count" for a word typed in lower case. Left in, the duplicate would look like a
    // second candidate.
    words.sort();
    words.removeDuplicates();
    return words;
}

TSyntToken TMisprintChecker::TokenAtCaret() const
{
    // Asks at the start of the word, so a caret behind its last letter still finds it.
    return m_memo.TokenAt(m_memo.WordRangeAt(m_memo.CaretPos()).first);
}

bool TMisprintChecker::HasMisprintsInView() const
{
    m_memo.UpdateMarks();
    // Without a mark at 0, the unmarked stretch from there ends where the first mark begins. An
    // end at 0 or at the end of the text means that there is no mark.
    const TDocPos firstChange = m_memo.Send(TSQLUniMemo::SCI_INDICATOREND, memo::MisprintMark, 0);
    return m_memo.HasMarkAt(memo::MisprintMark, 0) || (firstChange > 0 && firstChange < m_memo.EndPos());
}

QList<TSyntToken> TMisprintChecker::AllMisprints() const
{
    QList<TSyntToken> found;
    for (int line = 0; line < m_memo.LineCount(); ++line)
        std::ranges::copy_if(m_memo.LineTokens(line), std::back_inserter(found),
                             [this](const TSyntToken& token) { return IsMisprint(token); });
    return found;
}

void TMisprintChecker::CorrectTypedWord(const TTextChange& change)
{
    // With "teh" at 0 to 3, a space typed at 3 finds the token that ends at 3, and the word is
    // corrected. A letter typed inside or at the end of a word becomes part of it, so the ends
    // differ and nothing happens.
    const TSyntToken word = m_memo.TokenAt(change.Position - 1);
    // Only a word that has just been ended, and only where there is no doubt.
    if (const QStringList words = Corrections(word); word.End == change.Position && words.size() == 1)
        m_memo.ReplaceRange(word.Start, word.End, words.first());
}

void TMisprintChecker::ReplaceWordAtCaret(const QString& word)
{
    const auto [start, end] = m_memo.WordRangeAt(m_memo.CaretPos());
    m_memo.SetCaretPos(m_memo.ReplaceRange(start, end, word));
}

void TMisprintChecker::SkipMisprint()
{
    m_skippedWords << m_memo.WordAtCaret().toUpper();
    m_memo.UpdateMarks();
}

void TMisprintChecker::SkipAllMisprints()
{
    // The list is complete before the first word is added, so the growing set does not affect it.
    for (const TSyntToken& token : AllMisprints())
        m_skippedWords << token.Text.toUpper();
    m_memo.UpdateMarks();
}

void TMisprintChecker::CorrectAll()
{
    const QList<TSyntToken> misprints = AllMisprints();
    const TMemoText::TEdit edit(m_memo);
    // Goes from the last to the first, because a replacement of another length would shift the
    // positions of the tokens behind it. First() has an element, as AllMisprints takes only tokens
    // with corrections; among several, the first in sorted order wins.
    for (auto token = misprints.rbegin(); token != misprints.rend(); ++token)
        m_memo.ReplaceRange(token->Start, token->End, Corrections(*token).first());
}

// Makes sure that a word about to count as correct is not itself listed as a misprint. False means
// that the user refused, and the callers then leave the dictionary as it is.
bool TMisprintChecker::RemoveFromMisprints(const QString& word)
{
    const auto indexIn = [&](const TSubstitution& substitution) {
        return substitution.Misprints.FindIndex([&](const TMisprint& each) { return KeyOf(each.Name) == KeyOf(word); });
    };
    if (m_options->Substitutions.FindIndex([&](const TSubstitution& each) { return indexIn(each) >= 0; }) < 0)
        return true;
    if (!Confirm(GetOraAppSettings().GetConfirmations().RemoveMisprint,
                 FormatLocalizedText("sRemoveMisprint",
                                     "Substitution '%s' was found in the dictionary as misprint.\r\n"
                                     "Do you wish to delete it from misprints?",
                                     word),
                 GetLocalizedText("sDeleteWoQuestions", "Delete without confirmation")))
        return false;
    for (TSubstitution& substitution : m_options->Substitutions) {
        if (const int index = indexIn(substitution); index >= 0)
            substitution.Misprints.Delete(index);
    }
    return true;
}

TSubstitution& TMisprintChecker::FindOrAddSubstitution(const QString& word)
{
    if (TSubstitution* found = m_options->GetSubstitution(m_options->Substitutions.IndexOfName(word)))
        return *found;
    TSubstitution& added = m_options->Substitutions.Add();
    added.Name = word;
    return added;
}

void TMisprintChecker::AddMisprintToDictionary()
{
    const QString word = m_memo.WordAtCaret();
    if (word.isEmpty() || !RemoveFromMisprints(word))
        return;
    // A substitution without misprints is enough to make the word known to IsInDictionary.
    FindOrAddSubstitution(word);
    Refresh();
}

void TMisprintChecker::CorrectMisprintWith()
{
    // Has to be read before the replacement below, after which the caret is on the new word.
    const QString misprint = m_memo.WordAtCaret();
    const QString word = InputBoxText(GetLocalizedText("sAddSubstitution", "Add Substitution"),
                                      GetLocalizedText("sSubstString", "Name"), {})
                             .trimmed();
    if (word.isEmpty())
        return;
    // The text is corrected even if the user then declines to add the pair to the dictionary.
    ReplaceWordAtCaret(word);
    if (misprint.isEmpty()
        || !Confirm(GetOraAppSettings().GetConfirmations().AddToDictionary,
                    GetLocalizedText("sAddToDictionary", "Do you wish to add this correction to the dictionary?"),
                    GetLocalizedText("sAddWoQuestions", "Add without confirmation"))
        || !RemoveFromMisprints(word))
        return;
    if (TMisprints& misprints = FindOrAddSubstitution(word).Misprints; misprints.IndexOf(misprint) < 0)
        misprints.Add().Name = misprint;
    Refresh();
}

} // namespace quillon
