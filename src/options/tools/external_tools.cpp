/*
 * Lets the user edit the list of external tools. The list dialog shows the tools as rows that
 * carry their own data; adding, editing, deleting and reordering touch the rows alone, and OK
 * rebuilds the collection from them. A second dialog edits the fields of one tool and is used both
 * for new tools and for existing ones. After OK the changed settings are applied to the forms and
 * then saved.
 */
#include "options/tools/external_tools.h"

#include "controls/core/widget_tree.h"
#include "controls/editors/button_edit.h"
#include "controls/editors/hot_key_edit.h"
#include "controls/kit.h"
#include "controls/tree/tree_list.h"
#include "settings/app_settings.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace quillon {
namespace {

constexpr int LongestTitle = 255;

class TfmAddExtTool : public TfmDialog {
public:
    TfmAddExtTool(const QString& caption, TExtTool& tool)
    {
        SetCaption(caption);
        Localizer.Exclude(this);
        SetHelpContext(this, 12200);
        SetDefaultSize(480, 0);
        Lay(this, Column{Form{{"Title", edTitle},
                              {"Program", edProgram},
                              {"Working Dir", edWorkDir},
                              {"Parameters", edParams},
                              {"Hot Key", hkHotKey}},
                         Stretch{}, frmOkCancel});
        // QLineEdit cuts text that is longer than its limit, so a longer stored title raises the
        // limit: 300 characters give 300, while a new tool with an empty title gets 255.
        edTitle->setMaxLength(std::max<int>(LongestTitle, tool.Name->size()));
        edProgram->Dialog.FilterIndex = 2; // programs have no extension here
        Bind(edTitle, tool.Name);
        Bind(edProgram, tool.ProgramFile);
        Bind(edWorkDir, tool.WorkDir);
        Bind(edParams, tool.Params);
        Bind(hkHotKey, tool.ShortCut);
        // Loads after the binds, so that all five fields show the tool's values.
        Bindings.Load();

        // A title and a program are required; the other three fields may stay empty.
        EnableWhen(frmOkCancel->buOK, [this] { return !edTitle->text().isEmpty() && !edProgram->text().isEmpty(); });
        WhenClicked(frmOkCancel->buOK, [this] {
            // The check comes before Store(), so a wrong path leaves the tool as it was. isFile()
            // is false for a folder too, and a relative name is looked up from the current
            // directory, not along the PATH.
            if (!QFileInfo(edProgram->text()).isFile())
                throw EError(FormatLocalizedText("sFileNotFound", "File is not found: %s.", edProgram->text()));
            Bindings.Store();
        });
    }

private:
    CONTROL(QLineEdit, edTitle);
    CONTROL(TFileNameEdit, edProgram, FileDialogKind::Open, "Executable Files (*.exe)|*.exe|All Files(*.*)|*.*", "");
    CONTROL(TDirectoryEdit, edWorkDir);
    CONTROL(QLineEdit, edParams);
    CONTROL(THotKeyEdit, hkHotKey);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

/// A list of one column whose rows the user can reorder.
class TSingleListFrame : public TLocalizedFrame {
public:
    explicit TSingleListFrame(QWidget* parent) : TLocalizedFrame(parent)
    {
        tlItems->SetGridLines(true);
        tlItems->SetRowsMovable(true);
        Lay(this, Column{Grow{tlItems}, Row{laHint, Stretch{}, buUp, buDown}});
        // One loop wires both directions: -1 moves the focused row up and +1 moves it down. The
        // lambdas take a copy of step, because the loop variable is gone when they run.
        for (const auto& [action, step] : {std::pair{aMoveItemUp, -1}, std::pair{aMoveItemDown, 1}}) {
            EnableWhen(action, [this, step = step] { return tlItems->CanMoveFocusedNode(step); });
            WhenExecuted(action, [this, step = step] { tlItems->MoveFocusedNode(step); });
        }
    }

    CONTROL(TTreeList, tlItems);

private:
    COMMAND(aMoveItemUp, "Up", "go-up", "Ctrl+Shift+Up");
    COMMAND(aMoveItemDown, "Down", "go-down", "Ctrl+Shift+Down");
    CONTROL(QLabel, laHint, "Drag-N-Drop to reorder items\nor use Ctrl+Shift+Up/Ctrl+Shift+Down");
    CONTROL(QToolButton, buUp, with::Action(aMoveItemUp));
    CONTROL(QToolButton, buDown, with::Action(aMoveItemDown));
};

class TfmExternalTools : public TfmDialog {
public:
    // The OK handler keeps a reference to the collection, which must outlive the dialog. Until OK
    // is clicked the collection is only read.
    explicit TfmExternalTools(Collection<TExtTool>& tools)
    {
        SetCaption("External Tools");
        SetHelpContext(this, 12100);
        SetDefaultSize(480, 360);
        Lay(this, Column{Grow{Row{Grow{frmList}, Column{buAdd, buEdit, buDelete, Stretch{}}}}, frmOkCancel});
        m_list.SetColumns({{{}, GetLocalizedText("sTools", "Tools")}});
        for (const TExtTool& tool : tools)
            ShowTool(*m_list.Add(), tool);
        m_list.SetFocusedNode(m_list.Node(0));

        // The handlers of both commands dereference the focused node without a test, so they
        // depend on this condition.
        EnableWhen({aEdit, aDelete}, [this] { return m_list.FocusedNode() != nullptr; });
        WhenExecuted(aAdd, [this] { Add(); });
        WhenExecuted(aEdit, [this] { Edit(*m_list.FocusedNode()); });
        WhenExecuted(aDelete, [this] { m_list.FocusedNode()->Delete(); });
        When(&m_list, &TTreeList::NodeActivated, [](TTreeNode* node) { Edit(*node); });
        WhenClicked(frmOkCancel->buOK, [this, &tools] {
            // Clearing first makes deleted tools disappear and gives the rest the order of the
            // rows. It also means that the rows must own their data, as the collection is empty by
            // the time they are read.
            tools.Clear();
            for (const TTreeNode* node : m_list.Nodes())
                tools.Add(*node->DataAs<TExtTool>());
        });
    }

private:
    // Sets the text, icon and data of a row together, so that what the user sees matches what OK
    // will store. The icon is the one the system has for the program file.
    static void ShowTool(TTreeNode& node, const TExtTool& tool)
    {
        node.SetText(tool.Name);
        node.SetImage(QFileIconProvider().icon(QFileInfo(*tool.ProgramFile)));
        node.Data = tool;
    }

    void Add()
    {
        TExtTool tool;
        // The row is added after the dialog has been accepted, so Cancel leaves no empty row
        // behind.
        if (!RunDialog<TfmAddExtTool>(GetLocalizedText("sAddCaption", "New External Tool"), tool))
            return;
        TTreeNode* node = m_list.Add();
        ShowTool(*node, tool);
        m_list.SetFocusedNode(node);
    }

    static void Edit(TTreeNode& node)
    {
        // The dialog works on a copy, and the row changes only when the dialog is accepted.
        TExtTool tool = *node.DataAs<TExtTool>();
        if (RunDialog<TfmAddExtTool>(GetLocalizedText("sEditCaption", "Edit External Tool Info"), tool))
            ShowTool(node, tool);
    }

    COMMAND(aAdd, "Add...", "list-add", "Ins");
    COMMAND(aEdit, "Edit...", "document-edit");
    COMMAND(aDelete, "Delete", "list-remove", "Del");
    CONTROL(TSingleListFrame, frmList);
    CONTROL(QPushButton, buAdd, with::Action(aAdd));
    CONTROL(QPushButton, buEdit, with::Action(aEdit));
    CONTROL(QPushButton, buDelete, with::Action(aDelete));
    CONTROL(TOkCancelFrame, frmOkCancel);
    // Must stay below frmList: members are initialized in the order of their declaration, and this
    // reference is taken from the frame.
    TTreeList& m_list = *frmList->tlItems;
};

} // namespace

// Hands the settings' own collection to the dialog, so after OK the new list is already in memory
// when the forms are refreshed and the settings saved. Returns false on Cancel, with nothing
// applied or saved.
bool EditExternalTools()
{
    TOraAppSettings& settings = GetOraAppSettings();
    if (!RunDialog<TfmExternalTools>(settings.GetExternalTools().Items))
        return false;
    ApplyOptionsToAllForms();
    settings.SaveOrReport();
    return true;
}

} // namespace quillon
