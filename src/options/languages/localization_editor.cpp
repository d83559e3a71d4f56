#include "controls/bars/bar_manager.h"
#include "controls/core/widget_tree.h"
#include "foundation/messages.h"
#include "options/languages/language_dialogs.h"
#include "server/explorer_interface.h"
#include "settings/app_settings.h"
#include "shell/forms/base_form.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"
#include "sqleditor/frames/memo_frame.h"

#include <QRegularExpression>
#include <QScreen>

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

    void changeEvent(QEvent* event) override
    {
        TBaseForm::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || !isMaximized() || WindowsManager().IsMdiEnvironment())
            return;
        const auto boundsOf = [](const QWidget* window) {
            return window && window->isVisible() ? window->frameGeometry() : QRect();
        };
        const QWidget* mainWindow = MainForm();
        const QRect workArea = (mainWindow ? mainWindow->screen() : screen())->availableGeometry();
        const QRect bounds = ZoomedEditorBounds(GetOraAppSettings().GetWindowsOptions().ZoomOptions, workArea,
                                                boundsOf(mainWindow), boundsOf(Explorer().ExplorerWindow()));
        // The window keeps its normal state, so that the desktop does not stretch it over the whole screen.
        QMetaObject::invokeMethod(
            this,
            [this, bounds] {
                setWindowState(windowState() & ~Qt::WindowMaximized);
                const QSize frame = frameGeometry().size() - size();
                setGeometry(QRect(bounds.topLeft() + (geometry().topLeft() - frameGeometry().topLeft()),
                                  bounds.size() - frame));
            },
            Qt::QueuedConnection);
    }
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

QRect ZoomedEditorBounds(TEnvZoomOptions zoom, const QRect& workArea, QRect mainWindow, QRect explorer)
{
    // A hidden main window is a line along the top of the work area, a hidden explorer one along its left side.
    if (mainWindow.isNull())
        mainWindow = QRect(workArea.topLeft(), QSize(workArea.width(), 0));
    if (explorer.isNull())
        explorer = QRect(workArea.topLeft(), QSize(0, workArea.height()));
    // Right and bottom are those of the edge after the last pixel.
    const int mainBottom = mainWindow.y() + mainWindow.height();
    const int explorerRight = explorer.x() + explorer.width();
    const QPoint w = workArea.topLeft();
    switch (zoom) {
    case TEnvZoomOptions::zooFullScreen:
        return workArea;
    case TEnvZoomOptions::zooMainForm:
        return {QPoint(w.x(), mainBottom), QSize(workArea.width(), workArea.height() - mainWindow.height())};
    case TEnvZoomOptions::zooMainInspector:
        return {QPoint(explorerRight, mainBottom),
                QSize(workArea.width() - explorer.width(), workArea.height() - mainWindow.height())};
    case TEnvZoomOptions::zooJustified:
        return {QPoint(explorerRight, mainBottom),
                QSize(mainWindow.x() + mainWindow.width() - w.x() - explorer.width(),
                      explorer.y() + explorer.height() - w.y() - mainWindow.height())};
    }
    return workArea;
}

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
