/*
 * Writes registry keys to an export file, compares its text, and reads files back into fresh
 * registries to see that the values survive. A fixture owns the temporary registry and the file,
 * and its Export method hands a writer to the test and returns the finished text. The file stays
 * on disk afterwards, so a test can import it next. Files composed by hand cover what the writer
 * does not produce, including faulty ones that must change nothing.
 */
#include "platform/registry_export.h"
#include "platform/support/temporary_registry.h"
#include "support/testing.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

// Leaves out the two bytes of the byte order mark and halves the rest, as a UTF-16 unit takes two
// bytes.
QString Utf16(const QByteArray& bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

class RegistryExport : public testing::Test {
protected:
    // The inner block destroys the writer and then the file before the bytes are read, so nothing
    // is left in a buffer. Every call truncates the file, so a second export replaces the first.
    QString Export(const std::function<void(TRegistrySerializer&)>& calls)
    {
        {
            QFile file(File);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            TRegistrySerializer writer(file);
            calls(writer);
        }
        return Utf16(ReadBytes(File));
    }

    // Keys made without naming a registry go to the temporary registry made last. A test that
    // creates a further one therefore starts from an empty store.
    TTemporaryRegistry Store;
    QTemporaryDir Folder;
    // Built from Folder, so it has to be declared after it.
    const QString File = Folder.filePath("settings.reg");
};

TEST_F(RegistryExport, TheHeaderSectionsAndValueKinds)
{
    TRegistryKey key("\\Software\\Test");
    key.WriteInteger("Ten", 10);
    key.WriteStrings("List", {"a", "b"});
    key.WriteInteger("Minus", -1);
    // The value is a backslash and a quotation mark. Both are escaped in the file, which makes
    // four characters between the quotes.
    key.WriteString("Odd", R"(\")");
    key.WriteBinary("None", {});
    key.WriteBinary("One", QByteArray(1, '\x7f'));

    // With no key exported the header is written all the same.
    EXPECT_EQ(Export([](auto&) {}), "Windows Registry Editor Version 5.00\r\n");
    // The length is given because the bytes hold zeros: the mark FF FE, then three letters of two
    // bytes each, make 8.
    EXPECT_TRUE(ReadBytes(File).startsWith(QByteArray("\xFF\xFEW\0i\0n\0", 8)));
    const QString text =
        Export([](auto& writer) { writer.ExportKey(TRegistryRoot::CurrentUser, "\\Software\\Test", false); });
    // In the list each item is UTF-16 with a closing zero, and one more zero ends the list: "a" is
    // 61,00,00,00 and the last 00,00 is the end. The number -1 appears as its 32 bits, ffffffff.
    // The values keep the order in which they were written.
    EXPECT_EQ(text, "Windows Registry Editor Version 5.00\r\n"
                    "\r\n[HKEY_CURRENT_USER\\Software\\Test]\r\n"
                    "\"Ten\"=dword:0000000a\r\n"
                    "\"List\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
                    "\"Minus\"=dword:ffffffff\r\n"
                    "\"Odd\"=\"\\\\\\\"\"\r\n"
                    "\"None\"=hex:\r\n"
                    "\"One\"=hex:7f\r\n");
}

TEST_F(RegistryExport, TargetPathsMissingKeysAndOtherRoots)
{
    // Only the lowest key has a value, yet the keys above it get their own sections too.
    TRegistryKey("\\Software\\Test\\Child\\Grandchild").WriteString("Name", "x");
    const QString text = Export([](auto& writer) {
        writer.ExportKeyAs(TRegistryRoot::CurrentUser, "\\Software\\Test", "\\Moved", true);
        // Neither this missing key nor the same path under the other root adds a section.
        writer.ExportKey(TRegistryRoot::CurrentUser, "\\Software\\Missing", true);
        writer.ExportKey(TRegistryRoot::LocalMachine, "\\Software\\Test", true);
        // Without its sub-keys a key is its own section alone.
        writer.ExportKeyAs(TRegistryRoot::CurrentUser, "\\Software\\Test", "\\Alone", false);
    });
    EXPECT_EQ(text, "Windows Registry Editor Version 5.00\r\n"
                    "\r\n[HKEY_CURRENT_USER\\Moved]\r\n"
                    "\r\n[HKEY_CURRENT_USER\\Moved\\Child]\r\n"
                    "\r\n[HKEY_CURRENT_USER\\Moved\\Child\\Grandchild]\r\n"
                    "\"Name\"=\"x\"\r\n"
                    "\r\n[HKEY_CURRENT_USER\\Alone]\r\n");
    EXPECT_EQ(TRegistrySerializer::GetRootKeyName(TRegistryRoot::None), "");
    EXPECT_EQ(TRegistrySerializer::GetRootKeyName(TRegistryRoot::DynData), "HKEY_DYN_DATA");
}

TEST_F(RegistryExport, LongBinaryValuesWrapAtTheWidthOfTheFormat)
{
    // A name that is escaped counts with its escapes, as the line shows them.
    for (const auto& [name, firstWidth] : {std::pair{QString("B"), 78}, {QString("Say \"x\" \\"), 80}}) {
        // Without this the value of the previous pass would be exported as well.
        TRegistryKey("\\Software\\Test").Delete();
        TRegistryKey("\\Software\\Test").WriteBinary(name, QByteArray(100, '\x01'));
        const QStringList lines = Export([](auto& writer) {
                                      writer.ExportKey(TRegistryRoot::CurrentUser, "\\Software\\Test", false);
                                  }).split("\r\n");
        // Three lines come before the value: the header, a blank line and the section. The final
        // line break leaves an empty piece at the end, so four are taken off the count.
        const QStringList value = lines.mid(3, lines.size() - 4);
        // For the name B the line opens with 8 characters, and 23 bytes of three characters bring
        // it to 77, the first length past 76; the backslash makes 78. The escaped name opens with
        // 19, and 20 bytes bring it to 79, so its line has 80.
        ASSERT_GT(value.size(), 2) << name;
        // The first line breaks at the comma that takes it past 76 characters, the others past 74 after their indent.
        EXPECT_EQ(value.first().size(), firstWidth) << value.first();
        // The last line is left out, as it may be short. For the name B the first line holds 23
        // bytes and the next three 25 each, which leaves 2 for the last.
        for (qsizetype i = 1; i + 1 < value.size(); ++i) {
            EXPECT_TRUE(value[i].startsWith("  01,")) << value[i];
            // An indent of 2, 25 bytes of three characters and the backslash give 78.
            EXPECT_EQ(value[i].size(), 78) << value[i];
        }
        for (qsizetype i = 0; i + 1 < value.size(); ++i)
            EXPECT_TRUE(value[i].endsWith(",\\")) << value[i];
        EXPECT_EQ(value.join("").count("01"), 100) << name;
    }

    // Read back, each value is joined again from all of its lines.
    TRegistryKey("\\Software\\Test").WriteString("Text", QString("line\r\n").repeated(20));
    Export([](auto& writer) { writer.ExportKey(TRegistryRoot::CurrentUser, "\\Software\\Test", false); });
    // Taken before the next registry is made, since keys made after it look there.
    const QList<TRegistryValue> values = TRegistryKey("\\Software\\Test").Values();
    TTemporaryRegistry other;
    EXPECT_EQ(ImportRegistryFile(File), 2);
    EXPECT_EQ(TRegistryKey("\\Software\\Test").Values(), values);
}

TEST_F(RegistryExport, NamesAndLinesThatWouldBreakTheFileAreEscapedAndComeBackWhole)
{
    TRegistryKey key("\\Software\\Test");
    // A line break inside quotes would split the line in the file, so this text is expected as
    // hex(1) with its UTF-16 bytes: 6c,00 is "l" and 69,00 is "i". The lone return further down is
    // treated the same way.
    key.WriteString("Say \"hi\" \\ bye", "line one\r\nline two");
    key.WriteString("", "default");
    key.WriteString("Lone return", "one\rtwo");
    // An empty last item and a list without items are easily lost when the closing zeros are read,
    // so both are here.
    key.WriteStrings("Empty last", {"a", ""});
    key.WriteStrings("No items", {});
    key.WriteStrings("Letters", {"Жук", "😀"});
    key.WriteBinary("Bytes", QByteArray("\x00\xff\x10", 3));
    key.WriteInteger("Negative", -123456);
    TRegistryKey("\\Software\\Test\\Sub").WriteString("Path", R"(C:\x\"y")");
    const QString text =
        Export([](auto& writer) { writer.ExportKey(TRegistryRoot::CurrentUser, "\\Software\\Test", true); });
    EXPECT_THAT(text, Contains("\"Say \\\"hi\\\" \\\\ bye\"=hex(1):6c,00,69,00"));
    EXPECT_THAT(text, Contains("\"Lone return\"=hex(1):6f,00,6e,00,65,00,0d,00,74,00"));
    // One section for the key and one for its sub-key; no text in a value may look like the start
    // of another.
    EXPECT_EQ(text.count("\r\n["), 2);

    // Another profile reads the file back to the same values.
    const QList<TRegistryValue> values = key.Values();
    const QList<TRegistryValue> sub = TRegistryKey("\\Software\\Test\\Sub").Values();
    TTemporaryRegistry other;
    EXPECT_FALSE(TRegistryKey("\\Software\\Test").Exists());
    // Eight values of the key and one of its sub-key.
    EXPECT_EQ(ImportRegistryFile(File), 9);
    EXPECT_EQ(TRegistryKey("\\Software\\Test").Values(), values);
    EXPECT_EQ(TRegistryKey("\\Software\\Test\\Sub").Values(), sub);

    // Plain bytes without the mark and the header are refused.
    WriteBytes(File, "not an export");
    EXPECT_THROW(ImportRegistryFile(File), ERegistryError);

    // A file written by hand may name the root in any case; the keys of other roots are passed over.
    const QString hand = QString(QChar(0xFEFF))
                         + "Windows Registry Editor Version 5.00\r\n\r\n"
                           "[hkey_current_user\\Software\\Hand]\r\n\"A\"=\"1\"\r\n\r\n"
                           "[HKEY_LOCAL_MACHINE\\Software\\Hand]\r\n\"B\"=\"2\"\r\n";
    // The units are written in the byte order of this machine, and so is the mark in front, which
    // tells the reader that order.
    WriteBytes(File, QByteArray(reinterpret_cast<const char*>(hand.utf16()), hand.size() * 2));
    TTemporaryRegistry third;
    // The value under the other root is neither imported nor counted.
    EXPECT_EQ(ImportRegistryFile(File), 1);
    EXPECT_EQ(TRegistryKey("\\Software\\Hand").ReadString("A"), "1");
    EXPECT_EQ(TRegistryKey("\\Software\\Hand").ReadString("B", "none"), "none");

    // Nor need its last line end with a line break: the last value is read to its last character.
    const QString unended = QString(QChar(0xFEFF))
                            + "Windows Registry Editor Version 5.00\r\n\r\n"
                              "[HKEY_CURRENT_USER\\Software\\Hand]\r\n\"C\"=\"last\"";
    WriteBytes(File, QByteArray(reinterpret_cast<const char*>(unended.utf16()), unended.size() * 2));
    TTemporaryRegistry fourth;
    EXPECT_EQ(ImportRegistryFile(File), 1);
    EXPECT_EQ(TRegistryKey("\\Software\\Hand").ReadString("C"), "last");
}

TEST_F(RegistryExport, KeysWithOddNamesComeBackUnderTheirNames)
{
    // A reader that ended the section at the first closing bracket would cut "a]b" short. The
    // blanks around a name belong to it, and a name may look like a root.
    const QStringList names{"a]b", "[x]", "Say \"hi\"", "x=y", " blank ", "Жук 😀", "[HKEY_LOCAL_MACHINE]"};
    const TRegistryKey root("\\Software\\Odd");
    for (const QString& name : names)
        root.SubKey(name).WriteString("Name", name);
    Export([&](auto& writer) { writer.ExportKey(TRegistryRoot::CurrentUser, root.Path(), true); });

    TTemporaryRegistry other;
    // Each key has one value, so the count of values equals the number of names.
    EXPECT_EQ(ImportRegistryFile(File), names.size());
    const TRegistryKey imported(root.Path());
    // The keys come back in the order in which they were created, not sorted.
    EXPECT_EQ(imported.SubKeyNames(), names);
    for (const QString& name : names)
        EXPECT_EQ(imported.SubKey(name).ReadString("Name"), name) << name;
}

/// An export file with the given lines after its header.
QByteArray ExportFile(const QString& body)
{
    // The returned array holds its own copy of the bytes, so it may outlive the text.
    const QString text = QChar(0xFEFF) + QString("Windows Registry Editor Version 5.00\r\n") + body;
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST_F(RegistryExport, AFileOfTheRegistryEditorGivesItsDefaultValuesExpandableTextsAndEmptyKeys)
{
    WriteBytes(File, ExportFile("\r\n[HKEY_CURRENT_USER\\Software\\Hand]\r\n"
                                "@=\"default\"\r\n"
                                "\"Home\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00\r\n"
                                "\r\n[HKEY_CURRENT_USER\\Software\\Hand\\Empty]\r\n"
                                // Another root whose name begins like the user's.
                                "\r\n[HKEY_CURRENT_USER_LOCAL_SETTINGS\\Software\\Hand]\r\n\"Other\"=\"x\"\r\n"));
    // The empty key is created but adds nothing to the count, which is of values.
    EXPECT_EQ(ImportRegistryFile(File), 2);
    // The longer root name must not be taken for the user's root with something after it.
    EXPECT_EQ(TRegistryKey("").SubKeyNames(), QStringList{"Software"});
    const TRegistryKey key("\\Software\\Hand");
    // The line that starts with @ sets the value with the empty name. The expandable text comes
    // back as it was written, with its percent signs, and is not expanded.
    EXPECT_EQ(key.Values(), (QList<TRegistryValue>{{"", QString("default")}, {"Home", QString("%HOME%")}}));
    EXPECT_EQ(key.SubKeyNames(), QStringList{"Empty"});
}

TEST_F(RegistryExport, AFileThatCannotBeReadWholeWritesNothingAndSaysWhy)
{
    const QString good = "\r\n[HKEY_CURRENT_USER\\Software\\Hand]\r\n\"A\"=\"1\"\r\n";
    // A number too large for a byte, a digit that is not hexadecimal, a missing closing quote, and
    // a stray quote after the name. The sound value stands before the bad line, so writing while
    // reading would leave it behind.
    for (const QString bad : {"\"B\"=hex:01,1ff", "\"B\"=dword:x1", "\"B\"=\"not closed", "\"B\"\"=\"x\""}) {
        WriteBytes(File, ExportFile(good + bad + "\r\n"));
        EXPECT_THROW(ImportRegistryFile(File), ERegistryError) << bad;
        EXPECT_FALSE(TRegistryKey("\\Software\\Hand").Exists()) << bad;
    }
    EXPECT_THROW(ImportRegistryFile(Folder.filePath("missing.reg")), ERegistryError);
    // A file of another kind, though its lines look like ours.
    const QString other = QChar(0xFEFF) + QString("REGEDIT4\r\n") + good;
    // The lines are the ones that a proper header would let in, so the header alone decides.
    WriteBytes(File, QByteArray(reinterpret_cast<const char*>(other.utf16()), other.size() * 2));
    EXPECT_THROW(ImportRegistryFile(File), ERegistryError);
    EXPECT_FALSE(TRegistryKey("\\Software\\Hand").Exists());
}

TEST_F(RegistryExport, AValueOfAnotherTypedKindComesInAsItsBytes)
{
    WriteBytes(File,
               ExportFile("\r\n[HKEY_CURRENT_USER\\Software\\Hand]\r\n\"Big\"=hex(b):01,00,00,00,00,00,00,00\r\n"));
    EXPECT_EQ(ImportRegistryFile(File), 1);
    // The kind is not among those the registry keeps, so the eight bytes are stored as binary and
    // not turned into a number.
    EXPECT_EQ(TRegistryKey("\\Software\\Hand").Values(),
              (QList<TRegistryValue>{{"Big", QByteArray("\x01\0\0\0\0\0\0\0", 8)}}));
}

TEST_F(RegistryExport, AWriteThatFailsIsAnError)
{
    TRegistryKey("\\Software\\Test").WriteString("A", "1");
    QBuffer readOnly;
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    // The constructor already writes the header, so a device that takes no writes fails here,
    // before any key is exported.
    EXPECT_THROW(TRegistrySerializer{readOnly}, ERegistryError);
}

} // namespace
} // namespace quillon
