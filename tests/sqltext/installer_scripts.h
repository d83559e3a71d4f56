/*
 * Keeps sample installer scripts as raw string literals in one shared list, so that input and
 * expected result sit in the same text. Taking the marks out gives the script to split, and the
 * text between each pair is the statement that the split should yield. What stands outside the
 * marks, such as a terminator or a blank line, belongs to no statement, so moving a mark changes
 * the expectation.
 */
#pragma once

// Three scripts written as the installers of sample schemas are: a master script that asks for its values and calls
// others, one that creates types and their bodies, and one that loads rows. Each statement stands between « and », as
// SQL*Plus cuts it.

#include <QStringList>

namespace quillon::test {

// The terminators `;`, `/` and `.` stand behind the closing mark, but a type or PL/SQL block keeps
// its inner semicolons and the line break before its slash. A hyphen at the end of a line carries
// a statement on, even inside a quote as in 'Americas -. Blanks count too: one slash has a space
// behind it, and another has spaces before it that fall inside the marks. No script may contain a
// closing parenthesis directly followed by a double quote, which would end the literal.
inline const QStringList InstallerScripts{
    R"(«REM  install_shop.sql - creates the SHOP sample schema»
«Rem»
«SET ECHO OFF»
«SET VERIFY OFF»
«SET FEEDBACK 1»
«WHENEVER SQLERROR EXIT SQL.SQLCODE ROLLBACK»
«PROMPT»
«PROMPT specify password for SHOP as parameter 1:»
«DEFINE pass     = &1»
«PROMPT specify default tablespace for SHOP as parameter 2:»
«DEFINE tbs      = &2»
«ACCEPT log_path CHAR PROMPT 'Enter the log directory: ' -
       DEFAULT '/tmp/'»
«SPOOL &log_path.shop_install.log»

«DROP USER shop CASCADE»;
«CREATE USER shop IDENTIFIED BY &pass»;
«ALTER USER shop DEFAULT TABLESPACE &tbs
              QUOTA UNLIMITED ON &tbs»;
«GRANT CREATE SESSION, CREATE TABLE, CREATE TYPE -
      , CREATE PROCEDURE TO shop»;

«CONNECT shop/&pass»
«ALTER SESSION SET NLS_LANGUAGE=American»;

«@@shop_types.sql»
«@@shop_tables»
«@@shop_load.sql»

«EXECUTE dbms_stats.gather_schema_stats( -
        'SHOP'                            ,-
        granularity => 'ALL'              ,-
        cascade => TRUE                   )»
«spool off»
«EXIT»
)",
    R"(«rem shop_types.sql - the object types of SHOP»
«SET DEFINE OFF»

«CREATE TYPE address_typ AS OBJECT
    ( street   VARCHAR2(40)
    , city     VARCHAR2(30)
    , country  CHAR(2)
    )
 »/
«CREATE TYPE phone_list_typ AS VARRAY(5) OF VARCHAR2(25);
»/
«CREATE OR REPLACE TYPE customer_typ AS OBJECT
    ( customer_id   NUMBER(6)
    , cust_address  address_typ
    , phone_numbers phone_list_typ
    , MEMBER FUNCTION label RETURN VARCHAR2
    )
  NOT FINAL;
»/ 
«ALTER TYPE customer_typ ADD ATTRIBUTE (credit_limit NUMBER(9,2)) CASCADE»;
«CREATE OR REPLACE TYPE BODY customer_typ AS
  MEMBER FUNCTION label RETURN VARCHAR2 IS
  BEGIN
    -- a slash in a comment / does not end it
    RETURN customer_id || ' / ' || cust_address.city;
  END;
END;
»/
«SHOW ERRORS»
«COMMENT ON TABLE dual IS 'it''s; not a -
terminator'»;
)",
    R"(«REM shop_load.sql - rows of SHOP»
«set termout off»
«SET SCAN OFF»
«ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MON-YYYY'»;

«INSERT INTO regions VALUES ( 1, 'Europe' )»;
«INSERT INTO regions VALUES
        ( 2
        , 'Americas -
        '
        )»;
«INSERT INTO countries VALUES ( 'IT', 'Italy', 1 -
  )»;
«INSERT INTO countries (country_id, country_name, region_id)
  SELECT 'US', 'United States', 2 FROM dual
».
«INSERT INTO countries VALUES ('UK', 'United Kingdom', 1)
»/
«COMMIT»;

«begin
  for i in 1 .. 3 loop
    insert into regions values (10 + i, 'Region ' || i);
  end loop;
end;
   »/
«COMMIT»;
«set termout on»
«EXEC dbms_output.put_line('loaded')»)",
};

} // namespace quillon::test
