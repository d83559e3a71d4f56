#pragma once

#include "controls/editors/combo_boxes.h"
#include "controls/editors/spin_edit.h"
#include "editors/units/compiled_object_editor.h"
#include "metadata/types/array_type.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace quillon {

/// Creates a varying array or a nested table type of a built-in type, an object type or a REF to one.
class TfmArrayTypesView : public TObjectEditor<TOraArrayType, TfmDBCompileObject> {
public:
    TfmArrayTypesView();

    static constexpr char RefType[] = "REF";
    static constexpr char NestedObject[] = "<Nested object>";

    CONTROL(QWidget, paType);
    CONTROL(QRadioButton, rbVArray, "VArray");
    CONTROL(QRadioButton, rbNestedTable, "Nested table");
    CONTROL(TSpinEdit, seArraySize, 0, 2147483647);
    CONTROL(QGroupBox, gbDataType, " Data Type ");
    CONTROL(TImageComboBox, cbDataType);
    /// Empty while the type takes no size, which a spin box could not show.
    CONTROL(QLineEdit, seLength);
    CONTROL(QLineEdit, seScale);
    CONTROL(TImageComboBox, cbDataTypeSchema);
    CONTROL(TImageComboBox, cbObject);

private:
    void LoadItem(TOraArrayType& type) override;
    void StoreItem(TOraArrayType& type) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    QString GetNameWord() const override { return "ARRAY"; }
    bool CanRename() const override { return false; }
    void ObjectNotReloaded(const QString& owner, const QString& name) override;

    bool IsObjectElement() const;
    void FillDataTypes();
    void FillObjects();
    /// Enables the sizes that the type takes, or the lists of object types.
    void DataTypeChanged();
};

} // namespace quillon
