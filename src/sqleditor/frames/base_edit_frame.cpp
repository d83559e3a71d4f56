/*
 * Joins an SQL editor to the code insight, misprint checker, status bar, menus and macro actions
 * around it. The constructor turns the editor's events into the frame's own events and state, and
 * FrameCreate later builds the menu and applies the options. A command that reaches
 * RunExtraCommand is offered to OnExtraCommand first and goes on to RunOwnCommand only if no
 * subscriber handled it. Options are read through GetEditorProperties, and ApplyEditorProperties
 * has to run before the editor, insight and checker notice a change in them.
 */
#include "sqleditor/frames/base_edit_frame.h"

#include "metadata/database/database.h"
#include "sqleditor/completion/code_insight.h"
#include "sqleditor/completion/misprints.h"
#include "sqleditor/files/script_files.h"

namespace quillon {
namespace {

using Command = EditorCommand;

// Zero-based positions in EditFrameStatusPanels, so a panel added or moved there has to be
// followed here: 4 is its fifth entry, auto-correction, and 5 its sixth, the character set.
enum { MacroPanel = 0, CorrectionPanel = 4, CharsetPanel = 5 };

// Modes other than these two give an empty text for the panel.
QString CorrectionModeCaption(TSpellCheckingMode mode)
{
    if (mode == TSpellCheckingMode::scmdHighlight)
        return GetLocalizedText("sHighlighting", "Highlighting");
    return mode == TSpellCheckingMode::scmdAuto ? GetLocalizedText("sAutoCorrection", "Auto Correction") : QString();
}

} // namespace

// An empty CloseText marks a line comment. Each line is then toggled by itself, so with "--" the
// lines "a" and "--b" become "--a" and "b".
QString ToggleCommentText(const QString& text, const TComment& comment)
{
    if (!comment.CloseText.isEmpty()) {
        // Text with just one of the two marks is returned as it is, since adding or removing a
        // pair would leave it unbalanced.
        const bool opens = text.contains(comment.OpenText);
        if (opens != text.contains(comment.CloseText))
            return text;
        // Removal takes out every occurrence, not just the outer pair: with braces as marks, "{a}
        // b {c}" becomes "a b c".
        return opens ? QString(text).remove(comment.OpenText).remove(comment.CloseText)
                     : comment.OpenText + text + comment.CloseText;
    }
    QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString& line = lines[index];
        // The mark may stand behind an indent, which is kept: "  --x" becomes "  x".
        if (line.trimmed().startsWith(comment.OpenText))
            line.remove(line.indexOf(comment.OpenText), comment.OpenText.size());
        else if (index == 0 || index + 1 < lines.size() || !line.isEmpty())
            line.prepend(comment.OpenText);
    }
    return lines.join(u'\n');
}

// The insight and the checker take the editor by reference, so smmEdit has to stay declared before
// them in the class. Both start with the application's options, as no others can be set yet.
TBaseEditFrame::TBaseEditFrame(QWidget* parent)
    : TEditorHostFrame("smmEdit", parent),
      frmWaiting(CreateFrame<TWaitingFrame>(true, this)),
      m_insight(std::make_unique<TCodeInsight>(*smmEdit, GlobalEditorProperties())),
      m_misprints(std::make_unique<TMisprintChecker>(*smmEdit, GlobalEditorProperties().AutoCorrection))
{
    Lay(this, Flush{smmEdit});
    frmWaiting->setObjectName("frmWaiting");
    // Cancel does not wait for the loader, so OnStop may be raised while IsLoading() is still
    // true; OnLoadFinished comes later, from LoadEnded.
    frmWaiting->OnCancel = [this] {
        StopLoading(false);
        OnStop();
    };
    CreateBookmarkActions();
    // The bare editor of text calls it "Search Again"; an SQL editor names the command as its keys do.
    sqlSearchNext->UseCommandCaption();

    smmEdit->OnChanging.Subscribe(this, [this] { OnChanging(); });
    // Replacing the whole text leaves the frame unmodified, while a read-only frame does not touch
    // its modified state here at all.
    smmEdit->OnTextChanged.Subscribe(this, [this](const TTextChange& change) {
        if (!ReadOnly())
            SetModified(!change.IsWholeText() && smmEdit->Modified());
    });
    When(smmEdit, &TMemoText::Changed, [this] { OnChange(); });
    // An error line mark lasts only until the caret moves, so code that shows one has to place the
    // caret first.
    smmEdit->OnCaretMoved.Subscribe(this, [this] {
        smmEdit->SetErrorLineShown(false);
        OnEditorChange();
    });
    smmEdit->OnGetLineNumber = [this](int line, int count) { return AskLineNumber(line, count); };
    // The editor may still ask about words while the frame is being torn down, when the checker
    // could be gone; words then stay unmarked.
    smmEdit->OnCheckWord = [this](const TSyntToken& token) { return IsDestroying() ? std::nullopt : CheckWord(token); };
    smmEdit->OnGutterClick.Subscribe(this, [this](memo::Band band, int /*line*/, bool doubleClick) {
        if (band == memo::BreakpointBand && doubleClick)
            smmEdit->ExecCommand(Command::ToggleBreakpoint);
    });
    smmEdit->OnGutterBagClick.Subscribe(this, [this](int line) { ShowGutterBagMenu(line); });

    m_insight->OnShow.Subscribe(this, [this] { OnPopupShow(); });
    m_insight->OnClose.Subscribe(this, [this] { OnPopupClose(); });
    // Asked for when needed, so a database set later is taken into account; without one the author
    // is empty.
    m_insight->OnGetAuthor = [this] { return DatabaseItem() ? DatabaseItem()->GetCurrentUserName() : QString(); };

    WhenExecuted(aMacroExecute, [this] { smmEdit->ExecCommand(Command::PlayMacro); });
    WhenExecuted(aMacroRecord, [this] { smmEdit->ExecCommand(Command::RecordMacro); });
    // RecordMacro both starts and ends a recording, so stopping runs the same command.
    WhenExecuted(aMacroStop, [this] { smmEdit->ExecCommand(Command::RecordMacro); });
}

// The loader goes before the other members because its callbacks use them. The macro bar is
// deleted by hand, as it may sit in a status bar that outlives the frame; the QPointer makes this
// harmless if it is gone already.
TBaseEditFrame::~TBaseEditFrame()
{
    BeginDestruction();
    m_loader.reset();
    delete tbMacroState;
}

void TBaseEditFrame::FrameCreate()
{
    TEditorHostFrame::FrameCreate();
    BuildContextMenu();
    smmEdit->PopupMenu = EditorMenu;
    // The order matters: action states are refreshed first, then the variable entries, and
    // OnMenuPopup comes last so that subscribers get the menu in its final form.
    smmEdit->OnContextPopup.Subscribe(this, [this](int x) {
        FrameActions->Update();
        UpdateMenuItems(x);
        OnPopupShow();
        OnMenuPopup(*EditorMenu);
    });
    for (QMenu* menu : {EditorMenu, GutterBagMenu}) {
        ShowShortcutsIn(menu);
        When(menu, &QMenu::aboutToHide, [this] { OnPopupClose(); });
    }
    ApplyEditorProperties();
}

void TBaseEditFrame::FrameDestroy()
{
    m_loader.reset();
    // Cleared before the popups are closed, so that closing them raises no OnPopupClose in a frame
    // that is going away.
    m_insight->OnClose.Clear();
    m_insight->ClosePopups();
}

void TBaseEditFrame::SetReadOnly(bool value)
{
    smmEdit->SetReadOnly(value);
    smmEdit->SetLineStateVisible(!value);
    sqlFormatSQL->setVisible(!value);
    UpdateInsertModePanel();
}

TOraDatabase* TBaseEditFrame::DatabaseItem() const
{
    return m_database;
}

void TBaseEditFrame::SetDatabaseItem(TOraDatabase* database)
{
    m_database = database;
}

TEditorProperties& TBaseEditFrame::GetEditorProperties() const
{
    return m_properties ? *m_properties : GlobalEditorProperties();
}

// Only the pointer is kept, so the object has to live until another one or null is set. Later
// changes inside it need a call of ApplyEditorProperties.
void TBaseEditFrame::SetEditorProperties(TEditorProperties* properties)
{
    m_properties = properties;
    ApplyEditorProperties();
}

void TBaseEditFrame::ApplyEditorProperties()
{
    TEditorProperties& properties = GetEditorProperties();
    smmEdit->ApplyProperties(properties);
    smmEdit->SetReplaceMode(properties.General.ReplaceMode);
    m_insight->SetProperties(properties);
    m_misprints->SetOptions(properties.AutoCorrection);
    // The panels are written only while the bar belongs to this editor, or they would overwrite
    // what another editor shows there.
    if (CurrentStatusBar() && CurrentStatusBar()->Owner == smmEdit)
        UpdateStatusPanels();
    // Comes last, so that the words are judged by the new options.
    smmEdit->UpdateMarks();
}

void TBaseEditFrame::RefreshAnalysis()
{
    smmEdit->CompleteAnalysis();
    smmEdit->UpdateMarks();
}

// Variables come before misprints: with SeekVariables on, a word listed there in any letter case
// is not marked as a misprint.
std::optional<memo::Mark> TBaseEditFrame::CheckWord(const TSyntToken& token)
{
    if (GetEditorProperties().General.SeekVariables && Variables.contains(token.Text, Qt::CaseInsensitive))
        return memo::VariableMark;
    return m_misprints->IsMisprint(token) ? std::optional(memo::MisprintMark) : std::nullopt;
}

void TBaseEditFrame::SetStatusBar(TStatusBar* bar)
{
    // The macro bar sits in a panel of the old status bar, so it is deleted while that bar is
    // still the current one. SetupMacroToolbar makes another when it finds the pointer null.
    if (bar != CurrentStatusBar())
        delete tbMacroState;
    TEditorHostFrame::SetStatusBar(bar);
}

void TBaseEditFrame::UpdateStatusPanels()
{
    TEditorHostFrame::UpdateStatusPanels();
    SetStatusText(CorrectionPanel, CorrectionModeCaption(GetEditorProperties().AutoCorrection.Mode));
    // An undefined set is shown as UTF-8 because that is what SaveScriptFile writes for it.
    if (!ReadOnly())
        SetStatusText(CharsetPanel, GetCharsetDisplayName(m_charset == ctUndefined ? ctUtf8 : m_charset));
    SetupMacroToolbar();
}

void TBaseEditFrame::SetupMacroToolbar()
{
    // The list has eight entries, so a bar needs at least seven panels; it may lack the last one,
    // for progress.
    if (!CurrentStatusBar() || CurrentStatusBar()->PanelCount() < EditFrameStatusPanels.size() - 1)
        return;
    if (!tbMacroState) {
        tbMacroState = MakeControl<TBar>(this, "tbMacroState");
        tbMacroState->setWindowTitle(Tr("Macro State"));
        tbMacroState->setIconSize({12, 12});
        tbMacroState->Links().Add({aMacroExecute, aMacroRecord, aMacroStop});
    }
    // Done on each call, not just when the bar is made, so that the hints follow changed
    // shortcuts. The stop action shows the keys of RecordMacro, which it runs.
    for (TAction* action : {aMacroExecute, aMacroRecord, aMacroStop}) {
        const QString keys = smmEdit->ShortcutText(action == aMacroExecute ? Command::PlayMacro : Command::RecordMacro);
        action->setToolTip(keys.isEmpty() ? action->text() : Format("%s (%s)", action->text(), keys));
    }
    CurrentStatusBar()->SetPanelControl(MacroPanel, tbMacroState);
}

void TBaseEditFrame::FrameActionsUpdate()
{
    TEditorHostFrame::FrameActionsUpdate();
    QuickCodeItem->menuAction()->setVisible(!ReadOnly());
    // Macros belong to the editor that is in view: not to one on a page behind another.
    const bool macros = smmEdit->IsCommandAvailable(Command::RecordMacro);
    aMacroRecord->setEnabled(macros);
    aMacroExecute->setEnabled(macros && smmEdit->HasMacro());
    aMacroRecord->setChecked(smmEdit->IsRecordingMacro());
    aMacroStop->setEnabled(macros && smmEdit->IsRecordingMacro());
}

bool TBaseEditFrame::IsCommandAllowed(EditorCommand command) const
{
    switch (command) {
    case Command::Format:
        return IsEditorFocused() && !smmEdit->IsBlank();
    case Command::ToggleComment:
        return !ReadOnly() && !smmEdit->IsEmpty();
    case Command::SelectCharacter:
    case Command::CodeTemplate:
    case Command::CodeCompletion:
    case Command::CodeParameters:
        return !ReadOnly() && IsEditorFocused();
    case Command::SkipMisprint:
    case Command::SkipAllMisprints:
    case Command::CorrectAllMisprints:
    case Command::AddToDictionary:
    case Command::CorrectWith:
        return !ReadOnly() && IsEditorFocused() && IsMisprintCommandUseful(command);
    case Command::RecordMacro:
        // Tells whether the frame would show if its window did: false on a page behind another,
        // whatever the state of the window itself.
        return isVisibleTo(window());
    case Command::Load:
    case Command::Save:
        // A running load is going to replace the text and the file name, so neither command may
        // start before it ends.
        return !m_loading && TEditorHostFrame::IsCommandAllowed(command);
    default:
        return TEditorHostFrame::IsCommandAllowed(command);
    }
}

bool TBaseEditFrame::IsMisprintCommandUseful(EditorCommand command) const
{
    if (!m_misprints->IsActive())
        return false;
    switch (command) {
    case Command::SkipMisprint:
        return m_misprints->IsCaretOnMisprint();
    case Command::SkipAllMisprints:
    case Command::CorrectAllMisprints:
        return m_misprints->HasMisprintsInView();
    // AddToDictionary and CorrectWith need a word at the caret that the dictionary lacks.
    default: {
        const QString word = smmEdit->WordAtCaret();
        return !word.isEmpty() && !m_misprints->IsInDictionary(word);
    }
    }
}

// Final, so that a subclass cannot get ahead of the subscribers; it extends RunOwnCommand instead.
void TBaseEditFrame::RunExtraCommand(EditorCommand command, const QVariant& /*data*/)
{
    bool handled = false;
    OnExtraCommand(command, handled);
    if (!handled)
        RunOwnCommand(command);
}

void TBaseEditFrame::RunOwnCommand(EditorCommand command)
{
    switch (command) {
    case Command::Load:
        LoadTextFromFile();
        break;
    case Command::Save:
        SaveTextToFile();
        break;
    case Command::CodeTemplate:
        return m_insight->ShowTemplates();
    case Command::CodeCompletion:
        return m_insight->ShowCompletion();
    case Command::CodeParameters:
        return m_insight->ShowParameters();
    case Command::SelectCharacter:
        return m_insight->ShowCharacters();
    case Command::ToggleComment:
        return ToggleComment();
    case Command::SkipMisprint:
        return m_misprints->SkipMisprint();
    case Command::SkipAllMisprints:
        return m_misprints->SkipAllMisprints();
    case Command::CorrectAllMisprints:
        return m_misprints->CorrectAll();
    default:
        TEditorHostFrame::RunExtraCommand(command, {});
    }
}

// Without a selection the whole line of the caret is toggled, wherever in it the caret stands.
void TBaseEditFrame::ToggleComment()
{
    const TComment comment = CommentStyles().value(GetEditorProperties().General.CommentIndex);
    const bool selected = smmEdit->HaveSelection();
    const TDocPos start = selected ? smmEdit->SelStartPos() : smmEdit->LineStart(smmEdit->CaretY());
    const TDocPos end = selected ? smmEdit->SelEndPos() : smmEdit->LineEnd(smmEdit->CaretY());
    const QPoint caret(smmEdit->CaretX(), smmEdit->CaretY());
    const TMemoText::TEdit edit(*smmEdit);
    const TDocPos newEnd =
        smmEdit->ReplaceRange(start, end, ToggleCommentText(smmEdit->TextRange(start, end), comment));
    // The start stays valid, but the end shifts with the marks, hence newEnd. Selecting the result
    // lets the next call act on the same text; without a selection the caret returns to its old
    // column and line.
    selected ? smmEdit->SelectPos(start, newEnd) : smmEdit->SetCaret(caret.x(), caret.y());
}

// The answer is clamped as a 64-bit number before it is narrowed to int. With 200 lines, "500"
// gives 200 and "-3" gives 1, while "abc" or a number too long to parse keeps the given line. The
// count has to be at least 1.
int TBaseEditFrame::AskLineNumber(int line, int count) const
{
    const QString answer = InputBoxText(sqlGotoLine->text().trimmed(),
                                        GetLocalizedText("sEnterLineNum", "Enter line number"), QString::number(line));
    bool isNumber = false;
    const qint64 number = answer.toLongLong(&isNumber);
    return isNumber ? int(std::clamp<qint64>(number, 1, count)) : line;
}

} // namespace quillon
