#pragma once

#include "controls/editors/combo_boxes.h"
#include "shell/forms/base_form.h"

namespace quillon {

class TOraDatabase;

/// The object type that a table is built on: its owner and its name. The table editor shows it, disabled, in place of
/// the columns of an object table; the new-table editor lets the type be chosen. GUI thread.
class TfrmObjectTypeTbl : public TBaseFrame {
public:
    explicit TfrmObjectTypeTbl(QWidget* parent = nullptr);

    /// Lists the database's schemas as owners.
    void BindDatabase(TOraDatabase* database);
    /// Chooses an owner, which lists its types, and a type of it; either is added when it is not listed.
    void SelectType(const QString& owner, const QString& name);
    void DisableAll();

    /// The type box has closed on a choice.
    Event<> OnTypeChosen;

    CONTROL(TImageComboBox, cbObjectTypeOwner);
    CONTROL(TImageComboBox, cbObjectTypeName);

private:
    void FillTypes();

    TOraDatabase* m_database = nullptr;
};

} // namespace quillon
