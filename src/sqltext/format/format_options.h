#pragma once

// The options of the SQL formatter, as the settings store them.

#include "foundation/enum_set.h"

namespace quillon {

QUILLON_ENUM(TCaseWord, cwDefault, cwUpper, cwLower, cwUpperLower);

/// A clause that is kept on one line.
QUILLON_ENUM(TInLineOption, ilSelect, ilWhere, ilGroupBy, ilOrderBy, ilInsert, ilValues, ilUpdate, ilFrom, ilHaving,
             ilSet, ilDelete, ilExecute, ilOther, ilInto);
using TInLineOptions = EnumSet<TInLineOption>;

/// A clause whose word stands alone on its line.
QUILLON_ENUM(TCRLFFirstElementOption, crSelect, crWhere, crGroupBy, crOrderBy, crInsert, crValues, crUpdate, crFrom,
             crHaving, crSet, crDelete, crExecute, crOther, crInto);
using TCRLFFirstElementOptions = EnumSet<TCRLFFirstElementOption>;

QUILLON_ENUM(TOption, opFormatSubQuery, opSpaceBeforeBracket, opFormatQuery, opFormatBeginEnd, opSpaceIntoBracket,
             opFormatSelection);
using TOptions = EnumSet<TOption>;

/// Where AND and OR stand in a WHERE clause: on a line of their own, at the start of a line or at its end.
QUILLON_ENUM(TOrAndOption, opOrAndFull, opOrAndLeft, opOrAndRight);

struct TSQLFormatOptions {
    TCaseWord CaseReservedWord = TCaseWord::cwDefault;
    TCaseWord CaseIdentifier = TCaseWord::cwDefault;
    TInLineOptions OptionInLine;
    TCRLFFirstElementOptions OptionCRLFFirstElement =
        TCRLFFirstElementOptions::All() - TCRLFFirstElementOptions{TCRLFFirstElementOption::crInto};
    TOptions Option{TOption::opFormatSubQuery, TOption::opFormatQuery};
    TOrAndOption OptionOrAnd = TOrAndOption::opOrAndRight;
    int ListIndent = 2;
    int RightMargin = 150;
    int TabSize = 0;
    /// The document's line end. When it is empty, that of the text's first line is used, or else CR LF.
    QString LineEnd;
};

} // namespace quillon
