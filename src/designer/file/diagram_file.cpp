/*
 * Turns a diagram model into an XML document and back, and also loads a binary record format.
 * Saving walks the pages, their options, viewports and visible objects into an element tree, with
 * fonts and colours stored as differences from the style of the object's kind. Loading picks the
 * format by the first byte, empties the model and rebuilds it page by page inside one model
 * update. On an XML page the options come first, then the boxes, then the relations, which look up
 * their boxes and rows by name. The converters throw EConvertError on text that does not fit, so
 * the relation readers convert their values before they open an update.
 */
#include "designer/file/diagram_file.h"

#include "designer/engine/design_window.h"
#include "designer/engine/printing.h"
#include "designer/file/xml_tree.h"
#include "designer/model/boxes.h"
#include "designer/model/comment.h"
#include "designer/model/designer_options.h"
#include "designer/model/model_page.h"
#include "designer/model/relations.h"
#include "foundation/errors.h"
#include "foundation/files.h"

#include <QDir>
#include <QFileInfo>

#include <QDataStream>

namespace quillon {

// ---------------------------------------------------------------------------------------------------------- values

namespace {

QString Int(qint64 v)
{
    return QString::number(v);
}

// The colour goes out as a signed number and readers cast it back through quint32, so a value with
// the top bit set survives: 0x80000005 is written as -2147483643 and read as 0x80000005 again.
QString Col(TColor c)
{
    return QString::number(qint32(c.Value));
}

QString Bool(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// A null text stands for an absent attribute and fails like unreadable text. Blanks around the
// number are accepted, so " 12 " gives 12, while "" and "12px" throw with the attribute and
// element names in the message.
int ToInt(const TXmlElement& e, const QString& name, const QString* text)
{
    bool ok = false;
    const int v = text ? text->trimmed().toInt(&ok) : 0;
    if (!ok)
        throw EConvertError(
            QString("'%1' is not a valid integer value for %2 of %3").arg(text ? *text : QString(), name, e.Name()));
    return v;
}

/// A required integer: absent or empty fails to convert.
int ReqInt(const TXmlElement& e, const QString& name)
{
    return ToInt(e, name, e.Attribute(name));
}

/// Places and sizes from a file are kept where arithmetic on them cannot overflow.
constexpr int MaxCoordinate = 1 << 20;

// An out-of-range number is clamped and does not fail the load: 5000000 becomes 1048576. Text that
// is no integer, or an absent attribute, still throws in ReqInt.
int Coordinate(const TXmlElement& e, const QString& name)
{
    return qBound(-MaxCoordinate, ReqInt(e, name), MaxCoordinate);
}

// A size has zero as its lower bound, so -20 is read as 0 and a box rectangle built from it cannot
// turn inside out.
int Extent(const TXmlElement& e, const QString& name)
{
    return qBound(0, ReqInt(e, name), MaxCoordinate);
}

/// An integer that defaults when absent; when EmptyToo, also when empty.
int OptInt(const TXmlElement& e, const QString& name, int fallback, bool emptyToo)
{
    const QString* text = e.Attribute(name);
    // Only the cases named here take the fallback. Text that is present but not a number goes on
    // to ToInt and throws, so a damaged value is not mistaken for a missing one.
    if (!text || (emptyToo && text->isEmpty()))
        return fallback;
    return ToInt(e, name, text);
}

// Accepts the words true and false in either case, or an integer of which every value but 0 means
// true: "TRUE", "1" and "-1" give true, "0" gives false. A null or empty text throws, so defaults
// must be handled by the caller, as OptBool does.
bool ToBool(const TXmlElement& e, const QString& name, const QString* text)
{
    if (text) {
        if (text->compare("true", Qt::CaseInsensitive) == 0)
            return true;
        if (text->compare("false", Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const qlonglong v = text->trimmed().toLongLong(&ok);
        if (ok)
            return v != 0;
    }
    throw EConvertError(
        QString("'%1' is not a valid boolean value for %2 of %3").arg(text ? *text : QString(), name, e.Name()));
}

bool ReqBool(const TXmlElement& e, const QString& name)
{
    return ToBool(e, name, e.Attribute(name));
}

// Unlike OptInt, an empty attribute takes the fallback here without being asked to. Other text
// that is no boolean still throws.
bool OptBool(const TXmlElement& e, const QString& name, bool fallback)
{
    const QString* text = e.Attribute(name);
    if (!text || text->isEmpty())
        return fallback;
    return ToBool(e, name, text);
}

// An absent attribute and an empty one both come back as an empty string. Code that has to tell
// them apart must look at the pointer from Attribute itself.
QString Text(const TXmlElement& e, const QString& name)
{
    const QString* text = e.Attribute(name);
    return text ? *text : QString();
}

/// Font sizes from a file, in points.
constexpr int MaxFontSize = 400;

// ReadItemStyle walks this list, and a record counts as complete only if each name in it is
// present and not empty. A name added here makes files without that attribute lose their whole
// style record on loading.
constexpr const char* StyleAttributes[] = {"FontColor", "FontSize", "FontStyle", "FontName", "PenColor", "BrushColor"};

} // namespace

// Reads a ratio written under another locale's decimal sign. If the text lacks the separator of
// the given locale, the digits before the first other character become the integer part and the
// later digits the fraction: with a comma locale, "0.25" splits into "0" and "25" and is converted
// as "0,25". Text that still does not convert throws.
double RatioFromText(const QString& text, const QLocale& locale)
{
    const QString separator = locale.decimalPoint();
    QString number;
    if (text.contains(separator))
        number = text;
    else {
        QString integer, parts, fraction;
        for (const QChar c : text)
            if (!c.isDigit())
                parts += c;
            else if (parts.isEmpty())
                integer += c;
            else
                fraction += c;
        number = integer + separator + fraction;
    }
    bool ok = false;
    const double v = locale.toDouble(number, &ok);
    if (!ok)
        throw EConvertError(QString("'%1' is not a valid floating point value").arg(text));
    return v;
}

QString RatioToText(double ratio, const QLocale& locale)
{
    // Group separators are left out on a copy of the locale, so the decimal sign is the only
    // separator in the text, which is what RatioFromText relies on when it searches for it.
    // Fifteen significant digits are written, so 0.5 stays as short as "0.5" or "0,5".
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(ratio, 'g', 15);
}

// Joins items with commas so that FromDiagramCommaText can restore them. The items id, order no
// and an empty one give id,"order no","". The quotes around an empty item matter: a list with one
// empty item is written as "" in quotes, while an empty list is written as no text.
QString ToDiagramCommaText(const QStringList& items)
{
    QStringList parts;
    for (const QString& item : items) {
        bool quote = item.isEmpty();
        // These are the characters that end an unquoted item in the parser, or start a quoted one.
        // Both functions must agree on them, or an item would come back split in two.
        for (const QChar c : item)
            if (c == ' ' || c == ',' || c == '"' || c.unicode() < 32)
                quote = true;
        parts << (quote ? '"' + QString(item).replace("\"", "\"\"") + '"' : item);
    }
    return parts.join(',');
}

// Takes the list apart again. Blanks and control characters separate items as commas do, so "a b"
// and "a, b" both give a and b. Each pass starts on a character that is not blank and consumes an
// item or a comma, so the loop comes to an end on malformed text too.
QStringList FromDiagramCommaText(const QString& text)
{
    QStringList items;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= 32)
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                // Two quotes in a row stand for one quote inside the item, and a single quote
                // closes it. If the text ends before the closing quote, what was read so far is
                // the item.
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else
            while (i < n && text[i] != ',' && text[i].unicode() > 32)
                item += text[i++];
        items << item;
        skipBlanks();
        // A comma promises another item, so one at the very end adds an empty item: "a," gives a
        // and an empty string. Two commas in a row give an empty item through the next pass of the
        // outer loop.
        if (i < n && text[i] == ',') {
            ++i;
            skipBlanks();
            if (i == n)
                items << QString();
        }
    }
    return items;
}

// ---------------------------------------------------------------------------------------------------------- styles

TvDBDItemStyle GetStyleRecord(const TvDBDFloatObject& object, const TvDBDObjectAttr& kind)
{
    // A property equal to that of the kind is stored as a marker, so the object follows the kind's
    // style as it is when the record is applied. The marker for the font name is a run of blanks
    // and not an empty string, because ReadItemStyle takes an empty attribute as missing and marks
    // the record incomplete.
    TvDBDItemStyle r;
    r.FontName = object.FontName() == kind.Font().Name ? QString(255, ' ') : object.FontName();
    // The colours of the object as it is drawn unselected.
    const TColor fontColor = object.NormalFontColor(), brushColor = object.NormalBrushColor();
    r.FontColor = fontColor == kind.Font().Color ? KindColor : fontColor;
    r.FontSize = object.FontSize() == kind.Font().Size ? 0 : object.FontSize();
    // The low three bits are compared and stored, one character per bit. A style of 5 that differs
    // from the kind gives "* *", and a plain style gives three blanks; "---" means the same as the
    // kind.
    if ((object.FontStyle() & 7) == (kind.Font().Style & 7))
        r.FontStyle = "---";
    else {
        r.FontStyle = "   ";
        for (int i = 0; i < 3; ++i)
            if (object.FontStyle() & (1 << i))
                r.FontStyle[i] = '*';
    }
    r.PenColor = object.PenColor() == kind.PenColor() ? KindColor : object.PenColor();
    r.BrushColor = brushColor == kind.BackgroundColor() ? KindColor : brushColor;
    r.Complete = true;
    return r;
}

void ApplyStyleRecord(TvDBDFloatObject& object, const TvDBDObjectAttr& kind, const TvDBDItemStyle& r)
{
    // An incomplete record changes nothing at all, not even the properties that were read.
    // ReadBoxStyles depends on this when it puts the colours of the kind in place beforehand.
    if (!r.Complete)
        return;
    // The reverse of GetStyleRecord: blanks, KindColor, size 0 and "---" are each replaced by the
    // value of the kind. The name is trimmed, so a blank run of whatever length counts as the
    // marker.
    const TFontAttr d = kind.Font();
    const TColor pen = kind.PenColor(), brush = kind.BackgroundColor();
    const QString name = r.FontName.trimmed();
    object.SetFontName(name.isEmpty() ? d.Name : name);
    object.SetFontColor(r.FontColor == KindColor ? d.Color : r.FontColor);
    object.SetBrushColor(r.BrushColor == KindColor ? brush : r.BrushColor);
    object.SetPenColor(r.PenColor == KindColor ? pen : r.PenColor);
    object.SetFontSize(r.FontSize == 0 ? d.Size : r.FontSize);
    quint8 style = 0;
    if (r.FontStyle == "---")
        style = d.Style;
    else
        for (int i = 0; i < 3 && i < r.FontStyle.size(); ++i)
            if (r.FontStyle[i] == '*')
                style |= 1 << i;
    object.SetFontStyle(style);
}

// Starts from the record passed in and overwrites what the element has. A missing attribute does
// not stop the loop: the others are still read and checked, so a bad number throws even in a
// record that will end up incomplete.
TvDBDItemStyle ReadItemStyle(const TXmlElement& e, TvDBDItemStyle r)
{
    r.Complete = true;
    for (const char* name : StyleAttributes) {
        const QString* text = e.Attribute(name);
        if (!text || text->isEmpty()) {
            r.Complete = false;
            continue;
        }
        const QString key = name;
        if (key == "FontStyle")
            r.FontStyle = text->left(3);
        else if (key == "FontName")
            r.FontName = text->left(255);
        else {
            const int v = ToInt(e, key, text);
            // The lower bound is 0 and not 1 because 0 is the marker for the size of the kind. A
            // size of 1000 is cut to 400.
            if (key == "FontSize")
                r.FontSize = qBound(0, v, MaxFontSize);
            else
                (key == "FontColor" ? r.FontColor : key == "PenColor" ? r.PenColor : r.BrushColor) = TColor(quint32(v));
        }
    }
    return r;
}

void WriteItemStyle(TXmlElement& e, const TvDBDItemStyle& r)
{
    e.SetAttribute("FontColor", Col(r.FontColor));
    e.SetAttribute("FontSize", Int(r.FontSize));
    e.SetAttribute("FontStyle", r.FontStyle);
    e.SetAttribute("FontName", r.FontName);
    e.SetAttribute("PenColor", Col(r.PenColor));
    e.SetAttribute("BrushColor", Col(r.BrushColor));
}

// ---------------------------------------------------------------------------------------------------------- saving

namespace {

void WriteStyle(TXmlElement& e, const TvDBDFloatObject& object, const TvDBDObjectAttr& kind)
{
    WriteItemStyle(e, GetStyleRecord(object, kind));
}

void WritePlace(TXmlElement& e, const TvDBDFloatObject& object)
{
    const QPoint p = const_cast<TvDBDFloatObject&>(object).GetBasePoint();
    e.SetAttribute("PointLX", Int(p.x()));
    e.SetAttribute("PointLY", Int(p.y()));
}

// Tables and notes are given this size again on loading, while routines and views are added at
// their place without it. Their readers add a margin of their own to the numbers written here, so
// a change of what is measured has to be matched there.
void WriteBox(TXmlElement& e, const TvDBDCustomItemsList& box)
{
    WritePlace(e, box);
    // The size of the item as it is drawn unselected: a selection changes neither the diagram nor its file.
    const TRectL bounds = box.UnselectedRect();
    e.SetAttribute("WidthL", Int(bounds.Width()));
    e.SetAttribute("HeightL", Int(bounds.Height()));
}

// These two elements must come before the rows. Rows and parts share the tag Attribute, and
// ReadBoxStyles knows the caption and the body only by their positions, first and second. The
// caption is compared with the style of the whole box, the body with its own, and the reader uses
// the same pairing.
void WriteParts(TXmlElement& e, const TvDBDCustomItemsList& box)
{
    WriteStyle(*e.Append("Attribute"), *box.CaptionBox(), box.GetStyle());
    WriteStyle(*e.Append("Attribute"), *box.BodyBox(), box.BodyBox()->GetStyle());
}

/// Opens a row of a box with what rows of every kind carry; the kind's own attributes and the style follow.
TXmlElement& AppendRow(TXmlElement& e, const TvDBDCustomItem& row)
{
    TXmlElement& a = *e.Append("Attribute");
    // On loading, a row is found again by its name, and in a routine also by its AttrType. The
    // other values written here play no part in that search.
    a.SetAttribute("GUID", row.GUID());
    a.SetAttribute("Name", row.Name());
    a.SetAttribute("DataType", row.DataType());
    return a;
}

void WriteTable(TXmlElement& list, const TvDBDTable& box)
{
    TXmlElement& e = *list.Append("Table");
    e.SetAttribute("Name", box.Name());
    e.SetAttribute("GUID", box.GUID());
    WriteBox(e, box);
    e.SetAttribute("HideSubItems", Bool(box.HideSubItems()));
    WriteStyle(e, box, box.GetStyle());
    WriteParts(e, box);
    for (TvDBDCustomItem* item : box.Rows()) {
        // The cast is unchecked, so it rests on tables holding rows of no other class than
        // TvDBDBaseTableAttribute and its descendants.
        auto* row = static_cast<TvDBDBaseTableAttribute*>(item);
        TXmlElement& a = AppendRow(e, *row);
        a.SetAttribute("NotNull", Bool(row->NotNull()));
        a.SetAttribute("PrimaryKey", Bool(row->PrimaryKey()));
        a.SetAttribute("Unique", Bool(row->Unique()));
        WriteStyle(a, *row, row->GetStyle());
    }
}

void WriteView(TXmlElement& list, const TvDBDView& box)
{
    TXmlElement& e = *list.Append("View");
    e.SetAttribute("GUID", box.GUID());
    e.SetAttribute("Name", box.Name());
    WriteBox(e, box);
    e.SetAttribute("BodySQL", box.BodySQL);
    WriteStyle(e, box, box.GetStyle());
    WriteParts(e, box);
    for (TvDBDCustomItem* row : box.Rows()) {
        TXmlElement& a = AppendRow(e, *row);
        WriteStyle(a, *row, row->GetStyle());
    }
}

void WriteRoutine(TXmlElement& list, const TvDBDStoredProc& box)
{
    // A function is also a TvDBDStoredProc, so one writer serves both. The tag tells them apart on
    // loading and decides whether the box is added through AddFunc or AddProc.
    const auto* function = dynamic_cast<const TvDBDStoredFunc*>(&box);
    TXmlElement& e = *list.Append(function ? "StoredFunc" : "StoredProc");
    e.SetAttribute("GUID", box.GUID());
    e.SetAttribute("Name", box.Name());
    WriteBox(e, box);
    e.SetAttribute("BodySQL", box.BodySQL);
    if (function)
        e.SetAttribute("ReturnDataType", function->ReturnDataType);
    WriteStyle(e, box, box.GetStyle());
    WriteParts(e, box);
    for (TvDBDCustomItem* item : box.Rows()) {
        auto* row = static_cast<TvDBDStoredProcAttribute*>(item);
        TXmlElement& a = AppendRow(e, *row);
        // Stored because a routine can hold rows that share a name; ReadBoxStyles hands this
        // number to FindRow together with the name.
        a.SetAttribute("AttrType", Int(row->AttrType()));
        a.SetAttribute("ParamType", Int(row->ParamType));
        WriteStyle(a, *row, row->GetStyle());
    }
}

void WriteComment(TXmlElement& list, const TvDBDComment& note)
{
    TXmlElement& e = *list.Append("Comment");
    e.SetAttribute("GUID", note.GUID());
    WriteBox(e, note);
    e.SetAttribute("Comments", note.NoteText());
    WriteStyle(e, note, note.GetStyle());
    WriteParts(e, note);
}

// This count governs loading: a relation with 0 points is skipped, and a count above the number of
// Point elements throws. It must therefore match what AppendPoints writes.
void WritePoints(TXmlElement& e, const TvDBDConnector& c)
{
    e.SetAttribute("PointsCount", Int(c.PointCount()));
}

void AppendPoints(TXmlElement& e, const TvDBDConnector& c)
{
    for (int i = 0; i < c.PointCount(); ++i) {
        TXmlElement& p = *e.Append("Point");
        // Points are written in absolute coordinates, although the line keeps them relative to its
        // base point. SetRoute converts them back.
        const QPoint pt = c.GetPointAbs(i);
        p.SetAttribute("PointLX", Int(pt.x()));
        p.SetAttribute("PointLY", Int(pt.y()));
    }
}

// An end that is attached to nothing is written as an empty name.
QString EndName(TvDBDFloatObject* object)
{
    return object ? object->GetName() : QString();
}

void WriteRelation(TXmlElement& list, const TvDBDRelation& r)
{
    TXmlElement& e = *list.Append("Relation");
    e.SetAttribute("GUID", r.GUID());
    e.SetAttribute("Name", r.Name());
    e.SetAttribute("DisplayName", r.DisplayName());
    WritePlace(e, r);
    e.SetAttribute("PKTable", EndName(r.BeginObject()));
    e.SetAttribute("FKTable", EndName(r.EndObject()));
    e.SetAttribute("BeginSide", Int(r.BeginSide()));
    e.SetAttribute("BeginRatio", RatioToText(r.BeginRatio()));
    e.SetAttribute("EndSide", Int(r.EndSide()));
    e.SetAttribute("EndRatio", RatioToText(r.EndRatio()));
    e.SetAttribute("RelationType", Int(r.RelationType()));
    e.SetAttribute("PartParent", Int(r.PartParent()));
    e.SetAttribute("PartChild", Int(r.PartChild()));
    e.SetAttribute("ChildCardinalityType", Int(r.ChildCardinalityType()));
    e.SetAttribute("ChildCardinality", Int(r.ChildCardinality()));
    WritePoints(e, r);
    // Mind the crossing of names: ParentAttribute carries the entry of ChildFieldNames and
    // ChildAttribute that of ParentFieldNames. ReadRelation looks up the first in the PKTable box
    // and the second in the FKTable box, then puts them back into the same lists. Changing the
    // pairing on one side alone would swap the fields of saved diagrams.
    const QStringList& first = r.ChildFieldNames();
    const QStringList& second = r.ParentFieldNames();
    for (int i = 0; i < first.size(); ++i) {
        TXmlElement& link = *e.Append("RelationLink");
        link.SetAttribute("ParentAttribute", first[i]);
        // The first list sets the number of pairs; where the second is shorter, the partner is
        // written as an empty name.
        link.SetAttribute("ChildAttribute", i < second.size() ? second[i] : QString());
    }
    AppendPoints(e, r);
}

void WriteVirtualRelation(TXmlElement& list, const TvDBDVirtualRelation& r)
{
    TXmlElement& e = *list.Append("VirtualRelation");
    e.SetAttribute("GUID", r.GUID());
    e.SetAttribute("RelName", r.Name());
    WritePlace(e, r);
    e.SetAttribute("PKTable", EndName(r.BeginObject()));
    e.SetAttribute("RefTableName", EndName(r.EndObject()));
    // Here the names are not crossed as in RelationLink elements: RefFieldNames holds the parent
    // list and FieldNames the child list, each as one comma text.
    e.SetAttribute("RefFieldNames", ToDiagramCommaText(r.ParentFieldNames()));
    e.SetAttribute("RefDatabaseName", r.RefDatabaseName);
    e.SetAttribute("FieldNames", ToDiagramCommaText(r.ChildFieldNames()));
    e.SetAttribute("BeginSide", Int(r.BeginSide()));
    e.SetAttribute("BeginRatio", RatioToText(r.BeginRatio()));
    e.SetAttribute("EndSide", Int(r.EndSide()));
    e.SetAttribute("EndRatio", RatioToText(r.EndRatio()));
    WritePoints(e, r);
    AppendPoints(e, r);
}

void WriteOptions(TXmlElement& e, const TvDBDModel& model, TvDBDCustomModelPage& page)
{
    const auto& o = TvDBDModel::OptionsOf(&page);
    e.SetAttribute("Notation", Int(o.Notation()));
    e.SetAttribute("ShowEntIcons", Bool(o.ShowEntIcons()));
    e.SetAttribute("ShowAttrIcons", Bool(o.ShowAttrIcons()));
    e.SetAttribute("BringFocusedToFront", Bool(o.BringFocusedToFront()));
    e.SetAttribute("DrawPKFirst", Bool(o.DrawPKFirst()));
    e.SetAttribute("ShowOnlyNames", Bool(o.ShowOnlyNames()));
    e.SetAttribute("DrawFKNames", Bool(o.DrawFKNames()));
    e.SetAttribute("ShowAttrInfo", Bool(o.ShowAttrInfo()));
    for (int t = 0; t < ObjectTypeCount; ++t) {
        // StoredStyleTypes is a mask with one bit per object type: a mask of 5 writes the styles
        // of types 0 and 2. ReadStyles tests the same mask, so a type outside it is neither saved
        // nor loaded.
        if (!(model.StoredStyleTypes & (1u << t)))
            continue;
        const TvDBDObjectAttr& style = o.Style(TvDBDObjectType(t));
        TXmlElement& s = *e.Append("Style");
        s.SetAttribute("Object", ObjectTypeName(TvDBDObjectType(t)));
        TXmlElement& colors = *s.Append("Colors");
        colors.SetAttribute("Color", Col(style.BackgroundColor()));
        colors.SetAttribute("TextColor", Col(style.Font().Color));
        TXmlElement& font = *s.Append("Font");
        font.SetAttribute("Name", style.Font().Name);
        font.SetAttribute("Size", Int(style.Font().Size));
    }
    TXmlElement& grid = *e.Append("Grid");
    grid.SetAttribute("DrawGrid", Bool(o.DrawGrid()));
    grid.SetAttribute("SnapToGrid", Bool(o.SnapToGrid()));
    grid.SetAttribute("GridXSize", Int(o.GridXSize()));
    grid.SetAttribute("GridYSize", Int(o.GridYSize()));
    TXmlElement& area = *e.Append("Area");
    area.SetAttribute("MinX", Int(o.AreaL().Left));
    area.SetAttribute("MinY", Int(o.AreaL().Top));
    area.SetAttribute("MaxX", Int(o.AreaL().Right));
    area.SetAttribute("MaxY", Int(o.AreaL().Bottom));
    const TvDBDPrintOptions& p = page.PrintOptions();
    // The print settings are attributes of the Options element itself. ReadOptions takes a filled
    // PrnLeftMargin as the sign that the whole group is there and then requires its numbers and
    // booleans, so a setting added here needs a default on reading for files that lack it.
    e.SetAttribute("PrnLeftMargin", Int(p.LeftMargin));
    e.SetAttribute("PrnRightMargin", Int(p.RightMargin));
    e.SetAttribute("PrnTopMargin", Int(p.TopMargin));
    e.SetAttribute("PrnBottomMargin", Int(p.BottomMargin));
    e.SetAttribute("PrnPrintZoom", Int(p.PrintZoom));
    e.SetAttribute("PrnPagesHorz", Int(p.PagesHorz));
    e.SetAttribute("PrnPagesVert", Int(p.PagesVert));
    e.SetAttribute("PrnTopColAlign", Int(p.TopColAlign));
    e.SetAttribute("PrnBotColAlign", Int(p.BotColAlign));
    e.SetAttribute("PrnPageFrom", Int(p.PageFrom));
    e.SetAttribute("PrnPageTo", Int(p.PageTo));
    e.SetAttribute("PrnTopColText", p.TopColText);
    e.SetAttribute("PrnBotColText", p.BotColText);
    e.SetAttribute("PrnPrintSelected", Bool(p.PrintSelected));
    e.SetAttribute("PrnPrintAllPages", Bool(p.PrintAllPages));
    e.SetAttribute("PrnPageArrange", Bool(p.PageArrange));
    e.SetAttribute("PrnShowBounds", Bool(p.ShowBounds));
    e.SetAttribute("PrnSkipEmptyPages", Bool(p.SkipEmptyPages));
}

void WritePage(TXmlElement& e, const TvDBDModel& model, TvDBDCustomModelPage& page)
{
    e.SetAttribute("GUID", page.GUID());
    e.SetAttribute("Name", page.Name());
    WriteOptions(*e.Append("Options"), model, page);
    if (page.ViewPortCount() > 0) {
        TXmlElement& ports = *e.Append("ViewPorts");
        for (int i = 0; i < page.ViewPortCount(); ++i) {
            const TvDBDPageViewPort& v = *page.ViewPort(i);
            TXmlElement& port = *ports.Append("ViewPort");
            port.SetAttribute("Zoom", Int(v.Zoom()));
            port.SetAttribute("XOrg", Int(v.XOrg()));
            port.SetAttribute("YOrg", Int(v.YOrg()));
            // A view whose window is not open keeps the window name it was loaded with, so saving
            // does not lose it.
            port.SetAttribute("Name", v.Window ? v.Window->objectName() : v.WindowName);
        }
    }
    TXmlElement* list = nullptr;
    // The list element is created on first use. A page without visible objects gets no
    // PageMetadata, and ReadItems accepts its absence.
    auto metadata = [&]() -> TXmlElement& {
        if (!list)
            list = e.Append("PageMetadata");
        return *list;
    };
    for (TvDBDFloatObject* object : page.TopObjects()) {
        // Hidden objects are left out of the file, so they do not return on loading.
        if (!object->IsVisible())
            continue;
        if (auto* table = dynamic_cast<TvDBDTable*>(object))
            WriteTable(metadata(), *table);
        else if (auto* relation = dynamic_cast<TvDBDRelation*>(object))
            WriteRelation(metadata(), *relation);
        else if (auto* routine = dynamic_cast<TvDBDStoredProc*>(object))
            WriteRoutine(metadata(), *routine);
        else if (auto* view = dynamic_cast<TvDBDView*>(object))
            WriteView(metadata(), *view);
        else if (auto* note = dynamic_cast<TvDBDComment*>(object))
            WriteComment(metadata(), *note);
        else if (auto* virtualRelation = dynamic_cast<TvDBDVirtualRelation*>(object))
            WriteVirtualRelation(metadata(), *virtualRelation);
    }
}

} // namespace

// ActivePage is the zero-based index of the current page. If no page is current the attribute is
// missing, and loading then assumes 0.
QByteArray SaveDiagramToBytes(const TvDBDModel& model)
{
    TXmlElement root("VDBDModel");
    for (int i = 0; i < model.PageCount(); ++i) {
        WritePage(*root.Append("ModelPage"), model, *model.Page(i));
        if (model.Page(i) == model.CurrentPage())
            root.SetAttribute("ActivePage", Int(i));
    }
    root.SetAttribute("Version", "1");
    return WriteXmlDocument(root);
}

void SaveDiagramToFile(const TvDBDModel& model, const QString& fileName)
{
    // The whole text is built before the disk is touched, so an exception while writing the tree
    // leaves an existing file as it was.
    const QByteArray text = SaveDiagramToBytes(model);
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    WriteFileSafely(fileName, text);
}

// ---------------------------------------------------------------------------------------------------------- loading

namespace {

void ReadStyles(const TXmlElement& options, TvDBDModel& model, TvDBDModelOptions& o)
{
    const std::vector<TXmlElement*> styles = options.Children("Style");
    // Object names match without regard to case, and of several styles with the same name the
    // first counts.
    auto find = [&](const QString& name) -> const TXmlElement* {
        for (const TXmlElement* s : styles)
            if (Text(*s, "Object").compare(name, Qt::CaseInsensitive) == 0)
                return s;
        return nullptr;
    };
    // What a style gives: its background, its font colour, and its font name and size; each converted only where it
    // is taken, since the older styles give only some of them.
    enum TPart : quint8 { Background = 1, TextColor = 2, Font = 4, All = 7 };
    auto apply = [&o](const TXmlElement& s, quint8 parts, std::initializer_list<TvDBDObjectType> types) {
        const TXmlElement empty("");
        const TXmlElement* colorsElement = s.Child("Colors");
        const TXmlElement* fontElement = s.Child("Font");
        const TXmlElement& colors = colorsElement ? *colorsElement : empty;
        const TXmlElement& font = fontElement ? *fontElement : empty;
        // The values are converted before the loop, so a bad number throws before any of the given
        // types has changed.
        const TColor background = parts & Background ? TColor(quint32(ReqInt(colors, "Color"))) : TColor();
        const TColor text = parts & TextColor ? TColor(quint32(ReqInt(colors, "TextColor"))) : TColor();
        const int size = parts & Font ? qBound(1, ReqInt(font, "Size"), MaxFontSize) : 0;
        for (TvDBDObjectType type : types) {
            TvDBDObjectAttr& attr = o.Style(type);
            // Works on a copy of the present font, so the parts that are not taken keep their
            // values. With the part Font alone, name and size change and the text colour stays.
            TFontAttr f = attr.Font();
            if (parts & Background)
                attr.SetBackgroundColor(background);
            if (parts & TextColor)
                f.Color = text;
            if (parts & Font) {
                f.Name = Text(font, "Name");
                f.Size = size;
            }
            attr.SetFont(f);
        }
    };
    // A style named EntitySelected marks the other set of styles, in which one element serves
    // several types: Entity sets tables, views, functions and procedures, and Attr sets the font
    // of six kinds of rows. The styles named by object type are then not read at all.
    if (find("EntitySelected")) {
        if (const TXmlElement* s = find("Page"))
            apply(*s, All, {vdbdPage});
        if (const TXmlElement* s = find("Entity"))
            apply(*s, All, {vdbdTable, vdbdView, vdbdFunction, vdbdProcedure});
        apply(*find("EntitySelected"), Background, {vdbdSelected});
        if (const TXmlElement* s = find("Attr"))
            apply(*s, Font,
                  {vdbdField, vdbdAutoIncrement, vdbdNotNullField, vdbdUniqueField, vdbdPrimaryKey, vdbdForeignKey});
        return;
    }
    for (int t = 0; t < ObjectTypeCount; ++t)
        if (model.StoredStyleTypes & (1u << t))
            if (const TXmlElement* s = find(ObjectTypeName(TvDBDObjectType(t))))
                apply(*s, All, {TvDBDObjectType(t)});
}

int GridSize(const TXmlElement& grid, const QString& name)
{
    const int v = ReqInt(grid, name);
    return v == 0 ? 10 : v;
}

void ReadOptions(const TXmlElement& e, TvDBDModel& model, TvDBDCustomModelPage& page)
{
    auto& o = TvDBDModel::OptionsOf(&page);
    const int notation = ReqInt(e, "Notation");
    // A number other than that of mnIE falls back to mnIDEF1x, so the model holds one of the two
    // notations.
    o.SetNotation(notation == mnIE ? mnIE : mnIDEF1x);
    o.SetShowEntIcons(ReqBool(e, "ShowEntIcons"));
    o.SetShowAttrIcons(ReqBool(e, "ShowAttrIcons"));
    o.SetBringFocusedToFront(ReqBool(e, "BringFocusedToFront"));
    o.SetDrawPKFirst(ReqBool(e, "DrawPKFirst"));
    o.SetShowOnlyNames(OptBool(e, "ShowOnlyNames", false));
    o.SetDrawFKNames(OptBool(e, "DrawFKNames", false));
    o.SetShowAttrInfo(OptBool(e, "ShowAttrInfo", true));
    ReadStyles(e, model, o);
    // An absent Grid or Area is read as an element without attributes. Its first required value
    // then throws EConvertError, and no null pointer is followed.
    const TXmlElement empty("");
    const TXmlElement* gridElement = e.Child("Grid");
    const TXmlElement& grid = gridElement ? *gridElement : empty;
    o.SetDrawGrid(ReqBool(grid, "DrawGrid"));
    o.SetSnapToGrid(ReqBool(grid, "SnapToGrid"));
    o.SetGridXSize(GridSize(grid, "GridXSize"));
    o.SetGridYSize(GridSize(grid, "GridYSize"));
    const TXmlElement* areaElement = e.Child("Area");
    const TXmlElement& area = areaElement ? *areaElement : empty;
    o.SetArea({Coordinate(area, "MinX"), Coordinate(area, "MinY"), Coordinate(area, "MaxX"), Coordinate(area, "MaxY")});

    const QString* left = e.Attribute("PrnLeftMargin");
    if (left && !left->isEmpty()) {
        // The values are collected in a copy and handed to the page at the end, so a bad number in
        // the middle does not leave it with half of the settings.
        TvDBDPrintOptions p = page.PrintOptions();
        p.LeftMargin = ReqInt(e, "PrnLeftMargin");
        p.RightMargin = ReqInt(e, "PrnRightMargin");
        p.TopMargin = ReqInt(e, "PrnTopMargin");
        p.BottomMargin = ReqInt(e, "PrnBottomMargin");
        p.PrintZoom = ReqInt(e, "PrnPrintZoom");
        p.PagesHorz = ReqInt(e, "PrnPagesHorz");
        p.PagesVert = ReqInt(e, "PrnPagesVert");
        p.TopColAlign = quint32(ReqInt(e, "PrnTopColAlign"));
        p.BotColAlign = quint32(ReqInt(e, "PrnBotColAlign"));
        p.PageFrom = ReqInt(e, "PrnPageFrom");
        p.PageTo = ReqInt(e, "PrnPageTo");
        p.TopColText = Text(e, "PrnTopColText");
        p.BotColText = Text(e, "PrnBotColText");
        p.PrintSelected = ReqBool(e, "PrnPrintSelected");
        p.PrintAllPages = ReqBool(e, "PrnPrintAllPages");
        p.PageArrange = ReqBool(e, "PrnPageArrange");
        p.ShowBounds = ReqBool(e, "PrnShowBounds");
        p.SkipEmptyPages = ReqBool(e, "PrnSkipEmptyPages");
        page.PrintOptions() = p;
    }
    // Runs for each page, with or without stored print settings, so after loading the model has
    // those of the last page read.
    model.PrintOptions() = page.PrintOptions();
}

QPoint PlaceOf(const TXmlElement& e)
{
    return {Coordinate(e, "PointLX"), Coordinate(e, "PointLY")};
}

/// The caption and body from the first two Attribute children, then each row by name and kind.
void ReadBoxStyles(const TXmlElement& e, TvDBDCustomItemsList& box, bool routine)
{
    ApplyStyleRecord(box, box.GetStyle(), ReadItemStyle(e));
    const std::vector<TXmlElement*> attributes = e.Children("Attribute");
    for (size_t i = 0; i < attributes.size(); ++i) {
        const TXmlElement& a = *attributes[i];
        TvDBDFloatObject* target;
        const TvDBDObjectAttr* kind;
        if (i == 0) {
            target = box.CaptionBox();
            kind = &box.GetStyle();
        } else if (i == 1) {
            target = box.BodyBox();
            kind = &box.BodyBox()->GetStyle();
        } else {
            // Only routines store AttrType; for tables and views FindRow is asked with 0. An
            // absent or empty value also counts as 0.
            const quint8 attrType = routine ? quint8(OptInt(a, "AttrType", 0, true)) : 0;
            TvDBDCustomItem* row = box.FindRow(Text(a, "Name"), attrType);
            // The rows come from the box as it was just added, not from the file, so a stored
            // style whose row no longer exists is passed over.
            if (!row)
                continue;
            target = row;
            kind = &row->GetStyle();
        }
        // The colours of the kind are set first because ApplyStyleRecord does nothing with an
        // incomplete record; without these lines the part would keep whatever colours it had.
        target->SetBrushColor(kind->BackgroundColor());
        target->SetFontColor(kind->Font().Color);
        ApplyStyleRecord(*target, *kind, ReadItemStyle(a));
        // The colours read are those the part returns to when its box is no longer selected.
        if (i < 2) {
            target->SetNormalBrushColor(target->BrushColor());
            target->SetNormalFontColor(target->FontColor());
        }
    }
}

// The filter is part of the search, so an object of another class with the same name cannot be
// taken for the box. The result is null when none fits, and both relation readers then drop the
// line.
TvDBDBaseTable* EndBox(TvDBDModel& model, TvDBDCustomModelPage& page, const QString& name)
{
    return dynamic_cast<TvDBDBaseTable*>(
        model.FindObject(&page, name, [](TvDBDFloatObject* o) { return dynamic_cast<TvDBDBaseTable*>(o) != nullptr; }));
}

QPolygon RoutePoints(const TXmlElement& e, int count)
{
    const std::vector<TXmlElement*> points = e.Children("Point");
    // The count is checked against the elements that exist before any is indexed. With five Point
    // elements and a count of 3, the first three make the route and the rest are ignored.
    if (count < 0 || count > int(points.size()))
        throw EConvertError(QString("List index out of bounds (%1)").arg(count));
    QPolygon route;
    for (int i = 0; i < count; ++i)
        route << PlaceOf(*points[i]);
    return route;
}

void SetRoute(TvDBDConnector& c, const QPolygon& route)
{
    // All points at once, so that the line is never left without any.
    QPolygon local;
    // The conversion depends on where the line lies, so the callers set the connector's base point
    // first. With the line's base at (100, 50), the stored point (130, 50) becomes (30, 0).
    for (const QPoint& p : route)
        local << c.Line()->AbsToLocal(p);
    c.Line()->SetPoints(local);
}

int Side(int v)
{
    return v >= sdLeft && v <= sdBottom ? v : sdRight;
}

// An impossible ratio becomes the middle of the side and is not clamped to its end: 1.2 gives 0.5,
// not 1. NaN fails both comparisons and gives 0.5 as well.
double Ratio(double v)
{
    return v >= 0 && v <= 1 ? v : 0.5;
}

// Does not create relations: it finds one that is already on the page and gives it the stored look
// and route. Missing end boxes or fields drop the element silently, while a relation that cannot
// be found is reported through DoError.
void ReadRelation(const TXmlElement& e, TvDBDModel& model, TvDBDCustomModelPage& page)
{
    const int count = ReqInt(e, "PointsCount");
    if (count == 0)
        return;
    TvDBDBaseTable* first = EndBox(model, page, Text(e, "PKTable"));
    TvDBDBaseTable* second = EndBox(model, page, Text(e, "FKTable"));
    if (!first || !second)
        return;
    QStringList firstFields, secondFields;
    for (const TXmlElement* link : e.Children("RelationLink")) {
        firstFields << Text(*link, "ParentAttribute");
        secondFields << Text(*link, "ChildAttribute");
        if (!first->FindRow(firstFields.back(), 0) || !second->FindRow(secondFields.back(), 0))
            return;
    }
    const QString name = Text(e, "Name");
    TvDBDRelation* r = FindPageRelation(&page, name, first);
    if (!r) {
        model.DoError(-1, name);
        return;
    }
    const QPoint place = PlaceOf(e);
    const int beginSide = ReqInt(e, "BeginSide"), endSide = ReqInt(e, "EndSide");
    const double beginRatio = RatioFromText(Text(e, "BeginRatio")), endRatio = RatioFromText(Text(e, "EndRatio"));
    const QPolygon route = RoutePoints(e, count);
    const int type = ReqInt(e, "RelationType"), partParent = ReqInt(e, "PartParent"),
              partChild = ReqInt(e, "PartChild"), cardinalityType = OptInt(e, "ChildCardinalityType", 0, true),
              cardinality = ReqInt(e, "ChildCardinality");
    // Every text has been converted by now, so no bad value can throw between BeginUpdate and
    // EndUpdate and leave the relation with an open update.
    r->BeginUpdate();
    r->SetBasePoint(place);
    r->SetName(name);
    r->SetBeginObject(first);
    r->SetEndObject(second);
    QStringList children = r->ChildFieldNames(), parents = r->ParentFieldNames();
    for (int i = 0; i < firstFields.size(); ++i) {
        bool present = false;
        // Stored pairs are merged into those the relation has, compared as pairs. If it has (A, B)
        // and the file lists (A, B) and (C, D), the result is (A, B), (C, D), without a double.
        for (int j = 0; j < children.size() && j < parents.size(); ++j)
            present |= children[j] == firstFields[i] && parents[j] == secondFields[i];
        if (!present) {
            children << firstFields[i];
            parents << secondFields[i];
        }
    }
    r->SetFieldPairs(children, parents);
    SetRoute(*r, route);
    r->SetEnds(Side(beginSide), Ratio(beginRatio), Side(endSide), Ratio(endRatio));
    r->EndMoved(first);
    r->EndMoved(second);
    r->SetRelationType(quint8(qBound(0, type, 3)));
    r->SetPartParent(partParent != 0);
    r->SetPartChild(partChild != 0);
    r->SetChildCardinalityType(quint8(qBound(0, cardinalityType, 3)));
    r->SetChildCardinality(cardinality);
    r->SetVisible(true);
    r->EndUpdate();
}

void ReadVirtualRelation(const TXmlElement& e, TvDBDModel& model, TvDBDCustomModelPage& page)
{
    const int count = ReqInt(e, "PointsCount");
    if (count == 0)
        return;
    const QString pkTable = Text(e, "PKTable"), refTable = Text(e, "RefTableName");
    TvDBDBaseTable* first = EndBox(model, page, pkTable);
    TvDBDBaseTable* second = EndBox(model, page, refTable);
    if (!first || !second)
        return;
    const QPoint place = PlaceOf(e);
    const QPolygon route = RoutePoints(e, count);
    // Unlike in ReadRelation, an absent ratio is allowed and means the middle of the side. One
    // that is present but unreadable still throws.
    auto ratio = [&e](const QString& name) {
        const QString* text = e.Attribute(name);
        return text ? RatioFromText(*text) : 0.5;
    };
    const double beginRatio = ratio("BeginRatio"), endRatio = ratio("EndRatio");
    const int beginSide = OptInt(e, "BeginSide", 0, false), endSide = OptInt(e, "EndSide", 0, false);
    // The relation is created only after all numbers are converted, so a damaged element throws
    // without leaving a half-built line on the page.
    auto* r = TvDBDFloatObject::Create<TvDBDVirtualRelation>(&page, nullptr);
    r->ApplyStyle(r->GetStyle());
    r->BeginUpdate();
    r->SetBasePoint(place);
    r->SetName(Text(e, "RelName"));
    r->SetBeginObject(first);
    r->SetEndObject(second);
    SetRoute(*r, route);
    r->PKTable = pkTable;
    r->RefTableName = refTable;
    r->RefDatabaseName = Text(e, "RefDatabaseName");
    r->SetFieldPairs(FromDiagramCommaText(Text(e, "FieldNames")), FromDiagramCommaText(Text(e, "RefFieldNames")));
    r->SetEnds(Side(beginSide), Ratio(beginRatio), Side(endSide), Ratio(endRatio));
    r->SetVisible(true);
    r->EndUpdate();
}

void ReadComment(const TXmlElement& e, TvDBDCustomModelPage& page)
{
    const QPoint place = PlaceOf(e);
    const int width = Extent(e, "WidthL"), height = Extent(e, "HeightL");
    auto* note = TvDBDFloatObject::Create<TvDBDComment>(&page, nullptr);
    note->ApplyStyle(note->GetStyle());
    note->BeginUpdate();
    note->SetBasePoint(place);
    note->SetVisible(true);
    note->SetNoteText(Text(e, "Comments"));
    // The written size is the note's own; its sizing frame lies around it.
    const int b = note->SizeFrame()->BorderWidth();
    // The right and bottom edges get one handle size on top of the stored size. With a place of x
    // = 100, a width of 200 and handles of 6, the right edge is 306.
    note->SetSizeRect({place.x(), place.y(), place.x() + width + b, place.y() + height + b});
    ApplyStyleRecord(*note, note->GetStyle(), ReadItemStyle(e));
    note->EndUpdate();
}

// The order is needed: relations search the page for their end boxes and check rows in them, so
// tables, routines and views must be there first. A box that could not be added is skipped, and
// with it the relations that name it.
void ReadItems(const TXmlElement* list, TvDBDModel& model, TvDBDCustomModelPage& page)
{
    if (!list)
        return;
    for (const TXmlElement* e : list->Children("Table")) {
        const QPoint place = PlaceOf(*e);
        const int width = Extent(*e, "WidthL"), height = Extent(*e, "HeightL");
        TvDBDTable* box = model.AddTable(&page, Text(*e, "Name"), place, width + 4, height + 4);
        if (!box)
            continue;
        box->SetHideSubItems(OptBool(*e, "HideSubItems", false));
        ReadBoxStyles(*e, *box, false);
    }
    using TAdd = TvDBDCustomItemsList* (*)(TvDBDModel&, TvDBDCustomModelPage*, const QString&, QPoint);
    // The lambdas capture nothing, so they convert to plain function pointers, and their declared
    // return type brings the three box classes to one signature.
    const std::pair<const char*, TAdd> kinds[] = {
        {"StoredFunc",
         [](TvDBDModel& m, TvDBDCustomModelPage* p, const QString& n, QPoint pt) -> TvDBDCustomItemsList* {
             return m.AddFunc(p, n, pt);
         }},
        {"StoredProc",
         [](TvDBDModel& m, TvDBDCustomModelPage* p, const QString& n, QPoint pt) -> TvDBDCustomItemsList* {
             return m.AddProc(p, n, pt);
         }},
        {"View",
         [](TvDBDModel& m, TvDBDCustomModelPage* p, const QString& n, QPoint pt) -> TvDBDCustomItemsList* {
             return m.AddView(p, n, pt);
         }},
    };
    for (const auto& [tag, add] : kinds)
        for (const TXmlElement* e : list->Children(tag)) {
            TvDBDCustomItemsList* box = add(model, &page, Text(*e, "Name"), PlaceOf(*e));
            if (box)
                ReadBoxStyles(*e, *box, QString(tag) != "View");
        }
    for (const TXmlElement* e : list->Children("Relation"))
        ReadRelation(*e, model, page);
    for (const TXmlElement* e : list->Children("Comment"))
        ReadComment(*e, page);
    for (const TXmlElement* e : list->Children("VirtualRelation"))
        ReadVirtualRelation(*e, model, page);
}

// Puts the style of its kind on every top object of the page. A TvDBDModelPage has its own way of
// doing so; for other pages the objects are handled here one by one.
void ResetStyles(TvDBDCustomModelPage& page)
{
    if (auto* modelPage = dynamic_cast<TvDBDModelPage*>(&page)) {
        modelPage->ResetStyles(false);
        return;
    }
    for (TvDBDFloatObject* object : page.TopObjects())
        object->ApplyStyle(object->GetStyle());
}

void ReadPage(const TXmlElement& e, TvDBDModel& model, TvDBDCustomModelPage& page)
{
    page.SetName(Text(e, "Name"));
    const TXmlElement empty("");
    const TXmlElement* options = e.Child("Options");
    ReadOptions(options ? *options : empty, model, page);
    // The pause is a named local, so it holds until the page is read completely, including its
    // items and the style reset at the end.
    const TUndoPause pause(&model);
    model.TruncateUndo(0);
    if (const TXmlElement* ports = e.Child("ViewPorts"))
        for (const TXmlElement* v : ports->Children("ViewPort")) {
            // Until a window takes the view, its zoom is kept in the range that windows start with.
            const int zoom =
                qBound(TvDBDesignWindow::DefaultZoomMin, ReqInt(*v, "Zoom"), TvDBDesignWindow::DefaultZoomMax);
            // View origins get a wider range than coordinates, by the whole-number factor of the
            // largest zoom. If that zoom were 400, the limit would be 4 times 1048576, that is
            // 4194304.
            const int reach = MaxCoordinate * (TvDBDesignWindow::DefaultZoomMax / 100);
            // The vertical origin goes before the horizontal one in this constructor; both are
            // plain integers, so the compiler would not notice an exchange.
            page.AddViewPort(std::make_unique<TvDBDPageViewPort>(&page, qBound(-reach, ReqInt(*v, "YOrg"), reach),
                                                                 qBound(-reach, ReqInt(*v, "XOrg"), reach), zoom,
                                                                 Text(*v, "Name")));
        }
    ReadItems(e.Child("PageMetadata"), model, page);
    // With the EntitySelected set of styles, objects take the look of their kind instead of the
    // styles just read for them. It has to run after ReadItems, when the objects exist, and once
    // is enough, hence the break.
    if (options)
        for (const TXmlElement* s : options->Children("Style"))
            if (Text(*s, "Object").compare("EntitySelected", Qt::CaseInsensitive) == 0) {
                ResetStyles(page);
                break;
            }
}

// Keeps the model in an update for the lifetime of a local variable, so the update is closed on an
// exception as well. The bounds of all pages are recalculated after EndUpdate, when the changes
// have been let through.
struct TModelUpdate {
    TvDBDModel& Model;
    explicit TModelUpdate(TvDBDModel& model) : Model(model) { Model.BeginUpdate(); }
    ~TModelUpdate()
    {
        Model.EndUpdate();
        for (int i = 0; i < Model.PageCount(); ++i)
            Model.Page(i)->RecalcBounds();
    }
};

} // namespace

// Prefers a relation with this name that begins at the owner. Failing that, it returns one with
// the same name and another begin object, or null when the name does not occur, so a caller that
// needs the owner to match must check it, as LoadRecordDiagram does.
TvDBDRelation* FindPageRelation(TvDBDCustomModelPage* page, const QString& name, const TvDBDFloatObject* owner)
{
    TvDBDRelation* last = nullptr;
    for (int i = page->TopObjectCount() - 1; i >= 0; --i)
        if (auto* r = dynamic_cast<TvDBDRelation*>(page->TopObject(i)); r && r->Name() == name) {
            if (r->BeginObject() == owner)
                return r;
            last = r;
        }
    return last;
}

void LoadDiagramFromBytes(TvDBDModel& model, const QByteArray& data)
{
    // An XML text cannot begin with the byte 2, so this one byte is enough to tell the formats
    // apart.
    if (!data.isEmpty() && data[0] == 2) {
        LoadRecordDiagram(model, data);
        return;
    }
    const std::unique_ptr<TXmlElement> root = ParseXmlDocument(data);
    if (root->Name() != "VDBDModel")
        throw EConvertError(QString("The file is not a diagram: its root element is '%1'").arg(root->Name()));
    const int active = OptInt(*root, "ActivePage", 0, false);
    // The root name and ActivePage are checked before this point, so a file that is no diagram is
    // refused while the present pages are still there.
    TModelUpdate update(model);
    model.ClearPages();
    const std::vector<TXmlElement*> pages = root->Children("ModelPage");
    for (size_t i = 0; i < pages.size(); ++i) {
        TvDBDCustomModelPage* page = model.CreatePage();
        ReadPage(*pages[i], model, *page);
        // An index without a matching page selects nothing here.
        if (int(i) == active)
            model.SetCurrentPage(page);
    }
}

// ---------------------------------------------------------------------------------------------------------- records

void LoadRecordDiagram(TvDBDModel& model, const QByteArray& data)
{
    // Reading begins at byte 0, so the 2 that LoadDiagramFromBytes tests is not a separate header
    // but the low byte of the first little-endian tag.
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    auto fail = [] { throw EFileError("Stream read error"); };
    auto u16 = [&] {
        quint16 v;
        in >> v;
        if (in.status() != QDataStream::Ok)
            fail();
        return v;
    };
    auto i32 = [&] {
        qint32 v;
        in >> v;
        if (in.status() != QDataStream::Ok)
            fail();
        return v;
    };
    auto skip = [&](int n) {
        if (in.skipRawData(n) != n)
            fail();
    };
    auto text = [&] {
        const qint32 n = i32();
        // The length comes from the file, so it is checked before memory is taken for it: no text
        // can be longer than the whole data.
        if (n < 0 || n > data.size())
            fail();
        QByteArray bytes(n, Qt::Uninitialized);
        if (in.readRawData(bytes.data(), n) != n)
            fail();
        return QString::fromLatin1(bytes);
    };
    TModelUpdate update(model);
    model.ClearPages();
    TvDBDCustomModelPage* page = model.CreatePage();
    model.SetCurrentPage(page);
    // Relations can be filled only when the model has the callbacks for it: the general one, or
    // the one for names together with the one for parameters, which is a different one for Oracle.
    // Without them, relation records are read and passed over.
    const bool canRelate =
        bool(model.GetEntityMetadata)
        || (model.GetRelationNames
            && (model.Server == dmsOracle ? bool(model.GetRelationParamsEx) : bool(model.GetRelationParams)));
    for (;;) {
        const quint16 tag = u16();
        if (tag == 0)
            break;
        switch (tag) {
        case 1:
            skip(2);
            break;
        case 2:
        case 3:
            skip(4);
            break;
        case 16:
        case 48:
        case 64: {
            const QString name = text();
            const QPoint pt(u16(), u16());
            skip(18);
            if (tag == 16)
                model.AddTable(page, name, pt);
            else if (tag == 48)
                model.AddProc(page, name, pt);
            else
                model.AddView(page, name, pt);
            break;
        }
        case 32: {
            const QString name = text();
            const QString owner = text();
            const int beginSide = qint16(u16()), endSide = qint16(u16());
            const qint32 count = i32();
            if (count < 0)
                fail();
            // The points are read just to move past them. A count larger than the data ends in a
            // read error at the first missing number, so the loop cannot run on.
            for (qint32 i = 0; i < count; ++i) {
                i32();
                i32();
            }
            // The fields of the record are all read before this test, so leaving here keeps the
            // stream at the start of the next tag. A table that is not on the page yet drops the
            // relation, so its record has to come earlier.
            TvDBDTable* table = canRelate ? model.FindTable(page, owner) : nullptr;
            if (!table)
                break;
            // Adding the table brought its relations already; one of them is not made twice.
            TvDBDRelation* relation = FindPageRelation(page, name, table);
            if (!relation || relation->BeginObject() != table)
                relation = TvDBDFloatObject::Create<TvDBDRelation>(page, nullptr);
            relation->BeginUpdate();
            relation->SetName(name);
            relation->SetBeginObject(table);
            // The refresh may delete the relation, so from here on it is reached through the guard
            // and not through the raw pointer. A null from Get means it is gone, and the name is
            // reported instead.
            Handle<TvDBDRelation> guard(relation);
            relation->RefreshFromDatabase(nullptr);
            if (TvDBDRelation* kept = guard.Get()) {
                // The record holds sides but no ratios, so the ratios of the relation are passed
                // back unchanged.
                kept->SetEnds(Side(beginSide), kept->BeginRatio(), Side(endSide), kept->EndRatio());
                kept->EndUpdate();
                kept->ApplyStyle(kept->GetStyle());
                if (!kept->IsVisible())
                    kept->SetVisible(true);
            } else
                model.DoError(-1, name);
            break;
        }
        default:
            break;
        }
    }
    // Runs after the last record, when all boxes are in place, so that both ends of each relation
    // are fitted to them. It walks a copy of the list, which stays valid if the page's own list
    // changes during the updates.
    for (TvDBDFloatObject* object :
         std::vector<TvDBDFloatObject*>(page->TopObjects().begin(), page->TopObjects().end()))
        if (auto* r = dynamic_cast<TvDBDRelation*>(object)) {
            r->BeginUpdate();
            if (r->BeginObject())
                r->EndMoved(r->BeginObject());
            if (r->EndObject())
                r->EndMoved(r->EndObject());
            r->EndUpdate();
        }
}

} // namespace quillon
