// The Storage and SGA pages of the database statistics window.

#include "controls/core/busy_cursor.h"
#include "controls/icons.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "services/statistics/statistics_sql.h"
#include "services/statistics/statistics_window.h"

namespace quillon {
namespace {

using namespace statistics;

// Background of a cell whose figure is bad: a low free space index in the tablespace list, or a
// poor extent efficacy in the segment list.
const QColor Poor(248, 150, 150);

/// The picture of a segment type: kinds that hold the same things share one.
QIcon SegmentIcon(const QString& type)
{
    // The keys are upper case because the lookup converts the type to upper case first, so a new
    // entry must be written the same way or it is never found.
    static const QHash<QString, QString> icons{
        {"CACHE", "db-object"},
        {"TEMPORARY", "db-object"},
        {"INDEX", "db-index"},
        {"LOBINDEX", "db-index"},
        {"ROLLBACK", "db-rollback-segment"},
        {"DEFERRED ROLLBACK", "db-rollback-segment"},
        {"TABLE", "db-table"},
        {"NESTED TABLE", "db-table"},
        {"TABLE PARTITION", "db-partition"},
        {"LOB PARTITION", "db-partition"},
        {"CLUSTER", "db-cluster"},
        {"INDEX PARTITION", "db-index+edit"},
        {"LOBSEGMENT", "db-column"},
        {"TYPE2 UNDO", "db-rollback-segment+edit"},
    };
    // A type missing from the table gives an empty string, which is what selects the unknown icon.
    const QString name = icons.value(type.toUpper());
    return name.isEmpty() ? Icon("unknown") : Icon(name);
}

/// The columns of a storage tree, whose kinds follow the fields of its statement.
std::vector<TColumnSpec> StorageColumns(const QStringList& captions, const QList<int>& bars = {})
{
    // `bars` holds column indexes counted from zero, so {4} draws the fifth column as a bar. Only
    // the first column is given a width here; the loaders fit most trees to their content after
    // filling them.
    std::vector<TColumnSpec> columns;
    for (int index = 0; index < captions.size(); ++index)
        columns.push_back({"col" + QString::number(index), captions[index], index == 0 ? 180 : 0,
                           bars.contains(index) ? Cell::Bar : Cell::Label});
    return columns;
}

/// Whole numbers as the integer read of a decimal column gives them.
QString IntegerText(const QString& text)
{
    // The fraction is cut off, not rounded: "12.7" becomes "12" and "-0.5" becomes "0". Text that
    // is no number comes back unchanged, so an empty field stays blank instead of turning into 0.
    // The value passes through a double, which holds whole numbers exactly only up to 2^53.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? QString::number(qint64(value)) : text;
}

} // namespace

void TfmDatabaseStatistic::LayStorage()
{
    Lay(tsStorage, Flush{pcStorage});
    cbSegmentType->addItems(SegmentTypeItems());
    Lay(gbSegments,
        Column{Row{"Min extents", seExtentFilter, "Segment type", cbSegmentType, Stretch{}}, Grow{tlSegments}});
    Lay(pcStorage->AddPage(tsTablespace), Flush{Panes{spSegments, {Grow{tlTablespaces}, gbSegments}}});
    Lay(pcStorage->AddPage(tsControlFiles), Row{Grow{tlControlFiles}, Grow{tlControlFileSections, 2}});
    Lay(pcStorage->AddPage(tsDataFiles), Flush{tlDataFiles});
    Lay(pcStorage->AddPage(tsRbsActivity), Flush{tlRbsActivity});

    // The caption order is a contract with LoadTablespaces, which adds its values in this order,
    // and with the style callback below, which tests column 6. The same tie holds between each
    // tree here and its loader.
    tlTablespaces->SetColumns(StorageColumns({"Tablespace", "Alloc Size(Mb)", "Free Size(Mb)", "Used Size(Mb)",
                                              "Pct Used", "Max (Mb)", "Free Space Frag Index"},
                                             {4}));
    tlSegments->SetColumns(
        StorageColumns({"Owner", "Segment Name", "Segment Type", "Size (b)", "Initial Extent", "Next Extent",
                        "Pct Increase", "Extents", "Max Extents", "Extent Efficacy", "Frag Count"}));
    tlControlFiles->SetColumns(StorageColumns({"Controlfile Name"}));
    tlControlFileSections->SetColumns(
        StorageColumns({"Type", "Record Size", "Records Total", "Records Used", "Pct Used", "Free Size"}, {4}));
    tlDataFiles->SetColumns(
        StorageColumns({"File Name", "File Type", "Status", "Used Size(Mb)", "Pct Used", "Free Size(Mb)", "Tablespace",
                        "Initial Extent", "Next Extent", "Min Extent", "Max Extent", "Pct Increase"},
                       {4}));
    // Kept in a variable because the band has to be set on the first column before the tree takes
    // the list.
    std::vector<TColumnSpec> rbs = StorageColumns({"Segment Name", "Tablespace", "Status", "Xacts", "Size", "Waits",
                                                   "Gets", "Writes", "Extents", "Shrinks", "Optimal Size"});
    rbs[0].Band = "Segment";
    tlRbsActivity->SetColumns(rbs);
    // These trees are flat lists, so the space for expand arrows at the top level is dropped.
    for (TTreeList* tree :
         {tlTablespaces, tlSegments, tlControlFiles, tlControlFileSections, tlDataFiles, tlRbsActivity})
        tree->setRootIsDecorated(false);

    // The test sees the text of the cell, not the value from the server. LoadTablespaces has
    // already cut it to a whole number, so an index of 29.9 is judged as 29.
    tlTablespaces->OnGetCellStyle = [](const TTreeNode& node, int column, TCellStyle& style) {
        if (column == 6 && IsFragmentationIndexLow(node.Text(6)))
            style.Background = Poor;
    };
    tlSegments->OnGetCellStyle = [](const TTreeNode& node, int column, TCellStyle& style) {
        if (column == 9 && IsExtentEfficacyPoor(node.Text(9)))
            style.Background = Poor;
    };
}

void TfmDatabaseStatistic::LaySga()
{
    Lay(tsSGA, Flush{pcSga});
    Lay(pcSga->AddPage(tsSummarySga),
        Column{Row{Grow{Group{" SGA Memory", Column{Grow{chvSgaMemory->Widget(), 2}, Grow{dgSgaMemory}}}},
                   Grow{Group{" Shared Pool Memory", Column{Grow{chvSharedPool->Widget(), 2}, Grow{dgSharedPool}}}}},
               Group{" SGA Summary", dgSgaSummary}});
    Lay(pcSga->AddPage(tsLibraryCache), Flush{dgLibraryCache});
    Lay(pcSga->AddPage(tsDictionaryCache), Flush{dgDictionaryCache});
    for (TQueryDataGrid* grid : {dgSgaMemory, dgSharedPool, dgSgaSummary, dgLibraryCache, dgDictionaryCache})
        grid->FitsColumns = true;
    // Keeps the pies readable when the window is low and the grids below compete for the height.
    for (charts::IPieChart* chart : {chvSgaMemory, chvSharedPool})
        chart->Widget()->setMinimumHeight(180);
}

void TfmDatabaseStatistic::RefreshStorage()
{
    // Only the visible inner page is read; the others keep their old rows until they are refreshed
    // while active.
    const TTabSheet* page = pcStorage->ActivePage();
    if (page == tsTablespace)
        LoadTablespaces();
    else if (page == tsControlFiles)
        LoadControlFiles();
    else if (page == tsDataFiles)
        LoadDataFiles();
    else if (page == tsRbsActivity)
        LoadRbsActivity();
}

/// An auto refresh leaves the tablespaces and their segments as they are.
void TfmDatabaseStatistic::LoadTablespaces()
{
    // A reload puts the focus back on the first tablespace and reads its segments, which would
    // take away the user's selection at every tick.
    if (m_autoRefreshTick)
        return;
    const TBusyCursor busy;
    // Read before the tree is cleared, so an exception from the statement leaves the old rows in
    // place.
    const TQueryRows rows = ReadQueryRows(Session(), TablespacesSQL);
    {
        // Clearing and filling would otherwise report focus changes. The blocker is declared
        // before the update lock and so outlives it, which also silences whatever the end of the
        // update emits.
        const QSignalBlocker quiet(tlTablespaces);
        const TUpdateLock lock(*tlTablespaces);
        tlTablespaces->Clear();
        for (const QStringList& row : rows.Rows) {
            QVariantList values;
            // The list is still empty only for the first field, so the name is kept as text while
            // the figures become whole numbers. Without that exception a tablespace named "007"
            // would be listed as "7".
            for (const QString& field : {"Tablespace", "Alloc Size(Mb)", "Free Size(Mb)", "Used Size(Mb)", "Pct Used",
                                         "Max (Mb)", "Free Space Frag Index"})
                values << (values.isEmpty() ? row.value(rows.FieldIndex(field))
                                            : IntegerText(row.value(rows.FieldIndex(field))));
            tlTablespaces->Add(values)->SetImage(Icon("db-tablespace"));
        }
    }
    FitColumnsToContent(*tlTablespaces);
    // With no rows, the selected tablespace, the group title and the segment list all stay as they
    // were.
    if (tlTablespaces->Count() == 0)
        return;
    {
        // The focus is set silently because the lines below do the work of the focus handler
        // themselves, loading the segments at once instead of through the timer.
        const QSignalBlocker quiet(tlTablespaces);
        tlTablespaces->SetFocusedNode(tlTablespaces->Node(0));
    }
    m_selectedTablespace = tlTablespaces->Node(0)->Text();
    gbSegments->setTitle(FormatLocalizedText("sSegmentForFmt", "Segments for %s", m_selectedTablespace));
    // A switch still pending from an earlier focus change is dropped, since the segments are
    // loaded right here.
    tiSwitcher.stop();
    LoadSegments();
}

void TfmDatabaseStatistic::tlTablespacesFocusedNodeChanged()
{
    const TTreeNode* node = tlTablespaces->FocusedNode();
    if (!node)
        return;
    // Each move of the focus starts the delay afresh, so running down the list with the arrow keys
    // does not query every tablespace passed. The name and the title change at once; no segments
    // are read in this method.
    tiSwitcher.stop();
    m_selectedTablespace = node->Text();
    gbSegments->setTitle(FormatLocalizedText("sSegmentForFmt", "Segments for %s", m_selectedTablespace));
    tiSwitcher.start();
}

void TfmDatabaseStatistic::LoadSegments()
{
    const TBusyCursor busy;
    const QString type = cbSegmentType->currentText();
    // The minimum extent count narrows only this statement. The extents below are read by
    // tablespace and type alone, so they can include segments that are not listed.
    const TQueryRows segments =
        ReadQueryRows(Session(), SegmentsQuery(seExtentFilter->Value(), type, m_selectedTablespace));
    QList<TExtent> extents;
    for (const QStringList& row : ReadQueryRows(Session(), ExtentsQuery(m_selectedTablespace, type)).Rows)
        extents << TExtent{row.value(0), row.value(1), Int64Of(row.value(3)), Int64Of(row.value(4))};
    // Owner and name identify a segment for the count. The list follows the order of the rows, so
    // that the counts can be read back by row index.
    QList<std::pair<QString, QString>> names;
    for (const QStringList& row : segments.Rows)
        names << std::pair(row.value(0), row.value(1));
    const QList<int> fragments = FragmentCounts(names, extents);
    const TUpdateLock lock(*tlSegments);
    tlSegments->Clear();
    for (int index = 0; index < segments.Rows.size(); ++index) {
        const QStringList& row = segments.Rows[index];
        // Sizes are printed from a 64-bit integer, so large byte counts appear in full digits and
        // not in exponent form.
        const auto wide = [&](int field) { return QString::number(Int64Of(row.value(field))); };
        // The eleven values follow the columns set in LayStorage. The last is not a field of the
        // statement but the computed fragment count, taken as 1 where the list has no entry for
        // the row.
        tlSegments
            ->Add({row.value(0), row.value(1), row.value(2), wide(3), wide(4), wide(5), IntegerText(row.value(6)),
                   IntegerText(row.value(7)), wide(8), IntegerText(row.value(9)), fragments.value(index, 1)})
            ->SetImage(SegmentIcon(row.value(2)));
    }
    FitColumnsToContent(*tlSegments);
}

/// Runs without asking, and says nothing when the server refuses.
void TfmDatabaseStatistic::aCoalesceExecute()
{
    const TTreeNode* node = tlTablespaces->FocusedNode();
    if (!node)
        return;
    try {
        // Goes through the manager database, not Session(), and the name is quoted because it
        // comes from the list as stored. The tree is not read again afterwards, so its figures
        // stay until the next refresh.
        GetManagerDatabase()->ExecScript(Format("ALTER TABLESPACE %s COALESCE", QuoteQualifiedName(node->Text())));
    } catch (const std::exception&) {
    }
}

void TfmDatabaseStatistic::LoadControlFiles()
{
    const TBusyCursor busy;
    // Both statements run before either tree is touched, so an exception in one leaves both lists
    // as they were.
    const TQueryRows files = ReadQueryRows(Session(), ControlFilesSQL);
    const TQueryRows sections = ReadQueryRows(Session(), ControlFileSectionsSQL);
    {
        // Must be made before Clear, while there is still a position to keep. Being declared
        // before the lock, it is destroyed after it, once the refill is complete.
        const TKeptTreePosition kept(*tlControlFiles);
        const TUpdateLock lock(*tlControlFiles);
        tlControlFiles->Clear();
        for (int row = 0; row < files.Rows.size(); ++row)
            tlControlFiles->Add({files.Value(row, "NAME")})->SetImage(Icon("document-properties"));
    }
    const TKeptTreePosition kept(*tlControlFileSections);
    const TUpdateLock lock(*tlControlFileSections);
    tlControlFileSections->Clear();
    // The percentage in field 4 keeps its fraction for the bar column; the other figures are cut
    // to whole numbers.
    for (const QStringList& row : sections.Rows)
        tlControlFileSections->Add({row.value(0), IntegerText(row.value(1)), IntegerText(row.value(2)),
                                    IntegerText(row.value(3)), row.value(4), IntegerText(row.value(5))});
    FitColumnsToContent(*tlControlFileSections);
}

void TfmDatabaseStatistic::LoadDataFiles()
{
    const TBusyCursor busy;
    const TQueryRows rows = ReadQueryRows(Session(), DataFilesSQL);
    const TKeptTreePosition kept(*tlDataFiles);
    const TUpdateLock lock(*tlDataFiles);
    tlDataFiles->Clear();
    for (const QStringList& row : rows.Rows) {
        const auto wide = [&](int field) { return QString::number(Int64Of(row.value(field))); };
        // The field order differs from the column order: field 5 fills "Pct Used", field 4 "Free
        // Size(Mb)" and field 11 "Tablespace", after which fields 6 to 10 fill the last five
        // columns. A change to the field order of the statement has to be followed here.
        tlDataFiles
            ->Add({row.value(0), row.value(1), row.value(2), IntegerText(row.value(3)), row.value(5),
                   IntegerText(row.value(4)), row.value(11), IntegerText(row.value(6)), wide(7), wide(8), wide(9),
                   IntegerText(row.value(10))})
            ->SetImage(Icon(row.value(1) == "Tempfile" ? "db-tablespace" : "db-data-file"));
    }
    FitColumnsToContent(*tlDataFiles);
}

void TfmDatabaseStatistic::LoadRbsActivity()
{
    const TBusyCursor busy;
    const TQueryRows rows = ReadQueryRows(Session(), RbsActivitySQL);
    // These are field names of the statement, not captions, so the second differs from its column
    // title. Their order must still match the columns set in LayStorage.
    static const QStringList fields{"Segment Name", "Tablespace Name", "Status",  "Xacts",   "Size",        "Wats",
                                    "Gets",         "Writes",          "Extents", "Shrinks", "Optimal Size"};
    const TKeptTreePosition kept(*tlRbsActivity);
    const TUpdateLock lock(*tlRbsActivity);
    tlRbsActivity->Clear();
    for (int row = 0; row < rows.Rows.size(); ++row) {
        QVariantList values;
        // The number of values so far is the index of the current column: the first three are
        // text, the rest whole numbers.
        for (const QString& field : fields)
            values << (values.size() < 3 ? rows.Value(row, field) : IntegerText(rows.Value(row, field)));
        tlRbsActivity->Add(values)->SetImage(Icon("db-rollback-segment"));
    }
    FitColumnsToContent(*tlRbsActivity);
}

void TfmDatabaseStatistic::RefreshSga()
{
    const TTabSheet* page = pcSga->ActivePage();
    if (page == tsSummarySga) {
        // Each grid must be shown before its pie is filled, because the pie takes the rows the
        // grid has just read and runs no statement of its own.
        dgSgaMemory->Show(Session(), SgaMemorySQL);
        FillPie(*chvSgaMemory, dgSgaMemory->Data());
        dgSharedPool->Show(Session(), SharedPoolMemorySQL);
        FillPie(*chvSharedPool, dgSharedPool->Data());
        dgSgaSummary->Show(Session(), SgaSummarySQL);
    } else if (page == tsLibraryCache) {
        dgLibraryCache->Show(Session(), LibraryCacheSQL);
    } else if (page == tsDictionaryCache) {
        dgDictionaryCache->Show(Session(), DictionaryCacheSQL);
    }
}

/// A slice for each row, largest first: the first column names it, the second is its size.
void TfmDatabaseStatistic::FillPie(charts::IPieChart& chart, const TDataSet& rows)
{
    QList<std::pair<qint64, QString>> sizes;
    // With fewer than two fields the loop never starts, and the chart is then given an empty list,
    // which removes the slices of the previous refresh.
    for (int row = 0; rows.FieldCount() >= 2 && row < rows.RecordCount(); ++row)
        sizes << std::pair(Int64Of(IntegerText(rows.ValueAt(row, 1).ToString())), rows.ValueAt(row, 0).ToString());
    // The stable sort keeps rows of equal size in the order of the statement, so such slices do
    // not swap places between refreshes that return the same order.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<charts::TSlice> slices;
    for (const auto& [value, label] : sizes)
        slices.append({label, qreal(value)});
    chart.SetSlices(slices);
}

} // namespace quillon
