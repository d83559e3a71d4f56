/*
 * Edits the summary kind and number format of a level's columns in three places: group header,
 * group footer and footer. MakeGroup builds one group of radio buttons with a format box per place
 * and records it in m_places. Moving the focus in the column list runs ShowColumn, which loads the
 * focused column's summaries into those controls. A click or a typed format goes the other way,
 * through Change, into the column itself and on to the grid by LayoutChanged.
 */
#include "datagrid/dialogs/grid_summary.h"

#include "controls/core/widget_tree.h"

namespace quillon {

// None and Count fit any field. A date-time field also takes Minimum, Maximum and Average but not
// Sum, and a field that is neither numeric nor date-time, such as text, is left with None and
// Count.
bool IsSummaryKindAllowed(SummaryKind kind, const TFieldDef& field)
{
    return kind == SummaryKind::None || kind == SummaryKind::Count || field.IsNumeric()
           || (field.Family() == FieldFamily::DateTime && kind != SummaryKind::Sum);
}

TfmGridSummary::TfmGridSummary(TGridLevel& level) : m_level(&level)
{
    SetCaption("Column Summary");
    SetHelpContext(this, 7117);
    Lay(this, Column{Row{Grow{tlColumn}, Column{paTitle, Row{MakeGroup(gbGHeader, "GH", SummaryPlace::GroupHeader),
                                                             MakeGroup(gbGFooter, "GF", SummaryPlace::GroupFooter),
                                                             MakeGroup(gbFooter, "F", SummaryPlace::Footer)}}},
                     frmOkCancel});
    tlColumn->SetColumns({{"tlLevelsName", "Column"}});
    // The list follows the display order, but each node carries the column's index in Columns(),
    // which FocusedColumn reads back. A node's position must not be used as that index.
    for (const int column : level.ColumnOrder())
        tlColumn->Add({level.Columns()[column].Caption}, ObjectKind::Field, column);
    // Connected before the first node is focused below, so that a focus change made there already
    // reaches ShowColumn.
    When(tlColumn, &TTreeList::FocusedNodeChanged, [this] { ShowColumn(); });
    tlColumn->SetFocusedNode(tlColumn->Node(0));
}

TLayoutItem TfmGridSummary::MakeGroup(QGroupBox* box, const QString& prefix, SummaryPlace place)
{
    TPlaceControls controls{place, {}, MakeControl<QLineEdit>(this, "ed" + prefix + "Format")};
    std::vector<TLayoutItem> items;
    // The names must stand in the order of SummaryKind, because a button's kind is the number of
    // buttons made before it: Minimum, the third, gets the value 2. ShowColumn indexes Kinds by
    // the same value.
    for (const char* name : {"None", "Sum", "Minimum", "Maximum", "Count", "Average"}) {
        const auto kind = static_cast<SummaryKind>(controls.Kinds.size());
        controls.Kinds += MakeControl<QRadioButton>(this, "rb" + prefix + name, name);
        items.push_back(controls.Kinds.back());
        WhenClicked(controls.Kinds.back(), [=, this] { Change(place, [=](TGridSummary& s) { s.Kind = kind; }); });
    }
    // textEdited reports typing only, so the setText in ShowColumn does not write the format back.
    When(controls.Format, &QLineEdit::textEdited,
         [=, this](const QString& text) { Change(place, [&](TGridSummary& s) { s.Format = text; }); });
    items.insert(items.end(), {"Number format", controls.Format, Stretch{}});
    m_places += controls;
    return Group{box, Column(items)};
}

// Null when no node is focused or the level has been destroyed; callers have to check.
TGridColumn* TfmGridSummary::FocusedColumn() const
{
    const TTreeNode* node = tlColumn->FocusedNode();
    return node && m_level ? &m_level->Columns().at(*node->DataAs<int>()) : nullptr;
}

void TfmGridSummary::Change(SummaryPlace place, const std::function<void(TGridSummary&)>& change)
{
    if (TGridColumn* column = FocusedColumn()) {
        change(column->Summary(place));
        m_level->LayoutChanged();
    }
}

void TfmGridSummary::ShowColumn()
{
    TGridColumn* column = FocusedColumn();
    if (!column)
        return;
    // The structured binding follows the field order of TPlaceControls.
    for (const auto& [place, kinds, format] : m_places) {
        TGridSummary& summary = column->Summary(place);
        for (int kind = 0; kind < kinds.size(); ++kind)
            kinds[kind]->setEnabled(IsSummaryKindAllowed(static_cast<SummaryKind>(kind), column->Field));
        // A kind that the column's type does not allow is not kept: None is checked and written.
        if (!IsSummaryKindAllowed(summary.Kind, column->Field)) {
            summary.Kind = SummaryKind::None;
            m_level->LayoutChanged();
        }
        kinds[static_cast<int>(summary.Kind)]->setChecked(true);
        format->setText(summary.Format);
    }
}

void ShowGridSummaryDialog(TGridLevel& level)
{
    RunDialog<TfmGridSummary>(level);
}

} // namespace quillon
