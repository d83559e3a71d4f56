/*
 * Gives the clause tabs rows to show and edit for the columns, the values and the sort order of
 * the statement behind a diagram. The rows of columns and values are built from the model at each
 * call, and an index passed to an editing method counts in that fresh list, so it is good only
 * until the next change. An edit writes to the model's entries, brings the ticks of the diagram in
 * line where a column is concerned, and reports the step through the diagram. Pointers to entries
 * taken from a row must not be used once that row is deleted.
 */
#include "querybuilder/control/selection.h"

#include "querybuilder/model/conditions.h"

#include <optional>

namespace quillon {

// An empty result means that the column cannot be written, and AddCase and ApplyTo take it as a
// refusal. Subject DEPTNO with the pairs (10, 'A') and (blank, 'B') gives, spacing aside, CASE
// DEPTNO WHEN 10 THEN 'A' ELSE 'B' END.
QString TQBCaseColumn::Text() const
{
    const QString subject = Subject.trimmed();
    const auto filled = [](const std::pair<QString, QString>& pair) {
        return !pair.first.trimmed().isEmpty() && !pair.second.trimmed().isEmpty();
    };
    // A lone pair needs both halves, because an ELSE without a WHEN makes no CASE.
    if (subject.isEmpty() || Pairs.empty() || (Pairs.size() == 1 && !filled(Pairs.front())))
        return {};
    QString text = QStringLiteral("CASE ") + Subject + u' ';
    for (const auto& pair : Pairs) {
        // A half-filled pair is passed over here; only the last one can still count, as the ELSE.
        if (filled(pair))
            text += QStringLiteral(" WHEN ") + pair.first + QStringLiteral(" THEN ") + pair.second;
    }
    const auto& last = Pairs.back();
    if (last.first.trimmed().isEmpty() && !last.second.trimmed().isEmpty())
        text += QStringLiteral("  ELSE ") + last.second;
    text += QStringLiteral(" END");
    if (!Alias.trimmed().isEmpty())
        text += QStringLiteral(" AS ") + Alias.trimmed();
    return text;
}

// The inverse of Text. Conditions and results are paired by position, and a result without a
// condition becomes a pair with a blank first half: two WHENs and three THENs give three pairs,
// the last of which Text writes as ELSE.
TQBCaseColumn TQBCaseColumn::Of(const TQBFieldDef& entry)
{
    TQBCaseColumn column;
    column.Subject = entry.Name;
    column.Alias = entry.GetAlias();
    const int whens = entry.WhenList ? entry.WhenList->Count() : 0;
    const int thens = entry.ThenList ? entry.ThenList->Count() : 0;
    for (int i = 0; i < std::max(whens, thens); ++i) {
        column.Pairs.emplace_back(i < whens ? entry.WhenList->Items(i)->GetSQL().trimmed() : QString(),
                                  i < thens ? static_cast<TQBFunctionDef*>(entry.ThenList->Item(i))->GetSQL().trimmed()
                                            : QString());
    }
    return column;
}

bool TQBCaseColumn::ApplyTo(TQBFieldDef& entry, TQBSelectParser& model) const
{
    const QString text = Text();
    if (text.isEmpty())
        return false;
    std::unique_ptr<TQBSelectParser> reader = model.Builder ? model.Builder->CreateParser() : nullptr;
    // The parser reads whole statements, so the column is wrapped in a select; only the column is
    // taken from what is read.
    if (!reader)
        reader = TQBSelectParser::Create();
    // Read first: a text that cannot be read leaves the column as it was.
    reader->SetSQL(QStringLiteral("select ") + text + QStringLiteral(" from ATABLENAH"));
    const TQBFieldDef* read = nullptr;
    for (const TQBFieldDef* field : reader->Tables->FieldsByOrder()) {
        if (field->IsCase) {
            read = field;
            break;
        }
    }
    if (!read)
        return false;
    // The entry is touched only from here on, after the last way to fail, so a false result leaves
    // it as it was.
    entry.IsCase = true;
    entry.Kind = read->Kind;
    entry.Name = read->Name;
    entry.SetAlias(Alias.trimmed());
    entry.WhenList->Assign(*read->WhenList);
    entry.ThenList->Assign(*read->ThenList);
    // The reader and its fields are gone when this method returns, so the filled column is tied to
    // the model's own parser.
    entry.SetParser(&model);
    return true;
}

// Adds the column to the table of loose expressions. ApplyTo needs an entry to write to, so one is
// added first and taken out again on a refusal or an exception; otherwise a blank column would
// stay in the statement.
TQBFieldDef* TQBSelection::AddCase(const TQBCaseColumn& column)
{
    if (column.Text().isEmpty())
        return nullptr;
    TQBTableDef& loose = *Parser().Tables->Placeholder(true);
    TQBFieldDef* entry = loose.Fields->Add();
    try {
        if (!column.ApplyTo(*entry, Parser())) {
            loose.Fields->Delete(loose.Fields->IndexOf(entry));
            return nullptr;
        }
    } catch (...) {
        loose.Fields->Delete(loose.Fields->IndexOf(entry));
        throw;
    }
    if (entry->GetAlias().isEmpty())
        entry->SetAlias(entry->MakeUniqueAlias(QStringLiteral("FIELD"), true));
    m_diagram->Changed();
    return entry;
}

// Rewrites the entry in place, so the column keeps its position. An empty alias stays empty here,
// whereas AddCase makes one up.
bool TQBSelection::SetCase(int index, const TQBCaseColumn& column)
{
    const std::vector<TQBSelectionRow> rows = Rows();
    if (index < 0 || index >= int(rows.size()) || !rows[size_t(index)].Case)
        return false;
    if (!column.ApplyTo(*rows[size_t(index)].Entry, Parser()))
        return false;
    m_diagram->Changed();
    return true;
}

bool TQBSelection::IsAggregate(const QString& name) const
{
    return AggregateNames().contains(name, Qt::CaseInsensitive);
}

// The parser's own names come first, then those of the builder that are not there yet. Case does
// not count, so an extra "sum" next to SUM is dropped.
QStringList TQBSelection::AggregateNames() const
{
    QStringList names = Parser().GetAggregateList().split(u',', Qt::SkipEmptyParts);
    if (Parser().Builder) {
        for (const QString& extra : Parser().Builder->Aggregates()) {
            if (!names.contains(extra, Qt::CaseInsensitive))
                names += extra;
        }
    }
    return names;
}

QStringList TQBSelection::FieldNames() const
{
    QStringList names;
    for (int t = 0; t < m_diagram->TableCount(); ++t) {
        const TQBTable& table = *m_diagram->Table(t);
        for (const auto& item : table.Items) {
            if (item->Kind == 2)
                names += table.GetAliasOrName() + u'.' + item->Name;
        }
    }
    return names;
}

// Entries without a name and parameters give no row unless they are subqueries, so a row index is
// not a position among the model's fields.
std::vector<TQBSelectionRow> TQBSelection::Rows() const
{
    std::vector<TQBSelectionRow> rows;
    TQBSelectParser& parser = Parser();
    const QStringList& grouped = parser.GroupBy->Entries;
    const auto inGroupBy = [&](const QString& text) {
        return !text.isEmpty() && grouped.contains(text, Qt::CaseInsensitive);
    };
    bool anyAggregate = false;
    for (TQBFieldDef* entry : parser.Tables->FieldsByOrder()) {
        if (!entry->IsSubquery && (entry->IsParameter() || entry->Name.trimmed().isEmpty()))
            continue;
        if (entry->Table() && entry->Table()->IsDerived && entry->Name.isEmpty())
            continue;
        TQBSelectionRow row;
        row.Entry = entry;
        row.OutputName = entry->GetAlias().isEmpty() ? entry->Name : entry->GetAlias();
        row.Subquery = entry->IsSubquery;
        row.Case = entry->IsCase;
        const TQBTableDef* table = entry->Table();
        const QString qualifier = table ? (table->Alias.isEmpty() ? table->Name : table->Alias) : QString();
        // The call is split in two: SUM(NVL(T.A, 0)) becomes the aggregate SUM and the source
        // NVL(T.A, 0). AddRow and SetAggregate put the two together again.
        if (entry->Kind == qikFunction && IsAggregate(entry->Name) && !entry->IsSubquery) {
            // The whole argument, so that an edit of the row keeps SUM(NVL(T.A, 0)) as it is.
            row.Aggregate = entry->Name;
            row.Source = entry->Args->GetSQL();
            anyAggregate = true;
        } else if (entry->Kind == qikField && !qualifier.isEmpty() && !entry->Unqualified) {
            row.Source = qualifier + u'.' + entry->Name;
        } else {
            row.Source = entry->GetSQLNoAlias();
        }
        // GROUP BY may name a column in three ways: SAL of EMP with the alias PAY counts as
        // grouped by SAL, by EMP.SAL or by PAY.
        row.Grouped = inGroupBy(entry->Name) || inGroupBy(row.Source) || inGroupBy(entry->GetAlias());
        rows.push_back(std::move(row));
    }
    if (anyAggregate) {
        // Once one column is aggregated, every plain one is grouped.
        for (TQBSelectionRow& row : rows) {
            // An expression that holds an aggregate call, such as SUM(A) + 1, is not a plain
            // column and stays unmarked. This sets the row's flag only; the GROUP BY entries are
            // not written.
            if (row.Aggregate.isEmpty() && !row.Subquery && !HoldsCallOf(row.Source, AggregateNames()))
                row.Grouped = true;
        }
    }
    return rows;
}

// Finds the diagram's column for a source text such as EMP.SAL. Null means that the text is to be
// treated as an expression: it holds an operator character, or no such table or column is drawn.
TQBListItem* TQBSelection::DiagramField(const QString& source) const
{
    if (HasOperatorChar(source))
        return nullptr;
    const auto [qualifier, name] = Parser().Scanner->SplitQualifier(source.trimmed());
    TQBTable* table = m_diagram->FindTable(qualifier);
    return table ? table->FindItem(name) : nullptr;
}

// A column of the diagram goes into the fields of its own table, which later supplies the
// qualifier; any other text goes into the table of loose expressions as it stands.
bool TQBSelection::AddRow(const QString& sourceText, const QString& aggregate, const QString& outputName)
{
    const QString source = sourceText.trimmed();
    if (source.isEmpty())
        return false;
    TQBSelectParser& parser = Parser();
    TQBFieldDef* entry = nullptr;
    if (TQBListItem* item = DiagramField(source)) {
        TQBTableDef* table = parser.Tables->FindByAlias(item->Table->GetAliasOrName());
        if (!table)
            return false;
        entry = table->Fields->Add();
        entry->Name = item->Name;
        entry->Kind = qikField;
        entry->DataType = item->DataType;
        // The tick stands for the plain column, so an aggregated one leaves it alone.
        if (aggregate.isEmpty())
            item->Checked = true;
    } else {
        entry = parser.Tables->Placeholder(true)->Fields->Add();
        entry->Name = source;
        entry->Kind = qikExpression;
    }
    if (!aggregate.isEmpty()) {
        // The argument takes over name and kind before the entry is overwritten. EMP.SAL with
        // "sum" ends as a function entry SUM whose argument is the field SAL.
        TQBFunctionDef* argument = entry->Args->Add();
        argument->Name = entry->Name;
        argument->Kind = entry->Kind;
        entry->Name = aggregate.toUpper();
        entry->Kind = qikFunction;
    }
    // An output name equal to the source is no alias. A plain column then goes without one, while
    // an expression or a call gets a unique one, built from FIELD or from the argument's text.
    if (!outputName.isEmpty() && outputName != source)
        entry->SetAlias(outputName);
    else if (entry->Kind != qikField)
        entry->SetAlias(
            entry->MakeUniqueAlias(aggregate.isEmpty() ? QStringLiteral("FIELD") : entry->Args->GetSQL(), true));
    m_diagram->Changed();
    return true;
}

// The clause may hold the column under any of its three spellings, so each is removed. Empty texts
// are skipped, as an entry without an alias has nothing to match by.
void TQBSelection::RemoveFromGroupBy(const TQBFieldDef& entry, const QString& source)
{
    QStringList& grouped = Parser().GroupBy->Entries;
    for (const QString& text : {entry.Name, entry.GetAlias(), source})
        grouped.removeIf(
            [&](const QString& item) { return !text.isEmpty() && item.compare(text, Qt::CaseInsensitive) == 0; });
}

// The grouping, the tick and the subquery's page are seen to first, because they need the entry
// that is deleted after them.
void TQBSelection::DeleteRow(int index)
{
    const std::vector<TQBSelectionRow> rows = Rows();
    if (index < 0 || index >= int(rows.size()))
        return;
    const TQBSelectionRow& row = rows[size_t(index)];
    TQBFieldDef& entry = *row.Entry;
    RemoveFromGroupBy(entry, row.Source);
    const bool plain = row.Aggregate.isEmpty();
    // With EMP.SAL selected twice, deleting one row must not clear the tick that the other still
    // stands for.
    const bool shownElsewhere = std::any_of(rows.begin(), rows.end(), [&](const TQBSelectionRow& other) {
        return &other != &row && other.Aggregate.isEmpty() && other.Source == row.Source;
    });
    if (TQBListItem* item = DiagramField(row.Source); item && plain && !shownElsewhere)
        item->Checked = false;
    if (entry.IsSubquery && entry.SubqueryParser && Parser().Builder)
        entry.SubqueryParser->PageDeleted = true;
    TQBFieldDefs& fields = *static_cast<TQBFieldDefs*>(entry.Collection);
    fields.Delete(fields.IndexOf(&entry));
    // The table of loose expressions goes along with its last entry.
    if (TQBTableDef* placeholder = Parser().Tables->Placeholder(false); placeholder && placeholder->Fields->IsEmpty())
        Parser().Tables->Delete(Parser().Tables->IndexOf(placeholder));
    m_diagram->Changed();
}

// Replaces the column by deleting it and adding a new one that takes over aggregate, alias and
// position. An index outside the rows adds a column instead, and an empty source only deletes the
// row.
void TQBSelection::SetSource(int index, const QString& source)
{
    const std::vector<TQBSelectionRow> rows = Rows();
    if (index < 0 || index >= int(rows.size())) {
        AddRow(source);
        return;
    }
    const TQBSelectionRow row = rows[size_t(index)];
    if (row.Source == source.trimmed())
        return;
    // Order and alias are read now because DeleteRow destroys the entry.
    const int order = row.Entry->GetOrder();
    // An output name that merely repeats the source or the column's name is not an alias; carried
    // over, it would label the new column with the old one's name.
    const QString alias =
        row.OutputName != row.Source && row.OutputName != row.Entry->Name ? row.OutputName : QString();
    DeleteRow(index);
    if (AddRow(source, row.Aggregate, alias)) {
        std::vector<TQBFieldDef*> fields = Parser().Tables->FieldsByOrder();
        // AddRow puts the new column last. With A, B, C and B replaced, the list is A, C, new
        // until the old order number moves it between them.
        fields.back()->SetOrder(order);
    }
}

// Three cases follow: one aggregate for another, which keeps the arguments; a plain column wrapped
// in an aggregate; and an aggregate taken off again. Subqueries are left alone.
void TQBSelection::SetAggregate(int index, const QString& aggregate)
{
    const std::vector<TQBSelectionRow> rows = Rows();
    if (index < 0 || index >= int(rows.size()) || rows[size_t(index)].Subquery)
        return;
    const TQBSelectionRow& row = rows[size_t(index)];
    TQBFieldDef& entry = *row.Entry;
    const QString name = aggregate.trimmed().toUpper();
    if (name == row.Aggregate)
        return;
    RemoveFromGroupBy(entry, row.Source);
    if (!row.Aggregate.isEmpty() && !name.isEmpty()) {
        entry.Name = name;
    } else if (!name.isEmpty()) {
        TQBListItem* item = DiagramField(row.Source);
        if (item && !entry.Unqualified) {
            // The column stays in its table: SUM(EMP.SAL) keeps its qualifier through the table.
            TQBFunctionDef* argument = entry.Args->Add();
            argument->Name = entry.Name;
            argument->Kind = qikField;
            item->Checked = false;
        } else {
            TQBFunctionDef* argument = entry.Args->Add();
            argument->Name = row.Source;
            argument->Kind = qikExpression;
        }
        // Set before the name is overwritten, so that the output keeps its heading: SAL becomes
        // SUM(SAL) with the alias SAL.
        if (entry.GetAlias().isEmpty())
            entry.SetAlias(entry.Name);
        entry.Name = name;
        entry.Kind = qikFunction;
    } else {
        // Back to the plain argument.
        const bool field = entry.Args->Count() == 1 && entry.Args->Items(0)->Kind == qikField;
        // A single field argument becomes a plain column again; anything else, such as NVL(T.A,
        // 0), becomes an expression with the text of the arguments.
        entry.Name = field ? entry.Args->Items(0)->Name : entry.Args->GetSQL();
        entry.Kind = field ? qikField : qikExpression;
        entry.Args->Clear();
        // Takes away the alias that wrapping the column had given it.
        if (field && entry.GetAlias() == entry.Name)
            entry.SetAlias(QString());
        if (TQBListItem* item = DiagramField(row.Source))
            item->Checked = true;
        // The grouping that the aggregate called for goes with the last one: GROUP BY over plain columns that
        // are not all in it would be refused by the server.
        const std::vector<TQBSelectionRow> left = Rows();
        if (std::none_of(left.begin(), left.end(),
                         [](const TQBSelectionRow& other) { return !other.Aggregate.isEmpty(); }))
            Parser().GroupBy->Clear();
    }
    m_diagram->Changed();
}

void TQBSelection::SetOutputName(int index, const QString& name)
{
    const std::vector<TQBSelectionRow> rows = Rows();
    if (index < 0 || index >= int(rows.size()))
        return;
    TQBFieldDef& entry = *rows[size_t(index)].Entry;
    const QString old = entry.GetAlias();
    // The column's own name as output name means no alias.
    entry.SetAlias(name.trimmed() == entry.Name ? QString() : name.trimmed());
    QStringList& grouped = Parser().GroupBy->Entries;
    // An entry of GROUP BY that names the column by its old alias follows the change, which is why
    // that alias was read before it was replaced.
    if (const qsizetype at = grouped.indexOf(old); !old.isEmpty() && at >= 0)
        grouped[at] = entry.GetAlias();
    m_diagram->Changed();
}

void TQBSelection::SetGrouped(int index, bool grouped)
{
    const std::vector<TQBSelectionRow> rows = Rows();
    // A row with an aggregate cannot be grouped by, so it is refused.
    if (index < 0 || index >= int(rows.size()) || !rows[size_t(index)].Aggregate.isEmpty())
        return;
    const TQBSelectionRow& row = rows[size_t(index)];
    // Adding writes the source text, while taking away removes every spelling of the column that
    // Rows would recognize.
    QStringList& list = Parser().GroupBy->Entries;
    if (grouped && !list.contains(row.Source, Qt::CaseInsensitive))
        list += row.Source;
    else if (!grouped)
        RemoveFromGroupBy(*row.Entry, row.Source);
    m_diagram->Changed();
}

void TQBSelection::MoveRow(int index, int step)
{
    const std::vector<TQBSelectionRow> rows = Rows();
    const int target = index + step;
    if (index < 0 || index >= int(rows.size()) || target < 0 || target >= int(rows.size()))
        return;
    // The order number is taken from the target's entry and not from the row index, as the two
    // differ when Rows has left entries out.
    rows[size_t(index)].Entry->SetOrder(rows[size_t(target)].Entry->GetOrder());
    m_diagram->Changed();
}

bool TQBSelection::Distinct() const
{
    return Parser().GetDistinct();
}

void TQBSelection::SetDistinct(bool value)
{
    // Setting the value it already has must not count as a change.
    if (value == Distinct())
        return;
    Parser().SetDistinct(value);
    m_diagram->Changed();
}

// ---------------------------------------------------------------------------------------------------------------------

namespace {

// An aggregate call stands for what it is taken of: its first argument, found through nested calls first; "*" as it
// is, a column with the qualifier of its entry unless it carries one, anything else by its name.
std::optional<QString> AggregateSource(const TQBFunctionDef& call, const QString& prefix)
{
    // Goes down through the first arguments: for SUM(NVL(SAL, 0)) of EMP it passes NVL, ends at
    // SAL and gives EMP.SAL, and for COUNT(*) it gives "*". A call without arguments gives no
    // value, and the caller falls back to the call's own text.
    const TQBFunctionDef* argument = &call;
    while (argument->Args && argument->Args->Count() > 0)
        argument = argument->Args->Items(0);
    if (argument == &call)
        return std::nullopt;
    if (argument->Kind == qikField && argument->Name != QStringLiteral("*") && !argument->Name.contains(u'.'))
        return prefix + argument->Name;
    return argument->Name;
}

} // namespace

// Unlike the rows of the Selection tab, an aggregate is shown here by the column it is taken of
// and not by its whole argument.
std::vector<TQBDataValues::TRow> TQBDataValues::Rows() const
{
    std::vector<TRow> rows;
    for (TQBFieldDef* entry : m_diagram->Parser().Tables->FieldsByOrder()) {
        if (entry->IsParameter() || entry->Name.trimmed().isEmpty())
            continue;
        const TQBTableDef* table = entry->Table();
        const QString qualifier = table ? (table->Alias.isEmpty() ? table->Name : table->Alias) : QString();
        TRow row;
        row.Entry = entry;
        const QString prefix = qualifier.isEmpty() ? QString() : qualifier + u'.';
        std::optional<QString> aggregate;
        if (entry->Kind == qikFunction && m_diagram->Parser().Aggregates.Contains(entry->Name))
            aggregate = AggregateSource(*entry, prefix);
        row.Source = aggregate                                      ? *aggregate
                     : entry->Kind == qikField && !prefix.isEmpty() ? prefix + entry->Name
                                                                    : entry->GetSQLNoAlias();
        row.Value = entry->ValueText;
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList TQBDataValues::SourceFields() const
{
    return TQBSelection(*m_diagram).FieldNames();
}

// Puts another column in a row, or adds one when the index is outside the rows; the value and the
// position of the old row pass to the new column. An empty source only deletes the row and counts
// as success, as does a source that has not changed.
bool TQBDataValues::SetSource(int index, const QString& source)
{
    const std::vector<TRow> rows = Rows();
    const QString text = source.trimmed();
    if (index >= 0 && index < int(rows.size()) && rows[size_t(index)].Source == text)
        return true;
    // A column can be given a value only once in a statement, so one that is already listed is
    // refused, whatever its case.
    if (!text.isEmpty() && std::any_of(rows.begin(), rows.end(), [&](const TRow& row) {
            return row.Source.compare(text, Qt::CaseInsensitive) == 0;
        }))
        return false;
    QString value;
    int order = -1;
    if (index >= 0 && index < int(rows.size())) {
        // Read ahead of DeleteRow, which removes the entry that holds them.
        value = rows[size_t(index)].Value;
        order = rows[size_t(index)].Entry->GetOrder();
        DeleteRow(index);
    }
    if (text.isEmpty())
        return true;
    const auto [qualifier, name] = m_diagram->Parser().Scanner->SplitQualifier(text);
    TQBTable* table = m_diagram->FindTable(qualifier);
    TQBListItem* item = table ? table->FindItem(name) : nullptr;
    if (!item)
        return false;
    m_diagram->SetChecked(*item, true);
    // The entry is looked up after the tick is set, since ticking is what brings the column into
    // the model.
    if (TQBTableDef* model = m_diagram->Parser().Tables->FindByAlias(table->GetAliasOrName())) {
        if (TQBFieldDef* field = model->Fields->FindByName(item->Name)) {
            field->ValueText = value;
            // The new column stands in the row of the one it replaced.
            if (order >= 0)
                field->SetOrder(order);
        }
    }
    return true;
}

void TQBDataValues::SetValue(int index, const QString& value)
{
    const std::vector<TRow> rows = Rows();
    // An unchanged value returns early, so leaving an editor without an edit makes no step.
    if (index < 0 || index >= int(rows.size()) || rows[size_t(index)].Value == value)
        return;
    rows[size_t(index)].Entry->ValueText = value;
    m_diagram->Changed();
}

// A column that the diagram shows is removed by clearing its tick, which keeps box and model
// together. One that has no place in the diagram is deleted from the collection that holds it, and
// the change is reported here.
void TQBDataValues::DeleteRow(int index)
{
    const std::vector<TRow> rows = Rows();
    if (index < 0 || index >= int(rows.size()))
        return;
    const auto [qualifier, name] = m_diagram->Parser().Scanner->SplitQualifier(rows[size_t(index)].Source);
    TQBTable* table = m_diagram->FindTable(qualifier);
    if (TQBListItem* item = table ? table->FindItem(name) : nullptr) {
        m_diagram->SetChecked(*item, false);
        return;
    }
    TQBFieldDef& entry = *rows[size_t(index)].Entry;
    auto& fields = *static_cast<TQBFieldDefs*>(entry.Collection);
    fields.Delete(fields.IndexOf(&entry));
    m_diagram->Changed();
}

// The pointer may still be set after the query's page was flagged as deleted, so the flag is
// checked before it is handed out.
TQBSelectParser* TQBDataValues::SourceQuery() const
{
    const TQBValuesItems& values = *m_diagram->Parser().Values;
    return values.IsSubquery && values.SubqueryParser && !values.SubqueryParser->PageDeleted ? values.SubqueryParser
                                                                                             : nullptr;
}

void TQBDataValues::DetachSourceQuery()
{
    // Only the link is cut; the query's own page is not touched.
    TQBValuesItems& values = *m_diagram->Parser().Values;
    values.IsSubquery = false;
    values.SubqueryParser = nullptr;
    m_diagram->Changed();
}

// ---------------------------------------------------------------------------------------------------------------------

QStringList TQBSorting::OutputFields() const
{
    // Lists what can still be sorted by. The helper leaves out empty names, repeats and whatever
    // ORDER BY already holds, so the list shrinks as entries are added.
    QStringList names;
    const auto add = [&](const QString& name) {
        if (!name.isEmpty() && !names.contains(name) && !Parser().OrderBy->Entries.contains(name))
            names += name;
    };
    TQBSelectParser& parser = Parser();
    for (int t = 0; t < parser.Tables->Count(); ++t) {
        const TQBTableDef& table = *parser.Tables->Items(t);
        const QString qualifier = table.Alias.isEmpty() ? table.Name : table.Alias;
        const TQBTable* drawn = qualifier.isEmpty() ? nullptr : m_diagram->FindTable(qualifier);
        for (int f = 0; f < table.Fields->Count(); ++f) {
            const TQBFieldDef& field = *table.Fields->Items(f);
            if (field.Name.isEmpty() || field.Name == u'*' || field.IsParameter())
                continue;
            // A true alias wins, then the qualified column, then the bare text: SAL of EMP is
            // offered as PAY if that is its alias and as EMP.SAL if it has none.
            if (!field.GetAlias().isEmpty() && field.GetAlias() != field.Name)
                add(field.GetAlias());
            else if (!qualifier.isEmpty() && field.Kind == qikField)
                add(qualifier + u'.' + field.Name);
            else
                add(field.GetAlias().isEmpty() ? field.Name : field.GetAlias());
        }
        // Ticked columns were already offered above, perhaps by alias, so only the unticked ones
        // are added here.
        if (drawn && SortByAnyField) {
            for (const auto& item : drawn->Items) {
                if (item->Kind == 2 && !item->Checked)
                    add(qualifier + u'.' + item->Name);
            }
        }
    }
    return names;
}

int TQBSorting::Count() const
{
    return Parser().OrderBy->Count();
}

QString TQBSorting::Field(int index) const
{
    // An index out of range gives an empty string.
    return Parser().OrderBy->Entries.value(index);
}

bool TQBSorting::Descending(int index) const
{
    return Parser().OrderBy->IsDescending(index);
}

void TQBSorting::Add(const QString& field)
{
    if (field.isEmpty() || Parser().OrderBy->Entries.contains(field))
        return;
    Parser().OrderBy->AddEntry(field, false);
    m_diagram->Changed();
}

// Puts the fields in ascending order at the index, in the sequence given; one already in the list
// stays where it is. An index below zero means the front, one past the end means appending.
void TQBSorting::Insert(int index, const QStringList& fields)
{
    TQBOrderByItems& list = *Parser().OrderBy;
    // The flags may be fewer than the entries. Filling them up first keeps both lists parallel, so
    // that inserting at one index hits the same entry in each.
    while (list.Descending.size() < list.Entries.size())
        list.Descending += false;
    index = std::clamp(index, 0, list.Count());
    for (const QString& field : fields) {
        if (field.isEmpty() || list.Entries.contains(field))
            continue;
        list.Entries.insert(index, field);
        list.Descending.insert(index, false);
        // Steps past the field just inserted: A and B put at 1 end at 1 and 2, not the other way
        // round.
        ++index;
    }
    m_diagram->Changed();
}

void TQBSorting::AddPlaceholder()
{
    // No check for repeats here, so more than one such entry can stand in the list.
    Parser().OrderBy->AddEntry(QStringLiteral("..."), false);
    m_diagram->Changed();
}

void TQBSorting::AddAll()
{
    // OutputFields has left out what is already sorted by, and its list is complete before the
    // first entry is added, so no check is needed.
    for (const QString& field : OutputFields())
        Parser().OrderBy->AddEntry(field, false);
    m_diagram->Changed();
}

void TQBSorting::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    Parser().OrderBy->Delete(index);
    m_diagram->Changed();
}

void TQBSorting::RemoveAll()
{
    Parser().OrderBy->Clear();
    m_diagram->Changed();
}

void TQBSorting::SetDescending(int index, bool descending)
{
    TQBOrderByItems& list = *Parser().OrderBy;
    if (index < 0 || index >= list.Count() || list.IsDescending(index) == descending)
        return;
    // With three entries and one flag stored, writing flag 2 would fall outside the list, so
    // missing flags are added as ascending first.
    while (list.Descending.size() < list.Entries.size())
        list.Descending += false;
    list.Descending[index] = descending;
    m_diagram->Changed();
}

// Exchanges two entries and does not shift those between them: a step of 2 on A, B, C gives C, B,
// A. The flags are swapped as well, so each field keeps its direction.
void TQBSorting::Move(int index, int step)
{
    TQBOrderByItems& list = *Parser().OrderBy;
    const int target = index + step;
    if (index < 0 || index >= list.Count() || target < 0 || target >= list.Count())
        return;
    while (list.Descending.size() < list.Entries.size())
        list.Descending += false;
    list.Entries.swapItemsAt(index, target);
    list.Descending.swapItemsAt(index, target);
    m_diagram->Changed();
}

} // namespace quillon
