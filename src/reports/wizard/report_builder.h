#pragma once

#include "reportengine/report.h"

#include <functional>
#include <set>

namespace quillon {

/// A band that the create-report wizard offers. Its code is what the wizard finds it by: bands carry it as their tag,
/// queries carry the code of the data band that they feed, and memos carry it at the end of their tag text.
struct TWizardBand {
    int Code;
    QString Caption;
    /// Decides the order of the report's list and the band's place on the page.
    int Position;
    TBandKind Kind;
};

/// In the order of their codes.
const std::vector<TWizardBand>& WizardBands();
const TWizardBand* FindWizardBand(int code);

enum class TReportStyle { Simple, Vertical, Horizontal, Grid, VerticalStrip, HorizontalStrip };

/// A paper of the finish page: its page code, caption and size in millimetres (0 for the custom one).
struct TWizardPaper {
    int Code;
    QString Caption;
    double Width;
    double Height;
};

inline constexpr int CustomPaperCode = 256;
const std::vector<TWizardPaper>& WizardPapers();

/// The options of the finish page as typed. Lengths are millimetres, as the page keeps them.
struct TReportPageOptions {
    int PaperCode = 9;
    QString Width;
    QString Height;
    bool Landscape = false;
    /// The report page goes on where a report page before it ended.
    bool PrintOnPreviousPage = false;
    QString Left = "10", Top = "10", Right = "10", Bottom = "10";
    /// The data bands print in this many columns this far apart; 0 or 1 for none.
    int Columns = 0;
    QString Gap = "0";
    bool TwoPass = false;
    bool PageNumbering = false;
};

/// What the create-report wizard builds: the bands chosen, a database component and one query for each data band,
/// memos for their fields, a style and the page. No widgets; the wizard shows it and asks its questions.
class TReportBuilder {
public:
    /// `database` is the component that the first query gets: its name, and the registration's name and login.
    explicit TReportBuilder(std::function<TReportDatabase()> database, std::function<QString()> queryName);

    TReport Report;

    /// Empties the report to its two pages and every band back to the available list.
    void Reset();
    /// Codes, the available list by code and the report's by position.
    std::vector<int> AvailableList() const;
    std::vector<int> ReportList() const;
    bool IsAvailable(int code) const;
    bool InReport(int code) const { return m_inReport.contains(code); }

    /// Only available bands move.
    void Add(const std::vector<int>& codes);
    void AddAll() { Add(AvailableList()); }
    /// The codes together with the bands of the report that depend on them.
    std::vector<int> WithDependants(const std::vector<int>& codes) const;
    /// Whether removing them clears data sets of other bands, which the user is asked about.
    bool RemovalClearsOthers(const std::vector<int>& codes) const;
    void Remove(const std::vector<int>& codes);

    /// The data bands get their query in turn: master data first, then detail, then subdetail.
    bool CanEdit(int code) const;
    bool HasQuery(int code) const { return Query(code) != nullptr; }
    const TReportDataSet* Query(int code) const;
    QString QuerySQL(int code) const;
    /// Gives the band this query, whose fields are those; lays them out as columns of the band and its header.
    void SetQuery(int code, const QString& sql, const QStringList& fields);
    /// Whether clearing the band's query clears those of other bands too.
    bool ClearingClearsOthers(int code) const;
    /// Takes the query from the band and from the bands that depend on it.
    void ClearQuery(int code);
    /// The group header's condition, which the report language must read and whose first field in double quotes the
    /// master query has: the master query is then sorted by it. False, and nothing changed, otherwise.
    bool SetGroupCondition(const QString& condition);
    /// The fields that a group condition may name, as the condition names them: <query."field">.
    QStringList GroupConditionFields() const;
    QString GroupCondition() const;

    TReportStyle Style = TReportStyle::Simple;
    void ApplyStyle(TReportStyle style);

    /// Puts the page options into the report, and the page numbers into the page footer when it is asked for. In
    /// columns, the fields of a band share the width of one column.
    void Finish(const TReportPageOptions& options);
    /// The columns and their gap of the first data band, as the finish page starts from them.
    std::pair<int, double> DataColumns() const;

    static constexpr double PixelsPerMillimetre = 3.77953;

private:
    TReportPage& ReportPage();
    TReportPage& DataPage();
    TReportBand* Band(int code);
    TReportDataSet* EditableQuery(int code);
    void PlaceBand(const TWizardBand& band);
    void ClearMemos(int code);
    void LayOutColumns(int code);
    void EnsureDatabase();
    void AddScriptLine(const QString& component);
    void RemoveScriptLine(const QString& component);
    TReportObject& AddMemo(TReportBand& band, double x, double width, const QString& tag, const QString& text);

    std::function<TReportDatabase()> m_database;
    std::function<QString()> m_queryName;
    std::set<int> m_inReport;
    /// The fields of each band's query, as its last refresh gave them.
    std::map<int, QStringList> m_fields;
};

} // namespace quillon
