#include "options/option_controls.h"

#include <QFontDatabase>

namespace quillon {

QCheckBox* TOptionControls::Check(const QString& name, const QString& caption, TBoundValue value) const
{
    return Make<QCheckBox>(name, std::move(value), caption);
}

TSpinEdit* TOptionControls::Spin(const QString& name, qint64 minimum, qint64 maximum, TBoundValue value) const
{
    return Make<TSpinEdit>(name, std::move(value), minimum, maximum);
}

QLineEdit* TOptionControls::Edit(const QString& name, TBoundValue value) const
{
    return Make<QLineEdit>(name, std::move(value));
}

QComboBox* TOptionControls::Combo(const QString& name, const QStringList& items, TBoundValue value) const
{
    return Make<QComboBox>(name, std::move(value), items);
}

QComboBox* TOptionControls::EditCombo(const QString& name, const QStringList& items, TBoundValue value) const
{
    auto* box = Make<QComboBox>(name, std::move(value), items, with::Editable);
    box->setCompleter(nullptr);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_host.Localizer.Exclude(box);
    return box;
}

TRadioGroup* TOptionControls::Radio(const QString& name, const QString& title, const QStringList& items,
                                    TBoundValue value) const
{
    return Make<TRadioGroup>(name, std::move(value), title, items);
}

TCheckGroup* TOptionControls::Checks(const QString& name, const QString& title, const QStringList& items,
                                     TBoundValue value) const
{
    return Make<TCheckGroup>(name, std::move(value), title, items);
}

TColorBox* TOptionControls::Color(const QString& name, Option<TColor>& color) const
{
    return Make<TColorBox>(name, {[&color] { return *color; },
                                  [&color](TColor chosen) {
                                      if (chosen != clDefault)
                                          color = chosen;
                                  }});
}

const QStringList& FontFamilies()
{
    static const QStringList families = QFontDatabase::families();
    return families;
}

} // namespace quillon
