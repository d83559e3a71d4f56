#include "controls/bars/bar_registry.h"

#include "controls/bars/bar_manager.h"
#include "foundation/program_stamp.h"
#include "platform/registry.h"

namespace quillon {
namespace {

constexpr char LayoutValue[] = "Layout";
constexpr char DesignValue[] = "StandardBar";
constexpr char StampValue[] = "BarAge";

std::optional<TBarLayout> ReadMergedLayout(const QString& path, const TBarLayout& design)
{
    const TRegistryKey key(path);
    std::optional<TBarLayout> layout = TBarLayout::FromBytes(key.ReadBinary(LayoutValue));
    const std::optional<TBarLayout> oldDesign = TBarLayout::FromBytes(key.ReadBinary(DesignValue));
    if (!layout || !oldDesign)
        return ProgramFileChangedSince(path, StampValue) ? std::nullopt : layout;
    // Whatever the stamp says: the bars are designed in libraries, which may be newer than the program's file. Between
    // equal designs the merge changes nothing.
    for (auto bar = layout->Links.begin(); bar != layout->Links.end(); ++bar)
        *bar = MergeBarLinks(*bar, oldDesign->Links.value(bar.key()), design.Links.value(bar.key()));
    return layout;
}

} // namespace

bool TBarRegistry::Load()
{
    const TBarLayout& design = m_manager.CaptureDesign();
    m_loaded = true;
    try {
        const std::optional<TBarLayout> layout = Key.isEmpty() ? std::nullopt : ReadMergedLayout(Key, design);
        if (layout)
            m_manager.ApplyLayout(*layout);
        return layout.has_value();
    } catch (const ERegistryError&) {
        return false; // the window works as well with its design
    }
}

void TBarRegistry::Save() const
{
    const TRegistryKey key(Key);
    if (key.Path().isEmpty())
        return;
    try {
        key.Delete();
        if (!m_loaded)
            return;
        key.Registry().Transaction([&] {
            key.WriteBinary(DesignValue, m_manager.CaptureDesign().ToBytes());
            key.WriteBinary(LayoutValue, m_manager.UserLayout().ToBytes());
            StoreProgramFileStamp(Key, StampValue);
        });
    } catch (const ERegistryError&) {
        // A window that is closing has nobody to tell; the next one starts from the design.
    }
}

void TBarRegistry::RestoreDesigned(bool hideAll)
{
    m_manager.ApplyLayout({m_manager.CaptureDesign().Placement});
    for (TBar* bar : hideAll ? m_manager.Bars() : QList<TBar*>())
        bar->hide();
}

} // namespace quillon
