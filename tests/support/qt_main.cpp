#include <QApplication>
#include <gtest/gtest.h>

// GUI tests run on a real QApplication (offscreen in CI).
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
