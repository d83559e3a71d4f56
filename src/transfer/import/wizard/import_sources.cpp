// The table of source types: for each, its page, how its file is read, and how its mapping is kept.

#include "foundation/text.h"
#include "importlib/import_text.h"
#include "transfer/import/wizard/custom_import.h"

namespace quillon {
namespace {

using TMapping = QList<std::pair<QString, QString>>;

const char* const FieldsComment = "Set the correspondence between source and target table fields";

/// The field of that name in the list, compared without regard to case.
TTreeNode* FindField(const TTreeList* list, const QString& name)
{
    // The first match wins when two names differ only in case. The result is null for an unknown
    // field, and the ApplyMap functions that use it skip such a line, so a map made for another
    // table does no more than leave fields unmapped.
    for (TTreeNode* node : list->Nodes()) {
        if (SameText(node->Text(), name))
            return node;
    }
    return nullptr;
}

/// Fills a list with a node for each field, and focuses the first.
void FillFieldList(TTreeList* list, const QStringList& fields, const std::function<void(const QString&)>& add)
{
    // Holds the updates of the list together until the function ends, instead of one for each
    // node.
    const TUpdateLock lock(*list);
    list->Clear();
    // The caller's function makes the node, since the source types differ in the columns and the
    // data that their nodes carry.
    for (const QString& field : fields)
        add(field);
    list->SetFocusedNode(list->Node(0));
}

} // namespace

// Builds one row for each source type, out of functions that run later. The grid pages must exist
// by now, because GridSource stores their addresses. The functions capture the form itself, so the
// rows must not be used after it is gone.
void TfmCustomImport::AddSources()
{
    TImportSource xls{
        .Type = itXLS,
        .Page = tsXLSOptions,
        .Caption = "MS Excel",
        .Extension = ".xls",
        .Filter = "Microsoft Excel files (*.xls)|*.xls|All files (*.*)|*.*",
        .HelpContext = 8231,
        .Comment = FieldsComment,
        .Load = [this] { LoadXLSSource(); },
        .FillFields =
            [this](const QStringList& fields) {
                // The nodes point at the maps.
                tlXLSFields->Clear();
                // Emptied only after the list, so that no node is left pointing at a destroyed
                // map.
                m_xlsMaps.clear();
                FillFieldList(tlXLSFields, fields, [this](const QString& field) {
                    // The node keeps the address of the new element. The container must therefore
                    // leave its elements in place while it grows, as a list or deque does; moving
                    // them would break the nodes added before.
                    tlXLSFields->Add({field}, ObjectKind::Field, &m_xlsMaps.emplace_back());
                });
                ShowFieldRanges();
            },
        .ApplyMap =
            [this](const QStringList& map) {
                for (const QString& line : map) {
                    // The node's data is itself a pointer, so DataAs gives a pointer to a pointer,
                    // or null for a node without such data. Lines for unknown fields are skipped,
                    // and for the others the text of the line takes the place of the old ranges.
                    const TTreeNode* node = FindField(tlXLSFields, NameOfLine(line));
                    if (const auto* row = node ? node->DataAs<TMapRow*>() : nullptr) {
                        (*row)->Items.clear();
                        (*row)->SetText(ValueOfLine(line));
                    }
                }
                // The ranges have changed without a change of focus, so the display is refreshed
                // by hand.
                ShowFieldRanges();
                tlXLSFields->viewport()->update();
            },
        .Mapping =
            [this] {
                TMapping mapping;
                for (const TTreeNode* node : tlXLSFields->Nodes()) {
                    // Fields without a range are left out, so the map never gets a line with an
                    // empty value from here.
                    if (const auto* row = node->DataAs<TMapRow*>(); row && !(*row)->AsText().isEmpty())
                        mapping.append({node->Text(), (*row)->AsText()});
                }
                return mapping;
            },
        .IsMapped =
            [](const TTreeNode& node) {
                // Looks at the map behind the node, because the node itself has only the field
                // name as text.
                const auto* row = node.DataAs<TMapRow*>();
                return row && !(*row)->Items.isEmpty();
            },
        .Enter =
            [this] {
                tlXLSFields->setFocus();
                ShowFieldRanges();
            },
    };

    // The only row with a SourcePage, on which a table or a query is chosen. TripleListSource
    // supplies the common functions, and the two that serve this page are added afterwards.
    TImportSource access = TripleListSource({.Type = itMDB,
                                             .Page = tsMDBOptions,
                                             .Caption = "MS Access",
                                             .Extension = ".mdb",
                                             .Filter = "Microsoft Access files (*.mdb)|*.mdb|All files (*.*)|*.*",
                                             .HelpContext = 8232,
                                             .Comment = FieldsComment,
                                             .SourcePage = tsMDBSource,
                                             .SourceHelpContext = 8220,
                                             .SourceComment = "Select MS Access table or create SQL query for import"},
                                            frMDBLists, [this] {
                                                // Runs at each load, not when the row is built, so
                                                // the names belong to the table or query chosen by
                                                // then.
                                                QStringList names;
                                                Engine().GetAccessFieldNames(names);
                                                return names;
                                            });
    access.LoadSourcePage = [this] { LoadAccessTables(); };
    access.SourcePageDone = [this] {
        // With SQL selected, a query of nothing but blanks doesn't count as done. Otherwise a
        // table must have the focus in the list.
        return raMDBSQL->isChecked() ? !frmMDBSQL->GetEditorText().trimmed().isEmpty()
                                     : tlMDBTables->FocusedNode() != nullptr;
    };

    // Differs from the other triple-list rows in having a Chosen function, which changes the
    // engine's formats.
    TImportSource dbf = TripleListSource({.Type = itDBF,
                                          .Page = tsDBFOptions,
                                          .Caption = "DBF",
                                          .Extension = ".dbf",
                                          .Filter = "DBF files (*.dbf)|*.dbf|All files (*.*)|*.*",
                                          .HelpContext = 8233,
                                          .Comment = "Set the relationship between source and target table fields"},
                                         frDBFLists, [this] {
                                             QStringList names;
                                             Engine().GetDBFFieldNames(&names);
                                             return names;
                                         });
    // DBF files write Booleans as T and F, and have no text for null.
    dbf.Chosen = [](TImportEngine& engine) {
        // Whatever these three formats held before is overwritten. A change to them lasts only if
        // it is made after Chosen has run.
        engine.Formats.BooleanTrue = QString("T");
        engine.Formats.BooleanFalse = QString("F");
        engine.Formats.NullValues = QString();
    };

    TImportSource text{
        .Type = itTXT,
        .Page = tsTXTOptions,
        .Caption = "TXT",
        .Extension = ".txt",
        .Filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*",
        .HelpContext = 8235,
        .Comment = FieldsComment,
        .Load = [this] { LoadTXTSource(); },
        .FillFields =
            [this](const QStringList& fields) {
                // The columns are the name, the start and the size. The last two stay empty until
                // the field is mapped, which is what IsMapped tests.
                FillFieldList(tlTXTFields, fields, [this](const QString& field) {
                    tlTXTFields->Add({field, "", ""}, ObjectKind::Field);
                });
            },
        .ApplyMap =
            [this](const QStringList& map) {
                for (const QString& line : map) {
                    TTreeNode* node = FindField(tlTXTFields, NameOfLine(line));
                    const QString value = ValueOfLine(line);
                    // A value has the form start;size, with or without a semicolon at the end. One
                    // without any semicolon is skipped and changes nothing.
                    const qsizetype semicolon = value.indexOf(';');
                    if (!node || semicolon < 0)
                        continue;
                    // The current numbers are the defaults, and empty columns read as 0. A part
                    // that is not a number keeps its default: ";8" changes only the size, and
                    // "10;" only the start.
                    int position = node->Text(1).toInt();
                    int size = node->Text(2).toInt();
                    bool ok = false;
                    if (const int read = value.left(semicolon).toInt(&ok); ok)
                        position = read;
                    QString rest = value.mid(semicolon + 1);
                    // Only one closing semicolon is removed: "10;5;" gives start 10 and size 5.
                    if (rest.endsWith(';'))
                        rest.chop(1);
                    if (const int read = rest.toInt(&ok); ok)
                        size = read;
                    // Marks both edges of the field in the viewer: start 10 and size 5 give
                    // separators at 10 and 15.
                    TXTViewer->AddSeparator(position);
                    TXTViewer->AddSeparator(position + size);
                    node->SetValue(1, QString::number(position));
                    node->SetValue(2, QString::number(size));
                }
                // The numbers of the focused field may have changed while the focus stayed where
                // it was, so its handler is called directly.
                TXTFieldFocused();
                tlTXTFields->viewport()->update();
            },
        .Mapping =
            [this] {
                // A field that starts at 0 counts as well: it has a size.
                TMapping mapping;
                for (const TTreeNode* node : tlTXTFields->Nodes()) {
                    // An empty size reads as 0, so unmapped fields drop out here. Start 0 and size
                    // 12 become "0;12", the form that ApplyMap reads back.
                    if (node->Text(2).toInt() > 0)
                        mapping.append({node->Text(), QString("%1;%2").arg(node->Text(1), node->Text(2))});
                }
                return mapping;
            },
        .IsMapped = [](const TTreeNode& node) { return !node.Text(1).isEmpty() && !node.Text(2).isEmpty(); },
        .Enter =
            [this] {
                tlTXTFields->setFocus();
                TXTFieldFocused();
            },
    };

    // Shortens the rows below; what a grid row does is set up in GridSource.
    const auto grid = [this](TImportSource row, std::function<void()> load) {
        return GridSource(std::move(row), std::move(load));
    };
    // The documents whose sheets or tables are tabs of the preview.
    const auto tabs = [this](TImportType type, std::function<TPreviewTabs(const QString&)> read) {
        // The file is read when Load runs, under the name the engine has at that moment. The
        // reader finishes before ShowPreviewTabs is entered, so if it throws, the tabs of the
        // previous file are still there.
        return [this, type, read = std::move(read)] { ShowPreviewTabs(*GridPageOf(type), read(Engine().FileName)); };
    };
    // Kept as a variable because it gets an Enter function, which GridSource does not supply.
    TImportSource csv = grid({.Type = itCSV,
                              .Page = tsCSVOptions,
                              .Caption = "CSV",
                              .Extension = ".csv",
                              .Filter = "CSV files (*.csv)|*.csv|All files (*.*)|*.*",
                              .HelpContext = 8236,
                              .Comment = FieldsComment},
                             [this] { LoadCSVPreview(Engine().FileName); });
    // Of the grid pages, only that of CSV takes the focus for its list.
    csv.Enter = [this, page = GridPageOf(itCSV)] {
        page->Fields->setFocus();
        // Without fields there is no focused node, and the editor keeps its value.
        if (const TTreeNode* node = page->Fields->FocusedNode())
            SetEditorValue(*page, NodeColumn(*page, *node));
    };

    // The order must be that of TImportType, since SourceOf uses the type as an index; a new type
    // goes in at its own position. Two rows share the extension .xml, the data packet and the
    // generic one, so an extension alone does not determine the type.
    m_sources = {
        xls,
        access,
        dbf,
        TripleListSource({.Type = itXML,
                          .Page = tsXMLOptions,
                          .Caption = "XML Datapacket",
                          .Extension = ".xml",
                          .Filter = "XML files (*.xml)|*.xml|All files (*.*)|*.*",
                          .HelpContext = 8234,
                          .Comment = FieldsComment},
                         frXMLLists,
                         [this] {
                             // Like the other field readers, this asks the engine anew at each
                             // load.
                             QStringList names;
                             Engine().GetXMLFieldNames(&names);
                             return names;
                         }),
        text,
        csv,
        grid({.Type = itHTML,
              .Page = tsHTMLOptions,
              .Caption = "HTML",
              .Extension = ".htm",
              .Filter = "HTML files (*.htm, *.html)|*.htm; *.html;|All files (*.*)|*.*",
              .HelpContext = 8237,
              .Comment = FieldsComment},
             [this] { LoadHTMLPreview(); }),
        grid({.Type = itXMLDoc,
              .Page = tsXMLDocOptions,
              .Caption = "XML Generic",
              .Extension = ".xml",
              .Filter = "XML files (*.xml)|*.xml|All files (*.*)|*.*",
              .HelpContext = 8238,
              .Comment = FieldsComment},
             [this] { LoadXMLDocPreview(); }),
        grid({.Type = itXlsx,
              .Page = tsXlsxOptions,
              .Caption = "MS Excel 2007",
              .Extension = ".xlsx",
              .Filter = "Microsoft  Excel 2007 files (*.xlsx)|*.xlsx|All files (*.*)|*.*",
              .HelpContext = 8239,
              .Comment = FieldsComment},
             tabs(itXlsx,
                  [this](const QString& file) { return XlsxPreviewTabs(file, Engine().Formats.ToFennickFormats()); })),
        grid({.Type = itDocx,
              .Page = tsDocxOptions,
              .Caption = "MS Word 2007",
              .Extension = ".docx",
              .Filter = "Microsoft Word 2007 files (*.docx)|*.docx|All files (*.*)|*.*",
              .HelpContext = 8239,
              .Comment = FieldsComment},
             tabs(itDocx, DocxPreviewTabs)),
        grid({.Type = itODS,
              .Page = tsODSOptions,
              .Caption = "ODF Spreadsheets",
              .Extension = ".ods",
              .Filter = "OpenDocument Spreadsheet files(*.ods)|*.ods|All files (*.*)|*.*",
              .HelpContext = 8239,
              .Comment = FieldsComment},
             tabs(itODS, ODSPreviewTabs)),
        grid({.Type = itODT,
              .Page = tsODTOptions,
              .Caption = "ODF Text",
              .Extension = ".odt",
              .Filter = "OpenDocument Text files(*.odt)|*.odt|All files (*.*)|*.*",
              .HelpContext = 8239,
              .Comment = FieldsComment},
             tabs(itODT, ODTPreviewTabs)),
    };
    // Catches a row in the wrong place, but only in builds where Q_ASSERT is active. Elsewhere a
    // misplaced row would make SourceOf return the page and loader of another type.
    for (std::size_t index = 0; index < m_sources.size(); ++index)
        Q_ASSERT(m_sources[index].Type == TImportType(index));
}

// Completes a row whose descriptive members are already set, for pages that pair source fields
// with destination fields. The functions keep the plain pointer to the lists, which must live as
// long as the row. IsMapped is not set here, so code that uses it has to allow for that.
TImportSource TfmCustomImport::TripleListSource(TImportSource row, TfrTripleList* lists,
                                                std::function<QStringList()> sourceFields)
{
    // Only the source side is filled by loading. The destination side comes separately through
    // FillFields, so reading another file does not itself call for the destination fields again.
    row.Load = [lists, sourceFields] { lists->SetSourceFields(sourceFields()); };
    row.FillFields = [lists](const QStringList& fields) { lists->SetDestinationFields(fields); };
    row.ApplyMap = [lists](const QStringList& map) {
        // Lines of the map are added after the mappings already in the lists, and the whole set is
        // handed over at once. This differs from the grid pages, where a line replaces the column
        // of its field.
        QList<TfrTripleList::TMapping> mappings = lists->Mappings();
        for (const QString& line : map)
            mappings.append({NameOfLine(line), ValueOfLine(line)});
        lists->SetMappings(mappings);
    };
    row.Mapping = [lists] {
        TMapping mapping;
        // The destination comes first in each pair, because BuildMap writes the first part as the
        // name: the lines read destination=source.
        for (const auto& [destination, source] : lists->Mappings())
            mapping.append({destination, source});
        return mapping;
    };
    row.Enter = [lists] { lists->FocusDestination(); };
    return row;
}

// Completes a row for a page with a field list, an editor and a preview grid. The Type must
// already be set, as the page is looked up by it. Only Enter is left for the caller to add.
TImportSource TfmCustomImport::GridSource(TImportSource row, std::function<void()> load)
{
    // The rows hold the addresses of the pages, which are not added to after the layout.
    const TGridSourcePage* page = GridPageOf(row.Type);
    // Load differs for each format, while the functions below are the same for all grid pages and
    // depend only on whether columns are given by name or by number.
    row.Load = std::move(load);
    row.FillFields = [this, page](const QStringList& fields) {
        FillFieldList(page->Fields, fields, [page](const QString& field) {
            // By name, the column is the text of a second list column, empty at first. By number,
            // it is an integer kept as the node's data, where 0 means not mapped.
            if (page->ByName())
                page->Fields->Add({field, ""}, ObjectKind::Field);
            else
                page->Fields->Add({field}, ObjectKind::Field, 0);
        });
        // Gives the editor the same unmapped value that the new nodes have, so that it doesn't go
        // on showing a column from the previous list.
        SetEditorValue(*page, page->ByName() ? "" : "0");
    };
    row.ApplyMap = [this, page](const QStringList& map) {
        for (const QString& line : map) {
            // Fields that the map doesn't mention keep their column, and lines for fields that the
            // list lacks are ignored.
            if (TTreeNode* node = FindField(page->Fields, NameOfLine(line)))
                SetNodeColumn(*page, *node, ValueOfLine(line));
        }
        // The map may have changed the field that has the focus, so the editor is brought into
        // line with it.
        if (const TTreeNode* focused = page->Fields->FocusedNode())
            SetEditorValue(*page, NodeColumn(*page, *focused));
        page->Fields->viewport()->update();
    };
    row.Mapping = [this, page] {
        TMapping mapping;
        for (const TTreeNode* node : page->Fields->Nodes()) {
            const QString column = NodeColumn(*page, *node);
            // Column numbers start at 1. "3" is kept, while "0" and text that is not a number,
            // which toInt reads as 0, are left out. By name, any text that is not empty counts.
            if (page->ByName() ? !column.isEmpty() : column.toInt() > 0)
                mapping.append({node->Text(), column});
        }
        return mapping;
    };
    row.IsMapped = [page](const TTreeNode& node) {
        if (page->ByName())
            return !node.Text(1).isEmpty();
        // DataAs gives null for a node that holds no integer, so the pointer is tested before it
        // is read.
        return node.DataAs<int>() && *node.DataAs<int>() != 0;
    };
    return row;
}

} // namespace quillon
