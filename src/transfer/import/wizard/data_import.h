#pragma once

#include "controls/editors/button_edit.h"
#include "controls/editors/choice_groups.h"
#include "transfer/import/wizard/custom_import.h"

namespace quillon {

class TOracleDataSet;

/// The import wizard of a table or query: the first page's controls, which source pages each type shows, loading the
/// source when the user goes on, the destination data set and the template files. GUI thread only.
class TfmDataImport : public TfmCustomImport {
public:
    TfmDataImport();
    ~TfmDataImport() override;

    /// Opens the destination, fills the pages and shows the wizard. A destination that cannot be opened throws.
    void OpenImport(TOraDatabase* database, const QString& objectName, bool nameIsFinal, const QString& statement);
    const QString& DestinationStatement() const { return m_destinationStatement; }
    /// The statement that gives the destination's columns, without rows where it can.
    virtual QString GetStructureStatement() const;

    /// The captions of the source types.
    CONTROL(TRadioGroup, rgImportType, " Import Type ", QStringList());
    CONTROL(TFileNameEdit, edSourceFileName);
    CONTROL(QComboBox, cbDelimiter, with::Editable);
    CONTROL(QComboBox, cbQuote, with::Editable);

protected:
    virtual QString BuildObjectSelect(const QString& objectName, bool nameIsFinal) const;
    virtual QString GetStructureSuffix() const = 0;
    virtual std::unique_ptr<TDataSet> OpenDestinationDataSet(const QString& statement);

    void LoadControlsFromEngine() override;
    void SetCurrentStep(int page) override;
    bool CanGoNext() const override;
    void aNextExecute() override;
    void LoadTemplateFile(const QString& fileName) override;
    void SaveTemplateFile(const QString& fileName) override;

    std::unique_ptr<TDataSet> DestinationDataSet;

private:
    /// Shows the pages, filter and controls of the chosen type; a choice of the user also adapts the file name.
    void ImportTypeChanged(bool byUser);
    void StoreDelimiter();

    QString m_destinationStatement;
    QString m_objectName;
    bool m_showingSettings = false;
    /// OpenImport has run.
    bool m_opened = false;
};

/// The import wizard on an Oracle database: the Oracle engine and worker, and its two import modes.
class TfmOraDataImport final : public TfmDataImport {
public:
    TfmOraDataImport();

    QString GetStructureStatement() const override;

protected:
    std::unique_ptr<TImportEngine> CreateEngine() const override;
    TThreadPtr<TWizardThread> CreateImportThread() override;
    QString GetStructureSuffix() const override { return {}; }
    QString BuildObjectSelect(const QString& objectName, bool nameIsFinal) const override;
    std::unique_ptr<TDataSet> OpenDestinationDataSet(const QString& statement) override;
};

/// Opens the import wizard on a table (by its name) or on a query (by its statement).
/// `objectName` is qualified for SQL.
void ShowImportWizard(TOraDatabase* database, const QString& objectName, const QString& statement, bool nameIsFinal);

} // namespace quillon
