#pragma once

// The option pages of the zipped office formats: four base styles, a list of strip styles that take turns over the
// columns or rows, the files that keep strip styles, and a few settings of the document. The pages edit the writers'
// options in place. GUI thread only.

#include "controls/tree/tree_list.h"
#include "exportlib/office/docx_export.h"
#include "exportlib/office/odf_export.h"
#include "exportlib/office/xlsx_export.h"
#include "exportlib/rtf/rtf_export.h"
#include "transfer/export/pages/page_kit.h"

#include <optional>

namespace quillon {

class TExportTemplate;

/// The parts of one style that the editors change. What a format lacks is empty.
struct TOfficeStyleFields {
    TExportFont* Font = nullptr;
    std::optional<TBoundValue> UseBackground;
    TColor* BackgroundColor = nullptr;
    std::optional<TBoundValue> Alignment;
    std::optional<TBoundValue> Vertical;
    bool* WrapText = nullptr;
    std::optional<TBoundValue> UseBorder;
    std::optional<TBoundValue> BorderStyle;
    TColor* BorderColor = nullptr;
    int* BorderWidth = nullptr;
    std::optional<TBoundValue> UseHighlight;
    std::optional<TBoundValue> HighlightIndex;
    TColor* HighlightColor = nullptr;
};

/// The styles of one writer's options, whatever their classes.
class IOfficeStyleSet {
public:
    enum class List { Base, Strip };

    virtual ~IOfficeStyleSet() = default;
    virtual int Count(List list) const = 0;
    virtual TOfficeStyleFields Fields(List list, int index) = 0;
    virtual void Reset(List list, int index) = 0;
    virtual void Paint(List list, int index, QPainter& painter, const QRect& box) const = 0;
    virtual void AddStrip() = 0;
    virtual void DeleteStrip(int index) = 0;
    virtual void MoveStrip(int from, int to) = 0;
    /// Writes or reads one strip style, by the stored direction.
    virtual void ExchangeStrip(int index, TExportTemplate& stored, const char* section) = 0;
    virtual TBoundValue StripType() = 0;
};

/// What tells the four pages apart.
struct TOfficePageInfo {
    /// In the names of the controls: "Xlsx", "Docx", "ODS", "ODT".
    QString Token;
    QString FileFilter;
    QString FileExtension;
    QString SectionPrefix;
    int DefaultFontSize = 11;
    bool HasStrikeOut = true;
    bool HasJustify = true;
    bool HasVertical = true;
    /// The style editors lie on tabs "Font" and "Border", not on one panel.
    bool HasEditorTabs = false;
    enum class Highlight { None, List, Color };
    Highlight HighlightKind = Highlight::None;
    /// The number of the first section in a style file.
    int FirstSectionNumber = 1;
    /// Styles loaded from a file are captioned with the numbers of their sections, until the next deletion.
    bool CaptionsFromSections = false;
    /// "Reset All" asks first.
    bool ConfirmResetAll = false;
    /// The font size box takes digits only from the keyboard.
    bool DigitSizes = false;
    /// A switch of the style tabs focuses the first style of the list.
    bool FocusFirstOnTabChange = false;
    /// Without a focused style the editors are hidden, not only disabled.
    bool HideEditorsWithoutFocus = false;
};

class TOfficeStylesPage : public TLocalizedFrame {
public:
    /// Fills both lists, the strip type and the document settings from the writer.
    virtual void LoadControls();
    /// The tab of the base styles, with the editors on its first style.
    void ShowFirstTabs();
    /// When the wizard comes to the page: the list of the active tab takes the focus, and the editors show its focused
    /// style.
    void FocusList();

    /// Null while a tab without a list is active.
    TTreeList* ActiveList() const;

    void AddStripStyle();
    void DeleteStripStyle();
    void MoveStripStyle(int step);
    void LoadStyleFile(const QString& fileName);
    void SaveStyleFile(const QString& fileName) const;

protected:
    TOfficeStylesPage(TOfficePageInfo info, std::unique_ptr<IOfficeStyleSet> styles, QWidget* parent);

    TPageControl* StylesTabs() const { return m_stylesTabs; }
    /// The sheet or table name, where the format has one.
    void AddNameEdit(const QString& caption, QString& name);
    /// The radio group of the page's orientation, on the tab of the base styles.
    void AddPageOrientation(TZundelPageOrientation& orientation);
    /// The document settings are stored as soon as one of these controls changes.
    void StoreWhenChanged(const TObjects& controls);
    /// The style editors are for the base styles only while this tab is active.
    void SetBaseOnlyEditorTab(QWidget* tab) { m_baseOnlyTab = tab; }
    void RepaintSample();

private:
    struct TFocus {
        IOfficeStyleSet::List List;
        int Index;
    };

    template <class T>
    T* Make(const QString& name, auto&&... args);
    QAbstractButton* ToggleButton(const QString& name, const QString& hint, const QString& icon);
    void LayEditors();
    void ConnectEditors();
    std::optional<TFocus> Focused() const;
    void ShowFocusedStyle();
    /// Applies one edit to the focused style and repaints the sample.
    void Apply(const std::function<void(TOfficeStyleFields&)>& edit);
    void PickStyleColor(TColor* TOfficeStyleFields::*field);
    void StoreBorderWidth();
    void FillStripList(int focus);
    void StylesTabChanged();
    void ResetStyles(bool all);

    const TOfficePageInfo m_info;
    const std::unique_ptr<IOfficeStyleSet> m_styles;
    QString* m_name = nullptr;
    bool m_showing = false;
    QWidget* m_baseOnlyTab = nullptr;

    TPageControl* m_stylesTabs;
    TTabSheet* m_baseTab;
    TTabSheet* m_stripTab;
    TTreeList* m_baseList;
    TTreeList* m_stripList;
    QToolButton *m_add, *m_delete, *m_up, *m_down, *m_load, *m_save;
    TRadioGroup* m_stripType;
    QLineEdit* m_nameEdit = nullptr;

    QComboBox* m_font;
    QComboBox* m_fontSize;
    TSwatchButton* m_fontColor;
    QAbstractButton *m_bold, *m_italic, *m_underline, *m_strikeOut = nullptr;
    QList<QAbstractButton*> m_horizontal, m_vertical;
    QAbstractButton* m_wrap = nullptr;
    QCheckBox* m_allowBackground;
    TSwatchButton* m_backgroundColor;
    QCheckBox* m_allowHighlight = nullptr;
    QComboBox* m_highlightList = nullptr;
    TSwatchButton* m_highlightColor = nullptr;
    QCheckBox* m_useBorder = nullptr;
    QComboBox* m_borderStyle = nullptr;
    TSwatchButton* m_borderColor = nullptr;
    QLineEdit* m_borderWidth = nullptr;
    TTabSheet* m_borderEditorTab = nullptr;
    QWidget* m_editors;
    QPushButton *m_resetItem, *m_resetAll;
    TPaintBox* m_sample;
};

class TExportXlsxPage : public TOfficeStylesPage {
public:
    explicit TExportXlsxPage(TZundel4Xlsx& writer, QWidget* parent = nullptr);
};

class TExportDocxPage : public TOfficeStylesPage {
public:
    explicit TExportDocxPage(TZundel4Docx& writer, QWidget* parent = nullptr);

private:
    TZundel4DocxOptions& m_options;
};

class TExportODSPage : public TOfficeStylesPage {
public:
    explicit TExportODSPage(TZundel4ODS& writer, QWidget* parent = nullptr);
};

/// The same design for the RTF document, whose styles are plain RGB colours.
class TExportRTFPage : public TOfficeStylesPage {
public:
    explicit TExportRTFPage(TZundel4RTF& writer, QWidget* parent = nullptr);
};

class TExportODTPage : public TOfficeStylesPage {
public:
    explicit TExportODTPage(TZundel4ODT& writer, QWidget* parent = nullptr);

private:
    TZundelODTOptions& m_options;
};

} // namespace quillon
