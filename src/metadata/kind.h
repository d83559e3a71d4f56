#pragma once

// Everything that the source file of an object kind needs.

#include "foundation/text.h"
#include "metadata/core/collection.h"
#include "metadata/core/script_generator.h"
#include "metadata/database/database.h"
