/*
 * Builds the pages of the editor options and edits them on two working copies, m_editor and
 * m_formatter. The constructor adds the pages and binds their controls to fields of the copies;
 * LoadOptions() fills the controls, SaveOptions() brings them back into the copies, and
 * CommitOptions() assigns the copies to the application settings and updates the open editors. The
 * colour and list style pages share UpdateSamples(), which draws their samples from the working
 * copy, so a change shows before it is committed.
 */
#include "options/editor/editor_dialog.h"

#include "controls/core/widget_tree.h"
#include "controls/editors/button_edit.h"
#include "settings/app_settings.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/memo/sql_memo.h"

namespace quillon {
namespace {

// Holds a comment, keywords, functions, a data type, numbers, a string and a bind variable, so
// that many of the colour elements have something to show on.
constexpr char SampleText[] = "-- Salaries above the limit\n"
                              "SELECT e.ename, ROUND(e.sal * 1.1, 2), CAST(e.empno AS VARCHAR2(10))\n"
                              "  FROM emp e\n"
                              " WHERE e.job <> 'CLERK' AND e.sal > :limit;";

/// The elements that colour a whole line are shown on this line of the sample, marked as the editor marks it.
constexpr int SampleMarkedLine = 2;
using TSampleMark = void (*)(TSQLUniMemo&);
// An element missing from this table leaves the sample without a line mark. A new element that
// colours a whole line needs an entry here, or choosing it shows nothing of its own.
constexpr std::pair<TEditorColor, TSampleMark> SampleLineMarks[] = {
    {TEditorColor::Exception, [](TSQLUniMemo& memo) { memo.SetErrorLine(SampleMarkedLine); }},
    {TEditorColor::DebugLine, [](TSQLUniMemo& memo) { memo.SetExecutionLine(SampleMarkedLine); }},
    {TEditorColor::Breakpoint, [](TSQLUniMemo& memo) { memo.AddBreakpoint(SampleMarkedLine, BreakpointState::Set); }},
    {TEditorColor::DisabledBreakpoint,
     [](TSQLUniMemo& memo) { memo.AddBreakpoint(SampleMarkedLine, BreakpointState::Disabled); }},
    {TEditorColor::AvailableBreakpoint,
     [](TSQLUniMemo& memo) { memo.AddBreakpoint(SampleMarkedLine, BreakpointState::Available); }},
};

} // namespace

// Both members are copies of the settings, so nothing edited here touches the application until
// CommitOptions(). The controls are bound to fields inside these copies, which therefore have to
// be changed in place.
TfmOraEditorOptions::TfmOraEditorOptions()
    : m_editor(GetOraAppSettings().GetEditorProperties()),
      m_formatter(GetOraAppSettings().GetFormatterOptions()),
      smmSample(MakeControl<TSQLUniMemo>(this, "smmSample"))
{
    SetCaption("Editor Options");
    AddGeneralPage();
    AddDisplayPage();
    AddColorsPage();
    AddQuickCodePages();
    AddFormatterPage();
    Lay(AddOptionsPage("tsSpellChecking", "Spell Checking", 6000, "tools-check-spelling", 0,
                       [this] { m_editor.AutoCorrection.Init(); }),
        Column{Grow{frmAutoReplace}});
}

void TfmOraEditorOptions::AddGeneralPage()
{
    using enum TSyntaxMemoOption;
    using enum TAddEditorOption;
    auto& options = m_editor.General;
    // Ties a check box to one member of the option set, leaving the other members alone.
    const auto memo = [&](const char* name, const char* caption, TSyntaxMemoOption member) {
        return New.Check(name, caption, MemberOf(options.Options, member));
    };
    // The chosen row is stored as CommentIndex, so the rows must keep the order of
    // CommentStyles(). Trimming drops the space left behind when a style has no closing text: "--"
    // gives "-- ...".
    QStringList comments;
    for (const TComment& style : CommentStyles())
        comments += (style.OpenText + " ... " + style.CloseText).trimmed();
    // Two controls do not map straight to a field. "Insert mode" shows the opposite of
    // ReplaceMode, so ticking it stores false. "Tab stops" reads TabWidth() but writes the
    // TabStops text, so choosing 4 stores "4".
    Lay(AddOptionsPage("tsGeneral", "General", 1000, "configure", 0, [&options] { options.Init(); }),
        Column{
            Group{"Editor options",
                  Form{
                      {memo("chAutoIndent", "Auto indent", soAutoIndentMode),
                       New.Check("chInsertMode", "Insert mode", Inverted(options.ReplaceMode))},
                      {memo("chCaretInText", "Keep caret in text", soKeepCaretInText),
                       New.Check("chLineNumbers", "Show line numbers", options.ShowLineNumbers)},
                      {memo("chTrailingBlanks", "Keep trailing blanks", soKeepTrailingBlanks),
                       New.Check("chCodeFolding", "Use code folding", options.CodeFolding)},
                      {memo("chDragText", "Drag and drop text", soDragText),
                       New.Check("chFindAtCursor", "Find text at cursor",
                                 MemberOf(options.AdditionalOptions, queoFindTextAtCursor))},
                      {memo("chHideSelection", "Hide selection on losing focus", soHideSelection),
                       New.Check("chHyperlinks", "Show object names as hyperlinks",
                                 MemberOf(options.AdditionalOptions, queoShowHyperlinks))},
                      {memo("chGroupUndo", "Group undo", soGroupUndo),
                       New.Check("chResolveAliases", "Resolve aliases", options.ResolveAliases)},
                      {memo("chUndoAfterSave", "Undo after save", soUndoAfterSave),
                       New.Check("chSeekVariables", "Seek variables", options.SeekVariables)},
                      {New.Check("chDontAddBOM", "Don't add a byte order mark to files", options.DontAddBOM),
                       New.Check("chAutoGutter", "Fit the gutter to the line numbers",
                                 MemberOf(options.OptionsEx, TSyntaxMemoOptionEx::soAutoLineNumGutter))},
                  }},
            Form{
                {"Tab mode",
                 New.Combo("cbTabMode", {"Use tab character", "Insert spaces", "Dialog behaviour", "Smart tab"},
                           options.TabMode)},
                {"Tab stops", New.Spin("seTabStops", 1, 64,
                                       {[&options] { return options.TabWidth(); },
                                        [&options](int width) { options.TabStops = QString::number(width); }})},
                {"Undo limit", New.Spin("seUndoLimit", 0, NoLimit, options.UndoLimit)},
                {"Comment symbols", New.Combo("cbComment", comments, options.CommentIndex)},
            },
        });
}

void TfmOraEditorOptions::AddDisplayPage()
{
    // The gutter controls are made ahead of the layout because the enabling rule at the end needs
    // them again.
    auto& options = m_editor.Display;
    auto* gutter = New.Check("chGutter", "Visible gutter", options.VisibleGutter);
    auto* gutterWidth = New.Spin("seGutterWidth", 0, 200, options.GutterWidth);
    auto* gutterColor = New.Color("ccGutter", options.GutterColor);
    auto* margin = New.Check("chRightMargin", "Visible right margin", options.VisibleRightMargin);
    auto* marginColumn = New.Spin("seRightMargin", 1, 1000, options.RightMargin);
    Lay(AddOptionsPage("tsDisplay", "Display", 2000, "dialog-text-and-font", 0, [&options] { options.Init(); }),
        Column{
            Group{"Editor font",
                  Form{{"Font name", New.EditCombo("cbEditorFont", FontFamilies(), options.EditorFont.Name)},
                       {"Font size", New.Spin("seEditorFontSize", 6, 72, options.EditorFont.Size)},
                       {"Background color", New.Color("ccEditorBackground", options.BGColor)}}},
            Group{"Gutter", Column{gutter, Indented{Form{{"Gutter width", gutterWidth}, {"Gutter color", gutterColor}}},
                                   New.Check("chLineState", "Mark changed lines", options.DisplayLineState)}},
            margin,
            Indented{Row{"Right margin", marginColumn}},
            New.Check("chDisableLexer", "Disable syntax highlighting and all code features", options.DisableLexer),
        });
    // Width and colour can be edited only while the gutter box is ticked; unticking it disables
    // them but keeps their values.
    EnableWhen({gutterWidth, gutterColor}, gutter);
}

void TfmOraEditorOptions::AddColorsPage()
{
    // Row numbers are the ordinals of TEditorColor, and ShowColorElement() casts the row back. The
    // box must therefore stay unsorted and complete.
    for (int element = 0; element < EditorColorCount; ++element)
        cbColorElement->addItem(GetEditorColorName(TEditorColor(element)));
    // The item texts come from GetEditorColorName(), so the localizer is kept away from them.
    Localizer.Exclude(cbColorElement);
    smmSample->SetAnalyzer(&SQLPars());
    smmSample->SetText(SampleText);
    smmSample->SetReadOnly(true);
    smmSample->SetDebugMode(true);
    smmSample->setMinimumHeight(80);
    Lay(AddOptionsPage("tsColors", "Color", 3000, "color-management", 0, [this] { m_editor.Colors.Init(); }),
        Column{Form{{"Element", cbColorElement}}, frmColorStyle, Grow{smmSample}});
    // The frame keeps a pointer into m_editor, which stays good because resetting and loading
    // change m_editor in place.
    frmColorStyle->DefaultStyle = &m_editor.Colors.DefaultAttri;
    frmColorStyle->OnChange.Subscribe([this] { UpdateSamples(); });
    // Connected after the box is filled, so adding the items does not already call
    // ShowColorElement().
    WhenChanged(cbColorElement, [this] { ShowColorElement(); });
}

void TfmOraEditorOptions::AddQuickCodePages()
{
    auto& options = m_editor.QuickCode;
    // The frame holds a pointer to an item of AttrCollection and bindings to its fields. It must
    // let go of them before Init() sets the collection up anew.
    const auto reset = [this] {
        frmQuickCodeStyle->SetStyle(nullptr);
        m_editor.QuickCode.Init();
    };
    Lay(AddOptionsPage("tsQuickCode", "Code Completion", 4001, "code-context", 0, reset),
        Column{
            Group{
                "Automatic features",
                Column{New.Check("chCodeCompletion", "Code completion", options.CodeCompletion),
                       New.Check("chCodeParameters", "Code parameters", options.CodeParameters),
                       New.Check("chKeyTemplates", "Use keyboard templates", options.UseKeyboardTemplate),
                       Form{{"Delay (msec)", New.Spin("seCodeDelay", 0, 10000, options.CodeDelay)},
                            {"Sensitivity (characters)", New.Spin("seSensitivity", 1, 20, options.CodeSensitivity)}}}},
            Group{"Completion list",
                  Column{New.Check("chAcceptBySpace", "Accept by Space key too", options.AcceptBySpace),
                         New.Check("chSortFields", "Sort column names", options.CodeComplSortFields),
                         New.Check("chInfoHint", "Show information hints", options.ShowInfoHint),
                         New.Check("chRefreshNames", "Read the names from the database when they are not loaded",
                                   options.RefreshCodeComplitionsNames),
                         Row{"Sort", New.Combo("cbListSort", {"By scope", "By name"}, options.ListSort), Stretch{}}}},
        });

    Localizer.Exclude(cbQuickCodeElement);
    Localizer.Exclude(laQuickCodeSample);
    // A label paints its palette's window colour only when it fills its background, and
    // UpdateSamples() shows the style's background that way.
    laQuickCodeSample->setAutoFillBackground(true);
    laQuickCodeSample->setFrameShape(QFrame::StyledPanel);
    laQuickCodeSample->setMargin(8);
    Lay(AddOptionsPage("tsQuickCodeStyles", "List Styles", 4102, "format-text-color", 0,
                       [this] { m_editor.ResetQuickCodeAttribute(); }),
        Column{Form{{"Kind of item", cbQuickCodeElement}}, frmQuickCodeStyle, laQuickCodeSample, Stretch{}});
    frmQuickCodeStyle->DefaultStyle = &m_editor.Colors.DefaultAttri;
    frmQuickCodeStyle->OnChange.Subscribe([this] { UpdateSamples(); });
    // The frame gets the new style before the sample is drawn, so that both show the same kind of
    // item.
    WhenChanged(cbQuickCodeElement, [this] {
        frmQuickCodeStyle->SetStyle(QuickCodeStyle());
        UpdateSamples();
    });
}

// The box lists the collection in order, so the row is the item's index. An empty box gives -1,
// and the callers allow for a null result: SetStyle() then detaches the frame and UpdateSamples()
// leaves the label as it is.
TEditorColorAttribute* TfmOraEditorOptions::QuickCodeStyle()
{
    return m_editor.QuickCode.AttrCollection.GetItem(cbQuickCodeElement->currentIndex());
}

void TfmOraEditorOptions::ShowColorElement()
{
    const auto element = TEditorColor(cbColorElement->currentIndex());
    frmColorStyle->SetStyle(&m_editor.Colors.GetColorAttribute(element));
    // The marks of the element shown before are removed first. Otherwise, going from DebugLine to
    // Breakpoint would leave the execution line in place beside the breakpoint.
    smmSample->ClearErrorLine();
    smmSample->SetExecutionLine(-1);
    smmSample->ClearBreakpoints();
    const auto* mark = std::ranges::find(SampleLineMarks, element, &std::pair<TEditorColor, TSampleMark>::first);
    if (mark != std::end(SampleLineMarks))
        mark->second(*smmSample);
}

void TfmOraEditorOptions::UpdateSamples()
{
    // The memo takes the working copy, not the settings, and is refreshed even if no list style is
    // chosen.
    smmSample->ApplyProperties(m_editor);
    const TEditorColorAttribute* style = QuickCodeStyle();
    if (!style)
        return;
    const TEditorColorAttribute& plain = m_editor.Colors.DefaultAttri;
    QPalette colors = palette();
    // Each colour is picked on its own: with UseDefForeground set and UseDefBackground clear, the
    // text takes the colour of DefaultAttri and the background that of the style. The font is the
    // style's own in either case.
    colors.setColor(QPalette::WindowText, (style->UseDefForeground ? plain : *style).Font.Color->ToQColor());
    colors.setColor(QPalette::Window, (style->UseDefBackground ? plain : *style).BgColor->ToQColor());
    laQuickCodeSample->setPalette(colors);
    laQuickCodeSample->setFont(style->Font.ToQFont());
    laQuickCodeSample->setText(style->DisplayName);
}

// Also runs after a full reset, so it has to renew whatever the base class does not know of: the
// frame with its own copy, the style frames and the samples.
void TfmOraEditorOptions::LoadOptions()
{
    TfmOptionsDialog::LoadOptions();
    frmAutoReplace->Load();
    // Hands the chosen attribute to the frame again, which makes it reread the loaded values.
    ShowColorElement();
    // The captions have to be renewed before the box is filled from DisplayName.
    m_editor.QuickCode.RefreshCaptions();
    // Clearing sets the box's current row to -1, and the first item added makes it 0, so the list
    // starts again at the first style.
    cbQuickCodeElement->clear();
    for (const TEditorColorAttribute& style : m_editor.QuickCode.AttrCollection)
        cbQuickCodeElement->addItem(style.DisplayName);
    UpdateSamples();
}

// The frame edits a copy of its own, so its words and misprints reach m_editor only through this
// Store(). CommitOptions() then passes on m_editor as a whole.
void TfmOraEditorOptions::SaveOptions()
{
    TfmOptionsDialog::SaveOptions();
    frmAutoReplace->Store();
}

void TfmOraEditorOptions::CommitOptions()
{
    // Both assignments come before the editors are updated, because
    // ApplyEditorOptionsToAllFrames() gets no options passed and depends on the settings already
    // holding the new ones.
    TOraAppSettings& settings = GetOraAppSettings();
    settings.GetEditorProperties().Assign(m_editor);
    settings.GetFormatterOptions().Assign(m_formatter);
    settings.RefreshQuickCodeCaptions();
    ApplyEditorOptionsToAllFrames();
    UpdateSamples();
}

// Resets the working copies only; the settings keep their values until CommitOptions(). Declining
// the question changes nothing.
void TfmOraEditorOptions::ResetAllCategories()
{
    if (!ConfirmReset(Tr("Editor options will be set to default values. Continue?")))
        return;
    // Detached for the same reason as in the page's own reset; LoadOptions() refills the box
    // afterwards.
    frmQuickCodeStyle->SetStyle(nullptr);
    m_editor.Init();
    m_formatter.Init();
    LoadOptions();
}

// The caption of the current page fills the placeholder, for example "Editor options in 'Display'
// category will be set...".
QString TfmOraEditorOptions::ResetCategoryQuestion() const
{
    return Tr("Editor options in '%s' category will be set to default values. Proceed anyway?",
              CurrentCategoryCaption());
}

} // namespace quillon
