/*
 * Looks up the registered editors, windows and frames and calls the function found there. Editors
 * go through FindEditor(), which may fall back on a related kind, while windows and frames need a
 * row under their exact id.
 */
#include "server/class_factory.h"

#include "foundation/localized_text.h"

namespace quillon {

void RaiseNotImplemented()
{
    throw EError(Tr("not implemented"));
}

const TEditorRow* TOraClassFactory::FindEditor(ObjectKind kind) const
{
    auto row = m_editors.find(kind);
    // A kind without a row borrows one: a unique key from Key, another kind from its base kind. A
    // row that exists wins even when its Open or Create is empty.
    if (row == m_editors.end())
        row = m_editors.find(kind == ObjectKind::UniqueKey ? ObjectKind::Key : BaseObjectKind(kind));
    return row == m_editors.end() ? nullptr : &row->second;
}

bool TOraClassFactory::CanOpenEditor(ObjectKind kind) const
{
    const TEditorRow* row = FindEditor(kind);
    return row && row->Open;
}

bool TOraClassFactory::CanCreateObject(ObjectKind kind) const
{
    const TEditorRow* row = FindEditor(kind);
    return row && row->Create;
}

void TOraClassFactory::OpenEditor(const TExplorerObject& object) const
{
    if (!CanOpenEditor(object.Kind))
        RaiseNotImplemented();
    // An object without a database is passed over silently, but a kind without an editor has
    // thrown by then.
    if (object.Database())
        FindEditor(object.Kind)->Open(object);
}

void TOraClassFactory::CreateObject(ObjectKind kind, const TNewObjectRequest& request) const
{
    if (!CanCreateObject(kind))
        RaiseNotImplemented();
    FindEditor(kind)->Create(request);
}

FormPtr<TKeshBaseForm> TOraClassFactory::CreateWindow(WindowId id) const
{
    if (!Has(id))
        RaiseNotImplemented();
    return m_windows.at(id)();
}

TLocalizedFrame* TOraClassFactory::NewFrame(FrameId id, QWidget* parent) const
{
    if (!Has(id))
        RaiseNotImplemented();
    return m_frames.at(id)(parent);
}

TOraClassFactory& ClassFactory()
{
    static TOraClassFactory factory;
    return factory;
}

} // namespace quillon
