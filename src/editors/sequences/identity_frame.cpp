/*
 * Shows the options of a number generator in editable boxes and check boxes, and turns them into
 * one line of "NAME: value" items and back. Options() pairs the names with their controls, and
 * both directions walk that one table, so a name written by GetOptionsText is a name SetOption
 * knows. The server version decides whether Keep and Session are shown and written.
 */
#include "editors/sequences/identity_frame.h"

#include "foundation/text.h"
#include "metadata/core/versions.h"

namespace quillon {
namespace {

/// Room for the 28 digits of the largest value.
constexpr int ValueLength = 28;

} // namespace

TIdentityFrame::TIdentityFrame(QWidget* parent) : TBaseFrame(parent)
{
    for (QComboBox* combo : {edStartWith, edIncrement, edMinValue, edMaxValue, edCache})
        combo->setMinimumContentsLength(ValueLength);
    Lay(this, Column{Form{{"&Start with", edStartWith},
                          {"&Increment", edIncrement},
                          {"&Min value", edMinValue},
                          {"M&ax value", edMaxValue},
                          {"&Cache", edCache},
                          {TLayoutItem(), Row{chCycle, chOrder, chKeep, chSession, Stretch{}}}}});
}

TObjects TIdentityFrame::Editors() const
{
    return {edStartWith, edIncrement, edMinValue, edMaxValue, edCache, chCycle, chOrder, chKeep, chSession};
}

QList<std::pair<QString, QWidget*>> TIdentityFrame::Options() const
{
    return {{"START WITH", edStartWith}, {"INCREMENT BY", edIncrement}, {"MAX_VALUE", edMaxValue},
            {"MIN_VALUE", edMinValue},   {"CYCLE_FLAG", chCycle},       {"CACHE_SIZE", edCache},
            {"ORDER_FLAG", chOrder},     {"KEEP_VALUE", chKeep},        {"SESSION_FLAG", chSession}};
}

void TIdentityFrame::SetServerVersion(int version)
{
    // Kept because GetOptionsText tests the same limit: hiding the boxes would not stop a ticked
    // one from being written.
    m_serverVersion = version;
    chKeep->setVisible(version > Oracle12c);
    chSession->setVisible(version > Oracle12c);
}

QString TIdentityFrame::ValueOf(const QComboBox& combo)
{
    const QString text = combo.currentText().trimmed();
    // Only the cache has the item; a value typed elsewhere goes out as it stands.
    if (SameText(text, NoCache) && combo.findText(NoCache) >= 0)
        return "0";
    return SameText(text, Default) ? QString() : text;
}

QString TIdentityFrame::GetOptionsText() const
{
    // With a start of 10, Cycle ticked and the rest at DEFAULT, the text is "START WITH:
    // 10,CYCLE_FLAG: Y". A clear check box adds no item.
    QStringList items;
    for (const auto& [name, control] : Options()) {
        if ((control == chKeep || control == chSession) && m_serverVersion <= Oracle12c)
            continue;
        const auto* flag = qobject_cast<QCheckBox*>(control);
        const QString value = !flag ? ValueOf(static_cast<QComboBox&>(*control)) : flag->isChecked() ? "Y" : "";
        if (!value.isEmpty())
            items << name + ": " + value;
    }
    return items.join(',');
}

void TIdentityFrame::SetOptionsText(const QString& text)
{
    for (const QString& item : text.split(',')) {
        // Pieces without ": " are skipped, so an empty text changes nothing. Only the first ": "
        // divides name from value.
        if (item.contains(": "))
            SetOption(item.section(": ", 0, 0).trimmed(), item.section(": ", 1).trimmed());
    }
}

void TIdentityFrame::SetOption(const QString& name, const QString& value)
{
    // A name that is not in the table has no effect. For a check box, a value other than "Y"
    // clears it.
    for (const auto& [known, control] : Options()) {
        if (known != name)
            continue;
        if (auto* flag = qobject_cast<QCheckBox*>(control))
            flag->setChecked(value == "Y");
        else
            static_cast<QComboBox*>(control)->setEditText(value);
    }
}

} // namespace quillon
