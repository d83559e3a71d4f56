#include "controls/forms/form_storage.h"

#include "controls/forms/base_form.h"
#include "controls/forms/window_frame.h"
#include "foundation/format.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillon {
namespace {

constexpr char VersionValue[] = "FormVersion";
constexpr char PositionValue[] = "NormPos";
constexpr char MaximizedValue[] = "Maximized";

/// Invalid when the text is not a value of the model's type.
QVariant ValueLike(const QVariant& model, const QString& text)
{
    QVariant value = text;
    return !model.isValid() || value.convert(model.metaType()) ? value : QVariant();
}

QRect ParseRect(const QString& text)
{
    const QStringList parts = text.split(',');
    return parts.size() == 4 ? QRect(parts[0].toShort(), parts[1].toShort(), parts[2].toShort(), parts[3].toShort())
                             : QRect();
}

/// The room for the window's own rectangle, which is stored without its frame.
QRect RoomFor(const QWidget& shell, const QRect& rect)
{
    if (!shell.isWindow())
        return shell.parentWidget()->rect();
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    return (screen ? screen : QGuiApplication::primaryScreen())
        ->availableGeometry()
        .marginsRemoved(FrameMarginsOf(shell));
}

} // namespace

void TFormStorage::DeclareValue(const QString& name, const QVariant& defaultValue)
{
    m_defaults[name] = m_values[name] = defaultValue;
}

void TFormStorage::AddStoredProperty(QObject* object, const char* property, const QString& valueName)
{
    RemoveStoredProperty(object, property);
    m_properties.append({object, property, valueName});
}

void TFormStorage::RemoveStoredProperty(const QObject* object, const char* property)
{
    m_properties.removeIf([&](const TProperty& stored) { return stored.Object == object && stored.Name == property; });
}

TRegistryKey TFormStorage::SectionKey() const
{
    return TRegistryKey(Key).SubKey(Section.isEmpty() ? ClassNameOf(m_form) : Section);
}

bool TFormStorage::IsCurrent() const
{
    return ReadInteger(VersionValue) >= Version;
}

bool TFormStorage::RestoreFormPlacement()
{
    const bool restored = IsCurrent() && RestorePosition();
    RestoreValues();
    return restored;
}

bool TFormStorage::RestorePosition()
{
    QWidget* shell = m_form.Shell();
    const QRect rect = ParseRect(ReadString(PositionValue));
    if (rect.isValid()) {
        // An MDI area that is not on the screen yet does not know its size.
        const QRect room = RoomFor(*shell, rect);
        const bool roomIsKnown = shell->isWindow() || shell->parentWidget()->isVisible();
        shell->setGeometry(roomIsKnown && !room.isEmpty() ? FitInside(rect, room) : rect);
    }
    if (shell->isWindow() && ReadInteger(MaximizedValue))
        shell->setWindowState(Qt::WindowMaximized);
    return rect.isValid();
}

void TFormStorage::RestoreValues()
{
    const bool current = IsCurrent();
    const auto read = [&](const QString& name, const QVariant& model) {
        return current && SectionKey().ValueExists(name) ? ValueLike(model, ReadString(name)) : QVariant();
    };
    for (auto value = m_values.begin(); value != m_values.end(); ++value) {
        const QVariant stored = read(value.key(), *value);
        *value = stored.isValid() ? stored : m_defaults.value(value.key(), *value);
    }
    for (const TProperty& property : std::as_const(m_properties)) {
        if (!property.Object)
            continue;
        if (const QVariant stored = read(property.ValueName(), property.Object->property(property.Name));
            stored.isValid())
            property.Object->setProperty(property.Name, stored);
    }
    OnRestorePlacement();
}

QList<TRegistryValue> TFormStorage::Values() const
{
    QList<TRegistryValue> values{{VersionValue, Version}};
    for (auto value = m_values.begin(); value != m_values.end(); ++value)
        values.append({value.key(), value->toString()});
    for (const TProperty& property : m_properties) {
        if (property.Object)
            values.append({property.ValueName(), property.Object->property(property.Name).toString()});
    }
    return values;
}

void TFormStorage::SaveFormPlacement() const
{
    const QWidget* shell = m_form.Shell();
    const bool normal = !shell->isMaximized() && !shell->isMinimized();
    const QRect rect = normal ? shell->geometry() : shell->normalGeometry();
    QList<TRegistryValue> values = Values();
    values.append({MaximizedValue, int(shell->isMaximized())});
    // A window that was never sized or shown has no position worth keeping.
    if (rect.isValid() && (shell->testAttribute(Qt::WA_Resized) || shell->isVisible()))
        values.append({PositionValue, Format("%d,%d,%d,%d", rect.x(), rect.y(), rect.width(), rect.height())});
    Write(values);
}

void TFormStorage::SaveValues() const
{
    Write(Values());
}

void TFormStorage::Write(const QList<TRegistryValue>& values) const
{
    if (!Key.isEmpty())
        SectionKey().Write(values);
}

QString TFormStorage::ReadString(const QString& name, const QString& defaultValue) const
{
    return Key.isEmpty() ? defaultValue : SectionKey().ReadString(name, defaultValue);
}

void TFormStorage::WriteString(const QString& name, const QString& value) const
{
    Write({{name, value}});
}

int TFormStorage::ReadInteger(const QString& name, int defaultValue) const
{
    return Key.isEmpty() ? defaultValue : SectionKey().ReadInteger(name, defaultValue);
}

void TFormStorage::WriteInteger(const QString& name, int value) const
{
    Write({{name, value}});
}

} // namespace quillon
