#include <QApplication>
#include <gtest/gtest.h>

// GUI tests run on a real QApplication (offscreen in CI). Listing the tests, as ctest does
// to find them, needs no application and no display.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
