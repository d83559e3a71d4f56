#pragma once

#include "controls/kit.h"
#include "controls/tree/tree_list.h"
#include "netconfig/client_check.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

/// Lists the Oracle clients of this machine, and shows in red what is wrong with the focused one.
class TfmClientChecker : public TfmDialog {
public:
    TfmClientChecker();

private:
    void ShowDetails(const TCheckedHome& home);
    void GenerateReport();

    CONTROL(TTreeList, tlHomes);
    CONTROL(QLabel, laHomeName);
    CONTROL(QLabel, laHome);
    CONTROL(QLabel, laOCIVersion, with::WordWrap);
    CONTROL(QLabel, laTNSNames);
    CONTROL(QLabel, laNlsLang);
    CONTROL(QLabel, laSQLBin);
    CONTROL(QLabel, laCannotLoad, "OCI Library not found");
    CONTROL(QLabel, laNote, with::WordWrap);
    CONTROL(QPushButton, btnGenerateReport, "Generate Report");
    CONTROL(QPushButton, btnOk, "OK", with::Result(ModalResult::Ok), with::Default);

    const QList<TCheckedHome> m_homes = CheckOracleClients();
};

void ShowClientCheckerDialog();

} // namespace quillon
