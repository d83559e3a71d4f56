/*
 * Works out which kinds can be created in a database and lets the user pick one by its icon. The
 * database combo drives the list: FillKinds() runs once in the constructor and again at each
 * change. Each icon carries the code of its kind in Qt::UserRole, from which GetSelectedKind()
 * reads the choice back.
 */
#include "explorer/new_object_dialog.h"

#include "server/class_factory.h"
#include "server/database_lists.h"
#include "server/server.h"

namespace quillon {
namespace {

constexpr int NewObjectHelp = 5100;
constexpr QSize PictureSize{32, 32};
constexpr int CellLines = 5;
constexpr int CellLetters = 16;

} // namespace

QList<ObjectKind> GetCreatableKinds(const TOraDatabase& database)
{
    QList<ObjectKind> kinds = Server().CollectChildKinds(database) << ObjectKind::FileReport;
    // The report appended above passes through the same filter, so it too is missing if the class
    // factory cannot create it.
    kinds.removeIf([](ObjectKind kind) { return kind == ObjectKind::Schema || !ClassFactory().CanCreateObject(kind); });
    return kinds;
}

TfmNewObject::TfmNewObject(const TOraDatabase* database)
{
    SetCaption("Create New Object");
    SetDefaultSize(632, 478);
    SetHelpContext(this, NewObjectHelp);
    Lay(this, Column{Form{{"&Database", cbDatabase}}, tpSelectType, Grow{lvNew}, frmOkCancel});
    // A dark strip over the list, its text in the colour of the list's ground.
    QFont bold = tpSelectType->font();
    bold.setBold(true);
    tpSelectType->setFont(bold);
    tpSelectType->setForegroundRole(QPalette::Base);
    tpSelectType->setBackgroundRole(QPalette::Dark);
    tpSelectType->setAutoFillBackground(true);
    lvNew->setViewMode(QListView::IconMode);
    lvNew->setMovement(QListView::Static);
    lvNew->setResizeMode(QListView::Adjust);
    lvNew->setWordWrap(true);
    lvNew->setIconSize(PictureSize);
    // The cells grow with the font: at an average width of 7 and a height of 15 pixels, a cell
    // measures 112 by 75.
    lvNew->setGridSize({fontMetrics().averageCharWidth() * CellLetters, fontMetrics().height() * CellLines});
    FillDatabaseImageCombo(*cbDatabase, {.OnlyConnected = true});
    SelectComboDatabase(*cbDatabase, database);
    // When the given database has no entry in the combo, for instance because it is not connected,
    // the first one is taken.
    if (cbDatabase->currentIndex() < 0)
        cbDatabase->setCurrentIndex(0);
    FillKinds();

    WhenChanged(cbDatabase, [this] { FillKinds(); });
    When(lvNew, &QListWidget::itemDoubleClicked, [this] { SetModalResult(ModalResult::Ok); });
    EnableWhen(frmOkCancel->buOK, [this] { return GetSelectedKind() != ObjectKind::None; });
    SetActiveControl(lvNew);
}

TOraDatabase* TfmNewObject::GetDatabase() const
{
    return ComboDatabase(*cbDatabase);
}

ObjectKind TfmNewObject::GetSelectedKind() const
{
    return lvNew->currentItem() ? ObjectKind(lvNew->currentItem()->data(Qt::UserRole).toInt()) : ObjectKind::None;
}

void TfmNewObject::FillKinds()
{
    // Read before clear(), which resets the current row.
    const int selected = lvNew->currentRow();
    lvNew->clear();
    for (const ObjectKind kind : GetDatabase() ? GetCreatableKinds(*GetDatabase()) : QList<ObjectKind>())
        (new QListWidgetItem(KindIcon(kind), GetKindSingularCaption(kind), lvNew))
            ->setData(Qt::UserRole, KindCode(kind));
    // The position is kept, not the kind: row 3 stays row 3 if the new list is long enough,
    // otherwise row 0 is taken. In an empty list nothing becomes current, so GetSelectedKind()
    // gives None and OK is disabled.
    lvNew->setCurrentRow(selected >= 0 && selected < lvNew->count() ? selected : 0);
}

} // namespace quillon
