#pragma once

#include "controls/tree/tree_list.h"
#include "editors/framework/object_editor.h"
#include "metadata/core/names.h"
#include "metadata/core/ora_meta.h"
#include "metadata/scheduler/scheduler_base.h"

#include <QComboBox>

namespace quillon {

/// What the editors of the scheduler's kinds share: the owner shown beside the name, a name that goes to the server
/// trimmed and in upper case and is never changed afterwards, and lists whose first row "(none)" chooses nothing. GUI
/// thread.
class TfmSchedulerObject : public TfmDBObject {
public:
    /// `showsOwner`: the kind has an owner, which the schema box shows, labelled "Owner" and never changed.
    TfmSchedulerObject(const QString& caption, const QString& nameWord, int helpContext, bool showsOwner);

    bool CompileObject() override;

    static QString NoneText();
    /// Fills a box with "(none)" and the names, and selects `chosen`, else "(none)".
    static void FillWithNone(QComboBox& combo, const QStringList& names, const QString& chosen = {});
    /// The chosen row's text; empty for "(none)".
    static QString Chosen(const QComboBox& combo);

protected:
    bool HasSchemaSelector() const override { return m_showsOwner; }
    QString GetNameWord() const override { return m_nameWord; }
    bool CanRename() const override { return false; }
    bool CanHaveSynonym() const override { return false; }
    void UpdateTabs() override;
    void InitNewObject(const TNewObjectRequest& request) override;
    /// The owner of an existing object, in the schema box.
    void ShowOwner(const TOraSchedulerItem& item);
    /// The selector of a kind that lives in another (jobs in job classes, windows in window groups): each parent is a
    /// row with its parts below it, and only a part can be chosen.
    void FillPartList(TOraCollectionBase& parents,
                      const std::function<TOraCollectionBase&(TOraCollectionItemBase& parent)>& parts);

private:
    QString m_nameWord;
    bool m_showsOwner;
};

/// An editor of one scheduler kind.
template <class Item>
class TSchedulerEditor : public TObjectEditor<Item, TfmSchedulerObject> {
public:
    using TObjectEditor<Item, TfmSchedulerObject>::TObjectEditor;
};

/// The text before the first "." and the text after it, trimmed; without one, all of it is the second.
std::pair<QString, QString> SplitAtFirstDot(const QString& text);

/// The rows of a list of arguments: name, data type and value. The type is chosen among the built-in ones.
void SetArgumentColumns(TTreeList& list, const QString& valueCaption);

struct TArgumentRow {
    QString Name;
    QString Type;
    QString Value;
};
QList<TArgumentRow> ArgumentRows(const TTreeList& list);
void FillArgumentRows(TTreeList& list, const QList<TArgumentRow>& rows);

/// What a job or a program can run of the stored code of a schema: its procedures, its packages and their
/// procedures, with the arguments of each.
struct TStoredProcedureTarget {
    TOraDatabase& Database;

    QStringList Units(const QString& schema, bool packages) const;
    QStringList PackageProcedures(const QString& schema, const QString& package) const;
    QList<TArgumentRow> ProcedureArguments(const QString& schema, const QString& procedure) const;
    /// Of the last overload of the member.
    QList<TArgumentRow> PackageProcedureArguments(const QString& schema, const QString& package,
                                                  const QString& member) const;
};

/// The boxes of a job or a program that choose a stored procedure, or a package and its member, with the body that
/// names the choice and the list of its arguments, which the choice fills.
class TProcedureChoice {
public:
    enum { Package = 0, Procedure = 1 };

    TProcedureChoice(QComboBox& kind, QComboBox& schema, QComboBox& name, QComboBox& subname, TTreeList& arguments)
        : m_kind(kind), m_schema(schema), m_name(name), m_subname(subname), m_arguments(arguments)
    {
    }

    /// The body is set to the text that names the choice.
    std::function<void(const QString& text)> SetBody;

    bool IsPackage() const { return m_kind.currentIndex() == Package; }
    /// Fills the schema box, "(none)" first when `withNone`.
    void FillSchemas(TOraDatabase& database, bool withNone);
    /// Fills the names with the procedures or packages of the chosen schema.
    void SchemaChanged(TOraDatabase& database);
    /// A package offers its members; a procedure names the body and gives its arguments.
    void NameChanged(TOraDatabase& database);
    void SubnameChanged(TOraDatabase& database);
    /// Shows a stored action: a third part makes it a package member.
    void Show(TOraDatabase& database, const TNameParts& parts);

private:
    QString Schema() const;

    QComboBox& m_kind;
    QComboBox& m_schema;
    QComboBox& m_name;
    QComboBox& m_subname;
    TTreeList& m_arguments;
};

} // namespace quillon
