#pragma once

// The way from a lower folder to the windows of a higher one. Each folder fills in its rows in its
// Register<Folder>Windows(), which the start-up calls. A command whose row is missing is hidden. GUI thread only.

#include "controls/forms/base_form.h"
#include "controls/forms/frame.h"
#include "server/explorer_object.h"

#include <QHash>

#include <functional>
#include <map>

namespace quillon {

/// Windows that are made without arguments. The first six are the tool kinds, with their numbers.
enum class WindowId {
    PrintMetadata = 1,
    QueryBuilder = 2,
    SqlEditor = 3,
    SqlScript = 4,
    ToDo = 5,
    Designer = 6,

    OptionsDialog,
    EditorOptionsDialog,
    DatabaseOptionsDialog,
    RegistrationWizard,
    RegistrationManager,
    SelectObjectDialog,
    DataExportWizard,
    ExportSQLScriptWizard,
    ImportWizard,
    DuplicateWizard,
    HTMLReportWizard,
    ReportCreationWizard,
    ReportDesigner,
    ReportViewer,
    MetaSearch,
    DepTree,
    InstanceManager,
};

enum class FrameId { DataFrame, DependencyFrame };

/// What is known of an object that is to be created.
struct TNewObjectRequest {
    TOraDatabase& Database;
    QString Schema{};
    /// The table, view or other parent of a sub-object; its name is empty when there is none.
    TObjectKey Parent{};
    /// The text to start with, for a view or a program unit.
    QString Text{};
};

/// The two ways into the editor of a kind; either may be missing.
struct TEditorRow {
    /// Brings an open editor of the object to the front, or opens one. The editor keeps the descriptor's key, which has
    /// a database; the rest tells only where to look and what to mark.
    std::function<void(const TExplorerObject& object)> Open{};
    std::function<void(const TNewObjectRequest& request)> Create{};
};

[[noreturn]] void RaiseNotImplemented();

/// The table of editors, windows and frames. Asking for a missing row throws.
class TOraClassFactory {
public:
    void RegisterEditor(ObjectKind kind, TEditorRow row) { m_editors[kind] = std::move(row); }
    /// Gives the kind's row the way to a new object, and keeps the way to an existing one.
    void RegisterCreator(ObjectKind kind, std::function<void(const TNewObjectRequest& request)> create)
    {
        m_editors[kind].Create = std::move(create);
    }
    bool CanOpenEditor(ObjectKind kind) const;
    bool CanCreateObject(ObjectKind kind) const;
    void OpenEditor(const TExplorerObject& object) const;
    void CreateObject(ObjectKind kind, const TNewObjectRequest& request) const;

    template <class Form>
    void Register(WindowId id)
    {
        m_windows[id] = [] { return FormPtr<TKeshBaseForm>(CreateForm<Form>()); };
    }
    bool Has(WindowId id) const { return m_windows.contains(id); }
    /// A new window, not shown, as one of its base classes.
    template <class Base = TKeshBaseForm>
    FormPtr<Base> Create(WindowId id) const
    {
        FormPtr<TKeshBaseForm> form = CreateWindow(id);
        Base& base = dynamic_cast<Base&>(*form);
        form.release();
        return FormPtr<Base>(&base);
    }

    template <class Frame>
    void Register(FrameId id)
    {
        m_frames[id] = [](QWidget* parent) -> TLocalizedFrame* { return CreateFrame<Frame>(parent); };
    }
    bool Has(FrameId id) const { return m_frames.contains(id); }
    /// A new frame, which its parent owns, as one of its base classes or interfaces.
    template <class Base = TLocalizedFrame>
    Base* Create(FrameId id, QWidget* parent) const
    {
        return &dynamic_cast<Base&>(*NewFrame(id, parent));
    }

    /// What a command of the main window does, by the name of its action ("aSQLMonitor"; see app/tool_commands.cpp).
    void RegisterCommand(const QString& name, std::function<void()> handler) { m_commands[name] = std::move(handler); }
    /// Empty for a command without a row.
    std::function<void()> Command(const QString& name) const { return m_commands.value(name); }

private:
    const TEditorRow* FindEditor(ObjectKind kind) const;
    FormPtr<TKeshBaseForm> CreateWindow(WindowId id) const;
    TLocalizedFrame* NewFrame(FrameId id, QWidget* parent) const;

    QHash<QString, std::function<void()>> m_commands;
    std::map<ObjectKind, TEditorRow> m_editors;
    std::map<WindowId, std::function<FormPtr<TKeshBaseForm>()>> m_windows;
    std::map<FrameId, std::function<TLocalizedFrame*(QWidget*)>> m_frames;
};

TOraClassFactory& ClassFactory();

/// The row of a routine with arguments of its own. The lowest folder that calls it declares it as an inline variable
/// in `namespace routes`; the folder that has the window assigns it.
template <class Signature>
class Route;

template <class Result, class... Args>
class Route<Result(Args...)> {
public:
    Route& operator=(std::function<Result(Args...)> target)
    {
        m_target = std::move(target);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(m_target); }

    Result operator()(Args... args) const
    {
        if (!m_target)
            RaiseNotImplemented();
        return m_target(std::forward<Args>(args)...);
    }

private:
    std::function<Result(Args...)> m_target;
};

namespace routes {

/// The environment options at the page of a collection kind's code, or of another page code; true on OK.
inline Route<bool(int pageCode)> ShowEnvironmentOptions;
/// The login dialog; on OK the database holds what was typed.
inline Route<bool(TOraDatabase& database)> AskDatabaseLogin;
/// Makes the explorer inside the main window's panel, or for null as a window of its own; not yet shown.
inline Route<FormPtr<TKeshBaseForm>(QWidget* parent)> CreateExplorer;
/// A script window with that file, or an empty one.
inline Route<void(const QString& fileName, bool inNewWindow)> OpenSQLScriptWindow;
/// The files of the script windows, the latest first.
inline Route<QStringList()> GetRecentScripts;
/// Runs once the main window is up: the tip of the day, the news feed.
inline Route<void()> AfterStartUp;
/// Finds the database's window of a tool kind, or opens one.
inline Route<void(WindowId tool, TOraDatabase& database)> OpenToolWindow;
/// These start at the given object, or with none at its database.
inline Route<void(const TObjectKey& object)> ShowDuplicateWizard;
/// The wizard with the object's copy going to another database: for a node dropped onto that database.
inline Route<void(const TObjectKey& object, TOraDatabase& target)> DuplicateObjectTo;
inline Route<void(const TObjectKey& object)> ShowDependencyTree;
inline Route<void(const TObjectKey& object)> ShowGrantManager;
inline Route<void(const TObjectKey& object)> PrintObjectMetadata;

} // namespace routes

} // namespace quillon
