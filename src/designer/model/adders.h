#pragma once

// The adders of the designer's tools: a click puts a new table, view, procedure or note on the page; two clicks on
// boxes make a relation or a virtual relation. GUI thread.

#include "designer/engine/model.h"

namespace quillon {

class TvDBDBaseTable;
class TvDBDModel;

class TvDBDDesignerFloatObjectAdder : public TvDBDFloatObjectAdder {
public:
    explicit TvDBDDesignerFloatObjectAdder(TvDBDModel* model);
    TvDBDModel* Model() const;
};

class TvDBDTableAdder : public TvDBDDesignerFloatObjectAdder {
public:
    using TvDBDDesignerFloatObjectAdder::TvDBDDesignerFloatObjectAdder;
    TvDBDFloatObject* CreateObject() override;
    void ObjectCreated(TvDBDFloatObject*) override {}
};

class TvDBDViewAdder : public TvDBDDesignerFloatObjectAdder {
public:
    using TvDBDDesignerFloatObjectAdder::TvDBDDesignerFloatObjectAdder;
    TvDBDFloatObject* CreateObject() override;
    void ObjectCreated(TvDBDFloatObject*) override {}
};

class TvDBDProcedureAdder : public TvDBDDesignerFloatObjectAdder {
public:
    using TvDBDDesignerFloatObjectAdder::TvDBDDesignerFloatObjectAdder;
    TvDBDFloatObject* CreateObject() override;
};

class TvDBDCommentAdder : public TvDBDDesignerFloatObjectAdder {
public:
    using TvDBDDesignerFloatObjectAdder::TvDBDDesignerFloatObjectAdder;
    TvDBDFloatObject* CreateObject() override;
};

class TvDBDBaseRelationAdder : public TvDBDDesignerFloatObjectAdder {
public:
    explicit TvDBDBaseRelationAdder(TvDBDModel* model);
    ~TvDBDBaseRelationAdder() override;
    void Click(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point, QPoint pointL,
               TShiftState shift) override;
    Handle<TvDBDBaseTable> First, Second;
    QPoint FirstPoint, SecondPoint;
};

/// The first box clicked owns the foreign key (end 1), although the first hint asks for the parent table.
class TvDBDRelationAdder : public TvDBDBaseRelationAdder {
public:
    using TvDBDBaseRelationAdder::TvDBDBaseRelationAdder;
    TvDBDFloatObject* CreateObject() override;
};

class TvDBDVirtualRelationAdder : public TvDBDBaseRelationAdder {
public:
    using TvDBDBaseRelationAdder::TvDBDBaseRelationAdder;
    TvDBDFloatObject* CreateObject() override;
};

} // namespace quillon
