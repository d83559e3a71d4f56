#pragma once

// What every test of a window includes.

#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "controls/support/picker_script.h"
#include "support/testing.h"
