#pragma once

// What nearly every window needs; README.md shows it in use. Lists, bars and the special editors have headers of their
// own.

#include "controls/core/busy_cursor.h"
#include "controls/editors/choice_groups.h"
#include "controls/editors/spin_edit.h"
#include "controls/forms/base_form.h"
#include "controls/forms/layout.h"
#include "controls/forms/named_controls.h"
#include "controls/panels/page_control.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
