#pragma once

#include "controls/kit.h"
#include "controls/tree/tree_list.h"
#include "foundation/event.h"

namespace quillon {

/// Maps source fields to destination fields. A destination leaves its list while it is mapped; a source may be used
/// several times.
class TfrTripleList : public TLocalizedFrame {
public:
    struct TMapping {
        QString Destination;
        QString Source;
        bool operator==(const TMapping&) const = default;
    };

    explicit TfrTripleList(QWidget* parent = nullptr);

    /// After the user has changed the map.
    Event<> OnChange;

    /// Both clear the map.
    void SetDestinationFields(const QStringList& names, ObjectKind picture = ObjectKind::Field);
    void SetSourceFields(const QStringList& names, ObjectKind picture = ObjectKind::Field);
    QList<TMapping> Mappings() const;
    /// Replaces the map; pairs whose fields are not there are left out.
    void SetMappings(const QList<TMapping>& mappings);
    void FocusDestination() { tlDestination->setFocus(); }

    COMMAND(aAdd, "&Add", "list-add");
    COMMAND(aAutoFill, "Auto &Fill", "tools-wizard");
    COMMAND(aRemove, "&Remove", "list-remove");
    COMMAND(aClear, "&Clear", "edit-clear-all");
    CONTROL(TTreeList, tlDestination);
    CONTROL(TTreeList, tlSource);
    CONTROL(TTreeList, tlMap);

private:
    void Fill(TTreeList& list, const QStringList& names, ObjectKind picture);
    void Map(TTreeNode& destination, const QString& source);
    void Unmap(TTreeNode& row);
    void AddFocused();
    void RemoveFocused();
    void AutoFill();
    void Clear();
};

} // namespace quillon
