#pragma once

#include "controls/panels/dual_list.h"
#include "controls/tree/tree_list.h"
#include "importlib/xls/map_row.h"
#include "importlib/xls/xls_file.h"
#include "shell/frames/triple_list.h"
#include "shell/wizards/threaded_wizard.h"
#include "sqleditor/frames/edit_frame.h"
#include "transfer/import/import_engine.h"
#include "transfer/import/wizard/preview_grid.h"
#include "transfer/preview/text_viewer.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include <deque>

namespace quillon {

class TImportProgressFrame;

using enum TImportType;
using enum TImportModeType;
using enum TCommitType;

/// A source page on which each destination field takes one column of a preview grid: by number (CSV, HTML, XML
/// document, Word tables) or by letters (Excel 2007, OpenDocument). The pages share all their handlers.
struct TGridSourcePage {
    TImportType Type;
    TTabSheet* Page;
    TTreeList* Fields;
    /// A TSpinEdit for a number, a QLineEdit for letters.
    QWidget* ColumnEditor;
    TSpinEdit* SkipEditor;
    /// Null where one grid shows the source.
    TPageControl* Tabs;
    TImportPreviewGrid* Grid;
    /// The first column that Auto Fill gives: 3 for an XML document, whose first two are the node's name and text.
    int FirstAutoColumn;
    /// The engine's count of rows to skip.
    Option<int> TImportEngine::*SkipLines;
    /// Where Tabs shows the sheets of a workbook, the engine's sheet by its name; where it shows the tables of a
    /// document, the engine's table by its number. Null for one grid.
    Option<QString> TImportEngine::*SheetName = nullptr;
    Option<int> TImportEngine::*TableNumber = nullptr;
    /// Set when the field's column is to be selected again on the sheet that is shown; null for one grid.
    bool TImportEngine::*Reselect = nullptr;

    bool ByName() const { return Type == itXlsx || Type == itODS || Type == itODT; }
};

/// The sheets of a workbook or the tables of a document, as the captions and cells of a preview's tabs.
using TPreviewTabs = std::vector<std::pair<QString, TCellStore>>;
/// Each throws EWrongImportFormat for a file that is not of its format.
TPreviewTabs XlsxPreviewTabs(const QString& fileName, const TFennickFormats& formats);
TPreviewTabs ODSPreviewTabs(const QString& fileName);
TPreviewTabs ODTPreviewTabs(const QString& fileName);
TPreviewTabs DocxPreviewTabs(const QString& fileName);

/// A source file that is not of the chosen type; the wizard says so and stays on its page.
class EWrongImportFormat : public EError {
public:
    EWrongImportFormat();
};

/// What the wizard does with one type of source: its choice on the first page, the page that maps its fields, how its
/// file is read for that page, and how the page's mapping goes to and from the engine's Map. There is one row for each
/// TImportType, in its order; a new type is one row of AddSources and the page that it names.
struct TImportSource {
    TImportType Type;
    /// The page that maps the fields.
    TTabSheet* Page;
    /// In the list of types on the first page.
    const char* Caption;
    /// With the dot: ".xls".
    const char* Extension;
    /// Of the file name box, in the "name|mask" form.
    const char* Filter;
    /// Of Page.
    int HelpContext;
    const char* Comment;

    /// Reads the file into the page. Throws EWrongImportFormat for a file of another format.
    std::function<void()> Load = {};
    /// Lists the destination fields on the page.
    std::function<void(const QStringList& fields)> FillFields = {};
    /// Applies the lines "field=source" of a template's Map.
    std::function<void(const QStringList& map)> ApplyMap = {};
    /// The page's mapping, as pairs of a field and its source.
    std::function<QList<std::pair<QString, QString>>()> Mapping = {};
    /// Whether a field of the page's list has a source, to show it in bold; null for a page without such a list.
    std::function<bool(const TTreeNode& field)> IsMapped = {};
    /// Gives the page's list the focus, when the page is entered; null to leave the focus alone.
    std::function<void()> Enter = {};
    /// What choosing the type sets in the engine, beyond the type.
    std::function<void(TImportEngine& engine)> Chosen = {};

    // A page that comes before the mapping, on which the user picks what of the file is read (Access: a table or a
    // query); null for none.
    TTabSheet* SourcePage = nullptr;
    int SourceHelpContext = 0;
    const char* SourceComment = nullptr;
    /// Fills SourcePage when the first page is left.
    std::function<void()> LoadSourcePage = {};
    /// Whether Next may leave SourcePage.
    std::function<bool()> SourcePageDone = {};
};

/// The window in which a data file is imported into a table. Each page writes into the engine at once; the front
/// (`TfmDataImport`) adds the first page's controls, opens the destination and supplies the worker. GUI thread only.
class TfmCustomImport : public TfmThreadedWizard {
public:
    TfmCustomImport();
    ~TfmCustomImport() override;

    TImportEngine& Engine() const { return *m_engine; }

    void LoadTemplate(const QString& fileName) override { LoadTemplateFile(fileName); }
    void SaveTemplate(const QString& fileName) override { SaveTemplateFile(fileName); }

    // Loading the source and moving the mapping between the pages and the engine's Map.

    /// Reads the source of the current type once and builds its preview; "Wrong file format" abandons it silently.
    void LoadSource();
    void FillDestinationLists();
    /// The row of the type.
    const TImportSource& SourceOf(TImportType type) const;
    const std::vector<TImportSource>& Sources() const { return m_sources; }
    /// Whether the page is one of those that the types add.
    bool IsSourcePage(const TTabSheet* page) const;
    /// Shows the source pages of the type only.
    void ShowSourcePagesOf(TImportType type);
    /// Applies the engine's Map to the page of the current type, and empties the Map.
    void ApplyPendingMap();
    /// The mapping of that type's page as lines "field=source".
    void BuildMap(TImportType type, QStringList& lines) const;
    /// Replaces the engine's Map by the mapping of its type's page.
    void FillEngineMap(TImportEngine& engine) const;
    /// The character set of the box's item; ctWinDefined for "Windows default".
    TQICharsetType GetComboCharset(const QComboBox* combo) const;
    void FillKeyColumnList();
    /// Whether Next may leave the key-column page; warns when it may not.
    bool CheckKeyColumns();
    /// Whether a field of the page of the current type has a source.
    bool IsFieldMapped(const TTreeNode& node) const;
    bool PageHasMapping(int page) const;

    CONTROL(TImportProgressFrame, ImportProgressFrame);

    // Fixed-width text
    CONTROL(TTabSheet, tsTXTOptions);
    CONTROL(TTreeList, tlTXTFields);
    CONTROL(TFennick3TXTViewer, TXTViewer);
    CONTROL(TSpinEdit, edTXTSkipLines, 0, 2147483647);
    CONTROL(QComboBox, cbTxtCharset);
    CONTROL(QPushButton, buTXTAutoFill, "&Fill");
    CONTROL(QPushButton, buTXTClear, "&Clear all");

    // CSV
    CONTROL(TTabSheet, tsCSVOptions);
    CONTROL(TTreeList, tlCSVFields);
    CONTROL(TSpinEdit, edCSVCol, 0, 2147483647);
    CONTROL(TSpinEdit, edCSVSkip, 0, 2147483647);
    CONTROL(QComboBox, cbCsvCharset);
    CONTROL(TImportPreviewGrid, grCSV);
    CONTROL(QPushButton, buCSVAutoFill, "Auto &Fill");
    CONTROL(QPushButton, buCSVClear, "&Clear All");

    // Three-list pages
    CONTROL(TTabSheet, tsMDBOptions);
    CONTROL(TfrTripleList, frMDBLists);
    CONTROL(TTabSheet, tsDBFOptions);
    CONTROL(TfrTripleList, frDBFLists);
    CONTROL(QCheckBox, chDBFSkipDeleted, "Skip deleted records");
    CONTROL(QComboBox, cbDBFCharSet);
    CONTROL(TTabSheet, tsXMLOptions);
    CONTROL(TfrTripleList, frXMLLists);

    // Access source
    CONTROL(TTabSheet, tsMDBSource);
    CONTROL(QRadioButton, raMDBTable, "I would like to import data from a table");
    CONTROL(QRadioButton, raMDBSQL, "I would like to import data from a SQL query");
    CONTROL(TTreeList, tlMDBTables);
    CONTROL(TEditFrame, frmMDBSQL);
    CONTROL(QPushButton, bLoadMDBQuery, "Load From File...");
    CONTROL(QPushButton, bSaveMDBQuery, "Save To File...");

    // XLS
    CONTROL(TTabSheet, tsXLSOptions);
    CONTROL(TTreeList, tlXLSFields);
    CONTROL(TTreeList, tlXLSRanges);
    CONTROL(QPushButton, buXLSFillCols, "Auto Fill Cols");
    CONTROL(QPushButton, buAutoFillRows, "Auto Fill Rows");
    CONTROL(QPushButton, buXLSClearFieldRanges, "Clear Ranges");
    CONTROL(QPushButton, buXLSClearAllRanges, "Clear All");
    CONTROL(TSpinEdit, edXLSSkipCols, 0, 2147483647);
    CONTROL(TSpinEdit, edXLSSkipRows, 0, 2147483647);
    CONTROL(TPageControl, pcXLSFile);
    COMMAND(aAddRange, "Add Range", "list-add");
    COMMAND(aEditRange, "Edit Range", "document-edit");
    COMMAND(aDeleteRange, "Delete Range", "list-remove");
    COMMAND(aMoveRangeUp, "Move Range Up", "go-up");
    COMMAND(aMoveRangeDown, "Move Range Down", "go-down");
    CONTROL(QMenu, pmXLSRanges);

    // Grid sources
    CONTROL(TTabSheet, tsHTMLOptions);
    CONTROL(TTreeList, tlHTMLFields);
    CONTROL(TSpinEdit, seHTMLCol, 0, 2147483647);
    CONTROL(TSpinEdit, edHTMLSkip, 0, 2147483647);
    CONTROL(QComboBox, cbHTMLTable);
    CONTROL(TImportPreviewGrid, grHTML);
    CONTROL(TTabSheet, tsXMLDocOptions);
    CONTROL(TTreeList, tlXMLDocFields);
    CONTROL(TSpinEdit, seXMLDocCol, 0, 2147483647);
    CONTROL(TSpinEdit, edXMLDocSkip, 0, 2147483647);
    CONTROL(QLineEdit, edXMLDocXPath);
    CONTROL(QComboBox, cbXMLDocDataLocation);
    CONTROL(QPushButton, btnXMLDocFillGrid, "Fill Grid");
    CONTROL(TImportPreviewGrid, grXMLDoc);
    CONTROL(TTabSheet, tsXlsxOptions);
    CONTROL(TTreeList, tlXlsxFields);
    CONTROL(QLineEdit, edXlsxCol);
    CONTROL(TSpinEdit, edXlsxSkip, 0, 2147483647);
    CONTROL(TPageControl, pcXlsxFile);
    CONTROL(TTabSheet, tsDocxOptions);
    CONTROL(TTreeList, tlDocxFields);
    CONTROL(TSpinEdit, seDocxCol, 0, 2147483647);
    CONTROL(TSpinEdit, edDocxSkip, 0, 2147483647);
    CONTROL(TPageControl, pcDocxFile);
    CONTROL(TTabSheet, tsODSOptions);
    CONTROL(TTreeList, tlODSFields);
    CONTROL(QLineEdit, edODSCol);
    CONTROL(TSpinEdit, edODSSkip, 0, 2147483647);
    CONTROL(TPageControl, pcODSFile);
    CONTROL(TTabSheet, tsODTOptions);
    CONTROL(TTreeList, tlODTFields);
    CONTROL(QLineEdit, edODTCol);
    CONTROL(TSpinEdit, edODTSkip, 0, 2147483647);
    CONTROL(TPageControl, pcODTFile);

    // Formats
    CONTROL(TTabSheet, tsFormats);
    CONTROL(QLineEdit, edDecimalSeparator);
    CONTROL(QLineEdit, edThousandSeparator);
    CONTROL(QLineEdit, edDateSeparator);
    CONTROL(QLineEdit, edTimeSeparator);
    CONTROL(QLineEdit, edShortDateFormat);
    CONTROL(QLineEdit, edLongDateFormat);
    CONTROL(QLineEdit, edShortTimeFormat);
    CONTROL(QLineEdit, edLongTimeFormat);
    CONTROL(QPlainTextEdit, memBooleanTrue);
    CONTROL(QPlainTextEdit, memBooleanFalse);
    CONTROL(QPlainTextEdit, memNullValues);

    // Field formats
    CONTROL(TTabSheet, tsDataFormats);
    CONTROL(TTreeList, tlFieldFormats);
    CONTROL(TSpinEdit, edGeneratorValue, std::numeric_limits<qint64>::min(), TSpinEdit::Largest);
    CONTROL(TSpinEdit, edGeneratorStep, -2147483647 - 1, 2147483647);
    CONTROL(QLineEdit, edConstantValue);
    CONTROL(QLineEdit, edNullValue);
    CONTROL(QLineEdit, edDefaultValue);
    CONTROL(QLineEdit, edLeftQuotation);
    CONTROL(QLineEdit, edRightQuotation);
    CONTROL(QComboBox, cbQuotationAction);
    CONTROL(QComboBox, cbCharCase);
    CONTROL(QComboBox, cbCharSet);
    CONTROL(TTreeList, tlReplacements);
    COMMAND(aAddReplacement, "Add", "list-add");
    COMMAND(aEditReplacement, "Edit", "document-edit");
    COMMAND(aDelReplacement, "Delete", "list-remove");

    // Import mode
    CONTROL(TTabSheet, tsImportAdvanced);
    CONTROL(TRadioGroup, rgImportMode, "Import mode",
            QStringList{"Insert all", "Insert new", "Update", "Update or insert", "Delete", "Delete or insert"});
    CONTROL(TRadioGroup, rgAddType, "Add type", QStringList{"Insert", "Append"});
    CONTROL(TRadioGroup, rgImportModeType, "Import type",
            QStringList{"Single commands", "Universal mode", "Batch insert"});
    CONTROL(TExtraDualList, dlKeyColumns);

    // Commit
    CONTROL(TTabSheet, tsOptions);
    CONTROL(QRadioButton, rbCommitWhenDone, "Commit when done");
    CONTROL(QRadioButton, rbCommitBlocks, "Commit after each block");
    CONTROL(QRadioButton, rbDisableCommit, "Commit changes manually");
    CONTROL(TSpinEdit, edCommitRecCount, 1, 2147483647);
    CONTROL(QRadioButton, rbImportAll, "Import all records");
    CONTROL(QRadioButton, rbImportOnly, "Import only");
    CONTROL(TSpinEdit, edImportRecCount, 1, 2147483647);
    CONTROL(QLabel, laImportRecCount, "record(s)");

protected:
    /// Called by Next and Back before the page changes; throwing keeps the page.
    virtual void SetCurrentStep(int page);
    virtual TThreadPtr<TWizardThread> CreateImportThread() = 0;
    virtual void LoadTemplateFile(const QString& fileName) = 0;
    virtual void SaveTemplateFile(const QString& fileName) = 0;
    /// The engine of the product.
    virtual std::unique_ptr<TImportEngine> CreateEngine() const = 0;
    /// Copies the whole engine into the controls. An override calls the inherited one first.
    virtual void LoadControlsFromEngine();

    int CurrentStep() const { return m_currentStep; }
    /// Set when the type, the file or the CSV format change.
    bool SourceMustBeLoaded = true;
    bool DestinationListsMustBeFilled = true;
    /// While the controls show the engine, their handlers write nothing back.
    bool LoadingControls = false;

    void LoadAccessTables();
    void LoadCSVPreview(const QString& fileName);
    const TGridSourcePage* GridPageOf(TImportType type) const;

    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    QString GetPlacementSection() const override { return "DataImport"; }
    TThreadPtr<TWizardThread> CreateWorkThread() override;
    void WorkFinished() override;
    void aNextExecute() override;
    void aBackExecute() override;
    void pcWizardChange() override;
    void BaseActionsUpdate() override;
    void FormCreate() override;

private:
    void AddSources();
    /// The row of a type whose page is one of the grid pages, or a list of three, from its description.
    TImportSource GridSource(TImportSource row, std::function<void()> load);
    TImportSource TripleListSource(TImportSource row, TfrTripleList* lists, std::function<QStringList()> sourceFields);
    void LayPages();
    void LayTextPages();
    void LayXLSPage();
    void LayGridPages();
    void LayFormatPages();
    void ConnectTextPages();
    void ConnectXLSPage();
    void ConnectGridPages();
    void ConnectFormatPages();
    void FillCharsetCombo(QComboBox* combo);
    void StyleFieldList(TTreeList* list);

    // Fixed-width text
    void TXTFieldFocused();
    void TXTSelectionChanged();
    void TXTSeparatorRemoved(int position);
    void TXTSeparatorMoved(int from, int to);
    void TXTAutoFill();
    void TXTClear();
    int FindColumnWidth(int start) const;
    void LoadTXTSource();

    // Access
    void UpdateAccessSourceControls();

    // Grid sources
    void GridAutoFill(const TGridSourcePage& page);
    void GridClear(const TGridSourcePage& page, bool all);
    void GridColumnEdited(const TGridSourcePage& page);
    void GridFieldFocused(const TGridSourcePage& page, TTreeNode* previous);
    void GridSelectionChanged(const TGridSourcePage& page);
    void GridSourceChosen(const TGridSourcePage& page);
    TImportPreviewGrid* ActiveGrid(const TGridSourcePage& page) const;
    int EditorColumnNumber(const TGridSourcePage& page) const;
    QString EditorText(const TGridSourcePage& page) const;
    void SetEditorValue(const TGridSourcePage& page, const QString& value);
    QString NodeColumn(const TGridSourcePage& page, const TTreeNode& node) const;
    void SetNodeColumn(const TGridSourcePage& page, TTreeNode& node, const QString& value);
    void SelectSheetOfEngine(const TGridSourcePage& page);
    void RefreshSelection(const TGridSourcePage& page);
    int SkipCountOf(TImportType type) const;
    void PaintGridCell(const TImportPreviewGrid& grid, QPoint cell, bool selected,
                       TImportPreviewGrid::TCellColors& colors) const;

    // Loaders
    void LoadXLSSource();
    void LoadHTMLPreview();
    void LoadXMLDocPreview();
    /// Shows the tabs on the page, and selects the sheet or table of the engine.
    void ShowPreviewTabs(const TGridSourcePage& page, TPreviewTabs tabs);
    TImportPreviewGrid* AddPreviewTab(TPageControl* tabs, const QString& caption, int tag);

    // XLS
    TMapRow* FocusedMapRow() const;
    void ShowFieldRanges();
    void ShowRangeSheet();
    void AutoFillXLS(bool columns);
    void ClearXLSRanges(bool all);
    void AddRange();
    void EditRange();
    void DeleteSelectedRanges();
    void MoveRange(int step);
    void XLSCellMouseDown(QPoint cell, Qt::KeyboardModifiers modifiers);
    void ProcessCellClick(QPoint cell, Qt::KeyboardModifiers modifiers);
    void ToggleWholeLine(bool isColumn, bool toggle, int index);
    void StartCellSelection();
    void CancelCellSelection();
    void CommitCellSelection();
    void PaintXLSCell(QPoint cell, bool selected, TImportPreviewGrid::TCellColors& colors) const;
    TImportPreviewGrid* GetXLSGrid() const;
    QString ActiveSheetName() const;
    int ActiveSheetNumber() const;
    void RedrawXLSGrid() const;

    // Formats
    void FieldFormatFocused();
    void StoreFieldFormat();
    void UpdateFieldFormatControls();
    void ShowReplacements();
    void EditReplacement(bool add);
    void KeyColumnsChanged(bool added);

    TFennickFieldFormat* FocusedFieldFormat() const;

    std::unique_ptr<TImportEngine> m_engine;
    std::vector<TGridSourcePage> m_gridPages;
    /// By TImportType.
    std::vector<TImportSource> m_sources;
    int m_currentStep = 0;

    TxlsFile m_xlsFile;
    /// The ranges of each field of the XLS page; a node of tlXLSFields points at one.
    std::deque<TMapRow> m_xlsMaps;
    TMapRow m_xlsSelection;
    bool m_xlsSelecting = false;
    QPoint m_xlsAnchor;
    bool m_showingRangeSheet = false;
    bool m_deletingRanges = false;
    /// To the application's focus changes; ends with the form, before its widgets are hidden.
    QMetaObject::Connection m_focusConnection;
    bool m_loadingFieldFormat = false;
};

} // namespace quillon
