// The entry point of every test program.

#include "support/environment.h"

#include <gtest/gtest.h>

#ifdef QUILLON_TEST_WIDGETS
#include "controls/support/test_application.h"
using quillon::test::TTestApplication;
#elif defined(QUILLON_TEST_GUI)
// A folder that paints without widgets.
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TTestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const quillon::test::TPrivateHome home;
    const TTestApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
