/*
 * Runs a dialog that pairs source columns with destination columns. It works on its own copy of
 * the links, one entry for each source, which the buttons change before ShowLinks rebuilds the
 * visible list from it. The caller's links and header flag are written when OK is clicked, so
 * cancelling leaves them alone.
 */
#include "shell/dialogs/associate_columns.h"

#include "controls/core/widget_tree.h"

namespace quillon {
namespace {

constexpr int HelpContext = 7118;
constexpr int NoLink = -1;

// Nodes are added in the order of the names, and Add relies on that when it uses a node's index as
// a column index.
void Fill(TTreeList& list, const QStringList& names)
{
    for (const QString& name : names)
        list.Add({name}, ObjectKind::Field);
    list.SetFocusedNode(list.Node(0));
}

} // namespace

TfmAssociateColumns::TfmAssociateColumns(const QStringList& sources, const QStringList& destinations,
                                         TColumnLinks& links, bool& firstRowIsHeader)
    : m_sources(sources), m_destinations(destinations), m_links(links)
{
    SetCaption("Associate Columns");
    SetDefaultSize(520, 480);
    SetHelpContext(this, HelpContext);
    tlClipFields->SetColumns({{"tlcClipField", "Clipboard Columns"}});
    tlDSFields->SetColumns({{"tlcDSField", "Grid Columns"}});
    tlLinks->SetColumns({{"tlcLink", "Links between Clipboard and Grid Columns"}});
    tlLinks->SetMultiSelect(true);
    Lay(this, Column{
                  Grow{Row{tlClipFields, tlDSFields}},
                  Row{Stretch{}, buAdd, buRemove, buAddAll, buRemoveAll, Stretch{}},
                  Grow{tlLinks},
                  chFirstRowIsHeader,
                  frmOkCancel,
              });

    Fill(*tlClipFields, sources);
    Fill(*tlDSFields, destinations);
    InitAssociation();
    chFirstRowIsHeader->setChecked(firstRowIsHeader);

    // Add dereferences both focused nodes without a test, so this condition is its precondition.
    EnableWhen(buAdd, [this] { return tlClipFields->FocusedNode() && tlDSFields->FocusedNode(); });
    EnableWhen(buRemove, [this] { return tlLinks->SelectionCount() > 0; });
    EnableWhen(buRemoveAll, [this] { return tlLinks->Count() > 0; });
    WhenClicked(buAdd, [this] { Add(); });
    WhenClicked(buAddAll, [this] { AddAll(); });
    WhenClicked(buRemove, [this] { Remove(); });
    WhenClicked(buRemoveAll, [this] {
        m_links.fill(NoLink);
        ShowLinks();
    });
    WhenClicked(frmOkCancel->buOK, [this, &links, &firstRowIsHeader] {
        links = m_links;
        firstRowIsHeader = chFirstRowIsHeader->isChecked();
    });
}

void TfmAssociateColumns::InitAssociation()
{
    // Cuts surplus links or pads with NoLink, so that every source has exactly one entry.
    m_links.resize(m_sources.size(), NoLink);
    for (int source = 0; source < m_sources.size(); ++source) {
        // Keeps a usable link and replaces the rest by a match of name at the same position. With
        // sources A, B, C, destinations A, C and no links, A gets 0, while B and C get none; Add
        // All would link C to 1.
        if (m_links[source] < 0 || m_links[source] >= m_destinations.size())
            m_links[source] =
                source < m_destinations.size() && m_destinations[source] == m_sources[source] ? source : NoLink;
    }
    ShowLinks();
}

void TfmAssociateColumns::Add()
{
    // Overwrites an earlier link of this source. Several sources may point to one destination.
    m_links[tlClipFields->FocusedNode()->Index()] = tlDSFields->FocusedNode()->Index();
    ShowLinks();
}

void TfmAssociateColumns::AddAll()
{
    for (int source = 0; source < m_sources.size(); ++source) {
        // Takes the first destination of the same name, at whatever position. Sources without a
        // match keep the link they have.
        if (const int destination = int(m_destinations.indexOf(m_sources[source])); destination >= 0)
            m_links[source] = destination;
    }
    ShowLinks();
}

void TfmAssociateColumns::Remove()
{
    // The list leaves out unlinked sources, so a row's position is not the source index; ShowLinks
    // stores that index as the node's data.
    for (const TTreeNode* node : tlLinks->SelectedNodes())
        m_links[*node->DataAs<int>()] = NoLink;
    // Has to follow the loop, because it clears the nodes being read.
    ShowLinks();
}

void TfmAssociateColumns::ShowLinks()
{
    const TUpdateLock lock(*tlLinks);
    tlLinks->Clear();
    for (int source = 0; source < m_sources.size(); ++source) {
        if (m_links[source] != NoLink)
            tlLinks->Add({m_sources[source] + " = " + m_destinations[m_links[source]]}, ObjectKind::None, source);
    }
}

bool AssociateColumns(const QStringList& sources, const QStringList& destinations, TColumnLinks& links,
                      bool& firstRowIsHeader)
{
    return RunDialog<TfmAssociateColumns>(sources, destinations, links, firstRowIsHeader);
}

} // namespace quillon
