/*
 * Copies a table column in two stages, first the definition and then, if the user agrees, the
 * data. AskCopyName() settles a free name, AddCopy() creates the column under it, and
 * DuplicateField() runs both and has the explorer refresh and locate the table.
 */
#include "server/duplicate_field.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/core/collection.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "server/explorer_interface.h"
#include "server/server.h"

namespace quillon {
namespace {

/// Empty when the user cancels.
QString AskCopyName(TOraCollectionBase& fields, const QString& source)
{
    // The suffix follows the case of the source: ID gives ID_NEW, Id gives Id_new.
    QString name = source + (source == source.toUpper() ? "_NEW" : "_new");
    if (fields.FindItem(name))
        name = fields.MakeFreshName(name);
    do {
        if (!InputQueryText(Tr("New Field..."), Tr("Name"), name))
            return {};
        // The name is checked in its normalized, unquoted form, and the question returns while a
        // field has that name.
        name = UnquoteIdentifier(Server().NormalizeNewName(name.trimmed(), &fields.GetDatabase()));
    } while (fields.FindItem(name));
    return name;
}

void AddCopy(TOraCollectionItemBase& field, const QString& name)
{
    const TOraDatabase::StrictQuoting exactNames(field.GetDatabase());
    TOraCollectionItemBase& table = *field.GetParent();
    TemporaryItem copy(field.GetOwnerCollection().AddNewItem(name));
    copy->Assign(field);
    // Set after Assign(), so that the new name stands whatever was copied.
    copy->SetName(name);
    table.ApplyChanges();
    copy.Keep();
}

} // namespace

void DuplicateField(TOraCollectionItemBase& field)
{
    TOraDatabase& database = field.GetDatabase();
    const TObjectKey table = TObjectKey::Of(field).GetParent();
    const QString source = field.GetName();
    const Handle<TOraCollectionItemBase> original(&field);
    const QString name = AskCopyName(field.GetOwnerCollection(), source);
    if (name.isEmpty() || !RunReportingErrors([&] { AddCopy(*original, name); }))
        return;

    if (ConfirmYesNo(Tr("Copy data from %s to %s?", source, name))) {
        RunReportingErrors([&] {
            // There is no WHERE, so the whole table is updated. A failure here leaves the new
            // column in place.
            database.ExecSQL(Format("UPDATE %s SET %s = %s", table.GetQualifiedName(), QuoteQualifiedName(name),
                                    QuoteQualifiedName(source)));
            database.GetSession().Commit();
        });
    }
    Explorer().ScheduleObjectRefresh({.Object = table, .SubKind = CollectionKind::Fields});
    Explorer().LocateObject(table);
}

} // namespace quillon
