#include "controls/bars/bar_manager.h"
#include "controls/core/widget_tree.h"
#include "foundation/messages.h"
#include "options/languages/language_dialogs.h"
#include "shell/forms/base_form.h"
#include "shell/global_data.h"
#include "sqleditor/frames/memo_frame.h"

#include <QRegularExpression>

namespace quillon {
namespace {

QString NameOf(const QString& entry)
{
    return entry.section(u'=', 0, 0);
}

/// Edits the section of the active language file that belongs to a window or to one of its frames.
class TfmFormLocalize : public TBaseForm {
public:
    explicit TfmFormLocalize(TBaseForm& form)
    {
        SetHelpContext(this, 11210);
        SetDefaultSize(720, 520);
        Localizer.Exclude(this);
        Localizer.Exclude(cbObjects);
        Lay(this, Flush{Column{tbLocalize, Grow{frmMemo}}});
        tbLocalize->Links().Add(
            {aSave, NewGroup, frmMemo->sqlSearch, frmMemo->sqlReplace, frmMemo->sqlSearchNext, NewGroup, cbObjects});
        cbObjects->setMinimumWidth(259);

        AddObject(form);
        for (TLocalizedFrame* frame : FindDescendants<TLocalizedFrame>(&form))
            AddObject(*frame);
        LoadSection(0);

        EnableWhen(aSave, [this] { return frmMemo->Memo->Modified(); });
        WhenExecuted(aSave, [this] { Save(); });
        WhenChanged(cbObjects, [this] {
            if (cbObjects->currentIndex() == m_current)
                return;
            if (SettleChanges())
                LoadSection(cbObjects->currentIndex());
            else
                cbObjects->setCurrentIndex(m_current);
        });
    }

private:
    QString CurrentSection() const { return cbObjects->itemData(m_current).toString(); }
    bool FormCloseQuery() override { return SettleChanges(); }

    void AddObject(TControlHost& object)
    {
        if (cbObjects->findData(object.GetFormIdent()) >= 0)
            return;
        cbObjects->addItem(ClassNameOf(object), object.GetFormIdent());
        m_defaults.push_back(object.Localizer.DefaultTexts());
    }

    /// The texts that the file lacks are offered in English, so that a translator sees all of them.
    void LoadSection(int index)
    {
        m_current = index;
        SetCaption(FormatLocalizedText("sLocalEditorCaption", "Localization Editor - [%s]", CurrentSection()));
        TQLanguageSource& source = dmGlobal().LangSource;
        source.SetSection(CurrentSection());
        QStringList entries = source.ReadSection();
        QSet<QString> names;
        for (const QString& entry : std::as_const(entries))
            names += NameOf(entry).toUpper();
        for (const QString& entry : std::as_const(m_defaults[index])) {
            if (!names.contains(NameOf(entry).toUpper()))
                entries += entry;
        }
        frmMemo->LoadText(entries.join(u'\n').remove(u'\r'));
    }

    void Save()
    {
        TQLanguageSource& source = dmGlobal().LangSource;
        source.SetSection(CurrentSection());
        source.WriteSection(JoinContinuationLines(frmMemo->GetText()));
        frmMemo->Memo->MarkSaved();
        LocalizeAllForms();
    }

    /// False when the user wants to go on editing.
    bool SettleChanges()
    {
        if (!frmMemo->Memo->Modified())
            return true;
        const ModalResult answer =
            AskYesNoCancel(FormatLocalizedText("sSaveChangesTo", "Save changes to %s?", CurrentSection()));
        if (answer == ModalResult::Yes)
            Save();
        return answer != ModalResult::Cancel;
    }

    QList<QStringList> m_defaults;
    int m_current = 0;

    COMMAND(aSave, "Save", "document-save", "Ctrl+S");
    CONTROL(TBar, tbLocalize);
    CONTROL(QComboBox, cbObjects);
    CONTROL(TMemoEditFrame, frmMemo);
};

} // namespace

QStringList JoinContinuationLines(const QString& text)
{
    static const QRegularExpression lastBreaks("[\r\n]+$");
    QStringList entries;
    for (const QString& line : QString(text).remove(lastBreaks).remove(u'\r').split(u'\n')) {
        if (line.contains(u'='))
            entries += line;
        else if (!entries.isEmpty())
            entries.last() += "\r\n" + line;
    }
    return entries;
}

void LocalizeForm(TBaseForm& form)
{
    RunDialog<TfmFormLocalize>(form);
}

} // namespace quillon
