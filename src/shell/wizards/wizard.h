#pragma once

#include "controls/panels/wizard_info_panel.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

class TWizardImage;

/// A modal dialog that leads from `tsBegin` through its steps to `tsFinish`. Next and Back pass over the pages whose
/// tab is hidden.
class TfmWizard : public TfmDialog {
public:
    explicit TfmWizard(QWidget* parent = nullptr);

    /// Adds a page before `tsFinish`, with the comment that the heading shows on it. Answers the page, for `Lay`.
    TTabSheet* AddStep(TTabSheet* page, const QString& comment = {});
    /// The comment of the page with that index.
    void SetInfoComment(int index, const QString& text);

    void GoNext();
    void GoBack();

    bool FormKeyDown(QKeyEvent& event) override;

    COMMAND(aReady, "&Run");
    COMMAND(aNext, "&Next >");
    COMMAND(aBack, "< &Back");
    CONTROL(TWizardInfoPanel, wipWizard, "[Wizard Caption]");
    CONTROL(TPageControl, pcWizard);
    CONTROL(TTabSheet, tsBegin);
    CONTROL(TTabSheet, tsFinish);
    CONTROL(QLabel, laWelcome, "Welcome to the %s!\nThis wizard allows you to %s.", with::WordWrap);
    CONTROL(QLabel, laWill, "The wizard will %s.", with::WordWrap);
    CONTROL(QLabel, laReady, "Click \"Run\" to %s.", with::WordWrap);
    CONTROL(QPushButton, buHelp, "&Help");
    /// Beside Help, for further buttons.
    CONTROL(QWidget, paButtons);
    CONTROL(QPushButton, buBack, with::Action(aBack));
    CONTROL(QPushButton, buNext, with::Default);
    CONTROL(QPushButton, buFinish);
    CONTROL(QPushButton, buCancel, "Cancel", with::Result(ModalResult::Cancel));

protected:
    /// The last page when no later one has a visible tab.
    virtual int GetNextVisiblePage() const;
    /// -1 when there is none.
    virtual int GetPrevVisiblePage() const;
    /// True: Next turns into Run on the last page. False: Run is a button of its own on every page.
    virtual bool HideFinishButton() const { return true; }
    virtual bool CanGoBack() const { return pcWizard->ActivePageIndex() > 0; }
    virtual void UpdateBackAction();
    /// The wizard's own set-up. When it throws, the wizard does not open.
    virtual void InitWizard() {}
    virtual void UpdateHelpContext();
    /// The picture in the panel at the left.
    virtual QIcon GetImage() const;

    virtual void aNextExecute() { GoNext(); }
    virtual void aBackExecute() { GoBack(); }
    virtual void aReadyExecute() {}
    /// After each change of page. An override calls the inherited one.
    virtual void pcWizardChange();
    /// What the run button stands for now.
    virtual TAction* RunAction() const { return aReady; }
    /// Makes Next and Run show the actions that they stand for.
    void UpdateButtons();

    void FormCreate() override;
    void FormShow() override;
    void BaseActionsUpdate() override;

    TWizardImage* const paWizardImage;

private:
    TAction* NextButtonAction() const;
};

/// The panel at the left of a wizard.
class TWizardImage : public QWidget {
public:
    explicit TWizardImage(QWidget* parent = nullptr);

    QIcon Image;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillon
