#pragma once

// A box: a caption band with the object's name, a body with one row per column or parameter, a drop shadow and an
// eight-handle sizing frame shown while it is selected. The item list lays its rows out, lets the user resize it and
// keeps its rows in step with the host. GUI thread.

#include "designer/engine/shapes.h"
#include "designer/model/designer_model.h"
#include "designer/model/designer_options.h"

#include <QStringList>

#include <memory>

namespace quillon {

class TvDBDBaseTableAttribute;
class TvDBDCustomItemsList;

/// One row of a box.
class TvDBDCustomItem : public TvDBDSelectableObject {
    DIAGRAM_CLASS(TvDBDCustomItem)
public:
    using TvDBDSelectableObject::TvDBDSelectableObject;

    TvDBDCustomItemsList* Owner() const;
    TvDBDModel* Model() const { return static_cast<TvDBDModel*>(TvDBDSelectableObject::Model()); }
    int Index = 0;
    const QString& Name() const { return m_name; }
    /// 0 for a column, 1 for a parameter of a routine; a row is known by its name and this.
    quint8 AttrType() const { return m_attrType; }
    void SetAttrType(quint8 type);
    const QString& DataType() const { return m_dataType; }
    const QString& Domain() const { return m_domain; }
    const QString& InfoText() const { return m_infoText; }
    void SetName(const QString& value) { SetField(m_name, value); }
    void SetDataType(const QString& value) { SetField(m_dataType, value); }
    void SetDomain(const QString& value) { SetField(m_domain, value); }
    void SetInfoText(const QString& value) { SetField(m_infoText, value); }

    /// The row of a table, view or routine that this is, or null, as a cast would give it but cheaper.
    virtual TvDBDBaseTableAttribute* AsTableAttribute() { return nullptr; }
    /// The flags by which a relation reads the row: whether it is the row of a table, view or routine, and of such a
    /// row whether it is in the primary key and whether it is mandatory.
    enum TKeyFlag : quint8 { kfAttribute = 1, kfPrimaryKey = 2, kfNotNull = 4 };
    virtual quint8 KeyFlags() const { return 0; }
    const TvDBDBaseTableAttribute* AsTableAttribute() const
    {
        return const_cast<TvDBDCustomItem*>(this)->AsTableAttribute();
    }
    virtual void BuildCaption();
    virtual void ApplyRowStyle();
    virtual QString GetInfoText() const { return m_infoText; }
    virtual void ReadAttributes() {}
    virtual void RefreshAttributes() { ReadAttributes(); }
    /// Takes the new composed style where the row still shows the old one, so colours set by hand survive.
    void ReapplyStyle(const TvDBDObjectAttr& before, const TvDBDObjectAttr& after);

    /// Where the row stood before its box laid it out at its natural size.
    struct TStood {
        TRectL Rect, Text, Icon;
    };
    /// Takes the width of its box's rows after its natural size, as SetWidth does. When that leaves the row exactly
    /// as it stood, with nothing pending, no update of its own open and no connectors, its update would only compose
    /// again the caption and icon that its last update composed from the same fields and options: the width is set
    /// back without it, and the box is told of its part as the update would tell it.
    void TakeRowWidth(int width, const TStood* stood);
    void DoUpdate(quint8 changes, bool& parentChanged) override;
    void SetSelected(bool value) override;
    void SetBrushColor(TColor color) override;
    void SetFontColor(TColor color) override;
    void SaveState(TvDBDUndoRecord& record) override;
    /// The record holds the normal colours; a selected row goes on showing the selection.
    void RestoreState(const TvDBDUndoRecord& record) override;

protected:
    void Construct() override;
    void AfterConstruction() override;
    void SetField(QString& field, const QString& value);

    /// Tells the box that what its summary of the rows holds of this row changed.
    void KeysChanged();

    QString m_name, m_dataType, m_domain, m_infoText;
    quint8 m_attrType = 0;
};

class TvDBDNamedFrame : public TvDBDComplexFloatObject {
    DIAGRAM_CLASS(TvDBDNamedFrame)
public:
    using TvDBDComplexFloatObject::TvDBDComplexFloatObject;

    TvDBDModel* Model() const { return static_cast<TvDBDModel*>(TvDBDComplexFloatObject::Model()); }
    TvDBDModelOptions& Options() const { return TvDBDModel::OptionsOf(m_page); }
    TvDBDSelectableObject* CaptionBox() const { return m_caption; }
    TvDBDSelectableObject* BodyBox() const { return m_body; }
    TvDBDResizeRectObject* SizeFrame() const { return m_sizeFrame; }
    TvDBDRectObject* ShadowBox() const { return m_shadow; }
    const std::vector<TvDBDFloatObject*>& PartList() const { return m_parts; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name);
    /// The caption; an empty text shows the name.
    void SetCaptionText(const QString& text);
    bool HideSubItems() const { return m_hideSubItems; }
    void SetHideSubItems(bool value);

    virtual void RealignParts();
    virtual void ApplyAppearance(bool restyleRows);
    /// The bounds, in page coordinates, of the frame as it is drawn unselected: its visible parts without the sizing
    /// frame, which shows only while it is selected.
    TRectL UnselectedRect() const;
    TRectL ConnectionRect() const override { return UnselectedRect(); }

    void SetSelected(bool value) override;
    QString GetName() const override { return m_name; }

protected:
    /// Caption and body in the colours of the selected style.
    void ShowSelectedColours();
    void Construct() override;
    void AfterConstruction() override;
    void Destroy() override;

    TvDBDSelectableObject* m_caption = nullptr;
    TvDBDSelectableObject* m_body = nullptr;
    std::vector<TvDBDFloatObject*> m_parts;
    TvDBDResizeRectObject* m_sizeFrame = nullptr;
    TvDBDRectObject* m_shadow = nullptr;
    bool m_hideSubItems = false;
    QString m_name;
};

class TvDBDCustomItemsList : public TvDBDNamedFrame {
    DIAGRAM_CLASS(TvDBDCustomItemsList)
public:
    using TvDBDNamedFrame::TvDBDNamedFrame;

    // The rows, in display order.
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    TvDBDCustomItem* Row(int i) const { return m_rows[i]; }
    const std::vector<TvDBDCustomItem*>& Rows() const { return m_rows; }
    int AddRow(const QString& text);
    void InsertRow(int index, const QString& text);
    void DeleteRow(int index);
    void ExchangeRows(int a, int b);

    /// The row of that name and type; without one of that type the last of that name, or null. Names compare exactly.
    TvDBDCustomItem* FindRow(const QString& name, quint8 attrType) const;
    /// The key flags of the row that FindRow gives, or 0 without one.
    quint8 FindRowKeyFlags(const QString& name, quint8 attrType) const;
    /// Calls Visit(flags, name) for each row in order, with its key flags and its name, until it answers true;
    /// answers whether it did. It reads the summary of the rows, not the rows.
    template <class Visit>
    bool AnyRowKeys(Visit&& visit) const
    {
        const std::vector<char16_t>& keys = RowKeys();
        for (size_t at = 0; at < keys.size();) {
            const quint8 flags = quint8(keys[at]);
            const size_t size = size_t(keys[at + 1]) | size_t(keys[at + 2]) << 16;
            if (visit(flags, QStringView(keys.data() + at + 3, qsizetype(size))))
                return true;
            at += 3 + size;
        }
        return false;
    }
    /// A row's name, type or flags changed, or the list of rows did: the summary is made again when next read.
    void RowKeysChanged() { m_rowKeysStale = true; }
    /// The summary's number, which no other summary of any box has had: what was derived from the summary of that
    /// number holds for as long as the box answers it.
    quint64 RowKeysGeneration() const
    {
        RowKeys();
        return m_rowKeysGeneration;
    }
    TvDBDCustomItem* FindExactRow(const QString& name, quint8 attrType) const;
    /// Flags the rows whose names are in the list, compared without regard to case, and clears the others.
    void SetForeignKeyFlags(const QStringList& names);

    const TRectL& SizeRect() const { return m_sizeRect; }
    void SetSizeRect(const TRectL& r)
    {
        m_sizeRect = r;
        m_layoutCurrent = false;
    }
    /// Drops the requested size, and the box takes its natural one at once.
    void ClearSizeRect();
    int SizeHandle() const { return m_sizeHandle; }
    TvDBDEntityMetadata* Metadata() const { return m_metadata.get(); }

    virtual void SortRows(std::vector<TvDBDCustomItem*>&) {}
    virtual void BeforeRows(const std::vector<TvDBDCustomItem*>&, int&, int&) {}
    virtual void AfterRow(const std::vector<TvDBDCustomItem*>&, int, int&, int&) {}
    virtual void AfterRows(const std::vector<TvDBDCustomItem*>&, int&, int&) {}
    virtual void RowsArranged() {}
    virtual TvDBDCustomItem* CreateRow();
    virtual std::function<void(const QString&, QStringList&)> GetRowsEvent() const { return {}; }
    virtual void EditObject() {}
    virtual void NewObject() {}
    virtual void DropObjects() {}
    virtual void HideObjects() { Model()->RemoveSelectedFromDiagram(); }
    virtual void RefreshRows();
    virtual void RefreshAll() { RefreshRows(); }

    void RealignParts() override;
    /// Whether laying the parts out again would leave them as they are: the last layout gave each part what a second
    /// one would, and nothing it is made from has changed since. A move or a selection alone then lays out nothing.
    bool LayoutCurrent() const { return m_layoutCurrent; }
    void ApplyAppearance(bool restyleRows) override;
    void DoUpdate(quint8 changes, bool& parentChanged) override;
    int AddChild(TvDBDFloatObject* object) override;
    void PartUpdated(TvDBDFloatObject* part, quint8 changes) override;
    void SetBrushColor(TColor color) override;
    void SetFontColor(TColor color) override;
    void SetFontName(const QString& name) override;
    void SetFontSize(int size) override;
    void SetFontStyle(quint8 style) override;
    void SetPenColor(TColor color) override;
    void SaveState(TvDBDUndoRecord& record) override;
    void RestoreState(const TvDBDUndoRecord& record) override;
    void Paint(QPainter& painter, const QRegion& region, bool onScreen, const TvDBDScalingSystem& scaling) override;
    void Invalidate() override;
    bool IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling) override;
    quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object) override;
    void MouseDown(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point, QPoint pointL,
                   TShiftState shift) override;
    void MouseMove(TvDBDesignWindow* window, TShiftState shift, quint8 hitCode, QPoint point, QPoint pointL) override;
    void MouseUp(TvDBDesignWindow* window, Qt::MouseButton button, quint8 hitCode, QPoint point, QPoint pointL,
                 TShiftState shift) override;
    void RemoveChild(TvDBDFloatObject* object) override;

protected:
    void Destroy() override;
    void PrefetchParts(int stage, bool connectors) const override;
    /// Takes the metadata from the host, or frees it when the host gives none; answers whether it did.
    bool ReadMetadata();
    /// Whether a layout that found its rows and caption measuring as it laid them out leaves the parts as a second
    /// layout would: the rows and their separators are all that the layout places from what it placed before.
    virtual bool LayoutSettlesInOnePass() const { return false; }

    std::vector<TvDBDCustomItem*> m_rows;
    /// What searches by name and the relations read of the rows, in one array in the rows' order, so that they read
    /// neither the rows nor their names: for each row its key flags and its type in one unit, the length of its name
    /// in two and the name. Made again when read after a change.
    const std::vector<char16_t>& RowKeys() const;
    struct TRowKey {
        int Index = -1;
        quint8 Flags = 0;
    };
    /// The place and key flags of the row that FindRow gives.
    TRowKey FindRowKey(const QString& name, quint8 attrType) const;
    mutable std::vector<char16_t> m_rowKeys;
    mutable quint64 m_rowKeysGeneration = 0;
    mutable bool m_rowKeysStale = true;
    TRectL m_sizeRect, m_sizeRectBefore;
    int m_sizeHandle = -1;
    std::unique_ptr<TvDBDEntityMetadata> m_metadata;
    bool m_inLayout = false;
    bool m_layoutCurrent = false;
    bool m_relayingCaption = false;
};

} // namespace quillon
