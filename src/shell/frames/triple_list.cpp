/*
 * Pairs destination fields with source fields in three lists. Adding a pair moves the
 * destination's row into the map with its kind and its loaded position, while the source's row
 * stays for further use. That position lets a removed pair go back to a fitting place. The four
 * actions raise `OnChange` after their work; the setters don't raise it.
 */
#include "shell/frames/triple_list.h"

namespace quillon {
namespace {

constexpr int SourceColumn = 2;

/// Where a destination stood when the list was loaded.
int PositionOf(const TTreeNode& row)
{
    // There is no test for missing data, so each row that moves between the destination list and
    // the map must take its `Data` along.
    return *row.DataAs<int>();
}

void FocusNear(TTreeList& list, int index)
{
    // An index past the end means the last row: 5 in a list of three gives 2.
    list.SetFocusedNode(list.Node(std::min(index, list.Count() - 1)));
}

} // namespace

TfrTripleList::TfrTripleList(QWidget* parent) : TLocalizedFrame(parent)
{
    const auto button = [this](const char* name, TAction* action) {
        return MakeControl<QPushButton>(this, name, with::Action(action));
    };
    Lay(this, Column{
                  Grow{Row{Grow{tlDestination},
                           Column{button("buAdd", aAdd), button("buAutoFill", aAutoFill), button("buRemove", aRemove),
                                  button("buClear", aClear), Stretch{}},
                           Grow{tlSource}}},
                  Grow{tlMap},
              });
    tlDestination->SetColumns({{"tlcDestination", "Destination Fields"}});
    tlSource->SetColumns({{"tlcSource", "Source Fields"}});
    tlMap->SetColumns(
        {{"tlcMapDestination", "Destination Fields"}, {"tlcEquals", "", 24}, {"tlcMapSource", "Source Fields"}});
    tlMap->Column(1).Alignment = Qt::AlignCenter;

    // `AddFocused` and `RemoveFocused` use the focused nodes without a test and rely on these
    // conditions.
    EnableWhen(aAdd, [this] { return tlDestination->FocusedNode() && tlSource->FocusedNode(); });
    EnableWhen(aRemove, [this] { return tlMap->FocusedNode() != nullptr; });
    EnableWhen(aClear, [this] { return tlMap->Count() > 0; });
    for (const auto& [action, run] : {std::pair{aAdd, &TfrTripleList::AddFocused},
                                      {aAutoFill, &TfrTripleList::AutoFill},
                                      {aRemove, &TfrTripleList::RemoveFocused},
                                      {aClear, &TfrTripleList::Clear}}) {
        WhenExecuted(action, [this, run = run] {
            (this->*run)();
            OnChange();
        });
    }
}

void TfrTripleList::SetDestinationFields(const QStringList& names, ObjectKind picture)
{
    Fill(*tlDestination, names, picture);
}

void TfrTripleList::SetSourceFields(const QStringList& names, ObjectKind picture)
{
    Fill(*tlSource, names, picture);
}

void TfrTripleList::Fill(TTreeList& list, const QStringList& names, ObjectKind picture)
{
    // Must come before the list is emptied. Otherwise mapped rows of the old destinations would
    // return among the new ones.
    Clear();
    {
        const TUpdateLock lock(list);
        list.Clear();
        for (int position = 0; position < names.size(); ++position)
            list.Add({names[position]}, picture, position);
    }
    FocusNear(list, 0);
}

QList<TfrTripleList::TMapping> TfrTripleList::Mappings() const
{
    QList<TMapping> mappings;
    for (const TTreeNode* row : tlMap->Nodes())
        mappings.append({row->Text(), row->Text(SourceColumn)});
    return mappings;
}

void TfrTripleList::SetMappings(const QList<TMapping>& mappings)
{
    Clear();
    for (const auto& [destination, source] : mappings) {
        // A mapped destination has left its list, so a second pair for it finds no row and the
        // first one stands.
        if (TTreeNode* row = tlDestination->Root().FindChild(destination); row && tlSource->Root().FindChild(source))
            Map(*row, source);
    }
    FocusNear(*tlDestination, 0);
    FocusNear(*tlMap, 0);
}

void TfrTripleList::Map(TTreeNode& destination, const QString& source)
{
    // The row is copied before it is deleted, as its text, kind and data are read from it.
    tlMap->Add({destination.Text(), "=", source}, destination.Kind(), destination.Data);
    destination.Delete();
}

void TfrTripleList::Unmap(TTreeNode& row)
{
    // Searches from the end for the last row with a smaller position and inserts behind it. With
    // 0, 2 and 5 in the list, 3 goes to index 2. This also gives a definite place when `Clear` has
    // left the list out of its loaded order.
    int index = tlDestination->Count();
    while (index > 0 && PositionOf(*tlDestination->Node(index - 1)) > PositionOf(row))
        --index;
    tlDestination->Root().Insert(index, {row.Text()}, row.Kind(), row.Data);
    row.Delete();
}

void TfrTripleList::AddFocused()
{
    // Taken before `Map` deletes the node; the same index then means the row that has moved up.
    const int index = tlDestination->FocusedNode()->Index();
    Map(*tlDestination->FocusedNode(), tlSource->FocusedNode()->Text());
    FocusNear(*tlDestination, index);
    // Moving on by one lets repeated adding pair successive fields. At the last source the focus
    // stays.
    FocusNear(*tlSource, tlSource->FocusedNode()->Index() + 1);
    FocusNear(*tlMap, tlMap->Count());
    (tlDestination->Count() > 0 ? tlDestination : tlMap)->setFocus();
}

void TfrTripleList::RemoveFocused()
{
    const int index = tlMap->FocusedNode()->Index();
    Unmap(*tlMap->FocusedNode());
    FocusNear(*tlMap, index);
    // A destination that has the focus keeps it; one is chosen only if the list had none, as when
    // it was empty.
    if (!tlDestination->FocusedNode())
        FocusNear(*tlDestination, 0);
}

void TfrTripleList::AutoFill()
{
    // Mapped destinations must be back in the list to take part. Pairs are then made by row and
    // not by name: five destinations and three sources give three pairs.
    Clear();
    QList<TMapping> mappings;
    for (int index = 0; index < std::min(tlDestination->Count(), tlSource->Count()); ++index)
        mappings.append({tlDestination->Node(index)->Text(), tlSource->Node(index)->Text()});
    // The pairs are gathered first because mapping removes rows and would shift the indexes in the
    // loop above.
    SetMappings(mappings);
}

void TfrTripleList::Clear()
{
    // The mapped fields go after those that are left, in the order in which they were loaded.
    TTreeNode::List mapped = tlMap->Nodes();
    // With 1 and 3 left in the list and 2 and 0 mapped, the result is 1, 3, 0, 2.
    std::ranges::stable_sort(mapped, {}, [](const TTreeNode* row) { return PositionOf(*row); });
    for (TTreeNode* row : mapped) {
        tlDestination->Root().Insert(tlDestination->Count(), {row->Text()}, row->Kind(), row->Data);
        row->Delete();
    }
    FocusNear(*tlDestination, 0);
    FocusNear(*tlSource, 0);
}

} // namespace quillon
