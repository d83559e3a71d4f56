/*
 * Pins down the text and number conversions of the metadata code by comparing results with fixed
 * expected values: names, SQL and DDL text, data types, server versions, sizes and blob
 * references. Most tests run a table of inputs and expected results through one or two functions,
 * so a new case is usually a new row. The blob test instead works on files in a temporary path,
 * and its order matters: data is committed before it is read back, and a later step overwrites the
 * file that the loop left behind. The tests share no fixture or variables.
 */
#include "dataset/value.h"
#include "metadata/core/data_types.h"
#include "metadata/core/names.h"
#include "metadata/core/ora_meta.h"
#include "metadata/core/sql_format.h"
#include "metadata/core/versions.h"
#include "metadata/extract/blob_file.h"
#include "metadata/triggers/trigger.h"
#include "support/testing.h"

namespace quillon::test {
namespace {

TEST(Names, AreQuotedOnlyWhereOracleNeedsIt)
{
    // Strict is the form in which every name that Oracle would not read back unchanged is quoted;
    // Typed leaves plain lower-case names alone, as a user would type them. The two differ in the
    // emp row only. A reserved word is quoted in both forms, yet USER under the owner PUBLIC stays
    // plain. Text that starts and ends with quotes counts as already quoted only if the quotes
    // between them are paired; otherwise the whole text becomes one name with every quote doubled.
    // An empty name gives an empty result even when an owner is given.
    const struct {
        QString Name, Owner, Strict, Typed;
    } cases[] = {
        {"EMP$#_1", "SCOTT", "SCOTT.EMP$#_1", "SCOTT.EMP$#_1"},
        {"emp", "scott", R"("scott"."emp")", "scott.emp"},
        {"order", "", R"("order")", R"("order")"},
        {"USER", "PUBLIC", "PUBLIC.USER", "PUBLIC.USER"},
        {"1A", "A B", R"("A B"."1A")", R"("A B"."1A")"},
        {"ÄB", "", R"("ÄB")", R"("ÄB")"},
        {R"("a b")", "", R"("a b")", R"("a b")"},
        {R"("a"; DROP TABLE "b")", "", R"("""a""; DROP TABLE ""b""")", R"("""a""; DROP TABLE ""b""")"},
        {"", "SCOTT", "", ""},
    };
    for (const auto& [name, owner, strict, typed] : cases) {
        EXPECT_EQ(QuoteQualifiedName(name, owner), strict);
        EXPECT_EQ(QuoteTypedName(name, owner), typed);
    }
    // Points and the at sign belong to a link name, so they do not force quotes; a space or a
    // semicolon does.
    EXPECT_EQ(QuoteLinkName("sales.example@hq"), "sales.example@hq");
    EXPECT_EQ(QuoteLinkName("L; DROP"), R"("L; DROP")");
    // This function quotes both parts whether they need it or not. It splits at a point outside
    // quotes and does not quote a quoted part twice, so the point in "a.b" stays inside the owner.
    // With no owner, neither an empty pair of quotes nor a leading point is written.
    EXPECT_EQ(QuoteOwnerAndName(R"("a.b".T)"), R"("a.b"."T")");
    EXPECT_EQ(QuoteOwnerAndName("SCOTT.EMP"), R"("SCOTT"."EMP")");
    EXPECT_EQ(QuoteOwnerAndName("EMP"), R"("EMP")");
    EXPECT_EQ(QuoteOwnerAndName("emp", "scott"), R"("scott"."emp")");
    EXPECT_EQ(QuoteOwnerAndName("EMP", ""), R"("EMP")");
    // Lower-case letters count as plain ones where the case does not matter; a reserved word does not.
    for (const auto& [name, quoted] :
         {std::pair{"emp_1", false}, {"Emp", false}, {"EMP", false}, {"1emp", true}, {"e mp", true}, {"order", true}})
        EXPECT_EQ(IdentifierNeedsQuotesAnyCase(name), quoted) << name;
}

TEST(Names, AreSplitAndFoundInSources)
{
    // Unquoted parts come back in upper case, a quoted part loses its quotes but keeps its case
    // and its point, and the argument list after the last part is dropped.
    const TNameParts parts = TOraMeta::ParseQualifiedName(R"(scott."My.Pkg".run(1, 2))", true, false);
    EXPECT_EQ((QStringList{parts.First, parts.Second, parts.Third}), (QStringList{"SCOTT", "My.Pkg", "RUN"}));
    // Here quotes are removed only where the name means the same without them, so "my pkg" keeps
    // its own because of the space and the lower case.
    EXPECT_EQ(TOraMeta::NormalizeRoutineName(R"("SCOTT"."my pkg"."RUN")"), R"(SCOTT."my pkg".RUN)");
    // A point inside quotes separates nothing; one that nothing follows neither.
    for (const auto& [qualified, owner, name] : {std::tuple{"SCOTT.FK.DEPT", "SCOTT", "FK.DEPT"},
                                                 {R"(SCOTT."FK.DEPT")", "SCOTT", R"("FK.DEPT")"},
                                                 {R"("A.B"."C.D")", R"("A.B")", R"("C.D")"},
                                                 {R"("A""."".B".C)", R"("A""."".B")", "C"},
                                                 {R"("A.B")", "", R"("A.B")"},
                                                 {"EMP", "", "EMP"},
                                                 {"EMP.", "", "EMP."}}) {
        // The two functions must agree on where the split falls: at the first separating point, so
        // SCOTT.FK.DEPT gives SCOTT and FK.DEPT. Quotes stay on both parts. A doubled quote does
        // not end a quoted name, which is why the points within "A""."".B" are passed over and the
        // split comes before C.
        EXPECT_EQ(ExtractQualifierPart(qualified), owner) << qualified;
        EXPECT_EQ(ExtractNamePart(qualified), name) << qualified;
    }
    // The stored form is the one the dictionary holds: upper case for a plain name, and for a
    // quoted one the text between the quotes with doubled quotes made single.
    EXPECT_EQ(StoredIdentifier("emp_list"), "EMP_LIST");
    EXPECT_EQ(StoredIdentifier(R"("Emp ""List""")"), R"(Emp "List")");
    // Positions count from 1. The comment and its line end take 11 characters, the literal 9 and
    // the space 1, so the real keyword begins at 22; the same word in the comment and in the
    // literal is skipped.
    EXPECT_EQ(TOraMeta::FindKeywordToken("-- wrapped\n'wrapped' Wrapped", "WRAPPED"), 22);
    // The header's own owner is replaced, not kept beside the new one. What follows the name is
    // set off by a space, as the next cases show with the bracket and the semicolon.
    EXPECT_EQ(TOraMeta::QualifySourceHeader("procedure hr.p is", "PROCEDURE", "SCOTT"), "procedure SCOTT.p is");
    EXPECT_EQ(TOraMeta::QualifySourceHeader("procedure SCOTT.p is", "PROCEDURE", "SCOTT"), "procedure SCOTT.p is");
    EXPECT_EQ(TOraMeta::QualifySourceHeader("procedure p(x number)", "PROCEDURE", "S"), "procedure S.p (x number)");
    // The name must start a new line here, because after "-- note" on the same line it would
    // become part of the comment.
    EXPECT_EQ(TOraMeta::QualifySourceHeader("procedure -- note\n p;", "procedure", "S"), "procedure -- note\r\nS.p ;");
    // A keyword inside a comment is no header, so the source comes back unchanged.
    EXPECT_EQ(TOraMeta::QualifySourceHeader("/* procedure p */", "procedure", "S"), "/* procedure p */");
    // Only a comment on the line that the name would join needs a line end.
    EXPECT_EQ(TOraMeta::QualifySourceHeader("procedure\n-- note\n p;", "procedure", "S"),
              "procedure\n-- note\r\nS.p ;");
    // The block comment already stands on a line of its own, so the name can follow it directly
    // and the original line end is kept.
    EXPECT_EQ(TOraMeta::QualifySourceHeader("procedure -- note\n /* c */ p;", "procedure", "S"),
              "procedure -- note\n /* c */ S.p ;");
}

TEST(FormatSQL, EscapesValuesInsideLiteralsOnly)
{
    // Whether a value is escaped depends on the quotes of the template alone: the apostrophe in
    // the unescaped O'A does not open a literal for what follows. Inserted text is not scanned
    // again, so the %s within the second value survives. A double percent sign gives one, and %0:s
    // and %1:s pick a value by its index, counted from 0.
    EXPECT_EQ(FormatSQL("%s = '%s' AND B LIKE 'x%%%0:s' OR %1:s", "O'A", "it's %s"),
              "O'A = 'it''s %s' AND B LIKE 'x%O''A' OR it's %s");
    // Two placeholders with one value is an error rather than a gap in the statement.
    EXPECT_THROW(FormatSQL("%s %s", "one"), EConvertError);
}

TEST(FormatDDLText, TidiesCodeAndLeavesTextsAlone)
{
    // The blank line inside the first statement goes, the semicolon on its own line moves up
    // behind B, and statements end up exactly one empty line apart, however many there were
    // before.
    EXPECT_EQ(FormatDDLText("A\r\n  \r\nB\r\n;C;  \r\n\r\n\r\n\r\nD;", true), "A\r\nB;\r\n\r\nC;\r\n\r\nD;");
    // Semicolons and blank lines inside literals, quoted names, q-quoted texts and comments must
    // survive. In q'[it's;]' the apostrophe does not end the text; only the closing bracket with a
    // quote does. The semicolon after "-- a; b" must stay on its own line, since moving it up
    // would make it part of the comment. Java source is kept whole, because its apostrophes and
    // semicolons do not follow SQL rules.
    for (const QString untouched : {"X 'a;b\r\n\r\n\r\n''c;' Y", "X \"a;b\" Y", "X q'[it's;]' Y", "X NQ'{it's;}' Y",
                                    "X nq'<a;b>' Y", "X Q'!it's;!' Y", "X /* a;\r\n \r\nb */ Y", "X -- a; b\r\n;",
                                    "CREATE JAVA SOURCE NAMED \"a\" AS\r\nint i; // it's\r\n\r\n\r\nint j;"})
        EXPECT_EQ(FormatDDLText(untouched, true), untouched);
    // The protection of Java source ends at the line with the lone slash: i;j before it stays as
    // it is, while B;C after it is split into statements.
    EXPECT_EQ(FormatDDLText("CREATE JAVA SOURCE NAMED A AS i;j\r\n/\r\nB;C", true),
              "CREATE JAVA SOURCE NAMED A AS i;j\r\n/\r\nB;\r\n\r\nC");
    // A statement that only names a Java source protects nothing after it.
    EXPECT_EQ(FormatDDLText("DROP JAVA SOURCE A;CREATE VIEW V AS SELECT 1 FROM DUAL;B;", true),
              "DROP JAVA SOURCE A;\r\n\r\nCREATE VIEW V AS SELECT 1 FROM DUAL;\r\n\r\nB;");
}

TEST(TriggerReferences, TakeEachNameOfTheClauseAndAQuotedOneAsItIs)
{
    // The names may come in any order. Unquoted ones turn into upper case, as Oracle would store
    // them, and a quoted one keeps both its case and its quotes.
    const TOraTriggerReferencesParser names(R"(referencing new as "New one" old as o parent as p)");
    EXPECT_EQ(names.NewName, "\"New one\"");
    EXPECT_EQ(names.OldName, "O");
    EXPECT_EQ(names.ParentName, "P");
    // A name that the clause leaves out is empty; no default such as NEW is filled in.
    EXPECT_EQ(TOraTriggerReferencesParser("REFERENCING OLD AS X").NewName, "");
}

TEST(DataTypes, AreWrittenWithTheSizesTheyTake)
{
    // A size left unset differs from zero: NUMBER with precision 10 and scale 0 gives
    // NUMBER(10,0), with precision 5 alone NUMBER(5). National types are counted in characters
    // anyway, so they get no CHAR suffix. A timestamp's scale of 6 is Oracle's default and is left
    // out, while 0 is written. A name that is no known type, such as XMLTYPE, gives an empty text.
    const std::tuple<QString, TOraTypeSize, QString> cases[] = {
        {"varchar2", {.Length = 20, .CharSemantics = true}, "VARCHAR2(20 CHAR)"},
        {"NVARCHAR2", {.Length = 20, .CharSemantics = true}, "NVARCHAR2(20)"},
        {"NUMBER", {.Length = 22, .Precision = 10, .Scale = 0}, "NUMBER(10,0)"},
        {"NUMBER", {.Precision = 5}, "NUMBER(5)"},
        {"NUMBER", {.Length = 22}, "NUMBER"},
        {"DATE", {.Length = 7}, "DATE"},
        {"TIMESTAMP(6) WITH TIME ZONE", {.Scale = 6}, "TIMESTAMP WITH TIME ZONE"},
        {"TIMESTAMP(0) WITH LOCAL TIME ZONE", {.Scale = 0}, "TIMESTAMP(0) WITH LOCAL TIME ZONE"},
        {"INTERVAL DAY(2) TO SECOND(3)", {.Precision = 2, .Scale = 3}, "INTERVAL DAY(2) TO SECOND(3)"},
        {"INTERVAL DAY(3) TO SECOND(1)", {.Precision = 3, .Scale = 1}, "INTERVAL DAY(3) TO SECOND(1)"},
        {"INTERVAL DAY(2) TO SECOND(0)", {.Precision = 2, .Scale = 0}, "INTERVAL DAY(2) TO SECOND"},
        {"INTERVAL YEAR(4) TO MONTH", {.Precision = 4}, "INTERVAL YEAR(4) TO MONTH"},
        {"XMLTYPE", {}, ""},
        // The dictionary gives every type a length, but only the types that take one show it.
        {"RAW", {.Length = 16, .CharSemantics = true}, "RAW(16)"},
        {"LONG RAW", {.Length = 0}, "LONG RAW"},
        {"LONG", {.Length = 0}, "LONG"},
        {"CHAR", {.Length = 1, .CharSemantics = true}, "CHAR(1 CHAR)"},
        {"NCHAR", {.Length = 1, .CharSemantics = true}, "NCHAR(1)"},
        {"UROWID", {.Length = 4000}, "UROWID(4000)"},
        {"ROWID", {.Length = 10}, "ROWID"},
        {"BLOB", {.Length = 4000}, "BLOB"},
        {"CLOB", {.Length = 4000}, "CLOB"},
        {"BFILE", {.Length = 530}, "BFILE"},
        {"BINARY_DOUBLE", {.Length = 8}, "BINARY_DOUBLE"},
        {"FLOAT", {.Length = 22, .Precision = 126}, "FLOAT"},
        {"TIMESTAMP(3)", {.Length = 11, .Scale = 3}, "TIMESTAMP(3)"},
    };
    // The name is first reduced to its type, whatever sizes stand inside it, as in TIMESTAMP(6)
    // WITH TIME ZONE; the numbers in the result are then written from the size structure.
    for (const auto& [name, size, text] : cases)
        EXPECT_EQ(FormatOraDataType(OraDataTypeFromColumnType(name), size), text);
    // The binary floating types came with 10.0, strings and raws of 32767 bytes after 12.0.
    EXPECT_EQ(OraBuiltInTypeList(92010).size(), 22);
    EXPECT_EQ(OraBuiltInTypeList(Oracle10g).size(), 24);
    // The larger limit does not start with the major version: 120000 still has the usual one, and
    // 121020 has 32767.
    for (const auto& [type, usual] : {std::pair{OraDataType::Raw, 2000}, {OraDataType::Varchar2, 4000}}) {
        EXPECT_EQ(OraDataTypeLimits(type, 121020).MaxSize, 32767);
        EXPECT_EQ(OraDataTypeLimits(type, 120000).MaxSize, usual);
        EXPECT_EQ(OraDataTypeLimits(type, 112040).MaxSize, usual);
    }
}

TEST(DataTypes, TakeTheSizesOfTheirKind)
{
    using enum OraDataType;
    // Length, precision and scale, as an editor offers them for each type.
    const std::tuple<OraDataType, bool, bool, bool> cases[] = {
        {Varchar2, true, false, false},
        {Raw, true, false, false},
        {Number, false, true, true},
        {Decimal, false, true, true},
        {Timestamp, false, false, true},
        {TimestampWithTimeZone, false, false, true},
        {IntervalYearToMonth, false, true, false},
        {IntervalDayToSecond, false, true, true},
        {Date, false, false, false},
        {LongRaw, false, false, false},
        {Integer, false, false, false},
    };
    for (const auto& [type, length, precision, scale] : cases) {
        // The three answers are compared as one tuple, so a failure shows them together, and the
        // type's name is added to tell which row failed.
        EXPECT_EQ(std::tuple(OraDataTypeHasLength(type), OraDataTypeHasPrecision(type), OraDataTypeHasScale(type)),
                  std::tuple(length, precision, scale))
            << FormatOraDataType(type).toStdString();
    }
}

TEST(Numbers, OfVersionsAndSizes)
{
    // The parts are weighted 10000, 1000, 100, 10 and 1, so 9.2.0.1.0 becomes 90000 + 2000 + 0 +
    // 10 + 0 = 92010. This keeps versions comparable as plain numbers.
    EXPECT_EQ(ParseServerVersion("9.2.0.1.0"), 92010);
    EXPECT_EQ(ParseServerVersion("12.1.0.2.0"), 121020);
    // Each part after the first has one digit only, so the 12 is cut to 9. Added in full it would
    // give 112052 and read as patch level 5.
    EXPECT_EQ(ParseServerVersion("11.2.0.4.12"), 112049);
    EXPECT_EQ(ParseServerVersion(""), 0);
    EXPECT_EQ(FormatServerVersion(102040), "10.2.0.4.0");
    // A unit is used only where the size divides evenly: 104857600 is 100 times 1024 times 1024,
    // while 1025 stays in bytes so that nothing is lost by rounding.
    EXPECT_EQ(TOraMeta::FormatByteSize("104857600"), "100M");
    EXPECT_EQ(TOraMeta::FormatByteSize("1025"), "1025");
    // The size arrives as text, so anything that is not a number is refused instead of being
    // passed on.
    EXPECT_THROW(TOraMeta::FormatByteSize("1; DROP"), EConvertError);
    // Gigabytes are the largest unit, so 2 to the power of 40 is written as 1024G.
    EXPECT_EQ(FormatStorageSize(Q_INT64_C(1) << 40), "1024G");
    // This is the published check value of the common CRC-32 for these nine digits.
    EXPECT_EQ(TOraMeta::GetStringCrc32("123456789"), 0xCBF43926);
}

TEST(BlobFile, GivesBackWhatWasWrittenAndRefusesForgedReferences)
{
    for (const bool compress : {false, true}) {
        const QString path = TempPath("blobs/data.blo");
        const QByteArray large(200'000, 'x');
        TBaseCompressedBlobFile writer(path, compress, 6);
        const QString first = writer.WriteBlob("abc", 16).Text();
        const QString second = writer.WriteBlob(large, 15).Text();
        writer.Commit();
        // A reference holds the offset and the stored size in hexadecimal, then the type number
        // given to WriteBlob. Uncompressed, abc lies at offset 0 with 3 bytes. In a compressed
        // file the first blob starts at 0x26, or 38, and the size is that of the packed data, 0x0B
        // or 11 bytes, not of the original text.
        EXPECT_EQ(first, compress ? ":h00000026_0000000B_16" : ":h00000000_00000003_16");

        // The reader is given only the path, so it has to learn from the file itself whether the
        // blobs are compressed.
        const TBaseCompressedBlobFile reader(path);
        // The blobs are read in the reverse of the order they were written in, since a reference
        // alone is enough to find its data.
        EXPECT_EQ(reader.ReadBlob(*TBlobReference::Parse(second)), large);
        EXPECT_EQ(reader.ReadBlob(*TBlobReference::Parse(first)), "abc");
        // The requested range runs far past the end of either file, so the read must throw rather
        // than return a shortened value.
        EXPECT_THROW(reader.ReadBlob({.Offset = 4, .Size = 1'000'000}), EFileError);
        if (compress) {
            // Offset 38 is where the first blob really begins, but 5 of its 11 bytes are not a
            // complete packed stream. The range lies within the file, so only the unpacking can
            // notice this.
            EXPECT_THROW(reader.ReadBlob({.Offset = 38, .Size = 5}), EFileError);
        }
    }
    // A value that cannot be read into the file fails the writing, and no reference is made.
    struct TUnreadable : ILargeObject {
        bool IsText() const override { return false; }
        qint64 Size() const override { return 3; }
        // The object reports a size of 3 first and fails only when its content is copied, so the
        // error arises in the middle of WriteBlob and has to reach the caller with its message
        // intact.
        void CopyTo(QIODevice&) const override { throw EFileError("the source is gone"); }
    };
    TBaseCompressedBlobFile failing(TempPath("blobs/failing.blo"), false, 0);
    EXPECT_THAT([&] { failing.WriteBlob(TUnreadable(), 15); },
                testing::ThrowsMessage<EFileError>(testing::HasSubstr("the source is gone")));
    // Over the longer file of the same name, a new one holds only what was written to it.
    TBaseCompressedBlobFile shorter(TempPath("blobs/data.blo"), false, 0);
    shorter.WriteBlob("abc", 16);
    shorter.Commit();
    // Without compression the file is nothing but the data, with no header before it, so its bytes
    // can be compared directly.
    EXPECT_EQ(ReadBytes(TempPath("blobs/data.blo")), "abc");
    // The leading colon and the type suffix are optional, and the H may be a capital. Nine
    // hexadecimal digits give an offset beyond 32 bits, which must not be cut off.
    EXPECT_EQ(TBlobReference::Parse("H100000000_00000010")->Offset, Q_INT64_C(1) << 32);
    // An ordinary bind variable can also begin with :h, so the text after it must match the whole
    // pattern before it counts as a reference.
    EXPECT_FALSE(TBlobReference::Parse(":hire_date"));
}

TEST(DataTypes, AreOfferedAsEachPlaceTakesThem)
{
    using enum OraDataType;
    // Turns the types into their written names, so that the checks below compare text and a
    // failure prints readable lists.
    const auto names = [](const QList<OraDataType>& types) {
        QStringList list;
        for (const OraDataType type : types)
            list += FormatOraDataType(type);
        return list;
    };
    const QStringList builtIn9 = names(OraBuiltInTypeList(Oracle9i));
    const QStringList builtIn10 = names(OraBuiltInTypeList(Oracle10g));
    EXPECT_EQ(builtIn10.size(), 24);
    EXPECT_EQ(builtIn10.first(), "CHAR");
    EXPECT_EQ(builtIn10.last(), FormatOraDataType(IntervalDayToSecond));
    // Binary floating-point numbers came with release 10.
    EXPECT_EQ(builtIn9.size(), 22);
    EXPECT_THAT(builtIn9, testing::Not(testing::Contains("BINARY_FLOAT")));
    EXPECT_THAT(builtIn10, testing::IsSupersetOf({"BINARY_FLOAT", "BINARY_DOUBLE"}));

    const QStringList ansi = names(OraAnsiTypeList());
    EXPECT_EQ(ansi.size(), 18);
    EXPECT_EQ(ansi.first(), FormatOraDataType(Character));
    EXPECT_EQ(ansi.last(), FormatOraDataType(Real));

    // The attributes of a type take no row identifiers; the key of a cluster no long or large values.
    const QStringList attributes = names(OraDataTypeList(Oracle10g));
    EXPECT_EQ(attributes.size(), 37);
    EXPECT_THAT(attributes,
                testing::IsSupersetOf({QString("CLOB"), QString("BINARY_FLOAT"), FormatOraDataType(Integer)}));
    // Contains compares whole entries, so UROWID would not be caught by the check for ROWID and
    // needs its own.
    EXPECT_THAT(attributes, testing::Not(testing::AnyOf(testing::Contains("ROWID"), testing::Contains("UROWID"))));
    // Unlike type attributes, cluster keys may be row identifiers, hence ROWID is expected here.
    // The list is asked for release 9, which has no BINARY_FLOAT.
    const QStringList clusterKeys = names(OraClusterColumnTypeList(Oracle9i));
    EXPECT_EQ(clusterKeys.size(), 31);
    EXPECT_THAT(clusterKeys, testing::IsSupersetOf({"VARCHAR2", "NUMBER", "ROWID"}));
    for (const char* type : {"LONG", "LONG RAW", "BLOB", "CLOB", "NCLOB", "BFILE", "BINARY_FLOAT"})
        EXPECT_THAT(clusterKeys, testing::Not(testing::Contains(type))) << type;

    // The checks sit on the borders: the first and last built-in types count, while the first and
    // last ANSI types and the empty value None do not.
    EXPECT_TRUE(IsOraBuiltInDataType(Char) && IsOraBuiltInDataType(IntervalDayToSecond));
    EXPECT_FALSE(IsOraBuiltInDataType(None) || IsOraBuiltInDataType(Character) || IsOraBuiltInDataType(Real));
}

TEST(DataTypes, PassArgumentsInTheClientsOwnTypes)
{
    // The bind types of the client library for the PL/SQL arguments of each type.
    const std::pair<const char*, int> cases[] = {{"CHAR", 97},
                                                 {"NCHAR", 97},
                                                 {"CHARACTER", 97},
                                                 {"NATIONAL CHAR", 97},
                                                 {"NUMBER", 4},
                                                 {"FLOAT", 4},
                                                 {"REAL", 4},
                                                 {"DATE", 12},
                                                 {"BINARY_INTEGER", 3},
                                                 {"DECIMAL", 3},
                                                 {"INT", 3},
                                                 {"RAW", 23},
                                                 {"LONG RAW", 23},
                                                 {"ROWID", 11},
                                                 {"UROWID", 11},
                                                 {"BLOB", 113},
                                                 {"CLOB", 112},
                                                 {"NCLOB", -112},
                                                 {"BFILE", 114},
                                                 {"BINARY_FLOAT", 100},
                                                 {"BINARY_DOUBLE", 101},
                                                 {"TIMESTAMP", 187},
                                                 {"TIMESTAMP WITH TIME ZONE", 188},
                                                 {"TIMESTAMP WITH LOCAL TIME ZONE", 232},
                                                 {"INTERVAL YEAR TO MONTH", 189},
                                                 {"INTERVAL DAY TO SECOND", 190},
                                                 {"VARCHAR2", 5},
                                                 {"NVARCHAR2", 5},
                                                 {"CHARACTER VARYING", 5},
                                                 {"ref cursor", 116},
                                                 {"NO SUCH TYPE", UnknownVariableType}};
    // Several names share one bind type, such as REAL with NUMBER and INT with DECIMAL. NCLOB has
    // the number of CLOB with a minus sign, so code that uses it must handle the sign. Lower-case
    // names are found too, and an unknown name gives UnknownVariableType instead of an exception.
    for (const auto& [name, type] : cases)
        EXPECT_EQ(OraArgumentVariableType(name), type) << name;
}

} // namespace
} // namespace quillon::test
