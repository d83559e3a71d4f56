/*
 * Filters the focused level by the value of its focused cell or by the text in the Find box. Both
 * ways end in ApplyQuickFilter, and CanQuickFilter decides whether they are open at all. The Find
 * text is turned into a condition according to the family of the field.
 */
#include "datagrid/frame/parts.h"

#include "foundation/text.h"

namespace quillon {
namespace {

bool CanQuickFilter(const TBaseDataFrame& frame)
{
    const TField* field = frame.GetFocusedField();
    return field && frame.GetFocusedLevel()->AllowFiltering && field->Family() != FieldFamily::Blob;
}

void ApplyQuickFilter(TBaseDataFrame& frame, const TFilterCondition& condition)
{
    frame.PostChanges();
    // The new condition replaces the whole filter of the level; it is not added to the old one.
    frame.GetFocusedLevel()->SetFilter({{{frame.GetFocusedField()->FieldName, {condition}}}});
}

// For a Boolean field, text outside the list means false: "Yes" gives true, "no" and "2" give
// false. A date is tried as a timestamp, then by ParseDateTime, then in the column's display
// format; the first success counts, and none at all throws EConvertError.
TValue FindValue(const TGridColumn& column, const QString& displayFormat, const QString& text)
{
    if (column.Field.Family() == FieldFamily::Boolean)
        return QStringList{"true", "t", "on", "yes", "1"}.contains(text, Qt::CaseInsensitive);
    if (column.Field.Family() != FieldFamily::DateTime)
        return column.ValueOfText(text);
    if (const auto moment = TTimestamp::Parse(text))
        return *moment;
    for (const auto& read : {ParseDateTime(text), TDateTimePattern(displayFormat).Parse(text)}) {
        if (read)
            return TTimestamp(read->Date, read->Time);
    }
    throw EConvertError(Tr("'%s' is not a valid date and time", text));
}

void ApplyFindText(TBaseDataFrame& frame)
{
    const QString text = frame.FindEdit->text();
    if (text.isEmpty() || !CanQuickFilter(frame))
        return;
    const TField& field = *frame.GetFocusedField();
    const TGridColumn& column = frame.GetFocusedLevel()->Columns()[field.Index()];
    // Text fields are searched for a part, so "ab" becomes "%ab%". The words NULL and NOT NULL
    // have their special meaning only for numbers, dates and Booleans; in a text field they are
    // ordinary text.
    if (!field.IsNumeric() && field.Family() != FieldFamily::DateTime && field.Family() != FieldFamily::Boolean)
        ApplyQuickFilter(frame, {FilterOperator::Like, QString(u'%' + text + u'%'), true});
    else if (SameText(text, "NULL") || SameText(text, "NOT NULL"))
        ApplyQuickFilter(frame, {SameText(text, "NULL") ? FilterOperator::Equal : FilterOperator::NotEqual, {}});
    else
        ApplyQuickFilter(frame, {FilterOperator::Equal, FindValue(column, field.DisplayFormat, text)});
}

} // namespace

void InstallQuickFilters(TBaseDataFrame& frame)
{
    using enum FilterOperator;
    const std::pair<TAction*, FilterOperator> filters[] = {
        {frame.aQFilterEquals, Equal},
        {frame.aQFilterNotEquals, NotEqual},
        {frame.aQFilterSmaller, Less},
        {frame.aQFilterGreater, Greater},
        {frame.aQFilterSmallerEquals, LessOrEqual},
        {frame.aQFilterGreaterEquals, GreaterOrEqual},
    };
    for (const auto& filter : filters) {
        const FilterOperator kind = filter.second;
        frame.WhenExecuted(filter.first, [&frame, kind] {
            ApplyQuickFilter(frame, {kind, frame.GetFocusedField()->Value().Loaded()});
        });
        frame.EnableWhen(filter.first, [&frame, kind] {
            // The value comes from one cell, so exactly one row must be selected. NULL has no
            // order, which leaves it only the equal and not equal filters.
            return CanQuickFilter(frame) && SelectedRows(frame, *frame.GetFocusedLevel()).size() == 1
                   && (kind == Equal || kind == NotEqual || !frame.GetFocusedField()->IsNull());
        });
    }
    frame.When(frame.FindEdit, &QLineEdit::returnPressed, [&frame] { ApplyFindText(frame); });
    // The box stays enabled while the frame is busy, since Qt takes the focus from a disabled
    // widget. ApplyFindText therefore tests CanQuickFilter again.
    frame.EnableWhen(frame.FindEdit, [&frame] { return frame.IsBusy() || CanQuickFilter(frame); });

    frame.WhenExecuted(frame.aDisableFilter, [&frame] { frame.GetFocusedLevel()->SetFilter({}); });
    frame.WhenExecuted(frame.aClearSorting, [&frame] { frame.GetFocusedLevel()->SetSorting({}); });
    frame.EnableWhen(frame.aDisableFilter,
                     [&frame] { return frame.GetFocusedLevel() && !frame.GetFocusedLevel()->Filter().IsEmpty(); });
    frame.EnableWhen(frame.aClearSorting, [&frame] { return frame.GetFocusedLevel() != nullptr; });
}

} // namespace quillon
