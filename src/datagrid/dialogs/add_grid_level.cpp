/*
 * Runs a wizard that defines a new detail level of a grid: its master level, a table or query as
 * source, the field pairs that link the two, a caption and a type. LeavePage drives it: on the way
 * forward it checks the page being left and fills the next, so later pages rely on earlier ones
 * having been passed. UpdateBackAction keeps Next disabled while a page is incomplete, and other
 * methods count on that. The caller's two variables are written at the very end, in aReadyExecute.
 */
#include "datagrid/dialogs/add_grid_level.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "datagrid/frame/parts.h"
#include "foundation/text.h"
#include "metadata/core/collection.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/database/dictionary_lists.h"
#include "oracle/query.h"
#include "server/server.h"

namespace quillon {
namespace {

using TLink = std::pair<QString, QString>;

void FillFields(TTreeList& list, const QList<TFieldDef>& fields)
{
    list.Clear();
    for (const TFieldDef& field : fields)
        list.Add({field.FieldName}, ObjectKind::Field);
    // The button that adds a link needs a focused field in both lists, so the first one is focused
    // from the start.
    list.SetFocusedNode(list.Node(0));
}

} // namespace

// Keeps references to the caller's master and definition, which must outlive the wizard. The
// incoming master is preselected in the tree; both are overwritten when the wizard is run to its
// end.
TfmOraAddGridLevel::TfmOraAddGridLevel(TBaseDataFrame& frame, TGridLevel*& master, TLevelDefinition& definition)
    : m_frame(frame), m_database(*frame.GetDatabase()), m_master(master), m_definition(definition)
{
    SetCaption("Create Grid Level Wizard");
    wipWizard->SetCaption("Create Grid Level Wizard");
    LayPages();
    frmEdit->SetDatabaseItem(&m_database);
    frmEdit2->SetDatabaseItem(&m_database);
    peMasterLevel->CanChoose = [](const TTreeNode&) { return true; };
    AddLevelNodes(frame.dgData->Root(), peMasterLevel->Tree().Root());
    peMasterLevel->Tree().ExpandBranch();
    for (const QString& schema : Server().GetSchemaNames(&m_database))
        cbDetailTableSchema->Add(schema, ObjectKind::Schema);
    // Starts with the schema of the frame's own table, or with that of the current user if the
    // first can't be selected.
    if (!cbDetailTableSchema->SelectText(ExtractQualifierPart(frame.TableName())))
        cbDetailTableSchema->SelectText(m_database.GetCurrentUserName());
    rgSource->SetItemIndex(0);
    rgLevelType->SetItemIndex(0);

    const auto showSteps = [this] {
        tsTable->SetTabVisible(!FromQuery());
        tsQuery->SetTabVisible(FromQuery());
        tsParQuery->SetTabVisible(FromQuery());
    };
    // Called once directly, because the source was chosen before WhenChanged was set up.
    showSteps();
    WhenChanged(rgSource, showSteps);
    WhenChanged({cbDetailTableSchema, chByForeignKeys}, [this] { FillTableList(); });
    // Proposes the table name as the caption; choosing another table replaces what was typed
    // there.
    WhenChanged(cbDetailTable, [this] { edLevelCapt->setText(GetDetailTableName()); });
    // Both focused nodes are used without a test, as EnableWhen below turns the button off while
    // either is missing.
    WhenClicked(buAdd,
                [this] { AddLink(tlMasterFields->FocusedNode()->Text(), tlDetailFields->FocusedNode()->Text()); });
    WhenClicked(buRemove, [this] { tlLinks->DeleteSelection(); });
    // The builder is reached through a route that may be unset, in which case the button is
    // hidden. It gets the current query in sql and leaves its own there; the editor changes only
    // if the call returns true.
    WhenClicked(buQueryBuilder, [this] {
        if (QString sql = frmEdit->GetEditorText(); routes::BuildLevelQuery(m_database, sql))
            frmEdit->SetEditorText(sql);
    });
    buQueryBuilder->setVisible(bool(routes::BuildLevelQuery));
    EnableWhen(buAdd, [this] { return tlMasterFields->FocusedNode() && tlDetailFields->FocusedNode(); });
    EnableWhen(buRemove, [this] { return tlLinks->SelectionCount() > 0; });
}

// Adds the steps in the order they are run. The table and query pages exclude each other, and the
// parameter page follows the binding page because its text is made from the links.
void TfmOraAddGridLevel::LayPages()
{
    laWelcome->setText("Welcome to Create Grid Level Wizard!");
    laWill->setText("The wizard will add a level that shows the related rows below each row of the grid.");
    laReady->setText("Click \"Run\" to create new grid level.");
    SetInfoComment(0, "Specify master level and the data source of new level");
    Lay(tsBegin, Column{Form{{"Master level", peMasterLevel}}, rgSource});
    Lay(AddStep(tsTable, "Select table "),
        Column{Form{{"Table schema", cbDetailTableSchema}, {"Table", cbDetailTable}}, chByForeignKeys});
    Lay(AddStep(tsQuery, "Input query text"),
        Column{Note{"Input SQL query that will be a data source of new grid level. Query should be ordered by columns "
                    "that will be bound to columns of the master level."},
               Grow{frmEdit}, Row{Stretch{}, buQueryBuilder}});
    Lay(AddStep(tsBindFields, "Bind master and detail levels"),
        Column{Grow{Row{tlMasterFields, tlDetailFields}, 2}, Row{Stretch{}, buAdd, buRemove, buFromFK, Stretch{}},
               Grow{tlLinks}});
    Lay(AddStep(tsParQuery, "Make parameterized form of the query"),
        Column{
            Note{"This query is used when the grid mode is \"Load Visible Rows\". Add the conditions that bind its "
                 "columns to those of the master level to its WHERE parts. Master columns are written as parameters, "
                 "which start with \":\"; an example is at the end of the query."},
            Grow{frmEdit2}});
    Lay(tsFinish, Column{Form{{"Level caption", edLevelCapt}}, rgLevelType});
    SetInfoComment(tsFinish->PageIndex(), "Enter level caption and set its type");

    tlMasterFields->SetColumns({{"tlcMasterField", "Master Level Key Fields "}});
    tlDetailFields->SetColumns({{"tlcDetailField", "Detail Level Key Fields "}});
    tlLinks->SetColumns({{"tlcLink", "Links Between Master and Detail Levels"}});
    // Lets buRemove delete several links at once.
    tlLinks->SetMultiSelect(true);
    buFromFK->setMenu(pmForeignKeys);
    // The three pages that deal with the data source share one help context.
    for (const auto& [page, context] : std::initializer_list<std::pair<QWidget*, int>>{{this, 3950},
                                                                                       {tsBegin, 3960},
                                                                                       {tsTable, 3970},
                                                                                       {tsQuery, 3970},
                                                                                       {tsParQuery, 3970},
                                                                                       {tsBindFields, 3980},
                                                                                       {tsFinish, 3990}})
        SetHelpContext(page, context);
}

// Adds the details of the parent below the node, then their own details in turn, to any depth.
// Each tree node stores the pointer to its level, which Master reads back, so the levels must
// outlive the wizard's use of the tree.
void TfmOraAddGridLevel::AddLevelNodes(const TGridLevel& parent, TTreeNode& node)
{
    for (const auto& level : parent.Details()) {
        TTreeNode* child =
            node.Add({level->Caption().isEmpty() ? GetLocalizedText("sUnnamed", "Unnamed") : level->Caption()},
                     ObjectKind::None, level.get());
        child->SetImage(Icon(level->Kind() == GridViewKind::Table ? "db-table" : "view-list-icons"));
        if (level.get() == m_master)
            peMasterLevel->SetCurrentNode(child);
        AddLevelNodes(*level, *child);
    }
}

// DataAs gives the address of the stored pointer, hence the two dereferences. There must be a
// current node, which UpdateBackAction demands before the first page can be left.
TGridLevel& TfmOraAddGridLevel::Master() const
{
    return **peMasterLevel->CurrentNode()->DataAs<TGridLevel*>();
}

QString TfmOraAddGridLevel::GetDetailTableName() const
{
    return JoinNameParts(cbDetailTableSchema->currentText(), cbDetailTable->currentText());
}

void TfmOraAddGridLevel::UpdateBackAction()
{
    // The base method runs first, so that the state of aNext set below is the one that holds.
    TfmWizard::UpdateBackAction();
    const TTabSheet* page = pcWizard->ActivePage();
    // Pages not named here count as complete.
    const bool incomplete = (page == tsBegin && !peMasterLevel->CurrentNode())
                            || (page == tsTable && cbDetailTable->currentIndex() < 0)
                            || (page == tsQuery && frmEdit->GetEditorText().trimmed().isEmpty())
                            || (page == tsParQuery && frmEdit2->GetEditorText().trimmed().isEmpty())
                            || (page == tsBindFields && tlLinks->Count() == 0);
    aNext->setEnabled(!incomplete);
}

void TfmOraAddGridLevel::aNextExecute()
{
    if (LeavePage(pcWizard->ActivePage()))
        GoNext();
}

// False keeps the page open, and so does an exception. For a table source the binding page has
// nothing to prepare and is left at once.
bool TfmOraAddGridLevel::LeavePage(const TTabSheet* page)
{
    const TBusyCursor busy(true);
    if (page == tsBegin) {
        if (Master().Kind() == GridViewKind::Card)
            throw EError(GetLocalizedText("sCantAddLevelToCard", "A new level can't be added to a card view."));
        const QString table = m_frame.Parts().Levels.TableOf(Master());
        // Foreign keys can be looked up only for a master whose table or view is found in the
        // database.
        chByForeignKeys->setEnabled(!table.isEmpty() && m_database.FindTableOrView(table));
        // Filled again on leaving the first page, as the list can depend on the master and on the
        // kind of source.
        FillTableList();
    } else if (page == tsTable) {
        // Selecting all columns of the table lets FillFieldLists treat a table just like a query.
        FillFieldLists("SELECT * FROM "
                       + QuoteQualifiedName(cbDetailTable->currentText(), cbDetailTableSchema->currentText()));
    } else if (page == tsQuery) {
        const QString sql = TrimText(frmEdit->GetEditorText());
        FillFieldLists(sql);
        // Looks for the two words separately and in either case, so any spacing between them will
        // do. If one is missing, the user decides whether to go on.
        return (sql.contains("ORDER", Qt::CaseInsensitive) && sql.contains("BY", Qt::CaseInsensitive))
               || ConfirmYesNo(
                   GetLocalizedText("sAddLevelNoOrderBy",
                                    "The query doesn't contain ORDER BY clause. The query should be ordered by columns "
                                    "that will be used to link the query with the master level data.\r\nContinue?"));
    } else if (page == tsBindFields && FromQuery()) {
        const QString comment = GetLocalizedText(
            "sAddLevelPrmzQueryComment",
            "Correct the WHERE clause below and move \r\n   it to appropriate places of \r\n   the query code");
        // The conditions are put after the whole query, under a comment that asks the user to move
        // them. The text is built anew at each pass, so what was edited on the next page before
        // going back is replaced.
        frmEdit2->SetEditorText(
            Format("%s\r\n/* %s */\r\nWHERE %s", frmEdit->GetEditorText(), comment, BuildLinkConditions(Links())));
        // Puts the caret at the start of the last line, at the end of the added conditions.
        frmEdit2->smmEdit->SetCaret(0, frmEdit2->smmEdit->LineCount() - 1);
    } else if (page == tsParQuery) {
        // No result is used here, so this can hold the page only by throwing.
        CheckParamQuery(m_database, TrimText(frmEdit2->GetEditorText()), Master());
        const QStringList used = FindVariables(frmEdit2->GetEditorText());
        // Each linked master field should occur as a parameter, in either case of letters; if one
        // does not, the user is asked.
        return std::ranges::all_of(Links().MasterFields,
                                   [&](auto& f) { return used.contains(MasterParamName(f), Qt::CaseInsensitive); })
               || ConfirmYesNo(GetLocalizedText(
                   "sAddLevelNoParams", "The query doesn't contain all parameters that will be used to link the "
                                        "query with the master level data.\r\nContinue?"));
    }
    return true;
}

void TfmOraAddGridLevel::FillTableList()
{
    // Remembered so that the choice survives refilling if the new list still contains it.
    const QString chosen = cbDetailTable->currentText(), schema = cbDetailTableSchema->currentText();
    cbDetailTable->clear();
    // The list stays empty without a schema, and for a query source, which needs no table.
    if (schema.isEmpty() || FromQuery())
        return;
    if (ByForeignKeys()) {
        const QString master = m_frame.Parts().Levels.TableOf(Master());
        for (const TOwnedName& table : GetReferencingTables(
                 m_database, {.Owner = ExtractQualifierPart(master), .Name = ExtractNamePart(master)}, schema)) {
            // A table may refer to the master through several keys, but is listed once.
            if (cbDetailTable->findText(table.Name) < 0)
                cbDetailTable->Add(table.Name, ObjectKind::Table);
        }
    } else {
        for (const auto& [collection, kind] :
             {std::pair(CollectionKind::Tables, ObjectKind::Table), std::pair(CollectionKind::Views, ObjectKind::View),
              std::pair(CollectionKind::MaterializedViews, ObjectKind::MaterializedView)}) {
            for (const QString& name : m_database.GetCollection(collection)->GetNameList(schema))
                cbDetailTable->Add(name, kind);
        }
    }
    cbDetailTable->Sort();
    cbDetailTable->SelectText(chosen);
}

void TfmOraAddGridLevel::FillFieldLists(const QString& detailSQL)
{
    // The query is described to learn its fields; no rows are fetched here.
    TOracleQuery query(m_database.GetSession(), detailSQL);
    query.Describe();
    FillFields(*tlDetailFields, query.Fields());
    // A master without data gives an empty list, so that no link can be added by hand.
    FillFields(*tlMasterFields, Master().Data() ? Master().Data()->Definitions() : QList<TFieldDef>());
    // Earlier links may name fields that the new source or master does not have.
    tlLinks->Clear();
    buFromFK->setVisible(!FromQuery() && ByForeignKeys());
    // isHidden tells the flag just set, whereas isVisible would also be false as long as the page
    // around the button is not shown.
    if (!buFromFK->isHidden())
        FillForeignKeyMenu();
}

void TfmOraAddGridLevel::FillForeignKeyMenu()
{
    const QList<TForeignKeyLinks> keys =
        FindForeignKeys(m_database, GetDetailTableName(), m_frame.Parts().Levels.TableOf(Master()));
    LinksOf(pmForeignKeys).Clear();
    // Each button keeps its own copy of the key, since the list is gone when this method ends.
    for (const TForeignKeyLinks& key : keys)
        LinksOf(pmForeignKeys)
            .AddButton(
                key.Name, [this, key] { ShowForeignKeyLinks(key); }, KindIcon(ObjectKind::ForeignKey));
    buFromFK->setEnabled(!keys.isEmpty());
    // The first key is applied at once, so the page opens with links already made; the menu serves
    // to switch to another.
    if (!keys.isEmpty())
        ShowForeignKeyLinks(keys.front());
}

void TfmOraAddGridLevel::ShowForeignKeyLinks(const TForeignKeyLinks& key)
{
    tlLinks->Clear();
    // If the detail side is shorter, value gives an empty name where plain indexing would go out
    // of range.
    for (qsizetype i = 0; i < key.MasterFields.size(); ++i)
        AddLink(key.MasterFields[i], key.DetailFields.value(i));
}

void TfmOraAddGridLevel::AddLink(const QString& masterField, const QString& detailField)
{
    // The shown text tells duplicates apart: a second ID = DEPT_ID is ignored. The pair is stored
    // as data, so that Links need not take the text apart again.
    if (const QString text = masterField + " = " + detailField; !tlLinks->Texts().contains(text))
        tlLinks->Add({text}, ObjectKind::None, TLink(masterField, detailField));
}

TLevelDefinition TfmOraAddGridLevel::Links() const
{
    // Entries at the same index in the two lists belong together. The remaining members keep their
    // defaults until aReadyExecute sets them.
    TLevelDefinition level;
    for (const TTreeNode* node : tlLinks->Nodes()) {
        level.MasterFields += node->DataAs<TLink>()->first;
        level.DetailFields += node->DataAs<TLink>()->second;
    }
    return level;
}

void TfmOraAddGridLevel::aReadyExecute()
{
    // Built in a local variable first, so that an exception on the way leaves the caller's
    // definition as it was.
    TLevelDefinition level = Links();
    level.Caption = edLevelCapt->text().trimmed();
    level.Kind = rgLevelType->ItemIndex() == 1 ? GridViewKind::Card : GridViewKind::Table;
    if (FromQuery()) {
        level.Sql = TrimText(frmEdit->GetEditorText());
        level.SqlPar = TrimText(frmEdit2->GetEditorText());
    } else {
        level.TableName = GetDetailTableName();
        // Called once the table name and the links are in place. A query source skips this, as
        // both of its texts come from the editors.
        BuildTableQueries(level);
    }
    // Both results are stored before the modal result reports success to the caller.
    m_definition = level;
    m_master = &Master();
    SetModalResult(ModalResult::Ok);
}

} // namespace quillon
