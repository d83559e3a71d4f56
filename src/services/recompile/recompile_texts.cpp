/*
 * Builds the SQL texts with which invalid objects are found, recompiled and asked for their
 * errors. The owner and type conditions are fragments made to follow a column name directly, and
 * both the query for invalid objects and the server block take them as arguments. The `prefix`
 * arguments choose the family of dictionary views, as `all` gives `all_objects`; the views need an
 * `OWNER` column, so `user` does not fit. Nothing is executed here.
 */
#include "services/recompile/recompile_texts.h"

#include "foundation/format.h"
#include "metadata/core/names.h"
#include "metadata/core/sql_format.h"

namespace quillon {

// The position in this list is the `typeIndex` of `RecompileTypeCondition`, so a new entry shifts
// the meaning of those after it. The empty word of entry 0 is not used in a condition.
const std::vector<TRecompileType>& RecompileTypes()
{
    static const std::vector<TRecompileType> value{
        {"(All)", ""},
        {"View", "VIEW"},
        {"Procedure", "PROCEDURE"},
        {"Function", "FUNCTION"},
        {"Package", "PACKAGE"},
        {"Package body", "PACKAGE BODY"},
        {"Trigger", "TRIGGER"},
        {"Object type", "TYPE"},
        {"Object type body", "TYPE BODY"},
        {"Java class", "JAVA CLASS"},
        {"Index type", "INDEXTYPE"},
        {"Operator", "OPERATOR"},
        {"Synonym", "SYNONYM"},
    };
    return value;
}

const QString WorkTableName = QStringLiteral("KESH_COMPILE_SCHEMA_TMP");

// The result carries its own operator: schema HR gives `OWNER= 'HR'` in the finished query, and an
// empty schema gives `OWNER like '%'`, which matches every owner.
QString RecompileOwnerCondition(const QString& schema)
{
    return schema.isEmpty() ? " like '%'" : FormatSQL("= '%s'", schema);
}

QString RecompileTypeCondition(int typeIndex)
{
    // Index 5 gives `= 'PACKAGE BODY'`. Index 0 and any index outside the list give the set below,
    // which includes materialized views, though they have no entry of their own, and leaves out
    // synonyms, which are found through their own entry only.
    if (typeIndex > 0 && typeIndex < int(RecompileTypes().size()))
        return FormatSQL("= '%s'", RecompileTypes()[typeIndex].Word);
    return " in ('VIEW', 'PROCEDURE', 'FUNCTION', 'PACKAGE BODY', 'PACKAGE', 'TYPE BODY', 'TYPE', 'TRIGGER', "
           "'JAVA CLASS', 'INDEXTYPE', 'MATERIALIZED VIEW', 'OPERATOR') ";
}

// The object's id is returned under the column name `NAME`, and the readable name, owner and point
// included, under `OBJNAME`.
QString FindInvalidObjectsSQL(const QString& prefix, const QString& owner, const QString& type)
{
    return Format("SELECT OWNER, OBJECT_NAME, OBJECT_ID NAME, OWNER || '.' || OBJECT_NAME OBJNAME, "
                  "OBJECT_TYPE OBJTYPE FROM %s_objects WHERE status = 'INVALID' and OWNER%s and OBJECT_TYPE%s "
                  "ORDER BY CREATED",
                  prefix, owner, type);
}

// The server block inserts without a column list, so the number and order of these columns must
// match its `INSERT`. The length of `ERRORMSG` matches the 2000 characters to which the block cuts
// its message.
QString CreateWorkTableSQL()
{
    // The name holds an owner and a name of 128 characters each, joined by a point.
    return "CREATE TABLE KESH_COMPILE_SCHEMA_TMP \r\n( OBJECT_ID integer, \r\n  OBJECT_NAME varchar2(257), \r\n"
           "  OBJECT_TYPE varchar2(30), \r\n  ISCOMPILED integer, \r\n  OBJNUM     integer, \r\n"
           "  OBJCOUNT   integer, \r\n  ERRORMSG   varchar2(2000) \r\n)";
}

// The number of steps is fixed by the count at the start; a step that finds no further object ends
// in `NO_DATA_FOUND` and does nothing. Each object's row is committed before its compile, so
// another session can follow the progress from `OBJNUM` and `OBJCOUNT`. `ISCOMPILED` is -1 from
// the insert on and becomes 1 only after a compile without an exception; a failed one keeps -1 and
// gains an `ERRORMSG`.
QString RecompileServerBlock(const QString& prefix, const QString& owner, const QString& type)
{
    // Each step takes the next invalid object after the last one in the order of creation, so that an object that
    // another compile has made valid meanwhile is passed over.
    static const QString block = R"(DECLARE
  iterations NUMBER;
  last_created DATE;
  last_id NUMBER := -1;
  v_id NUMBER;
  v_created DATE;
  v_owner VARCHAR2(128);
  v_name VARCHAR2(128);
  v_type VARCHAR2(30);
  ddl_statement VARCHAR2(1000);
  error_count NUMBER;
  error_line VARCHAR2(4000);
  message VARCHAR2(32767);
BEGIN
  SELECT count(*) INTO iterations FROM %0:s_objects
  WHERE status = 'INVALID' and OWNER%1:s and OBJECT_TYPE%2:s;
  DELETE FROM KESH_COMPILE_SCHEMA_TMP;
  COMMIT;
  FOR step IN 0 .. iterations - 1 LOOP
    BEGIN
      SELECT OBJECT_ID, CREATED, OWNER, OBJECT_NAME, OBJECT_TYPE
      INTO v_id, v_created, v_owner, v_name, v_type
      FROM (SELECT OBJECT_ID, CREATED, OWNER, OBJECT_NAME, OBJECT_TYPE FROM %0:s_objects
            WHERE status = 'INVALID' and OWNER%1:s and OBJECT_TYPE%2:s
            and (last_created IS NULL OR CREATED > last_created OR (CREATED = last_created AND OBJECT_ID > last_id))
            ORDER BY CREATED, OBJECT_ID)
      WHERE ROWNUM = 1;
      last_created := v_created;
      last_id := v_id;
      INSERT INTO KESH_COMPILE_SCHEMA_TMP VALUES (v_id, v_owner || '.' || v_name, v_type, -1, step, iterations, NULL);
      COMMIT;
      IF v_type = 'SYNONYM' AND v_owner = 'PUBLIC' THEN
        ddl_statement := 'ALTER PUBLIC SYNONYM "' || v_name || '" COMPILE';
      ELSE
        IF v_type = 'PACKAGE BODY' THEN
          ddl_statement := 'ALTER PACKAGE';
        ELSIF v_type = 'TYPE BODY' THEN
          ddl_statement := 'ALTER TYPE';
        ELSE
          ddl_statement := 'ALTER ' || v_type;
        END IF;
        ddl_statement := ddl_statement || ' "' || v_owner || '"."' || v_name || '" COMPILE';
        IF v_type = 'PACKAGE' OR v_type = 'TYPE' THEN
          ddl_statement := ddl_statement || ' SPECIFICATION';
        ELSIF v_type = 'PACKAGE BODY' OR v_type = 'TYPE BODY' THEN
          ddl_statement := ddl_statement || ' BODY';
        END IF;
      END IF;
      BEGIN
        EXECUTE IMMEDIATE ddl_statement;
        UPDATE KESH_COMPILE_SCHEMA_TMP SET ISCOMPILED = 1 WHERE OBJECT_ID = v_id;
      EXCEPTION
        WHEN OTHERS THEN
          message := SQLERRM || CHR(13) || CHR(10);
          SELECT count(*) INTO error_count FROM %0:s_errors
          WHERE owner = v_owner and name = v_name and type = v_type;
          FOR error_number IN 1 .. error_count LOOP
            SELECT TEXT INTO error_line FROM %0:s_errors
            WHERE owner = v_owner and name = v_name and type = v_type and SEQUENCE = error_number;
            message := message || CHR(13) || CHR(10) || error_line;
          END LOOP;
          UPDATE KESH_COMPILE_SCHEMA_TMP SET ISCOMPILED = -1, ERRORMSG = SUBSTR(message, 1, 2000)
          WHERE OBJECT_ID = v_id;
      END;
      COMMIT;
    EXCEPTION
      WHEN NO_DATA_FOUND THEN
        NULL;
    END;
  END LOOP;
END;)";
    return Format(block, prefix, owner, type).replace("\n", "\r\n");
}

QString CompileStatement(const QString& typeWord, const QString& owner, const QString& name, bool withDebug)
{
    static const QStringList debugged{"PACKAGE", "PACKAGE BODY", "TYPE", "FUNCTION", "PROCEDURE", "TRIGGER"};
    const bool isBody = typeWord.endsWith(" BODY");
    // A body is compiled through the statement of its specification, so the five characters of "
    // BODY" are cut off: "TYPE BODY" becomes "TYPE".
    const QString noun = isBody ? typeWord.chopped(5) : typeWord;
    if (typeWord == u"SYNONYM" && owner == PublicOwner)
        return Format("ALTER PUBLIC SYNONYM %s COMPILE", QuoteQualifiedName(name));
    // DEBUG has to stand before BODY or SPECIFICATION: a package body with debug ends in `COMPILE
    // DEBUG BODY`, a view in `COMPILE` alone.
    QString suffix = withDebug && debugged.contains(typeWord) ? " DEBUG" : "";
    if (noun == u"PACKAGE" || noun == u"TYPE")
        suffix += isBody ? " BODY" : " SPECIFICATION";
    return Format("ALTER %s %s COMPILE%s", noun, QuoteQualifiedName(name, owner), suffix);
}

// The text is formatted twice: the inner `Format` fills in the prefix and turns `%%s` into `%s`,
// which `FormatSQL` then fills with the owner, name and type. The left join keeps an object
// without errors as one row with its status and a NULL text, so an empty result means that the
// view shows no such object.
QString ObjectErrorsSQL(const QString& prefix, const QString& owner, const QString& name, const QString& typeWord)
{
    return FormatSQL(Format("SELECT o.STATUS, e.TEXT FROM %s_objects o LEFT JOIN %s_errors e ON e.OWNER = o.OWNER "
                            "AND e.NAME = o.OBJECT_NAME AND e.TYPE = o.OBJECT_TYPE "
                            "WHERE o.OWNER = '%%s' AND o.OBJECT_NAME = '%%s' AND o.OBJECT_TYPE = '%%s' "
                            "ORDER BY e.SEQUENCE",
                            prefix, prefix),
                     owner, name, typeWord);
}

} // namespace quillon
