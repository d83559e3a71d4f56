#pragma once

namespace quillon {

void RegisterDataGridWindows();

} // namespace quillon
