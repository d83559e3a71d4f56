// Objects whose names a caption cannot be split back into, opened, refreshed, renamed and closed through the explorer
// and the class factory with the real editors, as the user does.

#include "app/windows.h"
#include "editors/columns/field_dialog.h"
#include "editors/framework/base_object_editor.h"
#include "explorer/support/explorer_test.h"
#include "metadata/core/collection.h"
#include "server/explorer_interface.h"
#include "shell/windows/object_window.h"

namespace quillon::test {
namespace {

using enum ObjectKind;

/// An object of a kind that has an editor, with a name that holds " on ", points, quotes, blanks, lower case or
/// letters beyond Latin, on a table whose name is as awkward.
struct TNamedObject {
    // The kind is part of the identity, since a name alone can repeat: "pkg.A on B" is both a
    // package and its body, "typ on x" both a type and its body, and "O'Brien's" both a table and
    // the log on it.
    ObjectKind Kind;
    // The bare name, without the enclosing quotes of SQL and with inner quotes single. The table
    // listed as say "hi" is therefore created in Statements as "say ""hi""".
    QString Name;
    /// Empty for an object of its own; else the table it belongs to.
    QString Table{};
    /// A new name for it, where the editor can rename it (not a constraint's).
    QString Renamed{};
};

// clang-format off
const TNamedObject Objects[] = {
    {Table, "T on X.Y"},
    {Table, "my table", {}, "my table on X.Z"},
    {Table, "Größe Таблица"},
    {Table, "O'Brien's"},
    {Key, "K on X", "T on X.Y"},
    {Key, "u.k on Q", "T on X.Y"},
    {ForeignKey, "fk on DEPT.x", "T on X.Y"},
    {Check, "c k 'x'", "T on X.Y"},
    {Index, "I on T.N", "T on X.Y", "I.2 on \"T\""},
    {Trigger, "trg on T", "T on X.Y"},
    {Sequence, "S.1 on x", {}, "S.2 on x"},
    {View, "v on T.Y"},
    {Procedure, "p on x.y"},
    {Function, "Функция f"},
    {Package, "pkg.A on B"},
    {PackageBody, "pkg.A on B"},
    {ObjectType, "typ on x"},
    {ObjectTypeBody, "typ on x"},
    {Cluster, "cl.u on s"},
    {Synonym, "syn on T.Y"},
    {DatabaseLink, "FAR.ON.X"},
    {DatabaseTrigger, "dbt on x.y"},
    {ArrayType, "arr on x.y"},
    {Library, "lib on x.y"},
    {MaterializedViewLog, "O'Brien's"},
    {Table, "say \"hi\"", {}, "said \"hi\""},
    {JavaSource, "js on x.y"},
    {JavaResource, "res on x.y"},
    {Operator, "op on x.y"},
    {IndexType, "it on x.y"},
    {Dimension, "dim on x.y"},
};
// clang-format on

const QString Statements[] = {
    R"(CREATE TABLE SCOTT."T on X.Y" (N NUMBER CONSTRAINT "K on X" PRIMARY KEY, M NUMBER CONSTRAINT "u.k on Q" UNIQUE,
       "c on d.e" NUMBER(2) CONSTRAINT "fk on DEPT.x" REFERENCES SCOTT.DEPT, CONSTRAINT "c k 'x'" CHECK (N > 0)))",
    R"(CREATE TABLE SCOTT."my table" (N NUMBER))",
    R"(CREATE TABLE SCOTT."Größe Таблица" (N NUMBER))",
    R"(CREATE TABLE SCOTT."O'Brien's" (N NUMBER))",
    R"(CREATE TABLE SCOTT."say ""hi""" (N NUMBER))",
    R"(CREATE INDEX SCOTT."I on T.N" ON SCOTT."T on X.Y" (M, N))",
    R"(CREATE TRIGGER SCOTT."trg on T" BEFORE INSERT ON SCOTT."T on X.Y" FOR EACH ROW BEGIN NULL; END;)",
    R"(CREATE SEQUENCE SCOTT."S.1 on x")",
    R"(CREATE VIEW SCOTT."v on T.Y" AS SELECT N FROM SCOTT."T on X.Y")",
    R"(CREATE PROCEDURE SCOTT."p on x.y" IS BEGIN NULL; END;)",
    R"(CREATE FUNCTION SCOTT."Функция f" RETURN NUMBER IS BEGIN RETURN 1; END;)",
    R"(CREATE PACKAGE SCOTT."pkg.A on B" IS PROCEDURE RUN; END;)",
    R"(CREATE PACKAGE BODY SCOTT."pkg.A on B" IS PROCEDURE RUN IS BEGIN NULL; END; END;)",
    R"(CREATE TYPE SCOTT."typ on x" AS OBJECT (N NUMBER, MEMBER FUNCTION TWICE RETURN NUMBER))",
    R"(CREATE TYPE BODY SCOTT."typ on x" AS MEMBER FUNCTION TWICE RETURN NUMBER IS BEGIN RETURN 2 * N; END; END;)",
    R"(CREATE CLUSTER SCOTT."cl.u on s" (N NUMBER) SIZE 512)",
    R"(CREATE SYNONYM SCOTT."syn on T.Y" FOR SCOTT."T on X.Y")",
    R"(CREATE TRIGGER SCOTT."dbt on x.y" BEFORE CREATE ON SCOTT.SCHEMA BEGIN NULL; END;)",
    R"(CREATE TYPE SCOTT."arr on x.y" AS VARRAY(5) OF NUMBER)",
    R"(CREATE LIBRARY SCOTT."lib on x.y" AS '/opt/x.so')",
    R"(CREATE DATABASE LINK FAR.ON.X CONNECT TO HR IDENTIFIED BY "x" USING 'far')",
    R"(CREATE MATERIALIZED VIEW LOG ON SCOTT."O'Brien's")",
    R"(CREATE JAVA SOURCE NAMED SCOTT."js on x.y" AS public class A {})",
    R"(CREATE DIRECTORY JD AS '/srv/java')",
    R"(CREATE JAVA RESOURCE NAMED SCOTT."res on x.y" USING BFILE (JD, 'r.txt'))",
    R"(CREATE OPERATOR SCOTT."op on x.y" BINDING (NUMBER) RETURN NUMBER USING SCOTT.F)",
    R"(CREATE INDEXTYPE SCOTT."it on x.y" FOR SCOTT."op on x.y" (NUMBER) USING SCOTT.IMPL)",
    R"(CREATE DIMENSION SCOTT."dim on x.y" LEVEL L IS (EMP.EMPNO))",
};

// Creates the objects of Statements in the sandbox, then connects the explorer to it. Objects and
// Statements are kept in step by hand: an entry of Objects that no statement creates has no
// metadata object, and the assertion on FindMetaObject then ends the test that walks the list.
class ObjectKeys : public TExplorerTest {
protected:
    ObjectKeys()
    {
        RegisterAllWindows();
        // The tree test reaches its key through the Keys folder below a table, so the objects of a
        // table have to be shown there.
        Settings.GetDBExplorerOptions().ShowTableSubobjs = true;
        // It opens only for an error.
        Settings.GetConfirmations().ShowCompileWindow = false;
        // The statements run in the order of the array, so a new one goes after whatever it refers
        // to: the tables come before their index and trigger, and the directory JD before the Java
        // resource read from it.
        for (const QString& statement : Statements)
            Sandbox.Execute(statement);
        Connect();
    }

    // Builds the key from its separate parts, never from a caption. For Objects[4] that is the
    // name "K on X" with the parent "T on X.Y", where the caption's "K on X on SCOTT.T on X.Y" has
    // three places at which it could be cut.
    TObjectKey KeyOf(const TNamedObject& object) const
    {
        TObjectKey key(&Database, object.Kind, object.Name, "SCOTT");
        // An object of its own keeps a key without a parent; an empty table name must not be set
        // as one.
        if (!object.Table.isEmpty())
            key.SetParent(Table, object.Table, "SCOTT");
        return key;
    }

    /// The one listed window of the object; it fails when there are more.
    TfmBaseDBDependObject* WindowOf(const TObjectKey& key) const
    {
        // Stays null when no window matches, which the rename check relies on to show that the old
        // name is gone.
        TfmBaseDBDependObject* found = nullptr;
        // The loop goes on after a match, because a second window of the same object can only be
        // noticed by looking at them all. With two, the expectation fails and the later one is
        // returned.
        for (TBaseForm* form : Windows.GetWindowsSnapshot()) {
            auto* window = dynamic_cast<TfmBaseDBDependObject*>(form);
            // Other forms give null from the cast, so the pointer is tested first. Windows that
            // hold no existing object are passed over before their key is compared.
            if (window && window->IsExistingObject() && window->GetObjectKey().IsSameObject(key)) {
                EXPECT_FALSE(found) << "two windows of " << key.GetCaption().toStdString();
                found = window;
            }
        }
        return found;
    }
};

TEST_F(ObjectKeys, APrimaryKeyWhoseNameHoldsOnOpensFromTheTree)
{
    DoubleClick(Node("Schemas/SCOTT/Tables/T on X.Y/Keys/K on X"));
    // The index counts on the order of the list: entry 4 is the key "K on X" of "T on X.Y". An
    // entry added above it shifts the number.
    const TObjectKey key = KeyOf(Objects[4]);
    TfmBaseDBDependObject* window = WindowOf(key);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Caption(), "Key - [K on X on SCOTT.T on X.Y] - [ORCL]");
    EXPECT_EQ(dynamic_cast<TfmBaseDBObject&>(*window).edName->text(), "K on X");

    // Opening the object again has to lead to the window already there. WindowOf reports a second
    // one, and comparing the pointers shows a window that was replaced.
    DoubleClick(Node("Schemas/SCOTT/Tables/T on X.Y/Keys/K on X"));
    EXPECT_EQ(WindowOf(key), window);
}

TEST_F(ObjectKeys, EachKindOpensOnceRefreshesRenamesAndCloses)
{
    for (const TNamedObject& object : Objects) {
        // Names the object in each failure below. A failed ASSERT leaves the whole test, so the
        // objects after it in the list are then not tried.
        SCOPED_TRACE(KeyOf(object).GetCaption().toStdString());
        const TObjectKey key = KeyOf(object);
        ASSERT_TRUE(key.FindMetaObject());
        ASSERT_TRUE(Window->ExecuteObjectAction(key));
        TfmBaseDBDependObject* window = WindowOf(key);
        ASSERT_TRUE(window);
        EXPECT_EQ(dynamic_cast<TfmBaseDBObject&>(*window).edName->text(), object.Name);
        // Taken while the window is open: opening again, refreshing and renaming must leave this
        // number as it is, and closing must lower it by one.
        const int count = Windows.GetCount();

        // Again, through the item's own descriptor as the tree has it, and after F5.
        ClassFactory().OpenEditor(TExplorerObject::CreateFromItem(*key.FindMetaObject()));
        TDriver ui(*window);
        ui.Press("F5");
        Settle();
        EXPECT_EQ(Windows.GetCount(), count);
        EXPECT_EQ(WindowOf(key), window);

        if (!object.Renamed.isEmpty()) {
            // The editor shows the bare name but is given the new one quoted as in SQL, with inner
            // quotes doubled: said "hi" is typed as "said ""hi""". The replacement works on a
            // copy, as replace changes the string it is called on.
            dynamic_cast<TfmBaseDBObject&>(*window).edName->setText('"' + QString(object.Renamed).replace('"', "\"\"")
                                                                    + '"');
            EXPECT_TRUE(window->CompileObject());
            // Only the name differs in the copy. The index renamed to I.2 on "T" keeps its table
            // "T on X.Y" as parent, without which the key would be another object's.
            TObjectKey renamed = key;
            renamed.Name = object.Renamed;
            EXPECT_EQ(WindowOf(renamed), window);
            // The same window must answer to the new key alone. If it still matched the old one,
            // the explorer could take it for an object that no longer exists.
            EXPECT_FALSE(WindowOf(key));
            // Opening by the new name must find the renamed window, so the count does not grow.
            ASSERT_TRUE(Window->ExecuteObjectAction(renamed));
            EXPECT_EQ(Windows.GetCount(), count);
        }
        EXPECT_TRUE(window->Close());
        Settle();
        EXPECT_EQ(Windows.GetCount(), count - 1);
    }
}

TEST_F(ObjectKeys, AColumnWhoseNameHoldsOnAndPointsIsEdited)
{
    // The handler is set up before the editor is opened, since it has to be there when the dialog
    // appears. IsDone at the end tells whether the dialog came at all.
    Dialogs.Expect<TfmField>([](TDriver& dialog) { dialog.Click("buOK"); });
    TObjectKey column(&Database, Field, "c on d.e", "SCOTT");
    column.SetParent(Table, "T on X.Y", "SCOTT");
    ASSERT_TRUE(column.FindMetaObject());
    EXPECT_EQ(column.GetCaption(), "c on d.e on SCOTT.T on X.Y");
    ClassFactory().OpenEditor(column);
    EXPECT_TRUE(Dialogs.IsDone());
}

} // namespace
} // namespace quillon::test
