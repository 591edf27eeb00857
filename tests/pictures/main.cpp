#include <QGuiApplication>
#include <gtest/gtest.h>

// Fonts and text layout need an application; listing the tests, as ctest does to find them,
// needs none and no display.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
