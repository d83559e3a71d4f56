/*
 * Maps the font charset setting to names and codes, tracks the explorers that show a database, and
 * marks it as in use through a semaphore named after its alias. The semaphore is made on first
 * need.
 */
#include "metadata/database/manager_database.h"

#include "platform/named_lock.h"

#include <algorithm>

namespace quillon {
namespace {

const QString FontCharsetPrefix = QStringLiteral("dfc");
// Indexed by TDatabaseFontCharset, so both must keep the same order and length: dfcRUSSIAN_CHARSET
// is value 15 and gives 204.
constexpr int FontCharsetCodes[] = {1,   0,   2,   77,  128, 129, 130, 134, 136, 161,
                                    162, 163, 177, 178, 186, 204, 222, 238, 255};

} // namespace

QStringList DatabaseFontCharsetNames()
{
    QStringList names;
    for (const TEnumNames::TMember& member : EnumNames<TDatabaseFontCharset>().Members())
        names += member.Name.mid(FontCharsetPrefix.size());
    return names;
}

TManagerDatabase::TManagerDatabase() = default;
TManagerDatabase::~TManagerDatabase() = default;

void TManagerDatabase::ClearVersionControl()
{
    // VCProvider keeps its value.
    VCEnabled = false;
    for (Option<QString>* text : {&VCUser, &VCProject, &VCWorkingFolder, &VCBranch})
        *text = QString();
}

int TManagerDatabase::GetFontCharsetCode() const
{
    const auto index = static_cast<std::size_t>(*DBFontCharSet);
    // A value outside the table, a negative one included, falls back to the first entry, code 1.
    return FontCharsetCodes[index < std::size(FontCharsetCodes) ? index : 0];
}

void TManagerDatabase::AddExplorerLink(IDatabaseExplorerLink* explorer)
{
    if (!m_explorers.contains(explorer))
        m_explorers += explorer;
}

bool TManagerDatabase::CanCloseInExplorers(const IDatabaseExplorerLink* asking)
{
    // The loop runs over a copy, so an explorer may withdraw its link while it answers. The first
    // refusal ends the asking, and with no explorers the answer is true.
    const QList<IDatabaseExplorerLink*> explorers = m_explorers;
    return std::all_of(explorers.begin(), explorers.end(), [&](IDatabaseExplorerLink* explorer) {
        return explorer == asking || explorer->CanReleaseDatabase(*this);
    });
}

TNamedSemaphore& TManagerDatabase::Semaphore()
{
    // While no unit is held, the name follows the alias.
    if (!m_semaphore || m_semaphore->Count() == 0)
        m_semaphore = std::make_unique<TNamedSemaphore>("Sync semaphore for TOraDatabase " + *Alias);
    return *m_semaphore;
}

void TManagerDatabase::AcquireSyncSemaphore()
{
    Semaphore().Acquire();
}

void TManagerDatabase::ReleaseSyncSemaphore()
{
    // Without an earlier Semaphore() call there is nothing to release.
    if (m_semaphore)
        m_semaphore->Release();
}

bool TManagerDatabase::IsUsedByOtherInstances()
{
    return Semaphore().IsHeldByOthers();
}

} // namespace quillon
