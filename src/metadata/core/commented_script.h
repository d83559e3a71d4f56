#pragma once

#include "metadata/core/script_generator.h"

namespace quillon {

/// The generator of a kind whose CREATE holds the comment, and which alters comment and properties in one step.
template <class ItemClass>
class TOraCommentedScript : public TOraScript<ItemClass> {
public:
    using TOraScript<ItemClass>::TOraScript;

protected:
    /// Runs once for all alter and comment entries, whatever their order.
    virtual void WriteChanges() = 0;
    bool IsCommentChanged() const { return this->Item().GetChanges().HasType(Change::Comment); }

    void GenerateAlter() final
    {
        if (!std::exchange(m_written, true))
            WriteChanges();
    }

    void GenerateOtherChange() final
    {
        if (!this->Item().IsNew())
            GenerateAlter();
    }

private:
    bool m_written = false;
};

} // namespace quillon
