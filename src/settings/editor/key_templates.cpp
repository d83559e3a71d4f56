/*
 * Supplies the built-in templates of the SQL editor and decides when they apply. The existence of
 * one registry key tells whether templates are stored: LoadDefaults and RestoreDefaults act only
 * when it is absent, and DeleteStored removes it. FillBuiltIn does the filling for the
 * constructor, LoadDefaults and Init.
 */
#include "settings/editor/key_templates.h"

#include "foundation/program_info.h"
#include "foundation/storing.h"

namespace quillon {
namespace {

/// A blank expands a template, so no name is a likely alias or column.
constexpr std::pair<const char*, const char*> BuiltInTemplates[] = {
    {"SSF", "SELECT * FROM <caret>"},
    {"SSC", "SELECT COUNT(*) FROM <caret>"},
    {"SSD", "SELECT <caret> FROM DUAL"},
    {"SFW", "SELECT <marker1>\nFROM <caret>\nWHERE <marker2>"},
    {"IIV", "INSERT INTO <caret> (<marker1>)\nVALUES (<marker2>)"},
    {"USW", "UPDATE <caret>\nSET <marker1>\nWHERE <marker2>"},
    {"DFW", "DELETE FROM <caret>\nWHERE <marker1>"},
    {"GBY", "GROUP BY <caret>"},
    {"OBY", "ORDER BY <caret>"},
    {"CWTE", "CASE WHEN <caret> THEN <marker1> ELSE <marker2> END"},
    {"DBLK", "DECLARE\n  <caret>\nBEGIN\n  <marker1>\nEND;"},
    {"IFTE", "IF <caret> THEN\n  <marker1>\nELSE\n  <marker2>\nEND IF;"},
    {"FORC", "FOR rec IN (<caret>) LOOP\n  <marker1>\nEND LOOP;"},
    {"FORN", "FOR i IN 1 .. <caret> LOOP\n  <marker1>\nEND LOOP;"},
    {"WHLP", "WHILE <caret> LOOP\n  <marker1>\nEND LOOP;"},
    {"EXWO", "EXCEPTION\n  WHEN <caret> THEN\n    <marker1>"},
    {"EXIM", "EXECUTE IMMEDIATE '<caret>';"},
    {"DOPL", "DBMS_OUTPUT.PUT_LINE(<caret>);"},
    {"RAER", "RAISE_APPLICATION_ERROR(-20000, '<caret>');"},
    {"HDRC", "/*\n  Author:  <author>\n  Created: <date> <time>\n  Purpose: <caret>\n*/"},
};

TRegistryKey StoredKey()
{
    return TRegistryKey(ProgramRegistryRoot).SubKey("KeyTemplates");
}

} // namespace

void TKeyTemplates::LoadDefaults()
{
    if (!StoredKey().Exists())
        FillBuiltIn();
}

void TKeyTemplates::DeleteStored()
{
    StoredKey().Delete();
}

void TKeyTemplates::RestoreDefaults()
{
    // The temporary object is filled by its constructor, so the built-in set is written without
    // involving any collection in use.
    if (!StoredKey().Exists())
        SaveToRegistry(TKeyTemplates(), StoredKey());
}

void TKeyTemplates::Init()
{
    // Changes the object in memory; the stored key stays as it is.
    TemplateCase.Reset();
    FillBuiltIn();
}

void TKeyTemplates::FillBuiltIn()
{
    Clear();
    for (const auto& [name, text] : BuiltInTemplates) {
        TKeyTemplate& item = Add();
        // OldStyle is true by default, but the table uses macros such as <caret>, which belong to
        // the new style.
        item.OldStyle = false;
        item.Name = name;
        // The table writes line ends as \n, and the stored text has \r\n: "GROUP BY <caret>" stays
        // as it is, while DFW gets one replacement.
        item.Value = QString(text).replace(u'\n', "\r\n");
    }
}

} // namespace quillon
