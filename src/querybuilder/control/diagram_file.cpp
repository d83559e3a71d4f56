/*
 * Keeps a query's statement and the layout of its diagrams in an INI file or under a registry key,
 * and puts both back. The functions that take a TQBLayoutOwner reach the statement and the pages
 * through its callbacks, pass them to the reader or writer of the chosen store, and turn a
 * std::exception into false. On loading, the statement is set before the pages are fetched,
 * because stored boxes and links are matched by name with what the diagrams then hold. Both stores
 * write the whole line of a link but put back just its inner bend points.
 */
#include "querybuilder/control/diagram_file.h"

#include "foundation/ini_file.h"
#include "platform/registry.h"
#include "querybuilder/model/quoting.h"

#include <QRegularExpression>

#include <map>

namespace quillon {
namespace {

const QString PropertiesSection = QStringLiteral("Diagram properties");
const QString SQLKey = QStringLiteral("SQL");

// Page "Main" and table "Orders" give "Main: Orders"; an empty page gives "Orders". Saving and
// loading both build their section names here, so another separator would leave existing files
// unmatched.
QString SectionName(const QString& page, const QString& name)
{
    return page.isEmpty() ? name : page + QStringLiteral(": ") + name;
}

// How a page's table is named in the file: by its caption or table name in a builder, by its alias-or-name on a page
// standing alone.
QString StoredName(const TQBDiagramFilePage& page, const TQBTable& table, bool byCaption)
{
    // The empty page name decides before byCaption is looked at, so a page standing alone names
    // its tables alike in both stores. The INI functions pass false, the registry functions true.
    if (page.Name.isEmpty())
        return table.GetAliasOrName();
    return byCaption ? table.Caption() : table.TableName;
}

// The bend points of a stored line: it holds its two ends and the stubs beside them, which are laid out again from the
// boxes.
std::vector<QPoint> BendPoints(const std::vector<QPoint>& line)
{
    // Two points go at either end: of seven points, 0 to 6, the points 2, 3 and 4 stay. The early
    // return also keeps the two iterators below from crossing on a short line.
    if (line.size() <= 4)
        return {};
    return std::vector<QPoint>(line.begin() + 2, line.end() - 2);
}

} // namespace

QString EncodeControlChars(const QString& text)
{
    // Quoting comes first, so that quotes of the text are already doubled when the loop adds
    // single ones around the codes.
    const QString quoted = QuoteName(text, u'"', u'"');
    QString result;
    result.reserve(quoted.size() + 8);
    // The run before the first character counts as printable, so a text starts with its quote.
    ushort previous = 255;
    for (const QChar character : quoted) {
        const ushort code = character.unicode();
        if (code >= 32) {
            if (previous < 32)
                result += u'"';
            result += character;
        } else {
            // For A, CR, LF, B the CR closes the open quote, LF follows bare because the character
            // before it was a code too, and B opens a quote again: "A"#13#10"B" before the outer
            // pair is added.
            if (previous >= 32)
                result += u'"';
            result += u'#' + QString::number(code);
        }
        previous = code;
    }
    return u'"' + result + u'"';
}

namespace {

// The stored form read strictly: quoted runs, a doubled quote in them standing for one, with runs of "#code"
// between them. Null when the value is not of that form.
std::optional<QString> DecodeStrictly(const QString& text)
{
    QString result;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // A stored text opens with a quote even when its first character is a control character: a
    // lone CR is ""#13"" without the outer pair, an empty run on either side of the code.
    if (n < 2 || text[0] != u'"')
        return std::nullopt;
    while (i < n) {
        if (text[i] != u'"')
            return std::nullopt;
        ++i;
        for (;;) {
            if (i >= n)
                return std::nullopt;
            if (text[i] == u'"') {
                // A doubled quote has to be tested before a closing one: in "a""b" the middle pair
                // adds one quote and the run goes on.
                if (i + 1 < n && text[i + 1] == u'"') {
                    result += u'"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            result += text[i++];
        }
        // A "#" without digits, a number too large for uint or a code above 0xFFFF, which does not
        // fit one UTF-16 unit, refuses the whole value. After the codes the outer loop accepts a
        // new quoted run or the end.
        while (i < n && text[i] == u'#') {
            qsizetype end = ++i;
            while (end < n && text[end].isDigit())
                ++end;
            bool ok = false;
            const uint code = QStringView(text).sliced(i, end - i).toUInt(&ok);
            if (!ok || code > 0xFFFF)
                return std::nullopt;
            result += QChar(char16_t(code));
            i = end;
        }
    }
    return result;
}

} // namespace

QString DecodeControlChars(const QString& value)
{
    // The strict form has to be tried first. In "a""#5" the doubled quote stands for one and #5 is
    // plain text, while the search below would take the same two characters for the start of a
    // code.
    if (std::optional<QString> strict = DecodeStrictly(value))
        return *strict;
    // A value of another form, as written by hand: each quote followed by "#" opens a run of codes that ends at the
    // next quote, a code that is no number is skipped, and the text is unquoted at the end.
    QString result;
    QString rest = value;
    // Each pass cuts the text before the mark, the mark and its codes off the front of rest, so
    // the search comes to an end. A"#13#x#10"B becomes A, CR, LF, B, with x skipped. Without a
    // closing quote the whole remainder is read as codes.
    for (qsizetype at = rest.indexOf(QStringLiteral("\"#")); at >= 0; at = rest.indexOf(QStringLiteral("\"#"))) {
        result += rest.first(at);
        rest.remove(0, at + 2);
        const qsizetype close = rest.indexOf(u'"');
        const QString codes = close < 0 ? rest : rest.first(close);
        rest.remove(0, close < 0 ? rest.size() : close + 1);
        for (const QString& code : codes.split(u'#')) {
            bool ok = false;
            const uint number = code.toUInt(&ok);
            if (ok && number <= 0xFFFF)
                result += QChar(char16_t(number));
        }
    }
    result += rest;
    return UnquoteName(result, u'"', u'"');
}

void SaveDiagramLayout(TIniFile& ini, const std::vector<TQBDiagramFilePage>& pages, const QString* sql)
{
    // The section goes even when sql is null, so a statement from an earlier save does not stay
    // beside a newer layout. The caller finishes with UpdateFile, as SaveToIniFile does.
    ini.EraseSection(PropertiesSection);
    if (sql)
        ini.WriteString(PropertiesSection, SQLKey, EncodeControlChars(*sql));
    for (const TQBDiagramFilePage& page : pages) {
        for (int i = 0; i < page.Diagram->TableCount(); ++i) {
            const TQBTable& table = *page.Diagram->Table(i);
            const QString section = SectionName(page.Name, StoredName(page, table, false));
            ini.EraseSection(section);
            ini.WriteInteger(section, QStringLiteral("Left"), table.Left);
            ini.WriteInteger(section, QStringLiteral("Top"), table.Top);
            ini.WriteInteger(section, QStringLiteral("Height"), table.Height);
            ini.WriteInteger(section, QStringLiteral("Width"), table.Width);
        }
    }
    for (const TQBDiagramFilePage& page : pages) {
        for (int i = 0; i < page.Diagram->LinkCount(); ++i) {
            const TQBLink& link = *page.Diagram->Link(i);
            const QString section = SectionName(page.Name, LinkKey(link));
            // The old line may have had more points. Writing five points over seven without
            // erasing would leave numbers 5 and 6 in place, and loading would join them to the new
            // line.
            ini.EraseSection(section);
            // The ends and stubs are written too, since BendPoints counts on two points at either
            // end when the line is read.
            const std::vector<QPoint> line = page.Diagram->LinkLine(link);
            for (size_t p = 0; p < line.size(); ++p) {
                ini.WriteInteger(section, QStringLiteral("PointX%1").arg(p), line[p].x());
                ini.WriteInteger(section, QStringLiteral("PointY%1").arg(p), line[p].y());
            }
        }
    }
}

std::optional<QString> ReadDiagramSQL(const TIniFile& ini)
{
    // The presence of the key decides, not its text: nothing here leaves the query alone in
    // LoadStored, while an empty text would be set as its statement.
    if (!ini.ValueExists(PropertiesSection, SQLKey))
        return std::nullopt;
    // A profile reader takes one pair of quotes that encloses a value away; the decoding reads what is left.
    QString value = ini.ReadString(PropertiesSection, SQLKey);
    // The size test keeps a lone quote, which both starts and ends the value, from being sliced to
    // a negative length. The form ""A"#13#10"B"" comes down to "A"#13#10"B", which the strict
    // decoding accepts.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.sliced(1, value.size() - 2);
    return DecodeControlChars(value);
}

void LoadDiagramLayout(const TIniFile& ini, const std::vector<TQBDiagramFilePage>& pages)
{
    const QStringList sections = ini.Sections();
    const bool prefixed =
        std::any_of(sections.begin(), sections.end(), [](const QString& name) { return name.contains("Query 1: "); });
    static const QRegularExpression pointKey(QStringLiteral("^Point([XY])(\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const TQBDiagramFilePage& page : pages) {
        // In the older form just the prefix is dropped. StoredName still sees the real page name,
        // so a builder's table is looked up by its table name and not by its alias.
        const QString prefix = prefixed ? page.Name : QString();
        for (int i = 0; i < page.Diagram->TableCount(); ++i) {
            TQBTable& table = *page.Diagram->Table(i);
            const QString section = SectionName(prefix, StoredName(page, table, false));
            if (!ini.SectionExists(section))
                continue;
            // -1 stands for a missing value, so a stored negative number leaves the present one
            // too. Left=40 without a Top moves the box to 40 across and keeps its height on the
            // page.
            const int left = ini.ReadInteger(section, QStringLiteral("Left"), -1);
            const int top = ini.ReadInteger(section, QStringLiteral("Top"), -1);
            const int height = ini.ReadInteger(section, QStringLiteral("Height"), -1);
            const int width = ini.ReadInteger(section, QStringLiteral("Width"), -1);
            page.Diagram->MoveTable(table, QPoint(left >= 0 ? left : table.Left, top >= 0 ? top : table.Top));
            if (width >= 0)
                table.Width = width;
            if (height >= 0)
                table.SetHeight(height);
        }
        for (int i = 0; i < page.Diagram->LinkCount(); ++i) {
            TQBLink& link = *page.Diagram->Link(i);
            // Keyed by point number, so the line is rebuilt in numeric order, 10 after 9, whatever
            // the order of the keys in the section. A half that is not found stays -1.
            std::map<int, std::pair<int, int>> found;
            for (const auto& [key, value] : ini.ReadSection(SectionName(prefix, LinkKey(link)))) {
                const QRegularExpressionMatch match = pointKey.match(key);
                bool ok = false;
                const int number = match.hasMatch() ? match.captured(2).toInt(&ok) : -1;
                const int coordinate = value.trimmed().toInt();
                // An empty value needs its own test because toInt gives 0 for it, which would pass
                // as a coordinate. A point number too large for int leaves ok false and the key is
                // skipped.
                if (!ok || number < 0 || coordinate < 0 || value.trimmed().isEmpty())
                    continue;
                // The pair is made by whichever half comes first and found again by the other:
                // PointY2=80 and then PointX2=120 give (120, 80).
                auto& point = found.try_emplace(number, -1, -1).first->second;
                (match.captured(1).toUpper() == u'X' ? point.first : point.second) = coordinate;
            }
            std::vector<QPoint> points;
            for (const auto& [number, point] : found) {
                if (point.first >= 0 && point.second >= 0)
                    points.emplace_back(point.first, point.second);
            }
            // With fewer than two whole points the link keeps the bends it has. Two to four points
            // set an empty list, so a link stored without bends loses those it has now.
            if (points.size() >= 2)
                link.Points = BendPoints(points);
        }
    }
}

void SaveDiagramLayout(const TRegistryKey& key, const std::vector<TQBDiagramFilePage>& pages, const QString* sql)
{
    // The key is created again even if there is nothing to put in it, because LoadFromRegistry
    // takes a missing key to mean that nothing was saved.
    key.Registry().Transaction([&] {
        key.Delete();
        key.Create();
        if (sql && !sql->isEmpty()) {
            QByteArray bytes;
            bytes.reserve(sql->size() * 2);
            for (const QChar character : *sql) {
                // The low byte goes first: U+0416 is written as 16 04. ReadDiagramSQL joins the
                // bytes in the same order, so the two have to change together.
                bytes += char(character.unicode() & 0xFF);
                bytes += char(character.unicode() >> 8);
            }
            key.WriteBinary(QStringLiteral("SQLW"), bytes);
        }
        for (const TQBDiagramFilePage& page : pages) {
            for (int i = 0; i < page.Diagram->TableCount(); ++i) {
                const TQBTable& table = *page.Diagram->Table(i);
                const TRegistryKey box = key.SubKey(QStringLiteral("Tables\\") + StoredName(page, table, true));
                box.WriteInteger(QStringLiteral("Left"), table.Left);
                box.WriteInteger(QStringLiteral("Top"), table.Top);
                box.WriteInteger(QStringLiteral("Height"), table.Height);
                box.WriteInteger(QStringLiteral("Width"), table.Width);
            }
            for (int i = 0; i < page.Diagram->LinkCount(); ++i) {
                const TQBLink& link = *page.Diagram->Link(i);
                const TRegistryKey points = key.SubKey(QStringLiteral("Links\\") + LinkKey(link));
                // The whole key was emptied above, so this clears what an earlier link with the
                // same key wrote during this save. Otherwise the tail of its longer line would
                // follow a shorter one.
                points.Delete();
                const std::vector<QPoint> line = page.Diagram->LinkLine(link);
                for (size_t p = 0; p < line.size(); ++p) {
                    const TRegistryKey point = points.SubKey(QStringLiteral("Point%1").arg(p));
                    point.WriteInteger(QStringLiteral("PointX"), line[p].x());
                    point.WriteInteger(QStringLiteral("PointY"), line[p].y());
                }
            }
        }
    });
}

std::optional<QString> ReadDiagramSQL(const TRegistryKey& key)
{
    const std::optional<TRegistryData> data = key.Read(QStringLiteral("SQLW"));
    // A value of another registry type counts as no statement.
    if (!data || !std::holds_alternative<QByteArray>(*data))
        return std::nullopt;
    const QByteArray& bytes = std::get<QByteArray>(*data);
    QString text;
    text.reserve((bytes.size() + 1) / 2);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        // The uchar casts keep a byte from being sign-extended: E9 00 has to give U+00E9, and a
        // negative char would fill the upper byte with ones. An odd last byte gets a zero upper
        // half.
        const auto low = uchar(bytes[i]);
        const auto high = i + 1 < bytes.size() ? uchar(bytes[i + 1]) : uchar(0);
        text += QChar(char16_t(low | (high << 8)));
    }
    return text;
}

void LoadDiagramLayout(const TRegistryKey& key, const std::vector<TQBDiagramFilePage>& pages)
{
    // A value of another type counts as missing, and the caller then keeps the present number.
    // Negative numbers are taken as they are, unlike in the INI reading.
    const auto integer = [](const TRegistryKey& at, const QString& name) -> std::optional<int> {
        const std::optional<TRegistryData> data = at.Read(name);
        if (data && std::holds_alternative<qint32>(*data))
            return std::get<qint32>(*data);
        return std::nullopt;
    };
    for (const TQBDiagramFilePage& page : pages) {
        for (int i = 0; i < page.Diagram->TableCount(); ++i) {
            TQBTable& table = *page.Diagram->Table(i);
            const TRegistryKey box = key.SubKey(QStringLiteral("Tables\\") + StoredName(page, table, true));
            if (!box.Exists())
                continue;
            const std::optional<int> left = integer(box, QStringLiteral("Left"));
            const std::optional<int> top = integer(box, QStringLiteral("Top"));
            page.Diagram->MoveTable(table, QPoint(left.value_or(table.Left), top.value_or(table.Top)));
            if (const std::optional<int> width = integer(box, QStringLiteral("Width")))
                table.Width = *width;
            if (const std::optional<int> height = integer(box, QStringLiteral("Height")))
                table.SetHeight(*height);
        }
        for (int i = 0; i < page.Diagram->LinkCount(); ++i) {
            TQBLink& link = *page.Diagram->Link(i);
            const TRegistryKey points = key.SubKey(QStringLiteral("Links\\") + LinkKey(link));
            std::map<int, QPoint> found;
            for (const QString& name : points.SubKeyNames()) {
                // ok stays false for a subkey of another name, and "Point" without a number fails
                // the conversion. "Point12" gives 12 once its five letters are cut off.
                bool ok = false;
                const int number =
                    name.startsWith(QStringLiteral("Point"), Qt::CaseInsensitive) ? name.sliced(5).toInt(&ok) : -1;
                const TRegistryKey point = points.SubKey(name);
                const std::optional<int> x = integer(point, QStringLiteral("PointX"));
                const std::optional<int> y = integer(point, QStringLiteral("PointY"));
                if (ok && number >= 0 && x && y)
                    found.emplace(number, QPoint(*x, *y));
            }
            // The same rule as in the INI reading: the map has put the points in numeric order,
            // and a link with fewer than two keeps its bends.
            if (found.size() >= 2) {
                std::vector<QPoint> line;
                for (const auto& [number, point] : found)
                    line.push_back(point);
                link.Points = BendPoints(line);
            }
        }
    }
}

bool SaveToIniFile(const TQBLayoutOwner& owner, const QString& fileName, bool includeSQL)
{
    try {
        TIniFile ini(fileName);
        const QString sql = owner.GetSQL();
        SaveDiagramLayout(ini, owner.Pages(), includeSQL ? &sql : nullptr);
        // Writing out comes last, so an exception while the statement or the layout is gathered
        // ends in false before this step.
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Reads a stored statement, when there is one, and then the layout of every page. A statement that cannot be read
// leaves the query as it was.
bool LoadStored(const TQBLayoutOwner& owner, const std::optional<QString>& sql,
                const std::function<void(const std::vector<TQBDiagramFilePage>&)>& layout)
{
    // Fetched outside the try: if this throws, nothing has been changed yet, and the catch of the
    // calling function gives false.
    const QString before = sql ? owner.GetSQL() : QString();
    try {
        if (sql)
            owner.SetSQL(*sql);
        // Pages is asked after SetSQL, so that the layout meets the tables and links of the stored
        // statement. Redraw follows once the boxes and bends are in place.
        layout(owner.Pages());
        owner.Redraw();
        return true;
    } catch (const std::exception&) {
        if (sql) {
            // A second failure while the former statement is put back is swallowed, so that the
            // caller still gets false.
            try {
                owner.SetSQL(before);
                owner.Redraw();
            } catch (const std::exception&) {
            }
        }
        return false;
    }
}

} // namespace

bool LoadFromIniFile(const TQBLayoutOwner& owner, const QString& fileName, bool includeSQL)
{
    try {
        const TIniFile ini(fileName);
        // Without includeSQL the stored layout is laid over the present query, and boxes that have
        // no section in the file stay where they are.
        return LoadStored(owner, includeSQL ? ReadDiagramSQL(ini) : std::nullopt,
                          [&ini](const auto& pages) { LoadDiagramLayout(ini, pages); });
    } catch (const std::exception&) {
        return false;
    }
}

bool SaveToRegistry(const TQBLayoutOwner& owner, const TRegistryKey& key, bool includeSQL)
{
    try {
        // This callback may be unset. GetSQL and Pages are called unchecked: an empty
        // std::function throws std::bad_function_call, and the save returns false. The callback
        // runs before both, since it can change the pages that are about to be stored.
        if (owner.BeforeRegistrySave)
            owner.BeforeRegistrySave();
        const QString sql = owner.GetSQL();
        SaveDiagramLayout(key, owner.Pages(), includeSQL ? &sql : nullptr);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LoadFromRegistry(const TQBLayoutOwner& owner, const TRegistryKey& key, bool includeSQL)
{
    try {
        // A missing key ends the expression at once, so the query is neither changed nor redrawn.
        return !key.Exists()
               || LoadStored(owner, includeSQL ? ReadDiagramSQL(key) : std::nullopt,
                             [&key](const auto& pages) { LoadDiagramLayout(key, pages); });
    } catch (const std::exception&) {
        return false;
    }
}

void LoadStorage(const TQBStorage& storage, const TQBLayoutOwner& owner)
{
    // The trimmed path serves the test alone; the path is passed on as written. The result of the
    // load is not handed to the caller.
    if (storage.StorageType == TQBStorage::qstRegistry && !storage.RegistryPath.trimmed().isEmpty())
        LoadFromRegistry(owner, TRegistryKey(storage.RegistryPath), storage.IncludeSQL);
    else if (storage.StorageType == TQBStorage::qstIniFile && !storage.IniFileName.trimmed().isEmpty())
        LoadFromIniFile(owner, storage.IniFileName, storage.IncludeSQL);
}

void SaveStorage(const TQBStorage& storage, const TQBLayoutOwner& owner)
{
    // The choice matches LoadStorage, so the same settings read back what they wrote.
    if (storage.StorageType == TQBStorage::qstRegistry && !storage.RegistryPath.trimmed().isEmpty())
        SaveToRegistry(owner, TRegistryKey(storage.RegistryPath), storage.IncludeSQL);
    else if (storage.StorageType == TQBStorage::qstIniFile && !storage.IniFileName.trimmed().isEmpty())
        SaveToIniFile(owner, storage.IniFileName, storage.IncludeSQL);
}

} // namespace quillon
