#pragma once

#include "app/main_window.h"
#include "explorer/explorer.h"
#include "shell/support/shell_test.h"

namespace quillon::test {

/// The real main window on the sandbox, driven as a user does: through its menus, the explorer's node menus and keys.
/// The parameter chooses the window style: true for MDI, false for floating windows.
class TWalkTest : public TShellTest, public testing::WithParamInterface<bool> {
public:
    /// "Mdi" or "Floating", for the names of the instances.
    static std::string StyleName(const testing::TestParamInfo<bool>& style);

protected:
    TWalkTest();

    /// Chooses an entry of the main menu, such as "Database/Register Database...", as a click on it would.
    void Choose(const QString& path) const;
    /// Chooses an entry of the menu of an explorer node, such as "Tasks/Dependency Tree...".
    void ChooseOnNode(TTreeNode& node, const QString& path) const;

    TfmDBExplorer& Tree() const;
    /// The node of the path of texts below the database, such as "Schemas/HR/Tables", opening each on the way.
    TTreeNode* Node(const TOraDatabase& database, const QString& path) const;
    /// The texts of the children of that node, which is opened.
    QStringList Children(const TOraDatabase& database, const QString& path) const;
    TOraDatabase* Registered(const QString& alias) const;

    template <class Form>
    Form* Current() const
    {
        return dynamic_cast<Form*>(Windows.CurrentWindow());
    }

    /// The current child window of the class, or else a shown top-level window of it, such as a wizard that is no child
    /// window of the program.
    template <class Form>
    Form* Shown() const
    {
        Form* found = Current<Form>();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* form = dynamic_cast<Form*>(widget); !found && form && form->isVisible())
                found = form;
        }
        return found;
    }

    /// Keys to the control that has the focus.
    static void Type(const QString& text);
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    static QString Plain(QString text) { return text.remove(u'&'); }

    FormPtr<TfmMain> window;
};

} // namespace quillon::test
