#include "services/createdb/create_database_dialogs.h"

#include "controls/editors/calculators.h"
#include "foundation/format.h"
#include "foundation/text.h"

#include <QRegularExpression>

namespace quillon {
namespace {

constexpr int MaxStorageValue = 2147483647;
/// MB
constexpr int NewTablespaceSize = 32;

} // namespace

// Template parameters

TfmInitTemplateParams::TfmInitTemplateParams(const TTemplateParameters& values)
{
    SetCaption("Parameters");
    Lay(this, Column{Form{{"db_block_size", seDbBlockSize, "Kb"},
                          {"db_cache_size", seDbCacheSize, "Mb"},
                          {"db_file_multiblock_read_count", seDbFileMultiblockReadCount},
                          {"hash_join_enabled", cbHashJoinEnabled},
                          {"pga_aggregate_target", sePgaAggregateTarget, "Mb"},
                          {"query_rewrite_enabled", cbQueryRewriteEnabled},
                          // The parameter file multiplies it by 1024, so it is kilobytes, whatever older texts said.
                          {"sort_area_size", seSortAreaSize, "Kb"},
                          {"star_transformation_enabled", cbStarTransformationEnabled},
                          {"undo_retention", seUndoRetention}},
                     Stretch{}, Row{Stretch{}, buOK, buCancel}});
    seDbBlockSize->SetValue(values.DbBlockSize);
    seDbCacheSize->SetValue(values.DbCacheSize);
    seDbFileMultiblockReadCount->SetValue(values.DbFileMultiblockReadCount.toLongLong());
    cbHashJoinEnabled->setCurrentText(values.HashJoinEnabled);
    sePgaAggregateTarget->SetValue(values.PgaAggregateTarget);
    cbQueryRewriteEnabled->setCurrentText(values.QueryRewriteEnabled);
    seSortAreaSize->SetValue(values.SortAreaSize);
    cbStarTransformationEnabled->setCurrentText(values.StarTransformationEnabled);
    seUndoRetention->SetValue(values.UndoRetention.toLongLong());
}

TTemplateParameters TfmInitTemplateParams::Values() const
{
    return {.DbBlockSize = seDbBlockSize->Value(),
            .DbCacheSize = seDbCacheSize->Value(),
            .DbFileMultiblockReadCount = QString::number(seDbFileMultiblockReadCount->Value()),
            .HashJoinEnabled = cbHashJoinEnabled->currentText(),
            .PgaAggregateTarget = sePgaAggregateTarget->Value(),
            .QueryRewriteEnabled = cbQueryRewriteEnabled->currentText(),
            .SortAreaSize = seSortAreaSize->Value(),
            .StarTransformationEnabled = cbStarTransformationEnabled->currentText(),
            .UndoRetention = QString::number(seUndoRetention->Value())};
}

// Redo log

TfmAddRedoLog::TfmAddRedoLog(TRedoLogRow& row) : m_row(row)
{
    SetCaption("Add Redo Log");
    seFileSize->SetThousandsSeparators(true);
    Lay(this, Column{Form{{"File Name", edFileName}, {"File size (Mb)", seFileSize}}, Stretch{},
                     Row{Stretch{}, buOK, buCancel}});
    edFileName->setMinimumWidth(edFileName->fontMetrics().averageCharWidth() * 50);
    edFileName->setText(row.FileName);
    seFileSize->SetValue(row.Size);
    EnableWhen(buOK, [this] { return !edFileName->text().trimmed().isEmpty(); });
    WhenClicked(buOK, [this] {
        m_row.FileName = edFileName->text();
        m_row.Size = seFileSize->Value();
    });
}

// Tablespace

QString NormalizeStorageValue(const QString& value)
{
    static const QRegularExpression digits("^[0-9]+$");
    const QString text = value.trimmed();
    if (text.isEmpty() || SameText(text, DefaultStorage))
        return DefaultStorage;
    if (digits.match(text).hasMatch()) {
        bool valid = false;
        const qint64 number = text.toLongLong(&valid);
        if (valid)
            return number == 0 ? DefaultStorage : QString::number(number);
    }
    // UNLIMITED, 64K and the like stay as the user typed them.
    return value;
}

TfmAddTablespace::TfmAddTablespace(TTablespaceRow& row, bool editing, TargetSystem system)
    : m_row(row), m_system(system), m_editing(editing)
{
    SetCaption("Add Tablespace");
    seFileSize->SetThousandsSeparators(true);
    const auto calculated = [this](QComboBox* box, const char* button) {
        auto* calculator = MakeControl<TCalculatorButton>(this, button);
        calculator->Attach(box, CalculatorUnit::Bytes);
        return calculator;
    };
    const auto stepped = [this](QComboBox* box, const char* button) {
        auto* spin = MakeControl<TSpinButton>(this, button);
        spin->Attach(box, 0, MaxStorageValue);
        return spin;
    };
    // The buttons and the units have columns of their own, so that the boxes, their buttons and the units line up.
    Lay(gbDefaultStorage,
        Form{{"Initial extent", cbInitSizeExtent, calculated(cbInitSizeExtent, "peInitSizeExtent"), "bytes"},
             {"Next extent", cbNextSizeExtent, calculated(cbNextSizeExtent, "peNextSizeExtent"), "bytes"},
             {"Percent increase", cbIncrease, stepped(cbIncrease, "sbIncrease"), "%"},
             {"Minimum extents", cbMinExtents, stepped(cbMinExtents, "sbMinExtents"), {}},
             {"Maximum extents", cbMaxValueExtents, stepped(cbMaxValueExtents, "sbMaxValueExtents"), {}},
             {"Minimum extent size", cbMinExtentSize, calculated(cbMinExtentSize, "peMinExtentSize"), "bytes"}});
    Lay(this, Column{Form{{"Tablespace name", edTablespaceName}, {"File Name", edFileName}, {"Size (Mb)", seFileSize}},
                     Group{"Extent management", Row{rbDictionary, rbLocally, Stretch{}}}, gbDefaultStorage, Stretch{},
                     Row{Stretch{}, buOK, buCancel}});
    edFileName->setMinimumWidth(edFileName->fontMetrics().averageCharWidth() * 50);

    const std::pair<QComboBox*, QString*> storage[] = {
        {cbInitSizeExtent, &row.InitialExtent}, {cbNextSizeExtent, &row.NextExtent},
        {cbIncrease, &row.PercentIncrease},     {cbMinExtents, &row.MinExtents},
        {cbMaxValueExtents, &row.MaxExtents},   {cbMinExtentSize, &row.MinExtentSize}};
    if (editing) {
        edTablespaceName->setText(row.Name);
        edTablespaceName->setReadOnly(IsFixedTablespace(row.Name));
        edFileName->setText(row.FileName);
        seFileSize->SetValue(row.Size);
        for (const auto& [box, value] : storage)
            box->setEditText(NormalizeStorageValue(*value));
    } else {
        seFileSize->SetValue(NewTablespaceSize);
        for (QComboBox* box : {cbInitSizeExtent, cbNextSizeExtent, cbMinExtentSize})
            box->setEditText(DefaultStorage);
        for (QComboBox* box : {cbIncrease, cbMinExtents, cbMaxValueExtents})
            box->setEditText("0");
    }
    (editing && !row.DictionaryManaged ? rbLocally : rbDictionary)->setChecked(true);

    When(edTablespaceName, &QLineEdit::textChanged, [this](const QString& name) {
        if (m_fileFollowsName)
            edFileName->setText(
                PathForSystem(Format(R"(%%ORACLE_BASE%%\oradata\%%ORACLE_SID%%\%s01.dbf)", name), m_system));
    });
    // Only what the user types stops the proposal; a name filled in from a row does not.
    When(edFileName, &QLineEdit::textEdited, [this] { m_fileFollowsName = false; });
    EnableWhen(buOK, [this] {
        return !edTablespaceName->text().trimmed().isEmpty() && !edFileName->text().trimmed().isEmpty();
    });
    const auto applyExtentManagement = [this] {
        for (QWidget* control : gbDefaultStorage->findChildren<QWidget*>())
            control->setEnabled(rbLocally->isChecked());
    };
    applyExtentManagement();
    WhenChanged({rbDictionary, rbLocally}, applyExtentManagement);
    WhenClicked(buOK, [this] { Store(); });
}

void TfmAddTablespace::Store()
{
    TTablespaceRow row = m_row;
    row.Name = edTablespaceName->text();
    row.Size = seFileSize->Value();
    row.FileName = edFileName->text();
    row.DictionaryManaged = rbDictionary->isChecked();
    const std::pair<QComboBox*, QString*> storage[] = {
        {cbInitSizeExtent, &row.InitialExtent}, {cbNextSizeExtent, &row.NextExtent},
        {cbIncrease, &row.PercentIncrease},     {cbMinExtents, &row.MinExtents},
        {cbMaxValueExtents, &row.MaxExtents},   {cbMinExtentSize, &row.MinExtentSize}};
    for (const auto& [box, value] : storage)
        *value = m_editing ? NormalizeStorageValue(box->currentText()) : box->currentText();
    // What the script cannot take is refused here, while the user can still correct it.
    CheckTablespaceRow(row);
    m_row = row;
}

} // namespace quillon
