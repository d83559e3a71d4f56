/*
 * Keeps tables, views, routines and foreign keys in plain maps and lists, and wires lambdas into a
 * designer model so that its questions are answered from them. The constructor creates the page
 * and installs the handlers, which read the containers when called, so a schema filled in
 * afterwards is still seen. One helper fills the containers, and a free function then places boxes
 * for those names on the page. Schema comes first and boxes second, because the handlers can only
 * describe what is already stored.
 */
#pragma once

// A host that answers the designer model's events from a small schema held in memory, as the designer window answers
// them from a database.

#include "designer/model/adders.h"
#include "designer/model/boxes.h"
#include "designer/model/comment.h"
#include "designer/model/relations.h"

#include <QMap>

#include <memory>

namespace quillon::test {

// The flags are filled by position in the brace lists below, in the order key, not null, unique.
// Reordering them would silently change the schema, since all three are bool.
struct THostColumn {
    QString Name;
    QString DataType;
    bool PrimaryKey = false;
    bool NotNull = false;
    bool Unique = false;
};

// Columns belong to Child and RefColumns to Parent. FK_MGR has EMP on both sides, with MGR
// pointing at EMPNO.
struct THostForeignKey {
    QString Name;
    QString Child;
    QStringList Columns;
    QString Parent;
    QStringList RefColumns;
};

struct THostParameter {
    QString Name;
    QString DataType;
    TvDBDParamType Type = ptIn;
};

struct TDiagramHost {
    QMap<QString, QList<THostColumn>> Tables, Views;
    QMap<QString, QList<THostParameter>> Procs, Funcs;
    QList<THostForeignKey> ForeignKeys;
    // Declared after the containers its handlers read, so it is destroyed before them.
    TvDBDModel Model;
    TvDBDCustomModelPage* Page = nullptr;

    // Each handler captures this, so the host must stay at the address where it was constructed
    // for as long as the model may call back.
    TDiagramHost()
    {
        Model.Options().SetStandardIcons();
        Page = Model.CreatePage();
        Model.SetCurrentPage(Page);
        Model.GetTablesList = [this](QStringList& names) { names = Tables.keys(); };
        Model.GetViewsList = [this](QStringList& names) { names = Views.keys(); };
        Model.GetProcsList = [this](QStringList& names) { names = Procs.keys(); };
        Model.GetFuncsList = [this](QStringList& names) { names = Funcs.keys(); };
        // An unknown name gives an empty list, because value() returns a default for a missing key
        // and does not insert one.
        Model.GetTableColsList = [this](const QString& name, QStringList& names) { names = Names(Tables.value(name)); };
        Model.GetViewFieldsList = [this](const QString& name, QStringList& names) { names = Names(Views.value(name)); };
        Model.GetProcParamsList = [this](const QString& name, QStringList& names) {
            // A name present in both maps resolves to Procs. Names are appended here, whereas the
            // column handlers replace the list.
            for (const auto& p : Procs.contains(name) ? Procs.value(name) : Funcs.value(name))
                names << p.Name;
        };
        Model.GetTableColumnParams = [this](const QString& table, const QString& field, bool& pk, bool& nn,
                                            QString& type, QString&, bool&, bool& unique) {
            // If no column matches, the outputs keep the values the caller passed in. The unnamed
            // parameters are not written in either case.
            for (const auto& c : Tables.value(table))
                if (c.Name == field) {
                    pk = c.PrimaryKey;
                    nn = c.NotNull;
                    type = c.DataType;
                    unique = c.Unique;
                }
        };
        Model.GetViewColumnParams = [this](const QString& view, const QString& field, QString& type, QString&) {
            for (const auto& c : Views.value(view))
                if (c.Name == field)
                    type = c.DataType;
        };
        Model.GetProcParamParams = [this](const QString& proc, const QString& param, TvDBDParamType& direction,
                                          QString& type, QString&) {
            for (const auto& p : Procs.contains(proc) ? Procs.value(proc) : Funcs.value(proc))
                if (p.Name == param) {
                    direction = p.Type;
                    type = p.DataType;
                }
        };
        Model.GetRelationNames = [this](const QString& table, QStringList& names) {
            for (const auto& fk : ForeignKeys)
                if (fk.Child == table)
                    names << fk.Name;
        };
        Model.GetRelationParams = [this](const QString& relation, const QString& child, bool& found, QString& parent,
                                         QStringList& fields, QStringList& refFields, QString& displayName) {
            // Both the name and the child table must match. found is only ever set to true, so the
            // caller has to start it as false to detect a miss.
            for (const auto& fk : ForeignKeys)
                if (fk.Name == relation && fk.Child == child) {
                    found = true;
                    parent = fk.Parent;
                    fields = fk.Columns;
                    refFields = fk.RefColumns;
                    displayName = fk.Name;
                }
        };
    }

    static QStringList Names(const QList<THostColumn>& columns)
    {
        QStringList names;
        for (const auto& c : columns)
            names << c.Name;
        return names;
    }

    /// DEPT and EMP, whose nullable DEPTNO references DEPT.
    void AddDeptEmp()
    {
        Tables["DEPT"] = {{"DEPTNO", "NUMBER(2)", true, true}, {"DNAME", "VARCHAR2(14)"}, {"LOC", "VARCHAR2(13)"}};
        Tables["EMP"] = {{"EMPNO", "NUMBER(4)", true, true},
                         {"ENAME", "VARCHAR2(10)"},
                         {"JOB", "VARCHAR2(9)"},
                         {"DEPTNO", "NUMBER(2)"}};
        ForeignKeys << THostForeignKey{"FK_DEPTNO", "EMP", {"DEPTNO"}, "DEPT", {"DEPTNO"}};
    }

    /// A page with every kind of box and relation.
    void AddShowcase()
    {
        AddDeptEmp();
        Tables["EMP"] << THostColumn{"MGR", "NUMBER(4)"};
        ForeignKeys << THostForeignKey{"FK_MGR", "EMP", {"MGR"}, "EMP", {"EMPNO"}};
        // TITLE reads as not a key, not null and unique.
        Tables["PROJECT"] = {{"PROJNO", "NUMBER(6)", true, true}, {"TITLE", "VARCHAR2(40)", false, true, true}};
        // Two columns are flagged as primary key, giving a composite key, and each is also the
        // child side of its own foreign key.
        Tables["ASSIGNMENT"] = {{"PROJNO", "NUMBER(6)", true, true},
                                {"EMPNO", "NUMBER(4)", true, true},
                                {"HOURS", "NUMBER(5,1)"}};
        ForeignKeys << THostForeignKey{"FK_ASSIGN_PROJECT", "ASSIGNMENT", {"PROJNO"}, "PROJECT", {"PROJNO"}}
                    << THostForeignKey{"FK_ASSIGN_EMP", "ASSIGNMENT", {"EMPNO"}, "EMP", {"EMPNO"}};
        Views["EMP_DETAILS"] = {{"EMPNO", "NUMBER(4)"}, {"ENAME", "VARCHAR2(10)"}, {"DNAME", "VARCHAR2(14)"}};
        Procs["RAISE_SALARY"] = {{"P_EMPNO", "NUMBER", ptIn}, {"P_PERCENT", "NUMBER", ptInOut}};
        // A function's result is stored as an ordinary parameter entry with direction ptReturn, so
        // it shows up in the parameter list as RESULT.
        Funcs["GET_DNAME"] = {{"RESULT", "VARCHAR2", ptReturn}, {"P_DEPTNO", "NUMBER", ptIn}};
    }

    // Searches the host's page, not the stored schema, so a table has to be placed with AddTable
    // before it can be found here.
    TvDBDTable* Table(const QString& name) const { return Model.FindTable(Page, name); }
};

/// Lays the showcase out on the host's page, with a note and a virtual relation.
inline void BuildShowcase(TDiagramHost& host)
{
    host.AddShowcase();
    TvDBDModel& model = host.Model;
    TvDBDCustomModelPage* page = host.Page;
    model.AddTable(page, "DEPT", {40, 40});
    model.AddTable(page, "EMP", {340, 40});
    model.AddTable(page, "PROJECT", {40, 320});
    model.AddTable(page, "ASSIGNMENT", {340, 330});
    model.AddView(page, "EMP_DETAILS", {640, 40});
    model.AddProc(page, "RAISE_SALARY", {640, 260});
    model.AddFunc(page, "GET_DNAME", {640, 400});
    auto* note = TvDBDFloatObject::Create<TvDBDComment>(page, nullptr);
    note->SetBasePoint({60, 520});
    note->SetNoteText("Staff and projects.\r\nHours are kept per week.");
    note->SetVisible(true);
    // Accepts the relation and leaves all the strings as they were passed in. It must be set
    // before the call below, and it stays installed on the host's model afterwards.
    model.CreateVirtualRelation = [](QString&, const QString&, QString&, QString&, QString&, QString&) {
        return true;
    };
    // Both tables were placed above, and no foreign key in the schema joins PROJECT and DEPT
    // directly.
    model.DoCreateVirtualRelation(host.Table("PROJECT"), host.Table("DEPT"));
}

} // namespace quillon::test
