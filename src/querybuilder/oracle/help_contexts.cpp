/*
 * Finds the help topics of an Oracle object editor by object-kind code in a fixed table. Both
 * public functions use the same linear search and differ only in the column they return; a kind
 * without a row gets the fallback topic, so a caller has no failure to handle.
 */
#include "querybuilder/oracle/help_contexts.h"

#include <algorithm>
#include <iterator>

namespace quillon {
namespace {

struct THelpRow {
    int Kind;
    int Window;
    int ObjectTab;
};

// The two topics usually agree but are separate: kind 88 gives 5573 for the window and 5523 for
// the tab. Keep kinds unique, as the search stops at the first match.
constexpr THelpRow HelpRows[] = {
    {1, 5430, 1000},   {3, 5553, 5553},   {5, 5913, 5913},   {7, 5424, 5424},   {8, 5513, 5513},   {9, 5523, 5523},
    {30, 5503, 5503},  {33, 5923, 5923},  {36, 5723, 5723},  {38, 5583, 5583},  {39, 5533, 5533},  {40, 5463, 5463},
    {43, 5863, 5863},  {50, 5492, 5492},  {60, 5673, 5673},  {76, 5623, 5623},  {86, 5543, 5543},  {87, 5563, 5563},
    {88, 5573, 5523},  {89, 5593, 5593},  {90, 5603, 5603},  {91, 5613, 5613},  {92, 5633, 5633},  {93, 5643, 20428},
    {94, 5653, 20428}, {95, 5663, 5663},  {96, 5853, 5853},  {97, 5683, 5683},  {98, 5693, 5693},  {99, 5703, 5703},
    {100, 5713, 5713}, {101, 5733, 5733}, {102, 5813, 5813}, {103, 5823, 5823}, {104, 5873, 5873}, {105, 5883, 5883},
    {106, 5833, 5833}, {107, 5843, 5843}, {108, 4500, 1000}, {109, 4600, 1000},
};
constexpr int NoTopic = 1000;

const THelpRow* FindRow(int kind)
{
    const auto* found = std::ranges::find(HelpRows, kind, &THelpRow::Kind);
    return found == std::end(HelpRows) ? nullptr : found;
}

} // namespace

int GetObjectEditorHelpContext(int kind)
{
    const THelpRow* row = FindRow(kind);
    return row ? row->Window : NoTopic;
}

int GetObjectTabHelpContext(int kind)
{
    const THelpRow* row = FindRow(kind);
    return row ? row->ObjectTab : NoTopic;
}

} // namespace quillon
