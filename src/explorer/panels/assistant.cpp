/*
 * Shows what fits a node as one of three pages in a stacked layout: a list, an SQL text or a plain
 * comment. ShowNode() sets the path and picks the way; for an object, ShowObject() looks up its
 * metadata within AskServer() and ShowDetails() chooses the view by the user's options. The
 * functions that fill a page also bring it to the front, so the current page is the state that
 * ShowsList() and ShownText() go by. The two text pages are made at first use, and their pointers
 * are null until then.
 */
#include "explorer/panels/assistant.h"

#include "controls/bars/bar_links.h"
#include "explorer/tree/database_tree.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "server/server.h"
#include "shell/forms/appearance.h"
#include "sqleditor/frames/ddl_frame.h"

#include <QActionGroup>
#include <QFile>
#include <QStackedLayout>
#include <QStringDecoder>

namespace quillon {
namespace {

using enum TEnvTableDetails;

/// So much of a script is shown; the rest is for the script window.
constexpr qint64 ScriptPreviewBytes = 1 << 20;
constexpr int CountWidth = 80;
/// How far ahead the copying of a node's children asks for their memory.
constexpr int CopiesAhead = 12;

/// The lists of the parts of a table or view.
constexpr struct TPartList {
    // Each row ties a choice of the user to the kind of part it lists, with the identifier and the
    // English text for the caption of the second column. A choice without a row, such as tdStatus,
    // needs its own branch in ShowDetails().
    TEnvTableDetails Details;
    ObjectKind Kind;
    const char* Identifier;
    const char* ValueCaption;
} PartLists[] = {{tdFields, ObjectKind::Field, "sType", "Type"},
                 {tdIndices, ObjectKind::Index, "sFields", "Fields"},
                 {tdForeignKeys, ObjectKind::ForeignKey, "sForeignTable", "Foreign Table"},
                 {tdChecks, ObjectKind::Check, "sCondition", "Condition"},
                 {tdTriggers, ObjectKind::Trigger, "sEvents", "Events"},
                 {tdPrimaryKeys, ObjectKind::Key, "sFields", "Fields"}};

// Tables, views and routines have options of their own; all other kinds share ObjDetails.
TEnvTableDetails DetailsOf(const TExplorerObject& object)
{
    const TOraDBExplorerOptions& options = ExplorerOptions();
    switch (object.Kind) {
    case ObjectKind::Table:
        return options.TableDetails;
    case ObjectKind::View:
        return options.ViewDetails;
    case ObjectKind::Procedure:
        return options.ProcedureDetails;
    case ObjectKind::Function:
        return options.FunctionDetails;
    default:
        // A description is chosen only for kinds that have comments in this database; the others
        // fall back to the definition whatever the option says.
        const bool hasComment = Server().KindHasComments(object.Database(), ObjectKindToCollectionKind(object.Kind));
        return hasComment && options.ObjDetails == TEnvObjDetails::odComment ? tdComment : tdDDL;
    }
}

/// A database shows its own name; any other node the path to it below the top level.
QString HeaderOf(const TTreeNode* node)
{
    // No node gives an empty header.
    if (!node || GetNodeLevel(node) == NodeLevel::Database)
        return node ? node->Text() : QString();
    QStringList texts{node->Text()};
    // An ancestor is added only if it has a parent itself, so the topmost node is left out: EMP in
    // Tables, below a top node, gives Tables\EMP.
    for (node = node->Parent(); node && node->Parent(); node = node->Parent())
        texts.prepend(node->Text());
    return texts.join(u'\\');
}

} // namespace

TAssistantFrame::TAssistantFrame(QWidget* parent) : TBaseFrame(parent)
{
    auto* views = new QWidget;
    m_views = new QStackedLayout(views);
    // The first widget added to a stacked layout becomes its current one, so the panel starts with
    // the list.
    m_views->addWidget(tlAssistant);
    Lay(this, Flush{Column{paObjects, Grow{views}}});
    QFont bold;
    bold.setBold(true);
    paObjects->setFont(bold);
    paObjects->setMargin(3);
    paObjects->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    PopUpTextMenu(*paObjects);
    tlAssistant->SetMultiSelect(true);
    tlAssistant->SetGridLines(true);
    tlAssistant->setDragEnabled(true);
    // Only the name column gets an image, and only where the node is of the same kind as the
    // object it carries.
    tlAssistant->OnGetCellStyle = [](const TTreeNode& node, int column, TCellStyle& style) {
        if (column == 0 && node.Kind() == ObjectOf(&node).Kind)
            style.Image = GetObjectImage(ObjectOf(&node));
    };

    // Taken by reference, since the menus made below read and write these very options.
    TOraDBExplorerOptions& options = ExplorerOptions();
    AddDetailsMenu("bsiTableDetails", "Table Details", options.TableDetails,
                   {{"aShowFields", "Show Fields", tdFields},
                    {"aShowKeys", "Show Primary/Unique Keys", tdPrimaryKeys},
                    {"aShowForeignKeys", "Show Foreign Keys", tdForeignKeys},
                    {"aShowChecks", "Show Checks", tdChecks},
                    {"aShowIndices", "Show Indices", tdIndices},
                    {"aShowTriggers", "Show Triggers", tdTriggers},
                    {"aShowTableStatus", "Show Table Status", tdStatus},
                    {"aShowTableComment", "Show Description", tdComment},
                    {"aShowTableDDL", "Show Definition", tdDDL}});
    AddDetailsMenu("bsiViewDetails", "View Details", options.ViewDetails,
                   {{"aShowViewFields", "Show Fields", tdFields},
                    {"aShowViewKeys", "Show Primary/Unique Keys", tdPrimaryKeys},
                    {"aShowViewForeignKeys", "Show Foreign Keys", tdForeignKeys},
                    {"aShowViewTriggers", "Show Triggers", tdTriggers},
                    {"aShowViewComment", "Show Description", tdComment},
                    {"aShowViewDDL", "Show Definition", tdDDL}});
    AddDetailsMenu("bsiProcedureDetails", "Procedure Details", options.ProcedureDetails,
                   {{"aShowProcParams", "Show Parameters", tdFields}, {"aShowProcDDL", "Show Definition", tdDDL}});
    AddDetailsMenu("bsiFunctionDetails", "Function Details", options.FunctionDetails,
                   {{"aShowFuncParams", "Show Parameters", tdFields}, {"aShowFuncDDL", "Show Definition", tdDDL}});
    AddDetailsMenu("bsiObjDetails", "Other Objects' Details", options.ObjDetails,
                   {{"aShowObjDDL", "Show Definition", TEnvObjDetails::odDDL},
                    {"aShowObjComment", "Show Description", TEnvObjDetails::odComment}});
}

// Builds one submenu whose entries are the values of a single option. The actions keep a reference
// to the option, which therefore has to outlive the menu.
template <class Value>
void TAssistantFrame::AddDetailsMenu(const char* name, const char* caption, Option<Value>& option,
                                     const std::vector<TChoice<Value>>& choices)
{
    auto* menu = MakeControl<QMenu>(this, name, caption);
    auto* group = new QActionGroup(menu);
    for (const TChoice<Value>& choice : choices) {
        TAction* action = Actions()->Add(choice.Name, {.Caption = choice.Caption, .Checkable = true});
        const Value value = choice.Chosen;
        // The group is exclusive, as is Qt's default, so checking one choice clears the others.
        LinksOf(menu).Add(group->addAction(action));
        // The check marks are set at each opening, so they follow the option even if it was
        // changed elsewhere.
        When(menu, &QMenu::aboutToShow, [action, &option, value] { action->setChecked(*option == value); });
        // The new value is stored before OnDetailsChanged is called, so a listener that shows the
        // node again already gets the new view. The callback must be set by then, as calling an
        // empty std::function throws.
        WhenExecuted(action, [this, &option, value] {
            option = value;
            OnDetailsChanged();
        });
    }
    DetailMenus << menu;
}

bool TAssistantFrame::ShowsList() const
{
    return m_views->currentWidget() == tlAssistant;
}

// The list is in the layout from the start, so the current widget is never null and cannot match a
// m_ddlFrame that has not been made yet.
QString TAssistantFrame::ShownText() const
{
    if (m_views->currentWidget() == m_ddlFrame)
        return m_ddlFrame->GetDDLText();
    return ShowsList() || !m_comment ? QString() : m_comment->toPlainText();
}

QList<TExplorerObject> TAssistantFrame::SelectedObjects() const
{
    QList<TExplorerObject> objects = ShowsList() ? ObjectsOf(tlAssistant->SelectedNodes()) : QList<TExplorerObject>();
    // Rows that stand for nothing to work on are dropped, such as the arguments of a routine,
    // which ShowDetails() adds without a database, and folders.
    objects.removeIf([](const TExplorerObject& object) {
        return !object.Database() || object.Name.isEmpty() || object.Kind == ObjectKind::FavoriteFolder
               || IsScriptFolderKind(object.Kind);
    });
    return objects;
}

// The result can be false only for an object above the level of a sub-object: folders, scripts and
// favourites count as present, and so does a part whose lookup fails.
bool TAssistantFrame::ShowNode(TTreeNode* node)
{
    paObjects->SetFullText(HeaderOf(node));
    const TExplorerObject& object = ObjectOf(node);
    if (!node)
        ShowAssistantList({}, {}, {});
    else if (IsFavoriteQueryKind(object.Kind))
        ShowSql(object.Extras().SQL, object.Database());
    else if (IsScriptKind(object.Kind))
        ShowScriptText(object);
    else if (!IsObjectNode(node) || object.Kind == ObjectKind::Schema)
        ShowChildren(*node);
    else
        return ShowObject(*node) || GetNodeLevel(node) == NodeLevel::SubObject;
    return true;
}

bool TAssistantFrame::ShowObject(const TTreeNode& node)
{
    // A copy, so that it stays valid should the node go away while the server is asked.
    const TExplorerObject object = ObjectOf(&node);
    // The panel is emptied first, so nothing of the previous object remains if the lookup finds no
    // item.
    ShowAssistantList({}, {}, {});
    bool exists = false;
    try {
        AskServer(*object.Database(), [&] {
            TOraCollectionItemBase* item = object.FindMetaObject();
            exists = item && ShowDetails(object, *item, GetNodeLevel(&node) == NodeLevel::SubObject);
        });
    } catch (const EAbort&) {
        // Passed on ahead of the general handler, so that an abort is not shown as a failed
        // refresh.
        throw;
    } catch (const EError& error) {
        // The exception leaves exists at false, so after an error the caller gets the same answer
        // as for a missing object.
        ShowAssistantComment(FormatLocalizedText("sRefreshObjectErrorFmt", "Can't refresh %s '%s'.\r\n%s",
                                                 GetKindSingularCaption(object.Kind).toLower(), object.Name,
                                                 error.Message()));
    }
    return exists;
}

// Chooses the view by the kind first and then by the option. The branches are tried in order, so a
// definition or a description is settled before routines, table status and part lists are looked
// at.
bool TAssistantFrame::ShowDetails(const TExplorerObject& object, TOraCollectionItemBase& item, bool isPart)
{
    const TEnvTableDetails details = DetailsOf(object);
    // An item with modifications is not refreshed on account of the option; bringUpToDate() then
    // goes no further than RefreshIfExpired().
    const bool refresh = ExplorerOptions().RefreshOnShowInSQLAssistant && !item.HasModifications();
    const auto bringUpToDate = [&] { refresh ? item.RefreshUnlessRecent() : item.RefreshIfExpired(); };
    const auto showComment = [&] {
        bringUpToDate();
        ShowAssistantComment(item.GetComment());
    };
    // Unless descriptions are chosen, a part leaves the panel as ShowObject() emptied it.
    // Scheduler jobs and windows are exempt and go through the full choice below.
    if (isPart && object.Kind != ObjectKind::SchedulerJob && object.Kind != ObjectKind::SchedulerWindow) {
        if (ExplorerOptions().ObjDetails == TEnvObjDetails::odComment)
            showComment();
        return true;
    }
    // This is the end of the table when the choice has no row, which the last branch tests before
    // using it.
    const auto parts = std::ranges::find(PartLists, details, &TPartList::Details);
    if (object.Kind == ObjectKind::JavaClass || object.Kind == ObjectKind::JavaResource || IsReportKind(object.Kind)) {
        ShowAssistantComment(GetLocalizedText("sNoInfoAvailable", "No information available"));
    } else if (details == tdDDL) {
        ShowSql(Server().GetObjectDDL(object, refresh), object.Database());
    } else if (details == tdComment) {
        showComment();
    } else if (object.Kind == ObjectKind::Procedure || object.Kind == ObjectKind::Function) {
        // An argument without a name is the result of a function and gets a label of its own. The
        // value joins mode and type, so IN and NUMBER give "IN NUMBER". The rows carry no
        // database.
        QList<TDetailRow> rows;
        for (const auto& [name, mode, type] : ReadRoutineArguments(object))
            rows.append({name.isEmpty() ? GetLocalizedText("sReturnValue", "Return Value") : name,
                         mode + u' ' + type,
                         {nullptr, ObjectKind::Argument}});
        ShowAssistantList(GetLocalizedText("sArguments", "Arguments"), GetLocalizedText("sType", "Type"), rows);
    } else if (auto* table = dynamic_cast<TOraTable*>(&item); table && details == tdStatus) {
        // The status is read from the item itself, so the item is refreshed before its values are
        // listed.
        bringUpToDate();
        ShowAssistantList(GetLocalizedText("sParam", "Parameter"), GetLocalizedText("sValue", "Value"),
                          ListTableStatus(*table));
    } else if (parts != std::end(PartLists)) {
        const QList<TDetailRow> rows = ListSubObjects(object, parts->Kind, refresh);
        ShowAssistantList(GetKindSingularCaption(parts->Kind), GetLocalizedText(parts->Identifier, parts->ValueCaption),
                          rows);
        // No indices or triggers is quite normal, but a table or view without a single field is
        // taken as a sign that it no longer exists.
        return details != tdFields || !rows.isEmpty();
    }
    return true;
}

// Lists the children in one of two ways: a database or schema gets copied rows with a count, any
// other node is mirrored directly.
void TAssistantFrame::ShowChildren(TTreeNode& node)
{
    // Below a database or schema the children are mostly folders, for which the number of their
    // entries is worth a second column.
    const bool counts = GetNodeLevel(&node) == NodeLevel::Database || node.Kind() == ObjectKind::Schema;
    QString caption = GetKindCaption(node.Kind());
    // The parts of one object are named one by one.
    if (GetNodeLevel(&node) == NodeLevel::SubObjectFolder)
        caption = GetKindSingularCaption(GetContentKind(&node));
    else if (GetNodeLevel(&node) == NodeLevel::Host)
        caption = GetLocalizedText("sDatabases", "Databases");
    else if (counts || node.Kind() == ObjectKind::FavoriteFolder)
        caption = GetLocalizedText("sObjects", "Objects");
    ShowAssistantList(caption, {}, {});
    // The list shows the tree's very nodes, unless it adds counts that they do not hold.
    if (!counts) {
        tlAssistant->Mirror(node);
        return;
    }
    tlAssistant->SetColumns({{"tlcName", caption}, {"tlcCount", GetLocalizedText("sCount", "Count"), CountWidth}});

    const TUpdateLock lock(*tlAssistant);
    for (int i = 0; i < node.Count(); ++i) {
        // While row 0 is copied, child 12 is asked for. In the last twelve rounds the index lies
        // beyond the last child.
        PrefetchCopyOf(node.Child(i + CopiesAhead));
        // A child that is not loaded has no count to give yet, so its row says Unknown and nothing
        // is fetched for it.
        const TTreeNode* child = node.Child(i);
        // The tree's own text is shared, not copied.
        tlAssistant->Add({child->Text(),
                          IsLoaded(*child) ? QString::number(child->Count()) : GetLocalizedText("sUnknown", "Unknown")},
                         child->Kind(), child->Data);
    }
}

// Replaces whatever the list held. Called with empty captions and no rows, it serves to empty the
// panel.
void TAssistantFrame::ShowAssistantList(const QString& nameCaption, const QString& valueCaption,
                                        const QList<TDetailRow>& rows)
{
    m_views->setCurrentWidget(tlAssistant);
    tlAssistant->Clear();
    // An empty value caption means a list of names alone, with a single column.
    if (valueCaption.isEmpty())
        tlAssistant->SetColumns({{"tlcName", nameCaption}});
    else
        tlAssistant->SetColumns({{"tlcName", nameCaption}, {"tlcValue", valueCaption}});
    const TUpdateLock lock(*tlAssistant);
    for (const TDetailRow& row : rows)
        tlAssistant->Add({row.Name, row.Value}, row.Object.Kind, row.Object);
}

// Also used for messages, such as a failed refresh or a script that cannot be opened.
void TAssistantFrame::ShowAssistantComment(const QString& text)
{
    QPlainTextEdit& comment = CommentView();
    comment.setPlainText(text);
    m_views->setCurrentWidget(&comment);
}

QPlainTextEdit& TAssistantFrame::CommentView()
{
    if (!m_comment) {
        m_comment = MakeControl<QPlainTextEdit>(this, "mmComment", with::ReadOnly);
        m_views->addWidget(m_comment);
        ApplyAppearanceToComponent(m_comment);
        // A menu set before this view existed is picked up here, as PopUpTextMenu() looks at
        // m_textMenu.
        PopUpTextMenu(*m_comment);
    }
    return *m_comment;
}

void TAssistantFrame::SetTextMenu(QMenu* menu)
{
    m_textMenu = menu;
    // The comment view may not exist yet, hence the null test. Passing no menu gives the controls
    // back their default context menu.
    for (QWidget* control : {static_cast<QWidget*>(paObjects), static_cast<QWidget*>(m_comment)}) {
        if (control)
            control->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    }
}

void TAssistantFrame::PopUpTextMenu(QWidget& control)
{
    if (m_textMenu)
        control.setContextMenuPolicy(Qt::CustomContextMenu);
    // The connection is made whether or not there is a menu, and the menu is looked up at each
    // request, so SetTextMenu() may be called before or after this and may replace the menu later.
    When(&control, &QWidget::customContextMenuRequested, [this, &control](const QPoint& place) {
        if (m_textMenu)
            m_textMenu->popup(control.mapToGlobal(place));
    });
}

void TAssistantFrame::ShowSql(const QString& text, TOraDatabase* database)
{
    // The frame is made once and reused; each call gives it both database and text, so neither is
    // left over from the node shown before.
    if (!m_ddlFrame) {
        m_ddlFrame = CreateFrame<TDDLFrame>(m_views->parentWidget());
        m_views->addWidget(m_ddlFrame);
    }
    m_ddlFrame->SetDatabase(database);
    m_ddlFrame->SetDDLText(text);
    m_views->setCurrentWidget(m_ddlFrame);
}

void TAssistantFrame::ShowScriptText(const TExplorerObject& script)
{
    // The name of a script object serves as the path of its file.
    QFile file(script.Name);
    if (!file.open(QIODevice::ReadOnly))
        return ShowAssistantComment(
            FormatLocalizedText("sCouldNotFindScript", "Could not find the script file '%s'!", script.Name));
    // At most 1,048,576 bytes are read, so a huge script cannot hold up the panel; a shorter file
    // is read whole.
    const QByteArray bytes = file.read(ScriptPreviewBytes);
    // The encoding is recognised by a byte order mark at the beginning; without one the text is
    // read as UTF-8.
    ShowSql(QStringDecoder(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf8))(bytes),
            script.Database());
}

} // namespace quillon
