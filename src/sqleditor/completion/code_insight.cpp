/*
 * Turns an editor's commands, text changes and caret moves into popups. A keystroke passes through
 * in steps: `CommandStarts` notes the kind of command, `TextChanged` decides whether to start the
 * delay, expand a template or ask for the hint, and `CaretMoved` filters the open list and
 * refreshes the hint. The event filter takes the keys that steer an open popup before the editor
 * gets them. `m_wordStart` marks where the text begins that an accepted entry replaces, and
 * `m_hintBracket` is the bracket of the call being described, or -1 while no hint is open.
 */
#include "sqleditor/completion/code_insight.h"

#include "controls/core/guard.h"
#include "controls/editors/popup.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "settings/app_settings.h"
#include "sqleditor/completion/completion_popup.h"
#include "sqleditor/completion/completion_source.h"
#include "sqleditor/completion/key_templates.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace quillon {
namespace {

using Command = EditorCommand;

bool IsWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || QStringView(u"@#$%_.\"").contains(character);
}

const TKeyTemplate* FindTemplate(const QString& name)
{
    for (const TKeyTemplate& item : GetOraAppSettings().KeyTemplates) {
        if (item.Active && !name.isEmpty() && SameText(item.Name->trimmed(), name))
            return &item;
    }
    return nullptr;
}

QTableWidget* MakeCharacterTable(QWidget* parent, int cellSize)
{
    // ASCII, Latin-1 and Latin Extended-A, Greek, Cyrillic, punctuation and currencies.
    constexpr std::pair<char16_t, char16_t> Ranges[] = {{0x20, 0x7F},   {0xA0, 0x17F},    {0x390, 0x3CF},
                                                        {0x400, 0x45F}, {0x2010, 0x202F}, {0x20A0, 0x20BF}};
    constexpr int Columns = 16;
    auto* table = new QTableWidget(0, Columns, parent);
    for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(cellSize);
        header->setDefaultSectionSize(cellSize);
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    int count = 0;
    for (const auto& [first, last] : Ranges) {
        for (char16_t code = first; code <= last; ++code) {
            // Unprintable codes take no cell, so the table has no gaps: 0x20 to 0x7E fill cells 0
            // to 94, 0x7F is skipped, and 0xA0 follows in cell 95, which is row 5, column 15.
            if (!QChar::isPrint(code))
                continue;
            table->setRowCount(count / Columns + 1);
            auto* cell = new QTableWidgetItem(QChar(code));
            cell->setTextAlignment(Qt::AlignCenter);
            table->setItem(count / Columns, count % Columns, cell);
            ++count;
        }
    }
    table->setCurrentCell(0, 0);
    return table;
}

} // namespace

TCodeInsight::TCodeInsight(TSQLUniMemo& memo, TEditorProperties& properties) : m_memo(memo), m_properties(&properties)
{
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, Guarded([this] {
        // The exchange comes first, so a disarmed timeout is used up even without focus: it opens
        // nothing and arms the next one.
        if (std::exchange(m_armed, true) && m_memo.hasFocus())
            ShowCompletion();
    }));
    memo.installEventFilter(this);
    memo.OnExecuteCommand.Subscribe(this, [this](Command command, bool&) { CommandStarts(command); });
    memo.OnTextChanged.Subscribe(this, [this](const TTextChange& change) { TextChanged(change); });
    memo.OnCaretMoved.Subscribe(this, [this] { CaretMoved(); });
}

void TCodeInsight::SetProperties(TEditorProperties& properties)
{
    // Must come before the switch: closing the list writes its size to the current properties,
    // which still have to be the old ones.
    ClosePopups();
    m_properties = &properties;
}

void TCodeInsight::CommandStarts(EditorCommand command)
{
    m_typing = command == Command::InsertChar;
    // Commands in these ranges can still start the delay through `TextChanged`, for instance by a
    // deletion, but the disarmed timer then opens no list.
    m_armed = !IsBetween(command, Command::Copy, Command::Redo)
              && !IsBetween(command, Command::BackDeleteChar, Command::DeleteChar)
              && !IsBetween(command, Command::WordUpperCase, Command::ToggleCase);
    if (!m_typing)
        m_delay.stop();
}

void TCodeInsight::TextChanged(const TTextChange& change)
{
    if (change.IsWholeText())
        return ClosePopups();
    const TEditorQuickCode& options = m_properties->QuickCode;
    // Positions advance by bytes: one character of 2 bytes typed at 10 leaves the caret at 12. The
    // exchange stands last, so that the flag is used up only by a change that fits.
    const bool typed =
        change.Count == 1 && m_memo.CaretPos() == change.Position + change.Bytes && std::exchange(m_typing, false);
    const QChar character = change.Count > 0 ? m_memo.CharAt(change.Position) : m_memo.CharBefore(change.Position);
    m_typedCount += qAbs(change.Count);
    if (IsWordCharacter(character)) {
        // A dot begins a new part of the name, for which the old list and word start no longer
        // hold; it also needs no minimum of typed characters.
        if (character == u'.')
            CloseList();
        const bool wanted = character == u'.' || m_typedCount >= options.CodeSensitivity;
        if (options.CodeCompletion && wanted && !IsListOpen() && (typed || change.Count < 0))
            m_delay.start(std::max(1, *options.CodeDelay));
        return;
    }
    m_delay.stop();
    // Inside quotes, a space or another sign can belong to the name, so the list stays and
    // `FilterList` decides.
    if (m_memo.CharAt(m_wordStart) != u'"')
        CloseList();
    if (typed && character == u' ' && options.UseKeyboardTemplate)
        ExpandTemplateBefore(change.Position, m_memo.CaretPos());
    m_parametersPending = typed && character == u'(' && options.CodeParameters;
}

void TCodeInsight::CaretMoved()
{
    if (IsListOpen() && !FilterList())
        CloseList();
    if (std::exchange(m_parametersPending, false))
        ShowParameters();
    else if (m_hintBracket >= 0)
        UpdateParameters();
}

bool TCodeInsight::ExpandTemplateBefore(TDocPos wordEnd, TDocPos end)
{
    const TDocPos start = m_memo.WordRangeAt(wordEnd).first;
    const TKeyTemplate* item = FindTemplate(m_memo.TextRange(start, wordEnd));
    if (!item || IsWordCharacter(m_memo.CharBefore(start)) || m_memo.IsInsideCommentOrString(start))
        return false;
    ExpandKeyTemplate(m_memo, start, end, *item, GetOraAppSettings().KeyTemplates.TemplateCase,
                      OnGetAuthor ? OnGetAuthor() : QString());
    return true;
}

void TCodeInsight::ShowTemplates()
{
    CloseList();
    if (m_memo.IsInsideCommentOrString(m_memo.CaretPos()) || ExpandTemplateBefore(m_memo.CaretPos(), m_memo.CaretPos()))
        return;
    TCompletionItems items;
    for (const TKeyTemplate& item : GetOraAppSettings().KeyTemplates) {
        // Kind None marks the entry as a template; `Accept` relies on it to expand the entry
        // rather than just insert it.
        if (item.Active)
            items.append({item.Name->trimmed(), ObjectKind::None, *item.Name + "  " + item.Value->simplified()});
    }
    OpenList(std::move(items));
}

void TCodeInsight::ShowCompletion(ObjectKind kind)
{
    CloseList();
    if (OnGetItems && m_memo.Analyzer() && !m_memo.ReadOnly() && !m_memo.IsInsideCommentOrString(m_memo.CaretPos()))
        OpenList(OnGetItems(kind));
}

QRect TCodeInsight::ScreenAreaOf(TDocPos position) const
{
    // The extra pixel makes `bottom()` the first row below the line: with a top of 100 and a line
    // height of 16, the area is 17 high and its bottom is 116.
    return {m_memo.viewport()->mapToGlobal(m_memo.PointOf(position)), QSize(1, m_memo.LineHeight() + 1)};
}

void TCodeInsight::OpenList(TCompletionItems items)
{
    if (!m_list) {
        m_list = new TAutoCompletePopup(&m_memo);
        m_list->OnChosen = [this] { Accept(false); };
    }
    const TEditorQuickCode& options = m_properties->QuickCode;
    // Set before the filter, which compares the caret with it. When nothing fits, the popup stays
    // hidden, and neither `OnShow` nor a later `OnClose` is raised for it.
    m_wordStart = CompletedWordStart(m_memo);
    m_list->SetItems(std::move(items), options.AttrCollection);
    if (!FilterList())
        return;
    m_list->ShowAt(ScreenAreaOf(m_wordStart), {options.Width, options.Height});
    OnShow();
}

bool TCodeInsight::FilterList()
{
    const TDocPos caret = m_memo.CaretPos();
    return caret >= m_wordStart && m_memo.LineOf(m_wordStart) == m_memo.CaretY()
           && m_list->Filter(m_memo.TextRange(m_wordStart, caret).remove(u'"'));
}

bool TCodeInsight::IsListOpen() const
{
    return m_list && !m_list->isHidden();
}

QStringList TCodeInsight::ListedTexts() const
{
    return IsListOpen() ? m_list->Texts() : QStringList();
}

void TCodeInsight::CloseList()
{
    m_delay.stop();
    if (!IsListOpen())
        return;
    m_list->hide();
    m_list->SetItems({}, m_properties->QuickCode.AttrCollection);
    // The size is kept for the next opening, as the user may have resized the popup. `m_wordStart`
    // is left alone, because `Accept` still needs it after closing.
    m_properties->QuickCode.Width = m_list->width();
    m_properties->QuickCode.Height = m_list->height();
    m_typedCount = 0;
    OnClose();
}

void TCodeInsight::ClosePopups()
{
    CloseList();
    CloseParameters();
}

QString TCodeInsight::PrepareCompletionText(const TCompletionItem& item, bool quoted) const
{
    if (item.Name == u'*' || item.Kind == ObjectKind::Variable)
        return item.Name;
    const bool isName = item.Kind != ObjectKind::SqlKeyword && item.Kind != ObjectKind::SqlFunction;
    // Another case in quotes would be another name.
    if (isName && (quoted || IdentifierNeedsQuotes(item.Name)))
        return u'"' + item.Name + u'"';
    const TEditorColorAttribute* style = m_properties->QuickCode.AttrCollection.FindByKind(item.Kind);
    if (style && style->ChangeCase == TChangeCase::ccLower)
        return item.Name.toLower();
    return style && style->ChangeCase == TChangeCase::ccUpper ? item.Name.toUpper() : item.Name;
}

void TCodeInsight::Accept(bool byBracket)
{
    // A copy is taken first, because `CloseList` empties the list.
    const std::optional<TCompletionItem> item = m_list->Current();
    CloseList();
    if (!item)
        return;
    const bool quoted = m_memo.CharAt(m_wordStart) == u'"';
    TDocPos end = m_memo.CaretPos();
    // A closing quote right after the caret is replaced too, since a quoted name brings its own.
    end += quoted && m_memo.CharAt(end) == u'"' ? 1 : 0;
    // When an opening bracket was typed to accept the entry, the editor inserts it afterwards, so
    // none is added here.
    const bool addsBrackets = (item->Kind == ObjectKind::Function || item->Kind == ObjectKind::SqlFunction)
                              && !byBracket && m_memo.CharAt(end) != u'(';
    // Otherwise a replacement by a single character could pass for typing in `TextChanged`.
    m_typing = false;
    {
        const TMemoText::TEdit edit(m_memo);
        const bool isTemplate = item->Kind == ObjectKind::None;
        const QString text =
            isTemplate ? item->Name : PrepareCompletionText(*item, quoted) + (addsBrackets ? "()" : "");
        end = m_memo.ReplaceRange(m_wordStart, end, text);
        // A template's name is inserted first and then expanded in place; if that fails, the name
        // stays. For `ABS()` ending at 15, the caret goes to 14, between the brackets.
        if (!isTemplate || !ExpandTemplateBefore(end, end))
            m_memo.SetCaretPos(addsBrackets ? end - 1 : end);
    }
    // The replacement may have started the delay again through `TextChanged`.
    m_delay.stop();
    m_typedCount = 0;
    if (addsBrackets && m_properties->QuickCode.CodeParameters)
        ShowParameters();
}

TCodeInsight::TOpenCall TCodeInsight::FindOpenCall() const
{
    const TDocPos caret = m_memo.CaretPos();
    // A stack with the innermost bracket last. In `f(a, g(b), ` the bracket of `g` is pushed and
    // removed again, and the two commas outside it leave `f` with argument 2, counted from 0. With
    // nothing open, the default call with bracket -1 is the answer.
    QList<TOpenCall> open;
    for (const TSyntToken& token : m_memo.StatementTokens(caret)) {
        if (token.Start >= caret)
            break;
        if (token.Text == u'(')
            open.push_back({token.Start});
        else if (token.Text == u')' && !open.isEmpty())
            open.removeLast();
        else if (token.Text == u',' && !open.isEmpty())
            ++open.last().Argument;
    }
    return open.value(open.size() - 1);
}

void TCodeInsight::ShowParameters()
{
    CloseParameters();
    const TDocPos bracket = FindOpenCall().Bracket;
    if (bracket < 0 || !OnGetParams || m_memo.IsInsideCommentOrString(m_memo.CaretPos()))
        return;
    m_parameters = OnGetParams(QualifiedNameBefore(m_memo, bracket));
    // No forms at all means no hint; a form that is an empty string stands for a routine without
    // parameters, and still gets one.
    if (m_parameters.isEmpty())
        return;
    if (!m_hint) {
        m_hint = new QLabel(&m_memo, Qt::ToolTip);
        m_hint->setObjectName("ParamCompletion");
        m_hint->setTextFormat(Qt::RichText);
        m_hint->setFrameStyle(QFrame::StyledPanel);
        m_hint->setMargin(3);
        m_hint->setPalette(QToolTip::palette());
        m_hint->setBackgroundRole(QPalette::ToolTipBase);
        m_hint->setForegroundRole(QPalette::ToolTipText);
    }
    m_hintBracket = bracket;
    UpdateParameters();
}

void TCodeInsight::UpdateParameters()
{
    const TOpenCall call = FindOpenCall();
    if (call.Bracket != m_hintBracket)
        return CloseParameters();
    QStringList lines;
    for (const QString& form : std::as_const(m_parameters)) {
        // Escaped before the bold tags go in, as they would be escaped too. A form with fewer
        // arguments than the caret's position gets no bold part.
        QStringList arguments = form.toHtmlEscaped().split(", ");
        if (call.Argument < arguments.size())
            arguments[call.Argument] = "<b>" + arguments[call.Argument] + "</b>";
        lines << (form.isEmpty() ? GetLocalizedText("sTTNoParamsExpected", "** No parameters expected **")
                                 : arguments.join(", "));
    }
    constexpr int LongestUnwrapped = 120;
    m_hint->setText(lines.join("<br>"));
    m_hint->setWordWrap(m_parameters.first().size() > LongestUnwrapped);
    m_hint->adjustSize();
    m_hint->move(ScreenAreaOf(call.Bracket).topLeft() - QPoint(0, m_hint->height()));
    m_hint->show();
}

void TCodeInsight::CloseParameters()
{
    if (std::exchange(m_hintBracket, -1) >= 0)
        m_hint->hide();
}

QString TCodeInsight::ParameterHint() const
{
    return m_hintBracket < 0 ? QString() : m_hint->text();
}

void TCodeInsight::ShowCharacters()
{
    ClosePopups();
    const int cellSize = m_memo.LineHeight() + 8;
    auto* popup = new TPopup(&m_memo);
    popup->setObjectName("scEdit");
    QTableWidget* table = MakeCharacterTable(popup, cellSize);
    table->setFont(m_properties->Display.EditorFont.ToQFont());
    QLayout* layout = popup->layout() ? popup->layout() : new QVBoxLayout(popup);
    layout->setContentsMargins({});
    layout->addWidget(table);
    // One click can raise both signals; the visibility test lets the first through and drops the
    // second.
    const auto choose = Guarded([this, popup](QTableWidgetItem* cell) {
        if (!popup->isVisible())
            return;
        popup->hide();
        m_memo.ExecCommand(Command::InsertString, cell->text());
    });
    connect(table, &QTableWidget::itemClicked, this, choose);
    connect(table, &QTableWidget::itemActivated, this, choose);
    // Deleted later, not at once, because the handler above still reads the cell after hiding the
    // popup.
    connect(popup, &TPopup::Closed, this, Guarded([this, popup] {
                popup->deleteLater();
                OnClose();
            }));
    popup->ShowAt(*m_memo.viewport(), {(table->columnCount() + 1) * cellSize, 9 * cellSize},
                  {m_memo.PointOf(m_memo.CaretPos()), QSize(1, m_memo.LineHeight())});
    table->setFocus();
    OnShow();
}

bool TCodeInsight::WantsKey(const QKeyEvent& event) const
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_Escape)
        return IsListOpen() || m_hintBracket >= 0;
    return IsListOpen()
           && QList<int>{Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Tab,     Qt::Key_Up,
                         Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_PageDown}
                  .contains(event.key());
}

bool TCodeInsight::HandleKey(const QKeyEvent& event)
{
    if (!WantsKey(event)) {
        const std::optional<TCompletionItem> item = IsListOpen() ? m_list->Current() : std::nullopt;
        const bool isRoutine =
            item && QList{ObjectKind::Function, ObjectKind::SqlFunction, ObjectKind::Procedure}.contains(item->Kind);
        const bool byBracket = isRoutine && event.text() == u'(';
        if (byBracket || (item && event.text() == u' ' && m_properties->QuickCode.AcceptBySpace))
            Accept(byBracket);
        // The key is not consumed: after an entry is accepted, the space or bracket still reaches
        // the editor as typed text. With `CodeParameters` on, a bracket then brings up the hint
        // through `TextChanged`.
        return false;
    }
    // With both open, the first Esc closes the list and the second the hint.
    if (event.key() == Qt::Key_Escape)
        IsListOpen() ? CloseList() : CloseParameters();
    else if (!m_list->MoveByKey(event.key()))
        Accept(false);
    return true;
}

bool TCodeInsight::eventFilter(QObject* /*watched*/, QEvent* event)
{
    bool handled = false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as a press instead of running a
        // shortcut. `WantsKey` is thus asked twice for one key, and must change nothing.
        handled = WantsKey(*static_cast<QKeyEvent*>(event));
        event->setAccepted(handled);
    } else if (event->type() == QEvent::KeyPress) {
        // Exceptions must not pass through Qt's event handling, so errors are reported here. If
        // `HandleKey` throws, `handled` stays false and the key goes on to the editor.
        RunReportingErrors([&] { handled = HandleKey(*static_cast<QKeyEvent*>(event)); });
    } else if (event->type() == QEvent::Hide
               || (event->type() == QEvent::FocusOut && !(m_list && m_list->underMouse()))) {
        // A loss of focus with the mouse over the list does not come here, so that the list can be
        // clicked or resized.
        RunReportingErrors([this] { ClosePopups(); });
    }
    return handled;
}

} // namespace quillon
