#pragma once

#include "editors/framework/object_editor.h"
#include "metadata/security/profile.h"

#include <QComboBox>
#include <QGroupBox>

namespace quillon {

/// Creates and alters a profile: its limits of resources and of passwords, each DEFAULT, UNLIMITED or a value.
class TfmProfileView : public TObjectEditor<TOraProfile> {
public:
    TfmProfileView();

    CONTROL(QGroupBox, gbResources, " Resource parameters ");
    CONTROL(QGroupBox, gbPasswords, " Password parameters ");

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraProfile& profile) override;
    void StoreItem(TOraProfile& profile) override;
    void ValidateForm() override;
    bool HasDependencies() const override { return false; }
    bool CanHaveSynonym() const override { return false; }
    bool CanRename() const override { return false; }
    /// Refuses a change that leaves a counted limit with a text that is no number.
    void LimitTyped(int row, const QString& text);

    QList<QComboBox*> m_limits;
};

/// A limit in days as the form shows it: a number in the user's format, the keywords and whole numbers as they are.
QString ShowDaysLimit(const QString& stored);
/// A limit in days as the server takes it: a number with ten decimals after the session's separator; the keywords and
/// what is not a number as they are.
QString StoreDaysLimit(const QString& shown, const QString& decimalSeparator);

} // namespace quillon
