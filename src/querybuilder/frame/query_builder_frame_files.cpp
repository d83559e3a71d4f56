/*
 * Saves and loads the statement as SQL text or as a diagram file, and turns dragged tables and
 * views into diagram boxes or names in the editor. A drag over the diagram arrives in eventFilter,
 * which answers enter and move events through CanDropObjects and queues the drop for DropObjects;
 * that checks the objects again and has AddTables change the diagram and then the editor's text. A
 * drop on the editor takes another path, from the memo's OnDragDrop event to DropOnEditor. Both
 * paths copy what they need out of the drop event first, because the work runs after the event is
 * gone.
 */
#include "querybuilder/frame/query_builder_frame.h"

#include "controls/core/busy_cursor.h"
#include "controls/forms/base_form.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/gui_queue.h"
#include "foundation/kinds.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "shell/forms/base_form.h"

#include <QPointer>

namespace quillon {

// Files

void TQueryBuilderFrame::SaveSQL()
{
    // The file is written from the editor, so on any page but Edit the builder's statement has to
    // be put there first.
    if (!IsEditActive()) {
        frmEdit->SetEditorText(m_builder->GetSQL());
        frmEdit->smmEdit->SetSavePoint();
    }
    const bool saved = frmEdit->SaveTextToFile();
    if (saved && OnQueryFileChanged)
        OnQueryFileChanged();
}

void TQueryBuilderFrame::LoadDiagram()
{
    m_diagramDialog.Title = GetLocalizedText("sLoadDiagram", "Load diagram");
    const std::optional<QString> file = PromptOpenFile(this, m_diagramDialog);
    if (!file)
        return;
    if (!m_builder->LoadFromIniFile(*file, true))
        return ShowErrorBox(FormatLocalizedText("sCantLoadDiagram", "Cannot load the diagram from '%s'.", *file));
    // Set only after a successful load, so a cancelled or failed one keeps the former name.
    // SaveDiagram shares this field.
    m_diagramDialog.FileName = *file;
    // The Builder page shows the new diagram itself; on the other pages the editor's text is
    // renewed at once.
    if (!IsBuilderActive()) {
        frmEdit->SetEditorText(m_builder->GetSQL());
        frmEdit->smmEdit->SetSavePoint();
    }
    if (OnQueryFileChanged)
        OnQueryFileChanged();
}

void TQueryBuilderFrame::SaveDiagram()
{
    m_diagramDialog.Title = GetLocalizedText("sSaveDiagramAs", "Save diagram as");
    const std::optional<QString> file = PromptSaveFile(this, m_diagramDialog);
    if (!file)
        return;
    if (!m_builder->SaveToIniFile(*file, true))
        return ShowErrorBox(FormatLocalizedText("sCantSaveDiagram", "Cannot save the diagram to '%s'.", *file));
    m_diagramDialog.FileName = *file;
    if (OnQueryFileChanged)
        OnQueryFileChanged();
}

void TQueryBuilderFrame::UpdateResultShortcuts()
{
    // There may be no result frame yet. Its shortcuts are on only while the Result tab is both
    // visible and active.
    if (m_resultFrame)
        m_resultFrame->EnableFrameShortcuts(tsResult->TabVisible() && Pages->ActivePage() == tsResult);
}

// Dropped objects

bool TQueryBuilderFrame::AreDroppable(const QList<TExplorerObject>& objects) const
{
    if (objects.isEmpty() || !m_database)
        return false;
    // The first object sets the database for all: two tables of one database and a view of another
    // fail together.
    TOraDatabase* const source = objects.front().Database();
    return std::ranges::all_of(objects, [source](const TExplorerObject& object) {
        const ObjectKind kind = BaseObjectKind(object.Kind);
        return object.Database() == source && (kind == ObjectKind::Table || kind == ObjectKind::View);
    });
}

bool TQueryBuilderFrame::MayUseDatabase(const TOraDatabase* source) const
{
    // The same object always passes. A second registration with equal host and name passes only
    // where AllowsOtherDatabases() says so, as in the Oracle frame.
    return source == m_database
           || (AllowsOtherDatabases() && source && m_database && SameText(*source->Host, *m_database->Host)
               && SameText(*source->Name, *m_database->Name));
}

bool TQueryBuilderFrame::CanDropObjects(const QList<TExplorerObject>& objects) const
{
    // The order matters: AreDroppable refuses an empty list, so front() is reached only when there
    // is an object.
    return AreDroppable(objects) && MayUseDatabase(objects.front().Database());
}

void TQueryBuilderFrame::DropObjects(const QList<TExplorerObject>& objects, QPoint point)
{
    // Objects of several databases, or of kinds the builder does not take, are let go without a word.
    if (!AreDroppable(objects))
        return;
    if (!MayUseDatabase(objects.front().Database())) {
        ShowWarningBox(GetLocalizedText("sAnotherDatabase",
                                        "The source database is different from the current database in Query "
                                        "Builder."));
        return;
    }
    try {
        AddTables(objects, point);
    } catch (const EError& error) {
        // EAbort goes on to the caller without a box; other errors are shown here.
        if (dynamic_cast<const EAbort*>(&error))
            throw;
        ShowErrorBox(MessageOf(error));
    }
}

void TQueryBuilderFrame::AddTables(const QList<TExplorerObject>& objects, QPoint point)
{
    if (objects.isEmpty())
        return;
    const TBusyCursor busy;
    TCustomQueryBuilder* page = m_builder->CurrentPage();
    // One negative coordinate is enough: (40, -1) also leaves the placing to the diagram.
    const bool automatic = point.x() < 0 || point.y() < 0;
    for (const TExplorerObject& object : objects) {
        QString fullName = QuoteQualifiedName(object.Name, object.Owner);
        // A table dbo.T from another database named Sales becomes Sales.dbo.T. The Oracle frame
        // turns this off and keeps owner and name.
        if (QualifiesByDatabase() && object.Database() && object.Database() != m_database)
            fullName = *object.Database()->Name + u'.' + fullName;
        TQBTable* box = page->Diagram().AddTable(fullName, automatic ? QPoint(-1, -1) : point);
        // The next box starts 10 to the right of this one at the same height: Left 40 and Width
        // 120 give x = 170. When no box comes back, the next object takes the unused place.
        if (box && !automatic)
            point.setX(box->Left + box->Width + 10);
    }
    if (page->WorkArea())
        page->WorkArea()->DiagramChanged();
    frmEdit->SetEditorText(m_builder->GetSQL());
}

namespace {

/// The form that holds a widget, however deep it lies.
const QWidget* HostForm(const QWidget* widget)
{
    while (widget && !dynamic_cast<const TKeshBaseForm*>(widget))
        widget = widget->parentWidget();
    return widget;
}

} // namespace

void TQueryBuilderFrame::TakeEditorDrops()
{
    // Objects dragged from the window's own object list go in as their names, one after another; anything else is
    // the editor's to take.
    TSQLUniMemo& memo = *frmEdit->smmEdit;
    // The edit frame's own handler must go, or one drop would be handled twice. DropOnEditor hands
    // it the objects it does not treat itself.
    memo.OnDragDrop.Unsubscribe(frmEdit);
    memo.OnDragDrop.Subscribe(this, [this](const QDropEvent& event) {
        // A question or an error box must not open while the drag still holds the mouse.
        PostToGui(this, [this, objects = DraggedObjects(event), source = QPointer<const QObject>(event.source())] {
            // If the source widget was destroyed in the meantime, the QPointer is null and the
            // drop counts as coming from elsewhere.
            DropOnEditor(objects, source);
        });
    });
}

void TQueryBuilderFrame::DropOnEditor(const QList<TExplorerObject>& objects, const QObject* source)
{
    const auto* list = qobject_cast<const TTreeList*>(source);
    // The test for a missing form is needed because two null results would compare as equal.
    if (!list || !HostForm(list) || HostForm(list) != HostForm(this))
        return frmEdit->InsertDroppedObjects(objects);
    TSQLUniMemo& memo = *frmEdit->smmEdit;
    if (objects.isEmpty() || memo.ReadOnly())
        return;
    QStringList names;
    for (const TExplorerObject& object : objects)
        names << Server().ParseObjectName(QuoteQualifiedName(object.Name, object.Owner), m_database);
    memo.InsertText((memo.IsEmpty() ? QString() : QStringLiteral(" ")) + names.join(QStringLiteral(", ")));
    memo.setFocus();
}

void TQueryBuilderFrame::SetUpPage(TCustomQueryBuilder& page)
{
    if (TQBWorkArea* area = page.WorkArea()) {
        // A scroll area gets its drag events on the viewport, so the filter sits there and
        // eventFilter finds the work area as the parent of the watched widget.
        area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(this);
    }
}

bool TQueryBuilderFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return TLocalizedFrame::eventFilter(watched, event);
    // The cast holds for all three types, since Qt derives the enter and move events from
    // QDropEvent.
    auto& drop = static_cast<QDropEvent&>(*event);
    const QList<TExplorerObject> objects = DraggedObjects(drop);
    if (objects.isEmpty())
        return TLocalizedFrame::eventFilter(watched, event);
    // Returning false lets the editor receive the event itself, which leads to the handler set in
    // TakeEditorDrops.
    if (watched == frmEdit->smmEdit || watched == frmEdit->smmEdit->viewport())
        return false;
    if (type != QEvent::Drop) {
        if (CanDropObjects(objects))
            drop.acceptProposedAction();
        else
            drop.ignore();
        // The event stops here, so the work area cannot overrule the answer just given.
        return true;
    }
    // Without a work area above the watched widget, the point (-1, -1) makes AddTables place the
    // boxes freely.
    const auto* area = qobject_cast<TQBWorkArea*>(static_cast<QWidget*>(watched)->parentWidget());
    const QPoint place = area ? area->ToDiagram(drop.position().toPoint()) : QPoint(-1, -1);
    drop.acceptProposedAction();
    // The drag's own loop ends first, so that a question or an error box does not open inside it.
    PostToGui(this, [this, objects, place] {
        DropObjects(objects, place);
        // The window comes forward with the diagram ready for the keyboard.
        window()->activateWindow();
        TCustomQueryBuilder* page = m_builder->CurrentPage();
        if (page && page->WorkArea())
            page->WorkArea()->setFocus();
        else
            m_builder->setFocus();
    });
    return true;
}

} // namespace quillon
