#pragma once

// The model of the database designer: a diagram model whose pages hold table, view, procedure and function boxes,
// notes and relations. It never talks to a database: what it needs to know, and every change it wants made there,
// goes through the events that its host answers. A missing handler makes the operation do nothing. GUI thread.

#include "designer/engine/model.h"
#include "designer/model/entity_metadata.h"

#include <QStringList>

#include <functional>

class QMenu;

namespace quillon {

class TvDBDBaseTable;
class TvDBDCustomItem;
class TvDBDCustomItemsList;
class TvDBDModelOptions;
class TvDBDRelation;
class TvDBDStoredFunc;
class TvDBDStoredProc;
class TvDBDTable;
class TvDBDView;
class TvDBDVirtualRelation;

enum TvDBDModelServer : quint8 { dmsOther, dmsOracle };
enum TvDBDDBObjectType : quint8 { otTable, otView };

class TvDBDModel : public TvDBDCustomModel {
public:
    TvDBDModel();

    TvDBDModelOptions& Options() const;
    static TvDBDModelOptions& OptionsOf(const TvDBDCustomModelPage* page);

    TvDBDModelServer Server = dmsOther;
    /// The kinds, bit 1 << TvDBDObjectType, whose looks a page writes to the diagram file and reads back.
    quint16 StoredStyleTypes = 0;
    QMenu *FieldPopupMenu = nullptr, *TablePopupMenu = nullptr, *ViewPopupMenu = nullptr, *ProcsPopupMenu = nullptr,
          *FuncPopupMenu = nullptr, *RelationPopupMenu = nullptr, *VirtualRelationPopupMenu = nullptr,
          *PagePopupMenu = nullptr;
    /// The object whose context menu opened last.
    Handle<TvDBDFloatObject> PopupObject;
    /// The page whose menu opened last, when no object's did.
    Handle<TvDBDCustomModelPage> PopupPage;

    // Lists of the database's objects.
    std::function<void(QStringList&)> GetTablesList, GetViewsList, GetProcsList, GetFuncsList;
    std::function<void(const QString&name, QStringList&)> GetTableColsList, GetViewFieldsList, GetProcParamsList;
    std::function<void(const QString&table, const QString&field, bool&primaryKey, bool&notNull, QString&dataType,
                       QString&domain, bool&isAutoInc, bool&unique)>
        GetTableColumnParams, GetViewColumnParamsEx;
    std::function<void(const QString& view, const QString& field, QString& dataType, QString& domain)>
        GetViewColumnParams;
    std::function<void(const QString& proc, const QString& param, TvDBDParamType&, QString& dataType, QString& domain)>
        GetProcParamParams;
    std::function<void(TvDBDCustomItemsList* box, const QString& name, TvDBDEntityMetadata&)> GetEntityMetadata;
    std::function<void(const QString&name, QStringList&)> GetRelationNames, GetViewRelationNames;
    std::function<void(const QString& relation, const QString& pkTable, bool& found, QString& fkTable,
                       QStringList& fields, QStringList& refFields, QString& displayName)>
        GetRelationParams;
    std::function<void(const QString& relation, const QString& pkObject, bool& found, QString& fkObject,
                       QStringList& fields, QStringList& refFields, QString& displayName, TvDBDDBObjectType&)>
        GetRelationParamsEx;

    // Changes in the database.
    std::function<void(bool&created, QString&name)> CreateTable, CreateView, CreateProc, CreateFunc;
    std::function<void(const QString&name, bool&refresh)> EditTable, EditView, EditProc, EditFunc;
    std::function<void(const QString& table, const QString& column, bool& refresh)> EditTableColumn;
    std::function<void(bool& created, QString& name, TvDBDTable* pkTable, TvDBDTable* fkTable)> CreateRelation;
    std::function<void(bool& created, QString& name, TvDBDCustomItemsList* pkObject, TvDBDCustomItemsList* fkObject)>
        CreateRelationEx;
    std::function<void(const QString&relation, const QString&pkTable, bool&refresh)> EditRelation, DropRelation;
    std::function<bool(QString& relation, const QString& pkTable, QString& fieldNames, QString& refDatabase,
                       QString& refTable, QString& refFieldNames)>
        CreateVirtualRelation;
    std::function<void(QString& relation, const QString& pkTable, QString& fieldNames, QString& refDatabase,
                       QString& refTable, QString& refFieldNames, bool& refresh)>
        EditVirtualRelation;
    std::function<void(const QString& table, bool& refresh)> AddTableColumn;
    std::function<void(const std::vector<TvDBDCustomItem*>& rows, bool& refresh)> DropTableColumns;
    /// The boxes whose objects the host is to drop; Refresh asks the model to drop the boxes the database lost.
    std::function<void(const std::vector<TvDBDBaseTable*>&boxes, bool&refresh)> DropTables, DropViews, DropProcs,
        DropFuncs;
    /// Asked when a box is added by a name the database does not know: the host may give the object's new name.
    /// True means the host dealt with the case, and no error is reported.
    std::function<bool(QString& name, TvDBDObjectType kind)> OnAskObjRenamed;
    std::function<void(int code, const QString& text)> OnError;
    std::function<void()> OnChange;
    std::function<void(const QString&)> OnHint;

    // Boxes by name.
    TvDBDCustomItemsList* FindObject(TvDBDCustomModelPage* page, const QString& name,
                                     const std::function<bool(TvDBDFloatObject*)>& ofClass = {}) const;
    TvDBDTable* FindTable(TvDBDCustomModelPage* page, const QString& name) const;
    TvDBDView* FindView(TvDBDCustomModelPage* page, const QString& name) const;
    TvDBDStoredProc* FindProc(TvDBDCustomModelPage* page, const QString& name) const;
    TvDBDStoredFunc* FindFunc(TvDBDCustomModelPage* page, const QString& name) const;
    bool TableExists(const QString& name) const;
    bool ViewExists(const QString& name) const;
    bool ProcExists(const QString& name) const;
    bool FuncExists(const QString& name) const;

    /// The box of that name on the page, made there once the host confirms the name. Width and height of 0 or more
    /// give the box a size.
    TvDBDTable* AddTable(TvDBDCustomModelPage* page, const QString& name, QPoint pt, int width = -1, int height = -1);
    TvDBDView* AddView(TvDBDCustomModelPage* page, const QString& name, QPoint pt, int width = -1, int height = -1);
    TvDBDStoredProc* AddProc(TvDBDCustomModelPage* page, const QString& name, QPoint pt, int width = -1,
                             int height = -1);
    TvDBDStoredFunc* AddFunc(TvDBDCustomModelPage* page, const QString& name, QPoint pt, int width = -1,
                             int height = -1);

    /// A box made for reverse engineering without asking the database; with Names, only a name among them.
    TvDBDTable* ImportTable(TvDBDCustomModelPage* page, const QString& name, const QStringList* names = nullptr);
    TvDBDView* ImportView(TvDBDCustomModelPage* page, const QString& name, const QStringList* names = nullptr);
    TvDBDStoredProc* ImportProc(TvDBDCustomModelPage* page, const QString& name, const QStringList* names = nullptr);
    TvDBDStoredFunc* ImportFunc(TvDBDCustomModelPage* page, const QString& name, const QStringList* names = nullptr);
    /// Reloads every box of the current page from the database.
    void RefreshCurrentPage();

    TvDBDCustomItemsList* NewTable(TvDBDCustomModelPage* page, QPoint pt);
    TvDBDCustomItemsList* NewView(TvDBDCustomModelPage* page, QPoint pt);
    TvDBDCustomItemsList* NewProc(TvDBDCustomModelPage* page, QPoint pt);
    TvDBDCustomItemsList* NewFunc(TvDBDCustomModelPage* page, QPoint pt);
    void DoEditTable(TvDBDBaseTable* box);
    void DoEditView(TvDBDBaseTable* box);
    void DoEditProc(TvDBDBaseTable* box);
    void DoEditFunc(TvDBDBaseTable* box);
    void DoEditTableColumn(TvDBDCustomItem* row);
    /// The new columns end selected.
    void DoAddTableColumn(TvDBDTable* table);
    void DoDropTableColumns();
    /// Asks, then hands the selected boxes to the host by kind; boxes the database lost leave every page.
    void DropSelectedObjects();
    bool DoCreateRelation(TvDBDTable* a, TvDBDTable* b);
    bool DoCreateRelationEx(TvDBDCustomItemsList* a, TvDBDCustomItemsList* b);
    void DoEditRelation(TvDBDRelation* relation);
    void DoDropRelation(TvDBDRelation* relation);
    TvDBDVirtualRelation* DoCreateVirtualRelation(TvDBDBaseTable* a, TvDBDBaseTable* b);
    void DoEditVirtualRelation(TvDBDVirtualRelation* relation);
    /// Hides the selected boxes and notes, so that undo brings them back; frees them while undo is suspended.
    void RemoveSelectedFromDiagram();

    void DoChange() const
    {
        if (OnChange)
            OnChange();
    }
    void DoHint(const QString& text) const
    {
        if (OnHint)
            OnHint(text);
    }
    void DoError(int code, const QString& text) const
    {
        if (OnError)
            OnError(code, text);
    }
    /// A key of the child box that went because no box of the parent's name was on the page; adding that box
    /// refreshes the child's relations, and only those of the children waiting for it.
    void NoteMissingParent(TvDBDCustomModelPage* page, const QString& parent, TvDBDBaseTable* child);

private:
    template <class Box>
    Box* ImportBox(TvDBDCustomModelPage* page, const QString& name, const QStringList* names);
    template <class Box>
    Box* AddBox(TvDBDCustomModelPage* page, QString name, QPoint pt, int width, int height,
                bool (TvDBDModel::*exists)(const QString&) const, TvDBDObjectType kind);
    bool Exists(const std::function<void(QStringList&)>& event, const QString& name) const;
    TvDBDCustomItemsList* NewBox(const std::function<void(bool&, QString&)>& event,
                                 const std::function<TvDBDCustomItemsList*(const QString&)>& add);
    void DoEdit(const std::function<void(const QString&, bool&)>& event, TvDBDBaseTable* box);

    QHash<std::pair<const TvDBDCustomModelPage*, QString>, std::vector<Handle<TvDBDBaseTable>>> m_waitingChildren;
};

} // namespace quillon
