/*
 * Rewrites the XML text of a converted report by plain text replacement, without parsing it.
 * FixConvertedReport makes three passes over the lines: it renames properties, turns dialog pages
 * with old data components into data pages, and then changes the script of the report element. The
 * second pass gathers the names of the database components, which the third needs for the
 * statements that connect them, so their order matters. The other two public methods do the work
 * for a single line and for the script.
 */
#include "reports/viewer/report_conversion.h"

#include <QRegularExpression>

namespace quillon {

namespace {

/// The database component's name in a converted line is the text of an XML attribute.
QString Attribute(const QString& value)
{
    // Escapes the characters that would end or break the attribute: a value A"B is written as
    // A&quot;B.
    return value.toHtmlEscaped();
}

/// Of an attribute list as "Name="value" Other="value"": the value of the name with its quotes, or "" when it is
/// not there. Names are compared without case.
QString ValueOf(const QStringList& attributes, const QString& name)
{
    for (const QString& attribute : attributes) {
        const qsizetype equals = attribute.indexOf(u'=');
        if (equals > 0 && attribute.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            const QString value = attribute.mid(equals + 1).trimmed();
            // The size test rejects a lone quote, which both starts and ends with one. A value
            // without quotes gives the empty pair, and the first attribute of that name decides
            // even then.
            return value.startsWith(u'"') && value.endsWith(u'"') && value.size() > 1 ? value : "\"\"";
        }
    }
    return "\"\"";
}

} // namespace

// Handles a database element and a data set element in turn. A line with neither comes back
// unchanged.
QString TReportConversion::ConvertOldDataComponent(const QString& line) const
{
    QString converted = line;
    // No password: the component takes it from the registered database when it connects.
    const QString element = "TfrxOraDatabase Tag=\"-1\" DatabaseName=\"" + Attribute(m_database.Name)
                            + "\" LoginPrompt=\"" + (m_database.LoginPrompt ? "-1" : "0") + "\"" + " Host=\""
                            + Attribute(m_database.Host) + "\" Login=\"" + Attribute(m_database.Login) + "\""
                            + " Port=\"\"" + " OracleHome=\"" + Attribute(m_database.OracleHome) + "\""
                            + " ConnectAs=\"" + Attribute(m_database.ConnectAs) + "\"";
    // Only the element's name is replaced, by the new name and its attributes, so whatever
    // followed the old name on the line stays behind them.
    converted.replace("TfrxOracleDatabase", element);

    static const QString dataSet = "<TfrxOracleDataSet ";
    const qsizetype start = converted.indexOf(dataSet);
    if (start < 0)
        return converted;
    // The attributes run up to "/>", or to the end of the line when the element is not closed on
    // it.
    const qsizetype from = start + dataSet.size();
    const qsizetype end = converted.indexOf("/>", from);
    const QString list = converted.mid(from, end < 0 ? -1 : end - from).trimmed();
    // An attribute ends at a double quote with a space after it, and keeps its quotes.
    QStringList attributes;
    qsizetype begin = 0;
    // In Name="Q1" Database="D" the quote at index 8 is followed by a space: the first nine
    // characters become an attribute, and the next one begins at index 10. Splitting at each space
    // instead would cut an SQL text into pieces.
    for (qsizetype at = list.indexOf("\" "); at >= 0; at = list.indexOf("\" ", begin)) {
        attributes << list.mid(begin, at + 1 - begin);
        begin = at + 2;
    }
    // The list was trimmed, so the last attribute has no space behind it and is added here.
    attributes << list.mid(begin);
    const QString name = ValueOf(attributes, "Name");
    // The line is built anew: apart from the four values read here, nothing of the old line is
    // kept. The values bring their own quotes, so none are written around them.
    return "<TfrxOraQuery Tag=\"5\" Name=" + name + " UserName=" + name
           + " CloseDataSource=\"True\" ecSQL=" + ValueOf(attributes, "SQL.text")
           + " Database=" + ValueOf(attributes, "Database") + " PropData=" + ValueOf(attributes, "Propdata") + "/>";
}

QString TReportConversion::FixReportScript(QString script, const QStringList& databases)
{
    script.replace("Page2", "Data");
    QString lines;
    for (const QString& name : databases)
        lines += Attribute(name) + ".Connected := true;&#13;&#10;";
    // With the database DB1, "begin end." becomes "begin DB1.Connected := true;&#13;&#10;end.". A
    // script without "end." gets the statements at its end.
    const qsizetype end = script.indexOf("end.");
    return end < 0 ? script + lines : script.insert(end, lines);
}

QString TReportConversion::FixConvertedReport(const QString& xml) const
{
    QStringList lines = xml.split(u'\n');
    for (QString& line : lines)
        if (!line.contains("<TfrxDialogPage")) {
            line.remove("DialogForm.");
            line.replace("Memo.text=", "Text=");
        }

    // A dialog page that held the older data components becomes the data page.
    static const QRegularExpression databaseElement(R"(<Tfrx([\w]*)Database)");
    // Parts of names that mark a line as an old data component, wherever in the line they occur.
    static const QStringList oldComponents{"MRDatabase_", "MRQuery_", "QuillonDatabase", "QuillonQuery"};
    QStringList databases;
    for (qsizetype page = 0; page < lines.size(); ++page) {
        if (!lines[page].contains("<TfrxDialogPage"))
            continue;
        bool data = false;
        // Declared outside the loop because its final value is the line of the closing tag, or the
        // number of lines when the page is never closed.
        qsizetype line = page + 1;
        for (; line < lines.size() && !lines[line].contains("</TfrxDialogPage>"); ++line) {
            if (std::ranges::any_of(oldComponents, [&](const QString& stem) { return lines[line].contains(stem); })) {
                lines[line] = ConvertOldDataComponent(lines[line]);
                data = true;
            }
            // Tested for lines that needed no conversion too, so a database already in the newer
            // form is also connected by the script.
            if (databaseElement.match(lines[line]).hasMatch()) {
                // The leading space keeps DatabaseName=" from being taken for the name. The
                // searched text is seven characters long, hence the offset to the first character
                // of the value.
                const qsizetype name = lines[line].indexOf(" Name=\"");
                if (name >= 0) {
                    const qsizetype from = name + 7;
                    databases << lines[line].mid(from, lines[line].indexOf(u'"', from) - from);
                }
            }
        }
        if (data) {
            // The whole opening line is replaced, so the dialog page's own attributes go. The
            // closing tag must change with it, or the two would no longer match.
            lines[page] = R"(<TfrxDataPage Name="Data" Height="1000" Left="0" Top="0" Width="1000">)";
            if (line < lines.size())
                lines[line] = "</TfrxDataPage>";
        }
        // Continues behind the closing tag, as the lines in between are done.
        page = line;
    }

    static const QRegularExpression scriptText(R"re(ScriptText.Text([\s]{0,})=([\s]{0,})"([^"]*))re");
    for (QString& line : lines) {
        // The space after the name keeps out elements whose names merely begin with it, such as
        // TfrxReportPage.
        if (!line.contains("<TfrxReport "))
            continue;
        // The pattern is case-sensitive, so the older spelling has to be changed before matching.
        line.replace("ScriptText.text=", "ScriptText.Text=");
        const QRegularExpressionMatch match = scriptText.match(line);
        // The match ends before the closing quote, which stays in the line. That is why the
        // replacement opens a quote and does not close it.
        if (match.hasMatch())
            line.replace(match.capturedStart(), match.capturedLength(),
                         "ScriptText.Text=\"" + FixReportScript(match.captured(3), databases));
        break;
    }
    return lines.join(u'\n');
}

} // namespace quillon
