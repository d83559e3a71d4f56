/*
 * Asks the user how to settle a query that two windows have edited, and builds the texts for such
 * conflicts. AskMergeQuery prepares a default answer and a test for taken names, then runs the
 * dialog on them. The dialog binds its controls to that same answer, loads them from it when built
 * and stores them back on an accepted OK. A cancelled dialog becomes an EAbort, which ends the
 * merge.
 */
#include "sqlwindow/queries/merge_dialog.h"

#include "controls/kit.h"
#include "foundation/captions.h"
#include "server/favorites.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "sqlwindow/queries/editor_queries.h"

namespace quillon {
namespace {

class TfmAskMergeQuery : public TfmDialog {
public:
    using TNameTest = std::function<bool(const QString&)>;

    TfmAskMergeQuery(const QString& name, const QString& nameConflict, TMergeAnswer& answer, TNameTest isTaken)
        : m_isTaken(std::move(isTaken))
    {
        SetCaption("Merging a Query");
        Lay(this, Column{laConflict, Group{paChanges, Column{laSQLChanged, laNameChanged}},
                         Group{gbAction,
                               Column{rbSaveBoth, Indented{Row{laTabName, edTabName}}, rbUseCurrent, rbIgnoreCurrent}},
                         Stretch{}, frmOkCancel});
        // Both labels show query names, which a QLabel would otherwise render as rich text when
        // they look like markup.
        for (QLabel* label : {laConflict, laNameChanged})
            label->setTextFormat(Qt::PlainText);
        laConflict->setText(FormatLocalizedText("sConflictOnMerging",
                                                "There is a conflict on merging the query '%s':", StripHotkey(name)));
        laNameChanged->setText(nameConflict);
        laNameChanged->setHidden(nameConflict.isEmpty());
        // The buttons stand in the order of the MergeChoice values, which is not the order of the
        // layout above.
        Bind({rbUseCurrent, rbIgnoreCurrent, rbSaveBoth}, answer.Choice);
        Bind(edTabName, answer.NewName);
        Bindings.Load();
        EnableWhen({laTabName, edTabName}, rbSaveBoth);
        // A name is required just for saving both, so the other two choices leave OK enabled with
        // an empty edit.
        EnableWhen(frmOkCancel->buOK, [this] { return !rbSaveBoth->isChecked() || !TabName().isEmpty(); });
    }

private:
    QString TabName() const { return edTabName->text().trimmed(); }
    void SetupHelpContext() override { SetHelpContext(this, 6190); }

    bool FormCloseQuery() override
    {
        // Cancel closes without a check and without Store, so the caller's answer keeps its
        // defaults.
        if (GetModalResult() != ModalResult::Ok)
            return true;
        // A taken name is allowed once the user confirms it; declining keeps the dialog open for
        // another name.
        if (rbSaveBoth->isChecked() && m_isTaken(TabName()) && !ConfirmOkCancel(NameExistsQuestion(TabName())))
            return false;
        // The trimmed name goes back into the edit before Store, so that the answer receives the
        // very name that was tested.
        edTabName->setText(TabName());
        Bindings.Store();
        return true;
    }

    TNameTest m_isTaken;
    CONTROL(QLabel, laConflict);
    CONTROL(QWidget, paChanges);
    CONTROL(QLabel, laSQLChanged, "SQL is changed in the current and in another copy of SQL Editor.");
    CONTROL(QLabel, laNameChanged, with::WordWrap);
    CONTROL(QGroupBox, gbAction, " Select the action: ");
    CONTROL(QRadioButton, rbSaveBoth, "Save the both changed queries");
    CONTROL(QLabel, laTabName, "Current editor query name");
    CONTROL(QLineEdit, edTabName);
    CONTROL(QRadioButton, rbUseCurrent, "Use changes in the current copy of SQL Editor");
    CONTROL(QRadioButton, rbIgnoreCurrent, "Ignore changes in the current copy of SQL Editor");
    CONTROL(TOkCancelFrame, frmOkCancel);
};

} // namespace

TMergeAnswer AskMergeQuery(const TEditorQuery& query, const QString& otherName, bool nameConflict,
                           const TEditorQueries& own, const TEditorQueries* other)
{
    // When both windows renamed the query, its own new name is free to use, because the stored
    // copy bears another one. Otherwise a name is taken if this window, the other list or, for a
    // favourite, the same favourites folder has it.
    const auto isTaken = [&](const QString& name) {
        if (nameConflict && name == query.Name.trimmed())
            return false;
        return own.IndexOfName(name) >= 0 || (other && other->IndexOfName(name) >= 0)
               || (query.IsFavorite() && own.Database
                   && Favorites().FindFavorite(*own.Database, query.FavoritePath, name));
    };
    TMergeAnswer answer{MergeChoice::SaveBoth, query.Name};
    // Looks for a free default name: with "Orders" and "Orders_1" taken, it offers "Orders_2". On
    // a name conflict the window's own name is offered as it is.
    for (int number = 1; !nameConflict && isTaken(answer.NewName); ++number)
        answer.NewName = Format("%s_%d", query.Name, number);
    const QString conflict = nameConflict ? NameConflictText(query.Name, otherName) : QString();
    if (!RunDialog<TfmAskMergeQuery>(query.Name, conflict, answer, isTaken))
        throw EAbort();
    return answer;
}

QString NameConflictText(const QString& ownName, const QString& otherName)
{
    return FormatLocalizedText(
        "sNameOfQueryChanged",
        "Name of the query is changed in the current (%s) and in another copy (%s) of SQL Editor.",
        StripHotkey(ownName), StripHotkey(otherName));
}

QString NameExistsQuestion(const QString& name)
{
    return FormatLocalizedText("sQueryWithNameExists",
                               "A query with name '%s' already exists. Use this name nevertheless?", StripHotkey(name));
}

} // namespace quillon
