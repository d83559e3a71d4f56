#include "controls/forms/localizer.h"

#include "controls/forms/control_host.h"
#include "foundation/localized_text.h"

#include <QComboBox>
#include <QHash>
#include <QMetaProperty>
#include <QToolButton>

namespace quillon {

/// One translatable text or list of texts of the objects of a class.
struct TQFormLocalizer::TTextAccess {
    const char* ClassName;
    const char* Property; ///< null for the items of a combo box
    const char* Key;
    bool IsList = false;

    bool AppliesTo(const QObject& object) const
    {
        return object.inherits(ClassName) && (!Property || object.metaObject()->indexOfProperty(Property) >= 0);
    }

    QStringList Read(const QObject& object) const
    {
        if (Property)
            return IsList ? object.property(Property).toStringList()
                          : QStringList(object.property(Property).toString());
        const auto& box = static_cast<const QComboBox&>(object);
        QStringList items;
        for (int i = 0; i < box.count() && !box.isEditable(); ++i)
            items.append(box.itemText(i));
        return items;
    }

    void Write(QObject& object, const QStringList& texts) const
    {
        if (Property) {
            object.setProperty(Property, IsList ? QVariant(texts) : QVariant(texts.first()));
            return;
        }
        const QSignalBlocker notAnEdit(object);
        for (int i = 0; i < texts.size(); ++i)
            static_cast<QComboBox&>(object).setItemText(i, texts[i]);
    }
};

namespace {

/// The objects that localizers have looked at. An entry outlives its object, whose address a new object may take; its
/// pointer is null then, and the new object is looked at for the first time. A table of its own keeps this apart from
/// the objects' properties, which would give each control a block of dynamic properties of its own.
QHash<const QObject*, QPointer<const QObject>>& SeenObjects()
{
    static QHash<const QObject*, QPointer<const QObject>> seen;
    return seen;
}

/// Whether the object is looked at for the first time; from then on it is not.
bool FirstSight(const QObject& object)
{
    QPointer<const QObject>& seen = SeenObjects()[&object];
    if (seen)
        return false;
    seen = &object;
    return true;
}

bool HasOwnTexts(const QObject& object)
{
    const auto* button = qobject_cast<const QToolButton*>(&object);
    return !object.objectName().isEmpty() && !object.objectName().startsWith("qt_")
           && !(button && button->defaultAction());
}

/// In an editor, "text" is what the user has typed.
bool IsContent(const QObject& object, const char* property)
{
    return qstrcmp(property, "text") == 0
           && (object.inherits("QLineEdit") || object.inherits("QAbstractSpinBox") || object.inherits("QProgressBar")
               || object.inherits("QAbstractScrollArea"));
}

} // namespace

void TQFormLocalizer::Collect(QObject& object)
{
    // The hint comes first, as an action without one answers its caption.
    static constexpr TTextAccess Texts[] = {{"QObject", "toolTip", "Hint"},
                                            {"QObject", "text", "Caption"},
                                            {"QObject", "title", "Caption"},
                                            {"QWidget", "windowTitle", "Caption"},
                                            {"QWidget", "placeholderText", "TextHint"},
                                            {"QWidget", "LeftCaption", "LeftCaption"},
                                            {"QWidget", "RightCaption", "RightCaption"},
                                            {"QWidget", "ButtonCaptions", "ButtonCaptions", true},
                                            {"QWidget", "Comments", "Comments", true},
                                            {"QWidget", "Items", "Items", true},
                                            {"QComboBox", nullptr, "Items", true}};
    if (!FirstSight(object))
        return;
    for (const TTextAccess& access : Texts) {
        if (!access.AppliesTo(object) || IsContent(object, access.Property))
            continue;
        if (const QStringList texts = access.Read(object); !texts.isEmpty() && texts != QStringList(QString()))
            m_entries.push_back({&object, &access, texts, texts});
    }
}

void TQFormLocalizer::CollectChildren(const QObject& parent)
{
    for (QObject* child : parent.children()) {
        if (dynamic_cast<TControlHost*>(child))
            continue;
        if (HasOwnTexts(*child))
            Collect(*child);
        CollectChildren(*child);
    }
}

bool TQFormLocalizer::IsTranslated(const TEntry& entry) const
{
    return entry.Object && !m_excluded.contains(entry.Object.data())
           && (!OnPropertyLocalizing || OnPropertyLocalizing(*entry.Object, entry.Access->Key));
}

QString TQFormLocalizer::KeyOf(const TEntry& entry, qsizetype index) const
{
    const QString owner = entry.Object == &m_owner ? QString() : entry.Object->objectName() + '.';
    return owner + entry.Access->Key + (entry.Access->IsList ? '.' + QString::number(index) : QString());
}

void TQFormLocalizer::Localize(const QString& section)
{
    std::erase_if(m_entries, [](const TEntry& entry) { return !entry.Object; });
    SeenObjects().removeIf([](const auto& seen) { return seen.value().isNull(); });
    Collect(m_owner);
    CollectChildren(m_owner);
    // The list is kept for the window's life: without room to grow.
    m_entries.shrink_to_fit();
    for (TEntry& entry : m_entries) {
        if (!IsTranslated(entry))
            continue;
        QStringList texts = entry.Original;
        for (qsizetype i = 0; i < texts.size(); ++i)
            texts[i] = GetLocalizedText(KeyOf(entry, i), texts[i], section);
        if (texts != entry.Shown && entry.Access->Read(*entry.Object) == entry.Shown) {
            entry.Access->Write(*entry.Object, texts);
            entry.Shown = texts;
        }
    }
}

QStringList TQFormLocalizer::DefaultTexts() const
{
    QStringList lines;
    for (const TEntry& entry : m_entries) {
        for (qsizetype i = 0; i < entry.Original.size() && IsTranslated(entry); ++i)
            lines.append(KeyOf(entry, i) + '=' + entry.Original[i]);
    }
    lines.removeDuplicates();
    return lines;
}

} // namespace quillon
