#pragma once

#include <QTableWidget>

#include <functional>

namespace quillon {

/// A list of properties and their values, which the user edits in place: a text, a number, a tick or a choice. The
/// owner lists them again whenever what they describe changes. GUI thread only.
class TPropertyGrid : public QTableWidget {
public:
    struct TProperty {
        QString Name;
        QString Value;
        /// For a choice, its values; empty for free text. "True" and "False" make a tick.
        QStringList Choices{};
    };

    explicit TPropertyGrid(QWidget* parent = nullptr);

    void SetProperties(const std::vector<TProperty>& properties);
    QString Value(const QString& name) const;
    /// As the user typed or chose it; throws to refuse, and the grid then shows the value that holds.
    void SetValue(const QString& name, const QString& value);

    /// Told of each value that the user changes.
    std::function<void(const QString& name, const QString& value)> OnChanged;

private:
    int RowOf(const QString& name) const;

    std::vector<TProperty> m_properties;
    bool m_filling = false;
};

} // namespace quillon
