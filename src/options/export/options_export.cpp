/*
 * Saves branches of the program's registry settings to a file through a wizard.
 * StoredSettingsBranches lists the program key and its subkeys, the wizard's constructor shows
 * that list as ticked rows, and the rows still ticked go to a worker that hands them to
 * ExportSettings. The tree rows and m_branches keep one order, so row i stands for entry i. The
 * worker gets its own copies of the file name and the chosen branches before it runs.
 */
#include "options/export/options_export.h"

#include "controls/icons.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/program_info.h"
#include "foundation/text.h"
#include "platform/registry_export.h"

#include <QDir>

namespace quillon {
namespace {

// The key whose branch gets Renumber, and with it the numbering path in ExportSettings.
const QString Repository = QStringLiteral("Repository");

/// The captions of the keys that the program keeps; any other key shows its own name.
const std::pair<const char*, const char*> BranchCaptions[] = {
    {"Forms", "Window placements, toolbars and tools"},
    {"Repository", "Registered databases"},
    {"KeyMapping", "Keyboard shortcuts"},
    {"Projects", "Projects and favourite objects"},
    {"Favorites2", "Favourite folders"},
    {"MRU", "Recent files"},
    {"SSH", "SSH settings"},
};

// FileName and Branches must be filled before the thread starts; CreateWorkThread does so.
class TExportThread : public TWizardThread {
public:
    using TWizardThread::TWizardThread;

    QString FileName;
    QList<TSettingsBranch> Branches;

private:
    void Execute() override
    {
        // The total is the number of branches, and each takes one step, whatever its size.
        Progress.Start(Branches.size());
        // The callback runs after a branch is written, so a stop takes effect between branches and
        // never in the middle of one.
        ExportSettings(FileName, Branches, [this](const TSettingsBranch& branch) {
            Progress.Status(branch.Caption);
            Progress.Step();
            CheckStop();
        });
        Progress.Completed(Tr("Settings have been saved to \"%s\".", FileName));
    }
};

} // namespace

QList<TSettingsBranch> StoredSettingsBranches()
{
    const TRegistryKey root(ProgramRegistryRoot);
    // Not recursive, because each subkey gets an entry of its own below. A recursive entry would
    // write those keys twice and save them even when their own rows are unticked.
    QList<TSettingsBranch> branches{{Tr("Preferences"), root.Path(), false, false}};
    for (const QString& name : root.SubKeyNames()) {
        QString caption = name;
        // A key named "MRU" is shown as "Recent files"; a key that is not in the table keeps its
        // name as the caption.
        for (const auto& [key, text] : BranchCaptions) {
            if (SameText(name, key))
                caption = Tr(text);
        }
        branches.append({caption, root.SubKey(name).Path(), true, SameText(name, Repository)});
    }
    return branches;
}

void ExportSettings(const QString& fileName, const QList<TSettingsBranch>& branches,
                    const std::function<void(const TSettingsBranch&)>& progress)
{
    // Written whole beside the old file, which a failure or a kill leaves as it was.
    TSafeFile file(fileName);
    TRegistrySerializer writer(file);
    for (const TSettingsBranch& branch : branches) {
        if (!branch.Renumber) {
            writer.ExportKey(TRegistryRoot::CurrentUser, branch.Path, branch.Recursive);
        } else {
            // The values of the list, then each registration under the next free number.
            const TRegistryKey list(branch.Path);
            // Not recursive, or the items would also be written under their stored numbers.
            writer.ExportKey(TRegistryRoot::CurrentUser, branch.Path, false);
            int number = 0;
            // Stored items Item0, Item3 and Item7, listed in that order, are written as Item0,
            // Item1 and Item2, each with its whole subtree. The registry itself is only read.
            for (const QString& item : list.SubKeyNames())
                writer.ExportKeyAs(TRegistryRoot::CurrentUser, list.SubKey(item).Path(),
                                   Format("%s\\Item%d", list.Path(), number++), true);
        }
        if (progress)
            progress(branch);
    }
    // Reached only when each branch and its progress call has returned; an exception from either
    // skips it.
    file.Commit();
}

TfmOptionsExport::TfmOptionsExport() : m_branches(StoredSettingsBranches())
{
    wipWizard->SetCaption("Save Settings");
    // The wizard's own choices are not kept in templates.
    bTemplates->hide();
    laWelcome->setText("Welcome to the Save Settings Wizard!");
    laWill->setText("The wizard will save the chosen settings into a file that another profile or computer can read.");
    laReady->setText("Click \"Run\" to save the settings.");
    SetInfoComment(0, "Welcome");
    tlBranches->SetCheckBoxes(CheckBoxes::Independent);
    tlBranches->SetColumns({{"tlcBranch", "Settings"}});
    // Rows are added in the order of m_branches, on which ChosenBranches relies.
    for (const TSettingsBranch& branch : m_branches)
        tlBranches->Add({branch.Caption}, ObjectKind::None)->SetChecked(true);
    Lay(AddStep(tsBranches, "Choose the settings to save"), Column{Grow{tlBranches}});
    feFileName->setText(QDir::home().filePath("quillon-settings.reg"));
    SetInfoComment(tsFinish->PageIndex(), "Choose the file and click \"Run\"");
    Lay(tsFinish, Column{Form{{"&File name", feFileName}}, Grow{ProgressFrame}});
}

QIcon TfmOptionsExport::GetImage() const
{
    return Icon("document-save");
}

QString TfmOptionsExport::GetWizardCaption() const
{
    return Tr("Save Settings");
}

QList<TSettingsBranch> TfmOptionsExport::ChosenBranches() const
{
    QList<TSettingsBranch> chosen;
    // The row number doubles as the index into m_branches, so sorting the tree or adding other
    // rows would pick the wrong branches.
    for (int i = 0; i < m_branches.size(); ++i) {
        if (tlBranches->Node(i)->Checked())
            chosen.append(m_branches[i]);
    }
    return chosen;
}

void TfmOptionsExport::UpdateBackAction()
{
    TfmThreadedWizard::UpdateBackAction();
    // The base class has already set the button. The "and" can only disable it further, so a
    // reason of the base class to block Next still holds.
    if (pcWizard->ActivePage() == tsBranches)
        aNext->setEnabled(aNext->isEnabled() && !ChosenBranches().isEmpty());
}

bool TfmOptionsExport::CanStartWork()
{
    // A name of blanks counts as none and is told to the user, while an empty choice only answers
    // false.
    if (feFileName->text().trimmed().isEmpty())
        throw EError(Tr("Enter the name of the file."));
    return !ChosenBranches().isEmpty();
}

TThreadPtr<TWizardThread> TfmOptionsExport::CreateWorkThread()
{
    // Held as TExportThread until its fields are set, then returned as the base type.
    auto thread = TThreadPtr<TExportThread>(new TExportThread(*this, ProgressFrame));
    thread->FileName = feFileName->text().trimmed();
    thread->Branches = ChosenBranches();
    return thread;
}

} // namespace quillon
