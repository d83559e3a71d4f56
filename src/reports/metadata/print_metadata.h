#pragma once

// "Print Metadata": the objects of one database are gathered kind by kind into a print list, each with what its
// report shows, and printed or previewed as one document of metadata reports (metadata_report.h). The rules of the
// list have no widgets; the window is a tool child window. GUI thread.

#include "reports/metadata/metadata_report.h"
#include "shell/windows/tool_window.h"

#include <QCheckBox>
#include <QToolButton>

namespace quillon {

class TTreeList;
class TTreeNode;

/// What an object gets when it enters the print list.
TMetaPrintOptions DefaultPrintOptions(ObjectKind kind);
bool IsOptionApplicable(ObjectKind kind, TPrintOption option);

/// One object chosen for printing.
struct TPrintObject {
    QString Name;
    ObjectKind Kind = ObjectKind::None;
    QString Description;
    TMetaPrintOptions Options = 0;
};

class TfmOraPrintMetadata : public TfmBaseDBDependTool {
public:
    TfmOraPrintMetadata();
    ~TfmOraPrintMetadata() override;

    CollectionKind GetObjectKind() const override { return CollectionKind::PrintMetadata; }
    QString GetObjectName() const override { return windowTitle(); }
    void UpdateCaption() override;
    /// The titles of the lists are those of the kind listed last, in the new language.
    void LocalizerLanguageChanged() override;

    /// Lists the objects of a kind that are not in the print list, and the print list's objects of that kind.
    void ShowKind(ObjectKind kind);
    /// Lists every kind.
    void ShowAllKinds();
    void AddSelected();
    void AddAll();
    void RemoveSelected();
    void RemoveAll();
    const std::vector<TPrintObject>& PrintList() const { return m_printList; }
    /// The print list sorted by name, as the document takes it, in a module of the window's database.
    std::unique_ptr<TMetadataReports> MakeReports() const;
    void Preview();
    void PrintWindow() override;

    CONTROL(QLabel, paAllObjectsHeader, "Available Objects");
    CONTROL(TTreeList, tlAllObjects);
    CONTROL(QToolButton, buAddAll, with::Image("go-last"), with::Hint("Add all"));
    CONTROL(QToolButton, buAdd, with::Image("go-next"), with::Hint("Add selected"));
    CONTROL(QToolButton, buRemove, with::Image("go-previous"), with::Hint("Remove selected"));
    CONTROL(QToolButton, buRemoveAll, with::Image("go-first"), with::Hint("Remove all"));
    CONTROL(QLabel, paPrintObjectsHeader, "Objects for Print");
    CONTROL(TTreeList, tlPrintObjects);
    CONTROL(QWidget, paPrintOptions);
    CONTROL(QLabel, paPrintOptionsHeader, "Printing Options");
    CONTROL(QCheckBox, chFields, "&Fields/Params");
    CONTROL(QCheckBox, chForeignKeys, "Foreign Keys");
    CONTROL(QCheckBox, chChecks, "Checks");
    CONTROL(QCheckBox, chIndices, "I&ndices");
    CONTROL(QCheckBox, chKeys, "K&eys");
    CONTROL(QCheckBox, chTriggers, "Triggers");
    CONTROL(QCheckBox, chDDL, "DD&L");
    CONTROL(QCheckBox, chDescription, "Descr&iption");
    CONTROL(QToolButton, bbShow, with::Image("view-list-details"), with::Hint("Show"));
    CONTROL(QMenu, pmShow);
    CONTROL(TNavGroup, ngObjects, "Show");

    COMMAND(aPreview, "Preview", "document-preview");
    COMMAND(aCancelReport, "Cancel", "process-stop", "", "Cancel Report Building");
    COMMAND(aShowAllObjects, "All Objects", "view-list-tree", "", "Show All Objects");

protected:
    void DatabaseChanged() override;
    void ObjectActionsUpdate() override;
    bool FormCloseQuery() override;

private:
    /// The box of each option, with the option it sets.
    std::vector<std::pair<QCheckBox*, TPrintOption>> OptionBoxes() const;
    void Move(TTreeList& from, bool all);
    void UpdateOptionChecks();
    void FocusedPrintNodeChanged(TTreeNode* node);
    void OptionClicked(QCheckBox* box, TPrintOption option);
    void UpdateTitles();
    /// The Description columns show only when the kind's objects carry comments and one of those listed has one.
    void DoVisibleHeaders(bool kindHasComments);
    void Build(bool preview);

    /// The "Show" commands of the kinds, in the menu's order, with the kind of each.
    std::vector<std::pair<QAction*, ObjectKind>> m_showActions;
    std::vector<TPrintObject> m_printList;
    ObjectKind m_kind = ObjectKind::Table;
    bool m_showAll = false;
    bool m_building = false;
    TMetadataReports* m_module = nullptr;
};

} // namespace quillon
