/*
 * Opens a popup that splits a byte count or a duration into spin edits and returns their sum as
 * text. ShowCalculator picks the unit's row in Units, AmountOf turns the text into bytes or
 * hundredths of a second, AddFields spreads that amount over the fields, and ShowResult adds them
 * up again after each change. The text in the result label is what Accept hands to the caller.
 * TCalculatorButton ties this to the user property of another widget.
 */
#include "controls/editors/calculators.h"

#include "controls/editors/popup.h"
#include "controls/editors/spin_edit.h"
#include "controls/icons.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>

#include <cmath>
#include <span>

namespace quillon {
namespace {

constexpr char Unlimited[] = "UNLIMITED";
constexpr qint64 Kilobyte = 1024;
constexpr qint64 Second = 100;
constexpr qint64 Minute = 60 * Second;
constexpr qint64 Day = 24 * 60 * Minute;
// Bounds the first field; 2^31 - 1 gigabytes stay just under 2^61 bytes, well within qint64.
constexpr qint64 LargestCount = std::numeric_limits<int>::max();
constexpr int DayDigits = 15;

/// One spin edit. Amounts are counted in bytes or in hundredths of a second.
struct TField {
    const char* Name;
    const char* Caption;
    qint64 Amount;
};

// Both tables run from the largest amount to the smallest: AddFields gives each field the
// remainder of the one before it, and AmountOf takes the first as the largest.
constexpr TField ByteFields[] = {{"seGigabytes", "Giga&bytes", Kilobyte* Kilobyte* Kilobyte},
                                 {"seMegabytes", "Meg&abytes", Kilobyte* Kilobyte},
                                 {"seKilobytes", "&Kilobytes", Kilobyte},
                                 {"seBytes", "Bytes", 1}};
constexpr TField TimeFields[] = {{"seDays", "Da&ys", Day},
                                 {"seHours", "&Hours", 60 * Minute},
                                 {"seMinutes", "Minu&tes", Minute},
                                 {"seSeconds", "Se&conds", Second},
                                 {"seMilliseconds", "Mi&lliseconds", 1}};

// Amount is the size of one unit in bytes or hundredths, so 2 in the "minutes" row stands for
// 12000. MayBeUnlimited also leaves out the fields below the unit, which are otherwise shown
// disabled.
struct TUnit {
    bool IsTime;
    qint64 Amount;
    const char* LabelId;
    const char* Label;
    bool MayBeUnlimited = false;
    bool HasFraction = false;
    /// Where set, the fields of larger amounts are off and the first field that is smaller counts up to it.
    qint64 Largest = 0;

    std::span<const TField> Fields() const { return IsTime ? std::span<const TField>(TimeFields) : ByteFields; }
};

/// In the order of `CalculatorUnit`.
constexpr TUnit Units[] = {
    {false, 1, "sBytes", "bytes"},
    {false, Kilobyte, "sKB", "KB", true},
    {true, 1, "sMilliseconds", "milliseconds"},
    {true, Second, "sSec", "sec", true},
    {true, Minute, "sMinutes", "minutes"},
    {true, Day, "sDays", "days", false, true},
    {false, 1, "sBytes", "bytes", false, false, 32 * Kilobyte},
};

/// Nothing for a text that is not a number which the fields can hold.
std::optional<qint64> AmountOf(const QString& text, const TUnit& unit)
{
    if (text.isEmpty() || SameText(text, u"DEFAULT") || SameText(text, Unlimited))
        return 0;
    bool valid = false;
    // Days are read in the user's format first and then in the C format, so with a decimal comma
    // both "0,5" and "0.5" give half a day.
    double number = QLocale().toDouble(text, &valid);
    if (!unit.HasFraction || !valid)
        number = text.toDouble(&valid);
    // Written as !(number >= 0) to reject NaN along with negatives. The bound keeps the first
    // field's count within int: from 2147483648 days on, nothing is returned.
    if (!valid || !(number >= 0)
        || number * double(unit.Amount) >= double((LargestCount + 1) * unit.Fields()[0].Amount))
        return std::nullopt;
    if (unit.HasFraction) {
        // A third of a day, written with its last digit cut off, is still eight hours.
        constexpr double Tolerance = 1e-3;
        // "0.333333333333333" days come to 2879999.999999997 hundredths, which would be cut to
        // 2879999; with the tolerance the result is 2880000, exactly 8 hours.
        return qint64(number * double(unit.Amount) + Tolerance);
    }
    // "1.5" passes as a double above but fails here, so units without a fraction take whole
    // numbers only.
    const qint64 count = text.toLongLong(&valid);
    return valid ? std::optional(count * unit.Amount) : std::nullopt;
}

QString TextOf(qint64 amount, const TUnit& unit)
{
    if (!unit.HasFraction)
        return QString::number(amount / unit.Amount);
    QLocale locale;
    // Twelve hours become 4320000 / 8640000 = 0.5, printed with the user's decimal sign but
    // without group separators.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(double(amount) / double(unit.Amount), 'g', DayDigits);
}

class TCalculatorPopup : public TPopup {
public:
    TCalculatorPopup(QWidget* parent, const TUnit& unit, qint64 amount, bool unlimited,
                     std::function<void(const QString&)> accept)
        : TPopup(parent), m_unit(unit), m_accept(std::move(accept))
    {
        setObjectName(unit.IsTime ? "paTime" : "paByte");
        setAttribute(Qt::WA_DeleteOnClose);
        m_group->setTitle(unit.IsTime ? Tr("Time calculator") : Tr("Byte calculator"));
        m_result->setObjectName(unit.IsTime ? "laTValue" : "laBValue");
        m_unlimited->setObjectName("chUnlimited");
        m_unlimited->setVisible(unit.MayBeUnlimited);
        m_unlimited->setChecked(unit.MayBeUnlimited && unlimited);
        connect(m_unlimited, &QCheckBox::toggled, this, [this] { ShowResult(); });
        AddFields(amount);

        auto* result = new QHBoxLayout;
        result->addWidget(new QLabel(Tr("Result:")));
        result->addWidget(m_result, 1, Qt::AlignRight);
        result->addWidget(new QLabel(GetLocalizedText(unit.LabelId, unit.Label)));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_group);
        layout->addWidget(m_unlimited);
        layout->addLayout(result);
        layout->addWidget(CreateButtons());
        ShowResult();
        m_edits.front()->setFocus();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            Accept();
        else
            TPopup::keyPressEvent(event);
    }

private:
    // Each field takes what the larger ones leave: 1536 bytes become 0 gigabytes, 0 megabytes, 1
    // kilobyte and 512 bytes. `larger` is the amount of the previous field, 0 for the first, and
    // also sets the limit: kilobytes stop at 1048576 / 1024 - 1 = 1023.
    void AddFields(qint64 amount)
    {
        auto* form = new QFormLayout(m_group);
        qint64 larger = 0;
        for (const TField& field : m_unit.Fields()) {
            const bool belowLargest = !m_unit.Largest || field.Amount < m_unit.Largest;
            const bool usable = (m_unit.HasFraction || field.Amount >= m_unit.Amount) && belowLargest;
            // The fields only get smaller from here, so the loop can end. m_edits then holds a
            // leading part of Fields(), and ShowResult can use one index for both.
            if (!usable && m_unit.MayBeUnlimited)
                break;
            // With Largest at 32768, gigabytes and megabytes are off, kilobytes run to 32768 /
            // 1024 = 32, and bytes, whose larger neighbour is below the limit, to 1023.
            const bool countsToLargest = m_unit.Largest && belowLargest && (!larger || larger >= m_unit.Largest);
            auto* edit = new TSpinEdit(0, countsToLargest ? m_unit.Largest / field.Amount
                                          : larger        ? larger / field.Amount - 1
                                                          : LargestCount);
            edit->setObjectName(field.Name);
            edit->setEnabled(usable);
            // Set before the connection is made; otherwise ShowResult could run while this edit is
            // still missing from m_edits.
            edit->SetValue((larger ? amount % larger : amount) / field.Amount);
            connect(edit, &TSpinEdit::ValueChanged, this, [this] { ShowResult(); });
            form->addRow(Tr(field.Caption), edit);
            m_edits.push_back(edit);
            larger = field.Amount;
        }
    }

    QWidget* CreateButtons()
    {
        auto* buttons = new QDialogButtonBox;
        QPushButton* ok = buttons->addButton(Tr("&OK"), QDialogButtonBox::AcceptRole);
        ok->setObjectName("buBOk");
        ok->setDefault(true);
        buttons->addButton(Tr("&Cancel"), QDialogButtonBox::RejectRole)->setObjectName("buBCancel");
        connect(buttons, &QDialogButtonBox::accepted, this, [this] { Accept(); });
        connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
        return buttons;
    }

    void ShowResult()
    {
        qint64 amount = 0;
        for (size_t index = 0; index < m_edits.size(); ++index)
            amount += m_edits[index]->Value() * m_unit.Fields()[index].Amount;
        // Ticking the box only disables the fields; their values stay and count again once it is
        // cleared.
        m_group->setEnabled(!m_unlimited->isChecked());
        m_result->setText(m_unlimited->isChecked() ? Unlimited : TextOf(amount, m_unit));
    }

    void Accept()
    {
        // Closing schedules the popup's deletion. The lambda holds copies of the callback and the
        // text, so it stays valid even if `accept` runs an event loop.
        close();
        RunReportingErrors([accept = m_accept, result = m_result->text()] { accept(result); });
    }

    const TUnit& m_unit;
    std::function<void(const QString&)> m_accept;
    QGroupBox* m_group = new QGroupBox(this);
    QLabel* m_result = new QLabel(this);
    QCheckBox* m_unlimited = new QCheckBox(Tr("Unlimited"), this);
    std::vector<TSpinEdit*> m_edits;
};

} // namespace

bool ShowCalculator(QWidget& anchor, CalculatorUnit unit, const QString& text,
                    std::function<void(const QString&)> accept)
{
    const std::optional<qint64> amount = AmountOf(text.trimmed(), Units[int(unit)]);
    if (!amount)
        return false;
    auto* popup = new TCalculatorPopup(&anchor, Units[int(unit)], *amount, SameText(text.trimmed(), Unlimited),
                                       std::move(accept));
    // visualRect answers in viewport coordinates, so for a list the popup is placed against the
    // viewport.
    if (const auto* list = qobject_cast<QAbstractItemView*>(&anchor))
        popup->ShowAt(*list->viewport(), popup->sizeHint(), list->visualRect(list->currentIndex()));
    else
        popup->ShowAt(anchor, popup->sizeHint());
    return true;
}

TCalculatorButton::TCalculatorButton(QWidget* parent) : QToolButton(parent)
{
    setIcon(Icon("calculator"));
    connect(this, &QToolButton::clicked, this, &TCalculatorButton::Open);
}

void TCalculatorButton::Attach(QWidget* target, CalculatorUnit unit)
{
    m_target = target;
    m_unit = unit;
    setToolTip(Units[int(unit)].IsTime ? Tr("Time calculator") : Tr("Byte calculator"));
}

void TCalculatorButton::Open()
{
    if (!m_target || !m_target->isEnabled())
        return;
    // The user property is, for example, the text of a QLineEdit, so the button serves different
    // editors without knowing their classes.
    const QMetaProperty value = m_target->metaObject()->userProperty();
    // The target may be destroyed while the popup is open; the copied QPointer is then null and
    // the result is dropped.
    ShowCalculator(*this, m_unit, value.read(m_target).toString(), [target = m_target, value](const QString& result) {
        if (target)
            value.write(target, result);
    });
}

} // namespace quillon
