#pragma once

#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "editors/dependencies/dependency_thread.h"
#include "shell/frames/title_panel.h"
#include "sqleditor/frames/ddl_frame.h"

namespace quillon {

/// What depends on an object and what it depends on, each as a tree by schema and kind, above the DDL of the focused
/// entry. The data of an object's node is its `TExplorerObject`.
class TDependencyFrame : public TBaseFrame {
public:
    explicit TDependencyFrame(QWidget* parent = nullptr);

    /// Returns at once. A load that is still running is given up.
    void ShowDependencies(const TExplorerObject& object);
    bool IsLoading() const { return m_thread != nullptr; }
    void StopLoading();
    /// How far the running load has come, in whole percent of the progress bar.
    int LoadingPercent() const;
    /// Runs on each step of the progress and when a load starts and ends, for the host's caption.
    std::function<void()> OnProgressChanged;

    CONTROL(TTitlePanel, frmOnObjCapt);
    CONTROL(TTreeList, tlOnObj);
    CONTROL(TTitlePanel, frmObjOnCapt);
    CONTROL(TTreeList, tlObjOn);
    CONTROL(TTitlePanel, frmDDLCapt);
    CONTROL(TDDLFrame, frmDDL);
    CONTROL(TStatusBar, sbStatusBar, QList<int>{0, 80});
    TWaitingFrame* const frmWaiting;

    /// The share of the lists' width that the right list leaves to the left one, and of the height that the lists
    /// leave to the DDL; each is taken again from the panes whenever the user moves a splitter.
    double LeftRatio() const { return m_leftRatio; }
    double DDLRatio() const { return m_ddlRatio; }

protected:
    void FrameDestroy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUpList(TTreeList& list);
    void ThreadDone();
    void ProgressChanged();
    void FillList(TTreeList& list, const std::vector<TOraDependency>& entries);
    void ShowEntry(const TTreeNode* node);
    void OpenEntry(TTreeList& list, TTreeNode& node);
    /// Sizes the left list and the DDL from the ratios.
    void ApplyRatios();

    CONTROL(TSplitter, HSplitter, Qt::Vertical);
    CONTROL(QSplitter, VSplitter);
    CONTROL(QWidget, paDep);
    CONTROL(QWidget, paLeft);
    CONTROL(QWidget, paRight);
    CONTROL(QWidget, paDDL);
    CONTROL(QProgressBar, pbProgress);

    TExplorerObject m_object;
    /// The texts from the top level down to the focused node.
    QHash<const TTreeList*, QStringList> m_focusPaths;
    TThreadPtr<TOraDependencyThread> m_thread;
    bool m_filling = false;
    double m_leftRatio = 2.0;
    double m_ddlRatio = 1.66;
};

} // namespace quillon
