/*
 * Answers the diagram model's metadata questions through callbacks that look objects up by full
 * name in the collections of the current database. Table questions pass through RefreshOnce, which
 * reads a table's details at most once while a batch is open. The schema import loads restricted
 * lists first, has the model make a box for each name, and builds the relations last. Drops mark
 * items in their collection with DeleteItem, then have the owning table, view or database apply
 * the change. Without a database the lookups give null and the callbacks add no names.
 */
#include "designer/oracle/designer_host.h"

#include "designer/model/boxes.h"
#include "designer/model/designer_model.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "server/database_lists.h"

namespace quillon {
namespace {

/// Owner and name of a full name, split at the first point: the name of a key may hold points of its own.
std::pair<QString, QString> SplitFullName(const QString& fullName)
{
    return {ExtractQualifierPart(fullName), ExtractNamePart(fullName)};
}

// Joins owner and name with a point and no quoting. The lookups take such strings apart again with
// SplitFullName, so the two forms must stay in step.
QString FullName(const TOraCollectionItemBase& item)
{
    return item.NameSpace() + '.' + item.GetName();
}

/// The constraint named by a full name, looked up in the collection of its parent.
TOraConstraintBase* FindConstraint(TOraConstraintsBase& constraints, const QString& fullName)
{
    const auto [owner, name] = SplitFullName(fullName);
    // Letter case counts in both comparisons. When the full name has no owner, the name alone
    // decides and the first match is taken; with an owner, a constraint of the same name under
    // another owner is passed over.
    for (TOraConstraintBase& constraint : constraints)
        if (constraint.GetName() == name && (owner.isEmpty() || constraint.NameSpace() == owner))
            return &constraint;
    return nullptr;
}

bool InPrimaryKey(TOraConstraintsBase& constraints, const QString& column)
{
    // A column of a composite key counts as well: with a primary key over A and B, both A and B
    // answer true.
    for (TOraConstraintBase& constraint : constraints)
        if (constraint.GetConstraintType() == ConstraintKind::PrimaryKey
            && constraint.GetFields().GetNames().contains(column))
            return true;
    return false;
}

// Appends to the caller's list without clearing it. The names are in the form that
// GetRelationParamsEx takes as its relation argument.
void AddForeignKeys(TOraConstraintsBase& constraints, QStringList& names)
{
    for (TOraConstraintBase& constraint : constraints)
        if (constraint.GetConstraintType() == ConstraintKind::ForeignKey)
            names << FullName(constraint);
}

/// The type, nullability and key of a column of a table or view; nothing changes when either is missing.
template <class Owner>
void ReadColumn(Owner* owner, const QString& name, bool& primaryKey, bool& notNull, QString& dataType, QString& domain)
{
    const auto* field = owner ? owner->GetFields().FindItem(name) : nullptr;
    if (!field)
        return;
    dataType = field->GetDataTypeText();
    // No domain is read for a column, so a text left over from the caller is emptied rather than
    // taken for this column's.
    domain.clear();
    notNull = !*field->Nullable;
    primaryKey = InPrimaryKey(owner->GetConstraints(), name);
}

// Runs only for a constraint that exists, so found turns true here and is otherwise left alone:
// the caller has to start it at false. The display name becomes the bare constraint name,
// replacing the full one set before the lookup.
void ReadForeignKey(TOraConstraintBase& constraint, bool& found, QString& fkObject, QStringList& fields,
                    QStringList& refFields, QString& displayName)
{
    found = true;
    const TOraConstraintProperties& properties = constraint.GetProperties();
    fkObject = *properties.ReferencedOwner + '.' + *properties.ReferencedTableName;
    fields = constraint.GetFields().GetNames();
    refFields = constraint.GetReferencedFields().GetNames();
    displayName = constraint.GetName();
}

} // namespace

// The callbacks capture this and read m_database at each call, so they can be connected before a
// database is set and need no new connection when it is replaced.
TOraDesignerHost::TOraDesignerHost(TvDBDModel& model) : m_model(model)
{
    Connect();
}

TOraTable* TOraDesignerHost::FindTable(const QString& fullName) const
{
    if (!m_database)
        return nullptr;
    const auto [owner, name] = SplitFullName(fullName);
    // FindItem takes the name first and the owner second, the reverse of the pair that
    // SplitFullName gives.
    return m_database->Get<TOraTables>().FindItem(name, owner);
}

TOraView* TOraDesignerHost::FindView(const QString& fullName) const
{
    if (!m_database)
        return nullptr;
    const auto [owner, name] = SplitFullName(fullName);
    return m_database->Get<TOraViews>().FindItem(name, owner);
}

bool TOraDesignerHost::HoldsObject(CollectionKind kind, const QString& fullName) const
{
    TOraCollectionBase* collection = m_database ? m_database->GetCollection(kind) : nullptr;
    // Without a database or such a collection nothing can be called missing, so the answer is
    // true; a caller must not read it as proof that the object exists.
    return !collection || collection->FindByQualifiedName(fullName);
}

void TOraDesignerHost::BeginRefreshBatch()
{
    // Only the outermost batch empties the set. Begin, Begin, End, End takes the depth through 1,
    // 2, 1 and 0, so names remembered in the inner batch still count until the last End.
    if (m_batchDepth++ == 0)
        m_refreshed.clear();
}

void TOraDesignerHost::EndRefreshBatch()
{
    // An End without a Begin is ignored, which keeps the depth from going below zero and the next
    // Begin from being taken for a nested one.
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        m_refreshed.clear();
}

bool TOraDesignerHost::RefreshObjectDetails(const QString& name)
{
    TOraTable* table = FindTable(name);
    if (!table)
        return false;
    // Loaded() reads a part only when it never was; a table still to be created has nothing to read.
    if (!table->IsNew()) {
        // Called for the reading they bring about; the collections they return are not needed
        // here.
        table->GetFields();
        table->GetConstraints();
    }
    return true;
}

bool TOraDesignerHost::RefreshOnce(const QString& name)
{
    if (m_batchDepth == 0)
        return RefreshObjectDetails(name);
    if (m_refreshed.contains(name))
        return true;
    const bool found = RefreshObjectDetails(name);
    // Only a table that was found is remembered. The name of a view, which GetTableColsList also
    // accepts, is therefore looked up among the tables again each time.
    if (found)
        m_refreshed.insert(name);
    return found;
}

void TOraDesignerHost::Connect()
{
    m_model.Server = dmsOracle;
    // Tables with a state flag are left out, by the same test that ReverseEngineer uses, so the
    // list and the import offer the same kind of table.
    m_model.GetTablesList = [this](QStringList& names) {
        if (!m_database)
            return;
        // Read once when never read; after that as loaded, which refreshes and drops keep current.
        for (const TOraTable& table : m_database->Get<TOraTables>().EnsureNamesRefreshed())
            if (!table.GetStateFlag())
                names << FullName(table);
    };
    m_model.GetViewsList = [this](QStringList& names) {
        if (!m_database)
            return;
        for (const TOraView& view : m_database->Get<TOraViews>().EnsureNamesRefreshed())
            names << FullName(view);
    };
    // The name may be that of a view, so the result of RefreshOnce is not checked: the table is
    // tried first, then the view.
    m_model.GetTableColsList = [this](const QString& name, QStringList& names) {
        RefreshOnce(name);
        if (TOraTable* table = FindTable(name))
            names << table->GetFields().GetNames();
        else if (TOraView* view = FindView(name))
            names << view->GetFields().GetNames();
    };
    m_model.GetViewFieldsList = [this](const QString& name, QStringList& names) {
        if (TOraView* view = FindView(name))
            names << view->GetFields().GetNames();
    };
    // The two unnamed flags at the end are not answered and keep the caller's values.
    m_model.GetTableColumnParams = [this](const QString& tableName, const QString& fieldName, bool& primaryKey,
                                          bool& notNull, QString& dataType, QString& domain, bool&, bool&) {
        RefreshOnce(tableName);
        ReadColumn(FindTable(tableName), fieldName, primaryKey, notNull, dataType, domain);
    };
    m_model.GetViewColumnParamsEx = [this](const QString& viewName, const QString& fieldName, bool& primaryKey,
                                           bool& notNull, QString& dataType, QString& domain, bool&, bool&) {
        ReadColumn(FindView(viewName), fieldName, primaryKey, notNull, dataType, domain);
    };
    m_model.GetRelationNames = [this](const QString& name, QStringList& names) {
        RefreshOnce(name);
        if (TOraTable* table = FindTable(name))
            AddForeignKeys(table->GetConstraints(), names);
    };
    m_model.GetViewRelationNames = [this](const QString& name, QStringList& names) {
        if (TOraView* view = FindView(name))
            AddForeignKeys(view->GetConstraints(), names);
    };
    m_model.GetRelationParamsEx = [this](const QString& relation, const QString& pkObject, bool& found,
                                         QString& fkObject, QStringList& fields, QStringList& refFields,
                                         QString& displayName, TvDBDDBObjectType& objectType) {
        // The full relation name stands as the display name when the constraint is not found.
        displayName = relation;
        if (objectType == otView) {
            TOraView* view = FindView(pkObject);
            TOraConstraintBase* constraint = view ? FindConstraint(view->GetConstraints(), relation) : nullptr;
            if (!constraint)
                return;
            ReadForeignKey(*constraint, found, fkObject, fields, refFields, displayName);
            // The type comes in as that of the object holding the key and goes out as that of the
            // referenced one: it turns to table when the name is found among the tables, and
            // otherwise stays view.
            if (FindTable(fkObject))
                objectType = otTable;
            return;
        }
        RefreshOnce(pkObject);
        TOraTable* table = FindTable(pkObject);
        TOraConstraintBase* constraint = table ? FindConstraint(table->GetConstraints(), relation) : nullptr;
        if (constraint)
            ReadForeignKey(*constraint, found, fkObject, fields, refFields, displayName);
    };
}

QString TOraDesignerHost::SchemaFilter(const QStringList& schemas)
{
    QStringList quoted;
    // Taken by value because replace changes the string in place. The names SCOTT and A"B give
    // "SCOTT", "A""B"; an empty list gives an empty string.
    for (QString schema : schemas)
        quoted << '"' + schema.replace('"', "\"\"") + '"';
    return quoted.join(", ");
}

bool TOraDesignerHost::ReverseEngineer(TvDBDCustomModelPage* page, const QStringList& schemas,
                                       const TProgress& progress)
{
    if (!m_database || !page)
        return false;
    auto& tables = m_database->Get<TOraTables>();
    auto& views = m_database->Get<TOraViews>();
    bool stopped = false;
    // Serves only to ask whether to go on, since the number of objects is not known yet: the
    // progress is told 0 of 1. Once it has answered false, stopped stays true and each later call
    // cancels without asking again.
    const auto stop = [&](int increment, bool& cancel) {
        if (increment > 0 && progress && !progress(0, 1))
            stopped = true;
        cancel = stopped;
    };
    // Runs on every way out from here, early return and exception included. The handlers go first:
    // they refer to local variables of this function, and a stopped load would otherwise cancel
    // the reading of the names too. Nothing may leave the destructor as an exception, hence the
    // catch.
    struct TRestore {
        TOraTables& Tables;
        TOraViews& Views;
        ~TRestore()
        {
            Tables.OnRefreshProgress = nullptr;
            Views.OnRefreshProgress = nullptr;
            // The collections hold the chosen schemas only; the rest of the program sees all of them again.
            try {
                Tables.RefreshNames();
                Views.RefreshNames();
            } catch (...) {
                // Names read again on their next use; the error of the load itself is the one to report.
                Tables.Invalidate();
                Views.Invalidate();
            }
        }
    } restore{tables, views};
    tables.OnRefreshProgress = stop;
    views.OnRefreshProgress = stop;
    tables.RefreshRestrictedToSchemas(schemas);
    if (!stopped)
        views.RefreshRestrictedToSchemas(schemas);
    if (stopped)
        return false;

    QStringList tableNames, viewNames;
    // Shared by both loops, so a full name gets one box at most; the tables are taken first and
    // win over a view of the same name.
    QSet<QString> seen;
    for (const TOraTable& table : tables)
        if (!table.GetStateFlag() && !seen.contains(FullName(table))) {
            seen.insert(FullName(table));
            tableNames << FullName(table);
        }
    for (const TOraView& view : views)
        if (!seen.contains(FullName(view))) {
            seen.insert(FullName(view));
            viewNames << FullName(view);
        }
    const int n = int(tableNames.size() + viewNames.size());
    // Each name counts once for its import and once for its relations: 3 tables and 1 view make a
    // total of 8, with 4 reached after the imports. A name that yields no box is counted in the
    // first round only.
    const int total = 2 * n;
    int done = 0;
    const auto advance = [&] { return !progress || progress(++done, total); };

    TvDBDModel& model = m_model;
    model.BeginUpdate();
    model.SetUndoGroup(true);
    // Closes the update and the undo group also when an import throws. Declared after the
    // restoring guard, it is destroyed before it, so the model has left its update when the names
    // are read again.
    struct TClose {
        TvDBDModel& Model;
        ~TClose()
        {
            Model.EndUpdate();
            Model.SetUndoGroup(false);
        }
    } close{model};
    BeginRefreshBatch();
    std::vector<Handle<TvDBDFloatObject>> boxes;
    boxes.reserve(size_t(n));
    // Every name comes from the lists themselves, so no list is searched for it.
    for (const QString& name : tableNames) {
        if (TvDBDFloatObject* box = model.ImportTable(page, name))
            boxes.emplace_back(box);
        advance();
    }
    for (const QString& name : viewNames) {
        if (TvDBDFloatObject* box = model.ImportView(page, name))
            boxes.emplace_back(box);
        advance();
    }
    // Each box read its relations when it came, so those to tables added after it are made now.
    for (const Handle<TvDBDFloatObject>& box : boxes) {
        // The cast gives null for a null handle or a box of another kind, which then only moves
        // the progress on.
        if (auto* table = dynamic_cast<TvDBDBaseTable*>(box.Get()))
            table->RefreshRelations(nullptr);
        advance();
    }
    EndRefreshBatch();
    page->SetName(FormatDatabaseCaption(m_database));
    page->Arrange(nullptr);
    return true;
}

bool TOraDesignerHost::DropConstraint(const QString& relation, const QString& owner, bool ofView)
{
    // The cast gives both branches one type. The same ofView must choose the cast back below,
    // since the base pointer no longer tells which of the two it is.
    TOraCollectionItemBase* parent = ofView ? static_cast<TOraCollectionItemBase*>(FindView(owner)) : FindTable(owner);
    if (!parent)
        return false;
    auto& constraints =
        ofView ? static_cast<TOraView*>(parent)->GetConstraints() : static_cast<TOraTable*>(parent)->GetConstraints();
    TOraConstraintBase* constraint = FindConstraint(constraints, relation);
    if (!constraint)
        return false;
    // The constraint is first marked in the collection, then the parent applies it. An exception
    // from the apply reaches the caller, unlike in DropColumns.
    constraints.DeleteItem(constraint->Index(), true);
    parent->ApplyChanges();
    return true;
}

// Marks the columns first and applies afterwards, so that each table is altered once. Rows X and Y
// of table A and Z of table B make three deletions, two applies and the answer A, B. Rows without
// a box, table or field are passed over.
QStringList TOraDesignerHost::DropColumns(const std::vector<TvDBDCustomItem*>& rows)
{
    QStringList touched;
    std::vector<Handle<TOraTable>> tables;
    for (TvDBDCustomItem* row : rows) {
        TvDBDCustomItemsList* box = row->Owner();
        TOraTable* table = box ? FindTable(box->Name()) : nullptr;
        TOraTableField* field = table ? table->GetFields().FindItem(row->Name()) : nullptr;
        if (!field)
            continue;
        table->GetFields().DeleteItem(field->Index(), true);
        if (!touched.contains(box->Name())) {
            touched << box->Name();
            tables.emplace_back(table);
        }
    }
    for (const Handle<TOraTable>& table : tables) {
        try {
            // The handle was filled from an existing table, so null here means that the table went
            // in the meantime.
            if (table)
                table->ApplyChanges();
        } catch (const std::exception&) {
            // The apply showed its own error; the other tables are still altered, and their boxes read again.
        }
    }
    return touched;
}

QString TOraDesignerHost::PendingChangeScript() const
{
    if (!m_database)
        return {};
    QString script = m_database->HasModifications() ? m_database->BuildAlterDDL() : QString();
    if (!script.isEmpty())
        script += CrLf;
    // The same table or view may stand on several pages; it is known by its metadata object, so
    // its changes enter the script once, at the first page that shows it.
    QSet<const TOraCollectionItemBase*> seen;
    for (int p = 0; p < m_model.PageCount(); ++p)
        for (TvDBDFloatObject* object : m_model.Page(p)->TopObjects()) {
            TOraCollectionItemBase* item = nullptr;
            if (dynamic_cast<TvDBDTable*>(object))
                item = FindTable(object->GetName());
            else if (dynamic_cast<TvDBDView*>(object))
                item = FindView(object->GetName());
            if (!item || seen.contains(item) || !item->HasModifications())
                continue;
            seen.insert(item);
            if (const QString changes = item->BuildAlterDDL(); !changes.isEmpty())
                script += changes + CrLf;
        }
    return script;
}

bool TOraDesignerHost::DropObjects(CollectionKind kind, const std::vector<TvDBDBaseTable*>& boxes,
                                   const std::function<bool(TOraCollectionItemBase&)>& closeWindows)
{
    if (!m_database)
        return false;
    TOraCollectionBase* collection = m_database->GetCollection(kind);
    if (!collection)
        return false;
    bool flagged = false;
    for (TvDBDBaseTable* box : boxes) {
        TOraCollectionItemBase* item = collection->FindByQualifiedName(box->Name());
        // A refusal by closeWindows spares this object alone; the loop goes on with the others.
        if (!item || (closeWindows && !closeWindows(*item)))
            continue;
        collection->DeleteItem(item->Index(), true);
        flagged = true;
    }
    // One apply on the database covers all the marked objects, and none is made when nothing was
    // marked.
    if (flagged)
        m_database->ApplyChanges();
    return flagged;
}

} // namespace quillon
