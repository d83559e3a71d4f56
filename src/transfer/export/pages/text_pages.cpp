/*
 * Builds four option pages that edit the settings of an export writer in place. Plain settings are
 * tied to their controls with Bind: Bindings.Load fills the controls, and a change stores them all
 * again unless a load is running. The boxes for separator, quote, encoding and statement
 * terminator have handlers of their own, guarded by m_loading. The constructors only lay out and
 * connect, so LoadControls has to run before a page shows its settings.
 */
#include "transfer/export/pages/text_pages.h"

#include "foundation/setting_chars.h"
#include "foundation/text.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

/// A character as the box shows it: itself, so that a tab stays a tab when the box is left alone.
QString CharText(QChar character)
{
    // A null character gives an empty box. QString(character) would instead make a text of length
    // one that holds the null.
    return character.isNull() ? QString() : QString(character);
}

} // namespace

// Only this direction knows the two words: CharText shows a stored tab as the tab itself, which
// then passes through the general conversion at the end.
QChar SeparatorFromText(const QString& text)
{
    if (SameText(text, "TAB"))
        return u'\t';
    if (SameText(text, "SPACE"))
        return u' ';
    return SettingTextToChar(text);
}

TExportASCIIPage::TExportASCIIPage(TZundel4ASCII& writer, QWidget* parent) : TLocalizedFrame(parent), m_writer(writer)
{
    Lay(gbTXTOptions, Column{chTXTAutoCalcColWidth, Form{{"Spacing", edTXTSpacing}}});
    Lay(gbCSVOptions,
        Column{chCSVQuoteStrings, chCSVQuoteCaptions, Form{{"Comma", cbCSVComma}, {"Quote", cbCSVQuote}}});
    Lay(this, Column{gbTXTOptions, gbCSVOptions, Stretch{}});

    Bind(chTXTAutoCalcColWidth, m_writer.AutoCalcColWidth);
    Bind(edTXTSpacing, m_writer.TXTSpacing);
    Bind(chCSVQuoteStrings, m_writer.CSVQuoteStrings);
    Bind(chCSVQuoteCaptions, m_writer.CSVQuoteCaptions);
    // Store writes every bound control, not just the changed one. During a load, the controls not
    // yet filled would overwrite their settings with old values, hence the test.
    WhenChanged({chTXTAutoCalcColWidth, edTXTSpacing, chCSVQuoteStrings, chCSVQuoteCaptions}, [this] {
        if (!Bindings.IsLoading())
            Bindings.Store();
    });
    // The box is editable, so this runs at each keystroke: while "TAB" is typed, the separator is
    // set anew for "T" and "TA" before the whole word makes it a tab.
    When(cbCSVComma, &QComboBox::currentTextChanged, [this](const QString& text) {
        if (!m_loading)
            m_writer.CSVComma = SeparatorFromText(text);
    });
    When(cbCSVQuote, &QComboBox::currentTextChanged, [this](const QString& text) {
        if (!m_loading)
            m_writer.CSVQuote = SettingTextToChar(text);
    });
    // The quote character matters as soon as either strings or captions are quoted.
    EnableWhen(cbCSVQuote, [this] { return chCSVQuoteStrings->isChecked() || chCSVQuoteCaptions->isChecked(); });
    ShowGroupOf(m_writer.ExportType());
}

void TExportASCIIPage::LoadControls()
{
    Bindings.Load();
    // These two boxes are not bound, so the loading state of Bindings does not cover them. The
    // flag keeps the shown text from being converted and stored again.
    const QScopedValueRollback loading(m_loading, true);
    cbCSVComma->setEditText(CharText(m_writer.CSVComma));
    cbCSVQuote->setEditText(CharText(m_writer.CSVQuote));
}

// Each type other than etCSV gets the TXT group. The constructor calls this once with the type the
// writer has then, so a later change of type needs another call.
void TExportASCIIPage::ShowGroupOf(TZundelASCIIType type)
{
    const bool isCSV = type == TZundelASCIIType::etCSV;
    gbTXTOptions->setVisible(!isCSV);
    gbCSVOptions->setVisible(isCSV);
}

TExportXMLPage::TExportXMLPage(TXMLOptions& options, QWidget* parent) : TLocalizedFrame(parent), m_options(options)
{
    Lay(this, Column{Group{" XML options ", Column{Form{{"Encoding", cbXMLEncoding}, {"XML type", cbXMLType}},
                                                   chXMLStandalone, chXMLExportXSDSchema}},
                     Stretch{}});
    Bind(cbXMLType, m_options.DocumentType);
    Bind(chXMLStandalone, m_options.StandAlone);
    Bind(chXMLExportXSDSchema, m_options.ExportXSDSchema);
    When(cbXMLEncoding, &QComboBox::currentTextChanged, [this](const QString& text) {
        if (!m_loading)
            m_options.Encoding = text;
    });
    WhenChanged({cbXMLType, chXMLStandalone, chXMLExportXSDSchema}, [this] {
        if (!Bindings.IsLoading())
            Bindings.Store();
    });
    // Index 0 is "Datapacket 2.0"; the schema can be chosen for the other type.
    EnableWhen(chXMLExportXSDSchema, [this] { return cbXMLType->currentIndex() != 0; });
}

void TExportXMLPage::LoadControls()
{
    Bindings.Load();
    const QScopedValueRollback loading(m_loading, true);
    cbXMLEncoding->setEditText(m_options.Encoding);
}

TExportSQLPage::TExportSQLPage(TZundel4SQL& writer, QWidget* parent) : TLocalizedFrame(parent), m_writer(writer)
{
    Lay(this, Column{Group{" Table options ", Column{Form{{"Table name", edSQLTableName}}, chSQLCreateTable}},
                     Group{" Commit options ",
                           Column{Row{"Commit after", edSQLCommitRecCount, "record(s)", Stretch{}},
                                  chSQLCommitAfterScript, Form{{"Commit statement", edSQLCommitStatement}}}},
                     Form{{"Statement term", edSQLStatementTerm}}, Stretch{}});
    Bind(edSQLTableName, m_writer.TableName);
    Bind(chSQLCreateTable, m_writer.CreateTable);
    Bind(edSQLCommitRecCount, m_writer.CommitRecCount);
    Bind(chSQLCommitAfterScript, m_writer.CommitAfterScript);
    Bind(edSQLCommitStatement, m_writer.CommitStatement);
    WhenChanged({edSQLTableName, chSQLCreateTable, edSQLCommitRecCount, chSQLCommitAfterScript, edSQLCommitStatement},
                [this] {
                    if (!Bindings.IsLoading() && !m_loading)
                        Bindings.Store();
                });
    When(edSQLStatementTerm, &QLineEdit::textChanged, [this](const QString& text) {
        // Only the first character counts: ";;" stores ";".
        if (!m_loading && !text.isEmpty()) // an empty box keeps the terminator
            m_writer.StatementTerm = text.front();
    });
}

void TExportSQLPage::LoadControls()
{
    Bindings.Load();
    const QScopedValueRollback loading(m_loading, true);
    edSQLStatementTerm->setText(CharText(m_writer.StatementTerm));
}

// The writer is not kept as a member, but the bindings go on reading and writing its settings, so
// it must outlive the page.
TExportMDBPage::TExportMDBPage(TZundel4Access& writer, QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Column{Group{" Table options ", Column{Form{{"Table name", edMDBTableName}}, chMDBAutoCreateTable}},
                     Stretch{}});
    Bind(edMDBTableName, writer.TableName);
    Bind(chMDBAutoCreateTable, writer.AutoCreateTable);
    WhenChanged({edMDBTableName, chMDBAutoCreateTable}, [this] {
        if (!Bindings.IsLoading())
            Bindings.Store();
    });
}

} // namespace quillon
