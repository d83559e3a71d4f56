#include "netconfig/profile_controls.h"

#include "foundation/text.h"
#include "netconfig/section_dialogs.h"
#include "netfiles/errors.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

qsizetype IndexOfText(const QStringList& list, const QString& text)
{
    const auto found = std::ranges::find_if(list, [&](const QString& item) { return SameText(item, text); });
    return found == list.end() ? -1 : found - list.begin();
}

} // namespace

// TValuesList

TValuesList::TValuesList(const TByTab<TMultiValuesSection*>& values, QStringList items, QStringList defaults,
                         QWidget* parent)
    : TExtraDualList(parent), m_values(values), m_items(std::move(items)), m_defaults(std::move(defaults))
{
    SetLeftCaption("Available");
    SetRightCaption("Selected");
}

void TValuesList::ShowValues()
{
    const QStringList selected = m_values.Current()->IsEmpty() ? m_defaults : m_values.Current()->Values();
    const TUpdateLock lock(*this);
    Clear();
    for (const QString& item : m_items) {
        if (IndexOfText(selected, item) < 0)
            AddAvailableItem(item);
    }
    for (const QString& value : selected)
        AddSelectedItem(value);
}

void TValuesList::StoreValues()
{
    const QStringList selected = SelectedCaptions();
    m_values.Current()->SetValues(SameText(selected.join(u','), m_defaults.join(u',')) ? QStringList() : selected);
}

void TValuesList::MoveCurrentItem(int step)
{
    Selected().MoveFocusedNode(step);
    StoreValues();
}

// TProfileControls

TProfileControls::TProfileControls(TControlHost& host, TSqlNetParser& model, std::function<void()> onEdited)
    : m_host(host), m_model(model), m_onEdited(std::move(onEdited))
{
}

QLineEdit* TProfileControls::LinkText(QLineEdit* edit, const TParameter& parameter, const QString& byDefault,
                                      Qt::CaseSensitivity defaultCase)
{
    Link({edit, parameter.Tabs,
          [=, this] { edit->setText(FieldOf(parameter).IsEmpty() ? byDefault : FieldOf(parameter).Get()); },
          [=, this] {
              const bool atDefault = edit->text().compare(byDefault, defaultCase) == 0;
              SetOrClear(FieldOf(parameter), atDefault ? QString() : edit->text());
          }});
    return edit;
}

QLineEdit* TProfileControls::Text(const char* name, const TParameter& parameter, const QString& byDefault,
                                  Qt::CaseSensitivity defaultCase)
{
    return LinkText(MakeControl<QLineEdit>(&m_host, name), parameter, byDefault, defaultCase);
}

QLineEdit* TProfileControls::Secret(const char* name, const TParameter& parameter)
{
    return LinkText(MakeControl<QLineEdit>(&m_host, name, with::Password), parameter, {});
}

QLineEdit* TProfileControls::File(const char* name, const TParameter& parameter, const QString& byDefault)
{
    return LinkText(MakeControl<TFileNameEdit>(&m_host, name), parameter, byDefault);
}

QLineEdit* TProfileControls::Folder(const char* name, const TParameter& parameter)
{
    return LinkText(MakeControl<TDirectoryEdit>(&m_host, name), parameter, {});
}

TSpinEdit* TProfileControls::Number(const char* name, const TParameter& parameter, int byDefault, int minimum,
                                    int maximum)
{
    auto* edit = MakeControl<TSpinEdit>(&m_host, name, minimum, maximum);
    Link({edit, parameter.Tabs,
          [=, this] {
              edit->SetValue(FieldOf(parameter).IsEmpty() ? byDefault : FieldOf(parameter).Get().toLongLong());
          },
          [=, this] { FieldOf(parameter).Set(QString::number(edit->Value())); }});
    return edit;
}

QCheckBox* TProfileControls::Switch(const char* name, const char* caption, const TParameter& parameter,
                                    const QString& other)
{
    auto* box = MakeControl<QCheckBox>(&m_host, name, caption);
    const bool byDefault = !IsSwitchedOn(other);
    Link({box, parameter.Tabs, [=, this] { box->setChecked(IsSwitchedOn(FieldOf(parameter).Get(), byDefault)); },
          [=, this] { SetOrClear(FieldOf(parameter), box->isChecked() == byDefault ? QString() : other); }});
    return box;
}

QComboBox* TProfileControls::Choice(const char* name, const TParameter& parameter, const QStringList& items,
                                    int byDefault, QStringList values)
{
    auto* combo = MakeControl<QComboBox>(&m_host, name, items);
    if (values.isEmpty())
        values = items;
    const auto show = [=, this] {
        const QString& value = FieldOf(parameter).Get();
        // A value that is none of the items, such as a numeric trace level, is shown as it is.
        combo->setPlaceholderText(value);
        combo->setCurrentIndex(value.isEmpty() ? byDefault : int(IndexOfText(values, value)));
    };
    Link({combo, parameter.Tabs, show, [=, this] {
              SetOrClear(FieldOf(parameter),
                         combo->currentIndex() == byDefault ? QString() : values.value(combo->currentIndex()));
          }});
    return combo;
}

QPlainTextEdit* TProfileControls::Lines(const char* name, TMultiValuesSection& values)
{
    auto* memo = MakeControl<QPlainTextEdit>(&m_host, name);
    Link({memo, nullptr, [memo, &values] { memo->setPlainText(values.Values().join(u'\n')); },
          [memo, &values] {
              QStringList lines = memo->toPlainText().split(u'\n');
              lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
              values.SetValues(lines);
          }});
    return memo;
}

TValuesList* TProfileControls::List(const char* name, const TByTab<TMultiValuesSection*>& values,
                                    const QStringList& items, const QStringList& defaults)
{
    auto* list = new TValuesList(values, items, defaults, m_host.Unplaced());
    list->setObjectName(name);
    Link({list, values.Tabs, [list] { list->ShowValues(); }, [list] { list->StoreValues(); }});
    return list;
}

QTabBar* TProfileControls::Tabs(const char* name, const QString& first, const QString& second)
{
    auto* tabs = MakeControl<QTabBar>(&m_host, name);
    tabs->setExpanding(false);
    tabs->addTab(first);
    tabs->addTab(second);
    m_host.When(tabs, &QTabBar::currentChanged, [this, tabs](int index) {
        for (const TLink& link : m_links) {
            if (link.Tabs == tabs && !link.Complaint.isEmpty()) {
                const QSignalBlocker blocker(tabs);
                tabs->setCurrentIndex(1 - index);
                throw EOraFileParameterValue(link.Complaint);
            }
        }
        for (TLink& link : m_links) {
            if (link.Tabs == tabs)
                Show(link);
        }
    });
    return tabs;
}

void TProfileControls::Link(TLink link)
{
    TLink& added = m_links.emplace_back(std::move(link));
    m_host.WhenChanged(added.Control, [this, &added] { Store(added); });
}

void TProfileControls::Show(TLink& link)
{
    const QScopedValueRollback showing(m_showing, true);
    link.Show();
    SetComplaint(link, {});
}

void TProfileControls::Store(TLink& link)
{
    if (m_showing || m_host.IsLocalizing())
        return;
    try {
        link.Store();
        SetComplaint(link, {});
    } catch (const EOraFileParameterValue& error) {
        // The user may still be typing, so the complaint waits for the save or the next page.
        SetComplaint(link, error.Message());
        m_onEdited();
    }
}

void TProfileControls::SetComplaint(TLink& link, const QString& complaint)
{
    if (std::exchange(link.Complaint, complaint) == complaint)
        return;
    QPalette palette;
    if (!complaint.isEmpty())
        palette.setColor(QPalette::Text, Qt::red);
    link.Control->setPalette(palette);
    link.Control->setToolTip(complaint);
}

void TProfileControls::ShowValues()
{
    for (TLink& link : m_links)
        Show(link);
}

void TProfileControls::ShowValuesOf(const QList<QWidget*>& controls)
{
    for (TLink& link : m_links) {
        if (controls.contains(link.Control))
            Show(link);
    }
}

void TProfileControls::CheckValues() const
{
    for (const TLink& link : m_links) {
        if (!link.Complaint.isEmpty())
            throw EOraFileParameterValue(link.Complaint);
    }
}

} // namespace quillon
