#pragma once

// Export templates: the engine's settings in an INI file. The program writes them under the root "ExportOptions", with
// a section for each object; it also reads the older sectioned form, which has a section "GENERAL".

#include "transfer/export/export_engine.h"

namespace quillon {

class TIniFile;

inline constexpr const char* ExportTemplateRoot = "ExportOptions";

/// Writes a fresh file, with only the options of the engine's format. Throws EFileError.
void SaveExportTemplate(TExportEngine& engine, const QString& fileName);
/// Reads either form into the engine. Throws EFileError or EConvertError; what was read before stays.
void LoadExportTemplate(TExportEngine& engine, const QString& fileName);

/// The two forms, on a file in memory.
void WriteStoredTemplate(TExportEngine& engine, TIniFile& ini);
void ReadStoredTemplate(TExportEngine& engine, const TIniFile& ini);
void ReadSectionedTemplate(TExportEngine& engine, const TIniFile& ini);

/// Whether a member of that name is written for the export type.
bool IsStoredForType(const QString& name, TAllowedExport type);

} // namespace quillon
