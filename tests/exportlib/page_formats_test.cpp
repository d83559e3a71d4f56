#include "exportlib/pdf/pdf_export.h"
#include "exportlib/rtf/rtf_export.h"
#include "exportlib/support/export_test.h"

namespace quillon {
namespace {

using PageFormats = test::TExportTest;

const QString ReadPages =
    "import subprocess as s\nprint(s.run(['qpdf', '--check', 'out'], capture_output=True).returncode)\n"
    "pages = s.check_output(['pdftotext', '-layout', 'out', '-'], text=True).split('\\f')[:-1]\n";

TEST_F(PageFormats, PdfBreaksPagesAndHasItsCaptionsOnTheFirst)
{
    TMemoryDataSet data({{"N", ftInteger}}, Numbered(100));
    TZundel4PDF exporter;
    EXPECT_NE(Run(exporter, data).find("/MediaBox [0 0 595 842]"), std::string::npos);
    EXPECT_EQ(Python(ReadPages + "for p in pages: print(p.split()[0], p.split()[-1])"), "0\nN 35\n36 71\n72 100");
}

TEST_F(PageFormats, PdfLosesNothingOfARowTallerThanAPage)
{
    TMemoryDataSet data({{"T", ftString, 10}}, {{QString("(é\\").repeated(500)}});
    TZundel4PDF exporter;
    exporter.Options.PageOptions.SetOrientation(TZundelPageOrientation::poLandscape);
    EXPECT_NE(Run(exporter, data).find("/TrimBox [57 42 784 509]"), std::string::npos);
    EXPECT_EQ(Python(ReadPages + "print(''.join(''.join(pages).split()) == 'T' + '(é\\\\' * 500)"), "0\nTrue");
}

TEST_F(PageFormats, RtfListsLateFontsAndColoursAtTheTop)
{
    TMemoryDataSet data({{"T"}}, {{"{Ж\\\n"}, {"b"}});
    TZundel4RTF exporter;
    exporter.OnGetDataStyle = [](int row, int, TrtfStyle& style) {
        if (row == 1)
            style.Font = {"Courier", 8, clRed};
    };
    const std::string text = Run(exporter, data);
    EXPECT_TRUE(text.starts_with(
        "{\\rtf1\\ansi\\deff0\\deftab720\r\n{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}{\\f2\\fnil Courier;}}\r\n"
        "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}"));
    EXPECT_NE(text.find(R"( \u123?\u1046?\\\par }\cell\row)"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\\f2\\fs16\\cf2 \\u98?}\\cell\\row\r\n\\pard\r\n}"));
    // A caption has its highlight in its group, and a data cell before it.
    EXPECT_NE(text.find(R"(\pard\intbl\li30\ri30\cbpat1\qc{\highlight1\f0\fs20\cf0\b \u84?}\cell\row)"),
              std::string::npos);
    EXPECT_NE(text.find(R"(\pard\intbl\li30\ri30\cbpat1\highlight1\ql{\f2\fs16\cf2 \u98?}\cell\row)"),
              std::string::npos);
}

} // namespace
} // namespace quillon
