/*
 * Gathers the choices for a database's HTML site on wizard pages, previews the style sheet on a
 * sample page and makes the site on a worker thread. Choosing a database refills the folder, the
 * head and foot and the two lists, which the user or a template file then changes.
 * CreateWorkThread() copies the choices out of the widgets into the thread, whose Execute() hands
 * them to the report and tells its course through Progress. The preview goes the same way in
 * small: a report subclass writes one fixed page into a temporary folder, and the browser shows
 * what is read back. m_cssFollowsEdits links the style sheet's editor with the template box: a
 * text set while it is off does not count as an edit.
 */
#include "reports/html/html_report_wizard.h"

#include "controls/core/widget_tree.h"

#include "controls/kit.h"
#include "foundation/charsets.h"
#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/gui_queue.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "foundation/text.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "platform/desktop.h"
#include "server/app_consts.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QScopeGuard>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace quillon {
namespace {

using namespace std::chrono_literals;

// The wait for the desktop's answer is cut into slices of this length, so that a terminated run
// stops waiting within about a tenth of a second. A wait of 5 s is at most 50 slices.
constexpr auto OpenerAnswerSlice = 100ms;

/// The sample page of the preview: a table page with every section, as the site writes it.
class TPreviewPage : public THTMLReport {
protected:
    // Called from within THTMLReport::Execute(), after the folder is prepared. The page names
    // itself as previous, index and next page, as no other page exists in the preview folder.
    // ShowPreview() reads the page back under this same file name.
    void Generate() override
    {
        WritePage(
            GetFolder() + "HTMLReport.html", "Table EMPLOYEE", "HTMLReport.css", "Table: EMPLOYEE", "HTMLReport.html",
            "HTMLReport.html", "HTMLReport.html", "Images/", [this](THTMLWriter& writer) {
                // Writes a caption and a table of one heading row and one data row. Nothing
                // compares the two lists, so a caller must give as many cells as columns; a column
                // without a value gets an empty string, as "Default" does under "Fields".
                const auto section = [&](const QString& caption, const QStringList& columns, const QStringList& cells) {
                    writer.WriteHeader(caption);
                    writer.BeginTable("90%");
                    writer.BeginRow();
                    for (const QString& column : columns)
                        writer.WriteHeaderCell({}, column);
                    writer.EndRow();
                    writer.BeginRow();
                    // The cells are plain text and are escaped here: the ">" of "SALARY > 0" would
                    // otherwise go into the page as markup.
                    for (const QString& cell : cells)
                        writer.WriteTextCell(EscapeHtml(cell));
                    writer.EndRow();
                    writer.EndTable();
                    writer.WriteEmptyParagraph();
                };
                writer.WriteHeader("Schema");
                writer.Write("<P CLASS=\"Base\">HR</P>");
                writer.WriteHeader("Descriptions");
                writer.Write("<P CLASS=\"Base\">Everybody on the payroll</P>");
                section("Fields", {"PK", "Name", "Data type", "Not null", "Default", "Description"},
                        {"Yes", "EMPLOYEE_ID", "NUMBER(6,0)", "Yes", "", "The key"});
                section("Primary and Unique Key", {"Name", "Fields", "Primary Key", "Unique Key"},
                        {"EMP_PK", "EMPLOYEE_ID", "Yes", ""});
                section("Foreign Keys", {"Name", "Fields", "FK Table", "FK Fields", "Delete Rule"},
                        {"EMP_DEPT_FK", "DEPARTMENT_ID", "DEPARTMENTS", "DEPARTMENT_ID", "NONE"});
                section("Checks", {"Name", "Condition"}, {"EMP_SALARY_MIN", "SALARY > 0"});
                section("Indices", {"Name", "Schema", "Fields", "Unique"}, {"EMP_NAME_IX", "HR", "LAST_NAME", ""});
                section("Triggers", {"Name", "Schema", "Type", "Enabled"},
                        {"EMP_BI", "HR", "Before Each Row", "Enable"});
                writer.WriteHeader("Definition");
                WriteDDL(writer, "CREATE TABLE HR.EMPLOYEE\r\n(\r\n  EMPLOYEE_ID NUMBER(6,0) NOT NULL,\r\n"
                                 "  LAST_NAME VARCHAR2(25) /* the family name */\r\n);");
            });
    }
};

// The caption is more than a label: SaveTemplate() uses it as the key of a chosen kind and
// LoadTemplate() looks it up again, so a template saved under another wording no longer selects
// the kind.
QString ObjectsCaption(THTMLKind kind)
{
    const QString folder = GetKindFolder(kind);
    return IsDBAOnlyKind(kind) ? folder + " " + Tr("(DBA access only)") : folder;
}

} // namespace

// SetWizardDatabase() calls this again for the previous database and compares the result with the
// text of the folder box, to learn whether the user has changed it. The result must therefore
// depend on nothing that varies between two calls for the same settings.
QString DefaultHTMLReportFolder(const TOraDatabase& database)
{
    QString folder = database.HTMLDir->trimmed();
    if (folder.isEmpty())
        folder = GetOraAppSettings().HTMLDir;
    if (folder.isEmpty())
        folder = GetDataFolder() + "HTMLReport/";
    // The delimiter has to be there before the alias is compared, as the alias is given its own
    // closing "/". With the alias HR, "/srv/site" becomes "/srv/site/HR/", while "/srv/site/hr"
    // only gains its "/", since case is ignored.
    folder = IncludeTrailingPathDelimiter(folder);
    const QString alias = SanitizeFileName(database.Alias) + "/";
    if (!folder.endsWith(alias, Qt::CaseInsensitive))
        folder += alias;
    return folder;
}

// The alias in this text is what SetWizardDatabase() looks for when it decides whether the header
// may be replaced. The three values are filled in by one arg() call, so a "%1" inside a name is
// not taken for a placeholder.
QString DefaultHTMLReportHeader(const TOraDatabase& database)
{
    return QString("%1/%2 - %3").arg(database.Host.Get(), database.Name.Get(), database.Alias.Get());
}

// Gives HTML, not plain text: the link keeps the whole address, while its visible text leaves out
// the scheme and one closing "/". Date and time take the short format of the default locale.
QString DefaultHTMLReportFooter(const QDateTime& now)
{
    const QString site = GetAppConsts().Program.HomePageURL;
    QString shown = site.mid(site.indexOf("//") + 2);
    if (shown.endsWith(u'/'))
        shown.chop(1);
    const QLocale locale;
    return Tr("This file was generated with %s", ProductTitle)
           + QString(" (<A HREF=\"%1\">%2</A>) at %3 %4")
                 .arg(site, shown, locale.toString(now.date(), QLocale::ShortFormat),
                      locale.toString(now.time(), QLocale::ShortFormat));
}

void TOraHTMLReportThread::Execute()
{
    if (!Database)
        throw EAbort();
    // The number of objects is not known yet; OnTotalCount sets the maximum once the report has
    // counted them.
    Progress.Start(0);
    Progress.Status(GetLocalizedText("sPreparing", "Preparing..."));
    // A connection that fails ends the run as failed, with the server's message.
    Database->ConnectOrThrow();
    // The guards run in reverse order on each way out, by return or by exception: the semaphore is
    // released first, and the connection it belongs to is closed after that.
    const auto disconnect = qScopeGuard([this] { Database->Disconnect(); });
    // The run counts as one more user of the database while it lasts.
    Database->AcquireSyncSemaphore();
    const auto release = qScopeGuard([this] { Database->ReleaseSyncSemaphore(); });
    TOraHTMLReport report(*Database);
    report.Folder = Folder;
    report.Schemas = Schemas;
    report.ObjectTypes = Kinds;
    report.HeaderText = Header;
    report.FooterText = Footer;
    report.DDLFontSize = DDLFontSize;
    report.Colors = Colors;
    if (StyleSheet)
        report.StyleSheet = *StyleSheet;
    // The wait comes before the question, so that a run terminated while it was held up ends at
    // this object instead of writing one more page.
    report.OnObjectProgress = [this](const QString& name) {
        Progress.Status(FormatLocalizedText("sHTMLReportGeneratingFmt", "Generating report for '%s'...", name));
        Progress.Step();
        WaitWhileBlocked();
        return Terminated();
    };
    report.OnTotalCount = [this](int total) { Progress.SetMaximum(total); };
    // A collection that is already refreshed gets no status line. For the others the loop goes
    // from the collection back to the report's kinds, as the name to show belongs to the kind;
    // where none matches, the last status stays. The answer makes this a point of cancelling too,
    // before a long load.
    report.OnBeforeLoadCollection = [this](TOraCollectionBase& collection) {
        if (!collection.IsRefreshed())
            for (int n = 0; n < HTMLKindCount; ++n)
                if (GetKindCollection(THTMLKind(n)) == collection.GetItemKind().Collection)
                    Progress.Status(
                        FormatLocalizedText("sRefreshingColl", "Refreshing %s...", GetKindFolder(THTMLKind(n))));
        return Terminated();
    };
    report.Execute();
    // A cancelled run does not arrive as an exception, since the report's Execute() absorbs it;
    // this flag is the sign. Such a run neither opens the site nor reports completion.
    if (report.Canceled) {
        Progress.Interrupted(GetLocalizedText("sInterrupted", "Interrupted by user!"));
        return;
    }
    bool opened = true;
    // The report's own OpenAfterGenerate is left off. Opening happens here instead, where the
    // answer can be waited for and a failure becomes an error line that names the folder.
    if (ShowReport) {
        Progress.Status(GetLocalizedText("sOpeningReport", "Opening report..."));
        const QString index = report.GetFolder() + "Index.html";
        if (!(opened = OpenedOnDesktop(index)))
            Progress.Error(NotOpenedText(index) + " "
                           + FormatLocalizedText("sReportIsInFolder", "The report is in %s", report.GetFolder()));
    }
    // The end counts the error of a report that did not open; the log says success only of a whole success.
    Progress.Completed(opened ? GetLocalizedText("sCompletedSuccessfully", "Process completed successfully!")
                              : QString());
}

// Gives false only when the desktop has answered that it could not open the file. Silence until
// the time is up, or until the run is terminated, counts as opened.
bool TOraHTMLReportThread::OpenedOnDesktop(const QString& file) const
{
    // Shared between this method and the callback, which may run after the method has returned;
    // the callback's copy of the pointer keeps the promise alive until then. Late is atomic
    // because the two sides may be on different threads.
    struct TAnswer {
        std::promise<bool> Opened;
        std::atomic<bool> Late = false;
    };
    const auto answer = std::make_shared<TAnswer>();
    std::future<bool> opened = answer->Opened.get_future();
    ShellOpen(file, {}, [answer, file](bool done) {
        // The answer is stored before Late is read, and below Late is set before the future is
        // looked at for the last time. With either pair turned round, a failure that arrives in
        // between could be told by neither side.
        answer->Opened.set_value(done);
        // An answer that comes once the run has ended is told as the other windows tell it.
        if (answer->Late && !done)
            PostToGui([file] { ShowWarningBox(NotOpenedText(file)); });
    });
    // The desktop's opener tells at its end that it found no program. One that still runs after a while has started
    // the browser, which some openers wait for until the user closes it.
    for (auto waited = 0ms; waited < OpenerWait && !Terminated(); waited += OpenerAnswerSlice)
        if (opened.wait_for(OpenerAnswerSlice) == std::future_status::ready)
            return opened.get();
    // From here a failure is the callback's to tell. The last look without waiting catches an
    // answer that came after the final slice, and is the whole check when OpenerWait is zero.
    answer->Late = true;
    return opened.wait_for(0ms) != std::future_status::ready || opened.get();
}

// Lays out the pages first, then connects the signals, and fills the controls last. The fills that
// would set off handlers are made with signals blocked or with m_cssFollowsEdits still off. No
// database is set here; the caller does that with SetWizardDatabase().
TfmOraHTMLReportWizard::TfmOraHTMLReportWizard(QWidget* parent)
    : TfmThreadedWizard(parent), CSSFrame(new QsciScintilla(tsCSSText))
{
    wipWizard->SetCaption("HTML Report");
    laWelcome->setText(Tr("Welcome to the HTML Report Wizard!") + CrLf
                       + Tr("This wizard allows you to create a detailed HTML report about your database."));
    laWill->hide();
    SetInfoComment(0, Tr("Select the source database and the destination folder"));
    edPath->Dialog.Title = Tr("Browse");
    Lay(tsBegin, Column{laWelcome, Form{{laSourceDB, cbSourceDB}, {laPath, edPath}}, Stretch{}});

    dlObjects->SetLeftCaption(Tr("Available objects"));
    dlObjects->SetRightCaption(Tr("Selected objects"));
    Lay(AddStep(tsObjects, Tr("Select database objects to include into HTML report")), Column{Grow{dlObjects}});
    dlSchemas->SetLeftCaption(Tr("Available schemas"));
    dlSchemas->SetRightCaption(Tr("Selected schemas"));
    Lay(AddStep(tsSchemas, Tr("Select schemas to extract the objects from")), Column{Grow{dlSchemas}});
    for (TExtraDualList* list : {dlObjects, dlSchemas}) {
        list->SetButtonCaptions({Tr("Add all"), Tr("Add selected"), Tr("Remove selected"), Tr("Remove all")});
        connect(list, &TExtraDualList::Changed, this, [this] { UpdateButtons(); });
    }

    // "Custom" takes index 0, which moves each built-in style sheet one place down: the one at
    // index 0 of ReportStyleSheetNames() is entry 1 here. ChooseStyleSheet() and LoadTemplate()
    // count on this shift.
    cbCSSTemplate->addItem(Tr("Custom"));
    cbCSSTemplate->addItems(ReportStyleSheetNames());
    Lay(tsCSSPreview, Column{Row{laCSSTemplate, cbCSSTemplate, Stretch{}}, Grow{wbHTMLReport}});
    CSSFrame->setObjectName("CSSFrame");
    auto* lexer = new QsciLexerCSS(CSSFrame);
    lexer->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lexer->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    CSSFrame->setLexer(lexer);
    CSSFrame->setUtf8(true);
    CSSFrame->setEolMode(QsciScintilla::EolWindows);
    Lay(tsCSSText, Column{Row{buOpenCSS, buSaveCSS, Stretch{}}, Grow{CSSFrame}});
    dlgOpenCSS = dlgSaveCSS = {.Filter = "CSS Files (*.css)|*.css|All Files (*.*)|*.*", .DefaultExtension = "css"};
    // Loading goes through the editor's textChanged like typing, so the text becomes an edit and
    // the box turns to "Custom". A cancelled dialog gives no name and changes nothing.
    When(buOpenCSS, &QToolButton::clicked, [this] {
        if (const std::optional<QString> fileName = PromptOpenFile(this, dlgOpenCSS)) {
            dlgOpenCSS.FileName = *fileName;
            LoadStyleSheet(*fileName);
        }
    });
    When(buSaveCSS, &QToolButton::clicked, [this] {
        if (const std::optional<QString> fileName = PromptSaveFile(this, dlgSaveCSS)) {
            dlgSaveCSS.FileName = *fileName;
            SaveStyleSheet(*fileName);
        }
    });
    // Each change of the box starts the timer afresh. Three wheel steps 200 ms apart thus apply
    // one template, 500 ms after the last step, and the handler reads the index as it stands then.
    tiChangeTemplate->setInterval(500);
    tiChangeTemplate->setSingleShot(true);
    When(tiChangeTemplate, &QTimer::timeout, [this] { ChooseStyleSheet(cbCSSTemplate->currentIndex()); });
    // Over the preview the wheel does not scroll; while the template box has the focus it goes there instead.
    wbHTMLReport->viewport()->installEventFilter(this);
    pcCSSEditor->addTab(tsCSSPreview, Tr("CSS Preview"));
    pcCSSEditor->addTab(tsCSSText, Tr("CSS Text"));
    Lay(AddStep(tsCSS, Tr("Specify Cascading Style Sheet (CSS) for HTML report")), Column{Grow{pcCSSEditor}});

    for (QPlainTextEdit* memo : {mmHeader, mmFooter}) {
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    tbDDLFontSize->setOrientation(Qt::Horizontal);
    tbDDLFontSize->setRange(0, 3);
    tbDDLFontSize->setValue(1);
    tbDDLFontSize->setTickPosition(QSlider::TicksBelow);
    Lay(AddStep(tsHeaders, Tr("Select additional report options ")),
        Column{laHeader, Grow{mmHeader}, laFooter, Grow{mmFooter},
               Row{laDDLFontSize, laSmall, Grow{tbDDLFontSize}, laLarge}, laSizeNote});

    SetInfoComment(tsFinish->PageIndex(), Tr("Click the Run button for creating report"));
    laReady->setText(Tr("Click the \"Run\" button to start the process"));
    Lay(tsFinish, Column{laReady, chShowReport, cbCloseWizard, Grow{ProgressFrame}});

    setMinimumSize(600, 430);
    SetHelpContext(this, 9160);
    for (const auto& [page, topic] : {std::pair{tsBegin, 9161},
                                      {tsObjects, 9161},
                                      {tsSchemas, 9162},
                                      {tsCSS, 9164},
                                      {tsHeaders, 9165},
                                      {tsFinish, 9166}})
        SetHelpContext(page, topic);

    dlgLoadTemplate.Filter = dlgSaveTemplate.Filter = "HTML Report Templates (*.rtp)|*.rtp|All Files (*.*)|*.*";
    dlgLoadTemplate.DefaultExtension = dlgSaveTemplate.DefaultExtension = "rtp";

    // An empty box leaves the wizard's database as it was, but the buttons are still updated, as
    // CanGoNext() asks the box and not the wizard's database.
    connect(cbSourceDB, &QComboBox::currentIndexChanged, this, [this] {
        if (TOraDatabase* database = SourceDatabase())
            SetWizardDatabase(database);
        UpdateButtons();
    });
    connect(edPath, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(cbCSSTemplate, &QComboBox::currentIndexChanged, this, [this] { tiChangeTemplate->start(); });
    // Any change of text while the flag is on is taken as the user's. The box is turned to
    // "Custom" with its signals blocked, or each keystroke would start the template timer and have
    // the preview written again.
    connect(CSSFrame, &QsciScintilla::textChanged, this, [this] {
        if (!m_cssFollowsEdits)
            return;
        m_cssEdited = true;
        const QSignalBlocker blocker(cbCSSTemplate);
        cbCSSTemplate->setCurrentIndex(0);
    });
    // Typing in the text tab does not redraw the preview; going back to the preview tab does, and
    // picks up changes of the head, the foot and the DDL size as well.
    connect(pcCSSEditor, &QTabWidget::currentChanged, this, [this] {
        if (pcCSSEditor->currentWidget() == tsCSSPreview)
            ShowPreview();
    });

    FillDatabases();
    {
        const QSignalBlocker blocker(cbCSSTemplate);
        cbCSSTemplate->setCurrentIndex(1);
    }
    // The text is set before the flag goes on, so the initial style sheet is not an edit.
    // m_cssEdited stays false, and a template saved now holds the number of the choice without the
    // lines.
    CSSFrame->setText(DefaultReportStyleSheet().join("\r\n") + "\r\n");
    m_cssFollowsEdits = true;
    ShowPreview();
}

QString TfmOraHTMLReportWizard::GetWizardCaption() const
{
    const TOraDatabase* database = GetWizardDatabase();
    return database ? FormatLocalizedText("sHtmlReportWizardFmt", "HTML Report Wizard - [%s]", database->Alias.Get())
                    : GetLocalizedText("sHtmlReportWizard", "HTML Report Wizard");
}

QIcon TfmOraHTMLReportWizard::GetImage() const
{
    return Icon("text-html");
}

// Blocked because clear() and the first addItem() both change the current index, which would call
// SetWizardDatabase() from a half-filled box. The alias is stored as item data too, and that is
// what SourceDatabase() reads.
void TfmOraHTMLReportWizard::FillDatabases()
{
    const QSignalBlocker blocker(cbSourceDB);
    cbSourceDB->clear();
    for (TOraDatabase& database : dmGlobal().GetDatabases())
        if (database.IsConnected())
            cbSourceDB->addItem(database.Alias, database.Alias.Get());
}

// Looks the database up by alias on each call rather than keeping a pointer, so the answer follows
// the global list. An empty box gives null.
TOraDatabase* TfmOraHTMLReportWizard::SourceDatabase() const
{
    const QString alias = cbSourceDB->currentData().toString();
    return alias.isEmpty() ? nullptr : dmGlobal().GetDatabases().FindByAlias(alias);
}

// Moves the wizard to another database and takes along the texts that still belong to the old one.
// What follows must be decided before the base class is called, because GetWizardDatabase() names
// the new database afterwards. Null and the present database are ignored.
void TfmOraHTMLReportWizard::SetWizardDatabase(TOraDatabase* database)
{
    TOraDatabase* previous = GetWizardDatabase();
    if (!database || database == previous)
        return;
    const QString oldAlias = previous ? previous->Alias.Get() : QString();
    // The first database fills the header in any case. Later the old alias is the test: changing
    // from HR to SALES replaces "host1/ORCL - HR", and also a longer text that mentions HR, while
    // a header without it is kept.
    const bool headerFollows = !previous || mmHeader->toPlainText().contains(oldAlias);
    const bool footerFollows = !previous || mmFooter->toPlainText().contains(oldAlias);
    const QString folder = edPath->text();
    // A folder is replaced only if it is empty or exactly the default of the previous database;
    // one the user typed stays.
    if (folder.isEmpty() || (previous && folder == DefaultHTMLReportFolder(*previous)))
        edPath->setText(DefaultHTMLReportFolder(*database));
    TfmThreadedWizard::SetWizardDatabase(database);
    {
        // The handler of the box calls this method, so the box is set with its signals blocked. A
        // database that is not listed gives index -1, which empties the box and makes
        // SourceDatabase() null.
        const QSignalBlocker blocker(cbSourceDB);
        cbSourceDB->setCurrentIndex(cbSourceDB->findData(database->Alias.Get()));
    }
    UpdateCaption();
    if (headerFollows)
        mmHeader->setPlainText(DefaultHTMLReportHeader(*database));
    if (footerFollows)
        mmFooter->setPlainText(DefaultHTMLReportFooter(QDateTime::currentDateTime()));
    // The lists are built anew, so kinds and schemas chosen for the previous database are dropped.
    FillKindsAndSchemas();
    UpdateButtons();
}

void TfmOraHTMLReportWizard::FillKindsAndSchemas()
{
    TOraDatabase* database = GetWizardDatabase();
    {
        const TUpdateLock lock(*dlObjects);
        dlObjects->Clear();
        for (int n = 0; n < HTMLKindCount; ++n) {
            const auto kind = THTMLKind(n);
            // Kinds that need DBA access are offered only if the database has catalog privileges.
            // The kind itself goes along as the item's data, from which GetReportedObjectTypes()
            // reads it back.
            if (database && (!IsDBAOnlyKind(kind) || database->HasCatalogPrivileges))
                dlObjects->AddAvailableItem(ObjectsCaption(kind), CollectionKindToObjectKind(GetKindCollection(kind)),
                                            kind);
        }
    }
    const TUpdateLock lock(*dlSchemas);
    dlSchemas->Clear();
    // Without a connection the list stays empty, and CanGoNext() then holds the user on the schema
    // page.
    if (!database || !database->IsConnected())
        return;
    if (TOraCollectionBase* schemas = database->GetCollection(CollectionKind::Schemas)) {
        schemas->RefreshNamesIfExpired();
        for (TOraCollectionItemBase& schema : *schemas)
            dlSchemas->AddAvailableItem(schema.GetName(), ObjectKind::Schema);
    }
}

THTMLKinds TfmOraHTMLReportWizard::GetReportedObjectTypes() const
{
    THTMLKinds kinds;
    // The cast needs exactly the type stored by FillKindsAndSchemas(); data of another type, even
    // a plain int, would throw. Each kind sets the bit of its own number.
    for (int row = 0; row < dlObjects->Selected().Count(); ++row)
        kinds.set(size_t(std::any_cast<THTMLKind>(dlObjects->Selected().Node(row)->Data)));
    return kinds;
}

QString TfmOraHTMLReportWizard::CSSText() const
{
    return CSSFrame->text();
}

// Entry 2 loads the built-in style sheet 1; entry 0, "Custom", leaves the text as it is. The flag
// is off while the text is replaced, since the editor's handler would otherwise turn the box back
// to "Custom". m_cssEdited is set for a built-in choice too, so SaveTemplate() then writes the
// lines beside the number.
void TfmOraHTMLReportWizard::ChooseStyleSheet(int index)
{
    m_cssFollowsEdits = false;
    if (index > 0)
        CSSFrame->setText(ReportStyleSheetTemplate(index - 1));
    {
        const QSignalBlocker blocker(cbCSSTemplate);
        cbCSSTemplate->setCurrentIndex(index);
    }
    m_cssEdited = true;
    ShowPreview();
    m_cssFollowsEdits = true;
}

void TfmOraHTMLReportWizard::LoadStyleSheet(const QString& fileName)
{
    // The file is read before the editor is touched, so a read that throws leaves the present
    // text. The flag is left on by intent of the header's contract: the new text counts as an
    // edit.
    CSSFrame->setText(ReadTextFile(fileName));
}

void TfmOraHTMLReportWizard::SaveStyleSheet(const QString& fileName) const
{
    WriteFileSafely(fileName, CSSFrame->text().toUtf8());
}

bool TfmOraHTMLReportWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == wbHTMLReport->viewport()) {
        // The box steps to another entry on this event, which restarts the template timer.
        // Returning true keeps the event from the browser whether or not it was passed on.
        if (cbCSSTemplate->hasFocus())
            QCoreApplication::sendEvent(cbCSSTemplate, event);
        return true;
    }
    return TfmThreadedWizard::eventFilter(watched, event);
}

// Runs a whole small report on the GUI thread, with the texts and sizes now in the controls, then
// shows the page it wrote. The temporary folder belongs to the wizard and is used again by each
// call.
void TfmOraHTMLReportWizard::ShowPreview()
{
    TPreviewPage page;
    page.Folder = m_previewFolder.path();
    // Splitting takes the line ends away, with or without a CR. "a", CR LF, "b", CR LF gives three
    // entries, the last one empty.
    page.StyleSheet = CSSText().split(QRegularExpression("\r?\n"));
    page.HeaderText = mmHeader->toPlainText();
    page.FooterText = mmFooter->toPlainText();
    page.DDLFontSize = tbDDLFontSize->value();
    page.Colors = GetOraAppSettings().GetEditorProperties().Colors;
    try {
        page.Execute();
    } catch (const EError&) {
        // A preview that cannot be written shows what it showed before.
        return;
    }
    // The browser reads no linked style sheet: the page gets it inline, and finds its pictures beside it.
    QFile file(page.GetFolder() + "HTMLReport.html");
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString html = QString::fromUtf8(file.readAll());
    // The style block goes in at the end of the head. The match is case-sensitive, so it depends
    // on the page being written with an upper-case tag.
    html.replace("</HEAD>", "<STYLE>" + CSSText() + "</STYLE></HEAD>");
    // Must be set before the HTML, as "Images/" in the page is resolved against it. The closing
    // "/" from GetFolder() makes it a folder; without it the last part would be taken for a file
    // name and dropped.
    wbHTMLReport->document()->setBaseUrl(QUrl::fromLocalFile(page.GetFolder()));
    wbHTMLReport->setHtml(html);
}

// Adds the needs of this wizard's pages to those of the base class: a listed database and a folder
// that is not blank, then at least one kind, then at least one schema. The style sheet and header
// pages ask for nothing more.
bool TfmOraHTMLReportWizard::CanGoNext() const
{
    if (!TfmThreadedWizard::CanGoNext())
        return false;
    TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin)
        return SourceDatabase() && !edPath->text().trimmed().isEmpty();
    if (page == tsObjects)
        return dlObjects->Selected().Count() > 0;
    if (page == tsSchemas)
        return dlSchemas->Selected().Count() > 0;
    return true;
}

// The connection is tested after each step forward, because it may have dropped since the box was
// filled. A lost one closes the wizard with a message.
void TfmOraHTMLReportWizard::aNextExecute()
{
    TfmThreadedWizard::aNextExecute();
    if (TOraDatabase* database = SourceDatabase(); !database || !database->IsConnected()) {
        ShowInformationBox(GetLocalizedText(
            "sLostConnection", "Connection to the server has been lost\r\nPlease try to reconnect to the server"));
        close();
    }
}

// Runs on the GUI thread and is the last place where the widgets are read; the worker gets values.
// If no database could be prepared, null is returned and no field is filled.
TThreadPtr<TWizardThread> TfmOraHTMLReportWizard::CreateWorkThread()
{
    auto thread = std::make_unique<TOraHTMLReportThread>(*this, ProgressFrame);
    thread->PrepareDatabase(SourceDatabase());
    if (!thread->Database)
        return nullptr;
    thread->Header = mmHeader->toPlainText();
    thread->Footer = mmFooter->toPlainText();
    thread->Folder = edPath->text().trimmed();
    thread->DDLFontSize = tbDDLFontSize->value();
    thread->Kinds = GetReportedObjectTypes();
    thread->Schemas = dlSchemas->SelectedCaptions();
    // Handed over even when nothing was edited, so runs from this wizard use the editor's text and
    // not the report's default.
    thread->StyleSheet = CSSText().split(QRegularExpression("\r?\n"));
    thread->Colors = GetOraAppSettings().GetEditorProperties().Colors;
    thread->ShowReport = chShowReport->isChecked();
    thread->OpenerWait = OpenerWait;
    return thread;
}

void TfmOraHTMLReportWizard::WorkFinished()
{
    // A report that could not be opened keeps the wizard open with the line that says where the report is.
    if (ProgressFrame->ErrorCount() > 0)
        HadErrors = true;
    TfmThreadedWizard::WorkFinished();
}

// Only chosen kinds and schemas are written, each as a key set to true; a missing key means not
// chosen. The source database is not stored, so a template can be loaded for another one.
void TfmOraHTMLReportWizard::SaveTemplate(const QString& fileName)
{
    TIniFile ini = NewTemplateFile(fileName);
    ini.WriteString("General", "OutputDirectory", edPath->text());
    for (const QString& caption : dlObjects->SelectedCaptions())
        ini.WriteBool("Objects", caption, true);
    for (const QString& schema : dlSchemas->SelectedCaptions())
        ini.WriteBool("Schemas", schema, true);
    ini.WriteInteger("Options", "DDLFontSize", tbDDLFontSize->value());
    // A header or footer of several lines is kept on one, with its line ends as "\n".
    const auto oneLine = [](const QString& text) { return QString(text).replace("\\", "\\\\").replace("\n", "\\n"); };
    ini.WriteString("Options", "Header", oneLine(mmHeader->toPlainText()));
    ini.WriteString("Options", "Footer", oneLine(mmFooter->toPlainText()));
    ini.WriteBool("Options", "LoadReport", chShowReport->isChecked());
    ini.WriteInteger("Options", "CSSTemplate", cbCSSTemplate->currentIndex());
    // The outer quotes mark the limits of a line and inner ones are doubled: a "b" is stored as "a
    // ""b""". Empty lines are written too, so that the order and number of lines are kept.
    if (m_cssEdited) {
        const QStringList lines = CSSText().split(QRegularExpression("\r?\n"));
        for (int n = 0; n < lines.size(); ++n)
            ini.WriteString("CSS", QString("Line%1").arg(n), '"' + QString(lines[n]).replace("\"", "\"\"") + '"');
    }
    ini.UpdateFile();
}

// Values missing from the file leave the controls as they are. Kinds and schemas are added to
// those already chosen, and names that the present database does not offer are passed over without
// a message.
void TfmOraHTMLReportWizard::LoadTemplate(const QString& fileName)
{
    if (!QFile::exists(fileName))
        throw EFileError(
            FormatLocalizedText("sCouldNotFindTemplate", "Could not find the template file %s!", fileName));
    const TIniFile ini(fileName);
    edPath->setText(ini.ReadString("General", "OutputDirectory", edPath->text()));
    for (const QString& caption : dlObjects->AvailableCaptions())
        if (ini.ReadBool("Objects", caption))
            dlObjects->SelectItemByCaption(caption);
    for (const QString& schema : dlSchemas->AvailableCaptions())
        if (ini.ReadBool("Schemas", schema))
            dlSchemas->SelectItemByCaption(schema);
    tbDDLFontSize->setValue(ini.ReadInteger("Options", "DDLFontSize", tbDDLFontSize->value()));
    chShowReport->setChecked(ini.ReadBool("Options", "LoadReport", chShowReport->isChecked()));
    // The reverse of oneLine in SaveTemplate(), read from left to right so that a doubled
    // backslash is used up before the letter after it. A single backslash at the very end is kept.
    const auto multiLine = [](const QString& text) {
        QString result;
        for (qsizetype n = 0; n < text.size(); ++n) {
            if (text[n] == u'\\' && n + 1 < text.size()) {
                result += text[++n] == u'n' ? QChar(u'\n') : text[n];
                continue;
            }
            result += text[n];
        }
        return result;
    };
    // Asking for the key tells a header saved empty, which clears the box, from a file without
    // one, which leaves the text alone.
    if (ini.ValueExists("Options", "Header"))
        mmHeader->setPlainText(multiLine(ini.ReadString("Options", "Header")));
    if (ini.ValueExists("Options", "Footer"))
        mmFooter->setPlainText(multiLine(ini.ReadString("Options", "Footer")));
    const int choice = ini.ReadInteger("Options", "CSSTemplate", 1);
    const TIniFile::TEntries css = ini.ReadSection("CSS");
    // Stored lines count only for "Custom"; for a built-in choice its own text is loaded even if
    // the file has lines. They are joined in the order of the section, and the names of the keys
    // are not looked at.
    if (choice == 0 && !css.isEmpty()) {
        QStringList lines;
        for (const auto& [key, value] : css) {
            QString line = value;
            // The length test keeps a line of one single quote from passing as both the opening
            // and the closing one.
            if (line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"'))
                line = line.mid(1, line.size() - 2);
            lines << line.replace("\"\"", "\"");
        }
        m_cssFollowsEdits = false;
        // No line end is added after the last line: a text that ended with one was saved with an
        // empty last entry, and joining brings the end back.
        CSSFrame->setText(lines.join("\r\n"));
        const QSignalBlocker blocker(cbCSSTemplate);
        cbCSSTemplate->setCurrentIndex(0);
        m_cssEdited = true;
        m_cssFollowsEdits = true;
        ShowPreview();
    } else {
        // The upper limit is the number of names, not one less, because "Custom" comes before
        // them: with four names, a stored 9 becomes 4, the last one. "Custom" without stored lines
        // keeps the present text.
        ChooseStyleSheet(std::clamp(choice, 0, int(ReportStyleSheetNames().size())));
    }
    UpdateButtons();
}

// If there is no active database either, SetWizardDatabase() gets null and returns at once; the
// wizard is open, with its folder, texts and lists still empty.
void ShowHTMLReportWizard(TOraDatabase* database)
{
    auto* wizard = OpenForm<TfmOraHTMLReportWizard>();
    wizard->SetWizardDatabase(database ? database : dmGlobal().GetActiveDatabase());
}

} // namespace quillon
