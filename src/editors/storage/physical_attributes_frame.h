#pragma once

#include "controls/editors/calculators.h"
#include "controls/editors/combo_boxes.h"
#include "foundation/checked_handle.h"
#include "metadata/physical/physical_attributes.h"
#include "shell/forms/base_form.h"

namespace quillon {

class TOraDatabase;

/// What else cannot be changed for some kinds of segment. Each level also locks what the one before it does.
enum class StorageRestriction { None = 0, Extents = 1, SpaceUsage = 2, Placement = 3 };

/// The storage of a segment: tablespace, extents, space usage, parallelism and compression. "DEFAULT" in a box stands
/// for an empty value. The owner reads and sets the check boxes that are no part of the attributes itself.
class TPhysicalAttrFrame : public TBaseFrame {
public:
    explicit TPhysicalAttrFrame(QWidget* parent = nullptr);

    /// After each edit by the user, and not for what the functions below set.
    Event<> OnChanged;
    StorageRestriction RestrictionMode = StorageRestriction::None;

    /// For another database, lists its tablespaces and gives every control its default.
    void SetDatabase(TOraDatabase* database);
    /// Empty for "< Default >".
    QString GetTablespace() const;
    void SetTablespace(const QString& name);
    void LoadFromAttributes(const TOraPhysicalAttributes& attributes);
    void SaveToAttributes(TOraPhysicalAttributes& attributes) const;
    void LoadFromParallel(const TOraParallelParameters& parameters);
    void SaveToParallel(TOraParallelParameters& parameters) const;
    /// Locks what an existing segment cannot change, and what `RestrictionMode` says.
    void RestrictForExisting(bool existing);
    void SetControlsEnabled(bool enabled) { setEnabled(enabled); }

    CONTROL(QGroupBox, gbPhysAttributes, "Physical attributes");
    CONTROL(TImageComboBox, cbTableSpace);
    /// In the order of `BufferPool`.
    CONTROL(QComboBox, cbBuferPool, QStringList{"DEFAULT", "KEEP", "RECYCLE", "<UNSPECIFIED>"});
    CONTROL(QComboBox, cbInitTrans);
    CONTROL(QCheckBox, chCache, "Cache");
    CONTROL(QCheckBox, chRowDepend, "Row dependencies");
    CONTROL(QGroupBox, gbStorageClause, "Extents");
    CONTROL(QComboBox, cbInitSizeExtent);
    CONTROL(QComboBox, cbNextSizeExtent);
    CONTROL(QComboBox, cbIncrease);
    CONTROL(QComboBox, cbMinExtents);
    CONTROL(QComboBox, cbMaxValueExtents);
    CONTROL(QGroupBox, gbSpaceUsage, "Space usage");
    CONTROL(QComboBox, cbPCTFree);
    CONTROL(QComboBox, cbPCTUsed);
    CONTROL(QGroupBox, gbFreeLists, "Free lists");
    CONTROL(QComboBox, cbFreeList);
    CONTROL(QComboBox, cbGroups);
    CONTROL(QGroupBox, gbDegree, "Parallel");
    CONTROL(QRadioButton, rbDefaultParalell, "Default");
    CONTROL(QRadioButton, rbParalell, "Parallel");
    CONTROL(QRadioButton, rbNoParalell, "No parallel");
    CONTROL(QComboBox, cbDegree);
    CONTROL(QComboBox, cbInstaces, with::Disabled);
    CONTROL(QGroupBox, gbCompession, "Data storage options");
    CONTROL(QCheckBox, chCompression, "Compress data");
    CONTROL(QCheckBox, chRowMovement, "Enable row movement", with::Disabled);
    CONTROL(QCheckBox, chReadOnly, "Read-only", with::Disabled);
    CONTROL(TRadioGroup, gbCompressFor, "Compress for", QStringList{"All operation", "Direct load operation"});
    CONTROL(TRadioGroup, gbCompressFor12, "Compress for", QStringList{"Basic", "Advanced"});

protected:
    void FrameActionsUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Makes it a box for a number or "DEFAULT", and answers it with its button.
    TLayoutItem Counter(QComboBox* combo, const QString& buttonName, int maximum = std::numeric_limits<int>::max());
    TLayoutItem ByteSize(QComboBox* combo, const QString& buttonName);
    void AddValueBox(QComboBox* combo, QWidget* button);
    void CorrectValue(QComboBox& combo);
    void UpdateControls();
    bool HasBasicCompression() const;

    /// Each box with the button beside it.
    QHash<QComboBox*, QWidget*> m_valueBoxes;
    Handle<TOraDatabase> m_database;
    bool m_loading = false;
};

} // namespace quillon
