#pragma once

#include "controls/core/application.h"

#include <memory>

namespace quillon::test {

/// The application of the tests with widgets. A modal window that no `TDialogScript` expects fails the test and is
/// closed, so no test can hang on one.
class TTestApplication {
public:
    TTestApplication(int& argc, char** argv);

private:
    std::unique_ptr<TApplication> m_application;
};

} // namespace quillon::test
