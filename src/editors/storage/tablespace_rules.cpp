/*
 * Works out from the choices on a tablespace form which controls are enabled and which extent
 * management and allocation apply. Of creates a TRules for a single call; its result starts from
 * the chosen extents and allocation, and Run then applies the rules for the tablespace type. The
 * rules share that one result and overwrite each other's fields, so their order decides the
 * outcome.
 */
#include "editors/storage/tablespace_rules.h"

#include "metadata/core/versions.h"

namespace quillon {
namespace {

using enum TablespaceContents;

/// The rules run in the order in which a user's choice sets them off; a later rule overrides an earlier one.
class TRules {
public:
    explicit TRules(const TTablespaceChoices& choices) : m_choices(choices)
    {
        m_form.Extents = choices.Extents;
        m_form.Allocation = choices.Allocation;
    }

    TTablespaceForm Run()
    {
        const bool isNew = m_choices.IsNew;
        switch (m_choices.Type) {
        case Permanent:
            m_form.BlockSize = isNew;
            m_form.Logging = m_form.Online = true;
            m_form.ForceLogging = m_form.Compress = Since10g();
            m_form.AllocationGroup = m_form.ExtentChoice = isNew;
            ExtentRules();
            // Set after ExtentRules, which may clear AllocationGroup: a new permanent tablespace
            // with dictionary extents gets no AutoSegment, while one with local extents does
            // unless it is a big file.
            m_form.AutoSegment = !m_choices.BigFile && m_form.AllocationGroup;
            break;
        case Temporary:
            m_form.BlockSize = m_form.AllocationGroup = false;
            m_form.ExtentChoice = isNew;
            ExtentRules();
            // Has to follow ExtentRules, because the dictionary rules turn Logging and Online on.
            m_form.Online = m_form.Compress = m_form.ForceLogging = m_form.Logging = m_form.AutoSegment = false;
            break;
        case Undo:
            // Undo bypasses ExtentRules, so a Dictionary choice comes back as Local.
            LocalRules();
            m_form.AllocationGroup = m_form.ExtentChoice = false;
            m_form.BlockSize = isNew;
            m_form.Online = true;
            m_form.Logging = m_form.Compress = m_form.ForceLogging = m_form.AutoSegment = false;
            break;
        }
        // Comes after the switch, since the permanent and temporary cases enable this choice for a
        // new tablespace.
        if (m_choices.SystemLocal)
            m_form.ExtentChoice = false;
        m_form.BigFile = isNew && Since10g();
        m_form.Flashback = Since10g();
        m_form.ReadOnly = !isNew;
        return m_form;
    }

private:
    bool Since10g() const { return m_choices.ServerVersion >= Oracle10g; }

    void ExtentRules()
    {
        if (m_form.Extents == TablespaceExtents::Dictionary)
            DictionaryRules();
        else
            LocalRules();
    }

    void DictionaryRules()
    {
        m_form.Extents = TablespaceExtents::Dictionary;
        m_form.Storage = m_form.NextExtent = true;
        m_form.AllocationGroup = false;
        m_form.Logging = m_form.Online = true;
        m_form.ForceLogging = m_form.Compress = Since10g();
    }

    void LocalRules()
    {
        const TablespaceContents type = m_choices.Type;
        m_form.Extents = TablespaceExtents::Local;
        m_form.Storage = m_form.NextExtent = false;
        m_form.AllocationGroup = m_choices.IsNew && type != Temporary;
        if (type != Permanent)
            m_form.AutoSegment = false;
        if (type == Temporary) {
            m_form.Logging = m_form.ForceLogging = m_form.Compress = m_form.Online = false;
            m_form.Allocation = TablespaceAllocation::Uniform;
        } else if (type == Undo) {
            m_form.Online = true;
            m_form.Allocation = TablespaceAllocation::System;
        }
        AllocationRules();
    }

    // A new temporary tablespace is forced to Uniform and so enables NextExtent; a new undo one is
    // forced to System and does not.
    void AllocationRules()
    {
        const TablespaceContents type = m_choices.Type;
        if (type == Temporary)
            m_form.Allocation = TablespaceAllocation::Uniform;
        if (type == Undo)
            m_form.Allocation = TablespaceAllocation::System;
        // LocalRules has already cleared NextExtent, so returning early leaves it disabled.
        if (!m_choices.IsNew && type != Permanent) {
            m_form.AllocationGroup = false;
            return;
        }
        // Uniform extents of a new tablespace take their size from "Next extent".
        m_form.NextExtent = m_form.Allocation == TablespaceAllocation::Uniform && m_choices.IsNew;
    }

    // Held by reference, so the choices must outlive this object.
    const TTablespaceChoices& m_choices;
    TTablespaceForm m_form;
};

} // namespace

TTablespaceForm TTablespaceForm::Of(const TTablespaceChoices& choices)
{
    return TRules(choices).Run();
}

} // namespace quillon
