#pragma once

#include "controls/panels/dual_list.h"
#include "controls/tree/tree_list.h"
#include "registration/connect_frames.h"
#include "registration/property_editors.h"
#include "shell/wizards/wizard.h"

#include <memory>
#include <vector>

namespace quillon {

/// Gathers the registration of one database whose name is typed, or of several that are chosen from a list. It stores
/// nothing: the caller adds the registrations to the repository.
class TfmBaseRegDBWizard : public TfmWizard {
public:
    TfmBaseRegDBWizard();
    ~TfmBaseRegDBWizard() override;

    /// Starts with the settings of `source`, which may be null. True on Finish.
    bool Execute(const TOraDatabase* source, bool single);
    bool IsSingle() const { return cbRegisterSingle->isChecked(); }
    bool CreateTabRequested() const { return IsSingle() && cbCreateTab->isChecked(); }
    int GetDatabaseCount() const { return IsSingle() ? 1 : tlDatabases->Count(); }
    TOraDatabase& GetDatabase(int index) const;

protected:
    virtual TBaseConnectFrame& GetConnectFrame() const = 0;
    /// The names that can be registered. May throw.
    virtual QStringList GetServerDatabases() const = 0;
    virtual bool SupportsTunneling() const { return false; }
    virtual bool IsTunnelComplete() const { return true; }
    virtual void LoadSettingsFrom(const TOraDatabase& database);
    /// With `multi`, only what all registrations of a run share.
    virtual void SaveSettingsTo(TOraDatabase& database, bool multi) const;
    virtual QString GetDefaultAlias(const QString& databaseName) const;
    void InvalidateDatabaseList() { m_databaseListStale = true; }

    QIcon GetImage() const override;
    void InitWizard() override;
    void SetupHelpContext() override;
    void UpdateBackAction() override;
    void aNextExecute() override;
    void aReadyExecute() override { SetModalResult(ModalResult::Ok); }

    CONTROL(QWidget, paConnect);
    CONTROL(TTabSheet, tsTunneling, "Tunneling");
    CONTROL(TImageComboBox, cbDBName, with::Editable);

private:
    enum Columns { NameColumn, AliasColumn };

    void LayFinishPage();
    void ConnectMultiEditors();
    bool CanFinish() const;
    bool CanGoNext() const;
    std::optional<QStringList> ReadServerDatabases() const;
    bool LoadDatabaseList();
    void PrepareSingleInfo();
    void PrepareMultiInfo();
    void ShowSelection();

    CONTROL(QCheckBox, cbRegisterSingle, "Register a &single database", with::Checked);
    CONTROL(TTabSheet, tsDatabases);
    CONTROL(TExtraDualList, dlDatabases);
    CONTROL(TPageControl, pcInfo);
    CONTROL(TTabSheet, tsSingleInfo);
    CONTROL(TTabSheet, tsMultiInfo);
    CONTROL(QLineEdit, edAlias);
    CONTROL(QCheckBox, cbCreateTab, "&Create new tab for this database");
    CONTROL(TTreeList, tlDatabases);
    CONTROL(QLineEdit, edAliasM);
    TPropertyEditors m_single{*this};
    TPropertyEditors m_multi{*this, "M"};

    std::unique_ptr<TOraDatabase> m_singleDatabase;
    QString m_proposedAlias;
    bool m_databaseListStale = true;
};

} // namespace quillon
