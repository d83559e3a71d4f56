#pragma once

#include "controls/panels/splitter.h"
#include "netconfig/config_window.h"
#include "netfiles/tnsnames.h"

namespace quillon {

/// The editor of tnsnames.ora: the services, the descriptions of the focused one, and its addresses.
class TfmTNSFileView : public TfmConfigFileView {
public:
    explicit TfmTNSFileView(bool modal = false);

    CollectionKind GetObjectKind() const override { return CollectionKind::TnsEditor; }

private:
    void SetupHelpContext() override;
    void ParseText(const QString& text) override { m_model.LoadFromText(text); }
    QString ModelToText() override { return m_model.Text(); }
    void ShowModel() override;

    void SetUpServices();
    void SetUpDescriptions();
    void SetUpExplorer();
    TNetServiceSection* FocusedService() const { return tlNetServices->GetFocusedSection(); }
    qsizetype DescriptionCount() const { return FocusedService() ? FocusedService()->NodeCount() : 0; }
    TNetServiceSection& AddNetService();

    void RebuildExplorer();
    void ExplorerFollowsGrids();
    void GridsFollowExplorer(const TTreeNode* node);

    CONTROL(TSectionGrid<TNetServiceSection>, tlNetServices);
    CONTROL(TSectionGrid<TDescriptionSection>, tlDescriptions);
    CONTROL(TAddressListFrame, frmAddressList);
    CONTROL(TNavGroup, ngExplorer, "Explorer");
    CONTROL(TTreeList, tlExplorerTree);

    TTNSNamesParser m_model;
    bool m_following = false;
};

/// An empty home name stands for TNS_ADMIN, or else the default home. See OpenConfigFileWindow().
bool ShowTNSNamesEditor(const QString& homeName, bool modal);

} // namespace quillon
