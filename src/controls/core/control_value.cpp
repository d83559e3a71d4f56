/*
 * Reads, writes and watches the value of a control through one property chosen from its class.
 * Reading takes the control's own value and then converts it to the wanted type; writing joins
 * lines where the property holds text. Button groups and plain combo boxes branch off before the
 * property is used, since their value can be an id or an index. Watching connects the property's
 * notify signal, found at run time, to a small relay object.
 */
#include "controls/core/control_value.h"

#include "controls/core/widget_tree.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/messages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QMetaProperty>

namespace quillon {
namespace {

/// Connects a signal that is only known at run time to a function.
class TChangeRelay : public QObject {
    Q_OBJECT

public:
    TChangeRelay(QObject* parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}

public slots:
    // The copy outlives the relay, so a handler may destroy the context, and the relay with it,
    // while it runs.
    void Relay() { RunReportingErrors(std::function(m_handler)); }

private:
    std::function<void()> m_handler;
};

QMetaProperty ValueProperty(const QObject* control)
{
    // Classes without a USER property, or with one that is not what a user would call their value.
    static constexpr std::pair<const char*, const char*> Exceptions[] = {{"QTextEdit", "plainText"},
                                                                         {"QLabel", "text"},
                                                                         {"QAction", "checked"},
                                                                         {"QTabWidget", "currentIndex"},
                                                                         {"QProgressBar", "value"}};
    const QMetaObject* meta = control->metaObject();
    // The table is searched before the USER property, and inherits() makes an entry hold for
    // derived classes too.
    for (const auto& [className, property] : Exceptions) {
        if (control->inherits(className))
            return meta->property(meta->indexOfProperty(property));
    }
    if (!meta->userProperty().isValid())
        throw EError(Format("%s '%s' has no value", ClassNameOf(*control), control->objectName()));
    return meta->userProperty();
}

bool IsPlainComboBox(const QObject* control)
{
    // A derived combo box with a USER property of its own is not plain and is read and written
    // through that property.
    return qobject_cast<const QComboBox*>(control) && qstrcmp(ValueProperty(control).name(), "currentText") == 0;
}

bool HoldsIndex(const QComboBox& box, QMetaType type)
{
    return !box.isEditable() && type.isValid() && type.id() != QMetaType::QString;
}

QVariant IndexOrNothing(int index)
{
    return index < 0 ? QVariant() : QVariant(index);
}

QVariant OwnValue(const QObject* control, QMetaType wanted)
{
    if (const auto* group = qobject_cast<const QButtonGroup*>(control))
        return IndexOrNothing(group->checkedId());
    if (IsPlainComboBox(control)) {
        const auto& box = *static_cast<const QComboBox*>(control);
        if (HoldsIndex(box, wanted))
            return IndexOrNothing(box.currentIndex());
        // An editable box can hold typed text without a current item, so its text counts even at
        // index -1.
        return box.isEditable() || box.currentIndex() >= 0 ? box.currentText() : QVariant();
    }
    const QMetaProperty property = ValueProperty(control);
    const QVariant value = property.read(control);
    return qstrcmp(property.name(), "ItemIndex") == 0 ? IndexOrNothing(value.toInt()) : value;
}

void SetComboValue(QComboBox& box, const QVariant& value)
{
    if (HoldsIndex(box, value.metaType())) {
        const int index = value.toInt();
        box.setCurrentIndex(index >= 0 && index < box.count() ? index : 0);
        return;
    }
    // A text that is not among the items gives -1, which clears the choice of a fixed list; an
    // editable box keeps its index and takes the text below.
    const int index = box.findText(value.toString());
    if (index >= 0 || !box.isEditable())
        box.setCurrentIndex(index);
    if (box.isEditable())
        box.setEditText(value.toString());
}

} // namespace

QVariant ControlValue(const QObject* control, QMetaType wanted)
{
    QVariant value = OwnValue(control, wanted);
    // Splitting an empty text would give one empty line, so it becomes an empty list instead.
    if (wanted.id() == QMetaType::QStringList && value.typeId() == QMetaType::QString)
        return value.toString().isEmpty() ? QStringList() : value.toString().split('\n');
    return !wanted.isValid() || value.convert(wanted) ? value : QVariant();
}

void SetControlValue(QObject* control, const QVariant& value)
{
    if (const auto* group = qobject_cast<QButtonGroup*>(control)) {
        // A negative id or one without a button falls back to the first button, so the group must
        // hold at least one.
        QAbstractButton* button = value.toInt() >= 0 ? group->button(value.toInt()) : nullptr;
        (button ? button : group->buttons().first())->setChecked(true);
    } else if (IsPlainComboBox(control)) {
        SetComboValue(*static_cast<QComboBox*>(control), value);
    } else {
        const QMetaProperty property = ValueProperty(control);
        const bool lines = value.typeId() == QMetaType::QStringList && property.typeId() == QMetaType::QString;
        property.write(control, lines ? value.toStringList().join('\n') : value);
    }
}

void WatchControlValue(QObject* control, QObject* context, std::function<void()> handler)
{
    const QMetaMethod changed = ValueProperty(control).notifySignal();
    // The relay is a child of the context and is deleted with it, which ends the connection.
    auto* relay = new TChangeRelay(context, std::move(handler));
    const QMetaObject* meta = relay->metaObject();
    QObject::connect(control, changed, relay, meta->method(meta->indexOfSlot("Relay()")));
}

} // namespace quillon

#include "control_value.moc"
