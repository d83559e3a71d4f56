/*
 * Runs the export wizard's form around one TExportEngine, m_engine, which takes the user's choices
 * and decides with its export type which steps are visible. Edits are written to the engine at
 * once by the handlers, which m_loading silences while the controls are filled from it. The
 * options page of a type is found through m_optionPages, whose entries hold callbacks in place of
 * a common page class. What a page keeps in its own controls reaches the engine only through
 * StoreOptionPages, so that has to come before a template is saved or an export starts.
 */
#include "transfer/export/custom_export_form.h"

#include "controls/core/widget_tree.h"
#include "foundation/localized_text.h"
#include "foundation/setting_chars.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "settings/app_settings.h"
#include "transfer/export/export_template_file.h"
#include "transfer/export/export_thread.h"
#include "transfer/export/pages/html_page.h"
#include "transfer/export/pages/office_pages.h"
#include "transfer/export/pages/pdf_page.h"
#include "transfer/export/pages/text_pages.h"
#include "transfer/export/pages/xls_page.h"

#include <QGridLayout>
#include <QScopeGuard>
#include <QTabBar>

namespace quillon {
namespace {

using enum TAllowedExport;

/// What each type shows: the name in the comment of its options page, and its header page. The engine tells whether
/// it writes with the data formats.
struct TTypePages {
    const char* Name;
    bool HeaderFooter;
};

// The rows are found by the ordinal of TAllowedExport and must keep its order. A row left out at
// the end would be filled with a null name and no header page, without an error from the compiler.
constexpr TTypePages TypePages[AllowedExportCount] = {
    {"MS Excel", true},
    {"MS Access", false},
    {"MS Word (RTF)", true},
    {"MS Word (RTF)", true},
    {"HTML", true},
    {"PDF", true},
    {"TXT", true},
    {"CSV", true},
    {nullptr, false},
    {nullptr, false},
    {nullptr, true},
    {"XML", false},
    {nullptr, false},
    {"SQL", true},
    {"MS Excel 2007", true},
    {"MS Word 2007", true},
    {"OpenDocument Spreadsheet", true},
    {"OpenDocument Format text", true},
};

const TTypePages& PagesOf(TAllowedExport type)
{
    // A value outside the enumeration gets the first or the last row instead of reading past the
    // table.
    return TypePages[std::clamp(static_cast<int>(type), 0, AllowedExportCount - 1)];
}

// This is the place of tsExportTypeOptions among the steps in LayPages: start 0, fields 1, formats
// 2, header and footer 3, type options 4. A step added before it has to raise the number.
constexpr int OptionsPageIndex = 4;

TBaseDataExportOptions& AppFormats()
{
    return GetOraAppSettings().GetDataExportOptions();
}

} // namespace

TfmCustomExport::TfmCustomExport(QWidget* parent)
    : TfmThreadedWizard(parent), m_engine(std::make_unique<TExportEngine>())
{
    SetCaption("Export Data Wizard");
    // The order counts here: the option pages go into the page control that LayPages places, and
    // loading the controls further down goes through the entries that CreateOptionPages makes.
    LayPages();
    CreateOptionPages();
    ConnectHandlers();
    // The page follows the export type, so the user gets no tabs to choose another one.
    pcExportTypeOptions->SetTabsHidden(true);

    dlgLoadTemplate.Filter = GetLocalizedText("sTemplateFilter", "Export Templates (*.exp)|*.exp");
    dlgLoadTemplate.DefaultExtension = "exp";
    dlgSaveTemplate.Filter = dlgLoadTemplate.Filter;
    dlgSaveTemplate.DefaultExtension = "exp";
    // This has to come before the controls are loaded, or the SQL page would not show the name.
    m_engine->SQL.TableName = "EXPORT_TABLE";

    pcWizard->SetActivePage(tsBegin);
    LoadControlsFromEngine(false);
    // Index 0 is the first export type. Setting it last lets the visible steps and the options
    // page be worked out with everything in place.
    SetExportType(0);
}

TfmCustomExport::~TfmCustomExport() = default;

void TfmCustomExport::LayPages()
{
    wipWizard->SetCaption("Export Data Wizard");
    laWelcome->setText(Tr("Welcome to the Export Data Wizard!\nThis wizard allows you to export data to a file."));
    laWill->hide();
    SetInfoComment(0, Tr("Choose the destination format and file"));
    Lay(tsBegin, Column{laWelcome, laWill, Grow{paBegin}});

    tsFields = AddStep(new TTabSheet(this), Tr("Choose the fields to export"));
    tsFields->setObjectName("tsFields");
    // The step keeps its place in the order of pages even while hidden, and this class never shows
    // it itself.
    tsFields->SetTabVisible(false);

    Lay(AddStep(tsFormats, Tr("Set the data formats")),
        Column{
            Group{"Data formats", Row{Form{{"Integer format", edIntegerFormat},
                                           {"Float format", edFloatFormat},
                                           {"Date format", edDateFormat},
                                           {"Time format", edTimeFormat},
                                           {"DateTime format", edDateTimeFormat},
                                           {"Currency format", edCurrencyFormat}},
                                      Form{{laBooleanTrue, edBooleanTrue},
                                           {laBooleanFalse, edBooleanFalse},
                                           {"Null string", edNullString},
                                           {"Decimal Separator", edDecimalSeparator},
                                           {"Thousand Separator", edThousandSeparator},
                                           {"Date Separator", edDateSeparator},
                                           {"Time Separator", edTimeSeparator}}}},
            Stretch{},
        });
    for (QLineEdit* edit : {edDecimalSeparator, edThousandSeparator, edDateSeparator, edTimeSeparator})
        edit->setMaxLength(6);

    Lay(AddStep(tsHeaderFooter, Tr("Set the header and the footer")),
        Column{Row{laHeader, Stretch{}, paHeaderTools}, Grow{meHeader}, Row{laFooter, Stretch{}, paFooterTools},
               Grow{meFooter}});
    laHeader->setBuddy(meHeader);
    laFooter->setBuddy(meFooter);

    Lay(AddStep(tsExportTypeOptions), pcExportTypeOptions);

    Lay(AddStep(tsOptions, Tr("Set the export options")),
        Column{
            chExportEmpty,
            Row{"Skip", edSkipRecCount, "record(s)", Stretch{}},
            raExportAll,
            Row{raExportOnly, edExportRecCount, laExportRecCount, Stretch{}},
            chShowFile,
            chPrintFile,
            Stretch{},
        });

    SetInfoComment(tsFinish->PageIndex(), Tr("Click \"Run\" to start export."));
    laReady->setText(Tr("Click \"Run\" to start export."));
    Lay(tsFinish, Column{laReady, Grow{ExportProgressFrame}});
    // The step with the type's options is left out of this list because its help context changes
    // with the page it shows.
    for (const auto& [page, context] : {std::pair{tsBegin, 8110},
                                        {tsFields, 8120},
                                        {tsFormats, 8130},
                                        {tsHeaderFooter, 8140},
                                        {tsOptions, 8170},
                                        {tsFinish, 8180}})
        SetHelpContext(page, context);
}

template <class Page, class Object>
TExportOptionPage FramePage(QWidget* parent, Object& object, const char* name, int helpContext)
{
    auto* page = new Page(object, parent);
    page->setObjectName(name);
    TExportOptionPage options{.Frame = page, .Load = [page] { page->LoadControls(); }, .HelpContext = helpContext};
    // A page class need not have these methods. Where one is missing the assignment is not
    // compiled and the callback stays empty, so callers test it before the call.
    if constexpr (requires { page->ShowFirstTabs(); })
        options.ShowFirstTabs = [page] { page->ShowFirstTabs(); };
    if constexpr (requires { page->FocusList(); })
        options.Enter = [page] { page->FocusList(); };
    return options;
}

void TfmCustomExport::CreateOptionPages()
{
    // The pages are given references to parts of this engine, so the object must stay the same
    // from here on. Loading a template therefore fills it in place.
    TExportEngine& engine = *m_engine;
    // This page is set up by hand because it takes a second value of the engine and needs Store
    // and FieldsChanged, which FramePage does not set.
    auto* xls = new TExportXLSPage(engine.XLS, TBoundValue(engine.XLSPageBackground), this);
    xls->setObjectName("XLS");
    AddOptionPage({aeXLS}, {.Frame = xls,
                            .Load = [xls] { xls->LoadControls(); },
                            .Store = [xls] { xls->StoreFormats(); },
                            .ShowFirstTabs = [xls] { xls->ShowFirstTabs(); },
                            .FieldsChanged = [xls] { xls->FillXLSFieldsList(); },
                            .Enter = [xls] { xls->FocusList(); },
                            .HelpContext = 8151});
    AddOptionPage({aeMDB}, FramePage<TExportMDBPage>(this, engine.Access, "MDB", 8152));
    // Both types get the same page and the same sheet, so a setting made for one is there for the
    // other.
    AddOptionPage({aeDOC, aeRTF}, FramePage<TExportRTFPage>(this, engine.RTF, "RTF", 8153));
    auto* ascii = new TExportASCIIPage(engine.ASCII, this);
    ascii->setObjectName("ASCII");
    // TXT and CSV share the page too, but Show is told the type and brings up the matching group
    // of controls.
    AddOptionPage({aeTXT, aeCSV},
                  {.Frame = ascii,
                   .Load = [ascii] { ascii->LoadControls(); },
                   .Show =
                       [ascii](TAllowedExport type) {
                           ascii->ShowGroupOf(type == aeCSV ? TZundelASCIIType::etCSV : TZundelASCIIType::etTXT);
                       },
                   .HelpContext = 8156});
    // FramePage does not fit here: the constructor takes a further value, and the method is called
    // ShowFirstTab, which its test for ShowFirstTabs would not find.
    auto* html = new TExportHTMLPage(engine.HTML, TBoundValue(engine.HTMLOptions.UseMultiFile), this);
    html->setObjectName("HTML");
    AddOptionPage({aeHTML}, {.Frame = html,
                             .Load = [html] { html->LoadControls(); },
                             .ShowFirstTabs = [html] { html->ShowFirstTab(); },
                             .HelpContext = 8154});
    AddOptionPage({aeXML}, FramePage<TExportXMLPage>(this, engine.XML.Options, "XML", 8158));
    AddOptionPage({aeSQL}, FramePage<TExportSQLPage>(this, engine.SQL, "SQL", 0));
    AddOptionPage({aePDF}, FramePage<TExportPDFPage>(this, engine.PDF.Options, "PDF", 8155));
    AddOptionPage({aeXlsx}, FramePage<TExportXlsxPage>(this, engine.Xlsx, "Xlsx", 8160));
    AddOptionPage({aeDocx}, FramePage<TExportDocxPage>(this, engine.Docx, "Docx", 8159));
    AddOptionPage({aeODS}, FramePage<TExportODSPage>(this, engine.ODS, "ODS", 8159));
    AddOptionPage({aeODT}, FramePage<TExportODTPage>(this, engine.ODT, "ODT", 8160));
}

void TfmCustomExport::ConnectHandlers()
{
    // The edit and its format are captured by value, as the handler outlives the loop. Filling the
    // edits calls the same handlers, and without the test of m_loading a value being loaded would
    // be taken for one typed by the user.
    for (std::size_t i = 0; i < std::size(ExportFormatTexts); ++i)
        WhenChanged(FormatTextEdits()[i], [this, edit = FormatTextEdits()[i], format = ExportFormatTexts[i]] {
            if (!m_loading)
                FormatChanged(edit, format);
        });
    for (std::size_t i = 0; i < std::size(ExportFormatSeparators); ++i)
        WhenChanged(SeparatorEdits()[i], [this, edit = SeparatorEdits()[i], separator = ExportFormatSeparators[i]] {
            if (!m_loading)
                SeparatorChanged(edit, separator);
        });

    WhenChanged(meHeader, [this] {
        if (!m_loading)
            m_engine->Header = SplitLines(meHeader->toPlainText());
    });
    WhenChanged(meFooter, [this] {
        if (!m_loading)
            m_engine->Footer = SplitLines(meFooter->toPlainText());
    });

    WhenChanged(chExportEmpty, [this] {
        if (!m_loading)
            m_engine->Options.ExportEmpty = chExportEmpty->isChecked();
    });
    WhenChanged(edSkipRecCount, [this] {
        if (!m_loading)
            m_engine->Options.SkipRecCount = static_cast<int>(edSkipRecCount->Value());
    });
    WhenChanged(edExportRecCount, [this] {
        if (!m_loading)
            m_engine->Options.ExportRecCount = static_cast<int>(edExportRecCount->Value());
    });
    WhenChanged({raExportAll, raExportOnly}, [this] {
        if (!m_loading)
            raExportAllClick();
    });
    WhenChanged(chShowFile, [this] {
        if (!m_loading)
            m_engine->Options.ShowFile = chShowFile->isChecked();
    });
    WhenChanged(chPrintFile, [this] {
        if (!m_loading)
            m_engine->Options.PrintFile = chPrintFile->isChecked();
    });
    EnableWhen({edExportRecCount, laExportRecCount}, raExportOnly);

    // The step itself has no help context of its own; it takes over that of the page in front.
    pcExportTypeOptions->OnPageChanged.Subscribe(
        this, [this] { SetHelpContext(tsExportTypeOptions, HelpContextOf(pcExportTypeOptions->ActivePage())); });
}

void TfmCustomExport::FormCreate()
{
    TfmThreadedWizard::FormCreate();
    UpdateExportTypePages();
}

QString TfmCustomExport::GetWizardCaption() const
{
    QString caption = GetLocalizedText("sExportDataWizard", "Export Data Wizard");
    if (const TOraDatabase* database = GetWizardDatabase())
        caption += " - [" + database->GetName() + "]";
    return caption;
}

QIcon TfmCustomExport::GetImage() const
{
    return Icon("document-export");
}

// The list of types has no entry for aeSQL, so the types after it move up by one. With aeSQL at
// 13, aeXlsx is 14 and has index 13, while aeXML at 11 keeps its number. For aeSQL itself the
// answer is -1.
int TfmCustomExport::IndexOfExportType(TAllowedExport type)
{
    const int ordinal = static_cast<int>(type);
    if (type == aeSQL)
        return -1;
    return ordinal < static_cast<int>(aeSQL) ? ordinal : ordinal - 1;
}

TAllowedExport TfmCustomExport::ExportTypeOfIndex(int index)
{
    // This reverses IndexOfExportType: 12 stays 12 and 13 becomes 14, so aeSQL never comes out. An
    // index of -1, as for no selection, is clamped to the first type.
    const int ordinal = index < static_cast<int>(aeSQL) ? index : index + 1;
    return static_cast<TAllowedExport>(std::clamp(ordinal, 0, AllowedExportCount - 1));
}

void TfmCustomExport::SetExportType(int index)
{
    m_engine->ExportType = ExportTypeOfIndex(index);
    UpdateExportTypePages();
}

void TfmCustomExport::AddOptionPage(std::initializer_list<TAllowedExport> types, const TExportOptionPage& page)
{
    TOptionSheet sheet{page};
    sheet.Sheet = new TTabSheet(this);
    sheet.Sheet->setObjectName("ts" + page.Frame->objectName());
    Lay(pcExportTypeOptions->AddPage(sheet.Sheet), Flush{page.Frame});
    SetHelpContext(sheet.Sheet, page.HelpContext);
    // Each type gets a copy of the entry, but all copies point to the same sheet and frame. Loops
    // over m_optionPages therefore have to expect a frame more than once.
    for (const TAllowedExport type : types)
        m_optionPages[static_cast<int>(type)] = sheet;
}

QWidget* TfmCustomExport::OptionFrame(TAllowedExport type) const
{
    const auto& page = m_optionPages[std::clamp(static_cast<int>(type), 0, AllowedExportCount - 1)];
    // A type without options has an empty entry and gives null.
    return page ? page->Frame : nullptr;
}

void TfmCustomExport::UpdateExportTypePages()
{
    const TAllowedExport type = m_engine->ExportType;
    const TTypePages& pages = PagesOf(type);
    // The entry is empty for types without options; their step is hidden and the page control is
    // left as it was.
    const auto& options = m_optionPages[static_cast<int>(type)];
    tsFormats->SetTabVisible(m_engine->UsesDataFormats());
    tsHeaderFooter->SetTabVisible(pages.HeaderFooter);
    tsExportTypeOptions->SetTabVisible(options.has_value());
    if (options) {
        pcExportTypeOptions->SetActivePage(options->Sheet);
        // A shared page needs the type to know which of its controls to show. This is needed even
        // if the sheet stays the same, as on a change from TXT to CSV.
        if (options->Show)
            options->Show(type);
        if (options->ShowFirstTabs)
            options->ShowFirstTabs();
        // This comes after SetActivePage, whose change handler sets the sheet's own context. TXT
        // and CSV share a sheet with 8156, so CSV's 8157 has to be put over it.
        SetHelpContext(tsExportTypeOptions, type == aeCSV ? 8157 : HelpContextOf(options->Sheet));
    }
    // Types without a name in the table give an empty word; a null pointer must not reach the
    // text.
    SetInfoComment(OptionsPageIndex, FormatLocalizedText("sExportTypeOptions", "Customize %s export options.",
                                                         QString(pages.Name ? pages.Name : "")));
    // For XLS the texts for true and false are only disabled. Their values stay in the engine and
    // are there again when another type is chosen.
    const bool booleans = type != aeXLS;
    for (QWidget* control : {static_cast<QWidget*>(laBooleanTrue), static_cast<QWidget*>(edBooleanTrue),
                             static_cast<QWidget*>(laBooleanFalse), static_cast<QWidget*>(edBooleanFalse)})
        control->setEnabled(booleans);
}

void TfmCustomExport::raExportAllClick()
{
    // One button is enough to ask, since the answer can only be a number of records or all of
    // them.
    m_engine->Options.ExportMode = raExportOnly->isChecked() ? TExportMode::exmNumber : TExportMode::exmAll;
}

std::array<QLineEdit*, std::size(ExportFormatTexts)> TfmCustomExport::FormatTextEdits() const
{
    // The place in the array ties an edit to its format: entry i belongs to ExportFormatTexts[i].
    // Changing the order of one list alone would write dates into the time format, and an edit
    // left out would end as a null pointer.
    return {edIntegerFormat,  edFloatFormat, edDateFormat,   edTimeFormat, edDateTimeFormat,
            edCurrencyFormat, edBooleanTrue, edBooleanFalse, edNullString};
}

std::array<QLineEdit*, std::size(ExportFormatSeparators)> TfmCustomExport::SeparatorEdits() const
{
    // The same tie holds here between each edit and ExportFormatSeparators.
    return {edDecimalSeparator, edThousandSeparator, edDateSeparator, edTimeSeparator};
}

void TfmCustomExport::FormatChanged(QLineEdit* edit, Option<QString> TExportFormats::*format)
{
    (m_engine->Formats.*format) = edit->text();
    // With AutoSaveFormat on, what is typed here also becomes the program's default and is offered
    // by the next wizard.
    if (AppFormats().AutoSaveFormat)
        (AppFormats().*format) = edit->text();
}

void TfmCustomExport::SeparatorChanged(QLineEdit* edit, Option<QChar> TExportFormats::*separator)
{
    // The text is converted once, so the engine and the defaults get the same character.
    const QChar character = SettingTextToChar(edit->text());
    (m_engine->Formats.*separator) = character;
    if (AppFormats().AutoSaveFormat)
        (AppFormats().*separator) = character;
}

void TfmCustomExport::LoadFormats(bool formatsFromEngine)
{
    for (std::size_t i = 0; i < std::size(ExportFormatTexts); ++i) {
        QLineEdit* edit = FormatTextEdits()[i];
        const auto format = ExportFormatTexts[i];
        {
            // setText would call the edit's handler. It is silenced so that the one call of
            // FormatChanged below does the work, which also happens when the text is unchanged and
            // the edit reports nothing.
            const QScopedValueRollback loading(m_loading, true);
            // An empty default stands for the regional format, which the engine has.
            const QString& defaultFormat = AppFormats().*format;
            // Without a template a default of "0.00" wins over the engine's format, and an empty
            // one gives way to it. With a template the engine's value is shown whatever the
            // default says.
            edit->setText(formatsFromEngine || defaultFormat.isEmpty() ? *(m_engine->Formats.*format) : defaultFormat);
        }
        // As if typed: into the engine, and into the defaults when they follow the wizard.
        FormatChanged(edit, format);
    }
}

void TfmCustomExport::LoadControlsFromEngine(bool formatsFromEngine)
{
    {
        // The guard covers the filling alone. The two calls between this block and the next write
        // to the engine directly and do not depend on the handlers.
        const QScopedValueRollback loading(m_loading, true);
        const TExportOptions& options = m_engine->Options;
        chExportEmpty->setChecked(options.ExportEmpty);
        edSkipRecCount->SetValue(options.SkipRecCount);
        raExportAll->setChecked(options.ExportMode != TExportMode::exmNumber);
        raExportOnly->setChecked(options.ExportMode == TExportMode::exmNumber);
        edExportRecCount->SetValue(options.ExportRecCount);
        chShowFile->setChecked(options.ShowFile);
        chPrintFile->setChecked(options.PrintFile);
    }
    // A mode of exmFetched is shown as "Export all records", and so becomes exmAll.
    raExportAllClick();

    LoadFormats(formatsFromEngine);

    {
        // The lines are joined with a line feed here and split again by the handlers, which must
        // not run now: they would write the same text back.
        const QScopedValueRollback loading(m_loading, true);
        meHeader->setPlainText(m_engine->Header->join(u'\n'));
        meFooter->setPlainText(m_engine->Footer->join(u'\n'));
    }

    QList<QWidget*> loaded;
    for (const auto& page : m_optionPages) {
        // The page for DOC and RTF and the one for TXT and CSV each stand in two entries;
        // remembering the frame loads them once.
        if (!page || !page->Load || loaded.contains(page->Frame))
            continue;
        loaded += page->Frame;
        page->Load();
    }
}

void TfmCustomExport::StoreOptionPages()
{
    QList<QWidget*> stored;
    for (const auto& page : m_optionPages) {
        // Of the pages made here only the XLS page has a Store; the others are passed over.
        if (!page || !page->Store || stored.contains(page->Frame))
            continue;
        stored += page->Frame;
        page->Store();
    }
}

void TfmCustomExport::FillXLSOptionsList()
{
    // The XLS page shows the writer's field formats; it reads them again.
    if (const auto& page = m_optionPages[static_cast<int>(aeXLS)]; page && page->FieldsChanged)
        page->FieldsChanged();
}

bool TfmCustomExport::LoadFromTemplateFile(const QString& fileName)
{
    m_engine->IniFileName = fileName;
    m_engine->IniRootSection = ExportTemplateRoot;
    // A failure throws before a control is touched, so the form goes on showing what it had. The
    // method has no other way to report it, as its only answer is true.
    if (!m_engine->TryLoadFromIni())
        throw EError(m_engine->LastError());
    // The template's formats take precedence over the program's defaults. If AutoSaveFormat is on
    // they become the new defaults as well, because LoadFormats passes them through FormatChanged.
    LoadControlsFromEngine(true);
    // The template may bring another export type, and with it other steps and another options
    // page.
    UpdateExportTypePages();
    return true;
}

bool TfmCustomExport::SaveToTemplateFile(const QString& fileName)
{
    // What the pages keep in their controls belongs in the template too.
    StoreOptionPages();
    SaveExportTemplate(*m_engine, fileName);
    return true;
}

void TfmCustomExport::LoadTemplate(const QString& fileName)
{
    LoadFromTemplateFile(fileName);
}

void TfmCustomExport::SaveTemplate(const QString& fileName)
{
    SaveToTemplateFile(fileName);
}

void TfmCustomExport::aReadyExecute()
{
    // The pages have to hand over their settings before the base class goes on, or the export
    // would work with the old ones.
    StoreOptionPages();
    TfmThreadedWizard::aReadyExecute();
}

void TfmCustomExport::pcWizardChange()
{
    TfmThreadedWizard::pcWizardChange();
    if (pcWizard->ActivePage() != tsExportTypeOptions)
        return;
    // Only now is the page in view, so this is the moment to put the focus on its list. Types
    // without a page or without Enter are left alone.
    if (const auto& page = m_optionPages[static_cast<int>(*m_engine->ExportType)]; page && page->Enter)
        page->Enter();
}

TThreadPtr<TWizardThread> TfmCustomExport::CreateWorkThread()
{
    // The base class asks for a general wizard thread; the separate method keeps the exact type
    // for callers that need an export thread.
    return CreateExportThread();
}

TThreadPtr<TExportDataThread> TfmCustomExport::CreateExportThread()
{
    // The thread is given this form and its progress frame, not copies of them, so both have to
    // live until it has ended.
    return TThreadPtr<TExportDataThread>(new TExportDataThread(*this, ExportProgressFrame));
}

} // namespace quillon
