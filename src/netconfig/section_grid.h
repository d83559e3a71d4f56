#pragma once

#include "controls/editors/calculators.h"
#include "controls/tree/tree_list.h"
#include "foundation/event.h"
#include "netfiles/node.h"

#include <QScopeGuard>

namespace quillon {

/// What the editors' Append, Insert, Delete, Move Up and Move Down work on.
class IItemList {
public:
    virtual ~IItemList() = default;
    virtual int ItemCount() const = 0;
    /// -1 without a focused row.
    virtual int CurrentItem() const = 0;
    virtual void MoveCurrentItem(int step) = 0;

    virtual bool CanAddItem() const { return false; }
    virtual bool CanDeleteItem() const { return false; }
    /// -1 appends.
    virtual void AddItem(int /*index*/) {}
    virtual void DeleteItem() {}
    virtual TOraSectionNode* GetFocusedSection() const { return nullptr; }
};

/// An empty value removes the parameter, whatever its rule.
inline void SetOrClear(TNetField& field, const QString& value)
{
    value.isEmpty() ? field.Clear() : field.Set(value);
}

/// A grid with one row for each child of a section. Rows find their sections by position, so none outlives a reload of
/// the model.
template <class Section>
class TSectionGrid : public TTreeList, public IItemList {
public:
    struct TColumn {
        TColumnSpec Spec;
        std::function<QString(Section&)> Get;
        std::function<void(Section&, const QString&)> Set;
        /// What the cell's button does; without it, the button opens the byte calculator.
        std::function<void(Section&)> Open{};
        /// Whether the column means anything at present.
        std::function<bool()> Applies{};
        CalculatorUnit Unit = CalculatorUnit::Bytes;
    };

    struct TRows {
        std::function<qsizetype()> Count;
        std::function<Section&(int index)> At;
        /// Appends a section with default values; null when there is nothing to append it to.
        std::function<Section*()> Append;
        std::function<void(int index)> Delete;
        QIcon Image;
    };

    using TTreeList::TTreeList;

    /// After the user has changed, added, moved or deleted a section.
    Event<> OnChanged;
    /// The last rows that may not be deleted.
    int MinimumCount = 1;

    static TColumn FieldColumn(const TColumnSpec& spec, const QString& parameter)
    {
        return {spec, [parameter](Section& section) { return section.Field(parameter).Get(); },
                [parameter](Section& section, const QString& text) { SetOrClear(section.Field(parameter), text); }};
    }

    void SetUp(TRows rows, std::vector<TColumn> columns)
    {
        m_rows = std::move(rows);
        m_columns = std::move(columns);
        std::vector<TColumnSpec> specs;
        for (const TColumn& column : m_columns)
            specs.push_back(column.Spec);
        SetColumns(specs);
        SetGridLines(true);
        for (TTreeColumn* column : Columns())
            column->OnButtonClick = [this, index = column->Index](TTreeNode& row) { OpenCell(row, index); };
        OnEditing = [this](const TTreeNode&, int column) { return Applies(column); };
        OnValidate = [this](TTreeNode& row, int column, QVariant& value) {
            Store(row, column, value.toString().trimmed());
            value = row.Value(column);
            return true;
        };
        OnGetCellStyle = [this](const TTreeNode&, int column, TCellStyle& style) {
            if (!Applies(column)) {
                style.Color = palette().color(QPalette::Disabled, QPalette::Text);
                style.Background = palette().color(QPalette::Window);
            }
        };
    }

    /// Fills the rows again, and focuses the one nearest to that position.
    void ShowSections(int focused)
    {
        {
            const TUpdateLock lock(*this);
            Clear();
            for (int index = 0, count = int(m_rows.Count()); index < count; ++index)
                Add(ValuesOf(m_rows.At(index)))->SetImage(m_rows.Image);
        }
        FocusItem(focused);
    }

    void FocusItem(int index) { SetFocusedNode(Node(std::max(0, std::min(index, Count() - 1)))); }

    int ItemCount() const override { return Count(); }
    int CurrentItem() const override { return FocusedNode() ? FocusedNode()->Index() : -1; }
    bool CanAddItem() const override { return true; }
    bool CanDeleteItem() const override { return CurrentItem() >= 0 && Count() > MinimumCount; }

    Section* GetFocusedSection() const override
    {
        const int index = CurrentItem();
        return index >= 0 && index < m_rows.Count() ? &m_rows.At(index) : nullptr;
    }

    void MoveCurrentItem(int step) override
    {
        const int target = CurrentItem() + step;
        GetFocusedSection()->MoveTo(target);
        RefreshAfterEdit(target);
    }

    void AddItem(int index) override
    {
        if (Section* section = m_rows.Append()) {
            section->MoveTo(index);
            RefreshAfterEdit(int(section->Index()));
        }
    }

    void DeleteItem() override
    {
        const int index = CurrentItem();
        m_rows.Delete(index);
        RefreshAfterEdit(index);
    }

private:
    bool Applies(int column) const { return !m_columns[column].Applies || m_columns[column].Applies(); }

    QVariantList ValuesOf(Section& section) const
    {
        QVariantList values;
        for (const TColumn& column : m_columns)
            values << column.Get(section);
        return values;
    }

    void RefreshAfterEdit(int focused)
    {
        ShowSections(focused);
        OnChanged();
    }

    void RowEdited(TTreeNode& row)
    {
        row.SetValues(ValuesOf(m_rows.At(row.Index())));
        OnChanged();
    }

    void Store(TTreeNode& row, int column, const QString& text)
    {
        if (text == row.Text(column))
            return;
        // A refused text may have been taken in part.
        const auto show = qScopeGuard([&] { RowEdited(row); });
        m_columns[column].Set(m_rows.At(row.Index()), text);
    }

    void OpenCell(TTreeNode& row, int column)
    {
        if (m_columns[column].Open) {
            m_columns[column].Open(m_rows.At(row.Index()));
            RowEdited(row);
            return;
        }
        ShowCalculator(*this, m_columns[column].Unit, row.Text(column), [this, column](const QString& text) {
            if (TTreeNode* focused = FocusedNode())
                PostValue(*focused, column, text);
        });
    }

    TRows m_rows;
    std::vector<TColumn> m_columns;
};

} // namespace quillon
