#pragma once

#include "shell/dialogs/dialog_tree.h"
#include "sqleditor/memo/sql_memo.h"

namespace quillon {

struct TOraTemplates;
struct TSourceTemplate;

/// The texts from which the object editors start a new object type, type body, package, package body, procedure,
/// function or trigger. An editor left empty keeps its template.
class TfmObjectTemplates : public TfmDialogTree {
public:
    explicit TfmObjectTemplates(TOraTemplates& templates);

    /// Each editor's text into its template, unless the editor is empty.
    void Store();

    CONTROL(TTabSheet, tsObjType, "Object Type");
    CONTROL(TTabSheet, tsObjectBody, "Object Type Body");
    CONTROL(TTabSheet, tsPackage, "Package");
    CONTROL(TTabSheet, tsPackBody, "Package Body");
    CONTROL(TTabSheet, tsProc, "Procedure");
    CONTROL(TTabSheet, tsFunc, "Function");
    CONTROL(TTabSheet, tsTrig, "Trigger");
    CONTROL(TSQLUniMemo, smmObjType);
    CONTROL(TSQLUniMemo, smmObjectBody);
    CONTROL(TSQLUniMemo, smmPackage);
    CONTROL(TSQLUniMemo, smmPackBody);
    CONTROL(TSQLUniMemo, smmProc);
    CONTROL(TSQLUniMemo, smmFunc);
    CONTROL(TSQLUniMemo, smmTrig);

protected:
    QString GetPlacementSection() const override { return "ObjectTemplates"; }

private:
    struct TPage {
        TTabSheet* Sheet;
        TSQLUniMemo* Editor;
        TSourceTemplate& Template;
    };
    std::vector<TPage> m_pages;
};

/// Shows the dialog on the product's templates and keeps them on OK.
void EditObjectTemplates();

} // namespace quillon
