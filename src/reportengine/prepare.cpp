/*
 * Runs a report against its data and yields finished pages, which are kept, or painted into a PDF
 * as they come. For each report page TRun builds a tree of data bands, compiles the objects, ties
 * aggregates to bands and then walks the rows, printing bands at a current height and starting
 * pages or columns as room runs out. A band is first laid out with its texts evaluated, then
 * placed. TReportPreparer makes a run without output beforehand when the count of pages is asked
 * for. A TRun serves one run, since its page number, totals and data sets carry on between pages.
 */
#include "reportengine/prepare.h"

#include "dataset/memory_data_set.h"
#include "foundation/localized_text.h"
#include "oracle/data_set.h"
#include "reportengine/engine_language.h"
#include "reportengine/expression.h"
#include "reportengine/text_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <map>

namespace quillon {

namespace {

// Thrown to leave the nested walk over the rows at once; Execute catches it.
struct TCancelledRun {};

/// Whether any expression of the report may ask for the count of pages, which only a first run can tell.
bool MentionsPageCount(const TReport& report)
{
    // Looks for the word anywhere, even inside plain text; a false hit merely costs an extra run.
    const auto mentions = [](const QString& expression) {
        return expression.contains("TotalPages", Qt::CaseInsensitive);
    };
    for (const TReportVariable& variable : report.Variables)
        if (mentions(variable.Value))
            return true;
    for (const TReportPage& page : report.Pages) {
        for (const TReportBand& band : page.Bands) {
            if (mentions(band.Condition))
                return true;
            for (const TReportObject& object : band.Objects)
                if (mentions(object.Text) || mentions(object.HighlightCondition))
                    return true;
        }
        for (const TReportDataSet& dataSet : page.DataSets)
            for (const TReportDataSet::TParameter& parameter : dataSet.Parameters)
                if (mentions(parameter.Expression))
                    return true;
    }
    return false;
}

} // namespace

// The run is itself the context in which expressions are evaluated: fields come from the current
// rows, Page# and Line# from its counters. It holds references to the report and the data, which
// must outlive it, and uses addresses of bands, objects and nodes as keys, so the report must not
// change during a run.
class TReportPreparer::TRun final : public IExpressionContext {
public:
    TRun(const TReport& report, TReportData& data, const std::function<void(TPreparedPage&&)>* sink, int totalPages,
         std::atomic<bool>& cancelled)
        : m_report(report), m_data(data), m_sink(sink), m_totalPages(totalPages), m_cancelled(cancelled)
    {
    }

    // Puts the host's data sets back on their rows before their controls are unlocked, so that the
    // controls do not show the walk. This also happens when an error ends the run.
    ~TRun() override
    {
        for (auto& [name, source] : m_sources)
            if (source.Quiet) {
                if (source.Bookmark != NoBookmark)
                    source.DataSet->GotoBookmark(source.Bookmark);
                source.Quiet.reset();
            }
    }

    // Calls BeginDocument once for each run, so twice for a report that needs its pages counted.
    // The answer is the number of pages begun; when cancelled, a page still in progress is not
    // handed on.
    int Execute()
    {
        if (m_data.BeginDocument)
            m_data.BeginDocument();
        try {
            for (const TReportPage& page : m_report.Pages)
                if (page.Kind == TReportPageKind::Report)
                    RunPage(page);
            if (m_current)
                FinishPage();
        } catch (const TCancelledRun&) {
        }
        return m_pageNumber;
    }

    // A closed data set gives null without a look at the field. While a footer prints, the frozen
    // row takes the place of the current one, which has already moved on.
    TValue FieldValue(const QString& dataSet, const QString& field) override
    {
        TSource& source = SourceOf(dataSet);
        if (!source.DataSet->Active())
            return {};
        const TField* found = source.DataSet->FindField(field);
        if (!found)
            throw EReportError(EngineTr("The data set %s has no field %s", dataSet, field));
        if (source.Frozen)
            return source.Frozen->at(found->Index());
        return source.DataSet->IsEmpty() ? TValue() : found->Value();
    }

    // Built-in names win over variables of the report, and those over values of the host. Both of
    // the former are compared without regard to case. Line# is that of the innermost band whose
    // rows are being walked, and 0 outside of any.
    std::optional<TValue> Variable(const QString& name) override
    {
        const QString upper = name.toUpper();
        if (upper == "PAGE#" || upper == "PAGE")
            return m_pageNumber;
        if (upper == "TOTALPAGES#" || upper == "TOTALPAGES")
            return m_totalPages;
        if (upper == "LINE#" || upper == "LINE")
            return m_active.empty() ? 0 : m_active.back()->Line;
        if (upper == "DATE")
            return TValue(QDate::currentDate());
        if (upper == "TIME" || upper == "NOW")
            return TValue(QDateTime::currentDateTime());
        for (const TReportVariable& variable : m_report.Variables)
            if (variable.Name.compare(name, Qt::CaseInsensitive) == 0)
                return VariableValue(variable);
        if (m_data.GetValue)
            return m_data.GetValue(name);
        return std::nullopt;
    }

    // Finds the total by the address of the node, which CollectAggregates has entered; a node
    // parsed later, such as one in a variable's expression, is not among them.
    TValue Aggregate(const TExpressionNode& node) override
    {
        const auto found = m_accumulatorOf.find(&node);
        if (found == m_accumulatorOf.end())
            throw EReportError(EngineTr("An aggregate is used where it cannot be counted"));
        const TAccumulator& total = m_accumulators[found->second];
        const QString& function = total.Call.Function;
        if (function == "COUNT")
            return total.Rows;
        if (function == "MIN")
            return total.Min;
        if (function == "MAX")
            return total.Max;
        if (function == "SUM")
            return total.Exact ? TValue(total.ExactSum) : TValue(total.Sum);
        // An average of no values is null rather than a division by zero. Rows whose value is null
        // count in Rows but not in Values, so AVG over 10, null and 20 is 15.
        if (total.Values == 0)
            return {};
        return total.Exact ? TValue(total.ExactSum / total.Values) : TValue(total.Sum / double(total.Values));
    }

private:
    // A group of a data band: Condition is evaluated for each row and compared with Last, the
    // value it had when the group's header was last printed.
    struct TGroup {
        const TReportBand* Header;
        const TReportBand* Footer = nullptr;
        TExpression Condition;
        TValue Last{};
    };

    // A data band with what belongs to it. Groups run from the outermost to the innermost,
    // Children are the detail bands run for each row, and Line counts the printed rows since the
    // band was last started.
    struct TDataNode {
        const TReportBand* Band;
        const TReportBand* Header = nullptr;
        const TReportBand* Footer = nullptr;
        std::vector<TGroup> Groups;
        std::vector<std::unique_ptr<TDataNode>> Children;
        TDataNode* Parent = nullptr;
        int Line = 0;
    };

    // A data set as the run uses it. DataSet is what the code works with; Owned is filled as well
    // when the run made the data set, and is empty for one of the host.
    struct TSource {
        const TReportDataSet* Definition = nullptr;
        TDataSet* DataSet = nullptr;
        std::unique_ptr<TDataSet> Owned;
        std::optional<TRow> Frozen;
        /// A data set of the host shows nothing of the walk, and is left on the row where it was.
        std::unique_ptr<TControlsLock> Quiet;
        TBookmark Bookmark = NoBookmark;
    };

    // The running total of one aggregate. Rows of the band Over feed it; after the band ResetAfter
    // has printed it starts again, and with a null there it runs on without a reset.
    struct TAccumulator {
        TAggregateCall Call;
        const TReportBand* Over;
        const TReportBand* ResetAfter;
        TDecimal ExactSum{};
        double Sum = 0;
        bool Exact = true;
        qint64 Rows = 0;
        qint64 Values = 0;
        TValue Min{};
        TValue Max{};
    };

    /// The rows of a data band: a data set's, or those that the host walks itself.
    struct TCursor {
        TDataSet* DataSet = nullptr;
        const TUserRows* User = nullptr;

        bool Eof() const { return DataSet ? DataSet->IsEmpty() || DataSet->Eof() : User->Eof(); }
        void Next() const { DataSet ? DataSet->Next() : User->Next(); }
    };

    struct TCompiled {
        TTextTemplate Text;
        std::optional<TExpression> Highlight;
    };

    /// The columns of the data band that is printing: where the current one is, and how far down each has come.
    struct TColumns {
        /// Printed over every column.
        const TReportBand* Header;
        int Count;
        /// In pixels.
        double Width;
        double Gap;
        int Index = 0;
        /// Until the header is printed, a band that does not fit goes to the next page.
        bool Started = false;
        /// Where the columns of this page begin, below the header over them.
        double Top = 0;
        double Lowest = 0;

        // With a Width of 200 and a Gap of 10, the column of Index 2 begins at 2 * 210 = 420.
        double Left() const { return Index * (Width + Gap); }
    };

    // Building ----------------------------------------------------------------------------------------------------

    void RunPage(const TReportPage& page)
    {
        // A page that prints on the previous one goes on below what that left, and the sheet ends with its footer.
        const bool continued = m_current && page.PrintOnPreviousPage;
        // Must come before the fields below change, since the open page is finished with the page
        // footer and the area that are set now.
        if (m_current && !continued)
            FinishPage();
        m_page = &page;
        m_area = page.PrintArea();
        m_top.clear();
        m_pageHeader = m_pageFooter = m_title = m_summary = nullptr;
        // The order matters: the aggregates need the owners found by BuildTree and the templates
        // compiled by CompileObjects, and StartPage already lays out the page footer with both.
        BuildTree(page);
        CompileObjects(page);
        CollectAggregates(page);

        // The title stands above the page header on the first page.
        if (!continued)
            StartPage(!m_title);
        if (m_title) {
            PrintBand(*m_title);
            if (m_pageHeader && !continued)
                Place(LayBand(*m_pageHeader));
        }
        for (const auto& node : m_top)
            RunNode(*node);
        if (m_summary)
            PrintBand(*m_summary);
    }

    // Reads the visible bands from top to bottom and lets position decide what belongs together: a
    // header and group headers wait for the next data band, footers go to a data band above them.
    // Of several titles, summaries, page headers or page footers the first one counts.
    void BuildTree(const TReportPage& page)
    {
        std::vector<const TReportBand*> bands;
        for (const TReportBand& band : page.Bands)
            if (band.Visible)
                bands.push_back(&band);
        std::stable_sort(bands.begin(), bands.end(),
                         [](const TReportBand* a, const TReportBand* b) { return a->Top < b->Top; });

        const TReportBand* header = nullptr;
        std::vector<const TReportBand*> groupHeaders;
        TDataNode* lastMaster = nullptr;
        TDataNode* lastDetail = nullptr;
        TDataNode* last = nullptr;
        for (const TReportBand* band : bands) {
            using enum TBandKind;
            switch (band->Kind) {
            case ReportTitle:
                m_title = m_title ? m_title : band;
                break;
            case ReportSummary:
                m_summary = m_summary ? m_summary : band;
                break;
            case PageHeader:
                m_pageHeader = m_pageHeader ? m_pageHeader : band;
                break;
            case PageFooter:
                m_pageFooter = m_pageFooter ? m_pageFooter : band;
                break;
            case Header:
                header = band;
                break;
            case GroupHeader:
                groupHeaders.push_back(band);
                break;
            case MasterData:
            case DetailData:
            case SubdetailData: {
                auto node =
                    std::make_unique<TDataNode>(TDataNode{.Band = band, .Header = std::exchange(header, nullptr)});
                for (const TReportBand* group : std::exchange(groupHeaders, {}))
                    node->Groups.push_back({.Header = group, .Condition = TExpression::Parse(group->Condition)});
                // A detail goes under the last master and a subdetail under the last detail;
                // without one above it, the band is walked at the top level. A new master clears
                // lastDetail, so a subdetail does not slip under an earlier master's detail.
                TDataNode* parent = band->Kind == DetailData      ? lastMaster
                                    : band->Kind == SubdetailData ? lastDetail
                                                                  : nullptr;
                node->Parent = parent;
                last = node.get();
                if (band->Kind == MasterData)
                    lastMaster = last, lastDetail = nullptr;
                else if (band->Kind == DetailData)
                    lastDetail = last;
                (parent ? parent->Children : m_top).push_back(std::move(node));
                break;
            }
            case GroupFooter:
                for (TDataNode* node = last; node; node = node->Parent) {
                    // Searched from the innermost group outwards: with group headers A and B above
                    // the data band, the first group footer closes B and the second A. When all
                    // groups have footers the search goes on with the parent band.
                    const auto open = std::find_if(node->Groups.rbegin(), node->Groups.rend(),
                                                   [](const TGroup& group) { return !group.Footer; });
                    if (open != node->Groups.rend()) {
                        open->Footer = band;
                        m_ownerOf[band] = node;
                        break;
                    }
                }
                break;
            case Footer:
                for (TDataNode* node = last; node; node = node->Parent)
                    if (!node->Footer) {
                        node->Footer = band;
                        m_ownerOf[band] = node;
                        break;
                    }
                break;
            }
        }
    }

    void CompileObjects(const TReportPage& page)
    {
        for (const TReportBand& band : page.Bands)
            for (const TReportObject& object : band.Objects) {
                if (m_compiled.contains(&object))
                    continue;
                // Other kinds of object get an empty template, so that LayBand finds an entry for
                // each object.
                const bool text = object.Kind == TObjectKind::Text || object.Kind == TObjectKind::RichText;
                TCompiled compiled{text ? TTextTemplate::Parse(object.Text, object.AllowExpressions)
                                        : TTextTemplate::Parse({}, false)};
                if (!object.HighlightCondition.isEmpty())
                    compiled.Highlight = TExpression::Parse(object.HighlightCondition);
                m_compiled.emplace(&object, std::move(compiled));
            }
    }

    const TReportBand* FirstDataBand() const { return m_top.empty() ? nullptr : m_top.front()->Band; }

    // Decides which data band feeds each aggregate in the text of an object: the band it names,
    // else the data band that the footer closes, else the data band it stands in, else the first
    // of the page. A SUM in a page footer thus follows the first data band and is not reset.
    void CollectAggregates(const TReportPage& page)
    {
        for (const TReportBand& band : page.Bands)
            for (const TReportObject& object : band.Objects)
                for (const TExpressionNode* node : m_compiled.at(&object).Text.Aggregates()) {
                    const TAggregateCall call = AggregateOf(*node);
                    const TReportBand* over = nullptr;
                    if (!call.Band.isEmpty())
                        over = const_cast<TReportPage&>(page).FindBand(call.Band);
                    else if (const auto owner = m_ownerOf.find(&band); owner != m_ownerOf.end())
                        over = owner->second->Band;
                    else if (band.IsData())
                        over = &band;
                    else
                        over = FirstDataBand();
                    if (!over || !over->IsData())
                        throw EReportError(EngineTr("The aggregate in %s names no data band", object.Name));
                    const bool footer = band.Kind == TBandKind::Footer || band.Kind == TBandKind::GroupFooter;
                    m_accumulatorOf[node] = m_accumulators.size();
                    m_accumulators.push_back({.Call = call, .Over = over, .ResetAfter = footer ? &band : nullptr});
                }
    }

    // Data --------------------------------------------------------------------------------------------------------

    TSource& SourceOf(const QString& userName)
    {
        // Sources are made on first use and kept for the whole run. References to them stay good
        // because a std::map does not move its entries.
        const QString key = userName.toUpper();
        if (const auto found = m_sources.find(key); found != m_sources.end())
            return found->second;
        TSource source;
        source.Definition = const_cast<TReport&>(m_report).FindDataSet(userName);
        using Kind = TDataSetKind;
        // The host's data set of the name takes the place of one that the file counts out.
        const bool hosted = !source.Definition || source.Definition->Kind == Kind::Host
                            || (source.Definition->Kind == Kind::Counted && m_data.FindHosted(userName));
        if (hosted) {
            source.DataSet = m_data.FindHosted(userName);
            if (!source.DataSet)
                throw EReportError(EngineTr("No data set is bound to the name %s", userName));
            // Noted before the walk moves the data set; a closed or empty one has no row to return
            // to.
            if (source.DataSet->Active() && !source.DataSet->IsEmpty())
                source.Bookmark = source.DataSet->Bookmark();
            source.Quiet = std::make_unique<TControlsLock>(*source.DataSet);
        } else if (source.Definition->Kind == Kind::Counted) {
            source.Owned = Counted(source.Definition->RangeEndCount);
        } else {
            auto query = std::make_unique<TOracleDataSet>(SessionOf(*source.Definition), source.Definition->SQL);
            query->Unidirectional = true;
            source.Owned = std::move(query);
        }
        if (source.Owned)
            source.DataSet = source.Owned.get();
        return m_sources.emplace(key, std::move(source)).first->second;
    }

    // A data set of numbered rows: 3 gives the rows 1, 2 and 3, while zero or less gives none.
    static std::unique_ptr<TDataSet> Counted(int rows)
    {
        auto counted = std::make_unique<TMemoryDataSet>(QList<TFieldDef>{{"N", TFieldType::ftInteger}});
        for (int row = 1; row <= std::max(rows, 0); ++row)
            counted->AppendRecord({row});
        return counted;
    }

    // The report's own database comes first, through the connect function of the data or else the
    // global hook; when that yields no session, the one of the data is used.
    TOracleSession* SessionOf(const TReportDataSet& query)
    {
        TOracleSession* session = nullptr;
        if (const TReportDatabase* database = const_cast<TReport&>(m_report).FindDatabase(query.Database)) {
            const auto& connect = m_data.Connect ? m_data.Connect : ReportDatabaseConnectHook;
            if (connect)
                session = connect(*database);
        }
        session = session ? session : m_data.Session;
        if (!session)
            throw EReportError(EngineTr("The query %s has no connection to a database", query.UserName));
        return session;
    }

    // Puts the rows of the band at their start. For a query of the run this means executing it
    // again with parameters from the current rows, which is how a detail follows its master, so
    // the master must stand on its row by then.
    TCursor OpenFor(TDataNode& node)
    {
        const TReportBand& band = *node.Band;
        if (band.DataSet.isEmpty()) {
            // The # keeps the rows of a band apart from a data set that bears the same name.
            TSource& counted = m_sources[u'#' + band.Name.toUpper()];
            if (!counted.DataSet) {
                counted.Owned = Counted(band.RowCount);
                counted.DataSet = counted.Owned.get();
            }
            counted.DataSet->First();
            return {counted.DataSet};
        }
        if (const TUserRows* user = m_data.FindUserRows(band.DataSet)) {
            if (!user->First || !user->Next || !user->Eof)
                throw EReportError(EngineTr("The rows of %s cannot be walked", band.DataSet));
            user->First();
            return {nullptr, user};
        }
        TSource& source = SourceOf(band.DataSet);
        auto* query = dynamic_cast<TOracleDataSet*>(source.DataSet);
        // A query of the host is not closed or given parameters here; it is opened if closed, else
        // taken back to its first row.
        if (query && source.Owned) {
            query->Close();
            query->Variables.Clear();
            for (const QString& name : FindVariables(query->SQL()))
                query->Variables.Set(name, ParameterValue(*source.Definition, name));
            query->Open();
        } else if (!source.DataSet->Active()) {
            source.DataSet->Open();
        } else {
            source.DataSet->First();
        }
        return {source.DataSet};
    }

    /// A parameter's expression, or else the master's field of the same name.
    TValue ParameterValue(const TReportDataSet& query, const QString& variable)
    {
        const QString bare = variable.mid(variable.startsWith(u':') ? 1 : 0);
        for (const TReportDataSet::TParameter& parameter : query.Parameters) {
            const QString name = parameter.Name.mid(parameter.Name.startsWith(u':') ? 1 : 0);
            // A parameter that is listed with an empty expression is null and does not fall back
            // on the master.
            if (name.compare(bare, Qt::CaseInsensitive) == 0)
                return parameter.Expression.trimmed().isEmpty()
                           ? TValue()
                           : TExpression::Parse(parameter.Expression).Evaluate(*this);
        }
        if (!query.Master.isEmpty()) {
            TSource& master = SourceOf(query.Master);
            if (master.DataSet->Active() && master.DataSet->FindField(bare))
                return FieldValue(query.Master, bare);
        }
        return {};
    }

    // The expression is parsed and evaluated anew for each use, so it sees the current row. A
    // value that is no valid expression, such as plain words, stands for itself as text.
    // Evaluation may come back here through Variable, hence the count of depth.
    TValue VariableValue(const TReportVariable& variable)
    {
        if (m_variableDepth > 20)
            throw EReportError(EngineTr("The variable %s refers to itself", variable.Name));
        ++m_variableDepth;
        TValue value;
        try {
            value = TExpression::Parse(variable.Value).Evaluate(*this);
        } catch (const EReportError&) {
            value = variable.Value;
        }
        --m_variableDepth;
        return value;
    }

    // Running -----------------------------------------------------------------------------------------------------

    void RunNode(TDataNode& node, std::optional<TCursor> opened = std::nullopt)
    {
        // The parent passes the cursor it has already opened, since opening again would run the
        // query a second time.
        const TCursor rows = opened ? *opened : OpenFor(node);
        // Without rows the band prints nothing, neither header nor footer.
        if (rows.Eof())
            return;
        TSource* source = node.Band->DataSet.isEmpty() || rows.User ? nullptr : &SourceOf(node.Band->DataSet);
        m_active.push_back(&node);
        node.Line = 0;
        const bool columned = !m_columns && node.Band->Columns > 1;
        // Comes before the header prints, so that Place recognises it and repeats it over each
        // column; the columns themselves start below it.
        if (columned)
            BeginColumns(node);
        if (node.Header) {
            PrintBand(*node.Header);
            if (node.Header->ReprintOnNewPage)
                m_reprinted.push_back(node.Header);
        }
        if (columned)
            StartColumns();
        std::optional<TRow> previous;
        for (; !rows.Eof(); rows.Next()) {
            if (m_cancelled)
                throw TCancelledRun{};
            // A row whose details are all empty is left out unless the band asks for it.
            std::vector<TCursor> details;
            bool anyDetail = node.Children.empty() || node.Band->PrintIfDetailEmpty;
            for (const auto& child : node.Children) {
                details.push_back(OpenFor(*child));
                anyDetail = anyDetail || !details.back().Eof();
            }
            if (!anyDetail)
                continue;
            // The order of these steps carries the totals: old group footers print and reset
            // before the new row is counted, and the band itself prints after it, so a running SUM
            // includes its own row. Line is raised after StartGroups, which takes 0 for the first
            // row.
            StartGroups(node, source, previous);
            ++node.Line;
            if (node.Band->StartNewPage && m_bandsOnPage && node.Line > 1)
                NewPage();
            Accumulate(*node.Band);
            PrintBand(*node.Band);
            for (size_t child = 0; child < node.Children.size(); ++child)
                RunNode(*node.Children[child], details[child]);
            // Footers show the last row passed, so a copy is kept, but only where a footer or a
            // group may need it.
            if (source && (!node.Groups.empty() || node.Footer))
                previous = rows.DataSet->CurrentRow();
        }
        // The data set now stands behind its last row; until this method ends, its fields are read
        // from the kept row.
        const auto frozen = Freeze(source, previous);
        for (auto group = node.Groups.rbegin(); group != node.Groups.rend(); ++group)
            if (group->Footer)
                PrintBand(*group->Footer);
        // The footer stands below the longest column, across the page.
        if (columned)
            EndColumns();
        if (node.Footer)
            PrintBand(*node.Footer);
        if (node.Header && node.Header->ReprintOnNewPage)
            m_reprinted.pop_back();
        m_active.pop_back();
    }

    /// Lets the values of a row that has been passed show in footers.
    using TFrozen = std::unique_ptr<TSource, void (*)(TSource*)>;

    TFrozen Freeze(TSource* source, const std::optional<TRow>& row)
    {
        if (source && row)
            source->Frozen = row;
        // The pointer owns nothing: its deleter merely thaws the source when the scope is left,
        // also by an error.
        return TFrozen(source, [](TSource* held) {
            if (held)
                held->Frozen.reset();
        });
    }

    // Finds the outermost group whose value changed and renews it with all groups inside it. With
    // groups country and city, a new city prints the city footer and header; a new country prints
    // the footers of city and country, then the headers of country and city. The values are all
    // evaluated first, before any printing.
    void StartGroups(TDataNode& node, TSource* source, const std::optional<TRow>& previous)
    {
        const bool first = node.Line == 0;
        size_t changed = node.Groups.size();
        std::vector<TValue> values;
        for (size_t index = 0; index < node.Groups.size(); ++index) {
            values.push_back(node.Groups[index].Condition.Evaluate(*this));
            if (changed == node.Groups.size() && (first || values.back() != node.Groups[index].Last))
                changed = index;
        }
        if (changed == node.Groups.size())
            return;
        if (!first) {
            // Ends with the block, so that the headers below show the new row.
            const auto frozen = Freeze(source, previous);
            for (size_t index = node.Groups.size(); index-- > changed;)
                if (node.Groups[index].Footer)
                    PrintBand(*node.Groups[index].Footer);
        }
        for (size_t index = changed; index < node.Groups.size(); ++index) {
            node.Groups[index].Last = values[index];
            PrintBand(*node.Groups[index].Header);
        }
    }

    void Accumulate(const TReportBand& band)
    {
        for (TAccumulator& total : m_accumulators) {
            if (total.Over != &band)
                continue;
            ++total.Rows;
            if (!total.Call.Argument)
                continue;
            const TValue value = EvaluateNode(*total.Call.Argument, *this);
            if (value.IsNull())
                continue;
            ++total.Values;
            if (total.Values == 1 || CompareValues(value, total.Min) < 0)
                total.Min = value;
            if (total.Values == 1 || CompareValues(value, total.Max) > 0)
                total.Max = value;
            if (total.Call.Function != "SUM" && total.Call.Function != "AVG")
                continue;
            const bool exact = value.GetIf<qint64>() || value.GetIf<TDecimal>();
            // One inexact value, such as a double, makes the total inexact until its reset; Sum
            // has been kept all along and takes over with the earlier values in it.
            total.Exact = total.Exact && exact;
            if (total.Exact)
                total.ExactSum = total.ExactSum + value.ToDecimal();
            total.Sum += value.ToDouble();
        }
    }

    // Pages -------------------------------------------------------------------------------------------------------

    void StartPage(bool withHeader = true)
    {
        // Raised first, since the footer and headers laid out below may print the page number.
        ++m_pageNumber;
        m_current = TPreparedPage{.Size = m_page->PaperPixels()};
        m_y = m_area.top();
        m_bottom = m_area.bottom();
        // Laid out just for its height, to keep that room free; FinishPage lays it out again with
        // the values of then.
        if (m_pageFooter)
            m_bottom -= LayBand(*m_pageFooter).Height;
        // Headers go through Place and do not count as bands, so an unsplit band too tall for a
        // page is printed on a fresh page instead of being sent on forever.
        m_bandsOnPage = false;
        m_x = 0;
        if (m_pageHeader && withHeader)
            Place(LayBand(*m_pageHeader));
        for (const TReportBand* header : m_reprinted)
            Place(LayBand(*header));
        if (m_columns && m_columns->Started)
            StartColumns();
    }

    void FinishPage()
    {
        m_x = 0;
        if (m_pageFooter) {
            TLaidBand footer = LayBand(*m_pageFooter);
            m_y = m_area.bottom() - footer.Height;
            Place(std::move(footer));
        }
        if (m_sink && *m_sink)
            (*m_sink)(std::move(*m_current));
        m_current.reset();
        if (m_cancelled)
            throw TCancelledRun{};
    }

    void NewPage()
    {
        FinishPage();
        StartPage();
    }

    /// The next column of the page, or the first of the next page.
    void NextColumn()
    {
        if (!m_columns || !m_columns->Started || m_columns->Index + 1 >= m_columns->Count) {
            NewPage();
            return;
        }
        ++m_columns->Index;
        m_x = m_columns->Left();
        m_y = m_columns->Top;
        m_bandsOnPage = false;
    }

    void BeginColumns(const TDataNode& node)
    {
        const TReportBand& band = *node.Band;
        m_columns = TColumns{.Header = node.Header,
                             .Count = band.Columns,
                             .Width = band.ColumnWidthPixels(m_area.width()),
                             .Gap = band.ColumnGapPixels()};
    }

    /// The columns begin where the page has come to, in the first of them.
    void StartColumns()
    {
        m_columns->Started = true;
        m_columns->Index = 0;
        m_columns->Top = m_columns->Lowest = m_y;
        m_x = 0;
    }

    void EndColumns()
    {
        m_y = std::max(m_y, m_columns->Lowest);
        m_x = 0;
        m_columns.reset();
        // The columns above count as content even if the last one was still empty, so a footer
        // that does not fit may move to a new page.
        m_bandsOnPage = true;
    }

    struct TLaidBand {
        const TReportBand* Band;
        double Height;
        std::vector<TPreparedItem> Items;
    };

    // Evaluates the texts and settles the sizes without printing. Items are shifted by the left
    // margin, but their tops stay relative to the band; Place adds the current height and column.
    // It may run more than once for a band that prints once, and BeforePrint is called each time.
    TLaidBand LayBand(const TReportBand& band)
    {
        TLaidBand laid{&band, std::max(0.0, band.Height), {}};
        laid.Items.reserve(band.Objects.size());
        for (const TReportObject& object : band.Objects) {
            TPreparedItem item{.Object = &object, .Rect = object.Rect.translated(m_area.left(), 0)};
            const TCompiled& compiled = m_compiled.at(&object);
            if (object.Kind == TObjectKind::Text && !object.DataSet.isEmpty() && !object.DataField.isEmpty())
                item.Text = PrintedValue(FieldValue(object.DataSet, object.DataField));
            else if (object.Kind == TObjectKind::Text || object.Kind == TObjectKind::RichText)
                item.Text = compiled.Text.Evaluate(*this);
            if (compiled.Highlight)
                item.Highlighted = compiled.Highlight->Evaluate(*this).ToBool();
            // Comes before the measuring, so a text changed by the host gets its own size.
            if (m_data.BeforePrint)
                m_data.BeforePrint(object, item.Text);
            const bool text = object.Kind == TObjectKind::Text || object.Kind == TObjectKind::RichText;
            if (object.Kind == TObjectKind::Text && object.AutoWidth)
                item.Rect.setWidth(TextWidth(object, item.Text));
            if (band.Stretched && text && object.Stretch != TStretchMode::None) {
                const double needed = object.Kind == TObjectKind::Text ? TextHeight(object, item.Text)
                                                                       : RichTextHeight(object, item.Text);
                if (needed > item.Rect.height() || object.Stretch == TStretchMode::MaxHeight)
                    item.Rect.setHeight(
                        std::max(needed, object.Stretch == TStretchMode::MaxHeight ? 0.0 : item.Rect.height()));
                // The band grows to hold the stretched object and does not shrink.
                laid.Height = std::max(laid.Height, item.Rect.bottom());
            }
            laid.Items.push_back(std::move(item));
        }
        return laid;
    }

    const QFontMetricsF& MetricsOf(const TReportObject& object)
    {
        // Measuring is repeated for each row, so the metrics of an object's font are kept.
        auto metrics = m_metrics.find(&object);
        if (metrics == m_metrics.end())
            metrics = m_metrics.emplace(&object, QFontMetricsF(object.Font.ToQFont())).first;
        return metrics->second;
    }

    /// Of its longest line.
    double TextWidth(const TReportObject& object, const QString& text)
    {
        return std::ceil(MetricsOf(object).boundingRect(QRectF(0, 0, 1e6, 1e6), 0, text).width()) + 2 * TextGap;
    }

    double TextHeight(const TReportObject& object, const QString& text)
    {
        const QFontMetricsF& metrics = MetricsOf(object);
        const double width = std::max(1.0, object.Rect.width() - 2 * TextGap);
        const int flags = object.WordWrap ? Qt::TextWordWrap : 0;
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, text).height() + 2 * TextGapY;
    }

    static double RichTextHeight(const TReportObject& object, const QString& html)
    {
        QTextDocument document;
        LayOutRichText(document, object, html);
        return document.size().height();
    }

    /// Where a band that runs over pages may be cut: below each line of its tallest rich text, in the band's
    /// coordinates. The text is laid out once.
    static std::vector<double> LineEnds(const TLaidBand& laid)
    {
        const TPreparedItem* tallest = nullptr;
        for (const TPreparedItem& item : laid.Items)
            if (item.Object->Kind == TObjectKind::RichText && (!tallest || item.Rect.height() > tallest->Rect.height()))
                tallest = &item;
        std::vector<double> ends;
        if (!tallest)
            return ends;
        QTextDocument document;
        LayOutRichText(document, *tallest->Object, tallest->Text);
        QAbstractTextDocumentLayout& layout = *document.documentLayout();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const double top = tallest->Rect.top() + layout.blockBoundingRect(block).top();
            const QTextLayout& lines = *block.layout();
            for (int n = 0; n < lines.lineCount(); ++n)
                ends.push_back(top + lines.lineAt(n).y() + lines.lineAt(n).height());
        }
        return ends;
    }

    /// The part of a laid band between two of its heights, placed at the current height.
    void PlacePiece(const TLaidBand& laid, double from, double to)
    {
        for (const TPreparedItem& item : laid.Items) {
            // A rich text is cut to the piece: with top 10 and bottom 110, the piece from 60 to
            // 110 shows it from 60, and its Offset grows by 50, the height already printed. The
            // test for other objects includes from but not to, so one that begins exactly at a cut
            // prints once, on the later piece.
            const bool rich = item.Object->Kind == TObjectKind::RichText;
            const double top = std::max(item.Rect.top(), from);
            const double bottom = std::min(item.Rect.bottom(), to);
            // Other objects print whole, on the piece where they begin.
            if (rich ? bottom <= top : item.Rect.top() < from || item.Rect.top() >= to)
                continue;
            TPreparedItem piece = item;
            if (rich) {
                piece.Rect.setTop(top);
                piece.Rect.setBottom(bottom);
                piece.Offset = item.Offset + top - item.Rect.top();
            }
            piece.Rect.translate(m_x, m_y - from);
            if (m_sink && *m_sink)
                m_current->Items.push_back(std::move(piece));
        }
        m_y += to - from;
        if (m_columns)
            m_columns->Lowest = std::max(m_columns->Lowest, m_y);
    }

    void PrintSplitBand(const TLaidBand& laid)
    {
        const std::vector<double> ends = LineEnds(laid);
        // Each turn either prints a piece or moves on to a fresh page or column, where the next
        // turn prints. With line ends 20, 40 and 60 and room for 50, the first piece ends at 40.
        // The band is not laid out again between pieces, so its texts stay as they were at the
        // start.
        for (double done = 0;;) {
            const double room = m_bottom - m_y;
            // The 0.01 absorbs rounding in sums of heights, so a band that fits exactly is not
            // moved.
            if (laid.Height - done <= room + 0.01) {
                PlacePiece(laid, done, laid.Height);
                return;
            }
            // The last line that ends on this page; a line taller than a whole page is cut where the page ends.
            const auto fits = std::upper_bound(ends.begin(), ends.end(), done + room + 0.01);
            double cut = fits == ends.begin() ? done : *std::prev(fits);
            if (cut <= done + 0.01) {
                if (m_bandsOnPage) {
                    NextColumn();
                    continue;
                }
                cut = done + room;
            }
            PlacePiece(laid, done, cut);
            done = cut;
            NextColumn();
        }
    }

    void PrintBand(const TReportBand& band)
    {
        TLaidBand laid = LayBand(band);
        if (band.AllowSplit && m_y + laid.Height > m_bottom + 0.01) {
            PrintSplitBand(laid);
        } else {
            if (m_y + laid.Height > m_bottom + 0.01 && m_bandsOnPage) {
                NextColumn();
                // Laid out again, because a new page may have changed values such as Page#.
                laid = LayBand(band);
            }
            Place(std::move(laid));
        }
        m_bandsOnPage = true;
        // The totals of a footer have been shown by now and start again from nothing; the call and
        // the bands stay.
        for (TAccumulator& total : m_accumulators)
            if (total.ResetAfter == &band)
                total = TAccumulator{.Call = total.Call, .Over = total.Over, .ResetAfter = total.ResetAfter};
    }

    void Place(TLaidBand laid)
    {
        // The header of columns stands over each of them.
        const bool across = m_columns && laid.Band == m_columns->Header;
        const int copies = across ? m_columns->Count : 1;
        // A run that counts pages skips the items but moves m_y all the same, so that its pages
        // break by the same rules.
        for (int column = 0; m_sink && *m_sink && column < copies; ++column)
            for (TPreparedItem& item : laid.Items) {
                // The last copy takes the item itself.
                TPreparedItem placed = column + 1 < copies ? item : std::move(item);
                placed.Rect.translate(across ? column * (m_columns->Width + m_columns->Gap) : m_x, m_y);
                m_current->Items.push_back(std::move(placed));
            }
        m_y += laid.Height;
        if (m_columns)
            m_columns->Lowest = std::max(m_columns->Lowest, m_y);
    }

    const TReport& m_report;
    TReportData& m_data;
    const std::function<void(TPreparedPage&&)>* m_sink;
    int m_totalPages;
    std::atomic<bool>& m_cancelled;

    std::map<const TReportObject*, TCompiled> m_compiled;
    std::map<const TReportObject*, QFontMetricsF> m_metrics;
    std::map<QString, TSource> m_sources;
    std::vector<TAccumulator> m_accumulators;
    std::map<const TExpressionNode*, size_t> m_accumulatorOf;
    std::map<const TReportBand*, TDataNode*> m_ownerOf;
    std::vector<std::unique_ptr<TDataNode>> m_top;
    std::vector<TDataNode*> m_active;
    // A stack: headers of nested bands are added on the way in and taken off on the way out, so a
    // new page repeats them from the outermost inwards.
    std::vector<const TReportBand*> m_reprinted;
    int m_variableDepth = 0;

    const TReportPage* m_page = nullptr;
    QRectF m_area;
    const TReportBand* m_pageHeader = nullptr;
    const TReportBand* m_pageFooter = nullptr;
    const TReportBand* m_title = nullptr;
    const TReportBand* m_summary = nullptr;
    std::optional<TPreparedPage> m_current;
    std::optional<TColumns> m_columns;
    double m_x = 0;
    double m_y = 0;
    double m_bottom = 0;
    int m_pageNumber = 0;
    bool m_bandsOnPage = false;
};

TReportPreparer::TReportPreparer(const TReport& report, TReportData& data) : m_report(report), m_data(data) {}

TReportPreparer::~TReportPreparer() = default;

// The count of the first run is what TotalPages# shows in the second; in the first itself it is 0.
// The data is walked twice then.
int TReportPreparer::Run(const std::function<void(TPreparedPage&&)>& sink)
{
    int total = 0;
    if (MentionsPageCount(m_report)) {
        const std::function<void(TPreparedPage &&)> none;
        total = TRun(m_report, m_data, &none, 0, Cancelled).Execute();
    }
    return TRun(m_report, m_data, &sink, total, Cancelled).Execute();
}

// Items point to the objects of the report, so the report is handed to the prepared pages as a
// shared pointer.
std::unique_ptr<TPreparedReport> PrepareReport(std::shared_ptr<const TReport> report, TReportData& data)
{
    auto prepared = std::make_unique<TPreparedReport>(report);
    TReportPreparer(*report, data).Run([&](TPreparedPage&& page) { prepared->Add(std::move(page)); });
    return prepared;
}

namespace {

/// Writes pages one by one into a file that replaces the target only when it is complete.
class TPdfStream {
public:
    explicit TPdfStream(const QString& fileName) : m_file(fileName)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw EFileError(EngineTr("Cannot write the file %s: %s", fileName, m_file.errorString()));
        m_writer.emplace(&m_file);
        // One unit of the painter is then one pixel of the page, as pages are laid out in 96
        // pixels to the inch.
        m_writer->setResolution(96);
        m_writer->setCreator(QStringLiteral("Quillon for Oracle"));
    }

    void Add(const TPreparedPage& page)
    {
        const QPageSize size(page.Size * 25.4 / 96, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
        // Set before the page begins, since the layout takes effect with the next page; pages may
        // thus differ in size.
        m_writer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        if (!m_painter.isActive()) {
            if (!m_painter.begin(&*m_writer))
                throw EFileError(EngineTr("Cannot write the file %s", m_file.fileName()));
        } else {
            m_writer->newPage();
        }
        page.Paint(m_painter);
    }

    void Commit()
    {
        // A report without pages still gets one blank sheet, because nothing has begun the
        // painter.
        if (!m_painter.isActive())
            Add(TPreparedPage{.Size = QSizeF(210, 297) * TReport::PixelsPerMillimetre});
        // The PDF is completed by ending the painter, and the writer must let go of the file
        // before commit moves it into place.
        m_painter.end();
        m_writer.reset();
        if (!m_file.commit())
            throw EFileError(EngineTr("Cannot write the file %s: %s", m_file.fileName(), m_file.errorString()));
    }

private:
    // Declared in this order so that the painter goes first and the file last when an error cuts
    // the work short; the QSaveFile then drops what was written.
    QSaveFile m_file;
    std::optional<QPdfWriter> m_writer;
    QPainter m_painter;
};

} // namespace

void ExportToPdf(const TPreparedReport& report, const QString& fileName)
{
    TPdfStream pdf(fileName);
    for (int page = 0; page < report.PageCount(); ++page)
        pdf.Add(report.Page(page));
    pdf.Commit();
}

int ExportToPdf(const TReport& report, TReportData& data, const QString& fileName)
{
    // Opened before the run, so a file that cannot be written is reported without running the
    // queries. Pages are painted as they come and not kept.
    TPdfStream pdf(fileName);
    const int pages = TReportPreparer(report, data).Run([&](TPreparedPage&& page) { pdf.Add(page); });
    pdf.Commit();
    return pages;
}

} // namespace quillon
