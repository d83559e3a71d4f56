#pragma once

// The XML diagram file: the whole designer model as one "VDBDModel" document, written and read through the element
// tree. Loading takes every table, view and routine from the database again through the model's add operations; the
// file gives placement, size and looks, and the routes of relations. GUI thread.

#include "designer/model/designer_model.h"
#include "foundation/color.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace quillon {

class TXmlElement;

/// The six style attributes of a box, a row or a note as the file keeps them; kind values stand for the kind's look.
struct TvDBDItemStyle {
    QString FontName;
    TColor FontColor;
    int FontSize = 0;
    QString FontStyle;
    TColor PenColor, BrushColor;
    /// All six were read.
    bool Complete = false;
};

/// The colour that stands for the look of the object's kind.
inline constexpr TColor KindColor{536870911};

TvDBDItemStyle GetStyleRecord(const TvDBDFloatObject& object, const TvDBDObjectAttr& kind);
void ApplyStyleRecord(TvDBDFloatObject& object, const TvDBDObjectAttr& kind, const TvDBDItemStyle& record);
TvDBDItemStyle ReadItemStyle(const TXmlElement& element, TvDBDItemStyle record = {});
void WriteItemStyle(TXmlElement& element, const TvDBDItemStyle& record);

/// A ratio written under either decimal separator; throws EConvertError on a text that is not a number.
double RatioFromText(const QString& text, const QLocale& locale = QLocale());
QString RatioToText(double ratio, const QLocale& locale = QLocale());
/// The comma text of the diagram files: items that hold a space, a comma, a double quote or a control character are
/// quoted.
QString ToDiagramCommaText(const QStringList& items);
QStringList FromDiagramCommaText(const QString& text);

/// The whole model as the document's text; an unchanged model gives the same bytes.
QByteArray SaveDiagramToBytes(const TvDBDModel& model);
/// Replaces the model's pages by those of the document. A stream that does not parse, or whose root is not
/// "VDBDModel", throws EConvertError before the model is touched; a value that does not convert throws it after the
/// pages read so far. A stream whose first byte is 2 is read as the older record layout.
void LoadDiagramFromBytes(TvDBDModel& model, const QByteArray& data);
/// Builds the whole text, then writes it through a temporary file that replaces the old one only on success; missing
/// folders are made.
void SaveDiagramToFile(const TvDBDModel& model, const QString& fileName);
/// The older record layout.
void LoadRecordDiagram(TvDBDModel& model, const QByteArray& data);

/// The relation of that name on the page whose first end is Owner, else the last one met from the back.
TvDBDRelation* FindPageRelation(TvDBDCustomModelPage* page, const QString& name, const TvDBDFloatObject* owner);

} // namespace quillon
