#pragma once

#include "controls/editors/button_edit.h"
#include "controls/kit.h"

namespace quillon {

class TOraDatabase;

/// The editors of how a database is connected and logged, which the wizard has twice and the options dialog once. They
/// are controls of the host window, named with a suffix.
class TPropertyEditors {
public:
    explicit TPropertyEditors(TControlHost& host, const QString& suffix = {});

    TLayoutItem GeneralLayout() const;
    TLayoutItem LogsLayout() const;
    QList<QObject*> Controls() const;

    void ShowDatabaseProperties(TOraDatabase& database);
    /// Writes the property of one editor, or those of all.
    void ApplyDatabaseProperty(TOraDatabase& database, const QObject* editor = nullptr) const;
    bool IsLoading() const { return m_loading; }
    /// Several databases cannot share a log, so for them the file editors are empty and disabled.
    void SetForSeveral(bool several);

    QComboBox* const cbCharset;
    QCheckBox* const chLoginPrompt;
    QCheckBox* const chAutoConnect;
    QCheckBox* const chRefreshOnConnect;
    QCheckBox* const chMetaLog;
    TFileNameEdit* const edMetaLog;
    QCheckBox* const chUnicodeMetaLog;
    QCheckBox* const chSQLLog;
    TFileNameEdit* const edSQLLog;
    QCheckBox* const chUnicodeEditorLog;

private:
    TBindings BindingsOf(TOraDatabase& database, const QObject* only) const;

    bool m_loading = false;
    bool m_several = false;
};

} // namespace quillon
