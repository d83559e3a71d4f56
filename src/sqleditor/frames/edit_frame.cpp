/*
 * Ties the basic SQL editor to a database and to the explorer. The constructor hooks into the
 * memo's events: each analysis refreshes the aliases that word checking later looks up, links lead
 * to an object, and drops are turned into text. Completion requests build a fresh source from the
 * current database and settings. Menu and command methods settle the cases that need a database,
 * the debugger or the dictionary, and leave the rest to the base class. Whether the memo has an
 * analyzer hangs on one flag, which the settings, a large file or a caller can change.
 */
#include "sqleditor/frames/edit_frame.h"

#include "controls/tree/tree_list.h"
#include "foundation/files.h"
#include "metadata/core/collection.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/dialogs/find_animation.h"
#include "sqleditor/completion/code_insight.h"
#include "sqleditor/completion/completion_source.h"
#include "sqleditor/completion/misprints.h"
#include "sqleditor/dialogs/breakpoint_dialog.h"
#include "sqleditor/dialogs/insert_dialog.h"

#include <QDropEvent>

namespace quillon {
namespace {

using Command = EditorCommand;

// In bytes: 52,428,800. A file of exactly this size still loads without a question.
constexpr qint64 LargestFileWithCodeFeatures = 50 * 1024 * 1024;

/// The word at the caret as a name to look up, with the schema written before it: "scott.emp" is SCOTT.EMP.
QString NameAtCaret(const TSQLUniMemo& memo)
{
    // Looks at the token where the word starts, so the caret may be anywhere in the word. What is
    // not an identifier is taken as the bare word.
    const TSyntToken token = memo.TokenAt(memo.WordRangeAt(memo.CaretPos()).first);
    if (token.Type != SyntTokenType::Identifier)
        return memo.NormalizeName(memo.WordAtCaret());
    const QStringList parts = QualifiedNameBefore(memo, token.End);
    // Keeps the last two parts: of a name with the parts A, B and C this gives B.C. A single part
    // is returned as it is, and no parts give an empty string.
    return parts.size() >= 2 ? parts[parts.size() - 2] + u'.' + parts.last() : parts.value(0);
}

} // namespace

TEditFrame::TEditFrame(QWidget* parent) : TBaseEditFrame(parent)
{
    // Remembered apart from the flag, so that ApplyEditorProperties can tell a changed setting
    // from an editor whose features were switched off by themselves.
    m_lexerOption = GetEditorProperties().Display.DisableLexer;
    SetCodeFeaturesDisabled(m_lexerOption);

    smmEdit->OnReadFormatterParams = [this](TSQLFormatOptions& options) {
        options = GetOraAppSettings().GetFormatterOptions().ToFormatOptions(GetEditorProperties());
    };
    smmEdit->OnLink.Subscribe(this, [this](const QString& name, TDocPos position) { OpenLink(name, position); });
    smmEdit->OnMarkSet.Subscribe(this, [this](TDocPos position, int /*bookmark*/) {
        PlayFindAnimation(*smmEdit->viewport(), smmEdit->PointOf(position) + QPoint(0, smmEdit->LineHeight() / 2));
    });
    smmEdit->OnAnalysis.Subscribe(this, [this] {
        // Cleared before the checks, so that an editor which became read-only, or a setting that
        // was turned off, leaves no old aliases behind.
        m_aliases.clear();
        if (!GetEditorProperties().General.ResolveAliases || ReadOnly())
            return;
        const QList<TSyntToken> statement = smmEdit->StatementTokens(smmEdit->CaretPos());
        for (const TTableAlias& alias : GetStatementAliases(statement)) {
            m_aliases << alias.Alias;
            // Set inside the loop because a statement without tokens has no first or last one;
            // once an alias was found there are tokens to take the range from.
            m_aliasRange = {statement.first().Start, statement.last().End};
        }
    });
    smmEdit->OnDragOver = [](const QDropEvent& event) {
        const QList<TExplorerObject> objects = DraggedObjects(event);
        return !objects.isEmpty() && CanInsertObject(objects.first());
    };
    // A dialog must not open while the drag still holds the mouse.
    smmEdit->OnDragDrop.Subscribe(this, [this](const QDropEvent& event) {
        // The objects are taken out of the event now, since the event is gone by the time the
        // posted call runs.
        PostToGui(this, [this, objects = DraggedObjects(event)] { InsertDroppedObjects(objects); });
    });

    // Makes a new source for each request, so a change of the database or the settings needs no
    // update here.
    const auto source = [this] { return TCompletionSource(*smmEdit, DatabaseItem(), GetEditorProperties()); };
    Insight().OnGetItems = [this, source](ObjectKind kind) {
        // No kind stands for the general list at the caret, the one that gets the window's extra
        // names. A list of one kind goes without them.
        return kind == ObjectKind::None ? source().ItemsAtCaret(ExtraNames) : source().NamesOfKind(kind);
    };
    Insight().OnGetParams = [source](const QStringList& name) { return source().GetRoutineParameters(name); };
}

QList<TExplorerObject> DraggedObjects(const QDropEvent& event)
{
    return DraggedObjects(event.mimeData(), event.source());
}

QList<TExplorerObject> DraggedObjects(const QMimeData* data, const QObject* source)
{
    // Three places are tried in turn: the objects that the drag carries itself, the selected nodes
    // of the tree it started from, and the explorer's selection. A drag from a widget outside the
    // explorer that yields nothing by the first two gives an empty list.
    if (const auto* dragged = dynamic_cast<const TObjectMimeData*>(data))
        return dragged->Objects;
    QList<TExplorerObject> objects;
    if (const auto* list = qobject_cast<const TTreeList*>(source)) {
        for (const TTreeNode* node : list->SelectedNodes()) {
            // The pointer form of any_cast gives null for a node that holds something else, so
            // such nodes are skipped instead of throwing.
            if (const auto* object = std::any_cast<TExplorerObject>(&node->Data))
                objects << *object;
        }
    }
    const QWidget* explorer = Explorer().ExplorerWindow();
    const bool fromExplorer = explorer && explorer->isAncestorOf(qobject_cast<const QAbstractItemView*>(source));
    return objects.isEmpty() && fromExplorer ? Explorer().GetSelectedObjects() : objects;
}

void TEditFrame::SetDatabaseItem(TOraDatabase* database)
{
    // Setting the same database again must not repeat the refresh of names below, which may keep
    // the user waiting.
    if (database == DatabaseItem())
        return;
    TBaseEditFrame::SetDatabaseItem(database);
    if (database && database->IsConnected() && GetEditorProperties().QuickCode.RefreshCodeComplitionsNames) {
        const TBusyCursor busy(true);
        for (const CollectionKind kind : GetCompletionKinds()) {
            if (TOraCollectionBase* items = Server().GetKindCollection(kind, database))
                items->RefreshNamesIfExpired();
        }
    }
    // Also runs without a database, as marks made for the previous one may no longer hold.
    smmEdit->UpdateMarks();
}

void TEditFrame::SetCodeFeaturesDisabled(bool disabled)
{
    m_codeFeaturesDisabled = disabled;
    ApplyCodeFeatures();
}

void TEditFrame::ApplyCodeFeatures()
{
    // The one place in this class that sets the analyzer. Call it again after something else has
    // replaced the analyzer, as the flag alone does not show that.
    smmEdit->SetAnalyzer(m_codeFeaturesDisabled ? nullptr : &SQLPars());
}

void TEditFrame::ApplyEditorProperties()
{
    // Acts on a change of the setting alone. If the features were disabled for a large file and
    // the user then changes some other setting, they stay disabled here.
    if (const bool option = GetEditorProperties().Display.DisableLexer; std::exchange(m_lexerOption, option) != option)
        SetCodeFeaturesDisabled(option);
    TBaseEditFrame::ApplyEditorProperties();
}

void TEditFrame::BeforeLoadFile(const QString& fileName)
{
    // The order matters: the size is not read when the features are already off, and the question
    // comes up for a large file alone. The answer is applied before the text is loaded, which
    // spares the analysis of it.
    if (!m_codeFeaturesDisabled && GetFileSize64(fileName) > LargestFileWithCodeFeatures
        && ConfirmYesNo(GetLocalizedText("sBigFileSizeForLexer",
                                         "File size is too large for comfortable script editing. "
                                         "Disable all code features?")))
        SetCodeFeaturesDisabled(true);
}

std::optional<memo::Mark> TEditFrame::CheckWord(const TSyntToken& token)
{
    // An alias counts within its own statement. With E as an alias in the statement at the caret,
    // an E in the next statement goes on to the base check.
    if (!m_aliases.isEmpty() && token.Start >= m_aliasRange.first && token.End <= m_aliasRange.second
        && m_aliases.contains(smmEdit->NormalizeName(token.Text)))
        return memo::AliasMark;
    return TBaseEditFrame::CheckWord(token);
}

void TEditFrame::BuildContextMenu()
{
    TBaseEditFrame::BuildContextMenu();
    TBarLinks& links = LinksOf(EditorMenu);
    // The running index puts these five at the top of the menu in the order of the list, above
    // what the base class has built.
    int index = 0;
    for (TAction* action : {sqlSkip, sqlSkipAll, sqlCorrectAll, sqlAddToDictionary, sqlCorrectWith})
        links.Insert(index++, action, action == sqlSkip || action == sqlAddToDictionary);
    links.Insert(links.IndexOf(sqlUndo), DebugMenu, true);
    links.InsertAfter(sqlSaveToFile, sqlSaveAsFavorite);
    links.Add(
        {NewGroup, sqlExternalPreview, sqlExternalPrint, NewGroup, QuickCodeItem, NewGroup, sqlExternalProperties});
    LinksOf(DebugMenu).Add({sqlBreakpointToggle, sqlBreakpointStyleToggle, sqlBreakpointProperties});
}

void TEditFrame::Localize()
{
    TBaseEditFrame::Localize();
    DebugMenu->setTitle(GetLocalizedText("sDebug", "Debug"));
}

void TEditFrame::UpdateMenuItems(int x)
{
    TBaseEditFrame::UpdateMenuItems(x);
    // A click on the breakpoint band, left of the text, is about the line and not about a word, so
    // the spelling items give way to the breakpoint items.
    const bool overBreakpoints = IsDebugMode() && x < smmEdit->BandWidth(memo::BreakpointBand);
    const bool spelling = Misprints().IsActive() && !overBreakpoints;
    ShowSuggestions(spelling);
    TBarLinks& links = LinksOf(EditorMenu);
    for (TsqlCommandAction* action : {sqlSkip, sqlSkipAll, sqlCorrectAll, sqlAddToDictionary, sqlCorrectWith})
        links.SetLinkVisible(action, spelling && IsMisprintCommandUseful(action->Command));
    links.SetLinkVisible(sqlExternalProperties, ClassFactory().Has(WindowId::EditorOptionsDialog));
    UpdateBreakpointItems(overBreakpoints);
}

// The breakpoint items stand at the top of the menu for a click on the band. Otherwise they are
// taken out of it, and in debug mode the submenu offers them.
void TEditFrame::UpdateBreakpointItems(bool atTop)
{
    TBarLinks& links = LinksOf(EditorMenu);
    int index = 0;
    for (TAction* action : {sqlBreakpointToggle, sqlBreakpointStyleToggle, sqlBreakpointProperties})
        atTop ? links.Insert(index++, action) : links.Remove(action);
    DebugMenu->menuAction()->setVisible(IsDebugMode() && !atTop);

    const TBreakpoint* breakpoint = smmEdit->GetBreakpoint(smmEdit->CaretY());
    const BreakpointState state = breakpoint ? breakpoint->State() : BreakpointState::None;
    // Relies on the order of the enum: None, which also stands for a line without a breakpoint,
    // has to rank below Set. Both items then disappear.
    sqlBreakpointStyleToggle->setVisible(state >= BreakpointState::Set);
    sqlBreakpointStyleToggle->setChecked(state == BreakpointState::Set);
    sqlBreakpointProperties->setVisible(state >= BreakpointState::Set);
}

bool TEditFrame::IsCommandAllowed(EditorCommand command) const
{
    // The database is tested before it is used, and SaveAsFavoriteQuery depends on this check, as
    // it dereferences the database without one.
    if (command == Command::SaveAsFavorite)
        return DatabaseItem() && DatabaseItem()->IsConnected() && !smmEdit->IsBlank();
    if (command == Command::FindInExplorer)
        return DatabaseItem() && DatabaseItem()->IsConnected();
    if (command == Command::Properties)
        return ClassFactory().Has(WindowId::EditorOptionsDialog);
    // Both kinds of command write at the caret, so a read-only editor refuses them.
    if (command == Command::InsertParameters || CompletionKindOfCommand(int(command)) != ObjectKind::None)
        return !ReadOnly();
    return TBaseEditFrame::IsCommandAllowed(command);
}

QString TEditFrame::PrintTitle() const
{
    return ContentTitle.isEmpty() ? GetLocalizedText("sContentOfSQLEditor", "Content of SQL editor") : ContentTitle;
}

void TEditFrame::RunOwnCommand(EditorCommand command)
{
    // Completion commands are recognised by their kind, so they have no cases in the switch below.
    if (const ObjectKind kind = CompletionKindOfCommand(int(command)); kind != ObjectKind::None)
        return Insight().ShowCompletion(kind);
    switch (command) {
    case Command::Print:
        // The hook is empty until the reports are set up, and calling an empty std::function would
        // throw; until then the memo prints itself.
        if (PrintEditorReport)
            PrintEditorReport(smmEdit->Text(), PrintTitle(), DatabaseItem(), false);
        else
            PrintEditorText(*smmEdit, PrintTitle());
        break;
    case Command::Preview:
        if (PrintEditorReport)
            return PrintEditorReport(smmEdit->Text(), PrintTitle(), DatabaseItem(), true);
        return PreviewEditorText(*smmEdit, PrintTitle());
    case Command::Properties:
        ClassFactory().Create(WindowId::EditorOptionsDialog)->ShowModal();
        break;
    case Command::SaveAsFavorite:
        return SaveAsFavoriteQuery();
    case Command::BreakpointProperties:
        ShowBreakpointPropertiesDialog(smmEdit->GetBreakpoint(smmEdit->CaretY()));
        break;
    case Command::AddToDictionary:
        return Misprints().AddMisprintToDictionary();
    case Command::CorrectWith:
        return Misprints().CorrectMisprintWith();
    case Command::FindInExplorer:
        return LocateObjectByName(DatabaseItem(), NameAtCaret(*smmEdit));
    case Command::InsertParameters:
        return InsertParameters();
    default:
        TBaseEditFrame::RunOwnCommand(command);
    }
}

void TEditFrame::InsertParameters()
{
    const TSyntToken before = smmEdit->TokenBefore(smmEdit->CaretPos());
    // Works on either side of the bracket: with the caret after "calc(" the name ends where the
    // bracket starts, and after "calc" it ends with that token.
    const QStringList name = QualifiedNameBefore(*smmEdit, before.Text == u'(' ? before.Start : before.End);
    const TCompletionSource source(*smmEdit, DatabaseItem(), GetEditorProperties());
    QStringList placeholders;
    // Takes the first overload. Arguments A and B are inserted as ":A , :B"; a routine that is not
    // found gives an empty list and thus empty text.
    for (const TCompletionArgument& argument : source.FindOverloads(name).value(0))
        placeholders << u':' + argument.Name;
    smmEdit->InsertText(placeholders.join(" , "));
}

void TEditFrame::SaveAsFavoriteQuery()
{
    const bool selected = smmEdit->HaveSelection();
    const QString text = selected ? smmEdit->SelText() : GetEditorText();
    // Listeners hear of it when a query was really added, which empty text never leads to.
    if (const auto added = text.isEmpty() ? std::nullopt : Explorer().AddFavoriteQuery(*DatabaseItem(), text))
        OnFavoriteQueryAdded(*added, selected);
}

void TEditFrame::OpenLink(const QString& name, TDocPos position)
{
    if (!DatabaseItem())
        return;
    // Outside debug mode the collection stays null, so that every link opens in the explorer. In
    // debug mode a link to a procedure goes to the window, which gets its place as well.
    TOraCollectionBase* procedures =
        IsDebugMode() ? Server().GetKindCollection(CollectionKind::Procedures, DatabaseItem()) : nullptr;
    if (procedures && procedures->FindByQualifiedName(name))
        OnObjectLink(name, position);
    else
        Explorer().OpenObjectByName(name, *DatabaseItem());
}

bool TEditFrame::CanInsertObject(const TExplorerObject& object)
{
    using enum ObjectKind;
    // A column is judged by its table, so the fields of an internal table are refused along with
    // the table itself.
    const bool internal = (object.Kind == Table && Server().IsInternalObjectName(object.Name))
                          || (object.ParentKind == Table && Server().IsInternalObjectName(object.ParentName));
    const bool known = IsKindOfSetAOrB(object.Kind) || object.Kind == ConnectedDatabase
                       || QList{FavoriteQuery, DatabaseFavoriteQuery, LocalScript, SharedScript}.contains(object.Kind);
    return known && !internal && object.Kind != FavoriteObjects;
}

void TEditFrame::InsertDroppedObjects(const QList<TExplorerObject>& objects)
{
    using enum ObjectKind;
    if (objects.isEmpty() || ReadOnly())
        return;
    const TExplorerObject& object = objects.first();
    // Kept because the question or the loading of a script below can move the caret; it is put
    // back before the insertion.
    const TDocPos caret = smmEdit->CaretPos();
    QString text;
    // The first object decides for all: several columns become a list such as ID,NAME. For other
    // kinds the rest of the objects are ignored.
    if (objects.size() > 1 && object.Kind == Field) {
        QStringList names;
        for (const TExplorerObject& column : objects)
            names << QuoteQualifiedName(column.Name);
        text = names.join(u',');
    } else if (object.Kind == DatabaseReport || object.Kind == FileReport) {
        text = object.Name;
    } else if (object.Kind == FavoriteQuery || object.Kind == DatabaseFavoriteQuery) {
        text = object.Extras().SQL;
    } else if (object.Kind == LocalScript || object.Kind == SharedScript) {
        // A script replaces the whole text instead of being inserted, so text stays empty here.
        // Unmodified text is replaced without a question.
        if (!Modified() || ConfirmYesNo(Tr("Replace the modified text by the script '%s'?", object.Name)))
            LoadTextFromFile(object.Name, false);
    } else {
        text = GetInsertTextForObject(object, DatabaseItem());
    }
    smmEdit->SetCaretPos(caret);
    // Reducing to single line feeds first keeps a break from being converted twice: in an editor
    // with "\r\n" breaks, "a\r\nb" would otherwise become "a\r\r\nb".
    if (!text.isEmpty())
        smmEdit->InsertText(text.replace("\r\n", "\n").replace(u'\n', smmEdit->LineBreak()));
    smmEdit->setFocus();
}

} // namespace quillon
