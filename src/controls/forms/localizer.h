#pragma once

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace quillon {

/// Translates the named controls and actions of a window or frame from its section of the language file, where a text
/// has a key such as "buOK.Caption", "aPrint.Hint" or "rgStyle.Items.0"; the window's own is "Caption". A text that the
/// program has changed since the control was first seen is left alone. Frames inside have localizers of their own.
class TQFormLocalizer {
public:
    explicit TQFormLocalizer(QWidget& owner) : m_owner(owner) {}

    /// Decides about each text ("Caption", "Hint", "Items", ...) of each object; without it all are translated.
    std::function<bool(const QObject& object, const QString& property)> OnPropertyLocalizing;

    /// Leaves the object's texts alone; for the window itself, its caption.
    void Exclude(const QObject* object) { m_excluded.append(object); }

    /// Applies the active language, also to the controls that were added since the last time.
    void Localize(const QString& section);

    /// "key=English text" for every text, for translators.
    QStringList DefaultTexts() const;

private:
    struct TTextAccess;
    struct TEntry {
        QPointer<QObject> Object;
        const TTextAccess* Access;
        QStringList Original;
        QStringList Shown;
    };

    void Collect(QObject& object);
    void CollectChildren(const QObject& parent);
    bool IsTranslated(const TEntry& entry) const;
    QString KeyOf(const TEntry& entry, qsizetype index) const;

    QWidget& m_owner;
    std::vector<TEntry> m_entries;
    QList<QPointer<const QObject>> m_excluded;
};

} // namespace quillon
