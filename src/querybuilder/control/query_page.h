#pragma once

// One page of the query builder: the diagram of one statement on its work area, kept in step with the page's model.
// SetSQL reads a text into the model and draws it again, each table keeping the place and size it had; GetSQL writes
// the whole statement.

#include "querybuilder/control/clause_panels.h"
#include "querybuilder/control/criteria.h"
#include "querybuilder/control/diagram_file.h"
#include "querybuilder/control/work_area.h"
#include "querybuilder/model/query_tree.h"

#include <QWidget>

class QTabWidget;

namespace quillon {

class TRegistryKey;

class TCustomQueryBuilder : public QWidget {
    Q_OBJECT
public:
    /// Shows the main page of the tree.
    explicit TCustomQueryBuilder(TQBQueryTree& tree, QWidget* parent = nullptr);
    /// Shows one page of the tree, as the control holds it.
    TCustomQueryBuilder(TQBQueryTree& tree, TQBSelectParser& page, QWidget* parent = nullptr);
    /// A page standing alone writes the layout that Storage names, once Loaded has read it.
    ~TCustomQueryBuilder() override;

    QString QueryName;
    /// Whether links drawn by the user must join fields of types that fit.
    void SetCheckLinkFieldsType(bool value) { m_diagram.CheckLinkFieldsType = value; }
    /// Answers the columns of a table or of a derived table's text.
    void SetOnGetTableFields(TQBDiagram::TGetTableFields handler) { m_diagram.OnGetTableFields = std::move(handler); }

    TQBSelectParser& Parser() const { return *m_parser; }
    TQBDiagram& Diagram() { return m_diagram; }
    TQBWorkArea* WorkArea() const { return m_workArea; }
    /// The clause tabs below the diagram, and the panels on them.
    QTabWidget* PageCtrl() const { return m_tabs; }
    TQBCriterionPanel* WherePanel() const { return m_where; }
    TQBSelectPanel* SelectPanel() const { return m_select; }
    TQBCriterionPanel* HavingPanel() const { return m_having; }
    TQBOrderPanel* OrderPanel() const { return m_order; }
    TQBDataPanel* DataPanel() const { return m_data; }
    /// Gives a table another alias through every clause; false when the alias is taken or not a name.
    bool RenameAlias(const QString& aliasOrName, const QString& alias);
    /// The look of the diagram and the tabs.
    void SetPalette(const TQBPalette& palette);
    void SetStyle(const TQBStyle& style);
    /// The options of the diagram and the criteria: field types, the focused rows, the dragged field's name.
    void SetOptions(const TQBOptions& options);
    /// Reads every tab from the model again: their rows point into it, so this follows any change made elsewhere.
    void RefreshPanels();
    /// The clause tabs that may show at all; of them, those of the statement kind show.
    void SetVisibleTabs(const TQBVisibleTabs& tabs);
    const TQBVisibleTabs& VisibleTabs() const { return m_visibleTabs; }
    /// Shows the tabs of the model's statement kind and rebuilds the active one from the model.
    void RefreshActiveTab();
    /// Asks the condition panels whether the clause tab may change: not while a field tree is open, which closes.
    bool LeaveTabAllowed();

    /// Reads the whole statement into the tree and draws this page again; EQBParserError and EError leave the
    /// diagram cleared.
    void SetSQL(const QString& text);
    QString GetSQL() const { return m_tree->GetSQL(); }
    /// Empties the model and the diagram; the tables' places are remembered for when they come back.
    void Clear();
    /// Draws the page again over another model, as when the tree made its pages anew; the boxes keep their places.
    /// After a text was read, a column that a described table lacks is refused (see TQBDiagram::Build).
    void Bind(TQBSelectParser& page, bool textRead = false);
    /// Set by a control that holds several pages: it reads a whole text in place of the page, and binds every page
    /// again. Undo and Redo go through it too.
    std::function<void(const QString& text)> OnSetWholeSQL;

    /// Takes back the last change of the statement or of the layout, and does it again.
    void Undo();
    void Redo();
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }

    /// Where a page standing alone keeps its statement and layout between runs.
    TQBStorage Storage;
    /// Reads the layout that Storage names; the host calls it once the page is set up.
    void Loaded();
    /// The page's own query diagram file and registry form: tables by alias-or-name and links by their key, without a
    /// page name. False when it fails, leaving the file as it was.
    bool SaveToIniFile(const QString& fileName, bool includeSQL = true);
    bool LoadFromIniFile(const QString& fileName, bool includeSQL = true);
    bool SaveToRegistry(const TRegistryKey& key, bool includeSQL = true);
    bool LoadFromRegistry(const TRegistryKey& key, bool includeSQL = true);

signals:
    /// The statement changed through the diagram or the clause tabs.
    void SQLChanged();
    /// A subquery's page was asked for, as by its row of the Selection tab.
    void ShowQuery(const QString& name);
    /// The INSERT of this page should take its rows from a new query.
    void AddSourceQuery();
    /// The subquery page of a name should go, after which this page shows again.
    void DeleteQuery(const QString& name);
    /// A new nested subquery page is wanted under this one; attach binds it to what holds it.
    void AddSubquery(const std::function<void(TQBSelectParser& subquery)>& attach);

private:
    void PanelChanged();
    struct TState {
        QString SQL;
        TQBDiagram::TLayout Layout;
    };
    TState State() const { return {GetSQL(), m_diagram.Layout()}; }
    /// Keeps the state that stood before a change for Undo.
    void Record();
    void Restore(const TState& state);
    void Draw(const QString& text);
    /// The statement and the one diagram that the stores keep.
    TQBLayoutOwner LayoutOwner();

    bool m_loaded = false;

    std::vector<TState> m_undo;
    std::vector<TState> m_redo;
    TState m_current;
    /// Set while the page draws a state, which is recorded as a whole.
    bool m_restoring = false;
    TQBQueryTree* m_tree;
    TQBSelectParser* m_parser;
    TQBDiagram m_diagram;
    TQBWorkArea* m_workArea;
    QTabWidget* m_tabs;
    /// The clause tab last shown, to go back to when a change is refused.
    int m_shownTab = 0;
    TQBCriterionPanel* m_where;
    TQBSelectPanel* m_select;
    TQBCriterionPanel* m_having;
    TQBOrderPanel* m_order;
    TQBDataPanel* m_data;
    TQBVisibleTabs m_visibleTabs = TQBVisibleTabs::All();
};

} // namespace quillon
