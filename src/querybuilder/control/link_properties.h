#pragma once

// The link properties dialog: the join kind of a link, as "Include all from" one table or the other, and the
// comparison between its two fields. TQBLinkProperties is what the dialog shows and can be tested without it.

#include "querybuilder/control/diagram.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace quillon {

struct TQBLinkProperties {
    /// Reads the link; whether both sides may be kept is asked from the model each time.
    TQBLinkProperties(const TQBDiagram& diagram, const TQBLink& link);

    QString Caption;
    QString LeftField;
    QString RightField;
    QString LeftOuterCaption;
    QString RightOuterCaption;
    QStringList ConditionItems;
    QString Condition;
    bool LeftOuter = false;
    bool RightOuter = false;
    bool AllowFullJoin = false;

    /// Ticking one side unticks the other when the model cannot keep both.
    void SetLeftOuter(bool on);
    void SetRightOuter(bool on);
    TQBJoinKind JoinKind() const;
    /// Writes the join kind and the comparison into the link and the model.
    void Apply(TQBDiagram& diagram, TQBLink& link) const;

private:
    /// The item that stood for the link's comparison when the dialog opened.
    QString m_shownCondition;
};

class TQBLinkPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    TQBLinkPropertiesDialog(const TQBLinkProperties& properties, QWidget* parent = nullptr);

    const TQBLinkProperties& Properties() const { return m_properties; }

    QCheckBox* const chLeftOuter;
    QCheckBox* const chRightOuter;
    QComboBox* const cbConditions;

private:
    void Show();
    TQBLinkProperties m_properties;
};

/// Opens the dialog on a link and applies it on OK; true when it was applied.
bool EditLinkProperties(TQBDiagram& diagram, TQBLink& link, QWidget* parent);

} // namespace quillon
