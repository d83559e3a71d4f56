#include "netconfig/client_checker.h"

#include "controls/core/widget_tree.h"
#include "controls/editors/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/program_info.h"

namespace quillon {
namespace {

constexpr int HelpTopic = 10100;

void ShowItem(QLabel& label, const TCheckedItem& item)
{
    QPalette palette;
    if (!item.Passed)
        palette.setColor(QPalette::WindowText, Qt::red);
    label.setPalette(palette);
    label.setTextFormat(Qt::PlainText);
    label.setText(item.Text);
}

} // namespace

TfmClientChecker::TfmClientChecker()
{
    SetCaption("Oracle Client Checker");
    SetDefaultSize(640, 440);
    SetHelpContext(this, HelpTopic);
    Lay(this, Column{
                  Grow{tlHomes},
                  Group{"Details", Column{Form{{"Oracle Home Name:", Grow{laHomeName}},
                                               {"Oracle Home:", laHome},
                                               {"OCI Version:", laOCIVersion},
                                               {"TNS names file:", laTNSNames},
                                               {"NLS Lang:", laNlsLang},
                                               {"SQL Bin:", laSQLBin}},
                                          laCannotLoad, laNote}},
                  Row{btnGenerateReport, Stretch{}, btnOk},
              });
    for (const QLabel* value : {laHomeName, laHome, laOCIVersion, laTNSNames, laNlsLang, laSQLBin, laNote})
        Localizer.Exclude(value);
    ShowItem(*laCannotLoad, {m_homes.isEmpty() ? Tr("SQL*Net not properly installed") : laCannotLoad->text(), false});

    tlHomes->SetColumns({{"tcName", "ORACLE_HOME_NAME", 170}, {"tcHome", "ORACLE_HOME"}, {"tcResult", "Status", 70}});
    tlHomes->OnGetCellStyle = [this](const TTreeNode& row, int, TCellStyle& style) {
        if (!m_homes[row.Index()].IsValid())
            style.Color = Qt::red;
    };
    When(tlHomes, &TTreeList::FocusedNodeChanged, [this](const TTreeNode* row) {
        if (row)
            ShowDetails(m_homes[row->Index()]);
    });
    for (const TCheckedHome& home : m_homes)
        tlHomes->Add({home.Name, home.Directory, home.Status()}, ObjectKind::DatabaseGroup);
    tlHomes->SetFocusedNode(tlHomes->Node(0));
    WhenClicked(btnGenerateReport, [this] { GenerateReport(); });
}

void TfmClientChecker::ShowDetails(const TCheckedHome& home)
{
    ShowItem(*laHomeName, {home.Name});
    ShowItem(*laHome, home.DirectoryCheck);
    ShowItem(*laOCIVersion, home.OciVersion);
    ShowItem(*laTNSNames, home.TnsNames);
    ShowItem(*laNlsLang, home.NlsLangCheck);
    ShowItem(*laSQLBin, home.SqlBin);
    ShowItem(*laNote, {home.Note()});
    laCannotLoad->setVisible(!home.OciVersion.Passed);
    laNote->setVisible(!home.IsValid());
}

void TfmClientChecker::GenerateReport()
{
    const auto path = PromptSaveFile(this, {.Title = Tr("Save report"),
                                            .Filter = "Report files (*.txt)|*.txt",
                                            .DefaultExtension = "rpt",
                                            .FileName = "ClientCheckerReport.txt",
                                            .InitialDir = GetDocumentsFolder()});
    if (path)
        WriteFileSafely(*path, ClientReport(m_homes).toLocal8Bit());
}

void ShowClientCheckerDialog()
{
    RunDialog<TfmClientChecker>();
}

} // namespace quillon
