#pragma once

#include "editors/triggers/trigger_editor.h"

namespace quillon {

/// Creates and changes the triggers that fire on DDL or on events of the database, for the database or one schema.
class TfmDatabaseTriggerView : public TObjectEditor<TOraDatabaseAndSchemaTrigger, TfmOraBaseTrigger> {
public:
    TfmDatabaseTriggerView();

    enum Family { DDLFamily, DatabaseFamily };
    /// An event of the list: its text, family and the bit that it sets in its family's set.
    struct TEvent {
        const char* Text;
        Family Of;
        int Bit;
        /// Known to servers before 10g.
        bool Early = false;
    };
    static const std::vector<TEvent>& Events();

    CONTROL(QGroupBox, gbEvent, " On Event ");
    CONTROL(QRadioButton, rbDDL, "DDL");
    CONTROL(QRadioButton, rbDatabase, "Database");
    /// One check box for each of `Events()`.
    CONTROL(QWidget, clbEvents);
    CONTROL(TRadioGroup, gbTriggerOn, " Trigger on ", QStringList{"Database", "Schema"});
    CONTROL(TImageComboBox, cbTriggerOn);

    enum TriggerOn { OnDatabase = 0, OnSchema = 1 };

    QCheckBox* EventBox(int index) const { return m_events[index]; }

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraDatabaseAndSchemaTrigger& trigger) override;
    void StoreItem(TOraDatabaseAndSchemaTrigger& trigger) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    QString GetNameWord() const override { return "DBTRIGGER"; }
    bool HasSchemaSelector() const override { return true; }

    /// Enables the events that the family, the timing and the server allow, and unticks the others.
    void ApplyEventRules();
    int EventSet(Family family) const;

    std::vector<QCheckBox*> m_events;
};

} // namespace quillon
