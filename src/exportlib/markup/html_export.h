#pragma once

#include "exportlib/file_exporter.h"
#include "exportlib/markup/html_style.h"

namespace quillon {

class TSafeFile;

enum class TUsingCSS { usInternal, usExternal };

struct TZundelHTMLNavigation {
    /// What the index calls a page, before its number; empty for the file's name.
    QString IndexLinkTemplate;
    bool OnTop = true;
    bool OnBottom = true;
    QString IndexLinkTitle = "Index", FirstLinkTitle = "First", PriorLinkTitle = "Prior", NextLinkTitle = "Next",
            LastLinkTitle = "Last";
};

/// Writes an HTML table, or numbered pages that link to each other and an index of them.
class TZundel4HTML : public TZundel4FormatText, public THTMLStyle {
public:
    TZundel4HTML();
    ~TZundel4HTML() override;

    TUsingCSS UsingCSS = TUsingCSS::usInternal;
    QString CSSFileName;
    bool OverwriteCSSFile = true;
    /// The rows of a page; 0 for a single page.
    int MaxRecords = 0;
    bool GenerateIndex = false;
    TZundelHTMLNavigation Navigation;
    bool BoolAsCheckBox = false;
    /// Without it, markup in the values reaches the page as markup.
    bool InterpretTags = true;
    std::function<void(int recNo, int colNo, const QString& value, TZundelColAlign& align, TExportFont& font,
                       TColor& background)>
        OnGetCellParams;

protected:
    void BeginExport() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    void ReleaseOutput() override;
    QString EscapeString(const QString& text) const override;
    QString GetExportColText(const TZundelCol& cell) const override;
    QString GetShowFileName() const override;

private:
    /// The byte positions where the navigation goes once the number of pages is known.
    struct TPage {
        qint64 Top = 0;
        qint64 Bottom = 0;
    };

    TZundelWriter& Page() const { return m_pageWriter ? *m_pageWriter : Writer(); }
    QString PageFileName(int number) const;
    void OpenPage(bool isNumbered);
    void OpenTable();
    void ClosePage();
    qint64 PagePosition();
    QStringList StyleLines(const QString& pageFileName);
    void WriteIndex();
    QStringList NavigationLines(int page) const;
    void InsertNavigation(int page) const;

    std::vector<TPage> m_pages;
    std::unique_ptr<TSafeFile> m_pageFile;
    std::unique_ptr<TZundelWriter> m_pageWriter;
    /// The block of MaxRecords rows that the open table holds.
    std::optional<int> m_block;
};

} // namespace quillon
