#pragma once

#include "editors/framework/object_editor.h"

namespace quillon {

/// What the server holds against a unit. Line and position count from 1; all is empty without an error.
struct TCompileResult {
    QString Text;
    int Line = 0;
    int Position = 0;
};

/// The first error of the unit; it also brings `IsValid` up to date. With `recompile` an invalid unit is compiled
/// first, as the server records no error for one that was merely invalidated.
TCompileResult GetCompileError(TOraCollectionItemBase& item, bool recompile);

/// An editor of something that the server compiles, with a panel for its messages.
class TfmDBCompileObject : public TfmDBObject {
public:
    explicit TfmDBCompileObject(QWidget* parent = nullptr);

    bool CompileObject() override;

    CONTROL(TSplitter, spBottom, Qt::Vertical);
    CONTROL(QPlainTextEdit, meErrors, with::ReadOnly);

protected:
    /// The control above the panel, for `Lay`.
    TLayoutItem WithErrorPanel(QWidget* control);
    /// For the end of the load step. It puts the caret of `source`, if there is one, on the error.
    void ShowCompileError(TOraCollectionItemBase& item, TSQLUniMemo* source);
    /// An empty text closes the panel.
    void ShowMessageText(const QString& text, bool isError = true);

private:
    bool m_justCompiled = false;
};

} // namespace quillon
