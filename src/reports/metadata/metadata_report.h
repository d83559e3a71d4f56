#pragma once

// Printed documentation of chosen objects of one database: a report for each kind, laid out in the program or read
// from a template file of the "Reports" folder, walked over the chosen objects by rows that the module answers from
// the metadata. The objects of all kinds make one document, tables first and the other kinds in a fixed order, with
// the pages numbered through. It runs no SQL of its own and has no widgets. GUI thread;
// a window that lets its events through between objects can cancel a build.

#include "foundation/kinds.h"
#include "reportengine/prepared_pages.h"
#include "settings/editor/editor_colors.h"

#include <atomic>
#include <functional>
#include <map>

namespace quillon {

class TOraDatabase;

/// What the report of an object shows; the bits are the stored option numbers.
enum class TPrintOption : int {
    Fields = 0,
    Indices = 1,
    Description = 2,
    DDL = 3,
    ForeignKeys = 4,
    Checks = 5,
    Triggers = 6,
    Keys = 8,
};
using TMetaPrintOptions = quint16;

constexpr TMetaPrintOptions PrintBit(TPrintOption option)
{
    return TMetaPrintOptions(1u << int(option));
}

/// The kinds that have a report, in the order of the document.
const std::vector<ObjectKind>& PrintableKinds();
/// The report of a kind as the program lays it out; the name of its template file on A4 or Letter paper.
TReport MakeKindReport(ObjectKind kind);
QString KindTemplateFile(ObjectKind kind, bool letter);

class TMetadataReports {
public:
    explicit TMetadataReports(TOraDatabase& database);
    ~TMetadataReports();

    /// Queues an object by its qualified name; a kind without a report is left out.
    void AddObject(const QString& name, ObjectKind kind, TMetaPrintOptions options);
    /// Refreshes the chosen objects and makes the document of them all; empty when nothing is queued.
    std::unique_ptr<TPreparedReport> Build();
    /// The document of one kind's objects, without the refresh. "PAGE_NUMBER" of a template counts the pages of the
    /// document, as the program's own page footer does.
    std::unique_ptr<TPreparedReport> BuildKind(ObjectKind kind);

    /// Where templates are looked for; the program's "Reports" folder.
    QString ReportsFolder;
    bool Letter = false;
    TEditorColors Colors;
    /// Where the preview keeps its settings for the document.
    QString SettingsKey = TReport().SettingsKey;
    /// Set from another event of the GUI thread: the build stops at its next row.
    std::atomic<bool> Cancelled = false;
    /// Runs before each object and each kind, where a window lets its events (a Cancel) through.
    std::function<void()> BetweenObjects;
    /// The kinds whose template could not be loaded in the last build, by their captions.
    QStringList MissingKinds;
    /// Objects that could not be found, as the messages say.
    QStringList NotFound;

    /// What "PAGE_NUMBER" prints until the document is complete and its pages are numbered through.
    static constexpr QChar PageNumberMark{0xE000};
    /// Puts each page's number in the place of the marks, and in the program's page footer.
    static void NumberPages(TPreparedReport& document);

private:
    class TRun;
    void Pause();
    std::unique_ptr<TPreparedReport> PrepareKind(ObjectKind kind);
    TOraDatabase& m_database;
    std::map<ObjectKind, std::vector<std::pair<QString, TMetaPrintOptions>>> m_queued;
};

} // namespace quillon
