// The pages of the import wizard as they look.

#include "controls/bars/bar_links.h"
#include "controls/bars/bar_manager.h"
#include "controls/panels/splitter.h"
#include "transfer/import/import_progress_frame.h"
#include "transfer/import/wizard/custom_import.h"

namespace quillon {
namespace {

// Builds the wizard's pages: it sets up the lists, boxes and trees, arranges them with the layout
// helpers and registers the pages as steps. LayPages drives the work and adds the steps only after
// all pages are laid out. LayGridPages also fills m_gridPages, the table on which the grid page
// handlers run, so it has to come before ConnectGridPages, which finds the buttons by the object
// names given here. The order of combo box items matters too, because other methods store their
// indexes as enum values.
TSplitter* MakeSplitter(QWidget* owner, const QString& name)
{
    auto* splitter = new TSplitter(Qt::Horizontal, owner);
    splitter->setObjectName(name);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

// Wraps the content in a named widget that can serve as a pane. The name is more than a label: one
// that ends in "Left" gives the pane a minimum width of 180, so renaming such a panel drops that
// limit.
QWidget* Panel(QWidget* owner, const QString& name, const TLayoutItem& content)
{
    auto* panel = new QWidget(owner);
    panel->setObjectName(name);
    // The splitters cannot close a pane.
    if (name.endsWith("Left"))
        panel->setMinimumWidth(180);
    Lay(panel, content);
    return panel;
}

} // namespace

void TfmCustomImport::LayPages()
{
    for (TTreeList* list : {tlTXTFields, tlCSVFields, tlXLSFields, tlHTMLFields, tlXMLDocFields, tlXlsxFields,
                            tlDocxFields, tlODSFields, tlODTFields}) {
        StyleFieldList(list);
        list->SetReadOnly(true);
    }
    LayTextPages();
    LayXLSPage();
    LayGridPages();
    LayFormatPages();

    // The pages of the source types, in the order of the types, and then those that all types share.
    AddSources();
    // Walks the sources that AddSources has just put in place. A type with a separate page for
    // choosing its source gets that step directly before its own options page; the others add one
    // step.
    for (const TImportSource& source : m_sources) {
        if (source.SourcePage)
            AddStep(source.SourcePage, source.SourceComment);
        AddStep(source.Page, source.Comment);
    }
    AddStep(tsFormats, "Adjust common data formats for import");
    AddStep(tsDataFormats, "Set format for import fields");
    AddStep(tsImportAdvanced, "Select key columns for processing records (except the \"Insert all\" mode)");
    AddStep(tsOptions, "Customize common import options ");
}

// Lays out the fixed text and CSV pages and also the Access, DBF and XML ones, which mostly place
// ready-made list frames. The CSV page is laid here although its handlers come from the grid page
// table.
void TfmCustomImport::LayTextPages()
{
    tlTXTFields->SetColumns({{"tlcTXTField", "Fields"}, {"tlcTXTPosition", "P", 40}, {"tlcTXTSize", "S", 40}});
    auto* laTXTFieldsDesc = new QLabel(tsTXTOptions);
    laTXTFieldsDesc->setObjectName("laTXTFieldsDesc");
    laTXTFieldsDesc->setWordWrap(true);
    laTXTFieldsDesc->setText(
        "Select the target field in the list, and then double-click in the text viewer area to add separators, "
        "delimiting the source column bounds. Click between the separators to assign the correspondence. Proceed to "
        "the next field when done. ");
    Lay(tsTXTOptions,
        Panes{MakeSplitter(this, "spTXTLeft"),
              {Panel(this, "paTXTLeft", Column{Grow{tlTXTFields}, laTXTFieldsDesc, Row{buTXTAutoFill, buTXTClear}}),
               Grow{Panel(this, "paTXTRight",
                          Column{Form{{"Skip Lines", edTXTSkipLines, "Charset", cbTxtCharset}}, Grow{TXTViewer}})}}});

    tlCSVFields->SetColumns({{"tlcCSVField", "Fields"}});
    // Only the right pane is wrapped in Grow, so the preview takes up the spare width while the
    // field list keeps its own.
    Lay(tsCSVOptions,
        Panes{MakeSplitter(this, "spCSVLeft"),
              {Panel(this, "paCSVLeft",
                     Column{Grow{tlCSVFields}, Form{{"Column", edCSVCol}}, Row{buCSVAutoFill, buCSVClear}}),
               Grow{Panel(this, "paCSVRight",
                          Column{Form{{"Skip Row(s)", edCSVSkip, "Charset", cbCsvCharset}}, Grow{grCSV}})}}});

    cbDBFCharSet->addItems({"None", "OEM", "ANSI"});
    Lay(tsMDBOptions, frMDBLists);
    Lay(tsDBFOptions, Column{Grow{frDBFLists}, Row{chDBFSkipDeleted, Stretch{}, "Char set", cbDBFCharSet}});
    Lay(tsXMLOptions, frXMLLists);

    tlMDBTables->SetColumns({{"tlcMDBTable", "Table"}});
    // A single column of table names needs no heading.
    tlMDBTables->header()->hide();
    tlMDBTables->SetReadOnly(true);
    // The table choice is the initial one. Each radio button stands above the indented controls
    // that belong to it: the table list under the first, the query editor with its load and save
    // buttons under the second.
    raMDBTable->setChecked(true);
    Lay(tsMDBSource, Column{raMDBTable, Indented{Grow{tlMDBTables}}, raMDBSQL,
                            Indented{Grow{Column{Grow{frmMDBSQL}, Row{bLoadMDBQuery, bSaveMDBQuery, Stretch{}}}}}});
}

void TfmCustomImport::LayXLSPage()
{
    tlXLSFields->SetColumns({{"tlcXLSField", "Fields"}});
    tlXLSRanges->SetColumns({{"tlcXLSRange", "Ranges"}});
    tlXLSRanges->SetReadOnly(true);
    // Several ranges can be selected at once, so the actions of the popup menu may meet more than
    // one row.
    tlXLSRanges->SetMultiSelect(true);
    // NewGroup sets the two move actions apart from those that add, edit and delete.
    LinksOf(pmXLSRanges).Add({aAddRange, aEditRange, aDeleteRange, NewGroup, aMoveRangeUp, aMoveRangeDown});
    tlXLSRanges->SetPopupMenu(pmXLSRanges);
    // Built by hand because MakeSplitter makes horizontal splitters only; the field list and the
    // ranges lie one above the other. The two settings match those of MakeSplitter.
    auto* spXLSRanges = new TSplitter(Qt::Vertical, this);
    spXLSRanges->setObjectName("spXLSRanges");
    spXLSRanges->setChildrenCollapsible(false);
    Lay(tsXLSOptions,
        Panes{MakeSplitter(this, "spXLSLeft"),
              {Panel(this, "paXLSLeft", Flush{Panes{spXLSRanges, {Grow{tlXLSFields}, tlXLSRanges}}}),
               Grow{Panel(this, "paXLSRight",
                          Column{Row{buXLSFillCols, buAutoFillRows, buXLSClearFieldRanges, buXLSClearAllRanges,
                                     Stretch{}, Group{"Skip", Row{"Col(s)", edXLSSkipCols, "Row(s)", edXLSSkipRows}}},
                                 Grow{pcXLSFile}})}}});
}

void TfmCustomImport::LayGridPages()
{
    cbXMLDocDataLocation->addItems({"Attributes", "Sub Nodes"});
    // "/" is the XPath of the document root, so the page starts with a valid path.
    edXMLDocXPath->setText("/");
    using E = TImportEngine;
    // Each row gives the type, page, field tree, column editor, skip editor, tabs, grid, first
    // column for auto fill and the engine's skip count; the pages with tabs add the sheet name or
    // table number and the reselect flag. A row has either tabs or a grid, never both. Rows are
    // positional, so a new member in the middle of TGridSourcePage would shift them all.
    m_gridPages = {
        {itCSV, tsCSVOptions, tlCSVFields, edCSVCol, edCSVSkip, nullptr, grCSV, 1, &E::CSVSkipLines},
        {itHTML, tsHTMLOptions, tlHTMLFields, seHTMLCol, edHTMLSkip, nullptr, grHTML, 1, &E::HTMLSkipLines},
        {itXMLDoc, tsXMLDocOptions, tlXMLDocFields, seXMLDocCol, edXMLDocSkip, nullptr, grXMLDoc, 3,
         &E::XMLDocSkipLines},
        {itXlsx, tsXlsxOptions, tlXlsxFields, edXlsxCol, edXlsxSkip, pcXlsxFile, nullptr, 1, &E::XlsxSkipLines,
         &E::XlsxSheetName, nullptr, &E::XlsxReselect},
        {itDocx, tsDocxOptions, tlDocxFields, seDocxCol, edDocxSkip, pcDocxFile, nullptr, 1, &E::DocxSkipLines, nullptr,
         &E::DocxTableNumber, &E::DocxReselect},
        {itODS, tsODSOptions, tlODSFields, edODSCol, edODSSkip, pcODSFile, nullptr, 1, &E::ODSSkipLines,
         &E::ODSSheetName, nullptr, &E::ODSReselect},
        {itODT, tsODTOptions, tlODTFields, edODTCol, edODTSkip, pcODTFile, nullptr, 1, &E::ODTSkipLines,
         &E::ODTSheetName, nullptr, &E::ODTReselect},
    };
    for (const TGridSourcePage& page : m_gridPages) {
        // LayTextPages has already laid out this page; its row is in the table for the shared
        // handlers.
        if (page.Type == itCSV)
            continue;
        const QString prefix = page.Page->objectName().mid(2).chopped(7); // "tsHTMLOptions" gives "HTML"
        // Pages by name show the chosen letters in a second column, which NodeColumn reads as text
        // 1. The others have one column and keep the number in the node's data, so the column
        // count has to agree with ByName().
        page.Fields->SetColumns(page.ByName() ? std::vector<TColumnSpec>{{"tlc" + prefix + "Field", "Fields"},
                                                                         {"tlc" + prefix + "Column", "Column", 60}}
                                              : std::vector<TColumnSpec>{{"tlc" + prefix + "Field", "Fields"}});
        auto* autoFill = new QPushButton("Auto &Fill", this);
        // ConnectGridPages looks for exactly these three names; changing one here without the
        // other leaves the button unconnected.
        autoFill->setObjectName("btn" + prefix + "AutoFill");
        auto* clear = new QPushButton("&Clear", this);
        clear->setObjectName("btn" + prefix + "Clear");
        auto* clearAll = new QPushButton("Clear All", this);
        clearAll->setObjectName("btn" + prefix + "ClearAll");
        // The cast gives both branches one type, as the compiler cannot choose between pointers to
        // two different widget classes.
        QWidget* preview = page.Tabs ? static_cast<QWidget*>(page.Tabs) : page.Grid;
        // Stays empty for the pages with tabs, where the tabs themselves choose the sheet or
        // table; HTML gets a table box and XML documents the path, the data location and a button
        // that fills the grid.
        TLayoutItem choice;
        if (page.Type == itHTML)
            choice = Form{{"Table", cbHTMLTable}};
        else if (page.Type == itXMLDoc)
            choice = Form{{"XPath", edXMLDocXPath, "Data location", cbXMLDocDataLocation, btnXMLDocFillGrid}};
        Lay(page.Page,
            Panes{
                MakeSplitter(this, "sp" + prefix + "Left"),
                {Panel(this, "pa" + prefix + "Left",
                       Column{Grow{page.Fields}, Form{{"Column", page.ColumnEditor}}, Row{autoFill, clear, clearAll}}),
                 Grow{Panel(this, "pa" + prefix + "Right",
                            Column{Row{Form{{"Skip Row(s)", page.SkipEditor}}, Stretch{}}, choice, Grow{preview}})}}});
    }
}

void TfmCustomImport::LayFormatPages()
{
    // Each of these editors holds a single character, so they need little room.
    for (QLineEdit* separator : {edDecimalSeparator, edThousandSeparator, edDateSeparator, edTimeSeparator})
        separator->setMaximumWidth(60);
    // The doubled ampersand in the group caption shows as one "&"; a single one would be taken as
    // a shortcut mark.
    Lay(tsFormats, Column{
                       Row{Group{"Separators", Form{{"Decimal", edDecimalSeparator},
                                                    {"Thousand", edThousandSeparator},
                                                    {"Date", edDateSeparator},
                                                    {"Time", edTimeSeparator}}},
                           Grow{Group{"Date && Time formats", Form{{"Short date", edShortDateFormat},
                                                                   {"Long date", edLongDateFormat},
                                                                   {"Short time", edShortTimeFormat},
                                                                   {"Long time", edLongTimeFormat}}}}},
                       Grow{Row{Grow{Column{"Boolean True", Grow{memBooleanTrue}}},
                                Grow{Column{"Boolean False", Grow{memBooleanFalse}}},
                                Grow{Column{"Null Values", Grow{memNullValues}}}}},
                   });

    tlFieldFormats->SetColumns({{"tlcFieldName", "Field Name"}});
    tlFieldFormats->SetReadOnly(true);
    // In these three boxes the item's index is cast straight to the enum value in
    // StoreFieldFormat, so the items must keep the enum's order: "Remove" is index 2 and is stored
    // as value 2. "As Is" has to stay first, because UpdateFieldFormatControls takes index 0 as no
    // choice made.
    cbQuotationAction->addItems({"As Is", "Add", "Remove"});
    cbCharCase->addItems({"As Is", "Upper", "Lower", "UpperFirst", "UpperFirstWord"});
    cbCharSet->addItems({"As Is", "ANSI", "OEM"});
    // The columns follow the order of the values that ShowReplacements and EditReplacement put
    // into a row: text to find, replacement, and the ignore case flag shown as a check box.
    tlReplacements->SetColumns({{"tlcTextToFind", "Text to find"},
                                {"tlcReplaceWith", "Replace with"},
                                {"tlcIgnoreCase", "Ignore case", 80, Cell::Check}});
    tlReplacements->SetReadOnly(true);
    auto* tbReplacements = new TBar(this);
    tbReplacements->setObjectName("tbReplacements");
    // The toolbar shares its actions with the list's handlers, so disabling the edit action also
    // stops editing by activating a row.
    tbReplacements->Links().Add({aAddReplacement, aEditReplacement, aDelReplacement});
    aAddReplacement->setToolTip("Add Replacement");
    aEditReplacement->setToolTip("Edit Replacement");
    aDelReplacement->setToolTip("Delete Replacement");
    Lay(tsDataFormats,
        Panes{MakeSplitter(this, "spFieldFormats"),
              {tlFieldFormats,
               Grow{Panel(this, "paFieldFormat",
                          Column{Group{"Formats",
                                       Form{{"Generator value", edGeneratorValue, "Generator step", edGeneratorStep},
                                            {"Constant value", edConstantValue},
                                            {"Null value", edNullValue, "Default value", edDefaultValue},
                                            {"Left quotation", edLeftQuotation, "Right quotation", edRightQuotation},
                                            {"Quotation action", cbQuotationAction},
                                            {"Character case", cbCharCase, "Character set", cbCharSet}}},
                                 Row{"Replacements", Stretch{}, tbReplacements}, Grow{tlReplacements}})}}});

    rgImportMode->SetColumns(3);
    rgImportModeType->SetColumns(3);
    // Hidden from the start but still given its place in the column below, so it can be shown
    // later without a new layout.
    rgAddType->hide();
    dlKeyColumns->SetRightCaption("Selected columns");
    dlKeyColumns->SetButtonCaptions({"Add all", "Add selected", "Remove selected", "Remove all"});
    Lay(tsImportAdvanced, Column{rgImportMode, rgAddType, rgImportModeType, "Key columns", Grow{dlKeyColumns}});

    rbCommitBlocks->setChecked(false);
    // The record count and its label sit beside the button for a limited import;
    // ConnectFormatPages enables them when that button is clicked and disables them for a full
    // import.
    Lay(tsOptions, Column{
                       Group{"Commit", Column{rbCommitWhenDone, rbCommitBlocks, rbDisableCommit,
                                              Form{{"Block size", edCommitRecCount}}}},
                       Group{"Record count",
                             Column{rbImportAll, Row{rbImportOnly, edImportRecCount, laImportRecCount, Stretch{}}}},
                       Stretch{},
                   });
}

} // namespace quillon
