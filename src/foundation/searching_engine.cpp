#include "foundation/searching_engine.h"

#include "foundation/localized_text.h"

#include <algorithm>

namespace quillon {
namespace {

qsizetype Growth(const TTextMatch& match)
{
    return match.Replacement.size() - match.Range.Length;
}

} // namespace

bool TSearchingEngine::Find()
{
    TSearchInfo& info = FindOptions();
    Propose(info);
    if (OnFindDialog)
        return OnFindDialog() && Search(info);
    return InputQueryText(Tr("Find Text"), Tr("Text to find"), info.FindText)
           && Search({.FindText = info.FindText, .Result = ModalResult::Ok});
}

bool TSearchingEngine::Replace()
{
    if (!m_editor || !OnReplaceDialog)
        return false;
    Propose(ReplaceOptions());
    return OnReplaceDialog() && Search(ReplaceOptions(), true);
}

bool TSearchingEngine::FindNext()
{
    if (!m_info)
        return Find();
    m_info->Result = ModalResult::Ok;
    return Run(true);
}

bool TSearchingEngine::Search(const TSearchInfo& info, bool replace)
{
    m_info = info;
    m_replacing = replace;
    m_scope.reset();
    m_emptyMatchAt.reset();
    if (m_editor && info.Scope == SearchScope::SelectedText)
        m_scope = m_editor->SearchSelection();
    const bool showsAll = !replace && info.Result == ModalResult::All;
    return Run(info.Origin == SearchOrigin::FromCursor && !m_scope && !showsAll);
}

std::optional<TTextRange> TSearchingEngine::FindInText(const QString& text, const TSearchInfo& info, TTextRange range,
                                                       bool backward)
{
    const std::optional<TTextMatch> match = TTextSearcher(info).Find(text, range, backward);
    return match ? std::optional(match->Range) : std::nullopt;
}

void TSearchingEngine::Propose(TSearchInfo& info) const
{
    if (!m_editor)
        return;
    const TTextRange selection = m_editor->SearchSelection();
    QString text =
        selection.Length > 0 ? m_editor->SearchText().mid(selection.Start, selection.Length) : m_editor->WordAtCaret();
    if (text.contains(u'\n') || text.contains(u'\r'))
        text.truncate(std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }) - text.cbegin());
    if (!text.isEmpty())
        info.FindText = text;
    info.Scope = selection.Length > 0 ? SearchScope::SelectedText : SearchScope::Global;
}

bool TSearchingEngine::Run(bool fromCursor)
{
    const TTextSearcher searcher(*m_info);
    const bool found = m_tree ? SearchTree(searcher, fromCursor) : SearchEditor(searcher, fromCursor);
    if (!found)
        ShowInformationBox(Tr("Search string '%s' not found", m_info->FindText));
    return found;
}

bool TSearchingEngine::SearchTree(const TTextSearcher& searcher, bool fromCursor)
{
    const QStringList texts = m_tree->NodeTexts();
    const int count = static_cast<int>(texts.size());
    const int step = m_info->Backward ? -1 : 1;
    const int focused = fromCursor ? m_tree->FocusedNodeIndex() : -1;
    const int outermost = m_info->Backward ? count - 1 : 0;
    for (int index = focused >= 0 ? focused + step : outermost; index >= 0 && index < count; index += step) {
        if (!texts[index].isEmpty() && searcher.Find(texts[index])) {
            m_tree->FocusNodeAt(index);
            return true;
        }
    }
    return false;
}

bool TSearchingEngine::SearchEditor(const TTextSearcher& searcher, bool fromCursor)
{
    const QString text = m_editor->SearchText();
    TTextRange range = RangeToSearch(text, fromCursor);
    std::vector<TTextMatch> matches;
    if (m_info->Result == ModalResult::All) {
        matches = searcher.FindAll(text, range);
    } else {
        auto match = searcher.Find(text, range, m_info->Backward);
        if (match && match->Range.Length == 0 && match->Range.Start == m_emptyMatchAt) {
            range = {range.Start + (m_info->Backward ? 0 : 1), range.Length - 1};
            match = range.Length < 0 ? std::nullopt : searcher.Find(text, range, m_info->Backward);
        }
        if (match)
            matches.push_back(*match);
    }
    if (matches.empty())
        return false;

    const TTextRange first = (m_info->Backward ? matches.back() : matches.front()).Range;
    m_emptyMatchAt = first.Length == 0 ? std::optional(first.Start) : std::nullopt;
    if (m_replacing) {
        ReplaceMatches(std::move(matches));
        return true;
    }
    m_editor->SelectMatch(first, m_info->Options.testFlag(SearchOption::DropMarkers));
    if (m_info->Result == ModalResult::All)
        m_editor->HighlightMatches(matches);
    return true;
}

TTextRange TSearchingEngine::RangeToSearch(const QString& text, bool fromCursor) const
{
    const TTextRange scope = m_scope.value_or(TTextRange{0, text.size()});
    if (!fromCursor)
        return scope;
    // A search goes on behind the selection; a replacement begins with it, since it is often the match just found.
    const TTextRange selection = m_editor->SearchSelection();
    const qsizetype cursor =
        std::clamp(m_info->Backward == m_replacing ? selection.End() : selection.Start, scope.Start, scope.End());
    return m_info->Backward ? TTextRange{scope.Start, cursor - scope.Start} : TTextRange{cursor, scope.End() - cursor};
}

void TSearchingEngine::ReplaceMatches(std::vector<TTextMatch> matches)
{
    const bool backward = m_info->Backward;
    const bool dropMarker = m_info->Options.testFlag(SearchOption::DropMarkers);
    const MessageButtons buttons = matches.size() > 1 ? YesNoCancelButtons | MessageButton::All : YesNoCancelButtons;
    std::span<TTextMatch> pending = matches;
    qsizetype shift = 0; // how far the replacements so far have moved the pending matches
    while (m_info->Options.testFlag(SearchOption::PromptOnReplace) && !pending.empty()) {
        TTextMatch match = backward ? pending.back() : pending.front();
        match.Range.Start += shift;
        m_editor->SelectMatch(match.Range, dropMarker);
        const ModalResult answer = ShowMessageBox(Tr("Replace this occurrence of '%s'?", m_info->FindText),
                                                  MessageType::Confirmation, buttons);
        if (answer == ModalResult::All)
            break;
        if (answer == ModalResult::Yes) {
            Apply({&match, 1});
            shift += backward ? 0 : Growth(match);
        } else if (answer == ModalResult::No) {
            m_editor->SelectMatch({backward ? match.Range.Start : match.Range.End(), 0}, false);
        } else {
            return;
        }
        pending = pending.subspan(backward ? 0 : 1, pending.size() - 1);
    }
    for (TTextMatch& match : pending)
        match.Range.Start += shift;
    if (!pending.empty())
        Apply(pending);
}

void TSearchingEngine::Apply(std::span<const TTextMatch> matches)
{
    m_editor->ReplaceMatches(matches);
    qsizetype growth = 0;
    for (const TTextMatch& match : matches)
        growth += Growth(match);
    if (m_scope)
        m_scope->Length += growth;
    const qsizetype caret = m_info->Backward ? matches.front().Range.Start : matches.back().Range.End() + growth;
    if (m_emptyMatchAt)
        m_emptyMatchAt = caret;
    m_editor->SelectMatch({caret, 0}, false);
}

} // namespace quillon
