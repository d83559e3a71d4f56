#pragma once

class QWidget;

namespace quillon {

struct TProductInfo;

/// Opens "Quillon Direct", or lets the open window update itself.
void StartFeedCheck(const TProductInfo& product);

/// For as long as the main window lives, checks the feed when the network comes up and the user's interval has passed.
/// Without a feed address it does nothing.
void StartFeedPolling(QWidget& mainWindow);

} // namespace quillon
