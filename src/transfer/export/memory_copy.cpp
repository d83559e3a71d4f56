/*
 * Builds memory data sets from a tree list, a grid or another data set. The tree and grid copies
 * work in two phases: they first settle the field definitions, with names made unique, and create
 * the data set from them; then they append the records one by one. Captions may repeat, so they
 * are kept apart from the names and set afterwards as display labels. In these two copies a record
 * that raises EError is counted in LeftOut and the loop goes on. The copies that carry rows end on
 * the first record.
 */
#include "transfer/export/memory_copy.h"

#include "controls/core/busy_cursor.h"
#include "controls/tree/tree_list.h"
#include "foundation/errors.h"

namespace quillon {
namespace {

// Sizes of the text fields made from a tree: each starts at 32 and grows with its longest text up
// to 1023. The cap limits the declared size only; the text itself is not cut here.
constexpr int FirstFieldSize = 32;
constexpr int LongestField = 1023;

/// The nodes in the order in which the list shows them, without those inside closed or hidden branches.
void CollectShownNodes(const TTreeList& list, const TTreeNode& parent, TTreeNode::List& nodes)
{
    for (TTreeNode* node : parent.Children()) {
        // Skipping a hidden node also skips its children, since the recursion below is not
        // reached. A parent goes in before its children, and the root passed in first is never
        // added itself.
        if (!list.IsNodeVisible(node))
            continue;
        nodes.push_back(node);
        if (list.IsExpanded(node))
            CollectShownNodes(list, *node, nodes);
    }
}

QString TreeNodeText(const TTreeNode& node, int column, bool isFirst)
{
    const QString text = node.Text(column);
    if (!isFirst || node.Level() == 0)
        return text;
    // A node "Orders" at level 2 becomes four blanks, then "|--Orders"; at level 0 the text stays
    // plain.
    return QString(node.Level() * 2, u' ') + "|--" + text;
}

void AddFieldLabels(TMemoryDataSet& data, const QStringList& labels)
{
    // Labels are matched by field index; a field beyond the end of the list falls back to its
    // name.
    for (TField& field : data.Fields())
        field.DisplayLabel = labels.value(field.Index(), field.FieldName);
}

} // namespace

QString MakeUniqueColumnName(const QString& caption, const QStringList& taken, bool treeStyle)
{
    const QString base = caption.isEmpty() ? QString("Column") : caption;
    const auto isTaken = [&](const QString& name) { return taken.contains(name, Qt::CaseInsensitive); };
    if (!isTaken(base))
        return base;
    // Case is ignored: with "Name" and "name 2" taken, a further "Name" becomes "Name 3". The
    // taken list is finite, so the loop ends.
    for (int number = treeStyle ? 1 : 2;; ++number) {
        const QString name = treeStyle ? base + "_" + QString::number(number) : base + " " + QString::number(number);
        if (!isTaken(name))
            return name;
    }
}

void MakeDisplayLabelsUnique(TDataSet& dataSet)
{
    QStringList labels;
    for (TField& field : dataSet.Fields()) {
        const QString base = field.DisplayLabel;
        // The comparison here is case-sensitive, and each label is checked against those already
        // settled: "A", "A", "A 2" become "A", "A 2", "A 2 2".
        for (int number = 2; labels.contains(field.DisplayLabel); ++number)
            field.DisplayLabel = base + " " + QString::number(number);
        labels += field.DisplayLabel;
    }
}

TMemoryCopy CopyDataToMemData(const TTreeList& list, bool allNodes)
{
    const TBusyCursor busy;
    QList<int> columns;
    for (int column = 0; column < static_cast<int>(list.Columns().size()); ++column)
        if (list.Column(column).Visible())
            columns += column;

    TTreeNode::List nodes;
    if (allNodes)
        nodes = list.AllNodes();
    else
        CollectShownNodes(list, list.Root(), nodes);

    // The texts first, since the sizes of the fields follow from them.
    std::vector<std::vector<std::optional<QString>>> texts;
    texts.reserve(nodes.size());
    QList<int> sizes(columns.size(), FirstFieldSize);
    for (const TTreeNode* node : nodes) {
        auto& row = texts.emplace_back();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const bool isFirst = i == 0;
            // A null stays null in the copy, apart from an empty text. The first column is exempt,
            // because its text carries the tree marks even when the node has no value there.
            if (!isFirst && node->Value(columns[i]).isNull()) {
                row.emplace_back();
                continue;
            }
            QString text = TreeNodeText(*node, columns[i], isFirst);
            // A longest text of 10 characters leaves the size at 32, one of 40 gives 40, and one
            // of 2000 gives 1023.
            sizes[i] = std::min(std::max(sizes[i], static_cast<int>(text.size())), LongestField);
            row.emplace_back(std::move(text));
        }
    }

    QList<TFieldDef> fields;
    QStringList names;
    QStringList labels;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString caption = list.Column(columns[i]).Caption();
        // Two columns captioned "Size" get the names "Size" and "Size_1", while both keep the
        // label "Size".
        names += MakeUniqueColumnName(caption, names, true);
        labels += caption.isEmpty() ? names.last() : caption;
        fields += TFieldDef{.FieldName = names.last(), .DataType = TFieldType::ftString, .Size = sizes[i]};
    }

    TMemoryCopy copy{std::make_unique<TMemoryDataSet>(fields)};
    AddFieldLabels(*copy.Data, labels);
    for (auto& row : texts) {
        TRow values;
        values.reserve(row.size());
        for (auto& text : row)
            values.push_back(text ? TValue(std::move(*text)) : TValue());
        try {
            copy.Data->AppendRecord(std::move(values));
        } catch (const EError&) {
            ++copy.LeftOut;
        }
    }
    copy.Data->First();
    return copy;
}

TMemoryCopy CopyDataToMemData(const TDBGridModel& grid)
{
    const TBusyCursor busy;
    TDataSet* source = grid.DataSet.Get();
    // Without an open source the result has null Data, which callers must check before use.
    if (!source || !source->Active())
        return {};
    // The rows are read by index up to RecordCount below, so all of them must be fetched before
    // that count is taken.
    if (!source->AllFetched())
        source->FetchAll();

    QList<TFieldDef> fields;
    QList<int> sourceColumns;
    QStringList labels;
    QStringList names;
    for (const TDBGridModel::TColumn& column : grid.Columns) {
        const TField* field = source->FindField(column.FieldName);
        if (!field)
            continue;
        TFieldDef def = *field;
        def.FieldName = MakeUniqueColumnName(field->FieldName, names, false);
        def.Required = false;
        names += def.FieldName;
        fields += def;
        // Grid columns without a matching field are left out, so positions in the copy and in the
        // source differ; this list leads from the one to the other.
        sourceColumns += field->Index();
        labels += column.Title.isEmpty() ? field->DisplayLabel : column.Title;
    }

    TMemoryCopy copy{std::make_unique<TMemoryDataSet>(fields)};
    AddFieldLabels(*copy.Data, labels);
    for (int i = 0; i < fields.size(); ++i)
        copy.Data->Field(i).DisplayWidth = source->Field(sourceColumns[i]).DisplayWidth;
    const int rows = source->RecordCount();
    for (int row = 0; row < rows; ++row) {
        TRow values;
        values.reserve(sourceColumns.size());
        // Reading is inside the try as well: one value that fails to load drops its whole record,
        // not the copy.
        try {
            for (const int column : sourceColumns)
                values.push_back(source->ValueAt(row, column).Loaded());
            copy.Data->AppendRecord(std::move(values));
        } catch (const EError&) {
            ++copy.LeftOut;
        }
    }
    copy.Data->First();
    return copy;
}

TMemoryCopy CopyDataToMemData(TDataSet& source, bool checkFieldCount)
{
    const TBusyCursor busy;
    auto copy = std::make_unique<TMemoryDataSet>();
    copy->CopyFrom(source);
    const auto visible = [](const TDataSet& data) {
        return std::ranges::count_if(data.Fields(), [](const TField& field) { return field.Visible; });
    };
    // The count compares visible fields only; on a mismatch the finished copy is discarded and
    // Data is null.
    if (checkFieldCount && visible(*copy) != visible(source))
        return {};
    copy->First();
    return {std::move(copy)};
}

std::unique_ptr<TMemoryDataSet> CopyFieldsToMemData(const TDataSet& source)
{
    if (!source.Active())
        return nullptr;
    auto copy = std::make_unique<TMemoryDataSet>();
    // The definitions must be in place before Open, as the loop below works on the fields that the
    // open copy has.
    copy->FieldDefs = source.Definitions();
    copy->Open();
    int visible = 0;
    for (TField& field : copy->Fields()) {
        const TField& model = source.Field(field.Index());
        field.DisplayLabel = model.DisplayLabel;
        field.DisplayWidth = model.DisplayWidth;
        field.Visible = model.Visible;
        visible += field.Visible ? 1 : 0;
    }
    if (visible != std::ranges::count_if(source.Fields(), [](const TField& field) { return field.Visible; }))
        return nullptr;
    return copy;
}

} // namespace quillon
