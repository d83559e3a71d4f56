#pragma once

// The boxes of database objects (tables, views, procedures and functions) and their attribute rows: key flags read
// from the host or from the entity metadata, icons and colours chosen by those flags, and the key and parameter
// separators. GUI thread.

#include "designer/model/frames.h"

class QMenu;

namespace quillon {

class TvDBDBaseRelation;
class TvDBDRelation;
class TvDBDVirtualRelation;

class TvDBDBaseTableAttribute : public TvDBDCustomItem {
    DIAGRAM_CLASS(TvDBDBaseTableAttribute)
public:
    using TvDBDCustomItem::TvDBDCustomItem;

    bool PrimaryKey() const { return m_primaryKey; }
    bool ForeignKey() const { return m_foreignKey; }
    bool NotNull() const { return m_notNull; }
    bool Unique() const { return m_unique; }
    bool IsAutoInc() const { return m_autoInc; }
    void SetPrimaryKey(bool v) { SetFlag(m_primaryKey, v); }
    void SetForeignKey(bool v) { SetFlag(m_foreignKey, v); }
    void SetNotNull(bool v) { SetFlag(m_notNull, v); }
    void SetUnique(bool v) { SetFlag(m_unique, v); }
    void SetIsAutoInc(bool v) { SetFlag(m_autoInc, v); }

    TvDBDBaseTableAttribute* AsTableAttribute() override { return this; }
    quint8 KeyFlags() const override
    {
        return quint8(kfAttribute | (m_primaryKey ? kfPrimaryKey : 0) | (m_notNull ? kfNotNull : 0));
    }
    /// The composed style of the row's flags.
    const TvDBDObjectAttr& GetStyle() const override;
    TvDBDObjectType ObjectType() const override { return vdbdField; }
    QString GetHint() override;
    void Activate() override;
    void BuildCaption() override;
    void ApplyRowStyle() override;
    void RefreshAttributes() override;

protected:
    /// The icon of the flags, without the parameter directions.
    virtual TvDBDIcon RowIcon() const;
    void ApplyIcon();
    /// The entity-metadata branch of ReadAttributes; false when the metadata does not hold the row.
    bool ReadFromMetadata(bool procedure);
    void SetFlag(bool& flag, bool value);

    bool m_primaryKey = false, m_foreignKey = false, m_notNull = false, m_unique = false, m_autoInc = false;
    mutable TvDBDObjectAttr m_composed;
};

class TvDBDTableAttribute : public TvDBDBaseTableAttribute {
    DIAGRAM_CLASS(TvDBDTableAttribute)
public:
    using TvDBDBaseTableAttribute::TvDBDBaseTableAttribute;
    void ReadAttributes() override;
    void DblClick(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point, QPoint pointL,
                  TShiftState shift) override;

protected:
    void Construct() override;
};

class TvDBDViewAttribute : public TvDBDBaseTableAttribute {
    DIAGRAM_CLASS(TvDBDViewAttribute)
public:
    using TvDBDBaseTableAttribute::TvDBDBaseTableAttribute;
    void ReadAttributes() override;

protected:
    void Construct() override;
};

class TvDBDStoredProcAttribute : public TvDBDBaseTableAttribute {
    DIAGRAM_CLASS(TvDBDStoredProcAttribute)
public:
    using TvDBDBaseTableAttribute::TvDBDBaseTableAttribute;
    TvDBDParamType ParamType = ptIn;
    bool IsParameter() const { return m_attrType == 1; }
    const TvDBDObjectAttr& GetStyle() const override;
    QString GetHint() override;
    void BuildCaption() override;
    void ApplyRowStyle() override;
    void ReadAttributes() override;

protected:
    void Construct() override;
    TvDBDIcon RowIcon() const override;
};

class TvDBDStoredFuncAttribute : public TvDBDStoredProcAttribute {
    DIAGRAM_CLASS(TvDBDStoredFuncAttribute)
public:
    using TvDBDStoredProcAttribute::TvDBDStoredProcAttribute;

protected:
    void Construct() override;
};

class TvDBDBaseTable : public TvDBDCustomItemsList {
    DIAGRAM_CLASS(TvDBDBaseTable)
public:
    using TvDBDCustomItemsList::TvDBDCustomItemsList;

    bool Dependent() const { return m_dependent; }
    void SetDependent(bool value);
    const std::vector<TvDBDRelation*>& AllRelations() const { return m_allRelations; }
    const std::vector<TvDBDRelation*>& ChildRelations() const { return m_childRelations; }
    const std::vector<TvDBDRelation*>& ParentRelations() const { return m_parentRelations; }
    const std::vector<TvDBDVirtualRelation*>& VirtualRelations() const { return m_virtualRelations; }
    TvDBDPolyLineFloatObject* KeySeparator() const { return m_keySeparator; }
    TvDBDBaseTableAttribute* Attribute(int i) const;

    virtual bool PrimaryKeyFirst() const { return Options().DrawPKFirst(); }
    TvDBDRelation* FindRelation(const QString& name) const;
    /// Reads the foreign keys of which this box is the child again; Filter limits it to those with that other end.
    void RefreshRelations(TvDBDBaseTable* filter);
    void RefreshAll() override;

    void AttachBeginRelation(TvDBDConnector* c) override;
    void DetachBeginRelation(TvDBDConnector* c) override;
    void AttachEndRelation(TvDBDConnector* c) override;
    void DetachEndRelation(TvDBDConnector* c) override;
    void SetVisible(bool value) override;
    void SetSelected(bool value) override;
    void Activate() override;
    void EditorClose() override;
    QString GetHint() override { return {}; }
    void SortRows(std::vector<TvDBDCustomItem*>& list) override;
    void BeforeRows(const std::vector<TvDBDCustomItem*>& list, int& x, int& y) override;
    void AfterRow(const std::vector<TvDBDCustomItem*>& list, int index, int& y, int& x) override;
    void AfterRows(const std::vector<TvDBDCustomItem*>& list, int& x, int& y) override;
    void RowsArranged() override;
    void ApplyAppearance(bool restyleRows) override;
    void DropObjects() override;

protected:
    void Construct() override;
    void Destroy() override;
    /// The separators are stretched to the body as it ends, so only the rows and caption decide.
    bool LayoutSettlesInOnePass() const override { return true; }
    void PlaceSeparator(TvDBDPolyLineFloatObject* line, int y);
    void StretchSeparator(TvDBDPolyLineFloatObject* line);
    /// The relation-names event of the kind; none for routines.
    virtual std::function<void(const QString&, QStringList&)> RelationNamesEvent() const { return {}; }
    virtual TvDBDIcon CaptionIcon() const = 0;
    virtual void SetBodyLook(TPenStyle style, int radius);
    /// Where a new box goes: the last point clicked on the page, snapped to the grid when the page snaps.
    QPoint NewObjectPoint() const;
    virtual bool IsParameterRow(const TvDBDCustomItem*) const { return false; }

    /// Files a relation met at one end of the box: a virtual one with the virtual relations, a real one with all the
    /// relations and with those of that end.
    void ListRelation(TvDBDConnector* c, std::vector<TvDBDRelation*>& side);
    void UnlistRelation(TvDBDConnector* c, std::vector<TvDBDRelation*>& side);

    bool m_dependent = false;
    std::vector<TvDBDRelation*> m_allRelations, m_childRelations, m_parentRelations;
    TvDBDPolyLineFloatObject* m_keySeparator = nullptr;
    std::vector<TvDBDVirtualRelation*> m_virtualRelations;
};

class TvDBDTable : public TvDBDBaseTable {
    DIAGRAM_CLASS(TvDBDTable)
public:
    using TvDBDBaseTable::TvDBDBaseTable;
    const TvDBDObjectAttr& GetStyle() const override { return Options().Style(vdbdTable); }
    TvDBDObjectType ObjectType() const override { return vdbdTable; }
    TvDBDCustomItem* CreateRow() override;
    std::function<void(const QString&, QStringList&)> GetRowsEvent() const override
    {
        return Model()->GetTableColsList;
    }
    void EditObject() override { Model()->DoEditTable(this); }
    void NewObject() override;
    void DblClick(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState) override { EditObject(); }
    void DoUpdate(quint8 changes, bool& parentChanged) override;

protected:
    void Construct() override;
    std::function<void(const QString&, QStringList&)> RelationNamesEvent() const override
    {
        return Model()->GetRelationNames;
    }
    TvDBDIcon CaptionIcon() const override { return icTable; }
};

class TvDBDView : public TvDBDBaseTable {
    DIAGRAM_CLASS(TvDBDView)
public:
    using TvDBDBaseTable::TvDBDBaseTable;
    QString BodySQL;
    const TvDBDObjectAttr& GetStyle() const override { return Options().Style(vdbdView); }
    TvDBDObjectType ObjectType() const override { return vdbdView; }
    TvDBDCustomItem* CreateRow() override;
    std::function<void(const QString&, QStringList&)> GetRowsEvent() const override
    {
        return Model()->GetViewFieldsList;
    }
    void EditObject() override { Model()->DoEditView(this); }
    void NewObject() override;
    void DblClick(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState) override { EditObject(); }

protected:
    void Construct() override;
    std::function<void(const QString&, QStringList&)> RelationNamesEvent() const override
    {
        return Model()->GetViewRelationNames;
    }
    TvDBDIcon CaptionIcon() const override { return icView; }
};

class TvDBDStoredProc : public TvDBDBaseTable {
    DIAGRAM_CLASS(TvDBDStoredProc)
public:
    using TvDBDBaseTable::TvDBDBaseTable;
    QString BodySQL;
    TvDBDPolyLineFloatObject* ParamSeparator() const { return m_paramSeparator; }
    const TvDBDObjectAttr& GetStyle() const override { return Options().Style(vdbdProcedure); }
    TvDBDObjectType ObjectType() const override { return vdbdProcedure; }
    TvDBDCustomItem* CreateRow() override;
    std::function<void(const QString&, QStringList&)> GetRowsEvent() const override
    {
        return Model()->GetProcParamsList;
    }
    void EditObject() override { Model()->DoEditProc(this); }
    void NewObject() override;
    void DblClick(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState) override { EditObject(); }
    void RefreshAll() override { RefreshRows(); }
    void BeforeRows(const std::vector<TvDBDCustomItem*>& list, int& x, int& y) override;
    void AfterRow(const std::vector<TvDBDCustomItem*>& list, int index, int& y, int& x) override;
    void AfterRows(const std::vector<TvDBDCustomItem*>& list, int& x, int& y) override;
    void RowsArranged() override;
    /// Appends the entries of its context menu, each bound to its command on this box: edit (the default entry when
    /// DefaultItem), new, drop and hide, worded for this box alone or for the number of boxes selected.
    virtual void FillPopupMenu(QMenu* menu, bool defaultItem);

protected:
    void Construct() override;
    void Destroy() override;
    TvDBDIcon CaptionIcon() const override { return icProcedure; }
    bool IsParameterRow(const TvDBDCustomItem* row) const override { return row->AttrType() == 1; }
    void SetBodyLook(TPenStyle style, int radius) override;

    TvDBDPolyLineFloatObject* m_paramSeparator = nullptr;
};

class TvDBDStoredFunc : public TvDBDStoredProc {
    DIAGRAM_CLASS(TvDBDStoredFunc)
public:
    using TvDBDStoredProc::TvDBDStoredProc;
    QString ReturnDataType;
    const TvDBDObjectAttr& GetStyle() const override { return Options().Style(vdbdFunction); }
    TvDBDObjectType ObjectType() const override { return vdbdFunction; }
    TvDBDCustomItem* CreateRow() override;
    void EditObject() override { Model()->DoEditFunc(this); }
    void NewObject() override;
    /// Fills nothing: only records the box as the model's active object.
    void FillPopupMenu(QMenu*, bool) override { Activate(); }

protected:
    void Construct() override;
    TvDBDIcon CaptionIcon() const override { return icFunction; }
};

} // namespace quillon
