#pragma once

// The small option pages of the export wizard: plain text and CSV, XML, SQL scripts and Access tables. Each edits its
// writer's settings in place. GUI thread only.

#include "controls/kit.h"
#include "exportlib/access/access_export.h"
#include "exportlib/markup/xml_export.h"
#include "exportlib/sql/sql_export.h"
#include "exportlib/text/ascii_export.h"

namespace quillon {

/// The separator that a text stands for: "TAB" and "SPACE" in any case, else one character, "#" and its code, or the
/// null character.
QChar SeparatorFromText(const QString& text);

class TExportASCIIPage : public TLocalizedFrame {
public:
    explicit TExportASCIIPage(TZundel4ASCII& writer, QWidget* parent = nullptr);

    void LoadControls();
    /// The TXT group for a text file, the CSV group in its place for separated values.
    void ShowGroupOf(TZundelASCIIType type);

private:
    TZundel4ASCII& m_writer;
    bool m_loading = false;

    CONTROL(QGroupBox, gbTXTOptions, " TXT options ");
    CONTROL(QCheckBox, chTXTAutoCalcColWidth, "Calculate column width");
    CONTROL(TSpinEdit, edTXTSpacing, 0, 127);
    CONTROL(QGroupBox, gbCSVOptions, " CSV options ");
    CONTROL(QCheckBox, chCSVQuoteStrings, "Quote strings");
    CONTROL(QCheckBox, chCSVQuoteCaptions, "Quote captions");
    CONTROL(QComboBox, cbCSVComma, with::Editable, QStringList{",", ";", "TAB", "SPACE"});
    CONTROL(QComboBox, cbCSVQuote, with::Editable, QStringList{"'", "\""});
};

class TExportXMLPage : public TLocalizedFrame {
public:
    explicit TExportXMLPage(TXMLOptions& options, QWidget* parent = nullptr);

    void LoadControls();

private:
    TXMLOptions& m_options;
    bool m_loading = false;

    CONTROL(QComboBox, cbXMLEncoding, with::Editable,
            QStringList{"iso-8859-1", "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
                        "windows-1255", "windows-1256", "windows-1257", "windows-1258"});
    CONTROL(QComboBox, cbXMLType, QStringList{"Datapacket 2.0", "Access"});
    CONTROL(QCheckBox, chXMLStandalone, "Standalone");
    CONTROL(QCheckBox, chXMLExportXSDSchema, "Export XSD Schema");
};

class TExportSQLPage : public TLocalizedFrame {
public:
    explicit TExportSQLPage(TZundel4SQL& writer, QWidget* parent = nullptr);

    void LoadControls();

private:
    TZundel4SQL& m_writer;
    bool m_loading = false;

    CONTROL(QLineEdit, edSQLTableName);
    CONTROL(QCheckBox, chSQLCreateTable, "Add \"Create Table\" statement");
    CONTROL(TSpinEdit, edSQLCommitRecCount, 0, 2147483647);
    CONTROL(QCheckBox, chSQLCommitAfterScript, "Commit after script");
    CONTROL(QLineEdit, edSQLCommitStatement);
    CONTROL(QLineEdit, edSQLStatementTerm);
};

class TExportMDBPage : public TLocalizedFrame {
public:
    explicit TExportMDBPage(TZundel4Access& writer, QWidget* parent = nullptr);

    void LoadControls() { Bindings.Load(); }

private:
    CONTROL(QLineEdit, edMDBTableName);
    CONTROL(QCheckBox, chMDBAutoCreateTable, "Create new table if it does not exist");
};

} // namespace quillon
