#pragma once

// Relations: connector lines between boxes that stand for foreign keys, their kind, optionality and cardinality taken
// from the key flags of the rows at both ends, and the end symbols of the IDEF1X and IE notations. A virtual relation
// is drawn the same way but exists only in the diagram. GUI thread.

#include "designer/engine/connector.h"
#include "designer/model/designer_model.h"
#include "designer/model/designer_options.h"

#include <QStringList>

namespace quillon {

class TvDBDBaseRelation;
class TvDBDBaseTable;

/// Draws the end symbols of one notation; its parts are children of the relation.
class TvDBDRelationStyleController {
public:
    explicit TvDBDRelationStyleController(TvDBDBaseRelation* relation) : m_relation(relation) {}
    virtual ~TvDBDRelationStyleController() = default;
    virtual void Apply() = 0;
    virtual TvdModelNotation Notation() const = 0;

protected:
    void ApplyLineStyle();
    TvDBDBaseRelation* m_relation;
};

class TvDBDRelationStyleIDEF1X : public TvDBDRelationStyleController {
public:
    explicit TvDBDRelationStyleIDEF1X(TvDBDBaseRelation* relation);
    ~TvDBDRelationStyleIDEF1X() override;
    void Apply() override;
    TvdModelNotation Notation() const override { return mnIDEF1x; }
    TvDBDEllipseObject* Dot = nullptr;
    TvDBDPolygonObject* Diamond = nullptr;
    TvDBDRectObject* CardinalityLabel = nullptr;
};

class TvDBDRelationStyleIE : public TvDBDRelationStyleController {
public:
    explicit TvDBDRelationStyleIE(TvDBDBaseRelation* relation);
    ~TvDBDRelationStyleIE() override;
    void Apply() override;
    TvdModelNotation Notation() const override { return mnIE; }
    TvDBDPolyLineFloatObject* CrowFoot = nullptr;
    TvDBDEllipseObject *ParentCircle = nullptr, *ChildCircle = nullptr;
    TvDBDPolyLineFloatObject *ParentBar = nullptr, *ChildBar = nullptr;
};

class TvDBDBaseRelation : public TvDBDConnector {
    DIAGRAM_CLASS(TvDBDBaseRelation)
public:
    using TvDBDConnector::TvDBDConnector;

    TvDBDModel* Model() const { return static_cast<TvDBDModel*>(TvDBDConnector::Model()); }
    quint8 RelationType() const { return m_relationType; }
    bool PartParent() const { return m_partParent; }
    bool PartChild() const { return m_partChild; }
    quint8 ChildCardinalityType() const { return m_cardinalityType; }
    int ChildCardinality() const { return m_cardinality; }
    bool OneToOne() const { return m_oneToOne; }
    void SetRelationType(quint8 v) { SetValue(m_relationType, v); }
    void SetPartParent(bool v) { SetValue(m_partParent, v); }
    void SetPartChild(bool v) { SetValue(m_partChild, v); }
    void SetChildCardinalityType(quint8 v) { SetValue(m_cardinalityType, v); }
    void SetChildCardinality(int v) { SetValue(m_cardinality, v); }
    const QStringList& ChildFieldNames() const { return m_childFields; }
    const QStringList& ParentFieldNames() const { return m_parentFields; }
    virtual void SetChildFieldNames(const QStringList& names)
    {
        m_childFields = names;
        m_fromRows.Valid = false;
    }
    virtual void SetParentFieldNames(const QStringList& names)
    {
        m_parentFields = names;
        m_fromRows.Valid = false;
    }
    void AddFieldPair(const QString& child, const QString& parent);
    void SetFieldPairs(const QStringList& children, const QStringList& parents);
    const QString& Name() const { return m_name; }
    void SetName(const QString& value);
    const QString& DisplayName() const { return m_displayName; }
    void SetDisplayName(const QString& text);
    TvDBDRectObject* NameLabel() const { return m_nameLabel; }
    TvDBDRelationStyleController* Style() const { return m_style.get(); }
    TvDBDBaseTable* ChildBox() const;
    TvDBDBaseTable* ParentBox() const;
    /// A virtual relation stands for no key of the database.
    virtual bool IsVirtual() const { return false; }

    void ApplyNotation();
    void PlaceLabel();

    void PathChanged() override;
    void DoUpdate(quint8 changes, bool& parentChanged) override;
    QString GetHint() override;
    void Paint(QPainter& painter, const QRegion& region, bool onScreen, const TvDBDScalingSystem& scaling) override;
    const TvDBDObjectAttr& GetStyle() const override { return m_page->Options().Style(vdbdRelation); }
    TvDBDObjectType ObjectType() const override { return vdbdRelation; }
    void SetBrushColor(TColor color) override;
    void SetFontColor(TColor color) override;
    void SetFontName(const QString& name) override;
    void SetFontSize(int size) override;
    void SetFontStyle(quint8 style) override;
    void SetPenColor(TColor color) override;

protected:
    void Construct() override;
    void Destroy() override;
    template <class T>
    void SetValue(T& field, T value)
    {
        if (field == value)
            return;
        BeginUpdate();
        field = value;
        ChangedGeometry();
        EndUpdate();
    }
    void DeriveFromRows();

    quint8 m_relationType = 0;
    bool m_partParent = false;
    bool m_partChild = false;
    quint8 m_cardinalityType = 0;
    int m_cardinality = -1;
    QStringList m_childFields, m_parentFields;
    /// What the fields are of the rows of the boxes, as last read from the boxes' summaries of their rows; it holds
    /// while the boxes, the numbers of their summaries and the fields stay the same, as on a move.
    struct TFromRows {
        bool Valid = false;
        const TvDBDBaseTable* Parent = nullptr;
        const TvDBDBaseTable* Child = nullptr;
        quint64 ParentKeys = 0, ChildKeys = 0;
        bool ParentKeysAreFields = false, ParentMandatory = false;
        bool ChildKeysAreFields = false, ChildNotNull = false, ChildKey = false;
    } m_fromRows;
    std::unique_ptr<TvDBDRelationStyleController> m_style;
    QString m_displayName;
    QString m_name;
    TvDBDRectObject* m_nameLabel = nullptr;
    bool m_oneToOne = false;
    bool m_updating = false;
};

class TvDBDRelation : public TvDBDBaseRelation {
    DIAGRAM_CLASS(TvDBDRelation)
public:
    using TvDBDBaseRelation::TvDBDBaseRelation;
    void DblClick(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState) override { Edit(); }
    void Activate() override { Model()->PopupObject = this; }
    void Edit() { Model()->DoEditRelation(this); }
    void Drop() { Model()->DoDropRelation(this); }
    /// Reads the foreign key again; answers the relation, or null after freeing it.
    TvDBDRelation* RefreshFromDatabase(TvDBDBaseTable* filter);

protected:
    void Construct() override;
};

class TvDBDVirtualRelation : public TvDBDBaseRelation {
    DIAGRAM_CLASS(TvDBDVirtualRelation)
public:
    using TvDBDBaseRelation::TvDBDBaseRelation;
    QString RefTableName, PKTable, RefDatabaseName;
    void DblClick(TvDBDesignWindow*, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState) override { Edit(); }
    void Activate() override { Model()->PopupObject = this; }
    void Edit() { Model()->DoEditVirtualRelation(this); }
    /// Hides the relation, so that undo brings it back.
    void Drop();
    bool IsVirtual() const override { return true; }
    void DoUpdate(quint8 changes, bool& parentChanged) override;
    QString GetHint() override;

protected:
    void Construct() override;
};

} // namespace quillon
