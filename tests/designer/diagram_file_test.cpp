/*
 * Checks that a diagram model survives being written as text and read back, and that damaged,
 * hand-made and older input is either loaded as far as possible or refused. Most tests fill one
 * host, turn its model into bytes with SaveDiagramToBytes, load these into a second host over a
 * matching schema, and compare the models or the texts. Loading replaces the pages of the model,
 * so boxes are looked up on the page that the file brought, not on the one the host started with.
 * Text comparisons take out the identifiers, and sort the lines where loading may have changed
 * their order. Older binary streams are put together from small byte-building helpers, and the
 * reader's collected errors show which items were left out.
 */
#include "designer/engine/printing.h"
#include "designer/file/diagram_file.h"
#include "designer/file/xml_tree.h"
#include "diagram_host.h"
#include "foundation/errors.h"
#include "foundation/files.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace quillon {
namespace {

/// The virtual relation that a page shows last.
TvDBDVirtualRelation* LastVirtualRelation(const TvDBDCustomModelPage& page)
{
    // Each match overwrites the one before, so the last in page order stays. The result is null on
    // a page without a virtual relation, and callers assert on that before they use it.
    TvDBDVirtualRelation* found = nullptr;
    for (TvDBDFloatObject* o : page.TopObjects())
        if (auto* r = dynamic_cast<TvDBDVirtualRelation*>(o))
            found = r;
    return found;
}

using test::TDiagramHost;

/// The six kinds whose looks the designer window stores.
constexpr quint16 OracleStyles =
    1 << vdbdPage | 1 << vdbdRelation | 1 << vdbdTable | 1 << vdbdSelected | 1 << vdbdField | 1 << vdbdComment;

// The style mask has one bit for each kind, set as 1 << kind. It decides which Style elements are
// written: with OracleStyles the first test finds exactly six.
struct TShowcase : TDiagramHost {
    TShowcase()
    {
        Model.StoredStyleTypes = OracleStyles;
        test::BuildShowcase(*this);
    }
};

/// A second host with the same schema, into which a file is loaded.
struct TReader : TDiagramHost {
    // One entry for each report of the model, as code and text: a table missing from the schema
    // gives "-1 PROJECT". An empty list therefore means that the load left out nothing it reports.
    // The callback captures this, so a reader must stay where it was constructed.
    QStringList Errors;
    TReader()
    {
        Model.StoredStyleTypes = OracleStyles;
        AddShowcase();
        Model.OnError = [this](int code, const QString& text) { Errors << QString("%1 %2").arg(code).arg(text); };
    }
};

// Searches depth first: a child is tested before its own descendants, and the first hit in
// document order wins. The element passed in is not tested itself. The result points into the
// tree, so the root must outlive it; null means that no element matches.
const TXmlElement* Find(const TXmlElement& e, const QString& tag, const QString& attribute, const QString& value)
{
    for (const auto& child : e.AllChildren()) {
        // The attribute is tested for presence before it is dereferenced, because elements of the
        // same tag may lack it.
        if (child->Name() == tag && child->Attribute(attribute) && *child->Attribute(attribute) == value)
            return child.get();
        if (const TXmlElement* found = Find(*child, tag, attribute, value))
            return found;
    }
    return nullptr;
}

// Loading gives items fresh identifiers, so two texts can only be compared without them. The
// pattern takes the leading blank too: <Table GUID="x" Name="A"> becomes <Table Name="A">. It may
// stop at the next quote, because a quote inside a value is written as &quot;.
QString WithoutIdentifiers(const QByteArray& text)
{
    return QString::fromUtf8(text).remove(QRegularExpression(" GUID=\"[^\"]*\""));
}

// Compares two texts as collections of lines, for saves whose elements may come in another order.
// Each line still has to occur equally often in both, but a difference in order or nesting alone
// does not show.
QStringList SortedWithoutIdentifiers(const QByteArray& text)
{
    QStringList lines = WithoutIdentifiers(text).split('\n');
    lines.sort();
    return lines;
}

TEST(DiagramFile, HasTheDeclarationRootStylesAndItemsOfTheFormat)
{
    TShowcase host;
    const QByteArray text = SaveDiagramToBytes(host.Model);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\"?>\n<VDBDModel ActivePage=\"0\" Version=\"1\">\n"))
        << text.left(80).toStdString();
    const auto root = ParseXmlDocument(text);
    // Children returns the direct children of that tag only, so this counts the pages of the root
    // and no deeper elements.
    ASSERT_EQ(root->Children("ModelPage").size(), 1u);
    const TXmlElement* options = root->Children("ModelPage")[0]->Child("Options");
    ASSERT_TRUE(options);
    QStringList styles;
    for (const TXmlElement* s : options->Children("Style"))
        styles << *s->Attribute("Object");
    EXPECT_EQ(styles, QStringList({"Page", "Relation", "Table", "Selected", "Field", "Comment"}));
    QStringList names;
    for (const auto& [name, value] : options->Attributes())
        names << name;
    // Only the first nine names are compared, in the order in which they are written. The ninth is
    // the first of the printing options, so this also fixes where that group begins.
    EXPECT_EQ(names.mid(0, 9),
              QStringList({"Notation", "ShowEntIcons", "ShowAttrIcons", "BringFocusedToFront", "DrawPKFirst",
                           "ShowOnlyNames", "DrawFKNames", "ShowAttrInfo", "PrnLeftMargin"}));
    const TXmlElement* emp = Find(*root, "Table", "Name", "EMP");
    ASSERT_TRUE(emp);
    // EMP has no look of its own here, and these values say so: this number for a colour, three
    // dashes for the font style and 255 blanks for the font name.
    // ItemStylesTakeKindValuesAndNeedAllSix shows the same values in the record and their way back
    // to the look of the kind.
    EXPECT_EQ(*emp->Attribute("FontColor"), "536870911");
    EXPECT_EQ(*emp->Attribute("FontStyle"), "---");
    EXPECT_EQ(*emp->Attribute("FontName"), QString(255, ' '));
    EXPECT_EQ(emp->Children("Attribute").size(), 2u + 5u) << "caption, body and five rows";
    const TXmlElement* fk = Find(*root, "Relation", "Name", "FK_DEPTNO");
    ASSERT_TRUE(fk);
    // PKTable holds the table that has the foreign key, EMP, and FKTable the one it refers to,
    // DEPT, whatever the attribute names suggest. The elements written by hand further down keep
    // to the same sides.
    EXPECT_EQ(*fk->Attribute("PKTable"), "EMP");
    EXPECT_EQ(*fk->Attribute("FKTable"), "DEPT");
    EXPECT_EQ(*fk->Child("RelationLink")->Attribute("ParentAttribute"), "DEPTNO");
    // The written count has to agree with the Point elements, because the loader goes by the
    // count: a virtual relation that announces more points than it has stops the load.
    EXPECT_EQ(fk->Children("Point").size(), size_t(fk->Attribute("PointsCount")->toInt()));
    EXPECT_TRUE(Find(*root, "StoredFunc", "Name", "GET_DNAME"));
    EXPECT_TRUE(Find(*root, "StoredProc", "Name", "RAISE_SALARY"));
    EXPECT_TRUE(Find(*root, "View", "Name", "EMP_DETAILS"));
    // The identifiers are left in for this comparison, so saving may neither draw new ones nor
    // change anything else in the model.
    EXPECT_EQ(SaveDiagramToBytes(host.Model), text) << "an unchanged model writes the same bytes";

    // A second parser, the one from Qt, reads the text to its end, so that the check does not rest
    // on ParseXmlDocument alone. An error also makes atEnd true, so the loop ends on broken text
    // and hasError tells the two apart.
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

// Changes one thing of each sort away from its default, saves, loads into a reader and compares
// item by item. Then it saves again from the reader, to show that nothing the single checks pass
// over was lost.
TEST(DiagramFile, ReadsBackPlacesLooksRoutesNotesAndPages)
{
    TShowcase host;
    TvDBDTable* emp = host.Table("EMP");
    emp->BeginUpdate();
    emp->SetBasePoint({420, 60});
    emp->SetBrushColor(TColor(0x00FFEEDD));
    emp->SetFontStyle(fsBold);
    emp->EndUpdate();
    // The row gets a colour of its own while its table keeps another, so looks have to be stored
    // for rows as well as for boxes. Being a system colour, it also tests the negative numbers.
    emp->Row(1)->SetFontColor(clWindow);
    host.Page->SetName("Staff <& \"projects\">");
    host.Page->PrintOptions().TopColText = "Line one\r\nline \"two\" <&>";
    // The vertical origin comes before the horizontal one in this constructor: -30 is read back as
    // YOrg and -20 as XOrg.
    host.Page->AddViewPort(std::make_unique<TvDBDPageViewPort>(host.Page, -30, -20, 150, "Main"));
    TvDBDCustomModelPage* second = host.Model.CreatePage();
    second->SetName("Second");
    // Makes the second page current, so that the saved index differs from the 0 that an absent
    // ActivePage stands for. Indexes count from 0, hence ActivePage="1".
    host.Model.SetCurrentPage(second);
    const QByteArray text = SaveDiagramToBytes(host.Model);
    EXPECT_TRUE(text.contains("ActivePage=\"1\""));
    // As an unsigned 32-bit value this is 0xFF000005. The set high byte makes the signed number
    // negative: 5 - 16777216 = -16777211.
    EXPECT_TRUE(text.contains("FontColor=\"-16777211\"")) << "a system colour is a negative number";
    // The line break has to be written as character references. An XML parser turns a raw line
    // break inside an attribute value into a blank, so the two header lines would come back as
    // one.
    EXPECT_TRUE(text.contains("PrnTopColText=\"Line one&#13;&#10;line &quot;two&quot; &lt;&amp;&gt;\""));

    TReader reader;
    LoadDiagramFromBytes(reader.Model, text);
    EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
    // Two pages and not three: the pages of the file replace the one that the reader had before
    // the load.
    ASSERT_EQ(reader.Model.PageCount(), 2);
    EXPECT_EQ(reader.Model.CurrentPage(), reader.Model.Page(1));
    TvDBDCustomModelPage* page = reader.Model.Page(0);
    EXPECT_EQ(page->Name(), "Staff <& \"projects\">");
    EXPECT_EQ(page->PrintOptions().TopColText, "Line one\r\nline \"two\" <&>");
    ASSERT_EQ(page->ViewPortCount(), 1);
    EXPECT_EQ(page->ViewPort(0)->Zoom(), 150);
    EXPECT_EQ(QPoint(page->ViewPort(0)->XOrg(), page->ViewPort(0)->YOrg()), QPoint(-20, -30))
        << "a view scrolled above and left of the origin reopens there";
    TvDBDTable* copy = reader.Model.FindTable(page, "EMP");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetBasePoint(), QPoint(420, 60));
    EXPECT_EQ(copy->BrushColor(), TColor(0x00FFEEDD));
    EXPECT_EQ(copy->FontStyle(), fsBold);
    EXPECT_EQ(copy->Row(1)->FontColor(), clWindow) << "a system colour comes back";
    EXPECT_EQ(copy->ChildRelations().size(), 2u);
    int notes = 0, virtuals = 0;
    for (TvDBDFloatObject* o : page->TopObjects()) {
        if (auto* note = dynamic_cast<TvDBDComment*>(o)) {
            ++notes;
            EXPECT_EQ(note->NoteText(), "Staff and projects.\r\nHours are kept per week.");
        }
        // The comparison gives a bool, which adds 1 for a virtual relation and 0 for other
        // objects.
        virtuals += dynamic_cast<TvDBDVirtualRelation*>(o) != nullptr;
    }
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(virtuals, 1);
    // Placing the boxes where they were gives the same relation routes, so the text is the same again.
    // Loading takes the kinds one after another and gives fresh identifiers; otherwise the text is the same, and
    // from then on it stays the same byte for byte.
    const QByteArray again = SaveDiagramToBytes(reader.Model);
    EXPECT_EQ(SortedWithoutIdentifiers(again), SortedWithoutIdentifiers(text));
    // The first reload may have put the elements into another order, which is why the comparison
    // above sorts. From the reordered text a further load and save must keep the order as well, so
    // here only the identifiers are taken out.
    TReader third;
    LoadDiagramFromBytes(third.Model, again);
    EXPECT_EQ(WithoutIdentifiers(SaveDiagramToBytes(third.Model)), WithoutIdentifiers(again));
}

// Saves the full showcase, then loads it into a reader whose schema has lost PROJECT. The table is
// reported and left out, and the rest of the page still loads.
TEST(DiagramFile, LeavesOutWhatTheDatabaseNoLongerHas)
{
    TShowcase host;
    const QByteArray text = SaveDiagramToBytes(host.Model);
    TReader reader;
    reader.Tables.remove("PROJECT");
    // The keys that refer to PROJECT go with it, so that the reduced schema holds no key with a
    // missing parent.
    reader.ForeignKeys.removeIf([](const auto& fk) { return fk.Parent == "PROJECT"; });
    LoadDiagramFromBytes(reader.Model, text);
    // Exactly one report is expected. What hung on PROJECT, such as the virtual relation, is
    // dropped without a report of its own.
    EXPECT_EQ(reader.Errors, QStringList({"-1 PROJECT"}));
    TvDBDCustomModelPage* page = reader.Model.Page(0);
    EXPECT_FALSE(reader.Model.FindTable(page, "PROJECT"));
    EXPECT_TRUE(reader.Model.FindTable(page, "ASSIGNMENT"));
    for (TvDBDFloatObject* o : page->TopObjects())
        EXPECT_FALSE(dynamic_cast<TvDBDVirtualRelation*>(o)) << "its end is gone";
}

// Follows one style record both ways: GetStyleRecord compares an object with its kind,
// ReadItemStyle takes a record from an element, and ApplyStyleRecord puts it on the object.
TEST(DiagramFile, ItemStylesTakeKindValuesAndNeedAllSix)
{
    TShowcase host;
    TvDBDTable* dept = host.Table("DEPT");
    const TvDBDObjectAttr& kind = dept->GetStyle();
    TvDBDItemStyle r = GetStyleRecord(*dept, kind);
    EXPECT_EQ(r.FontStyle, "---");
    EXPECT_EQ(r.FontColor, KindColor);
    EXPECT_EQ(r.FontSize, 0);
    EXPECT_EQ(r.FontName, QString(255, ' '));
    // Two stand-alone kinds with the same font, which differ only in the style bits. Comparing the
    // box with them shows how the three style characters depend on the kind and not on the box
    // alone.
    TvDBDObjectAttr plain, bold;
    TFontAttr font = kind.Font();
    font.Style = 0;
    plain.SetFont(font);
    font.Style = fsBold;
    bold.SetFont(font);
    dept->SetFontStyle(fsBold);
    // The characters stand for bold, italic and underline in that order: a star is on, a blank is
    // off. Dashes come only where the whole style equals that of the kind. Against the plain kind,
    // bold gives "*  ", with blanks even for the two flags that agree with the kind.
    EXPECT_EQ(GetStyleRecord(*dept, plain).FontStyle, "*  ");
    for (const auto& [style, text] :
         {std::pair<int, const char*>{fsUnderline, "  *"}, {fsBold | fsItalic | fsUnderline, "***"}}) {
        dept->SetFontStyle(style);
        EXPECT_EQ(GetStyleRecord(*dept, plain).FontStyle, text);
    }
    dept->SetFontStyle(0);
    // No style at all against a bold kind is written as three blanks, not dashes. Otherwise a
    // plain box would turn bold when it is read back.
    EXPECT_EQ(GetStyleRecord(*dept, bold).FontStyle, "   ");
    // Puts the box back on the style of its kind, so that the last check sees only what the record
    // applies.
    dept->SetFontStyle(kind.Font().Style);

    TXmlElement e("Table");
    e.SetAttribute("FontColor", "255");
    e.SetAttribute("FontSize", "12");
    e.SetAttribute("FontStyle", "-*-extra");
    e.SetAttribute("FontName", "Courier");
    // Five of the six attributes are set at this point. BrushColor is left out on purpose for the
    // first two readings.
    e.SetAttribute("PenColor", "536870911");
    // The second argument supplies values for attributes that the element lacks: the missing
    // BrushColor comes back as 77. A value filled in this way does not make the record complete.
    TvDBDItemStyle given;
    given.BrushColor = TColor(77);
    r = ReadItemStyle(e, given);
    EXPECT_FALSE(r.Complete);
    EXPECT_EQ(r.BrushColor, TColor(77));
    EXPECT_EQ(r.FontStyle, "-*-");
    // An attribute that is present but empty counts as missing, so the record is still not
    // complete.
    e.SetAttribute("BrushColor", "");
    EXPECT_FALSE(ReadItemStyle(e).Complete);
    e.SetAttribute("BrushColor", "536870911");
    r = ReadItemStyle(e);
    ASSERT_TRUE(r.Complete);
    // Applied with all six values given. The brush number written for "as the kind" is resolved
    // here, so the box ends up with the background colour of its kind and not with that number.
    ApplyStyleRecord(*dept, kind, r);
    EXPECT_EQ(dept->FontColor(), TColor(255));
    EXPECT_EQ(dept->FontName(), "Courier");
    EXPECT_EQ(dept->FontStyle(), fsItalic) << "the first three characters only";
    EXPECT_EQ(dept->BrushColor(), kind.BackgroundColor());
}

// Both child tables have a key called FK_DEPT, so the name alone cannot tell which relation a
// saved route belongs to. One route is changed by hand in the writer, and after the load each
// child must have its own route back.
TEST(DiagramFile, ARouteGoesBackToTheRelationOfItsOwnChildWhereTwoKeysShareAName)
{
    const auto schema = [](TDiagramHost& host) {
        host.Tables["DEPT"] = {{"DEPTNO", "NUMBER", true, true}};
        for (const char* child : {"EMP", "PROJ"}) {
            host.Tables[child] = {{"ID", "NUMBER", true, true}, {"DEPTNO", "NUMBER"}};
            host.ForeignKeys << test::THostForeignKey{"FK_DEPT", child, {"DEPTNO"}, "DEPT", {"DEPTNO"}};
        }
        host.Model.AddTable(host.Page, "DEPT", {300, 400});
        host.Model.AddTable(host.Page, "EMP", {20, 20});
        host.Model.AddTable(host.Page, "PROJ", {600, 20});
    };
    const auto path = [](TDiagramHost& host, const char* child) {
        QPolygon points;
        const auto& relations = host.Table(child)->ChildRelations();
        // Gives the points only where the table has exactly one child relation, otherwise an empty
        // polygon. A lost or doubled relation therefore shows up as a different path.
        if (relations.size() == 1)
            for (int i = 0; i < relations.front()->PointCount(); ++i)
                points << relations.front()->GetPointAbs(i);
        return points;
    };
    TDiagramHost writer;
    schema(writer);
    TvDBDRelation* moved = writer.Table("EMP")->ChildRelations().front();
    // Segment 1 runs from point 1 to point 2. With at least four points it is an inner segment,
    // and neither of its ends is an end of the relation.
    ASSERT_GE(moved->PointCount(), 4);
    const bool vertical = moved->GetPointAbs(1).x() == moved->GetPointAbs(2).x();
    // A segment is moved across its own direction, so a vertical one takes a new x and a
    // horizontal one a new y. A vertical segment at x = 300, for example, goes to 340.
    moved->MoveSegment(1, (vertical ? moved->GetPointAbs(1).x() : moved->GetPointAbs(1).y()) + 40);
    const QPolygon emp = path(writer, "EMP"), proj = path(writer, "PROJ");
    ASSERT_NE(emp, proj);

    TDiagramHost reader;
    schema(reader);
    // Checks the starting point: if the layout alone already gave the moved route, the comparison
    // after the load would prove nothing.
    ASSERT_NE(path(reader, "EMP"), emp) << "the moved segment comes from the file only";
    LoadDiagramFromBytes(reader.Model, SaveDiagramToBytes(writer.Model));
    // The file's page takes the place of the one the schema was laid out on.
    ASSERT_EQ(reader.Model.PageCount(), 1);
    // The host still points at the page that the load replaced. As path looks its tables up
    // through the host, the pointer has to be moved to the new page first.
    reader.Page = reader.Model.Page(0);
    EXPECT_EQ(path(reader, "EMP"), emp);
    EXPECT_EQ(path(reader, "PROJ"), proj);
}

TEST(DiagramFile, RatiosReadUnderEitherSeparator)
{
    // The two locales swap the roles of the characters: the comma groups digits in English and is
    // the decimal sign in German, and the point the other way round.
    const QLocale point(QLocale::English), comma(QLocale::German);
    struct {
        const char* Text;
        double Point, Comma;
    } const cases[] = {
        {"0.5", 0.5, 0.5}, {"0,5", 0.5, 0.5}, {"0.25", 0.25, 0.25}, {"1", 1, 1}, {"0,125", 0.125, 0.125}};
    // Either character is read as the decimal sign under either locale, so a file written under
    // one opens under the other. "0,125" gives 0.125 under English too, where a plain locale
    // reading would take the comma for a group separator.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RatioFromText(c.Text, point), c.Point) << c.Text;
        EXPECT_DOUBLE_EQ(RatioFromText(c.Text, comma), c.Comma) << c.Text;
    }
    EXPECT_THROW(RatioFromText("", point), EConvertError);
    EXPECT_THROW(RatioFromText("half", point), EConvertError);
    // Only writing follows the locale. Reading accepts both signs, so the result can be read back
    // anywhere.
    EXPECT_EQ(RatioToText(0.5, comma), "0,5");
    EXPECT_EQ(RatioToText(0.5, point), "0.5");
    EXPECT_EQ(RatioToText(1.0 / 3, point), "0.333333333333333") << "fifteen digits";
    EXPECT_EQ(RatioToText(1234.5, point), "1234.5") << "no group separator";
}

// Names are separated by commas, and a name that holds a blank, a comma or a quote is put in
// quotes, with inner quotes doubled. The blank needs this because outside quotes it separates
// names too: "A B,C" is read as three.
TEST(DiagramFile, NameListsQuoteWhatNeedsIt)
{
    const QStringList names{"A", "FIRST NAME", "x,y", "say \"hi\""};
    const QString text = ToDiagramCommaText(names);
    EXPECT_EQ(text, R"(A,"FIRST NAME","x,y","say ""hi""")");
    EXPECT_EQ(FromDiagramCommaText(text), names);
    EXPECT_EQ(FromDiagramCommaText("A B,C"), QStringList({"A", "B", "C"}));
    // An empty name keeps its place, also as the last one after a comma.
    for (const auto& [read, items] : {std::pair{"A,", QStringList{"A", ""}},
                                      {"A, ", QStringList{"A", ""}},
                                      {"A,,B", QStringList{"A", "", "B"}},
                                      {",A", QStringList{"", "A"}}})
        EXPECT_EQ(FromDiagramCommaText(read), items) << read;
    // Written and read back, every item keeps its place, an empty one too, even when it stands alone.
    for (const QStringList& items : {QStringList{""}, QStringList{"", ""}, QStringList{"A", ""}, QStringList{"", "A"},
                                     QStringList{"A", "", "B"}, QStringList{" ", ""}})
        EXPECT_EQ(FromDiagramCommaText(ToDiagramCommaText(items)), items) << ToDiagramCommaText(items).toStdString();
    // Empty text stands for a list without names. A list of one empty name must therefore be
    // written as some text that is not empty, or the two could not be told apart on reading.
    EXPECT_TRUE(FromDiagramCommaText("").isEmpty());
    EXPECT_TRUE(FromDiagramCommaText(ToDiagramCommaText({})).isEmpty());
}

// Loads a page written by hand whose switches are numbers. The horizontal grid step of 30 is taken
// as it stands, while the vertical step of 0 becomes 10.
TEST(DiagramFile, APageTakesTheGridStepsOfItsFile)
{
    const char* page = R"(<ModelPage Name="P"><Options Notation="1" ShowEntIcons="-1" ShowAttrIcons="2"
        BringFocusedToFront="0" DrawPKFirst="1"><Grid DrawGrid="true" SnapToGrid="true" GridXSize="30"
        GridYSize="0"/><Area MinX="0" MinY="0" MaxX="5000" MaxY="4000"/></Options></ModelPage>)";
    TReader reader;
    LoadDiagramFromBytes(reader.Model, QByteArray("<VDBDModel Version=\"1\">") + page + "</VDBDModel>");
    ASSERT_EQ(reader.Model.PageCount(), 1);
    const auto& o = TvDBDModel::OptionsOf(reader.Model.Page(0));
    EXPECT_EQ(std::pair(o.GridXSize(), o.GridYSize()), std::pair(30, 10));
    EXPECT_TRUE(o.SnapToGrid());
    EXPECT_TRUE(o.ShowEntIcons() && o.ShowAttrIcons()) << "any number but 0 is true";
    EXPECT_FALSE(o.BringFocusedToFront());
}

// Separates three cases: an attribute that may be missing and takes a default, one that is missing
// but required, and one that is present but empty.
TEST(DiagramFile, DefaultsAndRequiredValues)
{
    const char* page = R"(<ModelPage Name="P"><Options Notation="1" ShowEntIcons="TRUE" ShowAttrIcons="0"
        BringFocusedToFront="false" DrawPKFirst="1"><Grid DrawGrid="true" SnapToGrid="false" GridXSize="0"
        GridYSize="20"/><Area MinX="0" MinY="0" MaxX="5000" MaxY="4000"/></Options></ModelPage>)";
    TReader reader;
    LoadDiagramFromBytes(reader.Model, QByteArray("<VDBDModel Version=\"1\">") + page + "</VDBDModel>");
    ASSERT_EQ(reader.Model.PageCount(), 1);
    EXPECT_EQ(reader.Model.CurrentPage(), reader.Model.Page(0)) << "an absent ActivePage is the first page";
    const auto& o = TvDBDModel::OptionsOf(reader.Model.Page(0));
    EXPECT_EQ(o.Notation(), mnIE);
    EXPECT_TRUE(o.ShowEntIcons());
    EXPECT_FALSE(o.ShowAttrIcons());
    // Neither ShowAttrInfo nor ShowOnlyNames is in the text, and their defaults differ: the first
    // is on and the second is off.
    EXPECT_TRUE(o.ShowAttrInfo());
    EXPECT_FALSE(o.ShowOnlyNames());
    EXPECT_EQ(o.GridXSize(), 10) << "a grid step of 0 is 10";
    EXPECT_EQ(o.GridYSize(), 20);
    EXPECT_EQ(o.AreaL().Right, 5000);

    TReader empty;
    // A file without pages is valid and leaves the model with none, so the page that the reader
    // started with goes too. Saving then writes a single closed root element without an
    // ActivePage, as there is no page to name.
    LoadDiagramFromBytes(empty.Model, "<VDBDModel Version=\"1\"/>");
    EXPECT_EQ(empty.Model.PageCount(), 0);
    EXPECT_EQ(SaveDiagramToBytes(empty.Model), "<?xml version=\"1.0\"?>\n<VDBDModel Version=\"1\"/>\n");

    TReader broken;
    // An empty ActivePage is an error although a missing one means the first page. Other
    // attributes are more lenient: an empty ShowAttrInfo takes its default.
    QByteArray text = QByteArray("<VDBDModel ActivePage=\"\">") + page + "</VDBDModel>";
    EXPECT_THROW(LoadDiagramFromBytes(broken.Model, text), EConvertError) << "an empty ActivePage";
    // Only the Notation attribute is cut from the copy of the page, so the exception can come from
    // nothing else.
    text = QByteArray("<VDBDModel>") + QByteArray(page).replace("Notation=\"1\"", "") + "</VDBDModel>";
    EXPECT_THROW(LoadDiagramFromBytes(broken.Model, text), EConvertError) << "a required Notation";
}

// These inputs fail as documents, before any page is read, so the model must be left as it was.
// Errors in single values are found later, while pages are being built, and do leave a partly
// loaded model.
TEST(DiagramFile, RefusesWhatIsNotADiagramBeforeTouchingTheModel)
{
    TShowcase host;
    const int objects = host.Page->TopObjectCount();
    struct {
        const char* Name;
        QByteArray Text;
        const char* Message;
    } const cases[] = {
        {"not XML", "<VDBDModel><ModelPage>", "Line: 1"},
        {"another root", "<?xml version=\"1.0\"?><Diagram/>", "'Diagram'"},
        {"a document type", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><VDBDModel/>", "document type"},
        {"empty", "", ""},
        {"deep",
         QByteArray("<VDBDModel>") + QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100)
             + "</VDBDModel>",
         "nested too deeply"},
    };
    for (const auto& c : cases) {
        try {
            LoadDiagramFromBytes(host.Model, c.Text);
            // Reached only when the load did not throw. An exception of another type would pass
            // the handler and fail the test as well.
            ADD_FAILURE() << c.Name;
        } catch (const EError& e) {
            EXPECT_TRUE(MessageOf(e).contains(c.Message)) << c.Name << ": " << MessageOf(e).toStdString();
        }
        // The same host serves all cases, so a case that changed the model would also show in
        // those after it.
        EXPECT_EQ(host.Model.PageCount(), 1) << c.Name;
        EXPECT_EQ(host.Page->TopObjectCount(), objects) << c.Name;
    }
}

// Puts unknown elements, missing attributes, extreme numbers and doubled entries into one file.
// The load must get to the end, report only what the database lacks, and bring the remaining
// values into a usable range.
TEST(DiagramFile, AHandMadeFileWithUnknownMissingAndHostileValuesLoadsWhatItCan)
{
    // The two FK_DEPTNO elements carry no ratios and announce 0 and 1 points, and the load accepts
    // that. With two points a relation without its ratios stops the load, as
    // RelationsNeedTheirRatiosWhereVirtualRelationsTakeDefaults shows.
    const QByteArray text = R"(<?xml version="1.0"?>
<VDBDModel ActivePage="7" Version="99" Stranger="yes">
  <Unknown><Deeper/></Unknown>
  <ModelPage Name="Hand made" GUID="not a guid">
    <Options Notation="42" ShowEntIcons="true" ShowAttrIcons="true" BringFocusedToFront="false" DrawPKFirst="true"
             PrnLeftMargin="" ShowAttrInfo="">
      <Style Object="table"><Colors Color="16711680" TextColor="0"/><Font Name="Serif" Size="9"/></Style>
      <Style Object="Nonsense"><Colors Color="1" TextColor="2"/><Font Size="3"/></Style>
      <Grid DrawGrid="false" SnapToGrid="true" GridXSize="10" GridYSize="10"/>
      <Area MinX="0" MinY="0" MaxX="10000" MaxY="10000"/>
    </Options>
    <ViewPorts><ViewPort Zoom="0" XOrg="-5" YOrg="2147483647" Name="Main"/></ViewPorts>
    <PageMetadata>
      <Table Name="GONE" PointLX="10" PointLY="10" WidthL="100" HeightL="100"/>
      <Table Name="DEPT" PointLX="-2147483648" PointLY="20" WidthL="-50" HeightL="2147483647" FontColor="1"/>
      <Table Name="EMP" PointLX="400" PointLY="20" WidthL="150" HeightL="80"/>
      <Relation Name="FK_DEPTNO" PKTable="EMP" FKTable="DEPT" PointsCount="0"/>
      <Relation Name="FK_NOWHERE" PKTable="EMP" FKTable="GONE" PointsCount="2"/>
      <Relation Name="FK_DEPTNO" PKTable="EMP" FKTable="DEPT" PointsCount="1">
        <RelationLink ParentAttribute="NO_SUCH_COLUMN" ChildAttribute="DEPTNO"/><Point PointLX="1" PointLY="1"/>
      </Relation>
      <Relation Name="FK_UNKNOWN" PKTable="EMP" FKTable="DEPT" PointsCount="1"><Point PointLX="1" PointLY="1"/>
      </Relation>
      <Comment PointLX="5" PointLY="600" WidthL="120" HeightL="40" Comments="&lt;script&gt;&#10;&amp;"/>
      <VirtualRelation PKTable="EMP" RefTableName="DEPT" PointsCount="2" BeginSide="9" BeginRatio="7,5"
                       PointLX="0" PointLY="0"><Point PointLX="0" PointLY="0"/><Point PointLX="5" PointLY="0"/>
      </VirtualRelation>
    </PageMetadata>
  </ModelPage>
</VDBDModel>
)";
    TReader reader;
    LoadDiagramFromBytes(reader.Model, text);
    // FK_UNKNOWN is reported because both of its tables are there but the database has no such
    // key. FK_NOWHERE brings no report of its own, as its end GONE has already been reported. The
    // column that does not exist in a RelationLink passes silently.
    EXPECT_EQ(reader.Errors, QStringList({"-1 GONE", "-1 FK_UNKNOWN"}));
    ASSERT_EQ(reader.Model.PageCount(), 1);
    TvDBDCustomModelPage* page = reader.Model.Page(0);
    EXPECT_EQ(page->Name(), "Hand made");
    EXPECT_EQ(TvDBDModel::OptionsOf(page).Style(vdbdTable).BackgroundColor(), TColor(16711680))
        << "kinds match in any case";
    // The file gives 42, which is no known notation, and this is the value used instead.
    EXPECT_EQ(TvDBDModel::OptionsOf(page).Notation(), mnIDEF1x);
    EXPECT_TRUE(TvDBDModel::OptionsOf(page).ShowAttrInfo()) << "an empty choice takes its default";
    ASSERT_EQ(page->ViewPortCount(), 1);
    EXPECT_GT(page->ViewPort(0)->Zoom(), 0) << "a zoom of 0 is kept in the window's range";
    TvDBDTable* dept = reader.Model.FindTable(page, "DEPT");
    TvDBDTable* emp = reader.Model.FindTable(page, "EMP");
    ASSERT_TRUE(dept && emp);
    EXPECT_EQ(emp->SizeRect().Width(), 154) << "the file's width and 4";
    EXPECT_EQ(emp->SizeRect().Left, 400);
    EXPECT_FALSE(emp->HideSubItems()) << "a table without the attribute shows its columns";
    // The file asks for -2147483648 and the box lands at -1048576. At the limit of an int,
    // subtracting a width or a margin would overflow.
    EXPECT_EQ(dept->SizeRect().Left, -(1 << 20)) << "a place far off is kept, within what arithmetic on it allows";
    EXPECT_EQ(dept->FontColor(), TvDBDModel::OptionsOf(page).Style(vdbdTable).Font().Color)
        << "a style record without all six attributes is not applied";
    // FK_DEPTNO stands in the file twice and FK_UNKNOWN once, yet the count is still that of the
    // database: elements of the file neither add to these relations nor remove them.
    ASSERT_EQ(emp->ChildRelations().size(), 2u) << "the database's relations stay, with computed routes";
    int notes = 0;
    for (TvDBDFloatObject* o : page->TopObjects())
        if (auto* note = dynamic_cast<TvDBDComment*>(o)) {
            ++notes;
            // The reference &#10; comes back as a single line feed. No carriage return is put in
            // front of it.
            EXPECT_EQ(note->NoteText(), "<script>\n&");
            EXPECT_EQ(note->Width(), 150) << "a note is at least 150 wide";
        }
    EXPECT_EQ(notes, 1);
}

// The virtual relation announces three points and has one. The load throws only when it gets
// there, and the page and the DEPT table read before it stay in the model. Code that catches the
// exception must expect a partly filled model.
TEST(DiagramFile, APointCountBeyondThePointsStopsTheLoadWithWhatWasRead)
{
    TReader reader;
    const QByteArray text = R"(<VDBDModel><ModelPage Name="P"><Options Notation="0" ShowEntIcons="1" ShowAttrIcons="1"
        BringFocusedToFront="0" DrawPKFirst="1"><Grid DrawGrid="1" SnapToGrid="1" GridXSize="10" GridYSize="10"/>
        <Area MinX="0" MinY="0" MaxX="100" MaxY="100"/></Options><PageMetadata>
        <Table Name="DEPT" PointLX="0" PointLY="0" WidthL="10" HeightL="10"/>
        <VirtualRelation PKTable="DEPT" RefTableName="DEPT" PointsCount="3" PointLX="0" PointLY="0"><Point
        PointLX="1" PointLY="1"/></VirtualRelation></PageMetadata></ModelPage></VDBDModel>)";
    EXPECT_THROW(LoadDiagramFromBytes(reader.Model, text), EConvertError);
    ASSERT_EQ(reader.Model.PageCount(), 1);
    EXPECT_TRUE(reader.Model.FindTable(reader.Model.Page(0), "DEPT"));
}

// Starts a record of the older layout with its tag, two bytes with the low one first: 16 becomes
// 10 00 in hex. The body follows directly, without a length, so the reader has to know the size
// from the tag.
QByteArray Record(quint16 tag, const QByteArray& body = {})
{
    QByteArray bytes(2, 0);
    bytes[0] = char(tag & 0xFF);
    bytes[1] = char(tag >> 8);
    return bytes + body;
}

// Four bytes with the low one first: 300 becomes 2C 01 00 00. The mask keeps one byte of each
// shift, so -1 gives four bytes of FF, which the test of spoilt name lengths relies on.
QByteArray Int32(qint32 v)
{
    QByteArray bytes(4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((v >> (8 * i)) & 0xFF);
    return bytes;
}

// A name is its length in bytes followed by the bytes, without an end mark: "EMP" becomes 03 00 00
// 00 45 4D 50.
QByteArray Name(const QByteArray& name)
{
    return Int32(qint32(name.size())) + name;
}

// A 16-bit number has the same two bytes as a tag, so a record without a body serves for it.
QByteArray Int16(quint16 v)
{
    return Record(v);
}

TEST(DiagramFile, ReadsTheOlderRecordLayout)
{
    // The stream opens with tag 2 and ends with tag 0. A box record has a name, x and y in 16 bits
    // each, and 18 further bytes, zero here. A relation record has its own name and that of the
    // child table, two 16-bit numbers, and a count of pairs of 32-bit numbers: 1 is followed by 5
    // and 6, and 0 by nothing.
    const QByteArray stream =
        Record(2, Int32(0)) + Record(1, "xx") + Record(99)
        + Record(16, Name("DEPT") + Int16(40) + Int16(50) + QByteArray(18, 0))
        + Record(16, Name("EMP") + Int16(300) + Int16(50) + QByteArray(18, 0))
        + Record(16, Name("GONE") + Int16(1) + Int16(1) + QByteArray(18, 0))
        + Record(32, Name("FK_DEPTNO") + Name("EMP") + Int16(2) + Int16(0) + Int32(1) + Int32(5) + Int32(6))
        + Record(32, Name("FK_MISSING") + Name("EMP") + Int16(2) + Int16(0) + Int32(0)) + Record(0);
    TReader reader;
    LoadDiagramFromBytes(reader.Model, stream);
    EXPECT_EQ(reader.Errors, QStringList({"-1 GONE", "-1 FK_MISSING"}));
    ASSERT_EQ(reader.Model.PageCount(), 1);
    TvDBDTable* dept = reader.Model.FindTable(reader.Model.Page(0), "DEPT");
    ASSERT_TRUE(dept);
    EXPECT_EQ(dept->GetBasePoint(), QPoint(40, 50));
    EXPECT_EQ(reader.Model.FindTable(reader.Model.Page(0), "EMP")->ChildRelations().size(), 2u)
        << "a relation that adding its table brought is not made twice";

    TReader cut;
    // The cut falls inside the DEPT record. The three records before it take 6 + 4 + 2 = 12 bytes,
    // its tag, name and place reach 26, and of the 18 bytes after them only 4 are left.
    EXPECT_THROW(LoadDiagramFromBytes(cut.Model, stream.left(30)), EFileError);
    // A name of a negative length or one longer than the file is a spoilt file.
    for (const qint32 length : {-1, -4, 1000}) {
        TReader spoilt;
        const QByteArray bytes =
            Record(2, Int32(0))
            + Record(16, Int32(length) + Int16(40) + Int16(50) + QByteArray(18, 0) + Int16(0) + Int16(0)) + Record(0);
        EXPECT_THROW(LoadDiagramFromBytes(spoilt.Model, bytes), EFileError) << length;
    }
    TReader xml;
    QByteArray other = stream;
    // The first byte selects the reader: 2 means the older records, and anything else goes to the
    // XML parser. That is why the exception is an EConvertError here and not the EFileError of a
    // spoilt record.
    other[0] = 3;
    EXPECT_THROW(LoadDiagramFromBytes(xml.Model, other), EConvertError) << "any other first byte is XML";
}

// The three box records differ only in their tag: 16 brings a table, 48 a stored procedure and 64
// a view. The searches by the wrong kind make sure that an object was not entered as one of
// another kind.
TEST(DiagramFile, AnOlderRecordOfEachKindOfBoxBringsABoxOfThatKind)
{
    TDiagramHost host;
    host.Tables["DEPT"] = {{"DEPTNO", "NUMBER", true, true}};
    host.Procs["RAISE_SAL"] = {{"AMOUNT", "NUMBER"}};
    host.Views["DEPT_V"] = {{"DEPTNO", "NUMBER"}};
    const QByteArray stream = Record(2, Int32(0)) + Record(16, Name("DEPT") + Int16(40) + Int16(50) + QByteArray(18, 0))
                              + Record(48, Name("RAISE_SAL") + Int16(300) + Int16(50) + QByteArray(18, 0))
                              + Record(64, Name("DEPT_V") + Int16(40) + Int16(300) + QByteArray(18, 0)) + Record(0);
    LoadDiagramFromBytes(host.Model, stream);
    TvDBDCustomModelPage* page = host.Model.Page(0);
    ASSERT_TRUE(host.Model.FindTable(page, "DEPT"));
    TvDBDStoredProc* proc = host.Model.FindProc(page, "RAISE_SAL");
    ASSERT_TRUE(proc);
    EXPECT_EQ(proc->GetBasePoint(), QPoint(300, 50));
    EXPECT_FALSE(host.Model.FindView(page, "RAISE_SAL"));
    TvDBDView* view = host.Model.FindView(page, "DEPT_V");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetBasePoint(), QPoint(40, 300));
    EXPECT_FALSE(host.Model.FindProc(page, "DEPT_V"));
}

TEST(DiagramFile, AnOlderRecordLayoutCutAnywhereBeforeItsEndIsASpoiltFile)
{
    const QByteArray stream = Record(2, Int32(0)) + Record(1, "xx")
                              + Record(16, Name("DEPT") + Int16(40) + Int16(50) + QByteArray(18, 0)) + Record(0);
    // Tries each proper prefix, from half a tag up to the stream without its last byte. At 42 of
    // the 44 bytes the records are all whole and only the end record is missing, and that counts
    // as spoilt too. Length 0 is left out, because without a first byte the input is not taken for
    // the older layout.
    for (qsizetype length = 1; length < stream.size(); ++length) {
        TReader reader;
        EXPECT_THROW(LoadDiagramFromBytes(reader.Model, stream.left(length)), EFileError) << length;
    }
    TReader whole;
    LoadDiagramFromBytes(whole.Model, stream);
    EXPECT_TRUE(whole.Model.FindTable(whole.Model.Page(0), "DEPT"));
}

// The file has FK_DEPT for EMP, while the database has a key of that name for PROJ only. A search
// by name alone would take the relation of PROJ for the one in the file, so the child table has to
// match as well.
TEST(DiagramFile, AnOlderRecordOfAKeyGoneFromItsTableLeavesTheKeyOfThatNameOfAnotherTable)
{
    TDiagramHost host;
    QStringList errors;
    host.Model.OnError = [&](int code, const QString& text) { errors << QString("%1 %2").arg(code).arg(text); };
    host.Tables["DEPT"] = {{"DEPTNO", "NUMBER", true, true}};
    for (const char* child : {"EMP", "PROJ"})
        host.Tables[child] = {{"ID", "NUMBER", true, true}, {"DEPTNO", "NUMBER"}};
    // The database keeps the key of PROJ only; the file still has the one of EMP.
    host.ForeignKeys << test::THostForeignKey{"FK_DEPT", "PROJ", {"DEPTNO"}, "DEPT", {"DEPTNO"}};
    const QByteArray stream = Record(2, Int32(0)) + Record(1, "xx")
                              + Record(16, Name("DEPT") + Int16(40) + Int16(300) + QByteArray(18, 0))
                              + Record(16, Name("PROJ") + Int16(300) + Int16(50) + QByteArray(18, 0))
                              + Record(16, Name("EMP") + Int16(40) + Int16(50) + QByteArray(18, 0))
                              + Record(32, Name("FK_DEPT") + Name("EMP") + Int16(2) + Int16(0) + Int32(0)) + Record(0);
    LoadDiagramFromBytes(host.Model, stream);
    // The lost key is reported by its name only, and the load goes on.
    EXPECT_EQ(errors, QStringList({"-1 FK_DEPT"}));
    TvDBDTable* proj = host.Model.FindTable(host.Model.Page(0), "PROJ");
    ASSERT_TRUE(proj);
    ASSERT_EQ(proj->ChildRelations().size(), 1u);
    EXPECT_EQ(proj->ChildRelations().front()->ParentBox(), host.Model.FindTable(host.Model.Page(0), "DEPT"));
    EXPECT_TRUE(host.Model.FindTable(host.Model.Page(0), "EMP")->ChildRelations().empty());
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// Saving has to create the missing folders on the way, replace the whole content of an existing
// file, and write through a link to the file behind it.
TEST(DiagramFile, SavesIntoNewFoldersAndThroughALinkAndLoadsBack)
{
    TShowcase host;
    QTemporaryDir folder;
    const QString path = folder.filePath("new/folder/staff.ord");
    SaveDiagramToFile(host.Model, path);
    EXPECT_EQ(ReadFileBytes(path), SaveDiagramToBytes(host.Model));
    // Over a longer file nothing of the old one is left behind the new end.
    WriteFileSafely(path, QByteArray(3 * SaveDiagramToBytes(host.Model).size(), ' '));
    SaveDiagramToFile(host.Model, path);
    EXPECT_EQ(ReadFileBytes(path), SaveDiagramToBytes(host.Model));

    const QString target = folder.filePath("target.ord"), link = folder.filePath("link.ord");
    WriteFileSafely(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    SaveDiagramToFile(host.Model, link);
    // The link must still be a link and its target must have the new content. A save that put a
    // new file in the place of the link would fail here and leave "old" in the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFileBytes(target), SaveDiagramToBytes(host.Model));

    TReader reader;
    LoadDiagramFromBytes(reader.Model, ReadFileBytes(link));
    EXPECT_TRUE(reader.Model.FindTable(reader.Model.Page(0), "EMP"));
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

TEST(DiagramFile, TheOlderStyleSetGivesEveryBoxTheLookOfItsKind)
{
    const QByteArray text = R"(<?xml version="1.0"?>
<VDBDModel><ModelPage Name="Old"><Options Notation="0" ShowEntIcons="true" ShowAttrIcons="true"
  BringFocusedToFront="false" DrawPKFirst="true">
  <Style Object="Entity"><Colors Color="255" TextColor="65280"/><Font Name="Serif" Size="11"/></Style>
  <Style Object="EntitySelected"><Colors Color="16711680"/></Style>
  <Style Object="Attr"><Colors Color="1"/><Font Name="Mono" Size="7"/></Style>
  <Style Object="AttrSelected"/>
  <Grid DrawGrid="true" SnapToGrid="true" GridXSize="10" GridYSize="10"/>
  <Area MinX="0" MinY="0" MaxX="10000" MaxY="10000"/></Options>
  <PageMetadata><Table Name="DEPT" PointLX="10" PointLY="10" WidthL="100" HeightL="60" FontColor="99"
    FontSize="20" FontStyle="***" FontName="Other" PenColor="98" BrushColor="97"/></PageMetadata>
</ModelPage></VDBDModel>)";
    // The older set is told by its selected style, whatever the letter case of its name.
    for (const char* selected : {"EntitySelected", "ENTITYSELECTED"}) {
        SCOPED_TRACE(selected);
        TReader reader;
        // Each older style converts only the values that it gives: the others may be missing.
        LoadDiagramFromBytes(reader.Model, QByteArray(text).replace("EntitySelected", selected));
        TvDBDCustomModelPage* page = reader.Model.Page(0);
        const auto& o = TvDBDModel::OptionsOf(page);
        EXPECT_EQ(o.Style(vdbdView).BackgroundColor(), TColor(255)) << "Entity gives every box kind";
        EXPECT_EQ(o.Style(vdbdSelected).BackgroundColor(), TColor(16711680));
        EXPECT_EQ(o.Style(vdbdField).Font().Name, "Mono");
        EXPECT_NE(o.Style(vdbdField).BackgroundColor(), TColor(1)) << "Attr gives the font only";
        TvDBDTable* dept = reader.Model.FindTable(page, "DEPT");
        ASSERT_TRUE(dept);
        // The table element gives a complete look of its own, with brush 97 and font "Other".
        // Under the older style set it is passed over, and the box takes the colour and font of
        // the Entity style.
        EXPECT_EQ(dept->BrushColor(), TColor(255));
        EXPECT_EQ(dept->FontName(), "Serif");
    }
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// Follows the two column lists of a virtual relation through the file and checks that they do not
// change sides. PKTable names the start item, PROJECT, while FieldNames holds the columns of the
// end item, DEPT.
TEST(DiagramFile, AVirtualRelationKeepsItsColumnsOnTheirSidesAndNamesWithBlanksWhole)
{
    TShowcase host;
    TvDBDVirtualRelation* relation = LastVirtualRelation(*host.Page);
    ASSERT_TRUE(relation);
    // The first list holds the columns of the end item (DEPT), the second those of the start item (PROJECT).
    relation->SetFieldPairs({"DEPTNO", "LOC"}, {"PROJNO", "MAIN SITE"});
    // This name holds a comma and quotes but is one value and not a list, so it has to come back
    // whole.
    relation->RefDatabaseName = "Other, \"db\"";
    const QByteArray text = SaveDiagramToBytes(host.Model);
    const auto root = ParseXmlDocument(text);
    const TXmlElement* e = Find(*root, "VirtualRelation", "PKTable", "PROJECT");
    ASSERT_TRUE(e);
    EXPECT_EQ(*e->Attribute("RefTableName"), "DEPT");
    EXPECT_EQ(*e->Attribute("FieldNames"), "DEPTNO,LOC");
    // Without the quotes the blank would split the name, and the list would be read as the three
    // names PROJNO, MAIN and SITE.
    EXPECT_EQ(*e->Attribute("RefFieldNames"), "PROJNO,\"MAIN SITE\"");

    TReader reader;
    LoadDiagramFromBytes(reader.Model, text);
    const TvDBDVirtualRelation* copy = LastVirtualRelation(*reader.Model.Page(0));
    ASSERT_TRUE(copy);
    // The load replaced the reader's pages, so its tables are looked for on the page that the file brought.
    EXPECT_EQ(copy->BeginObject(), reader.Model.FindTable(reader.Model.Page(0), "PROJECT"));
    EXPECT_EQ(copy->EndObject(), reader.Model.FindTable(reader.Model.Page(0), "DEPT"));
    EXPECT_EQ(copy->ChildFieldNames(), QStringList({"DEPTNO", "LOC"}));
    EXPECT_EQ(copy->ParentFieldNames(), QStringList({"PROJNO", "MAIN SITE"}));
    EXPECT_EQ(copy->RefDatabaseName, "Other, \"db\"");
    EXPECT_EQ(copy->Name(), relation->Name());
}

// The two lists are paired by place, and an empty name means that the column on the other side has
// no partner. Dropping an empty name would shift the later pairs or leave the lists with different
// lengths.
TEST(DiagramFile, AVirtualRelationKeepsAColumnPairedWithAnUnnamedOneAcrossSaves)
{
    struct TCase {
        QStringList EndColumns, StartColumns;
    };
    // The cases put the empty name alone, first and last, and on either side. Alone is the
    // hardest: written as empty text, the list {""} would come back without any entry and PROJNO
    // would lose its place.
    for (const TCase& c : {TCase{{""}, {"PROJNO"}}, TCase{{"", "LOC"}, {"PROJNO", "TITLE"}}, TCase{{"DEPTNO"}, {""}},
                           TCase{{"DEPTNO", ""}, {"PROJNO", "TITLE"}}}) {
        SCOPED_TRACE((c.EndColumns.join("|") + " / " + c.StartColumns.join("|")).toStdString());
        // A diagram file may pair a column of one item with no column of the other.
        TShowcase host;
        TvDBDVirtualRelation* relation = LastVirtualRelation(*host.Page);
        ASSERT_TRUE(relation);
        relation->SetFieldPairs(c.EndColumns, c.StartColumns);
        const QByteArray text = SaveDiagramToBytes(host.Model);

        TReader reader;
        LoadDiagramFromBytes(reader.Model, text);
        const TvDBDVirtualRelation* copy = LastVirtualRelation(*reader.Model.Page(0));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->ChildFieldNames(), c.EndColumns);
        EXPECT_EQ(copy->ParentFieldNames(), c.StartColumns);
        // Loading takes the kinds one after another, so only the order of the elements may change.
        EXPECT_EQ(SortedWithoutIdentifiers(SaveDiagramToBytes(reader.Model)), SortedWithoutIdentifiers(text))
            << "the diagram opened and saved again is the same";
    }
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

/// A page of DEPT and EMP with one more element in its items.
QByteArray PageWith(const QByteArray& element)
{
    // The options and both tables are complete, so an exception during the load comes from the
    // inserted element. Both tables stand on the page, which gives a relation between EMP and DEPT
    // its two ends.
    return R"(<VDBDModel><ModelPage Name="P"><Options Notation="0" ShowEntIcons="1" ShowAttrIcons="1"
        BringFocusedToFront="0" DrawPKFirst="1"><Grid DrawGrid="1" SnapToGrid="0" GridXSize="10" GridYSize="10"/>
        <Area MinX="0" MinY="0" MaxX="2000" MaxY="2000"/></Options><PageMetadata>
        <Table Name="DEPT" PointLX="20" PointLY="20" WidthL="180" HeightL="90"/>
        <Table Name="EMP" PointLX="400" PointLY="20" WidthL="180" HeightL="130"/>)"
           + element + "</PageMetadata></ModelPage></VDBDModel>";
}

// The file gives FK_DEPTNO a second column pair, ENAME with DNAME, which is not among the columns
// of the key. It must still be there after loading and saving.
TEST(DiagramFile, AColumnPairThatTheFileGivesARelationBesideItsKeysIsKeptAcrossSaves)
{
    TShowcase host;
    const QByteArray link = R"(<RelationLink ParentAttribute="DEPTNO" ChildAttribute="DEPTNO"/>)";
    const QByteArray extra = R"(<RelationLink ParentAttribute="ENAME" ChildAttribute="DNAME"/>)";
    QByteArray text = SaveDiagramToBytes(host.Model);
    // The replacement below changes each occurrence, so there must be exactly one for the extra
    // pair to go into one relation only.
    ASSERT_EQ(text.count(link), 1);
    text.replace(link, link + extra);
    TReader reader;
    LoadDiagramFromBytes(reader.Model, text);
    const QByteArray again = SaveDiagramToBytes(reader.Model);
    // The pair of the key is known from the database and also stands in the file, but may be
    // written only once.
    EXPECT_EQ(again.count(link), 1);
    EXPECT_EQ(again.count(extra), 1) << again.toStdString();
}

TEST(DiagramFile, RelationsNeedTheirRatiosWhereVirtualRelationsTakeDefaults)
{
    // Begins with the bracket that closes the opening tag. The element texts below stop short of
    // it, so that each case can still add attributes between the two parts.
    const QByteArray points = R"(><Point PointLX="400" PointLY="60"/><Point PointLX="200" PointLY="60"/>)";
    const QByteArray relation = R"(<Relation Name="FK_DEPTNO" PKTable="EMP" FKTable="DEPT" PointLX="0" PointLY="0"
        BeginSide="0" EndSide="2" RelationType="1" PartParent="0" PartChild="1" ChildCardinality="-1"
        PointsCount="2" )";
    const QByteArray link = R"(<RelationLink ParentAttribute="DEPTNO" ChildAttribute="DEPTNO"/>)";
    const QByteArray virtualRelation =
        R"(<VirtualRelation RelName="V" PKTable="EMP" RefTableName="DEPT" PointLX="0" PointLY="0" PointsCount="2" )";
    // The two cases at 1 and 0 show that both ends of the range belong to it. A ratio of 1.5 lies
    // outside and is replaced by 0.5 without an error. Cases that do not load leave out Ratio and
    // Side, which are then zero and are not read.
    const struct {
        const char* Name;
        QByteArray Element;
        bool Loads;
        double Ratio;
        int Side;
    } cases[] = {
        {"relation", relation + R"(BeginRatio="0.25" EndRatio="0.5")" + points + link + "</Relation>", true, 0.25, 0},
        {"relation, other separator", relation + R"(BeginRatio="0,25" EndRatio="0,5")" + points + "</Relation>", true,
         0.25, 0},
        {"relation at the end of its side", relation + R"(BeginRatio="1" EndRatio="0.5")" + points + "</Relation>",
         true, 1, 0},
        {"relation at the start of its side", relation + R"(BeginRatio="0" EndRatio="0.5")" + points + "</Relation>",
         true, 0, 0},
        {"relation beyond its side", relation + R"(BeginRatio="1.5" EndRatio="0.5")" + points + "</Relation>", true,
         0.5, 0},
        {"relation without a ratio", relation + R"(EndRatio="0.5")" + points + "</Relation>", false},
        {"relation with an empty ratio", relation + R"(BeginRatio="" EndRatio="0.5")" + points + "</Relation>", false},
        {"virtual relation without sides or ratios", virtualRelation + points + "</VirtualRelation>", true, 0.5, 0},
        {"virtual relation", virtualRelation + R"(BeginSide="1" BeginRatio="0.25")" + points + "</VirtualRelation>",
         true, 0.25, 1},
        {"virtual relation with an empty side", virtualRelation + R"(BeginSide="")" + points + "</VirtualRelation>",
         false},
    };
    for (const auto& c : cases) {
        TReader reader;
        const QByteArray text = PageWith(c.Element);
        if (!c.Loads) {
            EXPECT_THROW(LoadDiagramFromBytes(reader.Model, text), EConvertError) << c.Name;
            continue;
        }
        LoadDiagramFromBytes(reader.Model, text);
        const TvDBDBaseRelation* found = nullptr;
        // The cast to the common base class finds relations of both sorts, and the name picks the
        // one under test from the others that the tables bring with them.
        for (TvDBDFloatObject* o : reader.Model.Page(0)->TopObjects())
            if (auto* r = dynamic_cast<TvDBDBaseRelation*>(o); r && (r->Name() == "V" || r->Name() == "FK_DEPTNO"))
                found = r;
        ASSERT_TRUE(found) << c.Name;
        EXPECT_DOUBLE_EQ(found->BeginRatio(), c.Ratio) << c.Name;
        EXPECT_EQ(found->BeginSide(), c.Side) << c.Name;
    }
}

} // namespace
} // namespace quillon
namespace quillon {
namespace {

// Selected objects are drawn in the selection colours. Saving must not pick these up, and after a
// load the look of an object must still be there once the selection is cleared.
TEST(DiagramFile, ASelectionChangesNeitherTheTextNorTheLookReadBack)
{
    TReader host;
    host.Model.AddTable(host.Page, "DEPT", {40, 40});
    TvDBDTable* emp = host.Model.AddTable(host.Page, "EMP", {340, 40});
    auto* note = TvDBDFloatObject::Create<TvDBDComment>(host.Page, nullptr);
    note->SetBasePoint({60, 320});
    // Hidden objects are left out of the saved text, so the note is made visible to be part of the
    // comparison.
    note->SetVisible(true);
    emp->SetBrushColor(TColor(0x00FFEEDD));
    const QByteArray unselected = SaveDiagramToBytes(host.Model);
    host.Page->SelectAll();
    host.Page->Select(host.Table("DEPT")->Row(1));
    EXPECT_EQ(SaveDiagramToBytes(host.Model), unselected)
        << "selected boxes and rows are written with their own sizes and colours, not those of the selection";

    TReader reader;
    LoadDiagramFromBytes(reader.Model, unselected);
    TvDBDCustomModelPage* page = reader.Model.Page(0);
    const auto& options = TvDBDModel::OptionsOf(page);
    TvDBDTable* copy = reader.Model.FindTable(page, "EMP");
    TvDBDTable* dept = reader.Model.FindTable(page, "DEPT");
    ASSERT_TRUE(copy && dept);
    // The selected round comes first, so the second one also shows that clearing the selection
    // brings back the stored colour of the table and the kind's colour of the row.
    for (bool selected : {true, false}) {
        page->ClearSelection();
        if (selected) {
            page->Select(copy);
            page->Select(dept->Row(1));
        }
        EXPECT_EQ(copy->CaptionBox()->BrushColor(),
                  selected ? options.Style(vdbdSelected).BackgroundColor() : TColor(0x00FFEEDD));
        EXPECT_EQ(dept->Row(1)->BrushColor(), selected ? options.Style(vdbdSelected).BackgroundColor()
                                                       : dept->Row(1)->GetStyle().BackgroundColor());
    }
}

} // namespace
} // namespace quillon
namespace quillon {
namespace {

/// The points of every relation on the page, in page order.
QList<QPolygon> RelationPaths(TvDBDCustomModelPage* page)
{
    // Collects the routes of foreign-key and virtual relations alike, in absolute coordinates.
    // Comparing two such lists notices a moved point as well as a changed order.
    QList<QPolygon> paths;
    for (TvDBDFloatObject* o : page->TopObjects())
        if (auto* relation = dynamic_cast<TvDBDConnector*>(o)) {
            QPolygon points;
            for (int i = 0; i < relation->PointCount(); ++i)
                points << relation->GetPointAbs(i);
            paths << points;
        }
    return paths;
}

// Selects one box after another and compares routes and text both while it is selected and
// afterwards. The text is compared with its identifiers and in its order, so a selection may not
// reorder the page in the file either.
TEST(DiagramFile, SelectingAndDeselectingABoxLeavesTheRelationsAndTheTextAsTheyWere)
{
    TShowcase host;
    const QList<QPolygon> paths = RelationPaths(host.Page);
    ASSERT_EQ(paths.size(), 5);
    const QByteArray text = SaveDiagramToBytes(host.Model);
    // The boxes are gathered before the first selection, so the loop below does not walk the list
    // of the page while selecting works on that page.
    std::vector<TvDBDFloatObject*> boxes;
    for (TvDBDFloatObject* o : host.Page->TopObjects())
        if (!dynamic_cast<TvDBDConnector*>(o))
            boxes.push_back(o);
    for (TvDBDFloatObject* box : boxes) {
        const std::string name = box->GetName().toStdString();
        host.Page->Select(box);
        ASSERT_TRUE(box->Selected()) << name;
        EXPECT_EQ(RelationPaths(host.Page), paths) << name << " selected";
        EXPECT_EQ(SaveDiagramToBytes(host.Model), text) << name << " selected";
        host.Page->ClearSelection();
        EXPECT_EQ(RelationPaths(host.Page), paths) << name << " deselected";
        EXPECT_EQ(SaveDiagramToBytes(host.Model), text) << name << " deselected";
    }
}

// Hides a view and a note of the showcase before saving. The file then has neither of them, so
// they are absent after loading, not merely invisible.
TEST(DiagramFile, WhatIsHiddenIsNotSaved)
{
    TShowcase host;
    TvDBDCustomModelPage* page = host.Page;
    TvDBDFloatObject* note = nullptr;
    for (TvDBDFloatObject* o : page->TopObjects())
        if (dynamic_cast<TvDBDComment*>(o))
            note = o;
    ASSERT_TRUE(note);
    ASSERT_TRUE(host.Model.FindView(page, "EMP_DETAILS"));
    host.Model.FindView(page, "EMP_DETAILS")->SetVisible(false);
    note->SetVisible(false);
    TReader reader;
    LoadDiagramFromBytes(reader.Model, SaveDiagramToBytes(host.Model));
    TvDBDCustomModelPage* read = reader.Model.Page(0);
    EXPECT_FALSE(reader.Model.FindView(read, "EMP_DETAILS"));
    EXPECT_TRUE(reader.Model.FindTable(read, "EMP")) << "the boxes shown are saved";
    for (TvDBDFloatObject* o : read->TopObjects())
        EXPECT_FALSE(dynamic_cast<TvDBDComment*>(o)) << "the hidden note";
}

TEST(DiagramFile, APageKeepsEachOfItsPrintOptions)
{
    TShowcase host;
    TvDBDPrintOptions& p = host.Page->PrintOptions();
    // This has to be a copy made before the changes, because p refers to the options of the page
    // itself.
    const TvDBDPrintOptions defaults = p;
    // The four margins get four different values, so that two attributes exchanged in writing or
    // reading would show. The switches are set against one another for the same reason.
    p.LeftMargin = 11;
    p.RightMargin = 12;
    p.TopMargin = 13;
    p.BottomMargin = 14;
    p.PrintZoom = 75;
    p.PagesHorz = 2;
    p.PagesVert = 3;
    p.TopColAlign = print_align::Right | print_align::WordBreak;
    p.BotColAlign = print_align::Bottom;
    p.PageFrom = 2;
    p.PageTo = 5;
    p.TopColText = "Top";
    p.BotColText = "Bottom #PAGE";
    p.PrintSelected = true;
    p.PrintAllPages = false;
    p.PageArrange = true;
    p.ShowBounds = false;
    p.SkipEmptyPages = true;
    TReader reader;
    LoadDiagramFromBytes(reader.Model, SaveDiagramToBytes(host.Model));
    const TvDBDPrintOptions& read = reader.Model.Page(0)->PrintOptions();
    EXPECT_TRUE(read == p);
    // Three of the switches are compared singly as well, so that their check does not hang on the
    // equality operator alone.
    EXPECT_EQ(read.SkipEmptyPages, true);
    EXPECT_EQ(read.PrintAllPages, false);
    EXPECT_EQ(read.ShowBounds, false);

    // And the options at their defaults come back as such.
    host.Page->PrintOptions() = defaults;
    TReader plain;
    LoadDiagramFromBytes(plain.Model, SaveDiagramToBytes(host.Model));
    EXPECT_TRUE(plain.Model.Page(0)->PrintOptions() == defaults);
}

// The root counts as the first level, so 64 nested elements are accepted and 65 are refused. The
// limit keeps deeply nested input from driving recursive code, such as a walk over the tree, into
// ever deeper calls.
TEST(XmlTree, HoldsSixtyFourLevelsOfElementsAndRefusesOneMore)
{
    const auto nested = [](int levels) {
        return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels);
    };
    EXPECT_EQ(ParseXmlDocument(nested(MaxXmlDepth))->Name(), "a");
    EXPECT_THROW(ParseXmlDocument(nested(MaxXmlDepth + 1)), EConvertError);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// Gives one table a look that differs from its kind in all six values and follows it through the
// record, the file and the load. The values are concrete and not the ones that stand for the kind.
TEST(DiagramFile, AnObjectsOwnLookIsWrittenAndReadBackAsItIs)
{
    TShowcase host;
    TvDBDTable* dept = host.Table("DEPT");
    const TvDBDObjectAttr& kind = dept->GetStyle();
    // Name and size are derived from those of the kind, so they differ from it whatever the kind
    // holds. Equal values would be recorded as "as the kind" and would not test anything.
    dept->SetFontName(kind.Font().Name + "X");
    dept->SetFontSize(kind.Font().Size + 5);
    dept->SetFontColor(TColor(0x102030));
    // The mask keeps the three lowest style bits, and the exclusive or flips italic, so the result
    // differs from the kind whether its font is italic or not.
    dept->SetFontStyle((kind.Font().Style & 7) ^ fsItalic);
    dept->SetPenColor(TColor(0x405060));
    dept->SetBrushColor(TColor(0x708090));
    const TvDBDItemStyle r = GetStyleRecord(*dept, kind);
    EXPECT_EQ(r.FontName, kind.Font().Name + "X");
    EXPECT_EQ(r.FontSize, kind.Font().Size + 5);
    EXPECT_EQ(r.FontColor, TColor(0x102030));
    EXPECT_EQ(r.PenColor, TColor(0x405060));
    EXPECT_EQ(r.BrushColor, TColor(0x708090));

    TReader reader;
    LoadDiagramFromBytes(reader.Model, SaveDiagramToBytes(host.Model));
    const TvDBDTable* read = reader.Model.FindTable(reader.Model.Page(0), "DEPT");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->FontName(), dept->FontName());
    EXPECT_EQ(read->FontSize(), dept->FontSize());
    EXPECT_EQ(read->FontColor(), dept->FontColor());
    EXPECT_EQ(read->FontStyle() & 7, dept->FontStyle() & 7);
    EXPECT_EQ(read->PenColor(), dept->PenColor());
    EXPECT_EQ(read->BrushColor(), dept->BrushColor());
    // Another box of the same kind keeps the kind's look.
    const TvDBDTable* emp = reader.Model.FindTable(reader.Model.Page(0), "EMP");
    ASSERT_TRUE(emp);
    // Compared with the kind in the host that wrote the file, so this also shows that the styles
    // of the kinds came through, and that the look of DEPT did not spread to other tables.
    EXPECT_EQ(emp->FontName(), kind.Font().Name);
    EXPECT_EQ(emp->FontSize(), kind.Font().Size);
    EXPECT_EQ(emp->PenColor(), kind.PenColor());
}

} // namespace
} // namespace quillon
