#pragma once

#include "foundation/event.h"
#include "platform/registry.h"

#include <QMap>
#include <QVariant>

namespace quillon {

class TKeshBaseForm;

/// Keeps a window's position and size, and values of its view, under a key and section of the settings store. It does
/// nothing by itself, and nothing while the key is empty.
class TFormStorage {
public:
    /// What was stored under a lower version is ignored.
    explicit TFormStorage(TKeshBaseForm& form, int version = 1) : Version(version), m_form(form) {}

    QString Key;
    /// The window's class name when it is empty.
    QString Section;
    int Version;
    /// After a restore of either kind.
    Event<> OnRestorePlacement;

    /// A value that is saved and restored with the window; setting one declares it. It keeps the type it was given.
    void SetStoredValue(const QString& name, const QVariant& value) { m_values[name] = value; }
    QVariant StoredValue(const QString& name) const { return m_values.value(name); }
    /// Declares a value with a default, which it gets back when a section without it is restored.
    void DeclareValue(const QString& name, const QVariant& defaultValue);
    /// A Qt property of a named object, saved as "<object>.<property>".
    /// The value is named after the object and the property, or `valueName` where a store gives it another name.
    void AddStoredProperty(QObject* object, const char* property, const QString& valueName = {});
    void RemoveStoredProperty(const QObject* object, const char* property);

    /// The position and the values. False when no position was stored. The window is kept on a screen.
    bool RestoreFormPlacement();
    void SaveFormPlacement() const;
    /// The stored values and properties only.
    void RestoreValues();
    void SaveValues() const;

    /// Direct access to the section.
    QString ReadString(const QString& name, const QString& defaultValue = {}) const;
    void WriteString(const QString& name, const QString& value) const;
    int ReadInteger(const QString& name, int defaultValue = 0) const;
    void WriteInteger(const QString& name, int value) const;

private:
    struct TProperty {
        QPointer<QObject> Object;
        QByteArray Name;
        QString StoredName{};

        QString ValueName() const { return StoredName.isEmpty() ? Object->objectName() + '.' + Name : StoredName; }
    };

    TRegistryKey SectionKey() const;
    bool IsCurrent() const;
    bool RestorePosition();
    QList<TRegistryValue> Values() const;
    void Write(const QList<TRegistryValue>& values) const;

    TKeshBaseForm& m_form;
    QMap<QString, QVariant> m_values;
    QMap<QString, QVariant> m_defaults;
    QList<TProperty> m_properties;
};

} // namespace quillon
