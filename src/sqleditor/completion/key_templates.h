#pragma once

#include "settings/editor/key_templates.h"
#include "sqleditor/memo/syntax_memo.h"

namespace quillon {

/// Rewrites the macros of an expansion from "#Author" and "|" to "<author>" and "<caret>", or back.
QString ConvertTemplateStyle(QString text, bool toOldStyle);

/// Puts a template's text in place of a range. The caret goes to its place, and the numbered stops onto the marker
/// stack with the lowest on top. Without an author it is the user of the desktop.
void ExpandKeyTemplate(TSyntaxMemo& memo, TDocPos start, TDocPos end, const TKeyTemplate& item,
                       TTemplateCase letterCase, const QString& author);

} // namespace quillon
