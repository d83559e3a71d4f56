// The pages that every import passes after its source: value formats, field formats, import mode and commit.

#include "foundation/setting_chars.h"
#include "foundation/text.h"
#include "transfer/import/import_dialogs.h"
#include "transfer/import/wizard/custom_import.h"

namespace quillon {

// Copies what the user enters on the shared pages into the engine's formats, options and field
// formats as it changes. ConnectFormatPages wires the controls: format and option editors write
// one engine member directly, while the field format editors go through StoreFieldFormat, which
// writes the whole set to the field focused in the tree. Moving the focus runs the other way:
// FieldFormatFocused loads the editors from the engine, and m_loadingFieldFormat keeps that load
// from being stored again. Replacement rows share their indexes with the engine's Replacements, so
// both have to change together.
void TfmCustomImport::ConnectFormatPages()
{
    // The member pointer names the format that the editor feeds, so one lambda serves all four.
    // LoadingControls keeps the filling of the editors from being taken for input and written back
    // to the engine.
    const auto text = [this](QLineEdit* editor, Option<QString> TImportFormats::*member) {
        WhenChanged(editor, [this, editor, member] {
            if (!LoadingControls)
                Engine().Formats.*member = editor->text();
        });
    };
    text(edShortDateFormat, &TImportFormats::ShortDateFormat);
    text(edLongDateFormat, &TImportFormats::LongDateFormat);
    text(edShortTimeFormat, &TImportFormats::ShortTimeFormat);
    text(edLongTimeFormat, &TImportFormats::LongTimeFormat);
    const auto memo = [this](QPlainTextEdit* editor, Option<QString> TImportFormats::*member) {
        When(editor, &QPlainTextEdit::textChanged, [this, editor, member] {
            if (!LoadingControls)
                Engine().Formats.*member = editor->toPlainText();
        });
    };
    memo(memBooleanTrue, &TImportFormats::BooleanTrue);
    memo(memBooleanFalse, &TImportFormats::BooleanFalse);
    memo(memNullValues, &TImportFormats::NullValues);
    const auto separator = [this](QLineEdit* editor, Option<QChar> TImportFormats::*member) {
        const auto store = [this, editor, member] {
            // A reference into the engine: the current character is passed along with the text,
            // and the editor is then rewritten from the stored result, so it shows what the engine
            // holds rather than what was typed.
            Option<QChar>& option = Engine().Formats.*member;
            option = SettingTextToChar(editor->text(), option);
            editor->setText(CharToSettingText(option));
        };
        // Stored when editing ends, not on each keystroke, because the handler rewrites the
        // editor's text and would disturb half-typed input.
        When(editor, &QLineEdit::editingFinished, store);
    };
    separator(edDecimalSeparator, &TImportFormats::DecimalSeparator);
    separator(edThousandSeparator, &TImportFormats::ThousandSeparator);
    separator(edDateSeparator, &TImportFormats::DateSeparator);
    separator(edTimeSeparator, &TImportFormats::TimeSeparator);

    // Field formats
    When(tlFieldFormats, &TTreeList::FocusedNodeChanged, [this] { FieldFormatFocused(); });
    // Whichever editor changes, StoreFieldFormat stores them all, so a new editor has to be
    // connected here and also added to StoreFieldFormat and FieldFormatFocused.
    for (QLineEdit* editor : {edConstantValue, edNullValue, edDefaultValue, edLeftQuotation, edRightQuotation})
        WhenChanged(editor, [this] { StoreFieldFormat(); });
    for (TSpinEdit* editor : {edGeneratorValue, edGeneratorStep})
        WhenChanged(editor, [this] { StoreFieldFormat(); });
    for (QComboBox* combo : {cbQuotationAction, cbCharCase, cbCharSet})
        When(combo, &QComboBox::currentIndexChanged, [this] { StoreFieldFormat(); });
    WhenExecuted(aAddReplacement, [this] { EditReplacement(true); });
    WhenExecuted(aEditReplacement, [this] { EditReplacement(false); });
    When(tlReplacements, &TTreeList::NodeActivated, [this] {
        // Activating a row obeys the state of the action, so a disabled edit command cannot be
        // reached through the list.
        if (aEditReplacement->isEnabled())
            EditReplacement(false);
    });
    WhenExecuted(aDelReplacement, [this] {
        TFennickFieldFormat* format = FocusedFieldFormat();
        TTreeNode* node = tlReplacements->FocusedNode();
        if (!format || !node)
            return;
        // The index is read from the node while it is still in the list; deleting the node first
        // would lose the position to remove. Both removals are needed to keep row n and
        // replacement n the same entry.
        format->Replacements.removeAt(node->Index());
        node->Delete();
    });

    // Import mode
    When(rgImportMode, &TRadioGroup::Changed, [this] {
        // A group without a chosen item gives -1, which is raised to 0 before the cast. The items
        // must therefore stand in the order of the enum's values.
        if (!LoadingControls)
            Engine().Options.ImportMode = TFennickMode(std::max(0, rgImportMode->ItemIndex()));
    });
    When(rgAddType, &TRadioGroup::Changed, [this] {
        if (!LoadingControls)
            Engine().Options.AddType = rgAddType->ItemIndex() == 0 ? qatInsert : qatAppend;
    });
    When(rgImportModeType, &TRadioGroup::Changed, [this] {
        if (LoadingControls)
            return;
        const int item = rgImportModeType->ItemIndex();
        // Items 0 and 2 are matched by number and anything else, item 1 as well as -1 for no
        // choice, becomes imtUniversal. Reordering the captions would change what is stored.
        Engine().ImportModeType = item == 0 ? imtSingleCommands : item == 2 ? imtBatchInsert : imtUniversal;
    });
    When(dlKeyColumns, &TExtraDualList::ItemAdded, [this](const QString& caption) {
        QStringList keys = Engine().Options.KeyColumns;
        // Compared without regard to case: if the keys hold "ID", adding "id" leaves the list as
        // it is.
        if (!keys.contains(caption, Qt::CaseInsensitive))
            keys << caption;
        Engine().Options.KeyColumns = keys;
        KeyColumnsChanged(true);
    });
    When(dlKeyColumns, &TExtraDualList::ItemRemoved, [this](const QString& caption) {
        QStringList keys = Engine().Options.KeyColumns;
        // Removes every spelling of the name, matching the comparison used when a key is added.
        keys.removeIf([&](const QString& key) { return SameText(key, caption); });
        Engine().Options.KeyColumns = keys;
        KeyColumnsChanged(false);
    });

    // Commit
    for (QRadioButton* button : {rbCommitWhenDone, rbCommitBlocks, rbDisableCommit}) {
        WhenClicked(button, [this] {
            // Manual commit is what remains when neither of the first two buttons is checked.
            Engine().Options.CommitType = rbCommitWhenDone->isChecked() ? ctCommitWhenDone
                                          : rbCommitBlocks->isChecked() ? ctCommitEachBlock
                                                                        : ctCommitManually;
        });
    }
    WhenChanged(edCommitRecCount, [this] {
        if (!LoadingControls)
            Engine().Options.CommitRecCount = int(edCommitRecCount->Value());
    });
    for (QRadioButton* button : {rbImportAll, rbImportOnly}) {
        WhenClicked(button, [this] {
            Engine().Options.ImportAllRecords = rbImportAll->isChecked();
            // The count and its label can be used only while a limited number of records is
            // chosen.
            edImportRecCount->setEnabled(!rbImportAll->isChecked());
            laImportRecCount->setEnabled(!rbImportAll->isChecked());
        });
    }
    WhenChanged(edImportRecCount, [this] {
        if (!LoadingControls)
            Engine().Options.ImportRecCount = int(edImportRecCount->Value());
    });
}

// Field formats

TFennickFieldFormat* TfmCustomImport::FocusedFieldFormat() const
{
    // Each node carries the index of its field format as an int. No focus, no index, no engine or
    // an index past the end of the list all give null, which the callers take as "nothing to
    // edit".
    const TTreeNode* node = tlFieldFormats->FocusedNode();
    const int* index = node ? node->DataAs<int>() : nullptr;
    if (!index || !m_engine || *index >= m_engine->FieldFormats.size())
        return nullptr;
    // Points into the engine's list, so it must not be kept beyond a change of that list.
    return &m_engine->FieldFormats[*index];
}

void TfmCustomImport::FieldFormatFocused()
{
    const TFennickFieldFormat* format = FocusedFieldFormat();
    {
        // Each setter below can fire StoreFieldFormat. Without the guard the first one would write
        // the editors still holding the previous field's values into the newly focused field.
        const QScopedValueRollback guard(m_loadingFieldFormat, true);
        // A copy, so that the editors fall back to the defaults of an empty format when no field
        // is focused.
        const TFennickFieldFormat shown = format ? *format : TFennickFieldFormat{};
        edGeneratorValue->SetValue(shown.GeneratorValue);
        edGeneratorStep->SetValue(shown.GeneratorStep);
        edConstantValue->setText(shown.ConstantValue);
        edNullValue->setText(shown.NullValue);
        edDefaultValue->setText(shown.DefaultValue);
        edLeftQuotation->setText(shown.LeftQuote);
        edRightQuotation->setText(shown.RightQuote);
        cbQuotationAction->setCurrentIndex(int(shown.QuoteAction));
        cbCharCase->setCurrentIndex(int(shown.CharCase));
        cbCharSet->setCurrentIndex(int(shown.CharSet));
    }
    ShowReplacements();
    UpdateFieldFormatControls();
}

void TfmCustomImport::StoreFieldFormat()
{
    if (m_loadingFieldFormat)
        return;
    if (TFennickFieldFormat* format = FocusedFieldFormat()) {
        format->GeneratorValue = edGeneratorValue->Value();
        format->GeneratorStep = int(edGeneratorStep->Value());
        format->ConstantValue = edConstantValue->text();
        format->NullValue = edNullValue->text();
        format->DefaultValue = edDefaultValue->text();
        format->LeftQuote = edLeftQuotation->text();
        format->RightQuote = edRightQuotation->text();
        // A combo box without a selection has index -1, which is stored as the first value.
        format->QuoteAction = TQuoteAction(std::max(0, cbQuotationAction->currentIndex()));
        format->CharCase = TFennickCharCase(std::max(0, cbCharCase->currentIndex()));
        format->CharSet = TFennickCharSet(std::max(0, cbCharSet->currentIndex()));
    }
    UpdateFieldFormatControls();
}

void TfmCustomImport::UpdateFieldFormatControls()
{
    // A step other than 0 turns the generator on and locks every other editor. With step 1 the
    // constant, null, default, quotation and choice editors are disabled; with value 5 and step 0
    // nothing is locked, since the value alone does not count.
    const bool noStep = edGeneratorStep->Value() == 0;
    const bool textsEmpty = edConstantValue->text().isEmpty() && edNullValue->text().isEmpty()
                            && edDefaultValue->text().isEmpty() && edLeftQuotation->text().isEmpty()
                            && edRightQuotation->text().isEmpty();
    const bool choicesAsIs =
        cbQuotationAction->currentIndex() <= 0 && cbCharCase->currentIndex() <= 0 && cbCharSet->currentIndex() <= 0;
    const auto enable = [](QWidget* editor, bool enabled) {
        editor->setEnabled(enabled);
        if (QLabel* label = LabelOf(editor))
            label->setEnabled(enabled);
    };
    // The reverse lock: any text or any choice other than the first item closes the generator
    // editors.
    enable(edGeneratorValue, textsEmpty && choicesAsIs);
    enable(edGeneratorStep, textsEmpty && choicesAsIs);
    // A constant excludes null and default values, but those two can be combined. Typing a null
    // value disables the constant and leaves the default value open.
    enable(edConstantValue, noStep && edNullValue->text().isEmpty() && edDefaultValue->text().isEmpty());
    enable(edNullValue, noStep && edConstantValue->text().isEmpty());
    enable(edDefaultValue, noStep && edConstantValue->text().isEmpty());
    for (QWidget* editor :
         std::initializer_list<QWidget*>{edLeftQuotation, edRightQuotation, cbQuotationAction, cbCharCase, cbCharSet})
        enable(editor, noStep);
}

void TfmCustomImport::ShowReplacements()
{
    // Rows are added in the order of Replacements, because editing and deleting use a row's index
    // as the index in that list.
    const TFennickFieldFormat* format = FocusedFieldFormat();
    {
        const TUpdateLock lock(*tlReplacements);
        tlReplacements->Clear();
        if (format) {
            for (const TFennickReplacement& replacement : format->Replacements)
                tlReplacements->Add({replacement.TextToFind, replacement.ReplaceWith, replacement.IgnoreCase});
        }
    }
    tlReplacements->SetFocusedNode(tlReplacements->Node(0));
}

void TfmCustomImport::EditReplacement(bool add)
{
    TFennickFieldFormat* format = FocusedFieldFormat();
    TTreeNode* node = tlReplacements->FocusedNode();
    // Editing needs a focused row that has an entry in the list; adding needs only a focused
    // field.
    if (!format || (!add && (!node || node->Index() >= format->Replacements.size())))
        return;
    // The dialog works on a copy, so cancelling leaves the engine and the row unchanged.
    TFennickReplacement replacement = add ? TFennickReplacement{} : format->Replacements[node->Index()];
    // The qualification is required: inside the class the plain name finds this method and hides
    // the free function that shows the dialog.
    if (!quillon::EditReplacement(replacement.TextToFind, replacement.ReplaceWith, replacement.IgnoreCase))
        return;
    const QVariantList values{replacement.TextToFind, replacement.ReplaceWith, replacement.IgnoreCase};
    if (add) {
        format->Replacements << replacement;
        tlReplacements->SetFocusedNode(tlReplacements->Add(values));
    } else {
        format->Replacements[node->Index()] = replacement;
        node->SetValues(values);
    }
}

// Key columns

void TfmCustomImport::FillKeyColumnList()
{
    // Only fields that the current map mentions are offered as keys. A line whose name is not a
    // destination field is skipped.
    QStringList map;
    BuildMap(Engine().ImportType, map);
    const QStringList keys = Engine().Options.KeyColumns;
    const QStringList& fields = Engine().DestinationFields;
    dlKeyColumns->BeginUpdate();
    dlKeyColumns->Clear();
    for (const QString& line : std::as_const(map)) {
        const QString name = NameOfLine(line);
        const auto position = std::ranges::find_if(fields, [&](const QString& field) { return SameText(field, name); });
        if (position == fields.end())
            continue;
        // The position among the destination fields, not in the map: with fields A, B, C and a map
        // naming only C, the item gets index 2.
        const int index = int(position - fields.begin());
        if (keys.contains(name, Qt::CaseInsensitive))
            dlKeyColumns->AddSelectedItem(*position, ObjectKind::Field, index);
        else
            dlKeyColumns->AddAvailableItem(*position, ObjectKind::Field, index);
    }
    dlKeyColumns->EndUpdate();
    dlKeyColumns->Available().SetFocusedNode(dlKeyColumns->Available().Node(0));
}

void TfmCustomImport::KeyColumnsChanged(bool added)
{
    // Changes to the lists while another page is shown must not move the focus.
    if (pcWizard->ActivePage() != tsImportAdvanced)
        return;
    // The lists tell of a move before its row has left the list that it came from; the focus follows the lists as
    // the move leaves them.
    QMetaObject::invokeMethod(
        this,
        [this, added] {
            // Checked again because the queued call runs later, when the user may already have
            // left the page.
            if (pcWizard->ActivePage() != tsImportAdvanced)
                return;
            TTreeList& available = dlKeyColumns->Available();
            TTreeList& selected = dlKeyColumns->Selected();
            // The focus stays in the list the column came from, so several can be moved in a row.
            // Once its last row has gone, the focus passes to the other list.
            if (added)
                (available.Count() > 0 ? available : selected).setFocus();
            else
                (selected.Count() > 0 ? selected : available).setFocus();
        },
        Qt::QueuedConnection);
}

} // namespace quillon
