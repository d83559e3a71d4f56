#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/tree/tree_list.h"
#include "editors/framework/object_editor.h"
#include "editors/storage/tablespace_rules.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace quillon {

/// Creates a tablespace (permanent, temporary or undo) and changes an existing one: its default storage, options,
/// extent management and files; it lists the segments that it stores, whose objects it opens and drops.
class TfmTableSpaceView : public TObjectEditor<TOraTablespace> {
public:
    TfmTableSpaceView();

    enum { ColFileName, ColSize, ColReuse, ColAutoextend, ColNext, ColUnlimited, ColMaxSize };
    enum { ColOwner, ColSegmentName, ColSegmentType, ColSizeMb, ColCreated, ColLastDDL, ColSegmentKind };

    /// The clauses that the Files page shows, and Compile sends.
    const TOraFileSpecifications::TList& WorkingFiles() const { return m_files; }

    CONTROL(QGroupBox, gbStorage, "Default storage");
    CONTROL(QComboBox, cbInitSizeExtent, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbNextSizeExtent, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbIncrease, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbMinExtents, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbMaxValueExtents, with::Editable, QStringList{"DEFAULT", "UNLIMITED"});
    CONTROL(QComboBox, cbMinExtentSize, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbBlockSize, with::Editable, QStringList{"DEFAULT", "2048", "4096", "8192", "16384", "32768"});
    CONTROL(TRadioGroup, rgType, "Tablespace type", QStringList{"Permanent", "Temporary", "Undo"});
    CONTROL(QGroupBox, gbOptions, "Options");
    CONTROL(QCheckBox, chLogging, "Logging");
    CONTROL(QCheckBox, chForceLogging, "Force Logging");
    CONTROL(QCheckBox, chBigFile, "Big file");
    CONTROL(QCheckBox, chCompress, "Compress");
    CONTROL(QCheckBox, chOnline, "Online");
    CONTROL(QCheckBox, chFlashback, "Flashback");
    CONTROL(QCheckBox, chReadOnly, "Read only");
    CONTROL(QGroupBox, gbAllocation, "Allocation");
    CONTROL(QRadioButton, rbAuto, "Auto");
    CONTROL(QRadioButton, rbUniform, "Uniform");
    CONTROL(QRadioButton, rbDefault, "Default");
    CONTROL(QCheckBox, chAutoSegment, "Auto segment");
    CONTROL(QGroupBox, gbExtents, "Extent management");
    CONTROL(QRadioButton, rbDictionary, "Dictionary");
    CONTROL(QRadioButton, rbLocally, "Locally");

    CONTROL(TTabSheet, tsFiles, " Files ");
    CONTROL(TTreeList, tlFiles);
    COMMAND(aAddFile, "Add File", "list-add");
    COMMAND(aEditFile, "Edit File", "document-edit");
    COMMAND(aDeleteFile, "Delete File", "list-remove");

    CONTROL(TTabSheet, tsObjects, "Objects");
    CONTROL(TTreeList, tlObjects);
    COMMAND(aEditSegment, "Edit", "document-edit");
    COMMAND(aDropSegment, "Drop", "edit-delete");

protected:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraTablespace& tablespace) override;
    void StoreItem(TOraTablespace& tablespace) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void ObjectActionsUpdate() override;
    bool CanHaveSynonym() const override { return false; }
    bool CanRename() const override { return false; }

private:
    QList<QComboBox*> StorageBoxes() const;
    TTablespaceChoices Choices() const;
    /// Enables the controls as the choices allow, and selects what the type forces.
    void ApplyRules();
    /// Whether the tablespace's files may be added and changed: it is not offline, and not of one big file.
    bool FilesEditable() const;
    void FillFiles();
    /// Takes the item's files into the working list unless that has been done since the item was loaded.
    void TakeFiles();
    void FillObjects();
    void AddFile();
    void EditFile();
    void DeleteFile();
    TExplorerObject FocusedSegment() const;
    void DropSegment();

    TOraFileSpecifications::TList m_files;
    bool m_filesTaken = false;
    bool m_objectsFilled = false;
    bool m_systemLocal = false;
    TablespaceStatus m_status = TablespaceStatus::None;
    ObjectKind m_segmentIconKind = ObjectKind::None;
};

/// The text of a storage box as the tablespace takes it: empty for "DEFAULT", for nothing and for a disabled box.
QString TablespaceStorageValue(const QComboBox& box);

} // namespace quillon
