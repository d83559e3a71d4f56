#include "querybuilder/control/query_page.h"

#include <QVBoxLayout>

namespace quillon {

TCustomQueryBuilder::TCustomQueryBuilder(TQBQueryTree& tree, QWidget* parent)
    : QWidget(parent),
      m_tree(&tree),
      m_parser(&tree.Main()),
      m_diagram(tree.Main()),
      m_workArea(new TQBWorkArea(m_diagram, this))
{
    QueryName = tree.Page(0).Name;
    m_workArea->setObjectName("waDiagram");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_workArea);
    connect(m_workArea, &TQBWorkArea::ModelChanged, this, &TCustomQueryBuilder::SQLChanged);
}

void TCustomQueryBuilder::Clear()
{
    m_diagram.Clear();
    m_parser->Clear();
    m_workArea->DiagramChanged();
}

void TCustomQueryBuilder::SetSQL(const QString& text)
{
    // The diagram lets go of the model's tables before the model reads the text.
    m_diagram.Clear();
    m_workArea->DiagramChanged();
    // The tree makes its pages anew, also when it refuses the text.
    try {
        m_tree->SetSQL(text);
    } catch (...) {
        m_parser = &m_tree->Main();
        m_diagram.SetParser(*m_parser);
        throw;
    }
    m_parser = &m_tree->Main();
    m_diagram.SetParser(*m_parser);
    try {
        m_diagram.Build();
    } catch (...) {
        m_workArea->DiagramChanged();
        throw;
    }
    m_workArea->DiagramChanged();
}

} // namespace quillon
