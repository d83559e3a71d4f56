#pragma once

#include "dataset/view_models.h"
#include "exportlib/custom_source.h"
#include "exportlib/export_formats.h"
#include "foundation/enum_set.h"

namespace quillon {

/// The settings that only some exports offer. One that is not offered does not shape the columns.
enum class OfferedSetting { Captions, Formats, UserFormats, ColumnsWidth, ColumnsAlign, ColumnsLength };

/// What is exported and how its columns look. The lists hold "column name=value" entries.
struct TExportSettings {
    TZundelSource ExportSource = TZundelSource::esDataSet;
    Handle<TDataSet> DataSet;
    Handle<TzuCustomSource4> CustomSource;
    Handle<TListViewModel> ListView;
    Handle<TDBGridModel> DBGrid;
    Handle<TStringGridModel> StringGrid;

    /// Names, or "name=alias", in the order of the output; empty for all.
    QStringList ExportedFields;
    bool CurrentRecordOnly = false;
    bool GoToFirstRecord = true;
    /// 0 for no limit.
    int ExportRecCount = 0;
    int SkipRecCount = 0;
    bool OnlyVisibleFields = false;
    /// Guesses the types of a list view's or string grid's columns from one row.
    bool AutoCalcStrType = false;
    /// The row of a string grid that holds the captions.
    int CaptionRow = -1;
    bool ExportEmpty = true;

    bool AllowCaptions = true;
    /// Measures the texts in a pass of its own.
    bool AutoCalcColWidth = false;
    TZundelFormats Formats;
    QStringList Captions, UserFormats, ColumnsWidth, ColumnsAlign, ColumnsLength;

    EnumSet<OfferedSetting> Offered;
    /// The format is read by programs: a value goes out whole, in its plain form, unless a format other than the
    /// default was chosen for its column or its type. Documents show the display formats.
    bool ExactValues = false;
};

} // namespace quillon
