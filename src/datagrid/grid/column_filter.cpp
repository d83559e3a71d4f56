/*
 * Builds the drop-down menu and the dialog with which the user filters one column of a grid level.
 * Both start from a copy of the column's present filter, or from an empty one, and hand their
 * result to Apply, which passes a complete new set of criteria to TGridLevel::SetFilter. The menu
 * offers fixed choices, recent filters and the values that DistinctValues collects, and it leads
 * on to the dialog, which edits two conditions joined by AND or OR. The level keeps its filter
 * until an entry is picked or the dialog is confirmed.
 */
#include "datagrid/grid/column_filter.h"

#include "controls/kit.h"
#include "datagrid/grid/level.h"
#include "foundation/captions.h"

#include <QMenu>

#include <set>

namespace quillon {
namespace {

constexpr size_t MostListedValues = 40;
// Bounds the time it takes to open the menu; a value that occurs only in later rows is not
// offered.
constexpr int MostScannedRows = 20'000;
constexpr qsizetype LongestCaption = 60;

/// The names of the operators in the order of `FilterOperator`.
constexpr std::pair<const char*, const char*> OperatorCaptions[] = {
    {"sCF_Equal", "equals"},
    {"sCF_NotEqual", "does not equal"},
    {"sCF_Less", "is less than"},
    {"sCF_Greater", "is greater than"},
    {"sCF_LessEqual", "is less than or equal to"},
    {"sCF_GreaterEqual", "is greater than or equal to"},
    {"sCF_Like", "like"},
    {"sCF_NotLike", "not like"},
};
// ShowCondition and Accept cast between the index in the combo box and FilterOperator, so each
// operator needs its caption at its own place. This checks the number of entries only; their order
// must be kept by hand.
static_assert(std::size(OperatorCaptions) == static_cast<std::size_t>(FilterOperator::NotLike) + 1);

/// Up to two conditions on a column.
class TfmCustomFilter : public TKeshBaseForm {
public:
    // The column is copied, but `filter` is held by reference and written by Accept, so it must
    // outlive the dialog.
    TfmCustomFilter(const TGridColumn& column, TColumnFilter& filter) : m_column(column), m_filter(filter)
    {
        SetCaption(GetLocalizedText("sCF_Capt", "Custom Filter"));
        laField->setText(GetLocalizedText("sCF_Lbl", "Show rows where:") + u' ' + column.Caption);
        // Keeps a caption that contains markup characters from being shown as rich text.
        laField->setTextFormat(Qt::PlainText);
        laUseUnderscore->setText(GetLocalizedText("sCF_Info1", "Use _ to represent any single character"));
        laUsePercent->setText(GetLocalizedText("sCF_Info2", "Use % to represent any series of characters"));
        buOK->setText(GetLocalizedText("sCF_OKBtn", "OK"));
        buCancel->setText(GetLocalizedText("sCF_CancelBtn", "Cancel"));
        Lay(this, Column{
                      laField,
                      Row{cbFirst, edFirst},
                      Row{rbAnd, rbOr, Stretch{}},
                      Row{cbSecond, edSecond},
                      laUseUnderscore,
                      laUsePercent,
                      Stretch{},
                      Row{Stretch{}, buOK, buCancel},
                  });
        ShowCondition(0, *cbFirst, *edFirst);
        ShowCondition(1, *cbSecond, *edSecond);
        (filter.Any ? rbOr : rbAnd)->setChecked(true);
        WhenClicked(buOK, [this] { Accept(); });
    }

private:
    void ShowCondition(qsizetype index, QComboBox& kind, QLineEdit& value) const
    {
        for (const auto& [identifier, caption] : OperatorCaptions)
            kind.addItem(GetLocalizedText(identifier, caption));
        // QList::value gives a default condition, Equal with NULL, where the filter has fewer than
        // two.
        const TFilterCondition condition = m_filter.Conditions.value(index);
        kind.setCurrentIndex(static_cast<int>(condition.Operator));
        value.setText(m_column.EditText(condition.Value));
    }

    void Accept()
    {
        QList<TFilterCondition> conditions;
        for (const auto& [box, edit] : {std::pair(cbFirst, edFirst), std::pair(cbSecond, edSecond)}) {
            const auto kind = static_cast<FilterOperator>(box->currentIndex());
            // A line without text is no condition. With both lines empty the list stays empty, and
            // TFilterCriteria::Set then removes the column's filter. Like and NotLike come last in
            // the enumeration, so `>=` picks out both: their pattern, such as 10%, stays text even
            // on a column of numbers, while the other operators need a value of the column's type.
            if (!edit->text().isEmpty())
                conditions +=
                    {kind, kind >= FilterOperator::Like ? TValue(edit->text()) : m_column.ValueOfText(edit->text())};
        }
        // Written only after both lines are converted, so an exception on the way leaves the
        // filter as it was.
        m_filter.Conditions = conditions;
        m_filter.Any = rbOr->isChecked();
    }

    TGridColumn m_column;
    TColumnFilter& m_filter;

    CONTROL(QLabel, laField);
    CONTROL(QComboBox, cbFirst);
    CONTROL(QLineEdit, edFirst);
    CONTROL(QRadioButton, rbAnd, "&And");
    CONTROL(QRadioButton, rbOr, "&Or");
    CONTROL(QComboBox, cbSecond);
    CONTROL(QLineEdit, edSecond);
    CONTROL(QLabel, laUseUnderscore);
    CONTROL(QLabel, laUsePercent);
    CONTROL(QPushButton, buOK, "OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buCancel, "Cancel", with::Result(ModalResult::Cancel));
};

// Gives the smallest distinct values among the scanned rows, in ascending order. The return type
// is `auto` because it contains the type of the local comparison. NULL is left out, as the menu
// has its own entry for blanks.
auto DistinctValues(const TDataSet& data, int column)
{
    const auto less = [](const TValue& a, const TValue& b) { return CompareValues(a, b) < 0; };
    std::set<TValue, decltype(less)> values(less);
    for (int row = 0; !data.Field(column).IsBlob() && row < std::min(data.RecordCount(), MostScannedRows); ++row) {
        if (const TValue value = data.ValueAt(row, column); !value.IsNull())
            values.insert(value);
        // Dropping the largest value as soon as there is one too many keeps the set small during
        // the scan. With 41 different values the 41st insertion removes the greatest; if that one
        // turns up again, it is inserted and removed once more.
        if (values.size() > MostListedValues)
            values.erase(std::prev(values.end()));
    }
    return values;
}

void Apply(TGridLevel& level, const TColumnFilter& filter)
{
    // Works on a copy, so the filters of the other columns are passed on unchanged along with the
    // new one.
    TFilterCriteria criteria = level.Filter();
    criteria.Set(filter);
    level.SetFilter(criteria);
}

} // namespace

void ShowCustomFilter(TGridLevel& level, int column)
{
    const TGridColumn shown = level.Columns()[column];
    const TColumnFilter* current = level.Filter().Find(shown.Field.FieldName);
    if (TColumnFilter filter = current ? *current : TColumnFilter{shown.Field.FieldName};
        RunDialog<TfmCustomFilter>(shown, filter))
        Apply(level, filter);
}

// The level must have data, since its rows are read for the list of values; TGridHeader checks
// that before it calls.
QMenu* CreateColumnFilterMenu(TGridLevel& level, int column, QWidget* parent)
{
    const TGridColumn shown = level.Columns()[column];
    const QString name = shown.Field.FieldName;
    const TColumnFilter* found = level.Filter().Find(name);
    const TColumnFilter current = found ? *found : TColumnFilter{name};

    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The handler holds its own copy of the filter, because the menu is still open after this
    // function has returned. The entry equal to the present filter gets the check mark; without a
    // filter that is the first one, whose list of conditions is empty too.
    const auto add = [&](const QString& caption, const TColumnFilter& filter) {
        QAction* action = menu->addAction(EscapeHotkeys(caption.left(LongestCaption)), &level,
                                          Guarded([&level, filter] { Apply(level, filter); }));
        action->setCheckable(true);
        action->setChecked(filter == current);
    };
    add(GetLocalizedText("sCF_All", "(All)"), {name});
    menu->addAction(GetLocalizedText("sCF_Custom", "(Custom...)"), &level,
                    Guarded([&level, column] { ShowCustomFilter(level, column); }));
    add(GetLocalizedText("sCF_Blanks", "(Blanks)"), {name, {{FilterOperator::Equal, {}}}});
    add(GetLocalizedText("sCF_NonBlanks", "(NonBlanks)"), {name, {{FilterOperator::NotEqual, {}}}});
    menu->addSeparator();
    for (const TColumnFilter& recent : level.RecentFilters(name))
        add(TFilterCriteria{{recent}}.Text(), recent);
    menu->addSeparator();
    for (const TValue& value : DistinctValues(*level.Data(), column))
        add(shown.DisplayText(value), {name, {{FilterOperator::Equal, value}}});
    return menu;
}

} // namespace quillon
