#pragma once

// SQL text as HTML in the editor's colours, for pages and reports. It needs no editor control, so any thread may call
// it with a copy of the colours.

#include "settings/editor/editor_colors.h"

namespace quillon {

/// A small HTML document: a "<STYLE>" block with one class for each style of the editor, and a "<body>" whose text
/// is the highlighted SQL, every blank a non-breaking space and every line end a "<br>". Text is escaped.
QString HighlightedHtml(const QString& text, const TEditorColors& colors);
/// The "<body>" element of HighlightedHtml(), which is all of it that depends on the text.
QString HighlightedHtmlBody(const QString& text);
/// The same text as rich text for a report: a "<pre>" of the editor's font whose runs carry their colours and
/// emphasis, every line a paragraph of its own.
QString HighlightedRichText(const QString& text, const TEditorColors& colors);

} // namespace quillon
