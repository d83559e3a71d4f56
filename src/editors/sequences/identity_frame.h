#pragma once

#include "shell/forms/base_form.h"

namespace quillon {

/// The options of a number generator: of a sequence, or of an identity column.
class TIdentityFrame : public TBaseFrame {
public:
    static constexpr char Default[] = "DEFAULT";
    static constexpr char NoCache[] = "NOCACHE";

    explicit TIdentityFrame(QWidget* parent = nullptr);

    /// In the layout of the dictionary's IDENTITY_OPTIONS: "START WITH: 1, CYCLE_FLAG: Y".
    QString GetOptionsText() const;
    /// Controls that the text does not name stay as they are.
    void SetOptionsText(const QString& text);
    void SetOption(const QString& name, const QString& value);
    void SetOptionsEnabled(bool enabled) { setEnabled(enabled); }
    void SetServerVersion(int version);
    /// For `WatchEdits`.
    TObjects Editors() const;

    /// The trimmed text; empty for "DEFAULT".
    static QString ValueOf(const QComboBox& combo);

    CONTROL(QComboBox, edStartWith, QStringList{Default}, with::Editable);
    CONTROL(QComboBox, edIncrement, QStringList{Default}, with::Editable);
    CONTROL(QComboBox, edMinValue, QStringList{Default}, with::Editable);
    CONTROL(QComboBox, edMaxValue, QStringList{Default}, with::Editable);
    CONTROL(QComboBox, edCache, QStringList{Default, NoCache}, with::Editable);
    CONTROL(QCheckBox, chCycle, "C&ycle");
    CONTROL(QCheckBox, chOrder, "&Order");
    CONTROL(QCheckBox, chKeep, "Keep");
    CONTROL(QCheckBox, chSession, "Session");

private:
    /// The names of the text with their controls, in its order.
    QList<std::pair<QString, QWidget*>> Options() const;

    int m_serverVersion = 0;
};

} // namespace quillon
